#pragma once
// Entry point of the program on Qt.
//
//   int main(int argc, char** argv) {
//     return tessra::qt::QtAnwendungStarten(argc, argv, [] {
//       ... start-up, then hauptmenue->ShowModal() ...
//       return 0;
//     });
//   }
//
// Creates the QApplication, installs the Qt services and the Qt form host in Dienste(), runs
// programm and returns its exit code. Modal forms run their own event loop, so programm does not
// call exec(); showing the main window modally is the program's main loop. An exception leaving
// programm is shown in a message box and ends with exit code 1. The C library keeps the "C" number
// format whatever the machine's locale; the program's own formats are in platform/Formate.h.
#include <functional>

namespace tessra::qt {

int QtAnwendungStarten(int argc, char** argv, std::function<int()> programm);

// Qt's own texts (the print, page-setup and file dialogs, standard buttons) in German: installs
// Qt's German translation (qtbase_de.qm, Debian's qt6-translations-l10n) into the running
// application. false when it is not installed; the dialogs then stay English.
bool QtDeutschEinrichten();

}  // namespace tessra::qt
