// Wage-tax, DB, DZ and municipal-tax summary against hand-written reports.
#include "reports/annual/LstDbDzKommSt.h"

#include "store/Satzdatei.h"
#include "tests/reports/annual/Fixtur.h"

namespace tessra::test {
namespace {

Dezimal D(const char* t) { return *Dezimal::AusText(t); }

struct LstFall {
  const char* fall;
  const char* erwartet;
  int monat;
  int ausgabe;
  const char *db, *dz, *komm, *wochen, *dn, *beitrag;
  bool dga;
  const char* kostenstelle;
  bool ohneFreibetrag, kontierung;
};

const LstFall faelle[] = {
    // Two runs summed in one line, cut names, municipal-tax-only pay, levy and accounts.
    {"lst_monat", "varn.doc", 3, 2022, "3,9", "0,42", "3", "4,33", "2", "2", true, "", false, true},
    // Cost centre 7: its runs only, no allowance, the allowance switched off as well; the 2023 levy limit.
    {"lst_monat", "kostenstelle/varn.doc", 3, 2023, "3,9", "0,42", "3", "4,33", "100", "2", false, "7", true, false},
    // 1220.00 less the allowance: DZ 0.525 goes to the even cent; a levy over the limit while it is off.
    {"lst_freibetrag", "varn.doc", 6, 2022, "3,9", "0,42", "3", "4", "100", "2", false, "", false, false},
    // Bases below zero: no levy lines, no municipality block.
    {"lst_negativ", "varn.doc", 6, 2022, "3,9", "0,42", "3", "0", "0", "0", false, "", false, true},
    // Over-sixty pay leaves the sum before the allowance, by the run's flag.
    {"lst_ue60", "varn.doc", 6, 2023, "3,7", "0,42", "3", "0", "0", "0", false, "", false, false},
};

class LstDbDzKommSt : public BerichtFall {
 protected:
  LstDbDzKommStOptionen Optionen(const LstFall& f) const {
    LstDbDzKommStOptionen o;
    o.stem = stem;
    o.monatVon = o.monatBis = f.monat;
    o.jahr = 2022;
    o.ausgabeJahr = f.ausgabe;
    o.dbSatz = D(f.db);
    o.dzSatz = D(f.dz);
    o.kommStSatz = D(f.komm);
    o.wochen = D(f.wochen);
    o.dnWien = D(f.dn);
    o.dgaBeitrag = D(f.beitrag);
    o.dga = f.dga;
    o.kostenstelle = f.kostenstelle;
    o.ohneFreibetrag = f.ohneFreibetrag;
    o.kontierung = f.kontierung;
    o.kontierungsOrte = {dir, dir};  // no account program there: the default accounts
    o.dg = dg;
    o.berichtDatei = bericht();
    return o;
  }
};

TEST_F(LstDbDzKommSt, BerichteWieVorgegeben) {
  for (const LstFall& f : faelle) {
    dg = {};
    Eingabe(f.fall);
    BerichtErgebnis e = LstDbDzKommStDrucken(Optionen(f));
    EXPECT_TRUE(e.meldungen.empty()) << f.fall;
    EXPECT_TRUE(e.geschrieben);
    Vergleiche(f.fall, f.erwartet);
  }
}

// A cost-centre text "0" prints the cost-centre lines but restricts nothing and keeps the allowance.
TEST_F(LstDbDzKommSt, KostenstelleNullNurUeberschrift) {
  Eingabe("lst_freibetrag");
  LstFall f = faelle[2];
  f.kostenstelle = "0";
  LstDbDzKommStDrucken(Optionen(f));
  std::string text = Aus1252(DateiText(bericht()));
  EXPECT_NE(text.find("F Ü R   K O S T E N S T E L L E   N R. 0\r\n"), std::string::npos);
  EXPECT_NE(text.find("Bei Bruttolohnsumme"), std::string::npos);
  EXPECT_NE(text.find("ergibt Basis DB, DZ                                     125.00"), std::string::npos) << text;
}

// A busy file or a negative rate: the message and an empty report, never a transfer list of zeros.
TEST_F(LstDbDzKommSt, BelegtOderNegativerSatzGibtLeerenBericht) {
  Eingabe("lst_monat");
  {
    Satzdatei halter(Datei("ABR"), AbrechnungsSatz::GROESSE, Satzdatei::Art::Aendern);
    BerichtErgebnis e = LstDbDzKommStDrucken(Optionen(faelle[0]));
    EXPECT_EQ(e.meldungen, std::vector<std::string>{"Abrechnungsdatei wird gerade verwendet"});
    EXPECT_EQ(DateiText(bericht()), "");
  }
  for (const char* LstFall::*satz : {&LstFall::db, &LstFall::dz, &LstFall::komm}) {
    LstFall f = faelle[0];
    f.*satz = "-0,01";
    BerichtErgebnis e = LstDbDzKommStDrucken(Optionen(f));
    EXPECT_EQ(e.meldungen, std::vector<std::string>{"DB, DZ und Kommunalsteuersätze dürfen nicht < 0 sein!"});
    EXPECT_EQ(DateiText(bericht()), "");
  }
  LstFall null = faelle[0];
  null.db = "0";
  EXPECT_TRUE(LstDbDzKommStDrucken(Optionen(null)).meldungen.empty());
}

// With the account program the accounts come from its settings, each at its place.
TEST_F(LstDbDzKommSt, KontenDesKontierungsprogramms) {
  Eingabe("lst_monat");
  std::filesystem::create_directories(dir / "programm");
  for (const char* n : {"K_Tessra.ini", "Sabrel.exe", "K_LG.TXT", "K_BN.TXT"}) std::ofstream(dir / n) << "x";
  std::ofstream(dir / "K_LDDK.TXT", std::ios::binary) << "4000 Aufwand DB\r\n3500 Verbindlichkeiten";
  std::ofstream(dir / "programm" / "K_Tessra.ini", std::ios::binary)
      << "[K_Tessra]\r\nedit1=4000\r\nedit2=3500\r\nedit3=4010\r\nedit4=3500\r\nedit5=4020\r\nedit6=3600\r\n"
         "edit7=4030\r\nedit8=3600\r\n";
  LstDbDzKommStOptionen o = Optionen(faelle[0]);
  o.kontierungsOrte = {dir, dir / "programm"};
  LstDbDzKommStDrucken(o);
  std::string text = Aus1252(DateiText(bericht()));
  for (const char* zeile : {"                Gesamt:                                           822.26\r\n\r\n"
                            "                Kontierungsvorschlag:  DB 4000 / 3500\r\n"
                            "                                       DZ 4010 / 3500\r\n",
                            " =         174.39\r\n\r\n                Kontierungsvorschlag: 4030 / 3600\r\n",
                            " =     17.32\r\n\r\n                Kontierungsvorschlag: 4020 / 3600\r\n",
                            "Kontierungsvorschlag - Konten: \r\n-----------------------------------------------------\r\n"
                            "4000 Aufwand DB\r\n3500 Verbindlichkeiten\r\n"})
    EXPECT_NE(text.find(zeile), std::string::npos) << zeile << "\n" << text;
}

// The threshold of 1.5 times the marginal-earnings limit belongs to the levy on marginal
// employees: the line names that levy and stands when their month's current-pay bases pass it,
// whatever the Vienna levy comes to.
TEST_F(LstDbDzKommSt, GrenzwertDerDienstgeberabgabeFuerGeringfuegige) {
  struct Fall {
    const char* was;
    bool geringfuegig2;  // the second employee marginal too
    const char* basis1;
    int ausgabe;
    bool zeile;
  } grenzfaelle[] = {
      {"two marginal employees above the 2023 limit", true, "400", 2023, true},
      {"two marginal employees, 751.37 exactly", true, "351,37", 2023, false},
      {"the 2022 limit is lower", true, "351,37", 2022, true},
      {"one marginal employee below it, one fully insured", false, "400", 2023, false},
  };
  const std::string zeile =
      "                ACHTUNG! Dienstgeberabgabe für geringfügig Beschäftigte Grenzwert =";
  for (const Fall& f : grenzfaelle) {
    std::vector<PersonalSatz> per(2);
    std::vector<AbrechnungsSatz> abr;
    for (int i = 0; i < 2; ++i) {
      per[size_t(i)].SetzePersNr(i + 1);
      per[size_t(i)].SetzeFamName(i == 0 ? "Eder" : "Fink");
      per[size_t(i)].SetzeGeringf(i == 0 || f.geringfuegig2);
      AbrechnungsSatz a = AbrechnungsSatz::Neu();
      a.SetzePersNr(i + 1);
      a.SetzeMonat(3);
      a.SetzeJahr(2022);
      a.SetzeBrutto(D(i == 0 ? f.basis1 : "400"));
      a.SetzeSVBeitragsgrundlage(D(i == 0 ? f.basis1 : "400"));
      abr.push_back(a);
    }
    Schreibe("PER", per);
    Schreibe("ABR", abr);
    LstFall l = faelle[0];  // the Vienna levy ticked: 4.33 weeks, 2 employees, 2.00
    l.ausgabe = f.ausgabe;
    LstDbDzKommStDrucken(Optionen(l));
    const std::string text = Aus1252(DateiText(bericht()));
    EXPECT_EQ(text.find(zeile) != std::string::npos, f.zeile) << f.was << "\n" << text;
    if (f.zeile) {
      EXPECT_NE(text.find(zeile + (f.ausgabe == 2022 ? "     728.78" : "     751.37")), std::string::npos) << text;
    }
    EXPECT_EQ(text.find("Dienstgeberabgabe Grenzwert"), std::string::npos) << f.was;
  }
}

TEST(Lohnsummen, FreibetragBisEinschliesslich1460) {
  struct {
    const char *summe, *basis;
  } faelle[] = {{"1460", "365"}, {"1460,01", "1460,01"}, {"1459,999", "364,999"}, {"1000", "-95"}, {"0", "-1095"}};
  for (auto f : faelle) EXPECT_EQ(LohnsummenFreibetrag(D(f.summe)), D(f.basis)) << f.summe;
}

TEST(Rundung, CentAufGeradeBeiGenauHalb) {
  struct {
    const char *wert, *cent;
  } faelle[] = {{"0,525", "0,52"}, {"0,535", "0,54"}, {"4,875", "4,88"}, {"0,5251", "0,53"}, {"-0,525", "-0,52"},
                {"-0,535", "-0,54"}, {"2,004", "2"}};
  for (auto f : faelle) EXPECT_EQ(CentGeradeGerundet(D(f.wert)), D(f.cent)) << f.wert;
}

}  // namespace
}  // namespace tessra::test
