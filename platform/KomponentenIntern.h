#pragma once
// Helpers the parts of the component model share; not for windows.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Dienste.h"

namespace tessra::gui::intern {

std::string Klein(std::string_view s);
// Sort order close to the window system's list sorting: case-insensitive, umlauts with their vowel.
bool SortierVor(const std::string& a, const std::string& b);
// The key SortierVor compares first.
std::string Sortierschluessel(std::string_view s);
// Splits UTF-8 into its characters.
std::vector<std::string> Zeichen(std::string_view s);
char32_t Codepunkt(const std::string& z);
// Wildcard match, * and ?, without regard to case.
bool MaskePasst(std::string_view maske, std::string_view name);

// Errors that leave an event handler run by the user's input end that handler only and are shown
// as a message, as the window framework's application object does. Programming errors
// (std::logic_error, the test stand-ins' failures) pass through. Only the outermost event catches,
// so an error in an exit handler also drops the click that moved the focus.
int& EreignisTiefe();  // > 0 while an event runs

template <class F>
void Ereignis(F&& f) {
  if (EreignisTiefe() > 0) {
    f();
    return;
  }
  ++EreignisTiefe();
  try {
    f();
  } catch (const std::runtime_error& e) {
    --EreignisTiefe();
    MeldungZeigen(e.what());
    return;
  } catch (...) {
    --EreignisTiefe();
    throw;
  }
  --EreignisTiefe();
}

}  // namespace tessra::gui::intern
