#include "store/Real48.h"

#include <bit>
#include <optional>

namespace tessra {
namespace {

using i128 = __int128;
using u128 = unsigned __int128;

int Bitlaenge(u128 v) {
  int n = 0;
  while (v) { ++n; v >>= 1; }
  return n;
}

// Exact value of the bytes as micro-units, rounded half away from zero;
// nullopt beyond what the exact decimal type holds.
std::optional<int64_t> MikroAusReal48(const Real48Bytes& b) {
  if (b[0] == 0) return 0;
  u128 m = (u128(1) << 39);
  for (int i = 0; i < 5; ++i) m |= u128(i == 4 ? (b[5] & 0x7F) : b[i + 1]) << (8 * i);
  int e = int(b[0]) - 168;  // value = m * 2^e
  u128 mikro;
  if (e >= 0) {
    if (e > 40) return std::nullopt;  // far beyond: m * 10^6 * 2^e >= 2^99
    mikro = (m * Dezimal::SKALA) << e;
  } else if (-e >= 120) {
    mikro = 0;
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
    u128 q = zz / nn, r = zz % nn;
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
  if (NachReal48(cent) == bytes) return cent;
  for (int d = 3; d < Dezimal::STELLEN; ++d) {
    Dezimal kandidat = genau.Gerundet(d);
    if (NachReal48(kandidat) == bytes) return kandidat;
  }
  return genau;
}

}  // namespace tessra
