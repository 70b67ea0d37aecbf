/*
** Speed of the drawing layer: an 80 x 25 text grid drawn cell by cell and
** row by row (the run time repaints a window level that way), a full window
** repaint through WM_PAINT, and a full-window BitBlt. Prints figures with
** the load and the CPU time.
**
**     bench-gdi [--frames N]      (50)
**
** The work is checked: the grid drawn cell by cell and row by row leaves
** text pixels in the bitmap (not only the background), the window's paint
** shows the grid, and the copies reach the window; the run ends with
** status 1 otherwise.
*/
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/bench.h"

#include "platform/display.h"
#include "platform/user.h"

using namespace win;

namespace {

HFONT g_font;

double ms_since(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

void draw_grid(HDC dc, bool by_cell) {
  HGDIOBJ of = SelectObject(dc, g_font);
  SetBkMode(dc, OPAQUE);
  static const char row[] = "Kundennummer 004711  M\xFCller & S\xF6hne GmbH  Stra\xDF" "e 12  D-12345 Musterstadt ";
  for (int r = 0; r < 25; ++r) {
    SetBkColor(dc, (r & 1) ? RGB(255, 255, 255) : RGB(224, 224, 255));
    SetTextColor(dc, RGB(0, 0, r * 8));
    if (by_cell) {
      for (int c = 0; c < 80; ++c) TextOutA(dc, c * 10, r * 19, row + (c % 60), 1);
    } else {
      TextOutA(dc, 0, r * 19, row, 80 > static_cast<int>(sizeof row) - 1 ? static_cast<int>(sizeof row) - 1 : 80);
    }
  }
  SelectObject(dc, of);
}

LRESULT proc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    draw_grid(dc, false);
    EndPaint(h, &ps);
    return 0;
  }
  return DefWindowProcA(h, m, wp, lp);
}

/* Pixels of dc's 800 x 480 that are neither of the grid's two backgrounds
** (sampled on every fourth column of every row). */
int tinte(HDC dc) {
  int n = 0;
  for (int y = 0; y < 25 * 19; ++y) {
    for (int x = 0; x < 800; x += 4) {
      const COLORREF c = GetPixel(dc, x, y);
      if (c != RGB(255, 255, 255) && c != RGB(224, 224, 255) && c != CLR_INVALID) ++n;
    }
  }
  return n;
}

}  // namespace

int main(int argc, char** argv) {
  const bench::Optionen o{argc, argv, "bench-gdi [--frames N]"};
  o.nur({"--frames"});
  bench::start();
  setenv("ZOLM_DISPLAY", "headless", 1);
  g_font = CreateFontA(-16, 0, 0, 0, 400, 0, 0, 0, ANSI_CHARSET, OUT_CHARACTER_PRECIS, 0, 0, FIXED_PITCH, "Courier New");
  HDC dc = CreateCompatibleDC(nullptr);
  HDC scr = GetDC(nullptr);
  HBITMAP bm = CreateCompatibleBitmap(scr, 800, 480);
  ReleaseDC(nullptr, scr);
  HGDIOBJ ob = SelectObject(dc, bm);
  draw_grid(dc, true);  /* warm the glyph caches */
  const int frames = o.zahl("--frames", 50);
  bench::pruefen(tinte(dc) > 1000, "the grid drawn cell by cell left no text in the bitmap");
  auto t = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) draw_grid(dc, true);
  double cell = ms_since(t) / frames;
  t = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) draw_grid(dc, false);
  double rowms = ms_since(t) / frames;
  bench::pruefen(tinte(dc) > 1000, "the grid drawn row by row left no text in the bitmap");

  WNDCLASSA wc{};
  wc.lpfnWndProc = proc;
  wc.lpszClassName = "bench";
  RegisterClassA(&wc);
  HWND w = CreateWindowExA(0, "bench", "Bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 820, 520, nullptr, nullptr,
                           nullptr, nullptr);
  t = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) {
    InvalidateRect(w, nullptr, TRUE);
    UpdateWindow(w);
  }
  double paint = ms_since(t) / frames;
  HDC wdc = GetDC(w);
  bench::pruefen(tinte(wdc) > 1000, "the window's paint did not show the grid");
  PatBlt(wdc, 0, 0, 800, 480, WHITENESS);
  t = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) BitBlt(wdc, 0, 0, 800, 480, dc, 0, 0, SRCCOPY);
  double blt = ms_since(t) / frames;
  bench::pruefen(tinte(wdc) > 1000, "the copy did not reach the window");
  t = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) BitBlt(wdc, 0, 0, 800, 480, dc, 0, 0, SRCINVERT);
  double xblt = ms_since(t) / frames;
  ReleaseDC(w, wdc);
  std::printf("gdi: 80x25 grid, one TextOut per cell:  %7.2f ms per grid (%.1f us per cell)\n", cell, cell * 1000 / 2000);
  std::printf("gdi: 80x25 grid, one TextOut per row:   %7.2f ms per grid\n", rowms);
  std::printf("gdi: full window repaint (WM_PAINT):    %7.2f ms\n", paint);
  std::printf("gdi: BitBlt 800x480 SRCCOPY:            %7.2f ms\n", blt);
  std::printf("gdi: BitBlt 800x480 SRCINVERT:          %7.2f ms\n", xblt);
  DestroyWindow(w);
  SelectObject(dc, ob);
  DeleteObject(bm);
  DeleteDC(dc);
  bench::urteil("the grid, the paint and the copies drew their pixels");
  return 0;
}
