#pragma once
// The road from "OK" in the report options window to a finished report: which generator a report
// key runs, with which values, after which checks, and what is shown afterwards. Generators plug
// in by name (GeneratorRegistrieren); a key whose generator is not registered says so in German.
// The window supplies what only a window can do through BerichtsOberflaeche.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Uhr.h"
#include "store/Dezimal.h"
#include "ui/fach/DruckOptionen.h"

namespace tessra {

// The values a generator is called with, read from the options after their normalisation.
struct BerichtsAufruf {
  std::filesystem::path ordner;  // data folder; the work file "varn.doc" lies in it
  std::filesystem::path arbeitsordner;  // where the work file lies instead (a data folder the user may not
                                        // write); empty: the data folder
  std::string stem;              // employer short name
  std::string endung;            // "ABR" (payroll records) or "PER" (employee records)
  int ausgabeJahr = 0;
  int monatVon = 0, monatBis = 0, jahr = 0, tagVon = 0, tagBis = 0;
  int persNr = 0, kostenstelle = 0, standort = 0;  // 0 = all
  int modus = 0;          // the last number of the call: transfer list 0/1, mBGM pass 1 then 0, pre-check 0
  bool schalter = false;  // company summary sheet (payroll account generator); foreign work (annual wage slip)
  Dezimal db, dz, kommSt, wochen, dgaAnzMitarb, dgaBeitrag, dgaAbzug;
  bool dga = false;
  std::vector<Dezimal> dgaWerte;  // the levy window's 60 values (municipal-tax declaration)
  DruckOptionen optionen;         // every text and tick, for what a generator reads itself
  std::string startDatum;         // DDMMYYYY of the program start, the creation date of filings; "" = today
};

// The clock a filing reads once per run: now, on the program's start date when one is given.
Zeitpunkt ErstellungsZeitpunkt(const BerichtsAufruf& a);

struct BerichtsErgebnis {
  std::vector<std::string> meldungen;  // shown after the call, in order
  std::string vorpruefungSatz;         // pre-check: the count sentence; empty when no one is missing
  bool weiter = true;                  // false: nothing to show (the report could not be written)
};

using BerichtsGenerator = std::function<BerichtsErgebnis(const BerichtsAufruf&)>;

// Names of the generators as the table calls them.
namespace generatoren {
inline constexpr std::string_view ListeOhneAbrechnung = "ListeOhneAbrechnung";
inline constexpr std::string_view BerichtLohnabrechnung = "BerichtLohnabrechnung";
inline constexpr std::string_view BerichtLohnkontenDetails = "BerichtLohnkontenDetails";
inline constexpr std::string_view BerichtUeberweisungsliste = "BerichtUeberweisungsliste";
inline constexpr std::string_view LohnzettelElda = "LohnzettelElda";
inline constexpr std::string_view LohnkontoDrucken = "LohnkontoDrucken";
inline constexpr std::string_view DNZeitenDrucken = "DNZeitenDrucken";
inline constexpr std::string_view UrlaubZeitkontoDrucken = "UrlaubZeitkontoDrucken";
inline constexpr std::string_view DNDatenDrucken = "DNDatenDrucken";
inline constexpr std::string_view LohnGehaltslisteDrucken = "LohnGehaltslisteDrucken";
inline constexpr std::string_view DNAdressenDrucken = "DNAdressenDrucken";
inline constexpr std::string_view DNGeburtsdatenDrucken = "DNGeburtsdatenDrucken";
inline constexpr std::string_view MBGMErstellen = "MBGMErstellen";
inline constexpr std::string_view LstDbDzKommStDrucken = "LstDbDzKommStDrucken";
inline constexpr std::string_view KommStErklaerung = "KommStErklaerung";
}  // namespace generatoren

// Registers (or replaces) the generator of that name; an empty function removes it.
void GeneratorRegistrieren(std::string_view name, BerichtsGenerator generator);
const BerichtsGenerator* GeneratorSuchen(std::string_view name);

enum class Vorpruefung { Keine, Zeitraum, GanzesJahr };
enum class Anzeige {
  Keine,         // ELDA annual files: no viewer
  Groesse10,     // viewer, size 10
  Quer,          // viewer, size box "7", list font 8, landscape hint
  Groesse10DGA,  // viewer, size 10; with the Vienna levy also the landscape hint
};

struct BerichtsZeile {
  std::string_view schluessel;
  Vorpruefung vorpruefung;
  std::string_view generator;
  std::string_view endung;
  std::vector<int> modi;  // one call per entry, with that last number
  enum class Schalter { Aus, An, Auslandstaetigkeit } schalter = Schalter::Aus;
  bool ohnePersNr = false, ohneKostenstelle = false;  // the call passes 0 whatever the field holds
  bool persNrNoetig = false;  // "Arbeits- und Lohnbestätigung"
  bool einePersNr = false;    // "für Personal Nr." chooses one employee: a number of nobody is refused
  bool einMonat = false;      // the report prints month von only: the pre-check covers that month too
  bool dgaFenster = false;    // the levy window first while "DGA (Wien)" is ticked
  std::vector<std::string DruckOptionen::*> betragsfelder;  // must convert before anything runs
  Anzeige anzeige = Anzeige::Groesse10;
};

// Every report key in the order the dispatch compares them.
const std::vector<BerichtsZeile>& BerichtsTabelle();
const BerichtsZeile* BerichtsZeileSuchen(std::string_view schluessel);

// Texts the dispatch shows.
namespace verteilertexte {
inline constexpr std::string_view NichtVerfuegbar = "Dieser Bericht ist in dieser Version noch nicht verfügbar.";
// Names the menu item as the main window shows it: "Jahr 2022 bearbeiten ..." in the 2023 edition.
inline std::string Vorjahr(int ausgabeJahr) {
  return "Berichte für frühere Jahre erstellen Sie bitte unter \"Bearbeiten / Jahr " + std::to_string(ausgabeJahr - 1) +
         " bearbeiten ...\"!";
}
inline constexpr std::string_view StornoFrage =
    "Keine Personal Nr. eingegeben - wollen Sie für alle DN ein Storno erstellen?";
inline constexpr std::string_view ArbeitsdateiBelegt =
    "Der Bericht kann derzeit nicht erstellt werden. Komponenten werden von einem anderen Programm (z.B. einer "
    "Textverarbeitung oder Tabellenkalkulation) oder von einem anderen Benutzer verwendet bzw. sind nicht verfügbar. "
    "Beenden Sie bitte alle Programme und starten Sie Tessra neu!";
// In front of the cause when the work file may not be written.
inline constexpr std::string_view BerichtNichtErstellt = "Der Bericht kann nicht erstellt werden. ";
inline constexpr std::string_view Monatlich = "Dieser Bericht ist monatlich zu erstellen!";
inline constexpr std::string_view PersNrFehlt = "Geben Sie für diese Bericht bitte eine Personalnummer ein!";
inline constexpr std::string_view KeinDienstnehmer = "Kein Dienstnehmer mit dieser PersonalNr vorhanden!";
inline constexpr std::string_view Vorbereitung = "Die Daten für den Bericht werden vorbereitet ...";
inline constexpr std::string_view Querformat =
    "HINWEIS: Für diesen Bericht wird die Druckereinrichtung (Button \"Drucker einrichten\" links oben) mit \"A4 "
    "Querformat (Landscape)\" empfohlen!";
inline constexpr std::string_view DetailsFrage = " DETAILS ANZEIGEN ?";
inline constexpr std::string_view ListeSchliessen = "    Liste schließen und weiter zum Bericht ...   ";
}  // namespace verteilertexte
// "Die Felder müssen folgende Daten enthalten: ..." naming the edition year.
std::string ZeitraumFehlerText(int ausgabeJahr);

// Keys that may report a year before the edition.
bool JahrAbgelehnt(std::string_view schluessel, int jahr, int ausgabeJahr);
// The cancellation for all employees needs a question: however the 0 was typed.
bool StornoFuerAlleFrage(const DruckOptionen& o);
// The period check of the dispatch (only while the from-month is shown).
bool ZeitraumGueltig(const DruckOptionen& o, int ausgabeJahr);
// The first field the key needs that does not convert, as the conversion message; nullopt when all do.
std::optional<std::string> FelderPruefen(const BerichtsZeile& zeile, const DruckOptionen& o);
// The call of one row with the options' values (FelderPruefen passed).
BerichtsAufruf AufrufBauen(const BerichtsZeile& zeile, const DruckOptionen& o, const std::filesystem::path& ordner,
                           std::string_view stem, int ausgabeJahr);

// What the dispatch needs of the window and the program around it.
class BerichtsOberflaeche {
 public:
  virtual ~BerichtsOberflaeche() = default;
  virtual void Meldung(const std::string& text) = 0;
  virtual bool Frage(const std::string& text) = 0;
  virtual void Status(const std::string& text) = 0;
  virtual void PersNrMarkieren(bool gelb) = 0;  // the personnel-number field yellow and focused, or white
  // The program's start date (DDMMYYYY): filings carry it as their creation date. "" = today.
  virtual std::string StartDatumTTMMJJJJ() { return {}; }
  virtual void Protokollieren(const std::string& text) = 0;  // the data-protection entry
  // Shows the work file in a new viewer with the size box text and the list's point size; a wide
  // report (querformat) is printed in landscape unless the user chooses otherwise.
  virtual void BerichtZeigen(const std::string& groesse, int listenPunkte, bool querformat = false) = 0;
  // The pre-check's list: shown at size 10 until the user has read the note, then closed.
  virtual void ListeZeigen() = 0;
  // The Vienna levy window, modal; its 60 values. nullopt: the window is not there (it said so), the
  // declaration does not run with values nobody entered.
  virtual std::optional<std::vector<Dezimal>> DGAWerte() = 0;
};

// How the dispatch ended: the window stays open with its texts, or closes.
enum class VerteilerEnde { FensterBleibt, FensterSchliessen };

// druckOKClick and druckOptionOK: the checks, the entry, the option files, the work file, the
// pre-check, the generator(s) and the presentation. o is normalised in place.
VerteilerEnde BerichtVerteilen(DruckOptionen& o, const std::filesystem::path& ordner, std::string_view stem,
                               int ausgabeJahr, BerichtsOberflaeche& ui);
// The same with the work file in `arbeitsordner`. Where that is not the data folder (one the user may
// not write) the options are not saved there: the report is made all the same.
VerteilerEnde BerichtVerteilen(DruckOptionen& o, const std::filesystem::path& ordner,
                               const std::filesystem::path& arbeitsordner, std::string_view stem, int ausgabeJahr,
                               BerichtsOberflaeche& ui);

}  // namespace tessra
