#pragma once
// Annual wage slips for ELDA: one pass over the employees writes the wage-slip file (".LF"), the
// workplace-address file (".ADR") and the plain list of the wage-slip amounts "LZ.TXT".
//
// The runs are summed per employee as the payroll file is read; the three files are then written
// employee by employee under temporary names and renamed into place as one set only when the
// run is complete (elda/EldaSatz.h, EldaDateisatz). A run that finds a busy or torn record file,
// an amount that does not fit or a character the code page cannot hold writes nothing and leaves
// earlier files as they were; a rename that still fails is reported naming what was replaced and
// what not.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Uhr.h"
#include "store/AdresseBearb.h"

namespace tessra {

// The two report keys that run the wage slips.
inline constexpr const char* LOHNZETTEL_BERICHT = "elektronische Übermittlung Lohnzettel";
inline constexpr const char* ARBEITSSTAETTE_BERICHT = "elektronische Übermittlung Adresse der Arbeitsstätte";

// Items of "LohnzettelSatzartComboBox".
namespace lohnzettelarten {
inline constexpr const char* Lohnzettel = "Lohnzettel";
inline constexpr const char* Storno = "Storno Lohnzettel";
inline constexpr const char* Korrektur = "Korrektur Lohnzettel";
inline constexpr const char* Fehlerindikator = "Fehlerindikator = LZ Finanz ohne Fehlerhinweis übernehmen";
inline constexpr const char* Adresse = "Adresse Arbeitsstätte";
inline constexpr const char* StornoAdresse = "Storno Adresse Arbeitsstätte";
}  // namespace lohnzettelarten

inline constexpr const char* LZ_TXT = "LZ.TXT";
inline constexpr const char* LZ_FRAGE =
    "Wollen Sie die Betragsfelder des elektronischen Lohnzettels jetzt als Klartext mit dem Programm sehen, das "
    "Ihr System für Textdateien vorsieht?";

// What the report options window hands over.
struct LohnzettelOptionen {
  std::filesystem::path datenordner;  // holds <kurzname>.PER/.ABR/.KIN/.STO and the folder "ELDA"
  std::string kurzname;
  std::string abrechnungsEndung = "ABR";
  bool adressBericht = false;         // the workplace-address report: the wage slips go to "tmpLFFile.dat"
  int tagVon = 1, monatVon = 1, tagBis = 31, monatBis = 12, jahr = 0;
  std::string nurEinePersNr;          // text of "nurEinePersNrEdit"; empty or "0" = every employee
  bool auslandstaetigkeit = false;    // "MitAuslandsTaetPar3CheckBox"
  std::string satzart = lohnzettelarten::Lohnzettel;  // text of "LohnzettelSatzartComboBox"
  bool testdaten = false;             // "ELDATestDatenCheckBox"
  int ausgabeJahr = 2022;             // edition: layout versions differ
  std::string versionsDatum;
  DienstgeberKopf dienstgeber;
  std::string startDatumTTMMJJJJ;     // the day the program was started; empty: the clock's day
  std::function<Zeitpunkt()> uhr = Jetzt;
};

struct LohnzettelErgebnis {
  std::vector<std::filesystem::path> dateien;  // written, in this order: wage slips, addresses, LZ.TXT
  std::vector<std::string> meldungen;          // for the window, in this order
  bool geschrieben = false;                    // all files written: offer the list and the folder
  int anzahlLohnzettel = 0;
};

// The employer's street split for the workplace address: the trailing number group is the house
// number ("Lange Gasse 12a" gives "Lange Gasse" and "12a"); without one the number is "0".
std::pair<std::string, std::string> StrasseUndHausnummer(std::string_view strasse);

// File names (the wage slips of the address report go to "tmpLFFile.dat" instead).
std::filesystem::path LohnzettelDateiname(const LohnzettelOptionen& o);
std::filesystem::path ArbeitsstaetteDateiname(const LohnzettelOptionen& o);

LohnzettelErgebnis LohnzettelElda(const LohnzettelOptionen& o);

// The run as the report dispatch calls it: the writer, its messages, the offer of "LZ.TXT" (not
// in the address report) and the question to open the folder "ELDA", both only after success.
LohnzettelErgebnis LohnzettelEldaAusfuehren(const LohnzettelOptionen& o);

}  // namespace tessra
