/*
** The collation of keys. Keys sort in the system's collation order because
** the file layer passes every key byte through the collation table sorttab
** (__konv): each byte becomes its rank in the order of the string
** comparison (codes in their order, the umlauts and sharp s right after
** their base letter, 254 and 255 together at the top). __konv_zurueck maps
** ranks back to characters. A program may change sorttab at any time; the
** table back is derived again when it did.
*/
#include <array>
#include <cstdint>
#include <cstring>

#include "files/filetab.h"
#include "values/bytescan.h"
#include "zolm.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define ZOLM_KEYS_AVX2 1
#else
#define ZOLM_KEYS_AVX2 0
#endif

extern "C" {
unsigned char sorttab[256];
}

namespace {

/* Collation weight of a byte (the order of the string comparison). */
int weight(int c) {
  switch (c) {
    case 142: return 'A' * 2 + 1; /* Ä */
    case 153: return 'O' * 2 + 1; /* Ö */
    case 154: return 'U' * 2 + 1; /* Ü */
    case 132: return 'a' * 2 + 1; /* ä */
    case 148: return 'o' * 2 + 1; /* ö */
    case 129: return 'u' * 2 + 1; /* ü */
    case 225: return 's' * 2 + 1; /* ß */
    case 254:
    case 255: return 1000;
    default: return c * 2;
  }
}

}  // namespace

/* The ranks of the 256 codes from their weights. */
void zfile::collation_build() {
  /* the rank of a character: the number of distinct weights below its own,
  ** counted once over the weights that occur */
  bool occurs[1001] = {false};
  for (int d = 0; d < 256; ++d) occurs[weight(d)] = true;
  int below[1001];
  for (int w = 0, rank = 0; w <= 1000; ++w) {
    below[w] = rank;
    if (occurs[w]) ++rank;
  }
  for (int c = 0; c < 256; ++c) sorttab[c] = static_cast<unsigned char>(below[weight(c)]);
}

