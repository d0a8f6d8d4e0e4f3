#pragma once
// Containers, pictures and bars: panels, images, bevels, the toolbar, the status bar.
// Windows include platform/Komponenten.h, which brings every part.
#include <string>
#include <vector>

#include "platform/KomponentenBasis.h"

namespace tessra::gui {

class Panel : public Control {
 public:
  Panel(Form& owner, Control* parent, std::string name);
  const char* Art() const override { return "Panel"; }
  PanelRand BevelOuter() const { return bevelOuter_; }
  void SetBevelOuter(PanelRand r);

 private:
  PanelRand bevelOuter_ = PanelRand::Erhaben;
};

class Image : public Control {
 public:
  Image(Form& owner, Control* parent, std::string name);
  const char* Art() const override { return "Image"; }
  const std::string& Picture() const { return picture_; }  // file path; empty: no picture
  void SetPicture(const std::string& datei);
  bool Stretch() const { return stretch_; }
  void SetStretch(bool s);
  bool Center() const { return center_; }
  void SetCenter(bool c);
  bool Proportional() const { return proportional_; }
  void SetProportional(bool p);
  // A click where nothing is drawn does nothing: without a picture the image takes no clicks.
  void BenutzerKlick() override;
  void BenutzerDoppelklick() override;

 private:
  std::string picture_;
  bool stretch_ = false, center_ = false, proportional_ = false;
};

class Bevel : public Control {
 public:
  Bevel(Form& owner, Control* parent, std::string name);
  const char* Art() const override { return "Bevel"; }
  BevelForm Shape() const { return shape_; }
  void SetShape(BevelForm s);
  BevelArt Style() const { return style_; }
  void SetStyle(BevelArt s);

 private:
  BevelForm shape_ = BevelForm::Box;
  BevelArt style_ = BevelArt::Vertieft;
};

// Toolbar along the top; Anordnen() lines its buttons up left to right.
class ToolBar : public Control {
 public:
  ToolBar(Form& owner, Control* parent, std::string name);
  const char* Art() const override { return "ToolBar"; }
  int ButtonWidth() const { return buttonWidth_; }
  int ButtonHeight() const { return buttonHeight_; }
  void SetButtonSize(int w, int h) { buttonWidth_ = w, buttonHeight_ = h; }
  void Anordnen(int abstand = 0);  // visible children in creation order, each ButtonWidth wide

 private:
  int buttonWidth_ = 23, buttonHeight_ = 22;
};

class StatusBar : public Control {
 public:
  struct StatusPanel {
    std::string Text;
    int Width = 50;
  };
  StatusBar(Form& owner, Control* parent, std::string name);
  const char* Art() const override { return "StatusBar"; }
  bool SimplePanel() const { return simplePanel_; }  // one text over the whole bar
  void SetSimplePanel(bool s);
  const std::string& SimpleText() const { return simpleText_; }
  void SetSimpleText(const std::string& t);
  const std::vector<StatusPanel>& Panels() const { return panels_; }
  int AddPanel(int breite, const std::string& text = "");
  void SetPanelText(int i, const std::string& t);

 private:
  bool simplePanel_ = true;
  std::string simpleText_;
  std::vector<StatusPanel> panels_;
};

}  // namespace tessra::gui
