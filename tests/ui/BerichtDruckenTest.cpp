#include "ui/fenster/BerichtDrucken.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <stdexcept>

#include "platform/Attrappen.h"
#include "tests/hilfen/Testordner.h"
#include "ui/fenster/DruckShow.h"
#include "ui/fenster/PDFAuswahlFormUnit.h"
#include "ui/fenster/sendenAnDruckerForm.h"

#include "tests/hilfen/PDFWerkzeuge.h"
#ifdef TESSRA_MIT_QT
#include <sys/resource.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

#include "platform/Dateizugriff.h"
#include "reports/monthly/Ueberweisungsliste.h"
#include "store/AbrechnungsSatz.h"
#include "store/PersonalSatz.h"
#include "store/Satzdatei.h"
#include "tests/hilfen/QtUmgebung.h"
#include "tests/hilfen/VollerDatentraeger.h"
#endif

namespace tessra {
namespace {

namespace fs = std::filesystem;

// Title, a heading block between two rulers, enough lines for a second page at size 10, then a
// form feed and enough lines for two more pages.
std::string Bericht() {
  std::string b = "Lohnkonto Muster GmbH\r\n_____ Kopf\r\nName      Betrag\r\n_____ Ende\r\n";
  for (int i = 1; i <= 100; ++i) b += "Zeile A" + std::to_string(i) + "\r\n";
  b += "\fZweiter Teil\r\n";
  for (int i = 1; i <= 100; ++i) b += "Zeile B" + std::to_string(i) + "\r\n";
  b += "Letzte Zeile ohne Ende";
  return b;
}

class BerichtDruck : public test::Datenordner {
 protected:
  attrappe::TestDienste d;
};

TEST_F(BerichtDruck, SeitenUndSchriftenImDruckauftrag) {
  BerichtDruckAuftrag a;
  a.bericht = Bericht();
  a.schriftgrad = "10";
  a.ordner = ordner_;
  ASSERT_TRUE(BerichtDrucken(a, d.drucker));
  ASSERT_EQ(d.drucker.Auftraege.size(), 1u);
  const auto& auftrag = d.drucker.Auftraege[0];
  EXPECT_EQ(auftrag.titel, "Tessra");
  ASSERT_EQ(auftrag.seiten.size(), 4u);
  auto texte = [&](size_t seite) {
    std::vector<std::string> t;
    for (const auto& x : auftrag.seiten[seite].texte) t.push_back(x.text);
    return t;
  };
  const auto& titel = auftrag.seiten[0].texte[0];
  EXPECT_EQ(titel.text, "Lohnkonto Muster GmbH");
  EXPECT_TRUE(titel.schrift.Fett);
  EXPECT_FALSE(auftrag.seiten[0].texte[1].schrift.Fett);
  EXPECT_EQ(texte(1)[0], "Seite: 2");
  EXPECT_EQ(texte(1)[1], "_____ Kopf");
  EXPECT_EQ(texte(2)[0], "Zweiter Teil");  // after the form feed: title, no heading, no number
  EXPECT_TRUE(auftrag.seiten[2].texte[0].schrift.Fett);
  EXPECT_EQ(texte(3)[0], "_____ Kopf");
  EXPECT_EQ(texte(3).back(), "Letzte Zeile ohne Ende");
}

// An empty report (a period without runs) says so instead of printing nothing or an empty page;
// the PDF export too.
TEST_F(BerichtDruck, LeererBerichtSagtEs) {
  for (const char* leer : {"", "\r\n", "  \r\n\f\r\n"}) {
    auto viewer = gui::Erzeuge<TDruckShowForm>(leer, false);
    viewer->Show();
    viewer->SpeedButton13->BenutzerKlick();  // "Bericht an den Drucker senden"
    Schreiben(ordner_ / PDFHinweisMarker, "x");
    viewer->SpeedButton11->BenutzerKlick();  // "Bericht als PDF speichern ..."
    viewer->Close();
  }
  EXPECT_TRUE(d.drucker.Auftraege.empty());
  EXPECT_EQ(d.dialoge.Meldungen(), std::vector<std::string>(6, "Keine Daten für diesen Bericht vorhanden."));
  EXPECT_TRUE(d.AllesAbgearbeitet()) << d.Offenes();
}

TEST_F(BerichtDruck, GroesseUndLogo) {
  BerichtDruckAuftrag a;
  a.bericht = "A\r\n";
  a.schriftgrad = "0";
  a.ordner = ordner_;
  EXPECT_FALSE(BerichtDrucken(a, d.drucker));
  EXPECT_EQ(d.dialoge.Meldungen(), std::vector<std::string>{"'0' ist keine gültige Schriftgröße (6 bis 18)"});
  EXPECT_TRUE(d.drucker.Auftraege.empty());

  a.schriftgrad = "10";
  a.logo = true;
  ASSERT_TRUE(BerichtDrucken(a, d.drucker));
  EXPECT_EQ(d.dialoge.Meldungen().back(), std::string(LogoFehltText));
  // The band stays: the title starts 20 mm lower than without the logo.
  EXPECT_NEAR(d.drucker.Auftraege[0].seiten[0].texte[0].y, (100 + 200 + 30 - 35) / 10.0, 1e-9);
  d.drucker.Abbrechen = true;  // the print dialog cancelled
  EXPECT_FALSE(BerichtDrucken(a, d.drucker));
}

// A payroll account as wide as the program writes it: 210 characters, net pay in the last column.
std::string BreiterBericht() {
  std::string b = "LOHNKONTEN 2023\r\n" + std::string(210, '_') + "\r\n";
  for (int i = 1; i <= 30; ++i) {
    std::string z = "Muster " + std::to_string(i);
    z.resize(196, ' ');
    b += z + "NETTO=" + std::to_string(1000 + i) + ".00\r\n";
  }
  return b;
}

// Where the viewer recommends landscape the print dialog starts so; a line wider than the page is
// drawn smaller until it fits, all lines by the same factor, the title apart.
TEST_F(BerichtDruck, BreiteZeilenWerdenNichtAbgeschnitten) {
  BerichtDruckAuftrag a;
  a.bericht = BreiterBericht();
  a.schriftgrad = "7";
  a.ordner = ordner_;
  const double punkte7 = 21 * 72.0 / 254.0;  // cell height 3 s in 0.1 mm
  struct Fall {
    bool quer;
    double breite;  // the page's width
    bool kleiner;   // drawn smaller than size 7
  };
  for (Fall f : {Fall{true, 297, false}, Fall{false, 210, true}}) {
    SCOPED_TRACE(f.quer);
    a.querformat = f.quer;
    d.drucker.Auftraege.clear();
    ASSERT_TRUE(BerichtDrucken(a, d.drucker));
    const auto& job = d.drucker.Auftraege.at(0);
    EXPECT_EQ(job.lage, f.quer ? Seitenlage::Querformat : Seitenlage::Hochformat);
    std::set<double> groessen;
    double rechts = 0;
    for (const auto& seite : job.seiten)
      for (const auto& t : seite.texte) {
        std::string sichtbar = t.text.substr(0, t.text.find_last_not_of(' ') + 1);
        double ende = t.x + double(sichtbar.size()) * t.schrift.Punkte * 0.6 * 0.3528;
        EXPECT_LE(ende, f.breite + 1e-9) << t.text;
        rechts = std::max(rechts, ende);
        if (!t.schrift.Fett) groessen.insert(t.schrift.Punkte);
      }
    EXPECT_EQ(groessen.size(), 1u);  // columns stay aligned
    if (f.kleiner) {
      EXPECT_LT(*groessen.begin(), punkte7);
      EXPECT_GT(rechts, f.breite - 1);  // no smaller than needed
    } else {
      EXPECT_DOUBLE_EQ(*groessen.begin(), punkte7);
    }
    // The title fits as it is.
    EXPECT_DOUBLE_EQ(job.seiten[0].texte[0].schrift.Punkte, 2 * punkte7);
  }
}

// A printer that notes, with every line it prints, what the progress window shows, and fails on a
// chosen page (a jammed printer throws; a spooler that refuses the document fails at the end).
class BeobachteterDrucker : public Drucker {
 public:
  int scheitertAufSeite = 0;  // 0: never
  bool beendenScheitert = false;
  std::vector<std::string> gesehen;  // the progress text at the first line of each page
  bool immerSichtbar = true;

