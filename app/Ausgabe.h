#pragma once
// The edition (payroll year) this process runs as. Set once at start from the
// executable's name; every edition value is looked up by this year.
#include <string>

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

// Start-up and main-window values of one edition.
struct Ausgabedaten {
  int jahr;
  const char* versionsDatum;   // written into ELDA files, shown as "Version ..."
};

inline const Ausgabedaten& Ausgabe() {
  static const Ausgabedaten a2022{2022, "2022.12.14"};
  static const Ausgabedaten a2023{2023, "2023.08"};
  return Ausgabewert(a2022, a2023);
}

// "Dozerevadorodaz 2023": application title and name of the single-instance lock.
inline std::string AnwendungsTitel() { return "Dozerevadorodaz " + std::to_string(AusgabeJahr()); }

}  // namespace tessra
