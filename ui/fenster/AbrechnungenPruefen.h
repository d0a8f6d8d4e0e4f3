#pragma once
// The employee window's check whether every employee has a payroll run in the
// chosen month (its button "Existenz von Abrechnungsdaten für alle DN checken").
#include <string>

namespace tessra {

// Month and year as the employee window's selectors show them; an empty one
// asks the user to choose a period first. Otherwise the list of employees
// without a run is offered in the viewer, or the user is told that nobody is
// missing; a busy record file is reported as such, and one that ends in a
// torn record by its name.
void AbrechnungenPruefen(const std::string& monat, const std::string& jahr);

}  // namespace tessra
