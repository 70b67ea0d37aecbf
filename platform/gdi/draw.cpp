/*
** Lines, shapes, fills and pixels.
**
** Every shape is first laid down as a coverage mask (one byte per pixel,
** aliased, over the shape's bounding box), then combined with the target:
** with the copy operation through Cairo, with any other binary raster
** operation pixel by pixel. Thin lines are drawn with the classic
** incremental algorithm so that end points behave as on the original
** platform (the last point is left out). Plain rectangle fills with the
** copy operation go straight to Cairo.
*/
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/gdi/gdi_internal.h"

namespace win {
namespace gdi {

namespace {

uint32_t rop2_apply(int rop, uint32_t p, uint32_t d) {
  uint32_t r;
  switch (rop) {
    case R2_BLACK: r = 0; break;
    case R2_NOTMERGEPEN: r = ~(d | p); break;
    case R2_MASKNOTPEN: r = d & ~p; break;
    case R2_NOTCOPYPEN: r = ~p; break;
    case R2_MASKPENNOT: r = p & ~d; break;
    case R2_NOT: r = ~d; break;
    case R2_XORPEN: r = d ^ p; break;
    case R2_NOTMASKPEN: r = ~(d & p); break;
    case R2_MASKPEN: r = d & p; break;
    case R2_NOTXORPEN: r = ~(d ^ p); break;
    case R2_NOP: r = d; break;
    case R2_MERGENOTPEN: r = d | ~p; break;
    case R2_MERGEPENNOT: r = p | ~d; break;
    case R2_MERGEPEN: r = d | p; break;
    case R2_WHITE: r = 0xFFFFFF; break;
    default: r = p; break;
  }
  return r & 0xFFFFFF;
}

/* 8x8 hatch patterns, one byte per row, bit 7 = leftmost pixel. */
const unsigned char kHatch[6][8] = {
    {0x00, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00},  // horizontal
    {0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08},  // vertical
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},  // fdiagonal
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // bdiagonal
    {0x08, 0x08, 0x08, 0x08, 0xFF, 0x08, 0x08, 0x08},  // cross
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // diagcross
};

/* A coverage mask over a box of surface pixels. */
struct Mask {
  int x = 0, y = 0, w = 0, h = 0;
  cairo_surface_t* s = nullptr;
  unsigned char* data = nullptr;
  int stride = 0;
  ~Mask() {
    if (s) cairo_surface_destroy(s);
  }
  /* The mask over [x0, x1) x [y0, y1) cut to the clip (bounds that may
  ** lie beyond the range of int: shapes around far-away points). */
  bool init(long long x0, long long y0, long long x1, long long y1, DC* d) {
    cairo_region_t* clip = effective_clip(d);
    if (!clip) return false;
    cairo_rectangle_int_t e;
    cairo_region_get_extents(clip, &e);
    x0 = std::max<long long>(x0, e.x);
    y0 = std::max<long long>(y0, e.y);
    x1 = std::min<long long>(x1, static_cast<long long>(e.x) + e.width);
    y1 = std::min<long long>(y1, static_cast<long long>(e.y) + e.height);
    if (x1 <= x0 || y1 <= y0) return false;
    x = static_cast<int>(x0);
    y = static_cast<int>(y0);
    w = static_cast<int>(x1 - x0);
    h = static_cast<int>(y1 - y0);
    s = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    data = cairo_image_surface_get_data(s);
    stride = cairo_image_surface_get_stride(s);
    return true;
  }
  cairo_t* cr() {
    cairo_t* c = cairo_create(s);
    cairo_translate(c, -x, -y);
    cairo_set_antialias(c, CAIRO_ANTIALIAS_NONE);
    cairo_set_source_rgba(c, 0, 0, 0, 1);
    return c;
  }
  void plot(int px, int py) {
    const long long ox = static_cast<long long>(px) - x, oy = static_cast<long long>(py) - y;
    if (ox >= 0 && oy >= 0 && ox < w && oy < h) data[oy * stride + ox] = 255;
  }
};

/* The colour of brush b at surface pixel (x, y); false where a hatched
** brush in transparent mode leaves the pixel alone. */
struct BrushPixels {
  Object* o = nullptr;
  DC* d = nullptr;
  uint32_t solid = 0;
  uint32_t* pat = nullptr;
  int pw = 0, ph = 0, pstride = 0;
  bool get(int x, int y, uint32_t& out) const {
    if (!o) return false;
    int ox = x - d->origin.x - d->st.brushorg.x, oy = y - d->origin.y - d->st.brushorg.y;
    if (o->brush_style == BS_HATCHED) {
      bool on = kHatch[o->hatch][((oy % 8) + 8) % 8] & (0x80 >> (((ox % 8) + 8) % 8));
      if (on) out = solid;
      else if (d->st.bkmode == OPAQUE) out = px_of(resolve_color(d->st.bk));
      else return false;
      return true;
    }
    if (o->brush_style == BS_PATTERN && pat) {
      uint32_t v = pat[(((oy % ph) + ph) % ph) * (pstride / 4) + ((ox % pw) + pw) % pw] & 0xFFFFFF;
      if (o->bpp == 1) v = v ? px_of(resolve_color(d->st.bk)) : px_of(resolve_color(d->st.text));
      out = v;
      return true;
    }
    out = solid;
    return true;
  }
};

bool brush_pixels(DC* d, HBRUSH b, BrushPixels& bp) {
  Object* o = obj(b, K_BRUSH);
  if (!o || o->brush_style == BS_NULL) return false;
  bp.o = o;
  bp.d = d;
  COLORREF c = o->sys_color >= 0 ? sys_color(o->sys_color) : o->color;
  if (b == GetStockObject(DC_BRUSH)) c = d->st.dcbrush;
  bp.solid = px_of(resolve_color(c));
  if (o->brush_style == BS_PATTERN && o->pattern) {
    cairo_surface_flush(o->pattern);
    bp.pat = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(o->pattern));
    bp.pw = cairo_image_surface_get_width(o->pattern);
    bp.ph = cairo_image_surface_get_height(o->pattern);
    bp.pstride = cairo_image_surface_get_stride(o->pattern);
  }
  return true;
}

/* Combines a mask with the target: every covered pixel inside the clip
** gets rop2(source, destination). */
/* A vector surface (a printer's PDF page) has no pixels to combine: the
** mask is painted in the source's colour, within the clip. */
void commit_vector(DC* d, cairo_surface_t* t, Mask& m, const BrushPixels& src) {
  cairo_surface_flush(m.s);
  cairo_surface_mark_dirty(m.s);
  cairo_t* c = cairo_create(t);
  if (cairo_region_t* clip = effective_clip(d)) {
    for (int i = 0; i < cairo_region_num_rectangles(clip); ++i) {
      cairo_rectangle_int_t r;
      cairo_region_get_rectangle(clip, i, &r);
      cairo_rectangle(c, r.x, r.y, r.width, r.height);
    }
    cairo_clip(c);
  }
  cairo_set_source_rgb(c, ((src.solid >> 16) & 0xFF) / 255.0, ((src.solid >> 8) & 0xFF) / 255.0,
                       (src.solid & 0xFF) / 255.0);
  cairo_mask_surface(c, m.s, m.x, m.y);
  cairo_destroy(c);
}

void commit(DC* d, Mask& m, const BrushPixels& src, int rop) {
  cairo_surface_t* t = target(d);
  if (!t) return;
  if (cairo_surface_get_type(t) != CAIRO_SURFACE_TYPE_IMAGE) {
    commit_vector(d, t, m, src);
    return;
  }
  cairo_surface_flush(m.s);
  cairo_surface_flush(t);
  uint32_t* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(t));
  int stride = cairo_image_surface_get_stride(t) / 4;
  cairo_region_t* clip = effective_clip(d);
  cairo_rectangle_int_t box{m.x, m.y, m.w, m.h};
  /* a mask wholly inside the clip needs no copy of a clip of many parts */
  const bool innen = !clip || cairo_region_contains_rectangle(clip, &box) == CAIRO_REGION_OVERLAP_IN;
  cairo_region_t* area = innen ? cairo_region_create_rectangle(&box) : cairo_region_copy(clip);
  if (!innen) cairo_region_intersect_rectangle(area, &box);
  int n = cairo_region_num_rectangles(area);
  bool plain_copy = rop == R2_COPYPEN && src.o && src.o->brush_style == BS_SOLID;
  for (int i = 0; i < n; ++i) {
    cairo_rectangle_int_t c;
    cairo_region_get_rectangle(area, i, &c);
    for (int yy = c.y; yy < c.y + c.height; ++yy) {
      const unsigned char* mrow = m.data + (yy - m.y) * m.stride;
      uint32_t* row = px + yy * stride;
      for (int xx = c.x; xx < c.x + c.width; ++xx) {
        if (mrow[xx - m.x] < 128) continue;
        uint32_t p;
        if (plain_copy) {
          row[xx] = src.solid;
          continue;
        }
        if (!src.get(xx, yy, p)) continue;
        row[xx] = rop2_apply(rop, p, row[xx] & 0xFFFFFF);
      }
    }
  }
  cairo_region_destroy(area);
  cairo_surface_mark_dirty(t);
  touched(d, RECT{m.x, m.y, m.x + m.w, m.y + m.h});
}

