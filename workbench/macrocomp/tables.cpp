/*
** The keyword table and the system-variable table.
**
** Both are data (keywords.def, sysvars.def) compiled into constant arrays;
** building a table copies pointers into the 1-based arrays that the
** scanner and the editor read (once, as they never change), and the
** system-variable texts of gen::g's target for the editor; a compilation
** takes the texts of its own target. Lookups are binary searches with exclusive bounds over
** the byte order of strcmp, as the tables are sorted.
*/
#include <cstring>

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

/* Index 1..zahl of wort in the sorted names, 0 when absent. */
int binaer_suchen(const char* const* namen, int zahl, const std::string& w) {
  int lo = 0, hi = zahl + 1;
  while (hi != lo + 1) {
    const int mitte = (lo + hi) / 2;
    const int v = std::strcmp(w.c_str(), namen[mitte]);
    if (v == 0) return mitte;
    if (v > 0) {
      lo = mitte;
    } else {
      hi = mitte;
    }
  }
  return 0;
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
  return g.z.java ? v.java : g.z.windows ? v.c_windows : v.c;
}

}  // namespace

int systemvariablen_tabelle() {
  int i = 0;
  for (const Variable& v : kVariablen) {
    ++i;
    systemvariable_name[i] = v.name;
    systemvariable_text[i] = systemvariable_fuer(gen::g, i);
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

int schluesselwort_tabelle() {
  tabellen_sicherstellen();
  return systemvariablen_tabelle();
}

int schluesselwort_suchen(Uebersetzung& u) {
  const int i = binaer_suchen(schluesselwort_name, schluesselwort_zahl, u.wort);
  if (i > 0) {
    u.wortart = kReserviert;
    u.wort_index = i;
  }
  return 1;
}

int systemvariable_suchen(Uebersetzung& u) {
  const int i = binaer_suchen(systemvariable_name, systemvariablen_zahl, u.wort);
  if (i == 0) return 0;
  if (u.wort == "TIME$") u.hilf_frei_ruecksetzen = true;
  const char* t = systemvariable_fuer(u.g, i);
  /* the program's name is a variable of the program itself */
  u.operand_text = std::strcmp(t, "e_progname") != 0 ? ziel(u).laufzeit + std::string(t) : t;
  return i;
}

}  // namespace mc
