// Annual wage slips: the wage-slip file, the workplace-address file and "LZ.TXT" compared byte
// for byte with files written by hand, the layouts checked independently, the variants, the
// selection and the refusals that keep a filing whole or absent.
#include "elda/Lohnzettel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "EldaLayout.h"
#include "elda/EldaOrdnerFrage.h"
#include "store/Eingabe.h"
#include "store/Personal.h"
#include "tests/hilfen/Dialogskript.h"
#include "tests/hilfen/StoreFixture.h"

namespace tessra {
namespace {

namespace fs = std::filesystem;

Dezimal D(const char* t) { return *Dezimal::AusText(t); }

std::string Lesen(const fs::path& p) {
  std::ifstream ein(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(ein)), {});
}
void Schreiben(const fs::path& p, const std::string& inhalt) { std::ofstream(p, std::ios::binary) << inhalt; }
fs::path Erwartet(const char* fall, const std::string& datei) { return fs::path(__FILE__).parent_path() / fall / datei; }

// Every wage-slip record of a file changed at one position (counted from 1).
std::string JedesL1(std::string datei, size_t pos, char zeichen) {
  for (size_t i = datei.find("\r\nL1"); i != std::string::npos; i = datei.find("\r\nL1", i + 1)) datei[i + 1 + pos] = zeichen;
  return datei;
}

class LohnzettelTest : public test::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    stem = (dir / "MUSTER").string();
    o.datenordner = dir;
    o.kurzname = "MUSTER";
    o.jahr = 2022;
    o.versionsDatum = "2022.12.14";
    o.startDatumTTMMJJJJ = "01032022";
    o.uhr = [this] {
      ++uhrAufrufe;
      return Zeitpunkt{2022, 3, 5, 9, 4, 7};
    };
    DienstgeberKopf& dg = o.dienstgeber;
    dg.Name = "Muster & Söhne GmbH";
    dg.Anrede = "Firma";
    dg.Strasse = "Hauptstraße 12";
    dg.Land = "A";
    dg.PLZ = "1010";
    dg.Ort = "Wien";
    dg.Telefon = "01 234567";
    dg.SteuerNr = "123/4567";
    dg.FinanzamtNr2 = "7";
    dg.DVRNr = dg.DVRNr2 = "12345";
    dg.BeitragskontoNr = "1234567890";
    dg.VersTraegerCode = "15";
    dg.GemeindeKz = "90001";
  }

  static PersonalSatz Person(int nr, const char* fam, const char* vor, const char* svnr,
                             std::function<void(PersonalSatz&)> mehr = nullptr) {
    PersonalSatz p;
    p.SetzePersNr(nr);
    p.SetzeFamName(fam);
    p.SetzeVorname(vor);
    p.SetzeSVNr(svnr);
    p.SetzeStaat("A");
    p.SetzeSozialeStellung(3);
    p.SetzeArtDesLohnzettels(1);
    if (mehr) mehr(p);
    return p;
  }
  static AbrechnungsSatz Run(int nr, int monat, std::function<void(AbrechnungsSatz&)> mehr = nullptr, int jahr = 2022,
                             int teil = 0) {
    AbrechnungsSatz a = Lauf(nr, monat, jahr, teil);
    if (mehr) mehr(a);
    return a;
  }

  // A worker with a partial run, wage-type lines and one child; a part-time employee at a site
  // with an empty name; a deregistered employee; one working abroad only, at a site the site
  // file lacks; one without a run of the year.
  void Jahr() {
    Schreibe<PersonalSatz>("PER", {
        Person(1, "Müller", "Jörg", "1234010180", [](PersonalSatz& p) {
          p.SetzeGeburtsdaten("REF-0001");
          p.SetzeArtDesLohnzettels(0);
          p.SetzeSozialeStellung(2);
          p.SetzeStrasse("Ringweg 5");
          p.SetzePLZ(8010);
          p.SetzeOrt("Graz");
          p.SetzeAlleinverdiener(true);
          p.SetzeAustrittsDatum("2345020285");
          p.SetzeAnzahlKinder(1);
          p.SetzeEPAB(true);
          p.SetzeKFABO(1);
          p.SetzePREI(D("10,00"));
        }),
        Person(2, "Groß", "Anna", "2345020285", [](PersonalSatz& p) {
          p.SetzeArtDesLohnzettels(2);
          p.SetzeStrasse("Marktplatz 1");
          p.SetzePLZ(1010);
          p.SetzeOrt("Wien");
          p.Setzeweiblich(true);
        }),
        Person(3, "Berger", "Karl", "3456030375", [](PersonalSatz& p) { p.SetzeDNabgemeldet(true); }),
        Person(4, "Huber", "Max", "4567040470", [](PersonalSatz& p) { p.SetzegehoertZuStandort(7); }),
        Person(5, "Schmid", "Eva", "5678050585"),
    });
    Schreibe<AbrechnungsSatz>("ABR", {
        Run(1, 1, [](AbrechnungsSatz& a) {
          a.SetzeBrutto(2000);
          a.SetzeSV_AbzGes(D("362,40"));
          a.SetzeSV_DN_Gesamt(D("362,40"));
          a.SetzeLstGesamt(D("150,25"));
          a.SetzeNormArbeitszeit(31);
          a.SetzeFreibetr(50);
          a.SetzeSpesenersatz(20);
          a.SetzeFABObetrag(D("41,68"));
          a.SetzeLohnarten(1, PackeLohnzeile("350", "3", "Homeoffice-Pauschale", "3,00", true, false, false));
          a.SetzeLohnarten(2, PackeLohnzeile("352", "1", "Gewinnbeteiligung", "100,00", false, false, false));
          a.SetzeLohnarten(3, PackeLohnzeile("20", "1", "Prämie", "50,00", false, true, false));
          a.SetzeLohnarten(4, PackeLohnzeile("20", "1", "Prämie versteuert", "70,00", true, true, false));
          a.SetzeLohnarten(5, PackeLohnzeile("351", "0", "ohne Menge", "99,00", false, false, false));
        }),
        Run(3, 2, [](AbrechnungsSatz& a) { a.SetzeBrutto(999); }),
        Run(1, 2, [](AbrechnungsSatz& a) {
          a.SetzeBrutto(2000);
          a.SetzeSV_AbzGes(D("362,40"));
          a.SetzeSV_DN_Gesamt(D("362,40"));
          a.SetzeLstGesamt(D("150,25"));
          a.SetzeSonderzahlung(1000);
          a.SetzeSV_DN_SZ_Gesamt(D("171,20"));
          a.SetzeSonstSZLST(D("49,50"));
        }),
        Run(1, 2, [](AbrechnungsSatz& a) {
          a.SetzeSachbezuegeAbre(D("10,005"));  // half a cent: to the even cent
          a.SetzeLohnarten(1, PackeLohnzeile("351", "2", "Kostenübernahme", "20,00", false, false, false));
        }, 2022, 1),
        Run(4, 3, [](AbrechnungsSatz& a) {
          a.SetzeBrutto(800);
          a.SetzeAuslandsTaet(500);
        }),
        Run(2, 11, [](AbrechnungsSatz& a) {
          a.SetzeBrutto(1500);
          a.SetzeSV_AbzGes(270);
          a.SetzeServiceEntgelt_eCard(D("12,95"));
          a.SetzeSV_DN_Gesamt(270);
          a.SetzeFreibetrLtMitteilg(15);
        }),
        Run(2, 12, [](AbrechnungsSatz& a) {
          a.SetzeBrutto(1500);
          a.SetzeSV_AbzGes(270);
          a.SetzeSV_DN_Gesamt(270);
          a.SetzeSonstSZ(200);
          a.SetzeSonstSZSV(D("34,40"));
          a.SetzeSonstSteuerfr(5);
          a.SetzeSonstSZLST(-3);
          a.SetzeLstGesamt(D("12,34"));
        }),
        Run(5, 12, [](AbrechnungsSatz& a) { a.SetzeBrutto(100); }, 2021),
    });
    // Employee 2's extra values and site.
    PersonalSatz anna;
    ASSERT_TRUE(SatzLesen(stem, "PER", 2, anna));
    anna.SetzeTeilzeit(true);
    anna.SetzegrPendlPausch(true);
    anna.SetzeERVAB(true);
    anna.SetzeWERK(5);
    anna.SetzeUEBMO(2);
    anna.SetzeAufrollung(12);
    anna.SetzeBPEND(D("25,50"));
    anna.SetzegehoertZuStandort(3);
    ASSERT_EQ(SatzAendern(stem, "PER", anna), Ergebnis::Erledigt);
    StandortSatz linz;
    linz.SetzePersNr(3);
    linz.SetzeStrasse("Industriestraße");
    linz.SetzeBankKtoNr("7a");
    linz.SetzePLZ(4020);
    linz.SetzeOrt("Linz");
    linz.SetzeAustrittsDatum("40101");
    Schreibe<StandortSatz>("STO", {linz});
    PersonalSatz kind, fremd;
    kind.SetzeAnzahlKinder(1);
    kind.SetzeFamName("Müller");
    kind.SetzeVorname("Lena");
    kind.SetzeStaat("A");
    kind.SetzeSVNr("3456");
    kind.SetzeOrt("150315");
    kind.SetzeArbeiter(true);
    kind.SetzeAlleinverdiener(true);
    kind.SetzeSVtraeger("1");
    kind.SetzeBankKtoNr("12");
    kind.SetzeStrasse("345");
    fremd = kind;
    fremd.SetzeAnzahlKinder(9);
    Schreibe<PersonalSatz>("KIN", {fremd, kind});
  }

  void GleichWieErwartet(const fs::path& ist, const char* fall) {
    EXPECT_EQ(Lesen(ist), Lesen(Erwartet(fall, ist.filename().string()))) << ist.filename();
  }

  LohnzettelOptionen o;
  int uhrAufrufe = 0;
};

