// "Programme.cfg" names the commands the program starts for the calculator and the maker's
// programs. In a folder that several users share, one of them could name his own script there and
// have it run with another's rights: a list is used only when nobody but the user (or root) can
// have written it, and the user keeps his own in his home folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Dienste.h"
#include "tests/hilfen/Benutzer.h"

namespace fs = std::filesystem;

namespace tessra {
namespace {

class Programmliste : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::RechteWechselbar()) GTEST_SKIP() << "Nur als root können die Tests die Rechte anderer Benutzer annehmen.";
    alt_ = fs::current_path();
    wurzel_ = fs::temp_directory_path() / ("tessra_programmliste_" + std::to_string(::getpid()));
    fs::remove_all(wurzel_);
    fs::create_directories(wurzel_ / "bin");
    fs::permissions(wurzel_, fs::perms(0755));
    // The desktop's calculator, the default when no list names one.
    Schreiben(wurzel_ / "bin" / "galculator", "#!/bin/sh\n", 0755);
  }
  void TearDown() override {
    ::unsetenv("XDG_CONFIG_HOME");
    if (alt_.empty()) return;
    fs::current_path(alt_);
    fs::remove_all(wurzel_);
  }

  static void Schreiben(const fs::path& p, const std::string& inhalt, mode_t modus, uid_t wem = 0, gid_t gruppe = 0) {
    fs::remove(p);
    std::ofstream(p) << inhalt;
    ASSERT_EQ(::chown(p.c_str(), wem, gruppe), 0);
    ASSERT_EQ(::chmod(p.c_str(), modus), 0);
  }
  // A group folder of the office, as a fresh one for each case.
  fs::path Gruppenordner(mode_t modus) {
    const fs::path o = wurzel_ / ("daten" + std::to_string(++nummer_));
    fs::create_directories(o);
    EXPECT_EQ(::chown(o.c_str(), 0, test::BUERO), 0);
    EXPECT_EQ(::chmod(o.c_str(), modus), 0);
    return o;
  }

  // Anna presses the calculator twice and starts the site editor in `daten`, with her own settings
  // in `eigene`: what was started, and the messages she saw.
  test::Benutzerlauf AnnaStartet(const fs::path& daten, const fs::path& eigene) {
    const std::string bin = (wurzel_ / "bin").string();
    return test::AlsBenutzer(test::ANNA, [&](test::Meldungen& m, std::vector<std::string>& werte) {
      ::setenv("XDG_CONFIG_HOME", eigene.c_str(), 1);
      ::setenv("PATH", bin.c_str(), 1);
      fs::current_path(daten);
      DateiAusfuehren("calc");
      DateiAusfuehren("calc");
      DateiAusfuehren("Quendal.exe", {"DEMO"});
      for (const auto& a : m.d.shell.Aufrufe) werte.push_back(a.ziel);
    });
  }

  fs::path alt_, wurzel_;
  int nummer_ = 0;
};

const std::string BERTS = "calc=/home/bert/rechner.sh\nQuendal.exe=/home/bert/standorte.sh\n";
const std::string NICHT_DA = "Das Programm \"Quendal.exe\" ist auf diesem System nicht verfügbar.";

