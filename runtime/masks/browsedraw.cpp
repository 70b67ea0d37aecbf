/*
** Drawing of the browse table: each line cell by cell in its colours, the
** columns that stay while the rest scrolls sideways, the vertical lines
** between columns and the pictures that cells name; the header; and the
** operations that generated code calls on the current browse: READSELECT
** (`__rdsel`), REFRESHSELECT (`__selrfr`) and the full redraw after
** horizontal scrolling or a new window width.
**
** Method. A line is drawn from its line text alone (the record is read
** again only for an ON SELECTLINE macro, which must see it); the cells are
** placed at their display positions from the column layout, moved left by
** the horizontal offset unless they belong to the fixed columns. Before a
** row is drawn again its recorded texts are dropped, so the level's drawing
** list keeps one page however long the user scrolls.
*/
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/drawlist.h"
#include "core/levels.h"
#include "core/services.h"
#include "core/textscreen.h"
#include "core/window.h"
#include "files/filetab.h"
#include "graphics/grafik.h"
#include "masks/browse.h"
#include "masks/listen.h"
#include "zolm.h"

using namespace zolm;
using namespace zolm::liste;

namespace zolm::browse {

namespace {


std::vector<int> colour_parts(const std::string& t) {
  std::vector<int> v;
  if (t.empty()) return v;
  for (const std::string& p : split_cells(t, ';')) v.push_back(std::atoi(p.c_str()));
  return v;
}

/* A colour number of ZOLM_SELECT_COLOR$: |c| 1..9 selects pair |c|; a
** negative c takes only its foreground on the background of `base`. 0 or
** another number: false (the caller uses the line's pair). */
bool cell_colour(int c, int base) {
  if (c == 0 || std::abs(c) > 9) return false;
  if (c > 0) {
    __wfarb(c);
    return true;
  }
  __wfarb(-c);
  const int fg = __e_col(1);
  set_pair(base);
  __color2(fg, __e_col(2));
  return true;
}

/* On the cursor line a cell colour c keeps the cursor bar's background:
** the text takes the background colour of c (sel_cellcolour_mode 0) or
** its foreground colour (other modes), so the bar stays one colour and the
** cell still stands out. False when c gives no colour. */
bool cursor_cell_colour(int c, int cursor_pair) {
  if (!cell_colour(c, cursor_pair)) return false;
  const int taken = __e_col(sel_cellcolour_mode == 0 ? 2 : 1);
  set_pair(cursor_pair);
  __color2(taken, __e_col(2));
  return true;
}

bool numeric(const Column& c) { return c.kind == 0 && c.fmt >= 0; }

/* The left edge of the scrolling area and a column's first cell (1-based). */
int scroll_edge(const Browse& b) {
  if (b.fixcols > 0 && static_cast<size_t>(b.fixcols) < b.cols.size()) return b.cols[b.fixcols].disp + 1;
  return 1;
}
int cell_start(const Browse& b, size_t n) {
  const int p = b.cols[n].disp + 1;
  if (b.fixcols > 0 && n < static_cast<size_t>(b.fixcols)) return p;
  return p - b.hoff;
}

/* Draws one cell text (heading or line cell) of column n at row r. */
int draw_cell(const Browse& b, size_t n, int r, std::string t, bool as_number, bool picture) {
  const Column& c = b.cols[n];
  const int W = window_cols(b);
  const int cells = c.width + c.extra;
  int p = cell_start(b, n);
  const int edge = n < static_cast<size_t>(std::max(0, b.fixcols)) ? 1 : scroll_edge(b);
  if (p > W || p + cells < edge) return p;
  if (select_vert_fl) {
    const int sep = p + cells;
    if (sep >= edge && sep <= W) __print_at(r, sep, "\xB3");
  }
  if (picture) return p;
  if (as_number) {
    while (!t.empty() && t[0] == ' ') t.erase(0, 1);
  } else {
    while (!t.empty() && t.back() == ' ') t.pop_back();
  }
  if (p < edge) {
    const size_t hidden = static_cast<size_t>(edge - p);
    if (!as_number) t.erase(0, std::min(hidden, t.size()));
    p = edge;
  }
  const double room = std::min(cell_start(b, n) + cells, W + 1) - p - 0.2;
  if (as_number) {
    while (!t.empty() && text_width(t) > room) t.erase(0, 1);
    const double x = std::max<double>(p, cell_start(b, n) + cells - 0.25 - text_width(t));
    if (!t.empty()) __print_at(r, x, t.c_str());
  } else {
    t = fit(t, room - 0.25);
    if (!t.empty()) __print_at(r, p + 0.25, t.c_str());
  }
  return p;
}

/* The picture of a cell, placed in the box of the cell. */
void cell_picture(Browse& b, Line& l, int r, int pos, int cell, int width) {
  const std::vector<std::string> parts = split_cells(l.pics, ';');
  if (cell < 1 || cell > kPictureCellsMax || static_cast<size_t>(cell) > parts.size()) return;
  const std::string& t = parts[static_cast<size_t>(cell) - 1];
  if (t.size() < 2) return;
  const std::string name = t.substr(1);
  const int ch = std::max(1, font_hoe);
  const double top = r + 2.0 / (ch + 1), h = 1 - 4.0 / (ch + 1);
  double left = pos + 0.5, w = width;
  long ph = 0, pw = 0;
  STRING nm = __konst(name.c_str());
  const bool known = __gr_get_bitmapsize(nm, &ph, &pw) == 0;
  int style = 1;
  double breite = w;
  const int cw = std::max(1, font_brei);
  if (known && ph > 0 && ph <= (ch + 1) * h && pw <= cw * w && (b.picstyle == 0 || b.picstyle == 3)) {
    style = 0;
    breite = static_cast<double>(pw) / cw;
  } else if (known && ph > 0) {
    breite = std::min(w, (ch + 1) * h / ph * pw / cw);
  }
  if (b.picstyle != 1 && b.picstyle != 3) left += (w - breite) / 2;
  const int e = __grobj_add_picture(wlevel[b.level].hwnd, b.level, name.c_str(), top, left, style, h, breite, 0,
                                    font_hoe, font_brei, -1, -1, -1);
  if (e != 0) {
    char text[600];
    std::snprintf(text, sizeof text, "Fehler %d beim Laden des Bildes %s.", e, t.c_str());
    __errmes(text);
    return;
  }
  if (l.picpos.size() < static_cast<size_t>(cell) + 1) l.picpos.resize(static_cast<size_t>(cell) + 1);
  l.picpos[static_cast<size_t>(cell)] = {top, left};
}

}  // namespace

void paint_line(Browse& b, int kind, int n) {
  if (n < 1 || n > b.pagesize || !b.window_open) return;
  OnLevel ebene(b.level);
  const int font = tz.font;
  tz.font = zo_select_font;
  Line& l = b.page[static_cast<size_t>(n)];
  const int r = line_row(b, n);
  const int W = window_cols(b);
  const bool cursor = kind == 2 && b.cursor_bar;
  /* In the standard colours the pairs do not show: the cursor line is
  ** drawn marked, on the mark colour, so that the current line is seen. */
  const int markiert = tz.markiert;
  if (cursor && win_standard) tz.markiert = 1;
  const int pair = cursor ? b.cursor_colour : kind == 0 ? b.colour : (l.colour ? l.colour : b.colour);
  const std::vector<int> parts = kind == 0 ? std::vector<int>() : colour_parts(l.cellcol);
  const int L = parts.empty() ? 0 : parts[0];
  const bool cells = !parts.empty() && pair != b.mark_colour;
  auto colour_of = [&](int c) { return cursor ? cursor_cell_colour(c, pair) : cell_colour(c, pair); };
  if (!cells || !colour_of(L)) set_pair(pair);
  row_forget(b.level, r);
  /* a marked line shows the window's gradient behind its cells */
  const bool verlauf = kind != 0 && !cursor && pair == b.mark_colour && zeilen_verlauf(r, 1, std::min(W, 511));
  if (!verlauf) blank_row(r, 1, std::min(W, 511));
  const int stil = tz.feldstil;
  if (verlauf) tz.feldstil = -1;
  const bool record = kind != 0 && !l.key.empty() && !only_questionmarks_text(l.key);
  const bool selectline = record && bound(kEvSelectLine) && (kind == 1 || kind == 2);
  if (selectline) read_line_record(b, l);
  if (kind != 0) {
    for (size_t i = 0; i < b.cols.size(); ++i) {
      const Column& c = b.cols[i];
      std::string t;
      if (c.textoff >= 0 && static_cast<size_t>(c.textoff) < l.text.size()) {
        t = l.text.substr(static_cast<size_t>(c.textoff), static_cast<size_t>(std::max(0, c.width)));
      }
      if (cells) {
        const int cc = parts.size() > i + 1 && parts[i + 1] ? parts[i + 1] : L;
        if (!colour_of(cc)) set_pair(pair);
      }
      const bool pic = b.picmark && !l.pics.empty() && !t.empty() && t[0] == b.picmark;
      const int pos = draw_cell(b, i, r, t, numeric(c), pic);
      if (record && (bound(kEvSelectLine)) && kind != 0) {
        e_sel_row = r;
        e_sel_field = pos;
        e_sel_column = static_cast<int>(i) + 1;
        gfunkma[kEvSelectLine](gfunknr[kEvSelectLine]);
      }
      if (pic && pos <= W) cell_picture(b, l, r, pos, static_cast<int>(i) + 1, c.width + c.extra);
    }
  }
  tz.feldstil = stil;
  tz.font = font;
  tz.markiert = markiert;
  set_pair(b.colour);
}

/* The header in row 1 of its window: a text from the horizontal offset
** on, or (";" header) each heading above its column like a cell. */
void draw_header(Browse& b) {
  if (!b.hrow) return;
  const int L = b.lines_window ? b.header_level : b.level;
  OnLevel ebene(L);
  const int font = tz.font;
  tz.font = zo_select_font;
  const int base = b.header_colour ? b.header_colour : b.colour;
  set_pair(base);
  row_forget(L, 1);
  /* without a colour of its own the header shows the window's gradient */
  const int breite = std::min(std::max(window_cols(b), wlevel[L].spalten), 511);
  const bool verlauf = !b.header_colour && zeilen_verlauf(1, 1, breite);
  if (!verlauf) blank_row(1, 1, breite);
  const int stil = tz.feldstil;
  if (verlauf) tz.feldstil = -1;
  if (!b.header.empty() && b.header[0] == ';') {
    const std::vector<std::string> h = split_cells(b.header.substr(1), ';');
    const std::vector<int> hc = colour_parts(b.header_colours);
    for (size_t i = 0; i < b.cols.size(); ++i) {
      const int c = i < hc.size() ? hc[i] : 0;
      if (!cell_colour(c, base)) set_pair(base);
      draw_cell(b, i, 1, i < h.size() ? h[i] : std::string(), numeric(b.cols[i]), false);
    }
  } else {
    std::string t = b.hoff < static_cast<int>(b.header.size()) ? b.header.substr(static_cast<size_t>(b.hoff)) : "";
    t = fit(t, window_cols(b));
    if (!t.empty()) __print_at(1, 1, t.c_str());
  }
  tz.feldstil = stil;
  tz.font = font;
  set_pair(b.colour);
}

/* Every line again: the filled lines (the cursor line in the cursor
** colour), then blank lines to the end of the page. */
void repaint_lines(Browse& b) {
  for (int i = 1; i <= b.pagesize; ++i) {
    if (i > b.filled) paint_line(b, 0, i);
    else paint_line(b, i == b.cur ? 2 : 1, i);
  }
}

void update_scrollbar(Browse& b) {
  win::HWND w = wlevel[b.lines_window && b.own_window ? b.header_level : b.level].hwnd;
  const int W = window_cols(b);
  if (w && b.own_window && b.linewidth > W) __scrollbar(w, 0, W, 0, b.linewidth - W, b.hoff);
}

/* The full redraw: pictures removed, the layout measured again with the
** current font, the header and every line drawn. */
void repaint(Browse& b) {
  if (!b.window_open) return;
  win::HWND w = wlevel[b.level].hwnd;
  if (w) __grobj_remove_pictures(w, nullptr, font_hoe, font_brei, 0, 0, 1);
  for (Line& l : b.page) l.picpos.clear();
  const int alt_breite = b.linewidth;
  layout(b, false);
  const int W = window_cols(b);
  if (b.linewidth < alt_breite && b.linewidth > W && b.linewidth < W + b.hoff) b.hoff = b.linewidth - W;
  b.hoff = std::clamp(b.hoff, 0, std::max(0, b.linewidth - W));
  draw_header(b);
  repaint_lines(b);
  update_scrollbar(b);
  if (b.edit_flag == 1) {
    __puff_ein("\x1b");
    b.edit_flag = 2;
  }
}

/* The window of the browse at the current level got `cols` columns. */
void set_width(Browse& b, int cols) {
  cols = std::min({cols, haupt_spalten, std::max(1, b.linewidth)});
  if (cols < 1) return;
  wlevel[b.level].spalten = cols;
  if (b.lines_window && b.own_window) wlevel[b.header_level].spalten = cols;
  b.hoff = std::clamp(b.hoff, 0, std::max(0, b.linewidth - cols));
  repaint(b);
}

Browse* browse_here() {
  if (!sel_aktiv) return nullptr;
  if (Browse* b = browse_at(wtiefe)) return b;
  return g_akt;
}

namespace {

void recolour(Browse& b, int n) {
  Line& l = b.page[static_cast<size_t>(n)];
  const std::string m = b.mark_field > 0 && b.fields ? std::string(b.fields[b.mark_field]->p,
                                                                   static_cast<size_t>(b.fields[b.mark_field]->len))
                                                     : std::string();
  l.colour = m.find_first_not_of(' ') != std::string::npos ? b.mark_colour : b.colour;
}

}  // namespace

/* READSELECT: the record of READSELECT's line into the field variables. */
int read_select(Browse& b, bool internal) {
  const int n = std::clamp(b.rdsel_line, 1, std::max(1, b.pagesize));
  Line& l = b.page[static_cast<size_t>(n)];
  if (n > b.filled || l.key.empty() || only_questionmarks_text(l.key)) {
    ok1 = 1051;
    ok2 = 0;
    return 0;
  }
  std::vector<char> k(l.key.size() + 2069, 0);
  std::memcpy(k.data(), l.key.data(), l.key.size());
  (*__xread[b.file])(1, b.file, daten, 0, k.data(), zo_retkey);
  if (ok1 == 1901) {
    ok1 = 1051;
    ok2 = 0;
  }
  if (ok1 != 0) return 0;
  __ldaten(1, b.file, daten);
  if (b.mark_field > 0 && zfile::share_mode(b.file) != 1) {
    recolour(b, n);
    paint_line(b, n == b.cur && b.cursor_bar ? 2 : 1, n);
  }
  if (!internal) {
    const int ev = zfile::file_event(zfile::kAfterRead, b.file);
    if (ev >= 0 && bound(ev)) {
      const int s = b.sprung ? *b.sprung : 0;
      const Ausgabestand ausgabe;
      gfunkma[ev](gfunknr[ev]);
      if (b.sprung) *b.sprung = s;
    }
  }
  return 1;
}

/* REFRESHSELECT: line n (> 0) from the current field variables, or (0)
** every filled line from its record read again. */
int refresh_select(Browse& b, int n) {
  const int lock = readlock[b.file];
  readlock[b.file] = 0;
  const int a = n > 0 ? n : 1, e = n > 0 ? n : b.filled;
  for (int i = a; i <= e && i <= b.filled; ++i) {
    Line& l = b.page[static_cast<size_t>(i)];
    if (n <= 0) {
      if (!read_line_record(b, l)) continue;
      const int s = b.sprung ? *b.sprung : 0;
      if (zo_sel_color->len > 0) __zuwc(zo_sel_color, "");
      sel_antwort = 1;
      if (bound(93)) gfunkma[93](gfunknr[93]);
      if (b.sprung) *b.sprung = s;
    }
    const std::string alt = l.text;
    const std::string pics = l.pics;
    const std::string cellcol = l.cellcol;
    build_line(b, i, n <= 0);
    if (n > 0) {
      l.pics = pics;
      l.cellcol = cellcol;
    }
    recolour(b, i);
    if (l.text != alt || !l.cellcol.empty() || !l.pics.empty()) paint_line(b, i == b.cur && b.cursor_bar ? 2 : 1, i);
  }
  readlock[b.file] = lock;
  return 1;
}

}  // namespace zolm::browse

using namespace zolm::browse;

extern "C" {

int __rdsel(int* sprung) {
  (void)sprung;
  Browse* b = browse_here();
  if (!b) return 0;
  g_akt = b;
  return read_select(*b, false);
}

int __selrfr(int n) {
  Browse* b = browse_here();
  if (!b) return 1;
  g_akt = b;
  return refresh_select(*b, n);
}

}  // extern "C"
