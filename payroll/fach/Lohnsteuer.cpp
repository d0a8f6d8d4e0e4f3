/*
 * Taxes an amount by steps: current pay falls into one step of the edition's yearly tariff, while
 * a special payment is cut into slices across fixed steps. Both taxes are returned as unrounded
 * fractions.
 */
#include "payroll/fach/Lohnsteuer.h"

#include "payroll/fach/Ausgabewerte.h"

namespace tessra {

Bruch LohnsteuerTarif(const Ausgabewerte& a, Dezimal m, bool alleinverdiener, int kinder) {
  // The yearly income less the flat allowance for work expenses.
  Bruch x = Bruch(m) * 12 - Bruch(132);
  Bruch t = 0;
  for (const Tarifstufe& s : a.tarif) {
    // A step excludes its lower bound and includes its upper one; a zero bis leaves it open above.
    bool ueberVon = Bruch(s.von) < x;
    bool bisOk = s.bis.IstNull() || !(Bruch(s.bis) < x);
    if (ueberVon && bisOk) {
      t = (x - Bruch(s.von)) * Bruch(s.satz) / 100 + Bruch(s.steuerBeiVon);
      break;
    }
  }
  t = t - Bruch(a.verkehrsabsetzbetrag);
  if (t.Vorzeichen() < 0) t = 0;
  if (alleinverdiener && kinder >= 1) {
    Bruch avab = kinder == 1 ? Bruch(a.avabEinKind)
                             : Bruch(a.avabZweiKinder) + Bruch(a.avabJeWeiteresKind) * (kinder - 2);
    t = t - avab;
  }
  if (t.Vorzeichen() < 0) t = 0;
  return t / 12;
}

SonstigeBezuegeSteuer SteuerSonstigeBezuege(Dezimal bisher, Dezimal vor, Dezimal grundlage) {
  struct Stufe {
    Dezimal bis;
    Dezimal satz;
  };
  static constexpr Stufe kStufen[] = {{25000_d, 6_d}, {50000_d, 27_d}, {83333_d, 35.75_d}};
  SonstigeBezuegeSteuer e;
  if (grundlage <= Dezimal()) return e;
  Dezimal anfang = Max(bisher, Dezimal()) + Max(vor, Dezimal());
  Dezimal ende = anfang + grundlage;
  Dezimal unten;
  for (const Stufe& s : kStufen) {
    // The slice of this payment within the step. With bisher 20,000, vor 1,000 and grundlage
    // 10,000 it runs from 21,000 to 31,000: 4,000 at 6 % and 6,000 at 27 % give 1,860.
    Dezimal von = Max(anfang, unten), bis = Min(ende, s.bis);
    if (von < bis) e.steuer = e.steuer + Bruch(bis - von) * Bruch(s.satz) / 100;
    unten = s.bis;
  }
  if (ende > unten) e.wieLaufend = ende - Max(anfang, unten);
  return e;
}

}  // namespace tessra
