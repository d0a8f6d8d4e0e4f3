/*
 * Shows which page of a report is on its way to the printer. The constructor publishes the window
 * in a global pointer and the destructor withdraws it, so callers reach it without holding a
 * reference and must expect nullptr outside its lifetime.
 */
#include "ui/fenster/sendenAnDruckerForm.h"

#include <string>

#include "platform/Layout.h"

namespace tessra {

TsendenAnDruckerForm* sendenAnDruckerForm = nullptr;

namespace {

using namespace gui::layout;

const Zeile SendenLayout[] = {
    // kind name         parent left top width height caption
    {Label, "Label1",    "",     24,  18, 240,  18, "der Bericht wird an den", "", -1, {.schrift = {.groesse = 10}}},
    {Label, "Label2",    "",     24,  38, 240,  18, "Drucker gesendet ...", "", -1, {.schrift = {.groesse = 10}}},
    {Label, "InfoLabel", "",     24,  66, 240,  18, "...", "", -1, {.schrift = {.groesse = 10, .stil = Fett, .farbe = gui::clNavy}}},
};

}  // namespace

TsendenAnDruckerForm::TsendenAnDruckerForm() : Form("sendenAnDruckerForm") {
  SetCaption("Bericht an den Drucker senden");
  SetBorderStyle(gui::Rahmenart::Werkzeugfenster);
  SetStayOnTop(true);
  SetColor(gui::clWhite);
  SetPosition(gui::Fensterposition::Bildschirmmitte);
  SetBounds(0, 0, 290, 100);
  gui::layout::Aufbauen(*this, SendenLayout);
  Zuordnen<gui::Label>({{&Label1, "Label1"}, {&Label2, "Label2"}, {&InfoLabel, "InfoLabel"}});
  sendenAnDruckerForm = this;
}

TsendenAnDruckerForm::~TsendenAnDruckerForm() {
  // Clears the pointer only if it still refers to this window; a later instance that has replaced
  // it stays registered.
  if (sendenAnDruckerForm == this) sendenAnDruckerForm = nullptr;
}

void TsendenAnDruckerForm::SeiteMelden(int seite) {
  InfoLabel->SetCaption("sende Seite " + std::to_string(seite));
  // Paints now instead of waiting for the message loop, which may not run between two pages.
  InfoLabel->Repaint();
}

}  // namespace tessra
