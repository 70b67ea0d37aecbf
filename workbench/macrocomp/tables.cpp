/*
** The keyword table and the system-variable table.
**
** Both are data (keywords.def, sysvars.def) compiled into constant arrays;
** building a table copies pointers into the 1-based arrays that the
** scanner and the editor read (once, as they never change), and the
** system-variable texts of a generator state's target for the editor; a
** compilation takes the texts of its own target. The tables are sorted by the byte
** order of strcmp (the editor's colouring searches them so); the compiler
** looks a name up in an open-addressed hash index of each table
** (nameindex.h), both built before main.
*/
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "workbench/codegen/genstate.h"
#include "workbench/macrocomp/nameindex.h"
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

/* The index of the names of a constant table. */
template <typename Zeile, size_t N>
Namensindex index_bauen(const Zeile (&tabelle)[N]) {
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

/* Built before main, as the tables they index are constant: the scanner
** looks every name up in the first, the translators every operand's name
** in the second, without a test whether it is built yet. */
const Namensindex schluesselwort_index = index_bauen(kWoerter);
const Namensindex systemvariable_index = index_bauen(kVariablen);

int systemvariable_nachschlagen(Uebersetzung& u) {
  const int i = index_suchen(systemvariable_index, u.wort);
  if (i == 0) return 0;
  if (u.wort == "TIME$") u.hilf_frei_ruecksetzen = true;
  const char* t = systemvariable_fuer(u.g, i);
  /* the program's name is a variable of the program itself */
  u.operand_text = std::strcmp(t, "e_progname") != 0 ? ziel(u).laufzeit + std::string(t) : t;
  return i;
}

}  // namespace mc
