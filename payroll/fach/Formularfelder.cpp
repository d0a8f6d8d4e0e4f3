/*
 * Holds a form's values in two maps, texts and ticks, and converts between texts and numbers. Each
 * lookup or write by name goes through Vermerken first, so a recorder also sees names that were
 * never set. The number readers build on Text and SetzeBetrag on SetzeText, so they are recorded
 * too. Failed conversions throw, while TextSpeicherbar returns its refusal as a value.
 */
#include "payroll/fach/Formularfelder.h"

#include "platform/Text1252.h"
#include "store/Eingabe.h"
#include "store/Satz.h"

namespace tessra {
namespace {

// The limit itself counts as too large, on the negative side as well.
bool ZuGross(const Bruch& wert) {
  static const Bruch grenze(Dezimal::AusGanzzahl(kZahlGrenze));
  return !(wert < grenze) || !(-grenze < wert);
}

}  // namespace

// The base class is initialized first, so the message copies text before text_ takes it over by
// move.
Konvertierungsfehler::Konvertierungsfehler(std::string feld, std::string text, bool ganzzahl)
    : std::runtime_error("'" + text + "' ist kein gültiger " +
                         (ganzzahl ? "Integerwert" : "Fließkommawert")),
      feld_(std::move(feld)),
      text_(std::move(text)) {}

std::string BetragText(const Bruch& wert, int dezimalen) {
  return wert.Gerundet(dezimalen).Text(dezimalen);
}

// For an existing field the reference points into the map, so a later SetzeText of that name
// changes what the caller holds.
const std::string& Formularfelder::Text(std::string_view name) const {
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

Dezimal Formularfelder::SetzeBetrag(std::string_view name, const Bruch& wert, int dezimalen) {
  // A result that no field could hold ends the calculation like a text that
  // is no number; it is never written wrapped around.
  if (ZuGross(wert)) throw Konvertierungsfehler(std::string(name), wert.AllgemeinText(), false);
  // Text and return value come from the same rounded d: 12.345 with two decimals stores "12,35"
  // and returns 12.35.
  Dezimal d = wert.Gerundet(dezimalen);
  SetzeText(name, d.Text(dezimalen));
  return d;
}

std::optional<TextAbgelehnt> TextSpeicherbar(const Formularfelder& f, const Textfeld& feld) {
  const std::string& text = f.Text(feld.name);
  if (std::string zeichen = NichtDarstellbaresZeichen(text); !zeichen.empty())
    return TextAbgelehnt{feld.name, ZeichenNichtSpeicherbarText(zeichen, feld.bezeichnung)};
  // Blanks at the end are no content: the record may drop them.
  std::string_view inhalt = text;
  while (!inhalt.empty() && inhalt.back() == ' ') inhalt.remove_suffix(1);
  // Capacity 0 switches this check off. With room for 5, "Huber" plus two blanks counts 5 and
  // passes; "Hubert" counts 6 and is refused.
  if (const size_t n = Zeichenzahl(inhalt); feld.kapazitaet > 0 && n > feld.kapazitaet)
    return TextAbgelehnt{feld.name, TextZuLangText(feld.bezeichnung, n, feld.kapazitaet)};
  return std::nullopt;
}

}  // namespace tessra
