// Contribution bases with their ceilings, the employee's contributions, the
// low-income reduction and the 20 % special case.
#include <gtest/gtest.h>

#include "tests/hilfen/Fensterstart.h"

using namespace tessra;
using namespace tessra::test;

TEST(Beitragsgrundlage, Hoechstgrenzen) {
  // The ceiling is a daily amount times the insured days: 189 x 15 = 2835 for 2022 and 195 x 15 =
  // 2925 for 2023. A free contract without a claim to special payments has the higher ceiling,
  // 6615 and 6825 for 30 days; with the claim the ordinary one holds.
  struct Fall {
    int jahr;
    const char* gehalt;
    const char* tage;
    bool frei, szAnspruch;
    const char* grundlage;
  } faelle[] = {
      {2022, "2835", "15", false, false, "2835,00"},  // exactly at the ceiling: not capped
      {2022, "3000", "15", false, false, "2835,00"},
      {2023, "3000", "15", false, false, "2925,00"},
      {2022, "6000", "30", true, true, "5670,00"},
      {2023, "6000", "30", true, true, "5850,00"},
      {2022, "7000", "30", true, false, "6615,00"},
      {2023, "7000", "30", true, false, "6825,00"},
  };
  for (const Fall& c : faelle) {
    // The year is set before the calculation is built, as its rates and ceilings depend on it.
    SetzeAusgabeJahr(c.jahr);
    Rechnung r(Angestellter(c.gehalt, 1, c.jahr));
    r.f.SetzeText("TageMaxSV", c.tage);
    r.f.SetzeHaken("freierDNcheckBox", c.frei);
    r.f.SetzeHaken("SZanspruchCheckBox", c.szAnspruch);
    ASSERT_EQ(r.Berechnen(), Rechenergebnis::Berechnet);
    EXPECT_EQ(r["SVBeitragsgrundlageEdit"], c.grundlage) << c.jahr << " " << c.gehalt;
    // Without an earlier contribution base there is no notional base either.
    EXPECT_EQ(r["fiktiveBMGedit"], "0,00");
  }
}

TEST(Beitragsgrundlage, NKandUndAltersteilzeit) {
  SetzeAusgabeJahr(2022);
  Rechnung r(Angestellter("10000", 1, 2022));
  r.f.SetzeText("BeitragsgruppeComboBox", "NKand");
  ASSERT_EQ(r.Berechnen(), Rechenergebnis::Berechnet);
  // This group knows no upper ceiling: 10000 stays, although 5670 would be the limit for ordinary
  // employees in this year. It has a floor instead, which lifts the 1000 below to 2257,20.
  EXPECT_EQ(r["SVBeitragsgrundlageEdit"], "10000,00");
  EXPECT_EQ(r["DNAnteilEdit"], "14,00");
  Rechnung s(Angestellter("1000", 1, 2022));
  s.f.SetzeText("BeitragsgruppeComboBox", "NKand");
  ASSERT_EQ(s.Berechnen(), Rechenergebnis::Berechnet);
  EXPECT_EQ(s["SVBeitragsgrundlageEdit"], "2257,20");

  // The notional base is the earlier base, cut at the ceiling for the insured days, less the
  // current pay: 3000 - 1500 = 1500, then 5670 - 1500 = 4170, and for 20 days 3780 - 1500 = 2280.
  struct Fall {
    const char *vorher, *tage, *fiktiv;
  } faelle[] = {{"3000", "30", "1500,00"}, {"7000", "30", "4170,00"}, {"7000", "20", "2280,00"}};
  for (const Fall& c : faelle) {
    Rechnung t(Angestellter("1500", 1, 2022));
    t.f.SetzeText("beitrGrundlVorAltZeilzEdit", c.vorher);
    t.f.SetzeText("TageMaxSV", c.tage);
    t.f.SetzeHaken("BMVGcheckBox", true);
    ASSERT_EQ(t.Berechnen(), Rechenergebnis::Berechnet);
    EXPECT_EQ(t["fiktiveBMGedit"], c.fiktiv) << c.vorher;
    // The notional base stands beside the real one and must not raise it.
    EXPECT_EQ(t["SVBeitragsgrundlageEdit"], "1500,00");
  }
  // MV from gross pay and the notional base: (1500 + 1500) x 1.53 %.
  Rechnung u(Angestellter("1500", 1, 2022));
  u.f.SetzeText("beitrGrundlVorAltZeilzEdit", "3000");
  u.f.SetzeHaken("BMVGcheckBox", true);
  ASSERT_EQ(u.Berechnen(), Rechenergebnis::Berechnet);
  // This field carries four decimals, unlike the other amounts in this test.
  EXPECT_EQ(u["BMVGbetragEdit"], "45,9000");
  // The base before partial retirement decides the reduction bracket (3000: none).
  EXPECT_EQ(u["AMPFG_SVGrundlageEdit"], "3000");
  EXPECT_EQ(u["AMPFG_RueckVerrGruppeEdit"], "");
}

