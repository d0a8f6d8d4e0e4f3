#pragma once
// What the monthly payroll reports add to the report text of all reports
// (reports/Berichtstext.h): the order the options window hands over,
// their label and period formats, and the one-pass reading of the employee
// and payroll files.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "reports/Berichtstext.h"
#include "store/AbrechnungsSatz.h"
#include "store/AdresseBearb.h"
#include "store/Dezimal.h"
#include "store/PersonalSatz.h"

namespace tessra {

// The values of the report options window that the monthly reports read.
struct MonatsberichtAuftrag {
  std::string stem;                    // employer stem with its folder: <stem>.PER, <stem>.ABR, notes files
  std::string ext = "ABR";             // payroll file extension
  int32_t von = 0, bis = 0, jahr = 0;  // months von..bis of jahr
  int32_t persNr = 0;                  // 0: every employee
  int32_t kostNr = 0;                  // 0: every cost centre (transfer list)
  bool exportFuerExcel = false;        // "Export für Excel": the payslip's ";" layout
  int zeilenVorNachAdresse = 6;        // "Zeilen vor/nach Adresse"
  bool lohnartenDetail = true;         // "Lohnarten im Detail"
  bool kontierung = true;              // "Kontierungsvorschlag mit Konten"
  DienstgeberKopf dg;                  // employer heading (record 1 of <stem>.ADR)
  std::filesystem::path berichtDatei;  // the work file "varn.doc"
  std::filesystem::path programmOrdner;  // folder of the program file (K_Tessra.ini)
};

// Amount with two decimals in `breite`, as the monthly reports print every amount.
inline std::string Betrag(Dezimal wert, int breite) { return Zahl(wert, breite, 2); }
// Label followed by blanks up to `breite` characters (never cut).
std::string Feld(std::string_view text, int breite);
// Label, blanks and "-" as character 44: the label of a deduction.
std::string Abzug(std::string_view text);

// The lines of a file another program wrote (notes files), decoded by
// AusFremdtext; CR LF, LF and CR all end a line. The last element is what
// follows the last line end (empty when the file ends with one).
std::vector<std::string> FremdtextZeilen(std::string_view bytes);
// Whole file read when it can be opened (exists and is readable).
bool DateiInhalt(const std::filesystem::path& datei, std::string& inhalt);

// The employee and payroll files, read once. The payroll file is tested
// first, then the employee file; a busy file adds its message and gives
// `belegt`. A missing file holds no records; one that ends in a torn record
// throws DateiUnvollstaendig (store/Satzdatei.h), so no report is written.
// Unlike BestandLesen, the records are handed over whole, and a missing file
// is an empty one (a new employer has no runs yet).
struct Berichtseingang {
  bool belegt = false;
  std::vector<PersonalSatz> personal;  // employees of the filter, file order
};
// Reads the employees that pass `persNr` (0: all), then hands every payroll
// record to `lauf`. On a busy file `lauf` is never called.
Berichtseingang BerichtsdatenLesen(const MonatsberichtAuftrag& a,
                                   const std::function<void(const uint8_t*)>& lauf, BerichtErgebnis& erg);

// The payroll runs of the report, per employee: month von..bis of jahr (and
// the cost centre when given), each employee's runs in month and partial-run
// order so a partial run never comes before its main run.
class AbrechnungenJeDN {
 public:
  void Aufnehmen(const uint8_t* satz) { laeufe_[I32An(satz, AbrechnungsSatz::PersNr_Offset)].emplace_back(satz); }
  const std::vector<AbrechnungsSatz>& Von(int32_t persNr);

 private:
  std::unordered_map<int32_t, std::vector<AbrechnungsSatz>> laeufe_;
};
// Month von..bis of jahr and, when given, the cost centre.
Auswahl Zeitraum(const MonatsberichtAuftrag& a);

// A wage-type line as the reports read it; a count or rate that is not a
// number counts as 0 and is noted in the collector.
struct LohnartWerte {
  bool leer = true;  // empty stored line
  int32_t code = 0;
  Dezimal anzahl, satz;
  std::string text;
};
class LohnartenPruefung {
 public:
  LohnartWerte Lesen(const AbrechnungsSatz& lauf, int i);
  // Where the reports count a row of the run, by its code in the catalogue of the run's year: in
  // the gross pay, with the benefits in kind (170, 400) or as a notional SV base (212). A run
  // stored before non-cash rows were kept apart holds every row in its gross pay, and so it is
  // printed.
  enum class Art { Brutto, Sachbezug, FiktiveGrundlage };
  static Art ArtDerZeile(const AbrechnungsSatz& lauf, int32_t code);
  // The run's rows of an art, added up as the reports print them (count x rate).
  Dezimal Summe(const AbrechnungsSatz& lauf, Art art);
  // One message for every line that did not convert ("" when none).
  std::string Meldung() const;

 private:
  std::vector<std::string> fehler_;
};

// Whether the run's »Gehalt« is a worker's hourly wage, paid through the hours it is the rate of,
// and no amount paid. A run stored before this was kept says so by its hours, else by the
// employee's »Arbeiter« tick (`dn` when known).
bool GehaltIstStundenlohn(const AbrechnungsSatz& lauf, const PersonalSatz* dn);

inline void Leerzeilen(Berichtstext& t, int n) {
  for (int i = 0; i < n; ++i) t.Zeile();
}

// The period is cut to month von; returns true when it had to be cut.
bool AufEinenMonat(MonatsberichtAuftrag& a);

}  // namespace tessra
