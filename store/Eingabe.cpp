/*
 * Cleans typed text, reads numbers from it and converts wage lines and flags to and from
 * fixed-width strings. The filters keep or drop single characters, and the number readers give
 * nullopt for what they cannot read or hold. PackeLohnzeile lays its columns out with Auffuellen;
 * EntpackeLohnzeile cuts the same columns by character position and cleans them with the filters.
 * The functions share no state, so calls may come in any order.
 */
#include "store/Eingabe.h"

#include <algorithm>

#include "platform/Text1252.h"

namespace tessra {
namespace {

bool IstZiffer(char c) { return c >= '0' && c <= '9'; }

std::string NullWennLeer(std::string s) { return s.empty() ? std::string("0") : s; }

bool IstLeerOderZeichen(const std::string& s) {
  return s.empty() || s == "-" || s == "." || s == ",";
}

// Strips spaces and tabs only, unlike Getrimmt; a line break at the edge therefore makes a number
// unreadable.
std::string_view OhneRand(std::string_view t) {
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
  return t;
}

}  // namespace

// Compared as unsigned char, because bytes of umlauts would be negative in a signed char and be
// trimmed as blanks.
std::string Getrimmt(std::string_view s) {
  size_t a = 0, e = s.size();
  while (a < e && static_cast<unsigned char>(s[a]) <= ' ') ++a;
  while (e > a && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return std::string(s.substr(a, e - a));
}

int32_t ZiffernAlsZahl(std::string_view text) {
  int64_t n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') continue;
    n = n * 10 + (c - '0');
    // Too large a number gives 0 rather than a cut-off value, and stopping here keeps n itself
    // from overflowing.
    if (n > INT32_MAX) return 0;
  }
  return int32_t(n);
}

std::string NurZiffernLeer(std::string_view text) {
  std::string r;
  for (char c : text)
    if (IstZiffer(c)) r += c;
  return r;
}

std::string NurZiffern(std::string_view text) { return NullWennLeer(NurZiffernLeer(text)); }

// Bytes of multi-byte UTF-8 characters are not digits, so such characters pass through whole.
std::string OhneZiffern(std::string_view text) {
  std::string r;
  for (char c : text)
    if (!IstZiffer(c)) r += c;
  return NullWennLeer(r);
}

std::string NurBetragszeichen(std::string_view text) {
  std::string r;
  for (char c : text)
    if (IstZiffer(c) || c == ',' || c == '-' || c == '.') r += c;
  return NullWennLeer(r);
}

std::string NurBetragszeichenNull(std::string_view text) {
  std::string r = NurBetragszeichen(text);
  return IstLeerOderZeichen(r) ? std::string("0") : r;
}

// Gathers the digits as an integer and keeps the decimal point as a power of ten. "12,5e1" gives
// mantisse 125, nachkomma 1 and exponent 1, so zehner is 0 and the value 125.
std::optional<Dezimal> ZahlAusText(std::string_view text) {
  std::string_view t = OhneRand(text);
  if (t.empty()) return std::nullopt;
  bool negativ = false;
  if (t.front() == '-' || t.front() == '+') {
    negativ = t.front() == '-';
    t.remove_prefix(1);
  }
  using i128 = __int128;
  i128 mantisse = 0;
  int nachkomma = 0, ziffern = 0, signifikant = 0;
  bool imBruch = false;
  size_t i = 0;
  for (; i < t.size(); ++i) {
    char c = t[i];
    if (c == ',' && !imBruch) { imBruch = true; continue; }
    if (c < '0' || c > '9') break;
    ++ziffern;
    // Leading zeros do not use up significant digits, but behind the comma they still shift the
    // value: "0,05" ends with mantisse 5 and nachkomma 2.
    if (mantisse == 0 && c == '0') {
      if (imBruch) ++nachkomma;
      continue;
    }
    if (signifikant >= 30) {  // beyond any amount: the digit no longer counts
      if (!imBruch) return std::nullopt;
      // Dropped decimals must not raise nachkomma, since the mantissa did not grow with them.
      continue;
    }
    mantisse = mantisse * 10 + (c - '0');
    ++signifikant;
    if (imBruch) ++nachkomma;
  }
  if (ziffern == 0) return std::nullopt;
  int exponent = 0;
  if (i < t.size()) {
    // The digit loop stops at the first foreign character; a "." or a second comma ends up here
    // and is refused.
    if (t[i] != 'e' && t[i] != 'E') return std::nullopt;
    ++i;
    bool expNegativ = false;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) { expNegativ = t[i] == '-'; ++i; }
    if (i >= t.size()) return std::nullopt;
    for (; i < t.size(); ++i) {
      if (t[i] < '0' || t[i] > '9') return std::nullopt;
      exponent = exponent * 10 + (t[i] - '0');
      // Tested before the sign is applied, so "1e-61" is refused as well as "1e61".
      if (exponent > 60) return std::nullopt;
    }
    if (expNegativ) exponent = -exponent;
  }
  int zehner = exponent - nachkomma;  // value = mantisse * 10^zehner
  if (mantisse == 0) return Dezimal();
  i128 zaehler = mantisse, nenner = 1;
  for (int k = 0; k < zehner; ++k) {
    zaehler *= 10;
    if (zaehler > i128(INT64_MAX)) return std::nullopt;
  }
  // The divisor stops at 10^36, which still fits 128 bits.
  for (int k = 0; k < -zehner && k < 36; ++k) nenner *= 10;
  if (-zehner >= 36) return Dezimal();
  // Must come before the scaling: it bounds the whole part, so the millionths fit the 64 bits of
  // Dezimal.
  if (zaehler / nenner >= kZahlGrenze) return std::nullopt;
  // Millionths, rounded half away from zero (zaehler is positive); with at
  // most 30 digits in the mantissa, zaehler * 10^6 stays inside 128 bits.
  i128 skaliert = zaehler * Dezimal::SKALA;
  i128 roh = skaliert / nenner;
  // "0,0000005" has nenner 10^7 and leaves the remainder 5000000; doubled it reaches nenner, so
  // the result is one millionth.
  if (2 * (skaliert % nenner) >= nenner) ++roh;
  Dezimal d = Dezimal::AusRoh(int64_t(roh));
  return negativ ? -d : d;
}

