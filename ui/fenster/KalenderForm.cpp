/*
 * Builds the calendar window and keeps the month and year above the grid in step with it. The
 * grid's date is the only state: the two buttons read it, move it by one month and write it back,
 * and the labels are then filled again from the grid. A change of date in the grid itself comes in
 * through Calendar1Change and ends in the same refresh.
 */
#include "ui/fenster/KalenderForm.h"

#include <string>

#include "platform/Layout.h"

namespace tessra {

namespace {

using namespace gui::layout;

const Mehr Fettschrift = {.schrift = {.groesse = 10, .stil = Fett}};

const Zeile KalenderFormLayout[] = {
    // kind         name         parent left top width height caption  hint               tab more
    {Button,        "Button1",   "",      8,   6,  44,  24, "<<<", "1 Monat zurück"},
    {Label,         "Monat",     "",     88,  10,  24,  18, "", "", -1, Fettschrift},
    {Label,         "Label1",    "",    114,  10,   8,  18, "/", "", -1, Fettschrift},
    {Label,         "Jahr",      "",    124,  10,  40,  18, "", "", -1, Fettschrift},
    {Button,        "Button2",   "",    212,   6,  44,  24, ">>>", "1 Monat nach vor"},
    {MonthCalendar, "Calendar1", "",      4,  36, 256, 190},
};


}  // namespace

TKalenderForm::TKalenderForm() : Form("KalenderForm") {
  SetCaption("Kalender");
  SetBorderStyle(gui::Rahmenart::Einfach);
  SetStayOnTop(true);
  SetPosition(gui::Fensterposition::Bildschirmmitte);
  SetBounds(0, 0, 264, 230);
  gui::layout::Aufbauen(*this, KalenderFormLayout);
  Zuordnen<gui::Label>({{&Monat, "Monat"}, {&Label1, "Label1"}, {&Jahr, "Jahr"}});
  Zuordnen<gui::Button>({{&Button1, "Button1"}, {&Button2, "Button2"}});
  Calendar1 = Steuerelement<gui::MonthCalendar>("Calendar1");
  Calendar1->SetFirstDayOfWeek(6);  // Sunday
  Calendar1->OnChange = [this] { Calendar1Change(); };
  Button1->OnClick = [this] { Button1Click(); };
  Button2->OnClick = [this] { Button2Click(); };
  OnCreate = [this] { FormCreate(); };
}

void TKalenderForm::FormCreate() { BeschriftungNachziehen(); }

void TKalenderForm::Calendar1Change() { BeschriftungNachziehen(); }

void TKalenderForm::Button2Click() {
  Zeitpunkt d = Calendar1->Date();
  // The first exists in every month; keeping the day would turn 31 January into 31 February.
  d.tag = 1;
  // December 2022 goes on to January 2023.
  if (d.monat == 12) {
    d.monat = 1;
    ++d.jahr;
  } else {
    ++d.monat;
  }
  Calendar1->SetDate(d);
  // Called here as well, so the labels are right whether or not SetDate raises OnChange.
  BeschriftungNachziehen();
}

void TKalenderForm::Button1Click() {
  Zeitpunkt d = Calendar1->Date();
  d.tag = 1;
  // January 2023 goes back to December 2022.
  if (d.monat == 1) {
    d.monat = 12;
    --d.jahr;
  } else {
    --d.monat;
  }
  Calendar1->SetDate(d);
  BeschriftungNachziehen();
}

// The numbers go in without a leading zero: March 2022 reads "3 / 2022".
void TKalenderForm::BeschriftungNachziehen() {
  Monat->SetCaption(std::to_string(Calendar1->Month()));
  Jahr->SetCaption(std::to_string(Calendar1->Year()));
}

}  // namespace tessra
