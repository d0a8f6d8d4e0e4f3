#pragma once
// The editions (payroll years) the program is built as: their version dates and
// captions, by year. Which one this process runs as is program state
// (app/zustand/Ausgabe.h).
#include <string>

namespace tessra {

// Start-up and main-window values of one edition.
struct Ausgabedaten {
  int jahr;
  const char* versionsDatum;   // written into ELDA files, shown as "Version ..."
};

inline const Ausgabedaten& AusgabedatenFuer(int jahr) {
  static const Ausgabedaten a2022{2022, "2022.12.14"};
  static const Ausgabedaten a2023{2023, "2023.08"};
  return jahr == 2022 ? a2022 : a2023;
}

// "Tessra 2023": application title (the caption of the message boxes) and name of the
// single-instance lock, which lives only as long as the process and is stored nowhere.
inline std::string AnwendungsTitel(int jahr) { return "Tessra " + std::to_string(jahr); }

}  // namespace tessra
