// The employee window's calculators (part-month salary, special payment,
// payment in lieu of leave, daily wage tax), the manual annual sixth with its
// panel computing it by days, and the MV supplement and night-work aids.
#include <string>

#include "app/zustand/Ausgabe.h"
#include "app/zustand/Zustand.h"
#include "payroll/fach/Abrechnung.h"
#include "payroll/fach/AbrechnungsdateiHistorie.h"
#include "payroll/fach/Berechnungslauf.h"
#include "payroll/fach/Feldnamen.h"
#include "payroll/fach/Hilfsrechner.h"
#include "payroll/fach/Lohnarten.h"
#include "payroll/fenster/Formularbindung.h"
#include "payroll/fenster/PersForm.h"
#include "payroll/fenster/PersFormRaster.h"
#include "payroll/fenster/PlattformRueckfragen.h"
#include "platform/Dienste.h"
#include "platform/Layout.h"
#include "store/Eingabe.h"

namespace tessra {

namespace {

using namespace gui::layout;

// Colour numbers hold blue in the high byte and red in the low one: the yellow below, 0x82FFFF,
// has blue 0x82 = 130 with green and red at 255. This grey has 0xE0 in all three bytes, so the
// order makes no difference to it.
constexpr gui::Farbe kHellgrau = 0xE0E0E0;
constexpr gui::Farbe kGelb130 = 0x82FFFF;  // red 255, green 255, blue 130

// The handlers look these controls up by the name in the second column, so a name changed here has
// to change there too. The two panels start hidden at left 1000; the code that opens one first
// moves it to its place in the window. Children name their panel as parent and give positions
// relative to it.
const Zeile HilfenLayout[] = {
    // kind, name, parent, left, top, width, height, caption / text, hint, tab, more
    {SpeedButton, "SpeedButton30", "", 144, 327, 14, 17, "", "Teilgehalt: berechnet Gehalt für Teil des Monats", -1, {.merkmale = HinweisZeigen}},
    {SpeedButton, "SpeedButton31", "", 659, persform::Oben(1), 14, 17, "", "Sonderzahlung berechnen", -1, {.merkmale = HinweisZeigen}},
    {Button, "Button8", "", 771, persform::Oben(0), 18, 17, "...", "MV-Zuschlag berechnen", 170, {.merkmale = HinweisZeigen}},
    {SpeedButton, "J6manuellBerechnen", "", 325, 383, 20, 18, "", "Berechnungshilfe", -1, {.merkmale = Unsichtbar | HinweisZeigen}},
    // The annual sixth by days.
    {Panel, "JahresSechstelPanel", "", 1000, 0, 440, 290, "", "", -1, {.merkmale = Unsichtbar, .farbe = kHellgrau}},
    {Label, "Label207", "JahresSechstelPanel", 0, 0, 440, 20, " Berechnung des Jahressechstels nach Tagen", "", -1,
     {.merkmale = FesteGroesse | Deckend, .schrift = {.stil = Fett, .farbe = gui::clWhite}, .farbe = gui::clNavy}},
    {Label, "Label208", "JahresSechstelPanel", 414, 2, 22, 16, " X ", "", -1,
     {.merkmale = Deckend, .schrift = {.stil = Fett, .farbe = gui::clRed}, .farbe = gui::clWhite, .zeiger = gui::Mauszeiger::Hand}},
    {Label, "Label209", "JahresSechstelPanel", 10, 28, 420, 14,
     "wenn das DV nicht seit 1.1. besteht oder der Austritt nicht am Monatsletzten ist"},
    {Label, "Label210", "JahresSechstelPanel", 10, 54, 140, 14, "Bruttobezüge gesamt"},
    {Edit, "GesamtBruttoEdit", "JahresSechstelPanel", 160, 51, 90, 20, "0", "", 0},
    {Label, "bisMonatLabel", "JahresSechstelPanel", 258, 54, 120, 14, ""},
    {Label, "Label211", "JahresSechstelPanel", 10, 78, 140, 14, "Tage im ersten Monat"},
    {Edit, "TageImErstenMonatEdit", "JahresSechstelPanel", 160, 75, 40, 20, "30", "", 1},
    {Label, "Label212", "JahresSechstelPanel", 208, 78, 220, 14, "der 1. Monat ist mit 30 Tagen zu berechnen"},
    {Label, "Label213", "JahresSechstelPanel", 10, 102, 140, 14, "Anzahl volle Monate"},
    {Edit, "VolleMonateEdit", "JahresSechstelPanel", 160, 99, 40, 20, "1", "", 2},
    {Label, "Label214", "JahresSechstelPanel", 208, 102, 220, 14, "ohne ersten und letzten Monat"},
    {Label, "Label215", "JahresSechstelPanel", 10, 126, 140, 14, "Tage im letzten Monat"},
    {Edit, "TageImLetztenMonatEdit", "JahresSechstelPanel", 160, 123, 40, 20, "30", "", 3},
    {Label, "Label216", "JahresSechstelPanel", 208, 126, 120, 14, "(30 Lst.-Tage)"},
    {Label, "Label218", "JahresSechstelPanel", 330, 126, 24, 14, "(?)", "", -1,
     {.schrift = {.stil = Fett, .farbe = gui::clNavy}, .zeiger = gui::Mauszeiger::Hand}},
    {Label, "Label217", "JahresSechstelPanel", 10, 154, 140, 14, "Jahressechstel", "", -1, {.schrift = {.stil = Fett}}},
    {Edit, "compJahresSechstelEdit", "JahresSechstelPanel", 160, 151, 90, 20, "0", "", 4},
    {Label, "Label219", "JahresSechstelPanel", 10, 178, 140, 14, "Sonderzahlungen", "steuerlich begünstigte", -1, {.merkmale = HinweisZeigen}},
    {Edit, "SZ_Edit", "JahresSechstelPanel", 160, 175, 90, 20, "", "steuerlich begünstigte", 5},
    {Label, "Label222", "JahresSechstelPanel", 258, 178, 140, 14, "steuerlich begünstigt"},
    {Label, "Label224", "JahresSechstelPanel", 10, 202, 140, 14, "Sonderzlg > J/6"},
    {Edit, "SZueJ6Edit", "JahresSechstelPanel", 160, 199, 90, 20, "", "", -1, {.merkmale = NurLesen}},
    {Label, "J6AufrollgLabel", "JahresSechstelPanel", 258, 202, 176, 14, " Aufrollung: zum Normalsteuersatz ", "", -1,
     {.merkmale = Unsichtbar | Deckend, .farbe = kGelb130}},
    {Label, "BerechnungLabel", "JahresSechstelPanel", 10, 228, 420, 14, "Berechnung J/6", "", -1, {.schrift = {.farbe = gui::clGray}}},
    {Button, "Button30", "JahresSechstelPanel", 10, 254, 120, 25, "J/6 berechnen", "", 6},
    {Button, "Button31", "JahresSechstelPanel", 138, 254, 120, 25, "Übernehmen", "", 7},
    {Button, "Button32", "JahresSechstelPanel", 266, 254, 120, 25, "Abbrechen", "", 8},
    // The tax-free night-work share of the 100 % overtime.
    {Panel, "FreibetragNachtzuschlagPanel", "", 1000, 300, 280, 80, "", "", -1, {.merkmale = Unsichtbar, .farbe = gui::clWhite}},
    {Label, "Label205", "FreibetragNachtzuschlagPanel", 0, 0, 280, 20, "  Berechnung FREIBETRAG Nachtzuschlag § 68  ", "", -1,
     {.merkmale = FesteGroesse | Deckend, .schrift = {.stil = Fett, .farbe = gui::clWhite}, .farbe = gui::clNavy}},
    {Label, "Label200", "FreibetragNachtzuschlagPanel", 10, 30, 260, 14, "$68 Nachtzuschlag für ÜST 100 %ig", "", -1,
     {.schrift = {.stil = Unterstrichen, .farbe = gui::clBlue}, .zeiger = gui::Mauszeiger::Hand}},
    {Label, "Label206", "FreibetragNachtzuschlagPanel", 10, 54, 100, 14, "Schließen", "", -1,
     {.schrift = {.stil = Unterstrichen, .farbe = gui::clBlue}, .zeiger = gui::Mauszeiger::Hand}},
};

inline constexpr const char* kJ6Erklaerung =
    "Bei unterjährigem Eintritt ist die Anzahl der Tage \nimmer ab 1. Jänner zu berechnen. \nBei Austritt während "
    "des Monats ist die tatsächliche\nAnzahl an Lohnsteuertagen im letzten Monat einzutragen.\n";

}  // namespace

// Has to run after the window's other controls exist: Button4, TageslohnButton, JSmanuellCB,
// xLabel and Label80 get handlers here but are not in the table above. The table itself is built
// first, because the lookups by name that follow need its controls.
void TPersForm::HilfenAufbauen() {
  Aufbauen(*this, HilfenLayout);
  teilGehalt_ = gui::Erzeuge<TTeilGehaltForm>();
  sonderzahlung_ = gui::Erzeuge<TSonderzahlungForm>();
  urlaubsAbfindung_ = gui::Erzeuge<TUrlaubsAbfindungForm>();
  tagesLohnsteuer_ = gui::Erzeuge<TTagesLohnsteuerForm>();
  JahresSechstelPanel = Steuerelement<gui::Panel>("JahresSechstelPanel");
  FreibetragNachtzuschlagPanel = Steuerelement<gui::Panel>("FreibetragNachtzuschlagPanel");
  J6manuellBerechnen = Steuerelement<gui::SpeedButton>("J6manuellBerechnen");
  for (const char* n : {"SpeedButton30", "SpeedButton31", "J6manuellBerechnen"})
    Steuerelement<gui::SpeedButton>(n)->SetGlyph("thema:accessories-calculator");
  // The amount field is not part of this table either; it is looked up once here, and the handlers
  // below work through the pointer.
  JahressechstelEdit = Steuerelement<gui::Edit>(feld::JahressechstelEdit);

  // The part salary and the leave payment are this month's, not the employee's master values.
  Steuerelement<gui::SpeedButton>("SpeedButton30")->OnClick = [this] {
    // stammGehalt_ keeps the master salary while the salary field shows the calculator's part
    // salary. Calling Starten without this wrapper would let the part salary pass for the
    // employee's own.
    RechnerFuerDiesenLauf(feld::GehaltEdit, stammGehalt_, [this] { teilGehalt_->Starten(*this); });
  };
  Steuerelement<gui::SpeedButton>("SpeedButton31")->OnClick = [this] {
    // The special payment calculator gets the whole payroll run as a callback, and its bool tells
    // whether the run was calculated and stored.
    sonderzahlung_->Starten(*this, [this] { return BerechnenButonClick(); });
  };
  Button4->OnClick = [this] {
    // The calculator's result lands in the "Zulage" field for this run only. The two waiting
    // master values go along because the fields may be showing amounts of this run; each is
    // nullopt while its field shows the master value.
    RechnerFuerDiesenLauf(feld::ZulageEdit, stammZulage_,
                          [this] { urlaubsAbfindung_->Starten(*this, {stammGehalt_, stammZulage_}); });
  };
  TageslohnButton->OnClick = [this] { tagesLohnsteuer_->Starten(*this); };

  JSmanuellCB->OnClick = [this] { JSmanuellCBClick(); };
  // The tick box normally stays 12 wide, so its caption is cut off. Moving the mouse over it opens
  // it to 92 and shows xLabel; a click on the box or on xLabel, or entering the amount field,
  // folds it up again through JSmanuellZuklappen.
  JSmanuellCB->OnMouseMove = [this] {
    JSmanuellCB->SetWidth(92);  // wide enough for its caption
    JSmanuellCB->SetColor(gui::clSilver);
    xLabel->Show();
  };
  JSmanuellCB->OnExit = [this] { JSmanuellCB->SetWidth(12); };
  JahressechstelEdit->OnEnter = [this] { JSmanuellZuklappen(); };
  xLabel->OnClick = [this] { JSmanuellZuklappen(); };
  JahressechstelEdit->OnExit = [this] {
    // The text is reduced to the characters of an amount before FeldZahl reads it. The number
    // FeldZahl returns is not needed here.
    JahressechstelEdit->SetText(NurBetragszeichen(JahressechstelEdit->Text()));
    FeldZahl(*JahressechstelEdit);
  };
  J6manuellBerechnen->OnClick = [this] { J6manuellBerechnenClick(); };
  Steuerelement<gui::Button>("Button30")->OnClick = [this] { Button30Click(); };
  // Takes the result field's text as it stands and does not calculate. After changing a value in
  // the panel the user has to press "J/6 berechnen" first, otherwise the result of the former
  // values is taken over.
  Steuerelement<gui::Button>("Button31")->OnClick = [this] {
    JahressechstelEdit->SetText(Steuerelement<gui::Edit>("compJahresSechstelEdit")->Text());
    JahresSechstelPanel->Hide();
    JSmanuellZuklappen();
  };
  // Cancelling, like the X label below, only hides the panel: the annual sixth in the window keeps
  // the value it had before.
  Steuerelement<gui::Button>("Button32")->OnClick = [this] { JahresSechstelPanel->Hide(); };
  Steuerelement<gui::Label>("Label208")->OnClick = [this] { JahresSechstelPanel->Hide(); };
  Steuerelement<gui::Label>("Label218")->OnClick = [] { MeldungZeigen(kJ6Erklaerung); };

  Steuerelement<gui::Button>("Button8")->OnClick = [this] {
    // Replaces whatever the supplement field held with the value derived from the BMVG amount,
    // written with two decimals.
    auto& mv = Finde<gui::Edit>(feld::MVzuschlagEdit);
    mv.SetText(MVZuschlag(FeldZahl(Finde<gui::Edit>(feld::BMVGbetragEdit))).Text(2));
  };
  Steuerelement<gui::Label>("Label80")->OnClick = [this] {
    // Brings the panel in from its parking place at left 1000 and keeps its size. It then goes to
    // the front, since other controls of the window may lie over the same area.
    FreibetragNachtzuschlagPanel->SetBounds(480, 160, FreibetragNachtzuschlagPanel->Width(),
                                            FreibetragNachtzuschlagPanel->Height());
    FreibetragNachtzuschlagPanel->Show();
    FreibetragNachtzuschlagPanel->BringToFront();
  };
  Steuerelement<gui::Label>("Label200")->OnClick = [this] {
    // Works out the night-work share from the hourly wage and the 100 % overtime as they stand in
    // the window now, and overwrites the field. Later changes to either value do not reach it
    // until the label is clicked again.
    Finde<gui::Edit>(feld::davonNachtZuschl)
        .SetText(NachtZuschlagAnteil(FeldZahl(Finde<gui::Edit>(feld::StundenlohnEdit)),
                                     FeldZahl(Finde<gui::Edit>(feld::Ueberstunden100Edit)))
                     .Text(2));
    FreibetragNachtzuschlagPanel->Hide();
  };
  Steuerelement<gui::Label>("Label206")->OnClick = [this] { FreibetragNachtzuschlagPanel->Hide(); };
}

// Puts the tick box back to its narrow white form. It leaves the tick and the amount alone, so it
// may be called at any time, also when the box is folded up already.
void TPersForm::JSmanuellZuklappen() {
  JSmanuellCB->SetWidth(12);
  JSmanuellCB->SetColor(gui::clWhite);
  xLabel->Hide();
}

// Switches the annual sixth between manual and automatic. The yellow field and the calculator
// button mark the manual state, and both have to follow the tick.
void TPersForm::JSmanuellCBClick() {
  JSmanuellZuklappen();
  if (JSmanuellCB->Checked()) {
    JahressechstelEdit->SetFontColor(gui::clBlack);
    JahressechstelEdit->SetColor(gui::clYellow);
    // Ticking starts from 0 and drops the amount shown before; unticking does not bring it back.
    JahressechstelEdit->SetText("0");
    MeldungZeigen("Das Jahressechstel wird bei diesem DN manuell berechnet!");
    // Focus is set after the message has been shown, so that the user ends up in the field with
    // the 0 selected and the first digit typed replaces it.
    JahressechstelEdit->SetFocus();
    JahressechstelEdit->SelectAll();
    J6manuellBerechnen->SetBounds(325, 383, J6manuellBerechnen->Width(), J6manuellBerechnen->Height());
    J6manuellBerechnen->Show();
  } else {
    // The amount stays in the field and only turns grey, as it is no longer entered by hand.
    JahressechstelEdit->SetFontColor(gui::Farbe(0x808080));
    JahressechstelEdit->SetColor(gui::clWhite);
    J6manuellBerechnen->Hide();
  }
}

// Prepares the panel that computes the annual sixth by days. It checks the selection and the
// manual tick, runs and stores the current month, reads the year's sums, fills the panel and
// calculates once. If a step before the panel is shown fails, the method returns and the panel is
// not opened.
void TPersForm::J6manuellBerechnenClick() {
  if (!AuswahlVollstaendig(*this)) {
    MeldungZeigen(Lauftexte::kAuswahlFehlt);
    return;
  }
  if (!JSmanuellCB->Checked()) {
    MeldungZeigen("Manuelle Berechnung des J/6 ist nicht aktiviert!");
    return;
  }
  auto e = [this](const char* name) { return Steuerelement<gui::Edit>(name); };
  // The inputs are reset before the run, so nothing from an earlier employee or month remains in
  // them. 30 days for the first and the last month are only a starting value, which the user can
  // correct for an entry or exit within a month.
  for (auto [name, text] : {std::pair{"GesamtBruttoEdit", "0"}, {"TageImErstenMonatEdit", "30"},
                            {"VolleMonateEdit", "0"}, {"TageImLetztenMonatEdit", "30"},
                            {"compJahresSechstelEdit", "0"}, {"SZ_Edit", "0"}})
    e(name)->SetText(text);
  MeldungZeigen("Zur Ermittlung aller Bruttobezüge erfolgt jetzt zuerst die laufende Berechnung!");
  // The year's sums come from the stored runs: without this month's run they would be stale.
  if (!BerechnenButonClick()) return;
  // Read after the run, so that f holds the fields as the run left them.
  Formularfelder f = FelderLesen(*this);
  AbrechnungsdateiHistorie historie(Zustand().DGKurzname, "ABR");
  PlattformRueckfragen r;
  Lohnabrechnung rechnung(LaufendeAusgabewerte(), f, historie, r);
  Formularbindung zeilen(*lohnarten_);
  // This calculation object is new and knows nothing of the additional wage types yet, so their
  // sums have to be set before the year's sums are asked for. The row binding is not written back
  // here, so this step leaves the wage type window as it is.
  rechnung.lohnarten = BetraegeBerechnen(LaufendeAusgabewerte(), zeilen.Felder());
  auto lfd = rechnung.LfdBezuegeBisher();
  auto sz = rechnung.SonderzahlungenBisher();
  // Either sum may be missing; then the method ends without opening the panel on half of the
  // figures.
  if (!lfd || !sz) return;
  // The gross is adjusted by the reduction field here, and Button30Click passes the same reduction
  // to the calculation again as a value of its own.
  e("GesamtBruttoEdit")->SetText(GesamtBruttoFuerJ6(*lfd, f.Zahl(feld::J6_reduktionEdit)).Text(2));
  e("SZ_Edit")->SetText(sz->Text(2));
  const int m = ZiffernAlsZahl(MonatComboBox->Text());
  // Full months are counted without the first and the last month, which have their own day fields.
  // Up to June that means February to May, four months.
  e("VolleMonateEdit")->SetText(std::to_string(VolleMonateBis(m)));
  // In January the first month is also the last. With 30 days already in the first field, another
  // 30 here would count the month twice, as 60 days.
  if (m == 1) e("TageImLetztenMonatEdit")->SetText("0");
  Steuerelement<gui::Label>("bisMonatLabel")->SetCaption("bis Monat " + MonatComboBox->Text());
  JahresSechstelPanel->SetBounds(296, 192, JahresSechstelPanel->Width(), JahresSechstelPanel->Height());
  e("compJahresSechstelEdit")->SetText("0");
  Steuerelement<gui::Label>("BerechnungLabel")->SetCaption("Berechnung: ");
  JahresSechstelPanel->Show();
  JahresSechstelPanel->BringToFront();
  JSmanuellZuklappen();
  // Calculates with the values just filled in, so the panel opens with a result. The button
  // repeats the same step after the user has changed something.
  Button30Click();
}

// Collects the panel's values as numbers and as texts, has the annual sixth calculated from them
// and shows the result with the written-out calculation. It writes only to the panel; "Übernehmen"
// carries the result into the window.
void TPersForm::Button30Click() {
  auto e = [this](const char* name) { return Steuerelement<gui::Edit>(name); };
  gui::Edit& reduktion = Finde<gui::Edit>(feld::J6_reduktionEdit);
  JahressechstelEingaben ein;
  ein.gesamtBrutto = FeldZahl(*e("GesamtBruttoEdit"));
  ein.monateText = NurZiffern(e("VolleMonateEdit")->Text());
  ein.volleMonate = FeldGanzzahl(*e("VolleMonateEdit"));
  ein.tageErsterMonat = FeldGanzzahl(*e("TageImErstenMonatEdit"));
  ein.tageLetzterMonat = FeldGanzzahl(*e("TageImLetztenMonatEdit"));
  // The reduction field lies outside the panel. A text that cannot be read as a number counts as a
  // default Dezimal here and does not stop the calculation.
  ein.reduktion = ZahlAusText(reduktion.Text()).value_or(Dezimal());
  ein.sonderzahlungen = FeldZahl(*e("SZ_Edit"));
  ein.bruttoText = e("GesamtBruttoEdit")->Text();
  ein.ersterText = e("TageImErstenMonatEdit")->Text();
  ein.letzterText = e("TageImLetztenMonatEdit")->Text();
  ein.reduktionText = reduktion.Text();
  auto r = JahressechstelNachTagen(ein);
  // Without a result the user gets the message about the days, and the former result, its
  // calculation text and the highlighting stay on screen.
  if (!r) {
    MeldungZeigen(Rechnertexte::kJ6TageNull);
    return;
  }
  e("compJahresSechstelEdit")->SetText(r->jahressechstel.Text(2));
  Steuerelement<gui::Label>("BerechnungLabel")->SetCaption(r->berechnung);
  gui::Edit* ueber = e("SZueJ6Edit");
  // Amount, colour and label are set on both outcomes, so the marking of an earlier calculation
  // goes away once nothing exceeds the sixth: the field then shows 0 on the normal background.
  ueber->SetText(r->aufrollung ? r->ueberJ6.Text(2) : "0");
  ueber->SetColor(r->aufrollung ? kGelb130 : gui::clWindow);
  Steuerelement<gui::Label>("J6AufrollgLabel")->SetVisible(r->aufrollung);
}

}  // namespace tessra
