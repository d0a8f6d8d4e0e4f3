#pragma once
// Store of the employee records <stem>.PER (callers pass DGKurzname and "PER").
// Every operation opens, scans from the first record to the last and closes;
// changes go through the temporary file <stem>.TMP (see Satzdatei.h).
#include <optional>
#include <string>
#include <vector>

#include "store/PersonalSatz.h"
#include "store/Satzdatei.h"

namespace tessra {

// Busy or missing file: false, no message.
bool SatzVorhanden(const std::string& stem, const std::string& ext, int32_t persNr);
// Found: true and the record copied out (the last one when several carry the
// number); otherwise `satz` is left as it was.
bool SatzLesen(const std::string& stem, const std::string& ext, int32_t persNr, PersonalSatz& satz);

// Replaces the record with the same number, or inserts it in order with the
// confirmation "Datensatz wurde hinzugefügt!".
Ergebnis SatzSpeichern(const std::string& stem, const std::string& ext, const PersonalSatz& satz);
// Saves a new employee under the number proposed for him. When that number was
// taken meanwhile (another user's new employee), that record is never replaced:
// the new one gets the next free number, under the same lock as the insert, the
// user is told ("Die Personalnummer 12 wurde inzwischen vergeben. Der
// Dienstnehmer wird unter der Nummer 13 gespeichert.") and `satz` carries it
// afterwards (with the ELDA reference, when that was only the number).
// Confirms with "Datensatz wurde hinzugefügt!".
Ergebnis SatzNeuSpeichern(const std::string& stem, const std::string& ext, PersonalSatz& satz);
// Replaces the last record with the record's number in place. When it is no
// longer there (deleted meanwhile) the record is inserted in order instead.
Ergebnis SatzAendern(const std::string& stem, const std::string& ext, const PersonalSatz& satz);
// Inserts behind the last record with a smaller number. Number 0 is refused
// with a message, an existing number silently.
Ergebnis SatzEinfuegen(const std::string& stem, const std::string& ext, const PersonalSatz& satz, bool bestaetigen);
// Counts the records with that number; with `loeschen` removes them all. None,
// or no file: "Kein Dienstnehmer mit dieser PersonalNr vorhanden!". A file held
// past the wait or not the user's to change: its cause (NichtOffenMelden), Belegt.
Ergebnis SatzLoeschen(const std::string& stem, const std::string& ext, int32_t persNr, bool meldungZeigen,
                      int& anzahl, bool loeschen);
// Highest PersNr + 1 (1 for an empty file). Busy, or the highest possible
// number taken: message, `nummer` unchanged.
Ergebnis NaechsteNummer(const std::string& stem, const std::string& ext, int32_t& nummer);
// Busy: message, `vorhanden` unchanged.
Ergebnis NummerVorhanden(const std::string& stem, const std::string& ext, int32_t persNr, bool& vorhanden);

// Code, " - " and the carrier's name: "15 - Steiermärkische Gebietskrankenkasse".
std::string KrankenkasseText(const std::string& code);

// Every employee record in file order, for reports and ELDA files; nullopt
// when the file is busy or missing; a file that ends in a torn record throws
// DateiUnvollstaendig.
std::optional<std::vector<PersonalSatz>> PersonalSaetzeLesen(const std::string& stem, const std::string& ext);

// Personnel number and family name of every employee in file order (the
// employee pick list); nullopt when the file is busy or missing.
std::optional<std::vector<std::pair<int32_t, std::string>>> PersonalNamenLesen(const std::string& stem,
                                                                                const std::string& ext);

// Texts of the stores.
inline constexpr const char* MELDUNG_DATEI_BELEGT = "Datei wird von einer anderen Anwendung verwendet";

}  // namespace tessra
