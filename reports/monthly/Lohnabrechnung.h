#pragma once
// The payslips of one month ("Lohn- / Gehaltsabrechnung"), in the fixed
// layout or as ";" cells, and the payroll-account details that share its
// wage table.
#include "reports/monthly/Berichtsdatei.h"

namespace tessra {

inline constexpr const char* MELDUNG_LOHNZETTEL_EIN_MONAT =
    "Monats-Lohnzettel werden jeweils nur für einen Abrechnungsmonat erstellt!";
// More empty lines around the address would push the payslip off the page.
inline constexpr int MAX_ZEILEN_VOR_NACH_ADRESSE = 20;

// Payslips of month von (a longer period is cut to von, with the message),
// for every employee or a.persNr, into a.berichtDatei.
BerichtErgebnis BerichtLohnabrechnung(MonatsberichtAuftrag a);

// Payroll-account details: every run of von..bis with its wage table.
BerichtErgebnis BerichtLohnkontenDetails(const MonatsberichtAuftrag& a);

// Country prefix of the address: the trimmed country code and "-", with a
// "0" in front of a four-digit German postcode; "" for a blank country.
std::string Laendervorsatz(const std::string& land, int32_t plz);

}  // namespace tessra
