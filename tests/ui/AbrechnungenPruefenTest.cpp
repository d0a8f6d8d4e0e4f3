/*
 * Checks the search for employees without a payroll run in a given month. The fixture writes one
 * employee and one run for March 2022 into a fresh data folder, so March counts as complete and
 * April as missing. The tests then call the check directly, or through the command table, and
 * compare the messages and the viewer's list.
 */
#include <gtest/gtest.h>

#include "app/zustand/Befehle.h"
#include "app/zustand/Zustand.h"
#include "platform/Attrappen.h"
#include "reports/monthly/ListeOhneAbrechnung.h"
#include "store/AbrechnungsSatz.h"
#include "store/PersonalSatz.h"
#include "tests/hilfen/Testordner.h"
#include "ui/fenster/AbrechnungenPruefen.h"
#include "ui/fenster/Berichtsaufruf.h"
#include "ui/fenster/DruckShow.h"

namespace tessra {
namespace {

class AbrechnungenPruefenTest : public test::Datenordner {
 protected:
  void SetUp() override {
    Datenordner::SetUp();
    // Must match the stem of the two files written below.
    Zustand().DGKurzname = "DEMO";
    PersonalSatz p = PersonalSatz::Neu(7);
    p.SetzeFamName("Maier");
    Schreiben(ordner_ / "DEMO.PER", std::string(reinterpret_cast<const char*>(p.Daten()), p.Groesse()));
    AbrechnungsSatz r = AbrechnungsSatz::Neu();
    r.SetzePersNr(7);
    r.SetzeMonat(3);
    r.SetzeJahr(2022);
    Schreiben(ordner_ / "DEMO.ABR", std::string(reinterpret_cast<const char*>(r.Daten()), r.Groesse()));
  }
  attrappe::TestDienste d;
};

TEST_F(AbrechnungenPruefenTest, OhneZeitraumNurDieBitte) {
  // A year alone is not enough; comparing the whole message list also rules out a second message.
  AbrechnungenPruefen("", "2022");
  EXPECT_EQ(d.dialoge.Meldungen(), std::vector<std::string>{MELDUNG_ZEITRAUM_WAEHLEN});
}

TEST_F(AbrechnungenPruefenTest, AlleErfasst) {
  AbrechnungenPruefen("3", "2022");
  EXPECT_EQ(d.dialoge.Meldungen(), std::vector<std::string>{MELDUNG_ALLE_ERFASST});
}

TEST_F(AbrechnungenPruefenTest, FehlenderLaufInDerListeImViewer) {
  d.dialoge.ErwarteJa("Für die Dienstnehmer mit Personal Nr.: 7,  wurde im Zeitraum 4/2022 keine Abrechnung erfasst!");
  AbrechnungenPruefen("4", "2022");
  // Fails if the expected question was never asked.
  EXPECT_TRUE(d.AllesAbgearbeitet()) << d.Offenes();
  TDruckShowForm* v = AktuellerBerichtViewer();
  ASSERT_NE(v, nullptr);
  EXPECT_TRUE(v->Visible());  // stays open: the employee window's check has no report after it
  const auto& z = v->ListBox1->Items();
  ASSERT_FALSE(z.empty());
  // The last line is the employee's row, whatever heading precedes it; the number is right-aligned
  // in 12 columns.
  EXPECT_EQ(z.back(), "           7 Maier                          ");
}

// The employee window's check button reaches this check through the command table.
TEST_F(AbrechnungenPruefenTest, DerKnopfDesDienstnehmerfenstersKommtHierher) {
  // Collected but not run, as the test needs only the table entry.
  std::vector<std::function<void()>> spaeter;
  BerichtsaufrufEinrichten(spaeter);
  Befehlstabelle().ListeOhneAbrechnung("DEMO", 3, 2022);
  EXPECT_EQ(d.dialoge.Meldungen(), std::vector<std::string>{MELDUNG_ALLE_ERFASST});
  // The table outlives the test, so the entry is cleared for later ones.
  Befehlstabelle().ListeOhneAbrechnung = nullptr;
}

}  // namespace
}  // namespace tessra
