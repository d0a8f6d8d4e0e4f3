// The program's windows under a real window manager, as a user meets them: a virtual screen (Xvfb)
// with openbox from Debian's packages, the program started as main starts it, its real message
// boxes answered by clicking their buttons, and what lies in front read from the window manager
// (_NET_ACTIVE_WINDOW, _NET_CLIENT_LIST_STACKING), never from the program's own idea of it.
//
// Each test "Fenstermanager.X" lays out its own screen and runs "FenstermanagerInnen.X" of this
// program on it; the inner tests do nothing when run on their own. With TESSRA_BILDER=<folder> the
// narrow screen with the report viewer is saved there as a picture.
#ifdef TESSRA_MIT_QT
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/zustand/Ausgabe.h"
#include "app/zustand/Befehle.h"
#include "app/zustand/Zustand.h"
#include "platform/Uhr.h"
#include "store/AbrechnungsSatz.h"
#include "store/Abrechnungsdaten.h"
#include "store/AdresseBearb.h"
#include "store/Personal.h"
#include "store/PersonalSatz.h"
#include "tests/hilfen/QtUmgebung.h"
#include "tests/hilfen/StoreFixture.h"
#include "tests/ui/Befehlsumgebung.h"
#include "tests/ui/Startfenster.h"
#include "ui/fach/Berichtsgeneratoren.h"
#include "ui/fach/Berichtsverteiler.h"
#include "ui/fenster/DZForm.h"
#include "ui/fenster/DGAdatenForm.h"
#include "ui/fenster/Dozerevadorodaz.h"
#include "ui/fenster/DruckOption.h"
#include "ui/fenster/DruckShow.h"
#include "ui/fenster/StartAssistentForm.h"
#include "ui/programm/Programmablauf.h"
#include "payroll/fenster/PersForm.h"
#include "app/fenster/DatenForm.h"

extern char** environ;

