/*
 * Assembles fixed-width ELDA records in a byte buffer and puts finished files in place. Satzkopf
 * closes the record before it, marks where the new one begins and counts it; the field methods
 * then append behind that mark, and header and trailer are padded from it. A value that cannot be
 * written does not stop the building: its reason collects through Ablehnen, so the caller has to
 * look at Fehler() before writing. Files that belong together are first completed under temporary
 * names and then renamed in order.
 */
#include "elda/EldaSatz.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <utility>

#include "platform/Dateizugriff.h"
#include "platform/Text1252.h"
#include "store/Eingabe.h"
#include "store/Feldformate.h"
#include "store/FmxUtils.h"

namespace tessra {

// The edition year only moves two versions: 2022 gives "24" and "01" for Lohnzettel and
// Versichertenmeldung, 2023 gives "25" and "02".
EldaArt EldaArtFuer(EldaDateiArt art, int ausgabeJahr) {
  bool ab2023 = ausgabeJahr >= 2023;
  switch (art) {
    case EldaDateiArt::MBGM: return {"MB", "", "02", 326};
    case EldaDateiArt::Lohnzettel: return {"LF", "94", ab2023 ? "25" : "24", 1100};
    case EldaDateiArt::Arbeitsstaette: return {"AD", "ST", "02", 300};
    case EldaDateiArt::LohnzettelSV: return {"BG", "", "10", 450};
    case EldaDateiArt::Versichertenmeldung: return {"VR", "", ab2023 ? "02" : "01", 619};
  }
  // Reached only by a value outside the enumeration: texts empty, length 0.
  return {};
}

// The employer is copied, but the texts in `art` are views: what they point to must outlive the
// builder, as the literals of EldaArtFuer do.
EldaDatei::EldaDatei(const EldaArt& art, const DienstgeberKopf& dg) : art_(art), dg_(dg) {
  // The serial number is a number field of 7: a longer one would be cut to another employer's.
  std::string dvr = NurZiffernLeer(dg_.DVRNr2);
  if (dvr.size() > 7)
    Ablehnen("Die DVR- bzw. Elda-Seriennummer des Dienstgebers (" + dg_.DVRNr2 +
           ") hat mehr als 7 Ziffern. Bitte korrigieren Sie die Dienstgeber-Daten.");
}

void EldaDatei::Ablehnen(std::string text, std::string schluessel) {
  // Must come before the moves below, while `text` still holds the reason.
  if (schluessel.empty()) schluessel = text;
  for (const std::string& k : schluessel_)
    if (k == schluessel) return;
  // Both lists grow together; for a repeated key the first text stays.
  schluessel_.push_back(std::move(schluessel));
  fehler_.push_back(std::move(text));
}

// Compares the texts themselves, since the keys stay inside each file.
std::vector<std::string> FehlerZusammen(const std::vector<const EldaDatei*>& dateien) {
  std::vector<std::string> alle;
  for (const EldaDatei* d : dateien)
    for (const std::string& f : d->Fehler())
      if (std::find(alle.begin(), alle.end(), f) == alle.end()) alle.push_back(f);
  return alle;
}

void EldaDatei::Satzkopf(std::string_view satzart) {
  // Asks the count, not the buffer: after Leeren() the buffer is empty, yet the record already
  // handed out still needs its line end.
  if (nummer_ > 0) inhalt_ += "\r\n";
  // Set behind the CR LF, so SatzLaenge() leaves the line end out.
  satzAnfang_ = inhalt_.size();
  ++nummer_;
  Literal(satzart.substr(0, 2));
  Zahl(nummer_, 7);
  Literal("ED");
  Zahl(NurZiffernLeer(dg_.DVRNr2), 7);
  if (art_.kopffeld.empty())
    TextDesDienstgebers(dg_.VersTraegerCode, 2, "Versicherungsträger Code (ELDA) des Dienstgebers");
  else
    Literal(art_.kopffeld);
}

// The whole text is judged before the cut, so an unwritable character beyond `breite` refuses the
// file too.
void EldaDatei::Text(std::string_view utf8, size_t breite, std::string_view feld) {
  bool verlustfrei = true;
  std::string t = Nach1252(utf8, &verlustfrei);
  // One reason per field of one owner: the employer's street split into street and number is
  // still the one street.
  if (!verlustfrei)
    Ablehnen(Wer() + ": Das Feld " + std::string(feld) + " (" + std::string(utf8) +
                 ") enthält Zeichen, die in der ELDA-Datei nicht darstellbar sind.",
             Wer() + "\n" + std::string(feld));
  // Cuts or fills; after the conversion one byte is one character.
  t.resize(breite, ' ');
  inhalt_ += t;
}

// With the context empty, Wer() says "Dienstgeber", so the same bad field met in the records of
// employees 7 and 8 has one key and one reason.
void EldaDatei::TextDesDienstgebers(std::string_view utf8, size_t breite, std::string_view feld) {
  std::string wer = std::exchange(kontext_, std::string());
  Text(utf8, breite, feld);
  kontext_ = std::move(wer);
}

// A cut keeps the leading digits and records no reason: width 4 makes "0042" of "42" and "1234" of
// "12345". Empty text gives zeros.
void EldaDatei::Zahl(std::string_view ziffern, size_t breite) {
  if (ziffern.size() >= breite)
    inhalt_ += ziffern.substr(0, breite);
  else
    inhalt_ += std::string(breite - ziffern.size(), '0') + std::string(ziffern);
}

void EldaDatei::Zahl(int64_t wert, size_t breite) { Zahl(std::to_string(wert < 0 ? -wert : wert), breite); }

// The reason holds owner, amount and field, so two different amounts too wide for one field are
// reported separately.
void EldaDatei::Betrag(Dezimal wert, size_t breite, int dezimalen, bool mitVorzeichen, std::string_view feld) {
  bool ueberlauf = false;
  inhalt_ += mitVorzeichen ? ZahlFeld(wert, int(breite), dezimalen, &ueberlauf)
                           : ZahlFeldOhneVorzeichen(wert, int(breite), dezimalen, &ueberlauf);
  if (ueberlauf)
    Ablehnen(Wer() + ": Der Betrag " + wert.Text(2) +
           " passt nicht in das Feld " + std::string(feld) + ".");
}

// Neither converted nor measured: the caller passes Windows-1252 bytes of the right width.
void EldaDatei::Literal(std::string_view zeichen) { inhalt_ += zeichen; }

void EldaDatei::Vorsatz(const EldaVorsatzDaten& v) {
  Kontext("");
  Satzkopf("00");
  Literal(v.testdaten ? "TM" : "DM");
  Literal(art_.verfahren);
  Literal("      ");
  Zahl(v.startDatum, 8);
  Zahl(v.zeit, 6);
  Text(dg_.Name, 45, "Name des Dienstgebers");
  Literal("A  ");
  Text(dg_.PLZ, 7, "Postleitzahl des Dienstgebers");
  Text(dg_.Ort, 20, "Ort des Dienstgebers");
  Text(dg_.Strasse, 30, "Straße des Dienstgebers");
  Literal(art_.version);
  Text(dg_.Telefon, 20, "Telefon des Dienstgebers");
  Text(v.versionsDatum, 70, "Programmversion");
  // The fields above take 241 bytes, so even the shortest length, 300, leaves blanks to fill.
  inhalt_.resize(satzAnfang_ + art_.laenge, ' ');
}

void EldaDatei::Nachsatz() {
  Kontext("");
  Satzkopf("99");
  // Satzkopf has already counted the trailer: header, two records and trailer give "000004".
  Zahl(nummer_, 6);
  inhalt_.resize(satzAnfang_ + art_.laenge, ' ');
}

bool EldaOrdnerAnlegen(const std::filesystem::path& datenordner, std::string& meldung) {
  return AusgabeOrdnerAnlegen(datenordner, "ELDA", meldung);
}

bool EldaDateiSchreiben(const std::filesystem::path& ziel, std::string_view inhalt, std::string& meldung) {
  if (DateiSicherErsetzen(ziel, inhalt)) return true;
  meldung = "Die Datei " + ziel.string() + " kann nicht geschrieben werden (" + FehlerGrund(errno) +
            "). Eine frühere Datei bleibt unverändert.";
  return false;
}

namespace {

// Appended to the full name, so "x.LF" and "x.ADR" get different temporary names; the same folder
// keeps the rename within one file system.
std::filesystem::path TempName(const std::filesystem::path& ziel) {
  std::filesystem::path t = ziel;
  t += ".tmp";
  return t;
}

// Takes the half-open range from `von` up to, not including, `bis`.
std::string Namen(const std::vector<std::filesystem::path>& ziele, size_t von, size_t bis) {
  std::string n;
  for (size_t i = von; i < bis; ++i) n += (n.empty() ? "" : ", ") + ziele[i].filename().string();
  return n;
}

}  // namespace

bool EldaDateienSchreiben(const std::vector<std::pair<std::filesystem::path, std::string_view>>& dateien,
                          std::string& meldung) {
  std::vector<std::filesystem::path> ziele;
  for (const auto& d : dateien) ziele.push_back(d.first);
  EldaDateisatz satz(ziele);
  for (size_t i = 0; i < dateien.size(); ++i) satz.Schreibe(i, dateien[i].second);
  return satz.Ersetzen(meldung);
}

// Target and writer share an index, which is also the `datei` of Schreibe.
EldaDateisatz::EldaDateisatz(std::vector<std::filesystem::path> ziele) : ziele_(std::move(ziele)) {
  for (const std::filesystem::path& z : ziele_) dateien_.push_back(std::make_unique<TempDateiSchreiber>(TempName(z), z));
}

// Ends the set: the writers are gone afterwards, so Schreibe must not follow.
bool EldaDateisatz::Ersetzen(std::string& meldung) {
  for (size_t i = 0; i < ziele_.size(); ++i) {
    // A link, pipe or folder at any of the names: refused (with its message) before any is replaced.
    if (ErsetzbareDatei(ziele_[i]) && dateien_[i]->Abschliessen()) continue;
    // Saved at once, because the unlink calls can overwrite errno.
    const int fehler = errno;
    for (size_t k = 0; k < i; ++k) ::unlink(TempName(ziele_[k]).c_str());  // closed already
    dateien_.clear();  // removes the ones still open
    meldung = "Die Datei " + ziele_[i].string() + " kann nicht geschrieben werden (" + FehlerGrund(fehler) +
              "). Keine der Dateien " +
              Namen(ziele_, 0, ziele_.size()) + " wurde ersetzt; frühere Dateien bleiben unverändert.";
    return false;
  }
  dateien_.clear();  // all closed: nothing left to remove
  for (size_t i = 0; i < ziele_.size(); ++i) {
    if (::rename(TempName(ziele_[i]).c_str(), ziele_[i].c_str()) == 0) {
      UmbenennungSichern(ziele_[i]);
      continue;
    }
    const int fehler = errno;
    // Starts at the failed file: if the second of three fails, the first stays replaced and the
    // temporary files of the other two go.
    for (size_t k = i; k < ziele_.size(); ++k) ::unlink(TempName(ziele_[k]).c_str());
    meldung = "Die Datei " + ziele_[i].string() + " konnte nicht ersetzt werden (" + FehlerGrund(fehler) + "). " +
              (i == 0 ? std::string("Ersetzt wurde keine Datei.") : "Ersetzt wurden: " + Namen(ziele_, 0, i) + ".") +
              " Nicht ersetzt wurden (frühere Dateien bleiben unverändert): " + Namen(ziele_, i, ziele_.size()) + ".";
    return false;
  }
  return true;
}

std::string DatumOhneNullen(const Zeitpunkt& u) {
  return std::to_string(u.jahr) + std::to_string(u.monat) + std::to_string(u.tag);
}
std::string ZeitOhneNullen(const Zeitpunkt& u) {
  return std::to_string(u.stunde) + std::to_string(u.minute) + std::to_string(u.sekunde);
}

// With `mitVR` the example of the header becomes "Muster-----VR-0007-202235-947".
std::string ReferenzwertBilden(std::string_view name, int32_t persNr, bool mitVR, const Zeitpunkt& u) {
  return Auffuellen(name, 10, true, '-') + (mitVR ? "-VR-" : "") + Auffuellen(std::to_string(persNr), 4, false, '0') +
         "-" + DatumOhneNullen(u) + "-" + ZeitOhneNullen(u);
}

}  // namespace tessra
