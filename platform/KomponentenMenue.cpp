/*
 * Builds menu trees and keeps timers, reporting menu changes through Melden and timer changes to
 * the formulare service. Neu hangs an item under its parent, and BenutzerKlick climbs the same
 * links before it runs OnClick. A timer announces its creation, its changes and its end, and
 * Ausloesen carries out one tick.
 */
#include "platform/Komponenten.h"

#include "platform/Dienste.h"
#include "platform/KomponentenIntern.h"

namespace tessra::gui {

using namespace intern;

// ---------------------------------------------------------------- menus

MenuItem::MenuItem(Form& owner, MenuItem* parent, std::string name) : Komponente(owner, std::move(name)), parent_(parent) {}

MenuItem* MenuItem::Neu(const std::string& name, const std::string& caption, const std::string& shortcut) {
  auto m = std::make_unique<MenuItem>(Owner(), this, name);
  MenuItem* p = m.get();
  p->caption_ = caption;
  p->shortCut_ = shortcut;
  items_.push_back(p);
  // The form owns the item from here on; items_ and the returned pointer only refer to it.
  Owner().Aufnehmen(std::move(m));
  Melden(Aspekt::Menue);
  return p;
}

void MenuItem::SetCaption(const std::string& c) { if (c != caption_) { caption_ = c; Melden(Aspekt::Menue); } }
void MenuItem::SetShortCut(const std::string& s) { shortCut_ = s; Melden(Aspekt::Menue); }
void MenuItem::SetVisible(bool v) { if (v != visible_) { visible_ = v; Melden(Aspekt::Menue); } }
void MenuItem::SetEnabled(bool e) { if (e != enabled_) { enabled_ = e; Melden(Aspekt::Menue); } }
void MenuItem::SetChecked(bool c) { if (c != checked_) { checked_ = c; Melden(Aspekt::Menue); } }

void MenuItem::Click() {
  if (OnClick) OnClick();
}

void MenuItem::BenutzerKlick() {
  Ereignis([&] {
    // Starts at the item itself and climbs to the root, so one hidden or disabled menu above it
    // blocks the click. Click itself makes no such check.
    for (MenuItem* m = this; m; m = m->parent_)
      if (!m->visible_ || !m->enabled_) return;
    Click();
  });
}

MainMenu::MainMenu(Form& owner, Control*, std::string name) : MenuItem(owner, nullptr, std::move(name)) {}

// ---------------------------------------------------------------- Timer

Timer::Timer(Form& owner, Control*, std::string name) : Komponente(owner, std::move(name)) {
  // The service may be absent; the timer then just keeps its settings.
  if (auto* h = Dienste().formulare) h->TimerGeaendert(*this);
}

Timer::~Timer() {
  if (auto* h = Dienste().formulare) h->TimerEntfernt(*this);
}

void Timer::SetEnabled(bool e) {
  if (e == enabled_) return;
  enabled_ = e;
  if (auto* h = Dienste().formulare) h->TimerGeaendert(*this);
}

void Timer::SetInterval(int ms) {
  if (ms == interval_) return;
  interval_ = ms;
  if (auto* h = Dienste().formulare) h->TimerGeaendert(*this);
}

void Timer::Ausloesen() {
  Ereignis([&] {
    // A tick that arrives while the timer is off, or with an interval of 0 or less, does nothing.
    if (enabled_ && interval_ > 0 && OnTimer) OnTimer();
  });
}

}  // namespace tessra::gui