namespace zfile {

namespace {

/* Each rank maps back to the smallest code 1..255 of that rank; a rank no
** code has stays as it is. Deriving that table costs more than a whole step
** of a key-order scan, which translates every key it returns, so the table
** (g_back) is kept and derived again only when sorttab no longer equals the
** copy it was built from (g_from): a program may change the collation table
** at any time. That test is made at every call, as a comparison of the two
** tables a word at a time without a branch (the compiler makes it a few
** vector instructions, fewer where the processor has AVX2): it costs less
** than translating a key. */
bool g_built = false;
alignas(32) unsigned char g_from[256];
unsigned char g_back[256];

/* Whether the kept table is current: the two tables compared a word at a
** time. */
bool kept_table_current_plain() {
  uint64_t differ = 0;
  for (int i = 0; i < 256; i += 8) {
    uint64_t a, b;
    std::memcpy(&a, g_from + i, 8);
    std::memcpy(&b, sorttab + i, 8);
    differ |= a ^ b;
  }
  return g_built && differ == 0;
}

#if ZOLM_KEYS_AVX2
/* Whether the processor has the AVX2 instructions, asked once at start-up
** (false until then: the plain comparison serves). */
const bool g_avx2 = [] {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") != 0;
}();

/* The same 32 bytes at a time, with AVX2 instructions. */
__attribute__((target("avx2"))) inline bool kept_table_current_avx2() {
  __m256i differ = _mm256_setzero_si256();
  for (int i = 0; i < 256; i += 32) {
    const __m256i a = _mm256_load_si256(reinterpret_cast<const __m256i*>(g_from + i));
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(sorttab + i));
    differ = _mm256_or_si256(differ, _mm256_xor_si256(a, b));
  }
  return g_built && _mm256_testz_si256(differ, differ);
}

/* The kept table in sixteen pieces of sixteen ranks, each twice over (one
** for each half of a 32-byte register): piece i holds the codes of ranks
** 16 i .. 16 i + 15. Derived with g_back. */
alignas(32) unsigned char g_pieces[16][32];

/* The default table and most others are a rank plus a few steps, except a
** few single ranks: ranks run on as codes (an umlaut's rank after its base
** letter moves the codes of the ranks above it one down, a code without a
** rank of its own one up), and the umlauts' own ranks are exceptions. In
** that form a rank r gives r, less one for each down step t below it (r >
** t), plus one for each up step, and then the code of an exception whose
** rank it is. A table in this form with at most kSteps steps of each kind
** and kSteps exceptions is translated by it, 32 ranks in a few vector
** instructions each step; steps and exceptions that are not needed are
** filled with ones that change nothing (threshold 255, an exception giving
** the rank's own code). Each byte of a row holds the same value, the
** thresholds with the top bit flipped for a signed comparison. */
constexpr int kSteps = 8;
struct StepForm {
  alignas(32) unsigned char down[kSteps][32];
  alignas(32) unsigned char up[kSteps][32];
  alignas(32) unsigned char rank[kSteps][32];
  alignas(32) unsigned char code[kSteps][32];
};
StepForm g_steps;
bool g_by_steps = false; /* the kept table has that form (g_steps) */

/* The code that the step form of down, up steps and exceptions (ranks,
** codes) gives for rank r, as the vector instructions compute it. */
unsigned char step_form_code(const int* down, const int* up, const int* rank, const int* code, int r) {
  int out = r;
  for (int j = 0; j < kSteps; ++j) out -= r > down[j];
  for (int j = 0; j < kSteps; ++j) out += r > up[j];
  for (int j = 0; j < kSteps; ++j) {
    if (r == rank[j]) out = code[j];
  }
  return static_cast<unsigned char>(out);
}

/* Whether the table back has the step form, found in one walk over the
** ranks (a rank whose code departs from the steps so far starts a new step
** when the next rank departs alike, else it is an exception); true with
** the form in down, up, rank and code when it gives every rank's code
** exactly (kSteps of each). */
bool derive_step_form(const unsigned char* back, int* down, int* up, int* rank, int* code) {
  int downs = 0, ups = 0, exceptions = 0, base = 0;
  for (int j = 0; j < kSteps; ++j) {
    down[j] = up[j] = 255;
    rank[j] = 0;
    code[j] = back[0];
  }
  auto delta = [back](int r) { return (back[r] - r) & 255; };
  for (int r = 0; r < 256; ++r) {
    const int d = delta(r);
    if (d == base) continue;
    if (r == 0 || r == 255 || delta(r + 1) != d) {
      if (exceptions == kSteps) return false;
      rank[exceptions] = r;
      code[exceptions++] = back[r];
      continue;
    }
    const int change = (d - base) & 255;
    for (int k = 0; k < (change <= 128 ? change : 256 - change); ++k) {
      int& n = change <= 128 ? ups : downs;
      if (n == kSteps) return false;
      (change <= 128 ? up : down)[n++] = r - 1;
    }
    base = d;
  }
  for (int r = 0; r < 256; ++r) {
    if (step_form_code(down, up, rank, code, r) != back[r]) return false;
  }
  return true;
}
#endif

/* Derives the kept table (and its forms) from sorttab as it stands. Rare:
** kept out of line, so that the translation around the test does not pay
** for it. */
[[gnu::noinline, gnu::cold]] void derive_kept_table() {
  std::memcpy(g_from, sorttab, sizeof g_from);
  for (int r = 0; r < 256; ++r) g_back[r] = static_cast<unsigned char>(r);
  for (int j = 255; j >= 1; --j) g_back[sorttab[j]] = static_cast<unsigned char>(j);
#if ZOLM_KEYS_AVX2
  for (int i = 0; i < 16; ++i) {
    std::memcpy(g_pieces[i], g_back + 16 * i, 16);
    std::memcpy(g_pieces[i] + 16, g_back + 16 * i, 16);
  }
  int down[kSteps], up[kSteps], rank[kSteps], code[kSteps];
  g_by_steps = derive_step_form(g_back, down, up, rank, code);
  for (int j = 0; j < kSteps; ++j) {
    std::memset(g_steps.down[j], down[j] ^ 0x80, 32);
    std::memset(g_steps.up[j], up[j] ^ 0x80, 32);
    std::memset(g_steps.rank[j], rank[j], 32);
    std::memset(g_steps.code[j], code[j], 32);
  }
#endif
  g_built = true;
}

const unsigned char* codes_of_ranks() {
#if ZOLM_KEYS_AVX2
  const bool current = g_avx2 ? kept_table_current_avx2() : kept_table_current_plain();
#else
  const bool current = kept_table_current_plain();
#endif
  if (!current) derive_kept_table();
  return g_back;
}

/* Translates len bytes with the table back, four a step. */
void translate_bytes(unsigned char* dst, const unsigned char* src, int len, const unsigned char* back) {
  int i = 0;
  for (; i + 4 <= len; i += 4) {
    dst[i] = back[src[i]];
    dst[i + 1] = back[src[i + 1]];
    dst[i + 2] = back[src[i + 2]];
    dst[i + 3] = back[src[i + 3]];
  }
  for (; i < len; ++i) dst[i] = back[src[i]];
}

#if ZOLM_KEYS_AVX2
/* The codes of the 32 ranks in v through the table pieces: for piece i the
** ranks minus 16 i index it where they lie in 0..15; everywhere else the
** saturating addition of 0x70 sets the top bit of the index, and the
** shuffle gives 0 there. Exactly one piece answers for each byte. */
__attribute__((target("avx2"))) inline __m256i translate32(__m256i v) {
  const __m256i top = _mm256_set1_epi8(0x70);
  __m256i out = _mm256_setzero_si256();
#pragma GCC unroll 16
  for (int i = 0; i < 16; ++i) {
    const __m256i piece = _mm256_load_si256(reinterpret_cast<const __m256i*>(g_pieces[i]));
    const __m256i index = _mm256_sub_epi8(v, _mm256_set1_epi8(static_cast<char>(16 * i)));
    out = _mm256_or_si256(out, _mm256_shuffle_epi8(piece, _mm256_adds_epu8(index, top)));
  }
  return out;
}

/* A row of the step form in a register. */
__attribute__((target("avx2"))) inline __m256i row(const unsigned char (&r)[32]) {
  return _mm256_load_si256(reinterpret_cast<const __m256i*>(r));
}

/* The same through the step form (g_steps). */
__attribute__((target("avx2"))) inline __m256i translate32_by_steps(__m256i v) {
  const __m256i u = _mm256_xor_si256(v, _mm256_set1_epi8(static_cast<char>(0x80)));
  __m256i out = v;
#pragma GCC unroll 8
  for (int j = 0; j < kSteps; ++j) out = _mm256_add_epi8(out, _mm256_cmpgt_epi8(u, row(g_steps.down[j])));
#pragma GCC unroll 8
  for (int j = 0; j < kSteps; ++j) out = _mm256_sub_epi8(out, _mm256_cmpgt_epi8(u, row(g_steps.up[j])));
#pragma GCC unroll 8
  for (int j = 0; j < kSteps; ++j)
    out = _mm256_blendv_epi8(out, row(g_steps.code[j]), _mm256_cmpeq_epi8(v, row(g_steps.rank[j])));
  return out;
}

/* 32 ranks through whichever form the kept table takes. */
__attribute__((target("avx2"))) inline __m256i translate32_kept(__m256i v) {
  return g_by_steps ? translate32_by_steps(v) : translate32(v);
}

/* translate_avx2 from 33 bytes on. */
__attribute__((target("avx2"), noinline)) void translate_long_avx2(unsigned char* dst, const unsigned char* src,
                                                                    int len) {
  const int last = len - 32;
  const __m256i tail = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + last));
  for (int i = 0; i < last; i += 32) {
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), translate32_kept(v));
  }
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + last), translate32_kept(tail));
}

