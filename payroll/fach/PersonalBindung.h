#pragma once
// The employee shown in the employee window, between the window's fields and
// the employee record: both directions, the defaults of a new employee, the
// pick-list entries and the social-insurance number check. Field names are
// the window's control names.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "payroll/fach/Formularfelder.h"
#include "payroll/fach/Rueckfragen.h"
#include "store/PersonalSatz.h"

namespace tessra {

inline constexpr const char* kGruppeVierZeichen = "Geben Sie bitte eine Beschäftigtengruppe mit 4 Zeichen ein.";

struct DNAusFormular {
  PersonalSatz satz;
  // The employment group is not one of the rate table: not to be saved (the
  // message has been shown).
  bool gruppeAbgelehnt = false;
  // LandarbFreiEdit held a value and was reset to "0" (the window marks it).
  bool landarbFreiZurueckgesetzt = false;
};

// The window's employee fields on top of `basis`, the employee's own stored
// record (or a new one), whose reserved bytes are kept. Writes back into the
// fields what the record got by a rule (Geburtsdaten, LandarbFrei). An empty
// number field counts as 0; a text that is no number throws Konvertierungsfehler.
// `gruppeBekannt` tells whether an employment group has rates.
DNAusFormular DNDatenAusFormular(Formularfelder& felder, const PersonalSatz& basis,
                                 const std::function<bool(std::string_view)>& gruppeBekannt, Rueckfragen& rueckfragen);

// The first of the employee's texts that the record cannot hold (a character
// Windows-1252 has no place for, or more characters than its field holds): its
// control and the message naming the field and the character or the length.
// Checked before anything is saved.
std::optional<TextAbgelehnt> DNTextePruefen(const Formularfelder& felder);
// The employee window's texts that go into the employee record, with the
// characters each field of the record holds (the window lets no more be typed).
std::vector<Textfeld> DNTextfelder();

// A stored employee into the window's fields (A07..Z10 ticked exactly where
// the character is "1").
void DNInFormular(const PersonalSatz& satz, Formularfelder& felder);

// Fields of a new employee with the next free number; the payroll fields are
// reset by the caller. "ArtDesLohnzettelsEdit" keeps its text.
void NeuerDNVorbelegen(Formularfelder& felder, int32_t naechsteNummer);

// The window's fields that the employee record is made of (the personnel
// number aside): what a save stores and a load shows.
std::vector<std::string> DNFeldnamen();

// "Huber | Nr. 12"
std::string PersonalListenEintrag(int32_t persNr, const std::string& famName);
// The number behind "| Nr. " in a pick-list text; nullopt when there is none.
std::optional<int32_t> NummerAusListentext(std::string_view text);

// Austrian social-insurance number: empty, "0000" and the date of birth
// (0000TTMMJJ), or ten digits whose fourth is the check digit of the others.
bool SVNummerPruefen(std::string_view text);

inline constexpr const char* kSVNrDNFalsch =
    "SV-Nummer des DN ist falsch. Geben Sie eine korrekte SV-Nr oder 4 Nullen + Geburtsdatum (0000TTMMJJ) ein.";
inline constexpr const char* kSVNrPartnerFalsch =
    "SV-Nummer Partner ist falsch. Geben Sie eine korrekte SV-Nr oder 4 Nullen + Geburtsdatum (0000TTMMJJ) ein.";
inline constexpr const char* kOhneFamilienname = "Dienstnehmer ohne Familienname kann nicht gespeichert werden!";

}  // namespace tessra
