/*
** Regions: sets of pixels held as Cairo regions (sorted lists of
** rectangles). Round, elliptic and polygon regions are turned into their
** pixel rows when they are made, with the same pixel rule as the filled
** shapes: a pixel belongs to the region when its centre lies inside.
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

/* Pixel rows of a polygon (even-odd or winding), centre sampling. */
cairo_region_t* polygon_rows(const std::vector<std::pair<double, double>>& pts, int mode) {
  cairo_region_t* r = cairo_region_create();
  if (pts.size() < 3) return r;
  double miny = pts[0].second, maxy = miny;
  for (auto& p : pts) {
    miny = std::min(miny, p.second);
    maxy = std::max(maxy, p.second);
  }
  int y0 = static_cast<int>(std::floor(miny)), y1 = static_cast<int>(std::ceil(maxy));
  std::vector<std::pair<double, int>> xs;
  for (int y = y0; y < y1; ++y) {
    double cy = y + 0.5;
    xs.clear();
    for (size_t i = 0; i < pts.size(); ++i) {
      auto a = pts[i], b = pts[(i + 1) % pts.size()];
      if ((a.second <= cy && b.second > cy) || (b.second <= cy && a.second > cy)) {
        double x = a.first + (cy - a.second) * (b.first - a.first) / (b.second - a.second);
        xs.push_back({x, b.second > a.second ? 1 : -1});
      }
    }
    std::sort(xs.begin(), xs.end());
    int wind = 0;
    for (size_t i = 0; i < xs.size(); ++i) {
      wind += xs[i].second;
      bool inside = mode == WINDING ? wind != 0 : (i % 2) == 0;
      if (inside && i + 1 < xs.size()) {
        int l = static_cast<int>(std::ceil(xs[i].first - 0.5));
        int rr = static_cast<int>(std::ceil(xs[i + 1].first - 0.5));
        if (rr > l) {
          cairo_rectangle_int_t c{l, y, rr - l, 1};
          cairo_region_union_rectangle(r, &c);
        }
      }
    }
  }
  return r;
}

cairo_region_t* ellipse_rows(int l, int t, int rgt, int b) {
  cairo_region_t* r = cairo_region_create();
  if (rgt < l) std::swap(l, rgt);
  if (b < t) std::swap(t, b);
  double cx = (l + rgt) / 2.0, cy = (t + b) / 2.0, rx = (rgt - l) / 2.0, ry = (b - t) / 2.0;
  if (rx <= 0 || ry <= 0) return r;
  for (int y = t; y < b; ++y) {
    double dy = (y + 0.5 - cy) / ry;
    if (dy * dy > 1) continue;
    double dx = rx * std::sqrt(1 - dy * dy);
    int x0 = static_cast<int>(std::ceil(cx - dx - 0.5)), x1 = static_cast<int>(std::ceil(cx + dx - 0.5));
    if (x1 > x0) {
      cairo_rectangle_int_t c{x0, y, x1 - x0, 1};
      cairo_region_union_rectangle(r, &c);
    }
  }
  return r;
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
  return make(ellipse_rows(left, top, right, bottom));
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
  cairo_region_t* r = cairo_region_create();
  double rx = w / 2.0, ry = h / 2.0;
  for (int y = top; y < bottom; ++y) {
    double cy = y + 0.5, inset = 0;
    double ty = top + ry, by = bottom - ry;
    if (cy < ty || cy > by) {
      double dy = (cy < ty ? ty - cy : cy - by) / ry;
      if (dy > 1) continue;
      inset = rx - rx * std::sqrt(1 - dy * dy);
    }
    int x0 = static_cast<int>(std::ceil(left + inset - 0.5)),
        x1 = static_cast<int>(std::ceil(right - inset - 0.5));
    if (x1 > x0) {
      cairo_rectangle_int_t c{x0, y, x1 - x0, 1};
      cairo_region_union_rectangle(r, &c);
    }
  }
  return make(r);
}
HRGN CreatePolygonRgn(const POINT* pts, int n, int mode) {
  std::vector<std::pair<double, double>> v;
  for (int i = 0; pts && i < n; ++i) v.push_back({static_cast<double>(pts[i].x), static_cast<double>(pts[i].y)});
  return make(polygon_rows(v, mode));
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
