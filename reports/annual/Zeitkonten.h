#pragma once
// Employee time and leave accounts: the hours of every payroll run of a
// period, and the leave and time account of one year with its balances.
#include <cstdint>
#include <filesystem>
#include <string>

#include "reports/Berichtstext.h"

namespace tessra {

struct DNZeitenOptionen {
  std::string stem;  // employer stem with its folder; its file name is the short name
  std::string ext = "ABR";
  int32_t monatVon = 1, monatBis = 12, jahr = 0;
  std::filesystem::path berichtDatei;
};
// "Dienstnehmer-Zeiten": one page per employee with the hours of each run.
BerichtErgebnis DNZeitenDrucken(const DNZeitenOptionen& o);

struct UrlaubZeitkontoOptionen {
  std::string stem;
  std::string ext = "ABR";
  // The account year: balances, heading and rows all belong to it. The
  // options window passes the edition year.
  int32_t jahr = 0;
  int32_t persNr = 0;  // 0 = every employee
  std::filesystem::path berichtDatei;
};
// "Urlaubs- und Zeitkonten": opening balance of all earlier years, the changes
// of the year month by month, and the closing balance.
BerichtErgebnis UrlaubZeitkontoDrucken(const UrlaubZeitkontoOptionen& o);

}  // namespace tessra
