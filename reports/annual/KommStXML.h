#pragma once
// The XML file of the municipal-tax declaration for upload to the tax
// portal, numbered by the package counter "PaketNr.dat" of the data folder.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "store/Dezimal.h"

namespace tessra {

// One municipality of the declaration with its year's base and tax; `bezeichnung` names it in
// messages where the declaration has several ("Standort Nr. 4").
struct KommStGemeinde {
  std::string gemeindeKz, plz, ort;
  Dezimal bemessung, steuer;
  std::string bezeichnung;
};

struct KommStXMLDaten {
  std::filesystem::path datenordner;  // holds "PaketNr.dat" and the folder "XML"
  std::string kurzname;               // employer short name
  int32_t jahr = 0, standort = 0;
  Dezimal bemessung, steuer;          // year totals
  std::string gemeindeKz, plz, ort;   // the declared municipality
  // Several municipalities, each with its share; then the totals are their sums, and the
  // single municipality above is not used.
  std::vector<KommStGemeinde> gemeinden;
  std::string finanzamtNr, steuerNr, uebermittlerStNr;
};

inline constexpr const char* PAKETZAEHLER = "PaketNr.dat";

// "XML/<short name>_KommSt<year><site>.XML" in the data folder.
std::filesystem::path KommStXMLDatei(const KommStXMLDaten& d);

// The values the portal refuses, one German line each; empty when all are fine.
std::vector<std::string> KommStXMLMaengel(const KommStXMLDaten& d);

// Checks the values, advances the package counter and writes the file. On
// any failure nothing is written, the counter keeps its value and the
// reason is appended to `meldungen`. Returns the file written, or empty;
// with `paketNr` also the package number the file carries.
std::filesystem::path KommStXMLSchreiben(const KommStXMLDaten& d, std::vector<std::string>& meldungen,
                                         std::string* paketNr = nullptr);

// Asked after a written file while "XML-Datei erstellen" is ticked.
inline constexpr const char* XML_ORDNER_FRAGE =
    "Tessra hat eine XML-Datei zur elektronischen Übermittlung an FinanzOnline erstellt. Wollen Sie jetzt den "
    "Ordner mit der XML-Datei zusätzlich zum Bericht öffnen?";

}  // namespace tessra
