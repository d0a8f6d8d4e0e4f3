#include "ui/fach/DruckOptionen.h"

#include <gtest/gtest.h>

#include "tests/hilfen/Testordner.h"

namespace tessra {
namespace {

class DruckOptionenDatei : public test::Datenordner {};

TEST_F(DruckOptionenDatei, StartwerteAlsEineZeileOhneZeilenende) {
  DruckOptionen o = DruckOptionenStart(2022, 2022);
  o.DB = std::string("5,5");  // last, after the fields that were always there; field 2 keeps its old "4,5"
  ASSERT_TRUE(DruckOptionenSpeichern(ordner_, "DEMO", o, 2022));
  EXPECT_EQ(Lesen(ordner_ / "DEMODruOpt.dat"), "3;4,5;0,42;1;4;0;2;0;0,00;0;0,00;0,00;6;0;5,5;2022");
  EXPECT_FALSE(Da(ordner_ / "DEMO20221DGADruOpt.dat"));  // only while the levy fields are shown
}

TEST_F(DruckOptionenDatei, RundreiseByteGenau) {
  DruckOptionen o = DruckOptionenStart(2023, 2023);
  o.Kommunalst = std::string("2,5");
  o.DZ = std::string("0,36");
  o.DGAAnzMitarb = std::string("17");
  o.Wochen = std::string("4,33");
  o.DGAabzug = std::string("1");
  o.DGABeitrag = std::string("2");
  o.AnzMalusArb = std::string("3");
  o.MalusArb = std::string("1.000,50");
  o.AnzMalusAng = std::string("4");
  o.MalusAng = std::string("-7");
  o.unbezUrl = std::string("12,34");
  o.Zeilen = std::string("9");
  o.befreitDGA = std::string("2");
  o.DB = std::string("3,9");  // no pay-setting rule lowers this employer's rate
  ASSERT_TRUE(DruckOptionenSpeichern(ordner_, "DEMO", o, 2023));
  std::string geschrieben = Lesen(ordner_ / "DEMODruOpt.dat");

  DruckOptionen neu = DruckOptionenStart(2023, 2023);
  neu.DB = std::string("9");
  DruckOptionenLaden(ordner_, "DEMO", neu, 2023);
  EXPECT_EQ(neu.DB, "3,9");  // the rate typed last, not the edition's proposal
  ASSERT_TRUE(DruckOptionenSpeichern(ordner_, "DEMO", neu, 2023));
  EXPECT_EQ(Lesen(ordner_ / "DEMODruOpt.dat"), geschrieben);

  // Another employer without options of its own gets the proposal, not this employer's rate.
  DruckOptionenLaden(ordner_, "ANDERE", neu, 2023);
  EXPECT_EQ(neu.DB, "3,7");
  EXPECT_EQ(neu.Kommunalst, "2,5");  // the rest stays as the window holds it
}

// Each edition saves its own year's rate and keeps the other's: 4,1 typed in 2023, the 2022 edition
// proposes and keeps 3,9, and 2023 gets 4,1 back.
TEST_F(DruckOptionenDatei, DBSatzJeAusgabejahr) {
  DruckOptionen o = DruckOptionenStart(2023, 2023);
  o.DB = std::string("4,1");
  ASSERT_TRUE(DruckOptionenSpeichern(ordner_, "DEMO", o, 2023));
  DruckOptionen alt = DruckOptionenStart(2022, 2022);
  DruckOptionenLaden(ordner_, "DEMO", alt, 2022);
  EXPECT_EQ(alt.DB, "3,9");
  ASSERT_TRUE(DruckOptionenSpeichern(ordner_, "DEMO", alt, 2022));
  EXPECT_EQ(Lesen(ordner_ / "DEMODruOpt.dat"), "3;4,5;0,42;1;4;0;2;0;0,00;0;0,00;0,00;6;0;3,9;2022;4,1;2023");
  DruckOptionen neu = DruckOptionenStart(2023, 2023);
  DruckOptionenLaden(ordner_, "DEMO", neu, 2023);
  EXPECT_EQ(neu.DB, "4,1");
  neu.DB = std::string("4,0");
  ASSERT_TRUE(DruckOptionenSpeichern(ordner_, "DEMO", neu, 2023));
  EXPECT_EQ(Lesen(ordner_ / "DEMODruOpt.dat"), "3;4,5;0,42;1;4;0;2;0;0,00;0;0,00;0,00;6;0;4,0;2023;3,9;2022");
}

TEST(DruckOptionenLesen, KurzeUndLeereFelder) {
  DruckOptionen o;
  o.befreitDGA = std::string("5");
  o.Kommunalst = std::string("3");
  DruckOptionenAusText(";x;0,42;1;4;0;2;0;0,00;0;0,00;0,00;6", o, 2022);
  EXPECT_EQ(o.Kommunalst, "0");  // an empty field arrives as "0"
  EXPECT_EQ(o.DB, "3,9");
  EXPECT_EQ(o.Zeilen, "6");
  EXPECT_EQ(o.befreitDGA, "5");  // 13 fields keep it

  DruckOptionenAusText("7;4,5;0,1", o, 2022);  // ends early: the rest becomes "0"
  EXPECT_EQ(o.Kommunalst, "7");
  EXPECT_EQ(o.Zeilen, "0");
  EXPECT_EQ(o.unbezUrl, "0");

  // The rate saved for the edition's year; none for it, one without a year (it may be another
  // edition's) or one that is no number: the edition's proposal.
  const std::string vorne = "3;4,5;0,42;1;4;0;2;0;0,00;0;0,00;0,00;6;0";
  struct {
    std::string rest;
    const char *db2022, *db2023;
  } faelle[] = {
      {"", "3,9", "3,7"},
      {";4,1", "3,9", "3,7"},
      {";4,1;2023", "3,9", "4,1"},
      {";4,1;2023;3,5;2022", "3,5", "4,1"},
      {";3,5;2022;4,1;2023", "3,5", "4,1"},
      {";x;2023", "3,9", "3,7"},
      {";;2023", "3,9", "3,7"},
      {";-;2023", "3,9", "3,7"},
      {";4,1;23", "3,9", "3,7"},
  };
  for (const auto& f : faelle) {
    DruckOptionenAusText(vorne + f.rest, o, 2022);
    EXPECT_EQ(o.DB, f.db2022) << f.rest;
    DruckOptionenAusText(vorne + f.rest, o, 2023);
    EXPECT_EQ(o.DB, f.db2023) << f.rest;
  }

  DruckOptionen unberuehrt;
  unberuehrt.DB = std::string("1");
  DruckOptionenAusText("", unberuehrt, 2022);
  EXPECT_EQ(unberuehrt.DB, "3,9");
  EXPECT_EQ(unberuehrt.Kommunalst, "3");
}

TEST_F(DruckOptionenDatei, MonatlicheDGADateiNurFuerDenMonat) {
  DruckOptionen o = DruckOptionenStart(2022, 2022);
  o.Jahr = std::string("2022");
  o.MonatVon = std::string("3");
  o.DGAAnzMitarbSichtbar = true;
  Schreiben(ordner_ / "DEMO20224DGADruOpt.dat", "alt");
  ASSERT_TRUE(DruckOptionenSpeichern(ordner_, "DEMO", o, 2022));
  EXPECT_EQ(Lesen(ordner_ / "DEMO20223DGADruOpt.dat"), "1;4;0;2;0");
  EXPECT_EQ(Lesen(ordner_ / "DEMO20224DGADruOpt.dat"), "alt");
}

TEST_F(DruckOptionenDatei, OhneFreibetragMarke) {
  OhneFreibetragMarkieren(ordner_, "DEMO", true);
  EXPECT_EQ(Lesen(ordner_ / "DEMO_ohneFreibKommSt.opt"), "DEMO ohne Freibetrag f\xfcr KommSt berechnen");
  EXPECT_TRUE(OhneFreibetragMarkiert(ordner_, "DEMO"));
  OhneFreibetragMarkieren(ordner_, "DEMO", false);
  EXPECT_FALSE(OhneFreibetragMarkiert(ordner_, "DEMO"));
}

TEST(DruckOptionenStart, JahrVorschlag) {
  EXPECT_EQ(DruckOptionenStart(2022, 2022).Jahr, "2022");
  EXPECT_EQ(DruckOptionenStart(2022, 2023).Jahr, "2022");  // the edition kept for its own year
  EXPECT_EQ(DruckOptionenStart(2023, 2026).Jahr, "2023");
  EXPECT_EQ(DruckOptionenStart(2022, 2021).Jahr, "2021");
  EXPECT_EQ(DruckOptionenStart(2022, 2020).Jahr, "2022");  // a clock far behind
  EXPECT_EQ(DruckOptionenStart(2023, 2021).Jahr, "2023");
  EXPECT_EQ(DruckOptionenStart(2023, 2023).DB, "3,7");
}

}  // namespace
}  // namespace tessra
