/*
** The text view: composing the windows as character cells (textview.h).
**
** A composition walks the top-level windows from the bottom up and paints
** each window into the cells of its place: first its frame, title and menu
** bar (top-level windows), then its client area by its painter, then the
** colours its painter left open from its pixels, then its children. The
** places of that walk are kept (the layout) for the questions between two
** compositions: which cells a changed pixel rectangle covers, where a click
** on a cell goes, where the caret stands. The layout is built whole even
** when only a part of the screen is composed, so it always describes every
** window; only the painting is limited to the part asked for.
*/
#include "platform/user/textview.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/kernel.h"
#include "platform/user/user_internal.h"

namespace win::textview {

namespace {

/* A colour not given yet: the cell takes the colour of its pixels. */
constexpr uint32_t kOpen = 0xFE000000u;

std::map<std::string, ClassPainter>& painters() {
  static std::map<std::string, ClassPainter> m;
  return m;
}

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

/* One window of the last composition: its place, its cells on the screen
** (clipped to its parents) and its client origin in its top-level
** surface. A "point" entry stands for cells whose clicks go to one fixed
** screen point (the title, a menu item, a key label). */
struct Placed {
  HWND w = nullptr;
  HWND top = nullptr;
  Place p;
  int srow = 0, scol = 0;
  TextRect vis;
  POINT origin{};
  bool point = false;
  POINT screen{};
  bool inert = false;  /* covers cells (a frame) but takes no clicks */
  bool caret = false;  /* its painter said where the caret stands */
  int caret_row = 0, caret_col = 0;
};

struct Reference {
  int row = 0, col = 0;
  POINT screen{};
  int cw = 8, ch = 16;
};

std::vector<Placed> g_layout;
Reference g_ref;

TextRect intersect(const TextRect& a, const TextRect& b) {
  const int r0 = std::max(a.row, b.row), c0 = std::max(a.col, b.col);
  const int r1 = std::min(a.row + a.rows, b.row + b.rows), c1 = std::min(a.col + a.cols, b.col + b.cols);
  return TextRect{r0, c0, std::max(0, r1 - r0), std::max(0, c1 - c0)};
}
bool empty(const TextRect& r) { return r.rows <= 0 || r.cols <= 0; }
bool inside(const TextRect& r, int row, int col) {
  return row >= r.row && row < r.row + r.rows && col >= r.col && col < r.col + r.cols;
}

/* a / b rounded to the nearest whole number, for negative a too. */
int div_round(int a, int b) {
  if (b <= 0) return 0;
  return static_cast<int>(std::floor((static_cast<double>(a) + b / 2.0) / b));
}
int div_floor(int a, int b) {
  if (b <= 0) return 0;
  return static_cast<int>(std::floor(static_cast<double>(a) / b));
}

/* ---------------------------------------------------------------- colours of pixels */

/* Black or white, whichever stands out on c. */
uint32_t contrast(uint32_t c) {
  const int y = (299 * ((c >> 16) & 255) + 587 * ((c >> 8) & 255) + 114 * (c & 255)) / 1000;
  return y >= 128 ? 0x000000u : 0xFFFFFFu;
}

/* A thin glyph covers few pixels whole: its farthest pixel lies between
** the text colour and the background. The colour is pushed away from the
** background until a channel reaches its end (by half again at most),
** so that the glyphs of one text get one colour. */
uint32_t full_strength(uint32_t c, uint32_t bg) {
  const int cc[3] = {static_cast<int>((c >> 16) & 255), static_cast<int>((c >> 8) & 255), static_cast<int>(c & 255)};
  const int bb[3] = {static_cast<int>((bg >> 16) & 255), static_cast<int>((bg >> 8) & 255), static_cast<int>(bg & 255)};
  double t = 1.5;
  for (int i = 0; i < 3; ++i) {
    const int d = cc[i] - bb[i];
    if (d > 0) t = std::min(t, (255.0 - bb[i]) / d);
    if (d < 0) t = std::min(t, static_cast<double>(bb[i]) / -d);
  }
  int v[3];
  for (int i = 0; i < 3; ++i) v[i] = std::clamp(static_cast<int>(bb[i] + t * (cc[i] - bb[i]) + 0.5), 0, 255);
  /* nearly black or white is black or white */
  if (v[0] <= 32 && v[1] <= 32 && v[2] <= 32) return 0x000000u;
  if (v[0] >= 224 && v[1] >= 224 && v[2] >= 224) return 0xFFFFFFu;
  return static_cast<uint32_t>(v[0]) << 16 | static_cast<uint32_t>(v[1]) << 8 | static_cast<uint32_t>(v[2]);
}

/* The colours of a pixel block. The background: of a blank, its middle
** pixel; of a character, the most frequent of five points spread over it.
** The character's colour: the pixel of its middle part farthest from the
** background, pushed to full strength. `seen` is the farthest pixel of the
** cell before it in the row on the same background: once that shows up,
** the cell is taken to be of the same text (a run of characters of one
** colour costs the look at its first pixels); it becomes this cell's. */
void sample(const PixelView& pv, int x, int y, int w, int h, bool glyph, uint32_t* fg, uint32_t* bg,
            uint32_t* seen) {
  const int x0 = std::max(0, x), y0 = std::max(0, y);
  const int x1 = std::min(pv.width, x + w), y1 = std::min(pv.height, y + h);
  if (x1 <= x0 || y1 <= y0) {
    *bg = 0xC0C0C0u;
    *fg = 0x000000u;
    return;
  }
  auto px = [&](int xx, int yy) { return pv.pixels[yy * (pv.stride / 4) + xx] & 0xFFFFFFu; };
  const int w4 = (x1 - x0) / 4, h4 = (y1 - y0) / 4, xm = (x0 + x1) / 2, ym = (y0 + y1) / 2;
  if (!glyph) {
    *bg = px(xm, ym);
    *fg = contrast(*bg);
    return;
  }
  const uint32_t pts[5] = {px(xm, ym), px(x0 + w4, y0 + h4), px(x1 - 1 - w4, y0 + h4), px(x0 + w4, y1 - 1 - h4),
                           px(x1 - 1 - w4, y1 - 1 - h4)};
  int best = 0, best_n = 0;
  for (int i = 0; i < 5; ++i) {
    int k = 0;
    for (int j = 0; j < 5; ++j) k += pts[j] == pts[i];
    if (k > best_n) {
      best_n = k;
      best = i;
    }
  }
  *bg = pts[best];
  *fg = contrast(*bg);
  int far = 48 * 48;
  uint32_t f = 0;
  const int m = (y1 - y0) / 8;
  const int br = static_cast<int>((*bg >> 16) & 255), bgr = static_cast<int>((*bg >> 8) & 255),
            bb = static_cast<int>(*bg & 255);
  /* strokes are a pixel in 14 of a cell's height or thicker: tall cells
  ** are looked at every other row */
  const int step = std::max(1, (y1 - y0) / 14);
  const uint32_t hint = *seen;
  for (int yy = y0 + m; yy < y1 - m; yy += step) {
    const uint32_t* line = pv.pixels + yy * (pv.stride / 4);
    for (int xx = x0; xx < x1; ++xx) {
      const uint32_t c = line[xx] & 0xFFFFFFu;
      if (c == *bg) continue;
      const int dr = static_cast<int>((c >> 16) & 255) - br, dg = static_cast<int>((c >> 8) & 255) - bgr,
                db = static_cast<int>(c & 255) - bb;
      const int d = dr * dr + dg * dg + db * db;
      if (d > far) {
        far = d;
        f = c;
      }
      if (c == hint) {
        yy = y1;
        break;
      }
    }
  }
  *seen = f;
  if (far > 48 * 48) *fg = full_strength(f, *bg);
}

/* The pixel block of a cell of a placed window, in its top-level surface. */
void cell_block(const Placed& pl, int row, int col, int* x, int* y, int* w, int* h) {
  const Place& p = pl.p;
  *x = pl.origin.x + p.x0 + col * p.cell_w;
  *w = p.cell_w;
  if (p.row_y.empty()) {
    *y = pl.origin.y + p.y0 + row * p.cell_h;
    *h = p.cell_h;
  } else {
    const size_t i = static_cast<size_t>(std::clamp(row, 0, static_cast<int>(p.row_y.size()) - 1));
    *y = pl.origin.y + p.row_y[i];
    *h = i + 1 < p.row_y.size() ? p.row_y[i + 1] - p.row_y[i] : p.cell_h;
  }
}

/* Gives the cells of part that their painter left without colours the
** colours of their pixels. */
void open_colours(TextScreen& s, const Placed& pl, const TextRect& part) {
  PixelView pv{};
  const bool have = user::window_surface_view(pl.top, &pv);
  for (int r = part.row; r < part.row + part.rows; ++r) {
    uint32_t seen = 0xFF000000u; /* the farthest pixel of the row's last character */
    for (int c = part.col; c < part.col + part.cols; ++c) {
      TextCell& t = s.cells[static_cast<size_t>(r) * s.cols + c];
      if (t.fg != kOpen && t.bg != kOpen) continue;
      uint32_t fg = 0, bg = 0xC0C0C0u;
      if (have) {
        int x, y, w, h;
        cell_block(pl, r - pl.srow, c - pl.scol, &x, &y, &w, &h);
        sample(pv, x, y, w, h, t.ch != U' ', &fg, &bg, &seen);
      }
      if (t.fg == kOpen) t.fg = fg;
      if (t.bg == kOpen) t.bg = bg;
    }
  }
}

/* The colours at a point of a top-level surface (frames, titles, bars). */
uint32_t pixel_at(HWND top, int x, int y, uint32_t otherwise) {
  PixelView pv{};
  if (!user::window_surface_view(top, &pv) || x < 0 || y < 0 || x >= pv.width || y >= pv.height) return otherwise;
  return pv.pixels[y * (pv.stride / 4) + x] & 0xFFFFFFu;
}

/* ---------------------------------------------------------------- fonts */

/* The cell of a window's font: its average character width and its line
** height (the system font's for windows without a font of their own). */
void font_cell(HFONT f, int* cw, int* ch) {
  static std::map<HFONT, std::pair<int, int>> cache;
  auto it = cache.find(f);
  if (it == cache.end()) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, f ? static_cast<HGDIOBJ>(f) : GetStockObject(SYSTEM_FONT));
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    SelectObject(dc, old);
    DeleteDC(dc);
    const int w = std::max(4, static_cast<int>(tm.tmAveCharWidth));
    const int h = std::max(8, static_cast<int>(tm.tmHeight + tm.tmExternalLeading));
    it = cache.emplace(f, std::make_pair(w, h)).first;
  }
  *cw = it->second.first;
  *ch = it->second.second;
}

