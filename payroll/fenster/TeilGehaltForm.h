#pragma once
// "Gehalt berechnen": the salary for part of a month. Its day field also holds
// the month's social-insurance days of the employee window, which the
// calculation run takes from it.
#include <optional>
#include <string>

#include "payroll/fenster/Rechnerhilfen.h"
#include "platform/Komponenten.h"

namespace tessra {

class TTeilGehaltForm : public gui::Form {
 public:
  TTeilGehaltForm();
  gui::Edit *MonatsGehaltEdit, *TageEdit, *Tage_MonatEdit, *GehaltEdit;
  gui::Button *BerechnenButton, *Button1, *Button2;
  gui::Label* Label8;

  // The launcher: prefilled from the employee window dn, shown modally.
  void Starten(gui::Form& dn);

  // The employee window's social-insurance days, taken over as they are (the
  // typing rule of the day field is for what the user types here).
  void TageUebernehmen(const std::string& tage);

  void FormShow();
  void TageEditChange();
  void BerechnenButtonClick();
  void Button1Click();  // transfer
  void Label8Click();   // the health-insurance fund's calendar

 private:
  gui::Form* dn_ = nullptr;
  std::optional<DNSchluessel> berechnetFuer_;
  bool uebernehmen_ = false;
};

}  // namespace tessra
