/*
 * Turns a typed employment period into dates and works out how much of a month it covers.
 * BeschaeftigungszeitLesen splits the text at the first hyphen and has DatumLesen check the
 * halves; the resulting pair is what BeschaeftigungstageImMonat measures against a month.
 * EinenMonatSpaeter and VorTag step through the calendar, with month lengths taken from
 * TageImMonat.
 */
#include "store/Beschaeftigung.h"

#include <string>

#include "platform/Uhr.h"
#include "store/Eingabe.h"

namespace tessra {
namespace {

// "T.M.JJJJ" with one or two digits for day and month and four for the year.
std::optional<Kalendertag> DatumLesen(std::string_view text) {
  const std::string s = Getrimmt(text);
  int teile[3] = {0, 0, 0}, stellen[3] = {0, 0, 0};
  int i = 0;
  for (char c : s) {
    if (c == '.') {
      if (++i > 2) return std::nullopt;
    } else if (c >= '0' && c <= '9') {
      // The cap of four digits per part also keeps the int from overflowing on long input.
      if (++stellen[i] > 4) return std::nullopt;
      teile[i] = teile[i] * 10 + (c - '0');
    } else {
      return std::nullopt;
    }
  }
  if (i != 2 || stellen[0] < 1 || stellen[0] > 2 || stellen[1] < 1 || stellen[1] > 2 || stellen[2] != 4)
    return std::nullopt;
  Kalendertag t{teile[2], teile[1], teile[0]};
  // The month is checked first, so TageImMonat is asked about months 1 to 12 only.
  if (t.jahr < 1900 || t.monat < 1 || t.monat > 12 || t.tag < 1 || t.tag > TageImMonat(t.jahr, t.monat))
    return std::nullopt;
  return t;
}

}  // namespace

std::optional<Beschaeftigungszeit> BeschaeftigungszeitLesen(std::string_view eingabe) {
  const std::string getrimmt = Getrimmt(eingabe);
  const std::string_view text = getrimmt;
  Beschaeftigungszeit z;
  const size_t strich = text.find('-');
  // Without a hyphen strich is npos, and substr takes the whole text as the entry.
  z.eintritt = DatumLesen(text.substr(0, strich));
  if (strich != std::string_view::npos) z.austritt = DatumLesen(text.substr(strich + 1));
  if (!z.eintritt && !z.austritt) return std::nullopt;
  // An exit before the entry is no period of employment.
  if (z.eintritt && z.austritt && *z.austritt < *z.eintritt) return std::nullopt;
  return z;
}

std::optional<int> BeschaeftigungstageImMonat(const Beschaeftigungszeit& z, int monat, int jahr) {
  const int letzter = TageImMonat(jahr, monat);
  const Kalendertag erster{jahr, monat, 1}, ende{jahr, monat, letzter};
  int von = 1, bis = letzter;
  // An entry on the 1st leaves von at 1, as the month is then whole. Entry on 10 April without an
  // exit: von 10, bis 30, so 21 days.
  if (z.eintritt && *z.eintritt > erster && *z.eintritt <= ende) von = z.eintritt->tag;
  if (z.austritt && *z.austritt >= erster && *z.austritt < ende) bis = z.austritt->tag;
  if (von == 1 && bis == letzter) return std::nullopt;
  return bis - von + 1;
}

Kalendertag EinenMonatSpaeter(const Kalendertag& t) {
  Kalendertag n{t.monat == 12 ? t.jahr + 1 : t.jahr, t.monat == 12 ? 1 : t.monat + 1, t.tag};
  if (n.tag > TageImMonat(n.jahr, n.monat)) {
    // No such day: the first of the month after, so that the day before is the month's last.
    n = {n.monat == 12 ? n.jahr + 1 : n.jahr, n.monat == 12 ? 1 : n.monat + 1, 1};
  }
  return n;
}

Kalendertag VorTag(const Kalendertag& t) {
  if (t.tag > 1) return {t.jahr, t.monat, t.tag - 1};
  // The 1st steps back to the last day of the month before: 1 January 2024 gives 31 December 2023.
  const int m = t.monat == 1 ? 12 : t.monat - 1, j = t.monat == 1 ? t.jahr - 1 : t.jahr;
  return {j, m, TageImMonat(j, m)};
}

}  // namespace tessra