TEST_F(LohnzettelTest, JahrAllerDienstnehmer) {
  Jahr();
  LohnzettelErgebnis e = LohnzettelElda(o);
  ASSERT_TRUE(e.geschrieben) << (e.meldungen.empty() ? "" : e.meldungen[0]);
  EXPECT_EQ(e.anzahlLohnzettel, 2);
  const fs::path lf = dir / "ELDA" / "MUSTER20220112.LF", adr = dir / "ELDA" / "MUSTER20220112.ADR";
  EXPECT_EQ(e.dateien, (std::vector<fs::path>{lf, adr, dir / "LZ.TXT"}));
  test::LohnzettelLayoutPruefen(Lesen(lf));
  test::ArbeitsstaetteLayoutPruefen(Lesen(adr));
  GleichWieErwartet(lf, "lohnzettel");
  GleichWieErwartet(adr, "lohnzettel");
  GleichWieErwartet(dir / "LZ.TXT", "lohnzettel");
  // The clock is read once; the emptied work file is there, no temporary file is left.
  EXPECT_EQ(uhrAufrufe, 1);
  EXPECT_TRUE(fs::exists(dir / "MUSTER.ELZ"));
  EXPECT_EQ(fs::file_size(dir / "MUSTER.ELZ"), 0u);
  for (const auto& f : fs::recursive_directory_iterator(dir)) EXPECT_NE(f.path().extension(), ".tmp") << f.path();
}

