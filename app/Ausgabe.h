#pragma once
// The edition (payroll year) this process runs as. Set once at start from the
// executable's name; every edition value is looked up by this year.
namespace tessra {

inline int& AusgabeJahrRef() {
  static int jahr = 2023;
  return jahr;
}
inline int AusgabeJahr() { return AusgabeJahrRef(); }
// Only the program start and tests call this.
inline void SetzeAusgabeJahr(int jahr) { AusgabeJahrRef() = jahr; }

// Picks the value of the running edition: Ausgabewert(2022er, 2023er).
template <typename T>
const T& Ausgabewert(const T& wert2022, const T& wert2023) {
  return AusgabeJahr() == 2022 ? wert2022 : wert2023;
}

}  // namespace tessra
