/*
 * Builds the window for the additional wage types of a payroll run and keeps the amount of each
 * row and the total up to date while the user types. The constructor creates the controls from a
 * table, finds them again by name and attaches the handlers, so the table has to be built first.
 * The handlers share one path: a Formularbindung hands the controls over as fields, a calculation
 * function works on those fields, and Schreiben puts the result back into the window. The last
 * sums stay in summen_. Closing the window calculates once more.
 */
#include "payroll/fenster/PersFormLohnarten.h"

#include <vector>

#include "app/zustand/Ausgabe.h"
#include "app/zustand/Befehle.h"
#include "app/zustand/Zustand.h"
#include "payroll/fach/AbrechnungBindung.h"
#include "payroll/fach/Feldnamen.h"
#include "payroll/fach/Lohnarten.h"
#include "payroll/fenster/Formularbindung.h"
#include "payroll/fenster/PlattformRueckfragen.h"
#include "platform/Dienste.h"
#include "platform/Layout.h"
#include "store/Eingabe.h"

namespace tessra {

namespace {

using namespace gui::layout;

// Rows 1..10 from y 40, 24 apart; the window-level controls around them.
std::vector<Zeile> LohnartenLayout() {
  static std::vector<std::string> namen;  // the rows' names live as long as the table
  std::vector<Zeile> t = {
      {Label, "Label1", "", 10, 18, 40, 14, "Code"},           {Label, "Label2", "", 52, 18, 50, 14, "Anzahl"},
      {Label, "Label3", "", 116, 18, 150, 14, "Lohnart"},      {Label, "Label4", "", 318, 18, 40, 14, "Satz"},
      {Label, "Label5", "", 384, 18, 66, 14, " Lst  SV DB,K"}, {Label, "Label6", "", 462, 18, 60, 14, "Betrag"},
  };
  // The rows keep bare c_str() pointers, so the list is completed before the first one is taken: a
  // later push_back could move the strings and leave the pointers dangling. It is filled only
  // once, and a second call reuses it.
  if (namen.empty()) {
    for (int i = 1; i <= kLohnartZeilen; ++i)
      for (const char* n : {feld::CodeEdit, feld::AnzahlEdit, feld::TextEdit, feld::SatzEdit, feld::LstCheck,
                            feld::SVCheck, feld::DB_KommCheck, feld::BetragEdit})
        namen.push_back(Zeilenfeld(n, i));
  }
  for (int i = 1; i <= kLohnartZeilen; ++i) {
    // Row 1 lies at y 40 and row 10 at 256. Each row owns eight names, so row 2 starts at index 8,
    // but only seven tab stops, because the amount field is left out of the tab order.
    const int y = 16 + 24 * i, b = (i - 1) * 8;
    const int tab = (i - 1) * 7;
    t.push_back({Edit, namen[b].c_str(), "", 8, y, 40, 21, "0", "Code der Lohnart", tab});
    t.push_back({Edit, namen[b + 1].c_str(), "", 50, y, 62, 21, "0", "", tab + 1});
    t.push_back({Edit, namen[b + 2].c_str(), "", 114, y, 200, 21, "", "", tab + 2});
    t.push_back({Edit, namen[b + 3].c_str(), "", 316, y, 62, 21, "0", "", tab + 3});
    t.push_back({CheckBox, namen[b + 4].c_str(), "", 386, y + 2, 18, 17, "", "lohnsteuerpflichtig", tab + 4});
    t.push_back({CheckBox, namen[b + 5].c_str(), "", 408, y + 2, 18, 17, "", "sozialversicherungspflichtig", tab + 5});
    t.push_back(
        {CheckBox, namen[b + 6].c_str(), "", 430, y + 2, 18, 17, "", "DB, DZ und kommunalsteuerpflichtig", tab + 6});
    // The amount is calculated, hence the silver background and no tab stop.
    t.push_back({Edit,
                 namen[b + 7].c_str(),
                 "",
                 456,
                 y,
                 80,
                 21,
                 "0",
                 "",
                 -1,
                 {.farbe = gui::clSilver, .textausrichtung = gui::Textausrichtung::Rechts}});
  }
  // The total takes the place of an eleventh row, at y 280. The 11 is fixed and does not follow
  // kLohnartZeilen, so with more rows it has to be raised as well.
  const int y = 16 + 24 * 11;
  t.push_back({Label, "Label7", "", 316, y + 3, 130, 14, "Summe:"});
  t.push_back({Edit,
               feld::SummeLohnartenEdit,
               "",
               456,
               y,
               80,
               21,
               "0",
               "wird zur Summe der Bruttobezüge addiert",
               -1,
               {.schrift = {.stil = Fett}, .farbe = gui::clSilver, .textausrichtung = gui::Textausrichtung::Rechts}});
  t.push_back({Label, feld::FreiBetrLabel, "", 8, y + 28, 528, 14, "..."});
  t.push_back({SpeedButton, "SpeedButton4", "", 8, y + 50, 190, 25, "Werte vom Vormonat laden ..."});
  t.push_back({CheckBox, "mitAnzahlCheckBox", "", 204, y + 54, 90, 17, "mit Anzahl"});
  t.push_back({Label, feld::Label9, "", 298, y + 56, 80, 14, "von ..."});
  t.push_back({SpeedButton, "SpeedButton1", "", 8, y + 80, 130, 25, "Liste der Codes ...", "Liste der Codes öffnen"});
  t.push_back({SpeedButton, "SpeedButton2", "", 142, y + 80, 25, 25, "?", "Handbuch"});
  t.push_back({SpeedButton, "SpeedButton3", "", 171, y + 80, 25, 25, "X", "Schliessen"});
  t.push_back({Button, "SchliessenButton", "", 436, y + 80, 100, 25, "Schlie&ßen", "", -1, {.merkmale = Abbruch}});
  t.push_back({Label, "Label8", "", 8, y + 112, 528, 14,
               "Schliessen Sie bitte dieses Fenster und klicken Sie dann auf Berechnen"});
  t.push_back(
      {Label, "Label10", "", 8, y + 128, 528, 14, "um die Abrechnung durchzuführen und die Daten zu speichern ..."});
  return t;
}

}  // namespace

TPersFormLohnarten::TPersFormLohnarten() : Form("PersFormLohnarten") {
  SetCaption("mehr Lohnarten");
  SetBorderStyle(gui::Rahmenart::Dialog);
  SetPosition(gui::Fensterposition::Bildschirmmitte);
  SetClientSize(546, 448);
  const std::vector<Zeile> layout = LohnartenLayout();
  Aufbauen(*this, layout);
  for (int i = 1; i <= kLohnartZeilen; ++i) {
    // The control arrays are filled from index 1, so that the index equals the row number in the
    // field names.
    CodeEdit[i] = Steuerelement<gui::Edit>(Zeilenfeld(feld::CodeEdit, i));
    AnzahlEdit[i] = Steuerelement<gui::Edit>(Zeilenfeld(feld::AnzahlEdit, i));
    TextEdit[i] = Steuerelement<gui::Edit>(Zeilenfeld(feld::TextEdit, i));
    SatzEdit[i] = Steuerelement<gui::Edit>(Zeilenfeld(feld::SatzEdit, i));
    // No more characters than the packed line of the record holds.
    for (const LohnzeilenFeld& z : LohnzeilenFelder())
      Steuerelement<gui::Edit>(Zeilenfeld(z.name, i))->SetMaxLength(int(z.kapazitaet));
    BetragEdit[i] = Steuerelement<gui::Edit>(Zeilenfeld(feld::BetragEdit, i));
    LstCheck[i] = Steuerelement<gui::CheckBox>(Zeilenfeld(feld::LstCheck, i));
    SVCheck[i] = Steuerelement<gui::CheckBox>(Zeilenfeld(feld::SVCheck, i));
    DB_KommCheck[i] = Steuerelement<gui::CheckBox>(Zeilenfeld(feld::DB_KommCheck, i));
    gui::Edit* code = CodeEdit[i];
    code->OnChange = [code] { code->SetText(NurZiffern(code->Text())); };
    // Keeps the code from before the edit, because CodeExit passes it on together with the new
    // one.
    code->OnEnter = [this, i] { codeBeimBetreten_[i] = CodeEdit[i]->Text(); };
    code->OnExit = [this, i] { CodeExit(i); };
    for (gui::Edit* e : {AnzahlEdit[i], SatzEdit[i]}) e->OnChange = [this, e] { BetragsfeldChange(e); };
    // The check may show a message, so it waits until the field is left and does not interrupt the
    // typing.
    SatzEdit[i]->OnExit = [this, i] { DiaetenPruefen(i); };
    gui::Edit* text = TextEdit[i];
    text->OnExit = [text] { text->SetText(NurDruckbareZeichen(text->Text())); };
    // Row 5 cleans its text at each change too. The line copies the handler just set and therefore
    // has to follow it.
    if (i == 5) text->OnChange = text->OnExit;
    for (gui::CheckBox* c : {LstCheck[i], SVCheck[i], DB_KommCheck[i]}) c->OnClick = [this] { BetraegeBerechnen(); };
  }
  SummeLohnartenEdit = Steuerelement<gui::Edit>(feld::SummeLohnartenEdit);
  FreiBetrLabel = Steuerelement<gui::Label>(feld::FreiBetrLabel);
  Label9 = Steuerelement<gui::Label>(feld::Label9);
  mitAnzahlCheckBox = Steuerelement<gui::CheckBox>("mitAnzahlCheckBox");
  SpeedButton1 = Steuerelement<gui::SpeedButton>("SpeedButton1");
  SpeedButton2 = Steuerelement<gui::SpeedButton>("SpeedButton2");
  SpeedButton3 = Steuerelement<gui::SpeedButton>("SpeedButton3");
  SpeedButton4 = Steuerelement<gui::SpeedButton>("SpeedButton4");
  SchliessenButton = Steuerelement<gui::Button>("SchliessenButton");

  SpeedButton1->OnClick = [] {
    // The help file name travels through the shared state and has to be set before the command
    // runs; the arguments carry only the title and two numbers.
    Zustand().HilfeDateiName = "Lohnarten.TXT";
    BefehlAusfuehren(Befehlstabelle().HilfeAnzeigen, std::string("INFO: Lohnarten"), 5, 5);
  };
  SpeedButton2->OnClick = [] { DateiAusfuehren("Tessra_Handbuch.pdf"); };
  SpeedButton3->OnClick = [this] { Close(); };
  SpeedButton4->OnClick = [this] { LohnartenVormonatUebernehmen(); };
  SchliessenButton->OnClick = [this] { SchliessenButtonClick(); };
  OnClose = [this](gui::Schliessaktion& a) { FormClose(a); };
}

// Runs when a row's code field is left. The fields are written back before the per diem check,
// because that check reads the controls afresh. The remembered code is renewed as well, so leaving
// the field again compares with the code now shown.
void TPersFormLohnarten::CodeExit(int i) {
  Formularbindung z(*this);
  PlattformRueckfragen r;
  CodeVerlassen(LaufendeAusgabewerte(), z.Felder(), i, r, codeBeimBetreten_[i]);
  z.Schreiben();
  codeBeimBetreten_[i] = CodeEdit[i]->Text();
  DiaetenPruefen(i);
}

// Only reports: nothing is written back, and the rate stays as typed.
void TPersFormLohnarten::DiaetenPruefen(int i) {
  Formularbindung z(*this);
  if (auto hinweis = DiaetenUeberHoechstsatz(LaufendeAusgabewerte(), z.Felder(), i)) MeldungZeigen(*hinweis);
}

void TPersFormLohnarten::BetragsfeldChange(gui::Edit* e) {
  e->SetText(NurBetragszeichen(e->Text()));
  // A lone minus sign is the start of a negative amount and not a number yet. Calculating now
  // would bring up the conversion message before the user can type the 5 of -5.
  if (e->Text() != "-") BetraegeBerechnen();
}

void TPersFormLohnarten::BetraegeBerechnen() {
  Formularbindung z(*this);
  try {
    // The tessra:: prefix is needed: inside the class the plain name finds this method, which
    // takes no arguments. If the conversion throws, summen_ is not assigned and Schreiben is not
    // reached.
    summen_ = tessra::BetraegeBerechnen(z.Felder());
  } catch (const Konvertierungsfehler& f) {
    MeldungZeigen(f.what());  // amounts and sums stay as they were
    return;
  }
  z.Schreiben();
}

// Fetches the previous month's wage types for the run that AktuellerSchluessel names. Nothing
// happens while that callback is unset, or when one of the key's four parts is empty or not a
// number.
void TPersFormLohnarten::LohnartenVormonatUebernehmen() {
  if (!AktuellerSchluessel) return;
  Schluessel k = AktuellerSchluessel();
  if (k.persNr.empty() || k.monat.empty() || k.jahr.empty() || k.teil.empty()) return;
  auto nr = GanzzahlAusText(k.persNr), m = GanzzahlAusText(k.monat), j = GanzzahlAusText(k.jahr),
       t = GanzzahlAusText(k.teil);
  if (!nr || !m || !j || !t) return;
  Formularbindung z(*this);
  // Fills the bound fields first; the rows on screen change only with the Schreiben that follows.
  // The tick decides whether the quantities come along.
  tessra::LohnartenVormonatUebernehmen(k.stem, *nr, *m, *j, *t, mitAnzahlCheckBox->Checked(), z.Felder());
  z.Schreiben();
}

void TPersFormLohnarten::SchliessenButtonClick() {
  // Only this button resets the label; the X button closes without doing so.
  Label9->SetCaption("von ...");
  Close();
}

// Calculates again whichever way the window is closed, so summen_ matches the rows. The close
// action is left unchanged, so an unreadable amount brings up the message but does not keep the
// window open.
void TPersFormLohnarten::FormClose(gui::Schliessaktion&) { BetraegeBerechnen(); }

}  // namespace tessra
