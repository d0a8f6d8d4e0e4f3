#include "store/Schluesselindex.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace tessra {
namespace {

struct SchluesselHash {
  size_t operator()(const Satzschluessel& k) const {
    uint64_t h = 1469598103934665603ull;
    for (int32_t v : k) h = (h ^ uint32_t(v)) * 1099511628211ull;
    return size_t(h);
  }
};

struct Index {
  Dateikennung kennung;
  SchluesselLeser leser = nullptr;
  std::unordered_map<Satzschluessel, size_t, SchluesselHash> letzter;
};

std::mutex& Sperre() {
  static std::mutex m;
  return m;
}
// One index per file (device and inode) and key reader.
std::map<std::pair<uint64_t, uint64_t>, Index>& Indizes() {
  static std::map<std::pair<uint64_t, uint64_t>, Index> m;
  return m;
}
uint64_t& Aufbauten() {
  static uint64_t n = 0;
  return n;
}

bool Aufbauen(Satzdatei& d, SchluesselLeser leser, Index& idx) {
  idx.letzter.clear();
  idx.letzter.reserve(d.Anzahl());
  idx.kennung = {};
  ++Aufbauten();
  if (!d.Durchlaufen([&](size_t i, const uint8_t* s) { idx.letzter[leser(s)] = i; })) {
    idx.letzter.clear();
    return false;
  }
  idx.kennung = d.Kennung();
  idx.leser = leser;
  return true;
}

// The file's index, built when it does not match the file. nullptr when the
// file could not be read; `frisch` tells whether it was built just now.
Index* Passend(Satzdatei& d, SchluesselLeser leser, bool& frisch) {
  const Dateikennung& kennung = d.Kennung();
  auto& indizes = Indizes();
  // Files that were replaced by a rename leave their index behind; keep only
  // a few so that a long session does not collect them.
  if (indizes.size() > 16) indizes.clear();
  Index& idx = indizes[{kennung.geraet, kennung.knoten}];
  frisch = false;
  if (!(idx.kennung == kennung) || idx.leser != leser) {
    if (!Aufbauen(d, leser, idx)) return nullptr;
    frisch = true;
  }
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
  for (const auto& [k, i] : idx->letzter) hoechster = std::max(hoechster, k[0]);
  return true;
}

bool IndexSuchen(Satzdatei& d, SchluesselLeser leser, const Satzschluessel& k, std::optional<size_t>& index) {
  index.reset();
  if (!d.Offen()) return false;
  std::lock_guard<std::mutex> g(Sperre());
  bool frisch = false;
  Index* gefunden = Passend(d, leser, frisch);
  if (!gefunden) return false;
  Index& idx = *gefunden;
  for (;;) {
    auto it = idx.letzter.find(k);
    if (it == idx.letzter.end()) return true;
    // The record at the position must still carry the key.
    std::vector<uint8_t> puffer(d.SatzGroesse());
    if (!d.Lesen(it->second, puffer.data())) return false;
    if (leser(puffer.data()) == k) {
      index = it->second;
      return true;
    }
    if (frisch) return false;  // the file changed under the scan: do not guess
    if (!Aufbauen(d, leser, idx)) return false;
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
