// The helper windows' formulas with the worked examples of the payroll office
// and the inputs that must not divide by zero.
#include <gtest/gtest.h>

#include "payroll/fach/Bruch.h"
#include "payroll/fach/Hilfsrechner.h"
#include "payroll/fach/Lohnsteuer.h"
#include "store/Eingabe.h"
#include "tests/hilfen/Arbeitsordner.h"

namespace tessra::test {
namespace {

Dezimal D(const char* text) { return *Dezimal::AusText(text); }

TEST(Hilfsrechner, WorkedExamples) {
  struct Fall {
    const char* was;
    Dezimal ist;
    const char* soll;
  } faelle[] = {
      {"part month 3000 for 15 days", TeilGehalt(3000, 15, 30), "1500,00"},
      {"part month rounds once", TeilGehalt(D("1000"), 1, 30), "33,33"},
      {"special payment 6 months of 2400", SonderzahlungFuerMonate(6, 2400), "1200,00"},
      {"special payment 1,5 months", SonderzahlungFuerMonate(D("1,5"), 2400), "300,00"},
      {"MV 20,00", MVZuschlag(20), "0,50"},
      {"MV 0", MVZuschlag(0), "0,00"},
      {"night 20 x 10", NachtZuschlagAnteil(20, 10), "100,00"},
      {"leave taken 25 less 77 hours", VerbrauchterUrlaub(25, 77), "15,00"},
      {"J/6 gross less six reductions", GesamtBruttoFuerJ6(15000, D("123,33")), "14260,02"},
      {"J/6 reduction of 740", J6Reduktion(740), "123,33"},
  };
  for (const Fall& f : faelle) EXPECT_EQ(f.ist.Text(2), f.soll) << f.was;
}

TEST(Hilfsrechner, PaymentInLieuOfLeave) {
  UrlaubsAbfindungEingaben e{25, 365, 181, 5, 2200, 4400, 22};
  auto r = UrlaubsAbfindungBerechnen(e);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->aliquot.Text(2), "12,40");
  EXPECT_EQ(r->rest.Text(2), "7,40");
  EXPECT_EQ(r->lfd.Text(2), "740,00");
  EXPECT_EQ(r->sz.Text(2), "123,33");
  EXPECT_EQ(r->gesamt.Text(2), "863,33");
  EXPECT_EQ(J6Reduktion(r->lfd).Text(2), "123,33");

  // More leave taken than earned: every result 0.
  e.verbraucht = 20;
  r = UrlaubsAbfindungBerechnen(e);
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->lfd.IstNull() && r->sz.IstNull() && r->gesamt.IstNull());
  EXPECT_EQ(r->rest.Text(2), "-7,60");

  // Nothing divides by zero: no days in the year, a divisor of 0 or above 31.
  for (auto [tageJahr, teiler] : {std::pair{0, 22}, {365, 0}, {365, 32}}) {
    UrlaubsAbfindungEingaben x{25, tageJahr, 181, 5, 2200, 4400, teiler};
    EXPECT_FALSE(UrlaubsAbfindungBerechnen(x)) << tageJahr << " " << teiler;
  }
}

// The insurance goes on for the leave paid in lieu: its whole days, with the rest days of the
// weeks they fill (two for five working days, one for six working days of a six-day week).
TEST(Hilfsrechner, LeaveInLieuAsCalendarDaysAfterTheExit) {
  struct Fall {
    const char* rest;
    int teiler, tage;
  } faelle[] = {{"13,70", 22, 17}, {"13,01", 22, 17}, {"7,00", 22, 9},  {"4,99", 22, 4}, {"5,00", 22, 7},
                {"0,60", 22, 0},   {"-7,60", 22, 0}, {"13,00", 26, 15}, {"6,00", 26, 7}, {"5,90", 26, 5}};
  for (const Fall& f : faelle)
    EXPECT_EQ(UrlaubsersatzKalendertage(*ZahlAusText(f.rest), f.teiler), f.tage) << f.rest << " / " << f.teiler;
}

TEST(Hilfsrechner, CalendarDaysUpToTheMonthInACommonYear) {
  EXPECT_EQ(KalenderTageBisMonatsende(1), 31);
  EXPECT_EQ(KalenderTageBisMonatsende(2), 59);
  EXPECT_EQ(KalenderTageBisMonatsende(6), 181);
  EXPECT_EQ(KalenderTageBisMonatsende(12), 365);
  EXPECT_FALSE(KalenderTageBisMonatsende(0));
  EXPECT_FALSE(KalenderTageBisMonatsende(13));
}

