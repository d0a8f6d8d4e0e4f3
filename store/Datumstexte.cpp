/*
 * Formats a moment as date or time text through ZeitFormatieren.
 */
#include "store/Datumstexte.h"

#include "platform/Formate.h"
#include "platform/Uhr.h"

namespace tessra {

std::string DatumTTMMJJJJ(const Zeitpunkt& t) { return ZeitFormatieren("ddMMyyyy", t); }

// Reads the clock on its own, so date and time from two such calls can straddle midnight; pass one
// Zeitpunkt to both where they must match.
std::string DatumJJJJMMTT() { return DatumJJJJMMTT(Jetzt()); }
std::string ZeitHHMMSS() { return ZeitHHMMSS(Jetzt()); }
std::string DatumJJJJMMTT(const Zeitpunkt& t) { return ZeitFormatieren("yyyyMMdd", t); }
std::string ZeitHHMMSS(const Zeitpunkt& t) { return ZeitFormatieren("hhmmss", t); }
std::string DatumISO() { return ZeitFormatieren("yyyy-MM-dd", Jetzt()); }
std::string ZeitISO() { return ZeitFormatieren("hh:mm:ss", Jetzt()); }

}  // namespace tessra
