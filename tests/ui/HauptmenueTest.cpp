/*
 * Tests the main window as a whole: its menus and toolbar, what it shows on creation and on
 * display, its commands, and the program start with splash and password. Windows are built by the
 * fixture, clicked through simulated user actions and judged by the recorded dialogs, forms and
 * shell calls as well as by files on disk. Commands run through replaceable function tables, so a
 * test can put in a counter or leave a slot empty to see the "not available" message. Edition
 * year, clock, settings and command table are shared state, and the order in which a test sets
 * them before building a window matters.
 */
#include <gtest/gtest.h>

#include "tests/hilfen/Arbeitsordner.h"
#include "tests/hilfen/Dialogskript.h"
#include "tests/ui/Befehlsumgebung.h"
#include "app/fach/DSGVO.h"
#include "app/zustand/Ausgabe.h"
#include "app/fach/Einstellungen.h"
#include "app/zustand/Befehle.h"
#include "platform/Uhr.h"
#include "ui/fenster/Dozerevadorodaz.h"
#include "ui/fenster/HauptmenueAblauf.h"
#include "ui/fenster/PasswordDlg.h"
#include "ui/fenster/WartenForm.h"
#include "ui/programm/Programmablauf.h"

using namespace tessra;
namespace fs = std::filesystem;

namespace {

// Runs for the employer MUSTER, so the audit log and lock files of these tests carry that name;
// tests that need DEMO switch the state themselves.
class Hauptfenster : public test::Befehlsumgebung {
 protected:
  Hauptfenster() : Befehlsumgebung("MUSTER") {}
  static std::vector<std::string> Eintraege() {
    std::vector<std::string> r;
    // No readable log gives an empty list, which is how tests prove that nothing was logged.
    if (auto saetze = DSGVOLesen("MUSTER"))
      for (const auto& s : *saetze) r.push_back(s.Vorgang());
    return r;
  }
  static int Sicherungen() {
    // Iterating over a missing folder would throw, so the case without any backup is answered
    // first.
    if (!fs::exists("AutoBackup")) return 0;
    int n = 0;
    for (auto& e : fs::directory_iterator("AutoBackup")) n += e.is_directory();
    return n;
  }
};

// Lists only the direct children, in menu order. Separators appear as "-" and submenus just by
// their own caption, so the comparisons fix position and grouping as well as wording.
std::vector<std::string> Beschriftungen(const gui::MenuItem& m) {
  std::vector<std::string> r;
  for (const auto* i : m.Items()) r.push_back(i->Caption());
  return r;
}

}  // namespace

