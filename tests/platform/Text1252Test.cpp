#include <gtest/gtest.h>

#include "platform/Text1252.h"

using namespace tessra;

TEST(Text1252, AlleBytesHinUndZurueck) {
  std::string alle;
  for (int i = 0; i < 256; ++i) alle += char(i);
  bool ok = false;
  EXPECT_EQ(Nach1252(Aus1252(alle), &ok), alle);
  EXPECT_TRUE(ok);
  EXPECT_EQ(Zeichenzahl(Aus1252(alle)), 256u);
}

TEST(Text1252, NichtDarstellbaresWirdFragezeichen) {
  bool ok = true;
  EXPECT_EQ(Nach1252("Grüße €", &ok), "Gr\xFC\xDF" "e \x80");
  EXPECT_TRUE(ok);
  EXPECT_EQ(Nach1252("\xE2\x88\x9E x \xC5\x81", &ok), "? x ?");  // infinity, L with stroke
  EXPECT_FALSE(ok);
  EXPECT_EQ(Nach1252("a\xFF" "b", &ok), "a?b");  // invalid UTF-8
  EXPECT_FALSE(ok);
  EXPECT_EQ(ErsteZeichen("Müller", 2), "Mü");
}

// The character a refusal names: the first the code page cannot hold, its own extras (Ž, €, the
// C1 bytes it maps to themselves) included in what it can.
TEST(Text1252, ErstesNichtDarstellbaresZeichen) {
  const std::pair<std::string, std::string> faelle[] = {
      {"Žák € \u0081", ""}, {"Dvořák", "ř"}, {"Łucja Dvořák", "Ł"}, {"a\xFF" "b", "\uFFFD"}, {"", ""}};
  for (const auto& [text, zeichen] : faelle) EXPECT_EQ(NichtDarstellbaresZeichen(text), zeichen) << text;
}

TEST(Text1252, FremdtextAlsUtf8OderAls1252) {
  EXPECT_EQ(AusFremdtext("Geb\xC3\xBChr"), "Gebühr");          // UTF-8 from an editor
  EXPECT_EQ(AusFremdtext("\xEF\xBB\xBFGeb\xC3\xBChr"), "Gebühr");  // with a byte-order mark
  EXPECT_EQ(AusFremdtext("Geb\xFChr \x80"), "Gebühr €");         // Windows-1252
  EXPECT_EQ(AusFremdtext("K\xC3"), "K\xC3\x83");                // a cut UTF-8 byte is a 1252 character
}

