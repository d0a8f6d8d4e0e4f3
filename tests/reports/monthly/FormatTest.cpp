/*
 * Pins the text helpers from which the monthly reports build their lines: amounts, padded labels,
 * the period line, country prefixes and the splitting of foreign text. The tests call the helpers
 * directly on literals and compare strings, so no report runs and no data file is needed.
 */
#include <gtest/gtest.h>

#include "reports/monthly/Berichtsdatei.h"
#include "reports/monthly/Lohnabrechnung.h"

namespace tessra {
namespace {

Dezimal D(const char* t) { return *Dezimal::AusText(t); }

TEST(Berichtsformat, BetragRechtsbuendigMitPunktUndGanzWennZuBreit) {
  struct Fall { const char* wert; int breite; const char* text; };
  // Halves round away from zero: 0,005 gives 0.01 and -0,005 gives -0.01, while -0,004 becomes
  // 0.00 without a minus sign. 1234567,891 needs ten characters and is printed whole although the
  // width is six.
  for (const Fall& f : {Fall{"-5", 12, "       -5.00"}, Fall{"0,005", 6, "  0.01"}, Fall{"-0,005", 6, " -0.01"},
                        Fall{"-0,004", 6, "  0.00"}, Fall{"1234567,891", 6, "1234567.89"},
                        Fall{"12,5", 5, "12.50"}}) {
    EXPECT_EQ(Betrag(D(f.wert), f.breite), f.text) << f.wert;
  }
}

TEST(Berichtsformat, LabelsZaehlenZeichenNichtBytes) {
  // "Sachbezüge:" is eleven columns, like one byte each in the work file.
  EXPECT_EQ(Feld("Sachbezüge:", 31).size(), std::string("Sachbezüge:").size() + 20);
  EXPECT_EQ(Abzug("Lohnsteuer:"), "Lohnsteuer:" + std::string(32, ' ') + "-");
  EXPECT_EQ(Feld("zu lang", 3), "zu lang");
}

TEST(Berichtsformat, Zeitraumzeile) {
  EXPECT_EQ(ZeitraumZeile(1, 12, 2022), "Für den Zeitraum von: 1. 1. bis 31.12.2022");
  EXPECT_EQ(ZeitraumZeile(3, 5, 2022), "Für den Zeitraum von:  3 bis  5/2022");
}

TEST(Berichtsformat, Laendervorsatz) {
  struct Fall { const char* land; int plz; const char* vorsatz; };
  // Blanks and a typed hyphen around the country do not matter; the extra 0 appears for D with a
  // four-digit code, not for A or CH.
  for (const Fall& f : {Fall{"", 1010, ""}, Fall{"   ", 1010, ""}, Fall{"A", 1010, "A-"}, Fall{"D", 1234, "D-0"},
                        Fall{"D-", 1234, "D-0"}, Fall{" D ", 1234, "D-0"}, Fall{"D", 12345, "D-"},
                        Fall{"CH", 8000, "CH-"}}) {
    EXPECT_EQ(Laendervorsatz(f.land, f.plz), f.vorsatz) << "'" << f.land << "'";
  }
}

TEST(Berichtsformat, FremdtextZeilenAusUtf8MitLfUnd1252MitCrLf) {
  // UTF-8 with LF from an editor, and Windows-1252 with CR LF, give the same lines.
  using Z = std::vector<std::string>;
  EXPECT_EQ(FremdtextZeilen("\xEF\xBB\xBFKilometergeld f\xC3\xBCr Graz\nZeile 2"), (Z{"Kilometergeld für Graz", "Zeile 2"}));
  // The closing CR counts as a line break of its own, hence the empty third line.
  EXPECT_EQ(FremdtextZeilen("Kilometergeld f\xFCr Graz\r\nZeile 2\r"), (Z{"Kilometergeld für Graz", "Zeile 2", ""}));
}

}  // namespace
}  // namespace tessra
