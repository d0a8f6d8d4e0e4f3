#pragma once
// The small window shown while a report goes to the printer, with the page being sent. One window,
// created at start-up, for the whole run.
#include "platform/Komponenten.h"

namespace tessra {

class TsendenAnDruckerForm : public gui::Form {
 public:
  TsendenAnDruckerForm();
  ~TsendenAnDruckerForm() override;
  gui::Label *Label1, *Label2, *InfoLabel;

  // "sende Seite " and the page number, painted at once.
  void SeiteMelden(int seite);
};

// The instance created at start-up (nullptr before and after).
extern TsendenAnDruckerForm* sendenAnDruckerForm;

}  // namespace tessra
