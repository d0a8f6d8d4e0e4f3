// Wage tax of current pay and special payments, net pay and the amount paid out.
#include <gtest/gtest.h>

#include "tests/hilfen/Fensterstart.h"

using namespace tessra;
using namespace tessra::test;

namespace {

// An employee without contributions (B999), so that the special payment after
// contributions is the payment itself.
Rechnung OhneBeitraege(const char* j6, const char* sonderzahlung, int jahr = 2022) {
  // Edition and employee get the same year, and the edition is set before the Rechnung is built,
  // as in the tests below.
  SetzeAusgabeJahr(jahr);
  Rechnung r(Angestellter("2500", 2, jahr));
  r.f.SetzeText("mBSGRedit", "B999");
  // With this ticked, the typed sixth counts. Worked out from 2500 a month it would be 5000, and
  // the cases at 2100 could not be reached.
  r.f.SetzeHaken("JSmanuellCB", true);
  r.f.SetzeText("JahressechstelEdit", j6);
  r.f.SetzeText("SonderzahlungEdit", sonderzahlung);
  return r;
}

}  // namespace

// A sixth of up to 2100 leaves the payment untaxed and shows no allowance. Above that, a payment
// of up to 620 is free as a whole, and a larger one is reduced by what January left of the 620:
// with 500 used, 900 - 120 = 780, and 6 % of it is 46,80.
TEST(Sonderzahlungen, FreibetragUndFreigrenze) {
  struct Fall {
    const char *j6, *sz;
    bool ohneFreib;
    const char *bisherFreib, *freib, *grundl, *lst;
  } faelle[] = {
      {"5000", "500", false, "0", "500,00", "0,00", "0,00"},
      {"5000", "900", false, "0", "620,00", "280,00", "16,80"},
      {"5000", "900", false, "620", "0,00", "900,00", "54,00"},    // allowance of the year used up
      {"5000", "900", false, "500", "120,00", "780,00", "46,80"},
      {"5000", "900", true, "0", "0,00", "900,00", "54,00"},       // "o.Freib SZ"
      {"5000", "500", true, "0", "500,00", "0,00", "0,00"},        // not consulted up to 620
      {"2100", "900", false, "0", "0,00", "0,00", "0,00"},         // exemption limit
      {"2100,01", "900", false, "0", "620,00", "280,00", "16,80"},
      {"2100", "500", false, "0", "0,00", "0,00", "0,00"},
  };
  for (int jahr : {2022, 2023}) {
    for (const Fall& c : faelle) {
      // A new Rechnung for each case, since the January run added below would otherwise pile up in
      // the history and use up the allowance of later cases.
      Rechnung r = OhneBeitraege(c.j6, c.sz, jahr);
      FruehererLauf jan;
      jan.Monat = 1;
      jan.LstFreibetragSZ = D(c.bisherFreib);
      r.historie.Hinzufuegen(1, jahr, jan);
      r.f.SetzeHaken("ohneFreibSZCheckBox", c.ohneFreib);
      ASSERT_EQ(r.Berechnen(), Rechenergebnis::Berechnet);
      std::string fall = std::string(c.j6) + "/" + c.sz + "/" + c.bisherFreib + (c.ohneFreib ? " ohne" : "");
      EXPECT_EQ(r["LstFreibetragSZ"], c.freib) << fall;
      EXPECT_EQ(r["GrundlLstSZ"], c.grundl) << fall;
      EXPECT_EQ(r["LstSZ"], c.lst) << fall;
    }
  }
}

