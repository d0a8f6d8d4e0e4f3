#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/Layout.h"

using namespace tessra;
using gui::Ausrichtung, gui::PanelRand, gui::Schrift, gui::clNavy, gui::clWhite, gui::clWindowText, gui::mrCancel,
    gui::mrOk;

namespace {

using namespace gui::layout;

// A small window with the kinds and columns the program's windows use.
const Zeile ProbeLayout[] = {
    {MainMenu, "MainMenu1"},
    {MenuItem, "Datei1", "MainMenu1", 0, 0, 0, 0, "&Datei"},
    {MenuItem, "Suchen1", "Datei1", 0, 0, 0, 0, "&Suchen", "", -1, {.kurz = "Ctrl+F"}},
    {MenuItem, "N1", "Datei1", 0, 0, 0, 0, "-", "", -1, {.merkmale = Unsichtbar}},
    {ToolBar, "ToolBar1", "", 0, 0, 0, 37, "", "", -1, {.align = Ausrichtung::Oben, .knopfBreite = 40, .knopfHoehe = 33}},
    {ToolButton, "DGBtn", "ToolBar1", 0, 0, 40, 33, "DG", "Dienstgeber auswählen"},
    {Panel, "Panel1", "", 10, 50, 200, 100, "", "", -1,
     {.schrift = {"Arial", 10, Fett}, .farbe = clWhite, .rand = PanelRand::Keiner}},
    {Label, "Label1", "Panel1", 8, 8, 80, 16, "Name:", "", -1, {.schrift = {.farbe = clNavy}}},
    {Edit, "NameEdit", "Panel1", 90, 6, 100, 21, "", "", 1, {.maxLaenge = 9}},
    {Edit, "Kennwort", "Panel1", 90, 34, 100, 21, "", "", 0, {.passwort = "*"}},
    {CheckBox, "AutoCheckBox", "Panel1", 8, 60, 80, 18, "auto", "", 2, {.merkmale = Angehakt}},
    {CheckBox, "HandCheckBox", "Panel1", 90, 60, 80, 18, "manuell", "", 3},
    {ComboBox, "AnredeComboBox", "", 10, 160, 80, 21, "Herr", "", 2, {.items = {"Frau", "Herr"}}},
    {Memo, "NotizMemo", "", 100, 160, 100, 40, "", "", -1, {.merkmale = Unsichtbar | Gesperrt}},
    {Button, "OKBtn", "", 10, 210, 75, 25, "OK", "", 3, {.merkmale = Vorgabe, .modal = mrOk}},
    {Button, "AbbrechenBtn", "", 90, 210, 75, 25, "Abbrechen", "", 4, {.merkmale = Abbruch, .modal = mrCancel}},
    {StatusBar, "StatusBar1", "", 0, 0, 0, 20, "", "", -1, {.align = Ausrichtung::Unten}},
    {StatusPanel, "", "StatusBar1", 0, 0, 120, 0, "bereit"},
    {Timer, "Timer1", "", 0, 0, 0, 0, "", "", -1, {.merkmale = Gesperrt, .intervall = 700}},
};

class TProbeForm : public gui::Form {
 public:
  TProbeForm() : gui::Form("ProbeForm") {
    SetBounds(0, 0, 300, 260);
    gui::layout::Aufbauen(*this, ProbeLayout);
  }
};

std::vector<std::string> Namen(const std::vector<gui::Control*>& controls) {
  std::vector<std::string> r;
  for (auto* c : controls) r.push_back(c->Name());
  return r;
}

}  // namespace

