#pragma once
// Account-assignment proposal: the booking accounts that the wage-tax summary, the transfer
// list and the mBGM listing print under their amounts. The accounts come from the outside
// account program's settings when its files are present in the data folder, else from the
// built-in defaults. Its files are only read.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "store/FmxUtils.h"

namespace tessra {

struct KontierungsOrte {
  std::filesystem::path datenordner;     // holds the five files of the presence test and the lists
  std::filesystem::path programmordner;  // holds the settings file "K_Tessra.ini" that is read
};

// True when "K_Tessra.ini", "Sabrel.exe", "K_LG.txt", "K_LDDK.txt" and "K_BN.txt" can all be
// opened for reading and writing in the data folder, tested in this order.
bool KontierungsprogrammVorhanden(const std::filesystem::path& datenordner);

// Value of a key of section "K_Tessra" in <programmordner>/K_Tessra.ini, trimmed, as UTF-8;
// empty when the file, the section or the key is missing. Names compare without case.
std::string KontierungsKonto(const std::filesystem::path& programmordner, std::string_view schluessel);

// The lines of an account list file of the data folder, copied unchanged (a last line without
// line end included), or "<name> nicht gefunden" when it cannot be opened.
std::vector<std::string> KontenlisteKopieren(const std::filesystem::path& datenordner, std::string_view name);

// The mBGM listing's proposal for the social-insurance contributions (keys "edit17" to "edit21",
// list "K_BN.TXT", defaults 3695, 6500, 6562, 6570 / 3600), starting with its empty line.
// Written regardless of the report options' account switch.
std::vector<std::string> KontierungsvorschlagSV(const KontierungsOrte& orte);

// The wage-tax, DB, DZ and municipal-tax summary's proposal output; the caller writes it only
// while the account switch is ticked, each item preceded by an empty line (the list brings its own).
std::vector<std::string> KontierungDbDz(const KontierungsOrte& orte);          // DB and DZ lines
std::string KontierungKommunalsteuer(const KontierungsOrte& orte);            // municipal-tax line
std::string KontierungDGA(const KontierungsOrte& orte);                       // Vienna levy line
std::vector<std::string> KontenlisteLohnsteuer(const KontierungsOrte& orte, bool mitDGA);

}  // namespace tessra
