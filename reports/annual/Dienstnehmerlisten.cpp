/*
 * Writes four lists of the employees: full data, wages, address pages and birth dates. Each public
 * function gives Liste a Familie, which sets title, page breaks and closing line, and a block
 * function that prints one employee. Liste reads the employee file without the payroll file, calls
 * the block for each record in file order and completes the report. The blocks know nothing of
 * page breaks: a form feed requested by Liste lands on whichever line is written next, be it the
 * title or the block's first line.
 */
#include "reports/annual/Dienstnehmerlisten.h"

#include <functional>

#include "platform/Text1252.h"

namespace tessra {

namespace {

// JedeSeite repeats the title before each employee, Einmal prints it before the first one only.
enum class Titel { JedeSeite, Einmal, Keiner };

// The public functions fill this by position, so swapping the two bool fields would change the
// lists without a compile error.
struct Familie {
  const char* titel;  // followed by the short name
  Titel platz;
  bool vorschub;      // a form feed between employees
  bool leerzeileAmEnde;
};

// Characters von..von+anzahl-1 (counted from 1) of a UTF-8 text; only those it has.
std::string Zeichen(std::string_view text, size_t von, size_t anzahl) {
  std::string r;
  size_t i = 0, nr = 0;
  while (i < text.size()) {
    size_t a = i;
    Utf8Lesen(text, i);
    ++nr;
    // nr >= von must come first: the numbers are unsigned, and nr - von would wrap round for
    // earlier characters. With npos as anzahl the rest of the text is taken.
    if (nr >= von && nr - von < anzahl) r.append(text.substr(a, i - a));
  }
  return r;
}

// A remark longer than 50 characters goes on in a second line.
void Bemerkung(Berichtstext& t, const std::string& label, const std::string& text) {
  if (Zeichenzahl(text) <= 50) {
    t.Zeile(label + text);
    return;
  }
  t.Zeile(label + ErsteZeichen(text, 50) + "-");
  // The 22 blanks match the width of both labels in use. A remark of 60 characters gives 50 and a
  // dash, then 10 here; this second line is not split again.
  t.Zeile(Strich(' ', 22) + Zeichen(text, 51, std::string::npos));
}

void SozialeStellung(Berichtstext& t, const PersonalSatz& p) {
  static const char* namen[] = {"", "Lehrling", "Arbeiter", "Angestellter"};
  int32_t s = p.SozialeStellung();
  // The range test guards the array access; a value such as 0 or 7 prints its number with no name
  // after the equals sign.
  t.Zeile("Soziale Stellung:     " + Ganz(s, 1) + " = " + (s >= 1 && s <= 3 ? namen[s] : ""));
}

void DatenBlock(Berichtstext& t, const PersonalSatz& p) {
  t.Zeile("Personal-Nr:          " + std::to_string(p.PersNr()));
  t.Zeile(Strich('-', 73));
  t.Zeile("Anschrift:            " + p.FamName() + " " + p.Vorname());
  t.Zeile(Strich(' ', 22) + p.Strasse());
  // A postal code with fewer than four digits is filled with blanks on the left, not with zeros.
  t.Zeile(Strich(' ', 22) + Ganz(p.PLZ(), 4) + " " + p.Ort());
  t.Zeile();
  t.Zeile("Telefon:              " + p.Telefon());
  t.Zeile();
  t.Zeile("Versicherungsdaten:");
  t.Zeile(" SV-Nummer:           " + p.SVNr());
  t.Zeile(" Beschäftigtengruppe: " + p.mBSGR());
  t.Zeile();
  SozialeStellung(t, p);
  t.Zeile();
  t.Zeile("Bezüge:");
  t.Zeile("      Gehalt:         " + Zahl(p.Gehalt(), 9, 2));
  t.Zeile("      Stundenlohn:    " + Zahl(p.Stundenlohn(), 9, 2));
  t.Zeile("      Sonst.Bezüge:   " + Zahl(p.Zulage(), 9, 2));
  t.Zeile("      Sachbezüge:     " + Zahl(p.Sachbezuege(), 9, 2));
  Bemerkung(t, "      Bemerkung:      ", p.Bemerkungen());
  t.Zeile();
  t.Zeile("Sonstiges:");
  t.Zeile("      BIC (BLZ/Bank): " + p.Bank());
  t.Zeile("      IBAN (Konto):   " + p.BankKtoNr());
  t.Zeile("      Familienstand:  " + p.FamStand());
  t.Zeile("      Landeskennz.:   " + p.Staat());
  t.Zeile("      Beruf:          " + p.Beruf());
  t.Zeile("      Info Ein/Austr: " + p.EintrittsDatum());
  t.Zeile();
  t.Zeile("Urlaubsanspruch:   " + Zahl(p.UrlaubsAnspruch(), 9, 2) + " Tage");
  t.Zeile(Strich('-', 73));
}

void LohnBlock(Berichtstext& t, const PersonalSatz& p) {
  t.Zeile(Strich('-', 73));
  t.Zeile("Personal-Nr:          " + std::to_string(p.PersNr()));
  t.Zeile("Dienstnehmer:         " + p.FamName() + " " + p.Vorname());
  SozialeStellung(t, p);
  // Arbeiter() chooses only the label; the amount is Gehalt() in both cases.
  t.Zeile(std::string(p.Arbeiter() ? "   Std-Lohn:          " : "   Gehalt:            ") + Zahl(p.Gehalt(), 9, 2));
  t.Zeile("   Überstd-Satz       " + Zahl(p.Stundenlohn(), 9, 2));
  t.Zeile("   Sonst.Bezüge:      " + Zahl(p.Zulage(), 9, 2));
  t.Zeile("   Sachbezüge:        " + Zahl(p.Sachbezuege(), 9, 2));
  Bemerkung(t, "   Bemerkung:         ", p.Bemerkungen());
  t.Zeile();
}

void AdressBlock(Berichtstext& t, const PersonalSatz& p) {
  // These empty lines push the address down the sheet. The form feed between employees goes in
  // front of the first of them.
  for (int i = 0; i < 9; ++i) t.Zeile();
  t.Zeile("   " + p.Vorname() + " " + p.FamName());
  t.Zeile("   " + p.Strasse());
  t.Zeile("   " + Ganz(p.PLZ(), 4) + " " + p.Ort());
}

// The number is kept as "SVNRTTMMJJ"; a shorter one shows only what it has.
void GeburtsBlock(Berichtstext& t, const PersonalSatz& p) {
  std::string sv = p.SVNr();
  t.Zeile(Strich('-', 94));
  t.Zeile("Personal-Nr:         " + std::to_string(p.PersNr()));
  t.Zeile("Dienstnehmer:        " + p.FamName() + " " + p.Vorname());
  // "1234150672" prints as "1234 / 15.06.72". The separators are fixed, so a number cut to "12341"
  // gives "1234 / 1..".
  std::string z = "SV-Nr / Geburtsdatum " + Zeichen(sv, 1, 4) + " / " + Zeichen(sv, 5, 2) + "." + Zeichen(sv, 7, 2) +
                  "." + Zeichen(sv, 9, 2);
  // Characters beyond the tenth are not lost but follow after a blank.
  if (Zeichenzahl(sv) > 10) {
    z += ' ';
    z += Zeichen(sv, 11, std::string::npos);
  }
  t.Zeile(z);
}

BerichtErgebnis Liste(const DienstnehmerlistenOptionen& o, const Familie& f,
                      const std::function<void(Berichtstext&, const PersonalSatz&)>& block) {
  BerichtErgebnis erg;
  Berichtstext t(o.berichtDatei);
  Bestand b = BestandLesen(o.stem, o.ext, "", Auswahl{.abrechnungen = false}, erg);
  if (b.ok) {
    // The address list passes a null title, which must not reach the string addition.
    std::string titel = f.titel ? f.titel + Kurzname(o.stem) : "";
    bool erster = true;
    for (const PersonalSatz& p : b.personal) {
      if (!erster && f.vorschub) t.Seitenvorschub();
      // The title is tied to an employee, so a list without employees has none.
      if (f.platz == Titel::JedeSeite || (f.platz == Titel::Einmal && erster)) t.Zeile(titel);
      block(t, p);
      erster = false;
    }
  }
  if (f.leerzeileAmEnde) t.Zeile();
  // Runs even when reading failed: the messages are already in erg, and the report is then
  // completed without any employee.
  t.Abschliessen(erg);
  return erg;
}

}  // namespace

BerichtErgebnis DNDatenDrucken(const DienstnehmerlistenOptionen& o) {
  return Liste(o, {"DIENSTNEHMER-DATEN von ", Titel::JedeSeite, true, false}, DatenBlock);
}

BerichtErgebnis LohnGehaltslisteDrucken(const DienstnehmerlistenOptionen& o) {
  return Liste(o, {"LOHN-GEHALTSLISTE von ", Titel::Einmal, false, false}, LohnBlock);
}

BerichtErgebnis DNAdressenDrucken(const DienstnehmerlistenOptionen& o) {
  return Liste(o, {nullptr, Titel::Keiner, true, false}, AdressBlock);
}

BerichtErgebnis DNGeburtsdatenDrucken(const DienstnehmerlistenOptionen& o) {
  // The last flag adds one empty line after the final employee; this is the only list that asks
  // for it.
  return Liste(o, {"DIENSTNEHMER-GEBURTSDATEN von ", Titel::Einmal, false, true}, GeburtsBlock);
}

}  // namespace tessra
