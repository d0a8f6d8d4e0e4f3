// Two processes on one data folder.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <set>

#include "tests/hilfen/Meldungen.h"
#include "tests/hilfen/Testordner.h"
#include "app/fach/DSGVO.h"
#include "app/fach/Sperrdateien.h"
#include "store/Satzdatei.h"

using namespace tessra;
using ZweiProzesse = tessra::test::Datenordner;

namespace {
// Runs `arbeit` in a child process; returns its exit code.
template <typename F>
pid_t Kind(F arbeit) {
  pid_t pid = ::fork();
  if (pid == 0) ::_exit(arbeit());
  return pid;
}
int Warten(pid_t pid) {
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
}
}  // namespace

TEST_F(ZweiProzesse, WaehrendDerAndereDieAbrechnungSperrtAendertSichNichts) {
  test::Meldungen m;
  Zustand().DGKurzname = "MUSTER";
  Schreiben("MUSTER.ABR", test::Laeufe({{1, 2013, 0}, {2, 2013, 0}, {3, 2020, 0}}));
  const std::string vorher = Lesen("MUSTER.ABR");
  int bereit[2], weiter[2];
  ASSERT_EQ(::pipe(bereit), 0);
  ASSERT_EQ(::pipe(weiter), 0);
  pid_t andere = Kind([&] {
    std::optional<Sperre> sab;
    if (Sperre::Setzen("MUSTER", "SAB", SperrTextDaten, sab) != SperrErgebnis::Gesetzt) return 1;
    char c = 'x';
    if (::write(bereit[1], &c, 1) != 1) return 2;
    if (::read(weiter[0], &c, 1) != 1) return 3;
    return 0;  // the lock goes with the scope
  });
  char c;
  ASSERT_EQ(::read(bereit[0], &c, 1), 1);

  m.d.dialoge.ErwarteJa();
  EXPECT_EQ(DSGVODatenLoeschen(DSGVOLoeschVorschlag()), 0);
  EXPECT_EQ(m.Gezeigt(), std::vector<std::string>{MandantGesperrtMeldung()});
  EXPECT_EQ(Lesen("MUSTER.ABR"), vorher);
  EXPECT_FALSE(Da("MUSTER.DSP"));
  EXPECT_EQ(Lesen("MUSTER.SAB"), "Daten (Typ) bearbeiten");  // the other's lock stays

  ASSERT_EQ(::write(weiter[1], "g", 1), 1);
  EXPECT_EQ(Warten(andere), 0);
  EXPECT_FALSE(Da("MUSTER.SAB"));
  // Once the other has finished, the same change goes through.
  m.d.dialoge.ErwarteJa();
  EXPECT_EQ(DSGVODatenLoeschen(DSGVOLoeschVorschlag()), 2);
  for (int fd : {bereit[0], bereit[1], weiter[0], weiter[1]}) ::close(fd);
}

TEST_F(ZweiProzesse, NieZweiGleichzeitigImGeschuetztenBereich) {
  // Both processes grab the same lock as fast as they can; inside it each creates
  // a witness file exclusively, which fails if the other is inside too.
  auto runde = [] {
    int drin = 0, fehler = 0;
    for (int i = 0; i < 300; ++i) {
      std::optional<Sperre> s;
      if (Sperre::Setzen("MUSTER", "SPE", SperrTextDaten, s) != SperrErgebnis::Gesetzt) continue;
      ++drin;
      int fd = ::open("zeuge", O_WRONLY | O_CREAT | O_EXCL, 0666);
      if (fd < 0) {
        ++fehler;
        continue;
      }
      ::close(fd);
      ::unlink("zeuge");
    }
    return fehler > 0 ? 1 : (drin == 0 ? 2 : 0);
  };
  pid_t a = Kind(runde);
  pid_t b = Kind(runde);
  int ea = Warten(a), eb = Warten(b);
  EXPECT_NE(ea, 1);
  EXPECT_NE(eb, 1);
  EXPECT_FALSE(Da("MUSTER.SPE"));
}

TEST_F(ZweiProzesse, BereinigenVerliertKeineEintraegeDesAnderen) {
  // One process writes entries while the other plants year-old entries and
  // purges them again and again: every entry the writer stored stays.
  test::Meldungen m;
  int rohr[2], takt[2];
  ASSERT_EQ(::pipe(rohr), 0);
  ASSERT_EQ(::pipe(takt), 0);
  // The writer waits for a finished purge before every 20 entries, so purges and entries
  // interleave however the machine schedules the two processes.
  pid_t schreiber = Kind([&] {
    int geschrieben = 0;
    char c;
    for (int i = 0; i < 200; ++i) {
      if (i % 20 == 0 && ::read(takt[0], &c, 1) != 1) return 1;
      if (DSGVOProtokollSchreiben("MUSTER", "Eintrag " + std::to_string(i), 1, 0, 0)) ++geschrieben;
    }
    return ::write(rohr[1], &geschrieben, sizeof geschrieben) == sizeof geschrieben ? 0 : 1;
  });
  int runden = 0, status = 0;
  while (::waitpid(schreiber, &status, WNOHANG) == 0) {
    SetzeTestUhr(Zeitpunkt{2020, 1, 1, 12, 0, 0, 0});
    DSGVOProtokollSchreiben("MUSTER", "alt", 0, 0, 0);
    SetzeTestUhr(Zeitpunkt{2022, 3, 7, 9, 5, 3, 0});
    DSGVOProtokollBereinigen("MUSTER", false);
    ++runden;
    char c = 1;
    ASSERT_EQ(::write(takt[1], &c, 1), 1);
  }
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  int geschrieben = 0;
  ASSERT_EQ(::read(rohr[0], &geschrieben, sizeof geschrieben), ssize_t(sizeof geschrieben));
  auto saetze = DSGVOLesen("MUSTER");
  ASSERT_TRUE(saetze);
  int da = 0;
  for (const DSGVOSatz& s : *saetze) da += s.Vorgang().rfind("Eintrag ", 0) == 0 ? 1 : 0;
  EXPECT_EQ(da, geschrieben) << runden << " purges";
  EXPECT_GT(geschrieben, 150);
  EXPECT_GT(runden, 1);
  for (int fd : {rohr[0], rohr[1], takt[0], takt[1]}) ::close(fd);
}

