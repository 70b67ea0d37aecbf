/*
** State of the file table that the engine reads and writes: the per-file
** switches (open mode, read lock, hold lock, unlock flag, write permission),
** the run-time switches of the record operations, the collation table, the
** key conversion and the engine pointer of generated file tables.
**
** The defaults are those a generated program starts with. The engine's
** yes/no questions go through __bt_frage; until the mask subsystem points it
** at its question window the unattended answer is 'N'.
*/
#include <cstdio>
#include <cstring>

#include "platform/kernel.h"
#include "zolm.h"

extern "C" {

int (*xzolmtre)(int, int, int, int*, int, int, char*, char*, char*, int, int, int*, int*, int) = zolmtree;

int dateiop_fl = 0;
int read_record_fl = 1;
int readstep_fl = 1;
int autoreorg_fl = 1;
int reorg_abfrage = 1;
int chr0_fl = 0;
int chr0_skip_fl = 0;
int lockmess_fl = 1;

unsigned char sorttab[256];

STRING e_indexkey = __hinit(1);

int openmode[251] = {0};
int readlock[251];
int holdlock[251] = {0};
int autounlock[251];
int schreibrecht[251];
int dateiart[251] = {0};
int datopen[251] = {0};
char datei_typ[251] = {0};
char* keytyp[251] = {nullptr};
int dbanz = 0;

static const bool g_tables_ready = [] {
  for (int i = 0; i < 251; ++i) {
    readlock[i] = 1;
    autounlock[i] = 1;
    schreibrecht[i] = -1;
  }
  for (int i = 0; i < 256; ++i) sorttab[i] = static_cast<unsigned char>(i);
  return true;
}();

/* dBASE field table and its builder: programs without dBASE files (and the
** library's own tools) do not declare them; a program that does replaces
** these empty ones. */
__attribute__((weak)) char* dbname[1] = {nullptr};
__attribute__((weak)) char dbtyp[1] = {0};
__attribute__((weak)) int dblaenge[1] = {0};
__attribute__((weak)) int dbnks[1] = {0};
__attribute__((weak)) int __db(int n) { return 0; }

int __bt_frage_unbeaufsichtigt(char* text1, char* text2) {
  std::fprintf(stderr, "%s %s N\n", win::oem_to_utf8(text1 ? text1 : "").c_str(),
               win::oem_to_utf8(text2 ? text2 : "").c_str());
  std::fflush(stderr);
  return 78;
}

int (*__bt_frage)(char* text1, char* text2) = __bt_frage_unbeaufsichtigt;

int __konv(char* key, int mode, int n) {
  if (n < 0 || n > 250 || (datei_typ[n] != 'E' && datei_typ[n] != 'D')) return 0;
  for (unsigned char* p = reinterpret_cast<unsigned char*>(key); *p; ++p) {
    unsigned char c = *p;
    if (mode == 1) {
      if (c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 32);
      else if (c == 132) c = 142;
      else if (c == 148) c = 153;
      else if (c == 129) c = 154;
    }
    *p = sorttab[c];
  }
  return 1;
}

int __konv_zurueck(STRING s) {
  if (!s || !s->p) return 0;
  unsigned char back[256];
  bool have[256] = {false};
  for (int j = 255; j >= 1; --j) {
    back[sorttab[j]] = static_cast<unsigned char>(j);
    have[sorttab[j]] = true;
  }
  for (int i = 0; i < s->len; ++i) {
    unsigned char c = static_cast<unsigned char>(s->p[i]);
    if (have[c]) s->p[i] = static_cast<char>(back[c]);
  }
  return 1;
}

}  // extern "C"
