/*
 * Copies, replaces and creates whole files by way of a temporary name beside the target, which is
 * renamed or linked into place once the data is written. TempDateiSchreiber does the writing for
 * copies and replacements; DateiNeuAnlegen does its own steps, because it must fail on an existing
 * name where a rename would replace it. Causes of failure travel in errno, which is why cleanup
 * steps save and restore it. The rest tests attributes, takes names apart, finds files without
 * regard to case and clears temporary files of dead processes.
 */
#include "store/FmxUtils.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Dateizugriff.h"
#include "store/Satzdatei.h"

namespace fs = std::filesystem;

namespace tessra {
namespace {

// Closes the descriptor at the end of the scope, also when an exception leaves it, and with it
// gives up a flock held through it. -1 means nothing is open.
struct Fd {
  int fd = -1;
  ~Fd() { if (fd >= 0) ::close(fd); }
};

// False with errno set when a write fails.
bool SchreibeAlles(int fd, const char* p, size_t n) {
  while (n > 0) {
    ssize_t w = ::write(fd, p, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) {
      // A result of 0 sets no errno, so one is supplied here; the caller would otherwise report a
      // stale code.
      if (w == 0) errno = EIO;
      return false;
    }
    // write may take fewer bytes than asked for, so the loop goes on behind the part that was
    // taken.
    p += w;
    n -= size_t(w);
  }
  return true;
}

}  // namespace

void DateiKopieren(const std::string& quelle, const std::string& ziel) {
  std::error_code ec;
  fs::path zielPfad = fs::absolute(fs::path(ziel), ec);
  if (ec) zielPfad = fs::path(ziel);
  // Done before anything else uses zielPfad, so checks, messages and the temporary name all refer
  // to the final file. Example: source /a/X.DAT and target folder /b give /b/X.DAT.
  if (HatAttribut(zielPfad.string(), faDirectory)) zielPfad /= fs::path(quelle).filename();
  auto nichtGeoeffnet = [&](int fehler) {
    return DateiKopierFehler("Datei " + quelle + " kann nicht geöffnet werden", quelle, fehler);
  };
  auto nichtErstellt = [&](int fehler) {
    return DateiKopierFehler("Datei " + zielPfad.string() + " kann nicht erstellt werden", zielPfad, fehler);
  };

  Fd q;
  int fehler = 0;
  q.fd = DateiSicherOeffnen(quelle, fehler);
  if (q.fd < 0) throw nichtGeoeffnet(fehler);
  // Does not wait: a source that someone holds exclusively fails at once. The lock lasts until q
  // goes out of scope, which is after the rename.
  if (::flock(q.fd, LOCK_SH | LOCK_NB) != 0) throw nichtGeoeffnet(errno);
  struct stat st {};
  // lstat looks at the name itself, so a link is refused even when it leads to a regular file. A
  // name that does not exist yet passes.
  if (::lstat(zielPfad.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) throw nichtErstellt(ELOOP);
  // Written under a temporary name of this process's own and renamed only when whole and on disk:
  // a copy that could not be finished never lies under the file's name (a backup is what the user
  // falls back on).
  const fs::path temp = EigenerTempName(zielPfad);
  {
    // The inner block ends the writer before the rename. After a successful Abschliessen it holds
    // no descriptor, so its destructor leaves the finished file alone; on a throw it removes the
    // file.
    TempDateiSchreiber schreiber(temp, zielPfad);
    std::vector<char> puffer(1 << 20);
    for (;;) {
      ssize_t r = ::read(q.fd, puffer.data(), puffer.size());
      if (r < 0 && errno == EINTR) continue;
      if (r < 0) throw nichtGeoeffnet(errno);  // the writer removes its file
      if (r == 0) break;
      if (!schreiber.Schreibe(std::string_view(puffer.data(), size_t(r)))) throw nichtErstellt(errno);
    }
    if (!schreiber.Abschliessen()) throw nichtErstellt(errno);
  }
  if (::rename(temp.c_str(), zielPfad.c_str()) != 0) {
    const int f = errno;
    ::unlink(temp.c_str());
    throw nichtErstellt(f);
  }
  UmbenennungSichern(zielPfad);
}

// Each requested bit can only turn the answer to false, so an attribute of 0 just tests existence.
// Links are followed: a link to a folder counts as a folder.
bool HatAttribut(const std::string& pfad, int attribute) {
  std::error_code ec;
  fs::file_status st = fs::status(fs::path(pfad), ec);
  if (ec || !fs::exists(st)) return false;
  if ((attribute & (faSysFile | faArchive)) != 0) return false;
  if ((attribute & faDirectory) && !fs::is_directory(st)) return false;
  if ((attribute & faReadOnly) && ::access(pfad.c_str(), W_OK) == 0) return false;
  if (attribute & faHidden) {
    std::string name = fs::path(pfad).filename().string();
    if (name.empty() || name[0] != '.') return false;
  }
  return true;
}

// Example: C:\Daten\K_BN.ALT.TXT gives K_BN. A path ending in a separator, or a name beginning
// with a dot, gives an empty string.
std::string getNameFromPfad(const std::string& pfad) {
  size_t start = pfad.find_last_of("\\/");
  start = start == std::string::npos ? 0 : start + 1;
  size_t punkt = pfad.find('.', start);
  return pfad.substr(start, punkt == std::string::npos ? std::string::npos : punkt - start);
}

int TempDateiAnlegen(const std::filesystem::path& pfad) {
  ::unlink(pfad.c_str());  // removes a link itself, never its target
  // O_EXCL makes the call fail if somebody has created the name again since the unlink, so the
  // descriptor always belongs to a new file.
  int fd = ::open(pfad.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd >= 0) NeueDateiRechte(fd, pfad);
  return fd;
}

fs::path EigenerTempName(const fs::path& ziel) {
  // The process number keeps processes apart, the counter keeps calls and threads within one
  // process apart. Example: PERS.DAT becomes PERS.DAT.4711-3.tmp. TempProzess takes this form
  // apart again, so the two must change together.
  static std::atomic<unsigned> zaehler{0};
  std::string endung(1, '.');
  endung += std::to_string(::getpid());
  endung += '-';
  endung += std::to_string(++zaehler);
  endung += ".tmp";
  fs::path p = ziel;
  p += endung;
  return p;
}

namespace {
// The process number of a name "<name>.<pid>-<n>.tmp"; 0 for any other name.
pid_t TempProzess(const std::string& name) {
  constexpr std::string_view endung = ".tmp";
  if (name.size() <= endung.size() || name.compare(name.size() - endung.size(), endung.size(), endung) != 0) return 0;
  const std::string rumpf = name.substr(0, name.size() - endung.size());
  const size_t strich = rumpf.rfind('-'), punkt = rumpf.rfind('.', strich);
  // A distance of 2 to 10 from dot to dash means one to nine digits, which fit a pid_t and keep
  // stol from throwing. Example: in K.DAT.4711-3 the dot is at 5 and the dash at 10, leaving the
  // four digits 4711.
  if (strich == std::string::npos || punkt == std::string::npos || strich == rumpf.size() - 1 ||
      strich - punkt < 2 || strich - punkt > 10)
    return 0;
  const std::string pid = rumpf.substr(punkt + 1, strich - punkt - 1), n = rumpf.substr(strich + 1);
  if (pid.find_first_not_of("0123456789") != std::string::npos ||
      n.find_first_not_of("0123456789") != std::string::npos)
    return 0;
  return pid_t(std::stol(pid));
}

int TempDateienIn(const fs::path& ordner, bool unterordner) {
  int weg = 0;
  std::error_code ec;
  for (fs::directory_iterator it(ordner, ec), ende; !ec && it != ende; it.increment(ec)) {
    struct stat st {};
    if (::lstat(it->path().c_str(), &st) != 0) continue;
    if (S_ISDIR(st.st_mode)) {
      // Passing false ends the descent after one level. Since the type came from lstat, a link to
      // a folder is not entered.
      if (unterordner) weg += TempDateienIn(it->path(), false);
      continue;
    }
    const pid_t pid = TempProzess(it->path().filename().string());
    if (!S_ISREG(st.st_mode) || pid <= 0 || pid == ::getpid()) continue;
    // A modification time in the future gives a negative age and also keeps the file.
    if (std::time(nullptr) - st.st_mtime < 60) continue;
    // Signal 0 sends nothing and only asks whether the process exists. ESRCH alone proves that it
    // does not; EPERM, for instance, means it runs under another user.
    if (::kill(pid, 0) == 0 || errno != ESRCH) continue;
    if (::unlink(it->path().c_str()) == 0) ++weg;
  }
  return weg;
}
}  // namespace

int VerwaisteTempDateienEntfernen(const fs::path& ordner) { return TempDateienIn(ordner, true); }

Lesestand DateiSicherLesen(const fs::path& pfad, std::string& inhalt) {
  int fehler = 0;
  Fd f;
  f.fd = DateiSicherOeffnen(pfad, fehler);
  if (f.fd < 0) {
    errno = fehler;
    if (fehler == ENOENT) return Lesestand::Fehlt;
    // ELOOP stands for a name that is not a regular file, and only that case shows a message; for
    // the others the caller has the result and errno.
    if (fehler != ELOOP) return Lesestand::Fehler;
    StoreMeldung(KeineGewoehnlicheDateiText(pfad));
    return Lesestand::Abgelehnt;
  }
  return AllesLesen(f.fd, inhalt) ? Lesestand::Gelesen : Lesestand::Fehler;
}

bool ErsetzbareDatei(const fs::path& ziel) {
  struct stat st {};
  if (::lstat(ziel.c_str(), &st) != 0) return true;
  if (!S_ISREG(st.st_mode)) {
    StoreMeldung(KeineGewoehnlicheDateiText(ziel));
    errno = ELOOP;
    return false;
  }
  // A file the user may not write is not his to replace, though the folder would let a rename
  // put his own file in its place.
  if (int fehler = SchreibRechtFehlt(ziel); fehler != 0) {
    errno = fehler;
    return false;
  }
  return true;
}

bool DateiSicherErsetzen(const fs::path& ziel, std::string_view inhalt) {
  return DateiSicherErsetzen(ziel, EigenerTempName(ziel), inhalt);
}

// Device and inode together identify a file. While fd is open its inode number cannot be given to
// another file, so equal numbers mean the same file.
bool NochUnsere(const std::filesystem::path& pfad, int fd) {
  struct stat a {}, b {};
  return ::fstat(fd, &a) == 0 && ::lstat(pfad.c_str(), &b) == 0 && a.st_ino == b.st_ino && a.st_dev == b.st_dev;
}

bool TempDateiSchreiben(const std::filesystem::path& temp, std::string_view inhalt, const std::filesystem::path& ziel) {
  TempDateiSchreiber s(temp, ziel);
  return s.Schreibe(inhalt) && s.Abschliessen();
}

namespace {
constexpr size_t SCHREIBPUFFER = 1 << 20;
}

TempDateiSchreiber::TempDateiSchreiber(std::filesystem::path temp, std::filesystem::path ziel)
    : temp_(std::move(temp)), ziel_(std::move(ziel)) {
  fd_ = TempDateiAnlegen(temp_);
  ok_ = fd_ >= 0;
  // The constructor does not throw. The cause is kept here, Schreibe then refuses every piece, and
  // Abschliessen puts the cause back into errno.
  if (!ok_) fehler_ = errno;
}

TempDateiSchreiber::~TempDateiSchreiber() { Verwerfen(); }

void TempDateiSchreiber::Verwerfen() {
  // No descriptor means there is nothing to discard: the file was never created, or Abschliessen
  // has already dealt with it.
  if (fd_ < 0) return;
  const int fehler = errno;  // the caller reports the failure that got us here
  const bool unsere = NochUnsere(temp_, fd_);  // else another writer's file: left alone
  ::close(fd_);
  fd_ = -1;
  if (unsere) ::unlink(temp_.c_str());
  ok_ = false;
  errno = fehler;
}

// The buffer is emptied even after a failure; ok_ remembers the failure, so a partly written block
// is never sent twice.
bool TempDateiSchreiber::Leeren() {
  const bool ok = Schreiben(puffer_.data(), puffer_.size());
  puffer_.clear();
  return ok;
}

bool TempDateiSchreiber::Schreiben(const char* daten, size_t n) {
  if (ok_ && !SchreibeAlles(fd_, daten, n)) {
    ok_ = false;
    fehler_ = errno;
  }
  return ok_;
}

bool TempDateiSchreiber::Schreibe(std::string_view teil) {
  if (!ok_) return false;
  // Example: with 1,000,000 bytes waiting, a piece of 100,000 would pass the limit of 1,048,576,
  // so the waiting bytes go out first and the piece starts the next block.
  if (puffer_.size() + teil.size() > SCHREIBPUFFER && !Leeren()) return false;
  // A piece this large goes out without being copied. The order holds, because any waiting bytes
  // would have passed the limit above and are already written.
  if (teil.size() >= SCHREIBPUFFER) return Schreiben(teil.data(), teil.size());
  puffer_.append(teil);
  return true;
}

bool TempDateiSchreiber::Abschliessen() {
  if (ok_ && fd_ >= 0) ErsatzRechte(fd_, ziel_);
  bool ok = ok_ && Leeren() && ::fsync(fd_) == 0;
  if (!ok_ && fehler_ != 0) errno = fehler_;  // the write that failed, not what came after it
  if (fd_ < 0) return false;
  const bool unsere = NochUnsere(temp_, fd_);
  // The name now belongs to somebody else's file: reported as EEXIST, and the unlink below is
  // skipped for it.
  if (ok && !unsere) errno = EEXIST;
  ok = ok && unsere;
  // close stands first so that it runs even when ok is already false; its own failure counts as
  // well.
  ok = (::close(fd_) == 0) && ok;
  fd_ = -1;
  if (!ok && unsere) {
    int fehler = errno;
    ::unlink(temp_.c_str());
    errno = fehler;
  }
  ok_ = ok;
  return ok;
}

bool DateiSicherErsetzen(const std::filesystem::path& ziel, const std::filesystem::path& temp,
                         std::string_view inhalt) {
  // Checked before anything is written, so a refused target leaves no temporary file to clear.
  if (!ErsetzbareDatei(ziel)) return false;
  if (!TempDateiSchreiben(temp, inhalt, ziel)) return false;
  if (::rename(temp.c_str(), ziel.c_str()) != 0) {
    int fehler = errno;
    ::unlink(temp.c_str());
    errno = fehler;
    return false;
  }
  UmbenennungSichern(ziel);
  return true;
}

// A rename changes the entry in the folder, so flushing the file alone would not preserve it. A
// path without a folder part means the current folder. Nothing is returned, since the rename has
// already taken effect.
void UmbenennungSichern(const std::filesystem::path& ziel) {
  std::filesystem::path ordner = ziel.has_parent_path() ? ziel.parent_path() : std::filesystem::path(".");
  int d = ::open(ordner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (d >= 0) {
    ::fsync(d);
    ::close(d);
  }
}

int DateiNeuAnlegen(const std::filesystem::path& pfad, std::string_view inhalt, bool dauerhaft) {
  // Written whole under a name of its own, then linked to its name: another user never finds it
  // half-written, and a file of that name is never touched (the link fails).
  // One that is there already is said so first: on a full disk the temporary
  // file could not be written, and that would be the wrong reason.
  struct stat da {};
  if (::lstat(pfad.c_str(), &da) == 0) return EEXIST;
  const fs::path temp = EigenerTempName(pfad);
  int fd = TempDateiAnlegen(temp);
  if (fd < 0) return errno;
  // The first failure is kept: each later step either needs fehler to be 0 or leaves it as it is.
  int fehler = SchreibeAlles(fd, inhalt.data(), inhalt.size()) ? 0 : errno;
  if (fehler == 0 && dauerhaft && ::fsync(fd) != 0) fehler = errno;
  if (::close(fd) != 0 && fehler == 0) fehler = errno;
  if (fehler == 0 && ::link(temp.c_str(), pfad.c_str()) != 0) fehler = errno;
  ::unlink(temp.c_str());
  if (fehler == 0 && dauerhaft) UmbenennungSichern(pfad);
  // Success returns here too, as does EEXIST when the name was taken after the check at the top.
  if (fehler != EPERM && fehler != EOPNOTSUPP && fehler != ENOSYS) return fehler;
  // A file system without links: created exclusively and then written.
  fd = ::open(pfad.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return errno;
  NeueDateiRechte(fd, pfad);
  fehler = SchreibeAlles(fd, inhalt.data(), inhalt.size()) ? 0 : errno;
  if (fehler == 0 && dauerhaft && ::fsync(fd) != 0) fehler = errno;
  if (::close(fd) != 0 && fehler == 0) fehler = errno;
  // The exclusive open proves that this call created the file, so removing it cannot hit anybody
  // else's.
  if (fehler != 0) ::unlink(pfad.c_str());
  if (fehler == 0 && dauerhaft) UmbenennungSichern(pfad);
  return fehler;
}

}  // namespace tessra

namespace tessra {

// The sizes are compared first because std::equal would otherwise read past the end of a shorter
// b. The casts are needed since tolower is undefined for negative values, which umlauts have where
// char is signed.
bool GleichOhneGross(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

fs::path DateiImOrdner(const fs::path& ordner, std::string_view name) {
  std::error_code ec;
  // The exact spelling wins when several names differ only in case; without it, the first match in
  // the folder's own, unsorted order is taken.
  if (fs::exists(ordner / name, ec)) return ordner / name;
  for (fs::directory_iterator it(ordner, ec), ende; !ec && it != ende; it.increment(ec))
    if (GleichOhneGross(it->path().filename().string(), name)) return it->path();
  return {};
}

}  // namespace tessra
