#include "platform/qt/QtAnwendung.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QMessageBox>
#include <clocale>
#include <exception>
#include <memory>

#include "platform/qt/QtDienste.h"
#include "platform/qt/QtFormularHost.h"

namespace tessra::qt {

bool QtDeutschEinrichten() {
  static QTranslator* uebersetzung = nullptr;  // lives as long as the application
  if (uebersetzung) return true;
  auto t = std::make_unique<QTranslator>();
  if (!t->load(QLocale(QLocale::German, QLocale::Austria), "qtbase", "_",
               QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    return false;
  uebersetzung = t.release();
  return QCoreApplication::installTranslator(uebersetzung);
}

int QtAnwendungStarten(int argc, char** argv, std::function<int()> programm) {
  QApplication app(argc, argv);
  // QApplication takes the machine's locale for the C library; number texts must not depend on it.
  std::setlocale(LC_NUMERIC, "C");
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Austria));
  QtDeutschEinrichten();
  app.setQuitOnLastWindowClosed(false);
  SchriftErsatzEinrichten();
  QFont standard("Tahoma");
  standard.setPointSizeF(8);
  QApplication::setFont(standard);

  QtFormularHost host;
  QtDialoge dialoge;
  QtShell shell;
  QtEinzelinstanz einzelinstanz;
  QtDrucker drucker;
  QtZwischenablage ablage;
  DiensteRegister vorher = Dienste();
  Dienste() = DiensteRegister{&host, &dialoge, &shell, &einzelinstanz, &drucker, &ablage};
  int ergebnis = 1;
  try {
    ergebnis = programm();
  } catch (const std::exception& e) {
    QMessageBox::critical(nullptr, "Tessra", QString::fromStdString(e.what()));
  }
  // Windows that outlive this call must not reach the host any more.
  Dienste() = vorher;
  return ergebnis;
}

}  // namespace tessra::qt