TEST(Beitragsgrundlage, SonderzahlungUeberDerJahreshoechstgrenze) {
  SetzeAusgabeJahr(2022);
  Rechnung r(Angestellter("6000", 2, 2022));
  // January already used up 11000 of the yearly ceiling for special payments, which is twice the
  // monthly one: 2 x 5670 = 11340. Of the new 1000 only 340 remain liable.
  FruehererLauf jan;
  jan.Monat = 1;
  jan.Brutto = D("6000");
  jan.Sonderzahlung = D("11000");
  r.historie.Hinzufuegen(1, 2022, jan);
  r.f.SetzeHaken("JSmanuellCB", true);
  // Set by hand and high enough that the sixth does not interfere; the yearly ceiling alone cuts
  // the base.
  r.f.SetzeText("JahressechstelEdit", "12000");
  r.f.SetzeText("SonderzahlungEdit", "1000");
  ASSERT_EQ(r.Berechnen(), Rechenergebnis::Berechnet);
  EXPECT_EQ(r["InnerhSechstelEdit"], "1000,00");
  EXPECT_EQ(r["SVBeitragsGrundlageSonderzahlungEdit"], "340,00");
  // 17.12 % of 340.
  EXPECT_EQ(r["BetragDNAnteilSonderZEdit"], "58,21");
}

// Special payments above the sixth count as current pay at the special-payment
// rate, and the share of the refund that belongs to them moves along.
TEST(Beitraege, UeberDemSechstelUndAnteilDerMinderung) {
  SetzeAusgabeJahr(2022);
  // Current pay of 2500 lies above the reduction brackets, so the refund in this test comes from
  // the special payment alone.
  Rechnung r(Angestellter("2500", 2, 2022));
  r.f.SetzeHaken("JSmanuellCB", true);
  r.f.SetzeText("JahressechstelEdit", "1000");
  r.f.SetzeText("SonderzahlungEdit", "1500");
  ASSERT_EQ(r.Berechnen(), Rechenergebnis::Berechnet);
  EXPECT_EQ(r["InnerhSechstelEdit"], "1000,00");
  EXPECT_EQ(r["SueberschreitungEdit"], "500,00");
  // The window shows the bases as the mBGM reports them: the 500 above the sixth with the special payments.
  EXPECT_EQ(r["SVBeitragsgrundlageEdit"], "2500,00");
  EXPECT_EQ(r["SVBeitragsGrundlageSonderzahlungEdit"], "1500,00");
  EXPECT_EQ(r["BetragDNAnteilEdit"], "538,60");  // 18.12 % of 2500 + 17.12 % of 500
  EXPECT_EQ(r["BetragDNAnteilSonderZEdit"], "171,20");
  EXPECT_EQ(r["AMPFG_RueckVerrGruppe_SZEdit"], "N25a");
  // 3 % of the whole 1500, because the special payment is measured against the brackets by its own
  // amount.
  EXPECT_EQ(r["AMPFG_RueckVerrBetrag_SZEdit"], "-45,00");
  // A third of the refund (500 of 1500) moves to current pay.
  EXPECT_EQ(r["SV_DN_GesamtEdit"], "523,60");
  // 171,20 less the remaining two thirds of the refund, 30,00.
  EXPECT_EQ(r["SV_DN_SZ_GesamtEdit"], "141,20");
  EXPECT_EQ(r["SV_AbzGesEdit"], "664,80");
}