/* The pen as a source. */
bool pen_pixels(DC* d, BrushPixels& bp, Object*& pen) {
  pen = obj(d->st.pen, K_PEN);
  if (!pen || pen->pen_style == PS_NULL) return false;
  static Object solid;
  solid.kind = K_BRUSH;
  solid.brush_style = BS_SOLID;
  bp.o = &solid;
  bp.d = d;
  COLORREF c = d->st.pen == GetStockObject(DC_PEN) ? d->st.dcpen : pen->color;
  bp.solid = px_of(resolve_color(c));
  return true;
}

int pen_width_dev(DC* d, Object* pen) {
  int w = scale_len_x(d, pen->pen_width);
  return w < 1 ? 1 : w;
}

/* Thin-line pattern of a pen style (on/off run lengths, in pixels). */
const std::vector<int>& dash_of(int style) {
  static const std::vector<int> none, dash{18, 6}, dot{3, 3}, dashdot{9, 6, 3, 6},
      dashdotdot{9, 3, 3, 3, 3, 3};
  switch (style) {
    case PS_DASH: return dash;
    case PS_DOT: return dot;
    case PS_DASHDOT: return dashdot;
    case PS_DASHDOTDOT: return dashdotdot;
  }
  return none;
}

/* A line from a to b in surface pixels, b left out, into the mask. The
** pixels are those of Bresenham's walk: with n the longer extent and m
** the shorter, step k (0 <= k < n) lies k pixels along the longer axis
** and floor((2km + n) / 2n) along the shorter one. That closed form lets
** the walk visit only the steps that fall inside the mask, so a line far
** longer than the mask costs no more than the mask. Dashed styles keep
** their phase in *phase (a step count, kept below the pattern's length). */
void thin_line(Mask& m, int x0, int y0, int x1, int y1, int style, int* phase) {
  const std::vector<int>& dash = dash_of(style);
  long long total = 0;
  for (int v : dash) total += v;
  const long long dx = std::llabs(static_cast<long long>(x1) - x0), dy = std::llabs(static_cast<long long>(y1) - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  const bool x_lang = dx >= dy;
  const long long n = x_lang ? dx : dy, kurz = x_lang ? dy : dx;
  if (n == 0) return;
  /* the steps whose place along the longer axis lies inside the mask */
  const long long a0 = x_lang ? x0 : y0, s = x_lang ? sx : sy;
  const long long von = x_lang ? m.x : m.y, bis = von + (x_lang ? m.w : m.h);
  long long lo = 0, hi = n;
  if (s > 0) {
    lo = std::max(lo, von - a0);
    hi = std::min(hi, bis - a0);
  } else {
    lo = std::max(lo, a0 - bis + 1);
    hi = std::min(hi, a0 - von + 1);
  }
  const long long start = total ? *phase : 0;
  for (long long k = lo; k < hi; ++k) {
    bool on = true;
    if (total) {
      const long long p = (start + k) % total;
      long long acc = 0;
      size_t i = 0;
      for (; i < dash.size(); ++i) {
        acc += dash[i];
        if (p < acc) break;
      }
      on = (i % 2) == 0;
    }
    if (!on) continue;
    /* 2km + n needs more than 64 bits for lines across the whole int range */
    const long long j = static_cast<long long>((static_cast<__int128>(2) * k * kurz + n) / (static_cast<__int128>(2) * n));
    const long long px = x0 + sx * (x_lang ? k : j), py = y0 + sy * (x_lang ? j : k);
    m.plot(static_cast<int>(px), static_cast<int>(py));
  }
  if (total) *phase = static_cast<int>((start + n) % total);
}

}  // namespace
bool gerade_linien(DC* d, const std::vector<POINT>& pts, bool closed, uint32_t farbe, const Object* pen, int w);
namespace {

/* Draws the polyline (surface coordinates) with the current pen. */
void stroke_poly(DC* d, const std::vector<POINT>& pts, bool closed) {
  if (pts.size() < 2) return;
  BrushPixels bp;
  Object* pen;
  if (!pen_pixels(d, bp, pen)) return;
  int w = pen_width_dev(d, pen);
  if (gerade_linien(d, pts, closed, bp.solid, pen, w)) return;
  int x0 = pts[0].x, y0 = pts[0].y, x1 = x0, y1 = y0;
  for (auto& p : pts) {
    x0 = std::min<int>(x0, p.x);
    y0 = std::min<int>(y0, p.y);
    x1 = std::max<int>(x1, p.x);
    y1 = std::max<int>(y1, p.y);
  }
  int pad = w + 1;
  Mask m;
  if (!m.init(static_cast<long long>(x0) - pad, static_cast<long long>(y0) - pad, static_cast<long long>(x1) + pad + 1,
              static_cast<long long>(y1) + pad + 1, d))
    return;
  if (w <= 1) {
    int phase = 0;
    for (size_t i = 0; i + 1 < pts.size(); ++i)
      thin_line(m, pts[i].x, pts[i].y, pts[i + 1].x, pts[i + 1].y, pen->pen_style, &phase);
    if (closed) thin_line(m, pts.back().x, pts.back().y, pts[0].x, pts[0].y, pen->pen_style, &phase);
  } else {
    cairo_t* cr = m.cr();
    cairo_set_line_width(cr, w);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(cr, pts[0].x + 0.5, pts[0].y + 0.5);
    for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].x + 0.5, pts[i].y + 0.5);
    if (closed) cairo_close_path(cr);
    cairo_stroke(cr);
    cairo_destroy(cr);
  }
  commit(d, m, bp, d->st.rop2);
}

/* Fills a path made by fn (surface coordinates) with the brush. */
template <class F>
void fill_shape(DC* d, HBRUSH brush, int x0, int y0, int x1, int y1, int rule, F fn, int rop) {
  BrushPixels bp;
  if (!brush_pixels(d, brush, bp)) return;
  Mask m;
  if (!m.init(x0, y0, x1, y1, d)) return;
  cairo_t* cr = m.cr();
  cairo_set_fill_rule(cr, rule == WINDING ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
  fn(cr);
  cairo_fill(cr);
  cairo_destroy(cr);
  commit(d, m, bp, rop);
}

/* Strokes a path made by fn with the pen (width >= 1, centred on the path
** through pixel centres). */
template <class F>
void stroke_shape(DC* d, int x0, int y0, int x1, int y1, F fn) {
  BrushPixels bp;
  Object* pen;
  if (!pen_pixels(d, bp, pen)) return;
  int w = pen_width_dev(d, pen);
  Mask m;
  if (!m.init(x0 - w, y0 - w, x1 + w, y1 + w, d)) return;
  cairo_t* cr = m.cr();
  cairo_set_line_width(cr, w);
  const std::vector<int>& dash = dash_of(pen->pen_style);
  if (!dash.empty() && w == 1) {
    std::vector<double> dd(dash.begin(), dash.end());
    cairo_set_dash(cr, dd.data(), static_cast<int>(dd.size()), 0);
  }
  fn(cr);
  cairo_stroke(cr);
  cairo_destroy(cr);
  commit(d, m, bp, d->st.rop2);
}

struct Box {
  int l, t, r, b;
};
Box surface_box(DC* d, int l, int t, int r, int b) {
  POINT a = to_surface(d, l, t), c = to_surface(d, r, b);
  Box x{std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x), std::max(a.y, c.y)};
  return x;
}

void ellipse_path(cairo_t* cr, double l, double t, double r, double b) {
  double w = r - l, h = b - t;
  if (w <= 0 || h <= 0) return;
  cairo_save(cr);
  cairo_translate(cr, l + w / 2, t + h / 2);
  cairo_scale(cr, w / 2, h / 2);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
}

void round_rect_path(cairo_t* cr, double l, double t, double r, double b, double ew, double eh) {
  ew = std::min(ew, r - l);
  eh = std::min(eh, b - t);
  if (ew < 1 || eh < 1) {
    cairo_rectangle(cr, l, t, r - l, b - t);
    return;
  }
  double rx = ew / 2, ry = eh / 2;
  auto corner = [&](double cx, double cy, double a0) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, a0, a0 + M_PI / 2);
    cairo_restore(cr);
  };
  cairo_new_sub_path(cr);
  corner(r - rx, t + ry, -M_PI / 2);
  corner(r - rx, b - ry, 0);
  corner(l + rx, b - ry, M_PI / 2);
  corner(l + rx, t + ry, M_PI);
  cairo_close_path(cr);
}

