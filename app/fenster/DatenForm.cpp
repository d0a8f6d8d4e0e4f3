/*
 * Keeps the data folder in a directory list that starts out as the working folder. Datenordner
 * reads it back through a global pointer, which the constructor sets and the destructor clears.
 */
#include "app/fenster/DatenForm.h"

#include "platform/Layout.h"

namespace tessra {

TDatenForm* DatenForm = nullptr;

namespace {

using namespace gui::layout;

const Zeile DatenFormLayout[] = {
    // kind             name                 parent left top width height
    {DirectoryListBox, "DirectoryListBox1",  "",    8,   8, 280,  180},
};

}  // namespace

TDatenForm::TDatenForm() : Form("DatenForm") {
  SetCaption("Daten");
  SetBounds(0, 0, 300, 200);
  gui::layout::Aufbauen(*this, DatenFormLayout);
  DirectoryListBox1 = Steuerelement<gui::DirectoryListBox>("DirectoryListBox1");
  std::error_code f;
  DirectoryListBox1->SetDirectory(std::filesystem::current_path(f));
  DatenForm = this;
}

TDatenForm::~TDatenForm() {
  // A newer instance may have taken over the pointer; destroying an older one must leave it alone.
  if (DatenForm == this) DatenForm = nullptr;
}

std::filesystem::path Datenordner() {
  if (DatenForm) return DatenForm->DirectoryListBox1->Directory();
  std::error_code f;
  return std::filesystem::current_path(f);
}

}  // namespace tessra
