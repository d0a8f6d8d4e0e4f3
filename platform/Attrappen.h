#pragma once
// Scripted stand-ins of the services for tests: no window appears and nothing waits.
//
//   attrappe::TestDienste d;                       // installs every stand-in, restores on scope end
//   d.formulare.Erwarte("PasswordDlg", [](gui::Form& f) {
//     f.Finde<gui::Edit>("Password").BenutzerTippt("geheim");
//     f.Finde<gui::Button>("OKBtn").BenutzerKlick();
//   });
//   d.dialoge.ErwarteJa("überschreiben");            // the next question must contain this text
//   ... run the program code ...
//   EXPECT_TRUE(d.AllesAbgearbeitet()) << d.Offenes();
//   EXPECT_EQ(d.dialoge.Meldungen(), std::vector<std::string>{"..."});
//
// A dialog or modal form that the script does not expect, or a scripted modal form that its script
// leaves open, throws SkriptFehler (and is recorded in Fehler()), which fails the test.
// Information messages are recorded and acknowledged without a script unless MeldungenStreng is
// set; with an ErwarteMeldung entry at the head of the script the message must match it.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Dienste.h"
#include "platform/Komponenten.h"

namespace tessra::attrappe {

class SkriptFehler : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class SkriptFormularHost : public FormularHost {
 public:
  using Skript = std::function<void(gui::Form&)>;
  // The next modal showing must be of the form named formName; skript plays the user in it and
  // must end it (ModalResult set, e.g. by a button click or Close()).
  void Erwarte(const std::string& formName, Skript skript);

  void ModalAusfuehren(gui::Form& form) override;
  void Zeigen(gui::Form& form) override;
  void Verbergen(gui::Form& form) override;
  void FormEntfernt(gui::Form& form) override { NichtMehrGezeigt(form); }
  void TimerGeaendert(gui::Timer& timer) override;
  void TimerEntfernt(gui::Timer& timer) override;
  // The busy cursor: told to the test when it wants to know (another process waiting, e.g.).
  void Sanduhr(bool an) override {
    if (BeiSanduhr) BeiSanduhr(an);
  }
  std::function<void(bool)> BeiSanduhr;

  const std::vector<std::string>& Modal() const { return modal_; }      // forms shown modally, in order
  const std::vector<std::string>& Gezeigt() const { return gezeigt_; }  // forms shown without waiting
  const std::vector<std::string>& Verborgen() const { return verborgen_; }
  // The forms brought back to the front after a message box, in order.
  const std::vector<std::string>& WiederVorne() const { return wiederVorne_; }
  const std::vector<gui::Timer*>& Timer() const { return timer_; }      // live timers
  size_t Offen() const { return erwartet_.size(); }
  const std::vector<std::string>& Fehler() const { return fehler_; }

 private:
  void FensterNachVorne(gui::Form& form) override { wiederVorne_.push_back(form.Name()); }
  [[noreturn]] void Scheitern(const std::string& text);
  struct Erwartung {
    std::string name;
    Skript skript;
  };
  std::vector<Erwartung> erwartet_;
  std::vector<std::string> modal_, gezeigt_, verborgen_, wiederVorne_, fehler_;
  std::vector<gui::Timer*> timer_;
};

struct DialogEintrag {
  enum class Art { Meldung, Frage, Eingabe };
  Art art;
  std::string text;     // message, question or prompt
  std::string titel;    // input box only
  std::string antwort;  // "Ja"/"Nein"/"Abbrechen", the input box's answer, "OK"
  bool verdeckt = false;  // input box: the typed text was hidden
};

class SkriptDialoge : public Dialoge {
 public:
  // Script entries, answered in order. textTeil (when not empty) must occur in the text shown.
  void ErwarteMeldung(const std::string& textTeil = "");
  void ErwarteJa(const std::string& textTeil = "");
  void ErwarteNein(const std::string& textTeil = "");
  // A question with "Abbrechen" answered so (a yes/no question cannot be answered so).
  void ErwarteFrageAbbrechen(const std::string& textTeil = "");
  void ErwarteEingabe(const std::string& antwort, const std::string& aufforderungTeil = "");
  void ErwarteAbbrechen(const std::string& aufforderungTeil = "");  // input box cancelled
  bool MeldungenStreng = false;  // information messages need a script entry too

