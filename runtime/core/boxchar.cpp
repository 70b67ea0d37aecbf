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
** The strokes go through the run time's MoveTo/LineTo (`__moveto`,
** `__lineto`), which apply the window's scroll offsets for flag 0; the
** printer and the preview pass another flag and draw at the coordinates
** given. In twips mode the y axis points upwards, so y is negated.
*/
#include "core/textscreen.h"
#include "platform/user.h"

using namespace win;

namespace {

struct Strich {
  int flag;
  HDC dc;
  int ysign;
  /* vertical stroke at x from ya to yb, horizontal at y from xa to xb */
  void v(int x, int ya, int yb) const {
    __moveto(flag, dc, x, ysign * ya);
    __lineto(flag, dc, x, ysign * yb);
  }
  void h(int y, int xa, int xb) const {
    __moveto(flag, dc, xa, ysign * y);
    __lineto(flag, dc, xb, ysign * y);
  }
};

}  // namespace

extern "C" int __draw_boxchar(int flag, HDC dc, int code, int x0, int y0, int W, int H, int pen) {
  if (!dc) return 0;
  if (!((code >= 179 && code <= 218) || code == 251)) return 0;
  const bool twips = GetMapMode(dc) == MM_TWIPS;
  const int p = twips ? 0 : pen - 1;
  const int g = twips ? 20 : pen;
  const Strich s{flag, dc, twips ? -1 : 1};
  const int cx = x0 + W / 2, cy = y0 + H / 2;
  const int xL = x0 + p, xR = x0 + W - p, yT = y0 + p, yB = y0 + H - p;
  const int y1 = cy - g - p + 1, y2 = cy + g - p + 1, y3 = cy - p + 1;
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
      __moveto(flag, dc, x0 + W / 4, s.ysign * cy);
      __lineto(flag, dc, x0 + W / 4, s.ysign * (y0 + 3 * H / 4));
      __lineto(flag, dc, x0 + 3 * W / 4, s.ysign * (y0 + H / 4));
      break;
    }
    default: return 0;
  }
  return 1;
}
