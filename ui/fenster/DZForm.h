#pragma once
// "DZ Dienstgeberzuschlag": the DZ rates of the nine federal states; a click
// on a state hands its rate to the report options and closes the window.
// Modeless; one instance lives from start-up.
#include <array>
#include <functional>
#include <string>

#include "platform/Komponenten.h"

namespace tessra {

// A federal state's DZ rate as the options field takes it ("0,42"), by edition.
struct DZSatz {
  const char* land;
  const char* satz2022;
  const char* satz2023;
};
const std::array<DZSatz, 9>& DZSaetze();

class TDZForm : public gui::Form {
 public:
  explicit TDZForm(int ausgabeJahr);

  gui::Label *Label1, *Label2, *Label23, *StandLabel;
  // Name labels Label3, Label5, ... Label19 and the rate labels beside them.
  std::array<gui::Label*, 9> LandLabels{}, SatzLabels{};
  gui::Button* Button1;

  // Receives the rate of the state clicked (the options window's DZedit).
  std::function<void(const std::string&)> SatzUebernehmen;

  void LandClick(int land);  // Label3Click ... Label19Click
  void Button1Click();
  void Label23Click();

 private:
  int ausgabeJahr_;
};

// The one instance for the running edition; created on first use.
TDZForm& DZForm(int ausgabeJahr);
void DZFormFreigeben();

}  // namespace tessra
