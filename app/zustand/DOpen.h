#pragma once
// The program's current employer: creating one and making it current,
// selecting, its documents folder, deleting another (the file work itself is in
// app/fach/Dienstgeberdateien.h).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/fach/Dienstgeberdateien.h"

namespace tessra {

// Creates the employer's missing files (<name>.PER and .ABR empty, .ADR with one
// blank record) and makes it current; an existing file is never emptied or
// overwritten. Refuses (returns true) when both .PER and .ABR exist already or
// the name is not a valid short name. Also the start-up fall-back to "DEMO".
bool DienstgeberAnlegen(std::string_view name);

// The start's fall-back when the sample employer "DEMO" is missing or incomplete: its missing
// files are created and it becomes current. A new DEMO gets the sample employee "Muster" and no
// runs, and the user is told so; employees of an existing DEMO.PER are never touched.
void BeispielDienstgeberAnlegen();

// "Tessra-DOKUMENTE_" + the current short name, created when missing; when that
// fails the user is told why and the result is false.
bool DokumentenOrdnerAnlegen();

// Saves the settings with the new current employer; a failure is reported.
void EinstellungenMitDienstgeberSpeichern();

// Selecting: backup of the employer being left, then (when `stamm` is given) the
// change of the current employer with settings save and heading reload; then for
// the current employer: documents folder, main window label, the audit entry
// "Dienstgeber öffnen " and the purge of its log.
void DienstgeberAuswaehlen(const std::optional<std::string>& stamm);

// Deleting another employer than the current one (DienstgeberLoeschen of
// app/fach/Dienstgeberdateien.h). Returns true when deleted.
bool DienstgeberLoeschen(std::string_view stamm);

}  // namespace tessra
