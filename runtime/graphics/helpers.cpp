/*
** Small drawing and text helpers that the graphic objects, the picture
** loader and the charts share.
**
** The drawing helpers take a no-offset flag first: 0 (the main window's
** level) subtracts the main window's scroll offsets from every coordinate,
** unless the core's no-offset switch is on; any other value draws the
** coordinates as given. Lines leave out their end point.
*/
#include <cstdlib>
#include <cstring>

#include "core/textscreen.h"
#include "graphics/grafik.h"

using namespace win;

namespace {

// Shifts pixel coordinates for the main window's scrolling and builds rectangles, fills, lines and
// frames on that shift, beside a few C string helpers. Callers pass unshifted positions, and each
// primitive shifts them once as it reaches the device context, so a composite routine must hand
// its coordinates on untouched. The routines that select pens or brushes put the previous ones
// back before returning.
void verschieben(int flag, int* x, int* y) {
  if (flag != 0) return;
  int dx = 0, dy = 0;
  zgr::versatz(&dx, &dy);
  *x -= dx;
  *y -= dy;
}

}  // namespace

extern "C" {

GRECT* __rect_grow(GRECT* out, int x, int y, int w, int h, int n) {
  *out = GRECT{x - n, y - n, w + 2 * n, h + 2 * n};
  return out;
}

RECT* __rect_from_pos(RECT* out, int flag, int x, int y, int w, int h) {
  verschieben(flag, &x, &y);
  *out = RECT{x, y, x + w, y + h};
  return out;
}

GRECT* __rect_from_points(GRECT* out, int x1, int y1, int x2, int y2) {
  *out = GRECT{x1, y1, x2 - x1, y2 - y1};
  return out;
}

GRECT* __rect_set(GRECT* out, int a, int b, int c, int d) {
  *out = GRECT{a, b, c, d};
  return out;
}

// A null brush fills with stock light grey. Right and bottom are exclusive, so x 10 and w 5 paint
// columns 10 to 14.
int __fill_rect(int flag, HDC dc, int x, int y, int w, int h, HBRUSH brush) {
  RECT r;
  __rect_from_pos(&r, flag, x, y, w, h);
  return FillRect(dc, &r, brush ? brush : static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
}

int __fill_rect_color(int flag, HDC dc, int x, int y, int w, int h, COLORREF c) {
  HBRUSH b = CreateSolidBrush(c);
  const int r = __fill_rect(flag, dc, x, y, w, h, b);
  DeleteObject(b);
  return r;
}

int __draw_line(int flag, HDC dc, int x1, int y1, int x2, int y2) {
  __moveto(flag, dc, x1, y1);
  return __lineto(flag, dc, x2, y2);
}

// The corners sit on the last pixels inside, hence the - 1. Each side's missing end pixel is drawn
// as the start of the next, so the path must close at x, y.
int __draw_frame(int flag, HDC dc, int x, int y, int w, int h) {
  __moveto(flag, dc, x, y);
  __lineto(flag, dc, x + w - 1, y);
  __lineto(flag, dc, x + w - 1, y + h - 1);
  __lineto(flag, dc, x, y + h - 1);
  return __lineto(flag, dc, x, y);
}

int __draw_edge(int flag, HDC dc, int x, int y, int w, int h, HPEN pen, char style) {
  HGDIOBJ alt = SelectObject(dc, pen);
  if (style == 'O') {
    __draw_line(flag, dc, x, y, x + w, y);
    __draw_line(flag, dc, x, y, x, y + h);
  } else {
    // Running to x - 1 includes the bottom-left pixel, which style 'O' also paints: the later call
    // wins there. The top-right pixel is left to 'O'.
    __draw_line(flag, dc, x + w - 1, y + h - 1, x - 1, y + h - 1);
    __draw_line(flag, dc, x + w - 1, y + h - 1, x + w - 1, y);
  }
  SelectObject(dc, alt);
  return 1;
}

int __draw_frames(int flag, HDC dc, int n, int round, int x, int y, int w, int h, HPEN pen, HBRUSH brush) {
  HGDIOBJ alt_b = SelectObject(dc, brush ? static_cast<HGDIOBJ>(brush) : GetStockObject(HOLLOW_BRUSH));
  HGDIOBJ alt_p = SelectObject(dc, pen ? static_cast<HGDIOBJ>(pen) : GetStockObject(BLACK_PEN));
  for (int i = 0; i < n; ++i) {
    if (round) {
      int cx = x, cy = y;
      verschieben(flag, &cx, &cy);
      // Equal radial points give a whole ellipse, here a circle of diameter h; w has no effect.
      // Chord fills it with the selected brush.
      Chord(dc, cx, cy, cx + h, cy + h, 0, 0, 0, 0);
    } else {
      __draw_frame(flag, dc, x, y, w, h);
    }
    x += 1;
    y += 1;
    w -= 2;
    h -= 2;
  }
  // The rectangle has shrunk by now: 20 by 10 with n = 2 leaves 16 by 6.
  if (brush && !round) __fill_rect(flag, dc, x, y, w, h, brush);
  SelectObject(dc, alt_p);
  SelectObject(dc, alt_b);
  return 1;
}

int __points_to_pixels(HDC dc, int points, char axis, int percent) {
  // 12 points at 96 dots per inch give 16 pixels, and 150 percent makes that 24.
  int v = MulDiv(points, GetDeviceCaps(dc, axis == 'x' ? LOGPIXELSX : LOGPIXELSY), 72);
  if (percent != 100) v = MulDiv(v, percent, 100);
  return v;
}

char* __split_at(char* text, char c) {
  if (!text) return nullptr;
  char* p = std::strchr(text, c);
  // strchr finds the terminator when c is 0, and p + 1 would then point past the string.
  if (!p || c == 0) return nullptr;
  *p = 0;
  return p + 1;
}

// The caller owns the copy and releases it with free.
char* __str_copy(const char* text) {
  if (!text) return nullptr;
  const size_t n = std::strlen(text) + 1;
  char* c = static_cast<char*>(std::malloc(n));
  if (!c) {
    __nospace();
    return nullptr;
  }
  std::memcpy(c, text, n);
  return c;
}

int __rtrim_len(const char* text) {
  if (!text) return 0;
  int n = static_cast<int>(std::strlen(text));
  while (n > 0 && text[n - 1] == ' ') --n;
  return n;
}

// Null and empty text count as blank; a tab does not.
int __is_blank(const char* text) {
  if (!text) return 1;
  for (; *text; ++text) {
    if (*text != ' ') return 0;
  }
  return 1;
}

}  // extern "C"
