#pragma once
// Buttons (plain, picture, speed and toolbar buttons) and tick boxes.
// Windows include platform/Komponenten.h, which brings every part.
#include <functional>
#include <string>

#include "platform/KomponentenBasis.h"

namespace tessra::gui {

class Button : public Control {
 public:
  Button(Form& owner, Control* parent, std::string name);
  const char* Art() const override { return "Button"; }
  bool NimmtFokus() const override { return true; }
  int ModalResult() const { return modalResult_; }
  void SetModalResult(int m) { modalResult_ = m; }
  bool Default() const { return default_; }  // Enter on the form clicks it
  void SetDefault(bool d);
  bool Cancel() const { return cancel_; }  // Escape on the form clicks it
  void SetCancel(bool c) { cancel_ = c; }
  // Picture shown on the button (file path; picture and flat buttons).
  const std::string& Glyph() const { return glyph_; }
  void SetGlyph(const std::string& datei);

  void Click() override;
  void BenutzerKlick() override;

 private:
  int modalResult_ = mrNone;
  bool default_ = false, cancel_ = false;
  std::string glyph_;
};

// Button with a picture.
class BitBtn : public Button {
 public:
  BitBtn(Form& owner, Control* parent, std::string name);
  const char* Art() const override { return "BitBtn"; }
};

// Flat button that never takes the focus; may stay down (GroupIndex/Down).
class SpeedButton : public Button {
 public:
  SpeedButton(Form& owner, Control* parent, std::string name);
  const char* Art() const override { return "SpeedButton"; }
  bool NimmtFokus() const override { return false; }
  bool Flat() const { return flat_; }
  void SetFlat(bool f);
  bool Down() const { return down_; }
  void SetDown(bool d);
  int GroupIndex() const { return groupIndex_; }
  void SetGroupIndex(int g) { groupIndex_ = g; }
  bool AllowAllUp() const { return allowAllUp_; }  // with a group: a click may raise the down button
  void SetAllowAllUp(bool a) { allowAllUp_ = a; }
  void BenutzerKlick() override;  // with a group index the button goes down (or up), then OnClick

 private:
  bool flat_ = true, down_ = false, allowAllUp_ = false;
  int groupIndex_ = 0;
};

// Button of a toolbar (a flat speed button).
class ToolButton : public SpeedButton {
 public:
  ToolButton(Form& owner, Control* parent, std::string name);
  const char* Art() const override { return "ToolButton"; }
};

class CheckBox : public Control {
 public:
  CheckBox(Form& owner, Control* parent, std::string name);
  const char* Art() const override { return "CheckBox"; }
  bool NimmtFokus() const override { return true; }
  bool Checked() const { return checked_; }
  void SetChecked(bool c);  // runs OnClick when the state changes
  void BenutzerKlick() override;  // focus, toggle, OnClick

 private:
  bool checked_ = false;
};

}  // namespace tessra::gui
