// The field names of payroll/fach/Feldnamen.h: each once, and exactly the names the
// calculation reads and writes over runs that take its branches.
#include <gtest/gtest.h>

#include <set>

#include "payroll/fach/Feldnamen.h"
#include "payroll/fach/Lohnarten.h"
#include "tests/hilfen/Fensterstart.h"

using namespace tessra;
using namespace tessra::test;

namespace {

using Namen = std::set<std::string, std::less<>>;

// A calculation whose fields record every name it touches.
void Rechnen(Namen& namen, int jahr, Formularfelder f, int fruehereMonate = 0, bool antwort = true) {
  // Set before the calculation object is built, so that the object and its history belong to the
  // same year.
  SetzeAusgabeJahr(jahr);
  Rechnung r(std::move(f));
  // Fills months 1 to `fruehereMonate` with 2500 each; 0 leaves the history empty, as for a first
  // run of the year.
  if (fruehereMonate) Monate(r.historie, jahr, 1, fruehereMonate, "2500");
  // The same answer eight times over, so that one call follows the Yes branches or the No branches
  // throughout.
  for (int i = 0; i < 8; ++i) r.fragen.antworten.push_back(antwort);
  // Switched on only now: names set while the form was prepared do not count as used, just those
  // touched from here on.
  r.f.ZugriffeAufzeichnen(&namen);
  r.Berechnen();
  // These steps and the stored values below touch fields as well, so they run under the same
  // recording.
  r.abrechnung.LeereZahlenfelderNull();
  r.abrechnung.BerechnungsfelderLoeschen();
  r.abrechnung.AMPFGGruppePruefen();
  SpeicherwerteBerechnen(r.f, r.abrechnung.werte, r.abrechnung.lohnarten);
}

}  // namespace

TEST(Feldnamen, JederNameEinmal) {
  const auto namen = feld::AlleFeldnamen();
  // A set drops duplicates, so a name listed twice makes it smaller than the list.
  EXPECT_EQ(Namen(namen.begin(), namen.end()).size(), namen.size());
}

TEST(Feldnamen, GenauDieDerRechnung) {
  // Collects across both years and all runs below. A name counts as used as soon as one run
  // touches it, so a field read only in a rare branch needs a run that takes that branch.
  Namen gelesen;
  for (int jahr : {2022, 2023}) {
    // A June special payment above the allowance.
    Formularfelder juni = Angestellter("2500", 6, jahr);
    juni.SetzeText("SonderzahlungEdit", "2500");
    // Five earlier months of 2500 lie before June, so the special payment is calculated against a
    // real history.
    Rechnen(gelesen, jahr, juni, 5);
    // Hourly worker with overtime, night work, special payments, benefits and every tick on.
    Formularfelder a = Angestellter("18,5", 12, jahr);
    // The sample form starts as a salaried employee; this tick has to go before the worker's box
    // is set.
    a.SetzeHaken("AngestellterCheckBox", false);
    for (const char* n : {"ArbeiterCheckBox", "Alleinverdiener", "CheckBox32", "SZanspruchCheckBox",
                          "UeberwiegNachtarbeitCheckBox", "HalbPvBeitragCB", "JSmanuellCB", "BMVGcheckBox",
                          "KaerntenCheckBox", "ohneFreibSZCheckBox", "A10_CB", "A12_CB", "A13_CB", "A14_CB",
                          "A15_CB", "Z10_CB", "LK", "SW", "NB"})
      a.SetzeHaken(n, true);
    for (const char* n : {"NormalstundenEdit", "Ueberstunden50Edit", "Ueberstunden100Edit", "MehrstundenEdit",
                          "SonderzahlungEdit", "BPEND_Edit", "SachbezuegeEdit", "AnzahlKinderEdit",
                          "SA_SZ_AltersteilzeitEdit", "beitrGrundlVorAltZeilzEdit", "TeilentgeltEdit"})
      a.SetzeText(n, "100");
    Rechnen(gelesen, jahr, a, 11);
    // Free employee, an apprentice group and a marginal one, answering no.
    Formularfelder b = Angestellter("400", 1, jahr);
    b.SetzeHaken("freierDNcheckBox", true);
    b.SetzeText("mBSGRedit", "B040");
    // Answers No, to reach the fields behind declined questions.
    Rechnen(gelesen, jahr, b, 0, false);
    Formularfelder c = Angestellter("900", 3, jahr);
    c.SetzeText("BeitragsgruppeComboBox", "NKand");
    c.SetzeHaken("AMPFGautoCheckBox", false);
    c.SetzeHaken("LstBerechnen", false);
    Rechnen(gelesen, jahr, c, 2);
  }
  // The wage-type rows.
  Formularfelder zeilen;
  // The rows live in a form of their own and need the recorder too. It is set before the rows are
  // cleared, so the names written by the clearing are included.
  zeilen.ZugriffeAufzeichnen(&gelesen);
  LohnartenLeeren(zeilen);
  zeilen.SetzeText(Zeilenfeld(feld::CodeEdit, 1), "10");
  CodeVerlassen(TestAusgabe(), zeilen, 1, *std::make_unique<SkriptRueckfragen>());
  BetraegeBerechnen(zeilen);

  const auto liste = feld::AlleFeldnamen();
  // Both sides are sets with the same ordering, which set_difference requires of its inputs.
  const Namen erwartet(liste.begin(), liste.end());
  std::vector<std::string> fehlen, fremd;
  std::set_difference(erwartet.begin(), erwartet.end(), gelesen.begin(), gelesen.end(), std::back_inserter(fehlen));
  std::set_difference(gelesen.begin(), gelesen.end(), erwartet.begin(), erwartet.end(), std::back_inserter(fremd));
  // The two differences call for different changes: a name in `fehlen` needs a run that reaches it
  // or has to leave the list, a name in `fremd` has to be added to the list.
  EXPECT_TRUE(fehlen.empty()) << "listed, never used: " << ::testing::PrintToString(fehlen);
  EXPECT_TRUE(fremd.empty()) << "used, not listed: " << ::testing::PrintToString(fremd);
}
