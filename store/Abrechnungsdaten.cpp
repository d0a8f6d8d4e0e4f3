/*
 * Stores, finds, counts and deletes payroll runs in a file of fixed-length records, each call
 * opening its own Satzdatei and reporting its own failures where it reports at all. The three
 * changes check the key before the file is opened; saving and replacing then scan it on the same
 * open Satzdatei that makes the change, so a found position still fits. After a successful change
 * the key index is told, because single reads and the yearly list look runs up through it. The
 * other lists and counts walk the whole file and test raw record bytes.
 */
#include "store/Abrechnungsdaten.h"

#include <set>

#include "store/Personal.h"
#include "store/Schluesselindex.h"

namespace tessra {
namespace {

// Record length for opening the run file; the personnel file has its own.
constexpr size_t G = AbrechnungsSatz::GROESSE;

// Reads the key straight from the raw bytes, so a scan need not build an AbrechnungsSatz for every
// record it passes.
AbrechnungsSchluessel SchluesselVon(const uint8_t* d) {
  return {I32An(d, AbrechnungsSatz::PersNr_Offset), I32An(d, AbrechnungsSatz::Monat_Offset),
          I32An(d, AbrechnungsSatz::Jahr_Offset), I32An(d, AbrechnungsSatz::Teilabrechnung_Offset)};
}

// The order of the four parts is a contract: Finden builds its search key in the same order, and
// AbrechnungenDesJahres relies on PersNr being first and Jahr being k[2]. Reordering here means
// changing both.
Satzschluessel IndexSchluessel(const uint8_t* d) {
  AbrechnungsSchluessel k = SchluesselVon(d);
  return {k.PersNr, k.Monat, k.Jahr, k.Teilabrechnung};
}

// The last run of the key through the key index; false when unreadable or absent.
bool Finden(Satzdatei& d, const AbrechnungsSchluessel& k, std::optional<size_t>& index) {
  // A successful search may still leave index empty, which means the key is absent. Both cases
  // become false, so a caller may dereference index after true.
  return IndexSuchen(d, IndexSchluessel, {k.PersNr, k.Monat, k.Jahr, k.Teilabrechnung}, index) &&
         index.has_value();
}

std::filesystem::path TempName(const std::string& stem) { return Dateiname(stem, "TMA"); }

// Last match of the key and whether the run before a partial run exists.
struct Lage {
  // Record position as Durchlaufen counts it; empty when no record has the key.
  std::optional<size_t> letzterTreffer;
  bool vorgaengerDa = false;
};

// Answers both questions in one pass. False means the scan broke off, and l may then be half
// filled and must not be used.
bool Suche(Satzdatei& d, const AbrechnungsSchluessel& k, Lage& l) {
  AbrechnungsSchluessel vor = k;
  // For run 0, vor stays equal to k, so the test in the scan repeats the > 0 condition; otherwise
  // a stored run 0 would count as its own predecessor.
  if (k.Teilabrechnung > 0) vor.Teilabrechnung = k.Teilabrechnung - 1;  // (else no predecessor is looked for)
  return d.Durchlaufen([&](size_t i, const uint8_t* s) {
    AbrechnungsSchluessel sk = SchluesselVon(s);
    // Overwritten at each match with no early exit: matches at positions 3 and 7 leave 7, the
    // duplicate that counts.
    if (sk == k) l.letzterTreffer = i;
    if (k.Teilabrechnung > 0 && sk == vor) l.vorgaengerDa = true;
  });
}

// A key a run can have; anything else is refused before it is used.
bool SchluesselImBereich(const AbrechnungsSchluessel& k) {
  return k.PersNr >= 1 && 1 <= k.Monat && k.Monat <= 12 && 1 <= k.Jahr && k.Jahr <= 9999 && 0 <= k.Teilabrechnung &&
         k.Teilabrechnung <= 31;
}

// Called before a Satzdatei exists, so a refused key never touches the file.
Ergebnis SchluesselAblehnen() {
  StoreMeldung(
      "Diese Abrechnung wurde nicht gespeichert: Der Schlüssel ist ungültig (Personalnummer ab 1, Monat 1 bis 12, "
      "Jahr 1 bis 9999, Teilabrechnung 0 bis 31).");
  return Ergebnis::Abgelehnt;
}

// The index must come from a scan of this same open d. On failure the key index is not told of any
// change.
Ergebnis Ersetzen(Satzdatei& d, const std::string& stem, const AbrechnungsSatz& satz, size_t index) {
  if (!d.Ersetzen(TempName(stem), index, satz.Daten())) return IOFehlerMelden(d);
  IndexNachAenderung(d, IndexSchluessel);
  return Ergebnis::Erledigt;
}

// Makes no search for the key: whoever calls this has decided that a duplicate is acceptable or
// cannot occur.
Ergebnis Anhaengen(Satzdatei& d, const AbrechnungsSatz& satz) {
  if (!d.Anhaengen(satz.Daten())) return IOFehlerMelden(d);
  IndexNachAenderung(d, IndexSchluessel);
  return Ergebnis::Erledigt;
}

// The shared scheme of the three deletions.
Ergebnis Loeschen(const std::string& stem, const std::string& ext, const std::function<bool(const uint8_t*)>& passt,
                  bool loeschen, int& anzahl, const char* nichtGefunden) {
  // Zeroed first and set again only at the very end, so every early return, a failed rewrite
  // included, reports 0.
  anzahl = 0;
  // A mere count opens the file for reading only; the change mode is requested just for real
  // deletions.
  Satzdatei d(Dateiname(stem, ext), G, loeschen ? Satzdatei::Art::Aendern : Satzdatei::Art::Lesen);
  // Tested ahead of Offen so that a missing file gets the caller's own text, or silence with
  // nullptr, instead of the message from NichtOffenMelden.
  if (d.Stand() == Satzdatei::Status::Fehlt) {
    if (nichtGefunden) StoreMeldung(nichtGefunden);
    return Ergebnis::Belegt;
  }
  // Held past the wait, or not the user's to change: said as it is, never as records not found.
  if (!d.Offen()) return NichtOffenMelden(d);
  // Counting first avoids rewriting the file when nothing matches. The same passt then picks the
  // records to drop, so it must give the same answer for the same record in both passes.
  int n = 0;
  if (!d.Durchlaufen([&](size_t, const uint8_t* s) { n += passt(s) ? 1 : 0; })) return IOFehlerMelden(d);
  // No match in a readable file is Erledigt with count 0, whereas the missing file above is
  // Belegt.
  if (n == 0) {
    if (nichtGefunden) StoreMeldung(nichtGefunden);
    return Ergebnis::Erledigt;
  }
  if (loeschen && !d.Weglassen(TempName(stem), passt)) return IOFehlerMelden(d);
  if (loeschen) IndexNachAenderung(d, IndexSchluessel);
  anzahl = n;
  return Ergebnis::Erledigt;
}

}  // namespace

bool AbrechnungVorhanden(const std::string& stem, const std::string& ext, int32_t persNr, int32_t monat,
                         int32_t jahr, int32_t teilabrechnung) {
  Satzdatei d(Dateiname(stem, ext), G, Satzdatei::Art::Lesen);
  std::optional<size_t> index;
  return Finden(d, {persNr, monat, jahr, teilabrechnung}, index);
}

bool AbrechnungLesen(const std::string& stem, const std::string& ext, int32_t persNr, int32_t monat, int32_t jahr,
                     int32_t teilabrechnung, AbrechnungsSatz& satz) {
  Satzdatei d(Dateiname(stem, ext), G, Satzdatei::Art::Lesen);
  std::optional<size_t> index;
  if (!Finden(d, {persNr, monat, jahr, teilabrechnung}, index)) return false;
  // Read into a local record first, so a failed read cannot leave the caller's satz half
  // overwritten.
  AbrechnungsSatz gelesen;
  if (!d.Lesen(*index, gelesen.Daten())) return false;
  satz = gelesen;
  return true;
}

Ergebnis AbrechnungSpeichern(const std::string& stem, const std::string& ext, const AbrechnungsSatz& satz,
                             bool ersetzen) {
  AbrechnungsSchluessel k = AbrechnungsSchluessel::Von(satz);
  if (!SchluesselImBereich(k)) return SchluesselAblehnen();
  Satzdatei d(Dateiname(stem, ext), G, Satzdatei::Art::Aendern);
  if (!d.Offen()) return NichtOffenMelden(d);
  Lage l;
  if (!Suche(d, k, l)) return IOFehlerMelden(d);
  // Only the direct predecessor is required: with runs 0 and 1 stored, run 3 is refused because 2
  // is absent. This comes before the choice to replace, so even an existing run 3 cannot be
  // replaced once run 2 is gone.
  if (k.Teilabrechnung > 0 && !l.vorgaengerDa) {
    StoreMeldung("A C H T U N G: Diese Abrechnung wurde nicht gespeichert! Vor dieser Teilabrechnung mit der Nr. " +
                 std::to_string(k.Teilabrechnung) +
                 " sind noch Teilabrechnungsnummern frei. Wählen Sie die erste freie Nummer und klicken dann auf "
                 "speichern!");
    return Ergebnis::Abgelehnt;
  }
  // Without ersetzen an existing key gets a second record at the end, which later reads prefer as
  // the last match.
  if (ersetzen && l.letzterTreffer) return Ersetzen(d, stem, satz, *l.letzterTreffer);
  return Anhaengen(d, satz);
}

// Unlike AbrechnungSpeichern, this ignores vorgaengerDa, so a partial run is written even if the
// one before it is absent.
Ergebnis AbrechnungErsetzen(const std::string& stem, const std::string& ext, const AbrechnungsSatz& satz) {
  if (!SchluesselImBereich(AbrechnungsSchluessel::Von(satz))) return SchluesselAblehnen();
  Satzdatei d(Dateiname(stem, ext), G, Satzdatei::Art::Aendern);
  if (!d.Offen()) return NichtOffenMelden(d);
  Lage l;
  if (!Suche(d, AbrechnungsSchluessel::Von(satz), l)) return IOFehlerMelden(d);
  if (!l.letzterTreffer) return Anhaengen(d, satz);  // deleted meanwhile
  return Ersetzen(d, stem, satz, *l.letzterTreffer);
}

// Looks for neither an existing run nor a predecessor; repeated calls with one record add
// duplicates.
Ergebnis AbrechnungAnhaengen(const std::string& stem, const std::string& ext, const AbrechnungsSatz& satz) {
  if (!SchluesselImBereich(AbrechnungsSchluessel::Von(satz))) return SchluesselAblehnen();
  Satzdatei d(Dateiname(stem, ext), G, Satzdatei::Art::Aendern);
  if (!d.Offen()) return NichtOffenMelden(d);
  return Anhaengen(d, satz);
}

Ergebnis AbrechnungLoeschen(const std::string& stem, const std::string& ext, int32_t persNr, int32_t monat,
                            int32_t jahr, int32_t teilabrechnung, bool loeschen, int& anzahl, bool meldungZeigen) {
  AbrechnungsSchluessel k{persNr, monat, jahr, teilabrechnung};
  // No range check is needed here: a key outside the ranges simply matches nothing unless such a
  // record is stored.
  Ergebnis e = Loeschen(
      stem, ext, [&](const uint8_t* s) { return SchluesselVon(s) == k; }, loeschen, anzahl,
      "Keine Datensätze mit diesem Schlüssel gefunden!");
  // The success message needs all four conditions; a count with loeschen false must not claim a
  // deletion.
  if (e == Ergebnis::Erledigt && anzahl > 0 && loeschen && meldungZeigen)
    StoreMeldung("Datensatz(sätze) wurde(n) gelöscht!");
  return e;
}

Ergebnis AbrechnungenDNLoeschen(const std::string& stem, const std::string& ext, int32_t persNr, bool meldungZeigen,
                                int& anzahl, bool loeschen) {
  // With nullptr a missing file and an employee without runs both stay silent; the caller tells
  // them apart by Belegt and Erledigt.
  Ergebnis e = Loeschen(
      stem, ext, [&](const uint8_t* s) { return I32An(s, AbrechnungsSatz::PersNr_Offset) == persNr; }, loeschen,
      anzahl, nullptr);
  if (e == Ergebnis::Erledigt && anzahl > 0 && loeschen && meldungZeigen)
    StoreMeldung("Abrechnungsdaten wurden gelöscht!");
  return e;
}

Ergebnis AbrechnungenLoeschenBis(const std::string& stem, const std::string& ext, int32_t grenze,
                                 bool meldungZeigen, int& anzahl, bool loeschen) {
  Ergebnis e = Loeschen(
      stem, ext,
      [&](const uint8_t* s) {
        // March 2024 gives 2024 * 100 + 3 = 202403, so a grenze of 202403 includes that month. The
        // product is formed in 64 bits because Jahr comes unchecked from the file: 30000000 * 100
        // would overflow 32 bits.
        int64_t periode = int64_t(I32An(s, AbrechnungsSatz::Jahr_Offset)) * 100 + I32An(s, AbrechnungsSatz::Monat_Offset);
        return periode <= grenze;
      },
      loeschen, anzahl, nullptr);
  if (e == Ergebnis::Erledigt && anzahl > 0 && loeschen && meldungZeigen)
    StoreMeldung(std::to_string(anzahl) + " Abrechnungsdaten wurden gelöscht!");
  return e;
}

// Returns 0 both for no matching employee and for a failure; only the message shown separates the
// two. Both files are opened before the first scan begins.
int AnzahlDNmitAbrechnung(const std::string& stem, const std::string& ext, int32_t monatVon, int32_t monatBis,
                          int32_t jahr, int32_t persNr, int32_t kostenstelle) {
  Satzdatei abr(Dateiname(stem, ext), G, Satzdatei::Art::Lesen);
  if (!abr.Offen()) {
    StoreMeldung("Abrechnungsdatei wird gerade verwendet");
    return 0;
  }
  Satzdatei per(Dateiname(stem, "PER"), PersonalSatz::GROESSE, Satzdatei::Art::Lesen);
  if (!per.Offen()) {
    StoreMeldung("Personaldatei wird gerade verwendet");
    return 0;
  }
  // One pass over the runs instead of one per employee.
  std::set<int32_t> mitLauf;
  // The set keeps each number once, so an employee with runs in January, February and March still
  // counts as one.
  bool ok = abr.Durchlaufen([&](size_t, const uint8_t* s) {
    int32_t m = I32An(s, AbrechnungsSatz::Monat_Offset);
    if (I32An(s, AbrechnungsSatz::Jahr_Offset) == jahr && monatVon <= m && m <= monatBis)
      mitLauf.insert(I32An(s, AbrechnungsSatz::PersNr_Offset));
  });
  if (!ok) {
    IOFehlerMelden(abr);
    return 0;
  }
  int anzahl = 0;
  ok = per.Durchlaufen([&](size_t, const uint8_t* s) {
    int32_t nr = I32An(s, PersonalSatz::PersNr_Offset);
    // The cheap filters come first; the run lookup is made only for employees who pass them.
    if (persNr != 0 && nr != persNr) return;
    if (kostenstelle != 0 && I32An(s, PersonalSatz::Kostenstelle_Offset) != kostenstelle) return;
    if (s[PersonalSatz::DNabgemeldet_Offset] != 0) return;
    if (mitLauf.count(nr)) ++anzahl;
  });
  if (!ok) {
    IOFehlerMelden(per);
    return 0;
  }
  return anzahl;
}

std::optional<std::vector<AbrechnungsSatz>> AbrechnungenLesen(
    const std::string& stem, const std::string& ext, const std::function<bool(const AbrechnungsSatz&)>& filter) {
  Satzdatei d(Dateiname(stem, ext), G, Satzdatei::Art::Auswerten);
  if (!d.Offen()) return std::nullopt;
  std::vector<AbrechnungsSatz> alle;
  // Without a filter every record is kept, so the count fits; with one it could reserve far too
  // much.
  if (!filter) alle.reserve(d.Anzahl());
  bool ok = d.Durchlaufen([&](size_t, const uint8_t* s) {
    AbrechnungsSatz a(s);
    if (!filter || filter(a)) alle.push_back(std::move(a));
  });
  // A broken scan discards what was gathered, so a caller never takes a partial list for the
  // whole; an empty vector means no run was accepted.
  if (!ok) return std::nullopt;
  return alle;
}

std::optional<std::vector<AbrechnungsSatz>> AbrechnungenDesDN(const std::string& stem, const std::string& ext,
                                                               int32_t persNr, int32_t jahr) {
  Satzdatei d(Dateiname(stem, ext), G, Satzdatei::Art::Auswerten);
  if (!d.Offen()) return std::nullopt;
  std::vector<AbrechnungsSatz> runs;
  bool ok = d.Durchlaufen([&](size_t, const uint8_t* s) {
    // Tested on the raw bytes, so records are built only for the runs that are returned.
    if (I32An(s, AbrechnungsSatz::PersNr_Offset) == persNr && (jahr == 0 || I32An(s, AbrechnungsSatz::Jahr_Offset) == jahr))
      runs.emplace_back(s);
  });
  if (!ok) return std::nullopt;
  return runs;
}

std::optional<std::vector<AbrechnungsSatz>> AbrechnungenDesJahres(const std::string& stem, const std::string& ext,
                                                                   int32_t persNr, int32_t jahr) {
  // Offen is not asked here, since the index call below returns false for a file it cannot use.
  Satzdatei d(Dateiname(stem, ext), G, Satzdatei::Art::Auswerten);
  std::vector<std::vector<uint8_t>> saetze;
  // Index key: PersNr, Monat, Jahr, Teilabrechnung.
  if (!IndexAlleMitErstem(d, IndexSchluessel, persNr, [&](const Satzschluessel& k) { return k[2] == jahr; }, saetze))
    return std::nullopt;
  std::vector<AbrechnungsSatz> laeufe;
  laeufe.reserve(saetze.size());
  for (const auto& s : saetze) laeufe.emplace_back(s.data());
  return laeufe;
}

}  // namespace tessra
