#pragma once
// The calculation's messages and questions shown through the platform's dialog
// service, the one way the program tells the user anything.
#include "payroll/fach/Rueckfragen.h"
#include "platform/Dienste.h"

namespace tessra {

class PlattformRueckfragen : public Rueckfragen {
 public:
  void Meldung(const std::string& text) override { MeldungZeigen(text); }
  bool Frage(const std::string& text) override { return FrageJaNein(text); }
};

}  // namespace tessra