/* Arc / chord / pie: the part of the ellipse from the radial through
** (xs, ys) counter-clockwise to the radial through (xe, ye). kind 0 arc,
** 1 chord, 2 pie. */
void arc_path(cairo_t* cr, double l, double t, double r, double b, double xs, double ys, double xe,
              double ye, int kind) {
  double cx = (l + r) / 2, cy = (t + b) / 2, rx = (r - l) / 2, ry = (b - t) / 2;
  if (rx <= 0 || ry <= 0) return;
  double a0 = std::atan2((ys - cy) / ry, (xs - cx) / rx);
  double a1 = std::atan2((ye - cy) / ry, (xe - cx) / rx);
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  if (kind == 2) cairo_move_to(cr, 0, 0);
  cairo_arc_negative(cr, 0, 0, 1, a0, a1 == a0 ? a0 - 2 * M_PI : a1);
  if (kind != 0) cairo_close_path(cr);
  cairo_restore(cr);
}

}  // namespace

/* Brush as a Cairo source (window-layer helpers and blits); false for a null brush. */
bool set_brush_source(cairo_t* cr, DC* d, HBRUSH b) {
  Object* o = obj(b, K_BRUSH);
  if (!o || o->brush_style == BS_NULL) return false;
  COLORREF c = o->sys_color >= 0 ? sys_color(o->sys_color) : o->color;
  if (b == GetStockObject(DC_BRUSH)) c = d->st.dcbrush;
  if (o->brush_style == BS_SOLID || (o->brush_style == BS_PATTERN && !o->pattern)) {
    set_source(cr, c);
    return true;
  }
  /* Hatched and pattern brushes: an 8x8 (or bitmap-sized) tile. */
  BrushPixels bp;
  brush_pixels(d, b, bp);
  int pw = o->brush_style == BS_HATCHED ? 8 : bp.pw, ph = o->brush_style == BS_HATCHED ? 8 : bp.ph;
  cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
  uint32_t* tp = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(tile));
  int ts = cairo_image_surface_get_stride(tile) / 4;
  int ox = d->origin.x + d->st.brushorg.x, oy = d->origin.y + d->st.brushorg.y;
  for (int y = 0; y < ph; ++y)
    for (int x = 0; x < pw; ++x) {
      uint32_t v;
      tp[y * ts + x] = bp.get(x + ox, y + oy, v) ? (0xFF000000u | v) : 0;
    }
  cairo_surface_mark_dirty(tile);
  cairo_pattern_t* pat = cairo_pattern_create_for_surface(tile);
  cairo_pattern_set_extend(pat, CAIRO_EXTEND_REPEAT);
  cairo_matrix_t mtx;
  cairo_matrix_init_translate(&mtx, -ox, -oy);
  cairo_pattern_set_matrix(pat, &mtx);
  cairo_pattern_set_filter(pat, CAIRO_FILTER_NEAREST);
  cairo_set_source(cr, pat);
  cairo_pattern_destroy(pat);
  cairo_surface_destroy(tile);
  return true;
}

/* Fills surface rectangle r with brush b (the copy operation), clipped. */
/* Writes straight into the pixels of a 32-bit image surface: malen(row, a)
** is called for every part a of r inside the clip region with the first
** pixel of each of a's rows, and the parts are marked as changed. False
** when the surface is of another kind (the caller draws through cairo). */
template <class F>
bool pixel_teile(DC* d, const RECT& r, F malen) {
  cairo_surface_t* s = target(d);
  if (!s || cairo_surface_get_type(s) != CAIRO_SURFACE_TYPE_IMAGE) return false;
  const cairo_format_t f = cairo_image_surface_get_format(s);
  if (f != CAIRO_FORMAT_ARGB32 && f != CAIRO_FORMAT_RGB24) return false;
  cairo_region_t* clip = effective_clip(d);
  if (clip && cairo_region_is_empty(clip)) return true;
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  if (!data) return false;
  const int stride = cairo_image_surface_get_stride(s);
  const RECT ganz{0, 0, cairo_image_surface_get_width(s), cairo_image_surface_get_height(s)};
  auto teil = [&](RECT a) {
    if (!IntersectRect(&a, &a, &ganz)) return;
    malen([&](int y) { return reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride) + a.left; }, a);
    cairo_surface_mark_dirty_rectangle(s, a.left, a.top, a.right - a.left, a.bottom - a.top);
  };
  if (!clip) {
    teil(r);
    return true;
  }
  /* The clip's rectangles come in bands from top to bottom (their lower
  ** edges never decrease): the first that reaches below r's top is found
  ** by halving, and the walk ends at the first that starts below r. A
  ** clip of many parts then costs a few steps per primitive, not all. */
  const int n = cairo_region_num_rectangles(clip);
  int lo = 0, hi = n;
  while (lo < hi) {
    const int mitte = (lo + hi) / 2;
    cairo_rectangle_int_t k;
    cairo_region_get_rectangle(clip, mitte, &k);
    if (k.y + k.height <= r.top) {
      lo = mitte + 1;
    } else {
      hi = mitte;
    }
  }
  for (int i = lo; i < n; ++i) {
    cairo_rectangle_int_t k;
    cairo_region_get_rectangle(clip, i, &k);
    if (k.y >= r.bottom) break;
    RECT a{k.x, k.y, k.x + k.width, k.y + k.height};
    if (IntersectRect(&a, &a, &r)) teil(a);
  }
  return true;
}

/* Whether pixel_teile can write into the surface of d. */
bool pixel_teile_vorab(DC* d) {
  cairo_surface_t* s = target(d);
  if (!s || cairo_surface_get_type(s) != CAIRO_SURFACE_TYPE_IMAGE) return false;
  const cairo_format_t f = cairo_image_surface_get_format(s);
  return f == CAIRO_FORMAT_ARGB32 || f == CAIRO_FORMAT_RGB24;
}


/* A thin solid line of horizontal and vertical segments in the copy mode
** straight into the pixels, each segment without its end point as
** thin_line draws it (status panes and box frames are drawn of such lines:
** no mask for each). False, with nothing drawn, for any other line or a
** surface of another kind. */
bool gerade_linien(DC* d, const std::vector<POINT>& pts, bool closed, uint32_t farbe, const Object* pen, int w) {
  if (w > 1 || pen->pen_style != PS_SOLID || d->st.rop2 != R2_COPYPEN || !pixel_teile_vorab(d)) return false;
  const size_t n = closed ? pts.size() : pts.size() - 1;
  for (size_t i = 0; i < n; ++i) {
    const POINT a = pts[i], b = pts[(i + 1) % pts.size()];
    if (a.x != b.x && a.y != b.y) return false;
  }
  for (size_t i = 0; i < n; ++i) {
    const POINT a = pts[i], b = pts[(i + 1) % pts.size()];
    RECT r;
    if (a.y == b.y) {
      r = a.x <= b.x ? RECT{a.x, a.y, b.x, a.y + 1} : RECT{b.x + 1, a.y, a.x + 1, a.y + 1};
    } else {
      r = a.y <= b.y ? RECT{a.x, a.y, a.x + 1, b.y} : RECT{a.x, b.y + 1, a.x + 1, a.y + 1};
    }
    if (IsRectEmpty(&r)) continue;
    pixel_teile(d, r, [&](auto zeile, const RECT& t) {
      for (int y = t.top; y < t.bottom; ++y) std::fill_n(zeile(y), static_cast<size_t>(t.right - t.left), farbe);
    });
    touched(d, r);
  }
  return true;
}


uint32_t pixel_von(COLORREF c) {
  return 0xFF000000u | (static_cast<uint32_t>(GetRValue(c)) << 16) | (static_cast<uint32_t>(GetGValue(c)) << 8) |
         GetBValue(c);
}

/* A solid colour written straight into the pixels (the pixels are those
** cairo gives an opaque colour on whole pixels): backgrounds are filled
** this way without a drawing context. */
bool fill_pixels(DC* d, const RECT& r, COLORREF c) {
  const uint32_t px = pixel_von(c);
  return pixel_teile(d, r, [&](auto zeile, const RECT& a) {
    /* the first row pixel by pixel, the others copied from it */
    uint32_t* erste = zeile(a.top);
    const size_t n = static_cast<size_t>(a.right - a.left);
    std::fill_n(erste, n, px);
    for (int y = a.top + 1; y < a.bottom; ++y) std::memcpy(zeile(y), erste, n * 4);
  });
}

/* The stripes of a gradient rectangle straight into the pixels: colour i
** for column box.left + i (horizontal) or row box.top + i (vertical). */
bool gradient_pixels(DC* d, const RECT& box, bool horiz, const std::vector<uint32_t>& farben) {
  return pixel_teile(d, box, [&](auto zeile, const RECT& a) {
    const size_t n = static_cast<size_t>(a.right - a.left);
    for (int y = a.top; y < a.bottom; ++y) {
      if (horiz) {
        std::memcpy(zeile(y), farben.data() + (a.left - box.left), n * 4);
      } else {
        std::fill_n(zeile(y), n, farben[static_cast<size_t>(y - box.top)]);
      }
    }
  });
}

