// The steps of the calculation with their modes and edge cases, and the
// mended behaviours.
#include <gtest/gtest.h>

#include "tests/hilfen/Fensterstart.h"

using namespace tessra;
using namespace tessra::test;

// ---- Refusals: nothing is computed, nothing may be stored ----

TEST(Abbruch, WederOderBeideGehaltsarten) {
  SetzeAusgabeJahr(2022);
  for (bool beide : {false, true}) {
    Rechnung r(Angestellter("2500", 3, 2022));
    r.f.SetzeHaken("AngestellterCheckBox", beide);
    r.f.SetzeHaken("ArbeiterCheckBox", beide);
    r.f.SetzeText("NettoBetragEdit", "1234,56");  // an earlier result in the window
    EXPECT_EQ(r.Berechnen(), Rechenergebnis::Abgebrochen);
    ASSERT_EQ(r.fragen.meldungen.size(), 1u);
    EXPECT_EQ(r.fragen.meldungen[0], "Checkbox Gehalt ODER StdLohn muß angekreuzt sein");
    EXPECT_EQ(r["BruttoEdit"], "0");  // as the window had it
    EXPECT_EQ(r["NettoBetragEdit"], "1234,56");
  }
}

TEST(Abbruch, AbrechnungsdateiNichtLesbar) {
  SetzeAusgabeJahr(2023);
  Rechnung r(Angestellter("2500", 6, 2023));
  r.f.SetzeText("SonderzahlungEdit", "2500");
  r.historie.nichtLesbar = true;
  EXPECT_EQ(r.Berechnen(), Rechenergebnis::Abgebrochen);
  ASSERT_EQ(r.fragen.meldungen.size(), 1u);
  EXPECT_EQ(r.fragen.meldungen[0], "Abrechnungsdatei wird gerade verwendet");
  EXPECT_EQ(r["LstFreibetragSZ"], "0");  // untouched: no allowance granted
  EXPECT_EQ(r["BruttoEdit"], "0");
  EXPECT_FALSE(r.abrechnung.JahressechstelBerechnen());
  EXPECT_FALSE(r.abrechnung.LfdBezuegeBisher().has_value());
}

TEST(Abbruch, UnbekannteBeschaeftigtengruppe) {
  for (int jahr : {2022, 2023}) {
    SetzeAusgabeJahr(jahr);
    for (const char* gruppe : {"B777", "b002", ""}) {
      Rechnung r(Angestellter("2500", 3, jahr));
      r.f.SetzeText("mBSGRedit", gruppe);
      EXPECT_EQ(r.Berechnen(), Rechenergebnis::Abgebrochen) << gruppe;
      ASSERT_EQ(r.fragen.meldungen.size(), 1u);
      EXPECT_NE(r.fragen.meldungen[0].find(std::string("\"") + gruppe + "\" ist nicht bekannt"), std::string::npos);
      EXPECT_EQ(r["SV_DN_GesamtEdit"], "0");  // as the window had it
    }
  }
}

TEST(Abbruch, TextOhneZahlBeendetMitLaufzeitmeldung) {
  SetzeAusgabeJahr(2022);
  Rechnung r(Angestellter("2.500", 3, 2022));
  try {
    r.Berechnen();
    FAIL();
  } catch (const Konvertierungsfehler& e) {
    EXPECT_STREQ(e.what(), "'2.500' ist kein gültiger Fließkommawert");
  }
  // Blanks are not empty: they are not filled with zero and fail.
  Rechnung s(Angestellter("2500", 3, 2022));
  s.f.SetzeText("ZulageEdit", "  ");
  EXPECT_THROW(s.Berechnen(), Konvertierungsfehler);
  Rechnung t(Angestellter("2500", 3, 2022));
  t.f.SetzeText("TageMaxSV", "30,5");
  EXPECT_THROW(t.Berechnen(), Konvertierungsfehler);
}

