#include "platform/Dateizugriff.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>
#include <vector>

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

namespace {

namespace fs = std::filesystem;

fs::path OrdnerVon(const fs::path& pfad) {
  fs::path ordner = pfad.parent_path();
  return ordner.empty() ? fs::path(".") : ordner;
}

// The folder's full name for a message.
std::string OrdnerName(const fs::path& ordner) {
  std::error_code ec;
  fs::path voll = fs::absolute(ordner, ec);
  fs::path name = (ec ? ordner : voll).lexically_normal();
  if (name.filename().empty() && name.has_parent_path()) name = name.parent_path();  // "/daten/" of "/daten/."
  return name.string();
}

// Where a write was refused for want of a right: the file itself (true), or the folder it lies in.
bool DateiVerweigert(const fs::path& pfad) {
  struct stat st {};
  if (::lstat(pfad.c_str(), &st) != 0) return false;
  if (SchreibRechtFehlt(pfad) != 0) return true;
  return ::access(OrdnerVon(pfad).c_str(), W_OK | X_OK) == 0;  // the folder lets us: the file it is
}

bool Rechtsfehler(int fehler) { return fehler == EACCES || fehler == EPERM || fehler == EROFS; }

std::string RechtsUrsache(const fs::path& pfad, int fehler) {
  const bool datei = DateiVerweigert(pfad);
  if (fehler == EROFS)
    return "Der Datenträger des Ordners " + OrdnerName(OrdnerVon(pfad)) + " ist schreibgeschützt";
  if (datei) return "Sie haben keine Schreibberechtigung für die Datei " + pfad.filename().string();
  return "Sie haben keine Schreibberechtigung für den Ordner " + OrdnerName(OrdnerVon(pfad));
}

}  // namespace

std::string SchreibUrsache(const std::filesystem::path& pfad, int fehler) {
  if (Rechtsfehler(fehler)) return RechtsUrsache(pfad, fehler);
  if (fehler == ENOSPC || fehler == EDQUOT) return "Der Datenträger ist voll";
  if (fehler == EWOULDBLOCK || fehler == EBUSY)
    return "Die Datei " + pfad.filename().string() + " wird von einer anderen Anwendung verwendet";
  return pfad.filename().string() + ": " + FehlerGrund(fehler);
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
  if (Rechtsfehler(fehler)) {
    if (DateiVerweigert(pfad) && fehler != EROFS) return RechtsUrsache(pfad, fehler) + "." + nichts;
    return RechtsUrsache(pfad, fehler) + ": " + datei + " konnte nicht geschrieben werden." + nichts;
  }
  return datei + " konnte nicht geschrieben werden: " + FehlerGrund(fehler) + "." + nichts;
}

