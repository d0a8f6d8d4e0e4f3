/*
 * Reads a calculation's inputs from a form and binds three tool buttons for the calendar, the
 * calculator and the manual. The key and the completeness check find fields by name and treat a
 * missing one as empty, while the two number readers take the field itself and throw
 * Konvertierungsfehler when its text does not parse.
 */
#include "payroll/fenster/Rechnerhilfen.h"

#include "app/zustand/Befehle.h"
#include "app/zustand/Zustand.h"
#include "payroll/fach/Feldnamen.h"
#include "payroll/fach/Formularfelder.h"
#include "platform/Dienste.h"
#include "store/Eingabe.h"

namespace tessra {

namespace {
std::string Text(const gui::Form& dn, const char* name) {
  const auto* c = dn.FindComponent(name);
  // A dynamic_cast of a null pointer gives null, so an unknown name ends at the empty string just
  // like a control of another type.
  if (auto* e = dynamic_cast<const gui::Edit*>(c)) return e->Text();
  if (auto* k = dynamic_cast<const gui::ComboBox*>(c)) return k->Text();
  return "";
}
}  // namespace

DNSchluessel SchluesselVon(const gui::Form& dn) {
  return {Zustand().DGKurzname, Text(dn, feld::PersNrEdit), Text(dn, feld::MonatComboBox),
          Text(dn, feld::JahrComboBox), Text(dn, feld::AbrechngComboBox)};
}

bool AuswahlVollstaendig(const gui::Form& dn) {
  // PersNrEdit and AbrechngComboBox are not checked, so true does not promise that SchluesselVon
  // returns a key without empty parts.
  return !Text(dn, feld::MonatComboBox).empty() && !Text(dn, feld::JahrComboBox).empty() &&
         !Text(dn, feld::FamNameEdit).empty();
}

Dezimal FeldZahl(const gui::Edit& feld) {
  auto z = ZahlAusText(feld.Text());
  if (!z) throw Konvertierungsfehler(feld.Name(), feld.Text(), false);
  return *z;
}

int FeldGanzzahl(const gui::Edit& feld) {
  auto z = GanzzahlAusText(feld.Text());
  // The last argument tells the error kinds apart: true here for whole numbers, false in FeldZahl
  // for decimals.
  if (!z) throw Konvertierungsfehler(feld.Name(), feld.Text(), true);
  return *z;
}

void WerkzeugknoepfeBinden(gui::SpeedButton& kalender, gui::SpeedButton& rechner, gui::SpeedButton& handbuch) {
  kalender.SetGlyph("thema:x-office-calendar");
  rechner.SetGlyph("thema:accessories-calculator");
  handbuch.SetGlyph("thema:help-browser");
  kalender.OnClick = [] { BefehlAusfuehren(Befehlstabelle().KalenderClick); };
  rechner.OnClick = [] { DateiAusfuehren("calc"); };
  handbuch.OnClick = [] { DateiAusfuehren("Tessra_Handbuch.pdf"); };
}

}  // namespace tessra
