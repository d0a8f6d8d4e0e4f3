/*
 * Builds the program's main window and connects its menu items, toolbar buttons and link labels to
 * commands. A click goes either to a method of this window or, through Befehl, to an entry of the
 * table befehle that other modules fill, so the same command can be reached from several controls.
 * The constructor creates the controls first and then sets the window events, because FormCreate
 * and FormShow fill in captions and visibility on controls that must already exist. Beenden1Click
 * and FormClose share a flag that tells the closing code whether the settings were already saved.
 */
#include "ui/Dozerevadorodaz.h"

#include <filesystem>
#include <fstream>

#include "app/Ausgabe.h"
#include "app/DOpen.h"
#include "app/DSGVO.h"
#include "store/AdresseBearb.h"
#include "app/Einstellungen.h"
#include "app/IOFehler.h"
#include "app/Start.h"
#include "app/Zustand.h"
#include "platform/Dienste.h"
#include "platform/Text1252.h"
#include "platform/Uhr.h"
#include "ui/HauptmenueAblauf.h"

namespace fs = std::filesystem;

namespace tessra {

namespace {

// Returns a reference to the function's static pointer, so the constructor and destructor can
// assign through it while Hauptmenue reads the same variable. It is null until a window has been
// constructed.
THauptmenue*& AktuellesHauptmenue() {
  static THauptmenue* fenster = nullptr;
  return fenster;
}

// The overload with an error code does not throw: a path that cannot be examined counts as not
// existing. The names passed here have no folder, so they are looked up in the current working
// directory, and the answer changes if that directory does.
bool Existiert(const std::string& name) {
  std::error_code f;
  return fs::exists(fs::path(name), f);
}

constexpr gui::Farbe FORMFARBE = 0xF9F9F9;
// The high byte is blue: 0x88FFFF is blue 88, green FF, red FF, which gives the pale yellow of a
// link under the mouse. Read as red-green-blue the same number would be a pale cyan.
constexpr gui::Farbe HOVERFARBE = 0x88FFFF;

// A handler runs like an event of the window framework: a failed file operation
// ends it with the error's message.
template <class F>
void Behandeln(F&& f) {
  // Only IOFehler is caught; other exceptions pass through to the caller. Whatever stands in f
  // after the failing step is skipped, so a handler that writes its protocol entry last leaves
  // none for a command that failed.
  try {
    f();
  } catch (const IOFehler& e) {
    MeldungZeigen(e.what());
  }
}

}  // namespace

// Gives null when no main window exists, before the constructor has run and after the current
// window is destroyed, so a caller has to test the result.
THauptmenue* Hauptmenue() { return AktuellesHauptmenue(); }

// The order matters: Aufbauen creates the controls and fills DSGVOTeile, which the entries and
// events set afterwards use. The three entries put into befehle capture this window, so they must
// not be called once it is gone; the destructor takes them out again.
THauptmenue::THauptmenue() : Form("Hauptmenue") {
  AktuellesHauptmenue() = this;
  Aufbauen();
  befehle.DienstgeberLabelAktualisieren = [this] { DienstgeberLabel->SetCaption(Zustand().DGKurzname); };
  befehle.DSGVODatenlschen1Click = [this] { tessra::DSGVODatenlschen1Click(DSGVOTeile); };
  befehle.DSGVOProtokoll1Click = [] { DSGVOProtokollAbfragen(); };
  // The events are only attached here. Their work runs when the framework raises them, by which
  // time the controls they change have been created.
  OnCreate = [this] { FormCreate(); };
  OnShow = [this] { FormShow(); };
  OnClose = [this](gui::Schliessaktion& a) { FormClose(a); };
}

THauptmenue::~THauptmenue() {
  // A window clears the pointer and the entries only while it is still the current one. If a
  // second main window was constructed before the first is destroyed, the pointer and the entries
  // already belong to the second and have to stay.
  if (AktuellesHauptmenue() == this) {
    AktuellesHauptmenue() = nullptr;
    // The entries this window installed capture it.
    befehle.DienstgeberLabelAktualisieren = nullptr;
    befehle.DSGVODatenlschen1Click = nullptr;
    befehle.DSGVOProtokoll1Click = nullptr;
  }
}

// The returned handler keeps a pointer to the member of Befehle, not a copy of the function stored
// there. The entry is read at the click, so a module may install or replace its command after the
// menu was built. Copying the function here would freeze whatever the entry held at construction,
// often nothing. The handler also captures this window and must not outlive it.
std::function<void()> THauptmenue::Befehl(std::function<void()> Befehle::*befehl) {
  return [this, befehl] {
    BefehlAusfuehren(befehle.*befehl);
  };
}

gui::Label* THauptmenue::Link(const std::string& name, gui::Control* eltern, int links, int oben,
                              const std::string& text) {
  // The width of 300 is a default that callers narrow when two links share a row, as Label15 and
  // Label43 do.
  auto* l = Neu<gui::Label>(name, eltern, links, oben, 300, 17);
  l->SetCaption(text);
  l->SetCursor(gui::Mauszeiger::Hand);
  l->SetFontSize(10);
  // The label has to paint its own background, because the hover effect works by changing that
  // colour. White matches the panels the links lie on, so the label's area does not show at rest.
  l->SetTransparent(false);
  l->SetColor(gui::clWhite);
  return l;
}

// Creates everything FormCreate and FormShow later touch. The size set here, 1000 by 640, is also
// the basis of the fixed coordinates in SeitenAufbauen.
void THauptmenue::Aufbauen() {
  SetCaption("Varnelo Dozerevadorodaz");
  SetBounds(40, 30, 1000, 640);
  SetColor(FORMFARBE);
  SetPosition(gui::Fensterposition::Bildschirmmitte);
  MenueAufbauen();
  WerkzeugleisteAufbauen();
  SeitenAufbauen();
}

// First creates the whole menu tree, then attaches the handlers in two blocks. A new item needs a
// line in both halves, since an item without OnClick does nothing when chosen. In the captions "-"
// makes a separator and "&" marks the access key; the optional third text is the shortcut.
void THauptmenue::MenueAufbauen() {
  MainMenu1 = Neu<gui::MainMenu>("MainMenu1");
  SetMenu(MainMenu1);
  auto* m = MainMenu1;

  Datei1 = m->Neu("Datei1", "&Dienstgeber");
  neu1 = Datei1->Neu("neu1", "neu");
  Firmaauswhlen1 = Datei1->Neu("Firmaauswhlen1", "&Dienstgeber auswählen", "Ctrl+F");
  N1 = Datei1->Neu("N1", "-");
  Passwort1 = Datei1->Neu("Passwort1", "&Kennwort ändern");
  PositionIhrerDaten1 = Datei1->Neu("PositionIhrerDaten1", "Daten &sichern und wiederherstellen");
  N2 = Datei1->Neu("N2", "-");
  Beenden1 = Datei1->Neu("Beenden1", "B&eenden");

  Bearbeiten1 = m->Neu("Bearbeiten1", "&Bearbeiten");
  Personaldaten1 = Bearbeiten1->Neu("Personaldaten1", "Dienstnehmer und &Abrechnung", "Ctrl+A");
  Firmendatenbearbeiten1 = Bearbeiten1->Neu("Firmendatenbearbeiten1", "&Dienstgeber-Daten bearbeiten", "Ctrl+D");
  StandortDatenbearbeiten1 = Bearbeiten1->Neu("StandortDatenbearbeiten1", "&Standort-Daten bearbeiten");
  Kostenstellendatenbearbeiten1 =
      Bearbeiten1->Neu("Kostenstellendatenbearbeiten1", "&Kostenstellen-Daten bearbeiten");
  Vorkonierungbearbeiten1 = Bearbeiten1->Neu("Vorkonierungbearbeiten1", "Kontierungsvorschlag bearbeiten");
  N5 = Bearbeiten1->Neu("N5", "-");
  // The separator and the item for the previous year stay hidden until FormShow, which knows the
  // edition year and puts the year before it into the caption.
  N5->SetVisible(false);
  VorJahrBearbeiten = Bearbeiten1->Neu("VorJahrBearbeiten", "Vorjahr bearbeiten");
  VorJahrBearbeiten->SetVisible(false);

  Drucken1 = m->Neu("Drucken1", "Be&richte");
  Lohnzettel1 = Drucken1->Neu("Lohnzettel1", "&Lohn- Gehaltszettel", "Ctrl+L");
  berweisungslisteLohnzettel1 = Drucken1->Neu("berweisungslisteLohnzettel1",
                                              "Über&weisungs- und Buchungsliste Lohn / Gehaltszettel");
  // This caption is only a starting value: FormShow replaces it with the mBGM name, together with
  // the matching link and toolbar hint. The command behind it stays the same.
  Beitragsnachweisung1 = Drucken1->Neu("Beitragsnachweisung1", "Beitragsnachweisung");
  D1 = Drucken1->Neu("D1", "Lohnsteuer &DB DZ Kommunalsteuer");
  N3 = Drucken1->Neu("N3", "-");
  JahreslohnzettelmitFormularL16ab20071 =
      Drucken1->Neu("JahreslohnzettelmitFormularL16ab20071", "Jahreslohnzettel mit &Formular L16");
  Lohnzettel2 = Drucken1->Neu("Lohnzettel2", "Jahreslohnzettel &ELDA-Datenträger");
  AdressederArbeitssttte1 =
      Drucken1->Neu("AdressederArbeitssttte1", "Adresse der Arbeitsstätte ELDA-Datenträger");
  KommunalsteuerJahresbericht1 =
      Drucken1->Neu("KommunalsteuerJahresbericht1", "Ko&mmunalsteuererklärung (jährlich)");
  Betriebssummenblatt1 = Drucken1->Neu("Betriebssummenblatt1", "&Betriebssummenblatt");
  N4 = Drucken1->Neu("N4", "-");
  Lohnkonten1 = Drucken1->Neu("Lohnkonten1", "Lohn&konten", "Ctrl+K");
  LohnkontenDetails1 = Drucken1->Neu("LohnkontenDetails1", "Lohnkonten-Details");
  DatenderKinderdrucken1 = Drucken1->Neu("DatenderKinderdrucken1", "Daten der Kinder");
  N6 = Drucken1->Neu("N6", "-");
  ArbeitsundLohnbesttigung1 = Drucken1->Neu("ArbeitsundLohnbesttigung1", "Arbeit&s- und Lohnbestätigung");
  MitarbeiterLohnGehaltsliste1 = Drucken1->Neu("MitarbeiterLohnGehaltsliste1", "Lohn- Ge&haltsliste");
  UrlaubsundZeitkonto1 = Drucken1->Neu("UrlaubsundZeitkonto1", "Urlaubs- und Zeitkonten");
  MitarbeiterZeiten1 = Drucken1->Neu("MitarbeiterZeiten1", "Dienstnehmer-&Zeiten");
  MitarbeiterAdressen1 = Drucken1->Neu("MitarbeiterAdressen1", "Dienstnehmer-&Adressen");
  MitarbeiterGeburtstagsliste1 = Drucken1->Neu("MitarbeiterGeburtstagsliste1", "Dienstnehmer-&Geburtsdaten");
  PersonalListe1 = Drucken1->Neu("PersonalListe1", "Dienstnehmer-Da&ten gesamt");

  elektronischebermittlung1 = m->Neu("elektronischebermittlung1", "&elektronische Übermittlung");
  auto* e = elektronischebermittlung1;
  ELDAOnline1 = e->Neu("ELDAOnline1", "ELDA &Online");
  EldaOrdnerffnen1 = e->Neu("EldaOrdnerffnen1", "ELDA-Ordner öffnen");
  WEBEKU1 = e->Neu("WEBEKU1", "WEB-BE-Kunden-Portal (WEBEKU)");
  N7 = e->Neu("N7", "-");
  AnAbmeldungvonDienstnehmern1 = e->Neu("AnAbmeldungvonDienstnehmern1", "Hilfe zu An- Abmeldung von DN");
  HilfezuElda1 = e->Neu("HilfezuElda1", "Hilfe zu Elda");
  ELDAFehlercodes1 = e->Neu("ELDAFehlercodes1", "ELDA-Fehlercodes");
  FormularevonBehrdenUSP1 = e->Neu("FormularevonBehrdenUSP1", "Formulare von Behörden (USP)");
  SozDok1 = e->Neu("SozDok1", "SozDok Dokumentation");
  N8 = e->Neu("N8", "-");
  Notizen1 = e->Neu("Notizen1", "&Notizen");

  Extras1 = m->Neu("Extras1", "E&xtras");
  Explorerffnen1 = Extras1->Neu("Explorerffnen1", "E&xplorer öffnen");
  Lohndatenfreigeben1 = Extras1->Neu("Lohndatenfreigeben1", "Datenverbindung &freigeben");
  LOGOBerichtebearbeiten1 = Extras1->Neu("LOGOBerichtebearbeiten1", "LOGO (für Berichte) bearbeiten");
  Formulare1 = Extras1->Neu("Formulare1", "Formulare ...");
  // The caption doubles as the state of the switch. FormShow sets it from the current setting, and
  // Autobackupausschalten1Click hands the shown text to AutobackupUmschalten and displays the text
  // that comes back.
  Autobackupausschalten1 = Extras1->Neu("Autobackupausschalten1", "Autobackup ausschalten");
  N9 = Extras1->Neu("N9", "-");
  meineNotizen1 = Extras1->Neu("meineNotizen1", "meine Notizen");
  meinOrdner1 = Extras1->Neu("meinOrdner1", "mein Ordner");
  N10 = Extras1->Neu("N10", "-");
  DSGVODatenlschen1 = Extras1->Neu("DSGVODatenlschen1", "DSGVO Daten löschen");
  DSGVOProtokoll1 = Extras1->Neu("DSGVOProtokoll1", "DSGVO Protokoll");

  Hilfe1 = m->Neu("Hilfe1", "&Hilfe");
  StartAssistent1 = Hilfe1->Neu("StartAssistent1", "Start-Assistent");
  SchulungsVideos1 = Hilfe1->Neu("SchulungsVideos1", "&Schulungs-Videos");
  OnlineSchulung1 = Hilfe1->Neu("OnlineSchulung1", "Online-Schulung");
  Handbuch1 = Hilfe1->Neu("Handbuch1", "&Handbuch", "F1");
  HilfezurmBGM1 = Hilfe1->Neu("HilfezurmBGM1", "mBGM");
  InfoszurmBGM1 = HilfezurmBGM1->Neu("InfoszurmBGM1", "Handbuch mBGM");
  OnlineSupport1 = HilfezurmBGM1->Neu("OnlineSupport1", "Online-Support mBGM");
  BeispieleMapping1 = HilfezurmBGM1->Neu("BeispieleMapping1", "Beispiele Mapping 2018 > 2019");
  BeispieleClearingsystemFehlermeldungen1 =
      HilfezurmBGM1->Neu("BeispieleClearingsystemFehlermeldungen1", "Beispiele Clearingsystem");
  N11 = HilfezurmBGM1->Neu("N11", "-");
  MappingtabelleExcel1 = HilfezurmBGM1->Neu("MappingtabelleExcel1", "Mappingtabelle Excel");
  MappingtabelleCSV1 = HilfezurmBGM1->Neu("MappingtabelleCSV1", "Mappingtabelle PDF");
  DSGVOHandbuch1 = Hilfe1->Neu("DSGVOHandbuch1", "DSGVO Handbuch");
  HilfezurelektronischenbermittlungELDA1 =
      Hilfe1->Neu("HilfezurelektronischenbermittlungELDA1", "Hilfe zur elektronischen Übermittlung (ELDA)");
  Versichertenmeldungen1 = Hilfe1->Neu("Versichertenmeldungen1", "Versichertenmeldungen");
  HilfezuHandbuchffnen1 = Hilfe1->Neu("HilfezuHandbuchffnen1", "Support und Hilfe sofort online");
  BestellungperInternet1 = Hilfe1->Neu("BestellungperInternet1", "Bestellung per Internet");
  Updates1 = Hilfe1->Neu("Updates1", "U&pdates");
  AufAktualisierungenpruefen1 =
      Updates1->Neu("AufAktualisierungenpruefen1", "auf laufende Aktualisierungen und Korrekturen prüfen");
  UpdatesOnlineInformieren1 = Updates1->Neu("UpdatesOnlineInformieren1", "online über Updates informieren ...");
  InformationenberUpdatespereMailanfordern1 =
      Updates1->Neu("InformationenberUpdatespereMailanfordern1", "Update per Mail bestellen ...");
  Versionsinfo1 = Hilfe1->Neu("Versionsinfo1", "Versions-Info");
  OrdnerInfo1 = Hilfe1->Neu("OrdnerInfo1", "Ordner-Info");
  Fernwartung1 = Hilfe1->Neu("Fernwartung1", "Fernwartung starten");

  // Commands of this window.
  neu1->OnClick = [this] { neu1Click(); };
  Firmaauswhlen1->OnClick = [this] { Firmaauswhlen1Click(); };
  Passwort1->OnClick = [this] { Passwort1Click(); };
  Beenden1->OnClick = [this] { Beenden1Click(); };
  Personaldaten1->OnClick = [this] { Personaldaten1Click(); };
  Firmendatenbearbeiten1->OnClick = [this] { Firmendatenbearbeiten1Click(); };
  Lohndatenfreigeben1->OnClick = [this] { Lohndatenfreigeben1Click(); };
  Autobackupausschalten1->OnClick = [this] { Autobackupausschalten1Click(); };
  // Shares its handler with the notice panel, so choosing the menu item also hides that panel.
  AufAktualisierungenpruefen1->OnClick = [this] { Panel3Click(); };
  JahreslohnzettelmitFormularL16ab20071->OnClick = [this] { JahreslohnzettelmitFormularL16ab20071Click(); };
  Versionsinfo1->OnClick = [this] { Versionsinfo1Click(); };

  // Commands other modules install.
  PositionIhrerDaten1->OnClick = Befehl(&Befehle::PositionIhrerDaten1Click);
  StandortDatenbearbeiten1->OnClick = Befehl(&Befehle::StandortDatenbearbeiten1Click);
  Kostenstellendatenbearbeiten1->OnClick = Befehl(&Befehle::Kostenstellendatenbearbeiten1Click);
  Vorkonierungbearbeiten1->OnClick = Befehl(&Befehle::Vorkonierungbearbeiten1Click);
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
  // The item under Hilfe uses the command of AnAbmeldungvonDienstnehmern1 in the transmission
  // menu; there is no separate entry for it. HilfezurelektronischenbermittlungELDA1 borrows
  // HilfezuElda1Click in the same way, so a change to either command affects two menu items.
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
  // The constructor fills this entry and the one for the protocol only after the menu is built.
  // That works because Befehl reads the entry at the click.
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

void THauptmenue::WerkzeugleisteAufbauen() {
  ToolBar1 = Neu<gui::ToolBar>("ToolBar1");
  ToolBar1->SetAlign(gui::Ausrichtung::Oben);
  ToolBar1->SetHeight(37);
  ToolBar1->SetButtonSize(40, 33);
  // One row per button. ziel is the address of the window's member that receives the created
  // button, so the loop below can fill differently named members.
  struct Knopf {
    gui::ToolButton** ziel;
    const char* name;
    const char* text;
    const char* hinweis;
  };
  // The buttons are created in the order of these rows, not by the numbers in their names:
  // SpeedButton24 follows SpeedButton26. To move a button, move its row; a new one also needs an
  // OnClick below the loop.
  const Knopf knoepfe[] = {
      {&SpeedButton19, "SpeedButton19", "DG", "Dienstgeber auswählen"},
      {&SpeedButton20, "SpeedButton20", "DG-D", "Dienstgeber-Daten bearbeiten"},
      {&SpeedButton21, "SpeedButton21", "DN", "Dienstnehmer und Abrechnung"},
      {&SpeedButton22, "SpeedButton22", "LZ", "Bericht Lohn / Gehaltszettel"},
      {&SpeedButton23, "SpeedButton23", "ÜW", "Überweisungs- und Buchungsliste Lohn / Gehaltszettel"},
      {&SpeedButton25, "SpeedButton25", "BN", "Bericht Beitragsnachweisung"},
      {&SpeedButton26, "SpeedButton26", "LSt", "Bericht Lohnsteuer DB DZ Kommunalsteuer"},
      {&SpeedButton24, "SpeedButton24", "L16", "Jahreslohnzettel mit Formular L16 drucken"},
      {&SpeedButton1, "SpeedButton1", "JLZ", "Jahreslohnzettel ELDA-Datenträger erstellen"},
      {&SpeedButton27, "SpeedButton27", "KSt", "Bericht Kommunalsteuererklärung (jährlich)"},
      {&SpeedButton28, "SpeedButton28", "LK", "Bericht Lohnkonten"},
      {&SpeedButton29, "SpeedButton29", "Sich", "Daten sichern und wiederherstellen"},
      {&SpeedButton31, "SpeedButton31", "Kal", "Kalender"},
      {&SpeedButton32, "SpeedButton32", "Rech", "Rechner"},
      {&SpeedButton33, "SpeedButton33", "Dok", "gescannte Dokumente anzeigen"},
      {&SpeedButton34, "SpeedButton34", "?", "Handbuch"},
      {&SpeedButton2, "SpeedButton2", "Vid", "Schulungs-Videos ansehen"},
      {&SpeedButton35, "SpeedButton35", "Ende", "Einstellungen speichern und Programm beenden"},
  };
  for (const auto& k : knoepfe) {
    auto* b = Neu<gui::ToolButton>(k.name, ToolBar1);
    b->SetCaption(k.text);
    b->SetHint(k.hinweis);
    b->SetShowHint(true);
    *k.ziel = b;
  }
  // The layout is done once, after the last button has been added to the bar.
  ToolBar1->Anordnen();

  // The handlers can be attached only after the loop, since the members do not point to buttons
  // before it has run.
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
  SpeedButton29->OnClick = Befehl(&Befehle::PositionIhrerDaten1Click);
  SpeedButton31->OnClick = Befehl(&Befehle::KalenderClick);
  SpeedButton32->OnClick = Befehl(&Befehle::RechnerClick);
  SpeedButton33->OnClick = Befehl(&Befehle::DokumenteClick);
  SpeedButton34->OnClick = Befehl(&Befehle::Handbuch1Click);
  SpeedButton2->OnClick = Befehl(&Befehle::SchulungsVideos1Click);
  SpeedButton35->OnClick = [this] { Beenden1Click(); };
}

// Places the controls by fixed coordinates that depend on each other. InfoPanel, for example,
// starts at 37, directly below the toolbar of height 37, and its 603 pixels reach 37 + 603 = 640,
// the window height set in Aufbauen. A change to the toolbar or window size has to be carried
// through here.
void THauptmenue::SeitenAufbauen() {
  // Information column.
  InfoPanel = Neu<gui::Panel>("InfoPanel", nullptr, 0, 37, 235, 603);
  InfoPanel->SetBevelOuter(gui::PanelRand::Keiner);
  InfoPanel->SetColor(0xF0F0F0);
  DienstgeberUeberschrift = Neu<gui::Label>("DienstgeberUeberschrift", InfoPanel, 14, 18, 200, 16);
  DienstgeberUeberschrift->SetCaption("aktueller Dienstgeber:");
  // The label has no text yet. FormCreate fills it, and it is set again after an employer was
  // chosen or when another module calls DienstgeberLabelAktualisieren.
  DienstgeberLabel = Neu<gui::Label>("DienstgeberLabel", InfoPanel, 14, 38, 200, 22);
  DienstgeberLabel->SetFontSize(14);
  DienstgeberLabel->SetFontBold(true);
  DienstgeberLabel->SetFontColor(gui::clNavy);
  DienstgeberLabel->SetHint("klicken Sie um den Windows-Explorer zu öffnen ...");
  DienstgeberLabel->SetShowHint(true);
  DienstgeberLabel->SetCursor(gui::Mauszeiger::Hand);
  DienstgeberLabel->OnClick = Befehl(&Befehle::Explorerffnen1Click);

  // ziel is a reference to the member pointer, so one call both creates the label and stores it in
  // the window. The vertical position is given by the caller, here in steps of 22.
  auto info = [this](gui::Label*& ziel, const char* name, int oben, const char* text) {
    ziel = Neu<gui::Label>(name, InfoPanel, 14, oben, 210, 16);
    ziel->SetCaption(text);
    ziel->SetCursor(gui::Mauszeiger::Hand);
    ziel->SetFontColor(gui::clNavy);
    ziel->SetFontUnderline(true);
  };
  info(Label3, "Label3", 90, "Handbuch");
  info(Label30, "Label30", 112, "Schulungs-Videos");
  info(Label35, "Label35", 134, "SUPPORT und Hilfe sofort online");
  info(Homepage, "Homepage", 156, "www.varnelo.example");
  info(Label36, "Label36", 178, "Bestellung");
  info(Label53, "Label53", 200, "Info zum J/6 seit 2020");
  VideoLabel = Neu<gui::Label>("VideoLabel", InfoPanel, 14, 240, 130, 20);
  VideoLabel->SetCaption(" Schulungs-Videos ");
  // Without an opaque background the navy colour would not be painted, and the white text would
  // stand on the light grey of InfoPanel.
  VideoLabel->SetTransparent(false);
  VideoLabel->SetColor(gui::clNavy);
  VideoLabel->SetFontColor(gui::clWhite);
  VideoLabel->SetFontSize(10);
  VideoLabel->SetCursor(gui::Mauszeiger::Hand);
  EldaModulLabel = Neu<gui::Label>("EldaModulLabel", InfoPanel, 14, 560, 200, 16);
  EldaModulLabel->SetFontColor(gui::clGray);

  Label3->OnClick = Befehl(&Befehle::Handbuch1Click);
  Label30->OnClick = Befehl(&Befehle::SchulungsVideos1Click);
  Label35->OnClick = Befehl(&Befehle::HilfezuHandbuchffnen1Click);
  Homepage->OnClick = Befehl(&Befehle::HomepageClick);
  Label36->OnClick = Befehl(&Befehle::BestellungperInternet1Click);
  Label53->OnClick = Befehl(&Befehle::Label53Click);
  VideoLabel->OnClick = Befehl(&Befehle::VideoLabelClick);

  // "Bearbeiten".
  BearbeitenUeberschrift = Neu<gui::Label>("BearbeitenUeberschrift", nullptr, 252, 50, 200, 20);
  BearbeitenUeberschrift->SetCaption("Bearbeiten");
  BearbeitenUeberschrift->SetFontSize(12);
  BearbeitenUeberschrift->SetFontBold(true);
  BearbeitenUeberschrift->SetFontColor(gui::clNavy);
  Panel1 = Neu<gui::Panel>("Panel1", nullptr, 250, 74, 735, 76);
  Panel1->SetBevelOuter(gui::PanelRand::Keiner);
  Panel1->SetColor(gui::clWhite);
  Label5 = Link("Label5", Panel1, 16, 8, "· Dienstnehmer und Abrechnung");
  Label6 = Link("Label6", Panel1, 16, 30, "· Dienstgeber-Daten ");
  Label7 = Link("Label7", Panel1, 16, 52, "· Standort-Daten");
  Label5->OnClick = [this] { Personaldaten1Click(); };
  Label6->OnClick = [this] { Firmendatenbearbeiten1Click(); };
  Label7->OnClick = Befehl(&Befehle::StandortDatenbearbeiten1Click);

  // "Berichte".
  BerichteUeberschrift = Neu<gui::Label>("BerichteUeberschrift", nullptr, 252, 164, 200, 20);
  BerichteUeberschrift->SetCaption("Berichte");
  BerichteUeberschrift->SetFontSize(12);
  BerichteUeberschrift->SetFontBold(true);
  BerichteUeberschrift->SetFontColor(gui::clNavy);
  Panel2 = Neu<gui::Panel>("Panel2", nullptr, 250, 188, 735, 222);
  Panel2->SetBevelOuter(gui::PanelRand::Keiner);
  Panel2->SetColor(gui::clWhite);
  // y is the running row position, captured by reference and moved on by 22 with each link. Label8
  // lands at 8, Label9 at 30 and Label14, the seventh, at 8 + 6 * 22 = 140. Inserting a link
  // therefore shifts those after it; the panel's height of 222 sets the limit.
  int y = 8;
  auto links = [&](gui::Label*& ziel, const char* name, const char* text) {
    ziel = Link(name, Panel2, 16, y, text);
    y += 22;
  };
  links(Label8, "Label8", "· Lohn- Gehaltszettel");
  links(Label9, "Label9", "· Überweisungs- und Buchungsliste Lohnzettel");
  links(Label10, "Label10", "· Beitragsnachweisung");
  links(Label11, "Label11", "· Lohnsteuer DB DZ Kommunalsteuer");
  links(Label12, "Label12", "· Jahreslohnzettel mit Formular L16");
  links(Label13, "Label13", "· Jahreslohnzettel ELDA-Datenträger");
  links(Label14, "Label14", "· Kommunalsteuererklärung (jährlich)");
  // Label15 and Label43 share the row at 162, so they are made without the helper, which would
  // move y on between them. The default width of 300 would make Label15 reach from 16 to 316 and
  // overlap its neighbour at 120; with 100 it ends at 116. The step to the next row is then done
  // by hand.
  Label15 = Link("Label15", Panel2, 16, y, "· Lohnkonten");
  Label15->SetWidth(100);
  Label43 = Link("Label43", Panel2, 120, y, "+ Details");
  Label43->SetWidth(80);
  y += 22;
  links(Label25, "Label25", "· Betriebssummenblatt");
  // The right column starts again at the top with the same counter. The left one must be complete
  // by now, because its helper uses the same y.
  y = 8;
  auto rechts = [&](gui::Label*& ziel, const char* name, const char* text) {
    ziel = Link(name, Panel2, 392, y, text);
    y += 22;
  };
  rechts(Label24, "Label24", "· Arbeits- und Lohnbestätigung");
  rechts(Label16, "Label16", "· Lohn- Gehaltsliste");
  rechts(Label28, "Label28", "· Urlaubs- und Zeitkonten");
  rechts(Label17, "Label17", "· Dienstnehmer-Zeiten");
  rechts(Label18, "Label18", "· Dienstnehmer-Adressen");
  rechts(Label19, "Label19", "· Dienstnehmer-Geburtsdaten");
  rechts(Label20, "Label20", "· Dienstnehmer-Daten gesamt");
  // Stands below the last link of the right column: after seven rows y is 8 + 7 * 22 = 162, and
  // the extra 12 put this line at 174.
  Label29 = Neu<gui::Label>("Label29", Panel2, 392, y + 12, 320, 16);
  Label29->SetCaption("mehr Berichte finden Sie ganz oben im Menü ...");
  Label29->SetFontColor(gui::clGray);
  BerichteStarterPanel = Neu<gui::Panel>("BerichteStarterPanel", Panel2, 376, 0, 353, 169);
  BerichteStarterPanel->SetVisible(false);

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

  // Hover colouring of the links: a label turns pale yellow under the mouse
  // and back to white when the mouse is over a panel or the bare window.
  gui::Label* seitenLabels[] = {Label5,  Label6,  Label7,  Label8,  Label9,  Label10, Label11,
                                Label12, Label13, Label14, Label15, Label16, Label17, Label18,
                                Label19, Label20, Label24, Label25, Label28, Label43};
  // The pointer is captured by value, so each handler keeps its own label. A reference to the loop
  // variable would be dangling once the loop has ended.
  for (gui::Label* l : seitenLabels) l->OnMouseMove = [l] { l->SetColor(HOVERFARBE); };
  // The array is copied into the closure, and the three handlers below each hold their own copy.
  // The local array ends with this method, so capturing it by reference would leave the handlers
  // with invalid memory. The reset does not track which label was coloured but paints the whole
  // list white; a new link takes part in the hover effect only if it is added to that list.
  auto zuruecksetzen = [seitenLabels] {
    for (gui::Label* l : seitenLabels) l->SetColor(gui::clWhite);
  };
  // The rows are 22 apart and the labels 17 high, so 5 pixels of panel lie between two links.
  // Passing over that strip raises this event and clears the colour.
  Panel1->OnMouseMove = zuruecksetzen;
  Panel2->OnMouseMove = zuruecksetzen;
  OnMouseMove = zuruecksetzen;

  Image1 = Neu<gui::Image>("Image1", nullptr, 790, 430, 195, 150);
  Image1->SetHint("Bild ausblenden mit Doppelklick ...");
  Image1->SetShowHint(true);
  Image1->SetStretch(true);
  Image1->SetProportional(true);
  Image1->OnDblClick = [this] { Image1DblClick(); };

  Panel3 = Neu<gui::Panel>("Panel3", nullptr, 250, 430, 420, 30);
  Panel3->SetCaption("auf laufende Aktualisierungen und Korrekturen prüfen");
  Panel3->SetColor(FORMFARBE);
  Panel3->SetCursor(gui::Mauszeiger::Hand);
  // Hidden until FormShow has determined the colour of the notice.
  Panel3->SetVisible(false);
  Panel3->OnClick = [this] { Panel3Click(); };
  Label37 = Neu<gui::Label>("Label37", Panel3, 396, 7, 20, 16);
  Label37->SetCaption(" X ");
  Label37->SetCursor(gui::Mauszeiger::Hand);
  // The "X" inside the panel only hides it, while a click on the panel itself also opens the
  // update page.
  Label37->OnClick = [this] { Label37Click(); };

  OstrimoImage = Neu<gui::Image>("OstrimoImage", nullptr, 280, 478, 457, 60);
  OstrimoImage->SetCursor(gui::Mauszeiger::Hand);
  // FormShow decides whether the picture appears, and where, from the window's actual size.
  OstrimoImage->SetVisible(false);
  OstrimoImage->OnClick = Befehl(&Befehle::OstrimoImageClick);

  StarterPanel = Neu<gui::Panel>("StarterPanel", nullptr, 1, 112, 995, 523);
  StarterPanel->SetVisible(false);
  // The returned parts are kept as a member because the deletion command installed by the
  // constructor passes them on at each call.
  DSGVOTeile = DSGVOPanelAnlegen(*this);
  DSGVO_Panel = DSGVOTeile.DSGVO_Panel;
  tempClipBoardEdit = Neu<gui::Edit>("tempClipBoardEdit", nullptr, 0, 0, 10, 21);
  tempClipBoardEdit->SetVisible(false);
}

// --- Creation, showing, closing -------------------------------------------------

void THauptmenue::FormCreate() {
  // The employer's data are loaded before the label is set, so that it shows DGKurzname as it
  // stands after loading.
  auto& z = Zustand();
  z.BerichtDateiName = "varn.doc";
  DienstgeberDatenLaden();
  DienstgeberLabel->SetCaption(z.DGKurzname);
  EldaModulLabel->SetCaption("");
  StartbildAusblenden();
}

void THauptmenue::StartbildAusblenden() {
  // Only the presence of the file counts; its content is not read. The method can hide the picture
  // but not show it again, so if the file is removed the picture returns with the next window
  // created, not in this one.
  if (Existiert("OmbrelPic.dat")) Image1->SetVisible(false);
}

void THauptmenue::FormShow() {
  // Runs each time the window is shown, not just once, so the texts, the notice panel and the
  // questions below are worked out afresh from the edition year and the current date.
  auto& z = Zustand();
  const int e = AusgabeJahr();
  z.StartDatumTTMMJJJJ = DatumHeuteTTMMJJJJ();

  const std::string mbgm = "mBGM - Monatliche Beitragsgrundlagenmeldung";
  Label10->SetCaption("· " + mbgm);
  Beitragsnachweisung1->SetCaption(mbgm);
  SpeedButton25->SetHint(mbgm);

  // The year is part of the file name, so switching the assistant off holds for one edition:
  // keinStartAssistent2023.opt has no effect when the edition year is 2024. The entry is called
  // directly instead of through BefehlAusfuehren and is therefore tested first.
  if (!Existiert("keinStartAssistent" + std::to_string(e) + ".opt") && befehle.WillkommenZeigen)
    befehle.WillkommenZeigen();

  SetCaption("Varnelo Dozerevadorodaz - Version " + std::to_string(e));
  Autobackupausschalten1->SetCaption(AutobackupBeschriftung());
  N5->SetVisible(true);
  VorJahrBearbeiten->SetVisible(true);
  // With edition year 2023 the item reads "Jahr 2022 bearbeiten ...".
  VorJahrBearbeiten->SetCaption("Jahr " + std::to_string(e - 1) + " bearbeiten ...");

  const Zeitpunkt heute = Jetzt();
  // The notice depends on today's month and year compared with the edition year. The result
  // carries the panel's colour and two independent flags, so one showing may bring the update
  // question, the reminder, both or neither.
  const auto hinweis = AktualisierungshinweisFuer(heute.monat, heute.jahr, e);
  // A panel closed by the user comes back here at the next showing; its closed state is not
  // stored.
  Panel3->SetVisible(true);
  Panel3->SetColor(hinweis.farbe);
  // The flag is tested first, so the question is put only when the notice calls for it. It names
  // the year after the edition, for example 2024 for edition year 2023.
  if (hinweis.updateFrage &&
      FrageJaNein("HINWEIS: Aufgrund gesetzlicher Bestimmungen haben sich die Berechnungsgrundlagen und "
                        "Datenformate für das Abrechnungs-Jahr " +
                        std::to_string(e + 1) + " geändert. Wollen Sie sich jetzt über ein Update informieren?")) {
    // Shown before the page is opened, so that the user already has the contact details if the
    // browser does not start.
    MeldungZeigen("Hinweis: Internetverbindung erforderlich! Wenn die nachfolgende Seite nicht geöffnet wird, "
                  "informieren Sie sich über ein Update unter " +
                  std::string(HERSTELLER_WEB) + " oder per e-Mail: " + HERSTELLER_MAIL);
    DateiAusfuehren(std::string(HERSTELLER_WEB) + "/Updates.htm");
  }
  if (hinweis.pruefMeldung)
    MeldungZeigen("Prüfen Sie bitte Ihre Software auf laufende Aktualisierungen und Korrekturen!");

  // The position is taken from the right and bottom edges. For the built size of 1000 by 640 this
  // gives left 1000 - 720 = 280 and top 640 - 162 = 478, the values used at creation. In a window
  // of 600 or less the picture is not switched on.
  if (Height() > 600) {
    OstrimoImage->SetLeft(Width() - 720);
    OstrimoImage->SetTop(Height() - 162);
    if (Existiert("Vers_De.cfg")) {
      // The wider picture is 569 - 457 = 112 pixels wider than the one created, and its left edge
      // moves by the same 112: 280 becomes 392. Since left is computed from the window width
      // first, the shift does not add up over repeated showings.
      OstrimoImage->SetWidth(569);
      OstrimoImage->SetLeft(OstrimoImage->Left() + 112);
    }
    OstrimoImage->SetVisible(true);
  }

  DSGVOProtokollBereinigen(z.DGKurzname, true);
}

void THauptmenue::FormClose(gui::Schliessaktion&) {
  // Passes on whether Beenden1Click has already saved the settings; a window closed in another way
  // arrives here with false. The close action is left as the framework supplied it.
  HauptfensterSchliessen(einstellungenGespeichert_);
  // Cleared so that a later close of the same window is not taken for one whose settings were
  // saved.
  einstellungenGespeichert_ = false;
}

void THauptmenue::Beenden1Click() {
  // Saving comes before closing. If it fails, the message is shown and the window stays open, so
  // the user can remove the cause and try again.
  try {
    EinstellungenSpeichern();
  } catch (const IOFehler& f) {
    MeldungZeigen(f.what());
    return;
  }
  // Must be set before Close, because FormClose reads it while the window is closing.
  einstellungenGespeichert_ = true;
  Close();
}

// --- Commands -------------------------------------------------------------------

void THauptmenue::Personaldaten1Click() {
  Behandeln([this] {
    // The tip does not stop the command; the employee window is opened for the DEMO employer as
    // well.
    if (Zustand().DGKurzname == "DEMO")
      MeldungZeigen("Tipp: Für Ihre Lohndaten legen Sie bitte einen neuen Dienstgeber an (im Hauptmenü: Datei / "
                    "Dienstgeber auswählen). Derzeit ist der DEMO-Dienstgeber geöffnet.");
    // The protocol entry below is written only when the command reports success, and not before
    // the call has returned.
    if (!BefehlAusfuehren(befehle.PersFormZeigen)) return;
    DSGVOEintrag("Dienstnehmer und Abrechnung öffnen ");
  });
}

void THauptmenue::Firmaauswhlen1Click() {
  // The argument is the only difference from neu1Click, which passes true to the same selection
  // window. The label is set again afterwards because the selection may have changed DGKurzname.
  BefehlAusfuehren(befehle.DienstgeberAuswahlZeigen, false);
  DienstgeberLabel->SetCaption(Zustand().DGKurzname);
}

void THauptmenue::neu1Click() {
  BefehlAusfuehren(befehle.DienstgeberAuswahlZeigen, true);
  DienstgeberLabel->SetCaption(Zustand().DGKurzname);
}

void THauptmenue::Firmendatenbearbeiten1Click() {
  Behandeln([this] {
    // Set before the command runs, so that the value is in place when the employer window opens.
    // ErsteZeichen is given 50 as its limit for the name.
    Zustand().AdresseVorgabeName = ErsteZeichen(Zustand().DGKurzname, 50);
    if (!BefehlAusfuehren(befehle.DienstgeberDatenZeigen)) return;
    DSGVOEintrag("Dienstgeberdaten bearbeiten ");
  });
}

void THauptmenue::Passwort1Click() {
  Behandeln([] {
    // Declining ends the handler before anything is changed or saved. After consent the order is
    // change, save, protocol: if saving fails with IOFehler, the entry is not written.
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
  // The new caption is assigned only if AutobackupUmschalten returns. After an IOFehler the old
  // text remains and the message is shown.
  Behandeln([this] { Autobackupausschalten1->SetCaption(AutobackupUmschalten(Autobackupausschalten1->Caption())); });
}

void THauptmenue::Panel3Click() {
  // The page name contains the edition year, so each edition opens its own page, unlike the update
  // question in FormShow, which leads to a general one. The panel then stays hidden until the next
  // FormShow.
  DateiAusfuehren(std::string(HERSTELLER_WEB) + "/Updates_Tessra_" + std::to_string(AusgabeJahr()) + ".htm");
  Panel3->SetVisible(false);
}

void THauptmenue::Label37Click() { Panel3->SetVisible(false); }

void THauptmenue::Image1DblClick() {
  Behandeln([this] {
    if (!FrageJaNein("Wollen Sie das Bild wirklich ausblenden?")) return;
    // Creates the marker that StartbildAusblenden looks for, in the same working directory. The
    // text written is not evaluated anywhere here.
    std::ofstream aus("OmbrelPic.dat", std::ios::binary | std::ios::trunc);
    aus << "Ombrel Bild entfernt";
    // Closing writes out the buffer, so a full disk may show up only at this point. The stream is
    // therefore closed explicitly before it is tested; left to the destructor, such an error would
    // go unnoticed.
    aus.close();
    // Also covers a file that could not be opened, since the stream is then already in a failed
    // state. Behandeln shows the message, and the picture stays visible because the next line is
    // not reached.
    if (!aus) throw IOFehler(5);
    // Applies the same test as at creation instead of hiding the picture directly, so the marker
    // file alone decides.
    StartbildAusblenden();
  });
}

void THauptmenue::JahreslohnzettelmitFormularL16ab20071Click() {
  // The menu item, the toolbar button "L16" and Label12 all lead here. No form is printed; the two
  // messages send the user to the electronic transmission and to the plain-text report.
  MeldungZeigen("Die Jahreslohnzettel sind elektronisch mit Elda zu übermitteln. Das L16 Formular wird in Varnelo "
                "daher nicht mehr gewartet. Bei Bedarf kann es bei FinanzOnline heruntergeladen werden.");
  MeldungZeigen("Unter \"Berichte / Jahreslohnzettel ELDA-Datenträger\" ist ein Klartext-Bericht mit den "
                "Betragsfeldern des LZ verfügbar.");
}

// Shows VersionsDatum from the program state, whereas the window title is formed from the edition
// year.
void THauptmenue::Versionsinfo1Click() { MeldungZeigen("Sie arbeiten mit Version: " + Zustand().VersionsDatum); }

}  // namespace tessra
