// The key index is a hint: reads through it must give what a scan of the file
// gives, whatever another program did to the file meanwhile.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>

#include "tests/hilfen/StoreFixture.h"
#include "store/Abrechnungsdaten.h"
#include "store/Personal.h"
#include "store/Schluesselindex.h"

namespace tessra::test {
namespace {

class SchluesselindexTest : public StoreTest {
 protected:
  // Overwrites record `i` of the file in place and puts the modification time
  // back, as a tool that keeps the time stamp would.
  template <class S>
  void ImGleichenZeitstempelUeberschreiben(const char* ext, size_t i, const S& s) {
    struct stat vorher {};
    ASSERT_EQ(::stat(Datei(ext).c_str(), &vorher), 0);
    {
      std::fstream f(Datei(ext), std::ios::binary | std::ios::in | std::ios::out);
      f.seekp(std::streamoff(i * S::GROESSE));
      f.write(reinterpret_cast<const char*>(s.Daten()), std::streamsize(S::GROESSE));
    }
    timespec zeiten[2] = {vorher.st_atim, vorher.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, Datei(ext).c_str(), zeiten, 0), 0);
  }
};

TEST_F(SchluesselindexTest, RepeatedReadsUseTheIndexWithoutScanningAgain) {
  Schreibe<AbrechnungsSatz>("ABR", {Lauf(1, 1, 2023, 0, "a"), Lauf(2, 1, 2023), Lauf(1, 1, 2023, 0, "b")});
  AbrechnungsSatz a;
  ASSERT_TRUE(AbrechnungLesen(stem, "ABR", 1, 1, 2023, 0, a));
  EXPECT_EQ(a.Bemerkungen(), "b");  // the last match wins, as with a scan
  uint64_t aufbauten = IndexAufbauten();
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(AbrechnungLesen(stem, "ABR", 2, 1, 2023, 0, a));
    EXPECT_FALSE(AbrechnungVorhanden(stem, "ABR", 3, 1, 2023, 0));
  }
  EXPECT_EQ(IndexAufbauten(), aufbauten);
}

TEST_F(SchluesselindexTest, ChangesByTheStoresAndByOtherProgramsAreSeen) {
  Schreibe<AbrechnungsSatz>("ABR", {Lauf(1, 1, 2023, 0, "a")});
  AbrechnungsSatz a;
  ASSERT_TRUE(AbrechnungLesen(stem, "ABR", 1, 1, 2023, 0, a));
  // Appended by the store.
  ASSERT_EQ(AbrechnungSpeichern(stem, "ABR", Lauf(1, 1, 2023, 1, "t"), true), Ergebnis::Erledigt);
  ASSERT_TRUE(AbrechnungLesen(stem, "ABR", 1, 1, 2023, 1, a));
  EXPECT_EQ(a.Bemerkungen(), "t");
  // Replaced by another program (new file under the same name).
  Schreibe<AbrechnungsSatz>("ABR", {Lauf(1, 1, 2023, 1, "neu"), Lauf(1, 1, 2023, 0, "x")});
  ASSERT_TRUE(AbrechnungLesen(stem, "ABR", 1, 1, 2023, 0, a));
  EXPECT_EQ(a.Bemerkungen(), "x");
  ASSERT_TRUE(AbrechnungLesen(stem, "ABR", 1, 1, 2023, 1, a));
  EXPECT_EQ(a.Bemerkungen(), "neu");
}

TEST_F(SchluesselindexTest, ARecordMovedInPlaceUnderTheSameTimeStampIsFoundWhereItIsNow) {
  Schreibe<PersonalSatz>("PER", {DN(1, "Eins"), DN(2, "Zwei")});
  PersonalSatz s;
  ASSERT_TRUE(SatzLesen(stem, "PER", 2, s));
  // Same size, same time stamp: only the key check at the position notices.
  ImGleichenZeitstempelUeberschreiben("PER", 1, DN(3, "Drei"));
  ImGleichenZeitstempelUeberschreiben("PER", 0, DN(2, "Zwei neu"));
  ASSERT_TRUE(SatzLesen(stem, "PER", 2, s));
  EXPECT_EQ(s.FamName(), "Zwei neu");
  ASSERT_TRUE(SatzLesen(stem, "PER", 3, s));
  EXPECT_EQ(s.FamName(), "Drei");
  bool da = true;
  ASSERT_EQ(NummerVorhanden(stem, "PER", 1, da), Ergebnis::Erledigt);
  EXPECT_FALSE(da);
}

