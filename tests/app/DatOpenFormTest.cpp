// The employer window driven as a user would, through the window layer and the
// scripted dialogs.
#include "app/fenster/DatOpenForm.h"
#include "app/zustand/Befehle.h"

#include "tests/hilfen/Meldungen.h"
#include "tests/hilfen/Testordner.h"
#include "app/fach/DSGVO.h"
#include "app/fenster/DatenForm.h"
#include "app/programm/DienstgeberModul.h"
#include "app/zustand/DOpen.h"
#include "ui/fenster/Dozerevadorodaz.h"
#include "store/AdresseBearb.h"
#include "app/fenster/AdresseForm.h"

using namespace tessra;

namespace {
// Gives every test a data folder with the employer DEMO in it and scripted dialogs. Tests queue
// what they expect of windows and questions in m->d and then open the window; each queued function
// runs while its window is open and has to end it, by a button or by Close.
class DatOpenFormTest : public test::Datenordner {
 protected:
  // The base class goes first, because creating DEMO writes files into its folder. Messages from
  // that creation are cleared so that tests see only their own. The label command stands in for
  // the main window's label and stores the name in `label`.
  void SetUp() override {
    Datenordner::SetUp();
    m = std::make_unique<test::Meldungen>();
    DienstgeberAnlegen("DEMO");
    m->Leeren();
    Befehlstabelle().DienstgeberLabelAktualisieren = [this] { label = Zustand().DGKurzname; };
  }
  // The label command holds `this`, so the table is emptied before the fixture goes away. The rest
  // is taken down in the reverse order of SetUp.
  void TearDown() override {
    Befehlstabelle() = {};
    m.reset();
    Datenordner::TearDown();
  }
  std::unique_ptr<test::Meldungen> m;
  // The employer named in the settings file.
  std::string Gespeichert() {
    // The name is stored as one length byte followed by that many characters. The byte is read as
    // unsigned so that a value above 127 does not turn negative. A missing file gives "", which
    // tests use as "nothing was saved"; an existing one must hold at least the length byte.
    if (!Da("Lohnver.LOA")) return "";
    std::string b = Lesen("Lohnver.LOA");
    return b.substr(1, size_t(uint8_t(b[0])));
  }
  std::string label;
};
}  // namespace

TEST_F(DatOpenFormTest, NeuenDienstgeberAnlegen) {
  auto& d = m->d;
  d.formulare.Erwarte("DatOpenForm", [](gui::Form& f) {
    auto& form = dynamic_cast<TDatOpenForm&>(f);
    EXPECT_EQ(form.Caption(), "  Dienstgeber auswählen");
    EXPECT_EQ(form.Label4->Caption(), "DEMO");
    EXPECT_EQ(form.Edit1->Color(), 0xB7FFFF);
    EXPECT_EQ(form.ActiveControl(), form.Edit1);  // typing goes into the short name
    EXPECT_FALSE(form.Button1->Enabled());
    // Nothing is chosen in the list yet, so there is nothing to open or delete; creating needs a
    // typed name first.
    EXPECT_FALSE(form.Button3->Enabled());
    EXPECT_FALSE(form.Button4->Enabled());
    form.Edit1->BenutzerTippt("MUSTER");
    EXPECT_TRUE(form.Button1->Enabled());
    // Typing also makes Button1 the default button, so Enter creates the employer instead of
    // opening one from the list.
    EXPECT_TRUE(form.Button1->Default());
    EXPECT_FALSE(form.Button3->Default());
    form.Button1->BenutzerKlick();
  });
  d.dialoge.ErwarteMeldung("Der Dienstgeber MUSTER. wurde angelegt und zur Bearbeitung ausgewählt");
  d.dialoge.ErwarteNein("Wollen Sie jetzt gleich die Daten des neuen Dienstgebers bearbeiten?");
  DienstgeberFensterOeffnen(true);
  EXPECT_TRUE(d.AllesAbgearbeitet()) << d.Offenes();

  EXPECT_EQ(Zustand().DGKurzname, "MUSTER");
  EXPECT_EQ(Gespeichert(), "MUSTER");
  EXPECT_EQ(label, "MUSTER");
  // A new employer starts with empty staff and payroll files, whereas the address file has its
  // full size at once.
  EXPECT_EQ(Groesse("MUSTER.PER"), 0u);
  EXPECT_EQ(Groesse("MUSTER.ABR"), 0u);
  EXPECT_EQ(Groesse("MUSTER.ADR"), 4136u);
  EXPECT_TRUE(std::filesystem::is_directory("Tessra-DOKUMENTE_MUSTER"));
  auto log = DSGVOLesen("MUSTER");
  ASSERT_TRUE(log);
  // Creating also selects the employer, yet only the creation is logged, with no second entry for
  // opening.
  ASSERT_EQ(log->size(), 1u);
  EXPECT_EQ((*log)[0].Vorgang(), "Dienstgeber anlegen ");
}

