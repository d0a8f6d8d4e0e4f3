// The report text: Windows-1252 with CR LF, form feeds, the number layouts, and
// a work file that is replaced only by a complete report.
#include "reports/Berichtstext.h"

#include "platform/Dateizugriff.h"
#include "tests/hilfen/VollerDatentraeger.h"
#include "tests/reports/annual/Fixtur.h"

namespace tessra::test {
namespace {

class Berichtstexte : public BerichtFall {};

TEST_F(Berichtstexte, Windows1252MitSeitenvorschub) {
  BerichtErgebnis e;
  {
    Berichtstext t(bericht());
    t.Zeile("Bezüge ÄÖÜ ß €");
    t.Seitenvorschub();
    t.Zeile();
    t.Zeile("x");
    t.Abschliessen(e);
  }
  EXPECT_TRUE(e.geschrieben);
  EXPECT_EQ(DateiText(bericht()), "Bez\xFCge \xC4\xD6\xDC \xDF \x80\r\n\f\r\nx\r\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "varn.doc.tmp"));
}

// A report that cannot be put in place leaves the old work file and says so;
// one abandoned half-way leaves no trace.
TEST_F(Berichtstexte, UnvollstaendigerBerichtErsetztNichts) {
  std::filesystem::create_directories(dir / "ordner" / "belegt");
  BerichtErgebnis e;
  {
    Berichtstext t(dir / "ordner");
    t.Zeile("neu");
    t.Abschliessen(e);
  }
  EXPECT_FALSE(e.geschrieben);
  ASSERT_EQ(e.meldungen.size(), 1u);
  EXPECT_EQ(e.meldungen[0].rfind("Der Bericht konnte nicht geschrieben werden. Die Datei ordner ", 0), 0u)
      << e.meldungen[0];
  EXPECT_TRUE(std::filesystem::is_directory(dir / "ordner" / "belegt"));
  EXPECT_FALSE(std::filesystem::exists(dir / "ordner.tmp"));

  { std::ofstream(bericht(), std::ios::binary) << "alt"; }
  { Berichtstext t(bericht()); t.Zeile("halb"); }
  EXPECT_EQ(DateiText(bericht()), "alt");
  EXPECT_FALSE(std::filesystem::exists(dir / "varn.doc.tmp"));
}

// A payroll file that ends before its last record is reached: a read error, said as such, and no records.
TEST_F(Berichtstexte, LesefehlerWirdGemeldet) {
  std::vector<AbrechnungsSatz> laeufe(2000, Lauf(1, 1, 2022));
  Schreibe<PersonalSatz>("PER", {DN(1)});
  Schreibe("ABR", laeufe);
  BerichtErgebnis e;
  Auswahl w;
  w.lauf = [&](const uint8_t*) {
    std::filesystem::resize_file(Datei("ABR"), AbrechnungsSatz::GROESSE);  // another program cuts the file
    return true;
  };
  Bestand b = BestandLesen(stem, "PER", "ABR", w, e);
  EXPECT_FALSE(b.ok);
  EXPECT_TRUE(b.laeufe.empty());
  EXPECT_TRUE(b.personal.empty());
  EXPECT_EQ(e.meldungen,
            std::vector<std::string>{
                "Die Datei DEMO.ABR konnte nicht gelesen werden (I/O-Fehler 5). Der Bericht wurde nicht erstellt."});
}

// A run whose amount lies beyond the exact range (a damaged file) is reported
// with the run, never summed; a link at the work file's temporary name is not
// written through.
TEST_F(Berichtstexte, BeschaedigterBetragUndLinkAmTemporaerenNamen) {
  AbrechnungsSatz a = AbrechnungsSatz::Neu();
  a.SetzePersNr(7);
  a.SetzeMonat(3);
  a.SetzeJahr(2023);
  a.Daten()[AbrechnungsSatz::Brutto_Offset] = 0xFF;
  try {
    tessra::Lauf l(a.Daten());
    ADD_FAILURE() << "read as " << l.Brutto.Text(2);
  } catch (const FeldBeschaedigt& f) {
    EXPECT_NE(std::string(f.what()).find("Abrechnung 3/2023 (Teilabrechnung 0) des Dienstnehmers 7, Feld Brutto"),
              std::string::npos)
        << f.what();
  }

  std::ofstream(dir / "fremd", std::ios::binary) << "fremd";
  std::filesystem::create_symlink(dir / "fremd", dir / "varn.doc.tmp");
  BerichtErgebnis e;
  {
    Berichtstext t(bericht());
    t.Zeile("x");
    t.Abschliessen(e);
  }
  EXPECT_TRUE(e.geschrieben);
  EXPECT_EQ(DateiText(dir / "fremd"), "fremd");
  EXPECT_EQ(DateiText(bericht()), "x\r\n");
}

TEST(Zahlen, MindestbreiteUndKaufmaennischGerundet) {
  struct {
    const char* wert;
    int breite, dez;
    const char* text;
  } faelle[] = {
      {"1234,5", 9, 2, "  1234.50"},   {"-0,004", 6, 2, "  0.00"},  {"0,125", 1, 2, "0.13"},
      {"-0,125", 1, 2, "-0.13"},       {"123456789,1", 9, 2, "123456789.10"}, {"2,5", 3, 0, "  3"},
      {"-1095", 8, 2, "-1095.00"},     {"0,000001", 12, 6, "    0.000001"},
  };
  for (auto f : faelle) EXPECT_EQ(Zahl(*Dezimal::AusText(f.wert), f.breite, f.dez), f.text) << f.wert;
  EXPECT_EQ(Ganz(-7, 3), " -7");
  EXPECT_EQ(Rechts("Öl", 4), "  Öl");
  EXPECT_EQ(Rechts("zulang", 3), "zulang");
}

using BerichtVoll = VollerDatentraeger;

// A report that does not fit on the disk: the last one stays in the work file, nothing is left
// behind, and the message says the disk is full (not an error number).
TEST_F(BerichtVoll, VollerDatentraegerWirdGenannt) {
  Schreiben("varn.doc", "alter Bericht");
  Begrenzen(4096);
  BerichtErgebnis e;
  {
    Berichtstext t("varn.doc");
    for (int i = 0; i < 2000; ++i) t.Zeile("Zeile " + std::to_string(i) + std::string(60, '.'));
    t.Abschliessen(e);
  }
  Freigeben();
  EXPECT_FALSE(e.geschrieben);
  EXPECT_EQ(e.meldungen, std::vector<std::string>{"Der Bericht konnte nicht geschrieben werden. " +
                                                  SchreibFehlerText("varn.doc", Fehler())});
  EXPECT_EQ(Lesen("varn.doc"), "alter Bericht");
  EXPECT_EQ(Dateien(), std::vector<std::string>{"varn.doc"});
}

}  // namespace
}  // namespace tessra::test
