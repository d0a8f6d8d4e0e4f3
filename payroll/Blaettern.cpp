/*
 * Walks a number range through a caller-supplied probe until a hit, a busy file or the end.
 */
#include "payroll/Blaettern.h"

namespace tessra {

std::optional<int32_t> ErsteVorhandeneNummer(int32_t von, int32_t bis, int schritt,
                                             const std::function<Ergebnis(int32_t, bool&)>& vorhanden) {
  for (int32_t c = von; schritt > 0 ? c <= bis : c >= bis; c += schritt) {
    bool da = false;
    const Ergebnis e = vorhanden(c, da);
    if (e == Ergebnis::Belegt) return std::nullopt;
    // Any other result counts as a gap, even with da set.
    if (e == Ergebnis::Erledigt && da) return c;
  }
  return std::nullopt;
}

}  // namespace tessra
