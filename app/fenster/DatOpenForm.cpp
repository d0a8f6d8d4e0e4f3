/*
 * Runs the modal window in which the user creates, selects or deletes an employer. The list comes
 * from the files in the data folder, and a picked entry is turned back into a short name before it
 * goes to the employer functions, which do the file work and change the shared state. Clicking the
 * list and typing a name switch the buttons against each other, so the window offers either
 * creating or selecting and deleting. Two free functions open this window and the employer data
 * window.
 */
#include "app/fenster/DatOpenForm.h"

#include <algorithm>

#include "app/fach/DSGVO.h"
#include "app/fenster/AdresseForm.h"
#include "app/fenster/DatenForm.h"
#include "app/zustand/Befehle.h"
#include "app/zustand/DOpen.h"
#include "app/zustand/Zustand.h"
#include "platform/Dienste.h"
#include "platform/Layout.h"
#include "platform/Text1252.h"
#include "store/AdresseBearb.h"
#include "store/Eingabe.h"

namespace tessra {

namespace {

using namespace gui::layout;

const Zeile DatOpenFormLayout[] = {
    // kind        name            parent left top width height caption                              hint                                                       tab more
    {Label,       "Label3",        "",   16,  12, 200,  16, "derzeit ausgewählter Dienstgeber:"},
    {Label,       "Label4",        "",  220,  12, 200,  16, "", "", -1, {.schrift = {.stil = Fett}}},
    {Bevel,       "Bevel1",        "",    8,  40, 220, 240},
    {Label,       "Label1",        "",   16,  46, 200,  16, "bestehende Dienstgeber:"},
    {FileListBox, "FileListBox1",  "",   16,  66, 204, 170, "", "selektieren Sie einen Dienstgeber", -1, {.merkmale = Sortiert, .maske = "*.ABR"}},
    {Button,      "Button3",       "",   16, 244,  98,  27, "A&uswählen", "auswählen und bearbeiten des selektierten Dienstgebers", -1, {.merkmale = Vorgabe}},
    {Button,      "Button4",       "",  122, 244,  98,  27, "&Löschen", "löschen des selektierten Dienstgebers mit allen Daten"},
    {Bevel,       "Bevel2",        "",  240,  40, 220, 130},
    {Label,       "Label2",        "",  248,  46, 200,  16, "neuen Dienstgeber anlegen:"},
    {Label,       "Label5",        "",  248,  76, 100,  16, "Kurzbezeichnung:"},
    {Edit,        "Edit1",         "",  248,  96, 204,  21, "", "Kurzbezeichnung - max 8 Zeichen ohne Sonderzeichen"},
    {Button,      "Button1",       "",  248, 130,  98,  27, "&Anlegen", "einen neuen Dienstgeber anlegen"},
    {Button,      "Button2",       "",  354, 290,  98,  27, "&Abbrechen", "", -1, {.merkmale = Abbruch | HinweisZeigen}},
    {SpeedButton, "SpeedButton1",  "",  318, 290,  27,  27, "", "Abbrechen"},
    {SpeedButton, "SpeedButton2",  "",   16, 290,  27,  27, "", "Handbuch"},
};

}  // namespace

TDatOpenForm::TDatOpenForm() : Form("DatOpenForm") {
  SetCaption("  Dienstgeber auswählen");
  SetBorderStyle(gui::Rahmenart::Dialog);
  SetPosition(gui::Fensterposition::Bildschirmmitte);
  SetClientSize(470, 330);
  // The lookups below find the controls by name, so the table has to be built first, and a name
  // changed there must be changed here too.
  gui::layout::Aufbauen(*this, DatOpenFormLayout);
  Label1 = Steuerelement<gui::Label>("Label1");
  Label2 = Steuerelement<gui::Label>("Label2");
  Label3 = Steuerelement<gui::Label>("Label3");
  Label4 = Steuerelement<gui::Label>("Label4");
  Label5 = Steuerelement<gui::Label>("Label5");
  FileListBox1 = Steuerelement<gui::FileListBox>("FileListBox1");
  Edit1 = Steuerelement<gui::Edit>("Edit1");
  Button1 = Steuerelement<gui::Button>("Button1");
  Button2 = Steuerelement<gui::Button>("Button2");
  Button3 = Steuerelement<gui::Button>("Button3");
  Button4 = Steuerelement<gui::Button>("Button4");
  SpeedButton1 = Steuerelement<gui::SpeedButton>("SpeedButton1");
  SpeedButton2 = Steuerelement<gui::SpeedButton>("SpeedButton2");
  SpeedButton1->SetGlyph("thema:process-stop");
  SpeedButton2->SetGlyph("thema:help-browser");
  Bevel1 = Steuerelement<gui::Bevel>("Bevel1");
  Bevel2 = Steuerelement<gui::Bevel>("Bevel2");

  FileListBox1->OnClick = [this] { FileListBox1Click(); };
  // A double click calls the handler directly instead of pressing the button, so the button's
  // state has to be asked here.
  FileListBox1->OnDblClick = [this] {
    if (Button3->Enabled()) Button3Click();
  };
  Edit1->OnChange = [this] { Edit1Change(); };
  Edit1->OnClick = [this] { Edit1Change(); };
  Edit1->OnExit = [this] { Edit1->SetText(Getrimmt(Edit1->Text())); };
  Button1->OnClick = [this] { Button1Click(); };
  Button3->OnClick = [this] { Button3Click(); };
  Button4->OnClick = [this] { Button4Click(); };
  Button2->OnClick = [this] { Close(); };
  SpeedButton1->OnClick = [this] { Close(); };
  SpeedButton2->OnClick = [] { DateiAusfuehren("Tessra_Handbuch.pdf"); };
  OnCreate = [this] { FormCreate(); };
}

void TDatOpenForm::ListeLesen() {
  FileListBox1->SetDirectory(Datenordner());  // reads the folder
  // The mask ignores case; only "<stem>.ABR" with a valid short name is an employer.
  std::vector<std::string> gueltig;
  // The full file name is kept, not the short name, because GewaehlterStamm parses the chosen item
  // again.
  for (const auto& name : FileListBox1->Items())
    if (StammAusDateiname(name)) gueltig.push_back(name);
  FileListBox1->SetItems(gueltig);
}

void TDatOpenForm::FormCreate() {
  ListeLesen();
  Label4->SetCaption(Zustand().DGKurzname);
  // A freshly read list has no choice and the field no new name yet, so all three actions wait for
  // a click or a key.
  Button1->SetEnabled(false);
  Button3->SetEnabled(false);
  Button4->SetEnabled(false);
}

void TDatOpenForm::FileListBox1Click() {
  Button1->SetEnabled(false);
  Button3->SetEnabled(true);
  Button4->SetEnabled(true);
}

// Also bound to a click on the field, so entering it by mouse is enough to switch the window to
// creating, and the warning can appear again without a change of text.
void TDatOpenForm::Edit1Change() {
  const std::string& text = Edit1->Text();
  bool sonder = false;
  // The objection is recognised by its exact text: a new wording in KurznamePruefen would silence
  // this warning. Other objections are not shown while typing; Button1Click shows them.
  for (const auto& m : KurznamePruefen(Getrimmt(text)))
    if (m == "Punkte und Sonderzeichen im Firma-Namen nicht erlaubt!") sonder = true;
  if (sonder) MeldungZeigen("Punkte und Sonderzeichen im Dienstgeber-Namen nicht erlaubt!");
  Button3->SetEnabled(false);
  Button4->SetEnabled(false);
  Button1->SetEnabled(true);
  // Enter must now create instead of select, so the default moves from one button to the other.
  Button3->SetDefault(false);
  Button1->SetDefault(true);
}

// Gives the short name behind the selected row, for example "DEMO" for "DEMO.ABR". With 3 entries
// only the indexes 0 to 2 count; -1 or 3 gives nullopt, as does a file name that holds no valid
// short name.
std::optional<std::string> TDatOpenForm::GewaehlterStamm() const {
  int i = FileListBox1->ItemIndex();
  if (i < 0 || i >= FileListBox1->Count()) return std::nullopt;
  return StammAusDateiname(FileListBox1->Items()[size_t(i)]);
}

void TDatOpenForm::Button1Click() {
  // Enter clicks here without leaving the field: trim as leaving it would have.
  const std::string text = Getrimmt(Edit1->Text());
  if (text.empty()) {
    MeldungZeigen("Bitte geben Sie einen Namen für den neuen Dienstgeber ein!");
    return;
  }
  auto meldungen = KurznamePruefen(text);
  for (const auto& m : meldungen) MeldungZeigen(m);
  bool angelegt = false;
  // DienstgeberAnlegen returns true when it refuses, so the negation means created. It is not
  // called at all while KurznamePruefen has objections.
  if (meldungen.empty() && !DienstgeberAnlegen(text)) {
    angelegt = true;
    Label4->SetCaption(Zustand().DGKurzname);
    EinstellungenMitDienstgeberSpeichern();
    if (auto& melden = Befehlstabelle().DienstgeberLabelAktualisieren) melden();
    // The new employer is already current and saved here, so the data window opens for it. No
    // entry for editing is written; the one for creating follows below.
    if (FrageJaNein("Wollen Sie jetzt gleich die Daten des neuen Dienstgebers bearbeiten?"))
      DienstgeberDatenBearbeiten(false);
    Close();
  }
  // Reached after a refusal too: the data and the documents folder then belong to the employer
  // that was current before. After a success, Close has been called but the handler still runs to
  // its end.
  DienstgeberDatenLaden();
  if (!DokumentenOrdnerAnlegen()) return;
  // Only an employer that was actually created gets the entry.
  if (angelegt) DSGVOEintrag("Dienstgeber anlegen ");
}

void TDatOpenForm::Button3Click() {
  auto stamm = GewaehlterStamm();
  // Called even without a selection, because DienstgeberAuswaehlen tells the user about it; the
  // window then stays open for another try.
  DienstgeberAuswaehlen(stamm);
  if (stamm) {
    Label4->SetCaption(Zustand().DGKurzname);
    Close();
  }
}

void TDatOpenForm::Button4Click() {
  auto stamm = GewaehlterStamm();
  if (!stamm) {
    MeldungZeigen("Bitte selektieren Sie vorher einen Dienstgeber");
    return;
  }
  // False means nothing was deleted, so the window stays open with its list unchanged.
  if (!DienstgeberLoeschen(*stamm)) return;
  Close();
  // A fresh window reads the list again.
  DienstgeberFensterOeffnen(false);
}

void DienstgeberFensterOeffnen(bool neu) {
  auto form = gui::Erzeuge<TDatOpenForm>();
  form->Label4->SetCaption(Zustand().DGKurzname);
  if (neu) {
    form->Edit1->SetColor(0xB7FFFF);
    // The user came to type a new short name: the field takes the keys at once.
    gui::Edit* feld = form->Edit1;
    // The focus is set when the window is shown, not while it is being prepared. A handler already
    // present is kept and runs first, so the focus has the last word.
    form->OnShow = [feld, vorher = form->OnShow] {
      if (vorher) vorher();
      feld->SetFocus();
    };
  }
  form->ShowModal();
}

void DienstgeberDatenBearbeiten(bool protokollieren) {
  // Stored before the window is created, so that it finds the name of the current employer, cut to
  // 50 characters.
  Zustand().AdresseVorgabeName = ErsteZeichen(Zustand().DGKurzname, 50);
  auto form = gui::Erzeuge<TAdresseForm>();
  form->ShowModal();
  // Written once the modal window has closed, whether or not anything was saved in it.
  if (protokollieren) DSGVOEintrag("Dienstgeberdaten bearbeiten ");
}

}  // namespace tessra
