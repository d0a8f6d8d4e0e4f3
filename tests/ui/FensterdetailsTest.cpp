// The employee window, its panels, the calculators and the start guide as the Qt renderer draws
// them with the real font: every caption fits its control, no two controls of one parent cover
// each other, and fields without a frame are drawn without one.
#ifdef TESSRA_MIT_QT
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <QToolButton>

#include <functional>
#include <map>
#include <tuple>
#include <set>
#include <sstream>

#include "app/zustand/Ausgabe.h"
#include "payroll/fach/Feldnamen.h"
#include "payroll/fenster/PersForm.h"
#include "payroll/fenster/SonderzahlungForm.h"
#include "payroll/fenster/TagesLohnsteuerForm.h"
#include "payroll/fenster/TeilGehaltForm.h"
#include "payroll/fenster/UrlaubsAbfindungForm.h"
#include "store/Personal.h"
#include "tests/hilfen/QtUmgebung.h"
#include "tests/hilfen/Testordner.h"
#include "ui/fenster/Dozerevadorodaz.h"
#include "ui/fenster/StartAssistentForm.h"

namespace tessra {
namespace {

std::string Ort(const QWidget* w) {
  std::ostringstream o;
  o << w->x() << "," << w->y() << " " << w->width() << "x" << w->height();
  return o.str();
}

// The width the widget needs for its text, or 0 when it shows none of its own.
int NoetigeBreite(const QWidget* w) {
  QStyle* stil = w->style();
  if (auto* l = qobject_cast<const QLabel*>(w)) return l->text().isEmpty() || l->wordWrap() ? 0 : l->sizeHint().width();
  if (auto* k = qobject_cast<const QCheckBox*>(w)) return k->text().isEmpty() ? 0 : k->sizeHint().width();
  if (auto* t = qobject_cast<const QToolButton*>(w))
    return t->toolButtonStyle() == Qt::ToolButtonIconOnly ? 0 : t->sizeHint().width();
  if (auto* b = qobject_cast<const QPushButton*>(w)) {
    if (b->text().isEmpty()) return 0;
    QStyleOptionButton opt;
    opt.initFrom(b);
    // As the style sizes a button, without its least width for dialog buttons.
    return QFontMetrics(b->font()).horizontalAdvance(b->text()) + stil->pixelMetric(QStyle::PM_ButtonMargin, &opt, b) +
           2 * stil->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, b) +
           (b->icon().isNull() ? 0 : b->iconSize().width() + 4);
  }
  if (auto* e = qobject_cast<const QLineEdit*>(w)) {
    if (e->text().isEmpty() || e->echoMode() != QLineEdit::Normal) return 0;
    QStyleOptionFrame opt;
    opt.initFrom(e);
    int rahmen = e->hasFrame() ? stil->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
    return QFontMetrics(e->font()).horizontalAdvance(e->text()) + 2 * rahmen + 4;
  }
  return 0;
}

// Shown controls whose caption does not fit, as "name "text" needs N, has M"; those named in
// `ausser` are left out.
std::vector<std::string> Abgeschnitten(qt::QtFormularHost& host, gui::Form& f,
                                       const std::set<std::string>& ausser = {}) {
  std::vector<std::string> r;
  for (const auto& k : f.Components()) {
    auto* c = dynamic_cast<gui::Control*>(k.get());
    QWidget* w = c && c->Showing() && !ausser.count(c->Name()) ? host.Widget(*c) : nullptr;
    if (!w) continue;
    std::string text;
    int noetig = 0, hat = w->width();
    if (auto* co = qobject_cast<QComboBox*>(w)) {
      if (co->currentText().isEmpty()) continue;
      text = co->currentText().toStdString();
      QStyleOptionComboBox opt;
      opt.initFrom(co);
      opt.editable = co->isEditable();
      opt.frame = co->hasFrame();
      hat = co->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, co).width();
      noetig = QFontMetrics(co->font()).horizontalAdvance(co->currentText()) + 4;
    } else if (auto* l = qobject_cast<QLabel*>(w); l && l->wordWrap() && !l->text().isEmpty()) {
      if (l->heightForWidth(l->width()) > l->height())
        r.push_back(c->Name() + " \"" + l->text().toStdString() + "\" needs height " +
                    std::to_string(l->heightForWidth(l->width())) + ", has " + std::to_string(l->height()));
      continue;
    } else {
      noetig = NoetigeBreite(w);
      if (auto* l = qobject_cast<QLabel*>(w)) text = l->text().toStdString();
      else if (auto* b = qobject_cast<QAbstractButton*>(w)) text = b->text().toStdString();
      else if (auto* e = qobject_cast<QLineEdit*>(w)) text = e->text().toStdString();
    }
    if (noetig > hat)
      r.push_back(c->Name() + " \"" + text + "\" needs " + std::to_string(noetig) + ", has " + std::to_string(hat));
  }
  return r;
}