TEST_F(DatOpenFormTest, AnlegenMitDatenGleichBearbeiten) {
  auto& d = m->d;
  d.formulare.Erwarte("DatOpenForm", [](gui::Form& f) {
    auto& form = dynamic_cast<TDatOpenForm&>(f);
    form.Edit1->BenutzerTippt("Bäcker");
    form.Button1->BenutzerKlick();
  });
  // The start of a text is enough for the script: this message goes on as the full one in the test
  // above does.
  d.dialoge.ErwarteMeldung("Der Dienstgeber Bäcker.");
  // Yes leads straight on to the address window, which must already show the new short name as its
  // name.
  d.dialoge.ErwarteJa("Wollen Sie jetzt gleich");
  d.formulare.Erwarte("AdresseForm", [](gui::Form& f) {
    auto& a = dynamic_cast<TAdresseForm&>(f);
    EXPECT_EQ(a.NameEdit->Text(), "Bäcker");
    a.Button2->BenutzerKlick();
  });
  DienstgeberFensterOeffnen(false);
  EXPECT_TRUE(d.AllesAbgearbeitet()) << d.Offenes();
  EXPECT_EQ(Zustand().DGKurzname, "Bäcker");
  // The files carry the name in Windows-1252 on disk only through the file system's own names.
  EXPECT_TRUE(Da("Bäcker.ADR"));
}

TEST_F(DatOpenFormTest, EingabetasteNimmtDenNamenOhneRandleerzeichen) {
  // Enter clicks the default button without leaving the field, so its exit handler has not trimmed yet.
  auto& d = m->d;
  d.formulare.Erwarte("DatOpenForm", [](gui::Form& f) {
    auto& form = dynamic_cast<TDatOpenForm&>(f);
    // The field has to have the focus and keep it: leaving it would run the exit handler and trim
    // the name, and the test would no longer show that the button's own code trims.
    form.Edit1->BenutzerFokus();
    form.Edit1->BenutzerTippt(" MUSTER ");
    EXPECT_TRUE(form.Edit1->Focused());
    form.BenutzerEingabetaste();
  });
  d.dialoge.ErwarteMeldung("Der Dienstgeber MUSTER. wurde angelegt und zur Bearbeitung ausgewählt");
  d.dialoge.ErwarteNein("Wollen Sie jetzt gleich");
  d.dialoge.MeldungenStreng = true;
  DienstgeberFensterOeffnen(true);
  EXPECT_TRUE(d.AllesAbgearbeitet()) << d.Offenes();
  EXPECT_EQ(Zustand().DGKurzname, "MUSTER");
  EXPECT_EQ(Groesse("MUSTER.ADR"), 4136u);

  // Blanks alone are no name.
  d.formulare.Erwarte("DatOpenForm", [](gui::Form& f) {
    auto& form = dynamic_cast<TDatOpenForm&>(f);
    form.Edit1->BenutzerFokus();
    form.Edit1->BenutzerTippt("   ");
    form.BenutzerEingabetaste();
    // A refusal leaves the result at mrNone, so the window stays open and has to be ended with
    // Button2.
    EXPECT_EQ(form.ModalResult(), gui::mrNone);
    form.Button2->BenutzerKlick();
  });
  d.dialoge.ErwarteMeldung("Bitte geben Sie einen Namen für den neuen Dienstgeber ein!");
  DienstgeberFensterOeffnen(false);
  EXPECT_TRUE(d.AllesAbgearbeitet()) << d.Offenes();
}