std::optional<int> GanzzahlAusText(std::string_view text) {
  std::string_view t = OhneRand(text);
  if (t.empty()) return std::nullopt;
  bool negativ = false;
  if (t.front() == '-' || t.front() == '+') {
    negativ = t.front() == '-';
    t.remove_prefix(1);
  }
  if (t.empty()) return std::nullopt;
  int64_t wert = 0;
  for (char c : t) {
    if (c < '0' || c > '9') return std::nullopt;
    wert = wert * 10 + (c - '0');
    // The limit applies to the magnitude, so the range is -2147483647 to 2147483647 and the lowest
    // 32-bit value is refused.
    if (wert > INT32_MAX) return std::nullopt;
  }
  return int(negativ ? -wert : wert);
}

std::string Auffuellen(std::string_view text, int breite, bool linksbuendig, char fuell) {
  // A negative width counts as 0 and yields an empty text; converted to size_t unchanged it would
  // be huge.
  if (breite < 0) breite = 0;
  size_t n = Zeichenzahl(text);
  if (n >= size_t(breite)) return ErsteZeichen(text, size_t(breite));
  std::string fill(size_t(breite) - n, fuell);
  return linksbuendig ? std::string(text) + fill : fill + std::string(text);
}

Dezimal RundeAufCent(Dezimal wert) { return wert.Gerundet(2); }

// Compares the whole code exactly; a code in neither list, or one with blanks around it, falls
// into class 0.
int BGruppenKlasse(std::string_view code) {
  static constexpr const char* klasse1[] = {"B044", "B045", "B138", "B139", "B148", "B149", "B153", "B155"};
  static constexpr const char* klasse2[] = {"B040", "B041", "B042", "B043", "B140", "B141", "B142",
                                            "B143", "B144", "B145", "B146", "B147", "B154", "B156"};
  for (const char* c : klasse1)
    if (code == c) return 1;
  for (const char* c : klasse2)
    if (code == c) return 2;
  return 0;
}

