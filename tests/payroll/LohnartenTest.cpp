// Wage-type catalogue and the ten rows of a run.
#include <gtest/gtest.h>

#include "tests/hilfen/Fensterstart.h"
#include "payroll/fach/Lohnarten.h"
#include "store/Eingabe.h"
#include "tests/hilfen/StoreFixture.h"

using namespace tessra;
using namespace tessra::test;

namespace {
Formularfelder LeereZeilen() {
  Formularfelder z;
  LohnartenLeeren(z);
  return z;
}
void Zeile(Formularfelder& z, int i, const char* anzahl, const char* satz) {
  z.SetzeText(Zeilenfeld("AnzahlEdit", i), anzahl);
  z.SetzeText(Zeilenfeld("SatzEdit", i), satz);
}
}  // namespace

// The defaults a clerk relies on, code by code, the same in both editions:
// the ticks (x liable, - free: wage tax, social insurance, DB/DZ/municipal tax)
// and the kind (B pay in cash, K reimbursement, T Teuerungsprämie, U non-cash).
TEST(Lohnartenkatalog, VorgabenBeiderAusgaben) {
  struct Vorgabe {
    int code;
    const char* haken;
    char art;
  };
  constexpr Vorgabe kTabelle[] = {
      {10, "xxx", 'B'},  {11, "xxx", 'B'},  {12, "xxx", 'B'},  {13, "-x-", 'B'},  {20, "xxx", 'B'},
      {40, "---", 'K'},  {41, "---", 'K'},  {42, "xxx", 'B'},  {49, "-xx", 'B'},  {50, "xxx", 'B'},
      {59, "-xx", 'B'},  {60, "xxx", 'B'},  {61, "-xx", 'B'},  {62, "xxx", 'B'},  {63, "---", 'K'},
      {64, "xxx", 'B'},  {110, "xxx", 'B'}, {111, "---", 'K'}, {112, "---", 'K'}, {113, "x-x", 'B'},
      {114, "xxx", 'B'}, {120, "xxx", 'B'}, {130, "---", 'K'}, {131, "xxx", 'B'}, {139, "xxx", 'B'},
      {140, "-xx", 'B'}, {141, "---", 'K'}, {160, "xxx", 'B'}, {161, "xxx", 'B'}, {162, "xxx", 'B'},
      {170, "xxx", 'U'}, {171, "xxx", 'B'}, {180, "--x", 'B'}, {181, "xxx", 'B'}, {190, "xxx", 'B'},
      {210, "xxx", 'B'}, {211, "xxx", 'B'}, {212, "-x-", 'G'}, {213, "xxx", 'B'}, {214, "xxx", 'B'},
      {230, "xxx", 'B'}, {240, "xxx", 'B'}, {300, "xxx", 'B'}, {350, "---", 'K'}, {351, "---", 'K'},
      {352, "-xx", 'P'}, {353, "---", 'T'}, {400, "-x-", 'U'},
  };
  auto art = [](LohnartArt a) {
    switch (a) {
      case LohnartArt::Bezug: return 'B';
      case LohnartArt::Kostenersatz: return 'K';
      case LohnartArt::Teuerungspraemie: return 'T';
      case LohnartArt::Unbar: return 'U';
      case LohnartArt::FiktiveGrundlage: return 'G';
      case LohnartArt::Gewinnbeteiligung: return 'P';
    }
    return '?';
  };
  for (int jahr : {2022, 2023}) {
    SetzeAusgabeJahr(jahr);
    EXPECT_EQ(Lohnartenkatalog(TestAusgabe()).size(), std::size(kTabelle)) << jahr;
    for (const Vorgabe& v : kTabelle) {
      SCOPED_TRACE(std::to_string(jahr) + " Code " + std::to_string(v.code));
      auto l = LohnartSuchen(TestAusgabe(), v.code);
      ASSERT_TRUE(l.has_value());
      std::string haken = std::string(l->lst ? "x" : "-") + (l->sv ? "x" : "-") + (l->dbKomm ? "x" : "-");
      EXPECT_EQ(haken, v.haken);
      EXPECT_EQ(art(l->art), v.art);
      EXPECT_EQ(ImJahressechstel(l->art), v.art == 'B' || v.art == 'U');
      EXPECT_EQ(NichtAusbezahlt(l->art), v.art == 'U' || v.art == 'G');
      EXPECT_EQ(l->diaet, v.code == 40 ? Diaeteneinheit::Stunde : v.code == 41 ? Diaeteneinheit::Tag
                                                                                 : Diaeteneinheit::Keine);
    }
    EXPECT_EQ(LohnartSuchen(TestAusgabe(), 64)->text, "Fehlgeldentschädigung");
    EXPECT_EQ(LohnartSuchen(TestAusgabe(), 214)->text, "Umsatzprovision");
    EXPECT_EQ(LohnartSuchen(TestAusgabe(), 353)->text, "Teuerungsprämie gemäß § 124b Z 408");
    EXPECT_EQ(LohnartSuchen(TestAusgabe(), 40)->text, "Diäten frei - Std. ");
    // A code outside the catalogue counts as pay in cash.
    EXPECT_EQ(ArtDesCodes(TestAusgabe(), 999), LohnartArt::Bezug);
  }
}