namespace tessra {
namespace {

namespace fs = std::filesystem;
constexpr const char* kInnen = "TESSRA_UNTER_FENSTERMANAGER";

// ---- The outer side: a screen with a window manager, and this program run on it ----

bool Vorhanden(const char* programm) {
  return std::system((std::string("command -v ") + programm + " >/dev/null 2>&1").c_str()) == 0;
}

// Starts a program with extra environment; its output goes to `ausgabe` ("" = /dev/null). fd3: a
// file descriptor handed to the program as its descriptor 3.
pid_t Starten(const std::vector<std::string>& argumente, const std::vector<std::string>& umgebung,
              const std::string& ausgabe = "", int fd3 = -1) {
  posix_spawn_file_actions_t a;
  posix_spawn_file_actions_init(&a);
  std::string ziel = ausgabe.empty() ? "/dev/null" : ausgabe;
  posix_spawn_file_actions_addopen(&a, 1, ziel.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&a, 1, 2);
  if (fd3 >= 0) posix_spawn_file_actions_adddup2(&a, fd3, 3);
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  for (const auto& u : umgebung) {
    std::string name = u.substr(0, u.find('=') + 1);
    std::erase_if(env, [&](const std::string& e) { return e.rfind(name, 0) == 0; });
    env.push_back(u);
  }
  std::vector<char*> av, ev;
  for (auto& s : const_cast<std::vector<std::string>&>(argumente)) av.push_back(s.data());
  av.push_back(nullptr);
  for (auto& s : env) ev.push_back(s.data());
  ev.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawnp(&pid, av[0], &a, nullptr, av.data(), ev.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&a);
  return pid;
}

void Beenden(pid_t pid) {
  if (pid <= 0) return;
  ::kill(pid, SIGTERM);
  for (int i = 0; i < 100; ++i) {
    if (::waitpid(pid, nullptr, WNOHANG) == pid) return;
    ::usleep(20000);
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
}

// A virtual screen of the given size with openbox running on it.
class Bildschirm {
 public:
  explicit Bildschirm(const std::string& groesse) {
    int rohr[2];
    if (::pipe(rohr) != 0) return;
    xvfb_ = Starten({"Xvfb", "-displayfd", "3", "-screen", "0", groesse + "x24", "-nolisten", "tcp"}, {}, "",
                    rohr[1]);
    ::close(rohr[1]);
    std::string nummer;
    char c;
    while (::read(rohr[0], &c, 1) == 1 && c != '\n') nummer += c;
    ::close(rohr[0]);
    if (nummer.empty()) return;
    anzeige_ = ":" + nummer;
    wm_ = Starten({"openbox", "--sm-disable"}, {"DISPLAY=" + anzeige_});
    // The window manager is up when it has announced itself on the root window.
    for (int i = 0; i < 250; ++i) {
      std::string befehl = "DISPLAY=" + anzeige_ + " xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window";
      if (std::system(befehl.c_str()) == 0) {
        bereit_ = true;
        break;
      }
      ::usleep(20000);
    }
  }
  ~Bildschirm() {
    Beenden(wm_);
    Beenden(xvfb_);
  }
  bool Bereit() const { return bereit_; }
  const std::string& Anzeige() const { return anzeige_; }

 private:
  pid_t xvfb_ = -1, wm_ = -1;
  std::string anzeige_;
  bool bereit_ = false;
};

// Runs FenstermanagerInnen.<name> of this program on a fresh screen; its report on failure.
void Innen(const std::string& name, const std::string& groesse = "1280x1024") {
  for (const char* p : {"Xvfb", "openbox", "xprop"})
    ASSERT_TRUE(Vorhanden(p)) << p << " fehlt (scripts/pakete.sh installiert es)";
  Bildschirm b(groesse);
  ASSERT_TRUE(b.Bereit()) << "Xvfb mit openbox startet nicht";
  char vorlage[] = "/tmp/tessra_fm_XXXXXX";
  int fd = ::mkstemp(vorlage);
  ASSERT_GE(fd, 0);
  ::close(fd);
  std::string ausgabe = vorlage;
  pid_t pid = Starten({"/proc/self/exe", "--gtest_filter=FenstermanagerInnen." + name},
                      {"DISPLAY=" + b.Anzeige(), "QT_QPA_PLATFORM=xcb", std::string(kInnen) + "=1"}, ausgabe);
  ASSERT_GT(pid, 0);
  int status = 0;
  bool beendet = false;
  for (int i = 0; i < 1500 && !beendet; ++i) {  // 150 s
    beendet = ::waitpid(pid, &status, WNOHANG) == pid;
    if (!beendet) ::usleep(100000);
  }
  if (!beendet) Beenden(pid);
  std::ifstream ein(ausgabe);
  std::string bericht((std::istreambuf_iterator<char>(ein)), {});
  fs::remove(ausgabe);
  EXPECT_TRUE(beendet) << "hängt:\n" << bericht;
  EXPECT_TRUE(beendet && WIFEXITED(status) && WEXITSTATUS(status) == 0) << bericht;
  EXPECT_NE(bericht.find("[  PASSED  ] 1 test"), std::string::npos) << bericht;
}

// ---- The inner side: the program on that screen ----

// What the window manager says: the client windows bottom to top, and the active one.
std::vector<unsigned long> FensterIds(const std::string& eigenschaft) {
  QProcess p;
  p.start("xprop", {"-root", QString::fromStdString(eigenschaft)});
  p.waitForFinished(5000);
  std::string text = p.readAllStandardOutput().toStdString();
  std::vector<unsigned long> r;
  size_t pos = text.find('#');
  if (pos == std::string::npos) return r;
  std::istringstream ein(text.substr(pos + 1));
  std::string wort;
  while (ein >> wort) {
    if (!wort.empty() && wort.back() == ',') wort.pop_back();
    r.push_back(std::stoul(wort, nullptr, 16));
  }
  return r;
}
std::vector<unsigned long> Stapel() { return FensterIds("_NET_CLIENT_LIST_STACKING"); }
unsigned long Aktiv() {
  auto a = FensterIds("_NET_ACTIVE_WINDOW");
  return a.empty() ? 0 : a.front();
}
std::string FensterName(unsigned long id) {
  QProcess p;
  p.start("xprop", {"-id", QString::number(id), "WM_NAME"});
  p.waitForFinished(5000);
  return p.readAllStandardOutput().toStdString();
}
// Position in the stacking order (higher lies above); -1 when not listed.
int Hoehe(unsigned long id) {
  auto s = Stapel();
  for (size_t i = 0; i < s.size(); ++i)
    if (s[i] == id) return int(i);
  return -1;
}
std::string StapelText() {
  std::string r;
  for (unsigned long id : Stapel()) r += FensterName(id);
  return r + "aktiv: " + FensterName(Aktiv());
}

// Waits while the windows keep working, until the condition holds or the time is up.
bool Warten(const std::function<bool()>& bedingung, int ms = 8000) {
  for (int t = 0; t < ms; t += 50) {
    if (bedingung()) return true;
    QTest::qWait(50);
  }
  return bedingung();
}

// Runs `aktion` once the condition holds, checked from whatever event loop runs then (a modal
// window that opens after a message box, e.g.).
void Sobald(std::function<bool()> bedingung, std::function<void()> aktion) {
  auto* takt = new QTimer;
  takt->setInterval(50);
  QObject::connect(takt, &QTimer::timeout, [takt, bedingung, aktion] {
    if (!bedingung()) return;
    takt->stop();
    takt->deleteLater();
    aktion();
  });
  takt->start();
}

// The user at the message boxes: each box that comes up is read and, a moment later, answered by a
// click on the button of the next answer ("OK" when none is left).
class Benutzer : public QObject {
 public:
  Benutzer() {
    takt_.setInterval(100);
    QObject::connect(&takt_, &QTimer::timeout, this, [this] { Schauen(); });
    takt_.start();
  }
  std::vector<std::string> antworten;
  std::vector<std::string> texte;

 private:
  void Schauen() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) {
      gesehen_ = nullptr;
      return;
    }
    if (box != gesehen_) {  // a new box: read it first
      gesehen_ = box;
      seit_ = 0;
      return;
    }
    if (++seit_ < 4) return;
    std::string antwort = antworten.empty() ? "OK" : antworten.front();
    for (QAbstractButton* k : box->buttons())
      if (k->text().toStdString() == antwort) {
        texte.push_back(box->text().toStdString());
        if (!antworten.empty()) antworten.erase(antworten.begin());
        gesehen_ = nullptr;
        QTest::mouseClick(k, Qt::LeftButton);
        return;
      }
  }
  QTimer takt_;
  QMessageBox* gesehen_ = nullptr;
  int seit_ = 0;
};

class FenstermanagerInnen : public test::Befehlsumgebung {
 protected:
  void SetUp() override {
    if (!std::getenv(kInnen)) GTEST_SKIP() << "läuft nur auf dem Bildschirm von Fenstermanager.*";
    Befehlsumgebung::SetUp();
    Zustand().NeueDNHinweisZeigen = false;
    Schreib("keinStartAssistent2023.opt", "");
  }
  void TearDown() override {
    if (!std::getenv(kInnen)) return;
    delete PersForm();
    delete DatenForm;
    DruOptFormFreigeben();
    DZFormFreigeben();
    DGAdatenFormFreigeben();
    Befehlsumgebung::TearDown();
  }
  // The program started as main starts it, on this screen; `spiel` plays the user in the shown
  // main window.
  void Starten(const std::function<void(THauptmenue&)>& spiel) {
    EinstellungenSpeichern();
    Startfenster s;
    ModuleEinrichten(s);
    EXPECT_EQ(TessraStarten(s,
                            [&](gui::Form& f) {
                              QTimer::singleShot(0, [&] {
                                auto& h = static_cast<THauptmenue&>(f);
                                Warten([&] { return Aktiv() == Fenster(h)->winId(); });
                                spiel(h);
                                h.Close();
                              });
                              f.ShowModal();
                            }),
              0);
  }
  QWidget* Fenster(gui::Form& f) { return u.host.Fenster(f); }
  // A real click of the mouse on the screen (the window manager sees it as the user's), waited for
  // until the program has handled it: whatever lies there on the screen gets it.
  void Klick(gui::Control& c) {
    QWidget* w = u.host.Widget(c);
    ASSERT_NE(w, nullptr) << c.Name();
    ASSERT_TRUE(Warten([&] { return w->isVisible(); })) << c.Name();
    struct Losgelassen : QObject {
      bool da = false;
      bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonRelease) da = true;
        return false;
      }
    } losgelassen;
    QWidget* ziel = qobject_cast<QAbstractScrollArea*>(w) ? static_cast<QAbstractScrollArea*>(w)->viewport() : w;
    ziel->installEventFilter(&losgelassen);
    // Where it lies once its window has settled (a window just shown or maximised still moves).
    QPoint p = w->mapToGlobal(w->rect().center());
    for (int i = 0; i < 20; ++i) {
      QTest::qWait(100);
      const QPoint jetzt = w->mapToGlobal(w->rect().center());
      if (jetzt == p) break;
      p = jetzt;
    }
    QProcess::execute("xdotool", {"mousemove", QString::number(p.x()), QString::number(p.y()), "click", "1"});
    EXPECT_TRUE(Warten([&] { return losgelassen.da; }, 5000)) << c.Name() << " nicht erreicht:\n" << StapelText();
    ziel->removeEventFilter(&losgelassen);
  }
  // A click of the mouse at a place of the screen: whatever lies there gets it.
  void KlickAuf(QPoint p) {
    QProcess::execute("xdotool", {"mousemove", QString::number(p.x()), QString::number(p.y()), "click", "1"});
    QTest::qWait(300);
  }
  // A key pressed on the keyboard (xdotool's name: "Escape", "ctrl+a", "1"): the window the
  // window manager has made active gets it.
  void Taste(const char* taste) {
    QProcess::execute("xdotool", {"key", taste});
    QTest::qWait(300);
  }
  // The form lies in front: active and above every other window of the screen.
  ::testing::AssertionResult Vorne(gui::Form& f) {
    unsigned long id = Fenster(f)->winId();
    bool ok = Warten([&] { return Aktiv() == id && Hoehe(id) + 1 == int(Stapel().size()); }, 4000);
    if (ok) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << f.Name() << " liegt nicht vorne:\n" << StapelText();
  }

  // The mBGM with its ELDA file run from the options window (the list of employees without a run
  // and the folder question answered), its viewer closed: the options window is gone.
  void MbgmLaufenUndAnsehen(TDruOptForm& f) {
    benutzer.antworten = {"Ja", "OK", "Ja"};
    Klick(*f.druckOK);
    TDruckShowForm* v = AktuellerBerichtViewer();
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(Warten([&] { return Fenster(*v)->isVisible(); }));
    Klick(*v->SpeedButton5);  // "Bericht schließen"
    EXPECT_TRUE(Warten([&] { return !Fenster(*v)->isVisible(); }));
    QTest::qWait(500);
    EXPECT_FALSE(Fenster(f)->isVisible()) << StapelText();
    EXPECT_FALSE(f.Visible());
  }
  // Opened by `oeffner` and not run, the options window closes by "Abbrechen", Esc and its close
  // box in turn.
  void SchliesstOhneLauf(TDruOptForm& f, gui::Control& oeffner) {
    for (int weg = 0; weg < 3; ++weg) {
      Klick(oeffner);
      ASSERT_TRUE(Vorne(f)) << weg;
      if (weg == 0) Klick(*f.Abbrechen);
      if (weg == 1) {
        QWidget* fokus = Fenster(f)->focusWidget();
        QTest::keyClick(fokus ? fokus : Fenster(f), Qt::Key_Escape);
      }
      if (weg == 2) Fenster(f)->close();
      EXPECT_TRUE(Warten([&] { return !Fenster(f)->isVisible(); })) << weg;
      EXPECT_FALSE(f.Visible()) << weg;
    }
  }

  test::QtUmgebung u{};
  qt::QtDialoge dialoge;
  Benutzer benutzer;
  struct Echt {
    explicit Echt(qt::QtDialoge& d) { Dienste().dialoge = &d; }
  } echt{dialoge};
};

