#pragma once
// The calculation's tests start where the user starts: from the fields of the
// employee window as the program opens it for a new employee (its creation
// and the main window's preparation), with only what the user types added.
// Fensterstart.cpp makes the window; a test program that uses this header
// compiles it (see tests/payroll/CMakeLists.txt).
#include <string>

#include "tests/hilfen/Hilfen.h"

namespace tessra::test {

// The employee window's fields before the user touches anything, for the
// edition of TestJahr(). Made once per edition in a scratch data folder of an
// employer without employees; the process state is left as it was.
const Formularfelder& PersFormStartfelder();

// A salaried employee of group B002 as the user enters him: the window's start
// state (salary, old group "D1", 30 days, the reduction and the wage tax
// computed, the levies of a new employee) with the gross pay, the group and the
// period typed in.
inline Formularfelder Angestellter(const char* gehalt, int monat, int jahr) {
  Formularfelder f = PersFormStartfelder();
  f.SetzeText("GehaltEdit", gehalt);
  f.SetzeText("mBSGRedit", "B002");
  f.SetzeText("MonatComboBox", std::to_string(monat));
  f.SetzeText("JahrComboBox", std::to_string(jahr));
  return f;
}

}  // namespace tessra::test
