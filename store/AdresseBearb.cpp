/*
 * Keeps the address records of one employer file and turns record 1 into the heading texts. Reads
 * load the whole file into a vector; changes edit such a vector in memory and write it all back
 * through AdressenAendern, which alone touches the file for writing. A failed change leaves its
 * file name and errno in thread-local variables, so AdressMeldung must be called on the same
 * thread before the next change.
 */
#include "store/AdresseBearb.h"

#include <cerrno>
#include <cstdio>
#include <optional>

#include "platform/Dateizugriff.h"
#include "platform/Text1252.h"
#include "store/FmxUtils.h"
#include "store/Satzdatei.h"

namespace tessra {

// Built at the first call and kept until the program ends, so callers may hold on to the
// reference.
const std::vector<AdressFeldName>& AdressTextfelder() {
  static const std::vector<AdressFeldName> felder = {
      {AdressSatz::Anrede, "Anrede"},       {AdressSatz::Name, "Name"},
      {AdressSatz::Strasse, "Strasse"},     {AdressSatz::Land, "Land"},
      {AdressSatz::Ort, "Ort"},             {AdressSatz::Telefon1, "Telefon1"},
      {AdressSatz::Telefon2, "Telefon2"},   {AdressSatz::Telefon3, "Telefon3"},
      {AdressSatz::Fax1, "Fax1"},           {AdressSatz::Fax2, "Fax2"},
      {AdressSatz::VersTraegerCode, "VersTraegerCode"},
      {AdressSatz::Notiz, "Notiz"},         {AdressSatz::Bank, "Bank"},
      {AdressSatz::Blz, "Blz"},             {AdressSatz::BankKonto, "BankKonto"},
  };
  return felder;
}

AdressSatz InitDienstgeberDaten() { return AdressSatz(); }

namespace {
// The file name is cut to 13 characters (not bytes) like every per-employer name; a folder in
// front of the stem stays whole.
std::filesystem::path Gekuerzt(std::string_view stem, const char* ext) {
  // The extension is added before the cut and counts towards the 13 characters: a stem name of up
  // to nine characters keeps its four-character extension whole.
  std::filesystem::path p(stem);
  return p.parent_path() / ErsteZeichen(p.filename().string() + ext, 13);
}
}  // namespace

std::filesystem::path AdressDatei(std::string_view stem) { return Gekuerzt(stem, ".ADR"); }

namespace {
// The file and errno of this thread's last failed change, for its message.
thread_local std::filesystem::path letzteDatei;
// 0 means no known cause, and AdressMeldung then falls back to the text for a busy file.
thread_local int letzterFehler = 0;
}  // namespace

std::string AdressMeldung(AdressErgebnis e) {
  switch (e) {
    case AdressErgebnis::DateiFehlt: return "Dienstgeber-Daten nicht verfügbar!";
    case AdressErgebnis::NummerNull: return "Adresse mit Nummer: 0 kann nicht angelegt werden!";
    case AdressErgebnis::Fehler:
      // EWOULDBLOCK is how a lock held by someone else shows up, so it gets the busy text as well;
      // other codes name the file and the system's cause.
      if (letzterFehler != 0 && letzterFehler != EWOULDBLOCK) return SchreibFehlerText(letzteDatei, letzterFehler);
      return "Datei wird von einer anderen Anwendung verwendet";
    // Gespeichert and also SchonVorhanden end here, so a caller who wants a text for an existing
    // number must supply it.
    default: return "";
  }
}

// An empty vector means a readable file without records, which is not the same as nullopt.
std::optional<std::vector<AdressSatz>> AdressenLesen(std::string_view stem) {
  Satzdatei d(AdressDatei(stem), AdressSatzGroesse, Satzdatei::Art::Lesen);
  std::vector<AdressSatz> saetze;
  if (!d.Durchlaufen([&](size_t, const uint8_t* s) { saetze.emplace_back(s); })) return std::nullopt;
  return saetze;
}

bool AdresseVorhanden(std::string_view stem, int16_t nummer) {
  auto saetze = AdressenLesen(stem);
  if (!saetze) return false;
  for (const auto& s : *saetze)
    if (s.NummerWert() == nummer) return true;
  return false;
}

namespace {

// Changes the records of <stem>.ADR under the file's exclusive lock, held from
// the read to the rename, so two users' changes never overwrite each other.
// The new file goes through <stem>.TMD, so a failure leaves the old one whole.
template <class F>
AdressErgebnis AdressenAendern(std::string_view stem, F&& aendern) {
  Satzdatei d(AdressDatei(stem), AdressSatzGroesse, Satzdatei::Art::Aendern);
  // Leaves before the error variables are set; the text for DateiFehlt does not use them.
  if (d.Stand() == Satzdatei::Status::Fehlt) return AdressErgebnis::DateiFehlt;
  letzteDatei = d.Name();
  letzterFehler = d.LetzterFehler();  // why it could not be opened: held past the wait, no write right, ...
  std::vector<AdressSatz> saetze;
  if (!d.Durchlaufen([&](size_t, const uint8_t* s) { saetze.emplace_back(s); })) {
    letzterFehler = d.LetzterFehler();
    return AdressErgebnis::Fehler;
  }
  // The read went well, so an older errno must not colour the message of what follows.
  letzterFehler = 0;
  // Works on the copy in memory only. Any result but Gespeichert returns before the rewrite and
  // leaves the file as it was.
  AdressErgebnis e = aendern(saetze);
  if (e != AdressErgebnis::Gespeichert) return e;
  std::filesystem::path tmd = Gekuerzt(stem, ".TMD");
  // Returning false on the first failed write tells Umschreiben that the new file is incomplete.
  bool ok = d.Umschreiben(tmd, [&](Satzdatei::Schreiber& w) {
    for (const auto& s : saetze)
      if (!w.Schreibe(s.Daten(), s.Groesse())) return false;
    return true;
  });
  if (!ok) letzterFehler = d.LetzterFehler();
  return ok ? AdressErgebnis::Gespeichert : AdressErgebnis::Fehler;
}

// With numbers 1, 5, 3 in the file, a new 4 goes behind the 3, because the scan runs to the end
// instead of stopping at the 5. A number of -1 compares as 65535 and so lands behind all smaller
// ones; an empty list takes the record at position 0.
void InOrdnungEinfuegen(std::vector<AdressSatz>& saetze, const AdressSatz& satz) {
  // Behind the last record whose number is smaller, compared unsigned.
  auto neu = uint16_t(satz.NummerWert());
  size_t pos = 0;
  for (size_t i = 0; i < saetze.size(); ++i)
    if (uint16_t(saetze[i].NummerWert()) < neu) pos = i + 1;
  saetze.insert(saetze.begin() + std::ptrdiff_t(pos), satz);
}

}  // namespace

AdressErgebnis AdresseAendern(std::string_view stem, const AdressSatz& satz) {
  return AdressenAendern(stem, [&](std::vector<AdressSatz>& saetze) {
    // The first match, the one every reader takes.
    for (auto& s : saetze)
      if (s.NummerWert() == satz.NummerWert()) {
        // Later records with the same number stay untouched.
        s = satz;
        return AdressErgebnis::Gespeichert;
      }
    InOrdnungEinfuegen(saetze, satz);
    return AdressErgebnis::Gespeichert;
  });
}

AdressErgebnis AdresseNeu(std::string_view stem, const AdressSatz& satz) {
  return AdressenAendern(stem, [&](std::vector<AdressSatz>& saetze) {
    // Checked inside the change, so a missing or busy file is reported ahead of the zero number.
    // AdresseAendern has no such check and accepts number 0.
    if (satz.NummerWert() == 0) return AdressErgebnis::NummerNull;
    for (const auto& s : saetze)
      if (s.NummerWert() == satz.NummerWert()) return AdressErgebnis::SchonVorhanden;
    InOrdnungEinfuegen(saetze, satz);
    return AdressErgebnis::Gespeichert;
  });
}

// Several fields hold something other than their names say: the e-mail address is in Telefon2, the
// tax number in Fax1, the DVR number in Bank. Code that fills the record must use the same
// mapping.
DienstgeberKopf DienstgeberKopfAus(const AdressSatz& s) {
  DienstgeberKopf k;
  k.Anrede = s.Text(AdressSatz::Anrede);
  k.Name = s.Text(AdressSatz::Name);
  k.Strasse = s.Text(AdressSatz::Strasse);
  k.Land = s.Text(AdressSatz::Land);
  k.PLZ = std::to_string(s.PlzWert());
  k.Ort = s.Text(AdressSatz::Ort);
  k.Telefon = s.Text(AdressSatz::Telefon1);
  k.EMail = s.Text(AdressSatz::Telefon2);
  k.BeitragskontoNr = s.Text(AdressSatz::Telefon3);
  k.SteuerNr = s.Text(AdressSatz::Fax1);
  k.VersTraegerName = s.Text(AdressSatz::Fax2);
  k.FinanzamtNr = s.Text(AdressSatz::Notiz);
  k.DVRNr = s.Text(AdressSatz::Bank);
  k.GemeindeKz = s.Text(AdressSatz::Blz);
  k.UebermittlerStNr = s.Text(AdressSatz::BankKonto);
  // The second copies are taken from the values set above and must follow them.
  k.FinanzamtNr2 = k.FinanzamtNr;
  k.DVRNr2 = k.DVRNr;
  k.VersTraegerCode = s.Text(AdressSatz::VersTraegerCode);
  k.GemeindeKz2 = k.GemeindeKz;
  return k;
}

// Takes the first record numbered 1, the same one AdresseAendern would replace.
std::optional<DienstgeberKopf> DienstgeberKopfLesen(std::string_view stem) {
  auto saetze = AdressenLesen(stem);
  if (!saetze) return std::nullopt;
  for (const auto& s : *saetze)
    if (s.NummerWert() == 1) return DienstgeberKopfAus(s);
  return DienstgeberKopfAus(InitDienstgeberDaten());
}

// Same wording as AdressMeldung gives for DateiFehlt; change both together.
std::string DienstgeberDatenFehltMeldung() { return "Dienstgeber-Daten nicht verfügbar!"; }


}  // namespace tessra
