/*
 * Moves an employee between the window's named fields and the byte record through four tables, so
 * that reading, writing and listing the fields run over the same entries. A save goes from the
 * field table through DNTextePruefen and DNDatenAusFormular into a copy of the stored record; a
 * load comes back through DNInFormular. Fields with a rule of their own, such as the employment
 * group or the leave used, are handled by hand beside the loops and must be added in each
 * direction separately. PersonalListenEintrag and NummerAusListentext form a pair, since one reads
 * what the other writes.
 */
#include "payroll/fach/PersonalBindung.h"

#include "payroll/fach/Feldnamen.h"
#include "platform/Text1252.h"
#include "store/Eingabe.h"

namespace tessra {
namespace {

using P = PersonalSatz;

// The offset is passed to SetzeText and Text together with the capacity, so both must describe the
// same field of PersonalSatz.
struct Text {
  size_t off, kap;
  const char* name;
  const char* bezeichnung;  // the field's name in a message
};
#define T(n, kap, w, b) \
  Text { P::n##_Offset, kap, w, b }
// An entry here is saved, loaded, length-checked and watched for changes without further code. The
// names do not tell the content: AustrittsDatum carries the partner's insurance number, which the
// window's save checks with SVNummerPruefen.
constexpr Text kTexte[] = {T(FamName, 50, feld::FamNameEdit, "Familienname"),
                           T(Vorname, 50, feld::VornameEdit, "Vorname"),
                           T(SVNr, 50, feld::SVNrEdit, "SV-Nummer"),
                           T(Strasse, 50, feld::StrasseEdit, "Straße"),
                           T(AdresseLand, 50, feld::AdresseLandEdit, "Land"),
                           T(Ort, 50, feld::OrtEdit, "Ort"),
                           T(Telefon, 50, feld::TelefonEdit, "Telefon"),
                           T(Bank, 50, feld::BankEdit, "Bank/BIC"),
                           T(BankKtoNr, 50, feld::BankKtoNrEdit, "IBAN"),
                           T(SVtraeger, 50, feld::SVtraegerEdit, "SVT"),
                           T(Staat, 50, feld::StaatEdit, "Staat"),
                           T(Beruf, 50, feld::BerufEdit, "Beruf"),
                           T(EintrittsDatum, 50, feld::EintrittsDatumEdit, "Ein-/Austritt"),
                           T(AustrittsDatum, 50, feld::AustrittsDatumEdit, "SV-Nr. Partner"),
                           T(mERGB, 50, feld::mERGBedit, "Ergänzungen"),
                           T(mREFU, 50, feld::mREFUedit, "Referenzwert ursprüngliche Meldung"),
                           T(mREFV, 50, feld::mREFVedit, "Referenzwert SV-Nummer-Anforderung"),
                           T(StrReserve10, 50, feld::StrReserve10edit, "Reserve 1"),
                           T(StrReserve011, 50, feld::StrReserve011edit, "Reserve 2"),
                           T(StrReserve022, 50, feld::StrReserve022edit, "Reserve 3"),
                           T(Beitragsgruppe, 50, feld::BeitragsgruppeComboBox, "Beitr.Gruppe"),
                           T(FamStand, 10, feld::FamStandEdit, "Familienstand"),
                           T(Bemerkungen, 100, feld::BemerkungenEdit, "Bemerkungen")};
// The texts of the record that are set apart from the table.
constexpr Textfeld kWeitereTexte[] = {{feld::GeburtsdatenEdit, "Elda Ref.Nr.", 50},
                                      {feld::mBSGRedit, "Beschäftigtengruppe", 50},
                                      {feld::mVERGedit, "Verrechnungsgrundlage", 50}};

struct Feld {
  size_t off;
  const char* name;
  const char* satzfeld;  // names a damaged value
};
// #n turns the record's field name into satzfeld, so F(Gehalt, ...) reports damage as "Gehalt"
// whatever its control is called.
#define F(n, w) \
  Feld { P::n##_Offset, w, #n }
constexpr Feld kGanzzahlen[] = {F(PLZ, feld::PLZEdit),
                                F(SozialeStellung, feld::SozialeStellungEdit),
                                F(AnzahlKinder, feld::AnzahlKinderEdit),
                                F(gehoertZuStandort, feld::gehoertZuStandortEdit),
                                F(Kostenstelle, feld::KostenstelleEdit),
                                F(ArtDesLohnzettels, feld::ArtDesLohnzettelsEdit),
                                F(WERK, feld::WERK_Edit),
                                F(UEBMO, feld::UEBMO_Edit),
                                F(KFABO, feld::KFABO_edit)};
constexpr Feld kBetraege[] = {F(Gehalt, feld::GehaltEdit),
                              F(Stundenlohn, feld::StundenlohnEdit),
                              F(Zulage, feld::ZulageEdit),
                              F(Freibetrag, feld::FreibetragEdit),
                              F(SVFreibetr, feld::SVFreibetrEdit),
                              F(NormArbeitszeit, feld::NormArbeitszeitEdit),
                              F(UrlaubsAnspruch, feld::UrlaubsAnspruchEdit),
                              F(RestUrlaub, feld::RestUrlaubEdit),
                              F(ZeitKonto, feld::ZeitKontoEdit),
                              F(Sachbezuege, feld::SachbezuegeEdit),
                              F(FreibetrLtMitteilg, feld::FreibetrLtMitteilgEdit),
                              F(beitrGrundlVorAltZeilz, feld::beitrGrundlVorAltZeilzEdit),
                              F(SonstSteuerfr, feld::SonstSteuerfrEdit),
                              F(AuslandsTaet, feld::AuslandsTaetEdit),
                              F(freiwillBeitr, feld::freiwillBeitrEdit),
                              F(Aufrollung, feld::AufrollungEdit),
                              F(Teilentgelt, feld::TeilentgeltEdit),
                              F(TageTeilentgelt, feld::TageTeilentgeltEdit),
                              F(DbDzKommStFreierBetrag, feld::DbDzKommStFreierBetragEdit),
                              F(MehrstdSatz, feld::MehrstdSatzEdit),
                              F(MehrstdZuschlag, feld::MehrstdZuschlagEdit),
                              F(Zukunftssicherung, feld::ZukunftssicherungEdit),
                              F(AuslPensDG, feld::AuslPensDGEdit),
                              F(ENTW, feld::ENTW_Edit),
                              F(PREI, feld::PREI_Edit),
                              F(KommPlus, feld::KommPlusEdit),
                              F(BPEND, feld::BPEND_Edit),
                              F(BSROL, feld::BSROL_Edit),
                              F(FamBonusMonatl, feld::FamBonusMonatlEdit)};
// PendlereuroMonatlich hangs on the control CheckBox32, and the window's save sets its value once
// more after the conversion, because that tick may be meant for one run.
constexpr Feld kHaken[] = {F(Exekution, feld::ExekutionCheckBox),
                           F(GeschaeftsFuehrer, feld::GeschaeftsFuehrerCheckBox),
                           F(DNabgemeldet, feld::DNabgemeldetCheckBox),
                           F(BMVG, feld::BMVGcheckBox),
                           F(weiblich, feld::weiblichCheckBox),
                           F(ArbeiterNeu, feld::ArbeiterCheckBoxNeu),
                           F(Teilzeit, feld::TeilzeitCheckBox),
                           F(freierDN, feld::freierDNcheckBox),
                           F(Geringf, feld::GeringfCheckBox),
                           F(SZanspruch, feld::SZanspruchCheckBox),
                           F(Angestellter, feld::AngestellterCheckBox),
                           F(Arbeiter, feld::ArbeiterCheckBox),
                           F(grPendlPausch, feld::grPendlPausch),
                           F(Alleinverdiener, feld::Alleinverdiener),
                           F(KU, feld::KU),
                           F(WF, feld::WF),
                           F(LK, feld::LK),
                           F(SW, feld::SW),
                           F(EF, feld::EF),
                           F(IE, feld::IE),
                           F(NB, feld::NB),
                           F(Kaernten, feld::KaerntenCheckBox),
                           F(UeberwiegNachtarbeit, feld::UeberwiegNachtarbeitCheckBox),
                           F(SZohneAllgBeitr, feld::SZohneAllgBeitrCheckBox),
                           F(ueberSechzig, feld::ueberSechzigCheckBox),
                           F(EPAB, feld::EPAB_CB),
                           F(ERVAB, feld::ERVAB_CB),
                           F(JSmanuell, feld::JSmanuellCB),
                           F(HalbPvBeitrag, feld::HalbPvBeitragCB),
                           F(PendlereuroMonatlich, feld::CheckBox32)};

// A code "A07" belongs to the control "A07_CB". The window's PersNrEditChange builds the same
// names itself, so the suffix must stay alike in both.
std::string ZuAbschlagFeld(size_t k) { return std::string(ZuAbschlaegeCodes[k]) + "_CB"; }

// An employee's number fields: empty counts as 0.
int32_t GanzOderNull(const Formularfelder& f, const char* name) {
  return Getrimmt(f.Text(name)).empty() ? 0 : f.Ganzzahl(name);
}
Dezimal ZahlOderNull(const Formularfelder& f, const char* name) {
  return Getrimmt(f.Text(name)).empty() ? Dezimal() : f.Zahl(name);
}
std::string Betrag(Dezimal d) { return d.Text(2); }
// A stored amount; a damaged one throws FeldBeschaedigt naming the employee and the field.
Dezimal Wert(const PersonalSatz& s, const Feld& x) {
  // An unreadable amount stops the load instead of appearing as 0, which the next save would store
  // over it.
  if (auto w = s.R48Wert(x.off)) return *w;
  throw FeldBeschaedigt(s.Bezeichnung(), x.satzfeld);
}

}  // namespace

// Works in three stages: the tables are copied field by field, then the values with their own
// rules are set, then the allowance ticks are packed. A text that is no number throws, so no
// half-filled result is returned. Refusing the group does not stop the conversion; the caller has
// to test gruppeAbgelehnt before it stores satz.
DNAusFormular DNDatenAusFormular(Formularfelder& f, const PersonalSatz& basis,
                                 const std::function<bool(std::string_view)>& gruppeBekannt, Rueckfragen& r) {
  DNAusFormular e{basis};
  PersonalSatz& s = e.satz;
  s.SetzePersNr(GanzOderNull(f, feld::PersNrEdit));
  for (const Text& x : kTexte) s.SetzeText(x.off, x.kap, f.Text(x.name));
  for (const Feld& x : kGanzzahlen) s.SetzeI32(x.off, GanzOderNull(f, x.name));
  for (const Feld& x : kBetraege) s.SetzeR48(x.off, ZahlOderNull(f, x.name));
  for (const Feld& x : kHaken) s.SetzeB(x.off, f.Haken(x.name));
  s.SetzeVonDatum(ZiffernAlsZahl(f.Text(feld::VonDatumEdit)));
  s.SetzeBisDatum(ZiffernAlsZahl(f.Text(feld::BisDatumEdit)));
  // The leave used as last typed into the leave calculator; empty: none typed yet.
  const bool verbraucht = !Getrimmt(f.Text(feld::UrlaubVerbrauchtEdit)).empty();
  // Empty and 0 are different here: an empty field stores the flag as false with the amount 0, a
  // typed "0" stores it as true. DNInFormular uses the flag to decide between an empty field and
  // an amount.
  s.SetzeUrlaubVerbrauchtErfasst(verbraucht);
  s.SetzeUrlaubVerbraucht(verbraucht ? f.Zahl(feld::UrlaubVerbrauchtEdit) : Dezimal());
  const std::string& geb = f.Text(feld::GeburtsdatenEdit);
  // Employee 12 with an empty or "0" reference gets "12", in the field table as well as in the
  // record. SetzePersNr must therefore have run before.
  if (geb.empty() || geb == "0") f.SetzeText(feld::GeburtsdatenEdit, std::to_string(s.PersNr()));
  s.SetzeGeburtsdaten(f.Text(feld::GeburtsdatenEdit));
  // A blank settlement basis is stored as "1", the default a new employee starts with. The field
  // table is not changed, unlike for the reference above.
  s.SetzemVERG(Getrimmt(f.Text(feld::mVERGedit)).empty() ? "1" : f.Text(feld::mVERGedit));
  // An unknown group is refused, not replaced: "B999" would silently take
  // the employee out of the monthly notification.
  const std::string& gruppe = f.Text(feld::mBSGRedit);
  s.SetzemBSGR(gruppe);
  // A missing callback refuses the group too, since nothing can then show that it has rates. The
  // length is tested first, so the callback is asked about texts of four characters.
  if (Zeichenzahl(gruppe) != 4 || !gruppeBekannt || !gruppeBekannt(gruppe)) {
    r.Meldung(kGruppeVierZeichen);
    e.gruppeAbgelehnt = true;
  }
  if (!ZahlOderNull(f, feld::LandarbFreiEdit).IstNull()) {
    f.SetzeText(feld::LandarbFreiEdit, "0");
    e.landarbFreiZurueckgesetzt = true;
  }
  ZuAbschlaege flags{};
  // Flag k belongs to the control of code k; DNInFormular unpacks in the same order.
  for (size_t k = 0; k < flags.size(); ++k) flags[k] = f.Haken(ZuAbschlagFeld(k));
  s.SetzeZuAbschlaege(ZuAbschlaegeKennung(flags));
  s.LeereReserveFelder();
  return e;
}

std::vector<Textfeld> DNTextfelder() {
  std::vector<Textfeld> felder;
  for (const Text& x : kTexte) felder.push_back({x.name, x.bezeichnung, x.kap});
  felder.insert(felder.end(), std::begin(kWeitereTexte), std::end(kWeitereTexte));
  return felder;
}

std::optional<TextAbgelehnt> DNTextePruefen(const Formularfelder& f) { return TexteSpeicherbar(f, DNTextfelder()); }

// Fills the field table; the controls change when the caller writes the table back. A damaged
// amount throws in the middle, and the controls then keep their texts.
void DNInFormular(const PersonalSatz& s, Formularfelder& f) {
  f.SetzeText(feld::PersNrEdit, std::to_string(s.PersNr()));
  for (const Text& x : kTexte) f.SetzeText(x.name, s.Text(x.off, x.kap));
  f.SetzeText(feld::GeburtsdatenEdit, s.Geburtsdaten());
  f.SetzeText(feld::mBSGRedit, s.mBSGR());
  f.SetzeText(feld::mVERGedit, s.mVERG());
  for (const Feld& x : kGanzzahlen) f.SetzeText(x.name, std::to_string(s.I32(x.off)));
  f.SetzeText(feld::VonDatumEdit, std::to_string(s.VonDatum()));
  f.SetzeText(feld::BisDatumEdit, std::to_string(s.BisDatum()));
  for (const Feld& x : kBetraege) f.SetzeText(x.name, Betrag(Wert(s, x)));
  f.SetzeText(feld::LandarbFreiEdit, Betrag(s.LandarbFrei()));
  f.SetzeText(feld::UrlaubVerbrauchtEdit, s.UrlaubVerbrauchtErfasst() ? Betrag(s.UrlaubVerbraucht()) : "");
  for (const Feld& x : kHaken) f.SetzeHaken(x.name, s.B(x.off));
  ZuAbschlaege flags = ZuAbschlaegeAusKennung(s.ZuAbschlaege());
  for (size_t k = 0; k < flags.size(); ++k) f.SetzeHaken(ZuAbschlagFeld(k), flags[k]);
}

// Goes from general to special: the amounts become "0" and the ticks false, then single fields get
// their own defaults, such as 25 days of leave or the tick for a salaried employee. Moving a loop
// below its exceptions would wipe them.
void NeuerDNVorbelegen(Formularfelder& f, int32_t naechste) {
  for (const char* n : {feld::EPAB_CB, feld::ERVAB_CB}) f.SetzeHaken(n, false);
  for (const Feld& x : kBetraege) f.SetzeText(x.name, "0");
  for (const char* n :
       {feld::PREI_Edit, feld::WERK_Edit, feld::BPEND_Edit, feld::UEBMO_Edit, feld::BSROL_Edit, feld::ENTW_Edit,
        feld::FamBonusMonatlEdit, feld::KFABO_edit, feld::SVFreibetrEdit, feld::KommPlusEdit, feld::LandarbFreiEdit})
    f.SetzeText(n, "0");
  f.SetzeText(feld::PersonalNrComboBox, "");
  f.SetzeText(feld::PersNrEdit, std::to_string(naechste));
  for (const char* n : {feld::FamNameEdit,
                        feld::VornameEdit,
                        feld::SVNrEdit,
                        feld::StrasseEdit,
                        feld::OrtEdit,
                        feld::TelefonEdit,
                        feld::BankEdit,
                        feld::BankKtoNrEdit,
                        feld::GeburtsdatenEdit,
                        feld::FamStandEdit,
                        feld::BerufEdit,
                        feld::SVtraegerEdit,
                        feld::EintrittsDatumEdit,
                        feld::AustrittsDatumEdit,
                        feld::BemerkungenEdit,
                        feld::mBSGRedit,
                        feld::mERGBedit,
                        feld::VonDatumEdit,
                        feld::BisDatumEdit,
                        feld::mREFVedit,
                        feld::mREFUedit,
                        feld::StrReserve10edit,
                        feld::StrReserve011edit,
                        feld::StrReserve022edit,
                        feld::UrlaubVerbrauchtEdit})
    f.SetzeText(n, "");
  f.SetzeText(feld::AdresseLandEdit, "A");
  f.SetzeText(feld::StaatEdit, "A");
  f.SetzeText(feld::PLZEdit, "0");
  f.SetzeText(feld::SozialeStellungEdit, "3");
  f.SetzeText(feld::AnzahlKinderEdit, "0");
  f.SetzeText(feld::KostenstelleEdit, "0");
  f.SetzeText(feld::gehoertZuStandortEdit, "0");
  f.SetzeText(feld::mVERGedit, "1");
  f.SetzeText(feld::BeitragsgruppeComboBox, "D1");
  f.SetzeText(feld::UrlaubsAnspruchEdit, "25");
  for (const Feld& x : kHaken) f.SetzeHaken(x.name, false);
  for (const char* n : {feld::AngestellterCheckBox, feld::KU, feld::WF, feld::IE}) f.SetzeHaken(n, true);
}

// The order matters: the window keeps its remembered values as a plain list and compares them by
// position with values read in the order of these names.
std::vector<std::string> DNFeldnamen() {
  std::vector<std::string> r;
  for (const Text& x : kTexte) r.push_back(x.name);
  for (const Feld& x : kGanzzahlen) r.push_back(x.name);
  for (const Feld& x : kBetraege) r.push_back(x.name);
  for (const Feld& x : kHaken) r.push_back(x.name);
  for (const char* n : {feld::GeburtsdatenEdit, feld::mBSGRedit, feld::mVERGedit, feld::VonDatumEdit,
                        feld::BisDatumEdit, feld::LandarbFreiEdit, feld::UrlaubVerbrauchtEdit})
    r.push_back(n);
  for (size_t k = 0; k < ZuAbschlaegeCodes.size(); ++k) r.push_back(ZuAbschlagFeld(k));
  return r;
}

std::string PersonalListenEintrag(int32_t persNr, const std::string& famName) {
  return famName + " | Nr. " + std::to_string(persNr);
}

// In "Huber | Nr. 12" the bar is at index 6, " Nr. " is matched from index 7 to 11, and the rest
// from index 12 is "12".
std::optional<int32_t> NummerAusListentext(std::string_view text) {
  size_t strich = text.find('|');
  if (strich == std::string_view::npos) return std::nullopt;
  // " Nr. " must follow in this order; other characters may come between.
  constexpr std::string_view folge = " Nr. ";
  size_t k = 0, i = strich + 1;
  // k advances on a match and i at every step, so i ends one past the last matched character.
  for (; i < text.size() && k < folge.size(); ++i)
    if (text[i] == folge[k]) ++k;
  if (k < folge.size()) return std::nullopt;
  auto n = GanzzahlAusText(text.substr(i));
  return n;
}

// For "1237010180" the weighted sum is 3 + 14 + 27 + 0 + 0 + 8 + 0 + 2 + 8 + 0 = 62, and 62 % 11 =
// 7 equals the fourth digit, so it passes. Empty text passes because the number is optional.
// Blanks are not trimmed and make the text fail.
bool SVNummerPruefen(std::string_view t) {
  if (t.empty()) return true;
  if (t.size() != 10) return false;
  for (char c : t)
    if (c < '0' || c > '9') return false;
  // This has to come before the "000" test below, which would refuse the same text. The check
  // digit is not calculated for such a number.
  if (t.substr(0, 4) == "0000") return true;  // four zeros and the date of birth
  if (t.substr(0, 3) == "000") return false;  // no serial starts with 000
  // The weight 0 stands at the check digit's own place, so that digit does not enter the sum it is
  // compared with.
  static constexpr int gewicht[10] = {3, 7, 9, 0, 5, 8, 4, 2, 1, 6};
  int summe = 0;
  for (int i = 0; i < 10; ++i) summe += (t[size_t(i)] - '0') * gewicht[i];
  int rest = summe % 11;
  // A remainder of 10 has no single digit to match, so such a number is refused outright.
  return rest != 10 && rest == t[3] - '0';
}

}  // namespace tessra
