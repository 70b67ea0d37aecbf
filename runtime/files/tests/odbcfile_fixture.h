/* A program's file table with one file of type O, set up the way the
** generated __ginit2, __db, __indop1, the record moves and the key builders
** do it, for the tests of the ODBC family on SQLite and PostgreSQL.
**
** File 1 "KUNDEN", 61-byte records:
**     KDNR    N  6        key 0 (the primary key)
**     NAME    A 20        key 1 (duplicates allowed)
**     ORT     A 15        key 2: ORT and UMSATZ
**     UMSATZ  N  9, 2 decimals
**     DATUM   D  8
**     MENGE   P  5        packed, 3 bytes
** The database: SQLite on a file of the test's folder, or the test run's
** PostgreSQL server (files/tests/pgserver.h), whose table the fixture drops
** first. */
#pragma once

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "core/tests/testprogram.h"
#include "files/filetab.h"
#include "files/tests/pgserver.h"
#include "files/tests/program_files.h"
#include "zolm.h"

namespace ztest {

inline STRING o_1[7];

inline int o_lwdat(int typ, int zugriff, int datnr, char* datstr) {
  if (datnr != 1) return 1;
  __mov(zugriff, 1, 61, typ, 0, 0, o_1, datstr, 6, 6, 20, 15, 9, 8, -5);
  return 1;
}
inline int o_ldaten(int zugriff, int datnr, char* datstr) { return o_lwdat(1, zugriff, datnr, datstr); }
inline int o_wdaten(int zugriff, int datnr) { return o_lwdat(2, zugriff, datnr, daten); }
inline int o_key(int datnr, int keynr, char* keyfeld) {
  if (datnr != 1) return __dynkey(datnr, keynr, keyfeld);
  switch (keynr) {
    case 0: _cat(keyfeld, o_1[1]->p, CHNULL); return 0;
    case 1: _cat(keyfeld, o_1[2]->p, CHNULL); return 0;
    case 2: _cat(keyfeld, o_1[3]->p, o_1[4]->p, CHNULL); return 0;
    default: return -1;
  }
}

/* __db(1): the field table of KUNDEN. */
inline void o_db() {
  static char namen[6][21];
  const struct {
    const char* name;
    char typ;
    int laenge, dez;
  } felder[] = {{"KDNR", 'N', 6, 0},   {"NAME", 'C', 20, 0}, {"ORT", 'C', 15, 0},
                {"UMSATZ", 'N', 9, 2}, {"DATUM", 'D', 8, 0}, {"MENGE", 'P', 5, 0}};
  for (int i = 0; i < 6; ++i) {
    dbname[i] = namen[i];
    std::strcpy(dbname[i], felder[i].name);
    dbtyp[i] = felder[i].typ;
    dblaenge[i] = felder[i].laenge;
    dbnks[i] = felder[i].dez;
  }
  d_h = o_1;
  dbanz = 5;
}

/* The generated open of KUNDEN (__indop1(1)). */
inline void o_indop1(int create = 1, int rw = 1) {
  datensatz_laenge[1] = 61;
  keytyp[1] = const_cast<char*>("122");
  keytyp2[1] = const_cast<char*>("N,1,6;a,7,20;a,27,15,N,42,9;");
  char st[] = "61|6\x7f" "1}6|20\x7f" "7}20|24\x7f" "27}15\x7f" "42}9";
  char fl[] = "JJJXXXXXXXXXXXXXXXXXX";
  o_db();
  (*__xiopen[1])(create, 1, 0, 3, 1024, st, fl, rw);
}

inline std::string o_text(STRING v) { return std::string(v->p, static_cast<size_t>(v->len)); }
inline std::string o_trim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

/* The field variables of a customer: number, name, place, amount (digits
** with two implied decimals, '-' first when negative), date, quantity. */
inline void o_kunde(int nr, const std::string& name, const std::string& ort = "Ort", const std::string& umsatz = "000000000",
                    const std::string& datum = "00000000", const std::string& menge = "00000") {
  char b[16];
  std::snprintf(b, sizeof b, "%06d", nr);
  __zuwc(o_1[1], b);
  __zuwc(o_1[2], (name + std::string(20, ' ')).substr(0, 20).c_str());
  __zuwc(o_1[3], (ort + std::string(15, ' ')).substr(0, 15).c_str());
  __zuwc(o_1[4], umsatz.c_str());
  __zuwc(o_1[5], datum.c_str());
  __zuwc(o_1[6], menge.c_str());
}

/* The family of type O into file 1's operation tables (__ginit2). */
inline void o_familie(int n = 1) {
  __xiopen[n] = __oiopen;
  __xiclose[n] = __oiclose;
  __xunlok[n] = __ounlok;
  __xlok[n] = __olok;
  __xdelete[n] = __odelete;
  __xnext[n] = __onext;
  __xprev[n] = __oprev;
  __xread[n] = __oread;
  __xsearch[n] = __osearch;
  __xreplac[n] = __oreplac;
  __xstart[n] = __ostrt;
  __xwrite[n] = __owrite;
  __xreorg[n] = __oreorg;
  __xusers[n] = __ousers;
  __xrecno[n] = __orecno;
}

/* The program's state for file 1 as KUNDEN of type O, shared mode. */
inline void o_programm(const std::string& datenbank) {
  zolm_test_program_init(1000);
  zfile::dateien_anmelden();
  __dateien_init();
  program_files(o_ldaten, o_wdaten, o_key);
  datei_max = 1;
  o_familie(1);
  ginit = 0;
  __dinit(0, o_1, -6, 20, 15, -9, -8, -5, 0);
  __finit(1, 6);
  ginit = 1;
  file_name(1, "KUNDEN", 'O');
  openmode[1] = 1;
  lockwait_sek = 5;
  lockmess_fl = 1;
  read_record_fl = readstep_fl = 1;
  __odbcfelder(169, 1, __konst(datenbank.c_str()));
  __odbcfelder(167, 1, __konst("zolm"));
  __odbcfelder(168, 1, __konst(""));
  __odbcfelder(170, 1, __konst(""));
}

}  // namespace ztest
