#pragma once
// The lock of a file that is only ever replaced whole and that several users
// share under one name: the report work file "varn.doc", the package counter
// "PaketNr.dat". It is an exclusive lock (flock) on the file itself, and it
// moves with the file: each replacement made under it is locked before it takes
// the name, so from taking the lock until releasing it nobody else gets the
// file, whatever was put in its place meanwhile. Within one process the lock
// of a path is held once: a second Dateisperre of the same path shares it (the
// steps of a report nest), and the file goes free when the last one ends.
#include <filesystem>
#include <string>
#include <string_view>

namespace tessra {

class Dateisperre {
 public:
  // Takes the lock of `pfad`, waiting the stores' time while another process
  // holds it (busy cursor); a missing file is created empty. A link, FIFO,
  // folder or device at the name is refused with the message of the record
  // files (StoreMeldung).
  explicit Dateisperre(std::filesystem::path pfad);
  ~Dateisperre();
  Dateisperre(const Dateisperre&) = delete;
  Dateisperre& operator=(const Dateisperre&) = delete;

  // False: busy or refused; nothing below may be called then.
  bool Gesperrt() const { return gesperrt_; }
  // Why not: EWOULDBLOCK while another process holds it past the wait, else the
  // errno of the open (EACCES: the user may not write the file).
  int Fehler() const { return fehler_; }
  // The message for a lock not taken: `belegt` while another process holds it
  // (or something other than a file is at the name, said already), else
  // `vorwort` and the cause (SchreibFehlerText: no write right, ...).
  std::string FehlerText(std::string_view belegt, std::string_view vorwort = {}) const;
  const std::filesystem::path& Pfad() const { return pfad_; }

  // The file's whole content; false with errno set on a read error.
  bool Lesen(std::string& inhalt) const;
  // Replaces the file by `inhalt` (a temporary name of this process's own,
  // flushed, renamed over it, with the file's mode and group) and keeps the
  // lock on the new file. False with
  // errno set: the file is left as it was.
  bool Ersetzen(std::string_view inhalt);
  // The same with a file already written: `fd` is open on `temp` (created by
  // TempDateiAnlegen and filled by the caller); it is flushed, renamed over
  // the locked file and kept open here as its lock, or closed and removed on
  // failure (false, errno set). Either way `fd` belongs to the lock afterwards.
  bool Uebernehmen(int fd, const std::filesystem::path& temp);

 private:
  std::filesystem::path pfad_;
  bool gesperrt_ = false;
  int fehler_ = 0;
};

}  // namespace tessra
