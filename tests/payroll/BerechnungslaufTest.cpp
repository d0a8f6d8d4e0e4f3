// "Berechnen" over the window's fields with the real payroll and employee
// files: what is stored, when it asks, and that the locks never stay behind.
#include <gtest/gtest.h>

#include "payroll/fach/AbrechnungBindung.h"
#include "payroll/fach/AbrechnungsdateiHistorie.h"
#include "payroll/fach/Beitragssaetze.h"
#include "payroll/fach/Berechnungslauf.h"
#include "payroll/fach/PersonalBindung.h"
#include "store/Personal.h"
#include "tests/hilfen/Fensterstart.h"
#include "tests/hilfen/StoreFixture.h"

namespace tessra::test {
namespace {

// A group counts as known when the rate lookup in the test edition finds something for it; the
// form check in DNPruefenUndSpeichern takes this function as its predicate.
bool GruppeBekannt(std::string_view g) { return BeitragsSaetzeSuchen(TestAusgabe(), g, "", false).has_value(); }

// Services for the run under test: employee and payroll records go to real files under `stem`,
// while the locks are just the flag `haelt` and the other calls are just counted. `f` and `r` are
// references to the fixture's own objects, so the run, these services and the test's expectations
// all see the same fields and messages.
struct Dienste : Laufdienste {
  Dienste(std::string s, Formularfelder& felder, SkriptRueckfragen& r) : stem(std::move(s)), f(felder), r(r) {}
  void DNDatenAusFormular() override { ++dnDaten; }
  // Counts the attempt before it can be refused, so `gesetzt == 0` proves that a run ended before
  // it asked for the locks. A refusal puts its message into `r` and leaves `haelt` untouched.
  bool SperrenSetzen() override {
    ++gesetzt;
    if (andererHaelt) {
      r.Meldung("gesperrt");
      return false;
    }
    haelt = true;
    return true;
  }
  void SperrenFreigeben() override { haelt = false; }
  // Looking for an earlier run belongs under the same locks as the later write; otherwise another
  // user could store the same key between the question and the save.
  bool AbrechnungVorhanden(const AbrechnungsSchluessel& k) override {
    EXPECT_TRUE(haelt);
    return tessra::AbrechnungVorhanden(stem, "ABR", k.PersNr, k.Monat, k.Jahr, k.Teilabrechnung);
  }
  bool DNPruefenUndSpeichern(const StammBehalten&) override {
    // Builds the record from an empty one, not from what is stored. With a refused group the &&
    // stops before SatzSpeichern, so the employee file stays as it was and the caller gets false.
    auto e = tessra::DNDatenAusFormular(f, PersonalSatz(), GruppeBekannt, r);
    return !e.gruppeAbgelehnt && SatzSpeichern(stem, "PER", e.satz) == Ergebnis::Erledigt;
  }
  Ergebnis AbrechnungSpeichern(const AbrechnungsSatz& s) override {
    // Fails the test if the run writes the payroll record before taking the locks or after giving
    // them back.
    EXPECT_TRUE(haelt);
    return tessra::AbrechnungSpeichern(stem, "ABR", s, true);
  }
  AbrechnungsHistorie& Historie() override {
    // A history set by a test takes precedence over the file, so a test can supply earlier months
    // without storing them first.
    if (ersatz) return *ersatz;
    return datei;
  }
  void UpdateSeiteOeffnen() override { ++update; }