TEST_F(LohnzettelTest, KorrekturEinesDienstnehmersIn2023) {
  Jahr();
  o.ausgabeJahr = 2023;
  o.nurEinePersNr = "1";
  o.satzart = lohnzettelarten::Korrektur;
  LohnzettelErgebnis e = LohnzettelElda(o);
  ASSERT_TRUE(e.geschrieben);
  const fs::path lf = dir / "ELDA" / "MUSTER_DN120220112_KOR.LF", adr = dir / "ELDA" / "MUSTER_DN1_20220112_KOR.ADR";
  test::LohnzettelLayoutPruefen(Lesen(lf));
  test::ArbeitsstaetteLayoutPruefen(Lesen(adr));
  GleichWieErwartet(lf, "korrektur");
  GleichWieErwartet(adr, "korrektur");
  GleichWieErwartet(dir / "LZ.TXT", "korrektur");
}

// The other variants differ from the plain wage slip at their own positions and in the names.
TEST_F(LohnzettelTest, VariantenUndAdressbericht) {
  Jahr();
  const std::string lf = Lesen(Erwartet("lohnzettel", "MUSTER20220112.LF"));
  const std::string adr = Lesen(Erwartet("lohnzettel", "MUSTER20220112.ADR"));
  std::string adrStorno = adr;
  for (size_t i = adrStorno.find("\r\n45"); i != std::string::npos; i = adrStorno.find("\r\n45", i + 1))
    adrStorno[i + 3] = '6';
  struct Fall {
    const char* satzart;
    bool adressBericht;
    const char* lfName;
    std::string lfInhalt;
    const char* adrName;
    std::string adrInhalt;
  } faelle[] = {
      {lohnzettelarten::Storno, false, "ELDA/MUSTER20220112_STO.LF", JedesL1(lf, 656, 'S'), "MUSTER20220112_STO.ADR", adr},
      {lohnzettelarten::Fehlerindikator, false, "ELDA/MUSTER20220112_FI.LF", JedesL1(lf, 119, 'J'), "MUSTER20220112_FI.ADR",
       adr},
      {lohnzettelarten::Adresse, true, "tmpLFFile.dat", lf, "MUSTER20220112.ADR", adr},
      {lohnzettelarten::StornoAdresse, true, "tmpLFFile.dat", lf, "MUSTER20220112_STO.ADR", adrStorno},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.satzart);
    fs::remove_all(dir / "ELDA");
    o.satzart = f.satzart;
    o.adressBericht = f.adressBericht;
    ASSERT_TRUE(LohnzettelElda(o).geschrieben);
    EXPECT_EQ(Lesen(dir / f.lfName), f.lfInhalt);
    EXPECT_EQ(Lesen(dir / "ELDA" / f.adrName), f.adrInhalt);
    test::ArbeitsstaetteLayoutPruefen(Lesen(dir / "ELDA" / f.adrName));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "ELDA"), fs::directory_iterator()), f.adressBericht ? 1 : 2);
  }
}

