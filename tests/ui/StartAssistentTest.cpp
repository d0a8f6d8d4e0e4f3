// The welcome panel of the main window and the start guide: placement and slide, the six step
// pages and their links, and the marker file that switches both off for the edition.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/fenster/DatenForm.h"
#include "tests/hilfen/Dialogskript.h"
#include "tests/ui/Befehlsumgebung.h"
#include "ui/fenster/Dozerevadorodaz.h"
#include "ui/fenster/DruckOption.h"
#include "ui/fenster/HauptmenueAblauf.h"
#include "ui/fenster/StartAssistentForm.h"

using namespace tessra;
namespace fs = std::filesystem;
using A = attrappe::ShellAufruf::Art;
using S = attrappe::ShellAufruf;

namespace {

// The message shown when the guide opens; two tests require it to be the only text.
const std::string HINWEIS =
    "Sehen Sie für die ersten Schritte bitte den Start-Assistenten! Klicken Sie auf die einzelnen Punkte um "
    "Start-Infos zu erhalten. Klicken Sie hier zuerst auf [OK]:";

// Fixture with a main window to show through Zeigen() and three program names mapped to paths, so
// that a started program can be recognised by its path in the recorded shell calls.
class Assistent : public test::Befehlsumgebung {
 protected:
  void SetUp() override {
    Befehlsumgebung::SetUp();
    // Written before Einrichten runs, so the paths are in place when the environment is set up.
    Schreib("Programme.cfg", "Brisund.exe=/opt/brisund\nKaltmor.exe=/opt/kaltmor\nFerdalun.exe=/opt/ferdalun\n");
    Einrichten(true);
  }
};

}  // namespace

TEST(Gleitweg, BreitesFensterErstNachLinks) {
  // Wide main window with highlight: down to 100 pixel by pixel, then up to the edge.
  auto weg = TStartAssistentForm::Gleitweg(500, 943, true);
  // Both legs include their end points: 500 down to 100 is 401 positions, 100 up to 943 is 844,
  // together 1245. The turning point therefore occurs twice, at index 400 and 401.
  ASSERT_EQ(weg.size(), size_t(500 - 100 + 1 + 943 - 100 + 1));
  EXPECT_EQ(weg.front(), 500);
  EXPECT_EQ(weg[400], 100);
  EXPECT_EQ(weg[401], 100);
  EXPECT_EQ(weg.back(), 943);
  // Otherwise only to the right, at the multiples of 5.
  weg = TStartAssistentForm::Gleitweg(363, 703, false);
  // 363 is rounded up to 365 and 703 down to 700; (700 - 365) / 5 + 1 gives the 68 positions.
  EXPECT_EQ(weg.front(), 365);
  EXPECT_EQ(weg.back(), 700);
  EXPECT_EQ(weg.size(), 68u);
  // An end left of the start moves nothing.
  EXPECT_TRUE(TStartAssistentForm::Gleitweg(400, 300, false).empty());
}

TEST_F(Assistent, WillkommenFeldUndMarkerJeAusgabe) {
  {
    test::Dialogskript d;
    // Zeigen() hands out the main window and fenster owns it; the reset below ends this showing,
    // so that the next Zeigen() counts as a new start.
    THauptmenue& h = Zeigen();
    EXPECT_TRUE(h.StarterPanel->Visible());
    EXPECT_EQ(h.StarterPanel->Left(), 1);
    EXPECT_EQ(h.StarterPanel->Top(), 112);
    EXPECT_EQ(h.StarterPanel->Width(), h.ClientWidth() - 5);
    EXPECT_EQ(h.StarterPanel->Height(), h.ClientHeight() - 117);
    // Integer division rounds each half down, so 663 / 2 is 331 and 313 / 2 is 156. Written as one
    // fraction the expected place could be off by a pixel.
    EXPECT_EQ(h.StarterMenuePanel->Left(), h.ClientWidth() / 2 - 663 / 2 - 5);
    EXPECT_EQ(h.StarterMenuePanel->Top(), h.ClientHeight() / 2 - 313 / 2 - 117);
    fenster.reset();
  }
  // The 2022 marker switches the 2022 edition off, not the 2023 one.
  Schreib("keinStartAssistent2022.opt", "StartAssistent 2022 nicht mehr anzeigen!");
  test::Dialogskript d;
  EXPECT_TRUE(Zeigen().StarterPanel->Visible());
  fenster.reset();
  // The edition is changed between two showings, because the panel's visibility is settled when
  // the window is shown.
  SetzeAusgabeJahr(2022);
  EXPECT_FALSE(Zeigen().StarterPanel->Visible());
}

