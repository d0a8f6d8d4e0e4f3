/*
 * Sends messages and yes/no questions to a hook when one is set, otherwise to the dialog services
 * if these exist.
 */
#include "app/Hinweise.h"

#include "platform/Dienste.h"

namespace tessra {

std::function<void(const std::string&)> gHinweis;
std::function<bool(const std::string&)> gFrage;

void Hinweis(const std::string& text) {
  if (gHinweis)
    gHinweis(text);
  else if (Dienste().dialoge)
    MeldungZeigen(text);
}

bool DGJaNeinFrage(const std::string& text) {
  if (gFrage) return gFrage(text);
  // With neither hook nor dialogs the answer is no, so nothing counts as confirmed without being
  // asked.
  return Dienste().dialoge ? FrageJaNein(text) : false;
}

}  // namespace tessra
