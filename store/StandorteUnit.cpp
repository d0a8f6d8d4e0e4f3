#include "store/StandorteUnit.h"

#include <optional>

#include "store/Satzdatei.h"

namespace tessra {

bool StandortLesen(const std::string& stem, const std::string& ext, int32_t standortNr, StandortSatz& satz) {
  Satzdatei d(Dateiname(stem, ext), StandortSatz::GROESSE, Satzdatei::Art::Auswerten);
  std::optional<StandortSatz> treffer;
  // Only a match is copied out; the others are compared in place.
  bool ok = d.Durchlaufen([&](size_t, const uint8_t* s) {
    if (I32An(s, StandortSatz::PersNr_Offset) == standortNr) treffer.emplace(s);
  });
  if (!ok || !treffer) return false;
  satz = *treffer;
  return true;
}

}  // namespace tessra
