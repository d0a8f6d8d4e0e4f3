#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QToolButton>
#include <QComboBox>
#include <QDateEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include "platform/Attrappen.h"
#include "platform/qt/QtDienste.h"
#include "platform/qt/QtFormularHost.h"
#include "tests/hilfen/QtUmgebung.h"

using namespace tessra;
using namespace tessra::gui;

namespace {

QApplication& App() { return test::QtAnwendung(); }
using test::QtUmgebung;

// A window with the kinds of controls the program's windows use.
class TMusterForm : public Form {
 public:
  TMusterForm() : Form("MusterForm") {
    SetCaption("Dienstgeber-Daten für Österreich");
    SetBounds(0, 0, 420, 260);
    SetBorderStyle(Rahmenart::Dialog);
    auto* menu = Neu<MainMenu>("MainMenu1");
    SetMenu(menu);
    auto* datei = menu->Neu("Datei1", "&Dienstgeber");
    datei->Neu("neu1", "neu", "Ctrl+N");
    datei->Neu("N1", "-");
    datei->Neu("Beenden1", "B&eenden");
    menu->Neu("Hilfe1", "&Hilfe")->Neu("Handbuch1", "&Handbuch", "F1");
    auto* l = Neu<Label>("Label1", this, 10, 12, 80, 13);
    l->SetCaption("Straße:");
    StrasseEdit = Neu<Edit>("StrasseEdit", this, 100, 8, 200, 21);
    StrasseEdit->SetHint("Straße und Hausnummer");
    StrasseEdit->SetShowHint(true);
    auto* l2 = Neu<Label>("Label2", this, 10, 40, 80, 13);
    l2->SetCaption("Kennwort:");
    Password = Neu<Edit>("Password", this, 100, 36, 120, 21);
    Password->SetPasswordChar("*");
    Password->SetTabOrder(1);
    WeiblichCheckBox = Neu<CheckBox>("weiblichCheckBox", this, 100, 64, 150, 17);
    WeiblichCheckBox->SetCaption("weiblich (Ärztin)");
    WeiblichCheckBox->SetTabOrder(2);
    AnredeComboBox = Neu<ComboBox>("AnredeComboBox", this, 100, 88, 120, 21);
    AnredeComboBox->SetItems({"Frau", "Herr", "Dr.", "Mag.", "DI.", "Ing.", "Firma"});
    AnredeComboBox->SetTabOrder(3);
    Panel1 = Neu<Panel>("Panel1", this, 240, 36, 170, 80);
    Panel1->SetColor(clWhite);
    Panel1->SetBevelOuter(PanelRand::Vertieft);
    auto* link = Neu<Label>("Label5", Panel1, 8, 8, 150, 13);
    link->SetCaption("· Dienstnehmer und Abrechnung");
    link->SetFontColor(clNavy);
    link->SetCursor(Mauszeiger::Hand);
    auto* link2 = Neu<Label>("Label6", Panel1, 8, 28, 150, 13);
    link2->SetCaption("· Lohnsteuer DB DZ Kommunalsteuer");
    link2->SetFontColor(clMaroon);
    link2->SetFontBold(true);
    Liste = Neu<ListBox>("ListBox1", this, 10, 120, 220, 60);
    Liste->SetItems({"1 Müller Jürgen", "2 Öztürk Ümran", "3 Weiß Günther"});
    Liste->SetFontName("Courier New");
    Liste->SetTabOrder(4);
    OKBtn = Neu<Button>("OKBtn", this, 240, 150, 80, 25);
    OKBtn->SetCaption("&Übernehmen");
    OKBtn->SetModalResult(mrOk);
    OKBtn->SetTabOrder(5);
    auto* abbr = Neu<Button>("CancelBtn", this, 330, 150, 80, 25);
    abbr->SetCaption("&Abbrechen");
    abbr->SetModalResult(mrCancel);
    abbr->SetCancel(true);
    abbr->SetTabOrder(6);
    Status = Neu<StatusBar>("StatusBar1");
    Status->SetSimpleText("Hinweis: Füllen Sie bitte alle Felder aus");
    StrasseEdit->OnChange = [this] { ++aenderungen; };
    StrasseEdit->OnExit = [this] {
      ++austritte;
      if (StrasseEdit->Text() == "?") {
        MeldungZeigen("Straße fehlt");
        StrasseEdit->SetFocus();
      }
    };
    WeiblichCheckBox->OnClick = [this] { ++klicks; };
  }
  Edit *StrasseEdit, *Password;
  CheckBox* WeiblichCheckBox;
  ComboBox* AnredeComboBox;
  Panel* Panel1;
  ListBox* Liste;
  Button* OKBtn;
  StatusBar* Status;
  int aenderungen = 0, austritte = 0, klicks = 0;
};

// A name of this process's own, for folders in the shared temporary folder.
QString ProzessName(const char* name) { return QString("%1_%2").arg(name).arg(QCoreApplication::applicationPid()); }

// A click as the window system delivers it (through the modality checks).
void FensterKlick(QWidget* w) {
  QWidget* fenster = w->window();
  QPoint p = w->mapTo(fenster, w->rect().center());
  QTest::mouseClick(fenster->windowHandle(), Qt::LeftButton, {}, p);
  QApplication::processEvents();
}

}  // namespace

