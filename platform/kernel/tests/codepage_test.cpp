#include <gtest/gtest.h>

#include "platform/kernel.h"

TEST(CodePage, EveryOemByteRoundTripsThroughUtf8) {
  for (int c = 0; c < 256; ++c) {
    std::string one(1, static_cast<char>(c));
    EXPECT_EQ(win::utf8_to_oem(win::oem_to_utf8(one)), one) << "byte " << c;
  }
}

TEST(CodePage, EveryAnsiByteRoundTripsThroughUtf8) {
  for (int c = 0; c < 256; ++c) {
    std::string one(1, static_cast<char>(c));
    EXPECT_EQ(win::utf8_to_ansi(win::ansi_to_utf8(one)), one) << "byte " << c;
  }
}

TEST(CodePage, GermanLettersAndBoxCharacters) {
  struct Case {
    unsigned char oem;
    const char* utf8;
    unsigned char ansi;
  } cases[] = {
      {0x84, "ä", 0xE4}, {0x94, "ö", 0xF6}, {0x81, "ü", 0xFC}, {0xE1, "ß", 0xDF},
      {0x8E, "Ä", 0xC4}, {0x99, "Ö", 0xD6}, {0x9A, "Ü", 0xDC}, {0xF8, "°", 0xB0},
      {0xC4, "─", '-'},  {0xB3, "│", '|'},  {0xDA, "┌", '+'},  {0xCD, "═", '='},
  };
  for (const auto& c : cases) {
    std::string o(1, static_cast<char>(c.oem));
    EXPECT_EQ(win::oem_to_utf8(o), c.utf8);
    EXPECT_EQ(win::oem_to_ansi(c.oem), c.ansi) << int(c.oem);
  }
  EXPECT_EQ(win::ansi_to_oem(0xE4), 0x84);
  EXPECT_EQ(win::ansi_to_oem(0x80), 'E');  // euro sign has no CP850 twin
  EXPECT_EQ(win::utf8_to_oem("€x"), "?x");
}

TEST(CodePage, OemToCharWorksInPlace) {
  char text[] = "Gr\x94\xE1" "e";  // "Grösse" with ö and ß in CP850
  win::OemToCharA(text, text);
  EXPECT_STREQ(text, "Gr\xF6\xDF" "e");
  win::CharToOemA(text, text);
  EXPECT_STREQ(text, "Gr\x94\xE1" "e");
}

/* The one UTF-8 decoder: well-formed sequences of every length and at the
** edges of the table of well-formed sequences, and every kind of malformed
** one, each maximal subpart read as one U+FFFD and the characters after it
** kept. */
TEST(CodePage, Utf8DecodesStrictlyAndKeepsWhatFollowsABadSequence) {
  struct Case {
    const char* name;
    std::string bytes;
    std::u32string chars;
  } cases[] = {
      {"ascii and umlauts", "a\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80", U"a\u00E4\u20AC\U0001F600"},
      {"edges", std::string("\x00\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF", 12) + "\xF0\x90\x80\x80\xF4\x8F\xBF\xBF",
       std::u32string(U"\0\x7F\x80\u07FF\u0800\uFFFF\U00010000\U0010FFFF", 8)},
      {"last scalar values around the surrogates", "\xED\x9F\xBF\xEE\x80\x80", U"\uD7FF\uE000"},
      {"overlong slash", "\xC0\xAFx", U"\uFFFD\uFFFDx"},
      {"overlong in three bytes", "\xE0\x80\xAFx", U"\uFFFD\uFFFD\uFFFDx"},
      {"overlong in four bytes", "\xF0\x80\x80\xAFx", U"\uFFFD\uFFFD\uFFFD\uFFFDx"},
      {"surrogate", "\xED\xA0\x80x", U"\uFFFD\uFFFD\uFFFDx"},
      {"above U+10FFFF", "\xF4\x90\x80\x80x", U"\uFFFD\uFFFD\uFFFD\uFFFDx"},
      {"bytes that begin nothing", "\xF5\xFF\x80x", U"\uFFFD\uFFFD\uFFFDx"},
      {"cut short before an ascii letter", "\xE2\x82x\xF0\x9F\x98y", U"\uFFFDx\uFFFDy"},
      {"cut short at the end", "ab\xE2\x82", U"ab\uFFFD"},
      {"latin-1 byte among ascii", "Gr\xF6\xDF" "e", U"Gr\uFFFD\uFFFDe"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(win::utf8_decode(c.bytes), c.chars) << c.name;
    const bool clean = c.chars.find(win::kReplacementCharacter) == std::u32string::npos;
    EXPECT_EQ(win::utf8_valid(c.bytes), clean) << c.name;
    std::string again;
    for (char32_t u : c.chars) win::utf8_append(again, u);
    EXPECT_EQ(win::utf8_repaired(c.bytes), again) << c.name;
    EXPECT_TRUE(win::utf8_valid(win::utf8_repaired(c.bytes))) << c.name;
  }
}

/* Values that are no scalar values are written as U+FFFD: the encoder never
** writes what the decoder refuses. */
TEST(CodePage, Utf8EncoderWritesOnlyScalarValues) {
  const char32_t bad[] = {0xD800, 0xDBFF, 0xDC00, 0xDFFF, 0x110000, 0xFFFFFFFF};
  for (char32_t u : bad) {
    std::string out;
    win::utf8_append(out, u);
    EXPECT_EQ(out, "\xEF\xBF\xBD") << std::hex << static_cast<unsigned>(u);
  }
  /* a bad sequence becomes '?' in the code pages, and only the bad bytes do */
  EXPECT_EQ(win::utf8_to_oem("\xC3\xA4\xED\xA0\x80" "b"), "\x84???b");
  EXPECT_EQ(win::utf8_to_ansi("\xC0\xAF\xE2\x82\xAC"), "??\x80");
}

/* Other character sets through iconv: a byte that is no character of its
** set and a character cut short at the end become U+FFFD, the rest stays;
** a set iconv does not know is refused. */
TEST(CodePage, CharsetsOfIconvBecomeUtf8) {
  struct Case {
    const char* charset;
    std::string bytes;
    const char* utf8;
  } cases[] = {
      {"ISO-8859-15", "\xA4 5", "€ 5"},
      {"ISO-8859-1", "\xA4 5", "¤ 5"},
      {"ASCII", "a\x80" "b", "a\uFFFDb"},
      {"UTF-16LE", std::string("A\0\xE4", 3), "A\uFFFD"},
      {"IBM850", "Gr\x81\xE1" "e", "Grüße"},
  };
  for (const Case& c : cases) {
    std::string out;
    ASSERT_TRUE(win::charset_to_utf8(c.bytes, c.charset, &out)) << c.charset;
    EXPECT_EQ(out, c.utf8) << c.charset;
  }
  std::string out = "alt";
  EXPECT_FALSE(win::charset_to_utf8("x", "x-unbekannt", &out));
  EXPECT_EQ(out, "");
}
