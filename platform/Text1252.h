#pragma once
// Conversion between the program's internal texts (UTF-8) and Windows-1252,
// the encoding of every file the program reads or writes.
#include <string>
#include <string_view>

namespace tessra {

// Every byte 0..255 maps to one character (the five unassigned bytes to the
// C1 control characters of the same number), so decoding never fails.
std::string Aus1252(std::string_view bytes);

// Characters that Windows-1252 cannot hold become "?"; *verlustfrei (when given)
// tells whether every character survived. Invalid UTF-8 bytes count as lost.
std::string Nach1252(std::string_view utf8, bool* verlustfrei = nullptr);

// The first character of a UTF-8 text that Windows-1252 cannot hold, as UTF-8;
// empty when it holds every one. Invalid UTF-8 gives U+FFFD.
std::string NichtDarstellbaresZeichen(std::string_view utf8);

// Text of a file another program wrote: UTF-8 when the bytes are valid UTF-8
// (a leading byte-order mark dropped), otherwise Windows-1252.
std::string AusFremdtext(std::string_view bytes);

// The character at byte i of a UTF-8 text; i moves behind it. Invalid UTF-8
// gives U+FFFD and moves one byte on.
char32_t Utf8Lesen(std::string_view utf8, size_t& i);
// One code point as UTF-8.
std::string Utf8Zeichen(char32_t c);

// Number of characters (code points) of a UTF-8 text.
size_t Zeichenzahl(std::string_view utf8);
// The first n characters of a UTF-8 text.
std::string ErsteZeichen(std::string_view utf8, size_t n);

}  // namespace tessra
