#pragma once
// A fixed-size record held as its stored bytes, with typed accessors by byte
// offset. Bytes no accessor touches (reserved fields, padding, the unused tail of
// a text) stay exactly as they were read, so a load and save keeps them.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "store/Dezimal.h"

namespace tessra {

// The little-endian 32-bit integer at byte `off` of stored record bytes; for
// scans that look at one field of every record without copying it.
inline int32_t I32An(const uint8_t* daten, size_t off) {
  const uint8_t* d = daten + off;
  return int32_t(uint32_t(d[0]) | uint32_t(d[1]) << 8 | uint32_t(d[2]) << 16 | uint32_t(d[3]) << 24);
}

// The length-prefixed text of capacity `kapazitaet` at byte `off` of stored
// record bytes, as UTF-8; for scans that read one text of every record.
std::string TextAn(const uint8_t* daten, size_t off, size_t kapazitaet);
// The 6-byte real at byte `off` of stored record bytes, for the same kind of scan;
// nullopt for a value beyond the exact range (a record class names the field:
// AbrechnungsSatz::BetragAn).
std::optional<Dezimal> R48WertAn(const uint8_t* daten, size_t off);

// "Das Zeichen "ř" im Feld Familienname kann nicht gespeichert werden.": a text
// with a character that Windows-1252 cannot hold is refused before any save,
// never stored altered.
std::string ZeichenNichtSpeicherbarText(std::string_view zeichen, std::string_view feld);
// "Der Text im Feld Familienname hat 60 Zeichen, gespeichert werden können höchstens 50. Bitte
// kürzen Sie ihn.": a text longer than its record field is refused before any save, never cut.
std::string TextZuLangText(std::string_view feld, size_t zeichen, size_t kapazitaet);

// A field of a stored record that holds no valid value (an amount beyond the
// exact range): reported instead of being clamped, summed or shown. what() is
// the message for the user, naming the record and the field.
struct FeldBeschaedigt : std::runtime_error {
  FeldBeschaedigt(std::string_view bezeichnung, std::string_view feld);
};

class Satz {
 public:
  explicit Satz(size_t groesse) : bytes_(groesse, 0) {}
  Satz(const uint8_t* daten, size_t groesse) : bytes_(daten, daten + groesse) {}

  size_t Groesse() const { return bytes_.size(); }
  const uint8_t* Daten() const { return bytes_.data(); }
  uint8_t* Daten() { return bytes_.data(); }
  const std::vector<uint8_t>& Bytes() const { return bytes_; }

  int32_t I32(size_t off) const;
  void SetzeI32(size_t off, int32_t wert);
  int16_t I16(size_t off) const;
  void SetzeI16(size_t off, int16_t wert);
  // Any non-zero byte reads as true; writers store 0 or 1.
  bool B(size_t off) const { return bytes_.at(off) != 0; }
  void SetzeB(size_t off, bool wert) { bytes_.at(off) = wert ? 1 : 0; }
  // The 6-byte real at `off`; nullopt for a value beyond the exact decimal
  // range, which only a damaged field holds.
  std::optional<Dezimal> R48Wert(size_t off) const;
  // The same; a value beyond the range throws FeldBeschaedigt.
  Dezimal R48(size_t off) const;
  void SetzeR48(size_t off, Dezimal wert);
  // Length-prefixed Windows-1252 text of capacity `kapazitaet`, returned as UTF-8.
  // A length byte beyond the capacity is read as the capacity.
  std::string Text(size_t off, size_t kapazitaet) const;
  // Stores the first `kapazitaet` characters; the bytes behind the text are left
  // as they were. Returns false when characters had to be cut or replaced by "?".
  bool SetzeText(size_t off, size_t kapazitaet, std::string_view utf8);

  friend bool operator==(const Satz&, const Satz&) = default;

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace tessra
