/*
 * Turns clicks on push buttons, group buttons and tick boxes into state changes, Melden notices
 * and OnClick calls. User clicks come in through BenutzerKlick, while the setters and Click act
 * for the program without asking Bedienbar. A group button settles its down state before Click
 * runs, so OnClick already sees the new state.
 */
#include "platform/Komponenten.h"

#include "platform/KomponentenIntern.h"

namespace tessra::gui {

using namespace intern;

// ---------------------------------------------------------------- Buttons

Button::Button(Form& owner, Control* parent, std::string name) : Control(owner, parent, std::move(name)) {}

void Button::SetDefault(bool d) { default_ = d; Melden(Aspekt::Stil); }
void Button::SetGlyph(const std::string& datei) { glyph_ = datei; Melden(Aspekt::Bild); }

void Button::Click() {
  // Set before OnClick, so the handler can still overwrite the form's result.
  Owner().SetModalResult(modalResult_);
  if (OnClick) OnClick();
}

void Button::BenutzerKlick() { Control::BenutzerKlick(); }

BitBtn::BitBtn(Form& owner, Control* parent, std::string name) : Button(owner, parent, std::move(name)) {}

SpeedButton::SpeedButton(Form& owner, Control* parent, std::string name)
    : Button(owner, parent, std::move(name)) {
  SetTabStop(false);
}
void SpeedButton::SetFlat(bool f) { flat_ = f; Melden(Aspekt::Stil); }
void SpeedButton::SetDown(bool d) {
  // Ends the recursion: raising a neighbour calls SetDown(false), which changes only that button
  // and skips the group loop.
  if (d == down_) return;
  down_ = d;
  if (d && groupIndex_ != 0 && Parent()) {
    for (Control* k : Parent()->Kinder())
      if (auto* s = dynamic_cast<SpeedButton*>(k); s && s != this && s->groupIndex_ == groupIndex_) s->SetDown(false);
  }
  Melden(Aspekt::Auswahl);
}

void SpeedButton::BenutzerKlick() {
  Ereignis([&] {
    if (!Bedienbar()) return;
    // Without allowAllUp_ a click on the button already down leaves it down, but OnClick still
    // runs.
    if (groupIndex_ != 0) SetDown(allowAllUp_ ? !down_ : true);
    Click();
  });
}

ToolButton::ToolButton(Form& owner, Control* parent, std::string name)
    : SpeedButton(owner, parent, std::move(name)) {}

// ---------------------------------------------------------------- CheckBox

CheckBox::CheckBox(Form& owner, Control* parent, std::string name) : Control(owner, parent, std::move(name)) {}

void CheckBox::SetChecked(bool c) {
  if (c == checked_) return;
  checked_ = c;
  Melden(Aspekt::Auswahl);
  if (OnClick) OnClick();
}

void CheckBox::BenutzerKlick() {
  Ereignis([&] {
    if (!Bedienbar()) return;
    BenutzerFokus();
    // If the focus did not arrive here, the click changes nothing.
    if (!Focused()) return;
    SetChecked(!checked_);
  });
}

}  // namespace tessra::gui
