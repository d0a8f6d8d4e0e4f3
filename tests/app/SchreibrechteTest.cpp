// Every refusal names its cause, as clerks of one office meet them: a data folder a clerk may only
// read, a file another user's program holds past the wait, and another clerk's employer in a
// folder that lets only a file's owner delete it. A record that is there is never said to be
// missing, and what is refused stays as it was.
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <map>

#include "app/fach/AutoBackup.h"
#include "app/fach/DSGVO.h"
#include "app/fach/Dienstgeberdateien.h"
#include "app/fach/IOFehler.h"
#include "app/zustand/Zustand.h"
#include "store/Abrechnungsdaten.h"
#include "store/AdresseBearb.h"
#include "store/Personal.h"
#include "tests/hilfen/Benutzer.h"
#include "tests/hilfen/KommStDaten.h"
#include "tests/hilfen/StoreFixture.h"
#include "tests/hilfen/Testordner.h"

using namespace tessra;
namespace fs = std::filesystem;

namespace {

class Schreibrechte : public test::Datenordner {
 protected:
  void SetUp() override {
    Datenordner::SetUp();
    SetzeSperrWartezeit(std::chrono::milliseconds(100));
    // An employer as the program leaves it: an employee with a run of 2014 (old enough for the
    // DSGVO deletion) and one of 2022, its master data, a log with an entry older than a year,
    // the settings and the package counter.
    test::Meldungen m;
    ASSERT_TRUE(DienstgeberDateienAnlegen("FIRMA"));
    PersonalSatz p = PersonalSatz::Neu(1);
    p.SetzeFamName("Huber");
    ASSERT_EQ(SatzEinfuegen("FIRMA", "PER", p, false), Ergebnis::Erledigt);
    for (int jahr : {2014, 2022}) {
      AbrechnungsSatz r = AbrechnungsSatz::Neu();
      r.SetzePersNr(1);
      r.SetzeMonat(3);
      r.SetzeJahr(jahr);
      ASSERT_EQ(AbrechnungAnhaengen("FIRMA", "ABR", r), Ergebnis::Erledigt);
    }
    ASSERT_EQ(AdresseAendern("FIRMA", test::Satz1()), AdressErgebnis::Gespeichert);
    SetzeTestUhr(Zeitpunkt{2020, 1, 2, 8, 0, 0, 0});
    ASSERT_TRUE(DSGVOProtokollSchreiben("FIRMA", "Dienstgeber öffnen ", 1, 0, 0));
    SetzeTestUhr(Zeitpunkt{2022, 3, 7, 9, 5, 3, 478});
    Zustand().DGKurzname = "FIRMA";
    EinstellungenLaden();
    EinstellungenSpeichern();
    Schreiben(PAKETZAEHLER, "5");
    ASSERT_TRUE(m.Gezeigt().empty()) << m.Gezeigt().front();
  }
  void TearDown() override {
    SetzeSperrWartezeit(STANDARD_SPERR_WARTEZEIT);
    ::chmod(ordner_.c_str(), 0755);
    Datenordner::TearDown();
  }
  static bool Gelistet(const std::string& name) {
    const std::vector<std::string> liste = DienstgeberListe();
    return std::find(liste.begin(), liste.end(), name) != liste.end();
  }
  // Every name of the folder with its content, to see that nothing changed.
  std::map<std::string, std::string> Stand() const {
    std::map<std::string, std::string> s;
    for (const auto& e : fs::recursive_directory_iterator(ordner_))
      s[e.path().lexically_relative(ordner_).string()] = e.is_regular_file() ? Lesen(e.path()) : "<Ordner>";
    return s;
  }
};

TEST_F(Schreibrechte, JedeAblehnungImOrdnerOhneSchreibrechtNenntIhrenGrund) {
  if (!test::RechteWechselbar()) GTEST_SKIP() << "Nur als root können die Tests die Rechte anderer Benutzer annehmen.";
  // The office's folder, which this clerk may only read, its files read-only.
  for (const auto& e : fs::directory_iterator(ordner_)) ASSERT_EQ(::chmod(e.path().c_str(), 0444), 0);
  ASSERT_EQ(::chmod(ordner_.c_str(), 0555), 0);
  const auto vorher = Stand();
  const std::string ordner = ordner_.string();
  const std::string datei = "Sie haben keine Schreibberechtigung für die Datei ";
  const std::string nichts = " Es wurde nichts geändert.";
  const std::string imOrdner = "Sie haben keine Schreibberechtigung für den Ordner " + ordner;

  const test::Benutzerlauf lauf = test::AlsBenutzer(test::BERT, [](test::Meldungen& m, std::vector<std::string>& w) {
    auto tun = [&](const std::string& was, const std::function<void()>& f) {
      m.Leeren();
      try {
        f();
      } catch (const IOFehler& e) {
        w.push_back(was + ": " + e.what());
      }
      for (const std::string& t : m.Gezeigt()) w.push_back(was + ": " + t);
    };
    int n = 0;
    tun("Dienstnehmer löschen", [&] { SatzLoeschen("FIRMA", "PER", 1, true, n, true); });
    tun("Abrechnung löschen", [&] { AbrechnungLoeschen("FIRMA", "ABR", 1, 3, 2022, 0, true, n, true); });
    tun("Dienstgeberdaten", [&] { MeldungZeigen(AdressMeldung(AdresseAendern("FIRMA", test::Satz1()))); });
    tun("XML", [&] {
      std::vector<std::string> meldungen;
      KommStXMLSchreiben(test::KommStDaten("FIRMA"), meldungen);
      for (const std::string& t : meldungen) MeldungZeigen(t);
    });
    tun("Protokoll exportieren", [&] { DSGVOProtokollExportieren("FIRMA"); });
    tun("DSGVO Daten löschen", [&] { DSGVODatenLoeschen("FIRMA", Zeitpunkt{2015, 12, 31, 0, 0, 0, 0}); });
    tun("Einstellungen", [&] {
      Zustand().DGKurzname = "FIRMA";
      EinstellungenSpeichern();
    });
    tun("Protokoll bereinigen", [&] { DSGVOProtokollBereinigen("FIRMA", true); });
    tun("Autobackup", [&] { AutoBackupAnlegen("FIRMA"); });
    tun("Protokolleintrag", [&] { DSGVOEintrag("FIRMA", "Bericht Lohnkonten"); });
  });
  ASSERT_TRUE(lauf.ok);
  EXPECT_EQ(lauf.werte,
            (std::vector<std::string>{
                "Dienstnehmer löschen: " + datei + "FIRMA.PER." + nichts,
                "Abrechnung löschen: " + datei + "FIRMA.ABR." + nichts,
                "Dienstgeberdaten: " + datei + "FIRMA.ADR." + nichts,
                "XML: Die XML-Datei für FinanzOnline wurde nicht erstellt: " + datei + "PaketNr.dat." + nichts,
                "Protokoll exportieren: Das DSGVO-Protokoll wurde nicht exportiert. Der Ordner " + ordner +
                    "/CSVBerichte kann nicht angelegt werden: " + imOrdner + ".",
                "DSGVO Daten löschen: " + imOrdner + ": Die Datei FIRMA.SAB konnte nicht geschrieben werden." + nichts,
                "Einstellungen: Die Einstellungen konnten nicht gespeichert werden: " + datei + "Lohnver.LOA.",
                "Protokoll bereinigen: Die Einträge des DSGVO-Protokolls, die älter als ein Jahr sind, konnten nicht "
                "gelöscht werden. " + datei + "FIRMA.DSP." + nichts,
                "Autobackup: Autobackup konnte keine Sicherungskopien erstellen! Der Ordner " + ordner +
                    "/AutoBackup kann nicht angelegt werden: " + imOrdner + ".",
                "Protokolleintrag: Der Eintrag \"Bericht Lohnkonten\" konnte nicht ins DSGVO-Protokoll geschrieben "
                "werden: " + imOrdner + ".",
            }));
  EXPECT_EQ(Stand(), vorher);
}

TEST_F(Schreibrechte, LoeschenAusEinerDateiDieEinAndererHaeltNenntDenGrund) {
  // Another user's program holds both files past the wait.
  int bereit[2], ende[2];
  ASSERT_EQ(::pipe(bereit), 0);
  ASSERT_EQ(::pipe(ende), 0);
  pid_t halter = ::fork();
  if (halter == 0) {
    for (const char* name : {"FIRMA.PER", "FIRMA.ABR"}) {
      int fd = ::open(name, O_RDWR);
      if (fd < 0 || ::flock(fd, LOCK_EX) != 0) ::_exit(1);
    }
    char c = 'x';
    if (::write(bereit[1], &c, 1) != 1 || ::read(ende[0], &c, 1) != 1) ::_exit(2);
    ::_exit(0);
  }
  char c;
  ASSERT_EQ(::read(bereit[0], &c, 1), 1);
  const auto vorher = Stand();
  test::Meldungen m;
  int n = 9;
  EXPECT_EQ(SatzLoeschen("FIRMA", "PER", 1, true, n, true), Ergebnis::Belegt);
  EXPECT_EQ(AbrechnungLoeschen("FIRMA", "ABR", 1, 3, 2022, 0, true, n, true), Ergebnis::Belegt);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(m.Gezeigt(), std::vector<std::string>(2, "Datei wird von einer anderen Anwendung verwendet"));
  EXPECT_EQ(Stand(), vorher);
  ASSERT_EQ(::write(ende[1], "g", 1), 1);
  int status = 0;
  ::waitpid(halter, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  for (int fd : {bereit[0], bereit[1], ende[0], ende[1]}) ::close(fd);
}

TEST_F(Schreibrechte, DienstgeberEinesAnderenImOrdnerMitLoeschschutz) {
  if (!test::RechteWechselbar()) GTEST_SKIP() << "Nur als root können die Tests die Rechte anderer Benutzer annehmen.";
  // A shared folder that lets only a file's owner delete it (1777, as /tmp); Anna's employer in it.
  ASSERT_EQ(::chmod(ordner_.c_str(), 01777), 0);
  ASSERT_TRUE(test::AlsBenutzer(test::ANNA, [](test::Meldungen&, std::vector<std::string>&) {
                DienstgeberDateienAnlegen("ANNA");
                ::close(::open("ANNA.STO", O_WRONLY | O_CREAT | O_EXCL, 0664));
              }).ok);
  auto loeschen = [](test::Meldungen& m, std::vector<std::string>& w) {
    m.d.dialoge.ErwarteJa("Dienstgeber ANNA wirklich löschen?");
    w.push_back(DienstgeberLoeschen("ANNA", "FIRMA") ? "gelöscht" : "nicht gelöscht");
  };
  const std::string grund = "(Sie gehört dem Benutzer " + std::to_string(test::ANNA.uid) +
                            ", und der Ordner erlaubt das Löschen nur dem Besitzer einer Datei)";
  const std::string nicht = "Der Dienstgeber ANNA konnte nicht vollständig gelöscht werden. Diese Dateien sind geblieben:";
  // Bert may delete none of them; with one of them his own, still none goes: the employer stays
  // whole and listed.
  for (bool eineGehoertBert : {false, true}) {
    if (eineGehoertBert) {
      ASSERT_EQ(::chown("ANNA.STO", test::BERT.uid, test::BERT.gid), 0);
    }
    const auto vorher = Stand();
    const test::Benutzerlauf lauf = test::AlsBenutzer(test::BERT, loeschen);
    ASSERT_TRUE(lauf.ok);
    EXPECT_EQ(lauf.werte, std::vector<std::string>{"nicht gelöscht"});
    std::string liste = nicht + "\nANNA.PER " + grund + "\nANNA.ADR " + grund;
    if (!eineGehoertBert) liste += "\nANNA.STO " + grund;
    liste += "\nANNA.ABR " + grund;
    EXPECT_EQ(lauf.meldungen, std::vector<std::string>{liste});
    EXPECT_EQ(Stand(), vorher);
    EXPECT_TRUE(Gelistet("ANNA.ABR"));
  }
  // Anna deletes what is hers; Bert's file stays and is named, and the employer stays listed while
  // it does.
  const test::Benutzerlauf anna = test::AlsBenutzer(test::ANNA, loeschen);
  ASSERT_TRUE(anna.ok);
  EXPECT_EQ(anna.werte, std::vector<std::string>{"nicht gelöscht"});
  EXPECT_EQ(anna.meldungen, std::vector<std::string>{nicht + "\nANNA.STO (Sie gehört dem Benutzer " +
                                                      std::to_string(test::BERT.uid) +
                                                      ", und der Ordner erlaubt das Löschen nur dem Besitzer einer "
                                                      "Datei)"});
  EXPECT_TRUE(Da("ANNA.ABR"));
  EXPECT_TRUE(Da("ANNA.PER"));
  // All hers: all go, and the list no longer shows the employer.
  ASSERT_EQ(::chown("ANNA.STO", test::ANNA.uid, test::ANNA.gid), 0);
  const test::Benutzerlauf wieder = test::AlsBenutzer(test::ANNA, loeschen);
  EXPECT_EQ(wieder.werte, std::vector<std::string>{"gelöscht"});
  EXPECT_EQ(wieder.meldungen, std::vector<std::string>{});
  for (const char* name : {"ANNA.PER", "ANNA.ADR", "ANNA.STO", "ANNA.ABR"}) EXPECT_FALSE(Da(name)) << name;
  EXPECT_FALSE(Gelistet("ANNA.ABR"));
}

}  // namespace