TEST_F(Hauptfenster, MenueleisteUndWerkzeugleiste) {
  test::Dialogskript d;
  THauptmenue& h = Zeigen();
  EXPECT_EQ(Beschriftungen(*h.MainMenu1),
            (std::vector<std::string>{"&Dienstgeber", "&Bearbeiten", "Be&richte", "&elektronische Übermittlung",
                                      "E&xtras", "&Hilfe"}));
  EXPECT_EQ(Beschriftungen(*h.Datei1),
            (std::vector<std::string>{"neu", "&Dienstgeber auswählen", "-", "&Kennwort ändern",
                                      "Daten &sichern und wiederherstellen", "-", "B&eenden"}));
  EXPECT_EQ(Beschriftungen(*h.Bearbeiten1),
            (std::vector<std::string>{"Dienstnehmer und &Abrechnung", "&Dienstgeber-Daten bearbeiten",
                                      "&Standort-Daten bearbeiten", "&Kostenstellen-Daten bearbeiten",
                                      "Kontierungsvorschlag bearbeiten", "-", "Jahr 2022 bearbeiten ..."}));
  EXPECT_EQ(Beschriftungen(*h.Drucken1),
            (std::vector<std::string>{
                "&Lohn- Gehaltszettel", "Über&weisungs- und Buchungsliste Lohn / Gehaltszettel",
                "mBGM - Monatliche Beitragsgrundlagenmeldung", "Lohnsteuer &DB DZ Kommunalsteuer", "-",
                "Jahreslohnzettel mit &Formular L16", "Jahreslohnzettel &ELDA-Datenträger",
                "Adresse der Arbeitsstätte ELDA-Datenträger", "Ko&mmunalsteuererklärung (jährlich)",
                "&Betriebssummenblatt", "-", "Lohn&konten", "Lohnkonten-Details", "Daten der Kinder", "-",
                "Arbeit&s- und Lohnbestätigung", "Lohn- Ge&haltsliste", "Urlaubs- und Zeitkonten",
                "Dienstnehmer-&Zeiten", "Dienstnehmer-&Adressen", "Dienstnehmer-&Geburtsdaten",
                "Dienstnehmer-Da&ten gesamt"}));
  EXPECT_EQ(Beschriftungen(*h.Extras1),
            (std::vector<std::string>{"E&xplorer öffnen", "Datenverbindung &freigeben",
                                      "LOGO (für Berichte) bearbeiten", "Formulare ...", "Autobackup ausschalten", "-",
                                      "meine Notizen", "mein Ordner", "-", "DSGVO Daten löschen", "DSGVO Protokoll"}));
  EXPECT_EQ(Beschriftungen(*h.Hilfe1),
            (std::vector<std::string>{"Start-Assistent", "&Schulungs-Videos", "Online-Schulung", "&Handbuch", "mBGM",
                                      "DSGVO Handbuch", "Hilfe zur elektronischen Übermittlung (ELDA)",
                                      "Versichertenmeldungen", "Support und Hilfe sofort online",
                                      "Bestellung per Internet", "U&pdates", "Versions-Info", "Ordner-Info",
                                      "Fernwartung starten"}));
  // For these submenus only the number of entries is fixed, separators included.
  EXPECT_EQ(Beschriftungen(*h.HilfezurmBGM1).size(), 7u);
  EXPECT_EQ(Beschriftungen(*h.Updates1).size(), 3u);
  EXPECT_EQ(Beschriftungen(*h.elektronischebermittlung1).size(), 11u);
  EXPECT_EQ(h.Firmaauswhlen1->ShortCut(), "Ctrl+F");
  EXPECT_EQ(h.Personaldaten1->ShortCut(), "Ctrl+A");
  EXPECT_EQ(h.Firmendatenbearbeiten1->ShortCut(), "Ctrl+D");
  EXPECT_EQ(h.Lohnzettel1->ShortCut(), "Ctrl+L");
  EXPECT_EQ(h.Lohnkonten1->ShortCut(), "Ctrl+K");
  EXPECT_EQ(h.Handbuch1->ShortCut(), "F1");

  std::vector<std::string> hinweise;
  // Starts below zero so that the first button may sit at position 0; after that each button has
  // to lie further right than the one before.
  int links = -1;
  for (auto* k : h.ToolBar1->Kinder()) {
    hinweise.push_back(k->Hint());
    EXPECT_EQ(k->Width(), 40);
    EXPECT_EQ(k->Height(), 33);
    EXPECT_GT(k->Left(), links);
    links = k->Left();
  }
  // Has to stop the test when it fails: front(), [5] and back() below would read outside a shorter
  // list.
  ASSERT_EQ(hinweise.size(), 18u);
  EXPECT_EQ(hinweise.front(), "Dienstgeber auswählen");
  EXPECT_EQ(hinweise[5], "mBGM - Monatliche Beitragsgrundlagenmeldung");
  EXPECT_EQ(hinweise.back(), "Einstellungen speichern und Programm beenden");
  EXPECT_EQ(h.Label10->Caption(), "· mBGM - Monatliche Beitragsgrundlagenmeldung");
}

