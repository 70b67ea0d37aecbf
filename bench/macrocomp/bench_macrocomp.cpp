/*
** Speed of the macro compiler: a macro library of 100,000 lines built from
** the statements of the compiler's cases, compiled in C generation mode
** into an output that only counts its bytes and its macro functions.
**
**   bench-macrocomp [--lines N] [--rounds R] [--errors] [--keep DIR]
**
** The library: every case that compiles for C without any error gives its
** macro block; the blocks are copied in turn into macros of 100 lines. A
** copy gets its labels and user functions renamed (each label exists once
** per macro, each function once per program), and a block that declares
** something (DIM, SHARED, LOCAL, FIELD, a FUNCTION) is taken once only,
** since a program declares each name once.
**
** The work is checked before any figure is printed: every round must end
** with generator status 0 and no error on the error list, write one macro
** function per macro and the same number of bytes as the first round, at
** least 20 bytes of C per macro line. A failed check prints what failed
** and the line "verdict: FAILED: <why>" and exits with status 1 (--errors
** lists every error of the library, in the mode that reports them all).
**
** The tool's path, measured the same way: the library written as the
** text of zolm-load (the macros and a program BENCH whose start macro
** calls them all), loaded into a folder on disk, and generated there by
** zolm-generate as a program for UNIX, started in that folder as a user
** starts it (no shell between), a process of its own each round (its
** processor time is the child's). Checked: zolm-generate ends with 0 and
** its source holds a macro function for every macro of the library.
**
** Reference, measured in the same run: the floor of the same work without
** translation, every line read from the same sources and written through
** the same line writer. Phases alternate, R times each (5); the medians of
** wall and processor time of the three are printed, the ratios of the
** compiler to the floor and of the tool to the compiler in memory, the aim
** of 1,000,000 macro lines per processor second for both, and the growth
** of the resident memory between a run over half the macros and one over
** all of them (the compiler keeps one macro at a time; only the
** generator's lists grow). The last lines are the machine's load, the
** run's time and the verdict (bench/bench.h).
**
** --keep DIR leaves the loaded library in DIR (made anew) after the run,
** for profiling zolm-generate on it:
**   cd DIR && perf record zolm-generate --quiet --target unix BENCH
*/
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>
#include <fcntl.h>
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
#include "workbench/macrocomp/tests/cases.h"

