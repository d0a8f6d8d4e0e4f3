#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "platform/Dateizugriff.h"
#include "store/Dateisperre.h"
#include "store/FmxUtils.h"

namespace fs = std::filesystem;
using namespace tessra;

namespace {
std::string Lies(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}
}  // namespace

TEST(DateiSicherErsetzen, ErsetztGanzOderGarNicht) {
  fs::path ordner = fs::temp_directory_path() / ("ersetzen-" + std::to_string(::getpid()));
  fs::remove_all(ordner);
  fs::create_directories(ordner);
  fs::path ziel = ordner / "X.DAT";
  std::ofstream(ziel, std::ios::binary) << "alt";

  EXPECT_TRUE(DateiSicherErsetzen(ziel, ordner / "X.TMP", std::string("neu\0neu", 7)));
  EXPECT_EQ(Lies(ziel), std::string("neu\0neu", 7));
  EXPECT_FALSE(fs::exists(ordner / "X.TMP"));

  // The temporary name cannot be written (a folder stands there): the target stays as it was.
  fs::create_directory(ordner / "Y.TMP");
  EXPECT_FALSE(DateiSicherErsetzen(ziel, ordner / "Y.TMP", "anders"));
  EXPECT_EQ(Lies(ziel), std::string("neu\0neu", 7));
  // The rename cannot happen (the target is a non-empty folder): the temporary file is gone.
  fs::create_directories(ordner / "Z" / "inhalt");
  EXPECT_FALSE(DateiSicherErsetzen(ordner / "Z", ordner / "Z.TMP", "x"));
  EXPECT_FALSE(fs::exists(ordner / "Z.TMP"));
  fs::remove_all(ordner);
}

TEST(DateiNeuAnlegen, LegtNurAnWasFehlt) {
  fs::path ordner = fs::temp_directory_path() / ("anlegen-" + std::to_string(::getpid()));
  fs::remove_all(ordner);
  fs::create_directories(ordner);
  fs::path datei = ordner / "A.SAB";

  EXPECT_EQ(DateiNeuAnlegen(datei, std::string("a\0b", 3)), 0);
  EXPECT_EQ(Lies(datei), std::string("a\0b", 3));
  // An existing file is reported and never touched.
  EXPECT_EQ(DateiNeuAnlegen(datei, "anders"), EEXIST);
  EXPECT_EQ(Lies(datei), std::string("a\0b", 3));
  EXPECT_EQ(DateiNeuAnlegen(ordner / "fehlt" / "B.SAB", ""), ENOENT);
  fs::remove_all(ordner);
}

// A file replaced by rename keeps the mode and group of the one it replaces, whoever replaces it
// and whatever his umask (other users of the folder rely on them); one that is new takes its
// folder's group and group rights.
TEST(DateiSicherErsetzen, BehaeltModusUndGruppe) {
  fs::path ordner = fs::temp_directory_path() / ("rechte-" + std::to_string(::getpid()));
  fs::remove_all(ordner);
  fs::create_directories(ordner);
  const gid_t gruppe = ::geteuid() == 0 ? 47110 : ::getegid();  // root may give any group
  const mode_t umask = ::umask(022);
  auto rechte = [](const fs::path& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    return std::pair(unsigned(st.st_mode & 07777), unsigned(st.st_gid));
  };
  struct Fall {
    const char* wie;
    std::function<bool(const fs::path&)> ersetzen;
  };
  for (const Fall& f : {Fall{"DateiSicherErsetzen", [](const fs::path& p) { return DateiSicherErsetzen(p, "neu"); }},
                        Fall{"Dateisperre", [](const fs::path& p) {
                               Dateisperre s(p);
                               return s.Gesperrt() && s.Ersetzen("neu");
                             }}}) {
    for (mode_t modus : {mode_t(0640), mode_t(0664), mode_t(0600)}) {
      const fs::path ziel = ordner / "X.DAT";
      std::ofstream(ziel) << "alt";
      ASSERT_EQ(::chown(ziel.c_str(), uid_t(-1), gruppe), 0);
      ASSERT_EQ(::chmod(ziel.c_str(), modus), 0);
      ASSERT_TRUE(f.ersetzen(ziel)) << f.wie;
      EXPECT_EQ(Lies(ziel), "neu") << f.wie;
      EXPECT_EQ(rechte(ziel), std::pair(unsigned(modus), unsigned(gruppe))) << f.wie << " " << modus;
    }
  }
  // A new file and folder in a folder of a group that may write: that group, and its rights.
  ASSERT_EQ(::chown(ordner.c_str(), uid_t(-1), gruppe), 0);
  ASSERT_EQ(::chmod(ordner.c_str(), 0775), 0);
  ASSERT_TRUE(DateiSicherErsetzen(ordner / "NEU.DAT", "neu"));
  EXPECT_EQ(rechte(ordner / "NEU.DAT"), std::pair(0664u, unsigned(gruppe)));
  std::error_code f;
  ASSERT_TRUE(OrdnerAnlegen(ordner / "A" / "B", f));
  for (const char* o : {"A", "A/B"}) EXPECT_EQ(rechte(ordner / o), std::pair(0775u, unsigned(gruppe))) << o;
  ::umask(umask);
  fs::remove_all(ordner);
}

// Only the read and write rights go over to the file that replaces another: a set-ID, execute or
// world-write bit that someone gave the old file never reaches the user's, nor does a umask that
// would let everyone write a new file or folder.
TEST(DateiSicherErsetzen, NieSetIdNochSchreibrechtFuerAlle) {
  fs::path ordner = fs::temp_directory_path() / ("fremdrechte-" + std::to_string(::getpid()));
  fs::remove_all(ordner);
  fs::create_directories(ordner);
  const mode_t umask = ::umask(0);
  auto modus = [](const fs::path& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    return unsigned(st.st_mode & 07777);
  };
  const std::pair<mode_t, unsigned> faelle[] = {
      {06777, 0664}, {0666, 0664}, {04755, 0644}, {02660, 0660}, {01664, 0664}, {0640, 0640}};
  for (bool sperre : {false, true})
    for (auto [vorher, nachher] : faelle) {
      const fs::path ziel = ordner / "X.DAT";
      std::ofstream(ziel) << "alt";
      ASSERT_EQ(::chmod(ziel.c_str(), vorher), 0);
      if (sperre) {
        Dateisperre s(ziel);
        ASSERT_TRUE(s.Gesperrt() && s.Ersetzen("neu"));
      } else {
        ASSERT_TRUE(DateiSicherErsetzen(ziel, "neu"));
      }
      EXPECT_EQ(modus(ziel), nachher) << sperre << " " << std::oct << vorher;
    }
  ASSERT_EQ(::chmod(ordner.c_str(), 02777), 0);
  ASSERT_TRUE(DateiSicherErsetzen(ordner / "NEU.DAT", "neu"));
  EXPECT_EQ(modus(ordner / "NEU.DAT"), 0664u);
  std::error_code f;
  ASSERT_TRUE(OrdnerAnlegen(ordner / "A", f));
  EXPECT_EQ(modus(ordner / "A"), 02775u);
  ::umask(umask);
  fs::remove_all(ordner);
}