// A close mark on its panel's title bar lies on the bar by design.
const std::set<std::pair<std::string, std::string>> kAufDemTitel = {
    {"Label207", "Label208"}, {"Label197", "Label194"}};

// Pairs of shown controls of one parent that cover each other. Panels, pictures and bevels lie
// under or over others by design and are left out.
std::vector<std::string> Ueberlappungen(qt::QtFormularHost& host, gui::Form& f) {
  std::vector<std::pair<gui::Control*, QWidget*>> blaetter;
  for (const auto& k : f.Components()) {
    auto* c = dynamic_cast<gui::Control*>(k.get());
    if (!c || !c->Showing() || dynamic_cast<gui::Panel*>(c) || dynamic_cast<gui::Image*>(c) ||
        dynamic_cast<gui::Bevel*>(c) || dynamic_cast<gui::StatusBar*>(c) || dynamic_cast<gui::ToolBar*>(c))
      continue;
    if (QWidget* w = host.Widget(*c)) blaetter.push_back({c, w});
  }
  std::vector<std::string> r;
  for (size_t i = 0; i < blaetter.size(); ++i)
    for (size_t j = i + 1; j < blaetter.size(); ++j) {
      auto [a, wa] = blaetter[i];
      auto [b, wb] = blaetter[j];
      if (a->Parent() != b->Parent() || !wa->geometry().intersects(wb->geometry())) continue;
      if (kAufDemTitel.count({a->Name(), b->Name()}) || kAufDemTitel.count({b->Name(), a->Name()})) continue;
      r.push_back(a->Name() + " " + Ort(wa) + " / " + b->Name() + " " + Ort(wb));
    }
  return r;
}

// Shown controls of the window itself that reach out of its area.
std::vector<std::string> Draussen(qt::QtFormularHost& host, gui::Form& f) {
  std::vector<std::string> r;
  const QRect flaeche(0, 0, f.Width(), f.Height());
  for (const auto& k : f.Components()) {
    auto* c = dynamic_cast<gui::Control*>(k.get());
    if (!c || !c->Showing() || c->Parent() != &f) continue;
    QWidget* w = host.Widget(*c);
    if (w && !flaeche.contains(w->geometry())) r.push_back(c->Name() + " " + Ort(w));
  }
  return r;
}

std::string Liste(const std::vector<std::string>& v) {
  std::string s;
  for (const auto& x : v) s += "\n  " + x;
  return s;
}

// The employee's amounts and remark in the payroll column.
const char* const kBetragsfelder[] = {
    feld::SonstSteuerfrEdit, feld::AuslandsTaetEdit, feld::freiwillBeitrEdit, feld::LandarbFreiEdit,
    feld::TeilentgeltEdit, feld::TageTeilentgeltEdit, feld::beitrGrundlVorAltZeilzEdit,
    feld::DbDzKommStFreierBetragEdit, feld::KommPlusEdit, feld::AufrollungEdit, feld::BemerkungenEdit,
    feld::ZukunftssicherungEdit, feld::AuslPensDGEdit};

