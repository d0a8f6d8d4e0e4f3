/*
 * Computes a special payment from a month count and one of two base amounts and writes it into the
 * employee window. Starten fills the fields and remembers the employee window,
 * BerechnenButtonClick puts the result into SonderZahlungEdit and notes the key it was computed
 * for, and Button2Click transfers only while that key still matches. The remembered window and
 * that key are the state shared between these steps, so a calculation has to come before each
 * transfer. Urlaubsersatz supplies the leave compensation share that both the preview and the
 * transfer add on top.
 */
#include "payroll/fenster/SonderzahlungForm.h"

#include "payroll/fach/Bruch.h"
#include "payroll/fach/Feldnamen.h"
#include "payroll/fach/Hilfsrechner.h"
#include "platform/Dienste.h"
#include "platform/Layout.h"
#include "store/Eingabe.h"

namespace tessra {

namespace {

using namespace gui::layout;

// The constructor looks the controls up by the names in this table, so a renamed row needs the
// same name there. The starting look belongs to the average being chosen: its field is yellow and
// Label1 is disabled.
const Zeile SonderzahlungLayout[] = {
    // kind, name, parent, left, top, width, height, caption / text, hint, tab, more
    {Label, "Label5", "", 16, 12, 350, 14, "Geben Sie die Anzahl Monate ein, für die der Dienstnehmer eine"},
    {Label, "Label6", "", 16, 28, 350, 14, "Sonderzahlung erhält. Klicken Sie auf Berechnen und Übernehmen:"},
    {Label, "Label1", "", 16, 60, 130, 14, "Brutto lfd. Monat", "", -1, {.merkmale = Gesperrt}},
    {Edit, "BruttoLfdEdit", "", 160, 57, 90, 21, "0", "", 1},
    {Label, "Label2", "", 16, 86, 130, 14, "Brutto im Durchschnitt"},
    {Edit, "BruttoDurchschnittEdit", "", 160, 83, 90, 21, "0", "", 2, {.farbe = kSZHellgelb}},
    {CheckBox, "DurchschnittCheckBox", "", 16, 110, 240, 18, "berechnen mit Brutto im Durchschnitt", "", 3},
    {Label, "Label3", "", 16, 138, 130, 14, "SZ für Anzahl Monate"},
    {Edit, "AnzahlMonateEdit", "", 160, 135, 50, 21, "12", "", 0, {.farbe = kSZHellgelb}},
    {Label, "Label4", "", 16, 164, 130, 14, "Sonderzahlung"},
    {Edit, "SonderZahlungEdit", "", 160, 161, 90, 21, "0", "", 4},
    // What is in the run now, and what the transfer makes of it: the share of a leave
    // compensation stays in the special payment.
    {Label, "BisherLabel", "", 16, 192, 340, 14, "", "", -1, {.merkmale = FesteGroesse}},
    {Label, "NeuLabel", "", 16, 210, 340, 14, "", "", -1, {.merkmale = FesteGroesse}},
    {Button, "BerechnenButton", "", 16, 236, 100, 25, "Berechnen", "", 5, {.merkmale = Vorgabe}},
    {Button, "Button2", "", 124, 236, 100, 25, "Übernehmen", "", 6},
    {Button, "Button3", "", 232, 236, 100, 25, "Abbrechen", "", 7, {.merkmale = Abbruch, .modal = gui::mrCancel}},
};

}  // namespace

// Aufbauen has to run before the lookups, as it creates the controls from the layout. The handlers
// are attached last, so building the window runs none of them.
TSonderzahlungForm::TSonderzahlungForm() : Form("SonderzahlungForm") {
  SetCaption("Sonderzahlung berechnen");
  SetBorderStyle(gui::Rahmenart::Dialog);
  SetPosition(gui::Fensterposition::Bildschirmmitte);
  SetClientSize(370, 276);
  Aufbauen(*this, SonderzahlungLayout);
  Label1 = Steuerelement<gui::Label>("Label1");
  Label2 = Steuerelement<gui::Label>("Label2");
  BruttoLfdEdit = Steuerelement<gui::Edit>("BruttoLfdEdit");
  BruttoDurchschnittEdit = Steuerelement<gui::Edit>("BruttoDurchschnittEdit");
  AnzahlMonateEdit = Steuerelement<gui::Edit>("AnzahlMonateEdit");
  SonderZahlungEdit = Steuerelement<gui::Edit>("SonderZahlungEdit");
  DurchschnittCheckBox = Steuerelement<gui::CheckBox>("DurchschnittCheckBox");
  BerechnenButton = Steuerelement<gui::Button>("BerechnenButton");
  Button2 = Steuerelement<gui::Button>("Button2");
  Button3 = Steuerelement<gui::Button>("Button3");
  BisherLabel = Steuerelement<gui::Label>("BisherLabel");
  NeuLabel = Steuerelement<gui::Label>("NeuLabel");
  // Matches the colours the layout starts with. The click handler is not attached yet, so nothing
  // is recoloured here.
  DurchschnittCheckBox->SetChecked(true);
  OnShow = [this] { FormShow(); };
  DurchschnittCheckBox->OnClick = [this] { DurchschnittCheckBoxClick(); };
  // The handler copies the pointer e, because the loop variable is gone by the time a field is
  // left.
  for (gui::Edit* e : {BruttoLfdEdit, BruttoDurchschnittEdit, AnzahlMonateEdit, SonderZahlungEdit})
    e->OnExit = [e] { e->SetText(NurBetragszeichen(e->Text())); };
  BerechnenButton->OnClick = [this] { BerechnenButtonClick(); };
  Button2->OnClick = [this] { Button2Click(); };
}

void TSonderzahlungForm::Starten(gui::Form& dn, const std::function<bool()>& berechnen) {
  if (!FrageJaNein(kSonderzahlungFrage)) return;
  // Without a calculated run the annual sixth and the gross pay would be stale.
  if (!berechnen()) return;
  // Set before Urlaubsersatz is called below, which reads through dn_ and would give zero without
  // it. The window behind dn must stay alive while this one is in use.
  dn_ = &dn;
  berechnetFuer_.reset();
  // Half the annual sixth is the average month: 6000 gives 3000. A text that is no number throws
  // here, before the window is shown.
  const Dezimal j6 = FeldZahl(dn.Finde<gui::Edit>(feld::JahressechstelEdit));
  BruttoDurchschnittEdit->SetText(Runde(Bruch(j6) / 2).Text(2));
  BruttoLfdEdit->SetText(dn.Finde<gui::Edit>(feld::BruttoEdit).Text());
  AnzahlMonateEdit->SetText("12");
  SonderZahlungEdit->SetText("0");
  const Dezimal bisher = FeldZahl(dn.Finde<gui::Edit>(feld::SonderzahlungEdit)), uel = Urlaubsersatz();
  BisherLabel->SetCaption("Sonderzahlung bisher " + bisher.Text(2) +
                          (uel.IstNull() ? "" : ", davon Urlaubsersatzleistung " + uel.Text(2)));
  NeuLabel->SetCaption("");
  ShowModal();
}

Dezimal TSonderzahlungForm::Urlaubsersatz() const {
  return dn_ ? FeldZahl(dn_->Finde<gui::Edit>(feld::UrlaubsersatzSZEdit)) : Dezimal();
}

void TSonderzahlungForm::FormShow() {
  AnzahlMonateEdit->SetFocus();
  AnzahlMonateEdit->SelectAll();
}

// Only marks which base counts; both fields keep their amounts, so switching back and forth loses
// nothing.
void TSonderzahlungForm::DurchschnittCheckBoxClick() {
  const bool durchschnitt = DurchschnittCheckBox->Checked();
  Label1->SetEnabled(!durchschnitt);
  BruttoLfdEdit->SetColor(durchschnitt ? gui::clWindow : kSZHellgelb);
  Label2->SetEnabled(durchschnitt);
  BruttoDurchschnittEdit->SetColor(durchschnitt ? kSZHellgelb : gui::clWindow);
}

// Reads its inputs before it changes anything, so a text that is no number throws and leaves the
// displayed result as it was. The preview adds the leave compensation share as Button2Click does:
// 1500 with a share of 200 shows 1700.
void TSonderzahlungForm::BerechnenButtonClick() {
  const Dezimal basis = FeldZahl(DurchschnittCheckBox->Checked() ? *BruttoDurchschnittEdit : *BruttoLfdEdit);
  const Dezimal sz = SonderzahlungFuerMonate(FeldZahl(*AnzahlMonateEdit), basis);
  SonderZahlungEdit->SetText(sz.Text(2));
  if (dn_) berechnetFuer_ = SchluesselVon(*dn_);
  const Dezimal uel = Urlaubsersatz();
  NeuLabel->SetCaption(uel.IstNull() ? "Sonderzahlung neu " + sz.Text(2)
                                     : "Sonderzahlung neu " + sz.Text(2) + " + Urlaubsersatzleistung " + uel.Text(2) +
                                           " = " + (sz + uel).Text(2));
}

void TSonderzahlungForm::Button2Click() {
  // An empty berechnetFuer_ equals no key, so the transfer is refused before the first calculation
  // as well as after a change of employee or period.
  if (!dn_ || berechnetFuer_ != SchluesselVon(*dn_)) {
    MeldungZeigen(kNichtFuerDiesenDN);
    return;
  }
  // Replaces the special payment, a second transfer does not add to it; the share of a leave
  // compensation transferred before stays in it.
  const Dezimal uel = Urlaubsersatz();
  // The amount comes from the field, not from a stored result, so a figure corrected by hand goes
  // across. With 1500 here and a share of 200 the run gets 1700, and a repeated transfer gives
  // 1700 again.
  dn_->Finde<gui::Edit>(feld::SonderzahlungEdit)
      .SetText(uel.IstNull() ? SonderZahlungEdit->Text() : (FeldZahl(*SonderZahlungEdit) + uel).Text(2));
  berechnetFuer_.reset();
  SetModalResult(gui::mrOk);
}

}  // namespace tessra
