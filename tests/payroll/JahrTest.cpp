// The year as the law has it, played through the employee window: the control
// sixth with the year's last run, the commuter increase of May 2022 to June
// 2023, a profit share as a special payment for social insurance, a notional
// base outside the annual sixth, no provision contribution on SV-free other
// special payments; what lands in the runs, on the payslip, in the payroll
// account and on the annual wage slip.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/zustand/Ausgabe.h"
#include "payroll/fach/Berechnungslauf.h"
#include "payroll/fach/Lohnsteuer.h"
#include "reports/annual/Lohnkonto.h"
#include "reports/monthly/Ueberweisungsliste.h"
#include "store/AbrechnungsSatz.h"
#include "store/Eingabe.h"
#include "tests/hilfen/PersFormUmgebung.h"

namespace tessra::test {
namespace {

namespace fs = std::filesystem;

std::string T(Dezimal d) { return d.Text(2); }

class JahrTest : public PersFormUmgebung {
 protected:
  void SetUp() override {
    PersFormUmgebung::SetUp();
    Schreib("DEMO.PER", "");
  }
  // The months von..bis calculated one after the other, each as the clerk does it.
  void Monate(int von, int bis) {
    for (int m = von; m <= bis; ++m) {
      Monat(m);
      Berechnen();
    }
  }
  AbrechnungsSatz Lauf(int monat) {
    for (const AbrechnungsSatz& a : Laeufe())
      if (a.Monat() == monat && a.Teilabrechnung() == 0) return a;
    ADD_FAILURE() << "kein Lauf im Monat " << monat;
    return AbrechnungsSatz();
  }
  std::string Lohnkonto() {
    LohnkontoOptionen k;
    k.stem = "DEMO";
    k.jahr = 2023;
    k.berichtDatei = "varn.doc";
    EXPECT_TRUE(LohnkontoDrucken(k).geschrieben);
    return LiesText("varn.doc");
  }
  // The amount that ends the line of an annual-wage-slip field.
  static std::string Feld(const std::string& liste, const std::string& kennung) {
    size_t p = liste.find(kennung);
    if (p == std::string::npos) return "";
    size_t e = liste.find('\r', p);
    std::string z = liste.substr(p, e - p);
    return z.substr(z.find_last_of(' ') + 1);
  }
  // Salary 6.000,00 January to June with a special payment of 12.000,00 in June, then 3.000,00;
  // December chosen, not calculated.
  void JahrMitHoherSonderzahlung(const char* vorher = "6000,00", const char* sonderzahlung = "12000,00",
                                 const char* nachher = "3000,00") {
    Eingeben(1, vorher);
    Berechnen();
    Monate(2, 5);
    Monat(6);
    E("SonderzahlungEdit").BenutzerSetztText(sonderzahlung);
    Berechnen();
    Monat(7);
    E("GehaltEdit").BenutzerSetztText(nachher);
    Berechnen();
    Monate(8, 11);
    Monat(12);
  }
  // The amount of an annual-wage-slip field as a number.
  static Dezimal Zahl(const std::string& liste, const std::string& kennung) {
    return Dezimal::AusText(Feld(liste, kennung)).value_or(Dezimal(-1));
  }
};

// December re-taxes by the tariff, in June, what June's special payment holds
// beyond a sixth of the year's current pay, its 6 % credited.
TEST_F(JahrTest, TheControlSixthWithTheYearsLastRun) {
  FensterOeffnen();
  JahrMitHoherSonderzahlung();
  const AbrechnungsSatz dezember = Berechnen();
  const AbrechnungsSatz juni = Lauf(6);
  // The running sixth let all 12.000,00 in at June; a sixth of the year's 54.000,00 is 9.000,00.
  EXPECT_EQ(T(juni.InnerhSechstel()), "12000,00");
  EXPECT_EQ(T(dezember.KontrollsechstelBetrag()), "3000,00");
  const Dezimal sv = Runde(Bruch(juni.SV_DN_SZ_Gesamt()) / 4);
  EXPECT_EQ(T(dezember.KontrollsechstelSV()), T(sv));
  // June's tariff on the 3.000,00 after their contributions, less the 6 % they bore: June's
  // fixed-rate tax less that of the 9.000,00 left within the sixth, which keep the 620 allowance.
  const Ausgabewerte& a = LaufendeAusgabewerte();
  const Dezimal innen = Dezimal(9000) - (juni.SV_DN_SZ_Gesamt() - sv) - Dezimal(620);
  const Bruch getragen = Bruch(juni.LstSZ()) - Bruch(innen) * 6 / 100;
  EXPECT_EQ(T(Runde(getragen)), "149,96");
  const Dezimal erwartet = Runde(LohnsteuerTarif(a, juni.GrundlageLST() + Dezimal(3000) - sv, false, 0) -
                                 LohnsteuerTarif(a, juni.GrundlageLST(), false, 0) - getragen);
  EXPECT_EQ(T(dezember.KontrollsechstelLst()), T(erwartet));
  EXPECT_EQ(T(dezember.KontrollsechstelLst()), "1032,57");
  EXPECT_EQ(T(dezember.LstGesamt()), T(dezember.LohnsteuerBetrag() + dezember.KontrollsechstelLst()));
  // The window, the payslip and the payroll account say it.
  EXPECT_EQ(form->AbrechnInfoLabel->Caption(), "Kontrollsechstel (§ 77 Abs. 4a EStG): Lohnsteuer " +
                                                   T(dezember.KontrollsechstelLst()));
  EXPECT_NE(Lohnzettel(12).find("Lohnsteuer Kontrollsechstel:"), std::string::npos);
  EXPECT_NE(Lohnkonto().find("Lohnsteuer Kontrollsechstel (§ 77 Abs. 4a EStG) im Monat 12:"), std::string::npos);
  // On the annual wage slip the re-taxed 3.000,00 leave the fixed-rate pay for the taxable pay.
  const std::string l16 = JahresLohnzettel();
  EXPECT_EQ(Feld(l16, "KZ 220"), "9000.00") << l16;
  EXPECT_EQ(Feld(l16, "BSOB"), "3000.00") << l16;
  // Their contributions go with them from KZ 225 to KZ 230, and the slip adds up to KZ 245.
  EXPECT_EQ(Feld(l16, "KZ 225"), "1502.28") << l16;
  EXPECT_EQ(Feld(l16, "KZ 230"), "10122.48") << l16;
  EXPECT_EQ(Zahl(l16, "KZ 210") - Zahl(l16, "KZ 215") - Zahl(l16, "KZ 220") - Zahl(l16, "KZ 230") -
                Zahl(l16, "KZ 243"),
            Zahl(l16, "KZ 245"))
      << l16;

  // Kept out by the clerk (parental leave in the year): nothing re-taxed, and the recalculated
  // December keeps the tick.
  form->Finde<gui::CheckBox>("ohneKontrollsechstelCB").BenutzerKlick();
  const AbrechnungsSatz ohne = Berechnen(true);
  EXPECT_TRUE(ohne.OhneKontrollsechstel());
  EXPECT_EQ(T(ohne.KontrollsechstelLst()), "0,00");
  EXPECT_EQ(T(ohne.LstGesamt()), T(ohne.LohnsteuerBetrag()));
  Monat(11);
  Monat(12);
  EXPECT_TRUE(form->Finde<gui::CheckBox>("ohneKontrollsechstelCB").Checked());
}

// 1.000,00 from July: the control sixth's tax exceeds December's pay. The run is stored with its
// payout negative and the clerk told what the employee pays in; the transfer list orders no
// negative transfer. Any other negative net pay is refused as before.
TEST_F(JahrTest, AControlSixthBeyondDecembersPayIsStoredAndPaidIn) {
  FensterOeffnen();
  Eingeben(1, "6000,00");
  Berechnen();
  Monate(2, 5);
  Monat(6);
  E("SonderzahlungEdit").BenutzerSetztText("12000,00");
  Berechnen();
  Monat(7);
  E("GehaltEdit").BenutzerSetztText("1000,00");
  Berechnen();
  Monate(8, 10);
  Monat(11);
  E("SonstSZLSTEdit").BenutzerSetztText("2000,00");
  const size_t vorher = Laeufe().size();
  form->BerechnenButon->BenutzerKlick();
  EXPECT_EQ(Laeufe().size(), vorher);
  EXPECT_EQ(d.texte().back(), Lauftexte::kNegativ);
  E("SonstSZLSTEdit").BenutzerSetztText("0,00");
  Berechnen();

  Monat(12);
  const AbrechnungsSatz dezember = Berechnen();
  EXPECT_EQ(T(dezember.Brutto()), "1000,00");
  EXPECT_EQ(T(dezember.LstGesamt()), "1759,05");
  EXPECT_EQ(T(dezember.KontrollsechstelLst()), "1759,05");
  const Dezimal einzahlen = -dezember.Auszahlungsbetrag();
  EXPECT_EQ(T(einzahlen), T(dezember.LstGesamt() + dezember.SV_AbzGes() - dezember.BruttoGesamt()));
  EXPECT_EQ(d.texte().back(), Lauftexte::Einzahlen(einzahlen));
  EXPECT_NE(d.texte().back().find("EUR " + T(einzahlen) + " zur Deckung der Lohnsteuer"), std::string::npos);

  MonatsberichtAuftrag u;
  u.stem = "DEMO";
  u.von = u.bis = 12;
  u.jahr = 2023;
  u.berichtDatei = "varn.doc";
  BerichtUeberweisungsliste(u, 0);
  const std::string liste = LiesText("varn.doc");
  EXPECT_NE(liste.find("Auszahlungsbetrag:               " + Betrag(Dezimal(), 12)), std::string::npos) << liste;
  EXPECT_NE(liste.find("Vom Dienstnehmer einzuzahlen:    " + Betrag(einzahlen, 12)), std::string::npos) << liste;
  EXPECT_NE(liste.find("Gesamt:                          " + Betrag(Dezimal(), 12)), std::string::npos) << liste;
}

// The clerk's exception belongs to the year: a December partial run takes it from December's
// main run and shows it; only the month's current pay is taxed (3.000,00 on top of 3.000,00).
TEST_F(JahrTest, TheClerksExceptionReachesADecemberPartialRun) {
  FensterOeffnen();
  JahrMitHoherSonderzahlung();
  form->Finde<gui::CheckBox>("ohneKontrollsechstelCB").BenutzerKlick();
  const AbrechnungsSatz haupt = Berechnen();
  EXPECT_EQ(T(haupt.LstGesamt()), "344,20");
  form->AbrechngComboBox->BenutzerWaehlt("1");
  EXPECT_TRUE(form->Finde<gui::CheckBox>("ohneKontrollsechstelCB").Checked());
  E("ZulageEdit").BenutzerSetztText("3000,00");
  const AbrechnungsSatz teil = Berechnen();
  EXPECT_TRUE(teil.OhneKontrollsechstel());
  EXPECT_EQ(T(teil.KontrollsechstelLst()), "0,00");
  EXPECT_EQ(T(teil.LstGesamt()), "993,24");
}

// The excess is taxed like current pay of its month, where the month's family bonus applies:
// salary 2.000,00 with a bonus of 333,36 leaves June no tax, and the re-roll none either.
TEST_F(JahrTest, TheReRollTakesTheMonthsFamilyBonus) {
  FensterOeffnen();
  form->Finde<gui::SpeedButton>("SpeedButton37").BenutzerKlick();  // "mehr Felder zum Jahreslohnzettel"
  E("FamBonusMonatlEdit").BenutzerSetztText("333,36");
  JahrMitHoherSonderzahlung("2000,00", "4000,00", "1000,00");
  const AbrechnungsSatz dezember = Berechnen();
  EXPECT_GT(dezember.KontrollsechstelBetrag(), Dezimal());
  EXPECT_EQ(T(dezember.KontrollsechstelLst()), "0,00");
  EXPECT_EQ(T(dezember.LstGesamt()), T(dezember.LohnsteuerBetrag() - dezember.FABObetrag()));
}

// An employment that ends during the year has no control sixth.
TEST_F(JahrTest, NoControlSixthForAnEmploymentEndedInTheYear) {
  FensterOeffnen();
  E("EintrittsDatumEdit").BenutzerSetztText("01.01.2023-15.12.2023");
  JahrMitHoherSonderzahlung();
  const AbrechnungsSatz dezember = Berechnen();
  EXPECT_EQ(T(dezember.KontrollsechstelLst()), "0,00");
}

// May 2022 to June 2023: the commuter allowance counts one and a half times, the commuter euro
// four times; July 2023 as before.
TEST_F(JahrTest, TheCommuterIncrease) {
  struct Fall {
    int ausgabe, monat;
    const char* pauschale;
    const char* euro;
  };
  for (const Fall& f : {Fall{2022, 5, "87,00", "20,00"}, Fall{2023, 5, "87,00", "20,00"},
                        Fall{2023, 7, "58,00", "5,00"}}) {
    SCOPED_TRACE(std::to_string(f.monat) + "/" + std::to_string(f.ausgabe));
    SetzeAusgabeJahr(f.ausgabe);
    SetzeTestUhr(Zeitpunkt{f.ausgabe, 3, 15, 9, 0, 0, 0});
    Schreib("DEMO.PER", "");
    Schreib("DEMO.ABR", "");
    FensterOeffnen();
    Eingeben(f.monat, "3000,00", std::to_string(f.ausgabe).c_str());
    E("NormArbeitszeitEdit").BenutzerSetztText("58,00");
    form->Finde<gui::SpeedButton>("SpeedButton37").BenutzerKlick();  // "mehr Felder zum Jahreslohnzettel"
    E("BPEND_Edit").BenutzerSetztText("60,00");
    form->Finde<gui::CheckBox>("CheckBox32").BenutzerKlick();
    const AbrechnungsSatz mit = Berechnen();
    EXPECT_EQ(T(mit.NormArbeitszeit()), f.pauschale);
    EXPECT_EQ(T(mit.Pendlereuro()), f.euro);
    if (f.monat == 7) continue;
    // The wage tax against a month of the same year without the increase (April 2022, July 2023).
    Monat(f.ausgabe == 2022 ? 4 : 7, std::to_string(f.ausgabe).c_str());
    const AbrechnungsSatz ohne = Berechnen();
    EXPECT_EQ(T(ohne.LstGesamt() - mit.LstGesamt()), f.ausgabe == 2022 ? "24,43" : "23,70");
  }
}

// A profit share (352) is a special payment for social insurance: outside the
// current pay's base, the sixth and the wage-tax base; its contributions go to KZ 226.
TEST_F(JahrTest, AProfitShareIsASpecialPaymentForSocialInsurance) {
  FensterOeffnen();
  Eingeben(2, "3000,00");
  const AbrechnungsSatz februar = Berechnen();
  Monat(3);
  Zeilen({{"352", "1", "3000"}});
  const AbrechnungsSatz maerz = Berechnen();
  EXPECT_EQ(T(maerz.Brutto()), "6000,00");
  EXPECT_EQ(T(maerz.SVBeitragsgrundlage()), "3000,00");
  EXPECT_EQ(T(maerz.SVBeitragsGrundlageSonderzahlung()), "3000,00");
  EXPECT_EQ(T(maerz.GewinnbeteiligungSV()), "513,60");  // 17,12 % of 3.000,00
  EXPECT_EQ(T(maerz.SV_DN_Gesamt()), T(februar.SV_DN_Gesamt()));
  EXPECT_EQ(T(maerz.GrundlageLST()), T(februar.GrundlageLST()));
  EXPECT_EQ(T(maerz.LohnsteuerBetrag()), T(februar.LohnsteuerBetrag()));
  EXPECT_EQ(T(maerz.SV_AbzGes()), T(februar.SV_AbzGes() + Dezimal::AusCent(51360)));
  // Special payments of 3.000,00 in June and 3.500,00 in December: the sixth stays 6.000,00.
  Monate(4, 5);
  Monat(6);
  E("SonderzahlungEdit").BenutzerSetztText("3000,00");
  Berechnen();
  Monate(7, 11);
  Monat(12);
  E("SonderzahlungEdit").BenutzerSetztText("3500,00");
  const AbrechnungsSatz dezember = Berechnen();
  EXPECT_EQ(T(dezember.Jahressechstel()), "6000,00");
  EXPECT_EQ(T(dezember.InnerhSechstel()), "3000,00");
  const std::string l16 = JahresLohnzettel();
  EXPECT_EQ(Feld(l16, "bzw. mit festem Steuersatz versteuert:"), "513.60") << l16;
}

// The low-income reduction of a special payment goes only as far as the payment carries the
// unemployment contribution: with the annual ceiling used up by June and November, December's
// bonus carries none, and the current pay keeps its full contributions.
TEST_F(JahrTest, NoLowIncomeReductionOnASpecialPaymentBeyondTheAnnualCeiling) {
  FensterOeffnen();
  Eingeben(1, "6000,00");
  E("ZulageEdit").BenutzerSetztText("1000,00");
  Berechnen();
  Monate(2, 5);
  Monat(6);
  E("SonderzahlungEdit").BenutzerSetztText("6000,00");
  Berechnen();
  Monate(7, 10);
  Monat(11);
  E("SonderzahlungEdit").BenutzerSetztText("6000,00");
  EXPECT_EQ(T(Berechnen().SVBeitragsGrundlageSonderzahlung()), "5700,00");
  Monat(12);
  E("SonderzahlungEdit").BenutzerSetztText("1500,00");  // within the sixth
  const AbrechnungsSatz dezember = Berechnen();
  EXPECT_EQ(T(dezember.InnerhSechstel()), "1500,00");
  EXPECT_EQ(T(dezember.SVBeitragsGrundlageSonderzahlung()), "0,00");
  EXPECT_EQ(T(dezember.AMPFG_RueckVerrBetrag_SZ()), "0,00");
  EXPECT_EQ(T(dezember.SV_DN_SZ_Gesamt()), "0,00");
  EXPECT_EQ(T(dezember.SV_DN_Gesamt()), "1060,02");  // 18,12 % of 5.850,00
}

// A profit share gets the special payments' reduction by its own amount and leaves the current
// pay's bracket alone: 1.900,00 keeps its 2 % beside a profit share of 1.500,00 (3 % on it), and a
// profit share of 1.000,00 is charged 17,12 % less 3 %.
TEST_F(JahrTest, AProfitShareGetsTheLowIncomeReductionAsASpecialPayment) {
  FensterOeffnen();
  Eingeben(2, "1900,00");
  Zeilen({{"352", "1", "1500"}});
  const AbrechnungsSatz februar = Berechnen();
  EXPECT_EQ(februar.AMPFG_RueckVerrGruppe(), "N25b");
  EXPECT_EQ(T(februar.AMPFG_RueckVerrBetrag()), "-38,00");
  EXPECT_EQ(T(februar.SV_DN_Gesamt()), "306,28");  // 18,12 % - 2 % of 1.900,00
  EXPECT_EQ(februar.AMPFG_RueckVerrGruppe_SZ(), "N25a");
  EXPECT_EQ(T(februar.GewinnbeteiligungSV()), "211,80");  // 17,12 % - 3 % of 1.500,00
  // The mBGM reduces the profit share's basis as the run did.
  const std::string liste = MBGMListe(2);
  EXPECT_NE(liste.find("A03 Minderung AV um 3%"), std::string::npos) << liste;
  EXPECT_NE(liste.find("A02 Minderung AV um 2%"), std::string::npos) << liste;

  Monat(3);
  Zeilen({{"352", "1", "1000"}});
  EXPECT_EQ(T(Berechnen().GewinnbeteiligungSV()), "141,20");
}

// The window and the payslip show the SV bases as the mBGM and the payroll account report them:
// October's bonus of 4.400,00 beyond the sixth is a special payment there, and the current base
// stays the salary of 4.800,00.
TEST_F(JahrTest, TheSVBasesAsTheMBGMReportsThem) {
  FensterOeffnen();
  Eingeben(1, "4800,00");
  Berechnen();
  Monate(2, 5);
  Monat(6);
  E("SonderzahlungEdit").BenutzerSetztText("7300,00");
  Berechnen();
  Monate(7, 9);
  Monat(10);
  E("SonderzahlungEdit").BenutzerSetztText("4400,00");
  const AbrechnungsSatz oktober = Berechnen();
  EXPECT_EQ(T(oktober.InnerhSechstel()), "2300,00");
  EXPECT_EQ(T(oktober.Sueberschreitung()), "2100,00");
  EXPECT_EQ(E("SVBeitragsgrundlageEdit").Text(), "4800,00");
  EXPECT_EQ(E("SVBeitragsGrundlageSonderzahlungEdit").Text(), "4400,00");
  Monat(9);
  Monat(10);  // loaded as stored
  EXPECT_EQ(E("SVBeitragsgrundlageEdit").Text(), "4800,00");
  EXPECT_EQ(E("SVBeitragsGrundlageSonderzahlungEdit").Text(), "4400,00");

  const std::string zettel = Lohnzettel(10), liste = MBGMListe(10);
  EXPECT_EQ(LetztesWort(zettel, "SV Beitragsgrundlage lfd:"), "4800.00") << zettel;
  EXPECT_EQ(LetztesWort(zettel, "SV Beitragsgrundlage SZ:"), "4400.00") << zettel;
  EXPECT_EQ(LetztesWort(liste, "AB allgemeine Beitragsgrundlage"), "4800,00") << liste;
  EXPECT_EQ(LetztesWort(liste, "SZ Sonderzahlung"), "4400,00") << liste;
}

// A notional base (212) raises no sixth; "Sonstige SZ" without contributions carries no
// provision contribution.
TEST_F(JahrTest, NotionalBasesAndOtherSpecialPayments) {
  FensterOeffnen();
  Eingeben(1, "3000,00");
  form->Finde<gui::CheckBox>("BMVGcheckBox").BenutzerKlick();
  Berechnen();
  Monat(2);
  Zeilen({{"212", "1", "500"}});
  const AbrechnungsSatz februar = Berechnen();
  EXPECT_EQ(T(februar.Jahressechstel()), "6000,00");
  EXPECT_NE(Lohnzettel(2).find("Fiktive SV-Grundlage:"), std::string::npos);
  Monat(3);
  E("SonstSZEdit").BenutzerSetztText("20000,00");
  const AbrechnungsSatz maerz = Berechnen();
  EXPECT_EQ(maerz.BMVGbetrag().Text(4), "45,9000");
  // With contributions typed on it, the part they are charged on counts.
  E("SonstSZSVEdit").BenutzerSetztText("342,40");  // 17,12 % of 2.000,00
  EXPECT_EQ(Berechnen(true).BMVGbetrag().Text(4), "76,5000");
}

}  // namespace
}  // namespace tessra::test
