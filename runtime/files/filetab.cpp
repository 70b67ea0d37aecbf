/*
** The file table: one row of global tables per logical file number 1..250
** (entry 0 unused, 999 means all files where a statement accepts it).
**
** The generated program fills the descriptive part of a row once at start-up
** (its __ginit2 and __indop1): the fifteen operation tables, the physical
** name, the file type, the record length and the key descriptions. The run
** time owns the state part: open flag, open mode, write permission, the
** lock switches, the saved copy of the last record read, the field access
** bitmap and the folder.
**
** Every operation table starts with a placeholder that answers 1031/919, so
** an operation on a file number the program did not describe fails cleanly.
** The tables are filled that way when the library is loaded and again by
** the run-time initialisation (__init calls __dateien_init).
**
** The collation of keys (the table sorttab, __konv) is in collation.cpp.
*/
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/filescreen.h"
#include "core/registry.h"
#include "files/filetab.h"
#include "platform/kernel.h"
#include "values/message.h"
#include "zolm.h"

extern "C" {

int (*xzolmtre)(int, int, int, int*, int, int, char*, char*, char*, int, int, int*, int*, int) = zolmtree;

/* run-time switches */
int dateiop_fl = 0;
int read_record_fl = 1;
int readstep_fl = 1;
int autoreorg_fl = 1;
int reorg_abfrage = 1;
int chr0_fl = 0;
int chr0_skip_fl = 0;
int lockmess_fl = 1;
int puffer_fl = 1;
int dat_wert = 0;
int akt_dateinr = 0;


STRING indexkey_text = __hinit(1);

/* per-file tables */
char iopenname[251][33];
STRING ifilename[251];
char datei_typ[251] = {0};
int datensatz_laenge[251] = {0};
char* keytyp[251] = {nullptr};
char* keytyp2[251] = {nullptr};
int openmode[251] = {0};
int readlock[251];
int holdlock[251] = {0};
int autounlock[251];
int schreibrecht[251];
int dateiart[251] = {0};
int datopen[251] = {0};
char* lesekopie[251] = {nullptr};
char* datei_pfad[251] = {nullptr};
unsigned char* feldrechte[251] = {nullptr};
int feldrechte_lg[251] = {0};
int dbanz = 0;

/* ------------------------------------------------------------- placeholders */

static int not_described() {
  ok1 = 1031;
  ok2 = 919;
  return 1;
}
static int ph_open(int, int, int, int, int, char*, char*, int) { return not_described(); }
static int ph_n(int) { return not_described(); }
static int ph_delete(int, char*, char*) { return not_described(); }
static int ph_step(int, char*, int, char*) { return not_described(); }
static int ph_read(int, int, char*, int, char*, char*) { return not_described(); }
static int ph_search(int, int, STRING, char*, long, int, int, char*, int* count, char*, int, int, int, int) {
  if (count) *count = 0;
  return not_described();
}
static int ph_replac(int, char*, char*, char*) { return not_described(); }
static int ph_start(int, char*, int, char*, char*) { return not_described(); }
static int ph_write(int, char*, char*) { return not_described(); }
static int ph_count(int) {
  not_described();
  return 0;
}

int (*__xiopen[251])(int, int, int, int, int, char*, char*, int);
int (*__xiclose[251])(int);
int (*__xunlok[251])(int);
int (*__xlok[251])(int);
int (*__xdelete[251])(int, char*, char*);
int (*__xnext[251])(int, char*, int, char*);
int (*__xprev[251])(int, char*, int, char*);
int (*__xread[251])(int, int, char*, int, char*, char*);
int (*__xsearch[251])(int, int, STRING, char*, long, int, int, char*, int*, char*, int, int, int, int);
int (*__xreplac[251])(int, char*, char*, char*);
int (*__xstart[251])(int, char*, int, char*, char*);
int (*__xwrite[251])(int, char*, char*);
int (*__xreorg[251])(int);
int (*__xusers[251])(int);
int (*__xrecno[251])(int);

int __bt_frage_unbeaufsichtigt(char* text1, char* text2) {
  std::fprintf(stderr, "%s %s N\n", win::oem_to_utf8(text1 ? text1 : "").c_str(),
               win::oem_to_utf8(text2 ? text2 : "").c_str());
  std::fflush(stderr);
  return 78;
}

int (*__bt_frage)(char* text1, char* text2) = __bt_frage_unbeaufsichtigt;

}  // extern "C"

