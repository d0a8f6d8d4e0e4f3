// The employee's amounts and remark in the payroll column of the employee window: on screen where
// the user reaches them, in the column's tab order, typed through the window into the employee
// record and the stored run, and from there into what reads them: the tax-free sum of the
// calculation, the payslip and the payroll account, the annual wage slip, the DB/DZ/municipal-tax
// summary and the mBGM bases.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/zustand/Ausgabe.h"
#include "elda/Lohnzettel.h"
#include "elda/MBGMBasen.h"
#include "payroll/fach/Ausgabewerte.h"
#include "payroll/fach/Feldnamen.h"
#include "platform/Text1252.h"
#include "reports/annual/Lohnkonto.h"
#include "reports/annual/LstDbDzKommSt.h"
#include "reports/monthly/Lohnabrechnung.h"
#include "store/Abrechnungsdaten.h"
#include "store/Personal.h"
#include "tests/hilfen/PersFormUmgebung.h"

namespace tessra::test {
namespace {

namespace fs = std::filesystem;

Dezimal D(const char* t) { return *Dezimal::AusText(t); }

std::string Text1252(const fs::path& p) {
  std::ifstream ein(p, std::ios::binary);
  return Aus1252(std::string((std::istreambuf_iterator<char>(ein)), {}));
}

// The line of a report that begins with `anfang` (after leading blanks), or "" when there is none.
std::string Zeile(const std::string& text, const std::string& anfang) {
  std::istringstream ein(text);
  for (std::string z; std::getline(ein, z);) {
    if (!z.empty() && z.back() == '\r') z.pop_back();
    if (z.find_first_not_of(' ') != std::string::npos && z.compare(z.find_first_not_of(' '), anfang.size(), anfang) == 0)
      return z;
  }
  return "";
}

// The thirteen fields of the employee in the payroll column, what the user types into each and
// what the field holds once he has left it.
struct Eingabe {
  const char* feld;
  const char* getippt;
  const char* danach;
};
const Eingabe kEingaben[] = {
    {feld::SonstSteuerfrEdit, "120,00 EUR", "120,00"},  // the exit rule keeps the amount's characters
    {feld::AuslandsTaetEdit, "75,00", "75,00"},
    {feld::freiwillBeitrEdit, "18,50", "18,50"},
    {feld::LandarbFreiEdit, "50,00", "50,00"},
    {feld::TeilentgeltEdit, "650,00", "650,00"},
    {feld::TageTeilentgeltEdit, "12", "12"},
    {feld::beitrGrundlVorAltZeilzEdit, "3600,00", "3600,00"},
    {feld::DbDzKommStFreierBetragEdit, "85,00", "85,00"},
    {feld::KommPlusEdit, "40,00", "40,00"},
    {feld::AufrollungEdit, "216,00", "216,00"},
    {feld::BemerkungenEdit, "Prämie laut Vereinbarung", "Prämie laut Vereinbarung"},
    {feld::ZukunftssicherungEdit, "25,00", "25,00"},
    {feld::AuslPensDGEdit, "33,00", "33,00"},
};

class PersFormBetraegeTest : public PersFormUmgebung {
 protected:
  void SetUp() override {
    PersFormUmgebung::SetUp();
    Schreib("DEMO.PER", "");
    PersonalSatz s;
    s.SetzePersNr(1);
    s.SetzeFamName("Huber");
    s.SetzeVorname("Anna");
    s.SetzeSVNr("1234150585");
    s.SetzemBSGR("B002");
    s.SetzeBeitragsgruppe("D1");
    s.SetzeAngestellter(true);
    s.SetzeGehalt(D("3000"));
    s.SetzeSozialeStellung(3);
    ASSERT_EQ(SatzSpeichern("DEMO", "PER", s), Ergebnis::Erledigt);
    FensterOeffnen();
    // The user picks the employee and the month: the info pictures slide away.
    form->PersonalNrComboBox->BenutzerWaehlt("Huber | Nr. 1");
    form->MonatComboBox->BenutzerWaehlt("3");
    form->JahrComboBox->BenutzerWaehlt("2023");
  }
  // The controls of the payroll column the user can reach by Tab, in tab order.
  std::vector<gui::Control*> SpaltenFolge() const {
    std::vector<gui::Control*> r;
    for (gui::Control* c : form->TabFolge())
      if (c->Parent() == form.get() && c->CanFocus() && c->Left() >= 349 && c->Left() < 790 && c->Top() >= 58 &&
          c->Top() < 541)
        r.push_back(c);
    return r;
  }
};

TEST_F(PersFormBetraegeTest, TheFieldsAreOnScreenAndTheTabOrderFollowsTheColumn) {
  ASSERT_FALSE(form->Panel2->Visible());
  for (const Eingabe& e : kEingaben) {
    auto& c = form->Finde<gui::Edit>(e.feld);
    EXPECT_TRUE(c.Showing() && c.Enabled() && c.CanFocus() && !c.ReadOnly()) << e.feld;
    // Inside every parent and inside the payroll column of the client area.
    for (const gui::Control* k = &c; k->Parent(); k = k->Parent())
      EXPECT_TRUE(k->Left() >= 0 && k->Top() >= 0 && k->Left() + k->Width() <= k->Parent()->Width() &&
                  k->Top() + k->Height() <= k->Parent()->Height())
          << e.feld << " in " << k->Parent()->Name();
    EXPECT_EQ(c.Parent(), form.get()) << e.feld;
    EXPECT_TRUE(c.Left() >= 349 && c.Left() + c.Width() <= 789 && c.Top() >= 58 && c.Top() + c.Height() <= 518)
        << e.feld;
  }
  EXPECT_EQ(form->Finde<gui::Label>("Label85").Caption(), "Teilentg.");
  EXPECT_EQ(form->Finde<gui::Label>("Label86").Caption(), "Tage");
  EXPECT_EQ(form->Finde<gui::CheckBox>(feld::BMVGberechnenCheckBox).Caption(), "auto");

  // Tab goes down the first column, then the second, then the third, then along the buttons.
  auto spalte = [](const gui::Control* c) { return c->Top() >= 518 ? 3 : c->Left() < 497 ? 0 : c->Left() < 645 ? 1 : 2; };
  const std::vector<gui::Control*> folge = SpaltenFolge();
  for (size_t i = 1; i < folge.size(); ++i) {
    const gui::Control *a = folge[i - 1], *b = folge[i];
    EXPECT_LE(std::tuple(spalte(a), a->Top(), a->Left()), std::tuple(spalte(b), b->Top(), b->Left()))
        << a->Name() << " before " << b->Name();
  }
  for (const Eingabe& e : kEingaben)
    EXPECT_NE(std::find(folge.begin(), folge.end(), &form->Finde<gui::Control>(e.feld)), folge.end()) << e.feld;

  // The remark widens while it is worked in, within the column.
  auto& bemerkung = form->Finde<gui::Edit>(feld::BemerkungenEdit);
  bemerkung.BenutzerFokus();
  EXPECT_EQ(bemerkung.Width(), 230);
  EXPECT_LE(bemerkung.Left() + bemerkung.Width(), 789);
  form->BenutzerTab();
  EXPECT_EQ(bemerkung.Width(), 95);
}

// Typed through the window and calculated: the employee record, the run and every output that
// reads the amounts have them.
TEST_F(PersFormBetraegeTest, WhatIsTypedReachesTheRecordsAndTheOutputs) {
  // The user reaches each field with Tab from the one before it and types over its "0,00".
  const std::vector<gui::Control*> folge = SpaltenFolge();
  for (const Eingabe& e : kEingaben) {
    auto& c = form->Finde<gui::Edit>(e.feld);
    auto i = std::find(folge.begin(), folge.end(), &c);
    ASSERT_NE(i, folge.begin()) << e.feld;
    (*(i - 1))->BenutzerFokus();
    form->BenutzerTab();
    ASSERT_EQ(form->ActiveControl(), &c) << e.feld;
    c.BenutzerTippt(e.getippt);
    form->BenutzerTab();
    EXPECT_EQ(c.Text(), e.danach) << e.feld;
  }
  E(feld::FreibetragEdit).BenutzerFokus();  // the § 68 allowances of the employee column
  E(feld::FreibetragEdit).BenutzerSetztText("30,00");
  form->BerechnenButon->BenutzerKlick();

  // The allowance of the run sums the tax-free amounts; the voluntary contributions are withheld.
  EXPECT_EQ(E(feld::FreibetrEdit).Text(), "243,50");  // 30 + 120 + 75 + 18.50
  EXPECT_EQ(E(feld::KrankenschEdit).Text(), "18,50");
  // Abolished since 2015: said on screen, stored as 0.
  EXPECT_EQ(form->LandarbFreiEdit->Text(), "0");
  EXPECT_EQ(form->LandarbFreiEdit->Color(), gui::clYellow);
  EXPECT_EQ(form->LandarbFrei->Caption(), "nur bis 2015");
  EXPECT_EQ(form->LandarbFrei->Font().Color, gui::clRed);
  EXPECT_TRUE(form->LandarbFrei->Showing());

  PersonalSatz p;
  ASSERT_TRUE(SatzLesen("DEMO", "PER", 1, p));
  AbrechnungsSatz r;
  ASSERT_TRUE(AbrechnungLesen("DEMO", "ABR", 1, 3, 2023, 0, r)) << ::testing::PrintToString(d.texte());
  const std::vector<std::tuple<const char*, Dezimal, Dezimal, Dezimal>> betraege = {
      // field, in the employee record, in the run, expected
      {"SonstSteuerfr", p.SonstSteuerfr(), r.SonstSteuerfr(), D("120")},
      {"AuslandsTaet", p.AuslandsTaet(), r.AuslandsTaet(), D("75")},
      {"freiwillBeitr", p.freiwillBeitr(), r.freiwillBeitr(), D("18.5")},
      {"LandarbFrei", p.LandarbFrei(), r.LandarbFrei(), D("0")},
      {"Teilentgelt", p.Teilentgelt(), r.Teilentgelt(), D("650")},
      {"TageTeilentgelt", p.TageTeilentgelt(), r.TageTeilentgelt(), D("12")},
      {"DbDzKommStFreierBetrag", p.DbDzKommStFreierBetrag(), r.DbDzKommStFreierBetrag(), D("85")},
      {"KommPlus", p.KommPlus(), r.KommPlus(), D("40")},
      {"Zukunftssicherung", p.Zukunftssicherung(), r.Zukunftssicherung(), D("25")},
      {"AuslPensDG", p.AuslPensDG(), r.AuslPensDG(), D("33")},
  };
  for (const auto& [name, dn, lauf, erwartet] : betraege) {
    EXPECT_EQ(dn, erwartet) << name;
    EXPECT_EQ(lauf, erwartet) << name;
  }
  EXPECT_EQ(p.beitrGrundlVorAltZeilz(), D("3600"));
  EXPECT_EQ(p.Aufrollung(), D("216"));
  EXPECT_EQ(p.Bemerkungen(), "Prämie laut Vereinbarung");
  EXPECT_EQ(r.Bemerkungen(), "Prämie laut Vereinbarung");
  EXPECT_EQ(r.Freibetr(), D("243.5"));
  // The base before partial retirement makes the fictitious base: 3600 - 3000.
  EXPECT_EQ(r.fiktiveBMG(), D("600"));

  // Payslip and payroll account print the remark; the payslip the employer's contributions.
  MonatsberichtAuftrag a;
  a.stem = "DEMO";
  a.von = a.bis = 3;
  a.jahr = 2023;
  a.berichtDatei = "varn.doc";
  ASSERT_TRUE(BerichtLohnabrechnung(a).geschrieben);
  const std::string zettel = Text1252("varn.doc");
  EXPECT_NE(zettel.find("(Prämie laut Vereinbarung)"), std::string::npos) << zettel;
  EXPECT_NE(Zeile(zettel, "Zukunftssicherung gem § 3:").find("25.00"), std::string::npos) << zettel;
  EXPECT_NE(Zeile(zettel, "Pensionskassen (§ 26 Z 7):").find("33.00"), std::string::npos) << zettel;
  LohnkontoOptionen k;
  k.stem = "DEMO";
  k.jahr = 2023;
  k.berichtDatei = "varn.doc";
  ASSERT_TRUE(LohnkontoDrucken(k).geschrieben);
  const std::string konto = Text1252("varn.doc");
  EXPECT_NE(konto.find("Prämie laut Vereinbarung"), std::string::npos) << konto;

  // The annual wage slip (with foreign activity, as this month has some): its list of amounts.
  LohnzettelOptionen l;
  l.datenordner = fs::current_path();
  l.kurzname = "DEMO";
  l.jahr = 2023;
  l.ausgabeJahr = 2023;
  l.auslandstaetigkeit = true;
  l.startDatumTTMMJJJJ = "15032023";
  const LohnzettelErgebnis lz = LohnzettelElda(l);
  ASSERT_TRUE(lz.geschrieben) << ::testing::PrintToString(lz.meldungen);
  const std::string liste = Text1252(LZ_TXT);
  for (auto [feld, betrag] : {std::pair{"KZ 215", "30.00"}, {"BAUS", "75.00"}, {"BEFB", "18.50"},
                              {"BSSB", "120.00"}, {"BAUF", "216.00"}, {"BAPK", "33.00"}}) {
    const std::string z = Zeile(liste, feld), b = betrag;  // the amount ends the line
    EXPECT_TRUE(z.size() > b.size() && z.compare(z.size() - b.size(), b.size(), b) == 0) << feld << ": " << z;
  }

  // The DB/DZ/municipal-tax summary: the exempt pay leaves both sums, the municipal-tax pay joins
  // the municipal-tax sum.
  LstDbDzKommStOptionen s;
  s.stem = "DEMO";
  s.monatVon = s.monatBis = 3;
  s.jahr = 2023;
  s.ausgabeJahr = 2023;
  s.dbSatz = D("3.9");
  s.dzSatz = D("0.42");
  s.kommStSatz = D("3");
  s.kontierung = false;
  s.berichtDatei = "varn.doc";
  ASSERT_TRUE(LstDbDzKommStDrucken(s).geschrieben);
  const std::string summen = Text1252("varn.doc");
  EXPECT_NE(Zeile(summen, "Lohnsumme DB, DZ").find("2915.00"), std::string::npos) << summen;
  EXPECT_NE(Zeile(summen, "Lohnsumme Kommunalsteuer").find("2955.00"), std::string::npos) << summen;

  // The partial pay leaves the general basis of the mBGM: 3000 + 600 - 650.
  const auto basen = MBGMBasen(r, false, MBGMBeschaeftigung::Regulaer, MBGMWerteFuer(LaufendeAusgabewerte()));
  ASSERT_FALSE(basen.empty());
  EXPECT_EQ(basen.front().code, "AB");
  EXPECT_EQ(basen.front().betrag, D("2950"));
}

}  // namespace
}  // namespace tessra::test
