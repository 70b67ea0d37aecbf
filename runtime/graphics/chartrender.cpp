/*
** Chart rendering: targets, frame, title and legend.
**
** A chart is drawn straight onto a printer's device context, or into a
** memory bitmap of its outer rectangle that is then copied to its window,
** written as a .bmp file or put on the clipboard. The renderer sets up
** the colours (black or white as contrast to the background, by its
** brightness), pens and fonts, draws the background, the border and the
** title (narrowed until it fits), places the legend beside, below or
** above the plot when it fits, and hands the rest to the pie or to the
** plot driver of the axis charts. The plot driver of a bar chart measures
** up to ten times, so that the labels and 3D tops of the bars find room
** inside the plot, at most half of it in each direction.
*/
#include <algorithm>

#include "graphics/chart.h"

using namespace win;

namespace zgr {

namespace {

void rahmen(HDC dc, int x, int y, int w, int h) {
  POINT p[5] = {{x, y}, {x + w - 1, y}, {x + w - 1, y + h - 1}, {x, y + h - 1}, {x, y}};
  Polyline(dc, p, 5);
}

/* Background, border and title; the inner rectangle shrinks accordingly. */
void rahmen_und_titel(ChartState* s, HDC dc, const GRECT& outer, GRECT* inner) {
  RECT o{outer.x, outer.y, outer.x + outer.w, outer.y + outer.h};
  FillRect(dc, &o, s->bg_brush);
  const int rand = s->border ? s->lw : 0;
  for (int i = 0; i < rand; ++i) rahmen(dc, outer.x + i, outer.y + i, outer.w - 2 * i, outer.h - 2 * i);
  int titel_h = 0;
  if (!s->title.empty()) {
    int w = 0;
    HFONT f = nullptr;
    SIZE sz{};
    for (;;) {
      f = chart_font(dc, &s->title_font, &s->font_spec, 0, 0, w, s->zoom);
      HGDIOBJ alt = SelectObject(dc, f);
      sz = text_size(dc, s->title, 0);
      TEXTMETRICA tm{};
      GetTextMetricsA(dc, &tm);
      SelectObject(dc, alt);
      if (sz.cx <= inner->w || w == 1) break;
      DeleteObject(f);
      if (w != 0) {
        --w;
      } else {
        const int a = tm.tmAveCharWidth;
        w = std::max(1, chart_px(a - (static_cast<double>(a) * (sz.cx - inner->w) / sz.cx + 1)));
      }
    }
    HGDIOBJ alt = SelectObject(dc, f);
    const COLORREF t = SetTextColor(dc, s->title_font.colour_given ? s->title_font.colour : s->text_colour);
    TextOutA(dc, inner->x + (inner->w - sz.cx) / 2, inner->y + rand, s->title.c_str(),
             static_cast<int>(s->title.size()));
    SetTextColor(dc, t);
    SelectObject(dc, alt);
    DeleteObject(f);
    titel_h = sz.cy;
  }
  if (rand) {
    inner->x += rand;
    inner->y += rand;
    inner->w -= 2 * rand;
    inner->h -= 2 * rand;
  }
  if (titel_h) {
    const int rand_oben = inner->y - outer.y;
    const int weg = (rand_oben + rand) / 2 + titel_h;
    inner->y += weg;
    inner->h -= weg;
  }
}

/* When two opposite reserves exceed half the room, both are cut down in
** proportion so that they sum to half of it; true when they were cut. A
** room of no size (a plot squeezed to nothing or less) leaves the
** reserves nothing: both go to 0. */
bool kappen(int* a, int* b, int room) {
  const long long halb = room > 0 ? room / 2 : 0;
  const long long summe = static_cast<long long>(*a) + *b;
  if (summe <= halb) return false;
  const long long ueber = summe - halb;
  *a -= static_cast<int>(ueber * *a / summe);
  *b -= static_cast<int>(ueber * *b / summe);
  return true;
}

/* Line and bar charts: legend, axes, then lines, dots or bars. */
int plot_driver(int level, ChartState* s, HDC dc, GRECT inner, const std::vector<SIZE>& sizes) {
  ClipHalter c{dc};
  GRECT legende{}, plot = inner;
  const int mit_legende = s->legend != 'N' && legend_place(level, &c, inner, s, sizes, &legende, &plot);
  if (s->type == 'L') {
    clip_set(&c, &plot);
    const GRECT d = chart_axes(level, s, &c, 1, plot, Reserve{});
    const GRECT k{d.x + 1, d.y + 1, d.w - 2, d.h - 2};
    clip_set(&c, &k);
    if (s->points == 1) {
      chart_dots(s, &c, d);
    } else {
      chart_lines(level, s, &c, d);
    }
  } else {
    Reserve res;
    for (int pass = 0; pass < 10; ++pass) {
      const GRECT d = chart_axes(level, s, &c, 0, plot, res);
      const int nichts = chart_bars(level, s, &c, d, 0, &res);
      if (kappen(&res.l, &res.r, d.w) || kappen(&res.t, &res.b, d.h)) break;
      if (nichts) break;
    }
    clip_set(&c, &plot);
    const GRECT d = chart_axes(level, s, &c, 1, plot, res);
    const GRECT k{d.x + 1, d.y + 1, d.w - 2, d.h - 2};
    clip_set(&c, &k);
    chart_bars(level, s, &c, d, 1, &res);
  }
  if (mit_legende) {
    clip_set(&c, &inner);
    legend_layout(level, 1, &c, legende, s, sizes);
  }
  clip_remove(&c);
  return 0;
}

}  // namespace

GRECT legend_layout(int level, int draw, ClipHalter* c, GRECT r, ChartState* s, const std::vector<SIZE>& sizes) {
  (void)level;
  const int n = s->colours, M = s->em_w;
  int h = 0, tw = 0;
  for (const SIZE& z : sizes) {
    h = std::max<int>(h, z.cy);
    tw = std::max<int>(tw, z.cx);
  }
  const int item = tw + h + M / 2, col_gap = chart_px(1.5 * M), row_gap = M / 2;
  int cols, rows;
  if (s->legend == 'B' || s->legend == 'T') {
    cols = std::clamp((r.w + col_gap) / std::max(1, item + col_gap), 1, std::max(1, n));
    rows = (n + cols - 1) / cols;
  } else {
    rows = std::clamp((r.h + row_gap) / std::max(1, h + row_gap), 1, std::max(1, n));
    cols = (n + rows - 1) / rows;
  }
  const GRECT g{r.x, r.y, cols * item + (cols - 1) * col_gap, rows * h + (rows - 1) * row_gap};
  if (!draw) return g;
  HDC dc = c->dc;
  for (int i = 0; i < n; ++i) {
    const int x = r.x + (i / rows) * (item + col_gap), y = r.y + (i % rows) * (h + row_gap);
    const size_t k = static_cast<size_t>(i);
    if (s->mono && s->type == 'L' && !s->marks) {
      HGDIOBJ ap = SelectObject(dc, s->pen[k % s->pen.size()]);
      POINT p[5] = {{x, y}, {x + h - 1, y}, {x + h - 1, y + h - 1}, {x, y + h - 1}, {x, y}};
      dashed_polyline(dc, p, 5, 1, s->dash[k % s->dash.size()]);
      SelectObject(dc, ap);
    } else {
      HGDIOBJ ap = SelectObject(dc, s->contrast_pen);
      HGDIOBJ ab = SelectObject(dc, s->brush[k % s->brush.size()]);
      Rectangle(dc, x, y, x + h, y + h);
      SelectObject(dc, ab);
      SelectObject(dc, ap);
    }
    ChartLabel l;
    l.lines.push_back(k < s->legend_texts.size() ? s->legend_texts[k] : std::string());
    label_measure(dc, l, 0, 0);
    label_draw(dc, l, x + h + M / 2, y, s->bg_brush);
  }
  return g;
}

int legend_place(int level, ClipHalter* c, GRECT inner, ChartState* s, const std::vector<SIZE>& sizes, GRECT* legend,
                 GRECT* plot) {
  const GRECT g = legend_layout(level, 0, c, inner, s, sizes);
  const int M = s->em_w;
  *plot = inner;
  *legend = g;
  if (s->legend == 'L' || s->legend == 'R') {
    if (g.w + 10 + M > inner.w || g.h > inner.h) return 0;
    plot->w -= g.w + M;
    legend->y = inner.y + (inner.h - g.h) / 2;
    if (s->legend == 'R') {
      legend->x = inner.x + inner.w - g.w;
    } else {
      legend->x = inner.x;
      plot->x += g.w + M;
    }
    return 1;
  }
  if (s->legend == 'B' || s->legend == 'T') {
    if (g.h + 10 + M > inner.h || g.w > inner.w) return 0;
    plot->h -= g.h + M;
    legend->x = inner.x + (inner.w - g.w) / 2;
    if (s->legend == 'B') {
      legend->y = inner.y + inner.h - g.h;
    } else {
      legend->y = inner.y;
      plot->y += g.h + M;
    }
    return 1;
  }
  return 0;
}

int chart_render(int level, ChartState* s, const char* file, HWND w, HDC dc, GRECT outer, GRECT inner,
                 HBRUSH def_brush, COLORREF def_colour) {
  HDC ziel = dc;
  HBITMAP bm = nullptr;
  HGDIOBJ alt_bm = nullptr;
  const GRECT aussen = outer;
  if (!s->direct) {
    ziel = CreateCompatibleDC(dc);
    bm = CreateCompatibleBitmap(dc, std::max(1, outer.w), std::max(1, outer.h));
    alt_bm = SelectObject(ziel, bm);
    inner.x -= outer.x;
    inner.y -= outer.y;
    outer.x = outer.y = 0;
  }
  s->bg_brush = s->bg_given ? s->bg_brush_opt : def_brush;
  s->bg_colour = s->bg_given ? s->bg_colour_opt : def_colour;
  const COLORREF bg = s->bg_colour;
  const int hell = (2 * GetRValue(bg) + 4 * GetGValue(bg) + GetBValue(bg)) / 7;
  s->contrast = hell > 69 ? RGB(0, 0, 0) : RGB(255, 255, 255);
  s->text_colour = s->font_spec.colour_given ? s->font_spec.colour : s->contrast;
  s->text_pen = CreatePen(PS_SOLID, 1, s->text_colour);
  s->contrast_pen = CreatePen(PS_SOLID, 1, s->contrast);
  const COLORREF alt_text = SetTextColor(ziel, s->text_colour);
  const int alt_mode = SetBkMode(ziel, TRANSPARENT);
  HGDIOBJ alt_pen = SelectObject(ziel, s->contrast_pen);
  HGDIOBJ alt_brush = SelectObject(ziel, s->bg_brush);
  s->font = chart_font(ziel, &s->font_spec, nullptr, 0, 0, 0, s->zoom);
  s->vfont = chart_font(ziel, &s->font_spec, nullptr, 0, 900, 0, s->zoom);
  HGDIOBJ alt_font = SelectObject(ziel, s->font);

  rahmen_und_titel(s, ziel, outer, &inner);
  SelectObject(ziel, s->font);
  std::vector<SIZE> groessen;
  for (const std::string& t : s->legend_texts) groessen.push_back(text_size(ziel, t, 0));
  const SIZE em = text_size(ziel, "M", 0);
  s->em_w = em.cx;
  s->em_h = em.cy;
  const int ergebnis = s->type == 'P' ? chart_pie(level, s, ziel, inner, groessen)
                                      : plot_driver(level, s, ziel, inner, groessen);

  SetTextColor(ziel, alt_text);
  SetBkMode(ziel, alt_mode);
  SelectObject(ziel, alt_pen);
  SelectObject(ziel, alt_brush);
  SelectObject(ziel, alt_font);
  DeleteObject(s->font);
  DeleteObject(s->vfont);
  DeleteObject(s->text_pen);
  DeleteObject(s->contrast_pen);
  s->font = s->vfont = nullptr;
  s->text_pen = s->contrast_pen = nullptr;

  int aus = 0;
  if (!s->direct) {
    SelectObject(ziel, alt_bm);
    if (file) {
      /* A file or the clipboard that cannot be written is reported (7403),
      ** not passed off as drawn. */
      if (__save_bitmap(bm, nullptr, file, w) != 0) aus = 7403;
    } else {
      int dx = 0, dy = 0;
      if (level == 0) versatz(&dx, &dy);
      SelectObject(ziel, bm);
      BitBlt(dc, aussen.x - dx, aussen.y - dy, aussen.w, aussen.h, ziel, 0, 0, SRCCOPY);
      SelectObject(ziel, alt_bm);
    }
    DeleteObject(bm);
    DeleteDC(ziel);
  }
  return ergebnis ? ergebnis : aus;
}

}  // namespace zgr
