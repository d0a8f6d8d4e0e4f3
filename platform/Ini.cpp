/*
 * Reads a settings text once into a flat map and answers lookups from it. Both the file
 * constructor and AusText go through Einlesen, and storing and looking up build their map key with
 * the same Schluessel, which is what makes names match despite case and blanks.
 */
#include "platform/Ini.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <system_error>

#include "platform/Dateizugriff.h"

namespace tessra {

namespace fs = std::filesystem;

namespace {

// The result is a view into the caller's text; the casts matter because isspace is undefined for
// negative char values.
std::string_view OhneRand(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

std::string Klein(std::string_view s) {
  std::string r(s);
  std::transform(r.begin(), r.end(), r.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return r;
}

}  // namespace

IniDatei::IniDatei(const fs::path& datei) {
  std::string text;
  if (!GanzLesen(datei, text)) return;
  vorhanden_ = true;
  Einlesen(text);
}

IniDatei IniDatei::AusText(std::string_view text) {
  IniDatei d;
  d.vorhanden_ = true;
  d.Einlesen(text);
  return d;
}

// Lines are split at '\n', so no name read from a text contains it and section and key cannot run
// together.
std::string IniDatei::Schluessel(std::string_view abschnitt, std::string_view schluessel) {
  return Klein(OhneRand(abschnitt)) + '\n' + Klein(OhneRand(schluessel));
}

void IniDatei::Einlesen(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::string abschnitt;
  while (!text.empty()) {
    // With "\r\n" the '\n' leaves an empty line behind, which is skipped.
    size_t ende = text.find_first_of("\r\n");
    std::string_view zeile = OhneRand(text.substr(0, ende));
    text.remove_prefix(ende == std::string_view::npos ? text.size() : ende + 1);
    if (zeile.empty() || zeile.front() == ';' || zeile.front() == '#') continue;
    if (zeile.front() == '[') {
      size_t zu = zeile.find(']');
      // Without a "]" the rest of the line is the name. Keys before any header belong to the
      // section with the empty name.
      abschnitt = std::string(zeile.substr(1, zu == std::string_view::npos ? std::string_view::npos : zu - 1));
      continue;
    }
    size_t gleich = zeile.find('=');
    if (gleich == std::string_view::npos) continue;
    // The first occurrence of a key counts, as the window system's reader does it.
    werte_.emplace(Schluessel(abschnitt, zeile.substr(0, gleich)), std::string(OhneRand(zeile.substr(gleich + 1))));
  }
}

std::string IniDatei::Lesen(std::string_view abschnitt, std::string_view schluessel, std::string_view vorgabe) const {
  auto it = werte_.find(Schluessel(abschnitt, schluessel));
  // A key present with an empty value yields that empty value, not vorgabe.
  return it == werte_.end() ? std::string(vorgabe) : it->second;
}

bool IniDatei::Hat(std::string_view abschnitt, std::string_view schluessel) const {
  return werte_.count(Schluessel(abschnitt, schluessel)) > 0;
}

fs::path ProgrammOrdner() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) return fs::current_path(ec);
  return exe.parent_path();
}

}  // namespace tessra