TEST_F(Assistent, StartMitHervorhebung) {
  test::Dialogskript d;
  THauptmenue& h = Zeigen();
  // Fixed bounds make the guide's final place computable: top 700 / 2 - 320 = 30, left 1280 - 297
  // - 20 = 963.
  h.SetBounds(0, 0, 1280, 700);
  h.Label41->BenutzerKlick();
  TStartAssistentForm& g = *StartAssistentForm;
  EXPECT_FALSE(h.StarterPanel->Visible());
  EXPECT_TRUE(h.BerichteStarterPanel->Visible());
  EXPECT_EQ(h.BerichteStarterPanel->Left(), 376);
  EXPECT_EQ(h.BerichteStarterPanel->Width(), 353);
  EXPECT_TRUE(g.Visible());
  EXPECT_EQ(g.Width(), 297);
  EXPECT_EQ(g.Height(), 640);
  EXPECT_EQ(g.Color(), 0xB0FFFF);
  EXPECT_EQ(g.Top(), 700 / 2 - 320);
  EXPECT_EQ(g.Left(), 1280 - 297 - 20);
  EXPECT_EQ(d.texte(), std::vector<std::string>{HINWEIS});
  EXPECT_EQ(g.AssistentSchritt, 1);
  EXPECT_EQ(g.StartAssistentLabel->Text(),
            "\n\nKlicken Sie bitte auf die einzelnen Punkte in dieser Liste, um wichtige Start-Infos zu erhalten. "
            "\n\nArbeiten Sie die Punkte einfach der Reihe nach durch: \n");
  // The highlight panel that came with the guide has its own label to close it.
  h.Label39->BenutzerKlick();
  EXPECT_FALSE(h.BerichteStarterPanel->Visible());
}

// "Ich habe Erfahrung mit Tessra" closes the welcome area and nothing more: no guide, no message.
TEST_F(Assistent, ErfahrungSchliesstNurDasWillkommenFeld) {
  test::Dialogskript d;
  THauptmenue& h = Zeigen();
  ASSERT_TRUE(h.StarterPanel->Visible());
  h.Label42->BenutzerKlick();
  EXPECT_FALSE(h.StarterPanel->Visible());
  EXPECT_FALSE(h.BerichteStarterPanel->Visible());
  // The pointer is tested first, so the check also holds when no guide exists.
  EXPECT_FALSE(StartAssistentForm && StartAssistentForm->Visible());
  EXPECT_TRUE(d.texte().empty());
  EXPECT_TRUE(d.dienste.shell.Aufrufe.empty());
}

// The guide from the menu on a low main window of 1024 pixels: at the top, sliding right in steps of 5.
TEST_F(Assistent, NiedrigesSchmalesFenster) {
  test::Dialogskript d;
  THauptmenue& h = Zeigen();
  h.SetBounds(30, 10, 1024, 600);
  h.StartAssistent1->BenutzerKlick();
  TStartAssistentForm& g = *StartAssistentForm;
  // The same value as 600 / 2 - 320: the guide is 640 high and stands out above a window this low.
  EXPECT_EQ(g.Top(), -20);
  // Only at the multiples of 5: the last one at or left of the edge.
  const int ende = 1024 + 30 - 297 - 20;
  // 1024 + 30 - 297 - 20 is 737, and the last multiple of 5 not beyond it is 735, so the slide
  // stops two pixels short.
  EXPECT_EQ(g.Left(), ende - ende % 5);
  EXPECT_EQ(d.texte(), std::vector<std::string>{HINWEIS});
}

