// The main window's commands and links: every entry point hands its target and arguments to the
// shell (recorded by the stand-in), writes its audit entry where it should, and nothing stays
// silent.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/fach/DSGVO.h"
#include "app/fenster/DatenForm.h"
#include "tests/hilfen/Dialogskript.h"
#include "platform/Ini.h"
#include "tests/ui/Befehlsumgebung.h"
#include "ui/fenster/Dozerevadorodaz.h"
#include "ui/fenster/HauptmenueAblauf.h"
#include "ui/fenster/KalenderForm.h"
#include "ui/fenster/StartAssistentForm.h"

using namespace tessra;
namespace fs = std::filesystem;
using A = attrappe::ShellAufruf::Art;
using S = attrappe::ShellAufruf;

namespace {

// Each name becomes a key in Programme.cfg with a path under /opt. The tests compare against those
// paths, so a program started by a command under test has to be listed here.
const char* const PROGRAMME[] = {"varnBackup.exe", "Quendal.exe", "Morvix.exe",  "Sabrel.exe",
                                 "Pirdane.exe",    "varnTEdit.exe", "TeamViewerQS_de.exe", "Ostrimo.exe"};

// Fixture for the DEMO employer whose programs and maker's addresses come from configuration files
// written for each test, so the expected targets do not depend on the machine.
class Befehlsfenster : public test::Befehlsumgebung {
 protected:
  void SetUp() override {
    Befehlsumgebung::SetUp();
    // The maker's programs where this machine has them; the maker's addresses as configured.
    std::ofstream cfg("Programme.cfg");
    // Gives lines such as "Quendal.exe=/opt/Quendal.exe". The stream is a local object, so its
    // content is on disk at the latest when SetUp returns, before the test body runs.
    for (const char* p : PROGRAMME) cfg << p << "=/opt/" << p << "\n";
    cfg << "calc=/opt/rechner\n";
    // The web address ends in a slash and has blanks around its equals sign on purpose: the tests
    // expect it trimmed, with exactly one slash before a page name.
    Schreib("Hersteller.cfg", "Web = https://hersteller.test/\r\nMail=vertrieb@hersteller.test\r\n");
    Einrichten(false);
  }
  THauptmenue& Zeigen() {
    // The welcome panel is hidden so that tests start from the plain main window. The returned
    // reference points into the fixture's own window and is dead after fenster.reset(); call
    // Zeigen again for a new one.
    Befehlsumgebung::Zeigen().StarterPanel->SetVisible(false);
    return *fenster;
  }
  static std::vector<std::string> Eintraege() {
    std::vector<std::string> r;
    // When the log cannot be read, for example because nothing has been written yet, the list is
    // simply empty, so tests can compare it directly.
    if (auto saetze = DSGVOLesen("DEMO"))
      for (const auto& s : *saetze) r.push_back(s.Vorgang());
    return r;
  }
};

}  // namespace