/* Translates the len >= 16 ranks at src into dst (which may be src) with
** AVX2 instructions. 32 bytes a step; the last step, which may overlap the
** one before, is loaded before anything is stored, and a length below 32
** is taken as its first and its last 16 bytes: nothing beyond the len
** bytes is read or written. */
__attribute__((target("avx2"))) inline void translate_avx2(unsigned char* dst, const unsigned char* src, int len) {
  if (len <= 32) {
    const int second = len - 16;
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + second));
    const __m256i out = translate32_kept(_mm256_set_m128i(b, a));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), _mm256_castsi256_si128(out));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + second), _mm256_extracti128_si256(out, 1));
    return;
  }
  translate_long_avx2(dst, src, len);
}

/* translate_avx2 through the kept table as it stands now: the test of the
** table, the translation and their call in one routine. */
__attribute__((target("avx2"))) void translate_kept_avx2(unsigned char* dst, const unsigned char* src, int len) {
  if (!kept_table_current_avx2()) derive_kept_table();
  translate_avx2(dst, src, len);
}
#endif

/* The NUL byte that ends a key's ranks. */
constexpr zolm::ByteSet kNul = zolm::byte_set({0});

/* The place of the first NUL among the len ranks at src (len when there
** is none), found before dst (which may be src) is written, and all of
** them translated into dst. */
int translate(unsigned char* dst, const unsigned char* src, int len) {
  const int n = len > 0 ? static_cast<int>(zolm::first_of<kNul>(reinterpret_cast<const char*>(src),
                                                                 static_cast<size_t>(len)))
                        : 0;
#if ZOLM_KEYS_AVX2
  if (g_avx2 && len >= 16) {
    translate_kept_avx2(dst, src, len);
    return n;
  }
#endif
  translate_bytes(dst, src, len, codes_of_ranks());
  return n;
}

}  // namespace

