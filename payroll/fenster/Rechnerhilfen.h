#pragma once
// What the employee window's helper windows share: the key of the employee and
// month shown there (a result may go back only into the window it was
// computed for), number fields read like the calculation reads them, and the
// calendar, calculator and manual buttons of their top row.
#include <string>

#include "platform/Komponenten.h"
#include "store/Dezimal.h"

namespace tessra {

// Employer, personnel number, month, year and partial run shown in the employee window.
struct DNSchluessel {
  std::string stem, persNr, monat, jahr, teil;
  friend bool operator==(const DNSchluessel&, const DNSchluessel&) = default;
};
DNSchluessel SchluesselVon(const gui::Form& dn);

// Month, year and family name chosen in the employee window.
bool AuswahlVollstaendig(const gui::Form& dn);

// The field's text as a number; a text that is none throws Konvertierungsfehler
// (its message is the one the user sees).
Dezimal FeldZahl(const gui::Edit& feld);
int FeldGanzzahl(const gui::Edit& feld);

inline constexpr gui::Farbe kSZHellgelb = 0xB9FFFF;  // red 255, green 255, blue 185

inline constexpr const char* kNichtFuerDiesenDN =
    "Das Ergebnis wurde nicht für den angezeigten Dienstnehmer und Zeitraum berechnet. Klicken Sie bitte zuerst auf "
    "\"Berechnen\"!";

// The top row's calendar, calculator and manual buttons: their pictures and targets.
void WerkzeugknoepfeBinden(gui::SpeedButton& kalender, gui::SpeedButton& rechner, gui::SpeedButton& handbuch);

}  // namespace tessra
