/*
** Speed of the workbench's file list: the browse table over ZOLMDLIB's
** "#TYP" records of 500 file descriptions with the list's per-line macro
** (macro 39 of zolgmen's main program: each line reads the description's
** "#LEN" and "#SEK" records and reads its own record again), opened and
** paged through to the last description. The reference, measured
** alternately in the same run, is the same browse table over the same file
** and columns whose per-line macro does nothing (macro 37): the table
** reads the same records, the workbench's macro adds its reads. (A browse
** with no record hook at all steps over a page by keys alone, and over a
** key prefix it stops short of the last records, so it is no fair
** reference.) Each is repeated;
** medians, their ratio (aim: at most 3), the load and the CPU time are
** printed. The run checks that both reached the last description and that
** the macro filled its columns, and exits non-zero otherwise.
**
**     bench-dateiliste [--descriptions N] [--rounds R]      (500, 11)
**
** The workbench's main program starts in this process on the headless
** display (as its tests start it), in a folder of its own that holds the
** libraries while the run lasts.
*/
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench.h"
#include "workbench/shell/auswahl.h"
#include "workbench/shell/dateien.h"
#include "workbench/shell/hauptmodul.h"
#include "workbench/shell/programme.h"
#include "workbench/shell/tests/werkbankstart.h"
#include "workbench/shell/werkbank.h"
#include "zolm.h"

namespace {

int kBeschreibungen = 500;
int kRunden = 11;
constexpr int kSeite = 20;

int progzol1_beendet() {
  endmenue = 1;
  return 1;
}

std::string name(int n) {
  char b[16];
  std::snprintf(b, sizeof b, "D%04d", n);
  return b;
}

void schreiben(STRING* d, const std::string& datei, const std::string& posten, const std::string& typ,
               const std::string& laenge, const std::string& frei, const std::string& text) {
  zshell::gdinit(1);
  zshell::fest_setzen(d[1], datei);
  zshell::fest_setzen(d[2], posten);
  zshell::fest_setzen(d[5], typ);
  if (!laenge.empty()) zshell::fest_setzen(d[6], laenge.substr(0, 3));
  if (laenge.size() > 3) zshell::fest_setzen(d[7], laenge.substr(3) + "0");
  zshell::fest_setzen(d[8], frei);
  zshell::fest_setzen(d[9], text);
  __dwr(0, 1);
  bench::pruefen(ok1 == 0, "write %s %s: %d/%d", datei.c_str(), posten.c_str(), ok1, ok2);
}

/* 500 descriptions: "#TYP", "#LEN", "#SEK" and two field records each. */
void bibliothek(const std::string& ordner) {
  __ipath(1, 999, ordner.c_str(), hilf_frei);
  opencl_fl = 0;
  zshell::indop(999);
  bench::pruefen(ok1 == 0, "open: %d/%d", ok1, ok2);
  STRING* d = zshell::feldvariablen(1);
  for (int n = 1; n <= kBeschreibungen; ++n) {
    const std::string f = name(n);
    schreiben(d, f, "#LEN", " ", "00042", "", "");
    schreiben(d, f, "#SEK", std::to_string(n % 10), "", n >= 100 ? "1" : "", "");
    schreiben(d, f, "#TYP", "E", "", "", "Beschreibung " + f);
    schreiben(d, f, "NAME$", "A", "030", "", "");
    schreiben(d, f, "NUMMER", "N", "012", "", "");
  }
}

/* One opening and paging through the whole list: a NOWAIT browse as the
** file list calls it, paged with PgDn to its end, then left. Returns the
** milliseconds; `letzte` gets the last line's file and `spalten` its
** computed columns. */
double liste(bool mit_macro, std::string* letzte, std::string* spalten) {
  zshell::Modul& m = zshell::haupt();
  zshell::Werkbank& b = zshell::werkbank();
  STRING* d = zshell::feldvariablen(1);
  hilf_frei = 0;
  zshell::gdinit(1);
  zshell::fest_setzen(d[2], "#TYP");
  zshell::dateiliste_tasten_an();
  if (!mit_macro) gfunknr[93] = 37; /* the record hook does nothing */
  zshell::setzen(b.spalte_typ, "  ");
  zshell::setzen(b.spalte_text, "     ");
  zshell::setzen(b.spalte_nummer, "     ");
  wy = 3;
  wx = 4;
  const auto t = std::chrono::steady_clock::now();
  __sel(&m.sprung, m.r.macros, 0, 0, -1, 1, 1, d, 2, 4, __konst("Dateien"),
        __konst(";Dateiname;Typ;Laenge;Keys;Beschreibung"), 2, __konst(""), 4, 3, const_cast<char*>(","),
        __konst(""), 1, 0, 0, 1, -1, 12, -3, b.spalte_typ, 4, -3, b.spalte_text, 9, -3, b.spalte_nummer, 5, 9, -1,
        0, 0);
  __pump();
  for (int i = 0; i < kBeschreibungen / kSeite + 2; ++i) {
    __key_dispatch(1081);
    __pump();
  }
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
  /* the cursor to the last line (not timed): the record there is the check */
  for (int i = 0; i < 3 * kSeite; ++i) {
    __key_dispatch(1080);
    __pump();
  }
  __rdsel(&m.sprung);
  *letzte = zshell::ohne_blanks(zshell::text(d[1]));
  *spalten = zshell::text(b.spalte_text) + "|" + zshell::text(b.spalte_nummer);
  __key_dispatch(27);
  __pump();
  zshell::listen_tasten_aus();
  return ms;
}

using bench::median;

}  // namespace

