#pragma once
// File layer of the record stores: fixed-size records back to back, no header.
//
// Every store operation holds an advisory lock (flock) on the record file for
// its whole duration: shared for reading, exclusive for changing. A file
// someone else holds is tried again for a short, bounded time (the busy cursor
// showing) before the operation reports it busy; another process, or another
// open of the same file in this process, sees it busy after that wait. A link,
// or anything but a plain file, where a record file should be is refused with
// a message and never opened through. Changes that move records write the whole
// new file to a temporary name, flush it to disk and rename it over the
// record file, so a failure at any point leaves the old or the new file whole.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tessra {

// What a store operation did.
enum class Ergebnis {
  Erledigt,   // stored, deleted or counted as asked
  Abgelehnt,  // refused by a rule (message shown)
  Belegt,     // file busy or missing, nothing changed
  Fehler,     // read or write failed, nothing changed (message shown)
};

// Messages of the stores to the user: through the message-box service, or to
// the target set here (tests); without either, to stderr.
void StoreMeldung(const std::string& text);
void SetzeStoreMeldungsZiel(std::function<void(const std::string&)> ziel);

// "Die Datei X endet mit einem unvollständigen Datensatz ...": the one text for a
// record file whose length is not a whole number of records.
std::string UnvollstaendigText(const std::filesystem::path& datei);

// Raised when a record file read for a report, an ELDA or XML file or a
// calculation ends in a torn record (Satzdatei::Art::Auswerten); what() is
// UnvollstaendigText. Callers report it once and write nothing from the file.
struct DateiUnvollstaendig : std::runtime_error {
  explicit DateiUnvollstaendig(const std::filesystem::path& datei);
};

class Satzdatei;
// Shows the file's last failure: a write's names its cause (SchreibFehlerText: "Der Datenträger
// ist voll: ..."), a read's is "I/O-Fehler <errno>". Returns Ergebnis::Fehler.
Ergebnis IOFehlerMelden(const Satzdatei& datei);

// For a change whose file could not be opened: "Datei wird von einer anderen Anwendung
// verwendet" when someone holds it (or it is missing), else its cause (SchreibFehlerText: no
// permission, ...). Returns Ergebnis::Belegt.
Ergebnis NichtOffenMelden(const Satzdatei& datei);

// stem + "." + ext; the stem may carry a folder.
std::filesystem::path Dateiname(const std::string& stem, const std::string& ext);

// True when the name is not empty and the file is not in use right now: it
// exists and nobody holds it. A file the user may only read is not in use (the
// reports read it; a change refuses it with its own cause).
bool DateiFrei(const std::string& name);

// How long a store call waits for a file someone else holds.
inline constexpr std::chrono::milliseconds STANDARD_SPERR_WARTEZEIT{2000};
// Test seam: the wait for a held file (STANDARD_SPERR_WARTEZEIT until set).
void SetzeSperrWartezeit(std::chrono::milliseconds wartezeit);

// Test seam: consulted before every write of the file layer with the number
// of bytes about to be written; false makes that write fail with EIO.
void SetzeSchreibPruefung(std::function<bool(size_t)> pruefung);

// Opens `name` and takes its lock (shared, or with `exklusiv` exclusive). A
// file someone else holds is tried again until the stores' wait time is up
// (with `warten`, the busy cursor showing); a name renamed to a new file
// between the open and the lock is opened again (the lock would guard a file
// no longer in use). A link or anything but a plain file at the name is never
// opened through (ELOOP). With `anlegen` a missing file is created empty.
// Returns the descriptor, -1 (cannot be opened: `fehler`) or -2 (busy).
int OeffneGesperrt(const std::filesystem::path& name, bool exklusiv, bool schreibbar, bool warten, int& fehler,
                   bool anlegen = false);
// The wait OeffneGesperrt grants a file someone else holds.
std::chrono::milliseconds SperrWartezeit();

// What tells the content of a record file without reading it: the file
// itself (device and inode), its size, its last modification and its last
// change of any kind (the inode change time, which no program can set back).
struct Dateikennung {
  uint64_t geraet = 0, knoten = 0, groesse = 0;
  int64_t geaendertNs = 0, statusNs = 0;
  friend bool operator==(const Dateikennung&, const Dateikennung&) = default;
};
// Test seam: adjusts the identity a record file is seen with when opened and
// after each change (tests make a changed file look unchanged).
void SetzeKennungsFilter(std::function<void(Dateikennung&)> filter);

