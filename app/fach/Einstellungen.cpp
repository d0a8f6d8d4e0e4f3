#include "app/fach/Einstellungen.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <system_error>

#include "app/fach/IOFehler.h"
#include "platform/Dateizugriff.h"
#include "store/FmxUtils.h"

namespace fs = std::filesystem;

namespace tessra {

namespace {

const fs::path GLOB_DAT = "GLOB.DAT";

// The whole record file through "<name>.neu" and a rename; false when any step
// failed (the target is then left as it was).
bool SatzSicherSchreiben(const fs::path& ziel, const Satz& satz) {
  fs::path neu = ziel;
  neu += ".neu";
  return DateiSicherErsetzen(ziel, neu, std::string_view(reinterpret_cast<const char*>(satz.Daten()), satz.Groesse()));
}

}  // namespace

Satz EinstellungenVorgabe() {
  Satz s(EINSTELLUNGEN_GROESSE);
  s.SetzeI32(einstellungen::Reserviert72, 1);
  s.SetzeI32(einstellungen::Reserviert72 + 4, 1);
  s.SetzeI32(einstellungen::Reserviert72 + 8, 2000);
  s.SetzeB(einstellungen::LogoDrucken, true);
  s.SetzeText(einstellungen::Kennwort, 50, STANDARD_KENNWORT);
  return s;
}

Satz GlobDatenVorgabe() {
  Satz s(GLOBDATEN_GROESSE);
  s.SetzeR48(3040, *Dezimal::AusText("13,7603"));  // Schilling per euro
  return s;
}

Satz EinstellungenLesen(const fs::path& datei, bool anlegen) {
  Satz satz = EinstellungenVorgabe();
  std::error_code fehler;
  if (!fs::exists(datei, fehler)) {
    if (!anlegen) return satz;
    if (!SatzSicherSchreiben(datei, satz))
      throw IOFehler(5, "Die Einstellungen konnten nicht angelegt werden: " + SchreibUrsache(datei, errno) + ".");
  }
  std::string inhalt;
  switch (DateiSicherLesen(datei, inhalt)) {
    case Lesestand::Gelesen: break;
    case Lesestand::Fehlt: throw IOFehler(2);
    default: throw IOFehler(5);  // unreadable, or no regular file (after its message)
  }
  // A short file is a damaged settings record: never fall back to the defaults
  // silently, that would also reset the password.
  if (inhalt.size() < satz.Groesse()) throw IOFehler(100);
  std::copy_n(inhalt.data(), satz.Groesse(), reinterpret_cast<char*>(satz.Daten()));
  return satz;
}

void EinstellungenSchreiben(const fs::path& datei, const Satz& satz) {
  if (!SatzSicherSchreiben(datei, satz))
    throw IOFehler(101, "Die Einstellungen konnten nicht gespeichert werden: " + SchreibUrsache(datei, errno) + ".");
}

void GlobDatenAnlegen() {
  std::error_code fehler;
  if (fs::exists(GLOB_DAT, fehler)) return;
  Satz satz = GlobDatenVorgabe();
  if (!SatzSicherSchreiben(GLOB_DAT, satz))
    throw IOFehler(5, "Die Datei GLOB.DAT konnte nicht angelegt werden: " + SchreibUrsache(GLOB_DAT, errno) + ".");
}

bool GlobDatenLesen() {
  std::string inhalt;
  return DateiSicherLesen(GLOB_DAT, inhalt) == Lesestand::Gelesen && inhalt.size() >= GLOBDATEN_GROESSE;
}

}  // namespace tessra