// A special payment free of social insurance above the sixth stays out of the
// contribution base; it must not move part of the current pay from the
// current-pay rate to the special-payment rate either.
TEST(Beitraege, SVfreieSonderzahlungUeberDemSechstel) {
  // The free payment of 6000 takes up the whole sixth of 5000. Its last 1000 lies above, and so
  // does any liable payment that comes on top; hence 2000,00 in the second row.
  struct Fall {
    const char *svfrei, *sz, *ueber, *grundlage, *grundlageSZ, *dnAnteil, *gesamt;
  } faelle[] = {
      // 18.12 % of 2500, nothing on the free 1000.
      {"6000", "0", "1000,00", "2500,00", "0,00", "453,00", "453,00"},
      // + 17.12 % of the liable 1000 above the sixth (a special payment in the bases), less its 3 % reduction.
      {"6000", "1000", "2000,00", "2500,00", "1000,00", "624,20", "594,20"},
  };
  // Both years must give the same amounts, as the employee rates and the 3 % step for a payment of
  // 1000 agree in them.
  for (int jahr : {2022, 2023}) {
    SetzeAusgabeJahr(jahr);
    for (const Fall& c : faelle) {
      Rechnung r(Angestellter("2500", 6, jahr));
      r.f.SetzeHaken("JSmanuellCB", true);
      r.f.SetzeText("JahressechstelEdit", "5000");
      r.f.SetzeText("SZSVfreiEdit", c.svfrei);
      r.f.SetzeText("SonderzahlungEdit", c.sz);
      ASSERT_EQ(r.Berechnen(), Rechenergebnis::Berechnet);
      EXPECT_EQ(r["InnerhSechstelSVfreiEdit"], "5000,00") << jahr << " " << c.sz;
      EXPECT_EQ(r["SueberschreitungEdit"], c.ueber) << jahr << " " << c.sz;
      EXPECT_EQ(r["SVBeitragsgrundlageEdit"], c.grundlage) << jahr << " " << c.sz;
      EXPECT_EQ(r["SVBeitragsGrundlageSonderzahlungEdit"], c.grundlageSZ) << jahr << " " << c.sz;
      EXPECT_EQ(r["BetragDNAnteilEdit"], c.dnAnteil) << jahr << " " << c.sz;
      EXPECT_EQ(r["SV_DN_GesamtEdit"], c.gesamt) << jahr << " " << c.sz;
    }
  }
}

