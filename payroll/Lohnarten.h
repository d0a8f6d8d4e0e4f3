#pragma once
// Additional wage types of a payroll run: the catalogue of codes, and the ten
// rows of the wage-types window with their amounts and sums. The rows are
// fields of a Formularfelder table keyed like the window's controls
// ("CodeEdit1", "AnzahlEdit1", "SatzEdit1", "LstCheck1", "BetragEdit1" ...;
// the prefixes are in payroll/Feldnamen.h).
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "payroll/Abrechnung.h"
#include "payroll/Ausgabewerte.h"
#include "payroll/Feldnamen.h"
#include "payroll/Formularfelder.h"
#include "payroll/Rueckfragen.h"

namespace tessra {


using feld::kLohnartZeilen;

// The catalogues of the editions (reached through Ausgabewerte::lohnarten).
std::span<const Lohnart> Lohnartenkatalog2022();
std::span<const Lohnart> Lohnartenkatalog2023();
// The catalogue of an edition.
std::span<const Lohnart> Lohnartenkatalog(const Ausgabewerte& ausgabe);
std::optional<Lohnart> LohnartSuchen(const Ausgabewerte& ausgabe, int code);

struct LohnartAngaben {
  std::string text;
  bool lst = false, sv = false, dbKomm = false;
};
// Text and flags of a code; a code outside the catalogue gives the empty text
// and three false flags after the message "Code <n> ist nicht verfügbar!".
LohnartAngaben LohnartDaten(const Ausgabewerte& ausgabe, int code, Rueckfragen& rueckfragen);

// Keeps the characters whose Windows-1252 code is 32 to 252.
std::string NurDruckbareZeichen(std::string_view text);

// Field names of row i (1..10).
std::string Zeilenfeld(std::string_view name, int i);

// Row amounts (count x rate), their total and the three free sums; writes
// "BetragEdit"i, "SummeLohnartenEdit" and the caption "FreiBetrLabel".
// Throws Konvertierungsfehler at the first count or rate that is not a
// number; the rows before it keep their new amounts.
Lohnartensummen BetraegeBerechnen(Formularfelder& zeilen);

// Leaving the code field of row i: looks the code up and takes over its text
// (when the code is known) and its three flags.
void CodeVerlassen(const Ausgabewerte& ausgabe, Formularfelder& zeilen, int i, Rueckfragen& rueckfragen);

// Every row empty: code, count and rate "0", empty text, boxes unticked, amount "0".
void LohnartenLeeren(Formularfelder& zeilen);

}  // namespace tessra
