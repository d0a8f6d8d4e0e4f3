// Rate table, old contribution groups and the wage-tax tariff of both editions.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "tests/hilfen/Hilfen.h"
#include "payroll/fach/Ausgabewerte.h"
#include "payroll/fach/Beitragssaetze.h"
#include "payroll/fach/Lohnsteuer.h"

using namespace tessra;
using namespace tessra::test;

namespace {

// Expected percentages, filled by position: employee and employer rate for current pay, then the
// same pair for special payments.
struct Saetze {
  const char* dnL;
  const char* dgL;
  const char* dnS;
  const char* dgS;
};

// The year travels through shared state and must be set before TestAusgabe() is called. A group
// not found ends only this helper, before the dereferences, and the caller goes on with its next
// row.
void Pruefe(int jahr, const char* gruppe, const char* erg, bool kaernten, Saetze soll) {
  SetzeAusgabeJahr(jahr);
  auto s = BeitragsSaetzeSuchen(TestAusgabe(), gruppe, erg, kaernten);
  ASSERT_TRUE(s.has_value()) << jahr << " " << gruppe;
  EXPECT_EQ(s->DNSatzLfd, D(soll.dnL)) << jahr << " " << gruppe << " " << erg;
  EXPECT_EQ(s->DGSatzLfd, D(soll.dgL)) << jahr << " " << gruppe << " " << erg;
  EXPECT_EQ(s->DNSatzSZ, D(soll.dnS)) << jahr << " " << gruppe << " " << erg;
  EXPECT_EQ(s->DGSatzSZ, D(soll.dgS)) << jahr << " " << gruppe << " " << erg;
}

}  // namespace

TEST(Beitragssaetze, ZeilenBeiderAusgaben) {
  Pruefe(2022, "  B001 ", "", false, {"18,12", "21,13", "17,12", "20,63"});
  Pruefe(2023, "B001\t", "", false, {"18,12", "21,03", "17,12", "20,53"});
  Pruefe(2022, "B101", "", false, {"17,87", "20,63", "17,12", "20,63"});
  // The flag lifts the employee's special rate of B101 from 17,12 to 17,87, the rate for current
  // pay; B100 in the next row keeps 17,12.
  Pruefe(2022, "B101", "", true, {"17,87", "20,63", "17,87", "20,63"});
  Pruefe(2023, "B100", "", true, {"17,62", "20,43", "17,12", "20,43"});
  Pruefe(2022, "B999", "", false, {"0", "0", "0", "0"});
  Pruefe(2023, "B999", "E02", false, {"0,7", "0,7", "0,7", "0,7"});
  // The supplements add up: E01 puts 3,4 on the employer rates, E02 puts 0,7 on all four.
  // Employer, current pay: 21,13 + 3,4 + 0,7 = 25,23; employee: 18,12 + 0,7 = 18,82.
  Pruefe(2022, "B001", "E01E02", false, {"18,82", "25,23", "17,82", "24,73"});
  Pruefe(2022, "B001", "E01", false, {"18,12", "24,53", "17,12", "24,03"});
  // The supplement must match exactly, while the group may have blanks around it: the reversed
  // order and the leading blank in the next row both yield the plain B001 rates.
  Pruefe(2022, "B001", "E02E01", false, {"18,12", "21,13", "17,12", "20,63"});
  Pruefe(2022, "B001", " E01", false, {"18,12", "21,13", "17,12", "20,63"});
  Pruefe(2022, "B010", "", false, {"0", "1,2", "0", "1,2"});
  Pruefe(2023, "B010", "", false, {"0", "1,1", "0", "1,1"});
  Pruefe(2023, "B044", "", false, {"13,12", "15,43", "13,12", "15,43"});
  Pruefe(2023, "B156", "", true, {"17,82", "19,28", "17,82", "19,28"});
  Pruefe(2022, "B029", "", false, {"7,87", "8,58", "6,87", "8,08"});
}

