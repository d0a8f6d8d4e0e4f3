/*
 * Sorts its own copy of the numbers and finds by binary search the one nearest to `von` in the
 * stepping direction, unless that lies beyond `bis`.
 */
#include "payroll/fach/Blaettern.h"

#include <algorithm>

namespace tessra {

std::optional<int32_t> ErsteVorhandeneNummer(int32_t von, int32_t bis, int schritt, std::vector<int32_t> nummern) {
  std::sort(nummern.begin(), nummern.end());
  if (schritt > 0) {
    auto it = std::lower_bound(nummern.begin(), nummern.end(), von);
    if (it != nummern.end() && *it <= bis) return *it;
  } else {
    // The element before upper_bound is the largest number not above `von`, so `von` itself
    // counts.
    auto it = std::upper_bound(nummern.begin(), nummern.end(), von);
    if (it != nummern.begin() && *std::prev(it) >= bis) return *std::prev(it);
  }
  return std::nullopt;
}

}  // namespace tessra
