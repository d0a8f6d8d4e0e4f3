#pragma once
// "DGA-Daten erfassen": the Vienna employer levy's monthly figures for the
// annual municipal-tax declaration, twelve months in five columns. Prefilled
// from the employer's saved grid and the monthly levy files of the report
// options; OK saves the grid. One instance lives from start-up.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/Komponenten.h"
#include "store/Dezimal.h"

namespace tessra {

class TDGAdatenForm : public gui::Form {
 public:
  TDGAdatenForm();

  gui::Label *Label24, *MonatLabel, *Label19, *Label22, *NotizLabel;
  std::array<gui::Label*, 12> MonatLabels{};
  std::array<gui::Label*, 10> SpaltenLabels{};  // two heading lines per column
  // Edit1 .. Edit60: month m of column k is Edits[12 * (k - 1) + m - 1].
  std::array<gui::Edit*, 60> Edits{};
  gui::Button* weiterButton;

  // What a showing works on: the data folder, the employer's short name, the
  // year text of the report options and the edition (its levy limit).
  std::filesystem::path ordner;
  std::string stem;
  std::string jahr;
  int ausgabeJahr = 2022;

  void FormShow();
  void weiterButtonClick();
  void Label19Click();
  void Label22Click();

  // Shows the window modally. The 60 values in field order after "&OK";
  // nullopt when the window was closed otherwise (the declaration does not run).
  std::optional<std::vector<Dezimal>> Erfassen();

 private:
  void ZelleGeaendert(int nr);
  void Setzen(int nr, const std::string& text, bool ausDatei);
  bool laden_ = false;
  std::array<bool, 60> fest_{};  // while loading: the cell has a value of its own
};

// The saved grid's file name, <stem>DGAOpt.dat.
std::string DGAGitterDatei(const std::string& stem);

// The one instance; created on first use.
TDGAdatenForm& DGAdatenForm();
void DGAdatenFormFreigeben();

}  // namespace tessra
