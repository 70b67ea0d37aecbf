/*
** Speed of the macro compiler on a macro library as users write them: a
** library of 100,000 lines of field assignments, IF, FOR and WRITE
** statements over two files, compiled in C generation mode in memory and
** by zolm-generate on disk.
**
**   bench-macrocomp [--lines N] [--rounds R] [--errors] [--keep DIR]
**
** The library: macros of about 100 lines (more when there would be more
** than 4000 of them: a program holds at most 5000 macros), each a run of
** statements drawn from a fixed sequence of choices (the same library in
** every run): field assignments to the fields of KUNDEN and ARTIKEL (with
** their helper variables, string built-ins and arithmetic), IF blocks with
** and without ELSE, FOR loops, and WRITE with its ON ERROR block; the
** statements inside a block are indented as users indent them. No line is
** there for the benchmark's sake (no labels, no declarations); its lines
** are about 37 characters long in the median (the count of each statement
** kind and the median are printed with the library's size). The files are
** described as a user's ZOLMDLIB describes them.
**
** The work is checked before any figure is printed: every round must end
** with generator status 0 and no error on the error list, write one macro
** function per macro and the same number of bytes as the first round, at
** least 20 bytes of C per macro line. A failed check prints what failed
** and the line "verdict: FAILED: <why>" and exits with status 1 (--errors
** lists every error of the library, in the mode that reports them all).
**
** The tool's path, measured the same way: the library written as the
** text of zolm-load (the file descriptions, the macros and a program
** BENCH whose start macro calls them all), loaded into a folder on disk,
** and generated there by zolm-generate as a program for UNIX, started in
** that folder as a user starts it (no shell between), a process of its own
** each round (its processor time is the child's, from its exec to its
** end: it is spawned, so the copy of this process that a fork would make
** is not counted as its time). Checked: zolm-generate ends with 0 and its
** source holds a macro function for every macro of the library.
**
** Reference, measured in the same run: the floor of the same work without
** translation, every line read from the same sources and written through
** the same line writer. Phases alternate, R times each (5); the medians of
** wall and processor time of the three are printed, the ratios of the
** compiler to the floor and of the tool to the compiler in memory, and the
** growth of the resident memory between a run over half the macros and
** one over all of them (the compiler keeps one macro at a time; only the
** generator's lists grow). Where the processor time goes is printed for
** the compile in memory and for zolm-generate: the user time (the work
** itself and the allocator), the system time (page faults, mapping memory,
** reading and writing files), the minor page faults per 1000 lines, and
** the allocations per line of the compile in memory (operator new counted).
**
** The aim: 1,000,000 macro lines per processor second, in memory and
** through zolm-generate, for a library of 100,000 lines or more (a smaller
** one pays the start of the tool for too few lines; its run says that the
** aim is not judged). The verdict covers the aim: a run that did its work
** and met it ends with "verdict: ..." naming both and status 0; one that
** missed it ends with "verdict: FAILED: aim not met: ..." and status 1.
** The last lines before the verdict are the machine's load and the run's
** time (bench/bench.h).
**
** --keep DIR leaves the loaded library in DIR (made anew) after the run,
** for profiling zolm-generate on it:
**   cd DIR && perf record zolm-generate --quiet --target unix BENCH
*/
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <string>
#include <system_error>
#include <vector>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "bench/bench.h"
#include "workbench/codegen/genstate.h"
#include "workbench/codegen/messages.h"
#include "workbench/codegen/names.h"
#include "workbench/codegen/sources.h"
#include "workbench/codegen/writer.h"
#include "workbench/macrocomp/compiler.h"
#include "workbench/descriptions/textform.h"

