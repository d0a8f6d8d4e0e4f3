/*
 * Does fixed-point arithmetic on a 64-bit count of millionths. Texts are parsed digit by digit
 * into that count and printed from it, without a detour through double. Products and quotients are
 * formed in 128 bits, rounded by TeileGerundet and brought back to 64 bits by ImBereich, which
 * throws when the result does not fit. Rounding goes half away from zero, while Abgeschnitten cuts
 * toward zero.
 */
#include "store/Dezimal.h"

#include <cmath>
#include <stdexcept>

namespace tessra {
namespace {

using i128 = __int128;

// Quotient rounded half away from zero.
i128 TeileGerundet(i128 z, i128 n) {
  // Moves the sign to the numerator, so the remainder tests below can rely on a positive divisor.
  if (n < 0) { z = -z; n = -n; }
  if (z >= INT64_MIN && z <= INT64_MAX && n <= INT64_MAX) {  // the same in 64 bits: most amounts
    int64_t z64 = int64_t(z), n64 = int64_t(n), q = z64 / n64, r = z64 % n64;
    if (r < 0) r = -r;
    // Same as 2 * r >= n64, but doubling r could overflow 64 bits. For -5 / 2: q is -2, r is 1,
    // and 1 >= 1 makes it -3.
    if (r >= n64 - r) q += (z64 < 0 ? -1 : 1);
    return q;
  }
  i128 q = z / n, r = z % n;
  if (r < 0) r = -r;
  if (2 * r >= n) q += (z < 0 ? -1 : 1);
  return q;
}

// The result fits 64 bits up to n = 18.
constexpr int64_t Potenz10(int n) {
  int64_t p = 1;
  for (int i = 0; i < n; ++i) p *= 10;
  return p;
}

// The value as a Dezimal; beyond the range: std::overflow_error.
Dezimal ImBereich(i128 roh) {
  if (roh > INT64_MAX || roh < INT64_MIN) throw std::overflow_error("Betrag außerhalb des gültigen Bereichs");
  return Dezimal::AusRoh(int64_t(roh));
}

}  // namespace

std::optional<Dezimal> Dezimal::AusText(std::string_view t) {
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
  if (t.empty()) return std::nullopt;
  bool negativ = false;
  if (t.front() == '-' || t.front() == '+') { negativ = t.front() == '-'; t.remove_prefix(1); }
  // Once a comma is present a "." is no longer accepted, so "1.234,5" gives nullopt.
  char komma = t.find(',') != std::string_view::npos ? ',' : '.';
  i128 ganz = 0, bruch = 0;
  int bruchStellen = 0, ziffern = 0;
  bool imBruch = false, rundeAuf = false;
  for (size_t i = 0; i < t.size(); ++i) {
    char c = t[i];
    if (c == komma && !imBruch) { imBruch = true; continue; }
    if (c < '0' || c > '9') return std::nullopt;
    ++ziffern;
    if (!imBruch) {
      ganz = ganz * 10 + (c - '0');
      // Checked after each digit, so a long run of digits cannot overflow even the 128-bit value.
      if (ganz > i128(INT64_MAX / SKALA)) return std::nullopt;
    } else if (bruchStellen < STELLEN) {
      bruch = bruch * 10 + (c - '0');
      ++bruchStellen;
    } else if (bruchStellen == STELLEN) {
      // The seventh decimal alone decides the rounding; later ones are merely checked to be
      // digits. "0,1234565" gives 123456 and rounds up to 123457 millionths.
      rundeAuf = c >= '5';
      ++bruchStellen;
    }
  }
  if (ziffern == 0) return std::nullopt;
  // Brings the decimals to millionths: "0,5" has bruch 5, which becomes 500000.
  for (int i = std::min(bruchStellen, STELLEN); i < STELLEN; ++i) bruch *= 10;
  i128 roh = ganz * SKALA + bruch + (rundeAuf ? 1 : 0);
  if (roh > i128(INT64_MAX)) return std::nullopt;  // would wrap to a negative value
  return AusRoh(int64_t(negativ ? -roh : roh));
}

Dezimal Dezimal::AusDouble(double wert) {
  return AusRoh(int64_t(std::llround(wert * double(SKALA))));
}

void Dezimal::Ueberlauf() { throw std::overflow_error("Betrag außerhalb des gültigen Bereichs"); }

Dezimal Dezimal::Gerundet(int dezimalen) const {
  if (dezimalen >= STELLEN) return *this;
  int64_t einheit = Potenz10(STELLEN - dezimalen);
  // In 64 bits, as TeileGerundet does it in 128: every read amount passes here.
  int64_t q = roh_ / einheit, r = roh_ % einheit, ergebnis;
  // 1,005 to two decimals: roh_ 1005000, einheit 10000, q 100, r 5000; 2 * 5000 reaches einheit,
  // so q is 101 and the result 1,01.
  if (2 * (r < 0 ? -r : r) >= einheit) q += roh_ < 0 ? -1 : 1;
  if (__builtin_mul_overflow(q, einheit, &ergebnis)) throw std::overflow_error("Betrag außerhalb des gültigen Bereichs");
  return AusRoh(ergebnis);
}

Dezimal Dezimal::Abgeschnitten(int dezimalen) const {
  if (dezimalen >= STELLEN) return *this;
  int64_t einheit = Potenz10(STELLEN - dezimalen);
  // Integer division drops the rest: -1,239 to two decimals gives -123 units, that is -1,23.
  return AusRoh(roh_ / einheit * einheit);
}

std::string Dezimal::Text(int dezimalen, char komma) const {
  // Places beyond the six the value holds are exact zeros.
  if (dezimalen > STELLEN) return Text(STELLEN, komma) + std::string(size_t(dezimalen - STELLEN), '0');
  if (dezimalen < 0) dezimalen = 0;
  // Rounded in 128 bits: the largest values round beyond the 64-bit range.
  int64_t einheit = Potenz10(STELLEN - dezimalen);
  i128 r = TeileGerundet(roh_, einheit) * einheit;
  // The sign is taken after rounding, so -0,004 with two decimals prints "0,00" and not "-0,00".
  bool negativ = r < 0;
  // |r| is at most 2^63 plus one unit: the digits come from 64 bits.
  const uint64_t b = uint64_t(negativ ? -r : r);
  std::string s = std::to_string(b / uint64_t(SKALA));
  if (dezimalen > 0) {
    std::string bruch = std::to_string(b % uint64_t(SKALA));
    // Restores leading zeros lost in the number: 0,05 leaves "50000", padded to "050000", of which
    // two places give "05".
    bruch.insert(0, STELLEN - bruch.size(), '0');
    s += komma;
    s += bruch.substr(0, dezimalen);
  }
  if (negativ) s.insert(0, 1, '-');
  return s;
}

std::string Dezimal::KurzText(char komma) const {
  std::string s = Text(STELLEN, komma);
  while (s.back() == '0') s.pop_back();
  // The separator stops the loop above, so zeros of the whole part survive: "100,000000" becomes
  // "100".
  if (s.back() == komma) s.pop_back();
  return s;
}

// The raw product carries the scale twice, so one division by SKALA takes it out: 1,5 * 0,5 is
// 1500000 * 500000 / 1000000 = 750000.
Dezimal operator*(Dezimal a, Dezimal b) { return ImBereich(TeileGerundet(i128(a.roh_) * b.roh_, Dezimal::SKALA)); }

Dezimal operator/(Dezimal a, Dezimal b) {
  if (b.roh_ == 0) throw std::domain_error("Division durch Null");
  // Scaled before dividing, or the decimals would be lost: 1 / 3 gives 333333 millionths.
  return ImBereich(TeileGerundet(i128(a.roh_) * Dezimal::SKALA, b.roh_));
}

Dezimal Min(Dezimal a, Dezimal b) { return a < b ? a : b; }
Dezimal Max(Dezimal a, Dezimal b) { return a < b ? b : a; }

}  // namespace tessra
