/*
 * Builds the one dialog in which a report's options are chosen and hands them to the dispatch that
 * produces the report. A layout table creates the controls, the constructor ties them to members
 * and attaches the handlers, and FormCreate sets starting values and hides many fields until
 * something shows them again. On OK the contents are copied into a DruckOptionen, the dispatch
 * works on that copy and talks back through Oberflaeche, and the texts then return to the
 * controls. The caption of DruckErgebnis identifies the report, so it has to be set before OK or
 * the ELDA box is used.
 */
#include "ui/fenster/DruckOption.h"

#include <filesystem>
#include <memory>
#include <stdexcept>

#include "app/zustand/Ausgabe.h"
#include "app/zustand/Befehle.h"
#include "app/zustand/Zustand.h"
#include "platform/Dienste.h"
#include "platform/Layout.h"
#include "store/Eingabe.h"
#include "ui/fach/Berichtsverteiler.h"
#include "ui/fenster/DruckShow.h"

namespace tessra {

namespace fs = std::filesystem;

namespace {

using namespace gui::layout;

// Light yellow only with the blue byte on top: 80 blue, FF green, FF red. Read with red first, the
// same number would be a light cyan.
constexpr gui::Farbe Hellgelb = 0x80FFFF;

// The names must match the form's members letter for letter, because the constructor looks each
// control up by its member name. Positions fit a client width of 684: Image2 starts at 384 and is
// 300 wide, so it ends at the right edge. Some rows are only a first position, since FormCreate
// moves the fields for address lines and personnel number. Numbers with decimals are texts with a
// comma, such as 0,42.
const Zeile DruOptLayout[] = {
    // kind     name                 parent left top width height caption / text            hint
    {Image, "Image1", "", 0, 0, 300, 50},
    {Image, "Image2", "", 384, 0, 300, 50},
    {Image, "Image3", "", 0, 50, 684, 420, "", "", -1, {.merkmale = Strecken}},
    {Label, "BerichtLabel", "", 16, 60, 50, 16, "Bericht: "},
    {Label, "DruckErgebnis", "", 66, 58, 500, 18, "", "", -1, {.schrift = {.groesse = 10, .stil = Fett}}},
    {SpeedButton, "SpeedButton1", "", 620, 56, 25, 25, "", "Handbuch"},
    {SpeedButton, "SpeedButton2", "", 650, 56, 25, 25, "", "Abbrechen"},
    // row 1: levies
    {Label, "KommunalstLabel", "", 16, 94, 100, 14, "Kommunalsteuer %"},
    {Edit, "KommunalstEdit", "", 118, 90, 40, 21, "3", "Kommunalsteuer % -Satz"},
    {Label, "DBlabel", "", 166, 94, 20, 14, "DB"},
    {Edit, "DBedit", "", 186, 90, 40, 21, "", "Dienstgeberbeitrag FLAG %"},
    {Label, "DZlabel", "", 240, 94, 20, 14, "DZ"},
    {Edit, "DZedit", "", 260, 90, 40, 21, "0,42", "Dienstgeberzuschlag % (setzen Sie den aktuellen %-Satz ein)", -1,
     {.farbe = Hellgelb}},
    {Button, "DZButton", "", 304, 90, 21, 21, "?", "öffnet die Tabelle mit den DZ %-Sätzen für die Bundesländer"},
    {Label, "Label7", "", 340, 94, 150, 12, "DGA seit 1.6.2012 EUR 2",
     "tragen Sie den neuen Wert in das Feld \"Beitrag\" ein", -1,
     {.schrift = {.groesse = 7, .farbe = gui::clRed}}},
    // row 2: Vienna employer levy
    {CheckBox, "DGACheckBox", "", 16, 122, 90, 17, "DGA (Wien)", "Bericht mit Dienstgeberabgabe für Wien erstellen"},
    {Label, "Label4", "", 110, 124, 20, 14, "DN"},
    {ComboBox, "DGAAnzMitarbCBox", "", 130, 120, 50, 21, "1", "Anzahl Dienstnehmer in Wien"},
    {Label, "Label5", "", 188, 124, 22, 14, "WO"},
    {Edit, "Wochen", "", 210, 120, 35, 21, "4", "Anzahl Wochen/Monat für DGA"},
    {Label, "DGAabzugLabel", "", 252, 124, 25, 14, "abz."},
    {Edit, "DGAabzugEdit", "", 278, 120, 35, 21, "0",
     "abzüglich Wochen für die DGA entfällt (z.B. DN erst in der 3. Woche eigestellt...)"},
    {Label, "Label6", "", 320, 124, 30, 14, "Beitr."},
    {Edit, "DGABeitrag", "", 352, 120, 40, 21, "2", "DGA Beitrag je DN und Woche"},
    {Label, "Label2", "", 400, 124, 60, 14, "befreit DGA"},
    {Edit, "befreitDGA", "", 462, 120, 35, 21, "0"},
    // row 3: period
    {Label, "BisDLabel", "", 16, 162, 30, 14, "Jahr"},
    {Edit, "AbfrageJahrEdit", "", 48, 158, 50, 21, "", "Berichtzeitraum Jahr", -1, {.farbe = Hellgelb}},
    {Edit, "vonTagEdit", "", 112, 158, 26, 21, "1", "Berichtzeitraum von Tag", -1, {.farbe = Hellgelb}},
    {Label, "VonDLabel", "", 142, 162, 45, 14, "von Mon"},
    {Edit, "AbfrageMonatVonEdit", "", 190, 158, 30, 21, "1", "Berichtzeitraum von Monat", -1, {.farbe = Hellgelb}},
    {Edit, "bisTagEdit", "", 232, 158, 26, 21, "31", "Berichtzeitraum bis Tag", -1, {.farbe = Hellgelb}},
    {Label, "Label3", "", 262, 162, 45, 14, "bis Mon"},
    {Edit, "AbfrageMonatBisEdit", "", 308, 158, 30, 21, "1", "Berichtzeitraum bis Monat", -1, {.farbe = Hellgelb}},
    {CheckBox, "DatumVorschlagenCheckBox", "", 356, 160, 150, 17, "Zeitraum vorschlagen"},
    // row 4: site and personnel number (FormCreate puts the number where the site is)
    {Label, "nurStandortLabel", "", 75, 186, 80, 14, "für Standort Nr.",
     "erstellen Sie den Bericht getrennt nach Standorten (leer = keine Standorte)"},
    {Edit, "nurStandortEdit", "", 152, 182, 40, 21, "",
     "erstellen Sie den Bericht getrennt nach Standorten (leer = keine Standorte-Trennung)"},
    {SpeedButton, "SpeedButton3", "", 197, 182, 21, 21, "", "Standort-Daten bearbeiten"},
    {Label, "nurEinePersNrLabel", "", 16, 244, 80, 14, "für Personal Nr.",
     "Personal Nr. eingeben - oder leeres Feld für ALLE DN drucken"},
    {Edit, "nurEinePersNrEdit", "", 100, 240, 40, 21, "", "nur für Personal-Nr. / leeres Feld = ALLE DN einbeziehen"},
    // row 5: lines before the payslip address
    {Label, "ZeilenLabel", "", 16, 264, 130, 14, "Zeilen vor/nach Adresse",
     "zur Positionierung der Adresse auf dem Lohnzettel ..."},
    {Edit, "ZeilenEdit", "", 300, 260, 40, 21, "6", "zur Positionierung der Adresse auf dem Lohnzettel ..."},
    // row 6: cost centre
    {Label, "KostenstelleLabel", "", 16, 272, 80, 14, "für Kostenstelle"},
    {Edit, "KostenstelleEdit", "", 100, 268, 40, 21, "",
     "nur für Kostenstelle / leeres Feld = ALLE Kostenstellen einbeziehen"},
    {SpeedButton, "KostenstellenSpeedButton", "", 145, 268, 21, 21, "", "Kostenstellen bearbeiten"},
    {CheckBox, "LohnartenDetailCheckBox", "", 200, 270, 150, 17, "Lohnarten im Detail",
     "Lohnarten werden detailliert dargestellt"},
    // row 7
    {CheckBox, "KontierungCheckBox", "", 16, 298, 200, 17, "Kontierungsvorschlag mit Konten"},
    {CheckBox, "ohneFreibetragCB", "", 240, 298, 170, 17, "ohne Freibetrag KommSt",
     "ohne Freibetrag wenn Filialen getrennt berechnet werden"},
    // row 8
    {CheckBox, "ELDADateiCheckBox", "", 16, 322, 200, 17, "ELDA-Datenträger erstellen",
     "Daten zur elektronischen Übermittlung erstellen"},
    // row 9
    {Label, "ELDASatzartLabel", "", 16, 350, 130, 14, "Beitragsnachw / Storno "},
    {ComboBox, "ELDASatzartComboBox", "", 150, 346, 160, 21, "", "Auswahl"},
    {Label, "LohnzettelSatzartLabel", "", 16, 279, 110, 14, "Lohnzettel / Storno"},
    {ComboBox, "LohnzettelSatzartComboBox", "", 130, 275, 330, 21, "", "Auswahl"},
    {Image, "CSVimage", "", 330, 348, 16, 16},
    {CheckBox, "CheckBox1", "", 350, 348, 130, 17, "Export für Excel",
     "Bericht zum Export in Excel erstellen (Varnelo.csv)"},
    // row 10
    {CheckBox, "ELDATestDatenCheckBox", "", 16, 374, 150, 17, "ELDA Testdaten",
     "Testdaten für eine Testübermittlung erstellen"},
    // row 11
    {CheckBox, "MitAuslandsTaetPar3CheckBox", "", 16, 398, 200, 17, "mit Auslandstätigkeit gem § 3",
     "Lohnzettel mit / ohne Auslandstätigkeit werden separat erstellt"},
    {Label, "AuslandstaetHilfeLabel", "", 218, 400, 30, 14, " (?) ", "", -1,
     {.schrift = {.farbe = gui::clBlue}, .zeiger = gui::Mauszeiger::Hand}},
    {CheckBox, "LohnzettelArt5CheckBox", "", 260, 398, 150, 17, "Lohnzettel Art 5", "", -1,
     {.merkmale = Unsichtbar}},
    // values kept in the option file only
    {Edit, "AnzMalusArbEdit", "", 500, 200, 30, 21, "0", "", -1, {.merkmale = Unsichtbar}},
    {Edit, "MalusArbEdit", "", 500, 224, 30, 21, "0,00", "", -1, {.merkmale = Unsichtbar}},
    {Edit, "AnzMalusAngEdit", "", 500, 248, 30, 21, "0", "", -1, {.merkmale = Unsichtbar}},
    {Edit, "MalusAngEdit", "", 500, 272, 30, 21, "0,00", "", -1, {.merkmale = Unsichtbar}},
    {Edit, "unbezUrlEdit", "", 500, 296, 30, 21, "0,00", "", -1, {.merkmale = Unsichtbar}},
    {Button, "druckOK", "", 480, 440, 90, 27, "&OK", "", -1, {.merkmale = Vorgabe, .schrift = {.stil = Fett}}},
    {Button, "Abbrechen", "", 580, 440, 90, 27, "&Abbrechen", "", -1, {.merkmale = Abbruch}},
    {StatusBar, "StatusBar1", "", 0, 490, 684, 22, "", "", -1, {.align = gui::Ausrichtung::Unten}},
};

// Asks for the working directory at each call, so a change of directory while the program runs
// also changes where options are read and reports are prepared.
fs::path Datenordner() { return fs::current_path(); }

// The single owner of the form. The pointer is empty until DruOptFormAnlegen fills it and again
// after DruOptFormFreigeben, so the accessors have to go through this function instead of keeping
// their own copy.
std::unique_ptr<TDruOptForm>& Instanz() {
  static std::unique_ptr<TDruOptForm> f;  // lives until the program ends
  return f;
}

// The text filtered by an input rule, written back only when it changed.
void Filtern(gui::Edit* e, std::string (*filter)(std::string_view)) {
  // Setting the text runs OnChange, and with it this function, once more. The comparison ends
  // that: the second pass finds the text already filtered and writes nothing. Without it the
  // handler would keep calling itself.
  std::string neu = filter(e->Text());
  if (neu != e->Text()) e->SetText(neu);
}

// Attached to OnExit, not OnChange, so a number is judged when the user leaves the field and not
// while it is half typed. The character filter alone cannot tell whether the remaining characters
// form a number.
void GleitkommaPruefen(const gui::Edit* e) {
  if (!ZahlAusText(e->Text())) throw std::runtime_error("'" + e->Text() + "' ist kein gültiger Fließkommawert");
}

// The dispatch's wishes, carried out on this window and the viewer.
class Oberflaeche : public BerichtsOberflaeche {
 public:
  // Keeps a plain reference to the form. The object lives on the stack of druckOKClick for one
  // dispatch and must not be kept beyond the life of the form.
  explicit Oberflaeche(TDruOptForm& f) : f_(f) {}
  void Meldung(const std::string& t) override { MeldungZeigen(t); }
  bool Frage(const std::string& t) override { return FrageJaNein(t); }
  void Status(const std::string& t) override { f_.StatusBar1->SetSimpleText(t); }
  // Yellow points the user to the personnel number, and the field's own OnChange turns it white
  // again. FormCreate hides this field, so the focus moves there only if the field can take it at
  // that moment.
  void PersNrMarkieren(bool gelb) override {
    f_.nurEinePersNrEdit->SetColor(gelb ? gui::clYellow : gui::clWhite);
    if (gelb && f_.nurEinePersNrEdit->CanFocus()) f_.nurEinePersNrEdit->SetFocus();
  }
  void Protokollieren(const std::string& t) override { DSGVOEintrag(t); }
  std::string StartDatumTTMMJJJJ() override { return HeuteDatumTTMMJJJJ(); }
  // The type size and orientation are applied only once a viewer exists. If BerichtAnzeigen
  // returns null, nothing is shown and the settings stay untouched.
  void BerichtZeigen(const std::string& groesse, int punkte, bool querformat) override {
    if (TDruckShowForm* viewer = BerichtAnzeigen()) {
      BerichtSchriftgradSetzen(groesse, punkte);
      viewer->SetQuerformat(querformat);
    }
  }
  // Shows the list only for as long as the message is up: the viewer is closed as soon as
  // MeldungZeigen returns. The message must therefore come before Close, or the user would have
  // nothing to look at.
  void ListeZeigen() override {
    TDruckShowForm* liste = BerichtAnzeigen();
    if (!liste) return;
    BerichtSchriftgradSetzen("10", 10);
    MeldungZeigen(std::string(verteilertexte::ListeSchliessen));
    liste->Close();
  }
  // The input window comes from a hook that may be unset. In that case the user gets a message and
  // the dispatch gets no value at all, which it can tell apart from an empty list.
  std::optional<std::vector<Dezimal>> DGAWerte() override {
    if (!f_.DGAFensterZeigen) {
      MeldungZeigen(kNichtVerfuegbarMeldung);
      return std::nullopt;
    }
    return f_.DGAFensterZeigen();
  }

