/*
** Chart labels: words, line layouts and font fitting.
**
** A label keeps its text as words, so that it can be set on one, two or
** more lines, unturned or turned by 90 degrees. When a chart is built,
** every label of a set (value labels, axis-1 labels) is broken into every
** line count from 1 to the greatest word count of the set (balanced: each
** line aims at the rest's width divided by the lines still to fill), and
** the greatest width and height of each layout are kept. At drawing time
** a layout is chosen by score: shrinking the font costs 300 points per
** unit of width and 90 per unit of height, turning costs 5, and without a
** limit the size itself costs a little; the first best candidate wins.
*/
#include <algorithm>
#include <cmath>

#include "graphics/chart.h"

using namespace win;

namespace zgr {

namespace {

bool trenner(char c) { return c == ' ' || c == '\r' || c == '\n'; }

/* Width of words i..j on one line. */
int breite(const ChartLabel& l, size_t i, size_t j) {
  return l.offsets[j] + l.sizes[j].cx - l.offsets[i];
}

int punkte(HDC dc, int px, int index) {
  const int dpi = GetDeviceCaps(dc, index);
  return dpi > 0 ? px * 72 / dpi : px;
}

}  // namespace

SIZE text_size(HDC dc, const std::string& t, int turned) {
  SIZE s{0, 0};
  GetTextExtentPoint32A(dc, t.c_str(), static_cast<int>(t.size()), &s);
  if (turned) std::swap(s.cx, s.cy);
  return s;
}

ChartLabel label_split(const std::string& text) {
  ChartLabel l;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && trenner(text[i])) ++i;
    const size_t a = i;
    while (i < text.size() && !trenner(text[i])) ++i;
    if (i > a) l.lines.push_back(text.substr(a, i - a));
  }
  if (l.lines.empty()) l.lines.push_back(std::string());
  return l;
}

void label_measure(HDC dc, ChartLabel& l, int turned, int word_gap) {
  const size_t n = l.lines.size();
  l.sizes.assign(n, SIZE{0, 0});
  l.offsets.assign(n, 0);
  l.total_w = l.total_h = 0;
  l.turned = turned;
  for (size_t i = 0; i < n; ++i) {
    l.sizes[i] = text_size(dc, l.lines[i], turned);
    if (i > 0) l.offsets[i] = l.offsets[i - 1] + l.sizes[i - 1].cx + word_gap;
    if (turned) {
      l.total_w += l.sizes[i].cx;
      l.total_h = std::max<int>(l.total_h, l.sizes[i].cy);
    } else {
      l.total_w = std::max<int>(l.total_w, l.sizes[i].cx);
      l.total_h += l.sizes[i].cy;
    }
  }
}

ChartLabel label_break(HDC dc, const ChartLabel& w, int k) {
  ChartLabel out;
  const size_t n = w.lines.size();
  int total = n ? breite(w, 0, n - 1) : 0;
  size_t e = 0;
  int r = k;
  while (r > 0 && e < n) {
    size_t ende = n - 1;
    if (r > 1) {
      const int ziel = total / r;
      ende = e;
      while (ende + 1 < n && breite(w, e, ende) < ziel) ++ende;
      if (ende > e && breite(w, e, ende) > ziel) {
        if (ziel - breite(w, e, ende - 1) < breite(w, e, ende) - ziel) --ende;
      }
    }
    total -= breite(w, e, ende);
    std::string zeile;
    for (size_t i = e; i <= ende; ++i) {
      if (i > e) zeile += ' ';
      zeile += w.lines[i];
    }
    out.lines.push_back(zeile);
    e = ende + 1;
    --r;
  }
  if (out.lines.empty()) out.lines.push_back(std::string());
  label_measure(dc, out, 0, 0);
  return out;
}

void label_draw(HDC dc, const ChartLabel& l, int x, int y, HBRUSH bg) {
  int pos = l.turned ? x : y;
  for (size_t i = 0; i < l.lines.size(); ++i) {
    const SIZE s = l.sizes[i];
    int bx, by;
    if (l.turned) {
      bx = pos;
      by = y + (l.total_h - s.cy) / 2;
      pos += s.cx;
    } else {
      bx = x + (l.total_w - s.cx) / 2;
      by = pos;
      pos += s.cy;
    }
    RECT r{bx + 1, by + 1, bx + s.cx - 1, by + s.cy - 1};
    if (r.right > r.left && r.bottom > r.top) FillRect(dc, &r, bg);
    const std::string& t = l.lines[i];
    if (l.turned) {
      TextOutA(dc, bx, by + s.cy, t.c_str(), static_cast<int>(t.size()));
    } else {
      TextOutA(dc, bx, by, t.c_str(), static_cast<int>(t.size()));
    }
  }
}

