// The monthly contribution-base notification: files compared byte for byte with expected files
// written by hand, the layout checked independently, and the failure paths.
#include "elda/MBGM.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "EldaLayout.h"
#include "store/Eingabe.h"
#include "store/Personal.h"
#include "tests/hilfen/StoreFixture.h"

namespace tessra {
namespace {

namespace fs = std::filesystem;

// Builds a small store of employees and payroll runs, calls MBGMErstellen on it and checks the
// returned result, the ELDA file and the report. The fixture fills the options `o` completely,
// each test changes the few it is about, and MBGMErstellen reads the stored records afresh on each
// call. Records must therefore be written before the call, mostly through Monat(). Whole outputs
// are compared with expected files beside this source, details by searching for single-byte text.
// Amounts are written with a decimal comma, as in "17,12".
Dezimal D(const char* t) { return *Dezimal::AusText(t); }

// The numbers count from 1 and must stay within 1 to 12, because each is used as index k - 1:
// Flags({11}) sets z[10].
std::string Flags(std::initializer_list<int> gesetzt) {  // 1 = A07 .. 12 = Z10
  ZuAbschlaege z{};
  for (int k : gesetzt) z[size_t(k - 1)] = true;
  return ZuAbschlaegeKennung(z);
}

// Binary mode keeps CR LF and the single-byte characters as they are on disk. A file that cannot
// be opened gives an empty string, not an error.
std::string Lesen(const fs::path& p) {
  std::ifstream ein(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(ein)), {});
}
// Replaces the file's content. The temporary stream closes at the end of the statement, so the
// bytes are written before the next call reads them. It creates no folders; the parent must exist.
void Schreiben(const fs::path& p, const std::string& inhalt) { std::ofstream(p, std::ios::binary) << inhalt; }

fs::path Erwartet(const char* fall, const char* datei) { return fs::path(__FILE__).parent_path() / fall / datei; }

class MBGMTest : public test::StoreTest {
 protected:
  // The base SetUp runs first because `dir` is used from here on. The stem and o.kurzname must
  // both say MUSTER, since the tests write through the stem while MBGMErstellen gets only the
  // options.
  void SetUp() override {
    StoreTest::SetUp();
    stem = (dir / "MUSTER").string();
    o.datenordner = dir;
    o.programmordner = dir / "programm";
    o.berichtDatei = dir / "varn.doc";
    o.kurzname = "MUSTER";
    o.monat = 3;
    o.jahr = 2022;
    o.ausgabe = &Ausgabe2022();
    o.versionsDatum = "2022.12.14";
    o.startDatumTTMMJJJJ = "08042022";
    // A fixed clock keeps the output the same on each run, which the byte comparison needs. Its
    // day, 8 April 2022, matches startDatumTTMMJJJJ.
    o.uhr = [] { return Zeitpunkt{2022, 4, 8, 14, 5, 9}; };
    o.dienstgeber.Name = "Muster & Söhne GmbH";
    o.dienstgeber.Strasse = "Ringstraße 1";
    o.dienstgeber.PLZ = "1010";
    o.dienstgeber.Ort = "Wien";
    o.dienstgeber.Telefon = "01 234567";
    o.dienstgeber.EMail = "lohn@muster.at";
    o.dienstgeber.BeitragskontoNr = "1234567890";
    o.dienstgeber.DVRNr2 = "12345";
    o.dienstgeber.VersTraegerCode = "15";
  }

  // `mehr` runs last, so it can override the defaults set here, and may be left out.
  static PersonalSatz Person(int nr, const char* fam, const char* vor, const char* svnr, const char* gruppe,
                             std::function<void(PersonalSatz&)> mehr = nullptr) {
    PersonalSatz p = PersonalSatz::Neu(nr);
    p.SetzeFamName(fam);
    p.SetzeVorname(vor);
    p.SetzeSVNr(svnr);
    p.SetzemBSGR(gruppe);
    p.SetzemVERG("1");
    if (mehr) mehr(p);
    return p;
  }
  // The year is always 2022 and `teil` tells a main run (0) from a partial run (1). Unlike in
  // Person, `mehr` is called unchecked and must be given.
  static AbrechnungsSatz Run(int nr, int monat, int teil, const char* gruppe, const char* lfd,
                             std::function<void(AbrechnungsSatz&)> mehr) {
    AbrechnungsSatz a = AbrechnungsSatz::Neu();
    a.SetzePersNr(nr);
    a.SetzeMonat(monat);
    a.SetzeJahr(2022);
    a.SetzeTeilabrechnung(teil);
    a.SetzemBSGR(gruppe);
    a.SetzemBGMSatzLfd(D(lfd));
    a.SetzemBGMSatzSZ(D("17,12"));
    mehr(a);
    return a;
  }

