/*
 * Reads and writes the typed fields inside a record's bytes: little-endian integers, 6-byte reals
 * and length-prefixed texts. The member accessors check the field's bounds first and then share
 * the free functions that work on raw record bytes. Those functions check no bounds, so a scan
 * calling them directly must pass a complete record.
 */
#include "store/Satz.h"

#include <algorithm>
#include <stdexcept>

#include "platform/Text1252.h"
#include "store/Real48.h"

namespace tessra {

namespace {
// Throws before a byte is touched: in a record of 2420 bytes a 4-byte field may start at 2416, but
// not at 2417.
void Pruefe(size_t off, size_t breite, size_t groesse) {
  if (off + breite > groesse) throw std::out_of_range("Feld ausserhalb des Satzes");
}
}  // namespace

int32_t Satz::I32(size_t off) const {
  Pruefe(off, 4, bytes_.size());
  return I32An(bytes_.data(), off);
}

void Satz::SetzeI32(size_t off, int32_t wert) {
  Pruefe(off, 4, bytes_.size());
  auto v = uint32_t(wert);
  // Shifting fixes the stored order whatever the host's byte order; 258 is stored as 2, 1, 0, 0.
  for (int i = 0; i < 4; ++i) bytes_[off + i] = uint8_t(v >> (8 * i));
}

int16_t Satz::I16(size_t off) const {
  Pruefe(off, 2, bytes_.size());
  // The cast through 16 bits restores the sign: two bytes of 255 read as -1.
  return int16_t(uint16_t(bytes_[off] | bytes_[off + 1] << 8));
}

void Satz::SetzeI16(size_t off, int16_t wert) {
  Pruefe(off, 2, bytes_.size());
  auto v = uint16_t(wert);
  bytes_[off] = uint8_t(v);
  bytes_[off + 1] = uint8_t(v >> 8);
}

std::optional<Dezimal> R48WertAn(const uint8_t* daten, size_t off) {
  if (daten[off] == 0) return Dezimal();  // exponent 0: zero, the most common amount
  Real48Bytes b;
  std::copy_n(daten + off, 6, b.begin());
  return AusReal48(b);
}

std::string ZeichenNichtSpeicherbarText(std::string_view zeichen, std::string_view feld) {
  return "Das Zeichen \"" + std::string(zeichen) + "\" im Feld " + std::string(feld) +
         " kann nicht gespeichert werden.";
}

std::string TextZuLangText(std::string_view feld, size_t zeichen, size_t kapazitaet) {
  return "Der Text im Feld " + std::string(feld) + " hat " + std::to_string(zeichen) +
         " Zeichen, gespeichert werden können höchstens " + std::to_string(kapazitaet) + ". Bitte kürzen Sie ihn.";
}

FeldBeschaedigt::FeldBeschaedigt(std::string_view bezeichnung, std::string_view feld)
    : std::runtime_error("Beschädigter Datensatz: " + std::string(bezeichnung) + ", Feld " + std::string(feld) +
                         ": Der gespeicherte Wert liegt außerhalb des gültigen Bereichs und wird nicht verwendet.") {}

std::optional<Dezimal> Satz::R48Wert(size_t off) const {
  Pruefe(off, 6, bytes_.size());
  return R48WertAn(bytes_.data(), off);
}

Dezimal Satz::R48(size_t off) const {
  std::optional<Dezimal> w = R48Wert(off);
  // The field's name is not known at this level, so the message gives the byte offset instead.
  if (!w) throw FeldBeschaedigt("Datensatz", "an Byte " + std::to_string(off));
  return *w;
}

void Satz::SetzeR48(size_t off, Dezimal wert) {
  Pruefe(off, 6, bytes_.size());
  Real48Bytes b = NachReal48(wert);
  std::copy(b.begin(), b.end(), bytes_.begin() + off);
}

std::string TextAn(const uint8_t* daten, size_t off, size_t kapazitaet) {
  // A damaged length byte of 200 in a 50-character field yields 50 characters, not bytes of the
  // next field.
  size_t n = std::min<size_t>(daten[off], kapazitaet);
  return Aus1252(std::string_view(reinterpret_cast<const char*>(daten + off + 1), n));
}

std::string Satz::Text(size_t off, size_t kapazitaet) const {
  Pruefe(off, kapazitaet + 1, bytes_.size());
  return TextAn(bytes_.data(), off, kapazitaet);
}

bool Satz::SetzeText(size_t off, size_t kapazitaet, std::string_view utf8) {
  Pruefe(off, kapazitaet + 1, bytes_.size());
  bool ok = true;
  std::string roh = Nach1252(utf8, &ok);
  // Cut after the conversion, where one byte is one character; cutting the UTF-8 could split a
  // character. The shortened text is still stored, and only the result tells the caller.
  if (roh.size() > kapazitaet) {
    roh.resize(kapazitaet);
    ok = false;
  }
  // The length has a single byte, so a capacity above 255 cannot be represented.
  bytes_[off] = uint8_t(roh.size());
  std::copy(roh.begin(), roh.end(), bytes_.begin() + off + 1);
  return ok;
}

}  // namespace tessra