  std::unique_ptr<Druckauftrag> Beginnen(const std::string& titel, bool mitDialog,
                                         Seitenlage lage = Seitenlage::Hochformat) override {
    auto job = innen.Beginnen(titel, mitDialog, lage);
    return job ? std::make_unique<Auftrag>(*this, std::move(job)) : nullptr;
  }
  std::vector<std::string> FesteSchriften() override { return {}; }
  attrappe::ProtokollDrucker innen;

 private:
  struct Auftrag : Druckauftrag {
    Auftrag(BeobachteterDrucker& d, std::unique_ptr<Druckauftrag> i) : d(d), i(std::move(i)) {}
    double SeitenBreiteMm() const override { return i->SeitenBreiteMm(); }
    double SeitenHoeheMm() const override { return i->SeitenHoeheMm(); }
    double ZeilenHoeheMm(const DruckSchrift& s) const override { return i->ZeilenHoeheMm(s); }
    double TextBreiteMm(const DruckSchrift& s, const std::string& t) const override { return i->TextBreiteMm(s, t); }
    void Text(double x, double y, const DruckSchrift& s, const std::string& t) override {
      auto* f = sendenAnDruckerForm;
      d.immerSichtbar = d.immerSichtbar && f && f->Visible();
      if (neueSeite) {
        neueSeite = false;
        d.gesehen.push_back(f ? f->InfoLabel->Caption() : "");
        if (static_cast<int>(d.gesehen.size()) == d.scheitertAufSeite) throw std::runtime_error("Papierstau");
      }
      i->Text(x, y, s, t);
    }
    void Bild(double x, double y, double b, double h, const std::filesystem::path& p) override { i->Bild(x, y, b, h, p); }
    void NeueSeite() override {
      neueSeite = true;
      i->NeueSeite();
    }
    bool Beenden() override { return i->Beenden() && !d.beendenScheitert; }
    BeobachteterDrucker& d;
    std::unique_ptr<Druckauftrag> i;
    bool neueSeite = true;
  };
};

// The progress window follows the pages while the job runs and is hidden afterwards, however the
// job ends; a cancelled print dialog never shows it.
TEST_F(BerichtDruck, FortschrittsfensterFolgtDenSeiten) {
  auto fenster = gui::Erzeuge<TsendenAnDruckerForm>();
  BerichtDruckAuftrag a;
  a.bericht = Bericht();
  a.schriftgrad = "10";
  a.ordner = ordner_;

  BeobachteterDrucker gut;
  ASSERT_TRUE(BerichtDrucken(a, gut));
  EXPECT_EQ(gut.gesehen,
            (std::vector<std::string>{"sende Seite 1", "sende Seite 2", "sende Seite 3", "sende Seite 4"}));
  EXPECT_TRUE(gut.immerSichtbar);
  EXPECT_FALSE(fenster->Visible());
  EXPECT_EQ(d.formulare.Gezeigt().back(), "sendenAnDruckerForm");
  EXPECT_EQ(d.formulare.Verborgen().back(), "sendenAnDruckerForm");

  BeobachteterDrucker stau;
  stau.scheitertAufSeite = 2;
  EXPECT_THROW(BerichtDrucken(a, stau), std::runtime_error);
  EXPECT_EQ(stau.gesehen, (std::vector<std::string>{"sende Seite 1", "sende Seite 2"}));
  EXPECT_TRUE(stau.immerSichtbar);
  EXPECT_FALSE(fenster->Visible());

  BeobachteterDrucker spooler;
  spooler.beendenScheitert = true;
  EXPECT_FALSE(BerichtDrucken(a, spooler));
  EXPECT_EQ(spooler.gesehen.size(), 4u);
  EXPECT_FALSE(fenster->Visible());

  size_t gezeigt = d.formulare.Gezeigt().size();
  BeobachteterDrucker abgebrochen;
  abgebrochen.innen.Abbrechen = true;
  EXPECT_FALSE(BerichtDrucken(a, abgebrochen));
  EXPECT_EQ(d.formulare.Gezeigt().size(), gezeigt);
  EXPECT_FALSE(fenster->Visible());
}

#ifdef TESSRA_MIT_QT
// The report printed through the real printing into the PDF file `pdf`, without the dialog.
bool InsPdf(const std::string& bericht, const std::string& groesse, bool quer, const fs::path& pdf) {
  test::QtAnwendung();
  qt::PdfDrucker drucker(pdf.string());
  BerichtDruckAuftrag a;
  a.bericht = bericht;
  a.schriftgrad = groesse;
  a.ordner = pdf.parent_path();
  a.mitDialog = false;
  a.querformat = quer;
  return BerichtDrucken(a, drucker);
}

// Printed into a PDF file and read back by a tool of its own: the heading block stands on the
// page the page length started and not on the page after the form feed; the title font is bold.
TEST_F(BerichtDruck, PdfMitPdftotextGelesen) {
  fs::path pdf = ordner_ / "bericht.pdf";
  ASSERT_TRUE(InsPdf(Bericht(), "10", false, pdf));
  ASSERT_TRUE(test::PDFGueltig(pdf));
  // The document names the program as its title and maker.
  const std::string info = test::ProgrammAusfuehren("pdfinfo " + pdf.string()).text;
  EXPECT_TRUE(std::regex_search(info, std::regex("Title: +Tessra\n"))) << info;
  EXPECT_TRUE(std::regex_search(info, std::regex("Creator: +Tessra\n"))) << info;
  std::vector<std::string> seiten;
  std::string text = test::PDFText(pdf);
  for (size_t start = 0, ende; start < text.size(); start = ende + 1) {
    ende = text.find('\f', start);
    if (ende == std::string::npos) ende = text.size();
    seiten.push_back(text.substr(start, ende - start));
  }
  ASSERT_GE(seiten.size(), 4u);
  const std::string &s1 = seiten[0], &s2 = seiten[1], &s3 = seiten[2], &s4 = seiten[3];
  EXPECT_NE(s1.find("Lohnkonto Muster GmbH"), std::string::npos) << s1;
  EXPECT_NE(s2.find("Seite: 2"), std::string::npos) << s2;
  EXPECT_NE(s2.find("_____ Kopf"), std::string::npos) << s2;
  EXPECT_NE(s2.find("Name      Betrag"), std::string::npos) << s2;
  EXPECT_NE(s3.find("Zweiter Teil"), std::string::npos) << s3;
  EXPECT_EQ(s3.find("Kopf"), std::string::npos) << s3;
  EXPECT_EQ(s3.find("Seite:"), std::string::npos) << s3;
  EXPECT_NE(s4.find("_____ Kopf"), std::string::npos) << s4;
  EXPECT_NE(s4.find("Letzte Zeile ohne Ende"), std::string::npos) << s4;
  // Every line once: none lost at a page end.
  std::string alles = s1 + s2 + s3 + s4;
  for (const char* z : {"Zeile A1\n", "Zeile A100", "Zeile B1\n", "Zeile B100"})
    EXPECT_NE(alles.find(z), std::string::npos) << z;
  EXPECT_NE(test::ProgrammAusfuehren("pdffonts " + test::InAnfuehrung(pdf)).text.find("Bold"), std::string::npos);
}

// The wide report through the real printing, read back with pdftotext: the page lies as asked, and
// every line's net pay stands on it, within the page's width.
TEST_F(BerichtDruck, BreiterBerichtImPdfVollstaendig) {
  for (bool quer : {true, false}) {
    SCOPED_TRACE(quer);
    fs::path pdf = ordner_ / (quer ? "quer.pdf" : "hoch.pdf");
    ASSERT_TRUE(InsPdf(BreiterBericht(), "7", quer, pdf));
    ASSERT_TRUE(test::PDFGueltig(pdf));
    auto r = test::ProgrammAusfuehren("pdftotext -bbox " + test::InAnfuehrung(pdf) + " -");
    ASSERT_EQ(r.code, 0) << r.text;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(r.text, m, std::regex(R"re(<page width="([0-9.]+)" height="([0-9.]+)")re")));
    const double breite = std::stod(m[1]), hoehe = std::stod(m[2]);
    EXPECT_EQ(breite > hoehe, quer);
    int netto = 0;
    const std::regex wort(R"re(<word xMin="([0-9.]+)" yMin="[0-9.]+" xMax="([0-9.]+)" yMax="[0-9.]+">([^<]*)</word>)re");
    for (auto it = std::sregex_iterator(r.text.begin(), r.text.end(), wort); it != std::sregex_iterator(); ++it) {
      EXPECT_LE(std::stod((*it)[2]), breite) << (*it)[3];
      netto += (*it)[3].str().rfind("NETTO=", 0) == 0;
    }
    EXPECT_EQ(netto, 30);
  }
}

// A logo of about 1.4 MB: a 24-bit Windows bitmap whose pixels do not compress.
void GrossesLogo(const fs::path& datei) {
  const int b = 1000, h = 480, zeile = b * 3;  // a row of 3000 bytes needs no padding
  std::string bmp(54, '\0');
  auto u32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bmp[at + i] = char(v >> (8 * i));
  };
  bmp[0] = 'B', bmp[1] = 'M';
  u32(2, 54 + uint32_t(zeile * h));
  u32(10, 54);
  u32(14, 40);
  u32(18, b);
  u32(22, h);
  bmp[26] = 1, bmp[28] = 24;
  std::mt19937 zufall(7);
  for (int i = 0; i < zeile * h; ++i) bmp += char(zufall());
  std::ofstream(datei, std::ios::binary) << bmp;
}

