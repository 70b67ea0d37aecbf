/*
** The keyword table and the system-variable table.
**
** Both are data (keywords.def, sysvars.def) compiled into constant arrays;
** building a table copies pointers into the 1-based arrays that the
** scanner and the editor read (once, as they never change), and the
** system-variable texts of a generator state's target for the editor; a
** compilation takes the texts of its own target. The tables are sorted by the byte
** order of strcmp (the editor's colouring searches them so); the compiler
** looks a name up in an open-addressed hash index of each table, built on
** first use.
*/
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "workbench/codegen/genstate.h"
#include "workbench/macrocomp/state.h"
#include "workbench/macrocomp/targets.h"

namespace mc {

namespace {

struct Wort {
  const char* name;
  int art;
  int code;
};

constexpr Wort kWoerter[] = {
#define ZOLM_KW(n, a, c) {n, a, c},
#include "workbench/macrocomp/keywords.def"
#undef ZOLM_KW
};
static_assert(sizeof kWoerter / sizeof kWoerter[0] == kSchluesselwoerter);

struct Variable {
  const char* name;
  const char* c;
  const char* c_windows;
  const char* java;
};

constexpr Variable kVariablen[] = {
#define ZOLM_SV(n, c, w, j) {n, c, w, j},
#include "workbench/macrocomp/sysvars.def"
#undef ZOLM_SV
};
static_assert(sizeof kVariablen / sizeof kVariablen[0] == kSystemvariablen);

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

/* The first eight bytes of a name in one number (the bytes past a shorter
** name zero). */
inline uint64_t namensanfang(std::string_view n) {
  uint64_t w = 0;
  std::memcpy(&w, n.data(), n.size() < 8 ? n.size() : 8);
  return w;
}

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

/* Index 1..n of a name in a constant table (the first row of that name),
** by an index built on first use (every name a scanner reads is looked
** up, most of them in vain). */
template <typename Zeile, size_t N>
int nachschlagen(const Zeile (&tabelle)[N], const std::string& w) {
  static const Namensindex index = [&tabelle] {
    size_t groesse = 1;
    while (groesse < 4 * N) groesse <<= 1;
    Namensindex x;
    x.plaetze.assign(groesse, Namensplatz());
    x.maske = groesse - 1;
    for (size_t i = 0; i < N; ++i) {
      const std::string_view name(tabelle[i].name);
      if (!name.empty()) x.laengen[static_cast<unsigned char>(name[0])] |= laengenbit(name.size());
      const uint64_t anfang = namensanfang(name);
      size_t p = namenshash(name, anfang) & x.maske;
      while (x.plaetze[p].index != 0 && !platz_passt(x.plaetze[p], name, anfang)) p = (p + 1) & x.maske;
      if (x.plaetze[p].index == 0) {
        x.plaetze[p] = {anfang, name.data(), static_cast<uint32_t>(name.size()), static_cast<int>(i) + 1};
      }
    }
    return x;
  }();
  if (!w.empty() && !(index.laengen[static_cast<unsigned char>(w[0])] & laengenbit(w.size()))) return 0;
  const uint64_t anfang = namensanfang(w);
  for (size_t p = namenshash(w, anfang) & index.maske;; p = (p + 1) & index.maske) {
    const Namensplatz& platz = index.plaetze[p];
    if (platz.index == 0) return 0;
    if (platz_passt(platz, w, anfang)) return platz.index;
  }
}

}  // namespace

int schluesselwort_zahl = 0;
const char* schluesselwort_name[kSchluesselwoerter + 1];
int schluesselwort_code[kSchluesselwoerter + 1];
int schluesselwort_art[kSchluesselwoerter + 1];
int systemvariablen_zahl = 0;
const char* systemvariable_name[kSystemvariablen + 1];
const char* systemvariable_text[kSystemvariablen + 1];

namespace {

/* The text of system variable i (1-based) for the target of g. */
const char* systemvariable_fuer(const gen::Zustand& g, int i) {
  const Variable& v = kVariablen[i - 1];
  const char* const formen[] = {v.c, v.c_windows, v.java};
  return formen[ziel(g).systemvariablen_spalte(g)];
}

}  // namespace

int systemvariablen_tabelle(const gen::Zustand& g) {
  int i = 0;
  for (const Variable& v : kVariablen) {
    ++i;
    systemvariable_name[i] = v.name;
    systemvariable_text[i] = systemvariable_fuer(g, i);
  }
  systemvariablen_zahl = i;
  return 1;
}

void tabellen_sicherstellen() {
  if (schluesselwort_zahl != 0) return;
  int i = 0;
  for (const Wort& w : kWoerter) {
    ++i;
    schluesselwort_name[i] = w.name;
    schluesselwort_art[i] = w.art;
    schluesselwort_code[i] = w.code;
  }
  i = 0;
  for (const Variable& v : kVariablen) systemvariable_name[++i] = v.name;
  systemvariablen_zahl = i;
  schluesselwort_zahl = kSchluesselwoerter;
}

int schluesselwort_tabelle(const gen::Zustand& g) {
  tabellen_sicherstellen();
  return systemvariablen_tabelle(g);
}

int schluesselwort_tabelle() {
  static const gen::Zustand ohne_ziel;
  return schluesselwort_tabelle(ohne_ziel);
}

int schluesselwort_suchen(Uebersetzung& u) {
  const int i = nachschlagen(kWoerter, u.wort);
  if (i > 0) {
    u.wortart = kReserviert;
    u.wort_index = i;
  }
  return 1;
}

int systemvariable_suchen(Uebersetzung& u) {
  const int i = nachschlagen(kVariablen, u.wort);
  if (i == 0) return 0;
  if (u.wort == "TIME$") u.hilf_frei_ruecksetzen = true;
  const char* t = systemvariable_fuer(u.g, i);
  /* the program's name is a variable of the program itself */
  u.operand_text = std::strcmp(t, "e_progname") != 0 ? ziel(u).laufzeit + std::string(t) : t;
  return i;
}

}  // namespace mc