TEST(QtRenderer, TippenErreichtModellUndProgrammAenderungDasWidget) {
  QtUmgebung u;
  auto f = Erzeuge<TMusterForm>();
  f->Show();
  auto* le = qobject_cast<QLineEdit*>(u.host.Widget(*f->StrasseEdit));
  ASSERT_NE(le, nullptr);
  EXPECT_EQ(le->geometry(), QRect(100, 8, 200, 21));
  EXPECT_EQ(le->toolTip(), "Straße und Hausnummer");

  // The user's typing reaches the model, one change event per character.
  QTest::mouseClick(le, Qt::LeftButton);
  EXPECT_TRUE(f->StrasseEdit->Focused());
  QTest::keyClicks(le, "Hauptstraße 1");
  EXPECT_EQ(f->StrasseEdit->Text(), "Hauptstraße 1");
  EXPECT_EQ(f->aenderungen, 13);
  QTest::keyClick(le, Qt::Key_Backspace);
  EXPECT_EQ(f->StrasseEdit->Text(), "Hauptstraße ");
  EXPECT_EQ(le->text(), "Hauptstraße ");

  // Program changes reach the widgets.
  f->StrasseEdit->SetText("Ringstraße 5");
  EXPECT_EQ(le->text(), "Ringstraße 5");
  f->WeiblichCheckBox->SetChecked(true);
  EXPECT_TRUE(qobject_cast<QCheckBox*>(u.host.Widget(*f->WeiblichCheckBox))->isChecked());
  EXPECT_EQ(f->klicks, 1);
  f->AnredeComboBox->SetText("Mag.");
  auto* co = qobject_cast<QComboBox*>(u.host.Widget(*f->AnredeComboBox));
  EXPECT_EQ(co->currentText(), "Mag.");
  f->OKBtn->SetEnabled(false);
  EXPECT_FALSE(u.host.Widget(*f->OKBtn)->isEnabled());
  f->Panel1->SetVisible(false);
  EXPECT_FALSE(u.host.Widget(*f->Panel1)->isVisible());
  f->Liste->SetItemIndex(2);
  EXPECT_EQ(qobject_cast<QListWidget*>(u.host.Widget(*f->Liste))->currentRow(), 2);

  // A click on the tick box: focus moves (exit handler once), state toggles, OnClick runs.
  auto* cb = u.host.Widget(*f->WeiblichCheckBox);
  QTest::mouseClick(cb, Qt::LeftButton, {}, QPoint(5, cb->height() / 2));
  EXPECT_FALSE(f->WeiblichCheckBox->Checked());
  EXPECT_EQ(f->klicks, 2);
  EXPECT_EQ(f->austritte, 1);

  // The user's choice in the combo box runs OnChange; the program's did not.
  int comboAenderungen = 0;
  f->AnredeComboBox->OnChange = [&] { ++comboAenderungen; };
  f->AnredeComboBox->SetItemIndex(0);
  EXPECT_EQ(comboAenderungen, 0);
  emit co->activated(1);
  EXPECT_EQ(f->AnredeComboBox->Text(), "Herr");
  EXPECT_EQ(comboAenderungen, 1);
  f->Hide();
}

