// Whole months of an employee with the year's history, both editions.
#include <gtest/gtest.h>

#include "tests/hilfen/Fensterstart.h"

using namespace tessra;
using namespace tessra::test;

namespace {

// A window field and the exact text expected in it. Decimals are part of the check: some fields
// show "5000", others "2500,00" or "76,5000".
struct Erwartet {
  const char* feld;
  const char* text;
};

// Uses EXPECT and names the field, so one run reports each deviating field. Call it after a
// successful Berechnen, because it only reads what the window shows.
void Pruefe(const Rechnung& r, std::initializer_list<Erwartet> soll) {
  for (const Erwartet& e : soll) EXPECT_EQ(r[e.feld], e.text) << e.feld;
}

}  // namespace

// Current pay only, March, with January and February stored.
TEST(Monate, NurLaufenderBezug) {
  for (int jahr : {2022, 2023}) {
    SetzeAusgabeJahr(jahr);
    Rechnung r(Angestellter("2500", 3, jahr));
    Monate(r.historie, jahr, 1, 2, "2500");
    ASSERT_EQ(r.Berechnen(), Rechenergebnis::Berechnet);
    // Contributions are 18.12 % of 2500, and the tax base is the remaining 2047. The sixth is
    // twice the average of the three months. Pay of 2500 lies above the low-income brackets, which
    // shows as an empty group and a plain "0".
    Pruefe(r, {{"BruttoEdit", "2500,00"},
               {"JahressechstelEdit", "5000"},
               {"SummeSonderZlgEdit", "0,00"},
               {"SummeLstFreibetrSZEdit", "0"},
               {"BruttoGesamtEdit", "2500,00"},
               {"SVBeitragsgrundlageEdit", "2500,00"},
               {"SVBeitragsGrundlageSonderzahlungEdit", "0,00"},
               {"DNAnteilEdit", "17,12"},
               {"BetragDNAnteilEdit", "453,00"},
               {"SV_DN_GesamtEdit", "453,00"},
               {"AMPFG_RueckVerrGruppeEdit", ""},
               {"AMPFG_RueckVerrBetragEdit", "0"},
               {"SV_AbzGesEdit", "453,00"},
               {"GrundlageLSTEdit", "2047,00"},
               {"LstSZ", "0,00"},
               {"BMVGbetragEdit", "0,00"}});
    // Contributions are equal in both editions; only the tariff differs, and with it the tax, the
    // net pay and the payout.
    if (jahr == 2022)
      Pruefe(r, {{"LohnsteuerBetragEdit", "257,53"}, {"LstGesamt", "257,53"}, {"NettoBetragEdit", "1789,47"},
                 {"AuszahlungsbetragEdit", "1789,47"}});
    else
      Pruefe(r, {{"LohnsteuerBetragEdit", "221,38"}, {"LstGesamt", "221,38"}, {"NettoBetragEdit", "1825,62"},
                 {"AuszahlungsbetragEdit", "1825,62"}});
    // An ordinary month must go through without any message or question to the clerk.
    EXPECT_TRUE(r.fragen.meldungen.empty());
    EXPECT_TRUE(r.fragen.fragen.empty());
    // Comes after Berechnen, since it works from the filled window and the calculated values.
    Speicherwerte s = SpeicherwerteBerechnen(r.f, r.abrechnung.werte, r.abrechnung.lohnarten);
    EXPECT_EQ(s.KUGrundlage, D("2500"));
    EXPECT_EQ(s.WFGrundlage, D("2500"));
    EXPECT_EQ(s.IEGrundlage, D("2500"));
    EXPECT_EQ(s.LKGrundlage, Dezimal());
    // The rate for special payments is 1,5 points below the one for current pay in both years.
    EXPECT_EQ(s.mBGMSatzLfd, jahr == 2022 ? D("39,25") : D("39,15"));
    EXPECT_EQ(s.mBGMSatzSZ, jahr == 2022 ? D("37,75") : D("37,65"));
  }
}