  // Employees of several groups: a worker with a partial run holding a special payment, an
  // apprentice with the low-income reduction and provision, a deregistered part-month employee
  // with the low-income group N25a and a service charge, a casual employee, one not subject
  // to the notification and one without a run in the month.
  void Monat() {
    Schreibe<PersonalSatz>("PER", {
        Person(1, "Müller", "Jörg", "1234010180", "B001", [](auto& p) { p.SetzemREFU("Müller----0001-2022411-101"); }),
        Person(2, "Groß", "Anna", "2345020205", "B138", [](auto& p) { p.SetzeBMVG(true); p.SetzeKostenstelle(2); }),
        Person(3, "Berger", "Karl", "3456030375", "B001", [](auto& p) {
          p.SetzeDNabgemeldet(true);
          p.SetzeVonDatum(1);
          p.SetzeBisDatum(15);
          p.SetzeKostenstelle(2);
        }),
        Person(4, "Huber", "Max", "4567040470", "B999"),
        Person(5, "Schmid", "Eva", "5678050585", "B001"),
        Person(6, "Wagner", "Lisa", "6789060690", "B030", [](auto& p) { p.SetzeVonDatum(12); }),
    });
    // The runs are deliberately not in employee order: number 1 has its main run near the top and
    // its partial run at the end. March thus holds six runs but gives four notifications, for 1,
    // 2, 3 and 6: the two runs of number 1 count once, number 4 is left out, and number 5 has a
    // run only in February.
    Schreibe<AbrechnungsSatz>("ABR", {
        Run(5, 2, 0, "B001", "18,12", [](auto& a) { a.SetzeSVBeitragsgrundlage(3000); }),
        Run(1, 3, 0, "B001", "18,12", [](auto& a) {
          a.SetzeSVBeitragsgrundlage(2000);
          // The amount is the base times the run's rate: 2000 at 18,12 percent is 362,40. The
          // partial run below does the same with the special payment rate: 1000 at 17,12 percent
          // is 171,20.
          a.SetzeSV_AbzGes(D("362,40"));
          a.SetzeZuAbschlaege(Flags({11}));
        }),
        Run(2, 3, 0, "B138", "14,12", [](auto& a) {
          a.SetzeSVBeitragsgrundlage(800);
          a.SetzeAMPFG_RueckVerrGruppe("N25d");
          // 12,24 is 1.53 percent of the base of 800.
          a.SetzeBMVGbetrag(D("12,24"));
          a.SetzeSV_AbzGes(80);
        }),
        Run(4, 3, 0, "B999", "0", [](auto& a) { a.SetzeSVBeitragsgrundlage(500); }),
        Run(3, 3, 0, "B001", "18,12", [](auto& a) {
          a.SetzeVonDatum(1);
          a.SetzeBisDatum(15);
          a.SetzeKEUE(true);
          a.SetzeSVBeitragsgrundlage(900);
          a.SetzeAMPFG_RueckVerrGruppe("N25a");
          a.SetzeServiceEntgelt_eCard(D("12,95"));
          a.SetzeSV_AbzGes(120);
        }),
        Run(6, 3, 0, "B030", "1,2", [](auto& a) {
          a.SetzeVonDatum(12);
          a.SetzeSVBeitragsgrundlage(100);
          a.SetzeZuAbschlaege(Flags({10}));
        }),
        Run(1, 3, 1, "B001", "18,12", [](auto& a) {
          a.SetzeSVBeitragsGrundlageSonderzahlung(1000);
          a.SetzeSV_AbzGes(D("171,20"));
        }),
    });
  }

  // The expected file has the same name as the actual one, in the folder of the case. The check
  // for empty content is needed because a missing expected file reads as empty and would match an
  // empty output. ASSERT leaves only this helper; the calling test goes on.
  void GleichWieErwartet(const fs::path& ist, const char* fall) {
    std::string erwartet = Lesen(Erwartet(fall, ist.filename().c_str()));
    ASSERT_FALSE(erwartet.empty()) << "expected file missing: " << ist.filename();
    EXPECT_EQ(Lesen(ist), erwartet) << ist.filename();
  }

