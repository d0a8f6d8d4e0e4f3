#include "elda/Versichertenmeldung.h"

#include <fstream>
#include <system_error>

#include "platform/Text1252.h"
#include "store/FmxUtils.h"

namespace tessra {

const std::array<VersichertenmeldungFeld, 42> VersichertenmeldungFelder = {{
    {"Testdaten_CB", true, ""}, {"ADAT", false, ""},   {"FNA1", false, ""},    {"FNA2", false, ""},
    {"AKGR", false, ""},        {"STSL", false, "AUT"}, {"RDAT", false, ""},   {"GEGC", false, ""},
    {"GEGT", false, ""},        {"VWVC", false, ""},   {"VWVT", false, ""},    {"BETL", false, ""},
    {"ZUGE", false, ""},        {"LVDA", false, ""},   {"LBDA", false, ""},    {"TAMO_CB", true, ""},
    {"BETR", false, ""},        {"ABEZ_CB", true, ""}, {"SBZC_CB", true, ""},  {"BTAG", false, ""},
    {"BSTD", false, ""},        {"MALU_CB", true, ""}, {"BGMA", false, ""},    {"BKFZ", false, "A"},
    {"BPLZ", false, ""},        {"BORT", false, ""},   {"EBSV", false, ""},    {"AGRD", false, ""},
    {"SAGR", false, ""},        {"KEAB", false, ""},   {"KEBI", false, ""},    {"UEAB", false, ""},
    {"UEBI", false, ""},        {"TAGE", false, ""},   {"E1LJ", false, ""},    {"BUAK_CB", true, ""},
    {"ERTG", false, ""},        {"NSGA", false, ""},   {"NSGE", false, ""},    {"BVAB", false, ""},
    {"BVEN", false, ""},        {"AABG_CB", true, ""},
}};

std::filesystem::path VersichertenmeldungDatei(const std::string& stem, int32_t persNr) {
  std::filesystem::path p(stem);
  p += "_EldaVM_" + std::to_string(persNr) + ".DAT";
  return p;
}

bool VersichertenmeldungSpeichern(const std::string& stem, int32_t persNr, const Formularfelder& panel,
                                  Rueckfragen& r) {
  if (persNr < 1) return false;
  std::string zeile;
  for (const auto& f : VersichertenmeldungFelder) {
    if (f.haken) {
      zeile += panel.Haken(f.name) ? "1" : "0";
    } else {
      std::string wert = panel.Text(f.name);
      for (char& c : wert)
        if (c == ';') c = ',';  // a ";" would split the value in two
      zeile += Nach1252(wert);
    }
    zeile += ';';
  }
  std::filesystem::path ziel = VersichertenmeldungDatei(stem, persNr);
  std::filesystem::path temp = ziel;
  temp.replace_extension(".TMV");
  if (!DateiSicherErsetzen(ziel, temp, zeile)) {
    r.Meldung(kVMSpeichernFehler);
    return false;
  }
  return true;
}

void VersichertenmeldungLaden(const std::string& stem, int32_t persNr, Formularfelder& panel, Rueckfragen& r) {
  if (persNr < 1) return;
  std::filesystem::path datei = VersichertenmeldungDatei(stem, persNr);
  std::error_code fehler;
  if (!std::filesystem::exists(datei, fehler)) return;
  std::ifstream ein(datei, std::ios::binary);
  if (!ein.is_open()) {
    r.Meldung(kVMLesenFehler);
    return;
  }
  std::string inhalt((std::istreambuf_iterator<char>(ein)), std::istreambuf_iterator<char>());
  if (ein.bad()) {
    r.Meldung(kVMLesenFehler);
    return;
  }
  size_t pos = 0;
  for (const auto& f : VersichertenmeldungFelder) {
    if (pos >= inhalt.size()) break;
    size_t ende = inhalt.find(';', pos);
    std::string wert = Aus1252(inhalt.substr(pos, ende == std::string::npos ? std::string::npos : ende - pos));
    pos = ende == std::string::npos ? inhalt.size() : ende + 1;
    if (f.haken)
      panel.SetzeHaken(f.name, wert == "1");
    else
      panel.SetzeText(f.name, wert);
  }
}

void VersichertenmeldungZuruecksetzen(Formularfelder& panel) {
  for (const char* n : {"ComboBox1", "ComboBox2", "ComboBox3", "ComboBox4", "ComboBox5"}) panel.SetzeText(n, "");
  for (const auto& f : VersichertenmeldungFelder) {
    if (f.haken)
      panel.SetzeHaken(f.name, false);
    else
      panel.SetzeText(f.name, f.vorgabe);
  }
}

}  // namespace tessra
