#pragma once
// A window's controls as the calculation's field table: the text of every
// edit and combo box, the caption of every label and the tick of every tick
// box, keyed by the control's name. The window hands the table to the domain
// and writes back what the domain changed.
#include "payroll/fach/Formularfelder.h"
#include "platform/Komponenten.h"

namespace tessra {

Formularfelder FelderLesen(const gui::Form& form);

// Reads the form's fields when made; Schreiben() puts back every field the
// program changed since. An edit's change and a tick box's click handler run
// as for the user's change; combo boxes and labels take the text without an
// event. A field another handler has set meanwhile is not overwritten unless
// the program changed it too.
class Formularbindung {
 public:
  explicit Formularbindung(gui::Form& form) : form_(form), vorher_(FelderLesen(form)), felder_(vorher_) {}
  Formularfelder& Felder() { return felder_; }
  // Once per change: the fields as written count as read afterwards.
  void Schreiben();

 private:
  gui::Form& form_;
  Formularfelder vorher_, felder_;
};

}  // namespace tessra
