// Something other than a file planted where the program reads or writes a file by name in the
// shared data folder: a link to a file outside the folder, a named pipe, a folder. Each is refused
// with the message the record files give, nothing outside the folder changes, and no call waits
// on a pipe (every call runs under a time-out).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <functional>

#include "app/fach/AutoBackup.h"
#include "app/fach/DSGVO.h"
#include "app/fach/Einstellungen.h"
#include "elda/EldaSatz.h"
#include "elda/Versichertenmeldung.h"
#include "payroll/fach/Hilfsrechner.h"
#include "platform/Attrappen.h"
#include "platform/Dateizugriff.h"
#include "platform/Dienste.h"
#include "reports/Kontierung.h"
#include "reports/annual/KommStXML.h"
#include "reports/monthly/Berichtsdatei.h"
#include "store/Personal.h"
#include "store/Schluesselindex.h"
#include "tests/ui/Befehlsumgebung.h"
#include "ui/fach/Berichtsdarstellung.h"
#include "ui/fach/Berichtsgeneratoren.h"
#include "ui/fach/Berichtsverteiler.h"
#include "ui/fach/DruckOptionen.h"
#include "ui/fenster/DruckShow.h"
#include "ui/fenster/HauptmenueAblauf.h"
#include "ui/fenster/HilfeForm.h"

