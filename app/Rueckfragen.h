#pragma once
// Message, yes/no and input boxes as the start-up and the main window use them
// (the dialog services of platform/).
#include <string>

namespace tessra {

void Meldung(const std::string& text);
bool JaNeinFrage(const std::string& text);
// Input box with title, prompt and prefilled text; "Abbrechen" answers the prefilled text.
std::string EingabeAbfrage(const std::string& titel, const std::string& prompt, const std::string& vorgabe);

}  // namespace tessra
