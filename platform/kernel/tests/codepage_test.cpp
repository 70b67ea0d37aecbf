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
