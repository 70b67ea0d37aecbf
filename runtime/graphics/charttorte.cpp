/*
** Pie charts.
**
** The first series of list 2 becomes slices clockwise from twelve
** o'clock. The diameter is found by bisection: the largest one for which
** the pie with its labels fits the plot rectangle. Each label starts three
** pixels outside its slice's middle and moves outwards until it meets
** neither the pie nor an earlier label; one that moved more than eight
** pixels gets a leader line, drawn with the pie and the labels taken out
** of the clip so that it crosses neither. The regions of pie and slices
** keep to the device and as much again around it (region_feld), so a
** pie of any size costs no more than that.
*/
#include <algorithm>
#include <cmath>

#include "graphics/chart.h"

using namespace win;

namespace zgr {

namespace {

constexpr double kPi2 = 2 * 3.1416;

/* The point at fraction f of a turn on box (x, y, w, h), pushed out by r. */
POINT am_rand(double f, int x, int y, int w, int h, int r) {
  const double th = f * kPi2;
  return POINT{chart_px(x + w / 2 + std::sin(th) * (r + w / 2)),
               chart_px(y + h / 2 - std::cos(th) * (r + h / 2))};
}

/* The label's top-left corner for an anchor, by the slice's middle. */
POINT label_ort(double mid, POINT a, int w, int h) {
  int hor, ver; /* -1 left of / above, 0 centred, 1 right of / below */
  if (mid < 0.05 || mid > 0.95) {
    hor = 0, ver = -1;
  } else if (mid <= 0.20) {
    hor = 1, ver = -1;
  } else if (mid < 0.30) {
    hor = 1, ver = 0;
  } else if (mid <= 0.45) {
    hor = 1, ver = 1;
  } else if (mid < 0.55) {
    hor = 0, ver = 1;
  } else if (mid <= 0.70) {
    hor = -1, ver = 1;
  } else if (mid < 0.80) {
    hor = -1, ver = 0;
  } else {
    hor = -1, ver = -1;
  }
  POINT p;
  p.x = hor > 0 ? a.x : hor < 0 ? a.x - w : a.x - w / 2;
  p.y = ver > 0 ? a.y : ver < 0 ? a.y - h : a.y - h / 2;
  return p;
}

/* The region of an exploded slice: the moved disc less the half-planes
** behind the start radial and beyond the end radial (exact for slices of
** at most half the pie; a larger slice keeps its whole disc). */
HRGN stueck_region(int x, int y, int d, double start, double end, const RECT& feld) {
  HRGN r = ellipse_region_within(x, y, x + d + 1, y + d + 1, &feld);
  if (end - start > 0.5) return r;
  const double cx = x + d / 2.0, cy = y + d / 2.0, L = d / 2.0 + 10;
  for (int k = 0; k < 2; ++k) {
    const double f = k == 0 ? start : end;
    const double th = f * kPi2;
    const double ux = std::sin(th), uy = -std::cos(th);
    /* normal pointing away from the slice: before start it is the
    ** counter-clockwise side, beyond end the clockwise side */
    const double nx = k == 0 ? -uy : uy, ny = k == 0 ? ux : -ux;
    POINT p[4] = {{chart_px(cx - ux * L), chart_px(cy - uy * L)},
                  {chart_px(cx + ux * L), chart_px(cy + uy * L)},
                  {chart_px(cx + ux * L - nx * L), chart_px(cy + uy * L - ny * L)},
                  {chart_px(cx - ux * L - nx * L), chart_px(cy - uy * L - ny * L)}};
    HRGN h = polygon_region_within(p, 4, ALTERNATE, &feld);
    CombineRgn(r, r, h, RGN_DIFF);
    DeleteObject(h);
  }
  return r;
}

/* Lays the pie out at (x, y) with diameter d; draws when asked. Returns
** the bounding box of pie and labels. */
GRECT torte(ChartState* s, int draw, ClipHalter* c, int x, int y, int d, const LayoutWahl& wahl) {
  HDC dc = c->dc;
  if (d % 2 == 0) --d;
  const int e = std::max(4, d / 20);
  const RECT feld = region_feld(dc);
  HRGN region = ellipse_region_within(x, y, x + d + 1, y + d + 1, &feld);
  HGDIOBJ ap = draw ? SelectObject(dc, s->contrast_pen) : nullptr;
  const std::vector<double>& v = s->ax[1].values[0];
  const double summe = s->ax[1].sums[0];
  struct Linie {
    POINT von, bis;
  };
  std::vector<Linie> linien;
  double start = 0, lauf = 0;
  const int n = s->points;
  for (int i = 0; i < n; ++i) {
    const size_t pi = static_cast<size_t>(i);
    if (v[pi] == 0 || summe == 0) continue;
    lauf += std::fabs(v[pi]);
    const double end = lauf / summe, mid = start + (end - start) / 2;
    int bx = x, by = y;
    if (s->exploded[pi]) {
      bx = chart_px(x + std::sin(mid * kPi2) * e);
      by = chart_px(y - std::cos(mid * kPi2) * e);
      HRGN sr = stueck_region(bx, by, d, start, end, feld);
      CombineRgn(region, region, sr, RGN_OR);
      DeleteObject(sr);
    }
    if (draw) {
      const bool naechstes = i + 1 < n && s->exploded[pi + 1];
      const double ueber = !s->exploded[pi] && !naechstes && i != n - 1 ? 0.01 : 0;
      const double bis = end + ueber > 1 ? 0 : end + ueber;
      const POINT ps = am_rand(start, bx, by, d, d, 0), pe = am_rand(bis, bx, by, d, d, 0);
      const size_t farbe = pi % s->brush.size();
      /* clockwise from start to end: the platform's arcs run counter-
      ** clockwise from their first point, so the end comes first */
      if (s->mono) {
        HGDIOBJ ab = SelectObject(dc, GetStockObject(WHITE_BRUSH));
        Pie(dc, bx, by, bx + d, by + d, pe.x, pe.y, ps.x, ps.y);
        SelectObject(dc, ab);
      }
      HGDIOBJ ab = SelectObject(dc, s->brush[farbe]);
      if (end - start >= 1) {
        Ellipse(dc, bx, by, bx + d, by + d);
      } else {
        Pie(dc, bx, by, bx + d, by + d, pe.x, pe.y, ps.x, ps.y);
      }
      SelectObject(dc, ab);
    }
    if (!s->value_labels.empty()) {
      const ChartLabel l = layout_label(dc, s->value_labels, wahl, pi);
      int r = 3;
      POINT a{}, o{};
      for (;; ++r) {
        a = am_rand(mid, bx, by, d, d, r);
        o = label_ort(mid, a, l.total_w, l.total_h);
        RECT rr{o.x - 1, o.y - 1, o.x + l.total_w + 1, o.y + l.total_h + 1};
        if (!RectInRegion(region, &rr) || r > 4 * d + 1000) break;
      }
      HRGN lr = CreateRectRgn(o.x - 1, o.y - 1, o.x + l.total_w + 1, o.y + l.total_h + 1);
      CombineRgn(region, region, lr, RGN_OR);
      DeleteObject(lr);
      if (draw) {
        label_draw(dc, l, o.x, o.y, s->bg_brush);
        if (r > (s->exploded[pi] ? 8 + e : 8)) linien.push_back({am_rand(mid, x, y, d, d, 0), a});
      }
    }
    start = end;
  }
  if (draw && !linien.empty()) {
    HRGN alt = CreateRectRgn(0, 0, 0, 0);
    const bool hatte = GetClipRgn(dc, alt) == 1;
    HRGN neu = CreateRectRgn(0, 0, 0, 0);
    if (hatte) {
      CombineRgn(neu, alt, region, RGN_XOR);
    } else {
      RECT b;
      GetRgnBox(region, &b);
      HRGN gross = CreateRectRgn(-30000, -30000, 30000, 30000);
      CombineRgn(neu, gross, region, RGN_DIFF);
      DeleteObject(gross);
    }
    SelectClipRgn(dc, neu);
    for (const Linie& li : linien) {
      MoveToEx(dc, li.von.x, li.von.y, nullptr);
      LineTo(dc, li.bis.x, li.bis.y);
    }
    SelectClipRgn(dc, hatte ? alt : nullptr);
    DeleteObject(neu);
    DeleteObject(alt);
  }
  if (draw) SelectObject(dc, ap);
  RECT b;
  GetRgnBox(region, &b);
  DeleteObject(region);
  return GRECT{b.left - 1, b.top - 1, b.right - b.left + 2, b.bottom - b.top + 2};
}

}  // namespace

int chart_pie(int level, ChartState* s, HDC dc, GRECT inner, const std::vector<SIZE>& sizes) {
  if (s->ax[0].kind == 'T' && s->ax[1].kind == 'T') return 7402;
  if (inner.w < 10 || inner.h < 10) return 7401;
  ClipHalter c{dc};
  GRECT legende{}, plot = inner;
  const int mit_legende = s->legend != 'N' && legend_place(level, &c, inner, s, sizes, &legende, &plot);
  LayoutWahl wahl;
  wahl.font = s->font;
  if (!s->value_labels.empty()) {
    wahl = layout_choose(s, dc, s->value_labels, 0, 0);
    SelectObject(dc, wahl.font);
  }
  int lo = 10, hi = std::min(plot.w, plot.h), d = (hi - 10) / 2 + 10;
  GRECT box{};
  for (int runde = 0; runde < 64; ++runde) {
    box = torte(s, 0, &c, plot.x, plot.y, d, wahl);
    if (box.w > plot.w || box.h > plot.h) {
      hi = d;
    } else {
      lo = d;
    }
    const int neu = (hi - lo) / 2 + lo;
    if (neu == d) break;
    d = neu;
  }
  box = torte(s, 0, &c, plot.x, plot.y, d, wahl);
  int x, y;
  if (box.w > inner.w || box.h > inner.h) {
    d = std::min(plot.w, plot.h);
    x = plot.x + (plot.w - d) / 2;
    y = plot.y + (plot.h - d) / 2;
  } else {
    x = plot.x + (plot.w - box.w) / 2 + (plot.x - box.x);
    y = plot.y + (plot.h - box.h) / 2 + (plot.y - box.y);
  }
  clip_set(&c, &plot);
  torte(s, 1, &c, x, y, d, wahl);
  font_done(s, dc, wahl.font);
  if (mit_legende) {
    clip_set(&c, &inner);
    legend_layout(level, 1, &c, legende, s, sizes);
  }
  clip_remove(&c);
  return 0;
}

}  // namespace zgr
