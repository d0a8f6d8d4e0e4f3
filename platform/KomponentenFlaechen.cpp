/*
 * Containers, pictures and bars whose setters store a value and report the matching Aspekt through
 * Melden, which tells the renderer. The constructors clear the tab stop, so the Tab key passes
 * these controls by. ToolBar places its children only when Anordnen is called, so call it again
 * after adding, showing or resizing one.
 */
#include "platform/Komponenten.h"

namespace tessra::gui {

// ---------------------------------------------------------------- plain controls

Panel::Panel(Form& owner, Control* parent, std::string name) : Control(owner, parent, std::move(name)) {
  SetTabStop(false);
}
void Panel::SetBevelOuter(PanelRand r) { bevelOuter_ = r; Melden(Aspekt::Stil); }

Image::Image(Form& owner, Control* parent, std::string name) : Control(owner, parent, std::move(name)) {
  SetTabStop(false);
}
void Image::BenutzerKlick() {
  if (!picture_.empty()) Control::BenutzerKlick();
}

void Image::BenutzerDoppelklick() {
  if (!picture_.empty()) Control::BenutzerDoppelklick();
}

void Image::SetPicture(const std::string& datei) { picture_ = datei; Melden(Aspekt::Bild); }
void Image::SetStretch(bool s) { stretch_ = s; Melden(Aspekt::Bild); }
void Image::SetCenter(bool c) { center_ = c; Melden(Aspekt::Bild); }
void Image::SetProportional(bool p) { proportional_ = p; Melden(Aspekt::Bild); }

Bevel::Bevel(Form& owner, Control* parent, std::string name) : Control(owner, parent, std::move(name)) {
  SetTabStop(false);
}
void Bevel::SetShape(BevelForm s) { shape_ = s; Melden(Aspekt::Stil); }
void Bevel::SetStyle(BevelArt s) { style_ = s; Melden(Aspekt::Stil); }

ToolBar::ToolBar(Form& owner, Control* parent, std::string name) : Control(owner, parent, std::move(name)) {
  SetTabStop(false);
  SetBounds(0, 0, 100, 29);
  SetAlign(Ausrichtung::Oben);
}

// Buttons get the common button size, other children keep their own; hidden ones take no room and
// keep their old bounds. With 23-wide buttons and abstand 2, a button, a 50-wide panel and a
// button land at x = 0, 25 and 77.
void ToolBar::Anordnen(int abstand) {
  int x = 0;
  for (Control* k : Kinder()) {
    if (!k->Visible()) continue;
    int w = dynamic_cast<Button*>(k) ? buttonWidth_ : k->Width();
    int h = dynamic_cast<Button*>(k) ? buttonHeight_ : k->Height();
    k->SetBounds(x, 0, w, h);
    x += w + abstand;
  }
}

StatusBar::StatusBar(Form& owner, Control* parent, std::string name) : Control(owner, parent, std::move(name)) {
  SetTabStop(false);
  SetBounds(0, 0, 100, 19);
  SetAlign(Ausrichtung::Unten);
}

void StatusBar::SetSimplePanel(bool s) { simplePanel_ = s; Melden(Aspekt::Text); }
void StatusBar::SetSimpleText(const std::string& t) {
  // Repeating the same text costs the renderer nothing.
  if (t == simpleText_) return;
  simpleText_ = t;
  Melden(Aspekt::Text);
}
// Returns the index that SetPanelText expects; it stays valid because panels are only ever
// appended.
int StatusBar::AddPanel(int breite, const std::string& text) {
  panels_.push_back({text, breite});
  Melden(Aspekt::Inhalt);
  return int(panels_.size()) - 1;
}
void StatusBar::SetPanelText(int i, const std::string& t) {
  // Checked before the access: with two panels, 0 and 1 pass, while -1 and 2 throw and change
  // nothing.
  if (i < 0 || i >= int(panels_.size())) throw std::out_of_range("StatusBar " + Name() + ": Feld " + std::to_string(i));
  panels_[i].Text = t;
  Melden(Aspekt::Text);
}

}  // namespace tessra::gui
