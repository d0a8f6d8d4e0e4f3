// Every append and save of the record files on a disk that fills up part-way: afterwards each file
// is its old whole self or its new whole self, the message names the full disk, and the files
// still serve every report and calculation.
#include "tests/hilfen/VollerDatentraeger.h"

#include <functional>
#include <map>

#include "store/Abrechnungsdaten.h"
#include "store/AdresseBearb.h"
#include "store/Personal.h"
#include "tests/hilfen/StoreFixture.h"

using namespace tessra;
namespace fs = std::filesystem;

namespace {

class VollerDatentraegerStore : public test::VollerDatentraeger {
 protected:
  void SetUp() override {
    VollerDatentraeger::SetUp();
    SetzeStoreMeldungsZiel([this](const std::string& t) { meldungen.push_back(t); });
  }
  void TearDown() override {
    SetzeStoreMeldungsZiel(nullptr);
    VollerDatentraeger::TearDown();
  }
  std::vector<std::string> meldungen;
};

PersonalSatz DN(int nr, const std::string& name = "") {
  PersonalSatz s;
  s.SetzePersNr(nr);
  s.SetzeFamName(name.empty() ? "DN" + std::to_string(nr) : name);
  return s;
}

AbrechnungsSatz Lauf(int nr, int monat, int jahr, const char* bem = "") {
  AbrechnungsSatz a = AbrechnungsSatz::Neu();
  a.SetzePersNr(nr);
  a.SetzeMonat(monat);
  a.SetzeJahr(jahr);
  a.SetzeBemerkungen(bem);
  return a;
}

template <class S>
std::string Bytes(const std::vector<S>& saetze) {
  std::string b;
  for (const S& s : saetze) b.append(reinterpret_cast<const char*>(s.Daten()), s.Groesse());
  return b;
}

}  // namespace

TEST_F(VollerDatentraegerStore, JedeAenderungIstGanzOderGarNichtUndNenntDenVollenDatentraeger) {
  std::vector<PersonalSatz> dn;
  for (int i = 1; i <= 30; ++i) dn.push_back(DN(2 * i));
  std::vector<AbrechnungsSatz> laeufe;
  // 31 runs: the next one does not fit into the file's last page, so a full disk cuts it.
  for (int i = 0; i < 31; ++i) laeufe.push_back(Lauf(2 * (i + 1), 1 + i % 12, 2023));
  const std::map<std::string, std::string> vorher = {
      {"DEMO.PER", Bytes(dn)}, {"DEMO.ABR", Bytes(laeufe)}, {"DEMO.ADR", Bytes(std::vector{test::Satz1()})}};

  AdressSatz geaendert = test::Satz1();
  geaendert.SetzeText(AdressSatz::Name, "Muster & Söhne GmbH");
  int anzahl = 0;
  struct Fall {
    const char* name;
    const char* datei;
    std::function<std::string()> op;  // the message shown, "" when it went through
  };
  auto store = [&](Ergebnis e) { return e == Ergebnis::Erledigt ? std::string() : meldungen.back(); };
  const Fall faelle[] = {
      {"neuer Dienstnehmer", "DEMO.PER", [&] { return store(SatzSpeichern("DEMO", "PER", DN(31))); }},
      {"Dienstnehmer geändert", "DEMO.PER", [&] { return store(SatzSpeichern("DEMO", "PER", DN(30, "Neu"))); }},
      {"Dienstnehmer gelöscht", "DEMO.PER",
       [&] { return store(SatzLoeschen("DEMO", "PER", 8, false, anzahl, true)); }},
      {"Lauf angehängt", "DEMO.ABR",
       [&] { return store(AbrechnungSpeichern("DEMO", "ABR", Lauf(2, 5, 2024), false)); }},
      {"Lauf ersetzt", "DEMO.ABR",
       [&] { return store(AbrechnungSpeichern("DEMO", "ABR", Lauf(4, 2, 2023, "neu"), true)); }},
      {"Dienstgeber geändert", "DEMO.ADR", [&] {
         AdressErgebnis r = AdresseAendern("DEMO", geaendert);
         return r == AdressErgebnis::Gespeichert ? std::string() : AdressMeldung(r);
       }},
  };
  for (const Fall& f : faelle) {
    auto herstellen = [&] {
      Freigeben();
      for (const auto& [name, inhalt] : vorher) Schreiben(name, inhalt);
      meldungen.clear();
    };
    herstellen();
    ASSERT_EQ(f.op(), "") << f.name;
    const std::string nachher = Lesen(f.datei);
    ASSERT_NE(nachher, vorher.at(f.datei));
    const auto namen = Dateien();

    int ganz = 0, abgelehnt = 0;
    for (size_t frei = 0; frei <= nachher.size() + 8192; frei += 1024) {
      herstellen();
      Begrenzen(frei);
      const std::string meldung = f.op();
      Freigeben();
      const std::string jetzt = Lesen(f.datei);
      if (meldung.empty()) {
        ++ganz;
        EXPECT_EQ(jetzt, nachher) << f.name << " " << frei;
      } else {
        ++abgelehnt;
        EXPECT_EQ(jetzt, vorher.at(f.datei)) << f.name << " " << frei;
        EXPECT_EQ(meldung, SchreibFehlerText(f.datei, Fehler()));
      }
      EXPECT_EQ(Dateien(), namen) << f.name << " " << frei << ": no temporary file stays";
      // What reports, ELDA files and calculations read is whole.
      for (auto [name, groesse] : {std::pair{"DEMO.PER", PersonalSatz::GROESSE},
                                   std::pair{"DEMO.ABR", AbrechnungsSatz::GROESSE}})
        EXPECT_NO_THROW({ Satzdatei d(name, groesse, Satzdatei::Art::Auswerten); }) << f.name << " " << frei;
      EXPECT_TRUE(PersonalSaetzeLesen("DEMO", "PER").has_value());
    }
    EXPECT_GT(abgelehnt, 0) << f.name;
    EXPECT_GT(ganz, 0) << f.name;
  }
}

TEST_F(VollerDatentraegerStore, EinLaufNachEinemAbgebrochenenWirdGespeichert) {
  // The run that did not fit leaves nothing behind, so the same run goes through once there is room.
  Schreiben("DEMO.ABR", Bytes(std::vector{Lauf(1, 1, 2023)}));
  Begrenzen(0);
  EXPECT_EQ(AbrechnungSpeichern("DEMO", "ABR", Lauf(1, 2, 2023), false), Ergebnis::Fehler);
  Freigeben();
  EXPECT_EQ(fs::file_size("DEMO.ABR"), AbrechnungsSatz::GROESSE);
  EXPECT_EQ(AbrechnungSpeichern("DEMO", "ABR", Lauf(1, 2, 2023), false), Ergebnis::Erledigt);
  EXPECT_EQ(fs::file_size("DEMO.ABR"), 2 * AbrechnungsSatz::GROESSE);
  EXPECT_TRUE(AbrechnungVorhanden("DEMO", "ABR", 1, 2, 2023, 0));
}
