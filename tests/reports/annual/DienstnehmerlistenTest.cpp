// Employee lists against hand-written reports.
#include "reports/annual/Dienstnehmerlisten.h"

#include "tests/reports/annual/Fixtur.h"
#include "store/Satzdatei.h"

namespace tessra::test {
namespace {

using Generator = BerichtErgebnis (*)(const DienstnehmerlistenOptionen&);
// The name serves twice: as the folder under faelle/listen/ that holds the expected varn.doc, and
// as the label printed when a check fails.
struct ListenFall {
  const char* name;
  Generator gen;
};
const ListenFall listen[] = {
    {"daten", DNDatenDrucken},
    {"lohnliste", LohnGehaltslisteDrucken},
    {"adressen", DNAdressenDrucken},
    {"geburtsdaten", DNGeburtsdatenDrucken},
};

class Dienstnehmerlisten : public BerichtFall {
 protected:
  // Filled by position, so the order of the values has to follow the members of
  // DienstnehmerlistenOptionen.
  DienstnehmerlistenOptionen Optionen() const { return {stem, "PER", bericht()}; }
};

TEST_F(Dienstnehmerlisten, JedeListeWieVorgegeben) {
  Eingabe("listen");
  for (const auto& l : listen) {
    BerichtErgebnis e = l.gen(Optionen());
    EXPECT_TRUE(e.geschrieben) << l.name;
    EXPECT_TRUE(e.meldungen.empty()) << l.name;
    // All four lists write to the same bericht(), so the comparison has to come before the next
    // generator runs.
    Vergleiche("listen", std::string(l.name) + "/varn.doc");
  }
}

// An empty or busy employee file: an empty report, only the birth-date list
// holds its closing empty line; busy also says so.
TEST_F(Dienstnehmerlisten, LeereUndBelegtePersonaldatei) {
  Schreibe<PersonalSatz>("PER", {});
  for (bool belegt : {false, true}) {
    // Empty in the first pass. In the second it keeps the employee file open for changing until
    // the end of the loop body, so every list of that pass meets the busy file.
    std::optional<Satzdatei> halter;
    if (belegt) halter.emplace(Datei("PER"), PersonalSatz::GROESSE, Satzdatei::Art::Aendern);
    for (const auto& l : listen) {
      BerichtErgebnis e = l.gen(Optionen());
      EXPECT_TRUE(e.geschrieben);
      EXPECT_EQ(e.meldungen, belegt ? std::vector<std::string>{"Personaldatei wird gerade verwendet"}
                                    : std::vector<std::string>{})
          << l.name;
      EXPECT_EQ(DateiText(bericht()), l.gen == DNGeburtsdatenDrucken ? "\r\n" : "") << l.name << belegt;
    }
  }
}

}  // namespace
}  // namespace tessra::test
