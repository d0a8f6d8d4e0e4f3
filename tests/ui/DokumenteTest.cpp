// The help texts and the manual as the build lays them beside the programs, read with tools that
// did not write them, and shown by the windows that open them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <tuple>

#include "payroll/fach/Ausgabewerte.h"
#include "payroll/fenster/PersForm.h"
#include "platform/Ini.h"
#include "platform/Text1252.h"
#include "tests/hilfen/Dialogskript.h"
#include "tests/hilfen/PDFWerkzeuge.h"
#include "tests/ui/Befehlsumgebung.h"
#include "ui/fenster/HilfeForm.h"

#ifdef TESSRA_MIT_QT
#include <QColor>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#endif

#include "tests/hilfen/Handbuchtext.h"

namespace tessra::test {
namespace {

namespace fs = std::filesystem;

const fs::path kProgramme = TESSRA_PROGRAMME;  // the build's bin/, beside Tessra2022 and Tessra2023

std::string Datei(const fs::path& p) {
  std::ifstream ein(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(ein), {}};
}

// Each help text in the help window's form: Windows-1252, every line ended by CR LF.
TEST(MitgelieferteDokumente, HilfetexteLiegenBeidenProgrammenInIhrerForm) {
  const std::vector<std::pair<std::string, std::string>> faelle = {
      {"HinweiseNeueDN.txt", "   Geringfügigkeitsgrenze monatlich: 2022 EUR 485,85, 2023 EUR 500,91."},
      {"VersicherungsTraeger.txt", "  11  ÖGK Landesstelle Wien"},
      {"ArtLohnzettel.txt", "  01  Lohnzettel für Arbeitnehmer"},
      {"SozialeStellung.txt", "  3  Angestellter (Vorgabe für neue Dienstnehmer)"},
      {"Lohnarten.TXT", "Code  Lohnart"},
  };
  for (const auto& [name, zeile] : faelle) {
    SCOPED_TRACE(name);
    const std::string roh = Datei(kProgramme / name);
    ASSERT_FALSE(roh.empty());
    for (size_t i = 0; i < roh.size(); ++i) {
      if (roh[i] == '\n') {
        ASSERT_TRUE(i > 0 && roh[i - 1] == '\r') << "Zeile ohne CR bei " << i;
      }
    }
    EXPECT_EQ(roh.find("\xC3"), std::string::npos) << "UTF-8 statt Windows-1252";
    const auto zeilen = HilfeZeilen(roh);
    EXPECT_TRUE(std::any_of(zeilen.begin(), zeilen.end(), [&](const std::string& z) { return z.rfind(zeile, 0) == 0; }));
  }
}

// The wage-type list holds every code of both catalogues with its text and liability flags; a code
// of one edition only says which.
TEST(MitgelieferteDokumente, LohnartenlisteFolgtDenKatalogen) {
  std::map<int, std::string> zeilen;
  for (const std::string& z : HilfeZeilen(Datei(kProgramme / "Lohnarten.TXT"))) {
    std::istringstream ein(z);
    int code = 0;
    if (z.size() > 4 && z[0] == ' ' && (ein >> code) && code > 0) zeilen[code] = z;
  }
  for (const Ausgabewerte* a : {&Ausgabe2022(), &Ausgabe2023()})
    for (const Lohnart& l : a->lohnarten) {
      SCOPED_TRACE(l.code);
      ASSERT_TRUE(zeilen.count(l.code));
      const std::string& z = zeilen[l.code];
      EXPECT_NE(z.find(std::string(l.text)), std::string::npos);
      const std::string haken = std::string(l.lst ? "x" : "-") + "   " + (l.sv ? "x" : "-") + "   " +
                                (l.dbKomm ? "x" : "-");
      EXPECT_NE(z.find(haken, 6 + std::string(l.text).size()), std::string::npos) << z;
    }
  EXPECT_EQ(zeilen.size(), Ausgabe2023().lohnarten.size());
  // Both editions hold the same codes, so no line names an edition.
  for (const auto& [code, z] : zeilen) EXPECT_EQ(z.find(" nur "), std::string::npos) << z;
  EXPECT_TRUE(zeilen[170].ends_with("x   x   x  unbar")) << zeilen[170];
  EXPECT_TRUE(zeilen[212].ends_with("-   x   -  fiktiv  ohne J/6")) << zeilen[212];
  EXPECT_TRUE(zeilen[352].ends_with("-   x   x  SZ für SV  ohne J/6")) << zeilen[352];
  EXPECT_TRUE(zeilen[40].ends_with("-   -   -  ohne J/6")) << zeilen[40];
  EXPECT_TRUE(zeilen[353].ends_with("ohne J/6")) << zeilen[353];
}

TEST(MitgelieferteDokumente, HandbuchIstEinLesbaresPdf) {
  const fs::path pdf = kProgramme / "Tessra_Handbuch.pdf";
  ASSERT_TRUE(fs::exists(pdf));
  ASSERT_TRUE(WerkzeugDa("qpdf", "qpdf"));
  ASSERT_TRUE(WerkzeugDa("pdftotext", "poppler-utils"));
  const Programmausgabe pruefung = ProgrammAusfuehren("qpdf --check " + InAnfuehrung(pdf));
  EXPECT_EQ(pruefung.code, 0) << pruefung.text;
  const Programmausgabe text = ProgrammAusfuehren("pdftotext -layout " + InAnfuehrung(pdf) + " -");
  ASSERT_EQ(text.code, 0) << text.text;
  for (const char* kapitel :
       {"Installieren und starten", "Der erste Start", "Kennwort", "Dienstgeber", "Dienstnehmer",
        "Anmelden und abmelden", "Die Abrechnung eines Monats", "Sonderzahlungen", "Teilabrechnungen",
        "Altersteilzeit und Zukunftssicherung", "Berichte weiterbearbeiten", "Die Monatsarbeit", "Das Jahresende",
        "mBGM – monatliche Beitragsgrundlagenmeldung", "Jahreslohnzettel (L 16)", "Kommunalsteuererklärung",
        "Mehrere Benutzer in einem Ordner", "Datensicherung", "Wiederherstellen", "Aufbewahren und löschen",
        "Was Tessra nicht tut", "Bild 1: Das Hauptfenster beim ersten Start", "Eintritt und Austritt während des Monats",
        "Mit Tessra während des Jahres beginnen", "Die Sätze der Abgaben", "Zusatzprogramme"})
    EXPECT_NE(text.text.find(kapitel), std::string::npos) << kapitel;
  // The headings as bookmarks, the contents as links to them.
  const std::string roh = Datei(pdf);
  EXPECT_NE(roh.find("/Type /Outlines"), std::string::npos);
  EXPECT_NE(roh.find("/PageMode /UseOutlines"), std::string::npos);
  EXPECT_NE(roh.find("/Subtype /Link"), std::string::npos);
  EXPECT_NE(roh.find("<FEFF0031002000200049006E007300740061006C006C0069006500720065006E"), std::string::npos)
      << "Lesezeichen »1  Installieren ...«";
  EXPECT_NE(text.text.find("Seite 2 von"), std::string::npos);
  // Each chapter's heading once in the text, besides its line in the contents: none drawn twice at a page break.
  size_t n = 0;
  for (size_t p = text.text.find("1 Installieren und starten"); p != std::string::npos;
       p = text.text.find("1 Installieren und starten", p + 1))
    ++n;
  EXPECT_EQ(n, 2u);
  EXPECT_EQ(text.text.find("[[Inhalt]]"), std::string::npos);
}

#ifdef TESSRA_MIT_QT
// A word of a page as pdftotext places it, from the top of the page.
struct Wort {
  double x0, y0, x1, y1;
  std::string text;
};
std::vector<std::vector<Wort>> Woerter(const fs::path& pdf, double& seitenhoehe) {
  const Programmausgabe r = ProgrammAusfuehren("pdftotext -bbox " + InAnfuehrung(pdf) + " -");
  EXPECT_EQ(r.code, 0) << r.text;
  std::vector<std::vector<Wort>> seiten;
  auto wert = [](const std::string& z, const std::string& name) {
    const size_t p = z.find(" " + name + "=\"");
    return p == std::string::npos ? 0.0 : std::stod(z.substr(p + name.size() + 3));
  };
  std::istringstream ein(r.text);
  for (std::string z; std::getline(ein, z);) {
    if (z.find("<page ") != std::string::npos) {
      seiten.emplace_back();
      seitenhoehe = wert(z, "height");
    }
    const size_t a = z.find("<word "), b = z.find('>', a), e = z.find("</word>");
    if (a != std::string::npos && b != std::string::npos && e != std::string::npos && !seiten.empty())
      seiten.back().push_back({wert(z, "xMin"), wert(z, "yMin"), wert(z, "xMax"), wert(z, "yMax"), z.substr(b + 1, e - b - 1)});
  }
  return seiten;
}

// Every link of the manual leads to the heading it names: read with qpdf (the pages' link annotations
// and their destinations) and pdftotext (the words under each link and at its destination). The
// contents' entries and every cross-reference of the text ("Kapitel „…“", "Abschnitt „…“") are
// links; the words of a link are those of the heading it leads to, and the page a reference
// prints, "(S. 12)", is the heading's.
TEST(MitgelieferteDokumente, VerweiseFuehrenZuIhrenUeberschriften) {
  ASSERT_TRUE(WerkzeugDa("qpdf", "qpdf"));
  ASSERT_TRUE(WerkzeugDa("pdftotext", "poppler-utils"));
  const fs::path pdf = kProgramme / "Tessra_Handbuch.pdf";
  const Programmausgabe json = ProgrammAusfuehren("qpdf --json=2 --json-key=pages --json-key=qpdf " + InAnfuehrung(pdf));
  ASSERT_EQ(json.code, 0) << json.text;
  const QJsonObject wurzel = QJsonDocument::fromJson(QByteArray::fromStdString(json.text)).object();
  std::map<QString, QJsonValue> objekte;
  for (const QJsonValue& teil : wurzel["qpdf"].toArray()) {
    const QJsonObject o = teil.toObject();
    for (auto it = o.begin(); it != o.end(); ++it)
      if (it.key().startsWith("obj:")) objekte[it.key().mid(4)] = it.value().toObject()["value"];
  }
  auto aufgeloest = [&objekte](const QJsonValue& v) {
    return v.isString() && v.toString().endsWith(" R") && objekte.count(v.toString()) ? objekte[v.toString()] : v;
  };
  std::map<QString, int> seiteVon;  // page object -> page from 0
  const QJsonArray seitenListe = wurzel["pages"].toArray();
  for (int i = 0; i < seitenListe.size(); ++i) seiteVon[seitenListe[i].toObject()["object"].toString()] = i;
  ASSERT_GT(seiteVon.size(), 10u);

  double hoehe = 0;
  const auto woerter = Woerter(pdf, hoehe);
  ASSERT_EQ(woerter.size(), seiteVon.size());
  // What a link says: the words under it; what a heading says: the words of its line below the
  // destination (a heading may take two lines).
  static const QRegularExpression nurZahl("^[0-9.]+\\)?\\.?$");
  int verweiseMitSeite = 0, links = 0;
  for (const auto& [objekt, seite] : seiteVon) {
    const QJsonArray annots = aufgeloest(aufgeloest(objekte[objekt])["/Annots"]).toArray();
    for (const QJsonValue& a : annots) {
      const QJsonObject link = aufgeloest(a).toObject();
      if (link["/Subtype"].toString() != "/Link") continue;
      ++links;
      const QJsonArray r = link["/Rect"].toArray(), ziel = link["/Dest"].toArray();
      ASSERT_EQ(ziel.size(), 5);
      ASSERT_TRUE(seiteVon.count(ziel[0].toString()));
      const int zielseite = seiteVon[ziel[0].toString()];
      const double oben = hoehe - r[3].toDouble(), unten = hoehe - r[1].toDouble();
      std::vector<std::string> gesagt;
      for (const Wort& w : woerter[size_t(seite)]) {
        const double mx = (w.x0 + w.x1) / 2, my = (w.y0 + w.y1) / 2;
        if (mx > r[0].toDouble() && mx < r[2].toDouble() && my > oben && my < unten) gesagt.push_back(w.text);
      }
      std::set<std::string> ueberschrift;
      const double zielY = hoehe - ziel[3].toDouble();
      for (const Wort& w : woerter[size_t(zielseite)])
        if (w.y0 >= zielY - 1 && w.y0 <= zielY + 40) ueberschrift.insert(w.text);
      SCOPED_TRACE("Seite " + std::to_string(seite + 1) + ": " + ::testing::PrintToString(gesagt));
      ASSERT_FALSE(gesagt.empty());
      for (size_t i = 0; i < gesagt.size(); ++i) {
        QString wort = QString::fromStdString(gesagt[i]);
        if (wort == "(S.") {
          ++verweiseMitSeite;
          ASSERT_LT(i + 1, gesagt.size());
          EXPECT_EQ(gesagt[i + 1].rfind(std::to_string(zielseite + 1) + ")", 0), 0u)
              << gesagt[i + 1] << ": gedruckte Seite des Verweises, Überschrift auf Seite " << zielseite + 1;
          ++i;
          continue;
        }
        wort.remove(QChar(0x201E)).remove(QChar(0x201C));
        while (wort.endsWith(')') || wort.endsWith('.') || wort.endsWith(',') || wort.endsWith(';')) {
          if (ueberschrift.count(wort.toStdString())) break;
          wort.chop(1);
        }
        if (wort.isEmpty() || (nurZahl.match(wort).hasMatch() && !ueberschrift.count(wort.toStdString()))) continue;
        EXPECT_TRUE(ueberschrift.count(wort.toStdString())) << wort.toStdString() << " steht nicht in der Überschrift "
                                                            << ::testing::PrintToString(ueberschrift);
      }
    }
  }
  // Each title a cross-reference of the source names carries its page, and is a link.
  const std::string quelle = EinZwischenraum(DokuText(kDokuQuelle / "Handbuch.md"));
  static const QRegularExpression verweis(QString::fromUtf8("\\b(Kapiteln?|Abschnitte?n?) \u201E[^\u201C]+\u201C((,| und| oder) \u201E[^\u201C]+\u201C)*"));
  int titel = 0;
  for (auto it = verweis.globalMatch(QString::fromStdString(quelle)); it.hasNext();) titel += int(it.next().captured(0).count(QChar(0x201E)));
  EXPECT_GT(titel, 30);
  EXPECT_EQ(verweiseMitSeite, titel);
  EXPECT_GT(links, titel);  // and the contents' entries
}
#endif

// The words of each page as pdftotext places them: the page's height and the lowest word's foot.
struct Seitenfuss {
  double hoehe = 0, unten = 0;
};
std::vector<Seitenfuss> Seitenfuesse(const fs::path& pdf) {
  const Programmausgabe r = ProgrammAusfuehren("pdftotext -bbox " + InAnfuehrung(pdf) + " -");
  EXPECT_EQ(r.code, 0) << r.text;
  std::vector<Seitenfuss> seiten;
  auto wert = [](const std::string& z, const std::string& name) {
    const size_t p = z.find(" " + name + "=\"");
    return p == std::string::npos ? 0.0 : std::stod(z.substr(p + name.size() + 3));
  };
  std::istringstream ein(r.text);
  for (std::string z; std::getline(ein, z);) {
    if (z.find("<page ") != std::string::npos) seiten.push_back({wert(z, "height"), 0});
    if (z.find("<word ") != std::string::npos && !seiten.empty())
      seiten.back().unten = std::max(seiten.back().unten, wert(z, "yMax"));
  }
  return seiten;
}

// No page of the manual is left three quarters empty before what follows it: the lowest text of
// every page but the last (a picture's caption stands below the picture) reaches past the first
// quarter of the page below its running title.
TEST(MitgelieferteDokumente, KeineSeiteBleibtDreiViertelLeer) {
  ASSERT_TRUE(WerkzeugDa("pdftotext", "poppler-utils"));
  const std::vector<Seitenfuss> seiten = Seitenfuesse(kProgramme / "Tessra_Handbuch.pdf");
  ASSERT_GT(seiten.size(), 10u);
  for (size_t i = 0; i + 1 < seiten.size(); ++i) {
    const double oben = seiten[i].hoehe * 0.1, text = seiten[i].hoehe * 0.8;  // margins and title
    EXPECT_GT(seiten[i].unten, oben + text / 4) << "Seite " << i + 1;
  }
}

#ifdef TESSRA_HANDBUCHSATZ
// A table row never splits at a page break: laid out with a row that would cross the foot of the
// page at every place, the row is on one page, and a table continued on the next page repeats its
// header above it.
TEST(MitgelieferteDokumente, EineTabellenzeileBleibtAufIhrerSeite) {
  ASSERT_TRUE(WerkzeugDa("pdftotext", "poppler-utils"));
  const fs::path ordner = fs::temp_directory_path() / ("tessra_satz." + std::to_string(::getpid()));
  fs::create_directories(ordner);
  std::string lang;
  for (int w = 0; w < 150; ++w) lang += " Wort";
  // Shifted a paragraph at a time, the long row meets the foot of the page somewhere.
  for (int absaetze = 28; absaetze <= 42; absaetze += 2) {
    SCOPED_TRACE(absaetze);
    std::string md = "# Titel\n\n# Kapitel\n\n";
    for (int i = 0; i < absaetze; ++i) md += "Absatz " + std::to_string(i) + ".\n\n";
    md += "| Kopf A | Kopf B |\n|---|---|\n| Zeile 1 | kurz |\n| Zeile 2 | kurz |\n| Zeile 3 |" + lang +
          " |\n| Zeile 4 | kurz |\n";
    std::ofstream(ordner / "probe.md") << md;
    const Programmausgabe satz =
        ProgrammAusfuehren("QT_QPA_PLATFORM=offscreen " + InAnfuehrung(TESSRA_HANDBUCHSATZ) + " " +
                           InAnfuehrung(ordner / "probe.md") + " " + InAnfuehrung(ordner) + " " +
                           InAnfuehrung(ordner / "probe.pdf"));
    ASSERT_TRUE(fs::exists(ordner / "probe.pdf")) << satz.text;
    const std::string text = PDFText(ordner / "probe.pdf");
    std::vector<std::string> seiten;
    for (size_t von = 0, bis; von <= text.size(); von = bis + 1) {
      bis = std::min(text.find('\f', von), text.size());
      seiten.push_back(text.substr(von, bis - von));
    }
    int mitZeile = -1, woerter = 0;
    for (size_t i = 0; i < seiten.size(); ++i)
      if (seiten[i].find("Zeile 3") != std::string::npos) mitZeile = int(i);
    ASSERT_GE(mitZeile, 0);
    for (size_t p = 0; (p = seiten[size_t(mitZeile)].find("Wort", p)) != std::string::npos; ++p) ++woerter;
    EXPECT_EQ(woerter, 150);
    if (seiten[size_t(mitZeile)].find("Zeile 1") == std::string::npos) {
      EXPECT_NE(seiten[size_t(mitZeile)].find("Kopf A"), std::string::npos) << seiten[size_t(mitZeile)];
    }
  }
  fs::remove_all(ordner);
}
#endif

// The manual's pictures show the windows as the user meets them: after their own start, in the
// folder of a first start, with the demo employee's June calculated. Beside each picture lies the
// list of its window's components as drawn.
TEST(MitgelieferteDokumente, BilderZeigenDieFensterNachIhremStart) {
  auto zeile = [](const std::string& bild, const std::string& anfang) {
    std::istringstream ein(Datei(fs::path(TESSRA_BILDER) / (bild + ".txt")));
    for (std::string z; std::getline(ein, z);)
      if (z.rfind(anfang, 0) == 0) return z;
    return "(keine Zeile " + anfang + ")";
  };
  const std::vector<std::tuple<std::string, std::string, std::string>> faelle = {
      {"Willkommen", "Form Hauptmenue ", "\"Tessra - Version 2023\""},
      {"Willkommen", "Label DienstgeberLabel ", "\"DEMO\""},
      {"Willkommen", "Panel StarterPanel ", "sichtbar=1"},
      {"PersFormGeladen", "Edit FamNameEdit ", "text=\"Muster\""},
      {"PersFormGeladen", "Edit BruttoEdit ", "text=\"2450,00\""},
      {"DSGVOPanel", "DatePicker DateTimePicker1 ", "datum=\"31.12.2015\""},
      {"DSGVOPanel", "Panel DSGVO_Panel ", "sichtbar=1"},
      {"DruckShowForm", "ListBox ListBox1 ", "L O H N - / G E H A L T S A B R E C H N U N G"},
      // The special-payment calculator as it comes up from the employee window, the month saved.
      {"SonderzahlungForm", "Form SonderzahlungForm ", "\"Sonderzahlung berechnen\""},
      {"SonderzahlungForm", "Edit BruttoLfdEdit ", "text=\"2450,00\""},
      {"SonderzahlungForm", "Edit BruttoDurchschnittEdit ", "text=\"2450,00\""},
  };
  for (const auto& [bild, anfang, teil] : faelle)
    EXPECT_NE(zeile(bild, anfang).find(teil), std::string::npos) << bild << ": " << zeile(bild, anfang);
#ifdef TESSRA_MIT_QT
  // Each picture under its window's title bar: the dark bar across the top, the window below.
  for (const auto& e : fs::directory_iterator(TESSRA_BILDER)) {
    if (e.path().extension() != ".png") continue;
    SCOPED_TRACE(e.path().filename().string());
    const QImage bild(QString::fromStdString(e.path().string()));
    ASSERT_FALSE(bild.isNull());
    for (int x : {4, bild.width() / 2, bild.width() - 40})
      EXPECT_LT(QColor(bild.pixel(x, 20)).lightness(), 110) << x;
  }
#endif
}

// A host that keeps what each help window showed when it came up.
class HilfeHost : public attrappe::SkriptFormularHost {
 public:
  void Zeigen(gui::Form& form) override {
    if (auto* h = dynamic_cast<THilfeForm*>(&form)) hilfe.push_back({h->Caption(), h->HilfeListBox->Items()});
    SkriptFormularHost::Zeigen(form);
  }
  struct Gezeigt {
    std::string titel;
    std::vector<std::string> zeilen;
  };
  std::vector<Gezeigt> hilfe;
};

class HilfeImFenster : public Befehlsumgebung {
 protected:
  void SetUp() override {
    Befehlsumgebung::SetUp();
    Einrichten(false);
    Dienste().formulare = &host;
    form = gui::Erzeuge<TPersForm>();
    form->Show();
  }
  void TearDown() override {
    form.reset();
    Befehlsumgebung::TearDown();
  }
  // The build's copy into the data folder, where the help window looks first.
  void Mitgeben(const std::string& name) { fs::copy_file(kProgramme / name, ordner_ / name); }
  Dialogskript d;
  HilfeHost host;
  std::unique_ptr<TPersForm> form;
};

// Without its notes "Neu" says once that they are missing, and shows no empty window and asks
// nothing about a hint never shown.
TEST_F(HilfeImFenster, NeuOhneHinweiseSagtEsEinmal) {
  ASSERT_TRUE(Zustand().NeueDNHinweisZeigen);
  form->Button1->BenutzerKlick();
  EXPECT_EQ(d.texte(), std::vector<std::string>{"Die Hilfe-Datei \"HinweiseNeueDN.txt\" wurde nicht gefunden."});
  EXPECT_TRUE(host.hilfe.empty());
}

TEST_F(HilfeImFenster, NeuZeigtDieHinweiseUndFragtDanach) {
  Mitgeben("HinweiseNeueDN.txt");
  d.Nein();
  form->Button1->BenutzerKlick();
  ASSERT_EQ(host.hilfe.size(), 1u);
  EXPECT_EQ(host.hilfe[0].titel, "INFO: Neue Dienstnehmer");
  EXPECT_EQ(host.hilfe[0].zeilen.front(), "NEUER DIENSTNEHMER - was vor der ersten Abrechnung zu tun ist");
  EXPECT_EQ(d.texte(), (std::vector<std::string>{
                           "Soll dieser Hinweis wieder angezeigt werden?",
                           "Der Hinweis wird erst beim nächsten Start von Tessra wieder angezeigt."}));
  form->Button1->BenutzerKlick();  // answered No: not again in this run
  EXPECT_EQ(host.hilfe.size(), 1u);
}

// The code-list buttons beside the fields and in the wage-type window show the shipped lists.
TEST_F(HilfeImFenster, CodelistenZeigenDieMitgeliefertenTexte) {
  struct Fall {
    const char* knopf;
    const char* datei;
    const char* titel;
    const char* ersteZeile;
  };
  const Fall faelle[] = {
      {"SpeedButton35", "VersicherungsTraeger.txt", "INFO: Versicherungsträger",
       "SV-TRÄGER - Codes für die Felder »SVT« und »Versicherungsträger Code (ELDA)«"},
      {"SpeedButton34", "ArtLohnzettel.txt", "INFO: Art des Lohnzettels (elektronische Übermittlung)",
       "ART DES LOHNZETTELS - elektronische Übermittlung (L 16)"},
      {"SpeedButton36", "SozialeStellung.txt", "INFO: Soziale Stellung",
       "SOZIALE STELLUNG - Codes für das Feld »Soz.Stellung«"},
  };
  for (const Fall& f : faelle) {
    Mitgeben(f.datei);
    form->Finde<gui::SpeedButton>(f.knopf).BenutzerKlick();
    ASSERT_FALSE(host.hilfe.empty()) << f.knopf;
    EXPECT_EQ(host.hilfe.back().titel, f.titel);
    EXPECT_EQ(host.hilfe.back().zeilen.front(), f.ersteZeile);
  }
  Mitgeben("Lohnarten.TXT");
  form->PersFormLohnarten().SpeedButton1->BenutzerKlick();
  EXPECT_EQ(host.hilfe.back().titel, "INFO: Lohnarten");
  EXPECT_EQ(host.hilfe.back().zeilen.front(), "LOHNARTEN - Codes für \"mehr Lohnarten\" (Ausgaben 2022 und 2023)");
  EXPECT_EQ(host.hilfe.size(), 4u);
  EXPECT_TRUE(d.texte().empty());
}

// "Handbuch" in the main window, the employee window and the wage-type window opens the manual
// beside the programs while the data folder has none.
TEST_F(HilfeImFenster, HandbuchKommtVonBeidenProgrammen) {
  const fs::path daneben = ProgrammOrdner() / "Tessra_Handbuch.pdf";
  fs::copy_file(kProgramme / "Tessra_Handbuch.pdf", daneben, fs::copy_options::overwrite_existing);
  THauptmenue& h = Zeigen();
  h.Handbuch1->BenutzerKlick();
  form->Finde<gui::SpeedButton>("SpeedButton1").BenutzerKlick();
  form->PersFormLohnarten().SpeedButton2->BenutzerKlick();
  fs::remove(daneben);
  using A = attrappe::ShellAufruf::Art;
  EXPECT_EQ(d.dienste.shell.Aufrufe, std::vector<attrappe::ShellAufruf>(3, {A::Oeffnen, daneben.string(), {}}));
  EXPECT_TRUE(d.texte().empty());
}

}  // namespace
}  // namespace tessra::test
