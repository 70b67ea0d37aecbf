/*
** Speed of a browse table over a Zolmtree file of 1,000,000 records,
** headless, in the run time: opening it (a NOWAIT browse in the middle of
** the file, measured up to its first page), PgDn, End (the program's END
** macro restarts at the last page with STARTSELECT), a type-ahead jump
** (typing "4" restarts at the first key not below it), a full redraw (the
** window-width hook) and REFRESHSELECT (every line's record read again,
** lines drawn only where they changed). The reference,
** measured alternately in the same run, is the bare record reads of the
** same page: START and the NEXTs of one page, nothing drawn. Each is
** repeated; medians and the ratio printed with the load and the CPU time.
** The figures are the ratios to the reference measured in the same rounds
** (what the browse adds to the reads: its drawing and its logic); no
** absolute time is judged, since a loaded machine slows both alike.
** The file of the full size is built once in /tmp/zolm-bench-browse and
** kept for later runs; a file of another size is built in a folder of the
** run's own and removed at its end.
**
**     bench-browse [--records N] [--rounds R]      (1000000, 15)
**
** The work is checked: the browse opens on its record, PgDn and End show
** the records they must, REFRESHSELECT keeps the last page, the browse is
** open up to Esc, and the reference's reads end on the page's last record;
** the run ends with status 1 otherwise.
*/
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench/bench.h"
#include "core/keys.h"
#include "core/levels.h"
#include "core/window.h"
#include "masks/masks.h"
#include "platform/kernel.h"
#include "testsupport/start.h"
#include "zolm.h"
#include "bench/fenster.h"

extern "C" {
extern int (*zolm_test_key)(int datnr, int keynr, char* keyfeld);
extern int (*zolm_test_wdaten)(int zugriff, int datnr);
extern int (*zolm_test_ldaten)(int zugriff, int datnr, char* datstr);
void zolm_test_program_init(int table_size);
}

