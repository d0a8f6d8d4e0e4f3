#pragma once
// The window component model: forms and controls as plain C++ objects, without Qt.
//
// A window is a class deriving from gui::Form that builds its controls in its constructor and binds
// its handlers there:
//
//   class TBeispielForm : public gui::Form {
//    public:
//     TBeispielForm() : Form("BeispielForm") {
//       SetCaption("Beispiel"); SetBounds(0, 0, 300, 120);
//       GehaltEdit = Neu<gui::Edit>("GehaltEdit", this, 10, 10, 100, 21);
//       OKBtn = Neu<gui::Button>("OKBtn", this, 10, 50, 75, 25);
//       OKBtn->SetCaption("OK");
//       OKBtn->SetModalResult(gui::mrOk);
//       GehaltEdit->OnChange = [this] { GehaltEditChange(); };
//       OnCreate = [this] { FormCreate(); };
//     }
//     gui::Edit* GehaltEdit; gui::Button* OKBtn;
//     ...
//   };
//   auto form = gui::Erzeuge<TBeispielForm>();   // constructs and runs OnCreate once
//   int r = form->ShowModal();                   // mrOk, mrCancel, ...
//
// The form owns its components; pointers stay valid for the form's life. Components are found by
// name (case-insensitive): form->FindComponent("GehaltEdit"), form->Finde<gui::Edit>("GehaltEdit").
//
// Properties are read as X() and written with SetX(v). Event rules, as the windows rely on them:
//   - Edit/Memo: SetText from the program runs OnChange when the text changes, as the user's typing does.
//   - CheckBox: SetChecked from the program runs OnClick when the state changes, as the user's click does.
//   - ComboBox: SetItemIndex/SetText from the program run no handler; only the user's choice
//     (BenutzerWaehlt: OnClick, then OnSelect or, without one, OnChange) or typing (OnChange) does.
//   - ListBox: SetItemIndex runs nothing; the user's click runs OnClick.
//   - DatePicker: SetDate runs nothing; the user's choice runs OnChange.
//   - Focus: SetFocus and the user's focus change run OnExit of the control that had the focus, then
//     OnEnter of the new one. An OnExit handler may put the focus elsewhere (usually back); the
//     change then goes there.
//   - Button: a click sets the form's ModalResult to the button's ModalResult, then runs OnClick.
//     Ordinary buttons take the focus first (so a field's OnExit runs before the click; when that
//     handler keeps the focus in the field, the click is dropped). Speed and tool buttons never take
//     the focus.
// Input as the user makes it goes through the Benutzer...() methods; the Qt renderer calls them, and
// tests call them to play the user. An exception derived from std::runtime_error that leaves a
// handler run this way ends that handler and is shown as a message (MeldungZeigen(what())), as the
// framework's application object does; other exceptions (std::logic_error, SkriptFehler) pass through.
//
// Showing: ShowModal() and Show() go through the form host of Dienste() (platform/Dienste.h): in
// the program the Qt renderer, in tests a scripted host that runs the test's function for the form.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Uhr.h"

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
  // Selection in characters.
  int SelStart() const { return selStart_; }
  int SelLength() const { return selLength_; }
  void SetSelStart(int s);
  void SetSelLength(int l);
  void SelectAll();
  std::string SelText() const;

  std::function<void()> OnChange;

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
  int selStart_ = 0, selLength_ = 0;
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

// List of texts shared by combo and list boxes.
class ListenControl : public Control {
 public:
  using Control::Control;
  bool NimmtFokus() const override { return true; }
  const std::vector<std::string>& Items() const { return items_; }
  int Count() const { return int(items_.size()); }
  virtual void SetItems(const std::vector<std::string>& items);
  int AddItem(const std::string& item);  // index where it went (sorted lists sort it in)
  virtual void ClearItems();
  int IndexOf(std::string_view text) const;  // exact match, -1 when absent
  bool Sorted() const { return sorted_; }
  void SetSorted(bool s);
  int ItemIndex() const { return itemIndex_; }
  virtual void SetItemIndex(int i);  // no event

 protected:
  void Sortieren();
  std::vector<std::string> items_;
  int itemIndex_ = -1;
  bool sorted_ = false;
};