TEST(Beitraege, AbschlaegeZuschlaegeUndHalberPVBeitrag) {
  SetzeAusgabeJahr(2023);
  Rechnung r(Angestellter("2500", 6, 2023));
  // Earlier months at the same pay give the automatic sixth something to work from, so the 1000
  // stays within it and is charged at the special payment rate.
  Monate(r.historie, 2023, 1, 5, "2500");
  r.f.SetzeText("SonderzahlungEdit", "1000");
  r.f.SetzeHaken("A10_CB", true);  // -3 on both rates, and no reduction
  r.f.SetzeHaken("Z10_CB", true);  // +0.75 on special payments
  r.f.SetzeHaken("HalbPvBeitragCB", true);
  ASSERT_EQ(r.Berechnen(), Rechenergebnis::Berechnet);
  EXPECT_EQ(r["DNAnteilEdit"], "11,99");
  EXPECT_EQ(r["BetragDNAnteilEdit"], "378,00");         // 15.12 % of 2500
  // The rate is 17.12 - 3 + 0.75.
  EXPECT_EQ(r["BetragDNAnteilSonderZEdit"], "148,70");  // 14.87 % of 1000
  EXPECT_EQ(r["AMPFG_RueckVerrGruppe_SZEdit"], "");
  // By its amount 1000 would earn the 3 % refund; the discount chosen above excludes it.
  EXPECT_EQ(r["AMPFG_RueckVerrBetrag_SZEdit"], "0");

  Rechnung s(Angestellter("2500", 1, 2023));
  s.f.SetzeText("BeitragsgruppeComboBox", "N22r");
  s.f.SetzeHaken("HalbPvBeitragCB", true);
  ASSERT_EQ(s.Berechnen(), Rechenergebnis::Berechnet);
  EXPECT_EQ(s["DNAnteilEdit"], "3,87");
  Rechnung t(Angestellter("2500", 1, 2023));
  t.f.SetzeText("BeitragsgruppeComboBox", "X1e");
  ASSERT_EQ(t.Berechnen(), Rechenergebnis::Berechnet);
  EXPECT_EQ(t["DNAnteilEdit"], "17,28");
  // Kärnten row with the flag: 17.87 % on special payments.
  Rechnung u(Angestellter("2500", 1, 2023));
  u.f.SetzeText("mBSGRedit", "B101");
  u.f.SetzeHaken("KaerntenCheckBox", true);
  u.f.SetzeText("SonderzahlungEdit", "1000");
  ASSERT_EQ(u.Berechnen(), Rechenergebnis::Berechnet);
  EXPECT_EQ(u["BetragDNAnteilSonderZEdit"], "178,70");
}

TEST(Minderung, StufenGrenzen) {
  // The upper limits belong to their bracket. In 2022 1828 still gets 3 % (54,84), one cent more
  // gets 2 % (36,56); 2161 gets 1 % (21,61), and one cent above that the refund ends.
  struct Fall {
    int jahr;
    const char *gehalt, *gruppe, *betrag;
  } faelle[] = {
      {2022, "1828", "N25a", "-54,84"}, {2022, "1828,01", "N25b", "-36,56"}, {2022, "2161", "N25c", "-21,61"},
      {2022, "2161,01", "", "0"},       {2023, "1885", "N25a", "-56,55"},   {2023, "1885,01", "N25b", "-37,70"},
      {2023, "2228", "N25c", "-22,28"}, {2023, "2228,01", "", "0"},
  };
  for (const Fall& c : faelle) {
    SetzeAusgabeJahr(c.jahr);
    Rechnung r(Angestellter(c.gehalt, 1, c.jahr));
    ASSERT_EQ(r.Berechnen(), Rechenergebnis::Berechnet);
    EXPECT_EQ(r["AMPFG_RueckVerrGruppeEdit"], c.gruppe) << c.jahr << " " << c.gehalt;
    EXPECT_EQ(r["AMPFG_RueckVerrBetragEdit"], c.betrag) << c.jahr << " " << c.gehalt;
    // Without a special payment its refund fields must be empty and 0, whatever bracket the
    // current pay falls into.
    EXPECT_EQ(r["AMPFG_RueckVerrGruppe_SZEdit"], "");
    EXPECT_EQ(r["AMPFG_RueckVerrBetrag_SZEdit"], "0");
  }
}

