#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/Attrappen.h"
#include "platform/Komponenten.h"

using namespace tessra;
using namespace tessra::gui;

namespace {

// A small window as the program's windows are built: controls in the constructor, handlers bound.
class TProbeForm : public Form {
 public:
  TProbeForm() : Form("ProbeForm") {
    SetCaption("Probe");
    SetBounds(0, 0, 300, 200);
    NameEdit = Neu<Edit>("NameEdit", this, 10, 10, 120, 21);
    GehaltEdit = Neu<Edit>("GehaltEdit", this, 10, 40, 120, 21);
    GehaltEdit->SetTabOrder(1);
    AngestellterCheckBox = Neu<CheckBox>("AngestellterCheckBox", this, 10, 70, 120, 17);
    AngestellterCheckBox->SetTabOrder(2);
    MonatComboBox = Neu<ComboBox>("MonatComboBox", this, 10, 100, 60, 21);
    MonatComboBox->SetTabOrder(3);
    for (int m = 1; m <= 12; ++m) MonatComboBox->AddItem(std::to_string(m));
    OKBtn = Neu<Button>("OKBtn", this, 10, 150, 75, 25);
    OKBtn->SetCaption("OK");
    OKBtn->SetModalResult(mrOk);
    OKBtn->SetDefault(true);
    OKBtn->SetTabOrder(4);
    CancelBtn = Neu<Button>("CancelBtn", this, 100, 150, 75, 25);
    CancelBtn->SetModalResult(mrCancel);
    CancelBtn->SetCancel(true);
    CancelBtn->SetTabOrder(5);
    HeuteButton = Neu<SpeedButton>("HeuteButton", this, 140, 40, 40, 21);

    NameEdit->OnChange = [this] { protokoll += "NameChange;"; };
    GehaltEdit->OnEnter = [this] { protokoll += "GehaltEnter;"; };
    GehaltEdit->OnExit = [this] {
      protokoll += "GehaltExit;";
      if (GehaltEdit->Text() == "x") {  // a field that refuses its text keeps the focus
        MeldungZeigen("Kein Betrag");
        GehaltEdit->SetText("0");
        GehaltEdit->SetFocus();
        GehaltEdit->SelectAll();
      }
    };
    AngestellterCheckBox->OnClick = [this] { protokoll += "AngestelltClick;"; };
    MonatComboBox->OnChange = [this] { protokoll += "MonatChange;"; };
    OKBtn->OnClick = [this] { protokoll += "OK;"; };
    HeuteButton->OnClick = [this] { protokoll += "Heute;"; };
    OnCreate = [this] { protokoll += "Create;"; };
    OnShow = [this] { protokoll += "Show;"; };
  }
  Edit *NameEdit, *GehaltEdit;
  CheckBox* AngestellterCheckBox;
  ComboBox* MonatComboBox;
  Button *OKBtn, *CancelBtn;
  SpeedButton* HeuteButton;
  std::string protokoll;
};

}  // namespace

TEST(Komponenten, AenderungsregelnWieImFramework) {
  attrappe::TestDienste d;
  auto f = Erzeuge<TProbeForm>();
  EXPECT_EQ(f->protokoll, "Create;");
  f->protokoll.clear();

  // Text fields: program and user changes run OnChange; the same text again runs nothing.
  f->NameEdit->SetText("Huber");
  f->NameEdit->SetText("Huber");
  f->NameEdit->BenutzerSetztText("Hubert");
  EXPECT_EQ(f->protokoll, "NameChange;NameChange;");
  f->protokoll.clear();

  // Tick box: the program's change runs OnClick, an unchanged state does not.
  f->AngestellterCheckBox->SetChecked(true);
  f->AngestellterCheckBox->SetChecked(true);
  EXPECT_EQ(f->protokoll, "AngestelltClick;");
  f->protokoll.clear();

  // Combo box: the program sets item and text silently, only the user's choice runs OnChange.
  f->MonatComboBox->SetItemIndex(2);
  EXPECT_EQ(f->MonatComboBox->Text(), "3");
  f->MonatComboBox->SetText("7");
  EXPECT_EQ(f->MonatComboBox->ItemIndex(), 6);
  EXPECT_EQ(f->protokoll, "");
  f->MonatComboBox->BenutzerWaehlt("12");
  EXPECT_EQ(f->MonatComboBox->Text(), "12");
  f->MonatComboBox->BenutzerTippt("x");
  EXPECT_EQ(f->MonatComboBox->Text(), "12x");
  EXPECT_EQ(f->MonatComboBox->ItemIndex(), -1);
  EXPECT_EQ(f->protokoll, "MonatChange;MonatChange;");

  // A free-text box keeps its text when its list is rebuilt.
  f->MonatComboBox->SetText("Huber | Nr. 7");
  f->MonatComboBox->ClearItems();
  for (int m = 1; m <= 12; ++m) f->MonatComboBox->AddItem(std::to_string(m));
  EXPECT_EQ(f->MonatComboBox->Text(), "Huber | Nr. 7");
  // A fixed-list box takes only texts of its list.
  f->MonatComboBox->SetStyle(ComboArt::DropDownList);
  EXPECT_EQ(f->MonatComboBox->Text(), "");
  f->MonatComboBox->SetText("5");
  f->MonatComboBox->SetText("13");
  EXPECT_EQ(f->MonatComboBox->Text(), "5");
  EXPECT_EQ(f->MonatComboBox->ItemIndex(), 4);
  f->MonatComboBox->SetItems({"4", "5", "6"});
  EXPECT_EQ(f->MonatComboBox->ItemIndex(), 1);
  f->MonatComboBox->SetItems({"1"});
  EXPECT_EQ(f->MonatComboBox->Text(), "");
  EXPECT_EQ(f->protokoll, "MonatChange;MonatChange;");
}