// Creating and showing are checked apart: employer name and report file are there after creation,
// while Panel3, the title and the start date are expected only after Show.
TEST_F(Hauptfenster, ErzeugenUndZeigenJeAusgabe) {
  for (int jahr : {2022, 2023}) {
    // Set before the window is created, because title and previous-year caption depend on it: 2022
    // gives "Jahr 2021 bearbeiten ...".
    SetzeAusgabeJahr(jahr);
    test::Dialogskript d;
    fenster = gui::Erzeuge<THauptmenue>();
    EXPECT_EQ(fenster->DienstgeberLabel->Caption(), "MUSTER");
    EXPECT_EQ(fenster->EldaModulLabel->Caption(), "");
    EXPECT_EQ(Zustand().BerichtDateiName, "varn.doc");
    EXPECT_FALSE(fenster->Panel3->Visible());
    fenster->Show();
    EXPECT_EQ(fenster->Caption(), "Tessra - Version " + std::to_string(jahr));
    EXPECT_EQ(fenster->VorJahrBearbeiten->Caption(), "Jahr " + std::to_string(jahr - 1) + " bearbeiten ...");
    EXPECT_TRUE(fenster->VorJahrBearbeiten->Visible());
    EXPECT_TRUE(fenster->N5->Visible());
    // The same date for both editions, since it follows the test clock and not the edition year.
    EXPECT_EQ(Zustand().StartDatumTTMMJJJJ, "17052023");
    EXPECT_TRUE(fenster->Panel3->Visible());
    EXPECT_EQ(fenster->Panel3->Color(), 0xF9F9F9);
    EXPECT_TRUE(fenster->OstrimoImage->Visible());
    // The position is derived from the window size; a width of 1600 would put the image at 880.
    EXPECT_EQ(fenster->OstrimoImage->Left(), fenster->Width() - 720);
    EXPECT_EQ(fenster->OstrimoImage->Top(), fenster->Height() - 162);
    EXPECT_TRUE(d.texte().empty());
    // Each round needs a new window, and this one goes while its Dialogskript still exists.
    fenster.reset();
  }
}

TEST_F(Hauptfenster, AktualisierungshinweiseBeimZeigen) {
  {
    SetzeTestUhr(Zeitpunkt{2023, 12, 15, 8, 0, 0, 0});
    test::Dialogskript d;
    // The answer is prepared before Zeigen because the question appears while the window is being
    // shown. The text names the expected question: in December 2023 the edition 2023 asks about
    // 2024.
    d.dienste.dialoge.ErwarteJa("Abrechnungs-Jahr 2024 geändert");
    THauptmenue& h = Zeigen();
    EXPECT_EQ(d.texte().size(), 2u);
    // Stops here on failure, as the next line reads element 0.
    ASSERT_EQ(d.dienste.shell.Aufrufe.size(), 1u);
    EXPECT_EQ(d.dienste.shell.Aufrufe[0].ziel, Hersteller().web + "/Updates.htm");
    h.Label37->BenutzerKlick();
    EXPECT_FALSE(h.Panel3->Visible());
    fenster.reset();
  }
  {
    // February brings the plain message instead of a question, so no answer has to be prepared.
    SetzeTestUhr(Zeitpunkt{2023, 2, 15, 8, 0, 0, 0});
    test::Dialogskript d;
    THauptmenue& h = Zeigen();
    EXPECT_EQ(d.texte(),
              std::vector<std::string>{"Prüfen Sie bitte Ihre Software auf laufende Aktualisierungen und Korrekturen!"});
    EXPECT_EQ(h.Panel3->Color(), 0xFFFF);
    // One click does two things: it hides the panel and opens the update page of the edition,
    // unlike Label37 above, which is checked only for hiding it.
    h.Panel3->BenutzerKlick();
    EXPECT_FALSE(h.Panel3->Visible());
    ASSERT_EQ(d.dienste.shell.Aufrufe.size(), 1u);
    EXPECT_EQ(d.dienste.shell.Aufrufe[0].ziel, Hersteller().web + "/Updates_Tessra_2023.htm");
  }
}

