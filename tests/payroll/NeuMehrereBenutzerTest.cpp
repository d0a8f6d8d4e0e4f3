// Two users press "Neu" and save new employees at the same time, each in his own process with his
// own employee window: nobody's new employee is replaced, and whoever gets another number than
// the one proposed is told.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "app/fach/Sperrdateien.h"
#include "payroll/fach/Feldnamen.h"
#include "store/Personal.h"
#include "tests/hilfen/PersFormUmgebung.h"
#include "tests/hilfen/VollerDatentraeger.h"

using namespace tessra;
using namespace tessra::test;
namespace fs = std::filesystem;

namespace {

class NeuMehrereBenutzer : public PersFormUmgebung {
 protected:
  // Presses "Neu", types the name, saves; a save refused by the other user's lock is pressed
  // again, as the user would. Writes per employee: name, proposed number, number shown after the
  // save, whether the change of number was told. Returns 0 when every save went through.
  int Benutzer(const std::string& wer, int anzahl) {
    FensterOeffnen();
    std::ofstream bericht(wer + ".txt");
    auto seit = [&](size_t ab) {
      auto alle = d.dienste.dialoge.Meldungen();
      return std::vector<std::string>(alle.begin() + std::ptrdiff_t(ab), alle.end());
    };
    for (int i = 0; i < anzahl; ++i) {
      const size_t ab = d.dienste.dialoge.Meldungen().size();
      form->Button1->BenutzerKlick();
      const std::string vorgeschlagen = form->PersNrEdit->Text();
      const std::string name = wer + std::to_string(i);
      form->Finde<gui::Edit>(feld::FamNameEdit).BenutzerSetztText(name);
      form->Finde<gui::Edit>(feld::mBSGRedit).BenutzerSetztText("B002");
      for (int versuch = 0;; ++versuch) {
        const size_t vor = d.dienste.dialoge.Meldungen().size();
        form->Button2->BenutzerKlick();
        auto neu = seit(vor);
        if (std::find(neu.begin(), neu.end(), "Datensatz wurde hinzugefügt!") != neu.end()) break;
        if (versuch > 1000 || std::find(neu.begin(), neu.end(), MandantGesperrtMeldung()) == neu.end()) return 2;
      }
      const std::string gespeichert = form->PersNrEdit->Text();
      const std::string hinweis = "Die Personalnummer " + vorgeschlagen +
                                  " wurde inzwischen vergeben. Der Dienstnehmer wird unter der Nummer " + gespeichert +
                                  " gespeichert.";
      auto alle = seit(ab);
      bericht << name << ' ' << vorgeschlagen << ' ' << gespeichert << ' '
              << std::count(alle.begin(), alle.end(), hinweis) << '\n';
    }
    return bericht.good() ? 0 : 3;
  }
};

}  // namespace

TEST_F(NeuMehrereBenutzer, ZweiMalFuenfhundertNeueDienstnehmerGleichzeitig) {
  // On a tmpfs of its own where that may be mounted: a thousand rewrites of the employee file.
  const bool tmpfs = EigenesTmpfs(fs::current_path(), "128m");
  fs::current_path(fs::current_path());
  Schreib("DEMO.ABR", "");
  Schreib("DEMO.PER", "");

  std::map<std::string, pid_t> benutzer;
  for (const std::string wer : {"A", "B"}) {
    pid_t pid = ::fork();
    if (pid == 0) ::_exit(Benutzer(wer, 500));
    benutzer[wer] = pid;
  }
  for (const auto& [wer, pid] : benutzer) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << wer << " " << status;
  }

  auto alle = PersonalSaetzeLesen("DEMO", "PER");
  ASSERT_TRUE(alle);
  std::map<std::string, int32_t> aufDatei;
  std::set<int32_t> nummern;
  for (const PersonalSatz& s : *alle) {
    EXPECT_TRUE(aufDatei.emplace(s.FamName(), s.PersNr()).second) << s.FamName();
    EXPECT_TRUE(nummern.insert(s.PersNr()).second) << s.PersNr();
  }
  EXPECT_EQ(alle->size(), 1000u);
  int umnummeriert = 0;
  for (const std::string wer : {"A", "B"}) {
    std::ifstream bericht(wer + ".txt");
    std::string name;
    int32_t vorgeschlagen = 0, gespeichert = 0, gesagt = 0, zeilen = 0;
    while (bericht >> name >> vorgeschlagen >> gespeichert >> gesagt) {
      ++zeilen;
      EXPECT_EQ(aufDatei[name], gespeichert) << name;
      EXPECT_EQ(gesagt, gespeichert != vorgeschlagen ? 1 : 0) << name << " " << vorgeschlagen << " " << gespeichert;
      umnummeriert += gespeichert != vorgeschlagen;
    }
    EXPECT_EQ(zeilen, 500) << wer;
  }
  EXPECT_GT(umnummeriert, 0) << "the two never met: nothing shown";
  if (tmpfs) ::umount2(ordner_.c_str(), MNT_DETACH);
}

