/*
** Regions: sets of pixels held as Cairo regions (sorted lists of
** rectangles). Round, elliptic and polygon regions are turned into their
** pixel rows when they are made, with the same pixel rule as the filled
** shapes: a pixel belongs to the region when its centre lies inside.
**
** Cost: the rows are gathered in a list (a row equal to the one above
** widens that band instead of adding rectangles) and handed to Cairo once,
** so a shape costs its rows and edges, not a union per row over all the
** rows before it. A shape made within a box (polygon_region_within,
** ellipse_region_within) visits only the rows inside the box and keeps
** only the pixels inside it: a shape far larger than the device that it
** is made for costs no more than the device.
*/
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/gdi/gdi_internal.h"

namespace win {

namespace gdi {

cairo_region_t* region_of(HRGN h) {
  Object* o = obj(h, K_REGION);
  return o ? o->region : nullptr;
}

namespace {

HRGN make(cairo_region_t* r) {
  init_stock();
  Object* o = new Object;
  o->kind = K_REGION;
  o->region = r;
  return static_cast<HRGN>(add_object(o));
}

int kind_of(cairo_region_t* r) {
  int n = cairo_region_num_rectangles(r);
  return n == 0 ? NULLREGION : n == 1 ? SIMPLEREGION : COMPLEXREGION;
}

cairo_rectangle_int_t crect(int l, int t, int r, int b) {
  if (r < l) std::swap(l, r);
  if (b < t) std::swap(t, b);
  return cairo_rectangle_int_t{l, t, r - l, b - t};
}

/* The largest coordinate a region holds: a rectangle's width and height
** stay an int (pixels beyond lie outside every device). */
constexpr int kRegionGrenze = 1 << 29;

/* The rows of a region while it is made: finished rectangles, and the
** spans of the open band (rows band_y .. band_y + band_h - 1, all alike)
** and of the row being gathered. Spans come left to right per row. Only
** pixels inside box count. */
struct RowRegion {
  std::vector<cairo_rectangle_int_t> done;
  std::vector<std::pair<int, int>> band, row;
  int band_y = 0, band_h = 0;
  RECT box{-kRegionGrenze, -kRegionGrenze, kRegionGrenze, kRegionGrenze};
};

/* A builder of rows, cut to box when it is given (always to
** +-kRegionGrenze). */
RowRegion rows_begin(const RECT* box) {
  RowRegion b;
  if (box) {
    auto eng = [](LONG v) { return std::clamp<LONG>(v, -kRegionGrenze, kRegionGrenze); };
    b.box = RECT{eng(std::min(box->left, box->right)), eng(std::min(box->top, box->bottom)),
                 eng(std::max(box->left, box->right)), eng(std::max(box->top, box->bottom))};
  }
  return b;
}

/* The rows from y0 up to (not with) y1 that the builder keeps; empty when
** none. */
void rows_range(const RowRegion& b, int* y0, int* y1) {
  *y0 = std::max(*y0, static_cast<int>(b.box.top));
  *y1 = std::min(*y1, static_cast<int>(b.box.bottom));
}

/* Moves the open band into the finished rectangles. */
void band_close(RowRegion* b) {
  for (auto& sp : b->band) b->done.push_back(cairo_rectangle_int_t{sp.first, b->band_y, sp.second - sp.first, b->band_h});
  b->band.clear();
  b->band_h = 0;
}

/* Adds the span [l, r) to the row being gathered (cut to the box). */
void row_span(RowRegion* b, double l, double r) {
  l = std::max(l, static_cast<double>(b->box.left));
  r = std::min(r, static_cast<double>(b->box.right));
  if (r <= l) return;
  const int il = static_cast<int>(l), ir = static_cast<int>(r);
  if (!b->row.empty() && b->row.back().second >= il) {
    b->row.back().second = std::max(b->row.back().second, ir);
  } else {
    b->row.push_back({il, ir});
  }
}

/* Ends row y: it widens the open band when it is the same and follows it. */
void row_end(RowRegion* b, int y) {
  if (b->band_h > 0 && b->band_y + b->band_h == y && b->row == b->band) {
    ++b->band_h;
  } else {
    band_close(b);
    if (!b->row.empty()) {
      b->band.swap(b->row);
      b->band_y = y;
      b->band_h = 1;
    }
  }
  b->row.clear();
}

/* The finished region. */
cairo_region_t* rows_done(RowRegion* b) {
  band_close(b);
  if (b->done.empty()) return cairo_region_create();
  return cairo_region_create_rectangles(b->done.data(), static_cast<int>(b->done.size()));
}

/* Pixel rows of a polygon (even-odd or winding), centre sampling; only
** the rows and columns inside box when it is given. */
cairo_region_t* polygon_rows(const std::vector<std::pair<double, double>>& pts, int mode, const RECT* box) {
  RowRegion b = rows_begin(box);
  if (pts.size() < 3) return rows_done(&b);
  double miny = pts[0].second, maxy = miny;
  for (auto& p : pts) {
    miny = std::min(miny, p.second);
    maxy = std::max(maxy, p.second);
  }
  int y0 = static_cast<int>(std::floor(miny)), y1 = static_cast<int>(std::ceil(maxy));
  rows_range(b, &y0, &y1);
  std::vector<std::pair<double, int>> xs;
  for (int y = y0; y < y1; ++y) {
    double cy = y + 0.5;
    xs.clear();
    for (size_t i = 0; i < pts.size(); ++i) {
      auto a = pts[i], e = pts[(i + 1) % pts.size()];
      if ((a.second <= cy && e.second > cy) || (e.second <= cy && a.second > cy)) {
        double x = a.first + (cy - a.second) * (e.first - a.first) / (e.second - a.second);
        xs.push_back({x, e.second > a.second ? 1 : -1});
      }
    }
    std::sort(xs.begin(), xs.end());
    int wind = 0;
    for (size_t i = 0; i < xs.size(); ++i) {
      wind += xs[i].second;
      bool inside = mode == WINDING ? wind != 0 : (i % 2) == 0;
      if (inside && i + 1 < xs.size()) row_span(&b, std::ceil(xs[i].first - 0.5), std::ceil(xs[i + 1].first - 0.5));
    }
    row_end(&b, y);
  }
  return rows_done(&b);
}

/* Pixel rows of the ellipse in the rectangle; only those inside box when
** it is given. */
cairo_region_t* ellipse_rows(int l, int t, int rgt, int bot, const RECT* box) {
  RowRegion b = rows_begin(box);
  if (rgt < l) std::swap(l, rgt);
  if (bot < t) std::swap(t, bot);
  double cx = (static_cast<double>(l) + rgt) / 2.0, cy = (static_cast<double>(t) + bot) / 2.0;
  double rx = (static_cast<double>(rgt) - l) / 2.0, ry = (static_cast<double>(bot) - t) / 2.0;
  if (rx <= 0 || ry <= 0) return rows_done(&b);
  int y0 = t, y1 = bot;
  rows_range(b, &y0, &y1);
  for (int y = y0; y < y1; ++y) {
    double dy = (y + 0.5 - cy) / ry;
    if (dy * dy <= 1) {
      double dx = rx * std::sqrt(1 - dy * dy);
      row_span(&b, std::ceil(cx - dx - 0.5), std::ceil(cx + dx - 0.5));
    }
    row_end(&b, y);
  }
  return rows_done(&b);
}

std::vector<std::pair<double, double>> points_of(const POINT* pts, int n) {
  std::vector<std::pair<double, double>> v;
  for (int i = 0; pts && i < n; ++i) v.push_back({static_cast<double>(pts[i].x), static_cast<double>(pts[i].y)});
  return v;
}

}  // namespace
}  // namespace gdi

using namespace gdi;

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  cairo_rectangle_int_t c = crect(left, top, right, bottom);
  return make(cairo_region_create_rectangle(&c));
}
HRGN CreateRectRgnIndirect(const RECT* r) {
  return r ? CreateRectRgn(r->left, r->top, r->right, r->bottom) : nullptr;
}
HRGN CreateEllipticRgn(int left, int top, int right, int bottom) {
  return make(ellipse_rows(left, top, right, bottom, nullptr));
}
HRGN CreateEllipticRgnIndirect(const RECT* r) {
  return r ? CreateEllipticRgn(r->left, r->top, r->right, r->bottom) : nullptr;
}
HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int w, int h) {
  if (right < left) std::swap(left, right);
  if (bottom < top) std::swap(top, bottom);
  w = std::min(std::abs(w), right - left);
  h = std::min(std::abs(h), bottom - top);
  if (w < 2 || h < 2) return CreateRectRgn(left, top, right, bottom);
  RowRegion b = rows_begin(nullptr);
  double rx = w / 2.0, ry = h / 2.0;
  for (int y = top; y < bottom; ++y) {
    double cy = y + 0.5, inset = 0;
    double ty = top + ry, by = bottom - ry;
    if (cy < ty || cy > by) {
      double dy = (cy < ty ? ty - cy : cy - by) / ry;
      if (dy > 1) {
        row_end(&b, y);
        continue;
      }
      inset = rx - rx * std::sqrt(1 - dy * dy);
    }
    row_span(&b, std::ceil(left + inset - 0.5), std::ceil(right - inset - 0.5));
    row_end(&b, y);
  }
  return make(rows_done(&b));
}
HRGN CreatePolygonRgn(const POINT* pts, int n, int mode) {
  return make(polygon_rows(points_of(pts, n), mode, nullptr));
}
HRGN polygon_region_within(const POINT* pts, int n, int mode, const RECT* box) {
  return make(polygon_rows(points_of(pts, n), mode, box));
}
HRGN ellipse_region_within(int left, int top, int right, int bottom, const RECT* box) {
  return make(ellipse_rows(left, top, right, bottom, box));
}
BOOL SetRectRgn(HRGN rgn, int left, int top, int right, int bottom) {
  Object* o = obj(rgn, K_REGION);
  if (!o) return FALSE;
  cairo_region_destroy(o->region);
  cairo_rectangle_int_t c = crect(left, top, right, bottom);
  o->region = cairo_region_create_rectangle(&c);
  return TRUE;
}

