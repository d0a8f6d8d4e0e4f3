#pragma once
// Where the records of a key lie in a record file, kept between operations so
// that reading one record does not scan the whole file. It is kept in memory
// and beside the record file as "<file>.idx", so that the first read after a
// start does not scan either. The record files themselves are not changed by it.
//
// The index is a hint. A key it holds is confirmed at its position (the record
// there must carry the key); a key it does not hold, and the highest number,
// are confirmed by a scan of the file: an index never answers "absent".
// Whether an index still describes the file is decided in one place for every
// query (see Schluesselindex.cpp): the file's identity including its inode
// change time, which no program can set back, trusted only once it is older
// than a safety margin, and before that a stamp that every store change
// publishes with the new index under the file's lock.
#include <array>
#include <cstdint>
#include <optional>

#include "store/Satzdatei.h"

namespace tessra {

// Up to four key fields of a record (unused ones 0).
using Satzschluessel = std::array<int32_t, 4>;
using SchluesselLeser = Satzschluessel (*)(const uint8_t* satz);

// The last record of the file whose key is `k`. Returns false when the file
// could not be read; `index` then stays empty.
bool IndexSuchen(Satzdatei& datei, SchluesselLeser leser, const Satzschluessel& k, std::optional<size_t>& index);

// The highest first key field of the file's records (0 for an empty file),
// from a scan. Returns false when the file could not be read.
bool IndexHoechsterErster(Satzdatei& datei, SchluesselLeser leser, int32_t& hoechster);

// After a store changed `datei` (still open, so still locked): the index of
// the new content, published beside the file before anyone else can get at it.
// Every change of an indexed file through the stores ends with this call.
void IndexNachAenderung(Satzdatei& datei, SchluesselLeser leser);

// Forgets every index held in memory (benchmarks: the first read after a
// start; the index files beside the record files stay).
void IndizesVerwerfen();

// How often an index was built from a full scan (tests and benchmarks).
uint64_t IndexAufbauten();

}  // namespace tessra
