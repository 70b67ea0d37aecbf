/*
** Speed of a mask with 200 controls, headless, in the run time:
**   - open: the controls of a mask of 200 control fields (edits, check
**     boxes, radio buttons, combo and list boxes, scroll bars, static
**     texts, push buttons) made and shown with their values (create, field
**     display, first paint of the level), against the same mask with 200
**     text fields in their place: the floor of a mask without controls. The
**     two alternate after warm-up rounds; each is repeated, and the medians
**     of wall and processor time and their ratios are printed (the
**     processor time is the steadier figure on a busy machine; the load is
**     printed before and after). The aim, a mask of 200 controls opened
**     within 50 ms, is stated on a line of its own.
**   - Tab through the 200 fields in the field editor: time per key and how
**     many times a window level is painted per key, against one full
**     repaint of the level.
** Medians, the load and the process's CPU time are printed.
**
**     bench-maskctl [--rounds N] [--snap DIR]      (31)
**
** --snap writes DIR/maskctl.png, the screen with the opened mask of
** controls, to look at.
**
** The work is checked: each opened mask of controls has its control
** windows (at least 100: the main window's children; the mask of text
** fields none), the level was
** and 200 Tabs in the field editor repainted the level more often than
** none (the field under the caret is drawn anew); the run ends with status 1 otherwise.
*/
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/bench.h"
#include "core/keys.h"
#include "core/levels.h"
#include "core/registry.h"
#include "core/services.h"
#include "core/window.h"
#include "platform/kernel.h"
#include "platform/user.h"
#include "platform/user/automation.h"
#include "testsupport/start.h"
#include "zolm.h"

using namespace win;

