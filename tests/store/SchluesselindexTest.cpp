// The key index is a hint: reads through it must give what a scan of the file
// gives, whatever another program did to the file meanwhile.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <map>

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

// Another program changed the file and every attribute of it came out as before (the most an index
// can be misled): a number in the file is never answered absent, and "Neu" never proposes it.
TEST_F(SchluesselindexTest, AStaleIndexNeverAnswersAbsentNorProposesATakenNumber) {
  std::vector<PersonalSatz> dn;
  for (int i = 1; i <= 10; ++i) dn.push_back(DN(i));
  Schreibe<PersonalSatz>("PER", dn);
  PersonalSatz s;
  ASSERT_TRUE(SatzLesen(stem, "PER", 10, s));  // the index of 1..10, in memory and beside the file
  Dateikennung alt;
  {
    Satzdatei d(Datei("PER"), PersonalSatz::GROESSE, Satzdatei::Art::Lesen);
    alt = d.Kennung();
  }
  dn.push_back(DN(11, "Elf"));
  Schreibe<PersonalSatz>("PER", dn);
  SetzeKennungsFilter([alt](Dateikennung& k) { k = alt; });
  bool da = false;
  ASSERT_EQ(NummerVorhanden(stem, "PER", 11, da), Ergebnis::Erledigt);
  EXPECT_TRUE(da);
  int32_t naechste = 0;
  ASSERT_EQ(NaechsteNummer(stem, "PER", naechste), Ergebnis::Erledigt);
  EXPECT_EQ(naechste, 12);
  ASSERT_EQ(SatzSpeichern(stem, "PER", DN(naechste, "Neu")), Ergebnis::Erledigt);
  SetzeKennungsFilter(nullptr);
  EXPECT_EQ(Nummern(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  ASSERT_TRUE(SatzLesen(stem, "PER", 11, s));
  EXPECT_EQ(s.FamName(), "Elf");

  // The same for payroll runs: a run the stale index does not hold is still found.
  Schreibe<AbrechnungsSatz>("ABR", {Lauf(1, 1, 2023)});
  AbrechnungsSatz a;
  ASSERT_FALSE(AbrechnungLesen(stem, "ABR", 1, 2, 2023, 0, a));
  {
    Satzdatei d(Datei("ABR"), AbrechnungsSatz::GROESSE, Satzdatei::Art::Lesen);
    alt = d.Kennung();
  }
  Schreibe<AbrechnungsSatz>("ABR", {Lauf(1, 1, 2023), Lauf(1, 2, 2023, 0, "Feb")});
  SetzeKennungsFilter([alt](Dateikennung& k) { k = alt; });
  ASSERT_TRUE(AbrechnungLesen(stem, "ABR", 1, 2, 2023, 0, a));
  EXPECT_EQ(a.Bemerkungen(), "Feb");
  SetzeKennungsFilter(nullptr);
}

// Whatever the index file beside the record file holds, every read answers as a scan of the file
// would: every single byte of it damaged in three ways, cut short, lengthened, the index of another
// file or of an earlier state, and something other than a file at its name.
TEST_F(SchluesselindexTest, ADamagedIndexFileIsNeverBelieved) {
  // Number 5 twice, as an older tool left it: the later record is the one every read gives.
  const std::vector<PersonalSatz> dn = {DN(1), DN(5, "alt"), DN(5, "neu"), DN(7), DN(3)};
  Schreibe<PersonalSatz>("PER", dn);
  const std::filesystem::path idx = Datei("PER").string() + ".idx";
  auto Lies = [](const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  };
  PersonalSatz s;
  ASSERT_TRUE(SatzLesen(stem, "PER", 1, s));
  const std::string gut = Lies(idx);
  ASSERT_GT(gut.size(), 100u);
  // The index file of an earlier state of the file, and of another file.
  Schreibe<PersonalSatz>("PER", {DN(1), DN(5, "neu"), DN(3)});
  ASSERT_TRUE(SatzLesen(stem, "PER", 1, s));
  const std::string frueher = Lies(idx);
  Schreibe<PersonalSatz>("PER", dn);

  std::vector<std::pair<std::string, std::string>> faelle = {
      {"leer", ""}, {"halber Kopf", gut.substr(0, 30)}, {"ohne letzten Eintrag", gut.substr(0, gut.size() - 20)},
      {"ein Byte mehr", gut + "x"}, {"früherer Stand", frueher}};
  for (size_t i = 0; i < gut.size(); ++i)
    for (unsigned char maske : {0x01, 0x03, 0x80}) {
      std::string b = gut;
      b[i] = char(b[i] ^ maske);
      faelle.push_back({"Byte " + std::to_string(i) + " ^ " + std::to_string(maske), b});
    }
  auto pruefen = [&](const std::string& fall) {
    IndizesVerwerfen();  // as after a start: only the file beside it is there
    for (int nr : {1, 3, 5, 7}) {
      PersonalSatz gelesen;
      ASSERT_TRUE(SatzLesen(stem, "PER", nr, gelesen)) << fall << ": " << nr;
      EXPECT_EQ(gelesen.FamName(), nr == 5 ? "neu" : "DN" + std::to_string(nr)) << fall;
    }
    for (int nr : {2, 4, 6, 8}) EXPECT_FALSE(SatzVorhanden(stem, "PER", nr)) << fall << ": " << nr;
    int32_t n = 0;
    ASSERT_EQ(NaechsteNummer(stem, "PER", n), Ergebnis::Erledigt);
    EXPECT_EQ(n, 8) << fall;
  };
  for (const auto& [name, inhalt] : faelle) {
    std::filesystem::remove(idx);
    std::ofstream(idx, std::ios::binary) << inhalt;
    pruefen(name);
  }
  // A link, a pipe or a folder at its name: not opened through, and reported once.
  std::ofstream(dir / "fremd", std::ios::binary) << gut;
  const std::pair<const char*, std::function<void()>> gepflanzt[] = {
      {"Verknüpfung", [&] { std::filesystem::create_symlink(dir / "fremd", idx); }},
      {"Pipe", [&] { ASSERT_EQ(::mkfifo(idx.c_str(), 0600), 0); }},
      {"Ordner", [&] { std::filesystem::create_directory(idx); }}};
  for (const auto& [name, pflanzen] : gepflanzt) {
    std::filesystem::remove_all(idx);
    pflanzen();
    meldungen.clear();
    pruefen(name);
    EXPECT_EQ(meldungen, std::vector<std::string>{"Die Datei DEMO.PER.idx ist eine Verknüpfung oder keine gewöhnliche "
                                                  "Datei und wird nicht verwendet."})
        << name;
    EXPECT_EQ(Lies(dir / "fremd"), gut) << name;
  }
}

// Two processes take turns by handshake: one changes the employee file, the other then asks the
// index for every number and compares the answer with a scan of the file under the same lock. The
// changes: another program rewriting the file in place at the same size and putting the
// modification time back (the last copy of number 5 moves while an earlier copy stays where the
// index knew it), and the stores deleting and inserting (the file comes back in a new, often reused
// inode). The other program changes the file only once the file system's clock has moved on from
// its last change: within one tick no time stamp can tell two contents apart.
TEST_F(SchluesselindexTest, AnotherProcessChangingTheFileNeverMisleadsTheIndex) {
  const std::vector<PersonalSatz> a = {DN(1), DN(2), DN(5, "a"), DN(3)}, b = {DN(1), DN(2), DN(5, "b"), DN(5, "c")};
  Schreibe<PersonalSatz>("PER", a);
  int hin[2], her[2];
  ASSERT_EQ(::pipe(hin), 0);
  ASSERT_EQ(::pipe(her), 0);
  constexpr int RUNDEN = 300;
  pid_t schreiber = ::fork();
  if (schreiber == 0) {
    ::close(hin[0]);
    ::close(her[1]);
    const std::string uhr = (dir / "uhr").string(), per = Datei("PER").string();
    auto ctime = [](const std::string& p) {
      struct stat st {};
      ::stat(p.c_str(), &st);
      return int64_t(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    };
    char c = 0;
    auto weiter = [&] { return ::write(hin[1], &c, 1) == 1 && ::read(her[0], &c, 1) == 1; };
    for (int r = 0; r < RUNDEN; ++r) {
      for (const auto* inhalt : {&a, &b}) {
        const int64_t zuletzt = ctime(per);
        do {
          int fd = ::open(uhr.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
          if (fd < 0 || ::write(fd, "x", 1) != 1) ::_exit(4);
          ::close(fd);
        } while (ctime(uhr) <= zuletzt);
        int fd = ::open(per.c_str(), O_WRONLY);
        if (fd < 0) ::_exit(5);
        off_t pos = 0;
        for (const auto& s : *inhalt) pos += ::pwrite(fd, s.Daten(), PersonalSatz::GROESSE, pos);
        if (::ftruncate(fd, pos) != 0) ::_exit(6);
        const timespec zeiten[2] = {{1600000000, 0}, {1600000000, 0}};
        if (::futimens(fd, zeiten) != 0) ::_exit(7);
        ::close(fd);
        if (!weiter()) ::_exit(3);
      }
      int n = 0;
      if (SatzLoeschen(stem, "PER", 5, false, n, true) != Ergebnis::Erledigt) ::_exit(1);
      if (SatzEinfuegen(stem, "PER", DN(5, "S" + std::to_string(r)), false) != Ergebnis::Erledigt) ::_exit(2);
      if (!weiter()) ::_exit(3);
    }
    ::_exit(0);
  }
  ::close(hin[1]);
  ::close(her[0]);
  int falsch = 0;
  std::string erster;
  for (int r = 0; r < 3 * RUNDEN; ++r) {
    char c = 0;
    ASSERT_EQ(::read(hin[0], &c, 1), 1) << "Schritt " << r;
    {
      Satzdatei d(Datei("PER"), PersonalSatz::GROESSE, Satzdatei::Art::Lesen);
      ASSERT_TRUE(d.Offen());
      std::map<int, size_t> letzte;  // what a scan says
      ASSERT_TRUE(d.Durchlaufen([&](size_t i, const uint8_t* s) { letzte[PersonalSatz(s).PersNr()] = i; }));
      for (int nr : {5, 1, 2, 3, 7}) {  // 5 first: a look-up of 3 would notice a moved record
        std::optional<size_t> index;
        ASSERT_TRUE(IndexSuchen(
            d, [](const uint8_t* s) -> Satzschluessel { return {PersonalSatz(s).PersNr(), 0, 0, 0}; }, {nr, 0, 0, 0},
            index));
        auto it = letzte.find(nr);
        std::optional<size_t> soll = it == letzte.end() ? std::nullopt : std::optional<size_t>(it->second);
        if (index != soll && ++falsch == 1) erster = "Schritt " + std::to_string(r) + ", Nr. " + std::to_string(nr);
      }
    }
    ASSERT_EQ(::write(her[1], &c, 1), 1);
  }
  int status = 0;
  ::waitpid(schreiber, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(falsch, 0) << erster;
  ::close(hin[0]);
  ::close(her[1]);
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
