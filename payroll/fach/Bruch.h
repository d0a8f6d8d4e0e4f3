#pragma once
// Exact fractions for the few places where the payroll divides (twelfths of the
// tariff, the average of the year's pay, shares of a refund) or multiplies
// inputs with many decimals: the result is rounded once, to the cent, from the
// exact value, so no intermediate rounding can move a half cent.
#include <cstdint>
#include <string>

#include "store/Dezimal.h"

namespace tessra {

// Exact decimal literal for tables: 18.12_d, 620_d.
consteval Dezimal operator""_d(const char* s) {
  int64_t ganz = 0, bruch = 0;
  int stellen = 0;
  bool imBruch = false;
  for (; *s; ++s) {
    if (*s == '.') { imBruch = true; continue; }
    if (*s == '\'') continue;
    int z = *s - '0';
    if (!imBruch) ganz = ganz * 10 + z;
    else if (stellen < Dezimal::STELLEN) { bruch = bruch * 10 + z; ++stellen; }
  }
  for (; stellen < Dezimal::STELLEN; ++stellen) bruch *= 10;
  return Dezimal::AusRoh(ganz * Dezimal::SKALA + bruch);
}

class Bruch {
 public:
  using i128 = __int128;

  Bruch(Dezimal d) : z_(d.Roh()), n_(Dezimal::SKALA) { Kuerzen(); }  // NOLINT
  Bruch(int ganz) : z_(ganz), n_(1) {}                                // NOLINT
  static Bruch Aus(i128 zaehler, i128 nenner);

  friend Bruch operator+(const Bruch& a, const Bruch& b);
  friend Bruch operator-(const Bruch& a, const Bruch& b);
  friend Bruch operator-(const Bruch& a);
  friend Bruch operator*(const Bruch& a, const Bruch& b);
  friend Bruch operator/(const Bruch& a, const Bruch& b);  // b == 0 throws std::domain_error
  friend bool operator<(const Bruch& a, const Bruch& b);
  friend bool operator==(const Bruch& a, const Bruch& b) { return a.z_ == b.z_ && a.n_ == b.n_; }

  int Vorzeichen() const { return z_ < 0 ? -1 : (z_ > 0 ? 1 : 0); }
  // Rounded half away from zero to 0..6 decimals.
  Dezimal Gerundet(int dezimalen) const;
  // General number format: at most 15 significant digits, decimal comma,
  // no trailing zeros, no comma for a whole number.
  std::string AllgemeinText() const;

 private:
  Bruch(i128 z, i128 n, bool) : z_(z), n_(n) {}
  void Kuerzen();
  i128 z_, n_;  // n_ > 0
};

inline Dezimal Runde(const Bruch& b, int dezimalen = 2) { return b.Gerundet(dezimalen); }

}  // namespace tessra
