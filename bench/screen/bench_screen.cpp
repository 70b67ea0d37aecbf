/*
** Speed of the text screen: an 80 x 25 screen written cell by cell with
** PRINT at a row and column (every cell recorded in the drawing list and
** drawn at once), the same with drawing suspended (recording alone), the
** cost per cell as the list fills (it must not grow with the list), and a
** full repaint of a dense screen from its drawing list. Runs the run time
** in this process on the headless display; prints figures.
*/
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/drawlist.h"
#include "core/keys.h"
#include "core/textscreen.h"
#include "core/window.h"
#include "platform/kernel.h"
#include "platform/user.h"
#include "testsupport/start.h"
#include "zolm.h"

using namespace win;

namespace {

constexpr int kZeilen = 25, kSpalten = 80;

double ms_seit(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

/* One screen written cell by cell; `runde` varies the characters and colours. */
void schirm(int runde) {
  for (int r = 1; r <= kZeilen; ++r) {
    for (int c = 1; c <= kSpalten; ++c) {
      __wfarb(1 + (r + c + runde) % 7);
      const char t[2] = {static_cast<char>('A' + (r * 7 + c + runde) % 26), 0};
      __print_at(r, c, t);
    }
  }
}

}  // namespace

int main() {
  set_env("ZOLM_DISPLAY", "headless");
  set_env("ZOLM_SCREEN", "1024x768");
  const std::string ini = temp_directory() + "/zolm_bench_screen_" + std::to_string(current_process_id());
  make_directory(ini);
  set_env("ZOLMINI", ini.c_str());
  gr_mainsize_y = kZeilen;
  gr_mainsize_x = kSpalten;
  gr_noini = 1;
  zolm_test::programm_starten("/opt/zolm/benchscreen");
  win_standard = 0;
  __wfarb(1);
  __cls();
  __pump();
  std::printf("grid %d x %d, cell %d x %d pixels\n", kSpalten, kZeilen, font_brei, font_hoe + 1);

  /* Written and drawn at once, cell by cell. */
  const int runden = 20;
  auto t = std::chrono::steady_clock::now();
  for (int i = 0; i < runden; ++i) schirm(i);
  double ms = ms_seit(t);
  const double zellen = static_cast<double>(runden) * kZeilen * kSpalten;
  std::printf("cell by cell, drawn at once:   %10.0f cells/s  (%.2f us per cell, %d items in the list)\n",
              zellen / (ms / 1000.0), ms * 1000.0 / zellen, zolm::zliste_anzahl(0));

  /* Recording alone (drawing suspended). */
  zolm::zeichnen_aus = 1;
  t = std::chrono::steady_clock::now();
  for (int i = 0; i < runden * 5; ++i) schirm(i);
  ms = ms_seit(t);
  zolm::zeichnen_aus = 0;
  std::printf("cell by cell, recorded only:   %10.0f cells/s  (%.2f us per cell)\n", zellen * 5 / (ms / 1000.0),
              ms * 1000.0 / (zellen * 5));

  /* The cost of a cell while the list fills: a quarter, half and full screen. */
  __cls();
  zolm::zeichnen_aus = 1;
  for (int viertel = 1; viertel <= 4; ++viertel) {
    const int von = (viertel - 1) * kZeilen / 4 + 1, bis = viertel * kZeilen / 4;
    t = std::chrono::steady_clock::now();
    for (int wdh = 0; wdh < 50; ++wdh) {
      for (int r = von; r <= bis; ++r) {
        for (int c = 1; c <= kSpalten; ++c) {
          const char s[2] = {static_cast<char>('a' + (c + wdh) % 26), 0};
          __print_at(r, c, s);
        }
      }
    }
    ms = ms_seit(t);
    const double n = 50.0 * (bis - von + 1) * kSpalten;
    std::printf("  rows %2d..%2d with %4d items already listed: %.2f us per cell\n", von, bis,
                (von - 1) * kSpalten, ms * 1000.0 / n);
  }
  zolm::zeichnen_aus = 0;

  /* Full repaints of a dense screen (one item per cell) from the list. */
  __cls();
  schirm(3);
  __pump();
  HWND h = zolm::haupt_hwnd;
  const int repaints = 50;
  t = std::chrono::steady_clock::now();
  for (int i = 0; i < repaints; ++i) {
    InvalidateRect(h, nullptr, TRUE);
    UpdateWindow(h);
  }
  ms = ms_seit(t);
  std::printf("full repaint, %d items:        %10.2f ms per repaint\n", zolm::zliste_anzahl(0), ms / repaints);

  /* The same screen written row by row (25 items). */
  __cls();
  for (int r = 1; r <= kZeilen; ++r) {
    __wfarb(1 + r % 7);
    std::string zeile;
    for (int c = 1; c <= kSpalten; ++c) zeile += static_cast<char>('A' + (r * 7 + c) % 26);
    __print_at(r, 1, zeile.c_str());
  }
  __pump();
  t = std::chrono::steady_clock::now();
  for (int i = 0; i < repaints; ++i) {
    InvalidateRect(h, nullptr, TRUE);
    UpdateWindow(h);
  }
  ms = ms_seit(t);
  std::printf("full repaint, %d items (rows): %10.2f ms per repaint\n", zolm::zliste_anzahl(0), ms / repaints);
  remove_directory(ini);
  return 0;
}
