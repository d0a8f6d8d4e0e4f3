// Speed and memory on a large employer: 1,000, 3,000 and 10,000 employees
// with twelve monthly runs each. Every operation ("Vorgang") runs beside its
// yardstick ("Massstab") in the same process: one read of the record files it
// reads plus writing its outputs' bytes the way the program writes them
// (temporary file, flushed to disk, renamed). For the calculation the
// yardstick is one read of the payroll file.
//
// Counters: spitze_MiB is the process's resident peak while the benchmark ran
// (the high-water mark is reset after the data is set up), erstes_ms the first
// run of the operation in the process. For memory figures that nothing before
// can hide, run each operation in a process of its own:
//   scripts/bench.sh grossbetrieb -- --benchmark_filter='^Lohnzettel/10000/'
// scripts/bench_tabelle.py does that for every operation and prints the table.
//
// The generated files stay in <temp>/tessra_grossbetrieb_<N> for the next
// process when TESSRA_BENCH_BEHALTEN is set; otherwise they are removed at the end.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "bench/Lesen.h"
#include "bench/Speicher.h"
#include "elda/Lohnzettel.h"
#include "elda/MBGM.h"
#include "payroll/fach/Abrechnung.h"
#include "payroll/fach/AbrechnungsdateiHistorie.h"
#include "payroll/fach/Ausgabewerte.h"
#include "reports/annual/Dienstnehmerlisten.h"
#include "reports/annual/KommStErklaerung.h"
#include "reports/annual/Lohnkonto.h"
#include "reports/annual/LstDbDzKommSt.h"
#include "reports/annual/Zeitkonten.h"
#include "reports/monthly/ListeOhneAbrechnung.h"
#include "reports/monthly/Lohnabrechnung.h"
#include "reports/monthly/Ueberweisungsliste.h"
#include "store/Abrechnungsdaten.h"
#include "store/Eingabe.h"
#include "store/FmxUtils.h"
#include "store/Personal.h"
#include "store/Schluesselindex.h"

using namespace tessra;
namespace fs = std::filesystem;

namespace {

constexpr int JAHR = 2023;
// Also the name of the marker file in the data folder: under a new value the old marker is not
// found, and the data is generated afresh.
constexpr const char* STAND = "v1";  // change when the generated data changes

// One generated employer of `dn` employees in its own folder.
struct Betrieb {
  int dn;
  fs::path dir;
  // Path without an extension; Dateiname adds "PER", "KIN" or "ABR" to reach the single record
  // files.
  std::string stem;
  DienstgeberKopf dg;

  explicit Betrieb(int n) : dn(n) {
    dir = fs::temp_directory_path() / ("tessra_grossbetrieb_" + std::to_string(n));
    stem = (dir / "GROSS").string();
    dg.Anrede = "Firma";
    dg.Name = "Grossbetrieb GmbH";
    dg.Strasse = "Hauptstraße 12";
    dg.Land = "A";
    dg.PLZ = "1010";
    dg.Ort = "Wien";
    dg.SteuerNr = "123/4567";
    dg.FinanzamtNr = dg.FinanzamtNr2 = "07";
    dg.DVRNr = dg.DVRNr2 = "1234567";
    dg.BeitragskontoNr = "1234567";
    dg.VersTraegerCode = "15";
    dg.GemeindeKz = dg.GemeindeKz2 = "90001";
    // The marker is written last, so a folder left by an interrupted generation has none and is
    // built again. A kept folder with the marker is used as it stands.
    if (!fs::exists(dir / STAND)) Erzeugen();
  }
  // The objects live in the static map of Daten, so this runs at the normal end of the process.
  // After std::abort no destructor runs and the folder stays behind.
  ~Betrieb() {
    if (!std::getenv("TESSRA_BENCH_BEHALTEN")) fs::remove_all(dir);
  }

