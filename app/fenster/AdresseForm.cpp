/*
 * Shows one employer's address record in a dialog and writes it back under the .SAD lock. The
 * constructor builds the controls from the layout table, binds them by name and attaches the
 * handlers. FormCreate then loads record number 1 into arbeit_, and FelderAusSatz copies it to the
 * fields. Saving runs the other way: the texts are checked, a new record is built from the fields,
 * and it is stored while the lock is held. Warnings about the length of tax numbers or about empty
 * fields don't prevent saving; an unstorable text, an invalid postcode or a held lock does.
 */
#include "app/fenster/AdresseForm.h"

#include <optional>

#include "app/fach/Sperrdateien.h"
#include "app/zustand/Befehle.h"
#include "app/zustand/Zustand.h"
#include "platform/Dienste.h"
#include "platform/Layout.h"
#include "platform/Text1252.h"
#include "store/Eingabe.h"
#include "store/Satz.h"

namespace tessra {

namespace {
// The web page where municipality codes can be looked up.
constexpr const char* GemeindekennzifferSeite = "https://www.statistik.at/atlas/blick/";
}  // namespace

namespace {

using namespace gui::layout;

// Only gives the label its link look; the click that opens the page is attached in the
// constructor.
const Mehr Link = {.schrift = {.stil = Unterstrichen, .farbe = gui::clBlue}, .zeiger = gui::Mauszeiger::Hand};

// Labels left, fields from 250, a line every 28 pixels.
const Zeile AdresseFormLayout[] = {
    // kind        name                   parent left top width height caption            hint tab more
    {Label,       "Label18",              "",   16,  16, 250,  16, "Adresse der Arbeitsstätte:", "", -1, {.schrift = {.stil = Fett}}},
    {Label,       "Label1",               "",   16,  45, 250,  16, "Anrede, Titel"},
    {ComboBox,    "AnredeComboBox",       "",  250,  42, 160,  21},
    {Label,       "Label2",               "",   16,  73, 250,  16, "Name"},
    {Edit,        "NameEdit",             "",  250,  70, 360,  21, "", "", -1, {.merkmale = HinweisZeigen}},
    {Label,       "Label3",               "",   16, 101, 250,  16, "Strasse"},
    {Edit,        "StrasseEdit",          "",  250,  98, 360,  21, "", "", -1, {.merkmale = HinweisZeigen}},
    {Label,       "Label4",               "",   16, 129, 250,  16, "Landeskennung"},
    {Edit,        "LandEdit",             "",  250, 126,  60,  21, "", "Landeskennung für Lohnzettel FA - (KFZ-Kennzeichen)"},
    {Label,       "Label5",               "",   16, 157, 250,  16, "PLZ, Ort"},
    // At most 9 digits: the postcode stays within its 32-bit field.
    {Edit,        "PlzEdit",              "",  250, 154,  60,  21, "", "", -1, {.merkmale = HinweisZeigen, .maxLaenge = 9}},
    {Edit,        "OrtEdit",              "",  320, 154, 290,  21, "", "", -1, {.merkmale = HinweisZeigen}},
    {Label,       "Label6",               "",   16, 185, 250,  16, "Tel./Fax"},
    {Edit,        "Telefon1Edit",         "",  250, 182, 360,  21, "", "", -1, {.merkmale = HinweisZeigen}},
    {Label,       "Label8",               "",   16, 213, 250,  16, "e-Mail"},
    {Edit,        "Telefon2Edit",         "",  250, 210, 360,  21, "", "", -1, {.merkmale = HinweisZeigen}},
    {Label,       "Label9",               "",   16, 241, 250,  16, "SV-Beitrags-Kontonummer"},
    {Edit,        "Telefon3Edit",         "",  250, 238, 360,  21, "", "ohne Leerzeichen und ohne Sonderzeichen"},
    {Label,       "Label10",              "",   16, 269, 250,  16, "Steuernummer (7-stellig)"},
    {Edit,        "Fax1Edit",             "",  250, 266, 120,  21, "", "7 Stellen Steuernummer (ohne FA-Nr.)"},
    {Label,       "Label16",              "",   16, 297, 250,  16, "Finanzamt Nr. (2-stellig)"},
    {Edit,        "NotizEdit",            "",  250, 294,  60,  21, "", "2 Stellen, Finanzamt-Nr für Jahreslohnzettel und el. Übermittlung"},
    {Label,       "Label11",              "",   16, 325, 250,  16, "Versicherungsträger"},
    {Edit,        "Fax2Edit",             "",  250, 322, 360,  21, "", "SV-Träger-Bezeichnung für Beitragsnachweisung"},
    {Label,       "Label12",              "",   16, 353, 250,  16, "Versicherungsträger Code (ELDA)"},
    {Edit,        "VersTraegerCodeEdit",  "",  250, 350, 120,  21, "", "Versicherungsträger-Code (s. Tabelle [...])"},
    {Button,      "Button3",              "",  380, 350,  30,  21, "...", "Codes anzeigen"},
    {Label,       "Label13",              "",   16, 381, 250,  16, "DVR od. Elda-Seriennummer"},
    {Edit,        "BankEdit",             "",  250, 378, 360,  21, "", "DVR-Nummer des Dienstgebers oder ELDA-Seriennummer"},
    {Label,       "Label14",              "",   16, 409, 250,  16, "Gemeindekennziffer"},
    {Edit,        "BlzEdit",              "",  250, 406, 120,  21, "", "Gemeindekennziffer für die Kommunalsteuererklärung"},
    {Label,       "Label7",               "",  380, 409, 250,  16, "Gemeindekennziffer abfragen", "Abfrage der Gemeindekennziffer", -1, Link},
    {Label,       "Label15",              "",   16, 428, 228,  34, "Finanzamt- und Steuernummer des Übermittlers der KommStErkl. XML", "", -1, {.merkmale = FesteGroesse | Umbruch}},
    {Edit,        "BankKontoEdit",        "",  250, 434, 120,  21, "", "FA + StNr. des Übermittlers, Steuerberater, Buchführungsbüro"},
    {Label,       "Label17",              "",  380, 437, 250,  16, "2+7 = 9 Stellen"},
    {Button,      "Button1",              "",  250, 474, 100,  27, "&Speichern"},
    {Button,      "Button2",              "",  360, 474, 100,  27, "&Abbrechen", "", -1, {.merkmale = Abbruch}},
    {SpeedButton, "SpeedButton3",         "",  470, 474, 100,  27, "Standorte   ", "Standort-Daten bearbeiten"},
    {SpeedButton, "SpeedButton1",         "",   16, 474,  27,  27, "", "Handbuch"},
    {SpeedButton, "SpeedButton2",         "",   48, 474,  27,  27, "", "Abbrechen"},
    {Image,       "Image1",               "",  430,   8, 190,  30},  // top right, clear of every button
    {StatusBar,   "StatusBar1",           "",    0,   0,   0,  20, "", "", -1, {.align = gui::Ausrichtung::Unten}},
};

}  // namespace

TAdresseForm::TAdresseForm() : Form("AdresseForm") {
  SetCaption("Dienstgeber-Daten bearbeiten");
  SetBorderStyle(gui::Rahmenart::Dialog);
  SetPosition(gui::Fensterposition::Bildschirmmitte);
  SetClientSize(640, 560);
  // Has to come before the lookups below, which find the controls by the names in the table.
  // Renaming a control means changing the table, the lookup and, for a stored field, kTextfelder
  // as well.
  gui::layout::Aufbauen(*this, AdresseFormLayout);
  Zuordnen<gui::Label>({{&Label1, "Label1"}, {&Label2, "Label2"}, {&Label3, "Label3"}, {&Label4, "Label4"},
                        {&Label5, "Label5"}, {&Label6, "Label6"}, {&Label7, "Label7"}, {&Label8, "Label8"},
                        {&Label9, "Label9"}, {&Label10, "Label10"}, {&Label11, "Label11"}, {&Label12, "Label12"},
                        {&Label13, "Label13"}, {&Label14, "Label14"}, {&Label15, "Label15"}, {&Label16, "Label16"},
                        {&Label17, "Label17"}, {&Label18, "Label18"}});
  AnredeComboBox = Steuerelement<gui::ComboBox>("AnredeComboBox");
  Zuordnen<gui::Edit>({{&NameEdit, "NameEdit"}, {&StrasseEdit, "StrasseEdit"}, {&LandEdit, "LandEdit"},
                       {&PlzEdit, "PlzEdit"}, {&OrtEdit, "OrtEdit"}, {&Telefon1Edit, "Telefon1Edit"},
                       {&Telefon2Edit, "Telefon2Edit"}, {&Telefon3Edit, "Telefon3Edit"}, {&Fax1Edit, "Fax1Edit"},
                       {&Fax2Edit, "Fax2Edit"}, {&VersTraegerCodeEdit, "VersTraegerCodeEdit"},
                       {&NotizEdit, "NotizEdit"}, {&BankEdit, "BankEdit"}, {&BlzEdit, "BlzEdit"},
                       {&BankKontoEdit, "BankKontoEdit"}});
  Button1 = Steuerelement<gui::Button>("Button1");
  Button2 = Steuerelement<gui::Button>("Button2");
  Button3 = Steuerelement<gui::Button>("Button3");
  SpeedButton1 = Steuerelement<gui::SpeedButton>("SpeedButton1");
  SpeedButton2 = Steuerelement<gui::SpeedButton>("SpeedButton2");
  SpeedButton1->SetGlyph("thema:help-browser");
  SpeedButton2->SetGlyph("thema:process-stop");
  SpeedButton3 = Steuerelement<gui::SpeedButton>("SpeedButton3");
  StatusBar1 = Steuerelement<gui::StatusBar>("StatusBar1");
  Image1 = Steuerelement<gui::Image>("Image1");

  // Hints in the status bar while a field has the focus.
  for (auto* e : {LandEdit, BlzEdit, Fax2Edit, VersTraegerCodeEdit, Telefon3Edit, NotizEdit, Fax1Edit, BankEdit,
                  BankKontoEdit})
    e->OnEnter = [this, e] { Hinweiszeile(e); };
  // These fields have no hint in the layout table, so entering one replaces the previous field's
  // hint with a blank.
  for (auto* e : {NameEdit, StrasseEdit, PlzEdit, OrtEdit, Telefon1Edit, Telefon2Edit})
    e->OnEnter = [this] { StatusBar1->SetSimpleText(" "); };
  AnredeComboBox->OnEnter = [this] { StatusBar1->SetSimpleText(" "); };
  BankEdit->OnExit = [this] { StatusBar1->SetSimpleText(" "); };

  // No text longer than its place in the employer record (saving refuses one all the same).
  AnredeComboBox->SetMaxLength(int(AdressTextKapazitaet));
  // PlzEdit is left out because its limit of 9 digits comes from the layout table.
  for (auto* e : {NameEdit, StrasseEdit, LandEdit, OrtEdit, Telefon1Edit, Telefon2Edit, Telefon3Edit, Fax1Edit,
                  Fax2Edit, VersTraegerCodeEdit, NotizEdit, BankEdit, BlzEdit, BankKontoEdit})
    e->SetMaxLength(int(AdressTextKapazitaet));
  // Runs on each change, so pasted text is filtered as well as typed text. With at most 9 digits
  // the largest entry is 999999999, well below the 32-bit limit of 2147483647.
  PlzEdit->OnChange = [this] { PlzEdit->SetText(NurZiffern(PlzEdit->Text())); };
  // Only a warning: the text stays as typed, and Button1Click does not check this length again. An
  // empty field has length 0 and is warned about too.
  NotizEdit->OnExit = [this] {
    if (Zeichenzahl(NotizEdit->Text()) != 2) MeldungZeigen("Achtung: Die Finanzamt Nr. muss 2-stellig sein!");
  };
  Fax1Edit->OnExit = [this] {
    if (Zeichenzahl(Fax1Edit->Text()) != 7)
      MeldungZeigen("Achtung: Die Steuernummer muss 7-stellig sein. Ohne die zweistellige Finanzamt Nr.!");
  };
  // This field holds both numbers in one text, 2 + 7 = 9 characters, whereas the employer's own
  // are split between NotizEdit and Fax1Edit.
  BankKontoEdit->OnExit = [this] {
    if (Zeichenzahl(BankKontoEdit->Text()) != 9)
      MeldungZeigen("Achtung: Die FA-Nr 2 Stellen + Steuernummer 7 Stellen des Übermittlers muss insgesamt "
                    "9-stellig sein!");
  };
  Button3->OnClick = [] {
    auto& z = Zustand();
    // The file name goes through the shared state and not as an argument, so it has to be set
    // before the command runs.
    z.HilfeDateiName = "VersicherungsTraeger.txt";
    BefehlAusfuehren(Befehlstabelle().HilfeAnzeigen, "INFO: Versicherungsträger", 5, 5);
  };
  Label7->OnClick = [] { DateiAusfuehren(GemeindekennzifferSeite); };
  // The short name is read at the click, not when the window is built, so the current employer is
  // passed.
  SpeedButton3->OnClick = [] { DateiAusfuehren("Quendal.exe", {Zustand().DGKurzname}); };
  SpeedButton1->OnClick = [] { DateiAusfuehren("Tessra_Handbuch.pdf"); };
  Button1->OnClick = [this] { Button1Click(); };
  Button2->OnClick = [this] { Close(); };
  SpeedButton2->OnClick = [this] { Close(); };
  // Loading is left to OnCreate because FormCreate uses the control pointers assigned above.
  OnCreate = [this] { FormCreate(); };
}

// Takes the text from the hint column of the layout table, so for Telefon3Edit the bar reads
// "Hinweis: ohne Leerzeichen und ohne Sonderzeichen".
void TAdresseForm::Hinweiszeile(gui::Edit* e) { StatusBar1->SetSimpleText("Hinweis: " + e->Hint()); }

// Fills arbeit_ in layers: the default record, then the suggested name, then the stored record if
// there is one. When the address file can't be read the user is told, and the window still shows
// the defaults; when it is readable but has no record number 1, they appear without a message.
void TAdresseForm::FormCreate() {
  arbeit_ = InitDienstgeberDaten();
  AnredeComboBox->SetItems({"Frau", "Herr", "Dr.", "Mag.", "DI.", "Ing.", "Firma"});
  arbeit_.SetzeText(AdressSatz::Name, ErsteZeichen(Zustand().AdresseVorgabeName, 50));
  auto saetze = AdressenLesen(Zustand().DGKurzname);
  if (!saetze) {
    MeldungZeigen(DienstgeberDatenFehltMeldung());
  } else {
    for (const auto& s : *saetze)
      if (s.NummerWert() == 1) {
        // Replaces the whole working record, so the suggested name set above survives only when no
        // record number 1 was found.
        arbeit_ = s;
        break;
      }
  }
  FelderAusSatz();
}

// Finds each edit by adding "Edit" to the field's name, so a field called "Ort" needs a control
// called "OrtEdit". The form of address is skipped because its control is a combo box, and the
// postcode is handled apart because the record keeps it as a number.
void TAdresseForm::FelderAusSatz() {
  AnredeComboBox->SetText(arbeit_.Text(AdressSatz::Anrede));
  for (const auto& f : AdressTextfelder()) {
    if (f.feld == AdressSatz::Anrede) continue;
    Finde<gui::Edit>(std::string(f.name) + "Edit").SetText(arbeit_.Text(f.feld));
  }
  // Leading zeros don't survive a save: "01234" is stored as 1234 and comes back as "1234".
  PlzEdit->SetText(std::to_string(arbeit_.PlzWert()));
}

// Builds the record to be stored without touching arbeit_. The caller must drop the result when
// `ok` is false, since the postcode in it is then meaningless.
AdressSatz TAdresseForm::SatzAusFeldern(bool& ok) {
  // Starts from the defaults and not from arbeit_, so whatever has no field on the form gets its
  // default value.
  AdressSatz s = InitDienstgeberDaten();
  // Number 1 is the record FormCreate looks for and Button1Click tests for, so the three have to
  // agree.
  s.SetzeNummer(1);
  s.SetzeText(AdressSatz::Anrede, AnredeComboBox->Text());
  for (const auto& f : AdressTextfelder()) {
    if (f.feld == AdressSatz::Anrede) continue;
    s.SetzeText(f.feld, Finde<gui::Edit>(std::string(f.name) + "Edit").Text());
  }
  ok = true;
  const std::string plz = PlzEdit->Text();
  long long wert = 0;
  for (char c : plz) {
    // The limit is tested after each digit, in 64 bits, so the sum itself can't overflow.
    // "2147483647" passes; for "2147483648" the first nine digits give 214748364, and the tenth
    // takes the value one above the limit and ends the loop.
    if (c < '0' || c > '9' || (wert = wert * 10 + (c - '0')) > 2147483647LL) {
      MeldungZeigen("'" + plz + "' ist kein gültiger Integerwert");
      ok = false;
      break;
    }
  }
  // The loop above never runs for an empty text, which would otherwise be stored as postcode 0.
  if (plz.empty()) {
    MeldungZeigen("'' ist kein gültiger Integerwert");
    ok = false;
  }
  s.SetzePlz(int32_t(wert));
  return s;
}

namespace {
// The fields the employer record stores, named as their labels name them.
const std::pair<const char*, const char*> kTextfelder[] = {
    {"AnredeComboBox", "Anrede, Titel"},
    {"NameEdit", "Name"},
    {"StrasseEdit", "Strasse"},
    {"LandEdit", "Landeskennung"},
    {"OrtEdit", "Ort"},
    {"Telefon1Edit", "Tel./Fax"},
    {"Telefon2Edit", "e-Mail"},
    {"Telefon3Edit", "SV-Beitrags-Kontonummer"},
    {"Fax1Edit", "Steuernummer"},
    {"NotizEdit", "Finanzamt Nr."},
    {"Fax2Edit", "Versicherungsträger"},
    {"VersTraegerCodeEdit", "Versicherungsträger Code (ELDA)"},
    {"BankEdit", "DVR od. Elda-Seriennummer"},
    {"BlzEdit", "Gemeindekennziffer"},
    {"BankKontoEdit", "Finanzamt- und Steuernummer des Übermittlers"},
};
}  // namespace

// Goes through the fields from top to bottom and stops at the first one that can't be stored, so
// the user gets one message at a time. PlzEdit is not in the list; SatzAusFeldern checks it.
bool TAdresseForm::TexteSpeicherbar() {
  for (auto [name, bezeichnung] : kTextfelder) {
    auto* feld = dynamic_cast<gui::Control*>(FindComponent(name));
    // The comparison with a string_view looks at the characters; two plain char pointers would be
    // compared by address. The combo box needs its own branch because the other one looks up an
    // edit.
    const std::string text = name == std::string_view("AnredeComboBox") ? AnredeComboBox->Text()
                                                                        : Finde<gui::Edit>(name).Text();
    std::string zeichen = NichtDarstellbaresZeichen(text);
    const size_t laenge = Zeichenzahl(text);
    if (zeichen.empty() && laenge <= AdressTextKapazitaet) continue;
    // When a text is both too long and holds an unstorable character, the character is reported
    // first; the length comes up at the next attempt.
    MeldungZeigen(zeichen.empty() ? TextZuLangText(bezeichnung, laenge, AdressTextKapazitaet)
                                  : ZeichenNichtSpeicherbarText(zeichen, bezeichnung));
    if (feld && feld->CanFocus()) feld->SetFocus();  // it keeps the text for correction
    return false;
  }
  return true;
}

// Checks first, then locks, then writes, so a rejected entry never takes the lock. Each early
// return leaves the window open and arbeit_ unchanged.
void TAdresseForm::Button1Click() {
  // A character the record cannot hold, or a text longer than its field: said once, nothing saved.
  if (!TexteSpeicherbar()) return;
  bool ok = true;
  AdressSatz satz = SatzAusFeldern(ok);
  if (!ok) return;
  // One copy of the short name serves the lock, the existence test and the write, so all three
  // concern the same employer.
  const std::string stem = Zustand().DGKurzname;
  {
    // Refused: the window stays open with what the user typed.
    Sperren sad;
    // The user has already been told when this fails, so there is nothing to add here. The guard
    // lives until the end of this block, which releases the lock on the early returns and before
    // the employer data is reloaded below.
    if (!sad.SetzenOderMelden(stem, {"SAD"}, SperrTextKonto)) return;
    // The existence test must stay under the lock: otherwise another program that respects .SAD
    // could add or remove the record between the test and the write.
    AdressErgebnis r = AdresseVorhanden(stem, 1) ? AdresseAendern(stem, satz) : AdresseNeu(stem, satz);
    if (r != AdressErgebnis::Gespeichert) {
      MeldungZeigen(AdressMeldung(r));
      return;
    }
  }
  // Reached only after a successful write, so arbeit_ matches what was stored.
  arbeit_ = satz;
  bool vollstaendig = true;
  // Looks at the edits only; an empty form of address doesn't count as a gap. A field holding
  // nothing but blanks counts as empty because the text is trimmed first.
  for (auto* e : {NameEdit, StrasseEdit, LandEdit, PlzEdit, OrtEdit, Telefon1Edit, Telefon2Edit, Telefon3Edit,
                  Fax1Edit, Fax2Edit, NotizEdit, BankEdit, BlzEdit, BankKontoEdit, VersTraegerCodeEdit})
    if (Getrimmt(e->Text()).empty()) vollstaendig = false;
  if (vollstaendig) {
    SetModalResult(gui::mrOk);  // closes the window
    DienstgeberDatenLaden();
  } else {
    // The record is already stored at this point. The window stays open so that the gaps can be
    // filled and saved again, which then changes the existing record.
    MeldungZeigen("Füllen Sie bitte alle Felder korrekt aus, sonst kommt es zu Problemen bei der "
                  "elektronischen Übermittlung!");
    // Incomplete data was written too, so the program's copy has to be reloaded here just as in
    // the complete case.
    DienstgeberDatenLaden();
  }
}

}  // namespace tessra
