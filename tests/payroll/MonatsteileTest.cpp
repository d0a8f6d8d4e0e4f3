// Months that are not one whole run, played as the clerk plays them in the
// employee window: a partial run in the same month, an entry and an exit within
// a month with the part-salary and leave-payment calculators, the free first
// month of the provision contribution; what lands in the payroll and employee
// files, on the payslip, in the mBGM and on the annual wage slip.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/zustand/Ausgabe.h"
#include "elda/MBGM.h"
#include "payroll/fach/Ausgabewerte.h"
#include "payroll/fach/Eintritt.h"
#include "payroll/fach/Hilfsrechner.h"
#include "payroll/fach/Lohnsteuer.h"
#include "payroll/fenster/PersForm.h"
#include "store/AbrechnungsSatz.h"
#include "store/Eingabe.h"
#include "store/Personal.h"
#include "tests/hilfen/PersFormUmgebung.h"

namespace tessra::test {
namespace {

namespace fs = std::filesystem;

Dezimal D(const char* text) { return *ZahlAusText(text); }
std::string T(Dezimal d) { return d.Text(2); }

class MonatsteileTest : public PersFormUmgebung {
 protected:
  void SetUp() override {
    PersFormUmgebung::SetUp();
    Schreib("DEMO.PER", "");
    FensterOeffnen();
  }
  // The employee with his SV number, entry and exit and the provision contribution ticked.
  void Eingeben(int monat, const char* gehalt, const char* einAustritt = "", bool bmvg = false) {
    E("SVNrEdit").BenutzerSetztText("1233150485");
    E("EintrittsDatumEdit").BenutzerSetztText(einAustritt);
    if (bmvg) form->Finde<gui::CheckBox>("BMVGcheckBox").BenutzerKlick();
    PersFormUmgebung::Eingeben(monat, gehalt);
  }
  // "Gehalt berechnen" for the days, computed and taken over.
  void TeilGehalt(const char* tage) {
    d.dienste.formulare.Erwarte("TeilGehaltForm", [tage](gui::Form& f) {
      f.Finde<gui::Edit>("TageEdit").BenutzerSetztText(tage);
      f.Finde<gui::Button>("BerechnenButton").BenutzerKlick();
      f.Finde<gui::Button>("Button1").BenutzerKlick();
    });
    form->Finde<gui::SpeedButton>("SpeedButton30").BenutzerKlick();
  }
  // "Urlaubsabfindung", computed and taken over.
  void Urlaubsabfindung(const char* verbraucht) {
    d.dienste.formulare.Erwarte("UrlaubsAbfindungForm", [verbraucht](gui::Form& f) {
      f.Finde<gui::Edit>("verbrauchterUrlaubEdit").BenutzerSetztText(verbraucht);
      f.Finde<gui::Button>("Button1").BenutzerKlick();
      f.Finde<gui::Button>("Button3").BenutzerKlick();
    });
    form->Button4->BenutzerKlick();
  }
  PersonalSatz Stammsatz(int32_t nr = 1) {
    PersonalSatz p;
    EXPECT_TRUE(SatzLesen("DEMO", "PER", nr, p));
    return p;
  }
  std::string MBGMListe(int monat) {
    MBGMOptionen o;
    o.datenordner = fs::current_path();
    o.programmordner = fs::current_path();
    o.berichtDatei = "varn.doc";
    o.kurzname = "DEMO";
    o.monat = monat;
    o.jahr = 2023;
    o.ausgabe = &LaufendeAusgabewerte();
    o.startDatumTTMMJJJJ = "15032023";
    MBGMErgebnis e = MBGMErstellen(o);
    EXPECT_FALSE(e.eldaDatei.empty()) << ::testing::PrintToString(e.meldungen);
    return LiesText("varn.doc");
  }
  static int Anzahl(const std::string& text, const std::string& teil) {
    int n = 0;
    for (size_t p = text.find(teil); p != std::string::npos; p = text.find(teil, p + 1)) ++n;
    return n;
  }
};

// December: a bonus as current pay in partial run 1 pays no second salary and is
// taxed with the month's whole pay; January starts from the master salary.
TEST_F(MonatsteileTest, APartialRunBelongsToItsMonth) {
  Eingeben(12, "3000,00");
  const AbrechnungsSatz haupt = Berechnen();
  EXPECT_EQ(T(haupt.Gehalt()), "3000,00");
  EXPECT_EQ(T(haupt.LohnsteuerBetrag()), "344,20");

  form->AbrechngComboBox->BenutzerWaehlt("1");
  EXPECT_EQ(E("GehaltEdit").Text(), "3000,00");  // the master salary, untouched
  E("ZulageEdit").BenutzerSetztText("3000,00");
  const AbrechnungsSatz bonus = Berechnen();
  EXPECT_EQ(bonus.Teilabrechnung(), 1);
  EXPECT_EQ(T(bonus.Gehalt()), "0,00");
  EXPECT_EQ(T(bonus.Zulage()), "3000,00");
  EXPECT_EQ(T(bonus.Brutto()), "3000,00");
  // One month's tariff on both bases, and one month's ceiling.
  EXPECT_EQ(T(haupt.LohnsteuerBetrag() + bonus.LohnsteuerBetrag()), "1337,44");
  EXPECT_EQ(T(bonus.SVBeitragsgrundlage()), "2850,00");
  // The master values stay as they were, in the file and for the next month.
  EXPECT_EQ(T(Stammsatz().Gehalt()), "3000,00");
  EXPECT_EQ(T(Stammsatz().Zulage()), "0,00");

  const std::string zettel = Lohnzettel(12);
  EXPECT_EQ(Anzahl(zettel, "Gehalt:"), 1) << zettel;
  EXPECT_EQ(Anzahl(zettel, "Sonstige Bezüge:"), 1) << zettel;

  Monat(1);
  EXPECT_EQ(E("GehaltEdit").Text(), "3000,00");
  EXPECT_EQ(D(E("ZulageEdit").Text().c_str()), Dezimal());
  const AbrechnungsSatz jaenner = Berechnen();
  EXPECT_EQ(T(jaenner.Gehalt()), "3000,00");
  EXPECT_EQ(T(jaenner.Brutto()), "3000,00");
}

// A salary typed for a partial run is paid in it and capped with the main run
// by one ceiling; it never becomes the employee's salary.
TEST_F(MonatsteileTest, ATypedPartialSalaryStaysInItsRunUnderTheMonthsCeiling) {
  Eingeben(11, "5000,00");
  const AbrechnungsSatz haupt = Berechnen();
  form->AbrechngComboBox->BenutzerWaehlt("1");
  E("GehaltEdit").BenutzerSetztText("1500,00");
  const AbrechnungsSatz teil = Berechnen();
  EXPECT_EQ(T(teil.Gehalt()), "1500,00");
  EXPECT_EQ(T(haupt.SVBeitragsgrundlage() + teil.SVBeitragsgrundlage()), "5850,00");
  EXPECT_EQ(T(haupt.SV_DN_Gesamt() + teil.SV_DN_Gesamt()), "1060,02");  // 18,12 % of 5.850,00
  EXPECT_EQ(T(Stammsatz().Gehalt()), "5000,00");
  // The window says the shown salary is this run's; the next month shows the master salary.
  EXPECT_FALSE(form->DNGeaendert());
  Monat(12);
  EXPECT_EQ(E("GehaltEdit").Text(), "5000,00");
  EXPECT_FALSE(form->DNGeaendert());
}

// The low-income reduction is the month's: 1.800,00 and 300,00 make 2.100,00,
// whose bracket grants 1 %; the partial run gives back what the main run got too much.
TEST_F(MonatsteileTest, TheLowIncomeReductionIsTheMonths) {
  Eingeben(5, "1800,00");
  const AbrechnungsSatz haupt = Berechnen();
  EXPECT_EQ(haupt.AMPFG_RueckVerrGruppe(), "N25a");
  EXPECT_EQ(T(haupt.AMPFG_RueckVerrBetrag()), "-54,00");
  form->AbrechngComboBox->BenutzerWaehlt("1");
  E("GehaltEdit").BenutzerSetztText("300,00");
  const AbrechnungsSatz teil = Berechnen();
  EXPECT_EQ(teil.AMPFG_RueckVerrGruppe(), "N25c");
  EXPECT_EQ(T(teil.AMPFG_RueckVerrBetrag()), "33,00");
  EXPECT_EQ(T(haupt.SV_DN_Gesamt() + teil.SV_DN_Gesamt()), "359,52");  // 18,12 % - 1 % of 2.100,00

  // The mBGM reports the month's bracket on both runs: 1 % of 1.800,00 and of 300,00.
  const std::string liste = MBGMListe(5);
  EXPECT_EQ(Anzahl(liste, "\nA01"), 2) << liste;
  EXPECT_EQ(Anzahl(liste, "\nA03"), 0) << liste;
}

// Entry on 16 March: the part salary is March's only, taxed by the daily tariff
// over 16 days, with 16 SV days and no provision contribution; April pays the
// master salary with the contribution on its days after the free month.
TEST_F(MonatsteileTest, AnEntryMonthIsShortAndTheProvisionsFirstMonthFree) {
  Eingeben(3, "3000,00", "16.03.2023", true);
  TeilGehalt("16");
  EXPECT_EQ(E("GehaltEdit").Text(), "1600,00");
  const AbrechnungsSatz maerz = Berechnen();
  EXPECT_EQ(T(maerz.Gehalt()), "1600,00");
  EXPECT_EQ(maerz.SV_Lohn_Tage(), 16);
  EXPECT_EQ(T(maerz.LohnsteuerBetrag()), "197,98");
  EXPECT_EQ(T(maerz.BMVGbetrag()), "0,00");
  EXPECT_EQ(T(Stammsatz().Gehalt()), "3000,00");
  const std::string zettel = Lohnzettel(3);
  EXPECT_NE(zettel.find("Gehalt:                             1600.00"), std::string::npos) << zettel;

  Monat(4);
  EXPECT_EQ(E("GehaltEdit").Text(), "3000,00");
  const AbrechnungsSatz april = Berechnen();
  EXPECT_EQ(T(april.Gehalt()), "3000,00");
  EXPECT_EQ(T(april.BMVGbetrag()), "22,95");  // 15 of April's 30 days
  Monat(5);
  EXPECT_EQ(T(Berechnen().BMVGbetrag()), "45,90");

  // March loaded again shows what it paid, and calculating it again pays the same.
  Monat(3);
  EXPECT_EQ(E("GehaltEdit").Text(), "1600,00");
  d.Ja();
  form->BerechnenButon->BenutzerKlick();
  EXPECT_EQ(T(Laeufe()[0].Gehalt()), "1600,00");
  EXPECT_EQ(T(Stammsatz().Gehalt()), "3000,00");
}

// The entry month's SV ceiling is the daily one times its days.
TEST_F(MonatsteileTest, AnEntryMonthsCeilingFollowsItsDays) {
  Eingeben(3, "8000,00", "16.03.2023");
  TeilGehalt("16");
  const AbrechnungsSatz maerz = Berechnen();
  EXPECT_EQ(T(maerz.Gehalt()), "4266,67");
  EXPECT_EQ(T(maerz.SVBeitragsgrundlage()), "3120,00");  // 16 x 195,00
  EXPECT_EQ(T(maerz.BetragDNAnteil()), "565,34");
  // Without the entry date the month is whole again.
  E("EintrittsDatumEdit").BenutzerSetztText("");
  EXPECT_EQ(T(Berechnen(true).SVBeitragsgrundlage()), "4266,67");
}

// Exit on 20 September with a leave payment: 20 SV days, the daily tariff, the
// mBGM says the run holds a leave payment; the annual wage slip covers the
// employment from 16 March to 20 September.
TEST_F(MonatsteileTest, AnExitMonthAndTheWageSlipsPeriod) {
  Eingeben(3, "3000,00", "16.03.2023-20.09.2023");
  TeilGehalt("16");
  Berechnen();

  Monat(9);
  TeilGehalt("20");
  Urlaubsabfindung("15");  // of the 18,70 days the employment earned
  EXPECT_TRUE(form->Finde<gui::CheckBox>("KEUE_CheckBox").Checked());
  const AbrechnungsSatz sept = Berechnen();
  EXPECT_EQ(sept.SV_Lohn_Tage(), 20);
  EXPECT_TRUE(sept.KEUE());
  EXPECT_EQ(T(sept.Gehalt()), "2000,00");
  EXPECT_GT(sept.Zulage(), Dezimal());
  auto tag = TagesLohnsteuerBerechnen(LaufendeAusgabewerte(), sept.GrundlageLST(), Dezimal(20), false, 0);
  ASSERT_TRUE(tag);
  EXPECT_EQ(T(sept.LohnsteuerBetrag()), T(tag->steuer));
  EXPECT_NE(T(sept.LohnsteuerBetrag()),
            T(Runde(LohnsteuerTarif(LaufendeAusgabewerte(), sept.GrundlageLST(), false, 0))));
  // The master values are the employee's again.
  EXPECT_EQ(T(Stammsatz().Gehalt()), "3000,00");
  EXPECT_EQ(T(Stammsatz().Zulage()), "0,00");

  EXPECT_NE(MBGMListe(9).find("KEUE – Verrechng enthält KE/UE J"), std::string::npos);

  EXPECT_NE(JahresLohnzettel().find("Von 16.3. bis: 20.9.2023"), std::string::npos) << LiesText(LZ_TXT);
}

// Taken on again less than twelve months after leaving: the provision
// contribution is due from the first day.
TEST_F(MonatsteileTest, ARehiredEmployeePaysTheProvisionFromTheFirstDay) {
  Eingeben(1, "3000,00", "01.01.2023-31.03.2023", true);
  form->Button2->BenutzerKlick();  // saved as employee 1
  form->Button1->BenutzerKlick();  // "Neu": employee 2, the same person again
  Eingeben(6, "3000,00", "16.06.2023", true);
  TeilGehalt("15");
  const AbrechnungsSatz juni = Berechnen();
  EXPECT_EQ(juni.PersNr(), 2);
  EXPECT_EQ(T(juni.BMVGbetrag()), "22,95");  // 1,53 % of 1.500,00
}

// The first month of an employment is free of the provision contribution: from
// the entry to the day before the same date of the next month.
TEST(Eintritt, TheProvisionsFreeFirstMonth) {
  struct Fall {
    const char* text;
    int monat;
    std::optional<MVAnteil> anteil;  // days due of days employed; nullopt: the whole month
  };
  const Fall faelle[] = {
      {"16.03.2023", 3, MVAnteil{0, 16}}, {"16.03.2023", 4, MVAnteil{15, 30}}, {"16.03.2023", 5, std::nullopt},
      {"01.03.2023", 3, MVAnteil{0, 31}}, {"01.03.2023", 4, std::nullopt},
      {"31.01.2023", 2, MVAnteil{0, 28}},  // no 31 February: free to its end
      {"31.01.2023", 3, std::nullopt},     {"16.03.2023-10.04.2023", 4, MVAnteil{0, 10}},
      {"16.03.2023-25.04.2023", 4, MVAnteil{10, 25}},
  };
  for (const Fall& f : faelle) {
    auto z = BeschaeftigungszeitLesen(f.text);
    ASSERT_TRUE(z) << f.text;
    auto a = MVAnteilImMonat(*z, f.monat, 2023);
    ASSERT_EQ(a.has_value(), f.anteil.has_value()) << f.text << " im Monat " << f.monat;
    if (a) {
      EXPECT_EQ(std::pair(a->tage, a->von), std::pair(f.anteil->tage, f.anteil->von)) << f.text;
    }
  }
}

TEST(Eintritt, AnEarlierEmploymentWithinTwelveMonths) {
  const Kalendertag eintritt{2023, 6, 16};
  EXPECT_TRUE(WiedereintrittBinnenZwoelfMonaten(eintritt, {"01.01.2023-31.03.2023"}, {}));
  EXPECT_FALSE(WiedereintrittBinnenZwoelfMonaten(eintritt, {"01.01.2020-16.06.2022"}, {}));  // twelve months
  EXPECT_TRUE(WiedereintrittBinnenZwoelfMonaten(eintritt, {"01.01.2020-17.06.2022"}, {}));
  EXPECT_FALSE(WiedereintrittBinnenZwoelfMonaten(eintritt, {"01.01.2023"}, {}));  // still employed: no exit
  EXPECT_TRUE(WiedereintrittBinnenZwoelfMonaten(eintritt, {}, {{2022, 11}}));   // own runs before
  EXPECT_FALSE(WiedereintrittBinnenZwoelfMonaten(eintritt, {}, {{2022, 5}, {2023, 6}}));
}

}  // namespace
}  // namespace tessra::test