TEST_F(Assistent, SchritteUndIhreLinks) {
  test::Dialogskript d;
  THauptmenue& h = Zeigen();
  TStartAssistentForm& g = *StartAssistentForm;
  h.StartAssistent1->BenutzerKlick();
  // One row per step page, in step order. An empty erste demands an empty first memo line, and a
  // null bild skips the picture checks.
  struct Fall {
    gui::Label* link;
    std::string titel, erste, linkText;
    gui::Image* bild;
    int bildHoehe, bildBreite;
  };
  // The row's index plus one is the expected step number, so the order matters: Label10 is step 5
  // and Label7 step 6, against their numbering.
  const std::vector<Fall> faelle = {
      {g.Label3, "Erster Überblick", "", "", nullptr, 0, 0},
      {g.Label4, "Mitarbeiter bearbeiten:", "Wählen Sie im Menü unter Bearbeiten \"Dienstnehmer und Abrechnung\" aus.",
       "jetzt zu \"Dienstnehmer und Abrechnung\"", g.Image2, 150, 265},
      {g.Label5, "Abrechnung erstellen:", "", "jetzt zu \"Dienstnehmer und Abrechnung\"", g.Image3, 123, 265},
      {g.Label6, "Lohnzettel und Sozialvers.:", "Klicken Sie im Menü Berichte auf: ", "Klicken Sie auf [Video sehen]:",
       g.Image4, 103, 249},
      {g.Label10, "Berichte für das Finanzamt:", "", "Klicken Sie auf [Video sehen]:", g.Image5, 110, 265},
      {g.Label7, "Eigene Firma anlegen:", "", "Klicken Sie auf [Video sehen]:", g.Image6, 110, 265},
  };
  for (size_t i = 0; i < faelle.size(); ++i) {
    const Fall& f = faelle[i];
    f.link->BenutzerKlick();
    EXPECT_EQ(g.AssistentSchritt, int(i + 1));
    EXPECT_TRUE(g.Panel1->Visible());
    EXPECT_EQ(g.SchrittLabel->Caption(), f.titel);
    EXPECT_EQ(g.Memo1->Lines().front(), f.erste) << f.titel;
    EXPECT_EQ(g.LinkLabel->Caption(), f.linkText);
    EXPECT_EQ(f.link->Font().Color, 0x808080);  // visited
    EXPECT_EQ(g.Memo2->Visible(), i == 0);
    EXPECT_EQ(g.Label11->Visible(), i != 0);  // no video on the first page
    if (f.bild) {
      EXPECT_TRUE(f.bild->Visible());
      EXPECT_EQ(f.bild->Left(), 16);
      EXPECT_EQ(f.bild->Top(), 328);
      EXPECT_EQ(f.bild->Height(), f.bildHoehe);
      EXPECT_EQ(f.bild->Width(), f.bildBreite);
    }
    // Both links are clicked on each page, including the first, where Label11 is hidden; what they
    // started is checked in total after the loop.
    g.Label11->BenutzerKlick();
    g.LinkLabel->BenutzerKlick();
    // Odd and even rows leave the page through different labels, so both ways back are covered.
    // Either must hide the page and show Label11 again, which the first page had hidden.
    if (i % 2) g.Label8->BenutzerKlick(); else g.Label9->BenutzerKlick();
    EXPECT_FALSE(g.Panel1->Visible());
    EXPECT_TRUE(g.Label11->Visible());
  }
  // Steps 2 and 3 lead to the employee window, 4 and 5 to the videos, 6 to the video on a new employer.
  EXPECT_EQ(d.dienste.shell.Aufrufe, (std::vector<S>{{A::Starten, "/opt/kaltmor", {}},
                                                     {A::Starten, "/opt/ferdalun", {}},
                                                     {A::Starten, "/opt/brisund", {}},
                                                     {A::Starten, "/opt/brisund", {}}}));
  EXPECT_EQ(std::count(d.dienste.formulare.Gezeigt().begin(), d.dienste.formulare.Gezeigt().end(), "VideosForm"), 4);
  const std::string demoTipp =
      "Tipp: Für Ihre Lohndaten legen Sie bitte einen neuen Dienstgeber an (im Hauptmenü: Dienstgeber / neu). "
      "Derzeit ist der DEMO-Dienstgeber geöffnet.";
  const auto texte = d.texte();
  EXPECT_EQ(std::count(texte.begin(), texte.end(), demoTipp), 2);  // the employee command ran twice
  // A new showing starts at step 1 again.
  g.Label7->BenutzerKlick();
  g.Label2->BenutzerKlick();
  h.StartAssistent1->BenutzerKlick();
  EXPECT_EQ(g.AssistentSchritt, 1);
}