TEST_F(Befehlsfenster, JederEinstiegMitZielUndArgumenten) {
  test::Dialogskript d;
  THauptmenue& h = Zeigen();
  const std::string web = "https://hersteller.test";
  const std::string daten = Datenordner().string();
  // Exactly one of the two pointers is set; the loop below takes the menu item if there is one and
  // the control otherwise.
  struct Fall {
    gui::Control* einstieg;  // or a menu item below
    gui::MenuItem* menue;
    std::vector<S> aufrufe;
    std::vector<std::string> eintraege;
  };
  // Leaving out the last argument means that no audit entry is expected, not that it goes
  // unchecked.
  auto M = [](gui::MenuItem* m, std::vector<S> a, std::vector<std::string> e = {}) {
    return Fall{nullptr, m, std::move(a), std::move(e)};
  };
  auto C = [](gui::Control* c, std::vector<S> a, std::vector<std::string> e = {}) {
    return Fall{c, nullptr, std::move(a), std::move(e)};
  };
  auto auf = [](std::string z) { return std::vector<S>{{A::Oeffnen, std::move(z), {}}}; };
  // Adds the same /opt/ prefix that SetUp wrote into Programme.cfg.
  auto start = [](std::string p, std::vector<std::string> a) {
    return std::vector<S>{{A::Starten, "/opt/" + p, std::move(a)}};
  };
  // Entry points to the same program may differ in the audit log: the menu item
  // PositionIhrerDaten1 writes an entry, while SpeedButton29 starts the same backup program
  // without one. The trailing blanks in the entry texts are part of the comparison.
  const std::vector<Fall> faelle = {
      M(h.PositionIhrerDaten1, start("varnBackup.exe", {"Tessra"}), {"Daten sichern und wiederherstellen "}),
      C(h.SpeedButton29, start("varnBackup.exe", {"Tessra"})),
      M(h.StandortDatenbearbeiten1, start("Quendal.exe", {"DEMO"}), {"Standortdaten bearbeiten "}),
      C(h.Label7, start("Quendal.exe", {"DEMO"})),
      M(h.Kostenstellendatenbearbeiten1, start("Morvix.exe", {"DEMO"}), {"Kostenstellendaten bearbeiten"}),
      M(h.Vorkonierungbearbeiten1, start("Sabrel.exe", {"DEMO"})),
      M(h.DatenderKinderdrucken1, start("Pirdane.exe", {"DEMO", "0"})),
      M(h.ELDAOnline1, auf("https://www.elda.at"), {"https://www.elda.at gestartet "}),
      M(h.EldaOrdnerffnen1, auf("ELDA/")),
      // The entry text is cut to 50 characters.
      M(h.WEBEKU1, auf(WEBEKU_SEITE), {(std::string(WEBEKU_SEITE) + " gestartet ").substr(0, 50)}),
      M(h.AnAbmeldungvonDienstnehmern1, auf("HTML/Trevosk.pdf")),
      M(h.Versichertenmeldungen1, auf("HTML/Trevosk.pdf")),
      M(h.ELDAFehlercodes1, auf("Brovane.xls")),
      M(h.FormularevonBehrdenUSP1, auf("https://www.usp.gv.at/Portal.Node/usp/public/formularsuche/start")),
      M(h.SozDok1, auf(SOZDOK_SEITE)),
      M(h.Notizen1, start("varnTEdit.exe", {"ElUeNoti.TXT"})),
      M(h.Explorerffnen1, auf(daten)),
      C(h.DienstgeberLabel, auf(daten)),
      M(h.Formulare1, auf("Formulare/")),
      M(h.OnlineSchulung1, auf(web + "/Videos_Tessra.htm")),
      M(h.Handbuch1, auf("Tessra_Handbuch.pdf")),
      C(h.SpeedButton34, auf("Tessra_Handbuch.pdf")),
      C(h.Label3, auf("Tessra_Handbuch.pdf")),
      M(h.InfoszurmBGM1, auf("HTML/Velquon.pdf")),
      M(h.OnlineSupport1, auf(web + "/OnlineSupport_mBGM.htm")),
      M(h.BeispieleMapping1, auf("HTML/Wistrane.pdf")),
      M(h.BeispieleClearingsystemFehlermeldungen1, auf("HTML/Yorbela.pdf")),
      M(h.MappingtabelleExcel1, auf("Askelot.xls")),
      M(h.MappingtabelleCSV1, auf("HTML/Zentrik.pdf")),
      M(h.DSGVOHandbuch1, auf("HTML/Ulmarest.pdf")),
      M(h.HilfezuHandbuchffnen1, auf(web + "/Support.htm")),
      C(h.Label35, auf(web + "/Support.htm")),
      M(h.BestellungperInternet1, auf(web + "/Kontakt.htm")),
      C(h.Label36, auf(web + "/Kontakt.htm")),
      C(h.Homepage, auf(web)),
      M(h.UpdatesOnlineInformieren1, auf(web + "/Updates.htm")),
      M(h.Fernwartung1, start("TeamViewerQS_de.exe", {"DEMO"})),
      C(h.Label53, auf(web + "/Tessra_Handbuch_SZJ6.pdf")),
      C(h.SpeedButton32, {{A::Starten, "/opt/rechner", {}}}),
      // The welcome panel's links.
      C(h.Label46, auf(SV_MBGM_SEITE)),
      C(h.Label47, auf("HTML/Velquon.pdf")),
      C(h.Label48, auf(web + "/OnlineSupport_mBGM.htm")),
      C(h.Label49, auf(web + "/FamilienBonusPLUS.pdf")),
  };
  h.StarterPanel->SetVisible(true);  // its links are usable while it shows
  for (const auto& f : faelle) {
    const std::string name = f.menue ? f.menue->Name() : f.einstieg->Name();
    // Shell record and audit file are both emptied before each click, so a case sees only its own
    // traces and the order of the table does not matter. Removing a file that is not there is no
    // error for fs::remove.
    d.dienste.shell.Aufrufe.clear();
    fs::remove("DEMO.DSP");
    f.menue ? f.menue->BenutzerKlick() : f.einstieg->BenutzerKlick();
    EXPECT_EQ(d.dienste.shell.Aufrufe, f.aufrufe) << name;
    EXPECT_EQ(Eintraege(), f.eintraege) << name;
  }
  // The streamed part is evaluated only when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(d.texte().empty()) << d.texte().front();
  // The label shows the configured address without its scheme and closing slash.
  EXPECT_EQ(h.Homepage->Caption(), "hersteller.test");
}

