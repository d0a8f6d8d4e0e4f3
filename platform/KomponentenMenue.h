#pragma once
// Menus and timers: components without a place on the form.
// Windows include platform/Komponenten.h, which brings every part.
#include <functional>
#include <string>
#include <vector>

#include "platform/KomponentenBasis.h"

namespace tessra::gui {

class MenuItem : public Komponente {
 public:
  MenuItem(Form& owner, MenuItem* parent, std::string name);
  const char* Art() const override { return "MenuItem"; }
  MenuItem* Parent() const { return parent_; }
  const std::vector<MenuItem*>& Items() const { return items_; }
  // Adds a sub-item; caption "-" makes a separator; shortcut like "Ctrl+F", "F1".
  MenuItem* Neu(const std::string& name, const std::string& caption, const std::string& shortcut = "");
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& c);
  const std::string& ShortCut() const { return shortCut_; }
  void SetShortCut(const std::string& s);
  const std::string& Hint() const { return hint_; }
  void SetHint(const std::string& h) { hint_ = h; }
  bool Visible() const { return visible_; }
  void SetVisible(bool v);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool e);
  bool Checked() const { return checked_; }
  void SetChecked(bool c);
  bool IstTrenner() const { return caption_ == "-"; }

  std::function<void()> OnClick;
  void Click();           // runs OnClick
  void BenutzerKlick();   // only when it and its parents are visible and enabled

 private:
  MenuItem* parent_;
  std::vector<MenuItem*> items_;
  std::string caption_, shortCut_, hint_;
  bool visible_ = true, enabled_ = true, checked_ = false;
};

// Menu bar of a form: its items are the menus.
class MainMenu : public MenuItem {
 public:
  MainMenu(Form& owner, Control* parent, std::string name);
  const char* Art() const override { return "MainMenu"; }
};

class Timer : public Komponente {
 public:
  Timer(Form& owner, Control* parent, std::string name);
  ~Timer() override;
  const char* Art() const override { return "Timer"; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool e);
  int Interval() const { return interval_; }  // milliseconds
  void SetInterval(int ms);
  std::function<void()> OnTimer;
  void Ausloesen();  // one tick: OnTimer when enabled

 private:
  bool enabled_ = true;
  int interval_ = 1000;
};

}  // namespace tessra::gui