std::string PackeLohnzeile(std::string_view code, std::string_view anzahl, std::string_view text,
                           std::string_view satz, bool lst, bool sv, bool dbKomm) {
  // The order and widths here must match the positions in EntpackeLohnzeile. Code "5" becomes two
  // blanks and "5"; a part that is too long keeps its first characters, so its neighbours do not
  // shift.
  std::string z = Auffuellen(code, kLohnzeileCode, false, ' ');
  z += Auffuellen(anzahl, kLohnzeileAnzahl, false, ' ');
  z += Auffuellen(text, kLohnzeileText, true, ' ');
  z += Auffuellen(satz, kLohnzeileSatz, false, ' ');
  z += lst ? '1' : '0';
  z += sv ? '1' : '0';
  z += dbKomm ? '1' : '0';
  // Fills up to the fixed length: 3 + 8 + 25 + 8 + 3 + 3 = 50.
  z += "   ";
  return z;
}

std::string PackeLohnzeile(const Lohnzeile& l) {
  return PackeLohnzeile(l.Code, l.Anzahl, l.Text, l.Satz, l.Lst, l.SV, l.DB_Komm);
}

// Accepts short lines too: a part is taken over when the line reaches its last character. Missing
// numbers become "0", missing flags stay false.
Lohnzeile EntpackeLohnzeile(std::string_view zeile) {
  Lohnzeile l;
  std::string z = ErsteZeichen(zeile, 50);
  size_t n = Zeichenzahl(z);
  if (n == 0) {
    for (std::string* t : {&l.Code, &l.Anzahl, &l.Text, &l.Satz}) t->assign(1, '0');
    return l;
  }
  // Character positions, not bytes: the description may hold umlauts. The
  // byte where each character starts, found once (n <= 50).
  size_t anfang[52];
  // Bytes of the form 10xxxxxx continue a UTF-8 character and start none, so "ü" with its two
  // bytes gets one entry.
  for (size_t i = 0, k = 0; i <= z.size(); ++i)
    if (i == z.size() || (uint8_t(z[i]) & 0xC0) != 0x80) anfang[k++] = i;
  auto teil = [&](size_t von, size_t laenge) {
    size_t a = anfang[std::min(von, n)], e = anfang[std::min(von + laenge, n)];
    return z.substr(a, e - a);
  };
  // The start positions are sums of the widths before them: 0, 3, 3 + 8 = 11, 11 + 25 = 36 and 36
  // + 8 = 44 for the first flag.
  if (n > 2) l.Code = teil(0, 3);
  if (n > 10) l.Anzahl = teil(3, 8);
  if (n > 35) l.Text = teil(11, 25);
  if (n > 43) l.Satz = teil(36, 8);
  if (n > 46) {
    l.Lst = teil(44, 1) == "1";
    l.SV = teil(45, 1) == "1";
    l.DB_Komm = teil(46, 1) == "1";
  }
  auto betrag = [](const std::string& s) {
    std::string r = NurBetragszeichen(Getrimmt(s));
    // Drops a trailing minus, so "12,50-" is read as "12,50"; a lone "-" becomes empty and is
    // turned into "0" further down.
    if (!r.empty() && r.back() == '-') r.pop_back();
    return Getrimmt(r);
  };
  l.Code = NurZiffern(Getrimmt(l.Code));
  l.Anzahl = betrag(l.Anzahl);
  l.Satz = betrag(l.Satz);
  // The text is not replaced by "0" when blank; it stays empty, unlike the three numeric parts.
  l.Text = Getrimmt(l.Text);
  for (std::string* s : {&l.Code, &l.Anzahl, &l.Satz})
    if (IstLeerOderZeichen(*s)) s->assign(1, '0');
  return l;
}

// Flag i goes to character i, so the order of ZuAbschlaegeCodes fixes the stored format; the first
// flag, "A07", is the first character.
std::string ZuAbschlaegeKennung(const ZuAbschlaege& flags) {
  std::string k(50, '0');
  for (size_t i = 0; i < flags.size(); ++i)
    if (flags[i]) k[i] = '1';
  return k;
}

ZuAbschlaege ZuAbschlaegeAusKennung(std::string_view kennung) {
  ZuAbschlaege f{};
  // Bounded by both lengths: characters after the twelfth are ignored, and flags beyond a short
  // text keep the false from f{}.
  for (size_t i = 0; i < f.size() && i < kennung.size(); ++i) f[i] = kennung[i] == '1';
  return f;
}

}  // namespace tessra