namespace {

constexpr int kFelder = 200;
int kRunden = 31;
constexpr int kAufwaermen = 3;

/* The mask: descriptors, variables, attribute strings and field order. */
std::vector<std::string> g_desc;
std::vector<std::string> g_attr;
char* g_feldatt[kFelder + 1];
char* g_buttatt[kFelder + 1];
char* g_feldvar[kFelder + 1];
int g_frf[kFelder + 1], g_frf2[kFelder + 1];
STRING g_werte[kFelder + 1];
double g_zahlen[kFelder + 1];
char g_puffer[kFelder + 1][16];
const char* kListe = "Eins;Zwei;Drei;Vier;F\x81nf";

std::string beschreibung(int row, int col, int len, char kind, char typ) {
  char kopf[64];
  std::snprintf(kopf, sizeof kopf, "%02d%02d%03d00 N%cNJIAJ           N000000%c00              %03d", row, col % 100,
                len, kind, typ, col);
  return std::string(kopf) + std::string(static_cast<size_t>(len), typ == 'A' ? '&' : '#');
}

/* The fields: ten columns of twenty rows; kinds by column (or all 'M'). */
void maske_bauen(bool controls) {
  static const char kArten[10] = {'E', 'E', 'C', 'R', 'L', 'I', 'O', 'T', 'B', 'P'};
  g_desc.assign(kFelder + 1, std::string());
  g_attr.assign(kFelder + 1, std::string());
  for (int i = 1; i <= kFelder; ++i) {
    const int spalte = (i - 1) % 10, zeile = 2 + (i - 1) / 10;
    const char art = controls ? kArten[spalte] : 'M';
    const char typ = art == 'O' ? 'N' : 'A';
    g_desc[static_cast<size_t>(i)] = beschreibung(zeile, 1 + spalte * 8, 6, art, typ);
    g_feldatt[i] = g_desc[static_cast<size_t>(i)].data();
    g_attr[static_cast<size_t>(i)] = art == 'O' ? "H010060000000010000005" : art == 'I' ? "NN01N" : "";
    g_buttatt[i] = g_attr[static_cast<size_t>(i)].data();
    g_frf[i] = g_frf2[i] = i;
    if (art == 'M') {
      std::snprintf(g_puffer[i], sizeof g_puffer[i], "F%-5d", i);
      g_feldvar[i] = g_puffer[i];
    } else if (art == 'O') {
      g_zahlen[i] = 5;
      g_feldvar[i] = reinterpret_cast<char*>(&g_zahlen[i]);
    } else {
      if (!g_werte[i]) g_werte[i] = __hinit(1);
      __zuwc(g_werte[i], art == 'C' ? "X" : art == 'R' ? " " : art == 'L' || art == 'I' ? "Drei" : "Wert");
      g_feldvar[i] = reinterpret_cast<char*>(g_werte[i]);
    }
    if (art == 'L' || art == 'I') __feld_bezug(g_feldatt, i, const_cast<char*>(kListe));
  }
}

using bench::ms_seit;

using bench::median;

BOOL kind_zaehlen(HWND, LPARAM n) {
  ++*reinterpret_cast<int*>(n);
  return TRUE;
}

/* Child windows of the main window. */
int kinder() {
  int n = 0;
  EnumChildWindows(zolm::haupt_hwnd, kind_zaehlen, reinterpret_cast<LPARAM>(&n));
  return n;
}

int g_paints = 0;
int zaehlen(HWND, HDC, const RECT*) {
  ++g_paints;
  return 1;
}

/* Open: the mask built, shown and painted once; its wall and processor
** milliseconds. */
bench::Zeit oeffnen(bool controls) {
  maske_bauen(controls);
  __cls();
  __pump();
  const bench::Zeit ms = bench::messen([] {
    int feldmax = kFelder;
    __create_buttons(1, g_feldvar, g_feldatt, g_buttatt, feldmax, g_frf, nullptr, nullptr);
    __felder_zeigen(0, g_feldatt, g_buttatt, g_feldvar, g_frf2, &feldmax, nullptr, nullptr, nullptr, nullptr, g_frf,
                    1);
    UpdateWindow(zolm::haupt_hwnd);
    __pump();
  });
  const int n = kinder();
  bench::pruefen(controls ? n >= kFelder / 2 : n == 0, "the mask %s has %d child windows",
                 controls ? "of controls" : "of text fields", n);
  return ms;
}

/* The field editor on the mask: n Tabs, then Esc. */
int g_mnr, g_fenr, g_feldmax, g_feldmax1, g_feldattmax, g_sprung, g_nextfld, g_stv, g_stvnr;
int g_rollanf, g_rollend, g_rolla, g_rolle, g_rolly;
char** g_p_feldatt;
char** g_p_buttatt;
char** g_p_feldvar;
int* g_p_frf;
int* g_p_frf2;
char** g_rollz;
int g_funkma[44];
char* g_funkte[44];

int macros(int) {
  __hole_5004();
  return 1;
}
int masken(int n, fles_felder* f) {
  if (n != 1) return -1;
  g_mnr = 1;
  g_p_feldatt = g_feldatt;
  g_p_buttatt = g_buttatt;
  g_p_feldvar = g_feldvar;
  g_p_frf = g_frf;
  g_p_frf2 = g_frf2;
  g_feldmax = g_feldmax1 = g_feldattmax = kFelder;
  __create_buttons(1, g_feldvar, g_feldatt, g_buttatt, g_feldmax, g_frf, macros, g_funkma);
  __fles_felder_setzen(f);
  return 0;
}
char* hilfe(int, int, int) { return const_cast<char*>(""); }
int dform() { return 1; }

double tabs(int n, int* paints) {
  zolm::clear_queues();
  for (int k = 0; k < n; ++k) zolm::tast_code(9);
  zolm::tast_code(27);
  g_mnr = 1;
  g_fenr = 1;
  g_rolly = -1;
  g_paints = 0;
  auto t = std::chrono::steady_clock::now();
  __fles(2, g_feldatt, g_buttatt, g_feldvar, g_frf, g_frf2, &g_feldmax, &g_fenr, macros, &g_nextfld, &g_sprung, &g_mnr,
         masken, &g_stv, &g_stvnr, 1, hilfe, g_funkma, g_funkte, &g_rollz, &g_rollanf, &g_rollend, &g_rolla, &g_rolle,
         &g_rolly, dform, &g_p_feldatt, &g_p_buttatt, &g_p_feldvar, &g_p_frf, &g_p_frf2, &g_feldattmax, &g_feldmax1);
  *paints = g_paints;
  return ms_seit(t);
}

}  // namespace

