/*
 * Keeps an employee's notification panel in a file of its own, as values each closed by a
 * semicolon, and reads it back. One field table drives checking, saving, loading and resetting, so
 * a value is tied to its field by position alone. Saving checks the texts before it builds the
 * record and writes it in one call; loading fills the panel in table order.
 */
#include "elda/Versichertenmeldung.h"

#include <system_error>

#include "elda/Meldungsfelder.h"
#include "payroll/fach/Feldnamen.h"
#include "platform/Text1252.h"
#include "store/FmxUtils.h"

namespace tessra {

// The order of the entries is the file format. Moving or inserting one would shift the values of
// existing files into other fields, while an entry added at the end is simply not found in them.
// The third value is what a reset puts into a text field.
const std::array<VersichertenmeldungFeld, 42> VersichertenmeldungFelder = {{
    {feld::Testdaten_CB, true, ""},
    {feld::ADAT, false, "", "An/Abmeld/Änd.-Datum"},
    {feld::FNA1, false, ""},
    {feld::FNA2, false, ""},
    {feld::AKGR, false, ""},
    {feld::STSL, false, "AUT"},
    {feld::RDAT, false, "", "Richtiges An/Abmeldedatum"},
    {feld::GEGC, false, ""},
    {feld::GEGT, false, ""},
    {feld::VWVC, false, ""},
    {feld::VWVT, false, ""},
    {feld::BETL, false, ""},
    {feld::ZUGE, false, "", "Beschäftigungsbereich"},
    {feld::LVDA, false, ""},
    {feld::LBDA, false, ""},
    {feld::TAMO_CB, true, ""},
    {feld::BETR, false, ""},
    {feld::ABEZ_CB, true, ""},
    {feld::SBZC_CB, true, ""},
    {feld::BTAG, false, ""},
    {feld::BSTD, false, ""},
    {feld::MALU_CB, true, ""},
    {feld::BGMA, false, ""},
    {feld::BKFZ, false, "A"},
    {feld::BPLZ, false, ""},
    {feld::BORT, false, ""},
    {feld::EBSV, false, "", "Ende Beschäftig. Datum"},
    {feld::AGRD, false, "", "Abmeldegrund Code"},
    {feld::SAGR, false, "", "Abmeldegrund Text"},
    {feld::KEAB, false, "", "Kündigungsentschäd. ab"},
    {feld::KEBI, false, "", "Kündigungsentschäd. bis"},
    {feld::UEAB, false, "", "Urlaubsersatzleistung ab"},
    {feld::UEBI, false, "", "Urlaubsersatzleistung bis"},
    {feld::TAGE, false, ""},
    {feld::E1LJ, false, ""},
    {feld::BUAK_CB, true, ""},
    {feld::ERTG, false, ""},
    {feld::NSGA, false, "", "Geburtsdatum <> SV-Nr."},
    {feld::NSGE, false, "", "Änderungsdatum bis"},
    {feld::BVAB, false, "", "Betr. Vorsorgebeitr. ab"},
    {feld::BVEN, false, "", "Betr. Vorsorgebeitr. Ende"},
    {feld::AABG_CB, true, ""},
}};

// Appends to the last path component without a separator: stem "daten/ABC" and number 17 give
// "daten/ABC_EldaVM_17.DAT".
std::filesystem::path VersichertenmeldungDatei(const std::string& stem, int32_t persNr) {
  std::filesystem::path p(stem);
  p += "_EldaVM_" + std::to_string(persNr) + ".DAT";
  return p;
}

// Stops at the first refused text. Tick boxes are skipped, and a field without a label is reported
// under its name.
std::optional<TextAbgelehnt> VersichertenmeldungTextePruefen(const Formularfelder& panel) {
  for (const auto& f : VersichertenmeldungFelder)
    if (!f.haken)
      if (auto a = TextSpeicherbar(panel, {f.name, f.bezeichnung ? f.bezeichnung : f.name})) return a;
  return std::nullopt;
}

bool VersichertenmeldungSpeichern(const std::string& stem, int32_t persNr, const Formularfelder& panel,
                                  Rueckfragen& r) {
  // A number below 1 stands for no employee and gives false without a message; the other failures
  // below report one.
  if (persNr < 1) return false;
  if (auto a = VersichertenmeldungTextePruefen(panel)) {  // never written altered
    r.Meldung(a->meldung);
    return false;
  }
  std::string zeile;
  for (const auto& f : VersichertenmeldungFelder) {
    if (f.haken) {
      zeile += panel.Haken(f.name) ? "1" : "0";
    } else {
      zeile += Nach1252(SemikolonErsetzen(panel.Text(f.name)));  // a ";" would split the value in two
    }
    // The separator follows empty values too, so every later field keeps its place.
    zeile += ';';
  }
  if (!DateiSicherErsetzen(VersichertenmeldungDatei(stem, persNr), zeile)) {
    r.Meldung(kVMSpeichernFehler);
    return false;
  }
  return true;
}

void VersichertenmeldungLaden(const std::string& stem, int32_t persNr, Formularfelder& panel, Rueckfragen& r) {
  if (persNr < 1) return;
  std::string inhalt;
  // A missing file is an ordinary case: the panel stays as it is and nothing is shown.
  switch (DateiSicherLesen(VersichertenmeldungDatei(stem, persNr), inhalt)) {
    case Lesestand::Gelesen: break;
    case Lesestand::Fehlt: return;
    case Lesestand::Abgelehnt: return;  // said so
    case Lesestand::Fehler:
      r.Meldung(kVMLesenFehler);
      return;
  }
  size_t pos = 0;
  for (const auto& f : VersichertenmeldungFelder) {
    // A shorter record ends the loop here, and the remaining fields keep what the panel held
    // before. An empty value between two separators still counts and clears its field.
    if (pos >= inhalt.size()) break;
    size_t ende = inhalt.find(';', pos);
    // Without a closing semicolon the rest of the content is the value.
    std::string wert = Aus1252(inhalt.substr(pos, ende == std::string::npos ? std::string::npos : ende - pos));
    pos = ende == std::string::npos ? inhalt.size() : ende + 1;
    if (f.haken)
      panel.SetzeHaken(f.name, wert == "1");
    else
      panel.SetzeText(f.name, wert);
  }
}

void VersichertenmeldungZuruecksetzen(Formularfelder& panel) {
  // These boxes have no entry in the field table, so the loop below would leave them filled.
  for (const char* n : {feld::ComboBox1, feld::ComboBox2, feld::ComboBox3, feld::ComboBox4, feld::ComboBox5})
    panel.SetzeText(n, "");
  for (const auto& f : VersichertenmeldungFelder) {
    if (f.haken)
      panel.SetzeHaken(f.name, false);
    else
      panel.SetzeText(f.name, f.vorgabe);
  }
}

}  // namespace tessra
