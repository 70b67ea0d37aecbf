/*
** Screen statements: window captions, the mouse pointer and buttons, XOR
** drag rectangles, progress bars (WORKINGLINE), the dot grid, centring a
** window, copying a file, a rounding function and PRINTSCREEN. (Pictures at text positions are the
** graphics layer's: runtime/graphics/anmelden.cpp.)
**
** Each is a thin layer over the window levels, the cell geometry
** (__zeile_pix, __spalte_pix) and the drawing lists. Drag rectangles are
** focus rectangles drawn by XOR, so drawing one again erases it; the last
** one is remembered until the next call erases it. Progress bars are kept in
** a table of 20 slots by (window, row, column), so that a repaint of their
** window draws them again; a 21st bar is drawn but not kept.
*/
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "core/drawlist.h"
#include "core/keys.h"
#include "core/levels.h"
#include "values/message.h"
#include "core/services.h"
#include "core/textscreen.h"
#include "core/window.h"
#include "values/zstring.h"
#include "platform/kernel.h"
#include "platform/user.h"
#include "zolm.h"

using namespace win;
using namespace zolm;

extern "C" {

/* ZOLM_HEADER_PREFIX$ and ZOLM_HEADER_SUFFIX$: put around GR_HEADER's text
** once the main window is set up. */
STRING zo_header_prefix = zolm::neuer_string("", 0);
STRING zo_header_suffix = zolm::neuer_string("", 0);

}  // extern "C"

namespace {

/* ---------------------------------------------------------------- drag rectangles */

/* The last rectangle of __drag_rect_real (client pixels of its level) and
** of __drag_rect_pixel (window pixels); top -9999 = none. */
struct Gummiband {
  RECT r{-9999, 0, 0, 0};
  HWND w = nullptr;
  bool fenster = false; /* window-relative (non-client area included) */
};
Gummiband g_real, g_pixel;

void band_zeichnen(const Gummiband& b) {
  if (b.r.top == -9999 || !b.w || !IsWindow(b.w)) return;
  HDC dc = b.fenster ? GetWindowDC(b.w) : GetDC(b.w);
  DrawFocusRect(dc, &b.r);
  ReleaseDC(b.w, dc);
}

void band_weg(Gummiband& b) {
  band_zeichnen(b);
  b.r.top = -9999;
  b.w = nullptr;
}

/* ---------------------------------------------------------------- progress bars */

struct Balken {
  HWND w = nullptr;
  int ebene = 0, stil = 0, zeile = 0, spalte = 0, breite = 0, prozent = 0, paar1 = 0, paar2 = 0;
};
Balken g_balken[20];

COLORREF paar_hintergrund(int pair) {
  int fg = 0, bg = 0;
  farbpaar(pair, &fg, &bg);
  bg = std::clamp(bg, 0, 15);
  return RGB(palette[bg][0], palette[bg][1], palette[bg][2]);
}

bool hell(COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c) > 383; }

}  // namespace