/* ---------------------------------------------------------------- places */

bool hook_place(HWND w, Place* p) { return hooks.place(w, p); }

/* A child window where its pixels lie in its parent's cells. */
void child_place(user::Window* k, const Place& pp, Place* p) {
  const RECT& r = k->rect;
  const int cw = pp.cell_w, ch = pp.cell_h;
  p->cell_w = cw;
  p->cell_h = ch;
  p->col = div_round(r.left - pp.x0, cw);
  p->cols = std::max(1, div_round(r.right - r.left, cw));
  if (pp.row_y.empty()) {
    p->row = div_round(r.top - pp.y0, ch);
  } else {
    p->row = 0;
    for (size_t i = 0; i < pp.row_y.size(); ++i)
      if (pp.row_y[i] <= r.top) p->row = static_cast<int>(i);
  }
  p->rows = std::max(1, div_round(r.bottom - r.top, ch));
  /* The child's cells cover the parent's: its client pixel of cell 0, 0. */
  p->x0 = pp.x0 + p->col * cw - (r.left + k->client.left);
  p->y0 = (pp.row_y.empty() ? pp.y0 + p->row * ch : pp.row_y[static_cast<size_t>(p->row)]) - (r.top + k->client.top);
}

bool has_menu_bar(user::Window* w) { return w->menu && !(w->style & WS_CHILD); }