class ComboBox : public ListenControl {
 public:
  ComboBox(Form& owner, Control* parent, std::string name);
  const char* Art() const override { return "ComboBox"; }
  ComboArt Style() const { return style_; }
  void SetStyle(ComboArt s);
  const std::string& Text() const { return text_; }
  // No event. A fixed-list box takes only a text of its list (else the text stays).
  void SetText(const std::string& t);
  void SetItemIndex(int i) override;  // no event; Text follows
  void ClearItems() override;  // the text stays (a fixed-list box: only when still in the list)
  void SetItems(const std::vector<std::string>& items) override;
  int DropDownCount() const { return dropDownCount_; }
  void SetDropDownCount(int n) { dropDownCount_ = n; }
  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int m) { maxLength_ = m; }

  std::function<void()> OnChange, OnSelect;

  // The user picks an item: OnClick, then OnSelect (or OnChange when there is no OnSelect).
  void BenutzerWaehlt(int index);
  void BenutzerWaehlt(const std::string& item);  // by text; throws when absent
  // The user types into the free-text box (takes the focus first): OnChange.
  void BenutzerTippt(const std::string& zeichen);
  void BenutzerSetztText(const std::string& text);

 private:
  void TextBehalten();
  ComboArt style_ = ComboArt::DropDown;
  std::string text_;
  int dropDownCount_ = 8, maxLength_ = 0;
};

class ListBox : public ListenControl {
 public:
  ListBox(Form& owner, Control* parent, std::string name);
  const char* Art() const override { return "ListBox"; }
  bool MultiSelect() const { return multiSelect_; }
  void SetMultiSelect(bool m);
  bool Selected(int i) const;
  void SetSelected(int i, bool s);
  int TopIndex() const { return topIndex_; }
  void SetTopIndex(int t);
  void SetItemIndex(int i) override;

  // The user clicks an item: selection, then OnClick.
  void BenutzerWaehlt(int index);
  void BenutzerDoppelklick() override;

 private:
  bool multiSelect_ = false;
  std::vector<bool> selected_;
  int topIndex_ = 0;
};

class Panel : public Control {
 public:
  Panel(Form& owner, Control* parent, std::string name);
  const char* Art() const override { return "Panel"; }
  PanelRand BevelOuter() const { return bevelOuter_; }
  void SetBevelOuter(PanelRand r);

 private:
  PanelRand bevelOuter_ = PanelRand::Erhaben;
};

class Image : public Control {
 public:
  Image(Form& owner, Control* parent, std::string name);
  const char* Art() const override { return "Image"; }
  const std::string& Picture() const { return picture_; }  // file path; empty: no picture
  void SetPicture(const std::string& datei);
  bool Stretch() const { return stretch_; }
  void SetStretch(bool s);
  bool Center() const { return center_; }
  void SetCenter(bool c);
  bool Proportional() const { return proportional_; }
  void SetProportional(bool p);

 private:
  std::string picture_;
  bool stretch_ = false, center_ = false, proportional_ = false;
};

class Bevel : public Control {
 public:
  Bevel(Form& owner, Control* parent, std::string name);
  const char* Art() const override { return "Bevel"; }
  BevelForm Shape() const { return shape_; }
  void SetShape(BevelForm s);
  BevelArt Style() const { return style_; }
  void SetStyle(BevelArt s);

 private:
  BevelForm shape_ = BevelForm::Box;
  BevelArt style_ = BevelArt::Vertieft;
};

// Toolbar along the top; Anordnen() lines its buttons up left to right.
class ToolBar : public Control {
 public:
  ToolBar(Form& owner, Control* parent, std::string name);
  const char* Art() const override { return "ToolBar"; }
  int ButtonWidth() const { return buttonWidth_; }
  int ButtonHeight() const { return buttonHeight_; }
  void SetButtonSize(int w, int h) { buttonWidth_ = w, buttonHeight_ = h; }
  void Anordnen(int abstand = 0);  // visible children in creation order, each ButtonWidth wide

 private:
  int buttonWidth_ = 23, buttonHeight_ = 22;
};

class StatusBar : public Control {
 public:
  struct StatusPanel {
    std::string Text;
    int Width = 50;
  };
  StatusBar(Form& owner, Control* parent, std::string name);
  const char* Art() const override { return "StatusBar"; }
  bool SimplePanel() const { return simplePanel_; }  // one text over the whole bar
  void SetSimplePanel(bool s);
  const std::string& SimpleText() const { return simpleText_; }
  void SetSimpleText(const std::string& t);
  const std::vector<StatusPanel>& Panels() const { return panels_; }
  int AddPanel(int breite, const std::string& text = "");
  void SetPanelText(int i, const std::string& t);