// An account number pasted into the salary field, or hours times a wage beyond
// any pay: the calculation stops like for any other text that is no amount,
// and the earlier result in the window is not replaced by a wrapped-around one.
TEST(Abbruch, UebergrosseBetraege) {
  SetzeAusgabeJahr(2023);
  Rechnung r(Angestellter("1904300234573201", 3, 2023));
  r.f.SetzeText("NettoBetragEdit", "1234,56");
  try {
    r.Berechnen();
    FAIL();
  } catch (const Konvertierungsfehler& e) {
    EXPECT_EQ(e.Feld(), "GehaltEdit");
  }
  EXPECT_EQ(r["NettoBetragEdit"], "1234,56");

  Rechnung s(Angestellter("999999999", 3, 2023));
  s.f.SetzeHaken("AngestellterCheckBox", false);
  s.f.SetzeHaken("ArbeiterCheckBox", true);
  s.f.SetzeText("NormalstundenEdit", "100000");
  s.f.SetzeText("NettoBetragEdit", "1234,56");
  try {
    s.Berechnen();
    FAIL();
  } catch (const Konvertierungsfehler& e) {
    EXPECT_EQ(e.Feld(), "LohnNormalstundenEdit");
  }
  EXPECT_EQ(s["NettoBetragEdit"], "1234,56");
}

// ---- Stage 1 ----

TEST(Brutto, StundenlohnUndUeberstunden) {
  SetzeAusgabeJahr(2022);
  Rechnung r(Angestellter("0", 1, 2022));
  r.f.SetzeHaken("AngestellterCheckBox", false);
  r.f.SetzeHaken("ArbeiterCheckBox", true);
  r.f.SetzeText("StundenlohnEdit", "15");
  r.f.SetzeText("NormalstundenEdit", "160");
  r.f.SetzeText("Ueberstunden50Edit", "12");
  r.f.SetzeText("Ueberstunden100Edit", "3");
  r.f.SetzeText("UrlaubstundenEdit", "8");
  r.f.SetzeText("MehrstundenEdit", "4");
  r.f.SetzeText("MehrstdSatzEdit", "15");
  r.f.SetzeText("MehrstdZuschlagEdit", "25");
  ASSERT_EQ(r.Berechnen(), Rechenergebnis::Berechnet);
  EXPECT_EQ(r["GehaltEdit"], "15");  // copied as typed
  ASSERT_EQ(r.fragen.meldungen.size(), 1u);
  EXPECT_EQ(r.fragen.meldungen[0].rfind("ACHTUNG: Es muss für Arbeiter", 0), 0u);
  EXPECT_EQ(r["LohnNormalstundenEdit"], "2400,00");
  EXPECT_EQ(r["LohnGehaltMehrstundenEdit"], "75,00");
  EXPECT_EQ(r["LohnGehaltUeberstunden50Edit"], "270,00");
  EXPECT_EQ(r["LohnGehaltUeberstunden100Edit"], "90,00");
  EXPECT_EQ(r["LohnUrlaubstundenEdit"], "120,00");
  EXPECT_EQ(r["BruttoEdit"], "2955,00");
  EXPECT_EQ(r["JahressechstelEdit"], "5910");  // January: twice the month
  // Only the first ten hours at 50 % count: 10 x 15 x 0.5.
  EXPECT_EQ(r["FreibetrEdit"], "75,00");
}

TEST(Brutto, SteuerfreieZuschlaege) {
  SetzeAusgabeJahr(2023);
  struct Fall {
    const char *h50, *h75, *h100, *satz, *nacht;
    bool ueberwiegend;
    const char* frei;
  } faelle[] = {
      {"6", "8", "0", "10", "0", false, "50,00"},    // 6 and 4 hours count
      {"12", "0", "3", "10", "0", false, "50,00"},   // only the 10 hours at 50 %
      {"10", "0", "0", "20", "0", false, "86,00"},   // 100 capped at 86
      {"-5", "2", "0", "10", "0", false, "10,00"},   // negative hours count as 0
      {"0", "0", "0", "10", "400", false, "360,00"}, // night work
      {"0", "0", "0", "10", "400", true, "400,00"},
      {"0", "0", "0", "10", "600", true, "540,00"},
  };
  for (const Fall& c : faelle) {
    Rechnung r(Angestellter("2000", 1, 2023));
    r.f.SetzeText("Ueberstunden50Edit", c.h50);
    r.f.SetzeText("Ueberstunden75Edit", c.h75);
    r.f.SetzeText("Ueberstunden100Edit", c.h100);
    r.f.SetzeText("StundenlohnEdit", c.satz);
    r.f.SetzeText("davonNachtZuschl", c.nacht);
    r.f.SetzeHaken("UeberwiegNachtarbeitCheckBox", c.ueberwiegend);
    ASSERT_EQ(r.Berechnen(), Rechenergebnis::Berechnet);
    EXPECT_EQ(r["FreibetrEdit"], c.frei) << c.h50 << "/" << c.h75 << "/" << c.nacht;
  }
}

