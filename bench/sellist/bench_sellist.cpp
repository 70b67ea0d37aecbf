/*
** Speed of a selection list of 100,000 items, headless, in the run time:
** opening it (a NOWAIT list: measured up to its first page), PgDn, End
** (the program's END macro moves to the last item), a type-ahead jump (the
** program's KEY macro moves to an item in the middle) and a full redraw
** (REFRESHSELECTA). The reference, measured alternately in the same run,
** is the floor of any list: the same page of texts printed into a plain
** window of the same size. Each is repeated; medians and the ratio printed
** with the load and the CPU time.
**
**     bench-sellist [--items N] [--rounds R]      (100000, 15)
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
#include "testsupport/start.h"
#include "zolm.h"
#include "bench/fenster.h"

namespace {

int kItems = 100000;
constexpr int kRows = 20;
int kRounds = 15;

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
  double open, pgdn, end, jump, redraw, reference;
};

Runde runde() {
  Runde r{};
  hilf_frei = 0;
  auto t = std::chrono::steady_clock::now();
  __sela(&g_sprung, nullptr, makros, 0, 0, -1, g_items.data(), __konst(""), kItems, __konst("Bench"), __konst(""), 0,
         1, 3, __konst(""), 0, __konst(""), 0, __konst(""), 0);
  __pump();
  r.open = ms_since(t);
  zeigt(1, "open");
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

  /* The reference: the same page printed into a plain window. */
  const int cols = 20;
  __window(0, 0, kRows, cols, 1, 0, const_cast<char*>("Bench"), 0);
  t = std::chrono::steady_clock::now();
  for (int i = 1; i <= kRows; ++i) {
    __print_at(i, 1, std::string(static_cast<size_t>(cols), ' ').c_str());
    __print_at(i, 1, g_items[static_cast<size_t>(kItems / 2 + i)]->p);
  }
  __pump();
  r.reference = ms_since(t);
  zeigt(kItems / 2 + kRows, "reference");
  __wclose(1);
  __pump();
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  const bench::Optionen optionen{argc, argv, "bench-sellist [--items N] [--rounds R]"};
  optionen.nur({"--items", "--rounds"});
  kItems = std::max(200, optionen.zahl("--items", 100000));
  kRounds = optionen.zahl("--rounds", 15);
  bench::start();
  win::set_env("ZOLM_DISPLAY", "headless");
  win::set_env("ZOLM_SCREEN", "1024x768");
  zolm_test::programm_starten("/opt/zolm/bench-sellist");
  g_items.assign(kItems + 1, nullptr);
  for (int i = 1; i <= kItems; ++i) {
    char t[64];
    std::snprintf(t, sizeof t, "Artikel %06d  Beschreibung %d", i, i * 7 % 1000);
    STRING v = __hinit(1);
    __zuwc(v, t);
    g_items[static_cast<size_t>(i)] = v;
  }
  select_ymax = kRows;
  gfunkma[124] = ans_ende;
  gfunknr[124] = 1;
  gfunkma[136] = sprung_mitte;
  gfunknr[136] = 1;
  std::vector<double> o, p, e, j, d, ref;
  runde(); /* warm-up: fonts and character widths */
  for (int i = 0; i < kRounds; ++i) {
    Runde r = runde();
    o.push_back(r.open);
    p.push_back(r.pgdn);
    e.push_back(r.end);
    j.push_back(r.jump);
    d.push_back(r.redraw);
    ref.push_back(r.reference);
  }
  const double f = median(ref);
  std::printf("selection list of %d items, %d rows, medians of %d rounds\n", kItems, kRows, kRounds);
  std::printf("reference: the page printed into a plain window  %8.3f ms\n", f);
  const struct {
    const char* name;
    double ms;
  } zeilen[] = {{"open (first page)", median(o)}, {"PgDn", median(p)}, {"End (END macro)", median(e)},
                {"type-ahead jump (KEY macro)", median(j)}, {"full redraw (REFRESHSELECTA)", median(d)}};
  for (auto& z : zeilen) std::printf("%-30s %8.3f ms  ratio %6.1f  %s\n", z.name, z.ms, z.ms / f, z.ms < 20 ? "ok" : "over 20 ms");
  bench::urteil("every step showed the item it must");
  return 0;
}
