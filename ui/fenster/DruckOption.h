#pragma once
// The report options window "Optionen für Bericht": every report, ELDA file and declaration is
// parameterised here before it runs. One instance lives from start-up; the launchers
// (ui/fenster/Berichtsaufruf.h) prepare it for one report and "&OK" runs the dispatch.
#include <functional>
#include <optional>
#include <vector>

#include "platform/Komponenten.h"
#include "store/Dezimal.h"
#include "ui/fach/DruckOptionen.h"

namespace tessra {

class TDruOptForm : public gui::Form {
 public:
  TDruOptForm();

  gui::Image *Image1, *Image2, *Image3, *CSVimage;
  gui::Label *BerichtLabel, *DruckErgebnis;
  gui::SpeedButton *SpeedButton1, *SpeedButton2, *SpeedButton3, *KostenstellenSpeedButton;
  gui::Label *KommunalstLabel, *DBlabel, *DZlabel, *Label7;
  gui::Edit *KommunalstEdit, *DBedit, *DZedit;
  gui::Button* DZButton;
  gui::CheckBox* DGACheckBox;
  gui::Label *Label4, *Label5, *DGAabzugLabel, *Label6, *Label2;
  gui::ComboBox* DGAAnzMitarbCBox;
  gui::Edit *Wochen, *DGAabzugEdit, *DGABeitrag, *befreitDGA;
  gui::Label *BisDLabel, *VonDLabel, *Label3;
  gui::Edit *AbfrageJahrEdit, *vonTagEdit, *AbfrageMonatVonEdit, *bisTagEdit, *AbfrageMonatBisEdit;
  gui::CheckBox* DatumVorschlagenCheckBox;
  gui::Label *nurStandortLabel, *nurEinePersNrLabel, *ZeilenLabel, *KostenstelleLabel;
  gui::Edit *nurStandortEdit, *nurEinePersNrEdit, *ZeilenEdit, *KostenstelleEdit;
  gui::CheckBox *LohnartenDetailCheckBox, *KontierungCheckBox, *ohneFreibetragCB, *ELDADateiCheckBox;
  gui::Label *ELDASatzartLabel, *LohnzettelSatzartLabel, *AuslandstaetHilfeLabel;
  gui::ComboBox *ELDASatzartComboBox, *LohnzettelSatzartComboBox;
  gui::CheckBox *CheckBox1, *ELDATestDatenCheckBox, *MitAuslandsTaetPar3CheckBox, *LohnzettelArt5CheckBox;
  gui::Edit *AnzMalusArbEdit, *MalusArbEdit, *AnzMalusAngEdit, *MalusAngEdit, *unbezUrlEdit;
  gui::Button *druckOK, *Abbrechen;
  gui::StatusBar* StatusBar1;

  void FormCreate();
  void FormShow();
  void AbbrechenClick();
  void FormClose();
  void OptionenAusblenden();
  void CheckBox1Click();
  void ELDADateiCheckBoxClick();
  void ohneFreibetragCBClick();
  void druckOKClick();

  // The window's texts and ticks as values, and back (the loaded options).
  DruckOptionen Optionen() const;
  void OptionenSetzen(const DruckOptionen& o);
  // DruckOptionenLaden: the employer's saved options into the window.
  void DruckOptionenLaden();
  // "DGA (Wien)" as the current employer starts with it: ticked for an address in Vienna. Set
  // anew whenever the employer or its address changed since the last time; within one employer
  // the user's tick stays.
  void DGAVorschlagen();

  // Windows of other modules: the DZ rate window and the Vienna levy window (shown modally; its 60
  // values). Until installed, their buttons say the function is not available.
  std::function<void()> DZFensterZeigen;
  // The levy window returns nothing when it was not confirmed: the declaration does not run.
  std::function<std::optional<std::vector<Dezimal>>()> DGAFensterZeigen;

 private:
  bool bisGewaehlt_ = false;  // the user typed the to-month shown (the program has not set it since)
  std::string dgaVorschlagFuer_;  // the employer and address the tick was last proposed for
};

// The one instance, created at start-up; nullptr before.
TDruOptForm* DruOptForm();
TDruOptForm& DruOptFormAnlegen();
// Frees it (tests: each starts with a new window).
void DruOptFormFreigeben();

}  // namespace tessra
