/*
 * Exercises the PDF writer from BeginDoc through drawing calls and NewPage to EndDoc, the step
 * that puts the file on disk. Documents that are meant to succeed pass through the fixture's
 * Beenden, which closes them, checks the file and hands back its bytes for closer comparison.
 * Those bytes are then searched for object numbers, content streams or equality with a second
 * writer's output. The escaping function is also tested directly, without a file, and the failure
 * test calls EndDoc itself to see the error it throws.
 */
#include <gtest/gtest.h>

#include "platform/Text1252.h"
#include "tests/hilfen/Arbeitsordner.h"
#include "tests/hilfen/PDFWerkzeuge.h"
#include "tests/ui/PDFInhalt.h"
#include "ui/fach/PrintPDF.h"

using namespace tessra;
namespace fs = std::filesystem;

namespace {

class PrintPDF : public test::Arbeitsordner {
 protected:
  void TearDown() override {
    // The clock is set through a free function and outlives the test object, so it is released
    // here or the next test would still run on a fixed time.
    SetzeTestUhr(std::nullopt);
    Arbeitsordner::TearDown();
  }
  // Ends the document, checks it with qpdf and against its own bookkeeping, returns its bytes.
  std::string Beenden(TPrintPDF& pdf) {
    pdf.EndDoc();
    auto b = Lies(pdf.FileName);
    std::string dok(b.begin(), b.end());
    // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and cannot
    // stand in a function that returns a string.
    EXPECT_EQ(dok, pdf.Dokument());
    EXPECT_TRUE(test::PDFGueltig(pdf.FileName));
    EXPECT_TRUE(test::PDFBuchhaltungStimmt(dok));
    return dok;
  }
};

struct Gerippe {
  int seiten;
  std::vector<std::string> teile;  // in this order in the file
};

TEST_F(PrintPDF, ObjektreihenfolgeUndNummern) {
  // With n pages the numbers run: 1 info, a content and length pair per page, outlines at 2n+2,
  // fourteen fonts, the page tree at 2n+17, resources at 2n+18, the page objects, and the catalog
  // at 3n+19. Two pages give outlines 6, fonts 7 to 20, tree 21, resources 22, pages 23 and 24,
  // catalog 25 and /Size 26. The first xref entry is 10 because the header line with its CR LF
  // takes ten bytes.
  const std::vector<Gerippe> faelle = {
      {1,
       {"%PDF-1.4\r\n1 0 obj\r\n<<\r\n/Producer (Tessra PDF)\r\n/Author (Tessra PDF)\r\n"
        "/CreationDate (D:20220307090503)\r\n/Creator (Tessra PDF)\r\n/Keywords ()\r\n/Subject ()\r\n"
        "/Title ()\r\n/ModDate ()\r\n>>\r\nendobj\r\n",
        // an empty page: "stream" directly followed by "endstream"
        "2 0 obj\r\n<< /Length 3 0 R >>\r\nstream\r\nendstream\r\nendobj\r\n3 0 obj\r\n0\r\nendobj\r\n",
        "4 0 obj\r\n<< /Type /Outlines\r\n/Count 0\r\n>>\r\nendobj\r\n",
        "5 0 obj\r\n<< /Type /Font\r\n/Subtype /Type1\r\n/Name /F1\r\n/BaseFont /Helvetica\r\n"
        "/Encoding /WinAnsiEncoding\r\n>>\r\nendobj\r\n",
        "9 0 obj\r\n<< /Type /Font\r\n/Subtype /Type1\r\n/Name /F5\r\n/BaseFont /Courier\r\n",
        "18 0 obj\r\n<< /Type /Font\r\n/Subtype /Type1\r\n/Name /F14\r\n/BaseFont /ZapfDingbats\r\n"
        "/Encoding /WinAnsiEncoding\r\n",
        "19 0 obj\r\n<< /Type /Pages\r\n/Kids [\r\n21 0 R\r\n]\r\n/Count 1\r\n>>\r\nendobj\r\n",
        "20 0 obj\r\n<< /ProcSet [ /PDF /Text /ImageC]\r\n/XObject << \r\n>>\r\n/Font << \r\n/F1 5 0 R \r\n",
        "/F14 18 0 R \r\n>>\r\n>>\r\nendobj\r\n",
        "21 0 obj\r\n<< /Type /Page\r\n/Parent 19 0 R\r\n/MediaBox [ 0 0 612 792]\r\n/Contents 2 0 R\r\n"
        "/Resources 20 0 R\r\n>>\r\nendobj\r\n",
        "22 0 obj\r\n<< /Type /Catalog\r\n/Pages 19 0 R\r\n/Outlines 4 0 R\r\n>>\r\nendobj\r\nxref\r\n0 23\r\n"
        "0000000000 65535 f\r\n0000000010 00000 n\r\n",
        "trailer\r\n<< /Size 23\r\n/Root 22 0 R\r\n/Info 1 0 R\r\n>>\r\nstartxref\r\n"}},
      {2,
       {"2 0 obj\r\n<< /Length 3 0 R >>", "4 0 obj\r\n<< /Length 5 0 R >>", "6 0 obj\r\n<< /Type /Outlines",
        "7 0 obj\r\n<< /Type /Font\r\n/Subtype /Type1\r\n/Name /F1\r\n/BaseFont /Helvetica\r\n",
        "20 0 obj\r\n<< /Type /Font\r\n/Subtype /Type1\r\n/Name /F14\r\n/BaseFont /ZapfDingbats\r\n",
        "21 0 obj\r\n<< /Type /Pages\r\n/Kids [\r\n23 0 R\r\n24 0 R\r\n]\r\n/Count 2\r\n",
        "22 0 obj\r\n<< /ProcSet", "/F5 11 0 R \r\n",
        "23 0 obj\r\n<< /Type /Page\r\n/Parent 21 0 R\r\n/MediaBox [ 0 0 612 792]\r\n/Contents 2 0 R\r\n"
        "/Resources 22 0 R\r\n",
        "24 0 obj\r\n<< /Type /Page\r\n/Parent 21 0 R\r\n/MediaBox [ 0 0 612 792]\r\n/Contents 4 0 R\r\n",
        "25 0 obj\r\n<< /Type /Catalog\r\n/Pages 21 0 R\r\n/Outlines 6 0 R\r\n",
        "trailer\r\n<< /Size 26\r\n/Root 25 0 R\r\n"}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.seiten);
    // No CreationDate is set, so the expected date comes from this clock; the 478 milliseconds do
    // not appear in it.
    SetzeTestUhr(Zeitpunkt{2022, 3, 7, 9, 5, 3, 478});
    TPrintPDF pdf;
    pdf.FileName = "leer.PDF";
    pdf.BeginDoc();
    // BeginDoc already opens page 1, so one NewPage fewer than the page count is needed.
    for (int s = 1; s < f.seiten; ++s) pdf.NewPage();
    EXPECT_EQ(pdf.PageNumber(), f.seiten);
    std::string dok = Beenden(pdf);
    size_t p = 0;
    for (const auto& t : f.teile) {
      size_t q = dok.find(t, p);
      ASSERT_NE(q, std::string::npos) << "fehlt oder nicht in Reihenfolge:\n" << t;
      // The next search starts behind this match, so a part that stands earlier in the file counts
      // as missing.
      p = q + t.size();
    }
    EXPECT_TRUE(dok.ends_with("%%EOF\r\n"));
  }
}

// The y values count from the top of a page 792 high: 60 becomes 732 and 792 becomes 0. Leading is
// 12.5 at size 10 and 1.2 times the size above 12, so 13 gives 15.6 and 20 gives 24.
TEST_F(PrintPDF, TextobjekteFolgenSchriftUndZeilenabstand) {
  TPrintPDF pdf;
  pdf.FileName = "text.PDF";
  pdf.CreationDate = Zeitpunkt{2023, 12, 31, 23, 59, 58};
  pdf.BeginDoc();
  pdf.Font.FontSize = 20;
  pdf.TextOut(30, 60, "Titel");
  pdf.Font.FontSize = 10;  // changes only the next object's Tf line
  // The closing line break adds no empty third line, while the empty memo below still yields a
  // text object without any Tj.
  pdf.MemoOut(30, 80, "a\r\nb\r\n");
  pdf.MemoOut(30, 200, "");
  pdf.Font.FontNumber = 1;
  pdf.Font.FontSize = 13;  // above 12 the leading grows with the size
  // A lone LF and a lone CR each end a line, just as CR LF does.
  pdf.MemoOut(0, 0, "x\ny\rz");
  pdf.Font.FontSize = 20;
  pdf.MemoOut(5, 792, "w");
  std::string dok = Beenden(pdf);
  EXPECT_NE(dok.find("/CreationDate (D:20231231235958)\r\n"), std::string::npos);
  EXPECT_EQ(test::PDFInhalte(dok).at(0),
            "BT\r\n/F5 20 Tf\r\n30 732 Td\r\n(Titel) Tj\r\nET\r\n"
            "BT\r\n/F5 10 Tf\r\n30 712 Td\r\n(a) Tj\r\n0 -12.5 TD\r\n(b) Tj\r\n0 -12.5 TD\r\nET\r\n"
            "BT\r\n/F5 10 Tf\r\n30 592 Td\r\nET\r\n"
            "BT\r\n/F2 13 Tf\r\n0 792 Td\r\n(x) Tj\r\n0 -15.6 TD\r\n(y) Tj\r\n0 -15.6 TD\r\n(z) Tj\r\n"
            "0 -15.6 TD\r\nET\r\n"
            "BT\r\n/F2 20 Tf\r\n5 0 Td\r\n(w) Tj\r\n0 -24 TD\r\nET\r\n");
}

TEST(PDFStringInhalt, MaskiertNurWasDenStringBraeche) {
  // Only parentheses without a partner are escaped: in "(a))" the first two pair up and the last
  // gets a backslash, in "((a)" the outer one does. Backslashes are doubled, CR and LF dropped.
  const std::vector<std::pair<std::string, std::string>> faelle = {
      {"Summe (netto) 12,00", "Summe (netto) 12,00"},  // balanced: valid as it stands
      {"C:\\Lohn", "C:\\\\Lohn"},
      {"a(b", "a\\(b"},
      {")x(", "\\)x\\("},
      {"(a))", "(a)\\)"},
      {"((a)", "\\((a)"},
      {"Kopf\r", "Kopf"},
      {"ab\r\ncd\n", "abcd"},
  };
  for (const auto& [ein, aus] : faelle) EXPECT_EQ(PDFStringInhalt(ein), aus) << ein;
}

TEST_F(PrintPDF, SonderzeichenKommenLesbarAn) {
  // Texts that would break an unescaped string, and Windows-1252 letters.
  const std::vector<std::string> texte = {"Pfad C:\\Lohn\\", "Rest (offen", "zu) und (auf",
                                          Nach1252("Größe 5 € – Übertrag")};
  TPrintPDF pdf;
  pdf.FileName = "sonder.PDF";
  // Document properties need the same escaping as page text: an open parenthesis and a final
  // backslash would both swallow the string's end.
  pdf.TITLE = "Bericht (C:\\";
  pdf.BeginDoc();
  int y = 60;
  for (const auto& t : texte) pdf.TextOut(30, y += 20, t);
  pdf.MemoOut(30, 400, texte[0] + "\r\n" + texte[1] + "\r\n");
  Beenden(pdf);
  std::string erwartet;
  for (const auto& t : texte) erwartet += Aus1252(t) + "\n";
  erwartet += Aus1252(texte[0]) + "\n" + Aus1252(texte[1]);
  EXPECT_EQ(test::Woerter(test::PDFText("sonder.PDF")), test::Woerter(erwartet));
  auto info = test::ProgrammAusfuehren("pdfinfo sonder.PDF");
  EXPECT_NE(info.text.find(" Bericht (C:\\\n"), std::string::npos) << info.text;
}

TEST_F(PrintPDF, NeuesDokumentMitDemselbenSchreiber) {
  TPrintPDF pdf;
  pdf.FileName = "a.PDF";
  pdf.CreationDate = Zeitpunkt{2022, 1, 2, 3, 4, 5};
  pdf.BeginDoc();
  pdf.TextOut(1, 2, "erstes");
  pdf.NewPage();
  // Three pages here against one below, so pages or object numbers left over from the first
  // document would change the second.
  pdf.NewPage();
  std::string erstes = Beenden(pdf);
  pdf.BeginDoc();
  EXPECT_EQ(pdf.PageNumber(), 1);
  pdf.TextOut(1, 2, "zweites");
  std::string zweites = Beenden(pdf);

  TPrintPDF frisch;
  frisch.FileName = "b.PDF";
  // The date is part of the bytes, so both writers must carry the same one for the comparison to
  // hold.
  frisch.CreationDate = pdf.CreationDate;
  frisch.BeginDoc();
  frisch.TextOut(1, 2, "zweites");
  EXPECT_EQ(Beenden(frisch), zweites);
  EXPECT_NE(erstes, zweites);
}

TEST_F(PrintPDF, NichtErstellbareDateiWirdGemeldet) {
  Schreib("alt.PDF", "alt");
  fs::create_directory("alt.PDF.tmp");  // the temporary name is taken: nothing can be written
  TPrintPDF pdf;
  pdf.FileName = "alt.PDF";
  pdf.BeginDoc();
  try {
    pdf.EndDoc();
    // FAIL returns from the test and throws nothing, so the catch below sees only the writer's own
    // exception.
    FAIL() << "kein Fehler";
  } catch (const PDFDateiFehler& f) {
    EXPECT_STREQ(f.what(), "Datei alt.PDF kann nicht erstellt werden");
  }
  auto alt = Lies("alt.PDF");
  EXPECT_EQ(std::string(alt.begin(), alt.end()), "alt");  // the old file stays whole

  pdf.FileName = "fehlt/x.PDF";
  // The same writer must be able to begin again after a failed EndDoc.
  pdf.BeginDoc();
  EXPECT_THROW(pdf.EndDoc(), PDFDateiFehler);
  EXPECT_FALSE(fs::exists("fehlt"));
}

}  // namespace
