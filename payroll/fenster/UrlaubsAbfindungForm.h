#pragma once
// "Ersatzleistungen für Urlaubsentgelt berechnen": the payment in lieu of
// untaken leave, split into a share of current pay and one of the special
// payments, with the employer's day divisor kept in <stem>UrlErsatzTage.dat.
#include <filesystem>
#include <optional>
#include <string>

#include "payroll/fenster/Rechnerhilfen.h"
#include "platform/Komponenten.h"

namespace tessra {

class TUrlaubsAbfindungForm : public gui::Form {
 public:
  TUrlaubsAbfindungForm();
  gui::Edit *UrlaubsAnspruchEdit, *TageJahrEdit, *KalenderTageEdit, *AliquoterUrlaubEdit, *verbrauchterUrlaubEdit,
      *aliqResturlaubEdit, *MonatsentgeltEdit, *Sonderzahlung12telEdit, *TageEdit, *ErsatzleistungLfdEdit,
      *ErsatzleistungSZEdit, *ErsatzleistungGesEdit, *UELTageEdit;
  gui::Label *aliqResturlaubLabel, *ZulageNeuLabel, *SonderzahlungNeuLabel;
  gui::Button *Button1, *Button2, *Button3;
  gui::SpeedButton *SpeedButton1, *SpeedButton2, *SpeedButton3;

  // The employee's master salary and "Zulage" while dn shows values for the
  // shown run only (a part salary, an earlier leave payment); nullopt: the
  // field holds the master value.
  struct Stammwerte {
    std::optional<std::string> gehalt, zulage;
  };
  // The launcher: refuses without month, year and employee in dn, else
  // prefills from dn and shows the window modally.
  void Starten(gui::Form& dn, const Stammwerte& stamm = {});

  void FormShow();
  void UrlaubsAnspruchEditChange();
  void TageEditExit();
  void Button1Click();  // compute
  void Button3Click();  // transfer

 private:
  std::filesystem::path Teilerdatei() const;
  void AnspruchsRegel();
  gui::Form* dn_ = nullptr;
  std::optional<DNSchluessel> berechnetFuer_;
  std::string gueltigerTeiler_ = "22";
};

namespace Urlaubsabfindungstexte {
inline constexpr const char* kAuswahlFehlt =
    "Selektieren Sie bitte vor der Berechnung der Urlaubsabfindung: Monat, Jahr und Dienstnehmer!";
inline constexpr const char* kNull =
    "Die Ersatzleistung ist 0,00 - daher können keine Werte in das Abrechnungsformular übernommen werden. Prüfen Sie "
    "Ihre Eingaben und klicken Sie auf \"berechnen\"!";
inline constexpr const char* kUebernommen =
    "Die Berechneten Werte wurden in das Abrechnungsformular übernommen! Klicken Sie im Abrechnungsformular bitte auf "
    "\"Berechnen\" um die Abrechnung fertigzustellen.";
inline constexpr const char* kSchonUebernommen =
    "In diese Abrechnung wurde bereits eine Ersatzleistung übernommen (J/6-Reduktion nicht 0). Ein weiteres "
    "Übernehmen würde die Beträge doppelt zählen.";
}  // namespace Urlaubsabfindungstexte

}  // namespace tessra
