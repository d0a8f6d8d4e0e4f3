#pragma once
// Input filters, padding, cent rounding and the two packed 50-character
// strings that live inside payroll and employee records. Stateless.
// Texts are UTF-8; widths count characters, not bytes.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "store/Dezimal.h"

namespace tessra {

// The text without leading and trailing blanks and control characters.
std::string Getrimmt(std::string_view text);

// The digits "0".."9" in order; "0" when none is left.
std::string NurZiffern(std::string_view text);
// The digits of a text read as one number (day dates such as "01.03." give
// 103); 0 when there are none or too many for a 32-bit field.
int32_t ZiffernAlsZahl(std::string_view text);
// The digits in order; may be empty.
std::string NurZiffernLeer(std::string_view text);
// Every character that is not a digit, in order; "0" when none is left.
std::string OhneZiffern(std::string_view text);
// Digits and ",", "-", "." in order; "0" when none is left.
std::string NurBetragszeichen(std::string_view text);
// As NurBetragszeichen; a lone ",", "." or "-" also becomes "0".
std::string NurBetragszeichenNull(std::string_view text);

// Largest magnitude a field may hold: far beyond any pay, hours or rate, and
// small enough that sums and products of fields stay exact.
inline constexpr int64_t kZahlGrenze = 10000000000;  // 1e10

// Decimal number with a decimal comma: optional sign, digits, optional ","
// and decimals, optional exponent; blanks around it are ignored; no thousands
// separators, no "." as decimal point. More than six decimals are rounded
// half away from zero. A magnitude of kZahlGrenze or more is no amount either.
std::optional<Dezimal> ZahlAusText(std::string_view text);
// Whole number: optional sign and digits, blanks around it ignored.
std::optional<int> GanzzahlAusText(std::string_view text);

// Cuts to the first `breite` characters (also when right-aligned), otherwise
// fills with `fuell` behind (linksbuendig) or in front of the text.
std::string Auffuellen(std::string_view text, int breite, bool linksbuendig, char fuell);

// Rounded to cents, exactly half away from zero.
Dezimal RundeAufCent(Dezimal wert);

// Class of a Beschaeftigtengruppe code for the mBGM: 0, 1 or 2.
int BGruppenKlasse(std::string_view code);

// One extra wage type of a payroll run, unpacked.
struct Lohnzeile {
  std::string Code, Anzahl, Text, Satz;
  bool Lst = false, SV = false, DB_Komm = false;
  friend bool operator==(const Lohnzeile&, const Lohnzeile&) = default;
};

// The characters each part of a packed line holds.
inline constexpr size_t kLohnzeileCode = 3, kLohnzeileAnzahl = 8, kLohnzeileText = 25, kLohnzeileSatz = 8;
// Always 50 characters: code 3 right, count 8 right, text 25 left, rate 8 right,
// three flags "1"/"0", three blanks.
std::string PackeLohnzeile(std::string_view code, std::string_view anzahl, std::string_view text,
                           std::string_view satz, bool lst, bool sv, bool dbKomm);
std::string PackeLohnzeile(const Lohnzeile& z);
Lohnzeile EntpackeLohnzeile(std::string_view zeile);

// Supplement and reduction codes, in the order of their positions 1..12.
inline constexpr std::array<const char*, 12> ZuAbschlaegeCodes = {
    "A07", "A08", "A09", "A10", "A11", "A12", "A13", "A14", "A15", "Z01", "Z05", "Z10"};
using ZuAbschlaege = std::array<bool, 12>;
// 50 characters "0"/"1"; positions 13..50 always "0".
std::string ZuAbschlaegeKennung(const ZuAbschlaege& flags);
// A flag is set exactly when its character is "1"; a short text leaves the rest off.
ZuAbschlaege ZuAbschlaegeAusKennung(std::string_view kennung);

}  // namespace tessra
