/*
 * Keeps employee records in files of fixed-length records, with the personnel number as key.
 * Lookups go through the key index; changes scan the file instead, because they need the number of
 * matches and the place for an insert. Saving and inserting run through Aendernd, which opens,
 * scans, calls the given step and then updates the index, while deleting follows the same order by
 * itself. Two readers collect a whole file in one pass, and a last function turns a carrier code
 * into text.
 */
#include "store/Personal.h"

#include <algorithm>
#include <limits>

#include "store/Eingabe.h"
#include "store/Schluesselindex.h"

namespace tessra {
namespace {

constexpr size_t G = PersonalSatz::GROESSE;

int32_t NrVon(const uint8_t* d) { return I32An(d, PersonalSatz::PersNr_Offset); }

// Only the first of the four key parts is used. Every index call here must pass this same
// function, and a searched key must have zeros in the other three.
Satzschluessel IndexSchluessel(const uint8_t* d) { return {NrVon(d), 0, 0, 0}; }

// The last record with the number through the key index; false when unreadable or absent.
bool Finden(Satzdatei& d, int32_t nr, std::optional<size_t>& index) {
  // Unreadable and absent become the same false here. NummerVorhanden calls IndexSuchen directly
  // because it has to tell them apart.
  return IndexSuchen(d, IndexSchluessel, {nr, 0, 0, 0}, index) && index.has_value();
}

std::filesystem::path TempName(const std::string& stem) { return Dateiname(stem, "TMP"); }

// What one scan learns about a number. The positions hold only until the file is changed.
struct Lage {
  std::optional<size_t> letzterTreffer;  // index of the last record with the number
  size_t einfuegenBei = 0;               // behind the last record with a smaller number
  int anzahl = 0;
};

// Example: in a file with 3, 7, 7, 12 a search for 7 gives two matches, the last at index 2, and
// insert position 1. A search for 9 gives no match and position 3, just before the 12.
bool Suche(Satzdatei& d, int32_t nr, Lage& l) {
  return d.Durchlaufen([&](size_t i, const uint8_t* s) {
    int32_t n = NrVon(s);
    if (n == nr) {
      l.letzterTreffer = i;
      ++l.anzahl;
    } else if (n < nr) {
      l.einfuegenBei = i + 1;
    }
  });
}

Ergebnis Einfuegen(Satzdatei& d, const std::string& stem, const PersonalSatz& satz, const Lage& l,
                   bool bestaetigen) {
  if (satz.PersNr() == 0) {
    StoreMeldung(
        "Schlüssel mit Wert: 0 kann nicht angelegt werden! Drücken Sie bitte den Button [ Neu ] bevor Sie "
        "Daten eines neuen Dienstnehmers eingeben.");
    return Ergebnis::Abgelehnt;
  }
  // A number already in the file is refused without a message; the caller learns it only from the
  // result.
  if (l.anzahl > 0) return Ergebnis::Abgelehnt;
  if (!d.Einfuegen(TempName(stem), l.einfuegenBei, satz.Daten())) return IOFehlerMelden(d);
  if (bestaetigen) StoreMeldung("Datensatz wurde hinzugefügt!");
  return Ergebnis::Erledigt;
}

// Highest number + 1 of the open file; a file whose highest possible number is taken has none.
Ergebnis Naechste(Satzdatei& d, int32_t& nummer) {
  int32_t max = 0;
  if (!IndexHoechsterErster(d, IndexSchluessel, max)) return IOFehlerMelden(d);
  // Tested before the addition, because adding 1 to 2147483647 would overflow int32_t.
  if (max == std::numeric_limits<int32_t>::max()) {
    StoreMeldung("Es gibt keine nächste Personalnummer: Die höchste mögliche Nummer " + std::to_string(max) +
                 " ist bereits vergeben.");
    return Ergebnis::Abgelehnt;
  }
  nummer = max + 1;
  return Ergebnis::Erledigt;
}

// Common frame of the changing operations: open exclusively, busy message,
// locate the number.
template <class F>
Ergebnis Aendernd(const std::string& stem, const std::string& ext, int32_t nr, F&& weiter) {
  // The file stays open in this one object until the return, so nothing is reopened between the
  // scan, the step and the index update, and the positions in l fit the file that weiter changes.
  Satzdatei d(Dateiname(stem, ext), G, Satzdatei::Art::Aendern);
  if (!d.Offen()) return NichtOffenMelden(d);
  Lage l;
  if (!Suche(d, nr, l)) return IOFehlerMelden(d);
  Ergebnis e = weiter(d, l);
  // Runs whatever the step returned, so also after a refusal that wrote nothing.
  IndexNachAenderung(d, IndexSchluessel);
  return e;
}

// Over the last record with the number, else inserted in order.
Ergebnis ErsetzenOderEinfuegen(const std::string& stem, const std::string& ext, const PersonalSatz& satz,
                               bool bestaetigen) {
  return Aendernd(stem, ext, satz.PersNr(), [&](Satzdatei& d, const Lage& l) {
    // Only the last record with the number is overwritten; earlier ones with the same number stay
    // as they are. Number 0 can replace an existing record 0 but is never inserted.
    if (l.letzterTreffer)
      return d.Ersetzen(TempName(stem), *l.letzterTreffer, satz.Daten()) ? Ergebnis::Erledigt : IOFehlerMelden(d);
    return Einfuegen(d, stem, satz, l, bestaetigen);
  });
}

}  // namespace

bool SatzVorhanden(const std::string& stem, const std::string& ext, int32_t persNr) {
  Satzdatei d(Dateiname(stem, ext), G, Satzdatei::Art::Lesen);
  std::optional<size_t> index;
  return Finden(d, persNr, index);
}

bool SatzLesen(const std::string& stem, const std::string& ext, int32_t persNr, PersonalSatz& satz) {
  Satzdatei d(Dateiname(stem, ext), G, Satzdatei::Art::Lesen);
  std::optional<size_t> index;
  if (!Finden(d, persNr, index)) return false;
  // Read into a local record first, so the caller's satz is unchanged whenever the result is
  // false.
  PersonalSatz gelesen;
  if (!d.Lesen(*index, gelesen.Daten())) return false;
  satz = gelesen;
  return true;
}

Ergebnis SatzSpeichern(const std::string& stem, const std::string& ext, const PersonalSatz& satz) {
  return ErsetzenOderEinfuegen(stem, ext, satz, true);
}

Ergebnis SatzNeuSpeichern(const std::string& stem, const std::string& ext, PersonalSatz& satz) {
  return Aendernd(stem, ext, satz.PersNr(), [&](Satzdatei& d, const Lage& l) {
    // Number 0 is sent to Einfuegen on purpose, even if the file holds a record 0: it is refused
    // there with the message for the user.
    if (l.anzahl == 0 || satz.PersNr() == 0) return Einfuegen(d, stem, satz, l, true);
    // Taken meanwhile by someone else's new employee: never replaced, the next
    // free number instead, found under the same lock that the insert holds.
    int32_t naechste = 0;
    if (Ergebnis e = Naechste(d, naechste); e != Ergebnis::Erledigt) return e;
    // Both texts are made before the number is changed, because alt is still needed for the
    // comparison with the reference. Example: 57 is taken and the highest number is 60, so the
    // record is saved as 61.
    const std::string alt = std::to_string(satz.PersNr()), neu = std::to_string(naechste);
    StoreMeldung("Die Personalnummer " + alt + " wurde inzwischen vergeben. Der Dienstnehmer wird unter der Nummer " +
                 neu + " gespeichert.");
    // Changes the caller's own record, which is how the caller learns the new number.
    satz.SetzePersNr(naechste);
    // An ELDA reference that was only the number follows it.
    if (satz.Geburtsdaten() == alt) satz.SetzeGeburtsdaten(neu);
    // The scan result l belongs to the old number, and its matches would make Einfuegen refuse. A
    // fresh Lage has none, and the end of the file is the right place for a number above all
    // others.
    Lage hinten;
    hinten.einfuegenBei = d.Anzahl();
    return Einfuegen(d, stem, satz, hinten, true);
  });
}

// Differs from SatzSpeichern only when the number is missing: the insert is then not confirmed by
// a message. Replacing is silent in both.
Ergebnis SatzAendern(const std::string& stem, const std::string& ext, const PersonalSatz& satz) {
  return ErsetzenOderEinfuegen(stem, ext, satz, false);
}

Ergebnis SatzEinfuegen(const std::string& stem, const std::string& ext, const PersonalSatz& satz, bool bestaetigen) {
  return Aendernd(stem, ext, satz.PersNr(),
                  [&](Satzdatei& d, const Lage& l) { return Einfuegen(d, stem, satz, l, bestaetigen); });
}

// With loeschen false this only counts the matches and opens the file for reading. anzahl is 0 on
// every path that neither counted nor deleted a record.
Ergebnis SatzLoeschen(const std::string& stem, const std::string& ext, int32_t persNr, bool meldungZeigen,
                      int& anzahl, bool loeschen) {
  anzahl = 0;
  Satzdatei d(Dateiname(stem, ext), G, loeschen ? Satzdatei::Art::Aendern : Satzdatei::Art::Lesen);
  Lage l;
  // Asked before Offen, so a missing file gets the same message as an unknown number. The results
  // differ: Belegt here, Erledigt with a count of 0 below.
  if (d.Stand() == Satzdatei::Status::Fehlt) {
    StoreMeldung("Kein Dienstnehmer mit dieser PersonalNr vorhanden!");
    return Ergebnis::Belegt;
  }
  // Held past the wait, or not the user's to change: said as it is, never as a number not found.
  if (!d.Offen()) return NichtOffenMelden(d);
  if (!Suche(d, persNr, l)) return IOFehlerMelden(d);
  if (l.anzahl == 0) {
    StoreMeldung("Kein Dienstnehmer mit dieser PersonalNr vorhanden!");
    return Ergebnis::Erledigt;
  }
  anzahl = l.anzahl;
  if (!loeschen) return Ergebnis::Erledigt;
  // Leaves out every record with the number, not just the last, so the count from the scan is also
  // the number deleted.
  if (!d.Weglassen(TempName(stem), [&](const uint8_t* s) { return NrVon(s) == persNr; })) {
    anzahl = 0;
    return IOFehlerMelden(d);
  }
  IndexNachAenderung(d, IndexSchluessel);
  if (meldungZeigen) StoreMeldung("Dienstnehmer wurde gelöscht!");
  return Ergebnis::Erledigt;
}

Ergebnis NaechsteNummer(const std::string& stem, const std::string& ext, int32_t& nummer) {
  Satzdatei d(Dateiname(stem, ext), G, Satzdatei::Art::Lesen);
  if (!d.Offen()) {
    StoreMeldung(MELDUNG_DATEI_BELEGT);
    return Ergebnis::Belegt;
  }
  // The number is not reserved: the file is closed on return and somebody else may take it before
  // the record is saved. SatzNeuSpeichern deals with that case.
  return Naechste(d, nummer);
}

Ergebnis NummerVorhanden(const std::string& stem, const std::string& ext, int32_t persNr, bool& vorhanden) {
  Satzdatei d(Dateiname(stem, ext), G, Satzdatei::Art::Lesen);
  if (!d.Offen()) {
    StoreMeldung(MELDUNG_DATEI_BELEGT);
    return Ergebnis::Belegt;
  }
  std::optional<size_t> index;
  if (!IndexSuchen(d, IndexSchluessel, {persNr, 0, 0, 0}, index)) return IOFehlerMelden(d);
  // Set only together with Erledigt; after any other result the caller's variable still has its
  // old value.
  vorhanden = index.has_value();
  return Ergebnis::Erledigt;
}

std::string KrankenkasseText(const std::string& code) {
  static const std::pair<int, const char*> traeger[] = {
      {4, "Versicherungsanstalt des österreichischen Bergbaues"},
      {5, "Versicherungsanstalt der österreichischen Eisenbahnen"},
      {11, "Wiener Gebietskrankenkasse"},
      {12, "Niederösterreichische Gebietskrankenkasse"},
      {13, "Burgenländische Gebietskrankenkasse"},
      {14, "Oberösterreichische Gebietskrankenkasse"},
      {15, "Steiermärkische Gebietskrankenkasse"},
      {16, "Kärntner Gebietskrankenkasse"},
      {17, "Salzburger Gebietskrankenkasse"},
      {18, "Tiroler Gebietskrankenkasse"},
      {19, "Vorarlberger Gebietskrankenkasse"},
      {21, "Betriebskrankenkasse Austria Tabak"},
      {22, "Betriebskrankenkasse d. Wiener Verkehrsbetriebe"},
      {23, "Betriebskrankenkasse Semperit"},
      {24, "Betriebskrankenkasse Neusiedler"},
      {25, "Betriebskrankenkasse VOEST-ALPINE Donawitz"},
      {26, "Betriebskrankenkasse Zeltweg"},
      {27, "Betriebskrankenkasse Kindberg"},
      {28, "Betriebskrankenkasse Kapfenberg"},
      {74, "KFG \u2013 Kranken- und Unfallfürsorgeträger der OÖ Gemeinden"},
      {94, "Bundesrechenzentrum GmbH"},
  };
  std::string c = NurZiffern(code);
  // Leading zeros still name the carrier ("011"); a digit string too long for
  // a number names none.
  std::string ohneNullen = c.substr(std::min(c.find_first_not_of('0'), c.size()));
  const char* name = "(kein gültiger Code gespeichert)";
  // Codes of zeros only, or without digits, are empty here and count as 0, which matches no entry.
  // The limit of three digits also keeps stoi from throwing on a long string.
  if (ohneNullen.size() <= 3) {
    int n = ohneNullen.empty() ? 0 : std::stoi(ohneNullen);
    for (auto [nr, t] : traeger)
      if (nr == n) name = t;
  }
  // Shows the digits with their leading zeros: 011 is looked up as 11 but still printed as 011.
  return c + " - " + name;
}

std::optional<std::vector<std::pair<int32_t, std::string>>> PersonalNamenLesen(const std::string& stem,
                                                                                const std::string& ext) {
  Satzdatei d(Dateiname(stem, ext), G, Satzdatei::Art::Lesen);
  // nullopt means the file could not be opened or read; a file without records gives an empty list
  // instead.
  if (!d.Offen()) return std::nullopt;
  std::vector<std::pair<int32_t, std::string>> namen;
  namen.reserve(d.Anzahl());
  if (!d.Durchlaufen([&](size_t, const uint8_t* s) {
        namen.emplace_back(NrVon(s), TextAn(s, PersonalSatz::FamName_Offset, 50));
      }))
    return std::nullopt;
  return namen;
}

std::optional<std::vector<PersonalSatz>> PersonalSaetzeLesen(const std::string& stem, const std::string& ext) {
  Satzdatei d(Dateiname(stem, ext), G, Satzdatei::Art::Auswerten);
  if (!d.Offen()) return std::nullopt;
  std::vector<PersonalSatz> alle;
  alle.reserve(d.Anzahl());
  // A pass that fails midway drops what was gathered, so the caller never takes part of the staff
  // for the whole.
  if (!d.Durchlaufen([&](size_t, const uint8_t* s) { alle.emplace_back(s); })) return std::nullopt;
  return alle;
}

}  // namespace tessra