TEST(Jahressechstel, TeilerUndTeilabrechnungen) {
  SetzeAusgabeJahr(2022);
  // First run in April, none in May, June calculated: divided by 3.
  Rechnung r(Angestellter("3000", 6, 2022));
  Monate(r.historie, 2022, 4, 4, "1500");
  ASSERT_EQ(r.Berechnen(), Rechenergebnis::Berechnet);
  EXPECT_EQ(r["JahressechstelEdit"], "3000");

  // Two partial runs in March add up; March counts once. April calculated.
  Rechnung s(Angestellter("2000", 4, 2022));
  Monate(s.historie, 2022, 1, 3, "2000");
  FruehererLauf teil;
  teil.Monat = 3;
  teil.Teilabrechnung = 1;
  teil.Brutto = D("1000");
  s.historie.Hinzufuegen(1, 2022, teil);
  s.historie.Hinzufuegen(2, 2022, teil);  // another employee
  ASSERT_EQ(s.Berechnen(), Rechenergebnis::Berechnet);
  EXPECT_EQ(s["JahressechstelEdit"], "4500");

  // Divisor 7 gives more than two decimals, kept in the general format.
  Rechnung t(Angestellter("2000", 7, 2022));
  Monate(t.historie, 2022, 1, 6, "2000");
  t.historie.eintraege[0].lauf.Brutto = D("2000,01");
  ASSERT_EQ(t.Berechnen(), Rechenergebnis::Berechnet);
  EXPECT_EQ(t["JahressechstelEdit"], "4000,00285714286");

  // Manual annual sixth: kept; the year-to-date sums are still rebuilt.
  Rechnung u(Angestellter("2000", 4, 2022));
  Monate(u.historie, 2022, 1, 3, "2000");
  u.historie.eintraege[1].lauf.Sonderzahlung = D("700");
  u.historie.eintraege[1].lauf.LstFreibetragSZ = D("100");
  u.f.SetzeHaken("JSmanuellCB", true);
  u.f.SetzeText("JahressechstelEdit", "1234,5");
  ASSERT_EQ(u.Berechnen(), Rechenergebnis::Berechnet);
  EXPECT_EQ(u["JahressechstelEdit"], "1234,5");
  EXPECT_EQ(u["SummeLstFreibetrSZEdit"], "100");
  EXPECT_EQ(u.abrechnung.werte.SummeSonderZlgBisher, D("700"));

  // Reduction of the sixth after a payment in lieu of leave.
  Rechnung v(Angestellter("2500", 1, 2022));
  v.f.SetzeText("J6_reduktionEdit", "1000,5");
  ASSERT_EQ(v.Berechnen(), Rechenergebnis::Berechnet);
  EXPECT_EQ(v["JahressechstelEdit"], "3999,5");
}