/* A plain copy of w x h pixels of the 32-bit image src from (sx, sy) to
** the target's surface at (x, y), straight into the pixels through the
** clip: what the copy operation through cairo leaves (a source without
** alpha lands opaque). False, with nothing copied, when the source part
** leaves src or either surface is of another kind. */
bool copy_pixels(DC* d, int x, int y, int w, int h, cairo_surface_t* src, int sx, int sy) {
  if (cairo_surface_get_type(src) != CAIRO_SURFACE_TYPE_IMAGE || !pixel_teile_vorab(d)) return false;
  const cairo_format_t fq = cairo_image_surface_get_format(src);
  const cairo_format_t fz = cairo_image_surface_get_format(target(d));
  if (fq != CAIRO_FORMAT_RGB24 && !(fq == CAIRO_FORMAT_ARGB32 && fz == CAIRO_FORMAT_ARGB32)) return false;
  if (sx < 0 || sy < 0 || sx + w > cairo_image_surface_get_width(src) || sy + h > cairo_image_surface_get_height(src)) {
    return false;
  }
  cairo_surface_flush(src);
  const unsigned char* daten = cairo_image_surface_get_data(src);
  if (!daten) return false;
  const int schritt = cairo_image_surface_get_stride(src);
  const uint32_t deckend = fq == CAIRO_FORMAT_RGB24 && fz == CAIRO_FORMAT_ARGB32 ? 0xFF000000u : 0;
  return pixel_teile(d, RECT{x, y, x + w, y + h}, [&](auto zeile, const RECT& a) {
    const size_t n = static_cast<size_t>(a.right - a.left);
    for (int yy = a.top; yy < a.bottom; ++yy) {
      const uint32_t* q = reinterpret_cast<const uint32_t*>(daten + static_cast<size_t>(sy + yy - y) * schritt) +
                          (sx + a.left - x);
      uint32_t* z = zeile(yy);
      if (deckend) {
        for (size_t i = 0; i < n; ++i) z[i] = q[i] | deckend;
      } else {
        std::memcpy(z, q, n * 4);
      }
    }
  });
}

/* The pixels of a gradient triangle as last computed, row by row as the
** paints reach them: a window's background is the same triangles paint
** after paint, and a repaint of a few cells copies those cells instead of
** weighting every pixel again. 0 marks a pixel outside the triangle (a
** computed one is opaque). */
namespace {

struct Dreieck {
  POINT p[3]{};
  COLOR16 farbe[3][3]{};
  RECT box{};
  std::vector<uint32_t> pixel;
  /* per row: computed, and the columns from von up to bis inside (a
  ** triangle meets a row in one run) */
  struct Zeile {
    bool da = false;
    int von = 0, bis = 0;
  };
  std::vector<Zeile> zeilen;
  unsigned long long benutzt = 0;
};

/* The triangle's entry (made or taken over from the least used), or null
** for one too large to keep. */
Dreieck* dreieck_eintrag(const POINT* p, const TRIVERTEX* const* t, const RECT& box) {
  thread_local Dreieck eintraege[4];
  thread_local unsigned long long uhr = 0;
  const long long w = box.right - box.left, h = box.bottom - box.top;
  if (w <= 0 || h <= 0 || w * h > (1LL << 21)) return nullptr;
  Dreieck* alt = &eintraege[0];
  for (Dreieck& e : eintraege) {
    bool gleich = std::memcmp(&e.box, &box, sizeof box) == 0 && !e.pixel.empty();
    for (int i = 0; i < 3 && gleich; ++i) {
      gleich = e.p[i].x == p[i].x && e.p[i].y == p[i].y && e.farbe[i][0] == t[i]->Red && e.farbe[i][1] == t[i]->Green &&
               e.farbe[i][2] == t[i]->Blue;
    }
    if (gleich) {
      e.benutzt = ++uhr;
      return &e;
    }
    if (e.benutzt < alt->benutzt) alt = &e;
  }
  Dreieck& e = *alt;
  for (int i = 0; i < 3; ++i) {
    e.p[i] = p[i];
    e.farbe[i][0] = t[i]->Red;
    e.farbe[i][1] = t[i]->Green;
    e.farbe[i][2] = t[i]->Blue;
  }
  e.box = box;
  e.pixel.assign(static_cast<size_t>(w * h), 0);
  e.zeilen.assign(static_cast<size_t>(h), Dreieck::Zeile{});
  e.benutzt = ++uhr;
  return &e;
}

}  // namespace

/* A gradient triangle straight into the pixels, only where the clip lets
** it draw (a repaint of a few cells computes those cells, not the
** triangle's bounding box): each pixel centre inside the triangle gets the
** colours of the corners weighted by its barycentric coordinates; pixels
** outside keep what they hold. The rows are kept (dreieck_eintrag) for the
** next paint of the same triangle. False when the surface is of another
** kind. */
bool dreieck_pixels(DC* d, const POINT* p, const TRIVERTEX* const* t, const RECT& box) {
  const double den = static_cast<double>(p[1].y - p[2].y) * (p[0].x - p[2].x) +
                     static_cast<double>(p[2].x - p[1].x) * (p[0].y - p[2].y);
  if (den == 0) return target(d) && cairo_surface_get_type(target(d)) == CAIRO_SURFACE_TYPE_IMAGE;
  if (!pixel_teile_vorab(d)) return false;
  /* the weights are affine in the pixel centre: w = wx * x + wy * y + w0 */
  const double ax = (p[1].y - p[2].y) / den, ay = (p[2].x - p[1].x) / den;
  const double a0 = -(ax * p[2].x + ay * p[2].y);
  const double bx = (p[2].y - p[0].y) / den, by = (p[0].x - p[2].x) / den;
  const double b0 = -(bx * p[2].x + by * p[2].y);
  double farbe[3][3]; /* channel k of corner i */
  for (int i = 0; i < 3; ++i) {
    farbe[i][0] = t[i]->Red / 256.0;
    farbe[i][1] = t[i]->Green / 256.0;
    farbe[i][2] = t[i]->Blue / 256.0;
  }
  /* the colour of the pixel at (x, y), 0 outside the triangle */
  auto pixel = [&](int x, int y) -> uint32_t {
    const double px = x + 0.5, py = y + 0.5;
    const double wa = ax * px + ay * py + a0, wb = bx * px + by * py + b0, wc = 1 - wa - wb;
    if (wa < -1e-9 || wb < -1e-9 || wc < -1e-9) return 0;
    uint32_t out = 0xFF000000u;
    for (int k = 0; k < 3; ++k) {
      const double vv = wa * farbe[0][k] + wb * farbe[1][k] + wc * farbe[2][k];
      out |= static_cast<uint32_t>(std::clamp(vv, 0.0, 255.0)) << (16 - 8 * k);
    }
    return out;
  };
  /* the columns of a row where all three weights may be at least zero,
  ** a pixel wider on each side (pixel() decides each one) */
  const double cx = -(ax + bx);
  auto spanne = [&](int y, int& von, int& bis) {
    const double py = y + 0.5;
    double lo = -1e300, hi = 1e300;
    auto grenze = [&](double steigung, double wert) { /* steigung * px + wert >= -1e-9 */
      if (steigung > 0) {
        lo = std::max(lo, (-1e-9 - wert) / steigung);
      } else if (steigung < 0) {
        hi = std::min(hi, (-1e-9 - wert) / steigung);
      } else if (wert < -1e-9) {
        lo = 1e300;
      }
    };
    grenze(ax, ay * py + a0);
    grenze(bx, by * py + b0);
    grenze(cx, 1 - (ay * py + a0) - (by * py + b0));
    if (lo > hi) {
      bis = von;
      return;
    }
    von = static_cast<int>(std::max<double>(von, std::floor(lo - 0.5) - 1));
    bis = static_cast<int>(std::min<double>(bis, std::ceil(hi - 0.5) + 2));
  };
  Dreieck* e = dreieck_eintrag(p, t, box);
  if (!e) {
    return pixel_teile(d, box, [&](auto zeile, const RECT& a) {
      for (int y = a.top; y < a.bottom; ++y) {
        uint32_t* z = zeile(y);
        int von = a.left, bis = a.right;
        spanne(y, von, bis);
        for (int x = von; x < bis; ++x) {
          if (const uint32_t c = pixel(x, y)) z[x - a.left] = c;
        }
      }
    });
  }
  const size_t breite = static_cast<size_t>(box.right - box.left);
  return pixel_teile(d, box, [&](auto zeile, const RECT& a) {
    for (int y = a.top; y < a.bottom; ++y) {
      uint32_t* gemerkt = e->pixel.data() + static_cast<size_t>(y - box.top) * breite;
      Dreieck::Zeile& zl = e->zeilen[static_cast<size_t>(y - box.top)];
      if (!zl.da) {
        int von = box.left, bis = box.right;
        spanne(y, von, bis);
        zl.von = bis;
        zl.bis = von;
        for (int x = von; x < bis; ++x) {
          const uint32_t c = pixel(x, y);
          gemerkt[x - box.left] = c;
          if (c) {
            zl.von = std::min(zl.von, x);
            zl.bis = std::max(zl.bis, x + 1);
          }
        }
        zl.da = true;
      }
      /* the run inside the triangle, where it meets a */
      const int von = std::max(zl.von, static_cast<int>(a.left)), bis = std::min(zl.bis, static_cast<int>(a.right));
      uint32_t* z = zeile(y);
      for (int x = von; x < bis; ++x) {
        if (const uint32_t c = gemerkt[x - box.left]) z[x - a.left] = c;
      }
    }
  });
}