 private:
  bool simplePanel_ = true;
  std::string simpleText_;
  std::vector<StatusPanel> panels_;
};

// Date picker (date only).
class DatePicker : public Control {
 public:
  DatePicker(Form& owner, Control* parent, std::string name);
  const char* Art() const override { return "DatePicker"; }
  bool NimmtFokus() const override { return true; }
  const Zeitpunkt& Date() const { return date_; }
  void SetDate(const Zeitpunkt& d);  // no event
  std::string Text() const;          // "dd.MM.yyyy"
  std::function<void()> OnChange;
  void BenutzerSetztDatum(const Zeitpunkt& d);  // OnChange

 private:
  Zeitpunkt date_;
};

class FileListBox;

// Folder list: the current folder with its subfolders.
class DirectoryListBox : public Control {
 public:
  DirectoryListBox(Form& owner, Control* parent, std::string name);
  const char* Art() const override { return "DirectoryListBox"; }
  bool NimmtFokus() const override { return true; }
  const std::filesystem::path& Directory() const { return directory_; }
  void SetDirectory(const std::filesystem::path& p);  // OnChange when it changes; the file list follows
  std::vector<std::string> Unterordner() const;        // names of the subfolders, sorted
  FileListBox* FileList() const { return fileList_; }
  void SetFileList(FileListBox* f);
  std::function<void()> OnChange;
  void BenutzerWaehltOrdner(const std::filesystem::path& p);

 private:
  std::filesystem::path directory_;
  FileListBox* fileList_ = nullptr;
};

// File list: the files of a folder matching a mask ("*.ABR"; several separated by ";"),
// compared without regard to case.
class FileListBox : public ListBox {
 public:
  FileListBox(Form& owner, Control* parent, std::string name);
  const char* Art() const override { return "FileListBox"; }
  const std::filesystem::path& Directory() const { return directory_; }
  void SetDirectory(const std::filesystem::path& p);
  const std::string& Mask() const { return mask_; }
  void SetMask(const std::string& m);
  void Update();                           // reads the folder again
  std::filesystem::path FileName() const;  // full path of the selected file, empty when none

 private:
  std::filesystem::path directory_;
  std::string mask_ = "*.*";
};

class MenuItem : public Komponente {
 public:
  MenuItem(Form& owner, MenuItem* parent, std::string name);
  const char* Art() const override { return "MenuItem"; }
  MenuItem* Parent() const { return parent_; }
  const std::vector<MenuItem*>& Items() const { return items_; }
  // Adds a sub-item; caption "-" makes a separator; shortcut like "Ctrl+F", "F1".
  MenuItem* Neu(const std::string& name, const std::string& caption, const std::string& shortcut = "");
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& c);
  const std::string& ShortCut() const { return shortCut_; }
  void SetShortCut(const std::string& s);
  const std::string& Hint() const { return hint_; }
  void SetHint(const std::string& h) { hint_ = h; }
  bool Visible() const { return visible_; }
  void SetVisible(bool v);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool e);
  bool Checked() const { return checked_; }
  void SetChecked(bool c);
  bool IstTrenner() const { return caption_ == "-"; }

  std::function<void()> OnClick;
  void Click();           // runs OnClick
  void BenutzerKlick();   // only when it and its parents are visible and enabled

 private:
  MenuItem* parent_;
  std::vector<MenuItem*> items_;
  std::string caption_, shortCut_, hint_;
  bool visible_ = true, enabled_ = true, checked_ = false;
};

// Menu bar of a form: its items are the menus.
class MainMenu : public MenuItem {
 public:
  MainMenu(Form& owner, Control* parent, std::string name);
  const char* Art() const override { return "MainMenu"; }
};

class Timer : public Komponente {
 public:
  Timer(Form& owner, Control* parent, std::string name);
  ~Timer() override;
  const char* Art() const override { return "Timer"; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool e);
  int Interval() const { return interval_; }  // milliseconds
  void SetInterval(int ms);
  std::function<void()> OnTimer;
  void Ausloesen();  // one tick: OnTimer when enabled

 private:
  bool enabled_ = true;
  int interval_ = 1000;
};

// A window. Width/Height are the client area (below the menu bar).
class Form : public Control {
 public:
  explicit Form(std::string name);
  ~Form() override;
  const char* Art() const override { return "Form"; }