namespace {

/* The state of the generation this program runs. */
gen::Zustand g;

constexpr size_t kZeilenJeMacro = 100;
constexpr size_t kMacrosHoechstens = 4000; /* a program holds at most 5000 */
constexpr double kZiel = 1000000.0;     /* macro lines a second */
constexpr size_t kZielZeilen = 100000;  /* the library size the aim is for */

/* What the output received. */
struct Zaehler {
  size_t bytes = 0;
  size_t funktionen = 0;  /* lines that open a macro function */
} zaehler;

/* The output of the compiler in memory: counts its bytes and functions. */
int zaehlen(void*, const char* text, size_t n) {
  zaehler.bytes += n;
  if (n > 16 && text[0] == 's' && std::memcmp(text, "static int __mac", 16) == 0) ++zaehler.funktionen;
  return 0;
}
const gen::Ausgabe kAusgabe = {nullptr, zaehlen, nullptr};

/* ------------------------------------------------------ where the time goes */

/* The allocations of this process (operator new), counted for the compile
** in memory. */
size_t g_allokationen = 0;

/* What a piece of work cost besides its own instructions: processor time
** in the system (page faults, mapping and unmapping memory, reading and
** writing files), the minor page faults, and (in this process) the
** allocations made. */
struct Kosten {
  double user = 0, system = 0;
  long seitenfehler = 0;
  size_t allokationen = 0;
};

double sekunden(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; }

/* The difference of two resource counts, without the allocations. */
Kosten kosten(const rusage& vorher, const rusage& nachher) {
  return Kosten{sekunden(nachher.ru_utime) - sekunden(vorher.ru_utime),
                sekunden(nachher.ru_stime) - sekunden(vorher.ru_stime), nachher.ru_minflt - vorher.ru_minflt, 0};
}

/* The medians of a series of costs. */
struct Kostenreihe {
  std::vector<double> user, system, seitenfehler, allokationen;
  void add(const Kosten& k) {
    user.push_back(k.user);
    system.push_back(k.system);
    seitenfehler.push_back(static_cast<double>(k.seitenfehler));
    allokationen.push_back(static_cast<double>(k.allokationen));
  }
  /* "user U s, system S s (P% of the CPU), F minor page faults (f per 1000 lines)" */
  void zeigen(const char* was, double zeilen, bool mit_allokationen) const {
    const double u = bench::median(user), sy = bench::median(system), f = bench::median(seitenfehler);
    std::printf("  %-18s user %.3f s, system %.3f s (%.0f%% of its CPU), %.0f minor page faults "
                "(%.1f per 1000 lines)",
                was, u, sy, u + sy > 0 ? 100 * sy / (u + sy) : 0.0, f, 1000 * f / zeilen);
    if (mit_allokationen)
      std::printf(", %.0f allocations (%.1f per line)", bench::median(allokationen), bench::median(allokationen) / zeilen);
    std::printf("\n");
  }
};

}  // namespace

