/*
 * Turns numbers and points in time into German text and reads dates back, without consulting a
 * locale. The date and time helpers hand a fixed pattern to ZeitFormatieren, which walks it run by
 * run and fills in names and zero-padded numbers. DatumAusText goes the other way and returns
 * nullopt for a text it cannot take exactly, rather than a corrected date.
 */
#include "platform/Formate.h"

#include <cstdio>

#include "platform/Text1252.h"

namespace tessra {

namespace {
const char* const kMonate[] = {"Jänner", "Februar", "März",     "April",   "Mai",      "Juni",
                               "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
const char* const kTage[] = {"Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag"};

// stellen is a minimum width, so no digit is ever cut: Zahl(7, 2) gives "07" and Zahl(45, 1) gives
// "45".
std::string Zahl(int wert, int stellen) {
  char b[24];
  std::snprintf(b, sizeof b, "%0*d", stellen, wert);
  return b;
}

}  // namespace

std::string MitTausenderpunkten(std::string_view zahl) {
  std::string vorzeichen;
  // The sign must come off before the digits are counted, or "-123" would become "-.123".
  if (!zahl.empty() && (zahl[0] == '-' || zahl[0] == '+')) {
    vorzeichen = zahl[0];
    zahl.remove_prefix(1);
  }
  size_t komma = zahl.find(DezimalTrenner);
  std::string_view ganz = zahl.substr(0, komma);
  std::string rest = komma == std::string_view::npos ? std::string() : std::string(zahl.substr(komma));
  std::string r;
  for (size_t i = 0; i < ganz.size(); ++i) {
    // A point goes in where a multiple of three digits is left: "1234567" gets one at i = 1 (6
    // left) and at i = 4 (3 left).
    if (i > 0 && (ganz.size() - i) % 3 == 0) r += TausenderTrenner;
    r += ganz[i];
  }
  return vorzeichen + r + rest;
}

std::string GanzzahlText(std::int64_t wert, bool tausenderpunkte) {
  std::string s = std::to_string(wert);
  return tausenderpunkte ? MitTausenderpunkten(s) : s;
}

std::string MonatsName(int monat) { return monat >= 1 && monat <= 12 ? kMonate[monat - 1] : ""; }
std::string WochentagsName(int wochentag) { return wochentag >= 0 && wochentag <= 6 ? kTage[wochentag] : ""; }

std::string DatumText(const Zeitpunkt& z) { return ZeitFormatieren("dd.MM.yyyy", z); }
std::string DatumLangText(const Zeitpunkt& z) { return ZeitFormatieren("dddd, d. MMMM yyyy", z); }
std::string ZeitText(const Zeitpunkt& z) { return ZeitFormatieren("hh:mm", z); }
std::string ZeitSekText(const Zeitpunkt& z) { return ZeitFormatieren("hh:mm:ss", z); }

std::string ZeitFormatieren(std::string_view m, const Zeitpunkt& z) {
  std::string r;
  size_t i = 0;
  // Length of the run of c starting at i; it chooses between number, short name and full name
  // below.
  auto lauf = [&](char c) {
    size_t n = 0;
    while (i + n < m.size() && m[i + n] == c) ++n;
    return n;
  };
  while (i < m.size()) {
    char c = m[i];
    if (c == '"' || c == '\'') {
      size_t e = m.find(c, i + 1);
      // An unclosed quote copies the rest of the pattern, and i then lies past the end, which
      // stops the loop.
      if (e == std::string_view::npos) e = m.size();
      r += m.substr(i + 1, e - i - 1);
      i = e + 1;
      continue;
    }
    size_t n = lauf(c);
    switch (c) {
      case 'd':
        if (n >= 4) r += WochentagsName(Wochentag(z.jahr, z.monat, z.tag));
        else if (n == 3) r += ErsteZeichen(WochentagsName(Wochentag(z.jahr, z.monat, z.tag)), 2);
        else r += Zahl(z.tag, int(n));
        break;
      case 'M':
        if (n >= 4) r += MonatsName(z.monat);
        else if (n == 3) r += ErsteZeichen(MonatsName(z.monat), 3);
        else r += Zahl(z.monat, int(n));
        break;
      case 'y':
        if (n >= 3) r += Zahl(z.jahr, 4);
        else r += Zahl(z.jahr % 100, 2);
        break;
      case 'h': case 'H': r += Zahl(z.stunde, n >= 2 ? 2 : 1); break;
      case 'm': r += Zahl(z.minute, n >= 2 ? 2 : 1); break;
      case 's': r += Zahl(z.sekunde, n >= 2 ? 2 : 1); break;
      case 'z': r += Zahl(z.millisekunde, n >= 3 ? 3 : 1); break;
      default: r.append(n, c); break;
    }
    i += n;
  }
  return r;
}

std::optional<Zeitpunkt> DatumAusText(std::string_view text) {
  int teile[3] = {0, 0, 0}, stellen[3] = {0, 0, 0};
  int t = 0;
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c >= '0' && c <= '9') {
      // The limit of four digits also keeps the sum below from overflowing.
      if (++stellen[t] > 4) return std::nullopt;
      teile[t] = teile[t] * 10 + (c - '0');
    } else if (c == '.' && t < 2 && stellen[t] > 0) {
      ++t;
    } else if (c == ' ') {
      break;
    } else {
      return std::nullopt;
    }
  }
  for (; i < text.size(); ++i)
    if (text[i] != ' ') return std::nullopt;
  if (t != 2 || stellen[2] == 0 || stellen[0] > 2 || stellen[1] > 2 || stellen[2] == 3) return std::nullopt;
  int jahr = teile[2];
  // "5.6.23" gives 2023 and "5.6.75" gives 1975; a year written with four digits is taken as it
  // is.
  if (stellen[2] <= 2) jahr += jahr < 50 ? 2000 : 1900;
  // The month is checked first, so TageImMonat is asked only about months 1 to 12.
  if (teile[1] < 1 || teile[1] > 12 || teile[0] < 1 || jahr < 1 || teile[0] > TageImMonat(jahr, teile[1]))
    return std::nullopt;
  return Zeitpunkt{jahr, teile[1], teile[0]};
}

}  // namespace tessra
