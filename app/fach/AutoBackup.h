#pragma once
// Automatic backup of an employer's files into a time-stamped folder
// <base>AutoBackup/Tessra-<stem>-<YYYYMMDD>-<hhmm>-<sscc>.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Uhr.h"

namespace tessra {

// The base folder named in "AutoBackupPfad.cfg" (the last field that a ";" ends),
// empty when the file is missing.
std::string AutoBackupBasis();
// "Tessra-MUSTER-20220307-0905-0347" for MUSTER at 2022-03-07 09:05:03.478.
std::string AutoBackupOrdnerName(std::string_view stem, const Zeitpunkt& t);
// True when "stopAutoBackup.cfg" switches the backup off.
bool AutoBackupAus();

// Copies <stem>.PER, .ABR, .ADR, .STO, .KOR, .DSP (those that exist) and
// "Lohnver.LOA" into a new backup folder (with its parent's group rights), each
// copy written under a temporary name and renamed when whole and on disk,
// before the next. The folder lies below the data folder, or below the base of
// "AutoBackupPfad.cfg": one in the data folder, or outside it a folder that
// exists and is the user's own; a level that is a link is refused. Returns
// that folder, or nullopt when switched off or failed (failure is reported to
// the user with its cause: the folder that could not be made or may not be
// used, the file that could not be read or written, and why; a folder this
// call made is removed again with what was copied into it).
std::optional<std::filesystem::path> AutoBackupAnlegen(std::string_view stem);

}  // namespace tessra
