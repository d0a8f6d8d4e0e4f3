#pragma once
// Site records of <stem>.STO (written by the outside site editor, read here).
#include <string>

#include "store/PersonalSatz.h"

namespace tessra {

// Found: true and the record copied out (last match wins). A missing or busy
// file means not found, without a message; `satz` is then left as it was.
// Read for reports and ELDA files: a file that ends in a torn record throws
// DateiUnvollstaendig (store/Satzdatei.h).
bool StandortLesen(const std::string& stem, const std::string& ext, int32_t standortNr, StandortSatz& satz);

}  // namespace tessra