TEST(Komponenten, TippenLaeuftUeberKeyPressUndMaxLength) {
  attrappe::TestDienste d;
  auto f = Erzeuge<TProbeForm>();
  f->NameEdit->OnKeyPress = [](char32_t& k) {
    if (k == U'x') k = 0;            // dropped
    if (k == U'a') k = U'ä';         // replaced
  };
  f->NameEdit->SetMaxLength(4);
  f->NameEdit->BenutzerTippt("Maxaus!");
  EXPECT_EQ(f->NameEdit->Text(), "Määu");
  f->NameEdit->BenutzerTippt("\b");
  EXPECT_EQ(f->NameEdit->Text(), "Mää");
  f->NameEdit->SelectAll();
  f->NameEdit->BenutzerTippt("Ö");
  EXPECT_EQ(f->NameEdit->Text(), "Ö");
  // Enter reaches the key press handler but is no character of a single-line field.
  char32_t gesehen = 0;
  f->NameEdit->OnKeyPress = [&](char32_t& k) { gesehen = k; };
  f->NameEdit->BenutzerTippt("\r");
  EXPECT_EQ(gesehen, U'\r');
  EXPECT_EQ(f->NameEdit->Text(), "Ö");
  auto* memo = f->Neu<Memo>("Memo1");
  memo->BenutzerTippt("a\rb");
  EXPECT_EQ(memo->Lines(), (std::vector<std::string>{"a", "b"}));
  // Hidden or disabled controls ignore the user.
  f->NameEdit->SetEnabled(false);
  f->NameEdit->BenutzerTippt("z");
  EXPECT_EQ(f->NameEdit->Text(), "Ö");
}

TEST(Komponenten, FokusWechselMitExitDerZurueckholt) {
  attrappe::TestDienste d;
  auto f = Erzeuge<TProbeForm>();
  f->GehaltEdit->BenutzerFokus();
  EXPECT_EQ(f->protokoll, "Create;GehaltEnter;");
  f->protokoll.clear();
  f->GehaltEdit->SetText("x");
  // Clicking the OK button: the field's exit handler refuses and keeps the focus; the click is dropped.
  f->OKBtn->BenutzerKlick();
  EXPECT_EQ(f->protokoll, "GehaltExit;");
  EXPECT_TRUE(f->GehaltEdit->Focused());
  EXPECT_EQ(f->GehaltEdit->Text(), "0");
  EXPECT_EQ(f->GehaltEdit->SelLength(), 1);
  EXPECT_EQ(f->ModalResult(), mrNone);
  EXPECT_EQ(d.dialoge.Meldungen(), std::vector<std::string>{"Kein Betrag"});
  // A speed button does not take the focus: no exit handler runs.
  f->protokoll.clear();
  f->HeuteButton->BenutzerKlick();
  EXPECT_EQ(f->protokoll, "Heute;");
  // Now the field lets the focus go.
  f->protokoll.clear();
  f->AngestellterCheckBox->BenutzerKlick();
  EXPECT_EQ(f->protokoll, "GehaltExit;AngestelltClick;");
  EXPECT_TRUE(f->AngestellterCheckBox->Checked());
  // Tab order runs on from the tick box to the combo box.
  f->BenutzerTab();
  EXPECT_TRUE(f->MonatComboBox->Focused());
  f->BenutzerTab(true);
  EXPECT_TRUE(f->AngestellterCheckBox->Focused());
}

