/*
 * Translates the dispatch's uniform BerichtsAufruf into the differing options of the payroll
 * generators and registers each translation under the name the report table uses. A function here
 * derives the record stem, work file and employer header through the small helpers at the top,
 * fills the generator's options and folds its result back into a BerichtsErgebnis, whose weiter
 * flag tells the dispatch whether to go on. The monthly reports share one order built by
 * Monatsbericht. Registration has to run before a report is dispatched, because a name not found
 * ends in the "not available" message.
 */
#include "ui/fach/Berichtsgeneratoren.h"

#include <algorithm>

#include "app/fach/Ausgabetabelle.h"
#include "elda/EldaOrdnerFrage.h"
#include "elda/Lohnzettel.h"
#include "elda/MBGM.h"
#include "platform/Ini.h"
#include "reports/annual/Dienstnehmerlisten.h"
#include "reports/annual/KommStErklaerung.h"
#include "reports/annual/KommStXML.h"
#include "reports/annual/Lohnkonto.h"
#include "reports/annual/LstDbDzKommSt.h"
#include "reports/annual/Zeitkonten.h"
#include "reports/monthly/ListeOhneAbrechnung.h"
#include "reports/monthly/Lohnabrechnung.h"
#include "reports/monthly/Ueberweisungsliste.h"
#include "store/AdresseBearb.h"
#include "store/Eingabe.h"
#include "ui/fach/Berichtsdarstellung.h"
#include "ui/fach/Berichtsverteiler.h"

