#pragma once
// The one Qt application of the test program (offscreen under ctest), for the tests that print
// into PDF files or run windows through the Qt renderer.
#ifdef TESSRA_MIT_QT
#include <QApplication>

#include "platform/qt/QtDienste.h"

namespace tessra::test {

inline QApplication& QtAnwendung() {
  static int argc = 1;
  static char name[] = "test_ui";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    auto* a = new QApplication(argc, argv);
    qt::SchriftErsatzEinrichten();
    return a;
  }();
  return *app;
}

}  // namespace tessra::test
#endif
