#pragma once
// Payroll accounts and the company summary sheet: one pass over the employee
// file that either writes a page per employee with three month tables, or
// only sums the months and writes the sheet after the last employee.
#include <cstdint>
#include <filesystem>
#include <string>

#include "reports/Berichtstext.h"

namespace tessra {

struct LohnkontoOptionen {
  std::string stem;  // employer stem with its folder
  std::string ext = "ABR";
  int32_t monatVon = 1, monatBis = 12, jahr = 0;
  int32_t persNr = 0;        // 0 = every employee
  bool summenblatt = false;  // false: payroll accounts; true: company summary sheet
  bool exportFuerExcel = false;  // ";"-separated cells
  // DB and DZ rates in percent, used by the summary sheet; the options window
  // converts its texts before the call, so a bad text never stops a report half-way.
  Dezimal dbSatz, dzSatz;
  DienstgeberKopf dg;
  std::filesystem::path berichtDatei;
};

// "Lohnkonten" (summenblatt false) and "Betriebssummenblatt" (true).
BerichtErgebnis LohnkontoDrucken(const LohnkontoOptionen& o);

}  // namespace tessra
