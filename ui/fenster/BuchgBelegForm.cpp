/*
 * Opens a document from one folder by two routes, and each checks a fresh listing of that folder
 * before the document is started. A typed number goes from AnzeigenButtonClick into oeffneBeleg,
 * which tries file types in turn; a picked list entry goes through OeffnenButtonClick, which
 * checks that the file is still there. Both build their paths from ordnerName_, which FormCreate
 * sets, so FormCreate has to run before either of them. A refusal ends in a message and leaves the
 * window open.
 */
#include "ui/fenster/BuchgBelegForm.h"

#include <cctype>
#include <map>
#include <vector>

#include "app/zustand/Zustand.h"
#include "platform/Dienste.h"
#include "platform/Layout.h"

namespace fs = std::filesystem;

namespace tessra {

namespace {

using namespace gui::layout;

const char* const KEIN_DOKUMENT = "Kein Dokument mit dieser Personalnummer verfügbar!";

// The types a number is looked for in after the preferred one, in this order.
const char* const WEITERE_TYPEN[] = {"gif", "jpg", "jp2",  "jpeg", "jpe", "jfif", "bmp", "tif", "tiff", "png",
                                     "emf", "fsh", "ldf",  "lwf",  "pcx", "pbm",  "pgm", "ppm", "raw",  "tga",
                                     "pdf", "doc", "xls",  "csv",  "htm", "html", "ppt", "zip"};

// The names in the second column are the keys by which the constructor looks up its controls, so
// renaming a row needs the same change there.
const Zeile BuchgBelegFormLayout[] = {
    // kind       name               parent    left top width height caption / text                      hint                           tab more
    {Panel,       "Panel1",          "",          0,   0, 470,  40, "", "", -1, {.align = gui::Ausrichtung::Oben, .rand = gui::PanelRand::Keiner}},
    {SpeedButton, "SpeedButton1",    "Panel1",    4,   4,  36,  32, "", "Ordner öffnen ..."},
    {SpeedButton, "SpeedButton3",    "Panel1",   42,   4,  36,  32, "", "Ordnerinhalt aktualisieren"},
    {SpeedButton, "SpeedButton2",    "Panel1",   80,   4,  36,  32, "", "Handbuch"},
    {SpeedButton, "SpeedButton4",    "Panel1",  118,   4,  36,  32, "", "Schließen"},
    {Image,       "Image1",          "Panel1",  430,   4,  32,  32, "", "Ordner öffnen ...", -1, {.merkmale = Zentriert, .zeiger = gui::Mauszeiger::Hand}},
    {Edit,        "PfadEdit",        "",         10,  50, 450,  21, "", "Adresse des Ordners", -1, {.merkmale = NurLesen}},
    {Label,       "Label1",          "",         10,  84, 300,  16, "Dokument öffnen mit Personalnummer:", "", -1, {.schrift = {.stil = Fett}}},
    {Edit,        "BuchungNrEdit",   "",         10, 104,  90,  21, "1", "Buchungsnummer", 0, {.maxLaenge = 9}},
    {ComboBox,    "DateiTypCombobox","",        108, 104,  70,  21, "GIF", "bevorzugter Dateityp", 1},
    {Button,      "AnzeigenButton",  "",        186, 102, 130,  25, "Dokument öffnen", "", 2, {.merkmale = Vorgabe}},
    {Label,       "Label2",          "",         10, 132, 450,  16, "Wählen Sie als Dokumentnamen die Personalnummern", "", -1, {.schrift = {.farbe = gui::clGray}}},
    {Label,       "Label3",          "",         10, 160, 200,  16, "alle Dokumente:", "", -1, {.schrift = {.stil = Fett}}},
    {FileListBox, "FileListBox1",    "",         10, 180, 450, 180, "", "Beleg öffnen mit Doppelklick", 3},
    {Button,      "OeffnenButton",   "",         10, 368, 200,  25, "markiertes Dokument öffnen", "", 4},
};

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// a plain char can hold for bytes above 127.
std::string Klein(std::string s) {
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Empty text is refused too, so a lookup always has at least one digit before the dot.
bool NurZiffernText(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// The files of a folder by their name in small letters (the window system compares names
// without regard to case).
std::map<std::string, std::string> DateienDesOrdners(const fs::path& ordner) {
  // An unreadable or missing folder gives an empty map, not an exception, because every file
  // system call here takes an error code. Callers then report that the document was not found.
  std::map<std::string, std::string> r;
  std::error_code f;
  for (auto it = fs::directory_iterator(ordner, f); !f && it != fs::directory_iterator(); it.increment(f)) {
    std::error_code g;
    // Subfolders are left out. The key is the small-letter name and the value the name as stored,
    // so "12.GIF" is found under "12.gif" but opened as "12.GIF". If two names differ only in
    // case, emplace keeps the one met first.
    if (it->is_regular_file(g)) r.emplace(Klein(it->path().filename().string()), it->path().filename().string());
  }
  return r;
}

}  // namespace

TBuchgBelegForm::TBuchgBelegForm() : Form("BuchgBelegForm") {
  SetCaption("Dokumente");
  SetBorderStyle(gui::Rahmenart::Dialog);
  SetPosition(gui::Fensterposition::Bildschirmmitte);
  SetBounds(0, 0, 470, 404);
  // The controls must be built before the lookups below, which fill the member pointers by name.
  gui::layout::Aufbauen(*this, BuchgBelegFormLayout);
  Panel1 = Steuerelement<gui::Panel>("Panel1");
  Zuordnen<gui::SpeedButton>({{&SpeedButton1, "SpeedButton1"}, {&SpeedButton3, "SpeedButton3"},
                              {&SpeedButton2, "SpeedButton2"}, {&SpeedButton4, "SpeedButton4"}});
  Image1 = Steuerelement<gui::Image>("Image1");
  Zuordnen<gui::Edit>({{&PfadEdit, "PfadEdit"}, {&BuchungNrEdit, "BuchungNrEdit"}});
  Zuordnen<gui::Label>({{&Label1, "Label1"}, {&Label2, "Label2"}, {&Label3, "Label3"}});
  DateiTypCombobox = Steuerelement<gui::ComboBox>("DateiTypCombobox");
  Zuordnen<gui::Button>({{&AnzeigenButton, "AnzeigenButton"}, {&OeffnenButton, "OeffnenButton"}});
  FileListBox1 = Steuerelement<gui::FileListBox>("FileListBox1");

  SpeedButton1->SetGlyph("thema:folder-open");
  SpeedButton3->SetGlyph("thema:view-refresh");
  SpeedButton2->SetGlyph("thema:help-browser");
  SpeedButton4->SetGlyph("thema:system-log-out");
  Image1->SetPicture("thema:folder");

  // A personnel number is digits only: nothing else reaches the file name.
  BuchungNrEdit->OnKeyPress = [](char32_t& taste) {
    // Codes below 32 pass, so control keys such as backspace keep working. Setting the key to 0
    // swallows it. Text that arrives other than by key presses is caught later by NurZiffernText.
    if (taste >= 32 && (taste < U'0' || taste > U'9')) taste = 0;
  };
  AnzeigenButton->OnClick = [this] { AnzeigenButtonClick(); };
  OeffnenButton->OnClick = [this] { OeffnenButtonClick(); };
  FileListBox1->OnDblClick = [this] { OeffnenButtonClick(); };
  SpeedButton1->OnClick = [this] { SpeedButton1Click(); };
  Image1->OnClick = [this] { SpeedButton1Click(); };
  SpeedButton3->OnClick = [this] { SpeedButton3Click(); };
  SpeedButton2->OnClick = [this] { SpeedButton2Click(); };
  SpeedButton4->OnClick = [this] { SpeedButton4Click(); };
  // The constructor only hooks FormCreate up; the folder name, the type list and the file list are
  // filled when OnCreate fires.
  OnCreate = [this] { FormCreate(); };
}

void TBuchgBelegForm::FormCreate() {
  ordnerName_ = "Tessra-DOKUMENTE_" + Zustand().DGKurzname;
  // The full path is for display, the file list and the file manager. The opening methods use the
  // relative ordnerName_, which resolves against the same current directory.
  const fs::path ordner = fs::current_path() / ordnerName_;
  PfadEdit->SetText(ordner.string());
  DateiTypCombobox->SetItems({"BMP", "CSV", "DOC", "GIF", "HTM", "JPG", "PCX", "PDF", "PNG", "PPT", "TIF", "XLS", "ZIP"});
  DateiTypCombobox->SetText("GIF");
  FileListBox1->SetMask("*.*");
  FileListBox1->SetDirectory(ordner);
}

void TBuchgBelegForm::AnzeigenButtonClick() { oeffneBeleg(BuchungNrEdit->Text()); }

bool TBuchgBelegForm::oeffneBeleg(const std::string& name) {
  if (!NurZiffernText(name)) {
    MeldungZeigen("Geben Sie bitte als Personalnummer nur Ziffern ein!");
    return false;
  }
  // Only names the folder itself lists are opened, so no typed type leads out of it.
  const auto dateien = DateienDesOrdners(ordnerName_);
  // The chosen type goes first and the fixed list follows, so it may be tried twice, which is
  // harmless. All types offered in the box are also in WEITERE_TYPEN, so choosing one of them
  // decides only which file wins when a number has several. With "PDF" chosen, 12.pdf is opened
  // even if 12.gif exists; with "GIF" it is the other way round.
  std::vector<std::string> typen{Klein(DateiTypCombobox->Text())};
  for (const char* t : WEITERE_TYPEN) typen.push_back(t);
  for (const std::string& typ : typen) {
    auto it = dateien.find(name + "." + typ);
    // The search ends at the first match, and the result of starting the file is passed on, so
    // false can come from here as well.
    if (it != dateien.end()) return DateiAusfuehren((fs::path(ordnerName_) / it->second).string());
  }
  MeldungZeigen(KEIN_DOKUMENT);
  return false;
}

void TBuchgBelegForm::OeffnenButtonClick() {
  // An index below 0 means no entry is selected, and using it on Items() would read outside the
  // list.
  if (FileListBox1->ItemIndex() < 0) {
    MeldungZeigen("Selektieren Sie bitte zuerst ein Dokument!");
    return;
  }
  const std::string gewaehlt = FileListBox1->Items()[FileListBox1->ItemIndex()];
  // The list box shows the folder as it was last read, so the file may have gone or been renamed
  // since. A fresh listing decides.
  const auto dateien = DateienDesOrdners(ordnerName_);
  auto it = dateien.find(Klein(gewaehlt));
  // The second test requires the exact stored spelling, so a file whose name changed only in case
  // also counts as gone.
  if (it == dateien.end() || it->second != gewaehlt) {
    MeldungZeigen("Das Dokument \"" + gewaehlt + "\" ist nicht mehr im Ordner.");
    // Reading the folder again removes the stale entry, so the user can pick from what is really
    // there.
    FileListBox1->Update();
    return;
  }
  DateiAusfuehren((fs::path(ordnerName_) / gewaehlt).string());
}

void TBuchgBelegForm::SpeedButton1Click() { DateiAusfuehren("explorer.exe", {PfadEdit->Text()}); }

void TBuchgBelegForm::SpeedButton3Click() { FileListBox1->Update(); }

void TBuchgBelegForm::SpeedButton2Click() { DateiAusfuehren("Tessra_Handbuch.pdf"); }

void TBuchgBelegForm::SpeedButton4Click() { Close(); }

}  // namespace tessra
