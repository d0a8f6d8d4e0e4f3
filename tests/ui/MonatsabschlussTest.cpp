// The month's filing and lists as the clerk makes them in the 2023 edition: the runs calculated in
// the employee window, the mBGM and the transfer and booking list run from its shortcuts in the
// report options window; what the ELDA file and the reports in the viewer hold, and what a month
// without runs gives.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/zustand/Befehle.h"
#include "elda/EldaOrdnerFrage.h"
#include "store/Eingabe.h"
#include "tests/elda/EldaLayout.h"
#include "tests/hilfen/PersFormUmgebung.h"
#include "ui/fach/Berichtsverteiler.h"
#include "ui/fenster/Berichtsaufruf.h"
#include "ui/fenster/DGAdatenForm.h"
#include "ui/fenster/DZForm.h"
#include "ui/fenster/DruckOption.h"
#include "ui/fenster/DruckShow.h"

namespace tessra::test {
namespace {

namespace fs = std::filesystem;

class Monatsabschluss : public PersFormUmgebung {
 protected:
  void SetUp() override {
    PersFormUmgebung::SetUp();
    Schreib("DEMO.PER", "");
    FensterOeffnen();
    std::vector<std::function<void()>> nachher;
    BerichtsaufrufEinrichten(nachher);
    for (auto& n : nachher) n();
  }
  void TearDown() override {
    if (TDruckShowForm* v = AktuellerBerichtViewer()) v->Close();
    DruOptFormFreigeben();
    DZFormFreigeben();
    DGAdatenFormFreigeben();
    for (const auto& z : BerichtsTabelle()) GeneratorRegistrieren(z.generator, {});
    Befehlstabelle() = {};
    PersFormUmgebung::TearDown();
  }
  // A new employee: name, SV number, group, salary of the month, the provision ticked.
  void Neu(const char* name, const char* svnr, const char* gruppe, int monat, const char* gehalt) {
    form->Button1->BenutzerKlick();  // "Neu"
    E("FamNameEdit").BenutzerSetztText(name);
    E("SVNrEdit").BenutzerSetztText(svnr);
    E("mBSGRedit").BenutzerSetztText(gruppe);
    form->Finde<gui::CheckBox>("BMVGcheckBox").BenutzerKlick();
    Monat(monat);
    E("GehaltEdit").BenutzerSetztText(gehalt);
  }
  // A report from the employee window's shortcut for the whole employer: the month typed, OK.
  // The viewer's lines, none when no viewer came.
  std::vector<std::string> Bericht(const char* knopf, const char* monat) {
    form->Finde<gui::SpeedButton>(knopf).BenutzerKlick();
    TDruOptForm* f = DruOptForm();
    EXPECT_NE(f, nullptr);
    if (!f) return {};
    f->nurEinePersNrEdit->BenutzerSetztText("");
    f->AbfrageMonatVonEdit->BenutzerSetztText(monat);
    f->AbfrageJahrEdit->BenutzerSetztText("2023");
    f->druckOK->BenutzerKlick();
    TDruckShowForm* v = AktuellerBerichtViewer();
    return v && v->Visible() ? v->ListBox1->Items() : std::vector<std::string>{};
  }
  // "mBGM" from the employee window for the whole employer: the month typed, OK; the folder
  // question answered No when it comes. The viewer's lines, none when no viewer came.
  std::vector<std::string> MBGM(const char* monat, bool ordnerFrage = true) {
    if (ordnerFrage) d.Nein();
    return Bericht("SpeedButton10", monat);
  }
  static std::string Lesen(const fs::path& p) {
    std::ifstream ein(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(ein), {});
  }
  // The first amount of the report's n-th line that begins with `anfang` (from 0; -1 the last),
  // in cents.
  static long long Betrag(const std::vector<std::string>& liste, const std::string& anfang, int n = 0) {
    std::vector<std::string> zeilen;
    for (const std::string& z : liste)
      if (z.rfind(anfang, 0) == 0) zeilen.push_back(z.substr(anfang.size()));
    if (n < 0) n = int(zeilen.size()) - 1;
    if (n < 0 || size_t(n) >= zeilen.size()) {
      ADD_FAILURE() << "no line " << anfang;
      return 0;
    }
    std::string ziffern;
    for (char c : zeilen[size_t(n)]) {
      if (c == '-' || (c >= '0' && c <= '9'))
        ziffern += c;
      else if (c != '.' && c != ',' && !ziffern.empty())
        break;
    }
    return std::stoll(ziffern);
  }
};

// April: a salaried employee's main run (4.800,00) and a partial run with a special payment
// (2.500,00), both with the provision, and a marginal employee with the provision on 450,00. The
// salaried employee's notification has one tariff block with AB 4.800, SZ 2.500 and the provision
// on 7.300 (ELDA refuses a second block of a regular employment), and the listing's sums are the
// sums of their parts as printed: the marginal employee's 6,885 provision is 6,89 there as in the
// file.
TEST_F(Monatsabschluss, EinTarifblockJeMonatUndSummenDerTeile) {
  Neu("Huber", "1233150485", "B002", 4, "4800,00");
  Berechnen();
  form->AbrechngComboBox->BenutzerWaehlt("1");
  E("GehaltEdit").BenutzerSetztText("0");
  E("SonderzahlungEdit").BenutzerSetztText("2500,00");
  Berechnen();
  Neu("Maier", "2344150590", "B030", 4, "450,00");
  form->Finde<gui::CheckBox>("GeringfCheckBox").BenutzerKlick();
  EXPECT_EQ(Berechnen().BMVGbetrag().Text(4), "6,8850");

  const std::vector<std::string> liste = MBGM("4");
  const std::string datei = Lesen("ELDA/DEMO-20230404.mBGM");
  test::MBGMLayoutPruefen(datei);
  // Huber's notification: its records up to the next notification.
  std::vector<std::string> huber;
  bool drin = false;
  for (const std::string& s : test::EldaSaetze(datei)) {
    const std::string art = s.substr(0, 2);
    if (art[0] == 'G' || art == "PE") drin = art[0] == 'G' && s.find("Huber") != std::string::npos;
    if (drin) huber.push_back(art == "BS" ? art + " " + s.substr(20) : art);
  }
  EXPECT_EQ(huber, (std::vector<std::string>{"G1", "T1", "BS AB00000480000", "V1", "BS SZ00000250000", "V1",
                                             "BS BV00000730000", "V1"}));
  ASSERT_FALSE(liste.empty());
  EXPECT_EQ(Betrag(liste, "Dienstnehmeranteil") + Betrag(liste, "Dienstgeberanteil") +
                Betrag(liste, "DG MV-Beiträge") + Betrag(liste, "DN Serviceentgelte"),
            Betrag(liste, "GSUM Gesamtsumme d.Beiträge   "));
  EXPECT_EQ(Betrag(liste, "DG MV-Beiträge"), 7344 + 3825 + 689);
}

// November: a salaried employee and an hourly worker (17,50 for 160 hours), both with the e-card
// charge, the worker with a partial run of a bonus without hours. The booking list's payout is its
// net pay less what is withheld, the e-card charges included and booked; the worker's hourly wage
// counts in no salary line, so the details add up to the current pay; his payslips show it as the
// rate it is.
TEST_F(Monatsabschluss, BuchungslisteGehtAuf) {
  Neu("Huber", "1233150485", "B002", 11, "4800,00");
  E("ServiceEntgelt_eCardEdit").BenutzerSetztText("13,35");
  Berechnen();
  Neu("Berger", "2344150590", "B001", 11, "17,50");
  form->Finde<gui::CheckBox>("ArbeiterCheckBox").BenutzerKlick();
  E("SozialeStellungEdit").BenutzerSetztText("2");
  E("NormalstundenEdit").BenutzerSetztText("160");
  E("ServiceEntgelt_eCardEdit").BenutzerSetztText("13,35");
  Berechnen();
  form->AbrechngComboBox->BenutzerWaehlt("1");
  E("NormalstundenEdit").BenutzerSetztText("0");
  E("ServiceEntgelt_eCardEdit").BenutzerSetztText("0");
  E("ZulageEdit").BenutzerSetztText("100,00");
  const AbrechnungsSatz teil = Berechnen();
  EXPECT_EQ(teil.Gehalt().Text(2), "17,50");
  EXPECT_EQ(teil.Brutto().Text(2), "100,00");

  const std::vector<std::string> liste = Bericht("SpeedButton14", "11");
  ASSERT_FALSE(liste.empty());
  // The grand total (the last block) and the workers' block (the second).
  for (int block : {-1, 1}) {
    const long long netto = Betrag(liste, "Nettobezüge:", block), spesen = Betrag(liste, "Spesenersatz:", block),
                    vorschuss = Betrag(liste, "Vorschuss:", block), exekution = Betrag(liste, "Exekution:", block),
                    freiwillig = Betrag(liste, "Einbehaltene.freiw.Beiträge:", block),
                    ecard = Betrag(liste, "Service-Entgelt e-card:", block);
    EXPECT_EQ(netto + spesen - vorschuss - exekution - freiwillig - ecard, Betrag(liste, "Auszahlung:", block)) << block;
    EXPECT_EQ(ecard, block < 0 ? 2670 : 1335);
  }
  const long long gehalt = Betrag(liste, "   Gehalt:", 1), normal = Betrag(liste, "   Normalstunden:", 1),
                  zulage = Betrag(liste, "   Zulage:", 1);
  EXPECT_EQ(gehalt, 0);
  EXPECT_EQ(gehalt + normal + zulage, Betrag(liste, "   Summe lfd. Bezüge:", 1));
  EXPECT_EQ(normal + zulage, 290000);
  bool gebucht = false;
  for (const std::string& z : liste)
    gebucht = gebucht || (z.rfind("Service-Entgelt e-card:", 0) == 0 && z.find("/ 6570") != std::string::npos);
  EXPECT_TRUE(gebucht);

  // Both of the worker's payslips: the wage under »Satz«, as in the hours' line, no amount »Lohn:«.
  const std::string zettel = Lohnzettel(11);
  size_t stundenlohn = 0;
  for (size_t p = zettel.find("\r\nStundenlohn:                17.50\r\n"); p != std::string::npos;
       p = zettel.find("\r\nStundenlohn:                17.50\r\n", p + 1))
    ++stundenlohn;
  EXPECT_EQ(stundenlohn, 2u) << zettel;
  EXPECT_EQ(zettel.find("\r\nLohn:"), std::string::npos);
  EXPECT_NE(zettel.find("\r\nNormalstd:        160.00    17.50   2800.00\r\n"), std::string::npos);
}

// The leave calculator names the employee window's field it writes the current-pay share into.
TEST_F(Monatsabschluss, UrlaubsrechnerNenntSeinFeld) {
  Neu("Huber", "1233150485", "B002", 9, "5000,00");
  E("EintrittsDatumEdit").BenutzerSetztText("01.01.2020-20.09.2023");
  std::string nennt;
  d.dienste.formulare.Erwarte("UrlaubsAbfindungForm", [&](gui::Form& f) {
    f.Finde<gui::Edit>("verbrauchterUrlaubEdit").BenutzerSetztText("5,69");
    f.Finde<gui::Button>("Button1").BenutzerKlick();
    nennt = f.Finde<gui::Label>("Label17").Caption();
    f.Finde<gui::Button>("Button3").BenutzerKlick();
  });
  form->Button4->BenutzerKlick();
  EXPECT_EQ(nennt, "=> wird übernommen in das Feld \"" + form->Finde<gui::Label>("LabelZulage").Caption() + "\"");
  EXPECT_EQ(E("ZulageEdit").Text(), "2956,82");
}

// A month without runs: after the question about the employees without one, a message says why
// and no file is written, no folder offered, no listing shown.
TEST_F(Monatsabschluss, MonatOhneAbrechnungOhneDatei) {
  Neu("Huber", "1233150485", "B002", 4, "4800,00");
  Berechnen();
  d.Nein();  // "... DETAILS ANZEIGEN ?"
  EXPECT_TRUE(MBGM("5", false).empty());
  EXPECT_EQ(d.texte().back(), "Für 05/2023 wurde keine mBGM-Datei erstellt: in diesem Monat ist keine Abrechnung "
                              "gespeichert. Ein mBGM-Paket ohne Meldung nimmt ELDA nicht an.");
  EXPECT_FALSE(fs::exists("ELDA"));
}

}  // namespace
}  // namespace tessra::test
