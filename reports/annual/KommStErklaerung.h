#pragma once
// The annual municipal-tax declaration of an employer or one of its sites,
// optionally combined with the Vienna employer levy (DGA), and the XML file
// of its totals for the tax portal.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "reports/Berichtstext.h"
#include "store/AdresseBearb.h"
#include "store/Dezimal.h"

namespace tessra {

// The levy window's 60 values, column by column: exempt employments,
// liable employments, levy per employment and week, weeks of the month,
// weeks without levy; twelve months each. Month m (1..12) of column k
// (1..5) is index 12 * (k - 1) + m - 1.
using DGAWerte = std::array<Dezimal, 60>;
inline Dezimal DGAWert(const DGAWerte& w, int spalte, int monat) { return w[size_t(12 * (spalte - 1) + monat - 1)]; }

struct KommStOptionen {
  std::string stem;  // employer stem with its folder; the folder is the data folder
  std::string ext = "ABR";
  int32_t jahr = 0;
  int ausgabeJahr = 2022;  // the edition: its levy limit
  Dezimal satz;            // municipal-tax rate in percent
  bool dga = false;        // "DGA (Wien)"
  DGAWerte dgaWerte{};
  int32_t standort = 0;    // 0: the whole employer
  DienstgeberKopf dg;
  std::filesystem::path berichtDatei;
};

struct KommStErgebnis : BerichtErgebnis {
  std::filesystem::path xmlDatei;  // the XML file written; empty when none was
};

// "Kommunalsteuererklaerung": the work file, then the XML file. The months
// always run from January to December.
KommStErgebnis KommStErklaerung(const KommStOptionen& o);

}  // namespace tessra
