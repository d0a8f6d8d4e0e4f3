/*
 * Keeps a model of windows, controls, menus and timers apart from their display. Setters store a
 * value and report the changed aspect through Melden to the form's Beobachter; the Benutzer
 * methods play user input, check that the control can be used, and run the handlers inside
 * Ereignis. Each Form owns its components through Aufnehmen, while parents, children and menu
 * entries refer to each other by plain pointers. The form also decides the focus, the Tab order
 * and the closing of modal windows, with the host from Dienste doing the actual showing.
 */
#include "platform/Komponenten.h"

#include <algorithm>
#include <system_error>

#include "platform/Dienste.h"
#include "platform/Formate.h"
#include "platform/Text1252.h"

namespace tessra::gui {

namespace {

// Changes ASCII letters only, so the bytes of UTF-8 umlauts stay intact and the result does not
// depend on a locale.
std::string Klein(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return r;
}

// Sort key close to the window system's list sorting: case-insensitive, umlauts with their vowel.
std::string Sortierschluessel(std::string_view s) {
  std::string r;
  for (size_t i = 0; i < s.size(); ++i) {
    unsigned char c = s[i];
    // 0xC3 is the first byte of the two-byte UTF-8 umlauts and sharp s, so "Äpfel" gets the key
    // "apfel" and sorts among the words with A.
    if (c == 0xC3 && i + 1 < s.size()) {
      unsigned char d = s[i + 1];
      const char* ersatz = nullptr;
      switch (d) {
        case 0xA4: case 0x84: ersatz = "a"; break;
        case 0xB6: case 0x96: ersatz = "o"; break;
        case 0xBC: case 0x9C: ersatz = "u"; break;
        case 0x9F: ersatz = "ss"; break;
      }
      if (ersatz) {
        r += ersatz;
        ++i;
        continue;
      }
    }
    r += (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : char(c);
  }
  return r;
}

// Texts with equal keys, such as "Maß" and "Mass", are ordered by their bytes, so different texts
// never count as equal and the order stays the same on each run.
bool SortierVor(const std::string& a, const std::string& b) {
  auto ka = Sortierschluessel(a), kb = Sortierschluessel(b);
  if (ka != kb) return ka < kb;
  return a < b;
}

// Splits UTF-8 into its characters.
std::vector<std::string> Zeichen(std::string_view s) {
  std::vector<std::string> r;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = s[i];
    // The lead byte gives the length; a stray byte, or a sequence cut off by the end of the text,
    // counts as one character. No byte is lost, so joining the pieces gives the text back.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    if (i + n > s.size()) n = 1;
    r.emplace_back(s.substr(i, n));
    i += n;
  }
  return r;
}

// Needs a non-empty piece from Zeichen. "ä" is C3 A4: 0x03 shifted by 6 gives 0xC0, and with 0x24
// the result is 0xE4. A lone byte is returned as its own value.
char32_t Codepunkt(const std::string& z) {
  unsigned char c = z[0];
  if (c < 0x80 || z.size() == 1) return c;
  char32_t r = z.size() == 2 ? (c & 0x1F) : z.size() == 3 ? (c & 0x0F) : (c & 0x07);
  for (size_t i = 1; i < z.size(); ++i) r = (r << 6) | (static_cast<unsigned char>(z[i]) & 0x3F);
  return r;
}

// Wildcard match, * and ?, without regard to case.
bool MaskePasst(std::string_view maske, std::string_view name) {
  std::string m = Klein(maske), n = Klein(name);
  // "*.*" also takes names without a dot, which the general match below would refuse.
  if (m == "*.*" || m == "*") return true;
  size_t mi = 0, ni = 0, stern = std::string::npos, merk = 0;
  while (ni < n.size()) {
    if (mi < m.size() && (m[mi] == '?' || m[mi] == n[ni])) {
      ++mi, ++ni;
    } else if (mi < m.size() && m[mi] == '*') {
      // The star first stands for nothing; its place and the position in the name are kept for a
      // later retry.
      stern = mi++;
      merk = ni;
    } else if (stern != std::string::npos) {
      // On a mismatch the last star swallows one more byte and matching resumes behind it. With
      // "a*c" and "abcc" the star grows from "" to "b" and then "bc", after which the final c
      // fits.
      mi = stern + 1;
      ni = ++merk;
    } else {
      return false;
    }
  }
  while (mi < m.size() && m[mi] == '*') ++mi;
  return mi == m.size();
}

// Errors that leave an event handler run by the user's input end that handler only and are shown
// as a message, as the window framework's application object does. Programming errors
// (std::logic_error, the test stand-ins' failures) pass through. Only the outermost event catches,
// so an error in an exit handler also drops the click that moved the focus.
int ereignisTiefe = 0;

// Runs f as one user event. ereignisTiefe counts the nesting: an inner event just calls its
// function, so an exception unwinds through all of them to the outermost one. Classes derived from
// std::runtime_error, such as std::system_error, are shown as well.
template <class F>
void Ereignis(F&& f) {
  if (ereignisTiefe > 0) {
    f();
    return;
  }
  ++ereignisTiefe;
  try {
    f();
  } catch (const std::runtime_error& e) {
    // The depth goes back before the message is shown, so an event arriving during the message
    // would again be an outermost one.
    --ereignisTiefe;
    MeldungZeigen(e.what());
    return;
  } catch (...) {
    --ereignisTiefe;
    throw;
  }
  --ereignisTiefe;
}

}  // namespace

// The value holds blue in the high, green in the middle and red in the low byte: 0xD77800 gives
// red 0, green 120, blue 215. For system colours the low byte is an index, replaced here by a
// fixed colour.
void FarbeRGB(Farbe f, int& rot, int& gruen, int& blau) {
  std::uint32_t w = std::uint32_t(f);
  if (IstSystemfarbe(f)) {
    switch (w & 0xFF) {
      case 0x05: w = 0xFFFFFF; break;  // window
      case 0x08: case 0x12: w = 0x000000; break;  // texts
      case 0x0D: w = 0xD77800; break;  // highlight
      case 0x11: w = 0x6D6D6D; break;  // grey text
      case 0x18: w = 0xE1FFFF; break;  // tooltip
      case 0x1A: w = 0xCC6600; break;  // hot light
      default: w = 0xF0F0F0; break;    // button face and the rest
    }
  }
  rot = int(w & 0xFF);
  gruen = int((w >> 8) & 0xFF);
  blau = int((w >> 16) & 0xFF);
}

// ---------------------------------------------------------------- Komponente

Komponente::Komponente(Form& owner, std::string name) : owner_(&owner), name_(std::move(name)) {}
Komponente::~Komponente() = default;

// Nothing is reported once the form is being torn down, because the component may then be half
// destroyed.
void Komponente::Melden(Aspekt a) {
  if (!owner_->zerstoert_ && owner_->Beobachter) owner_->Beobachter(*this, a);
}

// ---------------------------------------------------------------- Control

Control::Control(Form& owner, Control* parent, std::string name) : Komponente(owner, std::move(name)) {
  // The parent only refers to the child; the form owns it. Appending here gives kinder_ its
  // creation order, which the layout and equal tab orders follow.
  if (parent) {
    parent_ = parent;
    parent->kinder_.push_back(this);
  }
}

Control::~Control() {
  // parent_ is tested first because a form has none and its own members are already gone at this
  // point. While a form is torn down the unlinking is skipped, as the parent may no longer exist.
  if (parent_ && !Owner().zerstoert_) {
    auto& k = parent_->kinder_;
    k.erase(std::remove(k.begin(), k.end(), this), k.end());
    if (Owner().aktiv_ == this) Owner().aktiv_ = nullptr;
  }
}

// The control leaves the old list before it joins the new one, so it stands in one list at a time;
// a null p leaves it without a parent.
void Control::SetParent(Control* p) {
  if (p == parent_) return;
  if (parent_) {
    auto& k = parent_->kinder_;
    k.erase(std::remove(k.begin(), k.end(), this), k.end());
  }
  parent_ = p;
  if (p) p->kinder_.push_back(this);
  Melden(Aspekt::Reihenfolge);
}

void Control::SetBounds(int l, int t, int w, int h) {
  // Unchanged bounds end here, so a repeated call causes neither a report nor a new layout.
  if (l == left_ && t == top_ && w == width_ && h == height_) return;
  bool groesse = w != width_ || h != height_;
  left_ = l, top_ = t, width_ = w, height_ = h;
  Melden(Aspekt::Geometrie);
  if (groesse) KinderAusrichten();
  // An aligned control does not choose its place freely: the parent lays out again and may
  // overwrite the bounds just set.
  if (parent_ && align_ != Ausrichtung::Keine) parent_->KinderAusrichten();
}

// Lays the aligned children out in the client area, in creation order (top/bottom before left/right).
void Control::KinderAusrichten() {
  // l, t, r and b enclose the space still free. In 400 x 300, a bar of 29 at the top and one of 19
  // at the bottom leave t = 29 and b = 281, so a filling child gets 400 x 252 at (0, 29).
  int l = 0, t = 0, r = width_, b = height_;
  auto reihe = [&](Ausrichtung a) {
    for (Control* k : kinder_) {
      // A hidden child takes no space, which is why SetVisible has the parent lay out again.
      if (k->align_ != a || !k->visible_) continue;
      int nl = k->left_, nt = k->top_, nw = k->width_, nh = k->height_;
      switch (a) {
        case Ausrichtung::Oben: nl = l, nt = t, nw = r - l; t += nh; break;
        case Ausrichtung::Unten: nl = l, nt = b - nh, nw = r - l; b -= nh; break;
        case Ausrichtung::Links: nl = l, nt = t, nh = b - t; l += nw; break;
        case Ausrichtung::Rechts: nl = r - nw, nt = t, nh = b - t; r -= nw; break;
        case Ausrichtung::Fuellend: nl = l, nt = t, nw = r - l, nh = b - t; break;
        default: break;
      }
      if (nl != k->left_ || nt != k->top_ || nw != k->width_ || nh != k->height_) {
        bool g = nw != k->width_ || nh != k->height_;
        // The fields are written directly; SetBounds would call back into this parent's layout.
        // Where the bars leave no room the size is held at 0.
        k->left_ = nl, k->top_ = nt, k->width_ = std::max(0, nw), k->height_ = std::max(0, nh);
        k->Melden(Aspekt::Geometrie);
        // Only a new size changes the child's own client area; a mere move leaves its children
        // where they are, relative to it.
        if (g) k->KinderAusrichten();
      }
    }
  };
  reihe(Ausrichtung::Oben);
  reihe(Ausrichtung::Unten);
  reihe(Ausrichtung::Links);
  reihe(Ausrichtung::Rechts);
  reihe(Ausrichtung::Fuellend);
}

void Control::SetVisible(bool v) {
  if (v == visible_) return;
  visible_ = v;
  Melden(Aspekt::Sichtbar);
  if (parent_ && align_ != Ausrichtung::Keine) parent_->KinderAusrichten();
  // A control that is hidden loses the focus without running its handlers.
  if (!v && Owner().aktiv_) {
    // The walk goes from the focused control upwards, so hiding a panel also takes the focus from
    // a field deep inside it.
    for (Control* c = Owner().aktiv_; c; c = c->parent_)
      if (c == this) {
        Owner().aktiv_ = nullptr;
        break;
      }
  }
}

bool Control::Showing() const {
  for (const Control* c = this; c; c = c->parent_)
    if (!c->visible_) return false;
  return true;
}

void Control::SetEnabled(bool e) {
  if (e == enabled_) return;
  enabled_ = e;
  Melden(Aspekt::Aktiv);
}

void Control::SetCaption(const std::string& c) {
  if (c == caption_) return;
  caption_ = c;
  Melden(Aspekt::Text);
}

void Control::SetHint(const std::string& h) {
  if (h == hint_) return;
  hint_ = h;
  Melden(Aspekt::Hinweis);
}

// A negative showHint_ means no setting of its own; the nearest control upwards that has one
// decides, and without any the answer is no.
bool Control::ShowHint() const {
  for (const Control* c = this; c; c = c->parent_)
    if (c->showHint_ >= 0) return c->showHint_ == 1;
  return false;
}

void Control::SetShowHint(bool s) {
  showHint_ = s ? 1 : 0;
  // Children may inherit the setting, so they are told too.
  AlleMelden(Aspekt::Hinweis);
}

void Control::SetColor(Farbe c) {
  if (c == color_) return;
  color_ = c;
  Melden(Aspekt::Farbe);
}

// While parentFont_ holds, the font is looked up through the parents at each call, so a change
// above takes effect without copying.
Schrift Control::Font() const {
  if (parentFont_ && parent_) return parent_->Font();
  return font_;
}

void Control::SetFont(const Schrift& f) {
  // An inheriting control must go on even when f equals its stored font_, because the call also
  // ends the inheritance.
  if (!parentFont_ && f == font_) return;
  font_ = f;
  parentFont_ = false;
  AlleMelden(Aspekt::Schrift);
}

// These setters start from the font in effect and change one part. The first such call therefore
// fixes the inherited rest as well: after SetFontBold a new font name on the parent no longer
// arrives here.
void Control::SetFontName(const std::string& n) { auto f = Font(); f.Name = n; SetFont(f); }
void Control::SetFontSize(int s) { auto f = Font(); f.Size = s; SetFont(f); }
void Control::SetFontBold(bool b) { auto f = Font(); f.Bold = b; SetFont(f); }
void Control::SetFontItalic(bool b) { auto f = Font(); f.Italic = b; SetFont(f); }
void Control::SetFontUnderline(bool b) { auto f = Font(); f.Underline = b; SetFont(f); }
void Control::SetFontColor(Farbe c) { auto f = Font(); f.Color = c; SetFont(f); }

// A font change stops at children with a font of their own, since nothing changes for them or for
// those inheriting from them.
void Control::AlleMelden(Aspekt a) {
  Melden(a);
  for (Control* k : kinder_)
    if (a != Aspekt::Schrift || k->parentFont_) k->AlleMelden(a);
}

// No report is needed: TabFolge reads the value anew at each call.
void Control::SetTabOrder(int t) { tabOrder_ = t; }

void Control::SetAlign(Ausrichtung a) {
  if (a == align_) return;
  align_ = a;
  // Changing to no alignment keeps the last bounds, but the siblings are laid out again over the
  // freed space.
  if (parent_) parent_->KinderAusrichten();
}

void Control::SetCursor(Mauszeiger c) {
  cursor_ = c;
  Melden(Aspekt::Stil);
}

// The end of kinder_ is the front and its beginning the back. The same order also breaks ties
// between equal tab orders in TabFolge.
void Control::BringToFront() {
  if (!parent_) return;
  auto& k = parent_->kinder_;
  k.erase(std::remove(k.begin(), k.end(), this), k.end());
  k.push_back(this);
  Melden(Aspekt::Reihenfolge);
}

void Control::SendToBack() {
  if (!parent_) return;
  auto& k = parent_->kinder_;
  k.erase(std::remove(k.begin(), k.end(), this), k.end());
  k.insert(k.begin(), this);
  Melden(Aspekt::Reihenfolge);
}

// The form's own visibility does not count, so tests can play the user in a form not shown.
bool Control::Bedienbar() const {
  for (const Control* c = this; c; c = c->parent_) {
    if (!c->enabled_) return false;
    // The parent_ test leaves out the topmost control, the form; enabled_ is checked for the form
    // too.
    if (!c->visible_ && c->parent_) return false;
  }
  return true;
}

bool Control::CanFocus() const { return NimmtFokus() && Bedienbar(); }

bool Control::Focused() const { return Owner().aktiv_ == this; }

// Whether the control can take the focus right now is left to FokusWechsel, which checks after the
// old control's OnExit, since that handler may still enable or disable the target.
void Control::SetFocus() {
  if (!NimmtFokus()) return;
  Owner().FokusWechsel(this);
}

// Runs the handler without any check, for calls from the program; BenutzerKlick adds the checks
// for the user.
void Control::Click() {
  if (OnClick) OnClick();
}

void Control::Repaint() {
  if (auto* h = Dienste().formulare) h->NachrichtenVerarbeiten();
}

void Control::BenutzerKlick() {
  Ereignis([&] {
    if (!Bedienbar()) return;
    if (NimmtFokus()) {
      BenutzerFokus();
      // The old control's OnExit may have kept the focus, for instance after a wrong entry; the
      // click is then dropped.
      if (!Focused()) return;
    }
    Click();
  });
}

void Control::BenutzerDoppelklick() {
  Ereignis([&] {
    if (!Bedienbar()) return;
    if (OnDblClick) OnDblClick();
  });
}

void Control::BenutzerMausBewegung() {
  Ereignis([&] {
    if (!Bedienbar()) return;
    if (OnMouseMove) OnMouseMove();
  });
}

// Here the check comes first, so a control that cannot be used does not even set off the OnExit of
// the focused one.
void Control::BenutzerFokus() {
  Ereignis([&] {
    if (!CanFocus()) return;
    Owner().FokusWechsel(this);
  });
}

// ---------------------------------------------------------------- Label

Label::Label(Form& owner, Control* parent, std::string name) : Control(owner, parent, std::move(name)) {
  // BenutzerTab and ErstenFokusSetzen pass over controls without a tab stop.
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

// OnChange also runs when the program sets the text. An equal text ends at once, so a handler that
// writes back the same value does not call itself without end.
void Edit::SetText(const std::string& t) {
  if (t == text_) return;
  text_ = t;
  // Selection positions count characters, not bytes. They are pulled back into the new text: start
  // 4 in "abcde" becomes 3 when the text becomes "abc", and the length 0.
  int n = int(Zeichenzahl(text_));
  if (selStart_ > n) selStart_ = n;
  if (selStart_ + selLength_ > n) selLength_ = n - selStart_;
  Melden(Aspekt::Text);
  if (OnChange) OnChange();
}

void Edit::SetPasswordChar(const std::string& c) { passwordChar_ = c; Melden(Aspekt::Stil); }
void Edit::SetReadOnly(bool r) { readOnly_ = r; Melden(Aspekt::Stil); }
void Edit::SetAlignment(Textausrichtung a) { alignment_ = a; Melden(Aspekt::Stil); }

// Drops the selected length, so SetSelStart must come before SetSelLength.
void Edit::SetSelStart(int s) {
  int n = int(Zeichenzahl(text_));
  selStart_ = std::clamp(s, 0, n);
  selLength_ = 0;
  Melden(Aspekt::Auswahl);
}

void Edit::SetSelLength(int l) {
  int n = int(Zeichenzahl(text_));
  // The upper bound is never negative because selStart_ is kept within the text.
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

void Edit::BenutzerTippt(const std::string& zeichen) {
  Ereignis([&] {
    if (!Bedienbar()) return;
    BenutzerFokus();
    if (!Focused() || ReadOnly()) return;
    for (const std::string& z : Zeichen(zeichen)) {
      // Checked again for each character, as the handlers run for the one before may have disabled
      // the field or moved the focus.
      if (!Bedienbar() || !Focused()) return;
      char32_t taste = Codepunkt(z);
      // With KeyPreview the form sees the key first. A handler may replace the key or set it to 0;
      // a key set to 0 reaches neither the field's own handler nor the text.
      if (Owner().KeyPreview() && Owner().OnKeyPress) Owner().OnKeyPress(taste);
      if (taste && OnKeyPress) OnKeyPress(taste);
      if (!taste) continue;
      // Enter makes a new line in a Memo; in a one-line field it is dropped below as a control
      // character.
      if (taste == 13 && dynamic_cast<Memo*>(this)) taste = U'\n';
      if (taste < 32 && taste != 8 && taste != U'\n') continue;  // Enter, Escape: no character
      // The text is split only after the key handlers have run, as they may have changed it; the
      // two limits below fit the selection to what is there now.
      auto alt = Zeichen(text_);
      int start = std::min(selStart_, int(alt.size()));
      int ende = std::min(start + selLength_, int(alt.size()));
      if (taste == 8) {  // backspace
        // Without a selection, backspace takes the character before the cursor: in "abc" with
        // start 2 the range becomes 1 to 2 and "ac" remains. At the beginning the range stays
        // empty and nothing happens.
        if (ende == start && start > 0) --start;
        if (ende == start) continue;
        alt.erase(alt.begin() + start, alt.begin() + ende);
      } else {
        // The selection is replaced, so it does not count: five characters with two selected
        // accept another one at maxLength_ 5.
        if (maxLength_ > 0 && int(alt.size()) - (ende - start) >= maxLength_) continue;
        alt.erase(alt.begin() + start, alt.begin() + ende);
        alt.insert(alt.begin() + start, Utf8Zeichen(taste));
        ++start;
      }
      std::string neu;
      for (auto& s : alt) neu += s;
      // The cursor is moved before OnChange runs, so the handler finds it behind the new
      // character.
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

// Replaces the whole text in one step: no key handlers run, the focus stays where it is, and
// OnChange runs at most once, from SetText.
void Edit::BenutzerSetztText(const std::string& text) {
  Ereignis([&] {
    if (!Bedienbar()) return;
    SetText(text);
  });
}

// Unlike SetSelStart and SetSelLength, this stores the selection without a report to the observer.
void Edit::BenutzerAuswahl(int start, int laenge) {
  int n = int(Zeichenzahl(text_));
  selStart_ = std::clamp(start, 0, n);
  selLength_ = std::clamp(laenge, 0, n - selStart_);
}

// ---------------------------------------------------------------- Memo

Memo::Memo(Form& owner, Control* parent, std::string name) : Edit(owner, parent, std::move(name)) {}

// An empty text has no lines, "a\nb\n" has two, and "\n" has one empty line. A '\r' before the
// line end is removed.
std::vector<std::string> Memo::Lines() const {
  std::vector<std::string> r;
  if (text_.empty()) return r;
  size_t a = 0;
  while (true) {
    size_t e = text_.find('\n', a);
    std::string z = text_.substr(a, e == std::string::npos ? std::string::npos : e - a);
    if (!z.empty() && z.back() == '\r') z.pop_back();
    r.push_back(z);
    if (e == std::string::npos) break;
    a = e + 1;
    if (a == text_.size()) break;  // a final line end opens no new line
  }
  return r;
}

// Joins with '\n' between the lines and none at the end; SetText then reports and runs OnChange
// once for the whole block.
void Memo::SetLines(const std::vector<std::string>& zeilen) {
  std::string t;
  for (size_t i = 0; i < zeilen.size(); ++i) {
    if (i) t += '\n';
    t += zeilen[i];
  }
  SetText(t);
}

void Memo::LinesAdd(const std::string& zeile) {
  auto z = Lines();
  z.push_back(zeile);
  SetLines(z);
}

void Memo::SetWordWrap(bool w) { wordWrap_ = w; Melden(Aspekt::Stil); }
void Memo::SetScrollBars(Rollbalken r) { scrollBars_ = r; Melden(Aspekt::Stil); }

// ---------------------------------------------------------------- Buttons

Button::Button(Form& owner, Control* parent, std::string name) : Control(owner, parent, std::move(name)) {}

void Button::SetDefault(bool d) { default_ = d; Melden(Aspekt::Stil); }
void Button::SetGlyph(const std::string& datei) { glyph_ = datei; Melden(Aspekt::Bild); }

void Button::Click() {
  // The result is set before the handler runs, so OnClick can still change it, for instance back
  // to mrNone to keep a modal window open.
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
  if (d == down_) return;
  down_ = d;
  // Buttons with the same parent and the same groupIndex_ other than 0 release each other. The
  // calls with false skip this block, so the recursion ends after one level.
  if (d && groupIndex_ != 0 && Parent()) {
    for (Control* k : Parent()->Kinder())
      if (auto* s = dynamic_cast<SpeedButton*>(k); s && s != this && s->groupIndex_ == groupIndex_) s->SetDown(false);
  }
  Melden(Aspekt::Auswahl);
}

// Does not move the focus, so the OnExit of the field being edited does not run. In a group, a
// second click releases the button only with allowAllUp_; otherwise it stays down.
void SpeedButton::BenutzerKlick() {
  Ereignis([&] {
    if (!Bedienbar()) return;
    if (groupIndex_ != 0) SetDown(allowAllUp_ ? !down_ : true);
    Click();
  });
}

ToolButton::ToolButton(Form& owner, Control* parent, std::string name)
    : SpeedButton(owner, parent, std::move(name)) {}

// ---------------------------------------------------------------- CheckBox

CheckBox::CheckBox(Form& owner, Control* parent, std::string name) : Control(owner, parent, std::move(name)) {}

// OnClick runs for each real change, also one made by the program; setting the present state runs
// nothing.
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
    if (!Focused()) return;
    // SetChecked runs OnClick itself, so Click is not called here, which would run it twice.
    SetChecked(!checked_);
  });
}

// ---------------------------------------------------------------- lists

void ListenControl::SetItems(const std::vector<std::string>& items) {
  items_ = items;
  if (sorted_) std::stable_sort(items_.begin(), items_.end(), SortierVor);
  // An old index would point at some other entry of the new list.
  itemIndex_ = -1;
  Melden(Aspekt::Inhalt);
}

int ListenControl::AddItem(const std::string& item) {
  int i = int(items_.size());
  // upper_bound relies on the list already being in SortierVor order; an equal entry goes behind
  // those present.
  if (sorted_) i = int(std::upper_bound(items_.begin(), items_.end(), item, SortierVor) - items_.begin());
  items_.insert(items_.begin() + i, item);
  // The same entry stays selected: with index 2, an insertion at 1 makes it 3.
  if (itemIndex_ >= i) ++itemIndex_;
  Melden(Aspekt::Inhalt);
  return i;
}

void ListenControl::ClearItems() {
  items_.clear();
  itemIndex_ = -1;
  Melden(Aspekt::Inhalt);
}

// Compares exactly, including case, and returns the first match or -1.
int ListenControl::IndexOf(std::string_view text) const {
  for (size_t i = 0; i < items_.size(); ++i)
    if (items_[i] == text) return int(i);
  return -1;
}

void ListenControl::SetSorted(bool s) {
  sorted_ = s;
  // Turning sorting off leaves the entries in their present order.
  if (s) Sortieren();
}

void ListenControl::Sortieren() {
  // Sorting moves the entries, so the selection is remembered by its text and looked up again
  // afterwards.
  std::string gewaehlt = itemIndex_ >= 0 && itemIndex_ < Count() ? items_[itemIndex_] : std::string();
  bool hatte = itemIndex_ >= 0;
  std::stable_sort(items_.begin(), items_.end(), SortierVor);
  if (hatte) itemIndex_ = IndexOf(gewaehlt);
  Melden(Aspekt::Inhalt);
}

void ListenControl::SetItemIndex(int i) {
  // An index outside the list means no selection rather than an error.
  if (i < -1 || i >= Count()) i = -1;
  if (i == itemIndex_) return;
  itemIndex_ = i;
  Melden(Aspekt::Auswahl);
}

ComboBox::ComboBox(Form& owner, Control* parent, std::string name)
    : ListenControl(owner, parent, std::move(name)) {
  SetColor(clWindow);
}

void ComboBox::SetStyle(ComboArt s) {
  style_ = s;
  if (s == ComboArt::DropDownList) {
    // In a fixed-list box the text must be an entry, so free text is replaced by the selected
    // entry or by nothing.
    text_ = itemIndex_ >= 0 ? items_[itemIndex_] : std::string();
    Melden(Aspekt::Text);
  }
  Melden(Aspekt::Stil);
}

void ComboBox::SetText(const std::string& t) {
  int i = IndexOf(t);
  // A fixed-list box ignores a text that is not in its list and keeps its selection; an empty text
  // clears it. OnChange does not run here.
  if (style_ == ComboArt::DropDownList && i < 0 && !t.empty()) return;
  text_ = t;
  itemIndex_ = t.empty() && style_ == ComboArt::DropDownList ? -1 : i;
  Melden(Aspekt::Text);
}

// There is no early return for an equal index: after its list was replaced, a free-text box has
// index -1 with its text still there, and setting -1 must clear that text.
void ComboBox::SetItemIndex(int i) {
  if (i < -1 || i >= Count()) i = -1;
  itemIndex_ = i;
  text_ = i >= 0 ? items_[i] : std::string();
  Melden(Aspekt::Text);
}

// As the framework does: a free-text box keeps its text when its list is emptied or replaced,
// a fixed-list box keeps it only when the new list holds it.
void ComboBox::ClearItems() {
  ListenControl::ClearItems();
  TextBehalten();
}

void ComboBox::SetItems(const std::vector<std::string>& items) {
  ListenControl::SetItems(items);
  TextBehalten();
}

// Runs after the base class has changed the list and reset the index, while text_ still holds the
// old value to look for.
void ComboBox::TextBehalten() {
  if (style_ == ComboArt::DropDownList) {
    itemIndex_ = text_.empty() ? -1 : IndexOf(text_);
    if (itemIndex_ < 0) text_.clear();
  }
  Melden(Aspekt::Text);
}

void ComboBox::BenutzerWaehlt(int index) {
  Ereignis([&] {
    if (!Bedienbar() || index < 0 || index >= Count()) return;
    BenutzerFokus();
    if (!Focused()) return;
    SetItemIndex(index);
    // Choosing the entry already selected runs the handlers too. OnChange is the fallback when
    // OnSelect is not set, so one choice does not run both.
    if (OnClick) OnClick();
    if (OnSelect)
      OnSelect();
    else if (OnChange)
      OnChange();
  });
}

void ComboBox::BenutzerWaehlt(const std::string& item) {
  int i = IndexOf(item);
  // Thrown before the event begins; being a std::logic_error it would pass through Ereignis as
  // well.
  if (i < 0) throw std::logic_error("Eintrag fehlt in " + Name() + ": " + item);
  BenutzerWaehlt(i);
}

// Typing works at the end of the text: characters are appended and backspace takes the last one.
// The fixed-list box accepts no typing.
void ComboBox::BenutzerTippt(const std::string& zeichen) {
  Ereignis([&] {
    if (!Bedienbar() || style_ == ComboArt::DropDownList) return;
    BenutzerFokus();
    if (!Focused()) return;
    for (const std::string& z : Zeichen(zeichen)) {
      char32_t taste = Codepunkt(z);
      if (Owner().KeyPreview() && Owner().OnKeyPress) Owner().OnKeyPress(taste);
      if (taste && OnKeyPress) OnKeyPress(taste);
      if (!taste || (taste < 32 && taste != 8)) continue;
      std::string neu = text_;
      if (taste == 8) {
        auto zs = Zeichen(neu);
        if (zs.empty()) continue;
        zs.pop_back();
        neu.clear();
        for (auto& s : zs) neu += s;
      } else {
        if (maxLength_ > 0 && int(Zeichenzahl(neu)) >= maxLength_) continue;
        neu += Utf8Zeichen(taste);
      }
      // Goes through the common path so that itemIndex_ follows the typed text and OnChange runs
      // for each character.
      BenutzerSetztText(neu);
    }
  });
}

void ComboBox::BenutzerSetztText(const std::string& text) {
  Ereignis([&] {
    if (!Bedienbar() || text == text_) return;
    text_ = text;
    // Typing the full text of an entry selects it; any other text leaves the index at -1.
    itemIndex_ = IndexOf(text);
    Melden(Aspekt::Text);
    if (OnChange) OnChange();
  });
}

ListBox::ListBox(Form& owner, Control* parent, std::string name) : ListenControl(owner, parent, std::move(name)) {
  SetColor(clWindow);
}

void ListBox::SetMultiSelect(bool m) { multiSelect_ = m; Melden(Aspekt::Stil); }

bool ListBox::Selected(int i) const {
  if (!multiSelect_) return i >= 0 && i == itemIndex_;
  // selected_ can be shorter than the list, as AddItem does not extend it; entries beyond its end
  // count as not selected.
  return i >= 0 && i < int(selected_.size()) && selected_[i];
}

void ListBox::SetSelected(int i, bool s) {
  if (i < 0 || i >= Count()) return;
  // With single selection itemIndex_ alone holds the state, so taking the mark off any other entry
  // does nothing.
  if (!multiSelect_) {
    if (s) SetItemIndex(i);
    else if (i == itemIndex_) SetItemIndex(-1);
    return;
  }
  selected_.resize(items_.size());
  selected_[i] = s;
  Melden(Aspekt::Auswahl);
}

void ListBox::SetTopIndex(int t) { topIndex_ = std::max(0, t); Melden(Aspekt::Auswahl); }

void ListBox::SetItemIndex(int i) {
  // Done before the base method, which returns early for an unchanged index; marks set through
  // SetSelected are thus cleared in either case.
  selected_.assign(items_.size(), false);
  if (i >= 0 && i < Count()) selected_[i] = true;
  ListenControl::SetItemIndex(i);
}

void ListBox::BenutzerWaehlt(int index) {
  Ereignis([&] {
    if (!Bedienbar() || index < 0 || index >= Count()) return;
    BenutzerFokus();
    if (!Focused()) return;
    SetItemIndex(index);
    if (OnClick) OnClick();
  });
}

void ListBox::BenutzerDoppelklick() {
  Ereignis([&] {
    if (!Bedienbar()) return;
    if (OnDblClick) OnDblClick();
  });
}

// ---------------------------------------------------------------- plain controls

Panel::Panel(Form& owner, Control* parent, std::string name) : Control(owner, parent, std::move(name)) {
  SetTabStop(false);
}
void Panel::SetBevelOuter(PanelRand r) { bevelOuter_ = r; Melden(Aspekt::Stil); }

Image::Image(Form& owner, Control* parent, std::string name) : Control(owner, parent, std::move(name)) {
  SetTabStop(false);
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
  // Alignment comes after the bounds: the height of 29 is kept, while the width of 100 gives way
  // to the parent's width.
  SetAlign(Ausrichtung::Oben);
}

// Places the visible children from left to right; buttons share one size, others keep theirs. With
// a button width of 23 and abstand 2 they start at 0, 25 and 50, and a hidden child leaves no gap.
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
  if (t == simpleText_) return;
  simpleText_ = t;
  Melden(Aspekt::Text);
}
// Returns the new panel's index, which SetPanelText expects.
int StatusBar::AddPanel(int breite, const std::string& text) {
  panels_.push_back({text, breite});
  Melden(Aspekt::Inhalt);
  return int(panels_.size()) - 1;
}
void StatusBar::SetPanelText(int i, const std::string& t) {
  // std::out_of_range is a std::logic_error, so Ereignis does not turn it into a message.
  if (i < 0 || i >= int(panels_.size())) throw std::out_of_range("StatusBar " + Name() + ": Feld " + std::to_string(i));
  panels_[i].Text = t;
  Melden(Aspekt::Text);
}

DatePicker::DatePicker(Form& owner, Control* parent, std::string name) : Control(owner, parent, std::move(name)) {
  SetColor(clWindow);
  auto j = Jetzt();
  date_ = Zeitpunkt{j.jahr, j.monat, j.tag};
}

// Only day, month and year are kept, so the comparison in BenutzerSetztDatum does not fail on a
// time of day. A date set by the program does not run OnChange.
void DatePicker::SetDate(const Zeitpunkt& d) {
  date_ = Zeitpunkt{d.jahr, d.monat, d.tag};
  Melden(Aspekt::Text);
}

std::string DatePicker::Text() const { return DatumText(date_); }

void DatePicker::BenutzerSetztDatum(const Zeitpunkt& d) {
  Ereignis([&] {
    if (!Bedienbar()) return;
    Zeitpunkt n{d.jahr, d.monat, d.tag};
    if (n == date_) return;
    SetDate(n);
    if (OnChange) OnChange();
  });
}

DirectoryListBox::DirectoryListBox(Form& owner, Control* parent, std::string name)
    : Control(owner, parent, std::move(name)) {
  SetColor(clWindow);
  std::error_code f;
  directory_ = std::filesystem::current_path(f);
}

void DirectoryListBox::SetDirectory(const std::filesystem::path& p) {
  std::error_code f;
  // Makes the path absolute and folds "." and ".." by text alone: "/a/../b" becomes "/b". The
  // folder need not exist; Unterordner is then empty.
  auto neu = std::filesystem::absolute(p, f).lexically_normal();
  if (f) neu = p;
  if (neu == directory_) return;
  directory_ = neu;
  Melden(Aspekt::Inhalt);
  // The file list follows before OnChange runs, so the handler already sees the files of the new
  // folder.
  if (fileList_) fileList_->SetDirectory(directory_);
  if (OnChange) OnChange();
}

std::vector<std::string> DirectoryListBox::Unterordner() const {
  std::vector<std::string> r;
  std::error_code f;
  // The error_code forms do not report failures by exception: an unreadable folder gives an empty
  // list, and an error on the way ends the loop with the names found so far.
  for (auto it = std::filesystem::directory_iterator(directory_, f); !f && it != std::filesystem::directory_iterator();
       it.increment(f)) {
    std::error_code g;
    if (it->is_directory(g)) r.push_back(it->path().filename().string());
  }
  // The file system promises no order, so the names are sorted here.
  std::sort(r.begin(), r.end(), SortierVor);
  return r;
}

// The list is only referred to, not owned; it takes over the folder at once, and null ends the
// connection.
void DirectoryListBox::SetFileList(FileListBox* f) {
  fileList_ = f;
  if (f) f->SetDirectory(directory_);
}

void DirectoryListBox::BenutzerWaehltOrdner(const std::filesystem::path& p) {
  Ereignis([&] {
    if (!Bedienbar()) return;
    SetDirectory(p);
  });
}

FileListBox::FileListBox(Form& owner, Control* parent, std::string name) : ListBox(owner, parent, std::move(name)) {
  std::error_code f;
  directory_ = std::filesystem::current_path(f);
  // Sorting is switched on before any files come in. The constructor reads none; SetDirectory and
  // SetMask do so through Update.
  SetSorted(true);
}

void FileListBox::SetDirectory(const std::filesystem::path& p) {
  directory_ = p;
  Update();
}

void FileListBox::SetMask(const std::string& m) {
  mask_ = m;
  Update();
}

void FileListBox::Update() {
  std::vector<std::string> masken;
  size_t a = 0;
  // Splits at ";" and trims blanks: "*.txt; *.ini" gives two masks. An empty mask_ gives none, and
  // then no file is listed.
  while (a <= mask_.size()) {
    size_t e = mask_.find(';', a);
    std::string m = mask_.substr(a, e == std::string::npos ? std::string::npos : e - a);
    while (!m.empty() && m.front() == ' ') m.erase(m.begin());
    while (!m.empty() && m.back() == ' ') m.pop_back();
    if (!m.empty()) masken.push_back(m);
    if (e == std::string::npos) break;
    a = e + 1;
  }
  std::vector<std::string> namen;
  std::error_code f;
  for (auto it = std::filesystem::directory_iterator(directory_, f); !f && it != std::filesystem::directory_iterator();
       it.increment(f)) {
    std::error_code g;
    if (!it->is_regular_file(g)) continue;
    std::string n = it->path().filename().string();
    for (auto& m : masken)
      if (MaskePasst(m, n)) {
        namen.push_back(n);
        // Stops at the first fitting mask, so a file that fits two is listed once.
        break;
      }
  }
  SetItems(namen);
}

std::filesystem::path FileListBox::FileName() const {
  // Without a selection the path is empty, not the folder.
  if (ItemIndex() < 0) return {};
  return directory_ / Items()[ItemIndex()];
}

// ---------------------------------------------------------------- menus

MenuItem::MenuItem(Form& owner, MenuItem* parent, std::string name) : Komponente(owner, std::move(name)), parent_(parent) {}

MenuItem* MenuItem::Neu(const std::string& name, const std::string& caption, const std::string& shortcut) {
  auto m = std::make_unique<MenuItem>(Owner(), this, name);
  // The plain pointer is taken before the unique_ptr moves into the form, which owns the entry
  // from then on; items_ only refers to it.
  MenuItem* p = m.get();
  p->caption_ = caption;
  p->shortCut_ = shortcut;
  items_.push_back(p);
  Owner().Aufnehmen(std::move(m));
  Melden(Aspekt::Menue);
  return p;
}

void MenuItem::SetCaption(const std::string& c) { if (c != caption_) { caption_ = c; Melden(Aspekt::Menue); } }
void MenuItem::SetShortCut(const std::string& s) { shortCut_ = s; Melden(Aspekt::Menue); }
void MenuItem::SetVisible(bool v) { if (v != visible_) { visible_ = v; Melden(Aspekt::Menue); } }
void MenuItem::SetEnabled(bool e) { if (e != enabled_) { enabled_ = e; Melden(Aspekt::Menue); } }
void MenuItem::SetChecked(bool c) { if (c != checked_) { checked_ = c; Melden(Aspekt::Menue); } }

void MenuItem::Click() {
  if (OnClick) OnClick();
}

void MenuItem::BenutzerKlick() {
  Ereignis([&] {
    // Every menu above the entry must be visible and enabled too, as the user could not reach it
    // otherwise. Click skips this check for calls from the program.
    for (MenuItem* m = this; m; m = m->parent_)
      if (!m->visible_ || !m->enabled_) return;
    Click();
  });
}

// The parent control is ignored: a main menu is the root of its entries and is attached with
// Form::SetMenu.
MainMenu::MainMenu(Form& owner, Control*, std::string name) : MenuItem(owner, nullptr, std::move(name)) {}

// ---------------------------------------------------------------- Timer

Timer::Timer(Form& owner, Control*, std::string name) : Komponente(owner, std::move(name)) {
  if (auto* h = Dienste().formulare) h->TimerGeaendert(*this);
}

Timer::~Timer() {
  // The host is told so that it can drop its reference before the timer is gone.
  if (auto* h = Dienste().formulare) h->TimerEntfernt(*this);
}

void Timer::SetEnabled(bool e) {
  if (e == enabled_) return;
  enabled_ = e;
  if (auto* h = Dienste().formulare) h->TimerGeaendert(*this);
}

void Timer::SetInterval(int ms) {
  if (ms == interval_) return;
  interval_ = ms;
  if (auto* h = Dienste().formulare) h->TimerGeaendert(*this);
}

void Timer::Ausloesen() {
  Ereignis([&] {
    // The state is checked again when the tick arrives, as the timer may have been switched off in
    // the meantime; an interval of 0 or less never fires.
    if (enabled_ && interval_ > 0 && OnTimer) OnTimer();
  });
}

// ---------------------------------------------------------------- Form

Form::Form(std::string name) : Control(*this, nullptr, std::move(name)) {
  // Calls the base method on purpose: Form::SetVisible would bring in the handlers and the host. A
  // form thus starts out hidden and is its own owner.
  Control::SetVisible(false);
  // Sets the font at the root, from which controls without one of their own inherit.
  SetFontName("Tahoma");
}

Form::~Form() {
  if (OnDestroy) {
    // OnDestroy runs first, while the components still exist. Its exceptions are swallowed because
    // one leaving a destructor would end the program.
    try {
      OnDestroy();
    } catch (...) {
    }
  }
  if (auto* h = Dienste().formulare) h->FormEntfernt(*this);
  // Must be set before the components go: it silences Melden and stops ~Control from touching
  // parents. The components are then destroyed from the last one added to the first.
  zerstoert_ = true;
  Beobachter = nullptr;
  while (!komponenten_.empty()) komponenten_.pop_back();
}

void Form::Aufnehmen(std::unique_ptr<Komponente> k) {
  // FindComponent ignores ASCII case, so names differing only in that are duplicates too;
  // components without a name are not checked.
  if (!k->Name().empty() && FindComponent(k->Name()))
    throw std::logic_error("Name doppelt in " + Name() + ": " + k->Name());
  komponenten_.push_back(std::move(k));
  Melden(Aspekt::Inhalt);  // the renderer builds the new component
}

Komponente* Form::FindComponent(std::string_view name) const {
  std::string n = Klein(name);
  for (auto& k : komponenten_)
    if (Klein(k->Name()) == n) return k.get();
  return nullptr;
}

void Form::SetBorderStyle(Rahmenart r) { borderStyle_ = r; Melden(Aspekt::Fenster); }
void Form::SetWindowState(Fensterzustand z) { windowState_ = z; Melden(Aspekt::Fenster); }
void Form::SetStayOnTop(bool s) { stayOnTop_ = s; Melden(Aspekt::Fenster); }
void Form::SetMenu(MainMenu* m) { menu_ = m; Melden(Aspekt::Menue); }

void Form::SetActiveControl(Control* c) {
  // Null is ignored and leaves the focus where it is.
  if (c) c->SetFocus();
}

std::vector<Control*> Form::TabFolge() const {
  std::vector<Control*> r;
  std::function<void(const Control*)> sammeln = [&](const Control* eltern) {
    // A copy is sorted, so the order of the children itself stays. The walk goes depth first: a
    // control comes before its own children, and equal tab orders keep their list order. Callers
    // still have to filter by CanFocus and TabStop.
    std::vector<Control*> k = eltern->Kinder();
    std::stable_sort(k.begin(), k.end(), [](Control* a, Control* b) { return a->TabOrder() < b->TabOrder(); });
    for (Control* c : k) {
      if (c->NimmtFokus()) r.push_back(c);
      sammeln(c);
    }
  };
  sammeln(this);
  return r;
}

// Moves the focus; OnExit of the old control may redirect it (usually back to itself).
void Form::FokusWechsel(Control* neu) {
  // Only the wish is noted here; the running change carries it out after OnExit has returned.
  // Otherwise OnExit would be run again from within itself.
  if (fokusWechsel_) {  // called from an OnExit handler
    umleitung_ = true;
    umgeleitet_ = neu;
    return;
  }
  if (neu == aktiv_) return;
  Control* alt = aktiv_;
  fokusWechsel_ = true;
  umleitung_ = false;
  try {
    if (alt && alt->OnExit) alt->OnExit();
  } catch (...) {
    // After an error in OnExit aktiv_ is still the old control, and the flag must go or later
    // changes would only be noted.
    fokusWechsel_ = false;
    throw;
  }
  fokusWechsel_ = false;
  if (umleitung_) neu = umgeleitet_;
  umleitung_ = false;
  // A target that cannot take the focus leaves it with the old control; a null target is allowed
  // and means no focus.
  if (neu && !neu->CanFocus()) neu = alt;
  if (neu == alt) {
    // Reported although nothing changed in the model, so that the display, which may have moved on
    // already, can put the focus back.
    Melden(Aspekt::Fokus);
    return;
  }
  aktiv_ = neu;
  // A one-line field entered by Tab has its text selected, as in the window system, so typing
  // replaces a proposed value ("0") instead of being put in front of it.
  if (perTastatur_)
    if (auto* e = dynamic_cast<Edit*>(neu); e && !dynamic_cast<Memo*>(e)) e->SelectAll();
  Melden(Aspekt::Fokus);
  // Runs last, with aktiv_ set and the flag cleared, so OnEnter can itself move the focus in a
  // full change.
  if (neu && neu->OnEnter) neu->OnEnter();
}

void Form::ErstenFokusSetzen() {
  // A form shown again keeps its focused control, without running OnEnter a second time.
  if (aktiv_ && aktiv_->CanFocus()) {
    Melden(Aspekt::Fokus);
    return;
  }
  // Cleared directly, so the OnExit of a control that can no longer be used does not run.
  aktiv_ = nullptr;
  for (Control* c : TabFolge())
    if (c->CanFocus() && c->TabStop()) {
      FokusWechsel(c);
      return;
    }
}

void Form::Create() {
  if (erzeugt_) return;
  // Set before the handler, so OnCreate runs at most once, even when it throws or leads back here.
  erzeugt_ = true;
  if (OnCreate) OnCreate();
}

void Form::SetVisible(bool v) {
  if (v && Visible() && !modal_) {  // shown again: to the front
    if (auto* h = Dienste().formulare) h->Zeigen(*this);
    return;
  }
  if (v == Visible()) return;
  if (v) {
    Control::SetVisible(true);
    // OnShow runs before the host shows the window, so the handler can fill the fields first; it
    // may also hide the form again, which is why Visible is asked twice below.
    if (OnShow) OnShow();
    if (!modal_ && Visible()) {
      if (auto* h = Dienste().formulare) h->Zeigen(*this);
    }
    if (!Visible()) return;  // OnShow hid it again
    if (OnActivate) OnActivate();
    ErstenFokusSetzen();
  } else {
    if (modal_) {
      // Hiding a modal form does not take it off the screen here; it sets a result, which asks for
      // the modal showing to end. A result already set is kept.
      if (modalResult_ == mrNone) SetModalResult(mrCancel);
      return;
    }
    // Control::SetVisible clears the focus along with the hidden form, so the pointer is saved
    // around the call.
    Control* aktiv = aktiv_;
    Control::SetVisible(false);
    aktiv_ = aktiv;  // the form keeps its focused control while hidden
    if (OnHide) OnHide();
    if (auto* h = Dienste().formulare) h->Verbergen(*this);
  }
}

int Form::ShowModal() {
  if (modal_ || Visible()) throw std::logic_error("Fenster " + Name() + " ist schon sichtbar und kann nicht modal gezeigt werden");
  FormularHost& host = Formulare();
  modal_ = true;
  // Reset before OnShow, so a result that this handler sets is not lost.
  modalResult_ = mrNone;
  // Hides the window again; its hide handler runs only on the normal way out, so an error there
  // reaches the caller (on the way out of an error the window just goes).
  auto beenden = [this, &host](bool mitHandler) {
    modal_ = false;
    if (!Visible()) return;
    Control* aktiv = aktiv_;
    Control::SetVisible(false);
    aktiv_ = aktiv;
    host.Verbergen(*this);
    if (mitHandler && OnHide) OnHide();
  };
  // ShowModal is often called from a click, with the depth at 1. Left so, errors inside the window
  // would run through to that click; at 0 they end in their own event. The old depth is restored
  // on both ways out.
  int tiefe = ereignisTiefe;
  try {
    // The base method is used because ModalAusfuehren, not Zeigen, puts a modal form on the
    // screen.
    Control::SetVisible(true);
    if (OnShow) OnShow();
    if (OnActivate) OnActivate();
    ErstenFokusSetzen();
    // Events inside the modal showing are handlers of their own (errors end them, not the caller).
    ereignisTiefe = 0;
    host.ModalAusfuehren(*this);
  } catch (...) {
    ereignisTiefe = tiefe;
    beenden(false);
    throw;
  }
  ereignisTiefe = tiefe;
  beenden(true);
  return modalResult_;
}

void Form::SetModalResult(int r) {
  modalResult_ = r;
  // Without a modal showing the value is merely stored, so a button with a modal result does not
  // close an ordinary window.
  if (modal_ && r != mrNone) Melden(Aspekt::Fenster);
}

// A refusal in OnCloseQuery ends the matter before OnClose runs. OnClose may change the action,
// and with Keine or Minimieren the window is not closed.
bool Form::SchliessenErlaubt() {
  bool darf = true;
  if (OnCloseQuery) OnCloseQuery(darf);
  if (!darf) return false;
  Schliessaktion aktion = Schliessaktion::Verbergen;
  if (OnClose) OnClose(aktion);
  return aktion != Schliessaktion::Keine && aktion != Schliessaktion::Minimieren;
}

// As the framework's modal loop: an error in the close handlers clears the modal result, so the
// window stays open; a runtime error is shown, anything else goes on to the caller.
bool Form::ModalEndeVersuchen() {
  if (modalResult_ == mrNone) return false;
  bool darf = false;
  try {
    darf = SchliessenErlaubt();
  } catch (const std::runtime_error& e) {
    modalResult_ = mrNone;
    MeldungZeigen(e.what());
    return false;
  } catch (...) {
    modalResult_ = mrNone;
    throw;
  }
  if (darf) return true;
  modalResult_ = mrNone;
  return false;
}

void Form::Close() {
  if (modal_) {
    // The close handlers do not run here; for a modal form they come with ModalEndeVersuchen once
    // the result is set.
    SetModalResult(mrCancel);
    return;
  }
  if (!Visible()) return;
  if (SchliessenErlaubt()) Hide();
}

void Form::BenutzerSchliesst() {
  Ereignis([&] { Close(); });
}

void Form::BenutzerTab(bool rueckwaerts) {
  Ereignis([&] {
    auto folge = TabFolge();
    std::vector<Control*> moeglich;
    for (Control* c : folge)
      if (c->CanFocus() && c->TabStop()) moeglich.push_back(c);
    if (moeglich.empty()) return;
    // A focused control that is not among the candidates is not found; Tab then starts at the
    // first one, or at the last when going backwards. Both ends wrap round.
    auto it = std::find(moeglich.begin(), moeglich.end(), aktiv_);
    Control* ziel;
    if (it == moeglich.end())
      ziel = rueckwaerts ? moeglich.back() : moeglich.front();
    else if (rueckwaerts)
      ziel = it == moeglich.begin() ? moeglich.back() : *(it - 1);
    else
      ziel = it + 1 == moeglich.end() ? moeglich.front() : *(it + 1);
    // Tells FokusWechsel to select the text of the field entered. It is reset after an error too,
    // or later changes by mouse would also select.
    perTastatur_ = true;
    try {
      ziel->BenutzerFokus();
    } catch (...) {
      perTastatur_ = false;
      throw;
    }
    perTastatur_ = false;
  });
}

// The first usable button marked as default in the order of the form's components wins.
Button* Form::DefaultButton() const {
  for (auto& k : komponenten_)
    if (auto* b = dynamic_cast<Button*>(k.get()); b && b->Default() && b->Bedienbar()) return b;
  return nullptr;
}

void Form::BenutzerEingabetaste() {
  Ereignis([&] {
    // Click is called directly, so the focus does not move and the active field's OnExit does not
    // run; BenutzerEscape does the same.
    if (Button* b = DefaultButton()) b->Click();
  });
}

void Form::BenutzerEscape() {
  Ereignis([&] {
    for (auto& k : komponenten_)
      if (auto* b = dynamic_cast<Button*>(k.get()); b && b->Cancel() && b->Bedienbar()) {
        b->Click();
        return;
      }
  });
}

void Form::BenutzerAktiviert() {
  Ereignis([&] {
    if (OnActivate) OnActivate();
  });
}

void Form::BenutzerGroesse(int breite, int hoehe) {
  Ereignis([&] {
    // An unchanged size runs no handler. Otherwise the aligned children are laid out by SetBounds
    // before OnResize runs.
    if (breite == Width() && hoehe == Height()) return;
    SetBounds(Left(), Top(), breite, hoehe);
    if (OnResize) OnResize();
  });
}

}  // namespace tessra::gui
