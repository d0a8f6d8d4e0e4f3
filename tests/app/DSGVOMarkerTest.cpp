// The audit log's marker <stem>.SDP across processes, and the log's append on a full disk.
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <thread>

#include "app/fach/DSGVO.h"
#include "app/fach/Dienstgeberdateien.h"
#include "app/fach/Sperrdateien.h"
#include "store/Satzdatei.h"
#include "tests/hilfen/Benutzer.h"
#include "tests/hilfen/Meldungen.h"
#include "tests/hilfen/Testordner.h"
#include "tests/hilfen/VollerDatentraeger.h"

using namespace tessra;
using DSGVOMarker = tessra::test::Datenordner;
using Uhr = std::chrono::steady_clock;

namespace {

// Takes the rights of `b` for the rest of the process.
bool Werden(const test::Benutzer& b) {
  return ::setgroups(b.gruppen.size(), b.gruppen.data()) == 0 && ::setgid(b.gid) == 0 && ::setuid(b.uid) == 0;
}

// A process that takes the marker as an entry does (as user `als`, else as this process's user)
// and holds it until it is killed.
pid_t MarkerHalter(const std::string& stem, const test::Benutzer* als = nullptr) {
  int bereit[2];
  if (::pipe(bereit) != 0) return -1;
  pid_t pid = ::fork();
  if (pid == 0) {
    if (als && !Werden(*als)) ::_exit(3);
    std::optional<Sperre> marker;
    if (Sperre::Setzen(stem, "SDP", DSGVOMarkerText(), marker) != SperrErgebnis::Gesetzt) ::_exit(1);
    char c = 'x';
    if (::write(bereit[1], &c, 1) != 1) ::_exit(2);
    for (;;) ::pause();
  }
  char c;
  if (::read(bereit[0], &c, 1) != 1) pid = -1;
  ::close(bereit[0]);
  ::close(bereit[1]);
  return pid;
}

double Sekunden(Uhr::duration d) { return std::chrono::duration<double>(d).count(); }

std::string Verloren(const std::string& eintrag) {
  return "Der Eintrag \"" + eintrag +
         "\" konnte nicht ins DSGVO-Protokoll geschrieben werden: Die Protokoll-Datei wird von einer anderen "
         "Anwendung verwendet.";
}

}  // namespace

TEST_F(DSGVOMarker, DerMarkerNenntSeinenHalter) {
  char rechner[256] = {};
  ::gethostname(rechner, sizeof rechner - 1);
  EXPECT_EQ(DSGVOMarkerText(), "DSGVO-Protokoll\r\nRechner: " + std::string(rechner) + "\r\nProzess: " +
                                   std::to_string(::getpid()) + "\r\n");
}

TEST_F(DSGVOMarker, EinGetoeteterHalterHaeltKeinenEintragAuf) {
  test::Meldungen m;
  SetzeSperrWartezeit(std::chrono::milliseconds(2000));
  // A living holder: the entry waits the stores' time, and the user is told that it was not written.
  pid_t halter = MarkerHalter("DEMO");
  ASSERT_GT(halter, 0);
  auto t0 = Uhr::now();
  DSGVOEintrag("DEMO", "Dienstgeber öffnen ");
  const double gewartet = Sekunden(Uhr::now() - t0);
  EXPECT_GE(gewartet, 1.9);
  EXPECT_LT(gewartet, 3.0);
  EXPECT_FALSE(Da("DEMO.DSP"));
  EXPECT_EQ(m.Gezeigt(), std::vector<std::string>{Verloren("Dienstgeber öffnen ")});
  m.Leeren();

  // Killed while holding it: every later entry goes in, none waits.
  ::kill(halter, SIGKILL);
  ::waitpid(halter, nullptr, 0);
  ASSERT_TRUE(Da("DEMO.SDP"));
  double laengste = 0;
  for (int i = 0; i < 20; ++i) {
    t0 = Uhr::now();
    DSGVOEintrag("DEMO", "Eintrag " + std::to_string(i));
    laengste = std::max(laengste, Sekunden(Uhr::now() - t0));
  }
  EXPECT_LT(laengste, 2.2);
  auto saetze = DSGVOLesen("DEMO");
  ASSERT_TRUE(saetze);
  ASSERT_EQ(saetze->size(), 20u);
  for (int i = 0; i < 20; ++i) EXPECT_EQ((*saetze)[size_t(i)].Vorgang(), "Eintrag " + std::to_string(i));
  EXPECT_FALSE(Da("DEMO.SDP"));
  EXPECT_TRUE(m.Gezeigt().empty()) << m.Gezeigt().front();
  SetzeSperrWartezeit(STANDARD_SPERR_WARTEZEIT);
}

