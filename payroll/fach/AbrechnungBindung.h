#pragma once
// The payroll run shown in the employee window, between the window's fields
// and the payroll record: reset, load and the record built for storing.
// Field names are the window's control names; the wage-type rows are the
// fields of the wage-types window ("CodeEdit1" ... "BetragEdit10").
#include <optional>
#include <vector>

#include "payroll/fach/Abrechnung.h"
#include "payroll/fach/Formularfelder.h"
#include "payroll/fach/Rueckfragen.h"
#include "store/AbrechnungsSatz.h"

namespace tessra {

// The run's fields to their empty state ("0", default texts and ticks) and
// the ten wage-type rows emptied. Employee fields, the supplement boxes and
// the period are not touched.
void AbrechnungsfelderLoeschen(Formularfelder& felder, Formularfelder& zeilen);

// A stored run into the window: the info caption "AbrechnInfoLabel", every
// field that is loaded, the social-insurance days also into "TageEdit" of
// `teilGehalt` (the part-month window), and the non-empty wage-type lines
// into the rows. The caller has reset the fields before.
void AbrechnungInFormular(const AbrechnungsSatz& satz, Formularfelder& felder, Formularfelder& zeilen,
                          Formularfelder* teilGehalt = nullptr);

// A partial run not stored yet takes from its month's main run what belongs to the month or the
// year rather than to one payment: "ohne Kontrollsechstel".
void TeilabrechnungVomHauptlauf(const AbrechnungsSatz& hauptlauf, Formularfelder& felder);

// "Folgende Felder müssen Zahlenwerte enthalten; PersNr., Monat, Jahr"
inline constexpr const char* kSchluesselFehlt = "Folgende Felder müssen Zahlenwerte enthalten; PersNr., Monat, Jahr";

// The first text of the run itself (special-payment texts, refund groups, the
// wage-type rows' codes, counts, texts and rates) that the record cannot hold:
// a character Windows-1252 has no place for, or more characters than its place
// in the record; the employee's texts it copies are checked by DNTextePruefen.
std::optional<TextAbgelehnt> AbrechnungsTextePruefen(const Formularfelder& felder, const Formularfelder& zeilen);
// The run's own texts in the employee window, with the characters each holds.
std::vector<Textfeld> AbrechnungsTextfelder();
// A field of the wage-type rows (its name without the row's number) and the
// characters its place in the packed line holds.
struct LohnzeilenFeld {
  const char* name;
  const char* bezeichnung;
  size_t kapazitaet;
};
const std::vector<LohnzeilenFeld>& LohnzeilenFelder();

// The record of the run after a calculation, from the window's fields, the
// wage-type rows and the values the calculation keeps beside the fields.
// A key below 1 or an empty partial-run text: the message above and nullopt.
// A field that is not a number throws Konvertierungsfehler.
std::optional<AbrechnungsSatz> AbrechnungAusFormular(const Formularfelder& felder, const Formularfelder& zeilen,
                                                     const Speicherwerte& werte, Rueckfragen& rueckfragen);

}  // namespace tessra
