// Renders windows of the program offscreen into PNG files, as the Qt renderer shows them.
//
//   QT_QPA_PLATFORM=offscreen fensterbild <ordner> [fenster ...]
//
// Without names every known window is rendered; each goes to <ordner>/<fenster>.png, and beside it
// <fenster>.txt lists every component with its properties (menus and hidden controls included,
// which the picture does not show), so two versions of a window can be compared by diff. A window is
// shown as the user meets it: its own start (OnCreate, OnShow) runs, in a data folder that the
// program's own first start made (employer DEMO with its demo employee, whose June 2023 is
// calculated where a window shows an employee). The folder is a fresh one of this run and the day
// is fixed, so the pictures look the same each time; questions are answered No (but for those a
// picture needs answered Yes) and every message goes to standard output. A modal window is pictured
// where it comes up and then closed. Each picture carries its window's title bar, as a window manager
// would draw it, with the window's title. The build takes the manual's pictures with it (doku/).
#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <filesystem>
#include <functional>
#include <map>
#include <utility>
#include <memory>
#include <optional>
#include <string>

#include "app/fenster/AdresseForm.h"
#include "app/fenster/DatOpenForm.h"
#include "app/fenster/DatenForm.h"
#include "app/zustand/Ausgabe.h"
#include "app/zustand/Befehle.h"
#include "app/zustand/Start.h"
#include "app/zustand/Zustand.h"
#include "payroll/fenster/PersForm.h"
#include "payroll/fenster/PersFormLohnarten.h"
#include "payroll/fenster/SonderzahlungForm.h"
#include "payroll/fenster/TagesLohnsteuerForm.h"
#include "payroll/fenster/TeilGehaltForm.h"
#include "payroll/fenster/UrlaubsAbfindungForm.h"
#include "platform/Attrappen.h"
#include "platform/Uhr.h"
#include "platform/qt/QtDienste.h"
#include "platform/qt/QtFormularHost.h"
#include "payroll/programm/PersFormModul.h"
#include "reports/monthly/Lohnabrechnung.h"
#include "store/AdresseBearb.h"
#include "ui/fenster/Berichtsaufruf.h"
#include "ui/fenster/BuchgBelegForm.h"
#include "ui/fenster/DGAdatenForm.h"
#include "ui/fenster/DZForm.h"
#include "ui/fenster/Dozerevadorodaz.h"
#include "ui/fenster/DruckOption.h"
#include "ui/fenster/DruckShow.h"
#include "ui/fenster/HilfeForm.h"
#include "ui/fenster/KalenderForm.h"
#include "ui/fenster/PDFAuswahlFormUnit.h"
#include "ui/fenster/PDFspeichernUnter.h"
#include "ui/fenster/PDFvorbereiten.h"
#include "ui/fenster/PasswordDlg.h"
#include "ui/fenster/StartAssistentForm.h"
#include "ui/fenster/VideosForm.h"
#include "ui/fenster/WartenForm.h"
#include "ui/fenster/sendenAnDruckerForm.h"
#include "ui/fenster/Hauptmenuebefehle.h"

namespace fs = std::filesystem;
using namespace tessra;

