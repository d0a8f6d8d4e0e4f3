// A window that stays on top (the calendar) stays above the program's windows but never above a
// modal window: a modal form (the employer selection), a message box, a window shown from a modal one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "platform/Komponenten.h"
#include "tests/hilfen/QtUmgebung.h"

using namespace tessra;
using namespace tessra::gui;

namespace {

bool Oben(QWidget* w) {
  return w->windowFlags().testFlag(Qt::WindowStaysOnTopHint) && w->windowHandle() &&
         w->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
}

TEST(ImmerOben, NieUeberEinemModalenFenster) {
  test::QtUmgebung u;
  qt::QtDialoge echt;
  Dienste().dialoge = &echt;
  Form haupt("Hauptmenue");
  haupt.SetBounds(0, 0, 800, 600);
  Form anleitung("StartAssistentForm");
  anleitung.SetBounds(500, 0, 297, 640);
  anleitung.SetBorderStyle(Rahmenart::Werkzeugfenster);
  anleitung.SetStayOnTop(true);
  Form auswahl("DatOpenForm");
  auswahl.SetBounds(100, 100, 400, 300);
  auswahl.SetBorderStyle(Rahmenart::Dialog);
  QWidget* g = u.host.Fenster(anleitung);

  // The main window runs as the program runs it; everything else happens inside.
  std::vector<bool> waehrend;
  bool inDerBox = true;
  QTimer::singleShot(0, [&] {
    anleitung.Show();
    QApplication::processEvents();
    ASSERT_TRUE(g->isVisible());
    // On top once the program has the input (the window system reports it a moment later).
    EXPECT_TRUE(QTest::qWaitFor([&] { return Oben(g); }));
    // It belongs to the main window, so a window manager keeps it above that window also while
    // a modal window covers it.
    EXPECT_EQ(g->parentWidget(), u.host.Fenster(haupt));

    // The employer selection, shown modally: the guide is an ordinary window while it runs, and
    // stays shown. A message box from within it too.
    QTimer::singleShot(0, [&] {
      waehrend.push_back(Oben(g));
      QTimer::singleShot(0, [&] {
        waehrend.push_back(Oben(g));
        if (QWidget* m = QApplication::activeModalWidget()) QTest::keyClick(m, Qt::Key_Return);
      });
      MeldungZeigen("Dienstgeber nicht gefunden");
      waehrend.push_back(Oben(g));  // back in the selection: still below it
      waehrend.push_back(g->isVisible());
      auswahl.Close();
    });
    EXPECT_EQ(auswahl.ShowModal(), mrCancel);
    EXPECT_TRUE(Oben(g));
    EXPECT_TRUE(g->isVisible());

    // An error box over the main window alone.
    QTimer::singleShot(0, [&] {
      inDerBox = Oben(g);
      if (QWidget* m = QApplication::activeModalWidget()) QTest::keyClick(m, Qt::Key_Return);
    });
    MeldungZeigen("Fehler");
    EXPECT_TRUE(Oben(g));
    anleitung.Hide();
    haupt.Close();
  });
  haupt.ShowModal();
  EXPECT_EQ(waehrend, (std::vector<bool>{false, false, false, true}));
  EXPECT_FALSE(inDerBox);
}

}  // namespace
