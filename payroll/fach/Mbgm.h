#pragma once
// The classification checks of the employee window's mBGM panel and of the
// legacy contribution-group field: plain text rules on the field texts.
#include <string>
#include <string_view>
#include <vector>

#include "payroll/fach/Ausgabewerte.h"

namespace tessra {

// Legacy contribution groups (exact, case-sensitive codes).
bool AlteGruppeZulaessig(std::string_view code);
bool AlteGruppeArbeiter(std::string_view code);
bool AlteGruppeGeringfuegig(std::string_view code);
bool AlteGruppeUmlagenfrei(std::string_view code);

// The supplement field cleaned: only "E" and digits kept (`entfernt` tells
// whether anything was dropped), the three-character codes put in ascending
// order so that "E02E01" is the rate table's "E01E02"; a tail that is no
// whole code stays at the end.
std::string ErgaenzungenOrdnen(std::string_view text, bool& entfernt);
// 0, 3, 6, ... 18 characters.
bool ErgaenzungenLaengeGueltig(std::string_view text);

// The reference value of an earlier notification: family name cut or padded
// with "-" to 10, the number cut or padded with "0" in front to 4, "-" and
// the end number ("Huber", 7, "20190101-12345" -> "Huber-----0007-20190101-12345").
std::string ReferenzwertBilden(std::string_view famName, std::string_view persNr, std::string_view endZahl);

// The "Tarif ?" answer of a group with its supplements; empty when the group
// is not in the table.
std::string TarifText(const Ausgabewerte& ausgabe, std::string_view gruppe, std::string_view ergaenzungen,
                      bool kaernten);

// The settlement-basis codes as shown by the "Tabelle" link.
std::string VerrechnungsgrundlagenText();

}  // namespace tessra
