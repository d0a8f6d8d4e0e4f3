/*
 * Guides a new user through six first steps in a narrow window beside the main menu.
 * StartAssistentZeigen places the window and slides it to the right; a click on a step calls
 * SchrittZeigen, which fills one shared panel and lays it over the list. AssistentSchritt
 * remembers the open step, and the link, picture and video handlers choose their action by it.
 * ZurueckClick undoes what a page has switched on or off, so it belongs between two pages. Step
 * numbers run from 1 to 6 and index the page, link and picture tables alike.
 */
#include "ui/fenster/StartAssistentForm.h"


#include "app/fach/IOFehler.h"
#include "app/zustand/Befehle.h"
#include "app/zustand/Zustand.h"
#include "platform/Dienste.h"
#include "platform/Layout.h"
#include "platform/Text1252.h"
#include "store/FmxUtils.h"
#include "ui/fenster/Dozerevadorodaz.h"
#include "ui/fenster/DruckOption.h"

namespace tessra {

// Set at the end of the constructor and cleared by the destructor of the same window.
TStartAssistentForm* StartAssistentForm = nullptr;

namespace {

using namespace gui::layout;

// Background of the window and its introduction when the assistant is opened with emphasis.
constexpr gui::Farbe HERVORGEHOBEN = 0xB0FFFF;
// Colour of a step's link once its page has been opened; nothing here sets it back, so it marks
// the visited steps for the life of the window.
constexpr gui::Farbe BESUCHT = 0x808080;

const Mehr Schritt = {.schrift = {.groesse = 10, .stil = Unterstrichen, .farbe = gui::clBlue},
                      .zeiger = gui::Mauszeiger::Hand};
// Labels dressed as buttons: filled background, white bold text and a hand pointer.
const Mehr Knopf = {.merkmale = Deckend, .schrift = {.groesse = 10, .stil = Fett, .farbe = gui::clWhite},
                    .farbe = gui::clGray, .zeiger = gui::Mauszeiger::Hand};
const Mehr Zurueck = {.schrift = {.stil = Unterstrichen, .farbe = gui::clNavy}, .zeiger = gui::Mauszeiger::Hand};
// The pictures start hidden and lie over one another at the same spot; SchrittZeigen makes the one
// for its step visible.
const Mehr Bild = {.merkmale = Unsichtbar | Strecken | Proportional, .zeiger = gui::Mauszeiger::Hand};

const Zeile StartAssistentLayout[] = {
    // kind  name                  parent    left top width height caption                              hint tab more
    {Label, "Label12",             "",         16,  12, 265,  26, "Start-Assistent", "", -1, {.schrift = {.groesse = 14, .stil = Fett, .farbe = gui::clNavy}}},
    {Memo,  "StartAssistentLabel", "",         16,  44, 265, 150, "", "", -1, {.merkmale = NurLesen | Umbruch | OhneRand, .schrift = {.groesse = 9}, .farbe = gui::clWhite}},
    {Label, "Label3",              "",         24, 206, 250,  20, "Erster Überblick", "", -1, Schritt},
    {Label, "Label4",              "",         24, 236, 250,  20, "Mitarbeiter bearbeiten", "", -1, Schritt},
    {Label, "Label5",              "",         24, 266, 250,  20, "Abrechnung erstellen", "", -1, Schritt},
    {Label, "Label6",              "",         24, 296, 250,  20, "Lohnzettel und Sozialversicherung", "", -1, Schritt},
    {Label, "Label10",             "",         24, 326, 250,  20, "Berichte für das Finanzamt", "", -1, Schritt},
    {Label, "Label7",              "",         24, 356, 250,  20, "Eigene Firma anlegen", "", -1, Schritt},
    {Label, "Label2",              "",         24, 560, 100,  22, " beenden ", "", -1, Knopf},
    {Label, "Label1",              "",        130, 560, 150,  22, " nicht mehr anzeigen ", "", -1, Knopf},

    // The page of a step; it covers the list while it is shown.
    {Panel, "Panel1",              "",          0,   0, 297, 640, "", "", -1, {.merkmale = Unsichtbar, .farbe = gui::clWhite, .rand = gui::PanelRand::Keiner}},
    {Label, "Label9",              "Panel1",   16,   8, 100,  16, "<< zurück", "", -1, Zurueck},
    {Label, "SchrittLabel",        "Panel1",   16,  30, 265,  22, "", "", -1, {.schrift = {.groesse = 12, .stil = Fett, .farbe = gui::clNavy}}},
    {Memo,  "Memo1",               "Panel1",   16,  58, 265, 262, "", "", -1, {.merkmale = NurLesen | Umbruch | OhneRand, .schrift = {.groesse = 9}, .farbe = gui::clWhite}},
    {Memo,  "Memo2",               "Panel1",   16, 328, 265, 110, "", "", -1, {.merkmale = Unsichtbar | NurLesen | Umbruch | OhneRand, .schrift = {.groesse = 9}, .farbe = gui::clWhite}},
    {Image, "Image2",              "Panel1",   16, 328, 265, 150, "", "", -1, Bild},
    {Image, "Image3",              "Panel1",   16, 328, 265, 123, "", "", -1, Bild},
    {Image, "Image4",              "Panel1",   16, 328, 249, 103, "", "", -1, Bild},
    {Image, "Image5",              "Panel1",   16, 328, 265, 110, "", "", -1, Bild},
    {Image, "Image6",              "Panel1",   16, 328, 265, 110, "", "", -1, Bild},
    {Label, "LinkLabel",           "Panel1",   16, 488, 265,  18, "", "", -1, {.schrift = {.stil = Fett | Unterstrichen, .farbe = gui::clBlue}, .zeiger = gui::Mauszeiger::Hand}},
    {Label, "Label11",             "Panel1",   16, 516, 110,  24, " Video sehen ", "", -1,
     {.merkmale = Deckend, .schrift = {.groesse = 10, .stil = Fett, .farbe = gui::clWhite}, .farbe = gui::clNavy, .zeiger = gui::Mauszeiger::Hand}},
    {Label, "Label8",              "Panel1",   16, 560, 100,  16, "<< zurück", "", -1, Zurueck},
};

// The content of one step: titel goes to SchrittLabel, link to LinkLabel and zeilen to Memo1. An
// empty link leaves that label blank.
struct Seite {
  const char* titel;
  const char* link;
  std::vector<std::string> zeilen;
};

// The pages stand in step order, so moving one means moving its entries in SchrittLink and
// SchrittBild and its cases in the click handlers too. The table is built at the first call and
// lives until the program ends, which keeps the returned reference valid.
const Seite& SeiteVon(int schritt) {
  static const Seite seiten[] = {
      {"Erster Überblick", "",
       {"",
        "Beim ersten Start von Tessra wird eine DEMO-Firma (DEMO-Dienstgeber) angezeigt. Hier können Sie sofort "
        "Abrechnungen für einen Mitarbeiter erstellen.",
        "", "IHRE ECHTE LOHNVERRECHNUNG STARTEN SIE SPÄTER SO:", "",
        "Sie legen dann Ihre eigene Firma (Dienstgeber) an und können sofort mit der Abrechnung Ihrer Mitarbeiter "
        "beginnen. Tessra berechnet automatisch alle Lohnverrechnungsdaten sowie die Abgaben an das Finanzamt und die "
        "Sozialversicherung.",
        ""}},
      {"Mitarbeiter bearbeiten:", "jetzt zu \"Dienstnehmer und Abrechnung\"",
       {"Wählen Sie im Menü unter Bearbeiten \"Dienstnehmer und Abrechnung\" aus.", "",
        "Links oben wählen Sie dann den Mitarbeiter \"Muster\" aus der Liste und können die Demo-Daten beliebig ändern:",
        "",
        "Geben Sie den Namen und alle Daten Ihres Mitarbeiters ein. Besonders wichtig ist die Beschäftigtengruppe für "
        "die SV.",
        "", "Zum Beispiel Beschäftigtengruppe B001 = Arbeiter, B002 = Angestellter, B010 = geringf. Arbeiter usw.", "",
        "Klicken Sie auf das Bild um das Fenster zu öffnen:"}},
      {"Abrechnung erstellen:", "jetzt zu \"Dienstnehmer und Abrechnung\"",
       {"", "Wählen Sie im Menü unter Bearbeiten \"Dienstnehmer und Abrechnung\" aus.", "",
        "Dann wählen Sie Ihren Mitarbeiter aus. Rechts oben wählen Sie den Abrechnungs-Zeitraum (Monat, Jahr).", "",
        "Geben Sie die Anzahl der Stunden und gegebenenfalls eine Sonderzahlung ein.", "",
        "Dann klicken Sie unten auf [Berechnen].", "", "Fertig! Die Abrechnung wurde erstellt und gespeichert.", "",
        "Klicken Sie auf das Bild oder den Link:"}},
      {"Lohnzettel und Sozialvers.:", "Klicken Sie auf [Video sehen]:",
       {"Klicken Sie im Menü Berichte auf: ",
        "\"Lohn- Gehaltszettel\". Wählen Sie dann den Zeitraum und klicken auf [OK].", "",
        "Der Lohnzettel wird am Bildschirm angezeigt und kann per Klick (links oben in der Vorschau) an Ihren Drucker "
        "gesendet werden.",
        "", "An die Sozialversicherung werden monatlich die mBGM übermittelt. ", "",
        "Jährlich oder beim Austritt eines Mitarbeiters (Dienstnehmers) erfolgt die Übermittlung des "
        "Jahreslohnzettels.",
        "", "Alle Berichte sehen Sie im Menü:"}},
      {"Berichte für das Finanzamt:", "Klicken Sie auf [Video sehen]:",
       {"", "An das Finanzamt wird monatlich die Lohnsteuer der DB und DZ entrichtet.", "",
        "Sehen Sie dazu den Bericht \"Lohnsteuer DB DZ Kommunalsteuer\".", "",
        "Die Zahlungen für die Kommunalsteuer erfolgen an das zuständige Stadtamt. ", "",
        "Die jährliche Kommunalsteuererklärung wird an das Finanzamt übermittelt.", "", "",
        "Alle Berichte sehen Sie im Menü:"}},
      {"Eigene Firma anlegen:", "Klicken Sie auf [Video sehen]:",
       {"", "Wählen Sie aus der Menüleiste links oben \"Dienstgeber / neu\". ", "",
        "Geben Sie eine Kurzbezeichnung der Firma ein und klicken auf [Anlegen].", "",
        "Folgen Sie dann bitte den Hinweisen am Bildschirm.", "",
        "Das Video weiter unten zeigt Ihnen genau die einzelnen Schritte.", ""}},
  };
  // No range check: schritt must be 1 to 6. Step 5 reads index 4, "Berichte für das Finanzamt:".
  return seiten[schritt - 1];
}

// Goes through the command table instead of a file of its own; steps 4 and 5 share it for link and
// video button.
void VideosZeigen() { BefehlAusfuehren(Befehlstabelle().SchulungsVideos1Click); }

// Does nothing while there is no main window.
void WillkommenVerbergen() {
  if (auto* h = Hauptmenue()) h->StarterPanel->SetVisible(false);
}

}  // namespace

TStartAssistentForm::TStartAssistentForm() : Form("StartAssistentForm") {
  SetCaption("Start-Assistent");
  SetBorderStyle(gui::Rahmenart::Werkzeugfenster);
  // Above the main window, whose menus its steps name; never above the windows the steps lead to
  // (the report options with their OK, the report): those come in front when shown or clicked.
  SetUeberHauptfenster(true);
  SetColor(gui::clWhite);
  SetBounds(0, 0, 297, 640);
  gui::layout::Aufbauen(*this, StartAssistentLayout);
  Label12 = Steuerelement<gui::Label>("Label12");
  Zuordnen<gui::Memo>({{&StartAssistentLabel, "StartAssistentLabel"}, {&Memo1, "Memo1"}, {&Memo2, "Memo2"}});
  Zuordnen<gui::Label>({{&Label3, "Label3"}, {&Label4, "Label4"}, {&Label5, "Label5"}, {&Label6, "Label6"},
                        {&Label10, "Label10"}, {&Label7, "Label7"}, {&Label2, "Label2"}, {&Label1, "Label1"},
                        {&SchrittLabel, "SchrittLabel"}, {&LinkLabel, "LinkLabel"}, {&Label11, "Label11"},
                        {&Label9, "Label9"}, {&Label8, "Label8"}});
  Panel1 = Steuerelement<gui::Panel>("Panel1");
  Zuordnen<gui::Image>({{&Image2, "Image2"}, {&Image3, "Image3"}, {&Image4, "Image4"}, {&Image5, "Image5"},
                        {&Image6, "Image6"}});
  // The steps' pictures are the program's own choice: icons of the windows they lead to.
  Image2->SetPicture("thema:x-office-address-book");
  Image3->SetPicture("thema:accessories-calculator");
  Image4->SetPicture("thema:x-office-document");
  Image5->SetPicture("thema:x-office-spreadsheet");
  Image6->SetPicture("thema:go-home");
  // A click on a picture acts like a click on the link below it, so both lead to the same place.
  for (gui::Image* b : {Image2, Image3, Image4, Image5, Image6}) {
    b->SetCenter(true);
    b->OnClick = [this] { LinkLabelClick(); };
  }
  // n is captured by value, because each link must keep its own step number after the loop has
  // moved on.
  for (int n = 1; n <= 6; ++n) SchrittLink(n)->OnClick = [this, n] { SchrittZeigen(n); };
  LinkLabel->OnClick = [this] { LinkLabelClick(); };
  Label11->OnClick = [this] { Label11Click(); };
  Label9->OnClick = [this] { ZurueckClick(); };
  Label8->OnClick = [this] { ZurueckClick(); };
  Label2->OnClick = [this] { Label2Click(); };
  Label1->OnClick = [this] { Label1Click(); };
  OnShow = [this] { FormShow(); };
  StartAssistentForm = this;
}

TStartAssistentForm::~TStartAssistentForm() {
  if (StartAssistentForm == this) StartAssistentForm = nullptr;
}

// The labels' numbers do not follow the steps: step 5 is Label10 and step 6 is Label7. Valid for 1
// to 6 only.
gui::Label* TStartAssistentForm::SchrittLink(int schritt) const {
  gui::Label* links[] = {Label3, Label4, Label5, Label6, Label10, Label7};
  return links[schritt - 1];
}

// Step 1 has no picture and gives null, which callers must test; step 2 gives Image2, step 6 gives
// Image6.
gui::Image* TStartAssistentForm::SchrittBild(int schritt) const {
  gui::Image* bilder[] = {nullptr, Image2, Image3, Image4, Image5, Image6};
  return bilder[schritt - 1];
}

// The number is part of the name, so 2022 gives "keinStartAssistent2022.opt" and a marker counts
// for that number only.
std::string TStartAssistentForm::MarkerName(int e) { return "keinStartAssistent" + std::to_string(e) + ".opt"; }

// Lists the left positions the window passes through. With weitLinks it runs left to 100 and then
// right to xEnde, one pixel at a time; otherwise it goes straight to the right in steps of five.
std::vector<int> TStartAssistentForm::Gleitweg(int x, int xEnde, bool weitLinks) {
  std::vector<int> weg;
  if (weitLinks) {
    // From 103 with xEnde 102 the path is 103, 102, 101, 100, 100, 101, 102. A start left of 100
    // skips this loop and begins at 100.
    for (int l = x; l >= 100; --l) weg.push_back(l);
    for (int l = 100; l <= xEnde; ++l) weg.push_back(l);
  } else {
    // Only multiples of 5 count: from 352 to 683 the path is 355, 360 and so on up to 680. If x
    // lies beyond xEnde it is empty and the window stays where it is.
    for (int l = x; l <= xEnde; ++l)
      if (l % 5 == 0) weg.push_back(l);
  }
  return weg;
}

// Starts the window in the middle of the main window and slides it to the right edge. Without a
// main window it reckons with an area of 1000 by 640 at the screen's origin. With hervorheben it
// is coloured and a message points to it before it moves.
void TStartAssistentForm::StartAssistentZeigen(bool hervorheben) {
  SetHeight(640);
  SetWidth(297);
  const gui::Form* m = Hauptmenue();
  const int mLinks = m ? m->Left() : 0, mOben = m ? m->Top() : 0;
  const int mBreite = m ? m->ClientWidth() : 1000, mHoehe = m ? m->ClientHeight() : 640;
  // Centred across the main window: width 1000, left 0 and an own client width of 297 give 500 -
  // 148 = 352.
  const int x = mBreite / 2 + mLinks - ClientWidth() / 2;
  // Leaves 20 pixels free at the right: 1000 - 297 - 20 = 683.
  const int xEnde = mBreite + mLinks - ClientWidth() - 20;
  // A main window under 620 high gets the fixed top of -20. Otherwise the window is centred on it:
  // top 100 and height 800 give 100 + 400 - 320 = 180.
  SetTop(mHoehe < 620 ? -20 : mOben + (m ? m->Height() : mHoehe) / 2 - Height() / 2);
  SetLeft(x);
  if (hervorheben) {
    // Coloured before Show, so the window appears highlighted from the start.
    SetColor(HERVORGEHOBEN);
    StartAssistentLabel->SetColor(HERVORGEHOBEN);
  }
  Show();
  if (hervorheben)
    MeldungZeigen("Sehen Sie für die ersten Schritte bitte den Start-Assistenten! Klicken Sie auf die einzelnen "
                  "Punkte um Start-Infos zu erhalten. Klicken Sie hier zuerst auf [OK]:");
  // The long way round is taken only with emphasis and a main window wider than 1200. At 1300 wide
  // and left 0 it runs from 502 down to 100 and up to 983.
  for (int links : Gleitweg(x, xEnde, hervorheben && mBreite > 1200)) {
    SetLeft(links);
    // The loop does not return to the event loop between two positions, so each one is painted
    // explicitly.
    Repaint();
  }
}

void TStartAssistentForm::FormShow() {
  // Step 1 has no action in LinkLabelClick or Label11Click, which makes it the neutral start
  // value.
  AssistentSchritt = 1;
  StartAssistentLabel->SetLines({"", "",
                                 "Klicken Sie bitte auf die einzelnen Punkte in dieser Liste, um wichtige Start-Infos "
                                 "zu erhalten. ",
                                 "", "Arbeiten Sie die Punkte einfach der Reihe nach durch: ", ""});
}

// Fills the shared panel for one step and then uncovers it, so the old content is not seen. It
// does not hide the picture of another step; ZurueckClick has done that by the time the list can
// be clicked again.
void TStartAssistentForm::SchrittZeigen(int schritt) {
  const Seite& s = SeiteVon(schritt);
  SchrittLink(schritt)->SetFontColor(BESUCHT);
  // From here on the link, picture and video handlers act for this step.
  AssistentSchritt = schritt;
  Panel1->SetBounds(0, 0, Panel1->Width(), Panel1->Height());
  SchrittLabel->SetCaption(s.titel);
  Memo1->SetLines(s.zeilen);
  LinkLabel->SetCaption(s.link);
  // Null for step 1, whose place under the text is taken by Memo2.
  if (gui::Image* bild = SchrittBild(schritt)) {
    bild->SetLeft(16);
    bild->SetTop(328);
    bild->SetVisible(true);
  }
  // The first page is a mere introduction: a second text replaces the picture, and the video
  // button goes, as there is no video for it.
  if (schritt == 1) {
    Memo2->SetLines({"Dieser Assistent führt Sie durch die wichtigsten ersten Schritte mit Tessra.", "",
                     "Klicken Sie auf << zurück um die weiteren Punkte zu bearbeiten.", ""});
    Memo2->SetVisible(true);
    Label11->SetVisible(false);
  }
  Panel1->SetVisible(true);
  // The panel has to lie above the step links, or they would stay visible and clickable.
  Panel1->BringToFront();
}

// Serves the link and the pictures. Steps 2 and 3 both open the personnel data through the main
// window and do nothing without one.
void TStartAssistentForm::LinkLabelClick() {
  switch (AssistentSchritt) {
    case 2:
    case 3:
      if (auto* h = Hauptmenue()) h->Personaldaten1Click();
      break;
    case 4:
    case 5: VideosZeigen(); break;
    // The same file as the video button of step 6; for this step link, picture and button do the
    // same.
    case 6: DateiAusfuehren("S-Videos/Brisund.exe"); break;
    default: break;
  }
}

// Steps 2 and 3 have a video each here, although their link leads to the same window.
void TStartAssistentForm::Label11Click() {
  switch (AssistentSchritt) {
    case 2: DateiAusfuehren("S-Videos/Kaltmor.exe"); break;
    case 3: DateiAusfuehren("S-Videos/Ferdalun.exe"); break;
    case 6: DateiAusfuehren("S-Videos/Brisund.exe"); break;
    case 4:
    case 5: VideosZeigen(); break;
    default: break;
  }
}

// Puts the panel back to the state SchrittZeigen expects. The next page would otherwise inherit
// the picture or second text of this one, and after step 1 the video button would stay hidden.
void TStartAssistentForm::ZurueckClick() {
  Panel1->SetVisible(false);
  // Hides them all without asking which step was open.
  for (gui::Image* b : {Image2, Image3, Image4, Image5, Image6}) b->SetVisible(false);
  Memo2->SetVisible(false);
  Label11->SetVisible(true);
  // A report the user opened from step 4 is put away with the page.
  if (TDruOptForm* optionen = DruOptForm(); optionen && optionen->Visible()) optionen->Close();
}

// Ends the assistant for now: no marker is written, unlike in Label1Click.
void TStartAssistentForm::Label2Click() {
  WillkommenVerbergen();
  Close();
}

// Ends the assistant for good by writing the marker file for the number from AusgabeJahr(). The
// window closes only once the marker has been written; after a no or a failed write it stays open.
void TStartAssistentForm::Label1Click() {
  WillkommenVerbergen();
  if (!FrageJaNein("Wollen Sie den Assistenen beenden und auch später nicht mehr verwenden?")) return;
  const int e = AusgabeJahr();
  if (!DateiSicherErsetzen(MarkerName(e), Nach1252("StartAssistent " + std::to_string(e) + " nicht mehr anzeigen!"))) {
    // IOFehler only supplies the message text here; nothing is thrown.
    MeldungZeigen(IOFehler(5).what());
    return;
  }
  Close();
}

}  // namespace tessra