void fill_surface_rect(DC* d, const RECT& r, HBRUSH b) {
  if (IsRectEmpty(&r)) return;
  Object* o = obj(b, K_BRUSH);
  if (o && o->brush_style == BS_SOLID) {
    COLORREF c = o->sys_color >= 0 ? sys_color(o->sys_color) : o->color;
    if (b == GetStockObject(DC_BRUSH)) c = d->st.dcbrush;
    if (fill_pixels(d, r, c)) {
      touched(d, r);
      return;
    }
  }
  cairo_t* cr = begin_cairo(d, &r);
  if (!cr) return;
  if (set_brush_source(cr, d, b)) {
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
    cairo_fill(cr);
  }
  cairo_destroy(cr);
  touched(d, r);
}

void fill_surface_color(DC* d, const RECT& r, COLORREF c) {
  if (IsRectEmpty(&r)) return;
  if (fill_pixels(d, r, c)) {
    touched(d, r);
    return;
  }
  cairo_t* cr = begin_cairo(d, &r);
  if (!cr) return;
  set_source(cr, c);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
  cairo_fill(cr);
  cairo_destroy(cr);
  touched(d, r);
}

/* Applies the rop to every pixel of surface rectangle r (brush source). */
void rop_surface_rect(DC* d, const RECT& r, HBRUSH b, int rop) {
  BrushPixels bp;
  if (rop == R2_NOT || rop == R2_BLACK || rop == R2_WHITE || rop == R2_NOP) {
    static Object solid;
    solid.kind = K_BRUSH;
    bp.o = &solid;
    bp.d = d;
  } else if (!brush_pixels(d, b, bp)) {
    return;
  }
  Mask m;
  if (!m.init(r.left, r.top, r.right, r.bottom, d)) return;
  std::memset(m.data, 255, static_cast<size_t>(m.stride) * m.h);
  cairo_surface_mark_dirty(m.s);
  commit(d, m, bp, rop);
}

}  // namespace gdi

using namespace gdi;

/* ---------------------------------------------------------------- lines */

BOOL MoveToEx(HDC h, int x, int y, POINT* old) {
  DC* d = dc_of(h);
  if (!d) return FALSE;
  if (old) *old = d->st.cur;
  d->st.cur = POINT{x, y};
  return TRUE;
}
BOOL GetCurrentPositionEx(HDC h, POINT* out) {
  DC* d = dc_of(h);
  if (!d || !out) return FALSE;
  *out = d->st.cur;
  return TRUE;
}
BOOL LineTo(HDC h, int x, int y) {
  DC* d = dc_of(h);
  if (!d) return FALSE;
  std::vector<POINT> p{to_surface(d, d->st.cur.x, d->st.cur.y), to_surface(d, x, y)};
  stroke_poly(d, p, false);
  d->st.cur = POINT{x, y};
  return TRUE;
}
BOOL Polyline(HDC h, const POINT* pts, int n) {
  DC* d = dc_of(h);
  if (!d || !pts || n < 2) return FALSE;
  std::vector<POINT> p;
  for (int i = 0; i < n; ++i) p.push_back(to_surface(d, pts[i].x, pts[i].y));
  stroke_poly(d, p, false);
  return TRUE;
}
BOOL PolylineTo(HDC h, const POINT* pts, DWORD n) {
  DC* d = dc_of(h);
  if (!d || !pts || n < 1) return FALSE;
  std::vector<POINT> p{to_surface(d, d->st.cur.x, d->st.cur.y)};
  for (DWORD i = 0; i < n; ++i) p.push_back(to_surface(d, pts[i].x, pts[i].y));
  stroke_poly(d, p, false);
  d->st.cur = pts[n - 1];
  return TRUE;
}

/* ---------------------------------------------------------------- shapes */

BOOL Rectangle(HDC h, int l, int t, int r, int b) {
  DC* d = dc_of(h);
  if (!d) return FALSE;
  Box x = surface_box(d, l, t, r, b);
  Object* pen = obj(d->st.pen, K_PEN);
  bool nopen = !pen || pen->pen_style == PS_NULL;
  /* Without a pen the filled area is one pixel smaller on the right and bottom. */
  RECT in{x.l, x.t, nopen ? x.r - 1 : x.r, nopen ? x.b - 1 : x.b};
  if (d->st.rop2 == R2_COPYPEN) fill_surface_rect(d, in, d->st.brush);
  else rop_surface_rect(d, in, d->st.brush, d->st.rop2);
  if (nopen || x.r - x.l < 1 || x.b - x.t < 1) return TRUE;
  int w = pen_width_dev(d, pen);
  if (w <= 1 || pen->pen_style != PS_SOLID) {
    std::vector<POINT> p{{x.l, x.t}, {x.r - 1, x.t}, {x.r - 1, x.b - 1}, {x.l, x.b - 1}};
    if (w <= 1) {
      stroke_poly(d, p, true);
      return TRUE;
    }
  }
  /* Wide solid pen: a frame of width w, inside the box for PS_INSIDEFRAME,
  ** else centred on the outline. */
  int o = pen->pen_style == PS_INSIDEFRAME ? 0 : (w - 1) / 2;
  BrushPixels bp;
  Object* pp;
  pen_pixels(d, bp, pp);
  Mask m;
  if (!m.init(x.l - o, x.t - o, x.r + o + 1, x.b + o + 1, d)) return TRUE;
  cairo_t* cr = m.cr();
  cairo_rectangle(cr, x.l - o, x.t - o, x.r - x.l + 2 * o, x.b - x.t + 2 * o);
  cairo_rectangle(cr, x.l - o + w, x.t - o + w, std::max(0, x.r - x.l + 2 * o - 2 * w),
                  std::max(0, x.b - x.t + 2 * o - 2 * w));
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_fill(cr);
  cairo_destroy(cr);
  commit(d, m, bp, d->st.rop2);
  return TRUE;
}

BOOL RoundRect(HDC h, int l, int t, int r, int b, int ew, int eh) {
  DC* d = dc_of(h);
  if (!d) return FALSE;
  Box x = surface_box(d, l, t, r, b);
  double sw = scale_len_x(d, ew), sh = scale_len_y(d, eh);
  fill_shape(d, d->st.brush, x.l, x.t, x.r, x.b, ALTERNATE,
             [&](cairo_t* cr) { round_rect_path(cr, x.l, x.t, x.r, x.b, sw, sh); }, d->st.rop2);
  stroke_shape(d, x.l, x.t, x.r, x.b, [&](cairo_t* cr) {
    round_rect_path(cr, x.l + 0.5, x.t + 0.5, x.r - 0.5, x.b - 0.5, sw, sh);
  });
  return TRUE;
}

BOOL Ellipse(HDC h, int l, int t, int r, int b) {
  DC* d = dc_of(h);
  if (!d) return FALSE;
  Box x = surface_box(d, l, t, r, b);
  fill_shape(d, d->st.brush, x.l, x.t, x.r, x.b, ALTERNATE,
             [&](cairo_t* cr) { ellipse_path(cr, x.l, x.t, x.r, x.b); }, d->st.rop2);
  stroke_shape(d, x.l, x.t, x.r, x.b,
               [&](cairo_t* cr) { ellipse_path(cr, x.l + 0.5, x.t + 0.5, x.r - 0.5, x.b - 0.5); });
  return TRUE;
}

static BOOL arc_common(HDC h, int l, int t, int r, int b, int xs, int ys, int xe, int ye, int kind) {
  DC* d = dc_of(h);
  if (!d) return FALSE;
  Box x = surface_box(d, l, t, r, b);
  POINT s = to_surface(d, xs, ys), e = to_surface(d, xe, ye);
  if (kind != 0)
    fill_shape(d, d->st.brush, x.l, x.t, x.r, x.b, ALTERNATE, [&](cairo_t* cr) {
      arc_path(cr, x.l, x.t, x.r, x.b, s.x, s.y, e.x, e.y, kind);
    }, d->st.rop2);
  stroke_shape(d, x.l, x.t, x.r, x.b, [&](cairo_t* cr) {
    arc_path(cr, x.l + 0.5, x.t + 0.5, x.r - 0.5, x.b - 0.5, s.x, s.y, e.x, e.y, kind);
  });
  return TRUE;
}
BOOL Arc(HDC h, int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
  return arc_common(h, l, t, r, b, xs, ys, xe, ye, 0);
}
BOOL Chord(HDC h, int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
  return arc_common(h, l, t, r, b, xs, ys, xe, ye, 1);
}
BOOL Pie(HDC h, int l, int t, int r, int b, int xs, int ys, int xe, int ye) {
  return arc_common(h, l, t, r, b, xs, ys, xe, ye, 2);
}

