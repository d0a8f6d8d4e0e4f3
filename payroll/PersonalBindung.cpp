/*
 * Moves an employee record to and from the named fields of the entry form, in both directions
 * through constant tables that pair a record offset with a field name. One loop per table handles
 * the plain fields, so a new table entry is saved and loaded without further code; fields with a
 * default, a check or a conversion are handled singly beside the loops. Reading starts from a copy
 * of an existing record and may also correct the form. Presets for a new employee go to the form
 * alone and reach a record when the form is read. The remaining functions write and parse the
 * employee list's text and check a social insurance number.
 */
#include "payroll/PersonalBindung.h"

#include "platform/Text1252.h"
#include "store/Eingabe.h"

namespace tessra {
namespace {

using P = PersonalSatz;

// The same kap goes to the record's SetzeText and to its Text, so writing and reading agree on the
// capacity.
struct Text {
  size_t off, kap;
  const char* name;
};
// Pastes the record field's name into its offset constant: T(Ort, 50, "OrtEdit") becomes
// Text{P::Ort_Offset, 50, "OrtEdit"}. A misspelt record field fails to compile; a misspelt form
// field is just another string.
#define T(n, kap, w) Text{P::n##_Offset, kap, w}
constexpr Text kTexte[] = {
    T(FamName, 50, "FamNameEdit"), T(Vorname, 50, "VornameEdit"), T(SVNr, 50, "SVNrEdit"),
    T(Strasse, 50, "StrasseEdit"), T(AdresseLand, 50, "AdresseLandEdit"), T(Ort, 50, "OrtEdit"),
    T(Telefon, 50, "TelefonEdit"), T(Bank, 50, "BankEdit"), T(BankKtoNr, 50, "BankKtoNrEdit"),
    T(SVtraeger, 50, "SVtraegerEdit"), T(Staat, 50, "StaatEdit"), T(Beruf, 50, "BerufEdit"),
    T(EintrittsDatum, 50, "EintrittsDatumEdit"), T(AustrittsDatum, 50, "AustrittsDatumEdit"),
    T(mERGB, 50, "mERGBedit"), T(mREFU, 50, "mREFUedit"), T(mREFV, 50, "mREFVedit"),
    T(StrReserve10, 50, "StrReserve10edit"), T(StrReserve011, 50, "StrReserve011edit"),
    T(StrReserve022, 50, "StrReserve022edit"), T(Beitragsgruppe, 50, "BeitragsgruppeComboBox"),
    T(FamStand, 10, "FamStandEdit"), T(Bemerkungen, 100, "BemerkungenEdit")};

struct Feld {
  size_t off;
  const char* name;
};
#define F(n, w) Feld{P::n##_Offset, w}
// The table an entry stands in decides how the record is accessed: I32 here, R48 for kBetraege, B
// for kHaken.
constexpr Feld kGanzzahlen[] = {
    F(PLZ, "PLZEdit"), F(SozialeStellung, "SozialeStellungEdit"), F(AnzahlKinder, "AnzahlKinderEdit"),
    F(gehoertZuStandort, "gehoertZuStandortEdit"), F(Kostenstelle, "KostenstelleEdit"),
    F(ArtDesLohnzettels, "ArtDesLohnzettelsEdit"), F(WERK, "WERK_Edit"), F(UEBMO, "UEBMO_Edit"),
    F(KFABO, "KFABO_edit")};
// NeuerDNVorbelegen also runs through this table, so an amount added here starts at 0 for a new
// employee.
constexpr Feld kBetraege[] = {
    F(Gehalt, "GehaltEdit"), F(Stundenlohn, "StundenlohnEdit"), F(Zulage, "ZulageEdit"),
    F(Freibetrag, "FreibetragEdit"), F(SVFreibetr, "SVFreibetrEdit"), F(NormArbeitszeit, "NormArbeitszeitEdit"),
    F(UrlaubsAnspruch, "UrlaubsAnspruchEdit"), F(RestUrlaub, "RestUrlaubEdit"), F(ZeitKonto, "ZeitKontoEdit"),
    F(Sachbezuege, "SachbezuegeEdit"), F(FreibetrLtMitteilg, "FreibetrLtMitteilgEdit"),
    F(beitrGrundlVorAltZeilz, "beitrGrundlVorAltZeilzEdit"), F(SonstSteuerfr, "SonstSteuerfrEdit"),
    F(AuslandsTaet, "AuslandsTaetEdit"), F(freiwillBeitr, "freiwillBeitrEdit"), F(Aufrollung, "AufrollungEdit"),
    F(Teilentgelt, "TeilentgeltEdit"), F(TageTeilentgelt, "TageTeilentgeltEdit"),
    F(DbDzKommStFreierBetrag, "DbDzKommStFreierBetragEdit"), F(MehrstdSatz, "MehrstdSatzEdit"),
    F(MehrstdZuschlag, "MehrstdZuschlagEdit"), F(Zukunftssicherung, "ZukunftssicherungEdit"),
    F(AuslPensDG, "AuslPensDGEdit"), F(ENTW, "ENTW_Edit"), F(PREI, "PREI_Edit"), F(KommPlus, "KommPlusEdit"),
    F(BPEND, "BPEND_Edit"), F(BSROL, "BSROL_Edit"), F(FamBonusMonatl, "FamBonusMonatlEdit")};
constexpr Feld kHaken[] = {
    F(Exekution, "ExekutionCheckBox"), F(GeschaeftsFuehrer, "GeschaeftsFuehrerCheckBox"),
    F(DNabgemeldet, "DNabgemeldetCheckBox"), F(BMVG, "BMVGcheckBox"), F(weiblich, "weiblichCheckBox"),
    F(ArbeiterNeu, "ArbeiterCheckBoxNeu"), F(Teilzeit, "TeilzeitCheckBox"), F(freierDN, "freierDNcheckBox"),
    F(Geringf, "GeringfCheckBox"), F(SZanspruch, "SZanspruchCheckBox"), F(Angestellter, "AngestellterCheckBox"),
    F(Arbeiter, "ArbeiterCheckBox"), F(grPendlPausch, "grPendlPausch"), F(Alleinverdiener, "Alleinverdiener"),
    F(KU, "KU"), F(WF, "WF"), F(LK, "LK"), F(SW, "SW"), F(EF, "EF"), F(IE, "IE"), F(NB, "NB"),
    F(Kaernten, "KaerntenCheckBox"), F(UeberwiegNachtarbeit, "UeberwiegNachtarbeitCheckBox"),
    F(SZohneAllgBeitr, "SZohneAllgBeitrCheckBox"), F(ueberSechzig, "ueberSechzigCheckBox"), F(EPAB, "EPAB_CB"),
    F(ERVAB, "ERVAB_CB"), F(JSmanuell, "JSmanuellCB"), F(HalbPvBeitrag, "HalbPvBeitragCB")};

// The index k is also the position in the ZuAbschlaege flags, so both must keep the same order. A
// code "A10" gives the field "A10_CB".
std::string ZuAbschlagFeld(size_t k) { return std::string(ZuAbschlaegeCodes[k]) + "_CB"; }

// An employee's number fields: empty counts as 0.
int32_t GanzOderNull(const Formularfelder& f, const char* name) {
  return Getrimmt(f.Text(name)).empty() ? 0 : f.Ganzzahl(name);
}
Dezimal ZahlOderNull(const Formularfelder& f, const char* name) {
  return Getrimmt(f.Text(name)).empty() ? Dezimal() : f.Zahl(name);
}
int32_t ZiffernZahl(std::string_view text) {
  // Separators drop out, so 24.12.2023 becomes 24122023. DNInFormular shows that bare number,
  // which reads back unchanged. Text that yields no number gives 0.
  auto n = GanzzahlAusText(NurZiffern(text));
  return n ? *n : 0;
}
std::string Betrag(Dezimal d) { return d.Text(2); }

}  // namespace

DNAusFormular DNDatenAusFormular(Formularfelder& f, const PersonalSatz& basis, const std::function<bool(std::string_view)>& gruppeBekannt,
                                 Rueckfragen& r) {
  // Whatever the form does not set keeps its value from basis.
  DNAusFormular e{basis};
  PersonalSatz& s = e.satz;
  // Must come before the birth data below, which may fall back on this number.
  s.SetzePersNr(GanzOderNull(f, "PersNrEdit"));
  for (const Text& x : kTexte) s.SetzeText(x.off, x.kap, f.Text(x.name));
  for (const Feld& x : kGanzzahlen) s.SetzeI32(x.off, GanzOderNull(f, x.name));
  for (const Feld& x : kBetraege) s.SetzeR48(x.off, ZahlOderNull(f, x.name));
  for (const Feld& x : kHaken) s.SetzeB(x.off, f.Haken(x.name));
  s.SetzeVonDatum(ZiffernZahl(f.Text("VonDatumEdit")));
  s.SetzeBisDatum(ZiffernZahl(f.Text("BisDatumEdit")));
  const std::string& geb = f.Text("GeburtsdatenEdit");
  // Empty or "0" is replaced by the personnel number in the form too, so number 17 shows "17"
  // there.
  if (geb.empty() || geb == "0") f.SetzeText("GeburtsdatenEdit", std::to_string(s.PersNr()));
  s.SetzeGeburtsdaten(f.Text("GeburtsdatenEdit"));
  // The default goes into the record; the form field stays empty.
  s.SetzemVERG(Getrimmt(f.Text("mVERGedit")).empty() ? "1" : f.Text("mVERGedit"));
  // An unknown group is refused, not replaced: "B999" would silently take
  // the employee out of the monthly notification.
  const std::string& gruppe = f.Text("mBSGRedit");
  // Stored even if refused below, so the caller has to look at gruppeAbgelehnt before using the
  // record.
  s.SetzemBSGR(gruppe);
  // The length is tested first, so "B99" is refused without a lookup. An empty gruppeBekannt
  // refuses as well, since calling it would throw.
  if (Zeichenzahl(gruppe) != 4 || !gruppeBekannt || !gruppeBekannt(gruppe)) {
    r.Meldung(kGruppeVierZeichen);
    e.gruppeAbgelehnt = true;
  }
  // The amount is compared as a number, so a zero written with decimals raises no flag.
  if (!ZahlOderNull(f, "LandarbFreiEdit").IstNull()) {
    f.SetzeText("LandarbFreiEdit", "0");
    e.landarbFreiZurueckgesetzt = true;
  }
  ZuAbschlaege flags{};
  for (size_t k = 0; k < flags.size(); ++k) flags[k] = f.Haken(ZuAbschlagFeld(k));
  s.SetzeZuAbschlaege(ZuAbschlaegeKennung(flags));
  // Runs after the setters, so what it clears stays cleared whatever the form or basis held.
  s.LeereReserveFelder();
  return e;
}

// Shows the stored values without the defaults and checks used for reading: an empty mVERG appears
// empty and turns into "1" when the form is read.
void DNInFormular(const PersonalSatz& s, Formularfelder& f) {
  f.SetzeText("PersNrEdit", std::to_string(s.PersNr()));
  for (const Text& x : kTexte) f.SetzeText(x.name, s.Text(x.off, x.kap));
  f.SetzeText("GeburtsdatenEdit", s.Geburtsdaten());
  f.SetzeText("mBSGRedit", s.mBSGR());
  f.SetzeText("mVERGedit", s.mVERG());
  for (const Feld& x : kGanzzahlen) f.SetzeText(x.name, std::to_string(s.I32(x.off)));
  f.SetzeText("VonDatumEdit", std::to_string(s.VonDatum()));
  f.SetzeText("BisDatumEdit", std::to_string(s.BisDatum()));
  for (const Feld& x : kBetraege) f.SetzeText(x.name, Betrag(s.R48(x.off)));
  // A stored amount other than 0 is shown here, but the next DNDatenAusFormular sets the field
  // back to 0 and reports it.
  f.SetzeText("LandarbFreiEdit", Betrag(s.LandarbFrei()));
  for (const Feld& x : kHaken) f.SetzeHaken(x.name, s.B(x.off));
  ZuAbschlaege flags = ZuAbschlaegeAusKennung(s.ZuAbschlaege());
  for (size_t k = 0; k < flags.size(); ++k) f.SetzeHaken(ZuAbschlagFeld(k), flags[k]);
}

void NeuerDNVorbelegen(Formularfelder& f, int32_t naechste) {
  for (const char* n : {"EPAB_CB", "ERVAB_CB"}) f.SetzeHaken(n, false);
  for (const Feld& x : kBetraege) f.SetzeText(x.name, "0");
  // WERK_Edit, UEBMO_Edit, KFABO_edit and LandarbFreiEdit are not in kBetraege, so the loop above
  // does not reach them.
  for (const char* n : {"PREI_Edit", "WERK_Edit", "BPEND_Edit", "UEBMO_Edit", "BSROL_Edit", "ENTW_Edit",
                        "FamBonusMonatlEdit", "KFABO_edit", "SVFreibetrEdit", "KommPlusEdit", "LandarbFreiEdit"})
    f.SetzeText(n, "0");
  f.SetzeText("PersonalNrComboBox", "");
  f.SetzeText("PersNrEdit", std::to_string(naechste));
  // The empty mBSGRedit fails the four-character check, so reading the form reports a refused
  // group until one is entered.
  for (const char* n :
       {"FamNameEdit", "VornameEdit", "SVNrEdit", "StrasseEdit", "OrtEdit", "TelefonEdit", "BankEdit",
        "BankKtoNrEdit", "GeburtsdatenEdit", "FamStandEdit", "BerufEdit", "SVtraegerEdit", "EintrittsDatumEdit",
        "AustrittsDatumEdit", "BemerkungenEdit", "mBSGRedit", "mERGBedit", "VonDatumEdit", "BisDatumEdit",
        "mREFVedit", "mREFUedit", "StrReserve10edit", "StrReserve011edit", "StrReserve022edit"})
    f.SetzeText(n, "");
  f.SetzeText("AdresseLandEdit", "A");
  f.SetzeText("StaatEdit", "A");
  f.SetzeText("PLZEdit", "0");
  f.SetzeText("SozialeStellungEdit", "3");
  f.SetzeText("AnzahlKinderEdit", "0");
  f.SetzeText("KostenstelleEdit", "0");
  f.SetzeText("gehoertZuStandortEdit", "0");
  f.SetzeText("mVERGedit", "1");
  f.SetzeText("BeitragsgruppeComboBox", "D1");
  // Must follow the kBetraege loop, which sets this field to 0.
  f.SetzeText("UrlaubsAnspruchEdit", "25");
  for (const Feld& x : kHaken) f.SetzeHaken(x.name, false);
  // Must follow the loop that clears the boxes. Of the two salary types just one is ticked,
  // because AbrechnungBerechnen stops on neither or both.
  for (const char* n : {"AngestellterCheckBox", "KU", "WF", "IE"}) f.SetzeHaken(n, true);
}

// NummerAusListentext relies on the bar and on " Nr. ", so the two functions have to change
// together.
std::string PersonalListenEintrag(const PersonalSatz& s) {
  return s.FamName() + " | Nr. " + std::to_string(s.PersNr());
}

std::optional<int32_t> NummerAusListentext(std::string_view text) {
  size_t strich = text.find('|');
  if (strich == std::string_view::npos) return std::nullopt;
  // " Nr. " must follow in this order; other characters may come between.
  constexpr std::string_view folge = " Nr. ";
  // k counts the matched characters of folge, and i ends just behind the last one. In "Muster |
  // Nr. 17" the bar is at 7, matching runs from 8 to 12, and the number starts at 13.
  size_t k = 0, i = strich + 1;
  for (; i < text.size() && k < folge.size(); ++i)
    if (text[i] == folge[k]) ++k;
  if (k < folge.size()) return std::nullopt;
  auto n = GanzzahlAusText(text.substr(i));
  return n;
}

bool SVNummerPruefen(std::string_view t) {
  // An empty number passes, so the field may be left blank.
  if (t.empty()) return true;
  if (t.size() != 10) return false;
  for (char c : t)
    if (c < '0' || c > '9') return false;
  // Must precede the "000" test, which would otherwise refuse these numbers too.
  if (t.substr(0, 4) == "0000") return true;  // four zeros and the date of birth
  if (t.substr(0, 3) == "000") return false;   // no serial starts with 000
  // The fourth digit is the check digit, hence its weight of 0.
  static constexpr int gewicht[10] = {3, 7, 9, 0, 5, 8, 4, 2, 1, 6};
  int summe = 0;
  for (int i = 0; i < 10; ++i) summe += (t[size_t(i)] - '0') * gewicht[i];
  int rest = summe % 11;
  // For 1237010180 the sum is 3+14+27+0+0+8+0+2+8+0 = 62, and 62 % 11 = 7 matches the fourth
  // digit. A remainder of 10 fits no single digit, so such a number is invalid.
  return rest != 10 && rest == t[3] - '0';
}

}  // namespace tessra
