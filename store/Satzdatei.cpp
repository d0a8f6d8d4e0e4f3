/*
 * Opens files of fixed-size records under a file lock and changes them by rewriting or appending.
 * The constructor takes the lock, shared for reading and exclusive for changing, and the object
 * keeps it until it is destroyed. Replacing, inserting and leaving out records copy the old file
 * into a temporary one, which is then renamed over it; appending writes in place. Failed
 * operations return false and leave the cause in the object, from which the reporting functions
 * choose their message. The message target, write check, wait time and identity filter are shared
 * by the whole process.
 */
#include "store/Satzdatei.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <iostream>
#include <thread>

#include "platform/Dateizugriff.h"
#include "platform/Dienste.h"
#include "store/FmxUtils.h"

namespace fs = std::filesystem;

namespace tessra {
namespace {

// A local static is built on first use, so a call during static initialization elsewhere finds it
// ready. Empty means that no target is set.
std::function<void(const std::string&)>& MeldungsZiel() {
  static std::function<void(const std::string&)> ziel;
  return ziel;
}

// When set, it is asked before each block; an answer of false makes the write fail with EIO before
// a byte is written.
std::function<bool(size_t)>& SchreibPruefung() {
  static std::function<bool(size_t)> p;
  return p;
}

constexpr size_t PUFFER = 1 << 20;

// With `pos` it writes at that offset and advances it, otherwise at the descriptor's own position.
// After a failure part of the data may already be in the file, so the caller has to undo it.
bool SchreibeAlles(int fd, const uint8_t* p, size_t n, off_t* pos, int& fehler) {
  if (SchreibPruefung() && !SchreibPruefung()(n)) {
    fehler = EIO;
    return false;
  }
  while (n > 0) {
    ssize_t w = pos ? ::pwrite(fd, p, n, *pos) : ::write(fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      fehler = errno;
      return false;
    }
    // A write may take fewer bytes than asked; the loop goes on with the rest.
    p += w;
    n -= size_t(w);
    if (pos) *pos += w;
  }
  return true;
}

std::chrono::milliseconds& Wartezeit() {
  static std::chrono::milliseconds w = STANDARD_SPERR_WARTEZEIT;
  return w;
}

std::function<void(Dateikennung&)>& KennungsFilter() {
  static std::function<void(Dateikennung&)> f;
  return f;
}

// The busy cursor while a store call waits for a lock; shown at the first
// wait only, so an uncontended call never touches it.
class Sanduhr {
 public:
  void An() {
    if (!an_) SanduhrZeigen(true);
    an_ = true;
  }
  // Tied to the object's lifetime, so every return from the waiting loop takes the cursor back.
  ~Sanduhr() {
    if (an_) SanduhrZeigen(false);
  }