TEST_F(DSGVOMarker, EinMarkerAusserhalbDerMinuteWirdUebernommen) {
  // Left by a program on another machine, by an older one that named no holder, or by a living
  // holder of this machine (this test itself): older than a minute it is taken over, and so is one
  // whose time lies more than a minute ahead (another machine's clock ahead, or this one set back),
  // where "older than a minute" would never hold. Within the minute it is waited for, and the
  // entry that waited in vain is said.
  test::Meldungen m;
  SetzeSperrWartezeit(std::chrono::milliseconds(200));
  char rechner[256] = {};
  ::gethostname(rechner, sizeof rechner - 1);
  const std::string hier =
      "DSGVO-Protokoll\r\nRechner: " + std::string(rechner) + "\r\nProzess: " + std::to_string(::getpid()) + "\r\n";
  struct Zeit {
    int sekunden;  // the marker's time against now
    bool uebernommen;
  };
  for (const std::string& inhalt : {std::string("DSGVO-Protokoll\r\nRechner: anderswo\r\nProzess: 1\r\n"),
                                    std::string("DSGVO-Protokoll"), hier}) {
    for (const Zeit z : {Zeit{0, false}, Zeit{-61, true}, Zeit{3600, true}, Zeit{30, false}}) {
      std::filesystem::remove("DEMO.DSP");
      Schreiben("DEMO.SDP", inhalt);
      std::filesystem::last_write_time("DEMO.SDP",
                                       std::filesystem::file_time_type::clock::now() + std::chrono::seconds(z.sekunden));
      m.Leeren();
      DSGVOEintrag("DEMO", "Eintrag");
      if (z.uebernommen) {
        EXPECT_EQ(DSGVOLesen("DEMO")->size(), 1u) << inhalt << z.sekunden;
        EXPECT_FALSE(Da("DEMO.SDP")) << inhalt << z.sekunden;
        EXPECT_TRUE(m.Gezeigt().empty()) << inhalt << z.sekunden;
      } else {
        EXPECT_FALSE(Da("DEMO.DSP")) << inhalt << z.sekunden;
        EXPECT_EQ(Lesen("DEMO.SDP"), inhalt);
        EXPECT_EQ(m.Gezeigt(), std::vector<std::string>{Verloren("Eintrag")}) << inhalt << z.sekunden;
      }
    }
  }
  SetzeSperrWartezeit(STANDARD_SPERR_WARTEZEIT);
}

