#pragma once
// Store of the payroll runs <stem>.ABR (callers pass DGKurzname and "ABR").
// Unsorted: new runs are appended. Key: Monat, Jahr, PersNr, Teilabrechnung;
// duplicates are tolerated (the last match wins on read and replace, every
// match goes on delete). Rewrites go through <stem>.TMA (see Satzdatei.h).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "store/AbrechnungsSatz.h"
#include "store/Satzdatei.h"

namespace tessra {

struct AbrechnungsSchluessel {
  int32_t PersNr = 0, Monat = 0, Jahr = 0, Teilabrechnung = 0;
  static AbrechnungsSchluessel Von(const AbrechnungsSatz& s) {
    return {s.PersNr(), s.Monat(), s.Jahr(), s.Teilabrechnung()};
  }
  friend bool operator==(const AbrechnungsSchluessel&, const AbrechnungsSchluessel&) = default;
};

// Busy or missing file: false, no message.
bool AbrechnungVorhanden(const std::string& stem, const std::string& ext, int32_t persNr, int32_t monat,
                         int32_t jahr, int32_t teilabrechnung);
// Found: true and the record copied out (last match); otherwise unchanged.
bool AbrechnungLesen(const std::string& stem, const std::string& ext, int32_t persNr, int32_t monat, int32_t jahr,
                     int32_t teilabrechnung, AbrechnungsSatz& satz);

// Stores a run: partial run n > 0 needs run n - 1 of the same employee and
// month (else the warning and Abgelehnt); with `ersetzen` an existing run of
// the key is replaced in place, otherwise the run is appended. The three
// changes refuse a key outside its fields' ranges (PersNr from 1, Monat 1..12,
// Jahr 1..9999, Teilabrechnung 0..31) with a message and Abgelehnt.
Ergebnis AbrechnungSpeichern(const std::string& stem, const std::string& ext, const AbrechnungsSatz& satz,
                             bool ersetzen);
// Overwrites the last run with the record's key; appends when there is none.
Ergebnis AbrechnungErsetzen(const std::string& stem, const std::string& ext, const AbrechnungsSatz& satz);
Ergebnis AbrechnungAnhaengen(const std::string& stem, const std::string& ext, const AbrechnungsSatz& satz);

// Count the matching runs; with `loeschen` remove them. Missing file: count 0
// (AbrechnungLoeschen also shows its not-found message) and Belegt. A file held
// past the wait or not the user's to change: count 0, its cause
// (NichtOffenMelden) and Belegt.
Ergebnis AbrechnungLoeschen(const std::string& stem, const std::string& ext, int32_t persNr, int32_t monat,
                            int32_t jahr, int32_t teilabrechnung, bool loeschen, int& anzahl, bool meldungZeigen);
Ergebnis AbrechnungenDNLoeschen(const std::string& stem, const std::string& ext, int32_t persNr, bool meldungZeigen,
                                int& anzahl, bool loeschen);
// Runs with Jahr * 100 + Monat <= grenze (YYYYMM).
Ergebnis AbrechnungenLoeschenBis(const std::string& stem, const std::string& ext, int32_t grenze,
                                 bool meldungZeigen, int& anzahl, bool loeschen);

// Employees of <stem>.PER, not deregistered, matching the filters (0 = all),
// with at least one run of the year with monatVon <= Monat <= monatBis.
// Busy files: "Abrechnungsdatei wird gerade verwendet" /
// "Personaldatei wird gerade verwendet" and 0.
int AnzahlDNmitAbrechnung(const std::string& stem, const std::string& ext, int32_t monatVon, int32_t monatBis,
                          int32_t jahr, int32_t persNr, int32_t kostenstelle);

// Reading helpers for reports, ELDA files and the calculation: every run in
// file order, optionally only those `filter` accepts. nullopt when the file is
// busy or missing; a file that ends in a torn record throws DateiUnvollstaendig.
std::optional<std::vector<AbrechnungsSatz>> AbrechnungenLesen(
    const std::string& stem, const std::string& ext,
    const std::function<bool(const AbrechnungsSatz&)>& filter = nullptr);
// The runs of one employee (jahr 0 = every year), in file order.
std::optional<std::vector<AbrechnungsSatz>> AbrechnungenDesDN(const std::string& stem, const std::string& ext,
                                                               int32_t persNr, int32_t jahr = 0);

// The runs of one employee in one year through the key index, each key's last
// run (as AbrechnungLesen reads it), in file order. nullopt when the file is
// busy, missing or cannot be read.
std::optional<std::vector<AbrechnungsSatz>> AbrechnungenDesJahres(const std::string& stem, const std::string& ext,
                                                                   int32_t persNr, int32_t jahr);

}  // namespace tessra
