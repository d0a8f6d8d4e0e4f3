// The employee window's toolbar, its side menu with the training videos and
// the manual, and the links and help buttons beside single fields. None of
// them changes stored data: they start the main window's reports, open small
// windows, documents, web pages and the maker's outside programs.
#include <string>
#include <utility>

#include "app/fenster/DatOpenForm.h"
#include "app/zustand/Befehle.h"
#include "app/zustand/Zustand.h"
#include "payroll/fach/Feldnamen.h"
#include "payroll/fenster/PersForm.h"
#include "payroll/fenster/PersFormRaster.h"
#include "platform/Dienste.h"
#include "platform/Layout.h"
#include "ui/fenster/Dozerevadorodaz.h"
#include "ui/fenster/DruckOption.h"

namespace tessra {

namespace {

using namespace gui::layout;

// A health-insurance carrier's contribution-group calculator for employers.
constexpr const char* kBeitragsgruppenRechner = "https://www.gesundheitskasse.at/beitragsgruppen";
// Shared by the eight links of the side menu. The underline is not part of this style: the labels'
// OnMouseMove and MenueUnterstreichungAus switch it at run time, and both reach the labels through
// kMenueLinks. A new link row therefore needs an entry there too, or it neither underlines nor
// opens anything.
constexpr Mehr kLink = {.schrift = {.groesse = 10, .farbe = gui::clNavy}, .zeiger = gui::Mauszeiger::Hand};
constexpr Mehr kBeschreibung = {.schrift = {.farbe = gui::clGray}};
constexpr Mehr kHinweis = {.merkmale = HinweisZeigen};

// Rows after the window's own: the toolbar at y 0, the side menu right of the
// payroll column, the toggles in the heading bar and the buttons beside fields.
const Zeile WerkzeugLayout[] = {
    // kind, name, parent, left, top, width, height, caption / text, hint, tab, more
    {SpeedButton, "SpeedButton7", "", 0, 0, 40, 29, "", "Dienstgeber-Daten bearbeiten", -1, kHinweis},
    {SpeedButton, "SpeedButton8", "", 80, 0, 40, 29, "", "Bericht Lohn / Gehaltszettel", -1, kHinweis},
    {SpeedButton, "SpeedButton14", "", 120, 0, 40, 29, "", "Überweisungs- und Buchungsliste Lohn / Gehaltszettel", -1, kHinweis},
    {SpeedButton, "SpeedButton10", "", 160, 0, 40, 29, "", "Bericht Beitragsnachweisung", -1, kHinweis},
    {SpeedButton, "SpeedButton11", "", 200, 0, 40, 29, "", "Bericht Lohnsteuer DB DZ Kommunalsteuer", -1, kHinweis},
    {SpeedButton, "SpeedButton9", "", 240, 0, 40, 29, "", "Jahreslohnzettel mit Formular L16 drucken", -1, kHinweis},
    {SpeedButton, "SpeedButton27", "", 280, 0, 40, 29, "", "Jahreslohnzettel ELDA-Datenträger erstellen", -1, kHinweis},
    {SpeedButton, "SpeedButton12", "", 320, 0, 40, 29, "", "Bericht Kommunalsteuererklärung (jährlich)", -1, kHinweis},
    {SpeedButton, "SpeedButton13", "", 360, 0, 40, 29, "", "Bericht Lohnkonten", -1, kHinweis},
    {SpeedButton, "SpeedButton2", "", 400, 0, 40, 29, "", "Kalender", -1, kHinweis},
    {SpeedButton, "SpeedButton3", "", 440, 0, 40, 29, "", "Rechner", -1, kHinweis},
    {SpeedButton, "SpeedButton6", "", 480, 0, 40, 29, "", "gescannte Dokumente öffnen", -1, kHinweis},
    {SpeedButton, "SpeedButton1", "", 520, 0, 40, 29, "", "Hilfe öffnen", -1, kHinweis},
    {SpeedButton, "SpeedButton33", "", 560, 0, 40, 29, "", "Schulungs-Videos ansehen", -1, kHinweis},
    {SpeedButton, "SpeedButton5", "", 600, 0, 40, 29, "", "Beenden und Fenster schließen", -1, kHinweis},
    // Side menu toggles in the heading bar.
    {Label, "Label172", "", 800, 36, 100, 14, "Schulungsvideos:", "", -1, {.schrift = {.stil = Fett, .farbe = gui::clNavy}}},
    {Label, "Label191", "", 950, 36, 24, 14, " << ", "Infos ausblenden", -1, {.merkmale = HinweisZeigen, .zeiger = gui::Mauszeiger::Hand}},
    {Label, "Label193", "", 794, 36, 12, 14, ">", "Infos einblenden", -1, {.merkmale = Unsichtbar | HinweisZeigen, .zeiger = gui::Mauszeiger::Hand}},
    // The side menu.
    {Panel, "MenuePanel", "", 790, 58, 196, 504, "", "", -1, {.farbe = gui::clWhite, .rand = gui::PanelRand::Keiner}},
    {Label, "Label173", "MenuePanel", 8, 8, 180, 16, "eine neue Firma anlegen", "", -1, kLink},
    {Label, "Label179", "MenuePanel", 8, 26, 180, 13, "Wie lege ich eine neue Firma (Dienst-", "", -1, kBeschreibung},
    {Label, "Label180", "MenuePanel", 8, 39, 180, 13, "geber an? Sehen Sie das Video ..", "", -1, kBeschreibung},
    {Bevel, "Bevel173", "MenuePanel", 8, 58, 180, 2},
    {Label, "Label174", "MenuePanel", 8, 66, 180, 16, "neuen Mitarbeiter anlegen", "", -1, kLink},
    {Label, "Label181", "MenuePanel", 8, 84, 180, 13, "Wie lege ich einen neuen Mitarbeiter", "", -1, kBeschreibung},
    {Label, "Label182", "MenuePanel", 8, 97, 180, 13, "(Dienstnehmer) an? Video ansehen", "", -1, kBeschreibung},
    {Bevel, "Bevel174", "MenuePanel", 8, 116, 180, 2},
    {Label, "Label175", "MenuePanel", 8, 124, 180, 16, "eine Abrechnung erstellen", "", -1, kLink},
    {Label, "Label183", "MenuePanel", 8, 142, 180, 13, "sehen Sie wie eine monatliche Lohn-", "", -1, kBeschreibung},
    {Label, "Label184", "MenuePanel", 8, 155, 180, 13, "Gehaltsabrechnung erstellt wird ...", "", -1, kBeschreibung},
    {Bevel, "Bevel175", "MenuePanel", 8, 174, 180, 2},
    {Label, "Label176", "MenuePanel", 8, 182, 180, 16, "Mitarbeiter an-/abmelden", "", -1, kLink},
    {Label, "Label185", "MenuePanel", 8, 200, 180, 13, "wie melde ich (neue) Mitarbeiter bei", "", -1, kBeschreibung},
    {Label, "Label186", "MenuePanel", 8, 213, 180, 13, "der Sozialversicherung an / ab ?", "", -1, kBeschreibung},
    {Bevel, "Bevel176", "MenuePanel", 8, 232, 180, 2},
    {Label, "Label177", "MenuePanel", 8, 240, 180, 16, "monatl. Bericht Sozialvers.", "", -1, kLink},
    {Label, "Label187", "MenuePanel", 8, 258, 180, 13, "sehen Sie hier, wie der monatliche", "", -1, kBeschreibung},
    {Label, "Label188", "MenuePanel", 8, 271, 180, 13, "Bericht an die Sozialv. erstellt wird", "", -1, kBeschreibung},
    {Bevel, "Bevel177", "MenuePanel", 8, 290, 180, 2},
    {Label, "Label178", "MenuePanel", 8, 298, 180, 16, "elektronische Übermittlung", "", -1, kLink},
    {Label, "Label189", "MenuePanel", 8, 316, 180, 13, "wie kann ich die Daten v. Tessra", "", -1, kBeschreibung},
    {Label, "Label190", "MenuePanel", 8, 329, 180, 13, "an die Sozialversicherg. übermitteln?", "", -1, kBeschreibung},
    {Bevel, "Bevel178", "MenuePanel", 8, 348, 180, 2},
    {Label, "Label169", "MenuePanel", 8, 356, 180, 16, "mehr Schulungs-Videos", "", -1, kLink},
    {Label, "Label170", "MenuePanel", 8, 374, 180, 13, "jetzt schnell und einfach Überblick ", "", -1, kBeschreibung},
    {Label, "Label171", "MenuePanel", 8, 387, 180, 13, "bekommen und sofort starten", "", -1, kBeschreibung},
    {Bevel, "Bevel169", "MenuePanel", 8, 406, 180, 2},
    {Label, "Label166", "MenuePanel", 8, 414, 180, 16, "Handbuch öffnen", "", -1, kLink},
    {Label, "Label167", "MenuePanel", 8, 432, 180, 13, "Informationen zur Anwendung und", "", -1, kBeschreibung},
    {Label, "Label168", "MenuePanel", 8, 445, 180, 13, "Abrechnungsbeispiele", "", -1, kBeschreibung},
    // Beside single fields.
    {SpeedButton, "SpeedButton29", "", 142, 289, 16, 17, "", "e-Service oder Beitragsgruppen-Tabelle öffnen", -1, kHinweis},
    {SpeedButton, "SpeedButton36", "", 211, 213, 14, 17, "", "Liste Soziale Stellung", -1, kHinweis},
    {SpeedButton, "SpeedButton35", "", 322, 251, 14, 17, "", "SV-Träger Codes anzeigen", -1, kHinweis},
    {SpeedButton, "SpeedButton34", "", 235, 422, 12, 17, "", "Liste Art des Lohnzettels anzeigen", -1, kHinweis},
    {SpeedButton, "SpeedButton20", "", 73, 422, 12, 17, "", "Standort-Daten bearbeiten", -1, kHinweis},
    {SpeedButton, "SpeedButton26", "", 162, 422, 12, 17, "", "Kostenstellen bearbeiten", -1, kHinweis},
    {SpeedButton, "SpeedButton25", "", 757, persform::Oben(26), 24, persform::kZeilenhoehe, "...", "Fenster zur Erfassung weiterer Lohnarten öffnen ...", -1, kHinweis},
    {SpeedButton, "SpeedButton32", "", 731, persform::Oben(20), 58, persform::kZeilenhoehe, "Konto ...", "Konto anzeigen", -1, kHinweis},
    {Label, "Label192", "DnEldaPanel", 532, 132, 20, 14, "(?)", "", -1, {.merkmale = Unsichtbar, .zeiger = gui::Mauszeiger::Hand}},
};

// The side menu's links and what each opens ("" for the two that open windows).
const std::pair<const char*, const char*> kMenueLinks[] = {
    {"Label173", "S-Videos/Brisund.exe"}, {"Label174", "S-Videos/Kaltmor.exe"}, {"Label175", "S-Videos/Ferdalun.exe"},
    {"Label176", "HTML/Trevosk.pdf"},     {"Label177", "S-Videos/Hadrune.exe"}, {"Label178", "S-Videos/Ivasker.exe"},
    {"Label169", ""},                     {"Label166", ""},
};

// WerkzeugeAufbauen looks each button up by name, so a name listed here must belong to a button
// that exists by then. SpeedButton19 has no row in WerkzeugLayout and has to be on the window
// beforehand. SpeedButton25 and SpeedButton32 have no entry; they show the captions "..." and
// "Konto ..." instead.
const std::pair<const char*, const char*> kGlyphen[] = {
    {"SpeedButton7", "thema:x-office-address-book"}, {"SpeedButton19", "thema:edit-select-all"},
    {"SpeedButton8", "thema:x-office-document"},
    {"SpeedButton14", "thema:x-office-spreadsheet"}, {"SpeedButton10", "thema:mail-send-receive"},
    {"SpeedButton11", "thema:x-office-presentation"}, {"SpeedButton9", "thema:document-print"},
    {"SpeedButton27", "thema:x-office-document-template"}, {"SpeedButton12", "thema:x-office-spreadsheet-template"},
    {"SpeedButton13", "thema:accessories-text-editor"}, {"SpeedButton2", "thema:x-office-calendar"},
    {"SpeedButton3", "thema:accessories-calculator"}, {"SpeedButton6", "thema:folder-open"},
    {"SpeedButton1", "thema:help-browser"}, {"SpeedButton33", "thema:video-x-generic"},
    {"SpeedButton5", "thema:system-log-out"},
    {"SpeedButton29", "thema:system-search"}, {"SpeedButton36", "thema:help-browser"},
    {"SpeedButton35", "thema:help-browser"}, {"SpeedButton34", "thema:help-browser"},
    {"SpeedButton20", "thema:document-properties"}, {"SpeedButton26", "thema:document-properties"},
};

// A report launcher of the main window; the employee window stays open beside its options.
std::function<void()> Bericht(std::function<void()> Befehle::*befehl) {
  // Only the pointer to the table's member is captured; the entry itself is fetched from
  // Befehlstabelle() at each click. A button can thus be wired before its command is entered in
  // the table. The result of BefehlAusfuehren is dropped here, so code that must know whether the
  // command ran, like SpeedButton32Click, calls it directly.
  return [befehl] { BefehlAusfuehren(Befehlstabelle().*befehl); };
}

// The command receives the title and two numbers but not the file name, which travels through the
// shared state. It has to be stored before the call, and it stays there afterwards until the next
// caller overwrites it.
void HilfetextZeigen(const char* datei, const char* titel) {
  Zustand().HilfeDateiName = datei;
  BefehlAusfuehren(Befehlstabelle().HilfeAnzeigen, titel, 20, 20);
}

}  // namespace

// Builds the tools in a fixed order: create the controls, keep pointers to those the toggles need,
// set pictures, attach handlers. Everything after the first step finds controls by name, so
// Aufbauen has to run first. Label1, DG_Label, Label10, SpeedButton19 and the parent DnEldaPanel
// are not created by these rows and must already be there.
void TPersForm::WerkzeugeAufbauen() {
  Aufbauen(*this, WerkzeugLayout);
  // These four are kept as members because Label191Click and Label193Click show and hide them on
  // each toggle; the other new controls are looked up by name where they are needed.
  MenuePanel = Steuerelement<gui::Panel>("MenuePanel");
  Label172 = Steuerelement<gui::Label>("Label172");
  Label191 = Steuerelement<gui::Label>("Label191");
  Label193 = Steuerelement<gui::Label>("Label193");
  // The employer's name moves right of the toolbar.
  Steuerelement<gui::Label>("Label1")->SetLeft(652);
  // The last toolbar button starts at 600 and is 40 wide, so the bar ends at 640. Label1 at 652
  // clears it by 12, and DG_Label follows 66 further right. Another button on the bar means moving
  // both.
  DG_Label->SetLeft(718);
  for (auto [name, glyph] : kGlyphen) Steuerelement<gui::SpeedButton>(name)->SetGlyph(glyph);

  // Looks the control up as gui::Control, so the same helper serves speed buttons and labels. It
  // assigns OnClick, so a second call for the same name replaces the first handler.
  auto klick = [this](const char* name, std::function<void()> f) {
    Steuerelement<gui::Control>(name)->OnClick = std::move(f);
  };
  klick("SpeedButton7", [this] { SpeedButton7Click(); });
  klick("SpeedButton8", Bericht(&Befehle::Lohnzettel1Click));
  klick("SpeedButton14", Bericht(&Befehle::berweisungslisteLohnzettel1Click));
  klick("SpeedButton10", Bericht(&Befehle::Beitragsnachweisung1Click));
  klick("SpeedButton11", Bericht(&Befehle::D1Click));
  // This report is called on the main window itself and not through the command table, so the null
  // check is needed: without a main window the click does nothing.
  klick("SpeedButton9", [] {
    if (THauptmenue* h = Hauptmenue()) h->JahreslohnzettelmitFormularL16ab20071Click();
  });
  klick("SpeedButton27", Bericht(&Befehle::Lohnzettel2Click));
  klick("SpeedButton12", Bericht(&Befehle::KommunalsteuerJahresbericht1Click));
  klick("SpeedButton13", Bericht(&Befehle::Lohnkonten1Click));
  klick("SpeedButton2", Bericht(&Befehle::KalenderClick));
  klick("SpeedButton3", [] { DateiAusfuehren("calc"); });
  klick("SpeedButton6", Bericht(&Befehle::DokumenteClick));
  // The manual's file name is repeated for Label166 below and in WerkzeugknoepfeBinden; a renamed
  // manual has to be changed in all three places.
  klick("SpeedButton1", [] { DateiAusfuehren("Tessra_Handbuch.pdf"); });
  klick("SpeedButton33", Bericht(&Befehle::SchulungsVideos1Click));
  klick("SpeedButton5", [this] { Close(); });

  for (auto [name, ziel] : kMenueLinks) {
    auto* link = Steuerelement<gui::Label>(name);
    // Clearing all links before underlining this one keeps at most one underlined, even when the
    // pointer jumps straight from one link to the next. The handler runs on every movement over
    // the label, so it should stay cheap.
    link->OnMouseMove = [this, link] {
      MenueUnterstreichungAus();
      link->SetFontUnderline(true);
    };
    // Tests the first character, so an entry with an empty target gets no click handler in this
    // loop. The others keep their own copy of the path: a click on Label173, for example, runs
    // S-Videos/Brisund.exe.
    if (*ziel) link->OnClick = [ziel = std::string(ziel)] { DateiAusfuehren(ziel); };
  }
  // The two entries without a target get their click handlers here, after the loop. They are
  // listed in kMenueLinks all the same, because that list also decides which labels take part in
  // the underlining.
  klick("Label169", Bericht(&Befehle::SchulungsVideos1Click));
  klick("Label166", [] { DateiAusfuehren("Tessra_Handbuch.pdf"); });
  // Moving from a link onto the bare panel removes the underline; the links themselves only react
  // while the pointer is over them.
  MenuePanel->OnMouseMove = [this] { MenueUnterstreichungAus(); };
  // Label191 collapses the side menu and Label193 brings it back. The layout creates Label193
  // hidden and the panel visible, so the window starts with the menu open.
  Label191->OnClick = [this] { Label191Click(); };

  // Opens directly the same table that SpeedButton29Click opens after its question is answered
  // with no.
  Label10->OnClick = [] { DateiAusfuehren("HTML/Dravont.pdf"); };
  // Like the old group's label, it lies under the collapsed mBGM strip.
  Steuerelement<gui::SpeedButton>("SpeedButton29")->SendToBack();
  klick("SpeedButton29", [this] { SpeedButton29Click(); });
  klick("SpeedButton36", [] { HilfetextZeigen("SozialeStellung.txt", "INFO: Soziale Stellung"); });
  klick("SpeedButton35", [] { HilfetextZeigen("VersicherungsTraeger.txt", "INFO: Versicherungsträger"); });
  klick("SpeedButton34", [] {
    HilfetextZeigen("ArtLohnzettel.txt", "INFO: Art des Lohnzettels (elektronische Übermittlung)");
  });
  // The editors as from the main window: the blank check, the stem as argument, the audit entry.
  klick("SpeedButton20", Bericht(&Befehle::StandortDatenbearbeiten1Click));
  klick("SpeedButton26", Bericht(&Befehle::Kostenstellendatenbearbeiten1Click));
  // SpeedButton25 has no handler of its own; a change to SpeedButton24Click reaches this button
  // too.
  klick("SpeedButton25", [this] { SpeedButton24Click(); });
  klick("SpeedButton32", [this] { SpeedButton32Click(); });
  klick("Label192", [] {
    MeldungZeigen("Diese Abgabe haben Dienstgeber grundsätzlich dann zu entrichten, wenn ein "
                  "arbeitslosenversicherungspflichtiges (\"echtes\" oder freies) Dienstverhältnis beendet wird. "
                  "(Höhe = EUR " + std::to_string(0) + ")");
  });
  Label193->OnClick = [this] { Label193Click(); };
}

// Goes through kMenueLinks and not through the panel's children, so the grey description labels
// are left alone. The labels are looked up by name on each call, which works only once
// WerkzeugeAufbauen has created them.
void TPersForm::MenueUnterstreichungAus() {
  for (auto [name, ziel] : kMenueLinks) Steuerelement<gui::Label>(name)->SetFontUnderline(false);
}

void TPersForm::Label191Click() {
  // The open width of 1006 less the panel's 196 gives 810. Label193 spans 794 to 806 and still
  // fits, while Label191 at 950 falls outside the window and needs no hiding. Label172 starts at
  // 800, across Label193, so it has to go. The height is passed on unchanged.
  SetClientSize(810, ClientHeight());
  MenuePanel->Hide();
  Label172->Hide();
  Label193->Show();
}

void TPersForm::Label193Click() {
  // The panel ends at 790 + 196 = 986, which leaves a margin of 20. If the panel is moved or
  // widened, this width and the 810 in Label191Click have to follow.
  SetClientSize(1006, ClientHeight());
  MenuePanel->Show();
  Label172->Show();
  Label193->Hide();
}

void TPersForm::SpeedButton29Click() {
  // Yes opens the online calculator and returns, so the old tables stay closed. No leads to the
  // message and then to two documents: the table of the former groups and the mapping table for
  // mBGM.
  if (FrageJaNein("Soll jetzt das e-SERVICE von Elda zur Ermittlung der richtigen Beitragsgruppe geöffnet werden? "
                  "- Bei [nein] wird die BEITRAGSGRUPPEN-TABELLE geöffnet!")) {
    DateiAusfuehren(kBeitragsgruppenRechner);
    return;
  }
  MeldungZeigen("Tessra öffnet jetzt die Tabelle der früheren Beitragsgruppen und die Mappingtabelle für mBGM!");
  DateiAusfuehren("HTML/Dravont.pdf");
  DateiAusfuehren("Askelot.xls");
}

void TPersForm::SpeedButton32Click() {
  // The command has to run first, since the options window it leads to is the one filled in below.
  // If it reports false, nothing is filled in, so an options window left from another report is
  // not changed.
  if (!BefehlAusfuehren(Befehlstabelle().UrlaubsundZeitkonto1Click)) return;
  // The report covers this employee only.
  if (TDruOptForm* d = DruOptForm()) d->nurEinePersNrEdit->SetText(PersNrEdit->Text());
}

void TPersForm::SpeedButton7Click() {
  // The same audit entry as from the main window's menu.
  DienstgeberDatenBearbeiten(true);
}

}  // namespace tessra
