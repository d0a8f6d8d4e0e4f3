#pragma once
// Additional wage types of a payroll run: the catalogue of codes, and the ten
// rows of the wage-types window with their amounts and sums. The rows are
// fields of a Formularfelder table keyed like the window's controls
// ("CodeEdit1", "AnzahlEdit1", "SatzEdit1", "LstCheck1", "BetragEdit1" ...;
// the prefixes are in payroll/fach/Feldnamen.h).
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "payroll/fach/Abrechnung.h"
#include "payroll/fach/Ausgabewerte.h"
#include "payroll/fach/Feldnamen.h"
#include "payroll/fach/Formularfelder.h"
#include "payroll/fach/Rueckfragen.h"
#include "store/Eingabe.h"

namespace tessra {


using feld::kLohnartZeilen;

// The catalogues of the editions (reached through Ausgabewerte::lohnarten).
std::span<const Lohnart> Lohnartenkatalog2022();
std::span<const Lohnart> Lohnartenkatalog2023();
// The catalogue of an edition.
std::span<const Lohnart> Lohnartenkatalog(const Ausgabewerte& ausgabe);
std::optional<Lohnart> LohnartSuchen(const Ausgabewerte& ausgabe, int code);

// The kind of a code; a code outside the catalogue counts as pay in cash.
LohnartArt ArtDesCodes(const Ausgabewerte& ausgabe, int code);
// Whether rows of the kind are current pay for the annual sixth.
bool ImJahressechstel(LohnartArt art);
// Whether rows of the kind are never paid out (non-cash rows and notional bases): the calculation
// counts them with the benefits in kind, not with the gross pay.
bool NichtAusbezahlt(LohnartArt art);
// The most a tax-free per diem of the unit may pay per unit (0 for no per diem).
Dezimal DiaetenHoechstsatz(Diaeteneinheit einheit);

struct LohnartAngaben {
  std::string text;
  bool lst = false, sv = false, dbKomm = false;
};
// Text and flags of a code; a code outside the catalogue gives the empty text
// and three false flags after the message "Code <n> ist nicht verfügbar!".
LohnartAngaben LohnartDaten(const Ausgabewerte& ausgabe, int code, Rueckfragen& rueckfragen);

// Keeps the characters whose Windows-1252 code is 32 to 252, and those the code
// page has no place for: the save names them rather than the field showing "?".
std::string NurDruckbareZeichen(std::string_view text);

// Field names of row i (1..10).
std::string Zeilenfeld(std::string_view name, int i);

// Row amounts (count x rate), their total and the three free sums; writes
// "BetragEdit"i, "SummeLohnartenEdit" and the caption "FreiBetrLabel".
// Throws Konvertierungsfehler at the first count or rate that is not a
// number, before anything is written: amounts and sums stay as they were.
Lohnartensummen BetraegeBerechnen(Formularfelder& zeilen);
// The same, and the parts of the sum that the edition's catalogue names
// non-cash and outside the annual sixth, for the calculation.
Lohnartensummen BetraegeBerechnen(const Ausgabewerte& ausgabe, Formularfelder& zeilen);

// Leaving the code field of row i: looks the code up and takes over its text
// and its three flags. A code outside the catalogue is refused: after the
// message the field gets `bisher` back (the code it held before), and text
// and flags stay, so that the row is never taken as free of every levy.
void CodeVerlassen(const Ausgabewerte& ausgabe, Formularfelder& zeilen, int i, Rueckfragen& rueckfragen,
                   std::string_view bisher = "0");

// Row i as a tax-free per diem (a code with a unit, its wage-tax box unticked) whose rate is above
// what § 26 Z 4 EStG leaves free per unit: the message that names the limit and code 42 for the
// part above it. The row stays as typed. Nothing for any other row.
std::optional<std::string> DiaetenUeberHoechstsatz(const Ausgabewerte& ausgabe, const Formularfelder& zeilen, int i);

// The rows of the same run key one month earlier (January: December of the
// year before) from the payroll file; "Label9" shows that period. Stored
// lines that are not empty replace the rows, the counts only with
// `mitAnzahl`. Returns false when no such run is stored.
bool LohnartenVormonatUebernehmen(const std::string& stem, int32_t persNr, int32_t monat, int32_t jahr,
                                  int32_t teilabrechnung, bool mitAnzahl, Formularfelder& zeilen);

// Row i as a stored line, and a stored line into row i (the count only with
// `mitAnzahl`).
Lohnzeile ZeileAusFeldern(const Formularfelder& zeilen, int i);
void ZeileInFelder(Formularfelder& zeilen, int i, const Lohnzeile& zeile, bool mitAnzahl = true);

// Every row empty: code, count and rate "0", empty text, boxes unticked, amount "0".
void LohnartenLeeren(Formularfelder& zeilen);

}  // namespace tessra
