/*
 * Carries out main-window commands that touch files and dialogs: the maker's addresses, the update
 * reminder by month, releasing the lock files, switching the automatic backup and the steps at
 * closing. The backup switch is not held in memory; it is the presence of a marker file, which the
 * caption, the switch and the closing reminder each test afresh. A marker that cannot be written
 * or deleted leaves as IOFehler, so the caller has to turn it into a message.
 */
#include "ui/fenster/HauptmenueAblauf.h"

#include <cctype>
#include <filesystem>
#include <sstream>
#include <vector>

#include "app/fach/AutoBackup.h"
#include "app/fach/Sperrdateien.h"
#include "app/fach/Einstellungen.h"
#include "app/fach/IOFehler.h"
#include "platform/Dienste.h"
#include "app/zustand/Zustand.h"
#include "platform/Formate.h"
#include "platform/Text1252.h"
#include "platform/Uhr.h"
#include "store/Datumstexte.h"
#include "store/FmxUtils.h"

namespace fs = std::filesystem;

namespace tessra {

namespace {

// Present means the backup is off. Only the file's existence is tested here, so its text does not
// matter to these functions.
const char* const STOP_AUTOBACKUP = "stopAutoBackup.cfg";

// With the error code passed, a path that cannot be checked counts as absent instead of throwing.
bool Existiert(const fs::path& p) {
  std::error_code f;
  return fs::exists(p, f);
}

// A marker file: one line of text, no line end.
void MarkerSchreiben(const fs::path& p, const std::string& text) {
  if (!DateiSicherErsetzen(p, Nach1252(text))) throw IOFehler(5);
}

}  // namespace

Herstelleradressen Hersteller() {
  Herstelleradressen h;
  std::string text;
  // After anything but a complete read the loop sees no lines, and the defaults of the struct
  // stay.
  if (DateiSicherLesen("Hersteller.cfg", text) != Lesestand::Gelesen) text.clear();
  std::istringstream ein(text);
  std::string zeile;
  while (std::getline(ein, zeile)) {
    // Splitting at the first '=' lets the value contain further ones; lines without any are
    // skipped.
    size_t gleich = zeile.find('=');
    if (gleich == std::string::npos) continue;
    auto getrimmt = [](std::string t) {
      const char* leer = " \t\r\n";
      size_t a = t.find_first_not_of(leer);
      if (a == std::string::npos) return std::string();
      return t.substr(a, t.find_last_not_of(leer) - a + 1);
    };
    std::string name = getrimmt(zeile.substr(0, gleich)), wert = getrimmt(zeile.substr(gleich + 1));
    for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
    // "Mail=" with nothing behind it keeps the default. When a name is repeated, the last line
    // with a value wins.
    if (wert.empty()) continue;
    // A trailing "/" would double the one every page path starts with.
    if (name == "web") h.web = wert.back() == '/' ? wert.substr(0, wert.size() - 1) : wert;
    if (name == "mail") h.mail = wert;
  }
  return h;
}

std::string WebAdresseOhneSchema(const std::string& adresse) {
  // Searching backwards from position 0 can match only at the very start. The comparison is
  // case-sensitive.
  for (const char* schema : {"https://", "http://"})
    if (adresse.rfind(schema, 0) == 0) return adresse.substr(std::string(schema).size());
  return adresse;
}

std::string DatumHeuteTTMMJJJJ() { return DatumTTMMJJJJ(Jetzt()); }

// With e = 2024 the update question comes in December 2024 and January 2025, and in each later
// December and January. Months that match no branch, such as May, keep the default colour and no
// messages.
Aktualisierungshinweis AktualisierungshinweisFuer(int monat, int jahr, int e) {
  Aktualisierungshinweis h;
  if (monat == 3) h.farbe = 0x80FFFF;
  if ((monat == 12 && jahr >= e) || (monat == 1 && jahr >= e + 1)) h.updateFrage = true;
  if (monat == 2 || monat == 4 || monat == 6) {
    h.farbe = 0xFFFF;
    h.pruefMeldung = true;
  }
  if (monat == 1 || monat == 8 || monat == 10) h.farbe = 0xFFFF;
  return h;
}

void DatenverbindungFreigeben() {
  const std::string stamm = Zustand().DGKurzname;
  // The backup comes before the locks go; an exception from it ends the command with every lock
  // still in place.
  AutoBackupAnlegen(stamm);
  MeldungZeigen("Beenden Sie bitte alle anderen Tessra-Programme und klicken Sie dann auf OK, um die "
                "Lohn-Daten für andere Benutzer freizugeben!");
  // Also removes a left-over audit-log marker, which would silence the log for good.
  std::vector<std::string> geblieben = SperrenFreigeben(stamm);
  if (geblieben.empty()) {
    MeldungZeigen("Daten wurden freigegeben.");
    return;
  }
  // Say which locks are still there instead of nothing.
  std::string liste;
  for (const auto& name : geblieben) liste += (liste.empty() ? "" : ", ") + name;
  MeldungZeigen("Folgende Sperrdateien konnten nicht gelöscht werden: " + liste);
}

std::string AutobackupBeschriftung() {
  return Existiert(STOP_AUTOBACKUP) ? "Autobackup einschalten" : "Autobackup ausschalten";
}

std::string AutobackupUmschalten(const std::string& bisher) {
  if (Existiert(STOP_AUTOBACKUP)) {
    std::error_code f;
    fs::remove(STOP_AUTOBACKUP, f);
    if (f) throw IOFehler(5);
    MeldungZeigen("Autobackup eingeschaltet!");
    return "Autobackup ausschalten";
  }
  // Answering no writes nothing and hands back the caller's caption, so the menu item stays
  // unchanged.
  if (!FrageJaNein("Autobackup erhöht die Sicherheit Ihrer Daten. Wollen Sie Autobackup wirklich ausschalten?"))
    return bisher;
  // Throws on failure, so the new caption is returned only once the marker exists.
  MarkerSchreiben(STOP_AUTOBACKUP, "Autobackup ausgeschaltet!");
  MeldungZeigen("Autobackup wurde ausgeschaltet!");
  return "Autobackup einschalten";
}

void HauptfensterSchliessen(bool einstellungenSchonGespeichert) {
  // Closing by the frame keeps the settings just like "Beenden".
  if (!einstellungenSchonGespeichert) {
    try {
      EinstellungenSpeichern();
    } catch (const IOFehler& f) {
      MeldungZeigen(f.what());
    }
  }
  // Whatever the backup throws ends here as a message, so closing goes on to the reminder.
  try {
    AutoBackupAnlegen(Zustand().DGKurzname);
  } catch (...) {
    MeldungZeigen("Daten-Verbindung ist nicht mehr verfügbar!");
  }
  if (Existiert(STOP_AUTOBACKUP))
    MeldungZeigen("Führen Sie bitte regelmässig eine Datensicherung durch! Sehen Sie dazu die Hinweise im Handbuch "
                  "unter Hilfe.");
}

}  // namespace tessra
