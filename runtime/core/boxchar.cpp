/*
** Box-drawing characters drawn as lines.
**
** Masks, lists and reports use the code page 850 characters 179..218 as
** single and double frame lines. Wherever such a character lands in a
** character cell - on the screen, on a printer or in the print preview -
** it is drawn as straight strokes inside its cell instead of a glyph: a
** single line runs through the centre of the cell, the two lines of a
** double line lie one gap either side of it, and every stroke that leaves
** the cell runs to its edge, so that neighbouring cells join without gaps
** whatever the font. The shapes are those of the box-drawing set at the
** same codes (the letters that code page 850 keeps at some of them are
** drawn as boxes too); 251 is drawn as a tick mark.
**
** On the screen and on other pixel devices a stroke is a band of the pen's
** width filled in the pen's colour: a band that leaves the cell covers it
** up to the cell's last pixel row or column and not one pixel more, so
** strokes of neighbouring cells meet exactly, across columns and across
** rows, whatever the pen; a band that ends inside the cell at another
** stroke reaches over that stroke's width. The bands go through the window's
** scroll offsets for flag 0 (as the run time's MoveTo/LineTo, `__moveto`
** and `__lineto`, do); the printer and the preview pass another flag and
** draw at the coordinates given. In twips mode the y axis points upwards,
** so y is negated, and the strokes are lines of the selected pen (a twip
** is far thinner than a device pixel).
*/
#include <algorithm>

#include "core/textscreen.h"
#include "platform/user.h"

using namespace win;

namespace {

struct Strich {
  int flag;
  HDC dc;
  bool twips;
  int breite;       /* band width in pixels (pixel devices) */
  int ab_x, ab_y;   /* scroll offsets taken off (flag 0) */
  int x0, y0, W, H; /* the cell */
  HBRUSH pinsel;
  /* vertical stroke at x from ya to yb (exclusive), horizontal at y from xa to xb */
  void v(int x, int ya, int yb) const {
    if (twips) {
      __moveto(flag, dc, x, -ya);
      __lineto(flag, dc, x, -yb);
      return;
    }
    band(x, ya, yb, y0, y0 + H, true);
  }
  void h(int y, int xa, int xb) const {
    if (twips) {
      __moveto(flag, dc, xa, -y);
      __lineto(flag, dc, xb, -y);
      return;
    }
    band(y, xa, xb, x0, x0 + W, false);
  }
  /* A band of the pen's width centred on the line at `mitte` from a to b;
  ** an end inside the cell reaches over the width of the stroke it meets. */
  void band(int mitte, int a, int b, int rand_a, int rand_b, bool senkrecht) const {
    const int vor = (breite - 1) / 2, nach = breite - 1 - vor;
    if (a != rand_a) a -= vor;
    if (b != rand_b) b += nach;
    const int q0 = mitte - vor, q1 = mitte + nach + 1;
    RECT r = senkrecht ? RECT{q0, a, q1, b} : RECT{a, q0, b, q1};
    OffsetRect(&r, -ab_x, -ab_y);
    FillRect(dc, &r, pinsel);
  }
};

}  // namespace