// A month calculated with every amount filled in (the abolished allowance too, which the save
// refuses on screen), then loaded again, which shows the stored run's information.
void Berechnet(TPersForm& f) {
  f.JahrComboBox->BenutzerWaehlt("2023");
  f.AngestellterCheckBox->BenutzerKlick();
  for (auto [n, text] : {std::pair{feld::GehaltEdit, "3450,00"}, {feld::BemerkungenEdit, "Prämie laut Vereinbarung"},
                         {feld::SonstSteuerfrEdit, "1120,00"}, {feld::AuslandsTaetEdit, "75,00"},
                         {feld::freiwillBeitrEdit, "18,50"}, {feld::LandarbFreiEdit, "50,00"},
                         {feld::TeilentgeltEdit, "1650,00"}, {feld::TageTeilentgeltEdit, "12"},
                         {feld::beitrGrundlVorAltZeilzEdit, "3600,00"}, {feld::DbDzKommStFreierBetragEdit, "85,00"},
                         {feld::KommPlusEdit, "40,00"}, {feld::AufrollungEdit, "216,00"},
                         {feld::ZukunftssicherungEdit, "25,00"}, {feld::AuslPensDGEdit, "33,00"}})
    f.Finde<gui::Edit>(n).BenutzerSetztText(text);
  f.BerechnenButon->BenutzerKlick();
  f.MonatComboBox->BenutzerWaehlt("7");
  f.MonatComboBox->BenutzerWaehlt("6");
}

class Fensterdetails : public test::Datenordner {
 protected:
  void SetUp() override {
    test::Datenordner::SetUp();
    SetzeAusgabeJahr(2023);
    SetzeTestUhr(Zeitpunkt{2023, 6, 15, 9, 0, 0, 0});
    Zustand().DGKurzname = "DEMO";
    Zustand().NeueDNHinweisZeigen = false;
    Schreiben("DEMO.ABR", "");
    Schreiben("DEMO.PER", "");
    PersonalSatz s;
    s.SetzePersNr(1);
    s.SetzeFamName("Huber");
    s.SetzeVorname("Anna");
    s.SetzemBSGR("B002");
    s.SetzeBeitragsgruppe("D1");
    ASSERT_EQ(SatzSpeichern("DEMO", "PER", s), Ergebnis::Erledigt);
  }
  // The employee window as the user works in it: an employee loaded, the month chosen (the info
  // pictures slide away).
  std::unique_ptr<TPersForm> Mitarbeiterfenster() {
    auto f = gui::Erzeuge<TPersForm>();
    f->Show();
    f->DNLaden(1);
    f->MonatComboBox->BenutzerWaehlt("6");
    QApplication::processEvents();
    EXPECT_EQ(f->FamNameEdit->Text(), "Huber");
    return f;
  }
  test::QtUmgebung u;
};

TEST_F(Fensterdetails, EveryCaptionOfTheEmployeeWindowFitsAndNothingCoversAnother) {
  // The window at work and with each of its panels opened as its handlers open them.
  const std::vector<std::pair<const char*, std::function<void(TPersForm&)>>> zustaende = {
      {"at work", [](TPersForm&) {}},
      {"mBGM details", [](TPersForm& f) { f.MbgmAufklappen(); }},
      {"employment groups", [](TPersForm& f) { f.MbgmAufklappen(); f.Finde<gui::Label>("Label294").Click(); }},
      {"supplements", [](TPersForm& f) { f.MbgmAufklappen(); f.Finde<gui::Label>("Label240").Click(); }},
      {"surcharges", [](TPersForm& f) { f.MbgmAufklappen(); f.Finde<gui::Label>("Label252").Click(); }},
      {"special cases", [](TPersForm& f) { f.Label232->Click(); }},
      {"extra fields", [](TPersForm& f) { f.SpeedButton37Click(); f.Finde<gui::Label>("Label195").Click(); }},
      {"annual sixth by days",
       [](TPersForm& f) {
         f.JahresSechstelPanel->SetBounds(296, 192, f.JahresSechstelPanel->Width(), f.JahresSechstelPanel->Height());
         f.JahresSechstelPanel->Show();
         f.JahresSechstelPanel->BringToFront();
       }},
      {"night work", [](TPersForm& f) { f.Finde<gui::Label>("Label80").Click(); }},
      {"notification", [](TPersForm& f) { f.BitBtn1Click(); }},
      {"calculated with the employee's amounts and loaded again", [](TPersForm& f) { Berechnet(f); }},
  };
  for (const auto& [name, oeffnen] : zustaende) {
    auto f = Mitarbeiterfenster();
    oeffnen(*f);
    QApplication::processEvents();
    // The employee's amounts and remark are among what is checked, shown in the payroll column.
    for (const char* n : kBetragsfelder) EXPECT_TRUE(f->Finde<gui::Control>(n).Showing()) << name << ": " << n;
    // The manual annual sixth's tick shows only its box until the mouse is over it; a remark of
    // up to 100 characters scrolls in its field, which widens while it is worked in.
    EXPECT_EQ(Liste(Abgeschnitten(u.host, *f, {"JSmanuellCB", feld::BemerkungenEdit})), "") << name;
    EXPECT_EQ(Liste(Ueberlappungen(u.host, *f)), "") << name;
    EXPECT_EQ(Liste(Draussen(u.host, *f)), "") << name;
  }
  // Under the mouse it opens to its caption (over its neighbours).
  auto f = Mitarbeiterfenster();
  f->JSmanuellCB->BenutzerMausBewegung();
  QApplication::processEvents();
  EXPECT_EQ(Liste(Abgeschnitten(u.host, *f, {feld::BemerkungenEdit})), "");
}

