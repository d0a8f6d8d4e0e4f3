/*
 * Keeps the text, selection and look of labels and text fields, and turns typed keys into edits.
 * Positions count characters, so typing splits the UTF-8 text, edits the pieces and joins them
 * again. Changes by program and user both run OnChange; a counter held during the user's calls
 * tells them apart. Memo stores its lines in the same text and converts them on each access.
 */
#include "platform/Komponenten.h"

#include <algorithm>

#include "platform/KomponentenIntern.h"
#include "platform/Text1252.h"

namespace tessra::gui {

using namespace intern;

// ---------------------------------------------------------------- Label

Label::Label(Form& owner, Control* parent, std::string name) : Control(owner, parent, std::move(name)) {
  SetTabStop(false);
}
void Label::SetAutoSize(bool a) { autoSize_ = a; Melden(Aspekt::Stil); }
void Label::SetWordWrap(bool w) { wordWrap_ = w; Melden(Aspekt::Stil); }
void Label::SetTransparent(bool t) { transparent_ = t; Melden(Aspekt::Farbe); }
void Label::SetAlignment(Textausrichtung a) { alignment_ = a; Melden(Aspekt::Stil); }

// ---------------------------------------------------------------- Edit

Edit::Edit(Form& owner, Control* parent, std::string name) : Control(owner, parent, std::move(name)) {
  SetColor(clWindow);
}

void Edit::SetText(const std::string& t) {
  // Also stops an OnChange handler that sets the same text again from running endlessly.
  if (t == text_) return;
  text_ = t;
  int n = int(Zeichenzahl(text_));
  // Fits the selection to the new text before a handler can read it: start 4 and length 3 in a
  // text of 5 characters become start 4 and length 1.
  if (selStart_ > n) selStart_ = n;
  if (selStart_ + selLength_ > n) selLength_ = n - selStart_;
  Melden(Aspekt::Text);
  if (OnChange) OnChange();
}

void Edit::SetPasswordChar(const std::string& c) { passwordChar_ = c; Melden(Aspekt::Stil); }
void Edit::SetReadOnly(bool r) { readOnly_ = r; Melden(Aspekt::Stil); }
void Edit::SetAlignment(Textausrichtung a) { alignment_ = a; Melden(Aspekt::Stil); }
void Edit::SetBorderStyle(Rahmenart r) { borderStyle_ = r; Melden(Aspekt::Stil); }

void Edit::SetSelStart(int s) {
  int n = int(Zeichenzahl(text_));
  selStart_ = std::clamp(s, 0, n);
  // Setting the start drops the selection, so a caller sets the start first and the length second.
  selLength_ = 0;
  Melden(Aspekt::Auswahl);
}

void Edit::SetSelLength(int l) {
  int n = int(Zeichenzahl(text_));
  selLength_ = std::clamp(l, 0, n - selStart_);
  Melden(Aspekt::Auswahl);
}

void Edit::SelectAll() {
  selStart_ = 0;
  selLength_ = int(Zeichenzahl(text_));
  Melden(Aspekt::Auswahl);
}

std::string Edit::SelText() const {
  auto z = Zeichen(text_);
  std::string r;
  for (int i = selStart_; i < selStart_ + selLength_ && i < int(z.size()); ++i) r += z[i];
  return r;
}

namespace {
// Marks an edit as changed by the user while it lives.
struct DurchBenutzer {
  // A counter, not a flag, because user calls can nest through OnChange: the end of the inner one
  // must not clear the outer mark. The destructor lowers it even when an exception leaves the
  // call.
  explicit DurchBenutzer(int& z) : z(z) { ++z; }
  ~DurchBenutzer() { --z; }
  DurchBenutzer(const DurchBenutzer&) = delete;
  DurchBenutzer& operator=(const DurchBenutzer&) = delete;
  int& z;
};
}  // namespace

void Edit::BenutzerTippt(const std::string& zeichen) {
  DurchBenutzer benutzer(benutzer_);
  Ereignis([&] {
    if (!Bedienbar()) return;
    BenutzerFokus();
    if (!Focused() || ReadOnly()) return;
    for (const std::string& z : Zeichen(zeichen)) {
      // Handlers of the previous character may have disabled the field or moved the focus; the
      // rest of the input is then dropped.
      if (!Bedienbar() || !Focused()) return;
      char32_t taste = Codepunkt(z);
      if (Owner().KeyPreview() && Owner().OnKeyPress) Owner().OnKeyPress(taste);
      if (taste && OnKeyPress) OnKeyPress(taste);
      if (!taste) continue;
      // Converted after the handlers, which therefore see 13. In a single-line field 13 stays and
      // is skipped by the next check.
      if (taste == 13 && dynamic_cast<Memo*>(this)) taste = U'\n';
      if (taste < 32 && taste != 8 && taste != U'\n') continue;  // Enter, Escape: no character
      // Split only now, since the key handlers may have set another text or selection.
      auto alt = Zeichen(text_);
      int start = std::min(selStart_, int(alt.size()));
      int ende = std::min(start + selLength_, int(alt.size()));
      if (taste == 8) {  // backspace
        // Without a selection, backspace takes the character before the cursor: at 2 in "abc" the
        // range becomes 1 to 2 and "b" goes. At position 0 nothing is left to remove.
        if (ende == start && start > 0) --start;
        if (ende == start) continue;
        alt.erase(alt.begin() + start, alt.begin() + ende);
      } else {
        // Selected characters do not count, as the key replaces them: with a limit of 5, a full
        // field and 2 selected, 5 - 2 = 3 lets it through.
        if (maxLength_ > 0 && int(alt.size()) - (ende - start) >= maxLength_) continue;
        alt.erase(alt.begin() + start, alt.begin() + ende);
        alt.insert(alt.begin() + start, Utf8Zeichen(taste));
        ++start;
      }
      std::string neu;
      for (auto& s : alt) neu += s;
      // The cursor is stored before OnChange, so a handler that shortens the text has it clamped
      // by SetText.
      selStart_ = start;
      selLength_ = 0;
      if (neu != text_) {
        text_ = neu;
        Melden(Aspekt::Text);
        if (OnChange) OnChange();
      }
      Melden(Aspekt::Auswahl);
    }
  });
}

void Edit::BenutzerSetztText(const std::string& text) {
  DurchBenutzer benutzer(benutzer_);
  Ereignis([&] {
    if (!Bedienbar()) return;
    SetText(text);
  });
}

// Sends no Melden, unlike the setters, because the selection comes from the renderer itself.
void Edit::BenutzerAuswahl(int start, int laenge) {
  int n = int(Zeichenzahl(text_));
  selStart_ = std::clamp(start, 0, n);
  selLength_ = std::clamp(laenge, 0, n - selStart_);
}

// ---------------------------------------------------------------- Memo

Memo::Memo(Form& owner, Control* parent, std::string name) : Edit(owner, parent, std::move(name)) {}

std::vector<std::string> Memo::Lines() const {
  std::vector<std::string> r;
  if (text_.empty()) return r;
  size_t a = 0;
  while (true) {
    size_t e = text_.find('\n', a);
    std::string z = text_.substr(a, e == std::string::npos ? std::string::npos : e - a);
    // Accepts both kinds of line end: "a\r\nb\n" gives "a" and "b".
    if (!z.empty() && z.back() == '\r') z.pop_back();
    r.push_back(z);
    if (e == std::string::npos) break;
    a = e + 1;
    if (a == text_.size()) break;  // a final line end opens no new line
  }
  return r;
}

void Memo::SetLines(const std::vector<std::string>& zeilen) {
  std::string t;
  for (size_t i = 0; i < zeilen.size(); ++i) {
    if (i) t += '\n';
    t += zeilen[i];
  }
  // A single call for the joined text, so OnChange runs at most once however many lines there are.
  SetText(t);
}

void Memo::LinesAdd(const std::string& zeile) {
  // Going through Lines avoids a blank line after a final line end: "a\n" plus "b" becomes "a\nb".
  auto z = Lines();
  z.push_back(zeile);
  SetLines(z);
}

void Memo::SetWordWrap(bool w) { wordWrap_ = w; Melden(Aspekt::Stil); }
void Memo::SetScrollBars(Rollbalken r) { scrollBars_ = r; Melden(Aspekt::Stil); }

}  // namespace tessra::gui