TEST(QtRenderer, MeldungImExitHandlerOhneFokusSchleife) {
  QtUmgebung u;
  auto f = Erzeuge<TMusterForm>();
  f->Show();
  auto* le = u.host.Widget(*f->StrasseEdit);
  auto* pw = u.host.Widget(*f->Password);
  QTest::mouseClick(le, Qt::LeftButton);
  f->StrasseEdit->SetText("?");
  // Leaving the field shows a message and puts the focus back: the press on the other field is dropped.
  QTest::mouseClick(pw, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_TRUE(f->StrasseEdit->Focused());
  EXPECT_EQ(f->austritte, 1);
  EXPECT_EQ(u.dialoge.Meldungen(), std::vector<std::string>{"Straße fehlt"});
  // Tab moves on through the model once the field is acceptable.
  f->StrasseEdit->SetText("Gasse 1");
  QTest::keyClick(le, Qt::Key_Tab);
  EXPECT_TRUE(f->Password->Focused());
  EXPECT_EQ(f->austritte, 2);
  f->Hide();
}

TEST(QtRenderer, ModalesFensterInEigenerSchleife) {
  QtUmgebung u;
  auto f = Erzeuge<TMusterForm>();
  QTimer::singleShot(0, [&] {
    QTest::keyClicks(u.host.Widget(*f->Password), "geheim");
    QTest::mouseClick(u.host.Widget(*f->OKBtn), Qt::LeftButton);
  });
  EXPECT_EQ(f->ShowModal(), mrOk);
  EXPECT_EQ(f->Password->Text(), "geheim");
  EXPECT_FALSE(u.host.Fenster(*f)->isVisible());
  // Escape answers the cancel button; the close box answers mrCancel too.
  QTimer::singleShot(0, [&] { QTest::keyClick(u.host.Widget(*f->StrasseEdit), Qt::Key_Escape); });
  EXPECT_EQ(f->ShowModal(), mrCancel);
  QTimer::singleShot(0, [&] { u.host.Fenster(*f)->close(); });
  EXPECT_EQ(f->ShowModal(), mrCancel);
}

TEST(QtRenderer, TimerLaeuftAufQTimer) {
  QtUmgebung u;
  Form f("TimerForm");
  auto* t = f.Neu<Timer>("Timer1");
  t->SetEnabled(false);
  t->SetInterval(10);
  int ticks = 0;
  t->OnTimer = [&] {
    ++ticks;
    f.Close();
  };
  QTimer::singleShot(0, [&] { t->SetEnabled(true); });
  EXPECT_EQ(f.ShowModal(), mrCancel);
  EXPECT_EQ(ticks, 1);
}

TEST(QtRenderer, MenueUndBildAlsPng) {
  QtUmgebung u;
  auto f = Erzeuge<TMusterForm>();
  f->Show();
  QApplication::processEvents();
  auto* fenster = qobject_cast<QMainWindow*>(u.host.Fenster(*f));
  ASSERT_NE(fenster, nullptr);
  auto aktionen = fenster->menuBar()->actions();
  ASSERT_EQ(aktionen.size(), 2);
  EXPECT_EQ(aktionen[0]->text(), "&Dienstgeber");
  int handbuch = 0;
  f->Finde<MenuItem>("Handbuch1").OnClick = [&] { ++handbuch; };
  aktionen[1]->menu()->actions()[0]->trigger();
  EXPECT_EQ(handbuch, 1);
  // Links: a click runs OnClick, a double click OnDblClick.
  int linkKlick = 0, linkDoppel = 0;
  auto& link = f->Finde<Label>("Label5");
  link.OnClick = [&] { ++linkKlick; };
  link.OnDblClick = [&] { ++linkDoppel; };
  QTest::mouseClick(u.host.Widget(link), Qt::LeftButton);
  EXPECT_EQ(linkKlick, 1);
  QTest::qWait(QApplication::doubleClickInterval() + 50);
  QTest::mouseDClick(u.host.Widget(link), Qt::LeftButton);
  EXPECT_EQ(linkDoppel, 1);
  EXPECT_LE(linkKlick, 2);
  auto* label = qobject_cast<QLabel*>(u.host.Widget(f->Finde<Label>("Label1")));
  EXPECT_EQ(label->text(), "Straße:");
  EXPECT_EQ(f->Height(), 260);  // the menu bar lies outside the client area
  auto* status = u.host.Widget(*f->Status);
  EXPECT_TRUE(status->isVisible());
  EXPECT_EQ(status->geometry(), QRect(0, 241, 420, 19));
  QPixmap bild = fenster->grab();
  QString ziel = QDir::current().filePath("MusterForm.png");
  EXPECT_TRUE(bild.save(ziel));
  f->Hide();
}

TEST(QtDienste, EinzelinstanzUndPdfDrucker) {
  App();
  // A folder of this process: test runs side by side on one machine must not share the lock.
  QString laufzeit = QDir::temp().filePath(ProzessName("tessra_laufzeit"));
  qputenv("XDG_RUNTIME_DIR", laufzeit.toUtf8());
  QDir().mkpath(laufzeit);
  QFile::setPermissions(laufzeit, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  {
    qt::QtEinzelinstanz erste, zweite, andere;
    EXPECT_TRUE(erste.Sperren("Tessra 2023"));
    EXPECT_FALSE(zweite.Sperren("Tessra 2023"));
    EXPECT_TRUE(andere.Sperren("Tessra 2022"));
    EXPECT_NE(erste.Pfad().find("tessra_laufzeit"), std::string::npos);
  }
  {
    qt::QtEinzelinstanz danach;
    EXPECT_TRUE(danach.Sperren("Tessra 2023"));
  }
  QDir(laufzeit).removeRecursively();

  QString pdf = QDir::temp().filePath(ProzessName("tessra_probe") + ".pdf");
  QFile::remove(pdf);
  qt::PdfDrucker drucker(pdf.toStdString());
  auto auftrag = drucker.Beginnen("Bericht", false);
  ASSERT_TRUE(auftrag);
  EXPECT_NEAR(auftrag->SeitenBreiteMm(), 210, 25);
  DruckSchrift s{"Courier New", 10, true};
  EXPECT_GT(auftrag->TextBreiteMm(s, "Lohnzettel"), 10);
  auftrag->Text(20, 20, s, "Lohn- und Gehaltszettel Jänner 2023");
  auftrag->NeueSeite();
  auftrag->Text(20, 20, {}, "Seite 2");
  EXPECT_TRUE(auftrag->Beenden());
  QFile datei(pdf);
  ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
  QByteArray inhalt = datei.readAll();
  EXPECT_TRUE(inhalt.startsWith("%PDF"));
  EXPECT_EQ(inhalt.count("/Type /Page\n") + inhalt.count("/Type /Page\r"), 2);
  EXPECT_FALSE(drucker.FesteSchriften().empty());
  datei.close();
  QFile::remove(pdf);
}

TEST(QtDienste, ProgrammStartMitArgumentlisteOhneShell) {
  App();
  QDir ordner(QDir::temp().filePath(ProzessName("tessra_start")));
  ordner.removeRecursively();
  QDir().mkpath(ordner.path());
  // Blanks, quotes and ";" stay inside the one argument: no shell splits or runs anything.
  QString name = ordner.filePath("\"DEMO\" 7; touch x");
  qt::QtShell shell;
  ASSERT_TRUE(shell.ProgrammStarten("touch", {name.toStdString()}));
  for (int i = 0; i < 200 && !QFile::exists(name); ++i) QTest::qWait(10);
  EXPECT_TRUE(QFile::exists(name));
  EXPECT_FALSE(QFile::exists(ordner.filePath("x")));
  EXPECT_FALSE(QFile::exists("x"));
  EXPECT_FALSE(shell.Oeffnen(ordner.filePath("fehlt.pdf").toStdString()));
  ordner.removeRecursively();
}

TEST(QtRenderer, GrosseListeWirdEinmalAufgebaut) {
  QtUmgebung u;
  Form f("DruckShowForm");
  f.SetBounds(0, 0, 600, 400);
  auto* liste = f.Neu<ListBox>("ListBox1", nullptr, 0, 0, 600, 400);
  f.Show();
  QElapsedTimer uhr;
  uhr.start();
  for (int i = 0; i < 10000; ++i) liste->AddItem("Zeile " + std::to_string(i));
  liste->SetItemIndex(0);
  QApplication::processEvents();
  auto* w = qobject_cast<QListWidget*>(u.host.Widget(*liste));
  EXPECT_EQ(w->count(), 10000);
  EXPECT_EQ(w->currentRow(), 0);
  EXPECT_EQ(w->item(9999)->text(), "Zeile 9999");
  EXPECT_LT(uhr.elapsed(), 3000);
  liste->ClearItems();
  QApplication::processEvents();
  EXPECT_EQ(w->count(), 0);
  f.Hide();
}

TEST(QtRenderer, MemoUndDatumInBeideRichtungen) {
  QtUmgebung u;
  Form f("NotizForm");
  f.SetBounds(0, 0, 300, 200);
  auto* memo = f.Neu<Memo>("Memo1", nullptr, 0, 0, 300, 150);
  auto* datum = f.Neu<DatePicker>("DateTimePicker1", nullptr, 0, 160, 120, 21);
  int memoAenderungen = 0, datumAenderungen = 0;
  memo->OnChange = [&] { ++memoAenderungen; };
  datum->OnChange = [&] { ++datumAenderungen; };
  f.Show();
  memo->SetLines({"Erste Zeile", "Zweite Zeile"});
  auto* pe = qobject_cast<QPlainTextEdit*>(u.host.Widget(*memo));
  EXPECT_EQ(pe->toPlainText(), "Erste Zeile\nZweite Zeile");
  pe->appendPlainText("Dritte");  // as the user's editing arrives
  EXPECT_EQ(memo->Lines().size(), 3u);
  EXPECT_EQ(memoAenderungen, 2);
  datum->SetDate({2023, 2, 28});
  auto* de = qobject_cast<QDateEdit*>(u.host.Widget(*datum));
  EXPECT_EQ(de->date(), QDate(2023, 2, 28));
  EXPECT_EQ(datumAenderungen, 0);
  de->setDate(QDate(2023, 3, 1));
  EXPECT_EQ(datum->Text(), "01.03.2023");
  EXPECT_EQ(datumAenderungen, 1);
  f.Hide();
}

TEST(QtRenderer, KlickInsDatumsfeldGibtIhmDenFokus) {
  QtUmgebung u;
  Form f("LoeschForm");
  f.SetBounds(0, 0, 300, 120);
  auto* name = f.Neu<Edit>("Edit1", nullptr, 10, 10, 120, 21);
  auto* datum = f.Neu<DatePicker>("DateTimePicker1", nullptr, 10, 50, 120, 21);
  datum->SetDate({2019, 12, 31});
  f.Show();
  QWidget* fenster = u.host.Widget(*name)->window();
  fenster->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(fenster));
  QTest::mouseClick(u.host.Widget(*name), Qt::LeftButton);
  ASSERT_TRUE(name->Focused());
  auto* de = qobject_cast<QDateEdit*>(u.host.Widget(*datum));
  auto* le = de->findChild<QLineEdit*>();
  ASSERT_NE(le, nullptr);
  // A click into the year of the text; the arrow key the user presses goes to the field.
  QTest::mouseClick(le, Qt::LeftButton, {}, QPoint(le->width() - 12, le->height() / 2));
  EXPECT_TRUE(datum->Focused());
  ASSERT_TRUE(de->hasFocus());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
  EXPECT_EQ(datum->Text(), "31.12.2020");
  f.Hide();
}

TEST(QtRenderer, TabInDasFreitextfeldWaehltSeinenTextAus) {
  QtUmgebung u;
  Form f("AdresseForm");
  f.SetBounds(0, 0, 300, 120);
  auto* anrede = f.Neu<ComboBox>("AnredeComboBox", nullptr, 10, 10, 120, 21);
  anrede->SetItems({"Frau", "Herr", "Firma"});
  anrede->SetText("Firma");
  auto* name = f.Neu<Edit>("NameEdit", nullptr, 10, 50, 120, 21);
  name->SetTabOrder(1);
  name->SetText("Huber");
  f.Show();
  QWidget* fenster = u.host.Widget(*name)->window();
  fenster->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(fenster));
  QTest::mouseClick(u.host.Widget(*name), Qt::LeftButton);
  ASSERT_TRUE(name->Focused());
  // Shift+Tab back into the box and type: the new text replaces the old one.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
  ASSERT_TRUE(anrede->Focused());
  QTest::keyClicks(QApplication::focusWidget(), "Herr");
  EXPECT_EQ(anrede->Text(), "Herr");
  // And Tab on into the text field: the same there.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_TRUE(name->Focused());
  QTest::keyClicks(QApplication::focusWidget(), "Maier");
  EXPECT_EQ(name->Text(), "Maier");
  f.Hide();
}

