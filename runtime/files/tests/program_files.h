/* The part of a program's file table that the generated __ginit and
** __ginit2 set up whatever the files are, for the tests that act as a
** generated program: the record and key buffers, the program's record moves
** and key builder in the hooks through which the run time calls them, the
** operation table of a file of the own family, and a file's name and type.
**
** Guarantees: the buffers are allocated once per process and are zero
** after every program_files(), as in a program just started.
** Caveats: the routines set globals of the run time, as the program does;
** the field table of dBASE names (dbname, zo_dblen) stays the caller's. */
#pragma once

#include <cstdlib>
#include <cstring>

#include "files/filetab.h"
#include "zolm.h"

extern "C" {
extern int (*zolm_test_key)(int datnr, int keynr, char* keyfeld);
}

namespace ztest {

/* The record and key buffers (__ginit) and the program's record moves
** (ldaten, wdaten) and key builder in the run time's hooks. */
inline void program_files(int (*ldaten)(int, int, char*), int (*wdaten)(int, int), int (*key)(int, int, char*)) {
  constexpr size_t kDaten = 256, kSchluessel = 2069;
  static char* puffer[5] = {static_cast<char*>(std::calloc(kDaten, 1)), static_cast<char*>(std::calloc(kDaten, 1)),
                            static_cast<char*>(std::calloc(kSchluessel, 1)), static_cast<char*>(std::calloc(kSchluessel, 1)),
                            static_cast<char*>(std::calloc(kSchluessel, 1))};
  for (int i = 0; i < 5; ++i) std::memset(puffer[i], 0, i < 2 ? kDaten : kSchluessel);
  daten = puffer[0];
  daten2 = puffer[1];
  zo_suchkey = puffer[2];
  zo_retkey = puffer[3];
  zo_hilfkey = puffer[4];
  zo_datenlen = static_cast<int>(kDaten);
  zolm_test_ldaten = ldaten;
  zolm_test_wdaten = wdaten;
  zolm_test_key = key;
}

/* File n's operations as the own family's (__ginit2 for type E). */
inline void own_family(int n) {
  __xiopen[n] = __iopen;
  __xiclose[n] = __iclose;
  __xunlok[n] = __unlok;
  __xlok[n] = __lok;
  __xdelete[n] = __delete;
  __xnext[n] = __next;
  __xprev[n] = __prev;
  __xread[n] = __eread;
  __xsearch[n] = __search;
  __xreplac[n] = __replac;
  __xstart[n] = __strt;
  __xwrite[n] = __ewrite;
  __xreorg[n] = __reorg;
  __xusers[n] = __users;
  __xrecno[n] = __recno;
}

/* File n's name and type (the end of __ginit2). */
inline void file_name(int n, const char* name, char typ) {
  std::strcpy(iopenname[n], name);
  datei_typ[n] = typ;
  _move(ifilename[n]->p, 0, static_cast<int>(std::strlen(iopenname[n])), iopenname[n], 0);
}

}  // namespace ztest
