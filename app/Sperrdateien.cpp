/*
 * Locks an employer's data between processes through lock files, where the existence of the file
 * is the lock and its content is only information. Sperre owns one such file and removes it when
 * destroyed; Sperren takes several as one unit. A process that is killed leaves its files behind,
 * and SperrenFreigeben clears them.
 */
#include "app/Sperrdateien.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "platform/Dienste.h"
#include "platform/Text1252.h"

namespace tessra {

std::string MandantGesperrtMeldung() {
  return "Die Daten dieses Mandanten werden gerade von einem anderen Anwender oder Prozess bearbeitet. "
         "Wenn die Daten länger nicht verfügbar sind, beenden Sie bitte alle anderen Lohn-Programme und "
         "wählen Sie im Hauptmenü: \"Extras / Lohndaten freigeben\"";
}

// Cuts the name to 13 characters. A stem of 8 plus dot and extension makes 12 and stays whole; one
// of 10 would make 14 and lose the last letter of its extension.
std::filesystem::path SperrdateiName(std::string_view stem, std::string_view ext) {
  std::string name = std::string(stem) + "." + std::string(ext);
  return std::filesystem::path(ErsteZeichen(name, 13));
}

// Removes the lock files whoever made them, so it may run only when no other process is working on
// this employer. The result names the files that could not be removed.
std::vector<std::string> SperrenFreigeben(std::string_view stem) {
  std::vector<std::string> geblieben;
  for (auto ext : {"SAB", "SAD", "SPE", "SST", "SKO", "SDP"}) {
    std::filesystem::path p = SperrdateiName(stem, ext);
    std::error_code fehler;
    if (!std::filesystem::exists(p, fehler)) continue;
    if (!std::filesystem::remove(p, fehler) || fehler) geblieben.push_back(p.string());
  }
  return geblieben;
}

SperrErgebnis Sperre::Setzen(std::string_view stem, std::string_view ext, std::string_view text,
                             std::optional<Sperre>& ziel) {
  // Gives up a lock already held in ziel first; otherwise locking the same name again would fail
  // on our own file.
  ziel.reset();
  std::filesystem::path pfad = SperrdateiName(stem, ext);
  // O_EXCL makes the test for an existing file and its creation one step, so of two processes only
  // one can succeed.
  int fd = ::open(pfad.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return errno == EEXIST ? SperrErgebnis::Vorhanden : SperrErgebnis::Fehler;
  Sperre sperre(pfad);  // from here on the file is ours and goes again on every path
  std::string roh = Nach1252(text);
  const char* p = roh.data();
  size_t rest = roh.size();
  bool ok = true;
  while (rest > 0) {
    // write may take fewer bytes than asked or be interrupted by a signal, so the loop goes on
    // with the rest.
    ssize_t n = ::write(fd, p, rest);
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    p += n;
    rest -= size_t(n);
  }
  if (::close(fd) != 0) ok = false;
  if (!ok) return SperrErgebnis::Fehler;
  // The move empties the local object, so its destructor does not delete the file that ziel now
  // owns.
  ziel.emplace(std::move(sperre));
  return SperrErgebnis::Gesetzt;
}

// The source path is cleared explicitly, since a moved-from path need not be empty and the source
// would then delete the lock on destruction.
Sperre::Sperre(Sperre&& andere) noexcept : pfad_(std::move(andere.pfad_)) { andere.pfad_.clear(); }

Sperre& Sperre::operator=(Sperre&& andere) noexcept {
  if (this != &andere) {
    Freigeben();
    pfad_ = std::move(andere.pfad_);
    andere.pfad_.clear();
  }
  return *this;
}

Sperre::~Sperre() { Freigeben(); }

// Forgets the path even when the removal fails, so the file is tried once only; a later call, or
// the destructor, finds nothing to do and reports success.
bool Sperre::Freigeben() {
  if (pfad_.empty()) return true;
  std::error_code fehler;
  bool ok = std::filesystem::remove(pfad_, fehler) && !fehler;
  pfad_.clear();
  return ok;
}

// Takes all locks or none: if the second of two is refused, the first is removed again before the
// reason is returned.
SperrErgebnis Sperren::Setzen(std::string_view stem, std::initializer_list<std::string_view> exts,
                              std::string_view text) {
  sperren_.clear();
  for (auto ext : exts) {
    std::optional<Sperre> s;
    SperrErgebnis e = Sperre::Setzen(stem, ext, text, s);
    if (e != SperrErgebnis::Gesetzt) {
      sperren_.clear();
      return e;
    }
    sperren_.push_back(std::move(*s));
  }
  return SperrErgebnis::Gesetzt;
}

bool Sperren::SetzenOderMelden(std::string_view stem, std::initializer_list<std::string_view> exts,
                               std::string_view text) {
  switch (Setzen(stem, exts, text)) {
    case SperrErgebnis::Gesetzt: return true;
    case SperrErgebnis::Vorhanden: MeldungZeigen(MandantGesperrtMeldung()); return false;
    case SperrErgebnis::Fehler: MeldungZeigen("Datei wird von einer anderen Anwendung verwendet"); return false;
  }
  return false;
}

}  // namespace tessra
