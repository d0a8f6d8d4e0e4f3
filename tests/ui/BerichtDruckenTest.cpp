#include "ui/BerichtDrucken.h"

#include <gtest/gtest.h>


#include "platform/Attrappen.h"
#include "tests/hilfen/Testordner.h"

#include "tests/hilfen/PDFWerkzeuge.h"
#ifdef TESSRA_MIT_QT
#include "tests/hilfen/QtUmgebung.h"
#endif

namespace tessra {
namespace {

namespace fs = std::filesystem;

// Title, a heading block between two rulers, enough lines for a second page at size 10, then a
// form feed and enough lines for two more pages.
std::string Bericht() {
  std::string b = "Lohnkonto Muster GmbH\r\n_____ Kopf\r\nName      Betrag\r\n_____ Ende\r\n";
  for (int i = 1; i <= 100; ++i) b += "Zeile A" + std::to_string(i) + "\r\n";
  b += "\fZweiter Teil\r\n";
  for (int i = 1; i <= 100; ++i) b += "Zeile B" + std::to_string(i) + "\r\n";
  b += "Letzte Zeile ohne Ende";
  return b;
}

class BerichtDruck : public test::Datenordner {
 protected:
  attrappe::TestDienste d;
};

TEST_F(BerichtDruck, SeitenUndSchriftenImDruckauftrag) {
  BerichtDruckAuftrag a;
  a.bericht = Bericht();
  a.schriftgrad = "10";
  a.ordner = ordner_;
  ASSERT_TRUE(BerichtDrucken(a, d.drucker));
  ASSERT_EQ(d.drucker.Auftraege.size(), 1u);
  const auto& auftrag = d.drucker.Auftraege[0];
  EXPECT_EQ(auftrag.titel, "Varnelo Tessra");
  ASSERT_EQ(auftrag.seiten.size(), 4u);
  auto texte = [&](size_t seite) {
    std::vector<std::string> t;
    for (const auto& x : auftrag.seiten[seite].texte) t.push_back(x.text);
    return t;
  };
  const auto& titel = auftrag.seiten[0].texte[0];
  EXPECT_EQ(titel.text, "Lohnkonto Muster GmbH");
  EXPECT_TRUE(titel.schrift.Fett);
  EXPECT_FALSE(auftrag.seiten[0].texte[1].schrift.Fett);
  EXPECT_EQ(texte(1)[0], "Seite: 2");
  EXPECT_EQ(texte(1)[1], "_____ Kopf");
  EXPECT_EQ(texte(2)[0], "Zweiter Teil");  // after the form feed: title, no heading, no number
  EXPECT_TRUE(auftrag.seiten[2].texte[0].schrift.Fett);
  EXPECT_EQ(texte(3)[0], "_____ Kopf");
  EXPECT_EQ(texte(3).back(), "Letzte Zeile ohne Ende");
}

TEST_F(BerichtDruck, GroesseUndLogo) {
  BerichtDruckAuftrag a;
  a.bericht = "A\r\n";
  a.schriftgrad = "0";
  a.ordner = ordner_;
  EXPECT_FALSE(BerichtDrucken(a, d.drucker));
  EXPECT_EQ(d.dialoge.Meldungen(), std::vector<std::string>{"'0' ist keine gültige Schriftgröße (6 bis 18)"});
  EXPECT_TRUE(d.drucker.Auftraege.empty());

  a.schriftgrad = "10";
  a.logo = true;
  ASSERT_TRUE(BerichtDrucken(a, d.drucker));
  EXPECT_EQ(d.dialoge.Meldungen().back(), std::string(LogoFehltText));
  // The band stays: the title starts 20 mm lower than without the logo.
  EXPECT_NEAR(d.drucker.Auftraege[0].seiten[0].texte[0].y, (100 + 200 + 30 - 35) / 10.0, 1e-9);
  d.drucker.Abbrechen = true;  // the print dialog cancelled
  EXPECT_FALSE(BerichtDrucken(a, d.drucker));
}

#ifdef TESSRA_MIT_QT
// Printed into a PDF file and read back by a tool of its own: the heading block stands on the
// page the page length started and not on the page after the form feed; the title font is bold.
TEST_F(BerichtDruck, PdfMitPdftotextGelesen) {
  test::QtAnwendung();
  fs::path pdf = ordner_ / "bericht.pdf";
  qt::PdfDrucker drucker(pdf.string());
  BerichtDruckAuftrag a;
  a.bericht = Bericht();
  a.schriftgrad = "10";
  a.ordner = ordner_;
  a.mitDialog = false;
  ASSERT_TRUE(BerichtDrucken(a, drucker));
  ASSERT_TRUE(test::PDFGueltig(pdf));
  std::vector<std::string> seiten;
  std::string text = test::PDFText(pdf);
  for (size_t start = 0, ende; start < text.size(); start = ende + 1) {
    ende = text.find('\f', start);
    if (ende == std::string::npos) ende = text.size();
    seiten.push_back(text.substr(start, ende - start));
  }
  ASSERT_GE(seiten.size(), 4u);
  const std::string &s1 = seiten[0], &s2 = seiten[1], &s3 = seiten[2], &s4 = seiten[3];
  EXPECT_NE(s1.find("Lohnkonto Muster GmbH"), std::string::npos) << s1;
  EXPECT_NE(s2.find("Seite: 2"), std::string::npos) << s2;
  EXPECT_NE(s2.find("_____ Kopf"), std::string::npos) << s2;
  EXPECT_NE(s2.find("Name      Betrag"), std::string::npos) << s2;
  EXPECT_NE(s3.find("Zweiter Teil"), std::string::npos) << s3;
  EXPECT_EQ(s3.find("Kopf"), std::string::npos) << s3;
  EXPECT_EQ(s3.find("Seite:"), std::string::npos) << s3;
  EXPECT_NE(s4.find("_____ Kopf"), std::string::npos) << s4;
  EXPECT_NE(s4.find("Letzte Zeile ohne Ende"), std::string::npos) << s4;
  // Every line once: none lost at a page end.
  std::string alles = s1 + s2 + s3 + s4;
  for (const char* z : {"Zeile A1\n", "Zeile A100", "Zeile B1\n", "Zeile B100"})
    EXPECT_NE(alles.find(z), std::string::npos) << z;
  EXPECT_NE(test::ProgrammAusfuehren("pdffonts " + test::InAnfuehrung(pdf)).text.find("Bold"), std::string::npos);
}
#endif

}  // namespace
}  // namespace tessra
