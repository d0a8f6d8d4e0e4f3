#pragma once
// The program started as main starts it, in an empty data folder (the 2023 edition, 17 May 2023: no
// update reminder), with the user played in its shown main window; the windows of the start live
// until the played start ends.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/zustand/Ausgabe.h"
#include "app/zustand/Befehle.h"
#include "platform/Uhr.h"
#include "store/AbrechnungsSatz.h"
#include "tests/hilfen/Arbeitsordner.h"
#include "tests/hilfen/Dialogskript.h"
#include "tests/ui/Startfenster.h"
#include "ui/fenster/Hauptmenuebefehle.h"
#include "ui/programm/Programmablauf.h"

namespace tessra::test {

class Programmstart : public Arbeitsordner {
 protected:
  void SetUp() override {
    Arbeitsordner::SetUp();
    SetzeAusgabeJahr(2023);
    SetzeTestUhr(Zeitpunkt{2023, 5, 17, 9, 30, 0, 0});  // May: no update reminder
  }
  void TearDown() override {
    Beenden();
    HauptmenueBefehleAbbauen();
    Befehlstabelle() = {};
    SetzeTestUhr(std::nullopt);
    Arbeitsordner::TearDown();
  }
  static void Beenden() { StartfensterFreigeben(); }
  // Starts the program as main does and plays the user in the shown main window; returns the texts
  // shown before the main window was.
  std::vector<std::string> Starten(Dialogskript& d, const std::function<void(THauptmenue&)>& spiel) {
    Beenden();
    HauptmenueBefehleAbbauen();
    Befehlstabelle() = {};
    ZustandZuruecksetzen();
    std::vector<std::string> vorher;
    Startfenster s;
    ModuleEinrichten(s);
    EXPECT_EQ(TessraStarten(s,
                            [&](gui::Form& f) {
                              vorher = d.texte();
                              f.Show();
                              spiel(static_cast<THauptmenue&>(f));
                            }),
              0);
    Beenden();
    return vorher;
  }
  static std::vector<AbrechnungsSatz> Laeufe() {
    auto roh = Lies("DEMO.ABR");
    std::vector<AbrechnungsSatz> v;
    for (size_t o = 0; o + AbrechnungsSatz::GROESSE <= roh.size(); o += AbrechnungsSatz::GROESSE)
      v.emplace_back(roh.data() + o);
    return v;
  }
};

}  // namespace tessra::test