// Foreign activity: a run of its own with its own months, and a site the site file lacks is
// named instead of being replaced by the employer's street.
TEST_F(LohnzettelTest, AuslandstaetigkeitUndFehlenderStandort) {
  Jahr();
  o.auslandstaetigkeit = true;
  LohnzettelErgebnis e = LohnzettelElda(o);
  EXPECT_FALSE(e.geschrieben);
  ASSERT_EQ(e.meldungen.size(), 1u);
  EXPECT_NE(e.meldungen[0].find("Dienstnehmer 4 Huber: Der Standort 7 ist in der Standortdatei nicht vorhanden"),
            std::string::npos)
      << e.meldungen[0];
  EXPECT_FALSE(fs::exists(dir / "ELDA" / "MUSTER20220112Ausland.LF"));

  StandortSatz graz;
  graz.SetzePersNr(7);
  graz.SetzeStrasse("Annenstraße");
  graz.SetzeBankKtoNr("3");
  graz.SetzePLZ(8020);
  graz.SetzeOrt("Graz");
  graz.SetzeFamName("Filiale Graz");
  Schreibe<StandortSatz>("STO", {graz});
  ASSERT_TRUE(LohnzettelElda(o).geschrieben);
  std::vector<std::string> l = test::EldaSaetze(Lesen(dir / "ELDA" / "MUSTER20220112Ausland.LF"));
  ASSERT_EQ(l.size(), 4u);
  EXPECT_EQ(test::Feld(l[2], 122, 127), "033103");  // months 3 to 3, day 31
  EXPECT_EQ(test::Feld(l[2], 385, 395), "+0000050000");  // BAUS
  EXPECT_EQ(test::Feld(l[1], 237, 250), "00000010000001");
  std::vector<std::string> a = test::EldaSaetze(Lesen(dir / "ELDA" / "MUSTER20220112Ausland.ADR"));
  ASSERT_EQ(a.size(), 3u);
  EXPECT_EQ(test::Feld(a[1], 62, 116), std::string("Annenstra\xDF") + "e" + std::string(39, ' ') + "3    ");
  EXPECT_EQ(test::Feld(a[1], 186, 235), "Filiale Graz" + std::string(38, ' '));
}

