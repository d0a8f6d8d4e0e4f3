/*
 * Tests the transfer list (mode 0) and the work and wage confirmation (mode 1), which share
 * BerichtUeberweisungsliste. Most tests write the common fixture, adjust auftrag and compare the
 * whole report or its messages. The last one needs no files: it puts single runs directly to the
 * rule that decides whether a salary is an hourly wage.
 */
#include <gtest/gtest.h>

#include "reports/monthly/Ueberweisungsliste.h"
#include "tests/reports/monthly/MonatsFixture.h"

namespace tessra::test {
namespace {

using Ueberweisungsliste = MonatsberichtTest;

TEST_F(Ueberweisungsliste, MonatMitStandardkontenWieVonHandGeschrieben) {
  Fixture();
  // March to May is more than this report covers: it is still written, and the one-month message
  // comes first.
  auftrag.bis = 5;
  BerichtErgebnis e = BerichtUeberweisungsliste(auftrag, 0);
  GleichWie(Bericht(), Erwartet("ueberweisungsliste"));
  ASSERT_FALSE(e.meldungen.empty());
  EXPECT_EQ(e.meldungen[0], MELDUNG_EIN_ABRECHNUNGSMONAT);
  EXPECT_TRUE(e.geschrieben);
}

TEST_F(Ueberweisungsliste, KostenstelleOhneDetailsMitDenKontenDesKontierungsprogramms) {
  Fixture();
  // The account program: five files in the data folder, its settings in the program's folder,
  // its account list written with UTF-8 and LF.
  for (const char* name : {"Sabrel.exe", "K_LG.txt", "K_LDDK.txt", "K_BN.txt"}) std::ofstream(dir / name) << "";
  std::filesystem::copy_file(Quelle() / "daten/kontierung/K_Tessra.ini", dir / "K_Tessra.ini");
  std::filesystem::copy_file(Quelle() / "daten/kontierung/K_LG.TXT", dir / "K_LG.TXT",
                             std::filesystem::copy_options::overwrite_existing);
  // On a case-sensitive file system the empty K_LG.txt lies beside the copied K_LG.TXT; removing
  // it leaves the filled list as the only one.
  std::filesystem::remove(dir / "K_LG.txt");
  // SetUp only names this folder, and copy_file does not create it.
  std::filesystem::create_directories(auftrag.programmOrdner);
  std::filesystem::copy_file(Quelle() / "daten/kontierung/K_Tessra.ini", auftrag.programmOrdner / "K_Tessra.ini");
  // Employee 2's run alone has cost centre 5.
  auftrag.kostNr = 5;
  auftrag.lohnartenDetail = false;
  BerichtUeberweisungsliste(auftrag, 0);
  GleichWie(Bericht(), Erwartet("ueberweisungsliste_kontierung"));

  // Without the account switch the list of accounts is left out, the proposal stays.
  auftrag.kontierung = false;
  BerichtUeberweisungsliste(auftrag, 0);
  std::string ohne = Bericht(), mit = Erwartet("ueberweisungsliste_kontierung");
  // The expected text is cut just before the accounts heading, so everything ahead of it must be
  // identical with and without the switch.
  EXPECT_EQ(ohne, mit.substr(0, mit.find("\r\nKontierungsvorschlag - Konten: ")));
}

TEST_F(Ueberweisungsliste, BestaetigungZeigtEinenDienstnehmerUndSummenUeberAlleLaeufe) {
  Fixture();
  auftrag.persNr = 1;
  BerichtErgebnis e = BerichtUeberweisungsliste(auftrag, 1);
  GleichWie(Bericht(), Erwartet("arbeits_und_lohnbestaetigung"));
  EXPECT_TRUE(e.geschrieben);
}

TEST_F(Ueberweisungsliste, BestaetigungFuerUnbekannteNummerIstKeinLeeresFormular) {
  Fixture();
  // No such employee exists: a message and an empty report, not a form with blank fields.
  auftrag.persNr = 99;
  BerichtErgebnis e = BerichtUeberweisungsliste(auftrag, 1);
  EXPECT_EQ(e.meldungen, std::vector<std::string>{MELDUNG_KEIN_DIENSTNEHMER});
  EXPECT_EQ(Bericht(), "");
}

TEST_F(Ueberweisungsliste, BelegteDateiGibtKeineNullsummen) {
  Fixture();
  // Locked across both modes; each must give the message and an empty report instead of totals of
  // zero.
  Satzdatei sperre(Dateiname(auftrag.stem, "PER"), PersonalSatz::GROESSE, Satzdatei::Art::Aendern);
  for (int modus : {0, 1}) {
    BerichtErgebnis e = BerichtUeberweisungsliste(auftrag, modus);
    EXPECT_EQ(e.meldungen, std::vector<std::string>{MELDUNG_PER_BELEGT});
      EXPECT_EQ(Bericht(), "");
  }
}

// »Gehalt« of a run is an hourly wage as the run was calculated; a run stored before this was kept
// tells it by its hours, else by the employee's »Arbeiter« tick.
TEST(GehaltIstStundenlohn, NachLaufOderVorherNachStundenUndDienstnehmer) {
  PersonalSatz arbeiter = PersonalSatz::Neu(1), angestellter = PersonalSatz::Neu(2);
  arbeiter.SetzeArbeiter(true);
  arbeiter.SetzeAngestellter(false);
  angestellter.SetzeAngestellter(true);
  // The kind stored in the run wins over everything: GehaltStunde is hourly even for a salaried
  // employee without hours, GehaltMonat is not, even for a worker. With GehaltVorher, 2800 for
  // normal hours decides before the tick is looked at; at 0 the tick decides, and without an
  // employee record the answer is no.
  struct Fall {
    uint8_t art;
    const char* normalstunden;
    const PersonalSatz* dn;
    bool stundenlohn;
  } faelle[] = {
      {AbrechnungsSatz::GehaltStunde, "0", &angestellter, true},
      {AbrechnungsSatz::GehaltMonat, "0", &arbeiter, false},
      {AbrechnungsSatz::GehaltVorher, "2800", &angestellter, true},
      {AbrechnungsSatz::GehaltVorher, "0", &arbeiter, true},
      {AbrechnungsSatz::GehaltVorher, "0", &angestellter, false},
      {AbrechnungsSatz::GehaltVorher, "0", nullptr, false},
  };
  for (const Fall& f : faelle) {
    AbrechnungsSatz r = AbrechnungsSatz::Neu();
    // The same amount in each case, so the size of the salary cannot be what decides.
    r.SetzeGehalt(D("17,50"));
    r.SetzeGehaltArt(f.art);
    r.SetzeLohnNormalstunden(D(f.normalstunden));
    EXPECT_EQ(GehaltIstStundenlohn(r, f.dn), f.stundenlohn) << int(f.art) << " " << f.normalstunden;
  }
}

}  // namespace
}  // namespace tessra::test
