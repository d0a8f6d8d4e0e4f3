#pragma once
// The documents window: the employer's folder of scanned documents ("Tessra-DOKUMENTE_" + short
// name in the data folder), named after personnel numbers. A document is opened by its number
// (the preferred file type first, then the usual picture, PDF and office types) or by picking it
// in the list. Only files of that folder are ever opened.
#include <filesystem>
#include <string>

#include "platform/Komponenten.h"

namespace tessra {

class TBuchgBelegForm : public gui::Form {
 public:
  TBuchgBelegForm();
  gui::Panel* Panel1;
  gui::SpeedButton *SpeedButton1, *SpeedButton3, *SpeedButton2, *SpeedButton4;
  gui::Image* Image1;
  gui::Edit* PfadEdit;
  gui::Label *Label1, *Label2, *Label3;
  gui::Edit* BuchungNrEdit;
  gui::ComboBox* DateiTypCombobox;
  gui::Button *AnzeigenButton, *OeffnenButton;
  gui::FileListBox* FileListBox1;

  void FormCreate();
  void AnzeigenButtonClick();
  void OeffnenButtonClick();
  void SpeedButton1Click();  // the folder in the file manager
  void SpeedButton3Click();  // read the folder again
  void SpeedButton2Click();  // the manual
  void SpeedButton4Click();  // close
  // Opens the document of a personnel number; false (after telling the user) when there is none.
  bool oeffneBeleg(const std::string& name);

 private:
  std::string ordnerName_;  // relative to the data folder
};

}  // namespace tessra
