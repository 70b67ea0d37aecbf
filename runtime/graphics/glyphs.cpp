/*
** 3D edges and the glyphs of the owner-drawn controls, pixel by pixel.
**
** An edge is a set of rings, each one pixel inside the one before; a ring
** names the pens of its upper-left half ('O') and of its lower-right half
** ('U'), or is a full outline in one pen. Flat edges start with a black
** outline. Every primitive takes the window level first and shifts its
** coordinates by the main window's scroll offsets on level 0; pens and
** brushes made for one primitive are deleted before it returns, and
** everything selected into the context is selected back.
*/
#include <algorithm>
#include <vector>

#include "graphics/grafik.h"

using namespace win;
using namespace zgr;

namespace {

/* A pen of a ring: one of the standard pens, black, or none. */
enum Stift { KEIN, HELL, SCHATTEN, FLAECHE, SCHWARZ };

// Rings are listed from the outside in, so the length of a ring list is also the thickness of the
// edge in pixels.
struct Ring {
  Stift oben, unten;  /* halves; unten == KEIN with umriss: an outline in oben */
  bool umriss;
};

// KEIN gives a null pen. ring_malen tests for it before drawing a half but not before drawing an
// outline, so a ring with umriss set must name a real pen in oben.
HPEN stift(Stift s) {
  switch (s) {
    case HELL: return static_cast<HPEN>(std_objekt(PEN_HIGHLIGHT));
    case SCHATTEN: return static_cast<HPEN>(std_objekt(PEN_SHADOW));
    case FLAECHE: return static_cast<HPEN>(std_objekt(PEN_FACE));
    case SCHWARZ: return static_cast<HPEN>(GetStockObject(BLACK_PEN));
    default: return nullptr;
  }
}

void ring_malen(int level, HDC dc, const Ring& r, int x, int y, int w, int h) {
  if (r.umriss) {
    HGDIOBJ alt = SelectObject(dc, stift(r.oben));
    __draw_frame(level, dc, x, y, w, h);
    SelectObject(dc, alt);
    return;
  }
  // A half set to KEIN is skipped, and the pixels already there stay visible.
  if (r.oben != KEIN) __draw_edge(level, dc, x, y, w, h, stift(r.oben), 'O');
  if (r.unten != KEIN) __draw_edge(level, dc, x, y, w, h, stift(r.unten), 'U');
}

// variant has no effect on style 0, and an unknown style falls back to the sunken edge.
// __grobj_button_face relies on style 0 having exactly two rings.
std::vector<Ring> ringe_3d(int style, int variant) {
  const std::vector<Ring> erhaben{{HELL, SCHWARZ, false}, {FLAECHE, SCHATTEN, false}};
  const std::vector<Ring> versenkt{{SCHWARZ, HELL, false}, {SCHATTEN, FLAECHE, false}};
  switch (style) {
    case 0: return erhaben;
    case 1: return variant ? std::vector<Ring>{{SCHATTEN, KEIN, true}, {FLAECHE, KEIN, true}} : versenkt;
    case 2: return variant ? std::vector<Ring>{{HELL, SCHATTEN, false}} : erhaben;
    case 3: return variant ? std::vector<Ring>{{SCHATTEN, KEIN, true}} : versenkt;
    case 4:
      if (variant) return {{SCHATTEN, KEIN, false}, {SCHATTEN, KEIN, false}};
      return {{SCHATTEN, HELL, false}, {SCHWARZ, KEIN, false}, {SCHATTEN, KEIN, false}};
    default: return versenkt;
  }
}

// These rings lie inside the black outline that __grobj_edge draws first. Style 3 shares the
// single shadow ring of the default.
std::vector<Ring> ringe_flach(int style) {
  switch (style) {
    case 0: return {{HELL, SCHATTEN, false}, {HELL, SCHATTEN, false}};
    case 1: return {{SCHATTEN, SCHATTEN, false}, {FLAECHE, FLAECHE, false}};
    case 2: return {{HELL, SCHATTEN, false}};
    case 4: return {{SCHATTEN, KEIN, false}, {SCHATTEN, KEIN, false}};
    default: return {{SCHATTEN, SCHATTEN, false}};
  }
}

// Needed before direct calls such as Polygon or Ellipse. The __draw_ helpers take the level
// themselves, so coordinates handed to them must not be shifted here first.
void schieben(int level, int* x, int* y) {
  if (level != 0) return;
  int dx = 0, dy = 0;
  versatz(&dx, &dy);
  *x -= dx;
  *y -= dy;
}

/* A filled polygon in the pen and brush selected, on the level's grid. */
void vieleck(int level, HDC dc, std::vector<POINT> p) {
  // Starting from zero turns the shift into a plain offset: with a horizontal scroll of 10, dx
  // becomes -10 and a point at 30 lands at 20.
  int dx = 0, dy = 0;
  schieben(level, &dx, &dy);
  for (POINT& q : p) q.x += dx, q.y += dy;
  Polygon(dc, p.data(), static_cast<int>(p.size()));
}

/* A pen and a brush of one colour, selected for the lifetime. */
struct Farbe {
  HDC dc;
  HPEN p;
  HBRUSH b;
  HGDIOBJ alt_p, alt_b;
  // Without mit_pinsel no brush is made and the context keeps its own, which is enough for figures
  // made of lines.
  Farbe(HDC d, COLORREF c, bool mit_pinsel = true)
      : dc(d), p(CreatePen(PS_SOLID, 1, c)), b(mit_pinsel ? CreateSolidBrush(c) : nullptr) {
    alt_p = SelectObject(dc, p);
    alt_b = b ? SelectObject(dc, b) : nullptr;
  }
  ~Farbe() {
    // The old objects go back first, because GDI objects must not be deleted while they are
    // selected into a context.
    SelectObject(dc, alt_p);
    if (b) SelectObject(dc, alt_b);
    DeleteObject(p);
    if (b) DeleteObject(b);
  }
};

}  // namespace