int key_ranks_to_codes(char* out, const char* in, int len) {
  return translate(reinterpret_cast<unsigned char*>(out), reinterpret_cast<const unsigned char*>(in), len);
}

}  // namespace zfile

namespace {

/* The upper-casing of a key before the collation table (mode 1 of
** __konv): ASCII lower-case letters, and the code page 850 letters
** ä (132), ö (148), ü (129) to Ä (142), Ö (153), Ü (154). Every key a
** program builds passes it, a byte at a time. */
constexpr std::array<unsigned char, 256> kUpperCase = [] {
  std::array<unsigned char, 256> t{};
  for (int c = 0; c < 256; ++c) t[static_cast<size_t>(c)] = static_cast<unsigned char>(c);
  for (int c = 'a'; c <= 'z'; ++c) t[static_cast<size_t>(c)] = static_cast<unsigned char>(c - 32);
  t[132] = 142;
  t[148] = 153;
  t[129] = 154;
  return t;
}();

}  // namespace

void zfile::convert_key(char* key, int mode) {
  unsigned char* p = reinterpret_cast<unsigned char*>(key);
  if (mode == 1) {
    for (; *p; ++p) *p = sorttab[kUpperCase[*p]];
  } else {
    for (; *p; ++p) *p = sorttab[*p];
  }
}

extern "C" {

int __konv(char* key, int mode, int n) {
  if (n < 0 || n > 250 || (datei_typ[n] != 'E' && datei_typ[n] != 'D')) return 0;
  zfile::convert_key(key, mode);
  return 1;
}

int __konv_zurueck(STRING s) {
  if (!s || !s->p) return 0;
  zfile::key_ranks_to_codes(s->p, s->p, s->len);
  return 1;
}

}  // extern "C"