TEST(Hilfsrechner, DailyWageTaxIsAThirdOfTheMonthOfThirtyDailyWagesForTenDays) {
  const Ausgabewerte& a = Ausgabe2023();
  auto r = TagesLohnsteuerBerechnen(a, 1500, 10, false, 0);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->tageslohn.Text(2), "150,00");
  EXPECT_EQ(r->steuer, Runde(LohnsteuerTarif(a, 4500, false, 0) / 3));
  EXPECT_FALSE(r->steuer.IstNull());
  // The sole-earner credit with two children lowers it.
  auto mitKindern = TagesLohnsteuerBerechnen(a, 1500, 10, true, 2);
  ASSERT_TRUE(mitKindern);
  EXPECT_LT(mitKindern->steuer, r->steuer);
  EXPECT_FALSE(TagesLohnsteuerBerechnen(a, 1500, 0, false, 0));
  EXPECT_FALSE(TagesLohnsteuerBerechnen(a, 1500, -1, false, 0));
}

TEST(Hilfsrechner, AnnualSixthByDays) {
  // Month 6 with the panel's defaults: 30 + 4 x 30 + 30 days.
  JahressechstelEingaben e{15000, VolleMonateBis(6), 30, 30, 0, 5600, "15000,00", "4", "30", "30", "0"};
  auto r = JahressechstelNachTagen(e);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->tage, 180);
  EXPECT_EQ(r->jahressechstel.Text(2), "5000,00");
  EXPECT_EQ(r->ueberJ6.Text(2), "-600,00");
  EXPECT_TRUE(r->aufrollung);
  EXPECT_EQ(r->berechnung, "Berechnung: (15000,00 / (4 * 30 + 30 + 30) * 60) = 5000,00");

  // Special payments equal to the sixth: no roll-up; one cent more: -0,01.
  e.sonderzahlungen = 5000;
  r = JahressechstelNachTagen(e);
  EXPECT_FALSE(r->aufrollung);
  EXPECT_TRUE(r->ueberJ6.IstNull());
  e.sonderzahlungen = D("5000,01");
  r = JahressechstelNachTagen(e);
  EXPECT_TRUE(r->aufrollung);
  EXPECT_EQ(r->ueberJ6.Text(2), "-0,01");

  // A reduction is added and named in the formula line.
  e.reduktion = D("123,33");
  e.reduktionText = "123,33";
  EXPECT_EQ(JahressechstelNachTagen(e)->berechnung,
            "Berechnung: (15000,00 / (4 * 30 + 30 + 30) * 60) + 123,33 = 5123,33");

  // Day counts by month: 1 gives 30 (no last month), 2 gives 60, 12 gives 360.
  EXPECT_EQ(VolleMonateBis(1), 0);
  // The inputs field by field: an aggregate list leaving fields out makes the compiler warn.
  auto eingaben = [](int brutto, int monate, int erster, int letzter) {
    JahressechstelEingaben e;
    e.gesamtBrutto = brutto;
    e.volleMonate = monate;
    e.tageErsterMonat = erster;
    e.tageLetzterMonat = letzter;
    return e;
  };
  EXPECT_EQ(JahressechstelNachTagen(eingaben(1, VolleMonateBis(1), 30, 0))->tage, 30);
  EXPECT_EQ(JahressechstelNachTagen(eingaben(1, VolleMonateBis(2), 30, 30))->tage, 60);
  EXPECT_EQ(JahressechstelNachTagen(eingaben(1, VolleMonateBis(12), 30, 30))->tage, 360);
  // No days: refused instead of dividing by zero.
  EXPECT_FALSE(JahressechstelNachTagen(eingaben(15000, 0, 0, 0)));
}

class TeilerDateiTest : public Arbeitsordner {};

TEST_F(TeilerDateiTest, DivisorFileHoldsDigitsOnlyAndIsReadUpToTheSemicolon) {
  const auto datei = TeilerDatei(".", "DEMO");
  EXPECT_EQ(datei.filename(), "DEMOUrlErsatzTage.dat");
  EXPECT_FALSE(TeilerLesen(datei));  // missing
  Schreib(datei, "");
  EXPECT_FALSE(TeilerLesen(datei));  // empty
  Schreib(datei, "24;x");
  EXPECT_EQ(TeilerLesen(datei), "24");
  ASSERT_TRUE(TeilerSchreiben(datei, "26"));
  auto roh = Lies(datei);
  EXPECT_EQ(std::string(roh.begin(), roh.end()), "26");
  // The name is cut to 30 characters.
  EXPECT_EQ(TeilerDatei(".", "SEHRLANGERNAME").filename().string().size(), 30u);
}

}  // namespace
}  // namespace tessra::test
