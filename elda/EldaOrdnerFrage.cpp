/*
 * Turns a confirmed question into either an Explorer launch or a message.
 */
#include "elda/EldaOrdnerFrage.h"

#include "platform/Dienste.h"

namespace tessra {

void OrdnerOeffnenFragen(const std::string& frage, const std::filesystem::path& ordner) {
  if (!FrageJaNein(frage)) return;
  std::string pfad = ordner.string();
  // The size counts bytes, not characters: 79 still opens, 80 gets the message.
  if (pfad.size() > 79) {
    MeldungZeigen("Der Verzeichnis-Pfad ist zu lang, öffnen Sie das Verzeichnis manuell: " + pfad);
    return;
  }
  DateiAusfuehren("explorer.exe", {pfad});
}

}  // namespace tessra
