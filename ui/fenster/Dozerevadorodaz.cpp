/*
 * Builds the program's main window from tables of menu items and controls, binds each clickable
 * element to a handler and runs start-up and closing. The constructor registers the window, builds
 * it and hooks the form events; FormCreate then loads the employer data and FormShow fills in
 * whatever depends on the edition year and today's date. Clicks go either to methods of the window
 * or through Befehl to entries of the befehle table, which other modules fill. Texts and flags
 * shared with the rest of the program sit in Zustand(). Small marker files in the working
 * directory switch the welcome panel and the pictures.
 */
#include "ui/fenster/Dozerevadorodaz.h"

#include <filesystem>

#include "app/fenster/DatenForm.h"
#include "app/zustand/Ausgabe.h"
#include "app/fach/DSGVO.h"
#include "app/zustand/DOpen.h"
#include "store/AdresseBearb.h"
#include "app/fach/Einstellungen.h"
#include "app/fach/IOFehler.h"
#include "app/zustand/Start.h"
#include "app/zustand/Zustand.h"
#include "platform/Dienste.h"
#include "platform/Layout.h"
#include "platform/Text1252.h"
#include "platform/Uhr.h"
#include "store/FmxUtils.h"
#include "ui/fenster/HauptmenueAblauf.h"

namespace fs = std::filesystem;

