#include "app/fach/Dienstgeberdateien.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <vector>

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

// Creates the file unless it is there (never truncates); notes a new one in
// `angelegt`, and the cause of a failure in `fehler`. A new file is on disk
// before the employer counts as created.
bool LeerAnlegenWennFehlt(const fs::path& pfad, std::vector<fs::path>& angelegt, int& fehler,
                          std::string_view inhalt = {}) {
  fehler = DateiNeuAnlegen(pfad, inhalt, true);
  if (fehler == 0) angelegt.push_back(pfad);
  return fehler == 0 || fehler == EEXIST;
}

fs::path Datei(std::string_view stem, std::string_view ext) {
  return fs::path(ErsteZeichen(std::string(stem) + std::string(ext), 13));
}

// 0 when the user may delete the file; else why not: EACCES without write right on its folder,
// EPERM when the folder lets only a file's owner delete it (sticky) and the file is another's.
int LoeschRechtFehlt(const fs::path& datei) {
  const fs::path ordner = datei.has_parent_path() ? datei.parent_path() : fs::path(".");
  if (::faccessat(AT_FDCWD, ordner.c_str(), W_OK | X_OK, AT_EACCESS) != 0) return errno;
  struct stat o {}, d {};
  if (::stat(ordner.c_str(), &o) != 0 || ::lstat(datei.c_str(), &d) != 0) return 0;
  const uid_t ich = ::geteuid();
  if ((o.st_mode & S_ISVTX) && ich != 0 && d.st_uid != ich && o.st_uid != ich) return EPERM;
  return 0;
}

std::string BenutzerName(uid_t uid) {
  if (const passwd* p = ::getpwuid(uid)) return p->pw_name;
  return std::to_string(uid);
}

std::string LoeschUrsache(const fs::path& datei, int fehler) {
  struct stat d {};
  if (fehler == EPERM && ::lstat(datei.c_str(), &d) == 0 && d.st_uid != ::geteuid())
    return "Sie gehört dem Benutzer " + BenutzerName(d.st_uid) +
           ", und der Ordner erlaubt das Löschen nur dem Besitzer einer Datei";
  if (fehler == EACCES || fehler == EPERM) {
    std::error_code ec;
    const fs::path ordner = fs::absolute(datei, ec).parent_path().lexically_normal();
    return "Sie haben keine Schreibberechtigung für den Ordner " + ordner.string();
  }
  return SchreibUrsache(datei, fehler);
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
  if (OrdnerAnlegen(ordner, f)) return true;
  MeldungZeigen(OrdnerFehlerText(ordner, f));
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
  // The list shows an employer while its .ABR is there: it goes last, and only once the others are
  // gone, so an employer whose files could not all be deleted stays in the list.
  std::vector<fs::path> dateien;
  for (auto ext : {".PER", ".ADR", ".STO", ".ABR"}) {
    struct stat st {};
    if (::lstat(Datei(stamm, ext).c_str(), &st) == 0) dateien.push_back(Datei(stamm, ext));
  }
  // What may not be deleted is found before anything goes (another user's files in a folder
  // that lets only their owner delete them).
  std::vector<std::string> geblieben;
  for (const fs::path& d : dateien)
    if (int fehler = LoeschRechtFehlt(d); fehler != 0) geblieben.push_back(d.string() + " (" + LoeschUrsache(d, fehler) + ")");
  if (geblieben.empty()) {
    for (const fs::path& d : dateien) {
      if (d.extension() == ".ABR" && !geblieben.empty()) break;
      if (::unlink(d.c_str()) != 0 && errno != ENOENT) {
        const int fehler = errno;
        geblieben.push_back(d.string() + " (" + LoeschUrsache(d, fehler) + ")");
      }
    }
  }
  if (geblieben.empty()) return true;
  std::string liste;
  for (const std::string& g : geblieben) liste += "\n" + g;
  MeldungZeigen("Der Dienstgeber " + std::string(stamm) + " konnte nicht vollständig gelöscht werden. Diese Dateien "
                "sind geblieben:" + liste);
  return false;
}

}  // namespace tessra
