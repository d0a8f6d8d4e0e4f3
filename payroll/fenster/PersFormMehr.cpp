// The employee's extra data for the annual wage slip and the family bonus
// (panel "mehr Felder"), the information panel on the commuter euro and the
// start of the children-data editor.
#include <string>

#include "app/zustand/Zustand.h"
#include "payroll/fach/Feldnamen.h"
#include "payroll/fenster/PersForm.h"
#include "payroll/fenster/Rechnerhilfen.h"
#include "platform/Dienste.h"
#include "platform/Layout.h"
#include "store/Eingabe.h"
#include "store/Personal.h"
#include "ui/fenster/HauptmenueAblauf.h"

namespace tessra {

namespace {

using namespace gui::layout;

constexpr const char* kFamilienbonusSeite = "https://www.bmf.gv.at/themen/steuern/familienbonus-plus.html";
constexpr Mehr kTitel = {.merkmale = FesteGroesse | Deckend, .schrift = {.stil = Fett, .farbe = gui::clWhite}, .farbe = gui::clNavy};
// Used for the "?" help labels as well as for the closing crosses, so a change here alters both.
constexpr Mehr kSchliessen = {.merkmale = Deckend, .schrift = {.stil = Fett, .farbe = gui::clRed}, .farbe = gui::clWhite,
                              .zeiger = gui::Mauszeiger::Hand};
constexpr Mehr kVerweis = {.schrift = {.stil = Unterstrichen, .farbe = gui::clNavy}, .zeiger = gui::Mauszeiger::Hand};

// Both panels are created hidden at positions that are not their final ones. The handlers place
// them when they are opened: mehrPanel at 340, 226 and the commuter euro information at 664, 256.
// To move a panel, change the handler, not this table. The size of mehrPanel stands in both
// places, while the information panel takes its size from here.
const Zeile MehrLayout[] = {
    // kind, name, parent, left, top, width, height, caption / text, hint, tab, more
    {SpeedButton, "SpeedButton37", "", 144, 384, 14, 17, "", "mehr Felder: Pendlereuro und Jahreslohnzettel", -1,
     {.merkmale = HinweisZeigen, .schrift = {.stil = Fett, .farbe = gui::clRed}}},
    {Panel, "mehrPanel", "", 1000, 400, 360, 287, "", "mehr Felder zum Jahreslohnzettel", -1,
     {.merkmale = Unsichtbar | HinweisZeigen, .farbe = gui::clWhite}},
    {Label, "Label197", "mehrPanel", 0, 0, 360, 20, " mehr Felder: Pendlereuro und Jahreslohnzettel     ", "", -1, kTitel},
    {Label, "Label194", "mehrPanel", 334, 2, 22, 16, " X ", "", -1, kSchliessen},
    {Label, "LabelBPEND", "mehrPanel", 10, 30, 190, 14, "Pendler-Euro (Jahresbetrag)"},
    {Edit, feld::BPEND_Edit, "mehrPanel", 210, 27, 80, 20, "", "", 0},
    {Label, "Label195", "mehrPanel", 296, 30, 20, 14, " ? ", "", -1, kSchliessen},
    {CheckBox, feld::CheckBox32, "mehrPanel", 170, 49, 156, 18, "monatlich berücksichtigen",
     "monatlich als Absetzbetrag berücksichtigen", 1, {.merkmale = HinweisZeigen}},
    {Label, "LabelUEBMO", "mehrPanel", 10, 73, 190, 14, "Monate-Überlassung-Kfz"},
    {Edit, feld::UEBMO_Edit, "mehrPanel", 210, 70, 30, 20, "", "", 2, {.maxLaenge = 2}},
    {Label, "LabelWERK", "mehrPanel", 10, 95, 190, 14, "Werkverkehr K-Monate"},
    {Edit, feld::WERK_Edit, "mehrPanel", 210, 92, 30, 20, "", "", 3, {.maxLaenge = 2}},
    {Label, "LabelBSROL", "mehrPanel", 10, 117, 190, 14, "Sonderausgaben-Aufrollung"},
    {Edit, feld::BSROL_Edit, "mehrPanel", 210, 114, 80, 20, "", "", 4},
    {Label, "LabelPREI", "mehrPanel", 10, 139, 190, 14, "pausch. Reiseaufw. (Jahresbetrag)"},
    {Edit, feld::PREI_Edit, "mehrPanel", 210, 136, 80, 20, "", "", 5},
    {Label, "LabelENTW", "mehrPanel", 10, 161, 190, 14, "Entwicklungshelfer/Innen"},
    {Edit, feld::ENTW_Edit, "mehrPanel", 210, 158, 80, 20, "", "", 6},
    {CheckBox, feld::EPAB_CB, "mehrPanel", 10, 182, 190, 18, "erhöhter PAB", "", 7},
    {CheckBox, feld::ERVAB_CB, "mehrPanel", 10, 202, 190, 18, "erhöhter VAB berücksichtigt", "", 8},
    {Label, "LabelFamBonus", "mehrPanel", 10, 227, 190, 14, "Familienbonus Plus (monatlich)"},
    {Edit, feld::FamBonusMonatlEdit, "mehrPanel", 210, 224, 80, 20, "", "", 9},
    {Label, "Label272", "mehrPanel", 296, 227, 14, 14, "?", "", -1, kSchliessen},
    {Label, "LabelKFABO", "mehrPanel", 10, 249, 190, 14, "FABO Plus Anzahl Kinder"},
    {Edit, feld::KFABO_edit, "mehrPanel", 210, 246, 30, 20, "", "", 10},
    {Label, "Label268", "mehrPanel", 10, 270, 90, 14, "FABO-Rechner", "FABO-Rechner online starten", -1,
     {.merkmale = HinweisZeigen, .schrift = {.stil = Unterstrichen, .farbe = gui::clNavy}, .zeiger = gui::Mauszeiger::Hand}},
    {Label, "Label269", "mehrPanel", 210, 270, 110, 14, "Daten der Kinder", "Daten der Kinder bearbeiten", -1,
     {.merkmale = HinweisZeigen, .schrift = {.stil = Unterstrichen, .farbe = gui::clNavy}, .zeiger = gui::Mauszeiger::Hand}},
    // Information on the commuter euro.
    {Panel, "PendlerEuroInfo", "", 1000, 700, 300, 260, "", "", -1, {.merkmale = Unsichtbar, .farbe = gui::clWhite}},
    {Label, "Label198", "PendlerEuroInfo", 6, 6, 200, 16, "Infos zu Pendler-Euro:", "", -1, {.schrift = {.stil = Fett}}},
    {Label, "Label196", "PendlerEuroInfo", 280, 4, 14, 16, "X", "", -1, kSchliessen},
    {Label, "Label199", "PendlerEuroInfo", 160, 6, 110, 16, "> Schulungs-Video", "Internetverbindung erforderlich", -1,
     {.merkmale = HinweisZeigen, .schrift = {.stil = Fett | Unterstrichen, .farbe = gui::clRed}, .zeiger = gui::Mauszeiger::Hand}},
    {Memo, "MemoPendlerEuro", "PendlerEuroInfo", 6, 28, 288, 226, "", "", -1, {.merkmale = NurLesen | Umbruch}},
};

const char* const kPendlerEuroText =
    "Pendlerinnen/Pendlern steht zusätzlich zur Pendlerpauschale der Pendlereuro, der abhängig von der Entfernung zum "
    "Arbeitsplatz ist, als steuerlicher Absetzbetrag zur Verfügung. Voraussetzung ist der Anspruch auf ein "
    "Pendlerpauschale. \n\n"
    "Der Pendlereuro ist ein Jahresbetrag und wird berechnet, indem die Entfernung zwischen Wohnung und Arbeitsstätte "
    "mit \"zwei\" multipliziert wird. \n\n"
    "Der Pendlereuro steht Bezieherinnen/Beziehern des sogenannten \"großen\" und des \"kleinen\" Pendlerpauschales "
    "gleichermaßen zu. Für Teilzeitkräfte wird der Pendlereuro wie das Pendlerpauschale aliquotiert.\n\n"
    "Anders als das Pendlerpauschale vermindert der Pendlereuro als Absetzbetrag direkt die Lohnsteuer.\n\n"
    "Der Pendlereuro kann vom Dienstgeber monatlich berücksichtigt werden oder im Rahmen des Veranlagungsverfahrens "
    "(Arbeitnehmerveranlagung L1) geltend gemacht werden.\n\n";

// Amount fields and their hints in the status bar.
const std::pair<const char*, const char*> kBetragsfelder[] = {
    {feld::BPEND_Edit, "Pendler-Euro in Form eines jährlichen Absetzbetrages lt. § 16 Abs. 1 Z6 EStG 1988"},
    {feld::BSROL_Edit, "Bei der Aufrollung berücksichtigte Sonderausgaben gem. § 18Abs. 1 Z 7 EStG"},
    {feld::PREI_Edit,
     "pausch. Reiseaufwandsentsch. Steuer- u. SV-frei § 3 Abs. 1 Z 16c EStG (für gemeinnützige Sportvereine)"},
    {feld::ENTW_Edit, "Entwicklungshelfer/Innen gem. § 3 Abs. 1 Z 11 EStG"},
    {feld::FamBonusMonatlEdit, "monatlicher Absetzbetrag Familienbonus Plus"},
};
// Fields listed here take digits only and are capped at 12 months on leaving. A further month
// field needs a row here and one in MehrLayout, but no handler of its own.
const std::pair<const char*, const char*> kMonatsfelder[] = {
    {feld::UEBMO_Edit,
     "Überlassung eines arbeitgebereigenen KFZ für Fahrten vonder Wohnung zur Arbeitsstätte lt. §16 Abs.1 Z6 lit. b "
     "EStGAnzahl der Kalendermonate"},
    {feld::WERK_Edit, "Anzahl Kalendermonate"},
};

}  // namespace

// Builds both panels and attaches their handlers. It must run before the commuter euro methods
// below, which use CheckBox32 and the look saved here.
void TPersForm::MehrAufbauen() {
  Aufbauen(*this, MehrLayout);
  mehrPanel = Steuerelement<gui::Panel>("mehrPanel");
  PendlerEuroInfo = Steuerelement<gui::Panel>("PendlerEuroInfo");
  CheckBox32 = Steuerelement<gui::CheckBox>(feld::CheckBox32);
  // The normal hint and colour are kept before anything changes them, because
  // PendlereuroNurFuerDiesenLauf needs them to take its marking back.
  pendlereuroHinweis_ = CheckBox32->Hint();
  pendlereuroFarbe_ = CheckBox32->Color();
  Steuerelement<gui::Memo>("MemoPendlerEuro")->SetText(kPendlerEuroText);

  for (auto [name, hinweis] : kBetragsfelder) {
    auto* e = Steuerelement<gui::Edit>(name);
    e->OnEnter = [this, h = std::string(hinweis)] { StatusHinweis("Hinweis: " + h); };
    // A text that is no amount raises the conversion error and stays for correction.
    e->OnExit = [e] {
      // Stray characters are removed first, so only what remains has to convert. FeldZahl is
      // called for its error alone; its result is not used.
      e->SetText(NurBetragszeichen(e->Text()));
      FeldZahl(*e);
    };
  }
  // The cap is applied without a message: "15" becomes "12" when the field is left.
  for (auto [name, hinweis] : kMonatsfelder) {
    auto* e = Steuerelement<gui::Edit>(name);
    e->OnEnter = [this, h = std::string(hinweis)] { StatusHinweis("Hinweis: " + h); };
    e->OnExit = [e] {
      e->SetText(NurZiffern(e->Text()));
      if (ZiffernAlsZahl(e->Text()) > 12) e->SetText("12");
    };
  }
  auto* kinder = Steuerelement<gui::Edit>(feld::KFABO_edit);
  // Two limits apply on each change. From 16 children a message appears but the number stays, so
  // 20 is kept; above 99 it is also replaced, so 120 ends as 15.
  kinder->OnChange = [kinder] {
    kinder->SetText(NurZiffernLeer(kinder->Text()));
    const int32_t n = ZiffernAlsZahl(kinder->Text());
    if (n > 15) MeldungZeigen("\"FABO Plus\" Anzahl Kinder ist nicht plausibel!");
    if (n > 99) kinder->SetText("15");
  };

  Steuerelement<gui::SpeedButton>("SpeedButton37")->SetGlyph("thema:list-add");
  Steuerelement<gui::SpeedButton>("SpeedButton37")->OnClick = [this] { SpeedButton37Click(); };
  // The information panel is not a child of mehrPanel and would stay open on its own, so it is
  // closed as well.
  Steuerelement<gui::Label>("Label194")->OnClick = [this] {
    mehrPanel->Hide();
    PendlerEuroInfo->Hide();
  };
  Steuerelement<gui::Label>("Label195")->OnClick = [this] {
    Label193Click();
    // Only the position is set; the size is passed through. At 664 the panel overlaps the right
    // edge of mehrPanel, which reaches to 340 + 360 = 700, so it has to be brought to the front.
    PendlerEuroInfo->SetBounds(664, 256, PendlerEuroInfo->Width(), PendlerEuroInfo->Height());
    PendlerEuroInfo->Show();
    PendlerEuroInfo->BringToFront();
  };
  Steuerelement<gui::Label>("Label196")->OnClick = [this] { PendlerEuroInfo->Hide(); };
  Steuerelement<gui::Label>("Label199")->OnClick = [] { DateiAusfuehren(Hersteller().web + "/Video_Pendlereuro.htm"); };
  Steuerelement<gui::Label>("Label272")->OnClick = [] {
    MeldungZeigen(
        "Tragen Sie hier den monatlichen FABO ein (EUR 166,68 je Kind unter 18 Jahren, EUR 54,18 je Kind ab 18 Jahren, "
        "z.B. EUR 333,36 für 2 Kinder unter 18), der tatsächlich steuerwirksame FABO wird berechnet.");
  };
  Steuerelement<gui::Label>("Label268")->OnClick = [] { DateiAusfuehren(kFamilienbonusSeite); };
  Steuerelement<gui::Label>("Label269")->OnClick = [this] { Label269Click(); };
}

// Clears the area first: the expanded special cases and the list of supplements would lie partly
// where mehrPanel opens. It relies on MbgmAufbauen having run, which sets ErgaenzHilfePanel and
// the handler of Label233.
void TPersForm::SpeedButton37Click() {
  InfoPanel2Schliessen();
  ErgaenzHilfePanel->Hide();
  Steuerelement<gui::Label>("Label233")->OnClick();  // the special cases as their strip
  mehrPanel->SetBounds(340, 226, 360, 287);
  mehrPanel->Show();
  mehrPanel->BringToFront();
}

// Tells the employee's own choice, which may differ from the box while a run has one of its own.
// The choice set aside for the run comes first, then the employee's stored state, and the box
// itself only if neither knows it.
bool TPersForm::PendlereuroStamm() const {
  if (stammPendlereuro_) return *stammPendlereuro_;
  // The two lists belong together by index; the loop stops at the shorter one, so a state not yet
  // filled leads to the fallback below.
  for (size_t i = 0; i < dnFelder_.size() && i < dnStand_.size(); ++i)
    if (dnFelder_[i].haken == CheckBox32) return dnStand_[i] == "1";
  return CheckBox32->Checked();
}

// Given a value, it remembers the employee's own choice and marks the box as valid for this run
// only; given nothing, it ends that state. It does not change the tick itself.
void TPersForm::PendlereuroNurFuerDiesenLauf(std::optional<bool> stamm) {
  stammPendlereuro_ = stamm;
  // This asks whether a value was passed, not whether it is true: an employee whose own choice is
  // unticked arrives as false and still gets the marking, with the hint that it stays unticked.
  if (!stamm) {
    CheckBox32->SetColor(pendlereuroFarbe_);
    CheckBox32->SetHint(pendlereuroHinweis_);
    return;
  }
  // Visibly not the employee's choice: light yellow, and the hint says what stays.
  CheckBox32->SetColor(kSZHellgelb);
  CheckBox32->SetHint(std::string("Nur für diese Abrechnung; für den Dienstnehmer bleibt »monatlich berücksichtigen« ") +
                      (*stamm ? "angehakt" : "nicht angehakt"));
}

// Taking the commuter euro out in a calculated month is for that month only (the next month takes
// it again; a yearly amount of 0, or the employee saved unticked, ends it); ticking it in a main
// run makes it the employee's from that month on. A partial run never changes the employee's.
// "Speichern" keeps the employee as the window shows him, a run's choice aside.
bool TPersForm::PendlereuroZuSpeichern(const Formularfelder& f) const {
  // The current tick comes from the passed fields, not from the control, so the answer fits the
  // data being saved.
  const bool jetzt = f.Haken(feld::CheckBox32), stamm = PendlereuroStamm();
  // Outside a run the shown tick is saved, unless a choice for one run is still set aside; then
  // the employee's own is kept.
  if (!imLauf_) return stammPendlereuro_ ? stamm : jetzt;
  // A number above 0 in the run selection is a partial run. A text without a number counts as 0
  // and so as the main run.
  const bool teil = GanzzahlAusText(f.Text(feld::AbrechngComboBox)).value_or(0) > 0;
  // In a main run a tick makes the result true, and a missing tick leaves the employee's choice:
  // unticked now but ticked for the employee still saves ticked. In a partial run the present tick
  // has no say, so ticked now but unticked for the employee saves unticked.
  return (!teil && jetzt) || stamm;
}

void TPersForm::Label269Click() {
  if (Getrimmt(FamNameEdit->Text()).empty()) {
    MeldungZeigen("Speichern Sie bitte vorher den Dienstnehmer oder wählen einen DN aus.");
    return;
  }
  // If this step reports failure, the editor is not started. The personnel number is read only
  // afterwards, so it is the one the window holds once the step is done.
  if (!Button2Click()) return;
  // The editor attaches children to a personnel number: only to a saved employee.
  auto nr = PersNr();
  // Filled by the lookup. The lookup must succeed and also find the number; a failed one does not
  // count as found, and in either case the method ends without starting the editor.
  bool vorhanden = false;
  if (!nr || NummerVorhanden(Stem(), "PER", *nr, vorhanden) != Ergebnis::Erledigt || !vorhanden) return;
  DateiAusfuehren("Pirdane.exe", {Stem(), std::to_string(*nr)});
}

}  // namespace tessra
