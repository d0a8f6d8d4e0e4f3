/*
 * Holds the shared program state and the employer window hooks, each created on first use;
 * resetting restores the state's defaults but leaves the hooks installed.
 */
#include "app/Zustand.h"

#include "app/Dienstgeberdienste.h"

namespace tessra {

Programmzustand& Zustand() {
  static Programmzustand zustand;
  return zustand;
}

Dienstgeberdienste& DGDienste() {
  static Dienstgeberdienste dienste;
  return dienste;
}

void ZustandZuruecksetzen() { Zustand() = Programmzustand{}; }

}  // namespace tessra
