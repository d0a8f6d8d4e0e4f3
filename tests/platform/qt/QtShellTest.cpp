// Opening through the desktop's opener: its exit status decides, a failure reaches the user with
// the message of a missing target, and an opener that does not come back holds nothing up.
#include <gtest/gtest.h>
#include <signal.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include "platform/Attrappen.h"
#include "platform/qt/QtDienste.h"
#include "tests/hilfen/QtUmgebung.h"

using namespace tessra;

namespace {

// A stand-in for xdg-open: a shell script with the body given, in a folder of the test.
QString Oeffner(const QTemporaryDir& ordner, const QString& name, const QString& rumpf) {
  QString pfad = ordner.filePath(name);
  QFile f(pfad);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(("#!/bin/sh\n" + rumpf + "\n").toUtf8());
  f.close();
  f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  return pfad;
}

QString Lesen(const QString& pfad) {
  QFile f(pfad);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
}

// Every opening of the program goes through DateiAusfuehren: the mBGM's "ELDA" folder (as the
// folder question passes it), the exported PDF, a web page.
TEST(QtShell, DerOeffnerEntscheidetUndEinFehlschlagWirdGemeldet) {
  test::QtAnwendung();
  QTemporaryDir tmp;
  ASSERT_TRUE(tmp.isValid());
  ASSERT_TRUE(QDir(tmp.path()).mkpath("ELDA"));
  QFile pdf(tmp.filePath("Lohnzettel.PDF"));
  ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
  pdf.close();
  const QString protokoll = tmp.filePath("geoeffnet.txt");
  struct Fall {
    const char* name;
    QString oeffner;
    bool geoeffnet;
  };
  const Fall faelle[] = {
      {"nimmt an", Oeffner(tmp, "gut", "echo \"$1\" >> '" + protokoll + "'"), true},
      {"kein Programm dafür",
       Oeffner(tmp, "schlecht", "echo 'xdg-open: no method available for opening' >&2\nexit 3"), false},
      {"Oeffner fehlt", tmp.filePath("gibtsnicht"), false},
  };
  const std::string elda = tmp.filePath("ELDA").toStdString();
  const std::string datei = pdf.fileName().toStdString();
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    QFile::remove(protokoll);
    qt::QtShell shell(f.oeffner.toStdString());
    attrappe::SkriptDialoge dialoge;
    DiensteRegister vorher = Dienste();
    Dienste().shell = &shell;
    Dienste().dialoge = &dialoge;
    EXPECT_EQ(DateiAusfuehren("explorer.exe", {elda}), f.geoeffnet);
    EXPECT_EQ(DateiAusfuehren(datei), f.geoeffnet);
    EXPECT_EQ(DateiAusfuehren("https://www.example.org/Updates.htm"), f.geoeffnet);
    Dienste() = vorher;
    if (f.geoeffnet) {
      EXPECT_TRUE(dialoge.Meldungen().empty());
      EXPECT_EQ(Lesen(protokoll), QString::fromStdString(elda + "\n" + datei + "\nhttps://www.example.org/Updates.htm"));
    } else {
      EXPECT_EQ(dialoge.Meldungen(),
                (std::vector<std::string>{NichtGeoeffnetText(elda), NichtGeoeffnetText(datei),
                                          NichtGeoeffnetText("https://www.example.org/Updates.htm")}));
    }
  }
  // A target that is not there never reaches the opener.
  QFile::remove(protokoll);
  qt::QtShell shell(faelle[0].oeffner.toStdString());
  EXPECT_FALSE(shell.Oeffnen(tmp.filePath("fehlt.pdf").toStdString()));
  EXPECT_FALSE(QFile::exists(protokoll));
}

// An opener that waits for the program it started is awaited only so long, and the windows keep
// painting meanwhile; it goes on running afterwards.
TEST(QtShell, EinHaengenderOeffnerHaeltNichtAuf) {
  test::QtAnwendung();
  QTemporaryDir tmp;
  ASSERT_TRUE(tmp.isValid());
  const QString pidDatei = tmp.filePath("pid");
  qt::QtShell shell(Oeffner(tmp, "haengt", "echo $$ > '" + pidDatei + "'\nexec sleep 60").toStdString(),
                    std::chrono::milliseconds(600));
  int takte = 0;
  QTimer maler;
  QObject::connect(&maler, &QTimer::timeout, [&] { ++takte; });
  maler.start(50);
  QElapsedTimer uhr;
  uhr.start();
  EXPECT_TRUE(shell.Oeffnen(tmp.path().toStdString()));
  const qint64 dauer = uhr.elapsed();
  maler.stop();
  EXPECT_GE(dauer, 500);
  EXPECT_LT(dauer, 3000);
  EXPECT_GE(takte, 5);  // the event loop ran during the wait
  const int pid = Lesen(pidDatei).toInt();
  ASSERT_GT(pid, 0);
  EXPECT_EQ(::kill(pid, 0), 0);  // still running
  ::kill(pid, SIGTERM);
}

}  // namespace
