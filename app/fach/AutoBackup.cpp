#include "app/fach/AutoBackup.h"

#include <iterator>
#include <vector>

#include "platform/Dateizugriff.h"
#include "platform/Dienste.h"
#include "platform/Formate.h"
#include "platform/Text1252.h"
#include "store/FmxUtils.h"

namespace tessra {

namespace {
// The base as a folder prefix of this system: "\" separators become "/", and a
// missing final separator is added so the base never glues onto "AutoBackup".
std::filesystem::path BasisOrdner(const std::string& basis) {
  if (basis.empty()) return {};
  std::string b = basis;
  for (char& c : b)
    if (c == '\\') c = '/';
  return std::filesystem::path(b);
}
}  // namespace

std::string AutoBackupBasis() {
  std::string roh;
  if (DateiSicherLesen("AutoBackupPfad.cfg", roh) != Lesestand::Gelesen) return "";
  std::string text = Aus1252(roh);
  std::string basis, stueck;
  for (char c : text) {
    if (c == ';') {
      basis = stueck;
      stueck.clear();
    } else {
      stueck += c;
    }
  }
  // Line breaks around the path are no part of it.
  auto weg = [](char c) { return c == '\r' || c == '\n' || c == ' ' || c == '\t'; };
  while (!basis.empty() && weg(basis.front())) basis.erase(basis.begin());
  while (!basis.empty() && weg(basis.back())) basis.pop_back();
  return basis;
}

std::string AutoBackupOrdnerName(std::string_view stem, const Zeitpunkt& t) {
  // The first two digits of the milliseconds, at least two: "47" for 478, "05" for 5.
  std::string ms = std::to_string(t.millisekunde);
  std::string cc = ms.size() < 2 ? "0" + ms : ms.substr(0, 2);
  return "Tessra-" + std::string(stem) + "-" + ZeitFormatieren("yyyyMMdd-hhmm-ss", t) + cc;
}

bool AutoBackupAus() {
  std::error_code f;
  return std::filesystem::exists("stopAutoBackup.cfg", f);
}

std::optional<std::filesystem::path> AutoBackupAnlegen(std::string_view stem) {
  const std::string basis = AutoBackupBasis();
  if (AutoBackupAus()) return std::nullopt;
  const std::filesystem::path wurzel = BasisOrdner(basis) / "AutoBackup";
  const std::filesystem::path ordner = wurzel / AutoBackupOrdnerName(stem, Jetzt());
  std::error_code f;
  // The cause in the user's words: the folder that could not be made, the file that could not be
  // read or written, and why.
  std::string ursache;
  if (!OrdnerAnlegen(ordner, f)) {
    ursache = OrdnerFehlerText(ordner, f);
  } else {
    std::vector<std::filesystem::path> dateien;
    for (auto ext : {".PER", ".ABR", ".ADR", ".STO", ".KOR", ".DSP"})
      dateien.emplace_back(std::string(stem) + ext);
    dateien.emplace_back("Lohnver.LOA");
    for (const auto& d : dateien) {
      if (!std::filesystem::exists(d, f)) continue;
      try {
        DateiKopieren(d.string(), (ordner / d.filename()).string());
      } catch (const DateiKopierFehler& k) {
        ursache = k.datei == d ? "Die Datei " + d.string() + " kann nicht gelesen werden: " + FehlerGrund(k.fehler) + "."
                               : SchreibUrsache(k.datei, k.fehler) + ": Die Sicherungskopie " + k.datei.string() +
                                     " konnte nicht geschrieben werden.";
        break;
      }
    }
  }
  if (!ursache.empty()) {
    MeldungZeigen("Autobackup konnte keine Sicherungskopien erstellen! " + ursache);
    return std::nullopt;
  }
  return ordner;
}

}  // namespace tessra
