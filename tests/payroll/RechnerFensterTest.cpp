// The four calculators played as the user plays them, against a small stand-in
// of the employee window that holds only the fields they read and write.
#include <gtest/gtest.h>

#include "app/zustand/Ausgabe.h"
#include "payroll/fach/Feldnamen.h"
#include "payroll/fach/Hilfsrechner.h"
#include "payroll/fenster/SonderzahlungForm.h"
#include "payroll/fenster/TagesLohnsteuerForm.h"
#include "payroll/fenster/TeilGehaltForm.h"
#include "payroll/fenster/UrlaubsAbfindungForm.h"
#include "platform/Layout.h"
#include "tests/hilfen/Arbeitsordner.h"
#include "tests/hilfen/Dialogskript.h"

namespace tessra::test {
namespace {

using namespace gui::layout;

// The start values are the input of the worked numbers below: an annual sixth of 4800 gives an
// average of 2400, and 154 hours left of 25 days mean 5 days used. Changing a value here changes
// the expected results of several tests.
const Zeile DNLayout[] = {
    {Edit, feld::PersNrEdit, "", 0, 0, 10, 10, "7"},
    {Edit, feld::FamNameEdit, "", 0, 0, 10, 10, "Huber"},
    {ComboBox, feld::MonatComboBox, "", 0, 0, 10, 10, "6"},
    {ComboBox, feld::JahrComboBox, "", 0, 0, 10, 10, "2023"},
    {ComboBox, feld::AbrechngComboBox, "", 0, 0, 10, 10, "0"},
    {Edit, feld::GehaltEdit, "", 0, 0, 10, 10, "3000,00"},
    {Edit, feld::ZulageEdit, "", 0, 0, 10, 10, "100,00"},
    {Edit, feld::BruttoEdit, "", 0, 0, 10, 10, "2200,00"},
    {Edit, feld::SonderzahlungEdit, "", 0, 0, 10, 10, "500,00"},
    {Edit, feld::JahressechstelEdit, "", 0, 0, 10, 10, "4800"},
    {Edit, feld::SV_Lohn_TageEdit, "", 0, 0, 10, 10, "0"},
    {Edit, feld::UrlaubsAnspruchEdit, "", 0, 0, 10, 10, "25"},
    {Edit, feld::RestUrlaubEdit, "", 0, 0, 10, 10, "154"},  // 20 days of 7.7 hours
    {Edit, feld::J6_reduktionEdit, "", 0, 0, 10, 10, "0"},
    {Edit, feld::UrlaubsersatzSZEdit, "", 0, 0, 10, 10, "0"},
    {Edit, feld::UrlaubsersatzTageEdit, "", 0, 0, 10, 10, "0"},
    {Edit, feld::UrlaubVerbrauchtEdit, "", 0, 0, 10, 10, ""},  // none typed yet
    {Edit, feld::NormalstundenEdit, "", 0, 0, 10, 10, "0"},
    {Edit, feld::StundenlohnEdit, "", 0, 0, 10, 10, "0"},
    {CheckBox, feld::ArbeiterCheckBox, "", 0, 0, 10, 10},
    {Edit, feld::GrundlageLSTEdit, "", 0, 0, 10, 10, "1500"},
    {Edit, feld::AnzahlKinderEdit, "", 0, 0, 10, 10, "0"},
    {Edit, feld::LohnsteuerBetragEdit, "", 0, 0, 10, 10, "0,00"},
    {CheckBox, feld::LstBerechnen, "", 0, 0, 10, 10, "", "", -1, {.merkmale = Angehakt}},  // as the window starts
    {CheckBox, feld::grPendlPausch, "", 0, 0, 10, 10},
    {CheckBox, feld::Alleinverdiener, "", 0, 0, 10, 10},
    {CheckBox, feld::KEUE_CheckBox, "", 0, 0, 10, 10},
    {Button, "Button4", "", 0, 0, 10, 10, "Urlaubsabfindung"},
};

// Carries the name "PersForm" and builds its controls from DNLayout. The calculators find their
// fields in it by name, so a field they come to read or write needs a row in that table.
class DNAttrappe : public gui::Form {
 public:
  DNAttrappe() : Form("PersForm") { Aufbauen(*this, DNLayout); }
  std::string T(const char* name) { return Finde<gui::Edit>(name).Text(); }
  // Sets the text as a program would; the scripts use BenutzerSetztText where the reaction to
  // typing is under test.
  void Setze(const char* name, const std::string& text) { Finde<gui::Edit>(name).SetText(text); }
};

// Each test creates one calculator and starts it on dn. A script registered with Wenn plays the
// window while Starten runs, so checks inside the script see the open window and checks after
// Starten see what was transferred.
class RechnerTest : public Arbeitsordner {
 protected:
  void SetUp() override {
    Arbeitsordner::SetUp();
    SetzeAusgabeJahr(2023);
    // The employer's short name is part of file names, as in DEMOUrlErsatzTage.dat.
    Zustand().DGKurzname = "DEMO";
  }
  // Plays the window named name with skript when it comes up modally.
  template <class F>
  void Wenn(const char* name, F skript) {
    // The script is copied into the stored function, so a lambda written inline at the call lives
    // until the window opens. The copy is constant, so a mutable lambda would not compile.
    d.dienste.formulare.Erwarte(name, [skript](gui::Form& f) { skript(f); });
  }
  // Static, so that scripts which capture nothing can call it.
  static gui::Edit& E(gui::Form& f, const char* name) { return f.Finde<gui::Edit>(name); }
  static void Klick(gui::Form& f, const char* name) { f.Finde<gui::Button>(name).BenutzerKlick(); }
  // Holds the messages since the start of the test, not those of the last opening; the expected
  // lists add up over several starts.
  std::vector<std::string> Meldungen() const { return d.dienste.dialoge.Meldungen(); }

