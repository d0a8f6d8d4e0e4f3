#pragma once
// The employee's entry and exit as typed in "Ein-/Austritt" ("TT.MM.JJJJ-TT.MM.JJJJ", the exit part
// may be missing). The field is free text: what cannot be read as a date counts as not given, and a
// month without a readable date inside it is calculated as a whole month.
#include <compare>
#include <optional>
#include <string_view>

namespace tessra {

struct Kalendertag {
  int jahr = 0, monat = 0, tag = 0;
  friend auto operator<=>(const Kalendertag&, const Kalendertag&) = default;
};

struct Beschaeftigungszeit {
  std::optional<Kalendertag> eintritt, austritt;
};

// nullopt when neither part holds a readable date.
std::optional<Beschaeftigungszeit> BeschaeftigungszeitLesen(std::string_view text);

// Calendar days of employment in the month when the entry or the exit lies within it; nullopt
// when the month is a whole month of the employment (or neither date lies in it).
std::optional<int> BeschaeftigungstageImMonat(const Beschaeftigungszeit& z, int monat, int jahr);

// The same date a month later, or the day before the month after that where the next month has
// no such date (31 January gives 28 February); the first month of an employment runs from the
// entry up to the day before this date.
Kalendertag EinenMonatSpaeter(const Kalendertag& t);
Kalendertag VorTag(const Kalendertag& t);

}  // namespace tessra