// The window's frame (title bar included) as the window manager has laid it around the window:
// the window's place on the screen widened by _NET_FRAME_EXTENTS (left, right, top, bottom).
QRect Rahmen(QWidget* w) {
  QProcess p;
  p.start("xwininfo", {"-id", QString::number(w->winId())});
  p.waitForFinished(5000);
  std::string t = p.readAllStandardOutput().toStdString();
  auto wert = [&](const char* name) {
    size_t i = t.find(name);
    return i == std::string::npos ? -99999 : std::stoi(t.substr(i + std::string(name).size()));
  };
  QRect r(wert("Absolute upper-left X:"), wert("Absolute upper-left Y:"), wert("Width:"), wert("Height:"));
  p.start("xprop", {"-id", QString::number(w->winId()), "_NET_FRAME_EXTENTS"});
  p.waitForFinished(5000);
  std::string e = p.readAllStandardOutput().toStdString();
  int l = 0, re = 0, o = 0, u = 0;
  if (size_t g = e.find('='); g != std::string::npos) std::sscanf(e.c_str() + g + 1, " %d, %d, %d, %d", &l, &re, &o, &u);
  return r.adjusted(-l, -o, re, u);
}

// ---- The cases ----

TEST(Fenstermanager, HinweisLaesstOptionenVorne) { Innen("HinweisLaesstOptionenVorne"); }
TEST_F(FenstermanagerInnen, HinweisLaesstOptionenVorne) {
  Starten([&](THauptmenue& h) {
    for (gui::Label* start : {h.Label25, h.Label11}) {  // "Betriebssummenblatt", "Lohnsteuer DB DZ Kommunalsteuer"
      Klick(*start);
      TDruOptForm* f = DruOptForm();
      ASSERT_NE(f, nullptr);
      EXPECT_TRUE(Vorne(*f)) << start->Caption();
      // Centred on the screen, as it is laid out, frame and all.
      const QRect r = Rahmen(Fenster(*f)), schirm = Fenster(*f)->screen()->availableGeometry();
      EXPECT_LE((r.center() - schirm.center()).manhattanLength(), 40) << r.x() << "," << r.y();
      f->Abbrechen->BenutzerKlick();
    }
  });
  EXPECT_EQ(benutzer.texte.size(), 2u);
}

