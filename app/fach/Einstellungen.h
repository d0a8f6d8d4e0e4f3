#pragma once
// The settings record "Lohnver.LOA" (current employer, password, logo flag) and
// the legacy record "GLOB.DAT", both in the working folder.
#include <filesystem>

#include "store/Satz.h"

namespace tessra {

constexpr size_t EINSTELLUNGEN_GROESSE = 416;
constexpr size_t GLOBDATEN_GROESSE = 3252;

// Field offsets of the settings record; everything else is kept as loaded.
namespace einstellungen {
constexpr size_t DGKurzname = 0;      // S13
constexpr size_t Reserviert72 = 72;   // 3 x I32, 1, 1, 2000
constexpr size_t LogoDrucken = 108;   // B
constexpr size_t Kennwort = 109;      // S50
}  // namespace einstellungen

constexpr const char* STANDARD_KENNWORT = "qorm";

// The record a fresh folder gets.
Satz EinstellungenVorgabe();
Satz GlobDatenVorgabe();

// The settings record of `datei`, created with the default record when it is
// missing (without `anlegen` the default record is only returned: a data folder
// the user may not write). A file that cannot be created (the message names the
// cause) or read, or a short one, throws IOFehler.
Satz EinstellungenLesen(const std::filesystem::path& datei, bool anlegen = true);

// Replaces `datei` through a temporary file and a rename, so a failed write
// leaves the old file intact. Throws IOFehler when that fails; its message
// names the cause ("Die Einstellungen konnten nicht gespeichert werden: Sie
// haben keine Schreibberechtigung ...").
void EinstellungenSchreiben(const std::filesystem::path& datei, const Satz& satz);

// Creates "GLOB.DAT" with its defaults when it is missing (throws IOFehler, with
// the cause, when that fails). Reading it afterwards is best effort: nothing uses its contents.
void GlobDatenAnlegen();
bool GlobDatenLesen();

}  // namespace tessra
