#pragma once
// Installs the employee window: created with the other windows at start-up,
// opened by the main window's "Dienstnehmer und &Abrechnung".
#include <functional>
#include <vector>

namespace tessra {

void PersFormModulEinrichten(std::vector<std::function<void()>>& nachWartenForm);

}  // namespace tessra
