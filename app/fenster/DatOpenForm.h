#pragma once
// The employer window "  Dienstgeber auswählen": create, select and delete
// employers.
#include "platform/Komponenten.h"

namespace tessra {

class TDatOpenForm : public gui::Form {
 public:
  TDatOpenForm();

  gui::Label *Label1, *Label2, *Label3, *Label4, *Label5;
  gui::FileListBox* FileListBox1;
  gui::Edit* Edit1;
  gui::Button *Button1, *Button2, *Button3, *Button4;
  gui::SpeedButton *SpeedButton1, *SpeedButton2;
  gui::Bevel *Bevel1, *Bevel2;

  void FormCreate();
  void FileListBox1Click();
  void Edit1Change();
  void Button1Click();  // create
  void Button3Click();  // select
  void Button4Click();  // delete

  // Reads the employer list again (only valid short names are listed).
  void ListeLesen();

 private:
  std::optional<std::string> GewaehlterStamm() const;
};

// The main window's "neu" (neu = true) and "&Dienstgeber auswählen": a new
// employer window, its Label4 set to the current short name, shown modally.
void DienstgeberFensterOeffnen(bool neu);

// Opening the employer data window for the current employer (modal). With
// `protokollieren`, the audit entry "Dienstgeberdaten bearbeiten " follows.
void DienstgeberDatenBearbeiten(bool protokollieren);

}  // namespace tessra
