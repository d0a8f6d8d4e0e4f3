#include "ui/fach/Berichtsverteiler.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>

#include "elda/EldaOrdnerFrage.h"
#include "elda/Lohnzettel.h"
#include "reports/annual/KommStXML.h"
#include "store/AdresseBearb.h"
#include "store/AbrechnungsSatz.h"
#include "store/PersonalSatz.h"
#include "store/Satzdatei.h"
#include "tests/hilfen/Dialogskript.h"
#include "tests/hilfen/Testordner.h"
#include "ui/fach/Berichtsgeneratoren.h"
#include "ui/fach/Berichtsdarstellung.h"

namespace tessra {
namespace {

namespace b = berichte;
namespace g = generatoren;
namespace fs = std::filesystem;

// Plays the window: records everything the dispatch asks of it.
struct Fenster : BerichtsOberflaeche {
  std::vector<std::string> ablauf;
  std::vector<bool> antworten;  // answers to the questions, in order (default yes)
  void Meldung(const std::string& t) override { ablauf.push_back("Meldung " + t); }
  bool Frage(const std::string& t) override {
    ablauf.push_back("Frage " + t);
    if (antworten.empty()) return true;
    bool a = antworten.front();
    antworten.erase(antworten.begin());
    return a;
  }
  void Status(const std::string& t) override { ablauf.push_back("Status " + t); }
  void PersNrMarkieren(bool gelb) override { if (gelb) ablauf.push_back("gelb"); }
  void Protokollieren(const std::string& t) override { ablauf.push_back("Protokoll " + t); }
  void BerichtZeigen(const std::string& groesse, int punkte, bool querformat) override {
    ablauf.push_back("Zeigen " + groesse + "/" + std::to_string(punkte) + (querformat ? " quer" : ""));
  }
  void ListeZeigen() override { ablauf.push_back("Liste"); }
  std::optional<std::vector<Dezimal>> DGAWerte() override {
    ablauf.push_back("DGA-Fenster");
    if (!dgaFenster) return std::nullopt;
    return std::vector<Dezimal>(60, Dezimal(7));
  }
  std::string StartDatumTTMMJJJJ() override { return startDatum; }
  bool dgaFenster = true;
  std::string startDatum;
  size_t Zaehle(const std::string& anfang) const {
    size_t n = 0;
    for (auto& a : ablauf) n += a.rfind(anfang, 0) == 0;
    return n;
  }
};

struct Aufruf {
  std::string generator;
  BerichtsAufruf werte;
};

class Verteiler : public test::Datenordner {
 protected:
  void SetUp() override {
    Datenordner::SetUp();
    // The employee the options name ("für Personal Nr." 12).
    PersonalSatz p = PersonalSatz::Neu(12);
    Schreiben(ordner_ / "DEMO.PER", std::string(reinterpret_cast<const char*>(p.Daten()), p.Groesse()));
    for (auto name : {g::ListeOhneAbrechnung, g::BerichtLohnabrechnung, g::BerichtLohnkontenDetails,
                      g::BerichtUeberweisungsliste, g::LohnzettelElda, g::LohnkontoDrucken, g::DNZeitenDrucken,
                      g::UrlaubZeitkontoDrucken, g::DNDatenDrucken, g::LohnGehaltslisteDrucken, g::DNAdressenDrucken,
                      g::DNGeburtsdatenDrucken, g::MBGMErstellen, g::LstDbDzKommStDrucken, g::KommStErklaerung})
      GeneratorRegistrieren(name, [this, name](const BerichtsAufruf& a) {
        aufrufe.push_back({std::string(name), a});
        BerichtsErgebnis e;
        if (name == g::ListeOhneAbrechnung) e.vorpruefungSatz = vorpruefungSatz;
        return e;
      });
  }
  void TearDown() override {
    for (const auto& z : BerichtsTabelle()) GeneratorRegistrieren(z.generator, {});
    GeneratorRegistrieren(g::ListeOhneAbrechnung, {});
    Datenordner::TearDown();
  }
  DruckOptionen Optionen(std::string_view key, int ausgabe = 2022) {
    DruckOptionen o = DruckOptionenStart(ausgabe, ausgabe);
    o.Bericht = std::string(key);
    o.MonatVon = "3";
    o.MonatBis = "4";
    o.nurEinePersNr = "12";
    o.Kostenstelle = "5";
    o.nurStandort = "2";
    return o;
  }
  // One employee with one payroll run as the employer DEMO's files.
  void DatenSchreiben(const PersonalSatz& p, const AbrechnungsSatz& r) {
    Schreiben(ordner_ / "DEMO.PER", std::string(reinterpret_cast<const char*>(p.Daten()), p.Groesse()));
    Schreiben(ordner_ / "DEMO.ABR", std::string(reinterpret_cast<const char*>(r.Daten()), r.Groesse()));
  }
  VerteilerEnde Lauf(DruckOptionen& o, int ausgabe = 2022) {
    return BerichtVerteilen(o, ordner_, "DEMO", ausgabe, fenster);
  }
  std::vector<Aufruf> aufrufe;
  std::string vorpruefungSatz;
  Fenster fenster;
};

// Every key runs its generator with the values of the table, the pre-check where the table has
// one, and the viewer as the table says.
TEST_F(Verteiler, JederSchluesselMitSeinenWerten) {
  struct Fall {
    std::string_view key;
    std::string_view generator;
    std::string endung;
    std::vector<int> modi;
    int persNr, kostenstelle;
    bool schalter;
    int vorpruefungBis;  // 0: no pre-check
    std::string zeigen;  // "" no viewer
  };
  const Fall faelle[] = {
      {b::Lohnabrechnung, g::BerichtLohnabrechnung, "ABR", {0}, 12, 5, false, 3, "Zeigen 10/10"},
      {b::LohnkontenDetails, g::BerichtLohnkontenDetails, "ABR", {0}, 12, 5, false, 0, "Zeigen 10/10"},
      {b::Ueberweisungsliste, g::BerichtUeberweisungsliste, "ABR", {0}, 12, 5, false, 3, "Zeigen 10/10"},
      {b::Lohnbestaetigung, g::BerichtUeberweisungsliste, "ABR", {1}, 12, 0, false, 3, "Zeigen 10/10"},
      {b::Arbeitsstaette, g::LohnzettelElda, "ABR", {0}, 12, 5, true, 0, ""},
      {b::LohnzettelElda, g::LohnzettelElda, "ABR", {0}, 12, 5, true, 0, ""},
      {b::Lohnkonten, g::LohnkontoDrucken, "ABR", {0}, 12, 5, false, 4, "Zeigen 7/8 quer"},
      {b::Betriebssummenblatt, g::LohnkontoDrucken, "ABR", {0}, 0, 5, true, 4, "Zeigen 7/8 quer"},
      {b::DNZeiten, g::DNZeitenDrucken, "ABR", {0}, 12, 5, false, 0, "Zeigen 10/10"},
      {b::UrlaubZeitkonten, g::UrlaubZeitkontoDrucken, "ABR", {0}, 12, 5, false, 0, "Zeigen 10/10"},
      {b::DNDatenGesamt, g::DNDatenDrucken, "PER", {0}, 12, 5, false, 0, "Zeigen 10/10"},
      {b::LohnGehaltsliste, g::LohnGehaltslisteDrucken, "PER", {0}, 12, 5, false, 0, "Zeigen 10/10"},
      {b::DNAdressen, g::DNAdressenDrucken, "PER", {0}, 12, 5, false, 0, "Zeigen 10/10"},
      {b::DNGeburtsdaten, g::DNGeburtsdatenDrucken, "PER", {0}, 12, 5, false, 0, "Zeigen 10/10"},
      {b::MBGM, g::MBGMErstellen, "ABR", {1, 0}, 12, 5, false, 4, "Zeigen 10/10"},
      {b::LstDbDzKommSt, g::LstDbDzKommStDrucken, "ABR", {0}, 12, 5, false, 3, "Zeigen 10/10"},
      {b::KommStErklaerung, g::KommStErklaerung, "ABR", {0}, 12, 5, false, 12, "Zeigen 10/10"},
  };
  ASSERT_EQ(std::size(faelle), BerichtsTabelle().size());
  vorpruefungSatz = "2 Dienstnehmer ohne Abrechnung.";
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::string(f.key));
    aufrufe.clear();
    fenster.ablauf.clear();
    fenster.antworten = {false};  // no details of the pre-check
    DruckOptionen o = Optionen(f.key);
    o.MitAuslandsTaet = true;
    o.DGA = false;
    if (f.key == b::LstDbDzKommSt) o.MonatBis = "3";
    EXPECT_EQ(Lauf(o), VerteilerEnde::FensterSchliessen);

