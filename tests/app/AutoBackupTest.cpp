#include "app/fach/AutoBackup.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "app/fach/Dienstgeberdateien.h"
#include "tests/hilfen/Meldungen.h"
#include "tests/hilfen/Testordner.h"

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
  const std::string sicherung = ordner + "/AutoBackup/Tessra-FIRMA-20220307-0905-0347";
  for (const char* ext : {".PER", ".ABR", ".ADR"}) EXPECT_EQ(geflusht(sicherung + "/FIRMA" + ext), 1) << ext;
  EXPECT_GE(geflusht(ordner), 3);      // each new file's name in the data folder
  EXPECT_GE(geflusht(sicherung), 3);  // each copy's name in the backup folder
  EXPECT_TRUE(m.Gezeigt().empty());
}
