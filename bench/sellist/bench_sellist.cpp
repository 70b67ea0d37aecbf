/*
** Speed of a selection list of 100,000 items, headless, in the run time:
** opening it (a NOWAIT list: measured up to its first page), PgDn, End
** (the program's END macro moves to the last item), a type-ahead jump (the
** program's KEY macro moves to an item in the middle) and a full redraw
** (REFRESHSELECTA). The references, measured alternately in the same
** run, are the floors of any list: for the open, a plain window of the
** list window's size opened and the same page of texts printed into it and
** painted; for the moves, that page printed into the plain window. Each is
** repeated after warm-up rounds; the medians and the ratios are the
** headline, printed with the processor time of the open, the load before
** and after and the process's CPU time. The aim, a list of 100,000 items
** opened within 20 ms, is stated on a line of its own.
**
**     bench-sellist [--items N] [--rounds R] [--columns] [--snap DIR]      (100000, 31)
**
** --columns makes the items two columns ("Artikel ...;Beschreibung ...",
** separator ";"), which the list measures column by column.
** --snap writes DIR/sellist.png, the screen with the opened list, to look
** at.
**
** The work is checked: after each step the window shows the item it must
** (the first, the first of the next page, the last, the jump's target); the reference's window shows its page; the run ends
** with status 1 otherwise.
*/
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench.h"
#include "core/keys.h"
#include "core/levels.h"
#include "core/window.h"
#include "platform/kernel.h"
#include "platform/user/automation.h"
#include "testsupport/start.h"
#include "zolm.h"
#include "bench/fenster.h"

