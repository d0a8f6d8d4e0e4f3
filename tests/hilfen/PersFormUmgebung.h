#pragma once
// The employee window in a fresh data folder: employer DEMO, the 2023 edition,
// 15 March 2023, scripted dialogs and an empty payroll file. FensterOeffnen()
// makes the window as the program does (its module creates it, the main
// window prepares it before showing) on the employee file as the test left it.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/zustand/Ausgabe.h"
#include "app/zustand/Befehle.h"
#include "app/zustand/Zustand.h"
#include "elda/Lohnzettel.h"
#include "elda/MBGM.h"
#include "payroll/fenster/PersForm.h"
#include "payroll/fenster/PersFormLohnarten.h"
#include "payroll/programm/PersFormModul.h"
#include "platform/Uhr.h"
#include "reports/monthly/Lohnabrechnung.h"
#include "store/AbrechnungsSatz.h"
#include "store/Satzdatei.h"
#include "tests/hilfen/Arbeitsordner.h"
#include "tests/hilfen/Dialogskript.h"

namespace tessra::test {

class PersFormUmgebung : public Arbeitsordner {
 protected:
  void SetUp() override {
    Arbeitsordner::SetUp();
    SetzeAusgabeJahr(2023);
    SetzeTestUhr(Zeitpunkt{2023, 3, 15, 9, 0, 0, 0});
    Zustand().DGKurzname = "DEMO";
    Zustand().NeueDNHinweisZeigen = false;
    Schreib("DEMO.ABR", "");
  }
  void TearDown() override {
    form.reset();
    Befehlstabelle().PersFormZeigen = nullptr;
    SetzeTestUhr(std::nullopt);
    Arbeitsordner::TearDown();
  }
  void FensterOeffnen() {
    form.reset();
    std::vector<std::function<void()>> nachWartenForm;
    PersFormModulEinrichten(nachWartenForm);
    for (auto& anlegen : nachWartenForm) anlegen();
    form.reset(PersForm());
    form->ZumZeigenVorbereiten();
    form->Show();
  }
  gui::Edit& E(const std::string& name) { return form->Finde<gui::Edit>(name); }
  // The runs of the payroll file as its bytes stand.
  std::vector<AbrechnungsSatz> Laeufe() {
    auto roh = Lies("DEMO.ABR");
    std::vector<AbrechnungsSatz> v;
    for (size_t o = 0; o + AbrechnungsSatz::GROESSE <= roh.size(); o += AbrechnungsSatz::GROESSE)
      v.emplace_back(roh.data() + o);
    return v;
  }

  // A new employee Huber, B002, salaried, with the salary typed; the month of the year chosen.
  void Eingeben(int monat, const char* gehalt, const char* jahr = "2023") {
    E("FamNameEdit").BenutzerSetztText("Huber");
    E("mBSGRedit").BenutzerSetztText("B002");
    Monat(monat, jahr);
    E("GehaltEdit").BenutzerSetztText(gehalt);
  }
  void Monat(int monat, const char* jahr = "2023") {
    form->MonatComboBox->BenutzerWaehlt(std::to_string(monat));
    form->JahrComboBox->BenutzerWaehlt(jahr);
  }
  // "Berechnen" of a new run, or of the shown one after "Ja" to the question; the run stored last.
  AbrechnungsSatz Berechnen(bool ueberschreiben = false) {
    const size_t vorher = Laeufe().size();
    if (ueberschreiben) d.Ja();
    form->BerechnenButon->BenutzerKlick();
    auto l = Laeufe();
    EXPECT_EQ(l.size(), vorher + (ueberschreiben ? 0 : 1)) << ::testing::PrintToString(d.texte());
    return l.empty() ? AbrechnungsSatz() : l.back();
  }
  // Opens "mehr Lohnarten" from the employee window, types the rows (code, count, rate) and closes it.
  struct Lohnartzeile {
    const char* code;
    const char* anzahl;
    const char* satz;
  };
  TPersFormLohnarten& Zeilen(std::vector<Lohnartzeile> zeilen) {
    TPersFormLohnarten& l = form->PersFormLohnarten();
    d.dienste.formulare.Erwarte("PersFormLohnarten", [&l, zeilen](gui::Form&) {
      int i = 1;
      for (const Lohnartzeile& z : zeilen) {
        l.CodeEdit[i]->BenutzerFokus();
        l.CodeEdit[i]->BenutzerSetztText(z.code);
        l.AnzahlEdit[i]->BenutzerFokus();  // leaving the code takes over text and ticks
        l.AnzahlEdit[i]->BenutzerSetztText(z.anzahl);
        l.SatzEdit[i]->BenutzerFokus();
        l.SatzEdit[i]->BenutzerSetztText(z.satz);
        ++i;
      }
      l.SchliessenButton->BenutzerKlick();
    });
    form->SpeedButton24->BenutzerKlick();
    return l;
  }

  // The payslips of a month of 2023 as the report writes them.
  std::string Lohnzettel(int monat) {
    MonatsberichtAuftrag a;
    a.stem = "DEMO";
    a.von = a.bis = monat;
    a.jahr = 2023;
    a.berichtDatei = "varn.doc";
    EXPECT_TRUE(BerichtLohnabrechnung(a).geschrieben);
    return LiesText("varn.doc");
  }
  // The mBGM listing of a month of 2023 as the report writes it.
  std::string MBGMListe(int monat) {
    MBGMOptionen o;
    o.datenordner = std::filesystem::current_path();
    o.programmordner = std::filesystem::current_path();
    o.berichtDatei = "varn.doc";
    o.kurzname = "DEMO";
    o.monat = monat;
    o.jahr = 2023;
    o.ausgabe = &LaufendeAusgabewerte();
    o.startDatumTTMMJJJJ = "15032023";
    MBGMErgebnis e = MBGMErstellen(o);
    EXPECT_FALSE(e.eldaDatei.empty()) << ::testing::PrintToString(e.meldungen);
    return LiesText("varn.doc");
  }
  // The last word of the first line that holds `was` (after it), "" when none does.
  static std::string LetztesWort(const std::string& text, const std::string& was) {
    size_t p = text.find(was);
    if (p == std::string::npos) return "";
    std::string z = text.substr(p, text.find_first_of("\r\n", p) - p);
    while (!z.empty() && z.back() == ' ') z.pop_back();
    return z.substr(z.find_last_of(' ') + 1);
  }

  // The annual wage slips of 2023 for the whole employer: their list of amounts "LZ.TXT".
  std::string JahresLohnzettel() {
    LohnzettelOptionen l;
    l.datenordner = std::filesystem::current_path();
    l.kurzname = "DEMO";
    l.jahr = 2023;
    l.ausgabeJahr = 2023;
    l.startDatumTTMMJJJJ = "15032023";
    const LohnzettelErgebnis e = LohnzettelElda(l);
    EXPECT_TRUE(e.geschrieben) << ::testing::PrintToString(e.meldungen);
    return LiesText(LZ_TXT);
  }

  Dialogskript d;  // before the window: it installs the dialogs and the form host
  std::unique_ptr<TPersForm> form;
};

}  // namespace tessra::test