/* A top-level window where it lies against the reference (its frame, or
** its client area when it has none, on the cell its pixels begin in), in
** cells of its font, moved into the screen. */
void top_place(user::Window* w, const TextScreen& s, Place* p) {
  font_cell(w->font, &p->cell_w, &p->cell_h);
  std::vector<user::MenuLine> lines;
  int sel = -1;
  const bool popup = user::popup_menu_lines(w->h, &lines, &sel);
  p->frame = popup || (w->style & (WS_BORDER | WS_DLGFRAME | WS_THICKFRAME)) != 0;
  const POINT o = user::window_origin_screen(w->h);
  const int above = (p->frame ? 1 : 0) + (has_menu_bar(w) ? 1 : 0), side = p->frame ? 1 : 0;
  p->col = g_ref.col + div_round(o.x - g_ref.screen.x, g_ref.cw) + side;
  p->row = g_ref.row + div_round(o.y - g_ref.screen.y, g_ref.ch) + above;
  const int width = w->client.right - w->client.left, height = w->client.bottom - w->client.top;
  p->cols = std::max(1, (width + p->cell_w - 1) / p->cell_w);
  p->rows = std::max(1, (height + p->cell_h - 1) / p->cell_h);
  /* Pop-up menus: one row an item. */
  if (popup) {
    p->rows = std::max<int>(1, static_cast<int>(lines.size()));
    int text = 0, accel = 0;
    for (const user::MenuLine& l : lines) {
      const size_t tab = l.text.find('\t');
      text = std::max(text, static_cast<int>(without_mnemonic(l.text.substr(0, tab)).size()));
      if (tab != std::string::npos) accel = std::max(accel, static_cast<int>(l.text.size() - tab - 1));
    }
    p->cols = text + (accel ? accel + 2 : 0) + 4;
    p->row_y.clear();
    for (const user::MenuLine& l : lines) p->row_y.push_back(l.rect.top);
    if (!lines.empty()) {
      p->x0 = lines[0].rect.left;
      p->cell_w = std::max(1, static_cast<int>(lines[0].rect.right - lines[0].rect.left) / p->cols);
      p->cell_h = std::max(1, static_cast<int>(lines.back().rect.bottom - lines.back().rect.top));
    }
  }
  /* Into the screen, frame and menu bar included. */
  if (p->row + p->rows + side > s.rows) p->row = s.rows - p->rows - side;
  if (p->col + p->cols + side > s.cols) p->col = s.cols - p->cols - side;
  p->row = std::max(p->row, above);
  p->col = std::max(p->col, side);
}

