/*
 * Lets the user select, create or delete an employer in one modal window. The list shows the valid
 * "<stem>.ABR" files of the data folder, and the current employer is the short name in the shared
 * program state. The list and the name field exclude each other: working in one enables its own
 * buttons and disables those of the other. The two free functions at the end open this window and
 * the master-data window for other parts of the program.
 */
#include "app/DatOpenForm.h"

#include <algorithm>

#include "app/Befehle.h"
#include "app/DOpen.h"
#include "app/DSGVO.h"
#include "app/DatenForm.h"
#include "app/Zustand.h"
#include "platform/Dienste.h"
#include "platform/Text1252.h"
#include "store/AdresseBearb.h"
#include "app/AdresseForm.h"
#include "store/Eingabe.h"

namespace tessra {

TDatOpenForm::TDatOpenForm() : Form("DatOpenForm") {
  SetCaption("  Dienstgeber auswählen");
  SetBorderStyle(gui::Rahmenart::Dialog);
  SetPosition(gui::Fensterposition::Bildschirmmitte);
  SetClientSize(470, 330);

  Label3 = Neu<gui::Label>("Label3", nullptr, 16, 12, 200, 16);
  Label3->SetCaption("derzeit ausgewählter Dienstgeber:");
  Label4 = Neu<gui::Label>("Label4", nullptr, 220, 12, 200, 16);
  Label4->SetFontBold(true);

  Bevel1 = Neu<gui::Bevel>("Bevel1", nullptr, 8, 40, 220, 240);
  Label1 = Neu<gui::Label>("Label1", nullptr, 16, 46, 200, 16);
  Label1->SetCaption("bestehende Dienstgeber:");
  FileListBox1 = Neu<gui::FileListBox>("FileListBox1", nullptr, 16, 66, 204, 170);
  FileListBox1->SetHint("selektieren Sie einen Dienstgeber");
  FileListBox1->SetShowHint(true);
  FileListBox1->SetMask("*.ABR");
  FileListBox1->SetSorted(true);
  Button3 = Neu<gui::Button>("Button3", nullptr, 16, 244, 98, 27);
  Button3->SetCaption("A&uswählen");
  Button3->SetHint("auswählen und bearbeiten des selektierten Dienstgebers");
  Button3->SetDefault(true);
  Button4 = Neu<gui::Button>("Button4", nullptr, 122, 244, 98, 27);
  Button4->SetCaption("&Löschen");
  Button4->SetHint("löschen des selektierten Dienstgebers mit allen Daten");

  Bevel2 = Neu<gui::Bevel>("Bevel2", nullptr, 240, 40, 220, 130);
  Label2 = Neu<gui::Label>("Label2", nullptr, 248, 46, 200, 16);
  Label2->SetCaption("neuen Dienstgeber anlegen:");
  Label5 = Neu<gui::Label>("Label5", nullptr, 248, 76, 100, 16);
  Label5->SetCaption("Kurzbezeichnung:");
  Edit1 = Neu<gui::Edit>("Edit1", nullptr, 248, 96, 204, 21);
  Edit1->SetHint("Kurzbezeichnung - max 8 Zeichen ohne Sonderzeichen");
  Button1 = Neu<gui::Button>("Button1", nullptr, 248, 130, 98, 27);
  Button1->SetCaption("&Anlegen");
  Button1->SetHint("einen neuen Dienstgeber anlegen");

  Button2 = Neu<gui::Button>("Button2", nullptr, 354, 290, 98, 27);
  Button2->SetCaption("&Abbrechen");
  Button2->SetCancel(true);
  SpeedButton1 = Neu<gui::SpeedButton>("SpeedButton1", nullptr, 318, 290, 27, 27);
  SpeedButton1->SetCaption("X");
  SpeedButton1->SetHint("Abbrechen");
  SpeedButton2 = Neu<gui::SpeedButton>("SpeedButton2", nullptr, 16, 290, 27, 27);
  SpeedButton2->SetCaption("?");
  SpeedButton2->SetHint("Handbuch");
  // The element type is spelled out because the widgets have different pointer types, from which a
  // braced list cannot deduce a common one.
  for (gui::Control* c : std::initializer_list<gui::Control*>{Edit1, Button1, Button2, Button3, Button4,
                                                              SpeedButton1, SpeedButton2})
    c->SetShowHint(true);

  FileListBox1->OnClick = [this] { FileListBox1Click(); };
  // A double click follows the state of the button, so it selects nothing while the name field is
  // in use.
  FileListBox1->OnDblClick = [this] {
    if (Button3->Enabled()) Button3Click();
  };
  Edit1->OnChange = [this] { Edit1Change(); };
  // Clicking into the field counts as a change, so the buttons switch to creating before anything
  // is typed.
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

// Reads the folder first and then filters what the mask let through: "ABCDEFGHI.ABR" matches the
// mask but is dropped, as its stem has nine characters and eight are allowed. The filtered names
// replace the items, so the list index and Items() stay in step for GewaehlterStamm.
void TDatOpenForm::ListeLesen() {
  FileListBox1->SetDirectory(Datenordner());  // reads the folder
  // The mask ignores case; only "<stem>.ABR" with a valid short name is an employer.
  std::vector<std::string> gueltig;
  for (const auto& name : FileListBox1->Items())
    if (StammAusDateiname(name)) gueltig.push_back(name);
  FileListBox1->SetItems(gueltig);
}

void TDatOpenForm::FormCreate() {
  ListeLesen();
  Label4->SetCaption(Zustand().DGKurzname);
  // Nothing is selected or typed yet, so all three actions wait for FileListBox1Click or
  // Edit1Change to enable them.
  Button1->SetEnabled(false);
  Button3->SetEnabled(false);
  Button4->SetEnabled(false);
}

void TDatOpenForm::FileListBox1Click() {
  Button1->SetEnabled(false);
  Button3->SetEnabled(true);
  Button4->SetEnabled(true);
}

// Warns during typing about forbidden characters only; other objections, such as the length, wait
// for Button1Click. The text is trimmed for the check, so a blank at either end raises no warning.
void TDatOpenForm::Edit1Change() {
  const std::string& text = Edit1->Text();
  bool sonder = false;
  for (const auto& m : KurznamePruefen(Getrimmt(text)))
    if (m == "Punkte und Sonderzeichen im Firma-Namen nicht erlaubt!") sonder = true;
  if (sonder) MeldungZeigen("Punkte und Sonderzeichen im Dienstgeber-Namen nicht erlaubt!");
  Button3->SetEnabled(false);
  Button4->SetEnabled(false);
  Button1->SetEnabled(true);
  Button3->SetDefault(false);
  Button1->SetDefault(true);
}

std::optional<std::string> TDatOpenForm::GewaehlterStamm() const {
  int i = FileListBox1->ItemIndex();
  // Without a selection the index is negative; it has to be ruled out before the conversion to
  // size_t turns it into a huge number.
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
  // DienstgeberAnlegen returns true when it refuses, hence the negation. On success it has already
  // made the new name current, which is why the label and the settings below take it from the
  // shared state.
  if (meldungen.empty() && !DienstgeberAnlegen(text)) {
    angelegt = true;
    Label4->SetCaption(Zustand().DGKurzname);
    EinstellungenMitDienstgeberSpeichern();
    // The hook may be empty and is then skipped.
    if (auto& melden = Befehlstabelle().DienstgeberLabelAktualisieren) melden();
    if (FrageJaNein("Wollen Sie jetzt gleich die Daten des neuen Dienstgebers bearbeiten?"))
      DienstgeberDatenBearbeiten(false);
    Close();
  }
  // Reached after a refused name as well, but not after an empty one, which returned above. The
  // flag angelegt keeps the two outcomes apart for the audit entry.
  DienstgeberDatenLaden();
  if (!DokumentenOrdnerAnlegen()) return;
  // Only an employer that was actually created gets the entry.
  if (angelegt) DSGVOEintrag("Dienstgeber anlegen ");
}

// Without a selection the call is still made: it then leaves the current employer as it is but
// does the backup and the opening steps for it, and this window stays open.
void TDatOpenForm::Button3Click() {
  auto stamm = GewaehlterStamm();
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
  // A refusal or a "no" from the user leaves this window open with its list unchanged.
  if (!DienstgeberLoeschen(*stamm)) return;
  Close();
  // A fresh window reads the list again.
  DienstgeberFensterOeffnen(false);
}

// neu only colours the name field to draw the eye to it; the window otherwise behaves the same.
void DienstgeberFensterOeffnen(bool neu) {
  auto form = gui::Erzeuge<TDatOpenForm>();
  form->Label4->SetCaption(Zustand().DGKurzname);
  if (neu) form->Edit1->SetColor(0xB7FFFF);
  form->ShowModal();
}

// protokollieren is false where the caller writes its own audit entry, as Button1Click does for a
// new employer. Otherwise the entry is written after the window has closed, whether or not
// anything was saved.
void DienstgeberDatenBearbeiten(bool protokollieren) {
  // Must precede the creation of the window, whose FormCreate reads this preset.
  Zustand().AdresseVorgabeName = ErsteZeichen(Zustand().DGKurzname, 50);
  auto form = gui::Erzeuge<TAdresseForm>();
  form->ShowModal();
  if (protokollieren) DSGVOEintrag("Dienstgeberdaten bearbeiten ");
}

}  // namespace tessra