TEST_F(Befehlsfenster, MeldungenVorDemOeffnen) {
  test::Dialogskript d;
  THauptmenue& h = Zeigen();
  h.InformationenberUpdatespereMailanfordern1->BenutzerKlick();
  h.Versionsinfo1->BenutzerKlick();
  h.LOGOBerichtebearbeiten1->BenutzerKlick();  // no LOGO.bmp: said, nothing handed over
  Schreib("LOGO.bmp", "BM");
  h.LOGOBerichtebearbeiten1->BenutzerKlick();
  // Four clicks leave only two shell calls: the version info just shows a text, and the first logo
  // click stops at the missing file.
  EXPECT_EQ(d.dienste.shell.Aufrufe,
            (std::vector<S>{{A::Oeffnen,
                             "mailto:vertrieb@hersteller.test?subject=Bestellung%20UPDATE%20Tessra&body=Meine-"
                             "Adresse%3A",
                             {}},
                            {A::Oeffnen, "LOGO.bmp", {}}}));
  // The announcement is the third text, after the mail and version messages. It is taken from the
  // list and compared with itself, so the list proves that it appears both times; its wording is
  // checked only at the start, further down. at() throws if there are fewer texts.
  const std::string logo = d.texte().at(2);
  EXPECT_EQ(d.texte(), (std::vector<std::string>{
                           "Senden Sie bitte eine Mail an vertrieb@hersteller.test mit Angabe Ihrer Rechnungs-Adresse ...",
                           "Sie arbeiten mit Version: " + Zustand().VersionsDatum, logo,
                           "Die Datei LOGO.bmp existiert nicht. Erstellen Sie bitte eine neue Datei mit Ihrem "
                           "Bildbearbeitungsprogramm.",
                           logo}));
  // rfind with position 0 can match only at the beginning, so a result of 0 means "starts with".
  EXPECT_EQ(logo.rfind("Tessra öffnet jetzt die Datei \"LOGO.bmp\"", 0), 0u);
}

