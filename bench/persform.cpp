// The employee window on a large employer (10,000 employees, 120,000 payroll
// runs), in the component model without a screen: opening it (build, lists,
// first employee with his run) and stepping to the next employee, next to one
// sequential read of the payroll file as the yardstick.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "app/zustand/Ausgabe.h"
#include "app/zustand/Zustand.h"
#include "bench/Lesen.h"
#include "payroll/fenster/PersForm.h"
#include "platform/Attrappen.h"
#include "store/Abrechnungsdaten.h"
#include "store/Personal.h"
#include "store/Schluesselindex.h"

using namespace tessra;
namespace fs = std::filesystem;

namespace {

constexpr int DN = 10000;
constexpr int LAEUFE = 120000;

struct Daten {
  fs::path dir, alt;
  attrappe::TestDienste dienste;
  Daten() {
    alt = fs::current_path();
    dir = fs::temp_directory_path() / ("tessra_bench_pf_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::current_path(dir);
    SetzeStoreMeldungsZiel([](const std::string&) {});
    SetzeAusgabeJahr(2023);
    Zustand().DGKurzname = "GROSS";
    Zustand().NeueDNHinweisZeigen = false;
    std::ofstream per("GROSS.PER", std::ios::binary);
    for (int i = 1; i <= DN; ++i) {
      PersonalSatz s = PersonalSatz::Neu(i);
      s.SetzeFamName("Nachname" + std::to_string(i));
      s.SetzemBSGR("B002");
      s.SetzeGehalt(Dezimal::AusCent(250000 + i));
      per.write(reinterpret_cast<const char*>(s.Daten()), PersonalSatz::GROESSE);
    }
    std::ofstream abr("GROSS.ABR", std::ios::binary);
    for (int m = 1; m <= 12; ++m)
      for (int i = 1; i <= LAEUFE / 12; ++i) {
        AbrechnungsSatz a = AbrechnungsSatz::Neu();
        a.SetzePersNr(i);
        a.SetzeMonat(m);
        a.SetzeJahr(2023);
        a.SetzeBrutto(Dezimal::AusCent(250000 + i));
        abr.write(reinterpret_cast<const char*>(a.Daten()), AbrechnungsSatz::GROESSE);
      }
  }
  ~Daten() {
    fs::current_path(alt);
    fs::remove_all(dir);
  }
};

Daten& D() {
  static Daten d;
  return d;
}


// Build the window (its creation fills the lists), open it as the main
// window does (pick list and a new employee's defaults again), choose June
// 2023 and load the first employee with his run.
std::unique_ptr<TPersForm> Oeffnen() {
  auto f = gui::Erzeuge<TPersForm>();
  f->PersonalListeFuellen();
  f->NeuerDNVorbelegen();
  f->Show();
  f->MonatComboBox->BenutzerWaehlt("6");
  f->JahrComboBox->BenutzerWaehlt("2023");
  f->SpeedButton17Click();
  return f;
}

void BM_ABR_SequentiellLesen(benchmark::State& st) {
  D();
  for (auto _ : st) benchmark::DoNotOptimize(bench::Lesen("GROSS.ABR"));
}

// Opening with the store's indexes already built (the usual case: every
// opening after the first in a session).
void BM_FensterOeffnen(benchmark::State& st) {
  D();
  Oeffnen();
  for (auto _ : st) benchmark::DoNotOptimize(Oeffnen());
}

// The first opening after the program started: the indexes come from the
// index files beside the record files.
void BM_FensterOeffnenErstesMal(benchmark::State& st) {
  D();
  Oeffnen();
  for (auto _ : st) {
    IndizesVerwerfen();
    benchmark::DoNotOptimize(Oeffnen());
  }
}

// The first opening on files without index files (data of an older version,
// or files changed since): the indexes are built by scanning and written.
void BM_FensterOeffnenOhneIndexdateien(benchmark::State& st) {
  D();
  for (auto _ : st) {
    st.PauseTiming();
    IndizesVerwerfen();
    fs::remove("GROSS.PER.idx");
    fs::remove("GROSS.ABR.idx");
    st.ResumeTiming();
    benchmark::DoNotOptimize(Oeffnen());
  }
}

void BM_NaechsterDienstnehmer(benchmark::State& st) {
  D();
  auto f = Oeffnen();
  for (auto _ : st) {
    if (f->PersNrEdit->Text() == std::to_string(DN)) f->SpeedButton17Click();
    f->SpeedButton15Click();
  }
  if (f->Finde<gui::Edit>("BruttoEdit").Text() == "0") st.SkipWithError("kein Lauf geladen");
}

}  // namespace

BENCHMARK(BM_ABR_SequentiellLesen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FensterOeffnen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FensterOeffnenErstesMal)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FensterOeffnenOhneIndexdateien)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NaechsterDienstnehmer)->Unit(benchmark::kMillisecond);
