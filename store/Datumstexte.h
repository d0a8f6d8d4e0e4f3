#pragma once
// Date and time as fixed-width digit texts, from the program's clock.
#include <string>

namespace tessra {

// The program's start date (DDMMYYYY), not today's: a run that passes midnight
// keeps it. Empty until the main window has been shown.
std::string HeuteDatumTTMMJJJJ();
std::string DatumJJJJMMTT();  // today, YYYYMMDD
std::string ZeitHHMMSS();     // now, HHMMSS
std::string DatumISO();       // today, YYYY-MM-DD
std::string ZeitISO();        // now, HH:MM:SS

}  // namespace tessra
