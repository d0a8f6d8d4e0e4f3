#include "store/StandorteUnit.h"

#include <cstring>
#include <optional>

#include "store/Satzdatei.h"

namespace tessra {

bool StandortLesen(const std::string& stem, const std::string& ext, int32_t standortNr, StandortSatz& satz) {
  Satzdatei d(Dateiname(stem, ext), StandortSatz::GROESSE, Satzdatei::Art::Lesen);
  std::optional<StandortSatz> treffer;
  bool ok = d.Durchlaufen([&](size_t, const uint8_t* s) {
    StandortSatz kandidat(s);
    if (kandidat.StandortNr() == standortNr) treffer = std::move(kandidat);
  });
  if (!ok || !treffer) return false;
  satz = *treffer;
  return true;
}

}  // namespace tessra