namespace {

int kItems = 100000;
constexpr int kRows = 20;
int kRounds = 31;
constexpr int kWarmUp = 3;
std::string g_snap;
bool g_spalten = false;

std::vector<STRING> g_items;
int g_sprung = 0;

int makros(int) { return 1; }
int ans_ende(int) {
  zo_sela = kItems;
  return 1;
}
int sprung_mitte(int) {
  zo_sela = kItems / 2 + e_sel_key;
  return 1;
}

double ms_since(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

using bench::median;

/* Ends the run unless the top window shows the text of item i. */
void zeigt(int i, const char* schritt) {
  char t[64];
  std::snprintf(t, sizeof t, "Artikel %06d", i);
  bench::pruefen(bench::fenster_zeigt(t), "%s: the window does not show \"%s\"", schritt, t);
}


struct Runde {
  double open, open_cpu, pgdn, end, jump, redraw, reference, reference_open, reference_open_cpu;
};

Runde runde(bool snap = false) {
  Runde r{};
  hilf_frei = 0;
  const bench::Zeit offen = bench::messen([] {
    __sela(&g_sprung, nullptr, makros, 0, 0, -1, g_items.data(), __konst(""), kItems, __konst("Bench"), __konst(""),
           0, 1, 3, __konst(""), 0, __konst(g_spalten ? ";" : ""), 0, __konst(""), 0);
    __pump();
  });
  r.open = offen.wand * 1e3;
  r.open_cpu = offen.cpu * 1e3;
  zeigt(1, "open");
  if (snap) {
    const std::string png = g_snap + "/sellist.png";
    bench::pruefen(win::automation::snapshot_png(png.c_str()), "%s was not written", png.c_str());
  }
  /* the list window's size, for the reference's window */
  const int cols = std::max(1, zolm::wlevel[wtiefe].spalten);
  auto t = std::chrono::steady_clock::now();
  t = std::chrono::steady_clock::now();
  __key_dispatch(1081);
  __pump();
  r.pgdn = ms_since(t);
  zeigt(kRows + 1, "PgDn");
  t = std::chrono::steady_clock::now();
  __key_dispatch(1079);
  __pump();
  r.end = ms_since(t);
  zeigt(kItems, "End");
  t = std::chrono::steady_clock::now();
  __key_dispatch('4');
  __pump();
  r.jump = ms_since(t);
  zeigt(kItems / 2 + '4', "type-ahead jump");
  t = std::chrono::steady_clock::now();
  __selarfr(0, 0, nullptr);
  __pump();
  r.redraw = ms_since(t);
  zeigt(kItems / 2 + '4', "full redraw");
  __key_dispatch(27);
  __pump();

  /* The references: a plain window of the list's size opened with the
  ** first page printed and painted; then the page printed into it. */
  const std::string leer(static_cast<size_t>(cols), ' ');
  auto seite = [&leer](int erste) {
    for (int i = 1; i <= kRows; ++i) {
      __print_at(i, 1, leer.c_str());
      __print_at(i, 1, g_items[static_cast<size_t>(erste + i - 1)]->p);
    }
  };
  const bench::Zeit ref_offen = bench::messen([&] {
    __window(0, zo_border, kRows, cols, 1, 0, const_cast<char*>("Bench"), 0);
    seite(1);
    __pump();
  });
  r.reference_open = ref_offen.wand * 1e3;
  r.reference_open_cpu = ref_offen.cpu * 1e3;
  zeigt(kRows, "reference open");
  t = std::chrono::steady_clock::now();
  seite(kItems / 2 + 1);
  __pump();
  r.reference = ms_since(t);
  zeigt(kItems / 2 + kRows, "reference");
  __wclose(1);
  __pump();
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  const bench::Optionen optionen{argc, argv, "bench-sellist [--items N] [--rounds R] [--columns] [--snap DIR]"};
  optionen.nur({"--items", "--rounds", "--snap"}, {"--columns"});
  g_spalten = optionen.schalter("--columns");
  kItems = std::max(200, optionen.zahl("--items", 100000));
  kRounds = optionen.zahl("--rounds", 31);
  g_snap = optionen.text("--snap", "");
  bench::start();
  win::set_env("ZOLM_DISPLAY", "headless");
  win::set_env("ZOLM_SCREEN", "1024x768");
  zolm_test::programm_starten("/opt/zolm/bench-sellist");
  g_items.assign(kItems + 1, nullptr);
  for (int i = 1; i <= kItems; ++i) {
    char t[64];
    std::snprintf(t, sizeof t, g_spalten ? "Artikel %06d;Beschreibung %d" : "Artikel %06d  Beschreibung %d", i,
                  i * 7 % 1000);
    STRING v = __hinit(1);
    __zuwc(v, t);
    g_items[static_cast<size_t>(i)] = v;
  }
  select_ymax = kRows;
  gfunkma[124] = ans_ende;
  gfunknr[124] = 1;
  gfunkma[136] = sprung_mitte;
  gfunknr[136] = 1;
  std::vector<double> o, oc, p, e, j, d, ref, ro, roc;
  const std::string last_vorher = bench::last();
  for (int i = 0; i < kWarmUp; ++i) runde(); /* fonts, character widths, window memory */
  for (int i = 0; i < kRounds; ++i) {
    Runde r = runde(i == 0 && !g_snap.empty());
    o.push_back(r.open);
    oc.push_back(r.open_cpu);
    p.push_back(r.pgdn);
    e.push_back(r.end);
    j.push_back(r.jump);
    d.push_back(r.redraw);
    ref.push_back(r.reference);
    ro.push_back(r.reference_open);
    roc.push_back(r.reference_open_cpu);
  }
  const double f = median(ref), fo = median(ro), fc = median(roc);
  std::printf("selection list of %d items%s, %d rows, medians of %d rounds after %d warm-up rounds; load before: %s\n",
              kItems, g_spalten ? " in two columns" : "", kRows, kRounds, kWarmUp, last_vorher.c_str());
  std::printf("reference for the open: a plain window opened, the page printed  %8.3f ms wall %8.3f ms CPU\n", fo, fc);
  std::printf("reference for the moves: the page printed into it                %8.3f ms\n", f);
  std::printf("%-30s %8.3f ms  ratio %6.2f   CPU %8.3f ms  ratio %6.2f\n", "open (first page)", median(o),
              median(o) / fo, median(oc), median(oc) / fc);
  const struct {
    const char* name;
    double ms;
  } zeilen[] = {{"PgDn", median(p)}, {"End (END macro)", median(e)}, {"type-ahead jump (KEY macro)", median(j)},
                {"full redraw (REFRESHSELECTA)", median(d)}};
  for (auto& z : zeilen) std::printf("%-30s %8.3f ms  ratio %6.2f\n", z.name, z.ms, z.ms / f);
  std::printf("aim: a list of %d items opens within 20 ms: %s (%.3f ms wall, %.3f ms CPU)\n", kItems,
              median(o) < 20 ? "yes" : "no", median(o), median(oc));
  bench::urteil("every step showed the item it must");
  return 0;
}