    size_t i = 0;
    if (f.vorpruefungBis) {
      ASSERT_GE(aufrufe.size(), 1u);
      const auto& v = aufrufe[i++];
      EXPECT_EQ(v.generator, g::ListeOhneAbrechnung);
      EXPECT_EQ(v.werte.endung, "ABR");
      EXPECT_EQ(v.werte.monatVon, f.key == b::KommStErklaerung ? 1 : 3);
      EXPECT_EQ(v.werte.monatBis, f.vorpruefungBis);
      EXPECT_EQ(v.werte.modus, 0);
      EXPECT_EQ(fenster.Zaehle("Frage 2 Dienstnehmer ohne Abrechnung. DETAILS ANZEIGEN ?"), 1u);
    }
    ASSERT_EQ(aufrufe.size(), i + f.modi.size());
    for (int modus : f.modi) {
      const auto& a = aufrufe[i++];
      EXPECT_EQ(a.generator, f.generator);
      EXPECT_EQ(a.werte.stem, "DEMO");
      EXPECT_EQ(a.werte.endung, f.endung);
      EXPECT_EQ(a.werte.modus, modus);
      EXPECT_EQ(a.werte.monatVon, 3);
      EXPECT_EQ(a.werte.jahr, 2022);
      EXPECT_EQ(a.werte.persNr, f.persNr);
      EXPECT_EQ(a.werte.kostenstelle, f.kostenstelle);
      EXPECT_EQ(a.werte.standort, 2);
      EXPECT_EQ(a.werte.schalter, f.schalter);
      EXPECT_EQ(a.werte.optionen.Bericht, f.key);
    }
    EXPECT_EQ(fenster.Zaehle("Zeigen"), f.zeigen.empty() ? 0u : 1u);
    if (!f.zeigen.empty()) {
      EXPECT_EQ(std::count(fenster.ablauf.begin(), fenster.ablauf.end(), f.zeigen), 1);
    }
    EXPECT_EQ(fenster.Zaehle("Protokoll Bericht " + std::string(f.key)), 1u);
  }
}

