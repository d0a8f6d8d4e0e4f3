/*
 * Shows a finished report in a list window and hands it on to print, PDF, text, web, spreadsheet
 * and word processor programs. BerichtAnzeigen reads the report from the work file under a lock,
 * writes its copies and creates a viewer that keeps its own text, so older windows can stay open
 * beside newer ones. A module-wide list owns the viewers, and a separate pointer marks the current
 * one; closed windows are freed on the next BerichtAnzeigen. Before a copy is opened elsewhere,
 * the viewer writes its own report back to the shared files. The chosen font is loaded from a file
 * and saved when the window closes.
 */
#include "ui/fenster/DruckShow.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/zustand/Befehle.h"
#include "app/zustand/Zustand.h"
#include "platform/Dateizugriff.h"
#include "platform/Dienste.h"
#include "platform/Ini.h"
#include "platform/Layout.h"
#include "platform/Text1252.h"
#include "store/Dateisperre.h"
#include "store/Eingabe.h"
#include "store/FmxUtils.h"
#include "ui/fach/Berichtsdarstellung.h"
#include "ui/fach/Drucklayout.h"
#include "ui/fenster/BerichtDrucken.h"
#include "ui/fenster/PDFExport.h"

namespace tessra {

namespace fs = std::filesystem;

namespace {

using namespace gui::layout;

// This entry and the next sit in the font list but act as commands: FontComboboxChange recognises
// them by comparing the chosen text, so the list must be filled from these same constants.
constexpr const char* ZeigeAlle = "Zeige alle ...";
constexpr const char* StandardSchrift = "... Standard-Schrift";
// Used when no saved font can be read and when the user picks the standard entry.
constexpr const char* Ersatzschrift = "Lucida Console";

// The picture buttons show icons of the desktop's theme (SYMBOLE below); their hints name the commands.
const Zeile DruckShowLayout[] = {
    // kind       name                  parent left top width height caption / text  hint
    {SpeedButton, "SpeedButton13", "", 6, 6, 30, 26, "", "Bericht an den Drucker senden"},
    {SpeedButton, "SpeedButton11", "", 38, 6, 30, 26, "", "Bericht als PDF speichern, mit Acrobat Reader öffnen und drucken"},
    {SpeedButton, "SpeedButton3", "", 76, 6, 30, 26, "", "Bericht mit Word öffnen, beliebige Formatierungen und Änderungen durchführen"},
    {SpeedButton, "SpeedButton6", "", 108, 6, 30, 26, "", "Bericht mit Excel öffnen, beliebige Berechnungen und Formatierungen durchführen"},
    {SpeedButton, "SpeedButton12", "", 140, 6, 30, 26, "", "Bericht mit Text-Editor (TXT) öffnen"},
    {SpeedButton, "SpeedButton4", "", 172, 6, 30, 26, "", "Bericht mit Web-Browser (HTML) öffnen"},
    {SpeedButton, "SpeedButton7", "", 210, 6, 30, 26, "", "Kalender öffnen"},
    {SpeedButton, "SpeedButton8", "", 242, 6, 30, 26, "", "Rechner öffnen"},
    {SpeedButton, "SpeedButton10", "", 274, 6, 30, 26, "", "gescannte Buchungsbelege anzeigen"},
    {SpeedButton, "SpeedButton9", "", 306, 6, 30, 26, "", "Handbuch öffnen"},
    {Label, "Label1", "", 350, 12, 60, 14, "Schriftgrad:"},
    {ComboBox, "SchriftgradComboBox", "", 412, 8, 46, 21, "8", "Schriftgröße (Standard-Drucker)"},
    {Label, "Label4", "", 466, 12, 40, 14, "Schrift:"},
    {ComboBox, "FontCombobox", "", 506, 8, 170, 21, "Courier New", "Schriftart (Standard-Drucker)", -1,
     {.merkmale = Sortiert}},
    {CheckBox, "printLogoCheckBox", "", 686, 10, 100, 17, "Logo drucken",
     "Bericht mit Ihrem Firmen-LOGO auf dem Standard-Drucker drucken"},
    {Label, "Label2", "", 792, 12, 90, 14, "Logo bearbeiten", "", -1,
     {.schrift = {.stil = Unterstrichen, .farbe = gui::clBlue}, .zeiger = gui::Mauszeiger::Hand}},
    {Label, "Label3", "", 887, 12, 30, 14, "ELDA", "", -1,
     {.schrift = {.stil = Unterstrichen, .farbe = gui::clBlue}, .zeiger = gui::Mauszeiger::Hand}},
    {Label, "Label5", "", 927, 12, 50, 14, "Notizen", "", -1,
     {.schrift = {.stil = Unterstrichen, .farbe = gui::clBlue}, .zeiger = gui::Mauszeiger::Hand}},
    {SpeedButton, "SpeedButton5", "", 990, 6, 30, 26, "", "Bericht schließen"},
    {ListBox, "ListBox1", "", 8, 40, 1000, 630, "", "Klicken Sie hier um zu scrollen ...", -1,
     {.schrift = {.name = "Courier New", .groesse = 8}}},
};

// The buttons' pictures, by meaning, from the icon theme.
const std::pair<const char*, const char*> SYMBOLE[] = {
    {"SpeedButton13", "thema:document-print"},
    {"SpeedButton11", "thema:document-save-as"},
    {"SpeedButton3", "thema:x-office-document"},
    {"SpeedButton6", "thema:x-office-spreadsheet"},
    {"SpeedButton12", "thema:accessories-text-editor"},
    {"SpeedButton4", "thema:internet-web-browser"},
    {"SpeedButton7", "thema:x-office-calendar"},
    {"SpeedButton8", "thema:accessories-calculator"},
    {"SpeedButton10", "thema:image-x-generic"},
    {"SpeedButton9", "thema:help-browser"},
    {"SpeedButton5", "thema:process-stop"},
};

// Asked anew on each call, so the font file, logo and notes follow the process's working directory
// if that changes.
fs::path Datenordner() { return fs::current_path(); }

// The toolbar in groups that stay together (a label with its box), left to right as laid out.
const std::vector<std::vector<const char*>> WERKZEUGGRUPPEN = {
    {"SpeedButton13", "SpeedButton11"},
    {"SpeedButton3", "SpeedButton6", "SpeedButton12", "SpeedButton4"},
    {"SpeedButton7", "SpeedButton8", "SpeedButton10", "SpeedButton9"},
    {"Label1", "SchriftgradComboBox"},
    {"Label4", "FontCombobox"},
    {"printLogoCheckBox"},
    {"Label2"},
    {"Label3"},
    {"Label5"},
    {"SpeedButton5"},
};
// The buttons end at 6 + 26 = 32, and a second row begins at 6 + 34 = 40, which leaves 8 pixels
// between the rows.
constexpr int WerkzeugZeile = 34;  // height of a toolbar row

// The layout table stays the source of the designed positions even after controls have been moved.
// A name missing from it is a programming error and throws, so WERKZEUGGRUPPEN may only hold names
// from DruckShowLayout.
const Zeile& Entwurf(std::string_view name) {
  for (const Zeile& z : DruckShowLayout)
    if (name == z.name) return z;
  throw std::logic_error("kein Werkzeug " + std::string(name));
}

// Lays the toolbar out in the window's width: a group that would run past the right edge starts a
// new row (a screen 800 pixels wide). Returns the height the rows take beyond the first.
int WerkzeugleisteUmbrechen(gui::Form& f) {
  // The floor of 200 keeps the right edge usable while the window is very narrow. A group wider
  // than the row is still placed, at the row's start.
  const int rand = 6, rechts = std::max(f.Width() - rand, 200);
  // x is the running position in the window, while vorherEnde stays in the layout table's
  // coordinates, and -1 marks that no group has been placed yet. Mixing the two would distort the
  // gaps after the first wrap.
  int x = rand, zeile = 0, vorherEnde = -1;
  for (const auto& gruppe : WERKZEUGGRUPPEN) {
    const Zeile& erste = Entwurf(gruppe.front());
    const Zeile& letzte = Entwurf(gruppe.back());
    const int breite = letzte.links + letzte.breite - erste.links;
    // The designed gap to the previous group is kept within a row and dropped at the start of a
    // new one.
    const int abstand = vorherEnde < 0 ? 0 : erste.links - vorherEnde;
    // At width 800 the right edge is 794. The logo tick box ends at 676 + 10 + 100 = 786 and fits;
    // "Logo bearbeiten" would end at 786 + 6 + 90 = 882, so it moves to x = 6 in the second row.
    // The remaining groups follow it there, and the function returns 34.
    if (vorherEnde >= 0 && x + abstand + breite > rechts) {
      ++zeile;
      x = rand;
    } else {
      x += abstand;
    }
    for (const char* name : gruppe) {
      const Zeile& z = Entwurf(name);
      // Members keep their designed offset from the group's first control, so a label stays
      // aligned with its box wherever the group lands.
      f.Steuerelement<gui::Control>(name)->SetBounds(x + z.links - erste.links, z.oben + zeile * WerkzeugZeile,
                                                     z.breite, z.hoehe);
    }
    x += breite;
    vorherEnde = letzte.links + letzte.breite;
  }
  return zeile * WerkzeugZeile;
}

void Oeffnen(const fs::path& datei) { DateiAusfuehren(datei.string()); }

// Owns the viewer windows. Aktuell below only points into this list, so it has to be cleared
// whenever its window is erased here.
std::vector<std::unique_ptr<TDruckShowForm>>& Viewer() {
  static std::vector<std::unique_ptr<TDruckShowForm>> v;
  return v;
}
TDruckShowForm*& Aktuell() {
  static TDruckShowForm* a = nullptr;
  return a;
}

}  // namespace

// Aufbauen must come first, because the member pointers are looked up by name among the controls
// it creates. The report is kept as read; only the list's lines are converted from code page 1252
// for display, while printing, PDF and the file copies use bericht_ itself.
TDruckShowForm::TDruckShowForm(std::string bericht, bool mitExport)
    : Form("DruckShowForm"), bericht_(std::move(bericht)), mitExport_(mitExport) {
  SetCaption("Bericht");
  SetPosition(gui::Fensterposition::Bildschirmmitte);
  SetWindowState(gui::Fensterzustand::Maximiert);
  SetBounds(0, 0, 1220, 760);
  Aufbauen(*this, DruckShowLayout);
  ListBox1 = Steuerelement<gui::ListBox>("ListBox1");
  SchriftgradComboBox = Steuerelement<gui::ComboBox>("SchriftgradComboBox");
  FontCombobox = Steuerelement<gui::ComboBox>("FontCombobox");
  printLogoCheckBox = Steuerelement<gui::CheckBox>("printLogoCheckBox");
  for (auto [p, n] : {std::pair{&SpeedButton3, "SpeedButton3"}, {&SpeedButton6, "SpeedButton6"},
                      {&SpeedButton12, "SpeedButton12"}, {&SpeedButton4, "SpeedButton4"},
                      {&SpeedButton11, "SpeedButton11"}, {&SpeedButton13, "SpeedButton13"},
                      {&SpeedButton7, "SpeedButton7"}, {&SpeedButton8, "SpeedButton8"},
                      {&SpeedButton10, "SpeedButton10"}, {&SpeedButton9, "SpeedButton9"},
                      {&SpeedButton5, "SpeedButton5"}})
    *p = Steuerelement<gui::SpeedButton>(n);
  for (auto [knopf, symbol] : SYMBOLE) Steuerelement<gui::SpeedButton>(knopf)->SetGlyph(symbol);
  Label1 = Steuerelement<gui::Label>("Label1");
  Label4 = Steuerelement<gui::Label>("Label4");
  Label2 = Steuerelement<gui::Label>("Label2");
  Label3 = Steuerelement<gui::Label>("Label3");
  Label5 = Steuerelement<gui::Label>("Label5");

  OnCreate = [this] { FormCreate(); };
  OnShow = [this] { ResizeListbox1(); };
  OnResize = [this] { ResizeListbox1(); };
  OnClose = [this](gui::Schliessaktion&) { FormClose(); };
  SchriftgradComboBox->OnChange = [this] { SchriftgradComboBoxChange(); };
  FontCombobox->OnChange = [this] { FontComboboxChange(); };
  printLogoCheckBox->OnClick = [this] { printLogoCheckBoxClick(); };
  SpeedButton13->OnClick = [this] { SpeedButton13Click(); };
  // The order takes the size as the text in the box, and berichtDa tells the export whether there
  // is any report text at all.
  SpeedButton11->OnClick = [this] {
    PDFExportAuftrag a;
    a.bericht = bericht_;
    a.berichtDa = !bericht_.empty();
    a.schriftgrad = SchriftgradComboBox->Text();
    a.ordner = Datenordner();
    PDFExportieren(a);
  };
  SpeedButton3->OnClick = [this] { SpeedButton3Click(); };
  SpeedButton6->OnClick = [this] { SpeedButton6Click(); };
  SpeedButton12->OnClick = [this] { SpeedButton12Click(); };
  SpeedButton4->OnClick = [this] { SpeedButton4Click(); };
  SpeedButton7->OnClick = [] { BefehlAusfuehren(Befehlstabelle().KalenderClick); };
  SpeedButton8->OnClick = [] { DateiAusfuehren("calc"); };
  SpeedButton10->OnClick = [] { BefehlAusfuehren(Befehlstabelle().DokumenteClick); };
  SpeedButton9->OnClick = [] { Oeffnen(ProgrammDokument("Tessra_Handbuch.pdf")); };
  SpeedButton5->OnClick = [this] { Close(); };
  Label2->OnClick = [this] { Label2Click(); };
  Label3->OnClick = [] { Oeffnen(ProgrammDokument("HTML\\Cendrol.htm")); };
  Label5->OnClick = [] { Oeffnen(DateiOderNeu(Datenordner(), "ElUeNoti.TXT")); };
  ListBox1->OnClick = [] {};

  // Fixed for the window's lifetime: mitExport is the export option as it stood when the report
  // was shown, so a later change of the option does not alter this button.
  SpeedButton6->SetVisible(mitExport_);
  std::vector<std::string> zeilen;
  for (const auto& z : BerichtsZeilen(bericht_)) zeilen.push_back(Aus1252(z));
  ListBox1->SetItems(zeilen);
  if (!zeilen.empty()) ListBox1->SetItemIndex(0);
}

void TDruckShowForm::FormCreate() {
  printLogoCheckBox->SetChecked(Zustand().LogoDrucken);
  // Text that yields no font size leaves the list's size as it is.
  if (auto s = SchriftgradAusText(SchriftgradComboBox->Text())) ListBox1->SetFontSize(*s);
  for (int s = KleinsterSchriftgrad; s <= GroessterSchriftgrad; ++s) SchriftgradComboBox->AddItem(std::to_string(s));
  BerichtFontLaden();
}

// Runs on showing and on every resize. The list gives up as much height as the extra toolbar rows
// take: in a window of 800 by 600 with one extra row it starts at 40 + 34 = 74 and is 776 wide and
// 600 - 90 - 34 = 476 high. Neither dimension goes below 100.
void TDruckShowForm::ResizeListbox1() {
  const int mehr = WerkzeugleisteUmbrechen(*this);
  const Zeile& liste = Entwurf("ListBox1");
  ListBox1->SetBounds(liste.links, liste.oben + mehr, std::max(100, Width() - 24),
                      std::max(100, Height() - 90 - mehr));
  std::vector<std::string> schriften;
  if (auto* d = Dienste().drucker) schriften = d->FesteSchriften();
  schriften.push_back(ZeigeAlle);
  schriften.push_back(StandardSchrift);
  FontCombobox->SetItems(schriften);
  // Comes after the list is refilled, so that the box ends up showing the saved font name and not
  // whatever replacing the items leaves in it.
  BerichtFontLaden();
}

void TDruckShowForm::SchriftgradComboBoxChange() {
  const std::string& text = SchriftgradComboBox->Text();
  // Two separate checks: text that is not a whole number is reported by an exception, while a
  // whole number for which SchriftgradAusText gives no size leaves the list unchanged.
  if (!GanzzahlAusText(text)) throw std::runtime_error("'" + text + "' ist kein gültiger Integerwert");
  if (auto s = SchriftgradAusText(text)) ListBox1->SetFontSize(*s);
}

void TDruckShowForm::FontComboboxChange() {
  const std::string wahl = FontCombobox->Text();
  // This choice only refills the list, now without its own entry; the report's font stays until a
  // name is picked.
  if (wahl == ZeigeAlle) {
    // The printer's fonts: here every font the printing service knows.
    std::vector<std::string> alle;
    if (auto* d = Dienste().drucker) alle = d->FesteSchriften();
    alle.push_back(StandardSchrift);
    FontCombobox->SetItems(alle);
  } else if (wahl == StandardSchrift) {
    ListBox1->SetFontName(Ersatzschrift);
    FontCombobox->SetText(Ersatzschrift);
  } else if (!wahl.empty()) {
    ListBox1->SetFontName(wahl);
  }
}

void TDruckShowForm::printLogoCheckBoxClick() { Zustand().LogoDrucken = printLogoCheckBox->Checked(); }

void TDruckShowForm::FormClose() {
  // Takes the name from the list's font, not from the box, whose text may be one of the command
  // entries. It is stored in code page 1252, as BerichtFontLaden expects.
  DateiSicherErsetzen(Datenordner() / BerichtFontDateiName, Nach1252(ListBox1->Font().Name));
}

void TDruckShowForm::BerichtFontLaden() {
  std::string text;
  if (DateiSicherLesen(Datenordner() / BerichtFontDateiName, text) != Lesestand::Gelesen) {
    ListBox1->SetFontName(Ersatzschrift);
    FontCombobox->SetText(Ersatzschrift);
    return;
  }
  // The file may hold several fields separated by semicolons, and the last one counts: "A;Courier
  // New;" loses its final semicolon and then gives "Courier New". A bare name, as FormClose writes
  // it, passes through unchanged.
  if (!text.empty() && text.back() == ';') text.pop_back();
  if (auto p = text.rfind(';'); p != std::string::npos) text = text.substr(p + 1);
  text = Aus1252(text);
  ListBox1->SetFontName(text);
  FontCombobox->SetText(text);
}

void TDruckShowForm::SpeedButton13Click() {
  auto* drucker = Dienste().drucker;
  // Without a printing service the click does nothing and shows no message.
  if (!drucker) return;
  BerichtDruckAuftrag a;
  a.bericht = bericht_;
  a.schriftgrad = SchriftgradComboBox->Text();
  // The font comes from the list, so what is printed matches what is shown even while the box
  // holds other text.
  a.schrift = ListBox1->Font().Name;
  a.logo = printLogoCheckBox->Checked();
  a.ordner = Datenordner();
  a.querformat = querformat_;
  BerichtDrucken(a, *drucker);
}

// The work file and its copies are shared by all viewers, so they may hold a newer report than
// this window. They are overwritten with this window's report before another program opens one.
// False means the user has already been told why, and callers must then open nothing. The lock
// object lives only inside this function, so it is gone when the caller starts the other program.
bool TDruckShowForm::KopienErneuern() {
  const fs::path berichte = Berichtsordner();
  if (berichte.empty()) return false;  // said why
  Dateisperre arbeitsdatei(Arbeitsdatei(berichte));
  if (!arbeitsdatei.Gesperrt()) {
    MeldungZeigen(arbeitsdatei.FehlerText(KopienFehlerText));
    return false;
  }
  std::string fehler;
  // errno has to be read straight after the failed write, before another call can overwrite it.
  if (!arbeitsdatei.Ersetzen(bericht_)) fehler = SchreibFehlerText(arbeitsdatei.Pfad(), errno);
  // The copies are attempted only once the work file was written. The second test of fehler runs
  // after the call, so a specific reason from it is kept and the general text fills in only when
  // it gave none.
  if (fehler.empty() && !BerichtKopienSchreiben(berichte, bericht_, mitExport_, &fehler) && fehler.empty())
    fehler = KopienFehlerText;
  if (!fehler.empty()) {
    MeldungZeigen(fehler);
    return false;
  }
  return true;
}

void TDruckShowForm::SpeedButton3Click() {
  MeldungZeigen(
      "Tessra öffnet den Bericht jetzt mit dem Programm, das Ihr System für diese Dateiart vorsieht. HINWEIS: "
      "Beachten Sie bitte die Hinweise im Handbuch zur korrekten Formatierung des Berichtes in der Textverarbeitung! "
      "Schließen Sie den Bericht dort bitte, bevor Sie mit Tessra einen neuen Bericht erstellen!");
  if (KopienErneuern()) Oeffnen(DateiOderNeu(Berichtsordner(), Zustand().BerichtDokument));
}

void TDruckShowForm::SpeedButton6Click() {
  // Refuses only if neither the current option nor the one this viewer was created with asks for
  // the export.
  if (!Zustand().ExportFuerExcel && !mitExport_) {
    MeldungZeigen(
        "Wählen Sie bitte in den Optionen für den Bericht \"Export für Excel\" (Datei \"Varnelo.csv\"), um den "
        "Bericht in einer Tabellenkalkulation zu öffnen!");
    return;
  }
  MeldungZeigen(
      "Tessra öffnet die Datei \"Varnelo.csv\" jetzt mit dem Programm, das Ihr System für diese Dateiart vorsieht. "
      "HINWEIS: Beachten Sie bitte die Hinweise im Handbuch zur korrekten Formatierung des Berichtes in der "
      "Tabellenkalkulation! SCHLIESSEN Sie die Datei dort bitte, bevor Sie mit Tessra einen neuen Bericht erstellen!");
  if (KopienErneuern()) Oeffnen(DateiOderNeu(Berichtsordner(), CsvKopieName));
}

void TDruckShowForm::SpeedButton12Click() {
  if (KopienErneuern()) Oeffnen(DateiOderNeu(Berichtsordner(), "varn.txt"));
}

void TDruckShowForm::SpeedButton4Click() {
  if (KopienErneuern()) Oeffnen(DateiOderNeu(Berichtsordner(), "varn.htm"));
}

void TDruckShowForm::Label2Click() {
  MeldungZeigen(
      "Tessra öffnet jetzt die Datei \"LOGO.bmp\" mit dem Programm, das Ihr System für diese Dateiart vorsieht. "
      "Wählen Sie zur Bearbeitung ein Bildbearbeitungsprogramm aus. Wenn Sie Hilfe zum Einfügen Ihres Firmenlogos "
      "benötigen, kontaktieren Sie uns bitte!");
  fs::path logo = DateiOderNeu(Datenordner(), LogoDateiName);
  std::error_code ec;
  // With the error code, a path that cannot be examined counts as missing instead of throwing.
  if (!fs::exists(logo, ec))
    MeldungZeigen(
        "Die Datei LOGO.bmp existiert nicht. Erstellen Sie bitte eine neue Datei mit Ihrem Bildbearbeitungsprogramm.");
  Oeffnen(logo);
}

TDruckShowForm* BerichtAnzeigen() {
  // Closed viewers are freed here, never inside their own handlers.
  auto& v = Viewer();
  // Hidden windows other than the current one go first. The current one follows separately,
  // because its pointer is still needed to find it and may be cleared only after the erase.
  // Visible older viewers stay.
  std::erase_if(v, [](const auto& f) { return !f->Visible() && f.get() != Aktuell(); });
  if (Aktuell() && !Aktuell()->Visible()) {
    std::erase_if(v, [](const auto& f) { return f.get() == Aktuell(); });
    Aktuell() = nullptr;
  }
  // The report and its copies under the work file's lock (the caller's, else taken here).
  const fs::path berichte = Berichtsordner();
  if (berichte.empty()) return nullptr;  // said why
  Dateisperre arbeitsdatei(Arbeitsdatei(berichte));
  std::string bericht;
  try {
    // Thrown inside the try so that a refused lock and a failed read share one exit. The handler
    // tells them apart by asking the lock again: without it the lock's own text is shown, with it
    // the general text stands in for the read error.
    if (!arbeitsdatei.Gesperrt()) throw std::runtime_error(arbeitsdatei.FehlerText(KopienFehlerText));
    bericht = BerichtLesen(berichte);
  } catch (const std::runtime_error& f) {
    MeldungZeigen(arbeitsdatei.Gesperrt() ? std::string(KopienFehlerText) : std::string(f.what()));
    return nullptr;
  }
  // Read once, so the copies written here and those the viewer writes later follow the same
  // setting.
  bool mitExport = Zustand().ExportFuerExcel;
  if (std::string fehler; !BerichtKopienSchreiben(berichte, bericht, mitExport, &fehler)) {
    MeldungZeigen(fehler.empty() ? std::string(KopienFehlerText) : fehler);
    return nullptr;
  }
  // The text is moved into the viewer, so this must stay after the copies are written from it.
  auto viewer = gui::Erzeuge<TDruckShowForm>(std::move(bericht), mitExport);
  TDruckShowForm* f = viewer.get();
  // Moving the owner into the list leaves the window where it is, so f remains valid. Registering
  // it before Show means code that runs during showing already finds it as the current viewer.
  v.push_back(std::move(viewer));
  Aktuell() = f;
  f->Show();
  return f;
}

// Is nullptr before the first report. A closed window is still returned until the next
// BerichtAnzeigen frees it, so callers that need an open one must check Visible.
TDruckShowForm* AktuellerBerichtViewer() { return Aktuell(); }

// Includes closed windows that have not been freed yet.
size_t BerichtViewerAnzahl() { return Viewer().size(); }

// Text and point size are set independently and not checked against each other, so the caller must
// pass a matching pair. Without a current viewer nothing happens.
void BerichtSchriftgradSetzen(const std::string& groesse, int punkte) {
  if (auto* f = Aktuell()) {
    f->SchriftgradComboBox->SetText(groesse);
    f->ListBox1->SetFontSize(punkte);
  }
}

}  // namespace tessra
