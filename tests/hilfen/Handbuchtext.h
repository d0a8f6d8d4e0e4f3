#pragma once
// The manual's source and the help texts as the tests read them: the captions they quote and the
// tables of their worked examples. A caption of the program is written »...« in both; a way through
// the menu joins the captions of its items with " › ".
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace tessra::test {

// The documents' sources in the tree (doku/).
inline const std::filesystem::path kDokuQuelle = TESSRA_DOKU;

inline std::string DokuText(const std::filesystem::path& p) {
  std::ifstream ein(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(ein), {}};
}

// Runs of blanks and line ends as one blank: a quote may wrap in the text.
inline std::string EinZwischenraum(const std::string& s) {
  std::string r;
  for (char c : s) {
    const bool leer = c == ' ' || c == '\n' || c == '\r' || c == '\t';
    if (leer && (r.empty() || r.back() == ' ')) continue;
    r += leer ? ' ' : c;
  }
  return r;
}

// Every »...« of a UTF-8 text, in order.
inline std::vector<std::string> ZitierteBeschriftungen(const std::string& text) {
  static const std::string auf = "\u00BB", zu = "\u00AB";
  std::vector<std::string> r;
  for (size_t a = text.find(auf); a != std::string::npos; a = text.find(auf, a + 1)) {
    const size_t b = text.find(zu, a);
    if (b == std::string::npos) break;
    r.push_back(EinZwischenraum(text.substr(a + auf.size(), b - a - auf.size())));
  }
  return r;
}

// The parts of a way through the menu ("Berichte › Lohnkonten"), or the caption alone.
inline std::vector<std::string> Menueweg(const std::string& zitat) {
  static const std::string pfeil = " \u203A ";
  std::vector<std::string> teile;
  size_t von = 0;
  for (size_t p = zitat.find(pfeil); p != std::string::npos; p = zitat.find(pfeil, von)) {
    teile.push_back(zitat.substr(von, p - von));
    von = p + pfeil.size();
  }
  teile.push_back(zitat.substr(von));
  return teile;
}

inline std::string Getrimmt(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.pop_back();
  size_t a = s.find_first_not_of(" \t");
  return a == std::string::npos ? "" : s.substr(a);
}

// A Markdown table: its header cells and rows of cells, trimmed; the "##" heading above it.
struct Tabelle {
  std::string ueberschrift;
  std::vector<std::string> kopf;
  std::vector<std::vector<std::string>> zeilen;
};

inline std::vector<std::string> Zellen(const std::string& zeile) {
  std::vector<std::string> r;
  std::string z = Getrimmt(zeile);
  if (z.size() < 2 || z.front() != '|') return r;
  z = z.substr(1);
  if (!z.empty() && z.back() == '|') z.pop_back();
  size_t von = 0;
  for (size_t p = z.find('|'); p != std::string::npos; p = z.find('|', von)) {
    r.push_back(Getrimmt(z.substr(von, p - von)));
    von = p + 1;
  }
  r.push_back(Getrimmt(z.substr(von)));
  return r;
}

inline std::vector<Tabelle> Tabellen(const std::string& text) {
  std::vector<Tabelle> r;
  std::string ueberschrift;
  Tabelle* offen = nullptr;
  size_t von = 0;
  while (von < text.size()) {
    size_t ende = text.find('\n', von);
    if (ende == std::string::npos) ende = text.size();
    const std::string zeile = text.substr(von, ende - von);
    von = ende + 1;
    if (zeile.rfind("#", 0) == 0) {
      ueberschrift = Getrimmt(zeile.substr(zeile.find_first_not_of('#')));
      offen = nullptr;
      continue;
    }
    std::vector<std::string> z = Zellen(zeile);
    if (z.empty()) {
      offen = nullptr;
      continue;
    }
    if (!offen) {
      r.push_back({ueberschrift, z, {}});
      offen = &r.back();
    } else if (z[0].find_first_not_of("-: ") != std::string::npos) {
      offen->zeilen.push_back(z);
    }
  }
  return r;
}

// An amount as the manual writes it ("2.800,00") in the window's form ("2800,00").
inline std::string OhneTausenderpunkte(std::string s) {
  std::string r;
  for (char c : s)
    if (c != '.') r += c;
  return r;
}

}  // namespace tessra::test
