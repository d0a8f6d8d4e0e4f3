/*
 * Carries out one payroll run from the form: checks the input, takes the locks, calculates, stores
 * the record and reports back. AbrechnungsLauf leads through the steps, and the helpers before it
 * supply the trial calculation, the treatment of the master salary and the test for re-entry
 * within twelve months. Input checks and the trial calculation come before the locks, so a run
 * they stop has stored no payroll record. Data moves through the form fields, which the
 * calculation reads and the record is built from, while Laufergebnis tells the caller what
 * happened.
 */
#include "payroll/fach/Berechnungslauf.h"

#include <algorithm>

#include "payroll/fach/AbrechnungBindung.h"
#include "payroll/fach/Eintritt.h"
#include "payroll/fach/Feldnamen.h"
#include "payroll/fach/Lohnarten.h"
#include "payroll/fach/PersonalBindung.h"
#include "store/Beschaeftigung.h"
#include "store/Eingabe.h"

namespace tessra {

// The fields that AbrechnungsLauf reads as numbers before anything else. The size is fixed at 56:
// a removed entry without a changed size would leave a null pointer at the end, which that loop
// would hand to Zahl.
const std::array<const char*, 56> LaufZahlenfelder = {feld::KrankenschEdit,
                                                      feld::AuslandsTaetEdit,
                                                      feld::SonderzahlungEdit,
                                                      feld::SZSVfreiEdit,
                                                      feld::SonstSZEdit,
                                                      feld::SonstSZSVEdit,
                                                      feld::SonstSZLSTEdit,
                                                      feld::NormalstundenEdit,
                                                      feld::MehrstundenEdit,
                                                      feld::Ueberstunden50Edit,
                                                      feld::Ueberstunden75Edit,
                                                      feld::Ueberstunden100Edit,
                                                      feld::Ueberstunden200Edit,
                                                      feld::davonNachtZuschl,
                                                      feld::UrlaubstundenEdit,
                                                      feld::FehlstundenEdit,
                                                      feld::ServiceEntgelt_eCardEdit,
                                                      feld::BMVGbetragEdit,
                                                      feld::MVzuschlagEdit,
                                                      feld::BMVGUebertragungsBetragEdit,
                                                      feld::AufrollungEdit,
                                                      feld::TeilentgeltEdit,
                                                      feld::TageTeilentgeltEdit,
                                                      feld::beitrGrundlVorAltZeilzEdit,
                                                      feld::SpesenersatzEdit,
                                                      feld::VorschussEdit,
                                                      feld::ExekutionEdit,
                                                      feld::JahressechstelEdit,
                                                      feld::RestUrlaubEdit,
                                                      feld::UrlaubsAnspruchEdit,
                                                      feld::ZeitKontoEdit,
                                                      feld::GehaltEdit,
                                                      feld::StundenlohnEdit,
                                                      feld::MehrstdSatzEdit,
                                                      feld::MehrstdZuschlagEdit,
                                                      feld::ZulageEdit,
                                                      feld::SVFreibetrEdit,
                                                      feld::FreibetragEdit,
                                                      feld::SachbezuegeEdit,
                                                      feld::DbDzKommStFreierBetragEdit,
                                                      feld::ZukunftssicherungEdit,
                                                      feld::AuslPensDGEdit,
                                                      feld::LandarbFreiEdit,
                                                      feld::SonstSteuerfrEdit,
                                                      feld::freiwillBeitrEdit,
                                                      feld::FreibetrLtMitteilgEdit,
                                                      feld::NormArbeitszeitEdit,
                                                      feld::AMPFG_SVGrundlageEdit,
                                                      feld::AMPFG_RueckVerrBetragEdit,
                                                      feld::AMPFG_RueckVerrBetrag_SZEdit,
                                                      feld::AMPFG_SVGrundlage_SZEdit,
                                                      feld::ENTW_Edit,
                                                      feld::PREI_Edit,
                                                      feld::BPEND_Edit,
                                                      feld::BSROL_Edit,
                                                      feld::FamBonusMonatlEdit};

namespace Lauftexte {
// Shown at the end of a run whose contribution fields are all empty or zero. It names group B999
// as the way out, and the check in AbrechnungsLauf skips that group for the same reason.
std::string NullBeitraege() {
  return "ACHTUNG: Die SV-Beiträge dieser Abrechnung sind gleich Null, daher könnte es bei der mBGM zu "
         "Fehlermeldungen kommen.\r\n\r\nAm Besten übermitteln Sie die Abrechnung und achten auf eventuelle "
         "Fehlermeldungen\r\n\r\nNur wenn die Abrechnung für die mBGM nicht relevant ist geben Sie bitte als "
         "Beschäftigtengruppe \"B999\" ohne Häckchen bei BMVG ein oder löschen diese Abrechnung!";
}
std::string UpdateHinweis(const std::string& jahr, const std::string& herstellerWeb) {
  return "Beachten Sie bitte, dass es aufgrund geänderter Berechnungsgrundlagen ab dem Jahr " + jahr +
         " ohne entsprechendes Update Ihrer Software zu falschen Abrechnungen kommt. Informieren Sie sich bitte bei " +
         herstellerWeb + " über verfügbare Updates!";
}
std::string UpdateErworben(const std::string& jahr) {
  return "Wenn Sie das Update für " + jahr + " bereits erworben haben, starten Sie jetzt bitte Tessra " +
         jahr + " und speichern die Abrechnung in der neuen Version!";
}
// The question put before calculating with another year's table. Any answer but Yes ends the run.
std::string AnderesJahr(int jahr, int ausgabeJahr) {
  return "Diese Version rechnet mit den Werten des Jahres " + std::to_string(ausgabeJahr) +
         ". Eine Abrechnung für das Jahr " + std::to_string(jahr) +
         " wird damit falsch berechnet; bearbeiten Sie sie bitte mit Tessra " + std::to_string(jahr) +
         ". Wollen Sie die Abrechnung trotzdem mit den Werten des Jahres " + std::to_string(ausgabeJahr) +
         " berechnen und speichern?";
}
// Expects the amount as a positive number; the caller turns the sign of the negative payout.
std::string Einzahlen(Dezimal betrag) {
  return "Die Lohnsteuer dieser Abrechnung mit dem Kontrollsechstel ist höher als die Bezüge; die Abrechnung wurde "
         "mit negativem Auszahlungsbetrag gespeichert. Der Dienstnehmer hat dem Dienstgeber EUR " +
         betrag.Text(2) +
         " zur Deckung der Lohnsteuer zu zahlen (§ 78 Abs. 3 EStG). Zahlt er nicht, ist das dem Finanzamt anzuzeigen.";
}
// Builds the message only; the function of the same name outside Lauftexte makes the decision. An
// empty group gets its own wording, because there is no name to quote.
std::string AlteBeitragsgruppe(const std::string& gruppe) {
  if (gruppe.empty())
    return "Es ist keine Beitragsgruppe ausgewählt, daher wurde nichts berechnet und nichts gespeichert. Wählen Sie "
           "bitte eine Beitragsgruppe aus!";
  return "Die Beitragsgruppe \"" + gruppe +
         "\" wird nicht mehr verwendet, daher wurde nichts berechnet und nichts gespeichert. Wählen Sie bitte eine "
         "gültige Beitragsgruppe aus!";
}
}  // namespace Lauftexte

// Compares the whole list entry, not just the code: "A1 Arbeiter" is refused here, a bare "A1" is
// not. No selection counts as an old group, so that nothing is calculated without one.
bool AlteBeitragsgruppe(const std::string& g) {
  static constexpr const char* alt[] = {"A1 Arbeiter",  "D1 Angest",    "N14 geringf.Arb", "N24 geringf.Ang",
                                        "A1x Lehrling", "A1y Lehrling", "A6x Lehrling",    "A7x Lehrling"};
  return g.empty() || std::find(std::begin(alt), std::end(alt), g) != std::end(alt);
}

namespace {

// Keeps the trial calculation silent: messages are dropped and every question is answered No. The
// user then sees them once, from the real run.
struct Stumm : Rueckfragen {
  void Meldung(const std::string&) override {}
  bool Frage(const std::string&) override { return false; }
};

// The calculation and the record it would store, on copies of the fields, so
// that a field the calculation reads and that is no number is reported before
// any lock is taken or anything is saved.
void Probelauf(const Ausgabewerte& ausgabe, const Formularfelder& felder, const Formularfelder& zeilen,
               const Laufvorgaben& vorgaben) {
  // The calculation writes its results into the fields, so it gets copies and the window stays
  // unchanged. It runs against a history object that was given no runs, so the trial says nothing
  // about whether the stored runs can be read, and its figures are thrown away.
  Formularfelder f = felder, z = zeilen;
  HistorieImSpeicher keine;
  Stumm still;
  Lohnabrechnung probe(ausgabe, f, keine, still);
  probe.vorgaben = vorgaben;
  probe.lohnarten = BetraegeBerechnen(ausgabe, z);
  // Any other outcome is passed over here, because the real run calculates again and can speak to
  // the user.
  if (probe.AbrechnungBerechnen() != Rechenergebnis::Berechnet) return;
  // Building the record is part of the trial, since it reads fields of its own. The result is not
  // kept.
  AbrechnungAusFormular(f, z, SpeicherwerteBerechnen(f, probe.werte, probe.lohnarten), still);
}

// A partial run never changes the employee's master salary and "Zulage", and a
// value the window shows for this run only is paid in it, not saved as the
// master; a partial run showing the master values pays what the month left.
void StammUndVorgaben(const Formularfelder& f, const std::optional<Stammbetraege>& stamm, int teil,
                      StammBehalten& behalten, Laufvorgaben& vorgaben) {
  // Without master values there is nothing to preserve or compare, so both outputs stay as the
  // caller passed them.
  if (!stamm) return;
  // Compares as numbers, so a different spelling of the same amount still counts as equal. A text
  // that is no number equals nothing, not even itself.
  auto gleich = [&](const char* feldname, const std::string& text) {
    auto a = ZahlAusText(f.Text(feldname)), b = ZahlAusText(text);
    return a && b && *a == *b;
  };
  if (teil > 0 || stamm->gehaltNurLauf) behalten.gehalt = stamm->gehalt;
  if (teil > 0 || stamm->zulageNurLauf) behalten.zulage = stamm->zulage;
  // Only a partial run that still shows the master salary is limited to the rest of the month.
  // With a master of 2000, partial run 1 showing 2000 sets the flag; showing 1500 does not, and
  // neither does a full run, where teil is 0.
  vorgaben.gehaltNurRest = teil > 0 && !stamm->gehaltNurLauf && gleich(feld::GehaltEdit, stamm->gehalt);
  vorgaben.zulageNurRest = teil > 0 && !stamm->zulageNurLauf && gleich(feld::ZulageEdit, stamm->zulage);
}

// Whether the provision contribution is due from the first day of an entry in
// or just before the run's month: the same person left this employer less
// than twelve months before.
bool MVAbErstemTag(Formularfelder& f, Laufdienste& d, int monat, int jahr) {
  // Both boxes must be ticked before the history is read at all, and the entry date must be
  // readable and concern this month.
  if (!f.Haken(feld::BMVGcheckBox) || !f.Haken(feld::BMVGberechnenCheckBox)) return false;
  auto z = BeschaeftigungszeitLesen(f.Text(feld::EintrittsDatumEdit));
  if (!z || !z->eintritt || !MVAnteilImMonat(*z, monat, jahr)) return false;
  const int persNr = f.Ganzzahl(feld::PersNrEdit);
  std::vector<Laufmonat> eigene;
  // Twelve months back from an entry reach no further than the calendar year before it. For an
  // entry in March 2023, the stored runs of 2022 and 2023 are enough.
  for (int j : {z->eintritt->jahr - 1, z->eintritt->jahr}) {
    std::vector<FruehererLauf> laeufe;
    try {
      if (d.Historie().LaeufeDesJahres(persNr, j, laeufe) != HistorieStatus::Gefunden) continue;
    } catch (const std::exception&) {
      continue;  // the calculation reads the year again and says why it cannot
    }
    for (const FruehererLauf& l : laeufe) eigene.push_back({j, l.Monat});
  }
  const std::string svNr = Getrimmt(f.Text(feld::SVNrEdit));
  // Without a social insurance number, other personnel records cannot be matched to this person,
  // so only the runs under the own number count.
  const auto andere = svNr.empty() ? std::vector<std::string>{} : d.EinAustritteGleicherSVNr(svNr, persNr);
  return WiedereintrittBinnenZwoelfMonaten(*z->eintritt, andere, eigene);
}

// Releases the locks on every way out of the run, errors included.
struct SperrWaechter {
  // Create it only after SperrenSetzen has succeeded, or it would release locks that this run does
  // not hold. It lives to the end of AbrechnungsLauf, so the locks are still held while the
  // closing messages are shown.
  Laufdienste& d;
  ~SperrWaechter() { d.SperrenFreigeben(); }
};

}  // namespace

// The order of the steps matters: form checks, year and group, trial calculation, locks, overwrite
// question, master data, calculation, storing. An early return hands back what was set in e up to
// that point, so the caller must look at gespeichert to know whether a record exists.
Laufergebnis AbrechnungsLauf(Formularfelder& f, Formularfelder& zeilen, const Laufangaben& a, Laufdienste& d,
                             Rueckfragen& r) {
  Laufergebnis e;
  f.SetzeText(feld::FABObetragEdit, f.Text(feld::FamBonusMonatlEdit));
  f.SetzeText(feld::AbrechnInfoLabel, "Info");
  f.SetzeText(feld::SV_Lohn_TageEdit, a.teilGehaltTage);
  // The values are dropped; the fields are read only so that a text that is no number shows up
  // before any other step.
  for (const char* n : LaufZahlenfelder) f.Zahl(n);
  if (f.Text(feld::MonatComboBox).empty() || f.Text(feld::JahrComboBox).empty() || f.Text(feld::FamNameEdit).empty()) {
    r.Meldung(Lauftexte::kAuswahlFehlt);
    return e;
  }
  // A text the records cannot hold: said once, nothing saved, the field keeps it.
  auto abgelehnt = DNTextePruefen(f);
  // The second check runs only if the first found nothing, so one rejection is reported at a time.
  if (!abgelehnt) abgelehnt = AbrechnungsTextePruefen(f, zeilen);
  if (abgelehnt) {
    r.Meldung(abgelehnt->meldung);
    e.textFeld = abgelehnt->feld;
    return e;
  }
  const int jahr = f.Ganzzahl(feld::JahrComboBox);
  const int monat = f.Ganzzahl(feld::MonatComboBox);
  if (jahr != a.ausgabe.jahr) {
    const std::string& jt = f.Text(feld::JahrComboBox);
    // The update hints appear only when both the run and today's date lie beyond the edition: a
    // 2023 run in the 2022 edition, opened in 2023. For a 2021 run only the question below is
    // asked. Opening the update page does not end the run, and that question still follows.
    if (jahr > a.ausgabe.jahr && a.heuteJahr > a.ausgabe.jahr) {
      r.Meldung(Lauftexte::UpdateHinweis(jt, a.herstellerWeb));
      r.Meldung(Lauftexte::UpdateErworben(jt));
      if (r.Frage(Lauftexte::kUpdateFrage)) d.UpdateSeiteOeffnen();
    }
    // Another year's values would give wrong pay: only on an explicit Yes.
    if (!r.Frage(Lauftexte::AnderesJahr(jahr, a.ausgabe.jahr))) return e;
  }
  e.berichtsMonat = monat;
  if (f.Haken(feld::GeringfCheckBox) && !f.Haken(feld::TeilzeitCheckBox)) r.Meldung(Lauftexte::kGeringfuegig);
  d.DNDatenAusFormular();
  // This is a reminder only; the run goes on without an amount.
  if (f.Haken(feld::ExekutionCheckBox) && !(f.Zahl(feld::ExekutionEdit) > Dezimal())) r.Meldung(Lauftexte::kExekution);
  e.tageslohnFreigeben = true;

  const std::string gruppe = f.Text(feld::BeitragsgruppeComboBox);
  if (AlteBeitragsgruppe(gruppe)) {
    r.Meldung(Lauftexte::AlteBeitragsgruppe(gruppe));
    return e;
  }
  // An empty selection means the full run, numbered 0; a number above 0 is a partial run.
  const int teil = f.Text(feld::AbrechngComboBox).empty() ? 0 : f.Ganzzahl(feld::AbrechngComboBox);
  Laufvorgaben vorgaben;
  StammUndVorgaben(f, a.stamm, teil, e.stammBehalten, vorgaben);
  // Needs the vorgaben filled in the line before, so that the trial pays salary and Zulage by the
  // same rules as the real run.
  Probelauf(a.ausgabe, f, zeilen, vorgaben);
  // A torn payroll file: said before anything is saved.
  if (auto m = d.AbrechnungsdateiUnvollstaendig()) {
    r.Meldung(*m);
    return e;
  }

  if (!d.SperrenSetzen()) return e;
  SperrWaechter waechter{d};

  AbrechnungsSchluessel k{f.Ganzzahl(feld::PersNrEdit), monat, jahr, teil};
  // The question is asked only if a record with this key exists. A No skips calculation and
  // storing, but not the check for zero contributions below.
  bool weiter = !d.AbrechnungVorhanden(k) || r.Frage(Lauftexte::kUeberschreiben);
  // The values in stammBehalten must be set by now, because this call receives them for saving the
  // employee.
  if (weiter && d.DNPruefenUndSpeichern(e.stammBehalten)) {
    Lohnabrechnung rechnung(a.ausgabe, f, d.Historie(), r);
    rechnung.vorgaben = vorgaben;
    // Set on the real calculation only, since it needs the stored runs, which the trial does
    // without.
    rechnung.vorgaben.mvAbErstemTag = MVAbErstemTag(f, d, monat, jahr);
    rechnung.lohnarten = BetraegeBerechnen(a.ausgabe, zeilen);
    const Rechenergebnis ergebnis = rechnung.AbrechnungBerechnen();
    // Stored runs that cannot be read end the run with their message alone: the
    // contributions were never calculated, so they are not warned about.
    if (rechnung.historieNichtLesbar) return e;
    if (ergebnis == Rechenergebnis::Berechnet) {
      // The run's info line says what the control sixth withheld and the commuter euro granted.
      std::string info;
      // Each part is added only when its amount is not zero, and the separator only when both are
      // present. With neither, the label keeps the "Info" set at the start.
      if (!rechnung.werte.KontrollsechstelLst.IstNull())
        info = Meldungstexte::KontrollsechstelInfo(rechnung.werte.KontrollsechstelLst);
      if (!rechnung.werte.Pendlereuro.IstNull())
        info += (info.empty() ? "" : "; ") + Meldungstexte::PendlereuroInfo(rechnung.werte.Pendlereuro);
      if (!info.empty()) f.SetzeText(feld::AbrechnInfoLabel, info);
      // The control sixth's tax is withheld even where the pay does not cover it: the employee pays
      // the rest in (§ 78 Abs. 3 EStG). Any other negative net pay is not stored.
      const Dezimal netto = f.Zahl(feld::NettoBetragEdit), kontroll = rechnung.werte.KontrollsechstelLst;
      // Asks whether the pay would have been enough without the control sixth. A net of -50 with
      // 80 withheld gives 30, so the run is stored; a net of -100 with 80 gives -20, so it is
      // refused.
      const bool durchKontrollsechstel = kontroll > Dezimal() && netto + kontroll >= Dezimal();
      if (netto >= Dezimal() || durchKontrollsechstel) {
        auto satz = AbrechnungAusFormular(f, zeilen, SpeicherwerteBerechnen(f, rechnung.werte, rechnung.lohnarten), r);
        // The run counts as stored only if the record could be built and the write reported
        // Erledigt. The key is taken from the record itself, not from the fields.
        if (satz && d.AbrechnungSpeichern(*satz) == Ergebnis::Erledigt) {
          e.gespeichert = true;
          e.schluessel = AbrechnungsSchluessel::Von(*satz);
          const Dezimal auszahlung = f.Zahl(feld::AuszahlungsbetragEdit);
          // A payout of -30.50 asks the employee to pay in 30.50.
          if (auszahlung < Dezimal()) r.Meldung(Lauftexte::Einzahlen(-auszahlung));
        }
      } else {
        r.Meldung(Lauftexte::kNegativ);
      }
      // The sixth was calculated and stored to the full; the window shows it to the cent, as it
      // shows a stored run.
      if (auto j6 = ZahlAusText(f.Text(feld::JahressechstelEdit))) f.SetzeText(feld::JahressechstelEdit, j6->Text(2));
    }
  }
  if (f.Text(feld::mBSGRedit) != "B999") {
    // Stays true as long as each field looked at is empty, no number or zero; the first other
    // amount sets it to false and ends the loop.
    bool null = true;
    for (const char* n : {feld::SV_DN_GesamtEdit, feld::SV_DN_SZ_GesamtEdit, feld::BMVGbetragEdit, feld::MVzuschlagEdit,
                          feld::ServiceEntgelt_eCardEdit})
      if (auto z = ZahlAusText(f.Text(n)); !(null = !z || z->IstNull())) break;
    if (null) r.Meldung(Lauftexte::NullBeitraege());
  }
  return e;
}

}  // namespace tessra
