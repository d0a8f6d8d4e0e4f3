#pragma once
// Text controls: labels, single-line fields, multi-line texts.
// Windows include platform/Komponenten.h, which brings every part.
#include <functional>
#include <string>
#include <vector>

#include "platform/KomponentenBasis.h"

namespace tessra::gui {

class Label : public Control {
 public:
  Label(Form& owner, Control* parent, std::string name);
  const char* Art() const override { return "Label"; }
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool a);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool w);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool t);
  Textausrichtung Alignment() const { return alignment_; }
  void SetAlignment(Textausrichtung a);

 private:
  bool autoSize_ = true, wordWrap_ = false, transparent_ = true;
  Textausrichtung alignment_ = Textausrichtung::Links;
};

// Single-line text field; a password field shows PasswordChar for each character.
class Edit : public Control {
 public:
  Edit(Form& owner, Control* parent, std::string name);
  const char* Art() const override { return "Edit"; }
  bool NimmtFokus() const override { return true; }

  const std::string& Text() const { return text_; }
  void SetText(const std::string& t);  // runs OnChange when the text changes
  const std::string& PasswordChar() const { return passwordChar_; }
  void SetPasswordChar(const std::string& c);
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool r);
  int MaxLength() const { return maxLength_; }  // characters typed by the user; 0 = no limit
  void SetMaxLength(int m) { maxLength_ = m; }
  Textausrichtung Alignment() const { return alignment_; }
  void SetAlignment(Textausrichtung a);
  // Einfach (the usual sunken frame) or Keiner: the text sits on the window like a label.
  Rahmenart BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(Rahmenart r);
  // Selection in characters.
  int SelStart() const { return selStart_; }
  int SelLength() const { return selLength_; }
  void SetSelStart(int s);
  void SetSelLength(int l);
  void SelectAll();
  std::string SelText() const;

  std::function<void()> OnChange;
  // true while the change comes from the user's typing or editing (BenutzerTippt,
  // BenutzerSetztText), also for what OnChange itself then sets; false for a text the program sets.
  bool AendertBenutzer() const { return benutzer_ > 0; }

  // The user types these characters at the cursor (replacing the selection); takes the focus first.
  // Each character runs OnKeyPress (which may change or drop it), then OnChange.
  void BenutzerTippt(const std::string& zeichen);
  // The user's editing produced this text (the renderer's entry point).
  void BenutzerSetztText(const std::string& text);
  void BenutzerAuswahl(int start, int laenge);  // the renderer reports the selection

 protected:
  std::string text_;

 private:
  std::string passwordChar_;
  bool readOnly_ = false;
  int maxLength_ = 0;
  Textausrichtung alignment_ = Textausrichtung::Links;
  Rahmenart borderStyle_ = Rahmenart::Einfach;
  int selStart_ = 0, selLength_ = 0;
  int benutzer_ = 0;
};

// Multi-line text. Lines are separated by "\n" in Text().
class Memo : public Edit {
 public:
  Memo(Form& owner, Control* parent, std::string name);
  const char* Art() const override { return "Memo"; }
  std::vector<std::string> Lines() const;
  void SetLines(const std::vector<std::string>& zeilen);
  void LinesAdd(const std::string& zeile);
  void LinesClear() { SetText(""); }
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool w);
  Rollbalken ScrollBars() const { return scrollBars_; }
  void SetScrollBars(Rollbalken r);

 private:
  bool wordWrap_ = true;
  Rollbalken scrollBars_ = Rollbalken::Keine;
};

}  // namespace tessra::gui
