// The commuter euro month by month, played through the employee window: the tick
// "monatlich berücksichtigen" stays with its employee and can be taken out for one
// month, the annual wage slip carries what was granted, a typed tax on other special
// payments stays beside it, a partial run gets what the main run could not use, and a
// run stored before the commuter euro was kept apart reads as it was meant.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/zustand/Ausgabe.h"
#include "elda/Lohnzettel.h"
#include "store/AbrechnungsSatz.h"
#include "store/Personal.h"
#include "store/Real48.h"
#include "tests/hilfen/PersFormUmgebung.h"

namespace tessra::test {
namespace {

std::string T(Dezimal d) { return d.Text(2); }

class PendlereuroTest : public PersFormUmgebung {
 protected:
  void SetUp() override {
    PersFormUmgebung::SetUp();
    Schreib("DEMO.PER", "");
    FensterOeffnen();
  }
  // Huber with the yearly commuter euro of 60,00 (EUR 2 per km, 30 km) and, where given, the
  // monthly commuter allowance of 58,00; "monatlich berücksichtigen" ticked or not.
  void Pendler(int monat, const char* gehalt, bool haken, const char* pauschale = "0,00", const char* jahr = "2023") {
    Eingeben(monat, gehalt, jahr);
    E("NormArbeitszeitEdit").BenutzerSetztText(pauschale);
    form->Finde<gui::SpeedButton>("SpeedButton37").BenutzerKlick();  // "mehr Felder zum Jahreslohnzettel"
    E("BPEND_Edit").BenutzerSetztText("60,00");
    if (haken) Haken().BenutzerKlick();
  }
  gui::CheckBox& Haken() { return form->Finde<gui::CheckBox>("CheckBox32"); }
  PersonalSatz Stammsatz(int32_t nr = 1) {
    PersonalSatz p;
    EXPECT_TRUE(SatzLesen("DEMO", "PER", nr, p));
    return p;
  }
  // The amounts list of the annual wage slips of a year.
  std::string Lohnzettelliste(int jahr) {
    LohnzettelOptionen l;
    l.datenordner = std::filesystem::current_path();
    l.kurzname = "DEMO";
    l.jahr = jahr;
    l.ausgabeJahr = jahr;
    l.startDatumTTMMJJJJ = "15012024";
    const LohnzettelErgebnis e = LohnzettelElda(l);
    EXPECT_TRUE(e.geschrieben) << ::testing::PrintToString(e.meldungen);
    return LiesText(LZ_TXT);
  }
  static std::string Feld(const std::string& liste, const std::string& kennung) {
    size_t p = liste.find(kennung);
    if (p == std::string::npos) return "";
    std::string z = liste.substr(p, liste.find('\r', p) - p);
    return z.substr(z.find_last_of(' ') + 1);
  }
};

// March 2023 after another employee was shown: the commuter allowance by half more (87,00) and
// the commuter euro fourfold (20,00) take 318,10 of wage tax down to 298,10. The clerk takes the
// commuter euro out for May only; June takes it again.
TEST_F(PendlereuroTest, TheTickStaysWithItsEmployeeAndCanBeTakenOutForAMonth) {
  Pendler(2, "3000,00", true, "58,00");
  EXPECT_EQ(T(Berechnen().LstGesamt()), "298,10");
  EXPECT_TRUE(Stammsatz().PendlereuroMonatlich());
  form->Button1->BenutzerKlick();  // "Neu"
  E("FamNameEdit").BenutzerSetztText("Maier");
  E("mBSGRedit").BenutzerSetztText("B002");
  form->Button2->BenutzerKlick();
  EXPECT_FALSE(Haken().Checked());
  form->PersonalNrComboBox->BenutzerWaehlt("Huber | Nr. 1");
  EXPECT_TRUE(Haken().Checked());
  Monat(3);
  const AbrechnungsSatz maerz = Berechnen();
  EXPECT_EQ(T(maerz.Pendlereuro()), "20,00");
  EXPECT_EQ(T(maerz.LstGesamt()), "298,10");
  EXPECT_EQ(form->AbrechnInfoLabel->Caption(), "Pendlereuro (§ 33 Abs. 5 Z 4 EStG): Lohnsteuer -20,00");

  // The next start of the program knows it too.
  FensterOeffnen();
  form->PersonalNrComboBox->BenutzerWaehlt("Huber | Nr. 1");
  Monat(4);
  EXPECT_TRUE(Haken().Checked());
  EXPECT_EQ(T(Berechnen().LstGesamt()), "298,10");

  Monat(5);
  form->Finde<gui::SpeedButton>("SpeedButton37").BenutzerKlick();
  Haken().BenutzerKlick();
  const AbrechnungsSatz mai = Berechnen();
  EXPECT_EQ(T(mai.Pendlereuro()), "0,00");
  EXPECT_EQ(T(mai.LstGesamt()), "318,10");
  EXPECT_TRUE(Stammsatz().PendlereuroMonatlich());
  EXPECT_NE(Haken().Hint().find("Nur für diese Abrechnung"), std::string::npos);
  EXPECT_FALSE(form->DNGeaendert());
  Monat(6);
  EXPECT_TRUE(Haken().Checked());
  EXPECT_EQ(T(Berechnen().LstGesamt()), "298,10");
  Monat(5);
  EXPECT_FALSE(Haken().Checked());  // May as it was calculated
  EXPECT_FALSE(form->DNGeaendert());
}

// The annual wage slip's commuter euro is what the slip's runs granted: an entry on 1 November
// 2022 gets two increased months (40,00), an exit on 30 June 2023 six (120,00); a yearly amount
// never taken monthly gives none.
TEST_F(PendlereuroTest, TheWageSlipCarriesTheCommuterEuroGranted) {
  struct Fall {
    int jahr;
    const char* einAustritt;
    int von, bis;
    bool haken;
    const char* bpend;
  };
  for (const Fall& f : {Fall{2022, "01.11.2022", 11, 12, true, "40.00"},
                        Fall{2023, "01.03.2019-30.06.2023", 1, 6, true, "120.00"},
                        Fall{2023, "", 1, 3, false, "0.00"}}) {
    SCOPED_TRACE(f.einAustritt);
    SetzeAusgabeJahr(f.jahr);
    SetzeTestUhr(Zeitpunkt{f.jahr, 12, 15, 9, 0, 0, 0});
    Schreib("DEMO.PER", "");
    Schreib("DEMO.ABR", "");
    FensterOeffnen();
    E("EintrittsDatumEdit").BenutzerSetztText(f.einAustritt);
    Pendler(f.von, "3000,00", f.haken, "0,00", std::to_string(f.jahr).c_str());
    for (int m = f.von; m <= f.bis; ++m) {
      Monat(m, std::to_string(f.jahr).c_str());
      Berechnen();
    }
    EXPECT_EQ(Feld(Lohnzettelliste(f.jahr), "BPEND"), f.bpend);
  }
}

// Severance pay in "Sonstige SZ" with its 6 % typed into »sonst.SZ LSt«: the commuter euro
// (5,00 from July 2023) comes off beside it, a recalculation keeps both.
TEST_F(PendlereuroTest, ATypedTaxOnOtherSpecialPaymentsIsKept) {
  Pendler(7, "3000,00", true);
  E("SonstSZEdit").BenutzerSetztText("20000,00");
  E("SonstSZLSTEdit").BenutzerSetztText("1200,00");
  const AbrechnungsSatz juli = Berechnen();
  EXPECT_EQ(T(juli.SonstSZLST()), "1200,00");
  EXPECT_EQ(T(juli.Pendlereuro()), "5,00");
  EXPECT_EQ(T(juli.LstGesamt()), "1539,20");
  EXPECT_EQ(E("SonstSZLSTEdit").Text(), "1200,00");
  EXPECT_EQ(T(Berechnen(true).LstGesamt()), "1539,20");

  const std::string zettel = Lohnzettel(7);
  EXPECT_NE(zettel.find("Lohnsteuer sonst. Sonderzahlg.:"), std::string::npos) << zettel;
  EXPECT_NE(zettel.find("Absetzbetrag Lohnsteuer:"), std::string::npos) << zettel;
  const std::string l16 = Lohnzettelliste(2023);
  EXPECT_EQ(Feld(l16, "gem. § 67 Abs. 3 bis 8:"), "1200.00") << l16;  // BABL
  EXPECT_EQ(Feld(l16, "BPEND"), "5.00") << l16;
}

// The main run of 2.000,00 has no tax left after the family bonus; the partial run of July
// (»Zulage« 1.000,00) takes the month's commuter euro of 5,00.
TEST_F(PendlereuroTest, APartialRunGetsTheCommuterEuroTheMainRunCouldNotUse) {
  Pendler(7, "2000,00", true);
  E("FamBonusMonatlEdit").BenutzerSetztText("166,68");
  const AbrechnungsSatz haupt = Berechnen();
  EXPECT_EQ(T(haupt.LstGesamt()), "0,00");
  EXPECT_EQ(T(haupt.Pendlereuro()), "0,00");
  form->AbrechngComboBox->BenutzerWaehlt("1");
  EXPECT_TRUE(Haken().Checked());
  E("ZulageEdit").BenutzerSetztText("1000,00");
  const AbrechnungsSatz teil = Berechnen();
  EXPECT_EQ(T(teil.Pendlereuro()), "5,00");
  // The month's tariff tax on 3.000,00 (344,20) less the family bonus and the commuter euro.
  EXPECT_EQ(T(haupt.LohnsteuerBetrag() + teil.LohnsteuerBetrag()), "344,20");
  EXPECT_EQ(T(haupt.FABObetrag() + teil.FABObetrag()), "166,68");
  EXPECT_EQ(T(haupt.LstGesamt() + teil.LstGesamt()), "172,52");
  EXPECT_EQ(Feld(Lohnzettelliste(2023), "BPEND"), "5.00");
}

// A run stored before the commuter euro was kept apart holds it as -20,00 in »sonst.SZ LSt«: it
// counts as granted, loads as the tick with an empty field, and calculates to the same tax again.
TEST_F(PendlereuroTest, ARunStoredBeforeReadsAsItWasMeant) {
  Pendler(3, "3000,00", true, "58,00");
  const AbrechnungsSatz neu = Berechnen();
  auto roh = Lies("DEMO.ABR");
  ASSERT_EQ(roh.size(), AbrechnungsSatz::GROESSE);
  AbrechnungsSatz alt(roh.data());
  alt.SetzePendlereuroStand(AbrechnungsSatz::PendlereuroVorher);
  alt.SetzePendlereuro(Dezimal());
  alt.SetzeSonstSZLST(Dezimal(-20));
  Schreib("DEMO.ABR", std::string(alt.Bytes().begin(), alt.Bytes().end()));
  EXPECT_EQ(Feld(Lohnzettelliste(2023), "BPEND"), "20.00");

  Monat(4);
  Monat(3);
  EXPECT_TRUE(Haken().Checked());
  EXPECT_EQ(E("SonstSZLSTEdit").Text(), "0,00");
  const AbrechnungsSatz wieder = Berechnen(true);
  EXPECT_EQ(T(wieder.LstGesamt()), T(neu.LstGesamt()));
  EXPECT_EQ(T(wieder.SonstSZLST()), "0,00");
  EXPECT_EQ(T(wieder.Pendlereuro()), "20,00");
}

}  // namespace
}  // namespace tessra::test
