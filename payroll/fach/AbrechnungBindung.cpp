/*
 * Moves one payroll run between the employee window, addressed by control names, and the binary
 * record, addressed by field offsets. Tables pair each offset with its control, so most fields are
 * copied by loops in both directions; values whose shown and stored forms differ are handled one
 * by one. A load expects the fields to be reset first, because it skips empty wage-type lines and
 * leaves some fields alone. Storing starts from a fresh record, fills it from the window, and then
 * lets the values the calculation kept beside the fields replace what the window shows.
 */
#include "payroll/fach/AbrechnungBindung.h"

#include "payroll/fach/Feldnamen.h"
#include "payroll/fach/Lohnarten.h"
#include "store/Eingabe.h"
#include "store/Feldformate.h"

namespace tessra {
namespace {

using S = AbrechnungsSatz;

// Ties one amount in the record to its control. The same entry serves storing, through SetzeR48 at
// the offset, and loading, through Wert, so a wrong pairing would go wrong in both directions
// without a compile error.
struct Feld {
  size_t off;
  const char* name;
  const char* satzfeld;  // names a damaged value
};
// Builds all three parts from one identifier, so offset, control and error name cannot drift
// apart: F(Brutto) gives S::Brutto_Offset, feld::BruttoEdit and "Brutto". A misspelt field does
// not compile.
#define F(n) \
  Feld { S::n##_Offset, feld::n##Edit, #n }
// For controls whose constant is not the field name plus "Edit". F(DN_KU) would look for
// feld::DN_KUEdit, while the constant is feld::DN_KU_Edit, so the control is passed explicitly;
// the offset and the error name still come from the field.
#define FN(n, w) \
  Feld { S::n##_Offset, w, #n }

// Amounts stored from the window and never loaded back.
constexpr Feld kNurGespeichert[] = {
    F(Gehalt),          F(Stundenlohn), F(Zulage),        F(FreibetrLtMitteilg), F(NormArbeitszeit),   F(DNAnteil),
    F(KommPlus),        F(LandarbFrei), F(SonstSteuerfr), F(AuslandsTaet),       F(freiwillBeitr),     F(Teilentgelt),
    F(TageTeilentgelt), F(Freibetrag),  F(MehrstdSatz),   F(MehrstdZuschlag),    F(Zukunftssicherung), F(AuslPensDG)};

// Amounts stored and loaded.
constexpr Feld kBeideRichtungen[] = {F(Normalstunden),
                                     F(Mehrstunden),
                                     F(Ueberstunden50),
                                     F(Ueberstunden75),
                                     F(Ueberstunden100),
                                     F(Ueberstunden200),
                                     F(Urlaubstunden),
                                     F(Fehlstunden),
                                     F(LohnNormalstunden),
                                     F(LohnGehaltMehrstunden),
                                     F(LohnGehaltUeberstunden50),
                                     F(LohnGehaltUeberstunden75),
                                     F(LohnGehaltUeberstunden100),
                                     F(LohnGehaltUeberstunden200),
                                     FN(davonNachtZuschl, feld::davonNachtZuschl),
                                     F(LohnUrlaubstunden),
                                     F(LohnFehlstunden),
                                     F(Brutto),
                                     F(BetragDNAnteil),
                                     FN(DN_KU, feld::DN_KU_Edit),
                                     FN(DN_WF, feld::DN_WF_Edit),
                                     FN(DN_LK, feld::DN_LK_Edit),
                                     FN(DN_SW, feld::DN_SW_Edit),
                                     F(Sonderzahlung),
                                     F(BetragDNAnteilSonderZ),
                                     FN(DN_LK_SZ, feld::DN_LK_SZ_Edit),
                                     FN(DN_SW_SZ, feld::DN_SW_SZ_Edit),
                                     F(BruttoGesamt),
                                     F(SV_AbzGes),
                                     F(Freibetr),
                                     F(GrundlageLST),
                                     F(LohnsteuerBetrag),
                                     F(NettoBetrag),
                                     F(Spesenersatz),
                                     F(Vorschuss),
                                     F(Auszahlungsbetrag),
                                     F(Krankensch),
                                     F(SachbezuegeAbre),
                                     FN(LstFreibetragSZ, feld::LstFreibetragSZ),
                                     F(SZSVfrei),
                                     F(Sueberschreitung),
                                     F(InnerhSechstel),
                                     F(InnerhSechstelSVfrei),
                                     F(SonstSZ),
                                     F(SonstSZSV),
                                     F(SonstSZLST),
                                     F(SVFreibetrag),
                                     FN(LstGesamt, feld::LstGesamt),
                                     FN(LstSZ, feld::LstSZ),
                                     FN(GrundlLstSZ, feld::GrundlLstSZ),
                                     F(SV_DN_Gesamt),
                                     F(SV_DN_SZ_Gesamt),
                                     FN(fiktiveBMG, feld::fiktiveBMGedit),
                                     F(BMVGbetrag),
                                     F(MVzuschlag),
                                     F(ServiceEntgelt_eCard),
                                     F(BMVGUebertragungsBetrag),
                                     F(AMPFG_RueckVerrBetrag),
                                     F(AMPFG_RueckVerrBetrag_SZ),
                                     F(AMPFG_SVGrundlage),
                                     F(AMPFG_SVGrundlage_SZ),
                                     F(ZeitKontoStd),
                                     F(UrlaubsKontoTage),
                                     F(Exekution),
                                     F(Jahressechstel),
                                     F(J6_reduktion),
                                     F(UrlaubsersatzSZ),
                                     F(UU_BeitrGrdlUnbezUrlaub),
                                     F(SA_SZ_Altersteilzeit),
                                     F(SW_DiffBeitrGrundl),
                                     F(EH_DiffBeitrGrundl),
                                     F(AA_Aufloesungsabgabe),
                                     F(BE_BeitragspflEinmalzahlung),
                                     F(FABObetrag),
                                     F(KuLkWfMinderung)};

// A text place in the record with its size. The size goes to both SetzeText and Text, so it has to
// agree with the record's layout: too large a number would reach into the neighbouring field, too
// small a one would cut the text short.
struct Text {
  size_t off, kap;
  const char* name;
};
#define T(n, kap, w) \
  Text { S::n##_Offset, kap, w }
// Texts copied into the record when a run is stored and not written back by AbrechnungInFormular,
// so loading an old run leaves these controls as they are.
constexpr Text kTexteNurGespeichert[] = {T(FamName, 50, feld::FamNameEdit),
                                         T(Vorname, 50, feld::VornameEdit),
                                         T(Ort, 50, feld::OrtEdit),
                                         T(Bank, 50, feld::BankEdit),
                                         T(BankKtoNr, 50, feld::BankKtoNrEdit),
                                         T(Beitragsgruppe, 50, feld::BeitragsgruppeComboBox),
                                         T(Bemerkungen, 100, feld::BemerkungenEdit),
                                         T(mBSGR, 50, feld::mBSGRedit),
                                         T(mERGB, 50, feld::mERGBedit)};
// The run's own texts, copied both ways. AbrechnungsTextfelder lists the same five controls with
// the same size of 50 for the check before storing; a text added here needs its entry there, or it
// goes unchecked.
constexpr Text kTexteBeide[] = {T(SonderZlg, 50, feld::SonderZlgComboBox), T(SZSVfreiText, 50, feld::SZSVfreiTextEdit),
                                T(SonstSZText, 50, feld::SonstSZTextEdit),
                                T(AMPFG_RueckVerrGruppe, 50, feld::AMPFG_RueckVerrGruppeEdit),
                                T(AMPFG_RueckVerrGruppe_SZ, 50, feld::AMPFG_RueckVerrGruppe_SZEdit)};

// Controls that the reset sets to "0". They include the control of each amount in
// kBeideRichtungen, so a field added there belongs here too, or the previous run's value stays
// after a reset. The list also has controls that a load does not write, such as DNAnteilEdit and
// DGAnteilEdit; after reset and load these still read "0". Zero rather than an empty text gives
// f.Zahl a number to read when the run is stored.
constexpr const char* kNullFelder[] = {feld::ZeitKontoStdEdit,
                                       feld::UrlaubsKontoTageEdit,
                                       feld::SVFreibetragEdit,
                                       feld::NormalstundenEdit,
                                       feld::MehrstundenEdit,
                                       feld::Ueberstunden50Edit,
                                       feld::Ueberstunden75Edit,
                                       feld::Ueberstunden100Edit,
                                       feld::Ueberstunden200Edit,
                                       feld::davonNachtZuschl,
                                       feld::UrlaubstundenEdit,
                                       feld::FehlstundenEdit,
                                       feld::LohnNormalstundenEdit,
                                       feld::LohnGehaltMehrstundenEdit,
                                       feld::LohnGehaltUeberstunden50Edit,
                                       feld::LohnGehaltUeberstunden75Edit,
                                       feld::LohnGehaltUeberstunden100Edit,
                                       feld::LohnGehaltUeberstunden200Edit,
                                       feld::LohnUrlaubstundenEdit,
                                       feld::LohnFehlstundenEdit,
                                       feld::BruttoEdit,
                                       feld::BruttoGesamtEdit,
                                       feld::SVBeitragsgrundlageEdit,
                                       feld::FABObetragEdit,
                                       feld::SVBeitragsGrundlageSonderzahlungEdit,
                                       feld::DNAnteilEdit,
                                       feld::DGAnteilEdit,
                                       feld::BetragDNAnteilEdit,
                                       feld::DN_KU_Edit,
                                       feld::DN_WF_Edit,
                                       feld::DN_LK_Edit,
                                       feld::DN_SW_Edit,
                                       feld::SV_DN_GesamtEdit,
                                       feld::DN_LK_SZ_Edit,
                                       feld::DN_SW_SZ_Edit,
                                       feld::SV_DN_SZ_GesamtEdit,
                                       feld::BetragDNAnteilSonderZEdit,
                                       feld::SV_AbzGesEdit,
                                       feld::FreibetrEdit,
                                       feld::BMVGbetragEdit,
                                       feld::GrundlageLSTEdit,
                                       feld::LohnsteuerBetragEdit,
                                       feld::NettoBetragEdit,
                                       feld::AuszahlungsbetragEdit,
                                       feld::KrankenschEdit,
                                       feld::SonderzahlungEdit,
                                       feld::VorschussEdit,
                                       feld::SV_Lohn_TageEdit,
                                       feld::ExekutionEdit,
                                       feld::SachbezuegeAbreEdit,
                                       feld::SpesenersatzEdit,
                                       feld::JahressechstelEdit,
                                       feld::J6_reduktionEdit,
                                       feld::UrlaubsersatzSZEdit,
                                       feld::UrlaubsersatzTageEdit,
                                       feld::LstFreibetragSZ,
                                       feld::LstSZ,
                                       feld::LstGesamt,
                                       feld::GrundlLstSZ,
                                       feld::SummeLstFreibetrSZEdit,
                                       feld::SummeSonderZlgEdit,
                                       feld::SZSVfreiEdit,
                                       feld::SueberschreitungEdit,
                                       feld::InnerhSechstelEdit,
                                       feld::InnerhSechstelSVfreiEdit,
                                       feld::SonstSZEdit,
                                       feld::SonstSZSVEdit,
                                       feld::SonstSZLSTEdit,
                                       feld::fiktiveBMGedit,
                                       feld::MVzuschlagEdit,
                                       feld::ServiceEntgelt_eCardEdit,
                                       feld::AMPFG_RueckVerrBetragEdit,
                                       feld::AMPFG_RueckVerrBetrag_SZEdit,
                                       feld::AMPFG_SVGrundlageEdit,
                                       feld::AMPFG_SVGrundlage_SZEdit,
                                       feld::BMVGUebertragungsBetragEdit,
                                       feld::KuLkWfMinderungEdit,
                                       feld::UU_BeitrGrdlUnbezUrlaubEdit,
                                       feld::SA_SZ_AltersteilzeitEdit,
                                       feld::SW_DiffBeitrGrundlEdit,
                                       feld::EH_DiffBeitrGrundlEdit,
                                       feld::AA_AufloesungsabgabeEdit,
                                       feld::BE_BeitragspflEinmalzahlungEdit};

// Amounts are shown with two decimals, so a zero written through here has its decimals, unlike the
// plain "0" of the reset.
std::string Betrag(Dezimal d) { return d.Text(2); }
// A stored amount; a damaged one throws FeldBeschaedigt naming the run and the field.
Dezimal Wert(const AbrechnungsSatz& s, const Feld& x) {
  // An unreadable amount comes back as an empty optional and is not shown as zero, since a zero in
  // the window could be stored again as if it were the run's value. The exception leaves the load
  // midway: the caption and the amounts earlier in the table are already in the window.
  if (auto w = s.R48Wert(x.off)) return *w;
  throw FeldBeschaedigt(s.Bezeichnung(), x.satzfeld);
}

// "monatlich berücksichtigen" as the run took it; nullopt: the run does not say. A run stored
// before the commuter euro was kept apart holds it, negative, in »sonst.SZ LSt«: for an employee
// with a yearly amount that is the commuter euro, taken monthly.
std::optional<bool> PendlereuroHaken(const AbrechnungsSatz& s, const Formularfelder& f) {
  // A record that states its own setting decides alone; the amounts below are looked at just for
  // PendlereuroVorher.
  if (s.PendlereuroStand() != S::PendlereuroVorher) return s.PendlereuroStand() == S::PendlereuroMonatlich;
  // The yearly amount is read from the window and not from the record, so the employee's fields
  // have to be filled before a run is loaded or a main run is consulted.
  const std::optional<Dezimal> jahresbetrag = ZahlAusText(f.Text(feld::BPEND_Edit));
  // Both conditions are needed, because a negative amount alone may be something the clerk typed.
  // With -3.00 stored and a yearly amount of 36.00 the answer is true; with -3.00 and an empty or
  // zero yearly amount it is nullopt, and the callers then leave the tick as it stands. This older
  // case never yields false.
  if (s.SonstSZLST() < Dezimal() && jahresbetrag && *jahresbetrag > Dezimal()) return true;
  return std::nullopt;
}

}  // namespace

void AbrechnungsfelderLoeschen(Formularfelder& f, Formularfelder& zeilen) {
  // The loop comes first and the fields with another default follow. CheckBox32 is not part of the
  // reset: it keeps its state until a load or TeilabrechnungVomHauptlauf finds an answer for it.
  for (const char* n : kNullFelder) f.SetzeText(n, "0");
  f.SetzeText(feld::AbrechnInfoLabel, "Info");
  f.SetzeText(feld::SonderZlgComboBox, "Sonderzahlung");
  f.SetzeText(feld::SZSVfreiTextEdit, "SZ SV frei");
  f.SetzeText(feld::SonstSZTextEdit, "Sonstige SZ");
  // The same default that storing falls back to when this field yields 0.
  f.SetzeText(feld::VVON_Edit, "1");
  f.SetzeText(feld::AMPFG_RueckVerrGruppeEdit, "");
  f.SetzeText(feld::AMPFG_RueckVerrGruppe_SZEdit, "");
  f.SetzeHaken(feld::ohneFreibSZCheckBox, false);
  // These two ticks start set, while the record keeps the opposite of each: a run stored with the
  // defaults holds false for both.
  f.SetzeHaken(feld::BMVGberechnenCheckBox, true);
  f.SetzeHaken(feld::LstBerechnen, true);
  f.SetzeHaken(feld::KEUE_CheckBox, false);
  f.SetzeHaken(feld::ohneKontrollsechstelCB, false);
  // Needed before a load, which skips empty lines: without it, a run with two wage-type lines
  // would show the third row of the run displayed before.
  LohnartenLeeren(zeilen);
}

void AbrechnungInFormular(const AbrechnungsSatz& s, Formularfelder& f, Formularfelder& zeilen,
                          Formularfelder* teilGehalt) {
  f.SetzeText(feld::AbrechnInfoLabel, s.mBSGR() + " " + s.mERGB() + " VG: " + s.mVERG() + " von Tag " +
                                          std::to_string(s.VonDatum()) + " bis " + std::to_string(s.BisDatum()) +
                                          " %LFD " + Betrag(s.mBGMSatzLfd()) + " %SZ " + Betrag(s.mBGMSatzSZ()) +
                                          " AbZu " + TextFeld(s.ZuAbschlaege(), 12));
  // Runs before the single fields below, because one of them, SonstSZLSTEdit, may have to be
  // overwritten after this loop has filled it.
  for (const Feld& x : kBeideRichtungen) f.SetzeText(x.name, Betrag(Wert(s, x)));
  for (const Text& x : kTexteBeide) f.SetzeText(x.name, s.Text(x.off, x.kap));
  // The bases as the mBGM reports them, as a calculation shows them.
  const GemeldeteSVGrundlagen g = SVGrundlagenWieGemeldet(s.SVBeitragsgrundlage(), s.SVBeitragsGrundlageSonderzahlung(),
                                                          s.Sueberschreitung(), s.ueberMaxSVBeitrGrdlSZ());
  // What is shown here can differ from what is stored, because the conversion also takes in the
  // two amounts above the limits. For this reason storing takes the bases from the calculation's
  // values and not from these two controls; reading them back would put converted figures into the
  // record.
  f.SetzeText(feld::SVBeitragsgrundlageEdit, Betrag(g.lfd));
  f.SetzeText(feld::SVBeitragsGrundlageSonderzahlungEdit, Betrag(g.sz));
  f.SetzeText(feld::SV_Lohn_TageEdit, std::to_string(s.SV_Lohn_Tage()));
  f.SetzeText(feld::UrlaubsersatzTageEdit, std::to_string(s.UrlaubsersatzTage().Ganzzahl()));
  // The part-month window is optional; with the default null pointer just the employee window gets
  // the days.
  if (teilGehalt) teilGehalt->SetzeText(feld::TageEdit, std::to_string(s.SV_Lohn_Tage()));
  f.SetzeText(feld::VVON_Edit, std::to_string(s.VVON()));
  f.SetzeHaken(feld::ohneFreibSZCheckBox, s.ohneFreibSZ());
  f.SetzeHaken(feld::KEUE_CheckBox, s.KEUE());
  f.SetzeHaken(feld::ohneKontrollsechstelCB, s.OhneKontrollsechstel());
  if (auto haken = PendlereuroHaken(s, f)) {
    // For a run stored before the separate field existed the answer can only be true. The table
    // loop has then already put the negative amount, say -3.00, into SonstSZLSTEdit, so it is set
    // to zero after the tick is taken over. Left there, it would be stored again in SonstSZLST
    // beside the separate commuter euro. The order matters: PendlereuroHaken reads the record, so
    // clearing the control does not disturb it.
    f.SetzeHaken(feld::CheckBox32, *haken);
    // The commuter euro leaves the field of a run stored before to what the clerk typed.
    if (s.PendlereuroStand() == S::PendlereuroVorher) f.SetzeText(feld::SonstSZLSTEdit, Betrag(Dezimal()));
  }
  // The record holds the negation of both ticks; storing negates them again, so a load followed by
  // a store keeps the values. Changing one side alone would flip the setting on each round trip.
  f.SetzeHaken(feld::BMVGberechnenCheckBox, !s.BMVGberechnen());
  f.SetzeHaken(feld::LstBerechnen, !s.LstBerechnen());
  // Rows are numbered from 1, in the record as in the control names.
  for (int i = 1; i <= kLohnartZeilen; ++i) {
    std::string zeile = s.Lohnarten(i);
    // An unused line leaves its row untouched, which is blank after the reset.
    if (zeile.empty()) continue;
    ZeileInFelder(zeilen, i, EntpackeLohnzeile(zeile));
  }
}

void TeilabrechnungVomHauptlauf(const AbrechnungsSatz& haupt, Formularfelder& f) {
  // The clerk's exception from the control sixth is the employee's year's, not the payment's;
  // the commuter euro the month's.
  f.SetzeHaken(feld::ohneKontrollsechstelCB, haupt.OhneKontrollsechstel());
  // Just the tick is taken over. Unlike a load, this leaves SonstSZLSTEdit alone, because the main
  // run's amounts are not copied into the partial run.
  if (auto haken = PendlereuroHaken(haupt, f)) f.SetzeHaken(feld::CheckBox32, *haken);
}

std::vector<Textfeld> AbrechnungsTextfelder() {
  // The sizes repeat those in kTexteBeide and have to change together with them.
  return {{feld::SonderZlgComboBox, "Text der Sonderzahlung", 50},
          {feld::SZSVfreiTextEdit, "Text der SV-freien Sonderzahlung", 50},
          {feld::SonstSZTextEdit, "Text der sonstigen Sonderzahlung", 50},
          {feld::AMPFG_RueckVerrGruppeEdit, "Rückverrechnungsgruppe", 50},
          {feld::AMPFG_RueckVerrGruppe_SZEdit, "Rückverrechnungsgruppe SZ", 50}};
}

const std::vector<LohnzeilenFeld>& LohnzeilenFelder() {
  // The places of a packed wage-type line (store/Eingabe.h: PackeLohnzeile).
  static const std::vector<LohnzeilenFeld> felder = {
      {feld::CodeEdit, "Code", kLohnzeileCode},
      {feld::AnzahlEdit, "Anzahl", kLohnzeileAnzahl},
      {feld::TextEdit, "Text", kLohnzeileText},
      {feld::SatzEdit, "Satz", kLohnzeileSatz}};
  return felder;
}

std::optional<TextAbgelehnt> AbrechnungsTextePruefen(const Formularfelder& f, const Formularfelder& zeilen) {
  // Stops at the first text refused: the run's own texts come before the rows, and within a row
  // the order is that of LohnzeilenFelder. A bad text in row 2 is thus reported before one in row
  // 5.
  if (auto a = TexteSpeicherbar(f, AbrechnungsTextfelder())) return a;
  for (int i = 1; i <= kLohnartZeilen; ++i)
    for (const LohnzeilenFeld& z : LohnzeilenFelder()) {
      // For row 3 and the first entry this gives the control "CodeEdit3" and the description "Code
      // der Lohnart 3".
      const std::string name = Zeilenfeld(z.name, i),
                        bezeichnung = std::string(z.bezeichnung) + " der Lohnart " + std::to_string(i);
      // The pointers refer to the two strings of this loop pass, so nothing that outlives the pass
      // may keep them.
      if (auto a = TextSpeicherbar(zeilen, {name.c_str(), bezeichnung.c_str(), z.kapazitaet})) return a;
    }
  return std::nullopt;
}

std::optional<AbrechnungsSatz> AbrechnungAusFormular(const Formularfelder& f, const Formularfelder& zeilen,
                                                     const Speicherwerte& w, Rueckfragen& r) {
  const std::string& teil = f.Text(feld::AbrechngComboBox);
  auto monat = GanzzahlAusText(f.Text(feld::MonatComboBox)), jahr = GanzzahlAusText(f.Text(feld::JahrComboBox));
  auto persNr = GanzzahlAusText(f.Text(feld::PersNrEdit));
  auto teilNr = GanzzahlAusText(teil);
  // Month, year and personnel number must be at least 1, while the partial-run number just has to
  // be a whole number, so 0 is accepted. The check comes before a record is begun, so a refused
  // key costs nothing but the message.
  if (!monat || !jahr || !persNr || *monat < 1 || *jahr < 1 || *persNr < 1 || !teilNr) {
    r.Meldung(kSchluesselFehlt);
    return std::nullopt;
  }
  AbrechnungsSatz s;  // every field written; the reserved ones stay zero
  s.SetzeMonat(*monat);
  s.SetzeJahr(*jahr);
  s.SetzePersNr(*persNr);
  s.SetzeTeilabrechnung(*teilNr);
  s.SetzeUnbareLohnarten(true);  // its non-cash rows are in SachbezuegeAbre, not in Brutto
  // Both text tables are written here, though a load reads just the second.
  for (const Text& x : kTexteNurGespeichert) s.SetzeText(x.off, x.kap, f.Text(x.name));
  for (const Text& x : kTexteBeide) s.SetzeText(x.off, x.kap, f.Text(x.name));
  // A blank entry is stored as "1". Trimming serves the test alone: any other text is stored as it
  // stands in the field, spaces included.
  s.SetzemVERG(Getrimmt(f.Text(feld::mVERGedit)).empty() ? "1" : f.Text(feld::mVERGedit));
  // A control without a number throws out of this function. The record is still a local variable
  // then, so the caller never receives a half-filled one.
  for (const Feld& x : kNurGespeichert) s.SetzeR48(x.off, f.Zahl(x.name));
  for (const Feld& x : kBeideRichtungen) s.SetzeR48(x.off, f.Zahl(x.name));
  // What the run paid; the fields show the employee's master values.
  if (w.Gehalt) s.SetzeGehalt(*w.Gehalt);
  // Without a salary paid, »Gehalt« is the hourly wage the hours are paid at.
  s.SetzeGehaltArt(w.Gehalt ? S::GehaltMonat : S::GehaltStunde);
  // Has to follow the table loops, which have already written the window's figure. Without a value
  // from the calculation that figure stands, as it does for the salary above and NormArbeitszeit
  // below.
  if (w.Zulage) s.SetzeZulage(*w.Zulage);
  s.SetzeSVBeitragsgrundlage(w.SVBeitragsgrundlage);
  s.SetzeSVBeitragsGrundlageSonderzahlung(w.SVBeitragsGrundlageSonderzahlung);
  s.SetzegehoertZuStandort(f.Ganzzahl(feld::gehoertZuStandortEdit));
  s.SetzeSozialeStellung(f.Ganzzahl(feld::SozialeStellungEdit));
  s.SetzeKostenstelle(f.Ganzzahl(feld::KostenstelleEdit));
  s.SetzeSV_Lohn_Tage(f.Ganzzahl(feld::SV_Lohn_TageEdit));
  // The days are counted in whole numbers and kept as a decimal in the record; a load turns them
  // back with Ganzzahl.
  s.SetzeUrlaubsersatzTage(Dezimal(UrlaubsersatzTage(f)));
  s.SetzeVonDatum(ZiffernAlsZahl(f.Text(feld::VonDatumEdit)));
  s.SetzeBisDatum(ZiffernAlsZahl(f.Text(feld::BisDatumEdit)));
  int32_t vvon = ZiffernAlsZahl(f.Text(feld::VVON_Edit));
  // Zero is not stored: it becomes 1, the value a reset shows.
  s.SetzeVVON(vvon == 0 ? 1 : vvon);
  s.SetzeAlleinverdiener(f.Haken(feld::Alleinverdiener));
  s.SetzeGeschaeftsFuehrer(f.Haken(feld::GeschaeftsFuehrerCheckBox));
  s.SetzeueberSechzig(f.Haken(feld::ueberSechzigCheckBox));
  s.SetzeHalbPvBeitrag(f.Haken(feld::HalbPvBeitragCB));
  s.SetzeohneFreibSZ(f.Haken(feld::ohneFreibSZCheckBox));
  s.SetzeKEUE(f.Haken(feld::KEUE_CheckBox));
  s.SetzeOhneKontrollsechstel(f.Haken(feld::ohneKontrollsechstelCB));
  s.SetzeKontrollsechstelLst(w.KontrollsechstelLst);
  s.SetzeKontrollsechstelBetrag(w.KontrollsechstelBetrag);
  s.SetzeKontrollsechstelSV(w.KontrollsechstelSV);
  s.SetzeGewinnbeteiligungSV(w.GewinnbeteiligungSV);
  // A run stored here always states one of the two settings, never PendlereuroVorher, so a later
  // load follows the tick and does not have to infer it from the sign of an amount.
  s.SetzePendlereuroStand(f.Haken(feld::CheckBox32) ? S::PendlereuroMonatlich : S::PendlereuroNicht);
  s.SetzePendlereuro(w.Pendlereuro);
  // Negated, as the load does in the other direction: a set tick is stored as false.
  s.SetzeBMVGberechnen(!f.Haken(feld::BMVGberechnenCheckBox));
  s.SetzeLstBerechnen(!f.Haken(feld::LstBerechnen));
  s.SetzemBGMSatzLfd(w.mBGMSatzLfd);
  s.SetzemBGMSatzSZ(w.mBGMSatzSZ);
  // These bases have no entry in the field tables and no control is read for them; the
  // calculation's values are their sole source here.
  s.SetzeKUGrundlage(w.KUGrundlage);
  s.SetzeWFGrundlage(w.WFGrundlage);
  s.SetzeLKGrundlage(w.LKGrundlage);
  s.SetzeSWGrundlage(w.SWGrundlage);
  s.SetzeIEGrundlage(w.IEGrundlage);
  s.SetzeNBGrundlage(w.NBGrundlage);
  s.SetzeDbDzKommStFreierBetrag(w.DbDzKommStFreierBetrag);
  s.SetzeueberMaxSVBeitrGrdlSZ(w.ueberMaxSVBeitrGrdlSZ);
  if (w.NormArbeitszeit) s.SetzeNormArbeitszeit(*w.NormArbeitszeit);
  ZuAbschlaege flags{};
  // The control's name is the code followed by "_CB", and the tick goes to the same index as its
  // code. ZuAbschlaegeKennung receives the ticks by position alone, so the order of the codes must
  // match what it expects.
  for (size_t k = 0; k < flags.size(); ++k) flags[k] = f.Haken(std::string(ZuAbschlaegeCodes[k]) + "_CB");
  s.SetzeZuAbschlaege(ZuAbschlaegeKennung(flags));
  // Goes through all rows, blank ones included, so each line keeps its row number and a gap
  // between two filled rows survives storing and loading.
  for (int i = 1; i <= kLohnartZeilen; ++i) s.SetzeLohnarten(i, PackeLohnzeile(ZeileAusFeldern(zeilen, i)));
  return s;
}

}  // namespace tessra
