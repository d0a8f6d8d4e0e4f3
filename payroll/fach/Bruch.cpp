/*
 * Holds a value as a reduced fraction of two 128-bit integers, so sums, products and quotients
 * stay exact until one final rounding. The operators pass their results through Aus, which makes
 * the denominator positive and reduces; the header's equality compares both parts directly and
 * depends on that unique form. Gerundet and AllgemeinText leave the fraction, both by way of
 * TeileGerundet.
 */
#include "payroll/fach/Bruch.h"

#include <stdexcept>

namespace tessra {
namespace {

using i128 = Bruch::i128;

i128 Abs(i128 x) { return x < 0 ? -x : x; }

i128 Ggt(i128 a, i128 b) {
  a = Abs(a);
  b = Abs(b);
  while (b != 0) {
    i128 r = a % b;
    a = b;
    b = r;
  }
  return a;
}

i128 Potenz10(int n) {
  i128 p = 1;
  for (int i = 0; i < n; ++i) p *= 10;
  return p;
}

// Quotient rounded half away from zero.
i128 TeileGerundet(i128 z, i128 n) {
  // With n positive, the sign of z alone sets the rounding direction: -5/2 gives q = -2 and r = 1,
  // and 2 * 1 >= 2 moves q to -3.
  if (n < 0) { z = -z; n = -n; }
  i128 q = z / n, r = Abs(z % n);
  if (2 * r >= n) q += (z < 0 ? -1 : 1);
  return q;
}

std::string ZifferText(i128 x) {
  if (x == 0) return "0";
  std::string s;
  while (x > 0) { s.insert(s.begin(), char('0' + int(x % 10))); x /= 10; }
  return s;
}

}  // namespace

Bruch Bruch::Aus(i128 zaehler, i128 nenner) {
  if (nenner == 0) throw std::domain_error("Division durch Null");
  if (nenner < 0) { zaehler = -zaehler; nenner = -nenner; }
  Bruch b(zaehler, nenner, true);
  b.Kuerzen();
  return b;
}

void Bruch::Kuerzen() {
  // Zero gets the denominator 1, so that zeros from different calculations compare equal.
  if (z_ == 0) { n_ = 1; return; }
  i128 g = Ggt(z_, n_);
  if (g > 1) { z_ /= g; n_ /= g; }
}

Bruch operator+(const Bruch& a, const Bruch& b) {
  // Using the common divisor keeps the products small: 1/4 + 1/6 has g = 2 and gives (3 + 2) / 12.
  i128 g = Ggt(a.n_, b.n_);
  return Bruch::Aus(a.z_ * (b.n_ / g) + b.z_ * (a.n_ / g), a.n_ / g * b.n_);
}
Bruch operator-(const Bruch& a) { return Bruch::Aus(-a.z_, a.n_); }
Bruch operator-(const Bruch& a, const Bruch& b) { return a + (-b); }
Bruch operator*(const Bruch& a, const Bruch& b) {
  // Cancelling crosswise before multiplying keeps the intermediate products small.
  i128 g1 = Ggt(a.z_, b.n_), g2 = Ggt(b.z_, a.n_);
  if (g1 == 0) g1 = 1;
  if (g2 == 0) g2 = 1;
  return Bruch::Aus((a.z_ / g1) * (b.z_ / g2), (a.n_ / g2) * (b.n_ / g1));
}
Bruch operator/(const Bruch& a, const Bruch& b) {
  if (b.z_ == 0) throw std::domain_error("Division durch Null");
  return a * Bruch::Aus(b.n_, b.z_);
}
bool operator<(const Bruch& a, const Bruch& b) { return (a - b).z_ < 0; }

Dezimal Bruch::Gerundet(int dezimalen) const {
  if (dezimalen < 0) dezimalen = 0;
  if (dezimalen > Dezimal::STELLEN) dezimalen = Dezimal::STELLEN;
  // 1.005 to two decimals is 100.5 here, rounds to 101 and is scaled back up as 1.01.
  i128 q = TeileGerundet(z_ * Potenz10(dezimalen), n_);
  return Dezimal::AusRoh(int64_t(q * Potenz10(Dezimal::STELLEN - dezimalen)));
}

std::string Bruch::AllgemeinText() const {
  if (z_ == 0) return "0";
  i128 betrag = Abs(z_);
  // Digits before the comma decide how many decimals fit into 15 significant digits.
  i128 ganz = betrag / n_;
  int dez;
  if (ganz > 0) {
    dez = 15 - int(ZifferText(ganz).size());
    if (dez < 0) dez = 0;
  } else {
    int fuehrend = 0;  // zeros right after the comma
    i128 rest = betrag;
    // 0.00123 counts two zeros and so gets 17 decimals; the count stops at five.
    while (rest * 10 < n_ && fuehrend < 5) { rest *= 10; ++fuehrend; }
    dez = 15 + fuehrend;
  }
  i128 q = TeileGerundet(betrag * Potenz10(dez), n_);
  std::string ziffern = ZifferText(q);
  // Padding guarantees a digit before the comma, as in 0,05.
  if (int(ziffern.size()) <= dez) ziffern.insert(0, size_t(dez + 1 - int(ziffern.size())), '0');
  std::string vor = ziffern.substr(0, ziffern.size() - size_t(dez));
  std::string nach = ziffern.substr(ziffern.size() - size_t(dez));
  while (!nach.empty() && nach.back() == '0') nach.pop_back();
  std::string s = vor;
  if (!nach.empty()) s += "," + nach;
  if (z_ < 0 && s != "0") s.insert(0, 1, '-');
  return s;
}

}  // namespace tessra
