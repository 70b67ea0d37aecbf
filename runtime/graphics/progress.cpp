/*
** Progress bars of WORKINGLINE: a bar of cells filled to a percentage,
** the number written in its middle.
**
** Up to 20 bars are remembered (window, row, column and what was drawn),
** so that a repaint of their window draws them again; a bar drawn at the
** place of a remembered one replaces it, and with all 20 slots in use a
** bar is drawn but not remembered. Closing a window forgets its bars.
*/
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/message.h"
#include "core/textscreen.h"
#include "graphics/grafik.h"

using namespace win;

namespace {

struct Balken {
  HWND w = nullptr;
  int level = 0, style = 0, row = 0, col = 0, width = 0, percent = 0, pair1 = 0, pair2 = 0;
};
Balken balken[20];

COLORREF paar_hintergrund(int pair) {
  int fg = 0, bg = 0;
  zolm::farbpaar(pair, &fg, &bg);
  return RGB(zolm::palette[bg & 15][0], zolm::palette[bg & 15][1], zolm::palette[bg & 15][2]);
}

bool hell(COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c) > 383; }

void malen(const Balken& b) {
  HDC dc = GetDC(b.w);
  if (!dc) return;
  int left = __spalte_pix(b.col, b.level), top = __zeile_pix(b.row, b.level);
  if (b.level == 0) {
    int dx = 0, dy = 0;
    zgr::versatz(&dx, &dy);
    left -= dx;
    top -= dy;
  }
  const int right = left + b.width * font_brei, bottom = top + font_hoe + 3;
  HGDIOBJ alt_font = SelectObject(dc, GetStockObject(SYSTEM_FONT));
  HGDIOBJ alt_pen = SelectObject(dc, GetStockObject(BLACK_PEN));
  HGDIOBJ alt_brush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  const COLORREF alt_bk = SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
  const int alt_modus = SetBkMode(dc, TRANSPARENT);
  Rectangle(dc, left - 1, top - 1, right + 1, bottom + 1);
  const COLORREF fertig = b.style == 1 ? zolm::std_farbe(4) : paar_hintergrund(b.pair2);
  const COLORREF offen = b.style == 1 ? RGB(192, 192, 192) : paar_hintergrund(b.pair1);
  __fill_rect_color(1, dc, left, top, right - left, bottom - top, fertig);
  const int grenze = left + b.width * font_brei * b.percent / 100;
  if (b.percent < 100) __fill_rect_color(1, dc, grenze, top, right - grenze, bottom - top, offen);
  char text[16];
  std::snprintf(text, sizeof text, "%d %%", b.percent);
  SIZE s{0, 0};
  GetTextExtentPoint32A(dc, text, static_cast<int>(std::strlen(text)), &s);
  const int x = left + (right - left - s.cx) / 2;
  SetTextColor(dc, (x < grenze ? hell(fertig) : hell(offen)) ? RGB(0, 0, 0) : RGB(255, 255, 255));
  TextOutA(dc, x, top + 2, text, static_cast<int>(std::strlen(text)));
  SetBkMode(dc, alt_modus);
  SetBkColor(dc, alt_bk);
  SelectObject(dc, alt_brush);
  SelectObject(dc, alt_pen);
  SelectObject(dc, alt_font);
  ReleaseDC(b.w, dc);
}

void progress_bar(int row, int col, int len, int percent, int pair1, int pair2) {
  __progress_draw(zolm::ebene_fenster(wtiefe), wtiefe, win_standard, row, col, len, percent, pair1, pair2);
}

}  // namespace

namespace zgr {
void fortschritt_anmelden() { zolm::message_screen.progress_bar = progress_bar; }
}  // namespace zgr

extern "C" {

int __progress_draw(HWND w, int level, int style, int row, int col, int width, int percent, int pair1, int pair2) {
  if (!w) return 1;
  const Balken b{w, level, style, row, col, width, std::clamp(percent, 0, 100), pair1, pair2};
  malen(b);
  Balken* platz = nullptr;
  for (Balken& k : balken) {
    if (k.w == w && k.row == row && k.col == col) platz = &k;
  }
  for (Balken& k : balken) {
    if (!platz && !k.w) platz = &k;
  }
  if (platz) *platz = b;
  return 1;
}

int __progress_forget(HWND w) {
  for (Balken& k : balken) {
    if (k.w == w) k = Balken{};
  }
  return 1;
}

int __progress_repaint(HWND w) {
  for (const Balken& k : balken) {
    if (k.w && k.w == w) malen(k);
  }
  return 1;
}

}  // extern "C"
