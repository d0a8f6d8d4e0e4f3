#pragma once
// "Lohnsteuer für Tageslohn berechnen": the wage tax of a daily wage, by the
// tariff of a month of 30 such days, for the days the base covers.
#include <optional>

#include "payroll/fenster/Rechnerhilfen.h"
#include "platform/Komponenten.h"

namespace tessra {

class TTagesLohnsteuerForm : public gui::Form {
 public:
  TTagesLohnsteuerForm();
  gui::Edit *BruttoBezugEdit, *TageEdit, *TagesLohnEdit, *TagesLohnsteuerEdit;
  gui::CheckBox* AlleinErzVerdCheckBox;
  gui::Button *BerechnenButton, *UebernehmenButton, *AbbrechenButton;
  gui::SpeedButton *SpeedButton1, *SpeedButton2, *SpeedButton3;

  // The launcher: refuses without month, year and employee in dn, else
  // prefills from dn and shows the window modally.
  void Starten(gui::Form& dn);

  void TageEditChange();
  void BerechnenButtonClick();
  void UebernehmenButtonClick();

 private:
  gui::Form* dn_ = nullptr;
  std::optional<DNSchluessel> berechnetFuer_;
};

namespace Tageslohnsteuertexte {
inline constexpr const char* kAuswahlFehlt =
    "Selektieren Sie bitte vor der Berechnung der Tageslohnsteuer: Monat, Jahr und Dienstnehmer!";
inline constexpr const char* kUebernommen =
    "Tages-Lohnsteuer wurde in Abrechnungsformular übernommen - Checkbox Lohnsteuer berechnen wurde deaktiviert!";
inline constexpr const char* kFertigstellen =
    "Klicken Sie bitte im Abrechnungsformular auf \"Berechnen\" um die Abrechnung fertigzustellen";
}  // namespace Tageslohnsteuertexte

}  // namespace tessra
