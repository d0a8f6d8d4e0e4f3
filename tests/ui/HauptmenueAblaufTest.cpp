/*
 * Checks the flow functions behind the main menu without building a window: the update notice by
 * month, releasing locks, the backup switch, saving on close and the date string. The fixture
 * tests work in a prepared folder with MUSTER as employer, and are judged by the files left behind
 * and the texts a Dialogskript collected. The test clock is shared state, so a test that pins it
 * has to clear it again.
 */
#include <gtest/gtest.h>

#include "tests/hilfen/Arbeitsordner.h"
#include "tests/hilfen/Dialogskript.h"
#include "app/fach/Einstellungen.h"
#include "platform/Uhr.h"
#include "ui/fenster/HauptmenueAblauf.h"

using namespace tessra;
namespace fs = std::filesystem;

namespace {
class Ablauf : public test::Arbeitsordner {
 protected:
  void SetUp() override {
    Arbeitsordner::SetUp();
    // Set after the base SetUp; the lock files below are named after it, such as MUSTER.SAB.
    Zustand().DGKurzname = "MUSTER";
  }
  void TearDown() override {
    // Without this a pinned time would leak into the next test.
    SetzeTestUhr(std::nullopt);
    Arbeitsordner::TearDown();
  }
  // Backup folders made so far.
  static int Sicherungen() {
    // directory_iterator throws on a missing folder, so "no backup yet" is answered here.
    if (!fs::exists("AutoBackup")) return 0;
    int n = 0;
    for (auto& e : fs::directory_iterator("AutoBackup")) n += e.is_directory();
    return n;
  }
};
}  // namespace

TEST(Aktualisierung, NachMonat) {
  struct Fall {
    int monat, jahr, e;
    uint32_t farbe;
    bool frage, meldung;
  };
  // The question is expected in December of the third number's year and the January after it:
  // 12/2022 and 1/2023 ask for 2022, while 1/2022 does not. For 2023 the message comes in months
  // 2, 4 and 6 but not in 8 and 10, which share its colour.
  for (const Fall& f : std::vector<Fall>{
           {12, 2022, 2022, 0xF9F9F9, true, false},  {1, 2023, 2022, 0xFFFF, true, false},
           {1, 2022, 2022, 0xFFFF, false, false},    {12, 2022, 2023, 0xF9F9F9, false, false},
           {12, 2023, 2023, 0xF9F9F9, true, false},  {1, 2024, 2023, 0xFFFF, true, false},
           {2, 2023, 2023, 0xFFFF, false, true},     {4, 2023, 2023, 0xFFFF, false, true},
           {6, 2023, 2023, 0xFFFF, false, true},     {3, 2023, 2023, 0x80FFFF, false, false},
           {8, 2023, 2023, 0xFFFF, false, false},    {10, 2023, 2023, 0xFFFF, false, false},
           {5, 2023, 2023, 0xF9F9F9, false, false},  {11, 2023, 2023, 0xF9F9F9, false, false}}) {
    auto h = AktualisierungshinweisFuer(f.monat, f.jahr, f.e);
    EXPECT_EQ(h.farbe, f.farbe) << f.monat << "/" << f.jahr;
    EXPECT_EQ(h.updateFrage, f.frage) << f.monat << "/" << f.jahr;
    EXPECT_EQ(h.pruefMeldung, f.meldung) << f.monat << "/" << f.jahr;
  }
}

