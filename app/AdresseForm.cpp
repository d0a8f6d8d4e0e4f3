/*
 * Lets the user edit one employer's master data, which is record number 1 in the address file of
 * the current short name. The constructor builds all widgets and wires their handlers. FormCreate
 * then loads the record into arbeit_ and FelderAusSatz copies it to the fields. On saving,
 * SatzAusFeldern builds a new record from the fields, and Button1Click writes it under the "SAD"
 * lock and has the employer data reloaded. The short name and the preset name come from the shared
 * program state, so both must be set before the window is created.
 */
#include "app/AdresseForm.h"

#include <optional>

#include "app/Befehle.h"
#include "app/Sperrdateien.h"
#include "app/Zustand.h"
#include "platform/Dienste.h"
#include "platform/Text1252.h"
#include "store/Eingabe.h"

namespace tessra {

namespace {
// The web page where municipality codes can be looked up.
constexpr const char* GemeindekennzifferSeite = "https://www.statistik.at/atlas/blick/";
}  // namespace

TAdresseForm::TAdresseForm() : Form("AdresseForm") {
  SetCaption("Dienstgeber-Daten bearbeiten");
  SetBorderStyle(gui::Rahmenart::Dialog);
  SetPosition(gui::Fensterposition::Bildschirmmitte);
  SetClientSize(640, 560);

  auto label = [this](const char* name, const char* text, int x, int y) {
    auto* l = Neu<gui::Label>(name, nullptr, x, y, 250, 16);
    l->SetCaption(text);
    return l;
  };
  // The names given here are more than labels: FelderAusSatz and SatzAusFeldern find the fields by
  // table name plus "Edit", so renaming a field that belongs to a table entry breaks loading and
  // saving.
  auto edit = [this](const char* name, int x, int y, int w, const char* hint = "") {
    auto* e = Neu<gui::Edit>(name, nullptr, x, y, w, 21);
    e->SetHint(hint);
    e->SetShowHint(true);
    return e;
  };
  const int lx = 16, ex = 250, w = 360;
  // y is the top of the current row. Labels sit 3 pixels lower so that their text lines up with
  // the text inside the 21 pixel high fields.
  int y = 16;
  Label18 = label("Label18", "Adresse der Arbeitsstätte:", lx, y);
  Label18->SetFontBold(true);
  y += 26;
  Label1 = label("Label1", "Anrede, Titel", lx, y + 3);
  AnredeComboBox = Neu<gui::ComboBox>("AnredeComboBox", nullptr, ex, y, 160, 21);
  y += 28;
  Label2 = label("Label2", "Name", lx, y + 3);
  NameEdit = edit("NameEdit", ex, y, w);
  y += 28;
  Label3 = label("Label3", "Strasse", lx, y + 3);
  StrasseEdit = edit("StrasseEdit", ex, y, w);
  y += 28;
  Label4 = label("Label4", "Landeskennung", lx, y + 3);
  LandEdit = edit("LandEdit", ex, y, 60, "Landeskennung für Lohnzettel FA - (KFZ-Kennzeichen)");
  y += 28;
  Label5 = label("Label5", "PLZ, Ort", lx, y + 3);
  PlzEdit = edit("PlzEdit", ex, y, 60);
  PlzEdit->SetMaxLength(9);  // keeps the postcode within its 32-bit field
  // Starts 70 pixels further right and is 70 narrower, so it ends at 250 + 360 = 610 like the
  // full-width fields.
  OrtEdit = edit("OrtEdit", ex + 70, y, w - 70);
  y += 28;
  Label6 = label("Label6", "Tel./Fax", lx, y + 3);
  Telefon1Edit = edit("Telefon1Edit", ex, y, w);
  y += 28;
  Label8 = label("Label8", "e-Mail", lx, y + 3);
  Telefon2Edit = edit("Telefon2Edit", ex, y, w);
  y += 28;
  Label9 = label("Label9", "SV-Beitrags-Kontonummer", lx, y + 3);
  Telefon3Edit = edit("Telefon3Edit", ex, y, w, "ohne Leerzeichen und ohne Sonderzeichen");
  y += 28;
  Label10 = label("Label10", "Steuernummer (7-stellig)", lx, y + 3);
  Fax1Edit = edit("Fax1Edit", ex, y, 120, "7 Stellen Steuernummer (ohne FA-Nr.)");
  y += 28;
  Label16 = label("Label16", "Finanzamt Nr. (2-stellig)", lx, y + 3);
  NotizEdit = edit("NotizEdit", ex, y, 60, "2 Stellen, Finanzamt-Nr für Jahreslohnzettel und el. Übermittlung");
  y += 28;
  Label11 = label("Label11", "Versicherungsträger", lx, y + 3);
  Fax2Edit = edit("Fax2Edit", ex, y, w, "SV-Träger-Bezeichnung für Beitragsnachweisung");
  y += 28;
  Label12 = label("Label12", "Versicherungsträger Code (ELDA)", lx, y + 3);
  VersTraegerCodeEdit = edit("VersTraegerCodeEdit", ex, y, 120, "Versicherungsträger-Code (s. Tabelle [...])");
  Button3 = Neu<gui::Button>("Button3", nullptr, ex + 130, y, 30, 21);
  Button3->SetCaption("...");
  Button3->SetHint("Codes anzeigen");
  Button3->SetShowHint(true);
  y += 28;
  Label13 = label("Label13", "DVR od. Elda-Seriennummer", lx, y + 3);
  BankEdit = edit("BankEdit", ex, y, w, "DVR-Nummer des Dienstgebers oder ELDA-Seriennummer");
  y += 28;
  Label14 = label("Label14", "Gemeindekennziffer", lx, y + 3);
  BlzEdit = edit("BlzEdit", ex, y, 120, "Gemeindekennziffer für die Kommunalsteuererklärung");
  Label7 = label("Label7", "Gemeindekennziffer abfragen", ex + 130, y + 3);
  Label7->SetHint("Abfrage der Gemeindekennziffer");
  Label7->SetShowHint(true);
  Label7->SetFontUnderline(true);
  Label7->SetFontColor(gui::clBlue);
  Label7->SetCursor(gui::Mauszeiger::Hand);
  y += 28;
  Label15 = label("Label15", "Finanzamt- und Steuernummer des Übermittlers der KommStErkl. XML", lx, y - 4);
  Label15->SetAutoSize(false);
  Label15->SetWordWrap(true);
  // The text needs two lines. The usual label width of 250 would reach x = 266 and run under the
  // field at 250; with 228 it ends at 244.
  Label15->SetBounds(lx, y - 6, 228, 34);
  BankKontoEdit = edit("BankKontoEdit", ex, y, 120, "FA + StNr. des Übermittlers, Steuerberater, Buchführungsbüro");
  Label17 = label("Label17", "2+7 = 9 Stellen", ex + 130, y + 3);
  // A larger step than the usual 28, because the two-line label reaches down to y + 28 and would
  // otherwise touch the buttons.
  y += 40;

  Button1 = Neu<gui::Button>("Button1", nullptr, ex, y, 100, 27);
  Button1->SetCaption("&Speichern");
  Button2 = Neu<gui::Button>("Button2", nullptr, ex + 110, y, 100, 27);
  Button2->SetCaption("&Abbrechen");
  Button2->SetCancel(true);
  SpeedButton3 = Neu<gui::SpeedButton>("SpeedButton3", nullptr, ex + 220, y, 100, 27);
  SpeedButton3->SetCaption("Standorte   ");
  SpeedButton3->SetHint("Standort-Daten bearbeiten");
  SpeedButton1 = Neu<gui::SpeedButton>("SpeedButton1", nullptr, lx, y, 27, 27);
  SpeedButton1->SetCaption("?");
  SpeedButton1->SetHint("Handbuch");
  SpeedButton2 = Neu<gui::SpeedButton>("SpeedButton2", nullptr, lx + 32, y, 27, 27);
  SpeedButton2->SetCaption("X");
  SpeedButton2->SetHint("Abbrechen");
  for (auto* b : {SpeedButton1, SpeedButton2, SpeedButton3}) b->SetShowHint(true);
  Image1 = Neu<gui::Image>("Image1", nullptr, 430, 8, 190, 30);  // top right, clear of every button
  StatusBar1 = Neu<gui::StatusBar>("StatusBar1");
  StatusBar1->SetAlign(gui::Ausrichtung::Unten);
  StatusBar1->SetHeight(20);

  // Hints in the status bar while a field has the focus.
  for (auto* e : {LandEdit, BlzEdit, Fax2Edit, VersTraegerCodeEdit, Telefon3Edit, NotizEdit, Fax1Edit, BankEdit,
                  BankKontoEdit})
    e->OnEnter = [this, e] { Hinweiszeile(e); };
  // These fields show no hint, so entering one blanks the line; otherwise the hint of the field
  // just left would stay there.
  for (auto* e : {NameEdit, StrasseEdit, PlzEdit, OrtEdit, Telefon1Edit, Telefon2Edit})
    e->OnEnter = [this] { StatusBar1->SetSimpleText(" "); };
  AnredeComboBox->OnEnter = [this] { StatusBar1->SetSimpleText(" "); };
  // Most hinted fields leave their text standing until the next field replaces it; this one clears
  // it on leaving.
  BankEdit->OnExit = [this] { StatusBar1->SetSimpleText(" "); };

  PlzEdit->OnChange = [this] { PlzEdit->SetText(NurZiffern(PlzEdit->Text())); };
  // The three length checks on leaving a field only warn. They neither hold the focus nor stop
  // Button1Click from saving, and they look at the length alone, not at whether the characters are
  // digits.
  NotizEdit->OnExit = [this] {
    if (Zeichenzahl(NotizEdit->Text()) != 2) MeldungZeigen("Achtung: Die Finanzamt Nr. muss 2-stellig sein!");
  };
  Fax1Edit->OnExit = [this] {
    if (Zeichenzahl(Fax1Edit->Text()) != 7)
      MeldungZeigen("Achtung: Die Steuernummer muss 7-stellig sein. Ohne die zweistellige Finanzamt Nr.!");
  };
  // Nine is the 2 digits of the tax office plus the 7 of the tax number, entered here in one
  // field, whereas the employer's own numbers are split over NotizEdit and Fax1Edit.
  BankKontoEdit->OnExit = [this] {
    if (Zeichenzahl(BankKontoEdit->Text()) != 9)
      MeldungZeigen("Achtung: Die FA-Nr 2 Stellen + Steuernummer 7 Stellen des Übermittlers muss insgesamt "
                    "9-stellig sein!");
  };
  // The file name is not among the arguments of the command; it goes through the shared state and
  // must be there before the command runs.
  Button3->OnClick = [] {
    auto& z = Zustand();
    z.HilfeDateiName = "VersicherungsTraeger.txt";
    BefehlAusfuehren(Befehlstabelle().HilfeAnzeigen, "INFO: Versicherungsträger", 5, 5);
  };
  Label7->OnClick = [] { DateiAusfuehren(GemeindekennzifferSeite); };
  // The short name is read at the click, not when the window is built, so it is the employer
  // current at that moment.
  SpeedButton3->OnClick = [] { DateiAusfuehren("Quendal.exe", {Zustand().DGKurzname}); };
  SpeedButton1->OnClick = [] { DateiAusfuehren("Tessra_Handbuch.pdf"); };
  Button1->OnClick = [this] { Button1Click(); };
  Button2->OnClick = [this] { Close(); };
  SpeedButton2->OnClick = [this] { Close(); };
  OnCreate = [this] { FormCreate(); };
}

void TAdresseForm::Hinweiszeile(gui::Edit* e) { StatusBar1->SetSimpleText("Hinweis: " + e->Hint()); }

// Starts with an initial record that carries the preset name, then replaces it as a whole when the
// file holds a record number 1. The preset name is therefore seen only for an employer without
// that record. If the file cannot be read, the user is told and the window still opens with the
// preset.
void TAdresseForm::FormCreate() {
  arbeit_ = InitDienstgeberDaten();
  AnredeComboBox->SetItems({"Frau", "Herr", "Dr.", "Mag.", "DI.", "Ing.", "Firma"});
  arbeit_.SetzeText(AdressSatz::Name, ErsteZeichen(Zustand().AdresseVorgabeName, 50));
  auto saetze = AdressenLesen(Zustand().DGKurzname);
  if (!saetze) {
    MeldungZeigen(DienstgeberDatenFehltMeldung());
  } else {
    // The first record numbered 1 wins; records with other numbers are not touched by this window.
    for (const auto& s : *saetze)
      if (s.NummerWert() == 1) {
        arbeit_ = s;
        break;
      }
  }
  FelderAusSatz();
}

// Walks the table of text fields, so a new entry there needs an edit field named after it with
// "Edit" appended. The salutation is left out of the loop because its widget is a combo box, and
// the postcode is handled apart because the record keeps it as a number.
void TAdresseForm::FelderAusSatz() {
  AnredeComboBox->SetText(arbeit_.Text(AdressSatz::Anrede));
  for (const auto& f : AdressTextfelder()) {
    if (f.feld == AdressSatz::Anrede) continue;
    Finde<gui::Edit>(std::string(f.name) + "Edit").SetText(arbeit_.Text(f.feld));
  }
  PlzEdit->SetText(std::to_string(arbeit_.PlzWert()));
}

// Builds the record from an initial one, not from arbeit_, so whatever has no field in this window
// gets its initial value. A record is returned even when the postcode is invalid; the caller must
// look at ok before using it.
AdressSatz TAdresseForm::SatzAusFeldern(bool& ok) {
  AdressSatz s = InitDienstgeberDaten();
  // The number is fixed: FormCreate looks for record 1, and Button1Click asks for the same number
  // to choose between changing and adding.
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
    // Each digit is added and compared with the 32-bit limit at once. "4020" grows as 4, 40, 402,
    // 4020; "2147483648" is refused at its last digit, when 214748364 * 10 + 8 exceeds the limit
    // by one. Stopping there also keeps the 64-bit sum from overflowing on longer input.
    if (c < '0' || c > '9' || (wert = wert * 10 + (c - '0')) > 2147483647LL) {
      MeldungZeigen("'" + plz + "' ist kein gültiger Integerwert");
      ok = false;
      break;
    }
  }
  // An empty text never enters the loop and would otherwise pass as postcode 0.
  if (plz.empty()) {
    MeldungZeigen("'' ist kein gültiger Integerwert");
    ok = false;
  }
  s.SetzePlz(int32_t(wert));
  return s;
}

