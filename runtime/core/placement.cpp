/*
** Main window size and window placement.
**
** GET_MAINSIZE and GET_MAINCOORDINATE report the text area of the main
** window (the client area less the button bar and the status line) in
** pixels and in grid coordinates; GR_MAINSIZE gives the main text grid new
** rows and columns and fits the window to them (from the window's own
** cells, shrunk while the window would not fit the screen); GR_MOVEWINDOW moves and resizes the
** current sub-window in text cells (the main window in pixels).
*/
#include <algorithm>
#include <cmath>

#include "core/buttonbar.h"
#include "core/levels.h"
#include "core/services.h"
#include "core/window.h"
#include "platform/user.h"
#include "zolm.h"

using namespace win;
using namespace zolm;

namespace {

/* 1 while GR_MAINSIZE moves the main window to a size it fitted. */
int g_passung = 0;

int zeilen_haupt() { return haupt_zeilen > 0 ? haupt_zeilen : 24; }
int spalten_haupt() { return haupt_spalten > 0 ? haupt_spalten : 80; }

/* Caption, menu bar and frame above and below the grid. */
int nicht_client_hoehe() {
  int nc = GetSystemMetrics(SM_CYCAPTION) + 2 * rahmen_y;
  if (haupt_menue) nc += GetSystemMetrics(SM_CYMENU);
  return nc;
}

}  // namespace

namespace zolm {

int eigen_font_brei = 0, eigen_font_hoe = 0;

void eigene_zellen_merken() {
  if (g_passung) return;
  eigen_font_brei = font_brei;
  eigen_font_hoe = font_hoe;
}

}  // namespace zolm

extern "C" {

int __get_mainsize(int n) {
  RECT cr{0, 0, 0, 0};
  if (haupt_hwnd) GetClientRect(haupt_hwnd, &cr);
  if (n == 1) {
    const int h = cr.bottom - leiste_hoehe - status_hoehe;
    return std::max(h, (font_hoe + 1) * zeilen_haupt());
  }
  return std::max(static_cast<int>(cr.right), spalten_haupt() * font_brei);
}

double __get_maincoordinate(int n) {
  const int cw = font_brei > 0 ? font_brei : 1;
  if (n == 1) return 1.0;
  if (n == 2) return static_cast<double>(__get_mainsize(1) / (font_hoe + 1) + 1);
  if (n == 3) return zentrier_x ? -(static_cast<double>(zentrier_x) / cw) : 1.0;
  double v = static_cast<double>(__get_mainsize(2) / cw);
  if (zentrier_x) v -= static_cast<double>(zentrier_x) / cw;
  return v + 1;
}

int __gr_mainsize(int rows, int cols, int height, int width, int top, int left) {
  if (rows < 1 || cols < 1 || (rows == haupt_zeilen && cols == haupt_spalten)) return 1;
  gr_mainsize_y = rows;
  gr_mainsize_x = cols;
  haupt_zeilen = rows;
  haupt_spalten = cols;
  wlevel[0].zeilen = rows;
  wlevel[0].spalten = cols;
  WGeo* g = wgeo(0);
  g->zeilen = rows;
  g->spalten = cols;
  if (wtiefe == 0) {
    akt_zeilen = rows;
    akt_spalten = cols;
  }
  if (!haupt_hwnd) return 1;
  RECT cr;
  GetClientRect(haupt_hwnd, &cr);
  cr.top = leiste_hoehe;
  InvalidateRect(haupt_hwnd, &cr, TRUE);
  if (IsIconic(haupt_hwnd)) {
    __pump();
    return 1;
  }
  if (IsZoomed(haupt_hwnd)) {
    hauptfenster_max();
    __pump();
    return 1;
  }
  RECT r;
  GetWindowRect(haupt_hwnd, &r);
  int x = r.left, y = r.top;
  if (top != -9999 && left != -9999) {
    x = left;
    y = top;
  }
  int w = width, h = height;
  const bool passen = height < 1 || width < 1;
  if (passen) {
    /* From the window's own cells, which shrink until the window fits the
    ** screen from its place. */
    const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    int cw = std::max(1, eigen_font_brei > 0 ? eigen_font_brei : font_brei);
    int ch = std::max(1, eigen_font_hoe > 0 ? eigen_font_hoe : font_hoe);
    for (;;) {
      w = cols * cw + 2 * rahmen_x;
      if (sw < w + x && cw > 1) {
        --cw;
        continue;
      }
      leiste_masse(cw * cols);
      h = rows * (ch + 1) + nicht_client_hoehe() + leiste_hoehe + status_hoehe;
      if (h + y <= sh || ch <= 4) break;
      --ch;
    }
  }
  g_passung = passen ? 1 : 0;
  MoveWindow(haupt_hwnd, x, y, w, h, TRUE);
  RECT nr;
  GetWindowRect(haupt_hwnd, &nr);
  hauptfenster_raster(nr.right - nr.left, nr.bottom - nr.top, nr.left, nr.top);
  g_passung = 0;
  /* A size in pixels is the program's choice: its cells are the own ones. */
  if (!passen) eigene_zellen_merken();
  __status_pos();
  __pump();
  return 1;
}

int __move_window(double row, double col, double rows, double cols) {
  const int L = wtiefe;
  Level& l = wlevel[L];
  HWND w = L == 0 ? haupt_hwnd : l.hwnd;
  if (!w) return 1;
  RECT r;
  GetWindowRect(w, &r);
  int x, y;
  int width = r.right - r.left, height = r.bottom - r.top;
  if (L == 0) {
    /* The main window: row and column are pixels. */
    x = static_cast<int>(col);
    y = static_cast<int>(row);
  } else {
    const double nrows = rows > 0 ? rows : l.zeilen;
    const double ncols = cols > 0 ? cols : l.spalten;
    if (row == 0) row = (zeilen_haupt() - nrows) / 2 + 1;
    if (col == 0) col = (spalten_haupt() - ncols) / 2 + 1;
    row = std::clamp(row, 1.0, static_cast<double>(zeilen_haupt()));
    col = std::clamp(col, 1.0, static_cast<double>(spalten_haupt()));
    l.oben = static_cast<int>(row);
    l.links = static_cast<int>(col);
    const WGeo* g0 = wgeo(0);
    WGeo* g = wgeo(L);
    y = g0->y + static_cast<int>(std::lround((row - 1) * (font_hoe + 1))) + haupt_titelhoehe();
    x = g0->x + static_cast<int>(std::lround((col - 1) * font_brei)) + 2 + zentrier_x;
    if (rows > 0) {
      height = static_cast<int>(std::lround(rows * (font_hoe + 1))) + g->rahmen_h;
      l.zeilen = static_cast<int>(rows);
      g->zeilen = rows;
      if (L == wtiefe) akt_zeilen = l.zeilen;
    }
    if (cols > 0) {
      width = static_cast<int>(std::lround(cols * font_brei)) + g->rahmen_b;
      l.spalten = static_cast<int>(cols);
      g->spalten = cols;
      if (L == wtiefe) akt_spalten = l.spalten;
    }
    g->x = x;
    g->y = y;
    /* A child window is placed in its parent's client coordinates. */
    if (GetWindowLongA(w, GWL_STYLE) & WS_CHILD) {
      POINT p{x, y};
      ScreenToClient(GetParent(w), &p);
      x = p.x;
      y = p.y;
    }
  }
  MoveWindow(w, x, y, width, height, TRUE);
  return 1;
}

}  // extern "C"