  std::string stem;
  Formularfelder& f;
  SkriptRueckfragen& r;
  // Initialised from the member `stem`, which therefore has to be declared above it: members are
  // initialised in the order of their declaration.
  AbrechnungsdateiHistorie datei{stem, "ABR"};
  // Not owned. A test points it at a local object, and null means that the file history is used.
  HistorieImSpeicher* ersatz = nullptr;
  bool andererHaelt = false, haelt = false;
  int gesetzt = 0, dnDaten = 0, update = 0;
};

class BerechnungslaufTest : public StoreTest {
 protected:
  // Some tests call this a second time in their middle to start over with an empty folder and
  // fresh fields, so it has to work repeatedly.
  void SetUp() override {
    StoreTest::SetUp();
    SetzeAusgabeJahr(2023);
    Neu();
  }
  // A fresh employee "Huber", B002, 2500,00 in March 2023, in an empty folder.
  void Neu() {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Schreibe<PersonalSatz>("PER", {});  // an employer's files exist from its creation on
    Schreibe<AbrechnungsSatz>("ABR", {});
    f = {};
    zeilen = {};
    r = {};
    meldungen.clear();
    // `Dienste` has reference members and so cannot be assigned as a whole; its state is put back
    // one member at a time. A new counter or switch that must not carry over into the next case
    // needs a line here too.
    dienste.gesetzt = dienste.dnDaten = dienste.update = 0;
    dienste.ersatz = nullptr;
    dienste.stem = stem;
    dienste.datei = AbrechnungsdateiHistorie(stem, "ABR");
    dienste.andererHaelt = false;
    // The order matters: first the defaults of a new employee, then the cleared payroll fields,
    // then the values of the sample employee on top.
    NeuerDNVorbelegen(f, 1);
    AbrechnungsfelderLoeschen(f, zeilen);
    Formularfelder h = Angestellter("2500,00", 3, 2023);
    // Copied name by name instead of assigning `h` to `f`, so that defaults which `h` does not
    // mention stay in place.
    for (const auto& [n, t] : h.Texte()) f.SetzeText(n, t);
    for (const auto& [n, b] : h.Haken()) f.SetzeHaken(n, b);
    f.SetzeText("FamNameEdit", "Huber");
    // Comes last, because it fills just those number fields that are still empty. An empty one
    // would end the run with a Konvertierungsfehler before anything is calculated, as
    // InputErrorsStopBeforeAnyLock shows for UrlaubstundenEdit.
    for (const char* n : LaufZahlenfelder)
      if (f.Text(n).empty()) f.SetzeText(n, "0");
  }
  // Runs with 2023 as the year beside the edition; a test that needs a later one calls
  // AbrechnungsLauf itself.
  Laufergebnis Berechnen() {
    return AbrechnungsLauf(f, zeilen, {TestAusgabe(), 2023, "30", "https://lohn.example.at"}, dienste, r);
  }
  // Cuts the raw payroll file into records of GROESSE bytes, past the store's own reading
  // functions. An empty file gives an empty vector, and an incomplete rest at the end is left out:
  // two and a half records give two.
  std::vector<AbrechnungsSatz> Gespeichert() const {
    std::string roh = Roh("ABR");
    std::vector<AbrechnungsSatz> v;
    for (size_t o = 0; o + AbrechnungsSatz::GROESSE <= roh.size(); o += AbrechnungsSatz::GROESSE)
      v.emplace_back(reinterpret_cast<const uint8_t*>(roh.data() + o));
    return v;
  }

