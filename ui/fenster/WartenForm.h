#pragma once
// The splash window shown while the program starts; its timer closes it.
#include "platform/Komponenten.h"

namespace tessra {

class TWartenForm : public gui::Form {
 public:
  TWartenForm();
  gui::Image* Image1;
  gui::Image* Image2;
  gui::Label* Label1;
  gui::Timer* Timer1;

  void Timer1Timer();
};

}  // namespace tessra
