// The Vienna levy window driven as a user would: input rules, loading, saving, closing.
#include "ui/fenster/DGAdatenForm.h"

#include "platform/Attrappen.h"
#include "tests/hilfen/Testordner.h"

using namespace tessra;

namespace {

class DGAdatenFormTest : public test::Ordner {
 protected:
  void SetUp() override {
    Ordner::SetUp();
    d = std::make_unique<attrappe::TestDienste>();
    f = std::make_unique<TDGAdatenForm>();
    f->ordner = ordner_;
    f->stem = "DEMO";
    f->jahr = "2022";
  }
  void TearDown() override {
    f.reset();
    d.reset();
    Ordner::TearDown();
  }
  gui::Edit& E(int nr) { return *f->Edits[size_t(nr - 1)]; }
  // The texts of month 1..12 of a column.
  std::vector<std::string> Spalte(int k) {
    std::vector<std::string> t;
    for (int m = 1; m <= 12; ++m) t.push_back(E(12 * (k - 1) + m).Text());
    return t;
  }
  static std::vector<std::string> Alle(const std::string& t) { return std::vector<std::string>(12, t); }
  std::unique_ptr<attrappe::TestDienste> d;
  std::unique_ptr<TDGAdatenForm> f;
};

TEST_F(DGAdatenFormTest, VorgabenUndGrenzwert) {
  EXPECT_EQ(f->Caption(), "  DGA-Daten erfassen");
  EXPECT_EQ(Spalte(1), Alle("0"));
  EXPECT_EQ(Spalte(2), Alle("1"));
  EXPECT_EQ(Spalte(3), Alle("2"));
  EXPECT_EQ(Spalte(4), (std::vector<std::string>{"5", "4", "5", "4", "5", "4", "5", "4", "4", "5", "4", "4"}));
  EXPECT_EQ(Spalte(5), Alle("0"));
  for (int ausgabe : {2022, 2023}) {
    f->ausgabeJahr = ausgabe;
    f->FormShow();
    f->FormShow();  // shown again: the limit stands there once
    EXPECT_EQ(f->Label24->Caption(),
              std::string("Grenzwert für Dienstgeberabgabe für geringfügig Beschäftigte: € ") + (ausgabe == 2022 ? "728,78" : "751,37"));
  }
}

TEST_F(DGAdatenFormTest, EingabeKopiertNachUntenUndFiltertJaenner) {
  struct {
    int feld;
    const char* getippt;
    int spalte;
    std::vector<std::string> danach;
  } faelle[] = {
      // February of column 1 into March to December.
      {2, "3", 1, {"0", "3", "3", "3", "3", "3", "3", "3", "3", "3", "3", "3"}},
      // January of column 2: digits only, then copied down.
      {13, "2a", 2, Alle("2")},
      // January's levy keeps amount characters; an emptied January cell becomes "0".
      {25, "2,5 EUR", 3, Alle("2,5")},
      {1, "", 1, Alle("0")},
      // Column 4 is not copied.
      {41, "3", 4, {"5", "4", "5", "4", "3", "4", "5", "4", "4", "5", "4", "4"}},
      // December has no rule; an unfiltered cell keeps what was typed.
      {36, "9", 3, {"2,5", "2,5", "2,5", "2,5", "2,5", "2,5", "2,5", "2,5", "2,5", "2,5", "2,5", "9"}},
      {50, "x", 5, {"0", "x", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}},
  };
  for (const auto& fall : faelle) {
    E(fall.feld).BenutzerSetztText(fall.getippt);
    EXPECT_EQ(Spalte(fall.spalte), fall.danach) << "Edit" << fall.feld;
  }
}

// The saved grid stays as saved; a month's own file wins in its row and, where
// no saved grid exists, carries its values down in the first three columns.
TEST_F(DGAdatenFormTest, LadenAusGespeichertemGitterUndMonatsdateien) {
  std::string gitter;
  for (int nr = 1; nr <= 60; ++nr) {
    if (nr > 1) gitter += ';';
    gitter += std::to_string(100 + nr);
  }
  Schreiben("DEMOGAOpt.dat", "falscher Name");
  Schreiben("DEMO20223DGADruOpt.dat", "7;4,33;1;3;2");   // liable, weeks, without levy, levy, exempt
  Schreiben("DEMO20216DGADruOpt.dat", "9;9;9;9;9");      // another year
  f->FormShow();
  EXPECT_EQ(Spalte(1), (std::vector<std::string>{"0", "0", "2", "2", "2", "2", "2", "2", "2", "2", "2", "2"}));
  EXPECT_EQ(Spalte(2), (std::vector<std::string>{"1", "1", "7", "7", "7", "7", "7", "7", "7", "7", "7", "7"}));
  EXPECT_EQ(Spalte(3), (std::vector<std::string>{"2", "2", "3", "3", "3", "3", "3", "3", "3", "3", "3", "3"}));
  EXPECT_EQ(Spalte(4)[2], "4,33");
  EXPECT_EQ(Spalte(4)[3], "4");
  EXPECT_EQ(Spalte(5)[2], "1");
  EXPECT_EQ(Spalte(5)[3], "0");

  Schreiben("DEMODGAOpt.dat", gitter);
  Schreiben("DEMO20226DGADruOpt.dat", "5;4;0;2,5;1");
  f->FormShow();
  for (int k = 1; k <= 5; ++k) {
    for (int m = 1; m <= 12; ++m) {
      int nr = 12 * (k - 1) + m;
      std::string soll = std::to_string(100 + nr);
      if (m == 3) soll = std::vector<std::string>{"2", "7", "3", "4,33", "1"}[size_t(k - 1)];
      if (m == 6) soll = std::vector<std::string>{"1", "5", "2,5", "4", "0"}[size_t(k - 1)];
      EXPECT_EQ(E(nr).Text(), soll) << "Edit" << nr;
    }
  }
  // A short saved grid sets what it has; the months it lacks follow the copy-down.
  Schreiben("DEMODGAOpt.dat", "4;5");
  std::remove("DEMO20223DGADruOpt.dat");
  std::remove("DEMO20226DGADruOpt.dat");
  f->FormShow();
  EXPECT_EQ(E(1).Text(), "4");
  EXPECT_EQ(E(2).Text(), "5");
  EXPECT_EQ(E(3).Text(), "5");
  EXPECT_EQ(E(13).Text(), "113");
}

TEST_F(DGAdatenFormTest, OKSpeichertUndGibtDieWerte) {
  d->formulare.Erwarte("DGAdatenForm", [](gui::Form& form) {
    auto& g = dynamic_cast<TDGAdatenForm&>(form);
    g.Edits[12]->BenutzerSetztText("2");
    g.Edits[36]->BenutzerSetztText("4,33");  // January's weeks: digits only
    g.Edits[37]->BenutzerSetztText("4,33");
    g.weiterButton->BenutzerKlick();
  });
  auto werte = f->Erfassen();
  ASSERT_TRUE(werte);
  ASSERT_EQ(werte->size(), 60u);
  EXPECT_EQ((*werte)[12], Dezimal(2));
  EXPECT_EQ((*werte)[23], Dezimal(2));
  EXPECT_EQ((*werte)[36], Dezimal(433));
  EXPECT_EQ((*werte)[37], *Dezimal::AusText("4,33"));
  EXPECT_EQ((*werte)[59], Dezimal(0));
  EXPECT_EQ(Lesen("DEMODGAOpt.dat"),
            "0;0;0;0;0;0;0;0;0;0;0;0;2;2;2;2;2;2;2;2;2;2;2;2;2;2;2;2;2;2;2;2;2;2;2;2;"
            "433;4,33;5;4;5;4;5;4;4;5;4;4;0;0;0;0;0;0;0;0;0;0;0;0");
  EXPECT_TRUE(d->AllesAbgearbeitet()) << d->Offenes();
}

// Every cell is checked on OK; the window stays open on a bad one. Closing by
// the frame hands back nothing and saves nothing.
TEST_F(DGAdatenFormTest, PruefungBeiOKUndSchliessenOhneOK) {
  struct {
    int feld;
    const char* text;
    const char* meldung;
  } faelle[] = {
      {40, "4 Wochen", "'4 Wochen' ist kein gültiger Fließkommawert"},
      {14, "1,5", "Der Wert '1,5' (Februar, Anzahl abgabepflichtiger Dienstverhältnisse) muss eine ganze Zahl sein."},
      {30, "-1", "Der Wert '-1' (Juni, Beitrag/DN/WO) darf nicht negativ sein."},
  };
  for (const auto& fall : faelle) {
    d->formulare.Erwarte("DGAdatenForm", [&](gui::Form& form) {
      auto& g = dynamic_cast<TDGAdatenForm&>(form);
      g.Edits[size_t(fall.feld - 1)]->BenutzerSetztText(fall.text);
      g.weiterButton->BenutzerKlick();
      EXPECT_TRUE(g.Visible());
      EXPECT_EQ(g.ActiveControl(), g.Edits[size_t(fall.feld - 1)]);
      g.Edits[size_t(fall.feld - 1)]->BenutzerSetztText(fall.feld == 40 ? "4" : "1");
      g.BenutzerSchliesst();
    });
    EXPECT_FALSE(f->Erfassen()) << fall.text;
    EXPECT_EQ(d->dialoge.Meldungen().back(), fall.meldung);
  }
  EXPECT_FALSE(Da("DEMODGAOpt.dat"));
}

TEST_F(DGAdatenFormTest, BeitragDesErstenQuartalsBeimVerlassenGeprueft) {
  E(26).BenutzerFokus();
  E(26).BenutzerSetztText("2 EUR");
  E(28).BenutzerFokus();
  E(28).BenutzerSetztText("x");
  E(29).BenutzerFokus();  // April is checked only on OK
  EXPECT_EQ(d->dialoge.Meldungen(), std::vector<std::string>{"'2 EUR' ist kein gültiger Fließkommawert"});
}

TEST_F(DGAdatenFormTest, Verweise) {
  f->Label19->BenutzerKlick();
  f->Label22->BenutzerKlick();
  ASSERT_EQ(d->shell.Aufrufe.size(), 2u);
  EXPECT_NE(d->shell.Aufrufe[0].ziel.find("wien.gv.at"), std::string::npos);
  EXPECT_NE(d->shell.Aufrufe[1].ziel.find("wien.gv.at"), std::string::npos);
  EXPECT_EQ(f->Label19->Hint(), "klicken Sie um den Link zu öffnen");
}

}  // namespace
