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
#include "tests/hilfen/StoreFixture.h"

namespace tessra {
namespace {

namespace fs = std::filesystem;

Dezimal D(const char* t) { return *Dezimal::AusText(t); }

std::string Flags(std::initializer_list<int> gesetzt) {  // 1 = A07 .. 12 = Z10
  ZuAbschlaege z{};
  for (int k : gesetzt) z[size_t(k - 1)] = true;
  return ZuAbschlaegeKennung(z);
}

std::string Lesen(const fs::path& p) {
  std::ifstream ein(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(ein)), {});
}
void Schreiben(const fs::path& p, const std::string& inhalt) { std::ofstream(p, std::ios::binary) << inhalt; }

fs::path Erwartet(const char* fall, const char* datei) { return fs::path(__FILE__).parent_path() / fall / datei; }

class MBGMTest : public test::StoreTest {
 protected:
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
    Schreibe<AbrechnungsSatz>("ABR", {
        Run(5, 2, 0, "B001", "18,12", [](auto& a) { a.SetzeSVBeitragsgrundlage(3000); }),
        Run(1, 3, 0, "B001", "18,12", [](auto& a) {
          a.SetzeSVBeitragsgrundlage(2000);
          a.SetzeSV_AbzGes(D("362,40"));
          a.SetzeZuAbschlaege(Flags({11}));
        }),
        Run(2, 3, 0, "B138", "14,12", [](auto& a) {
          a.SetzeSVBeitragsgrundlage(800);
          a.SetzeAMPFG_RueckVerrGruppe("N25d");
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
  EXPECT_EQ(e.eldaDatei, dir / "ELDA" / "MUSTER-20220303.mBGM");
  EXPECT_EQ(e.dateien, (std::vector<fs::path>{dir / "varn.doc", e.eldaDatei}));
  EXPECT_TRUE(e.ordnerFragen);
  EXPECT_EQ(e.anzahlMeldungen, 4);
  test::MBGMLayoutPruefen(Lesen(e.eldaDatei));
  GleichWieErwartet(e.eldaDatei, "monat");
  GleichWieErwartet(o.berichtDatei, "monat");
  EXPECT_FALSE(fs::exists(dir / "ELDA" / "MUSTER-20220303.mBGM.tmp"));
}

TEST_F(MBGMTest, StornoEinesDienstnehmersMitKontierungsprogramm) {
  Monat();
  o.storno = true;
  o.persNr = 1;
  for (const char* n : {"K_Tessra.ini", "Sabrel.exe", "K_LG.txt", "K_LDDK.txt"}) Schreiben(dir / n, "x");
  Schreiben(dir / "K_BN.txt", "3600 Verbindlichkeiten SV\r\n6500 Gesetzlicher Sozialaufwand");
  fs::create_directories(o.programmordner);
  Schreiben(o.programmordner / "K_Tessra.ini", "[K_Tessra]\r\nedit17=3690\r\nedit18=\r\nedit19=6560\r\nedit20=6571\r\nedit21=3601\r\n");
  MBGMErgebnis e = MBGMErstellen(o);
  EXPECT_EQ(e.eldaDatei, dir / "ELDA" / "MUSTER_DN1-20220303_STO.mBGM");
  test::MBGMLayoutPruefen(Lesen(e.eldaDatei));
  GleichWieErwartet(e.eldaDatei, "storno");
  GleichWieErwartet(o.berichtDatei, "storno");
  EXPECT_FALSE(e.ordnerFragen);  // the folder question was not asked for
}

}  // namespace
}  // namespace tessra
