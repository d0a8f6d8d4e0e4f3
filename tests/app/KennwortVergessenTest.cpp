// What the manual tells a clerk who forgot the password: with the settings file renamed, the
// program starts without asking for one, and the employers' files stay as they were.
#include <gtest/gtest.h>

#include "app/fach/Einstellungen.h"
#include "app/zustand/Ausgabe.h"
#include "app/zustand/Start.h"
#include "tests/hilfen/Arbeitsordner.h"
#include "tests/hilfen/Dialogskript.h"

namespace tessra::test {
namespace {

namespace fs = std::filesystem;

class KennwortVergessen : public Arbeitsordner {};

TEST_F(KennwortVergessen, OhneEinstellungsdateiStartetDasProgrammOhneKennwortUndLaesstDieDatenStehen) {
  Dialogskript d;
  EinstellungenLaden();
  Zustand().Kennwort = "geheim";
  Zustand().DGKurzname = "FIRMA";
  EinstellungenSpeichern();
  Schreib("FIRMA.PER", "Dienstnehmer");
  Schreib("FIRMA.ABR", "Abrechnungen");
  ZustandZuruecksetzen();
  fs::rename("Lohnver.LOA", "Lohnver.alt");

  std::vector<std::string> ablauf;
  Startumgebung u;
  u.KennwortDialog = [&ablauf] {
    ablauf.push_back("kennwortdialog");
    return std::string();
  };
  u.HauptfensterLauf = [&ablauf] { ablauf.push_back("lauf"); };
  EXPECT_EQ(Programmstart(u), 0);
  EXPECT_EQ(ablauf, std::vector<std::string>{"lauf"});
  EXPECT_TRUE(Zustand().KennwortOK);
  for (auto [datei, inhalt] : {std::pair{"FIRMA.PER", "Dienstnehmer"}, {"FIRMA.ABR", "Abrechnungen"}}) {
    const auto roh = Lies(datei);
    EXPECT_EQ(std::string(roh.begin(), roh.end()), inhalt) << datei;
  }
}

}  // namespace
}  // namespace tessra::test
