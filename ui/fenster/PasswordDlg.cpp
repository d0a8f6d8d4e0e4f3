/*
 * Asks for the password at log-in and leaves the input in Zustand().EingegebenesKennwort. The
 * buttons do two things each: the click handler stores or clears the text, and the modal result
 * from the layout tells the caller which one was pressed. Whether the password is right is not
 * decided here.
 */
#include "ui/fenster/PasswordDlg.h"

#include "app/zustand/Zustand.h"
#include "platform/Layout.h"

namespace tessra {

namespace {

using namespace gui::layout;

// The user name and its label are locked, which leaves the password field, first in the tab order,
// as the only input.
const Zeile PasswordDlgLayout[] = {
    // kind     name                parent left top width height caption / text     hint tab more
    {Image,    "Image1",            "",   12,  12,  48,  48},
    {Label,    "Label2",            "",   76,  18,  60,  16, "Name:", "", -1, {.merkmale = Gesperrt}},
    {ComboBox, "BenutzerComboBox",  "",  150,  14, 190,  21, "Tessra-Benutzer", "", -1, {.merkmale = Gesperrt}},
    {Label,    "Label1",            "",   76,  52,  60,  16, "Kennwort:"},
    {Edit,     "Password",          "",  150,  48, 190,  21, "", "", 0, {.passwort = "*"}},
    {Button,   "OKBtn",             "",  150, 100,  90,  27, "OK", "", 1, {.merkmale = Vorgabe, .modal = gui::mrOk}},
    {Button,   "CancelBtn",         "",  250, 100,  90,  27, "Abbrechen", "", 2, {.merkmale = Abbruch, .modal = gui::mrCancel}},
};

}  // namespace

TPasswordDlg::TPasswordDlg() : Form("PasswordDlg") {
  SetCaption("Anmelden bei Tessra");
  SetBorderStyle(gui::Rahmenart::Dialog);
  SetPosition(gui::Fensterposition::Bildschirmmitte);
  SetBounds(0, 0, 360, 150);
  gui::layout::Aufbauen(*this, PasswordDlgLayout);
  // The lookups go by name, so they have to follow Aufbauen, which creates the controls.
  Image1 = Steuerelement<gui::Image>("Image1");
  Label2 = Steuerelement<gui::Label>("Label2");
  BenutzerComboBox = Steuerelement<gui::ComboBox>("BenutzerComboBox");
  Label1 = Steuerelement<gui::Label>("Label1");
  Password = Steuerelement<gui::Edit>("Password");
  OKBtn = Steuerelement<gui::Button>("OKBtn");
  CancelBtn = Steuerelement<gui::Button>("CancelBtn");
  OKBtn->OnClick = [this] { OKBtnClick(); };
  CancelBtn->OnClick = [this] { CancelBtnClick(); };
}

// Taken exactly as typed: blanks and upper or lower case are kept.
void TPasswordDlg::OKBtnClick() { Zustand().EingegebenesKennwort = Password->Text(); }

// Clearing keeps an earlier entry from being taken for this one.
void TPasswordDlg::CancelBtnClick() { Zustand().EingegebenesKennwort.clear(); }

}  // namespace tessra
