/*
** Code page 850 at compile time.
**
** German texts are written readably in the source (UTF-8) and turned into
** the system's code page 850 here, while the program is compiled:
**
**     __mess_fehler(OEM("Tabellenüberlauf"));
**
** gives a pointer to a static, zero-terminated CP850 text. A character that
** code page 850 lacks is a compile error, so no text is ever cut silently.
*/
#pragma once

#include <cstddef>

namespace win {

/* Unicode code points of the CP850 bytes 0x80..0xFF (0x00..0x7F are ASCII). */
inline constexpr char16_t kCp850High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0,  // B0
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,  // C8
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE,  // D0
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,  // D8
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,  // E0
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4,  // E8
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,  // F0
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,  // F8
};

namespace detail {

template <std::size_t N>
struct Utf8Literal {
  char text[N];
  consteval Utf8Literal(const char (&in)[N]) {
    for (std::size_t i = 0; i < N; ++i) text[i] = in[i];
  }
};

constexpr int cp850_byte(char32_t u) {
  if (u < 0x80) return static_cast<int>(u);
  for (int i = 0; i < 128; ++i) {
    if (kCp850High[i] == u) return 0x80 + i;
  }
  return -1;
}

template <std::size_t N>
struct OemText {
  char text[N] = {};
  std::size_t length = 0;
  consteval OemText(const Utf8Literal<N>& in) {
    std::size_t i = 0;
    while (i + 1 < N) {
      unsigned char c = static_cast<unsigned char>(in.text[i]);
      char32_t u;
      if (c < 0x80) {
        u = c;
        i += 1;
      } else if ((c & 0xE0) == 0xC0) {
        u = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(in.text[i + 1]) & 0x3Fu);
        i += 2;
      } else {
        u = ((c & 0x0Fu) << 12) | ((static_cast<unsigned char>(in.text[i + 1]) & 0x3Fu) << 6) |
            (static_cast<unsigned char>(in.text[i + 2]) & 0x3Fu);
        i += 3;
      }
      int b = cp850_byte(u);
      if (b < 0) throw "character not in code page 850";
      text[length++] = static_cast<char>(b);
    }
    text[length] = 0;
  }
};

template <Utf8Literal L>
inline constexpr OemText<sizeof(L.text)> kOemText{L};

}  // namespace detail

/* The CP850 form of a UTF-8 literal, as a static zero-terminated text. */
template <detail::Utf8Literal L>
constexpr char* oem() {
  return const_cast<char*>(detail::kOemText<L>.text);
}

}  // namespace win

#define OEM(literal) (::win::oem<literal>())
