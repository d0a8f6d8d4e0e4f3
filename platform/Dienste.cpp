#include "platform/Dienste.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace tessra {

namespace {

std::string Klein(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return s;
}

std::string Getrimmt(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) s.pop_back();
  size_t a = 0;
  while (a < s.size() && (s[a] == ' ' || s[a] == '\t')) ++a;
  return s.substr(a);
}

template <class T>
T& Pflicht(T* p, const char* was) {
  if (!p) throw std::logic_error(std::string("Dienst nicht eingerichtet: ") + was);
  return *p;
}

bool EndetMit(const std::string& s, const std::string& e) {
  return s.size() >= e.size() && s.compare(s.size() - e.size(), e.size(), e) == 0;
}

// File name of a path written with "\" or "/".
std::string Dateiname(const std::string& pfad) {
  size_t p = pfad.find_last_of("/\\");
  return p == std::string::npos ? pfad : pfad.substr(p + 1);
}

bool IstAdresse(const std::string& ziel) {
  std::string k = Klein(ziel);
  return k.rfind("http://", 0) == 0 || k.rfind("https://", 0) == 0 || k.rfind("mailto:", 0) == 0 ||
         k.rfind("www.", 0) == 0 || k.rfind("file:", 0) == 0;
}

// The first of these programs on the search path, with its path ("" when none).
std::string AufSuchpfad(std::initializer_list<const char*> namen) {
  const char* pfad = std::getenv("PATH");
  if (!pfad) return {};
  std::string alle = pfad;
  for (const char* name : namen) {
    size_t a = 0;
    while (a <= alle.size()) {
      size_t e = alle.find(':', a);
      std::string ordner = alle.substr(a, e == std::string::npos ? std::string::npos : e - a);
      if (!ordner.empty()) {
        std::filesystem::path kandidat = std::filesystem::path(ordner) / name;
        std::error_code f;
        if (std::filesystem::is_regular_file(kandidat, f) && ::access(kandidat.c_str(), X_OK) == 0)
          return kandidat.string();
      }
      if (e == std::string::npos) break;
      a = e + 1;
    }
  }
  return {};
}

}  // namespace

DiensteRegister& Dienste() {
  static DiensteRegister r;
  return r;
}

FormularHost& Formulare() { return Pflicht(Dienste().formulare, "Formulare"); }

void MeldungZeigen(const std::string& text) { Pflicht(Dienste().dialoge, "Dialoge").Meldung(text); }

bool FrageJaNein(const std::string& text) { return Pflicht(Dienste().dialoge, "Dialoge").Frage(text); }

std::string EingabeAbfragen(const std::string& titel, const std::string& aufforderung, const std::string& vorgabe) {
  return Pflicht(Dienste().dialoge, "Dialoge").Eingabe(titel, aufforderung, vorgabe);
}

void AnwendungstitelSetzen(const std::string& titel) {
  if (auto* d = Dienste().dialoge) d->SetzeTitel(titel);
}

void NachrichtenVerarbeiten() {
  if (auto* h = Dienste().formulare) h->NachrichtenVerarbeiten();
}

void SanduhrZeigen(bool an) {
  if (auto* h = Dienste().formulare) h->Sanduhr(an);
}

bool BmpPixelGroesse(const std::filesystem::path& datei, int& breite, int& hoehe) {
  std::ifstream ein(datei, std::ios::binary);
  unsigned char kopf[26] = {};
  if (!ein.read(reinterpret_cast<char*>(kopf), sizeof kopf) || kopf[0] != 'B' || kopf[1] != 'M') return false;
  auto i32 = [&](int o) {
    return std::int32_t(std::uint32_t(kopf[o]) | std::uint32_t(kopf[o + 1]) << 8 | std::uint32_t(kopf[o + 2]) << 16 |
                        std::uint32_t(kopf[o + 3]) << 24);
  };
  breite = i32(18);
  hoehe = i32(22);
  if (hoehe < 0) hoehe = -hoehe;  // stored top-down
  return breite > 0 && hoehe > 0;
}

std::string ProgrammAusKonfiguration(const std::filesystem::path& ordner, const std::string& programm) {
  std::ifstream ein(ordner / "Programme.cfg", std::ios::binary);
  if (!ein) return {};
  std::string gesucht = Klein(Dateiname(programm));
  std::string ohneExe = EndetMit(gesucht, ".exe") ? gesucht.substr(0, gesucht.size() - 4) : gesucht;
  std::string zeile;
  while (std::getline(ein, zeile)) {
    zeile = Getrimmt(zeile);
    if (zeile.empty() || zeile[0] == '#' || zeile[0] == ';') continue;
    size_t gleich = zeile.find('=');
    if (gleich == std::string::npos) continue;
    std::string name = Klein(Getrimmt(zeile.substr(0, gleich)));
    std::string befehl = Getrimmt(zeile.substr(gleich + 1));
    if (name == gesucht || name == ohneExe || name + ".exe" == gesucht) return befehl;
  }
  return {};
}

std::string NichtVerfuegbarText(const std::string& programm) {
  return "Das Programm \"" + Dateiname(programm) + "\" ist auf diesem System nicht verfügbar.";
}

bool DateiAusfuehren(const std::string& ziel, const std::vector<std::string>& argumente) {
  Shell& shell = Pflicht(Dienste().shell, "Shell");
  if (ziel.empty()) return false;
  std::string name = IstAdresse(ziel) ? std::string() : Klein(Dateiname(ziel));
  // The window system's file manager: what it is given (a folder) is opened as such.
  if (name == "explorer.exe" || name == "explorer") return shell.Oeffnen(argumente.empty() ? "." : argumente.front());
  // The window system's calculator: one named in "Programme.cfg", else the desktop's.
  if (name == "calc.exe" || name == "calc") {
    std::error_code f;
    std::string befehl = ProgrammAusKonfiguration(std::filesystem::current_path(f), "calc.exe");
    if (befehl.empty())
      befehl = AufSuchpfad({"gnome-calculator", "kcalc", "galculator", "mate-calc", "qalculate-gtk", "xcalc"});
    if (befehl.empty()) {
      MeldungZeigen(NichtVerfuegbarText(ziel));
      return false;
    }
    return shell.ProgrammStarten(befehl, argumente);
  }
  if (!name.empty() && EndetMit(name, ".exe")) {
    std::error_code f;
    std::string befehl = ProgrammAusKonfiguration(std::filesystem::current_path(f), ziel);
    if (befehl.empty()) {
      MeldungZeigen(NichtVerfuegbarText(ziel));
      return false;
    }
    return shell.ProgrammStarten(befehl, argumente);
  }
  if (!argumente.empty()) return shell.ProgrammStarten(ziel, argumente);
  if (Klein(ziel).rfind("www.", 0) == 0) return shell.Oeffnen("https://" + ziel);
  return shell.Oeffnen(ziel);
}

}  // namespace tessra