TEST_F(DatOpenFormTest, FalscheNamenLegenNichtsAn) {
  auto& d = m->d;
  DienstgeberAnlegen("MUSTER");
  // Creating MUSTER may not leave it selected here, since the end of the test checks that the
  // selection is still DEMO.
  Zustand().DGKurzname = "DEMO";
  m->Leeren();
  d.formulare.Erwarte("DatOpenForm", [&](gui::Form& f) {
    auto& form = dynamic_cast<TDatOpenForm&>(f);
    // Typing arrives key by key and the field is checked after each: "ABC." and "ABC.D" both
    // contain the point, which gives two messages before the click adds its own.
    form.Edit1->BenutzerTippt("ABC.D");
    form.Button1->BenutzerKlick();
    // SetText changes the field in one step, so a bad name such as "../x" brings just one message
    // before the click. This one has nine characters, one over the limit, and no forbidden ones,
    // so only the click objects.
    form.Edit1->SetText("ABCDEFGHI");
    form.Button1->BenutzerKlick();
    form.Edit1->SetText("../x");
    form.Button1->BenutzerKlick();
    form.Edit1->SetText("");
    form.Button1->BenutzerKlick();
    form.Edit1->SetText("MUSTER");
    form.Button1->BenutzerKlick();
    EXPECT_EQ(form.ModalResult(), gui::mrNone);  // still open after every refusal
    form.Button2->BenutzerKlick();
  });
  DienstgeberFensterOeffnen(false);
  EXPECT_TRUE(d.AllesAbgearbeitet()) << d.Offenes();
  const std::string punkt = "Punkte und Sonderzeichen im Dienstgeber-Namen nicht erlaubt!";
  const std::string firma = "Punkte und Sonderzeichen im Firma-Namen nicht erlaubt!";
  EXPECT_EQ(m->Gezeigt(), (std::vector<std::string>{
                              punkt, punkt,                      // typing "." and "D" behind it
                              firma,                             // "ABC.D"
                              "Dienstgeber-Name maximal 8 Zeichen!",
                              punkt, firma,                      // "../x"
                              "Bitte geben Sie einen Namen für den neuen Dienstgeber ein!",
                              "Ein Dienstgeber mit diesem Namen existiert bereits!"}));
  EXPECT_TRUE(m->Fragen().empty());
  EXPECT_EQ(Zustand().DGKurzname, "DEMO");
  // DienstgeberAnlegen, called directly above, neither saves the selection nor writes a log entry;
  // the window does both. Any trace found here or in the logs below would therefore come from a
  // refused attempt.
  EXPECT_EQ(Gespeichert(), "");
  EXPECT_FALSE(Da("ABC.D.PER"));
  EXPECT_FALSE(Da("ABCDEFGHI.PER"));
  EXPECT_FALSE(Da("../x.PER"));
  // A refused create writes no entry.
  EXPECT_FALSE(Da("DEMO.DSP"));
  EXPECT_FALSE(Da("MUSTER.DSP"));
}

TEST_F(DatOpenFormTest, AuswaehlenAusDerListe) {
  auto& d = m->d;
  DienstgeberAnlegen("MUSTER");
  Zustand().DGKurzname = "DEMO";
  // Neither of these may appear in the list: the first has a point in its name, which the window
  // does not allow, and the second has its extension in lower case.
  Schreiben("A.B.ABR", "");
  Schreiben("klein.abr", "");
  m->Leeren();
  d.formulare.Erwarte("DatOpenForm", [](gui::Form& f) {
    auto& form = dynamic_cast<TDatOpenForm&>(f);
    EXPECT_EQ(form.FileListBox1->Items(), (std::vector<std::string>{"DEMO.ABR", "MUSTER.ABR"}));
    // Counting starts at 0, so this is MUSTER.ABR. Choosing it enables opening and deleting, while
    // creating stays off because no name was typed.
    form.FileListBox1->BenutzerWaehlt(1);
    EXPECT_FALSE(form.Button1->Enabled());
    EXPECT_TRUE(form.Button3->Enabled());
    EXPECT_TRUE(form.Button4->Enabled());
    // A double click opens the employer directly, without Button3.
    form.FileListBox1->BenutzerDoppelklick();
  });
  DienstgeberFensterOeffnen(false);
  EXPECT_TRUE(d.AllesAbgearbeitet()) << d.Offenes();
  EXPECT_TRUE(m->Gezeigt().empty());
  EXPECT_EQ(Zustand().DGKurzname, "MUSTER");
  EXPECT_EQ(Gespeichert(), "MUSTER");
  EXPECT_EQ(label, "MUSTER");
  // The backup is of the employer being left, DEMO, not of the one being opened.
  EXPECT_TRUE(Da("AutoBackup/Tessra-DEMO-20220307-0905-0347/DEMO.PER"));
  EXPECT_EQ(DSGVOLesen("MUSTER")->back().Vorgang(), "Dienstgeber öffnen ");
}

