/*
 * Moves one payroll record between AbrechnungsSatz and the named controls of two Formularfelder
 * tables, one for the main window and one for the wage-type rows. Tables pair a record offset with
 * a control name, and the loading and storing loops run over them; what needs conversion is
 * handled line by line. Storing reads more controls than loading fills, so the remaining ones must
 * be set elsewhere before a record is stored. Some bases and rates come from Speicherwerte when
 * storing, not from the window text.
 */
#include "payroll/AbrechnungBindung.h"

#include "payroll/Lohnarten.h"
#include "store/Eingabe.h"
#include "store/Feldformate.h"

namespace tessra {
namespace {

using S = AbrechnungsSatz;

// One amount: where it lies in the record and which control shows it. The same entry serves both
// directions, so loading and storing cannot drift apart.
struct Feld {
  size_t off;
  const char* name;
};
// Builds both halves from one member name: F(Brutto) gives Brutto_Offset and "BruttoEdit".
// Controls that do not follow the "Edit" pattern need FN with the name spelled out.
#define F(n) Feld{S::n##_Offset, #n "Edit"}
#define FN(n, w) Feld{S::n##_Offset, w}

// Amounts stored from the window and never loaded back.
constexpr Feld kNurGespeichert[] = {
    F(Gehalt),           F(Stundenlohn),     F(Zulage),        F(FreibetrLtMitteilg), F(NormArbeitszeit),
    F(DNAnteil),         F(KommPlus),        F(LandarbFrei),   F(SonstSteuerfr),      F(AuslandsTaet),
    F(freiwillBeitr),    F(Teilentgelt),     F(TageTeilentgelt), F(Freibetrag),       F(MehrstdSatz),
    F(MehrstdZuschlag),  F(Zukunftssicherung), F(AuslPensDG)};

// Amounts stored and loaded.
constexpr Feld kBeideRichtungen[] = {
    F(Normalstunden), F(Mehrstunden), F(Ueberstunden50), F(Ueberstunden75), F(Ueberstunden100),
    F(Ueberstunden200), F(Urlaubstunden), F(Fehlstunden), F(LohnNormalstunden), F(LohnGehaltMehrstunden),
    F(LohnGehaltUeberstunden50), F(LohnGehaltUeberstunden75), F(LohnGehaltUeberstunden100),
    F(LohnGehaltUeberstunden200), FN(davonNachtZuschl, "davonNachtZuschl"), F(LohnUrlaubstunden),
    F(LohnFehlstunden), F(Brutto), F(BetragDNAnteil), FN(DN_KU, "DN_KU_Edit"), FN(DN_WF, "DN_WF_Edit"),
    FN(DN_LK, "DN_LK_Edit"), FN(DN_SW, "DN_SW_Edit"), F(Sonderzahlung), F(BetragDNAnteilSonderZ),
    FN(DN_LK_SZ, "DN_LK_SZ_Edit"), FN(DN_SW_SZ, "DN_SW_SZ_Edit"), F(BruttoGesamt), F(SV_AbzGes), F(Freibetr),
    F(GrundlageLST), F(LohnsteuerBetrag), F(NettoBetrag), F(Spesenersatz), F(Vorschuss), F(Auszahlungsbetrag),
    F(Krankensch), F(SachbezuegeAbre), FN(LstFreibetragSZ, "LstFreibetragSZ"), F(SZSVfrei), F(Sueberschreitung),
    F(InnerhSechstel), F(InnerhSechstelSVfrei), F(SonstSZ), F(SonstSZSV), F(SonstSZLST), F(SVFreibetrag),
    FN(LstGesamt, "LstGesamt"), FN(LstSZ, "LstSZ"), FN(GrundlLstSZ, "GrundlLstSZ"), F(SV_DN_Gesamt),
    F(SV_DN_SZ_Gesamt), FN(fiktiveBMG, "fiktiveBMGedit"), F(BMVGbetrag), F(MVzuschlag), F(ServiceEntgelt_eCard),
    F(BMVGUebertragungsBetrag), F(AMPFG_RueckVerrBetrag), F(AMPFG_RueckVerrBetrag_SZ), F(AMPFG_SVGrundlage),
    F(AMPFG_SVGrundlage_SZ), F(ZeitKontoStd), F(UrlaubsKontoTage), F(Exekution), F(Jahressechstel),
    F(J6_reduktion), F(UU_BeitrGrdlUnbezUrlaub), F(SA_SZ_Altersteilzeit), F(SW_DiffBeitrGrundl),
    F(EH_DiffBeitrGrundl), F(AA_Aufloesungsabgabe), F(BE_BeitragspflEinmalzahlung), F(FABObetrag),
    F(KuLkWfMinderung)};

// A text in the record. The capacity kap goes to the reading and the writing call alike, so it
// must match the room reserved at that offset.
struct Text {
  size_t off, kap;
  const char* name;
};
#define T(n, kap, w) Text{S::n##_Offset, kap, w}
// Loading a record leaves these controls untouched.
constexpr Text kTexteNurGespeichert[] = {
    T(FamName, 50, "FamNameEdit"), T(Vorname, 50, "VornameEdit"), T(Ort, 50, "OrtEdit"), T(Bank, 50, "BankEdit"),
    T(BankKtoNr, 50, "BankKtoNrEdit"), T(Beitragsgruppe, 50, "BeitragsgruppeComboBox"),
    T(Bemerkungen, 100, "BemerkungenEdit"), T(mBSGR, 50, "mBSGRedit"), T(mERGB, 50, "mERGBedit")};
constexpr Text kTexteBeide[] = {T(SonderZlg, 50, "SonderZlgComboBox"), T(SZSVfreiText, 50, "SZSVfreiTextEdit"),
                                T(SonstSZText, 50, "SonstSZTextEdit"),
                                T(AMPFG_RueckVerrGruppe, 50, "AMPFG_RueckVerrGruppeEdit"),
                                T(AMPFG_RueckVerrGruppe_SZ, 50, "AMPFG_RueckVerrGruppe_SZEdit")};

// Controls that clearing sets to "0". The list is kept by hand beside the tables above: a new
// amount in kBeideRichtungen needs its control here as well, or clearing leaves the old figure
// standing. The text has to be "0" and not empty, because Formularfelder::Zahl throws on an empty
// text when the record is stored.
constexpr const char* kNullFelder[] = {
    "ZeitKontoStdEdit", "UrlaubsKontoTageEdit", "SVFreibetragEdit", "NormalstundenEdit", "MehrstundenEdit",
    "Ueberstunden50Edit", "Ueberstunden75Edit", "Ueberstunden100Edit", "Ueberstunden200Edit", "davonNachtZuschl",
    "UrlaubstundenEdit", "FehlstundenEdit", "LohnNormalstundenEdit", "LohnGehaltMehrstundenEdit",
    "LohnGehaltUeberstunden50Edit", "LohnGehaltUeberstunden75Edit", "LohnGehaltUeberstunden100Edit",
    "LohnGehaltUeberstunden200Edit", "LohnUrlaubstundenEdit", "LohnFehlstundenEdit", "BruttoEdit",
    "BruttoGesamtEdit", "SVBeitragsgrundlageEdit", "FABObetragEdit", "SVBeitragsGrundlageSonderzahlungEdit",
    "DNAnteilEdit", "DGAnteilEdit", "BetragDNAnteilEdit", "DN_KU_Edit", "DN_WF_Edit", "DN_LK_Edit", "DN_SW_Edit",
    "SV_DN_GesamtEdit", "DN_LK_SZ_Edit", "DN_SW_SZ_Edit", "SV_DN_SZ_GesamtEdit", "BetragDNAnteilSonderZEdit",
    "SV_AbzGesEdit", "FreibetrEdit", "BMVGbetragEdit", "GrundlageLSTEdit", "LohnsteuerBetragEdit",
    "NettoBetragEdit", "AuszahlungsbetragEdit", "KrankenschEdit", "SonderzahlungEdit", "VorschussEdit",
    "SV_Lohn_TageEdit", "ExekutionEdit", "SachbezuegeAbreEdit", "SpesenersatzEdit", "JahressechstelEdit",
    "J6_reduktionEdit", "LstFreibetragSZ", "LstSZ", "LstGesamt", "GrundlLstSZ", "SummeLstFreibetrSZEdit",
    "SummeSonderZlgEdit", "SZSVfreiEdit", "SueberschreitungEdit", "InnerhSechstelEdit", "InnerhSechstelSVfreiEdit",
    "SonstSZEdit", "SonstSZSVEdit", "SonstSZLSTEdit", "fiktiveBMGedit", "MVzuschlagEdit",
    "ServiceEntgelt_eCardEdit", "AMPFG_RueckVerrBetragEdit", "AMPFG_RueckVerrBetrag_SZEdit",
    "AMPFG_SVGrundlageEdit", "AMPFG_SVGrundlage_SZEdit", "BMVGUebertragungsBetragEdit", "KuLkWfMinderungEdit",
    "UU_BeitrGrdlUnbezUrlaubEdit", "SA_SZ_AltersteilzeitEdit", "SW_DiffBeitrGrundlEdit", "EH_DiffBeitrGrundlEdit",
    "AA_AufloesungsabgabeEdit", "BE_BeitragspflEinmalzahlungEdit"};

std::string Betrag(Dezimal d) { return d.Text(2); }

// Digits only, as a number; a digit string too long for the field counts as 0.
int32_t ZiffernZahl(std::string_view text) {
  // Separators and signs drop out before parsing, so "1.02" becomes 102. A text without digits
  // leaves nothing to parse and also gives 0.
  std::string z = NurZiffern(text);
  auto n = GanzzahlAusText(z);
  return n ? *n : 0;
}

}  // namespace

// Puts the calculation controls back to their starting values and empties the wage-type rows.
// Controls from the store-only lists are left alone, apart from DNAnteilEdit, which is among the
// zeroed names.
void AbrechnungsfelderLoeschen(Formularfelder& f, Formularfelder& zeilen) {
  for (const char* n : kNullFelder) f.SetzeText(n, "0");
  f.SetzeText("AbrechnInfoLabel", "Info");
  f.SetzeText("SonderZlgComboBox", "Sonderzahlung");
  f.SetzeText("SZSVfreiTextEdit", "SZ SV frei");
  f.SetzeText("SonstSZTextEdit", "Sonstige SZ");
  // The starting value is 1, the same value that storing puts in place of 0.
  f.SetzeText("VVON_Edit", "1");
  f.SetzeText("AMPFG_RueckVerrGruppeEdit", "");
  f.SetzeText("AMPFG_RueckVerrGruppe_SZEdit", "");
  f.SetzeHaken("ohneFreibSZCheckBox", false);
  // Ticked here means false in the record, since both directions invert this flag and
  // LstBerechnen.
  f.SetzeHaken("BMVGberechnenCheckBox", true);
  f.SetzeHaken("LstBerechnen", true);
  f.SetzeHaken("KEUE_CheckBox", false);
  LohnartenLeeren(zeilen);
}

// Fills the window from a record. Only controls with a counterpart here are overwritten, so clear
// the window first if nothing of the previous record may remain. teilGehalt may be null; otherwise
// it receives the number of insurance days too.
void AbrechnungInFormular(const AbrechnungsSatz& s, Formularfelder& f, Formularfelder& zeilen,
                          Formularfelder* teilGehalt) {
  // For display only: storing does not read this label back but takes the two rates from
  // Speicherwerte.
  f.SetzeText("AbrechnInfoLabel", s.mBSGR() + " " + s.mERGB() + " VG: " + s.mVERG() + " von Tag " +
                                      std::to_string(s.VonDatum()) + " bis " + std::to_string(s.BisDatum()) +
                                      " %LFD " + Betrag(s.mBGMSatzLfd()) + " %SZ " + Betrag(s.mBGMSatzSZ()) +
                                      " AbZu " + TextFeld(s.ZuAbschlaege(), 12));
  for (const Feld& x : kBeideRichtungen) f.SetzeText(x.name, Betrag(s.R48(x.off)));
  for (const Text& x : kTexteBeide) f.SetzeText(x.name, s.Text(x.off, x.kap));
  // A negative special-payment base belongs to the current-pay base.
  Dezimal sz = s.SVBeitragsGrundlageSonderzahlung();
  // The sum of both bases stays the same: 1000.00 and -200.00 are shown as 800.00 and 0.00. The
  // record itself is not changed.
  if (sz < Dezimal()) {
    f.SetzeText("SVBeitragsgrundlageEdit", Betrag(s.SVBeitragsgrundlage() + sz));
    f.SetzeText("SVBeitragsGrundlageSonderzahlungEdit", Betrag(Dezimal()));
  } else {
    f.SetzeText("SVBeitragsgrundlageEdit", Betrag(s.SVBeitragsgrundlage()));
    f.SetzeText("SVBeitragsGrundlageSonderzahlungEdit", Betrag(sz));
  }
  f.SetzeText("SV_Lohn_TageEdit", std::to_string(s.SV_Lohn_Tage()));
  if (teilGehalt) teilGehalt->SetzeText("TageEdit", std::to_string(s.SV_Lohn_Tage()));
  f.SetzeText("VVON_Edit", std::to_string(s.VVON()));
  f.SetzeHaken("ohneFreibSZCheckBox", s.ohneFreibSZ());
  f.SetzeHaken("KEUE_CheckBox", s.KEUE());
  // The record holds the opposite of the tick, so a zero flag shows a ticked box. The inversion
  // must match the one used when storing.
  f.SetzeHaken("BMVGberechnenCheckBox", !s.BMVGberechnen());
  f.SetzeHaken("LstBerechnen", !s.LstBerechnen());
  for (int i = 1; i <= kLohnartZeilen; ++i) {
    std::string zeile = s.Lohnarten(i);
    // An empty packed row is skipped without touching its controls, so whatever the row showed
    // before stays there.
    if (zeile.empty()) continue;
    ZeileInFelder(zeilen, i, EntpackeLohnzeile(zeile));
  }
}

// Builds a complete record from the window. Missing or unusable keys give a message and an empty
// result; a bad number in another field throws Konvertierungsfehler from Zahl or Ganzzahl instead.
// Either way the caller gets no half-filled record, because s is local until it is returned.
std::optional<AbrechnungsSatz> AbrechnungAusFormular(const Formularfelder& f, const Formularfelder& zeilen,
                                                     const Speicherwerte& w, Rueckfragen& r) {
  const std::string& teil = f.Text("AbrechngComboBox");
  auto monat = GanzzahlAusText(f.Text("MonatComboBox")), jahr = GanzzahlAusText(f.Text("JahrComboBox"));
  auto persNr = GanzzahlAusText(f.Text("PersNrEdit"));
  auto teilNr = GanzzahlAusText(teil);
  // Month, year and personnel number must be at least 1, while the part number only has to be an
  // integer, so 0 is accepted. The tests for empty values come before the dereferences they
  // protect.
  if (!monat || !jahr || !persNr || *monat < 1 || *jahr < 1 || *persNr < 1 || !teilNr) {
    r.Meldung(kSchluesselFehlt);
    return std::nullopt;
  }
  AbrechnungsSatz s;  // every field written; the reserved ones stay zero
  s.SetzeMonat(*monat);
  s.SetzeJahr(*jahr);
  s.SetzePersNr(*persNr);
  s.SetzeTeilabrechnung(*teilNr);
  for (const Text& x : kTexteNurGespeichert) s.SetzeText(x.off, x.kap, f.Text(x.name));
  for (const Text& x : kTexteBeide) s.SetzeText(x.off, x.kap, f.Text(x.name));
  // A blank entry is stored as "1"; any other text is stored as typed, not trimmed.
  s.SetzemVERG(Getrimmt(f.Text("mVERGedit")).empty() ? "1" : f.Text("mVERGedit"));
  // Each control listed must hold a valid number, since a missing or empty one throws. The table
  // order decides which bad field is reported first.
  for (const Feld& x : kNurGespeichert) s.SetzeR48(x.off, f.Zahl(x.name));
  for (const Feld& x : kBeideRichtungen) s.SetzeR48(x.off, f.Zahl(x.name));
  s.SetzeSVBeitragsgrundlage(w.SVBeitragsgrundlage);
  s.SetzeSVBeitragsGrundlageSonderzahlung(w.SVBeitragsGrundlageSonderzahlung);
  s.SetzegehoertZuStandort(f.Ganzzahl("gehoertZuStandortEdit"));
  s.SetzeSozialeStellung(f.Ganzzahl("SozialeStellungEdit"));
  s.SetzeKostenstelle(f.Ganzzahl("KostenstelleEdit"));
  s.SetzeSV_Lohn_Tage(f.Ganzzahl("SV_Lohn_TageEdit"));
  // Unlike the Ganzzahl fields above, an empty or overlong entry here does not throw but is stored
  // as 0.
  s.SetzeVonDatum(ZiffernZahl(f.Text("VonDatumEdit")));
  s.SetzeBisDatum(ZiffernZahl(f.Text("BisDatumEdit")));
  int32_t vvon = ZiffernZahl(f.Text("VVON_Edit"));
  // An empty, zero or overlong entry ends up as 1.
  s.SetzeVVON(vvon == 0 ? 1 : vvon);
  s.SetzeAlleinverdiener(f.Haken("Alleinverdiener"));
  s.SetzeGeschaeftsFuehrer(f.Haken("GeschaeftsFuehrerCheckBox"));
  s.SetzeueberSechzig(f.Haken("ueberSechzigCheckBox"));
  s.SetzeHalbPvBeitrag(f.Haken("HalbPvBeitragCB"));
  s.SetzeohneFreibSZ(f.Haken("ohneFreibSZCheckBox"));
  s.SetzeKEUE(f.Haken("KEUE_CheckBox"));
  // Inverted as in loading; changing only one side would flip the box each time a record is stored
  // and loaded again.
  s.SetzeBMVGberechnen(!f.Haken("BMVGberechnenCheckBox"));
  s.SetzeLstBerechnen(!f.Haken("LstBerechnen"));
  s.SetzemBGMSatzLfd(w.mBGMSatzLfd);
  s.SetzemBGMSatzSZ(w.mBGMSatzSZ);
  s.SetzeKUGrundlage(w.KUGrundlage);
  s.SetzeWFGrundlage(w.WFGrundlage);
  s.SetzeLKGrundlage(w.LKGrundlage);
  s.SetzeSWGrundlage(w.SWGrundlage);
  s.SetzeIEGrundlage(w.IEGrundlage);
  s.SetzeNBGrundlage(w.NBGrundlage);
  s.SetzeDbDzKommStFreierBetrag(w.DbDzKommStFreierBetrag);
  s.SetzeueberMaxSVBeitrGrdlSZ(w.ueberMaxSVBeitrGrdlSZ);
  ZuAbschlaege flags{};
  // The box name is the code plus "_CB", and flag k belongs to code k, so the order of
  // ZuAbschlaegeCodes decides the position. A box that was never set counts as unticked.
  for (size_t k = 0; k < flags.size(); ++k) flags[k] = f.Haken(std::string(ZuAbschlaegeCodes[k]) + "_CB");
  s.SetzeZuAbschlaege(ZuAbschlaegeKennung(flags));
  // Rows count from 1, and each one is written, including those left empty in the window.
  for (int i = 1; i <= kLohnartZeilen; ++i) s.SetzeLohnarten(i, PackeLohnzeile(ZeileAusFeldern(zeilen, i)));
  return s;
}

}  // namespace tessra