void labels_prepare(HDC dc, ChartLabels& set) {
  if (set.labels.empty()) return;
  const int blank = text_size(dc, " ", 0).cx;
  set.max_w = set.max_h = set.max_words = 0;
  for (ChartLabel& l : set.labels) {
    label_measure(dc, l, 0, blank);
    set.max_w = std::max(set.max_w, l.total_w);
    set.max_h = std::max(set.max_h, l.total_h);
    set.max_words = std::max(set.max_words, static_cast<int>(l.lines.size()));
  }
  /* Layouts of more than 32 lines are never chosen in practice and would
  ** cost words x labels records: a label is set on at most 32 lines. */
  set.max_words = std::min(set.max_words, 32);
  set.layouts.assign(static_cast<size_t>(set.max_words), {});
  set.lay_h.assign(static_cast<size_t>(set.max_words), 0);
  set.lay_w.assign(static_cast<size_t>(set.max_words), 0);
  set.lay_lines.assign(static_cast<size_t>(set.max_words), 0);
  for (int k = 0; k < set.max_words; ++k) {
    const size_t ki = static_cast<size_t>(k);
    for (const ChartLabel& l : set.labels) {
      ChartLabel b = label_break(dc, l, k + 1);
      set.lay_h[ki] = std::max(set.lay_h[ki], b.total_h);
      set.lay_w[ki] = std::max(set.lay_w[ki], b.total_w);
      set.lay_lines[ki] = std::max(set.lay_lines[ki], static_cast<int>(b.lines.size()));
      set.layouts[ki].push_back(std::move(b));
    }
  }
}

HFONT chart_font(HDC dc, const ChartFont* spec, const ChartFont* fallback, int height, int escapement, int width,
                 int zoom) {
  if (height == 0) {
    int size = 9;
    if (spec && spec->size) {
      size = spec->size;
    } else if (fallback && fallback->size) {
      size = fallback->size;
    }
    int px = size * GetDeviceCaps(dc, LOGPIXELSY) / 72;
    if (zoom != 100) px = px * zoom / 100;
    height = -px;
  }
  std::string face = "Arial";
  if (spec && !spec->face.empty()) {
    face = spec->face;
  } else if (fallback && !fallback->face.empty()) {
    face = fallback->face;
  }
  const ChartFont* stil = spec && spec->style_given ? spec : fallback && fallback->style_given ? fallback : nullptr;
  const BYTE cs = zeichensatz() < 3 ? static_cast<BYTE>(DEFAULT_CHARSET) : zeichensatz();
  return CreateFontA(height, width, escapement, escapement, stil && stil->bold ? 700 : 400,
                     stil ? stil->italic : 0, stil ? stil->underline : 0, 0, cs, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, PROOF_QUALITY, DEFAULT_PITCH, face.c_str());
}

LayoutWahl layout_choose(ChartState* s, HDC dc, const ChartLabels& set, int W, int H) {
  LayoutWahl best;
  best.font = s->font;
  if (set.max_words == 0) return best;
  int turns[2] = {0, 1}, nturns = 2;
  if (set.orientation == 'H') {
    nturns = 1;
  } else if (set.orientation == 'V') {
    turns[0] = 1;
    nturns = 1;
  }
  int von = 1, bis = set.max_words;
  if (set.line_count > 0) von = bis = std::min(set.line_count, set.max_words);
  int best_score = 0;
  double best_ws = 0, best_hs = 0;
  bool gefunden = false;
  for (int n = von; n <= bis; ++n) {
    const size_t k = static_cast<size_t>(n - 1);
    for (int o = 0; o < nturns; ++o) {
      const int turned = turns[o];
      const int w = set.lay_w[k], h = set.lay_h[k];
      /* turned, the layout's width and height exchange */
      const int along = turned ? h : w, across = turned ? w : h;
      double ws = 0, hs = 0;
      if (W && W < along) {
        if (turned) {
          hs = static_cast<double>(h - W) / h;
        } else {
          ws = static_cast<double>(w - W) / w;
        }
      } else if (H && H < across) {
        if (turned) {
          ws = static_cast<double>(w - H) / w;
        } else {
          hs = static_cast<double>(h - H) / h;
        }
      }
      int score = chart_px(100 - (ws * 300 + hs * 90));
      if (turned) score -= 5;
      if (!W) score -= chart_px(punkte(dc, along, LOGPIXELSX) * 0.4);
      if (!H) score -= chart_px(punkte(dc, across, LOGPIXELSY) * 0.6);
      if (!gefunden || score > best_score) {
        gefunden = true;
        best_score = score;
        best.layout = n - 1;
        best.turned = turned;
        best_ws = ws;
        best_hs = hs;
      }
    }
  }
  const int esc = best.turned ? 900 : 0;
  if (best_ws == 0 && best_hs == 0) {
    best.font = best.turned ? s->vfont : s->font;
    return best;
  }
  TEXTMETRICA tm{};
  HGDIOBJ alt = SelectObject(dc, s->font);
  GetTextMetricsA(dc, &tm);
  SelectObject(dc, alt);
  if (best_ws > 0) {
    const int w = tm.tmAveCharWidth;
    best.font = chart_font(dc, &s->font_spec, nullptr, 0, esc, std::max(1, chart_px(w - best_ws * w)), s->zoom);
  } else {
    const int h = tm.tmHeight;
    best.font = chart_font(dc, &s->font_spec, nullptr, std::max(1, chart_px(h - best_hs * h)), esc, 0, s->zoom);
  }
  return best;
}

ChartLabel layout_label(HDC dc, const ChartLabels& set, const LayoutWahl& w, size_t index) {
  ChartLabel l = set.layouts[static_cast<size_t>(w.layout)][index];
  label_measure(dc, l, w.turned, 0);
  return l;
}

void font_done(ChartState* s, HDC dc, HFONT chosen) {
  SelectObject(dc, s->font);
  if (chosen && chosen != s->font && chosen != s->vfont) DeleteObject(chosen);
}

}  // namespace zgr