TEST(Minderung, HaendischOderAusgeschlossen) {
  SetzeAusgabeJahr(2022);
  // Manual: the typed refunds are added.
  Rechnung r(Angestellter("1800", 1, 2022));
  // With the automatic off the typed amounts are taken as they are, sign included: 326,16 - 20 =
  // 306,16 for current pay and 171,20 - 5,50 = 165,70 for the special payment.
  r.f.SetzeHaken("AMPFGautoCheckBox", false);
  r.f.SetzeText("AMPFG_RueckVerrBetragEdit", "-20");
  r.f.SetzeText("SonderzahlungEdit", "1000");
  r.f.SetzeText("AMPFG_RueckVerrBetrag_SZEdit", "-5,5");
  ASSERT_EQ(r.Berechnen(), Rechenergebnis::Berechnet);
  EXPECT_EQ(r["SV_DN_GesamtEdit"], "306,16");
  EXPECT_EQ(r["SV_DN_SZ_GesamtEdit"], "165,70");
  // Automatic, but a group outside the reduction: the fields are cleared.
  Rechnung s(Angestellter("1800", 1, 2022));
  s.f.SetzeText("mBSGRedit", "B010");
  // A group left over from before, which the automatic has to clear rather than keep.
  s.f.SetzeText("AMPFG_RueckVerrGruppeEdit", "N25a");
  ASSERT_EQ(s.Berechnen(), Rechenergebnis::Berechnet);
  EXPECT_EQ(s["AMPFG_RueckVerrGruppeEdit"], "");
  EXPECT_EQ(s["AMPFG_RueckVerrBetragEdit"], "0");
  EXPECT_EQ(s["AMPFG_SVGrundlageEdit"], "0");
  EXPECT_EQ(s["SV_DN_GesamtEdit"], "0,00");
}

TEST(Minderung, AltersteilzeitMitHinweis) {
  SetzeAusgabeJahr(2022);
  Rechnung r(Angestellter("1500", 1, 2022));
  r.f.SetzeText("beitrGrundlVorAltZeilzEdit", "1900");
  ASSERT_EQ(r.Berechnen(), Rechenergebnis::Berechnet);
  // Bracket of 1900 (2 %), refund from the reduced pay.
  EXPECT_EQ(r["AMPFG_RueckVerrGruppeEdit"], "N25b");
  EXPECT_EQ(r["AMPFG_RueckVerrBetragEdit"], "-30,00");
  // Checked before the text is read, and it also rules out that the notice appears twice.
  ASSERT_EQ(r.fragen.meldungen.size(), 1u);
  EXPECT_EQ(r.fragen.meldungen[0].rfind("HINWEIS: Die ALV-Verminderung", 0), 0u);
}

TEST(Sonderfall20Prozent, FrageUndAntwort) {
  SetzeAusgabeJahr(2022);
  // The same input is run with either answer, so the difference in the results comes from the
  // answer alone.
  for (bool ja : {true, false}) {
    Rechnung r(Angestellter("1000", 1, 2022));
    // Benefits in kind of 2000 beside 1000 in money push the contribution over a fifth of the
    // money, which is what brings the question up.
    r.f.SetzeText("SachbezuegeEdit", "2000");
    r.fragen.antworten = {ja};
    ASSERT_EQ(r.Berechnen(), Rechenergebnis::Berechnet);
    ASSERT_EQ(r.fragen.fragen.size(), 1u);
    EXPECT_EQ(r.fragen.fragen[0],
              "Sonderfall zur Berechnung der Versichertenanteile (SV darf 20 % der Geldbezüge nicht überschreiten "
              "...) jetzt berücksichtigen?");
    // The answer changes the employee's share but not the base: 18.12 % of 3000 is 543,60 without
    // the special case.
    EXPECT_EQ(r["SVBeitragsgrundlageEdit"], "3000,00");
    EXPECT_EQ(r["SV_DN_GesamtEdit"], ja ? "230,00" : "543,60");
    EXPECT_EQ(r["SV_AbzGesEdit"], ja ? "230,00" : "543,60");
  }
}

