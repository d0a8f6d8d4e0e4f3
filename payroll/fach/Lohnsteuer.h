#pragma once
// Wage tax by the annual tariff of an edition.
#include "payroll/fach/Ausgabewerte.h"
#include "payroll/fach/Bruch.h"
#include "store/Dezimal.h"

namespace tessra {

// Monthly wage tax for a monthly taxable base, 0 or more, exact (the caller
// rounds). alleinverdiener: sole-earner or single-parent credit claimed; it
// needs at least one child (kinder below 1 means none).
Bruch LohnsteuerTarif(const Ausgabewerte& ausgabe, Dezimal monatsgrundlage, bool alleinverdiener, int kinder);

// Tax on special payments within the annual sixth by the steps of the law: the
// year's special payments after contributions are taxed at 6 % up to 25,000,
// 27 % up to 50,000, 35.75 % up to 83,333; what lies above is taxed like
// current pay. bisher: the year's earlier special payments within the sixth
// after contributions; vor: this run's part that is not taxable (allowance);
// grundlage: this run's taxable base.
struct SonstigeBezuegeSteuer {
  Bruch steuer = 0;          // tax of the steps up to 83,333
  Dezimal wieLaufend;        // part above 83,333, to be taxed like current pay
};
SonstigeBezuegeSteuer SteuerSonstigeBezuege(Dezimal bisher, Dezimal vor, Dezimal grundlage);

}  // namespace tessra