// One employee of group B002 with a run in May 2023, and the employer's filing numbers: an mBGM
// writes its ELDA file.
void MitAbrechnung() {
  ASSERT_EQ(AdresseNeu("DEMO", test::Satz1()), AdressErgebnis::Gespeichert);
  PersonalSatz p = PersonalSatz::Neu(1);
  p.SetzeFamName("Huber");
  p.SetzeVorname("Anna");
  p.SetzeSVNr("1234150585");
  p.SetzemBSGR("B002");
  p.SetzemVERG("1");
  ASSERT_EQ(SatzSpeichern("DEMO", "PER", p), Ergebnis::Erledigt);
  PersonalSatz ohne = PersonalSatz::Neu(2);
  ohne.SetzeFamName("Maier");
  ohne.SetzemBSGR("B002");
  ASSERT_EQ(SatzSpeichern("DEMO", "PER", ohne), Ergebnis::Erledigt);
  AbrechnungsSatz a = AbrechnungsSatz::Neu();
  a.SetzePersNr(1);
  a.SetzeMonat(5);
  a.SetzeJahr(2023);
  a.SetzemBSGR("B002");
  a.SetzemBGMSatzLfd(*Dezimal::AusText("18,12"));
  a.SetzeSVBeitragsgrundlage(2000);
  ASSERT_EQ(AbrechnungSpeichern("DEMO", "ABR", a, true), Ergebnis::Erledigt);
}

// A click where nothing is drawn does nothing: the blank places of the main page (the navigator's
// place, the picture's place) answer with no message and start nothing.
TEST(Fenstermanager, LeereStellenDerHauptseite) { Innen("LeereStellenDerHauptseite"); }
TEST_F(FenstermanagerInnen, LeereStellenDerHauptseite) {
  Starten([&](THauptmenue& h) {
    ASSERT_TRUE(h.OstrimoImage->Visible());
    Klick(*h.OstrimoImage);
    QTest::mouseDClick(u.host.Widget(*h.Image1), Qt::LeftButton);
    QTest::qWait(800);  // a box would have come and been answered by now
    EXPECT_EQ(qobject_cast<QMessageBox*>(QApplication::activeModalWidget()), nullptr);
    EXPECT_TRUE(h.Image1->Visible());
  });
  EXPECT_TRUE(benutzer.texte.empty()) << benutzer.texte.front();
  EXPECT_TRUE(u.shell.Aufrufe.empty());
}

