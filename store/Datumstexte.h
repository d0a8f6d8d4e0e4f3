#pragma once
// Date and time as fixed-width digit texts, from the program's clock.
#include <string>

#include "platform/Uhr.h"

namespace tessra {

// A day as DDMMYYYY (the program's start date as its reports print it comes
// from the program state: HeuteDatumTTMMJJJJ in app/zustand/Zustand.h).
std::string DatumTTMMJJJJ(const Zeitpunkt& t);
std::string DatumJJJJMMTT();  // today, YYYYMMDD
std::string ZeitHHMMSS();     // now, HHMMSS
// The same of a given moment (a run that reads the clock once).
std::string DatumJJJJMMTT(const Zeitpunkt& t);
std::string ZeitHHMMSS(const Zeitpunkt& t);
std::string DatumISO();       // today, YYYY-MM-DD
std::string ZeitISO();        // now, HH:MM:SS

}  // namespace tessra