TEST(Komponenten, TabWaehltDenTextDesFeldesAus) {
  attrappe::TestDienste d;
  auto f = Erzeuge<TProbeForm>();
  f->GehaltEdit->SetText("0");
  // Entered by Tab: the proposed "0" is selected, typing replaces it.
  f->NameEdit->BenutzerFokus();
  f->BenutzerTab();
  ASSERT_TRUE(f->GehaltEdit->Focused());
  EXPECT_EQ(f->GehaltEdit->SelText(), "0");
  f->GehaltEdit->BenutzerTippt("1500");
  EXPECT_EQ(f->GehaltEdit->Text(), "1500");
  // Back by Shift+Tab: the same for the field before.
  f->NameEdit->SetText("Huber");
  f->BenutzerTab(true);
  ASSERT_TRUE(f->NameEdit->Focused());
  EXPECT_EQ(f->NameEdit->SelText(), "Huber");
  // Entered by the mouse: no selection, typing goes in at the cursor.
  f->GehaltEdit->SetSelStart(4);
  f->GehaltEdit->SetSelLength(0);
  f->GehaltEdit->BenutzerFokus();
  f->GehaltEdit->BenutzerTippt("0");
  EXPECT_EQ(f->GehaltEdit->Text(), "15000");
}

TEST(Komponenten, ModaleFensterUndSkriptHost) {
  attrappe::TestDienste d;
  auto f = Erzeuge<TProbeForm>();
  d.formulare.Erwarte("ProbeForm", [](Form& form) {
    EXPECT_TRUE(form.Visible());
    form.Finde<Edit>("NameEdit").BenutzerTippt("Maier");
    form.Finde<Button>("OKBtn").BenutzerKlick();
  });
  EXPECT_EQ(f->ShowModal(), mrOk);
  EXPECT_FALSE(f->Visible());
  EXPECT_EQ(f->NameEdit->Text(), "Maier");
  EXPECT_NE(f->protokoll.find("Show;"), std::string::npos);
  EXPECT_NE(f->protokoll.find("OK;"), std::string::npos);

  // Close() and Escape answer mrCancel; OnCloseQuery may refuse the first time.
  int anfragen = 0;
  f->OnCloseQuery = [&](bool& darf) { darf = ++anfragen > 1; };
  d.formulare.Erwarte("ProbeForm", [&](Form& form) {
    form.BenutzerEscape();
    EXPECT_FALSE(form.ModalEndeVersuchen());  // refused: stays open
    EXPECT_EQ(form.ModalResult(), mrNone);
    form.Close();
  });
  EXPECT_EQ(f->ShowModal(), mrCancel);
  EXPECT_EQ(anfragen, 2);
  f->OnCloseQuery = nullptr;

  // Enter clicks the default button.
  d.formulare.Erwarte("ProbeForm", [](Form& form) { form.BenutzerEingabetaste(); });
  EXPECT_EQ(f->ShowModal(), mrOk);
  EXPECT_TRUE(d.AllesAbgearbeitet()) << d.Offenes();

  // An unexpected modal window and a script that leaves its window open fail the test.
  EXPECT_THROW(f->ShowModal(), attrappe::SkriptFehler);
  EXPECT_FALSE(f->Visible());
  d.formulare.Erwarte("ProbeForm", [](Form&) {});
  EXPECT_THROW(f->ShowModal(), attrappe::SkriptFehler);
  EXPECT_FALSE(d.AllesAbgearbeitet());
  EXPECT_EQ(d.formulare.Modal().size(), 5u);
}

TEST(Komponenten, VerschachtelteModaleFensterUndShow) {
  attrappe::TestDienste d;
  auto haupt = Erzeuge<TProbeForm>();
  auto dialog = std::make_unique<Form>("DialogForm");
  haupt->OKBtn->OnClick = [&] { dialog->ShowModal(); };
  d.formulare.Erwarte("ProbeForm", [](Form& f) { f.Finde<Button>("OKBtn").BenutzerKlick(); });
  d.formulare.Erwarte("DialogForm", [](Form& f) { f.SetModalResult(mrYes); });
  EXPECT_EQ(haupt->ShowModal(), mrOk);
  EXPECT_EQ(dialog->ModalResult(), mrYes);
  dialog->Show();
  EXPECT_TRUE(dialog->Visible());
  dialog->Close();
  EXPECT_FALSE(dialog->Visible());
  EXPECT_EQ(d.formulare.Gezeigt(), std::vector<std::string>{"DialogForm"});
  EXPECT_TRUE(d.AllesAbgearbeitet()) << d.Offenes();
}