extern "C" {

void __grobj_edge(int level, HDC dc, int style, int variant, int flag3d, int x, int y, int w, int h) {
  std::vector<Ring> ringe;
  if (flag3d) {
    ringe = ringe_3d(style, variant);
  } else {
    HGDIOBJ alt = SelectObject(dc, GetStockObject(BLACK_PEN));
    __draw_frame(level, dc, x, y, w, h);
    SelectObject(dc, alt);
    // The outline has used up the outermost pixel, so a flat edge is one pixel thicker than its
    // ring list: at width 20, style 0 draws the outline at 20 and its rings at 18 and 16.
    ++x, ++y, w -= 2, h -= 2;
    ringe = ringe_flach(style);
  }
  for (const Ring& r : ringe) {
    ring_malen(level, dc, r, x, y, w, h);
    ++x, ++y, w -= 2, h -= 2;
  }
}

void __grobj_button_face(int level, HDC dc, int x, int y, int w, int h) {
  __grobj_edge(level, dc, 0, 0, 1, x, y, w, h);
  // The two rings of the raised edge take two pixels on each side, hence the inset of 2 and the 4
  // off each dimension.
  __fill_rect(level, dc, x + 2, y + 2, w - 4, h - 4, static_cast<HBRUSH>(std_objekt(BRUSH_FACE)));
}

void __grobj_arrow(int level, HDC dc, int x, int y, int direction, COLORREF c) {
  Farbe f(dc, c, false);
  for (int i = 0; i < 4; ++i) {
    // The four lines have lengths 7, 5, 3 and 1. Direction 1 puts the longest on top and points
    // down, 0 points up, 3 points right and any other value left.
    const int n = 7 - 2 * i;
    if (direction == 0 || direction == 1) {
      const int zeile = direction == 1 ? y + i : y + 3 - i;
      __draw_line(level, dc, x + i, zeile, x + i + n, zeile);
    } else {
      const int spalte = direction == 3 ? x + i : x + 3 - i;
      __draw_line(level, dc, spalte, y + i, spalte, y + i + n);
    }
  }
}

void __grobj_arrow_button(int level, HDC dc, int x, int y, int w, int h, int direction, int disabled) {
  __grobj_button_face(level, dc, x, y, w, h);
  const bool senkrecht = direction == 0 || direction == 1;
  const int gw = senkrecht ? 7 : 4, gh = senkrecht ? 4 : 7;
  // The face is already painted here, so a button too small for the arrow and a margin still
  // appears, just without the arrow.
  if (w < gw + 2 || h < gh + 2) return;
  const int gx = x + w / 2 - gw / 2 - 1, gy = y + h / 2 - gh / 2;
  if (disabled) {
    // The highlight copy, one pixel down and right, must come first; the shadow arrow then covers
    // the overlap and leaves a light rim.
    __grobj_arrow(level, dc, gx + 1, gy + 1, direction, GetSysColor(COLOR_BTNHIGHLIGHT));
    __grobj_arrow(level, dc, gx, gy, direction, GetSysColor(COLOR_BTNSHADOW));
  } else {
    __grobj_arrow(level, dc, gx, gy, direction, RGB(0, 0, 0));
  }
}

void __grobj_check_mark(int level, HDC dc, int x, int y, int w, int h) {
  if (h >= 14) {
    ++x, ++y, w -= 2, h -= 2;
  }
  if (w <= 0 || h <= 0) return;
  // Rounding down to multiples of 6 makes the sixths below exact. A 15 x 15 box shrinks to 13,
  // giving W = H = 12 and a starting offset of (1 + 1) / 2 = 1. Under 6 pixels nothing is drawn.
  const int W = w / 6 * 6, H = h / 6 * 6;
  if (H == 0 || W == 0) return;
  const int x0 = x + (w % 6 + 1) / 2, y0 = y + (h % 6 + 1) / 2;
  const int u = W / 6, v = H / 6, H3 = H * 3 / 6, H4 = H * 4 / 6, H5 = H * 5 / 6, W5 = W * 5 / 6;
  HGDIOBJ alt_p = SelectObject(dc, std_objekt(PEN_NAVY));
  HGDIOBJ alt_b = SelectObject(dc, std_objekt(BRUSH_BLUE));
  // Heights 6 to 11 all end up here and get one small polygon, with no inner outline or shadow.
  if (H == 6) {
    vieleck(level, dc, {{x0, y0 + 3}, {x0 + u, y0 + 4}, {x0 + W - 1, y0}, {x0 + W - 1, y0 + 1}, {x0 + u, y0 + 5},
                        {x0, y0 + 4}});
  } else {
    vieleck(level, dc, {{x0, y0 - 1 + H3}, {x0, y0 - 1 + H4}, {x0 + u, y0 - 1 + H5}, {x0 + u + 2, y0 - 1 + H5},
                        {x0 + W - 1, y0 + 2}, {x0 + W - 1, y0 + 1}, {x0 + W - 2, y0}, {x0 + W5 - 1, y0},
                        {x0 + u + 2, y0 + H4 - 3}, {x0 + u + 1, y0 + H4 - 3}, {x0 + 2, y0 + H3 - 2},
                        {x0 + 1, y0 + H3 - 2}});
    // With the null brush the second polygon strokes an inner outline and leaves the blue filling
    // intact.
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    vieleck(level, dc, {{x0 + 1, y0 - 1 + H3}, {x0 + 1, y0 - 1 + H4}, {x0 + 1 + u, y0 - 1 + H5},
                        {x0 + W - 2, y0 + 2}, {x0 + W - 2, y0 + 1}, {x0 + W5 - 1, y0 + 1},
                        {x0 + u + 2, y0 + H4 - 2}, {x0 + u + 1, y0 + H4 - 2}, {x0 + 2, y0 + H3 - 1}});
    SelectObject(dc, std_objekt(PEN_SHADOW));
    SelectObject(dc, std_objekt(BRUSH_SHADOW));
    vieleck(level, dc, {{x0, y0 + H4}, {x0, y0 + H5 - 1}, {x0 + u, y0 + H - 1}, {x0 + u + 2, y0 + H - 1},
                        {x0 + W - 1, y0 + v + 2}, {x0 + W - 1, y0 + 3}, {x0 + u + 2, y0 + H5}, {x0 + u, y0 + H5}});
  }
  SelectObject(dc, alt_b);
  SelectObject(dc, alt_p);
}

void __grobj_diamond(int level, HDC dc, int checked, int x, int y, int w, int h) {
  __fill_rect(level, dc, x, y, w, h, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
  ++x, ++y, w -= 2, h -= 2;
  // Odd sizes give the diamond a true middle pixel. A width of 14 becomes 12 after the inset and
  // then 11, with x moved by 2 in all.
  if (w % 2 == 0) --w, ++x;
  if (h % 2 == 0) --h, ++y;
  if (w <= 0 || h <= 0) return;
  const int l = x, t = y, r = x + w, b = y + h, cx = x + w / 2, cy = y + h / 2;
  HPEN weiss = static_cast<HPEN>(GetStockObject(WHITE_PEN)), grau = static_cast<HPEN>(std_objekt(PEN_GREY));
  HGDIOBJ alt = SelectObject(dc, checked ? grau : weiss);
  // The second pass, one pixel further in, doubles the thickness of the sides.
  for (int d = 0; d < 2; ++d) {
    __draw_line(level, dc, l + d, cy, cx + d, t);
    __draw_line(level, dc, l + d, cy, cx + d, b);
  }
  // Swapping the two pens between left and right sides makes the diamond look raised when
  // unchecked and pressed in when checked.
  SelectObject(dc, checked ? weiss : grau);
  for (int d = 0; d < 2; ++d) {
    __draw_line(level, dc, r - d, cy, cx - 1 - d, t);
    __draw_line(level, dc, r - d, cy, cx - 1 - d, b);
  }
  if (checked) {
    // The inset of the inner mark is at least 3; a height of 19 gives 19 / 6 + 1 = 4.
    const int m = h / 6 > 1 ? h / 6 + 1 : 3;
    SelectObject(dc, GetStockObject(BLACK_PEN));
    HGDIOBJ alt_b = SelectObject(dc, GetStockObject(BLACK_BRUSH));
    vieleck(level, dc, {{l + m + 2, cy}, {cx, t + m + 2}, {r - m - 3, cy}, {cx, b - m - 3}});
    SelectObject(dc, alt_b);
    SelectObject(dc, std_objekt(PEN_LIGHTGREY));
    // This line runs one pixel outside the lower right side of the black mark.
    __draw_line(level, dc, r - m - 2, cy, cx, b - m - 2);
  }
  SelectObject(dc, alt);
}

void __grobj_tick(int level, HDC dc, COLORREF c, int x, int y, int w, int h) {
  if (h > 10) {
    ++x, ++y, w -= 2, h -= 2;
  }
  if (w <= 0 || h <= 0) return;
  // The tick is built on thirds. A 13 x 13 box shrinks to 11, so k = 3, H = 9 and t = 3, and its
  // points span 1 to 7 from x0 and y0.
  const int k = w / 3, H = h / 3 * 3, t = H / 3;
  if (k == 0 || H == 0) return;
  const int x0 = x + (w % 3 + 1) / 2, y0 = y + (h % 3 + 1) / 2;
  Farbe f(dc, c);
  vieleck(level, dc, {{x0 + 1, y0 + t}, {x0 + k, y0 + 2 * t - 1}, {x0 + 3 * k - 2, y0 + 1}, {x0 + 3 * k - 2, y0 + t},
                      {x0 + k, y0 + 3 * t - 2}, {x0 + 1, y0 + 2 * t - 1}});
}

void __grobj_dot(int level, HDC dc, COLORREF c, int x, int y, int d) {
  Farbe f(dc, c);
  // Ellipse is called directly, so the scroll shift has to be applied here.
  schieben(level, &x, &y);
  Ellipse(dc, x, y, x + d, y + d);
}

void __grobj_disabled_hatch(int level, HDC dc, int x, int y, int w, int h, COLORREF c) {
  Farbe f(dc, c, false);
  for (int i = 0; i < w; i += 2) {
    // The shorter distance ends each diagonal at the right or bottom edge: with w = 10, h = 4 and
    // i = 8 it runs 2 pixels.
    const int d = std::min(w - i, h);
    __draw_line(level, dc, x + i, y, x + i + d, y + d);
  }
  // Starts at 2 because the first loop has already drawn the diagonal from the corner.
  for (int i = 2; i < h; i += 2) {
    const int d = std::min(h - i, w);
    __draw_line(level, dc, x, y + i, x + d, y + i + d);
  }
}

void __grobj_hatch_bar(int level, HDC dc, COLORREF c, int x, int y, int w, int h, int horizontal) {
  Farbe f(dc, c, false);
  const int L = horizontal ? w : h, T = horizontal ? h : w;
  /* A point along the bar (a) and across it (b). */
  auto linie = [&](int a1, int b1, int a2, int b2) {
    if (horizontal) {
      __draw_line(level, dc, x + a1, y + b1, x + a2, y + b2);
    } else {
      __draw_line(level, dc, x + b1, y + a1, x + b2, y + a2);
    }
  };
  linie(0, 0, L, 0);
  linie(0, T - 1, L, T - 1);
  for (int i = 0; i < L; i += 2) linie(i, 1, i, T - 1);
  for (int o = 1; o <= L; o += 4) {
    // Diagonals go two pixels along for each one across, stopping at the far side or the end of
    // the bar. Rounding up can overshoot L by one, which the next line takes back: L = 20, T = 8,
    // o = 17 gives g = 2 and an end at 20 instead of 21.
    const int g = std::min(T - 2, (L - o + 1) / 2);
    linie(o, 1, o + 2 * g - (o + 2 * g > L ? 1 : 0), g + 1);
  }
  linie(1, 3, 4, 5);
}

}  // extern "C"
