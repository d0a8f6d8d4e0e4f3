#pragma once
// Date and time as fixed-width digit texts, from the program's clock.
#include <string>

#include "platform/Uhr.h"

namespace tessra {

// A day as DDMMYYYY (the program's start date as its reports print it comes
// from the program state: HeuteDatumTTMMJJJJ in app/Zustand.h).
std::string DatumTTMMJJJJ(const Zeitpunkt& t);
std::string DatumJJJJMMTT();  // today, YYYYMMDD
std::string ZeitHHMMSS();     // now, HHMMSS
std::string DatumISO();       // today, YYYY-MM-DD
std::string ZeitISO();        // now, HH:MM:SS

}  // namespace tessra