// After a report the options window is done with, it is gone or closes by "Abbrechen", its close
// box and Esc: the mBGM with its ELDA file (the folder question answered, the viewer closed).
TEST(Fenstermanager, OptionenNachDemBerichtWeg) { Innen("OptionenNachDemBerichtWeg"); }
TEST_F(FenstermanagerInnen, OptionenNachDemBerichtWeg) {
  MitAbrechnung();
  Starten([&](THauptmenue& h) {
    Klick(*h.Label10);  // "· mBGM - Monatliche Beitragsgrundlagenmeldung"
    TDruOptForm* f = DruOptForm();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(Vorne(*f));
    EXPECT_TRUE(f->ELDADateiCheckBox->Checked());
    MbgmLaufenUndAnsehen(*f);
    // The annual wage slips (no viewer) and an employee list: gone after the run as well.
    for (gui::Label* start : {h.Label13, h.Label20}) {
      Klick(*start);
      ASSERT_TRUE(Vorne(*f)) << start->Caption();
      benutzer.antworten = {"Nein", "Nein", "Nein"};
      Klick(*f->druckOK);
      EXPECT_TRUE(Warten([&] { return !Fenster(*f)->isVisible(); })) << start->Caption() << "\n" << StapelText();
      if (TDruckShowForm* w = AktuellerBerichtViewer(); w && w->Visible()) w->Close();
    }
    SchliesstOhneLauf(*f, *h.Label10);
  });
}

// Made, closed and made again, a report viewer and a help window leave nothing of theirs that Qt
// still reaches: the payroll accounts by Ctrl+K and OK, the viewer's lines clicked and the viewer
// closed by its button, three times; the help window opened, its text clicked and closed by Esc,
// three times. Each new window frees the one before while the old window's widgets still get
// their last events: under the address sanitizer a freed control read there ends the program.
TEST(Fenstermanager, BerichtUndHilfeMehrmals) { Innen("BerichtUndHilfeMehrmals"); }
TEST_F(FenstermanagerInnen, BerichtUndHilfeMehrmals) {
  MitAbrechnung();
  Schreib("VersicherungsTraeger.txt", "Code  Traeger\r\n  11  OEGK Wien\r\n");
  Starten([&](THauptmenue& h) {
    for (int i = 0; i < 3; ++i) {
      Taste("ctrl+k");  // "Lohnkonten"
      TDruOptForm* f = DruOptForm();
      ASSERT_NE(f, nullptr);
      ASSERT_TRUE(Vorne(*f)) << i;
      benutzer.antworten = {"Nein"};  // no list of the employees without a run
      Klick(*f->druckOK);
      TDruckShowForm* v = AktuellerBerichtViewer();
      ASSERT_NE(v, nullptr) << i << ::testing::PrintToString(benutzer.texte);
      ASSERT_TRUE(Warten([&] { return Fenster(*v)->isVisible(); })) << i;
      Klick(*v->ListBox1);
      Klick(*v->SpeedButton5);  // "Bericht schließen"
      EXPECT_TRUE(Warten([&] { return !Fenster(*v)->isVisible(); })) << i;
      QTest::qWait(300);
    }
    for (int i = 0; i < 3; ++i) {
      Zustand().HilfeDateiName = "VersicherungsTraeger.txt";
      ASSERT_TRUE(Befehlstabelle().HilfeAnzeigen("INFO: Versicherungsträger", 20, 20));
      gui::Form* hilfe = u.host.Vorne();
      ASSERT_NE(hilfe, nullptr);
      QWidget* w = Fenster(*hilfe);
      ASSERT_TRUE(Warten([&] { return Aktiv() == w->winId(); })) << StapelText();
      Klick(hilfe->Finde<gui::Control>("HilfeListBox"));
      Taste("Escape");
      EXPECT_TRUE(Warten([&] { return !w->isVisible(); })) << i;
      QTest::qWait(300);
    }
  });
}

// Every help window opens whole on the screen, title bar included, where its caller places it
// (the employer data window at 5, 5; the employee window at 20, 20), and closes with Esc.
TEST(Fenstermanager, HilfefensterGanzAufDemSchirm) { Innen("HilfefensterGanzAufDemSchirm", "800x600"); }
TEST_F(FenstermanagerInnen, HilfefensterGanzAufDemSchirm) {
  Schreib("VersicherungsTraeger.txt", "Code  Traeger\r\n  11  OEGK Wien\r\n");
  auto pruefen = [&] {
      QWidget* w = nullptr;
      for (QWidget* t : QApplication::topLevelWidgets())
        if (t->isVisible() && t->windowTitle() == "INFO: Versicherungsträger") w = t;
      ASSERT_NE(w, nullptr);
      ASSERT_TRUE(Warten([&] { return Hoehe(w->winId()) >= 0; }));
      QTest::qWait(300);
      const QRect schirm = w->screen()->geometry();
      const QRect r = Rahmen(w);
      EXPECT_TRUE(schirm.contains(r)) << "Rahmen " << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
      ASSERT_TRUE(Warten([&] { return Aktiv() == w->winId(); })) << StapelText();
      Taste("Escape");
      EXPECT_TRUE(Warten([&] { return !w->isVisible(); })) << StapelText();
  };
  Starten([&](THauptmenue& h) {
    // From the employer data window, shown modally: its button "INFO".
    Sobald([&] { return u.host.Vorne() && u.host.Vorne()->Name() == "AdresseForm"; }, [&] {
      gui::Form* daten = u.host.Vorne();
      ASSERT_TRUE(Warten([&] { return Aktiv() == Fenster(*daten)->winId(); }));
      Klick(daten->Finde<gui::Button>("Button3"));
      pruefen();
      daten->Close();
    });
    Klick(*h.Label6);  // "· Dienstgeber-Daten"
    // From the main window's own command, as the employee window calls it.
    Zustand().HilfeDateiName = "VersicherungsTraeger.txt";
    ASSERT_TRUE(Befehlstabelle().HilfeAnzeigen("INFO: Versicherungsträger", 20, 20));
    pruefen();
  });
}

