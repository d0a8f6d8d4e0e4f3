#include "app/zustand/Start.h"

#include <cerrno>
#include <csignal>
#include <filesystem>

#include "app/fach/Beispieldienstgeber.h"
#include "app/fach/Einstellungen.h"
#include "app/fach/IOFehler.h"
#include "app/zustand/Ausgabe.h"
#include "app/zustand/DOpen.h"
#include "app/zustand/Zustand.h"
#include "platform/Dateizugriff.h"
#include "platform/Dienste.h"
#include "platform/Text1252.h"
#include "store/FmxUtils.h"

namespace fs = std::filesystem;

namespace tessra {

namespace {

const char* const KENNWORT_FALSCH = "Das von Ihnen eingegebene Kennwort ist falsch!";
const char* const KENNWORT_NICHT_GEAENDERT = "Ihr Kennwort konnte nicht geändert werden!";

bool Existiert(const std::string& name) {
  std::error_code f;
  return fs::exists(fs::path(name), f);
}

// Files are only ever named after a checked short name.
bool DienstgeberVorhanden(const std::string& stamm) {
  return KurznameGueltig(stamm) && Existiert(stamm + ".PER") && Existiert(stamm + ".ABR");
}

}  // namespace

void FormateFestlegen() { Zustand().NeueDNHinweisZeigen = true; }

bool DatenordnerPruefen() {
  auto& z = Zustand();
  const int fehler = SchreibRechtFehlt(".");
  z.NurLesen = fehler != 0;
  if (!z.NurLesen) return true;
  std::error_code f;
  const std::string ordner = fs::current_path(f).string();
  const std::string wo = fehler == EROFS
                             ? "Der Datenordner " + ordner + " liegt auf einem schreibgeschützten Datenträger."
                             : "Sie haben keine Schreibberechtigung für den Datenordner " + ordner + ".";
  MeldungZeigen(wo + " Tessra zeigt Ihnen die Daten dieses Ordners und erstellt Berichte zum Ansehen und Drucken, "
                     "kann im Ordner aber nichts speichern: Änderungen werden abgelehnt.");
  return false;
}

void StartDatenLaden() {
  auto& z = Zustand();
  EinstellungenLaden();
  if (!z.NurLesen) GlobDatenAnlegen();
  if (!DienstgeberVorhanden(z.DGKurzname)) {
    // No name: no employer was ever chosen in this data folder (its first start). Nothing is
    // damaged then; the sample employer is opened, and created when missing.
    if (!z.DGKurzname.empty())
      MeldungZeigen("Tessra - Die Daten des zuletzt bearbeiteten Dienstgebers \"" + z.DGKurzname +
                    "\" sind beschädigt, oder existieren nicht mehr - wählen Sie bitte nach dem Programmstart einen "
                    "anderen Dienstgeber aus!");
    z.DGKurzname = BEISPIEL_DIENSTGEBER;
    if (!DienstgeberVorhanden(BEISPIEL_DIENSTGEBER) && !z.NurLesen) BeispielDienstgeberAnlegen();
  }
  GlobDatenLesen();  // nothing uses its contents, so an unreadable file does not matter
}

void KennwortPruefen(const std::function<std::optional<std::string>()>& dialog) {
  auto& z = Zustand();
  z.KennwortOK = false;
  if (z.Kennwort != STANDARD_KENNWORT) {
    const std::optional<std::string> eingabe = dialog ? dialog() : std::string();
    z.EingegebenesKennwort = eingabe.value_or("");
    if (!eingabe) return;  // the user called the login off: no password was wrong
    if (ErsteZeichen(z.EingegebenesKennwort, 50) != z.Kennwort) {
      MeldungZeigen(KENNWORT_FALSCH);
      return;
    }
  }
  z.KennwortOK = true;
}

void KennwortAendern() {
  auto& z = Zustand();
  z.KennwortOK = false;
  std::string aktuell = z.Kennwort;
  if (z.Kennwort != STANDARD_KENNWORT) {
    MeldungZeigen("Geben Sie bitte in der nun folgenden Eingabemaske Ihr aktuelles Kennwort ein und anschließend "
                  "Ihr neues Kennwort!");
    aktuell = ErsteZeichen(EingabeAbfragen("Kennwort ändern", "Bitte geben Sie Ihr aktuelles Kennwort ein:", "", true), 50);
  }
  if (aktuell != z.Kennwort) {
    MeldungZeigen(KENNWORT_FALSCH);
    MeldungZeigen(KENNWORT_NICHT_GEAENDERT);
    return;
  }
  std::string neu =
      ErsteZeichen(EingabeAbfragen("Kennwort ändern", "Bitte geben Sie Ihr neues Kennwort ein:", aktuell, true), 50);
  z.KennwortOK = true;
  // Abbrechen answers the prefilled current password: nothing was changed, so
  // nothing is registered. A password the settings file cannot hold exactly
  // could never be typed again at the next start.
  bool darstellbar = false;
  Nach1252(neu, &darstellbar);
  if (neu == aktuell || !darstellbar || Zeichenzahl(neu) < 2) {
    MeldungZeigen(KENNWORT_NICHT_GEAENDERT);
    return;
  }
  z.Kennwort = neu;
  MeldungZeigen("Ihr neues Kennwort wurde registriert!");
}

int Programmstart(const Startumgebung& u) {
  auto& z = Zustand();
  FormateFestlegen();

  bool gesperrt = false;
  if (!Existiert("LohnvMultiStart.cfg") && u.InstanzSperren) {
    if (!u.InstanzSperren(AnwendungsTitel())) {
      MeldungZeigen("Tessra " + std::to_string(AusgabeJahr()) +
                    " läuft bereits und kann nicht gleichzeitig zwei mal gestartet werden!");
      return 255;
    }
    gesperrt = true;
  }
  auto freigeben = [&] {
    if (gesperrt && u.InstanzFreigeben) u.InstanzFreigeben();
  };

  // A file-size limit ends a write with an error that is reported, not the program.
  std::signal(SIGXFSZ, SIG_IGN);
  // What killed programs left half-written under their own temporary names goes.
  VerwaisteTempDateienEntfernen(".");

  DatenordnerPruefen();
  try {
    StartDatenLaden();
  } catch (const IOFehler& f) {
    MeldungZeigen(f.what());
    freigeben();
    return 1;
  }

  if (u.TitelSetzen) u.TitelSetzen(AnwendungsTitel());
  if (u.FensterAnlegen) u.FensterAnlegen();
  z.VersionsDatum = Ausgabe().versionsDatum;
  if (u.WartenFormZeigen) u.WartenFormZeigen();
  if (u.WeitereFensterAnlegen) u.WeitereFensterAnlegen();

  z.KennwortOK = false;
  KennwortPruefen(u.KennwortDialog);
  if (z.KennwortOK) {
    if (u.EldaModulLabelSetzen) u.EldaModulLabelSetzen("Version " + z.VersionsDatum);
    z.BerichtsMonatVorschlag = 0;
    if (u.HauptfensterLauf) u.HauptfensterLauf();
  }
  freigeben();
  return 0;
}

}  // namespace tessra
