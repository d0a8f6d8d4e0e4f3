// The employee window's toolbar, side menu, field links, extra annual-slip
// fields and helper aids, played with the main window's commands installed:
// every entry point reaches its target with its arguments (the shell stand-in
// records them), reports go through the command table, and what must not
// happen does not.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "app/fach/DSGVO.h"
#include "payroll/fach/Berechnungslauf.h"
#include "payroll/fach/Feldnamen.h"
#include "payroll/fach/Hilfsrechner.h"
#include "payroll/fenster/PersForm.h"
#include "payroll/fenster/SonderzahlungForm.h"
#include "store/Personal.h"
#include "ui/fenster/DruckOption.h"
#include "tests/hilfen/Dialogskript.h"
#include "tests/ui/Befehlsumgebung.h"

namespace tessra::test {
namespace {

using A = attrappe::ShellAufruf::Art;
using S = attrappe::ShellAufruf;

class PersFormWerkzeugeTest : public Befehlsumgebung {
 protected:
  void SetUp() override {
    Befehlsumgebung::SetUp();
    SetzeAusgabeJahr(2023);
    Zustand().NeueDNHinweisZeigen = false;
    // The temporary stream is closed at the end of this statement, so the file is complete on disk
    // before the setup and the window can read it. The expected starts are built from these paths:
    // calc, for example, must lead to "/opt/rechner".
    std::ofstream("Programme.cfg") << "Quendal.exe=/opt/quendal\nMorvix.exe=/opt/morvix\nPirdane.exe=/opt/pirdane\n"
                                      "Brisund.exe=/opt/brisund\nKaltmor.exe=/opt/kaltmor\nFerdalun.exe=/opt/ferdalun\n"
                                      "Hadrune.exe=/opt/hadrune\nIvasker.exe=/opt/ivasker\ncalc=/opt/rechner\n";
    Einrichten(false);
    // The report launchers and windows only say that they ran.
    for (auto [name, befehl] : std::initializer_list<std::pair<const char*, std::function<void()> Befehle::*>>{
             {"Lohnzettel1Click", &Befehle::Lohnzettel1Click},
             {"berweisungslisteLohnzettel1Click", &Befehle::berweisungslisteLohnzettel1Click},
             {"Beitragsnachweisung1Click", &Befehle::Beitragsnachweisung1Click},
             {"D1Click", &Befehle::D1Click},
             {"Lohnzettel2Click", &Befehle::Lohnzettel2Click},
             {"KommunalsteuerJahresbericht1Click", &Befehle::KommunalsteuerJahresbericht1Click},
             {"Lohnkonten1Click", &Befehle::Lohnkonten1Click},
             {"UrlaubsundZeitkonto1Click", &Befehle::UrlaubsundZeitkonto1Click},
             {"KalenderClick", &Befehle::KalenderClick},
             {"DokumenteClick", &Befehle::DokumenteClick},
             {"SchulungsVideos1Click", &Befehle::SchulungsVideos1Click}})
      Befehlstabelle().*befehl = [this, n = std::string(name)] { befehle.push_back(n); };
    // Joins the help file name held in Zustand with the title passed in. A result such as
    // "SozialeStellung.txt|INFO: Soziale Stellung" therefore also proves that the window sets the
    // file name before it calls the command.
    Befehlstabelle().HilfeAnzeigen = [this](const std::string& titel, int, int) {
      befehle.push_back(Zustand().HilfeDateiName + "|" + titel);
      return true;
    };
    form = gui::Erzeuge<TPersForm>();
    form->Show();
  }
  void TearDown() override {
    // The window is destroyed while the environment it was opened in still stands; the base class
    // takes that down afterwards.
    form.reset();
    Befehlsumgebung::TearDown();
  }
  // Hands out the recorded list itself, not a copy, so that a test can clear it between two
  // clicks.
  std::vector<S>& Aufrufe() { return d.dienste.shell.Aufrufe; }
  // Looks the control up as gui::Control, so that one call serves the speed buttons and the
  // clickable labels alike.
  gui::Control& C(const char* name) { return form->Finde<gui::Control>(name); }
  gui::Edit& E(const char* name) { return form->Finde<gui::Edit>(name); }
  // Reads the audit log of employer DEMO back from the store and keeps the action text of each
  // entry. A log that cannot be read gives an empty list, so a comparison with expected entries
  // fails instead of dereferencing nothing.
  static std::vector<std::string> Eintraege() {
    std::vector<std::string> r;
    if (auto s = DSGVOLesen("DEMO"))
      for (const auto& e : *s) r.push_back(e.Vorgang());
    return r;
  }
  Dialogskript d;  // before the window
  // Names in the order in which the commands ran; a command that ran twice would stand here twice
  // and fail the comparison.
  std::vector<std::string> befehle;
  std::unique_ptr<TPersForm> form;
};

TEST_F(PersFormWerkzeugeTest, EveryButtonAndLinkReachesItsTarget) {
  auto auf = [](std::string z) { return S{A::Oeffnen, std::move(z), {}}; };
  // Expected start of a program: the path as Programme.cfg gives it, and no arguments unless the
  // row names them.
  auto start = [](std::string p, std::vector<std::string> a = {}) { return S{A::Starten, "/opt/" + p, std::move(a)}; };
  // Both lists are compared for each row, so an empty one is a statement too: SpeedButton3 must
  // start the calculator and must not run a command.
  struct Fall {
    const char* control;
    std::vector<std::string> befehle;
    std::vector<S> shell;
  };
  // The audit check after the loop covers the clicks of the whole table. A new row that leaves an
  // audit entry, or another order of the last two rows, changes what that check has to expect.
  const Fall faelle[] = {
      {"SpeedButton8", {"Lohnzettel1Click"}, {}},
      {"SpeedButton14", {"berweisungslisteLohnzettel1Click"}, {}},
      {"SpeedButton10", {"Beitragsnachweisung1Click"}, {}},
      {"SpeedButton11", {"D1Click"}, {}},
      {"SpeedButton27", {"Lohnzettel2Click"}, {}},
      {"SpeedButton12", {"KommunalsteuerJahresbericht1Click"}, {}},
      {"SpeedButton13", {"Lohnkonten1Click"}, {}},
      {"SpeedButton2", {"KalenderClick"}, {}},
      {"SpeedButton3", {}, {start("rechner")}},
      {"SpeedButton6", {"DokumenteClick"}, {}},
      {"SpeedButton1", {}, {auf("Tessra_Handbuch.pdf")}},
      {"SpeedButton33", {"SchulungsVideos1Click"}, {}},
      {"Label173", {}, {start("brisund")}},
      {"Label174", {}, {start("kaltmor")}},
      {"Label175", {}, {start("ferdalun")}},
      {"Label176", {}, {auf("HTML/Trevosk.pdf")}},
      {"Label177", {}, {start("hadrune")}},
      {"Label178", {}, {start("ivasker")}},
      {"Label169", {"SchulungsVideos1Click"}, {}},
      {"Label166", {}, {auf("Tessra_Handbuch.pdf")}},
      {"Label10", {}, {auf("HTML/Dravont.pdf")}},
      {"SpeedButton36", {"SozialeStellung.txt|INFO: Soziale Stellung"}, {}},
      {"SpeedButton35", {"VersicherungsTraeger.txt|INFO: Versicherungsträger"}, {}},
      {"SpeedButton34", {"ArtLohnzettel.txt|INFO: Art des Lohnzettels (elektronische Übermittlung)"}, {}},
      {"SpeedButton20", {}, {start("quendal", {"DEMO"})}},
      {"SpeedButton26", {}, {start("morvix", {"DEMO"})}},
  };
  for (const Fall& f : faelle) {
    // Both records are emptied before the click, so a row sees its own effects and not those of
    // the row before.
    befehle.clear();
    Aufrufe().clear();
    C(f.control).Click();
    EXPECT_EQ(befehle, f.befehle) << f.control;
    EXPECT_EQ(Aufrufe(), f.shell) << f.control;
  }
  // The site and cost-centre editors leave the same audit entries as from the main window.
  EXPECT_EQ(Eintraege(), (std::vector<std::string>{"Standortdaten bearbeiten ", "Kostenstellendaten bearbeiten"}));
}

TEST_F(PersFormWerkzeugeTest, PaperWageSlipNoticesAndClosing) {
  Zeigen();
  C("SpeedButton9").Click();
  auto m = d.dienste.dialoge.Meldungen();
  // Stops the test here if the count differs, because the next line reads the first element.
  ASSERT_EQ(m.size(), 2u);
  // rfind with position 0 tests for a prefix: the opening sentence is fixed, the rest of the
  // notice may change without breaking the test.
  EXPECT_EQ(m[0].rfind("Die Jahreslohnzettel sind elektronisch mit Elda zu übermitteln.", 0), 0u);
  C("SpeedButton5").Click();
  // Closing hides the window but does not destroy it; form still owns the object, so its state can
  // be read.
  EXPECT_FALSE(form->Visible());
}

// The amount is named even when it is zero: the note must end in "(Höhe = EUR 0)" rather than drop
// the bracket.
TEST_F(PersFormWerkzeugeTest, TerminationLevyNoteNamesAnAmountOfZero) {
  C("Label192").Click();
  EXPECT_EQ(d.dienste.dialoge.Meldungen(),
            std::vector<std::string>{"Diese Abgabe haben Dienstgeber grundsätzlich dann zu entrichten, wenn ein "
                                     "arbeitslosenversicherungspflichtiges (\"echtes\" oder freies) Dienstverhältnis "
                                     "beendet wird. (Höhe = EUR 0)"});
}

TEST_F(PersFormWerkzeugeTest, SpecialPaymentWindowOpensOnlyAfterACalculatedRun) {
  // The answer has to be queued before the click, because the question comes up while the click is
  // being handled.
  d.Ja();
  C("SpeedButton31").Click();  // no month, year or employee: the run refuses
  EXPECT_TRUE(d.dienste.formulare.Modal().empty());
  EXPECT_EQ(d.dienste.dialoge.Meldungen(), std::vector<std::string>{Lauftexte::kAuswahlFehlt});
}

TEST_F(PersFormWerkzeugeTest, EmployerDataFromHereIsAuditedAsFromTheMainWindow) {
  // The script has to be registered before the click opens the window modally; closing at once
  // lets the click return.
  d.dienste.formulare.Erwarte("AdresseForm", [](gui::Form& f) { f.Close(); });
  C("SpeedButton7").Click();
  EXPECT_EQ(Zustand().AdresseVorgabeName, "DEMO");
  // The blank at the end belongs to the stored text. Trimming it would make this entry differ from
  // the one the main window leaves.
  EXPECT_EQ(Eintraege(), std::vector<std::string>{"Dienstgeberdaten bearbeiten "});
}

TEST_F(PersFormWerkzeugeTest, ContributionGroupHelpAsksBetweenPortalAndTables) {
  d.Ja();
  C("SpeedButton29").Click();
  ASSERT_EQ(Aufrufe().size(), 1u);
  // Only the scheme of the portal address is fixed, so the address itself may change.
  EXPECT_EQ(Aufrufe()[0].ziel.rfind("https://", 0), 0u);
  // Without this the portal call of the first answer would still stand in front of the two files
  // expected for the second.
  Aufrufe().clear();
  d.Nein();
  C("SpeedButton29").Click();
  EXPECT_EQ(Aufrufe(), (std::vector<S>{{A::Oeffnen, "HTML/Dravont.pdf", {}}, {A::Oeffnen, "Askelot.xls", {}}}));
  EXPECT_EQ(d.dienste.dialoge.Meldungen().back(),
            "Tessra öffnet jetzt die Tabelle der früheren Beitragsgruppen und die Mappingtabelle für mBGM!");
}

TEST_F(PersFormWerkzeugeTest, AccountButtonLimitsTheReportToTheShownEmployee) {
  // Replaces the recorder from SetUp by one that also creates the print option window. The button
  // can hand the employee number over only once that window exists, so recording the name alone
  // would not do here.
  Befehlstabelle().UrlaubsundZeitkonto1Click = [this] {
    befehle.push_back("UrlaubsundZeitkonto1Click");
    DruOptFormAnlegen();
  };
  E(feld::PersNrEdit).SetText("7");
  C("SpeedButton32").Click();
  EXPECT_EQ(befehle, std::vector<std::string>{"UrlaubsundZeitkonto1Click"});
  ASSERT_TRUE(DruOptForm());
  EXPECT_EQ(DruOptForm()->nurEinePersNrEdit->Text(), "7");
  // The option window is reached through free functions and does not belong to the fixture, so the
  // test releases what it had created.
  DruOptFormFreigeben();
}

// The client width follows the menu: 990 at the first show, 810 once Label191 has hidden it, and
// 1006 after Label193 has brought it back.
TEST_F(PersFormWerkzeugeTest, SideMenuTogglesAndHover) {
  form->FormShow();
  EXPECT_EQ(form->ClientWidth(), 990);
  C("Label191").Click();
  EXPECT_EQ(form->ClientWidth(), 810);
  EXPECT_FALSE(form->MenuePanel->Visible());
  // Showing the window again must not bring the hidden menu back: the width stays at 810 and
  // Label193 remains as the way to reopen it.
  form->FormShow();
  EXPECT_EQ(form->ClientWidth(), 810);
  EXPECT_TRUE(C("Label193").Visible());
  C("Label193").Click();
  EXPECT_EQ(form->ClientWidth(), 1006);
  EXPECT_TRUE(form->MenuePanel->Visible());

  auto& handbuch = form->Finde<gui::Label>("Label166");
  handbuch.OnMouseMove();
  EXPECT_TRUE(handbuch.Font().Underline);
  // The label learns that the pointer has left it from the mouse move over the panel around it, so
  // that move has to take the underline away.
  form->MenuePanel->OnMouseMove();
  EXPECT_FALSE(handbuch.Font().Underline);
}

TEST_F(PersFormWerkzeugeTest, ExtraFieldsRulesOnLeaving) {
  C("SpeedButton37").Click();
  EXPECT_TRUE(form->mehrPanel->Visible());
  // What is typed and what must stand in the field after leaving it: a trailing unit is cut off,
  // text without a number and an empty field become 0, 13 is brought down to 12, and a negative
  // number is kept.
  struct Fall {
    const char* feld;
    const char* eingabe;
    const char* ergebnis;
  } faelle[] = {
      {feld::PREI_Edit, "12,50 EUR", "12,50"}, {feld::ENTW_Edit, "abc", "0"}, {feld::WERK_Edit, "13", "12"},
      {feld::UEBMO_Edit, "", "0"},             {feld::BPEND_Edit, "-1,5", "-1,5"},
  };
  for (const Fall& f : faelle) {
    E(f.feld).SetText(f.eingabe);
    // SetText alone does not apply the rule; it runs on leaving the field, which the test triggers
    // by calling the handler.
    E(f.feld).OnExit();
    EXPECT_EQ(E(f.feld).Text(), f.ergebnis) << f.feld;
  }
  E(feld::PREI_Edit).SetText("1.234,50");
  // A number with a thousands dot is not silently reinterpreted: the conversion throws, and the
  // text stays as typed.
  EXPECT_THROW(E(feld::PREI_Edit).OnExit(), Konvertierungsfehler);
  EXPECT_EQ(E(feld::PREI_Edit).Text(), "1.234,50");

  auto& kinder = E(feld::KFABO_edit);
  kinder.BenutzerSetztText("");
  // 16 is over the limit and becomes 15 with a message; the 0 typed next makes it 150, which
  // becomes 15 again with a second message. The emptied field before that gives none, hence
  // exactly two.
  kinder.BenutzerTippt("16");
  kinder.BenutzerTippt("0");
  EXPECT_EQ(kinder.Text(), "15");
  EXPECT_EQ(d.dienste.dialoge.Meldungen(),
            std::vector<std::string>(2, "\"FABO Plus\" Anzahl Kinder ist nicht plausibel!"));
}

TEST_F(PersFormWerkzeugeTest, ChildrenEditorStartsOnlyForASavedEmployee) {
  C("Label269").Click();  // no family name
  EXPECT_TRUE(Aufrufe().empty());
  E(feld::FamNameEdit).SetText("Huber");
  E(feld::mBSGRedit).SetText("B002");
  // An empty file of this name is enough to make the save fail; removing it below lets the same
  // click go through.
  Schreib("DEMO.SPE", "");  // another user holds the employee file: the save fails
  C("Label269").Click();
  EXPECT_TRUE(Aufrufe().empty()) << ::testing::PrintToString(d.dienste.dialoge.Texte());
  std::filesystem::remove("DEMO.SPE");
  C("Label269").Click();
  // The program gets the employer and the number 1, which the employee received in the save that
  // the click triggered.
  EXPECT_EQ(Aufrufe(), (std::vector<S>{{A::Starten, "/opt/pirdane", {"DEMO", "1"}}}));
}

TEST_F(PersFormWerkzeugeTest, MonthlyCommuterEuroTickIsResetForAnotherEmployee) {
  E(feld::FamNameEdit).SetText("Huber");
  E(feld::mBSGRedit).SetText("B002");
  form->Button2Click();
  form->Button1Click();
  E(feld::FamNameEdit).SetText("Maier");
  E(feld::mBSGRedit).SetText("B002");
  form->Button2Click();
  // Makes sure that employee 2 is shown. Otherwise loading number 1 below would be no change of
  // employee and would prove nothing.
  ASSERT_EQ(E(feld::PersNrEdit).Text(), "2");
  form->CheckBox32->SetChecked(true);
  form->DNLaden(1);
  EXPECT_FALSE(form->CheckBox32->Checked());
}

TEST_F(PersFormWerkzeugeTest, SupplementAids) {
  E(feld::BMVGbetragEdit).SetText("20,00");
  C("Button8").Click();
  // 2.5 % of the 20,00 entered above.
  EXPECT_EQ(E(feld::MVzuschlagEdit).Text(), "0,50");
  E(feld::StundenlohnEdit).SetText("20");
  E(feld::Ueberstunden100Edit).SetText("10");
  E(feld::Ueberstunden50Edit).SetText("7");
  C("Label80").Click();
  EXPECT_TRUE(form->FreibetragNachtzuschlagPanel->Visible());
  C("Label200").Click();
  EXPECT_EQ(E(feld::davonNachtZuschl).Text(), "100,00");
  EXPECT_FALSE(form->FreibetragNachtzuschlagPanel->Visible());
}

TEST_F(PersFormWerkzeugeTest, ManualAnnualSixthPanelStopsWhenTheCalculationDidNotRun) {
  // With neither month nor employee chosen the call must simply return. Ticking the box afterwards
  // still brings up the button for the calculation.
  form->J6manuellBerechnenClick();  // nothing chosen
  form->JSmanuellCB->SetChecked(true);
  EXPECT_EQ(E(feld::JahressechstelEdit).Text(), "0");
  EXPECT_TRUE(form->J6manuellBerechnen->Visible());
  // Month and employee chosen, but no contribution group: the run refuses and the panel stays shut.
  E(feld::FamNameEdit).SetText("Huber");
  form->MonatComboBox->BenutzerWaehlt("6");
  form->JahrComboBox->BenutzerWaehlt("2023");
  form->J6manuellBerechnenClick();
  EXPECT_FALSE(form->JahresSechstelPanel->Visible());
}

TEST_F(PersFormWerkzeugeTest, ManualAnnualSixthPanelComputesFromTheStoredRuns) {
  E(feld::FamNameEdit).SetText("Huber");
  E(feld::mBSGRedit).SetText("B002");
  E(feld::GehaltEdit).SetText("2500,00");
  form->MonatComboBox->BenutzerWaehlt("6");
  form->JahrComboBox->BenutzerWaehlt("2023");
  form->JSmanuellCB->SetChecked(true);
  form->J6manuellBerechnenClick();
  // On failure the dialog texts are printed, since a refused run gives its reason there.
  ASSERT_TRUE(form->JahresSechstelPanel->Visible()) << ::testing::PrintToString(d.dienste.dialoge.Texte());
  EXPECT_EQ(E("GesamtBruttoEdit").Text(), "2500,00");  // June is the only run of the year
  // January to June is split into a first and a last month of 30 days each and the four full
  // months between them, which gives the 180 days of the formula below.
  EXPECT_EQ(E("VolleMonateEdit").Text(), "4");
  EXPECT_EQ(E("compJahresSechstelEdit").Text(), "833,33");  // 2500 / 180 days x 60
  EXPECT_EQ(form->Finde<gui::Label>("BerechnungLabel").Caption(),
            "Berechnung: (2500,00 / (4 * 30 + 30 + 30) * 60) = 833,33");
  EXPECT_EQ(form->Finde<gui::Label>("bisMonatLabel").Caption(), "bis Monat 6");
  // A day count of 0 is refused; the result stays.
  for (const char* n : {"VolleMonateEdit", "TageImErstenMonatEdit", "TageImLetztenMonatEdit"}) E(n).SetText("0");
  // With all three day fields at 0 the divisor would be 0, so the calculation answers with a
  // message and leaves the earlier result alone.
  C("Button30").Click();
  EXPECT_EQ(d.dienste.dialoge.Meldungen().back(), Rechnertexte::kJ6TageNull);
  EXPECT_EQ(E("compJahresSechstelEdit").Text(), "833,33");
  E("compJahresSechstelEdit").SetText("900,00");  // typed over
  // The transfer takes what stands in the result field, so the typed 900,00 goes over and not the
  // computed 833,33.
  C("Button31").Click();
  EXPECT_EQ(E(feld::JahressechstelEdit).Text(), "900,00");
  EXPECT_FALSE(form->JahresSechstelPanel->Visible());
}

TEST_F(PersFormWerkzeugeTest, PartMonthDaysBecomeTheMonthsSocialInsuranceDays) {
  E(feld::FamNameEdit).SetText("Huber");
  E(feld::mBSGRedit).SetText("B002");
  E(feld::GehaltEdit).SetText("3000,00");
  form->MonatComboBox->BenutzerWaehlt("3");
  form->JahrComboBox->BenutzerWaehlt("2023");
  // The window is left by its cancel button, yet the 15 days typed must still count in the run
  // that follows: cancelling drops the salary transfer, not the days.
  d.dienste.formulare.Erwarte("TeilGehaltForm", [](gui::Form& f) {
    f.Finde<gui::Edit>("TageEdit").BenutzerSetztText("15");
    f.Finde<gui::Button>("Button2").BenutzerKlick();  // "Abbrechen"
  });
  C("SpeedButton30").Click();
  form->BerechnenButonClick();
  EXPECT_EQ(E(feld::SV_Lohn_TageEdit).Text(), "15");
}

}  // namespace
}  // namespace tessra::test
