#pragma once
// The employee lists: master data of every employee of the employee file
// (no payroll runs, no filter), one family with a shared frame.
#include <filesystem>
#include <string>

#include "reports/Berichtstext.h"

namespace tessra {

struct DienstnehmerlistenOptionen {
  std::string stem;          // employer stem with its folder; its file name is the short name
  std::string ext = "PER";
  std::filesystem::path berichtDatei;  // the report work file ("varn.doc" of the data folder)
};

// "Dienstnehmer-Daten gesamt": one data sheet per employee.
BerichtErgebnis DNDatenDrucken(const DienstnehmerlistenOptionen& o);
// "Lohn-Gehaltsliste": the pay rates.
BerichtErgebnis LohnGehaltslisteDrucken(const DienstnehmerlistenOptionen& o);
// "Dienstnehmer-Adressen": one address label per page.
BerichtErgebnis DNAdressenDrucken(const DienstnehmerlistenOptionen& o);
// "Dienstnehmer-Geburtsdaten": birth dates from the social-insurance numbers.
BerichtErgebnis DNGeburtsdatenDrucken(const DienstnehmerlistenOptionen& o);

}  // namespace tessra
