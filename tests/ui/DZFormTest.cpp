// The DZ rate window: a state's rate by edition goes to the options field.
#include "ui/fenster/DZForm.h"

#include <gtest/gtest.h>

#include "platform/Attrappen.h"

using namespace tessra;

TEST(DZFenster, LandUebernimmtSeinenSatzUndSchliesst) {
  attrappe::TestDienste d;
  // The index land picks the same row in LandLabels and SatzLabels; satz is the bare number the
  // callback receives, which the label shows with " %" added. State 5 stands under both editions,
  // 0,37 and 0,36, so a form ignoring its edition would fail.
  struct {
    int ausgabe, land;
    const char* satz;
  } faelle[] = {{2022, 5, "0,37"}, {2023, 5, "0,36"}, {2022, 0, "0,42"}, {2023, 8, "0,38"}};
  for (const auto& fall : faelle) {
    TDZForm f(fall.ausgabe);
    // No case has the rate 0,40, so finding it unchanged after the first click means no rate of
    // the table was handed over.
    std::string dzEdit = "0,40";
    f.SatzUebernehmen = [&](const std::string& s) { dzEdit = s; };
    f.Show();
    f.SatzLabels[size_t(fall.land)]->BenutzerKlick();  // the rate beside it does nothing
    EXPECT_TRUE(f.Visible());
    EXPECT_EQ(dzEdit, "0,40");
    f.LandLabels[size_t(fall.land)]->BenutzerKlick();
    EXPECT_EQ(dzEdit, fall.satz);
    EXPECT_FALSE(f.Visible());
    EXPECT_EQ(f.SatzLabels[size_t(fall.land)]->Caption(), std::string(fall.satz) + " %");
    EXPECT_EQ(f.StandLabel->Caption(), "Stand " + std::to_string(fall.ausgabe));  // the year of those rates
  }
}

TEST(DZFenster, SchliessenLaesstDenSatz) {
  attrappe::TestDienste d;
  TDZForm f(2023);
  std::string dzEdit = "0,40";
  f.SatzUebernehmen = [&](const std::string& s) { dzEdit = s; };
  f.Show();
  EXPECT_EQ(f.Caption(), "  DZ Dienstgeberzuschlag");
  EXPECT_EQ(f.LandLabels[7]->Caption(), "Vorarlberg ");
  EXPECT_EQ(f.LandLabels[5]->Caption(), "Steiermark");
  f.Button1->BenutzerKlick();
  EXPECT_FALSE(f.Visible());
  EXPECT_EQ(dzEdit, "0,40");
  f.Label23->BenutzerKlick();
  // The form is already hidden when Label23 is clicked; exactly one recorded call also shows that
  // nothing earlier reached the shell.
  ASSERT_EQ(d.shell.Aufrufe.size(), 1u);
  EXPECT_NE(d.shell.Aufrufe[0].ziel.find("Zuschlag+zum+Dienstgeberbeitrag"), std::string::npos);
}