namespace {

using Bauplan = std::function<std::unique_ptr<gui::Form>()>;

// No one to answer: questions get No (those with one of the texts in `ja` Yes), inputs keep their
// proposal, every text goes to the output.
class StilleDialoge : public Dialoge {
 public:
  std::vector<std::string> ja;
  void Meldung(const std::string& t) override { std::printf("Meldung: %s\n", t.c_str()); }
  bool Frage(const std::string& t) override {
    for (const std::string& teil : ja)
      if (t.find(teil) != std::string::npos) {
        std::printf("Frage (Ja): %s\n", t.c_str());
        return true;
      }
    std::printf("Frage (Nein): %s\n", t.c_str());
    return false;
  }
  Antwort FrageMitAbbrechen(const std::string& t) override {
    std::printf("Frage (Nein): %s\n", t.c_str());
    return Antwort::Nein;
  }
  std::string Eingabe(const std::string& titel, const std::string& aufforderung, const std::string& vorgabe,
                      bool) override {
    std::printf("Eingabe (%s): %s\n", titel.c_str(), aufforderung.c_str());
    return vorgabe;
  }
};

std::string Beschreibung(const gui::Form& f);

// A modal window is pictured as it comes up and then closed (the user's answer is not waited for):
// while `modal` is set, the next modal window goes to it instead of a window loop of its own.
class BildHost : public qt::QtFormularHost {
 public:
  std::function<void(gui::Form&)> modal;
  void ModalAusfuehren(gui::Form& form) override {
    if (!modal) {
      qt::QtFormularHost::ModalAusfuehren(form);
      return;
    }
    auto bild = std::move(modal);
    modal = nullptr;
    bild(form);
  }
};
BildHost* gHost = nullptr;
StilleDialoge* gDialoge = nullptr;

// The picture of a modal window: the window as it came up, and its list of components.
struct Modalbild {
  QPixmap bild;
  std::string titel, beschreibung;
};
std::optional<Modalbild>& GemerktesModalbild() {
  static std::optional<Modalbild> m;
  return m;
}
void ModalesFensterAbbilden() {
  gHost->modal = [](gui::Form& f) {
    gHost->Zeigen(f);
    QApplication::processEvents();
    GemerktesModalbild() = Modalbild{gHost->Fenster(f)->grab(), f.Caption(), Beschreibung(f)};
    f.SetModalResult(gui::mrCancel);
  };
}

// The employee window as the main window opens it: made by its module, prepared, shown.
std::unique_ptr<TPersForm> PersFormGeoeffnet() {
  std::vector<std::function<void()>> nachWartenForm;
  PersFormModulEinrichten(nachWartenForm);
  for (auto& anlegen : nachWartenForm) anlegen();
  std::unique_ptr<TPersForm> f(PersForm());
  Befehlstabelle().PersFormZeigen = nullptr;
  f->ZumZeigenVorbereiten();
  f->Show();
  return f;
}

// The demo employee and June 2023 chosen, as the user does it.
void MusterJuni(TPersForm& f) {
  f.DNLaden(1);
  f.MonatComboBox->BenutzerWaehlt("6");
  f.JahrComboBox->BenutzerWaehlt("2023");
}

// June 2023 of the demo employee calculated once, as the user does it.
void MusterAbgerechnet() {
  static bool fertig = false;
  if (fertig) return;
  fertig = true;
  auto f = PersFormGeoeffnet();
  MusterJuni(*f);
  f->BerechnenButon->BenutzerKlick();
  f->Hide();
}

// The employee window as the user sees it at work: the demo employee loaded with her calculated
// June, and optionally one of its panels opened.
std::unique_ptr<gui::Form> PersFormMitDN(const std::function<void(TPersForm&)>& danach) {
  MusterAbgerechnet();
  auto f = PersFormGeoeffnet();
  MusterJuni(*f);
  danach(*f);
  return std::unique_ptr<gui::Form>(std::move(f));
}

// The main window as the start shows it; the welcome panel only where the picture is about it.
std::unique_ptr<THauptmenue> Hauptfenster(bool willkommen) {
  const std::string marke = "keinStartAssistent" + std::to_string(AusgabeJahr()) + ".opt";
  if (!willkommen) std::ofstream(marke) << "StartAssistent";
  auto f = gui::Erzeuge<THauptmenue>();
  f->Show();
  fs::remove(marke);
  return f;
}

template <class F>
Bauplan Fenster() {
  return [] { return std::unique_ptr<gui::Form>(gui::Erzeuge<F>()); };
}

// The report options window as a launcher prepares and shows it.
std::unique_ptr<gui::Form> Berichtsfenster(void (*aufruf)()) {
  auto f = gui::Erzeuge<TDruOptForm>();
  BerichtsaufrufAuf(*f, aufruf);
  return f;
}

const std::map<std::string, Bauplan>& Fensterliste() {
  static const std::map<std::string, Bauplan> liste = {
      {"Hauptmenue", [] { return std::unique_ptr<gui::Form>(Hauptfenster(false)); }},
      // The main window with its deletion panel, as its menu item shows it.
      {"DSGVOPanel",
       [] {
         auto f = Hauptfenster(false);
         f->DSGVODatenlschen1->Click();
         return std::unique_ptr<gui::Form>(std::move(f));
       }},
      // The main window with its welcome panel, as a start without the guide's marker shows it.
      {"Willkommen", [] { return std::unique_ptr<gui::Form>(Hauptfenster(true)); }},
      {"PasswordDlg", Fenster<TPasswordDlg>()},
      // The help window as the button beside "SVT" opens it, with the shipped list.
      {"HilfeForm",
       [] {
         fs::copy_file(fs::path(TESSRA_PROGRAMME) / "VersicherungsTraeger.txt", "VersicherungsTraeger.txt",
                       fs::copy_options::overwrite_existing);
         Zustand().HilfeDateiName = "VersicherungsTraeger.txt";
         auto f = gui::Erzeuge<THilfeForm>();
         f->SetCaption("INFO: Versicherungsträger");
         return std::unique_ptr<gui::Form>(std::move(f));
       }},
      {"KalenderForm", Fenster<TKalenderForm>()},
      {"BuchgBelegForm", Fenster<TBuchgBelegForm>()},
      {"sendenAnDruckerForm", Fenster<TsendenAnDruckerForm>()},
      {"VideosForm", Fenster<TVideosForm>()},
      {"StartAssistentForm", Fenster<TStartAssistentForm>()},
      // The guide on the page of its second step.
      {"StartAssistentSchritt2",
       [] {
         auto f = gui::Erzeuge<TStartAssistentForm>();
         f->Show();
         f->SchrittZeigen(2);
         return std::unique_ptr<gui::Form>(std::move(f));
       }},
      {"WartenForm", Fenster<TWartenForm>()},
      {"DatOpenForm", Fenster<TDatOpenForm>()},
      {"DatenForm", Fenster<TDatenForm>()},
      // The employer's data as the menu item opens them, with the short name proposed as the name.
      {"AdresseForm",
       [] {
         Zustand().AdresseVorgabeName = Zustand().DGKurzname;
         return std::unique_ptr<gui::Form>(gui::Erzeuge<TAdresseForm>());
       }},
      // The PDF hint with its text, which it fills when shown.
      {"PDFAuswahlForm",
       [] {
         auto f = std::make_unique<TPDFAuswahlForm>();
         f->FormShow();
         return std::unique_ptr<gui::Form>(std::move(f));
       }},
      {"PDFSpeichernUnterForm", Fenster<TPDFSpeichernUnterForm>()},
      {"PDFvorbereitenForm", Fenster<TPDFvorbereitenForm>()},
      // The report options window as three launchers prepare it, and a viewer with a short report.
      {"DruOptForm-Lohnzettel", [] { return Berichtsfenster(Lohnzettel1Click); }},
      {"DruOptForm-Lohnsteuer", [] { return Berichtsfenster(D1Click); }},
      {"DruOptForm-Kommunalsteuer", [] { return Berichtsfenster(KommunalsteuerJahresbericht1Click); }},
      // The viewer with the payslip of the demo employee's June.
      {"DruckShowForm",
       [] {
         MusterAbgerechnet();
         MonatsberichtAuftrag a;
         a.stem = "DEMO";
         a.von = a.bis = 6;
         a.jahr = 2023;
         a.dg = DienstgeberKopfLesen("DEMO").value_or(DienstgeberKopf{});
         a.berichtDatei = "varn.doc";
         a.programmOrdner = fs::current_path();
         BerichtLohnabrechnung(a);
         std::ifstream ein("varn.doc", std::ios::binary);
         std::string bericht{std::istreambuf_iterator<char>(ein), {}};
         auto f = std::make_unique<TDruckShowForm>(bericht, false);
         // Not maximised, and as narrow as the payslip, so that the manual shows it at its own size,
         // legible as on the screen; the toolbar wraps into rows as on a narrow screen.
         f->SetWindowState(gui::Fensterzustand::Normal);
         f->SetBounds(0, 0, 600, 800);
         f->Create();
         return std::unique_ptr<gui::Form>(std::move(f));
       }},
      {"PersForm", [] { return std::unique_ptr<gui::Form>(PersFormGeoeffnet()); }},
      {"PersFormGeladen", [] { return PersFormMitDN([](TPersForm&) {}); }},
      {"PersFormMbgm", [] { return PersFormMitDN([](TPersForm& f) { f.MbgmAufklappen(); }); }},
      // A month calculated with every amount of the payroll column filled in, and loaded again
      // (which shows the stored run's information): July, as June is calculated already.
      {"PersFormBerechnet",
       [] {
         return PersFormMitDN([](TPersForm& f) {
           f.MonatComboBox->BenutzerWaehlt("7");
           f.AngestellterCheckBox->SetChecked(true);
           for (auto [feld, text] : {std::pair{"GehaltEdit", "3450,00"}, {"BemerkungenEdit", "Prämie laut Vereinbarung"},
                                     {"SonstSteuerfrEdit", "120,00"}, {"AuslandsTaetEdit", "0"},
                                     {"freiwillBeitrEdit", "18,50"}, {"TeilentgeltEdit", "650,00"},
                                     {"TageTeilentgeltEdit", "12,00"}, {"beitrGrundlVorAltZeilzEdit", "0"},
                                     {"DbDzKommStFreierBetragEdit", "85,00"}, {"KommPlusEdit", "40,00"},
                                     {"AufrollungEdit", "216,00"}, {"ZukunftssicherungEdit", "25,00"},
                                     {"AuslPensDGEdit", "0"}})
             f.Finde<gui::Edit>(feld).SetText(text);
           f.BerechnenButonClick();
           f.AbrechnungsfelderLoeschen();
           f.AbrechnungLaden();
         });
       }},
      // The extra annual wage-slip fields with the commuter-euro information beside them.
      {"PersFormMehr",
       [] {
         return PersFormMitDN([](TPersForm& f) {
           f.SpeedButton37Click();
           f.Finde<gui::Label>("Label195").Click();
         });
       }},
      // The annual sixth by days, as it opens for June, and the night-work panel.
      {"PersFormJahressechstel",
       [] {
         return PersFormMitDN([](TPersForm& f) {
           f.JahresSechstelPanel->SetBounds(296, 192, f.JahresSechstelPanel->Width(), f.JahresSechstelPanel->Height());
           f.JahresSechstelPanel->Show();
           f.JahresSechstelPanel->BringToFront();
           f.Finde<gui::Label>("Label80").Click();
         });
       }},
      {"PersFormSonderfaelle",
       [] { return PersFormMitDN([](TPersForm& f) { f.Label232->Click(); }); }},
      {"PersFormMeldung",
       [] {
         return PersFormMitDN([](TPersForm& f) {
           f.BitBtn1Click();
           f.ComboBox1->SetText("M4 Abmeldung");
           f.ComboBox1->OnChange();
         });
       }},
      {"PersFormLohnarten", Fenster<TPersFormLohnarten>()},
      // The levy grid with its limit line, which it fills when shown (no files in the empty folder).
      {"DGAdatenForm",
       [] {
         auto f = std::make_unique<TDGAdatenForm>();
         f->FormShow();
         return std::unique_ptr<gui::Form>(std::move(f));
       }},
      {"DZForm", [] { return std::unique_ptr<gui::Form>(std::make_unique<TDZForm>(2023)); }},
      {"TeilGehaltForm", Fenster<TTeilGehaltForm>()},
      // The special-payment calculator as the demo employee's June opens it: the month calculated
      // and saved first (its question and the one to overwrite June answered Yes).
      {"SonderzahlungForm",
       [] {
         return PersFormMitDN([](TPersForm& f) {
           gDialoge->ja = {kSonderzahlungFrage, "überschreiben"};
           ModalesFensterAbbilden();
           f.Finde<gui::SpeedButton>("SpeedButton31").Click();
           gDialoge->ja.clear();
         });
       }},
      {"UrlaubsAbfindungForm", Fenster<TUrlaubsAbfindungForm>()},
      {"TagesLohnsteuerForm", Fenster<TTagesLohnsteuerForm>()},
  };
  return liste;
}

std::string Schrifttext(const gui::Schrift& s) {
  std::ostringstream o;
  o << s.Name << " " << s.Size << (s.Bold ? " fett" : "") << (s.Italic ? " kursiv" : "")
    << (s.Underline ? " unterstrichen" : "") << " farbe=" << std::hex << s.Color << std::dec;
  return o.str();
}

void MenueBeschreiben(std::ostream& o, const gui::MenuItem& m, int tiefe) {
  o << std::string(size_t(tiefe) * 2, ' ') << m.Art() << " " << m.Name() << " \"" << m.Caption() << "\" kurz=\""
    << m.ShortCut() << "\" hinweis=\"" << m.Hint() << "\" sichtbar=" << m.Visible() << " aktiv=" << m.Enabled()
    << " haken=" << m.Checked() << "\n";
  for (const auto* k : m.Items()) MenueBeschreiben(o, *k, tiefe + 1);
}

// Every property a layout sets, one component a line, in creation order.
std::string Beschreibung(const gui::Form& f) {
  std::ostringstream o;
  auto control = [&o](const gui::Control& c) {
    o << c.Art() << " " << c.Name() << " in=" << (c.Parent() ? c.Parent()->Name() : "-") << " " << c.Left() << ","
      << c.Top() << "," << c.Width() << "," << c.Height() << " \"" << c.Caption() << "\" hinweis=\"" << c.Hint()
      << "\" zeigeHinweis=" << c.ShowHint() << " sichtbar=" << c.Visible() << " aktiv=" << c.Enabled()
      << " farbe=" << std::hex << c.Color() << std::dec << " schrift=" << Schrifttext(c.Font())
      << " eigeneSchrift=" << !c.ParentFont() << " tab=" << c.TabOrder() << "/" << c.TabStop()
      << " align=" << int(c.Align()) << " zeiger=" << int(c.Cursor()) << " tag=" << c.Tag();
    if (auto* l = dynamic_cast<const gui::Label*>(&c))
      o << " autosize=" << l->AutoSize() << " umbruch=" << l->WordWrap() << " transparent=" << l->Transparent()
        << " ausrichtung=" << int(l->Alignment());
    if (auto* e = dynamic_cast<const gui::Edit*>(&c))
      o << " text=\"" << e->Text() << "\" pw=\"" << e->PasswordChar() << "\" nurLesen=" << e->ReadOnly()
        << " max=" << e->MaxLength() << " ausrichtung=" << int(e->Alignment())
        << " rahmen=" << (e->BorderStyle() != gui::Rahmenart::Keiner);
    if (auto* b = dynamic_cast<const gui::Button*>(&c))
      o << " modal=" << b->ModalResult() << " default=" << b->Default() << " cancel=" << b->Cancel()
        << " glyph=" << b->Glyph();
    if (auto* s = dynamic_cast<const gui::SpeedButton*>(&c))
      o << " flach=" << s->Flat() << " unten=" << s->Down() << " gruppe=" << s->GroupIndex();
    if (auto* k = dynamic_cast<const gui::CheckBox*>(&c)) o << " haken=" << k->Checked();
    if (auto* l = dynamic_cast<const gui::ListenControl*>(&c)) {
      o << " sortiert=" << l->Sorted() << " index=" << l->ItemIndex() << " items=[";
      for (const auto& i : l->Items()) o << i << "|";
      o << "]";
    }
    if (auto* k = dynamic_cast<const gui::ComboBox*>(&c))
      o << " stil=" << int(k->Style()) << " text=\"" << k->Text() << "\" max=" << k->MaxLength();
    if (auto* d = dynamic_cast<const gui::FileListBox*>(&c)) o << " maske=" << d->Mask();
    if (auto* d = dynamic_cast<const gui::DatePicker*>(&c)) o << " datum=\"" << d->Text() << "\"";
    if (auto* p = dynamic_cast<const gui::Panel*>(&c)) o << " rand=" << int(p->BevelOuter());
    if (auto* i = dynamic_cast<const gui::Image*>(&c))
      o << " bild=" << i->Picture() << " strecken=" << i->Stretch() << " mitte=" << i->Center()
        << " proportional=" << i->Proportional();
    if (auto* b = dynamic_cast<const gui::Bevel*>(&c)) o << " form=" << int(b->Shape()) << " art=" << int(b->Style());
    if (auto* t = dynamic_cast<const gui::ToolBar*>(&c)) o << " knopf=" << t->ButtonWidth() << "x" << t->ButtonHeight();
    if (auto* s = dynamic_cast<const gui::StatusBar*>(&c)) {
      o << " einfach=" << s->SimplePanel() << " text=\"" << s->SimpleText() << "\" felder=[";
      for (const auto& p : s->Panels()) o << p.Width << ":" << p.Text << "|";
      o << "]";
    }
    o << "\n";
  };
  control(f);
  o << " position=" << int(f.Position()) << " rahmen=" << int(f.BorderStyle()) << " oben=" << f.StayOnTop()
    << " menue=" << (f.Menu() ? f.Menu()->Name() : "-") << "\n";
  for (const auto& k : f.Components()) {
    if (auto* c = dynamic_cast<const gui::Control*>(k.get())) {
      control(*c);
    } else if (auto* m = dynamic_cast<const gui::MainMenu*>(k.get())) {
      MenueBeschreiben(o, *m, 0);
    } else if (auto* t = dynamic_cast<const gui::Timer*>(k.get())) {
      o << "Timer " << t->Name() << " intervall=" << t->Interval() << " aktiv=" << t->Enabled() << "\n";
    } else if (!dynamic_cast<const gui::MenuItem*>(k.get())) {
      o << k->Art() << " " << k->Name() << "\n";
    }
  }
  o << "Tabfolge:";
  for (const auto* c : f.TabFolge()) o << " " << c->Name();
  o << "\n";
  return o.str();
}

// The window's picture under its title bar, as a window manager frames it.
QImage MitTitelleiste(const QPixmap& inhalt, const std::string& titel) {
  const int leiste = 26, rand = 1;
  QImage bild(inhalt.width() + 2 * rand, inhalt.height() + leiste + rand, QImage::Format_RGB32);
  bild.fill(QColor(43, 68, 102));
  QPainter p(&bild);
  QLinearGradient verlauf(0, 0, 0, leiste);
  verlauf.setColorAt(0, QColor(70, 100, 140));
  verlauf.setColorAt(1, QColor(43, 68, 102));
  p.fillRect(0, 0, bild.width(), leiste, verlauf);
  QFont schrift("Liberation Sans");
  schrift.setPixelSize(13);
  schrift.setBold(true);
  p.setFont(schrift);
  p.setPen(Qt::white);
  p.drawText(QRect(10, 0, bild.width() - 50, leiste), Qt::AlignVCenter | Qt::AlignLeft, QString::fromStdString(titel));
  // The close box.
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::white, 2));
  const int x = bild.width() - 20, y = leiste / 2;
  p.drawLine(x - 5, y - 5, x + 5, y + 5);
  p.drawLine(x - 5, y + 5, x + 5, y - 5);
  p.drawPixmap(rand, leiste, inhalt);
  return bild;
}

