#pragma once
// The closing question of the ELDA writers and the municipal-tax XML file: offer to open the
// folder the file was written to. Asked through the dialog service.
#include <filesystem>
#include <string>

namespace tessra {

inline constexpr const char* ELDA_FRAGE_MBGM =
    "Tessra hat mBGM-Daten für ELDA erstellt. Wollen Sie den Ordner jetzt öffnen um die Daten mit \"ELDA "
    "Software\" zu übermitteln?  Prüfen Sie dann bitte die Meldebestätigung von ELDA!";
inline constexpr const char* ELDA_FRAGE_LOHNZETTEL =
    "Tessra hat ELDA-Daten erstellt. Wollen Sie den Ordner jetzt öffnen um die Daten mit \"ELDA Software\" zu "
    "übermitteln?  Prüfen Sie dann bitte die Meldebestätigung von ELDA!";
inline constexpr const char* ELDA_FRAGE_VERSICHERTENMELDUNG =
    "Tessra hat ELDA-Daten erstellt. Wollen Sie den Ordner jetzt öffnen um die Daten mit \"ELDA Software\" zu "
    "übermitteln? Prüfen Sie dann bitte die Meldebestätigung von ELDA!";

// Asks `frage` (Yes/No); on Yes opens `ordner` through "explorer.exe". A path of 80 characters or
// more is named in a message instead of being opened.
void OrdnerOeffnenFragen(const std::string& frage, const std::filesystem::path& ordner);
// The same for <datenordner>/ELDA.
inline void EldaOrdnerOeffnenFragen(const std::string& frage, const std::filesystem::path& datenordner) {
  OrdnerOeffnenFragen(frage, datenordner / "ELDA");
}

}  // namespace tessra
