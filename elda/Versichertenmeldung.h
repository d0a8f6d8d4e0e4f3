#pragma once
// The values of the insured-person notification panel, kept per employee in
// <stem>_EldaVM_<personnel number>.DAT: one line in Windows-1252 without a
// line end, 42 values each followed by ";", ticks as "1" or "0". The values
// are fields keyed like the panel's controls ("ADAT", "Testdaten_CB" ...).
#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include "payroll/fach/Formularfelder.h"
#include "payroll/fach/Rueckfragen.h"

namespace tessra {

struct VersichertenmeldungFeld {
  const char* name;
  bool haken;                         // a tick box
  const char* vorgabe;                // text after a reset
  const char* bezeichnung = nullptr;  // the label of a row the panel shows
};
// The 42 values in the order of the file.
extern const std::array<VersichertenmeldungFeld, 42> VersichertenmeldungFelder;

inline constexpr const char* kVMSpeichernFehler = "Daten-Verbindung ist nicht mehr verfügbar!";
inline constexpr const char* kVMLesenFehler = "Die Versichertenmeldungsdaten konnten nicht gelesen werden.";

// stem + "_EldaVM_" + the personnel number + ".DAT"; the stem may carry a folder.
std::filesystem::path VersichertenmeldungDatei(const std::string& stem, int32_t persNr);

// The first value that the file cannot hold (a character Windows-1252 has no
// place for), named by its row's label; checked before the employee save
// writes anything.
std::optional<TextAbgelehnt> VersichertenmeldungTextePruefen(const Formularfelder& panel);

// Writes the panel's values, replacing the file as a whole; a ";" inside a
// value is written as ",". Without a personnel number above 0 nothing is
// written; a value the file cannot hold shows the message of
// VersichertenmeldungTextePruefen and writes nothing. A failure shows
// kVMSpeichernFehler; returns whether it was written.
bool VersichertenmeldungSpeichern(const std::string& stem, int32_t persNr, const Formularfelder& panel,
                                  Rueckfragen& rueckfragen);

// Reads the employee's values into the panel. A missing file changes nothing;
// fewer values leave the rest as they are, values beyond the 42nd are
// ignored; a tick is set exactly by "1". A read failure shows kVMLesenFehler.
void VersichertenmeldungLaden(const std::string& stem, int32_t persNr, Formularfelder& panel,
                              Rueckfragen& rueckfragen);

// The reset values: lists "ComboBox1".."ComboBox5" on their empty item, ticks
// off, "STSL" "AUT", "BKFZ" "A", every other text empty.
void VersichertenmeldungZuruecksetzen(Formularfelder& panel);

}  // namespace tessra
