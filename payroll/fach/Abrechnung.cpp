#include "payroll/fach/Abrechnung.h"

#include <algorithm>
#include <array>
#include <map>

#include "payroll/fach/Ausgabewerte.h"
#include "payroll/fach/Eintritt.h"
#include "payroll/fach/Feldnamen.h"
#include "payroll/fach/Hilfsrechner.h"
#include "payroll/fach/Lohnarten.h"
#include "payroll/fach/Lohnsteuer.h"
#include "store/Beschaeftigung.h"
#include "store/Eingabe.h"
#include "store/Satz.h"
#include "store/Satzdatei.h"

namespace tessra {

std::string Meldungstexte::KontrollsechstelInfo(Dezimal steuer) {
  return "Kontrollsechstel (§ 77 Abs. 4a EStG): Lohnsteuer " + steuer.Text(2);
}

std::string Meldungstexte::PendlereuroInfo(Dezimal betrag) {
  return "Pendlereuro (§ 33 Abs. 5 Z 4 EStG): Lohnsteuer " + (-betrag).Text(2);
}

std::string Meldungstexte::UnbekannteGruppe(const std::string& gruppe) {
  return "Die Beschäftigtengruppe \"" + gruppe +
         "\" ist nicht bekannt, für sie gibt es keine Beitragssätze. Die Abrechnung wurde nicht berechnet. Bitte "
         "wählen Sie eine gültige Beschäftigtengruppe aus!";
}

namespace {

constexpr const char* kNullKomma[] = {
    feld::SonderzahlungEdit, feld::SZSVfreiEdit, feld::StundenlohnEdit, feld::MehrstdSatzEdit,
    feld::MehrstdZuschlagEdit, feld::NormalstundenEdit, feld::ZeitKontoStdEdit, feld::UrlaubsKontoTageEdit,
    feld::MehrstundenEdit, feld::Ueberstunden50Edit, feld::Ueberstunden75Edit, feld::Ueberstunden100Edit,
    feld::Ueberstunden200Edit, feld::UrlaubstundenEdit, feld::FehlstundenEdit, feld::GehaltEdit,
    feld::LohnNormalstundenEdit, feld::LohnGehaltMehrstundenEdit, feld::LohnGehaltUeberstunden50Edit,
    feld::LohnGehaltUeberstunden75Edit, feld::LohnGehaltUeberstunden100Edit, feld::LohnGehaltUeberstunden200Edit,
    feld::davonNachtZuschl, feld::LohnUrlaubstundenEdit, feld::LohnFehlstundenEdit, feld::ZulageEdit,
    feld::SonstSZEdit, feld::SonstSZSVEdit, feld::SonstSZLSTEdit, feld::LohnsteuerBetragEdit, feld::SpesenersatzEdit,
    feld::VorschussEdit, feld::ExekutionEdit, feld::JahressechstelEdit, feld::J6_reduktionEdit, feld::KrankenschEdit,
    feld::FreibetragEdit, feld::SVFreibetrEdit, feld::SachbezuegeEdit, feld::UrlaubsAnspruchEdit,
    feld::NormArbeitszeitEdit, feld::RestUrlaubEdit, feld::ZeitKontoEdit, feld::FreibetrLtMitteilgEdit,
    feld::BMVGbetragEdit, feld::MVzuschlagEdit, feld::BMVGUebertragungsBetragEdit, feld::ServiceEntgelt_eCardEdit,
    feld::LandarbFreiEdit, feld::SonstSteuerfrEdit, feld::AuslandsTaetEdit, feld::freiwillBeitrEdit,
    feld::AufrollungEdit, feld::TeilentgeltEdit, feld::TageTeilentgeltEdit, feld::DbDzKommStFreierBetragEdit,
    feld::KommPlusEdit, feld::ZukunftssicherungEdit, feld::AuslPensDGEdit, feld::ENTW_Edit, feld::PREI_Edit,
    feld::BPEND_Edit, feld::BSROL_Edit, feld::WERK_Edit, feld::UEBMO_Edit, feld::FamBonusMonatlEdit, feld::KFABO_edit};
constexpr const char* kNull[] = {
    feld::PersNrEdit, feld::SV_Lohn_TageEdit, feld::PLZEdit, feld::SozialeStellungEdit, feld::AnzahlKinderEdit,
    feld::KostenstelleEdit, feld::gehoertZuStandortEdit};

// Groups outside the low-income reduction.
constexpr std::string_view kOhneAMPFG[] = {"B511", "B160", "B161", "B142", "B144", "B146", "B140", "B135", "B110",
                                           "B060", "B061", "B030", "B040", "B042", "B028", "B999", "B010"};
constexpr std::string_view kLehrlinge[] = {"B044", "B045", "B138", "B139", "B148", "B149", "B153", "B155"};
// Old groups whose rate keeps its full pension share.
constexpr std::string_view kOhneHalbPV[] = {"N13e", "N21r", "N22u", "N22r", "N23a", "N23u"};

template <size_t N>
bool Enthaelt(const std::string_view (&liste)[N], std::string_view s) {
  return std::find(std::begin(liste), std::end(liste), s) != std::end(liste);
}

Dezimal Begrenzt(Dezimal x, Dezimal unten, Dezimal oben) { return Min(Max(x, unten), oben); }

struct AMPFGTreffer {
  std::string_view gruppe;
  Dezimal satz;
};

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

// The SV-free special payment above the sixth that is not above the ceiling: the record moves it
// from the special-payment base to the current-pay base.
Dezimal SZSVfreiVerschiebung(const Formularfelder& f, const Rechenwerte& w) {
  return Max(f.Zahl(feld::SZSVfreiEdit) - f.Zahl(feld::InnerhSechstelSVfreiEdit) - w.SZUeberHoechstbeitragsGrdl,
             Dezimal());
}

// The part of an earlier run's gross pay that is no current pay for the annual
// sixth, by the kind of its wage types.
Dezimal OhneSechstel(const Ausgabewerte& a, const FruehererLauf& l) {
  Dezimal s;
  for (const LohnartBetrag& b : l.Lohnarten)
    if (!ImJahressechstel(ArtDesCodes(a, b.code))) s += b.betrag;
  return s;
}

}  // namespace

void Lohnabrechnung::LeereZahlenfelderNull() {
  for (const char* n : kNullKomma)
    if (f_.Text(n).empty()) f_.SetzeText(n, "0,00");
  for (const char* n : kNull)
    if (f_.Text(n).empty()) f_.SetzeText(n, "0");
  if (f_.Text(feld::ArtDesLohnzettelsEdit).empty()) f_.SetzeText(feld::ArtDesLohnzettelsEdit, "01");
}

void Lohnabrechnung::BerechnungsfelderLoeschen() {
  for (const char* n : {feld::InnerhSechstelEdit, feld::SueberschreitungEdit, feld::InnerhSechstelSVfreiEdit})
    f_.SetzeText(n, "0,00");
  if (!f_.Haken(feld::JSmanuellCB)) f_.SetzeText(feld::JahressechstelEdit, "0,00");
  f_.SetzeText(feld::LstFreibetragSZ, "0,00");
  if (f_.Haken(feld::LstBerechnen)) {
    f_.SetzeText(feld::GrundlLstSZ, "0,00");
    f_.SetzeText(feld::LstSZ, "0,00");
  }
  for (const char* n : {feld::LstGesamt, feld::LohnNormalstundenEdit, feld::LohnGehaltMehrstundenEdit,
                        feld::LohnGehaltUeberstunden50Edit, feld::LohnGehaltUeberstunden75Edit,
                        feld::LohnGehaltUeberstunden100Edit, feld::LohnGehaltUeberstunden200Edit,
                        feld::LohnUrlaubstundenEdit, feld::LohnFehlstundenEdit, feld::fiktiveBMGedit})
    f_.SetzeText(n, "0,00");
}

Lohnabrechnung::Schluessel Lohnabrechnung::LaufSchluessel() const {
  Schluessel s{};
  s.persNr = f_.Ganzzahl(feld::PersNrEdit);
  s.monat = f_.Ganzzahl(feld::MonatComboBox);
  s.jahr = f_.Ganzzahl(feld::JahrComboBox);
  s.teil = f_.Text(feld::AbrechngComboBox).empty() ? 0 : f_.Ganzzahl(feld::AbrechngComboBox);
  return s;
}

std::optional<std::vector<FruehererLauf>> Lohnabrechnung::FruehereLaeufe(bool nurTeil0und1) {
  Schluessel s = LaufSchluessel();
  std::vector<FruehererLauf> alle;
  HistorieStatus status;
  try {
    status = historie_.LaeufeDesJahres(s.persNr, s.jahr, alle);
  } catch (const FeldBeschaedigt& f) {
    // An earlier run with a damaged amount: neither summed nor skipped.
    r_.Meldung(f.what());
    historieNichtLesbar = true;
    return std::nullopt;
  } catch (const DateiUnvollstaendig& f) {
    // The file lost the end of its last run: what is left is not the year.
    r_.Meldung(f.what());
    historieNichtLesbar = true;
    return std::nullopt;
  }
  if (status == HistorieStatus::NichtLesbar) {
    // Taking an unreadable file as "no earlier runs" would grant the
    // allowance again and skip the annual ceiling.
    r_.Meldung(Meldungstexte::kAbrechnungsdateiBelegt);
    historieNichtLesbar = true;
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

bool Lohnabrechnung::JahressechstelBerechnen() {
  auto laeufe = FruehereLaeufe(false);
  if (!laeufe) return false;
  Jahressechstel(*laeufe);
  return true;
}

void Lohnabrechnung::Jahressechstel(const std::vector<FruehererLauf>& laeufe) {
  Rechenwerte& w = werte;
  w.SummeSZBisher = w.SummeSonderZlgBisher = w.SummeLstFreibetrSZBisher = w.SummeSZnachSVBisher = Dezimal();
  int m = f_.Ganzzahl(feld::MonatComboBox);
  int erster = m;
  Dezimal p;
  w.GewinnbeteiligungBisher = Dezimal();
  for (const FruehererLauf& l : laeufe) {
    erster = std::min(erster, l.Monat);
    p += l.Brutto + l.SachbezuegeAbre - OhneSechstel(a_, l);
    for (const LohnartBetrag& b : l.Lohnarten)
      if (b.sv && ArtDesCodes(a_, b.code) == LohnartArt::Gewinnbeteiligung) w.GewinnbeteiligungBisher += b.betrag;
    w.SummeLstFreibetrSZBisher += l.LstFreibetragSZ;
    w.SummeSonderZlgBisher += l.Sonderzahlung + l.SZSVfrei;
    w.SummeSZBisher += l.Sonderzahlung;
    w.SummeSZnachSVBisher += Max(Dezimal(), l.InnerhSechstel + l.InnerhSechstelSVfrei - l.SV_DN_SZ_Gesamt);
  }
  p += Z(feld::BruttoEdit) + Z(feld::SachbezuegeAbreEdit) - lohnarten.SummeLohnartenOhneSechstel;
  w.LfdBezuegeJahr = p;
  // Twice the average monthly pay since the first month with a run; months
  // in between without a run count as months.
  int monate = m <= 1 ? 1 : m - erster + 1;
  Bruch j = Bruch(p) * 2 / monate;
  if (!f_.Haken(feld::JSmanuellCB))
    f_.SetzeText(feld::JahressechstelEdit, (j - Bruch(Z(feld::J6_reduktionEdit))).AllgemeinText());
  f_.SetzeText(feld::SummeLstFreibetrSZEdit, Allgemein(w.SummeLstFreibetrSZBisher));
  f_.SetzeText(feld::SummeSonderZlgEdit, Allgemein(w.SummeSonderZlgBisher));
}

std::optional<Dezimal> Lohnabrechnung::LfdBezuegeBisher() {
  auto laeufe = FruehereLaeufe(true);
  if (!laeufe) return std::nullopt;
  Dezimal s = Z(feld::BruttoEdit) + Z(feld::SachbezuegeAbreEdit) - lohnarten.SummeLohnartenOhneSechstel;
  for (const FruehererLauf& l : *laeufe) s += l.Brutto + l.SachbezuegeAbre - OhneSechstel(a_, l);
  return s;
}

std::optional<Dezimal> Lohnabrechnung::SonderzahlungenBisher() {
  auto laeufe = FruehereLaeufe(true);
  if (!laeufe) return std::nullopt;
  int m = f_.Ganzzahl(feld::MonatComboBox);
  if (m <= 1 && laeufe->empty()) return Z(feld::SonderzahlungEdit);
  Dezimal s = Z(feld::InnerhSechstelEdit);
  for (const FruehererLauf& l : *laeufe) s += l.InnerhSechstel;
  return s;
}

GemeldeteSVGrundlagen SVGrundlagenWieGemeldet(Dezimal sv, Dezimal svSZ, Dezimal ueber, Dezimal ueberMax) {
  const Dezimal null;
  GemeldeteSVGrundlagen g{sv + ueberMax - ueber, svSZ + ueber - ueberMax};
  if (g.lfd < null) {
    g.sz += g.lfd;
    g.lfd = null;
  }
  if (g.sz < null) {
    g.lfd += g.sz;
    g.sz = null;
  }
  return g;
}

int UrlaubsersatzTage(const Formularfelder& f) {
  if (Getrimmt(f.Text(feld::UrlaubsersatzTageEdit)).empty()) return 0;
  return std::max(f.Ganzzahl(feld::UrlaubsersatzTageEdit), 0);
}

bool Lohnabrechnung::AMPFGGruppePruefen() const {
  if (Enthaelt(kOhneAMPFG, GruppeBereinigt(f_.Text(feld::mBSGRedit)))) return false;
  for (const char* n : {feld::A10_CB, feld::A12_CB, feld::A13_CB, feld::A14_CB})
    if (f_.Haken(n)) return false;
  return true;
}

Rechenergebnis Lohnabrechnung::AbrechnungBerechnen() {
  LeereZahlenfelderNull();
  // Neither or both salary types: nothing sensible can be computed, and the
  // fields still hold an earlier result that must not be stored as this one.
  if (f_.Haken(feld::AngestellterCheckBox) == f_.Haken(feld::ArbeiterCheckBox)) {
    r_.Meldung(Meldungstexte::kGehaltOderStdLohn);
    return Rechenergebnis::Abgebrochen;
  }
  // A group without rates must not be charged at 0 %.
  auto saetze =
      BeitragsSaetzeSuchen(a_, f_.Text(feld::mBSGRedit), f_.Text(feld::mERGBedit), f_.Haken(feld::KaerntenCheckBox));
  if (!saetze) {
    r_.Meldung(Meldungstexte::UnbekannteGruppe(std::string(GruppeBereinigt(f_.Text(feld::mBSGRedit)))));
    return Rechenergebnis::Abgebrochen;
  }
  auto laeufe = FruehereLaeufe(false);
  if (!laeufe) return Rechenergebnis::Abgebrochen;

  werte.Saetze = *saetze;
  werte.AbschlagSatzDN = Dezimal();
  for (const char* n : {feld::A10_CB, feld::A12_CB, feld::A13_CB})
    if (f_.Haken(n)) werte.AbschlagSatzDN -= 3_d;
  if (f_.Haken(feld::A14_CB)) werte.AbschlagSatzDN -= 1.2_d;
  if (f_.Haken(feld::A15_CB)) werte.AbschlagSatzDN -= 5.12_d;
  werte.ZuschlagSatzSZ = f_.Haken(feld::Z10_CB) ? 0.75_d : Dezimal();
  Monatswerte(*laeufe);

  Stufe1(*laeufe);
  Stufe2Grundlagen();
  Stufe2Beitraege();
  Stufe3(*laeufe);
  return Rechenergebnis::Berechnet;
}

// A partial run belongs to its month: what the month's earlier runs took of its
// allowances, its ceiling and its tariff; and an entry or exit within the month
// makes the month as short as the employment in it.
void Lohnabrechnung::Monatswerte(const std::vector<FruehererLauf>& laeufe) {
  Rechenwerte& w = werte;
  const Dezimal null;
  w.PendlerpauschaleMonat = w.PendlereuroMonat = w.FABOMonat = null;
  w.BruttoMonat = w.SVGrundlageMonat = w.LstGrundlageMonat = w.LstMonat = w.AMPFGGrundlageMonat = w.AMPFGMonat = null;
  const int monat = f_.Ganzzahl(feld::MonatComboBox), jahr = f_.Ganzzahl(feld::JahrComboBox);
  Dezimal urlaubsersatzTage;
  for (const FruehererLauf& l : laeufe) {
    if (l.Monat != monat) continue;
    urlaubsersatzTage = Max(urlaubsersatzTage, l.UrlaubsersatzTage);
    w.PendlerpauschaleMonat += Max(l.NormArbeitszeit, null);
    w.PendlereuroMonat += Max(l.Pendlereuro, null);
    w.FABOMonat += Max(l.FABObetrag, null);
    w.BruttoMonat += l.Brutto;
    // The stored base holds the special payments above the sixth that count within the annual
    // ceiling: they do not use up the month's.
    w.SVGrundlageMonat += Max(l.SVBeitragsgrundlage - l.Sueberschreitung + l.ueberMaxSVBeitrGrdlSZ, null);
    w.LstGrundlageMonat += Max(l.GrundlageLST, null);
    w.LstMonat += l.LohnsteuerBetrag;
    w.AMPFGGrundlageMonat += l.Brutto + l.SachbezuegeAbre - l.SVFreibetrag;
    for (const LohnartBetrag& b : l.Lohnarten)
      if (b.sv && ArtDesCodes(a_, b.code) == LohnartArt::Gewinnbeteiligung) w.AMPFGGrundlageMonat -= b.betrag;
    w.AMPFGMonat += l.AMPFG_RueckVerrBetrag;
  }
  // The leave days of the month's leave compensation extend its ceiling for a later partial run too.
  if (urlaubsersatzTage > Dezimal(UrlaubsersatzTage(f_)))
    f_.SetzeText(feld::UrlaubsersatzTageEdit, std::to_string(urlaubsersatzTage.Ganzzahl()));
  w.Beschaeftigung = BeschaeftigungszeitLesen(f_.Text(feld::EintrittsDatumEdit));
  w.Beschaeftigungstage.reset();
  if (w.Beschaeftigung) w.Beschaeftigungstage = BeschaeftigungstageImMonat(*w.Beschaeftigung, monat, jahr);
  if (w.Beschaeftigungstage) {
    // The SV days of the month, and the ceiling that follows them.
    f_.SetzeText(feld::TageMaxSV, std::to_string(*w.Beschaeftigungstage));
    f_.SetzeText(feld::SV_Lohn_TageEdit, std::to_string(*w.Beschaeftigungstage));
  }
}

Bruch Lohnabrechnung::MonatsLohnsteuer(Dezimal grundlage, bool alleinverdiener, int kinder) const {
  if (werte.Beschaeftigungstage) {
    auto t = TagesLohnsteuerBerechnen(a_, grundlage, Dezimal(*werte.Beschaeftigungstage), alleinverdiener, kinder);
    if (t) return Bruch(t->steuer);
  }
  return LohnsteuerTarif(a_, grundlage, alleinverdiener, kinder);
}

// Gross pay, the annual sixth and the split of the special payments.
void Lohnabrechnung::Stufe1(const std::vector<FruehererLauf>& laeufe) {
  BerechnungsfelderLoeschen();
  // Non-cash wage types are benefits in kind of the run, not gross pay.
  if (lohnarten.SummeLohnartenUnbar.IstNull())
    f_.SetzeText(feld::SachbezuegeAbreEdit, f_.Text(feld::SachbezuegeEdit));
  else
    B(feld::SachbezuegeAbreEdit, Z(feld::SachbezuegeEdit) + lohnarten.SummeLohnartenUnbar);
  const bool arbeiter = f_.Haken(feld::ArbeiterCheckBox);
  if (arbeiter) {
    if (Z(feld::GehaltEdit).IstNull()) {
      f_.SetzeText(feld::GehaltEdit, f_.Text(feld::StundenlohnEdit));
      r_.Meldung(Meldungstexte::kStundenlohnUebernommen);
    }
    B(feld::LohnNormalstundenEdit, Bruch(Z(feld::NormalstundenEdit)) * Z(feld::GehaltEdit));
  }
  B(feld::LohnGehaltMehrstundenEdit,
    Bruch(Z(feld::MehrstundenEdit)) * Z(feld::MehrstdSatzEdit) * (Bruch(Z(feld::MehrstdZuschlagEdit)) / 100 + 1));
  const Dezimal satz = Z(feld::StundenlohnEdit);
  B(feld::LohnGehaltUeberstunden50Edit, Bruch(Z(feld::Ueberstunden50Edit)) * satz * Bruch(1.5_d));
  B(feld::LohnGehaltUeberstunden75Edit, Bruch(Z(feld::Ueberstunden75Edit)) * satz * Bruch(1.75_d));
  B(feld::LohnGehaltUeberstunden100Edit, Bruch(Z(feld::Ueberstunden100Edit)) * satz * 2);
  B(feld::LohnGehaltUeberstunden200Edit, Bruch(Z(feld::Ueberstunden200Edit)) * satz * 3);

  // Tax-free overtime supplements: the first ten hours, at half the rate, at most 86.
  const Dezimal zehn = 10_d, null;
  Dezimal h50 = Max(Z(feld::Ueberstunden50Edit), null), h75 = Max(Z(feld::Ueberstunden75Edit), null);
  Dezimal h100 = Max(Z(feld::Ueberstunden100Edit), null), h200 = Max(Z(feld::Ueberstunden200Edit), null);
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
  werte.SteuerfreiSumme = Begrenzt(u.Gerundet(6), null, 86_d);
  // Night-work supplements.
  Dezimal nacht = Max(Z(feld::davonNachtZuschl), null);
  nacht = Min(nacht, f_.Haken(feld::UeberwiegNachtarbeitCheckBox) ? 540_d : 360_d);
  werte.SteuerfreiSumme += nacht;

  if (arbeiter) {
    B(feld::LohnUrlaubstundenEdit, Bruch(Z(feld::UrlaubstundenEdit)) * Z(feld::GehaltEdit));
    B(feld::LohnFehlstundenEdit, Bruch(Z(feld::FehlstundenEdit)) * Z(feld::GehaltEdit));
  }
  // The monthly salary and "Zulage" are paid once a month: a partial run that shows the
  // employee's master values pays what the month's main run left of them.
  const int monat = f_.Ganzzahl(feld::MonatComboBox);
  auto rest = [&](Dezimal stamm, Dezimal FruehererLauf::*wert) {
    Dezimal monatswert = stamm, bezahlt;
    for (const FruehererLauf& l : laeufe) {
      if (l.Monat != monat) continue;
      if (l.Teilabrechnung == 0) monatswert = l.*wert;
      bezahlt += l.*wert;
    }
    return Max(monatswert - bezahlt, null);
  };
  const bool angestellt = f_.Haken(feld::AngestellterCheckBox);
  Dezimal gehalt = angestellt ? Z(feld::GehaltEdit) : null;
  if (angestellt && vorgaben.gehaltNurRest) gehalt = rest(gehalt, &FruehererLauf::Gehalt);
  werte.GehaltLauf = angestellt ? std::optional<Dezimal>(gehalt) : std::nullopt;
  Dezimal zulage = Z(feld::ZulageEdit);
  if (vorgaben.zulageNurRest) zulage = rest(zulage, &FruehererLauf::Zulage);
  werte.ZulageLauf = zulage;
  Dezimal brutto = Z(feld::LohnNormalstundenEdit) + Z(feld::LohnGehaltMehrstundenEdit) +
                   Z(feld::LohnGehaltUeberstunden50Edit) + Z(feld::LohnGehaltUeberstunden75Edit) +
                   Z(feld::LohnGehaltUeberstunden100Edit) + Z(feld::LohnGehaltUeberstunden200Edit) +
                   Z(feld::LohnUrlaubstundenEdit) + Z(feld::LohnFehlstundenEdit) + zulage +
                   Z(feld::BE_BeitragspflEinmalzahlungEdit) + gehalt + lohnarten.SummeLohnarten -
                   lohnarten.SummeLohnartenUnbar;
  B(feld::BruttoEdit, brutto);

  Jahressechstel(laeufe);

  // Split of the special payments by the annual sixth: the SV-free one first.
  const Dezimal j = Z(feld::JahressechstelEdit);
  werte.J6Wert = j;
  const Dezimal fr = Z(feld::SZSVfreiEdit), sz = Z(feld::SonderzahlungEdit);
  Dezimal b = Z(feld::SummeSonderZlgEdit);
  Dezimal innerhFrei, innerh, ueber;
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
  B(feld::InnerhSechstelSVfreiEdit, innerhFrei);
  B(feld::InnerhSechstelEdit, innerh);
  B(feld::SueberschreitungEdit, ueber);
  B(feld::SummeSonderZlgEdit, b);

  B(feld::BruttoGesamtEdit,
    Z(feld::BruttoEdit) + Z(feld::SonderzahlungEdit) + Z(feld::SZSVfreiEdit) + Z(feld::SonstSZEdit));
  B(feld::SVFreibetragEdit, Z(feld::SVFreibetrEdit) + lohnarten.SummeLohnartenSVFrei);
}

// Contribution bases of current pay and special payment, with the ceilings.
void Lohnabrechnung::Stufe2Grundlagen() {
  const Ausgabewerte& a = a_;
  Rechenwerte& w = werte;
  const Dezimal null;
  // The year's profit shares use up the annual ceiling of the special payments as well.
  const Dezimal summeSZ = Z(feld::SummeSonderZlgEdit) + w.GewinnbeteiligungBisher,
                innerh = Z(feld::InnerhSechstelEdit);
  const Dezimal ueber = Z(feld::SueberschreitungEdit), szFrei = Z(feld::SZSVfreiEdit);

  w.SZUeberHoechstbeitragsGrdl = Begrenzt(summeSZ + innerh + ueber - a.hoechstSZJahr, null, ueber);
  w.ueberMaxSVBeitrGrdlSZUeberJSechstel_SV =
      Begrenzt(w.SummeSZBisher + w.GewinnbeteiligungBisher + innerh + ueber + szFrei - a.hoechstSZJahr, null, ueber);

  // A profit share is a special payment for social insurance, not current pay.
  Dezimal b = Z(feld::BruttoEdit) - Z(feld::SVFreibetragEdit) + Z(feld::SachbezuegeAbreEdit) -
              lohnarten.SummeGewinnbeteiligungSV;
  Dezimal c;
  if (f_.Haken(feld::freierDNcheckBox))
    c = f_.Haken(feld::SZanspruchCheckBox) ? a.hoechstFreierDNmitSZ : a.hoechstFreierDNohneSZ;
  else
    // Leave compensation paid at the exit extends the insurance by its leave days, each with the
    // daily ceiling: it is not squeezed into the days of the exit month.
    c = a.hoechstTag * Dezimal(f_.Ganzzahl(feld::TageMaxSV) + UrlaubsersatzTage(f_));
  // The ceiling is the month's: a partial run gets what the earlier runs left of it.
  c = Max(c - w.SVGrundlageMonat, null);
  const bool nkand = f_.Text(feld::BeitragsgruppeComboBox) == "NKand";
  if (b > c) {
    if (!nkand) b = c;
    f_.SetzeText(feld::fiktiveBMGedit, "0,00");
  } else {
    // Partial retirement: the base before it, up to the ceiling.
    Dezimal fikt = Max(Z(feld::beitrGrundlVorAltZeilzEdit) - b, null);
    if (b + fikt > c) fikt = c - b;
    B(feld::fiktiveBMGedit, fikt);
  }

  // Employee provision (MV).
  if (f_.Haken(feld::BMVGcheckBox)) {
    Dezimal altersteilzeitSZ = Z(feld::SA_SZ_AltersteilzeitEdit), sonderz = Z(feld::SonderzahlungEdit);
    Dezimal e = sonderz < altersteilzeitSZ ? altersteilzeitSZ - sonderz : null;
    // On the pay subject to social insurance only: without the SV-free
    // amounts and the SV-free special payment.
    if (f_.Haken(feld::BMVGberechnenCheckBox)) {
      // Other special payments (severance pay and the like) only as far as contributions are
      // charged on them: the typed contributions at the special-payment rate give that part.
      const Dezimal sonstSZ = Z(feld::SonstSZEdit);
      const Dezimal satzSZ = Max(w.Saetze.DNSatzSZ + w.AbschlagSatzDN + w.ZuschlagSatzSZ, null);
      Dezimal sonstSZPflichtig;
      if (Z(feld::SonstSZSVEdit) > null && satzSZ > null)
        sonstSZPflichtig = Min(sonstSZ, Runde(Bruch(Z(feld::SonstSZSVEdit)) * 100 / satzSZ));
      Bruch basis = Bruch(Z(feld::BruttoGesamtEdit) - sonstSZ + sonstSZPflichtig - Z(feld::SVFreibetragEdit) -
                          Z(feld::SZSVfreiEdit) + Z(feld::SachbezuegeAbreEdit) + Z(feld::fiktiveBMGedit) + e);
      // The first month of an employment is free; the month after is charged for its days
      // after the free month only.
      if (w.Beschaeftigung && !vorgaben.mvAbErstemTag)
        if (auto anteil =
                MVAnteilImMonat(*w.Beschaeftigung, f_.Ganzzahl(feld::MonatComboBox), f_.Ganzzahl(feld::JahrComboBox)))
          basis = anteil->von > 0 ? basis * anteil->tage / anteil->von : Bruch(0);
      B(feld::BMVGbetragEdit, basis * Bruch(1.53_d) / 100, 4);
    }
  } else {
    f_.SetzeText(feld::BMVGbetragEdit, "0,00");
  }

  if (nkand) {
    Dezimal mindest = Max(Dezimal(f_.Ganzzahl(feld::TageMaxSV)) * 75.24_d - w.SVGrundlageMonat, null);
    if (mindest > b) b = mindest;
  }

  w.SZSVfreiDifferenz = Max(szFrei - Z(feld::InnerhSechstelSVfreiEdit) - w.SZUeberHoechstbeitragsGrdl, null);
  // Special payments above the sixth count as current pay, up to the annual ceiling.
  b = b + ueber - w.ueberMaxSVBeitrGrdlSZUeberJSechstel_SV - w.SZSVfreiDifferenz;
  B(feld::TempEdit1, w.ueberMaxSVBeitrGrdlSZUeberJSechstel_SV);
  B(feld::TempEdit2, w.SZSVfreiDifferenz);
  w.SZHoechstbeitragsDifferenz = w.SZUeberHoechstbeitragsGrdl - w.ueberMaxSVBeitrGrdlSZUeberJSechstel_SV;
  b = Max(b, null);
  w.SVGrundlage = b;

  w.KUWFbasisSzUeberSechstel = w.SZUeberHoechstbeitragsGrdl - w.ueberMaxSVBeitrGrdlSZUeberJSechstel_SV + ueber;
  Dezimal z = innerh;
  if (summeSZ + innerh + ueber > a.hoechstSZJahr) {
    if (a.hoechstSZJahr - summeSZ > null && innerh > null) {
      z = Min(Max(a.hoechstSZJahr - summeSZ, null), innerh);
    } else {
      z = null;
      w.KUWFbasisSzUeberSechstel = w.SZUeberHoechstbeitragsGrdl - w.ueberMaxSVBeitrGrdlSZUeberJSechstel_SV + ueber -
                                   w.SZSVfreiDifferenz;
    }
  }
  // The profit share within what the annual ceiling leaves.
  w.GewinnbeteiligungBasis =
      Min(lohnarten.SummeGewinnbeteiligungSV, Max(a.hoechstSZJahr - (summeSZ + innerh + ueber), null));
  w.SVGrundlageSZ = z + w.GewinnbeteiligungBasis;
  // The window shows the bases as the mBGM reports them (the record keeps them as stored).
  const Dezimal e = SZSVfreiVerschiebung(f_, w);
  const GemeldeteSVGrundlagen g =
      SVGrundlagenWieGemeldet(w.SVGrundlage + e, w.SVGrundlageSZ - e, ueber, w.ueberMaxSVBeitrGrdlSZUeberJSechstel_SV);
  B(feld::SVBeitragsgrundlageEdit, g.lfd);
  B(feld::SVBeitragsGrundlageSonderzahlungEdit, g.sz);
}

// The employee's contributions.
void Lohnabrechnung::Stufe2Beitraege() {
  Rechenwerte& w = werte;
  const Dezimal null;
  w.GewinnbeteiligungAMPFG = null;
  for (const char* n :
       {feld::DNAnteilEdit, feld::BetragDNAnteilEdit, feld::DN_KU_Edit, feld::DN_WF_Edit, feld::DN_LK_Edit,
        feld::DN_SW_Edit, feld::SV_DN_GesamtEdit, feld::DN_LK_SZ_Edit, feld::DN_SW_SZ_Edit, feld::SV_DN_SZ_GesamtEdit})
    f_.SetzeText(n, "0,00");

  const std::string& alteGruppe = f_.Text(feld::BeitragsgruppeComboBox);
  B(feld::DNAnteilEdit, AlteBeitragsgruppeSatz(alteGruppe));
  if (f_.Haken(feld::HalbPvBeitragCB) && !Enthaelt(kOhneHalbPV, alteGruppe)) {
    Dezimal halb = Z(feld::DNAnteilEdit) - 5.13_d;
    if (halb >= null) B(feld::DNAnteilEdit, halb);
  }

  const Dezimal ueber = Z(feld::SueberschreitungEdit);
  const Dezimal ueberMax = w.ueberMaxSVBeitrGrdlSZUeberJSechstel_SV;
  Dezimal dnL = Max(w.Saetze.DNSatzLfd + w.AbschlagSatzDN, null);
  Dezimal dnS = w.Saetze.DNSatzSZ;
  // Special payments above the sixth carry the special-payment rate as it
  // stands: the part of them that is in the base, so without the SV-free one
  // (left out of the base), which must not shift current pay to that rate.
  const Dezimal ueberInGrundlage = ueber - ueberMax - w.SZSVfreiDifferenz;
  B(feld::BetragDNAnteilEdit,
    Bruch(dnL) * (w.SVGrundlage - ueberInGrundlage) / 100 + Bruch(dnS) * ueberInGrundlage / 100);
  B(feld::TempEdit, w.KUWFbasisSzUeberSechstel);
  B(feld::SV_DN_GesamtEdit, Z(feld::BetragDNAnteilEdit) + Z(feld::DN_KU_Edit) + Z(feld::DN_WF_Edit) +
                                Z(feld::DN_LK_Edit) + Z(feld::DN_SW_Edit));
  Dezimal dnSZ = Max(dnS + w.AbschlagSatzDN + w.ZuschlagSatzSZ, null);
  B(feld::BetragDNAnteilSonderZEdit,
    Bruch(dnSZ) * (w.SVGrundlageSZ - w.GewinnbeteiligungBasis) / 100);
  B(feld::SV_DN_SZ_GesamtEdit, Z(feld::BetragDNAnteilSonderZEdit) + Z(feld::DN_LK_SZ_Edit) + Z(feld::DN_SW_SZ_Edit));

  // Low-income reduction of the unemployment contribution.
  const bool automatisch = f_.Haken(feld::AMPFGautoCheckBox);
  if (automatisch && AMPFGGruppePruefen()) {
    AMPFGAutomatisch();
  } else if (automatisch) {
    f_.SetzeText(feld::AMPFG_RueckVerrGruppeEdit, "");
    f_.SetzeText(feld::AMPFG_RueckVerrGruppe_SZEdit, "");
    for (const char* n : {feld::AMPFG_RueckVerrBetragEdit, feld::AMPFG_RueckVerrBetrag_SZEdit,
                          feld::AMPFG_SVGrundlageEdit, feld::AMPFG_SVGrundlage_SZEdit})
      f_.SetzeText(n, "0");
  } else {
    B(feld::SV_DN_GesamtEdit, Z(feld::SV_DN_GesamtEdit) + Z(feld::AMPFG_RueckVerrBetragEdit));
    B(feld::SV_DN_SZ_GesamtEdit, Z(feld::SV_DN_SZ_GesamtEdit) + Z(feld::AMPFG_RueckVerrBetrag_SZEdit));
  }

  // Contributions may not exceed 20 % of the cash pay; the user decides. The
  // month's contributions and pay: a partial run is measured with its month.
  const Dezimal brutto = Z(feld::BruttoEdit);
  Bruch anteil =
      Bruch(Z(feld::DNAnteilEdit)) * (w.SVGrundlage - ueber + w.SVGrundlageMonat) / 100 +
      Bruch(Z(feld::AMPFG_RueckVerrBetragEdit) + w.AMPFGMonat);
  if (Bruch(brutto + w.BruttoMonat) * 20 / 100 < anteil && r_.Frage(Meldungstexte::kSonderfall20)) {
    Dezimal rest = Runde(Bruch(Z(feld::DNAnteilEdit)) * ueber / 100);
    B(feld::BetragDNAnteilEdit, Bruch(brutto + Z(feld::SachbezuegeAbreEdit)) / 100 + Bruch(brutto) * 20 / 100 + rest);
    B(feld::SV_DN_GesamtEdit, Z(feld::BetragDNAnteilEdit) + Z(feld::DN_KU_Edit) + Z(feld::DN_WF_Edit) +
                                  Z(feld::DN_LK_Edit) + Z(feld::DN_SW_Edit));
  }
  // The profit share's contributions at the special-payment rate: on its tax-free part they
  // lower no wage-tax base; on a taxable part they do, as current pay's.
  w.GewinnbeteiligungSV = null;
  if (!w.GewinnbeteiligungBasis.IstNull()) {
    // Less its share of the special payments' low-income reduction.
    const Dezimal sv = Max(Runde(Bruch(dnSZ) * w.GewinnbeteiligungBasis / 100) + w.GewinnbeteiligungAMPFG, null);
    const Dezimal svLst = Runde(Bruch(sv) * lohnarten.SummeGewinnbeteiligungSVLst / lohnarten.SummeGewinnbeteiligungSV);
    w.GewinnbeteiligungSV = sv - svLst;
    B(feld::SV_DN_GesamtEdit, Z(feld::SV_DN_GesamtEdit) + svLst);
  }
  B(feld::SV_AbzGesEdit, Z(feld::SV_DN_GesamtEdit) + Z(feld::SV_DN_SZ_GesamtEdit) + Z(feld::SonstSZSVEdit) +
                             w.GewinnbeteiligungSV);
}

void Lohnabrechnung::AMPFGAutomatisch() {
  const Dezimal null;
  const bool lehrling = Enthaelt(kLehrlinge, GruppeBereinigt(f_.Text(feld::mBSGRedit)));

  // Current pay; the base before partial retirement decides the bracket. A profit share is a
  // special payment for social insurance: it does not lift the current pay's bracket.
  Dezimal p = B(feld::AMPFG_SVGrundlageEdit, Z(feld::BruttoEdit) + Z(feld::SachbezuegeAbreEdit) -
                                                 Z(feld::SVFreibetragEdit) - lohnarten.SummeGewinnbeteiligungSV);
  if (Z(feld::beitrGrundlVorAltZeilzEdit) > Z(feld::AMPFG_SVGrundlageEdit))
    f_.SetzeText(feld::AMPFG_SVGrundlageEdit, f_.Text(feld::beitrGrundlVorAltZeilzEdit));
  Dezimal v = Z(feld::AMPFG_SVGrundlageEdit);
  // The reduction is the month's: a partial run is assessed on the month's whole base and
  // gets the month's reduction less what the earlier runs granted (it may give some back).
  const Dezimal vorher = werte.AMPFGMonat;
  const bool teilMonat = !werte.AMPFGGrundlageMonat.IstNull() || !vorher.IstNull();
  if (teilMonat) {
    p = p + werte.AMPFGGrundlageMonat;
    v = Max(p, Z(feld::beitrGrundlVorAltZeilzEdit));
  }
  if (auto t = AMPFGStufeSuchen(a_, v, lehrling)) {
    f_.SetzeText(feld::AMPFG_RueckVerrGruppeEdit, std::string(t->gruppe));
    B(feld::AMPFG_RueckVerrBetragEdit, Bruch(Runde(Bruch(t->satz) / 100 * (-p))) - vorher);
    B(feld::SV_DN_GesamtEdit, Z(feld::SV_DN_GesamtEdit) + Z(feld::AMPFG_RueckVerrBetragEdit));
    if (v - p > Dezimal(1)) {
      const std::vector<std::string> felder{feld::AMPFG_RueckVerrBetragEdit, feld::AMPFG_SVGrundlageEdit,
                                            feld::beitrGrundlVorAltZeilzEdit};
      r_.Hervorheben(felder, true);
      if (!Z(feld::beitrGrundlVorAltZeilzEdit).IstNull()) r_.Meldung(Meldungstexte::kAltersteilzeitALV);
      r_.Hervorheben(felder, false);
    }
  } else {
    f_.SetzeText(feld::AMPFG_RueckVerrGruppeEdit, "");
    f_.SetzeText(feld::AMPFG_RueckVerrBetragEdit, "0");
    // Out of every bracket with the month's whole base: what the earlier runs granted goes back.
    if (!vorher.IstNull()) {
      B(feld::AMPFG_RueckVerrBetragEdit, -vorher);
      B(feld::SV_DN_GesamtEdit, Z(feld::SV_DN_GesamtEdit) + Z(feld::AMPFG_RueckVerrBetragEdit));
    }
  }

  // Special payments, assessed on their own: the special payment (less what lies above the annual
  // ceiling) and a profit share, which is a special payment for social insurance.
  const Rechenwerte& w = werte;
  const Dezimal gewinn = lohnarten.SummeGewinnbeteiligungSV;
  Dezimal s = Z(feld::SonderzahlungEdit) - w.ueberMaxSVBeitrGrdlSZUeberJSechstel_SV + gewinn;
  B(feld::AMPFG_SVGrundlage_SZEdit, s);
  if (Z(feld::SA_SZ_AltersteilzeitEdit) > Z(feld::AMPFG_SVGrundlage_SZEdit))
    f_.SetzeText(feld::AMPFG_SVGrundlage_SZEdit, f_.Text(feld::SA_SZ_AltersteilzeitEdit));
  v = Z(feld::AMPFG_SVGrundlage_SZEdit);
  if (auto t = AMPFGStufeSuchen(a_, v, lehrling)) {
    f_.SetzeText(feld::AMPFG_RueckVerrGruppe_SZEdit, std::string(t->gruppe));
    // The reduction goes only as far as the payments carry the unemployment contribution: the
    // special payment's base within the sixth and the annual ceiling, its part above the sixth
    // (current pay for social insurance, at the special-payment rate) and the profit share's base.
    const Dezimal innerh = w.SVGrundlageSZ - w.GewinnbeteiligungBasis;
    const Dezimal ueber = Max(Z(feld::SueberschreitungEdit) - w.ueberMaxSVBeitrGrdlSZUeberJSechstel_SV -
                                  w.SZSVfreiDifferenz,
                              null);
    const Dezimal getragen = innerh + ueber + w.GewinnbeteiligungBasis;
    B(feld::AMPFG_RueckVerrBetrag_SZEdit, Bruch(t->satz) / 100 * (-Min(s, getragen)));
    const Dezimal minderung = Z(feld::AMPFG_RueckVerrBetrag_SZEdit);
    // Each part of the refund goes with the contributions it reduces: above the sixth to the
    // current-pay total, on the profit share to its own contributions.
    Dezimal zumLfd, zurGewinnbeteiligung;
    if (!getragen.IstNull()) {
      zumLfd = Runde(Bruch(minderung) * ueber / getragen);
      zurGewinnbeteiligung = Runde(Bruch(minderung) * w.GewinnbeteiligungBasis / getragen);
    }
    werte.GewinnbeteiligungAMPFG = zurGewinnbeteiligung;
    B(feld::SV_DN_SZ_GesamtEdit, Z(feld::SV_DN_SZ_GesamtEdit) + minderung - zumLfd - zurGewinnbeteiligung);
    B(feld::SV_DN_GesamtEdit, Z(feld::SV_DN_GesamtEdit) + zumLfd);
    // A special-payment total below 0 gives the rest of its refund to the current pay.
    if (Z(feld::SV_DN_SZ_GesamtEdit) < null) {
      B(feld::SV_DN_GesamtEdit, Z(feld::SV_DN_GesamtEdit) + Z(feld::SV_DN_SZ_GesamtEdit));
      f_.SetzeText(feld::SV_DN_SZ_GesamtEdit, "0,00");
    }
  } else {
    f_.SetzeText(feld::AMPFG_RueckVerrGruppe_SZEdit, "");
    f_.SetzeText(feld::AMPFG_RueckVerrBetrag_SZEdit, "0");
  }
}

// The control sixth: with the year's last current pay (December, for an employee still
// employed at the year's end) the special payments taxed at the fixed rates beyond a sixth of
// the year's current pay are taxed by the tariff in the month they were paid, with that month's
// family bonus. The fixed-rate tax the excess bore is credited: the payment's fixed-rate tax less
// that tax on what stays within the sixth, which keeps the 620 allowance. A month whose re-roll
// gives less than that credit withholds nothing. The difference is withheld in this run, less
// what earlier runs of the year withheld for it. The clerk keeps out the law's exceptions
// (parental leave, sickness or maternity benefit, military or civilian service in the year).
void Lohnabrechnung::Kontrollsechstel(const std::vector<FruehererLauf>& laeufe, bool alleinverdiener, int kinder) {
  Rechenwerte& w = werte;
  const Dezimal null;
  w.KontrollsechstelLst = w.KontrollsechstelBetrag = w.KontrollsechstelSV = null;
  Dezimal schonEinbehalten;
  for (const FruehererLauf& l : laeufe) schonEinbehalten += l.KontrollsechstelLst;
  const int monat = f_.Ganzzahl(feld::MonatComboBox), jahr = f_.Ganzzahl(feld::JahrComboBox);
  bool anwenden = monat == 12 && !f_.Haken(feld::ohneKontrollsechstelCB) && f_.Haken(feld::LstBerechnen);
  // An employment that ended during the year has no control sixth.
  if (w.Beschaeftigung && w.Beschaeftigung->austritt && *w.Beschaeftigung->austritt < Kalendertag{jahr, 12, 31})
    anwenden = false;
  if (anwenden) {
    struct Sonderzahlung {
      int monat, teil;
      Dezimal innerh, sv, lstSZ, freibetrag;
    };
    struct Monat {
      Dezimal grundlage;  // the current pay's wage-tax base
      Dezimal lst, fabo;  // the tax on current pay and the family bonus its runs took
      Bruch nachSV = 0, anrechnung = 0;  // the excess after its contributions, the fixed-rate tax it bore
    };
    std::vector<Sonderzahlung> sz;
    std::map<int, Monat> monate;
    for (const FruehererLauf& l : laeufe) {
      sz.push_back({l.Monat, l.Teilabrechnung, l.InnerhSechstel + l.InnerhSechstelSVfrei, l.SV_DN_SZ_Gesamt, l.LstSZ,
                    l.LstFreibetragSZ});
      Monat& m = monate[l.Monat];
      m.grundlage += Max(l.GrundlageLST, null);
      m.lst += l.LohnsteuerBetrag;
      m.fabo += Max(l.FABObetrag, null);
    }
    sz.push_back({monat, 1000, Z(feld::InnerhSechstelEdit) + Z(feld::InnerhSechstelSVfreiEdit),
                  Z(feld::SV_DN_SZ_GesamtEdit), Z(feld::LstSZ), Z(feld::LstFreibetragSZ)});
    monate[monat].grundlage += Z(feld::GrundlageLSTEdit);
    std::stable_sort(sz.begin(), sz.end(), [](const Sonderzahlung& a, const Sonderzahlung& b) {
      return std::pair(a.monat, a.teil) < std::pair(b.monat, b.teil);
    });
    // The special payments in the order they were paid; what lies beyond the sixth is re-taxed.
    const Dezimal sechstel = Runde(Bruch(w.LfdBezuegeJahr) / 6);
    Dezimal bisher, nachSVBisher;  // within the sixth: before and after their contributions
    for (const Sonderzahlung& s : sz) {
      if (!(s.innerh > null)) continue;
      const Dezimal ueber = Min(s.innerh, Max(bisher + s.innerh - sechstel, null));
      bisher += s.innerh;
      const Dezimal vorher = nachSVBisher;
      nachSVBisher += Max(s.innerh - s.sv, null);
      if (!(ueber > null)) continue;
      const Dezimal sv = Runde(Bruch(ueber) / s.innerh * s.sv);
      // What stays within the sixth, after its contributions, with the allowance the payment had.
      const Dezimal bleibt = Max(s.innerh - ueber - (s.sv - sv), null);
      const Dezimal freibetrag = Min(Max(s.freibetrag, null), bleibt);
      const SonstigeBezuegeSteuer st = SteuerSonstigeBezuege(vorher, freibetrag, bleibt - freibetrag);
      Bruch bleibtSteuer = st.steuer;
      Monat& m = monate[s.monat];
      if (st.wieLaufend > null)
        bleibtSteuer = bleibtSteuer + LohnsteuerTarif(a_, m.grundlage + st.wieLaufend, alleinverdiener, kinder) -
                       LohnsteuerTarif(a_, m.grundlage, alleinverdiener, kinder);
      const Bruch getragen = Bruch(s.lstSZ) - bleibtSteuer;
      m.nachSV = m.nachSV + Bruch(ueber - sv);
      if (Bruch(0) < getragen) m.anrechnung = m.anrechnung + getragen;
      w.KontrollsechstelBetrag += ueber;
      w.KontrollsechstelSV += sv;
    }
    Bruch steuer = 0;
    for (auto& [nr, m] : monate) {
      if (m.nachSV == Bruch(0)) continue;
      // The month's family bonus: what its runs took, unless it used up their tax; then the
      // employee's monthly amount (this month's is not taken yet).
      Dezimal fabo = m.fabo;
      if (nr == monat || !(m.fabo < m.lst)) fabo = Max(fabo, Max(Z(feld::FamBonusMonatlEdit), null));
      const Dezimal basis = Max(m.grundlage, null);
      auto nachBonus = [&](const Bruch& t) { return Bruch(fabo) < t ? t - Bruch(fabo) : Bruch(0); };
      const Bruch mehr = nachBonus(LohnsteuerTarif(a_, basis + Runde(m.nachSV), alleinverdiener, kinder)) -
                         nachBonus(LohnsteuerTarif(a_, basis, alleinverdiener, kinder)) - m.anrechnung;
      if (Bruch(0) < mehr) steuer = steuer + mehr;
    }
    w.KontrollsechstelLst = Runde(steuer);
  }
  // What earlier runs withheld for it counts; a recalculation without it gives it back.
  w.KontrollsechstelLst -= schonEinbehalten;
}

// Wage tax, net pay and the amount paid out.
void Lohnabrechnung::Stufe3(const std::vector<FruehererLauf>& laeufe) {
  Rechenwerte& w = werte;
  const Dezimal null;
  const bool lstBerechnen = f_.Haken(feld::LstBerechnen);
  // May 2022 to June 2023: the commuter allowance raised by half, the commuter euro fourfold.
  const bool pendlerErhoeht =
      PendlerErhoehung(a_, f_.Ganzzahl(feld::MonatComboBox), f_.Ganzzahl(feld::JahrComboBox));

  // The month's commuter allowance, less what an earlier run of the month took.
  Dezimal pendlerpauschale = Z(feld::NormArbeitszeitEdit);
  if (pendlerErhoeht) pendlerpauschale = Runde(Bruch(pendlerpauschale) * 3 / 2);
  w.Pendlerpauschale = Max(pendlerpauschale - w.PendlerpauschaleMonat, null);
  w.SteuerfreiSumme += Z(feld::FreibetragEdit) + Z(feld::FreibetrLtMitteilgEdit) + *w.Pendlerpauschale +
                       Z(feld::LandarbFreiEdit) + Z(feld::SonstSteuerfrEdit) + Z(feld::AuslandsTaetEdit) +
                       Z(feld::freiwillBeitrEdit);
  B(feld::FreibetrEdit, w.SteuerfreiSumme + lohnarten.SummeLohnartenLstFrei);
  B(feld::KrankenschEdit, Z(feld::freiwillBeitrEdit));

  if (lstBerechnen)
    B(feld::GrundlageLSTEdit, Z(feld::BruttoEdit) + Z(feld::SachbezuegeAbreEdit) + Z(feld::SueberschreitungEdit) -
                              Z(feld::SV_DN_GesamtEdit) - Z(feld::FreibetrEdit) - Z(feld::ServiceEntgelt_eCardEdit));
  if (Z(feld::GrundlageLSTEdit) < null) f_.SetzeText(feld::GrundlageLSTEdit, "0,00");

  // Special-payment allowance of 620 a year.
  const Dezimal freibetragJahr = 620_d, grenze = 2100_d;
  Dezimal q;
  if (Z(feld::SonderzahlungEdit) > null || Z(feld::SZSVfreiEdit) > null) {
    q = Z(feld::InnerhSechstelEdit) - Z(feld::SV_DN_SZ_GesamtEdit) + Z(feld::InnerhSechstelSVfreiEdit);
    if (q > freibetragJahr) {
      if (!f_.Haken(feld::ohneFreibSZCheckBox) && w.J6Wert > grenze)
        B(feld::LstFreibetragSZ, freibetragJahr - Z(feld::SummeLstFreibetrSZEdit));
    } else {
      if (w.J6Wert > grenze) B(feld::LstFreibetragSZ, freibetragJahr - Z(feld::SummeLstFreibetrSZEdit));
      if (Z(feld::LstFreibetragSZ) > q) B(feld::LstFreibetragSZ, q);
    }
    if (Z(feld::LstFreibetragSZ) < null) f_.SetzeText(feld::LstFreibetragSZ, "0,00");
    if (lstBerechnen) B(feld::GrundlLstSZ, q - Z(feld::LstFreibetragSZ));
    if (Z(feld::GrundlLstSZ) < null) f_.SetzeText(feld::GrundlLstSZ, "0,00");
  }

  const bool alleinverdiener = f_.Haken(feld::Alleinverdiener) || f_.Haken(feld::grPendlPausch);
  const int kinder = alleinverdiener ? f_.Ganzzahl(feld::AnzahlKinderEdit) : 0;
  // The wage tax on current pay is the month's: a partial run pays the tariff tax on the month's
  // whole base less what the earlier runs withheld.
  const Dezimal lfdMonat = Z(feld::GrundlageLSTEdit) + w.LstGrundlageMonat;
  if (lstBerechnen) {
    B(feld::LohnsteuerBetragEdit,
      Max(Runde(MonatsLohnsteuer(lfdMonat, alleinverdiener, kinder)) - w.LstMonat, null));
    if (Z(feld::JahressechstelEdit) > grenze) {
      Dezimal grundlage = Z(feld::GrundlLstSZ);
      SonstigeBezuegeSteuer st = SteuerSonstigeBezuege(w.SummeSZnachSVBisher, q - grundlage, grundlage);
      Bruch lstSZ = st.steuer;
      if (st.wieLaufend > null) {
        // Beyond the last step the special payment is taxed like current pay of the month.
        const Dezimal lfd = lfdMonat;
        lstSZ = lstSZ + LohnsteuerTarif(a_, lfd + st.wieLaufend, alleinverdiener, kinder) -
                LohnsteuerTarif(a_, lfd, alleinverdiener, kinder);
      }
      B(feld::LstSZ, lstSZ);
    } else {
      // Special payments stay tax-free under the exemption limit.
      f_.SetzeText(feld::LstSZ, "0,00");
      f_.SetzeText(feld::GrundlLstSZ, "0,00");
    }
  }

  Kontrollsechstel(laeufe, alleinverdiener, kinder);

  // The family bonus reduces the tax on current pay only, once a month.
  if (!w.FABOMonat.IstNull()) B(feld::FABObetragEdit, Max(Z(feld::FABObetragEdit) - w.FABOMonat, null));
  if (Z(feld::FABObetragEdit) > Z(feld::LohnsteuerBetragEdit)) B(feld::FABObetragEdit, Z(feld::LohnsteuerBetragEdit));
  // The commuter euro, a twelfth of the yearly amount a month, reduces what the family bonus left
  // of the tax on current pay; what the month's earlier runs could not grant, a later one does.
  // A tax the clerk typed into »sonst.SZ LSt« stays beside it.
  w.Pendlereuro = null;
  if (Z(feld::BPEND_Edit) > null && f_.Haken(feld::CheckBox32)) {
    const Dezimal offen =
        Max(Runde(Bruch(Z(feld::BPEND_Edit)) * (pendlerErhoeht ? 4 : 1) / 12) - w.PendlereuroMonat, null);
    w.Pendlereuro = Min(offen, Max(Z(feld::LohnsteuerBetragEdit) - Z(feld::FABObetragEdit), null));
  }
  B(feld::LstGesamt, Z(feld::LohnsteuerBetragEdit) + Z(feld::LstSZ) - Z(feld::FABObetragEdit) - w.Pendlereuro +
                        Z(feld::SonstSZLSTEdit) + w.KontrollsechstelLst);
  if (Z(feld::LstGesamt) < null) f_.SetzeText(feld::LstGesamt, "0,00");

  B(feld::NettoBetragEdit, Z(feld::BruttoGesamtEdit) - Z(feld::SV_AbzGesEdit) - Z(feld::LstGesamt));
  B(feld::AuszahlungsbetragEdit, Z(feld::NettoBetragEdit) + Z(feld::SpesenersatzEdit) - Z(feld::VorschussEdit) -
                                     Z(feld::ExekutionEdit) - Z(feld::KrankenschEdit) -
                                     Z(feld::ServiceEntgelt_eCardEdit));
}

Speicherwerte SpeicherwerteBerechnen(const Formularfelder& f, const Rechenwerte& w, const Lohnartensummen& la) {
  Speicherwerte s;
  const Dezimal null;
  s.mBGMSatzLfd = w.Saetze.DNSatzLfd + w.Saetze.DGSatzLfd;
  s.mBGMSatzSZ = w.Saetze.DNSatzSZ + w.Saetze.DGSatzSZ;
  const Dezimal e = SZSVfreiVerschiebung(f, w);
  const Dezimal a = w.SVGrundlage, sz = w.SVGrundlageSZ;
  const Dezimal u = f.Zahl(feld::SueberschreitungEdit), h = w.SZUeberHoechstbeitragsGrdl,
                d = w.SZHoechstbeitragsDifferenz;
  s.SVBeitragsgrundlage = a + e;
  s.SVBeitragsGrundlageSonderzahlung = sz - e;
  if (f.Haken(feld::KU)) s.KUGrundlage = a + h - u - d + e;
  if (f.Haken(feld::WF)) s.WFGrundlage = a + h - u - d + e;
  if (f.Haken(feld::LK)) s.LKGrundlage = a + h - u;
  if (f.Haken(feld::SW)) s.SWGrundlage = a + sz;
  if (f.Haken(feld::IE)) s.IEGrundlage = a + sz;
  if (f.Haken(feld::NB)) s.NBGrundlage = a + sz + h - u;
  if (f.Zahl(feld::DN_LK_SZ_Edit) > null) s.LKGrundlage += sz;
  s.DbDzKommStFreierBetrag = f.Zahl(feld::DbDzKommStFreierBetragEdit) + la.SummeLohnartenDBKommFrei;
  s.ueberMaxSVBeitrGrdlSZ = w.ueberMaxSVBeitrGrdlSZUeberJSechstel_SV;
  s.NormArbeitszeit = w.Pendlerpauschale;
  s.Gehalt = w.GehaltLauf;
  s.Zulage = w.ZulageLauf;
  s.KontrollsechstelLst = w.KontrollsechstelLst;
  s.KontrollsechstelBetrag = w.KontrollsechstelBetrag;
  s.KontrollsechstelSV = w.KontrollsechstelSV;
  s.GewinnbeteiligungSV = w.GewinnbeteiligungSV;
  s.Pendlereuro = w.Pendlereuro;
  return s;
}

}  // namespace tessra