 private:
  bool an_ = false;
};

}  // namespace

// Returns the locked descriptor, -1 when the file cannot be opened, or -2 when the lock was not
// obtained; `fehler` then holds the cause. The caller owns the descriptor, and closing it releases
// the lock.
int OeffneGesperrt(const fs::path& name, bool exklusiv, bool schreibbar, bool warten, int& fehler, bool anlegen) {
  using Uhr = std::chrono::steady_clock;
  // Without waiting the deadline is already now, but it is checked only after a lock attempt, so
  // one attempt is still made.
  const Uhr::time_point frist = Uhr::now() + (warten ? Wartezeit() : std::chrono::milliseconds(0));
  std::chrono::milliseconds pause(1);
  Sanduhr sanduhr;
  int umbenannt = 0;
  for (;;) {
    // Looked at first, so that a device is never opened at all.
    struct stat l {};
    // Remembered because only a name that was absent here gets the rights of a new file further
    // down.
    const bool fehlt = ::lstat(name.c_str(), &l) != 0;
    if (fehlt) {
      if (errno != ENOENT || !anlegen) {
        fehler = errno;
        return -1;
      }
    } else if (!S_ISREG(l.st_mode)) {
      // lstat does not follow links, so a symbolic link ends here too. ELOOP serves as the common
      // code for anything but a regular file, and the constructor tests for it.
      fehler = ELOOP;
      return -1;
    }
    // The name may have changed since lstat: O_NOFOLLOW refuses a link, and O_NONBLOCK keeps the
    // open from hanging on a pipe.
    int fd = ::open(name.c_str(),
                    (schreibbar ? O_RDWR : O_RDONLY) | (anlegen ? O_CREAT : 0) | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK,
                    0666);
    if (fd < 0) {
      fehler = errno == EISDIR ? ELOOP : errno;
      return -1;
    }
    struct stat a {}, b {};
    if (::fstat(fd, &a) != 0 || !S_ISREG(a.st_mode)) {
      fehler = ELOOP;  // a device, pipe or folder: refused like a link
      ::close(fd);
      return -1;
    }
    if (fehlt) NeueDateiRechte(fd, name);
    if (::flock(fd, (exklusiv ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0) {
      // The lock belongs to the file, not to its name. If Umschreiben renamed a new file over the
      // name while we waited, we hold the replaced one, and changes to it would be lost; so device
      // and inode are compared and the name is opened again.
      if (::lstat(name.c_str(), &b) == 0 && a.st_ino == b.st_ino && a.st_dev == b.st_dev) return fd;
      ::close(fd);
      if (++umbenannt < 100) continue;
      fehler = EAGAIN;
      return -2;
    }
    // Saved first, since close may overwrite errno.
    fehler = errno;
    ::close(fd);
    if (fehler != EWOULDBLOCK && fehler != EINTR) return -2;
    if (Uhr::now() >= frist) {
      fehler = EWOULDBLOCK;
      return -2;
    }
    sanduhr.An();
    // The pauses grow 1, 2, 4, then 5 ms.
    std::this_thread::sleep_for(pause);
    // Short steps: a file that goes free between two uses of another process is noticed.
    pause = std::min(pause * 2, std::chrono::milliseconds(5));
  }
}

std::string UnvollstaendigText(const fs::path& datei) {
  return "Die Datei " + datei.filename().string() +
         " endet mit einem unvollständigen Datensatz. Daraus werden keine Berichte, ELDA- oder XML-Dateien "
         "erstellt und keine Abrechnungen berechnet. Bitte stellen Sie die Datei aus einer Datensicherung wieder her.";
}

DateiUnvollstaendig::DateiUnvollstaendig(const fs::path& datei) : std::runtime_error(UnvollstaendigText(datei)) {}

void StoreMeldung(const std::string& text) {
  if (MeldungsZiel())
    MeldungsZiel()(text);
  else if (Dienste().dialoge)
    MeldungZeigen(text);
  else
    std::cerr << text << '\n';
}

Ergebnis IOFehlerMelden(const Satzdatei& datei) {
  if (datei.Schreibfehler())
    StoreMeldung(SchreibFehlerText(datei.Name(), datei.LetzterFehler()));
  else
    StoreMeldung("I/O-Fehler " + std::to_string(datei.LetzterFehler()));
  return Ergebnis::Fehler;
}

Ergebnis NichtOffenMelden(const Satzdatei& datei) {
  const int f = datei.LetzterFehler();
  // These causes are all told as "in use"; others, such as EACCES, get their own text. The result
  // is Belegt either way.
  if (f == 0 || f == EWOULDBLOCK || f == ENOENT || f == ELOOP || f == EINTR)
    StoreMeldung("Datei wird von einer anderen Anwendung verwendet");
  else
    StoreMeldung(SchreibFehlerText(datei.Name(), f));
  return Ergebnis::Belegt;
}

void SetzeStoreMeldungsZiel(std::function<void(const std::string&)> ziel) { MeldungsZiel() = std::move(ziel); }

void SetzeSchreibPruefung(std::function<bool(size_t)> pruefung) { SchreibPruefung() = std::move(pruefung); }

void SetzeSperrWartezeit(std::chrono::milliseconds wartezeit) { Wartezeit() = wartezeit; }

std::chrono::milliseconds SperrWartezeit() { return Wartezeit(); }

void SetzeKennungsFilter(std::function<void(Dateikennung&)> filter) { KennungsFilter() = std::move(filter); }

fs::path Dateiname(const std::string& stem, const std::string& ext) {
  fs::path p(stem);
  // `+=` appends without a path separator: "daten/AB" and "PER" give "daten/AB.PER".
  p += "." + ext;
  return p;
}

// The exclusive lock without waiting fails even if someone is only reading. The answer holds just
// for that moment, as the lock is given up again; a missing file also counts as not free.
bool DateiFrei(const std::string& name) {
  if (name.empty()) return false;
  int fehler = 0;
  // Opened for reading: a file the user may only read is not "in use" (a change says its own cause).
  int fd = OeffneGesperrt(fs::path(name), true, false, false, fehler);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

Satzdatei::Satzdatei(fs::path name, size_t satzGroesse, Art art) : name_(std::move(name)), groesse_(satzGroesse) {
  fd_ = OeffneGesperrt(name_, art == Art::Aendern, art == Art::Aendern, true, fehler_);
  if (fd_ == -1 && fehler_ == ELOOP) {
    StoreMeldung(KeineGewoehnlicheDateiText(name_));
    status_ = Status::Belegt;
    return;
  }
  if (fd_ == -1) {
    status_ = fehler_ == ENOENT ? Status::Fehlt : Status::Belegt;
    return;
  }
  if (fd_ < 0) {
    // Turned into -1 so that the destructor sees no open descriptor.
    fd_ = -1;
    status_ = Status::Belegt;
    return;
  }
  struct stat st {};
  if (::fstat(fd_, &st) != 0) {
    fehler_ = errno;
    ::close(fd_);
    fd_ = -1;
    status_ = Status::Belegt;
    return;
  }
  status_ = Status::Offen;
  KennungLesen();
  kennungBeimOeffnen_ = kennung_;
  anzahlBeimOeffnen_ = anzahl_;
  // Only Auswerten refuses a torn file; other uses go on with the whole records. The descriptor is
  // closed by hand because a constructor that throws runs no destructor.
  if (unvollstaendig_ && art == Art::Auswerten) {
    ::close(fd_);
    fd_ = -1;
    throw DateiUnvollstaendig(name_);
  }
}

void Satzdatei::KennungLesen() {
  struct stat st {};
  if (::fstat(fd_, &st) != 0) {
    kennung_ = {};  // matches no index
    return;
  }
  // A torn rest is not counted: 5000 bytes at 2420 per record give 2 records and 160 bytes over.
  anzahl_ = size_t(st.st_size) / groesse_;
  unvollstaendig_ = size_t(st.st_size) % groesse_ != 0;
  kennung_ = {uint64_t(st.st_dev), uint64_t(st.st_ino), uint64_t(st.st_size),
              int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
              int64_t(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec};
  if (KennungsFilter()) KennungsFilter()(kennung_);
}

bool Satzdatei::Lesen(size_t index, uint8_t* ziel) {
  if (!Offen() || index >= anzahl_) return false;
  size_t gelesen = 0;
  off_t pos = off_t(index * groesse_);
  while (gelesen < groesse_) {
    ssize_t r = ::pread(fd_, ziel + gelesen, groesse_ - gelesen, pos + off_t(gelesen));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) {
      // A read of 0 bytes means the file is shorter than when it was counted; errno says nothing
      // then, so EIO stands for it.
      fehler_ = r < 0 ? errno : EIO;
      return false;
    }
    gelesen += size_t(r);
  }
  return true;
}

Satzdatei::~Satzdatei() {
  if (fd_ >= 0) ::close(fd_);  // releases the lock
}

// Calls `f` in file order. The pointer is valid only during the call, because the buffer is reused
// for the next block. After a read error the earlier blocks have already been handed out, so a
// caller must discard its results on false.
bool Satzdatei::Durchlaufen(const std::function<void(size_t, const uint8_t*)>& f) {
  if (!Offen()) return false;
  // Never larger than the file: a small file costs no megabyte buffer.
  size_t proBlock = std::max<size_t>(1, std::min(PUFFER / groesse_, anzahl_));
  // At 2420 bytes per record a full block holds 433 records.
  std::vector<uint8_t> puffer(proBlock * groesse_);
  size_t i = 0;
  while (i < anzahl_) {
    size_t n = std::min(proBlock, anzahl_ - i);
    size_t soll = n * groesse_, gelesen = 0;
    off_t pos = off_t(i * groesse_);
    while (gelesen < soll) {
      ssize_t r = ::pread(fd_, puffer.data() + gelesen, soll - gelesen, pos + off_t(gelesen));
      if (r < 0 && errno == EINTR) continue;
      if (r <= 0) {
        fehler_ = r < 0 ? errno : EIO;
        schreibFehler_ = false;
        return false;
      }
      gelesen += size_t(r);
    }
    for (size_t k = 0; k < n; ++k) f(i + k, puffer.data() + k * groesse_);
    i += n;
  }
  return true;
}

// True means accepted, not yet written: data collects until the buffer reaches 1 MiB. After the
// first error further calls fail at once.
bool Satzdatei::Schreiber::Schreibe(const uint8_t* daten, size_t n) {
  if (fehler_) return false;
  puffer_.insert(puffer_.end(), daten, daten + n);
  return puffer_.size() < PUFFER || Leeren();
}

bool Satzdatei::Schreiber::Leeren() {
  if (fehler_) return false;
  if (puffer_.empty()) return true;
  bool ok = SchreibeAlles(fd_, puffer_.data(), puffer_.size(), nullptr, fehler_);
  puffer_.clear();
  return ok;
}

// Until the rename the record file is untouched, so a failure before it leaves the old content in
// place. `fuellen` must write the complete new content.
bool Satzdatei::Umschreiben(const fs::path& temp, const std::function<bool(Schreiber&)>& fuellen) {
  if (!Offen()) return false;
  // Cleared so that an error found below is known to come from this run's scan.
  fehler_ = 0;
  Schreiber w;
  w.fd_ = TempDateiAnlegen(temp);
  if (w.fd_ < 0) {
    fehler_ = errno;
    schreibFehler_ = true;
    return false;
  }
  ErsatzRechteVon(w.fd_, fd_);  // the record file's mode and group, as other users need them
  w.puffer_.reserve(PUFFER + groesse_);
  // The last Leeren writes what is still below the buffer limit; without it the end of the file
  // would be missing.
  bool ok = fuellen(w) && w.Leeren();
  // The content must reach the disk before the rename, or a crash could leave the name on an
  // incomplete file.
  if (ok && ::fdatasync(w.fd_) != 0) {
    w.fehler_ = errno;
    ok = false;
  }
  if (ok && !NochUnsere(temp, w.fd_)) {
    w.fehler_ = EEXIST;
    ok = false;
  }
  // The lock goes with the name: the new file is ours before anyone can open it
  // under the record file's name.
  if (ok && ::flock(w.fd_, LOCK_EX | LOCK_NB) != 0) {
    w.fehler_ = errno;
    ok = false;
  }
  if (ok && ::rename(temp.c_str(), name_.c_str()) != 0) {
    w.fehler_ = errno;
    ok = false;
  }
  if (!ok) {
    ::close(w.fd_);
    // An error of the writer is a write error; one left only in `fehler_` comes from reading the
    // old file. With neither, it is reported as a write error with EIO.
    schreibFehler_ = w.fehler_ != 0 || fehler_ == 0;
    fehler_ = w.fehler_ ? w.fehler_ : fehler_ ? fehler_ : EIO;
    if (fehler_ != EEXIST) ::unlink(temp.c_str());  // EEXIST: no longer ours
    return false;
  }
  ::close(fd_);  // the replaced file and its lock
  fd_ = w.fd_;
  umgeschrieben_ = true;
  KennungLesen();
  UmbenennungSichern(name_);
  return true;
}

bool Satzdatei::Ersetzen(const fs::path& temp, size_t index, const uint8_t* satz) {
  return Umschreiben(temp, [&](Schreiber& w) {
    bool ok = true;
    // The scan cannot be stopped from inside, so after a failed write the remaining records are
    // only passed over.
    bool lesen = Durchlaufen([&](size_t i, const uint8_t* s) { ok = ok && w.Schreibe(i == index ? satz : s, groesse_); });
    return lesen && ok;
  });
}

bool Satzdatei::Einfuegen(const fs::path& temp, size_t vor, const uint8_t* satz) {
  return Umschreiben(temp, [&](Schreiber& w) {
    bool ok = true;
    bool lesen = Durchlaufen([&](size_t i, const uint8_t* s) {
      if (i == vor) ok = ok && w.Schreibe(satz, groesse_);
      ok = ok && w.Schreibe(s, groesse_);
    });
    // A position at or behind the end is not met in the scan: with 2 records and `vor` 2 the new
    // one is written here, with `vor` 1 between them.
    if (vor >= anzahl_) ok = ok && w.Schreibe(satz, groesse_);
    return lesen && ok;
  });
}

bool Satzdatei::Weglassen(const fs::path& temp, const std::function<bool(const uint8_t*)>& weg) {
  return Umschreiben(temp, [&](Schreiber& w) {
    bool ok = true;
    bool lesen = Durchlaufen([&](size_t, const uint8_t* s) {
      if (!weg(s)) ok = ok && w.Schreibe(s, groesse_);
    });
    return lesen && ok;
  });
}

bool Satzdatei::Anhaengen(const uint8_t* satz) {
  if (!Offen()) return false;
  struct stat vorher {};
  if (::fstat(fd_, &vorher) != 0) {
    fehler_ = errno;
    schreibFehler_ = false;
    return false;
  }
  // Directly behind the last whole record, over a torn rest if there is one: 5000 bytes at 2420
  // per record give position 4840.
  off_t pos = off_t(anzahl_ * groesse_);
  bool ok = SchreibeAlles(fd_, satz, groesse_, &pos, fehler_);
  if (ok && ::fdatasync(fd_) != 0) {
    fehler_ = errno;
    ok = false;
  }
  if (!ok) {
    // A record written in part (full disk, size limit) is cut off again while
    // the lock is still ours: nobody ever reads the file torn, and it ends
    // where it ended before.
    schreibFehler_ = true;
    while (::ftruncate(fd_, vorher.st_size) != 0 && errno == EINTR) {
    }
    ::fdatasync(fd_);
    // The failed write and the cut change the file's times, so the identity is read anew.
    KennungLesen();
    return false;
  }
  // KennungLesen recounts from the file size, but keeps the old count when its fstat fails; this
  // step covers that case.
  ++anzahl_;
  KennungLesen();
  return true;
}

}  // namespace tessra