TEST_F(SchluesselindexTest, TheIndexBesideTheFileSavesTheScanAfterAStartAndIsIgnoredWhenItDoesNotMatch) {
  Schreibe<AbrechnungsSatz>("ABR", {Lauf(1, 1, 2023, 0, "a"), Lauf(2, 1, 2023, 0, "b")});
  AbrechnungsSatz a;
  ASSERT_TRUE(AbrechnungLesen(stem, "ABR", 2, 1, 2023, 0, a));
  const std::filesystem::path idx = Datei("ABR").string() + ".idx";
  ASSERT_TRUE(std::filesystem::exists(idx));
  IndizesVerwerfen();  // as after a start
  uint64_t aufbauten = IndexAufbauten();
  ASSERT_TRUE(AbrechnungLesen(stem, "ABR", 1, 1, 2023, 0, a));
  EXPECT_EQ(a.Bemerkungen(), "a");
  EXPECT_EQ(IndexAufbauten(), aufbauten);

  // A damaged index file or one of an earlier state of the file is not used.
  for (const std::string& inhalt : {std::string("kaputt"), std::string(200, '\0')}) {
    IndizesVerwerfen();
    std::ofstream(idx, std::ios::binary) << inhalt;
    ASSERT_TRUE(AbrechnungLesen(stem, "ABR", 2, 1, 2023, 0, a));
    EXPECT_EQ(a.Bemerkungen(), "b");
  }
  std::string alt;  // the index file of the file as it is now
  {
    std::ifstream in(idx, std::ios::binary);
    alt.assign((std::istreambuf_iterator<char>(in)), {});
  }
  Schreibe<AbrechnungsSatz>("ABR", {Lauf(2, 1, 2023, 0, "neu"), Lauf(1, 1, 2023, 0, "a")});
  std::ofstream(idx, std::ios::binary) << alt;
  IndizesVerwerfen();
  ASSERT_TRUE(AbrechnungLesen(stem, "ABR", 2, 1, 2023, 0, a));
  EXPECT_EQ(a.Bemerkungen(), "neu");
}

// The runs of an employee's year come through the index; whatever state the
// index is in, none that is in the file may be missing (it would be wrong tax).
TEST_F(SchluesselindexTest, TheYearsRunsOfAnEmployeeAreAllFoundWhateverTheIndexHolds) {
  auto bemerkungen = [&] {
    std::vector<std::string> b;
    auto laeufe = AbrechnungenDesJahres(stem, "ABR", 7, 2023);
    if (laeufe)
      for (const AbrechnungsSatz& a : *laeufe) b.push_back(a.Bemerkungen());
    return b;
  };
  const std::filesystem::path idx = Datei("ABR").string() + ".idx";
  struct Fall {
    const char* was;
    std::function<void()> aendern;
    std::vector<std::string> erwartet;
  };
  const std::vector<Fall> faelle = {
      {"a run appended by another program",
       [&] {
         std::ofstream f(Datei("ABR"), std::ios::binary | std::ios::app);
         AbrechnungsSatz neu = Lauf(7, 3, 2023, 0, "maerz");
         f.write(reinterpret_cast<const char*>(neu.Daten()), AbrechnungsSatz::GROESSE);
       },
       {"jan", "feb", "feb teil", "maerz"}},
      {"runs moved in place under the same time stamp",
       [&] {
         ImGleichenZeitstempelUeberschreiben("ABR", 0, Lauf(7, 2, 2023, 0, "feb"));
         ImGleichenZeitstempelUeberschreiben("ABR", 2, Lauf(7, 1, 2023, 0, "jan"));
       },
       {"feb", "jan", "feb teil"}},
      {"a damaged index file after a start",
       [&] {
         IndizesVerwerfen();
         std::ofstream(idx, std::ios::binary) << std::string(300, '\x01');
       },
       {"jan", "feb", "feb teil"}},
      {"the index file of an earlier state of the file",
       [&] {
         std::string alt;
         {
           std::ifstream in(idx, std::ios::binary);
           alt.assign((std::istreambuf_iterator<char>(in)), {});
         }
         Schreibe<AbrechnungsSatz>("ABR", {Lauf(7, 1, 2023, 0, "jan"), Lauf(7, 2, 2023, 0, "feb"),
                                           Lauf(7, 4, 2023, 0, "april"), Lauf(7, 2, 2023, 1, "feb teil")});
         std::ofstream(idx, std::ios::binary) << alt;
         IndizesVerwerfen();
       },
       {"jan", "feb", "april", "feb teil"}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    IndizesVerwerfen();
    std::filesystem::remove(idx);
    Schreibe<AbrechnungsSatz>("ABR", {Lauf(7, 1, 2023, 0, "jan"), Lauf(8, 1, 2023), Lauf(7, 2, 2023, 0, "feb"),
                                      Lauf(7, 12, 2022, 0, "vorjahr"), Lauf(7, 2, 2023, 1, "feb teil")});
    ASSERT_EQ(bemerkungen(), (std::vector<std::string>{"jan", "feb", "feb teil"}));
    f.aendern();
    EXPECT_EQ(bemerkungen(), f.erwartet);
  }
  // A key stored twice counts once, with its last run, as AbrechnungLesen reads it.
  Schreibe<AbrechnungsSatz>("ABR", {Lauf(7, 1, 2023, 0, "alt"), Lauf(7, 1, 2023, 0, "neu")});
  EXPECT_EQ(bemerkungen(), std::vector<std::string>{"neu"});
  // No file: nothing to read, not an empty year.
  std::filesystem::remove(Datei("ABR"));
  EXPECT_FALSE(AbrechnungenDesJahres(stem, "ABR", 7, 2023).has_value());
}

}  // namespace
}  // namespace tessra::test
