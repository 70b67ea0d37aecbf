/*
** What the built-ins read of the generated program and of the file engine.
**
** A generated main program defines its settings and record routines
** (zo_ansi, daten, __wdaten, __ldaten, __db, dbtyp). Programs written by
** hand, tests and sub-programs may leave some out, so the run time refers
** to them weakly: a missing setting reads as its default, a missing record
** routine as "no files". The per-file tables of the file engine (openmode,
** dateiart, feldrechte) are referred to weakly too, so that the core links
** without the engine.
*/
#pragma once

#include "zolm.h"

extern "C" {
extern int zo_ansi __attribute__((weak));
extern char* daten __attribute__((weak));
extern char dbtyp[] __attribute__((weak));
int __wdaten(int access, int file) __attribute__((weak));
int __ldaten(int access, int file, char* record) __attribute__((weak));
int __db(int file) __attribute__((weak));

extern int openmode[251] __attribute__((weak));
extern int dateiart[251] __attribute__((weak));
/* Field access bitmap per file (bit j-1 of byte (j-1)/8 for field j). */
extern unsigned char* feldrechte[251] __attribute__((weak));
}

namespace zolm {

/* zo_ansi of the program, 0 when it has none. */
inline int program_ansi() { return &zo_ansi ? zo_ansi : 0; }

/* The field access bitmap of file n, null when it has none. */
inline const unsigned char* field_rights(int n) {
  if (!&feldrechte || n < 0 || n > 250) return nullptr;
  return feldrechte[n];
}

/* 1 when file n is a dBASE file (its record starts with the deletion flag). */
inline int is_dbase_file(int n) { return &dateiart && n >= 1 && n <= 250 && dateiart[n] == 1 ? 1 : 0; }

}  // namespace zolm