// Enter in a free-text box reaches its key handler (a typed number taken on Enter), as in a text
// field, while the window has no default button; a field without a frame is drawn without one.
TEST(QtRenderer, EingabetasteImFreitextfeldUndFeldOhneRahmen) {
  QtUmgebung u;
  Form f("PersForm");
  f.SetBounds(0, 0, 300, 120);
  auto* liste = f.Neu<ComboBox>("PersonalNrComboBox", nullptr, 10, 10, 120, 21);
  std::vector<std::string> eingaben;
  liste->OnKeyPress = [&](char32_t& t) {
    if (t == '\r') eingaben.push_back(liste->Text());
  };
  auto* ohne = f.Neu<Edit>("JahressechstelEdit", nullptr, 10, 50, 120, 21);
  ohne->SetBorderStyle(Rahmenart::Keiner);
  auto* mit = f.Neu<Edit>("NameEdit", nullptr, 10, 80, 120, 21);
  f.Show();
  QWidget* fenster = u.host.Widget(*liste)->window();
  fenster->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(fenster));
  QTest::mouseClick(static_cast<QComboBox*>(u.host.Widget(*liste))->lineEdit(), Qt::LeftButton);
  ASSERT_TRUE(liste->Focused());
  QTest::keyClicks(QApplication::focusWidget(), "12");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(eingaben, std::vector<std::string>{"12"});
  EXPECT_FALSE(static_cast<QLineEdit*>(u.host.Widget(*ohne))->hasFrame());
  EXPECT_TRUE(static_cast<QLineEdit*>(u.host.Widget(*mit))->hasFrame());
  f.Hide();
}

