#pragma once
// The report dispatch's call of the monthly notification: runs the writer, shows its messages
// through the dialog service and asks whether to open the folder "ELDA".
#include "elda/MBGM.h"

namespace tessra {

// Runs MBGMErstellen, shows each message, then, when the run wrote its ELDA file and the folder
// question was ticked, asks it. The listing is in o.berichtDatei for the presentation.
MBGMErgebnis MBGMAusfuehren(const MBGMOptionen& o);

}  // namespace tessra
