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
**
** UTF-8 is decoded here and nowhere else (kernel.h): strictly, by the
** table of well-formed byte sequences of the Unicode standard (its table
** 3-7), so that an overlong form, a surrogate or a value above U+10FFFF
** never reaches a caller as a character, and a bad sequence costs only its
** own bytes. Other character sets (of mail) go through the C library's
** iconv.
*/
#include "platform/kernel.h"
#include "platform/oemtext.h"

#include <iconv.h>

#include <array>
#include <cerrno>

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

/* A single-byte text as UTF-8, each byte through conv. */
template <typename ToUnicode>
std::string to_utf8(std::string_view in, ToUnicode conv) {
  std::string out;
  out.reserve(in.size() + in.size() / 4);
  for (char ch : in) utf8_append(out, conv(static_cast<unsigned char>(ch)));
  return out;
}

/* UTF-8 as a single-byte text, each character through conv ('?' for one
** the code page lacks and for a bad sequence). */
template <typename FromUnicode>
std::string from_utf8(std::string_view in, FromUnicode conv) {
  std::string out;
  out.reserve(in.size());
  char32_t u;
  for (size_t i = 0; i < in.size();) {
    utf8_next(in, &i, &u);
    out += static_cast<char>(conv(u, '?'));
  }
  return out;
}

}  // namespace

/* ---------------------------------------------------------------- UTF-8 */

namespace {

/* The bytes that may follow a lead byte as its first continuation byte
** (the others are 0x80..0xBF): narrower after E0 (no overlong form), ED
** (no surrogate), F0 (no overlong form) and F4 (nothing above U+10FFFF). */
void first_continuation(unsigned char lead, unsigned char* lo, unsigned char* hi) {
  *lo = 0x80;
  *hi = 0xBF;
  if (lead == 0xE0) *lo = 0xA0;
  else if (lead == 0xED) *hi = 0x9F;
  else if (lead == 0xF0) *lo = 0x90;
  else if (lead == 0xF4) *hi = 0x8F;
}

}  // namespace

bool utf8_next(std::string_view s, size_t* i, char32_t* out) {
  const unsigned char lead = static_cast<unsigned char>(s[(*i)++]);
  if (lead < 0x80) {
    *out = lead;
    return true;
  }
  /* C0, C1 and F5..FF begin no sequence; neither does a continuation byte */
  int extra = lead >= 0xC2 && lead <= 0xDF ? 1 : lead >= 0xE0 && lead <= 0xEF ? 2 : lead >= 0xF0 && lead <= 0xF4 ? 3 : 0;
  *out = kReplacementCharacter;
  if (extra == 0) return false;
  unsigned char lo, hi;
  first_continuation(lead, &lo, &hi);
  char32_t u = lead & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    if (*i >= s.size()) return false;
    const unsigned char c = static_cast<unsigned char>(s[*i]);
    if (c < lo || c > hi) return false; /* the byte begins what comes next */
    u = (u << 6) | (c & 0x3F);
    ++*i;
    lo = 0x80;
    hi = 0xBF;
  }
  *out = u;
  return true;
}

void utf8_append(std::string& out, char32_t u) {
  if (u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) u = kReplacementCharacter;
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

std::u32string utf8_decode(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  char32_t u;
  for (size_t i = 0; i < s.size();) {
    utf8_next(s, &i, &u);
    out.push_back(u);
  }
  return out;
}

bool utf8_valid(std::string_view s) {
  char32_t u;
  for (size_t i = 0; i < s.size();) {
    if (!utf8_next(s, &i, &u)) return false;
  }
  return true;
}

std::string utf8_repaired(std::string_view s) {
  if (utf8_valid(s)) return std::string(s);
  std::string out;
  out.reserve(s.size() + 8);
  char32_t u;
  for (size_t i = 0; i < s.size();) {
    utf8_next(s, &i, &u);
    utf8_append(out, u);
  }
  return out;
}

bool charset_to_utf8(std::string_view bytes, const char* charset, std::string* out) {
  out->clear();
  iconv_t cd = iconv_open("UTF-8", charset);
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  out->reserve(bytes.size() + bytes.size() / 4);
  char buf[4096];
  char* in = const_cast<char*>(bytes.data());
  size_t left = bytes.size();
  while (left > 0) {
    char* to = buf;
    size_t room = sizeof buf;
    const bool whole = iconv(cd, &in, &left, &to, &room) != static_cast<size_t>(-1);
    const int why = whole ? 0 : errno;
    out->append(buf, static_cast<size_t>(to - buf));
    if (whole || why == E2BIG) continue;
    /* EILSEQ: a byte that is no character of the set, passed over;
    ** EINVAL: a character cut short at the end */
    utf8_append(*out, kReplacementCharacter);
    if (why != EILSEQ) break;
    ++in;
    --left;
  }
  iconv_close(cd);
  return true;
}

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
