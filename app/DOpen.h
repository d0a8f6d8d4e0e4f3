#pragma once
// Employers: each is a set of files in the data folder sharing one stem, the
// short name (<stem>.PER, .ABR, .ADR, .DSP, lock files, the documents folder).
// Creating, listing, selecting and deleting them.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessra {

// A short name is a safe file stem: 1 to 8 characters, letters (umlauts and "ß"
// included), digits, "_" and "-". Used for new names, for the name read from the
// settings and for every stem taken from the employer list.
bool KurznameGueltig(std::string_view name);

// The messages a new short name gets (empty when it is accepted).
std::vector<std::string> KurznamePruefen(std::string_view name);

// The stem of a listed file "<stem>.ABR": the name minus its final ".ABR" only,
// and only when that stem is valid.
std::optional<std::string> StammAusDateiname(std::string_view dateiname);

// The employers of the data folder as file names "<stem>.ABR", sorted.
std::vector<std::string> DienstgeberListe();

// Creates the employer's missing files (<name>.PER and .ABR empty, .ADR with one
// blank record) and makes it current; an existing file is never emptied or
// overwritten. Refuses (returns true) when both .PER and .ABR exist already or
// the name is not a valid short name. Also the start-up fall-back to "DEMO".
bool DienstgeberAnlegen(std::string_view name);

// "Tessra-DOKUMENTE_" + the current short name, created when missing; when that
// fails the user gets the I/O error message and the result is false.
bool DokumentenOrdnerAnlegen();

// Saves the settings with the new current employer; a failure is reported.
void EinstellungenMitDienstgeberSpeichern();

// Selecting: backup of the employer being left, then (when `stamm` is given) the
// change of the current employer with settings save and heading reload; then for
// the current employer: documents folder, main window label, the audit entry
// "Dienstgeber öffnen " and the purge of its log.
void DienstgeberAuswaehlen(const std::optional<std::string>& stamm);

// Deleting another employer after the user's confirmation: erases its .PER,
// .ABR, .ADR and .STO; keeps its log, option files and documents folder. Refused
// for "DEMO", the current employer, and while any of its lock files exists.
// Returns true when deleted.
bool DienstgeberLoeschen(std::string_view stamm);

}  // namespace tessra
