#include "ui/fach/Drucklayout.h"

#include <gtest/gtest.h>

namespace tessra {
namespace {

// Lines per page as the size table gives them (without a printable-height limit).
TEST(Drucklayout, ZeilenGrenzeJeSchriftgrad) {
  const int mitLogo[] = {108, 93, 83, 74, 68, 63, 59, 55, 51, 49, 46, 44, 42};
  const int ohneLogo[] = {117, 101, 90, 81, 74, 69, 64, 60, 56, 53, 50, 48, 46};
  for (int s = 6; s <= 18; ++s) {
    EXPECT_EQ(ZeilenGrenze({s, true}), mitLogo[s - 6]) << s;
    EXPECT_EQ(ZeilenGrenze({s, false}), ohneLogo[s - 6]) << s;
  }
}

std::vector<std::string> Zeilen(int n, const std::string& vorsilbe = "Z") {
  std::vector<std::string> z;
  for (int i = 1; i <= n; ++i) z.push_back(vorsilbe + std::to_string(i));
  return z;
}

const DruckSchritt* Finde(const DruckSeite& s, const std::string& text) {
  for (const auto& x : s.schritte)
    if (x.text == text) return &x;
  return nullptr;
}

// No line may end below the printable height, in either orientation and at every size.
TEST(Drucklayout, KeineZeileUnterDemSeitenende) {
  for (int hoehe : {2870, 1990})  // A4 upright and across, printable height in 0.1 mm
    for (int s = 6; s <= 18; ++s)
      for (bool logo : {false, true}) {
        DruckEinstellung e{s, logo, hoehe};
        auto seiten = DruckSeitenAufbauen(Zeilen(300), e);
        for (const auto& seite : seiten)
          for (const auto& x : seite.schritte) ASSERT_LE(x.y + x.hoehe, hoehe) << s << " " << logo << " " << hoehe;
      }
  // Across at size 7 with the logo, fewer lines than the table's 93 fit.
  EXPECT_LT(ZeilenGrenze({7, true, 1990}), 93);
}

TEST(Drucklayout, SeitenumbruchNachSeitenlaenge) {
  // Size 8 with logo: the 83rd line of a page starts the next page.
  auto seiten = DruckSeitenAufbauen(Zeilen(90), {8, true});
  ASSERT_EQ(seiten.size(), 2u);
  EXPECT_NE(Finde(seiten[0], "Z82"), nullptr);
  EXPECT_EQ(Finde(seiten[0], "Z83"), nullptr);
  const DruckSchritt* z83 = Finde(seiten[1], "Z83");
  ASSERT_NE(z83, nullptr);
  // No heading block in this report: the line stands first, not bold, below the page number.
  EXPECT_FALSE(z83->fett);
  EXPECT_EQ(z83->y, 100 + 200 + 1 * 27);
  const DruckSchritt* nummer = Finde(seiten[1], "Seite: 2");
  ASSERT_NE(nummer, nullptr);
  EXPECT_EQ(nummer->y, 100 + 200 - 15);
  // The title of page 1: bold, double height.
  const DruckSchritt& titel = seiten[0].schritte.front();
  EXPECT_EQ(titel.text, "Z1");
  EXPECT_TRUE(titel.fett);
  EXPECT_EQ(titel.hoehe, 48);
  EXPECT_EQ(titel.y, 100 + 200 + 24 - 35);
}

TEST(Drucklayout, KopfblockNurAufSeitenDerSeitenlaenge) {
  std::vector<std::string> z{"Titel", "_____ Kopf", "Name  Betrag", "_____ Ende"};
  for (auto& x : Zeilen(120)) z.push_back(x);
  z.push_back("\fNeue Seite");
  for (auto& x : Zeilen(120, "N")) z.push_back(x);
  auto seiten = DruckSeitenAufbauen(z, {10, false});
  ASSERT_GE(seiten.size(), 4u);
  // Page 2 was started by the page length: heading block and page number.
  EXPECT_NE(Finde(seiten[1], "_____ Kopf"), nullptr);
  EXPECT_NE(Finde(seiten[1], "Name  Betrag"), nullptr);
  EXPECT_NE(Finde(seiten[1], "Seite: 2"), nullptr);
  // The page after the form feed: its first line is the bold title, no heading block, no number.
  size_t ff = 0;
  for (size_t i = 0; i < seiten.size(); ++i)
    if (Finde(seiten[i], "Neue Seite")) ff = i;
  ASSERT_GT(ff, 1u);
  EXPECT_TRUE(Finde(seiten[ff], "Neue Seite")->fett);
  EXPECT_EQ(Finde(seiten[ff], "_____ Kopf"), nullptr);
  // After a form feed no page carries a number, also pages started by the page length.
  ASSERT_LT(ff + 1, seiten.size());
  EXPECT_NE(Finde(seiten[ff + 1], "_____ Kopf"), nullptr);
  for (size_t i = ff; i < seiten.size(); ++i)
    for (const auto& x : seiten[i].schritte) EXPECT_EQ(x.text.rfind("Seite: ", 0), std::string::npos);
}

TEST(Drucklayout, KopfblockHoechstensVierZeilen) {
  std::vector<std::string> z{"_____ A", "B", "C", "D", "E"};
  for (auto& x : Zeilen(100)) z.push_back(x);
  auto seiten = DruckSeitenAufbauen(z, {10, false});
  ASSERT_GE(seiten.size(), 2u);
  // Four lines and one empty line, then the next report line.
  const auto& s = seiten[1].schritte;
  ASSERT_GE(s.size(), 7u);
  EXPECT_EQ(s[1].text, "_____ A");
  EXPECT_EQ(s[4].text, "D");
  EXPECT_EQ(s[5].text, "");
  EXPECT_EQ(Finde(seiten[1], "E"), nullptr);
}

TEST(Drucklayout, VorschubAlleinGibtLeerenTitel) {
  auto seiten = DruckSeitenAufbauen({"A", "\f", "B"}, {10, false});
  ASSERT_EQ(seiten.size(), 2u);
  EXPECT_TRUE(seiten[1].schritte[0].fett);
  EXPECT_EQ(seiten[1].schritte[0].text, "");
  EXPECT_FALSE(seiten[1].schritte[1].fett);
}

TEST(Drucklayout, LogoBandBleibtOhneBild) {
  auto mit = DruckSeitenAufbauen({"A"}, {10, true});
  auto ohne = DruckSeitenAufbauen({"A"}, {10, false});
  EXPECT_EQ(mit[0].schritte[0].y - ohne[0].schritte[0].y, 200);
  auto bild = DruckSeitenAufbauen({"A"}, {10, true, 0, 800, 150});
  ASSERT_EQ(bild[0].schritte[0].art, DruckSchritt::Art::Logo);
  EXPECT_EQ(bild[0].schritte[0].breite, 800);  // 800 pixels cover 80 mm
}

TEST(Drucklayout, Schriftgrade) {
  EXPECT_EQ(SchriftgradAusText("8"), 8);
  for (const char* falsch : {"0", "5", "19", "-8", "x", ""}) EXPECT_FALSE(SchriftgradAusText(falsch)) << falsch;
}

}  // namespace
}  // namespace tessra
