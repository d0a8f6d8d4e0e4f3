#pragma once
// "Berechnen" in the employee window: checks the inputs, takes the
// employer's lock files, asks before a stored run is overwritten, saves the
// employee, calculates and stores the run when its net pay is not negative,
// and releases the locks on every way out. The window hands in its fields and
// what the run needs of the stores and the locks.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "payroll/fach/Abrechnung.h"
#include "payroll/fach/AbrechnungsHistorie.h"
#include "payroll/fach/Ausgabewerte.h"
#include "payroll/fach/Formularfelder.h"
#include "payroll/fach/Rueckfragen.h"
#include "store/Abrechnungsdaten.h"

namespace tessra {

// The employee's master salary and "Zulage" that the save keeps in place of the fields' values
// (which are this run's only); nullopt: the field's value is saved.
struct StammBehalten {
  std::optional<std::string> gehalt, zulage;
};

class Laufdienste {
 public:
  virtual ~Laufdienste() = default;
  // The window's employee fields into its current employee record (may throw
  // Konvertierungsfehler); no message.
  virtual void DNDatenAusFormular() = 0;
  // Takes <stem>.SAB, then <stem>.SPE. false: not taken, the user has been
  // told (another user holds one, or it could not be written).
  virtual bool SperrenSetzen() = 0;
  // Releases the locks that SperrenSetzen took, and only those.
  virtual void SperrenFreigeben() = 0;
  // Whether the payroll file holds a run of the key now.
  virtual bool AbrechnungVorhanden(const AbrechnungsSchluessel& k) = 0;
  // The employee save with its name and number checks; whether it saved.
  virtual bool DNPruefenUndSpeichern(const StammBehalten& behalten) = 0;
  // "Ein-/Austritt" of the employer's other employees with this social-insurance number.
  virtual std::vector<std::string> EinAustritteGleicherSVNr(const std::string& svNr, int persNr) { return {}; }
  virtual Ergebnis AbrechnungSpeichern(const AbrechnungsSatz& satz) = 0;
  virtual AbrechnungsHistorie& Historie() = 0;
  // The maker's page about updates.
  virtual void UpdateSeiteOeffnen() = 0;
  // The message naming the payroll file when it ends in a torn record (its
  // runs cannot be calculated with); nullopt when it is whole or not there.
  virtual std::optional<std::string> AbrechnungsdateiUnvollstaendig() { return std::nullopt; }
};

// The employee's master salary and "Zulage" as on file, and whether the window shows a value for
// this run only in their place (one a calculator wrote, or the stored run's).
struct Stammbetraege {
  std::string gehalt, zulage;
  bool gehaltNurLauf = false, zulageNurLauf = false;
};

struct Laufangaben {
  const Ausgabewerte& ausgabe;  // the edition's values; its year is the edition's payroll year
  int heuteJahr;                // the year of today's date
  std::string teilGehaltTage;   // "TageEdit" of the part-month window
  std::string herstellerWeb;    // the maker's web address (Hersteller.cfg), named by the update note
  std::optional<Stammbetraege> stamm = std::nullopt;  // nullopt: the fields' values are the master values
};

struct Laufergebnis {
  std::optional<int> berichtsMonat;                 // the month reports propose from now on
  bool tageslohnFreigeben = false;                  // the daily-wage-tax button may be used
  bool gespeichert = false;                         // the run is stored
  std::optional<AbrechnungsSchluessel> schluessel;  // the stored key
  std::optional<std::string> textFeld;               // the field whose text no record can hold
  StammBehalten stammBehalten;                       // the master values the save kept
};

namespace Lauftexte {
inline constexpr const char* kAuswahlFehlt = "Selektieren Sie bitte vor der Berechnung Monat, Jahr und Dienstnehmer!";
inline constexpr const char* kUeberschreiben =
    "Wollen Sie die vorhandene Abrechnung wirklich neu berechnen und überschreiben?";
inline constexpr const char* kNegativ =
    "Abrechnung mit negativem Nettobetrag kann nicht gespeichert werden. Wählen Sie vorherige Abrechnungen aus um "
    "diese ggf. zu korrigieren.";
inline constexpr const char* kGeringfuegig =
    "Hinweis: Bei geringfügiger Beschäftigung liegt meistens Teilzeit vor. Aktivieren Sie bitte gegebenenfalls auch "
    "die Checkbox \"Teilzeit\"!";
inline constexpr const char* kExekution =
    "HINWEIS: Das Optionskästchen \"Exekution\" ist markiert aber im Eingabefeld \"Exekution\" wurde kein gültiger "
    "Betrag erfasst!";
inline constexpr const char* kUpdateFrage = "Wollen Sie sich jetzt über ein Update ihrer Software informieren?";
std::string NullBeitraege();
std::string UpdateHinweis(const std::string& jahr, const std::string& herstellerWeb);
std::string UpdateErworben(const std::string& jahr);
// The question before a run of another year than the edition's is calculated.
std::string AnderesJahr(int jahr, int ausgabeJahr);
// A run stored with a negative amount paid out (the control sixth's tax beyond the pay): what
// the employee must pay in.
std::string Einzahlen(Dezimal betrag);
// Why a run of an old or missing contribution group is not calculated.
std::string AlteBeitragsgruppe(const std::string& gruppe);
}  // namespace Lauftexte

// The old contribution groups that no longer calculate.
bool AlteBeitragsgruppe(const std::string& gruppe);

// The number fields that must hold a number before anything else happens, in
// the order they are checked.
extern const std::array<const char*, 56> LaufZahlenfelder;

// The whole run over the window's fields and its wage-type rows. A field that
// is not a number throws Konvertierungsfehler before any lock is taken.
Laufergebnis AbrechnungsLauf(Formularfelder& felder, Formularfelder& zeilen, const Laufangaben& angaben,
                             Laufdienste& dienste, Rueckfragen& rueckfragen);

}  // namespace tessra