TEST_F(NeuMehrereBenutzer, EinGeladenerDienstnehmerWirdWieBisherErsetzt) {
  Schreib("DEMO.PER", "");
  FensterOeffnen();
  form->Finde<gui::Edit>(feld::FamNameEdit).BenutzerSetztText("Huber");
  form->Finde<gui::Edit>(feld::mBSGRedit).BenutzerSetztText("B002");
  form->Button2->BenutzerKlick();
  // Saved again after the first save, and after loading: the same number, the record replaced.
  form->Finde<gui::Edit>(feld::VornameEdit).BenutzerSetztText("Anna");
  form->Button2->BenutzerKlick();
  form->DNLaden(1);
  form->Finde<gui::Edit>(feld::VornameEdit).BenutzerSetztText("Berta");
  form->Button2->BenutzerKlick();
  auto alle = PersonalSaetzeLesen("DEMO", "PER");
  ASSERT_TRUE(alle);
  ASSERT_EQ(alle->size(), 1u);
  EXPECT_EQ((*alle)[0].Vorname(), "Berta");
  EXPECT_EQ(d.dienste.dialoge.Meldungen(), std::vector<std::string>{"Datensatz wurde hinzugefügt!"});
}

TEST_F(NeuMehrereBenutzer, DieEldaReferenzFolgtDerNeuenNummer) {
  // Proposed 1, taken meanwhile by another user's new employee: saved as 2, told, and the ELDA
  // reference that was only the number follows it.
  Schreib("DEMO.PER", "");
  FensterOeffnen();
  form->Button1->BenutzerKlick();
  ASSERT_EQ(form->PersNrEdit->Text(), "1");
  PersonalSatz anderer;
  anderer.SetzePersNr(1);
  anderer.SetzeFamName("Maier");
  ASSERT_EQ(SatzEinfuegen("DEMO", "PER", anderer, false), Ergebnis::Erledigt);
  form->Finde<gui::Edit>(feld::FamNameEdit).BenutzerSetztText("Huber");
  form->Finde<gui::Edit>(feld::mBSGRedit).BenutzerSetztText("B002");
  form->Button2->BenutzerKlick();
  EXPECT_EQ(form->PersNrEdit->Text(), "2");
  EXPECT_EQ(form->Finde<gui::Edit>(feld::GeburtsdatenEdit).Text(), "2");
  EXPECT_EQ(d.dienste.dialoge.Meldungen(),
            (std::vector<std::string>{"Die Personalnummer 1 wurde inzwischen vergeben. Der Dienstnehmer wird unter "
                                      "der Nummer 2 gespeichert.",
                                      "Datensatz wurde hinzugefügt!"}));
  auto alle = PersonalSaetzeLesen("DEMO", "PER");
  ASSERT_TRUE(alle);
  ASSERT_EQ(alle->size(), 2u);
  EXPECT_EQ((*alle)[0].FamName(), "Maier");
  EXPECT_EQ((*alle)[1].FamName(), "Huber");
  EXPECT_EQ((*alle)[1].PersNr(), 2);
  EXPECT_EQ((*alle)[1].Geburtsdaten(), "2");
}
