/*
 * Replaces the user, the desktop and the printer with queues and logs, so program code runs to its
 * end without waiting. A test fills the window queue and the dialog queue first. When the code
 * then shows a modal window or asks a question, the head entry is checked, removed and used as the
 * user's reaction. Shell, lock and printer calls need no script: they are logged and answered from
 * fields the test sets. TestDienste swaps the whole set into Dienste() and sums up the two queues
 * and their failure lists.
 */
#include "platform/Attrappen.h"

#include <algorithm>

#include "platform/Text1252.h"

namespace tessra::attrappe {

// ---------------------------------------------------------------- forms

void SkriptFormularHost::Scheitern(const std::string& text) {
  // Recorded before the throw, so the failure still reaches AllesAbgearbeitet when the code under
  // test catches the exception.
  fehler_.push_back(text);
  throw SkriptFehler(text);
}

void SkriptFormularHost::Erwarte(const std::string& formName, Skript skript) {
  erwartet_.push_back({formName, std::move(skript)});
}

void SkriptFormularHost::ModalAusfuehren(gui::Form& form) {
  modal_.push_back(form.Name());
  AlsVorderstes(form);
  // Must come before front(), which is undefined on an empty vector. Scheitern does not return, so
  // no else is needed.
  if (erwartet_.empty()) Scheitern("unerwartetes modales Fenster: " + form.Name());
  if (erwartet_.front().name != form.Name())
    Scheitern("modales Fenster " + form.Name() + " statt " + erwartet_.front().name);
  // Taken out of the queue before it runs: the script may itself open another modal window, and
  // that nested call must find the following entry at the head.
  Skript skript = std::move(erwartet_.front().skript);
  erwartet_.erase(erwartet_.begin());
  if (skript) skript(form);
  // An empty script also ends here unless the form already has a result. The form may still refuse
  // to close, which the next check reports.
  if (form.ModalResult() == gui::mrNone) Scheitern("das Skript hat das Fenster " + form.Name() + " nicht geschlossen");
  if (!form.ModalEndeVersuchen()) Scheitern("das Fenster " + form.Name() + " hat das Schließen abgelehnt");
}

void SkriptFormularHost::Zeigen(gui::Form& form) {
  gezeigt_.push_back(form.Name());
  AlsVorderstes(form);
}
void SkriptFormularHost::Verbergen(gui::Form& form) {
  verborgen_.push_back(form.Name());
  NichtMehrGezeigt(form);
}

void SkriptFormularHost::TimerGeaendert(gui::Timer& timer) {
  // A timer may report changes many times but is listed once. It stays listed until TimerEntfernt,
  // so no dangling pointer is left for a test to use.
  if (std::find(timer_.begin(), timer_.end(), &timer) == timer_.end()) timer_.push_back(&timer);
}

void SkriptFormularHost::TimerEntfernt(gui::Timer& timer) {
  timer_.erase(std::remove(timer_.begin(), timer_.end(), &timer), timer_.end());
}

// ---------------------------------------------------------------- dialogs

void SkriptDialoge::Scheitern(const std::string& text) {
  fehler_.push_back(text);
  throw SkriptFehler(text);
}

void SkriptDialoge::ErwarteMeldung(const std::string& textTeil) {
  skript_.push_back({DialogEintrag::Art::Meldung, textTeil, "OK"});
}
void SkriptDialoge::ErwarteJa(const std::string& textTeil) {
  skript_.push_back({DialogEintrag::Art::Frage, textTeil, "Ja"});
}
void SkriptDialoge::ErwarteNein(const std::string& textTeil) {
  skript_.push_back({DialogEintrag::Art::Frage, textTeil, "Nein"});
}
void SkriptDialoge::ErwarteFrageAbbrechen(const std::string& textTeil) {
  skript_.push_back({DialogEintrag::Art::Frage, textTeil, "Abbrechen"});
}
void SkriptDialoge::ErwarteEingabe(const std::string& antwort, const std::string& aufforderungTeil) {
  skript_.push_back({DialogEintrag::Art::Eingabe, aufforderungTeil, antwort});
}
void SkriptDialoge::ErwarteAbbrechen(const std::string& aufforderungTeil) {
  // The empty answer is not used: the flag makes Eingabe return the caller's default.
  skript_.push_back({DialogEintrag::Art::Eingabe, aufforderungTeil, "", true});
}

namespace {
const char* ArtName(DialogEintrag::Art a) {
  switch (a) {
    case DialogEintrag::Art::Meldung: return "Meldung";
    case DialogEintrag::Art::Frage: return "Frage";
    default: return "Eingabe";
  }
}
}  // namespace

// Takes the head entry only if kind and text both fit. On a mismatch the entry stays queued, so
// Offenes lists it as well as the failure. The entry is copied because the erase would invalidate
// a reference.
SkriptDialoge::Eintrag SkriptDialoge::Naechster(DialogEintrag::Art art, const std::string& text) {
  if (skript_.empty()) Scheitern(std::string("unerwartete ") + ArtName(art) + ": " + text);
  Eintrag e = skript_.front();
  if (e.art != art)
    Scheitern(std::string(ArtName(art)) + " statt erwarteter " + ArtName(e.art) + " (\"" + e.textTeil + "\"): " + text);
  if (!e.textTeil.empty() && text.find(e.textTeil) == std::string::npos)
    Scheitern(std::string(ArtName(art)) + " ohne \"" + e.textTeil + "\": " + text);
  skript_.erase(skript_.begin());
  return e;
}

void SkriptDialoge::Meldung(const std::string& text) {
  protokoll_.push_back({DialogEintrag::Art::Meldung, text, "", "OK"});
  // With a question at the head, a message is only logged and the question stays next. With a
  // message entry "Fertig" at the head, the text "Abbruch" fails even when MeldungenStreng is off.
  if (MeldungenStreng || (!skript_.empty() && skript_.front().art == DialogEintrag::Art::Meldung))
    Naechster(DialogEintrag::Art::Meldung, text);
}

bool SkriptDialoge::Frage(const std::string& text) {
  // Logged with an empty answer before the script is consulted, so a question that fails still
  // appears in Fragen(). Naechster leaves protokoll_ alone, so back() is still this entry
  // afterwards.
  protokoll_.push_back({DialogEintrag::Art::Frage, text, "", ""});
  Eintrag e = Naechster(DialogEintrag::Art::Frage, text);
  protokoll_.back().antwort = e.antwort;
  if (e.antwort == "Abbrechen") Scheitern("Ja/Nein-Frage mit \"Abbrechen\" beantwortet: " + text);
  return e.antwort == "Ja";
}

Antwort SkriptDialoge::FrageMitAbbrechen(const std::string& text) {
  protokoll_.push_back({DialogEintrag::Art::Frage, text, "", ""});
  Eintrag e = Naechster(DialogEintrag::Art::Frage, text);
  protokoll_.back().antwort = e.antwort;
  return e.antwort == "Ja" ? Antwort::Ja : e.antwort == "Nein" ? Antwort::Nein : Antwort::Abbrechen;
}

std::string SkriptDialoge::Eingabe(const std::string& titel, const std::string& aufforderung,
                                   const std::string& vorgabe, bool verdeckt) {
  protokoll_.push_back({DialogEintrag::Art::Eingabe, aufforderung, titel, "", verdeckt});
  Eintrag e = Naechster(DialogEintrag::Art::Eingabe, aufforderung);
  // Cancelling yields the default text, so the caller cannot tell it from accepting the default
  // unchanged. Only the prompt is matched against the script, not the title.
  std::string antwort = e.abbrechen ? vorgabe : e.antwort;
  protokoll_.back().antwort = antwort;
  return antwort;
}

std::vector<std::string> SkriptDialoge::Meldungen() const {
  std::vector<std::string> r;
  for (auto& e : protokoll_)
    if (e.art == DialogEintrag::Art::Meldung) r.push_back(e.text);
  return r;
}

std::vector<std::string> SkriptDialoge::Fragen() const {
  std::vector<std::string> r;
  for (auto& e : protokoll_)
    if (e.art == DialogEintrag::Art::Frage) r.push_back(e.text);
  return r;
}

std::vector<std::string> SkriptDialoge::Texte() const {
  std::vector<std::string> r;
  for (auto& e : protokoll_) r.push_back(e.text);
  return r;
}

// ---------------------------------------------------------------- shell, lock, clipboard

bool ProtokollShell::Oeffnen(const std::string& ziel) {
  Aufrufe.push_back({ShellAufruf::Art::Oeffnen, ziel, {}});
  return Ergebnis;
}

bool ProtokollShell::ProgrammStarten(const std::string& programm, const std::vector<std::string>& argumente) {
  Aufrufe.push_back({ShellAufruf::Art::Starten, programm, argumente});
  return Ergebnis;
}

bool TestEinzelinstanz::Sperren(const std::string& name) {
  Namen.push_back(name);
  return Frei;
}

// ---------------------------------------------------------------- printing

namespace {
// Writes into the printer's Auftraege by index, because a reference would dangle once a later job
// makes the vector grow. The printer must outlive the job, and Auftraege must not be cleared while
// it is in use.
class ProtokollAuftrag : public Druckauftrag {
 public:
  // Opens the first page at once, so Text and Bild can rely on back() without a prior NeueSeite.
  ProtokollAuftrag(ProtokollDrucker& d, size_t nr) : d_(d), nr_(nr) { Auftrag().seiten.emplace_back(); }
  double SeitenBreiteMm() const override { return Quer() ? d_.HoeheMm : d_.BreiteMm; }
  double SeitenHoeheMm() const override { return Quer() ? d_.BreiteMm : d_.HoeheMm; }
  // Fixed-pitch measure: a character is 0.6 of the size wide, a line 1.2 of it high (1 pt = 0.3528 mm).
  double ZeilenHoeheMm(const DruckSchrift& s) const override { return s.Punkte * 1.2 * 0.3528; }
  double TextBreiteMm(const DruckSchrift& s, const std::string& text) const override {
    // For example, 80 characters at 10 pt give 80 * 10 * 0.6 * 0.3528 = 169.3 mm.
    return double(Zeichenzahl(text)) * s.Punkte * 0.6 * 0.3528;
  }
  void Text(double x, double y, const DruckSchrift& s, const std::string& text) override {
    Auftrag().seiten.back().texte.push_back({x, y, s, text});
  }
  // Keeps only the path; the four numbers are dropped, so a test cannot check where an image went.
  void Bild(double, double, double, double, const std::filesystem::path& datei) override {
    Auftrag().seiten.back().bilder.push_back(datei.string());
  }
  void NeueSeite() override { Auftrag().seiten.emplace_back(); }
  bool Beenden() override {
    Auftrag().beendet = true;
    return true;
  }

