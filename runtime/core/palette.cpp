/*
** Palette pens and brushes, shaded pens, arrow buttons.
**
** Each of the 16 colours of the text palette has four drawing objects that
** are made together whenever the colour is set: a solid brush (control
** and field backgrounds), a pen (focus frames), a dark pen (each component
** 64 darker) and a light pen (each component that is not 0 at full
** strength) for the 3D frames of fields in that colour. They are made on
** first use and again when GR_RGB changes the colour.
**
** Shaded pens add a delta to a colour; what runs over 255 or under 0 in
** one component is carried into the next (red, green, blue, then red
** again), so a light colour keeps getting lighter instead of turning grey.
*/
#include <algorithm>

#include "core/textscreen.h"
#include "platform/user.h"

using namespace win;
using namespace zolm;

namespace {

struct PalettenObjekte {
  HBRUSH pinsel = nullptr;
  HPEN stift = nullptr, dunkel = nullptr, hell = nullptr;
};
PalettenObjekte g_obj[16];

void frei(PalettenObjekte& o) {
  if (o.pinsel) DeleteObject(o.pinsel);
  if (o.stift) DeleteObject(o.stift);
  if (o.dunkel) DeleteObject(o.dunkel);
  if (o.hell) DeleteObject(o.hell);
  o = PalettenObjekte{};
}

const PalettenObjekte& objekte(int n) {
  n = std::clamp(n, 0, 15);
  if (!g_obj[n].pinsel) __farbe_objekte(n, palette[n][0], palette[n][1], palette[n][2]);
  return g_obj[n];
}

void dreieck(HDC dc, POINT a, POINT b, POINT c) {
  POINT p[3] = {a, b, c};
  Polygon(dc, p, 3);
}

/* Arrows of an arrow button face: kinds 0 up, 1 double up, 2 double down,
** 3 down; d moves them right and down (pressed). */
void pfeile(int kind, HDC dc, const RECT& r, int d) {
  HGDIOBJ ab = SelectObject(dc, GetStockObject(BLACK_BRUSH));
  HGDIOBJ ap = SelectObject(dc, GetStockObject(BLACK_PEN));
  const int links = r.left + 3 + d, rechts = r.right - 4 + d;
  const int mitte_x = (r.left + r.right) / 2 + d;
  const int m = (r.top + r.bottom) / 2 + d;
  const int t = (r.right - r.left - 6) / 2;
  auto hoch = [&](int spitze) { dreieck(dc, {mitte_x, spitze}, {links, spitze + t}, {rechts, spitze + t}); };
  auto runter = [&](int spitze) { dreieck(dc, {mitte_x, spitze}, {links, spitze - t}, {rechts, spitze - t}); };
  switch (kind) {
    case 0: hoch(m - 4); break;
    case 1: hoch(m - 8); hoch(m + 1); break;
    case 2: runter(m - 1); runter(m + 8); break;
    default: runter(m + 3); break;
  }
  SelectObject(dc, ab);
  SelectObject(dc, ap);
}

void linie(HDC dc, int x1, int y1, int x2, int y2) {
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
}

void taste(int kind, HDC dc, RECT* r, bool gedrueckt) {
  if (!dc || !r) return;
  FillRect(dc, r, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
  HGDIOBJ alt = SelectObject(dc, gedrueckt ? std_stift(STIFT_DUNKEL) : GetStockObject(WHITE_PEN));
  /* left and top edges, 1 and 2 pixels inside */
  for (int i = 1; i <= 2; ++i) {
    linie(dc, r->left + i, r->bottom - 1 - i, r->left + i, r->top + i);
    linie(dc, r->left + i, r->top + i, r->right - 1 - i, r->top + i);
  }
  if (!gedrueckt) {
    SelectObject(dc, std_stift(STIFT_DUNKEL));
    for (int i = 2; i <= 3; ++i) {
      linie(dc, r->left + 1, r->bottom - i, r->right - i, r->bottom - i);
      linie(dc, r->right - i, r->bottom - i, r->right - i, r->top);
    }
  }
  SelectObject(dc, GetStockObject(BLACK_PEN));
  HGDIOBJ ab = SelectObject(dc, GetStockObject(NULL_BRUSH));
  Rectangle(dc, r->left, r->top, r->right, r->bottom);
  SelectObject(dc, ab);
  SelectObject(dc, alt);
  pfeile(kind, dc, *r, gedrueckt ? 1 : 0);
}

}  // namespace

namespace zolm {

HBRUSH palette_pinsel(int n) { return objekte(n).pinsel; }
HPEN palette_stift(int n) { return objekte(n).stift; }
HPEN palette_stift_dunkel(int n) { return objekte(n).dunkel; }
HPEN palette_stift_hell(int n) { return objekte(n).hell; }

void palette_objekte_frei() {
  for (PalettenObjekte& o : g_obj) frei(o);
}

}  // namespace zolm

extern "C" {

int __farbe_objekte(int n, int r, int g, int b) {
  if (n < 0 || n > 15) return 1;
  r &= 255;
  g &= 255;
  b &= 255;
  PalettenObjekte& o = g_obj[n];
  frei(o);
  o.pinsel = CreateSolidBrush(RGB(r, g, b));
  o.stift = CreatePen(PS_SOLID, 1, RGB(r, g, b));
  const bool schwarz = r == 0 && g == 0 && b == 0, weiss = r == 255 && g == 255 && b == 255;
  COLORREF dunkel = schwarz || weiss ? RGB(128, 128, 128)
                                     : RGB(std::max(0, r - 64), std::max(0, g - 64), std::max(0, b - 64));
  COLORREF hell = schwarz ? RGB(255, 255, 255) : RGB(r ? 255 : 0, g ? 255 : 0, b ? 255 : 0);
  o.dunkel = CreatePen(PS_SOLID, 1, dunkel);
  o.hell = CreatePen(PS_SOLID, 1, hell);
  return 1;
}

HPEN __schatten_stift(COLORREF colour, int delta, HDC dc) {
  int c[3] = {GetRValue(colour) + delta, GetGValue(colour) + delta, GetBValue(colour) + delta};
  for (int i = 0; i < 3; ++i) {
    if (c[i] > 255) {
      c[(i + 1) % 3] += c[i] - 255;
      c[i] = 255;
    } else if (c[i] < 0) {
      c[(i + 1) % 3] += c[i];
      c[i] = 0;
    }
  }
  c[0] = std::clamp(c[0], 0, 255);
  COLORREF ergebnis = RGB(c[0], c[1], c[2]);
  const bool weiss_basis = colour == RGB(255, 255, 255);
  if (dc && (delta == 32 || delta == 64)) {
    /* Try the colour on the device: one pixel, put back afterwards. */
    COLORREF vorher = GetPixel(dc, 0, 0);
    if (vorher != CLR_INVALID) {
      COLORREF gezeigt = SetPixel(dc, 0, 0, ergebnis);
      SetPixel(dc, 0, 0, vorher);
      if (delta == 32 && gezeigt != ergebnis) {
        ergebnis = weiss_basis ? RGB(192, 192, 192) : RGB(255, 255, 255);
      } else if (delta == 64 && gezeigt == colour) {
        ergebnis = ergebnis == RGB(255, 255, 255) ? RGB(192, 192, 192) : RGB(255, 255, 255);
      }
    }
  }
  return CreatePen(PS_SOLID, 1, ergebnis);
}

int __pfeil_taste(int kind, HDC dc, RECT* r) {
  taste(kind, dc, r, false);
  return 1;
}

int __pfeil_taste_gedrueckt(int kind, HDC dc, RECT* r) {
  taste(kind, dc, r, true);
  return 1;
}

}  // extern "C"