namespace {

void fill_tables() {
  for (int i = 0; i < 251; ++i) {
    __xiopen[i] = ph_open;
    __xiclose[i] = ph_n;
    __xunlok[i] = ph_n;
    __xlok[i] = ph_n;
    __xdelete[i] = ph_delete;
    __xnext[i] = ph_step;
    __xprev[i] = ph_step;
    __xread[i] = ph_read;
    __xsearch[i] = ph_search;
    __xreplac[i] = ph_replac;
    __xstart[i] = ph_start;
    __xwrite[i] = ph_write;
    __xreorg[i] = ph_n;
    __xusers[i] = ph_count;
    __xrecno[i] = ph_count;
  }
}

/* The state part of every row to its start values. */
void reset_rows() {
  for (int i = 0; i < 251; ++i) {
    datopen[i] = 0;
    readlock[i] = 1;
    autounlock[i] = 1;
    holdlock[i] = 0;
    schreibrecht[i] = -1;
    zfile::changed_kind[i] = 0;
    iopenname[i][0] = 0;
    if (!ifilename[i]) ifilename[i] = __minit(32, 1);
    std::memset(ifilename[i]->p, ' ', 8);
    ifilename[i]->p[8] = 0;
    ifilename[i]->len = 8;
    if (lesekopie[i]) lesekopie[i][0] = 0;
  }
}

const bool g_tables_ready = [] {
  zfile::collation_build();
  fill_tables();
  reset_rows();
  return true;
}();

}  // namespace

extern "C" {

int __dateien_init(void) {
  fill_tables();
  reset_rows();
  return 1;
}

}  // extern "C"

namespace {

bool dateiop_laeuft() { return dateiop_fl != 0; }

struct EigenerFehler {
  int code = 0, detail = 0;
  std::string text;
};
EigenerFehler g_eigener_fehler;
std::string g_fehlertext; /* what ERRORTEXT$ holds from the file layer */

const char* fehlertext(int code, int detail) {
  const EigenerFehler& f = g_eigener_fehler;
  return f.code != 0 && f.code == code && f.detail == detail && !f.text.empty() ? f.text.c_str() : nullptr;
}

}  // namespace

namespace zfile {

void eigener_fehler(int code, int detail, const std::string& text) {
  ok1 = code;
  ok2 = detail;
  g_eigener_fehler = EigenerFehler{code, detail, text};
}

void eigener_fehler_loeschen() {
  /* every file operation clears it: as a rule there is nothing to clear */
  EigenerFehler& f = g_eigener_fehler;
  f.code = f.detail = 0;
  f.text.clear();
}

void sperre_abwarten(int ms) {
  zolm::file_screen.warten(ms);
  zolm::file_screen.skript_schritt();
}

const std::string& eigener_fehlertext() { return g_eigener_fehler.text; }

void fehlertext_setzen() {
  if (ok1 == 0) {
    /* after every operation that succeeded: the empty text without a
    ** string made for it */
    g_fehlertext.clear();
    zolm::file_screen.fehlertext(g_fehlertext.data(), 0);
    return;
  }
  std::vector<char> puffer(g_eigener_fehler.text.size() + 512, 0);
  __fehlertext(puffer.data(), ok1, ok2);
  const char* t = puffer.data();
  while (*t == ' ') ++t;
  fehlertext_zurueck(t);
}

const std::string& fehlertext_jetzt() { return g_fehlertext; }

void fehlertext_zurueck(const std::string& text) {
  g_fehlertext = text;
  zolm::file_screen.fehlertext(text.data(), static_cast<int>(text.size()));
}

void dateien_anmelden() {
  zolm::file_services.dateien_init = __dateien_init;
  zolm::file_services.dateiop_laeuft = dateiop_laeuft;
  zolm::message_screen.file_error_text = fehlertext;
  server_client_anmelden();
}

}  // namespace zfile
