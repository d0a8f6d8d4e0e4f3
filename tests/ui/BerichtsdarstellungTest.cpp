/*
 * Checks how a finished report, read from varn.doc, becomes its text, HTML and spreadsheet copies
 * and the lines of a list. The fixture tests lay files in a test folder, read the report with
 * BerichtLesen and pass it to BerichtKopienSchreiben, whose last argument decides about the
 * spreadsheet copy. The plain tests give strings to BerichtsZeilen and CsvKopie.
 */
#include "ui/fach/Berichtsdarstellung.h"

#include <gtest/gtest.h>

#include "tests/hilfen/Testordner.h"

namespace tessra {
namespace {

namespace fs = std::filesystem;

class Berichtsdarstellung : public test::Datenordner {};

// The three copies of a small report, against copies written by hand: escaping in the HTML copy,
// numbers and rulers in the spreadsheet copy, a form feed and a last line without line end.
TEST_F(Berichtsdarstellung, KopienSindByteGenau) {
  fs::path quelle = fs::path(TESSRA_TESTQUELLE) / "darstellung";
  fs::copy_file(quelle / "varn.doc", ordner_ / "varn.doc");
  ASSERT_TRUE(BerichtKopienSchreiben(ordner_, BerichtLesen(ordner_), true));
  for (const char* name : {"VARN.TXT", "VARN.HTM", "Varnelo.csv"})
    EXPECT_EQ(Lesen(ordner_ / name), Lesen(quelle / name)) << name;
}

TEST_F(Berichtsdarstellung, OhneExportBleibtAlteTabellenkopie) {
  Schreiben(ordner_ / "varn.doc", "A\r\n");
  Schreiben(ordner_ / "Varnelo.csv", "alt");
  ASSERT_TRUE(BerichtKopienSchreiben(ordner_, BerichtLesen(ordner_), false));
  EXPECT_EQ(Lesen(ordner_ / "Varnelo.csv"), "alt");
  EXPECT_EQ(Lesen(ordner_ / "VARN.TXT"), "A\r\n");
}

TEST_F(Berichtsdarstellung, NamenOhneRuecksichtAufGrossKlein) {
  Schreiben(ordner_ / "VARN.DOC", "gross\r\n");
  Schreiben(ordner_ / "varn.txt", "alt");
  EXPECT_EQ(BerichtLesen(ordner_), "gross\r\n");
  ASSERT_TRUE(BerichtKopienSchreiben(ordner_, BerichtLesen(ordner_), false));
  EXPECT_EQ(Lesen(ordner_ / "varn.txt"), "gross\r\n");  // the existing file, not a second one
  EXPECT_FALSE(Da(ordner_ / "VARN.TXT"));
  EXPECT_EQ(BerichtLesen(ordner_ / "fehlt"), "");
}

TEST(Berichtszeilen, FormularvorschubUndLetzteZeile) {
  // The form feed turns into three lines holding one space each, and "d" counts as a line although
  // no line end follows it.
  EXPECT_EQ(BerichtsZeilen("a\r\nb\r\n\fc\r\nd"),
            (std::vector<std::string>{"a", "b", " ", " ", " ", "c", "d"}));
  EXPECT_EQ(BerichtsZeilen(""), std::vector<std::string>{});
}

TEST(Berichtszeilen, HoechstensZehntausend) {
  struct Fall {
    size_t zeilen;
    size_t gezeigt;
    bool hinweis;
  };
  // Up to 10000 lines come back as they are. From 10001 on the list has 10001 entries, the last
  // being the hint, so 10500 lines give no more than 10001 do.
  for (Fall f : {Fall{10000, 10000, false}, Fall{10001, 10001, true}, Fall{10500, 10001, true}}) {
    std::string bericht;
    for (size_t i = 0; i < f.zeilen; ++i) bericht += "Zeile\r\n";
    auto z = BerichtsZeilen(bericht);
    ASSERT_EQ(z.size(), f.gezeigt) << f.zeilen;
    EXPECT_EQ(z.back() == ZeilenHinweis, f.hinweis) << f.zeilen;
  }
}

TEST(Tabellenkopie, NurZahlenUndLinien) {
  struct Fall {
    const char* ein;
    const char* aus;
  };
  // Only whole numbers in a token change, also with a trailing minus; dates and mail addresses
  // keep their points. Rulers of _ or = vanish but their spaces stay, so "___ === ---" begins with
  // two spaces.
  for (Fall f : {Fall{"Betrag 1234.56 -0.50 12.00-", "Betrag 1234,56 -0,50 12,00-"},
                 Fall{"01.02.2022 Nr. 3 a.b@c.at", "01.02.2022 Nr. 3 a.b@c.at"},
                 Fall{"Hans_Maier ==> 1.5", "Hans_Maier ==> 1,5"},
                 Fall{"___ === ---", "  ---"},
                 Fall{";;1.5;x.5;", ";;1,5;x.5;"}})
    EXPECT_EQ(CsvKopie(f.ein), f.aus) << f.ein;
}

}  // namespace
}  // namespace tessra