namespace tessra {

// One line per generator: the dispatch's values (BerichtsAufruf, ui/fach/Berichtsverteiler.h) handed
// to the generator's own options; it writes "varn.doc" (Arbeitsdatei) and returns its messages.
namespace {

// The stem carries no extension: folder "daten" and short name "firma" give "daten/firma", and the
// generator receives "ABR" or "PER" separately.
std::string Stamm(const BerichtsAufruf& a) { return (a.ordner / a.stem).string(); }
// Ausfuehren sets arbeitsordner on its calls; the fallback to the data folder serves a call that
// comes straight from AufrufBauen, which leaves it empty.
std::filesystem::path Arbeitsdatei(const BerichtsAufruf& a) {
  return DateiOderNeu(a.arbeitsordner.empty() ? a.ordner : a.arbeitsordner, BerichtDateiName);
}
// When no header can be read, the report runs with a default one instead of stopping.
DienstgeberKopf Kopf(const BerichtsAufruf& a) { return DienstgeberKopfLesen(Stamm(a)).value_or(DienstgeberKopf{}); }

// The empty middle value is vorpruefungSatz, which only the pre-check fills. geschrieben becomes
// weiter, so an unwritten report still shows its messages but opens no viewer.
BerichtsErgebnis Ergebnis(BerichtErgebnis e) { return {std::move(e.meldungen), {}, e.geschrieben}; }

// The list function is a template argument, so each instantiation is a plain function that fits
// BerichtsGenerator, and one body serves the four employee lists.
template <BerichtErgebnis (*Liste)(const DienstnehmerlistenOptionen&)>
BerichtsErgebnis Dienstnehmerliste(const BerichtsAufruf& a) {
  return Ergebnis(Liste({Stamm(a), a.endung, Arbeitsdatei(a)}));
}

BerichtsErgebnis Lohnkonto(const BerichtsAufruf& a) {
  LohnkontoOptionen o;
  o.stem = Stamm(a);
  o.ext = a.endung;
  o.monatVon = a.monatVon;
  o.monatBis = a.monatBis;
  o.jahr = a.jahr;
  o.persNr = a.persNr;
  // Two table rows arrive here. Betriebssummenblatt sets the switch and forces persNr to 0;
  // Lohnkonten leaves the switch off and keeps the number from the window.
  o.summenblatt = a.schalter;
  o.exportFuerExcel = a.optionen.ExportFuerExcel;
  o.dbSatz = a.db;
  o.dzSatz = a.dz;
  o.dg = Kopf(a);
  o.berichtDatei = Arbeitsdatei(a);
  return Ergebnis(LohnkontoDrucken(o));
}

BerichtsErgebnis DNZeiten(const BerichtsAufruf& a) {
  // The braces fill the options by position. Swapping two of the int members there would still
  // compile and would mix up months and year.
  return Ergebnis(DNZeitenDrucken({Stamm(a), a.endung, a.monatVon, a.monatBis, a.jahr, Arbeitsdatei(a)}));
}

// The account year is the edition's: its launcher hides the year field, which may hold any year.
BerichtsErgebnis UrlaubZeitkonto(const BerichtsAufruf& a) {
  return Ergebnis(UrlaubZeitkontoDrucken({Stamm(a), a.endung, a.ausgabeJahr, a.persNr, Arbeitsdatei(a)}));
}

BerichtsErgebnis LstDbDzKommSt(const BerichtsAufruf& a) {
  LstDbDzKommStOptionen o;
  o.stem = Stamm(a);
  o.ext = a.endung;
  o.monatVon = a.monatVon;
  // Equal to monatVon whenever the window showed the from-month, because BerichtVerteilen
  // overwrites MonatBis for this key before the call is built.
  o.monatBis = a.monatBis;
  o.jahr = a.jahr;
  o.ausgabeJahr = a.ausgabeJahr;
  o.dbSatz = a.db;
  o.dzSatz = a.dz;
  o.kommStSatz = a.kommSt;
  o.wochen = a.wochen;
  o.dnWien = a.dgaAnzMitarb;
  o.dgaBeitrag = a.dgaBeitrag;
  o.dgaAbzugWochen = a.dgaAbzug;
  o.dga = a.dga;
  o.kostenstelle = a.optionen.Kostenstelle;
  o.ohneFreibetrag = a.optionen.ohneFreibetrag;
  o.kontierung = a.optionen.Kontierung;
  o.kontierungsOrte = {a.ordner, ProgrammOrdner()};
  o.dg = Kopf(a);
  o.berichtDatei = Arbeitsdatei(a);
  return Ergebnis(LstDbDzKommStDrucken(o));
}

// The annual declaration with the levy window's values; the folder question follows a written
// XML file while "XML-Datei erstellen" is ticked.
BerichtsErgebnis KommSt(const BerichtsAufruf& a) {
  KommStOptionen o;
  o.stem = Stamm(a);
  o.ext = a.endung;
  o.jahr = a.jahr;
  o.ausgabeJahr = a.ausgabeJahr;
  o.satz = a.kommSt;
  o.dga = a.dga;
  // Bounded by the shorter side, so neither array is overrun; with fewer values than places, the
  // remaining places keep their initial content.
  std::copy_n(a.dgaWerte.begin(), std::min(a.dgaWerte.size(), o.dgaWerte.size()), o.dgaWerte.begin());
  o.standort = a.standort;
  o.dg = Kopf(a);
  o.berichtDatei = Arbeitsdatei(a);
  KommStErgebnis e = KommStErklaerung(o);
  // Has to come before the result is moved away in the return, since it still reads xmlDatei.
  if (a.optionen.ELDADatei && !e.xmlDatei.empty()) OrdnerOeffnenFragen(XML_ORDNER_FRAGE, e.xmlDatei.parent_path());
  return Ergebnis(std::move(e));
}

// The notification is computed whole in one call, so of the table's two calls (collecting pass,
// then final pass) the first has nothing to do. The folder question follows a written file.
BerichtsErgebnis MBGM(const BerichtsAufruf& a) {
  // The default result has weiter = true, which lets the dispatch loop continue to the pass with
  // mode 0.
  if (a.modus == 1) return {};
  MBGMOptionen o;
  o.datenordner = a.ordner;
  o.programmordner = ProgrammOrdner();
  o.berichtDatei = Arbeitsdatei(a);
  o.kurzname = a.stem;
  o.abrechnungsEndung = a.endung;
  o.monat = a.monatVon;
  o.jahr = a.jahr;
  o.persNr = a.persNr;
  o.kostenstelle = a.kostenstelle;
  // The same literal is compared in StornoFuerAlleFrage; if one changes alone, a cancellation for
  // all employees would run without its question.
  o.storno = a.optionen.ELDASatzart == "Storno mBGM";
  o.testdaten = a.optionen.ELDATestDaten;
  o.ordnerFragen = a.optionen.ELDADatei;
  o.exportFuerExcel = a.optionen.ExportFuerExcel;
  o.dienstgeber = Kopf(a);
  // Only the address is kept, so the edition values must outlive the run.
  o.ausgabe = &AusgabewerteFuer(a.ausgabeJahr);
  o.versionsDatum = AusgabedatenFuer(a.ausgabeJahr).versionsDatum;
  // The time is taken once and captured by value: every reading during the run gives the same
  // moment, even across midnight.
  o.uhr = [zeit = ErstellungsZeitpunkt(a)] { return zeit; };
  MBGMErgebnis e = MBGMErstellen(o);
  if (e.ordnerFragen) EldaOrdnerOeffnenFragen(ELDA_FRAGE_MBGM, a.ordner);
  // The viewer shows the work file, so weiter depends on whether that file is among those written,
  // not on whether any notification file was.
  bool liste = std::find(e.dateien.begin(), e.dateien.end(), o.berichtDatei) != e.dateien.end();
  return {std::move(e.meldungen), {}, liste};
}

// Both annual keys run the wage slips: the report key decides which file is the product. The run
// shows its own messages before its questions; no report follows.
BerichtsErgebnis Lohnzettel(const BerichtsAufruf& a) {
  LohnzettelOptionen o;
  o.datenordner = a.ordner;
  o.kurzname = a.stem;
  o.abrechnungsEndung = a.endung;
  // Both rows name the same generator, so the key in the options is the only thing that tells them
  // apart here.
  o.adressBericht = a.optionen.Bericht == berichte::Arbeitsstaette;
  o.tagVon = a.tagVon;
  o.monatVon = a.monatVon;
  o.tagBis = a.tagBis;
  o.monatBis = a.monatBis;
  o.jahr = a.jahr;
  o.nurEinePersNr = a.optionen.nurEinePersNr;
  o.auslandstaetigkeit = a.schalter;
  o.satzart = a.optionen.LohnzettelSatzart;
  o.testdaten = a.optionen.ELDATestDaten;
  o.ausgabeJahr = a.ausgabeJahr;
  o.versionsDatum = AusgabedatenFuer(a.ausgabeJahr).versionsDatum;
  o.dienstgeber = Kopf(a);
  o.startDatumTTMMJJJJ = a.startDatum;
  o.uhr = [zeit = ErstellungsZeitpunkt(a)] { return zeit; };
  LohnzettelErgebnis e = LohnzettelEldaAusfuehren(o);
  return {{}, {}, e.geschrieben};
}

// Common order for payslip, account details, transfer list and the pre-check list. The month range
// is passed on as given: for rows marked einMonat only the pre-check narrows it.
MonatsberichtAuftrag Monatsbericht(const BerichtsAufruf& a) {
  MonatsberichtAuftrag m;
  m.stem = Stamm(a);
  m.ext = a.endung;
  m.von = a.monatVon;
  m.bis = a.monatBis;
  m.jahr = a.jahr;
  m.persNr = a.persNr;
  m.kostNr = a.kostenstelle;
  m.exportFuerExcel = a.optionen.ExportFuerExcel;
  m.zeilenVorNachAdresse = ZiffernAlsZahl(a.optionen.Zeilen);  // the payslip limits it to a page
  m.lohnartenDetail = a.optionen.LohnartenDetail;
  m.kontierung = a.optionen.Kontierung;
  m.dg = Kopf(a);
  m.berichtDatei = Arbeitsdatei(a);
  m.programmOrdner = ProgrammOrdner();
  return m;
}

// Not a table row of its own: Ausfuehren looks it up by name as the pre-check. A busy record file
// (Belegt) turns weiter off, which ends the whole report rather than passing for "nobody is
// missing".
BerichtsErgebnis OhneAbrechnung(const BerichtsAufruf& a) {
  OhneAbrechnungErgebnis e = ListeOhneAbrechnung(Monatsbericht(a), a.modus);
  return {std::move(e.meldungen), std::move(e.satz), e.stand != OhneAbrechnungErgebnis::Stand::Belegt};
}

}  // namespace

// The names must be those the table rows carry. Running this again is harmless to the register, as
// each entry is replaced.
void BerichtsGeneratorenRegistrieren() {
  namespace g = generatoren;
  GeneratorRegistrieren(g::DNDatenDrucken, Dienstnehmerliste<DNDatenDrucken>);
  GeneratorRegistrieren(g::LohnGehaltslisteDrucken, Dienstnehmerliste<LohnGehaltslisteDrucken>);
  GeneratorRegistrieren(g::DNAdressenDrucken, Dienstnehmerliste<DNAdressenDrucken>);
  GeneratorRegistrieren(g::DNGeburtsdatenDrucken, Dienstnehmerliste<DNGeburtsdatenDrucken>);
  GeneratorRegistrieren(g::LohnkontoDrucken, Lohnkonto);
  GeneratorRegistrieren(g::DNZeitenDrucken, DNZeiten);
  GeneratorRegistrieren(g::UrlaubZeitkontoDrucken, UrlaubZeitkonto);
  GeneratorRegistrieren(g::LstDbDzKommStDrucken, LstDbDzKommSt);
  GeneratorRegistrieren(g::MBGMErstellen, MBGM);
  GeneratorRegistrieren(g::LohnzettelElda, Lohnzettel);
  GeneratorRegistrieren(g::KommStErklaerung, KommSt);
  GeneratorRegistrieren(g::ListeOhneAbrechnung, OhneAbrechnung);
  GeneratorRegistrieren(g::BerichtLohnabrechnung,
                        [](const BerichtsAufruf& a) { return Ergebnis(BerichtLohnabrechnung(Monatsbericht(a))); });
  GeneratorRegistrieren(g::BerichtLohnkontenDetails,
                        [](const BerichtsAufruf& a) { return Ergebnis(BerichtLohnkontenDetails(Monatsbericht(a))); });
  // The mode separates the two reports behind this name: 0 from the Ueberweisungsliste row, 1 from
  // Lohnbestaetigung.
  GeneratorRegistrieren(g::BerichtUeberweisungsliste, [](const BerichtsAufruf& a) {
    return Ergebnis(BerichtUeberweisungsliste(Monatsbericht(a), a.modus));
  });
}

}  // namespace tessra
