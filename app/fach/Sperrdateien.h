#pragma once
// Per-employer lock files. Their presence in the data folder means that someone
// (this or another process, possibly on another machine) is changing that part
// of the employer's data. A lock is created exclusively, so two users acting in
// the same instant cannot both get it, and it is erased when its guard goes out
// of scope, on every path out of the guarded operation.
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessra {

// Texts written into the lock files (no line end).
inline constexpr std::string_view SperrTextDaten = "Daten (Typ) bearbeiten";   // .SAB, .SPE
inline constexpr std::string_view SperrTextKonto = "Konto anlegen / ´ändern";   // .SAD
inline constexpr std::string_view SperrTextDSGVO = "DSGVO-Protokoll";          // .SDP

// The message shown when another user holds a lock.
std::string MandantGesperrtMeldung();

// stem + "." + ext, cut to 13 characters, in the data folder.
std::filesystem::path SperrdateiName(std::string_view stem, std::string_view ext);

// "Datenverbindung freigeben": deletes the employer's left-over lock files
// (.SAB, .SAD, .SPE, the outside editors' .SST and .SKO, and the audit-log marker
// .SDP, which would otherwise silence the log for good). Returns the names of
// those that exist and could not be deleted.
std::vector<std::string> SperrenFreigeben(std::string_view stem);

enum class SperrErgebnis { Gesetzt, Vorhanden, Fehler };

// One held lock file; erased when the object ends.
class Sperre {
 public:
  // Creates the lock exclusively. Vorhanden: someone else holds it (the file is
  // left untouched). Fehler: it could not be created (errno says why).
  static SperrErgebnis Setzen(std::string_view stem, std::string_view ext, std::string_view text,
                              std::optional<Sperre>& ziel);
  Sperre(Sperre&& andere) noexcept;
  Sperre& operator=(Sperre&& andere) noexcept;
  Sperre(const Sperre&) = delete;
  Sperre& operator=(const Sperre&) = delete;
  ~Sperre();

  const std::filesystem::path& Pfad() const { return pfad_; }
  // Erases the lock now; false when that failed.
  bool Freigeben();

 private:
  explicit Sperre(std::filesystem::path pfad) : pfad_(std::move(pfad)) {}
  std::filesystem::path pfad_;
};

// Several locks of one employer taken together (e.g. .SAB and .SPE): all or none.
class Sperren {
 public:
  // Takes every lock in order; when one is present or cannot be created, the
  // ones already taken are released again and the result says why.
  SperrErgebnis Setzen(std::string_view stem, std::initializer_list<std::string_view> exts,
                       std::string_view text);
  // Setzen, and when that fails the user is told: the shared-data message when
  // someone else holds a lock, else why the lock file could not be written.
  // Returns whether the locks are held.
  bool SetzenOderMelden(std::string_view stem, std::initializer_list<std::string_view> exts,
                        std::string_view text);
  void Freigeben() { sperren_.clear(); }

 private:
  std::vector<Sperre> sperren_;
  std::filesystem::path fehlerPfad_;
  int fehler_ = 0;
};

}  // namespace tessra
