#pragma once
// The hidden window that holds the data folder: the working folder of the
// process when the windows are created. Reports, ELDA and option files read
// DirectoryListBox1's Directory to build full paths.
#include <filesystem>

#include "platform/Komponenten.h"

namespace tessra {

class TDatenForm : public gui::Form {
 public:
  TDatenForm();
  ~TDatenForm() override;
  gui::DirectoryListBox* DirectoryListBox1;
};

// The instance created at start-up (nullptr before and after).
extern TDatenForm* DatenForm;

// The data folder: DatenForm's folder, or the working folder while there is none.
std::filesystem::path Datenordner();

}  // namespace tessra
