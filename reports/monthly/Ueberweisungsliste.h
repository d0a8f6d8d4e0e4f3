#pragma once
// Transfer list with the booking list and its account proposal (modus 0), and
// the work-and-wage confirmation of one employee (modus 1), for one month.
#include "reports/monthly/Berichtsdatei.h"

namespace tessra {

inline constexpr const char* MELDUNG_EIN_ABRECHNUNGSMONAT = "Dieser Bericht wird für einen Abrechnungsmonat erstellt!";
inline constexpr const char* MELDUNG_KEIN_DIENSTNEHMER = "Kein Dienstnehmer mit dieser PersonalNr vorhanden!";

// Month a.von of a.jahr (a longer period is cut, with the message); a.persNr
// 0 = every employee, a.kostNr 0 = every cost centre. The account program's
// files are looked for in the folder of a.stem, its settings in
// a.programmOrdner.
BerichtErgebnis BerichtUeberweisungsliste(MonatsberichtAuftrag a, int modus);

}  // namespace tessra
