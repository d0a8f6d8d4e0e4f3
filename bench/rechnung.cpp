// One month's gross-to-net calculation of one employee with a full year's
// history: December with eleven stored months, a June special payment and a
// December special payment.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "payroll/fach/Abrechnung.h"
#include "payroll/fach/AbrechnungsdateiHistorie.h"
#include "payroll/fach/Ausgabewerte.h"
#include "store/Abrechnungsdaten.h"
#include "store/Eingabe.h"
#include "tests/hilfen/Fensterstart.h"

using namespace tessra;

namespace {

// Times the same December calculation with two sources of history, one held in memory and one read
// through a payroll file, so that their difference shows the cost of the file. Both benchmarks
// prepare their history first and then hand it to Rechnen(), which repeats the calculation on a
// fresh copy of the form. The earlier months come from Monat() in both cases, so the amounts are
// equal. Questions are answered No and messages dropped, so no calculation waits for a user.
struct Still : Rueckfragen {
  void Meldung(const std::string&) override {}
  bool Frage(const std::string&) override { return false; }
};

// The employee window as the program opens it for a new employee, with what the user types.
Formularfelder Dezember() {
  // The start fields come from the test helper; the lines below overwrite some of them as text
  // with a decimal comma, as typed.
  Formularfelder f = test::PersFormStartfelder();
  f.SetzeText("GehaltEdit", "3250,50");
  f.SetzeText("mBSGRedit", "B002");
  f.SetzeText("MonatComboBox", "12");
  f.SetzeText("JahrComboBox", "2023");
  f.SetzeText("SonderzahlungEdit", "3250,50");
  f.SetzeText("SachbezuegeEdit", "120");
  f.SetzeText("Ueberstunden50Edit", "6");
  f.SetzeText("StundenlohnEdit", "28,40");
  f.SetzeHaken("BMVGcheckBox", true);
  return f;
}

FruehererLauf Monat(int m) {
  FruehererLauf l;
  l.Monat = m;
  l.Brutto = *ZahlAusText("3250,50");
  l.SachbezuegeAbre = Dezimal(120);
  // Only June has a special payment, and the whole of it counts as within the sixth, as both
  // fields get the same amount.
  if (m == 6) {
    l.Sonderzahlung = l.InnerhSechstel = *ZahlAusText("3250,50");
    l.SV_DN_SZ_Gesamt = *ZahlAusText("556,49");
    l.LstFreibetragSZ = Dezimal(620);
  }
  return l;
}

void Rechnen(benchmark::State& state, AbrechnungsHistorie& h) {
  const Formularfelder vorlage = Dezember();
  Still still;
  for (auto _ : state) {
    // The calculation puts its results into the form, so each pass starts from the untouched
    // template; the copy is part of the measured time.
    Formularfelder f = vorlage;
    Lohnabrechnung a(Ausgabe2023(), f, h, still);
    if (a.AbrechnungBerechnen() != Rechenergebnis::Berechnet) state.SkipWithError("nicht berechnet");
    // Reading the payout field uses the result, so the compiler cannot drop the work.
    benchmark::DoNotOptimize(f.Text("AuszahlungsbetragEdit"));
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_MonatMitJahresHistorie(benchmark::State& state) {
  HistorieImSpeicher h;
  // Stops at November, as December is the month being calculated.
  for (int m = 1; m <= 11; ++m) h.Hinzufuegen(1, 2023, Monat(m));
  Rechnen(state, h);
}
BENCHMARK(BM_MonatMitJahresHistorie);

// The same with the history read from a payroll file of 40 employees over two years.
void BM_MonatMitAbrechnungsdatei(benchmark::State& state) {
  namespace fs = std::filesystem;
  fs::path ordner = fs::temp_directory_path() / ("tessra_bench_" + std::to_string(::getpid()));
  fs::create_directories(ordner);
  const std::string stamm = (ordner / "BENCH").string();
  { std::ofstream(Dateiname(stamm, "ABR"), std::ios::binary); }
  // 12 months of the first year and 11 of the second for 40 employees make 480 + 440 = 920
  // records, of which 23 belong to any one employee.
  for (int jahr : {2022, 2023})
    for (int m = 1; m <= (jahr == 2023 ? 11 : 12); ++m)
      for (int p = 1; p <= 40; ++p) {
        FruehererLauf l = Monat(m);
        AbrechnungsSatz s = AbrechnungsSatz::Neu();
        s.SetzePersNr(p);
        s.SetzeMonat(m);
        s.SetzeJahr(jahr);
        s.SetzeBrutto(l.Brutto);
        s.SetzeSachbezuegeAbre(l.SachbezuegeAbre);
        s.SetzeSonderzahlung(l.Sonderzahlung);
        s.SetzeInnerhSechstel(l.InnerhSechstel);
        s.SetzeSV_DN_SZ_Gesamt(l.SV_DN_SZ_Gesamt);
        s.SetzeLstFreibetragSZ(l.LstFreibetragSZ);
        AbrechnungAnhaengen(stamm, "ABR", s);
      }
  // Created once the file is complete and outside the timed loop.
  AbrechnungsdateiHistorie h(stamm, "ABR");
  Rechnen(state, h);
  // The library may call this function several times to find its iteration count; each call builds
  // the file anew and removes it here.
  fs::remove_all(ordner);
}
BENCHMARK(BM_MonatMitAbrechnungsdatei);

}  // namespace