 private:
  ProtokollDrucker::Auftrag& Auftrag() { return d_.Auftraege[nr_]; }
  bool Quer() const { return d_.Auftraege[nr_].lage == Seitenlage::Querformat; }
  ProtokollDrucker& d_;
  size_t nr_;
};
}  // namespace

std::unique_ptr<Druckauftrag> ProtokollDrucker::Beginnen(const std::string& titel, bool, Seitenlage lage) {
  // A cancelled print leaves no entry in Auftraege. The dialog flag is ignored, so Abbrechen also
  // applies to jobs started without a dialog.
  if (Abbrechen) return nullptr;
  Auftraege.push_back({titel, {}, false, lage});
  return std::make_unique<ProtokollAuftrag>(*this, Auftraege.size() - 1);
}

// ---------------------------------------------------------------- bundle

TestDienste::TestDienste() : vorher_(Dienste()) {
  Dienste() = DiensteRegister{&formulare, &dialoge, &shell, &einzelinstanz, &drucker, &zwischenablage};
}

TestDienste::~TestDienste() { Dienste() = vorher_; }

bool TestDienste::AllesAbgearbeitet() const {
  return formulare.Offen() == 0 && dialoge.Offen() == 0 && formulare.Fehler().empty() && dialoge.Fehler().empty();
}

// Empty exactly when AllesAbgearbeitet is true.
std::string TestDienste::Offenes() const {
  std::string r;
  if (formulare.Offen()) r += std::to_string(formulare.Offen()) + " erwartete Fenster nicht gezeigt; ";
  if (dialoge.Offen()) r += std::to_string(dialoge.Offen()) + " erwartete Dialoge nicht gezeigt; ";
  for (auto& f : formulare.Fehler()) r += f + "; ";
  for (auto& f : dialoge.Fehler()) r += f + "; ";
  return r;
}

}  // namespace tessra::attrappe