TEST_F(LohnzettelTest, EndtagDesLetztenMonats) {
  struct Fall {
    std::vector<int> monate;
    int jahr, monatBis, tagBis;
    const char* erwartet;  // positions 122-127: first month, end day, last month
  } faelle[] = {
      {{1, 9}, 2022, 12, 31, "013009"},  // months 1 to 9 of a request to 12: the month's last day
      {{2}, 2024, 12, 31, "022902"},     // February of a leap year
      {{2}, 2023, 12, 31, "022802"},
      {{6}, 2022, 6, 15, "061506"},      // the request's last month: its day
      {{6}, 2022, 6, 31, "063006"},      // a day beyond the month is cut to its end
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.erwartet);
    std::vector<AbrechnungsSatz> runs;
    for (int m : f.monate) runs.push_back(Run(1, m, nullptr, f.jahr));
    Schreibe<PersonalSatz>("PER", {Person(1, "Muster", "Max", "1234010180")});
    Schreibe<AbrechnungsSatz>("ABR", runs);
    o.jahr = f.jahr;
    o.monatBis = f.monatBis;
    o.tagBis = f.tagBis;
    LohnzettelErgebnis e = LohnzettelElda(o);
    ASSERT_TRUE(e.geschrieben);
    std::vector<std::string> l = test::EldaSaetze(Lesen(e.dateien[0]));
    ASSERT_EQ(l.size(), 4u);
    EXPECT_EQ(test::Feld(l[2], 122, 127), f.erwartet);
  }
}

// Whatever cannot be filed correctly refuses the whole run: the message names employee and
// field, no file is written, an earlier file stays and nothing is offered afterwards.
TEST_F(LohnzettelTest, AblehnungLaesstFruehereDateienStehen) {
  struct Fall {
    const char* name;
    std::function<void()> vorher;
    const char* meldung;
  } faelle[] = {
      {"Betrag zu groß",
       [this] {
         Schreibe<AbrechnungsSatz>("ABR", {Run(1, 1, [](AbrechnungsSatz& a) { a.SetzeBrutto(D("123456789,00")); })});
       },
       "Dienstnehmer 1 Muster: Der Betrag 123456789,00 passt nicht in das Feld KZ 210."},
      {"negative Kostenübernahme",
       [this] {
         Schreibe<AbrechnungsSatz>("ABR", {Run(1, 1, [](AbrechnungsSatz& a) {
           a.SetzeLohnarten(1, PackeLohnzeile("351", "-1", "Rückforderung", "40,00", false, false, false));
         })});
       },
       "Dienstnehmer 1 Muster: Der negative Betrag -40,00 kann im Feld KOUN nicht übermittelt werden."},
      {"Zeichen außerhalb der Codepage", [this] { o.dienstgeber.Anrede = "Łódź"; },
       "Dienstgeber: Das Feld Anrede des Dienstgebers (Łódź) enthält Zeichen, die in der ELDA-Datei nicht "
       "darstellbar sind."},
      {"Abrechnungsdatei fehlt", [this] { fs::remove(Datei("ABR")); },
       "Abrechnungsdatei wird gerade verwendet"},
      {"Personaldatei fehlt", [this] { fs::remove(Datei("PER")); },
       "Personaldatei wird gerade verwendet"},
      {"Personalnummer mit Pfadzeichen", [this] { o.nurEinePersNr = "../1"; },
       "Die Personalnummer \"../1\" ist keine gültige Zahl."},
  };
  fs::create_directories(dir / "ELDA");
  const fs::path lf = dir / "ELDA" / "MUSTER20220112.LF", adr = dir / "ELDA" / "MUSTER20220112.ADR";
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    o.nurEinePersNr = "";
    o.dienstgeber.Anrede = "Firma";
    Schreibe<PersonalSatz>("PER", {Person(1, "Muster", "Max", "1234010180")});
    Schreibe<AbrechnungsSatz>("ABR", {Run(1, 1)});
    for (const fs::path& p : {lf, adr, dir / "LZ.TXT"}) Schreiben(p, "frühere Datei");
    f.vorher();
    test::Dialogskript skript;  // no question is scripted: none may be asked
    LohnzettelErgebnis e = LohnzettelEldaAusfuehren(o);
    EXPECT_FALSE(e.geschrieben);
    EXPECT_TRUE(e.dateien.empty());
    ASSERT_EQ(skript.texte().size(), 1u);
    EXPECT_NE(skript.texte()[0].find(f.meldung), std::string::npos) << skript.texte()[0];
    for (const fs::path& p : {lf, adr, dir / "LZ.TXT"}) EXPECT_EQ(Lesen(p), "frühere Datei") << p;
  }
}

