#pragma once
// The progress window of the PDF export.
#include "platform/Komponenten.h"

namespace tessra {

class TPDFvorbereitenForm : public gui::Form {
 public:
  TPDFvorbereitenForm();
  ~TPDFvorbereitenForm() override;
  gui::Label* Label1;
  gui::Label* Label2;
  gui::Label* ZeileLabel;
};

extern TPDFvorbereitenForm* PDFvorbereitenForm;

}  // namespace tessra
