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
#include "elda/MBGMBasen.h"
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
  // "Urlaubsabfindung", computed and taken over; monthly pay and special payments typed when given.
  void Urlaubsabfindung(const char* verbraucht, const char* entgelt = nullptr, const char* sonderzahlungen = nullptr,
                        std::string* zeigt = nullptr) {
    d.dienste.formulare.Erwarte("UrlaubsAbfindungForm", [=](gui::Form& f) {
      f.Finde<gui::Edit>("verbrauchterUrlaubEdit").BenutzerSetztText(verbraucht);
      if (entgelt) f.Finde<gui::Edit>("MonatsentgeltEdit").BenutzerSetztText(entgelt);
      if (sonderzahlungen) f.Finde<gui::Edit>("Sonderzahlung12telEdit").BenutzerSetztText(sonderzahlungen);
      f.Finde<gui::Button>("Button1").BenutzerKlick();
      if (zeigt) *zeigt = f.Finde<gui::Label>("SonderzahlungNeuLabel").Caption();
      f.Finde<gui::Button>("Button3").BenutzerKlick();
    });
    form->Button4->BenutzerKlick();
  }
  // "Sonderzahlung berechnen" after its question: the months of a base typed, computed, taken over.
  std::string Sonderzahlung(const char* basis, const char* monate) {
    std::string zeigt;
    d.Ja();  // the run is calculated and stored first
    if (abrechnungVorhanden_) d.Ja();
    d.dienste.formulare.Erwarte("SonderzahlungForm", [&](gui::Form& f) {
      f.Finde<gui::Edit>("BruttoDurchschnittEdit").BenutzerSetztText(basis);
      f.Finde<gui::Edit>("AnzahlMonateEdit").BenutzerSetztText(monate);
      f.Finde<gui::Button>("BerechnenButton").BenutzerKlick();
      zeigt = f.Finde<gui::Label>("NeuLabel").Caption();
      f.Finde<gui::Button>("Button2").BenutzerKlick();
    });
    form->Finde<gui::SpeedButton>("SpeedButton31").BenutzerKlick();
    abrechnungVorhanden_ = true;
    return zeigt;
  }
  bool abrechnungVorhanden_ = false;  // the shown run is stored: a calculation asks to overwrite it
  PersonalSatz Stammsatz(int32_t nr = 1) {
    PersonalSatz p;
    EXPECT_TRUE(SatzLesen("DEMO", "PER", nr, p));
    return p;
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

// A month has one partial run. A second payment goes into it with the first: choosing "2" says
// so and leaves partial run 1 as it is, so March keeps both payments (3.800,00 in all).
TEST_F(MonatsteileTest, AFurtherPaymentGoesIntoPartialRunOneWithTheFirst) {
  Eingeben(3, "3000,00");
  Berechnen();
  form->AbrechngComboBox->BenutzerWaehlt("1");
  E("ZulageEdit").BenutzerSetztText("500,00");
  Berechnen();
  form->AbrechngComboBox->BenutzerWaehlt("2");
  EXPECT_EQ(d.dienste.dialoge.Meldungen().back(), kNurEineTeilabrechnung);
  EXPECT_EQ(form->AbrechngComboBox->Text(), "1");
  EXPECT_EQ(E("ZulageEdit").Text(), "500,00");
  E("ZulageEdit").BenutzerSetztText("800,00");  // the 500,00 paid and the 300,00 now
  Berechnen(true);
  Dezimal maerz;
  for (const AbrechnungsSatz& a : Laeufe()) maerz += a.Brutto();
  EXPECT_EQ(Laeufe().size(), 2u);
  EXPECT_EQ(T(maerz), "3800,00");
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

  // The mBGM reports the month's bracket on the month's base in its one tariff block: 1 % of 2.100,00.
  const std::string liste = MBGMListe(5);
  EXPECT_EQ(Anzahl(liste, "\nA01"), 1) << liste;
  EXPECT_EQ(LetztesWort(liste, "A01 Minderung AV um 1%"), "-21,00") << liste;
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

// Leave compensation at the exit extends the insurance by its leave days, each with the daily
// ceiling: salary 5.000,00, exit on 20 September, 13,01 days of leave paid with 2.956,82 as current
// pay. The run's ceiling is 20 + 14 days, the whole 6.290,15 is liable; the window shows the days,
// the run keeps them, and the payslip and the mBGM report the base.
TEST_F(MonatsteileTest, LeaveCompensationAtTheExitCarriesTheCeilingOfItsOwnDays) {
  Eingeben(9, "5000,00", "01.01.2020-20.09.2023");
  Urlaubsabfindung("5,69");  // of the 18,70 days earned by September
  EXPECT_EQ(E("ZulageEdit").Text(), "2956,82");
  EXPECT_EQ(E("SonderzahlungEdit").Text(), "492,80");
  EXPECT_EQ(E("UrlaubsersatzTageEdit").Text(), "17");  // 13 days and the four of two weekends
  TeilGehalt("20");
  const AbrechnungsSatz sept = Berechnen();
  EXPECT_EQ(sept.SV_Lohn_Tage(), 20);
  EXPECT_EQ(T(sept.UrlaubsersatzTage()), "17,00");
  EXPECT_EQ(T(sept.SVBeitragsgrundlage()), "6290,15");  // not 3.900,00 (20 x 195,00)
  EXPECT_EQ(T(sept.SV_DN_Gesamt()), "1139,78");         // 18,12 %
  EXPECT_EQ(E("SVBeitragsgrundlageEdit").Text(), "6290,15");

  // Fewer days than the leave needs cap it at their ceiling, as the clerk corrects them.
  E("UrlaubsersatzTageEdit").BenutzerSetztText("10");
  EXPECT_EQ(T(Berechnen(true).SVBeitragsgrundlage()), "5850,00");  // 30 x 195,00
  E("UrlaubsersatzTageEdit").BenutzerSetztText("17");
  Berechnen(true);
  // A partial run of the exit month has what the leave days left of the month's ceiling.
  form->AbrechngComboBox->BenutzerWaehlt("1");
  E("ZulageEdit").BenutzerSetztText("1500,00");
  EXPECT_EQ(T(Berechnen().SVBeitragsgrundlage()), "924,85");  // 37 x 195,00 - 6.290,15
  EXPECT_EQ(E("UrlaubsersatzTageEdit").Text(), "17");
  Monat(10);
  EXPECT_EQ(E("UrlaubsersatzTageEdit").Text(), "0");
  Monat(9);
  EXPECT_EQ(E("UrlaubsersatzTageEdit").Text(), "17");

  const std::string zettel = Lohnzettel(9);
  EXPECT_EQ(LetztesWort(zettel, "SV Beitragsgrundlage lfd:"), "6290.15") << zettel;
  const std::string liste = MBGMListe(9);
  EXPECT_NE(liste.find("KEUE – Verrechng enthält KE/UE J"), std::string::npos) << liste;
  // The month's one tariff block: both runs within the ceiling of 20 + 17 days.
  EXPECT_EQ(LetztesWort(liste, MBGMBasisBezeichnung("AB")), "7215,00") << liste;
}

// The leave is paid on a whole month's pay: whatever the exit month's run already shows (the part
// salary, the month calculated with it, the stored run's leave payment in »Zulage«), the
// calculator proposes the employee's monthly salary and allowance.
TEST_F(MonatsteileTest, TheLeaveCalculatorProposesTheWholeMonthAtAnExit) {
  Eingeben(9, "5000,00", "01.01.2020-20.09.2023");
  auto vorschlag = [&] {
    std::string entgelt, sonderzahlungen;
    d.dienste.formulare.Erwarte("UrlaubsAbfindungForm", [&](gui::Form& f) {
      entgelt = f.Finde<gui::Edit>("MonatsentgeltEdit").Text();
      sonderzahlungen = f.Finde<gui::Edit>("Sonderzahlung12telEdit").Text();
      f.Finde<gui::Button>("Button2").BenutzerKlick();  // "Abbrechen"
    });
    form->Button4->BenutzerKlick();
    return entgelt + " / " + sonderzahlungen;
  };
  TeilGehalt("20");
  ASSERT_EQ(E("GehaltEdit").Text(), "3333,33");
  EXPECT_EQ(vorschlag(), "5000,00 / 10000,00");
  Berechnen();
  EXPECT_EQ(vorschlag(), "5000,00 / 10000,00");
  Urlaubsabfindung("5,69");
  EXPECT_EQ(E("ZulageEdit").Text(), "2956,82");
  Berechnen(true);
  // The stored exit month loaded again: its »Zulage« holds the leave payment, not the month's pay.
  Monat(10);
  Monat(9);
  ASSERT_EQ(E("ZulageEdit").Text(), "2956,82");
  EXPECT_EQ(vorschlag(), "5000,00 / 10000,00");
}

// At the exit both calculators add to the month's special payment, whichever comes first: the
// leave compensation's share and the aliquot special payments; each window says what it adds to
// what is there.
TEST_F(MonatsteileTest, BothSharesOfAnExitsSpecialPaymentInEitherOrder) {
  Eingeben(9, "5000,00", "01.01.2020-20.09.2023");
  // The leave calculator first, then the aliquot special payments: 6 months of 5.000,00.
  Urlaubsabfindung("5,69");
  TeilGehalt("20");
  EXPECT_EQ(Sonderzahlung("5000,00", "6"), "Sonderzahlung neu 2500,00 + Urlaubsersatzleistung 492,80 = 2992,80");
  EXPECT_EQ(E("SonderzahlungEdit").Text(), "2992,80");
  AbrechnungsSatz erst = Berechnen(true);
  EXPECT_EQ(T(erst.Sonderzahlung()), "2992,80");
  EXPECT_EQ(T(erst.UrlaubsersatzSZ()), "492,80");
  // The aliquot special payments again (another count of months): the leave share stays.
  EXPECT_EQ(Sonderzahlung("5000,00", "8"), "Sonderzahlung neu 3333,33 + Urlaubsersatzleistung 492,80 = 3826,13");
  EXPECT_EQ(T(Berechnen(true).Sonderzahlung()), "3826,13");

  // The other order, in a run of its own: the aliquot special payments first.
  d.Ja();
  form->Button6->BenutzerKlick();  // "Abrechn. löschen"
  abrechnungVorhanden_ = false;
  Monat(10);
  Monat(9);
  ASSERT_TRUE(Laeufe().empty());
  TeilGehalt("20");
  EXPECT_EQ(Sonderzahlung("5000,00", "6"), "Sonderzahlung neu 2500,00");
  std::string zeigt;
  Urlaubsabfindung("5,69", "5000,00", "10000,00", &zeigt);
  EXPECT_EQ(zeigt, "Sonderzahlung 2500,00 + 492,80 = 2992,80");
  EXPECT_EQ(E("SonderzahlungEdit").Text(), "2992,80");
  const AbrechnungsSatz zweit = Berechnen(true);
  EXPECT_EQ(T(zweit.Sonderzahlung()), "2992,80");
  EXPECT_EQ(T(zweit.Zulage()), "2956,82");
}

// »Urlaubsabfindung« proposes an hourly worker's month as the run pays it, hours times his wage,
// and the leave used as the clerk last typed it (none at first).
TEST_F(MonatsteileTest, TheLeaveCalculatorProposesAnHourlyWorkersMonthAndTheLeaveLastTyped) {
  E("FamNameEdit").BenutzerSetztText("Huber");
  E("mBSGRedit").BenutzerSetztText("B001");
  E("EintrittsDatumEdit").BenutzerSetztText("01.01.2020-30.06.2023");
  form->Finde<gui::CheckBox>("ArbeiterCheckBox").BenutzerKlick();  // "Std-Lohn (Zeitlohn)"
  ASSERT_FALSE(form->AngestellterCheckBox->Checked());
  Monat(6);
  E("GehaltEdit").BenutzerSetztText("17,50");
  E("NormalstundenEdit").BenutzerSetztText("160");
  // Opens the calculator and notes its proposal; with a leave used typed, computes and takes over.
  auto oeffnen = [this](std::vector<std::string>& gezeigt, const char* tippen) {
    d.dienste.formulare.Erwarte("UrlaubsAbfindungForm", [&gezeigt, tippen](gui::Form& f) {
      for (const char* n : {"MonatsentgeltEdit", "Sonderzahlung12telEdit", "verbrauchterUrlaubEdit"})
        gezeigt.push_back(f.Finde<gui::Edit>(n).Text());
      if (!tippen) return f.Finde<gui::Button>("Button2").BenutzerKlick();
      f.Finde<gui::Edit>("verbrauchterUrlaubEdit").BenutzerSetztText(tippen);
      f.Finde<gui::Button>("Button1").BenutzerKlick();
      f.Finde<gui::Button>("Button3").BenutzerKlick();
    });
    form->Button4->BenutzerKlick();
  };
  std::vector<std::string> gezeigt;
  oeffnen(gezeigt, "3,50");
  EXPECT_EQ(gezeigt, (std::vector<std::string>{"2800,00", "5600,00", "0,00"}));
  const AbrechnungsSatz juni = Berechnen();
  EXPECT_EQ(T(juni.LohnNormalstunden()), "2800,00");
  EXPECT_EQ(T(Stammsatz().UrlaubVerbraucht()), "3,50");
  EXPECT_TRUE(Stammsatz().UrlaubVerbrauchtErfasst());

  // The window opened again on the employee: the leave used as typed.
  FensterOeffnen();
  form->DNLaden(1);
  Monat(6);
  gezeigt.clear();
  oeffnen(gezeigt, nullptr);
  EXPECT_EQ(gezeigt[2], "3,50");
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
