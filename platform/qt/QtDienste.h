#pragma once
// The real services on Qt: message boxes with German buttons, opening and starting through the
// desktop and QProcess (argument lists, never a shell), the single-instance lock, printing, fonts,
// clipboard. PdfDrucker prints into a PDF file instead of a printer (tests, previews).
#include <QLockFile>
#include <chrono>
#include <memory>
#include <vector>

#include "platform/Dienste.h"

namespace tessra::qt {

class QtDialoge : public Dialoge {
 public:
  void Meldung(const std::string& text) override;
  bool Frage(const std::string& text) override;
  Antwort FrageMitAbbrechen(const std::string& text) override;
  std::string Eingabe(const std::string& titel, const std::string& aufforderung, const std::string& vorgabe,
                    bool verdeckt) override;
};

// Opens through the desktop's opener (xdg-open), an argument list, no shell. The opener's exit
// status tells whether a program took the target: it is awaited for `wartezeit` at most, while the
// windows keep painting (user input waits). An opener still running then is taken as having opened
// it: some wait for the program they started until it is closed.
class QtShell : public Shell {
 public:
  explicit QtShell(std::string oeffner = "xdg-open",
                   std::chrono::milliseconds wartezeit = std::chrono::milliseconds(3000));
  ~QtShell() override;
  QtShell(const QtShell&) = delete;
  QtShell& operator=(const QtShell&) = delete;
  bool Oeffnen(const std::string& ziel) override;
  bool ProgrammStarten(const std::string& programm, const std::vector<std::string>& argumente) override;

 private:
  void Einsammeln();  // collects the openers that have ended since
  std::string oeffner_;
  std::chrono::milliseconds wartezeit_;
  std::vector<int> laufend_;  // process ids of openers that outlasted the wait
};

// A lock file in the user's runtime folder, named after the lock; held until this object goes.
class QtEinzelinstanz : public Einzelinstanz {
 public:
  bool Sperren(const std::string& name) override;
  std::string Pfad() const { return pfad_; }

 private:
  std::unique_ptr<QLockFile> sperre_;
  std::string pfad_;
};

class QtDrucker : public Drucker {
 public:
  std::unique_ptr<Druckauftrag> Beginnen(const std::string& titel, bool mitDialog,
                                         Seitenlage lage = Seitenlage::Hochformat) override;
  std::vector<std::string> FesteSchriften() override;
};

class PdfDrucker : public Drucker {
 public:
  explicit PdfDrucker(std::string datei) : datei_(std::move(datei)) {}
  std::unique_ptr<Druckauftrag> Beginnen(const std::string& titel, bool mitDialog,
                                         Seitenlage lage = Seitenlage::Hochformat) override;
  std::vector<std::string> FesteSchriften() override;

 private:
  std::string datei_;
};

class QtZwischenablage : public Zwischenablage {
 public:
  void SetzeText(const std::string& text) override;
  std::string Text() override;
};

// Names the Windows fonts the program asks for after fonts that exist here.
void SchriftErsatzEinrichten();

}  // namespace tessra::qt
