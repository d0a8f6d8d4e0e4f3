/*
 * Collects a grid of 60 figures, checks it, saves it and hands it on as decimals. Erfassen shows
 * the window; FormShow then loads the saved grid and lays the monthly files over it, and
 * weiterButtonClick validates and writes the grid before the modal result lets Erfassen read the
 * cells. Each text change runs through ZelleGeaendert, which filters January and copies values
 * down the first three columns. While loading, laden_ and fest_ keep that copying away from cells
 * that have a value of their own. The caller has to set ordner, stem, jahr and ausgabeJahr before
 * the window is shown.
 */
#include "ui/fenster/DGAdatenForm.h"

#include <iterator>
#include <memory>

#include "platform/Dienste.h"
#include "platform/Layout.h"
#include "platform/Text1252.h"
#include "reports/annual/LstDbDzKommSt.h"
#include "store/Eingabe.h"
#include "store/FmxUtils.h"
#include "ui/fach/DruckOptionen.h"

namespace tessra {

namespace fs = std::filesystem;

namespace {

using namespace gui::layout;

const char* const INFO_ADRESSE = "https://www.wien.gv.at/amtshelfer/finanzielles/rechnungswesen/abgaben/dienstgeberabgabe.html";
const char* const ONLINE_ADRESSE = "https://www.wien.gv.at/finanzen/e-government/dienstgeberabgabe/";
// 1.5 times the marginal-earnings limit: the threshold of the levy on marginal employees, not of the Vienna levy.
const char* const GRENZWERT_TEXT = "Grenzwert für Dienstgeberabgabe für geringfügig Beschäftigte: € ";
const char* const LINK_HINWEIS = "klicken Sie um den Link zu öffnen";

const Mehr Kopf = {.schrift = {.stil = Fett}};
const Mehr Link = {.schrift = {.stil = Unterstrichen, .farbe = gui::clBlue}, .zeiger = gui::Mauszeiger::Hand};

// The cells are numbered down the columns, not across the rows: Edit1 to Edit12 are the first
// column from January to December, and Edit13 starts the second. The tab order follows the same
// numbering. Spalte, Monat, the copy-down and the saved file all depend on this order, so a cell
// can't be renumbered alone.
const Zeile DGAdatenLayout[] = {
    // kind  name            parent left top width height caption / text                          hint
    {Label, "Label24",       "",    16,  12, 580, 16, "Grenzwert für Dienstgeberabgabe für geringfügig Beschäftigte: € ", "", -1, Kopf},
    {Label, "MonatLabel",    "",    16,  58,  80, 16, "Monat", "", -1, Kopf},
    {Label, "Spalte1a",      "",   110,  40,  95, 14, "Anzahl der befreiten"},
    {Label, "Spalte1b",      "",   110,  56,  95, 14, "Dienstverhältnisse"},
    {Label, "Spalte2a",      "",   210,  40,  95, 14, "Anzahl Abgabepfl."},
    {Label, "Spalte2b",      "",   210,  56,  95, 14, "Dienstverhältnisse"},
    {Label, "Spalte3a",      "",   310,  40,  95, 14, "Beitrag/DN/WO", "pro Dienstverhältnis und angefangener Woche"},
    {Label, "Spalte3b",      "",   310,  56,  95, 14, "", "pro Dienstverhältnis und angefangener Woche"},
    {Label, "NotizLabel",    "",   310,  72,  95, 14, "seit 1.6.2012 EUR 2",
     "tragen Sie den neuen Wert in das Feld \"Beitrag\" ein"},
    {Label, "Spalte4a",      "",   410,  40,  95, 14, "Wochen/Monat"},
    {Label, "Spalte4b",      "",   410,  56,  95, 14, ""},
    {Label, "Spalte5a",      "",   510,  40,  95, 14, "Abzug Wochen",
     "abzüglich Wochen für die DGA entfällt (z.B. DN erst in der 3. Woche eigestellt...)"},
    {Label, "Spalte5b",      "",   510,  56,  95, 14, "",
     "abzüglich Wochen für die DGA entfällt (z.B. DN erst in der 3. Woche eigestellt...)"},
    {Label, "Monat1",        "",    16,  95,  80, 14, "Jänner"},
    {Label, "Monat2",        "",    16, 119,  80, 14, "Februar"},
    {Label, "Monat3",        "",    16, 143,  80, 14, "März"},
    {Label, "Monat4",        "",    16, 167,  80, 14, "April"},
    {Label, "Monat5",        "",    16, 191,  80, 14, "Mai"},
    {Label, "Monat6",        "",    16, 215,  80, 14, "Juni"},
    {Label, "Monat7",        "",    16, 239,  80, 14, "Juli"},
    {Label, "Monat8",        "",    16, 263,  80, 14, "August"},
    {Label, "Monat9",        "",    16, 287,  80, 14, "September"},
    {Label, "Monat10",       "",    16, 311,  80, 14, "Oktober"},
    {Label, "Monat11",       "",    16, 335,  80, 14, "November"},
    {Label, "Monat12",       "",    16, 359,  80, 14, "Dezember"},
    {Edit, "Edit1", "", 110, 92, 80, 21, "", "", 0},
    {Edit, "Edit2", "", 110, 116, 80, 21, "", "", 1},
    {Edit, "Edit3", "", 110, 140, 80, 21, "", "", 2},
    {Edit, "Edit4", "", 110, 164, 80, 21, "", "", 3},
    {Edit, "Edit5", "", 110, 188, 80, 21, "", "", 4},
    {Edit, "Edit6", "", 110, 212, 80, 21, "", "", 5},
    {Edit, "Edit7", "", 110, 236, 80, 21, "", "", 6},
    {Edit, "Edit8", "", 110, 260, 80, 21, "", "", 7},
    {Edit, "Edit9", "", 110, 284, 80, 21, "", "", 8},
    {Edit, "Edit10", "", 110, 308, 80, 21, "", "", 9},
    {Edit, "Edit11", "", 110, 332, 80, 21, "", "", 10},
    {Edit, "Edit12", "", 110, 356, 80, 21, "", "", 11},
    {Edit, "Edit13", "", 210, 92, 80, 21, "", "", 12},
    {Edit, "Edit14", "", 210, 116, 80, 21, "", "", 13},
    {Edit, "Edit15", "", 210, 140, 80, 21, "", "", 14},
    {Edit, "Edit16", "", 210, 164, 80, 21, "", "", 15},
    {Edit, "Edit17", "", 210, 188, 80, 21, "", "", 16},
    {Edit, "Edit18", "", 210, 212, 80, 21, "", "", 17},
    {Edit, "Edit19", "", 210, 236, 80, 21, "", "", 18},
    {Edit, "Edit20", "", 210, 260, 80, 21, "", "", 19},
    {Edit, "Edit21", "", 210, 284, 80, 21, "", "", 20},
    {Edit, "Edit22", "", 210, 308, 80, 21, "", "", 21},
    {Edit, "Edit23", "", 210, 332, 80, 21, "", "", 22},
    {Edit, "Edit24", "", 210, 356, 80, 21, "", "", 23},
    {Edit, "Edit25", "", 310, 92, 80, 21, "", "", 24},
    {Edit, "Edit26", "", 310, 116, 80, 21, "", "", 25},
    {Edit, "Edit27", "", 310, 140, 80, 21, "", "", 26},
    {Edit, "Edit28", "", 310, 164, 80, 21, "", "", 27},
    {Edit, "Edit29", "", 310, 188, 80, 21, "", "", 28},
    {Edit, "Edit30", "", 310, 212, 80, 21, "", "", 29},
    {Edit, "Edit31", "", 310, 236, 80, 21, "", "", 30},
    {Edit, "Edit32", "", 310, 260, 80, 21, "", "", 31},
    {Edit, "Edit33", "", 310, 284, 80, 21, "", "", 32},
    {Edit, "Edit34", "", 310, 308, 80, 21, "", "", 33},
    {Edit, "Edit35", "", 310, 332, 80, 21, "", "", 34},
    {Edit, "Edit36", "", 310, 356, 80, 21, "", "", 35},
    {Edit, "Edit37", "", 410, 92, 80, 21, "", "", 36},
    {Edit, "Edit38", "", 410, 116, 80, 21, "", "", 37},
    {Edit, "Edit39", "", 410, 140, 80, 21, "", "", 38},
    {Edit, "Edit40", "", 410, 164, 80, 21, "", "", 39},
    {Edit, "Edit41", "", 410, 188, 80, 21, "", "", 40},
    {Edit, "Edit42", "", 410, 212, 80, 21, "", "", 41},
    {Edit, "Edit43", "", 410, 236, 80, 21, "", "", 42},
    {Edit, "Edit44", "", 410, 260, 80, 21, "", "", 43},
    {Edit, "Edit45", "", 410, 284, 80, 21, "", "", 44},
    {Edit, "Edit46", "", 410, 308, 80, 21, "", "", 45},
    {Edit, "Edit47", "", 410, 332, 80, 21, "", "", 46},
    {Edit, "Edit48", "", 410, 356, 80, 21, "", "", 47},
    {Edit, "Edit49", "", 510, 92, 80, 21, "", "", 48},
    {Edit, "Edit50", "", 510, 116, 80, 21, "", "", 49},
    {Edit, "Edit51", "", 510, 140, 80, 21, "", "", 50},
    {Edit, "Edit52", "", 510, 164, 80, 21, "", "", 51},
    {Edit, "Edit53", "", 510, 188, 80, 21, "", "", 52},
    {Edit, "Edit54", "", 510, 212, 80, 21, "", "", 53},
    {Edit, "Edit55", "", 510, 236, 80, 21, "", "", 54},
    {Edit, "Edit56", "", 510, 260, 80, 21, "", "", 55},
    {Edit, "Edit57", "", 510, 284, 80, 21, "", "", 56},
    {Edit, "Edit58", "", 510, 308, 80, 21, "", "", 57},
    {Edit, "Edit59", "", 510, 332, 80, 21, "", "", 58},
    {Edit, "Edit60", "", 510, 356, 80, 21, "", "", 59},
    {Label, "Label19",       "",    16, 396, 420, 16, "INFORMATIONEN bei www.wien.gv.at zur Dienstgeberabgabe", LINK_HINWEIS, -1, Link},
    {Label, "Label22",       "",    16, 418, 420, 16, "Online-Dienstgeberabgabeerklärung", LINK_HINWEIS, -1, Link},
    {Button, "weiterButton", "",   510, 410,  80, 27, "&OK", "", 60, {.merkmale = Vorgabe}},
};

// Default texts of a first showing, column by column.
const char* const VORGABE_WOCHEN[12] = {"5", "4", "5", "4", "5", "4", "5", "4", "4", "5", "4", "4"};

// Used only in error messages, to tell the user which cell is meant; the order must match the
// columns of the grid.
const char* const SPALTEN[5] = {"Anzahl der befreiten Dienstverhältnisse", "Anzahl abgabepflichtiger Dienstverhältnisse",
                                "Beitrag/DN/WO", "Wochen/Monat", "Abzug Wochen"};
const char* const MONATSNAMEN[12] = {"Jänner", "Februar", "März",      "April",   "Mai",      "Juni",
                                     "Juli",   "August",  "September", "Oktober", "November", "Dezember"};

// Turns a cell number from 1 to 60 into its column from 1 to 5. Cell 25 gives 24 / 12 + 1 = 3, and
// cell 24 still gives 23 / 12 + 1 = 2.
int Spalte(int nr) { return (nr - 1) / 12 + 1; }
// The month from 1 to 12 for the same numbering: cell 25 gives 24 % 12 + 1 = 1, January, and cell
// 24 gives 23 % 12 + 1 = 12, December.
int Monat(int nr) { return (nr - 1) % 12 + 1; }

std::string FliesskommaFehler(const std::string& text) { return "'" + text + "' ist kein gültiger Fließkommawert"; }

// The fields of a small option file; a missing file has none.
std::vector<std::string> FelderLesen(const fs::path& datei) {
  std::string inhalt;
  // Any outcome other than a full read drops what was read, so partial content never reaches the
  // grid.
  if (DateiSicherLesen(datei, inhalt) != Lesestand::Gelesen) inhalt.clear();
  return OptionsFelder(Aus1252(inhalt));
}

// What a cell must hold to be passed on: a number, not negative; the counts whole.
std::optional<std::string> ZellenFehler(int nr, const std::string& text) {
  // The order of the checks matters: the later ones dereference the value, so text that is not a
  // number must be turned away first. Empty optional at the end means the cell is fine.
  auto wert = Dezimal::AusText(text);
  if (!wert) return FliesskommaFehler(text);
  const std::string wo = std::string(MONATSNAMEN[Monat(nr) - 1]) + ", " + SPALTEN[Spalte(nr) - 1];
  if (*wert < Dezimal(0)) return "Der Wert '" + text + "' (" + wo + ") darf nicht negativ sein.";
  // Columns 1 and 2 count employments, so the value must equal its own whole part. Amounts and
  // weeks in columns 3 to 5 may have a fraction.
  if (Spalte(nr) <= 2 && *wert != Dezimal::AusGanzzahl(wert->Ganzzahl()))
    return "Der Wert '" + text + "' (" + wo + ") muss eine ganze Zahl sein.";
  return std::nullopt;
}

// Holds the single window for DGAdatenForm and DGAdatenFormFreigeben; the pointer is empty until
// the first use and again after release.
std::unique_ptr<TDGAdatenForm>& Instanz() {
  static std::unique_ptr<TDGAdatenForm> f;
  return f;
}

}  // namespace

// FormShow and weiterButtonClick both take the name from here, so the grid is read back from the
// file it was saved to.
std::string DGAGitterDatei(const std::string& stem) { return stem + "DGAOpt.dat"; }

TDGAdatenForm::TDGAdatenForm() : Form("DGAdatenForm") {
  SetCaption("  DGA-Daten erfassen");
  SetBorderStyle(gui::Rahmenart::Dialog);
  SetPosition(gui::Fensterposition::Bildschirmmitte);
  SetBounds(0, 0, 620, 460);
  SetShowHint(true);
  Aufbauen(*this, DGAdatenLayout);
  Zuordnen<gui::Label>({{&Label24, "Label24"}, {&MonatLabel, "MonatLabel"}, {&Label19, "Label19"},
                        {&Label22, "Label22"}, {&NotizLabel, "NotizLabel"}});
  for (int m = 1; m <= 12; ++m) MonatLabels[size_t(m - 1)] = Steuerelement<gui::Label>("Monat" + std::to_string(m));
  // Column k has its two heading lines at 2k - 2 and 2k - 1, so column 3 uses entries 4 and 5.
  for (int k = 1; k <= 5; ++k) {
    SpaltenLabels[size_t(2 * k - 2)] = Steuerelement<gui::Label>("Spalte" + std::to_string(k) + "a");
    SpaltenLabels[size_t(2 * k - 1)] = Steuerelement<gui::Label>("Spalte" + std::to_string(k) + "b");
  }
  weiterButton = Steuerelement<gui::Button>("weiterButton");
  for (int nr = 1; nr <= 60; ++nr) {
    gui::Edit* e = Steuerelement<gui::Edit>("Edit" + std::to_string(nr));
    Edits[size_t(nr - 1)] = e;
    // Each handler keeps its own copy of nr, which is how ZelleGeaendert knows the cell that
    // changed.
    e->OnChange = [this, nr] { ZelleGeaendert(nr); };
  }
  // Leaving a levy amount of the first quarter checks it at once.
  for (int nr = 25; nr <= 27; ++nr) {
    gui::Edit* e = Edits[size_t(nr - 1)];
    e->OnExit = [e] {
      // This only reports the bad text and does not move the focus back; the check that stops bad
      // values is the one behind the OK button.
      if (!Dezimal::AusText(e->Text())) MeldungZeigen(FliesskommaFehler(e->Text()));
    };
  }
  // The stored defaults of a first showing.
  laden_ = true;
  // The change handlers are already attached, so these texts pass through ZelleGeaendert as well.
  // That does no harm: the three columns that copy down have the same default in every month, and
  // the weeks, which differ by month, are not copied.
  for (int m = 1; m <= 12; ++m) {
    Edits[size_t(m - 1)]->SetText("0");
    Edits[size_t(12 + m - 1)]->SetText("1");
    Edits[size_t(24 + m - 1)]->SetText("2");
    Edits[size_t(36 + m - 1)]->SetText(VORGABE_WOCHEN[m - 1]);
    Edits[size_t(48 + m - 1)]->SetText("0");
  }
  laden_ = false;
  OnShow = [this] { FormShow(); };
  weiterButton->OnClick = [this] { weiterButtonClick(); };
  Label19->OnClick = [this] { Label19Click(); };
  Label22->OnClick = [this] { Label22Click(); };
}

// The January filters, then the copy-down of the first three columns. While
// loading, a value copies down only into months that have none of their own.
void TDGAdatenForm::ZelleGeaendert(int nr) {
  // The copying works by recursion. Typing "3" into Edit13 sets Edit14, whose own handler carries
  // the value on to Edit24; back in the outer loop the texts are already equal and nothing more is
  // set. It ends because values only move to later months. A change in April therefore leaves
  // January to March alone but replaces May to December, so months are best filled from top to
  // bottom.
  gui::Edit* e = Edits[size_t(nr - 1)];
  // These are the January cells of the five columns. Cell 25 is the levy amount and gets the
  // filter for amounts, the others keep digits only. Other months are not filtered while typing
  // and are checked on OK.
  if (nr == 1 || nr == 13 || nr == 37 || nr == 49 || nr == 25) {
    std::string gefiltert = nr == 25 ? NurBetragszeichen(e->Text()) : NurZiffern(e->Text());
    if (gefiltert != e->Text()) {
      e->SetText(gefiltert);  // runs this rule again with the filtered text
      return;
    }
  }
  // Weeks and deducted weeks differ from month to month, so columns 4 and 5 are not copied;
  // December has no later month.
  if (Spalte(nr) > 3 || Monat(nr) == 12) return;
  // The upper bound is the December cell of the same column, for example 24 for column 2, so a
  // value never spills into the next column.
  for (int spaeter = nr + 1; spaeter <= (Spalte(nr) * 12); ++spaeter) {
    if (laden_ && fest_[size_t(spaeter - 1)]) continue;
    gui::Edit* z = Edits[size_t(spaeter - 1)];
    // Setting only texts that differ keeps the nested handlers from doing the same work again.
    if (z->Text() != e->Text()) z->SetText(e->Text());
  }
}

void TDGAdatenForm::Setzen(int nr, const std::string& text, bool ausDatei) {
  // The mark is set before the text, so the cell already counts as having its own value when the
  // change handler runs.
  fest_[size_t(nr - 1)] = ausDatei;
  Edits[size_t(nr - 1)]->SetText(text);
}

void TDGAdatenForm::FormShow() {
  // The limit depends on the edition, so the caption is built anew at each showing.
  Label24->SetCaption(GRENZWERT_TEXT + GeringfuegigeGrenzwert(ausgabeJahr).Text(2));
  laden_ = true;
  // The window is reused, so marks from an earlier showing must go first; otherwise they would
  // block the copy-down in cells that have no value in the current files.
  fest_.fill(false);
  const std::vector<std::string> gitter = FelderLesen(ordner / DGAGitterDatei(stem));
  // Fields past the sixtieth are ignored, and a shorter file leaves the remaining cells without a
  // mark, so they can still take copied values.
  for (size_t i = 0; i < gitter.size() && i < 60; ++i) Setzen(int(i) + 1, gitter[i], true);
  // A month's own levy figures from the report options: liable employments,
  // weeks, weeks without levy, levy per week, exempt employments.
  const int spalteJeFeld[5] = {2, 4, 5, 3, 1};
  // The monthly files come after the grid and so win over it. Going from January upwards matters
  // for the copy-down: with no saved grid and files only for January and April, January's count
  // fills February to December, then April's replaces it from April on, and March keeps January's.
  for (int m = 1; m <= 12; ++m) {
    const std::vector<std::string> felder = FelderLesen(ordner / DGAMonatsDateiName(stem, jahr, std::to_string(m)));
    // The file's field order differs from the columns, hence the mapping. The first field of March
    // goes to column 2, cell 12 * (2 - 1) + 3 = 15; the third goes to column 5, cell 12 * (5 - 1)
    // + 3 = 51.
    for (size_t f = 0; f < felder.size() && f < 5; ++f) Setzen(12 * (spalteJeFeld[f] - 1) + m, felder[f], true);
  }
  laden_ = false;
}

void TDGAdatenForm::weiterButtonClick() {
  // All cells are checked before anything is written, so a bad value leaves the saved file as it
  // was. The first bad cell gets the focus.
  for (int nr = 1; nr <= 60; ++nr) {
    if (auto fehler = ZellenFehler(nr, Edits[size_t(nr - 1)]->Text())) {
      MeldungZeigen(*fehler);
      Edits[size_t(nr - 1)]->SetFocus();
      return;  // the window stays open
    }
  }
  std::string inhalt;
  // The cells are joined by semicolons in cell order, with none at the end, which is the order
  // FormShow reads them back in.
  for (int nr = 1; nr <= 60; ++nr) {
    if (nr > 1) inhalt += ';';
    inhalt += Edits[size_t(nr - 1)]->Text();
  }
  const fs::path datei = ordner / DGAGitterDatei(stem);
  // A failed save is reported but does not hold up the result: the window still closes with mrOk,
  // and Erfassen takes its values from the cells, not from the file.
  if (!DateiSicherErsetzen(datei, Nach1252(inhalt)))
    MeldungZeigen("Die DGA-Daten konnten nicht in \"" + datei.filename().string() + "\" gespeichert werden.");
  SetModalResult(gui::mrOk);
}

void TDGAdatenForm::Label19Click() { DateiAusfuehren(INFO_ADRESSE); }
void TDGAdatenForm::Label22Click() { DateiAusfuehren(ONLINE_ADRESSE); }

std::optional<std::vector<Dezimal>> TDGAdatenForm::Erfassen() {
  if (ShowModal() != gui::mrOk) return std::nullopt;
  std::vector<Dezimal> werte;
  // OK is only reached when every cell parses, so the zero is a mere fallback. The cells outlive
  // the closing of the window, which is why they can be read here.
  for (gui::Edit* e : Edits) werte.push_back(Dezimal::AusText(e->Text()).value_or(Dezimal()));
  return werte;
}

// After a release the next call builds a new window with the default texts, and references taken
// before the release are no longer valid.
TDGAdatenForm& DGAdatenForm() {
  if (!Instanz()) Instanz() = gui::Erzeuge<TDGAdatenForm>();
  return *Instanz();
}
void DGAdatenFormFreigeben() { Instanz().reset(); }

}  // namespace tessra
