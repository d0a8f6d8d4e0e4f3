#include "store/Schluesselindex.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <vector>

#include "store/FmxUtils.h"

namespace tessra {
namespace {

struct Eintrag {
  Satzschluessel schluessel;
  uint32_t index;
};

// Keys in ascending order, each once with the position of its last record.
struct Index {
  Dateikennung kennung;
  size_t satzGroesse = 0;
  SchluesselLeser leser = nullptr;
  std::vector<Eintrag> eintraege;

  const Eintrag* Finde(const Satzschluessel& k) const {
    auto it = std::lower_bound(eintraege.begin(), eintraege.end(), k,
                               [](const Eintrag& e, const Satzschluessel& s) { return e.schluessel < s; });
    return it != eintraege.end() && it->schluessel == k ? &*it : nullptr;
  }
};

std::mutex& Sperre() {
  static std::mutex m;
  return m;
}
// One index per file (device and inode) and record size.
std::map<std::pair<uint64_t, uint64_t>, Index>& Indizes() {
  static std::map<std::pair<uint64_t, uint64_t>, Index> m;
  return m;
}
uint64_t& Aufbauten() {
  static uint64_t n = 0;
  return n;
}

// The index beside the record file, so that the first read after a start does
// not scan: "<file>.idx". It is a hint like the one in memory: it is used only
// when the file it names is the open one, otherwise it is built and written again.
constexpr char kKopf[8] = {'T', 'S', 'X', 'I', 'D', 'X', '1', 0};
struct Dateikopf {
  char kopf[8];
  uint64_t satzGroesse, geraet, knoten, groesse;
  int64_t geaendertNs;
  uint64_t anzahl;
};

std::filesystem::path IndexDatei(const Satzdatei& d) {
  std::filesystem::path p = d.Name();
  p += ".idx";
  return p;
}

bool Laden(const Satzdatei& d, Index& idx) {
  std::ifstream ein(IndexDatei(d), std::ios::binary);
  if (!ein) return false;
  Dateikopf k{};
  if (!ein.read(reinterpret_cast<char*>(&k), sizeof k)) return false;
  const Dateikennung& f = d.Kennung();
  if (std::memcmp(k.kopf, kKopf, sizeof kKopf) != 0 || k.satzGroesse != d.SatzGroesse() || k.geraet != f.geraet ||
      k.knoten != f.knoten || k.groesse != f.groesse || k.geaendertNs != f.geaendertNs || k.anzahl > d.Anzahl())
    return false;
  std::vector<Eintrag> e(k.anzahl);
  if (!ein.read(reinterpret_cast<char*>(e.data()), std::streamsize(e.size() * sizeof(Eintrag)))) return false;
  if (ein.peek() != std::char_traits<char>::eof()) return false;
  for (size_t i = 0; i < e.size(); ++i)
    if (e[i].index >= d.Anzahl() || (i > 0 && !(e[i - 1].schluessel < e[i].schluessel))) return false;
  idx.eintraege = std::move(e);
  return true;
}

// Best effort: a folder that cannot be written only means the next start scans.
void Schreiben(const Satzdatei& d, const Index& idx) {
  const Dateikennung& f = d.Kennung();
  Dateikopf k{};
  std::memcpy(k.kopf, kKopf, sizeof kKopf);
  k.satzGroesse = d.SatzGroesse();
  k.geraet = f.geraet;
  k.knoten = f.knoten;
  k.groesse = f.groesse;
  k.geaendertNs = f.geaendertNs;
  k.anzahl = idx.eintraege.size();
  std::string inhalt(reinterpret_cast<const char*>(&k), sizeof k);
  inhalt.append(reinterpret_cast<const char*>(idx.eintraege.data()), idx.eintraege.size() * sizeof(Eintrag));
  std::filesystem::path ziel = IndexDatei(d), temp = ziel;
  temp += ".";
  temp += std::to_string(::getpid());
  DateiSicherErsetzen(ziel, temp, inhalt);
}

bool Aufbauen(Satzdatei& d, SchluesselLeser leser, Index& idx) {
  idx.eintraege.clear();
  idx.kennung = {};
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
  idx.kennung = d.Kennung();
  idx.satzGroesse = d.SatzGroesse();
  idx.leser = leser;
  Schreiben(d, idx);
  return true;
}

// The file's index: the one in memory, else the one beside the file, else
// built by a scan. nullptr when the file could not be read; `frisch` tells
// whether it was built from the file just now.
Index* Passend(Satzdatei& d, SchluesselLeser leser, bool& frisch) {
  const Dateikennung& kennung = d.Kennung();
  auto& indizes = Indizes();
  // Files that were replaced by a rename leave their index behind; keep only
  // a few so that a long session does not collect them.
  if (indizes.size() > 16) indizes.clear();
  Index& idx = indizes[{kennung.geraet, kennung.knoten}];
  frisch = false;
  if (idx.kennung == kennung && idx.leser == leser && idx.satzGroesse == d.SatzGroesse()) return &idx;
  if (Laden(d, idx)) {
    idx.kennung = kennung;
    idx.satzGroesse = d.SatzGroesse();
    idx.leser = leser;
    return &idx;
  }
  if (!Aufbauen(d, leser, idx)) return nullptr;
  frisch = true;
  return &idx;
}

}  // namespace

bool IndexHoechsterErster(Satzdatei& d, SchluesselLeser leser, int32_t& hoechster) {
  if (!d.Offen()) return false;
  std::lock_guard<std::mutex> g(Sperre());
  bool frisch = false;
  Index* idx = Passend(d, leser, frisch);
  if (!idx) return false;
  hoechster = 0;
  for (const Eintrag& e : idx->eintraege) hoechster = std::max(hoechster, e.schluessel[0]);
  return true;
}

bool IndexSuchen(Satzdatei& d, SchluesselLeser leser, const Satzschluessel& k, std::optional<size_t>& index) {
  index.reset();
  if (!d.Offen()) return false;
  std::lock_guard<std::mutex> g(Sperre());
  bool frisch = false;
  Index* idx = Passend(d, leser, frisch);
  if (!idx) return false;
  for (;;) {
    const Eintrag* e = idx->Finde(k);
    if (!e) return true;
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
