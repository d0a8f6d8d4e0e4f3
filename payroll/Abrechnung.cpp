/*
 * Calculates one employee's payslip on the form's fields, which serve as input, intermediate store
 * and result. AbrechnungBerechnen fills empty fields, refuses input it cannot calculate, reads the
 * earlier runs of the year and then runs Stufe1, Stufe2Grundlagen, Stufe2Beitraege and Stufe3.
 * Their order is fixed, because each stage reads fields and members of werte that the stages
 * before it have set. werte outlives a single calculation, so its sums are reset or assigned anew
 * at the start of a run. SpeicherwerteBerechnen finally derives the bases to be stored from the
 * finished fields and werte.
 */
#include "payroll/Abrechnung.h"

#include <algorithm>
#include <array>

#include "payroll/Ausgabewerte.h"
#include "payroll/Lohnsteuer.h"

namespace tessra {

std::string Meldungstexte::UnbekannteGruppe(const std::string& gruppe) {
  return "Die Beschäftigtengruppe \"" + gruppe +
         "\" ist nicht bekannt, für sie gibt es keine Beitragssätze. Die Abrechnung wurde nicht berechnet. Bitte "
         "wählen Sie eine gültige Beschäftigtengruppe aus!";
}

namespace {

constexpr const char* kNullKomma[] = {
    "SonderzahlungEdit", "SZSVfreiEdit", "StundenlohnEdit", "MehrstdSatzEdit", "MehrstdZuschlagEdit",
    "NormalstundenEdit", "ZeitKontoStdEdit", "UrlaubsKontoTageEdit", "MehrstundenEdit", "Ueberstunden50Edit",
    "Ueberstunden75Edit", "Ueberstunden100Edit", "Ueberstunden200Edit", "UrlaubstundenEdit", "FehlstundenEdit",
    "GehaltEdit", "LohnNormalstundenEdit", "LohnGehaltMehrstundenEdit", "LohnGehaltUeberstunden50Edit",
    "LohnGehaltUeberstunden75Edit", "LohnGehaltUeberstunden100Edit", "LohnGehaltUeberstunden200Edit",
    "davonNachtZuschl", "LohnUrlaubstundenEdit", "LohnFehlstundenEdit", "ZulageEdit", "SonstSZEdit",
    "SonstSZSVEdit", "SonstSZLSTEdit", "LohnsteuerBetragEdit", "SpesenersatzEdit", "VorschussEdit",
    "ExekutionEdit", "JahressechstelEdit", "J6_reduktionEdit", "KrankenschEdit", "FreibetragEdit",
    "SVFreibetrEdit", "SachbezuegeEdit", "UrlaubsAnspruchEdit", "NormArbeitszeitEdit", "RestUrlaubEdit",
    "ZeitKontoEdit", "FreibetrLtMitteilgEdit", "BMVGbetragEdit", "MVzuschlagEdit", "BMVGUebertragungsBetragEdit",
    "ServiceEntgelt_eCardEdit", "LandarbFreiEdit", "SonstSteuerfrEdit", "AuslandsTaetEdit", "freiwillBeitrEdit",
    "AufrollungEdit", "TeilentgeltEdit", "TageTeilentgeltEdit", "DbDzKommStFreierBetragEdit", "KommPlusEdit",
    "ZukunftssicherungEdit", "AuslPensDGEdit", "ENTW_Edit", "PREI_Edit", "BPEND_Edit", "BSROL_Edit", "WERK_Edit",
    "UEBMO_Edit", "FamBonusMonatlEdit", "KFABO_edit"};
constexpr const char* kNull[] = {"PersNrEdit",          "SV_Lohn_TageEdit", "PLZEdit",
                                 "SozialeStellungEdit", "AnzahlKinderEdit", "KostenstelleEdit",
                                 "gehoertZuStandortEdit"};

// Groups outside the low-income reduction.
constexpr std::string_view kOhneAMPFG[] = {"B511", "B160", "B161", "B142", "B144", "B146", "B140", "B135", "B110",
                                           "B060", "B061", "B030", "B040", "B042", "B028", "B999", "B010"};
// These groups take gruppeLehrling and satzLehrling from a bracket instead of its ordinary group
// and rate.
constexpr std::string_view kLehrlinge[] = {"B044", "B045", "B138", "B139", "B148", "B149", "B153", "B155"};
// Old groups whose rate keeps its full pension share.
constexpr std::string_view kOhneHalbPV[] = {"N13e", "N21r", "N22u", "N22r", "N23a", "N23u"};

template <size_t N>
bool Enthaelt(const std::string_view (&liste)[N], std::string_view s) {
  return std::find(std::begin(liste), std::end(liste), s) != std::end(liste);
}

// The upper limit is applied last and wins if the limits cross. Begrenzt(900, 0, 300) gives 300,
// Begrenzt(-50, 0, 300) gives 0.
Dezimal Begrenzt(Dezimal x, Dezimal unten, Dezimal oben) { return Min(Max(x, unten), oben); }

// The group is a view of text held elsewhere, so the callers copy it into a std::string before
// storing it.
struct AMPFGTreffer {
  std::string_view gruppe;
  Dezimal satz;
};

// Each bracket excludes its lower end and includes its upper one: with steps ending at 1000 and
// 1200, 1000 falls in the first and 1000.01 in the second. The steps must be in ascending order,
// as each end becomes the next start. Zero, a negative value or one above the last step finds
// nothing, which the caller treats as no reduction.
std::optional<AMPFGTreffer> AMPFGStufeSuchen(const Ausgabewerte& a, Dezimal v, bool lehrling) {
  Dezimal unten;
  for (const AMPFGStufe& s : a.ampfg) {
    if (v > unten && v <= s.bis) {
      if (lehrling) return AMPFGTreffer{s.gruppeLehrling, s.satzLehrling};
      return AMPFGTreffer{s.gruppe, s.satz};
    }
    unten = s.bis;
  }
  return std::nullopt;
}

std::string Allgemein(Dezimal d) { return Bruch(d).AllgemeinText(); }

}  // namespace

// Only empty fields are filled, typed values stay. As this is the first step of
// AbrechnungBerechnen, the zeros remain in the form even when the calculation is then refused.
void Lohnabrechnung::LeereZahlenfelderNull() {
  for (const char* n : kNullKomma)
    if (f_.Text(n).empty()) f_.SetzeText(n, "0,00");
  for (const char* n : kNull)
    if (f_.Text(n).empty()) f_.SetzeText(n, "0");
  if (f_.Text("ArtDesLohnzettelsEdit").empty()) f_.SetzeText("ArtDesLohnzettelsEdit", "01");
}

// Removes results of an earlier calculation that the stages would not overwrite in every case.
// LohnNormalstundenEdit, for example, is written for workers only; left standing after a change to
// a salaried employee, it would still be added to gross pay. A sixth entered by hand is kept, and
// so are GrundlLstSZ and LstSZ while LstBerechnen is off, because Stufe3 then works with the
// values in the form.
void Lohnabrechnung::BerechnungsfelderLoeschen() {
  for (const char* n : {"InnerhSechstelEdit", "SueberschreitungEdit", "InnerhSechstelSVfreiEdit"})
    f_.SetzeText(n, "0,00");
  if (!f_.Haken("JSmanuellCB")) f_.SetzeText("JahressechstelEdit", "0,00");
  f_.SetzeText("LstFreibetragSZ", "0,00");
  if (f_.Haken("LstBerechnen")) {
    f_.SetzeText("GrundlLstSZ", "0,00");
    f_.SetzeText("LstSZ", "0,00");
  }
  for (const char* n : {"LstGesamt", "LohnNormalstundenEdit", "LohnGehaltMehrstundenEdit",
                        "LohnGehaltUeberstunden50Edit", "LohnGehaltUeberstunden75Edit",
                        "LohnGehaltUeberstunden100Edit", "LohnGehaltUeberstunden200Edit", "LohnUrlaubstundenEdit",
                        "LohnFehlstundenEdit", "fiktiveBMGedit"})
    f_.SetzeText(n, "0,00");
}

Lohnabrechnung::Schluessel Lohnabrechnung::LaufSchluessel() const {
  Schluessel s{};
  s.persNr = f_.Ganzzahl("PersNrEdit");
  s.monat = f_.Ganzzahl("MonatComboBox");
  s.jahr = f_.Ganzzahl("JahrComboBox");
  // An empty selection counts as partial run 0, which places it before the numbered partial runs
  // of the same month.
  s.teil = f_.Text("AbrechngComboBox").empty() ? 0 : f_.Ganzzahl("AbrechngComboBox");
  return s;
}

// Returns nullopt when the history cannot be read, which callers must keep apart from an empty
// list, meaning no earlier runs. For month 6, partial run 1, it yields months 1 to 5 and partial
// run 0 of month 6, but not the stored copy of the run being calculated.
std::optional<std::vector<FruehererLauf>> Lohnabrechnung::FruehereLaeufe(bool nurTeil0und1) {
  Schluessel s = LaufSchluessel();
  std::vector<FruehererLauf> alle;
  if (historie_.LaeufeDesJahres(s.persNr, s.jahr, alle) == HistorieStatus::NichtLesbar) {
    // Taking an unreadable file as "no earlier runs" would grant the
    // allowance again and skip the annual ceiling.
    r_.Meldung(Meldungstexte::kAbrechnungsdateiBelegt);
    return std::nullopt;
  }
  std::vector<FruehererLauf> laeufe;
  for (const FruehererLauf& l : alle) {
    if (l.Teilabrechnung < 0 || l.Teilabrechnung > 31) continue;
    if (nurTeil0und1 && l.Teilabrechnung > 1) continue;
    // Earlier partial runs of the same month count as well, so that a second
    // special payment in one month cannot use the sixth, the allowance or the
    // ceiling again.
    if (l.Monat >= 1 && (l.Monat < s.monat || (l.Monat == s.monat && l.Teilabrechnung < s.teil)))
      laeufe.push_back(l);
  }
  return laeufe;
}

// Reads the earlier runs itself, whereas AbrechnungBerechnen reads them once and passes the list
// through Stufe1 to Jahressechstel.
bool Lohnabrechnung::JahressechstelBerechnen() {
  auto laeufe = FruehereLaeufe(false);
  if (!laeufe) return false;
  Jahressechstel(*laeufe);
  return true;
}

void Lohnabrechnung::Jahressechstel(const std::vector<FruehererLauf>& laeufe) {
  Rechenwerte& w = werte;
  // These sums are built up with += below, so without the reset a second calculation would count
  // the earlier runs twice.
  w.SummeSZBisher = w.SummeSonderZlgBisher = w.SummeLstFreibetrSZBisher = w.SummeSZnachSVBisher = Dezimal();
  int m = f_.Ganzzahl("MonatComboBox");
  int erster = m;
  Dezimal p;
  for (const FruehererLauf& l : laeufe) {
    erster = std::min(erster, l.Monat);
    p += l.Brutto + l.SachbezuegeAbre;
    w.SummeLstFreibetrSZBisher += l.LstFreibetragSZ;
    w.SummeSonderZlgBisher += l.Sonderzahlung + l.SZSVfrei;
    w.SummeSZBisher += l.Sonderzahlung;
    // The floor applies to each run separately, so a run whose contributions exceed its special
    // payments does not reduce the sum of the others.
    w.SummeSZnachSVBisher += Max(Dezimal(), l.InnerhSechstel + l.InnerhSechstelSVfrei - l.SV_DN_SZ_Gesamt);
  }
  // Adds the current run, which is not in the list. BruttoEdit must therefore be up to date before
  // this method is called.
  p += Z("BruttoEdit") + Z("SachbezuegeAbreEdit");
  // Twice the average monthly pay since the first month with a run; months
  // in between without a run count as months.
  int monate = m <= 1 ? 1 : m - erster + 1;
  // With the first run in March and the current one in June, 6 - 3 + 1 = 4 months count; total pay
  // of 12,000 then gives 12,000 * 2 / 4 = 6,000, less the reduction. The divisor is at least 1, as
  // erster starts at the current month and can only become smaller.
  Bruch j = Bruch(p) * 2 / monate;
  if (!f_.Haken("JSmanuellCB")) f_.SetzeText("JahressechstelEdit", (j - Bruch(Z("J6_reduktionEdit"))).AllgemeinText());
  f_.SetzeText("SummeLstFreibetrSZEdit", Allgemein(w.SummeLstFreibetrSZBisher));
  f_.SetzeText("SummeSonderZlgEdit", Allgemein(w.SummeSonderZlgBisher));
}

// The total includes the current run as it stands in the form; of the earlier ones, partial runs 0
// and 1 count. Returns nullopt when they cannot be read.
std::optional<Dezimal> Lohnabrechnung::LfdBezuegeBisher() {
  auto laeufe = FruehereLaeufe(true);
  if (!laeufe) return std::nullopt;
  Dezimal s = Z("BruttoEdit") + Z("SachbezuegeAbreEdit");
  for (const FruehererLauf& l : *laeufe) s += l.Brutto + l.SachbezuegeAbre;
  return s;
}

std::optional<Dezimal> Lohnabrechnung::SonderzahlungenBisher() {
  auto laeufe = FruehereLaeufe(true);
  if (!laeufe) return std::nullopt;
  int m = f_.Ganzzahl("MonatComboBox");
  // In January with no earlier run the entered special payment is returned undivided. Otherwise
  // the parts within the sixth are added up, which requires that Stufe1 has already split the
  // current payment.
  if (m <= 1 && laeufe->empty()) return Z("SonderzahlungEdit");
  Dezimal s = Z("InnerhSechstelEdit");
  for (const FruehererLauf& l : *laeufe) s += l.InnerhSechstel;
  return s;
}

// True when the group is not excluded and none of the four ticks is set; Stufe2Beitraege then lets
// AMPFGAutomatisch work out the reduction.
bool Lohnabrechnung::AMPFGGruppePruefen() const {
  if (Enthaelt(kOhneAMPFG, GruppeBereinigt(f_.Text("mBSGRedit")))) return false;
  for (const char* n : {"A10_CB", "A12_CB", "A13_CB", "A14_CB"})
    if (f_.Haken(n)) return false;
  return true;
}

// The refusals come before werte or a result field is changed, so an aborted call leaves the
// previous results in the form, and the caller has to look at the return value before storing
// anything.
Rechenergebnis Lohnabrechnung::AbrechnungBerechnen() {
  LeereZahlenfelderNull();
  // Neither or both salary types: nothing sensible can be computed, and the
  // fields still hold an earlier result that must not be stored as this one.
  if (f_.Haken("AngestellterCheckBox") == f_.Haken("ArbeiterCheckBox")) {
    r_.Meldung(Meldungstexte::kGehaltOderStdLohn);
    return Rechenergebnis::Abgebrochen;
  }
  // A group without rates must not be charged at 0 %.
  auto saetze = BeitragsSaetzeSuchen(a_, f_.Text("mBSGRedit"), f_.Text("mERGBedit"), f_.Haken("KaerntenCheckBox"));
  if (!saetze) {
    r_.Meldung(Meldungstexte::UnbekannteGruppe(std::string(GruppeBereinigt(f_.Text("mBSGRedit")))));
    return Rechenergebnis::Abgebrochen;
  }
  auto laeufe = FruehereLaeufe(false);
  if (!laeufe) return Rechenergebnis::Abgebrochen;

  werte.Saetze = *saetze;
  // Collects percentage points as zero or a negative number, to be added to a rate: A10_CB
  // together with A14_CB gives -4.2. It starts from zero because werte still holds the value of
  // the previous calculation.
  werte.AbschlagSatzDN = Dezimal();
  for (const char* n : {"A10_CB", "A12_CB", "A13_CB"})
    if (f_.Haken(n)) werte.AbschlagSatzDN -= 3_d;
  if (f_.Haken("A14_CB")) werte.AbschlagSatzDN -= 1.2_d;
  if (f_.Haken("A15_CB")) werte.AbschlagSatzDN -= 5.12_d;
  werte.ZuschlagSatzSZ = f_.Haken("Z10_CB") ? 0.75_d : Dezimal();

  Stufe1(*laeufe);
  Stufe2Grundlagen();
  Stufe2Beitraege();
  Stufe3();
  return Rechenergebnis::Berechnet;
}

// Gross pay, the annual sixth and the split of the special payments.
void Lohnabrechnung::Stufe1(const std::vector<FruehererLauf>& laeufe) {
  // Clearing comes before any reading, since the gross sum below adds fields that are filled for
  // workers only.
  BerechnungsfelderLoeschen();
  f_.SetzeText("SachbezuegeAbreEdit", f_.Text("SachbezuegeEdit"));
  const bool arbeiter = f_.Haken("ArbeiterCheckBox");
  if (arbeiter) {
    // For a worker GehaltEdit holds the rate per hour, and normal, holiday and missed hours are
    // multiplied by it. When it is zero the hourly wage is copied in and the user is told.
    if (Z("GehaltEdit").IstNull()) {
      f_.SetzeText("GehaltEdit", f_.Text("StundenlohnEdit"));
      r_.Meldung(Meldungstexte::kStundenlohnUebernommen);
    }
    B("LohnNormalstundenEdit", Bruch(Z("NormalstundenEdit")) * Z("GehaltEdit"));
  }
  // The supplement is a percentage on top of the rate: 10 hours at 12.00 with 25 % give 10 * 12 *
  // 1.25 = 150.00.
  B("LohnGehaltMehrstundenEdit",
    Bruch(Z("MehrstundenEdit")) * Z("MehrstdSatzEdit") * (Bruch(Z("MehrstdZuschlagEdit")) / 100 + 1));
  // Overtime is paid from StundenlohnEdit for workers and salaried employees alike. The factors
  // contain the basic hour as well, so 50 % means 1.5 and 200 % means 3.
  const Dezimal satz = Z("StundenlohnEdit");
  B("LohnGehaltUeberstunden50Edit", Bruch(Z("Ueberstunden50Edit")) * satz * Bruch(1.5_d));
  B("LohnGehaltUeberstunden75Edit", Bruch(Z("Ueberstunden75Edit")) * satz * Bruch(1.75_d));
  B("LohnGehaltUeberstunden100Edit", Bruch(Z("Ueberstunden100Edit")) * satz * 2);
  B("LohnGehaltUeberstunden200Edit", Bruch(Z("Ueberstunden200Edit")) * satz * 3);

  // Tax-free overtime supplements: the first ten hours, at half the rate, at most 86.
  const Dezimal zehn = 10_d, null;
  Dezimal h50 = Max(Z("Ueberstunden50Edit"), null), h75 = Max(Z("Ueberstunden75Edit"), null);
  Dezimal h100 = Max(Z("Ueberstunden100Edit"), null), h200 = Max(Z("Ueberstunden200Edit"), null);
  // The ten hours are used up from the lowest supplement class upwards. With 6 hours at 50 %, 2 at
  // 75 % and 5 at 100 %, two of the last five still count and the 200 % hours drop out. At a rate
  // of 16 the result is 10 * 16 / 2 = 80; at 18 it would be 90 and is cut to 86.
  if (h50 >= zehn) {
    h50 = zehn;
    h75 = h100 = h200 = null;
  } else if (h50 + h75 >= zehn) {
    h75 = zehn - h50;
    h100 = h200 = null;
  } else if (h50 + h75 + h100 >= zehn) {
    h100 = zehn - h50 - h75;
    h200 = null;
  } else if (h50 + h75 + h100 + h200 > zehn) {
    h200 = zehn - h50 - h75 - h100;
  }
  Bruch u = Bruch(h50 + h75 + h100 + h200) * satz / 2;
  // This is an assignment, so it also discards the sum of the previous calculation. The night
  // supplements and the allowances in Stufe3 are added to it afterwards.
  werte.SteuerfreiSumme = Begrenzt(u.Gerundet(6), null, 86_d);
  // Night-work supplements.
  Dezimal nacht = Max(Z("davonNachtZuschl"), null);
  nacht = Min(nacht, f_.Haken("UeberwiegNachtarbeitCheckBox") ? 540_d : 360_d);
  werte.SteuerfreiSumme += nacht;

  if (arbeiter) {
    B("LohnUrlaubstundenEdit", Bruch(Z("UrlaubstundenEdit")) * Z("GehaltEdit"));
    B("LohnFehlstundenEdit", Bruch(Z("FehlstundenEdit")) * Z("GehaltEdit"));
  }
  // A worker's GehaltEdit is a rate per hour and must not enter gross pay as an amount; the hours
  // priced with it are already in the sum.
  Dezimal gehalt = f_.Haken("AngestellterCheckBox") ? Z("GehaltEdit") : null;
  Dezimal brutto = Z("LohnNormalstundenEdit") + Z("LohnGehaltMehrstundenEdit") + Z("LohnGehaltUeberstunden50Edit") +
                   Z("LohnGehaltUeberstunden75Edit") + Z("LohnGehaltUeberstunden100Edit") +
                   Z("LohnGehaltUeberstunden200Edit") + Z("LohnUrlaubstundenEdit") + Z("LohnFehlstundenEdit") +
                   Z("ZulageEdit") + Z("BE_BeitragspflEinmalzahlungEdit") + gehalt + lohnarten.SummeLohnarten;
  B("BruttoEdit", brutto);

  // Has to stand between the gross sum and the split: it reads BruttoEdit and supplies
  // JahressechstelEdit and the earlier special payments in SummeSonderZlgEdit.
  Jahressechstel(laeufe);

  // Split of the special payments by the annual sixth: the SV-free one first.
  const Dezimal j = Z("JahressechstelEdit");
  werte.J6Wert = j;
  const Dezimal fr = Z("SZSVfreiEdit"), sz = Z("SonderzahlungEdit");
  Dezimal b = Z("SummeSonderZlgEdit");
  Dezimal innerhFrei, innerh, ueber;
  // Example: a sixth of 5,000, earlier special payments of 4,000, 600 SV-free and 1,000 ordinary.
  // The 600 fit completely and bring the sum to 4,600; of the 1,000 only 400 still fit, and 600 go
  // to ueber. For payments that are not negative, the three parts add up to what was entered.
  if (j >= b + fr) {
    innerhFrei = fr;
  } else if (fr > null) {
    innerhFrei = b < j ? j - b : null;
    ueber = fr - innerhFrei;
  }
  b += fr;
  if (j >= b + sz) {
    innerh = sz;
  } else if (sz > null) {
    innerh = b < j ? j - b : null;
    ueber = ueber + sz - innerh;
  }
  B("InnerhSechstelSVfreiEdit", innerhFrei);
  B("InnerhSechstelEdit", innerh);
  B("SueberschreitungEdit", ueber);
  // The field now holds the earlier special payments plus this run's SV-free one, but not
  // SonderzahlungEdit. Stufe2Grundlagen relies on this when it adds the split parts to it.
  B("SummeSonderZlgEdit", b);

  B("BruttoGesamtEdit", Z("BruttoEdit") + Z("SonderzahlungEdit") + Z("SZSVfreiEdit") + Z("SonstSZEdit"));
  B("SVFreibetragEdit", Z("SVFreibetrEdit") + lohnarten.SummeLohnartenSVFrei);
}

// Contribution bases of current pay and special payment, with the ceilings.
void Lohnabrechnung::Stufe2Grundlagen() {
  const Ausgabewerte& a = a_;
  Rechenwerte& w = werte;
  const Dezimal null;
  const Dezimal summeSZ = Z("SummeSonderZlgEdit"), innerh = Z("InnerhSechstelEdit");
  const Dezimal ueber = Z("SueberschreitungEdit"), szFrei = Z("SZSVfreiEdit");

  // The amount by which the year's special payments pass the ceiling, but no more than the part
  // above the sixth. With a ceiling of 10,000, a sum of 9,000, 400 within and 800 above the sixth,
  // 200 are over. The part within the sixth is limited further down, through z.
  w.SZUeberHoechstbeitragsGrdl = Begrenzt(summeSZ + innerh + ueber - a.hoechstSZJahr, null, ueber);
  // The same excess, except that SV-free special payments of earlier runs are not counted, since
  // SummeSZBisher leaves them out. SZHoechstbeitragsDifferenz below records what that changes.
  w.ueberMaxSVBeitrGrdlSZUeberJSechstel_SV =
      Begrenzt(w.SummeSZBisher + innerh + ueber + szFrei - a.hoechstSZJahr, null, ueber);

  Dezimal b = Z("BruttoEdit") - Z("SVFreibetragEdit") + Z("SachbezuegeAbreEdit");
  Dezimal c;
  // The ticked case uses one of two fixed ceilings, depending on the claim to special payments.
  // Otherwise the daily ceiling is multiplied by TageMaxSV, so zero days lead to a ceiling of
  // zero.
  if (f_.Haken("freierDNcheckBox"))
    c = f_.Haken("SZanspruchCheckBox") ? a.hoechstFreierDNmitSZ : a.hoechstFreierDNohneSZ;
  else
    c = a.hoechstTag * Dezimal(f_.Ganzzahl("TageMaxSV"));
  const bool nkand = f_.Text("BeitragsgruppeComboBox") == "NKand";
  // Above the ceiling there is no room for a fictitious base, so it becomes zero. The group
  // "NKand" keeps its full base here and is given a minimum further down.
  if (b > c) {
    if (!nkand) b = c;
    f_.SetzeText("fiktiveBMGedit", "0,00");
  } else {
    // Partial retirement: the base before it, up to the ceiling.
    Dezimal fikt = Max(Z("beitrGrundlVorAltZeilzEdit") - b, null);
    // Both bases together may only reach the ceiling: with a ceiling of 5,000, current pay of
    // 3,000 and 5,500 before partial retirement, the difference of 2,500 is cut to 2,000.
    if (b + fikt > c) fikt = c - b;
    B("fiktiveBMGedit", fikt);
  }

  // Employee provision (MV).
  if (f_.Haken("BMVGcheckBox")) {
    // If the special payment before partial retirement was higher than the current one, the
    // difference is added to the base. With BMVGberechnenCheckBox off, the amount in the field
    // stays as entered. The calculation reads fiktiveBMGedit, so it has to follow the block above.
    Dezimal altersteilzeitSZ = Z("SA_SZ_AltersteilzeitEdit"), sonderz = Z("SonderzahlungEdit");
    Dezimal e = sonderz < altersteilzeitSZ ? altersteilzeitSZ - sonderz : null;
    if (f_.Haken("BMVGberechnenCheckBox"))
      B("BMVGbetragEdit",
        Bruch(Z("BruttoGesamtEdit") + Z("SachbezuegeEdit") + Z("fiktiveBMGedit") + e) * Bruch(1.53_d) / 100, 4);
  } else {
    f_.SetzeText("BMVGbetragEdit", "0,00");
  }

  if (nkand) {
    // The minimum is counted per day: 30 days give 30 * 75.24 = 2,257.20, which replaces a lower
    // base.
    Dezimal mindest = Dezimal(f_.Ganzzahl("TageMaxSV")) * 75.24_d;
    if (mindest > b) b = mindest;
  }

  // The SV-free payment outside the sixth, less what is over the annual ceiling: 1,000 paid, 700
  // within the sixth and 100 over the ceiling leave 200. This part is kept out of the current-pay
  // base.
  w.SZSVfreiDifferenz = Max(szFrei - Z("InnerhSechstelSVfreiEdit") - w.SZUeberHoechstbeitragsGrdl, null);
  // Special payments above the sixth count as current pay, up to the annual ceiling.
  b = b + ueber - w.ueberMaxSVBeitrGrdlSZUeberJSechstel_SV - w.SZSVfreiDifferenz;
  B("TempEdit1", w.ueberMaxSVBeitrGrdlSZUeberJSechstel_SV);
  B("TempEdit2", w.SZSVfreiDifferenz);
  w.SZHoechstbeitragsDifferenz = w.SZUeberHoechstbeitragsGrdl - w.ueberMaxSVBeitrGrdlSZUeberJSechstel_SV;
  b = Max(b, null);
  B("SVBeitragsgrundlageEdit", b);

  w.KUWFbasisSzUeberSechstel = w.SZUeberHoechstbeitragsGrdl - w.ueberMaxSVBeitrGrdlSZUeberJSechstel_SV + ueber;
  Dezimal z = innerh;
  // When the year's sum passes the ceiling, only the room left is charged: with a ceiling of
  // 10,000 and 9,700 used, 300 of a further 500 go into the special-payment base. With no room
  // left the base is zero.
  if (summeSZ + innerh + ueber > a.hoechstSZJahr) {
    if (a.hoechstSZJahr - summeSZ > null && innerh > null) {
      z = Min(Max(a.hoechstSZJahr - summeSZ, null), innerh);
    } else {
      z = null;
      w.KUWFbasisSzUeberSechstel = w.SZUeberHoechstbeitragsGrdl - w.ueberMaxSVBeitrGrdlSZUeberJSechstel_SV + ueber -
                                   w.SZSVfreiDifferenz;
    }
  }
  B("SVBeitragsGrundlageSonderzahlungEdit", z);
}

// The employee's contributions.
void Lohnabrechnung::Stufe2Beitraege() {
  Rechenwerte& w = werte;
  const Dezimal null;
  for (const char* n : {"DNAnteilEdit", "BetragDNAnteilEdit", "DN_KU_Edit", "DN_WF_Edit", "DN_LK_Edit", "DN_SW_Edit",
                        "SV_DN_GesamtEdit", "DN_LK_SZ_Edit", "DN_SW_SZ_Edit", "SV_DN_SZ_GesamtEdit"})
    f_.SetzeText(n, "0,00");

  const std::string& alteGruppe = f_.Text("BeitragsgruppeComboBox");
  // This rate of the old group serves the 20 % check at the end of the method; the contributions
  // themselves are calculated with the rates in werte.Saetze.
  B("DNAnteilEdit", AlteBeitragsgruppeSatz(alteGruppe));
  if (f_.Haken("HalbPvBeitragCB") && !Enthaelt(kOhneHalbPV, alteGruppe)) {
    Dezimal halb = Z("DNAnteilEdit") - 5.13_d;
    // The pension share is taken off only if the rate does not fall below zero; a smaller rate
    // stays as it is.
    if (halb >= null) B("DNAnteilEdit", halb);
  }

  const Dezimal ueber = Z("SueberschreitungEdit");
  const Dezimal ueberMax = w.ueberMaxSVBeitrGrdlSZUeberJSechstel_SV;
  // Reductions are percentage points, and the floor keeps several of them together from turning
  // the contribution into a credit. The special-payment rate is taken without them here, as it is
  // used for the part above the sixth.
  Dezimal dnL = Max(w.Saetze.DNSatzLfd + w.AbschlagSatzDN, null);
  Dezimal dnS = w.Saetze.DNSatzSZ;
  // Special payments above the sixth carry the special-payment rate as it
  // stands: the part of them that is in the base, so without the SV-free one
  // (left out of the base), which must not shift current pay to that rate.
  const Dezimal ueberInGrundlage = ueber - ueberMax - w.SZSVfreiDifferenz;
  // ueberInGrundlage is the amount Stufe2Grundlagen added to the base, so the two formulas must
  // change together. With a base of 3,000 of which 500 are special payments, and rates of 18 and
  // 17, this gives 2,500 * 18 % + 500 * 17 % = 450 + 85 = 535.
  B("BetragDNAnteilEdit", Bruch(dnL) * (Z("SVBeitragsgrundlageEdit") - ueberInGrundlage) / 100 +
                              Bruch(dnS) * ueberInGrundlage / 100);
  B("TempEdit", w.KUWFbasisSzUeberSechstel);
  B("SV_DN_GesamtEdit", Z("BetragDNAnteilEdit") + Z("DN_KU_Edit") + Z("DN_WF_Edit") + Z("DN_LK_Edit") +
                            Z("DN_SW_Edit"));
  Dezimal dnSZ = Max(dnS + w.AbschlagSatzDN + w.ZuschlagSatzSZ, null);
  B("BetragDNAnteilSonderZEdit", Bruch(dnSZ) * Z("SVBeitragsGrundlageSonderzahlungEdit") / 100);
  B("SV_DN_SZ_GesamtEdit", Z("BetragDNAnteilSonderZEdit") + Z("DN_LK_SZ_Edit") + Z("DN_SW_SZ_Edit"));

  // Low-income reduction of the unemployment contribution.
  const bool automatisch = f_.Haken("AMPFGautoCheckBox");
  // Three cases, all after the totals are written because they adjust them: calculate the
  // reduction, clear its fields when the employee is excluded, or, with the automatic off, add the
  // amounts standing in the form. A refund has to be negative there.
  if (automatisch && AMPFGGruppePruefen()) {
    AMPFGAutomatisch();
  } else if (automatisch) {
    f_.SetzeText("AMPFG_RueckVerrGruppeEdit", "");
    f_.SetzeText("AMPFG_RueckVerrGruppe_SZEdit", "");
    for (const char* n : {"AMPFG_RueckVerrBetragEdit", "AMPFG_RueckVerrBetrag_SZEdit", "AMPFG_SVGrundlageEdit",
                          "AMPFG_SVGrundlage_SZEdit"})
      f_.SetzeText(n, "0");
  } else {
    B("SV_DN_GesamtEdit", Z("SV_DN_GesamtEdit") + Z("AMPFG_RueckVerrBetragEdit"));
    B("SV_DN_SZ_GesamtEdit", Z("SV_DN_SZ_GesamtEdit") + Z("AMPFG_RueckVerrBetrag_SZEdit"));
  }

  // Contributions may not exceed 20 % of the cash pay; the user decides.
  const Dezimal brutto = Z("BruttoEdit");
  // With gross pay of 2,000 the limit is 400. The share compared with it leaves out special
  // payments above the sixth and includes the low-income refund. The question appears only when
  // the limit is exceeded.
  Bruch anteil = Bruch(Z("DNAnteilEdit")) * (Z("SVBeitragsgrundlageEdit") - ueber) / 100 +
                 Bruch(Z("AMPFG_RueckVerrBetragEdit"));
  if (Bruch(brutto) * 20 / 100 < anteil && r_.Frage(Meldungstexte::kSonderfall20)) {
    Dezimal rest = Runde(Bruch(Z("DNAnteilEdit")) * ueber / 100);
    // The replacement is 1 % of gross pay plus benefits in kind, 20 % of gross pay, and the old
    // group's share on the payments above the sixth. With gross pay of 500, benefits of 2,000 and
    // no such payments: 25 + 100 = 125.
    B("BetragDNAnteilEdit", Bruch(brutto + Z("SachbezuegeAbreEdit")) / 100 + Bruch(brutto) * 20 / 100 + rest);
    B("SV_DN_GesamtEdit", Z("BetragDNAnteilEdit") + Z("DN_KU_Edit") + Z("DN_WF_Edit") + Z("DN_LK_Edit") +
                              Z("DN_SW_Edit"));
  }
  B("SV_AbzGesEdit", Z("SV_DN_GesamtEdit") + Z("SV_DN_SZ_GesamtEdit") + Z("SonstSZSVEdit"));
}

// Handles current pay and special payment one after the other, each with its own bracket. The
// refunds are stored as negative amounts and added to totals that Stufe2Beitraege must have
// written already.
void Lohnabrechnung::AMPFGAutomatisch() {
  const Dezimal null;
  const bool lehrling = Enthaelt(kLehrlinge, GruppeBereinigt(f_.Text("mBSGRedit")));

  // Current pay; the base before partial retirement decides the bracket.
  Dezimal p = B("AMPFG_SVGrundlageEdit", Z("BruttoEdit") + Z("SachbezuegeAbreEdit") - Z("SVFreibetragEdit"));
  if (Z("beitrGrundlVorAltZeilzEdit") > Z("AMPFG_SVGrundlageEdit"))
    f_.SetzeText("AMPFG_SVGrundlageEdit", f_.Text("beitrGrundlVorAltZeilzEdit"));
  // The bracket is looked up with v, which may be the higher base before partial retirement, while
  // the refund is calculated on p, the actual pay. A p of 1,500 with a rate of 2 gives -30.
  Dezimal v = Z("AMPFG_SVGrundlageEdit");
  if (auto t = AMPFGStufeSuchen(a_, v, lehrling)) {
    f_.SetzeText("AMPFG_RueckVerrGruppeEdit", std::string(t->gruppe));
    B("AMPFG_RueckVerrBetragEdit", Bruch(t->satz) / 100 * (-p));
    B("SV_DN_GesamtEdit", Z("SV_DN_GesamtEdit") + Z("AMPFG_RueckVerrBetragEdit"));
    // A difference of more than 1 means the earlier base decided the bracket. The fields concerned
    // are highlighted while the message is shown and released afterwards.
    if (v - p > Dezimal(1)) {
      const std::vector<std::string> felder{"AMPFG_RueckVerrBetragEdit", "AMPFG_SVGrundlageEdit",
                                            "beitrGrundlVorAltZeilzEdit"};
      r_.Hervorheben(felder, true);
      if (!Z("beitrGrundlVorAltZeilzEdit").IstNull()) r_.Meldung(Meldungstexte::kAltersteilzeitALV);
      r_.Hervorheben(felder, false);
    }
  } else {
    f_.SetzeText("AMPFG_RueckVerrGruppeEdit", "");
    f_.SetzeText("AMPFG_RueckVerrBetragEdit", "0");
  }

  // Special payment, assessed on its own.
  Dezimal s = Z("SonderzahlungEdit") - werte.ueberMaxSVBeitrGrdlSZUeberJSechstel_SV;
  B("AMPFG_SVGrundlage_SZEdit", s);
  if (Z("SA_SZ_AltersteilzeitEdit") > Z("AMPFG_SVGrundlage_SZEdit"))
    f_.SetzeText("AMPFG_SVGrundlage_SZEdit", f_.Text("SA_SZ_AltersteilzeitEdit"));
  v = Z("AMPFG_SVGrundlage_SZEdit");
  if (auto t = AMPFGStufeSuchen(a_, v, lehrling)) {
    f_.SetzeText("AMPFG_RueckVerrGruppe_SZEdit", std::string(t->gruppe));
    B("AMPFG_RueckVerrBetrag_SZEdit", Bruch(t->satz) / 100 * (-s));
    B("SV_DN_SZ_GesamtEdit", Z("SV_DN_SZ_GesamtEdit") + Z("AMPFG_RueckVerrBetrag_SZEdit"));
    // The share of the refund that belongs to the special payments above the
    // sixth (current pay for social insurance) moves to the current-pay total.
    const Dezimal innerh = Z("InnerhSechstelEdit"), ueber = Z("SueberschreitungEdit");
    Bruch q = 1;
    bool anteilig = false;
    // With 300 within and 100 above the sixth, q is 100 / 400 = 0.25; of a refund of -20, -5 move
    // to the current-pay total and the sum of both totals stays the same. If either part is zero,
    // q stays 1 and the whole refund moves, but only when the special-payment total would be
    // negative. The check on the sum prevents a division by zero.
    if (!innerh.IstNull() && !ueber.IstNull() && !(ueber + innerh).IstNull()) {
      q = Bruch(ueber) / (ueber + innerh);
      anteilig = true;
    }
    if (Z("SV_DN_SZ_GesamtEdit") < null || anteilig) {
      Bruch verschoben = q * Z("AMPFG_RueckVerrBetrag_SZEdit");
      B("SV_DN_GesamtEdit", Bruch(Z("SV_DN_GesamtEdit")) + verschoben);
      B("SV_DN_SZ_GesamtEdit", Bruch(Z("SV_DN_SZ_GesamtEdit")) - verschoben);
    }
  } else {
    f_.SetzeText("AMPFG_RueckVerrGruppe_SZEdit", "");
    f_.SetzeText("AMPFG_RueckVerrBetrag_SZEdit", "0");
  }
}

// Wage tax, net pay and the amount paid out.
void Lohnabrechnung::Stufe3() {
  Rechenwerte& w = werte;
  const Dezimal null;
  const bool lstBerechnen = f_.Haken("LstBerechnen");

  // Adds to the overtime and night supplements that Stufe1 put there. Running this stage again
  // without Stufe1 would count these allowances twice.
  w.SteuerfreiSumme += Z("FreibetragEdit") + Z("FreibetrLtMitteilgEdit") + Z("NormArbeitszeitEdit") +
                       Z("LandarbFreiEdit") + Z("SonstSteuerfrEdit") + Z("AuslandsTaetEdit") +
                       Z("freiwillBeitrEdit");
  B("FreibetrEdit", w.SteuerfreiSumme + lohnarten.SummeLohnartenLstFrei);
  B("KrankenschEdit", Z("freiwillBeitrEdit"));

  // With LstBerechnen off, the base in the form is used. Payments above the sixth are included
  // because they are taxed as current pay.
  if (lstBerechnen)
    B("GrundlageLSTEdit", Z("BruttoEdit") + Z("SachbezuegeAbreEdit") + Z("SueberschreitungEdit") -
                              Z("SV_DN_GesamtEdit") - Z("FreibetrEdit") - Z("ServiceEntgelt_eCardEdit"));
  if (Z("GrundlageLSTEdit") < null) f_.SetzeText("GrundlageLSTEdit", "0,00");

  // Special-payment allowance of 620 a year.
  const Dezimal freibetragJahr = 620_d, grenze = 2100_d;
  Dezimal q;
  if (Z("SonderzahlungEdit") > null || Z("SZSVfreiEdit") > null) {
    // The special payments within the sixth after their contributions. This is the amount the
    // allowance can be set against.
    q = Z("InnerhSechstelEdit") - Z("SV_DN_SZ_GesamtEdit") + Z("InnerhSechstelSVfreiEdit");
    // With q at 1,500 and 400 already used this year, 220 remain and 1,280 are taxed. With q at
    // 300 and nothing used, 620 is cut to 300 and the base is zero. The first branch needs no such
    // cut, because q is already above 620. In both, the sixth must exceed 2,100.
    if (q > freibetragJahr) {
      if (!f_.Haken("ohneFreibSZCheckBox") && w.J6Wert > grenze)
        B("LstFreibetragSZ", freibetragJahr - Z("SummeLstFreibetrSZEdit"));
    } else {
      if (w.J6Wert > grenze) B("LstFreibetragSZ", freibetragJahr - Z("SummeLstFreibetrSZEdit"));
      if (Z("LstFreibetragSZ") > q) B("LstFreibetragSZ", q);
    }
    if (Z("LstFreibetragSZ") < null) f_.SetzeText("LstFreibetragSZ", "0,00");
    if (lstBerechnen) B("GrundlLstSZ", q - Z("LstFreibetragSZ"));
    if (Z("GrundlLstSZ") < null) f_.SetzeText("GrundlLstSZ", "0,00");
  }

  const bool alleinverdiener = f_.Haken("Alleinverdiener") || f_.Haken("grPendlPausch");
  // Children count only together with one of the two ticks; otherwise the tariff is calculated
  // with zero.
  const int kinder = alleinverdiener ? f_.Ganzzahl("AnzahlKinderEdit") : 0;
  if (lstBerechnen) {
    B("LohnsteuerBetragEdit", LohnsteuerTarif(a_, Z("GrundlageLSTEdit"), alleinverdiener, kinder));
    if (Z("JahressechstelEdit") > grenze) {
      Dezimal grundlage = Z("GrundlLstSZ");
      // The earlier runs' special payments after contributions, summed in Jahressechstel, are
      // passed along with this run's allowance and taxable part, so the tax can depend on the
      // whole year.
      SonstigeBezuegeSteuer st = SteuerSonstigeBezuege(w.SummeSZnachSVBisher, q - grundlage, grundlage);
      Bruch lstSZ = st.steuer;
      if (st.wieLaufend > null) {
        // Beyond the last step the special payment is taxed like current pay of the month.
        Dezimal lfd = Z("GrundlageLSTEdit");
        // The difference between the tariff with and without the extra amount is the tax this
        // amount causes on top of current pay, whose own tax is already in LohnsteuerBetragEdit.
        lstSZ = lstSZ + LohnsteuerTarif(a_, lfd + st.wieLaufend, alleinverdiener, kinder) -
                LohnsteuerTarif(a_, lfd, alleinverdiener, kinder);
      }
      B("LstSZ", lstSZ);
    } else {
      // Special payments stay tax-free under the exemption limit.
      f_.SetzeText("LstSZ", "0,00");
      f_.SetzeText("GrundlLstSZ", "0,00");
    }
  }

  // Commuter credit, spread over the months.
  if (Z("BPEND_Edit") > null && f_.Haken("CheckBox32")) B("SonstSZLSTEdit", -(Bruch(Z("BPEND_Edit")) / 12));

  // The family bonus reduces the tax on current pay only.
  if (Z("FABObetragEdit") > Z("LohnsteuerBetragEdit")) B("FABObetragEdit", Z("LohnsteuerBetragEdit"));
  // A commuter credit is stored as a negative SonstSZLSTEdit and lowers the sum. The total is then
  // held at zero or above, so no tax is paid out through net pay.
  B("LstGesamt", Z("LohnsteuerBetragEdit") + Z("LstSZ") - Z("FABObetragEdit") + Z("SonstSZLSTEdit"));
  if (Z("LstGesamt") < null) f_.SetzeText("LstGesamt", "0,00");

  // Benefits in kind raise the bases for contributions and tax but are not part of
  // BruttoGesamtEdit, so they do not appear in net pay as money.
  B("NettoBetragEdit", Z("BruttoGesamtEdit") - Z("SV_AbzGesEdit") - Z("LstGesamt"));
  B("AuszahlungsbetragEdit", Z("NettoBetragEdit") + Z("SpesenersatzEdit") - Z("VorschussEdit") - Z("ExekutionEdit") -
                                 Z("KrankenschEdit") - Z("ServiceEntgelt_eCardEdit"));
}

// Only reads the form and werte, so it has to run after AbrechnungBerechnen has returned Berechnet
// and before another calculation changes them. A base whose tick is off stays zero.
Speicherwerte SpeicherwerteBerechnen(const Formularfelder& f, const Rechenwerte& w, const Lohnartensummen& la) {
  Speicherwerte s;
  const Dezimal null;
  // The employee's and employer's rates are added as found for the group, without the reductions
  // in AbschlagSatzDN.
  s.mBGMSatzLfd = w.Saetze.DNSatzLfd + w.Saetze.DGSatzLfd;
  s.mBGMSatzSZ = w.Saetze.DNSatzSZ + w.Saetze.DGSatzSZ;
  // The SV-free special payment above the sixth that is not above the
  // ceiling moves from the special-payment base to the current-pay base.
  Dezimal e = Max(f.Zahl("SZSVfreiEdit") - f.Zahl("InnerhSechstelSVfreiEdit") - w.SZUeberHoechstbeitragsGrdl, null);
  const Dezimal a = f.Zahl("SVBeitragsgrundlageEdit"), sz = f.Zahl("SVBeitragsGrundlageSonderzahlungEdit");
  const Dezimal u = f.Zahl("SueberschreitungEdit"), h = w.SZUeberHoechstbeitragsGrdl,
                d = w.SZHoechstbeitragsDifferenz;
  // What one base gains the other loses: 3,000 and 1,000 with e at 200 become 3,200 and 800, and
  // their sum is unchanged.
  s.SVBeitragsgrundlage = a + e;
  s.SVBeitragsGrundlageSonderzahlung = sz - e;
  // Takes the special payments above the sixth out again and leaves current pay. If
  // Stufe2Grundlagen added 500 - 100 - 50 to 3,000, a is 3,350; with h at 100 and d at 0, 3,350 +
  // 100 - 500 - 0 + 50 returns 3,000. The formula mirrors the one there and must follow its
  // changes.
  if (f.Haken("KU")) s.KUGrundlage = a + h - u - d + e;
  if (f.Haken("WF")) s.WFGrundlage = a + h - u - d + e;
  if (f.Haken("LK")) s.LKGrundlage = a + h - u;
  if (f.Haken("SW")) s.SWGrundlage = a + sz;
  if (f.Haken("IE")) s.IEGrundlage = a + sz;
  if (f.Haken("NB")) s.NBGrundlage = a + sz + h - u;
  if (f.Zahl("DN_LK_SZ_Edit") > null) s.LKGrundlage += sz;
  s.DbDzKommStFreierBetrag = f.Zahl("DbDzKommStFreierBetragEdit") + la.SummeLohnartenDBKommFrei;
  s.ueberMaxSVBeitrGrdlSZ = w.ueberMaxSVBeitrGrdlSZUeberJSechstel_SV;
  return s;
}

}  // namespace tessra