std::string OrdnerFehlerText(const std::filesystem::path& ordner, const std::error_code& fehler) {
  // The first level that is missing is the one that could not be made; a file where it should be
  // is the reason.
  fs::path erster = ordner;
  std::error_code ec;
  while (erster.has_parent_path() && !fs::is_directory(erster.parent_path(), ec)) erster = erster.parent_path();
  int f = fehler ? fehler.value() : EIO;
  struct stat st {};
  if (::lstat(erster.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) f = EEXIST;
  return "Der Ordner " + OrdnerName(erster) + " kann nicht angelegt werden: " +
         (Rechtsfehler(f) || f == ENOSPC || f == EDQUOT ? SchreibUrsache(erster, f) : FehlerGrund(f)) + ".";
}

int SchreibRechtFehlt(const std::filesystem::path& pfad) {
  if (::faccessat(AT_FDCWD, pfad.c_str(), W_OK, AT_EACCESS) == 0 || errno == ENOENT) return 0;
  return errno;
}

namespace {

constexpr mode_t GRUPPE_RW = S_IRGRP | S_IWGRP;
// What a data file may carry: read and write for its owner and group, read for the others. It is
// never run, so no execute or set-ID bit; and never written by a user outside the group.
constexpr mode_t DATEI_RECHTE = S_IRUSR | S_IWUSR | GRUPPE_RW | S_IROTH;

// The group of a shared folder for something new in it: given when the folder lets its group
// write and the new thing has another group (the system refuses a group the user is not in).
void GruppeGeben(int fd, const struct stat& neu, const struct stat& ordner) {
  if ((ordner.st_mode & S_IWGRP) && neu.st_gid != ordner.st_gid) (void)::fchown(fd, uid_t(-1), ordner.st_gid);
}

}  // namespace

void NeueDateiRechte(int fd, const std::filesystem::path& pfad) {
  struct stat ordner {}, neu {};
  if (::stat(OrdnerVon(pfad).c_str(), &ordner) != 0 || ::fstat(fd, &neu) != 0) return;
  GruppeGeben(fd, neu, ordner);
  const mode_t modus = ((neu.st_mode & 07777) | (ordner.st_mode & GRUPPE_RW)) & DATEI_RECHTE;
  if (modus != (neu.st_mode & 07777)) (void)::fchmod(fd, modus);
}

namespace {
void RechteWie(int fd, const struct stat& alt) {
  struct stat neu {};
  if (::fstat(fd, &neu) != 0) return;
  if (neu.st_gid != alt.st_gid) (void)::fchown(fd, uid_t(-1), alt.st_gid);
  // Only the read and write rights: a set-ID, execute or world-write bit that someone gave the
  // old file is not handed on to the user's own.
  (void)::fchmod(fd, alt.st_mode & DATEI_RECHTE);
}
}  // namespace

void ErsatzRechte(int fd, const std::filesystem::path& ziel) {
  struct stat alt {};
  if (::lstat(ziel.c_str(), &alt) != 0 || !S_ISREG(alt.st_mode))
    NeueDateiRechte(fd, ziel);
  else
    RechteWie(fd, alt);
}

void ErsatzRechteVon(int fd, int vorbildFd) {
  struct stat alt {};
  if (::fstat(vorbildFd, &alt) == 0) RechteWie(fd, alt);
}

bool OrdnerAnlegen(const std::filesystem::path& ordner, std::error_code& fehler) {
  fehler.clear();
  if (fs::is_directory(ordner, fehler)) return true;
  fehler.clear();
  // The missing levels from the top down, each made like its parent.
  std::vector<fs::path> fehlend;
  for (fs::path p = ordner; !p.empty() && !fs::exists(p, fehler); p = p.parent_path()) {
    fehlend.push_back(p);
    if (p == p.parent_path()) break;
  }
  fehler.clear();
  for (auto it = fehlend.rbegin(); it != fehlend.rend(); ++it) {
    if (::mkdir(it->c_str(), 0777) != 0) {
      if (errno == EEXIST && fs::is_directory(*it, fehler)) continue;  // made by someone else meanwhile
      fehler = std::error_code(errno, std::generic_category());
      return false;
    }
    int fd = ::open(it->c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat eltern {}, neu {};
    if (fd >= 0 && ::stat(OrdnerVon(*it).c_str(), &eltern) == 0 && ::fstat(fd, &neu) == 0) {
      GruppeGeben(fd, neu, eltern);
      // Never writable for users outside the group, whatever the umask.
      const mode_t modus = ((neu.st_mode & 07777) | (eltern.st_mode & (S_IRWXG | S_ISGID))) & ~mode_t(S_IWOTH);
      if (modus != (neu.st_mode & 07777)) (void)::fchmod(fd, modus);
    }
    if (fd >= 0) ::close(fd);
    // The new folder's name on disk in its parent: what is put into it later is found after a
    // power cut.
    if (int eltern = ::open(OrdnerVon(*it).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); eltern >= 0) {
      ::fsync(eltern);
      ::close(eltern);
    }
  }
  if (fs::is_directory(ordner, fehler)) return true;
  if (!fehler) fehler = std::error_code(EEXIST, std::generic_category());  // a file of that name
  return false;
}

namespace {

// The first level of `teil` below `innerhalb` that is a link (empty when none).
fs::path ErsteVerknuepfung(const fs::path& innerhalb, const fs::path& teil) {
  fs::path p = innerhalb;
  for (const fs::path& stueck : teil) {
    if (stueck.empty() || stueck == ".") continue;
    p /= stueck;
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0) break;
    if (S_ISLNK(st.st_mode)) return p;
  }
  return {};
}

}  // namespace

bool LiegtIn(const std::filesystem::path& innen, const std::filesystem::path& ordner) {
  const std::string a = innen.string(), p = ordner.string();
  if (p == "/" || a == p) return true;
  return a.size() > p.size() && a.compare(0, p.size(), p) == 0 && a[p.size()] == '/';
}

bool AusgabeOrdnerAnlegen(const std::filesystem::path& innerhalb, const std::filesystem::path& teil,
                          std::string& meldung) {
  const fs::path ordner = innerhalb / teil;
  std::error_code ec;
  fs::path innen = fs::canonical(innerhalb.empty() ? fs::path(".") : innerhalb, ec);
  if (ec) {
    meldung = OrdnerFehlerText(ordner, ec);
    return false;
  }
  auto pruefen = [&] {
    if (const fs::path link = ErsteVerknuepfung(innerhalb.empty() ? fs::path(".") : innerhalb, teil); !link.empty()) {
      meldung = "Der Ordner " + OrdnerName(link) +
                " ist eine Verknüpfung und wird nicht verwendet: Tessra schreibt nur in Ordner, die im Ordner " +
                innen.string() + " liegen.";
      return false;
    }
    std::error_code f;
    const fs::path echt = fs::canonical(ordner, f);
    if (!f && !LiegtIn(echt, innen)) {
      meldung = "Der Ordner " + OrdnerName(ordner) + " liegt außerhalb des Ordners " + innen.string() +
                " (in " + echt.string() + ") und wird nicht verwendet.";
      return false;
    }
    return true;
  };
  if (!pruefen()) return false;
  if (!OrdnerAnlegen(ordner, ec)) {
    meldung = OrdnerFehlerText(ordner, ec);
    return false;
  }
  return pruefen();  // once more: someone may have put a link there meanwhile
}

std::string FremdAenderbar(int fd, const std::filesystem::path& pfad) {
  const uid_t ich = ::geteuid();
  auto eigen = [ich](const struct stat& st) { return st.st_uid == ich || st.st_uid == 0; };
  struct stat st {};
  if (::fstat(fd, &st) != 0) return "Sie kann nicht geprüft werden (" + FehlerGrund(errno) + ")";
  if (!eigen(st)) return "Sie gehört einem anderen Benutzer";
  if (st.st_mode & (S_IWGRP | S_IWOTH)) return "Andere Benutzer dürfen sie ändern";
  // Every folder above it, by its real name (no link on the way).
  std::error_code ec;
  fs::path ordner = fs::canonical(fs::absolute(pfad, ec).parent_path(), ec);
  if (ec) return "Ihr Ordner kann nicht geprüft werden (" + FehlerGrund(ec) + ")";
  for (;;) {
    struct stat o {};
    if (::lstat(ordner.c_str(), &o) != 0) return "Der Ordner " + ordner.string() + " kann nicht geprüft werden";
    const bool andereSchreiben = (o.st_mode & (S_IWGRP | S_IWOTH)) && !(o.st_mode & S_ISVTX);
    if (!eigen(o) || andereSchreiben) return "Andere Benutzer dürfen sie im Ordner " + ordner.string() + " ersetzen";
    if (!ordner.has_parent_path() || ordner.parent_path() == ordner) break;
    ordner = ordner.parent_path();
  }
  return {};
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
