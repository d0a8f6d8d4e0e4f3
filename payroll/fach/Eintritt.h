#pragma once
// What the entry into an employment changes for a month's run: the free first month of the
// provision contribution, and whether an earlier employment with the employer ended less than
// twelve months before (then the contribution is due from the first day).
#include <optional>
#include <string>
#include <vector>

#include "store/Beschaeftigung.h"

namespace tessra {

// The days of a month on which the provision contribution is due, of the month's days of
// employment (calendar days); the pay is charged in that share.
struct MVAnteil {
  int tage = 0, von = 0;
};
// nullopt: the whole month is due (no entry given, or the free month lies elsewhere).
std::optional<MVAnteil> MVAnteilImMonat(const Beschaeftigungszeit& z, int monat, int jahr);

// The last day of the free first month of an employment that starts on `eintritt`.
Kalendertag MVFreiBis(const Kalendertag& eintritt);

// Whether one of the other employments of the same person with this employer ("Ein-/Austritt"
// texts) ended less than twelve months before `eintritt`, or one of the employee's own runs
// (year and month) lies in the twelve months before the month of the entry.
struct Laufmonat {
  int jahr = 0, monat = 0;
};
bool WiedereintrittBinnenZwoelfMonaten(const Kalendertag& eintritt, const std::vector<std::string>& andereEinAustritte,
                                       const std::vector<Laufmonat>& eigeneLaeufe);

}  // namespace tessra