TEST_F(Assistent, ZurueckSchliesstDieBerichtsoptionen) {
  test::Dialogskript d;
  Zeigen();
  // This test makes the report options window itself and therefore frees it at its end.
  TDruOptForm& optionen = DruOptFormAnlegen();
  optionen.Show();
  TStartAssistentForm& g = *StartAssistentForm;
  g.Show();
  g.Label6->BenutzerKlick();
  // Going back from step 4 must also close a report options window that is still open, not just
  // the step page.
  g.Label9->BenutzerKlick();
  EXPECT_FALSE(optionen.Visible());
  DruOptFormFreigeben();
}

TEST_F(Assistent, BeendenUndNichtMehrAnzeigen) {
  // Taken before any main window is shown: the guide exists once SetUp has run, and this one
  // object serves all the showings below.
  TStartAssistentForm& g = *StartAssistentForm;
  {
    test::Dialogskript d;
    THauptmenue& h = Zeigen();
    g.Show();
    g.Label2->BenutzerKlick();  // " beenden "
    EXPECT_FALSE(h.StarterPanel->Visible());
    EXPECT_FALSE(g.Visible());
  }
  {
    // Answered No: the panel goes for this run, the guide stays, no marker.
    test::Dialogskript d;
    // Answers are queued before the click, because the question appears and is answered within it.
    d.Nein();
    THauptmenue& h = Zeigen();
    g.Show();
    g.Label1->BenutzerKlick();
    EXPECT_FALSE(h.StarterPanel->Visible());
    EXPECT_TRUE(g.Visible());
    EXPECT_FALSE(fs::exists("keinStartAssistent2023.opt"));
    EXPECT_EQ(d.texte(), std::vector<std::string>{
                             "Wollen Sie den Assistenen beenden und auch später nicht mehr verwenden?"});
    // Dropping the main window and showing it again plays the next start. With no marker written,
    // the panel returns.
    fenster.reset();
    EXPECT_TRUE(Zeigen().StarterPanel->Visible());  // back at the next start
  }
  test::Dialogskript d;
  d.Ja();
  Zeigen();
  g.Label1->BenutzerKlick();
  EXPECT_FALSE(g.Visible());
  auto b = Lies("keinStartAssistent2023.opt");
  // The marker carries the edition in its name and in its text; the next showing in the same
  // edition finds it and leaves the panel hidden.
  EXPECT_EQ(std::string(b.begin(), b.end()), "StartAssistent 2023 nicht mehr anzeigen!");
  fenster.reset();
  EXPECT_FALSE(Zeigen().StarterPanel->Visible());
}

TEST_F(Assistent, VirenscannerHinweis) {
  // The page opened below is this base address followed by a slash and the page name.
  Schreib("Hersteller.cfg", "Web=https://hersteller.test\n");
  test::Dialogskript d;
  d.Ja();
  THauptmenue& h = Zeigen();
  h.Label38->BenutzerKlick();
  // at(0) throws if no message was shown, so the test fails there instead of reading past the end.
  const std::string frage = d.texte().at(0);
  EXPECT_EQ(frage, "Wichtige INFO zu Ihrem Virenscanner:\n\nEs wird dringend empfohlen den installierten "
                   "Virenscanner so zu konfigurieren,\ndass das Installationsverzeichnis " +
                       Datenordner().string() +
                       "\nvom Echtzeitscann ausgeschlossen wird.\n\nDas erhöht die Arbeitsgeschwindigkeit und die "
                       "Stabilität des Systems.\n\n\nWollen Sie jetzt mehr Details dazu erfahren?\n");
  EXPECT_EQ(d.dienste.shell.Aufrufe,
            (std::vector<S>{{A::Oeffnen, "https://hersteller.test/OnlineSupportSicherheitsprogramm.htm", {}}}));
  EXPECT_TRUE(h.StarterPanel->Visible());  // the panel stays
}