// A reason that concerns the employer is said once for the run, however many records and files
// carry the field: the name and street in both headers, the street in every workplace address of
// an employee without a site, the serial number in the head of both files.
TEST_F(LohnzettelTest, JederGrundEinmal) {
  Schreibe<PersonalSatz>("PER", {Person(1, "Muster", "Max", "1234010180"), Person(2, "Huber", "Eva", "2345020285")});
  Schreibe<AbrechnungsSatz>("ABR", {Run(1, 1), Run(2, 1)});
  o.dienstgeber.Name = "Łódź Bau";
  o.dienstgeber.Strasse = "Łąkowa 3";
  o.dienstgeber.DVRNr2 = "123456789";
  LohnzettelErgebnis e = LohnzettelElda(o);
  EXPECT_FALSE(e.geschrieben);
  EXPECT_EQ(e.meldungen,
            std::vector<std::string>{
                "Die ELDA-Daten wurden nicht erstellt:\n"
                "Die DVR- bzw. Elda-Seriennummer des Dienstgebers (123456789) hat mehr als 7 Ziffern. Bitte korrigieren "
                "Sie die Dienstgeber-Daten.\n"
                "Dienstgeber: Das Feld Name des Dienstgebers (Łódź Bau) enthält Zeichen, die in der ELDA-Datei nicht "
                "darstellbar sind.\n"
                "Dienstgeber: Das Feld Straße des Dienstgebers (Łąkowa 3) enthält Zeichen, die in der ELDA-Datei nicht "
                "darstellbar sind."});
  EXPECT_FALSE(fs::exists(dir / "ELDA"));
}

// The files are written as the employees go by, under their temporary names: a run refused at
// its end takes those away again and leaves the earlier files as they were.
TEST_F(LohnzettelTest, EinAbgelehnterLaufLaesstDieFrueherenDateien) {
  Schreibe<PersonalSatz>("PER", {Person(1, "Muster", "Max", "1234010180"), Person(2, "Huber", "Eva", "2345020285")});
  Schreibe<AbrechnungsSatz>("ABR", {Run(1, 1), Run(2, 1)});
  const fs::path lf = dir / "ELDA" / "MUSTER20220112.LF";
  fs::create_directories(dir / "ELDA");
  Schreiben(lf, "frühere Datei");
  o.dienstgeber.Strasse = "Łąkowa 3";
  EXPECT_FALSE(LohnzettelElda(o).geschrieben);
  EXPECT_EQ(Lesen(lf), "frühere Datei");
  for (const auto& f : fs::recursive_directory_iterator(dir)) EXPECT_NE(f.path().extension(), ".tmp") << f.path();
}

