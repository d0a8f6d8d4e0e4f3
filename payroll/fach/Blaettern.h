#pragma once
// Stepping through personnel numbers with gaps: the first number from `von`
// towards `bis` (inclusive, in steps of +1 or -1) that the employee file
// holds. The numbers come from one scan of the file, so a wide gap costs no
// more than a narrow one.
#include <cstdint>
#include <optional>
#include <vector>

namespace tessra {

// `nummern`: the personnel numbers of the file, in any order.
std::optional<int32_t> ErsteVorhandeneNummer(int32_t von, int32_t bis, int schritt, std::vector<int32_t> nummern);

}  // namespace tessra
