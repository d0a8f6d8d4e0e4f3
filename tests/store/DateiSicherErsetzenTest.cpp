#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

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