TEST_F(Verteiler, WerteDerAbgaben) {
  DruckOptionen o = Optionen(b::LstDbDzKommSt);
  o.MonatBis = "3";
  o.DB = "3,9";
  o.DZ = "0,42";
  o.Kommunalst = "3";
  o.Wochen = "4,33";
  o.DGAAnzMitarb = "17";
  o.DGABeitrag = "2";
  o.DGAabzug = "1,5";
  o.DGAAnzMitarbSichtbar = true;
  o.DGA = true;
  Lauf(o);
  ASSERT_EQ(aufrufe.size(), 2u);
  const auto& a = aufrufe[1].werte;
  EXPECT_EQ(a.db, *Dezimal::AusText("3,9"));
  EXPECT_EQ(a.wochen, *Dezimal::AusText("4,33"));
  EXPECT_EQ(a.dgaAnzMitarb, Dezimal(17));
  EXPECT_EQ(a.dgaAbzug, *Dezimal::AusText("1,5"));
  EXPECT_TRUE(a.dga);
  EXPECT_TRUE(Da(ordner_ / "DEMO20223DGADruOpt.dat"));
}

TEST_F(Verteiler, KommunalsteuerMitDGAFenster) {
  DruckOptionen o = Optionen(b::KommStErklaerung);
  o.DGA = true;
  o.MonatVonSichtbar = false;  // months hidden, passed as they stand
  o.MonatVon = "7";
  o.MonatBis = "2";
  Lauf(o);
  ASSERT_EQ(aufrufe.size(), 2u);
  EXPECT_EQ(aufrufe[1].werte.monatVon, 7);
  EXPECT_EQ(aufrufe[1].werte.dgaWerte, std::vector<Dezimal>(60, Dezimal(7)));
  EXPECT_EQ(fenster.Zaehle("DGA-Fenster"), 1u);
  EXPECT_EQ(fenster.Zaehle("Meldung HINWEIS: Für diesen Bericht"), 1u);
  EXPECT_EQ(fenster.Zaehle("Zeigen 10/10 quer"), 1u);  // printed in landscape, as recommended

  // Without the levy window the declaration does not run on values nobody entered.
  aufrufe.clear();
  fenster.dgaFenster = false;
  fenster.ablauf.clear();
  Lauf(o);
  ASSERT_EQ(aufrufe.size(), 1u);  // the pre-check only
  EXPECT_EQ(fenster.Zaehle("Zeigen"), 0u);
  // Unticked: no window, and the values passed are zeros.
  o.DGA = false;
  aufrufe.clear();
  Lauf(o);
  ASSERT_EQ(aufrufe.size(), 2u);
  EXPECT_EQ(aufrufe[1].werte.dgaWerte, std::vector<Dezimal>(60, Dezimal()));
}

TEST_F(Verteiler, VorjahrAbgelehnt) {
  struct Fall {
    int ausgabe, jahr;
    std::string_view key;
    bool abgelehnt;
  };
  for (Fall f : {Fall{2022, 2021, b::Lohnkonten, true}, Fall{2022, 2021, b::Arbeitsstaette, false},
                 Fall{2022, 2021, b::LohnzettelElda, true}, Fall{2023, 2022, b::Lohnkonten, true},
                 Fall{2023, 2022, b::LohnzettelElda, false}, Fall{2023, 2022, b::Arbeitsstaette, false},
                 Fall{2022, 2022, b::Lohnkonten, false}})
    EXPECT_EQ(JahrAbgelehnt(f.key, f.jahr, f.ausgabe), f.abgelehnt) << f.key << " " << f.jahr;

  DruckOptionen o = Optionen(b::Lohnkonten);
  o.Jahr = "2021";
  EXPECT_EQ(Lauf(o), VerteilerEnde::FensterBleibt);
  // The message names the menu item as the 2022 edition shows it.
  EXPECT_EQ(fenster.ablauf, std::vector<std::string>{"Meldung Berichte für frühere Jahre erstellen Sie bitte unter "
                                                     "\"Bearbeiten / Jahr 2021 bearbeiten ...\"!"});
  EXPECT_FALSE(Da(ordner_ / "DEMODruOpt.dat"));
}

