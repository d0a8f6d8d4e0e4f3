// The wage-slip set (several ELDA files that belong together) on a disk that fills up part-way.
#include "tests/hilfen/VollerDatentraeger.h"

#include "elda/EldaSatz.h"

using namespace tessra;
namespace fs = std::filesystem;

using EldaVoll = test::VollerDatentraeger;

TEST_F(EldaVoll, DerSatzIstGanzNeuOderGanzAlt) {
  fs::create_directories("ELDA");
  const std::vector<fs::path> ziele = {"ELDA/DEMO20230112.LF", "ELDA/DEMO20230112.ADR", "LZ.TXT"};
  const std::vector<std::string> neu = {std::string(5000, 'L'), std::string(3000, 'A'), std::string(7000, 'T')};
  int ganz = 0, abgelehnt = 0;
  // Rounded up to 4096, the new contents need 8192 + 4096 + 8192 = 20480 bytes. The range runs to
  // 24576, so it covers refusals as well as successes.
  for (size_t frei = 0; frei <= 6 * 4096; frei += 512) {
    Freigeben();
    for (const auto& z : ziele) Schreiben(z, "frühere Datei");
    const auto namen = Dateien();
    Begrenzen(frei);
    EldaDateisatz satz(ziele);
    // Results are not looked at here; a failed write has to show in Ersetzen.
    for (size_t i = 0; i < ziele.size(); ++i) satz.Schreibe(i, neu[i]);
    std::string meldung;
    const bool ok = satz.Ersetzen(meldung);
    Freigeben();
    for (size_t i = 0; i < ziele.size(); ++i) EXPECT_EQ(Lesen(ziele[i]), ok ? neu[i] : "frühere Datei") << frei;
    // The same names as before mean that no temporary file stays behind, whatever the outcome.
    EXPECT_EQ(Dateien(), namen) << frei;
    if (ok) {
      ++ganz;
    } else {
      ++abgelehnt;
      EXPECT_NE(meldung.find("kann nicht geschrieben werden (" + Ursache() + "). Keine der Dateien"), std::string::npos)
          << meldung;
    }
  }
  // Both outcomes must occur, or the loop would have shown only one half of the rule.
  EXPECT_GT(ganz, 0);
  EXPECT_GT(abgelehnt, 0);
}