TEST(Komponenten, NamenListenMenuesTimerStatuszeile) {
  attrappe::TestDienste d;
  Form f("HauptForm");
  auto* menu = f.Neu<MainMenu>("MainMenu1");
  f.SetMenu(menu);
  auto* datei = menu->Neu("Datei1", "&Dienstgeber");
  auto* neu1 = datei->Neu("neu1", "neu", "Ctrl+N");
  datei->Neu("N1", "-");
  int klicks = 0;
  neu1->OnClick = [&] { ++klicks; };
  f.Finde<MenuItem>("NEU1").BenutzerKlick();
  datei->SetEnabled(false);
  neu1->BenutzerKlick();
  EXPECT_EQ(klicks, 1);
  EXPECT_TRUE(datei->Items()[1]->IstTrenner());
  EXPECT_THROW(f.Neu<Label>("neu1"), std::logic_error);
  EXPECT_EQ(f.FindComponent("fehlt"), nullptr);

  auto* timer = f.Neu<Timer>("Timer1");
  int ticks = 0;
  timer->OnTimer = [&] { ++ticks; };
  timer->Ausloesen();
  timer->SetEnabled(false);
  timer->Ausloesen();
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(d.formulare.Timer().size(), 1u);

  auto* liste = f.Neu<ListBox>("ListBox1");
  liste->SetSorted(true);
  liste->SetItems({"Zeller", "ärztin", "Bauer", ""});
  EXPECT_EQ(liste->Items(), (std::vector<std::string>{"", "ärztin", "Bauer", "Zeller"}));
  int lk = 0;
  liste->OnClick = [&] { ++lk; };
  liste->SetItemIndex(1);
  liste->BenutzerWaehlt(2);
  EXPECT_EQ(lk, 1);
  EXPECT_EQ(liste->ItemIndex(), 2);

  f.SetBounds(0, 0, 400, 300);
  auto* status = f.Neu<StatusBar>("StatusBar1");
  status->SetSimpleText("Hinweis: x");
  EXPECT_EQ(status->Top(), 281);
  EXPECT_EQ(status->Width(), 400);
  f.BenutzerGroesse(500, 350);
  EXPECT_EQ(status->Top(), 331);

  // Fonts follow the parent until set.
  auto* panel = f.Neu<Panel>("Panel1", nullptr, 0, 0, 100, 100);
  auto* label = f.Neu<Label>("Label1", panel, 5, 5, 50, 13);
  f.SetFontSize(10);
  EXPECT_EQ(label->Font().Size, 10);
  label->SetFontColor(clRed);
  f.SetFontSize(12);
  EXPECT_EQ(label->Font().Size, 10);
  EXPECT_EQ(label->Font().Color, clRed);
}

TEST(Komponenten, DateiListeMitMaske) {
  attrappe::TestDienste d;
  auto ordner = std::filesystem::temp_directory_path() / ("tessra_dateiliste_" + std::to_string(::getpid()));
  std::filesystem::remove_all(ordner);
  std::filesystem::create_directories(ordner / "Unter");
  for (const char* n : {"DEMO.ABR", "huber.abr", "DEMO.PER", "x.ABRX"}) std::ofstream(ordner / n) << "x";
  Form f("DatOpenForm");
  auto* ordnerListe = f.Neu<DirectoryListBox>("DirectoryListBox1");
  auto* dateien = f.Neu<FileListBox>("FileListBox1");
  dateien->SetMask("*.ABR");
  ordnerListe->SetFileList(dateien);
  ordnerListe->SetDirectory(ordner);
  EXPECT_EQ(dateien->Items(), (std::vector<std::string>{"DEMO.ABR", "huber.abr"}));
  EXPECT_EQ(ordnerListe->Unterordner(), std::vector<std::string>{"Unter"});
  dateien->BenutzerWaehlt(1);
  EXPECT_EQ(dateien->FileName(), ordner / "huber.abr");
  dateien->SetMask("*.per;*.ABR");
  EXPECT_EQ(dateien->Count(), 3);
  std::filesystem::remove_all(ordner);
}