TEST_F(Verteiler, ZeitraumPruefung) {
  // 2019 with the exempt key passes the prior-year check and fails the period, naming 2022.
  DruckOptionen o = Optionen(b::Arbeitsstaette);
  o.Jahr = "2019";
  EXPECT_EQ(Lauf(o), VerteilerEnde::FensterSchliessen);
  EXPECT_TRUE(aufrufe.empty());
  EXPECT_EQ(fenster.Zaehle("Meldung " + ZeitraumFehlerText(2022)), 1u);
  EXPECT_EQ(ZeitraumFehlerText(2022).substr(ZeitraumFehlerText(2022).size() - 7), "ab 2022");
  o = Optionen(b::Arbeitsstaette);
  o.Jahr = "2020";
  EXPECT_TRUE(ZeitraumGueltig(o, 2022));

  // From-month 5, to-month 3 for the monthly summary: the monthly note, then the period message,
  // and the to-month follows the from-month.
  fenster.ablauf.clear();
  o = Optionen(b::LstDbDzKommSt);
  o.MonatVon = "5";
  o.MonatBis = "3";
  Lauf(o);
  EXPECT_TRUE(aufrufe.empty());
  EXPECT_EQ(o.MonatBis, "5");
  ASSERT_GE(fenster.ablauf.size(), 2u);
  EXPECT_EQ(fenster.ablauf[fenster.ablauf.size() - 2], "Meldung " + std::string(verteilertexte::Monatlich));
  EXPECT_EQ(fenster.ablauf.back(), "Meldung " + ZeitraumFehlerText(2022));
}

// A cancellation for personnel number 0 is asked however the 0 was typed; No stops before anything.
TEST_F(Verteiler, StornoFuerAlleFragtImmer) {
  for (const char* nr : {"", "0", "00", "000"}) {
    fenster.ablauf.clear();
    fenster.antworten = {false};
    DruckOptionen o = Optionen(b::MBGM);
    o.ELDASatzart = "Storno mBGM";
    o.nurEinePersNr = nr;
    EXPECT_EQ(Lauf(o), VerteilerEnde::FensterBleibt) << nr;
    EXPECT_EQ(fenster.ablauf, (std::vector<std::string>{"Frage " + std::string(verteilertexte::StornoFrage), "gelb"}))
        << nr;
  }
  EXPECT_TRUE(aufrufe.empty());
  EXPECT_FALSE(Da(ordner_ / "DEMODruOpt.dat"));

  DruckOptionen o = Optionen(b::MBGM);
  o.ELDASatzart = "Storno mBGM";
  o.nurEinePersNr = "7";
  EXPECT_FALSE(StornoFuerAlleFrage(o));
  o.ELDASatzart = " ";
  o.nurEinePersNr = "";
  EXPECT_FALSE(StornoFuerAlleFrage(o));
}

// A field the report needs that does not convert: the message first, and nothing runs or is written.
TEST_F(Verteiler, UmwandlungsfehlerVorAllem) {
  struct Fall {
    std::string_view key;
    std::string DruckOptionen::*feld;
    std::string text, meldung;
  };
  for (const Fall& f : {Fall{b::Lohnkonten, &DruckOptionen::DB, "3.9", "'3.9' ist kein gültiger Fließkommawert"},
                        Fall{b::LstDbDzKommSt, &DruckOptionen::Wochen, "-", "'-' ist kein gültiger Fließkommawert"},
                        Fall{b::KommStErklaerung, &DruckOptionen::Kommunalst, "1,2,3",
                             "'1,2,3' ist kein gültiger Fließkommawert"},
                        Fall{b::Lohnabrechnung, &DruckOptionen::nurEinePersNr, "99999999999",
                             "'99999999999' ist kein gültiger Integerwert"}}) {
    fenster.ablauf.clear();
    DruckOptionen o = Optionen(f.key);
    o.*f.feld = f.text;
    EXPECT_EQ(Lauf(o), VerteilerEnde::FensterBleibt) << f.key;
    EXPECT_EQ(fenster.ablauf, std::vector<std::string>{"Meldung " + f.meldung}) << f.key;
  }
  EXPECT_TRUE(aufrufe.empty());
  EXPECT_FALSE(Da(ordner_ / "DEMODruOpt.dat"));
  // A rate that no report of this key reads does not stop it.
  DruckOptionen o = Optionen(b::DNAdressen);
  o.DB = "3.9";
  Lauf(o);
  EXPECT_EQ(aufrufe.size(), 1u);
}

TEST_F(Verteiler, ArbeitsdateiBelegtHaeltAn) {
  fs::create_directory(ordner_ / "varn.doc");  // cannot be opened as a file
  DruckOptionen o = Optionen(b::DNAdressen);
  EXPECT_EQ(Lauf(o), VerteilerEnde::FensterBleibt);
  EXPECT_EQ(fenster.ablauf.back(), "Meldung " + std::string(verteilertexte::ArbeitsdateiBelegt));
  EXPECT_TRUE(aufrufe.empty());
}

TEST_F(Verteiler, ArbeitsdateiWirdGeleert) {
  Schreiben(ordner_ / "varn.doc", "alter Bericht");
  DruckOptionen o = Optionen(b::DNAdressen);
  GeneratorRegistrieren(g::DNAdressenDrucken, [&](const BerichtsAufruf& a) {
    EXPECT_EQ(Lesen(a.ordner / "varn.doc"), "");
    return BerichtsErgebnis{};
  });
  Lauf(o);
}