TEST(Mitarbeitervorsorge, AutomatischHaendischOderOhne) {
  SetzeAusgabeJahr(2023);
  Rechnung r(Angestellter("2500", 1, 2023));
  r.f.SetzeHaken("BMVGcheckBox", true);
  r.f.SetzeText("SachbezuegeEdit", "100");
  r.f.SetzeText("SonderzahlungEdit", "1000");
  ASSERT_EQ(r.Berechnen(), Rechenergebnis::Berechnet);
  EXPECT_EQ(r["BMVGbetragEdit"], "55,0800");  // (3500 + 100) x 1.53 %
  // Typed amount kept when "auto" is off.
  Rechnung s(Angestellter("2500", 1, 2023));
  s.f.SetzeHaken("BMVGcheckBox", true);
  // Both ticks matter: the first says that there is a provision at all, the second that its amount
  // is computed.
  s.f.SetzeHaken("BMVGberechnenCheckBox", false);
  s.f.SetzeText("BMVGbetragEdit", "12,3456");
  ASSERT_EQ(s.Berechnen(), Rechenergebnis::Berechnet);
  EXPECT_EQ(s["BMVGbetragEdit"], "12,3456");
  // No provision.
  Rechnung t(Angestellter("2500", 1, 2023));
  // An amount left in the field must not survive when the employee has no provision.
  t.f.SetzeText("BMVGbetragEdit", "12,3456");
  ASSERT_EQ(t.Berechnen(), Rechenergebnis::Berechnet);
  EXPECT_EQ(t["BMVGbetragEdit"], "0,00");
}

// Calls SpeicherwerteBerechnen directly with figures set by hand instead of a full run, so that
// each stored base can be traced to its inputs.
TEST(Speicherwerte, VerschiebungUndUmlagengrundlagen) {
  SetzeAusgabeJahr(2022);
  Formularfelder f;
  f.SetzeText("SZSVfreiEdit", "300");
  f.SetzeText("InnerhSechstelSVfreiEdit", "100");
  f.SetzeText("SueberschreitungEdit", "200");
  f.SetzeText("DN_LK_SZ_Edit", "1");
  f.SetzeText("DbDzKommStFreierBetragEdit", "10");
  // WF and LK stay unticked on purpose: one base must come out as zero, the other must be filled
  // all the same because DN_LK_SZ_Edit is not zero.
  for (const char* n : {"KU", "SW", "NB"}) f.SetzeHaken(n, true);
  Rechenwerte w;
  // Dereferenced without a check, so the table of the year set above must have a row for this
  // group.
  w.Saetze = *BeitragsSaetzeSuchen(TestAusgabe(), "B001", "E01", false);
  w.SZUeberHoechstbeitragsGrdl = D("50");
  w.SZHoechstbeitragsDifferenz = D("20");
  w.SVGrundlage = D("2000");
  w.SVGrundlageSZ = D("500");
  Lohnartensummen la;
  la.SummeLohnartenDBKommFrei = D("5");
  Speicherwerte s = SpeicherwerteBerechnen(f, w, la);
  // The excess over the sixth, 200, less the 50 above the yearly ceiling leaves 150, which moves
  // from the special payment base to the current one: 2000 + 150 here and 500 - 150 below.
  EXPECT_EQ(s.SVBeitragsgrundlage, D("2150"));
  EXPECT_EQ(s.SVBeitragsGrundlageSonderzahlung, D("350"));
  EXPECT_EQ(s.KUGrundlage, D("1980"));  // 2000 + 50 - 200 - 20 + 150
  EXPECT_EQ(s.WFGrundlage, Dezimal());
  EXPECT_EQ(s.LKGrundlage, D("500"));   // not ticked, but a contribution on special payments
  EXPECT_EQ(s.SWGrundlage, D("2500"));
  EXPECT_EQ(s.NBGrundlage, D("2350"));
  EXPECT_EQ(s.mBGMSatzLfd, D("42,65"));
  EXPECT_EQ(s.mBGMSatzSZ, D("41,15"));
  // The amount typed in the window plus the exempt wage types: 10 + 5.
  EXPECT_EQ(s.DbDzKommStFreierBetrag, D("15"));
  // Now the part above the ceiling exceeds the 200 above the sixth. The shift stops at zero, so
  // the current base stays at 2000 and is not reduced by 50.
  w.SZUeberHoechstbeitragsGrdl = D("250");
  s = SpeicherwerteBerechnen(f, w, la);
  EXPECT_EQ(s.SVBeitragsgrundlage, D("2000"));
}
