/*
** Speed of the program list of the generation dialog over 1000 program
** descriptions, each with its "PB" text:
**
**   list       F2 opens the list, five pages down, two letters typed jump
**              to P500 (the list shown again twice), Enter takes it;
**              against listing the folder's descriptions alone (the names
**              of the 1000 ".pgm" files into the line table)
**
** The list reads a description's text only for the lines it shows, at most
** 18 per page shown; the run counts the descriptions read and checks that
** bound, and that P500 became the program. The workbench's main program
** starts in this process on the headless display; the pair alternates over
** the rounds, medians and their ratio are printed with the load and the CPU
** time. Exit status 1 when the work was not done.
**
**     bench-genparams [--rounds R]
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
#include "core/keys.h"
#include "platform/kernel.h"
#include "platform/user/automation.h"
#include "workbench/descriptions/libraries.h"
#include "workbench/genparams/proggenr.h"
#include "workbench/genparams/programmparameter.h"
#include "workbench/shell/funktionen.h"
#include "workbench/shell/hauptmodul.h"
#include "workbench/shell/module.h"
#include "workbench/shell/parameter.h"
#include "workbench/shell/programmliste.h"
#include "workbench/shell/programme.h"
#include "workbench/shell/tests/werkbankstart.h"
#include "workbench/shell/werkbank.h"
#include "workbench/shell/zustand.h"
#include "zolm.h"

namespace zshell {
void module_anmelden() {
  programm_eintragen("progzol1", [] {
    endmenue = 1;
    return 1;
  });
  programm_eintragen("proggenr", genparam::proggenr);
}
}  // namespace zshell

namespace {

using namespace zshell;

constexpr int kProgramme = 1000, kSeiten = 5;
int kRunden = 9;

using bench::ms_seit;

using bench::median;

[[noreturn]] void fehler(const std::string& was) { bench::scheitern("%s", was.c_str()); }

/* The workbench's libraries and 1000 descriptions in the folder. */
void ordner_fuellen(const std::string& dir) {
  std::string befehl = std::string(ZOLM_LOAD) + " --dir '" + dir + "'";
  for (const char* t : {"zolmdlib.txt", "zolmmlib.txt", "zolmhelp.txt"}) befehl += " '" DESCR_TESTDATA "/" + std::string(t) + "'";
  if (std::system((befehl + " >/dev/null").c_str()) != 0) fehler("zolm-load");
  for (int i = 0; i < kProgramme; ++i) {
    char n[16];
    std::snprintf(n, sizeof n, "P%03d", i);
    const std::string name = n;
    if (genparam::beschreibung_oeffnen(dir, name) != 0) {
      zdesc::OpenOptions o;
      o.share = 1;
      o.physical = std::string("p") + (n + 1);
      if (!zdesc::lib_open(3, *zdesc::library_def(zdesc::kZOLMPRGM), dir, o).ok()) fehler("description " + name);
    }
    int a = 0, b = 0;
    if (genparam::satz_schreiben("PB", "Programm " + name, a, b) != 0) fehler("PB of " + name);
    genparam::beschreibung_schliessen();
  }
}

}  // namespace

int main(int argc, char** argv) {
  const bench::Optionen o{argc, argv, "bench-genparams [--rounds R]"};
  o.nur({"--rounds"});
  kRunden = o.zahl("--rounds", kRunden);
  bench::start();
  werkbank_test::einmal_starten("zolm_bench_genparams");
  const std::string dir = werkbank_test::ordner() + "/w/";
  std::filesystem::create_directories(dir);
  ordner_fuellen(dir);
  parameter_vorgaben();
  zustand_lesen();
  parameter(par::arbeitsverzeichnis) = dir;
  parameter_zahl_setzen(par::gen_ziel, 22);
  __ipath(1, 999, dir.c_str(), hilf_frei);
  netzbetrieb_setzen();
  for (int n : {1, 2, 9, 10}) __indop1(n);
  if (macrotext_oeffnen() != 0) fehler("macro text file");
  werkbank().startverzeichnis = dir;
  werkbank().menuewahl = 6;
  const double cpu0 = bench::cpu();

  std::string skript = "key F2\n";
  for (int i = 0; i < kSeiten; ++i) skript += "key PgDn\n";
  skript += "type P5\nkey Enter\nkey Esc\nkey Esc\n";
  genparam::Dialog& d = genparam::dialog();
  long gelesen = 0;
  auto liste = [&] {
    fest_setzen(d.programm, "");
    zolm::clear_queues();
    const long vorher = programmliste().gelesen;
    win::automation::script_start_text(skript);
    genparam::proggenr();
    gelesen = programmliste().gelesen - vorher;
    if (ohne_blanks_hinten(genparam::feld(d.programm)) != "P500") fehler("P500 was not chosen");
  };
  int n = 0;
  auto ordner = [&] { n = programme_lesen(); };
  std::vector<double> a, b;
  for (int r = 0; r < kRunden; ++r) {
    auto t = std::chrono::steady_clock::now();
    liste();
    a.push_back(ms_seit(t));
    t = std::chrono::steady_clock::now();
    ordner();
    b.push_back(ms_seit(t));
  }
  if (n != kProgramme) fehler("the folder listed " + std::to_string(n) + " descriptions");
  /* the list shown: at the open, after each page, twice after the typed
  ** letters */
  const int seiten = 1 + kSeiten + 2;
  if (gelesen > 18L * seiten) fehler("the list read " + std::to_string(gelesen) + " descriptions for " +
                                     std::to_string(seiten) + " pages");
  const double ml = median(a), mo = median(b);
  std::printf("program list over %d descriptions (%d pages shown, %ld descriptions read): %8.2f ms, "
              "listing the folder %6.2f ms, ratio %.2f\n",
              kProgramme, seiten, gelesen, ml, mo, ml / mo);
  std::printf("CPU time of the rounds %.2f s\n", bench::cpu() - cpu0);
  bench::urteil("P500 was chosen in every round, the list read at most a page's descriptions a page");
  return 0;
}
