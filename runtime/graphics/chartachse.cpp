/*
** Chart axes, the clip of the chart drawing.
**
** Axis 1 runs along the bottom, axis 2 up the left side. The layout takes
** room from the plot rectangle for the labels of both axes (on one or both
** sides), for half a label where a value axis centres its first and last
** label on the plot's edge, and for wide lines; it computes the pixel step
** between grid positions (a text axis has one slot per category, so one
** grid position more than labels) and returns the data rectangle. With the
** draw flag it draws the plot frame, grid lines, ticks and labels; the
** grid line of the value 0 gives the axis its zero position, from which
** the bars grow.
*/
#include <algorithm>

#include "graphics/chart.h"

using namespace win;

namespace zgr {

void clip_set(ClipHalter* c, const GRECT* r) {
  HRGN g = CreateRectRgn(r->x, r->y, r->x + r->w, r->y + r->h);
  SelectClipRgn(c->dc, g);
  if (c->clip) DeleteObject(c->clip);
  c->clip = g;
}

void clip_remove(ClipHalter* c) {
  SelectClipRgn(c->dc, nullptr);
  if (c->clip) DeleteObject(c->clip);
  c->clip = nullptr;
}

RECT region_feld(HDC dc) {
  RECT g{0, 0, 0, 0};
  device_box(dc, &g);
  const long long w = static_cast<long long>(g.right) - g.left, h = static_cast<long long>(g.bottom) - g.top;
  auto eng = [](long long v) { return static_cast<int>(std::clamp(v, -(1LL << 30), 1LL << 30)); };
  return RECT{eng(g.left - w), eng(g.top - h), eng(g.right + w), eng(g.bottom + h)};
}

namespace {

void linie(HDC dc, int x1, int y1, int x2, int y2) {
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
}

/* A grid or tick line lw times, side by side across its direction. */
void breite_linie(HDC dc, int lw, bool senkrecht, int a, int von, int bis) {
  for (int k = -lw / 2; k < -lw / 2 + lw; ++k) {
    if (senkrecht) {
      linie(dc, a + k, von, a + k, bis);
    } else {
      linie(dc, von, a + k, bis, a + k);
    }
  }
}

}  // namespace

GRECT chart_axes(int level, ChartState* s, ClipHalter* c, int draw, GRECT r, const Reserve& res) {
  (void)level;
  HDC dc = c->dc;
  ChartAxis& a1 = s->ax[0];
  ChartAxis& a2 = s->ax[1];
  a1.zero_pos = a2.zero_pos = 0;
  const int lw = s->lw, tick = lw + 1, gap = s->em_w / 6;
  const int p1 = a1.kind == 'V' ? a1.label_count : a1.label_count + 1;
  const int p2 = a2.kind == 'V' ? a2.label_count : a2.label_count + 1;

  std::vector<SIZE> l2;
  int w2 = 0;
  for (const std::string& t : s->axis2_labels) {
    l2.push_back(text_size(dc, t, 0));
    w2 = std::max<int>(w2, l2.back().cx);
  }
  const int s2 = gap + w2 + tick + 1;
  if (a2.label_mode) {
    r.x += s2;
    r.w -= s2 * a2.label_mode;
  }

  const int avail = std::max(1, p1 - 1);
  const int per = chart_px(static_cast<double>(r.w - res.l - res.r) / avail - s->gap);
  const LayoutWahl wahl = layout_choose(s, dc, s->axis1_labels, std::max(1, per), 0);
  SelectObject(dc, wahl.font);
  std::vector<ChartLabel> l1;
  int h1 = 0;
  for (size_t i = 0; i < s->axis1_labels.labels.size(); ++i) {
    l1.push_back(layout_label(dc, s->axis1_labels, wahl, i));
    h1 = std::max(h1, l1.back().total_h);
  }

  if (a1.kind == 'V' && a1.label_mode && !l1.empty()) {
    int links = l1.front().total_w / 2 + 1 - (a2.label_mode ? s2 : 0) - res.l;
    if (links > 0) {
      r.x += links;
      r.w -= links;
    }
    int rechts = l1.back().total_w / 2 + 1 - (a2.label_mode == 2 ? s2 : 0) - res.r;
    if (rechts > 0) r.w -= rechts;
  }
  const int s1 = gap + h1 + tick + 1;
  if (a1.label_mode == 2) r.y += s1;
  r.h -= s1 * a1.label_mode;

  int E = 0, F = 0;
  if (a2.kind == 'V' && !l2.empty()) {
    const int abzug = a1.kind == 'V' ? tick + gap : s1;
    E = l2.back().cy / 2 + 1 - (a1.label_mode == 2 ? abzug : 0) - res.t - lw;
    E = std::max(0, E);
    r.y += E;
    r.h -= E;
    F = l2.front().cy / 2 + 1 - (a1.label_mode ? abzug : 0) - res.b - lw;
    F = std::max(0, F);
    r.h -= F;
    if (a1.kind == 'T') E = F = 0;
  }
  if (lw > 1) {
    r.x += lw - 1;
    r.y += lw - 1;
    r.w -= 2 * (lw - 1);
    r.h -= 2 * (lw - 1);
  }
  a1.step = static_cast<double>(r.w - res.l - res.r) / std::max(1, p1 - 1);
  a2.step = static_cast<double>(r.h - res.t - res.b) / std::max(1, p2 - 1);

  if (draw) {
    for (int i = 0; i < lw; ++i) {
      const int x0 = r.x - i, y0 = r.y - i, x1 = r.x + r.w - 1 + i, y1 = r.y + r.h - 1 + i;
      POINT p[5] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
      Polyline(dc, p, 5);
    }
    for (int i = 0; i < p1; ++i) {
      int x = chart_px(r.x + res.l + i * a1.step);
      if (i == 0 && res.l == 0) x = r.x - lw / 2 - lw % 2 + 1;
      if (i == p1 - 1 && res.r == 0) x = r.x + r.w + lw / 2 - 1;
      if (i == a1.zero_index) a1.zero_pos = x;
      if (a1.grid) breite_linie(dc, lw, true, x, r.y, r.y + r.h);
      if (a1.label_mode) {
        breite_linie(dc, lw, true, x, r.y + r.h + lw - 1, r.y + r.h + lw - 1 + tick);
        if (a1.label_mode == 2) breite_linie(dc, lw, true, x, r.y - lw + 1 - tick, r.y - lw + 1);
        if (i < a1.label_count) {
          const ChartLabel& l = l1[static_cast<size_t>(i)];
          const int left = a1.kind == 'T' ? chart_px(x + (a1.step - l.total_w) / 2) : x - l.total_w / 2;
          label_draw(dc, l, left, r.y + r.h + tick + gap + F + lw - 1, s->bg_brush);
          if (a1.label_mode == 2)
            label_draw(dc, l, left, r.y - tick - gap - E + 1 - l.total_h - lw, s->bg_brush);
        }
      }
    }
    SelectObject(dc, s->font);
    for (int i = 0; i < p2; ++i) {
      int y = chart_px(r.y + r.h - res.b - i * a2.step);
      if (i == 0 && res.b == 0) y = r.y + r.h + lw / 2 - 1;
      if (i == p2 - 1 && res.t == 0) y = r.y - lw / 2 - lw % 2 + 1;
      if (i == a2.zero_index) a2.zero_pos = y;
      if (a2.grid) breite_linie(dc, lw, false, y, r.x, r.x + r.w);
      if (!a2.label_mode) continue;
      breite_linie(dc, lw, false, y, r.x + 1 - lw - tick, r.x + 1 - lw);
      if (a2.label_mode == 2) breite_linie(dc, lw, false, y, r.x + r.w + lw - 1, r.x + r.w + lw - 1 + tick);
      int j = i, top;
      if (a2.kind == 'T') {
        j = p2 - i - 1;
        if (j >= a2.label_count || j < 0) continue;
        /* the slot below grid line i: the first category at the top */
        top = chart_px(y + (a2.step - l2[static_cast<size_t>(j)].cy) / 2);
      } else {
        if (j >= a2.label_count) continue;
        top = y - l2[static_cast<size_t>(j)].cy / 2;
      }
      ChartLabel l;
      l.lines.push_back(s->axis2_labels[static_cast<size_t>(j)]);
      label_measure(dc, l, 0, 0);
      label_draw(dc, l, r.x - tick - gap - l.total_w - lw, top, s->bg_brush);
      if (a2.label_mode == 2) label_draw(dc, l, r.x + r.w + tick + gap + lw - 1, top, s->bg_brush);
    }
  }
  font_done(s, dc, wahl.font);
  return r;
}

}  // namespace zgr
