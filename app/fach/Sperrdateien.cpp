/*
 * Creates lock files, ties each to a guard object and erases it again. Sperre::Setzen makes one
 * file exclusively and hands back a guard whose destructor removes it; Sperren collects such
 * guards so that a failure drops them together. SperrenFreigeben works by name alone, so it also
 * deletes locks that a running guard still owns.
 */
#include "app/fach/Sperrdateien.h"

#include <cerrno>

#include "platform/Dateizugriff.h"
#include "platform/Dienste.h"
#include "platform/Text1252.h"
#include "store/FmxUtils.h"

namespace tessra {

std::string MandantGesperrtMeldung() {
  return "Die Daten dieses Mandanten werden gerade von einem anderen Anwender oder Prozess bearbeitet. "
         "Wenn die Daten länger nicht verfügbar sind, beenden Sie bitte alle anderen Lohn-Programme und "
         "wählen Sie im Hauptmenü: \"Extras / Datenverbindung freigeben\"";
}

std::filesystem::path SperrdateiName(std::string_view stem, std::string_view ext) {
  // An 8-character stem with a three-letter extension gives 12 characters and stays whole; a
  // 10-character stem gives 14 and loses the last letter, so its SAB and SAD would share one name.
  std::string name = std::string(stem) + "." + std::string(ext);
  return std::filesystem::path(ErsteZeichen(name, 13));
}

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
  ziel.reset();
  std::filesystem::path pfad = SperrdateiName(stem, ext);
  switch (int f = DateiNeuAnlegen(pfad, Nach1252(text))) {
    case 0: break;
    case EEXIST: return SperrErgebnis::Vorhanden;
    // Set last, because Sperren::Setzen reads errno straight after the call.
    default: errno = f; return SperrErgebnis::Fehler;
  }
  ziel.emplace(Sperre(pfad));  // ours now: erased again when the guard ends
  return SperrErgebnis::Gesetzt;
}

// Clearing the source keeps its destructor from erasing the file the new guard now owns.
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

bool Sperre::Freigeben() {
  if (pfad_.empty()) return true;
  std::error_code fehler;
  // A lock file that has already vanished also gives false; the path is cleared either way, so a
  // second call does nothing and returns true.
  bool ok = std::filesystem::remove(pfad_, fehler) && !fehler;
  pfad_.clear();
  return ok;
}

SperrErgebnis Sperren::Setzen(std::string_view stem, std::initializer_list<std::string_view> exts,
                              std::string_view text) {
  sperren_.clear();
  for (auto ext : exts) {
    std::optional<Sperre> s;
    SperrErgebnis e = Sperre::Setzen(stem, ext, text, s);
    if (e != SperrErgebnis::Gesetzt) {
      // Saved first, since building the path and erasing the earlier locks can change errno.
      fehler_ = errno;
      fehlerPfad_ = SperrdateiName(stem, ext);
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
    case SperrErgebnis::Fehler: MeldungZeigen(SchreibFehlerText(fehlerPfad_, fehler_)); return false;
  }
  return false;
}

}  // namespace tessra