class Satzdatei {
 public:
  // Auswerten: read for a report, an ELDA or XML file or a calculation. A file
  // that ends in a torn record is refused there (DateiUnvollstaendig from the
  // constructor): what it holds is not the whole of what was saved. Reading
  // and changing keep working with its whole records (a save keeps them all).
  enum class Art { Lesen, Aendern, Auswerten };
  enum class Status { Offen, Fehlt, Belegt };

  // Opens and locks the file, waiting a bounded time while someone else holds it.
  Satzdatei(std::filesystem::path name, size_t satzGroesse, Art art);
  ~Satzdatei();
  Satzdatei(const Satzdatei&) = delete;
  Satzdatei& operator=(const Satzdatei&) = delete;

  Status Stand() const { return status_; }
  bool Offen() const { return status_ == Status::Offen; }
  // Whole records in the file; a torn tail is not counted.
  size_t Anzahl() const { return anzahl_; }
  // The file ended in a torn record when it was opened.
  bool Unvollstaendig() const { return unvollstaendig_; }
  // errno of the last failure.
  int LetzterFehler() const { return fehler_; }
  // The last failure was a write (the change was undone).
  bool Schreibfehler() const { return schreibFehler_; }
  size_t SatzGroesse() const { return groesse_; }
  const std::filesystem::path& Name() const { return name_; }
  // Of the open file: as it was when opened, and after each change made here.
  const Dateikennung& Kennung() const { return kennung_; }
  // As it was when opened, with its number of records; and whether every
  // change since then only appended records (none at all: true).
  const Dateikennung& KennungBeimOeffnen() const { return kennungBeimOeffnen_; }
  size_t AnzahlBeimOeffnen() const { return anzahlBeimOeffnen_; }
  bool NurAngehaengt() const { return !umgeschrieben_; }

  // Reads record `index` into `ziel` (satzGroesse bytes). False on a read error
  // or an index beyond the whole records.
  bool Lesen(size_t index, uint8_t* ziel);

  // Hands every record to `f` (index, bytes), from the first to the last, in
  // large sequential reads. False on a read error.
  bool Durchlaufen(const std::function<void(size_t, const uint8_t*)>& f);

  // Collects what the new file is made of.
  class Schreiber {
   public:
    bool Schreibe(const uint8_t* daten, size_t n);
    bool Leeren();
   private:
    friend class Satzdatei;
    int fd_ = -1;
    int fehler_ = 0;
    std::vector<uint8_t> puffer_;
  };
  // Writes the new file to `temp` through `fuellen`, flushes it and renames it
  // over the record file. `temp` is created afresh (a left-over of a killed
  // rewrite is removed first, a link there is never written through). The new
  // file is locked before it takes the name and stays open and locked here,
  // so nobody gets at it before this operation ends. On failure the temporary
  // file is removed, the record file is untouched and false is returned.
  bool Umschreiben(const std::filesystem::path& temp, const std::function<bool(Schreiber&)>& fuellen);

  // Umschreiben with record `index` replaced by `satz`.
  bool Ersetzen(const std::filesystem::path& temp, size_t index, const uint8_t* satz);
  // Umschreiben with `satz` put in front of record `vor` (vor >= Anzahl(): at the end).
  bool Einfuegen(const std::filesystem::path& temp, size_t vor, const uint8_t* satz);
  // Umschreiben without the records `weg` picks.
  bool Weglassen(const std::filesystem::path& temp, const std::function<bool(const uint8_t*)>& weg);

  // Writes one record behind the last whole record. A write that fails part-way
  // (full disk, size limit) is cut off again under the lock: the file keeps the
  // length it had before.
  bool Anhaengen(const uint8_t* satz);

 private:
  std::filesystem::path name_;
  size_t groesse_;
  int fd_ = -1;
  Status status_ = Status::Fehlt;
  size_t anzahl_ = 0;
  bool unvollstaendig_ = false;
  int fehler_ = 0;
  bool schreibFehler_ = false;
  Dateikennung kennung_, kennungBeimOeffnen_;
  size_t anzahlBeimOeffnen_ = 0;
  bool umgeschrieben_ = false;
  void KennungLesen();
};

}  // namespace tessra
