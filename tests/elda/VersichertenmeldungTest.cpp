// The notification data file of one employee: its exact bytes, reading back,
// short and long files, and what the name is made of.
#include <gtest/gtest.h>

#include "elda/Versichertenmeldung.h"
#include "tests/hilfen/Hilfen.h"
#include "tests/hilfen/StoreFixture.h"

namespace tessra::test {
namespace {

// Saves a form panel to an employee's data file and loads it back, checking the raw bytes as well
// as the fields. The file is one run of values, each ended by a semicolon and known only by its
// position. Loading overwrites just the fields the file has values for, so tests reset a panel
// first to give the rest a known state. Messages collect in `r`.
class VersichertenmeldungTest : public StoreTest {
 protected:
  std::string Inhalt(int nr) const {
    std::ifstream in(VersichertenmeldungDatei(stem, nr), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  }
  void Datei(int nr, const std::string& inhalt) {
    std::ofstream(VersichertenmeldungDatei(stem, nr), std::ios::binary) << inhalt;
  }
  Formularfelder panel;
  SkriptRueckfragen r;
};

TEST_F(VersichertenmeldungTest, AResetPanelWithTheTestTickIsStoredAsItsFortyTwoValues) {
  VersichertenmeldungZuruecksetzen(panel);
  panel.SetzeHaken("Testdaten_CB", true);
  ASSERT_TRUE(VersichertenmeldungSpeichern(stem, 12, panel, r));
  EXPECT_EQ(VersichertenmeldungDatei(stem, 12).filename(), "DEMO_EldaVM_12.DAT");
  const std::string erwartet = "1;;;;;AUT;;;;;;;;;;0;;0;0;;;0;;A;;;;;;;;;;;;0;;;;;;0;";
  EXPECT_EQ(Inhalt(12), erwartet);
  // Guards the literal above against a miscount: 42 semicolons plus 11 characters of content make
  // 53.
  EXPECT_EQ(erwartet.size(), 53u);
}

TEST_F(VersichertenmeldungTest, ValuesComeBackAsStoredAndASemicolonCannotSplitAValue) {
  VersichertenmeldungZuruecksetzen(panel);
  panel.SetzeText("ADAT", "01.05.2022");
  panel.SetzeText("SAGR", "a;b");
  panel.SetzeText("BORT", "Wien Döbling");
  panel.SetzeHaken("AABG_CB", true);
  ASSERT_TRUE(VersichertenmeldungSpeichern(stem, 7, panel, r));
  EXPECT_NE(Inhalt(7).find("Wien D\xF6" "bling;"), std::string::npos);  // Windows-1252 on disk
  Formularfelder zurueck;
  VersichertenmeldungZuruecksetzen(zurueck);
  VersichertenmeldungLaden(stem, 7, zurueck, r);
  EXPECT_EQ(zurueck.Text("ADAT"), "01.05.2022");
  // The semicolon separates values, so saving turns one inside a text into a comma. The change is
  // permanent; loading does not restore it.
  EXPECT_EQ(zurueck.Text("SAGR"), "a,b");
  EXPECT_EQ(zurueck.Text("BORT"), "Wien Döbling");
  EXPECT_EQ(zurueck.Text("STSL"), "AUT");
  EXPECT_TRUE(zurueck.Haken("AABG_CB"));
  EXPECT_TRUE(r.meldungen.empty());
}

TEST_F(VersichertenmeldungTest, ShortFilesFillWhatTheyHoldAndSurplusValuesAreIgnored) {
  VersichertenmeldungZuruecksetzen(panel);
  // The tenth value has no closing semicolon and is still taken.
  Datei(3, "x;01.01.2022;F1;F2;AK;DEU;02.01.2022;G;GT;V");  // ends inside the 10th value
  VersichertenmeldungLaden(stem, 3, panel, r);
  EXPECT_FALSE(panel.Haken("Testdaten_CB"));  // only "1" ticks
  EXPECT_EQ(panel.Text("STSL"), "DEU");
  EXPECT_EQ(panel.Text("VWVC"), "V");
  EXPECT_EQ(panel.Text("VWVT"), "");  // left as the reset left it
  EXPECT_EQ(panel.Text("BKFZ"), "A");

  std::string lang;
  for (int i = 0; i < 42; ++i) lang += "0;";
  // These are values 43 and 44. The 1 would tick the first field if counting started over after
  // 42.
  Datei(4, lang + "1;SURPLUS;");
  VersichertenmeldungZuruecksetzen(panel);
  VersichertenmeldungLaden(stem, 4, panel, r);
  EXPECT_FALSE(panel.Haken("Testdaten_CB"));  // not overwritten by the 43rd value
  EXPECT_EQ(panel.Text("ADAT"), "0");
}

TEST_F(VersichertenmeldungTest, NothingIsWrittenWithoutAPersonnelNumberAndAMissingFileChangesNothing) {
  VersichertenmeldungZuruecksetzen(panel);
  EXPECT_FALSE(VersichertenmeldungSpeichern(stem, 0, panel, r));
  // Relies on the fixture's folder being empty at the start.
  EXPECT_TRUE(std::filesystem::is_empty(dir));
  panel.SetzeText("ADAT", "x");
  VersichertenmeldungLaden(stem, 99, panel, r);
  EXPECT_EQ(panel.Text("ADAT"), "x");
}

TEST_F(VersichertenmeldungTest, AFolderThatIsGoneIsReported) {
  VersichertenmeldungZuruecksetzen(panel);
  // Saving does not create the missing folder; it returns false and shows one message.
  EXPECT_FALSE(VersichertenmeldungSpeichern((dir / "weg" / "DEMO").string(), 5, panel, r));
  EXPECT_EQ(r.meldungen, std::vector<std::string>{kVMSpeichernFehler});
}

}  // namespace
}  // namespace tessra::test
