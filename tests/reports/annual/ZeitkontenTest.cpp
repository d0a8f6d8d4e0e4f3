// Time and leave accounts against hand-written reports.
#include "reports/annual/Zeitkonten.h"

#include "store/Satzdatei.h"
#include "tests/reports/annual/Fixtur.h"

namespace tessra::test {
namespace {

class Zeitkonten : public BerichtFall {};

TEST_F(Zeitkonten, StundenJeLaufInDateireihenfolge) {
  Eingabe("zeiten");
  BerichtErgebnis e = DNZeitenDrucken({stem, "ABR", 2, 5, 2022, bericht()});
  EXPECT_TRUE(e.meldungen.empty());
  Vergleiche("zeiten", "zeiten/varn.doc");
}

// Earlier years open the account, the account year adds its rows, later years count nowhere.
TEST_F(Zeitkonten, UrlaubsUndZeitkontoMitStaenden) {
  Eingabe("zeiten");
  UrlaubZeitkontoDrucken({stem, "ABR", 2022, 0, bericht()});
  Vergleiche("zeiten", "urlaub_alle/varn.doc");
  UrlaubZeitkontoDrucken({stem, "ABR", 2022, 3, bericht()});
  Vergleiche("zeiten", "urlaub_nr3/varn.doc");
}

// A busy file: its message and an empty report; the payroll file is tested first.
TEST_F(Zeitkonten, BelegteDateiGibtLeerenBericht) {
  Eingabe("zeiten");
  struct Fall {
    std::vector<const char*> belegt;
    const char* meldung;
  };
  for (const Fall& f : {Fall{{"PER"}, "Personaldatei wird gerade verwendet"},
                        Fall{{"ABR", "PER"}, "Abrechnungsdatei wird gerade verwendet"}}) {
    std::vector<std::unique_ptr<Satzdatei>> halter;
    for (const char* ext : f.belegt) halter.push_back(std::make_unique<Satzdatei>(Datei(ext), 1, Satzdatei::Art::Aendern));
    for (int bericht_ = 0; bericht_ < 2; ++bericht_) {
      BerichtErgebnis e = bericht_ == 0 ? DNZeitenDrucken({stem, "ABR", 1, 12, 2022, bericht()})
                                        : UrlaubZeitkontoDrucken({stem, "ABR", 2022, 0, bericht()});
      EXPECT_EQ(e.meldungen, std::vector<std::string>{f.meldung});
      EXPECT_TRUE(e.geschrieben);
      EXPECT_EQ(DateiText(bericht()), "");
    }
  }
}

}  // namespace
}  // namespace tessra::test
