#pragma once
// Base of the component model: colours, fonts, the kinds of change the renderer is told of,
// named components and visible controls.
// Windows include platform/Komponenten.h, which brings every part.
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tessra::gui {

// Colours as the window system writes them: $00BBGGRR. System colours have the top byte set.
using Farbe = std::int32_t;
inline constexpr Farbe clBlack = 0x000000, clMaroon = 0x000080, clGreen = 0x008000, clOlive = 0x008080,
                       clNavy = 0x800000, clPurple = 0x800080, clTeal = 0x808000, clGray = 0x808080,
                       clSilver = 0xC0C0C0, clRed = 0x0000FF, clLime = 0x00FF00, clYellow = 0x00FFFF,
                       clBlue = 0xFF0000, clFuchsia = 0xFF00FF, clAqua = 0xFFFF00, clWhite = 0xFFFFFF;
inline constexpr Farbe clScrollBar = Farbe(0xFF000000u), clBackground = Farbe(0xFF000001u),
                       clWindow = Farbe(0xFF000005u), clWindowText = Farbe(0xFF000008u),
                       clHighlight = Farbe(0xFF00000Du), clBtnFace = Farbe(0xFF00000Fu),
                       clGrayText = Farbe(0xFF000011u), clBtnText = Farbe(0xFF000012u),
                       clInfoBk = Farbe(0xFF000018u), clHotLight = Farbe(0xFF00001Au);
inline bool IstSystemfarbe(Farbe f) { return f < 0; }
// Red, green and blue of a colour; system colours become their usual light-theme values.
void FarbeRGB(Farbe f, int& rot, int& gruen, int& blau);

// Modal results.
inline constexpr int mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6,
                     mrNo = 7, mrAll = 8, mrClose = 11;

struct Schrift {
  std::string Name = "Tahoma";
  int Size = 8;  // points
  bool Bold = false, Italic = false, Underline = false;
  Farbe Color = clWindowText;
  friend bool operator==(const Schrift&, const Schrift&) = default;
};

enum class Ausrichtung { Keine, Oben, Unten, Links, Rechts, Fuellend };  // Align
enum class Mauszeiger { Standard, Hand, Sanduhr, Text };
enum class Textausrichtung { Links, Rechts, Mitte };
enum class Fensterposition { Entworfen, Bildschirmmitte, Hauptfenstermitte };
enum class Rahmenart { Veraenderlich, Dialog, Einfach, Werkzeugfenster, Keiner };
enum class Fensterzustand { Normal, Maximiert, Minimiert };
enum class ComboArt { DropDown, DropDownList };  // free text / fixed list
enum class BevelForm { Box, Frame, TopLine, BottomLine, LeftLine, RightLine, Spacer };
enum class BevelArt { Vertieft, Erhaben };
enum class PanelRand { Keiner, Vertieft, Erhaben };
enum class Rollbalken { Keine, Waagrecht, Senkrecht, Beide };
enum class Schliessaktion { Keine, Verbergen, Freigeben, Minimieren };

// What changed, for the renderer.
enum class Aspekt {
  Geometrie, Sichtbar, Aktiv, Text, Hinweis, Farbe, Schrift, Inhalt, Auswahl, Fokus, Bild, Stil,
  Reihenfolge, Menue, Zeitgeber, Fenster
};

class Form;
class Control;

// Every named part of a form.
class Komponente {
 public:
  Komponente(Form& owner, std::string name);
  virtual ~Komponente();
  Komponente(const Komponente&) = delete;
  Komponente& operator=(const Komponente&) = delete;

  const std::string& Name() const { return name_; }
  Form& Owner() const { return *owner_; }
  int Tag() const { return tag_; }
  void SetTag(int t) { tag_ = t; }
  // Kind of component ("Edit", "Button", ...), for messages and the renderer.
  virtual const char* Art() const = 0;

 protected:
  void Melden(Aspekt a);  // tells the renderer

 private:
  Form* owner_;
  std::string name_;
  int tag_ = 0;
};

// A visible component with a place on its parent.
class Control : public Komponente {
 public:
  Control(Form& owner, Control* parent, std::string name);
  ~Control() override;

  Control* Parent() const { return parent_; }
  void SetParent(Control* p);
  const std::vector<Control*>& Kinder() const { return kinder_; }  // z-order, last on top

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetLeft(int v) { SetBounds(v, top_, width_, height_); }
  void SetTop(int v) { SetBounds(left_, v, width_, height_); }
  void SetWidth(int v) { SetBounds(left_, top_, v, height_); }
  void SetHeight(int v) { SetBounds(left_, top_, width_, v); }
  virtual void SetBounds(int l, int t, int w, int h);
  int ClientWidth() const { return width_; }
  int ClientHeight() const { return height_; }

  bool Visible() const { return visible_; }
  virtual void SetVisible(bool v);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  bool Showing() const;  // visible together with every parent
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool e);

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& c);
  const std::string& Hint() const { return hint_; }
  void SetHint(const std::string& h);
  bool ShowHint() const;  // own setting, else the parent's
  void SetShowHint(bool s);

  Farbe Color() const { return color_; }
  void SetColor(Farbe c);
  Schrift Font() const;  // own font, or the parent's while ParentFont
  bool ParentFont() const { return parentFont_; }
  void SetFont(const Schrift& f);
  void SetFontName(const std::string& n);
  void SetFontSize(int s);
  void SetFontBold(bool b);
  void SetFontItalic(bool b);
  void SetFontUnderline(bool b);
  void SetFontColor(Farbe c);

  int TabOrder() const { return tabOrder_; }
  void SetTabOrder(int t);
  bool TabStop() const { return tabStop_; }
  void SetTabStop(bool t) { tabStop_ = t; }
  Ausrichtung Align() const { return align_; }
  void SetAlign(Ausrichtung a);
  Mauszeiger Cursor() const { return cursor_; }
  void SetCursor(Mauszeiger c);
  void BringToFront();
  void SendToBack();

  // Focus: only input controls take it.
  virtual bool NimmtFokus() const { return false; }
  bool CanFocus() const;  // takes focus, shown and enabled
  bool Focused() const;
  void SetFocus();

  // Runs OnClick as the program does (Button: also the modal result).
  virtual void Click();
  // Paints waiting changes now (a handler that works long and shows its progress).
  void Repaint();
  void Refresh() { Repaint(); }

  std::function<void()> OnClick, OnDblClick, OnEnter, OnExit, OnMouseMove;
  std::function<void(char32_t& taste)> OnKeyPress;  // set taste to 0 to drop the key

  // The user's input. Each does nothing when the control is not usable (hidden or disabled).
  bool Bedienbar() const;  // shown and enabled, with every parent (the form: enabled)
  virtual void BenutzerKlick();
  virtual void BenutzerDoppelklick();
  void BenutzerMausBewegung();
  void BenutzerFokus();  // the user puts the focus here

 protected:
  void AlleMelden(Aspekt a);  // this control and its children that inherit (fonts)
  void KinderAusrichten();

 private:
  friend class Form;
  Control* parent_ = nullptr;
  std::vector<Control*> kinder_;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  bool visible_ = true, enabled_ = true;
  std::string caption_, hint_;
  int showHint_ = -1;  // -1: as the parent
  Farbe color_ = clBtnFace;
  Schrift font_;
  bool parentFont_ = true;
  int tabOrder_ = 0;
  bool tabStop_ = true;
  Ausrichtung align_ = Ausrichtung::Keine;
  Mauszeiger cursor_ = Mauszeiger::Standard;
};

}  // namespace tessra::gui
