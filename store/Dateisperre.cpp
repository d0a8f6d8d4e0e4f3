/*
 * Holds an exclusive file lock for the whole process and swaps the file's content without letting
 * the lock go. A map guarded by one mutex links the normalized path to the open descriptor and the
 * number of objects sharing it. The constructor joins an entry or opens the file; the destructor
 * of the last sharer closes it. Reading and replacing look the descriptor up in the map, so nested
 * objects work on the new file after a replacement.
 */
#include "store/Dateisperre.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <mutex>

#include "platform/Dateizugriff.h"
#include "store/FmxUtils.h"
#include "store/Satzdatei.h"

namespace tessra {

namespace fs = std::filesystem;

namespace {

struct Halter {
  int fd = -1;
  int anzahl = 0;
};

std::mutex& Schutz() {
  static std::mutex m;
  return m;
}
std::map<fs::path, Halter>& Gehalten() {
  static std::map<fs::path, Halter> m;
  return m;
}

// Works on the path text alone, so that "a/../b" and "b" share one key; if no absolute path can be
// formed, the path as given serves.
fs::path Schluessel(const fs::path& p) {
  std::error_code ec;
  fs::path a = fs::absolute(p, ec);
  return (ec ? p : a).lexically_normal();
}

}  // namespace

Dateisperre::Dateisperre(fs::path pfad) : pfad_(std::move(pfad)) {
  std::lock_guard<std::mutex> g(Schutz());
  auto it = Gehalten().find(Schluessel(pfad_));
  if (it != Gehalten().end()) {
    ++it->second.anzahl;
    gesperrt_ = true;
    return;
  }
  int fehler = 0;
  int fd = OeffneGesperrt(pfad_, true, true, true, fehler, true);
  if (fd < 0) {
    if (fd == -1 && fehler == ELOOP) StoreMeldung(KeineGewoehnlicheDateiText(pfad_));
    // -2 stands for a lock that stayed busy; other failures carry the errno of the open.
    fehler_ = fd == -2 ? EWOULDBLOCK : fehler;
    return;
  }
  Gehalten()[Schluessel(pfad_)] = {fd, 1};
  gesperrt_ = true;
}

Dateisperre::~Dateisperre() {
  if (!gesperrt_) return;
  std::lock_guard<std::mutex> g(Schutz());
  auto it = Gehalten().find(Schluessel(pfad_));
  if (it == Gehalten().end() || --it->second.anzahl > 0) return;
  ::close(it->second.fd);  // releases the lock
  Gehalten().erase(it);
}

std::string Dateisperre::FehlerText(std::string_view belegt, std::string_view vorwort) const {
  // Not a regular file: that was said already (StoreMeldung); the file is not available.
  if (fehler_ == 0 || fehler_ == EWOULDBLOCK || fehler_ == EINTR || fehler_ == EAGAIN || fehler_ == ELOOP)
    return std::string(belegt);
  return std::string(vorwort) + SchreibFehlerText(pfad_, fehler_);
}

bool Dateisperre::Lesen(std::string& inhalt) const {
  std::lock_guard<std::mutex> g(Schutz());
  auto it = Gehalten().find(Schluessel(pfad_));
  if (!gesperrt_ || it == Gehalten().end()) {
    errno = EBADF;
    return false;
  }
  // The descriptor is shared, and its offset stands wherever the last read or write left it.
  if (::lseek(it->second.fd, 0, SEEK_SET) != 0) return false;
  return AllesLesen(it->second.fd, inhalt);
}

bool Dateisperre::Ersetzen(std::string_view inhalt) {
  fs::path temp = EigenerTempName(pfad_);
  int fd = TempDateiAnlegen(temp);
  if (fd < 0) return false;
  size_t von = 0;
  while (von < inhalt.size()) {
    ssize_t n = ::write(fd, inhalt.data() + von, inhalt.size() - von);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // Saved first, since close and unlink may overwrite errno; a write of 0 bytes sets none,
      // hence EIO.
      int fehler = n < 0 ? errno : EIO;
      ::close(fd);
      ::unlink(temp.c_str());
      errno = fehler;
      return false;
    }
    von += size_t(n);
  }
  // The mutex is not held up to here: Uebernehmen locks it itself, and it is not recursive.
  return Uebernehmen(fd, temp);
}

bool Dateisperre::Uebernehmen(int fd, const fs::path& temp) {
  std::lock_guard<std::mutex> g(Schutz());
  auto it = Gehalten().find(Schluessel(pfad_));
  int fehler = 0;
  const bool unsere = NochUnsere(temp, fd);
  if (!gesperrt_ || it == Gehalten().end()) {
    fehler = EBADF;
  } else {
    ErsatzRechteVon(fd, it->second.fd);  // the file's mode and group, as other users need them
    // Flushed before the rename, so that the name does not come to point at content not yet on
    // disk.
    if (::fsync(fd) != 0)
      fehler = errno;
    else if (!unsere)
      fehler = EEXIST;
    // Locked before it takes the name: whoever opens the name next finds it held.
    else if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::rename(temp.c_str(), pfad_.c_str()) != 0)
      fehler = errno;
  }
  if (fehler != 0) {
    ::close(fd);
    // A temporary name that no longer belongs to this descriptor is left alone.
    if (unsere) ::unlink(temp.c_str());
    errno = fehler;
    return false;
  }
  ::close(it->second.fd);
  // The count stays as it is, so other sharers go on with the new descriptor.
  it->second.fd = fd;
  UmbenennungSichern(pfad_);
  return true;
}

}  // namespace tessra
