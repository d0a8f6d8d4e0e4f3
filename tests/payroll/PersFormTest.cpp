// The employee window played as the user plays it: an employee and a month
// typed in, "Berechnen", and what lands in the payroll file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>

#include "app/zustand/Ausgabe.h"
#include "app/zustand/Befehle.h"
#include "payroll/fach/Feldnamen.h"
#include "payroll/fenster/PersForm.h"
#include "payroll/fenster/PersFormLohnarten.h"
#include "payroll/programm/PersFormModul.h"
#include "platform/Uhr.h"
#include "store/AbrechnungsSatz.h"
#include "store/Personal.h"
#include "store/Satzdatei.h"
#include "tests/hilfen/PersFormUmgebung.h"
#include "ui/fenster/Dozerevadorodaz.h"

namespace tessra::test {
namespace {

class PersFormTest : public PersFormUmgebung {
 protected:
  void SetUp() override {
    PersFormUmgebung::SetUp();
    Schreib("DEMO.PER", "");
    FensterOeffnen();
  }
  // Huber, B002, 2500,00 a month, March of the edition year.
  void Eingeben(TPersForm& f) {
    f.Finde<gui::Edit>("FamNameEdit").BenutzerSetztText("Huber");
    f.Finde<gui::Edit>("mBSGRedit").BenutzerSetztText("B002");
    f.Finde<gui::Edit>("GehaltEdit").BenutzerSetztText("2500,00");
    f.MonatComboBox->BenutzerWaehlt("3");
    f.JahrComboBox->BenutzerWaehlt("2023");
  }
  bool Gezeigt(const Dialogskript& d, const std::string& anfang) {
    for (const auto& t : d.texte())
      if (t.rfind(anfang, 0) == 0) return true;
    return false;
  }
};

// Every field the calculation reads or writes is a control of the employee window or of its
// wage-types window, so a misspelt name cannot read as an empty field.
TEST_F(PersFormTest, EveryCalculationFieldIsAControlOfTheWindows) {
  auto lohnarten = gui::Erzeuge<TPersFormLohnarten>();
  std::vector<std::string> fehlen;
  for (const std::string& name : feld::AlleFeldnamen())
    if (!form->FindComponent(name) && !lohnarten->FindComponent(name)) fehlen.push_back(name);
  EXPECT_TRUE(fehlen.empty()) << ::testing::PrintToString(fehlen);
}

TEST_F(PersFormTest, BerechnenStoresTheRunAndASecondClickAsksBeforeOverwriting) {
  Eingeben(*form);
  form->BerechnenButon->BenutzerKlick();
  auto laeufe = Laeufe();
  ASSERT_EQ(laeufe.size(), 1u) << ::testing::PrintToString(d.texte());
  // The raw record: key integers and 6-byte reals at their offsets.
  auto roh = Lies("DEMO.ABR");
  EXPECT_EQ(I32An(roh.data(), 4), 3);
  EXPECT_EQ(I32An(roh.data(), 8), 2023);
  EXPECT_EQ(I32An(roh.data(), 12), 1);
  const AbrechnungsSatz& s = laeufe[0];
  for (auto [wert, feld] : {std::pair{s.Brutto(), "BruttoEdit"}, {s.NettoBetrag(), "NettoBetragEdit"},
                           {s.LohnsteuerBetrag(), "LohnsteuerBetragEdit"}, {s.SV_DN_Gesamt(), "SV_DN_GesamtEdit"},
                           {s.Auszahlungsbetrag(), "AuszahlungsbetragEdit"}})
    EXPECT_EQ(wert.Text(2), E(feld).Text()) << feld;
  EXPECT_EQ(E("BruttoEdit").Text(), "2500,00");
  EXPECT_EQ(s.mBSGR(), "B002");
  EXPECT_EQ(Zustand().BerichtsMonatVorschlag, 3);
  EXPECT_FALSE(std::filesystem::exists("DEMO.SAB"));
  EXPECT_FALSE(std::filesystem::exists("DEMO.SPE"));
  PersonalSatz dn;
  ASSERT_TRUE(SatzLesen("DEMO", "PER", 1, dn));
  EXPECT_EQ(dn.FamName(), "Huber");

  d.Nein();
  form->Finde<gui::Edit>("GehaltEdit").BenutzerSetztText("3000,00");
  form->BerechnenButon->BenutzerKlick();
  EXPECT_EQ(d.dienste.dialoge.Fragen(),
            std::vector<std::string>{"Wollen Sie die vorhandene Abrechnung wirklich neu berechnen und überschreiben?"});
  EXPECT_EQ(Laeufe()[0].Gehalt().Text(2), "2500,00");
}

TEST_F(PersFormTest, APartialRunWithoutItsMainRunIsRefused) {
  Eingeben(*form);
  form->AbrechngComboBox->BenutzerWaehlt("1");
  form->BerechnenButon->BenutzerKlick();
  EXPECT_TRUE(Gezeigt(d, "A C H T U N G: Diese Abrechnung wurde nicht gespeichert!")) << ::testing::PrintToString(d.texte());
  EXPECT_TRUE(Laeufe().empty());
}

TEST_F(PersFormTest, ALockOfAnotherUserGivesTheSharedDataMessageAndStoresNothing) {
  Schreib("DEMO.SPE", "Daten (Typ) bearbeiten");
  Eingeben(*form);
  form->BerechnenButon->BenutzerKlick();
  EXPECT_TRUE(Gezeigt(d, "Die Daten dieses Mandanten werden gerade von einem anderen Anwender oder Prozess bearbeitet."));
  EXPECT_TRUE(Laeufe().empty());
  EXPECT_TRUE(Lies("DEMO.PER").empty());
  EXPECT_TRUE(std::filesystem::exists("DEMO.SPE"));  // the other user's lock stays
  EXPECT_FALSE(std::filesystem::exists("DEMO.SAB"));
}

TEST_F(PersFormTest, ANegativeNetPayStoresNothing) {
  Eingeben(*form);
  form->Finde<gui::Edit>("GehaltEdit").BenutzerSetztText("-500,00");
  d.Nein();  // the special case of contributions above a fifth of the pay
  form->BerechnenButon->BenutzerKlick();
  EXPECT_TRUE(Gezeigt(d, "Abrechnung mit negativem Nettobetrag kann nicht gespeichert werden."));
  EXPECT_TRUE(Laeufe().empty());
}

TEST_F(PersFormTest, DeletingTheRunMakesTheNextCalculationANewOne) {
  Eingeben(*form);
  form->BerechnenButon->BenutzerKlick();
  ASSERT_EQ(Laeufe().size(), 1u);
  d.Ja();
  form->Button6->BenutzerKlick();
  EXPECT_TRUE(Laeufe().empty());
  form->Finde<gui::Edit>("GehaltEdit").BenutzerSetztText("2500,00");
  form->BerechnenButon->BenutzerKlick();  // no overwrite question: nothing to overwrite
  EXPECT_EQ(d.dienste.dialoge.Fragen().size(), 1u);
  EXPECT_EQ(Laeufe().size(), 1u);
}

TEST_F(PersFormTest, DeletingAnEmployeeTakesThePayrollLockToo) {
  Eingeben(*form);
  form->BerechnenButon->BenutzerKlick();
  ASSERT_EQ(Laeufe().size(), 1u);
  Schreib("DEMO.SAB", "Daten (Typ) bearbeiten");  // another user calculates
  form->Button5->BenutzerKlick();
  EXPECT_TRUE(Gezeigt(d, "Die Daten dieses Mandanten werden gerade von einem anderen Anwender"));
  EXPECT_TRUE(std::filesystem::exists("DEMO.SAB"));  // not ours: left alone
  EXPECT_FALSE(std::filesystem::exists("DEMO.SPE"));
  std::filesystem::remove("DEMO.SAB");
  d.Ja();
  d.Ja();
  form->Button5->BenutzerKlick();
  EXPECT_TRUE(Laeufe().empty());
  EXPECT_TRUE(Lies("DEMO.PER").empty());
  EXPECT_FALSE(std::filesystem::exists("DEMO.SAB"));
  EXPECT_FALSE(std::filesystem::exists("DEMO.SPE"));
}

// The payroll file held past the wait by another user's program: the runs cannot be counted, so
// the employee is not deleted (his runs would stay without him), and the user is told why.
TEST_F(PersFormTest, AnEmployeeWhoseRunsCannotBeCountedStays) {
  Eingeben(*form);
  form->BerechnenButon->BenutzerKlick();
  ASSERT_EQ(Laeufe().size(), 1u);
  int bereit[2], ende[2];
  ASSERT_EQ(::pipe(bereit), 0);
  ASSERT_EQ(::pipe(ende), 0);
  pid_t halter = ::fork();
  if (halter == 0) {
    int fd = ::open("DEMO.ABR", O_RDWR);
    char c = 'x';
    if (fd < 0 || ::flock(fd, LOCK_EX) != 0 || ::write(bereit[1], &c, 1) != 1 || ::read(ende[0], &c, 1) != 1)
      ::_exit(1);
    ::_exit(0);
  }
  char c;
  ASSERT_EQ(::read(bereit[0], &c, 1), 1);
  SetzeSperrWartezeit(std::chrono::milliseconds(100));
  const auto per = Lies("DEMO.PER");
  d.Ja();  // "Personal Nr. 1 wirklich löschen?"
  form->Button5->BenutzerKlick();
  SetzeSperrWartezeit(STANDARD_SPERR_WARTEZEIT);
  ASSERT_EQ(::write(ende[1], "g", 1), 1);
  ::waitpid(halter, nullptr, 0);
  for (int fd : {bereit[0], bereit[1], ende[0], ende[1]}) ::close(fd);
  EXPECT_TRUE(Gezeigt(d, "Datei wird von einer anderen Anwendung verwendet")) << ::testing::PrintToString(d.texte());
  EXPECT_EQ(Lies("DEMO.PER"), per);
  EXPECT_EQ(Laeufe().size(), 1u);
  EXPECT_FALSE(std::filesystem::exists("DEMO.SAB"));
  EXPECT_FALSE(std::filesystem::exists("DEMO.SPE"));
}

TEST_F(PersFormTest, SteppingLoadsTheEmployeeAndHisRun) {
  Eingeben(*form);
  form->BerechnenButon->BenutzerKlick();
  form->Button1->BenutzerKlick();  // a second employee
  EXPECT_EQ(form->PersNrEdit->Text(), "2");
  form->Finde<gui::Edit>("FamNameEdit").BenutzerSetztText("Mayr");
  form->Finde<gui::Edit>("mBSGRedit").BenutzerSetztText("B002");
  form->Button2->BenutzerKlick();
  form->SpeedButton16->BenutzerKlick();  // previous: Huber with his March run
  EXPECT_EQ(form->PersNrEdit->Text(), "1");
  EXPECT_EQ(E("FamNameEdit").Text(), "Huber");
  EXPECT_EQ(E("BruttoEdit").Text(), "2500,00");
  EXPECT_TRUE(form->AbrechnungGeladen());
  form->SpeedButton15->BenutzerKlick();
  EXPECT_EQ(E("FamNameEdit").Text(), "Mayr");
  EXPECT_EQ(E("BruttoEdit").Text(), "0");
  EXPECT_FALSE(form->AbrechnungGeladen());
}

// The low-income reduction of the unemployment insurance as the office user meets it: the main
// window opens the employee window, the user types the employee and the month and presses
// "Berechnen"; nothing else is touched. The stored record must hold what the window shows.
TEST_F(PersFormTest, LowIncomeReductionAppliesToWhatTheUserTypesIntoTheWindowAsOpened) {
  struct Fall {
    int ausgabe;
    Zeitpunkt heute;
    const char *monat, *gehalt, *sonderzahlung;
    const char *sv, *svSZ, *lst, *netto, *gruppe, *gruppeSZ;
  };
  const Fall faelle[] = {
      // March 2023, B002, no children: the 3 % group up to 1.885,00.
      {2023, Zeitpunkt{2023, 3, 15, 9, 0, 0, 0}, "3", "1500,00", "", "226,80", "0,00", "22,47", "1250,73", "N25a",
       ""},
      // June 2022 with a special payment of the same amount: each in the 1 % group of its own.
      {2022, Zeitpunkt{2022, 6, 15, 9, 0, 0, 0}, "6", "2142,86", "2142,86", "366,86", "345,43", "", "3333,32", "N25c",
       "N25c"},
  };
  for (const Fall& c : faelle) {
    SCOPED_TRACE(c.ausgabe);
    form.reset();
    SetzeAusgabeJahr(c.ausgabe);
    SetzeTestUhr(c.heute);
    Schreib("DEMO.PER", "");
    Schreib("DEMO.ABR", "");
    Schreib("DEMO.ADR", std::string(4136, '\0'));
    // Created as at start-up: the main window first, then the employee window by its module.
    auto haupt = gui::Erzeuge<THauptmenue>();
    std::vector<std::function<void()>> nachWartenForm;
    PersFormModulEinrichten(nachWartenForm);
    for (auto& anlegen : nachWartenForm) anlegen();
    ASSERT_NE(PersForm(), nullptr);
    form.reset(PersForm());
    haupt->Show();
    std::map<std::string, std::string> gezeigt;
    d.dienste.formulare.Erwarte("PersForm", [&](gui::Form& f) {
      auto& p = static_cast<TPersForm&>(f);
      auto tippen = [&p](const char* feld, const std::string& text) {
        auto& e = p.Finde<gui::Edit>(feld);
        e.BenutzerFokus();
        e.BenutzerSetztText(text);
      };
      tippen("FamNameEdit", "Huber");
      tippen("mBSGRedit", "B002");
      tippen("GehaltEdit", c.gehalt);
      p.MonatComboBox->BenutzerWaehlt(c.monat);
      p.JahrComboBox->BenutzerWaehlt(std::to_string(c.ausgabe));
      if (*c.sonderzahlung) tippen("SonderzahlungEdit", c.sonderzahlung);
      p.BerechnenButon->BenutzerKlick();
      for (const char* n : {"SV_DN_GesamtEdit", "SV_DN_SZ_GesamtEdit", "LohnsteuerBetragEdit", "NettoBetragEdit",
                            "AMPFG_RueckVerrGruppeEdit", "AMPFG_RueckVerrGruppe_SZEdit"})
        gezeigt[n] = p.Finde<gui::Edit>(n).Text();
      p.Button3->BenutzerKlick();
    });
    haupt->Personaldaten1->BenutzerKlick();
    auto laeufe = Laeufe();
    ASSERT_EQ(laeufe.size(), 1u) << ::testing::PrintToString(d.texte());
    const AbrechnungsSatz& s = laeufe[0];
    EXPECT_EQ(s.SV_DN_Gesamt().Text(2), c.sv);
    EXPECT_EQ(s.SV_DN_SZ_Gesamt().Text(2), c.svSZ);
    if (*c.lst) {
      EXPECT_EQ(s.LohnsteuerBetrag().Text(2), c.lst);
    }
    EXPECT_EQ(s.NettoBetrag().Text(2), c.netto);
    EXPECT_EQ(s.AMPFG_RueckVerrGruppe(), c.gruppe);
    EXPECT_EQ(s.AMPFG_RueckVerrGruppe_SZ(), c.gruppeSZ);
    // What the window showed is what was stored.
    EXPECT_EQ(gezeigt["SV_DN_GesamtEdit"], c.sv);
    EXPECT_EQ(gezeigt["NettoBetragEdit"], c.netto);
    EXPECT_EQ(gezeigt["LohnsteuerBetragEdit"], s.LohnsteuerBetrag().Text(2));
    EXPECT_EQ(gezeigt["AMPFG_RueckVerrGruppeEdit"], c.gruppe);
    EXPECT_EQ(gezeigt["AMPFG_RueckVerrGruppe_SZEdit"], c.gruppeSZ);
    Befehlstabelle().PersFormZeigen = nullptr;
  }
  SetzeAusgabeJahr(2023);
}

// Another program added number 11 and every attribute of the employee file came out as before,
// so the index still holds 1 to 10: "Neu" proposes 12 all the same, and saving the new employee
// leaves number 11 as it was.
TEST_F(PersFormTest, NeuProposesTheNumberAfterTheLastOneEvenWhenTheIndexIsStale) {
  auto datei = [](int bis) {
    std::string b;
    for (int nr = 1; nr <= bis; ++nr) {
      PersonalSatz p = PersonalSatz::Neu(nr);
      p.SetzeFamName(nr == 11 ? "Elf" : "DN" + std::to_string(nr));
      b.append(reinterpret_cast<const char*>(p.Daten()), p.Groesse());
    }
    return b;
  };
  Schreib("DEMO.PER", datei(10));
  PersonalSatz s;
  ASSERT_TRUE(SatzLesen("DEMO", "PER", 10, s));  // the index of 1..10
  Dateikennung alt;
  {
    Satzdatei d("DEMO.PER", PersonalSatz::GROESSE, Satzdatei::Art::Lesen);
    alt = d.Kennung();
  }
  Schreib("DEMO.PER", datei(11));
  SetzeKennungsFilter([alt](Dateikennung& k) { k = alt; });
  form->Button1->BenutzerKlick();
  EXPECT_EQ(form->PersNrEdit->Text(), "12");
  form->Finde<gui::Edit>("FamNameEdit").BenutzerSetztText("Neu");
  form->Finde<gui::Edit>("mBSGRedit").BenutzerSetztText("B002");
  form->Button2->BenutzerKlick();
  SetzeKennungsFilter(nullptr);
  std::vector<std::string> namen;
  auto alle = PersonalNamenLesen("DEMO", "PER");
  ASSERT_TRUE(alle);
  for (const auto& [nr, name] : *alle) namen.push_back(std::to_string(nr) + " " + name);
  ASSERT_EQ(namen.size(), 12u);
  EXPECT_EQ(namen[10], "11 Elf");
  EXPECT_EQ(namen[11], "12 Neu");
}

TEST_F(PersFormTest, TheMainWindowOpensTheEmployeeWindow) {
  Schreib("DEMO.ADR", std::string(4136, '\0'));
  std::vector<std::function<void()>> nachWartenForm;
  form.reset();
  PersFormModulEinrichten(nachWartenForm);
  for (auto& f : nachWartenForm) f();
  ASSERT_NE(PersForm(), nullptr);
  std::unique_ptr<TPersForm> besitz(PersForm());
  auto haupt = gui::Erzeuge<THauptmenue>();
  haupt->Show();
  d.dienste.formulare.Erwarte("PersForm", [this](gui::Form& f) {
    auto& p = static_cast<TPersForm&>(f);
    EXPECT_EQ(p.DG_Label->Caption(), "DEMO");
    Eingeben(p);
    p.BerechnenButon->BenutzerKlick();
    p.Button3->BenutzerKlick();
  });
  haupt->Personaldaten1->BenutzerKlick();
  EXPECT_EQ(Laeufe().size(), 1u);
  EXPECT_EQ(besitz->Finde<gui::Edit>("BruttoEdit").Text(), "0");  // cleared after closing
  Befehlstabelle().PersFormZeigen = nullptr;
}

}  // namespace
}  // namespace tessra::test