  Formularfelder f, zeilen;
  SkriptRueckfragen r;
  Dienste dienste{stem, f, r};
};

// Compares the stored record with the fields after the run, then repeats the run for the same key
// with a changed salary, first answered No and then Yes.
TEST_F(BerechnungslaufTest, ARunIsStoredWithTheCalculatedValuesAndASecondRunAsksFirst) {
  Laufergebnis e = Berechnen();
  ASSERT_TRUE(e.gespeichert) << ::testing::PrintToString(r.meldungen);
  EXPECT_EQ(e.berichtsMonat, 3);
  auto saetze = Gespeichert();
  ASSERT_EQ(saetze.size(), 1u);
  const AbrechnungsSatz& s = saetze[0];
  EXPECT_EQ(s.PersNr(), 1);
  EXPECT_EQ(s.Monat(), 3);
  EXPECT_EQ(s.Jahr(), 2023);
  EXPECT_EQ(s.Teilabrechnung(), 0);
  EXPECT_EQ(s.mBSGR(), "B002");
  EXPECT_EQ(s.Gehalt(), D("2500"));
  for (auto [off, feld] : {std::pair{AbrechnungsSatz::Brutto_Offset, "BruttoEdit"},
                           {AbrechnungsSatz::NettoBetrag_Offset, "NettoBetragEdit"},
                           {AbrechnungsSatz::LohnsteuerBetrag_Offset, "LohnsteuerBetragEdit"},
                           {AbrechnungsSatz::SV_DN_Gesamt_Offset, "SV_DN_GesamtEdit"},
                           {AbrechnungsSatz::Auszahlungsbetrag_Offset, "AuszahlungsbetragEdit"}})
    EXPECT_EQ(s.R48(off), f.Zahl(feld)) << feld;
  EXPECT_EQ(s.Brutto(), D("2500"));
  // The net pay is only bounded, so the test does not depend on the exact deductions; the loop
  // above already ties the stored amount to the shown one.
  EXPECT_GT(s.NettoBetrag(), D("1500"));
  EXPECT_LT(s.NettoBetrag(), D("2500"));
  EXPECT_FALSE(dienste.haelt);
  PersonalSatz dn;
  ASSERT_TRUE(SatzLesen(stem, "PER", 1, dn));
  EXPECT_EQ(dn.FamName(), "Huber");

  // The second click for the same key asks; No leaves the stored run alone.
  f.SetzeText("GehaltEdit", "3000,00");
  r.antworten = {false};
  EXPECT_FALSE(Berechnen().gespeichert);
  // The list holds the questions of both runs so far. One entry means that the first run, with
  // nothing stored yet, asked nothing.
  EXPECT_EQ(r.fragen, std::vector<std::string>{Lauftexte::kUeberschreiben});
  EXPECT_EQ(Gespeichert()[0].Gehalt(), D("2500"));
  r.antworten = {true};
  EXPECT_TRUE(Berechnen().gespeichert);
  // Still one record: the second run replaces the first under its key and is not appended.
  ASSERT_EQ(Gespeichert().size(), 1u);
  EXPECT_EQ(Gespeichert()[0].Gehalt(), D("3000"));
}

TEST_F(BerechnungslaufTest, APartialRunWithoutItsMainRunIsRefusedByTheStore) {
  // Partial run 1 needs a stored run 0 of the same employee and month, and the folder was emptied
  // just before.
  f.SetzeText("AbrechngComboBox", "1");
  EXPECT_FALSE(Berechnen().gespeichert);
  EXPECT_NE(Letzte().find("Diese Abrechnung wurde nicht gespeichert!"), std::string::npos);
  EXPECT_TRUE(Gespeichert().empty());
  EXPECT_TRUE(SatzVorhanden(stem, "PER", 1));  // the employee is saved all the same
}

TEST_F(BerechnungslaufTest, ALockHeldByAnotherUserStoresNothing) {
  dienste.andererHaelt = true;
  EXPECT_FALSE(Berechnen().gespeichert);
  EXPECT_EQ(r.meldungen, std::vector<std::string>{"gesperrt"});
  EXPECT_EQ(Roh("ABR"), "");
  // The employee file is empty as well, so the locks come before the employee is saved and not
  // just before the payroll record.
  EXPECT_EQ(Roh("PER"), "");
}

TEST_F(BerechnungslaufTest, ANegativeNetPayIsNotStoredButTheEmployeeIs) {
  f.SetzeText("GehaltEdit", "-500,00");
  EXPECT_FALSE(Berechnen().gespeichert);
  EXPECT_NE(std::find(r.meldungen.begin(), r.meldungen.end(), Lauftexte::kNegativ), r.meldungen.end());
  EXPECT_EQ(Roh("ABR"), "");
  // The refusal concerns the payroll record alone; what was typed into the master data is kept.
  EXPECT_TRUE(SatzVorhanden(stem, "PER", 1));
}

TEST_F(BerechnungslaufTest, InputErrorsStopBeforeAnyLock) {
  struct Fall {
    const char* feld;
    const char* text;
  };
  // A checked field, and fields the calculation and the record read beyond the checked ones.
  for (Fall fall : {Fall{"UrlaubstundenEdit", ""}, Fall{"KommPlusEdit", "x"}, Fall{"TageMaxSV", "dreißig"},
                    Fall{"gehoertZuStandortEdit", "1.5"}}) {
    // A full restart for each case: it repairs the field broken by the case before and sets
    // `gesetzt` back to 0.
    Neu();
    f.SetzeText(fall.feld, fall.text);
    EXPECT_THROW(Berechnen(), Konvertierungsfehler) << fall.feld;
    EXPECT_EQ(dienste.gesetzt, 0) << fall.feld;
  }
  SetUp();
  f.SetzeText("FamNameEdit", "");
  Berechnen();
  // A missing name is reported as a message and not as an exception, but it too ends the run
  // before the locks.
  EXPECT_EQ(r.meldungen.back(), Lauftexte::kAuswahlFehlt);
  EXPECT_EQ(dienste.gesetzt, 0);
}

TEST_F(BerechnungslaufTest, AnErrorInsideTheCalculationReleasesTheLocks) {
  HistorieImSpeicher riesig;  // earlier runs whose sums no field can hold
  // Months 1 and 2 with 9999999999 each: one such amount still fits a field, but their sum of
  // 19999999998 is above the limit of just under 10000000000. The error therefore arises from
  // adding up the history and not from the input.
  Monate(riesig, 2023, 1, 2, "9999999999");
  dienste.ersatz = &riesig;
  EXPECT_THROW(Berechnen(), Konvertierungsfehler);
  // One attempt at the locks shows that the exception came after they were taken, so the next
  // expectation really tests their release on the way out.
  EXPECT_EQ(dienste.gesetzt, 1);
  EXPECT_FALSE(dienste.haelt);
  EXPECT_EQ(Roh("ABR"), "");
}

TEST_F(BerechnungslaufTest, AnotherYearIsCalculatedOnlyOnAnExplicitYes) {
  f.SetzeText("JahrComboBox", "2022");
  // No answer is scripted here, and the run ends unstored after its one question.
  EXPECT_FALSE(Berechnen().gespeichert);
  EXPECT_EQ(r.fragen, std::vector<std::string>{Lauftexte::AnderesJahr(2022, 2023)});
  EXPECT_EQ(dienste.gesetzt, 0);

  // A later year after the edition's year has ended: the update notes first.
  r = {};
  f.SetzeText("JahrComboBox", "2024");
  // Two answers for two questions: the first goes to the question about the update, and its Yes is
  // what raises `dienste.update` to 1.
  r.antworten = {true, true};
  // Called directly because Berechnen() fixes the year at 2023, and the update notes need 2024
  // there.
  EXPECT_TRUE(
      AbrechnungsLauf(f, zeilen, {TestAusgabe(), 2024, "30", "https://lohn.example.at"}, dienste, r).gespeichert);
  // The maker's address as Hersteller.cfg gives it, like the other messages.
  EXPECT_EQ(r.meldungen.at(0),
            "Beachten Sie bitte, dass es aufgrund geänderter Berechnungsgrundlagen ab dem Jahr 2024 ohne entsprechendes "
            "Update Ihrer Software zu falschen Abrechnungen kommt. Informieren Sie sich bitte bei "
            "https://lohn.example.at über verfügbare Updates!");
  EXPECT_EQ(r.fragen.at(0), Lauftexte::kUpdateFrage);
  EXPECT_EQ(dienste.update, 1);
}

TEST_F(BerechnungslaufTest, OldOrEmptyContributionGroupsSayWhyNothingWasCalculated) {
  for (const char* g : {"D1 Angest", ""}) {
    Neu();
    // Both an outdated name and an empty choice end before the locks, with a message that contains
    // the rejected text.
    f.SetzeText("BeitragsgruppeComboBox", g);
    EXPECT_FALSE(Berechnen().gespeichert);
    EXPECT_EQ(r.meldungen.back(), Lauftexte::AlteBeitragsgruppe(g));
    EXPECT_EQ(dienste.gesetzt, 0);
  }
}

TEST_F(BerechnungslaufTest, AnUnknownEmploymentGroupIsRefusedNotReplaced) {
  f.SetzeText("mBSGRedit", "B1");
  EXPECT_FALSE(Berechnen().gespeichert);
  // The field keeps what was typed, so the user can correct it. Neither file is written, because
  // DNPruefenUndSpeichern returns false for a refused group and the run stops there.
  EXPECT_EQ(f.Text("mBSGRedit"), "B1");
  EXPECT_NE(std::find(r.meldungen.begin(), r.meldungen.end(), std::string(kGruppeVierZeichen)), r.meldungen.end());
  EXPECT_EQ(Roh("PER"), "");
  EXPECT_EQ(Roh("ABR"), "");
}

TEST_F(BerechnungslaufTest, TheZeroContributionWarningComesUnlessTheGroupIsB999) {
  f.SetzeText("GehaltEdit", "0,00");
  Berechnen();
  // Counted rather than searched for, so a warning shown twice in one run fails too.
  EXPECT_EQ(std::count(r.meldungen.begin(), r.meldungen.end(), Lauftexte::NullBeitraege()), 1);
  // Also empties the message list, so the warning of the first run does not count for the B999
  // run.
  SetUp();
  f.SetzeText("GehaltEdit", "0,00");
  f.SetzeText("mBSGRedit", "B999");
  Berechnen();
  EXPECT_EQ(std::count(r.meldungen.begin(), r.meldungen.end(), Lauftexte::NullBeitraege()), 0);
}

}  // namespace
}  // namespace tessra::test
