// Speed of the monthly contribution-base notification for 1,000 employees with a year of
// payroll runs, next to its yardstick: reading the two input files once and writing the two
// output files once.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "bench/Lesen.h"
#include "elda/MBGM.h"
#include "store/Abrechnungsdaten.h"
#include "store/FmxUtils.h"
#include "store/Personal.h"

using namespace tessra;
namespace fs = std::filesystem;

namespace {

constexpr int DN = 1000;

struct Daten {
  fs::path dir;
  MBGMOptionen o;
  Daten() {
    dir = fs::temp_directory_path() / ("tessra_bench_mbgm_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string stem = (dir / "GROSS").string();
    SetzeStoreMeldungsZiel([](const std::string&) {});
    std::ofstream per(Dateiname(stem, "PER"), std::ios::binary);
    for (int i = 1; i <= DN; ++i) {
      PersonalSatz s = PersonalSatz::Neu(i);
      s.SetzeFamName("Nachname" + std::to_string(i));
      s.SetzeVorname("Vorname");
      s.SetzeSVNr("1234010180");
      s.SetzemBSGR("B001");
      s.SetzeBMVG(true);
      per.write(reinterpret_cast<const char*>(s.Daten()), PersonalSatz::GROESSE);
    }
    // A year of main runs, and a partial run with a special payment in June and November.
    std::ofstream abr(Dateiname(stem, "ABR"), std::ios::binary);
    for (int m = 1; m <= 12; ++m)
      for (int teil = 0; teil <= (m == 6 || m == 11 ? 1 : 0); ++teil)
        for (int i = 1; i <= DN; ++i) {
          AbrechnungsSatz a = AbrechnungsSatz::Neu();
          a.SetzePersNr(i);
          a.SetzeMonat(m);
          a.SetzeJahr(2022);
          a.SetzeTeilabrechnung(teil);
          a.SetzemBSGR("B001");
          a.SetzemBGMSatzLfd(*Dezimal::AusText("18,12"));
          a.SetzemBGMSatzSZ(*Dezimal::AusText("17,12"));
          a.SetzeSVBeitragsgrundlage(teil ? Dezimal() : Dezimal::AusCent(250000 + i));
          a.SetzeSVBeitragsGrundlageSonderzahlung(teil ? Dezimal::AusCent(250000 + i) : Dezimal());
          a.SetzeBMVGbetrag(Dezimal::AusCent(3825));
          a.SetzeServiceEntgelt_eCard(Dezimal::AusCent(1295));
          abr.write(reinterpret_cast<const char*>(a.Daten()), AbrechnungsSatz::GROESSE);
        }
    o.datenordner = dir;
    o.programmordner = dir;
    o.berichtDatei = dir / "varn.doc";
    o.kurzname = "GROSS";
    o.monat = 6;
    o.jahr = 2022;
    o.ausgabe = &Ausgabe2022();
    o.versionsDatum = "2022.12.14";
    o.dienstgeber.Name = "Gross GmbH";
    o.dienstgeber.DVRNr2 = "12345";
    o.dienstgeber.VersTraegerCode = "15";
  }
  ~Daten() { fs::remove_all(dir); }
};

Daten& Bank() {
  static Daten d;
  return d;
}

// The yardstick: both record files read once, both outputs written once (durably, as the
// writer does) with the sizes the notification produces.
void BM_EingabenLesenAusgabenSchreiben(benchmark::State& st) {
  Daten& d = Bank();
  MBGMErgebnis e = MBGMErstellen(d.o);
  std::string elda(fs::file_size(e.eldaDatei), 'x'), liste(fs::file_size(d.o.berichtDatei), 'x');
  for (auto _ : st) {
    benchmark::DoNotOptimize(bench::Lesen(d.dir / "GROSS.PER") + bench::Lesen(d.dir / "GROSS.ABR"));
    DateiSicherErsetzen(d.dir / "a.txt", d.dir / "a.tmp", elda);
    DateiSicherErsetzen(d.dir / "b.txt", d.dir / "b.tmp", liste);
  }
}
BENCHMARK(BM_EingabenLesenAusgabenSchreiben)->Unit(benchmark::kMillisecond);

void BM_MBGMMonat(benchmark::State& st) {
  Daten& d = Bank();
  for (auto _ : st) {
    MBGMErgebnis e = MBGMErstellen(d.o);
    if (e.anzahlMeldungen != DN) st.SkipWithError("not every employee notified");
    st.counters["liste_kb"] = double(fs::file_size(d.o.berichtDatei)) / 1024;
    st.counters["elda_kb"] = double(fs::file_size(e.eldaDatei)) / 1024;
  }
}
BENCHMARK(BM_MBGMMonat)->Unit(benchmark::kMillisecond);

}  // namespace
