/*
 * Checks how payroll runs are stored, replaced, deleted, counted and read back. Each test writes a
 * whole ABR file through the fixture, calls the store functions on it and then compares three
 * things: the returned Ergebnis, the messages collected in meldungen, and the file itself, either
 * as remarks in file order or as raw bytes. A run is found by employee number, month, year and
 * part number together. Since meldungen keeps growing within a test, it is cleared wherever a
 * later check counts messages.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>

#include <limits>

#include "tests/hilfen/StoreFixture.h"
#include "store/Abrechnungsdaten.h"
#include "store/Personal.h"

using namespace tessra;
using tessra::test::StoreTest;
namespace fs = std::filesystem;

using AbrechnungStore = StoreTest;

namespace {
// Gives the remarks in file order, so one comparison shows both which runs are stored and where. A
// file that cannot be read yields the marker "(belegt)", which makes the comparison fail with a
// readable text instead of dereferencing an empty optional.
std::vector<std::string> Bemerkungen(const std::string& stem) {
  std::vector<std::string> b;
  auto alle = AbrechnungenLesen(stem, "ABR");
  if (!alle) return {"(belegt)"};
  for (const AbrechnungsSatz& a : *alle) b.push_back(a.Bemerkungen());
  return b;
}
}  // namespace

// A part run is accepted only when the number before it exists for the same employee and month.
// With only run 0 stored, number 2 is refused because 1 is still free; once 1 is saved, 2 goes
// through.
TEST_F(AbrechnungStore, TeilabrechnungBrauchtVorgaenger) {
  Schreibe<AbrechnungsSatz>("ABR", {Lauf(7, 3, 2023, 0, "haupt")});
  EXPECT_EQ(AbrechnungSpeichern(stem, "ABR", Lauf(7, 3, 2023, 2, "zwei"), true), Ergebnis::Abgelehnt);
  EXPECT_EQ(Letzte(),
            "A C H T U N G: Diese Abrechnung wurde nicht gespeichert! Vor dieser Teilabrechnung mit der Nr. 2 sind "
            "noch Teilabrechnungsnummern frei. Wählen Sie die erste freie Nummer und klicken dann auf speichern!");
  EXPECT_EQ(Bemerkungen(stem), std::vector<std::string>{"haupt"});
  // Run 1 of another month or employee does not count.
  Schreibe<AbrechnungsSatz>("ABR", {Lauf(7, 3, 2023, 0, "haupt"), Lauf(7, 4, 2023, 1), Lauf(8, 3, 2023, 1)});
  EXPECT_EQ(AbrechnungSpeichern(stem, "ABR", Lauf(7, 3, 2023, 2), true), Ergebnis::Abgelehnt);

  meldungen.clear();
  EXPECT_EQ(AbrechnungSpeichern(stem, "ABR", Lauf(7, 3, 2023, 1, "eins"), true), Ergebnis::Erledigt);
  EXPECT_EQ(AbrechnungSpeichern(stem, "ABR", Lauf(7, 3, 2023, 2, "zwei"), true), Ergebnis::Erledigt);
  EXPECT_TRUE(meldungen.empty());
  // The two empty remarks belong to the runs of month 4 and of employee 8, which were written
  // without one.
  EXPECT_EQ(Bemerkungen(stem), (std::vector<std::string>{"haupt", "", "", "eins", "zwei"}));
}

TEST_F(AbrechnungStore, ErsetzenAnOrtOderAnhaengen) {
  Schreibe<AbrechnungsSatz>("ABR", {Lauf(1, 1, 2023, 0, "a"), Lauf(2, 1, 2023, 0, "b"), Lauf(3, 1, 2023, 0, "c")});
  auto groesse = fs::file_size(Datei("ABR"));
  // The key 2, 1/2023, 0 exists, so the record is overwritten where it stands: same file size,
  // same order, and no TMA file left over.
  EXPECT_EQ(AbrechnungSpeichern(stem, "ABR", Lauf(2, 1, 2023, 0, "B"), true), Ergebnis::Erledigt);
  EXPECT_EQ(fs::file_size(Datei("ABR")), groesse);
  EXPECT_FALSE(fs::exists(Datei("TMA")));
  EXPECT_EQ(Bemerkungen(stem), (std::vector<std::string>{"a", "B", "c"}));
  // Month 2 makes this a new key, so even with replace switched on the run goes to the end.
  EXPECT_EQ(AbrechnungSpeichern(stem, "ABR", Lauf(2, 2, 2023, 0, "neu"), true), Ergebnis::Erledigt);
  EXPECT_EQ(Bemerkungen(stem), (std::vector<std::string>{"a", "B", "c", "neu"}));
  // Without replace the run is appended even when the key exists.
  EXPECT_EQ(AbrechnungSpeichern(stem, "ABR", Lauf(1, 1, 2023, 0, "doppelt"), false), Ergebnis::Erledigt);
  AbrechnungsSatz gelesen;
  ASSERT_TRUE(AbrechnungLesen(stem, "ABR", 1, 1, 2023, 0, gelesen));
  EXPECT_EQ(gelesen.Bemerkungen(), "doppelt");  // last match wins
  // The key now stands twice, first as "a" and fifth as "doppelt". Replacing takes the last match,
  // the same one that reading returns, so "a" stays as it was.
  EXPECT_EQ(AbrechnungErsetzen(stem, "ABR", Lauf(1, 1, 2023, 0, "zuletzt")), Ergebnis::Erledigt);
  EXPECT_EQ(Bemerkungen(stem), (std::vector<std::string>{"a", "B", "c", "neu", "zuletzt"}));
  // A run deleted meanwhile is appended, never written at a wrong place.
  EXPECT_EQ(AbrechnungErsetzen(stem, "ABR", Lauf(9, 9, 2023, 0, "weg")), Ergebnis::Erledigt);
  EXPECT_EQ(Bemerkungen(stem).back(), "weg");
  EXPECT_EQ(Bemerkungen(stem).size(), 6u);

  EXPECT_TRUE(AbrechnungVorhanden(stem, "ABR", 3, 1, 2023, 0));
  EXPECT_FALSE(AbrechnungVorhanden(stem, "ABR", 3, 1, 2023, 1));
  // The 5 is a mark: a read that finds nothing must leave the caller's record as it was.
  AbrechnungsSatz unberuehrt = Lauf(5, 5, 5);
  EXPECT_FALSE(AbrechnungLesen(stem, "ABR", 3, 2, 2023, 0, unberuehrt));
  EXPECT_EQ(unberuehrt.PersNr(), 5);
}

// The limit is year times 100 plus month, inclusive. Up to 201512 fall the twelve runs of 2015 and
// the one of 12/2014 (201412), 13 in all; 201601 and 201603 stay.
TEST_F(AbrechnungStore, Loeschen) {
  std::vector<AbrechnungsSatz> l;
  for (int m = 1; m <= 12; ++m) l.push_back(Lauf(1, m, 2015));
  l.push_back(Lauf(1, 1, 2016, 0, "bleibt"));
  l.push_back(Lauf(2, 12, 2014));
  l.push_back(Lauf(2, 3, 2016, 0, "zwei"));
  Schreibe("ABR", l);

  int anzahl = -1;
  // With the last argument false this call only counts: the next call still finds the same 13 runs
  // and then removes them.
  EXPECT_EQ(AbrechnungenLoeschenBis(stem, "ABR", 201512, true, anzahl, false), Ergebnis::Erledigt);
  EXPECT_EQ(anzahl, 13);
  EXPECT_TRUE(meldungen.empty());
  EXPECT_EQ(AbrechnungenLoeschenBis(stem, "ABR", 201512, true, anzahl, true), Ergebnis::Erledigt);
  EXPECT_EQ(anzahl, 13);
  EXPECT_EQ(Letzte(), "13 Abrechnungsdaten wurden gelöscht!");
  EXPECT_EQ(Bemerkungen(stem), (std::vector<std::string>{"bleibt", "zwei"}));
  EXPECT_FALSE(fs::exists(Datei("TMA")));

  meldungen.clear();
  std::string vorher = Roh("ABR");
  // Employee 1 has no run for 2/2016. A miss still returns Erledigt, with count 0 and a message,
  // and the file stays the same byte for byte.
  EXPECT_EQ(AbrechnungLoeschen(stem, "ABR", 1, 2, 2016, 0, true, anzahl, true), Ergebnis::Erledigt);
  EXPECT_EQ(anzahl, 0);
  EXPECT_EQ(Letzte(), "Keine Datensätze mit diesem Schlüssel gefunden!");
  EXPECT_EQ(Roh("ABR"), vorher);
  EXPECT_EQ(AbrechnungenDNLoeschen(stem, "ABR", 7, true, anzahl, true), Ergebnis::Erledigt);
  EXPECT_EQ(anzahl, 0);
  EXPECT_EQ(meldungen.size(), 1u);  // silent at count 0

  EXPECT_EQ(AbrechnungLoeschen(stem, "ABR", 1, 1, 2016, 0, true, anzahl, true), Ergebnis::Erledigt);
  EXPECT_EQ(anzahl, 1);
  EXPECT_EQ(Letzte(), "Datensatz(sätze) wurde(n) gelöscht!");
  Schreibe<AbrechnungsSatz>("ABR", {Lauf(2, 1, 2016), Lauf(3, 1, 2016), Lauf(2, 1, 2016, 1), Lauf(2, 1, 2016)});
  // Unlike in AbrechnungenLoeschenBis, false as last argument does not stop the deletion here.
  // Both copies of part 0 go, so the next call finds only part 1 of employee 2, and employee 3 is
  // left at the end.
  EXPECT_EQ(AbrechnungLoeschen(stem, "ABR", 2, 1, 2016, 0, true, anzahl, false), Ergebnis::Erledigt);
  EXPECT_EQ(anzahl, 2);  // every duplicate
  EXPECT_EQ(AbrechnungenDNLoeschen(stem, "ABR", 2, true, anzahl, true), Ergebnis::Erledigt);
  EXPECT_EQ(anzahl, 1);
  EXPECT_EQ(Letzte(), "Abrechnungsdaten wurden gelöscht!");
  EXPECT_EQ(AbrechnungenLesen(stem, "ABR")->size(), 1u);
}

TEST_F(AbrechnungStore, BelegteDatei) {
  SetzeSperrWartezeit(std::chrono::milliseconds(10));  // busy without the full wait
  Schreibe<AbrechnungsSatz>("ABR", {Lauf(1, 1, 2023)});
  std::string vorher = Roh("ABR");
  // A flock belongs to the open file description, so this second descriptor blocks the store
  // functions although they run in the same process.
  int fremd = ::open(Datei("ABR").c_str(), O_RDWR);
  ASSERT_EQ(::flock(fremd, LOCK_EX), 0);
  EXPECT_EQ(AbrechnungSpeichern(stem, "ABR", Lauf(1, 2, 2023), true), Ergebnis::Belegt);
  EXPECT_EQ(AbrechnungAnhaengen(stem, "ABR", Lauf(1, 2, 2023)), Ergebnis::Belegt);
  EXPECT_EQ(AbrechnungErsetzen(stem, "ABR", Lauf(1, 1, 2023)), Ergebnis::Belegt);
  EXPECT_EQ(meldungen, std::vector<std::string>(3, "Datei wird von einer anderen Anwendung verwendet"));
  // Starts at 5 so that the 0 below proves the count is reset when the file is busy.
  int anzahl = 5;
  meldungen.clear();
  EXPECT_EQ(AbrechnungLoeschen(stem, "ABR", 1, 1, 2023, 0, true, anzahl, true), Ergebnis::Belegt);
  EXPECT_EQ(anzahl, 0);
  EXPECT_EQ(AbrechnungenLoeschenBis(stem, "ABR", 209912, true, anzahl, true), Ergebnis::Belegt);
  // Runs that are there are never said to be missing: the file is busy, each time.
  EXPECT_EQ(meldungen, std::vector<std::string>(2, "Datei wird von einer anderen Anwendung verwendet"));
  // The run is in the file, yet the answer is false: while the file is held, false does not mean
  // that the run is missing.
  EXPECT_FALSE(AbrechnungVorhanden(stem, "ABR", 1, 1, 2023, 0));
  meldungen.clear();
  // The count returns 0 for a busy file as well, so only the message tells it apart from a true
  // zero.
  EXPECT_EQ(AnzahlDNmitAbrechnung(stem, "ABR", 1, 12, 2023, 0, 0), 0);
  EXPECT_EQ(meldungen, std::vector<std::string>{"Abrechnungsdatei wird gerade verwendet"});
  EXPECT_EQ(Roh("ABR"), vorher);
  ::close(fremd);

  // Missing file: nothing is created.
  fs::remove(Datei("ABR"));
  // A missing file gives the same result as a held one, and appending does not create it.
  EXPECT_EQ(AbrechnungAnhaengen(stem, "ABR", Lauf(1, 2, 2023)), Ergebnis::Belegt);
  EXPECT_FALSE(fs::exists(Datei("ABR")));
}

// Counts employees, not runs, and only those found in PER and not deregistered. Employee 9 has a
// run but no PER record, so he does not count in any of these calls.
TEST_F(AbrechnungStore, AnzahlDNmitAbrechnung) {
  PersonalSatz a = DN(1), b = DN(2), c = DN(3), d = DN(4);
  b.SetzeDNabgemeldet(true);
  c.SetzeKostenstelle(5);
  Schreibe<PersonalSatz>("PER", {a, b, c, d});
  Schreibe<AbrechnungsSatz>("ABR", {Lauf(1, 3, 2023, 0), Lauf(1, 3, 2023, 1), Lauf(1, 3, 2023, 2),
                                    Lauf(2, 3, 2023), Lauf(3, 4, 2023), Lauf(4, 3, 2022), Lauf(9, 3, 2023)});
  // In March 2023 employee 1 counts once despite three runs, 2 is deregistered, 3 has his run in
  // April and 4 in 2022, which leaves 1.
  EXPECT_EQ(AnzahlDNmitAbrechnung(stem, "ABR", 3, 3, 2023, 0, 0), 1);
  EXPECT_EQ(AnzahlDNmitAbrechnung(stem, "ABR", 1, 12, 2023, 0, 0), 2);
  // The last argument picks a cost centre and the one before it an employee number; 0 leaves
  // either open. Only employee 3 is in cost centre 5.
  EXPECT_EQ(AnzahlDNmitAbrechnung(stem, "ABR", 1, 12, 2023, 0, 5), 1);
  EXPECT_EQ(AnzahlDNmitAbrechnung(stem, "ABR", 1, 12, 2023, 1, 0), 1);
  EXPECT_EQ(AnzahlDNmitAbrechnung(stem, "ABR", 1, 12, 2023, 2, 0), 0);  // deregistered
  EXPECT_EQ(AnzahlDNmitAbrechnung(stem, "ABR", 1, 12, 2022, 0, 0), 1);
  EXPECT_TRUE(meldungen.empty());
  fs::remove(Datei("PER"));
  EXPECT_EQ(AnzahlDNmitAbrechnung(stem, "ABR", 1, 12, 2023, 0, 0), 0);
  EXPECT_EQ(Letzte(), "Personaldatei wird gerade verwendet");
}

TEST_F(AbrechnungStore, LaeufeEinesDN) {
  Schreibe<AbrechnungsSatz>("ABR", {Lauf(1, 1, 2022), Lauf(2, 1, 2023), Lauf(1, 2, 2023), Lauf(1, 3, 2023, 0, "x")});
  // With a year given, the run of 1/2022 drops out and two remain, in file order; without a year
  // all three are returned.
  auto l = AbrechnungenDesDN(stem, "ABR", 1, 2023);
  ASSERT_TRUE(l.has_value());
  ASSERT_EQ(l->size(), 2u);
  EXPECT_EQ((*l)[1].Bemerkungen(), "x");
  EXPECT_EQ(AbrechnungenDesDN(stem, "ABR", 1)->size(), 3u);
  // The filter sees the runs of every employee and year, so January matches both 1/2022 and
  // 1/2023.
  auto gefiltert = AbrechnungenLesen(stem, "ABR", [](const AbrechnungsSatz& a) { return a.Monat() == 1; });
  EXPECT_EQ(gefiltert->size(), 2u);
}

TEST_F(AbrechnungStore, SchluesselAusserhalbDerFelderWirdAbgelehnt) {
  // The second stored run already has a part number far above 31, the largest int32_t, where
  // adding 1 would overflow.
  Schreibe<AbrechnungsSatz>("ABR", {Lauf(7, 3, 2023, 0, "haupt"), Lauf(7, 3, 2023, 2147483647)});
  const std::string vorher = Roh("ABR");
  const int32_t kleinste = std::numeric_limits<int32_t>::min();
  // Every row breaks one limit, mostly by one step: part number 32, month 0 and 13, year 0 and
  // 10000, employee 0. The smallest int32_t is included because subtracting 1 from it or negating
  // it would overflow.
  const AbrechnungsSatz falsch[] = {Lauf(7, 3, 2023, kleinste), Lauf(7, 3, 2023, -1), Lauf(7, 3, 2023, 32),
                                    Lauf(7, 0, 2023),          Lauf(7, 13, 2023),     Lauf(7, 3, 0),
                                    Lauf(7, 3, 10000),         Lauf(0, 3, 2023),      Lauf(kleinste, 3, 2023)};
  for (const AbrechnungsSatz& a : falsch) {
    const std::string fall = std::to_string(a.PersNr()) + " " + std::to_string(a.Monat()) + "/" +
                             std::to_string(a.Jahr()) + " " + std::to_string(a.Teilabrechnung());
    meldungen.clear();
    // Saving, replacing and appending must each check the key themselves. Each refusal adds one
    // message, hence three per case.
    EXPECT_EQ(AbrechnungSpeichern(stem, "ABR", a, true), Ergebnis::Abgelehnt) << fall;
    EXPECT_EQ(AbrechnungErsetzen(stem, "ABR", a), Ergebnis::Abgelehnt) << fall;
    EXPECT_EQ(AbrechnungAnhaengen(stem, "ABR", a), Ergebnis::Abgelehnt) << fall;
    EXPECT_EQ(meldungen, std::vector<std::string>(3, "Diese Abrechnung wurde nicht gespeichert: Der Schlüssel ist "
                                                     "ungültig (Personalnummer ab 1, Monat 1 bis 12, Jahr 1 bis "
                                                     "9999, Teilabrechnung 0 bis 31)."))
        << fall;
  }
  EXPECT_EQ(Roh("ABR"), vorher);
  // Reading such a key finds nothing, without arithmetic on it.
  EXPECT_FALSE(AbrechnungVorhanden(stem, "ABR", 7, 3, 2023, kleinste));
}
