#pragma once
// Exact decimal number with six fractional digits, for money, hours and rates.
// Money never goes through binary floating point: texts, records and
// calculations all convert to and from this type.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tessra {

class Dezimal {
 public:
  static constexpr int STELLEN = 6;
  static constexpr int64_t SKALA = 1000000;

  constexpr Dezimal() = default;
  constexpr Dezimal(int ganz) : roh_(int64_t(ganz) * SKALA) {}  // NOLINT: 0, 1, 620 ...

  static constexpr Dezimal AusRoh(int64_t millionstel) { Dezimal d; d.roh_ = millionstel; return d; }
  static constexpr Dezimal AusGanzzahl(int64_t ganz) { return AusRoh(ganz * SKALA); }
  static constexpr Dezimal AusCent(int64_t cent) { return AusRoh(cent * (SKALA / 100)); }
  // "12,34", "-0,5", "7" (decimal comma; a "." is also taken as decimal point when no comma is present).
  // Surrounding blanks are ignored. Anything else is not a number: nullopt.
  // More than six decimals are rounded half away from zero.
  static std::optional<Dezimal> AusText(std::string_view text);
  // Nearest value to a binary double; only for boundaries that hand over doubles.
  static Dezimal AusDouble(double wert);

  constexpr int64_t Roh() const { return roh_; }
  double AlsDouble() const { return double(roh_) / double(SKALA); }
  // Rounded half away from zero to the given number of decimals (0..6).
  Dezimal Gerundet(int dezimalen) const;
  // Whole cents, rounded half away from zero.
  int64_t Cent() const { return Gerundet(2).roh_ / (SKALA / 100); }
  // Integer part, truncated toward zero.
  int64_t Ganzzahl() const { return roh_ / SKALA; }
  Dezimal Abgeschnitten(int dezimalen) const;
  Dezimal Betrag() const { return roh_ < 0 ? -*this : *this; }
  bool IstNull() const { return roh_ == 0; }

  // Fixed notation, decimal comma, rounded half away from zero: Text(2) of 1234,5 is "1234,50".
  std::string Text(int dezimalen, char komma = ',') const;
  // Shortest text without trailing zeros (like a general number format): "13,7603", "25", "-0,5".
  std::string KurzText(char komma = ',') const;

  // A result beyond the range (about +-9.2 x 10^12) throws std::overflow_error
  // rather than wrapping to a wrong value.
  friend constexpr Dezimal operator+(Dezimal a, Dezimal b) {
    int64_t r = 0;
    if (__builtin_add_overflow(a.roh_, b.roh_, &r)) Ueberlauf();
    return AusRoh(r);
  }
  friend constexpr Dezimal operator-(Dezimal a, Dezimal b) {
    int64_t r = 0;
    if (__builtin_sub_overflow(a.roh_, b.roh_, &r)) Ueberlauf();
    return AusRoh(r);
  }
  friend constexpr Dezimal operator-(Dezimal a) { return Dezimal() - a; }
  // Products and quotients are rounded half away from zero to six decimals.
  friend Dezimal operator*(Dezimal a, Dezimal b);
  friend Dezimal operator/(Dezimal a, Dezimal b);  // b == 0 throws std::domain_error
  Dezimal& operator+=(Dezimal b) { return *this = *this + b; }
  Dezimal& operator-=(Dezimal b) { return *this = *this - b; }
  Dezimal& operator*=(Dezimal b) { return *this = *this * b; }
  Dezimal& operator/=(Dezimal b) { return *this = *this / b; }
  friend constexpr auto operator<=>(Dezimal a, Dezimal b) = default;
  friend constexpr bool operator==(Dezimal a, Dezimal b) = default;

 private:
  [[noreturn]] static void Ueberlauf();
  int64_t roh_ = 0;
};

Dezimal Min(Dezimal a, Dezimal b);
Dezimal Max(Dezimal a, Dezimal b);

}  // namespace tessra