// The colours the window's rules give are what the renderer draws: the partial pay greyed, and
// the abolished allowance, refused on saving, in red with its yellow field.
TEST_F(Fensterdetails, TheGreyPartialPayAndTheRefusedAllowanceAreDrawnSo) {
  auto f = Mitarbeiterfenster();
  auto schrift = [this, &f](const char* n) {
    return u.host.Widget(f->Finde<gui::Control>(n))->palette().color(QPalette::WindowText);
  };
  auto text = [this, &f](const char* n) {
    return u.host.Widget(f->Finde<gui::Control>(n))->palette().color(QPalette::Text);
  };
  EXPECT_EQ(schrift("Label85"), QColor(128, 128, 128));
  EXPECT_EQ(schrift("Label86"), QColor(128, 128, 128));
  EXPECT_EQ(text(feld::TeilentgeltEdit), QColor(128, 128, 128));
  EXPECT_EQ(text(feld::TageTeilentgeltEdit), QColor(128, 128, 128));
  Berechnet(*f);
  QApplication::processEvents();
  auto* label = qobject_cast<QLabel*>(u.host.Widget(*f->LandarbFrei));
  ASSERT_TRUE(label && label->isVisible());
  EXPECT_EQ(label->text().toStdString(), "nur bis 2015");
  EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(255, 0, 0));
  auto* edit = qobject_cast<QLineEdit*>(u.host.Widget(*f->LandarbFreiEdit));
  EXPECT_EQ(edit->text().toStdString(), "0");
  EXPECT_EQ(edit->palette().color(QPalette::Base), QColor(255, 255, 0));
}

