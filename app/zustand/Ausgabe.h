#pragma once
// The edition (payroll year) this process runs as and its values. Set once at
// start from the executable's name; the domain takes the values as arguments.
#include <string>

#include "app/fach/Ausgabetabelle.h"
#include "app/zustand/Zustand.h"
#include "payroll/fach/Ausgabewerte.h"

namespace tessra {

inline const Ausgabedaten& Ausgabe() { return AusgabedatenFuer(AusgabeJahr()); }
inline const Ausgabewerte& LaufendeAusgabewerte() { return AusgabewerteFuer(AusgabeJahr()); }
inline std::string AnwendungsTitel() { return AnwendungsTitel(AusgabeJahr()); }

}  // namespace tessra
