// The employee window as the office user works it: stepping through the
// employees, the key of the shown run, what each field accepts, the hints in
// the status line, the mBGM panel and the notification panel.
#include <gtest/gtest.h>
#include <sys/file.h>
#include <fcntl.h>
#include <unistd.h>

#include <functional>
#include <tuple>

#include "app/zustand/Ausgabe.h"
#include "app/zustand/Befehle.h"
#include "elda/Versichertenmeldung.h"
#include "payroll/fach/Feldhinweise.h"
#include "payroll/fenster/PersForm.h"
#include "platform/Uhr.h"
#include "store/Personal.h"
#include "tests/hilfen/PersFormUmgebung.h"

namespace tessra::test {
namespace {

// Expected colours in the notification panel. With kind M4, EBSV and ComboBox5 must show kPflicht,
// while RDAT, ComboBox4, NSGE and BVAB must show kEntfaellt, which is the plain button face
// colour.
constexpr gui::Farbe kPflicht = 0x0082FFFF, kEntfaellt = gui::clBtnFace;

// Base of the window tests. Oeffnen has to run before the other helpers are used, because it fills
// the employee file, sets the mark that Meldungen() counts from and opens the window.
class PersFormFensterTest : public PersFormUmgebung {
 protected:
  // Saves one employee per number, named "DN" plus the number, so a test can tell from the name
  // alone which record was loaded. Without numbers the employee file stays empty.
  void Oeffnen(std::vector<int> nummern = {}) {
    // The file is emptied first, so a test that calls Oeffnen in a loop starts each round with
    // fresh records and not with what the round before saved.
    Schreib("DEMO.PER", "");
    for (int n : nummern) {
      PersonalSatz s;
      s.SetzePersNr(n);
      s.SetzeFamName("DN" + std::to_string(n));
      s.SetzemBSGR("B002");
      s.SetzeBeitragsgruppe("D2");
      ASSERT_EQ(SatzSpeichern("DEMO", "PER", s), Ergebnis::Erledigt);
    }
    // Taken after the saves and before the window opens, so a message shown while the window is
    // opening still counts as one of the test's own.
    basis_ = d.dienste.dialoge.Meldungen().size();  // the store's "added" notes of the fixture
    FensterOeffnen();
  }
  gui::CheckBox& C(const std::string& n) { return form->Finde<gui::CheckBox>(n); }
  // The user enters the field, gives it this text and leaves it for the job title.
  void Eintragen(const std::string& feld, const std::string& text) {
    // The order matters: the rules that run on leaving act only when the focus moves on from this
    // field. A field that refuses its text takes the focus back, which tests check afterwards with
    // Focused().
    E(feld).BenutzerFokus();
    E(feld).BenutzerSetztText(text);
    E("BerufEdit").BenutzerFokus();
  }
  // Gives the messages since Oeffnen: with basis_ at 3 and five messages in total, the last two.
  // The minimum keeps the start inside the list, so a list shorter than basis_ gives an empty
  // result and not an invalid range.
  std::vector<std::string> Meldungen() const {
    auto m = d.dienste.dialoge.Meldungen();
    return {m.begin() + long(std::min(basis_, m.size())), m.end()};
  }
  size_t basis_ = 0;
};

// With the numbers 1, 4 and 7, a step from 4 has to pass over two missing numbers in either
// direction. At 7 the next button and at 1 the previous button must leave the employee shown as he
// is.
TEST_F(PersFormFensterTest, SteppingSkipsTheGapsAndStopsAtTheEnds) {
  Oeffnen({1, 4, 7});
  // start, button, number shown afterwards
  const std::vector<std::tuple<int, gui::SpeedButton* TPersForm::*, std::string>> faelle = {
      {4, &TPersForm::SpeedButton15, "7"}, {4, &TPersForm::SpeedButton16, "1"}, {4, &TPersForm::SpeedButton17, "1"},
      {4, &TPersForm::SpeedButton18, "7"}, {7, &TPersForm::SpeedButton15, "7"}, {1, &TPersForm::SpeedButton16, "1"},
  };
  for (auto [start, knopf, erwartet] : faelle) {
    // Every row loads its own start number, so no row depends on where the click before it ended.
    form->DNLaden(start);
    (form.get()->*knopf)->BenutzerKlick();
    EXPECT_EQ(form->PersNrEdit->Text(), erwartet) << "from " << start << " with " << (form.get()->*knopf)->Hint();
    // The name is checked beside the number because a changed number alone would not prove that
    // the record was loaded with it.
    EXPECT_EQ(E("FamNameEdit").Text(), "DN" + erwartet);
  }
  // Running into either end is silent: the employee stays and no message tells the user so.
  EXPECT_TRUE(Meldungen().empty());
}

TEST_F(PersFormFensterTest, SteppingFindsNothingBelowAGapOrInAnEmptyFile) {
  Oeffnen({3, 5});
  form->DNLaden(3);
  form->SpeedButton16->BenutzerKlick();
  // Employee 3 is the first in the file, so the search downwards finds no record and the window
  // must stay on 3 instead of showing an empty number 2.
  EXPECT_EQ(form->PersNrEdit->Text(), "3");
  // The window is closed before the file beneath it is rewritten; Oeffnen then builds a new one
  // over the empty file.
  form.reset();
  Oeffnen();
  // The number offered in an empty file is not what is tested here. It is remembered, and none of
  // the four buttons may change it.
  const std::string neu = form->PersNrEdit->Text();
  for (auto* k : {form->SpeedButton15, form->SpeedButton16, form->SpeedButton17, form->SpeedButton18}) {
    k->BenutzerKlick();
    EXPECT_EQ(form->PersNrEdit->Text(), neu);
  }
}

TEST_F(PersFormFensterTest, ABusyEmployeeFileIsReportedOncePerStep) {
  Oeffnen({1, 4, 7});
  form->DNLaden(1);
  // A flock lock belongs to the open file, not to the process. This second descriptor therefore
  // blocks the window's own access just as another program would, until it is closed after the
  // click.
  int fd = ::open("DEMO.PER", O_RDONLY);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  // The next employee after 1 is 4, so the search goes past 2 and 3. A message for each number
  // tried would make the list longer than the single entry expected below.
  form->SpeedButton15->BenutzerKlick();
  ::close(fd);
  EXPECT_EQ(Meldungen(), std::vector<std::string>{"Datei wird von einer anderen Anwendung verwendet"});
  // A step that fails on the lock must leave the shown employee in place.
  EXPECT_EQ(form->PersNrEdit->Text(), "1");
}

// Berechnen of the shown key: month 4, main run; then a partial run 1.
class PersFormSchluesselTest : public PersFormFensterTest {
 protected:
  // Calculates for the month, year and run that are shown at the moment, so a test picks these
  // first. If a run is already loaded for that key, the click leads to a question and an answer
  // has to be queued beforehand.
  void Berechnen(const std::string& gehalt) {
    E("GehaltEdit").BenutzerSetztText(gehalt);
    form->BerechnenButon->BenutzerKlick();
  }
};

TEST_F(PersFormSchluesselTest, APeriodChangeLoadsTheRunOfTheKeyItShows) {
  Oeffnen({1});
  form->DNLaden(1);
  // Without this tick GehaltEdit would not be the basis of the calculation, and the gross amounts
  // below could not be told apart by the salary entered.
  C("AngestellterCheckBox").BenutzerKlick();  // a monthly salary
  form->MonatComboBox->BenutzerWaehlt("4");
  form->JahrComboBox->BenutzerWaehlt("2023");
  Berechnen("2500,00");
  // April now has two stored runs with different gross amounts, 2500,00 for run 0 and 1000,00 for
  // run 1. From here on BruttoEdit tells which of them is loaded.
  form->AbrechngComboBox->BenutzerWaehlt("1");
  Berechnen("1000,00");
  // A hard stop, because the rest of the test means nothing without a calculated run 1. The
  // dialogue texts are printed to show why the calculation did not take place.
  ASSERT_EQ(E("BruttoEdit").Text(), "1000,00") << ::testing::PrintToString(d.texte());
  // Partial run 1 shown; another month and back: the key falls to run 0 and run 0 is what is loaded.
  form->MonatComboBox->BenutzerWaehlt("3");
  // Run 1 is picked again in March so that the return to April starts from a run other than 0.
  // Otherwise the fall back to run 0 could not be seen.
  form->AbrechngComboBox->BenutzerWaehlt("1");
  form->MonatComboBox->BenutzerWaehlt("4");
  EXPECT_EQ(form->AbrechngComboBox->Text(), "0");
  EXPECT_EQ(E("BruttoEdit").Text(), "2500,00");
  EXPECT_TRUE(form->AbrechnungGeladen());
  // So Berechnen asks before it overwrites the run on screen.
  d.Nein();
  // Answered with Nein, so 2600,00 stays in the salary field while the stored run keeps 2500,00.
  // The checks after the refused number 31 build on this difference.
  Berechnen("2600,00");
  EXPECT_EQ(d.dienste.dialoge.Fragen().back(),
            "Wollen Sie die vorhandene Abrechnung wirklich neu berechnen und überschreiben?");
  // A number above 1 is refused with what to do instead; nothing is loaded over the run on screen.
  form->AbrechngComboBox->BenutzerWaehlt("31");
  EXPECT_EQ(d.dienste.dialoge.Meldungen().back(), kNurEineTeilabrechnung);
  EXPECT_EQ(form->AbrechngComboBox->Text(), "0");
  EXPECT_EQ(E("BruttoEdit").Text(), "2500,00");
  // The salary that was typed but not calculated is still there. Loading a stored run over the
  // screen would have replaced it.
  EXPECT_EQ(E("GehaltEdit").Text(), "2600,00");
  form->AbrechngComboBox->BenutzerWaehlt("1");
  // A refused number goes back to the run shown before it, not simply to 0: from run 0 the entry
  // 31 gives 0 again, from run 1 the entry 2 gives 1 again.
  form->AbrechngComboBox->BenutzerWaehlt("2");
  EXPECT_EQ(form->AbrechngComboBox->Text(), "1");
  EXPECT_EQ(E("BruttoEdit").Text(), "1000,00");
}

TEST_F(PersFormSchluesselTest, PeriodFieldsAreClampedAndNovemberAsksForTheServiceFee) {
  Oeffnen({1});
  form->DNLaden(1);
  // A typed year stays as typed until the box is left or Enter is pressed; then it is clamped to
  // the edition year .. 2100 and becomes the period (an empty month becomes January).
  struct Fall {
    const char* getippt;
    bool enter;
    const char* jahr;
  };
  for (auto [getippt, enter, jahr] :
       {Fall{"2023", true, "2023"}, Fall{"2025", false, "2025"}, Fall{"2150", true, "2100"}, Fall{"2", false, "2023"}}) {
    // The box still holds the year of the case before, so it is emptied before the next one is
    // typed.
    form->JahrComboBox->BenutzerSetztText("");
    form->JahrComboBox->BenutzerTippt(getippt);
    // Checked before leaving or Enter: clamping while the user is still typing would turn the
    // first digit of 2025 into 2023 and make other years impossible to enter.
    EXPECT_EQ(form->JahrComboBox->Text(), getippt);
    if (enter)
      form->JahrComboBox->BenutzerTippt("\r");
    else
      E("BerufEdit").BenutzerFokus();
    EXPECT_EQ(form->JahrComboBox->Text(), jahr) << getippt;
    EXPECT_EQ(form->MonatComboBox->Text(), "1") << getippt;
  }
  form->MonatComboBox->BenutzerWaehlt("11");
  // rfind with start position 0 can match only at the very beginning, so this compares the start
  // of the message and leaves the rest of its wording open. The same form is used in other tests
  // here.
  EXPECT_EQ(Meldungen().back().rfind("Hinweis: Mit der Abrechnung November", 0), 0u);
  EXPECT_EQ(E("ServiceEntgelt_eCardEdit").Color(), gui::clYellow);
  // The yellow mark belongs to November, so choosing another month has to take it back.
  form->MonatComboBox->BenutzerWaehlt("10");
  EXPECT_EQ(E("ServiceEntgelt_eCardEdit").Color(), gui::clWhite);
  // June 2021 lies before the edition year. SpeedButton4 must then give the first month of that
  // year, 1.2023, and neither 6.2021 nor 6.2023.
  SetzeTestUhr(Zeitpunkt{2021, 6, 1});
  form->SpeedButton4->BenutzerKlick();
  EXPECT_EQ(form->MonatComboBox->Text() + "." + form->JahrComboBox->Text(), "1.2023");
}

// What the window counts as the user's change of the employee: what he typed or ticked and did
// not save, not what the window loaded, prefilled or calculated. Only such a change makes closing
// ask, whichever way the window is closed.
TEST_F(PersFormSchluesselTest, ClosingAsksBeforeTheUsersChangesToTheEmployeeAreLost) {
  using Tun = std::function<void()>;
  // A change and three ways of closing, kept as functions so that the table can combine them. They
  // use form only when called, so they also work on the windows opened later in the loop.
  const Tun name = [this] { Eintragen("FamNameEdit", "Huber"); };
  const Tun schliessbox = [this] { form->BenutzerSchliesst(); };
  const Tun ende = [this] { form->Button3->BenutzerKlick(); };
  const Tun escape = [this] { form->BenutzerEscape(); };
  struct Fall {
    const char* was;
    Tun tun, schliessen;
    std::string antwort;  // "" = no question
    bool offen;           // the window stays open, with what the user typed
    // The family name in record 1 of the employee file after closing. It shows whether the change
    // was saved, whatever the window displays.
    const char* gespeichert;
  };
  // The rows cover both halves of the rule: changes that must not lead to a question, and the
  // three answers when it is asked. In the last row Ja is answered but the empty name cannot be
  // saved, so the window has to stay open and the record keeps DN1.
  const Fall faelle[] = {
      {"nothing done", [] {}, schliessbox, "", false, "DN1"},
      {"a month loaded and calculated",
       [this] {
         C("AngestellterCheckBox").BenutzerKlick();
         form->MonatComboBox->BenutzerWaehlt("4");
         form->JahrComboBox->BenutzerWaehlt("2023");
         Berechnen("2500,00");  // the calculation saves the employee first
       },
       ende, "", false, "DN1"},
      {"typed and typed back",
       [this] {
         // What counts is the difference from the loaded record, not the fact that something was
         // typed: after Huber and then DN1 again there is nothing left to save.
         Eintragen("FamNameEdit", "Huber");
         Eintragen("FamNameEdit", "DN1");
       },
       schliessbox, "", false, "DN1"},
      {"a tick dropped for the next employee",
       [this] {
         C("weiblichCheckBox").BenutzerKlick();
         // This question belongs to the step to the next employee, not to closing, so its answer
         // is queued here. The dropped tick must not be carried over to employee 2, or closing
         // would ask again.
         d.dienste.dialoge.ErwarteNein("Änderungen am Dienstnehmer speichern?");
         form->SpeedButton15->BenutzerKlick();
       },
       schliessbox, "", false, "DN1"},
      {"new name, Nein", name, schliessbox, "Nein", false, "DN1"},
      {"new name, Abbrechen", name, ende, "Abbrechen", true, "DN1"},
      {"new name, Ja", name, escape, "Ja", false, "Huber"},
      {"name emptied, Ja (the save refuses)", [this] { Eintragen("FamNameEdit", ""); }, schliessbox, "Ja", true,
       "DN1"},
  };
  for (const Fall& f : faelle) {
    Oeffnen({1, 2});
    form->PersonalNrComboBox->BenutzerWaehlt("DN1 | Nr. 1");
    f.tun();
    const std::string shown = E("FamNameEdit").Text();
    // Counted after the row's own actions, so a question asked during them, as with the dropped
    // tick, is not mistaken for the one asked on closing.
    const size_t fragen = d.dienste.dialoge.Fragen().size();
    const std::string frage = "Änderungen am Dienstnehmer speichern?";
    if (f.antwort == "Ja") d.dienste.dialoge.ErwarteJa(frage);
    if (f.antwort == "Nein") d.dienste.dialoge.ErwarteNein(frage);
    if (f.antwort == "Abbrechen") d.dienste.dialoge.ErwarteFrageAbbrechen(frage);
    f.schliessen();
    // The number of questions is compared as well as the outcome, so a second question for the
    // same change would fail too.
    EXPECT_EQ(d.dienste.dialoge.Fragen().size() - fragen, f.antwort.empty() ? 0u : 1u) << f.was;
    EXPECT_EQ(form->Visible(), f.offen) << f.was;
    if (f.offen) {
      // After Abbrechen or a refused save the text must be what the user had typed, even when that
      // is an empty name.
      EXPECT_EQ(E("FamNameEdit").Text(), shown) << f.was;
    }
    PersonalSatz s;
    // Read back from the file and not from the window, since a closed window proves nothing about
    // what was stored.
    ASSERT_TRUE(SatzLesen("DEMO", "PER", 1, s));
    EXPECT_EQ(s.FamName(), f.gespeichert) << f.was;
    form.reset();
  }
}

// Loading another employee or starting a new one leaves the shown one: with changes of the user's
// it asks as closing does. Ja saves them and goes on, Nein drops them and goes on, Abbrechen keeps
// the employee on screen with what the user typed; without changes nothing is asked.
TEST_F(PersFormSchluesselTest, LoadingAnotherEmployeeAsksBeforeTheUsersChangesAreLost) {
  using Tun = std::function<void()>;
  // way of leaving, the employee shown after it when it goes on
  const std::vector<std::tuple<const char*, Tun, std::string>> wege = {
      {"pick box", [this] { form->PersonalNrComboBox->BenutzerWaehlt("DN3 | Nr. 3"); }, "3"},
      {"typed number and Enter", [this] { form->PersonalNrComboBox->BenutzerTippt("3\r"); }, "3"},
      {"first", [this] { form->SpeedButton17->BenutzerKlick(); }, "1"},
      {"previous", [this] { form->SpeedButton16->BenutzerKlick(); }, "1"},
      {"next", [this] { form->SpeedButton15->BenutzerKlick(); }, "3"},
      {"last", [this] { form->SpeedButton18->BenutzerKlick(); }, "3"},
      {"Neu", [this] { form->Button1->BenutzerKlick(); }, "4"},
      {"Neu in the toolbar", [this] { form->SpeedButton21->BenutzerKlick(); }, "4"},
  };
  const std::string frage = "Änderungen am Dienstnehmer speichern?";
  // Eight ways of leaving with four cases each give 32 rounds, each on newly written records and a
  // new window, so a saved Ja cannot affect the round after it.
  for (const auto& [weg, tun, danach] : wege)
    for (const std::string antwort : {"", "Ja", "Nein", "Abbrechen"}) {
      const std::string fall = std::string(weg) + (antwort.empty() ? ", nothing changed" : ", " + antwort);
      Oeffnen({1, 2, 3});
      form->PersonalNrComboBox->BenutzerWaehlt("DN2 | Nr. 2");
      if (!antwort.empty()) {
        // A text and a tick are changed together, so that both kinds of field are seen to be
        // saved, dropped or kept by the same answer.
        Eintragen("BemerkungenEdit", "Prämie");
        C("weiblichCheckBox").BenutzerKlick();
      }
      const size_t fragen = d.dienste.dialoge.Fragen().size();
      if (antwort == "Ja") d.dienste.dialoge.ErwarteJa(frage);
      if (antwort == "Nein") d.dienste.dialoge.ErwarteNein(frage);
      if (antwort == "Abbrechen") d.dienste.dialoge.ErwarteFrageAbbrechen(frage);
      tun();
      EXPECT_EQ(d.dienste.dialoge.Fragen().size() - fragen, antwort.empty() ? 0u : 1u) << fall;
      const bool bleibt = antwort == "Abbrechen";
      // Ja and Nein differ only in what is stored; both go on to the same employee. Abbrechen
      // alone keeps number 2.
      EXPECT_EQ(form->PersNrEdit->Text(), bleibt ? "2" : danach) << fall;
      if (bleibt) {
        EXPECT_EQ(E("BemerkungenEdit").Text(), "Prämie") << fall;
        EXPECT_TRUE(C("weiblichCheckBox").Checked()) << fall;
        EXPECT_EQ(E("FamNameEdit").Text(), "DN2") << fall;
        // After Abbrechen a number that was typed stays in the pick box, while the box is empty
        // after every other way, including an entry picked from the list.
        EXPECT_EQ(form->PersonalNrComboBox->Text(), std::string(weg) == "typed number and Enter" ? "3" : "")
            << fall;
      }
      PersonalSatz s;
      // Record 2 is read whichever employee is shown by now, because the changes were made to him.
      // Only Ja may have written them.
      ASSERT_TRUE(SatzLesen("DEMO", "PER", 2, s));
      EXPECT_EQ(s.Bemerkungen(), antwort == "Ja" ? "Prämie" : "") << fall;
      EXPECT_EQ(s.weiblich(), antwort == "Ja") << fall;
      // Whatever was decided, the employee now shown has no changes of the user's: closing asks nothing.
      if (!bleibt) {
        // No answer is queued for this closing. The window has to go away on its own, which it
        // would not do if the changes of employee 2 were still counted against the one now shown.
        form->BenutzerSchliesst();
        EXPECT_FALSE(form->Visible()) << fall;
      }
      form.reset();
    }
}

// A personnel number typed into the pick box and Enter load that employee; an unknown one is said so
// and stays for correcting.
TEST_F(PersFormFensterTest, ATypedPersonnelNumberAndEnterLoadThatEmployee) {
  Oeffnen({1, 4});
  // The carriage return at the end stands for the Enter key, which is what starts the search. On
  // success the box is emptied again, ready for the next number.
  form->PersonalNrComboBox->BenutzerTippt("4\r");
  EXPECT_EQ(form->PersNrEdit->Text(), "4");
  EXPECT_EQ(E("FamNameEdit").Text(), "DN4");
  EXPECT_EQ(form->PersonalNrComboBox->Text(), "");
  for (const char* unbekannt : {"9", "Huber"}) {
    // A refused entry stays in the box for correction, so it has to be removed before the next one
    // is typed.
    form->PersonalNrComboBox->BenutzerSetztText("");
    form->PersonalNrComboBox->BenutzerTippt(std::string(unbekannt) + "\r");
    EXPECT_EQ(Meldungen().back(), "Kein Dienstnehmer mit dieser PersonalNr vorhanden!") << unbekannt;
    EXPECT_EQ(form->PersonalNrComboBox->Text(), unbekannt);
    EXPECT_EQ(form->PersNrEdit->Text(), "4");
  }
  // Enter on an entry picked from the list (already loaded) says nothing more.
  const size_t vorher = Meldungen().size();
  form->PersonalNrComboBox->BenutzerWaehlt("DN1 | Nr. 1");
  form->PersonalNrComboBox->BenutzerTippt("\r");
  EXPECT_EQ(form->PersNrEdit->Text(), "1");
  EXPECT_EQ(Meldungen().size(), vorher);
}

TEST_F(PersFormFensterTest, InputRules) {
  Oeffnen({1});
  form->DNLaden(1);
  struct Fall {
    const char* feld;
    const char* eingabe;
    const char* ergebnis;
    const char* meldung;  // "" = none
    // Null means the field lets go of the focus. An empty string is different: the field keeps the
    // focus and is released by being emptied.
    const char* frei = nullptr;  // a refused text keeps the focus until corrected to this
  };
  // A field may correct the text silently, as KostenstelleEdit turns 123 into 99, or keep it and
  // report it, as GehaltEdit does with 1.000,50, where the comma is the decimal sign and the point
  // is not accepted. Rows with a fifth value also hold the focus. The rows run in order in one
  // window, so a field that occurs twice starts from its earlier result.
  const Fall faelle[] = {
      {"SVNrEdit", "1234 0101", "12340101", ""},
      {"AustrittsDatumEdit", "", "", ""},
      {"PLZEdit", "", "0", ""},
      {"GeburtsdatenEdit", "12-3", "123", ""},
      {"SozialeStellungEdit", "", "2", "Hinweis: Soziale Stellung ist nicht plausibel. Wählen Sie bitte 1 = Lehrling, 2 = Arbeiter oder 3 = Angestellte.", "2"},
      {"SozialeStellungEdit", "1", "1", ""},
      {"KostenstelleEdit", "07", "07", ""},
      {"KostenstelleEdit", "123", "99", ""},
      {"ArtDesLohnzettelsEdit", "0", "0", ""},
      {"AnzahlKinderEdit", "2 Kinder", "2", ""},
      {"GehaltEdit", "12a,5", "12,5", ""},
      {"GehaltEdit", "1.000,50", "1.000,50", "'1.000,50' ist kein gültiger Fließkommawert"},
      {"Ueberstunden50Edit", "-", "-", "'-' ist kein gültiger Fließkommawert"},
      {"SonstSZSVEdit", "10", "10", "Achtung: dieser SV-Betrag für sonstige Sonderzahlungen ist nicht in SV-Berichten und mBGM enthalten und wäre gesondert an die SV zu melden!"},
      {"AMPFG_RueckVerrGruppe_SZEdit", " N25d ", "N25d", ""},
      {"AMPFG_RueckVerrGruppeEdit", "n25d", "n25d", "Die Beitragsgruppe ist nicht gültig! - Geben Sie einen der folgende Werte ein (N25a N25b N25c N25d N25e) oder entfernen Sie alle Zeichen aus dem Feld!", ""},
      {"SV_Lohn_TageEdit", "15,5", "15,5", "'15,5' ist kein gültiger Integerwert", "15"},
      {"SV_Lohn_TageEdit", "15", "15", ""},
      {"KuLkWfMinderungEdit", "1,5 %", "1,5", ""},  // a special case of the mBGM
  };
  for (const Fall& f : faelle) {
    // Messages pile up over the rows; the count taken here cuts off those of earlier rows, so each
    // row is compared with its own messages only.
    const size_t vorher = Meldungen().size();
    Eintragen(f.feld, f.eingabe);
    EXPECT_EQ(E(f.feld).Text(), f.ergebnis) << f.feld << " '" << f.eingabe << "'";
    const auto alle = Meldungen();
    std::vector<std::string> neu(alle.begin() + long(vorher), alle.end());
    // The first character decides: an empty text in the table stands for no message at all, not
    // for a message without text.
    EXPECT_EQ(neu, *f.meldung ? std::vector<std::string>{f.meldung} : std::vector<std::string>{})
        << f.feld << " '" << f.eingabe << "'";
    EXPECT_EQ(E(f.feld).Focused(), f.frei != nullptr) << f.feld;
    // This tests the pointer, not the text. AMPFG_RueckVerrGruppeEdit has an empty string here and
    // must still be released, otherwise the next row would start with the focus held by this
    // field.
    if (f.frei) {
      E(f.feld).BenutzerSetztText(f.frei);
      E("BerufEdit").BenutzerFokus();
    }
  }
}

TEST_F(PersFormFensterTest, ALeadingBlankIsTakenOutAndTheRemarkLimitSaidOnce) {
  Oeffnen({1});
  form->DNLaden(1);
  E("FamNameEdit").BenutzerFokus();
  E("FamNameEdit").BenutzerSetztText(" DN1");
  // Checked while the field still has the focus: the blank goes as soon as the text is set, not on
  // leaving.
  EXPECT_EQ(E("FamNameEdit").Text(), "DN1");
  E("StrasseEdit").BenutzerFokus();
  E("StrasseEdit").BenutzerSetztText(" Hauptplatz 1");
  EXPECT_EQ(E("StrasseEdit").Text(), "Hauptplatz 1");
  EXPECT_EQ(Meldungen(), (std::vector<std::string>{"1. Zeichen im Namen darf kein Leerzeichen sein!",
                                                   "1. Zeichen in diesem Feld darf kein Leerzeichen sein!"}));
  // Three texts in a row above the limit, with 101, 102 and 103 characters. The message may appear
  // once for them, which gives three messages in all together with the two about leading blanks.
  for (int i = 0; i < 3; ++i) E("BemerkungenEdit").SetText(std::string(101 + i, 'x'));
  EXPECT_EQ(Meldungen().back(), "Maximale Textlänge im Feld Bemerkung ist 100 Zeichen!");
  EXPECT_EQ(Meldungen().size(), 3u);
}

TEST_F(PersFormFensterTest, TheCeilingDaysStayWithinAMonth) {
  Oeffnen({1});
  gui::Edit& tage = E("TageMaxSV");  // set by the program; its rules run all the same
  for (auto [text, ergebnis, meldung] : {std::tuple{"0", "1", "Anzahl Tage mindestens 1"},
                                         {"31", "30", "Anzahl Tage maximal 30"}, {"", "1", "Anzahl Tage mindestens 1"}}) {
    tage.SetText(text);
    // An emptied field turns into 0 at once, and leaving it then raises the 0 to the minimum of 1.
    // The other two texts are corrected only on leaving.
    if (std::string(text).empty()) {
      EXPECT_EQ(tage.Text(), "0");
    }
    // The field was never entered, so moving the focus would not run its rule; the handler is
    // called directly instead.
    tage.OnExit();
    EXPECT_EQ(tage.Text(), ergebnis);
    EXPECT_EQ(Meldungen().back(), meldung);
  }
}

// The last six digits of the number are the birth date as day, month and two-digit year. With
// 150562 the tick must come on 15.05.2022 and not a day earlier.
TEST_F(PersFormFensterTest, TheAgeRuleTicksOnTheSixtiethBirthday) {
  // born 15.05.1962; a year "29" is 2029, "30" is 1930
  for (auto [heute, svnr, tick] : {std::tuple{Zeitpunkt{2022, 5, 15}, "1234150562", true},
                                   {Zeitpunkt{2022, 5, 14}, "1234150562", false},
                                   {Zeitpunkt{2022, 5, 14}, "1234010129", false},
                                   {Zeitpunkt{2022, 5, 14}, "1234010130", true}}) {
    // The clock is set before the window opens, so everything the window works out from today's
    // date uses the day of this case.
    SetzeTestUhr(heute);
    Oeffnen({1});
    form->DNLaden(1);
    Eintragen("SVNrEdit", svnr);
    EXPECT_EQ(C("ueberSechzigCheckBox").Checked(), tick) << svnr;
    // The hint has to appear exactly when the tick does. The check for an empty list comes first
    // because back() on an empty vector is undefined.
    EXPECT_EQ(!Meldungen().empty() && Meldungen().back().rfind("HINWEIS: DN Alter ab 60!", 0) == 0, tick);
    form.reset();
  }
}

TEST_F(PersFormFensterTest, SalaryAndHourlyWageExcludeEachOtherAndComputedFieldsLookDifferent) {
  Oeffnen({1});
  C("ArbeiterCheckBox").BenutzerKlick();
  EXPECT_FALSE(C("AngestellterCheckBox").Checked());
  C("AngestellterCheckBox").BenutzerKlick();
  EXPECT_FALSE(C("ArbeiterCheckBox").Checked());
  // Both start ticked, their fields computed; unticked, the user enters them.
  EXPECT_EQ(E("LohnsteuerBetragEdit").Color(), gui::clBtnFace);
  C("LstBerechnen").BenutzerKlick();
  EXPECT_EQ(E("LohnsteuerBetragEdit").Color(), gui::clWindow);
  EXPECT_EQ(E("AMPFG_SVGrundlageEdit").Color(), gui::clBtnFace);
  C("AMPFGautoCheckBox").BenutzerKlick();
  EXPECT_EQ(E("AMPFG_SVGrundlageEdit").Color(), gui::clWindow);
  EXPECT_EQ(Meldungen().back().rfind("ACHTUNG: bei manueller Eingabe sind auch die Codes", 0), 0u);
  // The warning belongs to switching over to manual entry. Ticking the box again returns to the
  // computed value and must add no message.
  const size_t n = Meldungen().size();
  C("AMPFGautoCheckBox").BenutzerKlick();
  EXPECT_EQ(Meldungen().size(), n);
  EXPECT_EQ(E("AMPFG_SVGrundlageEdit").Color(), gui::clBtnFace);
}

TEST_F(PersFormFensterTest, EveryFieldShowsItsHintWhenEntered) {
  Oeffnen({1});
  const auto& hinweise = Feldhinweise(2023);
  // A fixed count, so that a hint added or lost in the table is noticed here and the number is
  // changed on purpose.
  ASSERT_EQ(hinweise.size(), 97u);
  for (const auto& [name, hinweis] : hinweise) {
    auto& c = form->Finde<gui::Control>(name);
    EXPECT_EQ(c.Hint(), hinweis) << name;
    // Emptied before each field; otherwise a field that shows nothing could pass with the text
    // left by the one before it.
    form->StatusBar1->SetSimpleText("");
    // A control that cannot be used at the moment does not take the focus, so its enter handler is
    // called directly to check the same text.
    if (c.Bedienbar())
      c.BenutzerFokus();
    else
      c.OnEnter();  // a field of a panel that is not open now
    EXPECT_EQ(form->StatusBar1->SimpleText(), "Hinweis: " + hinweis) << name;
  }
}

// The e-card charge is withheld in November for the following year: the 2023
// edition names 2024's, the 2022 edition 2023's; the family bonus help names
// the monthly amounts of 2022 and 2023.
TEST_F(PersFormFensterTest, HintsNameTheAmountsOfTheirYear) {
  for (auto [jahr, ecard] : {std::pair{2022, "EUR 12,95 (Stand 2022/23) e-Card im November"},
                             std::pair{2023, "EUR 13,35 (Stand 2023/24) e-Card im November"}}) {
    // Stays empty if the field has no entry for that year, and the comparison below then fails.
    std::string hinweis;
    for (const auto& [name, h] : Feldhinweise(jahr))
      if (name == "ServiceEntgelt_eCardEdit") hinweis = h;
    EXPECT_EQ(hinweis.rfind(ecard, 0), 0u) << jahr << ": " << hinweis;
  }
  Oeffnen({1});
  E("ServiceEntgelt_eCardEdit").BenutzerFokus();
  EXPECT_EQ(form->StatusBar1->SimpleText().rfind("Hinweis: EUR 13,35 (Stand 2023/24)", 0), 0u);
  form->Finde<gui::SpeedButton>("SpeedButton37").BenutzerKlick();  // "mehr Felder zum Jahreslohnzettel"
  form->Finde<gui::Label>("Label272").BenutzerKlick();
  ASSERT_FALSE(d.dienste.dialoge.Meldungen().empty());
  // The example in the text follows from its first amount: two children at 166,68 make 333,36. If
  // the monthly amounts change, the example has to change with them.
  EXPECT_EQ(d.dienste.dialoge.Meldungen().back(),
            "Tragen Sie hier den monatlichen FABO ein (EUR 166,68 je Kind unter 18 Jahren, EUR 54,18 je Kind ab 18 "
            "Jahren, z.B. EUR 333,36 für 2 Kinder unter 18), der tatsächlich steuerwirksame FABO wird berechnet.");
}

TEST_F(PersFormFensterTest, StatusLineRulesInfoPicturesAndTheMarginalWarning) {
  Oeffnen({1});
  ASSERT_TRUE(form->Panel1->Visible());
  E("SVNrEdit").BenutzerFokus();
  EXPECT_FALSE(form->Panel1->Visible());
  EXPECT_TRUE(form->Panel2->Visible());
  E("GehaltEdit").BenutzerFokus();
  E("PLZEdit").BenutzerFokus();
  // PLZEdit has no hint to show, and entering it must clear the line instead of leaving the text
  // of an earlier field there.
  EXPECT_EQ(form->StatusBar1->SimpleText(), "");
  E("BankEdit").BenutzerFokus();
  EXPECT_EQ(form->StatusBar1->SimpleText(), "Hinweis: BIC (BLZ)");
  E("AuszahlungsbetragEdit").BenutzerFokus();
  // Compared with the constant as a whole: this field brings its own complete text and not the
  // usual prefix followed by a table entry.
  EXPECT_EQ(form->StatusBar1->SimpleText(), kAuszahlungHinweis);
  E("NormalstundenEdit").BenutzerFokus();
  EXPECT_FALSE(form->Panel2->Visible());
  // The warning of »geringf.Besch.« follows the clerk's tick (by click or space), not the focus:
  // entering the box says nothing, nor taking the tick off.
  C("GeringfCheckBox").BenutzerFokus();
  // Moves the focus on, so both entering and leaving the box have happened by the time the list is
  // checked for messages.
  E("BankEdit").BenutzerFokus();
  EXPECT_TRUE(Meldungen().empty());
  C("GeringfCheckBox").BenutzerKlick();
  EXPECT_TRUE(C("GeringfCheckBox").Checked());
  C("GeringfCheckBox").BenutzerKlick();
  EXPECT_FALSE(C("GeringfCheckBox").Checked());
  // Two clicks but one warning: ticking brings it, unticking does not.
  EXPECT_EQ(Meldungen(), std::vector<std::string>{kGeringfuegigWarnung});
  // Fields keep their place when worked in and left: »Ein-/Austritt« as laid out, »Bemerk.« wide
  // while worked in.
  const int breite = E("EintrittsDatumEdit").Width(), bemerkung = E("BemerkungenEdit").Width();
  E("EintrittsDatumEdit").BenutzerFokus();
  EXPECT_EQ(E("EintrittsDatumEdit").Width(), breite);
  E("BemerkungenEdit").BenutzerFokus();
  EXPECT_EQ(E("EintrittsDatumEdit").Width(), breite);
  EXPECT_EQ(E("BemerkungenEdit").Width(), 230);
  E("BankEdit").BenutzerFokus();
  EXPECT_EQ(E("BemerkungenEdit").Width(), bemerkung);
}

TEST_F(PersFormFensterTest, EmploymentGroupAndSupplementChecks) {
  Oeffnen({1});
  form->DNLaden(1);
  struct Fall {
    const char* gruppe;
    const char* meldung;
  };
  // Three, five and no characters break the length rule. B998 has the right length but is not an
  // available group, so it gets a different message.
  for (Fall f : {Fall{"B01", "Geben Sie bitte eine Beschäftigtengruppe mit 4 Zeichen ein."},
                 {"B0011", "Geben Sie bitte eine Beschäftigtengruppe mit 4 Zeichen ein."},
                 {"", "Geben Sie bitte eine Beschäftigtengruppe mit 4 Zeichen ein."},
                 {"B998", "Beschäftigtengruppe nicht verfügbar"}}) {
    const size_t vorher = Meldungen().size();
    Eintragen("mBSGRedit", f.gruppe);
    EXPECT_EQ(Meldungen().size(), vorher + 1) << f.gruppe;
    EXPECT_EQ(Meldungen().back(), f.meldung);
    EXPECT_EQ(E("mBSGRedit").Text(), f.gruppe);  // refused, never turned into B999
    EXPECT_TRUE(E("mBSGRedit").Focused());
  }
  // A valid group lets the focus go. Until then the field would hold it and disturb the checks
  // that follow.
  E("mBSGRedit").BenutzerSetztText("B999");
  E("BerufEdit").BenutzerFokus();
  EXPECT_TRUE(E("BerufEdit").Focused());
  // B999 carries no contributions, so every rate in this text is 0,00 %.
  form->Finde<gui::Label>("Label221").BenutzerKlick();
  EXPECT_EQ(Meldungen().back(),
            "Tarif lfd. Bezug DN 0,00 % DG 0,00 % = 0,00 % / Sonderzahlung DN 0,00 % DG 0,00 % = 0,00 %  (+/- Zu- "
            "und Abschläge!)");

  const std::string falsch = "ACHTUNG: fehlerhafte Zeichen wurden im Feld Ergänzungen entfernt! Überprüfen Sie bitte die eingegebenen Werte!";
  const std::string laenge = "ACHTUNG: die Länge der Codes im Feld Ergänzungen ist falsch! Überprüfen Sie bitte die eingegebenen Werte!";
  struct Erg {
    const char* eingabe;
    const char* ergebnis;
    bool nb, sw;
    std::vector<std::string> meldungen;
  };
  // Codes are three characters long and come out in ascending order. In e01 the small letter is
  // removed, and the 01 that is left has the wrong length, hence two messages in that order.
  // E02E01 is only sorted, without a word; in E03 E01 the blank is removed with a message and the
  // codes are sorted.
  for (const Erg& f : {Erg{"e01", "01", false, false, {falsch, laenge}}, Erg{"E01", "E01", true, false, {}},
                       Erg{"E02E01", "E01E02", true, true, {}}, Erg{"E01E03", "E01E03", false, false, {}},
                       Erg{"E03 E01", "E01E03", false, false, {falsch}}}) {
    const size_t vorher = Meldungen().size();
    Eintragen("mERGBedit", f.eingabe);
    EXPECT_EQ(E("mERGBedit").Text(), f.ergebnis);
    EXPECT_EQ(C("NB").Checked(), f.nb) << f.eingabe;
    EXPECT_EQ(C("SW").Checked(), f.sw) << f.eingabe;
    const auto alle = Meldungen();
    // The whole list is compared, so the order of the messages counts as well as their number.
    EXPECT_EQ(std::vector<std::string>(alle.begin() + long(vorher), alle.end()), f.meldungen);
  }
}

TEST_F(PersFormFensterTest, TheSupplementOrderGivesTheRatesOfTheTable) {
  Oeffnen({1});
  form->DNLaden(1);
  Eintragen("mBSGRedit", "B001");
  Eintragen("mERGBedit", "E01E02");
  form->Finde<gui::Label>("Label221").BenutzerKlick();
  const std::string geordnet = Meldungen().back();
  // The field sorts this to E01E02, so the rates must be looked up with the sorted codes.
  // Otherwise the same supplements would give different rates depending on how they were typed.
  Eintragen("mERGBedit", "E02E01");
  form->Finde<gui::Label>("Label221").BenutzerKlick();
  EXPECT_EQ(Meldungen().back(), geordnet);
  Eintragen("mERGBedit", "");
  form->Finde<gui::Label>("Label221").BenutzerKlick();
  // Without supplements the text must differ. This shows that the equality above comes from the
  // codes and not from rates that ignore them.
  EXPECT_NE(Meldungen().back(), geordnet);
}

TEST_F(PersFormFensterTest, DayRangeOfAShortEmployment) {
  Oeffnen({1});
  form->DNLaden(1);
  // A day above 31 is replaced by 1 and reported, so the range now starts on the first.
  Eintragen("VonDatumEdit", "32");
  EXPECT_EQ(E("VonDatumEdit").Text(), "1");
  EXPECT_EQ(Meldungen().back(), "Tag nicht plausibel");
  Eintragen("BisDatumEdit", "10");
  // 20 lies after the last day 10. The day just typed wins and the last day is raised to 20,
  // giving a range of one day.
  Eintragen("VonDatumEdit", "20");
  EXPECT_EQ(E("BisDatumEdit").Text(), "20");
  EXPECT_EQ(Meldungen().back(), "Von-Tag muss kleiner gleich Bis-Tag sein!");
  // Afterwards a last day entered alone counts as missing its first day, which is filled in with
  // 1: the range becomes 1 to 15.
  form->Finde<gui::Label>("Label256").BenutzerKlick();
  Eintragen("BisDatumEdit", "15");
  EXPECT_EQ(E("VonDatumEdit").Text(), "1");
  EXPECT_EQ(Meldungen().back(), "Von-Tag muss auch eingegeben werden wenn Bis-Tag eingegeben wurde.");
}

TEST_F(PersFormFensterTest, TheReferenceValueTool) {
  Oeffnen({7});
  form->DNLaden(7);
  auto& tool = form->Finde<gui::Label>("Label276");
  auto& einfuegen = form->Finde<gui::Label>("Label223");
  form->Finde<gui::Label>("Label220").BenutzerKlick();  // details
  E("letzteReferenzZahlEdit").SetText("2019");
  einfuegen.BenutzerKlick();
  // The click before this came without the tool being open, so it leads to an instruction and not
  // to a reference value.
  EXPECT_EQ(Meldungen().back().rfind("Klicken Sie auf \"Referenzwert-Tool\"", 0), 0u);
  tool.BenutzerKlick();
  EXPECT_EQ(form->mBGMPanel->Height(), 220);
  // The name takes up ten places: Huber is filled up with five hyphens, the longer name is cut
  // after ten characters. Then come the personnel number with four digits, a hyphen and the last
  // reference number without the blanks around it.
  for (auto [name, erwartet] : {std::pair{"Huber", "Huber-----0007-20190101-12345"},
                                {"Muster-Beispielname", "Muster-Bei0007-20190101-12345"}}) {
    E("FamNameEdit").SetText(name);
    E("letzteReferenzZahlEdit").SetText(" 20190101-12345 ");
    einfuegen.BenutzerKlick();
    EXPECT_EQ(E("mREFUedit").Text(), erwartet);
  }
  E("FamNameEdit").SetText("");
  einfuegen.BenutzerKlick();
  EXPECT_EQ(Meldungen().back(), "Wählen Sie vorher einen DN aus!");
}

TEST_F(PersFormFensterTest, TheLegacyContributionGroup) {
  Oeffnen({1});
  form->DNLaden(1);
  auto& gruppe = *form->BeitragsgruppeComboBox;
  // Does for the combo box what Eintragen does for edit fields: focus, text, then leaving, since
  // the rules of the group run on leaving.
  auto verlassen = [&](const std::string& text) {
    gruppe.BenutzerFokus();
    gruppe.BenutzerSetztText(text);
    E("BerufEdit").BenutzerFokus();
  };
  verlassen("a1");  // codes are case-sensitive: said, not quietly turned into A1
  EXPECT_EQ(gruppe.Text(), "a1");
  EXPECT_TRUE(gruppe.Focused());
  EXPECT_EQ(Meldungen().size(), 1u);
  verlassen("N14");
  EXPECT_TRUE(C("ArbeiterCheckBoxNeu").Checked());
  EXPECT_TRUE(C("GeringfCheckBox").Checked());
  EXPECT_TRUE(d.dienste.dialoge.Fragen().empty());  // no levy ticked: nothing to ask
  C("KU").SetChecked(true);
  d.Ja();
  // The same code once more: the rule runs although the text has not changed, and this time it
  // finds a tick to ask about. The queued Ja lets it remove that tick.
  verlassen("N14");
  EXPECT_FALSE(C("KU").Checked());
  verlassen("D1");
  EXPECT_FALSE(C("ArbeiterCheckBoxNeu").Checked());
  EXPECT_FALSE(C("GeringfCheckBox").Checked());
  // One question over the whole test, so neither the first N14 nor the change to D1 may have
  // asked.
  EXPECT_EQ(d.dienste.dialoge.Fragen().size(), 1u);
}

TEST_F(PersFormFensterTest, NotificationPanelKindsDatesAndItsRoundTrip) {
  Oeffnen({1});
  form->DNLaden(1);
  form->BitBtn1->BenutzerKlick();
  ASSERT_TRUE(form->DnEldaPanel->Visible());
  EXPECT_FALSE(form->Panel2->Visible());
  E("ADAT").BenutzerFokus();
  E("ADAT").BenutzerSetztText("00.05.2022");
  // Day 00 is taken as the first of the month, and this happens on choosing the kind, without the
  // date field being left.
  form->ComboBox1->BenutzerWaehlt("M4 Abmeldung");  // the kind normalises the date too
  EXPECT_EQ(E("ADAT").Text(), "01.05.2022");
  EXPECT_EQ(form->DN_Satzart->Text(), "M4");
  EXPECT_EQ(E("EBSV").Color(), kPflicht);
  EXPECT_EQ(form->Finde<gui::Control>("ComboBox5").Color(), kPflicht);
  for (const char* n : {"RDAT", "ComboBox4", "NSGE", "BVAB"}) EXPECT_EQ(form->Finde<gui::Control>(n).Color(), kEntfaellt) << n;
  form->ComboBox1->BenutzerWaehlt("");  // the empty item changes nothing
  EXPECT_EQ(form->DN_Satzart->Text(), "M4");
  Eintragen("EBSV", "1.2.2022");
  EXPECT_EQ(E("EBSV").Text(), "01.02.2022");
  Eintragen("KEAB", "0");
  EXPECT_EQ(E("KEAB").Text(), "");
  Eintragen("KEBI", "31.02.2022");
  // A date that does not exist is reported but left in the field, so the user can correct it
  // instead of typing it again.
  EXPECT_EQ(Meldungen().back(), "'31.02.2022' ist kein gültiges Datum");
  EXPECT_EQ(E("KEBI").Text(), "31.02.2022");
  // Removed by hand so that the impossible date is not part of what is saved further down.
  E("KEBI").SetText("");
  form->Finde<gui::Button>("Button26").BenutzerKlick();
  EXPECT_EQ(E("BVAB").Text(), "15.03.2023");
  form->Finde<gui::ComboBox>("ComboBox5").BenutzerWaehlt("00 - sonstiger Grund mit Ende des Beschäftigungsverhältnisses");
  // Only the two characters before the text of the reason are passed on to AGRD.
  EXPECT_EQ(E("AGRD").Text(), "00");
  EXPECT_EQ(E("SAGR").Color(), gui::clWhite);
  Eintragen("SAGR", "a;b");
  EXPECT_EQ(E("SAGR").Text(), "a,b");
  form->Finde<gui::ComboBox>("ComboBox4").BenutzerWaehlt("");
  // The empty choice is stored as two blanks, not as an empty text, so a comparison with an empty
  // string would fail here.
  EXPECT_EQ(E("ZUGE").Text(), "  ");
  form->ComboBox1->BenutzerWaehlt("S3 Storno Anmeldung");
  for (const char* n : {"RDAT", "EBSV", "ComboBox5", "KEAB", "BVEN"}) EXPECT_EQ(form->Finde<gui::Control>(n).Color(), kEntfaellt) << n;

  form->Button2->BenutzerKlick();  // the save stores the panel
  ASSERT_TRUE(std::filesystem::exists(VersichertenmeldungDatei("DEMO", 1)));
  form->Button1->BenutzerKlick();  // a new employee: the whole panel reset, its kind too
  for (const char* n : {"ADAT", "EBSV", "AGRD", "SAGR", "BVAB", "DN_Satzart"}) EXPECT_EQ(E(n).Text(), "") << n;
  // Kind S3 had turned this field to kEntfaellt. The colours have to be reset together with the
  // kind, not only the texts.
  EXPECT_EQ(E("EBSV").Color(), kPflicht);
  EXPECT_EQ(E("NSGE").Color(), kEntfaellt);
  // Goes back to employee 1, whose panel now comes from the file written by the save. The values
  // checked next were cleared just before, so they cannot be leftovers.
  form->SpeedButton17->BenutzerKlick();
  EXPECT_EQ(E("ADAT").Text(), "01.05.2022");
  EXPECT_EQ(E("EBSV").Text(), "01.02.2022");
  EXPECT_EQ(E("AGRD").Text(), "00");
  EXPECT_EQ(E("SAGR").Text(), "a,b");
  EXPECT_EQ(E("BVAB").Text(), "15.03.2023");
  // The kind is not restored with the other fields: the user chooses it anew for each
  // notification.
  EXPECT_EQ(form->DN_Satzart->Text(), "");
  form->Finde<gui::Label>("Label103").BenutzerKlick();
  EXPECT_FALSE(form->DnEldaPanel->Visible());
}

TEST_F(PersFormFensterTest, CreatingANotificationSavesFirstAndNeedsTheSVNumber) {
  Oeffnen({1});
  form->DNLaden(1);
  form->BitBtn1->BenutzerKlick();
  form->ComboBox1->BenutzerWaehlt("M4 Abmeldung");
  // One digit short of the ten a number has.
  E("SVNrEdit").SetText("123456789");
  E("ADAT").SetText("01.05.2022");
  E("RDAT").SetText("02.02.2022");  // a deregistration has no corrected date: left out
  auto& erstellen = form->Finde<gui::BitBtn>("BitBtn2");
  erstellen.BenutzerKlick();
  EXPECT_EQ(Meldungen().back(), "Geben Sie bitte eine gültige Sozialversicherungsnummer (SV-Nr) ein!");
  // The panel was saved although the notification was refused, which shows that saving comes
  // before the check. The ELDA folder is not created until a notification is really written.
  EXPECT_TRUE(std::filesystem::exists(VersichertenmeldungDatei("DEMO", 1)));
  EXPECT_FALSE(std::filesystem::exists("ELDA"));
  // With a whole number the file is written, of the kind shown; the folder question follows.
  E("SVNrEdit").SetText("1234010180");
  d.Nein();
  erstellen.BenutzerKlick();
  ASSERT_TRUE(std::filesystem::exists("ELDA/DEMO_P_1_DN1___M4.VR")) << ::testing::PrintToString(d.texte());
  auto roh = Lies("ELDA/DEMO_P_1_DN1___M4.VR");
  const std::string datei(roh.begin(), roh.end());
  // Dates are written to the file as eight digits without points. The second date must be missing
  // there because kind M4 does not use RDAT.
  EXPECT_NE(datei.find("01052022"), std::string::npos);
  EXPECT_EQ(datei.find("02022022"), std::string::npos);
  EXPECT_EQ(E("RDAT").Text(), "02.02.2022");  // the panel keeps what the user typed
}

// An exit on 20.09.2023 with leave compensation from 21.09. to 29.09.2023: the compensation's last
// day is proposed as the end of the pay claim; typed back to the exit date, the deregistration is
// refused with the rule ELDA would refuse it for, and nothing is written.
TEST_F(PersFormFensterTest, ADeregistrationWithLeaveCompensationEndsThePayClaimWithIt) {
  Oeffnen({1});
  form->DNLaden(1);
  E("SVNrEdit").SetText("1234010180");
  form->BitBtn1->BenutzerKlick();
  form->ComboBox1->BenutzerWaehlt("M4 Abmeldung");
  Eintragen("ADAT", "20.09.2023");
  Eintragen("EBSV", "20.09.2023");
  form->Finde<gui::ComboBox>("ComboBox5").BenutzerWaehlt("02 - Kündigung durch den Dienstnehmer");
  Eintragen("UEAB", "21.9.2023");
  // Leaving this field moves the end of the pay claim from 20.09. to 29.09.2023, the last day of
  // the compensation. The date is also brought to two digits for the month.
  Eintragen("UEBI", "29.9.2023");
  EXPECT_EQ(E("UEBI").Text(), "29.09.2023");
  EXPECT_EQ(E("ADAT").Text(), "29.09.2023");

  Eintragen("ADAT", "20.09.2023");
  auto& erstellen = form->Finde<gui::BitBtn>("BitBtn2");
  // No answer is queued, because the refusal comes before the question about the folder.
  erstellen.BenutzerKlick();
  EXPECT_EQ(Meldungen().back(),
            "Die Meldung wurde nicht erstellt, ELDA würde sie ablehnen (Prüfung E.29.2: Das Feld "
            "Urlaubsersatzleistung bis (UEBI) muss mit dem Ende des Entgeltanspruchs (ADAT) übereinstimmen).\n"
            "Mit einer Urlaubsersatzleistung endet der Entgeltanspruch an ihrem letzten Tag: Tragen Sie bitte in "
            "\"An/Abmeld/Änd.-Datum\" dasselbe Datum ein wie in \"Urlaubsersatzleistung bis\" (29.09.2023).");
  EXPECT_FALSE(std::filesystem::exists("ELDA"));

  // With the proposal taken the notification is written: pay claim and compensation end together.
  Eintragen("UEBI", "29.09.2023");
  EXPECT_EQ(E("ADAT").Text(), "29.09.2023");
  // Answers the question about the folder, which follows only when the file was written.
  d.Nein();
  erstellen.BenutzerKlick();
  auto roh = Lies("ELDA/DEMO_P_1_DN1___M4.VR");
  const std::string datei(roh.begin(), roh.end());
  // The first line of the file is skipped; the record looked at here begins after the first line
  // break.
  const std::string satz = datei.substr(datei.find("\r\n") + 2);
  // The positions count from 0 within the record and each date takes eight characters. UEAB and
  // UEBI lie next to each other and are therefore compared as one piece of 16.
  EXPECT_EQ(satz.substr(512, 8), "29092023");  // ADAT
  EXPECT_EQ(satz.substr(540, 8), "20092023");  // EBSV
  EXPECT_EQ(satz.substr(586, 16), "2109202329092023");  // UEAB, UEBI
  EXPECT_TRUE(d.dienste.AllesAbgearbeitet()) << d.dienste.Offenes();

  // A correction of the deregistration is checked alike; a registration has no leave compensation.
  form->ComboBox1->BenutzerWaehlt("M9 Richtigstellung Abmeldung");
  Eintragen("ADAT", "20.09.2023");
  erstellen.BenutzerKlick();
  EXPECT_NE(Meldungen().back().find("E.29.2"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists("ELDA/DEMO_P_1_DN1___M9.VR"));
  form->ComboBox1->BenutzerWaehlt("M3 Anmeldung");
  Eintragen("UEBI", "29.09.2023");
  // With kind M3 the end of the compensation must not touch ADAT, so the 20.09. typed before
  // stays.
  EXPECT_EQ(E("ADAT").Text(), "20.09.2023");
}

TEST_F(PersFormFensterTest, NotesAndFolderBelongToASavedEmployeeAndGoWithHim) {
  Oeffnen({1});
  // The number is only proposed so far. A notes file created now would belong to an employee who
  // might never be saved.
  form->Button1->BenutzerKlick();  // number 2, not saved
  form->LabelNotizen->BenutzerKlick();
  EXPECT_EQ(Meldungen().back(), "Speichern Sie bitte zuerst den Dienstnehmer!");
  EXPECT_FALSE(std::filesystem::exists("DEMO_PersNr_2_Notizen.TXT"));

  form->DNLaden(1);
  form->LabelNotizen->BenutzerKlick();
  form->LabelNotizen->BenutzerKlick();  // the second click only opens it
  auto roh = Lies("DEMO_PersNr_1_Notizen.TXT");
  // The exact content after two clicks: the heading stands there once, so the second click neither
  // added to the file nor wrote it again.
  EXPECT_EQ(std::string(roh.begin(), roh.end()), "Meine Notizen zu Personal-Nr. 1 Firma: DEMO: \r\n");
  form->Finde<gui::Label>("Label56").BenutzerKlick();
  roh = Lies("DEMO_1_Vorschuss.TXT");
  EXPECT_EQ(std::string(roh.begin(), roh.end()), "Vorschuss: ");
  form->LabelOrdner->BenutzerKlick();
  EXPECT_TRUE(std::filesystem::is_directory("DEMO_PersNr_1"));
  // The clipboard must hold the absolute path, since a relative one would be of no use in another
  // program.
  EXPECT_EQ(d.dienste.zwischenablage.Text(), std::filesystem::absolute("DEMO_PersNr_1").string());

  d.Ja();
  // Deleting the employee, confirmed by the queued Ja, takes both text files and the folder with
  // him. Otherwise a later employee with number 1 would find them.
  form->Button5->BenutzerKlick();
  EXPECT_FALSE(std::filesystem::exists("DEMO_PersNr_1_Notizen.TXT"));
  EXPECT_FALSE(std::filesystem::exists("DEMO_1_Vorschuss.TXT"));
  EXPECT_FALSE(std::filesystem::exists("DEMO_PersNr_1"));
}

TEST_F(PersFormFensterTest, CheckOfAllEmployeesNeedsAPeriod) {
  Oeffnen({1});
  form->SpeedButton19->BenutzerKlick();
  EXPECT_EQ(Meldungen().back(), "Wählen Sie bitte vorher einen Abrechnungszeitraum aus!");
  std::tuple<std::string, int, int> aufruf;
  // The command is replaced by one that only records its arguments, so the test sees what the
  // button passes on without the list being made.
  Befehlstabelle().ListeOhneAbrechnung = [&](const std::string& s, int m, int j) { aufruf = {s, m, j}; };
  form->MonatComboBox->BenutzerWaehlt("5");
  form->JahrComboBox->BenutzerWaehlt("2023");
  form->SpeedButton19->BenutzerKlick();
  EXPECT_EQ(aufruf, std::make_tuple(std::string("DEMO"), 5, 2023));
  // The table outlives this test, but the function refers to a local variable. Left in place, a
  // later call would write to memory that is gone.
  Befehlstabelle().ListeOhneAbrechnung = nullptr;
}

}  // namespace
}  // namespace tessra::test
