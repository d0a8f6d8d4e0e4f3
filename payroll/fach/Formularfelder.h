#pragma once
// The payroll calculation works on the employee window's fields by name:
// edit texts and ticks, keyed exactly like the window's controls
// ("GehaltEdit", "BruttoEdit", "ArbeiterCheckBox" ...), so the window binds to
// this table one to one. Amounts are written as texts and read back from the
// text, which is what makes the results whole cents.
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

#include "payroll/fach/Bruch.h"
#include "store/Dezimal.h"

namespace tessra {

// A field text that is not a number. what() is the message the user sees:
// "'%s' ist kein gültiger Fließkommawert" (or "... Integerwert").
class Konvertierungsfehler : public std::runtime_error {
 public:
  Konvertierungsfehler(std::string feld, std::string text, bool ganzzahl);
  const std::string& Feld() const { return feld_; }
  const std::string& Text() const { return text_; }

 private:
  std::string feld_, text_;
};

// Fixed notation, decimal comma, "-" for negatives, rounded half away from zero.
std::string BetragText(const Bruch& wert, int dezimalen = 2);

class Formularfelder {
 public:
  // Empty text for a field never written.
  const std::string& Text(std::string_view name) const;
  void SetzeText(std::string_view name, std::string text);
  bool Haken(std::string_view name) const;
  void SetzeHaken(std::string_view name, bool an);

  // Reads the field's text as a number (ZahlAusText, GanzzahlAusText of
  // store/Eingabe.h); throws Konvertierungsfehler.
  Dezimal Zahl(std::string_view name) const;
  int Ganzzahl(std::string_view name) const;

  // Writes an amount with the given decimals and returns the value now in the
  // field (what any later step reads back). A magnitude of 1e10 or more throws
  // Konvertierungsfehler naming the field; nothing is written then.
  Dezimal SetzeBetrag(std::string_view name, const Bruch& wert, int dezimalen = 2);

  const std::map<std::string, std::string, std::less<>>& Texte() const { return texte_; }
  const std::map<std::string, bool, std::less<>>& Haken() const { return haken_; }

  // Adds every name read or written from now on to *namen (nullptr: stops);
  // tests compare it with the names of payroll/fach/Feldnamen.h.
  void ZugriffeAufzeichnen(std::set<std::string, std::less<>>* namen) { zugriffe_ = namen; }

 private:
  void Vermerken(std::string_view name) const {
    if (zugriffe_) zugriffe_->emplace(name);
  }

  std::map<std::string, std::string, std::less<>> texte_;
  std::map<std::string, bool, std::less<>> haken_;
  std::set<std::string, std::less<>>* zugriffe_ = nullptr;
};

// A text field that goes into a record or data file, its name for the user and how many
// characters its place in the record holds (0: as many as come).
struct Textfeld {
  const char* name;         // the control
  const char* bezeichnung;  // "Familienname"
  size_t kapazitaet = 0;
};
// The first field whose text holds a character that Windows-1252 cannot hold, or more characters
// than its place in the record.
struct TextAbgelehnt {
  std::string feld;     // the control
  std::string meldung;  // "Das Zeichen "ř" im Feld Familienname kann nicht gespeichert werden."
};
std::optional<TextAbgelehnt> TextSpeicherbar(const Formularfelder& f, const Textfeld& feld);
template <class Felder>
std::optional<TextAbgelehnt> TexteSpeicherbar(const Formularfelder& f, const Felder& felder) {
  for (const Textfeld& t : felder)
    if (auto a = TextSpeicherbar(f, t)) return a;
  return std::nullopt;
}

}  // namespace tessra