// Small files in the working folder switch parts of the window. They are written before the window
// is created, so the test does not depend on whether creation or display reads them.
TEST_F(Hauptfenster, MarkerDateienBeimZeigen) {
  Schreib("OmbrelPic.dat", "Ombrel Bild entfernt");
  Schreib("stopAutoBackup.cfg", "Autobackup ausgeschaltet!");
  // Written empty: its presence alone has to widen the image to 569 and move it 112 to the right.
  Schreib("Vers_De.cfg", "");
  test::Dialogskript d;
  fenster = gui::Erzeuge<THauptmenue>();
  fenster->Show();
  EXPECT_FALSE(fenster->Image1->Visible());
  EXPECT_EQ(fenster->Autobackupausschalten1->Caption(), "Autobackup einschalten");
  EXPECT_EQ(fenster->OstrimoImage->Width(), 569);
  EXPECT_EQ(fenster->OstrimoImage->Left(), fenster->Width() - 720 + 112);
  EXPECT_TRUE(fenster->StarterPanel->Visible());
  fenster.reset();

  // The name contains the edition year, so the choice to hide the assistant is made per edition.
  // The window is built again to pick the file up.
  Schreib("keinStartAssistent2023.opt", "StartAssistent 2023 nicht mehr anzeigen!");
  fenster = gui::Erzeuge<THauptmenue>();
  fenster->Show();
  EXPECT_FALSE(fenster->StarterPanel->Visible());
}

TEST_F(Hauptfenster, JederEinstiegSchreibtDenselbenDatenschutzEintrag) {
  test::Dialogskript d;
  THauptmenue& h = Zeigen();
  int dnFenster = 0, dgFenster = 0;
  // Counters take the place of the real windows. The employee window is replaced in this window's
  // own table, the employer window in the shared one.
  h.befehle.PersFormZeigen = [&] { ++dnFenster; };
  Befehlstabelle().DienstgeberDatenZeigen = [&] {
    // Checked inside the handler, because the name has to be set before the window opens and not
    // after.
    EXPECT_EQ(Zustand().AdresseVorgabeName, "MUSTER");
    ++dgFenster;
  };
  h.Personaldaten1->BenutzerKlick();
  h.SpeedButton21->BenutzerKlick();
  h.Label5->BenutzerKlick();
  h.Firmendatenbearbeiten1->BenutzerKlick();
  h.SpeedButton20->BenutzerKlick();
  h.Label6->BenutzerKlick();
  EXPECT_EQ(dnFenster, 3);
  EXPECT_EQ(dgFenster, 3);
  const std::string dn = "Dienstnehmer und Abrechnung öffnen ", dg = "Dienstgeberdaten bearbeiten ";
  // The menu item, the toolbar button and the side label each write the same text, so three clicks
  // give three equal entries per command.
  EXPECT_EQ(Eintraege(), (std::vector<std::string>{dn, dn, dn, dg, dg, dg}));
  EXPECT_TRUE(d.texte().empty());
  // The audit log's marker file must not stay behind once the entries are written.
  EXPECT_FALSE(fs::exists("MUSTER.SDP"));
}

TEST_F(Hauptfenster, DemoTippVorDemDienstnehmerFenster) {
  Zustand().DGKurzname = "DEMO";
  Schreib("DEMO.ADR", std::string(4136, '\0'));
  test::Dialogskript d;
  THauptmenue& h = Zeigen();
  std::vector<std::string> ablauf;
  // Notes how many texts had been shown when the window opened; "fenster nach 1" therefore proves
  // that the tip came first.
  h.befehle.PersFormZeigen = [&] { ablauf.push_back("fenster nach " + std::to_string(d.texte().size())); };
  h.Personaldaten1->BenutzerKlick();
  ASSERT_EQ(d.texte().size(), 1u);
  EXPECT_EQ(d.texte()[0].rfind("Tipp: Für Ihre Lohndaten legen Sie bitte einen neuen Dienstgeber an", 0), 0u);
  EXPECT_EQ(ablauf, std::vector<std::string>{"fenster nach 1"});
  Zustand().DGKurzname = "Demo";
  h.Personaldaten1->BenutzerKlick();
  EXPECT_EQ(d.texte().size(), 1u);  // only the exact name "DEMO"
}