TEST(Komponenten, FehlerImHandlerWirdMeldungUndBeendetNurIhn) {
  attrappe::TestDienste d;
  auto f = Erzeuge<TProbeForm>();
  f->GehaltEdit->OnChange = [] { throw std::runtime_error("'1,2,3' ist kein gültiger Fließkommawert"); };
  f->GehaltEdit->BenutzerSetztText("1,2,3");
  EXPECT_EQ(d.dialoge.Meldungen(), std::vector<std::string>{"'1,2,3' ist kein gültiger Fließkommawert"});
  EXPECT_EQ(f->GehaltEdit->Text(), "1,2,3");  // what happened before the error stays
  // An error in the exit handler keeps the focus and drops the click that moved it.
  f->GehaltEdit->BenutzerFokus();
  f->GehaltEdit->OnExit = [] { throw std::runtime_error("kein Betrag"); };
  f->OKBtn->BenutzerKlick();
  EXPECT_TRUE(f->GehaltEdit->Focused());
  EXPECT_EQ(f->ModalResult(), mrNone);
  EXPECT_EQ(d.dialoge.Meldungen().back(), "kein Betrag");
  // Programming errors are not swallowed.
  f->NameEdit->OnChange = [] { throw std::logic_error("Fehler im Programm"); };
  EXPECT_THROW(f->NameEdit->BenutzerSetztText("x"), std::logic_error);
  // Flat buttons of a group stay down.
  f->HeuteButton->SetGroupIndex(1);
  f->HeuteButton->BenutzerKlick();
  EXPECT_TRUE(f->HeuteButton->Down());
}

TEST(Komponenten, FehlerBeimSchliessenLaesstDasFensterOffen) {
  attrappe::TestDienste d;
  auto f = Erzeuge<TProbeForm>();
  int schliessen = 0;
  f->OnClose = [&](Schliessaktion&) {
    if (++schliessen == 1) throw std::runtime_error("I/O-Fehler 5");
  };
  // As the framework's modal loop does: the error is shown, the modal result cleared, the window
  // stays open until it is closed again.
  d.formulare.Erwarte("ProbeForm", [](Form& form) {
    form.Finde<Button>("OKBtn").BenutzerKlick();
    EXPECT_FALSE(form.ModalEndeVersuchen());
    EXPECT_EQ(form.ModalResult(), mrNone);
    form.Finde<Button>("OKBtn").BenutzerKlick();
  });
  EXPECT_EQ(f->ShowModal(), mrOk);
  EXPECT_EQ(schliessen, 2);
  EXPECT_EQ(d.dialoge.Meldungen(), std::vector<std::string>{"I/O-Fehler 5"});
  EXPECT_TRUE(d.AllesAbgearbeitet()) << d.Offenes();

  // A programming error leaves the window open too, and reaches the caller.
  f->OnClose = [](Schliessaktion&) { throw std::logic_error("Fehler im Programm"); };
  d.formulare.Erwarte("ProbeForm", [](Form& form) {
    form.Close();
    EXPECT_THROW(form.ModalEndeVersuchen(), std::logic_error);
    EXPECT_EQ(form.ModalResult(), mrNone);
    form.OnClose = nullptr;
    form.Close();
  });
  EXPECT_EQ(f->ShowModal(), mrCancel);

  // An error in the hide handler after a modal showing reaches the caller (and ends nothing else).
  f->OnHide = [] { throw std::runtime_error("I/O-Fehler 32"); };
  d.formulare.Erwarte("ProbeForm", [](Form& form) { form.Close(); });
  EXPECT_THROW(f->ShowModal(), std::runtime_error);
  EXPECT_FALSE(f->Visible());
  EXPECT_FALSE(f->Modal());
}

TEST(Komponenten, EreignisseEinerModalenAnzeigeInDerReihenfolge) {
  attrappe::TestDienste d;
  auto f = Erzeuge<TProbeForm>();
  std::string& p = f->protokoll;
  f->NameEdit->OnEnter = [&] { p += "NameEnter;"; };
  f->OnActivate = [&] { p += "Activate;"; };
  f->OnCloseQuery = [&](bool&) { p += "CloseQuery;"; };
  f->OnClose = [&](Schliessaktion&) { p += "Close;"; };
  f->OnHide = [&] { p += "Hide;"; };
  p.clear();
  d.formulare.Erwarte("ProbeForm", [](Form& form) { form.Finde<Button>("CancelBtn").BenutzerKlick(); });
  EXPECT_EQ(f->ShowModal(), mrCancel);
  EXPECT_EQ(p, "Show;Activate;NameEnter;CloseQuery;Close;Hide;");
  EXPECT_EQ(d.formulare.Verborgen(), std::vector<std::string>{"ProbeForm"});
  // Shown again: the field that had the focus keeps it, without a second enter event.
  p.clear();
  d.formulare.Erwarte("ProbeForm", [](Form& form) { form.Close(); });
  EXPECT_EQ(f->ShowModal(), mrCancel);
  EXPECT_EQ(p, "Show;Activate;CloseQuery;Close;Hide;");
}
