/*
 * Turns report texts into PDF files in a working folder and judges them by reading the written
 * bytes back. Erzeugen writes one report, checks the file as a whole and hands on its bytes;
 * PDFInhalte and PDFZeilen split these into pages and placed text lines. Seiten condenses the
 * lines to one summary per page for the table of page breaks, while the geometry test measures the
 * same lines one by one. The remaining tests call BerichtAlsPDF directly, for a stored file
 * compared byte for byte, the progress messages and the refused sizes.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/Text1252.h"
#include "tests/hilfen/Arbeitsordner.h"
#include "tests/hilfen/PDFWerkzeuge.h"
#include "tests/ui/PDFInhalt.h"
#include "ui/fach/PDFBericht.h"
#include "ui/fach/PrintPDF.h"

using namespace tessra;
namespace fs = std::filesystem;

namespace {

// Made absolute before any test changes into its working folder (__FILE__ may be relative to the build).
const fs::path kDaten = fs::absolute(fs::path(__FILE__).parent_path() / "PDF");

// Both ends are included, and each line carries its own line end, so pieces can be joined
// directly: Zeilen(1, 50) + "\f" starts the next part on a fresh line. With von greater than bis
// the result is empty.
std::string Zeilen(int von, int bis) {
  std::string r;
  for (int i = von; i <= bis; ++i) r += "Zeile " + std::to_string(i) + "\r\n";
  return r;
}

// A list of n entries of eight lines, each followed by an empty line, under its title.
std::string Eintraege(int n) {
  // The text has 1 + 9n lines. Six entries take 54 lines, the last of them empty; a page that ends
  // there shows 53 body lines, since the empty line at the break is not printed.
  std::string r = "Liste\r\n";
  for (int e = 1; e <= n; ++e) {
    r += "Eintrag " + std::to_string(e) + "\r\n";
    for (int z = 2; z <= 8; ++z) r += "  Zeile " + std::to_string(z) + "\r\n";
    r += "\r\n";
  }
  return r;
}

// The report's text as the PDF must read: as it stands, brackets included, in UTF-8.
std::string AlsLesetext(const std::string& bericht) { return Aus1252(bericht); }

// Lines may be wrapped and pages broken by the writer, so the texts are compared without blanks,
// line ends and form feeds. A lost or doubled blank therefore goes unnoticed here.
std::string OhneLeerraum(const std::string& t) {
  std::string r;
  for (char c : t)
    if (c != ' ' && c != '\r' && c != '\n' && c != '\f') r += c;
  return r;
}

class PDFBericht : public test::Arbeitsordner {
 protected:
  // Writes the report as "T.PDF", checks the file with qpdf and pdftotext and returns its bytes.
  std::string Erzeugen(const std::string& bericht, int s) {
    // The creation time is fixed so that the bytes do not depend on when the test runs.
    PDFBerichtOptionen o;
    o.schriftgrad = s;
    o.erstellt = Zeitpunkt{2022, 3, 7, 9, 5, 3};
    BerichtAlsPDF(bericht, o, "T.PDF");
    auto b = Lies("T.PDF");
    std::string dok(b.begin(), b.end());
    // These checks do not stop the test: the bytes are returned even when one fails, and the
    // caller's own comparison still runs.
    EXPECT_TRUE(test::PDFGueltig("T.PDF"));
    EXPECT_TRUE(test::PDFBuchhaltungStimmt(dok));
    EXPECT_EQ(OhneLeerraum(test::PDFText("T.PDF")), OhneLeerraum(AlsLesetext(bericht)));
    return dok;
  }
};

// Any change to the writer's output, even one that looks the same on paper, fails here and needs a
// new expected file. The size and the creation time must stay those the expected file was made
// with.
TEST_F(PDFBericht, KleinerBerichtByteFuerByte) {
  auto ein = Lies(kDaten / "VARN.TXT");
  PDFBerichtOptionen o;
  o.schriftgrad = 8;
  o.erstellt = Zeitpunkt{2022, 3, 7, 9, 5, 3};
  BerichtAlsPDF(std::string(ein.begin(), ein.end()), o, "Lohnzettel.PDF");
  EXPECT_EQ(Lies("Lohnzettel.PDF"), Lies(kDaten / "Lohnzettel.PDF"));
  // The expected file itself is a sound PDF that reads as the report.
  EXPECT_TRUE(test::PDFGueltig(kDaten / "Lohnzettel.PDF"));
  EXPECT_EQ(test::Woerter(test::PDFText(kDaten / "Lohnzettel.PDF")),
            test::Woerter(AlsLesetext(std::string(ein.begin(), ein.end()))));
}

// What one page shows: its title (when it has one), its first body line and the number of body lines.
struct Seite {
  // No value means that the page has no title line, an empty string that it has one without text;
  // the cases below tell the two apart.
  std::optional<std::string> titel;
  std::string ersteZeile;
  // Empty lines between others count too, as the writer puts them out as text lines of their own.
  int zeilen;
  friend bool operator==(const Seite&, const Seite&) = default;
};
// Lets a failed comparison print readable pages: a missing title appears as -, an empty one as "".
std::ostream& operator<<(std::ostream& o, const Seite& s) {
  return o << "{" << (s.titel ? "\"" + *s.titel + "\"" : "-") << ", \"" << s.ersteZeile << "\", " << s.zeilen << "}";
}

// Starts from one empty entry per content stream, so a page without any text line still shows up
// in the result and fails the comparison.
std::vector<Seite> Seiten(const std::string& dok, int s) {
  std::vector<Seite> r(test::PDFInhalte(dok).size(), Seite{std::nullopt, "", 0});
  for (const auto& z : test::PDFZeilen(dok)) {
    Seite& seite = r[z.seite - 1];
    // A title is recognised by its size alone, twice that of the body, so s must be the size the
    // report was written with. At 8, lines of 16 are titles.
    if (z.groesse == 2 * s) {
      seite.titel = z.text;
    } else {
      // The count is tested before it goes up, so the first body line is kept even when it is
      // empty.
      if (seite.zeilen++ == 0) seite.ersteZeile = z.text;
    }
  }
  return r;
}

TEST_F(PDFBericht, SeitenTitelUndZeilengrenze) {
  struct Fall {
    const char* name;
    std::string bericht;
    int s;
    std::vector<Seite> seiten;
  };
  const std::vector<Fall> faelle = {
      {"eine lange Liste füllt ihre Seiten; eine Seite nach der Grenze hat keinen Titel",
       Zeilen(1, 120),
       8,
       {{"Zeile 1", "Zeile 2", 55}, {std::nullopt, "Zeile 57", 55}, {std::nullopt, "Zeile 112", 9}}},
      {"der letzte Zeilenvorschub ist der 50.: keine leere letzte Seite",
       Zeilen(1, 50),
       8,
       {{"Zeile 1", "Zeile 2", 49}}},
      {"drei Lohnzettel, jeder auf seiner Seite: auch der von 52 Zeilen bleibt ganz",
       Zeilen(1, 50) + "\f" + Zeilen(51, 100) + "\f" + Zeilen(101, 152),
       8,
       {{"Zeile 1", "Zeile 2", 49}, {"Zeile 51", "Zeile 52", 49}, {"Zeile 101", "Zeile 102", 51}}},
      {"ein Lohnzettel von 60 Zeilen in Größe 10 bleibt auf seiner Seite, enger gesetzt",
       Zeilen(1, 60) + "\f" + Zeilen(61, 63),
       10,
       {{"Zeile 1", "Zeile 2", 59}, {"Zeile 61", "Zeile 62", 2}}},
      {"mit seiner Teilabrechnung dahinter: die Seite endet an der Leerzeile vor ihr, enger gesetzt",
       Zeilen(1, 57) + "\r\nTeil 1\r\n" + Zeilen(58, 90),
       10,
       {{"Zeile 1", "Zeile 2", 56}, {std::nullopt, "Teil 1", 34}}},
      {"eine Liste aus Einträgen reißt keinen auseinander, solange einer ins letzte Viertel passt",
       Eintraege(20),
       10,
       {{"Liste", "Eintrag 1", 53}, {std::nullopt, "Eintrag 7", 53}, {std::nullopt, "Eintrag 13", 53},
        {std::nullopt, "Eintrag 19", 17}}},
      {"einer, der auch eng nicht passt, geht auf der nächsten Seite weiter",
       Zeilen(1, 70),
       10,
       {{"Zeile 1", "Zeile 2", 55}, {std::nullopt, "Zeile 57", 14}}},
      {"eine Seite nur aus Leerzeilen entfällt",
       Zeilen(1, 50) + "\r\n\r\n  \r\n\fTeil 2\r\nB\r\n",
       8,
       {{"Zeile 1", "Zeile 2", 49}, {"Teil 2", "B", 1}}},
      {"Text ohne Zeilenende am Schluss", "Kopf\r\nA\r\nB", 12, {{"Kopf", "A", 2}}},
      {"Seitenvorschub: die neue Seite beginnt mit ihrem Titel",
       "Kopf\r\nA\r\n\fTeil 2\r\nB\r\nC\r\n",
       8,
       {{"Kopf", "A", 1}, {"Teil 2", "B", 2}}},
      {"Seitenvorschub vor einer Leerzeile: leerer Titel",
       "Kopf\r\nA\r\n\f\r\nB\r\n",
       8,
       {{"Kopf", "A", 1}, {"", "B", 1}}},
      {"Klammern bleiben, wie sie sind, auch einzeln",
       "(Summe)\r\n(x) y\r\nAnteil (laut KV\r\n 2022) 5\r\n",
       8,
       {{"(Summe)", "(x) y", 3}}},
      {"ein Bericht aus einer Zeile verliert sie nicht", "Summe\r\n", 8, {{"Summe", "", 0}}},
      {"ein letzter Teil aus nur einem Titel auch nicht",
       "Kopf\r\nA\r\n\fEnde\r\n",
       8,
       {{"Kopf", "A", 1}, {"Ende", "", 0}}},
      {"Größe 18: weniger Zeilen je Seite, damit sie auf die Seite passen",
       Zeilen(1, 120),
       18,
       {{"Zeile 1", "Zeile 2", 32},
        {std::nullopt, "Zeile 34", 32},
        {std::nullopt, "Zeile 66", 32},
        {std::nullopt, "Zeile 98", 23}}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(Seiten(Erzeugen(f.bericht, f.s), f.s), f.seiten);
  }
}

// Every line lies inside the page and clear of its neighbours, at every size, also with lines
// and titles far wider than the page and a word longer than a line, and on a page whose part is
// set closer to stay on it (sizes below 12).
TEST_F(PDFBericht, KeinTextVerlaesstDieSeite) {
  // The 30 words with their blanks make 320 characters. At size 8, with 4.8 points a character,
  // that is 1536 points on a page 612 wide, so it must be wrapped; the 300 X have no blank to
  // break at.
  std::string breit;
  for (int i = 0; i < 30; ++i) breit += "Wort" + std::to_string(i) + "     ";
  const std::string bericht = "Lohnkonto " + breit + "\r\n" + Zeilen(1, 30) + breit + "\r\n" +
                              std::string(300, 'X') + "\r\n" + Zeilen(31, 80) + "\fTeil 2 " + breit + "\r\n" +
                              breit + breit + "\r\n" + Zeilen(81, 90);
  const std::string eng = "Lohnzettel\r\n" + Zeilen(1, 70);
  for (int s : {1, 6, 8, 10, 12, 13, 18, 30, 40}) {
    for (const std::string* b : {&bericht, &eng}) {
      if (b == &eng && s > 12) continue;  // no closer setting there
      SCOPED_TRACE(std::to_string(s) + (b == &eng ? " eng" : ""));
      auto zeilen = test::PDFZeilen(Erzeugen(*b, s));
      for (size_t i = 0; i < zeilen.size(); ++i) {
        const auto& z = zeilen[i];
        // Blanks at the end of a line may reach beyond the margin. For a line of blanks alone the
        // search finds nothing, and npos + 1 wraps to 0, which leaves an empty text.
        std::string sichtbar = z.text.substr(0, z.text.find_last_not_of(' ') + 1);
        // The right margin of 30 ends the text at 582; the tiny addition absorbs rounding.
        EXPECT_LE(z.x + 0.6 * z.groesse * double(sichtbar.size()), 612 - 30 + 1e-9) << z.text;
        EXPECT_GE(z.y - 0.157 * z.groesse, 0) << z.text;  // above the lower edge
        EXPECT_LE(z.y + 0.629 * z.groesse, 792) << z.text;  // below the upper edge
        // Lines come in reading order, so y falls within a page and the previous line is the one
        // above. Two lines of size 10 need at least 7.86 points between their baselines.
        if (i > 0 && zeilen[i - 1].seite == z.seite) {
          const auto& davor = zeilen[i - 1];
          EXPECT_GE(davor.y - 0.157 * davor.groesse, z.y + 0.629 * z.groesse - 1e-9)
              << "'" << davor.text << "' und '" << z.text << "'";
        }
      }
      // Up to size 8 the title and its 70 lines must still share one page; at 10 the table above
      // has such a part continue on a second.
      if (b == &eng && s <= 8) {
        EXPECT_EQ(test::PDFInhalte(Erzeugen(*b, s)).size(), 1u) << "eine Seite";
      }
    }
  }
}

// Three lines give two numbers and then the closing message, in this order.
TEST_F(PDFBericht, FortschrittZaehltZeilen) {
  std::vector<std::string> meldungen;
  PDFBerichtOptionen o;
  BerichtAlsPDF("A\r\nB\r\nC", o, "T.PDF", [&](const std::string& t) { meldungen.push_back(t); });
  EXPECT_EQ(meldungen, (std::vector<std::string>{"1", "2", "fertigstellen ..."}));
}

TEST_F(PDFBericht, GroesseAusserhalbDesBereichs) {
  // Just below the range, negative, and just above it; the refusal must leave no file behind.
  for (int s : {0, -8, PDFSchriftgradMax + 1}) {
    PDFBerichtOptionen o;
    o.schriftgrad = s;
    EXPECT_THROW(BerichtAlsPDF("A\r\n", o, "T.PDF"), std::invalid_argument) << s;
  }
  EXPECT_FALSE(fs::exists("T.PDF"));
}

}  // namespace
