/*
 * Drives the report window as a user does, from a menu launcher to the viewer that shows the
 * result. A launcher sets the report key, the visible controls and the proposed period; only then
 * do the tests type into fields and click druckOK, which runs the registered generator. The
 * generator leaves its text in varn.doc, and the viewer takes its lines from there. Window,
 * generators, command table and Zustand() are shared by the whole process, so the fixture sets
 * them up and clears them around each test. Dialogs, printing and shell calls land in the test
 * services, where the tests read them back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>

#include "app/zustand/Ausgabe.h"
#include "app/zustand/Befehle.h"
#include "app/zustand/Zustand.h"
#include "platform/Attrappen.h"
#include "store/AdresseBearb.h"
#include "store/Abrechnungsdaten.h"
#include "store/Personal.h"
#include "tests/hilfen/PDFWerkzeuge.h"
#include "tests/hilfen/StoreFixture.h"
#include "tests/hilfen/Testordner.h"
#include "ui/fach/Berichtsverteiler.h"
#include "ui/fenster/Berichtsaufruf.h"
#include "ui/fenster/DGAdatenForm.h"
#include "ui/fenster/DZForm.h"
#include "ui/fenster/DruckOption.h"
#include "ui/fenster/DruckShow.h"
#include "ui/fenster/Dozerevadorodaz.h"
#include "ui/fenster/PDFAuswahlFormUnit.h"
#include "ui/fenster/PDFspeichernUnter.h"

namespace tessra {
namespace {

namespace b = berichte;
namespace fs = std::filesystem;

// Controls that only some reports show.
const std::vector<std::string> Wahlweise = {
    "AbfrageJahrEdit", "BisDLabel", "AbfrageMonatVonEdit", "VonDLabel", "AbfrageMonatBisEdit", "Label3",
    "DatumVorschlagenCheckBox", "vonTagEdit", "bisTagEdit", "KommunalstEdit", "KommunalstLabel", "DBedit", "DBlabel",
    "DZedit", "DZlabel", "DZButton", "Label7", "DGACheckBox", "Label4", "DGAAnzMitarbCBox", "Label5", "Wochen",
    "DGAabzugEdit", "DGAabzugLabel", "Label6", "DGABeitrag", "Label2", "befreitDGA", "nurStandortEdit",
    "nurStandortLabel", "SpeedButton3", "nurEinePersNrEdit", "nurEinePersNrLabel", "ZeilenEdit", "ZeilenLabel",
    "KostenstelleLabel", "KostenstelleEdit", "KostenstellenSpeedButton", "LohnartenDetailCheckBox",
    "KontierungCheckBox", "ohneFreibetragCB", "ELDADateiCheckBox", "ELDASatzartLabel", "ELDASatzartComboBox",
    "LohnzettelSatzartLabel", "LohnzettelSatzartComboBox", "CheckBox1", "CSVimage", "ELDATestDatenCheckBox",
    "MitAuslandsTaetPar3CheckBox", "AuslandstaetHilfeLabel", "LohnzettelArt5CheckBox", "AnzMalusArbEdit",
    "MalusArbEdit", "AnzMalusAngEdit", "MalusAngEdit", "unbezUrlEdit"};

// Asks the window for each name in Wahlweise and keeps the visible ones. A control missing from
// that list is never compared, so a new optional control has to be added there before the launcher
// test can notice it.
std::set<std::string> Sichtbare(const TDruOptForm& f) {
  std::set<std::string> r;
  for (const auto& n : Wahlweise)
    if (f.Finde<gui::Control>(n).Visible()) r.insert(n);
  return r;
}

// Gives each test its own data folder, the edition year 2022, the employer DEMO and a newly set up
// report window. Tests that need another year or employer change Zustand() or SetzeAusgabeJahr
// themselves.
class Berichtsfenster : public test::Datenordner {
 protected:
  void SetUp() override {
    Datenordner::SetUp();
    SetzeAusgabeJahr(2022);
    Zustand().DGKurzname = "DEMO";
    // The setup may leave steps in this list for later; they are run here, before the window is
    // fetched, in the order in which they were added.
    std::vector<std::function<void()>> nachher;
    BerichtsaufrufEinrichten(nachher);
    for (auto& f : nachher) f();
    f = DruOptForm();
    ASSERT_NE(f, nullptr);
  }
  void TearDown() override {
    // The windows go first, then each generator named in the report table is replaced by an empty
    // one and the command table is emptied. Without this a generator registered by one test would
    // still be there for the next one.
    DruOptFormFreigeben();
    DZFormFreigeben();
    DGAdatenFormFreigeben();
    for (const auto& z : BerichtsTabelle()) GeneratorRegistrieren(z.generator, {});
    Befehlstabelle() = {};
    SetzeAusgabeJahr(2023);
    Datenordner::TearDown();
  }
  // Records messages, print jobs and shell calls, and holds the answers a test has prepared for
  // dialogs and modal windows.
  attrappe::TestDienste d;
  // Not owned. It dangles after DruOptFormFreigeben, so a test that frees the window must fetch it
  // again before using it.
  TDruOptForm* f = nullptr;
};

// "?" shows the DZ rates, a state's rate lands in the DZ field; the levy window reads the monthly
// files of the year in the window and hands back its values after "&OK", nothing when closed.
TEST_F(Berichtsfenster, DZUndDGAFenster) {
  Betriebssummenblatt1Click();
  f->DZButton->BenutzerKlick();
  TDZForm& dz = DZForm(2022);
  EXPECT_TRUE(dz.Visible());
  dz.LandLabels[5]->BenutzerKlick();  // Steiermark
  EXPECT_EQ(f->DZedit->Text(), "0,37");
  EXPECT_FALSE(dz.Visible());

  // The name is made of employer, year, month and a fixed ending: DEMO, 2021, 3. The window's year
  // is then set to 2021 while the edition year stays 2022, so the values can only be found if the
  // year field is used. The first value, 4, arrives at index 14 and the fourth, 3, at index 26,
  // twelve places further on.
  std::ofstream(ordner_ / "DEMO20213DGADruOpt.dat") << "4;5;0;3;0";
  f->AbfrageJahrEdit->SetText("2021");
  // The handler has to be prepared before DGAFensterZeigen is called, since it acts as the user
  // while that call is still running. Clicking weiterButton makes the call return the values;
  // closing the window, as the second handler does, makes it return nothing.
  d.formulare.Erwarte("DGAdatenForm", [](gui::Form& form) {
    auto& g = dynamic_cast<TDGAdatenForm&>(form);
    EXPECT_EQ(g.Edits[14]->Text(), "4");  // March, liable employments
    g.weiterButton->BenutzerKlick();
  });
  auto werte = f->DGAFensterZeigen();
  ASSERT_TRUE(werte);
  EXPECT_EQ((*werte)[14], Dezimal(4));
  EXPECT_EQ((*werte)[26], Dezimal(3));
  d.formulare.Erwarte("DGAdatenForm", [](gui::Form& form) { form.BenutzerSchliesst(); });
  EXPECT_FALSE(f->DGAFensterZeigen());
  EXPECT_TRUE(d.AllesAbgearbeitet()) << d.Offenes();
}

// Every launcher shows exactly its report's controls and writes its key, whichever report ran before.
TEST_F(Berichtsfenster, JederAufrufZeigtGenauSeineSteuerelemente) {
  const std::set<std::string> zeitraum = {"AbfrageJahrEdit", "BisDLabel", "AbfrageMonatVonEdit", "VonDLabel",
                                          "AbfrageMonatBisEdit", "Label3", "DatumVorschlagenCheckBox"};
  const std::set<std::string> pers = {"nurEinePersNrEdit", "nurEinePersNrLabel"};
  const std::set<std::string> kst = {"KostenstelleLabel", "KostenstelleEdit", "KostenstellenSpeedButton"};
  const std::set<std::string> export_ = {"CheckBox1", "CSVimage"};
  // Joins the sets into one, so a name that occurs in several parts counts once.
  auto plus = [](std::initializer_list<std::set<std::string>> teile) {
    std::set<std::string> r;
    for (const auto& t : teile) r.insert(t.begin(), t.end());
    return r;
  };
  struct Fall {
    void (*aufruf)();
    std::string_view key;
    std::set<std::string> sichtbar;
  };
  // Each row holds the complete set of optional controls for its report, not just the notable
  // ones. An empty set therefore demands that all of them are hidden.
  const std::vector<Fall> faelle = {
      {Lohnzettel1Click, b::Lohnabrechnung, plus({zeitraum, pers, export_, {"ZeilenEdit", "ZeilenLabel"}})},
      {LohnkontenDetails1Click, b::LohnkontenDetails, plus({zeitraum, pers})},
      {berweisungslisteLohnzettel1Click, b::Ueberweisungsliste,
       plus({zeitraum, pers, kst, {"KontierungCheckBox", "LohnartenDetailCheckBox"}})},
      {ArbeitsundLohnbesttigung1Click, b::Lohnbestaetigung, plus({zeitraum, pers})},
      {Lohnkonten1Click, b::Lohnkonten, plus({zeitraum, pers, export_})},
      {Betriebssummenblatt1Click, b::Betriebssummenblatt, plus({zeitraum, export_, {"DZedit", "DZlabel", "DZButton"}})},
      {MitarbeiterZeiten1Click, b::DNZeiten, zeitraum},
      {UrlaubsundZeitkonto1Click, b::UrlaubZeitkonten, pers},
      {PersonalListe1Click, b::DNDatenGesamt, {}},
      {MitarbeiterLohnGehaltsliste1Click, b::LohnGehaltsliste, {}},
      {MitarbeiterAdressen1Click, b::DNAdressen, {}},
      {MitarbeiterGeburtstagsliste1Click, b::DNGeburtsdaten, {}},
      {Beitragsnachweisung1Click, b::MBGM,
       plus({{"AbfrageJahrEdit", "BisDLabel", "AbfrageMonatVonEdit", "VonDLabel", "DatumVorschlagenCheckBox"}, kst,
             export_, pers, {"ELDADateiCheckBox", "ELDATestDatenCheckBox", "ELDASatzartComboBox"}})},
      {Lohnzettel2Click, b::LohnzettelElda,
       plus({zeitraum, pers,
             {"vonTagEdit", "bisTagEdit", "MitAuslandsTaetPar3CheckBox", "AuslandstaetHilfeLabel",
              "ELDATestDatenCheckBox", "LohnzettelSatzartLabel", "LohnzettelSatzartComboBox"}})},
      {AdressederArbeitssttte1Click, b::Arbeitsstaette,
       plus({zeitraum, pers,
             {"vonTagEdit", "bisTagEdit", "ELDATestDatenCheckBox", "LohnzettelSatzartLabel",
              "LohnzettelSatzartComboBox"}})},
      {D1Click, b::LstDbDzKommSt,
       plus({zeitraum, kst,
             {"KommunalstEdit", "KommunalstLabel", "DBedit", "DBlabel", "DZedit", "DZlabel", "DZButton", "Label7",
              "DGACheckBox", "Label4", "DGAAnzMitarbCBox", "Label5", "Wochen", "DGAabzugEdit", "DGAabzugLabel",
              "Label6", "DGABeitrag", "Label2", "befreitDGA", "ohneFreibetragCB", "KontierungCheckBox"}})},
      {KommunalsteuerJahresbericht1Click, b::KommStErklaerung,
       {"AbfrageJahrEdit", "BisDLabel", "DatumVorschlagenCheckBox", "KommunalstEdit", "KommunalstLabel",
        "DGACheckBox", "ELDADateiCheckBox", "nurStandortEdit", "nurStandortLabel", "SpeedButton3"}},
  };
  // Forwards and backwards, so each report follows others.
  std::vector<const Fall*> folge;
  for (const auto& fall : faelle) folge.push_back(&fall);
  // The way back puts a different report before each launcher than the way out did, which exposes
  // a control that a launcher forgets to hide. At the turn the last launcher runs twice in a row.
  // The pointers stay valid because faelle is const and never grows.
  for (auto it = faelle.rbegin(); it != faelle.rend(); ++it) folge.push_back(&*it);
  for (const Fall* fall : folge) {
    fall->aufruf();
    SCOPED_TRACE(std::string(fall->key));
    EXPECT_TRUE(f->Visible());
    EXPECT_EQ(f->DruckErgebnis->Caption(), fall->key);
    EXPECT_EQ(Sichtbare(*f), fall->sichtbar);
  }
  // The same check box serves both reports under different captions, so a launcher that does not
  // need the XML wording has to put the ELDA wording back.
  KommunalsteuerJahresbericht1Click();
  EXPECT_EQ(f->ELDADateiCheckBox->Caption(), "XML-Datei erstellen");
  Lohnkonten1Click();
  EXPECT_EQ(f->ELDADateiCheckBox->Caption(), "ELDA-Datenträger erstellen");
}

TEST_F(Berichtsfenster, ZeitraumVorschlag) {
  Lohnzettel1Click();  // 7 March, nothing calculated yet
  EXPECT_EQ(f->AbfrageMonatVonEdit->Text(), "3");
  EXPECT_EQ(f->AbfrageMonatBisEdit->Text(), "3");
  // A month already set in Zustand() wins over the current one: 11 gives November instead of
  // March. The payroll accounts ignore it and propose the whole year, 1 to 12.
  Zustand().BerichtsMonatVorschlag = 11;
  D1Click();
  EXPECT_EQ(f->AbfrageMonatVonEdit->Text(), "11");
  Lohnkonten1Click();
  EXPECT_EQ(f->AbfrageMonatVonEdit->Text(), "1");
  EXPECT_EQ(f->AbfrageMonatBisEdit->Text(), "12");
  Lohnzettel2Click();
  EXPECT_EQ(f->bisTagEdit->Text(), "31");

  // Without the tick a launcher leaves the months alone, so 4 and 5 survive the next call. Only
  // the month in Zustand() is still filled in.
  f->DatumVorschlagenCheckBox->SetChecked(false);
  f->AbfrageMonatVonEdit->SetText("4");
  f->AbfrageMonatBisEdit->SetText("5");
  Zustand().BerichtsMonatVorschlag = 0;
  Lohnzettel1Click();
  EXPECT_EQ(f->AbfrageMonatVonEdit->Text(), "4");
  EXPECT_EQ(f->AbfrageMonatBisEdit->Text(), "5");
  EXPECT_EQ(Zustand().BerichtsMonatVorschlag, 3);  // still set from 0 to the current month
}

// "bis Mon" follows "von Mon" while it holds the proposal; what the user typed there stays unless
// it lies before the from-month. The next launcher proposes anew.
TEST_F(Berichtsfenster, BisMonatBleibtWieGewaehlt) {
  // The inputs are pointers to members of the window, applied in the order listed, because the
  // order decides the result. Starting from 3 to 3, typing 1 as from-month pulls the untouched
  // to-month along to 1. With 6 typed first as to-month, from-month 1 leaves it at 6, while
  // from-month 8 lifts it to 8.
  struct Fall {
    const char* name;
    std::vector<std::pair<gui::Edit* TDruOptForm::*, const char*>> getippt;
    const char *von, *bis;
  };
  const std::vector<Fall> faelle = {
      {"der Vorschlag folgt", {{&TDruOptForm::AbfrageMonatVonEdit, "1"}}, "1", "1"},
      {"1 bis 6 vom Ende her getippt", {{&TDruOptForm::AbfrageMonatBisEdit, "6"}, {&TDruOptForm::AbfrageMonatVonEdit, "1"}},
       "1", "6"},
      {"gleich bleibt", {{&TDruOptForm::AbfrageMonatBisEdit, "6"}, {&TDruOptForm::AbfrageMonatVonEdit, "6"}}, "6", "6"},
      {"davor geht nicht", {{&TDruOptForm::AbfrageMonatBisEdit, "6"}, {&TDruOptForm::AbfrageMonatVonEdit, "8"}},
       "8", "8"},
      {"von zuerst, dann bis", {{&TDruOptForm::AbfrageMonatVonEdit, "2"}, {&TDruOptForm::AbfrageMonatBisEdit, "4"}},
       "2", "4"},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.name);
    Lohnzettel1Click();  // proposes March to March
    for (auto [feld, text] : fall.getippt) (f->*feld)->BenutzerSetztText(text);
    EXPECT_EQ(f->AbfrageMonatVonEdit->Text(), fall.von);
    EXPECT_EQ(f->AbfrageMonatBisEdit->Text(), fall.bis);
  }
  // A choice does not outlive its report: the next launcher's proposal follows again, also where
  // the user had typed the month it proposes.
  Lohnzettel1Click();
  // The typed 3 equals the proposal, so the two launches look alike in the fields. Only if the
  // second launch forgets that the user typed it does the to-month follow to 2 afterwards.
  f->AbfrageMonatBisEdit->BenutzerSetztText("3");
  Lohnzettel1Click();
  f->AbfrageMonatVonEdit->BenutzerSetztText("2");
  EXPECT_EQ(f->AbfrageMonatBisEdit->Text(), "2");
}

// A launcher that hides "Export für Excel" also unticks it: the tick never reaches another report.
TEST_F(Berichtsfenster, VerborgenerExportIstAus) {
  Lohnkonten1Click();
  // The click has to reach both the check box and the flag in Zustand(), because the launcher that
  // hides the box is then expected to clear both.
  f->CheckBox1->BenutzerKlick();
  EXPECT_TRUE(Zustand().ExportFuerExcel);
  LohnkontenDetails1Click();
  EXPECT_FALSE(f->CheckBox1->Checked());
  EXPECT_FALSE(Zustand().ExportFuerExcel);
}

TEST_F(Berichtsfenster, EingaberegelnDerFelder) {
  Lohnzettel1Click();
  // An empty year turns into 0, and characters that are not digits are dropped while the rest
  // closes up: "20a22" becomes 2022.
  f->AbfrageJahrEdit->BenutzerSetztText("");
  EXPECT_EQ(f->AbfrageJahrEdit->Text(), "0");
  f->AbfrageJahrEdit->BenutzerSetztText("20a22");
  EXPECT_EQ(f->AbfrageJahrEdit->Text(), "2022");
  f->AbfrageMonatVonEdit->BenutzerSetztText("1x2");
  EXPECT_EQ(f->AbfrageMonatVonEdit->Text(), "12");
  EXPECT_EQ(f->AbfrageMonatBisEdit->Text(), "12");
  // With the proposal switched off the from-month is no longer filtered and the to-month no longer
  // follows. "1x2" stays as typed, and the to-month keeps the 12 from the step before.
  f->DatumVorschlagenCheckBox->SetChecked(false);
  f->AbfrageMonatVonEdit->BenutzerSetztText("1x2");
  EXPECT_EQ(f->AbfrageMonatVonEdit->Text(), "1x2");
  EXPECT_EQ(f->AbfrageMonatBisEdit->Text(), "12");
  f->DatumVorschlagenCheckBox->SetChecked(true);

  Beitragsnachweisung1Click();
  EXPECT_EQ(f->ELDASatzartComboBox->Items(), (std::vector<std::string>{"Storno mBGM", " "}));
  EXPECT_EQ(f->ELDASatzartComboBox->ItemIndex(), -1);
  // A cost centre excludes the ELDA file: typing one unticks the box and hides the record type and
  // the test data box. Emptying the field again does not bring the tick back.
  f->KostenstelleEdit->BenutzerSetztText("7");
  EXPECT_FALSE(f->ELDADateiCheckBox->Checked());
  EXPECT_FALSE(f->ELDASatzartComboBox->Visible());
  EXPECT_FALSE(f->ELDATestDatenCheckBox->Visible());
  f->KostenstelleEdit->BenutzerSetztText("");
  EXPECT_FALSE(f->ELDADateiCheckBox->Checked());

  KommunalsteuerJahresbericht1Click();
  f->ELDADateiCheckBox->BenutzerKlick();
  EXPECT_TRUE(f->ELDATestDatenCheckBox->Visible());
}

TEST_F(Berichtsfenster, DBFeldBeimVerlassenGeprueft) {
  D1Click();
  // The field needs the focus first, since the check runs when it is left and not while typing.
  // Moving to another field triggers it, and "3.9" is refused because a decimal comma is expected.
  f->DBedit->SetFocus();
  f->DBedit->BenutzerSetztText("3.9");
  f->KommunalstEdit->BenutzerFokus();
  EXPECT_EQ(d.dialoge.Meldungen().back(), "'3.9' ist kein gültiger Fließkommawert");
}

TEST_F(Berichtsfenster, OhneFreibetragUndMarke) {
  // The tick is kept as the mere presence of this file for the employer. Opening the report reads
  // it, and unticking deletes the file, so the next opening starts without the tick.
  Schreiben(ordner_ / "DEMO_ohneFreibKommSt.opt", "x");
  D1Click();
  EXPECT_TRUE(f->ohneFreibetragCB->Checked());
  f->ohneFreibetragCB->BenutzerKlick();
  EXPECT_FALSE(Da(ordner_ / "DEMO_ohneFreibKommSt.opt"));
  D1Click();
  EXPECT_FALSE(f->ohneFreibetragCB->Checked());
  EXPECT_EQ(d.dialoge.Meldungen().back(),
            "Hinweis: Prüfen Sie bitte den für Ihr Bundesland aktuellen DZ-Prozentsatz und setzten diesen ein.");
}

TEST_F(Berichtsfenster, GespeicherteOptionenUndDBSatz) {
  // Fields are separated by semicolons, which leaves the comma free for decimals. The line has
  // fourteen fields; the one written on OK has two more, in this edition 3,9 and 2022. Without
  // them the DB field gets the proposal 3,9, neither the 4,5 in second place nor the 9 set by hand
  // before the second opening.
  Schreiben(ordner_ / "DEMODruOpt.dat", "2;4,5;0,36;5;4;0;2;0;0,00;0;0,00;0,00;9;1");
  D1Click();
  f->DBedit->SetText("9");
  D1Click();
  EXPECT_EQ(f->KommunalstEdit->Text(), "2");
  EXPECT_EQ(f->DZedit->Text(), "0,36");
  EXPECT_EQ(f->DGAAnzMitarbCBox->Text(), "5");
  EXPECT_EQ(f->ZeilenEdit->Text(), "9");
  EXPECT_EQ(f->DBedit->Text(), "3,9");
}

// The DB rate is the employer's: 3,9 typed once for a Graz employer without a pay-setting rule is
// proposed at the next opening, also after a restart, and the company summary sheet charges it; an
// employer of its own keeps the edition's proposal. "DGA (Wien)" starts ticked only for an
// address in Vienna, so the Graz employer's levy report has the Vienna levy only when ticked.
TEST_F(Berichtsfenster, DBSatzDesDienstgebersUndDGANurInWien) {
  SetzeAusgabeJahr(2023);
  // Creates an employer with an address, one employee and one payroll record for March 2023 with
  // 10000 gross. The postal code and town decide later whether the Vienna levy starts ticked. An
  // ASSERT in here leaves only the lambda, so the test itself goes on after a failure.
  auto dienstgeber = [&](const std::string& stamm, int32_t plz, const char* ort) {
    Schreiben(ordner_ / (stamm + ".ADR"), "");
    AdressSatz a = test::Satz1();
    a.SetzePlz(plz);
    a.SetzeText(AdressSatz::Ort, ort);
    ASSERT_EQ(AdresseNeu((ordner_ / stamm).string(), a), AdressErgebnis::Gespeichert);
    Schreiben(ordner_ / (stamm + ".PER"), "");
    Schreiben(ordner_ / (stamm + ".ABR"), "");
    PersonalSatz p = PersonalSatz::Neu(1);
    p.SetzeFamName("Huber");
    ASSERT_EQ(SatzSpeichern((ordner_ / stamm).string(), "PER", p), Ergebnis::Erledigt);
    AbrechnungsSatz r = AbrechnungsSatz::Neu();
    r.SetzePersNr(1);
    r.SetzeMonat(3);
    r.SetzeJahr(2023);
    r.SetzeBrutto(10000);
    r.SetzeBruttoGesamt(10000);
    ASSERT_EQ(AbrechnungSpeichern((ordner_ / stamm).string(), "ABR", r, false), Ergebnis::Erledigt);
  };
  // The short name must be set before loading, because DienstgeberDatenLaden takes no argument and
  // has to find the employer through Zustand().
  auto waehlen = [&](const std::string& stamm) {  // as the employer window selects one
    Zustand().DGKurzname = stamm;
    ASSERT_TRUE(DienstgeberDatenLaden());
  };
  // Runs the current report with OK and joins the viewer's lines. Without a viewer the text is
  // empty, so every search for a line fails and the test reports it.
  auto bericht = [&] {
    f->druckOK->BenutzerKlick();
    TDruckShowForm* v = AktuellerBerichtViewer();
    std::string alles;
    if (v)
      for (const auto& z : v->ListBox1->Items()) alles += z + "\n";
    return alles;
  };
  dienstgeber("GRAZ", 8010, "Graz");
  dienstgeber("WIEN", 1070, "Wien");
  waehlen("GRAZ");

  D1Click();
  EXPECT_EQ(f->DBedit->Text(), "3,7");
  EXPECT_FALSE(f->DGACheckBox->Checked());
  f->DBedit->BenutzerSetztText("3,9");
  f->AbfrageJahrEdit->BenutzerSetztText("2023");
  f->AbfrageMonatVonEdit->BenutzerSetztText("3");
  std::string abgaben = bericht();
  // 3.90 % of the 10000.00 gross is 390.00; the proposed 3,7 would give 370.00. Finding this line
  // first also shows that the text is not empty, without which the missing "DGA" below would prove
  // nothing.
  EXPECT_NE(abgaben.find("DB" + std::string(14, ' ') + "3.90 % von     10000.00 =         390.00"), std::string::npos)
      << abgaben;
  EXPECT_EQ(abgaben.find("DGA"), std::string::npos) << abgaben;

  // Ticked by the user, the levy is there; the tick stays while the employer does.
  D1Click();
  EXPECT_EQ(f->DBedit->Text(), "3,9");
  f->DGACheckBox->BenutzerKlick();
  EXPECT_NE(bericht().find("DGA Dienstgeberabgabe (U-Bahn-Steuer) - nur für Wien!"), std::string::npos);
  D1Click();
  EXPECT_TRUE(f->DGACheckBox->Checked());

  // After a restart of the program the window is new: the rate comes from the employer's options.
  DruOptFormFreigeben();
  // Repeats the fixture's setup, as f points to the freed window until it is fetched again.
  std::vector<std::function<void()>> nachher;
  BerichtsaufrufEinrichten(nachher);
  for (auto& n : nachher) n();
  f = DruOptForm();
  Betriebssummenblatt1Click();
  // This report does not show the DB field, yet it has to charge the employer's saved rate. The
  // 390.00 in the sheet shows that 3,9 came from the options and not from the 2023 proposal of
  // 3,7.
  EXPECT_FALSE(f->DBedit->Visible());
  f->AbfrageJahrEdit->BenutzerSetztText("2023");
  f->AbfrageMonatVonEdit->BenutzerSetztText("3");
  std::string blatt = bericht();
  const std::string db = "Dienstgeberbeitrag" + std::string(18, ' ') + "390.00" + std::string(10, ' ') + "0.00" +
                         std::string(10, ' ') + "0.00" + std::string(8, ' ') + "390.00";
  EXPECT_NE(blatt.find(db), std::string::npos) << blatt;
  D1Click();
  EXPECT_EQ(f->DBedit->Text(), "3,9");
  EXPECT_FALSE(f->DGACheckBox->Checked());

  // A Vienna employer: its own rate (the proposal) and the Vienna levy ticked from the start.
  waehlen("WIEN");
  D1Click();
  EXPECT_EQ(f->DBedit->Text(), "3,7");
  EXPECT_TRUE(f->DGACheckBox->Checked());
  // Going back to the first employer shows that opening the report for the second one, with its
  // 3,7, has not overwritten the saved 3,9.
  waehlen("GRAZ");
  D1Click();
  EXPECT_EQ(f->DBedit->Text(), "3,9");
  EXPECT_FALSE(f->DGACheckBox->Checked());
}

// OK runs the report and shows it: the viewer holds the report's lines, the copies are written,
// the options saved, the window closed.
TEST_F(Berichtsfenster, OKBisZumViewer) {
  // Replaces the built generator, so the test controls the exact bytes of varn.doc. The form feed
  // before "Seite 2" has to appear as three lines with one space in the viewer, and "Ende" has to
  // survive without a line end.
  GeneratorRegistrieren(generatoren::DNAdressenDrucken, [](const BerichtsAufruf& a) {
    std::ofstream(a.ordner / "varn.doc", std::ios::binary) << "Dienstnehmer-Adressen\r\n\fSeite 2\r\nEnde";
    return BerichtsErgebnis{};
  });
  MitarbeiterAdressen1Click();
  f->druckOK->BenutzerKlick();
  EXPECT_FALSE(f->Visible());
  TDruckShowForm* v = AktuellerBerichtViewer();
  ASSERT_NE(v, nullptr);
  EXPECT_TRUE(v->Visible());
  EXPECT_EQ(v->ListBox1->Items(),
            (std::vector<std::string>{"Dienstnehmer-Adressen", " ", " ", " ", "Seite 2", "Ende"}));
  EXPECT_EQ(v->SchriftgradComboBox->Text(), "10");
  EXPECT_EQ(v->ListBox1->Font().Size, 10);
  EXPECT_FALSE(v->SpeedButton6->Visible());
  EXPECT_TRUE(Da(ordner_ / "VARN.TXT"));
  EXPECT_TRUE(Da(ordner_ / "VARN.HTM"));
  // OK saves the whole option line even though this report shows none of the optional controls, so
  // the hidden fields must hold valid values too.
  EXPECT_EQ(Lesen(ordner_ / "DEMODruOpt.dat"), "3;4,5;0,42;1;4;0;2;0;0,00;0;0,00;0,00;6;0;3,9;2022");
}

// The payroll accounts, which the viewer recommends to print in landscape, start the print dialog
// so; an employee list does not.
TEST_F(Berichtsfenster, BreiterBerichtDrucktQuer) {
  // Both generators write the same text, so the page orientation can depend only on the report
  // chosen. The two print jobs are compared in the order of the clicks.
  for (auto gen : {generatoren::LohnkontoDrucken, generatoren::DNAdressenDrucken})
    GeneratorRegistrieren(gen, [](const BerichtsAufruf& a) {
      std::ofstream(a.ordner / "varn.doc", std::ios::binary) << "Bericht\r\n";
      return BerichtsErgebnis{};
    });
  Lohnkonten1Click();
  f->druckOK->BenutzerKlick();
  AktuellerBerichtViewer()->SpeedButton13->BenutzerKlick();
  MitarbeiterAdressen1Click();
  f->druckOK->BenutzerKlick();
  AktuellerBerichtViewer()->SpeedButton13->BenutzerKlick();
  ASSERT_EQ(d.drucker.Auftraege.size(), 2u);
  EXPECT_EQ(d.drucker.Auftraege[0].lage, Seitenlage::Querformat);
  EXPECT_EQ(d.drucker.Auftraege[1].lage, Seitenlage::Hochformat);
}

// A generator that is built runs from the window with the window's values: the address list of
// one employee reaches the viewer.
TEST_F(Berichtsfenster, GebauterGeneratorBisZumViewer) {
  Schreiben(ordner_ / "DEMO.PER", "");
  PersonalSatz p = PersonalSatz::Neu(7);
  p.SetzeFamName("Maier");
  p.SetzeVorname("Anna");
  p.SetzeOrt("Wien");
  ASSERT_EQ(SatzSpeichern((ordner_ / "DEMO").string(), "PER", p), Ergebnis::Erledigt);
  MitarbeiterAdressen1Click();
  f->druckOK->BenutzerKlick();
  TDruckShowForm* v = AktuellerBerichtViewer();
  // If no viewer appears, the recorded dialog texts go into the failure message, as a refused
  // report explains itself there.
  ASSERT_NE(v, nullptr) << ::testing::PrintToString(d.dialoge.Texte());
  std::string alles;
  for (const auto& z : v->ListBox1->Items()) alles += z + "\n";
  EXPECT_NE(alles.find("Maier"), std::string::npos) << alles;
  EXPECT_NE(alles.find("Wien"), std::string::npos) << alles;
  // The text copy is the report itself, byte for byte.
  EXPECT_EQ(Lesen(ordner_ / "VARN.TXT"), Lesen(ordner_ / "varn.doc"));
}

// The payslip runs from its menu item with the window's month, after the pre-check that finds
// nobody missing, and its letter reaches the viewer.
TEST_F(Berichtsfenster, LohnzettelBisZumViewer) {
  Schreiben(ordner_ / "DEMO.PER", "");
  Schreiben(ordner_ / "DEMO.ABR", "");
  PersonalSatz p = PersonalSatz::Neu(7);
  p.SetzeFamName("Maier");
  p.SetzeVorname("Anna");
  ASSERT_EQ(SatzSpeichern((ordner_ / "DEMO").string(), "PER", p), Ergebnis::Erledigt);
  AbrechnungsSatz r = AbrechnungsSatz::Neu();
  // The record has to match on three points: employee number 7 and the window's proposed month and
  // year, March 2022. With another month the report would have nothing for this employee, and the
  // pre-check could ask a question.
  r.SetzePersNr(7);
  r.SetzeMonat(3);
  r.SetzeJahr(2022);
  r.SetzeAuszahlungsbetrag(1234);
  ASSERT_EQ(AbrechnungSpeichern((ordner_ / "DEMO").string(), "ABR", r, false), Ergebnis::Erledigt);
  Lohnzettel1Click();
  f->druckOK->BenutzerKlick();
  TDruckShowForm* v = AktuellerBerichtViewer();
  ASSERT_NE(v, nullptr) << ::testing::PrintToString(d.dialoge.Texte());
  std::string alles;
  for (const auto& z : v->ListBox1->Items()) alles += z + "\n";
  EXPECT_NE(alles.find("     Anna Maier\n"), std::string::npos) << alles;
  EXPECT_NE(alles.find("Abrechnungsmonat: 3 / 2022\n"), std::string::npos) << alles;
  EXPECT_NE(alles.find("Auszahlungsbetrag:" + std::string(26, ' ') + "     1234.00\n"), std::string::npos) << alles;
  // Only the store's confirmation of the new employee: no pre-check question, no message.
  EXPECT_EQ(d.dialoge.Texte(), std::vector<std::string>{"Datensatz wurde hinzugefügt!"});
}

TEST_F(Berichtsfenster, NochNichtGebauterBericht) {
  // The company summary sheet uses the same generator as the payroll accounts, so emptying that
  // one registration is enough. OK then has to give a message and must not call the empty
  // function.
  GeneratorRegistrieren(generatoren::LohnkontoDrucken, {});
  Betriebssummenblatt1Click();
  f->druckOK->BenutzerKlick();
  auto m = d.dialoge.Meldungen();
  EXPECT_NE(std::find(m.begin(), m.end(), "Dieser Bericht ist in dieser Version noch nicht verfügbar."), m.end());
}

TEST_F(Berichtsfenster, StornoFrageMarkiertPersonalnummer) {
  Beitragsnachweisung1Click();
  f->ELDASatzartComboBox->BenutzerWaehlt("Storno mBGM");
  f->nurEinePersNrEdit->BenutzerSetztText("00");
  // The question is answered with No. OK then stops before anything is saved: the window stays
  // open, the employee number is marked yellow, and no option file exists.
  d.dialoge.ErwarteNein("Storno");
  f->druckOK->BenutzerKlick();
  EXPECT_TRUE(f->Visible());
  EXPECT_EQ(f->nurEinePersNrEdit->Color(), gui::clYellow);
  EXPECT_FALSE(Da(ordner_ / "DEMODruOpt.dat"));
}

// Each viewer prints and opens the report it shows, also after a newer one was made; closed
// viewers are freed.
TEST_F(Berichtsfenster, ViewerHaeltSeinenBericht) {
  // Overwrites varn.doc each time, so the older viewer can only show its own report later if it
  // keeps the text itself.
  auto bericht = [&](const std::string& text) {
    Schreiben(ordner_ / "varn.doc", text);
    return BerichtAnzeigen();
  };
  TDruckShowForm* alt = bericht("Alter Bericht\r\n");
  TDruckShowForm* neu = bericht("Neuer Bericht\r\n");
  ASSERT_TRUE(alt && neu);
  EXPECT_EQ(AktuellerBerichtViewer(), neu);
  alt->SpeedButton13->BenutzerKlick();
  ASSERT_EQ(d.drucker.Auftraege.size(), 1u);
  EXPECT_EQ(d.drucker.Auftraege[0].seiten[0].texte[0].text, "Alter Bericht");
  // Opening the text file from the older viewer first writes VARN.TXT again with that viewer's
  // report. Otherwise the shell would open the copy of the newer one.
  alt->SpeedButton12->BenutzerKlick();
  EXPECT_EQ(Lesen(ordner_ / "VARN.TXT"), "Alter Bericht\r\n");
  ASSERT_FALSE(d.shell.Aufrufe.empty());
  EXPECT_EQ(fs::path(d.shell.Aufrufe.back().ziel).filename(), "VARN.TXT");

  // Only the difference is checked, so viewers left open elsewhere do not matter. Two are closed
  // and one is opened, which gives one less than before. The count is taken after the new viewer,
  // by which time the closed ones must be gone.
  size_t vorher = BerichtViewerAnzahl();
  alt->SpeedButton5->BenutzerKlick();
  neu->BenutzerSchliesst();
  EXPECT_EQ(Lesen(ordner_ / "BerichtFont.dat"), "Lucida Console");
  bericht("Dritter\r\n");
  EXPECT_EQ(BerichtViewerAnzahl(), vorher - 1);
}

// The PDF of an older viewer holds the report that viewer shows.
TEST_F(Berichtsfenster, PdfDesAelterenViewers) {
  Schreiben(ordner_ / PDFHinweisMarker, "x");
  Schreiben(ordner_ / "varn.doc", "Alter Bericht\r\n");
  TDruckShowForm* alt = BerichtAnzeigen();
  Schreiben(ordner_ / "varn.doc", "Neuer Bericht\r\n");
  ASSERT_TRUE(alt && BerichtAnzeigen());
  d.formulare.Erwarte("PDFSpeichernUnterForm", [](gui::Form& f) {
    auto& s = dynamic_cast<TPDFSpeichernUnterForm&>(f);
    // Emptied first, so that the name is exactly "alt" whatever the window proposed. The extension
    // .PDF is added on saving.
    s.DateiNameEdit->SetText("");
    s.DateiNameEdit->BenutzerTippt("alt");
    s.Button1->BenutzerKlick();
  });
  alt->SpeedButton11->BenutzerKlick();
  std::string text = test::PDFText(ordner_ / "alt.PDF");
  EXPECT_NE(text.find("Alter Bericht"), std::string::npos) << text;
  EXPECT_EQ(text.find("Neuer Bericht"), std::string::npos) << text;
}

TEST_F(Berichtsfenster, SchriftUndGroesseImViewer) {
  Schreiben(ordner_ / "BerichtFont.dat", "alt;DejaVu Sans Mono;");
  Schreiben(ordner_ / "varn.doc", "A\r\n");
  TDruckShowForm* v = BerichtAnzeigen();
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->ListBox1->Font().Name, "DejaVu Sans Mono");
  // One entry for each size from 6 to 18.
  EXPECT_EQ(v->SchriftgradComboBox->Items().size(), 13u);
  v->SchriftgradComboBox->BenutzerSetztText("12");
  EXPECT_EQ(v->ListBox1->Font().Size, 12);
  v->SchriftgradComboBox->BenutzerSetztText("x");
  EXPECT_EQ(d.dialoge.Meldungen().back(), "'x' ist kein gültiger Integerwert");
  // "0" is a valid integer, so typing it brings no message. The range is checked on printing,
  // which is refused before a job reaches the printer.
  v->SchriftgradComboBox->BenutzerSetztText("0");
  v->SpeedButton13->BenutzerKlick();
  EXPECT_EQ(d.dialoge.Meldungen().back(), "'0' ist keine gültige Schriftgröße (6 bis 18)");
  EXPECT_TRUE(d.drucker.Auftraege.empty());
  // Choosing the standard font changes the display but not the saved setting, so BerichtFont.dat
  // still names the other font when the window is resized.
  v->FontCombobox->BenutzerWaehlt("... Standard-Schrift");
  EXPECT_EQ(v->ListBox1->Font().Name, "Lucida Console");
  v->BenutzerGroesse(900, 600);  // a resize brings back the saved font
  EXPECT_EQ(v->ListBox1->Font().Name, "DejaVu Sans Mono");
  v->Close();
}

TEST_F(Berichtsfenster, DokumenteDesProgramms) {
  fs::create_directory(ordner_ / "html");
  Schreiben(ordner_ / "html" / "cendrol.HTM", "x");
  // The name is found although its case differs in both parts and it uses a backslash; the result
  // carries the spelling found on disk.
  EXPECT_EQ(ProgrammDokument("HTML\\Cendrol.htm"), ordner_ / "html" / "cendrol.HTM");
  // Neither here nor beside the program: the data folder's name, which the shell reports as missing.
  EXPECT_EQ(ProgrammDokument("Tessra_Handbuch.pdf"), ordner_ / "Tessra_Handbuch.pdf");
}

// From the main window's menu to the viewer.
TEST_F(Berichtsfenster, AusDemMenueInDenViewer) {
  Schreiben(ordner_ / "DEMO.ADR", std::string(4136, '\0'));
  GeneratorRegistrieren(generatoren::DNGeburtsdatenDrucken, [](const BerichtsAufruf& a) {
    std::ofstream(a.ordner / "varn.doc", std::ios::binary) << "Geburtsdaten\r\n";
    return BerichtsErgebnis{};
  });
  auto h = gui::Erzeuge<THauptmenue>();
  h->Show();
  // The menu item has to open the same window that the fixture holds in f, so the checks can go on
  // using f.
  h->MitarbeiterGeburtstagsliste1->BenutzerKlick();
  ASSERT_TRUE(f->Visible());
  EXPECT_EQ(f->DruckErgebnis->Caption(), b::DNGeburtsdaten);
  f->druckOK->BenutzerKlick();
  ASSERT_NE(AktuellerBerichtViewer(), nullptr);
  EXPECT_EQ(AktuellerBerichtViewer()->ListBox1->Items(), std::vector<std::string>{"Geburtsdaten"});
  h->Label8->BenutzerKlick();  // the side label of the payslip runs its launcher
  EXPECT_EQ(f->DruckErgebnis->Caption(), b::Lohnabrechnung);
  h.reset();
}

}  // namespace
}  // namespace tessra
