#pragma once
// The report launchers (family Berichtsaufruf): each prepares the report options window for one
// report, proposes the period, writes the report's key and shows the window. They are installed
// into the main window's command table, so its menu items, toolbar buttons and side labels and the
// employee window's shortcuts run the same launcher.
#include <functional>
#include <vector>

namespace tessra {

void Lohnzettel1Click();
void berweisungslisteLohnzettel1Click();
void Beitragsnachweisung1Click();
void D1Click();
void Lohnzettel2Click();
void AdressederArbeitssttte1Click();
void KommunalsteuerJahresbericht1Click();
void Betriebssummenblatt1Click();
void Lohnkonten1Click();
void LohnkontenDetails1Click();
void ArbeitsundLohnbesttigung1Click();
void MitarbeiterLohnGehaltsliste1Click();
void UrlaubsundZeitkonto1Click();
void MitarbeiterZeiten1Click();
void MitarbeiterAdressen1Click();
void MitarbeiterGeburtstagsliste1Click();
void PersonalListe1Click();

class TDruOptForm;
// Runs a launcher on another options window than the program's one (the window picture tool).
void BerichtsaufrufAuf(TDruOptForm& fenster, void (*aufruf)());

// Creates the DZ rate and Vienna levy windows and hooks them into the options window's "?" button
// and the municipal-tax declaration.
void AbgabenFensterEinrichten(TDruOptForm& f);

// Creates the options window with the windows made after the splash and installs the launchers
// into the command table.
void BerichtsaufrufEinrichten(std::vector<std::function<void()>>& nachWartenForm);

}  // namespace tessra
