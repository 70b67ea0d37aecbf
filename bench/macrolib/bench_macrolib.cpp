/*
** Speed of the macro cross reference (referenzen_sammeln): a library of
** 5000 macros of 12 lines, each calling two others, and a program
** description whose masks name 200 of them; the run collects every macro
** the calls reach (the texts scanned, the list growing). The reference
** reads the same macros, in the same order, with macro_lesen alone (the
** editor's read: the directory record locked, the chain into a line table,
** released). Medians of alternating rounds, the ratio, the load and the
** CPU time are printed. The run checks that the cross reference found
** every macro the calls reach, says so in its verdict line and exits
** non-zero otherwise. Options: --macros N, --named N, --rounds N.
**
** The workbench's main program starts in this process on the headless
** display (as its tests start it), in a folder of its own.
*/
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench.h"
#include "workbench/descriptions/libraries.h"
#include "workbench/descriptions/macrofile.h"
#include "workbench/macroedit/progfull.h"
#include "workbench/macroedit/referenzen.h"
#include "workbench/shell/programme.h"
#include "workbench/shell/tests/werkbankstart.h"
#include "zolm.h"

namespace {

int kMacros = 5000;
int kBenannt = 200;
int kRunden = 7;
constexpr int kBeschreibung = 150;

int progzol1_beendet() {
  endmenue = 1;
  return 1;
}

std::string name(int i) {
  char b[32];
  std::snprintf(b, sizeof b, "M%04d.LESEN", i % kMacros);
  return b;
}

/* The fixtures as zolm-load reads them. */
void fixtures(const std::string& dir) {
  std::ofstream m(dir + "/macros.txt");
  m << "library = MACROS\nname = \"zolmmlib\"\n";
  for (int i = 0; i < kMacros; ++i) {
    m << "\n[macro]\nname = \"" << name(i) << "\"\n";
    m << "line = \"REM " << name(i) << " /* MACRO X */\"\n";
    for (int k = 0; k < 4; ++k) m << "line = \"IF A" << k << " = 1 THEN PRINT \\\"MACRO Y, \\\"; A" << k << "\"\n";
    m << "line = \"CALL MACRO " << name(i * 7 + 1) << "\"\n";
    m << "line = \"GR_ADDMENUE(0, \\\"1\\\", \\\"&Text\\\", " << name(i * 13 + 5) << ")\"\n";
    for (int k = 0; k < 5; ++k) m << "line = \"SUMME = SUMME + BETRAG" << k << " * 2\"\n";
  }
  std::ofstream p(dir + "/prog.txt");
  p << "library = ZOLMPRGM\nname = \"bench\"\n";
  for (int i = 1; i <= kBenannt; ++i) {
    char n[16];
    std::snprintf(n, sizeof n, "%03d", i);
    p << "\n[record]\nnumber = " << n << "\ntype = \"MA\"\ndata = \"" << name(i * 23) << "\"\n";
  }
}

double jetzt_ms() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

namespace zshell {
void module_anmelden() { programm_eintragen("progzol1", progzol1_beendet); }
}  // namespace zshell

int main(int argc, char** argv) {
  const bench::Optionen optionen{argc, argv, "bench-macrolib [--macros N] [--named N] [--rounds R]"};
  optionen.nur({"--macros", "--named", "--rounds"});
  kMacros = std::max(10, optionen.zahl("--macros", kMacros));
  kBenannt = std::min(optionen.zahl("--named", kBenannt), 999);
  kRunden = optionen.zahl("--rounds", kRunden);
  bench::start();
  werkbank_test::einmal_starten("zolm_bench_macrolib");
  const std::string dir = werkbank_test::ordner() + "/bib";
  std::filesystem::create_directories(dir);
  fixtures(dir);
  const std::string cmd = std::string("'") + ZOLM_LOAD + "' --dir '" + dir + "' '" + dir + "/macros.txt' '" + dir +
                          "/prog.txt' > /dev/null 2>&1";
  if (std::system(cmd.c_str()) != 0) {
    bench::scheitern("zolm-load failed");
  }
  zdesc::OpenOptions o;
  o.create = false;
  o.physical = "bench";
  if (!zdesc::lib_open(kBeschreibung, *zdesc::library_def(zdesc::kZOLMPRGM), dir + "/", o).ok()) {
    bench::scheitern("the description cannot be opened");
  }
  zdesc::MacroLibrary bib;
  zdesc::MacroOptions mo;
  mo.dir_file = kBeschreibung + 1;
  mo.lock_file = kBeschreibung + 2;
  if (!zdesc::macrolib_open(bib, dir, mo).ok()) {
    bench::scheitern("the library cannot be opened");
  }

  /* the macros the calls reach from the 200 named */
  std::vector<char> erreicht(kMacros, 0);
  std::vector<int> offen;
  for (int i = 1; i <= kBenannt; ++i) offen.push_back((i * 23) % kMacros);
  while (!offen.empty()) {
    const int i = offen.back();
    offen.pop_back();
    if (erreicht[static_cast<size_t>(i)]) continue;
    erreicht[static_cast<size_t>(i)] = 1;
    offen.push_back((i * 7 + 1) % kMacros);
    offen.push_back((i * 13 + 5) % kMacros);
  }
  const long erwartet = std::count(erreicht.begin(), erreicht.end(), 1);

  std::vector<double> sammeln, lesen;
  zedit::Referenzlauf lauf;
  const double cpu0 = bench::cpu();
  auto tabelle = std::make_unique<zdesc::LineTable>();
  for (int r = 0; r < kRunden; ++r) {
    double t = jetzt_ms();
    if (zedit::referenzen_sammeln(kBeschreibung, bib, &lauf) != 0) {
      bench::scheitern("the cross reference failed: %s", lauf.fehler.c_str());
    }
    sammeln.push_back(jetzt_ms() - t);
    t = jetzt_ms();
    for (const std::string& n : lauf.macroliste) {
      zdesc::MacroError err;
      if (zdesc::macro_lesen(bib, n, tabelle.get(), &err) != 0) {
        bench::scheitern("macro_lesen %s: %s", n.c_str(), err.text.c_str());
      }
      zdesc::macrolib_release(bib);
    }
    lesen.push_back(jetzt_ms() - t);
  }
  const double cpu = bench::cpu() - cpu0;
  const double a = bench::median(sammeln), b = bench::median(lesen);
  std::printf("cross reference of a description naming %d of %d macros: %zu macros reached, medians of %d rounds\n",
              kBenannt, kMacros, lauf.macroliste.size(), kRunden);
  std::printf("reference: the same macros read with macro_lesen alone  %9.2f ms\n", b);
  std::printf("referenzen_sammeln                                     %9.2f ms  ratio %5.2f\n", a, a / b);
  std::printf("CPU time of the rounds %.2f s\n", cpu);
  zdesc::macrolib_close(bib);
  zdesc::lib_close(kBeschreibung);
  bench::pruefen(static_cast<long>(lauf.macroliste.size()) == erwartet && lauf.vollstaendig,
                 "the cross reference missed macros: it found %zu, the calls reach %ld", lauf.macroliste.size(),
                 erwartet);
  bench::urteil("the cross reference found every macro the calls reach (%zu)", lauf.macroliste.size());
  return 0;
}