extern "C" int __draw_boxchar(int flag, HDC dc, int code, int x0, int y0, int W, int H, int pen) {
  if (!dc) return 0;
  if (!((code >= 179 && code <= 218) || code == 251)) return 0;
  const bool twips = GetMapMode(dc) == MM_TWIPS;
  const int g = twips ? 20 : pen;
  LOGPEN lp{};
  GetObjectA(GetCurrentObject(dc, OBJ_PEN), sizeof lp, &lp);
  Strich s{flag, dc, twips, std::max(1, pen), 0, 0, x0, y0, W, H, nullptr};
  if (!twips) {
    if (flag == 0) __cb_offset(1, &s.ab_y, &s.ab_x);
    s.pinsel = CreateSolidBrush(lp.lopnColor);
  }
  const int cx = x0 + W / 2, cy = y0 + H / 2;
  const int xL = x0, xR = x0 + W, yT = y0, yB = y0 + H;
  const int y1 = cy - g + 1, y2 = cy + g + 1, y3 = cy + 1;
  switch (code) {
    case 179: s.v(cx, yT, yB); break;
    case 180: s.v(cx, yT, yB); s.h(cy, xL, cx); break;
    case 181: s.v(cx, yT, yB); s.h(cy - g, xL, cx); s.h(cy + g, xL, cx); break;
    case 182: s.v(cx - g, yT, yB); s.v(cx + g, yT, yB); s.h(cy, xL, cx - g); break;
    case 183: s.h(cy, xL, cx + g); s.v(cx - g, cy, yB); s.v(cx + g, cy, yB); break;
    case 184: s.h(cy - g, xL, cx); s.h(cy + g, xL, cx); s.v(cx, cy - g, yB); break;
    case 185:
      s.v(cx + g, yT, yB); s.v(cx - g, yT, y1); s.v(cx - g, cy + g, yB);
      s.h(cy - g, xL, cx - g); s.h(cy + g, xL, cx - g);
      break;
    case 186: s.v(cx - g, yT, yB); s.v(cx + g, yT, yB); break;
    case 187:
      s.h(cy - g, xL, cx + g); s.v(cx + g, cy - g, yB); s.h(cy + g, xL, cx - g); s.v(cx - g, cy + g, yB);
      break;
    case 188:
      s.h(cy + g, xL, cx + g); s.v(cx + g, yT, y2); s.h(cy - g, xL, cx - g); s.v(cx - g, yT, y1);
      break;
    case 189: s.h(cy, xL, cx + g); s.v(cx - g, yT, cy); s.v(cx + g, yT, y3); break;
    case 190: s.h(cy - g, xL, cx); s.h(cy + g, xL, cx); s.v(cx, yT, y2); break;
    case 191: s.h(cy, xL, cx); s.v(cx, cy, yB); break;
    case 192: s.h(cy, cx, xR); s.v(cx, yT, cy); break;
    case 193: s.v(cx, yT, cy); s.h(cy, xL, xR); break;
    case 194: s.v(cx, cy, yB); s.h(cy, xL, xR); break;
    case 195: s.v(cx, yT, yB); s.h(cy, cx, xR); break;
    case 196: s.h(cy, xL, xR); break;
    case 197: s.v(cx, yT, yB); s.h(cy, xL, xR); break;
    case 198: s.v(cx, yT, yB); s.h(cy - g, cx, xR); s.h(cy + g, cx, xR); break;
    case 199: s.v(cx - g, yT, yB); s.v(cx + g, yT, yB); s.h(cy, cx + g, xR); break;
    case 200:
      s.h(cy + g, cx - g, xR); s.v(cx - g, yT, cy + g); s.h(cy - g, cx + g, xR); s.v(cx + g, yT, cy - g);
      break;
    case 201:
      s.h(cy - g, cx - g, xR); s.v(cx - g, cy - g, yB); s.h(cy + g, cx + g, xR); s.v(cx + g, cy + g, yB);
      break;
    case 202:
      s.h(cy + g, xL, xR); s.h(cy - g, xL, cx - g); s.h(cy - g, cx + g, xR);
      s.v(cx - g, yT, y1); s.v(cx + g, yT, cy - g);
      break;
    case 203:
      s.h(cy - g, xL, xR); s.h(cy + g, xL, cx - g); s.h(cy + g, cx + g, xR);
      s.v(cx - g, cy + g, yB); s.v(cx + g, cy + g, yB);
      break;
    case 204:
      s.v(cx - g, yT, yB); s.v(cx + g, yT, cy - g); s.v(cx + g, cy + g, yB);
      s.h(cy - g, cx + g, xR); s.h(cy + g, cx + g, xR);
      break;
    case 205: s.h(cy - g, xL, xR); s.h(cy + g, xL, xR); break;
    case 206:
      s.v(cx - g, yT, y1); s.v(cx + g, yT, y1); s.v(cx - g, cy + g, yB); s.v(cx + g, cy + g, yB);
      s.h(cy - g, xL, cx - g); s.h(cy + g, xL, cx - g); s.h(cy - g, cx + g, xR); s.h(cy + g, cx + g, xR);
      break;
    case 207: s.v(cx, yT, cy - g); s.h(cy - g, xL, xR); s.h(cy + g, xL, xR); break;
    case 208: s.v(cx - g, yT, cy); s.v(cx + g, yT, cy); s.h(cy, xL, xR); break;
    case 209: s.v(cx, cy + g, yB); s.h(cy - g, xL, xR); s.h(cy + g, xL, xR); break;
    case 210: s.v(cx + g, cy, yB); s.v(cx - g, cy, yB); s.h(cy, xL, xR); break;
    case 211: s.h(cy, cx - g, xR); s.v(cx - g, yT, cy); s.v(cx + g, yT, cy); break;
    case 212: s.h(cy - g, cx, xR); s.h(cy + g, cx, xR); s.v(cx, yT, cy + g); break;
    case 213: s.h(cy - g, cx, xR); s.h(cy + g, cx, xR); s.v(cx, cy - g, yB); break;
    case 214: s.h(cy, cx - g, xR); s.v(cx - g, cy, yB); s.v(cx + g, cy, yB); break;
    case 215: s.v(cx - g, yT, yB); s.v(cx + g, yT, yB); s.h(cy, xL, xR); break;
    case 216: s.v(cx, yT, yB); s.h(cy - g, xL, xR); s.h(cy + g, xL, xR); break;
    case 217: s.h(cy, xL, cx); s.v(cx, yT, y3); break;
    case 218: s.h(cy, cx, xR); s.v(cx, cy, yB); break;
    case 251: {
      /* tick mark: one polyline, without the edge adjustment */
      const int ys = twips ? -1 : 1;
      __moveto(flag, dc, x0 + W / 4, ys * cy);
      __lineto(flag, dc, x0 + W / 4, ys * (y0 + 3 * H / 4));
      __lineto(flag, dc, x0 + 3 * W / 4, ys * (y0 + H / 4));
      break;
    }
    default: break;
  }
  if (s.pinsel) DeleteObject(s.pinsel);
  return 1;
}
