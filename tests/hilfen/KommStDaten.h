#pragma once
// A municipal-tax declaration the portal accepts: Vienna, 1000 euros of base, in the current folder.
#include <string>

#include "reports/annual/KommStXML.h"

namespace tessra::test {

inline KommStXMLDaten KommStDaten(const std::string& kurzname) {
  KommStXMLDaten d;
  d.datenordner = ".";
  d.kurzname = kurzname;
  d.jahr = 2022;
  d.bemessung = Dezimal(1000);
  d.gemeindeKz = "90101";
  d.plz = "1010";
  d.ort = "Wien";
  d.finanzamtNr = "07";
  d.steuerNr = "1234567";
  return d;
}

}  // namespace tessra::test