// Saves in a fixed order: check the input, take the lock, write, release the lock, then reload. A
// failure in one of the first three steps returns early, leaving arbeit_ and the fields as they
// were.
void TAdresseForm::Button1Click() {
  bool ok = true;
  AdressSatz satz = SatzAusFeldern(ok);
  if (!ok) return;
  const std::string stem = Zustand().DGKurzname;
  {
    // Refused: the window stays open with what the user typed.
    Sperren sad;
    if (!sad.SetzenOderMelden(stem, {"SAD"}, SperrTextKonto)) return;
    // The lock is held over both the question and the write, so another process that respects it
    // cannot add or change the record in between.
    AdressErgebnis r = AdresseVorhanden(stem, 1) ? AdresseAendern(stem, satz) : AdresseNeu(stem, satz);
    if (r != AdressErgebnis::Gespeichert) {
      MeldungZeigen(AdressMeldung(r));
      return;
    }
  }
  // The lock ended with the block above, so the employer is not kept locked while the reload runs
  // or the message below waits for the user.
  arbeit_ = satz;
  // The record is already saved at this point; completeness only decides whether the window
  // closes. Fields holding nothing but blanks count as empty, and the salutation is not checked.
  bool vollstaendig = true;
  for (auto* e : {NameEdit, StrasseEdit, LandEdit, PlzEdit, OrtEdit, Telefon1Edit, Telefon2Edit, Telefon3Edit,
                  Fax1Edit, Fax2Edit, NotizEdit, BankEdit, BlzEdit, BankKontoEdit, VersTraegerCodeEdit})
    if (Getrimmt(e->Text()).empty()) vollstaendig = false;
  if (vollstaendig) {
    SetModalResult(gui::mrOk);  // closes the window
    DienstgeberDatenLaden();
  } else {
    // The window stays open so that the gaps can be filled and saved again. The reload follows
    // here too, since the incomplete record has been written.
    MeldungZeigen("Füllen Sie bitte alle Felder korrekt aus, sonst kommt es zu Problemen bei der "
                  "elektronischen Übermittlung!");
    DienstgeberDatenLaden();
  }
}

}  // namespace tessra