TEST(QtRenderer, FensterNebenModalemFensterBleibtBedienbar) {
  QtUmgebung u;
  Form haupt("HauptForm"), dialog("PersForm"), kalender("KalenderForm");
  auto* hauptKnopf = haupt.Neu<Button>("Button1", nullptr, 0, 0, 50, 20);
  int hauptKlicks = 0;
  hauptKnopf->OnClick = [&] { ++hauptKlicks; };
  haupt.Show();
  auto* knopf = kalender.Neu<Button>("Button1", nullptr, 0, 0, 50, 20);
  int klicks = 0;
  knopf->OnClick = [&] { ++klicks; };
  QTimer::singleShot(0, [&] {
    kalender.Show();  // from within the modal window
    QApplication::processEvents();
    FensterKlick(u.host.Widget(*knopf));
    FensterKlick(u.host.Widget(*hauptKnopf));  // blocked by the modal window
    dialog.Close();
  });
  EXPECT_EQ(dialog.ShowModal(), mrCancel);
  EXPECT_EQ(klicks, 1);
  EXPECT_TRUE(u.host.Fenster(kalender)->isVisible());
  EXPECT_EQ(hauptKlicks, 0);
  FensterKlick(u.host.Widget(*hauptKnopf));
  EXPECT_EQ(hauptKlicks, 1);
  kalender.Hide();
  haupt.Hide();
}

TEST(QtRenderer, EchteMeldungImExitHandlerNurEinmal) {
  QtUmgebung u;
  qt::QtDialoge echt;
  Dienste().dialoge = &echt;
  auto f = Erzeuge<TMusterForm>();
  f->Show();
  int boxen = 0;
  QTimer schliesser;
  QObject::connect(&schliesser, &QTimer::timeout, [&] {
    if (QWidget* m = QApplication::activeModalWidget()) {
      ++boxen;
      QTest::keyClick(m, Qt::Key_Return);
    }
  });
  schliesser.start(20);
  FensterKlick(u.host.Widget(*f->StrasseEdit));
  f->StrasseEdit->SetText("?");
  FensterKlick(u.host.Widget(*f->Password));  // the exit handler shows the real box and keeps the focus
  QTest::qWait(300);
  EXPECT_EQ(boxen, 1);
  EXPECT_EQ(f->austritte, 1);
  EXPECT_TRUE(f->StrasseEdit->Focused());
  schliesser.stop();
  f->Hide();
}