  void Erzeugen() {
    // Clears the remains of a partial or older set first, so that files of two states never mix.
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream per(Dateiname(stem, "PER"), std::ios::binary), kin(Dateiname(stem, "KIN"), std::ios::binary);
    for (int i = 1; i <= dn; ++i) {
      PersonalSatz s = PersonalSatz::Neu(i);
      s.SetzeFamName("Nachname" + std::to_string(i));
      s.SetzeVorname("Vorname");
      s.SetzeStrasse("Gasse " + std::to_string(i % 200 + 1));
      // The remainder is taken before the multiplication: codes run from 1010 to 1200 in steps of
      // ten, and employee 25 gets 1010 + 5 * 10 = 1060.
      s.SetzePLZ(1010 + i % 20 * 10);
      s.SetzeOrt("Wien");
      // The first part keeps four digits, 1000 to 9999. It repeats after 9,000 employees: numbers
      // 1 and 9001 both get 1001, so in the largest set this field is not unique, while the
      // personnel number is.
      s.SetzeSVNr(std::to_string(1000 + i % 9000) + "010180");
      s.SetzemBSGR("B001");
      s.SetzeAngestellter(true);
      s.SetzeBMVG(true);
      // The number is added in cents, so salaries differ from one employee to the next: employee 1
      // gets 2500.01, employee 1000 gets 2510.00.
      s.SetzeGehalt(Dezimal::AusCent(250000 + i));
      s.SetzeBemerkungen(i % 7 == 0 ? "Teilzeit ab März, Vereinbarung liegt im Personalakt" : "");
      per.write(reinterpret_cast<const char*>(s.Daten()), PersonalSatz::GROESSE);
      // Every fifth employee has two children, which makes 400 child records for 1,000 employees.
      if (i % 5 == 0)
        for (int k = 1; k <= 2; ++k) {
          // A child uses the employee's record type but fills it differently: AnzahlKinder carries
          // the parent's number i, and Ort holds eight digits in place of a town.
          PersonalSatz c;
          c.SetzeAnzahlKinder(i);
          c.SetzeFamName("Nachname" + std::to_string(i));
          c.SetzeVorname("Kind" + std::to_string(k));
          c.SetzeStaat("A");
          c.SetzeSVNr("4321" + std::to_string(10 + k) + "0315");
          c.SetzeOrt("01032015");
          kin.write(reinterpret_cast<const char*>(c.Daten()), PersonalSatz::GROESSE);
        }
    }
    // Appended month by month, as the employee window stores them; special
    // payments in June and November.
    std::ofstream abr(Dateiname(stem, "ABR"), std::ios::binary);
    // With the month in the outer loop, one employee's records lie dn apart. Among 1,000
    // employees, number 500 has the December run at record 11 * 1000 + 500 = 11,500 of 12,000, so
    // collecting a year means reaching across the whole file.
    for (int m = 1; m <= 12; ++m)
      for (int i = 1; i <= dn; ++i) {
        const bool sz = m == 6 || m == 11;
        // In June, employee 1 has 2600.01 current pay and 2500.01 special payment, together
        // 5100.02 in BruttoGesamt; in the other months without a special payment the total equals
        // the current pay.
        const Dezimal brutto = Dezimal::AusCent(260000 + i), sonder = sz ? Dezimal::AusCent(250000 + i) : Dezimal();
        AbrechnungsSatz a = AbrechnungsSatz::Neu();
        a.SetzePersNr(i);
        a.SetzeMonat(m);
        a.SetzeJahr(JAHR);
        a.SetzeFamName("Nachname" + std::to_string(i));
        a.SetzeVorname("Vorname");
        a.SetzeOrt("Wien");
        a.SetzeBankKtoNr("AT611904300234573201");
        a.SetzeSozialeStellung(1 + i % 3);
        a.SetzemBSGR("B001");
        a.SetzemBGMSatzLfd(*Dezimal::AusText("18,12"));
        a.SetzemBGMSatzSZ(*Dezimal::AusText("17,12"));
        a.SetzeGehalt(Dezimal::AusCent(250000 + i));
        a.SetzeNormalstunden(Dezimal(160));
        a.SetzeBrutto(brutto);
        a.SetzeSonderzahlung(sonder);
        a.SetzeInnerhSechstel(sonder);
        a.SetzeBruttoGesamt(brutto + sonder);
        a.SetzeSachbezuegeAbre(Dezimal(120));
        a.SetzeSVBeitragsgrundlage(brutto);
        a.SetzeSVBeitragsGrundlageSonderzahlung(sonder);
        a.SetzeSV_DN_Gesamt(Dezimal::AusCent(47321));
        a.SetzeSV_DN_SZ_Gesamt(sz ? Dezimal::AusCent(42810) : Dezimal());
        // Totals are written as literals and must be kept equal to their parts: 47321 + 42810 =
        // 90131 cents here, and 31234 + 12510 = 43744 cents for LstGesamt below.
        a.SetzeSV_AbzGes(Dezimal::AusCent(sz ? 90131 : 47321));
        a.SetzeGrundlageLST(Dezimal::AusCent(212679));
        a.SetzeLohnsteuerBetrag(Dezimal::AusCent(31234));
        a.SetzeLstSZ(sz ? Dezimal::AusCent(12510) : Dezimal());
        a.SetzeLstGesamt(Dezimal::AusCent(sz ? 43744 : 31234));
        a.SetzeNettoBetrag(Dezimal::AusCent(190000 + i));
        a.SetzeAuszahlungsbetrag(Dezimal::AusCent(190000 + i));
        a.SetzeBMVGbetrag(Dezimal::AusCent(3978));
        a.SetzeServiceEntgelt_eCard(m == 11 ? Dezimal::AusCent(1295) : Dezimal());
        // The same movement every month, so a full year adds up to -12 in this field and +24 in
        // ZeitKontoStd.
        a.SetzeUrlaubsKontoTage(Dezimal(-1));
        a.SetzeZeitKontoStd(Dezimal(2));
        // Every run has this first line, and every tenth employee a second one, so that both cases
        // occur in the data.
        a.SetzeLohnarten(1, PackeLohnzeile("20", "2", "Kilometergeld", "10,50", true, true, true));
        if (i % 10 == 0) a.SetzeLohnarten(2, PackeLohnzeile("350", "4", "Homeoffice", "3,00", false, false, false));
        a.SetzeBemerkungen(i % 9 == 0 ? "Überstunden laut Aufstellung" : "");
        abr.write(reinterpret_cast<const char*>(a.Daten()), AbrechnungsSatz::GROESSE);
      }
    // Closing writes out what the streams still buffer. It has to come before the marker, which
    // vouches for complete files.
    abr.close();
    per.close();
    kin.close();
    std::ofstream(dir / STAND) << "fertig";
  }
};

// Creates the employer of this size on first use and hands out the same one afterwards. The
// benchmarks call it before their timed loops, so generating the files is never part of a measured
// time. The reference stays valid, as the map holds pointers and nothing erases them.
Betrieb& Daten(int dn) {
  static std::map<int, std::unique_ptr<Betrieb>> b;
  auto& p = b[dn];
  if (!p) {
    // The store's messages are swallowed, so that they neither disturb the output nor cost time in
    // a run.
    SetzeStoreMeldungsZiel([](const std::string&) {});
    p = std::make_unique<Betrieb>(dn);
  }
  return *p;
}

// What an operation reads and writes: the yardstick reads `eingaben` and
// writes as many bytes as the operation left in `ausgaben`.
struct Vorgang {
  std::vector<std::string> eingaben;  // extensions of the record files read
  std::function<std::vector<fs::path>(Betrieb&)> lauf;  // runs once, returns the files written
};

// Answers for the user: messages are dropped and every question gets "no", so a calculation never
// waits for input.
struct Still : Rueckfragen {
  void Meldung(const std::string&) override {}
  bool Frage(const std::string&) override { return false; }
};

// December of an employee in the middle of the file, with the year's eleven
// earlier runs read from the payroll file.
Formularfelder Dezember(int persNr) {
  // The form is filled as text the way a user types it, with a decimal comma, so converting the
  // fields is part of the measured work.
  Formularfelder f;
  f.SetzeHaken("AngestellterCheckBox", true);
  f.SetzeText("GehaltEdit", "2600,00");
  f.SetzeText("mBSGRedit", "B001");
  f.SetzeText("BeitragsgruppeComboBox", "D1");
  f.SetzeText("TageMaxSV", "30");
  f.SetzeText("MonatComboBox", "12");
  f.SetzeText("JahrComboBox", std::to_string(JAHR));
  f.SetzeText("PersNrEdit", std::to_string(persNr));
  f.SetzeText("AbrechngComboBox", "0");
  f.SetzeText("SonderzahlungEdit", "2500,00");
  f.SetzeText("SachbezuegeEdit", "120");
  for (const char* n : {"beitrGrundlVorAltZeilzEdit", "SA_SZ_AltersteilzeitEdit", "BE_BeitragspflEinmalzahlungEdit",
                        "FABObetragEdit", "GrundlageLSTEdit", "GrundlLstSZ", "LstSZ", "LstFreibetragSZ",
                        "SummeLstFreibetrSZEdit", "AMPFG_RueckVerrBetragEdit", "AMPFG_RueckVerrBetrag_SZEdit"})
    f.SetzeText(n, "0");
  for (const char* n : {"AMPFGautoCheckBox", "LstBerechnen", "BMVGberechnenCheckBox", "BMVGcheckBox", "KU", "WF", "IE"})
    f.SetzeHaken(n, true);
  return f;
}

// Calculates December for the employee in the middle, number 500 of 1,000. Form, history and
// calculation are built anew in each run, so their construction counts too. Any result but
// Berechnet aborts, since a calculation that stopped early would pass for a fast one. No file is
// returned, so the yardstick only reads.
std::vector<fs::path> Berechnen(Betrieb& b) {
  Formularfelder f = Dezember(b.dn / 2);
  Still still;
  AbrechnungsdateiHistorie h(b.stem, "ABR");
  Lohnabrechnung a(Ausgabe2023(), f, h, still);
  if (a.AbrechnungBerechnen() != Rechenergebnis::Berechnet) std::abort();
  return {};
}

// The year-to-date sums the employee window shows, after the month was calculated.
std::vector<fs::path> Jahreswerte(Betrieb& b) {
  Formularfelder f = Dezember(b.dn / 2);
  // These three fields are filled by hand because the calculation is not run here; otherwise its
  // time would be mixed into that of the sums.
  f.SetzeText("BruttoEdit", "2600,00");
  f.SetzeText("SachbezuegeAbreEdit", "120,00");
  f.SetzeText("InnerhSechstelEdit", "0,00");
  Still still;
  AbrechnungsdateiHistorie h(b.stem, "ABR");
  Lohnabrechnung a(Ausgabe2023(), f, h, still);
  if (!a.LfdBezuegeBisher() || !a.SonderzahlungenBisher()) std::abort();
  return {};
}

// The reports share this one path, so an output's size must be taken before the next operation
// writes there.
fs::path Bericht(const Betrieb& b) { return b.dir / "varn.doc"; }

// Turns a report's result into the file list a Vorgang returns. A report that was not written ends
// the process, so that no time is shown for work not done.
std::vector<fs::path> Geschrieben(const BerichtErgebnis& e, const fs::path& datei) {
  if (!e.geschrieben) std::abort();
  return {datei};
}

// The order shared by the monthly reports; von and bis are months, both 6 for June alone, or 1 and
// 12 for the whole year.
MonatsberichtAuftrag Monatsauftrag(const Betrieb& b, int von, int bis) {
  MonatsberichtAuftrag a;
  a.stem = b.stem;
  a.von = von;
  a.bis = bis;
  a.jahr = JAHR;
  a.dg = b.dg;
  a.berichtDatei = Bericht(b);
  a.programmOrdner = b.dir;
  return a;
}

// Serves two operations: with blatt set the Betriebssummenblatt, without it the Lohnkonten.
LohnkontoOptionen Konto(const Betrieb& b, bool blatt) {
  LohnkontoOptionen o;
  o.stem = b.stem;
  o.jahr = JAHR;
  o.summenblatt = blatt;
  // Rates are given in hundredths: 370 stands for 3.70 and 42 for 0.42.
  o.dbSatz = Dezimal::AusCent(370);
  o.dzSatz = Dezimal::AusCent(42);
  o.dg = b.dg;
  o.berichtDatei = Bericht(b);
  return o;
}

LohnzettelOptionen Lohnzettel(const Betrieb& b) {
  LohnzettelOptionen o;
  // Folder and short name are passed separately here; together they name the same files as the
  // stem.
  o.datenordner = b.dir;
  o.kurzname = "GROSS";
  o.jahr = JAHR;
  o.ausgabeJahr = JAHR;
  o.versionsDatum = "2023.12.14";
  o.dienstgeber = b.dg;
  // A fixed date in place of today's, so that the input is the same on whatever day the benchmark
  // runs.
  o.startDatumTTMMJJJJ = "15012024";
  return o;
}

// The table of operations. The name is both the key for Finde and the first part of the
// benchmark's name. The extensions have no effect on the operation itself; the yardstick reads
// exactly these, so they must be kept in step with what the operation reads. The table is static
// because Finde hands out references into it.
const std::vector<std::pair<std::string, Vorgang>>& Vorgaenge() {
  static const std::vector<std::pair<std::string, Vorgang>> v = {
      {"Berechnen", {{"ABR"}, Berechnen}},
      {"Jahreswerte", {{"ABR"}, Jahreswerte}},
      {"Lohnzettel", {{"PER", "ABR", "KIN"}, [](Betrieb& b) {
         LohnzettelOptionen o = Lohnzettel(b);
         LohnzettelErgebnis e = LohnzettelElda(o);
         // Every generated employee has runs in the year, so one Lohnzettel for each is expected;
         // a smaller number would mean that less work was timed.
         if (!e.geschrieben || e.anzahlLohnzettel != b.dn) std::abort();
         return e.dateien;
       }}},
      {"Betriebssummenblatt", {{"PER", "ABR"}, [](Betrieb& b) {
         return Geschrieben(LohnkontoDrucken(Konto(b, true)), Bericht(b));
       }}},
      {"Lohnkonten", {{"PER", "ABR"}, [](Betrieb& b) {
         return Geschrieben(LohnkontoDrucken(Konto(b, false)), Bericht(b));
       }}},
      {"KommStErklaerung", {{"PER", "ABR"}, [](Betrieb& b) {
         KommStOptionen o;
         o.stem = b.stem;
         o.jahr = JAHR;
         o.ausgabeJahr = JAHR;
         o.satz = Dezimal(3);
         o.dg = b.dg;
         o.berichtDatei = Bericht(b);
         KommStErgebnis e = KommStErklaerung(o);
         if (e.xmlDatei.empty()) std::abort();
         // Two files come out, the report and the XML file, and the yardstick has to write the
         // bytes of both. Geschrieben returns a list of one, hence the [0].
         return std::vector<fs::path>{Geschrieben(e, Bericht(b))[0], e.xmlDatei};
       }}},
      {"LstDbDzKommSt", {{"PER", "ABR"}, [](Betrieb& b) {
         LstDbDzKommStOptionen o;
         o.stem = b.stem;
         // June is one of the two months with special payments, so both kinds of pay occur in the
         // evaluation.
         o.monatVon = o.monatBis = 6;
         o.jahr = JAHR;
         o.ausgabeJahr = JAHR;
         o.dbSatz = Dezimal::AusCent(370);
         o.dzSatz = Dezimal::AusCent(42);
         o.kommStSatz = Dezimal(3);
         o.kontierungsOrte = {b.dir, b.dir};
         o.dg = b.dg;
         o.berichtDatei = Bericht(b);
         return Geschrieben(LstDbDzKommStDrucken(o), Bericht(b));
       }}},
      {"DienstnehmerZeiten", {{"PER", "ABR"}, [](Betrieb& b) {
         return Geschrieben(DNZeitenDrucken({b.stem, "ABR", 1, 12, JAHR, Bericht(b)}), Bericht(b));
       }}},
      {"UrlaubZeitkonto", {{"PER", "ABR"}, [](Betrieb& b) {
         return Geschrieben(UrlaubZeitkontoDrucken({b.stem, "ABR", JAHR, 0, Bericht(b)}), Bericht(b));
       }}},
      {"DienstnehmerDaten", {{"PER"}, [](Betrieb& b) {
         return Geschrieben(DNDatenDrucken({b.stem, "PER", Bericht(b)}), Bericht(b));
       }}},
      {"Lohnabrechnung", {{"PER", "ABR"}, [](Betrieb& b) {
         return Geschrieben(BerichtLohnabrechnung(Monatsauftrag(b, 6, 6)), Bericht(b));
       }}},
      {"LohnkontenDetails", {{"PER", "ABR"}, [](Betrieb& b) {
         return Geschrieben(BerichtLohnkontenDetails(Monatsauftrag(b, 1, 12)), Bericht(b));
       }}},
      {"Ueberweisungsliste", {{"PER", "ABR"}, [](Betrieb& b) {
         return Geschrieben(BerichtUeberweisungsliste(Monatsauftrag(b, 6, 6), 0), Bericht(b));
       }}},
      {"ListeOhneAbrechnung", {{"PER", "ABR"}, [](Betrieb& b) {
         ListeOhneAbrechnung(Monatsauftrag(b, 6, 6), 0);
         return std::vector<fs::path>{Bericht(b)};
       }}},
      {"mBGM", {{"PER", "ABR"}, [](Betrieb& b) {
         MBGMOptionen o;
         o.datenordner = o.programmordner = b.dir;
         o.berichtDatei = Bericht(b);
         o.kurzname = "GROSS";
         o.monat = 6;
         o.jahr = JAHR;
         o.ausgabe = &Ausgabe2023();
         o.versionsDatum = "2023.12.14";
         o.dienstgeber = b.dg;
         o.startDatumTTMMJJJJ = "15012024";
         MBGMErgebnis e = MBGMErstellen(o);
         if (e.eldaDatei.empty()) std::abort();
         // Again two outputs, the report and the ELDA file, listed so that both sizes reach the
         // yardstick.
         return std::vector<fs::path>{Bericht(b), e.eldaDatei};
       }}},
  };
  return v;
}

// Output sizes of each operation and size, found by its first run.
std::map<std::string, std::vector<size_t>>& Ausgabegroessen() {
  static std::map<std::string, std::vector<size_t>> m;
  return m;
}

double Millisekunden(std::chrono::steady_clock::duration d) {
  // Converting to a double keeps the fractions: 1,500 microseconds become 1.5, not 1.
  return std::chrono::duration<double, std::milli>(d).count();
}

const Vorgang& Finde(const std::string& name) {
  for (const auto& [n, v] : Vorgaenge())
    if (n == name) return v;
  // An unknown name can only be a mistake in the registration, so there is no result for it.
  std::abort();
}

// To be called after the measuring loop, because the peak is read at this moment. The caller
// measures `vorher` before the loop; the gap between the two figures shows what the operation
// added to the memory already in use.
void Zaehler(benchmark::State& st, const Betrieb& b, double vorher) {
  st.counters["spitze_MiB"] = bench::StatusMiB("VmHWM");
  st.counters["rss_vorher_MiB"] = vorher;
  st.counters["dn"] = b.dn;
}

void LaufVorgang(benchmark::State& st, const std::string& name, int dn) {
  Betrieb& b = Daten(dn);
  const Vorgang& v = Finde(name);
  const std::string schluessel = name + "/" + std::to_string(dn);
  // Comes after Daten, so that the memory used for generating the files does not count towards the
  // peak.
  bench::SpitzeZuruecksetzen();
  const double vorher = bench::StatusMiB("VmRSS");
  // The first run of the operation in this process, timed on its own: what
  // the user waits for right after starting the program.
  static std::map<std::string, double> erstes;
  // The library may call this function several times until it has settled the number of
  // iterations. The static map keeps the time of the very first run, and later calls skip this
  // block. The extra run lies after the reset, so its memory is part of the peak of that call.
  if (!erstes.count(schluessel)) {
    auto t0 = std::chrono::steady_clock::now();
    std::vector<fs::path> aus = v.lauf(b);
    erstes[schluessel] = Millisekunden(std::chrono::steady_clock::now() - t0);
    std::vector<size_t> groessen;
    // The sizes are read after the clock has stopped, and before the next run replaces the files.
    for (const fs::path& p : aus) groessen.push_back(fs::file_size(p));
    Ausgabegroessen()[schluessel] = groessen;
  }
  for (auto _ : st) v.lauf(b);
  Zaehler(st, b, vorher);
  st.counters["erstes_ms"] = erstes[schluessel];
}

void LaufMassstab(benchmark::State& st, const std::string& name, int dn) {
  Betrieb& b = Daten(dn);
  const Vorgang& v = Finde(name);
  const std::string schluessel = name + "/" + std::to_string(dn);
  // When a filter selects only the yardstick, no operation has run yet and the sizes are unknown.
  // It is then run once here, outside the timed loop and before the reset of the peak.
  if (!Ausgabegroessen().count(schluessel)) {
    std::vector<size_t> groessen;
    for (const fs::path& p : v.lauf(b)) groessen.push_back(fs::file_size(p));
    Ausgabegroessen()[schluessel] = groessen;
  }
  // The contents are prepared in advance so that the loop times only reading and writing. They are
  // already resident when `vorher` is read, so they count in both memory figures. Only the length
  // matters: an output of 5,000 bytes becomes 5,000 times 'x'.
  std::vector<std::string> inhalte;
  for (size_t n : Ausgabegroessen()[schluessel]) inhalte.emplace_back(n, 'x');
  bench::SpitzeZuruecksetzen();
  const double vorher = bench::StatusMiB("VmRSS");
  for (auto _ : st) {
    size_t n = 0;
    for (const std::string& ext : v.eingaben) n += bench::Lesen(Dateiname(b.stem, ext));
    // Keeps the compiler from treating the sum as unused and dropping work that only serves it.
    benchmark::DoNotOptimize(n);
    for (size_t i = 0; i < inhalte.size(); ++i) {
      // Names of its own, massstab0, massstab1 and so on, so that the yardstick leaves the
      // operation's real outputs alone. They lie in the same folder and thus go through the same
      // file system.
      fs::path ziel = b.dir / ("massstab" + std::to_string(i));
      DateiSicherErsetzen(ziel, ziel.string() + ".tmp", inhalte[i]);
    }
  }
  Zaehler(st, b, vorher);
}

// Initialising this constant registers the benchmarks as a side effect, before any of them can
// run: 15 operations in 3 sizes, each with its yardstick, make 90, and BerechnenNachStart adds 3.
const bool angemeldet = [] {
  for (int dn : {1000, 3000, 10000})
    for (const auto& [name, v] : Vorgaenge()) {
      // A copy, because the lambdas run long after this loop has ended and a structured binding
      // cannot be captured before C++20.
      const std::string n = name;
      const std::string basis = n + "/" + std::to_string(dn);
      // The operation is registered ahead of its yardstick: in the usual order it then finds the
      // sizes for it, and its own first run is timed before the yardstick has read the files.
      benchmark::RegisterBenchmark((basis + "/Vorgang").c_str(),
                                   [n, dn](benchmark::State& st) { LaufVorgang(st, n, dn); })
          ->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark((basis + "/Massstab").c_str(),
                                   [n, dn](benchmark::State& st) { LaufMassstab(st, n, dn); })
          ->Unit(benchmark::kMillisecond);
    }
  // The calculation right after a start: the key index comes from its file.
  for (int dn : {1000, 3000, 10000})
    benchmark::RegisterBenchmark(("BerechnenNachStart/" + std::to_string(dn) + "/Vorgang").c_str(),
                                 [dn](benchmark::State& st) {
                                   Betrieb& b = Daten(dn);
                                   // One calculation ahead of the measurement, so that the timed
                                   // runs do not include the very first one on fresh data.
                                   Berechnen(b);
                                   bench::SpitzeZuruecksetzen();
                                   const double vorher = bench::StatusMiB("VmRSS");
                                   for (auto _ : st) {
                                     // Drops the indexes before every calculation, otherwise only
                                     // the first pass would resemble a start. The call lies inside
                                     // the loop, so its own time counts as well.
                                     IndizesVerwerfen();
                                     Berechnen(b);
                                   }
                                   Zaehler(st, b, vorher);
                                 })
        ->Unit(benchmark::kMillisecond);
  // The value has no meaning of its own; the lambda must return something for the constant to be
  // initialised.
  return true;
}();

}  // namespace
