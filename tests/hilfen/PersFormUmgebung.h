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
#include "payroll/fenster/PersForm.h"
#include "payroll/programm/PersFormModul.h"
#include "platform/Uhr.h"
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

  Dialogskript d;  // before the window: it installs the dialogs and the form host
  std::unique_ptr<TPersForm> form;
};

}  // namespace tessra::test
