/*
 * Keeps the data folder in the directory list of a window and hands it out through Datenordner.
 * Without that window the working directory answers, which is also where the window starts.
 */
#include "app/DatenForm.h"

namespace tessra {

TDatenForm* DatenForm = nullptr;

TDatenForm::TDatenForm() : Form("DatenForm") {
  SetCaption("Daten");
  SetBounds(0, 0, 300, 200);
  DirectoryListBox1 = Neu<gui::DirectoryListBox>("DirectoryListBox1", nullptr, 8, 8, 280, 180);
  std::error_code f;
  DirectoryListBox1->SetDirectory(std::filesystem::current_path(f));
  DatenForm = this;
}

TDatenForm::~TDatenForm() {
  // Clears the pointer only if it still means this window, so destroying an older one does not cut
  // off a newer one.
  if (DatenForm == this) DatenForm = nullptr;
}

std::filesystem::path Datenordner() {
  if (DatenForm) return DatenForm->DirectoryListBox1->Directory();
  std::error_code f;
  return std::filesystem::current_path(f);
}

}  // namespace tessra