TEST(QtRenderer, FokusAufEinerListeWaehltNichtsAus) {
  QtUmgebung u;
  Form f("ListenForm");
  f.SetBounds(0, 0, 300, 200);
  auto* liste = f.Neu<ListBox>("ListBox1", nullptr, 10, 10, 200, 100);
  liste->SetItems({"DEMO.ABR", "MUSTER.ABR", "WEG.ABR"});
  auto* knopf = f.Neu<Button>("Button1", nullptr, 10, 120, 80, 25);
  knopf->SetCaption("OK");
  std::vector<int> klicks;
  liste->OnClick = [&] { klicks.push_back(liste->ItemIndex()); };
  // The list is the first control: it gets the focus when the window appears, and nothing is chosen.
  f.Show();
  QApplication::processEvents();
  auto* q = qobject_cast<QListWidget*>(u.host.Widget(*liste));
  ASSERT_NE(q, nullptr);
  EXPECT_TRUE(liste->Focused());
  EXPECT_EQ(liste->ItemIndex(), -1);
  EXPECT_TRUE(klicks.empty());
  // Going there with Tab chooses nothing either.
  knopf->SetFocus();
  QTest::keyClick(u.host.Widget(*knopf), Qt::Key_Tab);
  QApplication::processEvents();
  EXPECT_EQ(liste->ItemIndex(), -1);
  EXPECT_TRUE(klicks.empty());
  // A click on a row chooses that row, once.
  knopf->SetFocus();
  QApplication::processEvents();
  QTest::mouseClick(q->viewport(), Qt::LeftButton, {}, q->visualItemRect(q->item(1)).center());
  QApplication::processEvents();
  EXPECT_EQ(liste->ItemIndex(), 1);
  EXPECT_EQ(klicks, std::vector<int>{1});
  f.Hide();
}

TEST(QtRenderer, FehlerImHandlerOhneEchtesFenster) {
  QtUmgebung u;
  auto f = Erzeuge<TMusterForm>();
  f->Show();
  int echte = 0;
  QTimer waechter;
  QObject::connect(&waechter, &QTimer::timeout, [&] {
    if (QWidget* m = QApplication::activeModalWidget()) {
      ++echte;
      m->close();
    }
  });
  waechter.start(20);
  // A question the test did not expect fails it through the stand-in; no real box waits for a user.
  f->OKBtn->OnClick = [] { FrageJaNein("Wirklich?"); };
  FensterKlick(u.host.Widget(*f->OKBtn));
  QTest::qWait(100);
  EXPECT_EQ(echte, 0);
  EXPECT_EQ(u.dialoge.Fehler().size(), 1u);
  waechter.stop();
  f->Hide();
}

TEST(QtRenderer, VerschachtelteModaleFensterUndFehlerBeimSchliessen) {
  QtUmgebung u;
  auto haupt = Erzeuge<TMusterForm>();
  Form dialog("DialogForm");
  dialog.SetBounds(0, 0, 200, 100);
  auto* ok = dialog.Neu<Button>("OKBtn", nullptr, 10, 10, 75, 25);
  ok->SetModalResult(mrOk);
  int schliessen = 0;
  bool offenNachFehler = false;
  // Each step is queued by the one before it, so a slow machine cannot click before a window is up.
  dialog.OnClose = [&](Schliessaktion&) {
    if (++schliessen == 1) {
      QTimer::singleShot(0, [&] {
        offenNachFehler = dialog.Visible() && u.host.Fenster(dialog)->isVisible();
        FensterKlick(u.host.Widget(*ok));
      });
      throw std::runtime_error("I/O-Fehler 5");
    }
  };
  int innen = -1;
  haupt->OKBtn->OnClick = [&] {
    QTimer::singleShot(0, [&] { FensterKlick(u.host.Widget(*ok)); });
    innen = dialog.ShowModal();
  };
  QTimer::singleShot(0, [&] { FensterKlick(u.host.Widget(*haupt->OKBtn)); });
  // The outer window's modal result is set before its button opens the inner one; it ends after.
  EXPECT_EQ(haupt->ShowModal(), mrOk);
  EXPECT_EQ(innen, mrOk);
  EXPECT_EQ(schliessen, 2);
  EXPECT_TRUE(offenNachFehler);
  EXPECT_EQ(u.dialoge.Meldungen(), std::vector<std::string>{"I/O-Fehler 5"});
  EXPECT_FALSE(u.host.Fenster(dialog)->isVisible());
}

TEST(QtRenderer, KlickAufDieGewaehlteZeileIstEinKlick) {
  QtUmgebung u;
  Form f("ListenForm");
  f.SetBounds(0, 0, 300, 200);
  auto* liste = f.Neu<ListBox>("ListBox1", nullptr, 10, 10, 200, 100);
  liste->SetItems({"DEMO.ABR", "MUSTER.ABR", "WEG.ABR"});
  std::vector<int> klicks;
  int doppel = 0;
  liste->OnClick = [&] { klicks.push_back(liste->ItemIndex()); };
  liste->OnDblClick = [&] { ++doppel; };
  f.Show();
  liste->SetItemIndex(1);  // the program's choice runs nothing
  QApplication::processEvents();
  auto* q = qobject_cast<QListWidget*>(u.host.Widget(*liste));
  auto zeile = [&](int i) { return q->visualItemRect(q->item(i)).center(); };
  // As in the window system, every click on a row is a click, also on the row already chosen.
  QTest::mouseClick(q->viewport(), Qt::LeftButton, {}, zeile(1));
  QTest::qWait(QApplication::doubleClickInterval() + 50);
  QTest::mouseClick(q->viewport(), Qt::LeftButton, {}, zeile(1));
  QTest::qWait(QApplication::doubleClickInterval() + 50);
  QTest::mouseClick(q->viewport(), Qt::LeftButton, {}, zeile(2));
  EXPECT_EQ(klicks, (std::vector<int>{1, 1, 2}));
  // A double click: one click, then the double click.
  QTest::qWait(QApplication::doubleClickInterval() + 50);
  klicks.clear();
  QTest::mouseClick(q->viewport(), Qt::LeftButton, {}, zeile(0));
  QTest::mouseDClick(q->viewport(), Qt::LeftButton, {}, zeile(0));
  QTest::mouseRelease(q->viewport(), Qt::LeftButton, {}, zeile(0));
  EXPECT_EQ(klicks, std::vector<int>{0});
  EXPECT_EQ(doppel, 1);
  f.Hide();
}

