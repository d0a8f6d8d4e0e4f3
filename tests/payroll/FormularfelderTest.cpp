/*
 * Checks the way from the text of a form field to a decimal number and back. ZahlAusText reads the
 * text and gives nothing for what is not a number or is too large; Zahl, Ganzzahl and SetzeBetrag
 * turn such a case into a Konvertierungsfehler that carries the field. In the other direction
 * SetzeBetrag rounds an exact fraction, writes it with a decimal comma and returns the rounded
 * value.
 */
#include <gtest/gtest.h>

#include "payroll/fach/Formularfelder.h"
#include "store/Eingabe.h"

using namespace tessra;

TEST(Formularfelder, ZahlenMitDezimalkomma) {
  EXPECT_EQ(ZahlAusText("1234,5"), Dezimal::AusCent(123450));
  // The raw unit is a millionth: -5000 / 1000000 = -0,005.
  EXPECT_EQ(ZahlAusText("-0,005"), Dezimal::AusRoh(-5000));
  EXPECT_EQ(ZahlAusText(" 7 "), Dezimal(7));
  EXPECT_EQ(ZahlAusText("1,5E2"), Dezimal(150));
  EXPECT_EQ(ZahlAusText("25e-1"), Dezimal::AusCent(250));
  for (const char* kein : {"", "   ", "12.5", "1,2,3", ",", "-", "1.000,00", "abc", "1e"})
    EXPECT_FALSE(ZahlAusText(kein).has_value()) << kein;
}

TEST(Formularfelder, KonvertierungsfehlerNenntDenText) {
  Formularfelder f;
  f.SetzeText("GehaltEdit", "12.5");
  try {
    f.Zahl("GehaltEdit");
    FAIL();
  } catch (const Konvertierungsfehler& e) {
    // The message quotes the text as typed, and Feld() tells the caller which field it stands in.
    EXPECT_STREQ(e.what(), "'12.5' ist kein gültiger Fließkommawert");
    EXPECT_EQ(e.Feld(), "GehaltEdit");
  }
  f.SetzeText("TageMaxSV", "3x");
  EXPECT_THROW(f.Ganzzahl("TageMaxSV"), Konvertierungsfehler);
}

TEST(Formularfelder, BetraegeGerundetUndZurueckgelesen) {
  Formularfelder f;
  // 455,265 lies exactly between two cents and is rounded away from zero to 455,27; likewise
  // -0,005 below becomes -0,01.
  EXPECT_EQ(f.SetzeBetrag("X", Bruch(Dezimal::AusRoh(455265000))), Dezimal::AusCent(45527));
  EXPECT_EQ(f.Text("X"), "455,27");
  f.SetzeBetrag("X", -Bruch(Dezimal::AusRoh(5000)));
  EXPECT_EQ(f.Text("X"), "-0,01");
  f.SetzeBetrag("X", Bruch(0));
  EXPECT_EQ(f.Text("X"), "0,00");
  f.SetzeBetrag("X", Bruch(Dezimal::AusRoh(38250000)), 4);
  EXPECT_EQ(f.Text("X"), "38,2500");
}

TEST(Formularfelder, AllgemeinesFormat) {
  EXPECT_EQ((Bruch(15000) * 2 / 6).AllgemeinText(), "5000");
  // Shortened to 15 significant digits: four before the comma and eleven behind it. Trailing zeros
  // are dropped, as 5000 and -1,5 show.
  EXPECT_EQ((Bruch(7500) * 2 / 7).AllgemeinText(), "2142,85714285714");
  EXPECT_EQ(Bruch(Dezimal::AusCent(-150)).AllgemeinText(), "-1,5");
  EXPECT_EQ(Bruch(0).AllgemeinText(), "0");
}

// Far beyond any amount (a pasted account number, a slip on the keyboard): no
// number, instead of a value that no longer fits and turns into another one.
TEST(Formularfelder, UebergrosseWerteSindKeineBetraege) {
  EXPECT_EQ(ZahlAusText("9999999999,99"), Dezimal::AusCent(999999999999));
  EXPECT_EQ(ZahlAusText("-9999999999,99"), -Dezimal::AusCent(999999999999));
  for (const char* zuGross : {"10000000000", "1904300234573201", "-25000000000000", "1e13", "99999999999999999999"})
    EXPECT_FALSE(ZahlAusText(zuGross).has_value()) << zuGross;

  // A product beyond it stops at the field it would be written to.
  Formularfelder f;
  try {
    // 100000 * 999999999 = 99999999900000 is still exact as a fraction; the limit applies only on
    // writing. The exception comes before the text is set, so the field stays empty.
    f.SetzeBetrag("LohnNormalstundenEdit", Bruch(Dezimal(100000)) * Dezimal(999999999));
    FAIL();
  } catch (const Konvertierungsfehler& e) {
    EXPECT_EQ(e.Feld(), "LohnNormalstundenEdit");
    EXPECT_STREQ(e.what(), "'99999999900000' ist kein gültiger Fließkommawert");
  }
  EXPECT_EQ(f.Text("LohnNormalstundenEdit"), "");
}