namespace {

/* The state of the generation this program runs. */
gen::Zustand g;

constexpr size_t kZeilenJeMacro = 100;
constexpr double kZiel = 1000000.0;  /* macro lines a second */

/* What the output received. */
struct Zaehler {
  size_t bytes = 0;
  size_t funktionen = 0;  /* lines that open a macro function */
} zaehler;

int zaehlen(void*, const char* text, size_t n) {
  zaehler.bytes += n;
  if (n > 16 && text[0] == 's' && std::memcmp(text, "static int __mac", 16) == 0) ++zaehler.funktionen;
  return 0;
}
const gen::Ausgabe kAusgabe = {nullptr, zaehlen, nullptr};

bool deklariert(const std::vector<std::string>& block) {
  static const std::regex wort(R"((^|[^A-Z0-9_$])(DIM|SHARED|LOCAL|FIELD|FUNCTION)\s)");
  return std::any_of(block.begin(), block.end(), [](const std::string& z) { return std::regex_search(z, wort); });
}

struct Baustein {
  std::vector<std::string> zeilen;
  bool einmal;  /* declares something: taken once */
};

/* The macro blocks of the cases that compile for C without any error. */
std::vector<Baustein> bausteine() {
  std::vector<Baustein> r;
  for (const mctest::Fall& f : mctest::faelle_lesen(ZOLM_SOURCE_DIR "/workbench/macrocomp/testdata/cases")) {
    const auto ziele = f.ziele();
    if (std::find(ziele.begin(), ziele.end(), "c") == ziele.end() || !f.einstellung("sub").empty()) continue;
    const mctest::Block* fehler = f.block("errors", "c");
    if (!fehler || std::any_of(fehler->zeilen.begin(), fehler->zeilen.end(), [](const std::string& z) { return !z.empty(); })) {
      continue;
    }
    if (!f.einstellung("esc-after").empty() || !f.einstellung("read-error").empty()) continue;
    if (!f.einstellung("stand-ins").empty() || !f.einstellung("reports").empty() || f.block("dlib", "") ||
        f.block("prgm", "")) {
      continue;
    }
    /* Several macros bind or call one another by name: such cases give no block. */
    if (std::count_if(f.bloecke.begin(), f.bloecke.end(), [](const mctest::Block& b) { return b.art == "macro"; }) != 1) {
      continue;
    }
    for (const mctest::Block& b : f.bloecke) {
      if (b.art == "macro" && !b.zeilen.empty()) r.push_back(Baustein{b.zeilen, deklariert(b.zeilen)});
    }
  }
  return r;
}

/* The error list of this run: one per process, so two runs side by side
** never read each other's errors. */
std::string fehlerliste() {
  return std::filesystem::temp_directory_path().string() + "/zolm_bench_zolmerr_" + std::to_string(getpid()) + ".dat";
}

/* Copy k of a block: its labels and its user functions (FNname) get the
** suffix "X" + k; a label of its own in front keeps its first statement
** reachable after the copy before. */
std::vector<std::string> kopie(const std::vector<std::string>& block, size_t k) {
  std::set<std::string> marken;
  const std::regex marke(R"(^\s*([A-Za-z_][A-Za-z0-9_]*):)");
  for (const std::string& z : block) {
    std::smatch m;
    if (std::regex_search(z, m, marke)) marken.insert(m[1]);
  }
  std::vector<std::string> r = {"Z" + std::to_string(k) + ":"};
  for (std::string z : block) {
    for (const std::string& n : marken) {
      z = std::regex_replace(z, std::regex("\\b" + n + "\\b"), n + "X" + std::to_string(k));
    }
    static const std::regex funktion(R"(\bFN([A-Z0-9_]*))");
    z = std::regex_replace(z, funktion, "FN$1X" + std::to_string(k));
    r.push_back(z.substr(0, 80));
  }
  return r;
}

struct Bibliothek {
  gen::SpeicherQuellen quellen;
  std::vector<std::string> namen;
  size_t zeilen = 0;
};

void bibliothek_bauen(Bibliothek& b, size_t soll) {
  const auto teile = bausteine();
  std::vector<bool> genommen(teile.size(), false);
  size_t k = 0;
  for (size_t m = 0; b.zeilen < soll; ++m) {
    std::vector<std::string> macro;
    while (macro.size() < kZeilenJeMacro && b.zeilen + macro.size() < soll) {
      const size_t i = k % teile.size();
      ++k;
      if (teile[i].einmal && genommen[i]) continue;
      genommen[i] = true;
      const auto teil = kopie(teile[i].zeilen, k);
      macro.insert(macro.end(), teil.begin(), teil.end());
    }
    const std::string name = "M" + std::to_string(m + 1);
    b.quellen.macro(name, macro);
    b.namen.push_back(name);
    b.zeilen += macro.size();
  }
}

void lauf_vorbereiten(const Bibliothek& b, size_t macros, int modus) {
  gen::lauf_beginnen(21, g);
  g.modus = modus;
  g.programmname = "BENCH";
  g.fehlerliste = fehlerliste();
  std::filesystem::remove(g.fehlerliste);
  for (size_t i = 0; i < macros; ++i) gen::macro_nummer(b.namen[i], g);
}

std::string fehlerliste_lesen() {
  std::ifstream in(fehlerliste());
  std::string t, z;
  while (std::getline(in, z)) t += z + "\n";
  return t;
}

/* One compilation of the first `macros` macros; false (with the reason
** printed) when its work was not done. */
bool compilieren(const Bibliothek& b, size_t macros, bench::Zeit* zeit) {
  lauf_vorbereiten(b, macros, gen::kGenerieren);
  zaehler = Zaehler{};
  mc::schluesselwort_tabelle(g);
  const bench::Zeit z = bench::messen([] { mc::macro_compiler(g); });
  if (zeit) *zeit = z;
  const std::string fehler = fehlerliste_lesen();
  if (g.status != gen::kStatusOk || !fehler.empty()) {
    std::fprintf(stderr, "%s", fehler.c_str());
    bench::scheitern("the library did not compile: status %d", g.status);
  }
  bench::pruefen(zaehler.funktionen == macros, "%zu macro functions written for %zu macros", zaehler.funktionen, macros);
  return true;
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

/* The library as the text of zolm-load: the macros, and the program BENCH
** whose start macro calls them all (a start macro calls at most 999 of
** them and then the next start macro). */
void als_text(const Bibliothek& b, const std::string& ordner) {
  std::string t = "library = MACROS\nname = \"zolmmlib\"\n";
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
** unless it ends with status 0. */
bench::Zeit ausfuehren(const std::string& ordner, std::vector<std::string> argumente) {
  std::vector<char*> argv;
  for (std::string& a : argumente) argv.push_back(a.data());
  argv.push_back(nullptr);
  const double w = bench::wand(), c = bench::kinder_cpu();
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(ordner.c_str()) == 0) {
      const int null = open("/dev/null", O_WRONLY);
      if (null >= 0) dup2(null, 1);
      execv(argv[0], argv.data());
    }
    _exit(127);
  }
  int status = -1;
  bench::pruefen(pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0,
                 "failed: %s in %s (status %d)", argumente[0].c_str(), ordner.c_str(), status);
  return bench::Zeit{bench::wand() - w, bench::kinder_cpu() - c};
}

/* One generation of BENCH by zolm-generate in the folder; checked. */
bench::Zeit werkzeug(const Bibliothek& b, const std::string& ordner) {
  const bench::Zeit z = ausfuehren(ordner, {ZOLM_BINARY_DIR "/bin/zolm-generate", "--quiet", "--target", "unix", "BENCH"});
  std::ifstream in(ordner + "/bench.c", std::ios::binary);
  const std::string c((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  size_t funktionen = 0;
  for (size_t at = 0; (at = c.find("static int __mac", at)) != std::string::npos; ++at) ++funktionen;
  bench::pruefen(funktionen >= b.namen.size(), "zolm-generate wrote %zu macro functions for %zu macros", funktionen,
                 b.namen.size());
  return z;
}

long resident_kb() {
  std::ifstream in("/proc/self/statm");
  long seiten = 0, resident = 0;
  in >> seiten >> resident;
  return resident * 4;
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
  Bibliothek b;
  bibliothek_bauen(b, soll);
  const gen::Quellen routinen = b.quellen.routinen();
  gen::quellen_setzen(&routinen, g);
  gen::ausgabe_setzen(gen::kAusgabeHaupt, &kAusgabe, g);
  std::printf("macro library: %zu lines in %zu macros\n", b.zeilen, b.namen.size());
  if (fehler) return fehler_auflisten(b);

  if (!compilieren(b, b.namen.size() / 2, nullptr)) return 1;
  const long halb = resident_kb();
  if (!compilieren(b, b.namen.size(), nullptr)) return 1;
  const long ganz = resident_kb();
  const size_t bytes = zaehler.bytes;
  bench::pruefen(bytes >= 20 * b.zeilen, "%zu bytes of C for %zu macro lines: too little", bytes, b.zeilen);

  const std::string ordner =
      !behalten.empty() ? std::filesystem::absolute(behalten).string()
                        : std::filesystem::temp_directory_path().string() + "/zolm_bench_macrocomp_" + std::to_string(getpid());
  std::filesystem::remove_all(ordner);
  std::filesystem::create_directories(ordner);
  als_text(b, ordner);
  ausfuehren(ordner, {ZOLM_BINARY_DIR "/bin/zolm-load", "--dir", ".", "bench.txt"});

  bench::Reihe compiler, boden, tool;
  for (int i = 0; i < runden; ++i) {
    tool.add(werkzeug(b, ordner));
    bench::Zeit z;
    if (!compilieren(b, b.namen.size(), &z)) return 1;
    bench::pruefen(zaehler.bytes == bytes, "round %d wrote %zu bytes, the first %zu", i + 1, zaehler.bytes, bytes);
    compiler.add(z);
    boden.add(durchreichen(b));
  }
  std::filesystem::remove(fehlerliste());
  if (behalten.empty()) std::filesystem::remove_all(ordner);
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
  std::printf("aim %.0f macro lines per CPU second: in memory %s (%.2f of it), through zolm-generate %s (%.2f of it)\n",
              kZiel, tempo >= kZiel ? "met" : "not met", tempo / kZiel, werkzeug_tempo >= kZiel ? "met" : "not met",
              werkzeug_tempo / kZiel);
  std::printf("resident memory: %ld kB after half the macros, %ld kB after all (%+ld kB)\n", halb, ganz, ganz - halb);
  bench::urteil("the library compiled without error in every round, in memory and through zolm-generate");
  return 0;
}