// The transfer list of an employer of 10,000 employees, each with a run in June 2023.
std::string Ueberweisungsliste10000(const fs::path& ordner) {
  const std::string stem = (ordner / "GROSS").string();
  std::ofstream per(Dateiname(stem, "PER"), std::ios::binary), abr(Dateiname(stem, "ABR"), std::ios::binary);
  for (int i = 1; i <= 10000; ++i) {
    PersonalSatz p = PersonalSatz::Neu(i);
    p.SetzeFamName("Nachname" + std::to_string(i));
    p.SetzeVorname("Vorname");
    per.write(reinterpret_cast<const char*>(p.Daten()), PersonalSatz::GROESSE);
    AbrechnungsSatz a = AbrechnungsSatz::Neu();
    a.SetzePersNr(i);
    a.SetzeMonat(6);
    a.SetzeJahr(2023);
    a.SetzeFamName("Nachname" + std::to_string(i));
    a.SetzeVorname("Vorname");
    a.SetzeOrt("Wien");
    a.SetzeBankKtoNr("AT611904300234573201");
    a.SetzeSozialeStellung(1 + i % 3);
    a.SetzeAuszahlungsbetrag(Dezimal::AusCent(180000 + i));
    abr.write(reinterpret_cast<const char*>(a.Daten()), a.Groesse());
  }
  per.close();
  abr.close();
  MonatsberichtAuftrag m;
  m.stem = stem;
  m.von = m.bis = 6;
  m.jahr = 2023;
  m.dg.Name = "Grossbetrieb GmbH";
  m.berichtDatei = ordner / "varn.doc";
  m.programmOrdner = ordner;
  BerichtUeberweisungsliste(m, 0);
  std::ifstream ein(m.berichtDatei, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(ein)), {});
}