TEST(Beitragssaetze, UnbekannteGruppeNachAltemVertrag) {
  for (int jahr : {2022, 2023}) {
    SetzeAusgabeJahr(jahr);
    Dezimal dnL, dgL, dnS = D("5"), dgS = D("6");
    BeitragsSaetze(TestAusgabe(), "b001", "", false, dnL, dgL, dnS, dgS);
    EXPECT_EQ(dnL, D("-999"));
    EXPECT_EQ(dgL, D("-999"));
    EXPECT_EQ(dnS, D("5"));  // left as passed in
    EXPECT_EQ(dgS, D("6"));
    BeitragsSaetze(TestAusgabe(), "B777", "E01", false, dnL, dgL, dnS, dgS);
    // E01 is added even to the marker for an unknown group: -999 + 3,4 = -995,6.
    EXPECT_EQ(dgL, D("-995,6"));
    EXPECT_FALSE(BeitragsSaetzeSuchen(TestAusgabe(), "B777", "E01", false).has_value());
  }
}

// Every code once, 158 per edition, and between the editions only the employer
// rates move, by -0.10, except the groups without accident insurance change.
TEST(Beitragssaetze, AusgabenUnterscheidenSichNurImDienstgeberanteil) {
  // A table row holds several codes separated by blanks. The multiset keeps repeats, which a set
  // would swallow, so a code standing in two rows would make the two sizes below differ.
  auto codes = [](const Ausgabewerte& a) {
    std::multiset<std::string> c;
    for (const Satzzeile& z : a.beitragssaetze) {
      std::istringstream in{std::string(z.codes)};
      for (std::string s; in >> s;) c.insert(s);
    }
    return c;
  };
  auto c22 = codes(Ausgabe2022()), c23 = codes(Ausgabe2023());
  EXPECT_EQ(c22.size(), 158u);
  EXPECT_EQ(std::set<std::string>(c22.begin(), c22.end()).size(), 158u);
  EXPECT_EQ(c22, c23);
  int gleich = 0;
  for (const std::string& c : std::set<std::string>(c22.begin(), c22.end())) {
    SetzeAusgabeJahr(2022);
    // Copied by value before the year is switched, so that a still holds the 2022 rates at the
    // comparison.
    auto a = *BeitragsSaetzeSuchen(TestAusgabe(), c, "", true);
    SetzeAusgabeJahr(2023);
    auto b = *BeitragsSaetzeSuchen(TestAusgabe(), c, "", true);
    EXPECT_EQ(a.DNSatzLfd, b.DNSatzLfd) << c;
    EXPECT_EQ(a.DNSatzSZ, b.DNSatzSZ) << c;
    // A group counts as unchanged only if both employer rates stand still. If just one moved, the
    // other branch fails, since both differences must be exactly 0,1, as with B001: 21,13 - 21,03.
    if (a.DGSatzLfd == b.DGSatzLfd && a.DGSatzSZ == b.DGSatzSZ) {
      ++gleich;
    } else {
      EXPECT_EQ(a.DGSatzLfd - b.DGSatzLfd, D("0,1")) << c;
      EXPECT_EQ(a.DGSatzSZ - b.DGSatzSZ, D("0,1")) << c;
    }
  }
  EXPECT_EQ(gleich, 23);
}

// Case and blanks count, so d1 and a D1 with a leading blank are unknown. Unknown groups come back
// as a default Dezimal, with no separate sign of failure.
TEST(AlteBeitragsgruppen, SatzNachGenauemText) {
  EXPECT_EQ(AlteBeitragsgruppeSatz("X1e"), D("17,275"));
  EXPECT_EQ(AlteBeitragsgruppeSatz("D1"), D("17,12"));
  EXPECT_EQ(AlteBeitragsgruppeSatz("NKand"), D("14"));
  EXPECT_EQ(AlteBeitragsgruppeSatz("N22r"), D("3,87"));
  EXPECT_EQ(AlteBeitragsgruppeSatz("d1"), Dezimal());
  EXPECT_EQ(AlteBeitragsgruppeSatz(" D1"), Dezimal());
  EXPECT_EQ(AlteBeitragsgruppeSatz("N14"), Dezimal());
}

namespace {
std::string Tarif(int jahr, const char* grundlage, bool flag = false, int kinder = 0) {
  SetzeAusgabeJahr(jahr);
  return LohnsteuerTarif(TestAusgabe(), D(grundlage), flag, kinder).Gerundet(4).Text(4);
}
}  // namespace