/* ---------------------------------------------------------------- painting */

void paint_popup_menu(HWND h, Canvas& c) {
  std::vector<user::MenuLine> lines;
  int sel = -1;
  if (!user::popup_menu_lines(h, &lines, &sel)) return;
  for (size_t i = 0; i < lines.size(); ++i) {
    const int row = static_cast<int>(i);
    const user::MenuLine& l = lines[i];
    if (l.separator) {
      for (int col = 0; col < c.cols(); ++col) c.put(row, col, U'─');
      continue;
    }
    const size_t tab = l.text.find('\t');
    if (l.checked) c.put(row, 0, U'√');
    const std::string label = l.text.substr(0, tab);
    int col = c.text(row, 2, without_mnemonic(label));
    const size_t amp = label.find('&');
    if (amp != std::string::npos && amp + 1 < label.size() && label[amp + 1] != '&')
      c.add_attrs(row, 2 + static_cast<int>(amp), 1, 1, display::TEXT_UNDERLINE);
    if (tab != std::string::npos) {
      const std::string acc = l.text.substr(tab + 1);
      col = c.cols() - 2 - static_cast<int>(acc.size());
      c.text(row, col, acc);
    }
    if (l.popup) c.put(row, c.cols() - 1, U'►');
    /* the selected item: its pixels show the highlight (each row stands for
    ** its item's pixels) */
    (void)sel;
  }
}

struct Composer {
  TextScreen& s;
  TextRect area;

  void add_point(HWND top, const TextRect& r, POINT screen) {
    Placed pl;
    pl.w = top;
    pl.top = top;
    pl.vis = intersect(r, TextRect{0, 0, s.rows, s.cols});
    pl.point = true;
    pl.screen = screen;
    g_layout.push_back(pl);
  }

  void paint_window(HWND h, HWND top, const Place& p, int srow, int scol, const TextRect& parent_vis) {
    user::Window* w = user::win_of(h);
    if (!w) return;
    Placed pl;
    pl.w = h;
    pl.top = top;
    pl.p = p;
    pl.srow = srow;
    pl.scol = scol;
    pl.vis = intersect(parent_vis, TextRect{srow, scol, p.rows, p.cols});
    pl.origin = user::client_origin_in_top(h);
    const size_t index = g_layout.size();
    g_layout.push_back(pl);
    const TextRect part = intersect(pl.vis, area);
    {
      Canvas c(s, h, p, srow, scol, part, static_cast<int>(index));
      c.clear(0, 0, p.rows, p.cols);
      if (!hooks.paint(h, c)) {
        auto it = painters().find(lower(w->cls ? w->cls->name : std::string()));
        if (it != painters().end()) {
          it->second(h, c);
        } else {
          paint_popup_menu(h, c);
        }
      }
    }
    if (!empty(part)) open_colours(s, g_layout[index], part);
    if (empty(pl.vis)) return;
    const std::vector<HWND> kids(w->children.rbegin(), w->children.rend());
    for (HWND k : kids) {
      user::Window* kw = user::win_of(k);
      if (!kw || !(kw->style & WS_VISIBLE)) continue;
      Place kp;
      if (!hook_place(k, &kp)) child_place(kw, p, &kp);
      paint_window(k, top, kp, srow + kp.row, scol + kp.col, pl.vis);
    }
  }

