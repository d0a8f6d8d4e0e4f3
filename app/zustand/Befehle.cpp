/*
 * Holds the one command table, created on first use, and reports commands nobody has installed.
 */
#include "app/zustand/Befehle.h"

#include "platform/Dienste.h"

namespace tessra {

Befehle& Befehlstabelle() {
  static Befehle befehle;
  return befehle;
}

bool BefehlFehlt(bool installiert) {
  if (!installiert) MeldungZeigen(kNichtVerfuegbarMeldung);
  return !installiert;
}

}  // namespace tessra
