#pragma once
// The employees without a payroll run in a period: the list in the work file
// and what the window asks and tells the user.
#include <functional>

#include "reports/monthly/Berichtsdatei.h"

namespace tessra {

struct OhneAbrechnungErgebnis {
  enum class Stand { AlleErfasst, Fehlend, Belegt };
  Stand stand = Stand::AlleErfasst;
  std::vector<int32_t> fehlende;  // personnel numbers, file order
  std::string satz;               // with Stand::Fehlend: "... keine Abrechnung erfasst!"
  std::string frage;              // the sentence and " DETAILS ANZEIGEN ?"
  std::vector<std::string> meldungen;  // busy file or write failure
};

inline constexpr const char* MELDUNG_LISTE_SCHLIESSEN = "    Liste schließen und weiter zum Bericht ...   ";
inline constexpr const char* MELDUNG_ALLE_ERFASST =
    "Im ausgewählten Zeitraum wurden für alle Dienstnehmer Abrechnungen erfasst.";
inline constexpr const char* MELDUNG_ZEITRAUM_WAEHLEN = "Wählen Sie bitte vorher einen Abrechnungszeitraum aus!";

// Writes the list for a.von..a.bis of a.jahr (a.persNr 0: every employee not
// deregistered; a given number even when deregistered) into a.berichtDatei.
// modus 0: the pre-check before a report; 1: the employee window's check.
OhneAbrechnungErgebnis ListeOhneAbrechnung(const MonatsberichtAuftrag& a, int modus);

// What the window does with the result: ask, show the list, tell.
struct OhneAbrechnungDialog {
  std::function<bool(const std::string&)> frage;     // Yes -> true
  std::function<void(const std::string&)> meldung;
  std::function<void()> listeZeigen;                  // viewer on the work file, font size 10
  std::function<void()> listeSchliessen;              // closes that viewer
};
// Runs the list and the dialogs. Returns false when the run could not tell
// who is missing (busy file): the caller should not treat that as "nobody".
bool ListeOhneAbrechnungPruefen(const MonatsberichtAuftrag& a, int modus, const OhneAbrechnungDialog& d);

// The options window's road for the payslip (modus 0 of the transfer list:
// the transfer list, 1: the confirmation): the period cut to its one month
// first, so the pre-check covers the months the report prints; the pre-check
// with its dialogs; then the report. A busy file stops the road after its
// message.
BerichtErgebnis LohnabrechnungMitVorpruefung(MonatsberichtAuftrag a, const OhneAbrechnungDialog& d);
BerichtErgebnis UeberweisungslisteMitVorpruefung(MonatsberichtAuftrag a, int modus, const OhneAbrechnungDialog& d);

}  // namespace tessra
