#pragma once
// The main window in a fresh data folder for one employer (its empty files) on a day without an
// update reminder; the commands and small windows of its module installed on request.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/fach/Einstellungen.h"
#include "app/zustand/Ausgabe.h"
#include "app/zustand/Befehle.h"
#include "platform/Uhr.h"
#include "tests/hilfen/Arbeitsordner.h"
#include "ui/fenster/Dozerevadorodaz.h"
#include "ui/fenster/Hauptmenuebefehle.h"

namespace tessra::test {

class Befehlsumgebung : public Arbeitsordner {
 protected:
  explicit Befehlsumgebung(std::string stamm = "DEMO") : stamm_(std::move(stamm)) {}
  void SetUp() override {
    Arbeitsordner::SetUp();
    SetzeTestUhr(Zeitpunkt{2023, 5, 17, 9, 30, 0, 0});  // May: no update reminder
    EinstellungenLaden();
    Zustand().DGKurzname = stamm_;
    Schreib(stamm_ + ".PER", "");
    Schreib(stamm_ + ".ABR", "");
    Schreib(stamm_ + ".ADR", std::string(4136, '\0'));  // a missing one is reported at creation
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

 private:
  std::string stamm_;
};

}  // namespace tessra::test
