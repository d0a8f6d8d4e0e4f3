/*
 * Passes message, yes/no and input boxes straight on to the dialog services, adding no behaviour
 * of its own.
 */
#include "app/Rueckfragen.h"

#include "platform/Dienste.h"

namespace tessra {

void Meldung(const std::string& text) { MeldungZeigen(text); }
bool JaNeinFrage(const std::string& text) { return FrageJaNein(text); }
std::string EingabeAbfrage(const std::string& titel, const std::string& prompt, const std::string& vorgabe) {
  return EingabeAbfragen(titel, prompt, vorgabe);
}

}  // namespace tessra