// A special payment in June: within the sixth, allowance 620, 6 %.
TEST(Monate, SonderzahlungImJuni) {
  for (int jahr : {2022, 2023}) {
    SetzeAusgabeJahr(jahr);
    Rechnung r(Angestellter("2500", 6, jahr));
    Monate(r.historie, jahr, 1, 5, "2500");
    r.f.SetzeText("SonderzahlungEdit", "2500");
    r.f.SetzeHaken("BMVGcheckBox", true);
    ASSERT_EQ(r.Berechnen(), Rechenergebnis::Berechnet);
    // The special payment is charged 17.12 %, one point less than current pay: 428. Then 2500 -
    // 428 - 620 = 1452, and 6 % of it is 87,12. The provision contribution is 1.53 % of both
    // payments together, shown with four decimals.
    Pruefe(r, {{"JahressechstelEdit", "5000"},
               {"InnerhSechstelEdit", "2500,00"},
               {"SueberschreitungEdit", "0,00"},
               {"BruttoGesamtEdit", "5000,00"},
               {"SVBeitragsGrundlageSonderzahlungEdit", "2500,00"},
               {"BetragDNAnteilSonderZEdit", "428,00"},
               {"SV_DN_SZ_GesamtEdit", "428,00"},
               {"SV_AbzGesEdit", "881,00"},
               {"LstFreibetragSZ", "620,00"},
               {"GrundlLstSZ", "1452,00"},
               {"LstSZ", "87,12"},
               {"BMVGbetragEdit", "76,5000"}});
    // The tax on the special payment is the same in both editions, so the totals differ only by
    // the tax on current pay: 257,53 + 87,12 against 221,38 + 87,12.
    if (jahr == 2022)
      Pruefe(r, {{"LstGesamt", "344,65"}, {"NettoBetragEdit", "3774,35"}});
    else
      Pruefe(r, {{"LstGesamt", "308,50"}, {"NettoBetragEdit", "3810,50"}});
    Speicherwerte s = SpeicherwerteBerechnen(r.f, r.abrechnung.werte, r.abrechnung.lohnarten);
    // This base includes the special payment, while KUGrundlage covers current pay alone.
    EXPECT_EQ(s.IEGrundlage, D("5000"));
    EXPECT_EQ(s.KUGrundlage, D("2500"));
  }
}

// Pay above the monthly ceiling.
TEST(Monate, UeberDerHoechstbeitragsgrundlage) {
  SetzeAusgabeJahr(2022);
  Rechnung r(Angestellter("6500", 3, 2022));
  Monate(r.historie, 2022, 1, 2, "6500");
  ASSERT_EQ(r.Berechnen(), Rechenergebnis::Berechnet);
  // The ceiling caps the contribution base only. 18.12 % of 5670 is 1027,40, and this is deducted
  // from the full 6500, so the pay above the ceiling is still taxed.
  Pruefe(r, {{"JahressechstelEdit", "13000"},
             {"SVBeitragsgrundlageEdit", "5670,00"},
             {"fiktiveBMGedit", "0,00"},
             {"SV_DN_GesamtEdit", "1027,40"},
             {"GrundlageLSTEdit", "5472,60"},
             {"LohnsteuerBetragEdit", "1671,98"},
             {"NettoBetragEdit", "3800,62"}});

  SetzeAusgabeJahr(2023);
  Rechnung s(Angestellter("6500", 3, 2023));
  Monate(s.historie, 2023, 1, 2, "6500");
  ASSERT_EQ(s.Berechnen(), Rechenergebnis::Berechnet);
  Pruefe(s, {{"SVBeitragsgrundlageEdit", "5850,00"},
             {"SV_DN_GesamtEdit", "1060,02"},
             {"GrundlageLSTEdit", "5439,98"},
             {"LohnsteuerBetragEdit", "1560,34"},
             {"NettoBetragEdit", "3879,64"}});
}

