/*
** bench-reportdesign: the report designer's save and redraw against their
** floors, in the workbench on the headless display.
**
**     bench-reportdesign [--rounds R]
**
** save: the complete save of a report of 99 lines, 255 columns wide, with
** 50 fields (297 layout records in three pieces, 50 field records, all new)
** into a fresh program description, against the bare writes of the same
** 347 records into a fresh library (zdesc::lib_write, the Zolmtree engine's
** insert); also the save of the same report again, unchanged (the saver
** compares before it writes). The files' syncs (fsync, fdatasync) of each
** are counted.
** redraw: one full redraw of the editor's window of 48 x 255 cells (the
** lines with their separator and line-character handling, through the run
** time's text screen) against the bare grid paint: the same 48 texts of 255
** characters printed at their rows in one colour.
** The two sides alternate, R rounds each (default 15); medians and their
** ratio are printed with the load and the processor time. The benchmark
** checks its work: the library holds the records written, the redrawn grid
** shows the lines; otherwise it exits with 1.
*/
#include <dlfcn.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench.h"
#include "platform/kernel.h"
#include "platform/user/automation.h"
#include "workbench/descriptions/libraries.h"
#include "workbench/descriptions/progdesc.h"
#include "workbench/descriptions/reportrec.h"
#include "workbench/reportdesign/anzeige.h"
#include "workbench/reportdesign/speichern.h"
#include "workbench/reportdesign/textmodell.h"
#include "workbench/shell/programme.h"
#include "workbench/shell/tests/werkbankstart.h"
#include "zolm.h"

/* ---------------------------------------------------------------- syncs counted */

namespace {
int g_syncs = 0;
}

extern "C" int fsync(int fd) {
  static auto echt = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
  ++g_syncs;
  return echt(fd);
}
extern "C" int fdatasync(int fd) {
  static auto echt = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fdatasync"));
  ++g_syncs;
  return echt(fd);
}