TEST_F(Hauptfenster, KennwortAendernUeberDasMenue) {
  test::Dialogskript d;
  THauptmenue& h = Zeigen();
  d.Nein();
  h.Passwort1->BenutzerKlick();
  // A declined question leaves no entry; the log is written only after the Yes.
  EXPECT_TRUE(Eintraege().empty());
  d.Ja();
  // Answers are prepared in the order in which they are used: first the Yes to the question, then
  // the input.
  d.Eingabe("Geheim7");
  h.Passwort1->BenutzerKlick();
  EXPECT_EQ(Eintraege(), std::vector<std::string>{"Kennwort ändern ausgewählt"});
  // Both clicks share one script, so the question appears twice. An input box is recorded as
  // title, prompt and entered text, joined by "|".
  EXPECT_EQ(d.texte(), (std::vector<std::string>{"Wollen Sie Ihr Kennwort wirklich ändern?",
                                                 "Wollen Sie Ihr Kennwort wirklich ändern?",
                                                 "Kennwort ändern|Bitte geben Sie Ihr neues Kennwort ein:|Geheim7",
                                                 "Ihr neues Kennwort wurde registriert!"}));
  // Emptying the state first proves that the new password was saved and not just kept in memory.
  ZustandZuruecksetzen();
  EinstellungenLaden();
  EXPECT_EQ(Zustand().Kennwort, "Geheim7");
}

TEST_F(Hauptfenster, BeendenUndSchliessenSpeichernDieEinstellungen) {
  for (bool perMenue : {true, false}) {
    test::Dialogskript d;
    // The handler plays the user while ShowModal runs. The settings are changed inside it, so only
    // the closing itself can have saved them.
    d.dienste.formulare.Erwarte("Hauptmenue", [&](gui::Form& f) {
      Zustand().LogoDrucken = false;
      // Each round has its own value; otherwise the second could pass on what the first had saved.
      Zustand().Kennwort = perMenue ? "perMenue" : "perRahmen";
      auto& h = static_cast<THauptmenue&>(f);
      if (perMenue)
        h.Beenden1->BenutzerKlick();
      else
        h.BenutzerSchliesst();
    });
    fenster = gui::Erzeuge<THauptmenue>();
    fenster->ShowModal();
    fenster.reset();
    EXPECT_TRUE(d.texte().empty());
    ZustandZuruecksetzen();
    EinstellungenLaden();
    EXPECT_EQ(Zustand().Kennwort, perMenue ? "perMenue" : "perRahmen");
    EXPECT_FALSE(Zustand().LogoDrucken);
    // Puts the employer back for the next round, because the state was reset and loaded in
    // between.
    Zustand().DGKurzname = "MUSTER";
    // Moves the clock so that the second round's backup gets a folder of its own; the count of 2
    // at the end relies on it.
    SetzeTestUhr(Zeitpunkt{2023, 5, 17, 9, 31, 0, 0});
  }
  EXPECT_EQ(Sicherungen(), 2);  // one automatic backup per closing
}

TEST_F(Hauptfenster, ExtrasBefehle) {
  test::Dialogskript d;
  THauptmenue& h = Zeigen();
  // One Yes is enough for both clicks, since only switching off asks.
  d.Ja();
  h.Autobackupausschalten1->BenutzerKlick();
  EXPECT_EQ(h.Autobackupausschalten1->Caption(), "Autobackup einschalten");
  h.Autobackupausschalten1->BenutzerKlick();
  EXPECT_EQ(h.Autobackupausschalten1->Caption(), "Autobackup ausschalten");

  Schreib("MUSTER.SAB", "x");
  h.Lohndatenfreigeben1->BenutzerKlick();
  EXPECT_FALSE(fs::exists("MUSTER.SAB"));
  EXPECT_EQ(d.texte().back(), "Daten wurden freigegeben.");

  h.Image1->BenutzerDoppelklick();  // nothing drawn there: nothing asked
  h.Image1->SetPicture("thema:image-x-generic");
  // The answer is prepared only now, because the double click on the empty image must not use one
  // up.
  d.Ja();
  h.Image1->BenutzerDoppelklick();
  EXPECT_FALSE(h.Image1->Visible());
  // The file written here is the one that keeps the image hidden at the next start, as
  // MarkerDateienBeimZeigen shows.
  auto b = Lies("OmbrelPic.dat");
  EXPECT_EQ(std::string(b.begin(), b.end()), "Ombrel Bild entfernt");
}