// On a screen 800 pixels wide the report viewer, maximised, keeps its whole toolbar inside the
// window: what does not fit goes into a second row, above the report's lines.
TEST(Fenstermanager, BerichtsleisteAufSchmalemSchirm) { Innen("BerichtsleisteAufSchmalemSchirm", "800x600"); }
TEST_F(FenstermanagerInnen, BerichtsleisteAufSchmalemSchirm) {
  Starten([&](THauptmenue& h) {
    Schreib("varn.doc", "Dienstnehmer-Adressen DEMO\r\n____________________\r\nMaier Anna   Hauptstr. 1\r\n");
    GeneratorRegistrieren(generatoren::DNAdressenDrucken, [](const BerichtsAufruf&) { return BerichtsErgebnis{}; });
    Klick(*h.Label18);  // "· Dienstnehmer-Adressen"
    TDruOptForm* f = DruOptForm();
    ASSERT_NE(f, nullptr);
    Klick(*f->druckOK);
    TDruckShowForm* v = AktuellerBerichtViewer();
    ASSERT_NE(v, nullptr);
    QWidget* fenster = Fenster(*v);
    ASSERT_TRUE(Warten([&] { return fenster->isMaximized() && fenster->width() <= 800; }));
    QTest::qWait(300);
    QWidget* client = u.host.Widget(*v);
    const QRect innen = client->rect();
    int unten = 0;
    for (const char* name : {"SpeedButton13", "SpeedButton11", "SpeedButton3", "SpeedButton12", "SpeedButton4",
                             "SpeedButton7", "SpeedButton8", "SpeedButton10", "SpeedButton9", "Label1",
                             "SchriftgradComboBox", "Label4", "FontCombobox", "printLogoCheckBox", "Label2", "Label3",
                             "Label5", "SpeedButton5"}) {
      QWidget* w = u.host.Widget(v->Finde<gui::Control>(name));
      ASSERT_NE(w, nullptr) << name;
      EXPECT_TRUE(w->isVisible()) << name;
      EXPECT_TRUE(innen.contains(w->geometry())) << name << " " << w->geometry().x() << "+" << w->geometry().width()
                                                 << " in " << innen.width();
      unten = std::max(unten, w->geometry().bottom());
    }
    if (const char* ordner = std::getenv("TESSRA_BILDER"))  // a look at it: the whole screen
      fenster->screen()->grabWindow(0).save(QString(ordner) + "/Bericht-800.png", "PNG");
    EXPECT_GT(u.host.Widget(*v->ListBox1)->geometry().top(), unten);  // the lines start below the toolbar
    EXPECT_LE(u.host.Widget(*v->ListBox1)->geometry().bottom(), innen.bottom());
    v->Close();
  });
  GeneratorRegistrieren(generatoren::DNAdressenDrucken, {});
}

// The same from the employee window, which runs modally: its report shortcut opens the options
// window beside it.
TEST(Fenstermanager, OptionenAusDemPersonalfensterWeg) { Innen("OptionenAusDemPersonalfensterWeg"); }
TEST_F(FenstermanagerInnen, OptionenAusDemPersonalfensterWeg) {
  MitAbrechnung();
  Starten([&](THauptmenue& h) {
    Sobald([&] { return PersForm() && u.host.Vorne() == PersForm(); }, [&] {  // after the DEMO tip
      gui::Form* pers = PersForm();
      // The window of several hundred controls may take a while on a slow machine (the sanitizer run).
      ASSERT_TRUE(Warten([&] { return Aktiv() == Fenster(*pers)->winId(); }, 30000));
      Klick(pers->Finde<gui::Control>("SpeedButton10"));  // mBGM
      TDruOptForm* f = DruOptForm();
      ASSERT_NE(f, nullptr);
      ASSERT_TRUE(Vorne(*f));
      MbgmLaufenUndAnsehen(*f);
      SchliesstOhneLauf(*f, pers->Finde<gui::Control>("SpeedButton10"));
      pers->Close();
    });
    Klick(*h.Label5);  // "· Dienstnehmer und Abrechnung"
  });
}

