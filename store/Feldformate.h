#pragma once
// Fixed-width fields for the ELDA files and the report columns.
#include <string>
#include <string_view>

#include "store/Dezimal.h"

namespace tessra {

// Signed digit field: |wert| with `dezimalen` decimals (0: the integer part,
// truncated), separator dropped, "0"-filled in front to `breite`; a negative
// value puts "-" in place of the first "0" (not when every digit is 0). Digits that do not fit, or a
// negative value without room for its sign, give `breite` blanks, and then
// *ueberlauf (when given) is set true, so the writer can warn; otherwise false.
std::string ZahlFeld(Dezimal wert, int breite, int dezimalen, bool* ueberlauf = nullptr);
// As ZahlFeld without the sign.
std::string ZahlFeldOhneVorzeichen(Dezimal wert, int breite, int dezimalen, bool* ueberlauf = nullptr);

// Right-aligned amount with sign and decimal comma; blanks when too wide.
// With the spreadsheet export on, ";" in front (two when breite > 20, three
// when breite > 30) so wide columns take empty cells.
std::string BetragSpalte(Dezimal wert, int breite, int dezimalen, bool exportFuerExcel);

// Exactly `breite` characters: empty text becomes a blank, ";" becomes ",",
// cut or filled with blanks behind.
std::string TextFeld(std::string_view text, int breite);

}  // namespace tessra
