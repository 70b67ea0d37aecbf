/*
** The frame shared by the extended statements (extended.cpp) and the
** program-service statements (services.cpp): statements of one line each
** kept as table rows, the argument patterns they are read by, and the
** targets each writes for.
*/
#pragma once

#include <string>
#include <vector>

#include "workbench/macrocomp/targets.h"

namespace mc {

struct Uebersetzung;

/* One statement: its code, its argument pattern ("=", "(", ",", ")" are
** expected as written, x reads a numeric and s a string expression), the C
** and Java texts with %1 .. %9 for the arguments in order, the targets it
** writes for (for the others it reads and translates its arguments and
** writes nothing). */
struct Tabellenanweisung {
  int code;
  const char* muster;
  const char* c;
  const char* java;
  Ziele ziele;
};

/* Reads the arguments of the pattern, their texts into werte; -1 at the
** first error (reported). */
int argumente_lesen(Uebersetzung& u, const char* muster, std::vector<std::string>* werte);
/* The row's statement: arguments, then its line for the targets it names. */
int zeile_nach_tabelle(Uebersetzung& u, const Tabellenanweisung& a);
/* The common ending: the line (if any), the temporaries and the jump test. */
void erweitert_schreiben(Uebersetzung& u, const std::string& zeile);
/* "&" (error 256) and a variable of the kind (variable_uebersetzen), its
** text alone. */
int ausgabevariable(Uebersetzung& u, int art, std::string* text);

/* services.cpp */
int dienstanweisung_uebersetzen(Uebersetzung& u, int code);
bool ist_dienstanweisung(int code);

}  // namespace mc
