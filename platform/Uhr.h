#pragma once
// The program's clock. Everything that reads the date or the time of day asks
// here, so tests can set it.
#include <optional>
#include <string>

namespace tessra {

struct Zeitpunkt {
  int jahr = 2000, monat = 1, tag = 1;
  int stunde = 0, minute = 0, sekunde = 0, millisekunde = 0;
  friend bool operator==(const Zeitpunkt&, const Zeitpunkt&) = default;
};

// Local date and time, or the time a test has set.
Zeitpunkt Jetzt();
// Tests: a fixed time (nullopt returns to the machine's clock).
void SetzeTestUhr(std::optional<Zeitpunkt> zeit);

// Day of week, 0 = Monday .. 6 = Sunday.
int Wochentag(int jahr, int monat, int tag);
int TageImMonat(int jahr, int monat);

}  // namespace tessra