 private:
  TDruOptForm& f_;
};

}  // namespace

// Null while no form exists, so callers must test the result or use DruOptFormAnlegen instead.
TDruOptForm* DruOptForm() { return Instanz().get(); }

// Creates the form at the first call and returns the same one afterwards, with the texts, ticks
// and visibility it had last. A caller that needs a fresh state has to reset it, as AbbrechenClick
// does.
TDruOptForm& DruOptFormAnlegen() {
  if (!Instanz()) Instanz() = gui::Erzeuge<TDruOptForm>();
  return *Instanz();
}

// Destroys the form, so pointers and references obtained earlier become invalid. A later
// DruOptFormAnlegen starts again with a new form.
void DruOptFormFreigeben() { Instanz().reset(); }

// The order matters: the table first creates the controls, then the members are bound to them, and
// only then are handlers attached, since these go through the members. The starting values are not
// set here but in FormCreate, which hangs on OnCreate.
TDruOptForm::TDruOptForm() : Form("DruOptForm") {
  SetCaption("Optionen für Bericht");
  SetBorderStyle(gui::Rahmenart::Dialog);
  SetPosition(gui::Fensterposition::Bildschirmmitte);
  // The height matches the table: the status bar starts at 490 and is 22 high, which gives 512.
  SetBounds(0, 0, 684, 512);
  SetFont({"Arial", 8});
  Aufbauen(*this, DruOptLayout);
// Turns the member name into the lookup text, so HOLE(Edit, DBedit) fetches the Edit called
// "DBedit" from the table. Renaming a member therefore means renaming its table row as well, and
// the type given here must fit the row's kind.
#define HOLE(typ, name) name = Steuerelement<gui::typ>(#name)
  HOLE(Image, Image1); HOLE(Image, Image2); HOLE(Image, Image3); HOLE(Image, CSVimage);
  HOLE(Label, BerichtLabel); HOLE(Label, DruckErgebnis);
  HOLE(SpeedButton, SpeedButton1); HOLE(SpeedButton, SpeedButton2); HOLE(SpeedButton, SpeedButton3);
  HOLE(SpeedButton, KostenstellenSpeedButton);
  HOLE(Label, KommunalstLabel); HOLE(Label, DBlabel); HOLE(Label, DZlabel); HOLE(Label, Label7);
  HOLE(Edit, KommunalstEdit); HOLE(Edit, DBedit); HOLE(Edit, DZedit); HOLE(Button, DZButton);
  HOLE(CheckBox, DGACheckBox); HOLE(Label, Label4); HOLE(Label, Label5); HOLE(Label, DGAabzugLabel);
  HOLE(Label, Label6); HOLE(Label, Label2); HOLE(ComboBox, DGAAnzMitarbCBox);
  HOLE(Edit, Wochen); HOLE(Edit, DGAabzugEdit); HOLE(Edit, DGABeitrag); HOLE(Edit, befreitDGA);
  HOLE(Label, BisDLabel); HOLE(Label, VonDLabel); HOLE(Label, Label3);
  HOLE(Edit, AbfrageJahrEdit); HOLE(Edit, vonTagEdit); HOLE(Edit, AbfrageMonatVonEdit); HOLE(Edit, bisTagEdit);
  HOLE(Edit, AbfrageMonatBisEdit); HOLE(CheckBox, DatumVorschlagenCheckBox);
  HOLE(Label, nurStandortLabel); HOLE(Label, nurEinePersNrLabel); HOLE(Label, ZeilenLabel);
  HOLE(Label, KostenstelleLabel);
  HOLE(Edit, nurStandortEdit); HOLE(Edit, nurEinePersNrEdit); HOLE(Edit, ZeilenEdit); HOLE(Edit, KostenstelleEdit);
  HOLE(CheckBox, LohnartenDetailCheckBox); HOLE(CheckBox, KontierungCheckBox); HOLE(CheckBox, ohneFreibetragCB);
  HOLE(CheckBox, ELDADateiCheckBox);
  HOLE(Label, ELDASatzartLabel); HOLE(Label, LohnzettelSatzartLabel); HOLE(Label, AuslandstaetHilfeLabel);
  HOLE(ComboBox, ELDASatzartComboBox); HOLE(ComboBox, LohnzettelSatzartComboBox);
  HOLE(CheckBox, CheckBox1); HOLE(CheckBox, ELDATestDatenCheckBox); HOLE(CheckBox, MitAuslandsTaetPar3CheckBox);
  HOLE(CheckBox, LohnzettelArt5CheckBox);
  HOLE(Edit, AnzMalusArbEdit); HOLE(Edit, MalusArbEdit); HOLE(Edit, AnzMalusAngEdit); HOLE(Edit, MalusAngEdit);
  HOLE(Edit, unbezUrlEdit);
  HOLE(Button, druckOK); HOLE(Button, Abbrechen); HOLE(StatusBar, StatusBar1);
#undef HOLE
  // Pictures from the icon theme, by meaning; the hints name the commands.
  SpeedButton1->SetGlyph("thema:help-browser");
  SpeedButton2->SetGlyph("thema:process-stop");
  SpeedButton3->SetGlyph("thema:go-home");
  KostenstellenSpeedButton->SetGlyph("thema:document-properties");
  CSVimage->SetPicture("thema:x-office-spreadsheet");
  // Both record type boxes accept only entries from their lists. Their text goes into the options
  // as it stands, without an input rule like those of the edit fields.
  ELDASatzartComboBox->SetStyle(gui::ComboArt::DropDownList);
  LohnzettelSatzartComboBox->SetStyle(gui::ComboArt::DropDownList);

  OnCreate = [this] { FormCreate(); };
  OnShow = [this] { FormShow(); };
  OnClose = [this](gui::Schliessaktion&) { FormClose(); };
  Abbrechen->OnClick = [this] { AbbrechenClick(); };
  SpeedButton2->OnClick = [this] { Close(); };
  SpeedButton1->OnClick = [] { DateiAusfuehren(ProgrammDokument("Tessra_Handbuch.pdf").string()); };
  // Site data are edited in a separate program, which receives the employer's short name as its
  // argument. The options in this window are not reloaded afterwards.
  SpeedButton3->OnClick = [this] {
    StatusBar1->SetSimpleText("Hinweis: " + SpeedButton3->Hint());
    DateiAusfuehren("Quendal.exe", {Zustand().DGKurzname});
  };
  KostenstellenSpeedButton->OnClick = [this] {
    StatusBar1->SetSimpleText("Hinweis: " + KostenstellenSpeedButton->Hint());
    DateiAusfuehren("Morvix.exe", {Zustand().DGKurzname});
  };
  // The window with the rates is a hook that may be unset. The test is needed because calling an
  // empty std::function throws.
  DZButton->OnClick = [this] {
    if (DZFensterZeigen) DZFensterZeigen();
    else MeldungZeigen(kNichtVerfuegbarMeldung);
  };
  CheckBox1->OnClick = [this] { CheckBox1Click(); };
  ELDADateiCheckBox->OnClick = [this] { ELDADateiCheckBoxClick(); };
  ohneFreibetragCB->OnClick = [this] { ohneFreibetragCBClick(); };
  AuslandstaetHilfeLabel->OnClick = [] {
    MeldungZeigen(
        "Bei Vorliegen von teilweiser Auslandstätigkeit (§ 3 Abs. 1 Z 10 oder Z 11 EStG 1988) ist für diese "
        "Tätigkeit ein eigener Lohnzettel auszustellen.");
  };
  druckOK->OnClick = [this] { druckOKClick(); };
  // Removes the hint that the previously focused control left in the status bar.
  druckOK->OnEnter = [this] { StatusBar1->SetSimpleText(""); };

  // Input rules.
  for (gui::Edit* e : {KommunalstEdit, DBedit, DZedit, Wochen, DGAabzugEdit, DGABeitrag, MalusArbEdit, MalusAngEdit,
                       unbezUrlEdit})
    e->OnChange = [e] { Filtern(e, NurBetragszeichen); };
  // The loop variable is captured by value, so each handler keeps its own control. A capture by
  // reference would refer to a variable that is gone when the event arrives.
  for (gui::Edit* e : {befreitDGA, ZeilenEdit, vonTagEdit, bisTagEdit, AnzMalusArbEdit, AnzMalusAngEdit})
    e->OnChange = [e] { Filtern(e, NurZiffern); };
  // The flag is overwritten at each change, not just raised, so the latest change decides whether
  // the to-month counts as the user's choice. The handler of the from-month relies on it.
  AbfrageMonatBisEdit->OnChange = [this] {
    Filtern(AbfrageMonatBisEdit, NurZiffern);
    bisGewaehlt_ = AbfrageMonatBisEdit->AendertBenutzer();
  };
  // The filter runs before the check, so only what is left of the text is judged. Code that sets
  // the year has to supply a whole number as well, because setting the text runs this rule too.
  AbfrageJahrEdit->OnChange = [this] {
    Filtern(AbfrageJahrEdit, NurZiffern);
    if (!GanzzahlAusText(AbfrageJahrEdit->Text()))
      throw std::runtime_error("'" + AbfrageJahrEdit->Text() + "' ist kein gültiger Integerwert");
  };
  // Filtern takes an Edit, so the combo box repeats the same comparison by hand, again to stop the
  // handler from calling itself without end.
  DGAAnzMitarbCBox->OnChange = [this] {
    std::string neu = NurZiffern(DGAAnzMitarbCBox->Text());
    if (neu != DGAAnzMitarbCBox->Text()) DGAAnzMitarbCBox->SetText(neu);
  };
  AbfrageMonatVonEdit->OnChange = [this] {
    if (!DatumVorschlagenCheckBox->Checked()) return;
    Filtern(AbfrageMonatVonEdit, NurZiffern);
    // The to-month follows, unless the user chose it and it does not lie before the from-month (a
    // request for months 1 to 6 typed from the end stays one).
    const auto von = GanzzahlAusText(AbfrageMonatVonEdit->Text()), bis = GanzzahlAusText(AbfrageMonatBisEdit->Text());
    // Runs at each keystroke. With a chosen to-month of 6, typing 10 as the from-month first gives
    // 1, and 6 is kept; then it gives 10, which lies after 6, so the to-month becomes 10. If
    // either month is not a number the text is copied as well.
    if (bisGewaehlt_ && von && bis && *bis >= *von) return;
    AbfrageMonatBisEdit->SetText(AbfrageMonatVonEdit->Text());
  };
  nurStandortEdit->OnChange = [this] { Filtern(nurStandortEdit, NurZiffernLeer); };
  nurEinePersNrEdit->OnChange = [this] {
    Filtern(nurEinePersNrEdit, NurZiffernLeer);
    nurEinePersNrEdit->SetColor(gui::clWhite);
  };
  // A report for one cost centre and the ELDA file exclude each other here: entering a cost centre
  // unticks the box. Emptying the field does not tick it again.
  KostenstelleEdit->OnChange = [this] {
    Filtern(KostenstelleEdit, NurZiffernLeer);
    if (!KostenstelleEdit->Text().empty()) ELDADateiCheckBox->SetChecked(false);
  };
  for (gui::Edit* e : {DBedit, DZedit, DGABeitrag}) e->OnExit = [e] { GleitkommaPruefen(e); };

  // Hints in the status bar when a control gets the focus.
  for (gui::Control* c : std::initializer_list<gui::Control*>{
           KommunalstEdit, DBedit, DZedit, DZButton, DGACheckBox, DGAAnzMitarbCBox, Wochen, DGAabzugEdit, DGABeitrag,
           AbfrageJahrEdit, vonTagEdit, AbfrageMonatVonEdit, bisTagEdit, AbfrageMonatBisEdit, nurStandortEdit,
           nurEinePersNrEdit, KostenstelleEdit, LohnartenDetailCheckBox, ELDADateiCheckBox, ELDASatzartComboBox,
           LohnzettelSatzartComboBox, ELDATestDatenCheckBox, CheckBox1})
    c->OnEnter = [this, c] { StatusBar1->SetSimpleText("Hinweis: " + c->Hint()); };
  // The account-proposal box shows its hint in the status bar only.
  KontierungCheckBox->OnEnter = [this] {
    StatusBar1->SetSimpleText("Hinweis: Konten zum Kontierungsvorschlag anzeigen");
  };
}

// Sets the starting state once per form. The tick for the proposed period is set before the
// months, because the handler of the from-month does nothing without it. The year and the DB rate
// are derived from the output year and the current year.
void TDruOptForm::FormCreate() {
  DruckOptionen start = DruckOptionenStart(AusgabeJahr(), Jetzt().jahr);
  DBedit->SetText(start.DB);
  DatumVorschlagenCheckBox->SetChecked(true);
  AbfrageMonatVonEdit->SetText("1");
  AbfrageMonatBisEdit->SetText("1");
  AbfrageJahrEdit->SetText(start.Jahr);
  DGAVorschlagen();
  LohnartenDetailCheckBox->SetChecked(true);
  KontierungCheckBox->SetChecked(true);
  ELDADateiCheckBox->SetChecked(true);
  std::vector<std::string> anzahl;
  // Offers the 201 entries from 0 to 200. The text is set after the list, so that 1 is the
  // starting value whatever filling the list does to the text.
  for (int i = 0; i <= 200; ++i) anzahl.push_back(std::to_string(i));
  DGAAnzMitarbCBox->SetItems(anzahl);
  DGAAnzMitarbCBox->SetText("1");
  ZeilenEdit->SetBounds(152, 208, ZeilenEdit->Width(), ZeilenEdit->Height());
  ZeilenLabel->SetTop(212);
  // Puts the personnel number in the place of the site number: left 152 and top 182 instead of 100
  // and 240, with its label at 75 and 186. The two pairs now cover each other, so only one of them
  // may be visible at a time.
  nurEinePersNrEdit->SetBounds(152, nurStandortEdit->Top(), nurEinePersNrEdit->Width(), nurEinePersNrEdit->Height());
  nurEinePersNrLabel->SetBounds(75, nurStandortLabel->Top(), nurEinePersNrLabel->Width(), nurEinePersNrLabel->Height());
  for (gui::Control* c : std::initializer_list<gui::Control*>{
           vonTagEdit, bisTagEdit, KommunalstEdit, KommunalstLabel, DBedit, DBlabel, DZedit, DZlabel, DZButton,
           DGAabzugEdit, DGAabzugLabel, befreitDGA, Label2, ELDADateiCheckBox, ELDATestDatenCheckBox,
           ELDASatzartComboBox, ELDASatzartLabel, LohnzettelSatzartComboBox, LohnzettelSatzartLabel, AnzMalusArbEdit,
           MalusArbEdit, AnzMalusAngEdit, MalusAngEdit, unbezUrlEdit, nurEinePersNrEdit, nurEinePersNrLabel,
           nurStandortEdit, nurStandortLabel, SpeedButton3, CheckBox1, CSVimage})
    c->Hide();
  ELDADateiCheckBox->SetCaption("ELDA-Datenträger erstellen");
}

// Fits the banner to the actual client width: Image2 sits at the right edge and Image3 spans the
// whole width. The box for the tax allowance is hidden at each showing, so code that wants it must
// make it visible after this handler has run.
void TDruOptForm::FormShow() {
  Image2->SetLeft(ClientWidth() - Image2->Width());
  Image3->SetWidth(ClientWidth());
  ohneFreibetragCB->Hide();
}

// Hides the options that belong to particular reports, so the next launcher can show just what it
// needs. Unlike the list in FormCreate, this one leaves out the fields for Kommunalsteuer, DB and
// DZ, which stay as they were. Hiding keeps the values, and Optionen still reads them.
void TDruOptForm::OptionenAusblenden() {
  for (gui::Control* c : std::initializer_list<gui::Control*>{
           ELDADateiCheckBox, ELDATestDatenCheckBox, ELDASatzartComboBox, ELDASatzartLabel, LohnzettelSatzartComboBox,
           LohnzettelSatzartLabel, AnzMalusArbEdit, MalusArbEdit, AnzMalusAngEdit, MalusAngEdit, unbezUrlEdit,
           nurEinePersNrEdit, nurEinePersNrLabel, vonTagEdit, bisTagEdit, DGAabzugEdit, DGAabzugLabel, befreitDGA,
           Label2, nurStandortEdit, nurStandortLabel, SpeedButton3, CheckBox1, CSVimage})
    c->Hide();
  ELDADateiCheckBox->SetCaption("ELDA-Datenträger erstellen");
}

// Serves both as the cancel button and as the reset before a new report. Either way FormClose runs
// in the end: through OnClose if the window is open, or by a direct call if it is not, since the
// reset would otherwise leave the cost centre fields visible.
void TDruOptForm::AbbrechenClick() {
  bisGewaehlt_ = false;  // every launcher starts here: its period is proposed anew
  OptionenAusblenden();
  // These five are not covered by OptionenAusblenden or FormClose, so a launcher finds them hidden
  // only because of this step.
  for (gui::Control* c : std::initializer_list<gui::Control*>{MitAuslandsTaetPar3CheckBox, AuslandstaetHilfeLabel,
                                                              ZeilenEdit, ZeilenLabel, KontierungCheckBox})
    c->Hide();
  if (Visible()) Close();
  else FormClose();  // the launchers' reset: what closing hides goes too
}

// Runs for each way of closing, including the toolbar button that merely calls Close. It hides
// only the detail box and the cost centre fields; the other options need OptionenAusblenden.
void TDruOptForm::FormClose() {
  for (gui::Control* c : std::initializer_list<gui::Control*>{LohnartenDetailCheckBox, KostenstelleLabel,
                                                              KostenstelleEdit, KostenstellenSpeedButton})
    c->Hide();
}

// Copies the tick into the shared program state at once, so it takes effect without OK. Optionen
// reads the same box again for the dispatch.
void TDruOptForm::CheckBox1Click() { Zustand().ExportFuerExcel = CheckBox1->Checked(); }

// The choice between contribution statement and cancellation appears only for the mBGM report,
// while the test data box follows the tick alone. The report is recognised by its displayed
// caption, so changing that text on one side only would break the comparison.
void TDruOptForm::ELDADateiCheckBoxClick() {
  bool an = ELDADateiCheckBox->Checked();
  bool mbgm = DruckErgebnis->Caption() == berichte::MBGM;
  ELDASatzartComboBox->SetVisible(an && mbgm);
  ELDASatzartLabel->SetVisible(an && mbgm);
  ELDATestDatenCheckBox->SetVisible(an);
}

void TDruOptForm::ohneFreibetragCBClick() {
  // Takes effect with the click and not with OK: the mark is set for the current employer, and
  // cancelling the dialog does not take it back.
  OhneFreibetragMarkieren(Datenordner(), Zustand().DGKurzname, ohneFreibetragCB->Checked());
}

// Takes a snapshot of the window. Hidden fields are read like visible ones, so their old texts
// travel along, and numbers stay as text exactly as typed.
DruckOptionen TDruOptForm::Optionen() const {
  DruckOptionen o;
  o.Bericht = DruckErgebnis->Caption();
  o.Kommunalst = KommunalstEdit->Text();
  o.DB = DBedit->Text();
  o.DZ = DZedit->Text();
  o.DGA = DGACheckBox->Checked();
  o.DGAAnzMitarb = DGAAnzMitarbCBox->Text();
  o.Wochen = Wochen->Text();
  o.DGAabzug = DGAabzugEdit->Text();
  o.DGABeitrag = DGABeitrag->Text();
  o.befreitDGA = befreitDGA->Text();
  o.Jahr = AbfrageJahrEdit->Text();
  o.VonTag = vonTagEdit->Text();
  o.MonatVon = AbfrageMonatVonEdit->Text();
  o.BisTag = bisTagEdit->Text();
  o.MonatBis = AbfrageMonatBisEdit->Text();
  o.DatumVorschlagen = DatumVorschlagenCheckBox->Checked();
  // Visibility is passed on for these two fields only, as a hidden field still delivers its text
  // and the value alone would not show whether the user could see it.
  o.MonatVonSichtbar = AbfrageMonatVonEdit->Visible();
  o.DGAAnzMitarbSichtbar = DGAAnzMitarbCBox->Visible();
  o.nurStandort = nurStandortEdit->Text();
  o.nurEinePersNr = nurEinePersNrEdit->Text();
  o.Zeilen = ZeilenEdit->Text();
  o.Kostenstelle = KostenstelleEdit->Text();
  o.LohnartenDetail = LohnartenDetailCheckBox->Checked();
  o.Kontierung = KontierungCheckBox->Checked();
  o.ohneFreibetrag = ohneFreibetragCB->Checked();
  o.ELDADatei = ELDADateiCheckBox->Checked();
  o.ELDASatzart = ELDASatzartComboBox->Text();
  o.LohnzettelSatzart = LohnzettelSatzartComboBox->Text();
  o.ExportFuerExcel = CheckBox1->Checked();
  o.ELDATestDaten = ELDATestDatenCheckBox->Checked();
  o.MitAuslandsTaet = MitAuslandsTaetPar3CheckBox->Checked();
  o.AnzMalusArb = AnzMalusArbEdit->Text();
  o.MalusArb = MalusArbEdit->Text();
  o.AnzMalusAng = AnzMalusAngEdit->Text();
  o.MalusAng = MalusAngEdit->Text();
  o.unbezUrl = unbezUrlEdit->Text();
  return o;
}

// Writes back the texts only. Ticks, the two record type choices and the report name stay as they
// are in the window, so this is not a full counterpart to Optionen.
void TDruOptForm::OptionenSetzen(const DruckOptionen& o) {
  // Texts go through the controls, so every input rule runs as on typing.
  KommunalstEdit->SetText(o.Kommunalst);
  DBedit->SetText(o.DB);
  DZedit->SetText(o.DZ);
  DGAAnzMitarbCBox->SetText(NurZiffern(o.DGAAnzMitarb));
  Wochen->SetText(o.Wochen);
  DGAabzugEdit->SetText(o.DGAabzug);
  DGABeitrag->SetText(o.DGABeitrag);
  befreitDGA->SetText(o.befreitDGA);
  AbfrageJahrEdit->SetText(o.Jahr);
  vonTagEdit->SetText(o.VonTag);
  // Must come before the to-month. Setting the from-month can copy it into the to-month: for
  // months 1 to 6 that would give 1 to 1, and the later line puts the 6 back.
  AbfrageMonatVonEdit->SetText(o.MonatVon);
  bisTagEdit->SetText(o.BisTag);
  AbfrageMonatBisEdit->SetText(o.MonatBis);
  nurStandortEdit->SetText(o.nurStandort);
  nurEinePersNrEdit->SetText(o.nurEinePersNr);
  ZeilenEdit->SetText(o.Zeilen);
  // A cost centre that is not empty can also untick the ELDA box through the field's handler.
  KostenstelleEdit->SetText(o.Kostenstelle);
  AnzMalusArbEdit->SetText(o.AnzMalusArb);
  MalusArbEdit->SetText(o.MalusArb);
  AnzMalusAngEdit->SetText(o.AnzMalusAng);
  MalusAngEdit->SetText(o.MalusAng);
  unbezUrlEdit->SetText(o.unbezUrl);
}

// The current window contents go in as the starting point, and the result comes back through the
// input rules. The tessra:: prefix is needed because this method hides the free function of the
// same name.
void TDruOptForm::DruckOptionenLaden() {
  DruckOptionen o = Optionen();
  tessra::DruckOptionenLaden(Datenordner(), Zustand().DGKurzname, o, AusgabeJahr());
  OptionenSetzen(o);
  DGAVorschlagen();
}

// Ticks the box for the Vienna levy by the employer's address, but only once for each combination
// of short name, postcode and town. A tick the user changed by hand thus survives reloading the
// options, until the employer or the address changes.
void TDruOptForm::DGAVorschlagen() {
  const auto& z = Zustand();
  // The line breaks keep the parts apart, so "AB" with "C" does not equal "A" with "BC". They also
  // make the key non-empty when there is no employer data at all.
  std::string fuer = z.DGKurzname + '\n' + z.DGPLZ + '\n' + z.DGOrt;
  if (fuer == dgaVorschlagFuer_) return;
  dgaVorschlagFuer_ = std::move(fuer);
  DGACheckBox->SetChecked(AdresseInWien(z.DGPLZ, z.DGOrt));
}

// Runs the report from a copy of the options. The window shows what the dispatch changed in that
// copy only after OptionenSetzen, which is why the write-back comes before the decision on
// closing.
void TDruOptForm::druckOKClick() {
  DruckOptionen o = Optionen();
  Oberflaeche ui(*this);
  const std::filesystem::path berichte = Berichtsordner();
  if (berichte.empty()) return;  // said why
  VerteilerEnde ende = BerichtVerteilen(o, Datenordner(), berichte, Zustand().DGKurzname, AusgabeJahr(), ui);
  // The normalised texts back into the window (the year also when the dispatch stopped).
  OptionenSetzen(o);
  // With any other outcome the window stays open with its fields, and the user can correct the
  // entries and press OK again. Close then hides the remaining cost centre fields through
  // FormClose.
  if (ende == VerteilerEnde::FensterSchliessen) {
    OptionenAusblenden();
    Close();
  }
}

}  // namespace tessra
