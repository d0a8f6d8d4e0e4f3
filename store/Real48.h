#pragma once
// The 6-byte real of the record files: byte 0 exponent (bias 129, 0 = zero),
// bytes 1..5 a 39-bit mantissa (byte 1 lowest) with the sign in the top bit of byte 5.
#include <array>
#include <cstdint>
#include <optional>

#include "store/Dezimal.h"

namespace tessra {

using Real48Bytes = std::array<uint8_t, 6>;

// Nearest 6-byte real (round half to even on the mantissa); values beyond the
// range become the largest magnitude.
Real48Bytes NachReal48(Dezimal wert);
// Whether NachReal48(wert) gives exactly `bytes`, found without encoding.
bool IstReal48Von(const Real48Bytes& bytes, Dezimal wert);
// The shortest decimal (0 to 6 decimals) whose 6-byte real is exactly these
// bytes; otherwise the value rounded to six decimals. So every value the
// program writes reads back unchanged. nullopt for a value beyond what the
// exact decimal type holds (about 9.2 x 10^12): only a damaged field has one.
std::optional<Dezimal> AusReal48(const Real48Bytes& bytes);

}  // namespace tessra
