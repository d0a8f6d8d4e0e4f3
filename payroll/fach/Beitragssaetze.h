#pragma once
// Contribution rates of a Beschäftigtengruppe with its supplement codes and the
// Kärnten flag, in percent, from an edition's table.
#include <optional>
#include <string_view>

#include "payroll/fach/Ausgabewerte.h"
#include "store/Dezimal.h"

namespace tessra {

struct Beitragssaetze {
  Dezimal DNSatzLfd, DGSatzLfd, DNSatzSZ, DGSatzSZ;
};

// The lookup with its historic contract: an unknown group gives -999 for both
// current-pay rates and leaves the special-payment rates as passed in; the
// supplement additions are applied to all four in either case.
void BeitragsSaetze(const Ausgabewerte& ausgabe, std::string_view beschaeftigtengruppe, std::string_view ergaenzungen, bool kaernten,
                    Dezimal& DNSatzLfd, Dezimal& DGSatzLfd, Dezimal& DNSatzSZ, Dezimal& DGSatzSZ);

// The same lookup, with "not in the table" as an empty result.
std::optional<Beitragssaetze> BeitragsSaetzeSuchen(const Ausgabewerte& ausgabe, std::string_view beschaeftigtengruppe,
                                                   std::string_view ergaenzungen, bool kaernten);

// Group text as compared: leading and trailing blanks and control characters removed.
std::string_view GruppeBereinigt(std::string_view beschaeftigtengruppe);

// Employee rate of the old contribution groups ("D1", "A2", "NKand" ...), exact
// text; an unknown code gives 0.
Dezimal AlteBeitragsgruppeSatz(std::string_view beitragsgruppe);

}  // namespace tessra
