/*
 * Checks the service layer between program and desktop: dialogs, opening files and programs,
 * printing, clipboard, Austrian formats and the size of a BMP picture. Calls such as MeldungZeigen
 * or DateiAusfuehren reach the desktop through the register Dienste(), which a TestDienste object
 * fills with recording doubles. Tests of such calls create that object first, script the answers
 * they need, call the function and then compare what the doubles recorded. Working folder, PATH
 * and program folder are shared by the whole process, so a test that changes one puts it back
 * before it ends.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <utility>

#include <unistd.h>

#include "platform/Attrappen.h"
#include "platform/Formate.h"
#include "platform/Ini.h"

using namespace tessra;

TEST(Dialoge, SkriptBeantwortetUndProtokolliert) {
  attrappe::TestDienste d;
  // Script entries are used up in the order given. A text in an entry has to occur in the
  // question; an entry without one fits whatever is asked.
  d.dialoge.ErwarteJa("überschreiben");
  d.dialoge.ErwarteNein();
  d.dialoge.ErwarteEingabe("2023", "Jahr");
  d.dialoge.ErwarteAbbrechen();
  // Messages need no entry in the script as long as MeldungenStreng is off; the answers prepared
  // above stay due for the questions.
  MeldungZeigen("Gespeichert.");
  EXPECT_TRUE(FrageJaNein("Soll der Datensatz überschreiben werden?"));
  EXPECT_FALSE(FrageJaNein("Noch einmal?"));
  EXPECT_EQ(EingabeAbfragen("Titel", "Jahr:", "2022"), "2023");
  // A cancelled input returns the preset value, so the caller cannot tell it from an unchanged
  // confirmation.
  EXPECT_EQ(EingabeAbfragen("Titel", "Name:", "vorgabe"), "vorgabe");
  EXPECT_TRUE(d.AllesAbgearbeitet()) << d.Offenes();
  EXPECT_EQ(d.dialoge.Meldungen(), std::vector<std::string>{"Gespeichert."});
  EXPECT_EQ(d.dialoge.Texte().size(), 5u);
  EXPECT_EQ(d.dialoge.Protokoll()[1].antwort, "Ja");
}

TEST(Dialoge, UnerwartetesScheitert) {
  attrappe::TestDienste d;
  EXPECT_THROW(FrageJaNein("Wirklich?"), attrappe::SkriptFehler);
  EXPECT_THROW(EingabeAbfragen("T", "P", "v"), attrappe::SkriptFehler);
  d.dialoge.ErwarteJa("löschen");
  EXPECT_THROW(FrageJaNein("Wirklich speichern?"), attrappe::SkriptFehler);  // text does not fit
  d.dialoge.ErwarteMeldung("falsch");
  EXPECT_THROW(FrageJaNein("Weiter?"), attrappe::SkriptFehler);  // a message was due
  MeldungZeigen("Das Kennwort ist falsch!");
  d.dialoge.MeldungenStreng = true;
  EXPECT_THROW(MeldungZeigen("ohne Skript"), attrappe::SkriptFehler);
  EXPECT_FALSE(d.AllesAbgearbeitet());
  // The five: two questions without a script, a text that does not fit, a question where a message
  // was due and a message in strict mode. The fitting message adds none.
  EXPECT_EQ(d.dialoge.Fehler().size(), 5u);
}

TEST(Dienste, OhneEinrichtungKeinStilleWeiterlaufen) {
  // EXPECT lets the test run on after a failure, so the register is put back at the end. An ASSERT
  // in between would return early and leave it empty for later tests.
  DiensteRegister vorher = Dienste();
  Dienste() = {};
  EXPECT_THROW(MeldungZeigen("x"), std::logic_error);
  EXPECT_THROW(DateiAusfuehren("a.pdf"), std::logic_error);
  Dienste() = vorher;
}

TEST(Dienste, DateiAusfuehrenUndFremdprogramme) {
  attrappe::TestDienste d;
  auto alt = std::filesystem::current_path();
  auto ordner = std::filesystem::temp_directory_path() / ("tessra_programme_" + std::to_string(::getpid()));
  std::filesystem::create_directories(ordner);
  std::filesystem::current_path(ordner);
  // A mapping left by an earlier run would make the first Quendal.exe call succeed.
  std::filesystem::remove(ordner / "Programme.cfg");

  EXPECT_TRUE(DateiAusfuehren("Tessra_Handbuch.pdf"));
  EXPECT_TRUE(DateiAusfuehren("www.example.at"));
  EXPECT_TRUE(DateiAusfuehren("mailto:office@example.at"));
  // The maker's programs are not here: a message, nothing started.
  EXPECT_FALSE(DateiAusfuehren("Quendal.exe", {"DEMO"}));
  EXPECT_EQ(d.dialoge.Meldungen(),
            std::vector<std::string>{"Das Programm \"Quendal.exe\" ist auf diesem System nicht verfügbar."});
  // With a mapping the local command starts with the arguments as a list, quotes and blanks kept.
  std::ofstream(ordner / "Programme.cfg") << "# lokale Programme\nquendal.exe = /opt/standorte/quendal\n"
                                             "Pirdane=/usr/bin/kinder\n";
  // Folder, extension and case are dropped before the lookup: C:\Programme\Quendal.exe finds the
  // entry quendal. Blanks around the equals sign do not matter, as the two entries show.
  EXPECT_TRUE(DateiAusfuehren("C:\\Programme\\Quendal.exe", {"DEMO"}));
  // The whole text is handed over as one list element, not split at the blanks or the semicolon.
  EXPECT_TRUE(DateiAusfuehren("Pirdane.exe", {"\"DEMO\" 7; rm -rf /"}));
  EXPECT_FALSE(DateiAusfuehren("Morvix.exe"));
  using A = attrappe::ShellAufruf::Art;
  std::vector<attrappe::ShellAufruf> erwartet{
      {A::Oeffnen, "Tessra_Handbuch.pdf", {}},
      {A::Oeffnen, "https://www.example.at", {}},
      {A::Oeffnen, "mailto:office@example.at", {}},
      {A::Starten, "/opt/standorte/quendal", {"DEMO"}},
      {A::Starten, "/usr/bin/kinder", {"\"DEMO\" 7; rm -rf /"}},
  };
  EXPECT_EQ(d.shell.Aufrufe, erwartet);
  // Leave the folder before it is deleted, otherwise the process would stand in a folder that no
  // longer exists and the next current_path() would fail.
  std::filesystem::current_path(alt);
  std::filesystem::remove_all(ordner);
}

TEST(Formate, OesterreichischUnabhaengigVomGebietsschema) {
  EXPECT_EQ(MitTausenderpunkten("1234567,89"), "1.234.567,89");
  EXPECT_EQ(MitTausenderpunkten("-123456"), "-123.456");
  EXPECT_EQ(MitTausenderpunkten("999,5"), "999,5");
  EXPECT_EQ(GanzzahlText(-1000000, true), "-1.000.000");
  Zeitpunkt z{2023, 1, 5, 7, 3, 9};
  EXPECT_EQ(DatumText(z), "05.01.2023");
  EXPECT_EQ(DatumLangText(z), "Donnerstag, 5. Jänner 2023");
  EXPECT_EQ(ZeitText(z), "07:03");
  EXPECT_EQ(ZeitSekText(z), "07:03:09");
  // Text in single quotes is copied as it stands. Single letters drop the leading zero, and mm
  // after the hour means minutes, against M for the month.
  EXPECT_EQ(ZeitFormatieren("ddd, d.M.yy 'um' h:mm", z), "Do, 5.1.23 um 7:03");
  EXPECT_EQ(DatumLangText({2022, 3, 1}), "Dienstag, 1. März 2022");

  struct Fall {
    const char* text;
    std::optional<Zeitpunkt> datum;
  };
  // Impossible dates are refused instead of being carried over, so 29.02.2023 does not become 1
  // March. A year of two digits is completed, 99 to 1999, and text after the date makes it
  // invalid.
  for (const Fall& f : std::vector<Fall>{{"5.6.2023", Zeitpunkt{2023, 6, 5}},
                                         {"29.02.2024", Zeitpunkt{2024, 2, 29}},
                                         {"01.01.99", Zeitpunkt{1999, 1, 1}},
                                         {"29.02.2023", std::nullopt},
                                         {"1.13.2023", std::nullopt},
                                         {"12.2023", std::nullopt},
                                         {"1.1.2023x", std::nullopt},
                                         {"", std::nullopt}})
    EXPECT_EQ(DatumAusText(f.text), f.datum) << f.text;
}

TEST(Dienste, DruckerUndZwischenablageAttrappen) {
  attrappe::TestDienste d;
  auto auftrag = Dienste().drucker->Beginnen("Bericht", true);
  ASSERT_TRUE(auftrag);
  auftrag->Text(10, 10, {"Courier New", 10, true}, "Lohnzettel");
  auftrag->NeueSeite();
  auftrag->Text(10, 10, {}, "Seite 2");
  EXPECT_TRUE(auftrag->Beenden());
  ASSERT_EQ(d.drucker.Auftraege.size(), 1u);
  EXPECT_EQ(d.drucker.Auftraege[0].seiten.size(), 2u);
  EXPECT_EQ(d.drucker.Auftraege[0].seiten[1].texte[0].text, "Seite 2");
  d.drucker.Abbrechen = true;
  // A cancelled print job is a null pointer, which callers must test before they draw.
  EXPECT_EQ(Dienste().drucker->Beginnen("x", true), nullptr);
  Dienste().zwischenablage->SetzeText("Grüße");
  EXPECT_EQ(d.zwischenablage.Inhalt, "Grüße");
  EXPECT_TRUE(Dienste().einzelinstanz->Sperren("Tessra 2023"));
}

TEST(Dienste, BmpGroesse) {
  auto datei = std::filesystem::temp_directory_path() / ("tessra_logo_" + std::to_string(::getpid()) + ".bmp");
  // 54 bytes are the file header of 14 and the info header of 40. Width stands at byte 18 and
  // height at 22, low byte first: 0x20 + 3 x 256 = 800.
  unsigned char kopf[54] = {'B', 'M'};
  kopf[18] = 0x20, kopf[19] = 0x03;            // 800 wide
  kopf[22] = 0x38, kopf[23] = 0xFF, kopf[24] = 0xFF, kopf[25] = 0xFF;  // -200: top-down, 200 high
  // The unnamed stream is destroyed at the end of the statement, which writes the file out before
  // it is read.
  std::ofstream(datei, std::ios::binary).write(reinterpret_cast<char*>(kopf), sizeof kopf);
  int b = 0, h = 0;
  EXPECT_TRUE(BmpPixelGroesse(datei, b, h));
  EXPECT_EQ(b, 800);
  EXPECT_EQ(h, 200);
  // Sizes no picture has are refused before anything is computed with them (the smallest
  // integer cannot be negated): width and height as stored.
  for (auto [breite, hoehe] : {std::pair<int32_t, int32_t>{800, INT32_MIN}, {800, 0}, {0, 200}, {-800, 200},
                               {INT32_MAX, 200}, {800, 70000}, {800, -70000}}) {
    for (int i = 0; i < 4; ++i) {
      kopf[18 + i] = uint8_t(uint32_t(breite) >> (8 * i));
      kopf[22 + i] = uint8_t(uint32_t(hoehe) >> (8 * i));
    }
    std::ofstream(datei, std::ios::binary).write(reinterpret_cast<char*>(kopf), sizeof kopf);
    b = h = 7;
    EXPECT_FALSE(BmpPixelGroesse(datei, b, h)) << breite << " x " << hoehe;
    EXPECT_EQ(b * 10 + h, 77) << "left as it was";
  }
  std::ofstream(datei, std::ios::binary) << "kein Bild";
  EXPECT_FALSE(BmpPixelGroesse(datei, b, h));
  EXPECT_FALSE(BmpPixelGroesse(datei.parent_path() / "fehlt.bmp", b, h));
  std::filesystem::remove(datei);
}

// The window system's own programs that the windows start: the file manager opens the folder it
// is given, the calculator is the desktop's (or the one Programme.cfg names).
TEST(Dienste, DateiAusfuehrenMitProgrammenDesSystems) {
  attrappe::TestDienste d;
  auto alt = std::filesystem::current_path();
  // Copied into a string, because the pointer from getenv may no longer hold after setenv.
  std::string altPfad = std::getenv("PATH") ? std::getenv("PATH") : "";
  auto ordner = std::filesystem::temp_directory_path() / ("tessra_system_" + std::to_string(::getpid()));
  std::filesystem::remove_all(ordner);
  std::filesystem::create_directories(ordner / "bin");
  std::filesystem::current_path(ordner);
  using A = attrappe::ShellAufruf::Art;

  // The file manager is not started as a program: its argument goes to the shell as the thing to
  // open, unchanged.
  EXPECT_TRUE(DateiAusfuehren("explorer.exe", {"CSVBerichte\\"}));
  EXPECT_TRUE(DateiAusfuehren("C:\\Windows\\EXPLORER.EXE", {"DEMO_PersNr_7"}));
  // No calculator anywhere: said so.
  ::setenv("PATH", (ordner / "bin").c_str(), 1);
  // PATH now names only the empty bin folder, so a calculator installed on the test machine cannot
  // be found.
  EXPECT_FALSE(DateiAusfuehren("calc"));
  EXPECT_EQ(d.dialoge.Meldungen(),
            std::vector<std::string>{"Das Programm \"calc\" ist auf diesem System nicht verfügbar."});
  // One on the search path.
  auto rechner = ordner / "bin" / "galculator";
  std::ofstream(rechner) << "#!/bin/sh\n";
  std::filesystem::permissions(rechner, std::filesystem::perms::owner_all);
  EXPECT_TRUE(DateiAusfuehren("calc"));
  // The mapping file comes first.
  std::ofstream(ordner / "Programme.cfg") << "calc=/opt/rechner\n";
  // galculator is still on the path, so this shows that the mapping wins. The entry calc serves
  // calc.exe too.
  EXPECT_TRUE(DateiAusfuehren("calc.exe"));
  ::setenv("PATH", altPfad.c_str(), 1);

  std::vector<attrappe::ShellAufruf> erwartet{
      {A::Oeffnen, "CSVBerichte\\", {}},
      {A::Oeffnen, "DEMO_PersNr_7", {}},
      {A::Starten, rechner.string(), {}},
      {A::Starten, "/opt/rechner", {}},
  };
  EXPECT_EQ(d.shell.Aufrufe, erwartet);
  std::filesystem::current_path(alt);
  std::filesystem::remove_all(ordner);
}

// The other edition is a program of this system, built beside the running one: it starts without
// any mapping; an edition that is not built is not available like any outside program. A target
// the shell cannot open, or a program that does not start, is reported.
TEST(Dienste, EigeneProgrammeUndFehlschlaegeGemeldet) {
  attrappe::TestDienste d;
  // This writes into the real program folder, hence the removal further down. The double records
  // the start and runs nothing.
  const auto daneben = ProgrammOrdner() / "Tessra1999";
  std::ofstream(daneben) << "#!/bin/sh\n";
  std::filesystem::permissions(daneben, std::filesystem::perms::owner_all);
  EXPECT_TRUE(DateiAusfuehren("Tessra1999.exe"));
  EXPECT_FALSE(DateiAusfuehren("Tessra1998.exe"));
  std::filesystem::remove(daneben);
  using A = attrappe::ShellAufruf::Art;
  EXPECT_EQ(d.shell.Aufrufe, (std::vector<attrappe::ShellAufruf>{{A::Starten, daneben.string(), {}}}));

  // From here on the double reports each call as failed. The messages name the program by its last
  // part only, programm for /usr/bin/programm, but documents and addresses in full.
  d.shell.Ergebnis = false;
  EXPECT_FALSE(DateiAusfuehren("HTML/Trevosk.pdf"));
  EXPECT_FALSE(DateiAusfuehren("https://www.example.at/Support.htm"));
  EXPECT_FALSE(DateiAusfuehren("/usr/bin/programm", {"x"}));
  EXPECT_EQ(d.dialoge.Meldungen(),
            (std::vector<std::string>{"Das Programm \"Tessra1998.exe\" ist auf diesem System nicht verfügbar.",
                                      "\"HTML/Trevosk.pdf\" konnte nicht geöffnet werden.",
                                      "\"https://www.example.at/Support.htm\" konnte nicht geöffnet werden.",
                                      "Das Programm \"programm\" konnte nicht gestartet werden."}));
}

// A document the program ships lies beside the programs; one of the same name in the data folder
// (the working folder) comes first. Parts of the name are found whatever their case.
TEST(Dienste, DokumenteErstImDatenordnerDannBeiDenProgrammen) {
  attrappe::TestDienste d;
  namespace fs = std::filesystem;
  const auto alt = fs::current_path();
  const auto daten = fs::temp_directory_path() / ("tessra_dokumente_" + std::to_string(::getpid()));
  fs::remove_all(daten);
  fs::create_directories(daten);
  fs::current_path(daten);
  const std::string name = "Handbuch_" + std::to_string(::getpid()) + ".pdf";
  const auto daneben = ProgrammOrdner() / name;
  std::ofstream(daneben) << "%PDF";
  fs::create_directories(ProgrammOrdner() / ("html_" + std::to_string(::getpid())));
  const auto seite = ProgrammOrdner() / ("html_" + std::to_string(::getpid())) / "Cendrol.HTM";
  std::ofstream(seite) << "x";
  using A = attrappe::ShellAufruf::Art;

  EXPECT_EQ(ProgrammDokument(name), daneben);
  // Backslashes count as separators, and folder and file are matched without case: HTML_ finds
  // html_, cendrol.htm finds Cendrol.HTM.
  EXPECT_EQ(ProgrammDokument("HTML_" + std::to_string(::getpid()) + "\\cendrol.htm"), seite);
  EXPECT_EQ(ProgrammDokument("Fehlt.pdf"), daten / "Fehlt.pdf");  // named where the user looks first
  EXPECT_TRUE(DateiAusfuehren(name));
  std::ofstream(daten / name) << "%PDF";
  EXPECT_EQ(ProgrammDokument(name), daten / name);
  EXPECT_TRUE(DateiAusfuehren(name));
  // The path handed over differs: a document beside the programs is opened by its full path, one
  // in the working folder by the name as given.
  EXPECT_EQ(d.shell.Aufrufe, (std::vector<attrappe::ShellAufruf>{{A::Oeffnen, daneben.string(), {}},
                                                                  {A::Oeffnen, name, {}}}));
  fs::remove(daneben);
  fs::remove_all(seite.parent_path());
  fs::current_path(alt);
  fs::remove_all(daten);
}

TEST(Dienste, VerdeckteEingabe) {
  attrappe::TestDienste d;
  d.dialoge.ErwarteEingabe("geheim");
  d.dialoge.ErwarteEingabe("offen");
  EXPECT_EQ(EingabeAbfragen("Kennwort ändern", "Kennwort:", "", true), "geheim");
  EXPECT_EQ(EingabeAbfragen("Jahr", "Jahr:", "2023"), "offen");
  ASSERT_EQ(d.dialoge.Protokoll().size(), 2u);
  // The fourth argument of EingabeAbfragen hides the typing; it is off when left out, and the log
  // keeps it for each question.
  EXPECT_TRUE(d.dialoge.Protokoll()[0].verdeckt);
  EXPECT_FALSE(d.dialoge.Protokoll()[1].verdeckt);
}
