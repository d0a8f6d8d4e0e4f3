#pragma once
// The main window with the commands and small windows of its module installed, in a fresh data
// folder for employer "DEMO" on a day without an update reminder.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "app/Ausgabe.h"
#include "app/Befehle.h"
#include "app/Einstellungen.h"
#include "platform/Uhr.h"
#include "tests/hilfen/Arbeitsordner.h"
#include "ui/Dozerevadorodaz.h"
#include "ui/Hauptmenuebefehle.h"

namespace tessra::test {

class Befehlsumgebung : public Arbeitsordner {
 protected:
  void SetUp() override {
    Arbeitsordner::SetUp();
    SetzeTestUhr(Zeitpunkt{2023, 5, 17, 9, 30, 0, 0});  // May: no update reminder
    EinstellungenLaden();
    Zustand().DGKurzname = "DEMO";
    Schreib("DEMO.PER", "");
    Schreib("DEMO.ABR", "");
    Schreib("DEMO.ADR", std::string(4136, '\0'));
  }
  // Installs the commands; with the windows of the whole run created as at start-up.
  void Einrichten(bool startfenster) {
    std::vector<std::function<void()>> nachHauptmenue;
    HauptmenueBefehleEinrichten(nachHauptmenue);
    if (startfenster)
      for (auto& anlegen : nachHauptmenue) anlegen();
  }
  void TearDown() override {
    fenster.reset();
    HauptmenueBefehleAbbauen();
    Befehlstabelle() = {};
    SetzeTestUhr(std::nullopt);
    SetzeAusgabeJahr(2023);
    Arbeitsordner::TearDown();
  }
  THauptmenue& Zeigen() {
    fenster = gui::Erzeuge<THauptmenue>();
    fenster->Show();
    return *fenster;
  }
  std::unique_ptr<THauptmenue> fenster;
};

}  // namespace tessra::test