TEST_F(Verteiler, NichtRegistriertSagtEs) {
  GeneratorRegistrieren(g::LohnkontoDrucken, {});
  DruckOptionen o = Optionen(b::Betriebssummenblatt);
  EXPECT_EQ(Lauf(o), VerteilerEnde::FensterSchliessen);
  EXPECT_EQ(fenster.Zaehle("Meldung Dieser Bericht ist in dieser Version noch nicht verfügbar."), 1u);
  EXPECT_EQ(fenster.Zaehle("Zeigen"), 0u);
  EXPECT_TRUE(aufrufe.empty());  // not even the pre-check
}

TEST_F(Verteiler, LohnbestaetigungBrauchtPersonalnummer) {
  DruckOptionen o = Optionen(b::Lohnbestaetigung);
  o.nurEinePersNr = "";
  EXPECT_EQ(Lauf(o), VerteilerEnde::FensterSchliessen);
  EXPECT_TRUE(aufrufe.empty());
  EXPECT_EQ(fenster.Zaehle("Meldung " + std::string(verteilertexte::PersNrFehlt)), 1u);
  EXPECT_EQ(fenster.Zaehle("Zeigen"), 0u);
}

// A report for one personnel number that names nobody says so instead of showing an empty report,
// and writes no filing; the reports without that field run whatever it holds. A busy employee file
// is not "nobody": the report runs and reports it busy itself.
TEST_F(Verteiler, UnbekanntePersonalnummer) {
  const std::string_view mitNummer[] = {b::Lohnabrechnung, b::LohnkontenDetails, b::Ueberweisungsliste,
                                        b::Lohnbestaetigung, b::Arbeitsstaette,    b::LohnzettelElda,
                                        b::Lohnkonten,       b::UrlaubZeitkonten,  b::MBGM};
  const std::string meldung = "Meldung Kein Dienstnehmer mit dieser PersonalNr vorhanden!";
  for (const auto& z : BerichtsTabelle()) {
    SCOPED_TRACE(std::string(z.schluessel));
    const bool gefiltert = std::find(std::begin(mitNummer), std::end(mitNummer), z.schluessel) != std::end(mitNummer);
    for (const std::string& nr : {std::string("13"), std::string("12")}) {
      aufrufe.clear();
      fenster.ablauf.clear();
      DruckOptionen o = Optionen(z.schluessel);
      o.nurEinePersNr = nr;
      Lauf(o);
      const bool abgelehnt = gefiltert && nr == "13";
      EXPECT_EQ(fenster.Zaehle(meldung), abgelehnt ? 1u : 0u) << nr;
      EXPECT_EQ(aufrufe.empty(), abgelehnt) << nr;
      if (abgelehnt) {
        EXPECT_EQ(fenster.Zaehle("Zeigen"), 0u);
      }
    }
  }
  // No employee file at all: nobody has the number.
  fs::remove(ordner_ / "DEMO.PER");
  aufrufe.clear();
  DruckOptionen o = Optionen(b::Lohnkonten);
  Lauf(o);
  EXPECT_TRUE(aufrufe.empty());
  // Held by another user: the generator runs and says so.
  PersonalSatz p = PersonalSatz::Neu(12);
  Schreiben(ordner_ / "DEMO.PER", std::string(reinterpret_cast<const char*>(p.Daten()), p.Groesse()));
  SetzeSperrWartezeit(std::chrono::milliseconds(10));
  int fremd = ::open((ordner_ / "DEMO.PER").c_str(), O_RDWR);
  ASSERT_GE(fremd, 0);
  ASSERT_EQ(::flock(fremd, LOCK_EX), 0);
  fenster.ablauf.clear();
  o.nurEinePersNr = "13";
  Lauf(o);
  ::close(fremd);
  SetzeSperrWartezeit(STANDARD_SPERR_WARTEZEIT);
  EXPECT_EQ(fenster.Zaehle(meldung), 0u);
  EXPECT_FALSE(aufrufe.empty());
}

// With the real reports: the payroll account of a number that does not exist opens no viewer.
TEST_F(Verteiler, LohnkontoOhneDienstnehmerZeigtNichts) {
  BerichtsGeneratorenRegistrieren();
  DruckOptionen o = Optionen(b::Lohnkonten);
  o.Kostenstelle = "";
  o.nurEinePersNr = "99";
  fenster.antworten = {false, false};
  EXPECT_EQ(Lauf(o), VerteilerEnde::FensterSchliessen);
  EXPECT_EQ(fenster.Zaehle("Meldung Kein Dienstnehmer mit dieser PersonalNr vorhanden!"), 1u);
  EXPECT_EQ(fenster.Zaehle("Zeigen"), 0u);
  EXPECT_EQ(fenster.Zaehle("Meldung HINWEIS"), 0u);
  o.nurEinePersNr = "12";
  Lauf(o);
  EXPECT_EQ(fenster.Zaehle("Zeigen 7/8 quer"), 1u);
}

