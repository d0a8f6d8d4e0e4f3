#include "store/Datumstexte.h"

#include "platform/Formate.h"
#include "platform/Uhr.h"

namespace tessra {

std::string DatumTTMMJJJJ(const Zeitpunkt& t) { return ZeitFormatieren("ddMMyyyy", t); }

std::string DatumJJJJMMTT() { return ZeitFormatieren("yyyyMMdd", Jetzt()); }
std::string ZeitHHMMSS() { return ZeitFormatieren("hhmmss", Jetzt()); }
std::string DatumISO() { return ZeitFormatieren("yyyy-MM-dd", Jetzt()); }
std::string ZeitISO() { return ZeitFormatieren("hh:mm:ss", Jetzt()); }

}  // namespace tessra
