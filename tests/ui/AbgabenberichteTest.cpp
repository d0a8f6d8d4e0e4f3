// The levy reports and the year's declarations as the clerk runs them from the report options
// window of the 2023 edition: the DB rate each edition remembers, the company summary sheet's
// totals, the municipal-tax declaration of an employer with a site in another municipality, and
// the question about employees without a run before the monthly reports.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <sstream>

#include "app/zustand/Ausgabe.h"
#include "app/zustand/Befehle.h"
#include "app/zustand/Zustand.h"
#include "platform/Attrappen.h"
#include "store/Abrechnungsdaten.h"
#include "store/AdresseBearb.h"
#include "store/Personal.h"
#include "tests/hilfen/StoreFixture.h"
#include "tests/hilfen/Testordner.h"
#include "ui/fach/Berichtsverteiler.h"
#include "ui/fenster/Berichtsaufruf.h"
#include "ui/fenster/DGAdatenForm.h"
#include "ui/fenster/DZForm.h"
#include "ui/fenster/DruckOption.h"
#include "ui/fenster/DruckShow.h"

namespace tessra {
namespace {

namespace fs = std::filesystem;

class Abgabenberichte : public test::Datenordner {
 protected:
  void SetUp() override {
    Datenordner::SetUp();
    Starten(2023);
    Schreiben(ordner_ / "DEMO.ADR", "");
    AdressSatz a = test::Satz1();
    a.SetzePlz(4020);
    a.SetzeText(AdressSatz::Ort, "Linz");
    a.SetzeText(AdressSatz::Strasse, "Landstraße 1");
    a.SetzeText(AdressSatz::Blz, "40101");      // municipality code
    a.SetzeText(AdressSatz::Notiz, "46");       // tax office
    a.SetzeText(AdressSatz::Fax1, "123/4567");  // tax number
    a.SetzeText(AdressSatz::BankKonto, "");     // no transmitter of his own
    ASSERT_EQ(AdresseNeu((ordner_ / "DEMO").string(), a), AdressErgebnis::Gespeichert);
    Schreiben(ordner_ / "DEMO.PER", "");
    Schreiben(ordner_ / "DEMO.ABR", "");
    Zustand().DGKurzname = "DEMO";
    ASSERT_TRUE(DienstgeberDatenLaden());
  }
  void TearDown() override {
    Beenden();
    for (const auto& z : BerichtsTabelle()) GeneratorRegistrieren(z.generator, {});
    Befehlstabelle() = {};
    SetzeAusgabeJahr(2023);
    Datenordner::TearDown();
  }
  // The program of an edition as it starts: its report options window made new.
  void Starten(int ausgabe) {
    SetzeAusgabeJahr(ausgabe);
    std::vector<std::function<void()>> nachher;
    BerichtsaufrufEinrichten(nachher);
    for (auto& n : nachher) n();
    f = DruOptForm();
    ASSERT_NE(f, nullptr);
  }
  void Beenden() {
    DruOptFormFreigeben();
    DZFormFreigeben();
    DGAdatenFormFreigeben();
    f = nullptr;
  }
  void Dienstnehmer(int32_t nr, const std::string& name, int32_t standort = 0, const std::string& einAustritt = "") {
    PersonalSatz p = PersonalSatz::Neu(nr);
    p.SetzeFamName(name);
    p.SetzegehoertZuStandort(standort);
    p.SetzeEintrittsDatum(einAustritt);
    ASSERT_EQ(SatzSpeichern((ordner_ / "DEMO").string(), "PER", p), Ergebnis::Erledigt);
  }
  void Lauf(int32_t nr, int32_t monat, int32_t jahr, const std::function<void(AbrechnungsSatz&)>& werte) {
    AbrechnungsSatz r = AbrechnungsSatz::Neu();
    r.SetzePersNr(nr);
    r.SetzeMonat(monat);
    r.SetzeJahr(jahr);
    werte(r);
    ASSERT_EQ(AbrechnungSpeichern((ordner_ / "DEMO").string(), "ABR", r, false), Ergebnis::Erledigt);
  }
  // The period typed as the clerk types it, then OK: the viewer's lines.
  std::vector<std::string> Bericht(const std::string& jahr, const std::string& monat = "") {
    f->AbfrageJahrEdit->BenutzerSetztText(jahr);
    if (!monat.empty()) f->AbfrageMonatVonEdit->BenutzerSetztText(monat);
    f->druckOK->BenutzerKlick();
    TDruckShowForm* v = AktuellerBerichtViewer();
    return v ? v->ListBox1->Items() : std::vector<std::string>{};
  }
  static bool Enthaelt(const std::vector<std::string>& bericht, const std::string& text) {
    for (const auto& z : bericht)
      if (z.find(text) != std::string::npos) return true;
    return false;
  }
  static std::string Zeile(const std::vector<std::string>& bericht, const std::string& anfang) {
    for (const auto& z : bericht)
      if (z.rfind(anfang, 0) == 0) return z;
    return "";
  }
  attrappe::TestDienste d;
  TDruOptForm* f = nullptr;
};

// 4,1 typed in a 2023 report is this employer's 2023 rate: the 2022 edition proposes its own 3,9 and
// charges it, and the 2023 edition proposes 4,1 again, also where the summary sheet charges it
// without showing the field.
TEST_F(Abgabenberichte, DBSatzJeAusgabejahr) {
  Dienstnehmer(1, "Huber");
  for (int jahr : {2022, 2023})
    Lauf(1, 3, jahr, [](AbrechnungsSatz& r) {
      r.SetzeBrutto(10000);
      r.SetzeBruttoGesamt(10000);
    });
  auto db = [](const char* satz, const char* betrag) {
    return "DB" + std::string(14, ' ') + satz + " % von     10000.00 =" + std::string(9, ' ') + betrag;
  };

  D1Click();
  EXPECT_EQ(f->DBedit->Text(), "3,7");
  f->DBedit->BenutzerSetztText("4,1");
  std::vector<std::string> abgaben = Bericht("2023", "3");
  EXPECT_TRUE(Enthaelt(abgaben, db("4.10", "410.00")));

  Beenden();
  Starten(2022);
  D1Click();
  EXPECT_EQ(f->DBedit->Text(), "3,9");
  abgaben = Bericht("2022", "3");
  EXPECT_TRUE(Enthaelt(abgaben, db("3.90", "390.00")));

  Beenden();
  Starten(2023);
  D1Click();
  EXPECT_EQ(f->DBedit->Text(), "4,1");
  f->Hide();
  Betriebssummenblatt1Click();
  EXPECT_FALSE(f->DBedit->Visible());
  const std::string blatt = Zeile(Bericht("2023", "3"), "Dienstgeberbeitrag");
  const std::string soll = "Dienstgeberbeitrag" + std::string(18, ' ') + "410.00" + std::string(10, ' ') + "0.00";
  EXPECT_EQ(blatt.substr(0, soll.size()), soll);
  EXPECT_EQ(Lesen(ordner_ / "DEMODruOpt.dat"), "3;4,5;0,42;1;4;0;2;0;0,00;0;0,00;0,00;6;0;4,1;2023;3,9;2022");
}

// A DB rate in the options file that is no number gives the edition's rate, as a missing one does:
// the summary sheet charges 3,7 %, not nothing.
TEST_F(Abgabenberichte, DBSatzDerKeineZahlIst) {
  Dienstnehmer(1, "Huber");
  Lauf(1, 3, 2023, [](AbrechnungsSatz& r) {
    r.SetzeBrutto(10000);
    r.SetzeBruttoGesamt(10000);
  });
  for (const char* feld : {"x;2023", "x", ";2023"}) {
    Schreiben(ordner_ / "DEMODruOpt.dat", std::string("3;4,5;0,42;1;4;0;2;0;0,00;0;0,00;0,00;6;0;") + feld);
    D1Click();
    EXPECT_EQ(f->DBedit->Text(), "3,7") << feld;
    Betriebssummenblatt1Click();
    const std::string blatt = Zeile(Bericht("2023", "3"), "Dienstgeberbeitrag");
    const std::string soll = "Dienstgeberbeitrag" + std::string(18, ' ') + "370.00" + std::string(10, ' ') + "0.00";
    EXPECT_EQ(blatt.substr(0, soll.size()), soll) << feld;
  }
}

// Every total of the company summary sheet is the sum of its twelve month cells as printed: an
// employee's provision that enters with more than two decimals, and the DB of a month that comes to
// a half cent, no longer make the total differ from the months.
TEST_F(Abgabenberichte, SummenblattSummenSindDieSummenDerMonate) {
  Dienstnehmer(1, "Huber");
  Dienstnehmer(2, "Klein");
  for (int m = 1; m <= 12; ++m) {
    Lauf(1, m, 2023, [](AbrechnungsSatz& r) {
      r.SetzeBrutto(*Dezimal::AusText("3000,50"));
      r.SetzeBruttoGesamt(*Dezimal::AusText("3000,50"));
      r.SetzeBMVGbetrag(*Dezimal::AusText("45,91"));
    });
    Lauf(2, m, 2023, [](AbrechnungsSatz& r) {  // marginal: the provision unrounded
      r.SetzeBrutto(*Dezimal::AusText("500,91"));
      r.SetzeBruttoGesamt(*Dezimal::AusText("500,91"));
      r.SetzeBMVGbetrag(*Dezimal::AusText("7,663923"));
    });
  }
  Betriebssummenblatt1Click();
  f->AbfrageMonatVonEdit->BenutzerSetztText("1");
  f->AbfrageMonatBisEdit->BenutzerSetztText("12");
  const std::vector<std::string> blatt = Bericht("2023");
  int zeilen = 0;
  for (const std::string& z : blatt) {
    // The last thirteen cells: the total, then January to December.
    std::istringstream ein(z);
    std::vector<std::string> woerter;
    for (std::string w; ein >> w;) woerter.push_back(w);
    if (woerter.size() < 13) continue;
    std::vector<Dezimal> zahlen;
    for (size_t i = woerter.size() - 13; i < woerter.size(); ++i) {
      std::string w = woerter[i];
      const size_t punkt = w.find('.');
      if (punkt == std::string::npos || punkt + 3 != w.size()) break;
      zahlen.push_back(*Dezimal::AusText(w.replace(punkt, 1, ",")));
    }
    if (zahlen.size() != 13) continue;
    ++zeilen;
    Dezimal monate;
    for (size_t m = 1; m <= 12; ++m) monate += zahlen[m];
    EXPECT_EQ(zahlen[0], monate) << z;
  }
  EXPECT_GE(zeilen, 36);
  // 12 x 53.57 (45.91 + 7.66) and 12 x 129.55 (3.7 % of 3501.41), not 642.89 and 1554.63.
  EXPECT_NE(Zeile(blatt, "Mitarbeitervorsorgebeitrag").find("642.84"), std::string::npos);
  EXPECT_NE(Zeile(blatt, "Dienstgeberbeitrag").find("1554.60"), std::string::npos);
}

// xmllint against the ministry's schema; "" when the file validates.
std::string SchemaFehler(const fs::path& xml) {
  const std::string befehl = "xmllint --noout --schema '" TESSRA_TESTQUELLE
                             "/../reports/annual/BMF_XSD_Schema_KommSt1_KommSt2.xsd' '" +
                             xml.string() + "' >xmllint.txt 2>&1";
  const int rc = std::system(befehl.c_str());
  std::ifstream ein("xmllint.txt");
  const std::string text((std::istreambuf_iterator<char>(ein)), {});
  fs::remove("xmllint.txt");
  return rc == 0 ? "" : text;
}

// A Linz employer with a site in Traun: the declaration without a site is one XML file naming both
// municipalities with their bases and taxes, the totals their sums, valid against the ministry's
// schema, and the report says the same; the site's own declaration stays that of its municipality.
TEST_F(Abgabenberichte, KommunalsteuerMitStandortInAndererGemeinde) {
  StandortSatz traun;
  traun.SetzePersNr(4);
  traun.SetzeStrasse("Hauptplatz 3");
  traun.SetzePLZ(4050);
  traun.SetzeOrt("Traun");
  traun.SetzeAustrittsDatum("41025");
  Schreiben(ordner_ / "DEMO.STO", std::string(reinterpret_cast<const char*>(traun.Daten()), traun.Groesse()));
  Dienstnehmer(1, "Huber");
  Dienstnehmer(2, "Berger", 4);
  for (int m = 1; m <= 12; ++m) {
    Lauf(1, m, 2023, [](AbrechnungsSatz& r) { r.SetzeBrutto(3000); });
    Lauf(2, m, 2023, [](AbrechnungsSatz& r) { r.SetzeBrutto(*Dezimal::AusText("2000,33")); });
  }
  KommunalsteuerJahresbericht1Click();
  EXPECT_TRUE(f->ELDADateiCheckBox->Checked());
  d.dialoge.ErwarteNein("XML-Datei");
  const std::vector<std::string> erklaerung = Bericht("2023");
  EXPECT_TRUE(d.AllesAbgearbeitet()) << d.Offenes();

  const fs::path xml = ordner_ / "XML" / "DEMO_KommSt20230.XML";
  const std::string x = Lesen(xml);
  EXPECT_NE(x.find("    <GESAMT_BMG type=\"kz\">60003.96</GESAMT_BMG>\r\n"
                   "    <GESAMT_STEUER type=\"kz\">1800.12</GESAMT_STEUER>\r\n"
                   "   </GESAMTE_BEMESSUNGSGRUNDLAGE>\r\n"
                   "   <GEMEINDE>\r\n    <GD>40101</GD>\r\n    <PLZ>4020</PLZ>\r\n    <GEM>Linz</GEM> \r\n"
                   "    <BMG type=\"kz\">36000.00</BMG>\r\n    <STEUER type=\"kz\">1080.00</STEUER>\r\n"
                   "   </GEMEINDE>\r\n"
                   "   <GEMEINDE>\r\n    <GD>41025</GD>\r\n    <PLZ>4050</PLZ>\r\n    <GEM>Traun</GEM> \r\n"
                   "    <BMG type=\"kz\">24003.96</BMG>\r\n    <STEUER type=\"kz\">720.12</STEUER>\r\n"
                   "   </GEMEINDE>\r\n  </ERKLAERUNG>"),
            std::string::npos)
      << x;
  EXPECT_EQ(SchemaFehler(xml), "");
  EXPECT_EQ(Zeile(erklaerung, "Summen:"), "Summen:" + std::string(31, ' ') + "60003.96     1800.12");
  EXPECT_EQ(Zeile(erklaerung, "40101"), "40101 4020 Linz                       36000.00     1080.00");
  EXPECT_EQ(Zeile(erklaerung, "41025"), "41025 4050 Traun                      24003.96      720.12");

  // The site's declaration: its employees in its municipality, as before.
  KommunalsteuerJahresbericht1Click();
  f->nurStandortEdit->BenutzerSetztText("4");
  f->ELDADateiCheckBox->BenutzerKlick();  // unticked: the file all the same, no question
  const std::vector<std::string> standort = Bericht("2023");
  const std::string s = Lesen(ordner_ / "XML" / "DEMO_KommSt20234.XML");
  EXPECT_NE(s.find("<GESAMT_BMG type=\"kz\">24003.96</GESAMT_BMG>"), std::string::npos) << s;
  EXPECT_NE(s.find("<GD>41025</GD>"), std::string::npos) << s;
  EXPECT_EQ(s.find("40101"), std::string::npos) << s;
  EXPECT_EQ(SchemaFehler(ordner_ / "XML" / "DEMO_KommSt20234.XML"), "");
  EXPECT_EQ(Zeile(standort, "Summen:"), "Summen:" + std::string(31, ' ') + "24003.96      720.12");
  EXPECT_EQ(Zeile(standort, "Aufteilung"), "");
}

// The question every monthly report asks leaves out the months before the entry and after the exit
// of "Ein-/Austritt"; a free text there says nothing about months and is asked about as before.
TEST_F(Abgabenberichte, FehlendeAbrechnungNurImBeschaeftigungszeitraum) {
  Dienstnehmer(1, "Huber", 0, "01.05.2023-20.09.2023");
  Dienstnehmer(2, "Berger", 0, "ab Mai");
  Dienstnehmer(3, "Maier", 0, "15.06.2023");
  auto frage = [](const std::string& nummern, int monat) {
    return "HINWEIS: Für die Dienstnehmer mit Personal Nr.: " + nummern + " wurde im Zeitraum " +
           std::to_string(monat) + "/2023 keine Abrechnung erfasst! DETAILS ANZEIGEN ?";
  };
  const std::vector<std::pair<int, std::string>> faelle = {
      {4, "2, "}, {5, "1, 2, "}, {6, "1, 2, 3, "}, {9, "1, 2, 3, "}, {10, "2, 3, "}};
  for (const auto& [monat, nummern] : faelle) {
    Lohnzettel1Click();
    d.dialoge.ErwarteNein("DETAILS ANZEIGEN");
    Bericht("2023", std::to_string(monat));
    ASSERT_FALSE(d.dialoge.Fragen().empty()) << monat;
    EXPECT_EQ(d.dialoge.Fragen().back(), frage(nummern, monat)) << monat;
  }
  EXPECT_TRUE(d.AllesAbgearbeitet()) << d.Offenes();
}

}  // namespace
}  // namespace tessra
