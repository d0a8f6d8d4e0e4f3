// Account-assignment proposal: presence of the account program, its settings and lists.
#include "reports/Kontierung.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace tessra {
namespace {

namespace fs = std::filesystem;

class KontierungTest : public ::testing::Test {
 protected:
  void SetUp() override {
    basis = fs::temp_directory_path() / ("tessra_kont_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(basis);
    orte = {basis / "daten", basis / "programm"};
    fs::create_directories(orte.datenordner);
    fs::create_directories(orte.programmordner);
  }
  void TearDown() override { fs::remove_all(basis); }
  static void Datei(const fs::path& p, const std::string& inhalt) { std::ofstream(p, std::ios::binary) << inhalt; }
  // The account program's five files, written with the case it uses itself.
  void ProgrammDa() {
    for (const char* n : {"K_Tessra.ini", "Sabrel.exe", "K_LG.TXT", "K_LDDK.TXT"}) Datei(orte.datenordner / n, "x");
    Datei(orte.datenordner / "K_BN.TXT", "3600 Verbindl. SV\r\n6500 Gesetzl. Sozialaufwand");
  }
  fs::path basis;
  KontierungsOrte orte;
};

TEST_F(KontierungTest, OhneKontierungsprogrammDieEingebautenKonten) {
  // Four of the five files are not enough.
  for (const char* n : {"K_Tessra.ini", "Sabrel.exe", "K_LG.txt", "K_LDDK.txt"}) Datei(orte.datenordner / n, "x");
  Datei(orte.programmordner / "K_Tessra.ini", "[K_Tessra]\nedit17=9999\nedit1=9999\n");
  EXPECT_EQ(KontierungsvorschlagSV(orte),
            (std::vector<std::string>{"", "Kontierungsvorschlag SV-Beiträge:", std::string(36, '-'),
                                      " Dienstnehmeranteil     3695 /      ", " Dienstgeberanteil      6500 /      ",
                                      " MV-Beiträge            6562 /      ", " Service-Entgelte       6570 /      ",
                                      " Verbindlichkeiten SV        / 3600 ", std::string(36, '-')}));
  EXPECT_EQ(KontierungDbDz(orte), (std::vector<std::string>{"                Kontierungsvorschlag:  DB 6610 / 3680",
                                                            "                                       DZ 6615 / 3680"}));
  EXPECT_EQ(KontierungKommunalsteuer(orte), "                Kontierungsvorschlag:  6600 / 3645");
  EXPECT_EQ(KontierungDGA(orte), "                Kontierungsvorschlag:  6620 / 3645");
  auto liste = KontenlisteLohnsteuer(orte, false);
  EXPECT_EQ(liste.size(), 3u + 5u + 1u);
  EXPECT_EQ(liste[1], "Kontierungsvorschlag - Konten: ");
  EXPECT_EQ(std::count(liste.begin(), liste.end(), "  6620 DGA (Wien)"), 0);
  EXPECT_EQ(KontenlisteLohnsteuer(orte, true)[8], "  6620 DGA (Wien)");
}

TEST_F(KontierungTest, MitKontierungsprogrammDieKontenAusDerEinstellungsdatei) {
  ProgrammDa();
  // The settings are read from the program folder, not from the data folder; an empty edit18
  // leaves its account empty; names compare without case, blanks around values go.
  Datei(orte.datenordner / "K_Tessra.ini", "[K_Tessra]\nedit17=1111\n");
  Datei(orte.programmordner / "K_Tessra.ini",
        "; Konten\r\n[Anderes]\r\nedit17=0000\r\n[k_tessra]\r\nEDIT17 = 3700 \r\nedit18=\r\nedit19=6560\r\n"
        "edit20=6571\r\nedit21=3601\r\nedit1=4000\r\nedit2=3500\r\nedit7=6601\r\n");
  auto z = KontierungsvorschlagSV(orte);
  ASSERT_EQ(z.size(), 11u);
  EXPECT_EQ(z[3], " Dienstnehmeranteil     3700 /      ");
  EXPECT_EQ(z[4], " Dienstgeberanteil       /      ");
  EXPECT_EQ(z[5], " MV-Beiträge            6560 /      ");
  EXPECT_EQ(z[7], " Verbindlichkeiten SV        / 3601");
  EXPECT_EQ(z[8], std::string(36, '-'));
  // K_BN.TXT copied as it stands, followed by one line end.
  EXPECT_EQ(z[9], "3600 Verbindl. SV");
  EXPECT_EQ(z[10], "6500 Gesetzl. Sozialaufwand");
  EXPECT_EQ(KontierungDbDz(orte)[0], "                Kontierungsvorschlag:  DB 4000 / 3500");
  EXPECT_EQ(KontierungDbDz(orte)[1], "                                       DZ  / ");
  EXPECT_EQ(KontierungKommunalsteuer(orte), "                Kontierungsvorschlag: 6601 / ");
}

TEST_F(KontierungTest, FehlendeEinstellungsdateiUndUnlesbareListe) {
  ProgrammDa();
  EXPECT_EQ(KontierungsKonto(orte.programmordner, "edit17"), "");
  EXPECT_EQ(KontierungsvorschlagSV(orte)[3], " Dienstnehmeranteil      /      ");
  // A file that ends in a line end gives an empty last line (the content, then one line end).
  Datei(orte.datenordner / "K_LDDK.TXT", "6610 DB\r\n");
  auto liste = KontenlisteLohnsteuer(orte, true);
  EXPECT_EQ(std::vector<std::string>(liste.begin() + 3, liste.end()),
            (std::vector<std::string>{"6610 DB", "", std::string(53, '-')}));
  EXPECT_EQ(KontenlisteKopieren(orte.datenordner, "K_XY.TXT"), std::vector<std::string>{"K_XY.TXT nicht gefunden"});
}

}  // namespace
}  // namespace tessra
