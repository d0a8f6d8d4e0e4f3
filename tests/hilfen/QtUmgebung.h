#pragma once
// Tests that run windows through the Qt renderer or print into PDF files: the one Qt application
// of the test program (offscreen under ctest), and the Qt form host with the scripted stand-ins
// of the other services, installed for the life of a QtUmgebung.
#include <QApplication>

#include "platform/Attrappen.h"
#include "platform/qt/QtDienste.h"
#include "platform/qt/QtFormularHost.h"

namespace tessra::test {

inline QApplication& QtAnwendung() {
  static int argc = 1;
  static char name[] = "tessra_test";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    auto* a = new QApplication(argc, argv);
    qt::SchriftErsatzEinrichten();
    return a;
  }();
  return *app;
}

struct QtUmgebung {
  QtUmgebung() {
    QtAnwendung();
    vorher = Dienste();
    Dienste() = DiensteRegister{&host, &dialoge, &shell, &instanz, &drucker, &ablage};
  }
  ~QtUmgebung() { Dienste() = vorher; }
  QtUmgebung(const QtUmgebung&) = delete;
  QtUmgebung& operator=(const QtUmgebung&) = delete;
  qt::QtFormularHost host;
  attrappe::SkriptDialoge dialoge;
  attrappe::ProtokollShell shell;
  attrappe::TestEinzelinstanz instanz;
  attrappe::ProtokollDrucker drucker;
  attrappe::TestZwischenablage ablage;
  DiensteRegister vorher;
};

}  // namespace tessra::test