int CombineRgn(HRGN dst, HRGN a, HRGN b, int mode) {
  Object* d = obj(dst, K_REGION);
  cairo_region_t* ra = region_of(a);
  if (!d || !ra) return ERROR;
  cairo_region_t* rb = region_of(b);
  if (mode != RGN_COPY && !rb) return ERROR;
  cairo_region_t* res = cairo_region_copy(ra);
  switch (mode) {
    case RGN_AND: cairo_region_intersect(res, rb); break;
    case RGN_OR: cairo_region_union(res, rb); break;
    case RGN_XOR: cairo_region_xor(res, rb); break;
    case RGN_DIFF: cairo_region_subtract(res, rb); break;
    case RGN_COPY: break;
    default: cairo_region_destroy(res); return ERROR;
  }
  cairo_region_destroy(d->region);
  d->region = res;
  return kind_of(res);
}

int OffsetRgn(HRGN rgn, int dx, int dy) {
  cairo_region_t* r = region_of(rgn);
  if (!r) return ERROR;
  cairo_region_translate(r, dx, dy);
  return kind_of(r);
}

int GetRgnBox(HRGN rgn, RECT* out) {
  cairo_region_t* r = region_of(rgn);
  if (!r || !out) return ERROR;
  cairo_rectangle_int_t e;
  cairo_region_get_extents(r, &e);
  *out = RECT{e.x, e.y, e.x + e.width, e.y + e.height};
  return kind_of(r);
}

BOOL PtInRegion(HRGN rgn, int x, int y) {
  cairo_region_t* r = region_of(rgn);
  return r && cairo_region_contains_point(r, x, y);
}

BOOL RectInRegion(HRGN rgn, const RECT* rc) {
  cairo_region_t* r = region_of(rgn);
  if (!r || !rc) return FALSE;
  cairo_rectangle_int_t c = crect(rc->left, rc->top, rc->right, rc->bottom);
  return cairo_region_contains_rectangle(r, &c) != CAIRO_REGION_OVERLAP_OUT;
}

BOOL EqualRgn(HRGN a, HRGN b) {
  cairo_region_t *ra = region_of(a), *rb = region_of(b);
  return ra && rb && cairo_region_equal(ra, rb);
}

int region_rectangles(HRGN rgn, RECT* out, int max) {
  cairo_region_t* r = region_of(rgn);
  if (!r) return -1;
  int n = cairo_region_num_rectangles(r);
  for (int i = 0; out && i < n && i < max; ++i) {
    cairo_rectangle_int_t c;
    cairo_region_get_rectangle(r, i, &c);
    out[i] = RECT{c.x, c.y, c.x + c.width, c.y + c.height};
  }
  return n;
}

}  // namespace win