namespace tessra {

namespace {

// Hands out a reference to the one pointer, so the constructor can set it, the destructor can
// clear it and Hauptmenue() can read it without a global variable. The pointer does not own the
// window.
THauptmenue*& AktuellesHauptmenue() {
  // A function-local static exists from the first call on, whichever source file makes that call,
  // so there is no dependence on the order in which globals are initialised.
  static THauptmenue* fenster = nullptr;
  return fenster;
}

// Uses the overload with an error code, so a path that cannot be examined gives false instead of
// an exception. Callers therefore treat "cannot tell" like "not there". Names without a folder are
// looked up in the current working directory, so the marker files are found as long as that
// directory is the one they were written to.
bool Existiert(const std::string& name) {
  std::error_code f;
  return fs::exists(fs::path(name), f);
}

// Shared by the window and the update notice Panel3, which therefore blends into the background
// until FormShow gives it the colour of the current notice.
constexpr gui::Farbe FORMFARBE = 0xF9F9F9;
// With blue in the highest byte this is blue 0x88, green 0xFF and red 0xFF, the pale yellow
// described in SeitenBinden. Read as red-green-blue it would be a pale cyan, so keep the byte
// order in mind when changing it.
constexpr gui::Farbe HOVERFARBE = 0x88FFFF;

using namespace gui::layout;

// Menu bar: the menus, then their items in menu order.
const Zeile HauptmenueMenue[] = {
    // kind    name    parent (no place)  caption    hint tab more
    {MainMenu, "MainMenu1"},
    {MenuItem, "Datei1", "MainMenu1", 0, 0, 0, 0, "&Dienstgeber"},
    {MenuItem, "neu1", "Datei1", 0, 0, 0, 0, "neu"},
    {MenuItem, "Firmaauswhlen1", "Datei1", 0, 0, 0, 0, "&Dienstgeber auswählen", "", -1, {.kurz = "Ctrl+F"}},
    {MenuItem, "N1", "Datei1", 0, 0, 0, 0, "-"},
    {MenuItem, "Passwort1", "Datei1", 0, 0, 0, 0, "&Kennwort ändern"},
    {MenuItem, "PositionIhrerDaten1", "Datei1", 0, 0, 0, 0, "Daten &sichern und wiederherstellen"},
    {MenuItem, "N2", "Datei1", 0, 0, 0, 0, "-"},
    {MenuItem, "Beenden1", "Datei1", 0, 0, 0, 0, "B&eenden"},
    {MenuItem, "Bearbeiten1", "MainMenu1", 0, 0, 0, 0, "&Bearbeiten"},
    {MenuItem, "Personaldaten1", "Bearbeiten1", 0, 0, 0, 0, "Dienstnehmer und &Abrechnung", "", -1, {.kurz = "Ctrl+A"}},
    {MenuItem, "Firmendatenbearbeiten1", "Bearbeiten1", 0, 0, 0, 0, "&Dienstgeber-Daten bearbeiten", "", -1, {.kurz = "Ctrl+D"}},
    {MenuItem, "StandortDatenbearbeiten1", "Bearbeiten1", 0, 0, 0, 0, "&Standort-Daten bearbeiten"},
    {MenuItem, "Kostenstellendatenbearbeiten1", "Bearbeiten1", 0, 0, 0, 0, "&Kostenstellen-Daten bearbeiten"},
    {MenuItem, "Vorkonierungbearbeiten1", "Bearbeiten1", 0, 0, 0, 0, "Kontierungsvorschlag bearbeiten"},
    {MenuItem, "N5", "Bearbeiten1", 0, 0, 0, 0, "-", "", -1, {.merkmale = Unsichtbar}},
    {MenuItem, "VorJahrBearbeiten", "Bearbeiten1", 0, 0, 0, 0, "Vorjahr bearbeiten", "", -1, {.merkmale = Unsichtbar}},
    {MenuItem, "Drucken1", "MainMenu1", 0, 0, 0, 0, "Be&richte"},
    {MenuItem, "Lohnzettel1", "Drucken1", 0, 0, 0, 0, "&Lohn- Gehaltszettel", "", -1, {.kurz = "Ctrl+L"}},
    {MenuItem, "berweisungslisteLohnzettel1", "Drucken1", 0, 0, 0, 0, "Über&weisungs- und Buchungsliste Lohn / Gehaltszettel"},
    {MenuItem, "Beitragsnachweisung1", "Drucken1", 0, 0, 0, 0, "Beitragsnachweisung"},
    {MenuItem, "D1", "Drucken1", 0, 0, 0, 0, "Lohnsteuer &DB DZ Kommunalsteuer"},
    {MenuItem, "N3", "Drucken1", 0, 0, 0, 0, "-"},
    {MenuItem, "JahreslohnzettelmitFormularL16ab20071", "Drucken1", 0, 0, 0, 0, "Jahreslohnzettel mit &Formular L16"},
    {MenuItem, "Lohnzettel2", "Drucken1", 0, 0, 0, 0, "Jahreslohnzettel &ELDA-Datenträger"},
    {MenuItem, "AdressederArbeitssttte1", "Drucken1", 0, 0, 0, 0, "Adresse der Arbeitsstätte ELDA-Datenträger"},
    {MenuItem, "KommunalsteuerJahresbericht1", "Drucken1", 0, 0, 0, 0, "Ko&mmunalsteuererklärung (jährlich)"},
    {MenuItem, "Betriebssummenblatt1", "Drucken1", 0, 0, 0, 0, "&Betriebssummenblatt"},
    {MenuItem, "N4", "Drucken1", 0, 0, 0, 0, "-"},
    {MenuItem, "Lohnkonten1", "Drucken1", 0, 0, 0, 0, "Lohn&konten", "", -1, {.kurz = "Ctrl+K"}},
    {MenuItem, "LohnkontenDetails1", "Drucken1", 0, 0, 0, 0, "Lohnkonten-Details"},
    {MenuItem, "DatenderKinderdrucken1", "Drucken1", 0, 0, 0, 0, "Daten der Kinder"},
    {MenuItem, "N6", "Drucken1", 0, 0, 0, 0, "-"},
    {MenuItem, "ArbeitsundLohnbesttigung1", "Drucken1", 0, 0, 0, 0, "Arbeit&s- und Lohnbestätigung"},
    {MenuItem, "MitarbeiterLohnGehaltsliste1", "Drucken1", 0, 0, 0, 0, "Lohn- Ge&haltsliste"},
    {MenuItem, "UrlaubsundZeitkonto1", "Drucken1", 0, 0, 0, 0, "Urlaubs- und Zeitkonten"},
    {MenuItem, "MitarbeiterZeiten1", "Drucken1", 0, 0, 0, 0, "Dienstnehmer-&Zeiten"},
    {MenuItem, "MitarbeiterAdressen1", "Drucken1", 0, 0, 0, 0, "Dienstnehmer-&Adressen"},
    {MenuItem, "MitarbeiterGeburtstagsliste1", "Drucken1", 0, 0, 0, 0, "Dienstnehmer-&Geburtsdaten"},
    {MenuItem, "PersonalListe1", "Drucken1", 0, 0, 0, 0, "Dienstnehmer-Da&ten gesamt"},
    {MenuItem, "elektronischebermittlung1", "MainMenu1", 0, 0, 0, 0, "&elektronische Übermittlung"},
    {MenuItem, "ELDAOnline1", "elektronischebermittlung1",0, 0, 0, 0, "ELDA &Online"},
    {MenuItem, "EldaOrdnerffnen1", "elektronischebermittlung1",0, 0, 0, 0, "ELDA-Ordner öffnen"},
    {MenuItem, "WEBEKU1", "elektronischebermittlung1",0, 0, 0, 0, "WEB-BE-Kunden-Portal (WEBEKU)"},
    {MenuItem, "N7", "elektronischebermittlung1",0, 0, 0, 0, "-"},
    {MenuItem, "AnAbmeldungvonDienstnehmern1", "elektronischebermittlung1",0, 0, 0, 0, "Hilfe zu An- Abmeldung von DN"},
    {MenuItem, "HilfezuElda1", "elektronischebermittlung1",0, 0, 0, 0, "Hilfe zu Elda"},
    {MenuItem, "ELDAFehlercodes1", "elektronischebermittlung1",0, 0, 0, 0, "ELDA-Fehlercodes"},
    {MenuItem, "FormularevonBehrdenUSP1", "elektronischebermittlung1",0, 0, 0, 0, "Formulare von Behörden (USP)"},
    {MenuItem, "SozDok1", "elektronischebermittlung1",0, 0, 0, 0, "SozDok Dokumentation"},
    {MenuItem, "N8", "elektronischebermittlung1",0, 0, 0, 0, "-"},
    {MenuItem, "Notizen1", "elektronischebermittlung1",0, 0, 0, 0, "&Notizen"},
    {MenuItem, "Extras1", "MainMenu1", 0, 0, 0, 0, "E&xtras"},
    {MenuItem, "Explorerffnen1", "Extras1", 0, 0, 0, 0, "E&xplorer öffnen"},
    {MenuItem, "Lohndatenfreigeben1", "Extras1", 0, 0, 0, 0, "Datenverbindung &freigeben"},
    {MenuItem, "LOGOBerichtebearbeiten1", "Extras1", 0, 0, 0, 0, "LOGO (für Berichte) bearbeiten"},
    {MenuItem, "Formulare1", "Extras1", 0, 0, 0, 0, "Formulare ..."},
    {MenuItem, "Autobackupausschalten1", "Extras1", 0, 0, 0, 0, "Autobackup ausschalten"},
    {MenuItem, "N9", "Extras1", 0, 0, 0, 0, "-"},
    {MenuItem, "meineNotizen1", "Extras1", 0, 0, 0, 0, "meine Notizen"},
    {MenuItem, "meinOrdner1", "Extras1", 0, 0, 0, 0, "mein Ordner"},
    {MenuItem, "N10", "Extras1", 0, 0, 0, 0, "-"},
    {MenuItem, "DSGVODatenlschen1", "Extras1", 0, 0, 0, 0, "DSGVO Daten löschen"},
    {MenuItem, "DSGVOProtokoll1", "Extras1", 0, 0, 0, 0, "DSGVO Protokoll"},
    {MenuItem, "Hilfe1", "MainMenu1", 0, 0, 0, 0, "&Hilfe"},
    {MenuItem, "StartAssistent1", "Hilfe1", 0, 0, 0, 0, "Start-Assistent"},
    {MenuItem, "SchulungsVideos1", "Hilfe1", 0, 0, 0, 0, "&Schulungs-Videos"},
    {MenuItem, "OnlineSchulung1", "Hilfe1", 0, 0, 0, 0, "Online-Schulung"},
    {MenuItem, "Handbuch1", "Hilfe1", 0, 0, 0, 0, "&Handbuch", "", -1, {.kurz = "F1"}},
    {MenuItem, "HilfezurmBGM1", "Hilfe1", 0, 0, 0, 0, "mBGM"},
    {MenuItem, "InfoszurmBGM1", "HilfezurmBGM1", 0, 0, 0, 0, "Handbuch mBGM"},
    {MenuItem, "OnlineSupport1", "HilfezurmBGM1", 0, 0, 0, 0, "Online-Support mBGM"},
    {MenuItem, "BeispieleMapping1", "HilfezurmBGM1", 0, 0, 0, 0, "Beispiele Mapping 2018 > 2019"},
    {MenuItem, "BeispieleClearingsystemFehlermeldungen1", "HilfezurmBGM1", 0, 0, 0, 0, "Beispiele Clearingsystem"},
    {MenuItem, "N11", "HilfezurmBGM1", 0, 0, 0, 0, "-"},
    {MenuItem, "MappingtabelleExcel1", "HilfezurmBGM1", 0, 0, 0, 0, "Mappingtabelle Excel"},
    {MenuItem, "MappingtabelleCSV1", "HilfezurmBGM1", 0, 0, 0, 0, "Mappingtabelle PDF"},
    {MenuItem, "DSGVOHandbuch1", "Hilfe1", 0, 0, 0, 0, "DSGVO Handbuch"},
    {MenuItem, "HilfezurelektronischenbermittlungELDA1", "Hilfe1", 0, 0, 0, 0, "Hilfe zur elektronischen Übermittlung (ELDA)"},
    {MenuItem, "Versichertenmeldungen1", "Hilfe1", 0, 0, 0, 0, "Versichertenmeldungen"},
    {MenuItem, "HilfezuHandbuchffnen1", "Hilfe1", 0, 0, 0, 0, "Support und Hilfe sofort online"},
    {MenuItem, "BestellungperInternet1", "Hilfe1", 0, 0, 0, 0, "Bestellung per Internet"},
    {MenuItem, "Updates1", "Hilfe1", 0, 0, 0, 0, "U&pdates"},
    {MenuItem, "AufAktualisierungenpruefen1", "Updates1", 0, 0, 0, 0, "auf laufende Aktualisierungen und Korrekturen prüfen"},
    {MenuItem, "UpdatesOnlineInformieren1", "Updates1", 0, 0, 0, 0, "online über Updates informieren ..."},
    {MenuItem, "InformationenberUpdatespereMailanfordern1","Updates1", 0, 0, 0, 0, "Update per Mail bestellen ..."},
    {MenuItem, "Versionsinfo1", "Hilfe1", 0, 0, 0, 0, "Versions-Info"},
    {MenuItem, "OrdnerInfo1", "Hilfe1", 0, 0, 0, 0, "Ordner-Info"},
    {MenuItem, "Fernwartung1", "Hilfe1", 0, 0, 0, 0, "Fernwartung starten"},
};

// How the side columns' links look.
const Mehr Verweis = {.merkmale = Deckend, .schrift = {.groesse = 10}, .farbe = gui::clWhite, .zeiger = gui::Mauszeiger::Hand};
// Unlike Verweis it sets neither Deckend nor a background colour: these labels lie on the grey
// InfoPanel and take no part in the hover colouring, which works by changing the label's
// background.
const Mehr Infoverweis = {.schrift = {.stil = Unterstrichen, .farbe = gui::clNavy}, .zeiger = gui::Mauszeiger::Hand};
// For the two section headings that stand directly on the window. It has no hand cursor because no
// click handler is bound to them.
const Mehr Ueberschrift = {.schrift = {.groesse = 12, .stil = Fett, .farbe = gui::clNavy}};

// Toolbar, information column, the "Bearbeiten" and "Berichte" link panels and the hidden panels.
const Zeile HauptmenueLayout[] = {
    // kind      name                       parent         left top width height caption / hint ...
    // The toolbar's pictures are icons of the desktop's theme (SYMBOLE below); the hints name the commands.
    {ToolBar,    "ToolBar1",                "",              0,   0,   0,  37, "", "", -1,
     {.align = gui::Ausrichtung::Oben, .knopfBreite = 40, .knopfHoehe = 33}},
    {ToolButton, "SpeedButton19",           "ToolBar1",      0,   0,  40,  33, "", "Dienstgeber auswählen"},
    {ToolButton, "SpeedButton20",           "ToolBar1",     40,   0,  40,  33, "", "Dienstgeber-Daten bearbeiten"},
    {ToolButton, "SpeedButton21",           "ToolBar1",     80,   0,  40,  33, "", "Dienstnehmer und Abrechnung"},
    {ToolButton, "SpeedButton22",           "ToolBar1",    120,   0,  40,  33, "", "Bericht Lohn / Gehaltszettel"},
    {ToolButton, "SpeedButton23",           "ToolBar1",    160,   0,  40,  33, "", "Überweisungs- und Buchungsliste Lohn / Gehaltszettel"},
    {ToolButton, "SpeedButton25",           "ToolBar1",    200,   0,  40,  33, "", "Bericht Beitragsnachweisung"},
    {ToolButton, "SpeedButton26",           "ToolBar1",    240,   0,  40,  33, "", "Bericht Lohnsteuer DB DZ Kommunalsteuer"},
    {ToolButton, "SpeedButton24",           "ToolBar1",    280,   0,  40,  33, "", "Jahreslohnzettel mit Formular L16 drucken"},
    {ToolButton, "SpeedButton1",            "ToolBar1",    320,   0,  40,  33, "", "Jahreslohnzettel ELDA-Datenträger erstellen"},
    {ToolButton, "SpeedButton27",           "ToolBar1",    360,   0,  40,  33, "", "Bericht Kommunalsteuererklärung (jährlich)"},
    {ToolButton, "SpeedButton28",           "ToolBar1",    400,   0,  40,  33, "", "Bericht Lohnkonten"},
    {ToolButton, "SpeedButton29",           "ToolBar1",    440,   0,  40,  33, "", "Daten sichern und wiederherstellen"},
    {ToolButton, "SpeedButton31",           "ToolBar1",    480,   0,  40,  33, "", "Kalender"},
    {ToolButton, "SpeedButton32",           "ToolBar1",    520,   0,  40,  33, "", "Rechner"},
    {ToolButton, "SpeedButton33",           "ToolBar1",    560,   0,  40,  33, "", "gescannte Dokumente anzeigen"},
    {ToolButton, "SpeedButton34",           "ToolBar1",    600,   0,  40,  33, "", "Handbuch"},
    {ToolButton, "SpeedButton2",            "ToolBar1",    640,   0,  40,  33, "", "Schulungs-Videos ansehen"},
    {ToolButton, "SpeedButton35",           "ToolBar1",    680,   0,  40,  33, "", "Einstellungen speichern und Programm beenden"},

    // Information column.
    {Panel,      "InfoPanel",               "",              0,  37, 235, 603, "", "", -1,
     {.farbe = 0xF0F0F0, .rand = gui::PanelRand::Keiner}},
    {Label,      "DienstgeberUeberschrift", "InfoPanel",    14,  18, 200,  16, "aktueller Dienstgeber:"},
    {Label,      "DienstgeberLabel",        "InfoPanel",    14,  38, 200,  22, "", "klicken Sie um den Datenordner zu öffnen ...", -1,
     {.schrift = {.groesse = 14, .stil = Fett, .farbe = gui::clNavy}, .zeiger = gui::Mauszeiger::Hand}},
    {Label,      "Label3",                  "InfoPanel",    14,  90, 210,  16, "Handbuch", "", -1, Infoverweis},
    {Label,      "Label30",                 "InfoPanel",    14, 112, 210,  16, "Schulungs-Videos", "", -1, Infoverweis},
    {Label,      "Label35",                 "InfoPanel",    14, 134, 210,  16, "SUPPORT und Hilfe sofort online", "", -1, Infoverweis},
    {Label,      "Homepage",                "InfoPanel",    14, 156, 210,  16, "", "", -1, Infoverweis},
    {Label,      "Label36",                 "InfoPanel",    14, 178, 210,  16, "Bestellung", "", -1, Infoverweis},
    {Label,      "Label53",                 "InfoPanel",    14, 200, 210,  16, "Info zum J/6 seit 2020", "", -1, Infoverweis},
    {Label,      "VideoLabel",              "InfoPanel",    14, 240, 130,  20, " Schulungs-Videos ", "", -1,
     {.merkmale = Deckend, .schrift = {.groesse = 10, .farbe = gui::clWhite}, .farbe = gui::clNavy,
      .zeiger = gui::Mauszeiger::Hand}},
    {Label,      "EldaModulLabel",          "InfoPanel",    14, 560, 200,  16, "", "", -1, {.schrift = {.farbe = gui::clGray}}},

    // "Bearbeiten".
    {Label,      "BearbeitenUeberschrift",  "",            252,  50, 200,  20, "Bearbeiten", "", -1, Ueberschrift},
    {Panel,      "Panel1",                  "",            250,  74, 735,  76, "", "", -1,
     {.farbe = gui::clWhite, .rand = gui::PanelRand::Keiner}},
    {Label,      "Label5",                  "Panel1",       16,   8, 300,  17, "· Dienstnehmer und Abrechnung", "", -1, Verweis},
    {Label,      "Label6",                  "Panel1",       16,  30, 300,  17, "· Dienstgeber-Daten ", "", -1, Verweis},
    {Label,      "Label7",                  "Panel1",       16,  52, 300,  17, "· Standort-Daten", "", -1, Verweis},

    // "Berichte": two columns, a line every 22 pixels.
    {Label,      "BerichteUeberschrift",    "",            252, 164, 200,  20, "Berichte", "", -1, Ueberschrift},
    {Panel,      "Panel2",                  "",            250, 188, 735, 222, "", "", -1,
     {.farbe = gui::clWhite, .rand = gui::PanelRand::Keiner}},
    {Label,      "Label8",                  "Panel2",       16,   8, 300,  17, "· Lohn- Gehaltszettel", "", -1, Verweis},
    {Label,      "Label9",                  "Panel2",       16,  30, 300,  17, "· Überweisungs- und Buchungsliste Lohnzettel", "", -1, Verweis},
    {Label,      "Label10",                 "Panel2",       16,  52, 300,  17, "· Beitragsnachweisung", "", -1, Verweis},
    {Label,      "Label11",                 "Panel2",       16,  74, 300,  17, "· Lohnsteuer DB DZ Kommunalsteuer", "", -1, Verweis},
    {Label,      "Label12",                 "Panel2",       16,  96, 300,  17, "· Jahreslohnzettel mit Formular L16", "", -1, Verweis},
    {Label,      "Label13",                 "Panel2",       16, 118, 300,  17, "· Jahreslohnzettel ELDA-Datenträger", "", -1, Verweis},
    {Label,      "Label14",                 "Panel2",       16, 140, 300,  17, "· Kommunalsteuererklärung (jährlich)", "", -1, Verweis},
    {Label,      "Label15",                 "Panel2",       16, 162, 100,  17, "· Lohnkonten", "", -1, Verweis},
    {Label,      "Label43",                 "Panel2",      120, 162,  80,  17, "+ Details", "", -1, Verweis},
    {Label,      "Label25",                 "Panel2",       16, 184, 300,  17, "· Betriebssummenblatt", "", -1, Verweis},
    {Label,      "Label24",                 "Panel2",      392,   8, 300,  17, "· Arbeits- und Lohnbestätigung", "", -1, Verweis},
    {Label,      "Label16",                 "Panel2",      392,  30, 300,  17, "· Lohn- Gehaltsliste", "", -1, Verweis},
    {Label,      "Label28",                 "Panel2",      392,  52, 300,  17, "· Urlaubs- und Zeitkonten", "", -1, Verweis},
    {Label,      "Label17",                 "Panel2",      392,  74, 300,  17, "· Dienstnehmer-Zeiten", "", -1, Verweis},
    {Label,      "Label18",                 "Panel2",      392,  96, 300,  17, "· Dienstnehmer-Adressen", "", -1, Verweis},
    {Label,      "Label19",                 "Panel2",      392, 118, 300,  17, "· Dienstnehmer-Geburtsdaten", "", -1, Verweis},
    {Label,      "Label20",                 "Panel2",      392, 140, 300,  17, "· Dienstnehmer-Daten gesamt", "", -1, Verweis},
    {Label,      "Label29",                 "Panel2",      392, 174, 320,  16, "mehr Berichte finden Sie ganz oben im Menü ...", "", -1,
     {.schrift = {.farbe = gui::clGray}}},
    {Panel,      "BerichteStarterPanel",    "Panel2",      376,   0, 353, 169, "", "", -1, {.merkmale = Unsichtbar}},

    // Picture, update notice, banner and the hidden panels.
    {Image,      "Image1",                  "",            790, 430, 195, 150, "", "Bild ausblenden mit Doppelklick ...", -1,
     {.merkmale = Strecken | Proportional}},
    {Panel,      "Panel3",                  "",            250, 430, 420,  30, "auf laufende Aktualisierungen und Korrekturen prüfen", "", -1,
     {.merkmale = Unsichtbar, .farbe = FORMFARBE, .zeiger = gui::Mauszeiger::Hand}},
    {Label,      "Label37",                 "Panel3",      396,   7,  20,  16, " X ", "", -1, {.zeiger = gui::Mauszeiger::Hand}},
    {Image,      "OstrimoImage",            "",            280, 478, 457,  60, "", "", -1,
     {.merkmale = Unsichtbar, .zeiger = gui::Mauszeiger::Hand}},
    {Panel,      "StarterPanel",            "",              1, 112, 995, 523, "", "", -1,
     {.merkmale = Unsichtbar, .farbe = gui::clWhite, .rand = gui::PanelRand::Keiner}},
    {Panel,      "StarterMenuePanel",       "StarterPanel", 161,  47, 663, 313, "", "", -1,
     {.farbe = gui::clWhite, .rand = gui::PanelRand::Keiner}},
    {Label,      "Label40",                 "StarterMenuePanel", 20, 16, 620, 28, "Willkommen bei Tessra, wählen Sie bitte aus:", "", -1,
     {.schrift = {.groesse = 16, .farbe = gui::clNavy}}},
    {Label,      "Label41",                 "StarterMenuePanel", 160, 68, 340, 32, "Jetzt Start-Assistent verwenden!", "", -1,
     {.merkmale = Deckend | FesteGroesse, .schrift = {.groesse = 13, .stil = Fett, .farbe = gui::clWhite}, .farbe = gui::clNavy,
      .zeiger = gui::Mauszeiger::Hand, .textausrichtung = gui::Textausrichtung::Mitte}},
    {Label,      "Label42",                 "StarterMenuePanel", 160, 110, 340, 26, "Ich habe Erfahrung mit Tessra", "", -1,
     {.merkmale = Deckend | FesteGroesse, .schrift = {.groesse = 10, .farbe = gui::clWhite}, .farbe = gui::clNavy,
      .zeiger = gui::Mauszeiger::Hand, .textausrichtung = gui::Textausrichtung::Mitte}},
    {Label,      "Label38",                 "StarterMenuePanel", 160, 146, 340, 24, "Wichtige INFO zu Ihrem Virenscanner!", "", -1,
     {.merkmale = Deckend | FesteGroesse, .schrift = {.groesse = 10, .farbe = gui::clNavy}, .farbe = gui::clSilver,
      .zeiger = gui::Mauszeiger::Hand, .textausrichtung = gui::Textausrichtung::Mitte}},
    {Label,      "Label46",                 "StarterMenuePanel", 60, 200, 260, 22, "SV-Infos zur mBGM", "Internetverbindung erforderlich", -1,
     {.merkmale = Deckend | FesteGroesse, .schrift = {.groesse = 10}, .farbe = 0xAEFFFF, .zeiger = gui::Mauszeiger::Hand,
      .textausrichtung = gui::Textausrichtung::Mitte}},
    {Label,      "Label47",                 "StarterMenuePanel", 340, 200, 260, 22, "Handbuch mBGM", "", -1,
     {.merkmale = Deckend | FesteGroesse, .schrift = {.groesse = 10}, .farbe = 0xAEFFFF, .zeiger = gui::Mauszeiger::Hand,
      .textausrichtung = gui::Textausrichtung::Mitte}},
    {Label,      "Label48",                 "StarterMenuePanel", 60, 230, 260, 22, "Support zur mBGM", "Internetverbindung erforderlich", -1,
     {.merkmale = Deckend | FesteGroesse, .schrift = {.groesse = 10}, .farbe = 0xB9FFB9, .zeiger = gui::Mauszeiger::Hand,
      .textausrichtung = gui::Textausrichtung::Mitte}},
    {Label,      "Label49",                 "StarterMenuePanel", 60, 272, 540, 18, "Familienbonus Plus - neue Datenfelder", "", -1,
     {.schrift = {.stil = Unterstrichen, .farbe = gui::clGray}, .zeiger = gui::Mauszeiger::Hand}},
    {Label,      "Label39",                 "BerichteStarterPanel", 290, 150, 60, 14, "mehr >>", "", -1,
     {.schrift = {.groesse = 7, .stil = Unterstrichen, .farbe = gui::clMaroon}, .zeiger = gui::Mauszeiger::Hand}},
};

// The toolbar's pictures, by meaning, from the icon theme.
const std::pair<const char*, const char*> SYMBOLE[] = {
    {"SpeedButton19", "thema:system-users"},
    {"SpeedButton20", "thema:document-properties"},
    {"SpeedButton21", "thema:x-office-address-book"},
    {"SpeedButton22", "thema:x-office-document"},
    {"SpeedButton23", "thema:x-office-spreadsheet"},
    {"SpeedButton25", "thema:mail-send-receive"},
    {"SpeedButton26", "thema:x-office-presentation"},
    {"SpeedButton24", "thema:document-print"},
    {"SpeedButton1", "thema:media-floppy"},
    {"SpeedButton27", "thema:x-office-document-template"},
    {"SpeedButton28", "thema:x-office-spreadsheet-template"},
    {"SpeedButton29", "thema:drive-harddisk"},
    {"SpeedButton31", "thema:x-office-calendar"},
    {"SpeedButton32", "thema:accessories-calculator"},
    {"SpeedButton33", "thema:image-x-generic"},
    {"SpeedButton34", "thema:help-browser"},
    {"SpeedButton2", "thema:video-x-generic"},
    {"SpeedButton35", "thema:system-log-out"},
};

// Built after the deletion panel.
const Zeile HauptmenueZwischenablage[] = {
    {Edit,       "tempClipBoardEdit",       "",              0,   0,  10,  21, "", "", -1, {.merkmale = Unsichtbar}},
};

}  // namespace

// Gives null before the window is constructed and again after it is destroyed, so callers must
// check the result before using it. The window is not theirs to delete.
THauptmenue* Hauptmenue() { return AktuellesHauptmenue(); }

// The window registers itself before it is built, so code running during the build can already
// reach it through Hauptmenue(), although its control pointers are not set until
// SteuerelementeHolen has run. If a second window were constructed, the later one would take over
// the registration and the table entries.
THauptmenue::THauptmenue() : Form("Hauptmenue") {
  AktuellesHauptmenue() = this;
  Aufbauen();
  // Entries of the befehle table that this window supplies itself, so that other modules can
  // trigger them without knowing the window. They are installed after Aufbauen because they use
  // DienstgeberLabel and DSGVOTeile, which are set there. The label text is read from Zustand() at
  // the moment of the call, so whoever changes DGKurzname runs this entry afterwards.
  befehle.DienstgeberLabelAktualisieren = [this] { DienstgeberLabel->SetCaption(Zustand().DGKurzname); };
  // Captures the window rather than the parts, so DSGVOTeile is read when the command runs and not
  // when it is installed.
  befehle.DSGVODatenlschen1Click = [this] { tessra::DSGVODatenlschen1Click(DSGVOTeile); };
  befehle.DSGVOProtokoll1Click = [] { DSGVOProtokollAbfragen(); };
  // The event hooks come last: the handlers dereference control pointers, all of which must have
  // been fetched by then.
  OnCreate = [this] { FormCreate(); };
  OnShow = [this] { FormShow(); };
  OnClose = [this](gui::Schliessaktion& a) { FormClose(a); };
}

// Only the window that is still registered cleans up. Had a newer window taken over in the
// meantime, the pointer and the entries would belong to that one, and clearing them here would cut
// it off from its commands.
THauptmenue::~THauptmenue() {
  if (AktuellesHauptmenue() == this) {
    AktuellesHauptmenue() = nullptr;
    // The entries this window installed capture it.
    befehle.DienstgeberLabelAktualisieren = nullptr;
    befehle.DSGVODatenlschen1Click = nullptr;
    // This entry captures nothing, but it goes together with the other two, so that after the
    // window's end the table holds none of the entries the window put there.
    befehle.DSGVOProtokoll1Click = nullptr;
  }
}

// Turns a field of the befehle table into a click handler. The handler keeps the pointer to the
// field, not the function stored in it, and reads the field anew at each click. A module may
// therefore install, replace or clear its command after the window has been built. With D1Click,
// for example, the field may still be empty when the menu is bound; the handler finds whatever is
// there when the user clicks. Copying the function here would freeze the state at binding time.
std::function<void()> THauptmenue::Befehl(std::function<void()> Befehle::*befehl) {
  return [this, befehl] {
    BefehlAusfuehren(befehle.*befehl);
  };
}

// Three phases that must keep their order: create the controls, fetch pointers to them by name,
// then bind the handlers through those pointers. Binding earlier would dereference pointers that
// are not set yet. The deletion panel is created between the main layout and the hidden edit
// field.
void THauptmenue::Aufbauen() {
  SetCaption("Tessra");
  // The layout table is drawn for this size: the toolbar's 37 pixels plus the information column's
  // 603 make 640, and the link panels end at 250 + 735 = 985, leaving a margin of 15 on the right.
  SetBounds(40, 30, 1000, 640);
  SetColor(FORMFARBE);
  SetPosition(gui::Fensterposition::Bildschirmmitte);
  // The qualified name is necessary because inside the class a plain Aufbauen finds this method
  // first and hides the function from gui::layout. In the tables a parent's row stands above the
  // rows of its children; keep it so when adding entries.
  gui::layout::Aufbauen(*this, HauptmenueMenue);
  gui::layout::Aufbauen(*this, HauptmenueLayout);
  // The panel's parts are kept as a whole for the deletion command installed by the constructor;
  // the panel itself is also reachable through its own pointer.
  DSGVOTeile = DSGVOPanelAnlegen(*this);
  DSGVO_Panel = DSGVOTeile.DSGVO_Panel;
  gui::layout::Aufbauen(*this, HauptmenueZwischenablage);
  // Must come after the last of the three tables, since tempClipBoardEdit is fetched here too, and
  // before the binding methods, which use the pointers without checking them.
  SteuerelementeHolen();
  MenueBinden();
  WerkzeugleisteBinden();
  SeitenBinden();
}

// Connects the member pointers with the controls created from the tables. The strings must match
// the names in the second column of the tables exactly, and the type in angle brackets must fit
// the row's kind. A new control that code is to use needs three things: a row in a table, a member
// and an entry here. A typing error in a name is not caught by the compiler, because the names are
// plain strings.
void THauptmenue::SteuerelementeHolen() {
  Zuordnen<gui::MainMenu>({{&MainMenu1, "MainMenu1"}});
  // Separators such as N1, whose caption is "-", are fetched like ordinary items. For N5 this
  // matters in practice: it is created invisible and FormShow switches it on through its pointer.
  Zuordnen<gui::MenuItem>({{&Datei1, "Datei1"}, {&neu1, "neu1"}, {&Firmaauswhlen1, "Firmaauswhlen1"}, {&N1, "N1"},
                           {&Passwort1, "Passwort1"}, {&PositionIhrerDaten1, "PositionIhrerDaten1"}, {&N2, "N2"},
                           {&Beenden1, "Beenden1"}, {&Bearbeiten1, "Bearbeiten1"},
                           {&Personaldaten1, "Personaldaten1"}, {&Firmendatenbearbeiten1, "Firmendatenbearbeiten1"},
                           {&StandortDatenbearbeiten1, "StandortDatenbearbeiten1"},
                           {&Kostenstellendatenbearbeiten1, "Kostenstellendatenbearbeiten1"},
                           {&Vorkonierungbearbeiten1, "Vorkonierungbearbeiten1"}, {&N5, "N5"},
                           {&VorJahrBearbeiten, "VorJahrBearbeiten"}, {&Drucken1, "Drucken1"},
                           {&Lohnzettel1, "Lohnzettel1"},
                           {&berweisungslisteLohnzettel1, "berweisungslisteLohnzettel1"},
                           {&Beitragsnachweisung1, "Beitragsnachweisung1"}, {&D1, "D1"}, {&N3, "N3"},
                           {&JahreslohnzettelmitFormularL16ab20071, "JahreslohnzettelmitFormularL16ab20071"},
                           {&Lohnzettel2, "Lohnzettel2"}, {&AdressederArbeitssttte1, "AdressederArbeitssttte1"},
                           {&KommunalsteuerJahresbericht1, "KommunalsteuerJahresbericht1"},
                           {&Betriebssummenblatt1, "Betriebssummenblatt1"}, {&N4, "N4"},
                           {&Lohnkonten1, "Lohnkonten1"}, {&LohnkontenDetails1, "LohnkontenDetails1"},
                           {&DatenderKinderdrucken1, "DatenderKinderdrucken1"}, {&N6, "N6"},
                           {&ArbeitsundLohnbesttigung1, "ArbeitsundLohnbesttigung1"},
                           {&MitarbeiterLohnGehaltsliste1, "MitarbeiterLohnGehaltsliste1"},
                           {&UrlaubsundZeitkonto1, "UrlaubsundZeitkonto1"},
                           {&MitarbeiterZeiten1, "MitarbeiterZeiten1"},
                           {&MitarbeiterAdressen1, "MitarbeiterAdressen1"},
                           {&MitarbeiterGeburtstagsliste1, "MitarbeiterGeburtstagsliste1"},
                           {&PersonalListe1, "PersonalListe1"},
                           {&elektronischebermittlung1, "elektronischebermittlung1"}, {&ELDAOnline1, "ELDAOnline1"},
                           {&EldaOrdnerffnen1, "EldaOrdnerffnen1"}, {&WEBEKU1, "WEBEKU1"}, {&N7, "N7"},
                           {&AnAbmeldungvonDienstnehmern1, "AnAbmeldungvonDienstnehmern1"},
                           {&HilfezuElda1, "HilfezuElda1"}, {&ELDAFehlercodes1, "ELDAFehlercodes1"},
                           {&FormularevonBehrdenUSP1, "FormularevonBehrdenUSP1"}, {&SozDok1, "SozDok1"}, {&N8, "N8"},
                           {&Notizen1, "Notizen1"}, {&Extras1, "Extras1"}, {&Explorerffnen1, "Explorerffnen1"},
                           {&Lohndatenfreigeben1, "Lohndatenfreigeben1"},
                           {&LOGOBerichtebearbeiten1, "LOGOBerichtebearbeiten1"}, {&Formulare1, "Formulare1"},
                           {&Autobackupausschalten1, "Autobackupausschalten1"}, {&N9, "N9"},
                           {&meineNotizen1, "meineNotizen1"}, {&meinOrdner1, "meinOrdner1"}, {&N10, "N10"},
                           {&DSGVODatenlschen1, "DSGVODatenlschen1"}, {&DSGVOProtokoll1, "DSGVOProtokoll1"},
                           {&Hilfe1, "Hilfe1"}, {&StartAssistent1, "StartAssistent1"},
                           {&SchulungsVideos1, "SchulungsVideos1"}, {&OnlineSchulung1, "OnlineSchulung1"},
                           {&Handbuch1, "Handbuch1"}, {&HilfezurmBGM1, "HilfezurmBGM1"},
                           {&InfoszurmBGM1, "InfoszurmBGM1"}, {&OnlineSupport1, "OnlineSupport1"},
                           {&BeispieleMapping1, "BeispieleMapping1"},
                           {&BeispieleClearingsystemFehlermeldungen1, "BeispieleClearingsystemFehlermeldungen1"},
                           {&N11, "N11"}, {&MappingtabelleExcel1, "MappingtabelleExcel1"},
                           {&MappingtabelleCSV1, "MappingtabelleCSV1"}, {&DSGVOHandbuch1, "DSGVOHandbuch1"},
                           {&HilfezurelektronischenbermittlungELDA1, "HilfezurelektronischenbermittlungELDA1"},
                           {&Versichertenmeldungen1, "Versichertenmeldungen1"},
                           {&HilfezuHandbuchffnen1, "HilfezuHandbuchffnen1"},
                           {&BestellungperInternet1, "BestellungperInternet1"}, {&Updates1, "Updates1"},
                           {&AufAktualisierungenpruefen1, "AufAktualisierungenpruefen1"},
                           {&UpdatesOnlineInformieren1, "UpdatesOnlineInformieren1"},
                           {&InformationenberUpdatespereMailanfordern1, "InformationenberUpdatespereMailanfordern1"},
                           {&Versionsinfo1, "Versionsinfo1"}, {&OrdnerInfo1, "OrdnerInfo1"},
                           {&Fernwartung1, "Fernwartung1"}});
  Zuordnen<gui::ToolBar>({{&ToolBar1, "ToolBar1"}});
  // The order follows the position on the toolbar, not the numbers in the names; since the lookup
  // goes by name, the order has no effect on the result.
  Zuordnen<gui::ToolButton>({{&SpeedButton19, "SpeedButton19"}, {&SpeedButton20, "SpeedButton20"},
                             {&SpeedButton21, "SpeedButton21"}, {&SpeedButton22, "SpeedButton22"},
                             {&SpeedButton23, "SpeedButton23"}, {&SpeedButton25, "SpeedButton25"},
                             {&SpeedButton26, "SpeedButton26"}, {&SpeedButton24, "SpeedButton24"},
                             {&SpeedButton1, "SpeedButton1"}, {&SpeedButton27, "SpeedButton27"},
                             {&SpeedButton28, "SpeedButton28"}, {&SpeedButton29, "SpeedButton29"},
                             {&SpeedButton31, "SpeedButton31"}, {&SpeedButton32, "SpeedButton32"},
                             {&SpeedButton33, "SpeedButton33"}, {&SpeedButton34, "SpeedButton34"},
                             {&SpeedButton2, "SpeedButton2"}, {&SpeedButton35, "SpeedButton35"}});
  Zuordnen<gui::Label>({{&BearbeitenUeberschrift, "BearbeitenUeberschrift"},
                        {&BerichteUeberschrift, "BerichteUeberschrift"}, {&Label5, "Label5"}, {&Label6, "Label6"},
                        {&Label7, "Label7"}, {&Label8, "Label8"}, {&Label9, "Label9"}, {&Label10, "Label10"},
                        {&Label11, "Label11"}, {&Label12, "Label12"}, {&Label13, "Label13"}, {&Label14, "Label14"},
                        {&Label15, "Label15"}, {&Label43, "Label43"}, {&Label25, "Label25"}, {&Label24, "Label24"},
                        {&Label16, "Label16"}, {&Label28, "Label28"}, {&Label17, "Label17"}, {&Label18, "Label18"},
                        {&Label19, "Label19"}, {&Label20, "Label20"}, {&Label29, "Label29"},
                        {&DienstgeberUeberschrift, "DienstgeberUeberschrift"},
                        {&DienstgeberLabel, "DienstgeberLabel"}, {&Label3, "Label3"}, {&Label30, "Label30"},
                        {&Label35, "Label35"}, {&Homepage, "Homepage"}, {&Label36, "Label36"}, {&Label53, "Label53"},
                        {&VideoLabel, "VideoLabel"}, {&EldaModulLabel, "EldaModulLabel"}, {&Label37, "Label37"}});
  Zuordnen<gui::Panel>({{&Panel1, "Panel1"}, {&Panel2, "Panel2"}, {&BerichteStarterPanel, "BerichteStarterPanel"},
                        {&InfoPanel, "InfoPanel"}, {&Panel3, "Panel3"}, {&StarterPanel, "StarterPanel"}});
  Zuordnen<gui::Image>({{&Image1, "Image1"}, {&OstrimoImage, "OstrimoImage"}});
  StarterMenuePanel = Steuerelement<gui::Panel>("StarterMenuePanel");
  // The labels of the welcome panel, plus Label39, which sits on BerichteStarterPanel. They are
  // found by name however deeply their parent is nested.
  Zuordnen<gui::Label>({{&Label40, "Label40"}, {&Label41, "Label41"}, {&Label42, "Label42"}, {&Label38, "Label38"},
                        {&Label46, "Label46"}, {&Label47, "Label47"}, {&Label48, "Label48"}, {&Label49, "Label49"},
                        {&Label39, "Label39"}});
  // Pictures are assigned by button name rather than by position, so buttons can be moved in the
  // layout without touching SYMBOLE. The result of the lookup is used at once, hence each name in
  // SYMBOLE needs a ToolButton row in the layout. A button left out of SYMBOLE gets no picture
  // from this loop.
  for (auto [knopf, symbol] : SYMBOLE) Steuerelement<gui::ToolButton>(knopf)->SetGlyph(symbol);
  tempClipBoardEdit = Steuerelement<gui::Edit>("tempClipBoardEdit");
}

// Binds the items in two groups: those whose handling belongs to this window call a method
// directly, the others go through Befehl and run whatever the table holds at the time of the
// click. Items that merely open a submenu, such as Datei1 or Updates1, and the separators get no
// handler. A new command from another module needs a field in Befehle, a menu row, a fetched
// pointer and a binding here.
void THauptmenue::MenueBinden() {
  // Commands of this window.
  neu1->OnClick = [this] { neu1Click(); };
  Firmaauswhlen1->OnClick = [this] { Firmaauswhlen1Click(); };
  Passwort1->OnClick = [this] { Passwort1Click(); };
  Beenden1->OnClick = [this] { Beenden1Click(); };
  Personaldaten1->OnClick = [this] { Personaldaten1Click(); };
  Firmendatenbearbeiten1->OnClick = [this] { Firmendatenbearbeiten1Click(); };
  Lohndatenfreigeben1->OnClick = [this] { Lohndatenfreigeben1Click(); };
  Autobackupausschalten1->OnClick = [this] { Autobackupausschalten1Click(); };
  // Shares its handler with the notice panel, so choosing the menu item also hides Panel3 if it is
  // still showing.
  AufAktualisierungenpruefen1->OnClick = [this] { Panel3Click(); };
  JahreslohnzettelmitFormularL16ab20071->OnClick = [this] { JahreslohnzettelmitFormularL16ab20071Click(); };
  Versionsinfo1->OnClick = [this] { Versionsinfo1Click(); };

  // Commands other modules install.
  PositionIhrerDaten1->OnClick = Befehl(&Befehle::PositionIhrerDaten1Click);
  StandortDatenbearbeiten1->OnClick = Befehl(&Befehle::StandortDatenbearbeiten1Click);
  Kostenstellendatenbearbeiten1->OnClick = Befehl(&Befehle::Kostenstellendatenbearbeiten1Click);
  Vorkonierungbearbeiten1->OnClick = Befehl(&Befehle::Vorkonierungbearbeiten1Click);
  // The item is created invisible; the binding takes effect once FormShow makes it visible and
  // gives it a caption with the year.
  VorJahrBearbeiten->OnClick = Befehl(&Befehle::VorJahrBearbeitenClick);
  Lohnzettel1->OnClick = Befehl(&Befehle::Lohnzettel1Click);
  berweisungslisteLohnzettel1->OnClick = Befehl(&Befehle::berweisungslisteLohnzettel1Click);
  Beitragsnachweisung1->OnClick = Befehl(&Befehle::Beitragsnachweisung1Click);
  D1->OnClick = Befehl(&Befehle::D1Click);
  Lohnzettel2->OnClick = Befehl(&Befehle::Lohnzettel2Click);
  AdressederArbeitssttte1->OnClick = Befehl(&Befehle::AdressederArbeitssttte1Click);
  KommunalsteuerJahresbericht1->OnClick = Befehl(&Befehle::KommunalsteuerJahresbericht1Click);
  Betriebssummenblatt1->OnClick = Befehl(&Befehle::Betriebssummenblatt1Click);
  Lohnkonten1->OnClick = Befehl(&Befehle::Lohnkonten1Click);
  LohnkontenDetails1->OnClick = Befehl(&Befehle::LohnkontenDetails1Click);
  DatenderKinderdrucken1->OnClick = Befehl(&Befehle::DatenderKinderdrucken1Click);
  ArbeitsundLohnbesttigung1->OnClick = Befehl(&Befehle::ArbeitsundLohnbesttigung1Click);
  MitarbeiterLohnGehaltsliste1->OnClick = Befehl(&Befehle::MitarbeiterLohnGehaltsliste1Click);
  UrlaubsundZeitkonto1->OnClick = Befehl(&Befehle::UrlaubsundZeitkonto1Click);
  MitarbeiterZeiten1->OnClick = Befehl(&Befehle::MitarbeiterZeiten1Click);
  MitarbeiterAdressen1->OnClick = Befehl(&Befehle::MitarbeiterAdressen1Click);
  MitarbeiterGeburtstagsliste1->OnClick = Befehl(&Befehle::MitarbeiterGeburtstagsliste1Click);
  PersonalListe1->OnClick = Befehl(&Befehle::PersonalListe1Click);
  ELDAOnline1->OnClick = Befehl(&Befehle::ELDAOnline1Click);
  EldaOrdnerffnen1->OnClick = Befehl(&Befehle::EldaOrdnerffnen1Click);
  WEBEKU1->OnClick = Befehl(&Befehle::WEBEKU1Click);
  AnAbmeldungvonDienstnehmern1->OnClick = Befehl(&Befehle::AnAbmeldungvonDienstnehmern1Click);
  // Two items in different menus run the same command, as do the two ELDA help items below.
  // Changing the entry in the table changes both places.
  Versichertenmeldungen1->OnClick = Befehl(&Befehle::AnAbmeldungvonDienstnehmern1Click);
  HilfezuElda1->OnClick = Befehl(&Befehle::HilfezuElda1Click);
  HilfezurelektronischenbermittlungELDA1->OnClick = Befehl(&Befehle::HilfezuElda1Click);
  ELDAFehlercodes1->OnClick = Befehl(&Befehle::ELDAFehlercodes1Click);
  FormularevonBehrdenUSP1->OnClick = Befehl(&Befehle::FormularevonBehrdenUSP1Click);
  SozDok1->OnClick = Befehl(&Befehle::SozDok1Click);
  Notizen1->OnClick = Befehl(&Befehle::Notizen1Click);
  Explorerffnen1->OnClick = Befehl(&Befehle::Explorerffnen1Click);
  LOGOBerichtebearbeiten1->OnClick = Befehl(&Befehle::LOGOBerichtebearbeiten1Click);
  Formulare1->OnClick = Befehl(&Befehle::Formulare1Click);
  meineNotizen1->OnClick = Befehl(&Befehle::meineNotizen1Click);
  meinOrdner1->OnClick = Befehl(&Befehle::meinOrdner1Click);
  DSGVODatenlschen1->OnClick = Befehl(&Befehle::DSGVODatenlschen1Click);
  DSGVOProtokoll1->OnClick = Befehl(&Befehle::DSGVOProtokoll1Click);
  StartAssistent1->OnClick = Befehl(&Befehle::StartAssistent1Click);
  SchulungsVideos1->OnClick = Befehl(&Befehle::SchulungsVideos1Click);
  OnlineSchulung1->OnClick = Befehl(&Befehle::OnlineSchulung1Click);
  Handbuch1->OnClick = Befehl(&Befehle::Handbuch1Click);
  InfoszurmBGM1->OnClick = Befehl(&Befehle::InfoszurmBGM1Click);
  OnlineSupport1->OnClick = Befehl(&Befehle::OnlineSupport1Click);
  BeispieleMapping1->OnClick = Befehl(&Befehle::BeispieleMapping1Click);
  BeispieleClearingsystemFehlermeldungen1->OnClick = Befehl(&Befehle::BeispieleClearingsystemFehlermeldungen1Click);
  MappingtabelleExcel1->OnClick = Befehl(&Befehle::MappingtabelleExcel1Click);
  MappingtabelleCSV1->OnClick = Befehl(&Befehle::MappingtabelleCSV1Click);
  DSGVOHandbuch1->OnClick = Befehl(&Befehle::DSGVOHandbuch1Click);
  HilfezuHandbuchffnen1->OnClick = Befehl(&Befehle::HilfezuHandbuchffnen1Click);
  BestellungperInternet1->OnClick = Befehl(&Befehle::BestellungperInternet1Click);
  UpdatesOnlineInformieren1->OnClick = Befehl(&Befehle::UpdatesOnlineInformieren1Click);
  InformationenberUpdatespereMailanfordern1->OnClick =
      Befehl(&Befehle::InformationenberUpdatespereMailanfordern1Click);
  OrdnerInfo1->OnClick = Befehl(&Befehle::OrdnerInfo1Click);
  Fernwartung1->OnClick = Befehl(&Befehle::Fernwartung1Click);
}

// The buttons repeat menu commands and use the same methods or table entries, so that menu,
// toolbar and link panels behave alike. If a command moves from the table into a method of this
// window or the other way round, its bindings here and in SeitenBinden must move with it.
void THauptmenue::WerkzeugleisteBinden() {
  SpeedButton19->OnClick = [this] { Firmaauswhlen1Click(); };
  SpeedButton20->OnClick = [this] { Firmendatenbearbeiten1Click(); };
  SpeedButton21->OnClick = [this] { Personaldaten1Click(); };
  SpeedButton22->OnClick = Befehl(&Befehle::Lohnzettel1Click);
  SpeedButton23->OnClick = Befehl(&Befehle::berweisungslisteLohnzettel1Click);
  SpeedButton25->OnClick = Befehl(&Befehle::Beitragsnachweisung1Click);
  SpeedButton26->OnClick = Befehl(&Befehle::D1Click);
  SpeedButton24->OnClick = [this] { JahreslohnzettelmitFormularL16ab20071Click(); };
  SpeedButton1->OnClick = Befehl(&Befehle::Lohnzettel2Click);
  SpeedButton27->OnClick = Befehl(&Befehle::KommunalsteuerJahresbericht1Click);
  SpeedButton28->OnClick = Befehl(&Befehle::Lohnkonten1Click);
  // Has a table entry of its own and does not use PositionIhrerDaten1Click, although the hint
  // matches the menu item's caption. A module that supplies the backup window must fill both
  // entries for menu and button to work.
  SpeedButton29->OnClick = Befehl(&Befehle::SpeedButton29Click);
  // Calendar, calculator and scanned documents have no counterpart in the menu; these three
  // buttons are bound to entries that MenueBinden does not use.
  SpeedButton31->OnClick = Befehl(&Befehle::KalenderClick);
  SpeedButton32->OnClick = Befehl(&Befehle::RechnerClick);
  SpeedButton33->OnClick = Befehl(&Befehle::DokumenteClick);
  SpeedButton34->OnClick = Befehl(&Befehle::Handbuch1Click);
  SpeedButton2->OnClick = Befehl(&Befehle::SchulungsVideos1Click);
  SpeedButton35->OnClick = [this] { Beenden1Click(); };
}

// Binds the labels, pictures and panels of the work area and the welcome panel. Most links repeat
// a menu command through the same table entry; the hover colouring follows at the end, because it
// works on the finished set of links.
void THauptmenue::SeitenBinden() {
  // The employer's name runs the same command as "Explorer öffnen" in the Extras menu, which is
  // what the label's hint about the data folder refers to.
  DienstgeberLabel->OnClick = Befehl(&Befehle::Explorerffnen1Click);
  Label3->OnClick = Befehl(&Befehle::Handbuch1Click);
  Label30->OnClick = Befehl(&Befehle::SchulungsVideos1Click);
  Label35->OnClick = Befehl(&Befehle::HilfezuHandbuchffnen1Click);
  Homepage->OnClick = Befehl(&Befehle::HomepageClick);
  Label36->OnClick = Befehl(&Befehle::BestellungperInternet1Click);
  Label53->OnClick = Befehl(&Befehle::Label53Click);
  VideoLabel->OnClick = Befehl(&Befehle::VideoLabelClick);
  Label5->OnClick = [this] { Personaldaten1Click(); };
  Label6->OnClick = [this] { Firmendatenbearbeiten1Click(); };
  // Not the entry of the menu item for the same data: the link uses Label7Click, the menu
  // StandortDatenbearbeiten1Click. Both have to be filled.
  Label7->OnClick = Befehl(&Befehle::Label7Click);
  Label8->OnClick = Befehl(&Befehle::Lohnzettel1Click);
  Label9->OnClick = Befehl(&Befehle::berweisungslisteLohnzettel1Click);
  Label10->OnClick = Befehl(&Befehle::Beitragsnachweisung1Click);
  Label11->OnClick = Befehl(&Befehle::D1Click);
  Label12->OnClick = [this] { JahreslohnzettelmitFormularL16ab20071Click(); };
  Label13->OnClick = Befehl(&Befehle::Lohnzettel2Click);
  Label14->OnClick = Befehl(&Befehle::KommunalsteuerJahresbericht1Click);
  Label15->OnClick = Befehl(&Befehle::Lohnkonten1Click);
  Label43->OnClick = Befehl(&Befehle::LohnkontenDetails1Click);
  Label25->OnClick = Befehl(&Befehle::Betriebssummenblatt1Click);
  Label24->OnClick = Befehl(&Befehle::ArbeitsundLohnbesttigung1Click);
  Label16->OnClick = Befehl(&Befehle::MitarbeiterLohnGehaltsliste1Click);
  Label28->OnClick = Befehl(&Befehle::UrlaubsundZeitkonto1Click);
  Label17->OnClick = Befehl(&Befehle::MitarbeiterZeiten1Click);
  Label18->OnClick = Befehl(&Befehle::MitarbeiterAdressen1Click);
  Label19->OnClick = Befehl(&Befehle::MitarbeiterGeburtstagsliste1Click);
  Label20->OnClick = Befehl(&Befehle::PersonalListe1Click);
  Image1->OnDblClick = [this] { Image1DblClick(); };
  Panel3->OnClick = [this] { Panel3Click(); };
  // The " X " lies on Panel3 but has its own handler: it hides the notice without opening the
  // update page, whereas a click on the panel does both.
  Label37->OnClick = [this] { Label37Click(); };
  OstrimoImage->OnClick = Befehl(&Befehle::OstrimoImageClick);
  Label41->OnClick = [this] { Label41Click(); };
  Label42->OnClick = [this] { Label42Click(); };
  Label38->OnClick = [this] { Label38Click(); };
  Label46->OnClick = [] { DateiAusfuehren(SV_MBGM_SEITE); };
  Label47->OnClick = Befehl(&Befehle::InfoszurmBGM1Click);
  Label48->OnClick = Befehl(&Befehle::OnlineSupport1Click);
  // The address is put together at the click, so it follows whatever Hersteller() gives at that
  // moment.
  Label49->OnClick = [] { DateiAusfuehren(Hersteller().web + "/FamilienBonusPLUS.pdf"); };
  // Uncovers the right-hand report column. The panel covers x 376 to 729 and y 0 to 169 of Panel2,
  // and the links beneath it start at x 392 and end at y 157 (140 + 17). The grey note at y 174
  // stays visible the whole time.
  Label39->OnClick = [this] { BerichteStarterPanel->SetVisible(false); };

  // Hover colouring of the links: a label turns pale yellow under the mouse
  // and back to white when the mouse is over a panel or the bare window.
  gui::Label* seitenLabels[] = {Label5,  Label6,  Label7,  Label8,  Label9,  Label10, Label11,
                                Label12, Label13, Label14, Label15, Label16, Label17, Label18,
                                Label19, Label20, Label24, Label25, Label28, Label43};
  // Each label's handler captures its own pointer by value, since the loop variable is gone once
  // the loop ends. The colour shows because the links are created with Deckend; a new link needs
  // that style and a place in seitenLabels to take part.
  for (gui::Label* l : seitenLabels) l->OnMouseMove = [l] { l->SetColor(HOVERFARBE); };
  // The array is captured by value, which copies all 20 pointers into the closure. It is a local
  // variable, and the handlers run long after this method has returned, so a capture by reference
  // would point to memory that is no longer valid.
  auto zuruecksetzen = [seitenLabels] {
    for (gui::Label* l : seitenLabels) l->SetColor(gui::clWhite);
  };
  // The links have no handler for the mouse leaving them, so the surfaces around them do the
  // resetting. Between two lines there are 5 pixels of panel (8 + 17 = 25, the next line starts at
  // 30), and moving across that gap turns the links white again. The assignments copy the closure,
  // so each of the three surfaces has its own array.
  Panel1->OnMouseMove = zuruecksetzen;
  Panel2->OnMouseMove = zuruecksetzen;
  OnMouseMove = zuruecksetzen;
}

// --- Creation, showing, closing -------------------------------------------------

void THauptmenue::FormCreate() {
  // A reference, not a copy: if DienstgeberDatenLaden changes the employer's name, the caption set
  // afterwards already shows the new one. That is why the loading comes before the label.
  auto& z = Zustand();
  z.BerichtDateiName = "varn.doc";
  DienstgeberDatenLaden();
  DienstgeberLabel->SetCaption(z.DGKurzname);
  // The layout leaves this caption empty, and the text set here is for display. The click goes
  // through HomepageClick and does not read the caption.
  Homepage->SetCaption(WebAdresseOhneSchema(Hersteller().web));
  EldaModulLabel->SetCaption("");
  StartbildAusblenden();
}

// Hides the picture if the marker file exists; what the file contains is not looked at. It is
// called when the window is created and again after the user has dismissed the picture, so both
// cases follow the same rule. It does not switch the picture back on: with the file gone, Image1
// appears again in a newly built window, because its row does not mark it as invisible.
void THauptmenue::StartbildAusblenden() {
  if (Existiert("OmbrelPic.dat")) Image1->SetVisible(false);
}

// Brings everything that depends on the edition year, the date or the option files up to date
// whenever the window is shown. Captions set here replace those from the layout tables. Questions
// and messages about updates may appear before the log is tidied at the end.
void THauptmenue::FormShow() {
  auto& z = Zustand();
  // The edition year, not the calendar year. It goes into the option file's name, the title, the
  // item for the previous year and the choice of the update notice.
  const int e = AusgabeJahr();
  z.StartDatumTTMMJJJJ = DatumHeuteTTMMJJJJ();

  // One wording for link, menu item and button hint. It overrides the "Beitragsnachweisung" texts
  // in the tables, so a change to those three texts there has no effect once the window has been
  // shown.
  const std::string mbgm = "mBGM - Monatliche Beitragsgrundlagenmeldung";
  Label10->SetCaption("· " + mbgm);
  Beitragsnachweisung1->SetCaption(mbgm);
  SpeedButton25->SetHint(mbgm);

  // The option file's name contains the edition year, so the choice holds for one edition: for
  // 2024 the name is keinStartAssistent2024.opt, and the 2025 edition does not find it and
  // welcomes the user again. Label42Click writes no such file, so after a mere click there the
  // panel returns at the next showing as long as the file is missing.
  if (!Existiert("keinStartAssistent" + std::to_string(e) + ".opt")) WillkommenZeigen();

  SetCaption("Tessra - Version " + std::to_string(e));
  // The caption doubles as the record of the current setting: Autobackupausschalten1Click passes
  // it back to AutobackupUmschalten. It must therefore be set before the user can click the item.
  Autobackupausschalten1->SetCaption(AutobackupBeschriftung());
  // The separator and the item are created invisible and appear together, so that no line is left
  // standing without an item beneath it. In the 2024 edition the caption reads "Jahr 2023
  // bearbeiten ...".
  N5->SetVisible(true);
  VorJahrBearbeiten->SetVisible(true);
  VorJahrBearbeiten->SetCaption("Jahr " + std::to_string(e - 1) + " bearbeiten ...");

  // The clock is read once and month and year are taken from the same reading, so they cannot fall
  // on two sides of a change of month.
  const Zeitpunkt heute = Jetzt();
  const auto hinweis = AktualisierungshinweisFuer(heute.monat, heute.jahr, e);
  // The notice comes back at each showing, even if the user closed it before; the date and edition
  // decide its colour, not whether it appears.
  Panel3->SetVisible(true);
  Panel3->SetColor(hinweis.farbe);
  // The flag must stand before the question: && evaluates the right side only if the left is true,
  // so the dialog opens just when the notice calls for it. The text names the year after the
  // edition, for example 2025 in the 2024 edition.
  if (hinweis.updateFrage &&
      FrageJaNein("HINWEIS: Aufgrund gesetzlicher Bestimmungen haben sich die Berechnungsgrundlagen und "
                        "Datenformate für das Abrechnungs-Jahr " +
                        std::to_string(e + 1) + " geändert. Wollen Sie sich jetzt über ein Update informieren?")) {
    // One copy serves the message and the page address, so both name the same site. The message
    // comes first and spells out the address and mail, so the user has them even if the page does
    // not open.
    const Herstelleradressen h = Hersteller();
    MeldungZeigen("Hinweis: Internetverbindung erforderlich! Wenn die nachfolgende Seite nicht geöffnet wird, "
                  "informieren Sie sich über ein Update unter " +
                  h.web + " oder per e-Mail: " + h.mail);
    DateiAusfuehren(h.web + "/Updates.htm");
  }
  // Checked separately from the question above and not as its alternative; if both flags are set,
  // the user sees both dialogs one after the other.
  if (hinweis.pruefMeldung)
    MeldungZeigen("Prüfen Sie bitte Ihre Software auf laufende Aktualisierungen und Korrekturen!");

  // Keeps the banner at a fixed distance from the right and lower edges. At 1000 x 640 this gives
  // left 1000 - 720 = 280 and top 640 - 162 = 478, the same as in the layout table. With a height
  // of 600 or less the block is skipped, and the banner, created invisible, does not appear.
  if (Height() > 600) {
    OstrimoImage->SetLeft(Width() - 720);
    OstrimoImage->SetTop(Height() - 162);
    // With this file present the banner is 569 wide instead of 457 and moves right by the same 112
    // pixels: at a window width of 1000 it spans 392 to 961 rather than 280 to 737. Because the
    // left edge is computed afresh from the window width just before, the shift does not add up
    // when the window is shown repeatedly.
    if (Existiert("Vers_De.cfg")) {
      OstrimoImage->SetWidth(569);
      OstrimoImage->SetLeft(OstrimoImage->Left() + 112);
    }
    OstrimoImage->SetVisible(true);
  }

  // A folder the user may not write keeps its log as it is (he was told at the start).
  if (!z.NurLesen) DSGVOProtokollBereinigen(z.DGKurzname, true);
}

// Passes on whether Beenden1Click has already dealt with the settings, so that they are not
// handled twice. After a close by other means the flag is still false. It is reset afterwards, so
// that a later close of the same window starts from the normal case again. The close action is
// left as the form set it.
void THauptmenue::FormClose(gui::Schliessaktion&) {
  HauptfensterSchliessen(einstellungenGespeichert_);
  einstellungenGespeichert_ = false;
}

void THauptmenue::Beenden1Click() {
  // "Beenden" always ends the program; what could not be saved is said first.
  try {
    // Catches IOFehler only: such a failure is reported and the program still ends. Any other
    // exception leaves the method before the flag is set and before Close is called.
    EinstellungenSpeichern();
  } catch (const IOFehler& f) {
    MeldungZeigen(f.what());
  }
  einstellungenGespeichert_ = true;  // tried: closing does not try again
  // Closing leads to FormClose, which reads the flag, so the flag has to be set before this call.
  Close();
}

// --- Commands -------------------------------------------------------------------

void THauptmenue::Personaldaten1Click() {
  // The steps run inside a closure handed to Behandeln, so a return in it ends just the closure.
  // The window comes first and the log entry second: if the command reports false, nothing is
  // logged that did not take place.
  Behandeln([this] {
    // Merely a hint: the employee window opens for the demo employer as well. The comparison is
    // exact, so a name such as "Demo" does not trigger it.
    if (Zustand().DGKurzname == "DEMO")
      MeldungZeigen("Tipp: Für Ihre Lohndaten legen Sie bitte einen neuen Dienstgeber an (im Hauptmenü: Dienstgeber / "
                    "neu). Derzeit ist der DEMO-Dienstgeber geöffnet.");
    if (!BefehlAusfuehren(befehle.PersFormZeigen)) return;
    DSGVOEintrag("Dienstnehmer und Abrechnung öffnen ");
  });
}

// Selecting and creating an employer use the same table entry; the argument is the difference,
// false here and true in neu1Click. The result is not evaluated: the label is set from Zustand()
// in any case, and if the user changed nothing the same name is simply written again.
void THauptmenue::Firmaauswhlen1Click() {
  BefehlAusfuehren(befehle.DienstgeberAuswahlZeigen, false);
  DienstgeberLabel->SetCaption(Zustand().DGKurzname);
}

// The counterpart of Firmaauswhlen1Click with true as the argument. The label is refreshed
// afterwards because a different employer may be open by then.
void THauptmenue::neu1Click() {
  BefehlAusfuehren(befehle.DienstgeberAuswahlZeigen, true);
  DienstgeberLabel->SetCaption(Zustand().DGKurzname);
}

void THauptmenue::Firmendatenbearbeiten1Click() {
  Behandeln([this] {
    // Must be set before the window is called, since it is the value provided for it in the shared
    // state. ErsteZeichen limits the short name to 50 characters. The value stays in Zustand()
    // even if the command reports false and the method stops there.
    Zustand().AdresseVorgabeName = ErsteZeichen(Zustand().DGKurzname, 50);
    if (!BefehlAusfuehren(befehle.DienstgeberDatenZeigen)) return;
    DSGVOEintrag("Dienstgeberdaten bearbeiten ");
  });
}

// Asks first, then changes the password, saves the settings and finally writes the log entry. The
// order matters: an exception in one step skips the following ones, so the log does not record a
// change whose saving failed with an exception. Answering no leaves everything untouched.
void THauptmenue::Passwort1Click() {
  Behandeln([] {
    if (!FrageJaNein("Wollen Sie Ihr Kennwort wirklich ändern?")) return;
    KennwortAendern();
    EinstellungenSpeichern();
    DSGVOEintrag("Kennwort ändern ausgewählt");
  });
}

void THauptmenue::Lohndatenfreigeben1Click() {
  Behandeln([] { DatenverbindungFreigeben(); });
}

void THauptmenue::Autobackupausschalten1Click() {
  // Switches according to the item's present caption and stores the text that comes back, so
  // caption and setting move together. The text is thus an input to AutobackupUmschalten, not just
  // decoration; setting it from elsewhere with different wording would change what the next click
  // receives.
  Behandeln([this] { Autobackupausschalten1->SetCaption(AutobackupUmschalten(Autobackupausschalten1->Caption())); });
}

// Opens the page for the running edition, whose name contains the edition year, unlike the general
// update page offered in FormShow. The notice is hidden whether or not the page could be opened,
// because the result of the call is not evaluated.
void THauptmenue::Panel3Click() {
  DateiAusfuehren(Hersteller().web + "/Updates_Tessra_" + std::to_string(AusgabeJahr()) + ".htm");
  Panel3->SetVisible(false);
}

// Applies to the current showing only; nothing is stored, and FormShow makes the notice visible
// again.
void THauptmenue::Label37Click() { Panel3->SetVisible(false); }

// --- Welcome panel ----------------------------------------------------------------

void THauptmenue::WillkommenZeigen() {
  // Fits the panel to the current window before showing it. For a client area of 1000 x 640 this
  // gives 995 x 523, the values in the layout table. It starts at y 112, so the toolbar above
  // stays within reach while the welcome panel covers the work area.
  StarterPanel->SetBounds(1, 112, ClientWidth() - 5, ClientHeight() - 117);
  StarterPanel->SetBevelOuter(gui::PanelRand::Keiner);
  StarterPanel->SetColor(gui::clWhite);
  // Centres the menu panel on the window and then subtracts the same 5 and 117 by which
  // StarterPanel is smaller, since the position counts from StarterPanel's corner. With 1000 x 640
  // and a panel of 663 x 313, integer division gives left 500 - 331 - 5 = 164 and top 320 - 156 -
  // 117 = 47. The panel's own size is passed through unchanged.
  StarterMenuePanel->SetBounds(ClientWidth() / 2 - StarterMenuePanel->ClientWidth() / 2 - 5,
                               ClientHeight() / 2 - StarterMenuePanel->ClientHeight() / 2 - 117,
                               StarterMenuePanel->Width(), StarterMenuePanel->Height());
  StarterMenuePanel->SetColor(gui::clWhite);
  StarterMenuePanel->SetBevelOuter(gui::PanelRand::Keiner);
  StarterPanel->SetVisible(true);
  // The welcome panel overlaps the information column and the link panels, which are its siblings
  // on the window, so it has to be brought above them to cover them.
  StarterPanel->BringToFront();
}

// Lays the small panel over the right-hand report column, removes the welcome panel and then
// starts the assistant. The column stays covered until the user clicks "mehr >>" on Label39. The
// assistant's menu item runs a different table entry and does not pass through here, so that route
// does not cover the column by way of this method.
void THauptmenue::Label41Click() {
  BerichteStarterPanel->SetBounds(376, 0, 353, 169);
  BerichteStarterPanel->SetBevelOuter(gui::PanelRand::Keiner);
  BerichteStarterPanel->SetColor(gui::clWhite);
  BerichteStarterPanel->SetVisible(true);
  BerichteStarterPanel->BringToFront();
  StarterPanel->SetVisible(false);
  // Comes last, so that the work area is already uncovered and arranged when the assistant opens.
  // The result is not evaluated: if the command reports false, the welcome panel is gone all the
  // same.
  BefehlAusfuehren(befehle.StartAssistentZeigen, true);
}

// An experienced user only wants the work area: the guide stays in the "Hilfe" menu.
void THauptmenue::Label42Click() { StarterPanel->SetVisible(false); }

// The question names the data folder as it stands at the moment of the click. Only a yes opens the
// page with details, and the welcome panel stays open after either answer, so the user can still
// choose how to begin.
void THauptmenue::Label38Click() {
  if (FrageJaNein("Wichtige INFO zu Ihrem Virenscanner:\n\nEs wird dringend empfohlen den installierten Virenscanner "
                  "so zu konfigurieren,\ndass das Installationsverzeichnis " +
                  Datenordner().string() +
                  "\nvom Echtzeitscann ausgeschlossen wird.\n\nDas erhöht die Arbeitsgeschwindigkeit und die "
                  "Stabilität des Systems.\n\n\nWollen Sie jetzt mehr Details dazu erfahren?\n"))
    DateiAusfuehren(Hersteller().web + "/OnlineSupportSicherheitsprogramm.htm");
}

void THauptmenue::Image1DblClick() {
  Behandeln([this] {
    if (!FrageJaNein("Wollen Sie das Bild wirklich ausblenden?")) return;
    // The marker file is written before the picture is hidden. If writing fails, the exception
    // skips the hiding, so the picture does not vanish for this session just to return at the next
    // start. The text inside serves people who open the file; StartbildAusblenden checks only that
    // the file exists.
    if (!DateiSicherErsetzen("OmbrelPic.dat", "Ombrel Bild entfernt")) throw IOFehler(5);
    StartbildAusblenden();
  });
}

// Shows two messages and opens no form. Menu item, toolbar button and Label12 all lead here. The
// second message quotes the menu path to the ELDA report, so it has to be adjusted if the caption
// of Lohnzettel2 or of the reports menu changes.
void THauptmenue::JahreslohnzettelmitFormularL16ab20071Click() {
  MeldungZeigen("Die Jahreslohnzettel sind elektronisch mit Elda zu übermitteln. Das L16 Formular wird in Tessra "
                "daher nicht mehr gewartet. Bei Bedarf kann es bei FinanzOnline heruntergeladen werden.");
  MeldungZeigen("Unter \"Berichte / Jahreslohnzettel ELDA-Datenträger\" ist ein Klartext-Bericht mit den "
                "Betragsfeldern des LZ verfügbar.");
}

// Shows the version date from the shared state, which is a different value from the edition year
// that FormShow puts in the window title.
void THauptmenue::Versionsinfo1Click() { MeldungZeigen("Sie arbeiten mit Version: " + Zustand().VersionsDatum); }

}  // namespace tessra
