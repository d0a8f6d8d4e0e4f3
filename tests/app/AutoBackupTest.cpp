#include "app/fach/AutoBackup.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <thread>

#include "app/fach/Dienstgeberdateien.h"
#include "platform/Dateizugriff.h"
#include "tests/hilfen/Benutzer.h"
#include "tests/hilfen/Meldungen.h"
#include "tests/hilfen/Testordner.h"
#include "tests/hilfen/VollerDatentraeger.h"

using namespace tessra;
using AutoBackupTest = tessra::test::Datenordner;

namespace {

// The flushes a child process makes while it runs `tun`, as the system sees them (strace): one line
// per fsync or fdatasync with the path of what was flushed. nullopt where no tracer can watch.
std::optional<std::vector<std::string>> Flushes(const std::function<void()>& tun) {
  pid_t kind = ::fork();
  if (kind == 0) {
    // Waits until the tracer watches, then acts.
    for (int i = 0; i < 1000; ++i) {
      std::ifstream status("/proc/self/status");
      std::string zeile;
      while (std::getline(status, zeile))
        if (zeile.rfind("TracerPid:", 0) == 0 && std::stoi(zeile.substr(10)) != 0) {
          tun();
          ::_exit(0);
        }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::_exit(77);
  }
  const std::string protokoll = "strace.txt";
  pid_t tracer = ::fork();
  if (tracer == 0) {
    const std::string pid = std::to_string(kind);
    ::execlp("strace", "strace", "-qq", "-y", "-e", "trace=fsync,fdatasync", "-o", protokoll.c_str(), "-p",
             pid.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0, tstatus = 0;
  ::waitpid(kind, &status, 0);
  ::waitpid(tracer, &tstatus, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  std::ifstream ein(protokoll);
  std::vector<std::string> flushes;
  for (std::string zeile; std::getline(ein, zeile);) {
    // "fsync(5</tmp/x/FIRMA.PER.123-1.tmp>) = 0": the path, for a flush that succeeded.
    const size_t a = zeile.find('<'), e = zeile.find(">)");
    if (a != std::string::npos && e != std::string::npos && zeile.find(") = 0") != std::string::npos)
      flushes.push_back(zeile.substr(a + 1, e - a - 1));
  }
  std::filesystem::remove(protokoll);
  return flushes;
}

}  // namespace

TEST(AutoBackupName, MillisekundenNurZweiStellen) {
  struct Fall { int ms; const char* name; };
  for (auto f : {Fall{478, "Tessra-MUSTER-20220307-0905-0347"}, Fall{5, "Tessra-MUSTER-20220307-0905-0305"},
                 Fall{47, "Tessra-MUSTER-20220307-0905-0347"}, Fall{0, "Tessra-MUSTER-20220307-0905-0300"}})
    EXPECT_EQ(AutoBackupOrdnerName("MUSTER", Zeitpunkt{2022, 3, 7, 9, 5, 3, f.ms}), f.name) << f.ms;
}

TEST_F(AutoBackupTest, KopiertVorhandeneDateienUnterDemDatenordner) {
  test::Meldungen m;
  for (auto n : {"MUSTER.PER", "MUSTER.ABR", "MUSTER.ADR", "MUSTER.DSP", "Lohnver.LOA", "ANDERER.PER"})
    Schreiben(n, std::string("Inhalt ") + n);
  auto ordner = AutoBackupAnlegen("MUSTER");
  ASSERT_TRUE(ordner);
  EXPECT_EQ(*ordner, std::filesystem::path("AutoBackup/Tessra-MUSTER-20220307-0905-0347"));
  for (auto n : {"MUSTER.PER", "MUSTER.ABR", "MUSTER.ADR", "MUSTER.DSP", "Lohnver.LOA"})
    EXPECT_EQ(Lesen(*ordner / n), std::string("Inhalt ") + n);
  EXPECT_FALSE(Da(*ordner / "ANDERER.PER"));
  EXPECT_FALSE(Da(*ordner / "MUSTER.STO"));  // missing ones are skipped without a word
  EXPECT_TRUE(m.Gezeigt().empty());
}

TEST_F(AutoBackupTest, BasisAusDerKonfiguration) {
  test::Meldungen m;
  Schreiben("MUSTER.PER", "x");
  std::filesystem::create_directories("Sicherung");
  Schreiben("AutoBackupPfad.cfg", (ordner_ / "Sicherung").string() + "\\;");
  EXPECT_EQ(AutoBackupBasis(), (ordner_ / "Sicherung").string() + "\\");
  auto ordner = AutoBackupAnlegen("MUSTER");
  ASSERT_TRUE(ordner);
  EXPECT_TRUE(Da(ordner_ / "Sicherung/AutoBackup/Tessra-MUSTER-20220307-0905-0347/MUSTER.PER"));

  Schreiben("AutoBackupPfad.cfg", "E:\\Sicherung\\;");
  EXPECT_EQ(AutoBackupBasis(), "E:\\Sicherung\\");
  Schreiben("AutoBackupPfad.cfg", "ohne Trenner");
  EXPECT_EQ(AutoBackupBasis(), "");
}

TEST_F(AutoBackupTest, AbschaltdateiUndFehler) {
  test::Meldungen m;
  Schreiben("MUSTER.PER", "x");
  Schreiben("stopAutoBackup.cfg", "Autobackup ausgeschaltet!");
  EXPECT_FALSE(AutoBackupAnlegen("MUSTER"));
  EXPECT_FALSE(Da("AutoBackup"));
  std::filesystem::remove("stopAutoBackup.cfg");

  // A file where the base folder should be: the copy fails and the user is told.
  Schreiben("blockiert", "");
  Schreiben("AutoBackupPfad.cfg", "blockiert/;");
  EXPECT_FALSE(AutoBackupAnlegen("MUSTER"));
  ASSERT_EQ(m.Gezeigt().size(), 1u);
  EXPECT_EQ(m.Gezeigt()[0], "Autobackup konnte keine Sicherungskopien erstellen! Der Ordner " +
                                (ordner_ / "blockiert").string() +
                                " kann nicht angelegt werden: unter diesem Namen gibt es bereits eine Datei oder einen "
                                "Ordner (Fehler 17).");
}

// A new employer's files and every backup copy reach the disk, file and folder, before either is
// reported done: after a power cut the backup the user falls back on is whole.
TEST_F(AutoBackupTest, NeueDateienUndSicherungskopienSindAufDerPlatte) {
  test::Meldungen m;
  const std::string ordner = ordner_.string();
  auto flushes = Flushes([] {
    if (!DienstgeberDateienAnlegen("FIRMA") || !AutoBackupAnlegen("FIRMA")) ::_exit(1);
  });
  if (!flushes) GTEST_SKIP() << "Kein Werkzeug (strace) kann hier die Systemaufrufe eines Prozesses beobachten.";
  auto geflusht = [&](const std::string& wer) { return std::count(flushes->begin(), flushes->end(), wer); };
  // The new files were flushed under their temporary names ("FIRMA.PER.<pid>-<n>.tmp"), then linked.
  for (const char* ext : {".PER", ".ABR", ".ADR"}) {
    const std::string name = ordner + "/FIRMA" + ext + ".";
    EXPECT_EQ(std::count_if(flushes->begin(), flushes->end(), [&](const std::string& f) { return f.rfind(name, 0) == 0; }),
              1)
        << ext << ::testing::PrintToString(*flushes);
  }
  // Each copy flushed under its temporary name, then renamed to its own.
  const std::string sicherung = ordner + "/AutoBackup/Tessra-FIRMA-20220307-0905-0347";
  for (const char* ext : {".PER", ".ABR", ".ADR"}) {
    const std::string name = sicherung + "/FIRMA" + ext + ".";
    EXPECT_EQ(std::count_if(flushes->begin(), flushes->end(), [&](const std::string& f) { return f.rfind(name, 0) == 0; }),
              1)
        << ext << ::testing::PrintToString(*flushes);
    EXPECT_TRUE(Da(sicherung + "/FIRMA" + ext)) << ext;
  }
  EXPECT_GE(geflusht(ordner), 4);               // each new file's name and the new folder AutoBackup
  EXPECT_GE(geflusht(ordner + "/AutoBackup"), 1);  // the new backup folder's name
  EXPECT_GE(geflusht(sicherung), 3);            // each copy's name in the backup folder
  EXPECT_TRUE(m.Gezeigt().empty());
}

// A backup on a full disk: each copy is written under a name of its own and takes the file's name
// only when whole, and a backup that could not be finished leaves no dated folder that looks like
// one; the message names the file that failed. With room again, the backup is whole.
using AutoBackupVoll = test::VollerDatentraeger;
TEST_F(AutoBackupVoll, AufVollemDatentraegerBleibtKeineHalbeSicherung) {
  SetzeTestUhr(Zeitpunkt{2022, 3, 7, 9, 5, 3, 478});
  const std::map<std::string, std::string> dateien = {{"DEMO.PER", std::string(484000, 'p')},
                                                      {"DEMO.ABR", std::string(894400, 'a')},
                                                      {"DEMO.ADR", std::string(200000, 'd')},
                                                      {"Lohnver.LOA", std::string(416, 'l')}};
  for (const auto& [name, inhalt] : dateien) Schreiben(name, inhalt);
  const std::filesystem::path ordner = "AutoBackup/Tessra-DEMO-20220307-0905-0347";
  // Room for nothing, for the first copy only, for the first two.
  for (const auto& [frei, scheitert] :
       {std::pair<size_t, const char*>{0, "DEMO.PER"}, {600000, "DEMO.ABR"}, {1500000, "DEMO.ADR"}}) {
    if (!tmpfs_ && frei > 894400) continue;  // a size limit fails no copy smaller than it
    test::Meldungen m;
    Begrenzen(frei);
    EXPECT_FALSE(AutoBackupAnlegen("DEMO")) << frei;
    Freigeben();
    const std::filesystem::path kopie = std::filesystem::absolute(ordner / scheitert);
    EXPECT_EQ(m.Gezeigt(), std::vector<std::string>{"Autobackup konnte keine Sicherungskopien erstellen! " +
                                                    SchreibUrsache(kopie, Fehler()) + ": Die Sicherungskopie " +
                                                    kopie.string() + " konnte nicht geschrieben werden. Die "
                                                    "unvollständige Sicherung " + ordner.string() + " wurde entfernt."})
        << frei;
    EXPECT_FALSE(std::filesystem::exists(ordner)) << frei;
    for (const std::string& n : Dateien()) EXPECT_EQ(n.rfind("AutoBackup/", 0), std::string::npos) << n;
  }
  test::Meldungen m;
  ASSERT_EQ(AutoBackupAnlegen("DEMO"), ordner);
  EXPECT_TRUE(m.Gezeigt().empty());
  for (const auto& [name, inhalt] : dateien) EXPECT_EQ(Lesen(ordner / name), inhalt) << name;
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(ordner), {}), 4);  // no temporary file left
  SetzeTestUhr(std::nullopt);
}

// The backup goes nowhere another user's link or file leads: a folder "AutoBackup", or the dated
// folder made ahead, that is a link is refused with its name; a base folder named in the shared
// "AutoBackupPfad.cfg" outside the data folder is used only when it is the user's own.
TEST_F(AutoBackupTest, NichtDorthinWohinEinAndererVerweist) {
  if (!test::RechteWechselbar()) GTEST_SKIP() << "Nur als root können die Tests die Rechte anderer Benutzer annehmen.";
  const std::filesystem::path aussen = ordner_.string() + "-aussen";
  std::filesystem::create_directories(aussen / "bert");
  std::filesystem::create_directories(aussen / "anna");
  ASSERT_EQ(::chown((aussen / "bert").c_str(), test::BERT.uid, test::BERT.gid), 0);
  ASSERT_EQ(::chown((aussen / "anna").c_str(), test::ANNA.uid, test::ANNA.gid), 0);
  ASSERT_EQ(::chmod(aussen.c_str(), 0755), 0);
  ASSERT_EQ(::chmod((aussen / "bert").c_str(), 0777), 0);  // Bert would gladly take Anna's backups
  ASSERT_EQ(::chown(ordner_.c_str(), 0, test::BUERO), 0);
  ASSERT_EQ(::chmod(ordner_.c_str(), 02775), 0);
  Schreiben("MUSTER.PER", "Personal");
  ASSERT_EQ(::chmod("MUSTER.PER", 0664), 0);
  const std::string name = "Tessra-MUSTER-20220307-0905-0347";
  struct Fall {
    const char* wie;
    std::function<void()> pflanzen;
    std::string meldung;  // empty: the backup is made where it belongs
    std::filesystem::path ziel;
  };
  const std::string verknuepfung = " ist eine Verknüpfung und wird nicht verwendet: Tessra schreibt nur in Ordner, die "
                                   "im Ordner " + ordner_.string() + " liegen.";
  const Fall faelle[] = {
      {"AutoBackup verweist zu Bert", [&] { std::filesystem::create_directory_symlink(aussen / "bert", "AutoBackup"); },
       "Der Ordner " + ordner_.string() + "/AutoBackup" + verknuepfung, {}},
      {"der Sicherungsordner vorweg zu Bert",
       [&] {
         std::filesystem::create_directory("AutoBackup");
         std::filesystem::create_directory_symlink(aussen / "bert", "AutoBackup/" + name);
       },
       "Der Ordner " + ordner_.string() + "/AutoBackup/" + name + verknuepfung, {}},
      {"AutoBackupPfad.cfg nennt Berts Ordner", [&] { Schreiben("AutoBackupPfad.cfg", (aussen / "bert").string() + "/;"); },
       "Der Sicherungsordner " + (aussen / "bert").string() + "/ aus der Datei AutoBackupPfad.cfg gehört nicht Ihnen "
       "und liegt außerhalb des Datenordners " + ordner_.string() + "; er wird nicht verwendet.", {}},
      {"AutoBackupPfad.cfg nennt Annas Ordner", [&] { Schreiben("AutoBackupPfad.cfg", (aussen / "anna").string() + "/;"); },
       "", aussen / "anna" / "AutoBackup" / name},
      {"AutoBackupPfad.cfg nennt einen Ordner, den es nicht gibt",
       [&] { Schreiben("AutoBackupPfad.cfg", (aussen / "neu").string() + "/;"); },
       "Der Sicherungsordner " + (aussen / "neu").string() + "/ aus der Datei AutoBackupPfad.cfg ist nicht vorhanden. "
       "Einen Sicherungsordner außerhalb des Datenordners legt Tessra nicht selbst an: Bitte legen Sie ihn an oder "
       "verbinden Sie das Laufwerk, auf dem er liegt.", {}},
      {"AutoBackupPfad.cfg nennt einen Ordner im Datenordner", [&] { Schreiben("AutoBackupPfad.cfg", "Sicherung\\;"); },
       "", ordner_ / "Sicherung" / "AutoBackup" / name},
  };
  for (const Fall& f : faelle) {
    for (const char* weg : {"AutoBackup", "AutoBackupPfad.cfg", "Sicherung"}) std::filesystem::remove_all(weg);
    f.pflanzen();
    const test::Benutzerlauf lauf = test::AlsBenutzer(test::ANNA, [](test::Meldungen&, std::vector<std::string>& w) {
      w.push_back(AutoBackupAnlegen("MUSTER") ? "gesichert" : "nicht gesichert");
    });
    ASSERT_TRUE(lauf.ok) << f.wie;
    if (f.meldung.empty()) {
      EXPECT_EQ(lauf.werte, std::vector<std::string>{"gesichert"}) << f.wie;
      EXPECT_EQ(lauf.meldungen, std::vector<std::string>{}) << f.wie;
      EXPECT_EQ(Lesen(f.ziel / "MUSTER.PER"), "Personal") << f.wie;
    } else {
      EXPECT_EQ(lauf.werte, std::vector<std::string>{"nicht gesichert"}) << f.wie;
      EXPECT_EQ(lauf.meldungen,
                std::vector<std::string>{"Autobackup konnte keine Sicherungskopien erstellen! " + f.meldung})
          << f.wie;
    }
    EXPECT_TRUE(std::filesystem::is_empty(aussen / "bert")) << f.wie;  // nothing of Anna's at Bert's
    EXPECT_FALSE(std::filesystem::exists(aussen / "neu")) << f.wie;
  }
  std::filesystem::remove_all(aussen);
}
