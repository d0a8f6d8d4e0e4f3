/*
 * Supplies the German hint texts of the employee window's input fields, as a list of field name
 * and text for an edition year. Feldhinweise looks the year up in a cache and has Tabelle build
 * the list the first time that year is asked for; later calls return the same list.
 * FelderOhneHinweis is independent of the year and names the fields that have no entry in the
 * table. Callers receive references to static data, so they neither own nor free anything, and the
 * texts stay unchanged while the program runs.
 */
#include "payroll/fach/Feldhinweise.h"

#include <map>

namespace tessra {

namespace {

// Builds the complete list anew on each call and returns it by value, which is why Feldhinweise
// keeps the result. Only the text for ServiceEntgelt_eCardEdit depends on the year: 2022 and
// earlier show EUR 12,95, while 2023 and later show EUR 13,35. The amount is display text only and
// is not handed to a calculation from here, so changing it alters what the user reads and nothing
// else in this table.
std::vector<std::pair<std::string, std::string>> Tabelle(int jahr) {
  // The service charge withheld in the edition's November for the following year.
  const std::string ecard = jahr <= 2022 ? "EUR 12,95 (Stand 2022/23) e-Card im November (ausgen. geringf. Beschäft. u.a.)"
                                         : "EUR 13,35 (Stand 2023/24) e-Card im November (ausgen. geringf. Beschäft. u.a.)";
  // The hint, not the field's name, tells what a field holds: AustrittsDatumEdit takes the
  // partner's insurance number, NormArbeitszeitEdit the commuter allowance, StundenlohnEdit the
  // overtime rate and grPendlPausch the single parent's tax credit. Names are written as plain
  // literals, so a misspelt one still compiles and its hint belongs to no field. Where a text runs
  // over two literals the compiler joins them without a gap, so the space between the words must
  // stand inside one of them. A comma between the two would break the pair.
  return {
      {"GehaltEdit", "Gehalt, Lohn, Stundenlohn für Arbeiter"},
      {"SVNrEdit", "In der Form: SVNRTTMMJJ"},
      {"GeburtsdatenEdit", "ELDA ReferenzNr je Arbeitgeber und Dienstverhältnis eindeutig! "},
      {"AustrittsDatumEdit", "SV-Nr des Partners"},
      {"SozialeStellungEdit", "Lehrling = 1, Arbeiter = 2, Angestellter = 3, ... siehe ?"},
      {"EintrittsDatumEdit", "Info Ein-Austrittsdatum im Format: TT.MM.JJJJ-TT.MM.JJJJ"},
      {"StaatEdit", "Landeskennung (KFZ-Kennz.) ELDA LZ"},
      {"BerufEdit", "Tätigkeit / Beruf"},
      {"BeitragsgruppeComboBox",
       "Wählen Sie die Beitragsgruppe für den Dienstnehmer (z.B. A1=Arbeiter, D1=Angestellte, ...) siehe ?"},
      {"ArbeiterCheckBoxNeu", "Arbeiter / Angestellter - Feld Lohnzettel ab2003"},
      {"AnzahlKinderEdit", "Anzahl Kinder - Alleinverdiener(erzieher)"},
      {"UrlaubsAnspruchEdit", "Jahres-Urlaubsanspruch des DN in Tagen"},
      {"AngestellterCheckBox", "Bruttobezüge = Gehalt (oder Monatslohn) + Mehr- und ÜStd ..."},
      {"ArbeiterCheckBox", "Bruttobezüge = Stundenlohn x Stunden ..."},
      {"MehrstdSatzEdit", "Stundensatz für Mehrarbeit"},
      {"MehrstdZuschlagEdit", "Mehrarbeitsstunden-Zuschlag in %"},
      {"ZulageEdit", "Zulagen, Provisionen, steuerpfl. Reisespesen ..."},
      {"StundenlohnEdit", "Überstunden-Satz"},
      {"SVFreibetrEdit", "oben erfasste Bezüge die nicht der SV unterliegen (z.B. steuerplichtige Reisespesen)"},
      {"FreibetragEdit", "Lohnsteuer-Freibeträge gem § 68 z.B. für Schmutz-, Erschwernis- und Gefahrenzulagen"},
      {"LandarbFreiEdit", "bis 2015 Landarbeiterfreibetrag"},
      {"SonstSteuerfrEdit", "sonstige Lohnsteuer-Freibeträge"},
      {"freiwillBeitrEdit", "einbehaltene freiwillige Beiträge gem § 16 Abs 1 Z 3 (zB. Gewerkschaftsbeiträge)"},
      {"BemerkungenEdit", "Bemerkung wird am Lohzettel u. Lohnkonto gedruckt"},
      {"SachbezuegeEdit", "Sachbezüge z.B. Dienstwohnung, Dienstwagen, freie Station, Trinkgelder, ..."},
      {"DbDzKommStFreierBetragEdit",
       "oben erfasste Bezüge für die keine DB, DZ, Kommunalst. zu entrichten ist (zB. Trinkgelder)"},
      {"FreibetrLtMitteilgEdit", "Berücksichtigter Freibetrag laut Mitteilung gem § 63"},
      {"NormArbeitszeitEdit", "Betrag der Pendlerpauschale gem § 16 Abs 1 Z 6"},
      {"AuslandsTaetEdit", "begünstigte Auslandstätigkeit gem § 3 Abs. 1 Z 10 u. 11"},
      {"gehoertZuStandortEdit",
       "DN arbeitet am Standort Nr. (relevant für Kommunalsteuer - nur wenn DG verschiedene Standorte hat)"},
      {"AufrollungEdit", "Jahresbetrag - Bei der Aufrollung berücksichtigte Kirchenbeiträge, ÖGB-Beiträge"},
      {"TeilentgeltEdit",
       "Beitragsgrundlage Teilentgelt - auf Jahreslohzettel S2 ausgewiesen (Entgelt, neben Kranken- oder "
       "Wochengeldbezug)"},
      {"TageTeilentgeltEdit",
       "Anzahl Tage mit Teilentgelt (Kalendertage nicht Arbeitstage) - wird auf Jahreslohzettel S2 ausgewiesen"},
      {"GeschaeftsFuehrerCheckBox", "DN ist Geschäftsführer"},
      {"grPendlPausch", "Alleinerzieherabsetzbetrag"},
      {"Alleinverdiener", "Alleinverdienerabsetzbetrag"},
      {"ExekutionCheckBox", "\"Exekution\" wird am Lohnzettel ausgegeben"},
      {"UeberwiegNachtarbeitCheckBox", "Freibetrag für Nachtarbeit ist höher bei überwiegend Nachtarbeit"},
      {"KaerntenCheckBox", "in Kärnten ist für Sonderzahlungen LK zu berechnen"},
      {"beitrGrundlVorAltZeilzEdit",
       "Bemessungsgrundlage vor Altersteilzeit (0,00 = keine Altersteilzeit) s. Beispiel im Handbuch"},
      {"SVtraegerEdit", "Sozialversicherungsträger-Code des DN lt. Tabelle eintragen"},
      {"BMVGcheckBox", "Betriebliches Mitarbeitervorsorgegesetz (Abfertigung neu) anwenden"},
      {"weiblichCheckBox", "weiblich / männlich - Feld Lohnzettel neu ab 2003"},
      {"TeilzeitCheckBox", "Teilzeit / Vollzeit - Feld Lohnzettel ab 2003"},
      {"freierDNcheckBox", "freier Dienstnehmer - Feld Lohnzettel ab 2003"},
      {"GeringfCheckBox", "geringfügige Beschäftigung - Feld Lohnzettel ab 2003"},
      {"SZanspruchCheckBox", "Sonderzahlungs-Anspruch - Feld Lohnzettel ab 2003"},
      {"SZohneAllgBeitrCheckBox", "SZ ohne allgemeine Beitragsgrundlage - Feld auf Lohnzettel S2"},
      {"ueberSechzigCheckBox", "für ältere DN über 60 und gem. NEUFÖG entfallen DB und DZ"},
      {"NormalstundenEdit",
       "Anzahl der Normalstunden (für Arbeiter zur Berechnung, Angestellte zur Archivierung)"},
      {"MehrstundenEdit", "Mehrstunden 0 %"},
      {"davonNachtZuschl", "bereits enthaltene steuerfreie Überstunden-Zuschläge NACHTARBEIT gem. § 68"},
      {"SonderZlgComboBox", "Text Sozialvers.-pflichtige SZ zB: Urlaubsgeld, Weihnachtsgeld, UrlaubsAbgeltung"},
      {"SonderzahlungEdit", "Betrag Sozialvers.-pflichtige SZ zB: Urlaubsgeld, Weihnachtsgeld, UrlaubsAbgeltung"},
      {"SZSVfreiTextEdit", "Text Sozialversicherungsfreie SZ zB: Jubiläumsgeld"},
      {"SZSVfreiEdit", "Betrag Sozialversicherungsfreie SZ zB: Jubiläumsgeld"},
      {"SonstSZTextEdit", "Text sonstige Sonderzahlungen z.B. Abfertigung, Steuer und SV optional einzugeben"},
      {"SonstSZEdit",
       "Betrag Sonstige Sonderzahlungen z.B. Abfertigung, Steuer und SV optional einzugeben und zu melden"},
      {"ServiceEntgelt_eCardEdit", ecard},
      {"SonstSZSVEdit", "SV-Betrag für sonstige Sonderzahlungen (nicht in SV-Berichten und mBGM enthalten)"},
      {"SonstSZLSTEdit",
       "sonstige Lohnsteuer / - Absetzbetrag (autom. Berechnung v. Pendlereuro deaktivierbar)"},
      {"SpesenersatzEdit", "Steuer und SV-Freie Bezüge zB. Diäten und Km-Geld"},
      {"VorschussEdit", "geben Sie hier den ausbezahlten Vorschuss ein"},
      {"BMVGbetragEdit", "MV-Beitrag (Abfertigung neu)"},
      {"BMVGberechnenCheckBox", "MV-Beitrag autom. berechnen"},
      {"MVzuschlagEdit", "bei jährlicher Abrechnung geringfügig Beschäftigter"},
      {"BMVGUebertragungsBetragEdit", "Übertragungsbetrag bei Übertragung von Altansprüchen"},
      {"MonatComboBox", "Wählen Sie den Monat aus"},
      {"JahrComboBox", "Wählen Sie das Jahr aus"},
      {"AbrechngComboBox",
       "Teilabrechnung für den ausgewählten Monat: 0 = keine Teilabrechnung, 1 = 1. Teilabrechnung"},
      {"FamStandEdit", "Familienstand des DN (verh, ledig, verw, ...)"},
      {"FamNameEdit", "Familienname/Vorname Schreibweise (Groß/Kleinschreibung) überprüfen"},
      {"VornameEdit", "Vorname des DN"},
      {"BankEdit", "BIC (BLZ)"},
      {"BankKtoNrEdit", "IBAN (Konto)"},
      {"Ueberstunden50Edit", "Überstunden 50 %"},
      {"Ueberstunden100Edit", "Überstunden 100 %"},
      {"Ueberstunden200Edit", "Überstunden 200 %"},
      {"UrlaubstundenEdit", "bezahlte Urlaubsstunden"},
      {"FehlstundenEdit", "bezahlte Fehlstunden"},
      {"KrankenschEdit", "einbehaltene freiwillige Beiträge gem § 16 Abs 1 Z 3 (zB. Gewerkschaftsbeiträge)"},
      {"fiktiveBMGedit", "fiktive BMG Altersteilzeit"},
      {"DNabgemeldetCheckBox", "anhaken wenn unterjähriger JahresLohnzettel übermittelt wurde ..."},
      {"KostenstelleEdit", "Kostenstelle Nr. 1-99 (nur für Kostenstellenrechnung auszufüllen)"},
      {"ZukunftssicherungEdit",
       "Zukunftssicherung gem § 3 Abs. 1 Z 15 lit. a EStG (verändert nicht den Bruttobezug) >> s. Beispiel im Handbuch"},
      {"Ueberstunden75Edit", "Überstunden 75 %"},
      {"ohneFreibSZCheckBox",
       "ohne Freibetrag für Sonderzahlungen abrechnen (in vorherigem Dienstverh. abgerechnet)"},
      {"AuslPensDGEdit",
       "Arbeitgeberbeiträge an ausländische Pensionskassen (§ 26 Z 7) - wird je Abrechnungsmonat gespeichert und "
       "in den LOHNZETTELN ausgewiesen"},
      {"UrlaubsKontoTageEdit", "Veränderung Urlaub eintragen (wahlweise in STD/TG führbar)"},
      {"ZeitKontoStdEdit", "Veränderung Zeitkonto eintragen (wahlweise in STD/TG führbar)"},
      {"TageMaxSV", "Anzahl Tage für SV-HöchstbeitragsGrdl."},
      {"ExekutionEdit", "geben Sie hier den Exekutionsbetrag ein"},
      {"ArtDesLohnzettelsEdit", "Art des Lohnzettels (Jahreslohnzettel elektronische Übermittlung)"},
      {"SV_Lohn_TageEdit", "Anzahl SV- und Lst-Tage wird mit Teilgehalt autom. eingetragen"},
      {"UrlaubsersatzTageEdit",
       "UEL-Tage: Kalendertage der Urlaubsersatzleistung nach dem Austritt (trägt die Urlaubsabfindung ein); sie "
       "verlängern die Pflichtversicherung, jeder Tag erhöht die SV-Höchstbeitragsgrundlage um die tägliche"},
      {"HalbPvBeitragCB", "Halbierung des PV-Beitrages gemäß § 51 Abs. 7 ASVG ab 1. Jänner 2017"},
      {"KommPlusEdit", "davon nicht frei von Kommunalsteuer z.B. NeuFög"},
  };
}

}  // namespace

// Returns the list by reference, and the reference stays valid when further years are added,
// because a std::map does not move its existing elements on insertion. A std::vector or a hash map
// of lists in its place would need that guarantee checked again. The list keeps the table's order
// and is not sorted by name, so finding one field means searching it or building an index from it.
const std::vector<std::pair<std::string, std::string>>& Feldhinweise(int jahr) {
  // The cache is created on the first call and lives until the program ends. It grows by one list
  // per different year and nothing removes an entry, which costs little with the few edition years
  // in use. The lookup and the insertion below run without a lock, so calls belong on one thread.
  static std::map<int, std::vector<std::pair<std::string, std::string>>> je;
  auto it = je.find(jahr);
  // Tabelle runs only when the year is missing. The first part of emplace's result points at the
  // new element, so the return below serves both cases: a first call with 2023 builds and stores
  // the list, a second one finds it and skips this step.
  if (it == je.end()) it = je.emplace(jahr, Tabelle(jahr)).first;
  return it->second;
}

// None of these names occurs in Tabelle, and the two lists should stay apart: a field in both
// would have a hint to show and at the same time be marked as one that empties the status line. A
// field that gets a hint therefore has to leave this list.
const std::vector<std::string>& FelderOhneHinweis() {
  static const std::vector<std::string> f = {"StrasseEdit", "PLZEdit", "OrtEdit", "TelefonEdit", "NettoBetragEdit"};
  return f;
}

}  // namespace tessra