namespace {

int progzol1_beendet() {
  endmenue = 1;
  return 1;
}

using bench::median;
using bench::ms_seit;

[[noreturn]] void scheitern(const std::string& was) { bench::scheitern("%s", was.c_str()); }

constexpr int kZeilen = 99, kBreite = 255, kFelder = 50;

/* A fresh, empty program description "bench" as file 3 in folder dir. */
void neu_oeffnen(const std::string& dir) {
  zdesc::lib_close(zdesc::kZOLMPRGM);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  zdesc::OpenOptions o;
  o.physical = "bench";
  if (!zdesc::lib_open(zdesc::kZOLMPRGM, *zdesc::library_def(zdesc::kZOLMPRGM), dir + "/", o).ok()) {
    scheitern("cannot open a program description in " + dir);
  }
}

int satzanzahl() {
  int n = 0;
  zdesc::lib_count(zdesc::kZOLMPRGM, &n);
  return n;
}

/* The report: 99 data lines of 255 columns; on every second line of the
** first hundred a numeric run at column 10 + line, each with its entry
** marked "X", 50 in all. */
void bericht_bauen(zrep::Reportzustand& z) {
  z = zrep::Reportzustand{};
  z.nummer = 1;
  z.kopf.width = kBreite;
  z.kopf.length = 99;
  z.kopf.lines[1] = kZeilen;
  std::vector<std::string> abschnitte[5];
  for (int i = 1; i <= kZeilen; ++i) {
    std::string t(kBreite, ' ');
    for (int c = 0; c < kBreite; c += 17) t.replace(static_cast<size_t>(c), 6, "Text" + std::to_string(i % 10) + ".");
    abschnitte[1].push_back(t);
  }
  zrep::text_aufbauen(z, abschnitte);
  for (int k = 1; k <= kFelder; ++k) {
    const int n = 2 * k; /* text line 2k: report line 2k - 1 */
    const int spalte = 3 + 4 * (k % 60);
    zrep::zeile(z, n).replace(static_cast<size_t>(spalte - 1), 4, "$$$#");
    std::string e = zdesc::report_entry_new("", 'H', "", "F" + std::to_string(k), 'N', "");
    zdesc::entry_set_position(e, n, spalte);
    zdesc::entry_set_part(e, 34, 38, "00400");
    char ordnung[8];
    std::snprintf(ordnung, sizeof ordnung, "%03d", k);
    zdesc::entry_set_part(e, 75, 77, ordnung);
    zdesc::entry_set_mark(e, 'X');
    zrep::feld(z, k) = e;
  }
  z.feldanzahl = kFelder;
}

void speichern_messen(int runden, const std::string& ordner) {
  zrep::Reportzustand& z = zrep::report_zustand();
  std::vector<double> zeit_save, zeit_bar, zeit_wieder;
  int syncs_save = 0, syncs_bar = 0, syncs_wieder = 0;
  for (int r = 0; r < runden; ++r) {
    /* the designer's complete save into a fresh description */
    neu_oeffnen(ordner + "/save");
    bericht_bauen(z);
    std::vector<std::string> saetze = zrep::feldsaetze(z);
    for (const std::string& s : zrep::layoutsaetze(z)) saetze.push_back(s);
    int s0 = g_syncs;
    auto t = std::chrono::steady_clock::now();
    if (!zrep::bericht_speichern(z).ok()) scheitern("the save failed");
    zeit_save.push_back(ms_seit(t));
    syncs_save = g_syncs - s0;
    if (satzanzahl() != kZeilen * 3 + kFelder) {
      scheitern("the save wrote " + std::to_string(satzanzahl()) + " records of " + std::to_string(saetze.size()));
    }
    /* the same again, unchanged */
    for (int k = 1; k <= kFelder; ++k) zdesc::entry_set_mark(zrep::feld(z, k), 'X');
    s0 = g_syncs;
    t = std::chrono::steady_clock::now();
    if (!zrep::bericht_speichern(z).ok()) scheitern("the second save failed");
    zeit_wieder.push_back(ms_seit(t));
    syncs_wieder = g_syncs - s0;
    /* the bare writes of the same records */
    neu_oeffnen(ordner + "/bar");
    s0 = g_syncs;
    t = std::chrono::steady_clock::now();
    for (const std::string& s : saetze) {
      if (!zdesc::lib_write(zdesc::kZOLMPRGM, s).ok()) scheitern("a bare write failed");
    }
    zeit_bar.push_back(ms_seit(t));
    syncs_bar = g_syncs - s0;
    if (satzanzahl() != static_cast<int>(saetze.size())) scheitern("the bare writes left too few records");
  }
  zdesc::lib_close(zdesc::kZOLMPRGM);
  const double a = median(zeit_save), b = median(zeit_bar), c = median(zeit_wieder);
  std::printf("save %d lines x %d columns, %d fields (%d records): %8.2f ms, %d syncs\n", kZeilen, kBreite, kFelder,
              kZeilen * 3 + kFelder, a, syncs_save);
  std::printf("  bare writes of the same records:                       %8.2f ms, %d syncs, ratio %.2f\n", b,
              syncs_bar, a / b);
  std::printf("  the same save again, unchanged:                        %8.2f ms, %d syncs\n", c, syncs_wieder);
}

void zeichnen_messen(int runden) {
  zrep::Reportzustand& z = zrep::report_zustand();
  bericht_bauen(z);
  z.fenster_zeilen = 48;
  z.fenster_spalten = kBreite;
  __gr_mainsize(48, kBreite, 0, 0, -9999, -9999);
  __pump();
  std::vector<double> zeit_editor, zeit_bar;
  std::vector<std::string> texte;
  for (int n = 1; n <= 48; ++n) texte.push_back(zrep::zeile(z, n));
  for (int r = 0; r < runden; ++r) {
    auto t = std::chrono::steady_clock::now();
    zrep::fenster_zeichnen(z, true);
    __pump();
    zeit_editor.push_back(ms_seit(t));
    t = std::chrono::steady_clock::now();
    __wfarb(1);
    for (int n = 1; n <= 48; ++n) __print_at(n, 1, texte[static_cast<size_t>(n - 1)].c_str());
    __pump();
    zeit_bar.push_back(ms_seit(t));
  }
  zrep::fenster_zeichnen(z, true);
  __pump();
  const std::string d = win::automation::dump_text();
  if (d.find("|=====Daten=====Daten") == std::string::npos || d.find("|Text1.") == std::string::npos) {
    scheitern("the redrawn window does not show the report");
  }
  const double a = median(zeit_editor), b = median(zeit_bar);
  std::printf("redraw 48 x %d cells: %8.2f ms, bare grid paint %8.2f ms, ratio %.2f\n", kBreite, a, b, a / b);
}

}  // namespace

namespace zshell {
void module_anmelden() { programm_eintragen("progzol1", progzol1_beendet); }
}  // namespace zshell

int main(int argc, char** argv) {
  const bench::Optionen o{argc, argv, "bench-reportdesign [--rounds R]"};
  o.nur({"--rounds"});
  const int runden = o.zahl("--rounds", 15);
  bench::start();
  werkbank_test::einmal_starten("zolm_bench_reportdesign");
  speichern_messen(runden, werkbank_test::ordner());
  zeichnen_messen(runden);
  bench::urteil("the report was saved and redrawn");
  return 0;
}