TEST_F(Hauptfenster, SeitenLinksFaerbenSich) {
  test::Dialogskript d;
  THauptmenue& h = Zeigen();
  h.Label8->BenutzerMausBewegung();
  // Moving on to a second label does not reset the first: both stay coloured until the mouse
  // reaches the panel behind them.
  h.Label43->BenutzerMausBewegung();
  EXPECT_EQ(h.Label8->Color(), 0x88FFFF);
  EXPECT_EQ(h.Label43->Color(), 0x88FFFF);
  h.Panel2->BenutzerMausBewegung();
  EXPECT_EQ(h.Label8->Color(), 0xFFFFFF);
  EXPECT_EQ(h.Label43->Color(), 0xFFFFFF);
}

TEST_F(Hauptfenster, BefehleAndererModuleLaufenVonJedemEinstieg) {
  test::Dialogskript d;
  THauptmenue& h = Zeigen();
  int n = 0;
  // Replaces the command in the window's table after it is shown, so each entry point has to look
  // the command up at the click and not keep a copy from creation.
  h.befehle.Lohnzettel1Click = [&] { ++n; };
  h.Lohnzettel1->BenutzerKlick();
  h.SpeedButton22->BenutzerKlick();
  h.Label8->BenutzerKlick();
  EXPECT_EQ(n, 3);
  // Commands with several entry points: each entry point runs the one command. (The backup
  // button and the site label have commands of their own: they write no audit entry.)
  using B = THauptmenue::Befehle;
  struct Fall {
    // A pointer to a member of the command table, so one loop can replace a different slot for
    // each row; h.befehle.*f.befehl reaches the slot in this window.
    std::function<void()> B::*befehl;
    std::vector<std::function<void()>> einstiege;
  };
  const std::vector<Fall> faelle = {
      {&B::Handbuch1Click,
       {[&] { h.Handbuch1->BenutzerKlick(); }, [&] { h.SpeedButton34->BenutzerKlick(); },
        [&] { h.Label3->BenutzerKlick(); }}},
      {&B::SchulungsVideos1Click,
       {[&] { h.SchulungsVideos1->BenutzerKlick(); }, [&] { h.SpeedButton2->BenutzerKlick(); },
        [&] { h.Label30->BenutzerKlick(); }}},
      {&B::Explorerffnen1Click,
       {[&] { h.Explorerffnen1->BenutzerKlick(); }, [&] { h.DienstgeberLabel->BenutzerKlick(); }}},
      {&B::HilfezuElda1Click,
       {[&] { h.HilfezuElda1->BenutzerKlick(); }, [&] { h.HilfezurelektronischenbermittlungELDA1->BenutzerKlick(); }}},
      {&B::Beitragsnachweisung1Click,
       {[&] { h.Beitragsnachweisung1->BenutzerKlick(); }, [&] { h.SpeedButton25->BenutzerKlick(); },
        [&] { h.Label10->BenutzerKlick(); }}},
      {&B::Lohnkonten1Click,
       {[&] { h.Lohnkonten1->BenutzerKlick(); }, [&] { h.SpeedButton28->BenutzerKlick(); },
        [&] { h.Label15->BenutzerKlick(); }}},
  };
  for (const auto& f : faelle) {
    int m = 0;
    h.befehle.*f.befehl = [&] { ++m; };
    for (const auto& einstieg : f.einstiege) einstieg();
    EXPECT_EQ(m, int(f.einstiege.size()));
    // The counter refers to m, which ends with this round, so the slot has to be emptied before
    // then. That also prepares the next check, which needs commands that are not installed.
    h.befehle.*f.befehl = nullptr;
  }
  // Not installed yet: the user is told, never silence.
  h.Lohnkonten1->BenutzerKlick();
  h.SpeedButton2->BenutzerKlick();
  EXPECT_EQ(d.texte(), std::vector<std::string>(2, kNichtVerfuegbarMeldung));
}

