#pragma once
// The start of the program with its windows: the start sequence of app/zustand/Start.h
// with the main window, the splash and the password window.
#include <functional>
#include <memory>
#include <vector>

#include "platform/Komponenten.h"
#include "ui/fenster/Dozerevadorodaz.h"
#include "ui/fenster/PasswordDlg.h"
#include "ui/fenster/WartenForm.h"

namespace tessra {

// The windows created at start-up; they live until the program ends.
struct Startfenster {
  std::unique_ptr<THauptmenue> Hauptmenue;
  std::unique_ptr<TWartenForm> WartenForm;
  std::unique_ptr<TPasswordDlg> PasswordDlg;
  // Windows other modules create at start-up: right after the main window, and
  // after the splash (report viewer, report options, employee and employer windows).
  std::vector<std::function<void()>> NachHauptmenue, NachWartenForm;
};

// Installs the windows and commands of the program's modules (employer windows,
// ...) into the start-up lists and the main window's commands.
void ModuleEinrichten(Startfenster& fenster);

// Runs the whole start. `hauptschleife` runs the main window until it closes.
// Returns the exit code (0, or 255 for a second instance).
int TessraStarten(Startfenster& fenster, const std::function<void(gui::Form&)>& hauptschleife);

}  // namespace tessra