  /* The frame with the title, and the menu bar, of a top-level window. */
  void paint_frame(user::Window* w, const Place& p) {
    const bool menu = has_menu_bar(w);
    const int top_row = p.row - (menu ? 1 : 0) - 1, left = p.col - 1;
    const int rows = p.rows + (menu ? 1 : 0) + 2, cols = p.cols + 2;
    const POINT o = user::window_origin_screen(w->h);
    const int ww = w->rect.right - w->rect.left;
    const TextRect whole{top_row, left, rows, cols};
    const TextRect part = intersect(area, whole);
    const uint32_t face = pixel_at(w->h, 1, (w->rect.bottom - w->rect.top) / 2, 0xC0C0C0u);
    const bool caption = (w->style & WS_CAPTION) == WS_CAPTION;
    /* the caption's colour where its title begins */
    const uint32_t bar = caption ? pixel_at(w->h, std::min(ww - 1, 12), std::max(0, static_cast<int>(w->client.top) / 2 - 2), face) : face;
    if (!empty(part)) {
      Place fp;
      fp.rows = rows;
      fp.cols = cols;
      Canvas c(s, w->h, fp, top_row, left, part);
      c.frame(0, 0, rows, cols);
      if (!w->title.empty() && cols > 6) {
        std::string t = " " + w->title + " ";
        if (static_cast<int>(t.size()) > cols - 4) t = t.substr(0, static_cast<size_t>(cols - 4));
        c.text(0, 2, t);
      }
      c.colours(0, 0, rows, cols, 0x000000u, face);
      if (caption) c.colours(0, 0, 1, cols, contrast(bar), bar);
    }
    /* The frame covers what lies below it; a click on the title goes to
    ** the caption. */
    add_point(w->h, whole, POINT{});
    g_layout.back().inert = true;
    add_point(w->h, TextRect{top_row, left, 1, cols}, POINT{o.x + ww / 2, o.y + std::max(2, static_cast<int>(w->client.top) / 2)});
  }

  void paint_menu_bar(user::Window* w, const Place& p) {
    int sel = -1;
    const std::vector<user::MenuLine> items = user::menu_bar_lines(w->h, &sel);
    const int row = p.row - 1;
    const POINT o = user::window_origin_screen(w->h);
    const RECT bar = user::menu_bar_rect(w);
    const uint32_t face = pixel_at(w->h, bar.left + 1, (bar.top + bar.bottom) / 2, 0xC0C0C0u);
    const TextRect line{row, p.col, 1, p.cols};
    Place bp;
    bp.rows = 1;
    bp.cols = p.cols;
    Canvas c(s, w->h, bp, row, p.col, intersect(area, line));
    c.clear(0, 0, 1, p.cols);
    c.colours(0, 0, 1, p.cols, contrast(face), face);
    int col = 1;
    for (size_t i = 0; i < items.size(); ++i) {
      const std::string label = items[i].text.substr(0, items[i].text.find('\t'));
      const std::string shown = without_mnemonic(label);
      const int start = col;
      col = c.text(0, col, shown);
      c.colours(0, start, 1, col - start, items[i].grayed ? 0x808080u : contrast(face), face);
      const size_t amp = label.find('&');
      if (amp != std::string::npos && amp + 1 < label.size() && label[amp + 1] != '&')
        c.add_attrs(0, start + static_cast<int>(amp), 1, 1, display::TEXT_UNDERLINE);
      if (static_cast<int>(i) == sel) c.add_attrs(0, start - 1, 1, col - start + 2, display::TEXT_REVERSE);
      const RECT& r = items[i].rect;
      add_point(w->h, TextRect{row, p.col + start, 1, col - start},
                POINT{o.x + (r.left + r.right) / 2, o.y + (r.top + r.bottom) / 2});
      col += 2;
    }
  }

  void paint_top(HWND h) {
    user::Window* w = user::win_of(h);
    if (!w) return;
    Place p;
    if (!hook_place(h, &p)) top_place(w, s, &p);
    if (p.frame) paint_frame(w, p);
    if (has_menu_bar(w)) paint_menu_bar(w, p);
    paint_window(h, h, p, p.row, p.col, TextRect{0, 0, s.rows, s.cols});
  }

