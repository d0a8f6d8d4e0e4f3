#include "store/Datumstexte.h"

#include "app/Zustand.h"
#include "platform/Formate.h"
#include "platform/Uhr.h"

namespace tessra {

std::string HeuteDatumTTMMJJJJ() { return Zustand().StartDatumTTMMJJJJ; }

std::string DatumJJJJMMTT() { return ZeitFormatieren("yyyyMMdd", Jetzt()); }
std::string ZeitHHMMSS() { return ZeitFormatieren("hhmmss", Jetzt()); }
std::string DatumISO() { return ZeitFormatieren("yyyy-MM-dd", Jetzt()); }
std::string ZeitISO() { return ZeitFormatieren("hh:mm:ss", Jetzt()); }

}  // namespace tessra
