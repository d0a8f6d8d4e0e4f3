#pragma once
// The main window's panel "DSGVO Daten löschen" (hidden until its menu item
// shows it): deletes the current employer's payroll runs up to a chosen date.
#include "platform/Komponenten.h"

namespace tessra {

struct DSGVOPanelTeile {
  gui::Panel* DSGVO_Panel = nullptr;
  gui::Label* Label45 = nullptr;  // title line
  gui::Label* Label44 = nullptr;
  gui::DatePicker* DateTimePicker1 = nullptr;
  gui::Button* Button7 = nullptr;  // "LÖSCHEN"
  gui::Button* Button8 = nullptr;  // "Abbrechen"
};

// Builds the hidden panel on the main window and binds its buttons.
DSGVOPanelTeile DSGVOPanelAnlegen(gui::Form& hauptfenster);

// Menu item "DSGVO Daten löschen": proposes 31 December seven years back and
// shows the panel at 440, 168 (409 x 209).
void DSGVODatenlschen1Click(const DSGVOPanelTeile& p);
// "LÖSCHEN": the deletion (see DSGVODatenLoeschen); the panel is hidden in every case.
void DSGVOButton7Click(const DSGVOPanelTeile& p);

}  // namespace tessra
