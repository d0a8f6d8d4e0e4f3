#include "platform/Dateizugriff.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>

#include "platform/Dienste.h"

namespace tessra {

int DateiSicherOeffnen(const std::filesystem::path& pfad, int& fehler) {
  // Looked at first, so that a device is never opened at all; the open itself follows no link and
  // does not wait, and what it opened is checked again (the name may have changed in between).
  struct stat vorher {};
  if (::lstat(pfad.c_str(), &vorher) != 0) {
    fehler = errno;
    return -1;
  }
  if (!S_ISREG(vorher.st_mode)) {
    fehler = ELOOP;
    return -1;
  }
  int fd = ::open(pfad.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) {
    fehler = errno;
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    fehler = ELOOP;
    return -1;
  }
  // Reads of a regular file do not block; the flag is dropped so nothing later trips over it.
  ::fcntl(fd, F_SETFL, 0);
  return fd;
}

bool AllesLesen(int fd, std::string& inhalt) {
  inhalt.clear();
  struct stat st {};
  if (::fstat(fd, &st) == 0 && st.st_size > 0) inhalt.reserve(size_t(st.st_size));
  char puffer[1 << 16];
  for (;;) {
    ssize_t r = ::read(fd, puffer, sizeof puffer);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return false;
    if (r == 0) return true;
    inhalt.append(puffer, size_t(r));
  }
}

std::string KeineGewoehnlicheDateiText(const std::filesystem::path& pfad) {
  return "Die Datei " + pfad.filename().string() +
         " ist eine Verknüpfung oder keine gewöhnliche Datei und wird nicht verwendet.";
}

std::string FehlerUrsache(int fehler) {
  switch (fehler) {
    case ENOSPC:
    case EDQUOT: return "Der Datenträger ist voll";
    case EFBIG: return "Die Datei hat die größte erlaubte Dateigröße erreicht";
    case EACCES:
    case EPERM: return "Keine Berechtigung";
    case EROFS: return "Der Datenträger ist schreibgeschützt";
    case EWOULDBLOCK:
    case EBUSY:
    case ETXTBSY: return "Die Datei wird von einer anderen Anwendung verwendet";
    case EIO: return "Ein-/Ausgabefehler des Datenträgers (I/O-Fehler 5)";
    case ENOENT: return "Die Datei oder ihr Ordner ist nicht vorhanden";
    case ELOOP: return "Die Datei ist eine Verknüpfung oder keine gewöhnliche Datei";
    case EEXIST: return "Der Name ist bereits belegt";
    default: return "Systemfehler " + std::to_string(fehler) + " (" + std::strerror(fehler) + ")";
  }
}

std::string SchreibFehlerText(const std::filesystem::path& pfad, int fehler) {
  std::string t = FehlerUrsache(fehler) + ": Die Datei " + pfad.filename().string() +
                  " konnte nicht geschrieben werden. Es wurde nichts geändert.";
  if (fehler == ENOSPC || fehler == EDQUOT)
    t += " Bitte schaffen Sie Platz auf dem Datenträger und wiederholen Sie den Vorgang.";
  else if (fehler == EWOULDBLOCK || fehler == EBUSY)
    t += " Bitte versuchen Sie es später noch einmal.";
  return t;
}

bool GanzLesen(const std::filesystem::path& datei, std::string& inhalt) {
  int fehler = 0;
  int fd = DateiSicherOeffnen(datei, fehler);
  if (fd < 0) {
    if (fehler == ELOOP) {
      if (Dienste().dialoge)
        MeldungZeigen(KeineGewoehnlicheDateiText(datei));
      else
        std::cerr << KeineGewoehnlicheDateiText(datei) << '\n';
    }
    return false;
  }
  bool ok = AllesLesen(fd, inhalt);
  ::close(fd);
  return ok;
}

}  // namespace tessra
