#include "ui/Berichtsgeneratoren.h"

#include "ui/Berichtsverteiler.h"

namespace tessra {

// One line per generator, for example:
//   GeneratorRegistrieren(generatoren::DNAdressenDrucken,
//                         [](const BerichtsAufruf& a) { return DNAdressenDrucken(a.ordner, a.stem, ...); });
// The values: BerichtsAufruf (ui/Berichtsverteiler.h) carries the call's numbers as the table passes
// them, the converted rates and the options window's texts and ticks (a.optionen); the generator
// writes "varn.doc" in a.ordner and returns its messages (BerichtsErgebnis).
void BerichtsGeneratorenRegistrieren() {}

}  // namespace tessra
