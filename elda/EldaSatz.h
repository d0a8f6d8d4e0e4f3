#pragma once
// Record layer of every ELDA file: the record head, the header "00" and trailer "99" records,
// fixed-width fields, the folder "ELDA" and the own reference value of a notification.
//
// A file is built whole in memory as Windows-1252 bytes and only then written, under a
// temporary name that is renamed into place: a filing is complete or absent. Field widths count
// Windows-1252 characters (one byte each); a text with a character that the code page cannot
// hold is refused, never written garbled.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Uhr.h"
#include "store/AdresseBearb.h"
#include "store/FmxUtils.h"
#include "store/Dezimal.h"

namespace tessra {

// One kind of ELDA file.
struct EldaArt {
  std::string_view verfahren;  // procedure code in the header, "MB"
  std::string_view kopffeld;   // fixed head field of every record; empty: the employer's carrier code
  std::string_view version;    // layout version in the header
  size_t laenge;               // length of the header and trailer records
};

enum class EldaDateiArt { MBGM, Lohnzettel, Arbeitsstaette, LohnzettelSV, Versichertenmeldung };
// The kind with the values of the edition year (layout versions differ between 2022 and 2023).
EldaArt EldaArtFuer(EldaDateiArt art, int ausgabeJahr);

// What the header "00" carries besides the employer.
struct EldaVorsatzDaten {
  bool testdaten = false;       // "TM" in place of "DM"
  std::string startDatum;       // DDMMYYYY, the day the program was started
  std::string zeit;             // HHMMSS, the moment of the run
  std::string versionsDatum;    // the edition's version date
};

// Builds one ELDA file. Fields are appended in record order; each record begins with
// Satzkopf(), which also ends the record before it with CR LF. The trailer ends the file
// without a line end.
class EldaDatei {
 public:
  EldaDatei(const EldaArt& art, const DienstgeberKopf& dg);

  // Who the next fields belong to, for the refusal message ("Dienstnehmer 7 Muster").
  void Kontext(std::string wer) { kontext_ = std::move(wer); }

  void Satzkopf(std::string_view satzart);
  // Left-aligned, blank-filled, cut to `breite` characters; `feld` names it in a refusal.
  void Text(std::string_view utf8, size_t breite, std::string_view feld);
  // A text of the employer's data, as Text: a refusal names the employer, whichever
  // employee's record holds it, so it is said once for the whole file.
  void TextDesDienstgebers(std::string_view utf8, size_t breite, std::string_view feld);
  // Digits right-aligned, "0"-filled, cut to the first `breite` characters.
  void Zahl(std::string_view ziffern, size_t breite);
  void Zahl(int64_t wert, size_t breite);
  // Amount with `dezimalen` decimals, the separator dropped, "0"-filled; `mitVorzeichen`: a
  // negative value puts "-" in place of the first "0". Too wide gives blanks and a refusal.
  void Betrag(Dezimal wert, size_t breite, int dezimalen, bool mitVorzeichen, std::string_view feld);
  // Characters as they stand (fixed values, flags, blanks).
  void Literal(std::string_view zeichen);

  void Vorsatz(const EldaVorsatzDaten& v);
  void Nachsatz();

  void Reservieren(size_t bytes) { inhalt_.reserve(bytes); }
  int LaufendeNummer() const { return nummer_; }
  // Length of the record being built.
  size_t SatzLaenge() const { return inhalt_.size() - satzAnfang_; }
  const std::string& Inhalt() const { return inhalt_; }  // Windows-1252
  // Forgets what Inhalt() holds once the caller has written it out; only between records.
  void Leeren() {
    inhalt_.clear();
    satzAnfang_ = 0;
  }
  // Why the file must not be written (empty: it may).
  const std::vector<std::string>& Fehler() const { return fehler_; }
  // Refuses the file with this reason (the same reason, or the same `schluessel`, once).
  void Ablehnen(std::string text, std::string schluessel = {});
  // "Dienstnehmer 7 Muster", or "Dienstgeber" outside an employee, to begin a reason.
  std::string Wer() const { return kontext_.empty() ? std::string("Dienstgeber") : kontext_; }

 private:
  EldaArt art_;
  DienstgeberKopf dg_;
  std::string kontext_;
  std::string inhalt_;
  size_t satzAnfang_ = 0;
  int nummer_ = 0;
  std::vector<std::string> fehler_, schluessel_;
};

// The reasons of several files of one run, each said once, in order.
std::vector<std::string> FehlerZusammen(const std::vector<const EldaDatei*>& dateien);

// The folder "ELDA" of the data folder, created when missing. False when it cannot be made, or is
// a link or lies outside the data folder (then `meldung` says why).
bool EldaOrdnerAnlegen(const std::filesystem::path& datenordner, std::string& meldung);

// Writes the finished file under a temporary name in the same folder and renames it over the
// target; on failure the target is left as it was. False with a message when it failed.
bool EldaDateiSchreiben(const std::filesystem::path& ziel, std::string_view inhalt, std::string& meldung);

// Writes files that belong together as one set: every one under a temporary name beside its
// target first; only when all are written are they renamed over their targets, in order. A
// temporary file that cannot be written leaves every target as it was. A rename that still
// fails stops there, and the message names the files that were replaced and those that were not.
// False with that message when it failed.
bool EldaDateienSchreiben(const std::vector<std::pair<std::filesystem::path, std::string_view>>& dateien,
                          std::string& meldung);
// The same set for files too large to hold whole: each is written piece by piece under its
// temporary name; Ersetzen flushes them all and renames them over their targets in order, with
// the messages of EldaDateienSchreiben. Temporary files not renamed are removed when the set
// goes, so a set given up (a refused run) leaves every target as it was.
class EldaDateisatz {
 public:
  explicit EldaDateisatz(std::vector<std::filesystem::path> ziele);
  void Schreibe(size_t datei, std::string_view teil) { dateien_[datei]->Schreibe(teil); }
  bool Ersetzen(std::string& meldung);

 private:
  std::vector<std::filesystem::path> ziele_;
  std::vector<std::unique_ptr<TempDateiSchreiber>> dateien_;
};

// Year, month and day, and hour, minute and second, each without leading zeros, joined:
// 5 March 2022 09:04:07 gives "202235" and "947".
std::string DatumOhneNullen(const Zeitpunkt& u);
std::string ZeitOhneNullen(const Zeitpunkt& u);

// Own reference value of a notification: the name cut or filled with "-" to 10 characters,
// "-VR-" for an insured-person notification, the personnel number cut or "0"-filled to 4,
// then "-" + year, month, day and "-" + hour, minute, second, each without leading zeros.
// Family name Muster, number 7, 5 March 2022 09:04:07: "Muster----0007-202235-947".
std::string ReferenzwertBilden(std::string_view name, int32_t persNr, bool mitVR, const Zeitpunkt& uhr);

}  // namespace tessra
