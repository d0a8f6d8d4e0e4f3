/*
 * Passes the program's requests for message boxes, documents and outside programs to the services
 * installed in one shared registry, which must be filled first: boxes and program starts throw
 * without their service, while title, busy cursor and event processing do nothing. Every box runs
 * through one wrapper that puts the window that was in front back there afterwards, using the
 * order of shown forms the host keeps. Opening a target goes by its form: addresses and documents
 * are opened, while names of outside programs are first translated into a local command from
 * configuration lists, the search path or the program folder. Such a list is read only after its
 * ownership and write rights have been checked, and failures are reported to the user.
 */
#include "platform/Dienste.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "platform/Dateizugriff.h"
#include "platform/Ini.h"

namespace tessra {

namespace {

// Only the ASCII letters change, whatever the locale. Bytes of umlauts stay as they are, so names
// that differ in the case of an umlaut do not match.
std::string Klein(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return s;
}

// A line of blanks alone is emptied by the first loop, and substr(0) of the empty string is still
// valid. The carriage return is stripped too, so lists with Windows line ends work.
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

// The length test must come first: with a shorter s the unsigned subtraction would wrap round.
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
  // The order of the names outranks the order of the folders: the first name is looked for in
  // every folder before the second is tried at all.
  for (const char* name : namen) {
    size_t a = 0;
    while (a <= alle.size()) {
      size_t e = alle.find(':', a);
      std::string ordner = alle.substr(a, e == std::string::npos ? std::string::npos : e - a);
      // An empty entry, as in "/usr/bin::/bin", is skipped and not taken as the working folder.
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

void FormularHost::AlsVorderstes(gui::Form& form) {
  // Erasing before appending keeps each form in the list once, so a single erase in
  // NichtMehrGezeigt removes it completely.
  std::erase(reihenfolge_, &form);
  reihenfolge_.push_back(&form);
}

void FormularHost::NichtMehrGezeigt(gui::Form& form) { std::erase(reihenfolge_, &form); }

void FormularHost::WiederNachVorne(gui::Form* form) {
  // The pointer is only compared until it is found in the list, so a form that was hidden or
  // removed while a box was open is not dereferenced.
  if (!form || std::find(reihenfolge_.begin(), reihenfolge_.end(), form) == reihenfolge_.end()) return;
  AlsVorderstes(*form);
  FensterNachVorne(*form);
}

namespace {

// A message box or question, and afterwards the window that was in front comes back to the front.
template <class F>
auto VorneBehalten(F&& box) {
  FormularHost* host = Dienste().formulare;
  gui::Form* vorne = host ? host->Vorne() : nullptr;
  struct Danach {
    FormularHost* host;
    gui::Form* vorne;
    // A destructor does this so that it runs after the box has given its answer and also when the
    // box throws. The registry is compared again because the host may have been exchanged while
    // the box was open.
    ~Danach() {
      if (host && vorne && Dienste().formulare == host) host->WiederNachVorne(vorne);
    }
  } danach{host, vorne};
  return box();
}

}  // namespace

DiensteRegister& Dienste() {
  // Created at the first call, so other static objects may use the registry while they are being
  // constructed.
  static DiensteRegister r;
  return r;
}

FormularHost& Formulare() { return Pflicht(Dienste().formulare, "Formulare"); }

void MeldungZeigen(const std::string& text) {
  Dialoge& d = Pflicht(Dienste().dialoge, "Dialoge");
  VorneBehalten([&] { d.Meldung(text); });
}

bool FrageJaNein(const std::string& text) {
  Dialoge& d = Pflicht(Dienste().dialoge, "Dialoge");
  return VorneBehalten([&] { return d.Frage(text); });
}
Antwort FrageJaNeinAbbrechen(const std::string& text) {
  Dialoge& d = Pflicht(Dienste().dialoge, "Dialoge");
  return VorneBehalten([&] { return d.FrageMitAbbrechen(text); });
}

std::string EingabeAbfragen(const std::string& titel, const std::string& aufforderung, const std::string& vorgabe,
                            bool verdeckt) {
  Dialoge& d = Pflicht(Dienste().dialoge, "Dialoge");
  return VorneBehalten([&] { return d.Eingabe(titel, aufforderung, vorgabe, verdeckt); });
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

// The two results are written only on success; on false they keep the caller's values.
bool BmpPixelGroesse(const std::filesystem::path& datei, int& breite, int& hoehe) {
  std::string inhalt;
  if (!GanzLesen(datei, inhalt)) return false;
  // 26 bytes reach just to the end of the height: the width lies at offset 18, the height at 22,
  // four bytes each.
  unsigned char kopf[26] = {};
  if (inhalt.size() < sizeof kopf) return false;
  std::copy_n(inhalt.data(), sizeof kopf, reinterpret_cast<char*>(kopf));
  if (kopf[0] != 'B' || kopf[1] != 'M') return false;
  // Puts four bytes together with the lowest first, independent of the machine's byte order: 80 02
  // 00 00 (hex) gives 640. The shifts are done unsigned, as the top byte could otherwise run into
  // the sign bit.
  auto i32 = [&](int o) {
    return std::int32_t(std::uint32_t(kopf[o]) | std::uint32_t(kopf[o + 1]) << 8 | std::uint32_t(kopf[o + 2]) << 16 |
                        std::uint32_t(kopf[o + 3]) << 24);
  };
  // Looked at before anything is computed with them: a size no picture has
  // (-2147483648 cannot even be negated) is no logo.
  constexpr std::int32_t groesste = 65535;
  const std::int32_t b = i32(18), h = i32(22);
  if (b < 1 || b > groesste || h == 0 || h < -groesste || h > groesste) return false;
  breite = b;
  hoehe = h < 0 ? -h : h;  // stored top-down
  return true;
}

std::filesystem::path EigeneProgrammliste() {
  namespace fs = std::filesystem;
  // A variable counts only when it holds an absolute path; an empty or relative one falls through
  // to the next source. The password database is the last resort, and if that fails too the result
  // is an empty path, not a relative one.
  fs::path basis;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/')
    basis = xdg;
  else if (const char* heim = std::getenv("HOME"); heim && *heim == '/')
    basis = fs::path(heim) / ".config";
  else if (const passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_dir && *pw->pw_dir == '/')
    basis = fs::path(pw->pw_dir) / ".config";
  return basis.empty() ? fs::path() : basis / "Tessra" / "Programme.cfg";
}

std::string ProgrammlisteNichtVerwendetText(const std::filesystem::path& datei, const std::string& grund) {
  const std::filesystem::path eigene = EigeneProgrammliste();
  std::error_code f;
  return "Die Datei " + std::filesystem::absolute(datei, f).lexically_normal().string() +
         " wird nicht verwendet: " + grund +
         ". Tessra startet kein Programm, das ein anderer Benutzer eingetragen haben kann, und verwendet "
         "stattdessen die Voreinstellung." +
         (eigene.empty() ? std::string()
                         : " Ihre eigenen Programme tragen Sie in die Datei " + eigene.string() +
                               " ein, die nur Sie ändern dürfen.");
}

namespace {

// MeldungZeigen would throw without a dialog service, hence the way out to stderr.
void Hinweisen(const std::string& text) {
  if (Dienste().dialoge)
    MeldungZeigen(text);
  else
    std::cerr << text << '\n';
}

// The list of programs in `datei`, when only the user (or root) can have written it. One that
// another user could have written is not read, and the user is told why, once per run.
bool VertrauteProgrammliste(const std::filesystem::path& datei, std::string& text) {
  int fehler = 0;
  const int fd = DateiSicherOeffnen(datei, fehler);
  if (fd < 0) {
    // Only a link or other non-regular file is worth a message. A missing list is the normal case
    // and stays silent.
    if (fehler == ELOOP) Hinweisen(KeineGewoehnlicheDateiText(datei));
    return false;
  }
  // Check and reading use the same descriptor, so the text comes from the very file that was
  // checked, even if the name is given to another file in between.
  const std::string grund = FremdAenderbar(fd, datei);
  const bool ok = grund.empty() && AllesLesen(fd, text);
  ::close(fd);
  if (!grund.empty()) {
    static std::set<std::string> gesagt;
    std::error_code f;
    // The key joins path and reason: the same complaint appears once per run, but a new reason for
    // the same file is reported again.
    if (gesagt.insert(std::filesystem::absolute(datei, f).string() + '\n' + grund).second)
      Hinweisen(ProgrammlisteNichtVerwendetText(datei, grund));
  }
  return ok;
}

}  // namespace

std::string ProgrammAusKonfiguration(const std::filesystem::path& ordner, const std::string& programm) {
  std::string text;
  // The list is read afresh on each call, so an edited entry takes effect without a restart. An
  // empty folder must be turned away here, or the list would be looked for in the working folder.
  if (ordner.empty() || !VertrauteProgrammliste(ordner / "Programme.cfg", text)) return {};
  std::istringstream ein(text);
  std::string gesucht = Klein(Dateiname(programm));
  // "C:\Prog\Quendal.exe" gives gesucht "quendal.exe" and ohneExe "quendal", so a list line may
  // name the program with or without the ending.
  std::string ohneExe = EndetMit(gesucht, ".exe") ? gesucht.substr(0, gesucht.size() - 4) : gesucht;
  std::string zeile;
  while (std::getline(ein, zeile)) {
    zeile = Getrimmt(zeile);
    if (zeile.empty() || zeile[0] == '#' || zeile[0] == ';') continue;
    // Split at the first "=", so the command itself may contain further ones.
    size_t gleich = zeile.find('=');
    if (gleich == std::string::npos) continue;
    std::string name = Klein(Getrimmt(zeile.substr(0, gleich)));
    std::string befehl = Getrimmt(zeile.substr(gleich + 1));
    // The first matching line decides. If its command is empty, the result looks the same as no
    // entry, and the caller goes on to its next source.
    if (name == gesucht || name == ohneExe || name + ".exe" == gesucht) return befehl;
  }
  return {};
}

std::filesystem::path ProgrammDokument(std::string name) {
  namespace fs = std::filesystem;
  for (char& c : name)
    if (c == '\\') c = '/';
  const fs::path relativ(name);
  // Each part as the folder spells it, or as given when the folder has none of that name.
  auto finden = [&relativ](fs::path p) {
    // The path is resolved part by part, each from the folder found before. An exact spelling
    // wins; only without one is the folder searched for a name differing in case. If a folder
    // cannot be listed, the error code ends the loop and the part stays as given.
    for (const auto& teil : relativ) {
      const std::string gesucht = Klein(teil.string());
      fs::path gefunden = p / teil;
      std::error_code f;
      if (!fs::exists(gefunden, f))
        for (fs::directory_iterator it(p, f), ende; !f && it != ende; it.increment(f))
          if (Klein(it->path().filename().string()) == gesucht) {
            gefunden = it->path();
            break;
          }
      p = gefunden;
    }
    return p;
  };
  std::error_code f;
  const fs::path hier = finden(fs::current_path(f));
  if (fs::exists(hier, f)) return hier;
  const fs::path dort = finden(ProgrammOrdner());
  // When neither place has the document, the working folder's path is returned, so callers must
  // still test whether it exists.
  return fs::exists(dort, f) ? dort : hier;
}

std::string NichtVerfuegbarText(const std::string& programm) {
  return "Das Programm \"" + Dateiname(programm) + "\" ist auf diesem System nicht verfügbar.";
}

std::string NichtGeoeffnetText(const std::string& ziel) {
  return "\"" + ziel + "\" konnte nicht geöffnet werden.";
}

std::string NichtGestartetText(const std::string& programm) {
  return "Das Programm \"" + Dateiname(programm) + "\" konnte nicht gestartet werden.";
}

namespace {

// The command that stands for a program of the window system or of the maker ("" when none).
std::string LokalerBefehl(const std::string& ziel, const std::string& name) {
  std::error_code f;
  // If the working folder cannot be determined, this path is empty and ProgrammAusKonfiguration
  // finds nothing there; the same holds for the user's own folder when no home is known.
  const std::filesystem::path ordner = std::filesystem::current_path(f);
  // The user's own list first, then the data folder's; each only when nobody else can have
  // written it.
  const std::filesystem::path eigene = EigeneProgrammliste().parent_path();
  auto konfiguriert = [&](const std::string& programm) {
    std::string befehl = ProgrammAusKonfiguration(eigene, programm);
    return befehl.empty() ? ProgrammAusKonfiguration(ordner, programm) : befehl;
  };
  // The window system's calculator: one named in "Programme.cfg", else the desktop's.
  if (name == "calc.exe" || name == "calc") {
    std::string befehl = konfiguriert("calc.exe");
    if (befehl.empty())
      befehl = AufSuchpfad({"gnome-calculator", "kcalc", "galculator", "mate-calc", "qalculate-gtk", "xcalc"});
    return befehl;
  }
  std::string befehl = konfiguriert(ziel);
  if (!befehl.empty()) return befehl;
  // A program of this system built beside the running one (the other edition).
  std::string eigen = Dateiname(ziel);
  // Relies on the caller: apart from the calculator, handled above, only names ending in ".exe"
  // arrive here, so there are at least four characters to cut. "Tessra2022.exe" becomes
  // "Tessra2022", with its case kept. A bare ".exe" leaves nothing and is caught below.
  eigen.resize(eigen.size() - 4);
  std::filesystem::path daneben = ProgrammOrdner() / eigen;
  if (!eigen.empty() && std::filesystem::is_regular_file(daneben, f) && ::access(daneben.c_str(), X_OK) == 0)
    return daneben.string();
  return {};
}

}  // namespace

bool DateiAusfuehren(const std::string& ziel, const std::vector<std::string>& argumente) {
  Shell& shell = Pflicht(Dienste().shell, "Shell");
  if (ziel.empty()) return false;
  std::string name = IstAdresse(ziel) ? std::string() : Klein(Dateiname(ziel));
  auto oeffnen = [&shell](const std::string& z) {
    if (shell.Oeffnen(z)) return true;
    MeldungZeigen(NichtGeoeffnetText(z));
    return false;
  };
  auto starten = [&shell, &argumente](const std::string& programm) {
    if (shell.ProgrammStarten(programm, argumente)) return true;
    MeldungZeigen(NichtGestartetText(programm));
    return false;
  };
  // The window system's file manager: what it is given (a folder) is opened as such.
  if (name == "explorer.exe" || name == "explorer") return oeffnen(argumente.empty() ? "." : argumente.front());
  // Must precede the test for arguments: these names always need a local command, with or without
  // arguments. An absent one is reported and never handed to the shell service.
  if (name == "calc" || (!name.empty() && EndetMit(name, ".exe"))) {
    std::string befehl = LokalerBefehl(ziel, name);
    if (befehl.empty()) {
      MeldungZeigen(NichtVerfuegbarText(ziel));
      return false;
    }
    // The command found replaces only the program; the caller's arguments go along unchanged as a
    // separate list.
    return starten(befehl);
  }
  if (!argumente.empty()) return starten(ziel);
  if (Klein(ziel).rfind("www.", 0) == 0) return oeffnen("https://" + ziel);
  // The search beside the programs is tried only for a relative name missing from the working
  // folder. If it fails as well, the target goes on as the caller wrote it, and a message shows
  // that spelling.
  if (!IstAdresse(ziel) && std::filesystem::path(ziel).is_relative()) {
    std::error_code f;
    if (!std::filesystem::exists(ziel, f)) {
      std::filesystem::path dort = ProgrammDokument(ziel);
      if (std::filesystem::exists(dort, f)) return oeffnen(dort.string());
    }
  }
  return oeffnen(ziel);
}

}  // namespace tessra
