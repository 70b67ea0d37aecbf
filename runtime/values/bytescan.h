/*
** Byte scans: the first byte of a set in a span of bytes, and the end of
** the last one, sixteen bytes at a time where the processor compares them
** side by side (SSE2), else byte by byte. The set is a constant of the
** caller, given as a template argument, so each scan is compiled for its
** own set and tests no byte value it does not need.
**
** A set (ByteSet) holds one to four single byte values and, besides them,
** every byte outside a range [low, high]: "the bytes beyond ASCII and the
** quote" is byte_set({'"'}, 0, 127), "every byte but the blank" is
** byte_set({}, ' ', ' '), "NUL" is byte_set({0}).
**
** Guarantees:
**   - first_of<S>(p, n) is the place of the first byte of the set among
**     the n bytes at p, n when none is; end_of_last<S>(p, n) is the place
**     behind the last such byte, 0 when none is. Both give the same answer
**     on every path (the SIMD one and the portable one) for every length.
**   - Only the n bytes at p are read: nothing before p, nothing at or
**     behind p + n, whatever n is (a span that ends where the memory ends
**     is scanned safely). A span shorter than sixteen bytes is read in two
**     overlapping pieces of eight or four bytes, a longer one in blocks of
**     sixteen whose last one may overlap the block before it.
**   - No alignment is needed: every load is an unaligned one.
**   - n may be 0 (p is then not read and may be null).
** Caveats:
**   - A set names at most four single bytes and one range whose outside
**     belongs to it; a set with neither is refused when it is made.
**   - The bytes are compared as unsigned values (0..255), whatever the
**     signedness of char.
*/
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zolm {

/* A set of byte values: the ones of named[0 .. count) and every byte below
** low or above high. Made by byte_set; a structural type, so that a set can
** be a template argument. */
struct ByteSet {
  unsigned char low = 0, high = 255;
  unsigned char named[4] = {};
  int count = 0;

  /* Whether byte c belongs to the set. */
  constexpr bool contains(unsigned char c) const {
    if (c < low || c > high) return true;
    for (int i = 0; i < count; ++i) {
      if (c == named[i]) return true;
    }
    return false;
  }
  /* Whether the set holds the bytes outside a range at all. */
  constexpr bool has_range() const { return low != 0 || high != 255; }
};

/* The set of the bytes named (at most four) and of every byte outside
** [low, high] (none with the defaults). A set that would be empty, or that
** names more than four bytes, is refused (in a constant: a compile error). */
constexpr ByteSet byte_set(std::initializer_list<unsigned char> named, unsigned char low = 0,
                           unsigned char high = 255) {
  ByteSet s;
  s.low = low;
  s.high = high;
  if (named.size() > 4 || low > high) throw "a byte set names at most four bytes and a range low..high";
  for (const unsigned char c : named) s.named[s.count++] = c;
  if (s.count == 0 && !s.has_range()) throw "a byte set holds at least one byte";
  return s;
}

/* The two ways of a scan. The public routines below take the SIMD one where
** the processor has it; the portable one is what every other processor
** runs, and both are here so that a test can hold one against the other. */
namespace bytescan {

/* The portable way: byte by byte. */
template <ByteSet S>
size_t first_portable(const char* p, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    if (S.contains(static_cast<unsigned char>(p[i]))) return i;
  }
  return n;
}

template <ByteSet S>
size_t end_of_last_portable(const char* p, size_t n) {
  while (n > 0 && !S.contains(static_cast<unsigned char>(p[n - 1]))) --n;
  return n;
}

#if defined(__SSE2__)
/* A bit for each of the sixteen bytes of x that belongs to the set (bit i
** for byte i). The range is tested with one addition and one signed
** comparison: x - low, moved by 128, is above high - low moved by 128
** exactly when x lies outside [low, high]; the range 0..127 is the high bit
** of each byte itself. */
template <ByteSet S>
inline unsigned mask16(__m128i x) {
  __m128i hit = _mm_setzero_si128();
  for (int i = 0; i < S.count; ++i) hit = _mm_or_si128(hit, _mm_cmpeq_epi8(x, _mm_set1_epi8(static_cast<char>(S.named[i]))));
  if constexpr (S.low == 0 && S.high == 127) {
    hit = _mm_or_si128(hit, x);
  } else if constexpr (S.has_range()) {
    const __m128i moved = _mm_add_epi8(x, _mm_set1_epi8(static_cast<char>(0x80 - S.low)));
    hit = _mm_or_si128(hit, _mm_cmpgt_epi8(moved, _mm_set1_epi8(static_cast<char>((S.high - S.low) ^ 0x80))));
  }
  return static_cast<unsigned>(_mm_movemask_epi8(hit));
}

/* The sixteen bytes at p (unaligned). */
inline __m128i load16(const char* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }

/* A bit for each byte of the set among the n < 16 bytes at p, read as two
** pieces that overlap (the first and the last eight or four bytes), so
** that no byte behind them is read; below four bytes, byte by byte. */
template <ByteSet S>
inline uint32_t mask_short(const char* p, size_t n) {
  if (n >= 8) {
    uint64_t a, b;
    std::memcpy(&a, p, 8);
    std::memcpy(&b, p + n - 8, 8);
    const unsigned m = mask16<S>(_mm_set_epi64x(static_cast<long long>(b), static_cast<long long>(a)));
    return (m & 0xFFu) | ((m >> 8) << (n - 8));
  }
  if (n >= 4) {
    uint32_t a, b;
    std::memcpy(&a, p, 4);
    std::memcpy(&b, p + n - 4, 4);
    /* the lanes above the eight bytes hold zeros: their bits are dropped */
    const unsigned m = mask16<S>(_mm_set_epi32(0, 0, static_cast<int>(b), static_cast<int>(a)));
    return (m & 0xFu) | (((m >> 4) & 0xFu) << (n - 4));
  }
  uint32_t m = 0;
  for (size_t i = 0; i < n; ++i) {
    if (S.contains(static_cast<unsigned char>(p[i]))) m |= 1u << i;
  }
  return m;
}

template <ByteSet S>
size_t first_simd(const char* p, size_t n) {
  if (n < 16) {
    const uint32_t m = mask_short<S>(p, n);
    return m ? static_cast<size_t>(std::countr_zero(m)) : n;
  }
  size_t i = 0;
  for (; i + 16 <= n; i += 16) {
    const unsigned m = mask16<S>(load16(p + i));
    if (m) return i + static_cast<size_t>(std::countr_zero(m));
  }
  if (i == n) return n;
  /* the last sixteen bytes: those before i were looked at, none matched */
  const unsigned m = mask16<S>(load16(p + n - 16));
  return m ? n - 16 + static_cast<size_t>(std::countr_zero(m)) : n;
}

template <ByteSet S>
size_t end_of_last_simd(const char* p, size_t n) {
  if (n < 16) return static_cast<size_t>(std::bit_width(mask_short<S>(p, n)));
  size_t e = n;
  for (; e >= 16; e -= 16) {
    const unsigned m = mask16<S>(load16(p + e - 16));
    if (m) return e - 16 + static_cast<size_t>(std::bit_width(m));
  }
  if (e == 0) return 0;
  /* the first sixteen bytes: those from e on were looked at, none matched */
  return static_cast<size_t>(std::bit_width(mask16<S>(load16(p))));
}
#endif

}  // namespace bytescan

/* The place of the first byte of the set S among the n bytes at p; n when
** none of them belongs to it. */
template <ByteSet S>
inline size_t first_of(const char* p, size_t n) {
#if defined(__SSE2__)
  return bytescan::first_simd<S>(p, n);
#else
  return bytescan::first_portable<S>(p, n);
#endif
}

/* The place behind the last byte of the set S among the n bytes at p; 0
** when none of them belongs to it. */
template <ByteSet S>
inline size_t end_of_last(const char* p, size_t n) {
#if defined(__SSE2__)
  return bytescan::end_of_last_simd<S>(p, n);
#else
  return bytescan::end_of_last_portable<S>(p, n);
#endif
}

}  // namespace zolm