TEST_F(DatOpenFormTest, LoeschenOeffnetDasFensterNeu) {
  auto& d = m->d;
  DienstgeberAnlegen("WEG");
  Zustand().DGKurzname = "DEMO";
  m->Leeren();
  d.formulare.Erwarte("DatOpenForm", [](gui::Form& f) {
    auto& form = dynamic_cast<TDatOpenForm&>(f);
    form.FileListBox1->BenutzerWaehlt(form.FileListBox1->IndexOf("DEMO.ABR"));
    // The refusal keeps the window open, so the same function can go on and choose the next
    // employer.
    form.Button4->BenutzerKlick();  // refused: DEMO
    form.FileListBox1->BenutzerWaehlt(form.FileListBox1->IndexOf("WEG.ABR"));
    // A successful deletion ends this window and opens a fresh one, which is why a second
    // DatOpenForm is queued below; its list has to be read anew, without WEG.
    form.Button4->BenutzerKlick();
  });
  d.dialoge.ErwarteMeldung("DEMO-Dienstgeber kann nicht gelöscht werden!");
  d.dialoge.ErwarteJa("Dienstgeber WEG wirklich löschen?");
  d.formulare.Erwarte("DatOpenForm", [](gui::Form& f) {
    auto& form = dynamic_cast<TDatOpenForm&>(f);
    EXPECT_EQ(form.FileListBox1->Items(), std::vector<std::string>{"DEMO.ABR"});
    // The deleted employer was not the selected one, so the selection stays as it was.
    EXPECT_EQ(form.Label4->Caption(), "DEMO");
    form.SpeedButton1->BenutzerKlick();
  });
  DienstgeberFensterOeffnen(false);
  EXPECT_TRUE(d.AllesAbgearbeitet()) << d.Offenes();
  EXPECT_FALSE(Da("WEG.ABR"));
  EXPECT_EQ(d.formulare.Modal(), (std::vector<std::string>{"DatOpenForm", "DatOpenForm"}));
}

TEST_F(DatOpenFormTest, HauptfensterBefehleOeffnenDieDienstgeberFenster) {
  std::vector<std::function<void()>> nachHauptmenue;
  DienstgeberModulEinrichten(nachHauptmenue);
  ASSERT_EQ(nachHauptmenue.size(), 1u);
  // The module only adds this step to the list, and the caller has to run it. Afterwards DatenForm
  // points to a window, which this test deletes itself at the end.
  nachHauptmenue[0]();
  ASSERT_NE(DatenForm, nullptr);
  EXPECT_EQ(DatenForm->DirectoryListBox1->Directory(), std::filesystem::current_path());
  // The qualification is needed: inside this fixture plain Datenordner means the base class
  // test::Datenordner, not the function.
  EXPECT_EQ(tessra::Datenordner(), std::filesystem::current_path());

  auto& d = m->d;
  d.formulare.Erwarte("DatOpenForm", [](gui::Form& f) {
    EXPECT_EQ(dynamic_cast<TDatOpenForm&>(f).Edit1->Color(), 0xB7FFFF);
    f.Close();
  });
  d.formulare.Erwarte("AdresseForm", [](gui::Form& f) { f.Close(); });
  // Both commands go through the table that the module filled, as the main window's menu does, and
  // return only after their window was closed.
  Befehlstabelle().DienstgeberAuswahlZeigen(true);
  Befehlstabelle().DienstgeberDatenZeigen();
  EXPECT_TRUE(d.AllesAbgearbeitet()) << d.Offenes();
  delete DatenForm;
  Befehlstabelle() = {};
}

TEST_F(DatOpenFormTest, AuswahlUeberDasHauptfenster) {
  std::vector<std::function<void()>> nachHauptmenue;
  DienstgeberModulEinrichten(nachHauptmenue);
  DienstgeberAnlegen("MUSTER");
  // Set before the main window is created, since its label has to show the selected employer from
  // the start.
  Zustand().DGKurzname = "DEMO";
  auto h = gui::Erzeuge<THauptmenue>();
  h->Show();
  EXPECT_EQ(h->DienstgeberLabel->Caption(), "DEMO");
  auto& d = m->d;
  d.formulare.Erwarte("DatOpenForm", [](gui::Form& f) {
    auto& form = dynamic_cast<TDatOpenForm&>(f);
    form.FileListBox1->BenutzerWaehlt(form.FileListBox1->IndexOf("MUSTER.ABR"));
    form.Button3->BenutzerKlick();
  });
  // Here the whole path is real: the menu item calls the command, the window changes the
  // selection, and the main window's own label follows, instead of the fixture's `label`.
  h->Firmaauswhlen1->BenutzerKlick();
  EXPECT_TRUE(d.AllesAbgearbeitet()) << d.Offenes();
  EXPECT_EQ(Zustand().DGKurzname, "MUSTER");
  EXPECT_EQ(h->DienstgeberLabel->Caption(), "MUSTER");
  EXPECT_EQ(Gespeichert(), "MUSTER");

  // The DSGVO log command of the main window exports the new employer's log.
  h->DSGVOProtokoll1->BenutzerKlick();
  EXPECT_TRUE(Da("CSVBerichte/MUSTER_Protokoll202237953.csv"));
  h->Hide();
  // Emptied while h still exists, so that no command is left behind that outlives the main window.
  Befehlstabelle() = {};
}