extern "C" {

/* ---------------------------------------------------------------- captions */

/* GR_HEADER: the main window's caption; once the main window is set up,
** between ZOLM_HEADER_PREFIX$ and ZOLM_HEADER_SUFFIX$, each appended only
** while the caption stays shorter than 256 characters. */
int __gr_header(char* text) {
  if (!haupt_hwnd) return 1;
  std::string t = text ? text : "";
  if (t.size() > 255) t.resize(255);
  if (window_ready2) {
    std::string c = zolm::text_of(zo_header_prefix);
    if (c.size() > 255) c.resize(255);
    if (c.size() + t.size() < 256) c += t;
    const std::string s = zolm::text_of(zo_header_suffix);
    if (c.size() + s.size() < 256) c += s;
    t = c;
  }
  win::OemToCharA(t.data(), t.data());
  SetWindowTextA(haupt_hwnd, t.c_str());
  return 1;
}

/* GR_WINHEADER: the current level's caption; the upper window of a
** two-window list gives it to the list's lower window. */
int __gr_winheader(char* text) {
  HWND w = wlevel[wtiefe].hwnd;
  if (wtiefe >= 2 && wlevel[wtiefe].unteres) w = wlevel[wtiefe].unteres;
  if (!w) return 1;
  std::string t = text ? text : "";
  win::OemToCharA(t.data(), t.data());
  SetWindowTextA(w, t.c_str());
  return 1;
}

/* ---------------------------------------------------------------- mouse */

/* MOUSE_CURSOR: the pointer to a text cell of the current level. */
int __win_mouse_set(double row, double col) {
  row = std::max(row, 1.0);
  col = std::max(col, 1.0);
  mouse_y = static_cast<int>(row);
  mouse_x = static_cast<int>(col);
  gr_mouse_y = row;
  gr_mouse_x = col;
  HWND w = ebene_fenster(wtiefe);
  if (!w) return 1;
  POINT p{static_cast<int>((col - 1) * font_brei), static_cast<int>((row - 1) * (font_hoe + 1))};
  if (wtiefe == 0) {
    p.y += leiste_hoehe + 1 - scroll_y;
    p.x += zentrier_x - scroll_x;
  }
  ClientToScreen(w, &p);
  SetCursorPos(p.x, p.y);
  return 1;
}

/* The mouse buttons as the window procedures recorded them: 1 left down,
** 2 right down, else 0. */
int __mouse_buttons(void) {
  __pump();
  if (left_button_down()) return 1;
  if (right_button_down()) return 2;
  return 0;
}

/* ---------------------------------------------------------------- drag rectangles */

/* The XOR rectangle at fractional cells of the current level, erasing the
** last one; a top of -9999 only erases. */
int __drag_rect_real(double top, double left, double bottom, double right) {
  band_weg(g_real);
  if (top == -9999) return 1;
  if (top > bottom) std::swap(top, bottom);
  if (left > right) std::swap(left, right);
  const int lh = font_hoe + 1, cw = font_brei;
  RECT r{static_cast<int>(std::trunc((left - 1) * cw)), static_cast<int>(std::trunc((top - 1) * lh)),
         static_cast<int>(std::trunc((right - 1) * cw)), static_cast<int>(std::trunc((bottom - 1) * lh))};
  if (wtiefe == 0) {
    r.top += leiste_hoehe;
    r.bottom += leiste_hoehe;
    r.left += zentrier_x;
    r.right += zentrier_x;
    __rect_offset(-1, &r);
  }
  if (r.bottom == r.top) r.bottom += 2;
  if (r.right == r.left) r.right += 2;
  g_real.r = r;
  g_real.w = ebene_fenster(wtiefe);
  g_real.fenster = false;
  band_zeichnen(g_real);
  return 1;
}

/* The XOR rectangle around whole text cells (a pixel margin on the left,
** three below and to the right). */
int __drag_rect(int row1, int col1, int row2, int col2) {
  if (row1 == -9999) return __drag_rect_real(-9999, 0, 0, 0);
  const double cw = std::max(1, font_brei), lh = font_hoe + 1;
  return __drag_rect_real(row1, col1 - 1 / cw, row2 + 1 + 3 / lh, col2 + 1 + 3 / cw);
}

/* The same in screen pixels over the whole window (non-client area
** included). */
int __drag_rect_pixel(HWND w, int top, int left, int bottom, int right) {
  band_weg(g_pixel);
  if (top == -9999 || !w) return 1;
  RECT wr;
  GetWindowRect(w, &wr);
  g_pixel.r = RECT{std::min(left, right) - wr.left, std::min(top, bottom) - wr.top, std::max(left, right) - wr.left,
                   std::max(top, bottom) - wr.top};
  g_pixel.w = w;
  g_pixel.fenster = true;
  band_zeichnen(g_pixel);
  return 1;
}

/* ---------------------------------------------------------------- windows, files, numbers */

/* The place that centres a window on the screen, a little above the middle. */
void __center_window(HWND w, int* x, int* y) {
  RECT r{0, 0, 0, 0};
  if (w) GetWindowRect(w, &r);
  const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
  if (x) *x = (sw - (r.right - r.left)) / 2;
  if (y) *y = (sh - (r.bottom - r.top)) / 2 - sh / 24;
}

/* CALL "__wincopy": copies a file, replacing the target; code 0 or the
** system's error number. */
int __wincopy(STRING source, STRING target, long* code) {
  const std::string von = win::native_path(zolm::text_of(source));
  const std::string nach = win::native_path(zolm::text_of(target));
  const int r = win::copy_file(von, nach, false);
  if (code) *code = r == 0 ? 0 : static_cast<long>(win::last_error());
  return 1;
}

/* Hundredths to units, rounded: .50 and above up. */
int __round100(int n) { return n % 100 > 49 ? n / 100 + 1 : n / 100; }

/* ---------------------------------------------------------------- progress bars */

/* Draws a progress bar at a text position of a level's window and keeps it
** for repaints (style 1: the standard colours). */
int __progress_draw(HWND w, int level, int style, int row, int col, int width, int percent, int pair1, int pair2) {
  if (!w) return 1;
  percent = std::clamp(percent, 0, 100);
  RECT r{__spalte_pix(col, level), __zeile_pix(row, level), 0, 0};
  if (level == 0) __rect_offset(-1, &r);
  r.right = r.left + width * font_brei;
  r.bottom = r.top + font_hoe + 3;
  HDC dc = GetDC(w);
  HGDIOBJ alt_f = SelectObject(dc, GetStockObject(SYSTEM_FONT));
  HGDIOBJ alt_p = SelectObject(dc, GetStockObject(BLACK_PEN));
  HGDIOBJ alt_b = SelectObject(dc, GetStockObject(HOLLOW_BRUSH));
  SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
  SetBkMode(dc, TRANSPARENT);
  Rectangle(dc, r.left - 1, r.top - 1, r.right + 1, r.bottom + 1);
  /* The done colour over the whole bar, the open part over it. */
  const COLORREF fertig = style == 1 ? std_farbe(4) : paar_hintergrund(pair2);
  const COLORREF offen = style == 1 ? RGB(192, 192, 192) : paar_hintergrund(pair1);
  HBRUSH b = CreateSolidBrush(fertig);
  FillRect(dc, &r, b);
  DeleteObject(b);
  const int grenze = r.left + width * font_brei * percent / 100;
  if (percent < 100) {
    RECT o{grenze, r.top, r.right, r.bottom};
    HBRUSH ob = CreateSolidBrush(offen);
    FillRect(dc, &o, ob);
    DeleteObject(ob);
  }
  /* The percentage, centred, black on bright, white on dark. */
  const std::string t = std::to_string(percent) + " %";
  SIZE s{0, 0};
  GetTextExtentPoint32A(dc, t.c_str(), static_cast<int>(t.size()), &s);
  const int tx = r.left + (r.right - r.left - s.cx) / 2;
  const bool auf_fertig = tx < grenze;
  bool schwarz;
  if (style == 1) schwarz = !auf_fertig || hell(GetSysColor(COLOR_HIGHLIGHT));
  else schwarz = hell(auf_fertig ? fertig : offen);
  SetTextColor(dc, schwarz ? RGB(0, 0, 0) : RGB(255, 255, 255));
  TextOutA(dc, tx, r.top + 2, t.c_str(), static_cast<int>(t.size()));
  SelectObject(dc, alt_b);
  SelectObject(dc, alt_p);
  SelectObject(dc, alt_f);
  ReleaseDC(w, dc);
  /* Kept: the slot of the same place, else the first free one. */
  Balken* ziel = nullptr;
  for (Balken& k : g_balken) {
    if (k.w == w && k.zeile == row && k.spalte == col) ziel = &k;
  }
  for (Balken& k : g_balken) {
    if (!ziel && !k.w) ziel = &k;
  }
  if (ziel) *ziel = Balken{w, level, style, row, col, width, percent, pair1, pair2};
  return 1;
}

/* WORKINGLINE: a progress bar on the current level. */
int __progress(int row, int col, int width, int percent, int pair1, int pair2) {
  return __progress_draw(ebene_fenster(wtiefe), wtiefe, win_standard, row, col, width, percent, pair1, pair2);
}

/* WORKINGLINE as compiled macros call it: 0 when the bar does not fit the
** main screen or the percentage lies outside 0..100; else the bar, drawn
** through message_screen. */
int __workline(int row, int col, int len, int percent, int fg, int bg) {
  int rows = zolm::message_screen.rows();
  int cols = zolm::message_screen.columns();
  if (row < 1 || row > rows || col < 1 || col > cols || len < 0 || col + len - 1 > cols || percent < 0 ||
      percent > 100)
    return 0;
  zolm::message_screen.progress_bar(row, col, len, percent, fg, bg);
  return 1;
}

/* PRINTSCREEN: the main window to the default printer (the print layer's). */
int __prscrn(void) {
  zolm::print_services.win_prscrn();
  return 1;
}

int __progress_forget(HWND w) {
  for (Balken& k : g_balken) {
    if (k.w == w) k = Balken();
  }
  return 1;
}

int __progress_repaint(HWND w) {
  for (const Balken& k : g_balken) {
    if (k.w == w) {
      const Balken b = k;
      __progress_draw(b.w, b.ebene, b.stil, b.zeile, b.spalte, b.breite, b.prozent, b.paar1, b.paar2);
    }
  }
  return 1;
}

/* ---------------------------------------------------------------- dot grid */

/* The dot grid of the current level: recorded (kind '4', the row and column
** steps as its place, the dot size and colour in the text state) and drawn. */
int __raster_punkte(double row_step, double col_step, int size, int r, int g, int b) {
  __gl_del_raster();
  if (row_step <= 0 || col_step <= 0) return 1;
  const TEXTZUSTAND alt = tz;
  tz.feldstil = size;
  tz.text_rgb[0] = r;
  tz.text_rgb[1] = g;
  tz.text_rgb[2] = b;
  __gliste('4', row_step, col_step, 0, 0, "", nullptr);
  tz = alt;
  HWND w = ebene_fenster(wtiefe);
  if (w && !zeichnen_aus) {
    HDC dc = GetDC(w);
    __raster_zeichnen(wtiefe, dc, row_step, col_step, size, r, g, b);
    ReleaseDC(w, dc);
  }
  if (w) InvalidateRect(w, nullptr, FALSE);
  return 1;
}

}  // extern "C"

namespace zolm {

/* Control accelerators: the mask controls (1 when one took the character). */
int control_kuerzel(int ch) { return mask_services.ctl_hotkey(ch); }

/* The progress bar of WORKINGLINE (registered in message_screen). */
void fortschritt(int row, int col, int len, int percent, int fg, int bg) { __progress(row, col, len, percent, fg, bg); }

}  // namespace zolm