// Employer and employee windows come from their modules through the same table;
// without them each entry point says so, and nothing is logged as opened.
TEST_F(Hauptfenster, FehlendeModuleSagenEs) {
  test::Dialogskript d;
  THauptmenue& h = Zeigen();
  h.neu1->BenutzerKlick();
  h.Firmaauswhlen1->BenutzerKlick();
  h.Firmendatenbearbeiten1->BenutzerKlick();
  h.SpeedButton21->BenutzerKlick();
  EXPECT_EQ(d.texte(), std::vector<std::string>(4, kNichtVerfuegbarMeldung));
  // Opening the employer or employee data is logged only if there is a window to open.
  EXPECT_TRUE(Eintraege().empty());
  bool neu = false;
  // The flag tells a new employer from choosing an existing one; neu1 has to pass true.
  Befehlstabelle().DienstgeberAuswahlZeigen = [&](bool n) { neu = n; };
  h.neu1->BenutzerKlick();
  EXPECT_TRUE(neu);
  // Still the four messages from before: an installed command brings no further one.
  EXPECT_EQ(d.texte().size(), 4u);
}

// The whole start with the windows.
TEST_F(Hauptfenster, StartMitFensternUndKennwort) {
  // Saves the settings first so that the start finds a file with the default password.
  EinstellungenSpeichern();
  {
    // Default password: straight to the main window, no password window.
    test::Dialogskript d;
    // The main window is modal here, so TessraStarten returns only because this handler closes it.
    d.dienste.formulare.Erwarte("Hauptmenue", [](gui::Form& f) { f.BenutzerSchliesst(); });
    Startfenster s;
    // The second argument decides how a window is run; here it is shown modally so that the
    // handlers get their turn. A normal end returns 0.
    EXPECT_EQ(TessraStarten(s, [](gui::Form& f) { f.ShowModal(); }), 0);
    EXPECT_EQ(d.dienste.formulare.Modal(), std::vector<std::string>{"Hauptmenue"});
    // The application title names the edition; the message boxes carry it.
    EXPECT_EQ(d.dienste.dialoge.Titel(), "Tessra 2023");
  }
  {
    SetzeAusgabeJahr(2022);
    test::Dialogskript d;
    d.dienste.formulare.Erwarte("Hauptmenue", [](gui::Form& f) { f.BenutzerSchliesst(); });
    Startfenster s;
    EXPECT_EQ(TessraStarten(s, [](gui::Form& f) { f.ShowModal(); }), 0);
    EXPECT_EQ(d.dienste.dialoge.Titel(), "Tessra 2022");
    // Back to 2023, because the blocks below expect that edition in titles and in the instance
    // name.
    SetzeAusgabeJahr(2023);
  }
  Zustand().Kennwort = "GeHeim";
  EinstellungenSpeichern();
  // Clears the password from memory, so the start has to read it from the settings just saved.
  ZustandZuruecksetzen();
  {
    test::Dialogskript d;
    d.dienste.formulare.Erwarte("PasswordDlg", [](gui::Form& f) {
      auto& dlg = static_cast<TPasswordDlg&>(f);
      EXPECT_EQ(dlg.Caption(), "Anmelden bei Tessra");
      EXPECT_EQ(dlg.Password->PasswordChar(), "*");
      dlg.Password->BenutzerTippt("GeHeim");
      dlg.OKBtn->BenutzerKlick();
    });
    d.dienste.formulare.Erwarte("Hauptmenue", [](gui::Form& f) {
      auto& h = static_cast<THauptmenue&>(f);
      EXPECT_EQ(h.EldaModulLabel->Caption(), "Version 2023.08");
      EXPECT_EQ(h.DienstgeberLabel->Caption(), "MUSTER");
      // Ends the program through the toolbar instead of the window frame.
      h.SpeedButton35->BenutzerKlick();
    });
    Startfenster s;
    EXPECT_EQ(TessraStarten(s, [](gui::Form& f) { f.ShowModal(); }), 0);
    // The instance name contains the year, so different editions are told apart and can run side
    // by side.
    EXPECT_EQ(d.dienste.einzelinstanz.Namen, std::vector<std::string>{"Tessra 2023"});
    EXPECT_EQ(d.dienste.formulare.Gezeigt(), std::vector<std::string>{"WartenForm"});
    // The splash closes at the first tick of its 700 ms timer.
    EXPECT_TRUE(s.WartenForm->Timer1->Enabled());
    EXPECT_EQ(s.WartenForm->Timer1->Interval(), 700);
    // The timer is fired by hand; no real time passes in the test.
    s.WartenForm->Timer1->Ausloesen();
    EXPECT_FALSE(s.WartenForm->Visible());
    EXPECT_TRUE(d.texte().empty());
  }
  for (bool abbrechen : {false, true}) {
    // A wrong password or Abbrechen: the main window never shows; only the wrong password is told
    // so.
    test::Dialogskript d;
    d.dienste.formulare.Erwarte("PasswordDlg", [abbrechen](gui::Form& f) {
      auto& dlg = static_cast<TPasswordDlg&>(f);
      // Differs from the stored "GeHeim" only in upper and lower case, so the comparison has to be
      // exact. In the second round the same text is typed but cancelled, and no message may
      // follow.
      dlg.Password->BenutzerTippt("geheim");
      (abbrechen ? dlg.CancelBtn : dlg.OKBtn)->BenutzerKlick();
    });
    Startfenster s;
    // Both a wrong password and cancelling count as a normal end, unlike the second instance
    // below, which returns 255.
    EXPECT_EQ(TessraStarten(s, [](gui::Form& f) { f.ShowModal(); }), 0);
    EXPECT_EQ(d.texte(), abbrechen ? std::vector<std::string>{}
                                   : std::vector<std::string>{"Das von Ihnen eingegebene Kennwort ist falsch!"});
    EXPECT_EQ(d.dienste.formulare.Modal(), std::vector<std::string>{"PasswordDlg"});
  }
  {
    test::Dialogskript d;
    // Acts as if another instance were already running. The start has to stop before the main
    // window is even created.
    d.dienste.einzelinstanz.Frei = false;
    Startfenster s;
    EXPECT_EQ(TessraStarten(s, [](gui::Form& f) { f.ShowModal(); }), 255);
    EXPECT_FALSE(s.Hauptmenue);
    EXPECT_EQ(d.texte(), std::vector<std::string>{"Tessra 2023 läuft bereits und kann nicht "
                                                  "gleichzeitig zwei mal gestartet werden!"});
  }
}