TEST_F(Ablauf, DatenverbindungFreigeben) {
  const std::string hinweis =
      "Beenden Sie bitte alle anderen Tessra-Programme und klicken Sie dann auf OK, um die Lohn-Daten für "
      "andere Benutzer freizugeben!";
  {
    test::Dialogskript d;
    DatenverbindungFreigeben();  // nothing to delete
    EXPECT_EQ(d.texte(), (std::vector<std::string>{hinweis, "Daten wurden freigegeben."}));
    // A backup is made even when no lock exists.
    EXPECT_EQ(Sicherungen(), 1);
  }
  SetzeTestUhr(Zeitpunkt{2023, 5, 2, 10, 0, 1, 0});  // a second backup folder
  // MUSTER.PER is the counter-check: it shares the name but has to survive.
  for (const char* e : {".SAB", ".SAD", ".SPE", ".SST", ".SKO", ".SDP", ".PER"}) Schreib(std::string("MUSTER") + e, "x");
  {
    test::Dialogskript d;
    DatenverbindungFreigeben();
    EXPECT_EQ(d.texte().back(), "Daten wurden freigegeben.");
    for (const char* e : {".SAB", ".SAD", ".SPE", ".SST", ".SKO"}) EXPECT_FALSE(fs::exists(std::string("MUSTER") + e));
    EXPECT_FALSE(fs::exists("MUSTER.SDP"));  // a left-over audit-log marker goes too
    EXPECT_TRUE(fs::exists("MUSTER.PER"));
  }
  // A lock that cannot be deleted is named.
  fs::create_directory("MUSTER.SPE");
  // A folder with something in it resists a plain remove, which makes the failure repeatable.
  Schreib("MUSTER.SPE/inhalt", "x");
  Schreib("MUSTER.SAB", "x");
  test::Dialogskript d;
  DatenverbindungFreigeben();
  EXPECT_EQ(d.texte().back(), "Folgende Sperrdateien konnten nicht gelöscht werden: MUSTER.SPE");
  // One failure does not stop the other locks from being deleted.
  EXPECT_FALSE(fs::exists("MUSTER.SAB"));
}

TEST_F(Ablauf, AutobackupSchalter) {
  EXPECT_EQ(AutobackupBeschriftung(), "Autobackup ausschalten");
  {
    test::Dialogskript d;
    d.Nein();
    // The return value is the caption to show next, so after a No it stays the same.
    EXPECT_EQ(AutobackupUmschalten("Autobackup ausschalten"), "Autobackup ausschalten");
    EXPECT_FALSE(fs::exists("stopAutoBackup.cfg"));
  }
  {
    test::Dialogskript d;
    d.Ja();
    EXPECT_EQ(AutobackupUmschalten("Autobackup ausschalten"), "Autobackup einschalten");
    EXPECT_EQ(d.texte(), (std::vector<std::string>{
                           "Autobackup erhöht die Sicherheit Ihrer Daten. Wollen Sie Autobackup wirklich ausschalten?",
                           "Autobackup wurde ausgeschaltet!"}));
    auto b = Lies("stopAutoBackup.cfg");
    EXPECT_EQ(std::string(b.begin(), b.end()), "Autobackup ausgeschaltet!");
    EXPECT_EQ(AutobackupBeschriftung(), "Autobackup einschalten");
  }
  test::Dialogskript d;  // on again: no question
  EXPECT_EQ(AutobackupUmschalten("Autobackup einschalten"), "Autobackup ausschalten");
  EXPECT_EQ(d.texte(), std::vector<std::string>{"Autobackup eingeschaltet!"});
  EXPECT_FALSE(fs::exists("stopAutoBackup.cfg"));
}

TEST_F(Ablauf, SchliessenSpeichertUndSichert) {
  EinstellungenLaden();
  Zustand().DGKurzname = "MUSTER";
  {
    test::Dialogskript d;
    HauptfensterSchliessen(false);
    EXPECT_TRUE(d.texte().empty());
  }
  EXPECT_EQ(Sicherungen(), 1);
  // Memory is emptied first, so the name can only come back from the saved settings.
  ZustandZuruecksetzen();
  EinstellungenLaden();
  EXPECT_EQ(Zustand().DGKurzname, "MUSTER");

  // While the backup is off: no backup, but the reminder.
  Schreib("stopAutoBackup.cfg", "Autobackup ausgeschaltet!");
  // With a later time an unwanted backup would get its own folder and raise the count.
  SetzeTestUhr(Zeitpunkt{2023, 5, 2, 10, 0, 2, 0});
  test::Dialogskript d;
  HauptfensterSchliessen(true);
  EXPECT_EQ(Sicherungen(), 1);
  EXPECT_EQ(d.texte(), (std::vector<std::string>{"Führen Sie bitte regelmässig eine Datensicherung durch! Sehen Sie "
                                               "dazu die Hinweise im Handbuch unter Hilfe."}));
}

TEST(Datum, HeuteTTMMJJJJ) {
  // Day and month below ten show the zero padding: 7 March gives 0703.
  SetzeTestUhr(Zeitpunkt{2023, 3, 7, 23, 59, 0, 0});
  EXPECT_EQ(DatumHeuteTTMMJJJJ(), "07032023");
  // There is no fixture here to clear the clock.
  SetzeTestUhr(std::nullopt);
}
