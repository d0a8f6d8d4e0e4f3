#pragma once
// Stepping through personnel numbers with gaps: the first number from `von`
// towards `bis` (inclusive, in steps of +1 or -1) for which `vorhanden`
// reports an employee. A busy file ends the search at once: its message has
// been shown, and asking again for every further number would only repeat it.
#include <cstdint>
#include <functional>
#include <optional>

#include "store/Satzdatei.h"

namespace tessra {

std::optional<int32_t> ErsteVorhandeneNummer(int32_t von, int32_t bis, int schritt,
                                             const std::function<Ergebnis(int32_t nr, bool& vorhanden)>& vorhanden);

}  // namespace tessra
