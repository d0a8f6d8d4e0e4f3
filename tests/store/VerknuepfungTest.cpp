// Links planted in the shared data folder: a save never writes through one,
// and a link where a record file should be is refused.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>

#include "store/Abrechnungsdaten.h"
#include "store/AdresseBearb.h"
#include "store/FmxUtils.h"
#include "store/Personal.h"
#include "tests/hilfen/StoreFixture.h"
#include "tests/hilfen/Testordner.h"

using namespace tessra;
namespace fs = std::filesystem;

namespace {

class Verknuepfung : public test::Ordner {
 protected:
  // The message sink captures this fixture, so TearDown has to clear it. The target file gets
  // known text, so a write that follows a link shows up as changed content.
  void SetUp() override {
    Ordner::SetUp();
    SetzeStoreMeldungsZiel([this](const std::string& t) { meldungen.push_back(t); });
    fs::create_directories("woanders");
    Schreiben("woanders/opfer", "unberuehrt");
  }
  void TearDown() override {
    SetzeStoreMeldungsZiel(nullptr);
    Ordner::TearDown();
  }
  static std::string Roh(const std::vector<uint8_t>& b) { return std::string(b.begin(), b.end()); }
  template <class S>
  static std::string Bytes(std::initializer_list<S> saetze) {
    // A record file is the records' raw bytes back to back, with no header or separator, so this
    // text can be written as a file or compared with one.
    std::string r;
    for (const S& s : saetze) r.append(reinterpret_cast<const char*>(s.Daten()), s.Groesse());
    return r;
  }
  std::vector<std::string> meldungen;
};

PersonalSatz DN(int nr) {
  PersonalSatz s;
  s.SetzePersNr(nr);
  return s;
}
AbrechnungsSatz Lauf(int nr, const char* bem) {
  AbrechnungsSatz a = AbrechnungsSatz::Neu();
  a.SetzePersNr(nr);
  a.SetzeMonat(1);
  a.SetzeJahr(2023);
  a.SetzeBemerkungen(bem);
  return a;
}

}  // namespace

TEST_F(Verknuepfung, TemporaereDateiFolgtKeinemLink) {
  Schreiben("MUSTER.PER", Bytes({DN(1)}));
  Schreiben("MUSTER.ABR", Bytes({Lauf(1, "alt")}));
  Schreiben("MUSTER.ADR", Bytes({test::Satz1()}));
  struct Fall {
    const char* temp;
    std::function<bool()> speichern;
  };
  // Each case pairs a save with its temporary name: TMP for PER, TMA for ABR, TMD for ADR, while
  // DateiSicherErsetzen takes the name from its caller. X.DAT does not exist beforehand, so that
  // case creates it.
  const Fall faelle[] = {
      {"MUSTER.TMP", [] { return SatzSpeichern("MUSTER", "PER", DN(2)) == Ergebnis::Erledigt; }},
      {"MUSTER.TMA", [] { return AbrechnungSpeichern("MUSTER", "ABR", Lauf(1, "neu"), true) == Ergebnis::Erledigt; }},
      {"MUSTER.TMD", [] { return AdresseAendern("MUSTER", test::Satz1()) == AdressErgebnis::Gespeichert; }},
      {"X.neu", [] { return DateiSicherErsetzen("X.DAT", "X.neu", "inhalt"); }},
  };
  for (const Fall& f : faelle) {
    fs::create_symlink(ordner_ / "woanders/opfer", f.temp);
    EXPECT_TRUE(f.speichern()) << f.temp;
    EXPECT_EQ(Lesen("woanders/opfer"), "unberuehrt") << f.temp;
    // symlink_status looks at the name itself; plain exists would follow the link and miss one
    // whose target is gone. Neither the planted link nor the temporary file may remain.
    EXPECT_FALSE(fs::exists(fs::symlink_status(f.temp))) << f.temp;
  }
  EXPECT_EQ(Lesen("X.DAT"), "inhalt");
  EXPECT_EQ(AbrechnungenLesen("MUSTER", "ABR")->front().Bemerkungen(), "neu");
  // Only the added employee is announced; replacing a run, the address or X.DAT stays silent.
  EXPECT_EQ(meldungen, std::vector<std::string>{"Datensatz wurde hinzugefügt!"});
}

TEST_F(Verknuepfung, LinkStattSatzdateiWirdAbgelehnt) {
  // The target is a valid PER file holding number 1, so a read that followed the link would
  // succeed; the refusal cannot come from bad content.
  const std::string fremd = Bytes({DN(1)});
  Schreiben("woanders/opfer", fremd);
  fs::create_symlink(ordner_ / "woanders/opfer", "MUSTER.PER");
  PersonalSatz s;
  EXPECT_FALSE(SatzLesen("MUSTER", "PER", 1, s));
  EXPECT_EQ(SatzSpeichern("MUSTER", "PER", DN(2)), Ergebnis::Belegt);
  EXPECT_EQ(Lesen("woanders/opfer"), fremd);
  EXPECT_TRUE(fs::is_symlink("MUSTER.PER"));
  ASSERT_FALSE(meldungen.empty());
  EXPECT_EQ(meldungen.front(),
            "Die Datei MUSTER.PER ist eine Verknüpfung oder keine gewöhnliche Datei und wird nicht verwendet.");
  // A pipe at the name neither blocks the reader nor is taken for data.
  ASSERT_EQ(::mkfifo("MUSTER.ABR", 0600), 0);
  // Opening a FIFO for reading normally waits for a writer, and none comes here, so a blocking
  // open would hang the test.
  EXPECT_FALSE(AbrechnungenLesen("MUSTER", "ABR").has_value());
}

TEST_F(Verknuepfung, UeberbleibselEinesAbgebrochenenUmschreibensWirdNieGelesen) {
  Schreiben("MUSTER.PER", Bytes({DN(1)}));
  Schreiben("MUSTER.TMP", Bytes({DN(7), DN(8)}));  // left by a killed rewrite
  EXPECT_FALSE(SatzVorhanden("MUSTER", "PER", 7));
  EXPECT_EQ(SatzSpeichern("MUSTER", "PER", DN(2)), Ergebnis::Erledigt);
  EXPECT_FALSE(Da("MUSTER.TMP"));
  // Employees 7 and 8 from the leftover appear nowhere: the save neither adopts the old temporary
  // file nor appends to it.
  EXPECT_EQ(Lesen("MUSTER.PER"), Bytes({DN(1), DN(2)}));
}