TEST(Lohnartenkatalog, CodeVerlassen) {
  SetzeAusgabeJahr(2022);
  SkriptRueckfragen fragen;
  Formularfelder z = LeereZeilen();
  z.SetzeText("CodeEdit1", "013");
  CodeVerlassen(TestAusgabe(), z, 1, fragen);
  // The catalogue's "Auslandsmontage steuerfrei" as the run keeps it: its first 25 characters.
  EXPECT_EQ(z.Text("TextEdit1"), "Auslandsmontage steuerfre");
  EXPECT_FALSE(z.Haken("LstCheck1"));
  EXPECT_TRUE(z.Haken("SVCheck1"));
  EXPECT_FALSE(z.Haken("DB_KommCheck1"));
  // Unknown code: refused with the message; the row keeps its code, text and
  // flags instead of becoming free of every levy.
  z.SetzeText("CodeEdit1", "354");
  CodeVerlassen(TestAusgabe(), z, 1, fragen, "13");
  ASSERT_EQ(fragen.meldungen.size(), 1u);
  EXPECT_EQ(fragen.meldungen[0], "Code 354 ist nicht verfügbar!");
  EXPECT_EQ(z.Text("CodeEdit1"), "13");
  EXPECT_EQ(z.Text("TextEdit1"), "Auslandsmontage steuerfre");
  EXPECT_TRUE(z.Haken("SVCheck1"));
  // "0" is no code; "00" is looked up as 0.
  z.SetzeText("CodeEdit2", "0");
  CodeVerlassen(TestAusgabe(), z, 2, fragen);
  EXPECT_EQ(fragen.meldungen.size(), 1u);
  z.SetzeText("CodeEdit2", "00");
  CodeVerlassen(TestAusgabe(), z, 2, fragen);
  ASSERT_EQ(fragen.meldungen.size(), 2u);
  EXPECT_EQ(fragen.meldungen[1], "Code 0 ist nicht verfügbar!");
}

