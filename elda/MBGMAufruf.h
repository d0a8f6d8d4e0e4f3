#pragma once
// The report dispatch's call of the monthly notification: runs the writer, shows its messages
// through the dialog service and asks whether to open the folder "ELDA".
#include <cstdint>

#include "elda/MBGM.h"

namespace tessra {

inline constexpr const char* MBGM_STORNO_ALLE_FRAGE =
    "Keine Personal Nr. eingegeben - wollen Sie für alle DN ein Storno erstellen?";

// Whether the cancellation must first be confirmed for every employee: by the number, so "",
// "0" and "00" all ask.
inline bool MBGMStornoFuerAlleFragen(bool storno, int32_t persNr) { return storno && persNr == 0; }

// Runs MBGMErstellen, shows each message, then, when the run wrote its ELDA file and the folder
// question was ticked, asks it. The listing is in o.berichtDatei for the presentation.
MBGMErgebnis MBGMAusfuehren(const MBGMOptionen& o);

}  // namespace tessra
