#pragma once
// A window's start states as a table: for each control what the user finds
// before touching anything (tick, text, list items, colours, shown or not,
// enabled or not). Abweichungen() names every control that differs, so one
// EXPECT shows all of them at once.
#include <sstream>
#include <string>
#include <vector>

#include "platform/Komponenten.h"

namespace tessra::test {

struct Startwert {
  enum Merkmal { Haken, Text, Eintraege, Auswahl, Farbe, Schriftfarbe, Sichtbar, Aktiv, Breite, Links, Oben, Hoehe };
  std::string name;
  Merkmal was;
  std::string wert;
};

inline std::string JaNein(bool b) { return b ? "ja" : "nein"; }
inline std::string Zeilen(const std::vector<std::string>& v) {
  std::string r;
  for (size_t i = 0; i < v.size(); ++i) r += (i ? "|" : "") + v[i];
  return r;
}
inline std::string FarbText(gui::Farbe f) {
  std::ostringstream o;
  o << "$" << std::hex << std::uppercase << static_cast<uint32_t>(f);
  return o.str();
}

inline Startwert Haken(std::string n, bool an) { return {std::move(n), Startwert::Haken, JaNein(an)}; }
inline Startwert Text(std::string n, std::string t) { return {std::move(n), Startwert::Text, std::move(t)}; }
inline Startwert Eintraege(std::string n, const std::vector<std::string>& e) {
  return {std::move(n), Startwert::Eintraege, Zeilen(e)};
}
inline Startwert Auswahl(std::string n, int index) { return {std::move(n), Startwert::Auswahl, std::to_string(index)}; }
inline Startwert Farbe(std::string n, gui::Farbe f) { return {std::move(n), Startwert::Farbe, FarbText(f)}; }
inline Startwert Schriftfarbe(std::string n, gui::Farbe f) {
  return {std::move(n), Startwert::Schriftfarbe, FarbText(f)};
}
inline Startwert Sichtbar(std::string n, bool ja) { return {std::move(n), Startwert::Sichtbar, JaNein(ja)}; }
inline Startwert Aktiv(std::string n, bool ja) { return {std::move(n), Startwert::Aktiv, JaNein(ja)}; }
// Place and size: left, top, width, height.
inline std::vector<Startwert> Platz(const std::string& n, int links, int oben, int breite, int hoehe) {
  return {{n, Startwert::Links, std::to_string(links)}, {n, Startwert::Oben, std::to_string(oben)},
          {n, Startwert::Breite, std::to_string(breite)}, {n, Startwert::Hoehe, std::to_string(hoehe)}};
}

// The value of one start state as the window has it now ("?" when the control
// has no such property).
inline std::string Istwert(gui::Form& f, const Startwert& s) {
  gui::Komponente* k = f.FindComponent(s.name);
  if (!k) return "(fehlt)";
  auto* c = dynamic_cast<gui::Control*>(k);
  switch (s.was) {
    case Startwert::Haken:
      if (auto* h = dynamic_cast<gui::CheckBox*>(k)) return JaNein(h->Checked());
      break;
    case Startwert::Text:
      if (auto* e = dynamic_cast<gui::Edit*>(k)) return e->Text();
      if (auto* b = dynamic_cast<gui::ComboBox*>(k)) return b->Text();
      if (auto* m = dynamic_cast<gui::MenuItem*>(k)) return m->Caption();
      if (auto* d = dynamic_cast<gui::DatePicker*>(k)) return d->Text();
      if (c) return c->Caption();
      break;
    case Startwert::Eintraege:
      if (auto* l = dynamic_cast<gui::ListenControl*>(k)) return Zeilen(l->Items());
      break;
    case Startwert::Auswahl:
      if (auto* l = dynamic_cast<gui::ListenControl*>(k)) return std::to_string(l->ItemIndex());
      break;
    case Startwert::Farbe:
      if (c) return FarbText(c->Color());
      break;
    case Startwert::Schriftfarbe:
      if (c) return FarbText(c->Font().Color);
      break;
    case Startwert::Sichtbar:
      if (c) return JaNein(c->Visible());
      if (auto* m = dynamic_cast<gui::MenuItem*>(k)) return JaNein(m->Visible());
      break;
    case Startwert::Aktiv:
      if (c) return JaNein(c->Enabled());
      if (auto* m = dynamic_cast<gui::MenuItem*>(k)) return JaNein(m->Enabled());
      break;
    case Startwert::Links:
      if (c) return std::to_string(c->Left());
      break;
    case Startwert::Oben:
      if (c) return std::to_string(c->Top());
      break;
    case Startwert::Breite:
      if (c) return std::to_string(c->Width());
      break;
    case Startwert::Hoehe:
      if (c) return std::to_string(c->Height());
      break;
  }
  return "?";
}

// Every start state of the table that the window does not have, one line each.
inline std::vector<std::string> Abweichungen(gui::Form& f, const std::vector<Startwert>& tabelle) {
  static const char* const kWas[] = {"Haken", "Text", "Einträge", "Auswahl", "Farbe", "Schriftfarbe",
                                     "sichtbar", "aktiv", "Breite", "links", "oben", "Höhe"};
  std::vector<std::string> r;
  for (const Startwert& s : tabelle) {
    std::string ist = Istwert(f, s);
    if (ist != s.wert) r.push_back(f.Name() + "." + s.name + " " + kWas[s.was] + ": \"" + ist + "\" statt \"" + s.wert + "\"");
  }
  return r;
}

}  // namespace tessra::test
