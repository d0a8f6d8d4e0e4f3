// The program has one name, Tessra. Every caption, hint, layout table entry, message and document
// text the program can show is a text literal of its sources, so none of them may carry an older
// name; only file names that stored data and other programs rely on keep theirs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "elda/EldaSatz.h"
#include "platform/Dateizugriff.h"
#include "tests/hilfen/Arbeitsordner.h"

namespace fs = std::filesystem;

namespace tessra::test {
namespace {

// The text literals of a C++ source with their line numbers; comments and preprocessor lines (the
// include of the main window's module file) are skipped.
std::vector<std::pair<int, std::string>> Textliterale(const std::string& q) {
  std::vector<std::pair<int, std::string>> r;
  int zeile = 1;
  bool zeilenanfang = true;
  for (size_t i = 0; i < q.size(); ++i) {
    char c = q[i];
    if (c == '\n') {
      ++zeile;
      zeilenanfang = true;
      continue;
    }
    if (zeilenanfang && c == '#') {
      while (i + 1 < q.size() && q[i + 1] != '\n') ++i;
      continue;
    }
    if (c != ' ' && c != '\t') zeilenanfang = false;
    if (q.compare(i, 2, "//") == 0) {
      while (i + 1 < q.size() && q[i + 1] != '\n') ++i;
    } else if (q.compare(i, 2, "/*") == 0) {
      size_t ende = q.find("*/", i + 2);
      zeile += int(std::count(q.begin() + long(i), q.begin() + long(std::min(ende, q.size())), '\n'));
      i = ende == std::string::npos ? q.size() : ende + 1;
    } else if (c == 'R' && q.compare(i, 2, "R\"") == 0) {
      size_t klammer = q.find('(', i);
      std::string ende(1, ')');
      ende.append(q, i + 2, klammer - i - 2).push_back('"');
      size_t schluss = q.find(ende, klammer);
      std::string text = q.substr(klammer + 1, schluss - klammer - 1);
      r.emplace_back(zeile, text);
      zeile += int(std::count(text.begin(), text.end(), '\n'));
      i = schluss + ende.size() - 1;
    } else if (c == '"' || c == '\'') {
      std::string text;
      for (++i; i < q.size() && q[i] != c; ++i) {
        if (q[i] == '\\' && i + 1 < q.size()) ++i;
        text += q[i];
      }
      if (c == '"') r.emplace_back(zeile, text);
    }
  }
  return r;
}

std::string Klein(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

TEST(Programmname, KeinTextDesProgrammsTraegtEinenAnderenNamen) {
  const fs::path wurzel = fs::path(TESSRA_TESTQUELLE).parent_path().parent_path();
  std::vector<std::string> funde;
  size_t dateien = 0;
  for (const char* ordner : {"app", "store", "payroll", "reports", "elda", "ui", "platform"}) {
    for (const auto& e : fs::recursive_directory_iterator(wurzel / ordner)) {
      const auto endung = e.path().extension();
      if (!e.is_regular_file() || (endung != ".cpp" && endung != ".h")) continue;
      ++dateien;
      std::ifstream ein(e.path(), std::ios::binary);
      std::stringstream inhalt;
      inhalt << ein.rdbuf();
      for (auto& [zeile, text] : Textliterale(inhalt.str())) {
        std::string k = Klein(text);
        // The spreadsheet copy keeps its name: other programs and the users' own sheets open it.
        for (size_t p; (p = k.find("varnelo.csv")) != std::string::npos;) k.erase(p, 11);
        if (k.find("varnelo") != std::string::npos || k.find("dozerevadorodaz") != std::string::npos)
          funde.push_back(fs::relative(e.path(), wurzel).string() + ":" + std::to_string(zeile) + ": " + text);
      }
    }
  }
  EXPECT_GT(dateien, 100u);  // the tree was found
  EXPECT_EQ(funde, std::vector<std::string>{});
}

TEST(Programmname, DieLiteralsucheFindetAuchVersteckteTexte) {
  const std::string q =
      "#include \"ui/fenster/Dozerevadorodaz.h\"\n"
      "// Varnelo in a comment\n"
      "/* Varnelo\n in a block */ auto a = \"Willkommen bei \" \"Varnelo\";\n"
      "auto b = \"Ein \\\"Zitat\\\" Varnelo\"; char c = '\"';\n"
      "auto d = R\"x(roh Dozerevadorodaz)x\";\n";
  auto l = Textliterale(q);
  std::vector<std::pair<int, std::string>> erwartet = {
      {4, "Willkommen bei "}, {4, "Varnelo"}, {5, "Ein \"Zitat\" Varnelo"}, {6, "roh Dozerevadorodaz"}};
  EXPECT_EQ(l, erwartet);
}

// A system error reaches the user in German, never in the system's English words.
TEST(Programmname, SystemfehlerAufDeutsch) {
  for (int e = 1; e < 134; ++e) {
    const std::string grund = FehlerGrund(e);
    EXPECT_EQ(grund.find(std::strerror(e)), std::string::npos) << e << ": " << grund;
    EXPECT_NE(grund.find("(Fehler " + std::to_string(e) + ")"), std::string::npos) << grund;
  }
  EXPECT_EQ(FehlerGrund(EACCES), "keine Zugriffsberechtigung (Fehler 13)");
  EXPECT_EQ(FehlerGrund(std::make_error_code(std::errc::no_space_on_device)),
            "kein freier Speicherplatz auf dem Datenträger (Fehler 28)");
}

class EldaOrdner : public Arbeitsordner {};

TEST_F(EldaOrdner, EineDateiNamensElda) {
  Schreib("ELDA", "im Weg");
  std::string meldung;
  EXPECT_FALSE(EldaOrdnerAnlegen(fs::current_path(), meldung));
  EXPECT_EQ(meldung, "Der Ordner " + (fs::current_path() / "ELDA").string() +
                         " kann nicht angelegt werden: unter diesem Namen gibt es bereits eine Datei oder einen Ordner "
                         "(Fehler 17).");
}

}  // namespace
}  // namespace tessra::test
