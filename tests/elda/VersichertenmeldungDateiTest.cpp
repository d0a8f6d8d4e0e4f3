// The insured-person notification file: two kinds in both editions compared byte for byte with
// files written by hand, the date of birth, and the refusals that write nothing.
#include "elda/VersichertenmeldungDatei.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "EldaLayout.h"
#include "elda/EldaOrdnerFrage.h"
#include "tests/hilfen/Dialogskript.h"

namespace tessra {
namespace {

namespace fs = std::filesystem;

std::string Lesen(const fs::path& p) {
  std::ifstream ein(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(ein)), {});
}
fs::path Erwartet(const std::string& datei) { return fs::path(__FILE__).parent_path() / "versichertenmeldung" / datei; }

const Zeitpunkt kJetzt{2022, 3, 7, 9, 5, 3};

class VersichertenmeldungDateiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("tessra_vr_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    o.datenordner = dir;
    o.kurzname = "MUSTER";
    o.versionsDatum = "2022.12.14";
    o.startDatumTTMMJJJJ = "07032022";
    o.uhr = [] { return kJetzt; };
    DienstgeberKopf& dg = o.dienstgeber;
    dg.Name = "Muster & Söhne GmbH";
    dg.Strasse = "Hauptstraße 12";
    dg.PLZ = "1010";
    dg.Ort = "Wien";
    dg.Telefon = "01 234567";
    dg.EMail = "lohn@muster.at";
    dg.BeitragskontoNr = "1234567890";
    dg.DVRNr2 = "12345";
    dg.VersTraegerCode = "15";
  }
  void TearDown() override { fs::remove_all(dir); }

  // A registration as the panel shows it for "M3": the rows M3 does not use are greyed.
  static VersichertenmeldungWerte Anmeldung() {
    VersichertenmeldungWerte w;
    w.art = "M3";
    w.ADAT = "01.03.2022";
    w.ZUGE = "02";
    w.EBSV = "31.12.2022";
    w.BVAB = "01.03.2022";
    w.entfaellt = {"RDAT", "EBSV", "ComboBox5", "KEAB", "KEBI", "UEAB", "UEBI", "NSGE", "BVEN"};
    w.famName = "Muster";
    w.vorname = "Max";
    w.persNr = "12";
    w.svNr = "1234010180";
    w.mREFU = "REFU-ALT";
    w.mREFV = "REFV-1";
    w.freierDN = true;
    w.bmvg = true;
    return w;
  }

  fs::path dir;
  VersichertenmeldungOptionen o;
};

TEST_F(VersichertenmeldungDateiTest, AnmeldungUndRichtigstellungInBeidenAusgaben) {
  VersichertenmeldungWerte m3 = Anmeldung();
  VersichertenmeldungErgebnis e = EldaVRDateiErstellen(o, m3);
  EXPECT_TRUE(e.meldungen.empty());
  EXPECT_TRUE(e.ordnerFragen);
  ASSERT_EQ(e.datei, dir / "ELDA" / "MUSTER_P_12_Muste_M3.VR");
  EXPECT_EQ(Lesen(e.datei), Lesen(Erwartet("MUSTER_P_12_Muste_M3.VR")));
  test::EldaLayoutPruefen(Lesen(e.datei), {{"00", 619}, {"M3", 619}, {"99", 619}});

  // A correction in the 2023 edition: names, the lists and the dates it does not use are left
  // out, the record grows to 768 characters.
  o.ausgabeJahr = 2023;
  VersichertenmeldungWerte m8;
  m8.art = "M8";
  m8.testdaten = true;
  m8.ADAT = "01.03.2022";
  m8.RDAT = "15.03.2022";
  m8.EBSV = "31.03.2022";
  m8.KEAB = "01.04.2022";
  m8.BVAB = "15.03.2022";
  m8.BVEN = "30.04.2022";
  m8.ZUGE = "01";
  m8.AGRD = "05";
  m8.SAGR = "Grund";
  m8.entfaellt = {"ComboBox4", "EBSV", "ComboBox5", "KEAB", "KEBI", "UEAB", "UEBI", "NSGE", "BVEN"};
  m8.famName = "Li";
  m8.vorname = "Wei";
  m8.persNr = "7";
  m8.svNr = "2345020205";
  m8.mREFU = "Li--------VR-0007-202231-101";
  m8.mREFV = "REFV-7";
  m8.geringfuegig = true;
  e = EldaVRDateiErstellen(o, m8);
  EXPECT_EQ(e.meldungen, std::vector<std::string>{VR_HINWEIS_2023});
  ASSERT_EQ(e.datei, dir / "ELDA" / "MUSTER_P_7_Li____M8.VR");
  EXPECT_EQ(Lesen(e.datei), Lesen(Erwartet("MUSTER_P_7_Li____M8.VR")));
  test::EldaLayoutPruefen(Lesen(e.datei), {{"00", 619}, {"M8", 768}, {"99", 619}});
}

