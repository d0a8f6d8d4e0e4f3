/*
 * Runs the program start in a working folder of its own, with the window and instance lock steps
 * replaced by lambdas that append a word to ablauf. The order of the start can thus be compared as
 * a list of strings, next to the dialog texts, the files on disk and Zustand(). Where a test needs
 * two starts, ZustandZuruecksetzen between them stands for the end of the first program, so the
 * second sees only what was saved.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "tests/hilfen/Arbeitsordner.h"
#include "tests/hilfen/Dialogskript.h"
#include "app/fach/Einstellungen.h"
#include "app/zustand/Ausgabe.h"
#include "app/zustand/Start.h"
#include "store/PersonalSatz.h"

using namespace tessra;
namespace fs = std::filesystem;

namespace {

std::string MeldungBeschaedigt(const std::string& name) {
  return "Tessra - Die Daten des zuletzt bearbeiteten Dienstgebers \"" + name +
         "\" sind beschädigt, oder existieren nicht mehr - wählen Sie bitte nach dem Programmstart einen anderen "
         "Dienstgeber aus!";
}
const std::string MELDUNG_DEMO =
    "Der Beispiel-Dienstgeber \"DEMO\" wurde angelegt und zur Bearbeitung ausgewählt. Er enthält die "
    "Beispiel-Dienstnehmerin \"Muster\" (Personal-Nr. 1), noch ohne Abrechnungen: Probieren Sie damit alles aus. "
    "Ihre eigene Firma legen Sie im Hauptmenü unter \"Dienstgeber / neu\" an.";

class Start : public test::Arbeitsordner {
 protected:
  void SetUp() override {
    Arbeitsordner::SetUp();
    // The lambdas read sperreFrei and getippt when they are called, so a test can still change
    // both after SetUp.
    u.InstanzSperren = [this](const std::string& n) {
      ablauf.push_back("sperren " + n);
      return sperreFrei;
    };
    u.InstanzFreigeben = [this] { ablauf.push_back("freigeben"); };
    u.TitelSetzen = [this](const std::string& t) { ablauf.push_back("titel " + t); };
    u.FensterAnlegen = [this] { ablauf.push_back("fenster"); };
    u.WartenFormZeigen = [this] { ablauf.push_back("warten"); };
    u.WeitereFensterAnlegen = [this] { ablauf.push_back("weitere"); };
    u.KennwortDialog = [this] {
      ablauf.push_back("kennwortdialog");
      return getippt;
    };
    u.EldaModulLabelSetzen = [this](const std::string& t) { ablauf.push_back("label " + t); };
    u.HauptfensterLauf = [this] { ablauf.push_back("lauf"); };
  }
  void TearDown() override {
    // Some tests switch to 2022, and the setting outlives the fixture; others expect "Tessra 2023"
    // without setting a year.
    SetzeAusgabeJahr(2023);
    Arbeitsordner::TearDown();
  }
  // Leaves a folder as an earlier run would: settings with password k and DEMO chosen, and both
  // DEMO files present, so the start has no message about the employer to add. The final reset
  // makes the next start read all this from disk.
  void KennwortSetzen(const std::string& k) {
    EinstellungenLaden();
    Zustand().Kennwort = k;
    Zustand().DGKurzname = "DEMO";
    EinstellungenSpeichern();
    Schreib("DEMO.PER", "");
    Schreib("DEMO.ABR", "");
    ZustandZuruecksetzen();
  }
  Startumgebung u;
  std::vector<std::string> ablauf;
  // The answer to the instance lock; false plays a program that is already running.
  bool sperreFrei = true;
  // Empty means the dialog was called off, which differs from an empty password typed in.
  std::optional<std::string> getippt;
};

}  // namespace

TEST_F(Start, FrischerOrdner) {
  test::Dialogskript d;
  EXPECT_EQ(Programmstart(u), 0);
  // Nothing is damaged in a new folder: the only message tells of the sample employer.
  EXPECT_EQ(d.texte(), std::vector<std::string>{MELDUNG_DEMO});
  // Exactly one record, the sample employee; the file of runs below is created empty.
  EXPECT_EQ(Lies("DEMO.PER").size(), PersonalSatz::GROESSE);
  EXPECT_EQ(Lies("DEMO.ABR").size(), 0u);
  EXPECT_EQ(Lies("DEMO.ADR").size(), 4136u);
  // No password dialog appears, as the password is still the default. The lock is the first step
  // and its release the last, so the others run under it.
  EXPECT_EQ(ablauf, (std::vector<std::string>{"sperren Tessra 2023",
                                              "titel Tessra 2023", "fenster", "warten", "weitere",
                                              "label Version 2023.08", "lauf", "freigeben"}));
  EXPECT_EQ(Lies("Lohnver.LOA").size(), 416u);
  EXPECT_EQ(Lies("GLOB.DAT").size(), 3252u);
  EXPECT_EQ(Zustand().DGKurzname, "DEMO");
  EXPECT_TRUE(Zustand().KennwortOK);
  EXPECT_TRUE(Zustand().NeueDNHinweisZeigen);
  EXPECT_EQ(Zustand().BerichtsMonatVorschlag, 0);
  // The settings file keeps the old (empty) name until an employer is chosen.
  EXPECT_EQ(Lies("Lohnver.LOA")[0], 0);
}

TEST_F(Start, ZweiteInstanz) {
  SetzeAusgabeJahr(2022);
  sperreFrei = false;
  test::Dialogskript d;
  EXPECT_EQ(Programmstart(u), 255);
  EXPECT_EQ(d.texte(), std::vector<std::string>{"Tessra 2022 läuft bereits und kann nicht gleichzeitig "
                                              "zwei mal gestartet werden!"});
  // The start ends right after the refused lock: no window, no release of a lock it never got, and
  // no settings file created.
  EXPECT_EQ(ablauf, std::vector<std::string>{"sperren Tessra 2022"});
  EXPECT_FALSE(fs::exists("Lohnver.LOA"));
}

TEST_F(Start, MehrfachstartErlaubt) {
  SetzeAusgabeJahr(2022);
  Schreib("LohnvMultiStart.cfg", "");
  // Would end the start if the lock were asked for. With the .cfg file present, even empty, it is
  // not: the first step is the title, and the last is "lauf", as there is nothing to release.
  sperreFrei = false;
  test::Dialogskript d;
  EXPECT_EQ(Programmstart(u), 0);
  EXPECT_EQ(ablauf.front(), "titel Tessra 2022");
  EXPECT_EQ(ablauf.back(), "lauf");
  EXPECT_EQ(Zustand().VersionsDatum, "2022.12.14");
}

// A name in the settings whose files are gone is reported; the sample employer steps in.
TEST_F(Start, VerschwundenerDienstgeberWirdGemeldet) {
  EinstellungenLaden();
  Zustand().DGKurzname = "FIRMA";
  EinstellungenSpeichern();
  ZustandZuruecksetzen();
  test::Dialogskript d;
  // Only the data part of the start, without windows or lock. The report on the lost employer
  // comes before the one on the new DEMO.
  StartDatenLaden();
  EXPECT_EQ(d.texte(), (std::vector<std::string>{MeldungBeschaedigt("FIRMA"), MELDUNG_DEMO}));
  EXPECT_EQ(Zustand().DGKurzname, "DEMO");
  EXPECT_EQ(Lies("DEMO.PER").size(), PersonalSatz::GROESSE);
}

// A data folder where no employer was ever chosen keeps an empty name in its settings: each later
// start opens DEMO without a word and leaves it as the user left it.
TEST_F(Start, ZweiterStartOhneGewaehltenDienstgeber) {
  {
    // A block of its own, so the first start's messages do not count for the second.
    test::Dialogskript d;
    StartDatenLaden();
  }
  // Four bytes that a second creation of DEMO would lose.
  Schreib("DEMO.ABR", "lauf");
  auto vorher = Lies("DEMO.PER");
  ZustandZuruecksetzen();
  test::Dialogskript d;
  StartDatenLaden();
  EXPECT_TRUE(d.texte().empty());
  EXPECT_EQ(Zustand().DGKurzname, "DEMO");
  EXPECT_EQ(Lies("DEMO.PER"), vorher);
  EXPECT_EQ(Lies("DEMO.ABR").size(), 4u);
}

TEST_F(Start, VorhandenerDienstgeberOhneMeldung) {
  EinstellungenLaden();
  Zustand().DGKurzname = "MUSTER";
  EinstellungenSpeichern();
  Schreib("MUSTER.PER", "");
  Schreib("MUSTER.ABR", "");
  ZustandZuruecksetzen();
  test::Dialogskript d;
  StartDatenLaden();
  EXPECT_TRUE(d.texte().empty());
  EXPECT_EQ(Zustand().DGKurzname, "MUSTER");
  EXPECT_TRUE(ablauf.empty());
}

TEST_F(Start, UngeprueftKurznameFuehrtZuDemo) {
  // A path in the shared settings file must never become a file stem, even
  // when the files it points at exist.
  fs::create_directory("sub");
  Schreib("sub/x.PER", "");
  Schreib("sub/x.ABR", "");
  Schreib("DEMO.PER", "daten");
  Schreib("DEMO.ABR", "");
  Satz s = EinstellungenVorgabe();
  // Goes into the raw record, so the name reaches the file without passing through
  // EinstellungenSpeichern.
  s.SetzeText(0, 13, "sub/x");
  Schreib("Lohnver.LOA", std::string(reinterpret_cast<const char*>(s.Daten()), s.Groesse()));
  test::Dialogskript d;
  StartDatenLaden();
  ASSERT_EQ(d.texte().size(), 1u);
  EXPECT_NE(d.texte()[0].find("\"sub/x\""), std::string::npos);
  EXPECT_EQ(Zustand().DGKurzname, "DEMO");
  EXPECT_FALSE(fs::exists("DEMO.ADR"));  // DEMO is complete: nothing is created
  EXPECT_EQ(Lies("DEMO.PER").size(), 5u);
}

TEST_F(Start, DemoNurTeilweiseVorhanden) {
  Schreib("DEMO.PER", "daten");
  test::Dialogskript d;
  StartDatenLaden();
  EXPECT_EQ(Lies("DEMO.PER").size(), 5u);  // an existing file is never emptied, nor given the sample employee
  EXPECT_EQ(Lies("DEMO.ABR").size(), 0u);
  // Not the long DEMO text: that one promises a sample employee, who is not added to an existing
  // file.
  EXPECT_EQ(d.texte(), std::vector<std::string>{"Der Dienstgeber DEMO. wurde angelegt und zur Bearbeitung ausgewählt"});
}

TEST_F(Start, UnlesbareGlobDatHaeltDenStartNichtAuf) {
  Schreib("GLOB.DAT", "x");
  test::Dialogskript d;
  EXPECT_EQ(Programmstart(u), 0);
  // The release comes last, so the start ran to its end; the damaged file keeps its single byte.
  EXPECT_EQ(ablauf.back(), "freigeben");
  EXPECT_EQ(Lies("GLOB.DAT").size(), 1u);
}

TEST_F(Start, BeschaedigteEinstellungenBeendenDenStart) {
  Schreib("Lohnver.LOA", "kurz");
  test::Dialogskript d;
  EXPECT_NE(Programmstart(u), 0);
  EXPECT_EQ(d.texte(), std::vector<std::string>{"I/O-Fehler 100"});
  // The settings are read after the lock and before the title. The error ends the start there, and
  // the lock is still given back.
  EXPECT_EQ(ablauf, (std::vector<std::string>{"sperren Tessra 2023", "freigeben"}));
}

// A wrong password is said so; a login called off ("Abbrechen") ends the program without a word.
TEST_F(Start, KennwortfensterNurBeiGeaendertemKennwort) {
  KennwortSetzen("GeHeim");
  struct Fall {
    std::optional<std::string> getippt;  // nothing: called off
    bool ok;
  };
  // The second case differs from the password only in upper and lower case, and the third is an
  // empty entry, which counts as wrong and not as called off.
  for (const Fall& f : {Fall{"GeHeim", true}, Fall{"geheim", false}, Fall{"", false}, Fall{std::nullopt, false}}) {
    const std::string name = f.getippt.value_or("(abgebrochen)");
    ablauf.clear();
    getippt = f.getippt;
    test::Dialogskript d;
    // The exit code is 0 in all four cases; a refused login does not count as a failed start.
    EXPECT_EQ(Programmstart(u), 0);
    // Five steps come before it: lock, title, window, waiting form and further windows, at 0 to 4.
    EXPECT_EQ(ablauf[5], "kennwortdialog") << name;
    // After a refused login the lock is still released, but "lauf" is missing before it.
    bool lief = ablauf.back() == "freigeben" && ablauf[ablauf.size() - 2] == "lauf";
    EXPECT_EQ(lief, f.ok) << name;
    EXPECT_FALSE(Zustand().KennwortOK && !f.ok) << name;
    const std::vector<std::string> falsch{"Das von Ihnen eingegebene Kennwort ist falsch!"};
    // The message is expected only when something was typed and it was wrong; a login called off
    // stays silent.
    EXPECT_EQ(d.texte(), f.ok || !f.getippt ? std::vector<std::string>{} : falsch) << name;
    ZustandZuruecksetzen();
  }
}

TEST_F(Start, KennwortAendern) {
  const std::string titel = "Kennwort ändern";
  // Recorded as title, prompt and the box's answer, divided by bars. The constant ends with the
  // bar, so each case appends its own answer.
  const std::string neu = titel + "|Bitte geben Sie Ihr neues Kennwort ein:|";
  const std::string alt = titel + "|Bitte geben Sie Ihr aktuelles Kennwort ein:|";
  const std::string intro =
      "Geben Sie bitte in der nun folgenden Eingabemaske Ihr aktuelles Kennwort ein und anschließend Ihr neues "
      "Kennwort!";
  const std::string registriert = "Ihr neues Kennwort wurde registriert!";
  const std::string nicht = "Ihr Kennwort konnte nicht geändert werden!";
  const std::string falsch = "Das von Ihnen eingegebene Kennwort ist falsch!";
  const std::optional<std::string> abbrechen;
  struct Fall {
    std::string vorher;
    std::vector<std::optional<std::string>> eingaben;  // nullopt: Abbrechen
    std::string nachher;
    std::vector<std::string> texte;
  };
  // When the default password is set, a case needs one answer, otherwise two, unless the first is
  // wrong. Calling off the box for the current password yields an empty text, which is wrong, so
  // the second box never opens. In the last case 60 letters are cut to 50, the width of the
  // password field in the settings record.
  const std::vector<Fall> faelle = {
      // Default password: no question for the current one.
      {"qorm", {"Neu1"}, "Neu1", {neu + "Neu1", registriert}},
      {"qorm", {"x"}, "qorm", {neu + "x", nicht}},
      // Abbrechen answers the prefilled password: nothing is registered.
      {"qorm", {abbrechen}, "qorm", {neu + "qorm", nicht}},
      // A password the settings file cannot hold is refused.
      {"qorm", {"Dvořák"}, "qorm", {neu + "Dvořák", nicht}},
      {"Alt", {"Alt", "Über"}, "Über", {intro, alt + "Alt", neu + "Über", registriert}},
      {"Alt", {"Alt", abbrechen}, "Alt", {intro, alt + "Alt", neu + "Alt", nicht}},
      {"Alt", {"alt"}, "Alt", {intro, alt + "alt", falsch, nicht}},
      {"Alt", {abbrechen}, "Alt", {intro, alt, falsch, nicht}},
      {"qorm", {std::string(60, 'k')}, std::string(50, 'k'), {neu + std::string(60, 'k'), registriert}},
  };
  for (const auto& f : faelle) {
    test::Dialogskript d;
    // The answers are queued in the order in which the boxes will open.
    for (const auto& e : f.eingaben) e ? d.Eingabe(*e) : d.Abbrechen();
    Zustand().Kennwort = f.vorher;
    KennwortAendern();
    EXPECT_EQ(Zustand().Kennwort, f.nachher) << f.vorher;
    EXPECT_EQ(d.texte(), f.texte) << f.vorher;
    // Both input boxes hide what is typed.
    for (const auto& e : d.dienste.dialoge.Protokoll()) {
      // The log also holds plain messages, where nothing is typed.
      if (e.art == attrappe::DialogEintrag::Art::Eingabe) {
        EXPECT_TRUE(e.verdeckt) << e.text;
      }
    }
  }
}

TEST_F(Start, GeaendertesKennwortGiltBeimNaechstenStart) {
  {
    test::Dialogskript d;
    // The start itself asks for nothing here; the answer waits for KennwortAendern.
    d.Eingabe("Neu2");
    EXPECT_EQ(Programmstart(u), 0);
    KennwortAendern();
    // Puts the new password on disk before the reset clears it from memory.
    EinstellungenSpeichern();
  }
  ZustandZuruecksetzen();
  ablauf.clear();
  getippt = "Neu2";
  test::Dialogskript d;
  EXPECT_EQ(Programmstart(u), 0);
  // This time the dialog must come up, because the saved password is no longer the default.
  EXPECT_NE(std::find(ablauf.begin(), ablauf.end(), "kennwortdialog"), ablauf.end());
  EXPECT_EQ(ablauf[ablauf.size() - 2], "lauf");
}

TEST_F(Start, ResteGetoeteterProgrammeGehen) {
  // A process that has ended: its temporary files are left-overs once a minute old.
  pid_t tot = ::fork();
  // _exit leaves without running the exit handlers copied from the test program. The parent then
  // waits for the child, as a process that has ended but was not collected still holds its number.
  if (tot == 0) ::_exit(0);
  ::waitpid(tot, nullptr, 0);
  // The names carry the process number: for 4711 the first ending is ".4711-3.tmp". The parent of
  // this test serves as a process that is surely running.
  const std::string t = "." + std::to_string(tot) + "-3.tmp", lebt = "." + std::to_string(::getppid()) + "-1.tmp";
  fs::create_directories("ELDA/alt");
  // Left-overs go in the data folder itself and one level down, in ELDA.
  const std::vector<std::string> weg = {"DEMO.PER" + t, "ELDA/DEMO20230112.LF" + t, "PaketNr.dat" + t};
  const std::vector<std::string> bleiben = {
      "DEMO.ABR" + lebt,          // its process runs
      "jung.PER" + t,             // too young: may be another machine's write in progress
      "ANDERER.TMP",              // not our naming
      "Notiz.tmp", "a.b-1.tmp", "DEMO.PER.12x-1.tmp", "DEMO.PER.1-.tmp",
      "ELDA/alt/DEMO.LF" + t};    // two levels down
  for (const auto& n : weg) Schreib(n, "halb");
  for (const auto& n : bleiben) Schreib(n, "halb");
  fs::create_symlink("DEMO.ABR", "Link.ABR" + t);
  const auto vorMinuten = fs::file_time_type::clock::now() - std::chrono::minutes(2);
  for (const auto& n : weg) fs::last_write_time(n, vorMinuten);
  // All but the "jung" file are made two minutes old, past the limit of one, so age cannot be what
  // saves the others.
  for (const auto& n : bleiben)
    if (n.rfind("jung", 0) != 0) fs::last_write_time(n, vorMinuten);

  test::Dialogskript d;
  EXPECT_EQ(Programmstart(u), 0);
  for (const auto& n : weg) EXPECT_FALSE(fs::exists(n)) << n;
  for (const auto& n : bleiben) EXPECT_TRUE(fs::exists(n)) << n;
  // Asks about the link itself; exists would follow it to DEMO.ABR.
  EXPECT_TRUE(fs::is_symlink("Link.ABR" + t));
}