TEST_F(Befehlsfenster, LeerzeichenImNamenWirdGemeldetUndGestartet) {
  test::Dialogskript d;
  THauptmenue& h = Zeigen();
  // The blank is added after the window is shown, so the commands have to look at the current name
  // when they are clicked.
  Zustand().DGKurzname = "DEMO ";
  h.StandortDatenbearbeiten1->BenutzerKlick();
  h.Kostenstellendatenbearbeiten1->BenutzerKlick();
  h.Vorkonierungbearbeiten1->BenutzerKlick();
  h.Label7->BenutzerKlick();  // the side label does not check
  // The warning does not hold anything back: all four clicks start their program, three of them
  // after a message.
  EXPECT_EQ(d.dienste.shell.Aufrufe.size(), 4u);
  EXPECT_EQ(d.texte(), std::vector<std::string>(3, "Hinweis: die Daten können wegen eines Leerzeichens im "
                                                   "Dateinamen der Datenbank nicht korrekt bearbeitet werden!"));
}

// The previous edition is our own program built beside this one; the 2022 edition's previous
// one is not built and is not available like any outside program.
TEST_F(Befehlsfenster, VorjahrStartetDieAusgabeDaneben) {
  // The file carries no ".exe", although the message for an unavailable program names one.
  const fs::path daneben = ProgrammOrdner() / "Tessra2022";
  std::ofstream(daneben) << "#!/bin/sh\n";
  // Gives the file the execute right, so that it counts as a program that can be started.
  fs::permissions(daneben, fs::perms::owner_all);
  {
    test::Dialogskript d;
    THauptmenue& h = Zeigen();
    EXPECT_EQ(h.VorJahrBearbeiten->Caption(), "Jahr 2022 bearbeiten ...");
    h.VorJahrBearbeiten->BenutzerKlick();
    EXPECT_EQ(d.dienste.shell.Aufrufe, (std::vector<S>{{A::Starten, daneben.string(), {}}}));
    ASSERT_EQ(d.texte().size(), 1u);
    EXPECT_EQ(d.texte()[0].rfind("Tessra öffnet jetzt das Fenster für das Abrechnungsjahr 2022. Beachten", 0), 0u);
    EXPECT_EQ(Eintraege(), std::vector<std::string>{"Vorjahresdaten bearbeiten2022"});
    // Releases the window while its Dialogskript still exists; the second half needs a new window
    // for another edition.
    fenster.reset();
  }
  fs::remove(daneben);
  fs::remove("DEMO.DSP");
  // Has to come before Zeigen, so that the new window belongs to 2022 and its previous year is
  // 2021.
  SetzeAusgabeJahr(2022);
  test::Dialogskript d;
  THauptmenue& h = Zeigen();
  h.VorJahrBearbeiten->BenutzerKlick();
  EXPECT_TRUE(d.dienste.shell.Aufrufe.empty());
  // The second text, after an earlier one; at() throws if only one was shown.
  EXPECT_EQ(d.texte().at(1), "Das Programm \"Tessra2021.exe\" ist auf diesem System nicht verfügbar.");
}

TEST_F(Befehlsfenster, NotizenOrdnerUndZwischenablage) {
  test::Dialogskript d;
  THauptmenue& h = Zeigen();
  h.meineNotizen1->BenutzerKlick();
  // Replaces the file made by the first click with content of a different length: 22 bytes against
  // the 34 of the header line.
  Schreib("DEMO_Tessra_Notizen.TXT", "meine eigenen Zeilen\r\n");
  h.meineNotizen1->BenutzerKlick();  // a second time keeps what the user wrote
  h.meinOrdner1->BenutzerKlick();
  h.meinOrdner1->BenutzerKlick();  // the folder exists: no failure
  h.OrdnerInfo1->BenutzerKlick();
  const std::string programm = ProgrammOrdner().string() + "/";
  // Still 22 bytes, so the second click neither appended to the file nor wrote the header again.
  EXPECT_EQ(Lies("DEMO_Tessra_Notizen.TXT").size(), std::string("meine eigenen Zeilen\r\n").size());
  EXPECT_TRUE(fs::is_directory("meinOrdner_Tessra_DEMO"));
  EXPECT_EQ(d.dienste.shell.Aufrufe,
            (std::vector<S>{{A::Starten, "/opt/varnTEdit.exe", {"DEMO_Tessra_Notizen.TXT"}},
                            {A::Starten, "/opt/varnTEdit.exe", {"DEMO_Tessra_Notizen.TXT"}},
                            {A::Oeffnen, "meinOrdner_Tessra_DEMO/", {}},
                            {A::Oeffnen, "meinOrdner_Tessra_DEMO/", {}}}));
  // The program folder, with its closing slash, goes to three places: the clipboard, the edit
  // field and the message.
  EXPECT_EQ(d.dienste.zwischenablage.Inhalt, programm);
  EXPECT_EQ(h.tempClipBoardEdit->Text(), programm);
  EXPECT_EQ(d.texte(), std::vector<std::string>{programm});
}

