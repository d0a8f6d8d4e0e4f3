// The employee window's mBGM classification: the collapsible panel with the
// employment group, supplements, settlement basis, day range and reference
// values, its pick panels, the special cases of the month, and the checks of
// the legacy contribution group.
#include "app/zustand/Ausgabe.h"
#include "payroll/fach/Beitragssaetze.h"
#include "payroll/fach/Feldnamen.h"
#include "payroll/fach/Mbgm.h"
#include "payroll/fenster/PersForm.h"
#include "payroll/fenster/PersFormRaster.h"
#include "platform/Dienste.h"
#include "platform/Layout.h"
#include "store/Eingabe.h"

namespace tessra {

namespace {

using namespace gui::layout;

// kHellgelb fills the group field and also marks the settlement field while its table message is
// up. kHellgrau greys the legacy combo box once the panel has been expanded, and kGruen is the
// hover colour of the link to the mapping table.
constexpr gui::Farbe kHellgelb = 0x0082FFFF, kHellgrau = 16316664, kGruen = 0x9700;
const Schriftwahl kLink = {.stil = Unterstrichen, .farbe = gui::clNavy};
const Schriftwahl kRot = {.stil = Unterstrichen, .farbe = gui::clRed};

// The panel lies over the legacy contribution-group row (collapsed) and drops
// down over the employee column (expanded).
constexpr int kStreifenOben = 286, kOffenOben = 307;
// Collapsed, the special cases' strip shows only its link, in the payroll
// column's last row; expanded, its rows from this top.
constexpr int kSonderStreifenOben = persform::Oben(persform::kZeilen - 1) + 1, kSonderOffenOben = 288;

// Child positions are relative to the panel named in the third column, so a panel's size decides
// which controls show. At 160 x 22 mBGMPanel shows only Label220 and the group field, which ends
// at 108 + 46 = 154; Label294 starts at 160 and is cut off. At height 189 the End-Zahl row at 193
// is still hidden. The names are the keys for the lookups in MbgmAufbauen, and Label280 to
// Label290 and Label243 to Label251 must stay consecutive because loops there build their names
// from the number.
const Zeile MbgmLayout[] = {
    {Panel, "mBGMPanel", "", 1, kStreifenOben, 160, 22, "", "", 30, {.rand = gui::PanelRand::Keiner}},
    {Label, "Label220", "mBGMPanel", 3, 4, 102, 14, "Beschäftigtengruppe", "Details bearbeiten", -1, {.schrift = kLink, .zeiger = gui::Mauszeiger::Hand}},
    {Edit, feld::mBSGRedit, "mBGMPanel", 108, 1, 46, 19, "", "Beschäftigtengruppe siehe Mappingtabelle", 0, {.farbe = kHellgelb}},
    {Label, "Label294", "mBGMPanel", 160, 4, 38, 14, "Auswahl", "", -1, {.schrift = kLink, .zeiger = gui::Mauszeiger::Hand}},
    {Label, "Label273", "mBGMPanel", 204, 4, 14, 14, " ? ", "", -1, {.schrift = kRot, .zeiger = gui::Mauszeiger::Hand}},
    {Label, "Label221", "mBGMPanel", 220, 4, 36, 14, "Tarif ?", "Tarif dieser Beschäftigtengruppe", -1, {.schrift = kLink, .zeiger = gui::Mauszeiger::Hand}},
    {Label, "Label264", "mBGMPanel", 262, 4, 20, 14, "PDF", "Tabelle PDF öffnen", -1, {.schrift = kLink, .zeiger = gui::Mauszeiger::Hand}},
    {Label, "Label227", "mBGMPanel", 318, 4, 18, 14, " < ", "Details ausblenden", -1, {.schrift = kRot, .zeiger = gui::Mauszeiger::Hand}},
    {Label, "LabelErgaenzungen", "mBGMPanel", 3, 28, 100, 14, "Ergänzungen"},
    {Edit, feld::mERGBedit, "mBGMPanel", 108, 25, 60, 19, "", "", 1},
    {Label, "Label260", "mBGMPanel", 172, 28, 8, 14, "x", "Feld leeren", -1, {.schrift = kRot, .zeiger = gui::Mauszeiger::Hand}},
    {Label, "Label240", "mBGMPanel", 184, 28, 38, 14, "Auswahl", "", -1, {.schrift = kLink, .zeiger = gui::Mauszeiger::Hand}},
    {Label, "Label230", "mBGMPanel", 232, 28, 100, 14, "Mappingtabelle Excel", "Tabelle mit Excel öffnen", -1, {.schrift = kLink, .zeiger = gui::Mauszeiger::Hand}},
    {Label, "LabelVerrechnung", "mBGMPanel", 3, 52, 118, 14, "Verrechnungsgrundlage "},
    {Edit, feld::mVERGedit, "mBGMPanel", 124, 49, 20, 19, "1", "", 2},
    {Label, "Label231", "mBGMPanel", 150, 52, 36, 14, "Tabelle", "", -1, {.schrift = kLink, .zeiger = gui::Mauszeiger::Hand}},
    {Label, "LabelKurz", "mBGMPanel", 3, 76, 244, 14, "Beschäftigung kürzer 1 Monat oder fallw. von Tag"},
    {Edit, feld::VonDatumEdit, "mBGMPanel", 248, 73, 22, 19, "", "", 3},
    {Label, "LabelBis", "mBGMPanel", 273, 76, 14, 14, "bis"},
    {Edit, feld::BisDatumEdit, "mBGMPanel", 288, 73, 22, 19, "", "", 4},
    {Label, "Label256", "mBGMPanel", 312, 76, 20, 14, "  x  ", "Tag von und bis entfernen", -1, {.schrift = kRot, .zeiger = gui::Mauszeiger::Hand}},
    {Label, "LabelREFV", "mBGMPanel", 3, 100, 190, 14, "Referenzwert SV-Nummer-Anforderung"},
    {Edit, feld::mREFVedit, "mBGMPanel", 196, 97, 131, 19, "", "", 5, {.schrift = {.farbe = gui::clGray}}},
    {Label, "Label261", "mBGMPanel", 330, 100, 8, 14, "x", "", -1, {.schrift = kRot, .zeiger = gui::Mauszeiger::Hand}},
    {Label, "Label223", "mBGMPanel", 3, 124, 190, 14, "Referenzwert ursprüngliche Meldung"},
    {Edit, feld::mREFUedit, "mBGMPanel", 196, 121, 131, 19, "", "", 6, {.schrift = {.farbe = gui::clGray}}},
    {Label, "Label262", "mBGMPanel", 330, 124, 8, 14, "x", "", -1, {.schrift = kRot, .zeiger = gui::Mauszeiger::Hand}},
    {Label, "Label276", "mBGMPanel", 3, 150, 100, 14, "Referenzwert-Tool", "", -1, {.schrift = kLink, .zeiger = gui::Mauszeiger::Hand}},
    {Label, "Label252", "mBGMPanel", 196, 150, 140, 14, "Zuschläge und Abschläge >", "", -1, {.schrift = kLink, .zeiger = gui::Mauszeiger::Hand}},
    {Label, "LabelEndZahl", "mBGMPanel", 3, 196, 100, 14, "End-Zahl:"},
    {Edit, feld::letzteReferenzZahlEdit, "mBGMPanel", 108, 193, 120, 19, "", "", 7},

    {Panel, "HBgrPanel", "", 320, 189, 340, 247, "", "", -1, {.merkmale = Unsichtbar, .farbe = gui::clWhite}},
    {Label, "LabelHBgrTitel", "HBgrPanel", 4, 4, 300, 14, "  Beschäftigtengruppe auswählen per Klick:", "", -1, {.schrift = {.stil = Fett}}},
    {Label, "Label280", "HBgrPanel", 8, 24, 320, 14, "B001 Arbeiter", "", -1, {.schrift = kLink, .zeiger = gui::Mauszeiger::Hand}},
    {Label, "Label281", "HBgrPanel", 8, 40, 320, 14, "B002 Angestellter", "", -1, {.schrift = kLink, .zeiger = gui::Mauszeiger::Hand}},
    {Label, "Label282", "HBgrPanel", 8, 56, 320, 14, "B005 Handelsrechtliche Geschäftsführer einer GmbH", "", -1, {.schrift = kLink, .zeiger = gui::Mauszeiger::Hand}},
    {Label, "Label283", "HBgrPanel", 8, 72, 320, 14, "B010 Geringfügig beschäftigte Arbeiter", "", -1, {.schrift = kLink, .zeiger = gui::Mauszeiger::Hand}},
    {Label, "Label284", "HBgrPanel", 8, 88, 320, 14, "B030 Geringfügig beschäftigte Angestellte", "", -1, {.schrift = kLink, .zeiger = gui::Mauszeiger::Hand}},
    {Label, "Label285", "HBgrPanel", 8, 104, 320, 14, "B044 Angestelltenlehrling", "", -1, {.schrift = kLink, .zeiger = gui::Mauszeiger::Hand}},
    {Label, "Label286", "HBgrPanel", 8, 120, 320, 14, "B045 Arbeiterlehrling", "", -1, {.schrift = kLink, .zeiger = gui::Mauszeiger::Hand}},
    {Label, "Label287", "HBgrPanel", 8, 136, 320, 14, "B051 Freie Dienstnehmer Arbeiter", "", -1, {.schrift = kLink, .zeiger = gui::Mauszeiger::Hand}},
    {Label, "Label288", "HBgrPanel", 8, 152, 320, 14, "B053 Freie Dienstnehmer Angestellte", "", -1, {.schrift = kLink, .zeiger = gui::Mauszeiger::Hand}},
    {Label, "Label289", "HBgrPanel", 8, 168, 320, 14, "B060 Geringfügig besch. freie Dienstnehmer Arbeiter", "", -1, {.schrift = kLink, .zeiger = gui::Mauszeiger::Hand}},
    {Label, "Label290", "HBgrPanel", 8, 184, 320, 14, "B061 Geringfügig besch. freie Dienstnehmer Angestellte", "", -1, {.schrift = kLink, .zeiger = gui::Mauszeiger::Hand}},
    {Label, "Label291", "HBgrPanel", 8, 208, 270, 14, "mehr Beschäftigtengruppen in der Mappingtabelle XLS", "", -1, {.schrift = kLink, .zeiger = gui::Mauszeiger::Hand}},
    {Label, "Label293", "HBgrPanel", 284, 208, 20, 14, "PDF", "Tabelle PDF öffnen", -1, {.schrift = kLink, .zeiger = gui::Mauszeiger::Hand}},
    {Label, "Label292", "HBgrPanel", 316, 4, 18, 14, " X ", "", -1, {.schrift = kRot, .zeiger = gui::Mauszeiger::Hand}},

    {Panel, "ErgaenzHilfePanel", "", 292, kOffenOben - 119, 329, 201, "", "", -1, {.merkmale = Unsichtbar, .farbe = gui::clWhite}},
    {Label, "LabelErgTitel", "ErgaenzHilfePanel", 4, 4, 280, 14, " Ergänzungen - Auswahl per Klick: ", "", -1, {.schrift = {.stil = Fett}}},
    {Label, "Label243", "ErgaenzHilfePanel", 8, 24, 310, 14, "E01\tNachtschwerarbeitsbeitrag", "", -1, {.schrift = kLink, .zeiger = gui::Mauszeiger::Hand}},
    {Label, "Label244", "ErgaenzHilfePanel", 8, 40, 310, 14, "E02\tSchlechtwetterentschädigung", "", -1, {.schrift = kLink, .zeiger = gui::Mauszeiger::Hand}},
    {Label, "Label245", "ErgaenzHilfePanel", 8, 56, 310, 14, "E01E02\tNachtschwerarbeitsbeitrag / Schlechtwetterentsch.", "", -1, {.schrift = kLink, .zeiger = gui::Mauszeiger::Hand}},
    {Label, "Label246", "ErgaenzHilfePanel", 8, 72, 310, 14, "E03\tSchulpflichtiger Dienstnehmer", "", -1, {.schrift = kLink, .zeiger = gui::Mauszeiger::Hand}},
    {Label, "Label247", "ErgaenzHilfePanel", 8, 88, 310, 14, "E04\tBezug von Vorruhestandsgeld", "", -1, {.schrift = kLink, .zeiger = gui::Mauszeiger::Hand}},
    {Label, "Label248", "ErgaenzHilfePanel", 8, 104, 310, 14, "E06\tFreier Dienstnehmer mit SZ", "", -1, {.schrift = kLink, .zeiger = gui::Mauszeiger::Hand}},
    {Label, "Label249", "ErgaenzHilfePanel", 8, 120, 310, 14, "E09\tEntwicklungshelfer", "", -1, {.schrift = kLink, .zeiger = gui::Mauszeiger::Hand}},
    {Label, "Label250", "ErgaenzHilfePanel", 8, 136, 310, 14, "E10\tEntwicklungshelfer - Altfall", "", -1, {.schrift = kLink, .zeiger = gui::Mauszeiger::Hand}},
    {Label, "Label251", "ErgaenzHilfePanel", 8, 152, 310, 14, "E11\tGeistlicher Amtsträger definitiv bestellt", "", -1, {.schrift = kLink, .zeiger = gui::Mauszeiger::Hand}},
    {Label, "Label255", "ErgaenzHilfePanel", 8, 176, 120, 14, "keine Ergänzung", "", -1, {.schrift = kLink, .zeiger = gui::Mauszeiger::Hand}},
    {Label, "Label241", "ErgaenzHilfePanel", 306, 4, 18, 14, " X ", "", -1, {.schrift = kRot, .zeiger = gui::Mauszeiger::Hand}},

    {Panel, "ZuAbschlaegePanel", "", 338, 305, 281, 225, "", "", -1, {.merkmale = Unsichtbar, .farbe = gui::clWhite}},
    {CheckBox, feld::A07_CB, "ZuAbschlaegePanel", 6, 6, 250, 16, "A07 WF-Entfall Neugründerförderung"},
    {CheckBox, feld::A08_CB, "ZuAbschlaegePanel", 6, 23, 250, 16, "A08 UV-Entfall Neugründerförderung"},
    {CheckBox, feld::A09_CB, "ZuAbschlaegePanel", 6, 40, 250, 16, "A09 UV-Entfall 60. LJ vollendet"},
    {CheckBox, feld::A10_CB, "ZuAbschlaegePanel", 6, 57, 250, 16, "A10 ALV+IE Entfall Pensionsanspruch"},
    {CheckBox, feld::A11_CB, "ZuAbschlaegePanel", 6, 74, 250, 16, "A11 Bonus-Altfall"},
    {CheckBox, feld::A12_CB, "ZuAbschlaegePanel", 6, 91, 270, 16, "A12 ALV Entfall Pensionsanspruch (IE-freie DV)"},
    {CheckBox, feld::A13_CB, "ZuAbschlaegePanel", 6, 108, 250, 16, "A13 Entfall ALV - Lehrlingssonderfall alt"},
    {CheckBox, feld::A14_CB, "ZuAbschlaegePanel", 6, 125, 250, 16, "A14 Entfall ALV - Lehrlingssonderfall"},
    {CheckBox, feld::A15_CB, "ZuAbschlaegePanel", 6, 142, 250, 16, "A15 Minderung PV um 50%"},
    {CheckBox, feld::Z01_CB, "ZuAbschlaegePanel", 6, 159, 250, 16, "Z01 Dienstgeberabgabe (PV+KV)"},
    {CheckBox, feld::Z05_CB, "ZuAbschlaegePanel", 6, 176, 250, 16, "Z05 Weiterbildungsbeitrag - AÜG"},
    {CheckBox, feld::Z10_CB, "ZuAbschlaegePanel", 6, 193, 270, 16, "Z10 LK-Umlage für SZ und unbezahltem Urlaub"},
    {Label, "Label254", "ZuAbschlaegePanel", 258, 4, 18, 14, " X ", "", -1, {.schrift = kRot, .zeiger = gui::Mauszeiger::Hand}},

    // The special cases lie under the first payroll column while collapsed.
    {Panel, "SonderFaellePanel", "", 349, kSonderStreifenOben, 97, 15, "", "", -1, {.farbe = gui::clWhite, .rand = gui::PanelRand::Keiner}},
    {Label, "Label232", "SonderFaellePanel", 2, 1, 94, 13, "Sonderfälle mBGM", "Sonderfälle bearbeiten", -1, {.schrift = kLink, .zeiger = gui::Mauszeiger::Hand}},
    {Label, "Label233", "SonderFaellePanel", 416, 1, 18, 14, " < ", "", -1, {.schrift = kRot, .zeiger = gui::Mauszeiger::Hand}},
    {Label, "LabelUU", "SonderFaellePanel", 6, 24, 170, 14, "Beitrags-Grdl. unbez. Urlaub"},
    {Edit, feld::UU_BeitrGrdlUnbezUrlaubEdit, "SonderFaellePanel", 180, 22, 80, 19, "0", "", 0},
    {Label, "LabelMinderung", "SonderFaellePanel", 6, 48, 170, 14, "KU, LK, WF - Minderung %", "betrifft unbezahlten Urlaub"},
    {Edit, feld::KuLkWfMinderungEdit, "SonderFaellePanel", 180, 46, 80, 19, "0", "", 1},
    {Label, "Label275", "SonderFaellePanel", 264, 48, 14, 14, " ? ", "", -1, {.schrift = kRot, .zeiger = gui::Mauszeiger::Hand}},
    {Label, "LabelSA", "SonderFaellePanel", 6, 72, 170, 14, "SZ vor der Altersteilzeit"},
    {Edit, feld::SA_SZ_AltersteilzeitEdit, "SonderFaellePanel", 180, 70, 80, 19, "0", "", 2},
    {Label, "Label263", "SonderFaellePanel", 264, 72, 14, 14, " ? ", "", -1, {.schrift = kRot, .zeiger = gui::Mauszeiger::Hand}},
    {Label, "LabelSWDiff", "SonderFaellePanel", 6, 96, 170, 14, "DiffBeitrGrundl SW-Entschädi."},
    {Edit, feld::SW_DiffBeitrGrundlEdit, "SonderFaellePanel", 180, 94, 80, 19, "0", "", 3},
    {Label, "LabelEHDiff", "SonderFaellePanel", 6, 120, 170, 14, "DiffBeitrGrundl Entwicklungsh."},
    {Edit, feld::EH_DiffBeitrGrundlEdit, "SonderFaellePanel", 180, 118, 80, 19, "0", "", 4},
    {Label, "LabelVVON", "SonderFaellePanel", 6, 144, 170, 14, "VVON – Beginn der Verrechnung"},
    {Edit, feld::VVON_Edit, "SonderFaellePanel", 180, 142, 40, 19, "1", "", 5},
    {Label, "Label258", "SonderFaellePanel", 264, 144, 14, 14, " ? ", "", -1, {.schrift = kRot, .zeiger = gui::Mauszeiger::Hand}},
    {CheckBox, feld::KEUE_CheckBox, "SonderFaellePanel", 6, 168, 250, 18, "KEUE – Verrechnung enthält KE/UE", "", 6},
    {Label, "Label259", "SonderFaellePanel", 264, 170, 14, 14, " ? ", "", -1, {.schrift = kRot, .zeiger = gui::Mauszeiger::Hand}},
    {Edit, feld::AA_AufloesungsabgabeEdit, "SonderFaellePanel", 300, 22, 80, 19, "0", "", -1, {.merkmale = Unsichtbar}},
    {Edit, feld::BE_BeitragspflEinmalzahlungEdit, "SonderFaellePanel", 300, 46, 80, 19, "0", "", -1, {.merkmale = Unsichtbar}},
};


void Meldung(const char* text) { MeldungZeigen(text); }

}  // namespace

// Creates the controls of the table, keeps pointers to those the other methods use, and attaches
// all behaviour as handlers. It has to run before the other mBGM methods, which use these pointers
// without a check.
void TPersForm::MbgmAufbauen() {
  // The controls must exist before the lookups by name that follow.
  Aufbauen(*this, MbgmLayout);
  mBGMPanel = Steuerelement<gui::Panel>("mBGMPanel");
  HBgrPanel = Steuerelement<gui::Panel>("HBgrPanel");
  ErgaenzHilfePanel = Steuerelement<gui::Panel>("ErgaenzHilfePanel");
  ZuAbschlaegePanel = Steuerelement<gui::Panel>("ZuAbschlaegePanel");
  SonderFaellePanel = Steuerelement<gui::Panel>("SonderFaellePanel");
  mBSGRedit = Steuerelement<gui::Edit>(feld::mBSGRedit);
  mERGBedit = Steuerelement<gui::Edit>(feld::mERGBedit);
  mVERGedit = Steuerelement<gui::Edit>(feld::mVERGedit);
  VonDatumEdit = Steuerelement<gui::Edit>(feld::VonDatumEdit);
  BisDatumEdit = Steuerelement<gui::Edit>(feld::BisDatumEdit);
  mREFVedit = Steuerelement<gui::Edit>(feld::mREFVedit);
  mREFUedit = Steuerelement<gui::Edit>(feld::mREFUedit);
  letzteReferenzZahlEdit = Steuerelement<gui::Edit>(feld::letzteReferenzZahlEdit);
  // Label10 is not in MbgmLayout, so another layout has to have created it before this method
  // runs.
  Label10 = Steuerelement<gui::Label>("Label10");
  Label220 = Steuerelement<gui::Label>("Label220");
  Label223 = Steuerelement<gui::Label>("Label223");
  Label232 = Steuerelement<gui::Label>("Label232");
  // L captures only the window pointer and is copied into the handlers that need it, so they still
  // work after this method has returned.
  auto L = [this](const char* n) { return Steuerelement<gui::Label>(n); };
  // The returned handler keeps the bare pointer, not a copy of the name. That works for string
  // literals, which live as long as the program; the buffer of a temporary string would be gone by
  // the time of the click.
  auto dokument = [](const char* datei) { return [datei] { DateiAusfuehren(datei); }; };

  L("Label220")->OnClick = [this] { MbgmAufklappen(); };
  // Red marks the link as clickable only while the panel is collapsed: its width is then 160,
  // against 340 or 444 when it is open. MbgmZuklappen turns the link navy again.
  L("Label220")->OnMouseMove = [this] {
    if (mBGMPanel->Width() < 200) Label220->SetFontColor(gui::clRed);
  };
  L("Label227")->OnClick = [this] { MbgmZuklappen(); };
  // Entering the group field is a second way to expand the panel, besides clicking Label220. If
  // the field holds nothing but blanks, the pick panel opens at once, so a new employee's group
  // can be chosen without a further click.
  mBSGRedit->OnEnter = [this] {
    StatusHinweis("Hinweis: " + mBSGRedit->Hint());
    MbgmAufklappen();
    Label220->SetFontColor(gui::clRed);
    if (Getrimmt(mBSGRedit->Text()).empty()) {
      HBgrPanel->Show();
      HBgrPanel->BringToFront();
    }
  };
  mBSGRedit->OnExit = [this] { mBSGReditExit(); };
  L("Label294")->OnClick = [this] {
    HBgrPanel->Show();
    HBgrPanel->BringToFront();
  };
  // One handler serves all eleven group labels. The first four characters of the caption are the
  // code, so "B001 Arbeiter" puts "B001" into the field, which is also the length mBSGReditExit
  // demands. A new label must therefore begin with its four-character code.
  for (int i = 280; i <= 290; ++i) {
    gui::Label* l = L(("Label" + std::to_string(i)).c_str());
    l->OnClick = [this, l] {
      mBSGRedit->SetText(l->Caption().substr(0, 4));
      HBgrPanel->Hide();
    };
  }
  L("Label291")->OnClick = dokument("Askelot.xls");
  L("Label293")->OnClick = dokument("HTML/Zentrik.pdf");
  L("Label264")->OnClick = dokument("HTML/Zentrik.pdf");
  L("Label292")->OnClick = [this] { HBgrPanel->Hide(); };
  L("Label221")->OnClick = [this] { Label221Click(); };
  L("Label230")->OnClick = [L] {
    DateiAusfuehren("Askelot.xls");
    L("Label230")->SetFontColor(gui::clGray);
  };
  L("Label230")->OnMouseMove = [L] { L("Label230")->SetFontColor(kGruen); };
  L("Label273")->OnClick = [] {
    Meldung("Wählen Sie aus der Mappingtabelle die Beschäftigtengruppe. Für DN die nicht SV- und mBGM-relevant "
            "sind tragen Sie \"B999\" ohne Häckchen bei BMVG ein.");
  };
  mERGBedit->OnExit = [this] { mERGBeditExit(); };
  L("Label240")->OnClick = [this] {
    // The list is placed relative to the panel's present top: expanded, that is 307 - 119 = 188,
    // the same place the table gives it. Moving the panel thus moves the list along.
    ErgaenzHilfePanel->SetTop(mBGMPanel->Top() - 119);
    ErgaenzHilfePanel->Show();
    ErgaenzHilfePanel->BringToFront();
  };
  // Supplement codes vary in length, so the tab in the caption ends the code instead of a fixed
  // count: "E01\tNacht..." gives "E01" and the combined row gives "E01E02". Without a tab the
  // whole caption would land in the field.
  for (int i = 243; i <= 251; ++i) {
    gui::Label* l = L(("Label" + std::to_string(i)).c_str());
    l->OnClick = [this, l] {
      mERGBedit->SetText(l->Caption().substr(0, l->Caption().find('\t')));
      // The exit check is called directly so that the SW and NB boxes follow the choice at once,
      // even if the user never enters the field.
      mERGBeditExit();
      ErgaenzHilfePanel->Hide();
    };
  }
  // Choosing no supplement goes through the same check with an empty text, which raises no message
  // and unticks both SW and NB.
  L("Label255")->OnClick = [this] {
    mERGBedit->SetText("");
    mERGBeditExit();
    ErgaenzHilfePanel->Hide();
  };
  L("Label241")->OnClick = [this] { ErgaenzHilfePanel->Hide(); };
  L("Label260")->OnClick = [this] { mERGBedit->SetText(""); };
  L("Label231")->OnClick = [this] {
    // The field is highlighted while the table of settlement bases is shown, to tie the text to
    // its field. The colour is read beforehand so that whatever colour it had comes back.
    const gui::Farbe vorher = mVERGedit->Color();
    mVERGedit->SetColor(kHellgelb);
    MeldungZeigen(VerrechnungsgrundlagenText());
    mVERGedit->SetColor(vorher);
  };

  // Day range: digits up to 31, from <= to, a to-day needs a from-day.
  auto tag = [](gui::Edit* e) { return ZiffernAlsZahl(e->Text()); };
  // Selecting the corrected text lets the user type over it straight away.
  auto korrigieren = [](gui::Edit* e, const std::string& text) {
    e->SetText(text);
    e->SelectAll();
  };
  // An empty or zero to-day means that no end is set and passes. Otherwise the from-day wins: with
  // from 20 and to 10, the to-day becomes 20 after the message.
  auto reihenfolge = [this, tag, korrigieren] {
    if (tag(BisDatumEdit) != 0 && tag(BisDatumEdit) < tag(VonDatumEdit)) {
      Meldung("Von-Tag muss kleiner gleich Bis-Tag sein!");
      korrigieren(BisDatumEdit, VonDatumEdit->Text());
    }
  };
  // This runs only on leaving a field, not on each change. While a from-day is being retyped it is
  // briefly empty, and a check at that moment would put "1" into it under the user's hands.
  auto vonFehlt = [this, tag, korrigieren] {
    if (tag(BisDatumEdit) > 0 && tag(VonDatumEdit) == 0) {
      Meldung("Von-Tag muss auch eingegeben werden wenn Bis-Tag eingegeben wurde.");
      korrigieren(VonDatumEdit, "1");
    }
  };
  // The range is checked before the order, so that a from-day such as 45 is first brought back to
  // 1 and does not drag the to-day up to 45 with it. Should SetText raise this event again, it
  // settles, because 1 is within the range.
  VonDatumEdit->OnChange = [this, tag, korrigieren, reihenfolge] {
    if (tag(VonDatumEdit) > 31) {
      Meldung("Tag nicht plausibel");
      korrigieren(VonDatumEdit, "1");
    }
    reihenfolge();
  };
  // Characters that are no digits are removed only here, on leaving; then a to-day without a
  // from-day gets the from-day 1.
  VonDatumEdit->OnExit = [this, vonFehlt] {
    VonDatumEdit->SetText(NurZiffernLeer(VonDatumEdit->Text()));
    vonFehlt();
  };
  // The order of the steps matters. With from 20 and to 45, the range check first sets the to-day
  // to 1, and the order check then raises it to 20. The other way round, 45 would pass the order
  // check and the later correction to 1 would leave a range from 20 to 1. The missing from-day
  // comes last, when the to-day has its final value.
  BisDatumEdit->OnExit = [this, tag, korrigieren, reihenfolge, vonFehlt] {
    BisDatumEdit->SetText(NurZiffernLeer(BisDatumEdit->Text()));
    if (tag(BisDatumEdit) > 31) {
      Meldung("Tag nicht plausibel");
      korrigieren(BisDatumEdit, "1");
    }
    reihenfolge();
    vonFehlt();
  };
  // Both days are cleared together, since a to-day left alone would bring back a from-day of 1 on
  // the next exit.
  L("Label256")->OnClick = [this] {
    VonDatumEdit->SetText("");
    BisDatumEdit->SetText("");
  };

  // The reference fields widen while they are worked in.
  for (gui::Edit* e : {mREFVedit, mREFUedit}) {
    // At 225 wide the field ends at 196 + 225 = 421, beyond the panel's usual 340, so the panel
    // grows to 444. It then reaches over the special cases, which begin at 349, and these are
    // hidden for that time. The height is passed on unchanged because Label276Click may have
    // raised it to 220.
    e->OnEnter = [this, e] {
      e->SetWidth(225);
      mBGMPanel->SetBounds(1, kOffenOben, 444, mBGMPanel->Height());
      SonderFaellePanel->Hide();
    };
    // Undoes the widening and brings the special cases back in whatever state they had, strip or
    // expanded. The panel's height is again kept, so an open End-Zahl row stays visible.
    e->OnExit = [this, e] {
      e->SetWidth(131);
      mBGMPanel->SetBounds(1, kOffenOben, 340, mBGMPanel->Height());
      SonderFaellePanel->Show();
    };
  }
  L("Label261")->OnClick = [this] { mREFVedit->SetText(""); };
  L("Label262")->OnClick = [this] { mREFUedit->SetText(""); };
  L("Label276")->OnClick = [this] { Label276Click(); };
  Label223->OnClick = [this] { Label223Click(); };
  // The supplements and reductions have a panel of their own outside mBGMPanel, so it must be
  // brought to the front to lie over it, and MbgmZuklappen has to hide it separately.
  L("Label252")->OnClick = [this] {
    ZuAbschlaegePanel->Show();
    ZuAbschlaegePanel->BringToFront();
  };
  L("Label254")->OnClick = [this] { ZuAbschlaegePanel->Hide(); };

  // Special cases.
  Label232->OnClick = [this] {
    // At 440 wide the closing link at 416 comes into view; in the strip of 97 it is cut off. The
    // width also ends the hover colouring below, which applies under 200 only.
    SonderFaellePanel->SetBounds(349, kSonderOffenOben, 440, 226);
    SonderFaellePanel->BringToFront();
  };
  Label232->OnMouseMove = [this] {
    if (SonderFaellePanel->Width() < 200) Label232->SetFontColor(gui::clRed);
  };
  // SpeedButton37Click calls this handler directly to fold the special cases away before it shows
  // its own panel. It must therefore stay assigned and work without a real click, also when the
  // strip is already collapsed.
  L("Label233")->OnClick = [this] {
    SonderFaellePanel->SetBounds(349, kSonderStreifenOben, 97, 15);
    Label232->SetFontColor(gui::clNavy);
  };
  // Their five amounts follow the amount rule of the window's number fields (PersFormRegeln.cpp).
  L("Label275")->OnClick = [] {
    Meldung("Während eines unbezahlten Urlaubes entfallen AK, LK und WF. Geben Sie hier den Prozentsatz ein.");
  };
  L("Label263")->OnClick = [] {
    Meldung("Einzugeben wenn die SZ niedriger ist als die Verrechnungsbasis Sonderzahlung vor Altersteilzeit.");
  };
  L("Label258")->OnClick = [] {
    Meldung("Der Beginn der Verrechnung repräsentiert jenen Tag, ab dem der Tarifblock für die Verrechnung einer "
            "regelmäßigen Beschäftigung gilt. Gemeinsam mit dem Beitragszeitraum aus dem mBGM-Paket ergibt sich der "
            "Kalendertag für diesen Verrechnungsbeginn.");
  };
  L("Label259")->OnClick = [] {
    Meldung("Mit dem Datenfeld „Verrechnung enthält KE/UE“ wird festgelegt, ob der zugehörige Tarifblock (auch) "
            "eine Verrechnung eine Kündigungsentschädigung und/oder Urlaubsersatzleistung enthält.");
  };
  // This label and the legacy combo box below come from outside MbgmLayout; their pointers must
  // already be set when this method runs.
  AbrechnInfoLabel->OnClick = [this] { StatusHinweis(AbrechnInfoLabel->Caption()); };
  BeitragsgruppeComboBox->OnExit = [this] { BeitragsgruppeComboBoxExit(); };
}

// Runs on each entry into the group field as well as on a click, so it sets absolute values and
// may be repeated. Repeating it returns the panel to height 189, which hides the End-Zahl row
// again if Label276Click had opened it.
void TPersForm::MbgmAufklappen() {
  InfoPanel1Schliessen();
  mBGMPanel->SetBounds(1, kOffenOben, 340, 189);
  mBGMPanel->BringToFront();
  // Once the new classification is opened, the legacy group is greyed and relabelled as the old
  // one. MbgmZuklappen leaves this look as it is.
  BeitragsgruppeComboBox->SetColor(kHellgrau);
  Label10->SetFontColor(gui::clGray);
  Label10->SetLeft(6);
  Label10->SetCaption("BGR alt");
  Label10->SetHint("Beitragsgruppe alt - vor mBGM");
}

// Brings the panel back to its strip and puts right what may have been changed while it was open,
// whichever field was last in use.
void TPersForm::MbgmZuklappen() {
  mBGMPanel->SetBounds(1, kStreifenOben, 160, 22);
  BeitragsgruppeComboBox->SetWidth(72);
  Label220->SetFontColor(gui::clNavy);
  // The panel of supplements and reductions is no child of mBGMPanel; shrinking that one alone
  // would leave it standing over the window.
  ZuAbschlaegePanel->Hide();
  // A reference field may still be widened, with the special cases hidden, when the panel is
  // collapsed. Its exit handler need not have run by then, so the normal state is restored here
  // too.
  mREFVedit->SetWidth(131);
  mREFUedit->SetWidth(131);
  SonderFaellePanel->Show();
}

// A group of the wrong length or not in the rate table is refused: the text
// stays for correcting (storing "B999" would make the employee silently
// irrelevant for social insurance).
void TPersForm::mBSGReditExit() {
  // The text is taken untrimmed: "B001 " with a trailing blank has five characters and is refused,
  // and so is an empty field.
  const std::string g = mBSGRedit->Text();
  // Stays null if the group is accepted. The length is tested first, so the rate table is searched
  // only for a text of four characters. The search takes the group together with the supplements
  // and the Kärnten box as they stand at this moment.
  const char* fehler = nullptr;
  if (g.size() != 4) {  // the codes are ASCII; an umlaut counts as more
    fehler = "Geben Sie bitte eine Beschäftigtengruppe mit 4 Zeichen ein.";
  } else if (!BeitragsSaetzeSuchen(LaufendeAusgabewerte(), g, mERGBedit->Text(), Steuerelement<gui::CheckBox>(feld::KaerntenCheckBox)->Checked())) {
    fehler = "Beschäftigtengruppe nicht verfügbar";
  }
  if (!fehler) return;
  MeldungZeigen(fehler);
  // The focus returns only after the message, and the selected text is replaced by the next
  // typing.
  mBSGRedit->SetFocus();
  mBSGRedit->SelectAll();
}

// Tidies the supplements and derives the SW and NB boxes from them. It serves both the field's
// exit and the pick labels, so both ways end in the same state. Its messages only warn: the tidied
// text is written back even if its length is wrong.
void TPersForm::mERGBeditExit() {
  gui::CheckBox* sw = Steuerelement<gui::CheckBox>(feld::SW);
  gui::CheckBox* nb = Steuerelement<gui::CheckBox>(feld::NB);
  std::string t = mERGBedit->Text();
  // An empty field is a valid choice and skips the tidying and its warnings, but still goes on to
  // clear the two boxes.
  if (!t.empty()) {
    bool entfernt = false;
    t = ErgaenzungenOrdnen(t, entfernt);
    if (entfernt)
      MeldungZeigen("ACHTUNG: fehlerhafte Zeichen wurden im Feld Ergänzungen entfernt! Überprüfen Sie bitte die "
                    "eingegebenen Werte!");
    // If tidying left nothing, the message about removed characters is enough; the length is
    // judged only for a remaining text.
    if (!t.empty() && !ErgaenzungenLaengeGueltig(t))
      MeldungZeigen("ACHTUNG: die Länge der Codes im Feld Ergänzungen ist falsch! Überprüfen Sie bitte die "
                    "eingegebenen Werte!");
  }
  // The trimmed text is written first and then read back, so the comparisons below judge exactly
  // what the field now holds.
  mERGBedit->SetText(Getrimmt(t));
  t = mERGBedit->Text();
  // Both boxes start from unticked, so they depend on the text alone: a tick left over from an
  // earlier supplement, or set by hand, does not survive this.
  sw->SetChecked(false);
  nb->SetChecked(false);
  if (t == "E01") nb->SetChecked(true);
  if (t == "E02") sw->SetChecked(true);
  // The single codes above must be the whole text, while this pair counts as a beginning: "E01E02"
  // and "E01E02E03" both tick the two boxes.
  if (t.size() >= 6 && t.compare(0, 6, "E01E02") == 0) {
    nb->SetChecked(true);
    sw->SetChecked(true);
  }
}

// For information only: shows the tariff for the group, supplements and Kärnten box as entered,
// the same three inputs mBSGReditExit checks, and changes no field. An empty result stands for a
// group that was not found and gets a message of its own.
void TPersForm::Label221Click() {
  std::string t = TarifText(LaufendeAusgabewerte(), mBSGRedit->Text(), mERGBedit->Text(),
                            Steuerelement<gui::CheckBox>(feld::KaerntenCheckBox)->Checked());
  MeldungZeigen(t.empty() ? "BGruppe nicht verfügbar" : t);
}

void TPersForm::Label276Click() {
  // The End-Zahl field covers 193 to 212 within the panel, below the usual height of 189; 220
  // uncovers it.
  mBGMPanel->SetHeight(220);
  MeldungZeigen("Geben Sie die End-Zahl (z.B. \"20190101-12345\") des letzten Referenzwertes ein und klicken auf "
                "\"Referenzwert urspr. Meldung\" um diesen einzufügen.");
  // The caption of the original report's reference value now looks like a link, because a click on
  // it is the next step. Its handler has been attached since the window was built, so the look is
  // only a pointer to it.
  Label223->SetFontColor(gui::clNavy);
  Label223->SetFontUnderline(true);
  Label223->SetCursor(gui::Mauszeiger::Hand);
}

// Fills in the reference value of the original report from the family name, the personnel number
// and the End-Zahl. If one of the checks fails, the field keeps its content; otherwise its content
// is replaced.
void TPersForm::Label223Click() {
  if (Getrimmt(FamNameEdit->Text()).empty()) {
    MeldungZeigen("Wählen Sie vorher einen DN aus!");
    return;
  }
  // Ten characters are the length of "20190101-1", a date, a hyphen and one digit. The example
  // from the tool's message, "20190101-12345", has 14 and passes, while a bare date of 8 is
  // refused.
  if (Getrimmt(letzteReferenzZahlEdit->Text()).size() < 10) {
    MeldungZeigen("Klicken Sie auf \"Referenzwert-Tool\" und geben Sie die die End-Zahl des letzten Referenzwertes "
                  "ein!");
    return;
  }
  mREFUedit->SetText(ReferenzwertBilden(FamNameEdit->Text(), PersNrEdit->Text(), letzteReferenzZahlEdit->Text()));
}

// A text that is no contribution group is said so, and the field keeps it
// for correcting instead of quietly becoming "A1".
void TPersForm::BeitragsgruppeComboBoxExit() {
  // Done before any check, so the box gets its normal width back on each way out.
  BeitragsgruppeComboBox->SetWidth(72);
  const std::string g = BeitragsgruppeComboBox->Text();
  if (g.empty()) return;  // an old record without one: nothing to check
  // A refused group leaves the boxes below untouched; they are set from an admissible group only.
  if (!AlteGruppeZulaessig(g)) {
    MeldungZeigen("Die Beitragsgruppe \"" + g + "\" ist nicht verfügbar. Wählen Sie bitte eine Beitragsgruppe aus der Liste!");
    BeitragsgruppeComboBox->SetFocus();
    return;
  }
  // These two boxes are derived from the legacy group each time the field is left, so a differing
  // tick set by hand is overwritten.
  Steuerelement<gui::CheckBox>(feld::ArbeiterCheckBoxNeu)->SetChecked(AlteGruppeArbeiter(g));
  Steuerelement<gui::CheckBox>(feld::GeringfCheckBox)->SetChecked(AlteGruppeGeringfuegig(g));
  // Groups that do carry the levies end here, with their levy boxes as they were.
  if (!AlteGruppeUmlagenfrei(g)) return;
  std::vector<gui::CheckBox*> umlagen;
  // SW and NB are the same boxes mERGBeditExit sets from the supplements, so agreeing below can
  // untick what a supplement had ticked.
  for (const char* n : {feld::KU, feld::SW, feld::WF, feld::IE, feld::NB})
    umlagen.push_back(Steuerelement<gui::CheckBox>(n));
  bool gesetzt = false;
  for (auto* c : umlagen) gesetzt = gesetzt || c->Checked();
  // The question is asked only if at least one levy is ticked, otherwise there is nothing to
  // remove. On a no, all ticks stay: the user may keep levies for such a group.
  if (gesetzt && FrageJaNein("Diese Beitragsgruppe ist von den Umlagen befreit. Soll die Selektion bei den Umlagen "
                             "jetzt entfernt werden?"))
    for (auto* c : umlagen) c->SetChecked(false);
}

}  // namespace tessra
