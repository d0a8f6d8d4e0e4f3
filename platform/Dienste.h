#pragma once
// The services the program takes from the machine, each behind a small interface, and the registry
// Dienste() that holds the current implementations. The program installs the Qt ones
// (platform/qt/QtAnwendung.h), tests install the scripted stand-ins (platform/Attrappen.h).
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace tessra {

namespace gui {
class Form;
class Timer;
}  // namespace gui

// Shows forms: in the program the Qt renderer, in tests a scripted host.
class FormularHost {
 public:
  virtual ~FormularHost() = default;
  // Shows the form modally; returns once the form's ModalResult is set and
  // Form::ModalEndeVersuchen() agreed. The form is already marked visible and has run OnShow.
  virtual void ModalAusfuehren(gui::Form& form) = 0;
  virtual void Zeigen(gui::Form& form) = 0;    // without waiting
  virtual void Verbergen(gui::Form& form) = 0;
  virtual void FormEntfernt(gui::Form& form) {}  // the form is being destroyed
  virtual void TimerGeaendert(gui::Timer& timer) {}
  virtual void TimerEntfernt(gui::Timer& timer) {}
  virtual void NachrichtenVerarbeiten() {}  // lets waiting window events through (repaint)
  virtual void Sanduhr(bool an) {}          // busy cursor

  // The program's window in front: the one shown, or brought forward by the user, last of those
  // still shown (nullptr: none). A message box belongs to it.
  gui::Form* Vorne() const { return reihenfolge_.empty() ? nullptr : reihenfolge_.back(); }
  // After a message box: the window that was in front comes back to the front with the input, as
  // a window manager may hand the activation to another window of the program (the main window)
  // when the box goes. Nothing when the window is no longer shown.
  void WiederNachVorne(gui::Form* form);

 protected:
  void AlsVorderstes(gui::Form& form);  // shown or brought forward
  void NichtMehrGezeigt(gui::Form& form);  // hidden or gone
  virtual void FensterNachVorne(gui::Form& form) {}  // the window system's part of WiederNachVorne

 private:
  std::vector<gui::Form*> reihenfolge_;  // the front one last
};

// The answers of a question that can also be called off.
enum class Antwort { Ja, Nein, Abbrechen };

// Message boxes.
class Dialoge {
 public:
  virtual ~Dialoge() = default;
  virtual void Meldung(const std::string& text) = 0;  // information, "OK"
  virtual bool Frage(const std::string& text) = 0;    // "Ja" -> true, "Nein" -> false
  // "Ja", "Nein" and "Abbrechen" (also Escape and the box's close button).
  virtual Antwort FrageMitAbbrechen(const std::string& text) = 0;
  // Input box; "Abbrechen" answers the prefilled text. verdeckt: what is typed is not shown
  // (passwords).
  virtual std::string Eingabe(const std::string& titel, const std::string& aufforderung,
                              const std::string& vorgabe, bool verdeckt = false) = 0;
  // The application's title, the caption of the message and question boxes.
  void SetzeTitel(const std::string& titel) { titel_ = titel; }
  const std::string& Titel() const { return titel_; }

 private:
  std::string titel_ = "Tessra";
};

// Opening documents, folders, web and mail addresses, and starting programs.
class Shell {
 public:
  virtual ~Shell() = default;
  // A file or folder path, or an address ("https://...", "mailto:..."). false: could not be opened.
  virtual bool Oeffnen(const std::string& ziel) = 0;
  // Starts a program with an argument list, not waiting for it. No shell is involved.
  virtual bool ProgrammStarten(const std::string& programm, const std::vector<std::string>& argumente) = 0;
};

// The single-instance guard: a named lock held until the process ends.
class Einzelinstanz {
 public:
  virtual ~Einzelinstanz() = default;
  // true: this process holds the lock named name (no other instance runs).
  virtual bool Sperren(const std::string& name) = 0;
};

// Printing. Coordinates in millimetres from the top left corner of the printable page.
struct DruckSchrift {
  std::string Name = "Courier New";
  double Punkte = 10;
  bool Fett = false;
  bool Kursiv = false;
};

class Druckauftrag {
 public:
  virtual ~Druckauftrag() = default;
  virtual double SeitenBreiteMm() const = 0;
  virtual double SeitenHoeheMm() const = 0;
  virtual double ZeilenHoeheMm(const DruckSchrift& schrift) const = 0;
  virtual double TextBreiteMm(const DruckSchrift& schrift, const std::string& text) const = 0;
  // y is the top of the line.
  virtual void Text(double xMm, double yMm, const DruckSchrift& schrift, const std::string& text) = 0;
  virtual void Bild(double xMm, double yMm, double breiteMm, double hoeheMm, const std::filesystem::path& datei) = 0;
  virtual void NeueSeite() = 0;
  // Finishes the document; false when it could not be printed whole (a file printed into is then
  // removed, one it was to replace kept).
  virtual bool Beenden() = 0;
  // Why the job failed, for the user ("Der Datenträger ist voll: ..."); empty when not known.
  virtual std::string Fehler() const { return {}; }
};

// How the page lies; the print dialog starts with it, the user may change it there.
enum class Seitenlage { Hochformat, Querformat };

class Drucker {
 public:
  virtual ~Drucker() = default;
  // Starts a print job; with dialog the user picks printer and copies first (or a file to print
  // into). nullptr: cancelled or no printer. A file that cannot be created fails at Beenden.
  virtual std::unique_ptr<Druckauftrag> Beginnen(const std::string& titel, bool mitDialog,
                                                 Seitenlage lage = Seitenlage::Hochformat) = 0;
  // Names of the installed fixed-pitch font families, sorted.
  virtual std::vector<std::string> FesteSchriften() = 0;
};

class Zwischenablage {
 public:
  virtual ~Zwischenablage() = default;
  virtual void SetzeText(const std::string& text) = 0;
  virtual std::string Text() = 0;
};

// The current implementations. Unset services throw when used.
struct DiensteRegister {
  FormularHost* formulare = nullptr;
  Dialoge* dialoge = nullptr;
  Shell* shell = nullptr;
  Einzelinstanz* einzelinstanz = nullptr;
  Drucker* drucker = nullptr;
  Zwischenablage* zwischenablage = nullptr;
};
DiensteRegister& Dienste();

// Short ways to the services (throw std::logic_error when the service is not installed).
FormularHost& Formulare();
void MeldungZeigen(const std::string& text);
bool FrageJaNein(const std::string& text);
Antwort FrageJaNeinAbbrechen(const std::string& text);
std::string EingabeAbfragen(const std::string& titel, const std::string& aufforderung, const std::string& vorgabe,
                            bool verdeckt = false);
void NachrichtenVerarbeiten();  // no-op without a host
void AnwendungstitelSetzen(const std::string& titel);  // no-op without a dialog service
void SanduhrZeigen(bool an);     // busy cursor; no-op without a host
// Pixel size of a Windows bitmap file (the logo); false when it is none.
bool BmpPixelGroesse(const std::filesystem::path& datei, int& breite, int& hoehe);

// Opens a document, folder, web page or mail link, or starts a program with arguments.
// The maker's outside programs (a name ending in ".exe", as Quendal.exe) are not part of this
// system: "Programme.cfg" in the user's own folder (EigeneProgrammliste) or in the data folder (the
// working folder) may name a local command for each, one line "Name.exe=/path/to/command", when
// nobody but the user (or root) can have written it; otherwise a program of this system built beside
// the running one ("Tessra2022.exe": ProgrammOrdner()/Tessra2022, platform/Ini.h) is started; without either the
// user is told that the program is not available here and the result is false. The window
// system's own programs: "explorer.exe" opens the folder it is given; "calc" starts the
// calculator that "Programme.cfg" names, else the desktop's. Anything else with arguments is
// started as a program, without arguments opened; a relative document that the data folder lacks
// but the programs' folder has (the manual) is opened there (ProgrammDokument). A target that
// cannot be opened or started is reported to the user. Returns whether it could be opened or
// started.
bool DateiAusfuehren(const std::string& ziel, const std::vector<std::string>& argumente = {});
// A document that the program ships or the user keeps (the manual, the help texts, "HTML\\x.pdf"):
// the file in the data folder (the working folder) when it is there, else the one beside the
// programs (ProgrammOrdner()), else the data folder's path, so that a message names it there.
// Each part of the name is found without regard to case; "\\" separates folders as "/" does.
std::filesystem::path ProgrammDokument(std::string name);
// The local command that "Programme.cfg" in folder names for an outside program ("" when none).
// A file that another user could have written (platform/Dateizugriff.h: FremdAenderbar) is not
// used: the user is told why, once per run, and "" returned.
std::string ProgrammAusKonfiguration(const std::filesystem::path& ordner, const std::string& programm);
// Where the user keeps his own "Programme.cfg": $XDG_CONFIG_HOME/Tessra, else ~/.config/Tessra
// (empty when there is no home folder). Its lines come before those of the data folder's.
std::filesystem::path EigeneProgrammliste();
// "Die Datei <full name> wird nicht verwendet: <grund>. Tessra startet kein Programm, ..."
std::string ProgrammlisteNichtVerwendetText(const std::filesystem::path& datei, const std::string& grund);
// The message shown when an outside program is not available.
std::string NichtVerfuegbarText(const std::string& programm);
// The messages shown when a target could not be opened or a program could not be started.
std::string NichtGeoeffnetText(const std::string& ziel);
std::string NichtGestartetText(const std::string& programm);

}  // namespace tessra
