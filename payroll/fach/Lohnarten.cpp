/*
 * Looks wage-type codes up in an edition's catalogue and turns the numbered rows of a form table
 * into amounts and sums. The form table is the shared state: CodeVerlassen or a stored month fills
 * a row's text and boxes, then BetraegeBerechnen multiplies count by rate, writes the amounts back
 * and adds them up. The boxes in the row, not the catalogue's flags, decide what is free of a
 * levy, while the kind of pay comes from the catalogue alone. Filling a row leaves its amount as
 * it was, so the amounts have to be calculated afterwards.
 */
#include "payroll/fach/Lohnarten.h"

#include <algorithm>
#include <vector>

#include "platform/Text1252.h"
#include "store/Abrechnungsdaten.h"
#include "store/Eingabe.h"

namespace tessra {
namespace {

// Code, text, subject to wage tax, social insurance, DB/DZ/municipal tax; the
// kind where it is not plain cash pay.
constexpr Lohnart kKatalog2022[] = {
    {10, "Akkordlohn", true, true, true},
    {11, "Aushilfslohn", true, true, true},
    {12, "Altersteilzeit", true, true, true},
    {13, "Auslandsmontage steuerfrei", false, true, false},
    {20, "Prämie", true, true, true},
    {40, "Diäten frei - Std. ", false, false, false, LohnartArt::Kostenersatz, Diaeteneinheit::Stunde},
    {41, "Diäten frei - Tag", false, false, false, LohnartArt::Kostenersatz, Diaeteneinheit::Tag},
    {42, "Diäten pflichtig", true, true, true},
    {49, "Erschwerniszulage steuerfrei bis max. Freibetrag", false, true, true},
    {50, "Erschwerniszulage steuerpflichtig", true, true, true},
    {59, "Feiertagsentgelt steuerfrei bis max. Freibetrag", false, true, true},
    {60, "Feiertagsentgelt steuerpflichtig", true, true, true},
    {61, "Freier Dienstn. Entgelt", false, true, true},
    {62, "Fahrtkosteners.(Whg-Arb)", true, true, true},
    {63, "Fahrtkostenersatz - frei", false, false, false, LohnartArt::Kostenersatz},
    {64, "Fehlgeldentschädigung", true, true, true},
    {110, "Krankenentgelt", true, true, true},
    {111, "Km-Geld frei - Std.", false, false, false, LohnartArt::Kostenersatz},
    {112, "Km-Geld frei - Tag", false, false, false, LohnartArt::Kostenersatz},
    {113, "Kranken-Teilentgelt (49%) SV-frei", true, false, true},
    {114, "Kleiderpauschale", true, true, true},
    {120, "Lehrlingsentschädigung", true, true, true},
    {130, "Montagezulage frei", false, false, false, LohnartArt::Kostenersatz},
    {131, "Montagezulage pflichtig", true, true, true},
    {139, "Nachtzulage steuerpflichtig", true, true, true},
    {140, "Nachtzulage steuerfrei bis EUR 360 (in Feld § 68 eintr.)", false, true, true},
    {141, "Nächtigungsgeld frei (KV)", false, false, false, LohnartArt::Kostenersatz},
    {160, "Prämie lfd.Bezug", true, true, true},
    {161, "Provision lfd.Bezug pflichtig", true, true, true},
    {162, "Pflegefreistellung", true, true, true},
    {170, "Sachbezug laufend", true, true, true, LohnartArt::Unbar},
    {171, "Spätdienstzulage", true, true, true},
    {180, "Schmutzzulage steuerfrei bis max. Freibetrag", false, false, true},
    {181, "Schmutzzulage steuerpflichtig", true, true, true},
    {190, "Stücklohn", true, true, true},
    {210, "Urlaubsentgelt", true, true, true},
    {211, "Urlaubsersatzleistung", true, true, true},
    {212, "Unbezahlter Urlaub steuerfrei", false, true, false, LohnartArt::FiktiveGrundlage},
    {213, "Urlaubsabfindung", true, true, true},
    {214, "Umsatzprovision", true, true, true},
    {230, "Werkzeugentgelt", true, true, true},
    {240, "Zulage pflichtig, laufend", true, true, true},
    {300, "Bauarbeiterurlaubskasse", true, true, true},
    {350, "Homeoffice-Pauschale (§ 26 Z 9 lit. a)", false, false, false, LohnartArt::Kostenersatz},
    {351, "Kostenübernahme (gem. § 26 Z 5 lit. b)", false, false, false, LohnartArt::Kostenersatz},
    {352, "Mitarbeitergewinnbeteiligung gemäß § 3 Abs. 1 Z 35", false, true, true, LohnartArt::Gewinnbeteiligung},
    {353, "Teuerungsprämie gemäß § 124b Z 408", false, false, false, LohnartArt::Teuerungspraemie},
    {400, "Zukunftssicherung gem § 3", false, true, false, LohnartArt::Unbar},
};

// Same columns and the same rows as kKatalog2022, held as a table of its own so that one edition
// can change without touching the other. A correction meant for both has to be entered in both.
constexpr Lohnart kKatalog2023[] = {
    {10, "Akkordlohn", true, true, true},
    {11, "Aushilfslohn", true, true, true},
    {12, "Altersteilzeit", true, true, true},
    {13, "Auslandsmontage steuerfrei", false, true, false},
    {20, "Prämie", true, true, true},
    {40, "Diäten frei - Std. ", false, false, false, LohnartArt::Kostenersatz, Diaeteneinheit::Stunde},
    {41, "Diäten frei - Tag", false, false, false, LohnartArt::Kostenersatz, Diaeteneinheit::Tag},
    {42, "Diäten pflichtig", true, true, true},
    {49, "Erschwerniszulage steuerfrei bis max. Freibetrag", false, true, true},
    {50, "Erschwerniszulage steuerpflichtig", true, true, true},
    {59, "Feiertagsentgelt steuerfrei bis max. Freibetrag", false, true, true},
    {60, "Feiertagsentgelt steuerpflichtig", true, true, true},
    {61, "Freier Dienstn. Entgelt", false, true, true},
    {62, "Fahrtkosteners.(Whg-Arb)", true, true, true},
    {63, "Fahrtkostenersatz - frei", false, false, false, LohnartArt::Kostenersatz},
    {64, "Fehlgeldentschädigung", true, true, true},
    {110, "Krankenentgelt", true, true, true},
    {111, "Km-Geld frei - Std.", false, false, false, LohnartArt::Kostenersatz},
    {112, "Km-Geld frei - Tag", false, false, false, LohnartArt::Kostenersatz},
    {113, "Kranken-Teilentgelt (49%) SV-frei", true, false, true},
    {114, "Kleiderpauschale", true, true, true},
    {120, "Lehrlingsentschädigung", true, true, true},
    {130, "Montagezulage frei", false, false, false, LohnartArt::Kostenersatz},
    {131, "Montagezulage pflichtig", true, true, true},
    {139, "Nachtzulage steuerpflichtig", true, true, true},
    {140, "Nachtzulage steuerfrei bis EUR 360 (in Feld § 68 eintr.)", false, true, true},
    {141, "Nächtigungsgeld frei (KV)", false, false, false, LohnartArt::Kostenersatz},
    {160, "Prämie lfd.Bezug", true, true, true},
    {161, "Provision lfd.Bezug pflichtig", true, true, true},
    {162, "Pflegefreistellung", true, true, true},
    {170, "Sachbezug laufend", true, true, true, LohnartArt::Unbar},
    {171, "Spätdienstzulage", true, true, true},
    {180, "Schmutzzulage steuerfrei bis max. Freibetrag", false, false, true},
    {181, "Schmutzzulage steuerpflichtig", true, true, true},
    {190, "Stücklohn", true, true, true},
    {210, "Urlaubsentgelt", true, true, true},
    {211, "Urlaubsersatzleistung", true, true, true},
    {212, "Unbezahlter Urlaub steuerfrei", false, true, false, LohnartArt::FiktiveGrundlage},
    {213, "Urlaubsabfindung", true, true, true},
    {214, "Umsatzprovision", true, true, true},
    {230, "Werkzeugentgelt", true, true, true},
    {240, "Zulage pflichtig, laufend", true, true, true},
    {300, "Bauarbeiterurlaubskasse", true, true, true},
    {350, "Homeoffice-Pauschale (§ 26 Z 9 lit. a)", false, false, false, LohnartArt::Kostenersatz},
    {351, "Kostenübernahme (gem. § 26 Z 5 lit. b)", false, false, false, LohnartArt::Kostenersatz},
    {352, "Mitarbeitergewinnbeteiligung gemäß § 3 Abs. 1 Z 35", false, true, true, LohnartArt::Gewinnbeteiligung},
    {353, "Teuerungsprämie gemäß § 124b Z 408", false, false, false, LohnartArt::Teuerungspraemie},
    {400, "Zukunftssicherung gem § 3", false, true, false, LohnartArt::Unbar},
};

}  // namespace

// The span points into a constant array of static lifetime, so it stays valid for the whole run
// and can be kept by an edition.
std::span<const Lohnart> Lohnartenkatalog2022() { return kKatalog2022; }
std::span<const Lohnart> Lohnartenkatalog2023() { return kKatalog2023; }

// The edition brings its own catalogue, so nothing here chooses by year; the two functions above
// only supply the tables.
std::span<const Lohnart> Lohnartenkatalog(const Ausgabewerte& ausgabe) { return ausgabe.lohnarten; }

// Searches from the front and returns a copy of the first row with the code, so a code entered
// twice would hide its second row. The catalogue needs no particular order.
std::optional<Lohnart> LohnartSuchen(const Ausgabewerte& ausgabe, int code) {
  for (const Lohnart& l : Lohnartenkatalog(ausgabe))
    if (l.code == code) return l;
  return std::nullopt;
}

// The fallback also covers the code 0 of an empty row: as Bezug it is neither non-cash nor outside
// the sixth, so such a row adds nothing to those two sums.
LohnartArt ArtDesCodes(const Ausgabewerte& ausgabe, int code) {
  auto l = LohnartSuchen(ausgabe, code);
  return l ? l->art : LohnartArt::Bezug;
}

// Expense refunds, notional bases, profit shares and the Teuerungspraemie kind stay outside. A new
// kind is outside too until it is named here.
bool ImJahressechstel(LohnartArt art) { return art == LohnartArt::Bezug || art == LohnartArt::Unbar; }

// Independent of ImJahressechstel: Unbar is unpaid but within the sixth, FiktiveGrundlage is
// unpaid and outside it. A row with code 212 and 500.00 therefore goes into both
// SummeLohnartenUnbar and SummeLohnartenOhneSechstel.
bool NichtAusbezahlt(LohnartArt art) { return art == LohnartArt::Unbar || art == LohnartArt::FiktiveGrundlage; }

Dezimal DiaetenHoechstsatz(Diaeteneinheit einheit) {
  // § 26 Z 4 EStG: 26,40 a day, a twelfth of it (2,20) for each hour of a shorter trip; unchanged
  // in 2022 and 2023.
  switch (einheit) {
    case Diaeteneinheit::Stunde: return Dezimal::AusCent(220);
    case Diaeteneinheit::Tag: return Dezimal::AusCent(2640);
    case Diaeteneinheit::Keine: break;
  }
  // Reached for Keine. The 0 means that there is no per diem, not a limit of nothing, so a caller
  // has to rule out Keine before comparing a rate with it.
  return Dezimal();
}

// The result starts with empty text and false flags and is filled only when the code is found.
// Those flags look just like a row free of every levy, which is why CodeVerlassen checks the code
// itself before using them.
LohnartAngaben LohnartDaten(const Ausgabewerte& ausgabe, int code, Rueckfragen& rueckfragen) {
  LohnartAngaben a;
  if (auto l = LohnartSuchen(ausgabe, code)) {
    a.text = std::string(l->text);
    a.lst = l->lst;
    a.sv = l->sv;
    a.dbKomm = l->dbKomm;
  } else {
    rueckfragen.Meldung("Code " + std::to_string(code) + " ist nicht verfügbar!");
  }
  return a;
}

std::string NurDruckbareZeichen(std::string_view text) {
  std::string behalten;
  for (size_t i = 0; i < text.size();) {
    // Utf8Lesen moves i on past the character it reads; the loop has no step of its own.
    // Converting one character at a time lets darstellbar speak for that character alone.
    std::string zeichen = Utf8Zeichen(Utf8Lesen(text, i));
    bool darstellbar = true;
    auto b = static_cast<unsigned char>(Nach1252(zeichen, &darstellbar)[0]);
    // Tabs and line breaks fall below 32 and are dropped, as are the codes 253 to 255 (ý, þ, ÿ).
    // For a character outside the code page the byte means nothing, so darstellbar is asked first.
    if (!darstellbar || (b >= 32 && b <= 252)) behalten += zeichen;
  }
  return behalten;
}

// Builds the key shared by all readers and writers of a row: "CodeEdit" and 3 give "CodeEdit3".
// Rows count from 1, without a leading zero.
std::string Zeilenfeld(std::string_view name, int i) { return std::string(name) + std::to_string(i); }

Lohnartensummen BetraegeBerechnen(Formularfelder& z) {
  // Every count and rate first, so that a text that is no number changes nothing.
  std::vector<Bruch> betrag;
  // The product is kept as an exact fraction and rounded only when it is written. Zahl throws on
  // text that is no number, and at this point no field has been changed yet.
  for (int i = 1; i <= kLohnartZeilen; ++i)
    betrag.push_back(Bruch(z.Zahl(Zeilenfeld(feld::AnzahlEdit, i))) * z.Zahl(Zeilenfeld(feld::SatzEdit, i)));
  for (int i = 1; i <= kLohnartZeilen; ++i) z.SetzeBetrag(Zeilenfeld(feld::BetragEdit, i), betrag[size_t(i - 1)]);
  // The total is the sum of the rounded row amounts.
  Dezimal summe;
  // Reads the amounts back from the fields, so the total matches what the rows show. Three rows of
  // 1.25 x 0.33 show 0.41 each and add up to 1.23, while the exact products would come to 1.2375
  // and show 1.24.
  for (int i = 1; i <= kLohnartZeilen; ++i) summe += z.Zahl(Zeilenfeld(feld::BetragEdit, i));
  Lohnartensummen s;
  s.SummeLohnarten = z.SetzeBetrag(feld::SummeLohnartenEdit, summe);
  for (int i = 1; i <= kLohnartZeilen; ++i) {
    Dezimal betrag = z.Zahl(Zeilenfeld(feld::BetragEdit, i));
    // The three tests are independent, so one row can count in several free sums. A row of 100.00
    // with only the social insurance box ticked adds 100.00 to the Lst-free and the DB/Komm-free
    // sum and nothing to the SV-free one.
    if (!z.Haken(Zeilenfeld(feld::LstCheck, i))) s.SummeLohnartenLstFrei += betrag;
    if (!z.Haken(Zeilenfeld(feld::SVCheck, i))) s.SummeLohnartenSVFrei += betrag;
    if (!z.Haken(Zeilenfeld(feld::DB_KommCheck, i))) s.SummeLohnartenDBKommFrei += betrag;
  }
  z.SetzeText(feld::FreiBetrLabel, "(Lst-frei: " + s.SummeLohnartenLstFrei.Text(2) +
                                   "  SV-frei: " + s.SummeLohnartenSVFrei.Text(2) +
                                   "  DB,Komm-frei: " + s.SummeLohnartenDBKommFrei.Text(2) + ")");
  return s;
}

Lohnartensummen BetraegeBerechnen(const Ausgabewerte& ausgabe, Formularfelder& z) {
  // Has to come first: the loop below reads the amount fields this call writes. If it throws, the
  // catalogue sums are not formed either.
  Lohnartensummen s = BetraegeBerechnen(z);
  for (int i = 1; i <= kLohnartZeilen; ++i) {
    auto code = GanzzahlAusText(z.Text(Zeilenfeld(feld::CodeEdit, i)));
    // A code text that is no whole number is treated as code 0 and so as ordinary cash pay,
    // without a message.
    LohnartArt art = ArtDesCodes(ausgabe, code.value_or(0));
    Dezimal betrag = z.Zahl(Zeilenfeld(feld::BetragEdit, i));
    if (NichtAusbezahlt(art)) s.SummeLohnartenUnbar += betrag;
    if (!ImJahressechstel(art)) s.SummeLohnartenOhneSechstel += betrag;
    // A profit share liable to social insurance is charged as a special payment.
    if (art == LohnartArt::Gewinnbeteiligung && z.Haken(Zeilenfeld(feld::SVCheck, i))) {
      s.SummeGewinnbeteiligungSV += betrag;
      // A part of SummeGewinnbeteiligungSV, not an addition to it. Code 352 comes with wage tax
      // off and social insurance on: 1,000.00 then counts in SummeGewinnbeteiligungSV and outside
      // the sixth, and reaches this sum only once the wage-tax box is ticked.
      if (z.Haken(Zeilenfeld(feld::LstCheck, i))) s.SummeGewinnbeteiligungSVLst += betrag;
    }
  }
  return s;
}

void CodeVerlassen(const Ausgabewerte& ausgabe, Formularfelder& z, int i, Rueckfragen& rueckfragen,
                   std::string_view bisher) {
  const std::string& text = z.Text(Zeilenfeld(feld::CodeEdit, i));
  // "0" marks a row without a code. Text and boxes left from an earlier code stay, since nothing
  // is cleared here. An empty field or "00" does not stop here: it becomes code 0 below, which the
  // catalogues do not hold, and is refused.
  if (text == "0") return;
  // The field holds digits only; a code beyond any catalogue is simply unknown.
  int code = 0;
  for (char c : text) {
    if (c < '0' || c > '9') continue;
    code = std::min(code * 10 + (c - '0'), 1000000000);
  }
  if (!LohnartSuchen(ausgabe, code)) {
    // Called for its message alone; the empty text and false flags it returns are dropped, so the
    // row keeps its own.
    LohnartDaten(ausgabe, code, rueckfragen);  // the message
    z.SetzeText(Zeilenfeld(feld::CodeEdit, i), std::string(bisher));
    return;
  }
  LohnartAngaben a = LohnartDaten(ausgabe, code, rueckfragen);
  // The row shows what the run keeps of the catalogue's text: its first 25 characters.
  z.SetzeText(Zeilenfeld(feld::TextEdit, i), ErsteZeichen(a.text, kLohnzeileText));
  // The catalogue's flags are a starting point the user can change afterwards. Count, rate and
  // amount are left alone, so the sums follow only with the next BetraegeBerechnen.
  z.SetzeHaken(Zeilenfeld(feld::LstCheck, i), a.lst);
  z.SetzeHaken(Zeilenfeld(feld::SVCheck, i), a.sv);
  z.SetzeHaken(Zeilenfeld(feld::DB_KommCheck, i), a.dbKomm);
}

std::optional<std::string> DiaetenUeberHoechstsatz(const Ausgabewerte& ausgabe, const Formularfelder& z, int i) {
  auto code = GanzzahlAusText(z.Text(Zeilenfeld(feld::CodeEdit, i)));
  auto l = code ? LohnartSuchen(ausgabe, *code) : std::nullopt;
  // A ticked wage-tax box means the per diem is taxed anyway, so the tax-free limit does not apply
  // to it.
  if (!l || l->diaet == Diaeteneinheit::Keine || z.Haken(Zeilenfeld(feld::LstCheck, i))) return std::nullopt;
  auto satz = ZahlAusText(z.Text(Zeilenfeld(feld::SatzEdit, i)));
  const Dezimal hoechst = DiaetenHoechstsatz(l->diaet);
  // The limit itself is still free: code 40 at 2.20 passes, at 2.50 it gives the message. A rate
  // that is no number gives no message here, since BetraegeBerechnen throws on it.
  if (!satz || !(*satz > hoechst)) return std::nullopt;
  const char* je = l->diaet == Diaeteneinheit::Stunde ? " je Stunde" : " je Tag";
  // Fetched only to quote the text of code 42 as the edition words it; without such a row the
  // message names the bare number.
  auto pflichtig = LohnartSuchen(ausgabe, 42);
  return "Code " + std::to_string(l->code) + " \"" + Getrimmt(l->text) + "\": steuerfrei sind höchstens EUR " +
         hoechst.Text(2) + je + " (§ 26 Z 4 EStG), hier EUR " + satz->Text(2) + je +
         ". Erfassen Sie bitte den Betrag über EUR " + hoechst.Text(2) + je + " in einer eigenen Zeile mit Code 42" +
         (pflichtig ? " \"" + std::string(pflichtig->text) + "\"" : std::string()) + ".";
}

bool LohnartenVormonatUebernehmen(const std::string& stem, int32_t persNr, int32_t monat, int32_t jahr,
                                  int32_t teil, bool mitAnzahl, Formularfelder& z) {
  // The period wraps at the start of the year: 1/2023 becomes 12/2022, 3/2023 becomes 2/2023.
  if (monat > 1) {
    --monat;
  } else {
    monat = 12;
    --jahr;
  }
  // Set before the file is read, so the caption names the period looked for even when the function
  // returns false. The rows are untouched in that case.
  z.SetzeText(feld::Label9, "von " + std::to_string(monat) + "/" + std::to_string(jahr));
  AbrechnungsSatz vormonat;
  if (!AbrechnungLesen(stem, "ABR", persNr, monat, jahr, teil, vormonat)) return false;
  for (int i = 1; i <= kLohnartZeilen; ++i) {
    std::string zeile = vormonat.Lohnarten(i);
    // A row whose stored line is empty keeps what it holds, so the result can mix old and stored
    // rows unless the table was emptied before.
    if (zeile.empty()) continue;
    ZeileInFelder(z, i, EntpackeLohnzeile(zeile), mitAnzahl);
  }
  return true;
}

// The values fill Lohnzeile by position, so their order has to follow its members. Texts go in as
// typed, without a check for numbers, and the amount is left out because it follows from count and
// rate.
Lohnzeile ZeileAusFeldern(const Formularfelder& z, int i) {
  return {z.Text(Zeilenfeld(feld::CodeEdit, i)),  z.Text(Zeilenfeld(feld::AnzahlEdit, i)),
          z.Text(Zeilenfeld(feld::TextEdit, i)),  z.Text(Zeilenfeld(feld::SatzEdit, i)),
          z.Haken(Zeilenfeld(feld::LstCheck, i)), z.Haken(Zeilenfeld(feld::SVCheck, i)),
          z.Haken(Zeilenfeld(feld::DB_KommCheck, i))};
}

// Takes text and flags from the stored line without asking the catalogue, so boxes the user had
// changed come back as they were saved. Without mitAnzahl the row keeps its present count.
void ZeileInFelder(Formularfelder& z, int i, const Lohnzeile& l, bool mitAnzahl) {
  z.SetzeText(Zeilenfeld(feld::CodeEdit, i), l.Code);
  if (mitAnzahl) z.SetzeText(Zeilenfeld(feld::AnzahlEdit, i), l.Anzahl);
  z.SetzeText(Zeilenfeld(feld::TextEdit, i), l.Text);
  z.SetzeText(Zeilenfeld(feld::SatzEdit, i), l.Satz);
  z.SetzeHaken(Zeilenfeld(feld::LstCheck, i), l.Lst);
  z.SetzeHaken(Zeilenfeld(feld::SVCheck, i), l.SV);
  z.SetzeHaken(Zeilenfeld(feld::DB_KommCheck, i), l.DB_Komm);
}

// Clears the rows only: SummeLohnartenEdit and FreiBetrLabel show the old sums until
// BetraegeBerechnen runs again. The code becomes "0" rather than empty because CodeVerlassen takes
// "0" as no code.
void LohnartenLeeren(Formularfelder& z) {
  for (int i = 1; i <= kLohnartZeilen; ++i) {
    for (const char* n : {feld::CodeEdit, feld::AnzahlEdit, feld::SatzEdit, feld::BetragEdit})
      z.SetzeText(Zeilenfeld(n, i), "0");
    z.SetzeText(Zeilenfeld(feld::TextEdit, i), "");
    for (const char* n : {feld::LstCheck, feld::SVCheck, feld::DB_KommCheck}) z.SetzeHaken(Zeilenfeld(n, i), false);
  }
}

}  // namespace tessra