  void Meldung(const std::string& text) override;
  bool Frage(const std::string& text) override;
  Antwort FrageMitAbbrechen(const std::string& text) override;
  std::string Eingabe(const std::string& titel, const std::string& aufforderung, const std::string& vorgabe,
                    bool verdeckt) override;

  const std::vector<DialogEintrag>& Protokoll() const { return protokoll_; }
  std::vector<std::string> Meldungen() const;  // texts of the information messages
  std::vector<std::string> Fragen() const;     // texts of the questions
  std::vector<std::string> Texte() const;      // every text shown, in order
  size_t Offen() const { return skript_.size(); }
  const std::vector<std::string>& Fehler() const { return fehler_; }

 private:
  struct Eintrag {
    DialogEintrag::Art art;
    std::string textTeil, antwort;
    bool abbrechen = false;
  };
  [[noreturn]] void Scheitern(const std::string& text);
  Eintrag Naechster(DialogEintrag::Art art, const std::string& text);
  std::vector<Eintrag> skript_;
  std::vector<DialogEintrag> protokoll_;
  std::vector<std::string> fehler_;
};

struct ShellAufruf {
  enum class Art { Oeffnen, Starten };
  Art art;
  std::string ziel;
  std::vector<std::string> argumente;
  friend bool operator==(const ShellAufruf&, const ShellAufruf&) = default;
};

class ProtokollShell : public Shell {
 public:
  bool Oeffnen(const std::string& ziel) override;
  bool ProgrammStarten(const std::string& programm, const std::vector<std::string>& argumente) override;
  std::vector<ShellAufruf> Aufrufe;
  bool Ergebnis = true;  // what the calls answer
};

class TestEinzelinstanz : public Einzelinstanz {
 public:
  bool Sperren(const std::string& name) override;
  bool Frei = true;  // false: another instance holds the lock
  std::vector<std::string> Namen;
};

// Records what is printed, page by page.
class ProtokollDrucker : public Drucker {
 public:
  struct Text {
    double x, y;
    DruckSchrift schrift;
    std::string text;
  };
  struct Seite {
    std::vector<Text> texte;
    std::vector<std::string> bilder;
  };
  struct Auftrag {
    std::string titel;
    std::vector<Seite> seiten;
    bool beendet = false;
    Seitenlage lage = Seitenlage::Hochformat;
  };
  // In landscape the page is BreiteMm high and HoeheMm wide.
  std::unique_ptr<Druckauftrag> Beginnen(const std::string& titel, bool mitDialog,
                                         Seitenlage lage = Seitenlage::Hochformat) override;
  std::vector<std::string> FesteSchriften() override { return Schriften; }

  bool Abbrechen = false;  // the user cancels the print dialog
  std::vector<std::string> Schriften{"Courier New", "DejaVu Sans Mono"};
  std::vector<Auftrag> Auftraege;
  double BreiteMm = 210, HoeheMm = 297;
};

class TestZwischenablage : public Zwischenablage {
 public:
  void SetzeText(const std::string& text) override { Inhalt = text; }
  std::string Text() override { return Inhalt; }
  std::string Inhalt;
};

// Every stand-in, installed in Dienste() for the life of this object.
class TestDienste {
 public:
  TestDienste();
  ~TestDienste();
  TestDienste(const TestDienste&) = delete;
  TestDienste& operator=(const TestDienste&) = delete;

  SkriptFormularHost formulare;
  SkriptDialoge dialoge;
  ProtokollShell shell;
  TestEinzelinstanz einzelinstanz;
  ProtokollDrucker drucker;
  TestZwischenablage zwischenablage;

  // Every script entry used and no failure recorded.
  bool AllesAbgearbeitet() const;
  std::string Offenes() const;  // what is left or failed, for the test's message

 private:
  DiensteRegister vorher_;
};

}  // namespace tessra::attrappe