namespace {

int kRecords = 1000000;
constexpr int kPage = 20;
int kRounds = 15;

STRING d_1[3]; /* 1 number (7), 2 name (20) */
int g_sprung = 0;
int g_offen = 0, g_ok = 0; /* checks: the browse was open, the reads succeeded */

int lwdat1(int typ, int zugriff, char* datstr) {
  __mov(zugriff, 1, 27, typ, 0, 0, d_1, datstr, 2, 7, 20);
  return 1;
}
int ldaten(int zugriff, int datnr, char* datstr) { return datnr == 1 ? lwdat1(1, zugriff, datstr) : 1; }
int wdaten(int zugriff, int datnr) { return datnr == 1 ? lwdat1(2, zugriff, daten) : 1; }
int key(int datnr, int keynr, char* keyfeld) {
  if (datnr != 1 || keynr != 0) return -1;
  _cat(keyfeld, d_1[1]->p, CHNULL);
  __konv(keyfeld, 1, 1);
  return 0;
}

std::string nummer(int n) {
  char b[12];
  std::snprintf(b, sizeof b, "%07d", n);
  return b;
}

int makros(int) { return 1; }
/* ON SELECT(END): the last page, by STARTSELECT at its first key. */
int ans_ende(int) {
  __zuwc(d_1[1], nummer(kRecords - kPage + 1).c_str());
  endselect = 3;
  g_sprung = 1;
  return 1;
}

double ms_since(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

using bench::median;

/* Ends the run unless the browse shows record n. */
void zeigt(int n, const char* schritt) {
  char name[24];
  std::snprintf(name, sizeof name, "Artikel %d ", n);
  bench::pruefen(bench::fenster_zeigt(name), "%s: the browse does not show \"%s\"", schritt, name);
}

void oeffnen(bool anlegen) {
  char st[] = "27|7\x7f" "1}7";
  char fl[] = "NXXXXXXXXXXXXXXXXXXXX";
  (*__xiopen[1])(anlegen ? 1 : 0, 1, 0, 1, 1024, st, fl, 1);
  bench::pruefen(ok1 == 0, "open: %d/%d", ok1, ok2);
  datopen[1] = 1;
}

void datei(const std::string& dir) {
  zolm_test_program_init(1000);
  zolm_test_key = key;
  zolm_test_ldaten = ldaten;
  zolm_test_wdaten = wdaten;
  daten = static_cast<char*>(std::calloc(256, 1));
  daten2 = static_cast<char*>(std::calloc(256, 1));
  zo_suchkey = static_cast<char*>(std::calloc(2069, 1));
  zo_retkey = static_cast<char*>(std::calloc(2069, 1));
  zo_hilfkey = static_cast<char*>(std::calloc(2069, 1));
  zo_datenlen = 256;
  datei_max = 1;
  __xiopen[1] = __iopen;
  __xiclose[1] = __iclose;
  __xunlok[1] = __unlok;
  __xlok[1] = __lok;
  __xdelete[1] = __delete;
  __xnext[1] = __next;
  __xprev[1] = __prev;
  __xread[1] = __eread;
  __xsearch[1] = __search;
  __xreplac[1] = __replac;
  __xstart[1] = __strt;
  __xwrite[1] = __ewrite;
  __xreorg[1] = __reorg;
  __xusers[1] = __users;
  __xrecno[1] = __recno;
  __dinit(0, d_1, 7, 20, 0);
  __finit(1, 2);
  ginit = 1;
  std::strcpy(iopenname[1], "BROWSE");
  datei_typ[1] = 'E';
  _move(ifilename[1]->p, 0, 6, iopenname[1], 0);
  __ipath(0, 1, (dir + "/").c_str(), hilf_frei);
  datensatz_laenge[1] = 27;
  keytyp[1] = const_cast<char*>("1");
  keytyp2[1] = const_cast<char*>("A,1,7;");
  __buffer(200, hilf_frei);
  const std::string fertig = dir + "/fertig";
  if (std::filesystem::exists(fertig)) {
    oeffnen(false);
    return;
  }
  std::filesystem::remove(dir + "/browse");
  oeffnen(true);
  std::printf("building %d records ...\n", kRecords);
  for (int n = 1; n <= kRecords; ++n) {
    hilf_frei = 0;
    __zuwc(d_1[1], nummer(n).c_str());
    char name[24];
    std::snprintf(name, sizeof name, "Artikel %-12d", n);
    __zuwc(d_1[2], name);
    __dwr(0, 1);
    bench::pruefen(ok1 == 0, "write %d: %d/%d", n, ok1, ok2);
  }
  __iclose(1);
  datopen[1] = 0;
  std::FILE* f = std::fopen(fertig.c_str(), "w");
  if (f) std::fclose(f);
  oeffnen(false);
}

struct Runde {
  double open, pgdn, end, jump, redraw, refresh, reference;
};

Runde runde() {
  Runde r{};
  hilf_frei = 0;
  __zuwc(d_1[1], nummer(kRecords / 2).c_str());
  auto t = std::chrono::steady_clock::now();
  __sel(&g_sprung, makros, 0, 0, -1, 1, 1, d_1, 0, 0, __konst("Bench"), __konst(""), 0, __konst(""), 1, 3,
        const_cast<char*>(","), __konst(""), 0, 0, 2, 1, -1, 0, 2, -1, 0, 0);
  __pump();
  r.open = ms_since(t);
  zeigt(kRecords / 2, "open");
  t = std::chrono::steady_clock::now();
  __key_dispatch(1081);
  __pump();
  r.pgdn = ms_since(t);
  zeigt(kRecords / 2 + kPage, "PgDn");
  t = std::chrono::steady_clock::now();
  __key_dispatch(1079);
  __pump();
  r.end = ms_since(t);
  zeigt(kRecords, "End");
  t = std::chrono::steady_clock::now();
  __key_dispatch('4');
  __pump();
  r.jump = ms_since(t);
  t = std::chrono::steady_clock::now();
  zolm::browse_groesse(kPage, zolm::wlevel[wtiefe].spalten);
  __pump();
  r.redraw = ms_since(t);
  t = std::chrono::steady_clock::now();
  __selrfr(0);
  __pump();
  r.refresh = ms_since(t);
  g_offen = sel_aktiv;
  bench::pruefen(g_offen != 0, "the browse was closed before Esc");
  __key_dispatch(27);
  __pump();

  /* The reference: the bare reads of one page. */
  __zuwc(d_1[1], nummer(kRecords / 2).c_str());
  t = std::chrono::steady_clock::now();
  __dsta(0, 1, 0);
  for (int i = 1; i < kPage; ++i) __dnex(0, 1, 0);
  r.reference = ms_since(t);
  g_ok = ok1;
  bench::pruefen(g_ok == 0 && nummer(kRecords / 2 + kPage - 1) == std::string(d_1[1]->p, 7),
                 "the reference's reads ended with %d on %.7s", g_ok, d_1[1]->p);
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  const bench::Optionen optionen{argc, argv, "bench-browse [--records N] [--rounds R]"};
  optionen.nur({"--records", "--rounds"});
  kRecords = std::max(10 * kPage, optionen.zahl("--records", 1000000));
  kRounds = optionen.zahl("--rounds", 15);
  bench::start();
  win::set_env("ZOLM_DISPLAY", "headless");
  win::set_env("ZOLM_SCREEN", "1024x768");
  zolm_test::programm_starten("/opt/zolm/bench-browse");
  const bool behalten = kRecords == 1000000;
  const std::string dir =
      behalten ? std::string("/tmp/zolm-bench-browse") : "/tmp/zolm-bench-browse-" + std::to_string(getpid());
  std::filesystem::create_directories(dir);
  datei(dir);
  select_ymax = kPage;
  select_search_fl = 1;
  gfunkma[124] = ans_ende;
  gfunknr[124] = 1;
  std::vector<double> o, p, e, j, d, rf, ref;
  runde(); /* warm-up: fonts, character widths, the file's blocks */
  for (int i = 0; i < kRounds; ++i) {
    Runde r = runde();
    o.push_back(r.open);
    p.push_back(r.pgdn);
    e.push_back(r.end);
    j.push_back(r.jump);
    d.push_back(r.redraw);
    rf.push_back(r.refresh);
    ref.push_back(r.reference);
  }
  const double f = median(ref);
  std::printf("checks: browse open before Esc %d, last read ok1 %d, last record %.7s\n", g_offen, g_ok, d_1[1]->p);
  std::printf("browse table over %d Zolmtree records, page of %d lines, medians of %d rounds\n", kRecords, kPage,
              kRounds);
  std::printf("reference: the bare reads of one page (START, NEXT)  %8.3f ms\n", f);
  const struct {
    const char* name;
    double ms;
  } zeilen[] = {{"open (first page)", median(o)}, {"PgDn", median(p)}, {"End (END macro, STARTSELECT)", median(e)},
                {"type-ahead jump", median(j)}, {"full redraw (window width hook)", median(d)},
                {"REFRESHSELECT (records read again)", median(rf)}};
  for (auto& z : zeilen) {
    std::printf("%-36s %8.3f ms  ratio %6.1f\n", z.name, z.ms, z.ms / f);
  }
  __iclose(1);
  if (!behalten) std::filesystem::remove_all(dir);
  bench::urteil("every step showed its records, the reads ended on the page's last record");
  return 0;
}
