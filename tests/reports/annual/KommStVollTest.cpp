// The municipal-tax XML file and its package counter on a disk that fills up part-way.
#include "tests/hilfen/VollerDatentraeger.h"

#include "tests/hilfen/KommStDaten.h"

using namespace tessra;
namespace fs = std::filesystem;

using KommStVoll = test::VollerDatentraeger;

namespace {
KommStXMLDaten Daten() { return test::KommStDaten("DEMO"); }
}  // namespace

// Runs the same write under rising space limits; each round must end with counter and XML file
// both new or both old, never one of each.
TEST_F(KommStVoll, ZaehlerUndDateiBleibenZusammenGanzOderAlt) {
  const KommStXMLDaten d = Daten();
  // This first run moves the counter from 5 to 6 and leaves the XML file that later rounds must
  // find unchanged after a refusal.
  Schreiben(PAKETZAEHLER, "5");
  std::vector<std::string> meldungen;
  const fs::path xml = KommStXMLSchreiben(d, meldungen);
  ASSERT_FALSE(xml.empty()) << meldungen.front();
  const std::string alt = Lesen(xml);
  const auto namen = Dateien();

  int ganz = 0, abgelehnt = 0;
  // 49 limits, from 0 to 12288 in steps of 256.
  for (size_t frei = 0; frei <= 3 * 4096; frei += 256) {
    Freigeben();
    // A successful round leaves 7 and a new file, so both are put back to give every round the
    // same start.
    Schreiben(PAKETZAEHLER, "6");
    Schreiben(xml, alt);
    meldungen.clear();
    Begrenzen(frei);
    const bool geschrieben = !KommStXMLSchreiben(d, meldungen).empty();
    Freigeben();
    if (geschrieben) {
      ++ganz;
      EXPECT_EQ(Lesen(PAKETZAEHLER), "7");
      // The package number is a 3 followed by the advanced counter: 6 becomes 7, giving 37.
      EXPECT_NE(Lesen(xml).find("<PAKET_NR>37</PAKET_NR>"), std::string::npos);
    } else {
      ++abgelehnt;
      EXPECT_EQ(Lesen(PAKETZAEHLER), "6") << frei;
      EXPECT_EQ(Lesen(xml), alt) << frei;
      ASSERT_EQ(meldungen.size(), 1u);
      EXPECT_NE(meldungen[0].find(SchreibGrund()), std::string::npos) << meldungen[0];
    }
    // Holds for both outcomes: a leftover temporary file would change the listing.
    EXPECT_EQ(Dateien(), namen) << frei;
  }
  // Without both outcomes in the range, one branch above would go unchecked.
  EXPECT_GT(ganz, 0);
  EXPECT_GT(abgelehnt, 0);
}

TEST_F(KommStVoll, EinVorhandenerZaehlerWirdAufVollemDatentraegerNichtAlsFehlendGemeldet) {
  // The counter is there: a full disk is the reason given, not that it could not be created.
  const KommStXMLDaten d = Daten();
  Schreiben(PAKETZAEHLER, "5");
  fs::create_directories("XML");
  Begrenzen(0);
  std::vector<std::string> meldungen;
  EXPECT_TRUE(KommStXMLSchreiben(d, meldungen).empty());
  Freigeben();
  ASSERT_EQ(meldungen.size(), 1u);
  EXPECT_EQ(meldungen[0].find("kann nicht angelegt werden"), std::string::npos) << meldungen[0];
  EXPECT_NE(meldungen[0].find(SchreibGrund()), std::string::npos) << meldungen[0];
  EXPECT_EQ(Lesen(PAKETZAEHLER), "5");
}