BOOL PolyPolygon(HDC h, const POINT* pts, const INT* counts, int polygons) {
  DC* d = dc_of(h);
  if (!d || !pts || !counts) return FALSE;
  std::vector<std::vector<POINT>> polys;
  int x0 = INT32_MAX, y0 = INT32_MAX, x1 = INT32_MIN, y1 = INT32_MIN;
  const POINT* p = pts;
  for (int k = 0; k < polygons; ++k) {
    std::vector<POINT> v;
    for (int i = 0; i < counts[k]; ++i) {
      POINT s = to_surface(d, p[i].x, p[i].y);
      v.push_back(s);
      x0 = std::min<int>(x0, s.x);
      y0 = std::min<int>(y0, s.y);
      x1 = std::max<int>(x1, s.x);
      y1 = std::max<int>(y1, s.y);
    }
    p += counts[k];
    if (v.size() >= 2) polys.push_back(std::move(v));
  }
  if (polys.empty()) return FALSE;
  fill_shape(d, d->st.brush, x0, y0, x1 + 1, y1 + 1, d->st.polyfill, [&](cairo_t* cr) {
    for (auto& v : polys) {
      cairo_move_to(cr, v[0].x + 0.5, v[0].y + 0.5);
      for (size_t i = 1; i < v.size(); ++i) cairo_line_to(cr, v[i].x + 0.5, v[i].y + 0.5);
      cairo_close_path(cr);
    }
  }, d->st.rop2);
  for (auto& v : polys) stroke_poly(d, v, true);
  return TRUE;
}
BOOL Polygon(HDC h, const POINT* pts, int n) {
  INT c = n;
  return PolyPolygon(h, pts, &c, 1);
}

int FillRect(HDC h, const RECT* r, HBRUSH b) {
  DC* d = dc_of(h);
  if (!d || !r) return 0;
  if (reinterpret_cast<uintptr_t>(b) <= 29 + 1 && reinterpret_cast<uintptr_t>(b) > 0) {
    /* A system colour index + 1, as class backgrounds may give it. */
    Box x = surface_box(d, r->left, r->top, r->right, r->bottom);
    fill_surface_color(d, RECT{x.l, x.t, x.r, x.b},
                       sys_color(static_cast<int>(reinterpret_cast<uintptr_t>(b)) - 1));
    return 1;
  }
  if (!obj(b, K_BRUSH)) return 0;
  Box x = surface_box(d, r->left, r->top, r->right, r->bottom);
  fill_surface_rect(d, RECT{x.l, x.t, x.r, x.b}, b);
  return 1;
}

int FrameRect(HDC h, const RECT* r, HBRUSH b) {
  DC* d = dc_of(h);
  if (!d || !r || !obj(b, K_BRUSH)) return 0;
  Box x = surface_box(d, r->left, r->top, r->right, r->bottom);
  if (x.r <= x.l || x.b <= x.t) return 1;
  fill_surface_rect(d, RECT{x.l, x.t, x.r, x.t + 1}, b);
  fill_surface_rect(d, RECT{x.l, x.b - 1, x.r, x.b}, b);
  fill_surface_rect(d, RECT{x.l, x.t + 1, x.l + 1, x.b - 1}, b);
  fill_surface_rect(d, RECT{x.r - 1, x.t + 1, x.r, x.b - 1}, b);
  return 1;
}

BOOL InvertRect(HDC h, const RECT* r) {
  DC* d = dc_of(h);
  if (!d || !r) return FALSE;
  Box x = surface_box(d, r->left, r->top, r->right, r->bottom);
  rop_surface_rect(d, RECT{x.l, x.t, x.r, x.b}, nullptr, R2_NOT);
  return TRUE;
}

BOOL DrawFocusRect(HDC h, const RECT* r) {
  DC* d = dc_of(h);
  if (!d || !r) return FALSE;
  Box x = surface_box(d, r->left, r->top, r->right, r->bottom);
  if (x.r - x.l < 1 || x.b - x.t < 1) return TRUE;
  /* Every other pixel of the outline, inverted (XOR), so that a second call
  ** restores the pixels. */
  Mask m;
  if (!m.init(x.l, x.t, x.r, x.b, d)) return TRUE;
  for (int xx = x.l; xx < x.r; ++xx) {
    if (((xx - x.l) & 1) == 0) {
      m.plot(xx, x.t);
      m.plot(xx, x.b - 1);
    }
  }
  for (int yy = x.t + 1; yy < x.b - 1; ++yy) {
    if (((yy - x.t) & 1) == 0) {
      m.plot(x.l, yy);
      m.plot(x.r - 1, yy);
    }
  }
  cairo_surface_mark_dirty(m.s);
  static Object solid;
  solid.kind = K_BRUSH;
  BrushPixels bp;
  bp.o = &solid;
  bp.d = d;
  bp.solid = 0xFFFFFF;
  commit(d, m, bp, R2_XORPEN);
  return TRUE;
}

/* ---------------------------------------------------------------- 3D edges */

BOOL DrawEdge(HDC h, RECT* rc, UINT edge, UINT flags) {
  DC* d = dc_of(h);
  if (!d || !rc) return FALSE;
  RECT r = *rc;
  COLORREF light = sys_color(22), hilite = sys_color(20), shadow = sys_color(16), dark = sys_color(21);
  struct Pair {
    COLORREF tl, br;
  };
  auto line = [&](const RECT& x, COLORREF c) {
    Box b = surface_box(d, x.left, x.top, x.right, x.bottom);
    fill_surface_color(d, RECT{b.l, b.t, b.r, b.b}, c);
  };
  auto ring = [&](Pair p) {
    if (r.right - r.left < 1 || r.bottom - r.top < 1) return;
    if (flags & BF_TOP) line(RECT{r.left, r.top, r.right - ((flags & BF_RIGHT) ? 1 : 0), r.top + 1}, p.tl);
    if (flags & BF_LEFT) line(RECT{r.left, r.top, r.left + 1, r.bottom - ((flags & BF_BOTTOM) ? 1 : 0)}, p.tl);
    if (flags & BF_BOTTOM) line(RECT{r.left, r.bottom - 1, r.right, r.bottom}, p.br);
    if (flags & BF_RIGHT) line(RECT{r.right - 1, r.top, r.right, r.bottom}, p.br);
    if (flags & BF_LEFT) ++r.left;
    if (flags & BF_TOP) ++r.top;
    if (flags & BF_RIGHT) --r.right;
    if (flags & BF_BOTTOM) --r.bottom;
  };
  bool mono = flags & BF_MONO, flat = flags & BF_FLAT;
  UINT outer = edge & 0x3, inner = edge & 0xC;
  if (mono) {
    if (outer) ring({sys_color(6), sys_color(6)});
    if (inner) ring({sys_color(5), sys_color(5)});
  } else if (flat) {
    if (outer) ring({shadow, shadow});
    if (inner) ring({sys_color(15), sys_color(15)});
  } else {
    bool soft = flags & BF_SOFT;
    if (outer == BDR_RAISEDOUTER) ring({soft ? hilite : light, dark});
    else if (outer == BDR_SUNKENOUTER) ring({shadow, hilite});
    if (inner == BDR_RAISEDINNER) ring({soft ? light : hilite, shadow});
    else if (inner == BDR_SUNKENINNER) ring({dark, light});
  }
  if (flags & BF_MIDDLE) line(r, sys_color(15));
  if (flags & BF_ADJUST) *rc = r;
  return TRUE;
}

