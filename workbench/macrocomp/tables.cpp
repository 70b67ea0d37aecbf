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
#include <string_view>
#include <utility>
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
struct Namensindex {
  std::vector<std::pair<std::string_view, int>> plaetze;
  size_t maske = 0;
  uint64_t laengen[256] = {};
};

inline uint64_t laengenbit(size_t n) { return uint64_t{1} << (n < 63 ? n : 63); }

/* A hash of a name from its length and its first and last four bytes (a
** name of fewer bytes byte by byte): two loads instead of a loop over the
** long names of the built-in functions. Names that share both ends only
** make a probe longer. */
inline size_t namenshash(std::string_view w) {
  const size_t n = w.size();
  uint32_t vorn = 0, hinten = 0;
  if (n >= 4) {
    std::memcpy(&vorn, w.data(), 4);
    std::memcpy(&hinten, w.data() + n - 4, 4);
  } else {
    for (const char c : w) vorn = (vorn << 8) | static_cast<unsigned char>(c);
  }
  const uint64_t h = (uint64_t{vorn} * 0x9e3779b97f4a7c15ull) ^ (uint64_t{hinten} * 0xc2b2ae3d27d4eb4full) ^ n;
  return static_cast<size_t>(h ^ (h >> 29));
}

/* Index 1..n of a name in a constant table (the first row of that name),
** by an index built on first use (every name a scanner reads is looked
** up, most of them in vain). */
template <typename Zeile, size_t N>
int nachschlagen(const Zeile (&tabelle)[N], std::string_view w) {
  static const Namensindex index = [&tabelle] {
    size_t groesse = 1;
    while (groesse < 4 * N) groesse <<= 1;
    Namensindex x;
    x.plaetze.assign(groesse, {std::string_view(), 0});
    x.maske = groesse - 1;
    for (size_t i = 0; i < N; ++i) {
      const std::string_view name(tabelle[i].name);
      if (!name.empty()) x.laengen[static_cast<unsigned char>(name[0])] |= laengenbit(name.size());
      size_t p = namenshash(name) & x.maske;
      while (x.plaetze[p].second != 0 && x.plaetze[p].first != name) p = (p + 1) & x.maske;
      if (x.plaetze[p].second == 0) x.plaetze[p] = {name, static_cast<int>(i) + 1};
    }
    return x;
  }();
  if (!w.empty() && !(index.laengen[static_cast<unsigned char>(w[0])] & laengenbit(w.size()))) return 0;
  for (size_t p = namenshash(w) & index.maske;; p = (p + 1) & index.maske) {
    const auto& platz = index.plaetze[p];
    if (platz.second == 0) return 0;
    if (platz.first == w) return platz.second;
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