// The program's modules reached from the started main window.
TEST_F(Hauptfenster, ModuleVomHauptfensterErreichbar) {
  EinstellungenSpeichern();
  test::Dialogskript d;
  d.dienste.formulare.Erwarte("Hauptmenue", [&d](gui::Form& f) {
    auto& h = static_cast<THauptmenue&>(f);
    // Registered while the main window is already open; each expectation has to stand before the
    // click that opens its window.
    d.dienste.formulare.Erwarte("DatOpenForm", [](gui::Form& g) { g.Close(); });
    h.SpeedButton19->BenutzerKlick();
    d.dienste.formulare.Erwarte("AdresseForm", [](gui::Form& g) { g.Close(); });
    h.Label6->BenutzerKlick();
    h.BenutzerSchliesst();
  });
  Startfenster s;
  // Fills the command table and has to come before the start; without it these entry points would
  // only report that they are not available.
  ModuleEinrichten(s);
  EXPECT_EQ(TessraStarten(s, [](gui::Form& f) { f.ShowModal(); }), 0);
  EXPECT_EQ(d.dienste.formulare.Modal(), (std::vector<std::string>{"Hauptmenue", "DatOpenForm", "AdresseForm"}));
  // Two windows were opened but only one entry exists: choosing an employer is not logged, editing
  // the employer's data is.
  EXPECT_EQ(Eintraege(), std::vector<std::string>{"Dienstgeberdaten bearbeiten "});
  // The table outlives the test, so it is emptied; otherwise its commands would stay installed for
  // tests such as FehlendeModuleSagenEs that expect none.
  Befehlstabelle() = {};
}
