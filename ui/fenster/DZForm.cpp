/*
 * Shows a percentage for each of nine federal states and hands the clicked one to whoever set
 * SatzUebernehmen. The constructor pairs each state's label with its rate label and its row in
 * DZSaetze, and picks the rate by edition year; LandClick picks by the same rule, so the value
 * passed on is the value shown. DZForm keeps one window for reuse, and DZFormFreigeben destroys
 * it.
 */
#include "ui/fenster/DZForm.h"

#include <memory>

#include "platform/Dienste.h"
#include "platform/Layout.h"

namespace tessra {

namespace {

using namespace gui::layout;

const char* const SUCHE = "https://duckduckgo.com/?q=%22Zuschlag+zum+Dienstgeberbeitrag%22";

// The link look marks what can be clicked: the search line and the nine state names. The rate
// labels beside them are plain and take no click.
const Mehr Land = {.schrift = {.stil = Unterstrichen, .farbe = gui::clBlue}, .zeiger = gui::Mauszeiger::Hand};

// From Label3 on, odd numbers are state names and even numbers their rates, and the constructor
// relies on that pattern. The empty rate captions and the year in StandLabel are filled in there.
const Zeile DZLayout[] = {
    // kind  name         parent left top width height caption / text
    {Label, "Label1",     "",    16,  12, 520, 16,
     "Der Prozentsatz für die Berechnung des Dienstgeberzuschlags ist je Bundesland unterschiedlich."},
    {Label, "Label2",     "",    16,  30, 520, 16,
     "Klicken Sie bitte auf Ihr Bundesland um den Prozentsatz zu übernehmen,"},
    {Label, "Label23",    "",    16,  48, 520, 16,
     "Suche nach aktuellen Werten für \"Zuschlag zum Dienstgeberbeitrag\"", "", -1, Land},
    {Label, "StandLabel", "",    16,  76, 120, 16, "Stand 2021", "", -1, {.schrift = {.stil = Fett}}},
    {Label, "Label3",     "",    16, 100, 160, 16, "Burgenland", "", -1, Land},
    {Label, "Label4",     "",   200, 100,  80, 16, ""},
    {Label, "Label5",     "",    16, 122, 160, 16, "Kärnten", "", -1, Land},
    {Label, "Label6",     "",   200, 122,  80, 16, ""},
    {Label, "Label7",     "",    16, 144, 160, 16, "Niederösterreich", "", -1, Land},
    {Label, "Label8",     "",   200, 144,  80, 16, ""},
    {Label, "Label9",     "",    16, 166, 160, 16, "Oberösterreich", "", -1, Land},
    {Label, "Label10",    "",   200, 166,  80, 16, ""},
    {Label, "Label11",    "",    16, 188, 160, 16, "Salzburg", "", -1, Land},
    {Label, "Label12",    "",   200, 188,  80, 16, ""},
    {Label, "Label13",    "",    16, 210, 160, 16, "Steiermark", "", -1, Land},
    {Label, "Label14",    "",   200, 210,  80, 16, ""},
    {Label, "Label15",    "",    16, 232, 160, 16, "Tirol", "", -1, Land},
    {Label, "Label16",    "",   200, 232,  80, 16, ""},
    {Label, "Label17",    "",    16, 254, 160, 16, "Vorarlberg ", "", -1, Land},
    {Label, "Label18",    "",   200, 254,  80, 16, ""},
    {Label, "Label19",    "",    16, 276, 160, 16, "Wien", "", -1, Land},
    {Label, "Label20",    "",   200, 276,  80, 16, ""},
    {Button, "Button1",   "",   440, 300,  90, 27, "Schließen", "", 0, {.merkmale = Abbruch}},
};

std::unique_ptr<TDZForm>& Instanz() {
  static std::unique_ptr<TDZForm> f;
  return f;
}

}  // namespace

// The rows must stay in the order of the labels in DZLayout, because only the index ties them
// together. The rates are texts with a decimal comma. Steiermark is the only row whose two rates
// differ.
const std::array<DZSatz, 9>& DZSaetze() {
  static const std::array<DZSatz, 9> s = {{{"Burgenland", "0,42", "0,42"},
                                           {"Kärnten", "0,39", "0,39"},
                                           {"Niederösterreich", "0,38", "0,38"},
                                           {"Oberösterreich", "0,34", "0,34"},
                                           {"Salzburg", "0,39", "0,39"},
                                           {"Steiermark", "0,37", "0,36"},
                                           {"Tirol", "0,41", "0,41"},
                                           {"Vorarlberg ", "0,37", "0,37"},
                                           {"Wien", "0,38", "0,38"}}};
  return s;
}

TDZForm::TDZForm(int ausgabeJahr) : Form("DZForm"), ausgabeJahr_(ausgabeJahr) {
  SetCaption("  DZ Dienstgeberzuschlag");
  SetHint("Klicken Sie bitte auf Ihr Bundesland um den Prozentsatz zu übernehmen");
  SetShowHint(true);
  SetColor(gui::clWhite);
  SetBorderStyle(gui::Rahmenart::Dialog);
  SetPosition(gui::Fensterposition::Bildschirmmitte);
  SetBounds(0, 0, 560, 345);
  Aufbauen(*this, DZLayout);
  Zuordnen<gui::Label>({{&Label1, "Label1"}, {&Label2, "Label2"}, {&Label23, "Label23"}, {&StandLabel, "StandLabel"}});
  Button1 = Steuerelement<gui::Button>("Button1");
  for (int i = 0; i < 9; ++i) {
    // Row i belongs to labels 3 + 2i and 4 + 2i: for i = 5 these are Label13, Steiermark, and
    // Label14, its rate.
    LandLabels[size_t(i)] = Steuerelement<gui::Label>("Label" + std::to_string(3 + 2 * i));
    SatzLabels[size_t(i)] = Steuerelement<gui::Label>("Label" + std::to_string(4 + 2 * i));
    const DZSatz& s = DZSaetze()[size_t(i)];
    // Editions from 2023 on use the 2023 rate and all earlier ones the 2022 rate, so a 2024
    // edition shows 2023 figures. The caption of StandLabel follows the same split.
    SatzLabels[size_t(i)]->SetCaption(std::string(ausgabeJahr_ >= 2023 ? s.satz2023 : s.satz2022) + " %");
    LandLabels[size_t(i)]->OnClick = [this, i] { LandClick(i); };
  }
  StandLabel->SetCaption("Stand " + std::to_string(ausgabeJahr_ >= 2023 ? 2023 : 2022));  // the year of the rates shown
  Button1->OnClick = [this] { Button1Click(); };
  Label23->OnClick = [this] { Label23Click(); };
}

void TDZForm::LandClick(int land) {
  const DZSatz& s = DZSaetze()[size_t(land)];
  // The rate is passed on as bare text, without the " %" of the label. If no receiver is set, the
  // click just closes the window.
  if (SatzUebernehmen) SatzUebernehmen(ausgabeJahr_ >= 2023 ? s.satz2023 : s.satz2022);
  Close();
}

// Closing this way passes no rate on, so the caller's value stays as it was.
void TDZForm::Button1Click() { Close(); }

void TDZForm::Label23Click() { DateiAusfuehren(SUCHE); }

TDZForm& DZForm(int ausgabeJahr) {
  // The year only counts when the window is created. Later calls return the existing window with
  // its first year, until DZFormFreigeben has been called.
  if (!Instanz()) Instanz() = gui::Erzeuge<TDZForm>(ausgabeJahr);
  return *Instanz();
}
void DZFormFreigeben() { Instanz().reset(); }

}  // namespace tessra