  /* A cell of a top-level window's layout entry i shows the caret unless a
  ** window above covers it. */
  void caret_at(size_t i, int row, int col) {
    const Placed& pl = g_layout[i];
    if (!inside(pl.vis, row, col)) return;
    for (size_t j = i + 1; j < g_layout.size(); ++j)
      if (g_layout[j].top != pl.top && inside(g_layout[j].vis, row, col)) return;
    s.caret = true;
    s.caret_row = row;
    s.caret_col = col;
  }

  /* The caret's cell: where its window's hook says, else where its pixels
  ** lie. */
  void caret() {
    s.caret = false;
    const std::vector<HWND>& tops = user::toplevels();
    for (HWND top : tops) {
      RECT r;
      if (!user::caret_visible_rect(top, &r)) continue;
      const HWND cw = user::caret_window();
      for (size_t i = g_layout.size(); i-- > 0;) {
        const Placed& pl = g_layout[i];
        if (pl.point || pl.w != cw || !pl.caret) continue;
        caret_at(i, pl.srow + pl.caret_row, pl.scol + pl.caret_col);
        return;
      }
      const int x = r.left + std::min<int>(2, (r.right - r.left) / 2), y = (r.top + r.bottom) / 2;
      for (size_t i = g_layout.size(); i-- > 0;) {
        const Placed& pl = g_layout[i];
        if (pl.point || pl.top != top) continue;
        const int cx = x - pl.origin.x - pl.p.x0, cy = y - pl.origin.y - pl.p.y0;
        if (cx < 0 || cy < 0 || cx >= pl.p.cols * pl.p.cell_w || (pl.p.row_y.empty() && cy >= pl.p.rows * pl.p.cell_h)) continue;
        caret_at(i, pl.srow + (pl.p.row_y.empty() ? cy / pl.p.cell_h : 0), pl.scol + cx / pl.p.cell_w);
        return;
      }
      return;
    }
  }

  void run() {
    g_layout.clear();
    area = intersect(area, TextRect{0, 0, s.rows, s.cols});
    for (int r = area.row; r < area.row + area.rows; ++r)
      for (int c = area.col; c < area.col + area.cols; ++c)
        s.cells[static_cast<size_t>(r) * s.cols + c] = TextCell{U' ', display::TEXT_DEFAULT_COLOUR, display::TEXT_DEFAULT_COLOUR, 0};
    /* The reference: the window that its hook calls the screen. */
    g_ref = Reference{};
    static const LONG du = GetDialogBaseUnits();
    g_ref.cw = std::max(1, static_cast<int>(du & 0xFFFF));
    g_ref.ch = std::max(1, static_cast<int>((du >> 16) & 0xFFFF));
    const std::vector<HWND> tops(user::toplevels().rbegin(), user::toplevels().rend());
    for (HWND h : tops) {
      Place p;
      if (!hook_place(h, &p) || !p.screen) continue;
      const POINT o = user::client_origin_screen(h);
      g_ref = Reference{p.row, p.col, POINT{o.x + p.x0, o.y + p.y0}, p.cell_w, p.cell_h};
    }
    for (HWND h : tops) {
      if (!user::visible(h) || IsIconic(h)) continue;
      paint_top(h);
    }
    caret();
    s.need_rows = s.need_cols = 0;
    hooks.need(&s.need_rows, &s.need_cols);
  }
};

/* ---------------------------------------------------------------- the display's questions */

void compose(TextScreen* s, const TextRect& area) {
  if (!s || s->rows <= 0 || s->cols <= 0) return;
  s->cells.resize(static_cast<size_t>(s->rows) * s->cols);
  Composer{*s, area}.run();
}

bool area_of(HWND top, const RECT& rect, TextRect* out) {
  int r0 = INT32_MAX, c0 = INT32_MAX, r1 = INT32_MIN, c1 = INT32_MIN;
  for (const Placed& pl : g_layout) {
    if (pl.top != top || empty(pl.vis)) continue;
    TextRect t = pl.vis;
    if (!pl.point) {
      /* the rectangle in the window's cells */
      const int x0 = rect.left - pl.origin.x - pl.p.x0, x1 = rect.right - pl.origin.x - pl.p.x0;
      const int y0 = rect.top - pl.origin.y - pl.p.y0, y1 = rect.bottom - pl.origin.y - pl.p.y0;
      TextRect cells{pl.srow, pl.scol + div_floor(x0, pl.p.cell_w), pl.p.rows,
                     div_floor(x1 - 1, pl.p.cell_w) - div_floor(x0, pl.p.cell_w) + 1};
      if (pl.p.row_y.empty()) {
        cells.row = pl.srow + div_floor(y0, pl.p.cell_h);
        cells.rows = div_floor(y1 - 1, pl.p.cell_h) - div_floor(y0, pl.p.cell_h) + 1;
      }
      t = intersect(t, cells);
    }
    if (empty(t)) continue;
    r0 = std::min(r0, t.row);
    c0 = std::min(c0, t.col);
    r1 = std::max(r1, t.row + t.rows);
    c1 = std::max(c1, t.col + t.cols);
  }
  if (r0 == INT32_MAX) return false;
  *out = TextRect{r0, c0, r1 - r0, c1 - c0};
  return true;
}