TEST_F(Befehlsfenster, NeueNotizdateiHatIhreKopfzeile) {
  test::Dialogskript d;
  THauptmenue& h = Zeigen();
  h.meineNotizen1->BenutzerKlick();
  auto b = Lies("DEMO_Tessra_Notizen.TXT");
  // Compared byte for byte, including the blank after the colon and the Windows line end.
  EXPECT_EQ(std::string(b.begin(), b.end()), "Meine Notizen zu Tessra \"DEMO\": \r\n");
}

TEST_F(Befehlsfenster, ModulNavigatorBekommtDieFreieFlaeche) {
  test::Dialogskript d;
  THauptmenue& h = Zeigen();
  // A fixed size makes the arguments predictable: 1600 - 720 = 880 and 900 - 120 = 780, handed
  // over as text.
  h.SetBounds(0, 0, 1600, 900);
  h.OstrimoImage->SetVisible(true);
  // The image is already visible here, so the missing picture alone is what makes the click do
  // nothing.
  h.OstrimoImage->BenutzerKlick();  // a click where nothing is drawn does nothing
  EXPECT_TRUE(d.dienste.shell.Aufrufe.empty());
  h.OstrimoImage->SetPicture("thema:applications-system");
  h.OstrimoImage->BenutzerKlick();
  EXPECT_EQ(d.dienste.shell.Aufrufe, (std::vector<S>{{A::Starten, "/opt/Ostrimo.exe", {"880", "780"}}}));
}

TEST_F(Befehlsfenster, KleineFensterUndVideos) {
  test::Dialogskript d;
  THauptmenue& h = Zeigen();
  h.SpeedButton31->BenutzerKlick();
  h.SpeedButton31->BenutzerKlick();  // a new calendar each time
  EXPECT_EQ(d.dienste.formulare.Gezeigt(), (std::vector<std::string>{"Hauptmenue", "KalenderForm", "KalenderForm"}));
  // The handler has to be registered before the click, because the window is modal and the handler
  // is what closes it.
  d.dienste.formulare.Erwarte("BuchgBelegForm", [](gui::Form& f) { f.Close(); });
  h.SpeedButton33->BenutzerKlick();
  EXPECT_EQ(d.dienste.formulare.Modal(), std::vector<std::string>{"BuchgBelegForm"});

  // Every video command shows the one videos window; the side label greys itself.
  h.SchulungsVideos1->BenutzerKlick();
  h.SpeedButton2->BenutzerKlick();
  h.Label30->BenutzerKlick();
  h.VideoLabel->BenutzerKlick();
  EXPECT_EQ(h.VideoLabel->Color(), gui::clWhite);
  EXPECT_EQ(h.VideoLabel->Font().Color, 0x808080);
  // Both ELDA help items say the same and show the same window.
  h.HilfezuElda1->BenutzerKlick();
  h.HilfezurelektronischenbermittlungELDA1->BenutzerKlick();
  EXPECT_EQ(d.texte(), std::vector<std::string>(2, "Wählen Sie bitte im folgenden Fenster das Video >> "
                                                   "elektronische Übermittlung ..."));
  // Four video commands and two ELDA help items make six showings.
  EXPECT_EQ(std::count(d.dienste.formulare.Gezeigt().begin(), d.dienste.formulare.Gezeigt().end(), "VideosForm"), 6);

  // The help command takes its file from the shared state, so the name and the file have to be in
  // place before it runs.
  Zustand().HilfeDateiName = "Traeger.txt";
  Schreib("Traeger.txt", "01 Wien");
  BefehlAusfuehren(Befehlstabelle().HilfeAnzeigen, "INFO: Versicherungsträger", 5, 7);
  EXPECT_EQ(d.dienste.formulare.Gezeigt().back(), "HilfeForm");
}

