/*
 * Sets up a small start-up window that stays on top and closes itself through a timer.
 */
#include "ui/WartenForm.h"

namespace tessra {

TWartenForm::TWartenForm() : Form("WartenForm") {
  SetCaption(" Varnelo Dozerevadorodaz");
  SetBorderStyle(gui::Rahmenart::Werkzeugfenster);
  SetStayOnTop(true);
  SetColor(gui::clWhite);
  SetPosition(gui::Fensterposition::Bildschirmmitte);
  SetBounds(0, 0, 360, 140);
  Image1 = Neu<gui::Image>("Image1", nullptr, 16, 16, 64, 64);
  Image2 = Neu<gui::Image>("Image2", nullptr, 280, 16, 64, 64);
  Label1 = Neu<gui::Label>("Label1", nullptr, 100, 56, 200, 20);
  Label1->SetCaption("Varnelo wird gestartet ...");
  Label1->SetFontSize(11);
  Label1->SetFontColor(gui::clNavy);
  Timer1 = Neu<gui::Timer>("Timer1");
  Timer1->SetInterval(700);
  // The timer is created switched off, so building the window does not start the countdown; once
  // it is enabled, its first tick closes the window.
  Timer1->SetEnabled(false);
  Timer1->OnTimer = [this] { Timer1Timer(); };
}

void TWartenForm::Timer1Timer() { Close(); }

}  // namespace tessra
