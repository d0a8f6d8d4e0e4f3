#pragma once
// Settings files of the form "[Abschnitt]" / "Schluessel=Wert", as outside programs write them,
// and the folder the running program was started from.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace tessra {

class IniDatei {
 public:
  // Reads the whole file; a missing or unreadable file is empty. Section and key names are
  // compared without regard to case; blanks around names and values are dropped; lines starting
  // with ";" or "#" are comments. Values are the file's bytes (no encoding change).
  explicit IniDatei(const std::filesystem::path& datei);
  static IniDatei AusText(std::string_view text);

  bool Vorhanden() const { return vorhanden_; }
  std::string Lesen(std::string_view abschnitt, std::string_view schluessel, std::string_view vorgabe = {}) const;
  bool Hat(std::string_view abschnitt, std::string_view schluessel) const;

 private:
  IniDatei() = default;
  void Einlesen(std::string_view text);
  static std::string Schluessel(std::string_view abschnitt, std::string_view schluessel);
  std::map<std::string, std::string> werte_;
  bool vorhanden_ = false;
};

// The folder of the running program's executable; the working folder when it cannot be told.
std::filesystem::path ProgrammOrdner();

}  // namespace tessra
