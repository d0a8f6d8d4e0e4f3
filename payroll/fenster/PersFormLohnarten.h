#pragma once
// "mehr Lohnarten": up to ten additional wage types of the run the employee
// window shows, with their amounts and the four sums the calculation reads.
// It stores nothing itself: "Berechnen" in the employee window does.
#include <functional>
#include <string>

#include "payroll/fach/Abrechnung.h"
#include "platform/Komponenten.h"

namespace tessra {

class TPersFormLohnarten : public gui::Form {
 public:
  TPersFormLohnarten();

  gui::Edit *CodeEdit[11], *AnzahlEdit[11], *TextEdit[11], *SatzEdit[11], *BetragEdit[11];  // 1..10
  gui::CheckBox *LstCheck[11], *SVCheck[11], *DB_KommCheck[11];
  gui::Edit* SummeLohnartenEdit;
  gui::Label *FreiBetrLabel, *Label9;
  gui::CheckBox* mitAnzahlCheckBox;
  gui::SpeedButton *SpeedButton1, *SpeedButton2, *SpeedButton3, *SpeedButton4;
  gui::Button* SchliessenButton;

  // The sums of the rows as last calculated without error.
  const Lohnartensummen& Summen() const { return summen_; }

  // The employee window's key of the shown run, for the previous-month copy:
  // stem, personnel number, month, year and partial-run texts.
  struct Schluessel {
    std::string stem, persNr, monat, jahr, teil;
  };
  std::function<Schluessel()> AktuellerSchluessel;

  void BetraegeBerechnen();
  void LohnartenVormonatUebernehmen();
  void SchliessenButtonClick();
  void FormClose(gui::Schliessaktion& aktion);

 private:
  void CodeExit(int i);
  // Leaving the code or the rate of a tax-free per diem above the law's rate says so; the row stays.
  void DiaetenPruefen(int i);
  void BetragsfeldChange(gui::Edit* e);
  Lohnartensummen summen_;
  std::string codeBeimBetreten_[11] = {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"};
};

}  // namespace tessra