TEST(Lohnarten, BetraegeUndSummen) {
  SetzeAusgabeJahr(2023);
  SkriptRueckfragen fragen;
  Formularfelder z = LeereZeilen();
  z.SetzeText("CodeEdit1", "13");
  CodeVerlassen(TestAusgabe(), z, 1, fragen);
  Zeile(z, 1, "2", "100,50");
  Zeile(z, 2, "3", "0,335");  // 1,005 exactly: rounds up
  Zeile(z, 3, "1", "0,004");
  Zeile(z, 4, "1", "0,004");
  for (const char* n : {"LstCheck", "SVCheck", "DB_KommCheck"}) {
    z.SetzeHaken(Zeilenfeld(n, 2), true);
    z.SetzeHaken(Zeilenfeld(n, 3), true);
    z.SetzeHaken(Zeilenfeld(n, 4), true);
  }
  Zeile(z, 5, "-1", "10");  // a row without code counts as well
  z.SetzeHaken("LstCheck5", true);
  Lohnartensummen s = BetraegeBerechnen(z);
  EXPECT_EQ(z.Text("BetragEdit1"), "201,00");
  EXPECT_EQ(z.Text("BetragEdit2"), "1,01");
  EXPECT_EQ(z.Text("BetragEdit3"), "0,00");
  EXPECT_EQ(z.Text("BetragEdit5"), "-10,00");
  EXPECT_EQ(z.Text("SummeLohnartenEdit"), "192,01");
  EXPECT_EQ(s.SummeLohnarten, D("192,01"));
  EXPECT_EQ(s.SummeLohnartenLstFrei, D("201"));
  EXPECT_EQ(s.SummeLohnartenSVFrei, D("-10"));
  EXPECT_EQ(s.SummeLohnartenDBKommFrei, D("191"));
  EXPECT_EQ(z.Text("FreiBetrLabel"), "(Lst-frei: 201,00  SV-frei: -10,00  DB,Komm-frei: 191,00)");

  Formularfelder leer = LeereZeilen();
  s = BetraegeBerechnen(leer);
  EXPECT_EQ(leer.Text("SummeLohnartenEdit"), "0,00");
  EXPECT_EQ(leer.Text("FreiBetrLabel"), "(Lst-frei: 0,00  SV-frei: 0,00  DB,Komm-frei: 0,00)");

  // A count that is not a number changes no amount and no sum.
  Formularfelder falsch = LeereZeilen();
  Zeile(falsch, 1, "2", "5");
  BetraegeBerechnen(falsch);
  Zeile(falsch, 1, "3", "5");
  Zeile(falsch, 2, "12.5", "1");
  EXPECT_THROW(BetraegeBerechnen(falsch), Konvertierungsfehler);
  EXPECT_EQ(falsch.Text("BetragEdit1"), "10,00");
  EXPECT_EQ(falsch.Text("SummeLohnartenEdit"), "10,00");
  EXPECT_EQ(falsch.Text("AnzahlEdit2"), "12.5");
}

// The sums enter the month: gross pay, tax-free and SV-free amounts.
TEST(Lohnarten, WirkenAufDieAbrechnung) {
  SetzeAusgabeJahr(2022);
  SkriptRueckfragen fragen;
  Formularfelder z = LeereZeilen();
  z.SetzeText("CodeEdit1", "350");  // home-office allowance: free of everything
  CodeVerlassen(TestAusgabe(), z, 1, fragen);
  Zeile(z, 1, "1", "100");
  Rechnung r(Angestellter("2500", 1, 2022));
  r.abrechnung.lohnarten = BetraegeBerechnen(z);
  ASSERT_EQ(r.Berechnen(), Rechenergebnis::Berechnet);
  EXPECT_EQ(r["BruttoEdit"], "2600,00");
  EXPECT_EQ(r["SVBeitragsgrundlageEdit"], "2500,00");
  EXPECT_EQ(r["FreibetrEdit"], "100,00");
  EXPECT_EQ(r["GrundlageLSTEdit"], "2047,00");
  Speicherwerte s = SpeicherwerteBerechnen(r.f, r.abrechnung.werte, r.abrechnung.lohnarten);
  EXPECT_EQ(s.DbDzKommStFreierBetrag, D("100"));
}

TEST(Lohnarten, NurDruckbareZeichen) {
  EXPECT_EQ(NurDruckbareZeichen("Prämie\t1\x01"), "Prämie1");
  EXPECT_EQ(NurDruckbareZeichen("üýþÿ€"), "ü€");
  EXPECT_EQ(NurDruckbareZeichen(""), "");
}

// Copying the rows of the month before, from the payroll file.
class LohnartenVormonat : public StoreTest {};

