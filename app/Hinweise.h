#pragma once
// Message and yes/no boxes for code that takes them through replaceable hooks
// (tests set gHinweis/gFrage); without a hook they go to the dialog services.
#include <functional>
#include <string>

namespace tessra {
extern std::function<void(const std::string&)> gHinweis;
extern std::function<bool(const std::string&)> gFrage;
void Hinweis(const std::string& text);
bool DGJaNeinFrage(const std::string& text);
}  // namespace tessra