TEST(QtRenderer, EinfuegenLaesstDenCursorHinterDemEingefuegten) {
  QtUmgebung u;
  auto f = Erzeuge<TMusterForm>();
  f->Show();
  auto* le = qobject_cast<QLineEdit*>(u.host.Widget(*f->StrasseEdit));
  QTest::mouseClick(le, Qt::LeftButton);
  QTest::keyClicks(le, "abcd");
  QTest::keyClick(le, Qt::Key_Home);
  QTest::keyClick(le, Qt::Key_Right);
  // Pasted by the widget itself: typing goes on behind the pasted text, not where the cursor was.
  le->insert("XYZ");
  EXPECT_EQ(f->StrasseEdit->Text(), "aXYZbcd");
  EXPECT_EQ(le->cursorPosition(), 4);
  QTest::keyClicks(le, "!");
  EXPECT_EQ(f->StrasseEdit->Text(), "aXYZ!bcd");
  QTest::keyClick(le, Qt::Key_End);
  QTest::keyClick(le, Qt::Key_Left);
  QTest::keyClick(le, Qt::Key_Delete);
  EXPECT_EQ(f->StrasseEdit->Text(), "aXYZ!bc");
  QTest::keyClicks(le, "?");
  EXPECT_EQ(f->StrasseEdit->Text(), "aXYZ!bc?");
  f->Hide();
}

TEST(QtRenderer, EinfuegenHaeltDieHoechstlaenge) {
  QtUmgebung u;
  auto f = Erzeuge<TMusterForm>();
  f->StrasseEdit->SetMaxLength(4);
  f->AnredeComboBox->SetMaxLength(4);
  f->Show();
  // A free-text box keeps its limit as a text field does.
  auto* co = qobject_cast<QComboBox*>(u.host.Widget(*f->AnredeComboBox));
  ASSERT_NE(co, nullptr);
  ASSERT_NE(co->lineEdit(), nullptr);
  co->lineEdit()->clear();
  co->lineEdit()->insert("Magister");
  EXPECT_EQ(f->AnredeComboBox->Text(), "Magi");
  auto* le = qobject_cast<QLineEdit*>(u.host.Widget(*f->StrasseEdit));
  QTest::mouseClick(le, Qt::LeftButton);
  QTest::keyClicks(le, "12");
  le->insert("345678");  // pasted: only what still fits
  EXPECT_EQ(f->StrasseEdit->Text(), "1234");
  // The program may set a longer text; the widget shows it whole, the user cannot lengthen it.
  f->StrasseEdit->SetText("Hauptplatz");
  EXPECT_EQ(le->text(), "Hauptplatz");
  QTest::keyClick(le, Qt::Key_End);
  le->insert("x");
  EXPECT_EQ(f->StrasseEdit->Text(), "Hauptplatz");
  f->Hide();
}

TEST(QtRenderer, BildProportionalGestreckt) {
  QtUmgebung u;
  QString datei = QDir::temp().filePath(ProzessName("tessra_bild") + ".png");
  QImage rot(100, 100, QImage::Format_RGB32);
  rot.fill(Qt::red);
  ASSERT_TRUE(rot.save(datei));
  Form f("BildForm");
  f.SetBounds(0, 0, 300, 200);
  f.SetColor(clWhite);
  auto* bild = f.Neu<Image>("Image1", nullptr, 0, 0, 200, 100);
  bild->SetStretch(true);
  bild->SetProportional(true);
  bild->SetPicture(datei.toStdString());
  f.Show();
  QApplication::processEvents();
  // Stretched to the height, the width follows the picture's proportions: the right part stays free.
  QImage gezeigt = u.host.Widget(*bild)->grab().toImage();
  EXPECT_EQ(QColor(gezeigt.pixel(50, 50)), QColor(Qt::red));
  EXPECT_NE(QColor(gezeigt.pixel(180, 50)), QColor(Qt::red));
  f.Hide();
  QFile::remove(datei);
}