// The three files are one set. A temporary file that cannot be written replaces none of them; a
// replacement that fails after others succeeded is reported naming exactly which files were
// replaced and which were not, and no temporary file is left behind.
TEST_F(LohnzettelTest, DieDreiDateienAlsEinSatz) {
  Schreibe<PersonalSatz>("PER", {Person(1, "Muster", "Max", "1234010180")});
  Schreibe<AbrechnungsSatz>("ABR", {Run(1, 1)});
  const fs::path lf = dir / "ELDA" / "MUSTER20220112.LF", adr = dir / "ELDA" / "MUSTER20220112.ADR",
                 lz = dir / "LZ.TXT";
  auto frueher = [&] {
    fs::remove_all(dir / "ELDA");
    fs::create_directories(dir / "ELDA");
    for (const fs::path& p : {lf, lz}) Schreiben(p, "frühere Datei");
  };
  auto keineTemp = [&] {
    for (const auto& f : fs::recursive_directory_iterator(dir))
      if (f.path().extension() == ".tmp") return ::testing::AssertionFailure() << f.path();
    return ::testing::AssertionSuccess();
  };

  // The address file's temporary name is taken by a folder: nothing is replaced.
  frueher();
  fs::path temp = adr;
  temp += ".tmp";
  fs::create_directories(temp / "besetzt");
  LohnzettelErgebnis e = LohnzettelElda(o);
  EXPECT_FALSE(e.geschrieben);
  EXPECT_EQ(e.meldungen, std::vector<std::string>{"Die Datei " + adr.string() +
                                                  " kann nicht geschrieben werden (unter diesem Namen gibt es bereits "
                                                  "eine Datei oder einen Ordner (Fehler 17)). Keine der Dateien "
                                                  "MUSTER20220112.LF, "
                                                  "MUSTER20220112.ADR, LZ.TXT, MUSTER.ELZ wurde ersetzt; frühere "
                                                  "Dateien bleiben unverändert."});
  EXPECT_EQ(Lesen(lf), "frühere Datei");
  EXPECT_EQ(Lesen(lz), "frühere Datei");
  fs::remove_all(temp);
  EXPECT_TRUE(keineTemp());

  // The address file's own name is a folder: it is refused before anything is written.
  frueher();
  fs::create_directories(adr / "besetzt");
  meldungen.clear();
  e = LohnzettelElda(o);
  EXPECT_FALSE(e.geschrieben);
  EXPECT_EQ(e.meldungen, std::vector<std::string>{"Die Datei " + adr.string() +
                                                  " kann nicht geschrieben werden (eine Verknüpfung oder keine "
                                                  "gewöhnliche Datei (Fehler 40)). Keine der Dateien MUSTER20220112.LF, "
                                                  "MUSTER20220112.ADR, LZ.TXT, MUSTER.ELZ wurde ersetzt; frühere "
                                                  "Dateien bleiben unverändert."});
  EXPECT_EQ(meldungen, std::vector<std::string>{"Die Datei MUSTER20220112.ADR ist eine Verknüpfung oder keine "
                                                "gewöhnliche Datei und wird nicht verwendet."});
  EXPECT_EQ(Lesen(lf), "frühere Datei");
  EXPECT_EQ(Lesen(lz), "frühere Datei");
  EXPECT_TRUE(keineTemp());
}

TEST_F(LohnzettelTest, AufrufBietetListeUndOrdnerAn) {
  Jahr();
  {
    test::Dialogskript skript;
    skript.Ja();
    skript.Nein();
    LohnzettelEldaAusfuehren(o);
    EXPECT_EQ(skript.texte(), (std::vector<std::string>{LZ_FRAGE, ELDA_FRAGE_LOHNZETTEL}));
    ASSERT_EQ(skript.dienste.shell.Aufrufe.size(), 1u);
    EXPECT_EQ(skript.dienste.shell.Aufrufe[0].ziel, (dir / "LZ.TXT").string());
  }
  {
    // The address report replaces the list too, but does not offer it.
    test::Dialogskript skript;
    skript.Nein();
    fs::remove(dir / "LZ.TXT");
    o.adressBericht = true;
    o.satzart = lohnzettelarten::Adresse;
    LohnzettelEldaAusfuehren(o);
    EXPECT_EQ(skript.texte(), std::vector<std::string>{ELDA_FRAGE_LOHNZETTEL});
    EXPECT_TRUE(fs::exists(dir / "LZ.TXT"));
  }
}

TEST(Hausnummer, AusDerStrasse) {
  struct Fall {
    const char* strasse;
    const char* str;
    const char* nr;
  } faelle[] = {
      {"Hauptstraße 12", "Hauptstraße", "12"},
      {"Lange Gasse 12a", "Lange Gasse", "12a"},
      {"Straße des 4. Mai 7/3", "Straße des 4. Mai", "7/3"},  // not every digit of the text
      {"Hauptplatz3", "Hauptplatz", "3"},
      {"Am Anger", "Am Anger", "0"},
  };
  for (const Fall& f : faelle) {
    auto [str, nr] = StrasseUndHausnummer(f.strasse);
    EXPECT_EQ(str, f.str) << f.strasse;
    EXPECT_EQ(nr, f.nr) << f.strasse;
  }
}

}  // namespace
}  // namespace tessra
