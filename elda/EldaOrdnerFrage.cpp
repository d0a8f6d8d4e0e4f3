#include "elda/EldaOrdnerFrage.h"

#include "platform/Dienste.h"

namespace tessra {

void EldaOrdnerOeffnenFragen(const std::string& frage, const std::filesystem::path& datenordner) {
  if (!FrageJaNein(frage)) return;
  std::string pfad = (datenordner / "ELDA").string();
  if (pfad.size() > 79) {
    MeldungZeigen("Der Verzeichnis-Pfad ist zu lang, öffnen Sie das Verzeichnis manuell: " + pfad);
    return;
  }
  DateiAusfuehren("explorer.exe", {pfad});
}

}  // namespace tessra