  MBGMOptionen o;
};

TEST_F(MBGMTest, MonatAllerDienstnehmer) {
  Monat();
  o.ordnerFragen = true;
  MBGMErgebnis e = MBGMErstellen(o);
  EXPECT_TRUE(e.meldungen.empty());
  // The digits are the year and then the month twice, 2022 03 03. The last pair is not the day,
  // which the clock puts at 8.
  EXPECT_EQ(e.eldaDatei, dir / "ELDA" / "MUSTER-20220303.mBGM");
  EXPECT_EQ(e.dateien, (std::vector<fs::path>{dir / "varn.doc", e.eldaDatei}));
  EXPECT_TRUE(e.ordnerFragen);
  EXPECT_EQ(e.anzahlMeldungen, 4);
  test::MBGMLayoutPruefen(Lesen(e.eldaDatei));
  GleichWieErwartet(e.eldaDatei, "monat");
  GleichWieErwartet(o.berichtDatei, "monat");
  // No temporary file may remain beside the finished one.
  EXPECT_FALSE(fs::exists(dir / "ELDA" / "MUSTER-20220303.mBGM.tmp"));
}

TEST_F(MBGMTest, StornoEinesDienstnehmersMitKontierungsprogramm) {
  Monat();
  o.storno = true;
  // A single employee adds _DN1 to the file name and the cancellation adds _STO.
  o.persNr = 1;
  // K_Tessra.ini exists twice in this test. This one in the data folder holds only "x"; the
  // account settings are in the one in the program folder, so reading the wrong one would yield no
  // accounts.
  for (const char* n : {"K_Tessra.ini", "Sabrel.exe", "K_LG.txt", "K_LDDK.txt"}) Schreiben(dir / n, "x");
  Schreiben(dir / "K_BN.txt", "3600 Verbindlichkeiten SV\r\n6500 Gesetzlicher Sozialaufwand");
  fs::create_directories(o.programmordner);
  // edit18 is left blank on purpose, so the expected report also covers an account without a
  // number.
  Schreiben(o.programmordner / "K_Tessra.ini", "[K_Tessra]\r\nedit17=3690\r\nedit18=\r\nedit19=6560\r\nedit20=6571\r\nedit21=3601\r\n");
  MBGMErgebnis e = MBGMErstellen(o);
  EXPECT_EQ(e.eldaDatei, dir / "ELDA" / "MUSTER_DN1-20220303_STO.mBGM");
  test::MBGMLayoutPruefen(Lesen(e.eldaDatei));
  GleichWieErwartet(e.eldaDatei, "storno");
  GleichWieErwartet(o.berichtDatei, "storno");
  EXPECT_FALSE(e.ordnerFragen);  // the folder question was not asked for
}

TEST_F(MBGMTest, FehlerSchreibenKeineDateiUndErsetzenKeineFruehere) {
  Monat();
  fs::create_directories(dir / "ELDA");
  const fs::path datei = dir / "ELDA" / "MUSTER-20220303.mBGM";
  // The known content shows later whether a failed run touched the earlier file.
  Schreiben(datei, "fruehere Datei");
  o.ordnerFragen = true;
  // After a failure the report is still written, but only with the account proposal: it must begin
  // with that heading, which rfind at position 0 tests, and mention mBGM nowhere.
  auto nurKontierung = [&] {
    std::string l = Lesen(o.berichtDatei);
    return l.rfind("\r\nKontierungsvorschlag SV-Beitr\xE4ge:\r\n", 0) == 0 && l.find("mBGM") == std::string::npos;
  };
  struct Fall {
    const char* name;
    std::function<void()> vorher;
    const char* meldung;
  } faelle[] = {
      {"Abrechnungsdatei fehlt", [&] { fs::rename(Datei("ABR"), dir / "weg.ABR"); }, "Abrechnungsdatei wird gerade verwendet"},
      {"Personaldatei fehlt", [&] { fs::rename(Datei("PER"), dir / "weg.PER"); }, "Personaldatei wird gerade verwendet"},
      {"Seriennummer zu lang", [&] { o.dienstgeber.DVRNr2 = "12345678"; }, "Die mBGM-Datei wurde nicht erstellt:"},
      {"Name nicht darstellbar", [&] { o.dienstgeber.Name = "Łódź Bau"; }, "Die mBGM-Datei wurde nicht erstellt:"},
  };
  for (const Fall& f : faelle) {
    // Each case changes either the options or a data file. Both are put back at the end of the
    // pass, so that the next case fails for its own reason alone.
    MBGMOptionen gesichert = o;
    f.vorher();
    MBGMErgebnis e = MBGMErstellen(o);
    ASSERT_EQ(e.meldungen.size(), 1u) << f.name;
    EXPECT_EQ(e.meldungen[0].rfind(f.meldung, 0), 0u) << f.name << ": " << e.meldungen[0];
    EXPECT_FALSE(e.ordnerFragen) << f.name;  // no success question after a failure
    EXPECT_TRUE(e.eldaDatei.empty()) << f.name;
    EXPECT_EQ(Lesen(datei), "fruehere Datei") << f.name;
    EXPECT_TRUE(nurKontierung()) << f.name;
    o = gesichert;
    if (fs::exists(dir / "weg.ABR")) fs::rename(dir / "weg.ABR", Datei("ABR"));
    if (fs::exists(dir / "weg.PER")) fs::rename(dir / "weg.PER", Datei("PER"));
  }
  // The employer's name in the message names the field that cannot be written.
  o.dienstgeber.Name = "Łódź Bau";
  EXPECT_NE(MBGMErstellen(o).meldungen[0].find("Name des Dienstgebers (Łódź Bau)"), std::string::npos);
  o.dienstgeber.Name = "Muster";

  // A folder "ELDA" that cannot be created: nothing written, no question.
  fs::remove_all(dir / "ELDA");
  // A plain file with the folder's name stops the folder from being created. The real folder has
  // to be removed first, and the name above made writable again, so that this is the only
  // obstacle.
  Schreiben(dir / "ELDA", "");
  MBGMErgebnis e = MBGMErstellen(o);
  EXPECT_EQ(e.meldungen.size(), 1u);
  EXPECT_FALSE(e.ordnerFragen);
}

TEST_F(MBGMTest, KostenstelleNurListeOhneELDADatei) {
  Monat();
  o.ordnerFragen = true;
  MBGMErgebnis voll = MBGMErstellen(o);
  // Read before the second run, so that the comparison below shows whether that run changed the
  // file.
  const std::string volleDatei = Lesen(voll.eldaDatei);
  o.kostenstelle = 2;
  MBGMErgebnis e = MBGMErstellen(o);
  EXPECT_TRUE(e.meldungen.empty());
  EXPECT_TRUE(e.eldaDatei.empty());
  EXPECT_FALSE(e.ordnerFragen);
  EXPECT_EQ(e.dateien, std::vector<fs::path>{o.berichtDatei});
  EXPECT_EQ(Lesen(voll.eldaDatei), volleDatei);
  // Counts the folder's entries: the full run's file must still be the only one.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir / "ELDA"), fs::directory_iterator()), 1);
  // Only the two employees of cost centre 2, marked as calculation only.
  std::string l = Lesen(o.berichtDatei);
  // The literal is split after \xDC because the B that follows is a hex digit and would be read as
  // part of the escape.
  EXPECT_NE(l.find("\r\n" + std::string(80, '_') + "\r\nF \xDC R   K O S T E N S T E L L E   N R. 2\r\n"
                   "NUR F\xDCR KALKULATORISCHE ZWECKE - NICHT ZUR \xDC" "BERMITTLUNG AN DIE SV.\r\n\r\n\r\nmBGM-Paket-"),
            std::string::npos);
  EXPECT_EQ(e.anzahlMeldungen, 2);
  EXPECT_NE(l.find("FANA Familienname/Nachname     Gro\xDF "), std::string::npos);
  EXPECT_NE(l.find("FANA Familienname/Nachname     Berger "), std::string::npos);
  EXPECT_EQ(l.find("M\xFCller"), std::string::npos);
}

TEST_F(MBGMTest, AuswahlUndDateiname) {
  Monat();
  // B999 without provision gets no notification, with provision it does.
  o.persNr = 4;
  EXPECT_EQ(MBGMErstellen(o).anzahlMeldungen, 0);
  PersonalSatz huber;
  // The stored record is read first and then changed, so that its other fields survive the update.
  ASSERT_TRUE(SatzLesen(stem, "PER", 4, huber));
  huber.SetzeBMVG(true);
  ASSERT_EQ(SatzAendern(stem, "PER", huber), Ergebnis::Erledigt);
  EXPECT_EQ(MBGMErstellen(o).anzahlMeldungen, 1);

  // Month and year in the name; December: -20221212.
  o.persNr = 0;
  o.monat = 12;
  EXPECT_EQ(MBGMDateiname(o), dir / "ELDA" / "MUSTER-20221212.mBGM");
  o.storno = true;
  o.persNr = 12;
  o.monat = 3;
  // No employee 12 is stored: the name is formed from the options alone.
  EXPECT_EQ(MBGMDateiname(o), dir / "ELDA" / "MUSTER_DN12-20220303_STO.mBGM");
}

// A month with nothing to notify writes no package (ELDA refuses one without a notification) and
// offers no folder; the message says why.
TEST_F(MBGMTest, OhneMeldungKeineDatei) {
  Monat();
  o.ordnerFragen = true;
  // Ends the first three messages only. A cost centre listing never makes a package, so its
  // message does without this sentence.
  const std::string ohne = ". Ein mBGM-Paket ohne Meldung nimmt ELDA nicht an.";
  struct Fall {
    int monat, persNr, kostenstelle;
    std::string meldung;
  } faelle[] = {
      {5, 0, 0, "Für 05/2022 wurde keine mBGM-Datei erstellt: in diesem Monat ist keine Abrechnung gespeichert" + ohne},
      {3, 5, 0, "Für 03/2022 wurde keine mBGM-Datei erstellt: für den Dienstnehmer 5 ist in diesem Monat keine "
                "Abrechnung gespeichert" + ohne},
      {3, 4, 0, "Für 03/2022 wurde keine mBGM-Datei erstellt: die Abrechnung dieses Monats ist die eines Dienstnehmers "
                "der Beschäftigtengruppe B999 ohne Betriebliche Vorsorge, der nicht gemeldet wird" + ohne},
      {3, 0, 7, "Für 03/2022 gibt es keine mBGM: für keinen Dienstnehmer der Kostenstelle 7 ist in diesem Monat eine "
                "Abrechnung gespeichert."},
  };
  for (const Fall& f : faelle) {
    o.monat = f.monat;
    o.persNr = f.persNr;
    o.kostenstelle = f.kostenstelle;
    MBGMErgebnis e = MBGMErstellen(o);
    EXPECT_EQ(e.meldungen, std::vector<std::string>{f.meldung});
    EXPECT_TRUE(e.eldaDatei.empty());
    EXPECT_TRUE(e.dateien.empty());
    EXPECT_FALSE(e.ordnerFragen);
    // Not even the folder may appear. The cases share one data folder, so a folder left by one
    // would also fail those after it.
    EXPECT_FALSE(fs::exists(dir / "ELDA")) << f.meldung;
  }
}

TEST_F(MBGMTest, TestkennzeichenUndExcelExport) {
  Monat();
  o.testdaten = true;
  o.exportFuerExcel = true;
  MBGMErgebnis e = MBGMErstellen(o);
  // Offset 20 counts from zero, so these are characters 21 to 24 of the file.
  EXPECT_EQ(Lesen(e.eldaDatei).substr(20, 4), "TMMB");
  std::string l = Lesen(o.berichtDatei);
  EXPECT_NE(l.find("\r\nVSUM Summe der Beitr\xE4ge        ;;;" + std::string(25, ' ') + "557,60\r\n"), std::string::npos);
}

TEST_F(MBGMTest, ListeZeigtDieGrundlagenDerDatei) {
  // Provision surcharge and old-age part-time special payment: the listing shows the bases the
  // file carries (the surcharge's basis, the larger special-payment base), not other fields.
  Schreibe<PersonalSatz>("PER", {Person(1, "Muster", "Max", "1234010180", "B001", [](auto& p) { p.SetzeBMVG(true); })});
  Schreibe<AbrechnungsSatz>("ABR", {Run(1, 3, 0, "B001", "18,12", [](auto& a) {
    a.SetzeBMVGbetrag(D("30,60"));
    a.SetzeMVzuschlag(D("1,25"));
    a.SetzeSVBeitragsGrundlageSonderzahlung(2000);
    a.SetzeSA_SZ_Altersteilzeit(3000);
  })});
  MBGMErgebnis e = MBGMErstellen(o);
  test::MBGMLayoutPruefen(Lesen(e.eldaDatei));
  std::string l = Lesen(o.berichtDatei);
  // Builds a listing line: the text filled to 58 characters, the amount right-aligned in 21, then
  // CR LF. Longer arguments would make the unsigned subtraction wrap.
  auto zeile = [](const char* text, const char* betrag) {
    std::string z = text;
    return z + std::string(58 - z.size(), ' ') + std::string(21 - std::string(betrag).size(), ' ') + betrag + "\r\n";
  };
  // 50,00 is the basis of the surcharge, not the surcharge itself: 1,25 is 2.5 percent of it.
  EXPECT_NE(l.find(zeile("BB Beitrag zur BV", "50,00")), std::string::npos);
  EXPECT_NE(l.find(zeile("BV Beitragsgrundlage zur BV", "2000,00")), std::string::npos);
  EXPECT_NE(l.find(zeile("SZ Sonderzahlung", "3000,00")), std::string::npos);
  std::string f = Lesen(e.eldaDatei);
  // The file holds amounts in cents as eleven digits without a comma, so 50,00 becomes
  // 00000005000.
  EXPECT_NE(f.find("BB00000005000"), std::string::npos);
  EXPECT_NE(f.find("SZ00000300000"), std::string::npos);
}

}  // namespace
}  // namespace tessra