  Dialogskript d;
  DNAttrappe dn;
};

TEST_F(RechnerTest, PartMonthComputesAndTransfersTheSalary) {
  auto w = gui::Erzeuge<TTeilGehaltForm>();
  // A leftover value that the opening must replace: with 0 insurance days in the employee window
  // the script finds 30, not 12.
  w->TageEdit->SetText("12");
  Wenn("TeilGehaltForm", [](gui::Form& f) {
    EXPECT_EQ(E(f, "MonatsGehaltEdit").Text(), "3000,00");
    EXPECT_EQ(E(f, "TageEdit").Text(), "30");  // no SV days in the employee window
    // More than 31 days falls back to 30 with a message, the single one this test expects.
    E(f, "TageEdit").BenutzerSetztText("32");
    EXPECT_EQ(E(f, "TageEdit").Text(), "30");
    E(f, "TageEdit").BenutzerSetztText("15");
    Klick(f, "BerechnenButton");
    // 3000,00 / 30 x 15 days.
    EXPECT_EQ(E(f, "GehaltEdit").Text(), "1500,00");
    Klick(f, "Button1");
  });
  w->Starten(dn);
  EXPECT_EQ(dn.T(feld::GehaltEdit), "1500,00");
  EXPECT_EQ(Meldungen(), std::vector<std::string>{"Anzahl Tage ist nicht plausibel"});

  // With SV days in the employee window the days stay; the days typed stay after "Abbrechen".
  dn.Setze(feld::SV_Lohn_TageEdit, "15");
  Wenn("TeilGehaltForm", [](gui::Form& f) {
    EXPECT_EQ(E(f, "TageEdit").Text(), "15");
    E(f, "TageEdit").BenutzerSetztText("20");
    Klick(f, "Button2");
  });
  w->Starten(dn);
  // The same window object is started twice, so its field can be read after the cancel: the days
  // typed are kept, while the salary in the employee window stays untouched.
  EXPECT_EQ(w->TageEdit->Text(), "20");
  EXPECT_EQ(dn.T(feld::GehaltEdit), "1500,00");
}

TEST_F(RechnerTest, AResultGoesOnlyIntoTheEmployeeAndMonthItWasComputedFor) {
  auto w = gui::Erzeuge<TTeilGehaltForm>();
  Wenn("TeilGehaltForm", [this](gui::Form& f) {
    Klick(f, "Button1");  // nothing computed in this opening
    Klick(f, "BerechnenButton");
    // Changes the month behind the open window. The result was computed for June, so the transfer
    // must now be refused just as it was before any calculation.
    dn.Finde<gui::ComboBox>(feld::MonatComboBox).SetText("7");
    Klick(f, "Button1");  // computed for June, July shown
    // Checked inside the script, directly after the refused transfer and before the window closes.
    EXPECT_EQ(dn.T(feld::GehaltEdit), "3000,00");
    Klick(f, "Button2");
  });
  w->Starten(dn);
  EXPECT_EQ(Meldungen(), std::vector<std::string>(2, kNichtFuerDiesenDN));
}

TEST_F(RechnerTest, SpecialPaymentRunsTheCalculationFirstAndReplacesTheAmount) {
  auto w = gui::Erzeuge<TSonderzahlungForm>();
  int laeufe = 0;
  // "Nein": nothing runs; a calculation that did not store the run: the window does not open.
  d.Nein();
  // The callback stands for the payroll run: it counts its calls and returns whether the run was
  // stored. After "Nein" it must not be called at all.
  w->Starten(dn, [&] { return ++laeufe, true; });
  d.Ja();
  w->Starten(dn, [&] { return ++laeufe, false; });
  EXPECT_EQ(laeufe, 1);

  d.Ja();
  // Registered only now, because neither of the two starts above may open the window.
  Wenn("SonderzahlungForm", [](gui::Form& f) {
    EXPECT_EQ(E(f, "BruttoDurchschnittEdit").Text(), "2400,00");  // half the annual sixth
    EXPECT_EQ(E(f, "BruttoLfdEdit").Text(), "2200,00");
    E(f, "AnzahlMonateEdit").BenutzerSetztText("6");
    Klick(f, "BerechnenButton");
    // 2400,00 x 6 / 12 months.
    EXPECT_EQ(E(f, "SonderZahlungEdit").Text(), "1200,00");
    // Switches the basis from the average to the current gross pay and marks that field with the
    // colour; the next result is 2200,00 x 6 / 12 = 1100,00.
    f.Finde<gui::CheckBox>("DurchschnittCheckBox").BenutzerKlick();
    EXPECT_EQ(E(f, "BruttoLfdEdit").Color(), kSZHellgelb);
    Klick(f, "BerechnenButton");
    EXPECT_EQ(E(f, "SonderZahlungEdit").Text(), "1100,00");
    // In this window Button2 transfers the amount, whereas in the part-month window it cancels.
    Klick(f, "Button2");
  });
  w->Starten(dn, [] { return true; });
  EXPECT_EQ(dn.T(feld::SonderzahlungEdit), "1100,00");  // replaced, not added to 500,00
  EXPECT_EQ(d.dienste.dialoge.Fragen(), std::vector<std::string>(3, kSonderzahlungFrage));
}

TEST_F(RechnerTest, PaymentInLieuOfLeaveExampleAndItsTransfer) {
  auto w = gui::Erzeuge<TUrlaubsAbfindungForm>();
  dn.Setze(feld::FamNameEdit, "");
  w->Starten(dn);  // no employee: only the message
  EXPECT_EQ(Meldungen(), std::vector<std::string>{Urlaubsabfindungstexte::kAuswahlFehlt});
  dn.Setze(feld::FamNameEdit, "Huber");

  Wenn("UrlaubsAbfindungForm", [](gui::Form& f) {
    EXPECT_EQ(E(f, "MonatsentgeltEdit").Text(), "2200,00");
    EXPECT_EQ(E(f, "Sonderzahlung12telEdit").Text(), "4400,00");
    // 1 January to 30 June 2023. The earned leave is 25 x 181 / 365 = 12,40 days, and less the 5
    // used 7,40 remain.
    EXPECT_EQ(E(f, "KalenderTageEdit").Text(), "181");
    EXPECT_EQ(E(f, "verbrauchterUrlaubEdit").Text(), "5,00");
    EXPECT_EQ(E(f, "TageEdit").Text(), "22");
    // With 7,40 days left and a divisor of 22, current pay gives 2200 / 22 x 7,40 = 740,00 and
    // special payments give 4400 / 12 / 22 x 7,40 = 123,33.
    Klick(f, "Button1");
    for (auto [name, soll] : {std::pair{"AliquoterUrlaubEdit", "12,40"}, {"aliqResturlaubEdit", "7,40"},
                             {"ErsatzleistungLfdEdit", "740,00"}, {"ErsatzleistungSZEdit", "123,33"},
                             {"ErsatzleistungGesEdit", "863,33"}})
      EXPECT_EQ(E(f, name).Text(), soll) << name;
    Klick(f, "Button3");
  });
  w->Starten(dn);
  // Added to what was there, unlike the special payment window: 100,00 + 740,00 here and 500,00 +
  // 123,33 below. The special part also goes into the reduction of the annual sixth.
  EXPECT_EQ(dn.T(feld::ZulageEdit), "840,00");
  EXPECT_EQ(dn.T(feld::SonderzahlungEdit), "623,33");
  EXPECT_EQ(dn.T(feld::J6_reduktionEdit), "123,33");
  EXPECT_FALSE(dn.Finde<gui::Button>("Button4").Enabled());
  // The run holds a leave payment: its mBGM says so.
  EXPECT_TRUE(dn.Finde<gui::CheckBox>(feld::KEUE_CheckBox).Checked());
  EXPECT_EQ(Meldungen().back(), Urlaubsabfindungstexte::kUebernommen);

  // The same run again (its launcher enabled by a reload): no second addition.
  Wenn("UrlaubsAbfindungForm", [](gui::Form& f) {
    Klick(f, "Button3");  // the results were cleared at the opening
    Klick(f, "Button1");
    Klick(f, "Button3");
    Klick(f, "Button2");
  });
  // Starten is called directly, so the disabled launcher does not stand in the way and the
  // calculator itself has to recognise the repeated transfer.
  w->Starten(dn);
  EXPECT_EQ(dn.T(feld::ZulageEdit), "840,00");
  EXPECT_EQ(dn.T(feld::SonderzahlungEdit), "623,33");
  EXPECT_EQ(dn.T(feld::J6_reduktionEdit), "123,33");
  auto m = Meldungen();
  // Compares the last two messages, as the list still holds those of the first opening: first the
  // refusal without a result, then the one for the repetition.
  EXPECT_EQ(std::vector<std::string>(m.end() - 2, m.end()),
            (std::vector<std::string>{Urlaubsabfindungstexte::kNull, Urlaubsabfindungstexte::kSchonUebernommen}));
}

TEST_F(RechnerTest, PaymentInLieuRefusedAtZeroChangesNothing) {
  auto w = gui::Erzeuge<TUrlaubsAbfindungForm>();
  // A value other than 0, so that a refused transfer which still wrote its zero would be noticed.
  dn.Setze(feld::J6_reduktionEdit, "50,00");
  Wenn("UrlaubsAbfindungForm", [](gui::Form& f) {
    E(f, "verbrauchterUrlaubEdit").BenutzerSetztText("25,00");  // more than the 12,40 earned: nothing left
    Klick(f, "Button1");
    // The remainder stops at zero and does not turn into a negative payment.
    EXPECT_EQ(E(f, "ErsatzleistungGesEdit").Text(), "0,00");
    Klick(f, "Button3");
    Klick(f, "Button2");
  });
  w->Starten(dn);
  EXPECT_EQ(dn.T(feld::J6_reduktionEdit), "50,00");
  EXPECT_EQ(dn.T(feld::ZulageEdit), "100,00");
  EXPECT_TRUE(dn.Finde<gui::Button>("Button4").Enabled());
  EXPECT_EQ(Meldungen(), std::vector<std::string>{Urlaubsabfindungstexte::kNull});
}

TEST_F(RechnerTest, DayDivisorIsKeptPerEmployerAndAnImplausibleOneIsRefused) {
  auto w = gui::Erzeuge<TUrlaubsAbfindungForm>();
  // The stored text has a tail after the number; the window must still read 24 from it.
  Schreib("DEMOUrlErsatzTage.dat", "24;x");
  dn.Setze(feld::UrlaubsAnspruchEdit, "25,5");  // no entitlement rule: the stored divisor holds
  Wenn("UrlaubsAbfindungForm", [](gui::Form& f) {
    gui::Edit& tage = E(f, "TageEdit");
    EXPECT_EQ(tage.Text(), "24");
    for (const char* falsch : {"0", "32"}) {
      tage.BenutzerSetztText(falsch);
      // Both refused values are typed in full first; the check runs on leaving the field and puts
      // back the last valid divisor.
      tage.OnExit();
      EXPECT_EQ(tage.Text(), "24") << falsch;
    }
    Klick(f, "Button1");
    EXPECT_NE(E(f, "ErsatzleistungGesEdit").Text(), "0");
    tage.BenutzerSetztText("2x6");
    tage.OnExit();
    // Characters that are not digits drop out, which leaves a plausible 26 and gives no message.
    EXPECT_EQ(tage.Text(), "26");
    Klick(f, "Button2");
  });
  w->Starten(dn);
  auto roh = Lies("DEMOUrlErsatzTage.dat");
  // The accepted divisor replaces the whole old content, tail included, even though the window was
  // left without a transfer.
  EXPECT_EQ(std::string(roh.begin(), roh.end()), "26");
  EXPECT_EQ(Meldungen(), std::vector<std::string>(2, Rechnertexte::kTeilerNichtPlausibel));

  // An entitlement of 30 sets 26, of 25 sets 22, over the stored divisor.
  dn.Setze(feld::UrlaubsAnspruchEdit, "25");
  Wenn("UrlaubsAbfindungForm", [](gui::Form& f) {
    EXPECT_EQ(E(f, "TageEdit").Text(), "22");
    // The divisor follows the entitlement as soon as it is typed, without leaving the field.
    E(f, "UrlaubsAnspruchEdit").BenutzerSetztText("30,00");
    EXPECT_EQ(E(f, "TageEdit").Text(), "26");
    Klick(f, "Button2");
  });
  w->Starten(dn);
}

TEST_F(RechnerTest, DailyWageTaxRefusesNoDaysAndTransfersWithTheTaxTickOff) {
  auto w = gui::Erzeuge<TTagesLohnsteuerForm>();
  dn.Finde<gui::CheckBox>(feld::Alleinverdiener).SetChecked(true);
  // Filled inside the script by reference, since the window's fields are compared with the
  // employee window only after Starten has returned.
  std::string steuer;
  Wenn("TagesLohnsteuerForm", [&steuer](gui::Form& f) {
    EXPECT_EQ(E(f, "BruttoBezugEdit").Text(), "1500,00");
    EXPECT_TRUE(f.Finde<gui::CheckBox>("AlleinErzVerdCheckBox").Checked());
    // No days would mean a division by zero: a message appears and the daily wage keeps its 0.
    E(f, "TageEdit").BenutzerSetztText("0");
    Klick(f, "BerechnenButton");
    EXPECT_EQ(E(f, "TagesLohnEdit").Text(), "0");
    E(f, "TageEdit").BenutzerSetztText("45");
    // Capped at 31 without a message; the list at the end of the test holds none for it.
    EXPECT_EQ(E(f, "TageEdit").Text(), "31");
    E(f, "TageEdit").BenutzerSetztText("10");
    Klick(f, "BerechnenButton");
    EXPECT_EQ(E(f, "TagesLohnEdit").Text(), "150,00");
    steuer = E(f, "TagesLohnsteuerEdit").Text();
    Klick(f, "UebernehmenButton");
  });
  w->Starten(dn);
  EXPECT_EQ(dn.T(feld::LohnsteuerBetragEdit), steuer);
  // The amount itself is not fixed here, so this rules out that two untouched zeros match.
  EXPECT_NE(steuer, "0,00");
  // DNLayout starts with this tick set, so it is the transfer that cleared it.
  EXPECT_FALSE(dn.Finde<gui::CheckBox>(feld::LstBerechnen).Checked());
  EXPECT_EQ(Meldungen(), (std::vector<std::string>{Rechnertexte::kTagesLstTageNull, Tageslohnsteuertexte::kUebernommen,
                                                   Tageslohnsteuertexte::kFertigstellen}));
}

TEST_F(RechnerTest, ToolButtonsOpenCalendarCalculatorAndManual) {
  // Here the key is calc.exe, while the employee window test writes calc; the calculator has to be
  // found under either.
  Schreib("Programme.cfg", "calc.exe=/opt/rechner\n");
  auto w = gui::Erzeuge<TTagesLohnsteuerForm>();
  w->SpeedButton2->Click();
  w->SpeedButton3->Click();
  using A = attrappe::ShellAufruf;
  EXPECT_EQ(d.dienste.shell.Aufrufe, (std::vector<A>{{A::Art::Starten, "/opt/rechner", {}},
                                                     {A::Art::Oeffnen, "Tessra_Handbuch.pdf", {}}}));
  auto t = gui::Erzeuge<TTeilGehaltForm>();
  t->Label8->Click();
  // Compares from the last slash on, because the folder in front is not fixed by this test. The
  // year in the name comes from SetzeAusgabeJahr in SetUp.
  EXPECT_EQ(d.dienste.shell.Aufrufe.back().ziel.substr(d.dienste.shell.Aufrufe.back().ziel.rfind('/')),
            "/Kalender_2023.pdf");
}

}  // namespace
}  // namespace tessra::test
