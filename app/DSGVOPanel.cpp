/*
 * Adds a hidden panel to a host form for deleting payroll data up to a chosen date. The menu
 * handler shows it with a suggested date, and its delete button passes the date on to
 * DSGVODatenLoeschen and hides the panel again.
 */
#include "app/DSGVOPanel.h"

#include "app/DSGVO.h"
#include "app/Zustand.h"

namespace tessra {

DSGVOPanelTeile DSGVOPanelAnlegen(gui::Form& f) {
  DSGVOPanelTeile p;
  p.DSGVO_Panel = f.Neu<gui::Panel>("DSGVO_Panel", nullptr, 440, 168, 409, 209);
  p.DSGVO_Panel->SetVisible(false);
  p.Label45 = f.Neu<gui::Label>("Label45", p.DSGVO_Panel, 16, 12, 377, 24);
  p.Label45->SetCaption("DSGVO Daten löschen");
  p.Label45->SetFontSize(12);
  p.Label45->SetFontBold(true);
  p.Label44 = f.Neu<gui::Label>("Label44", p.DSGVO_Panel, 16, 60, 220, 16);
  p.Label44->SetCaption("Abrechnungsdaten löschen bis zum");
  p.DateTimePicker1 = f.Neu<gui::DatePicker>("DateTimePicker1", p.DSGVO_Panel, 240, 56, 120, 21);
  p.Button7 = f.Neu<gui::Button>("Button7", p.DSGVO_Panel, 16, 150, 120, 30);
  p.Button7->SetCaption("LÖSCHEN");
  p.Button8 = f.Neu<gui::Button>("Button8", p.DSGVO_Panel, 150, 150, 120, 30);
  p.Button8->SetCaption("Abbrechen");
  // Captures a copy, because p is a local that is gone once this function returns. The copy is
  // made here, so the widgets the handler uses must be created before this line.
  p.Button7->OnClick = [p] { DSGVOButton7Click(p); };
  p.Button8->OnClick = [panel = p.DSGVO_Panel] { panel->SetVisible(false); };
  return p;
}

void DSGVODatenlschen1Click(const DSGVOPanelTeile& p) {
  // Set at each opening, so a date picked earlier and then cancelled does not come back.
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
