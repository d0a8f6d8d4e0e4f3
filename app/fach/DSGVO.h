#pragma once
// The data-protection (DSGVO) audit log <stem>.DSP: 252-byte entries appended
// by user actions, purged after one year, exported as CSV; and the deletion of
// old payroll runs offered by the main window's panel.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Uhr.h"
#include "store/Satz.h"

namespace tessra {

inline constexpr size_t DSGVOSatzGroesse = 252;

class DSGVOSatz : public Satz {
 public:
  DSGVOSatz() : Satz(DSGVOSatzGroesse) {}
  explicit DSGVOSatz(const uint8_t* daten) : Satz(daten, DSGVOSatzGroesse) {}
  enum Feld : size_t {
    VorgangTyp = 4, DatumUhrzeit = 106, DatumSchluessel = 128,
    BenutzerID = 212, PersonalID = 216, AbrechnungID = 220,
  };
  std::string Vorgang() const { return Text(VorgangTyp, 50); }
  std::string Zeit() const { return Text(DatumUhrzeit, 20); }
  int32_t Schluessel() const { return I32(DatumSchluessel); }
  int32_t Benutzer() const { return I32(BenutzerID); }
  int32_t Personal() const { return I32(PersonalID); }
  int32_t Abrechnung() const { return I32(AbrechnungID); }
};

// "7.3.2022 9:5:3": every number without leading zeros.
std::string DSGVOZeitText(const Zeitpunkt& t);
// year x 10000 + month x 100 + day.
int32_t DSGVODatumSchluessel(const Zeitpunkt& t);

std::filesystem::path DSGVODatei(std::string_view stem);
std::optional<std::vector<DSGVOSatz>> DSGVOLesen(std::string_view stem);

// Appends one entry with the current date and time to <stem>.DSP (created when
// missing). A busy log shows "Protokoll-Datei wird von einer anderen Anwendung
// verwendet"; a failed write leaves the log as it was and names its cause
// ("Der Datenträger ist voll: ..."). Returns false then.
bool DSGVOProtokollSchreiben(std::string_view stem, std::string_view text, int32_t benutzerID,
                             int32_t personalID, int32_t abrechnungID);

// What the marker <stem>.SDP holds: "DSGVO-Protokoll", then on lines of their
// own its holder, "Rechner: <machine>" and "Prozess: <process number>".
std::string DSGVOMarkerText();

// A user action's entry for the employer <stem> under the marker <stem>.SDP,
// which names its holder (machine and process). A marker held by another
// writer is waited for the stores' wait time; one left behind is removed and
// the entry written: its holder on this machine runs no more, or its process
// number belongs to a process started after the marker was written (whoever's
// process that is); or it came more than a minute ago (a marker dated ahead by
// another machine's clock counts from when it came, as one dated now), or it is
// dated more than a minute ahead of this machine's clock. An
// entry that still cannot be written after the wait is said ("Der Eintrag ...
// konnte nicht ins DSGVO-Protokoll geschrieben werden: ..."), never dropped in
// silence.
void DSGVOEintrag(std::string_view stem, std::string_view text);
// Test seam: the minute after which a marker whose holder cannot be asked counts as left behind.
void SetzeMarkerFrist(std::chrono::seconds frist);

// Drops entries older than one year. The kept entries are written into <stem>._DP,
// which is then renamed over the log, so a failure leaves the old log whole (and
// its cause is said). The purge holds the log's lock, as every entry does, so an
// entry is either in the new log or written after it; a log someone holds is left
// for the next purge, one the user may not change is said. With `bericht` and
// something dropped, logs how many. Returns the number dropped.
int DSGVOProtokollBereinigen(std::string_view stem, bool bericht);

// Writes the log as CSV into "CSVBerichte" and opens that folder. Returns the file
// written, or nullopt when there is no log (or it could not be written: the user
// is told why).
std::optional<std::filesystem::path> DSGVOProtokollExportieren(std::string_view stem);

// The date the deletion panel proposes: 31 December of (current year - 8), the
// last day whose runs the seven-year retention no longer holds.
Zeitpunkt DSGVOLoeschVorschlag();
// The question before the deletion of `anzahl` runs up to `datum`: it says how
// long runs are kept, and warns when the date reaches into that time.
std::string DSGVOLoeschFrage(int anzahl, const Zeitpunkt& datum);
// The panel's "LÖSCHEN": deletes every payroll run of the employer <stem> up to
// and including the month of `datum`, after the user's confirmation, under the
// payroll lock .SAB. Returns the number deleted.
int DSGVODatenLoeschen(std::string_view stem, const Zeitpunkt& datum);

// The main window's "DSGVO Protokoll": entry, notice, export.
void DSGVOProtokollAbfragen(std::string_view stem);

}  // namespace tessra
