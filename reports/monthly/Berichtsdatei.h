#pragma once
// What the monthly payroll reports share: the order the options window hands
// over, the report work file, the column formats, and the one-pass reading of
// the employee and payroll files.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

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

// What a generator hands back to the window.
struct BerichtErgebnis {
  std::vector<std::string> meldungen;  // to show in this order
  bool anzeigen = true;                // false: nothing to show (no report written)
};

// Message texts.
inline constexpr const char* MELDUNG_PERSONAL_BELEGT = "Personaldatei wird gerade verwendet";
inline constexpr const char* MELDUNG_ABRECHNUNG_BELEGT = "Abrechnungsdatei wird gerade verwendet";

// The work file as it is written: Windows-1252, lines ending with CR LF,
// pieces without a line end joining the next piece. It goes to a temporary
// file next to the work file and replaces the work file whole in Schreiben().
class Berichtstext {
 public:
  explicit Berichtstext(std::filesystem::path datei);
  // A piece of a report kept in memory (Windows-1252), to be put in place
  // later with Roh().
  Berichtstext() : speicher_(true) {}
  std::string Inhalt() && { return std::move(puffer_); }
  void Roh(std::string_view bytes1252) {
    puffer_ += bytes1252;
    if (puffer_.size() >= (1 << 16)) Leeren();
  }
  ~Berichtstext();
  Berichtstext(const Berichtstext&) = delete;
  Berichtstext& operator=(const Berichtstext&) = delete;

  void Zeile(std::string_view text = {}) {
    Stueck(text);
    puffer_ += "\r\n";
  }
  void Stueck(std::string_view text);
  void Lineal(char zeichen, int breite) {
    puffer_.append(size_t(breite), zeichen);
    Zeile();
  }
  void Leerzeilen(int n) {
    for (int i = 0; i < n; ++i) Zeile();
  }
  // Replaces the work file with what was written; on failure the message for
  // the user is added to `meldungen`, the work file stays as it was and false
  // is returned.
  bool Schreiben(std::vector<std::string>& meldungen);

 private:
  void Leeren();

  bool speicher_ = false;
  std::filesystem::path datei_, temp_;
  int fd_ = -1;
  int fehler_ = 0;
  std::string puffer_;
};

// Amount with two decimals and a decimal point, right-aligned in `breite`,
// written whole when longer. Halves round away from zero; never "-0.00".
std::string Betrag(Dezimal wert, int breite);
// Integer right-aligned in `breite` (0: plain).
std::string Ganz(int64_t wert, int breite = 0);
// Label followed by blanks up to `breite` characters (never cut).
std::string Feld(std::string_view text, int breite);
// Label, blanks and "-" as character 44: the label of a deduction.
std::string Abzug(std::string_view text);

// "Für den Zeitraum von: ..." of the period reports.
std::string ZeitraumZeile(int32_t von, int32_t bis, int32_t jahr);

// Text of a file another program wrote (notes files) with CR LF line ends:
// decoded by AusFremdtext, lone LF or CR become CR LF.
std::string FremdtextLesen(std::string_view bytes);
// Whole file read when it can be opened (exists and is readable).
bool DateiInhalt(const std::filesystem::path& datei, std::string& inhalt);

// The employee and payroll files, read once. The payroll file is tested
// first, then the employee file; a busy file adds its message and gives
// `belegt`. A missing file holds no records.
struct Berichtseingang {
  bool belegt = false;
  std::vector<PersonalSatz> personal;  // employees of the filter, file order
};
// Reads the employees that pass `persNr` (0: all), then hands every payroll
// record to `lauf`. On a busy file `lauf` is never called.
Berichtseingang BerichtsdatenLesen(const MonatsberichtAuftrag& a,
                                   const std::function<void(const uint8_t*)>& lauf,
                                   std::vector<std::string>& meldungen);

// The payroll runs of the report, per employee: month von..bis of jahr (and
// the cost centre when given), each employee's runs in month and partial-run
// order so a partial run never comes before its main run.
class LaeufeJeDN {
 public:
  void Aufnehmen(const uint8_t* satz) { laeufe_[I32An(satz, AbrechnungsSatz::PersNr_Offset)].emplace_back(satz); }
  const std::vector<AbrechnungsSatz>& Von(int32_t persNr);

 private:
  std::unordered_map<int32_t, std::vector<AbrechnungsSatz>> laeufe_;
};
bool ImZeitraum(const uint8_t* satz, const MonatsberichtAuftrag& a);

// A wage-type line as the reports read it; a count or rate that is not a
// number counts as 0 and is noted in the collector.
struct Lohnart {
  bool leer = true;  // empty stored line
  int32_t code = 0;
  Dezimal anzahl, satz;
  std::string text;
};
class LohnartenPruefung {
 public:
  Lohnart Lesen(const AbrechnungsSatz& lauf, int i);
  // One message for every line that did not convert ("" when none).
  std::string Meldung() const;

 private:
  std::vector<std::string> fehler_;
};

// The period is cut to month von; returns true when it had to be cut.
bool AufEinenMonat(MonatsberichtAuftrag& a);

}  // namespace tessra
