// A month with non-cash wage types, played as the clerk plays it through the program's windows
// (2023 edition, salaried employees of group B002): benefits in kind (170, 400), a notional SV base
// of unpaid leave (212) and per diems (40) for one employee, a negative 170 correction for another,
// and a third whose run was stored before non-cash rows were kept apart from the gross pay. The
// payslip, its spreadsheet copy, the booking list, the payroll account and the company summary
// sheet of that month must count every such row once and agree with each other and with the runs
// in the payroll file.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "payroll/fenster/PersForm.h"
#include "payroll/fenster/PersFormLohnarten.h"
#include "platform/Text1252.h"
#include "tests/ui/Programmstart.h"
#include "ui/fenster/DruckOption.h"
#include "ui/fenster/DruckShow.h"

namespace tessra::test {
namespace {

struct Zeile {
  const char *code, *anzahl, *satz;
};

Dezimal D(const std::string& t) {
  std::string s = t;
  for (char& c : s)
    if (c == '.') c = ',';
  auto d = Dezimal::AusText(s);
  EXPECT_TRUE(d.has_value()) << t;
  return d.value_or(Dezimal());
}

// The numbers of a report line, in their order (amounts with a decimal point or comma, integers).
std::vector<Dezimal> Zahlen(const std::string& zeile) {
  std::vector<Dezimal> z;
  std::string wort;
  std::istringstream ein(zeile);
  while (ein >> wort) {
    while (!wort.empty() && (wort.back() == ';' || wort.back() == ')')) wort.pop_back();
    while (!wort.empty() && wort.front() == ';') wort.erase(0, 1);
    if (!wort.empty() && wort.find_first_not_of("-0123456789.,") == std::string::npos &&
        wort.find_first_of("0123456789") != std::string::npos)
      z.push_back(D(wort));
  }
  return z;
}
Dezimal Letzte(const std::string& zeile) {
  auto z = Zahlen(zeile);
  EXPECT_FALSE(z.empty()) << zeile;
  return z.empty() ? Dezimal() : z.back();
}
bool Beginnt(const std::string& zeile, const std::string& anfang) { return zeile.rfind(anfang, 0) == 0; }

class UnbareLohnartenBerichte : public Programmstart {
 protected:
  // "mehr Lohnarten" opened from the employee window, the rows typed, closed.
  void Lohnarten(TPersForm& p, std::vector<Zeile> zeilen) {
    TPersFormLohnarten& l = p.PersFormLohnarten();
    d.dienste.formulare.Erwarte("PersFormLohnarten", [&l, zeilen](gui::Form&) {
      int i = 1;
      for (const Zeile& z : zeilen) {
        l.CodeEdit[i]->BenutzerFokus();
        l.CodeEdit[i]->BenutzerSetztText(z.code);
        l.AnzahlEdit[i]->BenutzerFokus();
        l.AnzahlEdit[i]->BenutzerSetztText(z.anzahl);
        l.SatzEdit[i]->BenutzerFokus();
        l.SatzEdit[i]->BenutzerSetztText(z.satz);
        ++i;
      }
      l.SchliessenButton->BenutzerKlick();
    });
    p.SpeedButton24->BenutzerKlick();
  }
  // May 2023 of an employee of group B002 with his salary, calculated with the rows: the sample
  // employee "Muster" (name null) or a new one. Where the contributions on the benefits in kind
  // pass a fifth of the cash pay the window offers its special case, which the clerk declines.
  void Abrechnen(TPersForm& p, const char* name, const char* gehalt, const char* sachbezuege,
                 std::vector<Zeile> zeilen, bool sonderfall) {
    if (name) {
      p.Button1->BenutzerKlick();  // "Neu"
      p.Finde<gui::Edit>("FamNameEdit").BenutzerSetztText(name);
      p.Finde<gui::Edit>("mBSGRedit").BenutzerSetztText("B002");
    } else {
      p.PersonalNrComboBox->BenutzerWaehlt("Muster | Nr. 1");
    }
    for (const char* n : {"Panel1", "Panel2"})
      if (auto& bild = p.Finde<gui::Panel>(n); bild.Visible()) bild.BenutzerKlick();
    p.Finde<gui::Edit>("GehaltEdit").BenutzerSetztText(gehalt);
    p.Finde<gui::Edit>("SachbezuegeEdit").BenutzerSetztText(sachbezuege);
    p.MonatComboBox->BenutzerWaehlt("5");
    p.JahrComboBox->BenutzerWaehlt("2023");
    Lohnarten(p, zeilen);
    if (sonderfall) d.dienste.dialoge.ErwarteNein("SV darf 20 % der Geldbezüge nicht überschreiten");
    p.BerechnenButon->BenutzerKlick();
  }
  // Runs a report from its main-menu item for May 2023 and returns the viewer's lines.
  std::vector<std::string> Bericht(gui::MenuItem* eintrag, bool excel = false) {
    eintrag->BenutzerKlick();
    TDruOptForm* o = DruOptForm();
    EXPECT_TRUE(o && o->Visible());
    if (!o) return {};
    o->AbfrageJahrEdit->BenutzerSetztText("2023");
    o->AbfrageMonatVonEdit->BenutzerSetztText("5");
    o->AbfrageMonatBisEdit->BenutzerSetztText("5");
    if (excel != o->CheckBox1->Checked()) o->CheckBox1->BenutzerKlick();
    o->druckOK->BenutzerKlick();
    TDruckShowForm* v = AktuellerBerichtViewer();
    EXPECT_NE(v, nullptr) << ::testing::PrintToString(d.texte());
    if (!v) return {};
    std::vector<std::string> zeilen = v->ListBox1->Items();
    v->Close();
    return zeilen;
  }
  Dialogskript d;
};

TEST_F(UnbareLohnartenBerichte, BerichteZaehlenJedeUnbareZeileEinmal) {
  std::vector<std::string> zettel, csv, buchung, konto, blatt;
  Starten(d, [&](THauptmenue& h) {
    d.dienste.formulare.Erwarte("PersForm", [&](gui::Form& f) {
      auto& p = static_cast<TPersForm&>(f);
      // 1, the sample employee: benefits in kind, the provision for the future, a notional base and three hours of per
      // diems at the daily rate, which the wage-type window names as too high and keeps.
      Abrechnen(p, nullptr, "2450,00", "0",
                        {{"170", "1", "200"}, {"400", "1", "50"}, {"212", "1", "300"}, {"40", "3", "26,40"}}, true);
      // 2: a benefit in kind of an earlier month corrected.
      Abrechnen(p, "Huber", "3000,00", "0", {{"170", "1", "-30"}}, false);
      // 3: benefits in kind of his own and a 170 row; his run is stored again below as an earlier
      // version of the program stored it.
      Abrechnen(p, "Alt", "2800,00", "250,00", {{"170", "1", "200"}}, false);
      p.Button3->BenutzerKlick();
    });
    h.Personaldaten1->BenutzerKlick();
    ASSERT_EQ(Laeufe().size(), 3u) << ::testing::PrintToString(d.texte());
    // The per-diem row above the law's rate was told, once.
    size_t diaeten = 0;
    for (const auto& t : d.texte()) diaeten += t.find("höchstens EUR 2,20 je Stunde") != std::string::npos;
    EXPECT_EQ(diaeten, 1u);

    // Run 3 as stored before: its 170 row paid out with the gross pay, its own benefits in kind alone.
    std::vector<AbrechnungsSatz> l = Laeufe();
    AbrechnungsSatz& alt = l[2];
    ASSERT_TRUE(alt.UnbareLohnarten());
    const Dezimal zeile170 = Dezimal(200);
    alt.SetzeBrutto(alt.Brutto() + zeile170);
    alt.SetzeBruttoGesamt(alt.BruttoGesamt() + zeile170);
    alt.SetzeSachbezuegeAbre(alt.SachbezuegeAbre() - zeile170);
    alt.SetzeNettoBetrag(alt.NettoBetrag() + zeile170);
    alt.SetzeAuszahlungsbetrag(alt.Auszahlungsbetrag() + zeile170);
    alt.SetzeUnbareLohnarten(false);
    std::string roh;
    for (const AbrechnungsSatz& s : l) roh.append(reinterpret_cast<const char*>(s.Daten()), AbrechnungsSatz::GROESSE);
    Schreib("DEMO.ABR", roh);

    zettel = Bericht(h.Lohnzettel1);
    csv = Bericht(h.Lohnzettel1, true);
    buchung = Bericht(h.berweisungslisteLohnzettel1);
    konto = Bericht(h.Lohnkonten1);
    blatt = Bericht(h.Betriebssummenblatt1);
  });
  const std::vector<AbrechnungsSatz> laeufe = Laeufe();
  ASSERT_EQ(laeufe.size(), 3u);
  Dezimal brutto, sach, dbdz;
  std::map<int, const AbrechnungsSatz*> lauf;
  for (const AbrechnungsSatz& r : laeufe) {
    lauf[r.PersNr()] = &r;
    brutto += r.Brutto();
    sach += r.SachbezuegeAbre();
    dbdz += r.BruttoGesamt() + r.SachbezuegeAbre() - r.DbDzKommStFreierBetrag() - r.SonstSZ();
  }
  ASSERT_EQ(lauf.size(), 3u);
  EXPECT_EQ(laeufe[0].SachbezuegeAbre(), Dezimal(550));  // 200 + 50 + 300
  EXPECT_EQ(laeufe[1].SachbezuegeAbre(), Dezimal(-30));

  // The payslip, per employee: the rows above "Brutto lfd. Bezüge" add up to it, the non-cash rows
  // stand once below it, and the benefits in kind and the notional base add up to the run's.
  {
    std::map<int, std::vector<std::string>> je;
    int nr = 0;
    for (const std::string& z : zettel) {
      if (Beginnt(z, "PersonalNr: ")) nr = std::stoi(z.substr(12));
      if (nr) je[nr].push_back(z);
    }
    ASSERT_EQ(je.size(), 3u);
    for (auto& [persNr, zeilen] : je) {
      SCOPED_TRACE("Lohnzettel " + std::to_string(persNr));
      const AbrechnungsSatz& r = *lauf[persNr];
      Dezimal oben, unbarZeilen, fiktivZeilen, sachZeile, fiktivZeile, *ziel = &oben;
      bool tabelle = false;
      std::map<std::string, int> codes;
      for (const std::string& z : zeilen) {
        if (Beginnt(z, "Lohnart           Anzahl")) tabelle = true;
        if (!tabelle) continue;
        if (Beginnt(z, "Brutto lfd. Bezüge:")) {
          EXPECT_EQ(Letzte(z), r.Brutto()) << z;
          ziel = nullptr;
        }
        if (Beginnt(z, "Sachbezüge (unbar, nicht ausbezahlt):")) ziel = &unbarZeilen;
        if (Beginnt(z, "Fiktive SV-Beitragsgrundlage (nicht ausbezahlt):")) ziel = &fiktivZeilen;
        if (Beginnt(z, "Brutto gesamt:")) tabelle = false;
        if (Beginnt(z, "Gehalt:") && ziel) *ziel += Letzte(z);
        if (Beginnt(z, " Code: ")) {
          ++codes[z.substr(7, 3)];
          if (ziel) *ziel += Letzte(z);
        }
      }
      for (const std::string& z : zeilen) {
        if (Beginnt(z, "Sachbezüge:")) sachZeile = Letzte(z);
        if (Beginnt(z, "Fiktive SV-Grundlage:")) fiktivZeile = Letzte(z);
      }
      EXPECT_EQ(oben, r.Brutto());
      EXPECT_EQ(sachZeile + fiktivZeile, r.SachbezuegeAbre());
      for (const auto& [code, n] : codes) EXPECT_EQ(n, 1) << "Code " << code;
      if (persNr == 1) {
        EXPECT_EQ(unbarZeilen, Dezimal(250));
        EXPECT_EQ(fiktivZeilen, Dezimal(300));
        EXPECT_EQ(fiktivZeile, Dezimal(300));
      } else if (persNr == 2) {
        EXPECT_EQ(unbarZeilen, Dezimal(-30));
        EXPECT_EQ(sachZeile, Dezimal(-30));
      } else {  // as stored: the 170 row with the pay, the employee's own benefits in kind apart
        EXPECT_EQ(unbarZeilen, Dezimal());
        EXPECT_EQ(sachZeile, Dezimal(250));
        EXPECT_EQ(oben, Dezimal(3000));
      }
    }
  }

  // Its spreadsheet copy holds the same rows, once each, and the same gross pay.
  {
    const auto roh = Lies("Varnelo.csv");
    const std::string text = Aus1252(std::string(roh.begin(), roh.end()));
    std::vector<std::string> zeilen;
    std::istringstream ein(text);
    for (std::string z; std::getline(ein, z);) zeilen.push_back(z.empty() || z.back() != '\r' ? z : z.substr(0, z.size() - 1));
    int unbar = 0, fiktiv = 0, zeilen170 = 0;
    Dezimal bruttoCsv;
    for (const std::string& z : zeilen) {
      unbar += Beginnt(z, "Sachbezüge (unbar, nicht ausbezahlt):");
      fiktiv += Beginnt(z, "Fiktive SV-Beitragsgrundlage (nicht ausbezahlt):");
      zeilen170 += Beginnt(z, " Code: 170;");
      if (Beginnt(z, "Brutto lfd. Bezüge;")) bruttoCsv += Letzte(z);
    }
    EXPECT_EQ(unbar, 2);
    EXPECT_EQ(fiktiv, 1);
    EXPECT_EQ(zeilen170, 3);
    EXPECT_EQ(bruttoCsv, brutto);
  }

  // The booking list of the salaried: the wage types in detail add up to the current pay; the
  // non-cash rows follow the benefits in kind, which are the runs' benefits in kind.
  {
    Dezimal details, summeLfd, sachbezuege, unbarDetails;
    enum { Vorher, Brutto, Sach, Danach } teil = Vorher;
    std::map<std::string, Dezimal> unbar, bar;
    for (const std::string& z : buchung) {
      if (Beginnt(z, "A N G E S T E L L T E")) teil = Brutto;
      if (teil == Vorher) continue;
      if (teil == Brutto && Beginnt(z, "   Summe lfd. Bezüge:")) {
        summeLfd = Letzte(z);
        teil = Danach;
      } else if (teil == Brutto && Beginnt(z, "   ") && z.find(':') != std::string::npos) {
        details += Letzte(z);
        if (Beginnt(z, "   Lohnart Code ")) bar[z.substr(16, 3)] = Letzte(z);
      }
      if (Beginnt(z, "Sachbezüge:")) {
        sachbezuege = Letzte(z);
        teil = Sach;
        continue;
      }
      if (teil == Sach) {
        if (!Beginnt(z, "   Lohnart Code ")) break;
        unbar[z.substr(16, 3)] = Letzte(z);
        unbarDetails += Letzte(z);
      }
    }
    EXPECT_EQ(summeLfd, brutto);
    EXPECT_EQ(details, brutto);
    EXPECT_EQ(sachbezuege, sach);
    EXPECT_EQ(unbar, (std::map<std::string, Dezimal>{{"170", Dezimal(170)}, {"212", Dezimal(300)}, {"400", Dezimal(50)}}));
    EXPECT_EQ(bar, (std::map<std::string, Dezimal>{{" 40", D("79,20")}, {"170", Dezimal(200)}}));
    EXPECT_EQ(sachbezuege - unbarDetails, Dezimal(250));  // the third employee's own
  }

  // The payroll account: each month row holds the run; its DB/DZ base is the sheet's, its per-diem
  // column the per diems paid.
  Dezimal kontoDbDz, kontoDiaeten;
  {
    int nr = 0, tabelle = 0;
    for (const std::string& z : konto) {
      if (Beginnt(z, "Personal Nr: ")) {
        nr = std::stoi(z.substr(13));
        tabelle = 0;
      }
      if (Beginnt(z, "Monat ")) ++tabelle;
      if (!Beginnt(z, " 5 ")) continue;
      const AbrechnungsSatz& r = *lauf[nr];
      const std::vector<Dezimal> w = Zahlen(z.substr(3));
      SCOPED_TRACE("Lohnkonto " + std::to_string(nr) + ": " + z);
      if (tabelle == 1) {
        ASSERT_GE(w.size(), 6u);
        EXPECT_EQ(w[0], r.Brutto());
        EXPECT_EQ(w[5], r.SachbezuegeAbre());
      } else if (tabelle == 2) {
        ASSERT_GE(w.size(), 8u);
        EXPECT_EQ(w[5], r.BruttoGesamt() + r.SachbezuegeAbre() - r.DbDzKommStFreierBetrag() - r.SonstSZ());
        kontoDbDz += w[5];
        kontoDiaeten += w[7];
        EXPECT_EQ(w[7], nr == 1 ? D("79,20") : Dezimal());
      }
    }
    EXPECT_EQ(kontoDbDz, dbdz);
  }

  // The company summary sheet's May column holds the same sums.
  {
    auto mai = [&](const std::string& zeile) {  // the total, then months 1 to 12
      for (const std::string& z : blatt)
        if (Beginnt(z, zeile)) {
          const std::vector<Dezimal> w = Zahlen(z);
          if (w.size() >= 13) return w[w.size() - 13 + 5];
        }
      ADD_FAILURE() << "keine Zeile " << zeile;
      return Dezimal();
    };
    EXPECT_EQ(mai("Laufende Bezüge brutto"), brutto);
    EXPECT_EQ(mai("Sachbezüge "), sach);
    EXPECT_EQ(mai("Grundlage DB DZ"), kontoDbDz);
    EXPECT_EQ(mai("Diäten, KM-Geld § 26"), kontoDiaeten);
  }
}

}  // namespace
}  // namespace tessra::test