namespace zshell {
void module_anmelden() { programm_eintragen("progzol1", progzol1_beendet); }
}  // namespace zshell

int main(int argc, char** argv) {
  const bench::Optionen o{argc, argv, "bench-dateiliste [--descriptions N] [--rounds R]"};
  o.nur({"--descriptions", "--rounds"});
  kBeschreibungen = std::max(2 * kSeite, o.zahl("--descriptions", 500));
  kRunden = o.zahl("--rounds", 11);
  bench::start();
  werkbank_test::einmal_starten("zolm_bench_dateiliste");
  bibliothek(werkbank_test::ordner());
  const double cpu0 = bench::cpu();
  std::vector<double> mit, ohne;
  std::string letzte_mit, letzte_ohne, spalten_mit, spalten_ohne;
  liste(true, &letzte_mit, &spalten_mit); /* warm-up: fonts, the file's blocks */
  liste(false, &letzte_ohne, &spalten_ohne);
  for (int i = 0; i < kRunden; ++i) {
    mit.push_back(liste(true, &letzte_mit, &spalten_mit));
    ohne.push_back(liste(false, &letzte_ohne, &spalten_ohne));
  }
  const double cpu = bench::cpu() - cpu0;
  zshell::indcl(999);
  const std::string ende = name(kBeschreibungen);
  const bool gefuellt = spalten_mit.rfind("42   |", 0) == 0 && spalten_mit.find_last_not_of(' ') > 6;
  bench::pruefen(letzte_mit == ende && letzte_ohne == ende && gefuellt,
                 "the lists did not reach %s with their columns (with the macro %s \"%s\", without %s)", ende.c_str(),
                 letzte_mit.c_str(), spalten_mit.c_str(), letzte_ohne.c_str());
  std::printf("checks: last line with the macro %s (columns \"%s\"), without %s (columns \"%s\")\n",
              letzte_mit.c_str(), spalten_mit.c_str(), letzte_ohne.c_str(), spalten_ohne.c_str());
  std::printf("file list over %d descriptions (ZOLMDLIB), opened and paged to the end, medians of %d rounds\n",
              kBeschreibungen, kRunden);
  const double a = median(mit), r = median(ohne);
  std::printf("reference: the browse table, a per-line macro that does nothing %8.3f ms\n", r);
  std::printf("the file list with its per-line macro (3 reads a line)    %8.3f ms  ratio %5.2f  %s\n", a, a / r,
              a / r <= 3 ? "ok" : "over 3");
  std::printf("CPU time of the rounds %.2f s\n", cpu);
  bench::urteil("both lists reached the last description, the macro filled its columns");
  return 0;
}