// The employee window's boxes and fields where the clerk clicks them with the mouse: a click on
// the box of »geringf.Besch.« ticks it, its warning after the tick; »Ein-/Austritt« lies where it
// lay for the next employee, so a click at its right end goes into it and not into the field
// worked in before (»Familienstand«).
TEST(Fenstermanager, PersonalfensterKlicksTreffen) { Innen("PersonalfensterKlicksTreffen"); }
TEST_F(FenstermanagerInnen, PersonalfensterKlicksTreffen) {
  MitAbrechnung();
  Starten([&](THauptmenue& h) {
    Sobald([&] { return PersForm() && u.host.Vorne() == PersForm(); }, [&] {
      TPersForm* pers = PersForm();
      ASSERT_TRUE(Warten([&] { return Aktiv() == Fenster(*pers)->winId(); }));
      auto& famStand = pers->Finde<gui::Edit>("FamStandEdit");
      auto& eintritt = pers->Finde<gui::Edit>("EintrittsDatumEdit");
      QWidget* w = u.host.Widget(eintritt);
      const int breite = w->width();  // as laid out
      for (gui::SpeedButton* dn : {pers->SpeedButton17, pers->SpeedButton15}) {
        Klick(*dn);  // the first employee, then the next
        Klick(famStand);
        ASSERT_TRUE(Warten([&] { return famStand.Focused(); })) << dn->Name();
        KlickAuf(w->mapToGlobal(QPoint(breite - 12, w->height() / 2)));
        EXPECT_TRUE(Warten([&] { return eintritt.Focused(); })) << dn->Name();
      }
      auto& geringf = pers->Finde<gui::CheckBox>("GeringfCheckBox");
      ASSERT_FALSE(geringf.Checked());
      QWidget* g = u.host.Widget(geringf);
      KlickAuf(g->mapToGlobal(QPoint(7, g->height() / 2)));  // on the box, not its text
      EXPECT_TRUE(Warten([&] { return geringf.Checked(); }));
      EXPECT_TRUE(Warten([&] {
        return std::any_of(benutzer.texte.begin(), benutzer.texte.end(),
                           [](const std::string& t) { return t.rfind("Wichtiger Hinweis: bei mehr als", 0) == 0; });
      }));
      EXPECT_TRUE(geringf.Checked());
      benutzer.antworten = {"Nein"};  // "Änderungen am Dienstnehmer speichern?"
      pers->Close();
    });
    Klick(*h.Label5);  // "· Dienstnehmer und Abrechnung"
  });
}

// The start guide stays above its own program's windows only: "Jahr 2022 bearbeiten ..." starts
// the other edition, whose window (its first question) lies above the guide, while the guide stays
// above its own main window.
TEST(Fenstermanager, AssistentNurUeberEigenenFenstern) { Innen("AssistentNurUeberEigenenFenstern"); }
TEST_F(FenstermanagerInnen, AssistentNurUeberEigenenFenstern) {
  const fs::path vorjahr = fs::path(TESSRA_PROGRAMME) / "Tessra2022";
  ASSERT_TRUE(fs::exists(vorjahr)) << vorjahr;
  Schreib("Programme.cfg", "Tessra2022.exe=" + vorjahr.string() + "\n");
  qt::QtShell shell;
  Dienste().shell = &shell;
  const unsigned long eigenePid = ::getpid();
  auto pidVon = [](unsigned long id) -> unsigned long {
    QProcess p;
    p.start("xprop", {"-id", QString::number(id), "_NET_WM_PID"});
    p.waitForFinished(5000);
    std::string t = p.readAllStandardOutput().toStdString();
    size_t g = t.find('=');
    return g == std::string::npos ? 0 : std::stoul(t.substr(g + 1));
  };
  unsigned long fremd = 0;
  Starten([&](THauptmenue& h) {
    h.StartAssistent1->BenutzerKlick();  // "Start-Assistent" with its note
    ASSERT_NE(StartAssistentForm, nullptr);
    unsigned long guide = Fenster(*StartAssistentForm)->winId(), haupt = Fenster(h)->winId();
    ASSERT_TRUE(Warten([&] { return Aktiv() == haupt || Aktiv() == guide; }));
    EXPECT_TRUE(Warten([&] { return Hoehe(guide) > Hoehe(haupt) && Hoehe(guide) + 1 == int(Stapel().size()); }))
        << StapelText();
    h.VorJahrBearbeiten->BenutzerKlick();  // "Jahr 2022 bearbeiten ...": its note, then the other edition
    // The other program's first window takes the input.
    ASSERT_TRUE(Warten([&] { return (fremd = Aktiv()) && pidVon(fremd) != eigenePid; }, 30000)) << StapelText();
    EXPECT_TRUE(Warten([&] { return Hoehe(fremd) > Hoehe(guide); })) << StapelText();
    EXPECT_TRUE(Hoehe(guide) > Hoehe(haupt)) << StapelText();
    Beenden(pid_t(pidVon(fremd)));
    // Back in this program the guide is above its windows again.
    QTest::mouseClick(Fenster(h), Qt::LeftButton, {}, QPoint(5, 5));
    Fenster(h)->activateWindow();
    EXPECT_TRUE(Warten([&] { return Hoehe(guide) + 1 == int(Stapel().size()); })) << StapelText();
    StartAssistentForm->Close();
  });
  Dienste().shell = &u.shell;
  EXPECT_NE(fremd, 0u);
}

// "Abbrechen" at the login, by a click and by Esc, ends the program without a word: no message
// that the password was wrong, no main window.
TEST(Fenstermanager, AnmeldungAbbrechenOhneMeldung) { Innen("AnmeldungAbbrechenOhneMeldung"); }
TEST_F(FenstermanagerInnen, AnmeldungAbbrechenOhneMeldung) {
  Zustand().Kennwort = "GeHeim";
  EinstellungenSpeichern();
  for (bool perTaste : {false, true}) {
    SCOPED_TRACE(perTaste ? "Esc" : "Abbrechen");
    bool angemeldet = false;
    Sobald([&] { return u.host.Vorne() && u.host.Vorne()->Name() == "PasswordDlg"; }, [&] {
      gui::Form* anmelden = u.host.Vorne();
      ASSERT_TRUE(Warten([&] { return Aktiv() == Fenster(*anmelden)->winId(); })) << StapelText();
      Klick(anmelden->Finde<gui::Edit>("Password"));
      Taste("x");  // a password begun
      if (perTaste)
        Taste("Escape");
      else
        Klick(anmelden->Finde<gui::Button>("CancelBtn"));
    });
    Startfenster s;
    ModuleEinrichten(s);
    EXPECT_EQ(TessraStarten(s, [&](gui::Form&) { angemeldet = true; }), 0);
    EXPECT_FALSE(angemeldet);
    test::StartfensterFreigeben();
  }
  EXPECT_TRUE(benutzer.texte.empty()) << benutzer.texte.front();
}