extern "C" int (*zolm_test_main)(void);

int main(int argc, char** argv) {
  const bench::Optionen o{argc, argv, "bench-maskctl [--rounds N] [--snap DIR]"};
  o.nur({"--rounds", "--snap"});
  const std::string snap = o.text("--snap", "");
  kRunden = o.zahl("--rounds", 31);
  bench::start();
  win::set_env("ZOLM_DISPLAY", "headless");
  win::set_env("ZOLM_SCREEN", "1024x768");
  zolm_test::programm_starten("/opt/zolm/bench-maskctl");
  zolm::graphics_services.paint_callback = zaehlen;

  const std::string last_vorher = bench::last();
  for (int r = 0; r < kAufwaermen; ++r) {
    oeffnen(true);
    oeffnen(false);
  }
  bench::Reihe mit, ohne;
  for (int r = 0; r < kRunden; ++r) {
    mit.add(oeffnen(true));
    ohne.add(oeffnen(false));
  }
  const double mc = mit.wand() * 1e3, mt = ohne.wand() * 1e3;
  const double cc = mit.cpu() * 1e3, ct = ohne.cpu() * 1e3;
  std::printf("maskctl: medians of %d rounds after %d warm-up rounds; load before: %s\n", kRunden, kAufwaermen,
              last_vorher.c_str());
  std::printf("maskctl: mask of 200 controls opened (create, show, paint): %7.2f ms wall %7.2f ms CPU\n", mc, cc);
  std::printf("maskctl: mask of 200 text fields (floor):                   %7.2f ms wall %7.2f ms CPU\n", mt, ct);
  std::printf("maskctl: ratio controls / text fields:                      %7.2f wall    %7.2f CPU\n", mc / mt,
              cc / ct);

  maske_bauen(true);
  std::vector<double> proTaste, voll;
  int paints = 0, tasten = 0;
  for (int r = 0; r < std::min(kRunden, 5); ++r) {
    int p0 = 0, p1 = 0;
    const double leer = tabs(0, &p0);
    const double alle = tabs(kFelder, &p1);
    bench::pruefen(p1 > p0 + kFelder / 10, "200 Tabs painted the level %d times, none %d times", p1, p0);

    proTaste.push_back((alle - leer) / kFelder);
    paints += p1 - p0;
    tasten += kFelder;
    __cls();
    maske_bauen(true);
    int feldmax = kFelder;
    __create_buttons(1, g_feldvar, g_feldatt, g_buttatt, feldmax, g_frf, nullptr, nullptr);
    __pump();
    auto t = std::chrono::steady_clock::now();
    RedrawWindow(zolm::haupt_hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    __pump();
    voll.push_back(ms_seit(t));
  }
  if (!snap.empty()) {
    oeffnen(true);
    const std::string png = snap + "/maskctl.png";
    bench::pruefen(win::automation::snapshot_png(png.c_str()), "%s was not written", png.c_str());
  }
  const double mk = median(proTaste), mf = median(voll);
  std::printf("maskctl: Tab to the next field:                             %7.3f ms per key, %.3f level paints per key\n",
              mk, static_cast<double>(paints) / tasten);
  std::printf("maskctl: full repaint of the level with its controls:       %7.2f ms\n", mf);
  std::printf("maskctl: ratio Tab / full repaint:                          %7.3f\n", mk / mf);
  std::printf("maskctl: aim: a mask of 200 controls opens within 50 ms: %s (%.2f ms wall, %.2f ms CPU)\n",
              mc < 50 ? "yes" : "no", mc, cc);
  bench::urteil("every mask had its controls, the field editor painted its Tabs");
  return 0;
}