// The leave and time accounts belong to the edition's year, whatever year the hidden year field
// holds: the 2023 edition in 2026 prints the accounts of 2023, with the balance of the years before.
TEST_F(Verteiler, UrlaubskontenImJahrDerAusgabe) {
  BerichtsGeneratorenRegistrieren();
  PersonalSatz p = PersonalSatz::Neu(12);
  p.SetzeFamName("Muster");
  auto lauf = [](int jahr, int monat, int urlaub) {
    AbrechnungsSatz r = AbrechnungsSatz::Neu();
    r.SetzePersNr(12);
    r.SetzeMonat(monat);
    r.SetzeJahr(jahr);
    r.SetzeUrlaubsKontoTage(urlaub);
    return std::string(reinterpret_cast<const char*>(r.Daten()), r.Groesse());
  };
  Schreiben(ordner_ / "DEMO.PER", std::string(reinterpret_cast<const char*>(p.Daten()), p.Groesse()));
  Schreiben(ordner_ / "DEMO.ABR", lauf(2022, 11, 5) + lauf(2023, 3, 2) + lauf(2026, 1, 7));
  DruckOptionen o = Optionen(b::UrlaubZeitkonten, 2023);
  o.Jahr = "2026";
  Lauf(o, 2023);
  const std::string bericht = Lesen(ordner_ / "varn.doc");
  EXPECT_NE(bericht.find("F\xfcr den Zeitraum von: 1 bis 12 2023"), std::string::npos) << bericht;
  EXPECT_NE(bericht.find("    Anfangsstand:        5.00"), std::string::npos) << bericht;
  EXPECT_NE(bericht.find("   3                     2.00"), std::string::npos) << bericht;
  EXPECT_NE(bericht.find("    Gesamt:              7.00"), std::string::npos) << bericht;
  EXPECT_EQ(fenster.Zaehle("Zeigen 10/10"), 1u);
}

TEST_F(Verteiler, BelegteDateiDerVorpruefungHaeltAn) {
  GeneratorRegistrieren(g::ListeOhneAbrechnung, [this](const BerichtsAufruf& a) {
    aufrufe.push_back({"ListeOhneAbrechnung", a});
    return BerichtsErgebnis{{"Abrechnungsdatei wird gerade verwendet"}, "", false};
  });
  DruckOptionen o = Optionen(b::Lohnabrechnung);
  Lauf(o);
  EXPECT_EQ(aufrufe.size(), 1u);  // no report on a busy file
  EXPECT_EQ(fenster.Zaehle("Meldung Abrechnungsdatei wird gerade verwendet"), 1u);
  EXPECT_EQ(fenster.Zaehle("Zeigen"), 0u);
}

TEST_F(Verteiler, VorpruefungDetailsZeigen) {
  vorpruefungSatz = "1 Dienstnehmer";
  fenster.antworten = {true};
  DruckOptionen o = Optionen(b::Lohnabrechnung);
  Lauf(o);
  EXPECT_EQ(fenster.Zaehle("Liste"), 1u);
  EXPECT_EQ(aufrufe.size(), 2u);  // the report runs after the list
}

// The monthly notification from the options window: both calls of the table, the ELDA file, the
// folder question, the listing in the viewer; with the payroll file busy its message instead of
// the question.
TEST_F(Verteiler, MBGMMitOrdnerfrage) {
  BerichtsGeneratorenRegistrieren();
  PersonalSatz p = PersonalSatz::Neu(12);
  p.SetzeFamName("Muster");
  p.SetzemBSGR("B001");
  AbrechnungsSatz r = AbrechnungsSatz::Neu();
  r.SetzePersNr(12);
  r.SetzeMonat(3);
  r.SetzeJahr(2022);
  r.SetzeSVBeitragsgrundlage(2000);
  r.SetzemBSGR("B001");
  r.SetzemBGMSatzLfd(*Dezimal::AusText("18,12"));
  DatenSchreiben(p, r);
  test::Dialogskript skript;
  skript.Nein();
  DruckOptionen o = Optionen(b::MBGM);
  o.MonatBis = "3";
  o.Kostenstelle = "";
  o.ELDADatei = true;
  fenster.startDatum = "01032022";  // the program started before today (the clock says 7 March)
  EXPECT_EQ(Lauf(o), VerteilerEnde::FensterSchliessen);
  EXPECT_TRUE(Da(ordner_ / "ELDA" / "DEMO_DN12-20220303.mBGM"));
  // The filing's creation date is the program's start date, as every filing of this run has it.
  const std::string datei = Lesen(ordner_ / "ELDA" / "DEMO_DN12-20220303.mBGM");
  EXPECT_NE(datei.find("01032022"), std::string::npos);
  EXPECT_EQ(datei.find("07032022"), std::string::npos);
  EXPECT_EQ(skript.texte(), std::vector<std::string>{ELDA_FRAGE_MBGM});
  EXPECT_EQ(fenster.Zaehle("Zeigen 10/10"), 1u);
  EXPECT_NE(Lesen(ordner_ / "varn.doc").find("VSUM Summe der Beitr\xE4ge"), std::string::npos);

  fs::remove(ordner_ / "DEMO.ABR");
  fenster.ablauf.clear();
  Lauf(o);
  EXPECT_EQ(skript.texte().size(), 1u);  // no second question
  EXPECT_EQ(fenster.Zaehle("Meldung Abrechnungsdatei wird gerade verwendet"), 1u);
  EXPECT_EQ(fenster.Zaehle("Zeigen 10/10"), 1u);
}

