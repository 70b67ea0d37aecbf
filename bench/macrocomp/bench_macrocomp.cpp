/*
** Speed of the macro compiler: a macro library of 100,000 lines built from
** the statements of the compiler's cases (every case that compiles without
** error gives its macro; labels are renamed per copy so that each macro is
** valid), compiled in C generation mode into an output that only counts
** its bytes.
**
** Reference, measured in the same run: the floor of the same work without
** translation, every line read from the same sources and written through
** the same line writer. Phases alternate, five times each; the medians and
** their ratio are printed, and the growth of the resident memory between a
** run over half the macros and a run over all of them (the compiler keeps
** one macro at a time; only the generator's lists grow).
*/
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "workbench/codegen/genstate.h"
#include "workbench/codegen/names.h"
#include "workbench/codegen/sources.h"
#include "workbench/codegen/writer.h"
#include "workbench/macrocomp/compiler.h"
#include "workbench/macrocomp/tests/cases.h"

namespace {

constexpr size_t kZeilen = 100000;
constexpr size_t kZeilenJeMacro = 100;
size_t bytes = 0;

int zaehlen(void*, const char*, size_t n) {
  bytes += n;
  return 0;
}
const gen::Ausgabe kAusgabe = {nullptr, zaehlen, nullptr};

/* The macro blocks of the cases that compile for C without any error. */
std::vector<std::vector<std::string>> bausteine() {
  std::vector<std::vector<std::string>> r;
  for (const mctest::Fall& f : mctest::faelle_lesen(ZOLM_SOURCE_DIR "/workbench/macrocomp/testdata/cases")) {
    const auto ziele = f.ziele();
    if (std::find(ziele.begin(), ziele.end(), "c") == ziele.end() || !f.einstellung("sub").empty()) continue;
    const mctest::Block* fehler = f.block("errors", "c");
    if (!fehler || std::any_of(fehler->zeilen.begin(), fehler->zeilen.end(), [](const std::string& z) { return !z.empty(); })) {
      continue;
    }
    if (!f.einstellung("esc-after").empty() || !f.einstellung("read-error").empty()) continue;
    if (!f.einstellung("stand-ins").empty() || f.block("dlib", "") || f.block("prgm", "")) continue;
    for (const mctest::Block& b : f.bloecke) {
      if (b.art == "macro" && !b.zeilen.empty()) r.push_back(b.zeilen);
    }
  }
  return r;
}

std::string fehlerliste() { return std::filesystem::temp_directory_path().string() + "/zolm_bench_zolmerr.dat"; }

/* Copy k of a block: its labels get the suffix "X" + k; a label of its own
** in front keeps its first statement reachable after the copy before. */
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
    r.push_back(z.substr(0, 80));
  }
  return r;
}

struct Bibliothek {
  gen::SpeicherQuellen quellen;
  std::vector<std::string> namen;
  size_t zeilen = 0;
};

void bibliothek_bauen(Bibliothek& b) {
  const auto teile = bausteine();
  size_t k = 0;
  for (size_t m = 0; b.zeilen < kZeilen; ++m) {
    std::vector<std::string> macro;
    while (macro.size() < kZeilenJeMacro && b.zeilen + macro.size() < kZeilen) {
      const auto teil = kopie(teile[k % teile.size()], k);
      ++k;
      macro.insert(macro.end(), teil.begin(), teil.end());
    }
    const std::string name = "M" + std::to_string(m + 1);
    b.quellen.macro(name, macro);
    b.namen.push_back(name);
    b.zeilen += macro.size();
  }
}

void lauf_vorbereiten(const Bibliothek& b, size_t macros) {
  gen::lauf_beginnen(21);
  gen::g.programmname = "BENCH";
  gen::g.fehlerliste = fehlerliste();
  for (size_t i = 0; i < macros; ++i) gen::macro_nummer(b.namen[i]);
}

double sekunden(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

double compilieren(const Bibliothek& b, size_t macros) {
  lauf_vorbereiten(b, macros);
  const auto t = std::chrono::steady_clock::now();
  mc::schluesselwort_tabelle();
  mc::macro_compiler();
  const double s = sekunden(t);
  if (gen::g.status != 0) {
    std::ifstream in(fehlerliste());
    std::string zeile;
    std::getline(in, zeile);
    std::fprintf(stderr, "status %d after the compilation: %s\n", gen::g.status, zeile.c_str());
  }
  return s;
}

/* The floor: the same lines read and written, nothing translated. */
double durchreichen(const Bibliothek& b) {
  lauf_vorbereiten(b, b.namen.size());
  const auto t = std::chrono::steady_clock::now();
  std::vector<std::string> zeilen;
  for (const std::string& n : b.namen) {
    gen::macro_text_lesen(gen::auffuellen(n, 32), &zeilen);
    for (const std::string& z : zeilen) gen::zeile_schreiben(z);
  }
  return sekunden(t);
}

long resident_kb() {
  std::ifstream in("/proc/self/statm");
  long seiten = 0, resident = 0;
  in >> seiten >> resident;
  return resident * 4;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main() {
  Bibliothek b;
  bibliothek_bauen(b);
  const gen::Quellen routinen = b.quellen.routinen();
  gen::quellen_setzen(&routinen);
  gen::ausgabe_setzen(gen::kAusgabeHaupt, &kAusgabe);
  std::printf("macro library: %zu lines in %zu macros\n", b.zeilen, b.namen.size());

  compilieren(b, b.namen.size() / 2);
  const long halb = resident_kb();
  compilieren(b, b.namen.size());
  const long ganz = resident_kb();
  std::filesystem::remove(fehlerliste());

  std::vector<double> c, r;
  for (int i = 0; i < 5; ++i) {
    bytes = 0;
    c.push_back(compilieren(b, b.namen.size()));
    const size_t erzeugt = bytes;
    r.push_back(durchreichen(b));
    if (i == 0) std::printf("generated C: %zu bytes\n", erzeugt);
  }
  const double mc = median(c), mr = median(r);
  std::printf("compile        %10.0f macro lines per second (median of 5, %.3f s)\n", b.zeilen / mc, mc);
  std::printf("read and write %10.0f macro lines per second (median of 5, %.3f s)\n", b.zeilen / mr, mr);
  std::printf("ratio compile / floor: %.2f\n", mc / mr);
  std::printf("resident memory: %ld kB after half the macros, %ld kB after all (%+ld kB)\n", halb, ganz,
              ganz - halb);
  return 0;
}
