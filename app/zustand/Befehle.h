#pragma once
// The one table through which modules install what windows call: the main
// window's commands (menu item, toolbar button and side link of a command all
// run its one entry), the employer windows, the help window, and the notice a
// window wants when the current employer changes. Modules fill it at start-up;
// a command nobody has installed yet tells the user so instead of doing nothing.
#include <functional>
#include <string>
#include <utility>

namespace tessra {

inline constexpr const char* kNichtVerfuegbarMeldung = "Diese Funktion ist in dieser Version noch nicht verfügbar.";

struct Befehle {
  // Employee window: fills its lists and defaults, shows it modally, clears its payroll fields.
  std::function<void()> PersFormZeigen;
  // The start guide, placed over the main window and slid to its right edge (hervorheben: in
  // pale yellow with a first hint).
  std::function<void(bool hervorheben)> StartAssistentZeigen;
  // Report launchers.
  std::function<void()> Lohnzettel1Click, berweisungslisteLohnzettel1Click, Beitragsnachweisung1Click, D1Click,
      Lohnzettel2Click, AdressederArbeitssttte1Click, KommunalsteuerJahresbericht1Click, Betriebssummenblatt1Click,
      Lohnkonten1Click, LohnkontenDetails1Click, ArbeitsundLohnbesttigung1Click,
      MitarbeiterLohnGehaltsliste1Click, UrlaubsundZeitkonto1Click, MitarbeiterZeiten1Click,
      MitarbeiterAdressen1Click, MitarbeiterGeburtstagsliste1Click, PersonalListe1Click;
  // Other commands and links.
  // The toolbar's backup button and the side label of the site editor start the same programs as
  // their menu items, without the audit entry (and the label without the blank check).
  std::function<void()> PositionIhrerDaten1Click, SpeedButton29Click, StandortDatenbearbeiten1Click, Label7Click,
      Kostenstellendatenbearbeiten1Click, Vorkonierungbearbeiten1Click, VorJahrBearbeitenClick,
      DatenderKinderdrucken1Click, ELDAOnline1Click, EldaOrdnerffnen1Click, WEBEKU1Click,
      AnAbmeldungvonDienstnehmern1Click, HilfezuElda1Click, ELDAFehlercodes1Click, FormularevonBehrdenUSP1Click,
      SozDok1Click, Notizen1Click, Explorerffnen1Click, LOGOBerichtebearbeiten1Click, Formulare1Click,
      meineNotizen1Click, meinOrdner1Click, DSGVODatenlschen1Click, DSGVOProtokoll1Click, StartAssistent1Click,
      SchulungsVideos1Click, VideoLabelClick, OnlineSchulung1Click, Handbuch1Click, InfoszurmBGM1Click,
      OnlineSupport1Click, BeispieleMapping1Click, BeispieleClearingsystemFehlermeldungen1Click,
      MappingtabelleExcel1Click, MappingtabelleCSV1Click, DSGVOHandbuch1Click, HilfezuHandbuchffnen1Click,
      BestellungperInternet1Click, HomepageClick, UpdatesOnlineInformieren1Click,
      InformationenberUpdatespereMailanfordern1Click, OrdnerInfo1Click, Fernwartung1Click, Label53Click,
      OstrimoImageClick, KalenderClick, RechnerClick, DokumenteClick;
  // Employer selection window, shown modally (neu: its name field invites a new entry).
  std::function<void(bool neu)> DienstgeberAuswahlZeigen;
  // Employer master-data window for AdresseVorgabeName, shown modally.
  std::function<void()> DienstgeberDatenZeigen;
  // Plain-text help window (caption, position) for the file named in Zustand().HilfeDateiName;
  // false when the file is missing or unreadable (the user has been told, no window is shown).
  std::function<bool(const std::string& titel, int links, int oben)> HilfeAnzeigen;
  // The employee window's list of the employees without a payroll run in a month (stem, month, year).
  std::function<void(const std::string& stem, int monat, int jahr)> ListeOhneAbrechnung;
  // Notice, not a command (runs only when installed): the current employer changed.
  std::function<void()> DienstgeberLabelAktualisieren;
};

Befehle& Befehlstabelle();

// Runs an installed command and returns true; one not installed shows
// kNichtVerfuegbarMeldung and returns false.
bool BefehlFehlt(bool installiert);
template <class R, class... P, class... A>
bool BefehlAusfuehren(const std::function<R(P...)>& befehl, A&&... argumente) {
  if (BefehlFehlt(bool(befehl))) return false;
  befehl(std::forward<A>(argumente)...);
  return true;
}

}  // namespace tessra
