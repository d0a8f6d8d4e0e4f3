#pragma once
// The hint before the PDF export: a PDF printer gives the full report with logo; the simple PDF
// of the program is made however the window is closed.
#include <filesystem>

#include "platform/Komponenten.h"

namespace tessra {

// The marker in the working folder: while it exists the hint is not shown.
inline constexpr const char* PDFHinweisMarker = "HinwPDFAngez.dat";

class TPDFAuswahlForm : public gui::Form {
 public:
  TPDFAuswahlForm();
  ~TPDFAuswahlForm() override;
  gui::Memo* Memo1;
  gui::BitBtn* BitBtn1;
  gui::Button* integriertesPDFButton;
  gui::Label* Label1;

  std::filesystem::path Ordner;  // the working folder, where the marker goes

  void FormShow();
  void BitBtn1Click();
  void integriertesPDFButtonClick();
  void Label1Click();
};

// The window, created at program start (or on first use).
extern TPDFAuswahlForm* PDFAuswahlForm;

}  // namespace tessra
