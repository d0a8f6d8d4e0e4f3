#pragma once
// How the calculation talks to the user: information messages and yes/no
// questions. The employee window connects this to the platform's dialogs;
// tests script the answers.
#include <string>
#include <vector>

namespace tessra {

class Rueckfragen {
 public:
  virtual ~Rueckfragen() = default;
  virtual void Meldung(const std::string& text) = 0;
  // true = Ja.
  virtual bool Frage(const std::string& text) = 0;
  // Fields to draw attention to while the next message is shown (an = true),
  // and back to normal afterwards.
  virtual void Hervorheben(const std::vector<std::string>& felder, bool an) {}
};

}  // namespace tessra
