#pragma once
// Window layouts as tables: one row per control, from which the component model builds a window.
//
// A window's .cpp holds its table as a plain static array, in creation order (parents before
// their children, menus before their items):
//
//   using namespace gui::layout;
//   const Zeile Layout[] = {
//     // kind    name      parent  left top width height caption  hint  tab  more
//     {Label,   "Label1",   "",     76,  52,  60,  16,  "Kennwort:"},
//     {Edit,    "Password", "",    150,  48, 190,  21,  "", "", 0, {.passwort = "*"}},
//     {Button,  "OKBtn",    "",    150, 100,  90,  27,  "OK", "", 1, {.merkmale = Vorgabe, .modal = mrOk}},
//   };
//
// and the window's constructor builds it, fetches its typed pointers and binds its handlers:
//
//   Aufbauen(*this, Layout);
//   Password = Steuerelement<gui::Edit>("Password");
//   OKBtn->OnClick = [this] { OKBtnClick(); };
//
// What a column means depends on the kind: the caption is an edit's or combo box's text, a menu
// item's caption, a status panel's text; a status panel's width is its panel width. A hint given
// is shown. Rows without a place (menus, timers) leave the numbers 0.
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/Komponenten.h"

namespace tessra::gui::layout {

// The kinds of component a table can hold.
enum Steuerart {
  Label, Edit, Memo, Button, BitBtn, SpeedButton, ToolButton, CheckBox, ComboBox, ListBox, Panel, Image,
  Bevel, ToolBar, StatusBar, StatusPanel, DatePicker, MonthCalendar, DirectoryListBox, FileListBox, MainMenu, MenuItem, Timer
};

// Flags set on a row, combined with |.
enum Merkmal : unsigned {
  Unsichtbar = 1u << 0,     // Visible false
  Gesperrt = 1u << 1,       // Enabled false
  Vorgabe = 1u << 2,        // the default button (Enter)
  Abbruch = 1u << 3,        // the cancel button (Escape)
  FesteGroesse = 1u << 4,   // label: AutoSize false
  Umbruch = 1u << 5,        // label, memo: WordWrap
  Deckend = 1u << 6,        // label: Transparent false (its colour shows)
  Strecken = 1u << 7,       // image: Stretch
  Proportional = 1u << 8,   // image: Proportional
  Sortiert = 1u << 9,       // lists: Sorted
  NurLesen = 1u << 10,      // edit: ReadOnly
  HinweisZeigen = 1u << 11, // ShowHint true without a hint of its own
  Zentriert = 1u << 12,     // image: Center
  Angehakt = 1u << 13,      // check box: Checked at start
  OhneRand = 1u << 14,      // edit, memo: BorderStyle none (no frame around the text)
};
inline constexpr unsigned operator|(Merkmal a, Merkmal b) { return unsigned(a) | unsigned(b); }

// Font style bits.
inline constexpr unsigned Fett = 1, Kursiv = 2, Unterstrichen = 4;

// The font where a row sets it: unset parts stay as the parent's.
struct Schriftwahl {
  const char* name = "";
  int groesse = 0;
  unsigned stil = 0;
  std::optional<Farbe> farbe = {};
  bool Gesetzt() const { return *name || groesse || stil || farbe; }
};

// The columns most rows leave out; written with designated initializers, in this order.
struct Mehr {
  unsigned merkmale = 0;
  Schriftwahl schrift = {};
  std::optional<Farbe> farbe = {};         // background
  int maxLaenge = 0;                  // edit, combo box: characters the user may type
  std::vector<std::string> items = {};     // combo and list boxes
  const char* kurz = "";              // menu item: shortcut ("Ctrl+F", "F1")
  const char* passwort = "";          // edit: password character
  const char* maske = "";             // file list: mask ("*.ABR")
  int modal = mrNone;                 // button: modal result
  int intervall = 0;                  // timer: milliseconds (0 = as created)
  Ausrichtung align = Ausrichtung::Keine;
  Mauszeiger zeiger = Mauszeiger::Standard;
  std::optional<Textausrichtung> textausrichtung = {};  // label, edit
  std::optional<PanelRand> rand = {};      // panel: BevelOuter
  std::optional<BevelForm> bevelForm = {};
  std::optional<BevelArt> bevelArt = {};
  int knopfBreite = 0, knopfHoehe = 0;  // toolbar: size of its buttons
};

struct Zeile {
  Steuerart art;
  const char* name;
  const char* eltern = "";  // parent's name; "" = the form (menu items: their menu or item)
  int links = 0, oben = 0, breite = 0, hoehe = 0;
  const char* text = "";     // caption or text
  const char* hinweis = "";
  int tab = -1;              // tab order; -1 = as created
  Mehr mehr = {};
};

// Creates the components of the rows on the form, in table order. Throws std::logic_error for an
// unknown parent, a parent of the wrong kind or a name used twice.
void Aufbauen(Form& form, std::span<const Zeile> zeilen);

}  // namespace tessra::gui::layout
