/*
** Bar and dot charts.
**
** Bars stand upright when axis 1 carries the categories (texts, or values
** that rise or fall in every series), and lie along axis 1 when axis 2
** does; two text axes, or value axes that are monotonic in neither
** direction, get dots. The same code measures and draws: a measuring pass
** draws nothing and reports the room that labels and 3D tops need beyond
** the data rectangle (the reserve), so that the plot driver can shrink
** the data rectangle before the real drawing. With 3D, the labels of one
** category are pushed apart until they meet no bar, face or other label
** of that category (a region collects them). The faces enter that region
** only within the device and as much again around it (region_feld): a
** bar whose depth reaches far beyond the device costs no more than that.
*/
#include <algorithm>
#include <cmath>

#include "graphics/chart.h"

using namespace win;

namespace zgr {

namespace {

struct Balken {
  int x, y, w, h;
};

/* Half of d rounded away from 0. */
int halb_weg(int d) { return d >= 0 ? (d + 1) / 2 : -((-d + 1) / 2); }

void region_plus(HRGN* r, HRGN neu) {
  if (!*r) {
    *r = neu;
    return;
  }
  CombineRgn(*r, *r, neu, RGN_OR);
  DeleteObject(neu);
}

/* One 3D face: drawn when asked; the region collects it within feld. */
void flaeche(HDC dc, const POINT* p, HBRUSH b, HPEN pen, HRGN* region, int draw, const RECT& feld) {
  if (draw) {
    HGDIOBJ ab = SelectObject(dc, b);
    HGDIOBJ ap = SelectObject(dc, pen);
    Polygon(dc, p, 4);
    SelectObject(dc, ab);
    SelectObject(dc, ap);
  }
  region_plus(region, polygon_region_within(p, 4, ALTERNATE, &feld));
}

/* One bar with its 3D faces; the region collects what it covers. */
void balken(ClipHalter* c, const Balken& b, int draw, ChartState* s, int depth, int negativ, int liegend,
            HRGN* region, size_t farbe, const RECT& feld) {
  HDC dc = c->dc;
  const int x = b.x, y = b.y, w = b.w, h = b.h;
  if (depth == 0 && h < 2 && draw) {
    MoveToEx(dc, x, y, nullptr);
    LineTo(dc, x + w, y);
  }
  if (h > 1) {
    if (draw) {
      HGDIOBJ ap = SelectObject(dc, s->contrast_pen);
      if (s->mono) {
        HGDIOBJ ab = SelectObject(dc, GetStockObject(WHITE_BRUSH));
        Rectangle(dc, x, y, x + w, y + h);
        SelectObject(dc, ab);
      }
      HGDIOBJ ab = SelectObject(dc, s->brush[farbe]);
      Rectangle(dc, x, y, x + w, y + h);
      SelectObject(dc, ab);
      SelectObject(dc, ap);
    }
    region_plus(region, CreateRectRgn(x, y, x + w, y + h));
  }
  if (depth <= 0) return;
  HBRUSH seite = CreateSolidBrush(s->mono ? RGB(255, 255, 255) : chart_darker(s->colour[farbe]));
  const int d = depth;
  if (!liegend) {
    POINT oben[4] = {{x, y}, {x + d, y - d}, {x + w - 1 + d, y - d}, {x + w - 1, y}};
    flaeche(dc, oben, seite, s->contrast_pen, region, draw, feld);
  } else {
    POINT ende[4] = {{x + w - 1, y}, {x + w - 1 + d, y + d}, {x + w - 1 + d, y + h - 1 + d}, {x + w - 1, y + h - 1}};
    flaeche(dc, ende, seite, s->contrast_pen, region, draw, feld);
  }
  HRGN alt = nullptr;
  if (negativ && draw) {
    alt = CreateRectRgn(0, 0, 0, 0);
    if (GetClipRgn(dc, alt) != 1) {
      DeleteObject(alt);
      alt = nullptr;
    }
    const GRECT k = liegend ? GRECT{x, y + h, w - 1, d} : GRECT{x, y + 1, w + d, h - 1};
    HRGN g = CreateRectRgn(k.x, k.y, k.x + k.w, k.y + k.h);
    SelectClipRgn(dc, g);
    DeleteObject(g);
  }
  if (!liegend) {
    POINT rechts[4] = {{x + w - 1, y}, {x + w - 1 + d, y - d}, {x + w - 1 + d, y - d + h - 1}, {x + w - 1, y + h - 1}};
    flaeche(dc, rechts, seite, s->contrast_pen, region, draw, feld);
  } else {
    POINT unten[4] = {{x, y + h - 1}, {x + d, y + h - 1 + d}, {x + w - 1 + d, y + h - 1 + d}, {x + w - 1, y + h - 1}};
    flaeche(dc, unten, seite, s->contrast_pen, region, draw, feld);
  }
  if (negativ && draw) {
    SelectClipRgn(dc, alt);
    if (alt) DeleteObject(alt);
  }
  DeleteObject(seite);
}

bool frei(HRGN r, int x, int y) { return !r || !PtInRegion(r, x, y); }

/* What a bar chart works with: the chart and where it goes, the axes of
** categories and values, the bars' measures, the labels' layout, and the
** room that the labels and 3D tops need beyond the data rectangle. */
struct BalkenChart {
  ChartState* s = nullptr;
  ClipHalter* c = nullptr;
  HDC dc = nullptr;
  GRECT d{};
  int draw = 0;
  Reserve* res = nullptr;
  int liegend = 0;
  const ChartAxis* kat = nullptr;  /* the categories */
  const ChartAxis* wert = nullptr; /* the values */
  int gap3 = 0, n = 0;             /* gap at a category's sides, the series */
  int wert_len = 0;
  double bw = 0, pxk = 0, pxw = 0; /* bar width, pixels per category and value unit */
  int depth = 0;                   /* of the 3D faces; 0 flat */
  int label_room = 0;
  bool labels = false;
  LayoutWahl wahl;
  double zero = 0, spanne_neg = 0;
  int basis = 0;                   /* where the value 0 stands */
  int need_a = 0, need_b = 0;      /* top/bottom, or left/right */
  RECT feld{};
};

/* The bars' width, pixels per unit and the depth of the 3D faces: text
** categories share their step among the series, value categories take
** the least step between two of their values. */
void masse(BalkenChart& b) {
  const ChartAxis& kat = *b.kat;
  const int kat_len = b.liegend ? b.d.h - b.res->t - b.res->b : b.d.w - b.res->l - b.res->r;
  b.wert_len = b.liegend ? b.d.w - b.res->l - b.res->r : b.d.h - b.res->t - b.res->b;
  double room;
  if (kat.kind == 'T') {
    room = kat.step - 2.0 * b.gap3;
    b.bw = room / b.n;
    b.depth = chart_px(room / (2.0 * b.n + 1));
  } else {
    b.pxk = kat_len / (kat.max - kat.min);
    room = std::max(4.0, b.pxk * kat.min_step - b.gap3);
    b.bw = room;
    b.depth = chart_px(room / 3);
  }
  if (!b.s->bar3d) b.depth = 0;
  if (b.depth) {
    room -= b.depth;
    b.bw = kat.kind == 'T' ? room / b.n : room;
    if (b.depth <= 1 || b.bw < 4) b.depth = 0;
  }
  b.pxw = b.wert_len / (b.wert->max - b.wert->min);
  b.label_room = chart_px(b.depth && b.n == 1 ? b.bw + b.depth : b.bw);
}

/* The floor under 3D bars, along the zero line. */
void boden(const BalkenChart& b) {
  const GRECT& d = b.d;
  HBRUSH boden = CreateSolidBrush(chart_darker(b.s->bg_colour));
  HGDIOBJ ab = SelectObject(b.dc, boden);
  HGDIOBJ ap = SelectObject(b.dc, b.s->contrast_pen);
  if (!b.liegend) {
    POINT p[4] = {{d.x, b.basis}, {d.x + b.depth, b.basis - b.depth}, {d.x + d.w - 1, b.basis - b.depth},
                  {d.x + d.w - 1, b.basis}};
    Polygon(b.dc, p, 4);
  } else {
    POINT p[4] = {{b.basis, d.y}, {b.basis + b.depth, d.y + b.depth}, {b.basis + b.depth, d.y + d.h}, {b.basis, d.y + d.h}};
    Polygon(b.dc, p, 4);
  }
  SelectObject(b.dc, ab);
  SelectObject(b.dc, ap);
  DeleteObject(boden);
}

/* The length of the bar of value v along the value axis; its start goes
** to b.y (upright) or b.x (lying). */
int wert_laenge(const BalkenChart& bc, double v, Balken& b) {
  const ChartAxis& wert = *bc.wert;
  const GRECT& d = bc.d;
  const Reserve* res = bc.res;
  const double pxw = bc.pxw;
  int len;
  if (!bc.liegend) {
    if (wert.min >= 0 && wert.max >= 0) {
      len = chart_px(pxw * (v - wert.min) + 1);
      b.y = d.y + d.h - res->b - len;
    } else if (wert.min > 0 || wert.max > 0) {
      if (v >= 0) {
        len = chart_px(v / wert.max * bc.zero + 1);
        b.y = bc.basis - len + 1;
      } else {
        len = chart_px(v / wert.min * bc.spanne_neg);
        b.y = bc.basis;
      }
    } else {
      len = chart_px((wert.max - v) * pxw);
      b.y = d.y + res->t;
    }
  } else {
    if (wert.min >= 0 && wert.max >= 0) {
      len = chart_px(pxw * (v - wert.min) + 1);
      b.x = d.x + res->l - 1;
    } else if (wert.min > 0 || wert.max > 0) {
      const double zl = pxw * -wert.min;
      if (v >= 0) {
        len = chart_px((bc.wert_len - zl) * v / wert.max + 1);
        b.x = bc.basis;
      } else {
        len = chart_px(v / wert.min * zl + 1);
        b.x = bc.basis - len + 1;
      }
    } else {
      len = chart_px((wert.max - v) * pxw + 1);
      b.x = d.x + d.w - res->r - len;
    }
  }
  return std::max(0, len);
}

/* Where a label of value v for bar b stands before it is pushed apart. */
GRECT label_platz(const BalkenChart& bc, const ChartLabel& l, const Balken& b, double v) {
  GRECT r{0, 0, l.total_w, l.total_h};
  const int depth = bc.depth;
  if (!bc.liegend) {
    r.x = depth && bc.n == 1 ? b.x + (bc.label_room - l.total_w) / 2 : b.x + halb_weg(b.w - l.total_w) + (v >= 0 ? depth : 0);
    r.y = v >= 0 ? b.y - l.total_h - depth - 3 : b.y + b.h + 3;
  } else {
    r.y = depth && bc.n == 1 ? b.y + (bc.label_room - l.total_h) / 2 : b.y + halb_weg(b.h - l.total_h) + (v >= 0 ? depth : 0);
    r.x = v >= 0 ? b.x + b.w + depth + 3 : b.x - l.total_w - 3;
  }
  return r;
}

/* Pushes label r of value v along the category until it meets nothing of
** region: across first, then away from the bar. */
void label_schieben(const BalkenChart& bc, HRGN region, GRECT& r, double v) {
  for (int schritt = 0; bc.depth && region && schritt < 10000; ++schritt) {
    RECT rr{r.x, r.y, r.x + r.w, r.y + r.h};
    if (!RectInRegion(region, &rr)) break;
    if (!bc.liegend) {
      if (frei(region, r.x + r.w, r.y) && frei(region, r.x + r.w, r.y + r.h)) {
        ++r.x;
      } else if (frei(region, r.x - 1, r.y) && frei(region, r.x - 1, r.y + r.h)) {
        --r.x;
      } else {
        r.y += v >= 0 ? -1 : 1;
      }
    } else {
      if (frei(region, r.x, r.y - 1) && frei(region, r.x + r.w, r.y - 1)) {
        --r.y;
      } else if (frei(region, r.x, r.y + r.h) && frei(region, r.x + r.w, r.y + r.h)) {
        ++r.y;
      } else {
        r.x += v >= 0 ? 1 : -1;
      }
    }
  }
}

/* Room for a label r that leaves the data rectangle at the end of a bar
** that ends inside it (a bar beyond a given axis limit is cut anyway):
** the label of the bar that reaches the greatest or the least value lies
** wholly outside and would be lost. */
void label_raum(BalkenChart& bc, const GRECT& r, double v, const GRECT& bar) {
  const GRECT& d = bc.d;
  if (!bc.liegend) {
    if (v >= 0 && r.y - 5 < d.y && d.y <= bar.y + 2) bc.need_a = std::max(bc.need_a, d.y - (r.y - 5));
    if (v < 0 && r.y + r.h + 5 > d.y + d.h && bar.y + bar.h - 2 <= d.y + d.h)
      bc.need_b = std::max(bc.need_b, r.y + r.h + 5 - (d.y + d.h));
  } else {
    if (v >= 0 && r.x + r.w + 5 > d.x + d.w && bar.x + bar.w - 2 <= d.x + d.w)
      bc.need_b = std::max(bc.need_b, r.x + r.w + 5 - (d.x + d.w));
    if (v < 0 && r.x - 5 < d.x && d.x <= bar.x + 2) bc.need_a = std::max(bc.need_a, d.x - (r.x - 5));
  }
}

/* The bars of category i, one per series, then their labels pushed apart
** (with 3D) and drawn, or the room they need measured. */
void kategorie(BalkenChart& bc, int i) {
  const ChartAxis& kat = *bc.kat;
  const GRECT& d = bc.d;
  const Reserve* res = bc.res;
  HRGN region = nullptr;
  std::vector<std::pair<GRECT, double>> lab;
  std::vector<GRECT> ende; /* the bar of each label */
  double pos = 0;
  int vorher = 0;
  if (kat.kind == 'T') {
    pos = bc.liegend ? d.y + res->t + i * kat.step + bc.gap3 : d.x + res->l + i * kat.step + bc.gap3;
    vorher = chart_px(pos);
  }
  for (int j = 0; j < bc.n; ++j) {
    const double v = bc.wert->values[static_cast<size_t>(j)][static_cast<size_t>(i)];
    Balken b{};
    const int len = wert_laenge(bc, v, b);
    /* place across */
    int quer_pos, quer;
    if (kat.kind == 'T') {
      pos += bc.bw;
      quer_pos = vorher;
      quer = chart_px(pos - vorher + 1);
      vorher = chart_px(pos);
    } else {
      quer = chart_px(bc.bw);
      const double kv = kat.values[static_cast<size_t>(j)][static_cast<size_t>(i)];
      quer_pos = bc.liegend ? chart_px(d.y + d.h - res->b - (kv - kat.min) * bc.pxk - quer / 2.0)
                            : chart_px(d.x + res->l + (kv - kat.min) * bc.pxk - quer / 2.0);
    }
    if (!bc.liegend) {
      b.x = quer_pos;
      b.w = quer;
      b.h = len;
    } else {
      b.y = quer_pos;
      b.h = quer;
      b.w = len;
    }
    const size_t farbe = static_cast<size_t>(bc.n == 1 ? i : j) % bc.s->brush.size();
    balken(bc.c, b, bc.draw, bc.s, bc.depth, v < 0, bc.liegend, &region, farbe, bc.feld);
    if (!bc.draw && v >= 0) {
      if (!bc.liegend && b.y - bc.depth < d.y && d.y <= b.y + 2) bc.need_a = std::max(bc.need_a, d.y - (b.y - bc.depth));
      if (bc.liegend && b.x + b.w + bc.depth > d.x + d.w && b.x + b.w - 2 <= d.x + d.w)
        bc.need_b = std::max(bc.need_b, b.x + b.w + bc.depth - (d.x + d.w));
    }
    if (!bc.labels) continue;
    const ChartLabel l = layout_label(bc.dc, bc.s->value_labels, bc.wahl, static_cast<size_t>(j * bc.s->points + i));
    lab.push_back({label_platz(bc, l, b, v), v});
    ende.push_back(GRECT{b.x, b.y, b.w, b.h});
  }
  for (int j = 0; j < static_cast<int>(lab.size()); ++j) {
    GRECT r = lab[static_cast<size_t>(j)].first;
    const double v = lab[static_cast<size_t>(j)].second;
    label_schieben(bc, region, r, v);
    if (bc.draw) {
      const ChartLabel l = layout_label(bc.dc, bc.s->value_labels, bc.wahl, static_cast<size_t>(j * bc.s->points + i));
      label_draw(bc.dc, l, r.x, r.y, bc.s->bg_brush);
    } else {
      label_raum(bc, r, v, ende[static_cast<size_t>(j)]);
    }
    if (bc.depth) region_plus(&region, CreateRectRgn(r.x, r.y, r.x + r.w, r.y + r.h));
  }
  if (region) DeleteObject(region);
}

/* Upright (liegend 0) or lying (1) bars. */
int balken_chart(ChartState* s, ClipHalter* c, GRECT d, int draw, Reserve* res, int liegend) {
  BalkenChart bc;
  bc.s = s;
  bc.c = c;
  bc.dc = c->dc;
  bc.d = d;
  bc.draw = draw;
  bc.res = res;
  bc.liegend = liegend;
  bc.kat = &s->ax[liegend ? 1 : 0];
  bc.wert = &s->ax[liegend ? 0 : 1];
  bc.gap3 = s->gap;
  bc.n = s->series;
  masse(bc);
  const ChartAxis& wert = *bc.wert;
  bc.labels = !s->value_labels.empty();
  bc.wahl.font = s->font;
  if (bc.labels) {
    bc.wahl = liegend ? layout_choose(s, bc.dc, s->value_labels, 0, std::max(1, bc.label_room))
                      : layout_choose(s, bc.dc, s->value_labels, std::max(1, bc.label_room), 0);
    SelectObject(bc.dc, bc.wahl.font);
  }
  bc.zero = bc.pxw * wert.max;
  if (!liegend) {
    bc.basis = wert.zero_pos ? wert.zero_pos : d.y + res->t + chart_px(bc.zero);
  } else {
    /* lying bars: the zero sits max units left of the right end */
    const double z = bc.pxw * -wert.min;
    bc.basis = wert.zero_pos ? wert.zero_pos : chart_px(d.x + z + res->l);
  }
  if (bc.depth && draw) boden(bc);
  bc.feld = region_feld(bc.dc);
  bc.spanne_neg = (liegend ? bc.wert_len - bc.pxw * -wert.min : bc.wert_len - bc.zero);
  for (int i = 0; i < s->points; ++i) kategorie(bc, i);
  if (bc.labels) font_done(s, bc.dc, bc.wahl.font);
  if (liegend) {
    res->l += bc.need_a;
    res->r += bc.need_b;
  } else {
    res->t += bc.need_a;
    res->b += bc.need_b;
  }
  return bc.need_a == 0 && bc.need_b == 0;
}

}  // namespace

int chart_bars(int level, ChartState* s, ClipHalter* c, GRECT d, int draw, Reserve* res) {
  (void)level;
  const ChartAxis &a1 = s->ax[0], &a2 = s->ax[1];
  int art; /* 0 upright, 1 lying, 2 dots */
  if (a1.kind == 'T' && a2.kind == 'V') {
    art = 0;
  } else if (a1.kind == 'V' && a2.kind == 'T') {
    art = 1;
  } else if (a1.kind == 'V' && a2.kind == 'V') {
    art = a1.ascending || a1.descending ? 0 : a2.ascending || a2.descending ? 1 : 2;
  } else {
    art = 2;
  }
  if (art == 2) {
    if (draw) chart_dots(s, c, d);
    return 1;
  }
  return balken_chart(s, c, d, draw, res, art);
}

void chart_dots(ChartState* s, ClipHalter* c, GRECT d) {
  HDC dc = c->dc;
  const ChartAxis &a1 = s->ax[0], &a2 = s->ax[1];
  const bool labels = !s->value_labels.empty();
  LayoutWahl wahl;
  wahl.font = s->font;
  if (labels) {
    wahl = layout_choose(s, dc, s->value_labels, 0, 0);
    SelectObject(dc, wahl.font);
  }
  HGDIOBJ ap = SelectObject(dc, s->text_pen);
  for (int i = 0; i < s->points; ++i) {
    for (int j = 0; j < s->series; ++j) {
      const size_t si = static_cast<size_t>(j), pi = static_cast<size_t>(i);
      const int x = a1.kind == 'T' ? chart_px(d.x + a1.step * i + a1.step / 2)
                                   : chart_px(d.x + (a1.values[si][pi] - a1.min) / (a1.max - a1.min) * d.w);
      const int y = a2.kind == 'T'
                        ? chart_px(d.y + a2.step * i + a2.step / 2)
                        : chart_px(d.y + d.h - (a2.values[si][pi] - a2.min) / (a2.max - a2.min) * d.h);
      const size_t farbe = static_cast<size_t>(s->series == 1 ? i : j) % s->brush.size();
      HGDIOBJ ab = SelectObject(dc, s->brush[farbe]);
      Ellipse(dc, x - 5, y - 5, x + 5, y + 5);
      SelectObject(dc, ab);
      if (labels) {
        const ChartLabel l = layout_label(dc, s->value_labels, wahl, static_cast<size_t>(j * s->points + i));
        label_draw(dc, l, x + 8, y - l.total_h / 2 - 1, s->bg_brush);
      }
    }
  }
  SelectObject(dc, ap);
  if (labels) font_done(s, dc, wahl.font);
}

}  // namespace zgr
