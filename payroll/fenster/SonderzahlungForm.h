#pragma once
// "Sonderzahlung berechnen": a special payment for a number of months, from
// this month's gross pay or from the average (half the annual sixth).
#include <functional>
#include <optional>

#include "payroll/fenster/Rechnerhilfen.h"
#include "platform/Komponenten.h"

namespace tessra {

class TSonderzahlungForm : public gui::Form {
 public:
  TSonderzahlungForm();
  gui::Label *Label1, *Label2;  // "Brutto lfd. Monat", "Brutto im Durchschnitt"
  gui::Edit *BruttoLfdEdit, *BruttoDurchschnittEdit, *AnzahlMonateEdit, *SonderZahlungEdit;
  gui::CheckBox* DurchschnittCheckBox;
  gui::Button *BerechnenButton, *Button2, *Button3;
  gui::Label *BisherLabel, *NeuLabel;  // the run's special payment now, and after the transfer

  // The launcher: after the question the employee window's calculation runs
  // (berechnen; true when it calculated and stored the run); only then the
  // window is prefilled from dn and shown modally.
  void Starten(gui::Form& dn, const std::function<bool()>& berechnen);

  void FormShow();
  void DurchschnittCheckBoxClick();
  void BerechnenButtonClick();
  void Button2Click();  // transfer

 private:
  // The share of a leave compensation in the run's special payment.
  Dezimal Urlaubsersatz() const;
  gui::Form* dn_ = nullptr;
  std::optional<DNSchluessel> berechnetFuer_;
};

inline constexpr const char* kSonderzahlungFrage =
    "Zur Berechnung der Sonderzahlung muss die akutelle Abrechnung berechnet und gespeichert werden. - Wollen Sie die "
    "Abrechnung jetzt speichern?";

}  // namespace tessra
