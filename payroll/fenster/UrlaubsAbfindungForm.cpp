/*
 * Computes the payment in lieu of unused leave and adds it to the employee window, split into a
 * running part and a special payment part. Starten derives the month's pay, the calendar days and
 * the leave used; Button1Click calculates and previews the sums; Button3Click checks and writes
 * them. The divisor in TageEdit is kept in a file between openings: FormShow reads it and
 * TageEditExit writes it, while AnspruchsRegel sets it for the usual entitlements. The key stored
 * by the calculation ties a result to one employee and period, and the transfer clears it.
 */
#include "payroll/fenster/UrlaubsAbfindungForm.h"

#include <algorithm>

#include "app/zustand/Zustand.h"
#include "payroll/fach/Bruch.h"
#include "payroll/fach/Feldnamen.h"
#include "payroll/fach/Formularfelder.h"
#include "payroll/fach/Hilfsrechner.h"
#include "platform/Dienste.h"
#include "platform/Layout.h"
#include "store/Eingabe.h"

namespace tessra {

namespace {

using namespace gui::layout;

// Background of the borderless result fields. The three colour bytes are equal, so it is a grey
// whichever end the red byte is on.
constexpr gui::Farbe kGrau = 0xF0F0F0;

// Fields without a border hold results and have no tab position. UELTageEdit is the exception
// among the results: the calculation fills it, but the user can reach and change it, at most three
// characters long.
const Zeile UrlaubsAbfindungLayout[] = {
    // kind, name, parent, left, top, width, height, caption / text, hint, tab, more
    {SpeedButton, "SpeedButton1", "", 8, 4, 28, 24, "", "Kalender", -1, {.merkmale = HinweisZeigen}},
    {SpeedButton, "SpeedButton2", "", 38, 4, 28, 24, "", "Rechner", -1, {.merkmale = HinweisZeigen}},
    {SpeedButton, "SpeedButton3", "", 68, 4, 28, 24, "", "Handbuch", -1, {.merkmale = HinweisZeigen}},
    {Label, "Label12", "", 16, 36, 440, 14, "Die UEL kann nach Arbeitstagen = 25 Tage oder nach Werktagen = 30 Tage"},
    {Label, "Label13", "", 16, 51, 440, 14, "(entsprechend gültigem Gesetz, KV etc.) zu berechnen sein."},
    {Label, "Label1", "", 16, 78, 180, 14, "Voller Urlaubsanspruch pro Jahr"},
    {Edit, "UrlaubsAnspruchEdit", "", 210, 75, 60, 21, "25", "", 0},
    {Label, "Label2", "", 16, 102, 180, 14, "Tage im Jahr", "365 (366) Tage"},
    {Edit, "TageJahrEdit", "", 210, 99, 60, 21, "365", "365 (366) Tage", 1},
    {Label, "Label3", "", 16, 126, 180, 14, "Kalendertage"},
    {Edit, "KalenderTageEdit", "", 210, 123, 60, 21, "180", "", 2},
    {Label, "Label4", "", 16, 150, 180, 14, "aliquoter Urlaubsanspruch"},
    {Edit, "AliquoterUrlaubEdit", "", 210, 147, 60, 21, "", "", -1, {.merkmale = OhneRand, .farbe = kGrau}},
    {Label, "Label5", "", 16, 174, 180, 14, "abzüglich verbrauchter Urlaub -"},
    {Edit, "verbrauchterUrlaubEdit", "", 210, 171, 60, 21, "0", "", 3},
    {Label, "Label6", "", 16, 198, 180, 14, "= aliquote Resturlaubstage"},
    {Edit, "aliqResturlaubEdit", "", 210, 195, 60, 21, "", "", -1, {.merkmale = OhneRand, .farbe = kGrau}},
    {Label, "Label14", "", 16, 226, 510, 14,
     "Hinweis: Für untermonatigen Ein- oder Austritt ist keine automatische Berechnung vorgesehen."},
    {Label, "Label7", "", 16, 256, 100, 14, "Monatsentgelt"},
    {Edit, "MonatsentgeltEdit", "", 16, 272, 80, 21, "0", "", 4},
    {Label, "Label8", "", 104, 256, 100, 14, "+  Sonderzahlungen"},
    {Edit, "Sonderzahlung12telEdit", "", 104, 272, 80, 21, "0", "", 5},
    {Label, "Label9", "", 188, 275, 24, 14, ":12"},
    {Label, "Label10", "", 220, 256, 40, 14, "Tage"},
    {Edit, "TageEdit", "", 220, 272, 40, 21, "22", "", 6},
    {Label, "Label15", "", 266, 275, 12, 14, "x"},
    {Label, "aliqResturlaubLabel", "", 280, 275, 50, 14, "0"},
    {Label, "Label16", "", 16, 306, 140, 14, "Ersatzleistung lfd Bezug"},
    {Edit, "ErsatzleistungLfdEdit", "", 160, 303, 80, 21, "", "", -1, {.merkmale = OhneRand, .farbe = kGrau}},
    {Label, "Label17", "", 248, 306, 280, 14, "=> wird übernommen in das Feld \"Zulage\""},
    {Label, "Label18", "", 16, 330, 140, 14, "Ersatzleistung Sonderzlg"},
    {Edit, "ErsatzleistungSZEdit", "", 160, 327, 80, 21, "", "", -1, {.merkmale = OhneRand, .farbe = kGrau}},
    {Label, "Label19", "", 248, 330, 280, 14, "=> wird übernommen in das Feld \"Sonderzahlung\""},
    {Label, "Label20", "", 16, 356, 140, 14, "Ersatzleistung", "", -1, {.schrift = {.stil = Fett}}},
    {Edit, "ErsatzleistungGesEdit", "", 160, 353, 80, 21, "0", "", -1, {.merkmale = OhneRand, .farbe = gui::clYellow}},
    // What the transfer adds to the amounts already in the run (the aliquot special payments of
    // "Sonderzahlung berechnen", say), and the leave days that extend the insurance.
    {Label, "Label21", "", 16, 386, 140, 14, "im Abrechnungsformular:"},
    {Label, "ZulageNeuLabel", "", 160, 386, 370, 14, "", "", -1, {.merkmale = FesteGroesse}},
    {Label, "SonderzahlungNeuLabel", "", 160, 404, 370, 14, "", "", -1, {.merkmale = FesteGroesse}},
    {Label, "Label22", "", 16, 431, 140, 14, "UEL-Tage nach Austritt"},
    {Edit, "UELTageEdit", "", 160, 428, 40, 21, "0", "", 7, {.maxLaenge = 3}},
    {Label, "Label23", "", 208, 425, 320, 28, "=> wird übernommen in das Feld \"UEL\": Kalendertage, um die sich die Pflichtversicherung verlängert", "", -1, {.merkmale = FesteGroesse | Umbruch}},
    {Button, "Button1", "", 16, 466, 110, 25, "&Berechnen", "", 8, {.merkmale = Vorgabe}},
    {Button, "Button3", "", 134, 466, 110, 25, "Ü&b&ernehmen", "", 9},
    {Button, "Button2", "", 252, 466, 110, 25, "&Abbrechen", "", 10, {.merkmale = Abbruch, .modal = gui::mrCancel}},
};

}  // namespace

TUrlaubsAbfindungForm::TUrlaubsAbfindungForm() : Form("UrlaubsAbfindungForm") {
  SetCaption("Ersatzleistungen für Urlaubsentgelt berechnen");
  SetBorderStyle(gui::Rahmenart::Dialog);
  SetPosition(gui::Fensterposition::Bildschirmmitte);
  SetClientSize(540, 506);
  Aufbauen(*this, UrlaubsAbfindungLayout);
  // The first entry spells out std::pair, and the braces of the others take their type from it.
  // Each entry joins the address of a pointer with the layout name of its field; an edit field
  // missing here would keep an unset pointer.
  for (auto [zeiger, name] :
       {std::pair{&UrlaubsAnspruchEdit, "UrlaubsAnspruchEdit"}, {&TageJahrEdit, "TageJahrEdit"},
        {&KalenderTageEdit, "KalenderTageEdit"}, {&AliquoterUrlaubEdit, "AliquoterUrlaubEdit"},
        {&verbrauchterUrlaubEdit, "verbrauchterUrlaubEdit"}, {&aliqResturlaubEdit, "aliqResturlaubEdit"},
        {&MonatsentgeltEdit, "MonatsentgeltEdit"}, {&Sonderzahlung12telEdit, "Sonderzahlung12telEdit"},
        {&TageEdit, "TageEdit"}, {&ErsatzleistungLfdEdit, "ErsatzleistungLfdEdit"},
        {&ErsatzleistungSZEdit, "ErsatzleistungSZEdit"}, {&ErsatzleistungGesEdit, "ErsatzleistungGesEdit"},
        {&UELTageEdit, "UELTageEdit"}})
    *zeiger = Steuerelement<gui::Edit>(name);
  aliqResturlaubLabel = Steuerelement<gui::Label>("aliqResturlaubLabel");
  ZulageNeuLabel = Steuerelement<gui::Label>("ZulageNeuLabel");
  SonderzahlungNeuLabel = Steuerelement<gui::Label>("SonderzahlungNeuLabel");
  Button1 = Steuerelement<gui::Button>("Button1");
  Button2 = Steuerelement<gui::Button>("Button2");
  Button3 = Steuerelement<gui::Button>("Button3");
  SpeedButton1 = Steuerelement<gui::SpeedButton>("SpeedButton1");
  SpeedButton2 = Steuerelement<gui::SpeedButton>("SpeedButton2");
  SpeedButton3 = Steuerelement<gui::SpeedButton>("SpeedButton3");
  OnShow = [this] { FormShow(); };
  // Runs for texts set by the program too, so filling in the entitlement in Starten can already
  // set the divisor.
  UrlaubsAnspruchEdit->OnChange = [this] { UrlaubsAnspruchEditChange(); };
  TageEdit->OnExit = [this] { TageEditExit(); };
  UELTageEdit->OnChange = [this] { UELTageEdit->SetText(NurZiffern(UELTageEdit->Text())); };
  Button1->OnClick = [this] { Button1Click(); };
  Button3->OnClick = [this] { Button3Click(); };
  WerkzeugknoepfeBinden(*SpeedButton1, *SpeedButton2, *SpeedButton3);
}

// Built anew on each call, so reading and writing follow the DGKurzname that is current at that
// moment. The path is relative to the working directory.
std::filesystem::path TUrlaubsAbfindungForm::Teilerdatei() const { return TeilerDatei(".", Zustand().DGKurzname); }

// Fills the inputs in order of dependence: the special payments need the month's pay, and the
// leave used needs the entitlement. The gross pay of the run is taken only if it was calculated
// and no master salary or allowance waits behind the fields. FeldZahl throws on a text that is no
// number, in which case the window does not open.
void TUrlaubsAbfindungForm::Starten(gui::Form& dn, const Stammwerte& stamm) {
  if (!AuswahlVollstaendig(dn)) {
    MeldungZeigen(Urlaubsabfindungstexte::kAuswahlFehlt);
    return;
  }
  dn_ = &dn;
  auto zahl = [&dn](const char* name) { return FeldZahl(dn.Finde<gui::Edit>(name)); };
  // A master value waiting behind the field counts, not the run's own: the leave is paid on a
  // whole month's pay, not on an exit month's part salary or an earlier leave payment.
  auto stammZahl = [&](const char* name, const std::optional<std::string>& s) {
    // The master value wins only if it is present and a number; otherwise the field in the
    // employee window is read.
    if (s)
      if (auto z = ZahlAusText(*s)) return *z;
    return zahl(name);
  };
  const Dezimal brutto = zahl(feld::BruttoEdit);
  // Zero gross pay means the run is not calculated. A waiting master value means that its gross
  // rests on other amounts than a whole month's pay, so both cases go to the other branch.
  if (!brutto.IstNull() && !stamm.gehalt && !stamm.zulage) {
    MonatsentgeltEdit->SetText(dn.Finde<gui::Edit>(feld::BruttoEdit).Text());
  } else {
    // Not calculated yet, or calculated with this run's own values: the month's pay as a whole
    // month's run computes it. An hourly worker's "Gehalt/StdL." is his hourly wage, paid for
    // his normal hours.
    Dezimal entgelt = stammZahl(feld::GehaltEdit, stamm.gehalt);
    // For an hourly worker the salary field holds a wage per hour; if it is zero, StundenlohnEdit
    // steps in. 15 an hour at 173 normal hours gives 2595 for the month, to which the allowance is
    // added below.
    if (dn.Finde<gui::CheckBox>(feld::ArbeiterCheckBox).Checked()) {
      const Dezimal satz = entgelt.IstNull() ? zahl(feld::StundenlohnEdit) : entgelt;
      entgelt = Runde(Bruch(zahl(feld::NormalstundenEdit)) * satz);
    }
    MonatsentgeltEdit->SetText((entgelt + stammZahl(feld::ZulageEdit, stamm.zulage)).Text(2));
  }
  // Two further month's pays a year: 2400 gives 4800 here, and the ":12" beside the field refers
  // to a twelfth of it, 400. Has to follow the lines above, as it reads the field they fill.
  Sonderzahlung12telEdit->SetText(Runde(Bruch(FeldZahl(*MonatsentgeltEdit)) * 2).Text(2));
  // If the month is no number or yields no day count, the field keeps its former value.
  if (auto m = GanzzahlAusText(dn.Finde<gui::ComboBox>(feld::MonatComboBox).Text()))
    if (auto t = KalenderTageBisMonatsende(*m)) KalenderTageEdit->SetText(std::to_string(*t));
  // Comes before the leave used is derived, which reads the entitlement back from this window's
  // field.
  UrlaubsAnspruchEdit->SetText(dn.Finde<gui::Edit>(feld::UrlaubsAnspruchEdit).Text());
  // The leave used as the clerk typed it the last time; else from the remaining leave kept in
  // hours; without either none (the entitlement less nothing left would count a whole year).
  const std::string& zuletzt = dn.Finde<gui::Edit>(feld::UrlaubVerbrauchtEdit).Text();
  const Dezimal rest = zahl(feld::RestUrlaubEdit);
  Dezimal verbraucht;
  // The test for empty text keeps a blank field from counting as a typed number. A typed 0 does
  // count, and means that no leave was used even if remaining leave is recorded.
  if (auto z = ZahlAusText(zuletzt); z && !Getrimmt(zuletzt).empty())
    verbraucht = *z;
  else if (rest > Dezimal())
    verbraucht = VerbrauchterUrlaub(FeldZahl(*UrlaubsAnspruchEdit), rest);
  verbrauchterUrlaubEdit->SetText(verbraucht.Text(2));
  // Results of an earlier opening (perhaps for another employee) are not offered again.
  berechnetFuer_.reset();
  // The results go blank, but the total below goes to 0, because Button3Click reads it as a
  // number. A transfer without a calculation thus ends at the message for a zero amount.
  for (gui::Edit* e : {AliquoterUrlaubEdit, aliqResturlaubEdit, ErsatzleistungLfdEdit, ErsatzleistungSZEdit})
    e->SetText("");
  ErsatzleistungGesEdit->SetText("0");
  UELTageEdit->SetText("0");
  aliqResturlaubLabel->SetCaption("0");
  // Only the present amounts are known here; Button1Click replaces both captions with the full
  // sums.
  ZulageNeuLabel->SetCaption("Zulage bisher " + zahl(feld::ZulageEdit).Text(2));
  SonderzahlungNeuLabel->SetCaption("Sonderzahlung bisher " + zahl(feld::SonderzahlungEdit).Text(2));
  ShowModal();
}

// An entitlement of 30 counts working days including Saturdays and gets the divisor 26, one of 25
// counts five-day weeks and gets 22. Texts are compared, so only these two spellings of each
// number match; any other entitlement leaves the divisor as it is.
void TUrlaubsAbfindungForm::AnspruchsRegel() {
  const std::string& a = UrlaubsAnspruchEdit->Text();
  if (a == "30" || a == "30,00") TageEdit->SetText("26");
  if (a == "25" || a == "25,00") TageEdit->SetText("22");
}

// The rule runs after the stored divisor is put in, so 26 or 22 wins for an entitlement of 30 or
// 25. The stored value lasts only for other entitlements. Without a stored divisor the field stays
// as it is.
void TUrlaubsAbfindungForm::FormShow() {
  if (auto t = TeilerLesen(Teilerdatei())) {
    TageEdit->SetText(*t);
    // The file's text goes into the field unchecked, but only a value from 1 to 31 becomes the one
    // TageEditExit falls back to.
    if (auto z = GanzzahlAusText(*t); z && *z >= 1 && *z <= 31) gueltigerTeiler_ = std::to_string(*z);
    AnspruchsRegel();
  }
}

void TUrlaubsAbfindungForm::UrlaubsAnspruchEditChange() { AnspruchsRegel(); }

// Drops everything but digits first, then tests the range: "2x4" becomes 24 and is accepted, 0 or
// 32 is not.
void TUrlaubsAbfindungForm::TageEditExit() {
  TageEdit->SetText(NurZiffern(TageEdit->Text()));
  const int32_t d = ZiffernAlsZahl(TageEdit->Text());
  if (d < 1 || d > 31) {
    // An implausible divisor is neither kept nor stored: the last valid one stays.
    MeldungZeigen(Rechnertexte::kTeilerNichtPlausibel);
    TageEdit->SetText(gueltigerTeiler_);
    return;
  }
  // Kept before the file is written, so a failed write costs only the proposal for the next
  // opening; the divisor remains usable in this window.
  gueltigerTeiler_ = std::to_string(d);
  if (!TeilerSchreiben(Teilerdatei(), TageEdit->Text()))
    MeldungZeigen("Die Datei " + Teilerdatei().filename().string() + " kann nicht geschrieben werden.");
}

void TUrlaubsAbfindungForm::Button1Click() {
  // Checked here again, since FormShow puts the file's text into the field without a range test
  // and TageEditExit acts only when the field is left.
  const int32_t d = ZiffernAlsZahl(TageEdit->Text());
  if (d < 1 || d > 31) {
    MeldungZeigen(Rechnertexte::kTeilerNichtPlausibel);
    return;
  }
  // The values go in by position, so their order has to match the members of
  // UrlaubsAbfindungEingaben. The divisor is the whole number tested above.
  UrlaubsAbfindungEingaben e{FeldZahl(*UrlaubsAnspruchEdit), FeldZahl(*TageJahrEdit), FeldZahl(*KalenderTageEdit),
                             FeldZahl(*verbrauchterUrlaubEdit), FeldZahl(*MonatsentgeltEdit),
                             FeldZahl(*Sonderzahlung12telEdit), d};
  auto r = UrlaubsAbfindungBerechnen(e);
  // Without a result the method ends before it touches the result fields, so earlier results stay
  // together with the key they belong to.
  if (!r) {
    MeldungZeigen(Rechnertexte::kTageJahrNull);
    return;
  }
  AliquoterUrlaubEdit->SetText(r->aliquot.Text(2));
  aliqResturlaubEdit->SetText(r->rest.Text(2));
  aliqResturlaubLabel->SetCaption(r->rest.Text(2));
  ErsatzleistungLfdEdit->SetText(r->lfd.Text(2));
  ErsatzleistungSZEdit->SetText(r->sz.Text(2));
  ErsatzleistungGesEdit->SetText(r->gesamt.Text(2));
  // The leave days paid, as calendar days after the exit (rest days of the weeks included).
  UELTageEdit->SetText(std::to_string(UrlaubsersatzKalendertage(r->rest, d)));
  // The stored key is what lets Button3Click accept these results. The captions below are a
  // preview only; the transfer reads the fields and adds again.
  if (dn_) {
    berechnetFuer_ = SchluesselVon(*dn_);
    // Shows the sum the transfer will make: an allowance of 100 and a running part of 250 read as
    // 100 + 250 = 350, each with two decimals.
    auto zeile = [](const std::string& was, Dezimal bisher, Dezimal dazu) {
      return was + " " + bisher.Text(2) + " + " + dazu.Text(2) + " = " + (bisher + dazu).Text(2);
    };
    ZulageNeuLabel->SetCaption(zeile("Zulage", FeldZahl(dn_->Finde<gui::Edit>(feld::ZulageEdit)), r->lfd));
    SonderzahlungNeuLabel->SetCaption(
        zeile("Sonderzahlung", FeldZahl(dn_->Finde<gui::Edit>(feld::SonderzahlungEdit)), r->sz));
  }
}

void TUrlaubsAbfindungForm::Button3Click() {
  // Every check before anything is written: a refused transfer changes nothing.
  if (FeldZahl(*ErsatzleistungGesEdit).IstNull()) {
    MeldungZeigen(Urlaubsabfindungstexte::kNull);
    return;
  }
  // The key is compared with what the employee window shows now; an empty one, as after Starten or
  // a transfer, matches nothing.
  if (!dn_ || berechnetFuer_ != SchluesselVon(*dn_)) {
    MeldungZeigen(kNichtFuerDiesenDN);
    return;
  }
  // A reduction other than zero marks a leave payment already transferred. As this transfer adds
  // to the run instead of replacing amounts, a second one would count the payment twice. A text
  // that is no number is treated as zero here.
  gui::Edit& reduktion = dn_->Finde<gui::Edit>(feld::J6_reduktionEdit);
  if (!ZahlAusText(reduktion.Text()).value_or(Dezimal()).IstNull()) {
    MeldungZeigen(Urlaubsabfindungstexte::kSchonUebernommen);
    return;
  }
  gui::Edit& zulage = dn_->Finde<gui::Edit>(feld::ZulageEdit);
  gui::Edit& sonderzahlung = dn_->Finde<gui::Edit>(feld::SonderzahlungEdit);
  // Both sums are finished before the first field is written. If one of the four texts is no
  // number, FeldZahl throws while the allowance and the special payment are still unchanged.
  const Dezimal lfd = FeldZahl(*ErsatzleistungLfdEdit), sz = FeldZahl(*ErsatzleistungSZEdit);
  const Dezimal neueZulage = FeldZahl(zulage) + lfd, neueSZ = FeldZahl(sonderzahlung) + sz;
  zulage.SetText(neueZulage.Text(2));
  sonderzahlung.SetText(neueSZ.Text(2));
  // Derived from the running part alone. A value other than zero written here is also what the
  // check above finds at the next attempt.
  reduktion.SetText(J6Reduktion(lfd).Text(2));
  // The special payment keeps this share when "Sonderzahlung berechnen" puts the aliquot
  // special payments in; the leave days raise the run's SV ceiling; the leave used is proposed
  // again next time.
  dn_->Finde<gui::Edit>(feld::UrlaubsersatzSZEdit).SetText(sz.Text(2));
  // Takes the days from the field, so a number changed by the user counts, and a negative one
  // becomes 0.
  dn_->Finde<gui::Edit>(feld::UrlaubsersatzTageEdit).SetText(std::to_string(std::max(FeldGanzzahl(*UELTageEdit), 0)));
  dn_->Finde<gui::Edit>(feld::UrlaubVerbrauchtEdit).SetText(FeldZahl(*verbrauchterUrlaubEdit).Text(2));
  // The run holds a payment in lieu of leave: the mBGM says so.
  dn_->Finde<gui::CheckBox>(feld::KEUE_CheckBox).SetChecked(true);
  // The button is found by its literal name in the employee window, so renaming it there means
  // changing it here as well.
  dn_->Finde<gui::Button>("Button4").SetEnabled(false);
  // Cleared once the run has the amounts, so the same result cannot be offered for another
  // transfer.
  berechnetFuer_.reset();
  SetModalResult(gui::mrOk);
  MeldungZeigen(Urlaubsabfindungstexte::kUebernommen);
}

}  // namespace tessra
