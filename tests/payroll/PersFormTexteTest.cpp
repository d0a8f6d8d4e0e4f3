// The employee window as the user gets it, meeting data its files cannot hold: a character that
// Windows-1252 has no place for, typed into a field that is saved, and a payroll file that ends
// in a torn record.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "app/zustand/Befehle.h"
#include "elda/Versichertenmeldung.h"
#include "payroll/fach/Feldnamen.h"
#include "payroll/fach/Lohnarten.h"
#include "payroll/fach/PersonalBindung.h"
#include "payroll/fenster/PersForm.h"
#include "payroll/fenster/PersFormLohnarten.h"
#include "store/AbrechnungsSatz.h"
#include "store/Personal.h"
#include "tests/hilfen/PersFormUmgebung.h"
#include "ui/fenster/AbrechnungenPruefen.h"

namespace tessra::test {
namespace {

namespace fs = std::filesystem;

class PersFormTexteTest : public PersFormUmgebung {
 protected:
  void Neu() {
    form.reset();
    Schreib("DEMO.PER", "");
    Schreib("DEMO.ABR", "");
    fs::remove(VersichertenmeldungDatei("DEMO", 1));
    basis_ = d.texte().size();
    FensterOeffnen();
  }
  // Huber, B002, 1500,00 a month, March of the edition year: what a user types.
  void Eingeben() {
    E("FamNameEdit").BenutzerSetztText("Huber");
    E("mBSGRedit").BenutzerSetztText("B002");
    E("GehaltEdit").BenutzerSetztText("1500,00");
    form->MonatComboBox->BenutzerWaehlt("3");
    form->JahrComboBox->BenutzerWaehlt("2023");
  }
  std::vector<std::string> Gezeigt() const {
    auto t = d.texte();
    return {t.begin() + long(basis_), t.end()};
  }
  size_t basis_ = 0;
};

// Typed into a field the records keep, a character the code page cannot hold is refused where it
// would be saved: one message naming the field and the character, nothing saved (employee, run,
// notification data, notification file) and the field keeps the text, with the focus.
TEST_F(PersFormTexteTest, ACharacterTheRecordsCannotHoldIsRefusedOnceAndNothingIsSaved) {
  struct Fall {
    const char* was;
    std::function<gui::Edit&()> feld;
    const char* text;
    std::function<void()> klick;
    const char* meldung;
  };
  auto speichern = [this] { form->Button2->BenutzerKlick(); };
  auto berechnen = [this] { form->BerechnenButon->BenutzerKlick(); };
  auto hier = [this](const char* n) { return [this, n]() -> gui::Edit& { return E(n); }; };
  auto zeile2 = [this]() -> gui::Edit& { return *form->PersFormLohnarten().TextEdit[2]; };
  const Fall faelle[] = {
      {"save", hier("FamNameEdit"), "Dvořák", speichern,
       "Das Zeichen \"ř\" im Feld Familienname kann nicht gespeichert werden."},
      {"calculation", hier("FamNameEdit"), "Dvořák", berechnen,
       "Das Zeichen \"ř\" im Feld Familienname kann nicht gespeichert werden."},
      {"calculation, run's own text", hier("SZSVfreiTextEdit"), "Łucja-Prämie", berechnen,
       "Das Zeichen \"Ł\" im Feld Text der SV-freien Sonderzahlung kann nicht gespeichert werden."},
      {"calculation, wage-type row", zeile2, "Zulage Dvořák", berechnen,
       "Das Zeichen \"ř\" im Feld Text der Lohnart 2 kann nicht gespeichert werden."},
      {"save, notification panel", hier("SAGR"), "Kündigung Łódź", speichern,
       "Das Zeichen \"Ł\" im Feld Abmeldegrund Text kann nicht gespeichert werden."},
      {"creating the notification", hier("VornameEdit"), "Jiří",
       [this] { form->Finde<gui::BitBtn>("BitBtn2").BenutzerKlick(); }, "Das Zeichen \"ř\" im Feld Vorname kann nicht gespeichert werden."},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    Neu();
    Eingeben();
    form->BitBtn1->BenutzerKlick();  // the notification panel, as for a notification
    E("SVNrEdit").BenutzerSetztText("1237010180");
    gui::Edit& feld = f.feld();
    if (&feld == form->PersFormLohnarten().TextEdit[2]) {
      form->PersFormLohnarten().Show();
      feld.BenutzerFokus();
      feld.BenutzerSetztText(f.text);
      form->PersFormLohnarten().TextEdit[3]->BenutzerFokus();  // leaving it filters what it holds
      form->PersFormLohnarten().Close();
    } else {
      feld.BenutzerFokus();
      feld.BenutzerSetztText(f.text);
    }
    f.klick();
    EXPECT_EQ(Gezeigt(), std::vector<std::string>{f.meldung});
    EXPECT_TRUE(Lies("DEMO.PER").empty());
    EXPECT_TRUE(Lies("DEMO.ABR").empty());
    EXPECT_FALSE(fs::exists(VersichertenmeldungDatei("DEMO", 1)));
    EXPECT_FALSE(fs::exists("ELDA"));
    EXPECT_FALSE(fs::exists("DEMO.SAB") || fs::exists("DEMO.SPE"));
    EXPECT_EQ(feld.Text(), f.text);
    if (&feld != form->PersFormLohnarten().TextEdit[2]) {
      EXPECT_TRUE(feld.Focused());
    }
  }
  // What the code page holds, its own extras included, is saved as typed.
  Neu();
  Eingeben();
  E("FamNameEdit").BenutzerSetztText("Žák €");
  form->Button2->BenutzerKlick();
  PersonalSatz s;
  ASSERT_TRUE(SatzLesen("DEMO", "PER", 1, s));
  EXPECT_EQ(s.FamName(), "Žák €");
}

// No text of the employee window is cut on its way into the records. Typed, every field that goes
// into a record takes no more characters than its place there holds; a text put there otherwise
// (pasted) is refused where it would be saved, with its length, and nothing is saved. The remarks
// say themselves when they grow too long, and are refused on saving all the same.
TEST_F(PersFormTexteTest, EinZuLangerTextWirdNieStillAbgeschnitten) {
  Neu();
  Eingeben();
  for (const Textfeld& t : DNTextfelder()) {
    auto* e = dynamic_cast<gui::Edit*>(form->FindComponent(t.name));
    if (!e || std::string_view(t.name) == feld::BemerkungenEdit || !e->CanFocus() || e->ReadOnly()) continue;
    SCOPED_TRACE(t.name);
    const std::string vorher = e->Text();
    e->BenutzerSetztText("");
    e->BenutzerTippt(std::string(t.kapazitaet + 10, '7'));
    EXPECT_EQ(e->Text().size(), t.kapazitaet);
    e->BenutzerSetztText(vorher);  // so that leaving it says nothing
  }
  auto speichern = [this] { form->Button2->BenutzerKlick(); };
  auto berechnen = [this] { form->BerechnenButon->BenutzerKlick(); };
  auto zeile = [this](const char* n) {
    return [this, n]() -> gui::Edit& { return form->PersFormLohnarten().Finde<gui::Edit>(Zeilenfeld(n, 2)); };
  };
  auto hier = [this](const char* n) { return [this, n]() -> gui::Edit& { return E(n); }; };
  struct Fall {
    const char* was;
    std::function<gui::Edit&()> feld;
    std::string text;
    std::function<void()> klick;
    std::string meldung;
  };
  const Fall faelle[] = {
      {"save, family name", hier("FamNameEdit"), std::string(60, 'H'), speichern,
       "Der Text im Feld Familienname hat 60 Zeichen, gespeichert werden können höchstens 50. Bitte kürzen Sie ihn."},
      {"calculation, IBAN", hier("BankKtoNrEdit"), "AT61 1904 3002 3457 3201 " + std::string(30, '0'), berechnen,
       "Der Text im Feld IBAN hat 55 Zeichen, gespeichert werden können höchstens 50. Bitte kürzen Sie ihn."},
      {"save, family status", hier("FamStandEdit"), "verheiratet", speichern,
       "Der Text im Feld Familienstand hat 11 Zeichen, gespeichert werden können höchstens 10. Bitte kürzen Sie ihn."},
      {"calculation, wage-type text", zeile(feld::TextEdit), "Zulage für Nachtarbeit im Lager", berechnen,
       "Der Text im Feld Text der Lohnart 2 hat 31 Zeichen, gespeichert werden können höchstens 25. Bitte kürzen Sie "
       "ihn."},
      {"calculation, wage-type rate", zeile(feld::SatzEdit), "123,45678", berechnen,
       "Der Text im Feld Satz der Lohnart 2 hat 9 Zeichen, gespeichert werden können höchstens 8. Bitte kürzen Sie "
       "ihn."},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    Neu();
    Eingeben();
    gui::Edit& feld = f.feld();
    const bool lohnart = &feld.Owner() == &form->PersFormLohnarten();
    if (lohnart) form->PersFormLohnarten().Show();
    feld.BenutzerFokus();
    feld.BenutzerSetztText(f.text);
    if (lohnart) form->PersFormLohnarten().Close();
    f.klick();
    EXPECT_EQ(Gezeigt(), std::vector<std::string>{f.meldung});
    EXPECT_TRUE(Lies("DEMO.PER").empty());
    EXPECT_TRUE(Lies("DEMO.ABR").empty());
    EXPECT_EQ(feld.Text(), f.text);
  }
  // The remarks: their own message while too long, and not saved cut.
  Neu();
  Eingeben();
  E("BemerkungenEdit").BenutzerSetztText(std::string(101, 'b'));
  EXPECT_EQ(Gezeigt(), std::vector<std::string>{"Maximale Textlänge im Feld Bemerkung ist 100 Zeichen!"});
  form->Button2->BenutzerKlick();
  EXPECT_EQ(Gezeigt().back(),
            "Der Text im Feld Bemerkungen hat 101 Zeichen, gespeichert werden können höchstens 100. Bitte kürzen Sie "
            "ihn.");
  EXPECT_TRUE(Lies("DEMO.PER").empty());
  // What fits is saved whole.
  Neu();
  Eingeben();
  E("FamNameEdit").BenutzerSetztText(std::string(50, 'H'));
  form->Button2->BenutzerKlick();
  PersonalSatz s;
  ASSERT_TRUE(SatzLesen("DEMO", "PER", 1, s));
  EXPECT_EQ(s.FamName(), std::string(50, 'H'));
}

// A payroll file whose length is not a whole number of records has lost the end of its last run:
// the calculation says so by the file's name, once, and stores nothing; the file stays as it was.
TEST_F(PersFormTexteTest, ATornPayrollFileIsNamedOnceAndTheRunIsNotStored) {
  Neu();
  AbrechnungsSatz frueher = AbrechnungsSatz::Neu();
  frueher.SetzePersNr(1);
  frueher.SetzeMonat(1);
  frueher.SetzeJahr(2023);
  frueher.SetzeBrutto(1500);
  const std::string torn =
      std::string(reinterpret_cast<const char*>(frueher.Daten()), AbrechnungsSatz::GROESSE) + std::string(700, '\0');
  Schreib("DEMO.ABR", torn);
  Eingeben();
  form->BerechnenButon->BenutzerKlick();
  EXPECT_EQ(Gezeigt(), std::vector<std::string>{UnvollstaendigText("DEMO.ABR")});
  EXPECT_NE(UnvollstaendigText("DEMO.ABR").find("Die Datei DEMO.ABR endet mit einem unvollständigen Datensatz"),
            std::string::npos);
  const auto roh = Lies("DEMO.ABR");
  EXPECT_EQ(std::string(roh.begin(), roh.end()), torn);

  // The check of every employee's run in the month, as the program installs it, reads it for a
  // list: the same message, and no list.
  Befehlstabelle().ListeOhneAbrechnung = [](const std::string&, int monat, int jahr) {
    AbrechnungenPruefen(std::to_string(monat), std::to_string(jahr));
  };
  basis_ = d.texte().size();
  form->SpeedButton19->BenutzerKlick();
  Befehlstabelle().ListeOhneAbrechnung = nullptr;
  EXPECT_EQ(Gezeigt(), std::vector<std::string>{UnvollstaendigText("DEMO.ABR")});
  EXPECT_TRUE(Lies("varn.doc").empty());
}

}  // namespace
}  // namespace tessra::test
