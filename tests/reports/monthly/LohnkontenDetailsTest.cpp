/*
 * Runs the wage account details for a whole year and once with the personnel file locked. Both
 * tests take their data from the shared fixture and compare the complete report text.
 */
#include <gtest/gtest.h>

#include "reports/monthly/Lohnabrechnung.h"
#include "tests/reports/monthly/MonatsFixture.h"

namespace tessra::test {
namespace {

using LohnkontenDetails = MonatsberichtTest;

TEST_F(LohnkontenDetails, JahrMitAllenLaeufenWieVonHandGeschrieben) {
  Fixture();
  auftrag.von = 1;
  auftrag.bis = 12;
  BerichtErgebnis e = BerichtLohnkontenDetails(auftrag);
  GleichWie(Bericht(), Erwartet("lohnkonten_details"));
  // The twelve months are not cut to one, so the unreadable rate is the only message.
  ASSERT_EQ(e.meldungen.size(), 1u);
  EXPECT_NE(e.meldungen[0].find("Lohnart 3 (Code 30)"), std::string::npos);
}

TEST_F(LohnkontenDetails, BelegtePersonaldateiGibtNurDieUeberschriftUndDieMeldung) {
  Fixture();
  auftrag.dg.Ort = "";  // the address line is left out
  // The heading needs only the order data, so it is still written; the period is the March default
  // from SetUp.
  Satzdatei sperre(Dateiname(auftrag.stem, "PER"), PersonalSatz::GROESSE, Satzdatei::Art::Aendern);
  BerichtErgebnis e = BerichtLohnkontenDetails(auftrag);
  EXPECT_EQ(Bericht(),
            "Lohnkonten-Details\r\nenth\xE4lt Details \xFC"
            "ber die Lohnarten der lfd. Bez\xFCge\r\n\r\nDienstgeber: Firma Muster GmbH\r\n\r\n"
            "F\xFCr den Zeitraum von:  3 bis  3/2022\r\n");
  EXPECT_EQ(e.meldungen, std::vector<std::string>{MELDUNG_PER_BELEGT});
}

}  // namespace
}  // namespace tessra::test
