#include "store/Schluesselindex.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/Dateizugriff.h"
#include "store/FmxUtils.h"

namespace tessra {
namespace {

// When is an index still the file's? Device, inode, size and modification time
// can all come out equal after a change: an inode number is reused by the next
// rename, a same-size rewrite lands within one coarse clock tick (several
// milliseconds), a program puts the modification time back. The inode change
// time is set by the kernel on every change and cannot be set back, but it is
// just as coarse. So the rule:
// - An identity (Dateikennung, with the change time) seen when the file's last
//   change lay at least SICHER_NACH in the past is "settled": every later change,
//   by this program or any other, gets a later change time. Such an index is
//   trusted while the identity is unchanged.
// - A younger identity is trusted only through the stamp: every store change,
//   under the file's exclusive lock and before anyone else can lock the changed
//   file (Satzdatei keeps the new file locked), publishes the new index as
//   "<file>.idx" with a fresh random stamp. An index in memory is current while
//   the .idx beside the file carries its stamp and the file's identity; the
//   stores' writers all take the lock, so none of them can change the file
//   without changing the stamp.
// The margin covers the clock tick of any file system and a moderate clock
// difference to a file server. Left open: a program that ignores the locks and
// changes the file twice within one tick of a store change.
constexpr std::chrono::seconds SICHER_NACH{3};

struct Eintrag {
  Satzschluessel schluessel;
  uint32_t index;
};
static_assert(sizeof(Eintrag) == 20);

// Keys in ascending order, each once with the position of its last record.
struct Index {
  Dateikennung kennung;
  size_t satzGroesse = 0;
  SchluesselLeser leser = nullptr;
  uint64_t stempel = 0;    // of the .idx this index was published as or loaded from (0: none)
  bool gesichert = false;  // the identity was settled when seen
  std::vector<Eintrag> eintraege;

