#include "app/fach/Dienstgeberdateien.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <vector>

#include "app/fach/IOFehler.h"
#include "app/fach/Sperrdateien.h"
#include "platform/Dateizugriff.h"
#include "platform/Dienste.h"
#include "platform/Text1252.h"
#include "store/AdresseBearb.h"
#include "store/FmxUtils.h"

namespace tessra {

namespace fs = std::filesystem;

namespace {
bool ZeichenErlaubt(char32_t z) {
  if ((z >= 'A' && z <= 'Z') || (z >= 'a' && z <= 'z') || (z >= '0' && z <= '9')) return true;
  if (z == '_' || z == '-') return true;
  switch (z) {
    case U'Ä': case U'Ö': case U'Ü': case U'ä': case U'ö': case U'ü': case U'ß': return true;
    default: return false;
  }
}

// Creates the file unless one exists; never truncates.
// Creates the file unless it is there; notes a new one in `angelegt`, and the
// cause of a failure in `fehler`.
bool LeerAnlegenWennFehlt(const fs::path& pfad, std::vector<fs::path>& angelegt, int& fehler,
                          std::string_view inhalt = {}) {
  fehler = DateiNeuAnlegen(pfad, inhalt);
  if (fehler == 0) angelegt.push_back(pfad);
  return fehler == 0 || fehler == EEXIST;
}

fs::path Datei(std::string_view stem, std::string_view ext) {
  return fs::path(ErsteZeichen(std::string(stem) + std::string(ext), 13));
}
}  // namespace

bool KurznameGueltig(std::string_view name) {
  if (name.empty()) return false;
  size_t n = 0;
  for (size_t i = 0; i < name.size();) {
    if (!ZeichenErlaubt(Utf8Lesen(name, i))) return false;
    ++n;
  }
  return n <= 8;
}

std::vector<std::string> KurznamePruefen(std::string_view name) {
  std::vector<std::string> meldungen;
  if (name.empty()) {
    meldungen.push_back("Bitte geben Sie einen Namen für den neuen Dienstgeber ein!");
    return meldungen;
  }
  std::string kurz = ErsteZeichen(name, 13);
  bool sonderzeichen = false;
  for (size_t i = 0; i < kurz.size();)
    if (!ZeichenErlaubt(Utf8Lesen(kurz, i))) sonderzeichen = true;
  if (sonderzeichen) meldungen.push_back("Punkte und Sonderzeichen im Firma-Namen nicht erlaubt!");
  if (Zeichenzahl(kurz) > 8) meldungen.push_back("Dienstgeber-Name maximal 8 Zeichen!");
  return meldungen;
}

std::optional<std::string> StammAusDateiname(std::string_view dateiname) {
  std::string name = fs::path(std::string(dateiname)).filename().string();
  const std::string_view endung = ".ABR";
  if (name.size() <= endung.size() || name.compare(name.size() - endung.size(), endung.size(), endung) != 0)
    return std::nullopt;
  std::string stamm = name.substr(0, name.size() - endung.size());
  if (!KurznameGueltig(stamm)) return std::nullopt;
  return stamm;
}

std::vector<std::string> DienstgeberListe() {
  std::vector<std::string> liste;
  std::error_code f;
  for (fs::directory_iterator it(".", f), ende; !f && it != ende; it.increment(f)) {
    if (!it->is_regular_file(f)) continue;
    std::string name = it->path().filename().string();
    if (StammAusDateiname(name)) liste.push_back(name);
  }
  std::sort(liste.begin(), liste.end());
  return liste;
}

std::optional<std::string> DienstgeberDateienAnlegen(std::string_view eingabe) {
  std::string name = ErsteZeichen(eingabe, 13);
  if (!KurznameGueltig(name)) {
    MeldungZeigen("Punkte und Sonderzeichen im Firma-Namen nicht erlaubt!");
    return std::nullopt;
  }
  std::error_code f;
  if (fs::exists(Datei(name, ".PER"), f) && fs::exists(Datei(name, ".ABR"), f)) {
    MeldungZeigen("Ein Dienstgeber mit diesem Namen existiert bereits!");
    return std::nullopt;
  }
  AdressSatz vorlage = InitDienstgeberDaten();
  std::vector<fs::path> angelegt;
  int fehler = 0;
  fs::path datei;
  bool ok = true;
  for (const char* ext : {".PER", ".ABR", ".ADR"}) {
    datei = Datei(name, ext);
    const bool adr = std::string_view(ext) == ".ADR";
    ok = LeerAnlegenWennFehlt(
        datei, angelegt, fehler,
        adr ? std::string_view(reinterpret_cast<const char*>(vorlage.Daten()), vorlage.Groesse()) : std::string_view());
    if (!ok) break;
  }
  if (!ok) {
    // No half-created employer stays behind (a full disk stops at the master record).
    for (const fs::path& p : angelegt) fs::remove(p, f);
    MeldungZeigen("Dienstgeber-Daten nicht verfügbar! " + SchreibFehlerText(datei, fehler));
    return std::nullopt;
  }
  return name;
}

bool DokumentenOrdnerAnlegen(std::string_view stem) {
  fs::path ordner("Tessra-DOKUMENTE_" + std::string(stem));
  std::error_code f;
  fs::create_directories(ordner, f);
  if (fs::is_directory(ordner, f)) return true;
  MeldungZeigen(IOFehler(5).what());
  return false;
}

bool DienstgeberLoeschen(std::string_view stamm, std::string_view aktuell) {
  if (stamm == "DEMO") {
    MeldungZeigen("DEMO-Dienstgeber kann nicht gelöscht werden!");
    return false;
  }
  if (stamm == aktuell) {
    MeldungZeigen("Derzeit ausgewählter Dienstgeber kann nicht gelöscht werden!");
    return false;
  }
  if (!FrageJaNein("Dienstgeber " + std::string(stamm) + " wirklich löschen?")) return false;
  // Holding every lock of that employer while erasing keeps out anyone about to start working on it.
  // The outside site and cost-centre editors' locks are only looked at: their .STO goes too.
  std::error_code fehlt;
  for (auto ext : {"SST", "SKO"})
    if (fs::exists(SperrdateiName(stamm, ext), fehlt)) {
      MeldungZeigen(MandantGesperrtMeldung());
      return false;
    }
  Sperren sperren;
  if (!sperren.SetzenOderMelden(stamm, {"SAB", "SPE", "SAD", "SDP"}, SperrTextDaten)) return false;
  std::error_code f;
  for (auto ext : {".PER", ".ABR", ".ADR", ".STO"}) fs::remove(Datei(stamm, ext), f);
  return true;
}

}  // namespace tessra
