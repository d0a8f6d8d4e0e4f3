#pragma once
// The report viewer "Bericht": the report's lines in a list, its font and size, printing with the
// logo, and the copies opened in the office programs. Each viewer keeps its own copy of the
// report's text, so it prints and opens what it shows even after a newer report was made.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/Komponenten.h"

namespace tessra {

inline constexpr const char* BerichtFontDateiName = "BerichtFont.dat";

class TDruckShowForm : public gui::Form {
 public:
  // bericht: the report's bytes (Windows-1252); mitExport: made with "Export für Excel".
  TDruckShowForm(std::string bericht = {}, bool mitExport = false);

  gui::ListBox* ListBox1;
  gui::ComboBox* SchriftgradComboBox;
  gui::ComboBox* FontCombobox;
  gui::CheckBox* printLogoCheckBox;
  gui::SpeedButton *SpeedButton3, *SpeedButton6, *SpeedButton12, *SpeedButton4, *SpeedButton11, *SpeedButton13,
      *SpeedButton7, *SpeedButton8, *SpeedButton10, *SpeedButton9, *SpeedButton5;
  gui::Label *Label1, *Label4, *Label2, *Label3, *Label5;

  void FormCreate();
  void ResizeListbox1();
  void SchriftgradComboBoxChange();
  void FontComboboxChange();
  void printLogoCheckBoxClick();
  void FormClose();
  void BerichtFontLaden();
  void SpeedButton13Click();  // print
  void SpeedButton3Click();   // word processor
  void SpeedButton6Click();   // spreadsheet
  void SpeedButton12Click();  // text editor
  void SpeedButton4Click();   // browser
  void Label2Click();         // logo

  const std::string& Bericht() const { return bericht_; }
  // A report the viewer recommends to print in landscape: the print dialog starts so.
  bool Querformat() const { return querformat_; }
  void SetQuerformat(bool quer) { querformat_ = quer; }

 private:
  // Writes the work file and its copies from this viewer's report before a program opens one.
  bool KopienErneuern();
  std::string bericht_;
  bool mitExport_;
  bool querformat_ = false;
};

// BerichtAnzeigen: writes the copies of the work file and shows it in a new viewer, which becomes
// the current one. nullptr when the copies could not be written (after the message).
TDruckShowForm* BerichtAnzeigen();
// The viewer created last; nullptr before the first report.
TDruckShowForm* AktuellerBerichtViewer();
// Viewers held, open or closed (closed ones are freed when the next report is shown).
size_t BerichtViewerAnzahl();
// Sets the current viewer's size box text and its list's point size.
void BerichtSchriftgradSetzen(const std::string& groesse, int punkte);

}  // namespace tessra
