/*
 * Asks for the password and passes the input on through the program's shared state, without
 * judging it.
 */
#pragma once
// The start-up password window.
#include "platform/Komponenten.h"

namespace tessra {

class TPasswordDlg : public gui::Form {
 public:
  TPasswordDlg();
  gui::Label* Label1;
  gui::Edit* Password;
  gui::Button* OKBtn;
  gui::Button* CancelBtn;
  gui::Label* Label2;
  gui::ComboBox* BenutzerComboBox;
  gui::Image* Image1;

  void OKBtnClick();
  void CancelBtnClick();
};

}  // namespace tessra
