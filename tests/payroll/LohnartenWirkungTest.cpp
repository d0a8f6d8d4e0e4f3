// What the wage types do to a run, played as the clerk plays it: the employee
// window as the program opens it, the wage-types window opened from it, codes
// typed, "Berechnen", and what lands in the payroll file and on the payslip.
#include <gtest/gtest.h>

#include <tuple>

#include "app/zustand/Ausgabe.h"
#include "payroll/fenster/PersForm.h"
#include "payroll/fenster/PersFormLohnarten.h"
#include "reports/monthly/Lohnabrechnung.h"
#include "store/AbrechnungsSatz.h"
#include "store/Eingabe.h"
#include "tests/hilfen/PersFormUmgebung.h"

namespace tessra::test {
namespace {

class LohnartenWirkungTest : public PersFormUmgebung {
 protected:
  void SetUp() override {
    PersFormUmgebung::SetUp();
    Schreib("DEMO.PER", "");
    FensterOeffnen();
  }
  static std::string Haken(const TPersFormLohnarten& l, int i) {
    return std::string(l.LstCheck[i]->Checked() ? "x" : "-") + (l.SVCheck[i]->Checked() ? "x" : "-") +
           (l.DB_KommCheck[i]->Checked() ? "x" : "-");
  }
};

// A typed code takes the catalogue's defaults as the law has them.
TEST_F(LohnartenWirkungTest, TypedCodesTakeTheLawfulTicks) {
  Eingeben(3, "3000,00");
  TPersFormLohnarten& l = Zeilen({{"61", "1", "0"}, {"352", "1", "0"}, {"64", "1", "0"}, {"214", "1", "0"}});
  EXPECT_EQ(Haken(l, 1), "-xx");
  EXPECT_EQ(Haken(l, 2), "-xx");
  EXPECT_EQ(Haken(l, 3), "xxx");
  EXPECT_EQ(l.TextEdit[3]->Text(), "Fehlgeldentschädigung");
  EXPECT_EQ(Haken(l, 4), "xxx");
  EXPECT_EQ(l.TextEdit[4]->Text(), "Umsatzprovision");
  EXPECT_TRUE(d.dienste.dialoge.Meldungen().empty()) << ::testing::PrintToString(d.texte());
}

// A row stored with the old defaults keeps them: loaded, shown and calculated
// as it stands, so a recalculated run changes only where the clerk changes it.
TEST_F(LohnartenWirkungTest, AStoredRowKeepsItsTicks) {
  Eingeben(3, "3000,00");
  Zeilen({{"64", "1", "100"}});
  Berechnen();
  // As an earlier version stored the row: SV-free under its old text.
  AbrechnungsSatz alt = Laeufe().at(0);
  alt.SetzeLohnarten(1, PackeLohnzeile("64", "1", "Fehlgeldentsch. SV-frei", "100", true, false, true));
  Schreib("DEMO.ABR", std::string(alt.Daten(), alt.Daten() + AbrechnungsSatz::GROESSE));
  form->MonatComboBox->BenutzerWaehlt("4");
  form->MonatComboBox->BenutzerWaehlt("3");  // loads the stored run
  TPersFormLohnarten& l = Zeilen({});
  EXPECT_EQ(l.TextEdit[1]->Text(), "Fehlgeldentsch. SV-frei");
  EXPECT_EQ(Haken(l, 1), "x-x");
  AbrechnungsSatz neu = Berechnen(true);
  EXPECT_EQ(neu.Brutto().Text(2), "3100,00");
  EXPECT_EQ(neu.SVBeitragsgrundlage().Text(2), "3000,00");
  EXPECT_EQ(EntpackeLohnzeile(neu.Lohnarten(1)).SV, false);
}

TEST_F(LohnartenWirkungTest, TheTeuerungspraemieExistsInThe2022Edition) {
  SetzeAusgabeJahr(2022);
  FensterOeffnen();
  Eingeben(10, "3000,00", "2022");
  TPersFormLohnarten& l = Zeilen({{"353", "1", "500"}});
  EXPECT_EQ(l.CodeEdit[1]->Text(), "353");
  // The catalogue's "Teuerungsprämie gemäß § 124b Z 408" as the run keeps it: its first 25 characters.
  EXPECT_EQ(l.TextEdit[1]->Text(), "Teuerungsprämie gemäß § 1");
  EXPECT_EQ(Haken(l, 1), "---");
  EXPECT_TRUE(d.dienste.dialoge.Meldungen().empty()) << ::testing::PrintToString(d.texte());
  // Free of wage tax, social insurance and the levies: nothing of it is charged.
  AbrechnungsSatz s = Berechnen();
  EXPECT_EQ(s.Brutto().Text(2), "3500,00");
  EXPECT_EQ(s.SVBeitragsgrundlage().Text(2), "3000,00");
  EXPECT_EQ(s.DbDzKommStFreierBetrag().Text(2), "500,00");
}

// The employee provision is levied on the pay subject to social insurance only.
TEST_F(LohnartenWirkungTest, TheProvisionLeavesOutWhatIsFreeOfSocialInsurance) {
  Eingeben(3, "3000,00");
  form->Finde<gui::CheckBox>("BMVGcheckBox").BenutzerKlick();
  Zeilen({{"40", "1", "100"}});
  AbrechnungsSatz s = Berechnen();
  EXPECT_EQ(s.Brutto().Text(2), "3100,00");
  EXPECT_EQ(s.BMVGbetrag().Text(2), "45,90");
  // An SV-free special payment is outside it as well.
  Eingeben(4, "3000,00");
  E("SZSVfreiEdit").BenutzerSetztText("1000,00");
  s = Berechnen();
  EXPECT_EQ(s.BMVGbetrag().Text(2), "45,90");
}

// Per diems are no pay: they do not raise the annual sixth, so a later special
// payment is taxed as without them.
TEST_F(LohnartenWirkungTest, ReimbursementsDoNotRaiseTheAnnualSixth) {
  auto juni = [this](bool mitDiaeten) {
    for (int m = 1; m <= 5; ++m) {
      Eingeben(m, "3000,00");
      if (mitDiaeten) Zeilen({{"40", "1", "200"}});
      Berechnen();
    }
    Eingeben(6, "3000,00");
    E("SonderzahlungEdit").BenutzerSetztText("6300,00");
    AbrechnungsSatz s = Berechnen();
    return std::tuple{E("JahressechstelEdit").Text(), s.InnerhSechstel().Text(2), s.Sueberschreitung().Text(2),
                      s.LstSZ().Text(2), s.LohnsteuerBetrag().Text(2)};
  };
  auto mit = juni(true);
  EXPECT_EQ(std::get<0>(mit), "6000,00");
  EXPECT_EQ(std::get<1>(mit), "6000,00");
  EXPECT_EQ(std::get<2>(mit), "300,00");
  TearDown();
  SetUp();
  EXPECT_EQ(juni(false), mit);
}

// The annual sixth is shown to the cent after "Berechnen" as after loading the run, also when
// twice the average pay of the months is no whole cent (23.180,00 x 2 / 6).
TEST_F(LohnartenWirkungTest, TheSixthIsShownToTheCent) {
  const char* gehalt[] = {"3000,00", "3000,00", "5590,00"};
  for (int m = 1; m <= 3; ++m) {
    Eingeben(m, gehalt[m - 1]);
    Berechnen();
  }
  EXPECT_EQ(E("JahressechstelEdit").Text(), "7726,67");
  E("SonderzahlungEdit").BenutzerSetztText("8000,00");
  AbrechnungsSatz s = Berechnen(true);
  EXPECT_EQ(E("JahressechstelEdit").Text(), "7726,67");
  EXPECT_EQ(s.InnerhSechstel().Text(2), "7726,67");
  EXPECT_EQ(s.Sueberschreitung().Text(2), "273,33");
  form->MonatComboBox->BenutzerWaehlt("2");
  form->MonatComboBox->BenutzerWaehlt("3");  // loads the stored run
  EXPECT_EQ(E("JahressechstelEdit").Text(), "7726,67");
}

// A benefit in kind typed as a wage type counts for contributions and tax,
// but is not paid out; the payslip shows it apart from the cash pay.
TEST_F(LohnartenWirkungTest, ANonCashRowCostsItsContributionsAndTaxButIsNotPaidOut) {
  Eingeben(3, "3000,00");
  form->Finde<gui::CheckBox>("BMVGcheckBox").BenutzerKlick();
  Zeilen({{"170", "1", "200"}});
  AbrechnungsSatz mit = Berechnen();
  Eingeben(4, "3000,00");
  AbrechnungsSatz ohne = Berechnen();
  EXPECT_EQ(mit.Brutto().Text(2), "3000,00");
  EXPECT_EQ(mit.BruttoGesamt().Text(2), "3000,00");
  EXPECT_EQ(mit.SachbezuegeAbre().Text(2), "200,00");
  EXPECT_EQ(mit.SVBeitragsgrundlage().Text(2), "3200,00");
  const Dezimal mehrSV = mit.SV_AbzGes() - ohne.SV_AbzGes(), mehrLSt = mit.LstGesamt() - ohne.LstGesamt();
  EXPECT_TRUE(mehrSV > Dezimal());
  EXPECT_TRUE(mehrLSt > Dezimal());
  EXPECT_EQ((ohne.Auszahlungsbetrag() - mit.Auszahlungsbetrag()).Text(2), (mehrSV + mehrLSt).Text(2));
  // The provision counts it, as it counts the benefits in kind of the employee.
  EXPECT_EQ(mit.BMVGbetrag().Text(2), "48,96");

  MonatsberichtAuftrag a;
  a.stem = "DEMO";
  a.von = a.bis = 3;
  a.jahr = 2023;
  a.berichtDatei = "varn.doc";
  BerichtLohnabrechnung(a);
  const auto roh = Lies("varn.doc");
  const std::string bericht(roh.begin(), roh.end());
  const size_t brutto = bericht.find("Brutto lfd. Bez\xFCge:");
  const size_t unbar = bericht.find("Sachbez\xFCge (unbar, nicht ausbezahlt):");
  const size_t zeile = bericht.find("Sachbezug laufend");
  ASSERT_NE(brutto, std::string::npos) << bericht;
  ASSERT_NE(unbar, std::string::npos) << bericht;
  EXPECT_LT(brutto, unbar);
  EXPECT_LT(unbar, zeile);
  EXPECT_EQ(bericht.substr(brutto + 44, 12), "     3000.00");
}

// § 26 Z 4 EStG leaves 2,20 an hour and 26,40 a day of per diems free: a tax-free per-diem row at
// a higher rate is met with a message naming the limit and code 42 for the excess, when its rate
// is left and when its code is; the row stays as typed and is calculated so.
TEST_F(LohnartenWirkungTest, PerDiemsAboveTheLawsRateAreToldAndKept) {
  Eingeben(5, "3000,00");
  const std::string stunde =
      "Code 40 \"Diäten frei - Std.\": steuerfrei sind höchstens EUR 2,20 je Stunde (§ 26 Z 4 EStG), hier EUR "
      "26,40 je Stunde. Erfassen Sie bitte den Betrag über EUR 2,20 je Stunde in einer eigenen Zeile mit Code 42 "
      "\"Diäten pflichtig\".";
  TPersFormLohnarten& l = Zeilen({{"40", "3", "26,40"}, {"41", "2", "26,40"}, {"40", "4", "2,20"}, {"41", "1", "30"}});
  EXPECT_EQ(d.dienste.dialoge.Meldungen(),
            (std::vector<std::string>{stunde, "Code 41 \"Diäten frei - Tag\": steuerfrei sind höchstens EUR 26,40 je "
                                              "Tag (§ 26 Z 4 EStG), hier EUR 30,00 je Tag. Erfassen Sie bitte den "
                                              "Betrag über EUR 26,40 je Tag in einer eigenen Zeile mit Code 42 "
                                              "\"Diäten pflichtig\"."}));
  EXPECT_EQ(l.SatzEdit[1]->Text(), "26,40");
  EXPECT_EQ(l.BetragEdit[1]->Text(), "79,20");
  AbrechnungsSatz s = Berechnen();
  EXPECT_EQ(EntpackeLohnzeile(s.Lohnarten(1)).Satz, "26,40");
  EXPECT_EQ(s.Brutto().Text(2), "3170,80");  // 79,20 + 52,80 + 8,80 + 30,00 as typed

  // Leaving the code of the row again says it again; ticked as taxable, it is no tax-free per diem.
  const size_t bisher = d.dienste.dialoge.Meldungen().size();
  d.dienste.formulare.Erwarte("PersFormLohnarten", [&l](gui::Form&) {
    l.CodeEdit[1]->BenutzerFokus();
    l.AnzahlEdit[1]->BenutzerFokus();
    l.LstCheck[4]->BenutzerKlick();
    l.SatzEdit[4]->BenutzerFokus();
    l.CodeEdit[5]->BenutzerFokus();
    l.SchliessenButton->BenutzerKlick();
  });
  form->SpeedButton24->BenutzerKlick();
  ASSERT_EQ(d.dienste.dialoge.Meldungen().size(), bisher + 1) << ::testing::PrintToString(d.texte());
  EXPECT_EQ(d.dienste.dialoge.Meldungen().back(), stunde);
}

// The month's allowances are granted once: a partial run of December gets none
// of what the main run took, whether it pays current pay or a special payment.
TEST_F(LohnartenWirkungTest, APartialRunGrantsNoAllowanceTheMainRunTook) {
  Eingeben(12, "3000,00");
  E("NormArbeitszeitEdit").BenutzerSetztText("58,00");
  form->Finde<gui::SpeedButton>("SpeedButton37").BenutzerKlick();  // "mehr Felder zum Jahreslohnzettel"
  E("BPEND_Edit").BenutzerSetztText("24,00");
  form->Finde<gui::CheckBox>("CheckBox32").BenutzerKlick();
  E("FamBonusMonatlEdit").BenutzerSetztText("166,68");
  AbrechnungsSatz haupt = Berechnen();
  // No family bonus, commuter euro, commuter allowance or tax-free commuter amount.
  auto OhneZulagen = [](const AbrechnungsSatz& s) {
    for (Dezimal betrag : {s.FABObetrag(), s.Pendlereuro(), s.NormArbeitszeit(), s.Freibetr()})
      EXPECT_EQ(betrag.Text(2), "0,00");
  };
  EXPECT_EQ(haupt.FABObetrag().Text(2), "166,68");
  EXPECT_EQ(haupt.Pendlereuro().Text(2), "2,00");
  EXPECT_EQ(haupt.NormArbeitszeit().Text(2), "58,00");
  EXPECT_EQ(haupt.Freibetr().Text(2), "58,00");

  form->AbrechngComboBox->BenutzerWaehlt("1");
  E("ZulageEdit").BenutzerSetztText("3000,00");  // a bonus paid with current pay
  AbrechnungsSatz bonus = Berechnen();
  EXPECT_EQ(bonus.Teilabrechnung(), 1);
  EXPECT_EQ(bonus.Brutto().Text(2), "3000,00");
  OhneZulagen(bonus);
  EXPECT_EQ(bonus.LstGesamt(), bonus.LohnsteuerBetrag());
  // The employee keeps his commuter allowance for the months to come.
  EXPECT_EQ(E("NormArbeitszeitEdit").Text(), "58,00");

  // The same partial run paying a special payment instead.
  E("ZulageEdit").BenutzerSetztText("0");
  E("SonderzahlungEdit").BenutzerSetztText("3000,00");
  AbrechnungsSatz sz = Berechnen(true);
  EXPECT_EQ(sz.Teilabrechnung(), 1);
  EXPECT_EQ(sz.Brutto().Text(2), "0,00");
  OhneZulagen(sz);
}

}  // namespace
}  // namespace tessra::test
