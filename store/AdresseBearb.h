#pragma once
// The employer master record (AdressSatz, 4,136 bytes) in <stem>.ADR, its small
// store, and the employer heading strings that reports and ELDA files print.
// Record number 1 is the employer; a fresh file holds one blank record (number 0).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/Satz.h"

namespace tessra {

inline constexpr size_t AdressSatzGroesse = 4136;
inline constexpr size_t AdressTextKapazitaet = 80;

class AdressSatz : public Satz {
 public:
  AdressSatz() : Satz(AdressSatzGroesse) {}
  explicit AdressSatz(const uint8_t* daten) : Satz(daten, AdressSatzGroesse) {}

  // Byte offsets of the fields (texts of capacity 80).
  enum Feld : size_t {
    Anrede = 4, Name = 166, Strasse = 409, Land = 490, Plz = 572, Ort = 576,
    Telefon1 = 657, Telefon2 = 738, Telefon3 = 819, Fax1 = 1062, Fax2 = 1143,
    VersTraegerCode = 1224, Bank = 1872, Blz = 1953, BankKonto = 2034, Notiz = 3087,
    Nummer = 3574,
  };

  std::string Text(Feld f) const { return Satz::Text(f, AdressTextKapazitaet); }
  bool SetzeText(Feld f, std::string_view wert) { return Satz::SetzeText(f, AdressTextKapazitaet, wert); }
  int32_t PlzWert() const { return I32(Plz); }
  void SetzePlz(int32_t wert) { SetzeI32(Plz, wert); }
  int16_t NummerWert() const { return I16(Nummer); }
  void SetzeNummer(int16_t wert) { SetzeI16(Nummer, wert); }
};

// The record's text fields in the order of the window's controls (Plz apart).
struct AdressFeldName {
  AdressSatz::Feld feld;
  const char* name;  // field name = control name without "Edit"/"ComboBox"
};
const std::vector<AdressFeldName>& AdressTextfelder();

// The blank template record (every field zero or empty, number 0).
AdressSatz InitDienstgeberDaten();

std::filesystem::path AdressDatei(std::string_view stem);

// Outcome of a store change.
enum class AdressErgebnis { Gespeichert, DateiFehlt, NummerNull, SchonVorhanden, Fehler };
// The message a caller shows for an outcome ("" for none); for Fehler the cause
// of this thread's last failed change (busy, full disk, no permission, ...).
std::string AdressMeldung(AdressErgebnis e);

// Reads every record of the file; nullopt when it is missing or unreadable. A
// trailing partial record is ignored.
std::optional<std::vector<AdressSatz>> AdressenLesen(std::string_view stem);

// True when a record with that number exists (false for a missing file).
bool AdresseVorhanden(std::string_view stem, int16_t nummer);
// Replaces the record with the record's number; one that has gone meanwhile is
// inserted in order. The file is rewritten through <stem>.TMD and a rename.
// Both changes hold the file's lock from the read to the rename, as the other
// stores do (a file someone holds past the wait: Fehler).
AdressErgebnis AdresseAendern(std::string_view stem, const AdressSatz& satz);
// Inserts in ascending number order (numbers as unsigned 16-bit values).
AdressErgebnis AdresseNeu(std::string_view stem, const AdressSatz& satz);

// The employer heading that reports and ELDA files print, from record 1.
struct DienstgeberKopf {
  std::string Anrede, Name, Strasse, Land, PLZ, Ort, Telefon, EMail;
  std::string BeitragskontoNr, SteuerNr, VersTraegerName, FinanzamtNr, FinanzamtNr2, DVRNr, DVRNr2;
  std::string GemeindeKz, GemeindeKz2, UebermittlerStNr, VersTraegerCode;
};
// The heading held by one employer record (PLZ as digits, "0" when blank).
DienstgeberKopf DienstgeberKopfAus(const AdressSatz& satz);
// Record 1 of <stem>.ADR as a heading; nullopt when the file is missing or
// unreadable. A file without record 1 gives the blank template's heading.
std::optional<DienstgeberKopf> DienstgeberKopfLesen(std::string_view stem);

// The message the user gets when the heading could not be loaded.
std::string DienstgeberDatenFehltMeldung();

}  // namespace tessra