bool Rendern(qt::QtFormularHost& host, const std::string& name, const fs::path& ziel) {
  GemerktesModalbild().reset();
  auto form = Fensterliste().at(name)();
  gHost->modal = nullptr;  // a modal window expected that did not come up waits for no other
  if (auto& modal = GemerktesModalbild()) {  // the modal window that came up on the way
    form->Hide();
    QApplication::processEvents();
    std::ofstream(fs::path(ziel).replace_extension(".txt")) << modal->beschreibung;
    return MitTitelleiste(modal->bild, modal->titel).save(QString::fromStdString(ziel.string()), "PNG");
  }
  if (!form->Visible()) form->Show();
  QApplication::processEvents();
  std::ofstream(fs::path(ziel).replace_extension(".txt")) << Beschreibung(*form);
  QPixmap bild = host.Fenster(*form)->grab();
  form->Hide();
  QApplication::processEvents();
  return MitTitelleiste(bild, form->Caption()).save(QString::fromStdString(ziel.string()), "PNG");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "Aufruf: fensterbild <ordner> [fenster ...]\nFenster:");
    for (const auto& [name, _] : Fensterliste()) std::fprintf(stderr, " %s", name.c_str());
    std::fprintf(stderr, "\n");
    return 2;
  }
  const fs::path ordner = fs::absolute(argv[1]);
  fs::create_directories(ordner);
  // A folder of this run's own: builds in several checkouts may take pictures at the same time.
  const fs::path arbeit = fs::temp_directory_path() / ("tessra_fensterbild." + std::to_string(::getpid()));
  fs::remove_all(arbeit);
  fs::create_directories(arbeit);
  fs::current_path(arbeit);

  SetzeTestUhr(Zeitpunkt{2023, 6, 15, 9, 0, 0, 0});
  QApplication app(argc, argv);
  qt::SchriftErsatzEinrichten();
  BildHost host;
  StilleDialoge dialoge;
  gHost = &host;
  gDialoge = &dialoge;
  attrappe::ProtokollShell shell;
  attrappe::TestEinzelinstanz instanz;
  attrappe::ProtokollDrucker drucker;
  attrappe::TestZwischenablage ablage;
  Dienste() = DiensteRegister{&host, &dialoge, &shell, &instanz, &drucker, &ablage};
  // The windows kept to the end of the program must not reach the services that go with main.
  struct Abmelden {
    ~Abmelden() { Dienste() = {}; }
  } abmelden;
  // The data folder as the program's first start leaves it, with the windows' commands installed.
  SetzeAusgabeJahr(2023);
  StartDatenLaden();
  std::vector<std::function<void()>> nachHauptmenue;
  HauptmenueBefehleEinrichten(nachHauptmenue);
  for (auto& anlegen : nachHauptmenue) anlegen();

  std::vector<std::string> namen;
  for (int i = 2; i < argc; ++i) namen.push_back(argv[i]);
  if (namen.empty())
    for (const auto& [name, _] : Fensterliste()) namen.push_back(name);
  int fehler = 0;
  for (const auto& name : namen) {
    if (!Fensterliste().count(name)) {
      std::fprintf(stderr, "unbekanntes Fenster: %s\n", name.c_str());
      ++fehler;
      continue;
    }
    const fs::path ziel = ordner / (name + ".png");
    if (Rendern(host, name, ziel))
      std::printf("%s\n", ziel.string().c_str());
    else
      ++fehler;
  }
  fs::current_path(ordner);
  fs::remove_all(arbeit);
  return fehler ? 1 : 0;
}
