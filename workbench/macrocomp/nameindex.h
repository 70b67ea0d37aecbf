/*
** The hash index of the names of a constant table (the keywords, the
** system variables), and the lookup of a name in it. The lookup is inline:
** the scanner looks up every name it reads.
*/
#ifndef ZOLM_WORKBENCH_MACROCOMP_NAMEINDEX_H
#define ZOLM_WORKBENCH_MACROCOMP_NAMEINDEX_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "workbench/codegen/genstate.h"

namespace mc {

/* An open-addressed hash table of the names of a constant table: a slot
** holds a name and its index 1..n, 0 marks a free slot. A quarter full at
** most, so a lookup ends after a probe or two, without any allocation.
** Before it, the lengths of the names by their first byte (bit n: a name
** of n bytes, bit 63 one of 63 or more) turn most names that are not in
** the table away without hashing them. */
struct Namensplatz {
  uint64_t anfang = 0; /* the first eight bytes of the name, the rest zero */
  const char* name = nullptr;
  uint32_t laenge = 0;
  int index = 0;
};

struct Namensindex {
  std::vector<Namensplatz> plaetze;
  size_t maske = 0;
  uint64_t laengen[256] = {};
};

/* The first eight bytes of a name (genstate.h, as the helper variables
** index takes them). */
using gen::namensanfang;

/* The same of a name in a string, by one load: a string's storage holds
** at least sixteen bytes (a short one is kept inside the string object),
** the bytes past the name are masked off. */
inline uint64_t namensanfang(const std::string& n) {
  uint64_t w;
  std::memcpy(&w, n.data(), 8);
  return n.size() >= 8 ? w : w & ((uint64_t{1} << (8 * n.size())) - 1);
}

/* Whether slot p holds the name w whose first eight bytes are anfang: the
** length and those bytes compared as numbers, only the bytes of a longer
** name by the library. */
inline bool platz_passt(const Namensplatz& p, std::string_view w, uint64_t anfang) {
  return p.laenge == w.size() && p.anfang == anfang &&
         (w.size() <= 8 || std::memcmp(p.name + 8, w.data() + 8, w.size() - 8) == 0);
}

/* The bit of a length in the lengths by first byte. */
inline uint64_t laengenbit(size_t n) { return uint64_t{1} << (n < 63 ? n : 63); }

/* A hash of a name from its length, its first eight bytes (anfang) and its
** last four: no loop over the long names of the built-in functions, nor
** over the bytes of a short one. Names that share both ends only make a
** probe longer. */
inline size_t namenshash(std::string_view w, uint64_t anfang) {
  const size_t n = w.size();
  uint32_t hinten = 0;
  if (n >= 4) std::memcpy(&hinten, w.data() + n - 4, 4);
  const uint64_t h = (anfang * 0x9e3779b97f4a7c15ull) ^ (uint64_t{hinten} * 0xc2b2ae3d27d4eb4full) ^ n;
  return static_cast<size_t>(h ^ (h >> 29));
}

/* Whether the index x may hold the name w: false when no name of its
** length starts with its first byte, which turns most names away. */
inline bool name_moeglich(const Namensindex& x, const std::string& w) {
  return w.empty() || (x.laengen[static_cast<unsigned char>(w[0])] & laengenbit(w.size())) != 0;
}

/* Index 1..n of the name w in the table of the index x (the first row of
** that name), 0 when it holds no such name: most names a scanner reads are
** turned away by the lengths by their first byte. */
inline int index_suchen(const Namensindex& x, const std::string& w) {
  if (!name_moeglich(x, w)) return 0;
  const uint64_t anfang = namensanfang(w);
  for (size_t p = namenshash(w, anfang) & x.maske;; p = (p + 1) & x.maske) {
    const Namensplatz& platz = x.plaetze[p];
    if (platz.index == 0) return 0;
    if (platz_passt(platz, w, anfang)) return platz.index;
  }
}

/* The indexes of the keyword and of the system-variable table (tables.cpp). */
extern const Namensindex schluesselwort_index;
extern const Namensindex systemvariable_index;

}  // namespace mc

#endif