  // Creates a component of this form. parent nullptr means the form itself.
  template <class T>
  T* Neu(const std::string& name, Control* parent = nullptr) {
    auto k = std::make_unique<T>(*this, parent ? parent : this, name);
    T* p = k.get();
    Aufnehmen(std::move(k));
    return p;
  }
  template <class T>
  T* Neu(const std::string& name, Control* parent, int left, int top, int width, int height) {
    T* p = Neu<T>(name, parent);
    p->SetBounds(left, top, width, height);
    return p;
  }

  Komponente* FindComponent(std::string_view name) const;  // nullptr when absent
  template <class T>
  T& Finde(std::string_view name) const {
    T* p = dynamic_cast<T*>(FindComponent(name));
    if (!p) throw std::logic_error("Komponente fehlt: " + Name() + "." + std::string(name));
    return *p;
  }
  const std::vector<std::unique_ptr<Komponente>>& Components() const { return komponenten_; }

  Fensterposition Position() const { return position_; }
  void SetPosition(Fensterposition p) { position_ = p; }
  Rahmenart BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(Rahmenart r);
  Fensterzustand WindowState() const { return windowState_; }
  void SetWindowState(Fensterzustand z);
  bool StayOnTop() const { return stayOnTop_; }
  void SetStayOnTop(bool s);
  bool KeyPreview() const { return keyPreview_; }  // the form's OnKeyPress sees keys first
  void SetKeyPreview(bool k) { keyPreview_ = k; }
  MainMenu* Menu() const { return menu_; }
  void SetMenu(MainMenu* m);
  void SetClientSize(int w, int h) { SetBounds(Left(), Top(), w, h); }

  Control* ActiveControl() const { return aktiv_; }
  void SetActiveControl(Control* c);  // same as c->SetFocus()
  // Controls in tab order (depth first by parent), all of them.
  std::vector<Control*> TabFolge() const;

  // Showing.
  void SetVisible(bool v) override;  // Show()/Hide() come here
  int ShowModal();                   // returns the modal result
  bool Modal() const { return modal_; }
  int ModalResult() const { return modalResult_; }
  void SetModalResult(int r);  // non-zero ends a modal showing
  void Close();                // modal: ModalResult mrCancel; else OnCloseQuery/OnClose and hide
  bool Erzeugt() const { return erzeugt_; }
  void Create();  // runs OnCreate once

  std::function<void()> OnCreate, OnShow, OnHide, OnActivate, OnDeactivate, OnResize, OnDestroy;
  std::function<void(bool& canClose)> OnCloseQuery;
  std::function<void(Schliessaktion& action)> OnClose;

  // The user's actions on the window.
  void BenutzerSchliesst();                      // the window's close box
  void BenutzerTab(bool rueckwaerts = false);    // Tab / Shift+Tab
  void BenutzerEingabetaste();                   // Enter: the default button
  Button* DefaultButton() const;                 // usable default button, or nullptr
  void BenutzerEscape();                         // Escape: the cancel button
  void BenutzerAktiviert();                      // OnActivate
  void BenutzerGroesse(int breite, int hoehe);   // new client size

  // For the form host: the modal result is set; runs OnCloseQuery and OnClose. false: stays open.
  bool ModalEndeVersuchen();

  // The renderer's observer: called for every change of a component of this form.
  std::function<void(Komponente&, Aspekt)> Beobachter;

 private:
  friend class Control;
  friend class Komponente;
  friend class MenuItem;
  void Aufnehmen(std::unique_ptr<Komponente> k);
  void FokusWechsel(Control* neu);
  void ErstenFokusSetzen();
  bool SchliessenErlaubt();

  std::vector<std::unique_ptr<Komponente>> komponenten_;
  Fensterposition position_ = Fensterposition::Entworfen;
  Rahmenart borderStyle_ = Rahmenart::Veraenderlich;
  Fensterzustand windowState_ = Fensterzustand::Normal;
  bool stayOnTop_ = false, keyPreview_ = false;
  MainMenu* menu_ = nullptr;
  Control* aktiv_ = nullptr;
  bool fokusWechsel_ = false;
  Control* umgeleitet_ = nullptr;
  bool umleitung_ = false;
  bool perTastatur_ = false;  // the focus moves by Tab, not by the mouse
  bool modal_ = false, erzeugt_ = false, zerstoert_ = false;
  int modalResult_ = mrNone;
};

// Constructs a window and runs its OnCreate.
template <class F, class... A>
std::unique_ptr<F> Erzeuge(A&&... a) {
  auto f = std::make_unique<F>(std::forward<A>(a)...);
  f->Create();
  return f;
}

}  // namespace tessra::gui
