#pragma once
// Employers: each is a set of files in the data folder sharing one stem, the
// short name (<stem>.PER, .ABR, .ADR, .DSP, lock files, the documents folder).
// Checking names, listing, creating and deleting those files; app/zustand/DOpen.h does
// the same for the program's current employer.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessra {

// A short name is a safe file stem: 1 to 8 characters, letters (umlauts and "ß"
// included), digits, "_" and "-". Used for new names, for the name read from the
// settings and for every stem taken from the employer list.
bool KurznameGueltig(std::string_view name);

// The messages a new short name gets (empty when it is accepted).
std::vector<std::string> KurznamePruefen(std::string_view name);

// The stem of a listed file "<stem>.ABR": the name minus its final ".ABR" only,
// and only when that stem is valid.
std::optional<std::string> StammAusDateiname(std::string_view dateiname);

// The employers of the data folder as file names "<stem>.ABR", sorted.
std::vector<std::string> DienstgeberListe();

// Creates the employer's missing files (<name>.PER and .ABR empty, .ADR with one
// blank record); an existing file is never emptied or overwritten. Returns the
// short name (the input cut to 13 bytes), or nullopt after telling the user why
// not: both .PER and .ABR exist already, the name is not a valid short name, or
// a file could not be created.
std::optional<std::string> DienstgeberDateienAnlegen(std::string_view name);

// "Tessra-DOKUMENTE_" + stem, created when missing (with the data folder's
// group rights); when that fails the user is told why and the result is false.
bool DokumentenOrdnerAnlegen(std::string_view stem);

// Deleting another employer after the user's confirmation: erases its .PER,
// .ABR, .ADR and .STO; keeps its log, option files and documents folder. Refused
// for "DEMO", for `aktuell` (the employer in use), and while any of its lock
// files exists. A file the user may not delete (another user's in a folder that
// lets only a file's owner delete it, a folder without write right) keeps all of
// them, and the user is told which and why; the .ABR, which lists the employer,
// goes last, so the employer stays listed while any of its files remains.
// Returns true when deleted.
bool DienstgeberLoeschen(std::string_view stamm, std::string_view aktuell);

}  // namespace tessra
