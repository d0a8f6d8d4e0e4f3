/*
 * Builds the lines that propose booking accounts for social insurance, DB, DZ, municipal tax and
 * the Vienna levy. Each proposal function first runs the presence test on the data folder. If it
 * passes, single accounts come from the settings file in the program folder and account lists are
 * copied from the data folder; otherwise built-in defaults are used. Nothing is kept between
 * calls, so the files are tested and read anew each time. The lines are only returned, and writing
 * them is up to the caller.
 */
#include "reports/Kontierung.h"

#include <algorithm>
#include <cctype>
#include <iterator>

#include "platform/Ini.h"
#include "platform/Text1252.h"
#include "store/FmxUtils.h"
#include "store/Satzdatei.h"

namespace tessra {
namespace {

namespace fs = std::filesystem;

// Folds every outcome other than Gelesen into false, so the callers only tell read from not read.
bool Lesen(const fs::path& datei, std::string& inhalt) { return DateiSicherLesen(datei, inhalt) == Lesestand::Gelesen; }

}  // namespace

bool KontierungsprogrammVorhanden(const fs::path& datenordner) {
  for (const char* name : {"K_Tessra.ini", "Sabrel.exe", "K_LG.txt", "K_LDDK.txt", "K_BN.txt"}) {
    fs::path p = DateiImOrdner(datenordner, name);
    // The first file that is missing or in use ends the test, which sends a proposal function to
    // its defaults as a whole.
    if (p.empty() || !DateiFrei(p.string())) return false;
  }
  return true;
}

// Opens and parses the settings file on each call, so KontierungsvorschlagSV does this five times.
// An empty result is printed as a gap in the caller's line.
std::string KontierungsKonto(const fs::path& programmordner, std::string_view schluessel) {
  fs::path ini = DateiImOrdner(programmordner, "K_Tessra.ini");
  if (ini.empty()) return "";
  std::string text;
  if (!Lesen(ini, text)) return "";
  return AusFremdtext(IniDatei::AusText(text).Lesen("K_Tessra", schluessel));
}

std::vector<std::string> KontenlisteKopieren(const fs::path& datenordner, std::string_view name) {
  fs::path p = DateiImOrdner(datenordner, name);
  std::string inhalt;
  // The failure text is returned as the only line of the list, so callers print it like any other
  // line. The result has at least one line in every case, even for an empty file.
  if (p.empty() || !DateiFrei(p.string()) || !Lesen(p, inhalt)) return {std::string(name) + " nicht gefunden"};
  // The content followed by one line end: a file ending in a line end gives an empty last line.
  std::vector<std::string> zeilen;
  size_t pos = 0;
  for (;;) {
    size_t ende = inhalt.find('\n', pos);
    if (ende == std::string::npos) break;
    // A carriage return before the line feed is dropped as well, so "A\r\nB" gives "A" and "B".
    // The test ende > pos keeps an empty line from looking at the byte before its own start.
    size_t bis = ende > pos && inhalt[ende - 1] == '\r' ? ende - 1 : ende;
    zeilen.push_back(AusFremdtext(std::string_view(inhalt).substr(pos, bis - pos)));
    pos = ende + 1;
  }
  zeilen.push_back(AusFremdtext(std::string_view(inhalt).substr(pos)));
  return zeilen;
}

std::vector<std::string> KontierungsvorschlagSV(const KontierungsOrte& orte) {
  const std::string strich(36, '-');
  std::vector<std::string> z = {"", "Kontierungsvorschlag SV-Beiträge:", strich};
  if (!KontierungsprogrammVorhanden(orte.datenordner)) {
    z.insert(z.end(), {" Dienstnehmeranteil     3695 /      ", " Dienstgeberanteil      6500 /      ",
                       " MV-Beiträge            6562 /      ", " Service-Entgelte       6570 /      ",
                       " Verbindlichkeiten SV        / 3600 ", strich});
    return z;
  }
  auto konto = [&](const char* k) { return KontierungsKonto(orte.programmordner, k); };
  z.push_back(" Dienstnehmeranteil     " + konto("edit17") + " /      ");
  z.push_back(" Dienstgeberanteil      " + konto("edit18") + " /      ");
  z.push_back(" MV-Beiträge            " + konto("edit19") + " /      ");
  z.push_back(" Service-Entgelte       " + konto("edit20") + " /      ");
  z.push_back(" Verbindlichkeiten SV        / " + konto("edit21"));
  z.push_back(strich);
  // Here the copied list follows the closing dashes, while KontenlisteLohnsteuer puts its list
  // between them.
  for (std::string& l : KontenlisteKopieren(orte.datenordner, "K_BN.TXT")) z.push_back(std::move(l));
  return z;
}

std::vector<std::string> KontierungDbDz(const KontierungsOrte& orte) {
  // The 39 blanks before DZ equal the width of the text before DB, so the two lines stand under
  // each other.
  const std::string db = "                Kontierungsvorschlag:  DB ", dz = "                                       DZ ";
  if (!KontierungsprogrammVorhanden(orte.datenordner)) return {db + "6610 / 3680", dz + "6615 / 3680"};
  auto k = [&](const char* s) { return KontierungsKonto(orte.programmordner, s); };
  return {db + k("edit1") + " / " + k("edit2"), dz + k("edit3") + " / " + k("edit4")};
}

std::string KontierungKommunalsteuer(const KontierungsOrte& orte) {
  if (!KontierungsprogrammVorhanden(orte.datenordner)) return "                Kontierungsvorschlag:  6600 / 3645";
  return "                Kontierungsvorschlag: " + KontierungsKonto(orte.programmordner, "edit7") + " / " +
         KontierungsKonto(orte.programmordner, "edit8");
}

std::string KontierungDGA(const KontierungsOrte& orte) {
  // The key pairs do not follow the order of the functions: edit5 and edit6 belong to this levy,
  // edit7 and edit8 to the municipal tax.
  if (!KontierungsprogrammVorhanden(orte.datenordner)) return "                Kontierungsvorschlag:  6620 / 3645";
  return "                Kontierungsvorschlag: " + KontierungsKonto(orte.programmordner, "edit5") + " / " +
         KontierungsKonto(orte.programmordner, "edit6");
}

std::vector<std::string> KontenlisteLohnsteuer(const KontierungsOrte& orte, bool mitDGA) {
  const std::string strich(53, '-');
  std::vector<std::string> z = {"", "Kontierungsvorschlag - Konten: ", strich};
  if (KontierungsprogrammVorhanden(orte.datenordner)) {
    for (std::string& l : KontenlisteKopieren(orte.datenordner, "K_LDDK.TXT")) z.push_back(std::move(l));
  } else {
    z.insert(z.end(), {"  3680 Verbindlichkeiten Finanzamt DB und DZ", "  3645 Verbindlichkeiten Stadtkasse",
                       "  6600 Kommunalsteuer", "  6610 DB", "  6615 DZ"});
    // mitDGA matters only for the defaults; a copied list is printed as it stands, whatever the
    // flag says.
    if (mitDGA) z.push_back("  6620 DGA (Wien)");
  }
  z.push_back(strich);
  return z;
}

}  // namespace tessra
