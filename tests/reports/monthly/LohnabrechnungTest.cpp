#include <gtest/gtest.h>

#include "reports/monthly/Lohnabrechnung.h"
#include "store/Eingabe.h"
#include "tests/reports/monthly/MonatsFixture.h"

namespace tessra::test {
namespace {

using Lohnabrechnung = MonatsberichtTest;

TEST_F(Lohnabrechnung, FesteZeilenWieVonHandGeschrieben) {
  Fixture();
  auftrag.bis = 4;  // cut to March, with the message
  BerichtErgebnis e = BerichtLohnabrechnung(auftrag);
  GleichWie(Bericht(), Erwartet("lohnabrechnung"));
  ASSERT_EQ(e.meldungen.size(), 2u);
  EXPECT_EQ(e.meldungen[0], MELDUNG_LOHNZETTEL_EIN_MONAT);
  // The rate "1.234,5" of employee 1's third wage type is not a number: 0, and named once.
  EXPECT_NE(e.meldungen[1].find("Personal-Nr. 1, 3/2022, Lohnart 3 (Code 30)"), std::string::npos) << e.meldungen[1];
}

TEST_F(Lohnabrechnung, ZellenFuerExcelWieVonHandGeschrieben) {
  Fixture();
  auftrag.exportFuerExcel = true;
  BerichtLohnabrechnung(auftrag);
  GleichWie(Bericht(), Erwartet("lohnabrechnung_excel"));
}

}  // namespace
}  // namespace tessra::test

namespace tessra::test {
namespace {

TEST_F(Lohnabrechnung, EinTeillaufOhneHauptlaufBekommtEinenEigenenBrief) {
  PersonalSatz a, b;
  a.SetzePersNr(1);
  a.SetzeFamName("Erste");
  b.SetzePersNr(2);
  b.SetzeFamName("Zweite");
  Schreibe<PersonalSatz>("PER", {a, b});
  // Employee 2's main run was deleted: only partial run 1 is left.
  Schreibe<AbrechnungsSatz>("ABR", {Lauf(1, 3, 2022, 0, 3), Lauf(2, 3, 2022, 1, 3)});
  BerichtLohnabrechnung(auftrag);
  std::string r = Bericht();
  size_t teil = r.find("T E I L - A B R E C H N U N G : 1");
  ASSERT_NE(teil, std::string::npos);
  size_t brief = r.rfind("\f\r\nFirma Muster GmbH\r\n", teil);
  ASSERT_NE(brief, std::string::npos) << "the partial run must not go onto employee 1's letter";
  EXPECT_NE(r.find(" Zweite\r\n", brief), std::string::npos);
}

TEST_F(Lohnabrechnung, ZeilenUmDieAdresseMindestensEineHoechstensEineSeite) {
  PersonalSatz a;
  a.SetzePersNr(1);
  Schreibe<PersonalSatz>("PER", {a});
  Schreibe<AbrechnungsSatz>("ABR", {Lauf(1, 3, 2022, 0, 3)});
  struct Fall { int zeilen, leer; };
  for (Fall f : {Fall{0, 1}, Fall{1, 1}, Fall{6, 6}, Fall{999999999, MAX_ZEILEN_VOR_NACH_ADRESSE}}) {
    auftrag.zeilenVorNachAdresse = f.zeilen;
    BerichtLohnabrechnung(auftrag);
    std::string r = Bericht();
    size_t von = r.find("Ring 1\r\n") + 8, bis = r.find("     Herrn");
    ASSERT_LT(von, bis);
    std::string leer;
    for (int i = 0; i < f.leer; ++i) leer += "\r\n";
    EXPECT_EQ(r.substr(von, bis - von), leer) << f.zeilen;
  }
}

TEST_F(Lohnabrechnung, BelegteAbrechnungsdateiWirdGemeldetUndDerAlteBerichtIstWeg) {
  Fixture();
  Schreibe<PersonalSatz>("PER", {});
  std::ofstream(auftrag.berichtDatei) << "alter Bericht";
  Satzdatei sperre(Dateiname(auftrag.stem, "ABR"), AbrechnungsSatz::GROESSE, Satzdatei::Art::Aendern);
  ASSERT_TRUE(sperre.Offen());
  BerichtErgebnis e = BerichtLohnabrechnung(auftrag);
  EXPECT_EQ(Bericht(), "");
  EXPECT_EQ(e.meldungen, std::vector<std::string>{MELDUNG_ABR_BELEGT});
}

}  // namespace
}  // namespace tessra::test

