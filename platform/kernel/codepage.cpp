/*
** Code pages: CP850 (the system's own text), CP1252 ("ANSI", the text of
** windows and printers) and UTF-8 (everything Linux sees).
**
** Both single-byte code pages are given by their 128 upper code points; the
** lower half is ASCII. CP850 contains every printable character of Latin-1,
** so CP1252 -> CP850 only lacks the few typographic characters of
** 0x80..0x9F; CP850 -> CP1252 lacks the box-drawing and block characters.
** Those are mapped to a look-alike (best fit), as the original platform's
** OemToChar and CharToOem do.
*/
#include "platform/kernel.h"
#include "platform/oemtext.h"

#include <array>

namespace win {
namespace {


/* CP1252 0x80..0x9F; the five unassigned bytes map to the C1 control of the
** same number, so that every byte round-trips. 0xA0..0xFF are Latin-1. */
constexpr char16_t kAnsiC1[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

/* Reverse lookups, built once. */
struct Reverse {
  std::array<int16_t, 0x2600> oem{};   /* code point -> CP850 byte, -1 none */
  std::array<int16_t, 0x2200> ansi{};
  std::array<unsigned char, 256> oem_to_ansi{};
  std::array<unsigned char, 256> ansi_to_oem{};
  Reverse();
};

int lookup(const int16_t* table, size_t size, char32_t u) {
  return u < size ? table[u] : -1;
}

/* A look-alike for a character that the target code page lacks. */
int best_fit(char32_t u) {
  if (u >= 0x2500 && u <= 0x257F) {
    switch (u) {
      case 0x2502: case 0x2551: return '|';
      case 0x2500: return '-';
      case 0x2550: return '=';
      default: return '+';
    }
  }
  switch (u) {
    case 0x2591: case 0x2592: case 0x2593: case 0x2588:
    case 0x2584: case 0x2580: case 0x25A0: return '#';
    case 0x2017: return '_';
    case 0x0131: return 'i';
    case 0x20AC: return 'E';
    case 0x201A: return ',';
    case 0x201E: case 0x201C: case 0x201D: return '"';
    case 0x2026: return '.';
    case 0x2020: case 0x2021: return '+';
    case 0x02C6: return '^';
    case 0x2030: return '%';
    case 0x0160: return 'S';
    case 0x0161: return 's';
    case 0x2039: return '<';
    case 0x203A: return '>';
    case 0x0152: return 'O';
    case 0x0153: return 'o';
    case 0x017D: return 'Z';
    case 0x017E: return 'z';
    case 0x2018: case 0x2019: return '\'';
    case 0x2022: return 0xFA; /* only wanted towards CP850: its middle dot */
    case 0x2013: case 0x2014: return '-';
    case 0x02DC: return '~';
    case 0x2122: return 'T';
    case 0x0178: return 'Y';
    default: return -1;
  }
}

Reverse::Reverse() {
  oem.fill(-1);
  ansi.fill(-1);
  for (int c = 0; c < 256; ++c) {
    oem[oem_to_unicode(static_cast<unsigned char>(c))] = static_cast<int16_t>(c);
    ansi[ansi_to_unicode(static_cast<unsigned char>(c))] = static_cast<int16_t>(c);
  }
  for (int c = 0; c < 256; ++c) {
    char32_t u = oem_to_unicode(static_cast<unsigned char>(c));
    int a = lookup(ansi.data(), ansi.size(), u);
    if (a < 0) a = best_fit(u);
    oem_to_ansi[c] = static_cast<unsigned char>(a < 0 ? '?' : a);

    u = ansi_to_unicode(static_cast<unsigned char>(c));
    int o = lookup(oem.data(), oem.size(), u);
    if (o < 0) o = best_fit(u);
    ansi_to_oem[c] = static_cast<unsigned char>(o < 0 ? '?' : o);
  }
}

const Reverse& reverse() {
  static const Reverse r;
  return r;
}

void append_utf8(std::string& out, char32_t u) {
  if (u < 0x80) {
    out += static_cast<char>(u);
  } else if (u < 0x800) {
    out += static_cast<char>(0xC0 | (u >> 6));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else if (u < 0x10000) {
    out += static_cast<char>(0xE0 | (u >> 12));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (u >> 18));
    out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
}

/* Decodes one UTF-8 sequence at s[i]; malformed bytes decode as U+FFFD and
** advance by one. */
char32_t next_utf8(std::string_view s, size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i++]);
  if (c < 0x80) return c;
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
  if (extra < 0 || c >= 0xF8) return 0xFFFD;
  char32_t u = c & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
    u = (u << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return u;
}

template <typename ToUnicode>
std::string to_utf8(std::string_view in, ToUnicode conv) {
  std::string out;
  out.reserve(in.size() + in.size() / 4);
  for (char ch : in) append_utf8(out, conv(static_cast<unsigned char>(ch)));
  return out;
}

template <typename FromUnicode>
std::string from_utf8(std::string_view in, FromUnicode conv) {
  std::string out;
  out.reserve(in.size());
  for (size_t i = 0; i < in.size();) out += static_cast<char>(conv(next_utf8(in, i), '?'));
  return out;
}

}  // namespace

char32_t oem_to_unicode(unsigned char c) { return c < 0x80 ? c : kCp850High[c - 0x80]; }

char32_t ansi_to_unicode(unsigned char c) {
  if (c < 0x80 || c >= 0xA0) return c;
  return kAnsiC1[c - 0x80];
}

int unicode_to_oem(char32_t u, int fallback) {
  int c = lookup(reverse().oem.data(), reverse().oem.size(), u);
  return c < 0 ? fallback : c;
}

int unicode_to_ansi(char32_t u, int fallback) {
  int c = lookup(reverse().ansi.data(), reverse().ansi.size(), u);
  return c < 0 ? fallback : c;
}

unsigned char oem_to_ansi(unsigned char c) { return reverse().oem_to_ansi[c]; }
unsigned char ansi_to_oem(unsigned char c) { return reverse().ansi_to_oem[c]; }

void OemToCharA(const char* src, char* dst) {
  const auto& t = reverse().oem_to_ansi;
  do {
    *dst++ = static_cast<char>(t[static_cast<unsigned char>(*src)]);
  } while (*src++);
}

void CharToOemA(const char* src, char* dst) {
  const auto& t = reverse().ansi_to_oem;
  do {
    *dst++ = static_cast<char>(t[static_cast<unsigned char>(*src)]);
  } while (*src++);
}

void OemToCharBuffA(const char* src, char* dst, size_t n) {
  const auto& t = reverse().oem_to_ansi;
  for (size_t i = 0; i < n; ++i) dst[i] = static_cast<char>(t[static_cast<unsigned char>(src[i])]);
}

void CharToOemBuffA(const char* src, char* dst, size_t n) {
  const auto& t = reverse().ansi_to_oem;
  for (size_t i = 0; i < n; ++i) dst[i] = static_cast<char>(t[static_cast<unsigned char>(src[i])]);
}

std::string oem_to_utf8(std::string_view oem) { return to_utf8(oem, oem_to_unicode); }
std::string ansi_to_utf8(std::string_view ansi) { return to_utf8(ansi, ansi_to_unicode); }
std::string utf8_to_oem(std::string_view utf8) { return from_utf8(utf8, unicode_to_oem); }
std::string utf8_to_ansi(std::string_view utf8) { return from_utf8(utf8, unicode_to_ansi); }

}  // namespace win
