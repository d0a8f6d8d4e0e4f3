// The year's earlier runs read from a real payroll file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/hilfen/Fensterstart.h"
#include "payroll/fach/AbrechnungsdateiHistorie.h"
#include "store/Abrechnungsdaten.h"

using namespace tessra;
using namespace tessra::test;
namespace fs = std::filesystem;

namespace {

// A scratch directory for one test. The process id in its name keeps test processes running side
// by side apart, the constructor clears what an aborted run left behind, and the destructor
// deletes it with all payroll files in it.
struct Ordner {
  fs::path pfad;
  Ordner() {
    pfad = fs::temp_directory_path() / ("tessra_historie_" + std::to_string(::getpid()));
    fs::remove_all(pfad);
    fs::create_directories(pfad);
  }
  ~Ordner() { fs::remove_all(pfad); }
  std::string Stamm() const { return (pfad / "DEMO").string(); }
};

// Builds a run in memory only; the caller appends it to the file. The special payment is also
// entered as lying wholly within the sixth, so a run with 1000 has nothing beyond it.
AbrechnungsSatz Lauf(int persNr, int monat, int jahr, int teil, const char* brutto, const char* sz = "0") {
  AbrechnungsSatz s = AbrechnungsSatz::Neu();
  s.SetzePersNr(persNr);
  s.SetzeMonat(monat);
  s.SetzeJahr(jahr);
  s.SetzeTeilabrechnung(teil);
  s.SetzeBrutto(D(brutto));
  s.SetzeSonderzahlung(D(sz));
  s.SetzeInnerhSechstel(D(sz));
  return s;
}

}  // namespace

TEST(Historie, AusDerAbrechnungsdatei) {
  Ordner o;
  const std::string stamm = o.Stamm();
  AbrechnungsdateiHistorie h(stamm, "ABR");
  std::vector<FruehererLauf> laeufe;
  // No file: no runs.
  EXPECT_EQ(h.LaeufeDesJahres(1, 2022, laeufe), HistorieStatus::Keine);

  // Store messages are dropped from here on, so the provoked failures below print nothing.
  SetzeStoreMeldungsZiel([](const std::string&) {});
  { std::ofstream(Dateiname(stamm, "ABR"), std::ios::binary); }
  // A file of zero length counts like a missing one: no runs, not a read error.
  EXPECT_EQ(h.LaeufeDesJahres(1, 2022, laeufe), HistorieStatus::Keine);
  for (int m = 1; m <= 5; ++m) ASSERT_EQ(AbrechnungAnhaengen(stamm, "ABR", Lauf(1, m, 2022, 0, "2500")), Ergebnis::Erledigt);
  // This run and the next must be filtered out, one by its year, the other by its employee number.
  // Their 9999 would show up in the sixth below if they were counted.
  ASSERT_EQ(AbrechnungAnhaengen(stamm, "ABR", Lauf(1, 12, 2021, 0, "9999")), Ergebnis::Erledigt);
  ASSERT_EQ(AbrechnungAnhaengen(stamm, "ABR", Lauf(2, 3, 2022, 0, "9999")), Ergebnis::Erledigt);
  ASSERT_EQ(AbrechnungAnhaengen(stamm, "ABR", Lauf(1, 5, 2022, 1, "0", "1000")), Ergebnis::Erledigt);
  // Five monthly runs and the partial run of May make six; the partial run, appended last, comes
  // last.
  EXPECT_EQ(h.LaeufeDesJahres(1, 2022, laeufe), HistorieStatus::Gefunden);
  ASSERT_EQ(laeufe.size(), 6u);
  EXPECT_EQ(laeufe[5].Teilabrechnung, 1);
  EXPECT_EQ(laeufe[5].Sonderzahlung, D("1000"));

  // A June calculation over the file.
  SetzeAusgabeJahr(2022);
  Formularfelder f = Angestellter("2500", 6, 2022);
  SkriptRueckfragen fragen;
  Lohnabrechnung a(TestAusgabe(), f, h, fragen);
  ASSERT_EQ(a.AbrechnungBerechnen(), Rechenergebnis::Berechnet);
  // January to May with June's own pay give 6 x 2500 = 15000; a sixth of that is 2500, and twice
  // the monthly average is 5000.
  EXPECT_EQ(f.Text("JahressechstelEdit"), "5000");
  EXPECT_EQ(f.Text("SummeSonderZlgEdit"), "1000,00");

  // The file held by another process: "cannot be read", never "no runs".
  SetzeSperrWartezeit(std::chrono::milliseconds(10));  // busy without the full wait
  {
    // The lock lasts as long as this object, so the closing brace must come before the final read
    // that expects the runs again.
    Satzdatei belegt(Dateiname(stamm, "ABR"), AbrechnungsSatz::GROESSE, Satzdatei::Art::Aendern);
    ASSERT_TRUE(belegt.Offen());
    EXPECT_EQ(h.LaeufeDesJahres(1, 2022, laeufe), HistorieStatus::NichtLesbar);
    Formularfelder g = Angestellter("2500", 6, 2022);
    Lohnabrechnung b(TestAusgabe(), g, h, fragen);
    // Without the earlier runs the sixth would be wrong, so the calculation stops with a message
    // instead of going on.
    EXPECT_EQ(b.AbrechnungBerechnen(), Rechenergebnis::Abgebrochen);
    EXPECT_EQ(fragen.meldungen.back(), "Abrechnungsdatei wird gerade verwendet");
  }
  SetzeSperrWartezeit(STANDARD_SPERR_WARTEZEIT);
  EXPECT_EQ(h.LaeufeDesJahres(1, 2022, laeufe), HistorieStatus::Gefunden);
}

TEST(Historie, BeschaedigterBetragEinesFrueherenLaufsBrichtAb) {
  // An earlier run whose gross pay lies beyond the exact range (a damaged
  // file): reported with the run and the field, never summed.
  Ordner o;
  const std::string stamm = o.Stamm();
  SetzeStoreMeldungsZiel([](const std::string&) {});
  AbrechnungsSatz kaputt = Lauf(1, 2, 2022, 0, "2500");
  // Only one byte of the gross pay changes; employee, month and year stay valid, so the run is
  // still selected as an earlier one.
  kaputt.Daten()[AbrechnungsSatz::Brutto_Offset] = 0xFF;
  { std::ofstream(Dateiname(stamm, "ABR"), std::ios::binary); }
  // A sound run comes first, so the message has to name the damaged February run, not just the
  // first one read.
  ASSERT_EQ(AbrechnungAnhaengen(stamm, "ABR", Lauf(1, 1, 2022, 0, "2500")), Ergebnis::Erledigt);
  ASSERT_EQ(AbrechnungAnhaengen(stamm, "ABR", kaputt), Ergebnis::Erledigt);
  AbrechnungsdateiHistorie h(stamm, "ABR");
  SetzeAusgabeJahr(2022);
  Formularfelder f = Angestellter("2500", 6, 2022);
  SkriptRueckfragen fragen;
  Lohnabrechnung a(TestAusgabe(), f, h, fragen);
  EXPECT_EQ(a.AbrechnungBerechnen(), Rechenergebnis::Abgebrochen);
  ASSERT_FALSE(fragen.meldungen.empty());
  EXPECT_EQ(fragen.meldungen.back(),
            "Beschädigter Datensatz: Abrechnung 2/2022 (Teilabrechnung 0) des Dienstnehmers 1, Feld Brutto: Der "
            "gespeicherte Wert liegt außerhalb des gültigen Bereichs und wird nicht verwendet.");
  SetzeStoreMeldungsZiel(nullptr);
}