// December: the second special payment meets the annual ceiling and the
// year's allowance is used up.
TEST(Monate, DezemberSonderzahlungErreichtJahreshoechstgrenze) {
  SetzeAusgabeJahr(2022);
  Rechnung r(Angestellter("6500", 12, 2022));
  Monate(r.historie, 2022, 1, 11, "6500");
  // June is set up as its own run would have left it: 17.12 % of 6500 is 1112,80, and the whole
  // 620 is used. The December results depend on each of these four values.
  FruehererLauf& juni = r.historie.eintraege[5].lauf;
  juni.Sonderzahlung = D("6500");
  juni.InnerhSechstel = D("6500");
  juni.SV_DN_SZ_Gesamt = D("1112,80");
  juni.LstFreibetragSZ = D("620");
  r.f.SetzeText("SonderzahlungEdit", "6500");
  ASSERT_EQ(r.Berechnen(), Rechenergebnis::Berechnet);
  // June used 6500 of the annual ceiling of 11,340, so 4840 is left to charge. The sixth of 13,000
  // is filled exactly, hence no excess. With no allowance left, 6500 - 828,61 is taxed in full at
  // 6 %.
  Pruefe(r, {{"JahressechstelEdit", "13000"},
             {"SummeSonderZlgEdit", "6500,00"},
             {"SummeLstFreibetrSZEdit", "620"},
             {"InnerhSechstelEdit", "6500,00"},
             {"SueberschreitungEdit", "0,00"},
             {"SVBeitragsGrundlageSonderzahlungEdit", "4840,00"},
             {"SV_DN_SZ_GesamtEdit", "828,61"},
             {"LstFreibetragSZ", "0,00"},
             {"GrundlLstSZ", "5671,39"},
             {"LstSZ", "340,28"},
             {"LstGesamt", "2012,26"},
             {"NettoBetragEdit", "9131,73"}});
  Speicherwerte s = SpeicherwerteBerechnen(r.f, r.abrechnung.werte, r.abrechnung.lohnarten);
  // Both capped bases together: 5670 + 4840.
  EXPECT_EQ(s.IEGrundlage, D("10510"));

  // 2023: ceiling 11700, so 5200 of the December payment is charged.
  SetzeAusgabeJahr(2023);
  Rechnung t(Angestellter("6500", 12, 2023));
  Monate(t.historie, 2023, 1, 11, "6500");
  FruehererLauf& juni23 = t.historie.eintraege[5].lauf;
  juni23.Sonderzahlung = D("6500");
  juni23.InnerhSechstel = D("6500");
  juni23.SV_DN_SZ_Gesamt = D("1112,80");
  juni23.LstFreibetragSZ = D("620");
  t.f.SetzeText("SonderzahlungEdit", "6500");
  ASSERT_EQ(t.Berechnen(), Rechenergebnis::Berechnet);
  Pruefe(t, {{"SVBeitragsGrundlageSonderzahlungEdit", "5200,00"},
             {"SV_DN_SZ_GesamtEdit", "890,24"},
             {"GrundlLstSZ", "5609,76"},
             {"LstSZ", "336,59"}});
}

// Low income: the unemployment contribution is reduced by 3 %.
TEST(Monate, GeringesEinkommenMitMinderung) {
  SetzeAusgabeJahr(2022);
  Rechnung r(Angestellter("1800", 3, 2022));
  ASSERT_EQ(r.Berechnen(), Rechenergebnis::Berechnet);
  // The reduction is kept as a negative amount: 18.12 % of 1800 is 326,16, less 54,00 gives
  // 272,16. The tax base uses the reduced contribution, so the reduction also raises the tax.
  Pruefe(r, {{"AMPFG_SVGrundlageEdit", "1800,00"},
             {"AMPFG_RueckVerrGruppeEdit", "N25a"},
             {"AMPFG_RueckVerrBetragEdit", "-54,00"},
             {"SV_DN_GesamtEdit", "272,16"},
             {"GrundlageLSTEdit", "1527,84"},
             {"LohnsteuerBetragEdit", "88,81"},
             {"NettoBetragEdit", "1439,03"}});
  SetzeAusgabeJahr(2023);
  Rechnung s(Angestellter("1800", 3, 2023));
  ASSERT_EQ(s.Berechnen(), Rechenergebnis::Berechnet);
  Pruefe(s, {{"AMPFG_RueckVerrGruppeEdit", "N25a"},
             {"SV_DN_GesamtEdit", "272,16"},
             {"LohnsteuerBetragEdit", "73,40"},
             {"NettoBetragEdit", "1454,44"}});
}

