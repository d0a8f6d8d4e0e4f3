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

}  // namespace tessra::qt
