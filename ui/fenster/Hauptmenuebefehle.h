#pragma once
// The main window's commands that open documents, folders, web pages and mail links, start the
// maker's companion programs and outside tools, and open the small windows (calendar, documents,
// training videos, help text, start guide). Installed into the command table at start-up.
#include <functional>
#include <string>
#include <vector>

namespace tessra {

// Installs the commands and links, and creates the windows that live for the whole run
// (print progress, training videos, start guide) right after the main window.
void HauptmenueBefehleEinrichten(std::vector<std::function<void()>>& nachHauptmenue);
// Closes the windows it created (tests; the program keeps them until it ends).
void HauptmenueBefehleAbbauen();

// The notes file of an employer, and its folder of own files.
std::string NotizenDateiName(const std::string& dgKurzname);
std::string EigenerOrdnerName(const std::string& dgKurzname);

}  // namespace tessra