TEST(Lohnsteuertarif, WerteBeiderAusgaben) {
  EXPECT_EQ(Tarif(2022, "1000"), "0,0000");
  EXPECT_EQ(Tarif(2023, "1000"), "0,0000");
  // Worked out for 2022: the year is 12 x 2000 - 132 = 23868. Of that, 7000 at 20 % give 1400 and
  // the 5868 above 18000 at 32,5 % give 1907,10; less 400 that is 2907,10, a twelfth of it
  // 242,2583.
  EXPECT_EQ(Tarif(2022, "2000"), "242,2583");
  EXPECT_EQ(Tarif(2023, "2000"), "207,2833");
  EXPECT_EQ(Tarif(2022, "3000"), "605,7967");
  EXPECT_EQ(Tarif(2023, "3000"), "542,0525");
  EXPECT_EQ(Tarif(2022, "5000"), "1445,7967");
  EXPECT_EQ(Tarif(2023, "5000"), "1362,0525");
  // Sole earner with children: 494 / 669 / +220 a year (2022).
  EXPECT_EQ(Tarif(2022, "2000", true, 1), "201,0917");
  EXPECT_EQ(Tarif(2022, "2000", true, 4), "149,8417");
  // 2023: 520 / 704 / +232.
  EXPECT_EQ(Tarif(2023, "2000", true, 1), "163,9500");
  EXPECT_EQ(Tarif(2023, "2000", true, 2), "148,6167");
  EXPECT_EQ(Tarif(2023, "2000", true, 4), "109,9500");
  // Above a million a year.
  EXPECT_EQ(Tarif(2022, "100000"), "49727,7000");
  EXPECT_EQ(Tarif(2023, "100000"), "49626,5125");
}

TEST(Lohnsteuertarif, Grenzen) {
  // x = 18000 exactly lies in the first bracket: (7000 x 20 % - 400) / 12.
  EXPECT_EQ(Tarif(2022, "1511"), "83,3333");
  // One cent more: 0,12 of it at 32.5 %.
  EXPECT_EQ(Tarif(2022, "1511,01"), "83,3366");
  // Up to the first bound there is no tax.
  EXPECT_EQ(Tarif(2022, "927,67"), "0,0000");
  EXPECT_EQ(Tarif(2023, "985,42"), "0,0000");
  // The sole-earner credit needs a child: the flag without children changes nothing.
  EXPECT_EQ(Tarif(2022, "2000", true, 0), Tarif(2022, "2000"));
  EXPECT_EQ(Tarif(2023, "2000", true, 0), Tarif(2023, "2000"));
  EXPECT_EQ(Tarif(2022, "2000", false, 3), Tarif(2022, "2000"));
  // The credit does not make the tax negative.
  EXPECT_EQ(Tarif(2022, "1100", true, 3), "0,0000");
}

// The arguments are the base already taxed this year, the allowance and the base now due. The
// first two both use up the lower bands before the current payment enters them.
TEST(SonstigeBezuege, SteuerNachStufen) {
  // Up to 25,000 a year after contributions: 6 % of the base.
  auto s = SteuerSonstigeBezuege(D("0"), D("620"), D("280"));
  EXPECT_EQ(Runde(s.steuer).Text(2), "16,80");
  // 30,000 after contributions, allowance 620: 24,380 at 6 %, 5,000 at 27 %.
  s = SteuerSonstigeBezuege(D("0"), D("620"), D("29380"));
  EXPECT_EQ(Runde(s.steuer).Text(2), "2812,80");
  // Earlier in the year already 24,000: of 2,000 now, 1,000 at 6 % and 1,000 at 27 %.
  s = SteuerSonstigeBezuege(D("24000"), D("0"), D("2000"));
  EXPECT_EQ(Runde(s.steuer).Text(2), "330,00");
  // Above 83,333 the rest is left for the tariff.
  s = SteuerSonstigeBezuege(D("0"), D("620"), D("90000"));
  // The allowance occupies the first 620 of the bands, so 83333 - 620 = 82713 are taxed here and
  // 90000 - 82713 = 7287 come back in wieLaufend. The tax below covers only the 82713.
  EXPECT_EQ(s.wieLaufend, D("7287"));
  EXPECT_EQ(Runde(s.steuer).Text(2), "20129,35");
}