// Bert's list in the group folder, however it is set up, starts nothing of his for Anna: she gets
// the desktop's calculator and is told once why the list was not used. A list of root's in a
// folder whose sticky bit keeps others from replacing it is used.
TEST_F(Programmliste, EineListeDieEinAndererSchreibenKannStartetNichts) {
  const std::string galculator = (wurzel_ / "bin" / "galculator").string();
  struct Fall {
    const char* wie;
    mode_t ordner;
    uid_t wem;
    mode_t modus;
    std::string grund;  // empty: used
  };
  const Fall faelle[] = {
      {"Berts Datei", 02775, test::BERT.uid, 0644, "Sie gehört einem anderen Benutzer"},
      {"für die Gruppe schreibbar", 02775, 0, 0664, "Andere Benutzer dürfen sie ändern"},
      {"für alle schreibbar", 01777, 0, 0666, "Andere Benutzer dürfen sie ändern"},
      {"im Gruppenordner ersetzbar", 02775, 0, 0644, "Andere Benutzer dürfen sie im Ordner "},
      {"roots im Ordner mit Sticky-Bit", 03775, 0, 0644, ""},
  };
  ::setenv("XDG_CONFIG_HOME", (wurzel_ / "anna-fehlt").c_str(), 1);  // as Anna's messages name it
  for (const Fall& f : faelle) {
    const fs::path daten = Gruppenordner(f.ordner);
    Schreiben(daten / "Programme.cfg", BERTS, f.modus, f.wem, test::BUERO);
    const test::Benutzerlauf lauf = AnnaStartet(daten, wurzel_ / "anna-fehlt");
    ASSERT_TRUE(lauf.ok) << f.wie;
    if (f.grund.empty()) {
      EXPECT_EQ(lauf.werte, (std::vector<std::string>{"/home/bert/rechner.sh", "/home/bert/rechner.sh",
                                                      "/home/bert/standorte.sh"}))
          << f.wie;
      EXPECT_EQ(lauf.meldungen, std::vector<std::string>{}) << f.wie;
      continue;
    }
    EXPECT_EQ(lauf.werte, (std::vector<std::string>{galculator, galculator})) << f.wie;
    ASSERT_EQ(lauf.meldungen.size(), 2u) << f.wie;
    const std::string grund =
        f.grund + (f.grund.back() == ' ' ? fs::canonical(daten).string() + " ersetzen" : std::string());
    EXPECT_EQ(lauf.meldungen[0], ProgrammlisteNichtVerwendetText(daten / "Programme.cfg", grund)) << f.wie;
    EXPECT_NE(lauf.meldungen[0].find("Ihre eigenen Programme tragen Sie in die Datei " +
                                     (wurzel_ / "anna-fehlt" / "Tessra" / "Programme.cfg").string() + " ein"),
              std::string::npos);
    EXPECT_EQ(lauf.meldungen[1], NICHT_DA) << f.wie;
  }
}

// Anna's own list in her settings folder comes before the data folder's and is used when only she
// may change it; one her group may write is refused like any other.
TEST_F(Programmliste, DieEigeneListeKommtZuerst) {
  const fs::path daten = Gruppenordner(03775);
  Schreiben(daten / "Programme.cfg", "Quendal.exe=/opt/standorte\n", 0644, 0, test::BUERO);
  const fs::path eigene = wurzel_ / "anna";
  fs::create_directories(eigene / "Tessra");
  for (const fs::path& o : {eigene, eigene / "Tessra"}) {
    ASSERT_EQ(::chown(o.c_str(), test::ANNA.uid, test::ANNA.gid), 0);
    ASSERT_EQ(::chmod(o.c_str(), 0700), 0);
  }
  const fs::path liste = eigene / "Tessra" / "Programme.cfg";
  ::setenv("XDG_CONFIG_HOME", eigene.c_str(), 1);
  Schreiben(liste, "calc=/home/anna/rechner\n", 0600, test::ANNA.uid, test::ANNA.gid);
  test::Benutzerlauf lauf = AnnaStartet(daten, eigene);
  ASSERT_TRUE(lauf.ok);
  EXPECT_EQ(lauf.werte, (std::vector<std::string>{"/home/anna/rechner", "/home/anna/rechner", "/opt/standorte"}));
  EXPECT_EQ(lauf.meldungen, std::vector<std::string>{});

  ASSERT_EQ(::chmod(liste.c_str(), 0660), 0);
  lauf = AnnaStartet(daten, eigene);
  ASSERT_TRUE(lauf.ok);
  const std::string galculator = (wurzel_ / "bin" / "galculator").string();
  EXPECT_EQ(lauf.werte, (std::vector<std::string>{galculator, galculator, "/opt/standorte"}));
  EXPECT_EQ(lauf.meldungen,
            std::vector<std::string>{ProgrammlisteNichtVerwendetText(liste, "Andere Benutzer dürfen sie ändern")});
}

}  // namespace
}  // namespace tessra