BOOL DrawFrameControl(HDC h, RECT* rc, UINT type, UINT state) {
  DC* d = dc_of(h);
  if (!d || !rc) return FALSE;
  RECT r = *rc;
  bool pushed = state & DFCS_PUSHED, inactive = state & DFCS_INACTIVE;
  COLORREF ink = inactive ? sys_color(16) : sys_color(18);
  auto fill = [&](int l, int t, int rr, int b, COLORREF c) {
    Box x = surface_box(d, l, t, rr, b);
    fill_surface_color(d, RECT{x.l, x.t, x.r, x.b}, c);
  };
  auto button = [&]() {
    RECT x = r;
    if (pushed) {
      DrawEdge(h, &x, EDGE_SUNKEN, BF_RECT | BF_ADJUST | BF_MIDDLE);
    } else {
      DrawEdge(h, &x, EDGE_RAISED, BF_RECT | BF_ADJUST | BF_MIDDLE);
    }
  };
  int w = r.right - r.left, hh = r.bottom - r.top;
  int off = pushed ? 1 : 0;
  if (type == DFC_CAPTION) {
    button();
    int cx = r.left + w / 2 + off, cy = r.top + hh / 2 + off;
    auto draw_glyph = [&](COLORREF c, int dx, int dy) {
      int cx2 = cx + dx, cy2 = cy + dy;
      switch (state & 0xF) {
        case DFCS_CAPTIONCLOSE: {
          int s = std::max(3, std::min(w, hh) / 2 - 1);
          for (int i = 0; i < s; ++i) {
            int x0 = cx2 - s / 2 - 1 + i, y0 = cy2 - s / 2 + i - 1;
            fill(x0, y0, x0 + 2, y0 + 1, c);
            int x1 = cx2 + s / 2 - 1 - i;
            fill(x1, y0, x1 + 2, y0 + 1, c);
          }
          break;
        }
        case DFCS_CAPTIONMIN: fill(cx2 - 4, cy2 + 2, cx2 + 2, cy2 + 4, c); break;
        case DFCS_CAPTIONMAX:
          fill(cx2 - 5, cy2 - 5, cx2 + 4, cy2 - 3, c);
          fill(cx2 - 5, cy2 - 3, cx2 - 4, cy2 + 4, c);
          fill(cx2 + 3, cy2 - 3, cx2 + 4, cy2 + 4, c);
          fill(cx2 - 5, cy2 + 3, cx2 + 4, cy2 + 4, c);
          break;
        case DFCS_CAPTIONRESTORE:
          fill(cx2 - 3, cy2 - 5, cx2 + 4, cy2 - 3, c);
          fill(cx2 + 3, cy2 - 3, cx2 + 4, cy2 + 2, c);
          fill(cx2 - 3, cy2 - 3, cx2 - 2, cy2 - 2, c);
          fill(cx2 - 5, cy2 - 2, cx2 + 2, cy2, c);
          fill(cx2 - 5, cy2, cx2 - 4, cy2 + 4, c);
          fill(cx2 + 1, cy2, cx2 + 2, cy2 + 4, c);
          fill(cx2 - 5, cy2 + 3, cx2 + 2, cy2 + 4, c);
          break;
        case DFCS_CAPTIONHELP: fill(cx2 - 1, cy2 + 2, cx2 + 1, cy2 + 4, c); break;
      }
    };
    if (inactive) draw_glyph(sys_color(20), 1, 1);
    draw_glyph(ink, 0, 0);
    return TRUE;
  }
  if (type == DFC_SCROLL) {
    if ((state & 0xF) == DFCS_SCROLLSIZEGRIP) {
      fill(r.left, r.top, r.right, r.bottom, sys_color(15));
      int n = std::min(w, hh);
      for (int k = 0; k < 3; ++k)
        for (int j = 0; j < 3; ++j) {
          int o = 4 * k + j + 1;
          if (o >= n) continue;
          COLORREF c = j == 0 ? sys_color(20) : j == 1 ? sys_color(16) : sys_color(16);
          for (int i = 0; i < n - o; ++i) {
            int x = r.right - 1 - i, y = r.bottom - 1 - (n - o - 1 - i);
            fill(x, y, x + 1, y + 1, c);
          }
        }
      return TRUE;
    }
    button();
    int cx = r.left + w / 2 + off, cy = r.top + hh / 2 + off;
    int s = std::max(2, std::min(w, hh) / 4);
    auto tri = [&](COLORREF c, int dx, int dy) {
      for (int i = 0; i < s; ++i) {
        switch (state & 0xF) {
          case DFCS_SCROLLUP: fill(cx - i - 1 + dx, cy - s / 2 + i + dy, cx + i + dx, cy - s / 2 + i + 1 + dy, c); break;
          case DFCS_SCROLLDOWN: fill(cx - s + i + dx, cy - s / 2 + i + dy, cx + s - 1 - i + dx, cy - s / 2 + i + 1 + dy, c); break;
          case DFCS_SCROLLLEFT: fill(cx - s / 2 + i + dx, cy - i - 1 + dy, cx - s / 2 + i + 1 + dx, cy + i + dy, c); break;
          case DFCS_SCROLLRIGHT: fill(cx - s / 2 + i + dx, cy - s + i + dy, cx - s / 2 + i + 1 + dx, cy + s - 1 - i + dy, c); break;
        }
      }
    };
    if (inactive) tri(sys_color(20), 1, 1);
    tri(ink, 0, 0);
    return TRUE;
  }
  if (type == DFC_BUTTON) {
    if (state & DFCS_BUTTONPUSH) {
      button();
      return TRUE;
    }
    if ((state & 0xF) == DFCS_BUTTONRADIO) {
      /* The round radio button of the classic look, 12 x 12 pixels: an
      ** outer ring of shadow (upper left) and highlight (lower right), an
      ** inner ring of dark shadow and light, the window colour inside and a
      ** dot when checked. Pixels outside the circle stay as they are. */
      static const char* const kRadio[12] = {
          "....OOOO....", "..OOIIIIOO..", ".OIIWWWWIIO.", ".OIWWWWWWIO.", "OIWWWWWWWWIO", "OIWWWWWWWWIO",
          "OIWWWWWWWWIO", "OIWWWWWWWWIO", ".OIWWWWWWIO.", ".OIIWWWWIIO.", "..OOIIIIOO..", "....OOOO....",
      };
      static const char* const kDot[4] = {".XX.", "XXXX", "XXXX", ".XX."};
      int ox = r.left + (w - 12) / 2, oy = r.top + (hh - 12) / 2;
      COLORREF inside = (pushed || inactive) ? sys_color(15) : sys_color(5);
      for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
          char k = kRadio[y][x];
          bool upper_left = x + y < 11;
          COLORREF c = k == 'O' ? (upper_left ? sys_color(16) : sys_color(20))
                       : k == 'I' ? (upper_left ? sys_color(21) : sys_color(22))
                                  : inside;
          if (k == 'W' && (state & DFCS_CHECKED) && y >= 4 && y < 8 && x >= 4 && x < 8 && kDot[y - 4][x - 4] == 'X') c = ink;
          if (k != '.') fill(ox + x, oy + y, ox + x + 1, oy + y + 1, c);
        }
      return TRUE;
    }
    RECT x = r;
    DrawEdge(h, &x, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    fill(x.left, x.top, x.right, x.bottom, (pushed || inactive) ? sys_color(15) : sys_color(5));
    if (state & DFCS_CHECKED) {
      int cx = x.left + (x.right - x.left) / 2, cy = x.top + (x.bottom - x.top) / 2;
      {
        for (int i = 0; i < 7; ++i) {
          int xx = cx - 3 + i, yy = i < 3 ? cy - 1 + i : cy + 1 - (i - 2);
          fill(xx, yy, xx + 1, yy + 3, ink);
        }
      }
    }
    return TRUE;
  }
  return FALSE;
}

/* ---------------------------------------------------------------- pixels */

COLORREF GetPixel(HDC h, int x, int y) {
  DC* d = dc_of(h);
  if (!d) return CLR_INVALID;
  cairo_surface_t* s = target(d);
  if (!s || cairo_surface_get_type(s) != CAIRO_SURFACE_TYPE_IMAGE) return CLR_INVALID;
  POINT p = to_surface(d, x, y);
  cairo_region_t* e = effective_clip(d);
  if (p.x < 0 || p.y < 0 || p.x >= cairo_image_surface_get_width(s) ||
      p.y >= cairo_image_surface_get_height(s))
    return CLR_INVALID;
  if (e && !cairo_region_contains_point(e, p.x, p.y)) return CLR_INVALID;
  cairo_surface_flush(s);
  uint32_t v = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s) +
                                           p.y * cairo_image_surface_get_stride(s))[p.x];
  return colorref_of(v);
}

COLORREF SetPixel(HDC h, int x, int y, COLORREF c) {
  DC* d = dc_of(h);
  if (!d) return CLR_INVALID;
  cairo_surface_t* s = target(d);
  if (!s || cairo_surface_get_type(s) != CAIRO_SURFACE_TYPE_IMAGE) return CLR_INVALID;
  POINT p = to_surface(d, x, y);
  cairo_region_t* e = effective_clip(d);
  if (p.x < 0 || p.y < 0 || p.x >= cairo_image_surface_get_width(s) ||
      p.y >= cairo_image_surface_get_height(s))
    return CLR_INVALID;
  if (e && !cairo_region_contains_point(e, p.x, p.y)) return CLR_INVALID;
  cairo_surface_flush(s);
  c = resolve_color(c);
  reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s) +
                              p.y * cairo_image_surface_get_stride(s))[p.x] = px_of(c);
  cairo_surface_mark_dirty_rectangle(s, p.x, p.y, 1, 1);
  touched(d, RECT{p.x, p.y, p.x + 1, p.y + 1});
  return c;
}
BOOL SetPixelV(HDC h, int x, int y, COLORREF c) { return SetPixel(h, x, y, c) != CLR_INVALID; }

/* ---------------------------------------------------------------- gradients */