namespace tessra::test {
namespace {

class PersFormLohnartenTest : public PersFormTest {};

TEST_F(PersFormLohnartenTest, RowsComputeTheirSumsAndEnterTheStoredRun) {
  Eingeben(*form);
  TPersFormLohnarten& l = form->PersFormLohnarten();
  d.dienste.formulare.Erwarte("PersFormLohnarten", [&l](gui::Form&) {
    l.CodeEdit[1]->BenutzerFokus();
    l.CodeEdit[1]->BenutzerSetztText("13");
    l.AnzahlEdit[1]->BenutzerFokus();  // leaving the code looks it up
    l.AnzahlEdit[1]->BenutzerSetztText("2");
    l.SatzEdit[1]->BenutzerSetztText("100,50");
    l.CodeEdit[2]->BenutzerFokus();
    l.CodeEdit[2]->BenutzerSetztText("999");
    l.AnzahlEdit[2]->BenutzerFokus();  // an unknown code is refused
    l.SchliessenButton->BenutzerKlick();
  });
  form->SpeedButton24->BenutzerKlick();
  EXPECT_EQ(l.TextEdit[1]->Text(), "Auslandsmontage steuerfre");  // what the run keeps: 25 characters
  EXPECT_EQ(l.BetragEdit[1]->Text(), "201,00");
  EXPECT_EQ(l.CodeEdit[2]->Text(), "0");
  EXPECT_EQ(d.dienste.dialoge.Meldungen(), std::vector<std::string>{"Code 999 ist nicht verfügbar!"});
  EXPECT_EQ(l.Summen().SummeLohnartenLstFrei.Text(2), "201,00");
  EXPECT_EQ(l.Summen().SummeLohnartenSVFrei.Text(2), "0,00");
  form->BerechnenButon->BenutzerKlick();
  auto laeufe = Laeufe();
  ASSERT_EQ(laeufe.size(), 1u);
  EXPECT_EQ(laeufe[0].Brutto().Text(2), "2701,00");
  EXPECT_EQ(laeufe[0].Lohnarten(1).substr(0, 3), " 13");
}

TEST_F(PersFormLohnartenTest, ACountThatIsNoNumberLeavesTheSums) {
  TPersFormLohnarten& l = form->PersFormLohnarten();
  l.Show();
  l.AnzahlEdit[1]->BenutzerSetztText("2");
  l.SatzEdit[1]->BenutzerSetztText("5");
  ASSERT_EQ(l.Summen().SummeLohnarten.Text(2), "10,00");
  l.AnzahlEdit[2]->BenutzerSetztText("1,2,3");
  EXPECT_EQ(l.Summen().SummeLohnarten.Text(2), "10,00");
  EXPECT_EQ(l.SummeLohnartenEdit->Text(), "10,00");
  EXPECT_EQ(d.dienste.dialoge.Meldungen(), std::vector<std::string>{"'1,2,3' ist kein gültiger Fließkommawert"});
}

}  // namespace
}  // namespace tessra::test
