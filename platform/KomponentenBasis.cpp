/*
 * Implements the shared base of the component model: text helpers for names, sorting and masks,
 * colour resolution, and the behaviour common to the controls. Controls form a tree through
 * parent_ and kinder_, and the order of kinder_ decides both alignment and stacking. Setters store
 * a value first and then call Melden, which passes the change to the form's Beobachter, so an
 * observer reading the control back sees the new state. The focus is one pointer per form, aktiv_,
 * which changes through the form's FokusWechsel or is cleared here when its control is hidden or
 * destroyed. The Benutzer...() methods wrap user input in Ereignis and check Bedienbar before
 * running a handler.
 */
#include "platform/Komponenten.h"

#include <algorithm>

#include "platform/Dienste.h"
#include "platform/KomponentenIntern.h"

namespace tessra::gui {

namespace intern {

// Folds ASCII letters only. Bytes of multi-byte UTF-8 characters stay as they are, so the length
// is unchanged but "Ä" and "ä" remain different.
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
    // In UTF-8 the umlauts and ß are 0xC3 plus one more byte. "Äpfel" gives "apfel" and so sorts
    // before "Birne"; "Straße" gives "strasse". Other characters starting with 0xC3 fall through
    // and are copied byte by byte.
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

bool SortierVor(const std::string& a, const std::string& b) {
  auto ka = Sortierschluessel(a), kb = Sortierschluessel(b);
  if (ka != kb) return ka < kb;
  // Equal keys, such as those of "Bar" and "bär"-like variants, are ordered by their raw bytes, so
  // only identical strings count as equivalent.
  return a < b;
}

// Splits UTF-8 into its characters.
std::vector<std::string> Zeichen(std::string_view s) {
  std::vector<std::string> r;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = s[i];
    // The high bits of the lead byte give the length. A stray continuation byte counts as one
    // character, and so does a lead byte whose sequence is cut off by the end of the text; the
    // loop therefore always advances.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    if (i + n > s.size()) n = 1;
    r.emplace_back(s.substr(i, n));
    i += n;
  }
  return r;
}

// Expects one non-empty character as Zeichen returns it. For "ä" (C3 A4) the lead byte leaves 3,
// and (3 << 6) | 0x24 gives 0xE4. A single byte is returned by its value.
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
  // "*.*" also matches names without a dot, which the general loop below would reject.
  if (m == "*.*" || m == "*") return true;
  size_t mi = 0, ni = 0, stern = std::string::npos, merk = 0;
  while (ni < n.size()) {
    if (mi < m.size() && (m[mi] == '?' || m[mi] == n[ni])) {
      ++mi, ++ni;
    } else if (mi < m.size() && m[mi] == '*') {
      // Remembers the latest star and lets it match nothing at first. On a mismatch it takes one
      // more character and the rest is tried again: with "a*c" and "abcc" the star grows to "b",
      // then to "bc", before the final c fits the end.
      stern = mi++;
      merk = ni;
    } else if (stern != std::string::npos) {
      mi = stern + 1;
      ni = ++merk;
    } else {
      return false;
    }
  }
  while (mi < m.size() && m[mi] == '*') ++mi;
  return mi == m.size();
}

// One counter for the whole process; callers get a reference and change it in place.
int& EreignisTiefe() {
  static int tiefe = 0;
  return tiefe;
}

}  // namespace intern

using namespace intern;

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
  // Red sits in the lowest byte and blue in the third, so 0xD77800 yields red 0, green 0x78, blue
  // 0xD7.
  rot = int(w & 0xFF);
  gruen = int((w >> 8) & 0xFF);
  blau = int((w >> 16) & 0xFF);
}

// ---------------------------------------------------------------- Komponente

Komponente::Komponente(Form& owner, std::string name) : owner_(&owner), name_(std::move(name)) {}
Komponente::~Komponente() = default;

void Komponente::Melden(Aspekt a) {
  if (!owner_->zerstoert_ && owner_->Beobachter) owner_->Beobachter(*this, a);
}

// ---------------------------------------------------------------- Control

Control::Control(Form& owner, Control* parent, std::string name) : Komponente(owner, std::move(name)) {
  if (parent) {
    parent_ = parent;
    parent->kinder_.push_back(this);
  }
}

