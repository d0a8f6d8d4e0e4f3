#pragma once
// Messages and questions of the employer functions, passed on to the dialog
// services of platform/.
#include <string>

namespace tessra {
void Hinweis(const std::string& text);
bool DGJaNeinFrage(const std::string& text);
// Opens a document, folder or program through the shell services.
void Oeffnen(const std::string& ziel, const std::string& parameter = "");
}  // namespace tessra