TEST_F(ZweiProzesse, JederEintragBeiGleichzeitigemSchreibenUndBereinigen) {
  // Both write 200 entries through the marker; one of them also plants year-old entries and purges
  // them after every 20 of its own. Every 20 entries the two meet (handshake), so their entries
  // and the purges really overlap however the machine schedules them. An entry that finds the
  // other's marker waits for it instead of being skipped.
  test::Meldungen m;
  int aNachB[2], bNachA[2];
  ASSERT_EQ(::pipe(aNachB), 0);
  ASSERT_EQ(::pipe(bNachA), 0);
  auto schreiben = [](const char* wer, int hin, int her, bool bereinigen) {
    SetzeSperrWartezeit(std::chrono::seconds(30));  // a loaded machine may keep the other long at it
    char c = 1;
    for (int i = 0; i < 200; ++i) {
      if (i % 20 == 0) {
        if (::write(hin, &c, 1) != 1 || ::read(her, &c, 1) != 1) return 1;
        if (bereinigen) {
          SetzeTestUhr(Zeitpunkt{2020, 1, 1, 12, 0, 0, 0});
          DSGVOProtokollSchreiben("MUSTER", "alt", 0, 0, 0);
          SetzeTestUhr(Zeitpunkt{2022, 3, 7, 9, 5, 3, 0});
          if (DSGVOProtokollBereinigen("MUSTER", false) < 1) return 2;
        }
      }
      DSGVOEintrag("MUSTER", std::string(wer) + " " + std::to_string(i));
    }
    return 0;
  };
  pid_t a = Kind([&] { return schreiben("A", aNachB[1], bNachA[0], true); });
  pid_t b = Kind([&] { return schreiben("B", bNachA[1], aNachB[0], false); });
  EXPECT_EQ(Warten(a), 0);
  EXPECT_EQ(Warten(b), 0);
  auto saetze = DSGVOLesen("MUSTER");
  ASSERT_TRUE(saetze);
  std::set<std::string> da;
  for (const DSGVOSatz& s : *saetze) da.insert(s.Vorgang());
  for (const char* wer : {"A", "B"})
    for (int i = 0; i < 200; ++i) EXPECT_TRUE(da.count(std::string(wer) + " " + std::to_string(i))) << wer << i;
  EXPECT_FALSE(da.count("alt"));
  EXPECT_FALSE(Da("MUSTER.SDP"));
  EXPECT_TRUE(m.Gezeigt().empty());
  for (int fd : {aNachB[0], aNachB[1], bNachA[0], bNachA[1]}) ::close(fd);
}

TEST_F(ZweiProzesse, EinEintragWartetAufDieMarkierungDesAnderen) {
  // The other holds the marker; the entry waits (busy cursor) and is written once it is free.
  test::Meldungen m;
  Zustand().DGKurzname = "MUSTER";
  int bereit[2], weiter[2];
  ASSERT_EQ(::pipe(bereit), 0);
  ASSERT_EQ(::pipe(weiter), 0);
  pid_t andere = Kind([&] {
    std::optional<Sperre> sdp;
    if (Sperre::Setzen("MUSTER", "SDP", SperrTextDSGVO, sdp) != SperrErgebnis::Gesetzt) return 1;
    char c = 'x';
    if (::write(bereit[1], &c, 1) != 1) return 2;
    if (::read(weiter[0], &c, 1) != 1) return 3;  // held until the entry is waiting
    return 0;
  });
  char c;
  ASSERT_EQ(::read(bereit[0], &c, 1), 1);
  // The busy cursor shows the entry waiting: that is when the other lets go.
  m.d.formulare.BeiSanduhr = [&](bool an) {
    if (an) {
      ASSERT_EQ(::write(weiter[1], "g", 1), 1);
    }
  };
  SetzeSperrWartezeit(std::chrono::seconds(30));
  DSGVOEintrag("Bericht Lohnkonten");
  EXPECT_EQ(Warten(andere), 0);
  auto saetze = DSGVOLesen("MUSTER");
  ASSERT_TRUE(saetze);
  ASSERT_EQ(saetze->size(), 1u);
  EXPECT_EQ(saetze->front().Vorgang(), "Bericht Lohnkonten");

  // Left behind by a program that named no holder: the entry gives up after the wait and says so.
  m.d.formulare.BeiSanduhr = nullptr;
  Schreiben("MUSTER.SDP", "DSGVO-Protokoll");
  SetzeSperrWartezeit(std::chrono::milliseconds(50));
  DSGVOEintrag("Bericht Lohnkonten");
  EXPECT_EQ(DSGVOLesen("MUSTER")->size(), 1u);
  ASSERT_EQ(m.Gezeigt().size(), 1u);
  EXPECT_EQ(m.Gezeigt()[0].rfind("Der Eintrag \"Bericht Lohnkonten\" konnte nicht ins DSGVO-Protokoll", 0), 0u);
  SetzeSperrWartezeit(STANDARD_SPERR_WARTEZEIT);
  for (int fd : {bereit[0], bereit[1], weiter[0], weiter[1]}) ::close(fd);
}
