/*
 * Derives from an entry date how many days of a month lie after the free first month, and whether
 * an earlier employment or run falls in the year before the entry.
 */
#include "payroll/fach/Eintritt.h"

#include <algorithm>

#include "platform/Uhr.h"

namespace tessra {

Kalendertag MVFreiBis(const Kalendertag& eintritt) { return VorTag(EinenMonatSpaeter(eintritt)); }

std::optional<MVAnteil> MVAnteilImMonat(const Beschaeftigungszeit& z, int monat, int jahr) {
  if (!z.eintritt) return std::nullopt;
  const int letzter = TageImMonat(jahr, monat);
  const Kalendertag erster{jahr, monat, 1}, ende{jahr, monat, letzter};
  const Kalendertag frei = MVFreiBis(*z.eintritt);
  if (frei < erster || *z.eintritt > ende) return std::nullopt;
  // The days of employment in the month, and those of them after the free month.
  const int von = *z.eintritt > erster ? z.eintritt->tag : 1;
  // An exit before the month gives 0, which the next check turns into nullopt.
  const int bis = z.austritt && *z.austritt < ende ? (*z.austritt < erster ? 0 : z.austritt->tag) : letzter;
  if (bis < von) return std::nullopt;
  // Entry on 15 March makes 14 April the last free day: April yields 16 of 30 days, March 0 of 17.
  const int pflichtigAb = frei < ende ? std::max(frei.tag + 1, von) : bis + 1;
  return MVAnteil{std::max(0, bis - pflichtigAb + 1), bis - von + 1};
}

bool WiedereintrittBinnenZwoelfMonaten(const Kalendertag& eintritt, const std::vector<std::string>& andereEinAustritte,
                                       const std::vector<Laufmonat>& eigeneLaeufe) {
  // The day is clamped because 29 February has no counterpart a year earlier.
  const Kalendertag jahrVorher{eintritt.jahr - 1, eintritt.monat,
                               std::min(eintritt.tag, TageImMonat(eintritt.jahr - 1, eintritt.monat))};
  for (const std::string& text : andereEinAustritte) {
    auto z = BeschaeftigungszeitLesen(text);
    if (z && z->austritt && *z->austritt < eintritt && *z->austritt > jahrVorher) return true;
  }
  // Months count continuously, so for an entry in March 2024 runs from March 2023 to February 2024
  // match.
  const int e = eintritt.jahr * 12 + eintritt.monat;
  for (const Laufmonat& l : eigeneLaeufe) {
    const int m = l.jahr * 12 + l.monat;
    if (m < e && m >= e - 12) return true;
  }
  return false;
}

}  // namespace tessra
