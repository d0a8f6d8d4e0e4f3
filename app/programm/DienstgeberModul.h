#pragma once
// Puts the employer windows into the program: the main window's employer
// commands open them, and the hidden data-folder window is created at start-up
// right after the main window. The start passes its list of windows created
// after the main window (Startfenster::NachHauptmenue).
#include <functional>
#include <vector>

namespace tessra {

void DienstgeberModulEinrichten(std::vector<std::function<void()>>& nachHauptmenue);

}  // namespace tessra
