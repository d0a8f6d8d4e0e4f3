#pragma once
// The window component model: forms and controls as plain C++ objects, without Qt.
//
// A window is a class deriving from gui::Form. Its controls are rows of a layout table
// (platform/Layout.h) that its constructor builds; the class fetches its typed pointers by name,
// binds its handlers and holds its logic:
//
//   const gui::layout::Zeile BeispielLayout[] = {
//     {Edit,   "GehaltEdit", "", 10, 10, 100, 21},
//     {Button, "OKBtn",      "", 10, 50,  75, 25, "OK", "", -1, {.modal = gui::mrOk}},
//   };
//   class TBeispielForm : public gui::Form {
//    public:
//     TBeispielForm() : Form("BeispielForm") {
//       SetCaption("Beispiel"); SetBounds(0, 0, 300, 120);
//       gui::layout::Aufbauen(*this, BeispielLayout);
//       GehaltEdit = Steuerelement<gui::Edit>("GehaltEdit");
//       OKBtn = Steuerelement<gui::Button>("OKBtn");
//       GehaltEdit->OnChange = [this] { GehaltEditChange(); };
//       OnCreate = [this] { FormCreate(); };
//     }
//     gui::Edit* GehaltEdit; gui::Button* OKBtn;
//     ...
//   };
//   auto form = gui::Erzeuge<TBeispielForm>();   // constructs and runs OnCreate once
//   int r = form->ShowModal();                   // mrOk, mrCancel, ...
//
// Controls can also be made one by one: Neu<gui::Edit>("GehaltEdit", this, 10, 10, 100, 21).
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
//
// The model is split by control family; this header brings every part.
#include "platform/KomponentenBasis.h"
#include "platform/KomponentenDateien.h"
#include "platform/KomponentenFlaechen.h"
#include "platform/KomponentenForm.h"
#include "platform/KomponentenKnoepfe.h"
#include "platform/KomponentenListen.h"
#include "platform/KomponentenMenue.h"
#include "platform/KomponentenText.h"
