// Speed of the employee and payroll stores on a large employer (10,000
// employees, 120,000 payroll runs), next to the two yardsticks the stores are
// measured against: copying the file once and reading it once sequentially.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "bench/Lesen.h"
#include "store/Abrechnungsdaten.h"
#include "store/Personal.h"

using namespace tessra;
using tessra::bench::Lesen;
namespace fs = std::filesystem;

namespace {

// Measures reading, saving, replacing, inserting and deleting single records in two large files,
// beside plain reads and copies of the same files. All benchmarks work on one data set, made by
// the first call of D() and deleted at program end. The changing ones leave their changes in it,
// so a later benchmark meets the files as the earlier ones left them. The registrations at the end
// therefore also fix the order of use: by default the library runs them as listed.
constexpr int DN = 10000;      // personnel numbers 10, 20, ..., 100000
constexpr int LAEUFE = 120000; // 12 months of 10,000 employees

struct Daten {
  fs::path dir;
  std::string stem;
  Daten() {
    dir = fs::temp_directory_path() / ("tessra_bench_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    stem = (dir / "GROSS").string();
    // Discards the store's messages, so that they do not mix with the benchmark output.
    SetzeStoreMeldungsZiel([](const std::string&) {});
    std::ofstream per(Dateiname(stem, "PER"), std::ios::binary);
    for (int i = 1; i <= DN; ++i) {
      // Steps of ten leave nine free numbers between neighbours, which the insertion benchmark
      // needs to place a record in the middle.
      PersonalSatz s = PersonalSatz::Neu(i * 10);
      s.SetzeFamName("Nachname" + std::to_string(i));
      s.SetzeGehalt(Dezimal::AusCent(250000 + i));
      per.write(reinterpret_cast<const char*>(s.Daten()), PersonalSatz::GROESSE);
    }
    std::ofstream abr(Dateiname(stem, "ABR"), std::ios::binary);
    for (int m = 1; m <= 12; ++m)
      for (int i = 1; i <= LAEUFE / 12; ++i) {
        AbrechnungsSatz a = AbrechnungsSatz::Neu();
        // The same numbers as in the employee file, so every payroll run belongs to an existing
        // employee.
        a.SetzePersNr(i * 10);
        a.SetzeMonat(m);
        a.SetzeJahr(2023);
        a.SetzeBrutto(Dezimal::AusCent(250000 + i));
        abr.write(reinterpret_cast<const char*>(a.Daten()), AbrechnungsSatz::GROESSE);
      }
  }
  ~Daten() { fs::remove_all(dir); }
};

Daten& D() {
  static Daten d;
  return d;
}

// Copying the file once, 1 MiB at a time, flushed to disk like the stores do
// (sync = false: left in the page cache).
void Kopieren(const fs::path& von, const fs::path& nach, bool sync) {
  int q = ::open(von.c_str(), O_RDONLY);
  int z = ::open(nach.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
  std::vector<char> b(1 << 20);
  ssize_t r;
  // Ends on 0 at the end of the file and on a negative value if reading fails; a short write also
  // stops the copy.
  while ((r = ::read(q, b.data(), b.size())) > 0)
    if (::write(z, b.data(), size_t(r)) != r) break;
  // Waits until the data have reached the device. Without it the copy mostly measures memory,
  // which is why both variants are registered.
  if (sync) ::fdatasync(z);
  ::close(z);
  ::close(q);
}

void BM_PER_SequentiellLesen(benchmark::State& st) {
  D();  // built before the timing starts, never inside a measured iteration
  for (auto _ : st) benchmark::DoNotOptimize(Lesen(Dateiname(D().stem, "PER")));
}
void BM_ABR_SequentiellLesen(benchmark::State& st) {
  D();
  for (auto _ : st) benchmark::DoNotOptimize(Lesen(Dateiname(D().stem, "ABR")));
}
void BM_PER_KopierenMitSync(benchmark::State& st) {
  D();
  for (auto _ : st) Kopieren(Dateiname(D().stem, "PER"), D().dir / "kopie.PER", true);
}
void BM_ABR_KopierenMitSync(benchmark::State& st) {
  D();
  for (auto _ : st) Kopieren(Dateiname(D().stem, "ABR"), D().dir / "kopie.ABR", true);
}
void BM_ABR_KopierenOhneSync(benchmark::State& st) {
  D();
  for (auto _ : st) Kopieren(Dateiname(D().stem, "ABR"), D().dir / "kopie.ABR", false);
}
void BM_PER_KopierenOhneSync(benchmark::State& st) {
  D();
  for (auto _ : st) Kopieren(Dateiname(D().stem, "PER"), D().dir / "kopie.PER", false);
}

void BM_SatzLesen(benchmark::State& st) {
  D();
  PersonalSatz s;
  // Number 50000 is the 5,000th of 10,000 records, so a lookup lands in the middle of the file.
  for (auto _ : st) benchmark::DoNotOptimize(SatzLesen(D().stem, "PER", 50000, s));
}
void BM_AbrechnungLesen(benchmark::State& st) {
  D();
  AbrechnungsSatz a;
  // June of employee 50000 comes after five full months and 4,999 records: 5 x 10,000 + 5,000 =
  // record 55,000 of 120,000.
  for (auto _ : st) benchmark::DoNotOptimize(AbrechnungLesen(D().stem, "ABR", 50000, 6, 2023, 0, a));
}
void BM_AbrechnungSpeichernNeu(benchmark::State& st) {  // a new run: scan + append
  D();
  // Static, because the library may call the function again with more iterations. Starting at 1
  // again would meet runs already saved and measure replacing instead of appending.
  static int nr = 1;
  for (auto _ : st) {
    AbrechnungsSatz a = AbrechnungsSatz::Neu();
    a.SetzePersNr(nr++);
    a.SetzeMonat(1);
    // A year that the generated data do not contain, so no number can match an existing run.
    a.SetzeJahr(2024);
    if (AbrechnungSpeichern(D().stem, "ABR", a, true) != Ergebnis::Erledigt) st.SkipWithError("nicht gespeichert");
  }
}
void BM_AbrechnungErsetzen(benchmark::State& st) {  // an existing run: whole-file rewrite
  D();
  // The key is that of a generated run and stays the same, so each pass replaces one record and
  // the file does not grow.
  AbrechnungsSatz a = AbrechnungsSatz::Neu();
  a.SetzePersNr(50000);
  a.SetzeMonat(6);
  a.SetzeJahr(2023);
  for (auto _ : st)
    if (AbrechnungSpeichern(D().stem, "ABR", a, true) != Ergebnis::Erledigt) st.SkipWithError("nicht ersetzt");
}
void BM_AbrechnungLoeschen(benchmark::State& st) {
  D();
  // Takes the employees' March runs one after another: 10, 20, 30 and so on. The number is kept
  // between calls, since a deleted run cannot be deleted twice. March supplies 10,000 of them.
  static int nr = 10;
  for (auto _ : st) {
    int n = 0;
    AbrechnungLoeschen(D().stem, "ABR", nr, 3, 2023, 0, true, n, false);
    // Exactly one record must have gone; with none found, the time would be that of a search
    // alone.
    if (n != 1) st.SkipWithError("nicht geloescht");
    nr += 10;
  }
}
void BM_SatzErsetzen(benchmark::State& st) {
  D();
  PersonalSatz s = PersonalSatz::Neu(50000);
  for (auto _ : st)
    if (SatzSpeichern(D().stem, "PER", s) != Ergebnis::Erledigt) st.SkipWithError("nicht ersetzt");
}
void BM_SatzEinfuegen(benchmark::State& st) {  // in order, in the middle
  D();
  // 50001 falls between the existing 50000 and 50010, so the records behind it have to move.
  // Static, so that a repeated call goes on with the next number instead of saving 50001 again.
  static int nr = 50001;
  for (auto _ : st)
    if (SatzSpeichern(D().stem, "PER", PersonalSatz::Neu(nr++)) != Ergebnis::Erledigt) st.SkipWithError("nicht eingefuegt");
}
void BM_SatzLoeschen(benchmark::State& st) {
  D();
  // Deletes from the lowest number upwards, so nearly the whole file lies behind the record
  // removed. It continues across calls for the same reason as the other deletion.
  static int nr = 10;
  for (auto _ : st) {
    int n = 0;
    Ergebnis e = SatzLoeschen(D().stem, "PER", nr, false, n, true);
    if (n != 1) {
      st.SkipWithError(("nicht geloescht: " + std::to_string(int(e)) + " " + std::to_string(nr)).c_str());
      // Marking the error does not leave the loop by itself. The message carries the result code
      // and the number at which it stopped.
      break;
    }
    nr += 10;
  }
}

}  // namespace

BENCHMARK(BM_PER_SequentiellLesen)->Unit(benchmark::kMillisecond);
// Two seconds at least for the benchmarks that write, as disk times vary more than those of
// reading from memory.
BENCHMARK(BM_PER_KopierenOhneSync)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_PER_KopierenMitSync)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_SatzLesen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SatzErsetzen)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_SatzEinfuegen)->Unit(benchmark::kMillisecond)->MinTime(2);
// Comes after the lookup and the replacement, which both rely on number 50000 being present, while
// this one removes employees from 10 upwards.
BENCHMARK(BM_SatzLoeschen)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_ABR_SequentiellLesen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ABR_KopierenOhneSync)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_ABR_KopierenMitSync)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_AbrechnungLesen)->Unit(benchmark::kMillisecond);
// The runs appended here stay in the file, so the replacement and deletion after it work on a
// somewhat longer one.
BENCHMARK(BM_AbrechnungSpeichernNeu)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_AbrechnungErsetzen)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_AbrechnungLoeschen)->Unit(benchmark::kMillisecond)->MinTime(2);