TEST(Layout, BautArtenElternTabfolgeUndSchriftenAusDerTabelle) {
  TProbeForm f;
  // Menus: the first main menu is the form's, items hang under their parent.
  auto* menu = f.Steuerelement<gui::MainMenu>("MainMenu1");
  EXPECT_EQ(f.Menu(), menu);
  auto* datei = f.Steuerelement<gui::MenuItem>("Datei1");
  ASSERT_EQ(datei->Items().size(), 2u);
  EXPECT_EQ(datei->Parent(), menu);
  EXPECT_EQ(datei->Items()[0]->ShortCut(), "Ctrl+F");
  EXPECT_TRUE(datei->Items()[1]->IstTrenner());
  EXPECT_FALSE(datei->Items()[1]->Visible());

  // Controls: kind, parent, place, caption, hint shown.
  auto* knopf = f.Steuerelement<gui::ToolButton>("DGBtn");
  auto* leiste = f.Steuerelement<gui::ToolBar>("ToolBar1");
  EXPECT_EQ(knopf->Parent(), leiste);
  EXPECT_EQ(leiste->ButtonWidth(), 40);
  EXPECT_EQ(leiste->Height(), 37);
  EXPECT_EQ(leiste->Width(), 300);  // aligned to the top: as wide as the form
  EXPECT_EQ(knopf->Caption(), "DG");
  EXPECT_TRUE(knopf->ShowHint());
  auto* panel = f.Steuerelement<gui::Panel>("Panel1");
  auto* name = f.Steuerelement<gui::Edit>("NameEdit");
  EXPECT_EQ(name->Parent(), panel);
  EXPECT_EQ(name->Left(), 90);
  EXPECT_EQ(name->MaxLength(), 9);
  EXPECT_EQ(f.Steuerelement<gui::Edit>("Kennwort")->PasswordChar(), "*");
  EXPECT_EQ(panel->BevelOuter(), PanelRand::Keiner);
  EXPECT_EQ(panel->Color(), clWhite);
  // Tick boxes: ticked only where the row says so.
  EXPECT_TRUE(f.Steuerelement<gui::CheckBox>("AutoCheckBox")->Checked());
  EXPECT_FALSE(f.Steuerelement<gui::CheckBox>("HandCheckBox")->Checked());

  // Fonts: the row's parts over the parent's font; a child without its own font takes the parent's.
  EXPECT_EQ(panel->Font(), (Schrift{"Arial", 10, true, false, false, clWindowText}));
  auto* label = f.Steuerelement<gui::Label>("Label1");
  EXPECT_EQ(label->Font(), (Schrift{"Arial", 10, true, false, false, clNavy}));
  EXPECT_EQ(name->Font().Name, "Arial");
  EXPECT_TRUE(name->ParentFont());

  // Combo box: the items first, so that the text is one of them.
  auto* anrede = f.Steuerelement<gui::ComboBox>("AnredeComboBox");
  EXPECT_EQ(anrede->Count(), 2);
  EXPECT_EQ(anrede->Text(), "Herr");
  auto* memo = f.Steuerelement<gui::Memo>("NotizMemo");
  EXPECT_FALSE(memo->Visible());
  EXPECT_FALSE(memo->Enabled());
  auto* ok = f.Steuerelement<gui::Button>("OKBtn");
  EXPECT_TRUE(ok->Default());
  EXPECT_EQ(ok->ModalResult(), mrOk);
  EXPECT_TRUE(f.Steuerelement<gui::Button>("AbbrechenBtn")->Cancel());

  auto* status = f.Steuerelement<gui::StatusBar>("StatusBar1");
  EXPECT_EQ(status->Top(), 240);
  ASSERT_EQ(status->Panels().size(), 1u);
  EXPECT_EQ(status->Panels()[0].Width, 120);
  EXPECT_EQ(status->Panels()[0].Text, "bereit");
  auto* timer = f.Steuerelement<gui::Timer>("Timer1");
  EXPECT_EQ(timer->Interval(), 700);
  EXPECT_FALSE(timer->Enabled());

  // Tab order: by the column within each parent, depth first; a row without one keeps the
  // model's 0, so the memo comes before the combo box (2) although it was created after it.
  EXPECT_EQ(Namen(f.TabFolge()),
            (std::vector<std::string>{"Kennwort", "NameEdit", "AutoCheckBox", "HandCheckBox", "NotizMemo",
                                      "AnredeComboBox", "OKBtn", "AbbrechenBtn"}));
}

TEST(Layout, FalscherNameOderFalscheArtFaelltAuf) {
  TProbeForm f;
  EXPECT_THROW(f.Steuerelement<gui::Edit>("NamEdit"), std::logic_error);
  EXPECT_THROW(f.Steuerelement<gui::Label>("NameEdit"), std::logic_error);
  EXPECT_THROW(f.Steuerelement<gui::SpeedButton>("OKBtn"), std::logic_error);
  // Names ignore case as the form's search does; a memo is an edit.
  EXPECT_EQ(f.Steuerelement<gui::Edit>("nameedit")->Name(), "NameEdit");
  EXPECT_NE(f.Steuerelement<gui::Edit>("NotizMemo"), nullptr);
}

TEST(Layout, FehlerhafteTabelleWirdAbgelehnt) {
  struct Fall {
    const char* was;
    std::vector<Zeile> zeilen;
  };
  const Fall faelle[] = {
      {"unbekannte Eltern", {{Label, "Label1", "Panel9", 0, 0, 10, 10}}},
      {"Eltern erst später", {{Label, "Label1", "Panel1"}, {Panel, "Panel1"}}},
      {"Control unter einem Menüpunkt", {{MainMenu, "MainMenu1"}, {Edit, "Edit1", "MainMenu1"}}},
      {"Menüpunkt unter einem Panel", {{Panel, "Panel1"}, {MenuItem, "Datei1", "Panel1"}}},
      {"Statusfeld ohne Statuszeile", {{Panel, "Panel1"}, {StatusPanel, "", "Panel1", 0, 0, 50}}},
      {"Name doppelt", {{Edit, "Edit1"}, {Label, "edit1"}}},
  };
  for (const auto& fall : faelle) {
    gui::Form f("Fehlerform");
    EXPECT_THROW(gui::layout::Aufbauen(f, fall.zeilen), std::logic_error) << fall.was;
  }
}
