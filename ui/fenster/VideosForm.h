#pragma once
// The training-videos window: links that start the training videos (programs in the folder
// "S-Videos" of the data folder) and open the manual and the guide to registering employees.
// One window, created at start-up and shown again by every video command; it keeps no state.
#include <string>

#include "platform/Komponenten.h"

namespace tessra {

class TVideosForm : public gui::Form {
 public:
  TVideosForm();
  gui::Image *Image1, *Image2;
  gui::Label *Label33, *Label32, *Label30, *Label31;
  gui::Panel* Panel1;
  gui::Label *Label2, *Label1, *Label3, *Label34, *Label4, *Label5, *Label6, *Label7, *Label8, *Label9, *Label10,
      *Label11, *Label29;

  // Shows the window, or brings it to the front when it is open.
  void Zeigen();
  // What a link hands to the shell.
  static std::string Ziel(const std::string& link);
};

}  // namespace tessra
