#include "app/fach/AutoBackup.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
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

namespace {

namespace fs = std::filesystem;

// Where the backup folder goes: below `innerhalb` as `teil`. Without a base, and with a base in
// the data folder, that is the data folder; a base elsewhere only when it is the user's own
// folder (one another user could have named in the shared "AutoBackupPfad.cfg" is refused). False
// with `meldung` when refused or not there.
bool SicherungsOrt(const fs::path& basis, fs::path& innerhalb, fs::path& teil, std::string& meldung) {
  std::error_code f;
  const fs::path daten = fs::current_path(f);
  if (basis.empty() || basis.is_relative()) {
    innerhalb = daten;
    teil = basis / "AutoBackup";
    return true;
  }
  const fs::path echteDaten = fs::canonical(daten, f);
  fs::path echt = fs::weakly_canonical(basis, f);
  if (!f && LiegtIn(echt, echteDaten)) {
    innerhalb = echteDaten;
    teil = echt.lexically_relative(echteDaten) / "AutoBackup";
    return true;
  }
  // The user's own folder, which he has made: one that is missing (a drive not connected, or a
  // name someone else put into the shared file) is not made here, where the backup would lie on
  // the wrong disk or where others may read it.
  struct stat st {};
  if (::stat(basis.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    meldung = "Der Sicherungsordner " + basis.string() + " aus der Datei AutoBackupPfad.cfg ist nicht vorhanden. "
              "Einen Sicherungsordner außerhalb des Datenordners legt Tessra nicht selbst an: Bitte legen Sie ihn "
              "an oder verbinden Sie das Laufwerk, auf dem er liegt.";
    return false;
  }
  if (st.st_uid != ::geteuid()) {
    meldung = "Der Sicherungsordner " + basis.string() + " aus der Datei AutoBackupPfad.cfg gehört nicht Ihnen und "
              "liegt außerhalb des Datenordners " + daten.string() + "; er wird nicht verwendet.";
    return false;
  }
  innerhalb = basis;
  teil = "AutoBackup";
  return true;
}

}  // namespace

std::optional<std::filesystem::path> AutoBackupAnlegen(std::string_view stem) {
  const std::string basis = AutoBackupBasis();
  if (AutoBackupAus()) return std::nullopt;
  const std::string name = AutoBackupOrdnerName(stem, Jetzt());
  const fs::path ordner = BasisOrdner(basis) / "AutoBackup" / name;
  // The cause in the user's words: the folder that could not be made or may not be used, the file
  // that could not be read or written, and why.
  std::string ursache;
  fs::path innerhalb, teil;
  std::error_code f;
  struct stat st {};
  // A folder of this name made by another backup in the same hundredth of a second is written
  // into, as before, but never removed.
  const bool neu = ::lstat(ordner.c_str(), &st) != 0;
  if (SicherungsOrt(BasisOrdner(basis), innerhalb, teil, ursache) &&
      AusgabeOrdnerAnlegen(innerhalb, teil / name, ursache)) {
    std::vector<fs::path> dateien;
    for (auto ext : {".PER", ".ABR", ".ADR", ".STO", ".KOR", ".DSP"})
      dateien.emplace_back(std::string(stem) + ext);
    dateien.emplace_back("Lohnver.LOA");
    for (const auto& d : dateien) {
      if (!fs::exists(d, f)) continue;
      try {
        DateiKopieren(d.string(), (ordner / d.filename()).string());
      } catch (const DateiKopierFehler& k) {
        ursache = k.datei == d ? "Die Datei " + d.string() + " kann nicht gelesen werden: " + FehlerGrund(k.fehler) + "."
                               : SchreibUrsache(k.datei, k.fehler) + ": Die Sicherungskopie " + k.datei.string() +
                                     " konnte nicht geschrieben werden.";
        // No folder that looks like a whole backup: what was copied goes again.
        if (neu && fs::remove_all(ordner, f) != static_cast<std::uintmax_t>(-1) && !f)
          ursache += " Die unvollständige Sicherung " + ordner.string() + " wurde entfernt.";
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
