#include "app/Rueckfragen.h"

#include <functional>

namespace tessra {

namespace detail {
std::function<std::string(const std::string&, const std::string&, const std::string&)> eingabe;
}  // namespace detail

void Meldung(const std::string& text) { Hinweis(text); }
bool JaNeinFrage(const std::string& text) { return DGJaNeinFrage(text); }
std::string EingabeAbfrage(const std::string& titel, const std::string& prompt, const std::string& vorgabe) {
  return detail::eingabe ? detail::eingabe(titel, prompt, vorgabe) : vorgabe;
}

}  // namespace tessra
