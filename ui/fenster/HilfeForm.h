#pragma once
// The help-text window: a plain text file (lists of insurance carriers, wage types and the like)
// shown line by line, with a button that prints it. The caller names the file in
// Zustand().HilfeDateiName before it creates the window; the file is read once, at creation, from
// the data folder or else from beside the programs (ProgrammDokument).
#include <string>
#include <vector>

#include "platform/Komponenten.h"

namespace tessra {

class THilfeForm : public gui::Form {
 public:
  THilfeForm();
  gui::Panel* Panel1;
  gui::SpeedButton *SpeedButton1, *SpeedButton2;
  gui::ListBox* HilfeListBox;

  void FormCreate();
  void SpeedButton1Click();  // print the file
  void SpeedButton2Click();  // close
  // false when the file was missing or unreadable at creation (the user has been told): the
  // window is not worth showing.
  bool Gelesen() const { return gelesen_; }

 private:
  std::string datei_;
  std::vector<std::string> zeilen_;
  bool gelesen_ = false;
};

// The lines of a help file's bytes (Windows-1252): a carriage return or a line feed, or the pair,
// ends a line; a last line without a line end is a line all the same.
std::vector<std::string> HilfeZeilen(const std::string& bytes);

}  // namespace tessra
