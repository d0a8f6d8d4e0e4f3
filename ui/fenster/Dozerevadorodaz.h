#pragma once
// The main window: menus, toolbar, the "Bearbeiten" and "Berichte" link panels,
// the information column and the update panel. Every other window and report
// is reached from here; closing it ends the program.
#include <functional>
#include <string>

#include "app/fenster/DSGVOPanel.h"
#include "app/zustand/Befehle.h"
#include "platform/Komponenten.h"

namespace tessra {

class THauptmenue : public gui::Form {
 public:
  THauptmenue();
  ~THauptmenue() override;

  // Menu bar.
  gui::MainMenu* MainMenu1;
  gui::MenuItem *Datei1, *neu1, *Firmaauswhlen1, *N1, *Passwort1, *PositionIhrerDaten1, *N2, *Beenden1;
  gui::MenuItem *Bearbeiten1, *Personaldaten1, *Firmendatenbearbeiten1, *StandortDatenbearbeiten1,
      *Kostenstellendatenbearbeiten1, *Vorkonierungbearbeiten1, *N5, *VorJahrBearbeiten;
  gui::MenuItem *Drucken1, *Lohnzettel1, *berweisungslisteLohnzettel1, *Beitragsnachweisung1, *D1, *N3,
      *JahreslohnzettelmitFormularL16ab20071, *Lohnzettel2, *AdressederArbeitssttte1,
      *KommunalsteuerJahresbericht1, *Betriebssummenblatt1, *N4, *Lohnkonten1, *LohnkontenDetails1,
      *DatenderKinderdrucken1, *N6, *ArbeitsundLohnbesttigung1, *MitarbeiterLohnGehaltsliste1,
      *UrlaubsundZeitkonto1, *MitarbeiterZeiten1, *MitarbeiterAdressen1, *MitarbeiterGeburtstagsliste1,
      *PersonalListe1;
  gui::MenuItem *elektronischebermittlung1, *ELDAOnline1, *EldaOrdnerffnen1, *WEBEKU1, *N7,
      *AnAbmeldungvonDienstnehmern1, *HilfezuElda1, *ELDAFehlercodes1, *FormularevonBehrdenUSP1, *SozDok1, *N8,
      *Notizen1;
  gui::MenuItem *Extras1, *Explorerffnen1, *Lohndatenfreigeben1, *LOGOBerichtebearbeiten1, *Formulare1,
      *Autobackupausschalten1, *N9, *meineNotizen1, *meinOrdner1, *N10, *DSGVODatenlschen1, *DSGVOProtokoll1;
  gui::MenuItem *Hilfe1, *StartAssistent1, *SchulungsVideos1, *OnlineSchulung1, *Handbuch1, *HilfezurmBGM1,
      *InfoszurmBGM1, *OnlineSupport1, *BeispieleMapping1, *BeispieleClearingsystemFehlermeldungen1, *N11,
      *MappingtabelleExcel1, *MappingtabelleCSV1, *DSGVOHandbuch1, *HilfezurelektronischenbermittlungELDA1,
      *Versichertenmeldungen1, *HilfezuHandbuchffnen1, *BestellungperInternet1, *Updates1,
      *AufAktualisierungenpruefen1, *UpdatesOnlineInformieren1, *InformationenberUpdatespereMailanfordern1,
      *Versionsinfo1, *OrdnerInfo1, *Fernwartung1;

  // Toolbar, left to right.
  gui::ToolBar* ToolBar1;
  gui::ToolButton *SpeedButton19, *SpeedButton20, *SpeedButton21, *SpeedButton22, *SpeedButton23, *SpeedButton25,
      *SpeedButton26, *SpeedButton24, *SpeedButton1, *SpeedButton27, *SpeedButton28, *SpeedButton29,
      *SpeedButton31, *SpeedButton32, *SpeedButton33, *SpeedButton34, *SpeedButton2, *SpeedButton35;

  // "Bearbeiten" and "Berichte" link panels.
  gui::Label *BearbeitenUeberschrift, *BerichteUeberschrift;
  gui::Panel* Panel1;
  gui::Label *Label5, *Label6, *Label7;
  gui::Panel* Panel2;
  gui::Label *Label8, *Label9, *Label10, *Label11, *Label12, *Label13, *Label14, *Label15, *Label43, *Label25;
  gui::Label *Label24, *Label16, *Label28, *Label17, *Label18, *Label19, *Label20, *Label29;
  gui::Panel* BerichteStarterPanel;

  // Information column and the rest.
  gui::Panel* InfoPanel;
  gui::Label *DienstgeberUeberschrift, *DienstgeberLabel, *Label3, *Label30, *Label35, *Homepage, *Label36,
      *Label53, *VideoLabel, *EldaModulLabel;
  gui::Image* Image1;
  gui::Panel* Panel3;
  gui::Label* Label37;
  gui::Image* OstrimoImage;
  // Welcome panel: shown at every start until the start guide is switched off for the edition.
  gui::Panel *StarterPanel, *StarterMenuePanel;
  gui::Label *Label40, *Label41, *Label42, *Label38, *Label46, *Label47, *Label48, *Label49;
  gui::Label* Label39;  // "mehr >>" on the panel over the report links
  gui::Panel* DSGVO_Panel;
  DSGVOPanelTeile DSGVOTeile;  // the deletion panel with its date and buttons
  gui::Edit* tempClipBoardEdit;

  // Handlers of this window.
  void FormCreate();
  void FormShow();
  void FormClose(gui::Schliessaktion& aktion);
  void Beenden1Click();
  void Personaldaten1Click();
  void Firmaauswhlen1Click();
  void neu1Click();
  void Firmendatenbearbeiten1Click();
  void Passwort1Click();
  void Lohndatenfreigeben1Click();
  void Autobackupausschalten1Click();
  void Panel3Click();
  void Label37Click();
  void Image1DblClick();
  void StartbildAusblenden();
  void JahreslohnzettelmitFormularL16ab20071Click();
  void Versionsinfo1Click();
  void WillkommenZeigen();  // lays out and shows the welcome panel
  void Label41Click();      // "Jetzt Start-Assistent verwenden!"
  void Label42Click();      // "Ich habe Erfahrung mit Tessra"
  void Label38Click();      // the virus-scanner notice

  // Commands whose windows and reports other modules provide, in the one
  // command table (app/zustand/Befehle.h). Every entry point of a command (menu item,
  // toolbar button, side label) runs the same function.
  using Befehle = ::tessra::Befehle;
  Befehle& befehle = Befehlstabelle();

 private:
  void Aufbauen();  // the layout tables, then the handlers
  void SteuerelementeHolen();
  void MenueBinden();
  void WerkzeugleisteBinden();
  void SeitenBinden();
  // Connects an entry point to an installable command.
  std::function<void()> Befehl(std::function<void()> Befehle::*befehl);

  bool einstellungenGespeichert_ = false;
};

// The one main window while it exists (the employer windows update its label).
THauptmenue* Hauptmenue();

}  // namespace tessra
