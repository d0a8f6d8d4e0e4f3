/*
 * A small window that stays on top and closes itself through its timer. The constructor only
 * prepares this; the countdown begins when the start sequence enables Timer1.
 */
#include "ui/fenster/WartenForm.h"

#include "platform/Layout.h"

namespace tessra {

namespace {

using namespace gui::layout;

// Timer1 starts disabled (Gesperrt), so its interval of 700 doesn't run while the window is still
// being created and painted.
const Zeile WartenFormLayout[] = {
    // kind  name      parent left top width height caption                      hint tab more
    {Image, "Image1",  "",   16,  16,  64,  64},
    {Image, "Image2",  "",  280,  16,  64,  64},
    {Label, "Label1",  "",  100,  56, 200,  20, "Tessra wird gestartet ...", "", -1, {.schrift = {.groesse = 11, .farbe = gui::clNavy}}},
    {Timer, "Timer1",  "",    0,   0,   0,   0, "", "", -1, {.merkmale = Gesperrt, .intervall = 700}},
};

}  // namespace

TWartenForm::TWartenForm() : Form("WartenForm") {
  SetCaption(" Tessra");
  SetBorderStyle(gui::Rahmenart::Werkzeugfenster);
  SetStayOnTop(true);
  SetColor(gui::clWhite);
  SetPosition(gui::Fensterposition::Bildschirmmitte);
  SetBounds(0, 0, 360, 140);
  gui::layout::Aufbauen(*this, WartenFormLayout);
  Image1 = Steuerelement<gui::Image>("Image1");
  Image2 = Steuerelement<gui::Image>("Image2");
  Label1 = Steuerelement<gui::Label>("Label1");
  Timer1 = Steuerelement<gui::Timer>("Timer1");
  Timer1->OnTimer = [this] { Timer1Timer(); };
}

// Closes the window but doesn't destroy it; the object remains with its owner in Startfenster.
void TWartenForm::Timer1Timer() { Close(); }

}  // namespace tessra
