#pragma once
// The monthly wage-tax, DB, DZ and municipal-tax summary with its transfer
// list: what goes to the tax office, to the municipality and, for Vienna, the
// employer levy DGA; with the account proposal on request.
#include <cstdint>
#include <filesystem>
#include <string>

#include "reports/Berichtstext.h"
#include "reports/Kontierung.h"
#include "reports/annual/Lohnsummen.h"

namespace tessra {

struct LstDbDzKommStOptionen {
  std::string stem;  // employer stem with its folder
  std::string ext = "ABR";
  int32_t monatVon = 1, monatBis = 1, jahr = 0;  // the options window passes one month
  int ausgabeJahr = 2022;                        // the edition: its levy limit
  // Rates in percent, converted by the options window before the call.
  Dezimal dbSatz, dzSatz, kommStSatz;
  // Vienna employer levy: weeks of the month, employees, levy per employee and
  // week, weeks without levy, and the tick "DGA (Wien)".
  Dezimal wochen, dnWien, dgaBeitrag, dgaAbzugWochen;
  bool dga = false;
  std::string kostenstelle;      // the cost-centre field as typed (digits or empty)
  bool ohneFreibetrag = false;   // "ohne Freibetrag KommSt"
  bool kontierung = true;        // "Kontierungsvorschlag mit Konten"
  KontierungsOrte kontierungsOrte;
  DienstgeberKopf dg;
  std::filesystem::path berichtDatei;
};

// "Lohnsteuer DB DZ Kommunalsteuer".
BerichtErgebnis LstDbDzKommStDrucken(const LstDbDzKommStOptionen& o);

// The threshold of the levy on marginal employees (Dienstgeberabgabe für geringfügig Beschäftigte):
// 1.5 times the marginal-earnings limit of the edition's year. It is no limit of the Vienna levy.
Dezimal GeringfuegigeGrenzwert(int ausgabeJahr);

}  // namespace tessra
