/*
 * Works out the wage tax for a number of days and transfers it as a fixed amount into the employee
 * window. Starten prefills the base and the sole earner box, BerechnenButtonClick passes the
 * inputs with the current output values to the calculation, and UebernehmenButtonClick writes the
 * tax back. As the result is valid for one employee and period only, the calculation stores their
 * key, and the transfer compares it with what the employee window shows at that moment.
 */
#include "payroll/fenster/TagesLohnsteuerForm.h"

#include "app/zustand/Ausgabe.h"
#include "payroll/fach/Feldnamen.h"
#include "payroll/fach/Formularfelder.h"
#include "payroll/fach/Hilfsrechner.h"
#include "platform/Dienste.h"
#include "platform/Layout.h"
#include "store/Eingabe.h"

namespace tessra {

namespace {

using namespace gui::layout;

// Silver and yellow mark the two result fields, which have no tab position. BerechnenButton is the
// default button and AbbrechenButton closes the window through its modal result, so it gets no
// click handler in the constructor.
const Zeile TagesLohnsteuerLayout[] = {
    // kind, name, parent, left, top, width, height, caption / text, hint, tab, more
    {SpeedButton, "SpeedButton1", "", 8, 4, 28, 24, "", "Kalender", -1, {.merkmale = HinweisZeigen}},
    {SpeedButton, "SpeedButton2", "", 38, 4, 28, 24, "", "Rechner", -1, {.merkmale = HinweisZeigen}},
    {SpeedButton, "SpeedButton3", "", 68, 4, 28, 24, "", "Handbuch", -1, {.merkmale = HinweisZeigen}},
    {Label, "Label1", "", 16, 36, 420, 14,
     "Füllen Sie bitte die hellen Eingabefelder aus und klicken Sie auf \"berechnen\"."},
    {Label, "Label2", "", 16, 51, 420, 14, "(farbig hinterlegte Felder werden automatisch berechnet) "},
    {Label, "Label3", "", 16, 66, 500, 14,
     "mit den Button \"übernehmen\" werden die Ergebnisse in das Abrechnungsformular übernommen."},
    {Label, "Label4", "", 16, 98, 120, 14, "Grundlage LST", "Bemessungsgrundlage für die Lohnsteuer",
     -1, {.merkmale = HinweisZeigen}},
    {Edit, "BruttoBezugEdit", "", 150, 95, 90, 21, "0", "Bemessungsgrundlage für die Lohnsteuer", 0},
    {Label, "Label5", "", 16, 124, 120, 14, "Tage"},
    {Edit, "TageEdit", "", 150, 121, 50, 21, "0", "", 1},
    {CheckBox, "AlleinErzVerdCheckBox", "", 16, 148, 240, 18, "Allein-Erzieher oder -Verdiener", "", 2},
    {Label, "Label6", "", 16, 178, 120, 14, "Tageslohn"},
    {Edit, "TagesLohnEdit", "", 150, 175, 90, 21, "0", "", -1, {.farbe = gui::clSilver}},
    {Label, "Label7", "", 16, 204, 120, 14, "Tages-Lohnsteuer", "", -1, {.schrift = {.stil = Fett}}},
    {Edit, "TagesLohnsteuerEdit", "", 150, 201, 90, 21, "0", "", -1, {.farbe = gui::clYellow}},
    {Button, "BerechnenButton", "", 16, 240, 110, 25, "&Berechnen", "", 3, {.merkmale = Vorgabe}},
    {Button, "UebernehmenButton", "", 134, 240, 110, 25, "Üb&ernehmen", "", 4},
    {Button, "AbbrechenButton", "", 252, 240, 110, 25, "Abbrechen", "", 5, {.merkmale = Abbruch, .modal = gui::mrCancel}},
};

}  // namespace

// The handlers follow Aufbauen and the lookups, since they are attached through the pointers
// fetched there.
TTagesLohnsteuerForm::TTagesLohnsteuerForm() : Form("TagesLohnsteuerForm") {
  SetCaption("Lohnsteuer für Tageslohn berechnen");
  SetBorderStyle(gui::Rahmenart::Dialog);
  SetPosition(gui::Fensterposition::Bildschirmmitte);
  SetClientSize(520, 280);
  Aufbauen(*this, TagesLohnsteuerLayout);
  BruttoBezugEdit = Steuerelement<gui::Edit>("BruttoBezugEdit");
  TageEdit = Steuerelement<gui::Edit>("TageEdit");
  TagesLohnEdit = Steuerelement<gui::Edit>("TagesLohnEdit");
  TagesLohnsteuerEdit = Steuerelement<gui::Edit>("TagesLohnsteuerEdit");
  AlleinErzVerdCheckBox = Steuerelement<gui::CheckBox>("AlleinErzVerdCheckBox");
  BerechnenButton = Steuerelement<gui::Button>("BerechnenButton");
  UebernehmenButton = Steuerelement<gui::Button>("UebernehmenButton");
  AbbrechenButton = Steuerelement<gui::Button>("AbbrechenButton");
  SpeedButton1 = Steuerelement<gui::SpeedButton>("SpeedButton1");
  SpeedButton2 = Steuerelement<gui::SpeedButton>("SpeedButton2");
  SpeedButton3 = Steuerelement<gui::SpeedButton>("SpeedButton3");
  TageEdit->OnChange = [this] { TageEditChange(); };
  BerechnenButton->OnClick = [this] { BerechnenButtonClick(); };
  UebernehmenButton->OnClick = [this] { UebernehmenButtonClick(); };
  WerkzeugknoepfeBinden(*SpeedButton1, *SpeedButton2, *SpeedButton3);
}

// TageEdit is not prefilled: it keeps the days of the last opening, or the layout's 0 the first
// time. The base is read as a number and written back with two decimals, so a text that is none
// throws before the window appears.
void TTagesLohnsteuerForm::Starten(gui::Form& dn) {
  if (!AuswahlVollstaendig(dn)) {
    MeldungZeigen(Tageslohnsteuertexte::kAuswahlFehlt);
    return;
  }
  dn_ = &dn;
  BruttoBezugEdit->SetText(FeldZahl(dn.Finde<gui::Edit>(feld::GrundlageLSTEdit)).Text(2));
  // Either box in the employee window is enough to tick this one; the user can still change it
  // before calculating.
  AlleinErzVerdCheckBox->SetChecked(dn.Finde<gui::CheckBox>(feld::grPendlPausch).Checked() ||
                                    dn.Finde<gui::CheckBox>(feld::Alleinverdiener).Checked());
  // Results of an earlier opening (perhaps for another employee) are not offered again.
  berechnetFuer_.reset();
  TagesLohnEdit->SetText("0");
  TagesLohnsteuerEdit->SetText("0");
  ShowModal();
}

// Caps without a message: 45 becomes 31. Writing 31 may run this handler again, but 31 is not
// above the limit, so it ends there. A text that is no whole number is left alone while the user
// types.
void TTagesLohnsteuerForm::TageEditChange() {
  if (auto t = GanzzahlAusText(TageEdit->Text()); t && *t > 31) TageEdit->SetText("31");
}

void TTagesLohnsteuerForm::BerechnenButtonClick() {
  // The number of children is optional: without an employee window, or without such an edit field
  // in it, the calculation runs with 0 instead of failing.
  int kinder = 0;
  if (dn_)
    if (auto* k = dynamic_cast<gui::Edit*>(dn_->FindComponent(feld::AnzahlKinderEdit)))
      kinder = ZiffernAlsZahl(k->Text());
  auto r = TagesLohnsteuerBerechnen(LaufendeAusgabewerte(), FeldZahl(*BruttoBezugEdit), FeldZahl(*TageEdit),
                                    AlleinErzVerdCheckBox->Checked(), kinder);
  // No result means the days cannot be used. The earlier amounts and their key stay untouched, as
  // both are written only below.
  if (!r) {
    MeldungZeigen(Rechnertexte::kTagesLstTageNull);
    return;
  }
  TagesLohnEdit->SetText(r->tageslohn.Text(2));
  TagesLohnsteuerEdit->SetText(r->steuer.Text(2));
  if (dn_) berechnetFuer_ = SchluesselVon(*dn_);
}

void TTagesLohnsteuerForm::UebernehmenButtonClick() {
  // The key is read afresh from the employee window, so a result computed before another employee
  // or month was chosen there is refused. Without any calculation the stored key is empty and
  // matches nothing.
  if (!dn_ || berechnetFuer_ != SchluesselVon(*dn_)) {
    MeldungZeigen(kNichtFuerDiesenDN);
    return;
  }
  dn_->Finde<gui::Edit>(feld::LohnsteuerBetragEdit).SetText(TagesLohnsteuerEdit->Text());
  // The amount just written replaces a calculated tax, so the box that asks for the calculation
  // goes off together with it.
  dn_->Finde<gui::CheckBox>(feld::LstBerechnen).SetChecked(false);
  // One calculation allows one transfer; a further one needs BerechnenButtonClick again.
  berechnetFuer_.reset();
  SetModalResult(gui::mrOk);
  MeldungZeigen(Tageslohnsteuertexte::kUebernommen);
  MeldungZeigen(Tageslohnsteuertexte::kFertigstellen);
}

}  // namespace tessra