BOOL GradientFill(HDC h, TRIVERTEX* v, ULONG nv, void* mesh, ULONG nm, ULONG mode) {
  DC* d = dc_of(h);
  if (!d || !v || !mesh) return FALSE;
  auto col = [](const TRIVERTEX& t, int k) { return (k == 0 ? t.Red : k == 1 ? t.Green : t.Blue) / 256.0; };
  for (ULONG m = 0; m < nm; ++m) {
    if (mode == GRADIENT_FILL_TRIANGLE) {
      auto* tri = static_cast<GRADIENT_TRIANGLE*>(mesh) + m;
      if (tri->Vertex1 >= nv || tri->Vertex2 >= nv || tri->Vertex3 >= nv) return FALSE;
      const TRIVERTEX* t[3] = {&v[tri->Vertex1], &v[tri->Vertex2], &v[tri->Vertex3]};
      POINT p[3];
      for (int i = 0; i < 3; ++i) p[i] = to_surface(d, t[i]->x, t[i]->y);
      int x0 = std::min({p[0].x, p[1].x, p[2].x}), x1 = std::max({p[0].x, p[1].x, p[2].x});
      int y0 = std::min({p[0].y, p[1].y, p[2].y}), y1 = std::max({p[0].y, p[1].y, p[2].y});
      if (dreieck_pixels(d, p, t, RECT{x0, y0, x1 + 1, y1 + 1})) {
        touched(d, RECT{x0, y0, x1 + 1, y1 + 1});
        continue;
      }
      Mask mk;
      if (!mk.init(x0, y0, x1 + 1, y1 + 1, d)) continue;
      cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, mk.w, mk.h);
      uint32_t* ip = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(img));
      int is = cairo_image_surface_get_stride(img) / 4;
      double den = static_cast<double>(p[1].y - p[2].y) * (p[0].x - p[2].x) +
                   static_cast<double>(p[2].x - p[1].x) * (p[0].y - p[2].y);
      if (den == 0) {
        cairo_surface_destroy(img);
        continue;
      }
      for (int yy = 0; yy < mk.h; ++yy)
        for (int xx = 0; xx < mk.w; ++xx) {
          double px = mk.x + xx + 0.5, py = mk.y + yy + 0.5;
          double a = ((p[1].y - p[2].y) * (px - p[2].x) + (p[2].x - p[1].x) * (py - p[2].y)) / den;
          double b = ((p[2].y - p[0].y) * (px - p[2].x) + (p[0].x - p[2].x) * (py - p[2].y)) / den;
          double c = 1 - a - b;
          if (a < -1e-9 || b < -1e-9 || c < -1e-9) {
            ip[yy * is + xx] = 0;
            continue;
          }
          uint32_t out = 0xFF000000u;
          for (int k = 0; k < 3; ++k) {
            double vv = a * col(*t[0], k) + b * col(*t[1], k) + c * col(*t[2], k);
            out |= static_cast<uint32_t>(std::clamp(vv, 0.0, 255.0)) << (16 - 8 * k);
          }
          ip[yy * is + xx] = out;
        }
      cairo_surface_mark_dirty(img);
      cairo_t* cr = begin_cairo(d);
      if (cr) {
        cairo_set_source_surface(cr, img, mk.x, mk.y);
        cairo_paint(cr);
        cairo_destroy(cr);
      }
      cairo_surface_destroy(img);
      touched(d, RECT{mk.x, mk.y, mk.x + mk.w, mk.y + mk.h});
    } else {
      auto* gr = static_cast<GRADIENT_RECT*>(mesh) + m;
      if (gr->UpperLeft >= nv || gr->LowerRight >= nv) return FALSE;
      const TRIVERTEX &a = v[gr->UpperLeft], &b = v[gr->LowerRight];
      Box x = surface_box(d, a.x, a.y, b.x, b.y);
      bool horiz = mode == GRADIENT_FILL_RECT_H;
      bool swapped = horiz ? (to_surface(d, a.x, a.y).x > to_surface(d, b.x, b.y).x)
                           : (to_surface(d, a.x, a.y).y > to_surface(d, b.x, b.y).y);
      const TRIVERTEX &s = swapped ? b : a, &e = swapped ? a : b;
      int n = horiz ? x.r - x.l : x.b - x.t;
      if (n <= 0) continue;
      /* one stripe of one colour per column (row) */
      std::vector<COLORREF> farben(static_cast<size_t>(n));
      std::vector<uint32_t> pixel(static_cast<size_t>(n));
      for (int i = 0; i < n; ++i) {
        double f = n > 1 ? static_cast<double>(i) / (n - 1) : 0;
        int rr = static_cast<int>(col(s, 0) + (col(e, 0) - col(s, 0)) * f);
        int gg = static_cast<int>(col(s, 1) + (col(e, 1) - col(s, 1)) * f);
        int bb = static_cast<int>(col(s, 2) + (col(e, 2) - col(s, 2)) * f);
        farben[static_cast<size_t>(i)] = RGB(rr, gg, bb);
        pixel[static_cast<size_t>(i)] = pixel_von(farben[static_cast<size_t>(i)]);
      }
      const RECT box{x.l, x.t, x.r, x.b};
      if (!gradient_pixels(d, box, horiz, pixel)) {
        cairo_t* cr = begin_cairo(d);
        if (!cr) continue;
        for (int i = 0; i < n; ++i) {
          const COLORREF c = farben[static_cast<size_t>(i)];
          cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
          if (horiz) cairo_rectangle(cr, x.l + i, x.t, 1, x.b - x.t);
          else cairo_rectangle(cr, x.l, x.t + i, x.r - x.l, 1);
          cairo_fill(cr);
        }
        cairo_destroy(cr);
      }
      touched(d, box);
    }
  }
  return TRUE;
}

BOOL FloodFill(HDC h, int x, int y, COLORREF border) {
  DC* d = dc_of(h);
  if (!d) return FALSE;
  cairo_surface_t* s = target(d);
  if (!s || cairo_surface_get_type(s) != CAIRO_SURFACE_TYPE_IMAGE) return FALSE;
  cairo_surface_flush(s);
  int w = cairo_image_surface_get_width(s), hh = cairo_image_surface_get_height(s);
  uint32_t* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s));
  int stride = cairo_image_surface_get_stride(s) / 4;
  POINT p = to_surface(d, x, y);
  uint32_t bc = px_of(resolve_color(border));
  cairo_region_t* e = effective_clip(d);
  auto inside = [&](int xx, int yy) {
    return xx >= 0 && yy >= 0 && xx < w && yy < hh && (!e || cairo_region_contains_point(e, xx, yy));
  };
  if (!inside(p.x, p.y) || (px[p.y * stride + p.x] & 0xFFFFFF) == bc) return FALSE;
  Mask m;
  if (!m.init(0, 0, w, hh, d)) return FALSE;
  std::vector<POINT> stack{p};
  while (!stack.empty()) {
    POINT q = stack.back();
    stack.pop_back();
    if (!inside(q.x, q.y)) continue;
    unsigned char& mm = m.data[(q.y - m.y) * m.stride + (q.x - m.x)];
    if (mm || (px[q.y * stride + q.x] & 0xFFFFFF) == bc) continue;
    mm = 255;
    stack.push_back({q.x + 1, q.y});
    stack.push_back({q.x - 1, q.y});
    stack.push_back({q.x, q.y + 1});
    stack.push_back({q.x, q.y - 1});
  }
  cairo_surface_mark_dirty(m.s);
  BrushPixels bp;
  if (!brush_pixels(d, d->st.brush, bp)) return FALSE;
  commit(d, m, bp, R2_COPYPEN);
  return TRUE;
}

/* ---------------------------------------------------------------- regions on contexts */

BOOL FillRgn(HDC h, HRGN rgn, HBRUSH b) {
  DC* d = dc_of(h);
  cairo_region_t* r = region_of(rgn);
  if (!d || !r) return FALSE;
  int n = cairo_region_num_rectangles(r);
  for (int i = 0; i < n; ++i) {
    cairo_rectangle_int_t c;
    cairo_region_get_rectangle(r, i, &c);
    RECT x{c.x, c.y, c.x + c.width, c.y + c.height};
    FillRect(h, &x, b);
  }
  return TRUE;
}
BOOL PaintRgn(HDC h, HRGN rgn) {
  DC* d = dc_of(h);
  return d && FillRgn(h, rgn, d->st.brush);
}
BOOL InvertRgn(HDC h, HRGN rgn) {
  cairo_region_t* r = region_of(rgn);
  if (!dc_of(h) || !r) return FALSE;
  int n = cairo_region_num_rectangles(r);
  for (int i = 0; i < n; ++i) {
    cairo_rectangle_int_t c;
    cairo_region_get_rectangle(r, i, &c);
    RECT x{c.x, c.y, c.x + c.width, c.y + c.height};
    InvertRect(h, &x);
  }
  return TRUE;
}
BOOL FrameRgn(HDC h, HRGN rgn, HBRUSH b, int w, int hh) {
  cairo_region_t* r = region_of(rgn);
  if (!dc_of(h) || !r) return FALSE;
  /* The frame: the region less the region shrunk by w, h. */
  cairo_region_t* inner = cairo_region_copy(r);
  for (int dx = -w; dx <= w; dx += std::max(1, w))
    for (int dy = -hh; dy <= hh; dy += std::max(1, hh)) {
      cairo_region_t* s = cairo_region_copy(r);
      cairo_region_translate(s, dx, dy);
      cairo_region_intersect(inner, s);
      cairo_region_destroy(s);
    }
  cairo_region_t* frame = cairo_region_copy(r);
  cairo_region_subtract(frame, inner);
  int n = cairo_region_num_rectangles(frame);
  for (int i = 0; i < n; ++i) {
    cairo_rectangle_int_t c;
    cairo_region_get_rectangle(frame, i, &c);
    RECT x{c.x, c.y, c.x + c.width, c.y + c.height};
    FillRect(h, &x, b);
  }
  cairo_region_destroy(inner);
  cairo_region_destroy(frame);
  return TRUE;
}

}  // namespace win
