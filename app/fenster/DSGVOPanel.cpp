/*
 * Builds a hidden deletion panel on the form passed in and drives it through a struct of raw
 * control pointers. Opening it fills in a proposed date and shows it; confirming hands the picked
 * date to the domain's deletion and hides the panel, while cancelling only hides it. The panel
 * must be built before it can be opened, because both later steps work on the pointers collected
 * then.
 */
#include "app/fenster/DSGVOPanel.h"

#include "app/fach/DSGVO.h"
#include "app/zustand/Zustand.h"
#include "platform/Layout.h"

namespace tessra {

namespace {

using namespace gui::layout;

// Hidden until its menu item shows it.
const Zeile DSGVOPanelLayout[] = {
    // kind      name               parent         left top width height caption
    {Panel,      "DSGVO_Panel",     "",            440, 168, 409, 209, "", "", -1, {.merkmale = Unsichtbar}},
    {Label,      "Label45",         "DSGVO_Panel",  16,  12, 377,  24, "DSGVO Daten löschen", "", -1,
     {.schrift = {.groesse = 12, .stil = Fett}}},
    {Label,      "Label44",         "DSGVO_Panel",  16,  60, 220,  16, "Abrechnungsdaten löschen bis zum"},
    {DatePicker, "DateTimePicker1", "DSGVO_Panel", 240,  56, 120,  21},
    {Button,     "Button7",         "DSGVO_Panel",  16, 150, 120,  30, "LÖSCHEN"},
    {Button,     "Button8",         "DSGVO_Panel", 150, 150, 120,  30, "Abbrechen"},
};

}  // namespace

DSGVOPanelTeile DSGVOPanelAnlegen(gui::Form& f) {
  gui::layout::Aufbauen(f, DSGVOPanelLayout);
  DSGVOPanelTeile p;
  p.DSGVO_Panel = f.Steuerelement<gui::Panel>("DSGVO_Panel");
  p.Label45 = f.Steuerelement<gui::Label>("Label45");
  p.Label44 = f.Steuerelement<gui::Label>("Label44");
  p.DateTimePicker1 = f.Steuerelement<gui::DatePicker>("DateTimePicker1");
  p.Button7 = f.Steuerelement<gui::Button>("Button7");
  p.Button8 = f.Steuerelement<gui::Button>("Button8");
  // The handler keeps its own copy of the pointers, taken at this line, so it works after this
  // function has returned; bound any earlier, it would copy fields that are still null.
  p.Button7->OnClick = [p] { DSGVOButton7Click(p); };
  p.Button8->OnClick = [panel = p.DSGVO_Panel] { panel->SetVisible(false); };
  return p;
}

void DSGVODatenlschen1Click(const DSGVOPanelTeile& p) {
  // Set on each opening, so a date picked before a cancel does not come back.
  p.DateTimePicker1->SetDate(DSGVOLoeschVorschlag());
  p.DSGVO_Panel->SetBounds(440, 168, 409, 209);
  p.DSGVO_Panel->SetVisible(true);
  p.DSGVO_Panel->BringToFront();
}

void DSGVOButton7Click(const DSGVOPanelTeile& p) {
  DSGVODatenLoeschen(p.DateTimePicker1->Date());
  p.DSGVO_Panel->SetVisible(false);
}

}  // namespace tessra
