#include "platform/qt/QtFormularHost.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <utility>

#include "platform/qt/QtDienste.h"

namespace tessra::qt {

using namespace tessra::gui;

namespace {

// The free icon theme the set-up installs (scripts/pakete.sh).
const char* const SYMBOLTHEMA = "Tango";

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

QColor Farbe(gui::Farbe f) {
  int r, g, b;
  FarbeRGB(f, r, g, b);
  return QColor(r, g, b);
}

// Caption with its accelerator marks removed, as a label shows it ("&&" is a literal "&").
QString OhneKuerzel(const std::string& s) {
  QString r;
  QString q = Q(s);
  for (int i = 0; i < q.size(); ++i) {
    if (q[i] == '&') {
      if (i + 1 < q.size() && q[i + 1] == '&') r += '&', ++i;
      continue;
    }
    r += q[i];
  }
  return r;
}

QString Tooltip(const Control& c) {
  if (!c.ShowHint()) return {};
  const std::string& h = c.Hint();
  return Q(h.substr(0, h.find('|')));
}

Qt::Alignment Ausrichten(Textausrichtung a) {
  switch (a) {
    case Textausrichtung::Rechts: return Qt::AlignRight | Qt::AlignVCenter;
    case Textausrichtung::Mitte: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

// A button's picture: a file, or "thema:<name>" for an icon of the desktop's icon theme (the
// installed free theme stands in where the desktop has none or lacks the icon).
QIcon Symbol(const std::string& datei) {
  const std::string thema = "thema:";
  if (datei.rfind(thema, 0) == 0) {
    static const bool eingerichtet = [] {
      // Without a desktop the search path lacks the system's icon folders.
      QStringList pfade = QIcon::themeSearchPaths();
      for (const QString& p :
           QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, "icons", QStandardPaths::LocateDirectory))
        if (!pfade.contains(p)) pfade << p;
      QIcon::setThemeSearchPaths(pfade);
      if (QIcon::themeName().isEmpty() || QIcon::themeName() == "hicolor") QIcon::setThemeName(SYMBOLTHEMA);
      QIcon::setFallbackThemeName(SYMBOLTHEMA);
      return true;
    }();
    (void)eingerichtet;
    return QIcon::fromTheme(Q(datei.substr(thema.size())));
  }
  if (datei.empty() || !QFileInfo::exists(Q(datei))) return {};
  return QIcon(Q(datei));
}

// An error that reaches the renderer: a runtime error is shown as the model shows it, a fault of
// the program in an error box. Both go through the dialog service when it is a stand-in, so a
// test records them and never waits on a real box.
void FehlerZeigen(const std::exception& e) {
  Dialoge* dialoge = Dienste().dialoge;
  bool echt = dynamic_cast<QtDialoge*>(dialoge) != nullptr;
  if (dialoge && (!echt || dynamic_cast<const std::runtime_error*>(&e))) {
    try {
      dialoge->Meldung(e.what());
    } catch (...) {
    }
    return;
  }
  QMessageBox::critical(QApplication::activeWindow(), QStringLiteral("Tessra"), Q(e.what()));
}

// A picture whose file or theme icon could not be drawn: a click there does nothing.
bool LeeresBild(const Control& c, QWidget* w) {
  auto* q = qobject_cast<QLabel*>(w);
  return dynamic_cast<const Image*>(&c) && q && q->pixmap().isNull();
}

// The window of a form: the close box asks the model.
class FensterWidget : public QMainWindow {
 public:
  std::function<void()> beimSchliessen;

 protected:
  void closeEvent(QCloseEvent* e) override {
    e->ignore();
    if (beimSchliessen) beimSchliessen();
  }
};

// Status bar: one text, or panels side by side.
class StatusWidget : public QFrame {
 public:
  explicit StatusWidget(QWidget* eltern) : QFrame(eltern) {
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(2, 1, 2, 1);
    l->setSpacing(2);
  }
  void Setzen(const StatusBar& s) {
    auto* l = static_cast<QHBoxLayout*>(layout());
    std::vector<std::pair<QString, int>> felder;
    if (s.SimplePanel())
      felder.push_back({Q(s.SimpleText()), -1});
    else
      for (auto& p : s.Panels()) felder.push_back({Q(p.Text), p.Width});
    while (int(labels_.size()) > int(felder.size())) {
      delete labels_.back();
      labels_.pop_back();
    }
    while (labels_.size() < felder.size()) {
      auto* lab = new QLabel(this);
      lab->setFrameStyle(QFrame::Panel | QFrame::Sunken);
      l->addWidget(lab);
      labels_.push_back(lab);
    }
    for (size_t i = 0; i < felder.size(); ++i) {
      labels_[i]->setText(felder[i].first);
      if (felder[i].second >= 0 && i + 1 < felder.size())
        labels_[i]->setFixedWidth(felder[i].second);
      else
        labels_[i]->setMinimumWidth(0), labels_[i]->setMaximumWidth(QWIDGETSIZE_MAX);
      l->setStretch(int(i), i + 1 == felder.size() ? 1 : 0);
    }
  }
  std::vector<QLabel*> labels_;
};

}  // namespace

struct QtFormularHost::Darstellung {
  Form* form = nullptr;
  FensterWidget* fenster = nullptr;
  QWidget* client = nullptr;
  std::map<Komponente*, QWidget*> widgets;
  QEventLoop* schleife = nullptr;
  bool menueGeplant = false;
  std::set<Control*> listenVeraltet;
  bool positioniert = false;
  bool blockiert = false;  // a modal window of the program runs and this window waits for it
  std::vector<QPoint> eigeneZuege;  // moves of the program whose move events are still to come
  std::optional<QPoint> rahmenZiel;  // where the frame goes once the window manager has framed it
};

template <class F>
void QtFormularHost::Benutzer(Form& form, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {  // a runtime error only from events nested in a running handler;
    FehlerZeigen(e);                    // else a fault of the program: shown, the program goes on
  }
  if (auto it = formen_.find(&form); it != formen_.end()) FokusAnwenden(*it->second);
}

QtFormularHost::QtFormularHost() = default;

QtFormularHost::~QtFormularHost() {
  for (auto& [form, d] : formen_) {
    form->Beobachter = nullptr;
    delete d->fenster;
  }
  for (auto& [t, q] : timer_) delete q;
}

QWidget* QtFormularHost::Fenster(Form& form) { return Darstellen(form).fenster; }

QWidget* QtFormularHost::Widget(Komponente& k) {
  auto& d = Darstellen(k.Owner());
  if (&k == &k.Owner()) return d.client;
  auto it = d.widgets.find(&k);
  return it == d.widgets.end() ? nullptr : it->second;
}

QtFormularHost::Darstellung& QtFormularHost::Darstellen(Form& form) {
  auto it = formen_.find(&form);
  if (it != formen_.end()) return *it->second;
  if (!zustandVerbunden_ && qApp) {
    // Another program took the input, or the user came back: the windows that stay on top follow.
    QObject::connect(qApp, &QGuiApplication::applicationStateChanged, this, [this] {
      for (auto& [f, d] : formen_) ObenAnwenden(*d);
    });
    zustandVerbunden_ = true;
  }
  auto d = std::make_unique<Darstellung>();
  d->form = &form;
  d->fenster = new FensterWidget;
  d->fenster->setAttribute(Qt::WA_DeleteOnClose, false);
  d->fenster->setFocusPolicy(Qt::NoFocus);
  d->client = new QWidget;
  d->client->setFocusPolicy(Qt::NoFocus);
  d->fenster->setCentralWidget(d->client);
  d->fenster->beimSchliessen = [this, &form] { Benutzer(form, [&] { form.BenutzerSchliesst(); }); };
  d->fenster->installEventFilter(this);
  d->client->installEventFilter(this);
  zuControl_[d->fenster] = &form;
  zuControl_[d->client] = &form;
  Darstellung& r = *d;
  formen_[&form] = std::move(d);
  form.Beobachter = [this, &r](Komponente& k, Aspekt a) { Anwenden(r, k, a); };
  ++anwenden_;
  ControlAnwenden(r, form, false);
  AlleErstellen(r);
  --anwenden_;
  MenueAufbauen(r);
  FensterAnwenden(r);
  return r;
}

void QtFormularHost::AlleErstellen(Darstellung& d) {
  for (auto& k : d.form->Components())
    if (auto* c = dynamic_cast<Control*>(k.get())) Erstellen(d, *c);
}

void QtFormularHost::Erstellen(Darstellung& d, Control& c) {
  if (d.widgets.count(&c)) return;
  QWidget* eltern = d.client;
  if (c.Parent() && c.Parent() != d.form) {
    Erstellen(d, *c.Parent());
    eltern = d.widgets[c.Parent()];
  }
  QWidget* w = nullptr;
  if (auto* dl = dynamic_cast<DirectoryListBox*>(&c)) {
    (void)dl;
    w = new QListWidget(eltern);
  } else if (dynamic_cast<ListBox*>(&c)) {
    w = new QListWidget(eltern);
  } else if (dynamic_cast<ComboBox*>(&c)) {
    w = new QComboBox(eltern);
  } else if (dynamic_cast<Memo*>(&c)) {
    w = new QPlainTextEdit(eltern);
  } else if (dynamic_cast<Edit*>(&c)) {
    w = new QLineEdit(eltern);
  } else if (dynamic_cast<SpeedButton*>(&c)) {
    w = new QToolButton(eltern);
  } else if (dynamic_cast<Button*>(&c)) {
    w = new QPushButton(eltern);
  } else if (dynamic_cast<CheckBox*>(&c)) {
    w = new QCheckBox(eltern);
  } else if (dynamic_cast<MonthCalendar*>(&c)) {
    auto* kw = new QCalendarWidget(eltern);
    kw->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    kw->setGridVisible(true);
    w = kw;
  } else if (dynamic_cast<DatePicker*>(&c)) {
    auto* de = new QDateEdit(eltern);
    de->setCalendarPopup(true);
    de->setDisplayFormat("dd.MM.yyyy");
    w = de;
  } else if (dynamic_cast<StatusBar*>(&c)) {
    w = new StatusWidget(eltern);
  } else if (dynamic_cast<Label*>(&c) || dynamic_cast<Panel*>(&c) || dynamic_cast<Image*>(&c)) {
    w = new QLabel(eltern);
  } else {
    w = new QFrame(eltern);  // bevel, toolbar and anything plain
  }
  w->setObjectName(Q(c.Name()));
  d.widgets[&c] = w;
  zuControl_[w] = &c;
  w->installEventFilter(this);
  w->setMouseTracking(true);
  w->setFocusPolicy(Qt::NoFocus);
  // Scroll areas get their mouse input on the viewport, combo boxes on their line edit.
  if (auto* sa = qobject_cast<QAbstractScrollArea*>(w)) {
    zuControl_[sa->viewport()] = &c;
    sa->viewport()->installEventFilter(this);
    sa->viewport()->setMouseTracking(true);
  }
  // A date field gets a click into its text on its inner line edit: without this the click
  // gives it no focus and typed digits go nowhere.
  if (auto* de = qobject_cast<QDateEdit*>(w))
    if (auto* le = de->findChild<QLineEdit*>()) {
      zuControl_[le] = &c;
      le->installEventFilter(this);
      QObject::connect(le, &QObject::destroyed, this, [this, le] { zuControl_.erase(le); });
    }
  if (dynamic_cast<Bevel*>(&c)) w->setAttribute(Qt::WA_TransparentForMouseEvents);
  Verbinden(d, c, w);
  ++anwenden_;
  ControlAnwenden(d, c, true);
  --anwenden_;
  // Keep the stacking of the model: later siblings lie on top.
  if (c.Parent())
    for (Control* k : c.Parent()->Kinder())
      if (auto it = d.widgets.find(k); it != d.widgets.end()) it->second->raise();
}

// The line edit of a free-text box exists only while the box is editable; it is wired when it appears.
void QtFormularHost::ComboAnschliessen(Form& form, ComboBox& co, QComboBox* q) {
  QLineEdit* le = q->lineEdit();
  if (!le || zuControl_.count(le)) return;
  ComboBox* cp = &co;
  zuControl_[le] = cp;
  le->installEventFilter(this);
  le->setFocusPolicy(Qt::NoFocus);
  QObject::connect(le, &QLineEdit::textEdited, this, [this, &form, cp](const QString& t) {
    if (anwenden_) return;
    Benutzer(form, [&] { cp->BenutzerSetztText(S(t)); });
  });
  QObject::connect(le, &QObject::destroyed, this, [this, le] { zuControl_.erase(le); });
}

void QtFormularHost::Verbinden(Darstellung& d, Control& c, QWidget* w) {
  Form& form = *d.form;
  Control* cp = &c;
  if (auto* e = dynamic_cast<Memo*>(cp)) {
    auto* pe = static_cast<QPlainTextEdit*>(w);
    QObject::connect(pe, &QPlainTextEdit::textChanged, this, [this, &form, e, pe] {
      if (anwenden_) return;
      Benutzer(form, [&] { e->BenutzerSetztText(S(pe->toPlainText())); });
    });
  } else if (auto* e = dynamic_cast<Edit*>(cp)) {
    auto* le = static_cast<QLineEdit*>(w);
    QObject::connect(le, &QLineEdit::textEdited, this, [this, &form, e, le](const QString& t) {
      if (anwenden_) return;
      // Edits made by the widget itself (paste, cut, delete): the cursor stays where the edit left
      // it, in the model and in the widget, unless the change handler changed the text.
      int s = le->hasSelectedText() ? le->selectionStart() : le->cursorPosition();
      int l = int(le->selectedText().size());
      Benutzer(form, [&] { e->BenutzerSetztText(S(t)); });
      if (!formen_.count(&form) || e->Text() != S(t)) return;
      e->BenutzerAuswahl(s, l);
      ++anwenden_;
      if (l > 0)
        le->setSelection(s, l);
      else
        le->setCursorPosition(s);
      --anwenden_;
    });
    auto auswahl = [this, e, le] {
      if (anwenden_) return;
      int s = le->hasSelectedText() ? le->selectionStart() : le->cursorPosition();
      e->BenutzerAuswahl(s, int(le->selectedText().size()));
    };
    QObject::connect(le, &QLineEdit::selectionChanged, this, auswahl);
    QObject::connect(le, &QLineEdit::cursorPositionChanged, this, auswahl);
  } else if (auto* b = dynamic_cast<Button*>(cp)) {
    QObject::connect(static_cast<QAbstractButton*>(w), &QAbstractButton::clicked, this, [this, &form, b] {
      if (anwenden_) return;
      Benutzer(form, [&] { b->BenutzerKlick(); });
      if (formen_.count(&form)) Anwenden(*formen_[&form], *b, Aspekt::Auswahl);
    });
  } else if (auto* cb = dynamic_cast<CheckBox*>(cp)) {
    QObject::connect(static_cast<QCheckBox*>(w), &QCheckBox::clicked, this, [this, &form, cb] {
      if (anwenden_) return;
      Benutzer(form, [&] { cb->BenutzerKlick(); });
      if (formen_.count(&form)) Anwenden(*formen_[&form], *cb, Aspekt::Auswahl);
    });
  } else if (auto* co = dynamic_cast<ComboBox*>(cp)) {
    auto* q = static_cast<QComboBox*>(w);
    QObject::connect(q, &QComboBox::activated, this, [this, &form, co](int i) {
      if (anwenden_) return;
      Benutzer(form, [&] { co->BenutzerWaehlt(i); });
      if (formen_.count(&form)) Anwenden(*formen_[&form], *co, Aspekt::Text);
    });
  } else if (auto* dl = dynamic_cast<DirectoryListBox*>(cp)) {
    auto* q = static_cast<QListWidget*>(w);
    QObject::connect(q, &QListWidget::itemDoubleClicked, this, [this, &form, dl](QListWidgetItem* it) {
      if (anwenden_ || !it) return;
      std::string pfad = S(it->data(Qt::UserRole).toString());
      Benutzer(form, [&] { dl->BenutzerWaehltOrdner(pfad); });
    });
  } else if (auto* lb = dynamic_cast<ListBox*>(cp)) {
    auto* q = static_cast<QListWidget*>(w);
    QObject::connect(q, &QListWidget::currentRowChanged, this, [this, &form, lb](int row) {
      if (anwenden_ || row < 0) return;
      zeileGewaehlt_ = true;
      Benutzer(form, [&] { lb->BenutzerWaehlt(row); });
    });
    // A click on the row already chosen changes no row, but it is a click all the same.
    QObject::connect(q, &QListWidget::clicked, this, [this, &form, lb](const QModelIndex& i) {
      if (anwenden_ || !i.isValid() || std::exchange(zeileGewaehlt_, false)) return;
      Benutzer(form, [&] { lb->BenutzerWaehlt(i.row()); });
    });
    QObject::connect(q, &QListWidget::itemDoubleClicked, this, [this, &form, lb](QListWidgetItem*) {
      if (anwenden_) return;
      Benutzer(form, [&] { lb->BenutzerDoppelklick(); });
    });
  } else if (auto* mc = dynamic_cast<MonthCalendar*>(cp)) {
    auto* kw = static_cast<QCalendarWidget*>(w);
    QObject::connect(kw, &QCalendarWidget::clicked, this, [this, &form, mc](QDate t) {
      if (anwenden_) return;
      Benutzer(form, [&] { mc->BenutzerSetztDatum(Zeitpunkt{t.year(), t.month(), t.day()}); });
    });
    // Turning the page with the grid's own arrows keeps the day where the month has it.
    QObject::connect(kw, &QCalendarWidget::currentPageChanged, this, [this, &form, mc](int jahr, int monat) {
      if (anwenden_) return;
      int tag = std::min(mc->Day(), QDate(jahr, monat, 1).daysInMonth());
      Benutzer(form, [&] { mc->BenutzerSetztDatum(Zeitpunkt{jahr, monat, tag}); });
    });
  } else if (auto* dp = dynamic_cast<DatePicker*>(cp)) {
    QObject::connect(static_cast<QDateEdit*>(w), &QDateEdit::dateChanged, this, [this, &form, dp](QDate t) {
      if (anwenden_) return;
      Benutzer(form, [&] { dp->BenutzerSetztDatum(Zeitpunkt{t.year(), t.month(), t.day()}); });
    });
  }
  QObject::connect(w, &QObject::destroyed, this, [this, w] { zuControl_.erase(w); });
}

void QtFormularHost::Anwenden(Darstellung& d, Komponente& k, Aspekt a) {
  if (&k == d.form) {
    switch (a) {
      case Aspekt::Inhalt: AlleErstellen(d); break;
      case Aspekt::Fokus: FokusAnwenden(d); break;
      case Aspekt::Menue: MenueAufbauen(d); break;
      case Aspekt::Sichtbar: break;  // Zeigen/Verbergen do this
      case Aspekt::Fenster:
        if (d.schleife && d.form->ModalResult() != mrNone) d.schleife->exit(1);
        FensterAnwenden(d);
        break;
      default:
        ++anwenden_;
        FensterAnwenden(d);
        ControlAnwenden(d, *d.form, false);
        --anwenden_;
        break;
    }
    return;
  }
  if (dynamic_cast<MenuItem*>(&k)) {
    MenueAufbauen(d);
    return;
  }
  auto* c = dynamic_cast<Control*>(&k);
  if (!c) return;
  if (!d.widgets.count(c)) {
    Erstellen(d, *c);
    return;
  }
  if (a == Aspekt::Reihenfolge) {
    QWidget* w = d.widgets[c];
    QWidget* eltern = c->Parent() == d.form || !c->Parent() ? d.client : d.widgets[c->Parent()];
    if (w->parentWidget() != eltern) {
      w->setParent(eltern);
      w->setVisible(c->Visible());
    }
    if (c->Parent())
      for (Control* s : c->Parent()->Kinder())
        if (auto it = d.widgets.find(s); it != d.widgets.end()) it->second->raise();
    return;
  }
  // Lists filled item by item (a report of thousands of lines) are built once, after the handler.
  if (a == Aspekt::Inhalt && dynamic_cast<ListenControl*>(c)) {
    if (d.listenVeraltet.insert(c).second && d.listenVeraltet.size() == 1) {
      Form* form = d.form;
      QTimer::singleShot(0, this, [this, form] {
        auto it = formen_.find(form);
        if (it == formen_.end()) return;
        Darstellung& dd = *it->second;
        auto veraltet = std::move(dd.listenVeraltet);
        dd.listenVeraltet.clear();
        ++anwenden_;
        for (Control* l : veraltet)
          if (dd.widgets.count(l)) ControlAnwenden(dd, *l, true);
        --anwenden_;
      });
    }
    return;
  }
  ++anwenden_;
  ControlAnwenden(d, *c, a == Aspekt::Inhalt || d.listenVeraltet.erase(c) > 0);
  --anwenden_;
}

void QtFormularHost::ControlAnwenden(Darstellung& d, Control& c, bool mitInhalt) {
  QWidget* w = &c == d.form ? d.client : d.widgets[&c];
  if (!w) return;
  QSignalBlocker sperre(w);
  // Font and colours.
  Schrift s = c.Font();
  QFont f(Q(s.Name));
  f.setPointSizeF(s.Size);
  f.setBold(s.Bold);
  f.setItalic(s.Italic);
  f.setUnderline(s.Underline);
  w->setFont(f);
  QPalette p = QApplication::palette(w);
  if (!IstSystemfarbe(s.Color)) {
    QColor t = Farbe(s.Color);
    p.setColor(QPalette::WindowText, t);
    p.setColor(QPalette::Text, t);
    p.setColor(QPalette::ButtonText, t);
  }
  bool eigeneFarbe = !IstSystemfarbe(c.Color());
  if (eigeneFarbe) {
    QColor h = Farbe(c.Color());
    p.setColor(QPalette::Window, h);
    p.setColor(QPalette::Base, h);
    p.setColor(QPalette::Button, h);
  }
  w->setPalette(p);
  if (&c == d.form) {
    w->setAutoFillBackground(true);
    return;
  }
  if (!IstSystemfarbe(c.Color()) || dynamic_cast<Panel*>(&c)) w->setAutoFillBackground(true);
  if (auto* l = dynamic_cast<Label*>(&c)) w->setAutoFillBackground(!l->Transparent() && eigeneFarbe);
  w->setToolTip(Tooltip(c));
  w->setCursor(c.Cursor() == Mauszeiger::Hand      ? Qt::PointingHandCursor
               : c.Cursor() == Mauszeiger::Sanduhr ? Qt::WaitCursor
               : c.Cursor() == Mauszeiger::Text    ? Qt::IBeamCursor
                                                   : Qt::ArrowCursor);
  w->setEnabled(c.Enabled());
  w->setGeometry(c.Left(), c.Top(), c.Width(), c.Height());

  if (auto* l = dynamic_cast<Label*>(&c)) {
    auto* q = static_cast<QLabel*>(w);
    q->setTextFormat(Qt::PlainText);
    q->setText(OhneKuerzel(l->Caption()));
    q->setWordWrap(l->WordWrap());
    q->setAlignment((Ausrichten(l->Alignment()) & Qt::AlignHorizontal_Mask) |
                    (l->WordWrap() ? Qt::AlignTop : Qt::AlignTop));
    if (l->AutoSize() && !l->WordWrap()) {
      QSize g = q->sizeHint();
      q->setGeometry(c.Left(), c.Top(), g.width(), std::max(g.height(), c.Height()));
    }
  } else if (auto* pa = dynamic_cast<Panel*>(&c)) {
    auto* q = static_cast<QLabel*>(w);
    q->setTextFormat(Qt::PlainText);
    q->setText(OhneKuerzel(pa->Caption()));
    q->setAlignment(Qt::AlignCenter);
    q->setFrameStyle(pa->BevelOuter() == PanelRand::Keiner    ? QFrame::NoFrame
                     : pa->BevelOuter() == PanelRand::Erhaben ? (QFrame::Panel | QFrame::Raised)
                                                              : (QFrame::Panel | QFrame::Sunken));
  } else if (auto* im = dynamic_cast<Image*>(&c)) {
    auto* q = static_cast<QLabel*>(w);
    QPixmap bild;
    if (im->Picture().rfind("thema:", 0) == 0)
      bild = Symbol(im->Picture()).pixmap(QSize(std::max(16, c.Width()), std::max(16, c.Height())));
    else if (!im->Picture().empty())
      bild.load(Q(im->Picture()));
    // Proportional: a picture too large (or, stretched, any picture) is scaled to fit, keeping its shape.
    bool proportional = !bild.isNull() && im->Proportional() &&
                        (im->Stretch() || bild.width() > c.Width() || bild.height() > c.Height());
    if (proportional && c.Width() > 0 && c.Height() > 0)
      bild = bild.scaled(c.Width(), c.Height(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (bild.isNull()) q->clear(); else q->setPixmap(bild);
    if (bild.isNull()) q->setCursor(Qt::ArrowCursor);  // nothing drawn: nothing to click
    q->setScaledContents(im->Stretch() && !proportional);
    q->setAlignment(im->Center() ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignTop));
  } else if (auto* m = dynamic_cast<Memo*>(&c)) {
    auto* q = static_cast<QPlainTextEdit*>(w);
    if (q->toPlainText() != Q(m->Text())) q->setPlainText(Q(m->Text()));
    q->setReadOnly(m->ReadOnly());
    q->setLineWrapMode(m->WordWrap() ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    q->setFrameStyle(m->BorderStyle() == Rahmenart::Keiner ? QFrame::NoFrame : (QFrame::StyledPanel | QFrame::Sunken));
    auto rb = m->ScrollBars();
    q->setVerticalScrollBarPolicy(rb == Rollbalken::Senkrecht || rb == Rollbalken::Beide ? Qt::ScrollBarAlwaysOn
                                                                                          : Qt::ScrollBarAsNeeded);
  } else if (auto* e = dynamic_cast<Edit*>(&c)) {
    auto* q = static_cast<QLineEdit*>(w);
    // The limit holds for the user's input (also pasted text) only: a longer text set by the
    // program shows whole and can only get shorter.
    int laenge = int(Q(e->Text()).size());
    q->setMaxLength(e->MaxLength() > 0 ? std::max(e->MaxLength(), laenge) : 32767);
    if (q->text() != Q(e->Text())) q->setText(Q(e->Text()));
    q->setEchoMode(e->PasswordChar().empty() ? QLineEdit::Normal : QLineEdit::Password);
    q->setReadOnly(e->ReadOnly());
    q->setFrame(e->BorderStyle() != Rahmenart::Keiner);
    q->setAlignment(Ausrichten(e->Alignment()));
    if (e->SelLength() > 0)
      q->setSelection(e->SelStart(), e->SelLength());
    else
      q->setCursorPosition(e->SelStart());
  } else if (auto* sb = dynamic_cast<SpeedButton*>(&c)) {
    auto* q = static_cast<QToolButton*>(w);
    q->setText(Q(sb->Caption()));
    q->setIcon(Symbol(sb->Glyph()));
    q->setIconSize(QSize(std::max(16, c.Width() - 8), std::max(16, c.Height() - 8)));
    q->setAutoRaise(sb->Flat());
    q->setCheckable(sb->GroupIndex() != 0);
    q->setChecked(sb->Down());
    q->setToolButtonStyle(q->icon().isNull()  ? Qt::ToolButtonTextOnly
                          : sb->Caption().empty() ? Qt::ToolButtonIconOnly
                                                   : Qt::ToolButtonTextBesideIcon);
  } else if (auto* b = dynamic_cast<Button*>(&c)) {
    auto* q = static_cast<QPushButton*>(w);
    q->setText(Q(b->Caption()));
    q->setIcon(Symbol(b->Glyph()));
  } else if (auto* cb = dynamic_cast<CheckBox*>(&c)) {
    auto* q = static_cast<QCheckBox*>(w);
    q->setText(Q(cb->Caption()));
    q->setChecked(cb->Checked());
  } else if (auto* co = dynamic_cast<ComboBox*>(&c)) {
    auto* q = static_cast<QComboBox*>(w);
    q->setEditable(co->Style() == ComboArt::DropDown);
    if (mitInhalt || q->count() != co->Count()) {
      q->clear();
      QStringList l;
      for (auto& i : co->Items()) l << Q(i);
      q->addItems(l);
    }
    q->setMaxVisibleItems(std::max(1, co->DropDownCount()));
    q->setCurrentIndex(co->ItemIndex());
    if (q->isEditable() && q->currentText() != Q(co->Text())) q->setEditText(Q(co->Text()));
    ComboAnschliessen(*d.form, *co, q);
  } else if (auto* dl = dynamic_cast<DirectoryListBox*>(&c)) {
    auto* q = static_cast<QListWidget*>(w);
    if (mitInhalt || q->count() == 0) {
      q->clear();
      std::filesystem::path weg;
      int tiefe = 0;
      for (auto& teil : dl->Directory()) {
        weg /= teil;
        auto* it = new QListWidgetItem(QString(tiefe * 2, ' ') + Q(teil.string()), q);
        it->setData(Qt::UserRole, Q(weg.string()));
        ++tiefe;
      }
      q->setCurrentRow(q->count() - 1);
      for (auto& u : dl->Unterordner()) {
        auto* it = new QListWidgetItem(QString(tiefe * 2, ' ') + Q(u), q);
        it->setData(Qt::UserRole, Q((dl->Directory() / u).string()));
      }
    }
  } else if (auto* lb = dynamic_cast<ListBox*>(&c)) {
    auto* q = static_cast<QListWidget*>(w);
    if (mitInhalt || q->count() != lb->Count()) {
      q->clear();
      QStringList l;
      for (auto& i : lb->Items()) l << Q(i);
      q->addItems(l);
    }
    q->setSelectionMode(lb->MultiSelect() ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    if (lb->ItemIndex() < 0) {
      // Set through the view, so that taking the focus does not make the first row current (and chosen).
      q->setCurrentIndex(QModelIndex());
      q->clearSelection();
    } else if (q->currentRow() != lb->ItemIndex()) {
      q->setCurrentRow(lb->ItemIndex());
    }
  } else if (auto* mc = dynamic_cast<MonthCalendar*>(&c)) {
    auto* q = static_cast<QCalendarWidget*>(w);
    q->setFirstDayOfWeek(Qt::DayOfWeek(mc->FirstDayOfWeek() + 1));
    QDate t(mc->Year(), mc->Month(), mc->Day());
    q->setSelectedDate(t);
    q->setCurrentPage(t.year(), t.month());
  } else if (auto* dp = dynamic_cast<DatePicker*>(&c)) {
    auto* q = static_cast<QDateEdit*>(w);
    q->setDate(QDate(dp->Date().jahr, dp->Date().monat, dp->Date().tag));
  } else if (auto* st = dynamic_cast<StatusBar*>(&c)) {
    static_cast<StatusWidget*>(w)->Setzen(*st);
  } else if (auto* bv = dynamic_cast<Bevel*>(&c)) {
    auto* q = static_cast<QFrame*>(w);
    int schatten = bv->Style() == BevelArt::Erhaben ? QFrame::Raised : QFrame::Sunken;
    switch (bv->Shape()) {
      case BevelForm::TopLine: case BevelForm::BottomLine: q->setFrameStyle(QFrame::HLine | schatten); break;
      case BevelForm::LeftLine: case BevelForm::RightLine: q->setFrameStyle(QFrame::VLine | schatten); break;
      case BevelForm::Spacer: q->setFrameStyle(QFrame::NoFrame); break;
      default: q->setFrameStyle(QFrame::Box | schatten); break;
    }
  } else if (dynamic_cast<ToolBar*>(&c)) {
    static_cast<QFrame*>(w)->setFrameStyle(QFrame::NoFrame);
    w->setAutoFillBackground(true);
  }
  w->setVisible(c.Visible());
}

// The program places a window by its outer corner, frame and title bar included, and the frame
// stays on the screen with its title bar. A window manager frames a window only after it is shown:
// a shown window waits for its frame before it moves, else its title bar would land above the
// place (and above the screen at the top).
void QtFormularHost::Verschieben(Darstellung& d, QPoint p) {
  if (d.fenster->isVisible() && !RahmenBekannt(d)) {
    if (!d.rahmenZiel) RahmenAbwarten(d.form, 0);  // one wait; later moves only change its goal
    d.rahmenZiel = p;
    return;
  }
  d.rahmenZiel.reset();
  if (d.fenster->isVisible() && !d.fenster->isMaximized()) {
    const QRect rahmen(p, d.fenster->frameGeometry().size());
    if (QScreen* bs = d.fenster->screen()) {
      const QRect frei = bs->availableGeometry();
      if (rahmen.top() < frei.top()) p.setY(frei.top());
      if (rahmen.left() < frei.left()) p.setX(frei.left());
    }
  }
  if (d.fenster->pos() == p) return;
  d.eigeneZuege.push_back(p);
  d.fenster->move(p);
}

// Without a window manager (offscreen, or none running) no frame ever comes: a moment is enough.
bool QtFormularHost::RahmenBekannt(Darstellung& d) {
  if (QGuiApplication::platformName() != "xcb") return true;
  if (d.fenster->windowFlags().testFlag(Qt::FramelessWindowHint)) return true;
  return d.fenster->frameGeometry() != d.fenster->geometry();
}

void QtFormularHost::RahmenAbwarten(Form* form, int versuch) {
  QTimer::singleShot(20, this, [this, form, versuch] {
    auto it = formen_.find(form);
    if (it == formen_.end() || !it->second->rahmenZiel) return;
    Darstellung& d = *it->second;
    if (!RahmenBekannt(d) && versuch < 50) {  // a second at most
      RahmenAbwarten(form, versuch + 1);
      return;
    }
    QPoint ziel = *d.rahmenZiel;
    d.rahmenZiel.reset();
    if (d.fenster->isVisible() && !RahmenBekannt(d)) {  // no frame: the window's own corner
      if (d.fenster->pos() != ziel) d.eigeneZuege.push_back(ziel), d.fenster->move(ziel);
      return;
    }
    Verschieben(d, ziel);
  });
}

void QtFormularHost::FensterAnwenden(Darstellung& d) {
  Form& f = *d.form;
  auto* fe = d.fenster;
  fe->setWindowTitle(Q(f.Caption()));
  if (!fe->isVisible()) {
    Qt::WindowFlags flags = Qt::Window;
    if (f.BorderStyle() == Rahmenart::Werkzeugfenster) flags = Qt::Tool;
    if (f.BorderStyle() == Rahmenart::Dialog) flags = Qt::Dialog;
    if (f.BorderStyle() == Rahmenart::Keiner) flags |= Qt::FramelessWindowHint;
    if (f.StayOnTop() && !d.blockiert && QGuiApplication::applicationState() == Qt::ApplicationActive)
      flags |= Qt::WindowStaysOnTopHint;
    if (f.BorderStyle() == Rahmenart::Dialog) flags |= Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    fe->setWindowFlags(flags);
  } else {
    ObenAnwenden(d);
  }
  int menue = f.Menu() ? fe->menuBar()->sizeHint().height() : 0;
  QSize groesse(f.Width(), f.Height() + menue);
  bool fest = f.BorderStyle() == Rahmenart::Dialog || f.BorderStyle() == Rahmenart::Einfach ||
              f.BorderStyle() == Rahmenart::Werkzeugfenster;
  if (f.WindowState() != Fensterzustand::Maximiert) {
    if (fest)
      fe->setFixedSize(groesse);
    else if (fe->size() != groesse)
      fe->resize(groesse);
    // Once placed, the window follows the program's moves (a window sliding into place).
    if (d.positioniert) Verschieben(d, QPoint(f.Left(), f.Top()));
  } else if (!fe->isMaximized() && fe->size() != groesse) {
    // The size it has before it is maximised, and keeps where nothing maximises it (no window manager).
    fe->resize(groesse);
  }
}

// A window that stays on top (the calendar) stays above the program's windows only: never
// above a modal one, and never above another program's. While a modal window (a form shown
// modally, a message box, the print dialog) blocks it, or while another program has the input
// (the other edition started from the menu, with its question), it is an ordinary window, which
// those cover. Changed on the shown window in place: setting the widget's flags would hide it. A
// window manager puts a window leaving the top layer at the bottom: within the program it is
// raised among the ordinary ones, before the modal window is mapped above it.
void QtFormularHost::ObenAnwenden(Darstellung& d) {
  const bool aktiv = QGuiApplication::applicationState() == Qt::ApplicationActive;
  const bool oben = d.form->StayOnTop() && !d.blockiert && aktiv;
  Qt::WindowFlags flags = d.fenster->windowFlags();
  if (flags.testFlag(Qt::WindowStaysOnTopHint) == oben) return;
  flags.setFlag(Qt::WindowStaysOnTopHint, oben);
  d.fenster->overrideWindowFlags(flags);
  if (QWindow* w = d.fenster->windowHandle()) w->setFlags(flags);
  if (d.fenster->isVisible() && aktiv) d.fenster->raise();
}

void QtFormularHost::MenueAufbauen(Darstellung& d) {
  // Rebuilt a moment later: a menu handler may change the menu that is just running it.
  if (d.menueGeplant) return;
  d.menueGeplant = true;
  Form* form = d.form;
  auto bauen = [this, form] {
    auto it = formen_.find(form);
    if (it == formen_.end()) return;
    Darstellung& dd = *it->second;
    dd.menueGeplant = false;
    QMenuBar* mb = dd.fenster->menuBar();
    mb->clear();
    MainMenu* m = form->Menu();
    mb->setVisible(m != nullptr);
    if (!m) return;
    std::function<void(QMenu*, MenuItem*)> fuellen = [&](QMenu* ziel, MenuItem* eltern) {
      for (MenuItem* i : eltern->Items()) {
        if (!i->Visible()) continue;
        if (i->IstTrenner()) {
          ziel->addSeparator();
        } else if (!i->Items().empty()) {
          QMenu* unter = ziel->addMenu(Q(i->Caption()));
          unter->setEnabled(i->Enabled());
          fuellen(unter, i);
        } else {
          QAction* a = ziel->addAction(Q(i->Caption()));
          a->setEnabled(i->Enabled());
          a->setCheckable(i->Checked());
          a->setChecked(i->Checked());
          if (!i->ShortCut().empty()) a->setShortcut(QKeySequence(Q(i->ShortCut()), QKeySequence::PortableText));
          QObject::connect(a, &QAction::triggered, this, [this, form, i] { Benutzer(*form, [&] { i->BenutzerKlick(); }); });
        }
      }
    };
    for (MenuItem* i : m->Items()) {
      if (!i->Visible()) continue;
      if (i->Items().empty()) {
        QAction* a = mb->addAction(Q(i->Caption()));
        a->setEnabled(i->Enabled());
        QObject::connect(a, &QAction::triggered, this, [this, form, i] { Benutzer(*form, [&] { i->BenutzerKlick(); }); });
      } else {
        QMenu* menu = mb->addMenu(Q(i->Caption()));
        menu->setEnabled(i->Enabled());
        fuellen(menu, i);
      }
    }
    FensterAnwenden(dd);
  };
  if (!d.fenster->isVisible())
    bauen();
  else
    QTimer::singleShot(0, this, bauen);
}

void QtFormularHost::FokusAnwenden(Darstellung& d) {
  if (!d.fenster->isVisible()) return;
  Control* a = d.form->ActiveControl();
  if (!a) return;
  auto it = d.widgets.find(a);
  if (it == d.widgets.end()) return;
  QWidget* w = it->second;
  if (auto* co = qobject_cast<QComboBox*>(w); co && co->lineEdit()) w = co->lineEdit();
  if (!w->hasFocus()) w->setFocus(Qt::OtherFocusReason);
}

bool QtFormularHost::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::WindowBlocked || e->type() == QEvent::WindowUnblocked) {
    for (auto& [f, d] : formen_)
      if (d->fenster == o) {
        d->blockiert = e->type() == QEvent::WindowBlocked;
        ObenAnwenden(*d);
      }
    return false;
  }
  if (e->type() == QEvent::WindowActivate) {
    // The user (or the window manager) brought a window forward: a message box now belongs to it.
    for (auto& [f, d] : formen_)
      if (d->fenster == o && d->fenster->isVisible()) AlsVorderstes(*f);
    return false;
  }
  auto it = zuControl_.find(o);
  if (it == zuControl_.end() || anwenden_) return false;
  Control& c = *it->second;
  Form& form = c.Owner();
  auto* w = qobject_cast<QWidget*>(o);
  switch (e->type()) {
    case QEvent::MouseButtonPress: {
      if (static_cast<QMouseEvent*>(e)->button() != Qt::LeftButton) break;
      if (dynamic_cast<ListBox*>(&c)) zeileGewaehlt_ = false;
      if (c.NimmtFokus() && !c.Focused()) {
        Benutzer(form, [&] { c.BenutzerFokus(); });
        if (!c.Focused()) return true;  // the focus stayed elsewhere: the press is dropped
        // A box shown by an exit handler took the button's release: the press is dropped too,
        // as in the window system, so no button is left pressed.
        if (!(QGuiApplication::mouseButtons() & Qt::LeftButton)) return true;
      }
      break;
    }
    case QEvent::MouseButtonRelease: {
      if (static_cast<QMouseEvent*>(e)->button() != Qt::LeftButton) break;
      if (nachDoppelklick_ == &c) {  // the release ending a double click is no click
        nachDoppelklick_ = nullptr;
        break;
      }
      if (LeeresBild(c, w)) break;
      bool ohneSignal = dynamic_cast<Label*>(&c) || dynamic_cast<Panel*>(&c) || dynamic_cast<Image*>(&c) ||
                        dynamic_cast<StatusBar*>(&c) || dynamic_cast<ToolBar*>(&c);
      if (ohneSignal && w && w->rect().contains(static_cast<QMouseEvent*>(e)->position().toPoint()))
        Benutzer(form, [&] { c.BenutzerKlick(); });
      break;
    }
    case QEvent::MouseButtonDblClick:
      nachDoppelklick_ = &c;
      if (LeeresBild(c, w)) break;
      if (!dynamic_cast<ListBox*>(&c) && !dynamic_cast<DirectoryListBox*>(&c) && &c != &form)
        Benutzer(form, [&] { c.BenutzerDoppelklick(); });
      break;
    case QEvent::MouseMove:
      if (c.OnMouseMove) {
        try {
          c.BenutzerMausBewegung();
        } catch (...) {
        }
      }
      break;
    case QEvent::Move:
      if (&c == &form && o == formen_[&form]->fenster) {
        Darstellung& d = *formen_[&form];
        auto& zuege = d.eigeneZuege;
        auto it = std::find(zuege.begin(), zuege.end(), d.fenster->pos());
        if (it != zuege.end()) {
          zuege.erase(zuege.begin(), it + 1);
        } else {  // moved by the user or the window manager
          zuege.clear();
          form.BenutzerVerschoben(d.fenster->x(), d.fenster->y());
        }
      }
      break;
    case QEvent::Resize:
      if (&c == &form && o == formen_[&form]->client) {
        auto* r = static_cast<QResizeEvent*>(e);
        try {
          form.BenutzerGroesse(r->size().width(), r->size().height());
        } catch (...) {
        }
      }
      break;
    case QEvent::KeyPress: {
      auto* k = static_cast<QKeyEvent*>(e);
      bool memo = dynamic_cast<Memo*>(&c) != nullptr;
      if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
        if (memo && (k->modifiers() & Qt::ControlModifier)) break;
        bool zurueck = k->key() == Qt::Key_Backtab || (k->modifiers() & Qt::ShiftModifier);
        Benutzer(form, [&] { form.BenutzerTab(zurueck); });
        // A free-text box entered by Tab has its text selected, as a text field has, so typing
        // replaces it.
        if (auto fi = formen_.find(&form); fi != formen_.end())
          if (auto* co = dynamic_cast<ComboBox*>(form.ActiveControl()))
            if (auto wi = fi->second->widgets.find(co); wi != fi->second->widgets.end())
              if (auto* q = qobject_cast<QComboBox*>(wi->second); q && q->lineEdit()) {
                ++anwenden_;
                q->lineEdit()->selectAll();
                --anwenden_;
              }
        return true;
      }
      if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !memo) {
        if (auto* b = dynamic_cast<Button*>(&c); b && !dynamic_cast<SpeedButton*>(b))
          Benutzer(form, [&] { b->BenutzerKlick(); });
        else if (auto* ed = dynamic_cast<Edit*>(&c); ed && !form.DefaultButton())
          Benutzer(form, [&] { ed->BenutzerTippt("\r"); });  // the field's key press handler sees Enter
        else if (auto* co = dynamic_cast<ComboBox*>(&c); co && co->Style() == ComboArt::DropDown && !form.DefaultButton())
          Benutzer(form, [&] { co->BenutzerTippt("\r"); });  // so does a free-text box's
        else
          Benutzer(form, [&] { form.BenutzerEingabetaste(); });
        return true;
      }
      if (k->key() == Qt::Key_Escape) {
        Benutzer(form, [&] { form.BenutzerEscape(); });
        return true;
      }
      // Typed characters go through the model (key press handler, length limit, change event).
      auto* e2 = dynamic_cast<Edit*>(&c);
      auto* le = qobject_cast<QLineEdit*>(w);
      if (e2 && !memo && le && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        QString t = k->text();
        bool zeichen = !t.isEmpty() && (t[0] >= QChar(' ') || k->key() == Qt::Key_Backspace) && t[0] != QChar(127);
        if (zeichen && !le->isReadOnly()) {
          int s = le->hasSelectedText() ? le->selectionStart() : le->cursorPosition();
          e2->BenutzerAuswahl(s, int(le->selectedText().size()));
          std::string z = k->key() == Qt::Key_Backspace ? std::string("\b") : S(t);
          Benutzer(form, [&] { e2->BenutzerTippt(z); });
          return true;
        }
      }
      break;
    }
    default:
      break;
  }
  return false;
}

void QtFormularHost::ModalAusfuehren(Form& form) {
  Darstellung& d = Darstellen(form);
  bool andereSichtbar = false;
  for (auto& [f, dd] : formen_)
    if (f != &form && dd->fenster->isVisible()) andereSichtbar = true;
  // The outermost window (the main window) is not modal, so windows shown beside it stay usable.
  d.fenster->setWindowModality(andereSichtbar || modaleTiefe_ > 0 ? Qt::ApplicationModal : Qt::NonModal);
  ++modaleTiefe_;
  Zeigen(form);
  modalStapel_.push_back(d.fenster);
  QEventLoop schleife;
  d.schleife = &schleife;
  while (true) {
    int r = 1;
    if (form.ModalResult() == mrNone) r = schleife.exec();
    if (r != 1 && form.ModalResult() == mrNone) form.SetModalResult(mrCancel);  // the application ends
    bool ende = false;
    try {
      ende = form.ModalEndeVersuchen();
    } catch (const std::exception& e) {
      FehlerZeigen(e);
    }
    if (ende || r != 1) break;
  }
  d.schleife = nullptr;
  modalStapel_.pop_back();
  --modaleTiefe_;
}

void QtFormularHost::Zeigen(Form& form) {
  Darstellung& d = Darstellen(form);
  // A window shown without waiting while a modal window runs must stay usable, as in the window
  // framework: it becomes a window of the modal one, which the modality lets through.
  if (!form.Modal() && !modalStapel_.empty() && modalStapel_.back() != d.fenster &&
      modalStapel_.back()->windowModality() != Qt::NonModal && !d.fenster->isVisible() &&
      d.fenster->parentWidget() != modalStapel_.back()) {
    d.fenster->setParent(modalStapel_.back(), d.fenster->windowFlags() | Qt::Window);
  } else if ((form.StayOnTop() || form.UeberHauptfenster()) && !form.Modal() && !modalStapel_.empty() &&
             modalStapel_.front() != d.fenster && !d.fenster->isVisible() && !d.fenster->parentWidget()) {
    // A window that stays on top belongs to the main window: the window manager keeps it above
    // that window also while a modal window covers it (ObenAnwenden). One that stays above the
    // main window only is no more than that window's own: the window manager keeps it above the
    // main window, and the program's other windows come above it as ordinary windows do.
    d.fenster->setParent(modalStapel_.front(), d.fenster->windowFlags() | Qt::Window);
  }
  FensterAnwenden(d);
  if (!d.positioniert) {
    d.positioniert = true;
    if (form.Position() != Fensterposition::Entworfen || (form.Left() == 0 && form.Top() == 0)) {
      QScreen* bs = QGuiApplication::primaryScreen();
      if (bs) {
        QRect r = bs->availableGeometry();
        QSize g = d.fenster->size();
        Verschieben(d, r.center() - QPoint(g.width() / 2, g.height() / 2));
      }
    } else {
      Verschieben(d, QPoint(form.Left(), form.Top()));
    }
    // The program reads where its windows are (a window placed beside another).
    form.BenutzerVerschoben(d.fenster->x(), d.fenster->y());
  }
  const bool zuerst = !d.fenster->isVisible();
  const QPoint platz = d.fenster->pos();  // where the frame is to go (a fresh window reports it only once framed)
  if (form.WindowState() == Fensterzustand::Maximiert)
    d.fenster->showMaximized();
  else
    d.fenster->show();
  d.fenster->raise();
  d.fenster->activateWindow();
  AlsVorderstes(form);
  // Once framed, the title bar must lie on the screen (a place above it, or a window manager that
  // puts the window there).
  if (zuerst && form.WindowState() != Fensterzustand::Maximiert && !RahmenBekannt(d) && !d.rahmenZiel) {
    d.rahmenZiel = platz;
    RahmenAbwarten(&form, 0);
  }
  FokusAnwenden(d);
}

void QtFormularHost::Verbergen(Form& form) {
  NichtMehrGezeigt(form);
  auto it = formen_.find(&form);
  if (it != formen_.end()) it->second->fenster->hide();
}

void QtFormularHost::FensterNachVorne(Form& form) {
  auto it = formen_.find(&form);
  if (it == formen_.end() || !it->second->fenster->isVisible()) return;
  it->second->fenster->raise();
  it->second->fenster->activateWindow();
  FokusAnwenden(*it->second);
}

void QtFormularHost::FormEntfernt(Form& form) {
  NichtMehrGezeigt(form);
  auto it = formen_.find(&form);
  if (it == formen_.end()) return;
  Darstellung& d = *it->second;
  if (d.schleife) d.schleife->exit(1);
  form.Beobachter = nullptr;
  // The widgets go later, the controls right after this call: nothing of the window may reach a
  // control any more. Every object the host knows for them (the widgets, their viewports and inner
  // line edits, the window and its client area) is forgotten, no longer filtered and cut off from
  // the host's slots, before anything else happens to the window.
  std::set<Komponente*> controls{&form};
  for (auto& [k, w] : d.widgets) controls.insert(k);
  auto abtrennen = [this](QObject* o) {
    o->removeEventFilter(this);
    QObject::disconnect(o, nullptr, this, nullptr);
  };
  for (auto z = zuControl_.begin(); z != zuControl_.end();) {
    if (controls.count(z->second)) {
      abtrennen(z->first);
      z = zuControl_.erase(z);
    } else {
      ++z;
    }
  }
  for (auto& [k, w] : d.widgets) {
    abtrennen(w);
    w->blockSignals(true);
  }
  if (nachDoppelklick_ && controls.count(nachDoppelklick_)) nachDoppelklick_ = nullptr;
  for (QObject* o : {static_cast<QObject*>(d.fenster), static_cast<QObject*>(d.client)}) abtrennen(o);
  d.fenster->beimSchliessen = nullptr;
  d.fenster->menuBar()->clear();
  for (QWidget* kind : d.fenster->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (kind->isWindow()) kind->setParent(nullptr, kind->windowFlags());  // windows shown from this one stay
  d.fenster->hide();
  d.fenster->deleteLater();
  formen_.erase(it);
}

void QtFormularHost::TimerGeaendert(gui::Timer& t) {
  QTimer*& q = timer_[&t];
  if (!q) {
    q = new QTimer;
    gui::Timer* tp = &t;
    QObject::connect(q, &QTimer::timeout, this, [this, tp] {
      if (!timer_.count(tp) || timerLaeuft_[tp]) return;  // no second tick while its handler runs
      timerLaeuft_[tp] = true;
      try {
        tp->Ausloesen();
      } catch (const std::exception& e) {
        FehlerZeigen(e);
      }
      if (timer_.count(tp)) timerLaeuft_[tp] = false;
    });
  }
  if (t.Enabled() && t.Interval() > 0)
    q->start(t.Interval());
  else
    q->stop();
}

void QtFormularHost::TimerEntfernt(gui::Timer& t) {
  auto it = timer_.find(&t);
  if (it == timer_.end()) return;
  it->second->stop();
  it->second->deleteLater();
  timer_.erase(it);
  timerLaeuft_.erase(&t);
}

void QtFormularHost::NachrichtenVerarbeiten() { QCoreApplication::processEvents(); }

void QtFormularHost::Sanduhr(bool an) {
  if (an)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}

}  // namespace tessra::qt
