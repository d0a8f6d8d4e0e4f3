#pragma once
// The calendar: a month grid on today's date (weeks start on Sunday) with the month and year
// above it and buttons one month back and forward. Each opening makes a new window that stays on
// top of the program's other windows until the user closes it.
#include "platform/Komponenten.h"

namespace tessra {

class TKalenderForm : public gui::Form {
 public:
  TKalenderForm();
  gui::Label *Monat, *Label1, *Jahr;
  gui::Button *Button1, *Button2;
  gui::MonthCalendar* Calendar1;

  void FormCreate();
  void Calendar1Change();
  void Button1Click();  // "<<<"
  void Button2Click();  // ">>>"

 private:
  void BeschriftungNachziehen();
};

}  // namespace tessra
