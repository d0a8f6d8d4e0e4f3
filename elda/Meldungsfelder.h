#pragma once
// Rules of the insured-person notification panel that do not depend on the
// window: the date form of its fields and which fields a kind of
// notification needs.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Uhr.h"

namespace tessra {

// A date field left by the user: "" and "0" give "", any other text must be a
// date (day.month.year) and comes back as DD.MM.YYYY; nullopt when it is none.
std::optional<std::string> DatumNormieren(std::string_view text);
// The registration date: a day "00" first becomes "01".
std::optional<std::string> AnmeldedatumNormieren(std::string_view text);
// "'%s' ist kein gültiges Datum".
std::string KeinDatumText(std::string_view text);

// Today as DD.MM.YYYY.
std::string HeuteAlsText(const Zeitpunkt& heute);

enum class Anwendbarkeit { Pflicht, Optional, Entfaellt };

// The fields whose applicability follows the kind: "RDAT", "ComboBox4",
// "EBSV", "ComboBox5", "KEAB", "KEBI", "UEAB", "UEBI", "NSGE", "BVAB", "BVEN".
const std::vector<std::string>& KindAbhaengigeFelder();
// Applicability of such a field for a kind ("M3" ... "S4"); another kind
// gives the defaults (RDAT and the employment area required, the reason not
// applicable, the rest optional).
Anwendbarkeit FeldAnwendbarkeit(std::string_view art, std::string_view feld);

// ";" in the reason text written as ",".
std::string SemikolonErsetzen(std::string_view text);

}  // namespace tessra