TEST_F(DSGVOMarker, EinMarkerMitWiederVergebenerProzessnummerWirdUebernommen) {
  // The holder is killed and its process number given to a new process, of the same user or of
  // another (whom this user may not even signal): on a real machine that happens by chance; here,
  // in a process-number space of the test's own (with its own view of /proc), the number is given
  // on purpose. Anna holds the marker and writes the entries after. Every entry goes in at once,
  // none is lost.
  if (!test::RechteWechselbar()) GTEST_SKIP() << "Nur als root können die Tests die Rechte anderer Benutzer annehmen.";
  ASSERT_EQ(::chmod(ordner_.c_str(), 0777), 0);
  for (const test::Benutzer* neuerBenutzer : {&test::ANNA, &test::BERT}) {
    std::filesystem::remove("DEMO.DSP");
    pid_t raum = ::fork();
    if (raum == 0) {
      if (::unshare(CLONE_NEWPID | CLONE_NEWNS) != 0 ||
          ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        ::_exit(77);
      pid_t erster = ::fork();  // process 1 of the new space
      if (erster == 0) {
        if (::mount("proc", "/proc", "proc", 0, nullptr) != 0) ::_exit(77);
        pid_t halter = MarkerHalter("DEMO", &test::ANNA);
        if (halter <= 0) ::_exit(10);
        ::kill(halter, SIGKILL);
        ::waitpid(halter, nullptr, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the new process starts after the marker
        {
          std::ofstream letzte("/proc/sys/kernel/ns_last_pid");
          letzte << halter - 1;
        }
        pid_t neuer = ::fork();
        if (neuer == 0) {
          if (!Werden(*neuerBenutzer)) ::_exit(1);
          for (;;) ::pause();
        }
        if (neuer != halter) ::_exit(11);
        pid_t schreiber = ::fork();
        if (schreiber == 0) {
          if (!Werden(test::ANNA)) ::_exit(16);
          test::Meldungen m;
          double laengste = 0;
          for (int i = 0; i < 16; ++i) {
            auto t0 = Uhr::now();
            DSGVOEintrag("DEMO", "Eintrag " + std::to_string(i));
            laengste = std::max(laengste, Sekunden(Uhr::now() - t0));
          }
          auto saetze = DSGVOLesen("DEMO");
          if (!saetze || saetze->size() != 16) ::_exit(12);
          if (!m.Gezeigt().empty()) ::_exit(13);
          if (laengste > 1.0) ::_exit(14);
          ::_exit(Da("DEMO.SDP") ? 15 : 0);
        }
        int status = 0;
        ::waitpid(schreiber, &status, 0);
        ::kill(neuer, SIGKILL);
        ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : 98);
      }
      int status = 0;
      ::waitpid(erster, &status, 0);
      ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : 99);
    }
    int status = 0;
    ::waitpid(raum, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "Ohne das Recht auf einen eigenen Prozessnummernraum nicht prüfbar.";
    // 11: the number was not given again; 12: entries lost; 13: a message; 14: an entry waited;
    // 15: marker left.
    EXPECT_EQ(WEXITSTATUS(status), 0) << neuerBenutzer->uid;
  }
}

TEST_F(DSGVOMarker, EinMarkerMitVorgehenderUhrSperrtNichtLaengerAlsEinJetziger) {
  // Another machine whose clock is ahead left a marker (its holder there cannot be asked): it blocks
  // the log no longer than a marker dated now, the time after which nobody's entry still holds it
  // (here two seconds in place of the minute). Until then an entry waits and is said lost.
  test::Meldungen m;
  SetzeSperrWartezeit(std::chrono::milliseconds(200));
  SetzeMarkerFrist(std::chrono::seconds(2));
  const std::string anderswo = "DSGVO-Protokoll\r\nRechner: anderswo\r\nProzess: 1\r\n";
  for (int voraus : {0, 55}) {
    std::filesystem::remove("DEMO.DSP");
    Schreiben("DEMO.SDP", anderswo);
    std::filesystem::last_write_time("DEMO.SDP",
                                     std::filesystem::file_time_type::clock::now() + std::chrono::seconds(voraus));
    m.Leeren();
    DSGVOEintrag("DEMO", "gleich");
    EXPECT_EQ(m.Gezeigt(), std::vector<std::string>{Verloren("gleich")}) << voraus;
    std::this_thread::sleep_for(std::chrono::milliseconds(2600));
    m.Leeren();
    DSGVOEintrag("DEMO", "danach");
    EXPECT_TRUE(m.Gezeigt().empty()) << voraus;
    auto saetze = DSGVOLesen("DEMO");
    ASSERT_TRUE(saetze) << voraus;
    ASSERT_EQ(saetze->size(), 1u) << voraus;
    EXPECT_EQ((*saetze)[0].Vorgang(), "danach");
    EXPECT_FALSE(Da("DEMO.SDP")) << voraus;
  }
  SetzeMarkerFrist(std::chrono::seconds(60));
  SetzeSperrWartezeit(STANDARD_SPERR_WARTEZEIT);
}

TEST_F(DSGVOMarker, ZweiWartendeNehmenEinenVerwaistenMarkerNurEinmalUeber) {
  // Two processes logging 200 entries each against a left-over marker and each other: every entry
  // is in the log, and nobody's held marker was removed under it (no entry missing).
  Schreiben("DEMO.SDP", "DSGVO-Protokoll\r\nRechner: anderswo\r\nProzess: 1\r\n");
  std::filesystem::last_write_time("DEMO.SDP",
                                   std::filesystem::file_time_type::clock::now() - std::chrono::seconds(120));
  auto schreiber = [](const char* wer) {
    test::Meldungen m;
    for (int i = 0; i < 200; ++i) DSGVOEintrag("DEMO", std::string(wer) + std::to_string(i));
    return m.Gezeigt().empty() ? 0 : 3;
  };
  pid_t a = ::fork();
  if (a == 0) ::_exit(schreiber("a"));
  pid_t b = ::fork();
  if (b == 0) ::_exit(schreiber("b"));
  for (pid_t p : {a, b}) {
    int status = 0;
    ::waitpid(p, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  auto saetze = DSGVOLesen("DEMO");
  ASSERT_TRUE(saetze);
  EXPECT_EQ(saetze->size(), 400u);
  EXPECT_FALSE(Da("DEMO.SDP"));
}

using DSGVOVoll = test::VollerDatentraeger;

TEST_F(DSGVOVoll, EinEintragAufVollemDatentraegerLaesstDasProtokollGanz) {
  // Logs of 1 to 40 entries: the new entry is cut at every place a page boundary can fall.
  int ganz = 0, abgelehnt = 0;
  for (int eintraege = 1; eintraege <= 40; ++eintraege) {
    for (size_t frei : {size_t(0), size_t(8192)}) {
      std::filesystem::remove("DEMO.DSP");
      for (int i = 0; i < eintraege; ++i) DSGVOProtokollSchreiben("DEMO", "Eintrag", 1, 0, 0);
      const std::string vorher = Lesen("DEMO.DSP");
      test::Meldungen m;
      Begrenzen(frei);
      const bool ok = DSGVOProtokollSchreiben("DEMO", "neu", 1, 0, 0);
      Freigeben();
      const std::string jetzt = Lesen("DEMO.DSP");
      if (ok) {
        ++ganz;
        EXPECT_EQ(jetzt.size(), vorher.size() + DSGVOSatzGroesse);
        EXPECT_EQ(jetzt.substr(0, vorher.size()), vorher);
        EXPECT_TRUE(m.Gezeigt().empty());
      } else {
        ++abgelehnt;
        EXPECT_EQ(jetzt, vorher) << frei;
        EXPECT_EQ(m.Gezeigt(), std::vector<std::string>{SchreibFehlerText("DEMO.DSP", Fehler())});
      }
    }
  }
  EXPECT_GT(ganz, 0);
  EXPECT_GT(abgelehnt, 0);
}

TEST_F(DSGVOVoll, EinNeuerDienstgeberAufVollemDatentraegerLaesstNichtsZurueck) {
  test::Meldungen m;
  Begrenzen(0);
  EXPECT_FALSE(DienstgeberDateienAnlegen("NEU"));
  Freigeben();
  ASSERT_EQ(m.Gezeigt().size(), 1u);
  EXPECT_EQ(m.Gezeigt()[0], "Dienstgeber-Daten nicht verfügbar! " + SchreibFehlerText("NEU.ADR", Fehler()));
  EXPECT_EQ(Dateien(), std::vector<std::string>{});
}