TEST(QtRenderer, HinweisImExitHandlerLaesstKeinenGedrueckterKnopfZurueck) {
  QtUmgebung u;
  qt::QtDialoge echt;
  Dienste().dialoge = &echt;
  auto f = Erzeuge<TMusterForm>();
  int okKlicks = 0;
  f->OKBtn->OnClick = [&] { ++okKlicks; };
  f->StrasseEdit->OnExit = [&] { MeldungZeigen("Hinweis: die Straße fehlt"); };  // tells, lets the focus go
  f->Show();
  auto* knopf = qobject_cast<QPushButton*>(u.host.Widget(*f->OKBtn));
  QWidget* fenster = knopf->window();
  QPoint p = knopf->mapTo(fenster, knopf->rect().center());
  int boxen = 0;
  QTimer schliesser;
  QObject::connect(&schliesser, &QTimer::timeout, [&] {
    if (QWidget* m = QApplication::activeModalWidget()) {
      ++boxen;
      // The user lets go of the mouse button while the box is up, then answers it.
      QTest::mouseRelease(fenster->windowHandle(), Qt::LeftButton, {}, p);
      QTest::keyClick(m, Qt::Key_Return);
    }
  });
  schliesser.start(20);
  EXPECT_TRUE(f->StrasseEdit->Focused());
  QTest::mousePress(fenster->windowHandle(), Qt::LeftButton, {}, p);
  QTest::qWait(300);
  EXPECT_EQ(boxen, 1);
  EXPECT_TRUE(f->OKBtn->Focused());
  // As in the window system, the box took the click; the button is not left pressed.
  EXPECT_EQ(okKlicks, 0);
  EXPECT_FALSE(knopf->isDown());
  schliesser.stop();
  f->Hide();
}

// A centred window tells the program where it went, follows the program's moves once shown (a
// window sliding into place), and a move by the user reaches the program.
TEST(QtRenderer, FensterlageInBeideRichtungen) {
  QtUmgebung u;
  Form f("LageForm");
  f.SetBounds(40, 30, 300, 200);
  f.SetPosition(Fensterposition::Bildschirmmitte);
  f.Show();
  QApplication::processEvents();
  QWidget* fenster = u.host.Fenster(f);
  EXPECT_EQ(QPoint(f.Left(), f.Top()), fenster->pos());
  EXPECT_NE(QPoint(f.Left(), f.Top()), QPoint(40, 30));
  for (int x = 100; x <= 140; x += 5) {
    f.SetLeft(x);
    f.Repaint();
  }
  QApplication::processEvents();
  EXPECT_EQ(fenster->pos().x(), 140);
  EXPECT_EQ(f.Left(), 140);
  fenster->move(77, 66);
  QApplication::processEvents();
  EXPECT_EQ(f.Left(), 77);
  EXPECT_EQ(f.Top(), 66);
  f.Hide();
}

TEST(QtRenderer, MonatskalenderUndSymbolAusDemThema) {
  QtUmgebung u;
  Form f("KalenderForm");
  f.SetBounds(0, 0, 300, 260);
  auto* k = f.Neu<MonthCalendar>("Calendar1", nullptr, 4, 4, 280, 200);
  auto* knopf = f.Neu<SpeedButton>("Drucken", nullptr, 4, 210, 40, 32);
  knopf->SetGlyph("thema:document-print");
  k->SetDate({2023, 1, 31});
  k->SetFirstDayOfWeek(6);
  int geaendert = 0;
  k->OnChange = [&] { ++geaendert; };
  f.Show();
  QApplication::processEvents();
  auto* q = qobject_cast<QCalendarWidget*>(u.host.Widget(*k));
  ASSERT_TRUE(q);
  EXPECT_EQ(q->selectedDate(), QDate(2023, 1, 31));
  EXPECT_EQ(q->firstDayOfWeek(), Qt::Sunday);
  k->SetDate({2023, 2, 1});  // the program's step: the page follows, no event
  QApplication::processEvents();
  EXPECT_EQ(q->monthShown(), 2);
  EXPECT_EQ(geaendert, 0);
  q->showNextMonth();  // the grid's own arrow: the user's change
  EXPECT_EQ(k->Month(), 3);
  EXPECT_EQ(geaendert, 1);
  // The icon theme the set-up installs gives the picture buttons their icons.
  EXPECT_FALSE(qobject_cast<QToolButton*>(u.host.Widget(*knopf))->icon().isNull());
  f.Hide();
}

// A click where nothing is drawn does nothing: an image without a picture, or with one that could
// not be drawn, takes no clicks; a drawn one does.
TEST(QtRenderer, KlickAufLeeresBildBleibtOhneFolgen) {
  QtUmgebung u;
  Form f("BildForm");
  f.SetBounds(0, 0, 300, 200);
  int klicks = 0;
  auto* leer = f.Neu<Image>("Leer", nullptr, 10, 10, 60, 60);
  auto* fehlt = f.Neu<Image>("Fehlt", nullptr, 80, 10, 60, 60);
  auto* da = f.Neu<Image>("Da", nullptr, 150, 10, 60, 60);
  fehlt->SetPicture("/gibt/es/nicht.bmp");
  QImage bild(8, 8, QImage::Format_RGB32);
  bild.fill(Qt::red);
  const QString datei = QDir::temp().filePath("tessra_bild_test.png");
  ASSERT_TRUE(bild.save(datei));
  da->SetPicture(datei.toStdString());
  for (Image* i : {leer, fehlt, da}) {
    i->OnClick = [&] { ++klicks; };
    i->OnDblClick = [&] { klicks += 10; };
  }
  f.Show();
  for (Image* i : {leer, fehlt, da}) {
    QWidget* w = u.host.Widget(*i);
    QTest::mouseClick(w, Qt::LeftButton);
    QTest::mouseDClick(w, Qt::LeftButton);
  }
  EXPECT_EQ(klicks, 11);  // only the drawn one
  leer->BenutzerKlick();  // the model alike
  EXPECT_EQ(klicks, 11);
  f.Hide();
  QFile::remove(datei);
}