// The logo is read once per job and the PDF holds it once: a transfer list of 10,000 employees
// printed with a 1.4 MB logo is not larger than without it by more than one logo, and every page
// shows the same image object. (Each page with its own copy: more than a gigabyte; a file-size
// limit keeps such a failure short.)
TEST_F(BerichtDruck, LogoEinmalJeDokument) {
  GrossesLogo(ordner_ / "LOGO.bmp");
  const uintmax_t logo = fs::file_size(ordner_ / "LOGO.bmp");
  ASSERT_GT(logo, 1400000u);
  const std::string liste = Ueberweisungsliste10000(ordner_);
  ASSERT_NE(liste.find("Nachname10000"), std::string::npos);
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit grenze{300u << 20, RLIM_INFINITY}, vorher{};
  ::getrlimit(RLIMIT_FSIZE, &vorher);
  ::setrlimit(RLIMIT_FSIZE, &grenze);
  test::QtAnwendung();
  auto drucken = [&](bool mitLogo, const fs::path& pdf) {
    qt::PdfDrucker drucker(pdf.string());
    BerichtDruckAuftrag a;
    a.bericht = liste;
    a.schriftgrad = "10";
    a.ordner = ordner_;
    a.logo = mitLogo;
    a.mitDialog = false;
    return BerichtDrucken(a, drucker);
  };
  const bool ohne = drucken(false, ordner_ / "ohne.pdf"), mit = drucken(true, ordner_ / "mit.pdf");
  ::setrlimit(RLIMIT_FSIZE, &vorher);
  ASSERT_TRUE(ohne);
  ASSERT_TRUE(mit) << d.dialoge.Meldungen().back();
  EXPECT_LT(fs::file_size(ordner_ / "mit.pdf"), fs::file_size(ordner_ / "ohne.pdf") + logo + logo / 2);
  // pdfimages -list (which reads every page): one line per image shown, "page num type width
  // height ... object ID"
  auto r = test::ProgrammAusfuehren("pdfimages -list " + test::InAnfuehrung(ordner_ / "mit.pdf"));
  ASSERT_EQ(r.code, 0) << r.text;
  std::set<std::string> objekte;
  std::set<int> seiten;
  std::istringstream zeilen(r.text);
  std::string zeile;
  while (std::getline(zeilen, zeile)) {
    std::istringstream w(zeile);
    std::vector<std::string> f{std::istream_iterator<std::string>(w), {}};
    if (f.size() < 12 || f[0] == "page" || f[0].starts_with("---")) continue;
    seiten.insert(std::stoi(f[0]));
    objekte.insert(f[10] + " " + f[11]);
  }
  EXPECT_GT(seiten.size(), 1000u);  // 80,000 lines
  EXPECT_EQ(objekte.size(), 1u);
}

