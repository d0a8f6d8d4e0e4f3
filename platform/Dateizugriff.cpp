#include "platform/Dateizugriff.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

std::string SchreibFehlerText(const std::filesystem::path& pfad, int fehler) {
  const std::string datei = "Die Datei " + pfad.filename().string();
  const std::string nichts = " Es wurde nichts geändert.";
  if (fehler == ENOSPC || fehler == EDQUOT)
    return "Der Datenträger ist voll: " + datei + " konnte nicht geschrieben werden." + nichts +
           " Bitte schaffen Sie Platz auf dem Datenträger und wiederholen Sie den Vorgang.";
  if (fehler == EWOULDBLOCK || fehler == EBUSY)
    return datei + " wird von einer anderen Anwendung verwendet und konnte nicht geschrieben werden." + nichts +
           " Bitte versuchen Sie es später noch einmal.";
  return datei + " konnte nicht geschrieben werden: " + FehlerGrund(fehler) + "." + nichts;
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

std::string FehlerGrund(int fehler) {
  const char* grund = nullptr;
  switch (fehler) {
    case EACCES:
    case EPERM: grund = "keine Zugriffsberechtigung"; break;
    case ENOENT: grund = "Datei oder Ordner nicht vorhanden"; break;
    case EEXIST: grund = "unter diesem Namen gibt es bereits eine Datei oder einen Ordner"; break;
    case ENOTDIR: grund = "ein Teil des Pfades ist kein Ordner"; break;
    case EISDIR: grund = "unter diesem Namen gibt es einen Ordner"; break;
    case ENOSPC: grund = "kein freier Speicherplatz auf dem Datenträger"; break;
    case EDQUOT: grund = "der zugeteilte Speicherplatz ist aufgebraucht"; break;
    case EROFS: grund = "der Datenträger ist schreibgeschützt"; break;
    case EBUSY:
    case ETXTBSY:
    case EWOULDBLOCK: grund = "die Datei wird gerade verwendet"; break;
    case EFBIG: grund = "die Datei hat die größte erlaubte Dateigröße erreicht"; break;
    case ENAMETOOLONG: grund = "der Name ist zu lang"; break;
    case ELOOP: grund = "eine Verknüpfung oder keine gewöhnliche Datei"; break;
    case EMFILE:
    case ENFILE: grund = "zu viele geöffnete Dateien"; break;
    case EIO: grund = "Lese- oder Schreibfehler des Datenträgers"; break;
    case ENODEV:
    case ENXIO: grund = "das Gerät ist nicht verfügbar"; break;
    default: break;
  }
  std::string nummer = "Fehler " + std::to_string(fehler);
  return grund ? std::string(grund) + " (" + nummer + ")" : "Systemfehler (" + nummer + ")";
}

std::string FehlerGrund(const std::error_code& fehler) {
  // On this system both categories carry errno values.
  if (fehler.category() == std::generic_category() || fehler.category() == std::system_category())
    return FehlerGrund(fehler.value());
  return "Systemfehler (Fehler " + std::to_string(fehler.value()) + ")";
}

}  // namespace tessra
