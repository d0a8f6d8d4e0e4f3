/*
 * Turns window text into exact decimals and integers and keeps the window's texts and ticks in
 * maps keyed by control name. Parsing works on integers throughout, so no binary rounding enters
 * an amount. The parsers report bad text as an empty optional; the typed readers Zahl and Ganzzahl
 * turn that into a Konvertierungsfehler naming the field.
 */
#include "payroll/Formularfelder.h"

#include "platform/Text1252.h"
#include "store/Satz.h"

namespace tessra {
namespace {

// Largest magnitude a field may hold: far beyond any pay, hours or rate, and
// small enough that sums and products of fields stay exact.
constexpr int64_t kGrenzeGanz = 10000000000;  // 1e10

// The limit itself is already too large on either side: 9999999999.99 passes, 10000000000 does
// not.
bool ZuGross(const Bruch& wert) {
  static const Bruch grenze(Dezimal::AusGanzzahl(kGrenzeGanz));
  return !(wert < grenze) || !(-grenze < wert);
}

std::string_view OhneRand(std::string_view t) {
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
  return t;
}

}  // namespace

// The base class is initialised before the members, so the message is built while text is still
// intact; only then is it moved.
Konvertierungsfehler::Konvertierungsfehler(std::string feld, std::string text, bool ganzzahl)
    : std::runtime_error("'" + text + "' ist kein gültiger " +
                         (ganzzahl ? "Integerwert" : "Fließkommawert")),
      feld_(std::move(feld)),
      text_(std::move(text)) {}

// Collects the digits as one integer and tracks the power of ten separately: "-1,25e2" gives
// mantissa 125, two decimals and exponent 2, hence -125. The comma is the only decimal sign, so
// "1.5" and "1.000,50" are rejected.
std::optional<Dezimal> ZahlAusText(std::string_view text) {
  std::string_view t = OhneRand(text);
  if (t.empty()) return std::nullopt;
  bool negativ = false;
  if (t.front() == '-' || t.front() == '+') {
    negativ = t.front() == '-';
    t.remove_prefix(1);
  }
  using i128 = Bruch::i128;
  i128 mantisse = 0;
  int nachkomma = 0, ziffern = 0, signifikant = 0;
  bool imBruch = false;
  size_t i = 0;
  for (; i < t.size(); ++i) {
    char c = t[i];
    if (c == ',' && !imBruch) { imBruch = true; continue; }
    if (c < '0' || c > '9') break;
    ++ziffern;
    // Leading zeros do not use up the 30 digits, but after the comma they still shift the value:
    // "0,05" becomes 5 with two decimals.
    if (mantisse == 0 && c == '0') {
      if (imBruch) ++nachkomma;
      continue;
    }
    if (signifikant >= 30) {  // beyond any amount: the digit no longer counts
      if (!imBruch) return std::nullopt;
      continue;
    }
    mantisse = mantisse * 10 + (c - '0');
    ++signifikant;
    if (imBruch) ++nachkomma;
  }
  if (ziffern == 0) return std::nullopt;
  int exponent = 0;
  if (i < t.size()) {
    if (t[i] != 'e' && t[i] != 'E') return std::nullopt;
    ++i;
    bool expNegativ = false;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) { expNegativ = t[i] == '-'; ++i; }
    if (i >= t.size()) return std::nullopt;
    for (; i < t.size(); ++i) {
      if (t[i] < '0' || t[i] > '9') return std::nullopt;
      exponent = exponent * 10 + (t[i] - '0');
      // Checked after each digit, so a long exponent cannot overflow the int.
      if (exponent > 60) return std::nullopt;
    }
    if (expNegativ) exponent = -exponent;
  }
  int zehner = exponent - nachkomma;  // value = mantisse * 10^zehner
  if (mantisse == 0) return Dezimal();
  i128 zaehler = mantisse, nenner = 1;
  for (int k = 0; k < zehner; ++k) {
    zaehler *= 10;
    // Stopping here keeps the product far inside 128 bits.
    if (zaehler > i128(INT64_MAX)) return std::nullopt;
  }
  for (int k = 0; k < -zehner && k < 36; ++k) nenner *= 10;
  // With at most 30 digits in the mantissa, the value is below a millionth and counts as zero.
  if (-zehner >= 36) return Dezimal();
  // Tested on the magnitude; the sign is applied last, so the limit and the rounding are the same
  // for both signs.
  if (zaehler / nenner >= kGrenzeGanz) return std::nullopt;
  Dezimal d = Bruch::Aus(zaehler, nenner).Gerundet(Dezimal::STELLEN);
  return negativ ? -d : d;
}

// Takes digits with an optional sign; "12,0" is rejected. The range test runs after each digit in
// 64 bits, and it is symmetric, so -2147483648 is refused too.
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
    if (wert > INT32_MAX) return std::nullopt;
  }
  return int(negativ ? -wert : wert);
}

std::string BetragText(const Bruch& wert, int dezimalen) {
  return wert.Gerundet(dezimalen).Text(dezimalen);
}

const std::string& Formularfelder::Text(std::string_view name) const {
  // Static because the function returns a reference; a local string would be gone by then.
  static const std::string leer;
  Vermerken(name);
  auto it = texte_.find(name);
  return it == texte_.end() ? leer : it->second;
}

void Formularfelder::SetzeText(std::string_view name, std::string text) {
  Vermerken(name);
  auto it = texte_.find(name);
  if (it == texte_.end()) texte_.emplace(std::string(name), std::move(text));
  else it->second = std::move(text);
}

bool Formularfelder::Haken(std::string_view name) const {
  Vermerken(name);
  auto it = haken_.find(name);
  return it != haken_.end() && it->second;
}

void Formularfelder::SetzeHaken(std::string_view name, bool an) {
  Vermerken(name);
  auto it = haken_.find(name);
  if (it == haken_.end()) haken_.emplace(std::string(name), an);
  else it->second = an;
}

// A missing or empty field throws as well; it is not read as zero.
Dezimal Formularfelder::Zahl(std::string_view name) const {
  const std::string& t = Text(name);
  auto z = ZahlAusText(t);
  if (!z) throw Konvertierungsfehler(std::string(name), t, false);
  return *z;
}

int Formularfelder::Ganzzahl(std::string_view name) const {
  const std::string& t = Text(name);
  auto z = GanzzahlAusText(t);
  if (!z) throw Konvertierungsfehler(std::string(name), t, true);
  return *z;
}

// Returns the rounded amount that was written, so a caller can go on calculating with exactly what
// the field shows.
Dezimal Formularfelder::SetzeBetrag(std::string_view name, const Bruch& wert, int dezimalen) {
  // A result that no field could hold ends the calculation like a text that
  // is no number; it is never written wrapped around.
  if (ZuGross(wert)) throw Konvertierungsfehler(std::string(name), wert.AllgemeinText(), false);
  Dezimal d = wert.Gerundet(dezimalen);
  SetzeText(name, d.Text(dezimalen));
  return d;
}

// An empty result means that the text can be stored; otherwise it carries the field name and the
// message to show.
std::optional<TextAbgelehnt> TextSpeicherbar(const Formularfelder& f, const Textfeld& feld) {
  std::string zeichen = NichtDarstellbaresZeichen(f.Text(feld.name));
  if (zeichen.empty()) return std::nullopt;
  return TextAbgelehnt{feld.name, ZeichenNichtSpeicherbarText(zeichen, feld.bezeichnung)};
}

}  // namespace tessra