// Without the maker's programs every entry point still says something: a message, a question, a
// window or a target for the shell; none does nothing.
TEST_F(Befehlsfenster, KeinEinstiegBleibtStumm) {
  // SetUp has already written this file; removing it leaves the commands without configured
  // programs.
  fs::remove("Programme.cfg");
  // Used directly instead of a Dialogskript: no answers are prepared, and an unexpected question
  // or modal window ends in a SkriptFehler, which is caught below.
  attrappe::TestDienste d;
  THauptmenue& h = Zeigen();
  std::vector<gui::Control*> einstiege;
  // Toolbar buttons are taken without a condition, so one without a handler fails the test. On the
  // panels only children with OnClick count, since plain labels there need not react.
  for (auto* k : h.ToolBar1->Kinder()) einstiege.push_back(k);
  for (gui::Panel* p : {h.Panel1, h.Panel2, h.InfoPanel})
    for (auto* k : p->Kinder())
      if (k->OnClick) einstiege.push_back(k);
  std::vector<gui::MenuItem*> menue;
  // A std::function, because the lambda calls itself by name. It collects only the end points: an
  // item with children is entered but not clicked itself, and separators are left out.
  std::function<void(gui::MenuItem*)> sammeln = [&](gui::MenuItem* m) {
    for (auto* i : m->Items())
      if (!i->Items().empty())
        sammeln(i);
      else if (i->Caption() != "-")
        menue.push_back(i);
  };
  for (auto* m : h.MainMenu1->Items()) sammeln(m);
  // Adds up every kind of trace a command can leave. Only the difference before and after a click
  // matters, not the total.
  auto spuren = [&] {
    return d.shell.Aufrufe.size() + d.dialoge.Protokoll().size() + d.formulare.Modal().size() +
           d.formulare.Gezeigt().size() + d.formulare.Verborgen().size() + d.formulare.Fehler().size() +
           d.dialoge.Fehler().size() + h.DSGVO_Panel->Visible();
  };
  auto pruefen = [&](const std::string& name, const std::function<void()>& klick) {
    if (name == "Beenden1" || name == "SpeedButton35") return;  // closes the main window
    size_t vorher = spuren();
    try {
      klick();
    } catch (const attrappe::SkriptFehler&) {  // an unscripted window or question: not silent
    }
    // The comparison also runs after a caught SkriptFehler, since the dialog and form error lists
    // are part of the sum.
    EXPECT_GT(spuren(), vorher) << name << " tut nichts";
    if (StartAssistentForm) StartAssistentForm->Hide();
    // The visible panel counts as one trace. If it stayed open, the next command that merely opens
    // it would not raise the sum and would look silent.
    h.DSGVO_Panel->SetVisible(false);
  };
  for (auto* c : einstiege) pruefen(c->Name(), [c] { c->BenutzerKlick(); });
  for (auto* m : menue) pruefen(m->Name(), [m] { m->BenutzerKlick(); });
  // Guards against an empty pass: if collecting broke, the loops would check nothing and still
  // succeed.
  EXPECT_GT(einstiege.size() + menue.size(), 90u);
}
