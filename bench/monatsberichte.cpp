// Speed of the monthly payroll reports on an employer with 1,000 employees and
// a year of runs (12,000 payroll records), each next to its yardstick: reading
// the employee and payroll files once plus writing a report of the same size.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <vector>

#include "reports/monthly/ListeOhneAbrechnung.h"
#include "reports/monthly/Lohnabrechnung.h"
#include "reports/monthly/Ueberweisungsliste.h"
#include "bench/Lesen.h"
#include "store/Eingabe.h"
#include "store/FmxUtils.h"
#include "store/Satzdatei.h"

using namespace tessra;
namespace fs = std::filesystem;

namespace {

// Builds one throwaway employer on disk, then times every report in a table against a plain read
// and write of equal volume. The data are made on the first call of D(), which already happens
// during static initialisation, because filling the table in Berichte() copies the order kept
// there. Registration walks that table and gives each entry two benchmarks, the report and its
// yardstick. All reports write to the same output file, so a size is only meaningful directly
// after the report in question has run.
constexpr int DN = 1000;

struct Daten {
  fs::path dir;
  MonatsberichtAuftrag a;
  Daten() {
    // The process id keeps two runs at the same time out of each other's folder, which matters
    // because the destructor deletes the whole folder.
    dir = fs::temp_directory_path() / ("tessra_bench_monat_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    a.stem = (dir / "GROSS").string();
    a.jahr = 2023;
    a.dg.Name = "Grossbetrieb GmbH";
    a.berichtDatei = dir / "varn.doc";
    std::ofstream per(Dateiname(a.stem, "PER"), std::ios::binary);
    for (int i = 1; i <= DN; ++i) {
      PersonalSatz s = PersonalSatz::Neu(i);
      s.SetzeFamName("Nachname" + std::to_string(i));
      s.SetzeVorname("Vorname");
      s.SetzeStrasse("Hauptstraße " + std::to_string(i));
      s.SetzePLZ(1010);
      s.SetzeOrt("Wien");
      per.write(reinterpret_cast<const char*>(s.Daten()), PersonalSatz::GROESSE);
    }
    std::ofstream abr(Dateiname(a.stem, "ABR"), std::ios::binary);
    // Month outside, employee inside: the twelve records of one employee lie 1,000 records apart,
    // so a yearly report has to gather them from the whole file.
    for (int m = 1; m <= 12; ++m)
      for (int i = 1; i <= DN; ++i) {
        AbrechnungsSatz r = AbrechnungsSatz::Neu();
        r.SetzePersNr(i);
        r.SetzeMonat(m);
        r.SetzeJahr(2023);
        // Spreads the employees over the values 1 to 3: employee 1 gets 2, employee 2 gets 3,
        // employee 3 gets 1.
        r.SetzeSozialeStellung(1 + i % 3);
        r.SetzeGehalt(Dezimal::AusCent(250000 + i));
        r.SetzeBrutto(Dezimal::AusCent(260000 + i));
        r.SetzeBruttoGesamt(Dezimal::AusCent(260000 + i));
        r.SetzeNettoBetrag(Dezimal::AusCent(190000 + i));
        r.SetzeAuszahlungsbetrag(Dezimal::AusCent(190000 + i));
        r.SetzeBankKtoNr("AT611904300234573201");
        r.SetzeLohnarten(1, PackeLohnzeile("20", "2", "Kilometergeld", "10,50", true, true, true));
        abr.write(reinterpret_cast<const char*>(r.Daten()), AbrechnungsSatz::GROESSE);
      }
  }
  ~Daten() { fs::remove_all(dir); }
};

Daten& D() {
  static Daten d;
  return d;
}


using Bericht = std::function<void(const MonatsberichtAuftrag&)>;

// Returns a copy of the shared order with its own month range, so one entry's range cannot change
// another's.
MonatsberichtAuftrag Auftrag(int von, int bis) {
  MonatsberichtAuftrag a = D().a;
  a.von = von;
  a.bis = bis;
  return a;
}

void Lauf(benchmark::State& state, const MonatsberichtAuftrag& a, const Bericht& bericht) {
  for (auto _ : state) bericht(a);
  state.counters["Bytes"] = double(fs::file_size(a.berichtDatei));
}

// The yardstick: both input files read once, and an output of the report's
// size written the way the reports write it.
void Massstab(benchmark::State& state, const MonatsberichtAuftrag& a, const Bericht& bericht) {
  // One untimed run, needed only to learn how large this report's output is.
  bericht(a);
  std::string inhalt(fs::file_size(a.berichtDatei), 'x');
  fs::path ziel = D().dir / "massstab.doc", temp = D().dir / "massstab.neu";
  for (auto _ : state) {
    benchmark::DoNotOptimize(bench::Lesen(Dateiname(a.stem, "PER")) + bench::Lesen(Dateiname(a.stem, a.ext)));
    DateiSicherErsetzen(ziel, temp, inhalt);
  }
}

// The table is static because the registered benchmarks keep pointers into it until they run. A
// std::map is sorted by key, so the benchmarks are registered by name and not in the order written
// here.
const std::map<std::string, std::pair<MonatsberichtAuftrag, Bericht>>& Berichte() {
  static const std::map<std::string, std::pair<MonatsberichtAuftrag, Bericht>> b = {
      {"Lohnabrechnung_Monat", {Auftrag(6, 6), [](const auto& a) { BerichtLohnabrechnung(a); }}},
      {"LohnkontenDetails_Jahr", {Auftrag(1, 12), [](const auto& a) { BerichtLohnkontenDetails(a); }}},
      {"Ueberweisungsliste_Monat", {Auftrag(6, 6), [](const auto& a) { BerichtUeberweisungsliste(a, 0); }}},
      {"ListeOhneAbrechnung_Monat", {Auftrag(6, 6), [](const auto& a) { ListeOhneAbrechnung(a, 0); }}},
  };
  return b;
}

const bool registriert = [] {
  for (const auto& [name, b] : Berichte()) {
    // Points at the map's element, which stays in place for the rest of the program, whereas the
    // loop's own names end with each pass.
    const auto* p = &b;
    benchmark::RegisterBenchmark(("BM_" + name).c_str(), [p](benchmark::State& s) { Lauf(s, p->first, p->second); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_Massstab_" + name).c_str(),
                                 [p](benchmark::State& s) { Massstab(s, p->first, p->second); })
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
