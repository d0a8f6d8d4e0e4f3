/*
 * Lets the user choose the name of the PDF and reports the choice through the modal result and
 * Ziel(). The folder comes from OrdnerSetzen and cannot be changed in the window; the name lives
 * only in DateiNameEdit, which typing, a click in the file list and the handlers all write to. The
 * window is reused between exports, so the caller sets the folder, shows it, and reads Ziel() only
 * after mrOk.
 */
#include "ui/fenster/PDFspeichernUnter.h"

#include "platform/Dienste.h"
#include "platform/Layout.h"
#include "store/Eingabe.h"
#include "store/FmxUtils.h"

namespace tessra {

TPDFSpeichernUnterForm* PDFSpeichernUnterForm = nullptr;

namespace {

using namespace gui::layout;

// "Abbrechen" carries its modal result here, "Speichern" has none: Button1Click must be able to
// refuse and leave the window open.
const Zeile PDFSpeichernUnterLayout[] = {
    // kind            name                 parent left top width height caption / text  hint  tab  more
    {Label,            "Label3",            "",   12,  10, 200,  16, "Zielverzeichnis (nicht änderbar):"},
    {DirectoryListBox, "DirectoryListBox1", "",   12,  30, 200, 190, "",
     "Zielverzeichnis ist das Arbeitsverzeichnis von Tessra", -1, {.merkmale = Gesperrt}},
    {FileListBox,      "FileListBox1",      "",  224,  30, 204, 190, "",
     "Doppelklick öffnet existierendes PDF-Dokument", 1, {.maske = "*.PDF"}},
    {Label,            "Label1",            "",   12, 236,  70,  16, "Dateiname:"},
    {Edit,             "DateiNameEdit",     "",   90, 232, 338,  21, "", "geben Sie den gewünschten Dateinamen ein", 0},
    {Label,            "Label2",            "",   12, 264,  70,  16, "Dateityp:"},
    {ComboBox,         "ComboBox1",         "",   90, 260, 150,  21, "*.PDF", "", 2, {.items = {"*.PDF"}}},
    {Button,           "Button1",           "",  262, 296,  80,  27, "Speichern", "", 3, {.merkmale = Vorgabe}},
    {Button,           "Button2",           "",  348, 296,  80,  27, "Abbrechen", "", 4,
     {.merkmale = Abbruch, .modal = gui::mrCancel}},
};

}  // namespace

TPDFSpeichernUnterForm::TPDFSpeichernUnterForm() : Form("PDFSpeichernUnterForm") {
  SetCaption("Speichern unter");
  SetBorderStyle(gui::Rahmenart::Dialog);
  SetPosition(gui::Fensterposition::Bildschirmmitte);
  SetBounds(0, 0, 440, 335);
  Aufbauen(*this, PDFSpeichernUnterLayout);
  Label3 = Steuerelement<gui::Label>("Label3");
  DirectoryListBox1 = Steuerelement<gui::DirectoryListBox>("DirectoryListBox1");
  FileListBox1 = Steuerelement<gui::FileListBox>("FileListBox1");
  Label1 = Steuerelement<gui::Label>("Label1");
  DateiNameEdit = Steuerelement<gui::Edit>("DateiNameEdit");
  Label2 = Steuerelement<gui::Label>("Label2");
  ComboBox1 = Steuerelement<gui::ComboBox>("ComboBox1");
  Button1 = Steuerelement<gui::Button>("Button1");
  Button2 = Steuerelement<gui::Button>("Button2");
  // OrdnerSetzen touches only the directory box, so the file list is tied to it before the first
  // folder is set.
  DirectoryListBox1->SetFileList(FileListBox1);
  OrdnerSetzen(std::filesystem::current_path());
  OnShow = [this] { FormShow(); };
  FileListBox1->OnClick = [this] { FileListBox1Change(); };
  FileListBox1->OnDblClick = [this] { FileListBox1DblClick(); };
  DateiNameEdit->OnChange = [this] { DateiNameEditChange(); };
  Button1->OnClick = [this] { Button1Click(); };
  Button2->OnClick = [this] { Button2Click(); };
  PDFSpeichernUnterForm = this;
}

TPDFSpeichernUnterForm::~TPDFSpeichernUnterForm() {
  // Only the window the pointer refers to clears it; PDFExportieren then creates a new one when
  // needed.
  if (PDFSpeichernUnterForm == this) PDFSpeichernUnterForm = nullptr;
}

void TPDFSpeichernUnterForm::OrdnerSetzen(const std::filesystem::path& ordner) {
  DirectoryListBox1->SetDirectory(ordner);
}

std::string TPDFSpeichernUnterForm::Dateiname() const {
  // Folder parts go whether written with "\" or "/", so the file stays in the working folder.
  return getNameFromPfad(DateiNameEdit->Text());
}

// The extension is replaced, not doubled: "Lohn 2022.pdf" typed in gives "Lohn 2022.PDF" in the
// folder shown.
std::filesystem::path TPDFSpeichernUnterForm::Ziel() const {
  return DirectoryListBox1->Directory() / (Dateiname() + ".PDF");
}

void TPDFSpeichernUnterForm::FormShow() {
  // Read again at each showing, since an earlier export may have added a file to the folder.
  FileListBox1->Update();
  // A name from the last export stays; the default appears only in an empty field, as after
  // "Abbrechen".
  if (DateiNameEdit->Text().empty()) DateiNameEdit->SetText("Tessra");
}

void TPDFSpeichernUnterForm::FileListBox1Change() {
  // An index below 0 means that nothing is selected; the typed name is then kept.
  if (FileListBox1->ItemIndex() >= 0) DateiNameEdit->SetText(getNameFromPfad(FileListBox1->FileName().string()));
}

void TPDFSpeichernUnterForm::FileListBox1DblClick() {
  // The listed file itself: its name may end in ".pdf" as well as ".PDF".
  if (FileListBox1->ItemIndex() >= 0) DateiAusfuehren(FileListBox1->FileName().string());
}

void TPDFSpeichernUnterForm::DateiNameEditChange() {
  // Only this exact text is swapped; "handbuch" or "Handbuch 2" stays. Should SetText raise
  // OnChange again, the text is "Bericht" by then and the handler ends.
  if (DateiNameEdit->Text() == "Handbuch") DateiNameEdit->SetText("Bericht");
}

void TPDFSpeichernUnterForm::Button1Click() {
  // A name of blanks alone counts as empty. The trimming serves this test only; Ziel() uses the
  // name as entered.
  if (Getrimmt(Dateiname()).empty()) {
    MeldungZeigen("Geben Sie einen Dateinamen in das Eingabefeld \"Dateiname\" ein!");
    return;
  }
  const std::filesystem::path ziel = Ziel();
  // Answering no returns to the open window, where another name can be typed.
  if (std::filesystem::exists(ziel) &&
      !FrageJaNein("Die Datei \"" + ziel.filename().string() + "\" ist bereits vorhanden. Wollen Sie sie ersetzen?"))
    return;
  // Reached only after both checks; PDFExportieren goes on for this result alone.
  SetModalResult(gui::mrOk);
}

// The layout's mrCancel ends the dialog; this only empties the name, so that FormShow offers
// "Tessra" next time.
void TPDFSpeichernUnterForm::Button2Click() { DateiNameEdit->SetText(""); }

}  // namespace tessra
