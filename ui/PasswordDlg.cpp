/*
 * Builds a sign-in dialog that asks for a password only and hands it on through shared program
 * state. OK copies the typed text into Zustand().EingegebenesKennwort and Cancel empties that
 * field. Nothing is compared here, so whoever opens the dialog has to judge the entry afterwards.
 */
#include "ui/PasswordDlg.h"

#include "app/Zustand.h"

namespace tessra {

TPasswordDlg::TPasswordDlg() : Form("PasswordDlg") {
  SetCaption("Anmelden bei Varnelo Dozerevadorodaz");
  SetBorderStyle(gui::Rahmenart::Dialog);
  SetPosition(gui::Fensterposition::Bildschirmmitte);
  SetBounds(0, 0, 360, 150);
  Image1 = Neu<gui::Image>("Image1", nullptr, 12, 12, 48, 48);
  Label2 = Neu<gui::Label>("Label2", nullptr, 76, 18, 60, 16);
  Label2->SetCaption("Name:");
  Label2->SetEnabled(false);
  BenutzerComboBox = Neu<gui::ComboBox>("BenutzerComboBox", nullptr, 150, 14, 190, 21);
  BenutzerComboBox->SetText("Tessra-Benutzer");
  // The name box shows a fixed text and is disabled, so the password is the only input; it also
  // comes first in the tab order.
  BenutzerComboBox->SetEnabled(false);
  Label1 = Neu<gui::Label>("Label1", nullptr, 76, 52, 60, 16);
  Label1->SetCaption("Kennwort:");
  Password = Neu<gui::Edit>("Password", nullptr, 150, 48, 190, 21);
  Password->SetPasswordChar("*");
  OKBtn = Neu<gui::Button>("OKBtn", nullptr, 150, 100, 90, 27);
  OKBtn->SetCaption("OK");
  OKBtn->SetDefault(true);
  OKBtn->SetModalResult(gui::mrOk);
  OKBtn->OnClick = [this] { OKBtnClick(); };
  CancelBtn = Neu<gui::Button>("CancelBtn", nullptr, 250, 100, 90, 27);
  CancelBtn->SetCaption("Abbrechen");
  CancelBtn->SetCancel(true);
  CancelBtn->SetModalResult(gui::mrCancel);
  CancelBtn->OnClick = [this] { CancelBtnClick(); };
  Password->SetTabOrder(0);
  OKBtn->SetTabOrder(1);
  CancelBtn->SetTabOrder(2);
}

void TPasswordDlg::OKBtnClick() { Zustand().EingegebenesKennwort = Password->Text(); }

// Clearing matters because the field outlives the dialog: without it, an earlier entry would still
// be there after a cancel.
void TPasswordDlg::CancelBtnClick() { Zustand().EingegebenesKennwort.clear(); }

}  // namespace tessra
