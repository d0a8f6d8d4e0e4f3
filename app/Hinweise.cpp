#include "app/Hinweise.h"

#include <functional>

namespace tessra {
// Placeholder until the dialog services are in place.
std::function<void(const std::string&)> gHinweis;
std::function<bool(const std::string&)> gFrage;
void Hinweis(const std::string& t) { if (gHinweis) gHinweis(t); }
bool DGJaNeinFrage(const std::string& t) { return gFrage ? gFrage(t) : false; }
void Oeffnen(const std::string&, const std::string&) {}
}  // namespace tessra