TEST_F(VersichertenmeldungDateiTest, GeburtsdatumNieInDerZukunft) {
  struct Fall {
    const char* svNr;
    const char* erwartet;
  } faelle[] = {
      {"1234010180", "01011980"}, {"1234010122", "01012022"},  // this year, already past
      {"1234010422", "01041922"},                              // later this year: the century before
      {"1234010130", "01011930"}, {"1234010131", "01011931"},  {"1234 0101 80", "01011980"},
      {"123401018", ""},                                       // too short
  };
  for (const Fall& f : faelle) EXPECT_EQ(GeburtsdatumAusSVNr(f.svNr, kJetzt), f.erwartet) << f.svNr;

  // A date of birth typed in the panel wins over the number.
  VersichertenmeldungWerte w = Anmeldung();
  w.NSGA = "15.05.1990";
  VersichertenmeldungErgebnis e = EldaVRDateiErstellen(o, w);
  ASSERT_FALSE(e.datei.empty());
  EXPECT_EQ(test::Feld(test::EldaSaetze(Lesen(e.datei))[1], 325, 332), "15051990");
}

// Nothing is written and an earlier file stays when the kind or the name is missing, a name
// part is no safe file name, or a text cannot be held by the code page; no question follows.
TEST_F(VersichertenmeldungDateiTest, AblehnungSchreibtNichts) {
  struct Fall {
    const char* name;
    void (*aendern)(VersichertenmeldungWerte&);
    const char* meldung;
  } faelle[] = {
      {"ohne Art", [](VersichertenmeldungWerte& w) { w.art = ""; }, VR_AUSWAHL_FEHLT},
      {"ohne Familienname", [](VersichertenmeldungWerte& w) { w.famName = " "; }, VR_AUSWAHL_FEHLT},
      {"Pfad im Namen", [](VersichertenmeldungWerte& w) { w.famName = "../Mu"; },
       "Dienstnehmer 12: Der Familienname \"../Mu\" enthält Zeichen, die in einem Dateinamen nicht erlaubt sind"},
      {"Pfad in der Nummer", [](VersichertenmeldungWerte& w) { w.persNr = "1/2"; },
       "Die Personalnummer \"1/2\" ist keine gültige Zahl"},
      {"Codepage", [](VersichertenmeldungWerte& w) { w.vorname = "Łukasz"; },
       "Dienstnehmer 12 Muster: Das Feld Vorname (Łukasz) enthält Zeichen, die in der ELDA-Datei nicht darstellbar"},
  };
  const fs::path frueher = dir / "ELDA" / "MUSTER_P_12_Muste_M3.VR";
  fs::create_directories(dir / "ELDA");
  std::ofstream(frueher, std::ios::binary) << "frühere Meldung";
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    VersichertenmeldungWerte w = Anmeldung();
    f.aendern(w);
    test::Dialogskript skript;  // no question scripted: none may come
    VersichertenmeldungErgebnis e = EldaVRDateiErstellenUndFragen(o, w);
    EXPECT_TRUE(e.datei.empty());
    ASSERT_EQ(skript.texte().size(), 1u);
    EXPECT_NE(skript.texte()[0].find(f.meldung), std::string::npos) << skript.texte()[0];
    EXPECT_EQ(Lesen(frueher), "frühere Meldung");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "ELDA"), fs::directory_iterator()), 1);
  }
}

// The employer's name stands in the header and in the notification record: a character the code
// page cannot hold is the employer's reason, said once.
TEST_F(VersichertenmeldungDateiTest, DerGrundDesDienstgebersEinmal) {
  o.dienstgeber.Name = "Łódź Bau";
  VersichertenmeldungErgebnis e = EldaVRDateiErstellen(o, Anmeldung());
  EXPECT_TRUE(e.datei.empty());
  EXPECT_EQ(e.meldungen, std::vector<std::string>{"Die Versichertenmeldung wurde nicht erstellt:\nDienstgeber: Das "
                                                  "Feld Name des Dienstgebers (Łódź Bau) enthält Zeichen, die in der "
                                                  "ELDA-Datei nicht darstellbar sind."});
}

TEST_F(VersichertenmeldungDateiTest, AufrufFragtNachDemOrdner) {
  o.ausgabeJahr = 2023;
  test::Dialogskript skript;
  skript.Ja();
  EldaVRDateiErstellenUndFragen(o, Anmeldung());
  EXPECT_EQ(skript.texte(), (std::vector<std::string>{VR_HINWEIS_2023, ELDA_FRAGE_VERSICHERTENMELDUNG}));
  ASSERT_EQ(skript.dienste.shell.Aufrufe.size(), 1u);
  EXPECT_EQ(skript.dienste.shell.Aufrufe[0].ziel, (dir / "ELDA").string());
}

}  // namespace
}  // namespace tessra