  const Eintrag* Finde(const Satzschluessel& k) const {
    auto it = std::lower_bound(eintraege.begin(), eintraege.end(), k,
                               [](const Eintrag& e, const Satzschluessel& s) { return e.schluessel < s; });
    return it != eintraege.end() && it->schluessel == k ? &*it : nullptr;
  }
  bool Fuer(const Satzdatei& d, SchluesselLeser l) const { return leser == l && satzGroesse == d.SatzGroesse(); }
};

std::mutex& Sperre() {
  static std::mutex m;
  return m;
}
// One index per file (device and inode).
std::map<std::pair<uint64_t, uint64_t>, Index>& Indizes() {
  static std::map<std::pair<uint64_t, uint64_t>, Index> m;
  return m;
}
uint64_t& Aufbauten() {
  static uint64_t n = 0;
  return n;
}

bool Gesichert(const Dateikennung& k) {
  const int64_t jetzt = std::chrono::duration_cast<std::chrono::nanoseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
  return jetzt - k.statusNs >= std::chrono::duration_cast<std::chrono::nanoseconds>(SICHER_NACH).count();
}

uint64_t NeuerStempel() {
  static std::mt19937_64 zufall{(uint64_t(std::random_device{}()) << 32) ^ std::random_device{}() ^
                                uint64_t(::getpid())};
  uint64_t s;
  do s = zufall(); while (s == 0);
  return s;
}

// "<file>.idx": this header, then `anzahl` entries. The identity leaves out the
// device, which differs between the machines that share a network folder.
constexpr char kKopf[8] = {'T', 'S', 'X', 'I', 'D', 'X', '2', 0};
struct Dateikopf {
  char kopf[8];
  uint64_t satzGroesse, knoten, groesse;
  int64_t geaendertNs, statusNs;
  uint64_t stempel, anzahl, pruefsumme;
};
static_assert(sizeof(Dateikopf) == 72);

std::filesystem::path IndexDatei(const Satzdatei& d) {
  std::filesystem::path p = d.Name();
  p += ".idx";
  return p;
}

// Index files found to be something other than a file, each reported once until it is one again
// (every read would repeat the message).
std::set<std::filesystem::path>& Gemeldet() {
  static std::set<std::filesystem::path> s;
  return s;
}

// FNV-1a over the whole file, the checksum field counted as 0.
uint64_t Pruefsumme(std::string_view daten) {
  uint64_t h = 1469598103934665603ull;
  for (size_t i = 0; i < daten.size(); ++i) {
    const bool feld = i >= offsetof(Dateikopf, pruefsumme) && i < offsetof(Dateikopf, pruefsumme) + 8;
    h = (h ^ (feld ? 0u : uint8_t(daten[i]))) * 1099511628211ull;
  }
  return h;
}

bool KopfPasst(const Dateikopf& k, const Satzdatei& d) {
  const Dateikennung& f = d.Kennung();
  return std::memcmp(k.kopf, kKopf, sizeof kKopf) == 0 && k.satzGroesse == d.SatzGroesse() &&
         k.knoten == f.knoten && k.groesse == f.groesse && k.geaendertNs == f.geaendertNs &&
         k.statusNs == f.statusNs;
}

int IndexOeffnen(const Satzdatei& d) {
  int fehler = 0;
  const std::filesystem::path p = IndexDatei(d);
  int fd = DateiSicherOeffnen(p, fehler);
  if (fd >= 0 || fehler != ELOOP)
    Gemeldet().erase(p);
  else if (Gemeldet().insert(p).second)
    StoreMeldung(KeineGewoehnlicheDateiText(p));
  return fd;
}

// True when the index file still carries the stamp of `idx` and the file's identity.
bool StempelBestaetigt(const Satzdatei& d, const Index& idx) {
  if (idx.stempel == 0) return false;
  int fd = IndexOeffnen(d);
  if (fd < 0) return false;
  Dateikopf k{};
  bool ok = ::pread(fd, &k, sizeof k, 0) == ssize_t(sizeof k) && k.stempel == idx.stempel && KopfPasst(k, d);
  ::close(fd);
  return ok;
}

bool Laden(const Satzdatei& d, Index& idx) {
  int fd = IndexOeffnen(d);
  if (fd < 0) return false;
  std::string inhalt;
  bool gelesen = AllesLesen(fd, inhalt);
  ::close(fd);
  Dateikopf k{};
  if (!gelesen || inhalt.size() < sizeof k) return false;
  std::memcpy(&k, inhalt.data(), sizeof k);
  if (!KopfPasst(k, d) || k.anzahl > d.Anzahl() || inhalt.size() != sizeof k + k.anzahl * sizeof(Eintrag) ||
      k.pruefsumme != Pruefsumme(inhalt))
    return false;
  std::vector<Eintrag> e(k.anzahl);
  // An empty index has no entries to copy (and no buffer to copy them into).
  if (!e.empty()) std::memcpy(e.data(), inhalt.data() + sizeof k, e.size() * sizeof(Eintrag));
  for (size_t i = 0; i < e.size(); ++i)
    if (e[i].index >= d.Anzahl() || (i > 0 && !(e[i - 1].schluessel < e[i].schluessel))) return false;
  idx.eintraege = std::move(e);
  idx.stempel = k.stempel;
  return true;
}

// Publishes the index beside the file with a fresh stamp. Best effort: a folder
// that cannot be written only means the next start scans; a link or pipe
// planted at the name is replaced, never written through.
void Schreiben(const Satzdatei& d, Index& idx) {
  const Dateikennung& f = d.Kennung();
  Dateikopf k{};
  std::memcpy(k.kopf, kKopf, sizeof kKopf);
  k.satzGroesse = d.SatzGroesse();
  k.knoten = f.knoten;
  k.groesse = f.groesse;
  k.geaendertNs = f.geaendertNs;
  k.statusNs = f.statusNs;
  k.stempel = NeuerStempel();
  k.anzahl = idx.eintraege.size();
  std::string inhalt(reinterpret_cast<const char*>(&k), sizeof k);
  inhalt.append(reinterpret_cast<const char*>(idx.eintraege.data()), idx.eintraege.size() * sizeof(Eintrag));
  k.pruefsumme = Pruefsumme(inhalt);
  std::memcpy(inhalt.data() + offsetof(Dateikopf, pruefsumme), &k.pruefsumme, sizeof k.pruefsumme);
  idx.stempel = 0;
  const std::filesystem::path ziel = IndexDatei(d), temp = EigenerTempName(ziel);
  int fd = TempDateiAnlegen(temp);
  if (fd < 0) return;
  size_t von = 0;
  while (von < inhalt.size()) {
    ssize_t n = ::write(fd, inhalt.data() + von, inhalt.size() - von);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    von += size_t(n);
  }
  if (von == inhalt.size()) ErsatzRechte(fd, ziel);  // shared like the record file it belongs to
  const bool ok = von == inhalt.size() && NochUnsere(temp, fd);
  ::close(fd);
  if (ok && ::rename(temp.c_str(), ziel.c_str()) == 0) {
    idx.stempel = k.stempel;
    Gemeldet().erase(ziel);  // a file again
  } else {
    ::unlink(temp.c_str());
  }
}

void Setzen(Index& idx, const Satzdatei& d, SchluesselLeser leser) {
  idx.kennung = d.Kennung();
  idx.satzGroesse = d.SatzGroesse();
  idx.leser = leser;
  idx.gesichert = Gesichert(idx.kennung);
}

bool Aufbauen(Satzdatei& d, SchluesselLeser leser, Index& idx) {
  idx.eintraege.clear();
  idx.kennung = {};
  idx.stempel = 0;
  ++Aufbauten();
  std::vector<Eintrag> alle;
  alle.reserve(d.Anzahl());
  if (!d.Durchlaufen([&](size_t i, const uint8_t* s) { alle.push_back({leser(s), uint32_t(i)}); })) return false;
  // By key, and among equal keys the last record, which is the one the stores read.
  std::sort(alle.begin(), alle.end(), [](const Eintrag& a, const Eintrag& b) {
    return a.schluessel != b.schluessel ? a.schluessel < b.schluessel : a.index > b.index;
  });
  alle.erase(std::unique(alle.begin(), alle.end(),
                         [](const Eintrag& a, const Eintrag& b) { return a.schluessel == b.schluessel; }),
             alle.end());
  idx.eintraege = std::move(alle);
  Setzen(idx, d, leser);
  Schreiben(d, idx);
  return true;
}

Index& Platz(const Dateikennung& k) {
  auto& indizes = Indizes();
  // Files that were replaced by a rename leave their index behind; keep only
  // a few so that a long session does not collect them.
  if (indizes.size() > 16 && !indizes.count({k.geraet, k.knoten})) indizes.clear();
  return indizes[{k.geraet, k.knoten}];
}

// The one place that decides whether an index describes the open file: the one
// in memory (settled, or its stamp still beside the file), else the one beside
// the file, else one built by a scan. nullptr when the file could not be read;
// `frisch` tells whether it was built from the file just now.
Index* GueltigerIndex(Satzdatei& d, SchluesselLeser leser, bool& frisch) {
  frisch = false;
  Index& idx = Platz(d.Kennung());
  if (idx.Fuer(d, leser) && idx.kennung == d.Kennung()) {
    if (idx.gesichert) return &idx;
    if (StempelBestaetigt(d, idx)) {
      idx.gesichert = Gesichert(idx.kennung);
      return &idx;
    }
  }
  if (Laden(d, idx)) {
    Setzen(idx, d, leser);
    return &idx;
  }
  if (!Aufbauen(d, leser, idx)) return nullptr;
  frisch = true;
  return &idx;
}

}  // namespace

bool IndexHoechsterErster(Satzdatei& d, SchluesselLeser leser, int32_t& hoechster) {
  if (!d.Offen()) return false;
  int32_t h = 0;
  if (!d.Durchlaufen([&](size_t, const uint8_t* s) { h = std::max(h, leser(s)[0]); })) return false;
  hoechster = h;
  return true;
}

bool IndexSuchen(Satzdatei& d, SchluesselLeser leser, const Satzschluessel& k, std::optional<size_t>& index) {
  index.reset();
  if (!d.Offen()) return false;
  std::lock_guard<std::mutex> g(Sperre());
  bool frisch = false;
  Index* idx = GueltigerIndex(d, leser, frisch);
  if (!idx) return false;
  for (;;) {
    const Eintrag* e = idx->Finde(k);
    if (!e) break;
    // The record at the position must still carry the key.
    std::vector<uint8_t> puffer(d.SatzGroesse());
    if (!d.Lesen(e->index, puffer.data())) return false;
    if (leser(puffer.data()) == k) {
      index = e->index;
      return true;
    }
    if (frisch) return false;  // the file changed under the scan: do not guess
    if (!Aufbauen(d, leser, *idx)) return false;
    frisch = true;
  }
  if (frisch) return true;  // built from the file just now: the key is not in it
  // Not in the index: only the file itself can say that it is absent.
  std::optional<size_t> letzter;
  if (!d.Durchlaufen([&](size_t i, const uint8_t* s) {
        if (leser(s) == k) letzter = i;
      }))
    return false;
  if (letzter) {
    // The index missed a record that is in the file: it is not used again.
    Aufbauen(d, leser, *idx);
    index = letzter;
  }
  return true;
}

void IndexNachAenderung(Satzdatei& d, SchluesselLeser leser) {
  if (!d.Offen()) return;
  std::lock_guard<std::mutex> g(Sperre());
  const Dateikennung& vorher = d.KennungBeimOeffnen();
  if (d.Kennung() == vorher) return;  // nothing changed
  // Appended records only, and the index of the file as it was is current
  // (its stamp is still beside the file: nobody else can have changed it
  // while this operation holds the lock): the new records are added to it.
  auto& indizes = Indizes();
  auto alt = indizes.find({vorher.geraet, vorher.knoten});
  const bool anhaengen = d.NurAngehaengt() && alt != indizes.end() && alt->second.Fuer(d, leser) &&
                         alt->second.kennung == vorher && d.AnzahlBeimOeffnen() <= d.Anzahl() &&
                         (alt->second.gesichert || alt->second.stempel != 0);
  std::vector<Eintrag> eintraege;
  if (anhaengen) {
    Index& a = alt->second;
    // The stamp is checked against the file as it was: the .idx describes that identity.
    Dateikopf k{};
    bool bestaetigt = a.gesichert;
    if (!bestaetigt) {
      int fd = IndexOeffnen(d);
      if (fd >= 0) {
        bestaetigt = ::pread(fd, &k, sizeof k, 0) == ssize_t(sizeof k) && k.stempel == a.stempel &&
                     std::memcmp(k.kopf, kKopf, sizeof kKopf) == 0 && k.knoten == vorher.knoten &&
                     k.groesse == vorher.groesse && k.geaendertNs == vorher.geaendertNs &&
                     k.statusNs == vorher.statusNs;
        ::close(fd);
      }
    }
    if (bestaetigt) {
      eintraege = a.eintraege;
      std::vector<uint8_t> puffer(d.SatzGroesse());
      for (size_t i = d.AnzahlBeimOeffnen(); i < d.Anzahl(); ++i) {
        if (!d.Lesen(i, puffer.data())) {
          bestaetigt = false;
          break;
        }
        Eintrag neu{leser(puffer.data()), uint32_t(i)};
        auto it = std::lower_bound(eintraege.begin(), eintraege.end(), neu.schluessel,
                                   [](const Eintrag& e, const Satzschluessel& s) { return e.schluessel < s; });
        if (it != eintraege.end() && it->schluessel == neu.schluessel)
          it->index = neu.index;  // the later record is the one the stores read
        else
          eintraege.insert(it, neu);
      }
    }
    if (!bestaetigt) eintraege.clear();
    if (bestaetigt) {
      Index& idx = Platz(d.Kennung());
      idx.eintraege = std::move(eintraege);
      Setzen(idx, d, leser);
      Schreiben(d, idx);
      return;
    }
  }
  Aufbauen(d, leser, Platz(d.Kennung()));
}

bool IndexAlleMitErstem(Satzdatei& d, SchluesselLeser leser, int32_t erster,
                        const std::function<bool(const Satzschluessel&)>& passt,
                        std::vector<std::vector<uint8_t>>& saetze) {
  saetze.clear();
  if (!d.Offen()) return false;
  std::lock_guard<std::mutex> g(Sperre());
  bool frisch = false;
  Index* idx = GueltigerIndex(d, leser, frisch);
  if (!idx) return false;
  for (;;) {
    // The keys of one first field lie together in the index.
    std::vector<uint32_t> stellen;
    auto it = std::lower_bound(idx->eintraege.begin(), idx->eintraege.end(), erster,
                               [](const Eintrag& e, int32_t k) { return e.schluessel[0] < k; });
    for (; it != idx->eintraege.end() && it->schluessel[0] == erster; ++it)
      if (passt(it->schluessel)) stellen.push_back(it->index);
    std::sort(stellen.begin(), stellen.end());
    bool stimmt = true;
    for (uint32_t i : stellen) {
      std::vector<uint8_t> satz(d.SatzGroesse());
      if (!d.Lesen(i, satz.data())) {
        saetze.clear();
        return false;
      }
      // The record at the position must still carry a key the index gives it.
      Satzschluessel k = leser(satz.data());
      if (k[0] != erster || !passt(k) || idx->Finde(k) == nullptr || idx->Finde(k)->index != i) {
        stimmt = false;
        break;
      }
      saetze.push_back(std::move(satz));
    }
    if (stimmt) return true;
    saetze.clear();
    if (frisch) return false;  // the file changed under the scan: do not guess
    if (!Aufbauen(d, leser, *idx)) return false;
    frisch = true;
  }
}

void IndizesVerwerfen() {
  std::lock_guard<std::mutex> g(Sperre());
  Indizes().clear();
}

uint64_t IndexAufbauten() {
  std::lock_guard<std::mutex> g(Sperre());
  return Aufbauten();
}

}  // namespace tessra