TEST_F(Fensterdetails, TheToolbarHoldsItsSixteenButtonsAndTheFieldsTheirCaptionsAndHints) {
  auto f = Mitarbeiterfenster();
  // Left to right at the top, 40 pixels apart; the hint is a button's only text.
  const std::vector<std::string> reihe = {
      "SpeedButton7",  "SpeedButton19", "SpeedButton8", "SpeedButton14", "SpeedButton10", "SpeedButton11",
      "SpeedButton9",  "SpeedButton27", "SpeedButton12", "SpeedButton13", "SpeedButton2", "SpeedButton3",
      "SpeedButton6",  "SpeedButton1",  "SpeedButton33", "SpeedButton5"};
  std::map<int, std::string> leiste;
  for (const auto& k : f->Components())
    if (auto* b = dynamic_cast<gui::SpeedButton*>(k.get()); b && b->Showing() && b->Top() == 0) {
      leiste[b->Left()] = b->Name();
      EXPECT_EQ(b->Caption(), "") << b->Name();
      EXPECT_TRUE(b->ShowHint() && !b->Hint().empty()) << b->Name();
      EXPECT_FALSE(qobject_cast<QToolButton*>(u.host.Widget(*b))->icon().isNull()) << b->Name();
    }
  std::vector<std::string> namen;
  for (const auto& [links, name] : leiste) {
    EXPECT_EQ(links, 40 * int(namen.size())) << name;
    namen.push_back(name);
  }
  EXPECT_EQ(namen, reihe);

  // control, caption, hint shown as its tooltip ("" = none)
  const std::vector<std::tuple<std::string, std::string, std::string>> details = {
      {"Label10", "Beitr.Gruppe", "Beitragsgruppen-Tabelle öffnen"},
      {feld::LstBerechnen, "", "Sie können die Lohnsteuer autom. berechnen lassen oder manuell eingeben"},
      {"Label48", "Lohnsteuer autom. berechnen", ""},
      {feld::AMPFGautoCheckBox, "auto", ""},
      {"Label107", "Beitragssenkung niedrige Einkommen", ""},
      {feld::JahressechstelEdit, "", "Jahressechstel wird autom berechnet"},
      {feld::JSmanuellCB, "J 1/6 manuell", "Jahressechstel manuell berechnen"},
      {feld::xLabel, " x ", "Hinweis ausblenden"},
      {"TageslohnButton", "Lst. Tageslohn", "Lohnsteuer für Tageslohn berechnen"},
      {"Button4", "Urlaubsabfindung", "Ersatzleistungen für Urlaubsentgelt berechnen"},
      {feld::ArbeiterCheckBox, "Std-Lohn (Zeitlohn)", "Bruttobezüge = Stundenlohn x Stunden ..."},
      {feld::ueberSechzigCheckBox, "DN > 60 J.", "für ältere DN über 60 und gem. NEUFÖG entfallen DB und DZ"},
      {feld::GeringfCheckBox, "geringf.Besch.", "geringfügige Beschäftigung - Feld Lohnzettel ab 2003"},
  };
  for (const auto& [name, caption, hinweis] : details) {
    auto& c = f->Finde<gui::Control>(name);
    EXPECT_EQ(c.Caption(), caption) << name;
    EXPECT_EQ(c.ShowHint() ? c.Hint() : "", hinweis) << name;
  }
  // The contribution-group link is red and underlined; the silver " x " closes the widened tick.
  auto* link = u.host.Widget(f->Finde<gui::Label>("Label10"));
  EXPECT_TRUE(link->font().underline());
  EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(255, 0, 0));
  EXPECT_EQ(f->xLabel->Color(), gui::clSilver);
  // The annual sixth is drawn without a frame, as are the calculators' computed fields.
  EXPECT_FALSE(qobject_cast<QLineEdit*>(u.host.Widget(*f->JahressechstelEdit))->hasFrame());
}

TEST_F(Fensterdetails, TheCalculatorsAndTheGuideShowTheirCaptionsWhole) {
  auto teil = gui::Erzeuge<TTeilGehaltForm>();
  auto sonder = gui::Erzeuge<TSonderzahlungForm>();
  auto urlaub = gui::Erzeuge<TUrlaubsAbfindungForm>();
  auto tag = gui::Erzeuge<TTagesLohnsteuerForm>();
  auto guide = gui::Erzeuge<TStartAssistentForm>();
  for (const char* n : {"AliquoterUrlaubEdit", "aliqResturlaubEdit", "ErsatzleistungLfdEdit", "ErsatzleistungSZEdit",
                        "ErsatzleistungGesEdit"})
    EXPECT_EQ(urlaub->Finde<gui::Edit>(n).BorderStyle(), gui::Rahmenart::Keiner) << n;
  EXPECT_EQ(guide->StartAssistentLabel->BorderStyle(), gui::Rahmenart::Keiner);
  for (gui::Form* f : std::initializer_list<gui::Form*>{teil.get(), sonder.get(), urlaub.get(), tag.get(), guide.get()}) {
    u.host.Fenster(*f)->show();
    QApplication::processEvents();
    EXPECT_EQ(Liste(Abgeschnitten(u.host, *f)), "") << f->Name();
    EXPECT_EQ(Liste(Ueberlappungen(u.host, *f)), "") << f->Name();
    u.host.Fenster(*f)->hide();
  }
}

TEST_F(Fensterdetails, TheMainWindowShowsEverythingWithinItsArea) {
  THauptmenue h;
  u.host.Fenster(h)->show();
  QApplication::processEvents();
  QApplication::processEvents();
  // The area below the menu bar is the window's whole height, not less.
  EXPECT_EQ(u.host.Widget(h)->height(), h.Height());
  EXPECT_EQ(Liste(Abgeschnitten(u.host, h)), "");
  EXPECT_EQ(Liste(Draussen(u.host, h)), "");
}

}  // namespace
}  // namespace tessra
#endif