// A data folder on a small disk, for the print of a report into a PDF file.
class VollerDruck : public test::VollerDatentraeger {
 protected:
  void SetUp() override {
    VollerDatentraeger::SetUp();
    Zustand() = Programmzustand{};
    test::QtAnwendung();
  }
  attrappe::TestDienste d;
};

// A print into a file that the disk cannot take whole is reported as failed, with its cause; it
// leaves no partial file, and a file of that name stays as it was. With room again the same print
// replaces it, keeping its mode.
TEST_F(VollerDruck, DruckAufVollenDatentraegerScheitert) {
  std::string bericht = "Lohnkonten 2023\r\n";
  for (int i = 1; i <= 20000; ++i) bericht += "Nachname" + std::to_string(i) + "   AT611904300234573201   1.234,56\r\n";
  const fs::path pdf = ordner_ / "Bericht.pdf";
  qt::PdfDrucker drucker(pdf.string());
  Dienste().drucker = &drucker;
  auto viewer = gui::Erzeuge<TDruckShowForm>(bericht, false);
  viewer->Show();
  for (bool alt : {false, true}) {
    SCOPED_TRACE(alt);
    if (alt) {
      Schreiben(pdf, "alter Bericht");
      fs::permissions(pdf, fs::perms(0640));
    }
    Begrenzen(256 * 1024);
    viewer->SpeedButton13->BenutzerKlick();  // "Bericht an den Drucker senden"
    Freigeben();
    ASSERT_FALSE(d.dialoge.Meldungen().empty());  // after the note that "LOGO.bmp" is missing
    EXPECT_EQ(d.dialoge.Meldungen().back(),
              "Der Bericht konnte nicht vollständig gedruckt werden. " + SchreibFehlerText(pdf, Fehler()));
    EXPECT_EQ(Dateien(), alt ? std::vector<std::string>{"Bericht.pdf"} : std::vector<std::string>{});
    if (alt) {
      EXPECT_EQ(Lesen(pdf), "alter Bericht");
    }
  }
  const size_t meldungen = d.dialoge.Meldungen().size();
  viewer->SpeedButton13->BenutzerKlick();
  for (size_t i = meldungen; i < d.dialoge.Meldungen().size(); ++i)
    EXPECT_EQ(d.dialoge.Meldungen()[i], std::string(LogoFehltText));  // the only word said
  EXPECT_TRUE(test::PDFGueltig(pdf));
  EXPECT_EQ(fs::status(pdf).permissions() & fs::perms::all, fs::perms(0640));
  EXPECT_EQ(Dateien(), std::vector<std::string>{"Bericht.pdf"});
  viewer->Close();
}
#endif

}  // namespace
}  // namespace tessra
