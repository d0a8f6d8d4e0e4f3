// The key index is a hint: reads through it must give what a scan of the file
// gives, whatever another program did to the file meanwhile.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <fstream>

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

}  // namespace
}  // namespace tessra::test
