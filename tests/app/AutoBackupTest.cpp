#include "app/fach/AutoBackup.h"

#include "tests/hilfen/Meldungen.h"
#include "tests/hilfen/Testordner.h"

using namespace tessra;
using AutoBackupTest = tessra::test::Datenordner;

TEST(AutoBackupName, MillisekundenNurZweiStellen) {
  struct Fall { int ms; const char* name; };
  for (auto f : {Fall{478, "Tessra-MUSTER-20220307-0905-0347"}, Fall{5, "Tessra-MUSTER-20220307-0905-0305"},
                 Fall{47, "Tessra-MUSTER-20220307-0905-0347"}, Fall{0, "Tessra-MUSTER-20220307-0905-0300"}})
    EXPECT_EQ(AutoBackupOrdnerName("MUSTER", Zeitpunkt{2022, 3, 7, 9, 5, 3, f.ms}), f.name) << f.ms;
}

TEST_F(AutoBackupTest, KopiertVorhandeneDateienUnterDemDatenordner) {
  test::Meldungen m;
  for (auto n : {"MUSTER.PER", "MUSTER.ABR", "MUSTER.ADR", "MUSTER.DSP", "Lohnver.LOA", "ANDERER.PER"})
    Schreiben(n, std::string("Inhalt ") + n);
  auto ordner = AutoBackupAnlegen("MUSTER");
  ASSERT_TRUE(ordner);
  EXPECT_EQ(*ordner, std::filesystem::path("AutoBackup/Tessra-MUSTER-20220307-0905-0347"));
  for (auto n : {"MUSTER.PER", "MUSTER.ABR", "MUSTER.ADR", "MUSTER.DSP", "Lohnver.LOA"})
    EXPECT_EQ(Lesen(*ordner / n), std::string("Inhalt ") + n);
  EXPECT_FALSE(Da(*ordner / "ANDERER.PER"));
  EXPECT_FALSE(Da(*ordner / "MUSTER.STO"));  // missing ones are skipped without a word
  EXPECT_TRUE(m.Gezeigt().empty());
}

TEST_F(AutoBackupTest, BasisAusDerKonfiguration) {
  test::Meldungen m;
  Schreiben("MUSTER.PER", "x");
  std::filesystem::create_directories("Sicherung");
  Schreiben("AutoBackupPfad.cfg", (ordner_ / "Sicherung").string() + "\\;");
  EXPECT_EQ(AutoBackupBasis(), (ordner_ / "Sicherung").string() + "\\");
  auto ordner = AutoBackupAnlegen("MUSTER");
  ASSERT_TRUE(ordner);
  EXPECT_TRUE(Da(ordner_ / "Sicherung/AutoBackup/Tessra-MUSTER-20220307-0905-0347/MUSTER.PER"));

  Schreiben("AutoBackupPfad.cfg", "E:\\Sicherung\\;");
  EXPECT_EQ(AutoBackupBasis(), "E:\\Sicherung\\");
  Schreiben("AutoBackupPfad.cfg", "ohne Trenner");
  EXPECT_EQ(AutoBackupBasis(), "");
}

TEST_F(AutoBackupTest, AbschaltdateiUndFehler) {
  test::Meldungen m;
  Schreiben("MUSTER.PER", "x");
  Schreiben("stopAutoBackup.cfg", "Autobackup ausgeschaltet!");
  EXPECT_FALSE(AutoBackupAnlegen("MUSTER"));
  EXPECT_FALSE(Da("AutoBackup"));
  std::filesystem::remove("stopAutoBackup.cfg");

  // A file where the base folder should be: the copy fails and the user is told.
  Schreiben("blockiert", "");
  Schreiben("AutoBackupPfad.cfg", "blockiert/;");
  EXPECT_FALSE(AutoBackupAnlegen("MUSTER"));
  ASSERT_EQ(m.Gezeigt().size(), 1u);
  EXPECT_EQ(m.Gezeigt()[0], "Autobackup konnte keine Sicherungskopien erstellen! Prüfen Sie bitte die "
                          "Verfügbarkeit des Datenträgers blockiert/AutoBackup");
}
