#pragma once
// The small calculations behind the employee window's helper windows: part of
// a month's salary, a special payment for some months, the payment in lieu of
// untaken leave, the wage tax of a daily wage, the annual sixth by days, the MV
// supplement and the night-work share. Each step is rounded to cents where the
// window writes it into a field, since later steps read that text back.
#include <filesystem>
#include <optional>
#include <string>

#include "payroll/fach/Ausgabewerte.h"
#include "store/Dezimal.h"

namespace tessra {

namespace Rechnertexte {
inline constexpr const char* kTageNichtPlausibel = "Anzahl Tage ist nicht plausibel";
inline constexpr const char* kTeilerNichtPlausibel = "Anzahl Tage ist nicht plausibel!";
inline constexpr const char* kTageJahrNull = "Die Anzahl der Tage im Jahr muss grösser Null sein!";
inline constexpr const char* kTagesLstTageNull = "Anzahl der Tage muss grösser Null sein!";
inline constexpr const char* kJ6TageNull =
    "Die Anzahl der Tage ist 0 - das Jahressechstel kann nicht berechnet werden. Prüfen Sie bitte die Tage und "
    "Monate!";
}  // namespace Rechnertexte

// Part of the month: monthly salary x days / days of a full month.
Dezimal TeilGehalt(Dezimal monatsgehalt, Dezimal tage, Dezimal tageMonat);

// Special payment for a number of months of a monthly base.
Dezimal SonderzahlungFuerMonate(Dezimal anzahlMonate, Dezimal basis);

// Payment in lieu of untaken leave.
struct UrlaubsAbfindungEingaben {
  Dezimal anspruch;        // annual entitlement in days
  Dezimal tageJahr;        // days of the year; must not be 0
  Dezimal kalenderTage;    // days of employment in the year
  Dezimal verbraucht;      // leave taken, in days
  Dezimal monatsentgelt;
  Dezimal sonderzahlungen;  // the year's special payments
  int teiler = 22;          // working days of a month, 1 to 31
};
struct UrlaubsAbfindungErgebnis {
  Dezimal aliquot, rest, lfd, sz, gesamt;
};
// nullopt when the year has no days or the divisor lies outside 1 to 31 (nothing divides by 0).
std::optional<UrlaubsAbfindungErgebnis> UrlaubsAbfindungBerechnen(const UrlaubsAbfindungEingaben& e);
// The calendar days by which a payment in lieu of `resttage` leave days extends the insurance
// after the exit: the whole days (a part of a day never counts), and for every five working days
// two more (a divisor of 24 or more counts working days of a six-day week: one more for six).
int UrlaubsersatzKalendertage(Dezimal resttage, int teiler);
// The share of the annual sixth a payment in lieu takes away: a sixth of its current-pay share.
Dezimal J6Reduktion(Dezimal lfdAnteil);
// Days from 1 January to the end of month 1 to 12 in a common year; nullopt for another month.
std::optional<int> KalenderTageBisMonatsende(int monat);
// Leave taken, from the entitlement and the remaining leave in hours (7.7 hours a day).
Dezimal VerbrauchterUrlaub(Dezimal anspruch, Dezimal restUrlaubStunden);

// The employer's stored day divisor of the payment in lieu: <stem>UrlErsatzTage.dat in folder.
std::filesystem::path TeilerDatei(const std::filesystem::path& ordner, const std::string& stem);
// The characters up to the first ";" or the end; nullopt when the file is missing or empty.
std::optional<std::string> TeilerLesen(const std::filesystem::path& datei);
// Writes the divisor's digits without a line end; false when the file could not be written.
bool TeilerSchreiben(const std::filesystem::path& datei, const std::string& ziffern);

// Daily wage tax: the daily wage and the tax for the days, by the tariff of a month of 30 daily wages.
struct TagesLohnsteuerErgebnis {
  Dezimal tageslohn, steuer;
};
// nullopt when the days are not above 0.
std::optional<TagesLohnsteuerErgebnis> TagesLohnsteuerBerechnen(const Ausgabewerte& ausgabe, Dezimal grundlage,
                                                                Dezimal tage, bool alleinverdiener, int kinder);

// Annual sixth by days of employment.
struct JahressechstelEingaben {
  Dezimal gesamtBrutto;
  int volleMonate = 0, tageErsterMonat = 30, tageLetzterMonat = 30;
  Dezimal reduktion;        // from a payment in lieu of leave
  Dezimal sonderzahlungen;  // the year's special payments within the sixth so far
  // The field texts the formula line shows.
  std::string bruttoText, monateText, ersterText, letzterText, reduktionText;
};
struct JahressechstelErgebnis {
  int tage = 0;
  Dezimal jahressechstel;
  Dezimal ueberJ6;  // J/6 minus special payments when that is negative, else 0
  bool aufrollung = false;
  std::string berechnung;  // "Berechnung: (...) = ..."
};
// nullopt when the days add up to 0 or less.
std::optional<JahressechstelErgebnis> JahressechstelNachTagen(const JahressechstelEingaben& e);
// The year's current pay less six times the reduction.
Dezimal GesamtBruttoFuerJ6(Dezimal lfdBezuegeBisher, Dezimal reduktion);
// Full months between the first and the selected month: month - 2, at least 0.
int VolleMonateBis(int monat);

// MV supplement: 2.5 % of the employee's severance-fund contribution.
Dezimal MVZuschlag(Dezimal bmvgBetrag);
// Tax-free night-work share of the 100 % overtime: rate x hours x 0.5.
Dezimal NachtZuschlagAnteil(Dezimal stundensatz, Dezimal ueberstunden100);

}  // namespace tessra
