#pragma once
// The real services on Qt: message boxes with German buttons, opening and starting through the
// desktop and QProcess (argument lists, never a shell), the single-instance lock, printing, fonts,
// clipboard. PdfDrucker prints into a PDF file instead of a printer (tests, previews).
#include <QLockFile>
#include <memory>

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

class QtShell : public Shell {
 public:
  bool Oeffnen(const std::string& ziel) override;
  bool ProgrammStarten(const std::string& programm, const std::vector<std::string>& argumente) override;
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
  std::unique_ptr<Druckauftrag> Beginnen(const std::string& titel, bool mitDialog) override;
  std::vector<std::string> FesteSchriften() override;
};

class PdfDrucker : public Drucker {
 public:
  explicit PdfDrucker(std::string datei) : datei_(std::move(datei)) {}
  std::unique_ptr<Druckauftrag> Beginnen(const std::string& titel, bool mitDialog) override;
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