bool point_of(int row, int col, POINT* out) {
  for (size_t i = g_layout.size(); i-- > 0;) {
    const Placed& pl = g_layout[i];
    if (!inside(pl.vis, row, col)) continue;
    if (pl.inert) return false;
    if (pl.point) {
      *out = pl.screen;
      return true;
    }
    int x, y, w, h;
    cell_block(pl, row - pl.srow, col - pl.scol, &x, &y, &w, &h);
    const POINT t = user::window_origin_screen(pl.top);
    *out = POINT{t.x + x + w / 2, t.y + y + h / 2};
    return true;
  }
  return false;
}

}  // namespace

/* ---------------------------------------------------------------- canvas */

Canvas::Canvas(TextScreen& s, HWND w, const Place& p, int screen_row, int screen_col, const TextRect& clip, int entry)
    : s_(s), w_(w), entry_(entry), place_(p), row0_(screen_row), col0_(screen_col),
      clip_(intersect(intersect(clip, TextRect{screen_row, screen_col, p.rows, p.cols}), TextRect{0, 0, s.rows, s.cols})) {}

int Canvas::row_of(int y) const {
  if (place_.row_y.empty()) return div_floor(y - place_.y0, place_.cell_h);
  int r = 0;
  for (size_t i = 0; i < place_.row_y.size(); ++i)
    if (place_.row_y[i] <= y) r = static_cast<int>(i);
  return r;
}
int Canvas::col_of(int x) const { return div_floor(x - place_.x0, place_.cell_w); }

void Canvas::caret(int row, int col) {
  if (entry_ < 0) return;
  Placed& pl = g_layout[static_cast<size_t>(entry_)];
  pl.caret = true;
  pl.caret_row = row;
  pl.caret_col = col;
}

bool Canvas::row_shown(int row) const {
  const int r = row0_ + row;
  return r >= clip_.row && r < clip_.row + clip_.rows && clip_.cols > 0;
}

void Canvas::link(int row, int col, int cols, POINT client) {
  const POINT o = user::client_origin_screen(w_);
  Placed pl;
  pl.w = w_;
  pl.top = user::top_of(w_);
  pl.vis = intersect(TextRect{row0_ + row, col0_ + col, 1, cols}, TextRect{0, 0, s_.rows, s_.cols});
  pl.point = true;
  pl.screen = POINT{o.x + client.x, o.y + client.y};
  g_layout.push_back(pl);
}

TextCell* Canvas::cell(int row, int col) {
  const int r = row0_ + row, c = col0_ + col;
  if (!inside(clip_, r, c)) return nullptr;
  return &s_.cells[static_cast<size_t>(r) * s_.cols + c];
}

void Canvas::put(int row, int col, char32_t ch, unsigned attrs) { put(row, col, ch, kOpen, kOpen, attrs); }

void Canvas::put(int row, int col, char32_t ch, uint32_t fg, uint32_t bg, unsigned attrs) {
  if (TextCell* t = cell(row, col)) *t = TextCell{ch < 32 ? U' ' : ch, fg, bg, static_cast<uint8_t>(attrs)};
}

/* A text of one code page into the part of a row that is composed. */
template <class Convert>
static int text_into(TextScreen& s, const TextRect& clip, int screen_row, int screen_col, std::string_view t,
                     unsigned attrs, Convert convert) {
  const int end = screen_col + static_cast<int>(t.size());
  if (screen_row >= clip.row && screen_row < clip.row + clip.rows) {
    const int from = std::max(screen_col, clip.col), to = std::min(end, clip.col + clip.cols);
    TextCell* line = &s.cells[static_cast<size_t>(screen_row) * s.cols];
    for (int c = from; c < to; ++c) {
      char32_t ch = convert(static_cast<unsigned char>(t[static_cast<size_t>(c - screen_col)]));
      line[c] = TextCell{ch < 32 ? U' ' : ch, kOpen, kOpen, static_cast<uint8_t>(attrs)};
    }
  }
  return end;
}

