#pragma once
// The monthly allowance on the wage sums of the DB/DZ and municipal-tax levies.
#include "store/Dezimal.h"

namespace tessra {

inline const Dezimal FREIBETRAG_GRENZE = Dezimal(1460);  // a month's sum up to here gets it
inline const Dezimal FREIBETRAG = Dezimal(1095);

// A month's wage sum of at most 1460.00 (inclusive, compared unrounded) is
// lowered by 1095.00; a larger one stays. The result may be below 0: what that
// means, and whether the allowance applies at all, each report decides.
inline Dezimal LohnsummenFreibetrag(Dezimal summe) {
  return summe <= FREIBETRAG_GRENZE ? summe - FREIBETRAG : summe;
}

}  // namespace tessra