// An apprentice (B045): 13.12 %, the apprentice column of the reduction.
TEST(Monate, Lehrling) {
  for (int jahr : {2022, 2023}) {
    SetzeAusgabeJahr(jahr);
    Rechnung r(Angestellter("900", 9, jahr));
    // These two entries turn the employee into an apprentice and must be made before the
    // calculation.
    r.f.SetzeText("mBSGRedit", "B045");
    r.f.SetzeText("BeitragsgruppeComboBox", "A3x");
    Monate(r.historie, jahr, 1, 8, "900");
    ASSERT_EQ(r.Berechnen(), Rechenergebnis::Berechnet);
    // The reduction here is 1.2 % of 900, not the 3 % of the test above: 118,08 - 10,80 = 107,28.
    Pruefe(r, {{"BetragDNAnteilEdit", "118,08"},
               {"AMPFG_RueckVerrGruppeEdit", "N25d"},
               {"AMPFG_RueckVerrBetragEdit", "-10,80"},
               {"SV_DN_GesamtEdit", "107,28"},
               {"GrundlageLSTEdit", "792,72"},
               {"LohnsteuerBetragEdit", "0,00"},
               {"NettoBetragEdit", "792,72"}});
  }
  // Third bracket: group N25c without reduction.
  SetzeAusgabeJahr(2022);
  Rechnung r(Angestellter("2100", 2, 2022));
  r.f.SetzeText("mBSGRedit", "B139");
  ASSERT_EQ(r.Berechnen(), Rechenergebnis::Berechnet);
  // Within the brackets the group is named even when nothing is deducted, and the amount reads
  // "0,00". Above them, as with 2500 in the first test, the group is empty.
  Pruefe(r, {{"AMPFG_RueckVerrGruppeEdit", "N25c"}, {"AMPFG_RueckVerrBetragEdit", "0,00"}});
}

// An exact half cent rounds away from zero: 18.12 % of 2512.50 is 455.265.
TEST(Monate, HalberCentWirdAufgerundet) {
  for (int jahr : {2022, 2023}) {
    SetzeAusgabeJahr(jahr);
    Rechnung r(Angestellter("2512,5", 1, jahr));
    ASSERT_EQ(r.Berechnen(), Rechenergebnis::Berechnet);
    // Rounding half to even would give 455,26, as would a binary fraction just below the half. The
    // tax base is then taken from the rounded amount: 2512,50 - 455,27.
    EXPECT_EQ(r["BetragDNAnteilEdit"], "455,27");
    EXPECT_EQ(r["GrundlageLSTEdit"], "2057,23");
  }
}

// Year-to-date sums of the manual annual-sixth aid: partial runs 0 and 1 only.
TEST(Monate, BezuegeBisher) {
  SetzeAusgabeJahr(2022);
  Rechnung r(Angestellter("2000", 4, 2022));
  Monate(r.historie, 2022, 1, 3, "2000");
  // The sum of special payments is built from InnerhSechstel; Sonderzahlung is not set in these
  // entries.
  r.historie.eintraege[0].lauf.InnerhSechstel = D("500");
  // Two partial runs besides February's main run, equal in their amounts, so the sums show which
  // of them was counted.
  for (int teil : {1, 2}) {
    FruehererLauf l;
    l.Monat = 2;
    l.Teilabrechnung = teil;
    l.Brutto = D("100");
    l.InnerhSechstel = D("50");
    r.historie.Hinzufuegen(1, 2022, l);
  }
  r.f.SetzeText("SonderzahlungEdit", "300");
  ASSERT_EQ(r.Berechnen(), Rechenergebnis::Berechnet);
  // Both sums include the month being calculated: 3 x 2000 + 100 + 2000 = 8100, and 500 + 50 + 300
  // = 850. Counting partial run 2 as well would give 8200 and 900.
  EXPECT_EQ(*r.abrechnung.LfdBezuegeBisher(), D("8100"));
  EXPECT_EQ(*r.abrechnung.SonderzahlungenBisher(), D("850"));
  // The annual sixth counts every partial run: (8000 + 200) x 2 / 4.
  EXPECT_EQ(r["JahressechstelEdit"], "4100");
}
