#pragma once
// The save-as window of the PDF export: only a file name, always in the working folder.
#include <filesystem>
#include <string>

#include "platform/Komponenten.h"

namespace tessra {

class TPDFSpeichernUnterForm : public gui::Form {
 public:
  TPDFSpeichernUnterForm();
  ~TPDFSpeichernUnterForm() override;
  gui::Label* Label3;
  gui::DirectoryListBox* DirectoryListBox1;
  gui::FileListBox* FileListBox1;
  gui::Label* Label1;
  gui::Edit* DateiNameEdit;
  gui::Label* Label2;
  gui::ComboBox* ComboBox1;
  gui::Button* Button1;
  gui::Button* Button2;

  // The folder the PDF goes into; shown, not changeable.
  void OrdnerSetzen(const std::filesystem::path& ordner);
  // The name entered without folder and extension ("C:\Texte\Lohn 2022.pdf" -> "Lohn 2022").
  std::string Dateiname() const;
  // The file the name stands for.
  std::filesystem::path Ziel() const;

  void FormShow();
  void FileListBox1Change();
  void FileListBox1DblClick();
  void DateiNameEditChange();
  void Button1Click();
  void Button2Click();
};

extern TPDFSpeichernUnterForm* PDFSpeichernUnterForm;

}  // namespace tessra
