/*
 * Converts between UTF-8 and Windows-1252 with one 32-entry table, read forwards by index to
 * decode and searched backwards to encode. One encoder and one decoder for single code points
 * carry the conversions, and the decoder moves the caller's index on even when it fails, so loops
 * over damaged text still end. Counting and cutting skip decoding and look at lead bytes alone.
 */
#include "platform/Text1252.h"

#include <cstdint>

namespace tessra {
namespace {

// Unicode of bytes 0x80..0x9F; the rest of the range equals Latin-1.
constexpr char32_t kObereTabelle[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The lead byte holds the top bits and each following byte six more: 0xE4 gives 0xC3 (0xE4 >> 6 is
// 3) and 0xA4.
void AnhaengenUtf8(std::string& s, char32_t c) {
  if (c < 0x80) {
    s += char(c);
  } else if (c < 0x800) {
    s += char(0xC0 | (c >> 6));
    s += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    s += char(0xE0 | (c >> 12));
    s += char(0x80 | ((c >> 6) & 0x3F));
    s += char(0x80 | (c & 0x3F));
  } else {
    s += char(0xF0 | (c >> 18));
    s += char(0x80 | ((c >> 12) & 0x3F));
    s += char(0x80 | ((c >> 6) & 0x3F));
    s += char(0x80 | (c & 0x3F));
  }
}

// Decodes one code point; returns false on invalid UTF-8 (one byte consumed).
bool NaechstesZeichen(std::string_view s, size_t& i, char32_t& c) {
  auto b = uint8_t(s[i]);
  // n is the number of continuation bytes the lead byte announces; -1 marks a byte that cannot
  // start a character.
  int n = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
  // A sequence cut off by the end of the text fails here, before the loop below could read past
  // it.
  if (n < 0 || i + n >= s.size() + (n == 0 ? 1 : 0) || (n > 0 && i + n > s.size() - 1)) {
    ++i;
    return false;
  }
  // The mask keeps the lead byte's payload, 0x1F, 0x0F or 0x07 for n = 1, 2, 3. For E2 82 AC, c
  // goes from 0x2 to 0x82 to 0x20AC.
  c = n == 0 ? b : b & (0x3F >> n);
  for (int k = 1; k <= n; ++k) {
    auto f = uint8_t(s[i + k]);
    if ((f & 0xC0) != 0x80) { ++i; return false; }
    c = (c << 6) | (f & 0x3F);
  }
  i += n + 1;
  return true;
}

}  // namespace

std::string Aus1252(std::string_view bytes) {
  std::string s;
  s.reserve(bytes.size());
  for (char ch : bytes) {
    auto b = uint8_t(ch);
    AnhaengenUtf8(s, b >= 0x80 && b < 0xA0 ? kObereTabelle[b - 0x80] : char32_t(b));
  }
  return s;
}

std::string AusFremdtext(std::string_view bytes) {
  std::string_view text = bytes.substr(0, 3) == "\xEF\xBB\xBF" ? bytes.substr(3) : bytes;
  // A single invalid sequence sends the whole input through Windows-1252, from its first byte, so
  // the two encodings are not mixed in one result.
  char32_t c = 0;
  for (size_t i = 0; i < text.size();)
    if (!NaechstesZeichen(text, i, c)) return Aus1252(bytes);
  return std::string(text);
}

namespace {

// The byte of a code point in Windows-1252; -1 when the code page has none.
int Byte1252(char32_t c) {
  // These ranges have equal numbers in both encodings. U+0080 itself is not in the table and gives
  // -1, while U+0081 is found at index 1 and returns as 0x81.
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return int(c);
  for (int k = 0; k < 32; ++k)
    if (kObereTabelle[k] == c) return 0x80 + k;
  return -1;
}

}  // namespace

std::string Nach1252(std::string_view utf8, bool* verlustfrei) {
  std::string out;
  out.reserve(utf8.size());
  bool ok = true;
  size_t i = 0;
  while (i < utf8.size()) {
    char32_t c = 0;
    int b = NaechstesZeichen(utf8, i, c) ? Byte1252(c) : -1;
    if (b >= 0) {
      out += char(b);
    } else {
      out += '?';
      ok = false;
    }
  }
  if (verlustfrei) *verlustfrei = ok;
  return out;
}

std::string NichtDarstellbaresZeichen(std::string_view utf8) {
  for (size_t i = 0; i < utf8.size();) {
    char32_t c = Utf8Lesen(utf8, i);
    if (Byte1252(c) < 0) return Utf8Zeichen(c);
  }
  return {};
}

char32_t Utf8Lesen(std::string_view utf8, size_t& i) {
  char32_t c = 0;
  return NaechstesZeichen(utf8, i, c) ? c : char32_t(0xFFFD);
}

std::string Utf8Zeichen(char32_t c) {
  std::string s;
  AnhaengenUtf8(s, c);
  return s;
}

size_t Zeichenzahl(std::string_view utf8) {
  size_t n = 0;
  for (char ch : utf8)
    if ((uint8_t(ch) & 0xC0) != 0x80) ++n;
  return n;
}

std::string ErsteZeichen(std::string_view utf8, size_t n) {
  size_t i = 0, zeichen = 0;
  while (i < utf8.size()) {
    if ((uint8_t(utf8[i]) & 0xC0) != 0x80) {
      // Stops at the start of character n + 1, not after n lead bytes, so the last character keeps
      // its continuation bytes. A shorter text comes back whole.
      if (zeichen == n) break;
      ++zeichen;
    }
    ++i;
  }
  return std::string(utf8.substr(0, i));
}

}  // namespace tessra
