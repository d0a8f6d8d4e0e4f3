#pragma once
// Where the records of a key lie in a record file, kept between operations so
// that reading one record does not scan the whole file. The index is only a
// hint: it is used while the file is the one it was built from (same device,
// inode, size and modification time), the key of the record found at its
// position is checked, and anything that does not match makes it be built
// again from the file. It is kept in memory and beside the record file as
// "<file>.idx" (same checks), so that the first read after a start does not
// scan either. The record files themselves are not changed by it.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "store/Satzdatei.h"

namespace tessra {

// Up to four key fields of a record (unused ones 0).
using Satzschluessel = std::array<int32_t, 4>;
using SchluesselLeser = Satzschluessel (*)(const uint8_t* satz);

// The last record of the file whose key is `k`. Returns false when the file
// could not be read; `index` then stays empty.
bool IndexSuchen(Satzdatei& datei, SchluesselLeser leser, const Satzschluessel& k, std::optional<size_t>& index);

// Every key whose first field is `erster` and that `passt` accepts, with the
// bytes of its last record, in file order. Each record read is checked to
// carry its key; a mismatch builds the index again from the file. Returns
// false when the file could not be read; `saetze` then stays empty.
bool IndexAlleMitErstem(Satzdatei& datei, SchluesselLeser leser, int32_t erster,
                        const std::function<bool(const Satzschluessel&)>& passt,
                        std::vector<std::vector<uint8_t>>& saetze);

// The highest first key field of the file's records (0 for an empty file).
// Returns false when the file could not be read.
bool IndexHoechsterErster(Satzdatei& datei, SchluesselLeser leser, int32_t& hoechster);

// Forgets every index held in memory (benchmarks: the first read after a
// start; the index files beside the record files stay).
void IndizesVerwerfen();

// How often an index was built from a full scan (tests and benchmarks).
uint64_t IndexAufbauten();

}  // namespace tessra