TEST_F(LohnartenVormonat, JanuaryCopiesDecemberOfTheYearBefore) {
  AbrechnungsSatz dez = Lauf(12, 12, 2022, 0);
  dez.SetzeLohnarten(1, PackeLohnzeile("140", "2", "Nachtzulage steuerfrei bis EUR 360 (in Feld § 68 eintr.)", "15,5",
                                       false, true, true));
  for (int i = 2; i <= 10; ++i) dez.SetzeLohnarten(i, PackeLohnzeile("0", "0", "", "0", false, false, false));
  Schreibe<AbrechnungsSatz>("ABR", {dez, Lauf(12, 12, 2022, 1)});
  Formularfelder z = LeereZeilen();
  z.SetzeText("AnzahlEdit1", "4");
  z.SetzeText("CodeEdit2", "10");
  ASSERT_TRUE(LohnartenVormonatUebernehmen(stem, 12, 1, 2023, 0, false, z));
  EXPECT_EQ(z.Text("Label9"), "von 12/2022");
  EXPECT_EQ(z.Text("CodeEdit1"), "140");
  EXPECT_EQ(z.Text("TextEdit1"), "Nachtzulage steuerfrei bi");  // as stored: cut to 25
  EXPECT_EQ(z.Text("SatzEdit1"), "15,5");
  EXPECT_EQ(z.Text("AnzahlEdit1"), "4");  // without "mit Anzahl" the count stays
  EXPECT_TRUE(z.Haken("SVCheck1"));
  EXPECT_EQ(z.Text("CodeEdit2"), "0");    // the unused rows come along
  ASSERT_TRUE(LohnartenVormonatUebernehmen(stem, 12, 1, 2023, 0, true, z));
  EXPECT_EQ(z.Text("AnzahlEdit1"), "2");
  // Another partial run or no run: nothing changes.
  Formularfelder leer = LeereZeilen();
  EXPECT_FALSE(LohnartenVormonatUebernehmen(stem, 12, 1, 2023, 2, true, leer));
  EXPECT_EQ(leer.Text("CodeEdit1"), "0");
  EXPECT_EQ(leer.Text("Label9"), "von 12/2022");
}

// The annual sixth and the year's current pay for the manual sixth count pay
// only: reimbursements and the Teuerungsprämie are left out, of the earlier
// runs by the codes of their stored rows, of this run by its rows; non-cash
// rows count as the benefits in kind they are.
TEST(Lohnarten, JahressechstelOhneKostenersatz) {
  for (int jahr : {2022, 2023}) {
    SetzeAusgabeJahr(jahr);
    Rechnung r(Angestellter("3000", 3, jahr));
    Monate(r.historie, jahr, 1, 2, "3300");
    r.historie.eintraege[0].lauf.Lohnarten = {{40, D("200")}, {999, D("50")}, {170, D("50")}};
    r.historie.eintraege[1].lauf.Lohnarten = {{353, D("300")}};
    Formularfelder z = LeereZeilen();
    z.SetzeText("CodeEdit1", "351");
    Zeile(z, 1, "1", "100");
    z.SetzeText("CodeEdit2", "170");
    Zeile(z, 2, "1", "60");
    r.abrechnung.lohnarten = BetraegeBerechnen(TestAusgabe(), z);
    EXPECT_EQ(r.abrechnung.lohnarten.SummeLohnartenOhneSechstel, D("100"));
    EXPECT_EQ(r.abrechnung.lohnarten.SummeLohnartenUnbar, D("60"));
    ASSERT_EQ(r.Berechnen(), Rechenergebnis::Berechnet);
    EXPECT_EQ(r["BruttoEdit"], "3100,00");
    EXPECT_EQ(r["SachbezuegeAbreEdit"], "60,00");
    // (3100 + 3000 + 3000 + 60) x 2 / 3: the unknown code 999 and the non-cash row count
    EXPECT_EQ(r["JahressechstelEdit"], "6106,66666666667");
    EXPECT_EQ(*r.abrechnung.LfdBezuegeBisher(), D("9160"));
  }
}
