#pragma once
// The start guide: a narrow window that stays above the main window (not above the windows its
// steps lead to), slides to the right edge of the main window
// and explains six first steps, each with a text, a picture and a link to the matching window or
// training video. Created once at start-up and reused; "keinStartAssistent" + edition year + ".opt"
// in the data folder switches it (and the main window's welcome panel) off for the edition.
#include <string>
#include <vector>

#include "platform/Komponenten.h"

namespace tessra {

class TStartAssistentForm : public gui::Form {
 public:
  TStartAssistentForm();
  ~TStartAssistentForm() override;
  gui::Label* Label12;
  gui::Memo* StartAssistentLabel;
  gui::Label *Label3, *Label4, *Label5, *Label6, *Label10, *Label7;  // steps 1 to 6
  gui::Label *Label2, *Label1;                                        // " beenden ", " nicht mehr anzeigen "
  gui::Panel* Panel1;                                                 // the page of a step
  gui::Label* SchrittLabel;
  gui::Memo *Memo1, *Memo2;
  gui::Image *Image2, *Image3, *Image4, *Image5, *Image6;
  gui::Label *LinkLabel, *Label11, *Label9, *Label8;

  int AssistentSchritt = 1;

  // Places and shows the guide over the main window and slides it to the main window's right edge;
  // highlighted in pale yellow with a first hint when hervorheben.
  void StartAssistentZeigen(bool hervorheben);
  void FormShow();
  void SchrittZeigen(int schritt);  // Label3Click ... Label7Click
  void LinkLabelClick();            // also the pictures
  void Label11Click();              // " Video sehen "
  void ZurueckClick();              // "<< zurück" (Label9, Label8)
  void Label2Click();               // " beenden "
  void Label1Click();               // " nicht mehr anzeigen "

  // The positions the slide passes, from the centred start x to the right edge xEnde: with
  // weitLinks first down to 100 and up again pixel by pixel, otherwise up at the multiples of 5.
  static std::vector<int> Gleitweg(int x, int xEnde, bool weitLinks);
  // The marker file of an edition.
  static std::string MarkerName(int ausgabeJahr);

 private:
  gui::Label* SchrittLink(int schritt) const;
  gui::Image* SchrittBild(int schritt) const;
};

// The instance created at start-up (nullptr before and after).
extern TStartAssistentForm* StartAssistentForm;

}  // namespace tessra
