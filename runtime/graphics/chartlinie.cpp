/*
** Line charts.
**
** Each series is joined by straight lines or, with the smooth option and
** at least three points, by a cubic spline (Forsythe, Malcolm and Moler:
** end conditions matching the third derivative of the cubics through the
** first and the last four points) sampled ten times per interval. The
** spline needs a rising first coordinate, so points of an irregular list 1
** are exchanged with list 2 and the order is reversed where needed. Value
** labels are placed after every line and mark: starting in the direction
** away from both neighbours, the search turns by eighths and steps
** outwards one pixel at a time until the label meets no mark and no other
** label and lies inside the data rectangle.
*/
#include <algorithm>
#include <cmath>

#include "graphics/chart.h"

using namespace win;

namespace zgr {

namespace {

constexpr double kPi2 = 2 * 3.1416;

struct PunktD {
  double x, y;
};

/* The spline's coefficients b, c, d per interval; false when two first
** coordinates coincide (the caller then draws straight lines). */
bool spline(const std::vector<PunktD>& p, std::vector<double>& b, std::vector<double>& c, std::vector<double>& d) {
  const size_t n = p.size();
  b.assign(n, 0);
  c.assign(n, 0);
  d.assign(n, 0);
  if (n < 4) return false;
  for (size_t i = 0; i + 1 < n; ++i)
    if (p[i + 1].x == p[i].x) return false;
  const size_t nm1 = n - 1;
  d[0] = p[1].x - p[0].x;
  c[1] = (p[1].y - p[0].y) / d[0];
  for (size_t i = 1; i < nm1; ++i) {
    d[i] = p[i + 1].x - p[i].x;
    b[i] = 2 * (d[i - 1] + d[i]);
    c[i + 1] = (p[i + 1].y - p[i].y) / d[i];
    c[i] = c[i + 1] - c[i];
  }
  b[0] = -d[0];
  b[nm1] = -d[n - 2];
  c[0] = 0;
  c[nm1] = 0;
  c[0] = c[2] / (p[3].x - p[1].x) - c[1] / (p[2].x - p[0].x);
  c[nm1] = c[n - 2] / (p[nm1].x - p[n - 3].x) - c[n - 3] / (p[n - 2].x - p[n - 4].x);
  c[0] = c[0] * d[0] * d[0] / (p[3].x - p[0].x);
  c[nm1] = -c[nm1] * d[n - 2] * d[n - 2] / (p[nm1].x - p[n - 4].x);
  for (size_t i = 1; i < n; ++i) {
    const double t = d[i - 1] / b[i - 1];
    b[i] -= t * d[i - 1];
    c[i] -= t * c[i - 1];
  }
  c[nm1] /= b[nm1];
  for (size_t ib = 1; ib < n; ++ib) {
    const size_t i = nm1 - ib;
    c[i] = (c[i] - d[i] * c[i + 1]) / b[i];
  }
  b[nm1] = (p[nm1].y - p[n - 2].y) / d[n - 2] + d[n - 2] * (c[n - 2] + 2 * c[nm1]);
  for (size_t i = 0; i < nm1; ++i) {
    b[i] = (p[i + 1].y - p[i].y) / d[i] - d[i] * (c[i + 1] + 2 * c[i]);
    d[i] = (c[i + 1] - c[i]) / d[i];
    c[i] = 3 * c[i];
  }
  c[nm1] = 3 * c[nm1];
  d[nm1] = d[n - 2];
  return true;
}

void linienzug(ChartState* s, HDC dc, const POINT* p, int n, size_t serie) {
  if (s->mono) {
    dashed_polyline(dc, p, n, s->line_width, s->dash[serie]);
  } else {
    Polyline(dc, p, n);
  }
}

int als_pixel(ChartState* s, HDC dc, int wert) {
  return s->direct ? __points_to_pixels(dc, wert, 'y', s->zoom) : wert;
}

double start_richtung(const ChartState* s, const std::vector<POINT>& P, int i, int n, bool irregulaer) {
  const bool steigt = s->ax[1].kind == 'V' && s->ax[1].ascending;
  if (i == 0) return !irregulaer ? 0.75 : steigt ? 0.5 : 0;
  if (i == n - 1) return !irregulaer ? 0.25 : steigt ? 0 : 0.5;
  const POINT p = P[static_cast<size_t>(i + 1)];
  double a = direction(p, P[static_cast<size_t>(i)]), b = direction(p, P[static_cast<size_t>(i + 2)]);
  if (a > b) b += 1;
  double mid = (a + b) / 2;
  if (b - a < 0.5) mid += 0.5;
  for (int k = 0; k < 2 && mid >= 1; ++k) mid -= 1;
  if (mid <= 0.03 || mid >= 0.97) return 0;
  if (mid < 0.22) return 0.125;
  if (mid <= 0.28) return 0.25;
  if (mid < 0.47) return 0.375;
  if (mid <= 0.53) return 0.5;
  if (mid < 0.72) return 0.625;
  if (mid <= 0.78) return 0.75;
  return 0.875;
}

}  // namespace

double direction(POINT a, POINT b) {
  if (a.x == b.x) return b.y >= a.y ? 0.5 : 0;
  if (a.y == b.y) return b.x < a.x ? 0.75 : 0.25;
  const double t = std::atan(std::fabs(static_cast<double>(b.x - a.x)) / std::fabs(static_cast<double>(b.y - a.y))) / 6.2832;
  const bool oben = b.y < a.y, rechts = b.x > a.x;
  if (oben && rechts) return t;
  if (!oben && rechts) return 0.5 - t;
  if (!oben) return 0.5 + t;
  return 1 - t;
}

/* The part t0..t1 (0 <= t0 <= t1 <= 1) of the segment a + t (b - a) that
** lies inside the box f; false when none does (Liang and Barsky). */
bool im_feld(double ax, double ay, double bx, double by, const RECT& f, double* t0, double* t1) {
  *t0 = 0;
  *t1 = 1;
  const double d[2] = {bx - ax, by - ay};
  const double a[2] = {ax, ay};
  const double lo[2] = {static_cast<double>(f.left), static_cast<double>(f.top)};
  const double hi[2] = {static_cast<double>(f.right), static_cast<double>(f.bottom)};
  for (int k = 0; k < 2; ++k) {
    if (d[k] == 0) {
      if (a[k] < lo[k] || a[k] > hi[k]) return false;
      continue;
    }
    double u = (lo[k] - a[k]) / d[k], v = (hi[k] - a[k]) / d[k];
    if (u > v) std::swap(u, v);
    *t0 = std::max(*t0, u);
    *t1 = std::min(*t1, v);
  }
  return *t0 <= *t1;
}

/* A polyline in the dash pattern (element "d" a dash, any other a dot,
** each followed by a gap); the pattern runs on across the corners. Only
** the part of each segment inside the device and its surroundings
** (region_feld) is walked: the pattern's phase steps over the rest, so a
** segment far longer than the device costs no more than the device. */
void dashed_polyline(HDC dc, const POINT* p, int n, int lw, const std::string& pattern) {
  if (pattern.empty()) {
    Polyline(dc, p, n);
    return;
  }
  /* element 2k drawn (dash or dot), 2k + 1 a gap; ends of the elements */
  std::vector<double> ende;
  double pos = 0;
  for (char ch : pattern) {
    pos += ch == 'd' ? 2 * lw + 10 : lw / 2 + 1;
    ende.push_back(pos);
    pos += 2 * lw + 6;
    ende.push_back(pos);
  }
  const double periode = pos;
  const RECT feld = region_feld(dc);
  double phase = 0;
  for (int k = 0; k + 1 < n; ++k) {
    const double dx = static_cast<double>(p[k + 1].x) - p[k].x, dy = static_cast<double>(p[k + 1].y) - p[k].y;
    const double laenge = std::sqrt(dx * dx + dy * dy);
    MoveToEx(dc, p[k].x, p[k].y, nullptr);
    if (laenge <= 0) continue; /* a segment of no length draws nothing */
    double t0 = 0, t1 = 1;
    if (!im_feld(p[k].x, p[k].y, p[k + 1].x, p[k + 1].y, feld, &t0, &t1)) t0 = t1 = 1;
    /* the part before the box: the phase moves on, nothing is drawn */
    double x = p[k].x + t0 * dx, y = p[k].y + t0 * dy, rest = (t1 - t0) * laenge;
    phase = std::fmod(phase + t0 * laenge, periode);
    if (t0 > 0) MoveToEx(dc, chart_px(x), chart_px(y), nullptr);
    while (rest > 1e-9) {
      size_t e = 0;
      while (e + 1 < ende.size() && !(phase < ende[e])) ++e;
      const double schritt = std::min(rest, ende[e] - phase);
      if (schritt <= 0) {
        phase = 0;
        continue;
      }
      x += schritt / laenge * dx;
      y += schritt / laenge * dy;
      if (e % 2 == 0) {
        LineTo(dc, chart_px(x), chart_px(y));
      } else {
        MoveToEx(dc, chart_px(x), chart_px(y), nullptr);
      }
      rest -= schritt;
      phase += schritt;
      if (phase >= periode) phase -= periode;
    }
    /* the part after the box */
    phase = std::fmod(phase + (1 - t1) * laenge, periode);
  }
}

int chart_lines(int level, ChartState* s, ClipHalter* c, GRECT d) {
  (void)level;
  HDC dc = c->dc;
  const ChartAxis &a1 = s->ax[0], &a2 = s->ax[1];
  const int lw = s->line_width, n = s->points;
  int mark = 2 * lw + lw % 2 + 4;
  mark = als_pixel(s, dc, mark);
  if (s->mono && mark < 14) mark = 14 + lw % 2;
  const bool glatt = s->smooth && n >= 3 && (a1.ascending || a1.descending || a2.ascending || a2.descending);
  const bool irregulaer = !a1.ascending && !a1.descending;
  const bool labels = !s->value_labels.empty();
  LayoutWahl wahl;
  wahl.font = s->font;
  if (labels) {
    wahl = layout_choose(s, dc, s->value_labels, 0, 0);
    SelectObject(dc, wahl.font);
  }
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  auto punkte = [&](int j) {
    std::vector<POINT> P(static_cast<size_t>(n + 2));
    const size_t si = static_cast<size_t>(j);
    for (int i = 0; i < n; ++i) {
      const size_t pi = static_cast<size_t>(i);
      const int h = a1.kind == 'T' ? chart_px(i * a1.step + a1.step / 2 - 1)
                                   : chart_px((a1.values[si][pi] - a1.min) / (a1.max - a1.min) * d.w);
      const int v = a2.kind == 'T' ? chart_px(i * a2.step + a2.step / 2 - 1)
                                   : chart_px(d.h - (a2.values[si][pi] - a2.min) / (a2.max - a2.min) * d.h);
      P[pi + 1] = POINT{d.x + h, d.y + v};
    }
    P[0] = POINT{2 * P[1].x - P[2].x, 2 * P[1].y - P[2].y};
    P[static_cast<size_t>(n + 1)] = POINT{2 * P[static_cast<size_t>(n)].x - P[static_cast<size_t>(n - 1)].x,
                                          2 * P[static_cast<size_t>(n)].y - P[static_cast<size_t>(n - 1)].y};
    return P;
  };
  const int a = als_pixel(s, dc, 3), b = als_pixel(s, dc, 1);

  /* pass 1: lines and marks */
  ExtSelectClipRgn(dc, region, RGN_DIFF);
  for (int j = 0; j < s->series; ++j) {
    const size_t farbe = static_cast<size_t>(j) % s->pen.size();
    HGDIOBJ ap = SelectObject(dc, s->pen[farbe]);
    std::vector<POINT> P = punkte(j);
    bool gezogen = false;
    if (glatt) {
      std::vector<PunktD> q;
      for (const POINT& p : P) q.push_back(irregulaer ? PunktD{double(p.y), double(p.x)} : PunktD{double(p.x), double(p.y)});
      const bool umkehren = irregulaer ? !a2.ascending : !a1.ascending;
      if (umkehren) std::reverse(q.begin(), q.end());
      std::vector<double> B, C, D;
      if (spline(q, B, C, D)) {
        std::vector<POINT> Q(static_cast<size_t>(10 * (n + 1) + 1));
        Q[0] = POINT{chart_px(q[0].x), chart_px(q[0].y)};
        for (int i = 0; i <= n; ++i) {
          const size_t ii = static_cast<size_t>(i);
          const double breite = a1.kind == 'T' && !irregulaer && !umkehren ? a1.step : q[ii + 1].x - q[ii].x;
          for (int k = 1; k <= 9; ++k) {
            const double t = k * breite / 10;
            Q[static_cast<size_t>(10 * i + k)] = POINT{chart_px(q[ii].x + t),
                                                       chart_px(q[ii].y + B[ii] * t + C[ii] * t * t + D[ii] * t * t * t)};
          }
          Q[static_cast<size_t>(10 * (i + 1))] = POINT{chart_px(q[ii + 1].x), chart_px(q[ii + 1].y)};
        }
        if (umkehren) std::reverse(Q.begin(), Q.end());
        if (irregulaer)
          for (POINT& p : Q) std::swap(p.x, p.y);
        linienzug(s, dc, Q.data() + 10, 10 * n - 10 + 1, farbe);
        gezogen = true;
      }
    }
    if (!gezogen) linienzug(s, dc, P.data() + 1, n, farbe);
    SelectObject(dc, ap);
    if (s->marks) {
      HGDIOBJ pp = SelectObject(dc, s->contrast_pen);
      HGDIOBJ bb = SelectObject(dc, s->brush[static_cast<size_t>(j) % s->brush.size()]);
      for (int i = 1; i <= n; ++i) {
        const int x = P[static_cast<size_t>(i)].x - mark / 2, y = P[static_cast<size_t>(i)].y - mark / 2;
        Rectangle(dc, x, y, x + mark, y + mark);
        HRGN r1 = CreateRectRgn(x - a, y, x + mark + a, y + mark);
        HRGN r2 = CreateRectRgn(x, y - b, x + mark, y + mark + b);
        CombineRgn(region, region, r1, RGN_OR);
        CombineRgn(region, region, r2, RGN_OR);
        DeleteObject(r1);
        DeleteObject(r2);
      }
      SelectObject(dc, pp);
      SelectObject(dc, bb);
    }
  }

  /* pass 2: the labels */
  if (labels) {
    if (c->clip) SelectClipRgn(dc, c->clip);
    ExtSelectClipRgn(dc, region, RGN_DIFF);
    const COLORREF alt_text = GetTextColor(dc);
    int r0 = als_pixel(s, dc, s->marks ? 3 : 2);
    r0 += s->marks ? (mark + 1) / 2 : (lw + 1) / 2;
    /* a label farther from its point than the device and its surroundings
    ** are wide and high lies beyond them: the search ends there */
    const RECT feld = region_feld(dc);
    const long long r_max = static_cast<long long>(feld.right) - feld.left + feld.bottom - feld.top;
    for (int j = 0; j < s->series; ++j) {
      if (s->series_colour && !s->mono) SetTextColor(dc, s->colour[static_cast<size_t>(j) % s->colour.size()]);
      const std::vector<POINT> P = punkte(j);
      for (int i = 0; i < n; ++i) {
        const POINT p = P[static_cast<size_t>(i + 1)];
        const ChartLabel l = layout_label(dc, s->value_labels, wahl, static_cast<size_t>(j * n + i));
        const double start = start_richtung(s, P, i, n, irregulaer);
        double dir = start;
        int r = r0;
        GRECT box{};
        do {
          const double th = dir * kPi2;
          const int ax = chart_px(p.x + 1 + std::sin(th) * (r + 1));
          const int ay = chart_px(p.y - std::cos(th) * (r - 1));
          box.w = l.total_w;
          box.h = l.total_h;
          box.y = dir == 0.25 || dir == 0.75 ? ay - l.total_h / 2 : dir > 0.25 && dir < 0.75 ? ay : ay - l.total_h;
          box.x = dir == 0 || dir == 0.5 ? ax - l.total_w / 2 : dir > 0.5 ? ax - l.total_w : ax;
          RECT rr{box.x, box.y, box.x + box.w, box.y + box.h};
          const bool innen = box.x >= d.x && box.y >= d.y && box.x + box.w <= d.x + d.w && box.y + box.h <= d.y + d.h;
          if (!RectInRegion(region, &rr) && innen) break;
          dir += 0.125;
          if (dir >= 1) dir = 0;
          if (dir == start) ++r;
        } while ((r < d.w || r < d.h) && r < r_max);
        label_draw(dc, l, box.x, box.y, s->bg_brush);
        HRGN lr = CreateRectRgn(box.x, box.y, box.x + box.w, box.y + box.h);
        CombineRgn(region, region, lr, RGN_OR);
        DeleteObject(lr);
      }
    }
    SetTextColor(dc, alt_text);
    font_done(s, dc, wahl.font);
  }
  if (c->clip) SelectClipRgn(dc, c->clip);
  DeleteObject(region);
  return 0;
}

}  // namespace zgr
