#include "store/Real48.h"

#include <bit>
#include <optional>

namespace tessra {
namespace {

using i128 = __int128;
using u128 = unsigned __int128;

int Bitlaenge(u128 v) {
  uint64_t hoch = uint64_t(v >> 64);
  return hoch ? 64 + std::bit_width(hoch) : std::bit_width(uint64_t(v));
}

// The 40-bit mantissa with its leading 1 (bytes 1..5, byte 1 lowest, the top bit the sign).
uint64_t Mantisse(const Real48Bytes& b) {
  uint64_t m = uint64_t(b[1]) | uint64_t(b[2]) << 8 | uint64_t(b[3]) << 16 | uint64_t(b[4]) << 24 |
               uint64_t(b[5] & 0x7F) << 32;
  return m | uint64_t(1) << 39;
}

// Exact value of the bytes as micro-units, rounded half away from zero;
// nullopt beyond what the exact decimal type holds.
std::optional<int64_t> MikroAusReal48(const Real48Bytes& b) {
  if (b[0] == 0) return 0;
  u128 m = Mantisse(b);
  int e = int(b[0]) - 168;  // value = m * 2^e
  u128 mikro;
  if (e >= 0) {
    if (e > 40) return std::nullopt;  // far beyond: m * 10^6 * 2^e >= 2^99
    mikro = (m * Dezimal::SKALA) << e;
  } else if (-e >= 120) {
    mikro = 0;
  } else if (-e < 64) {
    // m < 2^40 and the scale < 2^20: the product fits in 64 bits.
    uint64_t z = uint64_t(m) * uint64_t(Dezimal::SKALA);
    uint64_t q = z >> -e;
    uint64_t rest = z - (q << -e);
    if (rest >= (uint64_t(1) << (-e - 1))) ++q;  // half away from zero
    mikro = q;
  } else {
    u128 z = m * Dezimal::SKALA;
    u128 q = z >> -e;
    u128 rest = z - (q << -e);
    if (rest >= (u128(1) << (-e - 1))) ++q;  // half away from zero
    mikro = q;
  }
  if (mikro > u128(INT64_MAX)) return std::nullopt;
  return (b[5] & 0x80) ? -int64_t(mikro) : int64_t(mikro);
}

}  // namespace

Real48Bytes NachReal48(Dezimal wert) {
  Real48Bytes b{};
  int64_t roh = wert.Roh();
  if (roh == 0) return b;
  bool negativ = roh < 0;
  u128 z = negativ ? u128(-i128(roh)) : u128(roh);
  // value = z / 10^6; find s with M = round(z * 2^s / 10^6) in [2^39, 2^40).
  u128 n = Dezimal::SKALA;
  int s = 40 + Bitlaenge(n) - Bitlaenge(z);
  u128 m = 0;
  for (int versuch = 0; versuch < 4; ++versuch) {
    u128 zz = s >= 0 ? z << s : z;
    u128 nn = s >= 0 ? n : n << -s;
    u128 q, r;
    if ((zz >> 64) == 0 && (nn >> 64) == 0) {  // the usual amounts: one 64-bit division
      q = uint64_t(zz) / uint64_t(nn);
      r = uint64_t(zz) % uint64_t(nn);
    } else {
      q = zz / nn;
      r = zz % nn;
    }
    if (q >= (u128(1) << 40)) { --s; continue; }
    if (q < (u128(1) << 39)) { ++s; continue; }
    if (2 * r > nn || (2 * r == nn && (q & 1))) ++q;  // half to even
    if (q == (u128(1) << 40)) { q >>= 1; --s; }
    m = q;
    break;
  }
  int e = 168 - s;
  if (e <= 0) return b;  // too small: zero
  if (e > 255) { e = 255; m = (u128(1) << 40) - 1; }
  b[0] = uint8_t(e);
  for (int i = 0; i < 5; ++i) b[i + 1] = uint8_t(m >> (8 * i));
  b[5] = uint8_t((b[5] & 0x7F) | (negativ ? 0x80 : 0));
  return b;
}

bool IstReal48Von(const Real48Bytes& b, Dezimal wert) {
  const int64_t roh = wert.Roh();
  if (b[0] == 0 || roh == 0) return NachReal48(wert) == b;
  if (((b[5] & 0x80) != 0) != (roh < 0)) return false;
  const u128 m = Mantisse(b);
  const int e = b[0], s = 168 - e;
  // At the ends of the mantissa range the encoder may move to the next
  // exponent, and extreme scales would not fit below: encode there.
  if (m == (u128(1) << 39) || m == (u128(1) << 40) - 1 || e >= 255 || s > 62 || s < -60)
    return NachReal48(wert) == b;
  // NachReal48 gives mantissa m exactly when z * 2^s / 10^6 lies within half a
  // unit of m (a tie goes to the even mantissa); compared doubled, in whole numbers.
  const u128 z = roh < 0 ? u128(-i128(roh)) : u128(roh);
  // The usual amounts: everything fits in 64 bits ((2m + 1) * 10^6 < 2^61).
  if (s >= 0 && (z >> (62 - s)) == 0) {
    const uint64_t mitte64 = uint64_t(z) << (s + 1), unten64 = (2 * uint64_t(m) - 1) * uint64_t(Dezimal::SKALA),
                   oben64 = (2 * uint64_t(m) + 1) * uint64_t(Dezimal::SKALA);
    return (m & 1) == 0 ? unten64 <= mitte64 && mitte64 <= oben64 : unten64 < mitte64 && mitte64 < oben64;
  }
  u128 mitte = 2 * z, unten = (2 * m - 1) * u128(Dezimal::SKALA), oben = (2 * m + 1) * u128(Dezimal::SKALA);
  if (s >= 0) {
    mitte <<= s;
  } else {
    unten <<= -s;
    oben <<= -s;
  }
  return (m & 1) == 0 ? unten <= mitte && mitte <= oben : unten < mitte && mitte < oben;
}

std::optional<Dezimal> AusReal48(const Real48Bytes& bytes) {
  std::optional<int64_t> mikro = MikroAusReal48(bytes);
  if (!mikro) return std::nullopt;
  Dezimal genau = Dezimal::AusRoh(*mikro);
  // Right at the end of the range the reals are whole numbers already (and
  // rounding up could leave the range).
  if (genau.Betrag().Roh() > INT64_MAX - Dezimal::SKALA) return genau;
  // Amounts carry cents: when the value rounded to cents gives these bytes, so
  // does no other value with at most two decimals, and the search ends here.
  Dezimal cent = genau.Gerundet(2);
  if (IstReal48Von(bytes, cent)) return cent;
  for (int d = 3; d < Dezimal::STELLEN; ++d) {
    Dezimal kandidat = genau.Gerundet(d);
    if (IstReal48Von(bytes, kandidat)) return kandidat;
  }
  return genau;
}

}  // namespace tessra
