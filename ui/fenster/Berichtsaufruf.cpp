/*
 * Prepares the print options window for a chosen report; printing itself is not started here. A
 * command typically resets the window, shows the controls its report needs, proposes a period and
 * lets Einstellen set the remaining visibility and record the report key. The commands share one
 * set of controls, so what one of them moves, ticks or fills must be reset or set anew for the
 * next. They reach the window through F(), which BerichtsaufrufAuf can direct to another window
 * for one call. BerichtsaufrufEinrichten enters the commands in the command table.
 */
#include "ui/fenster/Berichtsaufruf.h"

#include "ui/fenster/AbrechnungenPruefen.h"

#include <filesystem>
#include <initializer_list>

#include "app/fenster/DatenForm.h"
#include "app/zustand/Befehle.h"
#include "app/zustand/Zustand.h"
#include "platform/Dienste.h"
#include "ui/fach/Berichtsgeneratoren.h"
#include "ui/fenster/DGAdatenForm.h"
#include "ui/fenster/DZForm.h"
#include "ui/fenster/DruckOption.h"

namespace tessra {

namespace b = berichte;

namespace {

using Liste = std::initializer_list<gui::Control*>;

// Null means the window from DruOptFormAnlegen, otherwise the one set by BerichtsaufrufAuf.
// Returning a reference lets that function both read and replace the pointer.
TDruOptForm*& Ziel() {
  static TDruOptForm* ziel = nullptr;
  return ziel;
}
TDruOptForm& F() { return Ziel() ? *Ziel() : DruOptFormAnlegen(); }

void Zeigen(Liste controls) {
  for (auto* c : controls) c->Show();
}
void Verbergen(Liste controls) {
  for (auto* c : controls) c->Hide();
}

// Steps 2 and 3: the saved options, then the reset of the previous report's controls.
void Vorbereiten(bool laden = true) {
  if (laden) F().DruckOptionenLaden();
  // Comes before a command shows its own controls, which the reset could otherwise undo.
  F().AbbrechenClick();
}

// Both year kinds propose months 1 to 12; JahrMitTagen also proposes 31 as the last day and leaves
// the first day as it is.
enum class Periode { Monat, Jahr, JahrMitTagen, Keine };

// Each field is set only while "Zeitraum vorschlagen" is ticked, tested anew before each.
void Vorschlagen(Periode p) {
  TDruOptForm& f = F();
  auto setzen = [&](gui::Edit* e, const std::string& text) {
    if (f.DatumVorschlagenCheckBox->Checked()) e->SetText(text);
  };
  switch (p) {
    case Periode::Monat: {
      // A reference into the program state: if it is 0, the current month is stored there, even
      // when the box is not ticked, and later commands propose that month again. With 3 stored,
      // start and end both get 3.
      int& monat = Zustand().BerichtsMonatVorschlag;
      if (monat == 0) monat = Jetzt().monat;
      setzen(f.AbfrageMonatVonEdit, std::to_string(monat));
      setzen(f.AbfrageMonatBisEdit, std::to_string(monat));
      break;
    }
    case Periode::Jahr:
      setzen(f.AbfrageMonatVonEdit, "1");
      setzen(f.AbfrageMonatBisEdit, "12");
      break;
    case Periode::JahrMitTagen:
      setzen(f.AbfrageMonatVonEdit, "1");
      setzen(f.bisTagEdit, "31");
      setzen(f.AbfrageMonatBisEdit, "12");
      break;
    case Periode::Keine: break;
  }
}

// Step 7: the period controls, the key, the levy and DGA controls (hidden unless named).
struct Sichtbar {
  // A command names just what differs from the usual period: {} shows year, start and end month,
  // {.bis = false} leaves out the end month. The names must keep this field order, as C++ requires
  // for designated initializers.
  bool jahr = true, von = true, bis = true;
  bool kommSt = false, db = false, dz = false, dgaBox = false, dgaRest = false;
};
// Switches its controls off as well as on, so these groups carry nothing over from the report
// before. What a command shows beyond them goes through Zeigen.
void Einstellen(std::string_view key, Sichtbar s) {
  TDruOptForm& f = F();
  f.AbfrageJahrEdit->SetVisible(s.jahr);
  f.BisDLabel->SetVisible(s.jahr);
  f.DatumVorschlagenCheckBox->SetVisible(s.jahr);
  f.AbfrageMonatVonEdit->SetVisible(s.von);
  f.VonDLabel->SetVisible(s.von);
  f.AbfrageMonatBisEdit->SetVisible(s.bis);
  f.Label3->SetVisible(s.bis);
  f.DruckErgebnis->SetCaption(std::string(key));
  f.KommunalstEdit->SetVisible(s.kommSt);
  f.KommunalstLabel->SetVisible(s.kommSt);
  for (gui::Control* c : Liste{f.DBedit, f.DBlabel}) c->SetVisible(s.db);
  for (gui::Control* c : Liste{f.DZedit, f.DZlabel, f.DZButton}) c->SetVisible(s.dz);
  f.DGACheckBox->SetVisible(s.dgaBox);
  for (gui::Control* c : Liste{f.Label4, f.Label5, f.Label6, f.Wochen, f.DGAAnzMitarbCBox, f.DGABeitrag, f.Label7})
    c->SetVisible(s.dgaRest);
  // The window was shown before its controls were sorted out: the focus goes to a control still shown.
  if (f.Visible() && (!f.ActiveControl() || !f.ActiveControl()->CanFocus())) {
    // Takes the first control in tab order that can have the focus and is a tab stop; if there is
    // none, the focus is left alone. A window not yet visible skips this step, which can happen in
    // Lohnzettel2Click, where Show comes later.
    for (gui::Control* c : f.TabFolge())
      if (c->CanFocus() && c->TabStop()) {
        c->SetFocus();
        break;
      }
  }
}

// A hidden "Export für Excel" is not in force: no report runs with a tick it does not show.
void ExportNurWennSichtbar() {
  // Has to run after the reset and after Export(), so that a report offering the export keeps its
  // tick. Some commands that do not show the box untick it directly instead.
  TDruOptForm& f = F();
  if (!f.CheckBox1->Visible()) f.CheckBox1->SetChecked(false);
}

void PersonalNr() { Zeigen({F().nurEinePersNrEdit, F().nurEinePersNrLabel}); }
void Export() { Zeigen({F().CheckBox1, F().CSVimage}); }
// Several reports share these controls and place them anew. The button takes the top of the field;
// the sizes stay. Beitragsnachweisung1Click uses the layout of the other two callers moved 307 to
// the right and 24 down: 73 becomes 380 and 211 becomes 235.
void Kostenstelle(int labelLinks, int labelOben, int feldLinks, int feldOben, int knopfLinks) {
  TDruOptForm& f = F();
  f.KostenstelleLabel->SetBounds(labelLinks, labelOben, f.KostenstelleLabel->Width(), f.KostenstelleLabel->Height());
  f.KostenstelleEdit->SetBounds(feldLinks, feldOben, f.KostenstelleEdit->Width(), f.KostenstelleEdit->Height());
  f.KostenstellenSpeedButton->SetBounds(knopfLinks, feldOben, f.KostenstellenSpeedButton->Width(),
                                        f.KostenstellenSpeedButton->Height());
  Zeigen({f.KostenstelleLabel, f.KostenstelleEdit, f.KostenstellenSpeedButton});
}

// The part shared by Lohnzettel2Click and AdressederArbeitssttte1Click. Their choices differ, so
// both fill the list afterwards through EintraegeSetzen.
void Lohnzettelart() {
  TDruOptForm& f = F();
  f.LohnzettelSatzartLabel->SetTop(275);
  f.LohnzettelSatzartComboBox->SetTop(271);
  Zeigen({f.ELDATestDatenCheckBox, f.LohnzettelSatzartLabel, f.LohnzettelSatzartComboBox, f.vonTagEdit, f.bisTagEdit});
  PersonalNr();
  f.LohnzettelArt5CheckBox->SetChecked(false);
}

// An index of -1 chooses nothing; the text is then cleared as well, so that no entry of an earlier
// report remains in the box.
void EintraegeSetzen(gui::ComboBox* liste, const std::vector<std::string>& eintraege, int auswahl) {
  liste->ClearItems();
  for (const auto& e : eintraege) liste->AddItem(e);
  liste->SetItemIndex(auswahl);
  if (auswahl < 0) liste->SetText("");
}

constexpr const char* DZHinweis =
    "Hinweis: Prüfen Sie bitte den für Ihr Bundesland aktuellen DZ-Prozentsatz und setzten diesen ein.";

// The employee lists: no period, nothing else.
void Mitarbeiterliste(std::string_view key) {
  Vorbereiten();
  F().Show();
  Einstellen(key, {.jahr = false, .von = false, .bis = false});
  ExportNurWennSichtbar();
}

}  // namespace

void Lohnzettel1Click() {
  Vorbereiten();
  Zeigen({F().ZeilenEdit, F().ZeilenLabel});
  Export();
  PersonalNr();
  Vorschlagen(Periode::Monat);
  // Shown before Einstellen, which then moves the focus if it has hidden the control that had it.
  F().Show();
  Einstellen(b::Lohnabrechnung, {});
  ExportNurWennSichtbar();
}

void berweisungslisteLohnzettel1Click() {
  TDruOptForm& f = F();
  Vorbereiten();
  f.KontierungCheckBox->Show();
  f.LohnartenDetailCheckBox->SetBounds(152, 233, f.LohnartenDetailCheckBox->Width(),
                                       f.LohnartenDetailCheckBox->Height());
  f.LohnartenDetailCheckBox->Show();
  Kostenstelle(73, 211, 152, 208, 197);
  PersonalNr();
  // This report does not offer the export, so a tick left from before is taken away.
  f.CheckBox1->SetChecked(false);
  Vorschlagen(Periode::Monat);
  f.Show();
  Einstellen(b::Ueberweisungsliste, {});
}

void Beitragsnachweisung1Click() {
  TDruOptForm& f = F();
  Vorbereiten();
  Kostenstelle(380, 235, 459, 232, 504);
  Export();
  Zeigen({f.ELDADateiCheckBox, f.ELDATestDatenCheckBox, f.ELDASatzartComboBox});
  PersonalNr();
  Vorschlagen(Periode::Monat);
  f.Show();
  Einstellen(b::MBGM, {.bis = false});
  EintraegeSetzen(f.ELDASatzartComboBox, {"Storno mBGM", " "}, -1);
}

void D1Click() {
  TDruOptForm& f = F();
  Vorbereiten();
  f.KontierungCheckBox->Show();
  Kostenstelle(73, 211, 152, 208, 197);
  f.CheckBox1->SetChecked(false);
  Vorschlagen(Periode::Monat);
  f.Show();
  Einstellen(b::LstDbDzKommSt, {.kommSt = true, .db = true, .dz = true, .dgaBox = true, .dgaRest = true});
  // Sichtbar has no field for these, so they are shown separately.
  Zeigen({f.DGAabzugEdit, f.DGAabzugLabel, f.befreitDGA, f.Label2, f.ohneFreibetragCB});
  f.ohneFreibetragCB->SetChecked(OhneFreibetragMarkiert(std::filesystem::current_path(), Zustand().DGKurzname));
  MeldungZeigen(DZHinweis);
}

void Lohnzettel2Click() {
  TDruOptForm& f = F();
  // Skips loading the saved options; only the reset is done.
  Vorbereiten(false);
  f.MitAuslandsTaetPar3CheckBox->SetTop(208);
  f.AuslandstaetHilfeLabel->SetTop(208);
  Zeigen({f.MitAuslandsTaetPar3CheckBox, f.AuslandstaetHilfeLabel});
  Lohnzettelart();
  Vorschlagen(Periode::JahrMitTagen);
  Einstellen(b::LohnzettelElda, {});
  ExportNurWennSichtbar();
  f.Show();
  EintraegeSetzen(f.LohnzettelSatzartComboBox,
                  {"Lohnzettel", "Storno Lohnzettel", "Korrektur Lohnzettel",
                   "Fehlerindikator = LZ Finanz ohne Fehlerhinweis übernehmen"},
                  0);
}

void AdressederArbeitssttte1Click() {
  TDruOptForm& f = F();
  MeldungZeigen(
      "für abgemeldete DN welche übermittelt werden sollen entfernen Sie temporär das Hakerl \"[] DN abgemeldet ...\" "
      "im Abrechnungsfenster.");
  Vorbereiten(false);
  Lohnzettelart();
  Vorschlagen(Periode::JahrMitTagen);
  Einstellen(b::Arbeitsstaette, {});
  ExportNurWennSichtbar();
  f.Show();
  EintraegeSetzen(f.LohnzettelSatzartComboBox, {"Adresse Arbeitsstätte", "Storno Adresse Arbeitsstätte"}, 0);
}

void KommunalsteuerJahresbericht1Click() {
  TDruOptForm& f = F();
  Vorbereiten();
  f.ELDADateiCheckBox->SetCaption("XML-Datei erstellen");
  Zeigen({f.ELDADateiCheckBox, f.nurStandortEdit, f.nurStandortLabel, f.SpeedButton3});
  f.CheckBox1->SetChecked(false);
  f.Show();
  Einstellen(b::KommStErklaerung, {.von = false, .bis = false, .kommSt = true, .dgaBox = true});
}

void Betriebssummenblatt1Click() {
  TDruOptForm& f = F();
  Vorbereiten();
  Export();
  Vorschlagen(Periode::Jahr);
  f.Show();
  Einstellen(b::Betriebssummenblatt, {.dz = true});
  // Emptied as well as hidden, so that no number from an earlier report stays in the field unseen.
  f.nurEinePersNrEdit->SetText("");
  Verbergen({f.nurEinePersNrEdit, f.nurEinePersNrLabel});
  MeldungZeigen(DZHinweis);
}

void Lohnkonten1Click() {
  Vorbereiten();
  Export();
  Vorschlagen(Periode::Jahr);
  F().Show();
  Einstellen(b::Lohnkonten, {});
  PersonalNr();
}

void LohnkontenDetails1Click() {
  Vorbereiten();
  PersonalNr();
  Vorschlagen(Periode::Jahr);
  F().Show();
  Einstellen(b::LohnkontenDetails, {});
  ExportNurWennSichtbar();
}

void ArbeitsundLohnbesttigung1Click() {
  MeldungZeigen(
      "Für DienstgeberInnen, die ihre SV-Meldungen per ELDA übermitteln, entfällt ab 1. Dezember 2008 das Ausfüllen "
      "der Arbeitsbescheinigung. Das AMS kann ab diesem Zeitpunkt online auf die Abmeldung zur Sozialversicherung "
      "zugreifen.");
  Vorbereiten();
  PersonalNr();
  F().CheckBox1->SetChecked(false);
  Vorschlagen(Periode::Monat);
  F().Show();
  Einstellen(b::Lohnbestaetigung, {});
}

void UrlaubsundZeitkonto1Click() {
  TDruOptForm& f = F();
  Vorbereiten();
  f.Show();
  Einstellen(b::UrlaubZeitkonten, {.jahr = false, .von = false, .bis = false});
  PersonalNr();
  // Starts without a number, whatever was typed for an earlier report; the field stays open for
  // entry.
  f.nurEinePersNrEdit->SetText("");
  ExportNurWennSichtbar();
}

void MitarbeiterZeiten1Click() {
  Vorbereiten();
  F().Show();
  Einstellen(b::DNZeiten, {});
  ExportNurWennSichtbar();
}

void MitarbeiterLohnGehaltsliste1Click() { Mitarbeiterliste(b::LohnGehaltsliste); }
void MitarbeiterAdressen1Click() { Mitarbeiterliste(b::DNAdressen); }
void MitarbeiterGeburtstagsliste1Click() { Mitarbeiterliste(b::DNGeburtsdaten); }
void PersonalListe1Click() { Mitarbeiterliste(b::DNDatenGesamt); }

void BerichtsaufrufAuf(TDruOptForm& fenster, void (*aufruf)()) {
  // Remembering the earlier target lets nested calls return to the right window, also after an
  // exception. The new target holds only while aufruf runs, so work that a command leaves for
  // later must not look up F().
  TDruOptForm* vorher = Ziel();
  Ziel() = &fenster;
  try {
    aufruf();
  } catch (...) {
    Ziel() = vorher;
    throw;
  }
  Ziel() = vorher;
}

void AbgabenFensterEinrichten(TDruOptForm& f) {
  DZForm(AusgabeJahr());
  DGAdatenForm();
  // The DZ window writes the rate of the state clicked into this window's DZ field.
  f.DZFensterZeigen = [&f] {
    // The handlers hold f by reference, so it must outlive them. The callback is set at each
    // opening, so the rate goes to the options window that opened the DZ window.
    TDZForm& dz = DZForm(AusgabeJahr());
    dz.SatzUebernehmen = [&f](const std::string& satz) { f.DZedit->SetText(satz); };
    dz.Show();
  };
  // The levy window reads the monthly levy files of the year typed here.
  f.DGAFensterZeigen = [&f] {
    TDGAdatenForm& g = DGAdatenForm();
    g.ordner = Datenordner();
    g.stem = Zustand().DGKurzname;
    // Read at the click, so a year typed after the setup counts.
    g.jahr = f.AbfrageJahrEdit->Text();
    g.ausgabeJahr = AusgabeJahr();
    return g.Erfassen();
  };
}

void BerichtsaufrufEinrichten(std::vector<std::function<void()>>& nachWartenForm) {
  Befehle& t = Befehlstabelle();
  t.Lohnzettel1Click = Lohnzettel1Click;
  t.berweisungslisteLohnzettel1Click = berweisungslisteLohnzettel1Click;
  t.Beitragsnachweisung1Click = Beitragsnachweisung1Click;
  t.D1Click = D1Click;
  t.Lohnzettel2Click = Lohnzettel2Click;
  t.AdressederArbeitssttte1Click = AdressederArbeitssttte1Click;
  t.KommunalsteuerJahresbericht1Click = KommunalsteuerJahresbericht1Click;
  t.Betriebssummenblatt1Click = Betriebssummenblatt1Click;
  t.Lohnkonten1Click = Lohnkonten1Click;
  t.LohnkontenDetails1Click = LohnkontenDetails1Click;
  t.ArbeitsundLohnbesttigung1Click = ArbeitsundLohnbesttigung1Click;
  t.MitarbeiterLohnGehaltsliste1Click = MitarbeiterLohnGehaltsliste1Click;
  t.UrlaubsundZeitkonto1Click = UrlaubsundZeitkonto1Click;
  t.MitarbeiterZeiten1Click = MitarbeiterZeiten1Click;
  t.MitarbeiterAdressen1Click = MitarbeiterAdressen1Click;
  t.MitarbeiterGeburtstagsliste1Click = MitarbeiterGeburtstagsliste1Click;
  t.PersonalListe1Click = PersonalListe1Click;
  // The employee window's check of every employee's run in its month.
  t.ListeOhneAbrechnung = [](const std::string&, int monat, int jahr) {
    AbrechnungenPruefen(std::to_string(monat), std::to_string(jahr));
  };
  BerichtsGeneratorenRegistrieren();
  // DruOptFormAnlegen is called when the caller runs this list, not during the registration.
  nachWartenForm.push_back([] { AbgabenFensterEinrichten(DruOptFormAnlegen()); });
}

}  // namespace tessra
