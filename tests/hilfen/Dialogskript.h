#pragma once
// The platform's scripted stand-ins with a short way to script answers and to
// read back every text shown ("titel|prompt|answer" for input boxes).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Attrappen.h"

namespace tessra::test {

class Dialogskript {
 public:
  ~Dialogskript() { EXPECT_TRUE(dienste.AllesAbgearbeitet()) << dienste.Offenes(); }
  void Ja() { dienste.dialoge.ErwarteJa(); }
  void Nein() { dienste.dialoge.ErwarteNein(); }
  void Eingabe(const std::string& antwort) { dienste.dialoge.ErwarteEingabe(antwort); }
  void Abbrechen() { dienste.dialoge.ErwarteAbbrechen(); }
  std::vector<std::string> texte() const {
    std::vector<std::string> r;
    for (const auto& e : dienste.dialoge.Protokoll())
      r.push_back(e.art == attrappe::DialogEintrag::Art::Eingabe ? e.titel + "|" + e.text + "|" + e.antwort
                                                                 : e.text);
    return r;
  }
  attrappe::TestDienste dienste;
};

}  // namespace tessra::test
