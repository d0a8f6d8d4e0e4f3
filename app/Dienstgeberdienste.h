#pragma once
// The employer windows the main window opens. The module that provides each
// window installs it; an empty one is skipped.
#include <functional>

namespace tessra {

struct Dienstgeberdienste {
  // A new employer selection window, shown modally (neu: its name field invites a new entry).
  std::function<void(bool neu)> DienstgeberAuswahlZeigen;
  // A new employer master-data window for AdresseVorgabeName, shown modally.
  std::function<void()> DienstgeberDatenZeigen;
};

Dienstgeberdienste& DGDienste();

}  // namespace tessra