TEST(Sonderzahlungen, HoheSonderzahlungNachStufen) {
  SetzeAusgabeJahr(2022);
  // The sixth is twice the monthly average, 40,000, so the whole payment fits. Contributions stop
  // at the annual ceiling: 17.12 % of 11,340 is 1941,41. Less these and the allowance of 620,
  // 37,438.59 remains for the rate steps.
  Rechnung r(Angestellter("20000", 6, 2022));
  Monate(r.historie, 2022, 1, 5, "20000");
  r.f.SetzeText("SonderzahlungEdit", "40000");
  ASSERT_EQ(r.Berechnen(), Rechenergebnis::Berechnet);
  EXPECT_EQ(r["InnerhSechstelEdit"], "40000,00");
  EXPECT_EQ(r["SV_DN_SZ_GesamtEdit"], "1941,41");
  EXPECT_EQ(r["GrundlLstSZ"], "37438,59");
  // 24,380 at 6 % and 13,058.59 at 27 %.
  EXPECT_EQ(r["LstSZ"], "4988,62");

  // Earlier in the year 30,000 after contributions: the rest of the sixth
  // (40,000 - 31,941.41), above the annual ceiling, all of it at 27 %.
  Rechnung s(Angestellter("20000", 12, 2022));
  Monate(s.historie, 2022, 1, 11, "20000");
  // Index 5 is June, because Monate filled the list from January. The 30,000 left after
  // contributions already exceeds 620 + 24,380, so nothing in December can fall into the 6 % step.
  s.historie.eintraege[5].lauf.Sonderzahlung = D("31941,41");
  s.historie.eintraege[5].lauf.InnerhSechstel = D("31941,41");
  s.historie.eintraege[5].lauf.SV_DN_SZ_Gesamt = D("1941,41");
  s.historie.eintraege[5].lauf.LstFreibetragSZ = D("620");
  // Only 8,058.59 of the 10,000 fits into the rest of the sixth, and only that part reaches the
  // base checked below.
  s.f.SetzeText("SonderzahlungEdit", "10000");
  ASSERT_EQ(s.Berechnen(), Rechenergebnis::Berechnet);
  EXPECT_EQ(s["SV_DN_SZ_GesamtEdit"], "0,00");  // the annual ceiling is reached
  EXPECT_EQ(s["InnerhSechstelEdit"], "8058,59");
  EXPECT_EQ(s["GrundlLstSZ"], "8058,59");
  EXPECT_EQ(s["LstSZ"], "2175,82");
}

TEST(Lohnsteuer, HaendischeEingabe) {
  SetzeAusgabeJahr(2022);
  Rechnung r(Angestellter("2500", 6, 2022));
  Monate(r.historie, 2022, 1, 5, "2500");
  // With the box cleared, the four typed tax fields are input and keep their exact text. "2000"
  // without decimals shows that the field is not even rewritten.
  r.f.SetzeHaken("LstBerechnen", false);
  r.f.SetzeText("GrundlageLSTEdit", "2000");
  r.f.SetzeText("LohnsteuerBetragEdit", "111,11");
  r.f.SetzeText("GrundlLstSZ", "1000");
  r.f.SetzeText("LstSZ", "22,22");
  r.f.SetzeText("SonderzahlungEdit", "2500");
  ASSERT_EQ(r.Berechnen(), Rechenergebnis::Berechnet);
  EXPECT_EQ(r["LohnsteuerBetragEdit"], "111,11");
  EXPECT_EQ(r["GrundlageLSTEdit"], "2000");
  EXPECT_EQ(r["LstSZ"], "22,22");
  EXPECT_EQ(r["GrundlLstSZ"], "1000");
  EXPECT_EQ(r["LstFreibetragSZ"], "620,00");  // still computed
  // The totals still follow from the typed amounts: 111,11 + 22,22.
  EXPECT_EQ(r["LstGesamt"], "133,33");
  EXPECT_EQ(r["NettoBetragEdit"], "3985,67");  // 5000 - 881 - 133.33
}

// The family bonus reduces only the tax on current pay, down to zero.
TEST(Lohnsteuer, FamilienbonusNurAufLaufendeSteuer) {
  SetzeAusgabeJahr(2022);
  Rechnung r(Angestellter("1800", 6, 2022));
  Monate(r.historie, 2022, 1, 5, "1800");
  r.f.SetzeText("SonderzahlungEdit", "1800");
  // This field is input and result at once: after the calculation it holds the part of the bonus
  // that was used, here 88,81 of 125. The total is then the tax on the special payment alone.
  r.f.SetzeText("FABObetragEdit", "125");
  ASSERT_EQ(r.Berechnen(), Rechenergebnis::Berechnet);
  EXPECT_EQ(r["SV_DN_GesamtEdit"], "272,16");
  EXPECT_EQ(r["SV_DN_SZ_GesamtEdit"], "254,16");
  EXPECT_EQ(r["LohnsteuerBetragEdit"], "88,81");
  EXPECT_EQ(r["LstSZ"], "55,55");
  EXPECT_EQ(r["FABObetragEdit"], "88,81");
  EXPECT_EQ(r["LstGesamt"], "55,55");

  // No tax on current pay means nothing to reduce: the typed bonus falls to zero and the total
  // does not turn negative.
  Rechnung s(Angestellter("1000", 1, 2023));
  s.f.SetzeText("FABObetragEdit", "166,68");
  ASSERT_EQ(s.Berechnen(), Rechenergebnis::Berechnet);
  EXPECT_EQ(s["LohnsteuerBetragEdit"], "0,00");
  EXPECT_EQ(s["FABObetragEdit"], "0,00");
  EXPECT_EQ(s["LstGesamt"], "0,00");
}

