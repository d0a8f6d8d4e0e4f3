// Speed of the period reports on 1,000 employees with 12 months of payroll
// runs (12,000 runs), each next to its yardstick: one sequential read of the
// record files it reads plus writing a file of its report's size, flushed to
// disk like the report. A report should stay within three yardsticks.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "bench/Lesen.h"
#include "reports/annual/Dienstnehmerlisten.h"
#include "reports/annual/Lohnkonto.h"
#include "reports/annual/LstDbDzKommSt.h"
#include "reports/annual/Zeitkonten.h"
#include "store/Satzdatei.h"

using namespace tessra;
using tessra::bench::Lesen;
namespace fs = std::filesystem;

namespace {

// Runs each period report once to learn its output size, then registers it with a yardstick that
// writes the same number of bytes. This happens in Anmelden(), called by the initialiser of a
// namespace constant, so the test data and one run of every report are finished before any timing
// begins. The reports share one output path, and each run replaces the previous report there. The
// size therefore has to be read between a report's run and the next one.
constexpr int DN = 1000;

struct Daten {
  fs::path dir;
  std::string stem;
  Daten() {
    dir = fs::temp_directory_path() / ("tessra_bench_berichte_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    stem = (dir / "GROSS").string();
    std::ofstream per(Dateiname(stem, "PER"), std::ios::binary);
    for (int i = 1; i <= DN; ++i) {
      PersonalSatz s = PersonalSatz::Neu(i);
      s.SetzeFamName("Nachname" + std::to_string(i));
      s.SetzeVorname("Vorname");
      s.SetzeOrt("Graz");
      s.SetzeSVNr("1234010190");
      s.SetzemBSGR("B001");
      s.SetzeBemerkungen("Eine Bemerkung, die länger ist als fünfzig Zeichen und daher umbricht");
      s.SetzeGehalt(Dezimal::AusCent(250000 + i));
      per.write(reinterpret_cast<const char*>(s.Daten()), PersonalSatz::GROESSE);
    }
    // Both streams close at the end of the constructor, which flushes them; no report can see a
    // half-written file, as D() returns only after that.
    std::ofstream abr(Dateiname(stem, "ABR"), std::ios::binary);
    for (int m = 1; m <= 12; ++m)
      for (int i = 1; i <= DN; ++i) {
        AbrechnungsSatz a = AbrechnungsSatz::Neu();
        a.SetzePersNr(i);
        a.SetzeMonat(m);
        a.SetzeJahr(2023);
        // Amounts are given in cents and differ by employee: number 1 has 2,500.01, number 1000
        // has 2,510.00.
        a.SetzeBrutto(Dezimal::AusCent(250000 + i));
        a.SetzeBruttoGesamt(Dezimal::AusCent(250000 + i));
        a.SetzeLstGesamt(Dezimal::AusCent(31234));
        a.SetzeBMVGbetrag(Dezimal::AusCent(3825));
        a.SetzeNormalstunden(Dezimal(160));
        a.SetzeUrlaubsKontoTage(Dezimal(-1));
        // True for the numbers 50, 100, ... 1000, so 20 of the 1,000 employees carry the flag, in
        // all twelve months.
        a.SetzeueberSechzig(i % 50 == 0);
        abr.write(reinterpret_cast<const char*>(a.Daten()), AbrechnungsSatz::GROESSE);
      }
  }
  ~Daten() { fs::remove_all(dir); }
  fs::path bericht() const { return dir / "varn.doc"; }
};

Daten& D() {
  static Daten d;
  return d;
}

// The yardstick: the record files read once, `bytes` written and flushed.
void Massstab(benchmark::State& st, bool mitAbr, size_t bytes) {
  // Filled before the loop, so that the timing holds the write and not the making of the content.
  std::vector<char> inhalt(bytes, 'x');
  fs::path ziel = D().dir / "massstab.doc";
  for (auto _ : st) {
    size_t n = Lesen(Dateiname(D().stem, "PER"));
    // A report that reads only the employee file gets a yardstick without the payroll file;
    // otherwise it would be compared with far more reading than it does.
    if (mitAbr) n += Lesen(Dateiname(D().stem, "ABR"));
    benchmark::DoNotOptimize(n);
    // Truncated in each iteration, so every pass writes the file from empty.
    int fd = ::open(ziel.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (::write(fd, inhalt.data(), inhalt.size()) != ssize_t(inhalt.size())) st.SkipWithError("write");
    ::fdatasync(fd);
    ::close(fd);
  }
}

// A run that reports no written file is marked as an error, since its time would say nothing. The
// size is read after the loop, outside the timing.
void Bericht(benchmark::State& st, const std::function<BerichtErgebnis()>& lauf) {
  for (auto _ : st)
    if (!lauf().geschrieben) st.SkipWithError("kein Bericht");
  st.counters["bytes"] = double(fs::file_size(D().bericht()));
}

// Each report with its yardstick; the yardstick writes as many bytes as the report.
void Paar(const char* name, bool mitAbr, std::function<BerichtErgebnis()> lauf) {
  // Untimed first run; its only purpose is to leave the file whose size is read next.
  lauf();
  size_t bytes = fs::file_size(D().bericht());
  // The report and the size are captured by value, because the benchmarks run long after this
  // function has returned.
  benchmark::RegisterBenchmark((std::string(name) + "/Bericht").c_str(),
                               [lauf](benchmark::State& st) { Bericht(st, lauf); })
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark((std::string(name) + "/Massstab").c_str(),
                               [mitAbr, bytes](benchmark::State& st) { Massstab(st, mitAbr, bytes); })
      ->Unit(benchmark::kMillisecond);
}

// The same options serve two reports; only the flag decides between the accounts of the employees
// and the summary sheet. The rates are given in hundredths: 370 stands for 3.70 and 42 for 0.42.
LohnkontoOptionen Konto(bool blatt) {
  LohnkontoOptionen o;
  o.stem = D().stem;
  o.jahr = 2023;
  o.summenblatt = blatt;
  o.dbSatz = Dezimal::AusCent(370);
  o.dzSatz = Dezimal::AusCent(42);
  o.berichtDatei = D().bericht();
  return o;
}

int Anmelden() {
  Paar("Lohnkonten", true, [] { return LohnkontoDrucken(Konto(false)); });
  Paar("Betriebssummenblatt", true, [] { return LohnkontoDrucken(Konto(true)); });
  Paar("LstDbDzKommSt", true, [] {
    LstDbDzKommStOptionen o;
    o.stem = D().stem;
    // June alone, so the report uses 1,000 of the 12,000 runs, while its yardstick still reads the
    // whole payroll file.
    o.monatVon = o.monatBis = 6;
    o.jahr = 2023;
    o.ausgabeJahr = 2023;
    o.dbSatz = Dezimal::AusCent(370);
    o.dzSatz = Dezimal::AusCent(42);
    o.kommStSatz = Dezimal(3);
    o.kontierungsOrte = {D().dir, D().dir};
    o.berichtDatei = D().bericht();
    return LstDbDzKommStDrucken(o);
  });
  Paar("DienstnehmerZeiten", true, [] { return DNZeitenDrucken({D().stem, "ABR", 1, 12, 2023, D().bericht()}); });
  Paar("UrlaubZeitkonto", true,
       [] { return UrlaubZeitkontoDrucken({D().stem, "ABR", 2023, 0, D().bericht()}); });
  // The only report here measured without the payroll file, hence the false.
  Paar("DienstnehmerDaten", false, [] { return DNDatenDrucken({D().stem, "PER", D().bericht()}); });
  return 0;
}
// The constant exists only for its initialiser, which does the registration; its value is not
// used.
[[maybe_unused]] const int angemeldet = Anmelden();

}  // namespace