// Both annual keys run the wage slips from the options window: the wage-slip report files the
// wage slips in "ELDA" and offers the amounts list, the address report files the addresses and
// keeps the wage slips in its work file; neither shows a report.
TEST_F(Verteiler, LohnzettelUndArbeitsstaette) {
  BerichtsGeneratorenRegistrieren();
  PersonalSatz p = PersonalSatz::Neu(12);
  p.SetzeFamName("Muster");
  p.SetzeSVNr("1234010180");
  AbrechnungsSatz r = AbrechnungsSatz::Neu();
  r.SetzePersNr(12);
  r.SetzeMonat(3);
  r.SetzeJahr(2022);
  r.SetzeBrutto(2000);
  DatenSchreiben(p, r);
  test::Dialogskript skript;
  skript.Nein();
  skript.Nein();
  DruckOptionen o = Optionen(b::LohnzettelElda);
  o.MonatVon = "1";
  o.MonatBis = "12";
  o.LohnzettelSatzart = "Korrektur Lohnzettel";
  EXPECT_EQ(Lauf(o), VerteilerEnde::FensterSchliessen);
  EXPECT_TRUE(Da(ordner_ / "ELDA" / "DEMO_DN1220220112_KOR.LF"));
  EXPECT_TRUE(Da(ordner_ / "ELDA" / "DEMO_DN12_20220112_KOR.ADR"));
  EXPECT_TRUE(Da(ordner_ / "LZ.TXT"));
  EXPECT_EQ(skript.texte(), (std::vector<std::string>{LZ_FRAGE, ELDA_FRAGE_LOHNZETTEL}));
  EXPECT_EQ(fenster.Zaehle("Zeigen"), 0u);

  skript.Nein();
  o = Optionen(b::Arbeitsstaette);
  o.MonatVon = "1";
  o.MonatBis = "12";
  o.nurEinePersNr = "";
  o.LohnzettelSatzart = "Storno Adresse Arbeitsstätte";
  Lauf(o);
  EXPECT_TRUE(Da(ordner_ / "ELDA" / "DEMO20220112_STO.ADR"));
  EXPECT_TRUE(Da(ordner_ / "tmpLFFile.dat"));
  EXPECT_EQ(skript.texte().size(), 3u);  // only the folder question
  EXPECT_EQ(skript.texte().back(), ELDA_FRAGE_LOHNZETTEL);
  EXPECT_EQ(fenster.Zaehle("Zeigen"), 0u);
}

// A record file whose length is not a whole number of records has lost the end of its last
// record. Every report that reads it says so once, by the file's name; nothing is written from
// it (no report shown, no ELDA or XML file) and the status line is emptied.
TEST_F(Verteiler, UnvollstaendigeDateiEinmalGenanntUndNichtsDarausGeschrieben) {
  BerichtsGeneratorenRegistrieren();
  PersonalSatz p = PersonalSatz::Neu(12);
  p.SetzeFamName("Muster");
  p.SetzeSVNr("1234010180");
  p.SetzemBSGR("B001");
  AbrechnungsSatz r = AbrechnungsSatz::Neu();
  r.SetzePersNr(12);
  r.SetzeJahr(2022);
  r.SetzeBrutto(2000);
  r.SetzemBSGR("B001");
  auto bytes = [](const auto& s) { return std::string(reinterpret_cast<const char*>(s.Daten()), s.Groesse()); };
  std::string abr;
  for (int m = 1; m <= 12; ++m) {
    r.SetzeMonat(m);
    abr += bytes(r);
  }
  struct Fall {
    std::string_view key;
    const char* datei;  // the file that is torn
  };
  const Fall faelle[] = {
      {b::Lohnabrechnung, "DEMO.ABR"}, {b::Lohnkonten, "DEMO.ABR"},       {b::Betriebssummenblatt, "DEMO.ABR"},
      {b::MBGM, "DEMO.ABR"},           {b::LohnzettelElda, "DEMO.ABR"},   {b::KommStErklaerung, "DEMO.ABR"},
      {b::LstDbDzKommSt, "DEMO.ABR"},  {b::DNDatenGesamt, "DEMO.PER"},    {b::Lohnabrechnung, "DEMO.PER"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::string(f.key) + " " + f.datei);
    fs::remove_all(ordner_);
    fs::create_directories(ordner_);
    DatenSchreiben(p, r);
    Schreiben(ordner_ / "DEMO.ABR", abr);
    // December's run cut off half-way.
    const fs::path torn = ordner_ / f.datei;
    Schreiben(torn, Lesen(torn).substr(0, Lesen(torn).size() - 1000));
    fenster.ablauf.clear();
    test::Dialogskript skript;  // no question is scripted: none may come
    DruckOptionen o = Optionen(f.key);
    o.MonatVon = "12";
    o.MonatBis = "12";
    o.nurEinePersNr = "";
    o.Kostenstelle = "";
    o.nurStandort = "";
    o.DGA = false;
    o.Kommunalst = "3";
    o.ELDADatei = true;
    EXPECT_EQ(Lauf(o), VerteilerEnde::FensterSchliessen);
    std::vector<std::string> meldungen;
    for (const auto& a : fenster.ablauf)
      if (a.rfind("Meldung ", 0) == 0) meldungen.push_back(a.substr(8));
    EXPECT_EQ(meldungen, std::vector<std::string>{UnvollstaendigText(f.datei)});
    EXPECT_TRUE(skript.texte().empty()) << ::testing::PrintToString(skript.texte());
    EXPECT_EQ(fenster.Zaehle("Zeigen"), 0u);
    EXPECT_EQ(fenster.Zaehle("Liste"), 0u);
    EXPECT_EQ(fenster.ablauf.back(), "Status ");
    EXPECT_FALSE(Da(ordner_ / "ELDA"));
    EXPECT_FALSE(Da(ordner_ / "XML"));
    EXPECT_FALSE(Da(ordner_ / "LZ.TXT"));
    EXPECT_TRUE(Lesen(ordner_ / "varn.doc").empty());
  }
}

