#pragma once
// The main window's commands that work on files and dialogs only; the window
// class calls them from its handlers.
#include <cstdint>
#include <string>

#include "app/fach/IOFehler.h"
#include "platform/Dienste.h"

namespace tessra {

// The maker's web and mail addresses (the pages' paths are fixed by the program): one setting,
// the file "Hersteller.cfg" in the data folder with the lines "Web=https://..." and
// "Mail=name@...", each optional; without it the defaults below.
struct Herstelleradressen {
  std::string web = "https://www.tessra.example";
  std::string mail = "office@tessra.example";
};
Herstelleradressen Hersteller();
// A web address as it is shown: without "https://".
std::string WebAdresseOhneSchema(const std::string& adresse);

// The authorities' pages the main window opens.
inline const char* const ELDA_PORTAL = "https://www.elda.at";
inline const char* const WEBEKU_SEITE = "https://www.sozialversicherung.at/webeku";
inline const char* const USP_FORMULARE = "https://www.usp.gv.at/Portal.Node/usp/public/formularsuche/start";
inline const char* const SOZDOK_SEITE = "https://www.sozdok.at";
inline const char* const SV_MBGM_SEITE = "https://www.sozialversicherung.at/mbgm";

// A command runs like an event of the window framework: a failed file operation ends it with the
// error's message.
template <class F>
void Behandeln(F&& f) {
  try {
    f();
  } catch (const IOFehler& e) {
    MeldungZeigen(e.what());
  }
}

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