// Earlier partial runs of the same month count: a second special payment in
// March cannot use the allowance or the sixth again.
TEST(Jahressechstel, TeilabrechnungSiehtDieLaeufeDesMonats) {
  for (int jahr : {2022, 2023}) {
    SetzeAusgabeJahr(jahr);
    Rechnung r(Angestellter("0", 3, jahr));
    r.f.SetzeText("AbrechngComboBox", "1");
    Monate(r.historie, jahr, 1, 3, "2500");
    FruehererLauf& maerz = r.historie.eintraege[2].lauf;
    maerz.Sonderzahlung = D("2500");
    maerz.InnerhSechstel = D("2500");
    maerz.SV_DN_SZ_Gesamt = D("428");
    maerz.LstFreibetragSZ = D("620");
    FruehererLauf spaeter;  // a later partial run of March does not count
    spaeter.Monat = 3;
    spaeter.Teilabrechnung = 2;
    spaeter.Brutto = D("99999");
    r.historie.Hinzufuegen(1, jahr, spaeter);
    r.f.SetzeText("SonderzahlungEdit", "3000");
    ASSERT_EQ(r.Berechnen(), Rechenergebnis::Berechnet);
    // (3 x 2500 + 0) x 2 / 3 months
    EXPECT_EQ(r["JahressechstelEdit"], "5000");
    EXPECT_EQ(r["SummeLstFreibetrSZEdit"], "620");
    EXPECT_EQ(r["SummeSonderZlgEdit"], "2500,00");
    EXPECT_EQ(r["InnerhSechstelEdit"], "2500,00");
    EXPECT_EQ(r["SueberschreitungEdit"], "500,00");
    EXPECT_EQ(r["LstFreibetragSZ"], "0,00");
    EXPECT_EQ(*r.abrechnung.LfdBezuegeBisher(), D("7500"));
    EXPECT_EQ(*r.abrechnung.SonderzahlungenBisher(), D("5000"));

    // The main run recalculated does not see its own later partial runs.
    Rechnung s(Angestellter("2500", 3, jahr));
    s.historie = r.historie;
    s.historie.eintraege[2].lauf.Teilabrechnung = 0;
    s.historie.eintraege.erase(s.historie.eintraege.begin() + 2);
    FruehererLauf teil1;
    teil1.Monat = 3;
    teil1.Teilabrechnung = 1;
    teil1.Sonderzahlung = D("3000");
    s.historie.Hinzufuegen(1, jahr, teil1);
    s.f.SetzeText("SonderzahlungEdit", "2500");
    ASSERT_EQ(s.Berechnen(), Rechenergebnis::Berechnet);
    EXPECT_EQ(s["SummeSonderZlgEdit"], "0,00");
    EXPECT_EQ(s["LstFreibetragSZ"], "620,00");
  }
}

TEST(Sechstel, AufteilungDerSonderzahlungen) {
  SetzeAusgabeJahr(2022);
  struct Fall {
    const char *j6, *bisher, *svfrei, *sz;
    const char *innerhFrei, *innerh, *ueber, *summe;
  } faelle[] = {
      {"5000", "0", "0", "5000", "0,00", "5000,00", "0,00", "0,00"},        // exactly fills the sixth
      {"5000", "6000", "0", "1000", "0,00", "0,00", "1000,00", "6000,00"},  // already above it
      {"5000", "1000", "1000", "4000", "1000,00", "3000,00", "1000,00", "2000,00"},
      {"5000", "4500", "1000", "500", "500,00", "0,00", "1000,00", "5500,00"},
  };
  for (const Fall& c : faelle) {
    Rechnung r(Angestellter("2500", 2, 2022));
    r.f.SetzeHaken("JSmanuellCB", true);
    r.f.SetzeText("JahressechstelEdit", c.j6);
    FruehererLauf jan;
    jan.Monat = 1;
    jan.Brutto = D("2500");
    jan.Sonderzahlung = D(c.bisher);
    r.historie.Hinzufuegen(1, 2022, jan);
    r.f.SetzeText("SZSVfreiEdit", c.svfrei);
    r.f.SetzeText("SonderzahlungEdit", c.sz);
    ASSERT_EQ(r.Berechnen(), Rechenergebnis::Berechnet);
    EXPECT_EQ(r["InnerhSechstelSVfreiEdit"], c.innerhFrei) << c.bisher << "/" << c.svfrei << "/" << c.sz;
    EXPECT_EQ(r["InnerhSechstelEdit"], c.innerh) << c.bisher << "/" << c.svfrei << "/" << c.sz;
    EXPECT_EQ(r["SueberschreitungEdit"], c.ueber) << c.bisher << "/" << c.svfrei << "/" << c.sz;
    EXPECT_EQ(r["SummeSonderZlgEdit"], c.summe) << c.bisher << "/" << c.svfrei << "/" << c.sz;
  }
}