// A stored amount beyond the exact range stops the report that meets it: the message names the
// run and the field by its name in both report families, the status line is emptied and no
// report is shown.
TEST_F(Verteiler, BeschaedigterBetragNenntSeinFeldUndLeertDieStatuszeile) {
  BerichtsGeneratorenRegistrieren();
  PersonalSatz p = PersonalSatz::Neu(12);
  p.SetzeFamName("Muster");
  AbrechnungsSatz r = AbrechnungsSatz::Neu();
  r.SetzePersNr(12);
  r.SetzeMonat(3);
  r.SetzeJahr(2022);
  r.Daten()[AbrechnungsSatz::Brutto_Offset] = 0xFF;
  for (std::string_view key : {b::Lohnabrechnung, b::Lohnkonten, b::LohnkontenDetails, b::LstDbDzKommSt}) {
    SCOPED_TRACE(std::string(key));
    DatenSchreiben(p, r);
    fenster.ablauf.clear();
    DruckOptionen o = Optionen(key);
    o.MonatBis = "3";
    o.Kostenstelle = "";
    Lauf(o);
    ASSERT_EQ(fenster.Zaehle("Meldung "), 1u) << ::testing::PrintToString(fenster.ablauf);
    EXPECT_EQ(fenster.Zaehle("Meldung Beschädigter Datensatz: Abrechnung 3/2022 (Teilabrechnung 0) des "
                             "Dienstnehmers 12, Feld Brutto:"),
              1u)
        << ::testing::PrintToString(fenster.ablauf);
    EXPECT_EQ(fenster.Zaehle("Zeigen"), 0u);
    EXPECT_EQ(fenster.ablauf.back(), "Status ");
  }
}

// The municipal-tax declaration from the options window: the report in the viewer, the XML file
// in the folder "XML" and, with "XML-Datei erstellen" ticked, the offer to open that folder.
TEST_F(Verteiler, KommunalsteuererklaerungMitXMLDatei) {
  BerichtsGeneratorenRegistrieren();
  AdressSatz dg;
  dg.SetzeNummer(1);
  dg.SetzeText(AdressSatz::Name, "Muster GmbH");
  dg.SetzeText(AdressSatz::Ort, "Wien");
  dg.SetzePlz(1010);
  dg.SetzeText(AdressSatz::Blz, "90101");      // municipality code
  dg.SetzeText(AdressSatz::Notiz, "07");       // tax office
  dg.SetzeText(AdressSatz::Fax1, "123/4567");  // tax number
  PersonalSatz p = PersonalSatz::Neu(12);
  AbrechnungsSatz r = AbrechnungsSatz::Neu();
  r.SetzePersNr(12);
  r.SetzeMonat(3);
  r.SetzeJahr(2022);
  r.SetzeBrutto(2000);
  AdressSatz leer = InitDienstgeberDaten();
  auto bytes = [](const auto& s) { return std::string(reinterpret_cast<const char*>(s.Daten()), s.Groesse()); };
  Schreiben(ordner_ / "DEMO.ADR", bytes(leer) + bytes(dg));
  DatenSchreiben(p, r);
  test::Dialogskript skript;
  skript.Ja();
  DruckOptionen o = Optionen(b::KommStErklaerung);
  o.nurStandort = "";
  o.DGA = false;
  o.Kommunalst = "3";
  o.ELDADatei = true;
  Lauf(o);
  const fs::path xml = ordner_ / "XML" / "DEMO_KommSt20220.XML";
  EXPECT_NE(Lesen(xml).find("<GESAMT_STEUER type=\"kz\">60.00</GESAMT_STEUER>"), std::string::npos);
  EXPECT_EQ(skript.texte(), std::vector<std::string>{XML_ORDNER_FRAGE});
  ASSERT_EQ(skript.dienste.shell.Aufrufe.size(), 1u);
  EXPECT_EQ(skript.dienste.shell.Aufrufe[0].ziel, (ordner_ / "XML").string());
  EXPECT_EQ(fenster.Zaehle("Zeigen 10/10"), 1u);
  EXPECT_NE(Lesen(ordner_ / "varn.doc").find("Summen:"), std::string::npos);

  // Unticked: the file is written all the same, and nothing is asked.
  o.ELDADatei = false;
  fs::remove(xml);
  Lauf(o);
  EXPECT_TRUE(Da(xml));
  EXPECT_EQ(skript.texte().size(), 1u);
  EXPECT_EQ(Lesen(ordner_ / "PaketNr.dat"), "2");
}

}  // namespace
}  // namespace tessra