int Canvas::text(int row, int col, std::string_view ansi, unsigned attrs) {
  return text_into(s_, clip_, row0_ + row, col0_ + col, ansi, attrs, ansi_to_unicode) - col0_;
}

int Canvas::text_oem(int row, int col, std::string_view oem, unsigned attrs) {
  return text_into(s_, clip_, row0_ + row, col0_ + col, oem, attrs, oem_to_unicode) - col0_;
}

void Canvas::clear(int row, int col, int rows, int cols) {
  const TextRect r = intersect(clip_, TextRect{row0_ + row, col0_ + col, rows, cols});
  for (int y = r.row; y < r.row + r.rows; ++y) {
    TextCell* line = &s_.cells[static_cast<size_t>(y) * s_.cols];
    for (int x = r.col; x < r.col + r.cols; ++x) line[x] = TextCell{U' ', kOpen, kOpen, 0};
  }
}

void Canvas::add_attrs(int row, int col, int rows, int cols, unsigned attrs) {
  for (int r = row; r < row + rows; ++r)
    for (int c = col; c < col + cols; ++c)
      if (TextCell* t = cell(r, c)) t->attrs |= static_cast<uint8_t>(attrs);
}

void Canvas::colours(int row, int col, int rows, int cols, uint32_t fg, uint32_t bg) {
  for (int r = row; r < row + rows; ++r)
    for (int c = col; c < col + cols; ++c)
      if (TextCell* t = cell(r, c)) {
        t->fg = fg;
        t->bg = bg;
      }
}

void Canvas::frame(int row, int col, int rows, int cols) {
  if (rows < 2 || cols < 2) return;
  const int b = row + rows - 1, r = col + cols - 1;
  for (int c = col + 1; c < r; ++c) {
    put(row, c, U'─');
    put(b, c, U'─');
  }
  for (int y = row + 1; y < b; ++y) {
    put(y, col, U'│');
    put(y, r, U'│');
  }
  put(row, col, U'┌');
  put(row, r, U'┐');
  put(b, col, U'└');
  put(b, r, U'┘');
}

/* ---------------------------------------------------------------- forms of the controls */

std::string without_mnemonic(std::string_view ansi) {
  std::string out;
  for (size_t i = 0; i < ansi.size(); ++i) {
    if (ansi[i] == '&' && i + 1 < ansi.size()) ++i;
    out += ansi[i];
  }
  return out;
}

/* The first line of a caption without its mnemonic marks. */
static std::string first_line(std::string_view ansi) {
  std::string t = without_mnemonic(ansi.substr(0, ansi.find_first_of("\r\n")));
  while (!t.empty() && t.back() == ' ') t.pop_back();
  return t;
}

void push_button(Canvas& c, int row, int col, int cols, std::string_view ansi, bool focus) {
  std::string t = first_line(ansi);
  if (static_cast<int>(t.size()) + 2 > cols) t = t.substr(0, static_cast<size_t>(std::max(0, cols - 2)));
  /* without the blanks inside the brackets when the cells are few */
  const std::string form = static_cast<int>(t.size()) + 4 <= cols ? "< " + t + " >" : "<" + t + ">";
  const int start = col + std::max(0, (cols - static_cast<int>(form.size())) / 2);
  c.text(row, start, form, focus ? display::TEXT_REVERSE : 0);
}

void check_box(Canvas& c, int row, int col, int cols, std::string_view ansi, int state, bool radio, bool focus) {
  std::string box = radio ? (state ? "(*)" : "( )") : state == 1 ? "[X]" : state == 2 ? "[-]" : "[ ]";
  std::string t = box + " " + first_line(ansi);
  if (static_cast<int>(t.size()) > cols) t = t.substr(0, static_cast<size_t>(std::max(0, cols)));
  c.text(row, col, t, focus ? display::TEXT_REVERSE : 0);
}

/* ---------------------------------------------------------------- registration */

namespace {

bool no_place(HWND, Place*) { return false; }
bool no_paint(HWND, Canvas&) { return false; }
void needs_nothing(int*, int*) {}

}  // namespace

Hooks hooks_defaults() { return {no_place, no_paint, needs_nothing}; }

Hooks hooks = hooks_defaults();

void set_class_painter(LPCSTR class_name, ClassPainter fn) {
  if (class_name) painters()[lower(class_name)] = fn;
}

void register_source() { display::text_source = display::TextSource{compose, area_of, point_of}; }

}  // namespace win::textview
