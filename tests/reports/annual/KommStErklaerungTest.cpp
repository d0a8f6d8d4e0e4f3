// Municipal-tax declaration and its XML file against hand-written reports and
// files; every XML file is also checked against the ministry's schema.
#include "reports/annual/KommStErklaerung.h"

#include <sys/wait.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <numeric>

#include "platform/Uhr.h"
#include "reports/annual/KommStXML.h"
#include "store/Satzdatei.h"
#include "tests/reports/annual/Fixtur.h"

namespace tessra::test {
namespace {

namespace fs = std::filesystem;

Dezimal D(const char* t) { return *Dezimal::AusText(t); }

// xmllint against the schema copy kept beside this test; "" when the file validates.
std::string SchemaFehler(const fs::path& xml) {
  const fs::path xsd = Faelle().parent_path() / "BMF_XSD_Schema_KommSt1_KommSt2.xsd";
  const fs::path aus = xml.string() + ".xmllint";
  const std::string befehl =
      "xmllint --noout --schema '" + xsd.string() + "' '" + xml.string() + "' >'" + aus.string() + "' 2>&1";
  int rc = std::system(befehl.c_str());
  std::string text = DateiText(aus);
  fs::remove(aus);
  return rc == 0 ? "" : "xmllint " + std::to_string(WEXITSTATUS(rc)) + ": " + text;
}

DGAWerte Vorgaben() {
  DGAWerte w{};
  const char* wochen[] = {"5", "4", "5", "4", "5", "4", "5", "4", "4", "5", "4", "4"};
  for (int m = 1; m <= 12; ++m) {
    w[size_t(12 + m - 1)] = Dezimal(1);
    w[size_t(24 + m - 1)] = Dezimal(2);
    w[size_t(36 + m - 1)] = D(wochen[m - 1]);
  }
  return w;
}

class KommSt : public BerichtFall {
 protected:
  void SetUp() override {
    BerichtFall::SetUp();
    SetzeTestUhr(Zeitpunkt{2023, 2, 15, 9, 30, 5});
  }
  void TearDown() override {
    SetzeTestUhr(std::nullopt);
    BerichtFall::TearDown();
  }
  KommStOptionen Optionen(const char* satz, int32_t standort = 0) const {
    KommStOptionen o;
    o.stem = stem;
    o.jahr = 2022;
    o.satz = D(satz);
    o.standort = standort;
    o.dg = dg;
    o.berichtDatei = bericht();
    return o;
  }
  fs::path Zaehler() const { return dir / "PaketNr.dat"; }
  std::string Xml(const fs::path& p) const { return DateiText(p); }
};

TEST_F(KommSt, ErklaerungUndXMLWieVorgegeben) {
  struct {
    const char* fall;
    const char* satz;
    int32_t standort;
    bool marker;
    const char* xml;  // expected file under XML/, "" when none is written
    std::vector<std::string> meldungen;
  } faelle[] = {
      // Limits of the allowance, every amount of the wage sum, partial and deregistered runs, other years.
      {"komm_jahr", "3", 0, false, "DEMO_KommSt20220.XML", {}},
      // Site 4: its employees only; the marker file turns the allowance off; the transmitter's number.
      {"komm_standort", "2,5", 4, true, "DEMO_KommSt20224.XML", {}},
      // The whole employer: each municipality with its base and tax, the allowance split by wage sums.
      {"komm_gemeinden", "3", 0, false, "DEMO_KommSt20220.XML",
       {"Für den Standort Nr. \"7\" existieren keine Standort-Daten, daher werden seine Dienstnehmer der Gemeinde "
        "des Dienstgebers zugerechnet!"}},
  };
  for (const auto& f : faelle) {
    dg = {};
    Eingabe(f.fall);
    fs::remove(Zaehler());
    if (f.marker) std::ofstream(dir / "DEMO_ohneFreibKommSt.opt") << "1";
    KommStErgebnis e = KommStErklaerung(Optionen(f.satz, f.standort));
    fs::remove(dir / "DEMO_ohneFreibKommSt.opt");
    EXPECT_EQ(e.meldungen, f.meldungen) << f.fall;
    Vergleiche(f.fall);
    const fs::path soll = Faelle() / f.fall / "XML" / f.xml;
    EXPECT_EQ(e.xmlDatei, dir / "XML" / f.xml);
    EXPECT_EQ(Xml(e.xmlDatei), DateiText(soll)) << f.fall;
    EXPECT_EQ(SchemaFehler(e.xmlDatei), "");
    EXPECT_EQ(SchemaFehler(soll), "");
    EXPECT_EQ(DateiText(Zaehler()), "1");
  }
}

// The levy layout; a site without a site record takes the employer's address
// without a municipality code, which the upload needs: no XML file.
TEST_F(KommSt, MitDienstgeberabgabeUndStandortOhneDaten) {
  Eingabe("komm_dga");
  KommStOptionen o = Optionen("3", 9);
  o.ausgabeJahr = 2023;
  o.dga = true;
  o.dgaWerte = Vorgaben();
  o.dgaWerte[12] = Dezimal(2);      // January: two liable employments,
  o.dgaWerte[36] = D("4,33");       // 4.33 weeks,
  o.dgaWerte[48] = Dezimal(1);      // one without levy: (4.33 * 2 - 1) * 2.00 = 15.32
  o.dgaWerte[1] = Dezimal(1);       // February: one exempt,
  o.dgaWerte[13] = Dezimal(3);      // three liable
  KommStErgebnis e = KommStErklaerung(o);
  ASSERT_EQ(e.meldungen.size(), 2u);
  EXPECT_EQ(e.meldungen[0],
            "Für den Standort Nr. \"9\" existieren keine Standort-Daten, daher wird der Bericht mit der Adresse der "
            "Dienstgeberdaten erstellt!");
  EXPECT_EQ(e.meldungen[1],
            "Die XML-Datei für FinanzOnline wurde nicht erstellt, diese Angaben fehlen oder sind ungültig:\n"
            "- Gemeindekennzahl (5 Ziffern): \"\"");
  Vergleiche("komm_dga");
  EXPECT_TRUE(e.xmlDatei.empty());
  EXPECT_FALSE(fs::exists(dir / "XML" / "DEMO_KommSt20229.XML"));
  EXPECT_FALSE(fs::exists(Zaehler()));
}

// A rate of 0 or below, or a busy record file: a message and an empty work
// file; neither the XML file nor the counter is touched.
TEST_F(KommSt, AbbruchOhneXMLUndOhneZaehler) {
  Eingabe("komm_jahr");
  std::ofstream(Zaehler()) << "5";
  std::ofstream(bericht()) << "alter Bericht";
  for (const auto& [satz, meldung] : {std::pair{"0", "Kommunalsteuersatz darf nicht 0 sein!"},
                                      std::pair{"-0,01", "Kommunalsteuersatz darf nicht < 0 sein!"}}) {
    KommStErgebnis e = KommStErklaerung(Optionen(satz));
    EXPECT_EQ(e.meldungen, std::vector<std::string>{meldung});
    EXPECT_EQ(DateiText(bericht()), "");
  }
  for (const char* ext : {"ABR", "PER"}) {
    Satzdatei halter(Datei(ext), 1, Satzdatei::Art::Aendern);
    KommStErgebnis e = KommStErklaerung(Optionen("3"));
    EXPECT_EQ(e.meldungen, std::vector<std::string>{std::string(ext) == "ABR" ? MELDUNG_ABR_BELEGT
                                                                                : MELDUNG_PER_BELEGT});
    EXPECT_EQ(DateiText(bericht()), "");
  }
  EXPECT_FALSE(fs::exists(dir / "XML"));
  EXPECT_EQ(DateiText(Zaehler()), "5");
}

class KommStXml : public KommSt {
 protected:
  KommStXMLDaten Daten() const {
    KommStXMLDaten d;
    d.datenordner = dir;
    d.kurzname = "DEMO";
    d.jahr = 2022;
    d.bemessung = D("1234,565");
    d.steuer = Dezimal(0);
    d.gemeindeKz = "90101";
    d.plz = "1010";
    d.ort = "Wien";
    d.finanzamtNr = "07";
    d.steuerNr = "123/4567";
    return d;
  }
  std::string Zeile(const std::string& xml, const std::string& tag) const {
    size_t a = xml.find("<" + tag);
    return a == std::string::npos ? "" : xml.substr(a, xml.find("\r\n", a) - a);
  }
};

// The counter goes 1, 2, ... and the package numbers 31, 32, ... 310.
TEST_F(KommStXml, PaketzaehlerFolge) {
  std::vector<std::string> meldungen;
  for (int lauf = 1; lauf <= 10; ++lauf) {
    fs::path p = KommStXMLSchreiben(Daten(), meldungen);
    EXPECT_EQ(Zeile(Xml(p), "PAKET_NR"), "<PAKET_NR>3" + std::to_string(lauf) + "</PAKET_NR>");
    EXPECT_EQ(DateiText(Zaehler()), std::to_string(lauf));
  }
  EXPECT_TRUE(meldungen.empty());
  EXPECT_FALSE(fs::exists(dir / "PaketNr.dat.tmp"));
  EXPECT_EQ(SchemaFehler(KommStXMLDatei(Daten())), "");
}

// A counter held by another user or with bad content is reported and kept; no file is written.
TEST_F(KommStXml, ZaehlerBelegtOderUngueltig) {
  std::vector<std::string> meldungen;
  std::ofstream(Zaehler()) << "41";
  {
    Satzdatei halter(Zaehler(), 1, Satzdatei::Art::Aendern);
    EXPECT_TRUE(KommStXMLSchreiben(Daten(), meldungen).empty());
  }
  EXPECT_EQ(DateiText(Zaehler()), "41");
  for (const char* inhalt : {"", "4x", "123456789"}) {
    std::ofstream(Zaehler(), std::ios::trunc) << inhalt;
    EXPECT_TRUE(KommStXMLSchreiben(Daten(), meldungen).empty()) << inhalt;
    EXPECT_EQ(DateiText(Zaehler()), inhalt);
  }
  ASSERT_EQ(meldungen.size(), 4u);
  EXPECT_EQ(meldungen[0], "Die XML-Datei für FinanzOnline wurde nicht erstellt: \"PaketNr.dat\" wird gerade "
                          "verwendet. Bitte versuchen Sie es später noch einmal.");
  EXPECT_EQ(meldungen[2], "Die XML-Datei für FinanzOnline wurde nicht erstellt: \"PaketNr.dat\" enthält keinen "
                          "gültigen Paketzähler (\"4x\"). Bitte prüfen Sie die Datei.");
  EXPECT_FALSE(fs::exists(dir / "XML" / "DEMO_KommSt20220.XML"));
}

// The counter moves only with a written file: an XML file that cannot be written (a folder at its
// name) leaves the counter where it was, and the next written file takes the next number.
TEST_F(KommStXml, ZaehlerBleibtOhneGeschriebeneDatei) {
  std::ofstream(Zaehler()) << "7";
  const fs::path xml = KommStXMLDatei(Daten());
  fs::create_directories(xml / "besetzt");
  std::vector<std::string> fehler;
  EXPECT_TRUE(KommStXMLSchreiben(Daten(), fehler).empty());
  ASSERT_EQ(fehler.size(), 1u);
  EXPECT_EQ(fehler[0].rfind("Die XML-Datei \"" + xml.string() + "\" kann nicht geschrieben werden", 0), 0u) << fehler[0];
  EXPECT_EQ(meldungen, std::vector<std::string>{"Die Datei DEMO_KommSt20220.XML ist eine Verknüpfung oder keine "
                                                "gewöhnliche Datei und wird nicht verwendet."});
  EXPECT_EQ(DateiText(Zaehler()), "7");
  fs::remove_all(xml);
  std::string nr;
  EXPECT_EQ(KommStXMLSchreiben(Daten(), fehler, &nr), xml);
  EXPECT_EQ(nr, "38");
  EXPECT_EQ(DateiText(Zaehler()), "8");
}

// Four processes write the XML file of one employer and year at the same time, each 40 times: the
// counter ends at the number of files written, and no package number is given twice.
TEST_F(KommStXml, VierProzesseZaehlenLueckenlos) {
  constexpr int PROZESSE = 4, LAEUFE = 40;
  int los[2], ergebnis[2];
  ASSERT_EQ(::pipe(los), 0);
  ASSERT_EQ(::pipe(ergebnis), 0);
  std::vector<pid_t> kinder;
  for (int k = 0; k < PROZESSE; ++k) {
    pid_t pid = ::fork();
    if (pid == 0) {
      ::close(los[1]);
      ::close(ergebnis[0]);
      // However long a loaded machine keeps the others at it: this test is about the numbers.
      SetzeSperrWartezeit(std::chrono::seconds(60));
      char c;
      if (::read(los[0], &c, 1) != 1) ::_exit(1);  // all start together
      for (int i = 0; i < LAEUFE; ++i) {
        std::vector<std::string> m;
        std::string nr;
        if (KommStXMLSchreiben(Daten(), m, &nr).empty()) ::_exit(2);
        int32_t n = std::stoi(nr.substr(1));
        if (::write(ergebnis[1], &n, sizeof n) != sizeof n) ::_exit(3);
      }
      ::_exit(0);
    }
    kinder.push_back(pid);
  }
  ::close(los[0]);
  ::close(ergebnis[1]);
  ASSERT_EQ(::write(los[1], std::string(PROZESSE, 'g').data(), PROZESSE), PROZESSE);
  std::vector<int32_t> nummern;
  int32_t n;
  while (::read(ergebnis[0], &n, sizeof n) == sizeof n) nummern.push_back(n);
  for (pid_t pid : kinder) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
  ::close(los[1]);
  ::close(ergebnis[0]);
  std::sort(nummern.begin(), nummern.end());
  std::vector<int32_t> lueckenlos(PROZESSE * LAEUFE);
  std::iota(lueckenlos.begin(), lueckenlos.end(), 1);
  EXPECT_EQ(nummern, lueckenlos);
  EXPECT_EQ(DateiText(Zaehler()), std::to_string(PROZESSE * LAEUFE));
  const std::string xml = Xml(KommStXMLDatei(Daten()));  // one whole file, the last writer's
  EXPECT_EQ(Zeile(xml, "PAKET_NR"), "<PAKET_NR>3" + std::to_string(PROZESSE * LAEUFE) + "</PAKET_NR>");
  EXPECT_EQ(SchemaFehler(KommStXMLDatei(Daten())), "");
}

// Identification, amounts, escaping and encoding of what goes into the file.
TEST_F(KommStXml, Werte) {
  struct {
    const char* uebermittler;
    const char* ort;
    const char* ident;
    const char* gem;  // as the bytes of the line
  } faelle[] = {
      {"12-345-678 9", "Wien", "123456789", "<GEM>Wien</GEM> "},      // nine digits between separators
      {"12345678", "Pöllau", "071234567", "<GEM>P\xF6llau</GEM> "},   // eight: the tax numbers; Latin-1 byte
      {"1234567890", "Maria Alm a. St.", "071234567", "<GEM>Maria Alm a. St.</GEM> "},
      {"", "D'Orf (Ost)", "071234567", "<GEM>D&apos;Orf (Ost)</GEM> "},
  };
  for (const auto& f : faelle) {
    KommStXMLDaten d = Daten();
    d.uebermittlerStNr = f.uebermittler;
    d.ort = f.ort;
    std::vector<std::string> meldungen;
    fs::path p = KommStXMLSchreiben(d, meldungen);
    EXPECT_TRUE(meldungen.empty()) << f.uebermittler;
    std::string x = Xml(p);
    EXPECT_EQ(Zeile(x, "IDENTIFIKATIONSBEGRIFF"), "<IDENTIFIKATIONSBEGRIFF>" + std::string(f.ident) +
                                                      "</IDENTIFIKATIONSBEGRIFF>");
    EXPECT_EQ(Zeile(x, "FASTNR"), "<FASTNR>071234567</FASTNR>");
    EXPECT_EQ(Zeile(x, "GEM>"), f.gem);
    EXPECT_EQ(Zeile(x, "GESAMT_BMG"), "<GESAMT_BMG type=\"kz\">1234.57</GESAMT_BMG>");
    EXPECT_EQ(Zeile(x, "STEUER "), "<STEUER type=\"kz\">0.00</STEUER>");
    EXPECT_EQ(x.find("RUECK"), std::string::npos);
    EXPECT_EQ(SchemaFehler(p), "") << f.ort;
  }
}

// What the upload refuses is listed; nothing is written and the counter stays.
TEST_F(KommStXml, UngueltigeWerteGemeldet) {
  KommStXMLDaten d = Daten();
  d.finanzamtNr = "";
  d.steuerNr = "1234567";
  d.uebermittlerStNr = "999999999";
  d.gemeindeKz = "9010";
  d.plz = "A-1010";
  d.ort = "Wien 10 & Co";
  std::vector<std::string> meldungen;
  EXPECT_TRUE(KommStXMLSchreiben(d, meldungen).empty());
  EXPECT_EQ(meldungen, std::vector<std::string>{
                           "Die XML-Datei für FinanzOnline wurde nicht erstellt, diese Angaben fehlen oder sind "
                           "ungültig:\n"
                           "- Finanzamtsnummer und Steuernummer (zusammen 9 Ziffern): \"\" \"1234567\"\n"
                           "- Steuernummer des Übermittlers (9 Ziffern): \"999999999\"\n"
                           "- Gemeindekennzahl (5 Ziffern): \"9010\"\n"
                           "- Postleitzahl (4 Ziffern): \"A-1010\"\n"
                           "- Ort (1 bis 40 Buchstaben, keine Ziffern): \"Wien 10 & Co\""});
  EXPECT_FALSE(fs::exists(Zaehler()));
  EXPECT_FALSE(fs::exists(dir / "XML"));
  d = Daten();
  d.ort = std::string(41, 'a');
  EXPECT_EQ(KommStXMLMaengel(d).size(), 1u);
}

// Several municipalities: one GEMEINDE each, the totals the sums of what is written for them; what
// the upload refuses names the municipality it belongs to.
TEST_F(KommStXml, MehrereGemeinden) {
  KommStXMLDaten d = Daten();
  d.gemeinden = {{"90101", "1010", "Wien", D("1000,005"), D("30,0015"), "die Gemeinde des Dienstgebers"},
                 {"30201", "2700", "Wiener Neustadt", D("1000,005"), D("30,0015"), "Standort Nr. 4"}};
  std::vector<std::string> meldungen;
  const std::string x = Xml(KommStXMLSchreiben(d, meldungen));
  EXPECT_TRUE(meldungen.empty());
  EXPECT_EQ(Zeile(x, "GESAMT_BMG"), "<GESAMT_BMG type=\"kz\">2000.02</GESAMT_BMG>");
  EXPECT_EQ(Zeile(x, "GESAMT_STEUER"), "<GESAMT_STEUER type=\"kz\">60.00</GESAMT_STEUER>");
  const size_t zweite = x.find("<GEMEINDE>", x.find("<GEMEINDE>") + 1);
  ASSERT_NE(zweite, std::string::npos);
  EXPECT_EQ(Zeile(x.substr(zweite), "GD"), "<GD>30201</GD>");
  EXPECT_EQ(Zeile(x.substr(zweite), "BMG "), "<BMG type=\"kz\">1000.01</BMG>");
  EXPECT_EQ(SchemaFehler(KommStXMLDatei(d)), "");

  d.gemeinden[1].gemeindeKz = "";
  d.gemeinden[1].ort = "Wr. Neustadt 2";
  EXPECT_EQ(KommStXMLMaengel(d), (std::vector<std::string>{
                                     "Gemeindekennzahl (5 Ziffern) für Standort Nr. 4: \"\"",
                                     "Ort (1 bis 40 Buchstaben, keine Ziffern) für Standort Nr. 4: \"Wr. Neustadt 2\""}));
}

TEST(KommStXmlName, DateinameAusKurznameJahrUndStandort) {
  KommStXMLDaten d;
  d.datenordner = "/daten";
  d.kurzname = "DEMO";
  d.jahr = 2022;
  EXPECT_EQ(KommStXMLDatei(d), fs::path("/daten/XML/DEMO_KommSt20220.XML"));
  d.standort = 12;
  EXPECT_EQ(KommStXMLDatei(d), fs::path("/daten/XML/DEMO_KommSt202212.XML"));
}

}  // namespace
}  // namespace tessra::test