// "bis Mon" typed before "von Mon" stays: months 1 to 6 asked for the wage-tax summary, which is
// made month by month, get its message instead of January alone without a word.
TEST(Fenstermanager, BisMonatBleibtGetippt) { Innen("BisMonatBleibtGetippt"); }
TEST_F(FenstermanagerInnen, BisMonatBleibtGetippt) {
  MitAbrechnung();
  Starten([&](THauptmenue& h) {
    Klick(*h.Label11);  // "· Lohnsteuer DB DZ Kommunalsteuer", proposing May to May
    TDruOptForm* f = DruOptForm();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(Vorne(*f));
    ASSERT_EQ(f->AbfrageMonatBisEdit->Text(), "5");
    for (auto [feld, monat] : {std::pair{f->AbfrageMonatBisEdit, "6"}, std::pair{f->AbfrageMonatVonEdit, "1"}}) {
      Klick(*feld);
      Taste("ctrl+a");
      Taste(monat);
    }
    EXPECT_EQ(f->AbfrageMonatVonEdit->Text(), "1");
    EXPECT_EQ(f->AbfrageMonatBisEdit->Text(), "6");
    benutzer.antworten = {"OK", "Nein"};  // the message; no list of the employees without a run
    Klick(*f->druckOK);
    TDruckShowForm* v = nullptr;
    ASSERT_TRUE(Warten([&] { return (v = AktuellerBerichtViewer()) && Fenster(*v)->isVisible(); })) << StapelText();
    Klick(*v->SpeedButton5);  // "Bericht schließen"
  });
  EXPECT_NE(std::find(benutzer.texte.begin(), benutzer.texte.end(), "Dieser Bericht ist monatlich zu erstellen!"),
            benutzer.texte.end());
}

// The start guide never lies over the window its step sends the user to. On a screen 1024 wide
// the guide at the main window's right edge would cover the OK of "Optionen für Bericht", which
// step 4 asks the user to click: the options window opened lies in front of it; the guide clicked
// comes forward, the options window clicked comes forward again and takes the click on OK. The
// main window clicked brings the guide back above it.
TEST(Fenstermanager, AssistentLiegtNieUeberDenOptionen) { Innen("AssistentLiegtNieUeberDenOptionen", "1024x768"); }
TEST_F(FenstermanagerInnen, AssistentLiegtNieUeberDenOptionen) {
  MitAbrechnung();
  Starten([&](THauptmenue& h) {
    h.StartAssistent1->BenutzerKlick();  // "Start-Assistent" with its note
    ASSERT_NE(StartAssistentForm, nullptr);
    TStartAssistentForm& g = *StartAssistentForm;
    const unsigned long guide = Fenster(g)->winId(), haupt = Fenster(h)->winId();
    ASSERT_TRUE(Warten([&] { return Hoehe(guide) > Hoehe(haupt) && (Aktiv() == haupt || Aktiv() == guide); }))
        << StapelText();
    Klick(*g.Label6);  // step 4: "Lohn- Gehaltszettel", then [OK]
    EXPECT_EQ(g.AssistentSchritt, 4);
    Klick(*h.Label8);  // "· Lohn- Gehaltszettel"
    TDruOptForm* f = DruOptForm();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(Vorne(*f));
    const unsigned long optionen = Fenster(*f)->winId();
    const QRect ok(u.host.Widget(*f->druckOK)->mapToGlobal(QPoint(0, 0)), u.host.Widget(*f->druckOK)->size());
    ASSERT_TRUE(Rahmen(Fenster(g)).intersects(ok)) << "the guide lies elsewhere: nothing to show here";

    // The user clicks the guide where the options window leaves it free, then the options window.
    const QRect frei = Rahmen(Fenster(g)).adjusted(Rahmen(Fenster(*f)).right() - Rahmen(Fenster(g)).left() + 10, 40,
                                                    -5, -40);
    ASSERT_FALSE(frei.isEmpty());
    KlickAuf(frei.center());
    EXPECT_TRUE(Warten([&] { return Aktiv() == guide && Hoehe(guide) > Hoehe(optionen); })) << StapelText();
    Klick(*f->DruckErgebnis);
    ASSERT_TRUE(Vorne(*f));
    benutzer.antworten = {"Nein"};  // no list of the employee without a run
    Klick(*f->druckOK);
    TDruckShowForm* v = nullptr;
    ASSERT_TRUE(Warten([&] { return (v = AktuellerBerichtViewer()) && Fenster(*v)->isVisible(); })) << StapelText();
    EXPECT_TRUE(Warten([&] { return Hoehe(Fenster(*v)->winId()) > Hoehe(guide); })) << StapelText();
    Klick(*v->SpeedButton5);  // "Bericht schließen"
    KlickAuf(Fenster(h)->mapToGlobal(QPoint(4, Fenster(h)->height() / 2)));  // its left edge
    EXPECT_TRUE(Warten([&] { return Hoehe(guide) + 1 == int(Stapel().size()); })) << StapelText();
    g.Close();
  });
}

}  // namespace
}  // namespace tessra
#endif
