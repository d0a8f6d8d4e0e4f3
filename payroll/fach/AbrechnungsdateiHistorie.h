#pragma once
// The year's earlier runs read from the payroll file <stem>.ABR.
#include <string>

#include "payroll/fach/AbrechnungsHistorie.h"

namespace tessra {

class AbrechnungsdateiHistorie : public AbrechnungsHistorie {
 public:
  // stem: the employer's stem (DGKurzname), ext: "ABR".
  AbrechnungsdateiHistorie(std::string stem, std::string ext) : stem_(std::move(stem)), ext_(std::move(ext)) {}
  // A missing file holds no runs; a file that exists but cannot be opened is
  // "cannot be read", never "no runs".
  HistorieStatus LaeufeDesJahres(int persNr, int jahr, std::vector<FruehererLauf>& laeufe) override;

 private:
  std::string stem_, ext_;
};

}  // namespace tessra
