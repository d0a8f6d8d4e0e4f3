/*
 * Computes the salary for part of a month and puts it into the salary field of the employee
 * window. Starten prefills, BerechnenButtonClick computes and stores the key of the employee and
 * month, and Button1Click writes the salary back only if that key still fits. The day field has
 * two sources: typed text is filtered and limited by TageEditChange, while TageUebernehmen sets it
 * from outside and bypasses that rule through a flag.
 */
#include "payroll/fenster/TeilGehaltForm.h"

#include "app/zustand/Ausgabe.h"
#include "payroll/fach/Feldnamen.h"
#include "payroll/fach/Formularfelder.h"
#include "payroll/fach/Hilfsrechner.h"
#include "platform/Dienste.h"
#include "platform/Layout.h"
#include "store/Eingabe.h"
#include "ui/fenster/HauptmenueAblauf.h"

namespace tessra {

namespace {

using namespace gui::layout;

// Tage_MonatEdit and its label are invisible, but the field takes part in the calculation: its 30
// is the days per month passed to TeilGehalt.
const Zeile TeilGehaltLayout[] = {
    // kind, name, parent, left, top, width, height, caption / text, hint, tab, more
    {Label, "Label1", "", 16, 12, 300, 14, "Geben Sie die Anzahl Tage ein für die das Gehalt berechnet"},
    {Label, "Label2", "", 16, 28, 300, 14, "werden soll. Klicken Sie auf Berechnen und Übernehmen:"},
    {Label, "Label3", "", 16, 60, 90, 14, "Monatsgehalt"},
    {Edit, "MonatsGehaltEdit", "", 120, 57, 90, 21, "0", "", 1},
    {Label, "Label4", "", 16, 86, 90, 14, "Anzahl Tage"},
    {Edit, "TageEdit", "", 120, 83, 50, 21, "30", "", 0, {.farbe = kSZHellgelb}},
    {Label, "Label5", "", 180, 86, 60, 14, "Tage/Monat", "", -1, {.merkmale = Unsichtbar}},
    {Edit, "Tage_MonatEdit", "", 244, 83, 40, 21, "30", "", -1, {.merkmale = Unsichtbar}},
    {Label, "Label6", "", 16, 112, 90, 14, "Gehalt"},
    {Edit, "GehaltEdit", "", 120, 109, 90, 21, "0", "", 2},
    {Label, "Label8", "", 220, 112, 90, 14, "OeGK-Kalender", "", -1,
     {.schrift = {.stil = Unterstrichen, .farbe = gui::clBlue}, .zeiger = gui::Mauszeiger::Hand}},
    {Button, "BerechnenButton", "", 16, 148, 90, 25, "Berechnen", "", 3, {.merkmale = Vorgabe}},
    {Button, "Button1", "", 112, 148, 90, 25, "Übernehmen", "", 4},
    {Button, "Button2", "", 208, 148, 90, 25, "Abbrechen", "", 5, {.merkmale = Abbruch, .modal = gui::mrCancel}},
};

}  // namespace

// Attaching the handlers after Aufbauen keeps the start texts of the layout from running them. The
// day field gets its own change rule, the amount fields are filtered when they are left.
TTeilGehaltForm::TTeilGehaltForm() : Form("TeilGehaltForm") {
  SetCaption("Gehalt berechnen");
  SetBorderStyle(gui::Rahmenart::Dialog);
  SetPosition(gui::Fensterposition::Bildschirmmitte);
  SetClientSize(316, 188);
  Aufbauen(*this, TeilGehaltLayout);
  MonatsGehaltEdit = Steuerelement<gui::Edit>("MonatsGehaltEdit");
  TageEdit = Steuerelement<gui::Edit>("TageEdit");
  Tage_MonatEdit = Steuerelement<gui::Edit>("Tage_MonatEdit");
  GehaltEdit = Steuerelement<gui::Edit>("GehaltEdit");
  BerechnenButton = Steuerelement<gui::Button>("BerechnenButton");
  Button1 = Steuerelement<gui::Button>("Button1");
  Button2 = Steuerelement<gui::Button>("Button2");
  Label8 = Steuerelement<gui::Label>("Label8");
  OnShow = [this] { FormShow(); };
  TageEdit->OnChange = [this] { TageEditChange(); };
  for (gui::Edit* e : {MonatsGehaltEdit, GehaltEdit})
    e->OnExit = [e] { e->SetText(NurBetragszeichen(e->Text())); };
  Tage_MonatEdit->OnChange = [this] { Tage_MonatEdit->SetText(NurBetragszeichen(Tage_MonatEdit->Text())); };
  BerechnenButton->OnClick = [this] { BerechnenButtonClick(); };
  Button1->OnClick = [this] { Button1Click(); };
  Label8->OnClick = [this] { Label8Click(); };
}

void TTeilGehaltForm::Starten(gui::Form& dn) {
  dn_ = &dn;
  berechnetFuer_.reset();
  MonatsGehaltEdit->SetText(dn.Finde<gui::Edit>(feld::GehaltEdit).Text());
  // The day field is reset only when the employee window says 0 days. Otherwise it keeps what it
  // holds, such as the days set by TageUebernehmen. A text that is no whole number is not equal to
  // 0 and leaves the field alone too.
  if (GanzzahlAusText(dn.Finde<gui::Edit>(feld::SV_Lohn_TageEdit).Text()) == 0) TageEdit->SetText("30");
  GehaltEdit->SetText("0");
  ShowModal();
}

void TTeilGehaltForm::FormShow() {
  TageEdit->SetFocus();
  TageEdit->SelectAll();
}

// Setting the text runs TageEditChange, so the flag has to be up during the call and down again
// afterwards. Without it a value above 31 would bring a message and turn into 30.
void TTeilGehaltForm::TageUebernehmen(const std::string& tage) {
  uebernehmen_ = true;
  TageEdit->SetText(tage);
  uebernehmen_ = false;
}

// Typing "1a" leaves "1". 31 passes, while 32 brings the message and goes back to 30, the layout's
// start value, not to the limit.
void TTeilGehaltForm::TageEditChange() {
  if (uebernehmen_) return;
  TageEdit->SetText(NurZiffern(TageEdit->Text()));
  if (ZiffernAlsZahl(TageEdit->Text()) > 31) {
    MeldungZeigen(Rechnertexte::kTageNichtPlausibel);
    TageEdit->SetText("30");
  }
}

// All three numbers are read before the result is written, so a text that is none throws and
// leaves GehaltEdit and the stored key as they were.
void TTeilGehaltForm::BerechnenButtonClick() {
  const Dezimal g = TeilGehalt(FeldZahl(*MonatsGehaltEdit), FeldZahl(*TageEdit), FeldZahl(*Tage_MonatEdit));
  GehaltEdit->SetText(g.Text(2));
  if (dn_) berechnetFuer_ = SchluesselVon(*dn_);
}

void TTeilGehaltForm::Button1Click() {
  // Covers three cases at once: no employee window, no calculation since the last transfer or
  // opening, and another employee or period shown there now.
  if (!dn_ || berechnetFuer_ != SchluesselVon(*dn_)) {
    MeldungZeigen(kNichtFuerDiesenDN);
    return;
  }
  // Replaces the salary of the run and takes the text of the field, so a figure changed by hand
  // after the calculation is what gets transferred.
  dn_->Finde<gui::Edit>(feld::GehaltEdit).SetText(GehaltEdit->Text());
  berechnetFuer_.reset();
  SetModalResult(gui::mrOk);
}

void TTeilGehaltForm::Label8Click() {
  DateiAusfuehren(Hersteller().web + (AusgabeJahr() == 2022 ? "/Kalender_2022_OeGK.pdf" : "/Kalender_2023.pdf"));
}

}  // namespace tessra