TEST(Lohnsteuer, AlleinverdienerErstMitKind) {
  SetzeAusgabeJahr(2023);
  for (int kinder : {0, 1}) {
    Rechnung r(Angestellter("2500", 1, 2023));
    // Ticked in both rounds, so the number of children alone decides whether the credit is given.
    r.f.SetzeHaken("Alleinverdiener", true);
    r.f.SetzeText("AnzahlKinderEdit", std::to_string(kinder));
    ASSERT_EQ(r.Berechnen(), Rechenergebnis::Berechnet);
    // 221.38 without the credit; with one child 520 / 12 less.
    EXPECT_EQ(r["LohnsteuerBetragEdit"], kinder == 0 ? "221,38" : "178,05");
  }
}

TEST(Netto, FreibetraegePendlerUndAuszahlung) {
  SetzeAusgabeJahr(2022);
  Rechnung r(Angestellter("2500", 1, 2022));
  r.f.SetzeText("FreibetragEdit", "50");
  r.f.SetzeText("NormArbeitszeitEdit", "58");
  r.f.SetzeText("freiwillBeitrEdit", "10");
  r.f.SetzeText("BPEND_Edit", "120");
  r.f.SetzeHaken("CheckBox32", true);
  r.f.SetzeText("ServiceEntgelt_eCardEdit", "12,95");
  r.f.SetzeText("SpesenersatzEdit", "40");
  r.f.SetzeText("VorschussEdit", "100");
  r.f.SetzeText("ExekutionEdit", "30");
  r.f.SetzeText("SonstSZEdit", "300");
  r.f.SetzeText("SonstSZSVEdit", "20");
  // The same 100 is entered as total, tax-free and contribution-free: it raises gross pay to 2600
  // but drops out of both bases.
  r.abrechnung.lohnarten.SummeLohnarten = D("100");
  r.abrechnung.lohnarten.SummeLohnartenLstFrei = D("100");
  r.abrechnung.lohnarten.SummeLohnartenSVFrei = D("100");
  ASSERT_EQ(r.Berechnen(), Rechenergebnis::Berechnet);
  EXPECT_EQ(r["BruttoEdit"], "2600,00");
  EXPECT_EQ(r["BruttoGesamtEdit"], "2900,00");
  EXPECT_EQ(r["SVFreibetragEdit"], "100,00");
  EXPECT_EQ(r["SVBeitragsgrundlageEdit"], "2500,00");
  // 453 on current pay plus the 20 typed for the other special payment.
  EXPECT_EQ(r["SV_AbzGesEdit"], "473,00");
  // 50 + 58 + 10 typed above, plus the tax-free 100.
  EXPECT_EQ(r["FreibetrEdit"], "218,00");
  EXPECT_EQ(r["KrankenschEdit"], "10,00");
  // 2600 - 453 - 218 - 12.95
  EXPECT_EQ(r["GrundlageLSTEdit"], "1916,05");
  EXPECT_EQ(r["LohnsteuerBetragEdit"], "214,97");
  EXPECT_EQ(r.abrechnung.werte.Pendlereuro.Text(2), "10,00");
  // Compared as a number, so the field's format is left open. The 300 adds no tax to the total.
  EXPECT_EQ(D(r["SonstSZLSTEdit"].c_str()), Dezimal());
  EXPECT_EQ(r["LstGesamt"], "204,97");
  // 2900 - 473 - 204,97. The 12,95 lowers the tax base and the payout, but not the net pay.
  EXPECT_EQ(r["NettoBetragEdit"], "2222,03");
  // + 40 - 100 - 30 - 10 - 12.95
  EXPECT_EQ(r["AuszahlungsbetragEdit"], "2109,08");
}