void* operator new(size_t n) {
  ++g_allokationen;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace {

/* ------------------------------------------------------------ the library */

/* A field of the files the macros work on. */
struct Feld {
  const char* datei;
  const char* name;
  char typ;
  int laenge, nachkomma;
};

/* The two files: a customer file and an article file, both Zolmtree files
** with their first field as the key. */
constexpr Feld kFelder[] = {
    {"KUNDEN", "KDNR", 'N', 6, 0},      {"KUNDEN", "NAME$", 'A', 30, 0},   {"KUNDEN", "ORT$", 'A', 20, 0},
    {"KUNDEN", "UMSATZ", 'N', 9, 2},    {"KUNDEN", "RABATT", 'N', 5, 2},   {"ARTIKEL", "ARTNR", 'N', 6, 0},
    {"ARTIKEL", "BEZ$", 'A', 30, 0},    {"ARTIKEL", "PREIS", 'N', 8, 2},   {"ARTIKEL", "BESTAND", 'N', 6, 0},
};
constexpr const char* kDateien[] = {"KUNDEN", "ARTIKEL"};

/* The record length of a file: the sum of its fields' lengths. */
int satzlaenge(const std::string& datei) {
  int n = 0;
  for (const Feld& f : kFelder)
    if (datei == f.datei) n += f.laenge;
  return n;
}

/* A fixed sequence of choices: every run builds the same library. */
struct Zufall {
  uint32_t z = 20240601u;
  unsigned wahl(unsigned n) {
    z = z * 1103515245u + 12345u;
    return (z >> 16) % n;
  }
  /* A number from 1 to n as text. */
  std::string zahl(unsigned n) { return std::to_string(1 + wahl(n)); }
};

/* The statement kinds the library counts. */
enum Art { kZuweisung, kIf, kFor, kWrite, kArten };
const char* const kArtnamen[kArten] = {"assignments", "IF", "FOR", "WRITE"};

/* A macro being built: its lines and the count of each kind. */
struct Macrobau {
  Zufall& z;
  std::vector<std::string> zeilen;
  size_t* arten;
};

/* Appends a line to the macro, indented two blanks for each block it is in. */
void zeile(Macrobau& m, int tiefe, const std::string& text) {
  m.zeilen.push_back(std::string(2 * static_cast<size_t>(tiefe), ' ') + text);
}

/* One assignment: to a file field mostly, else to a helper variable from
** file fields (both counted as assignments). */
void zuweisung(Macrobau& m, int tiefe) {
  ++m.arten[kZuweisung];
  Zufall& z = m.z;
  const std::string n = z.zahl(12);
  switch (z.wahl(10)) {
    case 0: zeile(m, tiefe, "KUNDEN.NAME$ = NAME" + n + "$ + \", \" + VORNAME$"); break;
    case 1: zeile(m, tiefe, "KUNDEN.UMSATZ = KUNDEN.UMSATZ + BETRAG" + n); break;
    case 2: zeile(m, tiefe, "KUNDEN.ORT$ = UPPER$(ORT" + n + "$)"); break;
    case 3: zeile(m, tiefe, "ARTIKEL.PREIS = ARTIKEL.PREIS * 1." + z.zahl(98)); break;
    case 4: zeile(m, tiefe, "ARTIKEL.BESTAND = ARTIKEL.BESTAND - MENGE%"); break;
    case 5: zeile(m, tiefe, "SUMME" + n + " = SUMME" + n + " + ARTIKEL.PREIS * MENGE%"); break;
    case 6: zeile(m, tiefe, "KUNDEN.KDNR = " + z.zahl(99999)); break;
    case 7: zeile(m, tiefe, "KUNDEN.RABATT = KUNDEN.UMSATZ / 100 * " + z.zahl(9)); break;
    case 8: zeile(m, tiefe, "ARTIKEL.BEZ$ = LEFT$(TEXT" + n + "$, 20) + \" neu\""); break;
    default: zeile(m, tiefe, "ARTIKEL.ARTNR = ARTIKEL.ARTNR + " + z.zahl(50)); break;
  }
}

/* A few assignments as the body of a block. */
void rumpf(Macrobau& m, int tiefe) {
  for (unsigned i = 1 + m.z.wahl(3); i > 0; --i) zuweisung(m, tiefe);
}

/* IF with a condition on file fields, and ELSE in every second one. */
void wenn(Macrobau& m) {
  ++m.arten[kIf];
  Zufall& z = m.z;
  switch (z.wahl(3)) {
    case 0: zeile(m, 0, "IF KUNDEN.UMSATZ > " + z.zahl(50) + "000 THEN"); break;
    case 1: zeile(m, 0, "IF ARTIKEL.BESTAND < MINDEST% AND BESTELLT$ = \"N\" THEN"); break;
    default: zeile(m, 0, "IF KUNDEN.ORT$ = \"Berlin\" OR KUNDEN.RABATT > " + z.zahl(5) + " THEN"); break;
  }
  rumpf(m, 1);
  if (z.wahl(2) == 0) {
    zeile(m, 0, "ELSE");
    rumpf(m, 1);
  }
  zeile(m, 0, "ENDIF");
}

/* FOR over a count, its body working on the fields. */
void schleife(Macrobau& m) {
  ++m.arten[kFor];
  zeile(m, 0, "FOR I% = 1 TO " + m.z.zahl(24));
  rumpf(m, 1);
  ++m.arten[kZuweisung];
  zeile(m, 1, "SUMME = SUMME + KUNDEN.UMSATZ / 12 * I%");
  zeile(m, 0, "ENDLOOP");
}

/* WRITE of one of the files with its ON ERROR block. */
void schreiben(Macrobau& m) {
  ++m.arten[kWrite];
  const bool kunde = m.z.wahl(2) == 0;
  zeile(m, 0, kunde ? "WRITE KUNDEN" : "WRITE ARTIKEL");
  zeile(m, 0, "ON ERROR");
  zeile(m, 1, kunde ? "FEHLER$ = \"Kunde \" + STR$(KUNDEN.KDNR)" : "FEHLER$ = \"Artikel \" + STR$(ARTIKEL.ARTNR)");
  zeile(m, 0, "END");
}

/* One statement at the macro's top level. */
void anweisung(Macrobau& m) {
  const unsigned w = m.z.wahl(20);
  if (w < 10) {
    zuweisung(m, 0);
  } else if (w < 14) {
    wenn(m);
  } else if (w < 17) {
    schleife(m);
  } else {
    schreiben(m);
  }
}

struct Bibliothek {
  gen::SpeicherQuellen quellen;
  std::vector<std::string> namen;
  size_t zeilen = 0;
  size_t arten[kArten] = {};
  size_t median_laenge = 0;
};

/* The file descriptions as records of ZOLMDLIB, for the compiler in memory. */
void dateien_eintragen(Bibliothek& b) {
  for (const char* d : kDateien) {
    b.quellen.satz(gen::kZolmdlib, gen::dlib_kopf(d, "#TYP", 'E'));
    b.quellen.satz(gen::kZolmdlib, gen::dlib_kopf(d, "#LEN", ' ', satzlaenge(d)));
    b.quellen.satz(gen::kZolmdlib, gen::dlib_kopf(d, "#K00", ' '));
  }
  int nummer = 0;
  std::string datei;
  for (const Feld& f : kFelder) {
    nummer = datei == f.datei ? nummer + 1 : 1;
    datei = f.datei;
    b.quellen.satz(gen::kZolmdlib, gen::dlib_feld(f.datei, f.name, nummer, f.typ, f.laenge, f.nachkomma));
  }
}

/* Macros of about 100 lines (whole statements) up to `soll` lines; longer
** ones for a library of more than 400,000 lines, since a program holds at
** most 5000 macros. */
void bibliothek_bauen(Bibliothek& b, size_t soll) {
  dateien_eintragen(b);
  Zufall z;
  std::vector<size_t> laengen;
  const size_t je_macro = std::max(kZeilenJeMacro, soll / kMacrosHoechstens);
  for (size_t nummer = 1; b.zeilen < soll; ++nummer) {
    Macrobau m{z, {}, b.arten};
    while (m.zeilen.size() < je_macro && b.zeilen + m.zeilen.size() < soll) anweisung(m);
    for (const std::string& t : m.zeilen) laengen.push_back(t.size());
    const std::string name = "M" + std::to_string(nummer);
    b.quellen.macro(name, m.zeilen);
    b.namen.push_back(name);
    b.zeilen += m.zeilen.size();
  }
  std::nth_element(laengen.begin(), laengen.begin() + static_cast<long>(laengen.size() / 2), laengen.end());
  b.median_laenge = laengen[laengen.size() / 2];
}

/* ------------------------------------------------------ in memory, floor */

/* The error list of this run: one per process, so two runs side by side
** never read each other's errors. */
std::string fehlerliste() {
  return std::filesystem::temp_directory_path().string() + "/zolm_bench_zolmerr_" + std::to_string(getpid()) + ".dat";
}

/* A new generation state for the program BENCH in the mode given, its
** first `macros` macros registered. */
void lauf_vorbereiten(const Bibliothek& b, size_t macros, int modus) {
  gen::lauf_beginnen(21, g);
  g.modus = modus;
  g.programmname = "BENCH";
  g.fehlerliste = fehlerliste();
  std::filesystem::remove(g.fehlerliste);
  for (size_t i = 0; i < macros; ++i) gen::macro_nummer(b.namen[i], g);
}

/* The error list of the last compilation. */
std::string fehlerliste_lesen() {
  std::ifstream in(fehlerliste());
  std::string t, z;
  while (std::getline(in, z)) t += z + "\n";
  return t;
}

/* One compilation of the first `macros` macros; the run ends when its
** work was not done. */
void compilieren(const Bibliothek& b, size_t macros, bench::Zeit* zeit, Kosten* k = nullptr) {
  lauf_vorbereiten(b, macros, gen::kGenerieren);
  zaehler = Zaehler{};
  mc::schluesselwort_tabelle(g);
  rusage vorher{}, nachher{};
  getrusage(RUSAGE_SELF, &vorher);
  const size_t allokationen = g_allokationen;
  const bench::Zeit z = bench::messen([] { mc::macro_compiler(g); });
  getrusage(RUSAGE_SELF, &nachher);
  if (zeit) *zeit = z;
  if (k) {
    *k = kosten(vorher, nachher);
    k->allokationen = g_allokationen - allokationen;
  }
  const std::string fehler = fehlerliste_lesen();
  if (g.status != gen::kStatusOk || !fehler.empty()) {
    std::fprintf(stderr, "%s", fehler.c_str());
    bench::scheitern("the library did not compile: status %d", g.status);
  }
  bench::pruefen(zaehler.funktionen == macros, "%zu macro functions written for %zu macros", zaehler.funktionen, macros);
}

/* The floor: the same lines read and written, nothing translated. */
bench::Zeit durchreichen(const Bibliothek& b) {
  lauf_vorbereiten(b, b.namen.size(), gen::kGenerieren);
  return bench::messen([&b] {
    std::vector<std::string> zeilen;
    for (const std::string& n : b.namen) {
      gen::macro_text_lesen(gen::auffuellen(n, 32), &zeilen, g);
      for (const std::string& z : zeilen) gen::zeile_schreiben(z, g);
    }
  });
}

/* Every error of the library, in the mode that reports them all. */
int fehler_auflisten(const Bibliothek& b) {
  lauf_vorbereiten(b, b.namen.size(), gen::kNurPruefen);
  mc::schluesselwort_tabelle(g);
  mc::macro_compiler(g);
  const std::string fehler = fehlerliste_lesen();
  std::printf("%s", fehler.c_str());
  return fehler.empty() ? 0 : 1;
}

/* ------------------------------------------------------------ on disk */

/* A number as three digits, as the text of zolm-load writes them. */
std::string drei(int n) {
  char b[16];
  std::snprintf(b, sizeof b, "%03d", n);
  return b;
}

/* The file descriptions as the text of zolm-load. */
std::string dateien_als_text() {
  std::string t = "library = ZOLMDLIB\nname = \"zolmdlib\"\n";
  auto satz = [&t](const std::string& datei, const std::string& item, const std::string& rest) {
    t += "\n[record]\nfile = \"" + datei + "\"\nitem = \"" + item + "\"\n" + rest;
  };
  for (const char* d : kDateien) {
    satz(d, "#K00", "part1 = 001\n");
    char laenge[16];
    std::snprintf(laenge, sizeof laenge, "%05d", satzlaenge(d));
    satz(d, "#LEN", std::string("reclen = ") + laenge + "\n");
    satz(d, "#SEK", "type = \"0\"\n");
    satz(d, "#TYP", "type = \"E\"\n");
    int nummer = 0;
    for (const Feld& f : kFelder) {
      if (std::strcmp(f.datei, d) != 0) continue;
      std::string rest = "sequence = " + drei(++nummer) + "\ntype = \"" + f.typ + "\"\nlength = " + drei(f.laenge) + "\n";
      if (f.nachkomma > 0) rest += "decimals = " + drei(f.nachkomma) + "\n";
      satz(d, f.name, rest);
    }
  }
  return t;
}

/* The library as the text of zolm-load: the file descriptions, the macros,
** and the program BENCH whose start macro calls them all (a start macro
** calls at most 999 of them and then the next start macro). */
void als_text(const Bibliothek& b, const std::string& ordner) {
  std::string t = dateien_als_text() + "\nlibrary = MACROS\nname = \"zolmmlib\"\n";
  for (size_t i = 0; i < b.namen.size(); ++i) {
    t += "\n[macro]\nname = \"" + b.namen[i] + "\"\n";
    const auto it = b.quellen.macros.find(b.namen[i]);
    for (const std::string& z : it->second) t += "line = " + zdesc::text::quote(z) + "\n";
  }
  const size_t je = 999;
  for (size_t s = 0; s * je < b.namen.size(); ++s) {
    t += "\n[macro]\nname = \"BENCH.S" + std::to_string(s) + "\"\n";
    for (size_t i = s * je; i < std::min(b.namen.size(), (s + 1) * je); ++i) t += "line = \"MACRO " + b.namen[i] + "\"\n";
    if ((s + 1) * je < b.namen.size()) t += "line = \"MACRO BENCH.S" + std::to_string(s + 1) + "\"\n";
  }
  t += "\nlibrary = ZOLMPRGM\nname = \"bench\"\n\n[record]\ntype = \"VI\"\ndata = \"BENCH.S0\"\n";
  std::ofstream(ordner + "/bench.txt", std::ios::binary) << t;
}

/* Runs zolm-load or zolm-generate in the folder, as a user runs it there
** (no shell between): its wall time and its processor time; the run ends
** unless it ends with status 0. The process is spawned, not forked from
** this one: a fork's child would first copy and then, at its exec, tear
** down the page tables of this process and its library in memory, and
** that time would be counted as the tool's. */
bench::Zeit ausfuehren(const std::string& ordner, std::vector<std::string> argumente, Kosten* k = nullptr) {
  std::vector<char*> argv;
  for (std::string& a : argumente) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t aktionen;
  posix_spawn_file_actions_init(&aktionen);
  posix_spawn_file_actions_addchdir_np(&aktionen, ordner.c_str());
  posix_spawn_file_actions_addopen(&aktionen, 1, "/dev/null", O_WRONLY, 0);
  const double w = bench::wand();
  pid_t pid = -1;
  const int gestartet = posix_spawn(&pid, argv[0], &aktionen, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&aktionen);
  int status = -1;
  rusage r{}, null{};
  bench::pruefen(gestartet == 0 && wait4(pid, &status, 0, &r) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0,
                 "failed: %s in %s (status %d)", argumente[0].c_str(), ordner.c_str(), gestartet == 0 ? status : -1);
  if (k) *k = kosten(null, r);
  return bench::Zeit{bench::wand() - w, sekunden(r.ru_utime) + sekunden(r.ru_stime)};
}

/* One generation of BENCH by zolm-generate in the folder; checked. */
bench::Zeit werkzeug(const Bibliothek& b, const std::string& ordner, Kosten* k) {
  const bench::Zeit z =
      ausfuehren(ordner, {ZOLM_BINARY_DIR "/bin/zolm-generate", "--quiet", "--target", "unix", "BENCH"}, k);
  std::ifstream in(ordner + "/bench.c", std::ios::binary);
  const std::string c((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  size_t funktionen = 0;
  for (size_t at = 0; (at = c.find("static int __mac", at)) != std::string::npos; ++at) ++funktionen;
  bench::pruefen(funktionen >= b.namen.size(), "zolm-generate wrote %zu macro functions for %zu macros", funktionen,
                 b.namen.size());
  return z;
}

/* What the run leaves in the temporary folder until it ends, however it
** ends (a failed check ends it at once): the error list, and the folder of
** the library unless --keep names one. */
std::string aufzuraeumen_ordner;

void aufraeumen() {
  std::error_code fehler;
  std::filesystem::remove(fehlerliste(), fehler);
  if (!aufzuraeumen_ordner.empty()) std::filesystem::remove_all(aufzuraeumen_ordner, fehler);
}

/* The resident memory of this process in kB. */
long resident_kb() {
  std::ifstream in("/proc/self/statm");
  long seiten = 0, resident = 0;
  in >> seiten >> resident;
  return resident * 4;
}

/* ------------------------------------------------------------ the aim */

/* The aim's lines, and the verdict that covers them: status 0 when the
** work was done and the aim met (or not judged for a small library), else
** the FAILED verdict with status 1. */
int zielurteil(size_t zeilen, double im_speicher, double durch_werkzeug) {
  bench::Ziele z;
  if (zeilen < kZielZeilen) z.nicht_fuer = "the aims are for " + std::to_string(kZielZeilen) + " lines and more";
  char grenze[64];
  std::snprintf(grenze, sizeof grenze, " (aim >= %.0f)", kZiel);
  z.ziel("macro lines per CPU second in memory", im_speicher >= kZiel, std::to_string(std::lround(im_speicher)) + grenze);
  z.ziel("macro lines per CPU second through zolm-generate", durch_werkzeug >= kZiel,
         std::to_string(std::lround(durch_werkzeug)) + grenze);
  return z.urteil("the library compiled without error in every round, in memory and through zolm-generate");
}

}  // namespace

int main(int argc, char** argv) {
  const bench::Optionen o{argc, argv, "bench-macrocomp [--lines N] [--rounds R] [--errors] [--keep DIR]"};
  o.nur({"--lines", "--rounds", "--keep"}, {"--errors"});
  const std::string behalten = o.text("--keep", "");
  const size_t soll = static_cast<size_t>(o.zahl("--lines", 100000));
  const int runden = o.zahl("--rounds", 5);
  const bool fehler = o.schalter("--errors");
  bench::start();
  std::atexit(aufraeumen);
  Bibliothek b;
  bibliothek_bauen(b, soll);
  const gen::Quellen routinen = b.quellen.routinen();
  gen::quellen_setzen(&routinen, g);
  gen::ausgabe_setzen(gen::kAusgabeHaupt, &kAusgabe, g);
  std::printf("macro library: %zu lines in %zu macros, median line %zu characters;", b.zeilen, b.namen.size(),
              b.median_laenge);
  for (int a = 0; a < kArten; ++a) std::printf("%s %zu %s", a ? "," : "", b.arten[a], kArtnamen[a]);
  std::printf(" statements\n");
  if (fehler) return fehler_auflisten(b);

  compilieren(b, b.namen.size() / 2, nullptr);
  const long halb = resident_kb();
  compilieren(b, b.namen.size(), nullptr);
  const long ganz = resident_kb();
  const size_t bytes = zaehler.bytes;
  bench::pruefen(bytes >= 20 * b.zeilen, "%zu bytes of C for %zu macro lines: too little", bytes, b.zeilen);

  const std::string ordner =
      !behalten.empty() ? std::filesystem::absolute(behalten).string()
                        : std::filesystem::temp_directory_path().string() + "/zolm_bench_macrocomp_" + std::to_string(getpid());
  std::filesystem::remove_all(ordner);
  std::filesystem::create_directories(ordner);
  if (behalten.empty()) aufzuraeumen_ordner = ordner;
  als_text(b, ordner);
  ausfuehren(ordner, {ZOLM_BINARY_DIR "/bin/zolm-load", "--dir", ".", "bench.txt"});

  bench::Reihe compiler, boden, tool;
  Kostenreihe compiler_kosten, tool_kosten;
  for (int i = 0; i < runden; ++i) {
    Kosten k;
    tool.add(werkzeug(b, ordner, &k));
    tool_kosten.add(k);
    bench::Zeit z;
    compilieren(b, b.namen.size(), &z, &k);
    compiler_kosten.add(k);
    bench::pruefen(zaehler.bytes == bytes, "round %d wrote %zu bytes, the first %zu", i + 1, zaehler.bytes, bytes);
    compiler.add(z);
    boden.add(durchreichen(b));
  }
  aufraeumen();
  const double zeilen = static_cast<double>(b.zeilen);
  const double tempo = zeilen / compiler.cpu(), werkzeug_tempo = zeilen / tool.cpu();
  std::printf("generated C: %zu bytes in %zu macro functions, the same in every round\n", bytes, b.namen.size());
  std::printf("median of %d rounds (wall, CPU):\n", runden);
  std::printf("  compile in memory  %.3f s  %.3f s  %10.0f macro lines per CPU second\n", compiler.wand(), compiler.cpu(),
              tempo);
  std::printf("  floor: read, write %.3f s  %.3f s  %10.0f macro lines per CPU second\n", boden.wand(), boden.cpu(),
              zeilen / boden.cpu());
  std::printf("  zolm-generate      %.3f s  %.3f s  %10.0f macro lines per CPU second\n", tool.wand(), tool.cpu(),
              werkzeug_tempo);
  std::printf("ratio compile / floor: %.2f wall, %.2f CPU\n", compiler.wand() / boden.wand(), compiler.cpu() / boden.cpu());
  std::printf("ratio zolm-generate / compile in memory: %.2f wall, %.2f CPU\n", tool.wand() / compiler.wand(),
              tool.cpu() / compiler.cpu());
  std::printf("where the CPU time goes (user: the work itself and the allocator; system: page faults, mapping memory,\n"
              "reading and writing files):\n");
  compiler_kosten.zeigen("compile in memory", zeilen, true);
  tool_kosten.zeigen("zolm-generate", zeilen, false);
  std::printf("resident memory: %ld kB after half the macros, %ld kB after all (%+ld kB)\n", halb, ganz, ganz - halb);
  return zielurteil(b.zeilen, tempo, werkzeug_tempo);
}
