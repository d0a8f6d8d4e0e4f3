#pragma once
// The main window's commands that work on files and dialogs only; the window
// class calls them from its handlers.
#include <cstdint>
#include <string>

namespace tessra {

// The maker's addresses (the pages' paths are fixed by the program).
inline const char* const HERSTELLER_WEB = "https://www.varnelo.example";
inline const char* const HERSTELLER_MAIL = "office@varnelo.example";

// Today as DDMMYYYY.
std::string DatumHeuteTTMMJJJJ();

// The update reminder of a month: panel colour ($BBGGRR), whether the yes/no
// update question comes and whether the check-for-updates message comes.
struct Aktualisierungshinweis {
  uint32_t farbe = 0xF9F9F9;
  bool updateFrage = false;
  bool pruefMeldung = false;
};
Aktualisierungshinweis AktualisierungshinweisFuer(int monat, int jahr, int ausgabeJahr);

// "Datenverbindung freigeben": backup, notice, delete the lock files; reports
// the files that could not be deleted.
void DatenverbindungFreigeben();

// Switches the automatic backup; returns the new caption of the menu item.
std::string AutobackupUmschalten(const std::string& bisherigeBeschriftung);
// The caption while the backup is on or off.
std::string AutobackupBeschriftung();

// Closing the main window: settings (when not yet saved), automatic backup,
// reminder while the backup is off.
void HauptfensterSchliessen(bool einstellungenSchonGespeichert);

}  // namespace tessra
