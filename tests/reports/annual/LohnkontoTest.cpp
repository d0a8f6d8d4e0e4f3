// Payroll accounts and the company summary sheet against hand-written reports.
#include "reports/annual/Lohnkonto.h"

#include "store/Eingabe.h"
#include "tests/reports/annual/Fixtur.h"

namespace tessra::test {
namespace {

class Lohnkonto : public BerichtFall {
 protected:
  LohnkontoOptionen Optionen(bool blatt, bool excel) const {
    LohnkontoOptionen o;
    o.stem = stem;
    o.monatVon = 2;
    o.monatBis = 3;
    o.jahr = 2022;
    o.summenblatt = blatt;
    o.exportFuerExcel = excel;
    o.dbSatz = *Dezimal::AusText("3,9");
    o.dzSatz = *Dezimal::AusText("0,42");
    o.dg = dg;
    o.berichtDatei = bericht();
    return o;
  }
};

// Both reports in both layouts: rows in file order, partial runs marked and
// summed, the over-sixty run without DB/DZ base, an employee without runs, the
// provision contribution summed in rounded cents, the allowance on a month
// under 1460 and the levies on the sum of the reduced bases.
TEST_F(Lohnkonto, KontenUndSummenblattWieVorgegeben) {
  Eingabe("konto");
  for (bool blatt : {false, true})
    for (bool excel : {false, true}) {
      BerichtErgebnis e = LohnkontoDrucken(Optionen(blatt, excel));
      EXPECT_TRUE(e.meldungen.empty());
      Vergleiche("konto", std::string(blatt ? "blatt" : "konto") + (excel ? "_excel" : "") + "/varn.doc");
    }
}

// One employee's account: his page alone, without a form feed.
TEST_F(Lohnkonto, EinDienstnehmerOhneSeitenvorschub) {
  Eingabe("konto");
  LohnkontoOptionen o = Optionen(false, false);
  o.persNr = 3;
  LohnkontoDrucken(o);
  std::string text = Aus1252(DateiText(bericht()));
  EXPECT_EQ(text.find('\f'), std::string::npos);
  EXPECT_NE(text.find("Personal Nr: 3\r\n"), std::string::npos);
  EXPECT_EQ(text.find("Personal Nr: 1\r\n"), std::string::npos);
}

TEST(Zeitraum, MitTagenNurBisDezember) {
  EXPECT_EQ(ZeitraumZeile(1, 12, 2022), "Für den Zeitraum von: 1. 1. bis 31.12.2022");
  EXPECT_EQ(ZeitraumZeile(3, 5, 2023), "Für den Zeitraum von:  3 bis  5/2023");
  EXPECT_EQ(ZeitraumZeile(10, 11, 2022), "Für den Zeitraum von: 10 bis 11/2022");
}

// The month sums over sixty: the employee's DB/DZ-free amount leaves the base once.
TEST_F(Lohnkonto, UeberSechzigNimmtFreienBetragNurEinmalAb) {
  PersonalSatz jung = DN(1), alt = DN(2);
  AbrechnungsSatz a = Lauf(1, 5, 2022), b = Lauf(2, 5, 2022);
  a.SetzeBruttoGesamt(Dezimal(3000));
  a.SetzeDbDzKommStFreierBetrag(Dezimal(200));
  b.SetzeBruttoGesamt(Dezimal(2000));
  b.SetzeDbDzKommStFreierBetrag(Dezimal(300));
  b.SetzeueberSechzig(true);
  Schreibe<PersonalSatz>("PER", {jung, alt});
  Schreibe<AbrechnungsSatz>("ABR", {a, b});
  LohnkontoOptionen o = Optionen(true, false);
  o.monatVon = o.monatBis = 5;
  LohnkontoDrucken(o);
  std::string text = Aus1252(DateiText(bericht()));
  // Only the younger employee's 3000 - 200 remains; 2500.00 would be the double deduction.
  EXPECT_NE(text.find("Grundlage DB DZ                    2800.00"), std::string::npos) << text;
}

// A year of identical months whose amounts carry parts of a cent (the provision contribution has
// four decimals): every total of the account is the sum of the twelve amounts it prints, not a
// cent off; the per-diem column holds the per-diem rows besides the expense refund.
TEST_F(Lohnkonto, SummenSindDieSummenDerGedrucktenMonate) {
  std::vector<AbrechnungsSatz> laeufe;
  for (int m = 1; m <= 12; ++m) {
    AbrechnungsSatz a = Lauf(1, m, 2022);
    a.SetzeBrutto(Dezimal(3000));
    a.SetzeBruttoGesamt(Dezimal(3000));
    a.SetzeSachbezuegeAbre(*Dezimal::AusText("100,005"));
    a.SetzeBMVGbetrag(*Dezimal::AusText("45,945"));
    a.SetzeSpesenersatz(Dezimal(10));
    a.SetzeLohnarten(1, PackeLohnzeile("40", "3", "Diäten frei - Std.", "2,2", false, false, false));
    laeufe.push_back(a);
  }
  Schreibe<PersonalSatz>("PER", {DN(1)});
  Schreibe<AbrechnungsSatz>("ABR", laeufe);
  LohnkontoOptionen o = Optionen(false, false);
  o.monatVon = 1;
  o.monatBis = 12;
  LohnkontoDrucken(o);
  const std::string text = Aus1252(DateiText(bericht()));
  //            month  MV Grundl    MV    fw   Pausch  site  DB/DZ base  ausl  per diem
  EXPECT_NE(text.find("\r\n12   3002.94    45.95     0.00     0.00        0  3100.01     0.00    16.60"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("\r\n    36035.28   551.40     0.00     0.00          37200.12     0.00   199.20"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("\r\n    36000.00"), std::string::npos);  // table 1: the gross pay of the year
}

}  // namespace
}  // namespace tessra::test
