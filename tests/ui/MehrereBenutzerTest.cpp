// Several users on one data folder making reports: each user's report goes whole into his own
// viewer, never another user's, whatever the other does at the same time; in a group folder what
// one user writes the other can still change.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "app/fach/AutoBackup.h"
#include "app/fach/DSGVO.h"
#include "platform/Attrappen.h"
#include "reports/annual/KommStXML.h"
#include "store/AbrechnungsSatz.h"
#include "store/AdresseBearb.h"
#include "store/Dateisperre.h"
#include "store/FmxUtils.h"
#include "store/PersonalSatz.h"
#include "store/Satzdatei.h"
#include "tests/hilfen/Benutzer.h"
#include "tests/hilfen/StoreFixture.h"
#include "tests/hilfen/Testordner.h"
#include "ui/fach/Berichtsdarstellung.h"
#include "ui/fach/Berichtsgeneratoren.h"
#include "ui/fach/Berichtsverteiler.h"
#include "ui/fenster/DruckShow.h"

namespace tessra {
namespace {

namespace fs = std::filesystem;

// The window as the report options window plays it: the entry, the viewer, the messages.
struct Fenster : BerichtsOberflaeche {
  std::string stem;
  std::vector<std::string> meldungen;
  std::string bericht, textKopie;  // the viewer's text and "VARN.TXT" as the viewer got it
  int gezeigt = 0;
  void Meldung(const std::string& t) override { meldungen.push_back(t); }
  bool Frage(const std::string& t) override {
    meldungen.push_back("Frage " + t);
    return false;
  }
  void Status(const std::string&) override {}
  void PersNrMarkieren(bool) override {}
  void Protokollieren(const std::string& t) override { DSGVOEintrag(stem, t); }
  void BerichtZeigen(const std::string&, int, bool) override {
    TDruckShowForm* v = BerichtAnzeigen();
    if (!v) return;
    ++gezeigt;
    bericht = v->Bericht();
    std::string kopie;
    DateiSicherLesen(Arbeitsdatei(fs::current_path()).parent_path() / "VARN.TXT", kopie);
    textKopie = kopie;
  }
  void ListeZeigen() override { meldungen.push_back("Liste"); }
  std::optional<std::vector<Dezimal>> DGAWerte() override { return std::nullopt; }
};

class MehrereBenutzer : public test::Datenordner {
 protected:
  void SetUp() override {
    Datenordner::SetUp();
    BerichtsGeneratorenRegistrieren();
    Firma("FIRMA1", "Erste Muster GmbH", "Huber");
    Firma("FIRMA2", "Zweite Beispiel KG", "Novak");
  }
  void TearDown() override {
    SetzeSperrWartezeit(STANDARD_SPERR_WARTEZEIT);
    Datenordner::TearDown();
  }
  // The folder as an office sets it up: 2775 of the office's group, its files 0664.
  void Gruppenordner() {
    ASSERT_EQ(::chown(ordner_.c_str(), 0, test::BUERO), 0);
    ASSERT_EQ(::chmod(ordner_.c_str(), 02775), 0);
    for (const auto& e : fs::directory_iterator(ordner_)) {
      ASSERT_EQ(::chown(e.path().c_str(), 0, test::BUERO), 0);
      ASSERT_EQ(::chmod(e.path().c_str(), 0664), 0);
    }
  }
  // An employer with 25 employees, each with a March run.
  void Firma(const std::string& stem, const std::string& name, const std::string& familie) {
    AdressSatz dg = test::Satz1();
    dg.SetzeText(AdressSatz::Name, name);
    dg.SetzeText(AdressSatz::Ort, "Wien");       // what the municipal-tax declaration needs
    dg.SetzeText(AdressSatz::Fax1, "1234567");  // tax number
    std::string per, abr;
    for (int nr = 1; nr <= 25; ++nr) {
      PersonalSatz p = PersonalSatz::Neu(nr);
      p.SetzeFamName(familie + " " + std::to_string(nr));
      per.append(reinterpret_cast<const char*>(p.Daten()), p.Groesse());
      AbrechnungsSatz r = AbrechnungsSatz::Neu();
      r.SetzePersNr(nr);
      r.SetzeMonat(3);
      r.SetzeJahr(2022);
      r.SetzeBrutto(Dezimal(1000 + nr));
      abr.append(reinterpret_cast<const char*>(r.Daten()), r.Groesse());
    }
    AdressSatz leer;
    Schreiben(stem + ".ADR", std::string(reinterpret_cast<const char*>(leer.Daten()), leer.Groesse()) +
                                 std::string(reinterpret_cast<const char*>(dg.Daten()), dg.Groesse()));
    Schreiben(stem + ".PER", per);
    Schreiben(stem + ".ABR", abr);
  }
  // One payslip report of March 2022 through the whole dispatch.
  static VerteilerEnde Bericht(const std::string& stem, Fenster& f) {
    DruckOptionen o = DruckOptionenStart(2022, 2022);
    o.Bericht = std::string(berichte::Lohnabrechnung);
    o.MonatVon = o.MonatBis = "3";
    o.Jahr = "2022";
    f.stem = stem;
    return BerichtVerteilen(o, fs::current_path(), stem, 2022, f);
  }
  // The municipal-tax declaration of 2022 with its XML file, through the whole dispatch.
  static VerteilerEnde KommSt(const std::string& stem, Fenster& f) {
    DruckOptionen o = DruckOptionenStart(2022, 2022);
    o.Bericht = std::string(berichte::KommStErklaerung);
    o.Jahr = "2022";
    o.nurStandort = "";
    o.DGA = false;
    o.Kommunalst = "3";
    f.stem = stem;
    return BerichtVerteilen(o, fs::current_path(), stem, 2022, f);
  }
  attrappe::TestDienste d;
};

// Two users, 50 payslip reports each for their own employer, started together in every round
// (handshake); every viewer shows the user's own whole report, none fails.
TEST_F(MehrereBenutzer, ZweiBenutzerSehenJederNurIhrenGanzenBericht) {
  std::map<std::string, std::string> erwartet;
  for (const char* stem : {"FIRMA1", "FIRMA2"}) {
    Fenster f;
    ASSERT_EQ(Bericht(stem, f), VerteilerEnde::FensterSchliessen);
    ASSERT_EQ(f.gezeigt, 1) << ::testing::PrintToString(f.meldungen);
    ASSERT_TRUE(f.meldungen.empty()) << ::testing::PrintToString(f.meldungen);
    erwartet[stem] = f.bericht;
  }
  ASSERT_NE(erwartet["FIRMA1"], erwartet["FIRMA2"]);
  ASSERT_NE(erwartet["FIRMA1"].find("Erste Muster GmbH"), std::string::npos);
  ASSERT_GT(erwartet["FIRMA1"].size(), 10000u);

  constexpr int BERICHTE = 50;
  int einsNachZwei[2], zweiNachEins[2];
  ASSERT_EQ(::pipe(einsNachZwei), 0);
  ASSERT_EQ(::pipe(zweiNachEins), 0);
  // Exit code: 0 every report whole and its own; 10 + n the first wrong report; others a failure.
  auto benutzer = [&](const std::string& stem, int hin, int her) {
    // The test is about whose report the viewer shows; a loaded machine may keep the other long.
    SetzeSperrWartezeit(std::chrono::seconds(60));
    char c = 1;
    for (int i = 0; i < BERICHTE; ++i) {
      if (::write(hin, &c, 1) != 1 || ::read(her, &c, 1) != 1) return 1;
      Fenster f;
      if (Bericht(stem, f) != VerteilerEnde::FensterSchliessen || f.gezeigt != 1 || !f.meldungen.empty()) return 2;
      if (f.bericht != erwartet[stem] || f.textKopie != erwartet[stem]) return 10 + i;
    }
    return 0;
  };
  // Each keeps only its own ends, so that a user who stops ends the other's wait too.
  pid_t eins = ::fork();
  if (eins == 0) {
    ::close(einsNachZwei[0]);
    ::close(zweiNachEins[1]);
    ::_exit(benutzer("FIRMA1", einsNachZwei[1], zweiNachEins[0]));
  }
  pid_t zwei = ::fork();
  if (zwei == 0) {
    ::close(zweiNachEins[0]);
    ::close(einsNachZwei[1]);
    ::_exit(benutzer("FIRMA2", zweiNachEins[1], einsNachZwei[0]));
  }
  for (int fd : {einsNachZwei[0], einsNachZwei[1], zweiNachEins[0], zweiNachEins[1]}) ::close(fd);
  for (pid_t pid : {eins, zwei}) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
}

// While another user's report holds the work file, a report waits for it (busy cursor) and goes
// on once it is free; after about two seconds it gets the busy message and nothing is shown.
TEST_F(MehrereBenutzer, EinZweiterBerichtWartetUndMeldetDannBelegt) {
  int bereit[2], weiter[2];
  ASSERT_EQ(::pipe(bereit), 0);
  ASSERT_EQ(::pipe(weiter), 0);
  pid_t andere = ::fork();
  if (andere == 0) {
    Dateisperre sperre(Arbeitsdatei(fs::current_path()));
    char c = 'x';
    if (!sperre.Gesperrt() || !sperre.Ersetzen("fremder Bericht") || ::write(bereit[1], &c, 1) != 1) ::_exit(1);
    for (int i = 0; i < 2; ++i)
      if (::read(weiter[0], &c, 1) != 1) ::_exit(2);
    ::_exit(0);  // the lock goes with the process
  }
  char c;
  ASSERT_EQ(::read(bereit[0], &c, 1), 1);
  {
    SetzeSperrWartezeit(std::chrono::milliseconds(100));
    Fenster f;
    EXPECT_EQ(Bericht("FIRMA1", f), VerteilerEnde::FensterBleibt);
    EXPECT_EQ(f.meldungen, std::vector<std::string>{std::string(verteilertexte::ArbeitsdateiBelegt)});
    EXPECT_EQ(f.gezeigt, 0);
  }
  ASSERT_EQ(::write(weiter[1], "g", 1), 1);
  // The busy cursor shows the report waiting: that is when the other lets go.
  d.formulare.BeiSanduhr = [&](bool an) {
    if (an) {
      ASSERT_EQ(::write(weiter[1], "g", 1), 1);
    }
  };
  SetzeSperrWartezeit(std::chrono::seconds(60));
  Fenster f;
  EXPECT_EQ(Bericht("FIRMA1", f), VerteilerEnde::FensterSchliessen);
  d.formulare.BeiSanduhr = nullptr;
  EXPECT_TRUE(f.meldungen.empty()) << ::testing::PrintToString(f.meldungen);
  EXPECT_EQ(f.gezeigt, 1);
  EXPECT_NE(f.bericht.find("Erste Muster GmbH"), std::string::npos);
  int status = 0;
  ::waitpid(andere, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  for (int fd : {bereit[0], bereit[1], weiter[0], weiter[1]}) ::close(fd);
}

// A group folder as an office sets it up (2775, its files 0664 of the office's group) and clerks
// whose umask is the usual 022: what one creates or replaces (report files, options, the package
// counter, the XML file and its folder, the audit log, the backup folder) the other can change
// after him. A file one may not write is refused with its cause, not replaced by a file of his own.
TEST_F(MehrereBenutzer, ImGruppenordnerArbeitetJederNachDemAnderen) {
  if (!test::RechteWechselbar()) GTEST_SKIP() << "Nur als root können die Tests die Rechte anderer Benutzer annehmen.";
  ASSERT_NO_FATAL_FAILURE(Gruppenordner());
  auto arbeiten = [](test::Meldungen& m, std::vector<std::string>& werte) {
    Fenster lohn, komm;
    if (Bericht("FIRMA1", lohn) == VerteilerEnde::FensterSchliessen && lohn.gezeigt == 1) werte.push_back("Lohnzettel");
    m.d.dialoge.ErwarteNein(XML_ORDNER_FRAGE);  // "XML-Datei erstellen" is ticked: the folder is offered
    if (KommSt("FIRMA1", komm) == VerteilerEnde::FensterSchliessen && komm.gezeigt == 1 &&
        fs::exists("XML/FIRMA1_KommSt20220.XML"))
      werte.push_back("Kommunalsteuer mit XML");
    if (AutoBackupAnlegen("FIRMA1")) werte.push_back("Sicherung");
    for (const Fenster* f : {&lohn, &komm}) werte.insert(werte.end(), f->meldungen.begin(), f->meldungen.end());
  };
  const std::vector<std::string> alles{"Lohnzettel", "Kommunalsteuer mit XML", "Sicherung"};
  for (const test::Benutzer& b : {test::ANNA, test::BERT}) {
    const test::Benutzerlauf lauf = test::AlsBenutzer(b, arbeiten);
    ASSERT_TRUE(lauf.ok) << b.uid;
    EXPECT_EQ(lauf.werte, alles) << b.uid;
    EXPECT_EQ(lauf.meldungen, std::vector<std::string>{}) << b.uid;
  }
  EXPECT_EQ(Lesen("PaketNr.dat"), "2");
  EXPECT_EQ(DSGVOLesen("FIRMA1")->size(), 4u);
  for (const char* datei : {"varn.doc", "VARN.TXT", "VARN.HTM", "FIRMA1DruOpt.dat", "PaketNr.dat", "FIRMA1.DSP",
                            "XML/FIRMA1_KommSt20220.XML", "AutoBackup/Tessra-FIRMA1-20220307-0905-0347/FIRMA1.PER"})
    EXPECT_EQ(test::RechteVon(datei), "0664 " + std::to_string(test::BUERO)) << datei;
  for (const char* ordner : {"XML", "AutoBackup", "AutoBackup/Tessra-FIRMA1-20220307-0905-0347"})
    EXPECT_EQ(test::RechteVon(ordner), "2775 " + std::to_string(test::BUERO)) << ordner;

  // Made read-only, or left as Anna's own 0644 file (by an older version, or by hand): Bert is
  // told why, and the file stays as it is.
  struct Fall {
    const char* datei;
    uid_t besitzer;
    mode_t modus;
    std::string meldung;
  };
  for (const Fall& f :
       {Fall{"FIRMA1DruOpt.dat", 0, 0444,
             "Datei FIRMA1DruOpt.dat kann nicht geschrieben werden: Sie haben keine Schreibberechtigung für die Datei "
             "FIRMA1DruOpt.dat."},
        Fall{"varn.doc", test::ANNA.uid, 0644,
             "Der Bericht kann nicht erstellt werden. Sie haben keine Schreibberechtigung für die Datei varn.doc. Es "
             "wurde nichts geändert."},
        Fall{"VARN.TXT", test::ANNA.uid, 0644,
             "Der Bericht kann nicht angezeigt werden: Sie haben keine Schreibberechtigung für die Datei VARN.TXT."}}) {
    ASSERT_EQ(::chown(f.datei, f.besitzer, test::BUERO), 0);
    ASSERT_EQ(::chmod(f.datei, f.modus), 0);
    const std::string vorher = Lesen(f.datei);
    const test::Benutzerlauf lauf = test::AlsBenutzer(test::BERT, [](test::Meldungen& m, std::vector<std::string>& w) {
      Fenster lohn;
      Bericht("FIRMA1", lohn);
      w = lohn.meldungen;
      for (const std::string& t : m.Gezeigt()) w.push_back(t);
    });
    ASSERT_TRUE(lauf.ok) << f.datei;
    EXPECT_EQ(lauf.werte, std::vector<std::string>{f.meldung}) << f.datei;
    EXPECT_EQ(Lesen(f.datei), vorher) << f.datei;
    char modus[8];
    std::snprintf(modus, sizeof modus, "%04o", unsigned(f.modus));
    EXPECT_EQ(test::RechteVon(f.datei), modus + (" " + std::to_string(test::BUERO))) << f.datei;
    ASSERT_EQ(::chmod(f.datei, 0664), 0);
  }
}

// Files another member of the group gave set-ID, execute or world-write bits (or a program of
// his did): once a clerk's report, options, package counter and XML file replace them, his files
// carry only the read and write rights of the office, none of those.
TEST_F(MehrereBenutzer, FremdeRechteBitsGehenNichtAufDieEigenenDateienUeber) {
  if (!test::RechteWechselbar()) GTEST_SKIP() << "Nur als root können die Tests die Rechte anderer Benutzer annehmen.";
  ASSERT_NO_FATAL_FAILURE(Gruppenordner());
  const char* const dateien[] = {"varn.doc", "FIRMA1DruOpt.dat", "PaketNr.dat", "XML/FIRMA1_KommSt20220.XML"};
  auto arbeiten = [](test::Meldungen& m, std::vector<std::string>& werte) {
    Fenster lohn, komm;
    if (Bericht("FIRMA1", lohn) == VerteilerEnde::FensterSchliessen) werte.push_back("Lohnzettel");
    m.d.dialoge.ErwarteNein(XML_ORDNER_FRAGE);
    if (KommSt("FIRMA1", komm) == VerteilerEnde::FensterSchliessen) werte.push_back("Kommunalsteuer");
    for (const Fenster* f : {&lohn, &komm}) werte.insert(werte.end(), f->meldungen.begin(), f->meldungen.end());
  };
  ASSERT_TRUE(test::AlsBenutzer(test::BERT, arbeiten).ok);
  for (const char* d : dateien) {
    ASSERT_EQ(::chown(d, test::BERT.uid, test::BUERO), 0) << d;
    ASSERT_EQ(::chmod(d, 06777), 0) << d;
  }
  const test::Benutzerlauf lauf = test::AlsBenutzer(test::ANNA, arbeiten);
  ASSERT_TRUE(lauf.ok);
  EXPECT_EQ(lauf.werte, (std::vector<std::string>{"Lohnzettel", "Kommunalsteuer"}));
  for (const char* d : dateien) EXPECT_EQ(test::RechteVon(d), "0664 " + std::to_string(test::BUERO)) << d;
}

}  // namespace
}  // namespace tessra
