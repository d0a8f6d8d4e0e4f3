#pragma once
// Fixed Austrian number, date and time formats, the same on every machine whatever its locale:
// decimal comma, "." between thousands, dates "dd.MM.yyyy" and "dddd, d. MMMM yyyy" in German,
// times "hh:mm" and "hh:mm:ss".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Uhr.h"

namespace tessra {

inline constexpr char DezimalTrenner = ',';
inline constexpr char TausenderTrenner = '.';

// "1234567,5" -> "1.234.567,5"; a leading "-" stays in front. Only the whole part gets points.
std::string MitTausenderpunkten(std::string_view zahl);
// Whole number with thousands points: 1234567 -> "1.234.567".
std::string GanzzahlText(std::int64_t wert, bool tausenderpunkte = false);

// German names; monat 1..12, wochentag 0 = Montag .. 6 = Sonntag.
std::string MonatsName(int monat);
std::string WochentagsName(int wochentag);

std::string DatumText(const Zeitpunkt& z);      // "dd.MM.yyyy"
std::string DatumLangText(const Zeitpunkt& z);  // "dddd, d. MMMM yyyy": "Montag, 5. Juni 2023"
std::string ZeitText(const Zeitpunkt& z);       // "hh:mm"
std::string ZeitSekText(const Zeitpunkt& z);    // "hh:mm:ss"

// Formats with a pattern of d, dd, ddd, dddd, M, MM, MMM, MMMM, yy, yyyy, h, hh, mm (minutes),
// ss, zzz; text in double or single quotes is copied; other characters as they stand.
std::string ZeitFormatieren(std::string_view muster, const Zeitpunkt& z);

// "d.M.yyyy" with one or two digits for day and month; two-digit years count from 2000 below 50,
// else from 1900. nullopt when not a valid date.
std::optional<Zeitpunkt> DatumAusText(std::string_view text);

}  // namespace tessra
