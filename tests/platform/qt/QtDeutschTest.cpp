#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

#include "platform/qt/QtAnwendung.h"
#include "tests/hilfen/QtUmgebung.h"

using namespace tessra;

// Qt's own dialogs and buttons speak German once the program has set up Qt's translation, as it
// does at start; the set-up script installs the translation.
TEST(QtDeutsch, StandardknoepfeUndDruckdialogSindDeutsch) {
  test::QtAnwendung();
  ASSERT_TRUE(qt::QtDeutschEinrichten()) << "qtbase_de.qm fehlt (Paket qt6-translations-l10n)";
  EXPECT_TRUE(qt::QtDeutschEinrichten());  // a second call installs nothing twice

  QDialogButtonBox knoepfe(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Yes |
                           QDialogButtonBox::No);
  EXPECT_EQ(knoepfe.button(QDialogButtonBox::Cancel)->text().remove('&'), "Abbrechen");
  EXPECT_EQ(knoepfe.button(QDialogButtonBox::Yes)->text().remove('&'), "Ja");
  EXPECT_EQ(knoepfe.button(QDialogButtonBox::No)->text().remove('&'), "Nein");

  QPrinter drucker;
  QPrintDialog druck(&drucker);
  EXPECT_EQ(druck.windowTitle(), "Drucken");
  QPageSetupDialog seite(&drucker);
  EXPECT_EQ(seite.windowTitle(), "Seite einrichten");
}
