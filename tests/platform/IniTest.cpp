/*
 * Checks that INI lookups ignore case in sections and keys, that a missing file yields defaults,
 * and that the program folder holds the test binary.
 */
#include "platform/Ini.h"

#include <gtest/gtest.h>

#include <fstream>

namespace tessra {
namespace {

TEST(IniDatei, AbschnitteUndSchluesselOhneGrossKlein) {
  // Byte order mark, mixed line endings and blanks around key and value must not reach the result.
  IniDatei ini = IniDatei::AusText(
      "\xEF\xBB\xBF; Kommentar\r\n[Konten]\r\n Edit9 = 3000 \r\nEDIT9=9999\r\n\r\n[Andere]\nedit9=1\nkeinwert\n");
  EXPECT_EQ(ini.Lesen("konten", "edit9"), "3000");  // the first occurrence counts
  EXPECT_EQ(ini.Lesen("Andere", "Edit9"), "1");
  EXPECT_EQ(ini.Lesen("Konten", "fehlt", "vorgabe"), "vorgabe");
  // A line without an equals sign defines no key.
  EXPECT_FALSE(ini.Hat("Konten", "keinwert"));
  EXPECT_TRUE(ini.Hat("KONTEN", "EDIT9"));
}

TEST(IniDatei, FehlendeDatei) {
  IniDatei ini(std::filesystem::temp_directory_path() / "gibt-es-nicht-tessra.ini");
  EXPECT_FALSE(ini.Vorhanden());
  EXPECT_EQ(ini.Lesen("a", "b", "x"), "x");
}

TEST(ProgrammOrdner, OrdnerDesLaufendenProgramms) {
  auto ordner = ProgrammOrdner();
  EXPECT_TRUE(std::filesystem::is_directory(ordner));
  // Fails if the test binary is renamed.
  EXPECT_TRUE(std::filesystem::exists(ordner / "test_platform"));
}

}  // namespace
}  // namespace tessra