namespace tessra::test {
namespace {

namespace fs = std::filesystem;

// A plain char array, not a std::string, because the signal handler reads it: it can do so without
// allocating or touching library state.
char laufenderFall[200];
// Uses only write and _exit, which a signal handler may call. It never returns to the blocked
// call: the whole test process ends with status 3, so neither the later cases nor TearDown run.
void ZeitUeberschritten(int) {
  const char text[] = "Zeit überschritten (eine Datei hat den Aufruf blockiert): ";
  [[maybe_unused]] auto a = ::write(2, text, sizeof text - 1);
  [[maybe_unused]] auto b = ::write(2, laufenderFall, std::strlen(laufenderFall));
  ::_exit(3);
}

// Answers every question with no, so a call never goes on because of a consent, and hands its
// messages to MeldungZeigen like the rest of the program.
struct Rueckfragen0 : Rueckfragen {
  void Meldung(const std::string& t) override { MeldungZeigen(t); }
  bool Frage(const std::string&) override { return false; }
};

// Puts the folder for the link targets beside the data folder, not in it: its name is the data
// folder's plus "-aussen". The base class sets up first because ordner_ is needed for that name,
// and TearDown removes the outside folder itself.
class GepflanzteDateien : public Befehlsumgebung {
 protected:
  void SetUp() override {
    Befehlsumgebung::SetUp();
    aussen_ = ordner_.string() + "-aussen";
    fs::create_directories(aussen_);
    Schreib(aussen_ / "opfer", "unberührt");
    const PersonalSatz dn = PersonalSatz::Neu(1);
    // The raw bytes of a new record number 1, so that the DEMO.PER.idx case has a record file to
    // read and only the index beside it is planted.
    Schreib("DEMO.PER", std::string(reinterpret_cast<const char*>(dn.Daten()), dn.Groesse()));
    Einrichten(false);
    BerichtsGeneratorenRegistrieren();
  }
  void TearDown() override {
    fs::remove_all(aussen_);
    Befehlsumgebung::TearDown();
  }
  fs::path aussen_;
  attrappe::TestDienste d;
};

// Takes the current folder at the time of the call, so it must run after SetUp. Employer and year
// match the file name DEMO_KommSt20230.XML in the list below.
KommStXMLDaten XmlDaten() {
  KommStXMLDaten x;
  x.datenordner = fs::current_path();
  x.kurzname = "DEMO";
  x.jahr = 2023;
  x.gemeindeKz = "90101";
  x.plz = "1010";
  x.ort = "Wien";
  x.finanzamtNr = "07";
  x.steuerNr = "123/4567";
  return x;
}

// Runs 26 calls against 3 kinds of planted object, 78 runs in all. Each run plants afresh, calls
// under the time-out, then checks the new messages and the file outside.
TEST_F(GepflanzteDateien, JedeGepflanzteNichtdateiWirdAbgelehnt) {
  const fs::path hier = fs::current_path();
  struct Fall {
    std::string name;  // relative to the data folder
    std::function<void()> aufruf;
  };
  // The name must be exactly the file that the call opens, since the expected message is built
  // from it. A name stands twice where loading and saving are separate calls, as with
  // DEMODruOpt.dat.
  const std::vector<Fall> faelle = {
      {"Lohnver.LOA", [] { EinstellungenLaden(); }},
      {"GLOB.DAT", [] { GlobDatenLesen(); }},
      {"AutoBackupPfad.cfg", [] { AutoBackupBasis(); }},
      {"DEMODruOpt.dat",
       [&] {
         DruckOptionen o = DruckOptionenStart(2023, 2023);
         DruckOptionenLaden(hier, "DEMO", o, 2023);
       }},
      {"DEMODruOpt.dat", [&] { DruckOptionenSpeichern(hier, "DEMO", DruckOptionenStart(2023, 2023), 2023); }},
      {"HinweiseNeueDN.txt",
       [] {
         Zustand().HilfeDateiName = "HinweiseNeueDN.txt";
         gui::Erzeuge<THilfeForm>();
       }},
      {"DEMO_Tessra_Notizen.TXT", [] { Befehlstabelle().meineNotizen1Click(); }},
      {"DEMO_1_Spesen.TXT",
       [&] {
         std::string s;
         DateiInhalt(hier / "DEMO_1_Spesen.TXT", s);
       }},
      {"varn.doc",
       [&] {
         DruckOptionen o = DruckOptionenStart(2023, 2023);
         o.Bericht = std::string(berichte::DNAdressen);
         // The least a report needs of its window: messages are passed on and showing the report
         // calls BerichtAnzeigen; the other members do nothing or answer with no value.
         struct : BerichtsOberflaeche {
           void Meldung(const std::string& t) override { MeldungZeigen(t); }
           bool Frage(const std::string&) override { return false; }
           void Status(const std::string&) override {}
           void PersNrMarkieren(bool) override {}
           void Protokollieren(const std::string&) override {}
           void BerichtZeigen(const std::string&, int, bool) override { BerichtAnzeigen(); }
           void ListeZeigen() override {}
           std::optional<std::vector<Dezimal>> DGAWerte() override { return std::nullopt; }
         } fenster;
         BerichtVerteilen(o, hier, "DEMO", 2023, fenster);
       }},
      {"VARN.TXT", [&] { BerichtKopienSchreiben(hier, "Bericht", true); }},
      {"VARN.HTM", [&] { BerichtKopienSchreiben(hier, "Bericht", true); }},
      {"Varnelo.csv", [&] { BerichtKopienSchreiben(hier, "Bericht", true); }},
      {"BerichtFont.dat", [] { gui::Erzeuge<TDruckShowForm>(); }},
      {"DEMO.PER.idx",
       [] {
         // The same record is read once for each planted kind, so nothing kept from an earlier
         // read may spare the program the index file.
         IndizesVerwerfen();
         PersonalSatz s;
         SatzLesen("DEMO", "PER", 1, s);
       }},
      {"ELDA/DEMO_MBGM.ELD",
       [&] {
         // The text handed back is dropped here: the loop below looks for the refusal only among
         // the messages shown.
         std::string m;
         EldaDateiSchreiben(hier / "ELDA" / "DEMO_MBGM.ELD", "Satz", m);
       }},
      {"XML/DEMO_KommSt20230.XML",
       [] {
         std::vector<std::string> m;
         KommStXMLSchreiben(XmlDaten(), m);
       }},
      {"PaketNr.dat",
       [] {
         // The same call as in the case before, but here the planted object is the file
         // PaketNr.dat, not the XML output.
         std::vector<std::string> m;
         KommStXMLSchreiben(XmlDaten(), m);
       }},
      {"DEMO_EldaVM_1.DAT",
       [] {
         Formularfelder f;
         Rueckfragen0 r;
         VersichertenmeldungLaden("DEMO", 1, f, r);
       }},
      {"DEMO_EldaVM_1.DAT",
       [] {
         Formularfelder f;
         Rueckfragen0 r;
         VersichertenmeldungSpeichern("DEMO", 1, f, r);
       }},
      {"DEMOUrlErsatzTage.dat", [&] { TeilerLesen(hier / "DEMOUrlErsatzTage.dat"); }},
      {"DEMOUrlErsatzTage.dat", [&] { TeilerSchreiben(hier / "DEMOUrlErsatzTage.dat", "30"); }},
      {"Hersteller.cfg", [] { Hersteller(); }},
      {"Programme.cfg", [&] { ProgrammAusKonfiguration(hier, "Quendal.exe"); }},
      {"K_Tessra.ini", [&] { KontierungsKonto(hier, "LohnGehalt"); }},
      {"LOGO.bmp",
       [&] {
         int b = 0, h = 0;
         BmpPixelGroesse(hier / "LOGO.bmp", b, h);
       }},
      {"CSVBerichte/DEMO_Protokoll20235179300.csv",
       [] {
         DSGVOProtokollSchreiben("DEMO", "Eintrag", 1, 0, 0);
         DSGVOProtokollExportieren("DEMO");
       }},
  };
  struct Art {
    const char* name;
    std::function<void(const fs::path&)> pflanzen;
  };
  // Each kind does its own harm: a link would send a write to the file outside, opening a pipe can
  // wait for the other end, and a folder that holds "darin" is not empty, so a plain remove cannot
  // clear it.
  const Art arten[] = {
      {"Verknüpfung nach außen", [&](const fs::path& p) { fs::create_symlink(aussen_ / "opfer", p); }},
      {"Pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
      {"Ordner", [](const fs::path& p) { fs::create_directories(p / "darin"); }},
  };
  struct sigaction zeit {};
  zeit.sa_handler = ZeitUeberschritten;
  ::sigaction(SIGALRM, &zeit, nullptr);
  for (const Fall& f : faelle)
    for (const Art& a : arten) {
      const std::string fall = f.name + " (" + a.name + ")";
      // Filled before the alarm is set, so that the handler names the right case. A longer name is
      // cut to 199 bytes and still ends in a null.
      std::snprintf(laufenderFall, sizeof laufenderFall, "%s", fall.c_str());
      const fs::path p = hier / f.name;
      fs::create_directories(p.parent_path());
      // Creating a link or a pipe fails if the name is taken, and a call may have left a file
      // there. On a link, remove_all deletes the link and not its target.
      fs::remove_all(p);
      a.pflanzen(p);
      // The list of messages grows over all runs. With 5 before the call and 7 after it, only the
      // last 2 count for this run.
      const size_t vorher = d.dialoge.Meldungen().size();
      ::alarm(10);
      // The alarm is cancelled after the catch, so a call that throws does not leave it running
      // into the next case.
      try {
        f.aufruf();
      } catch (const std::exception&) {
        // an I/O error of the call itself: reported by its handler in the program
      }
      ::alarm(0);
      const auto& alle = d.dialoge.Meldungen();
      std::vector<std::string> neu(alle.begin() + std::ptrdiff_t(vorher), alle.end());
      EXPECT_NE(std::find(neu.begin(), neu.end(), KeineGewoehnlicheDateiText(p)), neu.end())
          << fall << ": " << ::testing::PrintToString(neu);
      const auto opfer = Lies(aussen_ / "opfer");
      EXPECT_EQ(std::string(opfer.begin(), opfer.end()), "unberührt") << fall;
      // symlink_status does not follow links, so a file outside that was replaced by a link would
      // fail here.
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(aussen_ / "opfer"))) << fall;
      fs::remove_all(p);
    }
  EXPECT_EQ(std::distance(fs::directory_iterator(aussen_), fs::directory_iterator()), 1);  // nothing new outside
}

// An output folder of the program that another user made a link to a folder outside: nothing is
// written there, and the user is told which folder was refused. A folder outside the data folder
// reached through a link further up counts as outside.
TEST_F(GepflanzteDateien, AusgabeordnerAlsVerknuepfungWerdenAbgelehnt) {
  const fs::path hier = fs::current_path();
  struct Fall {
    const char* ordner;
    std::function<std::vector<std::string>()> aufruf;  // the messages of the call besides those shown
  };
  // The refusal arrives by different ways: as a string, in a list or only as a message shown. Each
  // lambda returns what its call handed back, so the loop can treat them alike.
  const Fall faelle[] = {
      {"ELDA",
       [&] {
         std::string meldung;
         EXPECT_FALSE(EldaOrdnerAnlegen(hier, meldung));
         return std::vector<std::string>{meldung};
       }},
      {"XML",
       [] {
         std::vector<std::string> m;
         EXPECT_TRUE(KommStXMLSchreiben(XmlDaten(), m).empty());
         return m;
       }},
      {"CSVBerichte",
       [] {
         DSGVOProtokollSchreiben("DEMO", "Eintrag", 1, 0, 0);
         EXPECT_FALSE(DSGVOProtokollExportieren("DEMO").has_value());
         return std::vector<std::string>{};
       }},
  };
  Schreib(PAKETZAEHLER, "1");
  const std::string verknuepfung = " ist eine Verknüpfung und wird nicht verwendet: Tessra schreibt nur in Ordner, die "
                                   "im Ordner " + hier.string() + " liegen.";
  for (const Fall& f : faelle) {
    // The target exists, so the link leads to a usable folder and a refusal cannot come from a
    // broken link.
    fs::create_directories(aussen_ / f.ordner);
    fs::create_directory_symlink(aussen_ / f.ordner, f.ordner);
    const size_t vorher = d.dialoge.Meldungen().size();
    std::vector<std::string> meldungen = f.aufruf();
    const auto& alle = d.dialoge.Meldungen();
    // Returned and shown messages are counted together: exactly one means that the user is told
    // once, not both ways. The check is an ASSERT because the next line reads the first entry.
    meldungen.insert(meldungen.end(), alle.begin() + std::ptrdiff_t(vorher), alle.end());
    const std::string erwartet = "Der Ordner " + (hier / f.ordner).string() + verknuepfung;
    ASSERT_EQ(meldungen.size(), 1u) << f.ordner << ::testing::PrintToString(meldungen);
    EXPECT_NE(meldungen[0].find(erwartet), std::string::npos) << f.ordner << ": " << meldungen[0];
    EXPECT_TRUE(fs::is_empty(aussen_ / f.ordner)) << f.ordner;
    fs::remove(f.ordner);
  }
  EXPECT_EQ(Lies(PAKETZAEHLER), std::vector<uint8_t>{'1'});  // the package number not used up
}

}  // namespace
}  // namespace tessra::test
