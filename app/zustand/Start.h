#pragma once
// The program's start: settings, the last employer, the password gate, and the
// order in which the windows are created and the main loop runs.
#include <functional>
#include <optional>
#include <string>

namespace tessra {

// Fixed formats are part of our own number and date helpers; this sets the
// flags that belong to the start.
void FormateFestlegen();

// Whether the user may write the data folder (the working folder). When not,
// he is told so with the folder's name and the cause, and Zustand().NurLesen
// is set: the start creates nothing there and the program runs to show what is
// there and print it (the reports' work files lie in a folder of his own,
// Berichtsordner). Returns whether the folder may be written.
bool DatenordnerPruefen();

// Settings, "GLOB.DAT" and the check that the last employer's files exist
// (falling back to "DEMO"). Throws IOFehler when the settings cannot be read.
void StartDatenLaden();

// The start-up password gate. `dialog` shows the password window modally and
// returns what was typed, nothing when the user called the login off ("Abbrechen",
// Esc, the close box): the gate then stays shut without a message.
void KennwortPruefen(const std::function<std::optional<std::string>()>& dialog);

// The password change of the main menu; the caller saves the settings.
void KennwortAendern();

// What the start sequence needs of the window layer, in the order it uses it.
struct Startumgebung {
  // Takes the single-instance lock of this name; false when another process holds it.
  std::function<bool(const std::string& name)> InstanzSperren;
  std::function<void()> InstanzFreigeben;
  std::function<void(const std::string& titel)> TitelSetzen;
  // The main window first (its creation loads the employer heading), then the other windows.
  std::function<void()> FensterAnlegen;
  // Shows the splash window and starts its timer.
  std::function<void()> WartenFormZeigen;
  // The report viewer, report options, employee and employer windows.
  std::function<void()> WeitereFensterAnlegen;
  // Shows the password window modally and returns the typed text; nothing when called off.
  std::function<std::optional<std::string>()> KennwortDialog;
  std::function<void(const std::string& text)> EldaModulLabelSetzen;
  // Runs the main window's event loop until it closes.
  std::function<void()> HauptfensterLauf;
};

// The whole start; returns the exit code (0, or 255 for a second instance).
int Programmstart(const Startumgebung& umgebung);

}  // namespace tessra
