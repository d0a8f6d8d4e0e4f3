#pragma once
// The calculation's messages and questions shown through the program's dialog
// boxes.
#include "app/Rueckfragen.h"
#include "payroll/Rueckfragen.h"

namespace tessra {

class PlattformRueckfragen : public Rueckfragen {
 public:
  void Meldung(const std::string& text) override { ::tessra::Meldung(text); }
  bool Frage(const std::string& text) override { return JaNeinFrage(text); }
};

}  // namespace tessra