Control::~Control() {
  // While the form itself is being destroyed the parent may already be gone, so neither its child
  // list nor the focus is touched then.
  if (parent_ && !Owner().zerstoert_) {
    auto& k = parent_->kinder_;
    k.erase(std::remove(k.begin(), k.end(), this), k.end());
    if (Owner().aktiv_ == this) Owner().aktiv_ = nullptr;
  }
}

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
  if (l == left_ && t == top_ && w == width_ && h == height_) return;
  bool groesse = w != width_ || h != height_;
  left_ = l, top_ = t, width_ = w, height_ = h;
  Melden(Aspekt::Geometrie);
  // Children depend only on the size, so a pure move skips them. An aligned control then has its
  // parent lay it out again, which overrides the requested position but keeps, for example, the
  // height of a top-aligned one.
  if (groesse) KinderAusrichten();
  if (parent_ && align_ != Ausrichtung::Keine) parent_->KinderAusrichten();
}

// Lays the aligned children out in the client area, in creation order (top/bottom before left/right).
void Control::KinderAusrichten() {
  // l, t, r and b bound the space still free; each aligned child cuts its strip off. In a 200 x
  // 100 parent, a top child 20 high and a left child 50 wide leave a filling child 150 x 80 at
  // (50, 20).
  int l = 0, t = 0, r = width_, b = height_;
  auto reihe = [&](Ausrichtung a) {
    for (Control* k : kinder_) {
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
        // Writes the fields directly, because SetBounds would call back into this layout. Sizes
        // are clamped at 0 when the strips use up more than the parent has.
        k->left_ = nl, k->top_ = nt, k->width_ = std::max(0, nw), k->height_ = std::max(0, nh);
        k->Melden(Aspekt::Geometrie);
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
    // Walks up from the focused control, so hiding a container also drops the focus of a control
    // nested inside it.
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

bool Control::ShowHint() const {
  // A negative showHint_ means "not set here": the nearest ancestor with a setting decides, and
  // without one hints are off.
  for (const Control* c = this; c; c = c->parent_)
    if (c->showHint_ >= 0) return c->showHint_ == 1;
  return false;
}

void Control::SetShowHint(bool s) {
  showHint_ = s ? 1 : 0;
  AlleMelden(Aspekt::Hinweis);
}

void Control::SetColor(Farbe c) {
  if (c == color_) return;
  color_ = c;
  Melden(Aspekt::Farbe);
}

Schrift Control::Font() const {
  if (parentFont_ && parent_) return parent_->Font();
  return font_;
}

void Control::SetFont(const Schrift& f) {
  // While the font is still inherited, even an equal font is stored, since the call also detaches
  // the control from later changes of its parent's font.
  if (!parentFont_ && f == font_) return;
  font_ = f;
  parentFont_ = false;
  AlleMelden(Aspekt::Schrift);
}

// These setters start from the effective font, so changing one attribute of an inheriting control
// copies all the others from the parent and fixes them.
void Control::SetFontName(const std::string& n) { auto f = Font(); f.Name = n; SetFont(f); }
void Control::SetFontSize(int s) { auto f = Font(); f.Size = s; SetFont(f); }
void Control::SetFontBold(bool b) { auto f = Font(); f.Bold = b; SetFont(f); }
void Control::SetFontItalic(bool b) { auto f = Font(); f.Italic = b; SetFont(f); }
void Control::SetFontUnderline(bool b) { auto f = Font(); f.Underline = b; SetFont(f); }
void Control::SetFontColor(Farbe c) { auto f = Font(); f.Color = c; SetFont(f); }

void Control::AlleMelden(Aspekt a) {
  Melden(a);
  // A font change stops at children with a font of their own, as nothing below them is affected;
  // other aspects reach the whole subtree.
  for (Control* k : kinder_)
    if (a != Aspekt::Schrift || k->parentFont_) k->AlleMelden(a);
}

void Control::SetTabOrder(int t) { tabOrder_ = t; }

void Control::SetAlign(Ausrichtung a) {
  if (a == align_) return;
  align_ = a;
  if (parent_) parent_->KinderAusrichten();
}

void Control::SetCursor(Mauszeiger c) {
  cursor_ = c;
  Melden(Aspekt::Stil);
}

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
    if (!c->visible_ && c->parent_) return false;
  }
  return true;
}

bool Control::CanFocus() const { return NimmtFokus() && Bedienbar(); }

bool Control::Focused() const { return Owner().aktiv_ == this; }

void Control::SetFocus() {
  if (!NimmtFokus()) return;
  Owner().FokusWechsel(this);
}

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
      // FokusWechsel runs OnExit of the previous control, which may keep the focus there; the
      // click then ends before Click().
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

void Control::BenutzerFokus() {
  Ereignis([&] {
    if (!CanFocus()) return;
    Owner().FokusWechsel(this);
  });
}

}  // namespace tessra::gui