namespace tessra::test {
namespace {

// A non-cash wage type is shown apart from the cash pay, under the benefits in
// kind, whatever its sign, and a 212 row as a notional SV base; a run stored
// while such rows were still paid out holds them in its gross pay, and there
// they stay in the table that adds up to it, also when the employee has
// benefits in kind of his own that would cover them.
TEST_F(Lohnabrechnung, UnbareLohnartenStehenNebenDenBarbezuegen) {
  PersonalSatz a;
  a.SetzePersNr(1);
  Schreibe<PersonalSatz>("PER", {a});
  auto lauf = [](int monat, int brutto, int sachbezuege, const char* satz, bool getrennt) {
    AbrechnungsSatz r = Lauf(1, monat, 2023, 0, 3);
    r.SetzeGehalt(3000);
    r.SetzeBrutto(brutto);
    r.SetzeBruttoGesamt(brutto);
    r.SetzeSachbezuegeAbre(sachbezuege);
    r.SetzeUnbareLohnarten(getrennt);
    r.SetzeLohnarten(1, PackeLohnzeile("170", "1", "Sachbezug laufend", satz, true, true, true));
    return r;
  };
  AbrechnungsSatz urlaub = lauf(6, 3000, 1700, "200", true);
  urlaub.SetzeLohnarten(2, PackeLohnzeile("212", "1", "Unbezahlter Urlaub", "1500", false, true, false));
  Schreibe<AbrechnungsSatz>("ABR", {lauf(3, 3000, 200, "200", true), lauf(4, 3200, 250, "200", false),
                                    lauf(5, 3000, -50, "-50", true), urlaub});
  auftrag.jahr = 2023;
  const std::string sach = "Sachbez\xFC" "ge:                    ";
  struct Fall {
    int monat;
    bool getrennt;
    std::string sachbezuege;  // the benefits-in-kind line
  } faelle[] = {{3, true, sach + "      200.00"},
                {4, false, sach + "      250.00"},
                {5, true, sach + "      -50.00"},
                {6, true, sach + "      200.00\r\nFiktive SV-Grundlage:" + std::string(15, ' ') + "1500.00"}};
  for (const Fall& f : faelle) {
    auftrag.von = auftrag.bis = f.monat;
    BerichtLohnabrechnung(auftrag);
    const std::string r = Bericht();
    const size_t zeile = r.find("Sachbezug laufend"), brutto = r.find("Brutto lfd. Bez\xFC" "ge:");
    const size_t unbar = r.find("Sachbez\xFC" "ge (unbar, nicht ausbezahlt):");
    ASSERT_NE(zeile, std::string::npos) << r;
    EXPECT_EQ(zeile > brutto, f.getrennt) << f.monat;
    EXPECT_EQ(unbar != std::string::npos, f.getrennt) << f.monat;
    EXPECT_NE(r.find(f.sachbezuege), std::string::npos) << f.monat << "\n" << r;
    const size_t fiktiv = r.find("Fiktive SV-Beitragsgrundlage (nicht ausbezahlt):\r\nUnbezahlter Urlaub");
    EXPECT_EQ(fiktiv != std::string::npos, f.monat == 6) << r;
    if (f.monat == 6) {
      EXPECT_LT(unbar, fiktiv);
    }
  }
}

}  // namespace
}  // namespace tessra::test
