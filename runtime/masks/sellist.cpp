/*
** The selection list (SELECTA): an array of texts shown as a pop-up list in
** a text-cell window, a cursor bar moved with keys and the mouse, the
** program's ON SELECT(...) macros run for keys and mouse actions, and the
** number of the chosen line delivered.
**
** Method. Every open list has a state record (`SelaState`) that holds its
** call arguments and its working variables; the "current list" is a pointer
** to the record of the list whose window level is current. A list opened
** from a macro of another list remembers the outer pointer and puts it back
** at its end, and a per-level registry lets the window procedures (resize,
** scroll bars) and the key dispatch (NOWAIT lists) find the list of a level.
** The item array belongs to the program and is read on every redraw; only
** the visible rows are copied, into row buffers that grow with the text.
**
** Guarantees:
**   - No buffer has a fixed size: row buffers, the header copy and the
**     column table grow with the data; column widths are clamped to 9999.
**   - The program's event bindings (entries 0..1096 of the event tables)
**     made for the list stay with it while its macros run other code.
**   - Every path that ends a list closes what it opened and puts back the
**     outer list, the jump flag and the function-key labels.
** Not guaranteed: a picture cell whose picture cannot be read stays blank,
** without a message, and keeps the width of the column's other cells.
*/
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/drawlist.h"
#include "core/keycodes.h"
#include "core/keys.h"
#include "core/levels.h"
#include "core/registry.h"
#include "core/services.h"
#include "core/window.h"
#include "masks/listen.h"
#include "masks/masks.h"
#include "platform/controls.h"
#include "platform/user.h"
#include "zolm.h"

using namespace zolm;
using namespace zolm::liste;

extern "C" {
int zo_sela = 0, zo_sel_pos = 0, e_sel_column = 0, e_sel_key = 0, e_sel_info = 0, e_sel_row = 0,
    e_sel_field = 0;
int endselect = 0, sel_aktiv = 0, zo_sel_fixcolumns = 0, select_ymax = 0, select_xmax = 0;
double sel_ergebnis = 0;
STRING zo_sela_columns = zolm::neuer_string("", 0); /* readable before the first list */
int zo_border = 2;             /* ZOLM_WINDOW_BORDER: handed to __window by browse and list */
/* Selection system variables that no routine reads yet. */
int zo_sel = 0;                /* ZOLM_SELECT */
int zo_sela_selection = 0;     /* ZOLM_SELECTA_SELECTION */
int zo_sel_transparentmode = 0; /* ZOLM_SELECT_TRANSPARENTMODE */
int zo_save_select = 0;        /* ZOLM_SAVE_SELECT */
STRING zo_sel_checkboxchar = zolm::neuer_string("", 0);      /* ZOLM_SELECT_CHECKBOXCHAR$ */
STRING zo_on_selectline_columns = zolm::neuer_string("", 0); /* ZOLM_ON_SELECTLINE_COLUMNS$ */
}

namespace {

constexpr int kMaxRows = 50;      /* row buffers, so at most 50 visible rows */
constexpr int kMaxWidth = 9999;   /* a column width is stored in 4 digits */

struct SelaState {
  /* the call */
  int* sprung = nullptr;
  char** funkte = nullptr;
  int (*macros)(int) = nullptr;
  int wait = 1, endmacro = 0, exitkeys = 0, minrows = 0;
  STRING* items = nullptr;
  int count = 0;
  int colour = 1, cursorcolour = 3, headercolour = 0;
  char special = 0, picmark = 0;
  int picstyle = 0;
  /* the list variables */
  int rows = 1, top = 0, cur = 1, filled = 0, total = 0, hoff = 0, fixcols = 0;
  std::string header;
  std::vector<std::string> rowbuf = std::vector<std::string>(kMaxRows + 1);
  char sep = 0, rmark = 0, cmark = 0;
  std::vector<int> widths;        /* column widths; empty: no columns */
  std::string hcolour, hnext, halign; /* per column: header colour digit, char after '-', align mark */
  int level = 0;                  /* level of the item rows */
  int hrow = 0;                   /* 1 when row 1 of the window holds the header */
  int header_level = 0;           /* the current window holding the header above an inner window */
  bool own_window = false;
  /* the key loop */
  int key = 0, ended = 0, result = 0;
  int sprung_start = 0;
  SelaState* outer = nullptr;
  std::vector<int (*)(int)> ev_ma;
  std::vector<int> ev_nr;
  int alt_font = 0;
  int alt_eingabe = 0;            /* the level's input kind and key handler before the list */
  int (*alt_handler)(int) = nullptr;
};

SelaState* g_akt = nullptr;                 /* the current list */
SelaState* g_ebene[kLevels] = {};           /* the list whose item rows are at a level */

/* ---------------------------------------------------------------- helpers */

const char* text_of(STRING s) { return s && s->p ? s->p : ""; }
std::string_view item_view(const SelaState& st, int i) {
  if (i < 1 || i > st.count || !st.items) return {};
  STRING s = st.items[i];
  return s && s->p ? std::string_view(s->p, static_cast<size_t>(std::max(0, s->len))) : std::string_view();
}
std::string item_text(const SelaState& st, int i) { return std::string(item_view(st, i)); }

/* The widths of the 256 characters of the list's font, measured once per
** font: in 1/1024 pixel, rounded up with a margin, so that their sum
** bounds a text's drawn width from above without a floating-point chain;
** and whether the ten digits are equally wide (as in nearly every font). */
struct Zeichenbreiten {
  int font = -1;
  uint32_t breite[256] = {};
  bool ziffern_gleich = false;
};

const Zeichenbreiten& zeichenbreiten() {
  static Zeichenbreiten z;
  if (z.font != zo_select_font) {
    z.font = zo_select_font;
    double w[256];
    for (int c = 0; c < 256; ++c) {
      char t[2] = {static_cast<char>(c ? c : ' '), 0};
      w[c] = __gr_len(t, zo_select_font, 1.0);
      z.breite[c] = static_cast<uint32_t>(std::ceil((std::max(0.0, w[c]) + 0.01) * 1024.0)) + 1;
    }
    z.ziffern_gleich = true;
    for (int c = '1'; c <= '9'; ++c) z.ziffern_gleich &= w[c] == w['0'];
  }
  return z;
}

/* The upper bound of a text's drawn width, in 1/1024 pixel (0 for none). */
uint64_t schranke(const Zeichenbreiten& z, std::string_view t) {
  uint64_t b = 0;
  for (unsigned char c : t) b += z.breite[c];
  return t.empty() ? 0 : b + 512;
}

/* Whether the n bytes at a and b differ only where both hold a digit.
** Eight bytes are compared at a time; only the bytes of a word that
** differ are looked at one by one (neighbouring items of a list mostly
** differ in a digit or two). */
bool gleiche_gestalt(const char* a, const char* b, size_t n) {
  auto ziffer = [](unsigned char c) { return static_cast<unsigned>(c - '0') <= 9u; };
  size_t k = 0;
  for (; std::endian::native == std::endian::little && k + 8 <= n; k += 8) {
    uint64_t x, y;
    std::memcpy(&x, a + k, 8);
    std::memcpy(&y, b + k, 8);
    for (uint64_t d = x ^ y; d;) {
      const unsigned bit = static_cast<unsigned>(__builtin_ctzll(d)) & ~7u;
      const size_t i = k + bit / 8;
      if (!ziffer(static_cast<unsigned char>(a[i])) || !ziffer(static_cast<unsigned char>(b[i]))) return false;
      d &= ~(uint64_t{0xff} << bit);
    }
  }
  for (; k < n; ++k) {
    const unsigned char x = static_cast<unsigned char>(a[k]), y = static_cast<unsigned char>(b[k]);
    if (x != y && !(ziffer(x) && ziffer(y))) return false;
  }
  return true;
}

/* The widest drawn width of n texts and the length of the longest. */
struct Breiteste {
  double breite = 0;
  size_t laenge = 0;
};

/* Widest drawn width of the n texts text(0) .. text(n-1), measuring few
** of them, each text's characters read once. When the digits are equally
** wide, a text that differs from the text before it only in its digits
** has that text's width: it is compared with it (both are in the cache)
** and takes no bound of its own. Every other text gets the upper bound
** of its width; the text of the largest bound is measured, then only the
** texts whose bound exceeds the widest so far, texts of one shape once.
** The bounds are kept in a buffer that stays for the next list (the next
** open of a list of 100,000 items neither allocates nor touches new pages
** for them). */
template <typename Text>
Breiteste widest_of(size_t n, Text text) {
  const Zeichenbreiten& z = zeichenbreiten();
  static std::vector<uint64_t> schranken;
  if (schranken.size() < n) schranken.resize(n);
  Breiteste ergebnis;
  uint64_t groesste = 0;
  size_t bei = 0;
  std::string_view vorige;
  for (size_t i = 0; i < n; ++i) {
    const std::string_view t = text(i);
    ergebnis.laenge = std::max(ergebnis.laenge, t.size());
    /* 0: the same shape as the text before it (or empty) */
    const bool folgt = z.ziffern_gleich && !t.empty() && t.size() == vorige.size() &&
                       gleiche_gestalt(t.data(), vorige.data(), t.size());
    const uint64_t b = schranken[i] = folgt ? 0 : schranke(z, t);
    if (b > groesste) groesste = b, bei = i;
    vorige = t;
  }
  if (groesste == 0) return ergebnis;
  /* the shape of a text: a hash of it with its digits made '0', a key
  ** for texts of equal drawn width */
  std::unordered_map<uint64_t, double> gemessen;
  auto messen = [&](std::string_view t) {
    if (!z.ziffern_gleich) return text_width(t);
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : t) h = (h ^ (c >= '0' && c <= '9' ? '0' : c)) * 1099511628211ull;
    auto [it, neu] = gemessen.try_emplace(h ^ t.size(), 0.0);
    if (neu) it->second = text_width(t);
    return it->second;
  };
  double best = messen(text(bei));
  for (size_t i = 0; i < n; ++i) {
    if (static_cast<double>(schranken[i]) / 1024.0 > best) best = std::max(best, messen(text(i)));
  }
  ergebnis.breite = best;
  return ergebnis;
}

double widest(const std::vector<std::string_view>& texts) {
  return widest_of(texts.size(), [&texts](size_t i) { return texts[i]; }).breite;
}

int cells_of(const std::string& t) { return t.empty() ? 0 : cells_of_width(text_width(t)); }

int window_cols(const SelaState& st) { return std::max(1, wlevel[st.level].spalten); }

/* Length of the special-line prefix of a text (0, 2 or 3). */
size_t special_prefix(const SelaState& st, std::string_view t) {
  if (!st.special || t.empty() || t[0] != st.special) return 0;
  if (t.size() >= 3 && t[1] == '-' && t[2] >= '1' && t[2] <= '9') return 3;
  if (t.size() >= 2 && t[1] >= '1' && t[1] <= '9') return 2;
  return 0;
}

/* ---------------------------------------------------------------- pictures */

/* The picture of a picture cell in a column of `spalten` cells (0 while
** the columns are measured): its place in the row's box, which leaves 2
** pixels above and below, and its width in cells. */
struct ZellBild {
  bool gelesen = false;  /* the picture's size could be read */
  bool skaliert = false; /* scaled to the usable height */
  double hoehe = 0, breite = 0, links = 0;
};

/* The picture name of a cell text: after the marker, trailing blanks removed. */
std::string bildname(std::string_view t) {
  std::string n(t.substr(1));
  while (!n.empty() && n.back() == ' ') n.pop_back();
  return n;
}

ZellBild zell_bild(const SelaState& st, const std::string& name, int spalten) {
  ZellBild z;
  const int H = std::max(5, font_hoe + 1);
  const int cw = std::max(1, font_brei);
  z.hoehe = 1 - 4.0 / H;
  int ph = 0, pw = 0;
  std::string n = name;
  struct string s = {static_cast<int>(n.size()), static_cast<int>(n.size()), n.data()};
  if (n.empty() || graphics_services.gr_get_bitmapsize(&s, &ph, &pw) != 0 || ph <= 0 || pw <= 0) return z;
  z.gelesen = true;
  const bool passt = ph <= H - 4 && (spalten == 0 || pw <= static_cast<long>(cw) * spalten);
  z.skaliert = !(passt && (st.picstyle == 0 || st.picstyle == 3));
  z.breite = z.skaliert ? static_cast<double>(H - 4) / ph * pw / cw : static_cast<double>(pw) / cw;
  if (spalten > 0) {
    z.breite = std::min<double>(z.breite, spalten);
    if (st.picstyle != 1 && st.picstyle != 3) z.links = std::max(0.0, ((spalten - 1) - z.breite) / 2);
  }
  return z;
}

/* Places the picture of a cell over its blanks at row r from cell p. */
void zell_bild_zeigen(const SelaState& st, int r, double p, int spalten, std::string_view t) {
  const std::string name = bildname(t);
  const ZellBild z = zell_bild(st, name, spalten);
  if (!z.gelesen) return;
  const int H = std::max(5, font_hoe + 1);
  const double oben = r + 2.0 / H, links = p + 0.5 + z.links;
  graphics_services.picture_remove(st.level, "", oben, links);
  graphics_services.picture_show(st.level, name.c_str(), oben, links, z.hoehe, z.breite, z.skaliert ? 1 : 0);
}

/* ---------------------------------------------------------------- columns */

int fixed_width(int n) {
  const std::string s = text_of(zo_sela_columns);
  int i = 0;
  size_t a = 0;
  while (i < n) {
    size_t b = s.find(';', a);
    if (b == std::string::npos) return 0;
    a = b + 1;
    ++i;
  }
  return std::atoi(s.c_str() + a);
}

/* Measures header and items into the column table; 1 when a width grew.
** The cells are views into the header and the program's items (no text is
** copied), kept in buffers that stay for the next list. */
int measure_columns(SelaState& st, bool build) {
  if (!st.sep) return 0;
  static std::vector<std::string_view> zellen; /* the cells of every row, row after row */
  static std::vector<size_t> anfang;           /* a row's first cell; one more at the end */
  zellen.clear();
  anfang.clear();
  auto teilen = [&st](std::string_view t) {
    anfang.push_back(zellen.size());
    for (size_t a = 0;;) {
      const size_t e = t.find(st.sep, a);
      zellen.push_back(t.substr(a, e == std::string_view::npos ? std::string_view::npos : e - a));
      if (e == std::string_view::npos) break;
      a = e + 1;
    }
  };
  teilen(st.header);
  for (int i = 1; i <= st.count; ++i) {
    const std::string_view t = item_view(st, i);
    teilen(t.substr(special_prefix(st, t)));
  }
  anfang.push_back(zellen.size());
  const size_t zeilen = anfang.size() - 1;
  size_t ncols = 1;
  for (size_t r = 0; r < zeilen; ++r) ncols = std::max(ncols, anfang[r + 1] - anfang[r]);
  if (build) {
    st.widths.assign(ncols, 0);
    st.hcolour.assign(ncols, 0);
    st.hnext.assign(ncols, 0);
    st.halign.assign(ncols, 0);
    for (size_t n = 0; n < anfang[1]; ++n) {
      std::string_view& h = zellen[n];
      if (st.special && !h.empty() && h[0] == st.special) {
        const size_t p = special_prefix(st, h);
        if (p == 3) st.hnext[n] = '-', st.hcolour[n] = h[2];
        else if (p == 2) st.hcolour[n] = h[1];
        h.remove_prefix(p);
      }
      if (!h.empty() && h[0] && (h[0] == st.rmark || h[0] == st.cmark)) st.halign[n] = h[0];
    }
  } else if (ncols > st.widths.size()) {
    st.widths.resize(ncols, 0);
    st.hcolour.resize(ncols, 0);
    st.hnext.resize(ncols, 0);
    st.halign.resize(ncols, 0);
  }
  static std::vector<std::string_view> texts;
  int changed = 0;
  for (size_t n = 0; n < ncols; ++n) {
    const int fix = fixed_width(static_cast<int>(n));
    int w = 0;
    if (fix >= 1) {
      w = fix;
    } else {
      texts.clear();
      for (size_t r = 0; r < zeilen; ++r) {
        if (n >= anfang[r + 1] - anfang[r]) continue;
        std::string_view t = zellen[anfang[r] + n];
        if (!t.empty() && t[0] && (t[0] == st.rmark || t[0] == st.cmark)) t.remove_prefix(1);
        if (st.picmark && !t.empty() && t[0] == st.picmark) {
          const ZellBild z = zell_bild(st, bildname(t), 0);
          w = std::max(w, z.gelesen ? cells_of_width(z.breite) : 1);
        } else {
          texts.push_back(t);
        }
      }
      w = std::max(w, cells_of_width(widest(texts)));
    }
    w = std::min(w, kMaxWidth);
    if (build || w > st.widths[n]) {
      if (!build) changed = 1;
      st.widths[n] = w;
    }
  }
  st.total = 0;
  for (int w : st.widths) st.total = std::min(st.total + w, 100000);
  return changed;
}

/* ---------------------------------------------------------------- drawing */

/* Special-line colour: pair d, or with '-' only d's foreground on the row's
** background. On the cursor bar the row keeps the cursor pair and only the
** text shows the line's colour: the background colour of pair d
** (sel_cellcolour_mode 0) or its foreground colour (other modes); a "-"
** line, which has no background of its own, shows d's foreground. */
void line_colour(int d, bool only_fg, bool cursor, int base) {
  if (cursor) {
    set_pair(d);
    const int taken = __e_col(!only_fg && sel_cellcolour_mode == 0 ? 2 : 1);
    set_pair(base);
    __color2(taken, __e_col(2));
    return;
  }
  if (!only_fg) {
    set_pair(d);
    return;
  }
  set_pair(base);
  const int fg = __e_col(1);
  set_pair(d);
  const int dfg = __e_col(1);
  set_pair(base);
  const int bg = __e_col(2);
  (void)fg;
  __color2(dfg, bg);
}

void draw_cells(SelaState& st, int r, const std::string& text, int kind, int base) {
  const int W = window_cols(st);
  std::vector<std::string> cells = split_cells(text, st.sep);
  double p = st.fixcols > 0 ? 1 : 1 - st.hoff;
  double s = 1;
  for (size_t n = 0; n < st.widths.size(); ++n) {
    const int w = st.widths[n];
    if (st.fixcols > 0 && static_cast<int>(n) == st.fixcols) {
      s = p;
      p -= st.hoff;
    }
    std::string c = n < cells.size() ? cells[n] : std::string();
    if (kind == 2 && st.special && !c.empty() && c[0] == st.special) c.erase(0, special_prefix(st, c));
    if (p + w > s - 1 + 0.001 && p <= W) {
      const double hidden = p < s ? s - p : 0;
      char align = st.halign[n];
      if (!c.empty() && c[0] && (c[0] == st.rmark || c[0] == st.cmark)) {
        align = c[0];
        c.erase(0, 1);
      }
      if (kind != 2 && st.hcolour[n]) line_colour(st.hcolour[n] - '0', st.hnext[n] == '-', kind == 1, base);
      const double visible = std::min<double>(p + w, W + 1) - std::max(p, s);
      blank_row(r, static_cast<int>(std::max(p, s)), static_cast<int>(visible));
      /* a picture cell: blanks, and its picture over them when the cell
      ** starts in sight */
      if (st.picmark && !c.empty() && c[0] == st.picmark) {
        if (kind != 2 && p >= s) zell_bild_zeigen(st, r, p, w, c);
        c.clear();
      }
      double x;
      /* a right-aligned column that runs past the window's right edge is
      ** drawn left-aligned, so that its start stays in sight */
      if (align && align == st.rmark && p + w > W + 1) align = 0;
      if (align && align == st.rmark) {
        c = fit(c, w - hidden - 0.8);
        x = p + w - 0.5 - text_width(c);
      } else if (align && align == st.cmark) {
        c = fit(c, w - hidden - 0.8);
        x = p + (w - text_width(c)) / 2;
        if (x < s) x = p + hidden + 0.5;
      } else {
        /* leading characters that lie wholly in the hidden part are not drawn */
        double acc = 0;
        size_t k = 0;
        while (hidden > 0 && k < c.size()) {
          const double cw = text_width(c.substr(k, 1));
          if (acc + cw >= hidden) break;
          acc += cw;
          ++k;
        }
        c.erase(0, k);
        x = p + hidden + 0.5;
        c = fit(c, std::min<double>(p + w, W + 1) - x - 0.2);
      }
      if (!c.empty()) __print_at(r, std::max(x, 1.0), c.c_str());
      if (kind != 2 && st.hcolour[n]) set_pair(base);
    }
    if (kind != 2 && bound(kEvSelectLine)) {
      e_sel_row = r;
      e_sel_field = static_cast<int>(p);
      e_sel_column = static_cast<int>(n) + 1;
      zo_sela = r - st.hrow + st.top;
      zo_sel_pos = st.cur;
      gfunkma[kEvSelectLine](gfunknr[kEvSelectLine]);
    }
    p += w;
  }
}

/* Draws window row r (1-based item row) in the normal or the cursor colours. */
void draw_row(SelaState& st, int row, bool cursor) {
  const int r = row + st.hrow;
  const int W = window_cols(st);
  const int base = cursor ? st.cursorcolour : st.colour;
  std::string t = st.rowbuf[static_cast<size_t>(row)];
  const size_t pre = special_prefix(st, t);
  /* In the standard colours the pairs do not show: the cursor row is drawn
  ** marked, on the mark colour, so that the current row is seen. */
  const int markiert = tz.markiert;
  if (cursor && win_standard) tz.markiert = 1;
  set_pair(base);
  row_forget(st.level, r);
  blank_row(r, 1, W);
  if (pre) {
    line_colour(t[pre - 1] - '0', pre == 3, cursor, base);
    t.erase(0, pre);
  }
  if (st.sep) {
    draw_cells(st, r, t, cursor ? 1 : 0, base);
  } else {
    t = fit(t, W);
    if (!t.empty()) __print_at(r, 1 + 2.0 / std::max(1, font_brei), t.c_str());
  }
  tz.markiert = markiert;
  set_pair(st.colour);
}

void draw_header(SelaState& st) {
  if (!st.hrow && !st.header_level) return;
  OnLevel ebene(st.header_level ? st.header_level : st.level);
  if (st.headercolour) set_pair(st.headercolour);
  row_forget(wtiefe, 1);
  blank_row(1, 1, st.header_level ? wlevel[st.header_level].spalten : std::min(st.total, window_cols(st)));
  if (st.sep) {
    draw_cells(st, 1, st.header, 2, st.headercolour ? st.headercolour : st.colour);
  } else {
    std::string t = st.hoff < static_cast<int>(st.header.size()) ? st.header.substr(static_cast<size_t>(st.hoff)) : "";
    t = fit(t, window_cols(st));
    if (!t.empty()) __print_at(1, 1, t.c_str());
  }
  set_pair(st.colour);
}

/* Row buffer of a row from its item, from the horizontal offset (no columns). */
void copy_item(SelaState& st, int row, int index) {
  std::string t = item_text(st, index);
  if (!st.sep && st.hoff > 0) {
    const size_t pre = special_prefix(st, t);
    const size_t from = pre + static_cast<size_t>(st.hoff);
    t = t.substr(0, pre) + (from < t.size() ? t.substr(from) : std::string());
  }
  st.rowbuf[static_cast<size_t>(row)] = std::move(t);
}

void update_scrollbars(SelaState& st) {
  if (!st.own_window) return;
  win::HWND w = wlevel[st.level].hwnd;
  if (!w) return;
  if (st.count > st.rows) __scrollbar(w, 1, st.rows, 0, st.count - st.rows, st.top);
  const int W = window_cols(st);
  if (st.total > W) __scrollbar(w, 0, W, 0, st.total - W, st.hoff);
}

/* Refills and redraws the page. */
void redraw(SelaState& st, int mode) {
  const int alt = wtiefe;
  if (wtiefe != st.level) __set_wdepth(st.level);
  const int font = tz.font;
  tz.font = zo_select_font;
  /* the pictures of cells are placed again with the page */
  if (st.picmark) graphics_services.picture_remove(st.level, "", 0, 0);
  draw_header(st);
  st.filled = 0;
  for (int row = 1; row <= st.rows; ++row) {
    if (st.top + row <= st.count) {
      copy_item(st, row, st.top + row);
      st.filled = row;
    } else {
      st.rowbuf[static_cast<size_t>(row)].clear();
    }
    draw_row(st, row, row == st.cur);
  }
  tz.font = font;
  if (mode == 1 || mode == 2) update_scrollbars(st);
  if (alt != wtiefe) __set_wdepth(alt);
}

void redraw_rows(SelaState& st, int a, int b) {
  const int font = tz.font;
  tz.font = zo_select_font;
  for (int row = a; row <= b; ++row) {
    if (row >= 1 && row <= st.rows) draw_row(st, row, row == st.cur);
  }
  tz.font = font;
}

/* ---------------------------------------------------------------- the key loop */

int index_of(const SelaState& st) { return st.top + st.cur; }

/* Places the cursor on item idx (clamped), keeping row `row` when > 0. */
void reposition(SelaState& st, int idx, int row) {
  idx = std::clamp(idx, 1, st.count);
  if (row > 0) {
    st.cur = std::clamp(row, 1, st.rows);
    st.top = idx - st.cur;
  }
  if (idx <= st.top || idx > st.top + st.rows) {
    st.top = idx - st.cur;
  } else {
    st.cur = idx - st.top;
  }
  if (st.top + st.rows > st.count) {
    st.top = st.count - st.rows;
    st.cur = idx - st.top;
  }
  if (st.top < 0) {
    st.cur += st.top;
    st.top = 0;
  }
  st.cur = std::clamp(st.cur, 1, st.rows);
}

void end_list(SelaState& st, int result) {
  st.ended = 1;
  st.result = result;
}

/* Runs event ev for the list; then repositions when the macro moved the
** cursor and handles QUITSELECT / ENDSELECT. */
void run_event(SelaState& st, int ev, int idx, int row) {
  if (!bound(ev)) return;
  zo_sela = idx;
  zo_sel_pos = row;
  endselect = 0;
  const int sprung = st.sprung ? *st.sprung : 0;
  Level& lv = wlevel[st.level];
  int (*hook)(int) = lv.tasten_handler;
  lv.tasten_handler = nullptr;
  SelaState* vorher = g_akt;
  sel_waittimer(true);
  {
    const RechteTasteAuf rechts(ev);
    gfunkma[ev](gfunknr[ev]);
  }
  sel_waittimer(false);
  g_akt = vorher;
  std::copy(st.ev_ma.begin(), st.ev_ma.end(), gfunkma);
  std::copy(st.ev_nr.begin(), st.ev_nr.end(), gfunknr);
  lv.tasten_handler = hook;
  if (zo_sela != idx || zo_sel_pos != row) {
    reposition(st, zo_sela, zo_sel_pos != row ? zo_sel_pos : 0);
    redraw(st, 2);
  }
  if (st.sprung) *st.sprung = sprung;
  if (endselect == 1) end_list(st, 0);
  else if (endselect == 2) end_list(st, index_of(st));
}

void key_event(SelaState& st, int ev) { run_event(st, ev, index_of(st), st.cur); }

void move_down(SelaState& st) {
  if (st.cur < st.filled) {
    ++st.cur;
    redraw_rows(st, st.cur - 1, st.cur);
  } else if (index_of(st) < st.count) {
    ++st.top;
    redraw(st, 2);
  } else {
    beep();
  }
}

void move_up(SelaState& st) {
  if (st.cur > 1) {
    --st.cur;
    redraw_rows(st, st.cur, st.cur + 1);
  } else if (st.top > 0) {
    --st.top;
    redraw(st, 2);
  } else {
    beep();
  }
}

void page_down(SelaState& st) {
  if (st.top + st.rows >= st.count) {
    beep();
    return;
  }
  st.top = std::min(st.top + st.rows, std::max(0, st.count - st.rows));
  st.cur = 1;
  redraw(st, 2);
}

void page_up(SelaState& st) {
  if (index_of(st) == 1) {
    beep();
    return;
  }
  if (st.top == 0) {
    st.cur = 1;
  } else {
    st.top = std::max(0, st.top - st.rows);
    st.cur = std::min(st.rows, st.count - st.top);
  }
  redraw(st, 2);
}

void scroll_horizontal(SelaState& st, int dir) {
  const int W = window_cols(st);
  if (W >= st.total) return;
  const int max = st.total - W;
  if ((dir > 0 && st.hoff >= max) || (dir < 0 && st.hoff <= 0)) {
    beep();
    return;
  }
  st.hoff = std::clamp(st.hoff + 10 * dir, 0, max);
  redraw(st, 2);
}

/* The column under the mouse, 0 when none. */
int column_at(const SelaState& st) {
  if (!st.sep) return 0;
  int x = st.hoff + mouse_x, acc = 0;
  for (size_t n = 0; n < st.widths.size(); ++n) {
    acc += st.widths[n];
    if (x <= acc) return static_cast<int>(n) + 1;
  }
  return 0;
}

void mouse(SelaState& st, int k) {
  const int W = window_cols(st);
  if (k == -1 && st.header_level && mouse_wtiefe == st.header_level) {
    /* the header above the inner window: ON MOUSE sees the heading's column */
    if (!bound(kEvMouse)) return;
    e_sel_column = column_at(st);
    run_event(st, kEvMouse, index_of(st), st.cur);
    return;
  }
  if (mouse_wtiefe != st.level) return;
  const int row = mouse_y - st.hrow;
  const int col = mouse_x;
  e_sel_column = column_at(st);
  const bool left = k == -1 || k == -2;
  if (row < 1 && st.hrow && left) {
    if (bound(kEvMouse)) run_event(st, kEvMouse, index_of(st), st.cur);
    return;
  }
  if (row >= 1 && row <= st.filled && left && W < st.total && (col <= 0 || col == W + 1)) {
    scroll_horizontal(st, col <= 0 ? -1 : 1);
    return;
  }
  if (col < 1 || col > W) {
    if (!left) return;
    if (st.exitkeys) end_list(st, -1);
    else if (bound(kEvMouse)) run_event(st, kEvMouse, index_of(st), st.cur);
    return;
  }
  if (row < 1 || row > st.rows) {
    if (!left) return;
    if (st.exitkeys && (row < 0 || row > st.rows + 1)) {
      end_list(st, -1);
    } else if (row == 0) {
      st.cur = 1;
      move_up(st);
      key_event(st, kEvCursO);
    } else if (row == st.rows + 1) {
      st.cur = std::max(1, st.filled);
      move_down(st);
      key_event(st, kEvCursU);
    } else if (row < 0) {
      page_up(st);
      key_event(st, kEvPgUp);
    } else {
      page_down(st);
      key_event(st, kEvPgDn);
    }
    return;
  }
  if (row > st.filled) {
    if (left) beep();
    return;
  }
  const int idx = st.top + row;
  const bool mod = modifier_held();
  if (k == -3 || k == -4 || mod) {
    const int ev = k == -3 ? kEvRMouse : k == -4 ? kEvRButtonUp : k == -1 ? kEvMouseMod : kEvDouble;
    run_event(st, ev, idx, row);
    return;
  }
  if (row == st.cur || k == -2) {
    if (k == -2 && row != st.cur) {
      const int alt = st.cur;
      st.cur = row;
      redraw_rows(st, std::min(alt, row), std::max(alt, row));
      if (alt != row) redraw_rows(st, alt, alt);
    }
    e_sel_info = k == -2 ? 2 : 1;
    if (bound(kEvReturn)) key_event(st, kEvReturn);
    else end_list(st, index_of(st));
    return;
  }
  const int alt = st.cur;
  st.cur = row;
  redraw_rows(st, alt, alt);
  redraw_rows(st, row, row);
  warten_bis_losgelassen();
  key_event(st, row > alt ? kEvCursU : kEvCursO);
  if (st.ended) return;
  if (!seldouble_fl) {
    e_sel_info = 1;
    if (bound(kEvReturn)) key_event(st, kEvReturn);
    else end_list(st, index_of(st));
  }
}

/* One turn of the key loop for key k. */
void turn(SelaState& st, int k) {
  if (k == 997 || k == 998 || k == 999 || k >= 5000 || k == 0) return;
  /* A plain right click is Esc, on whichever level it came. */
  if (k == -3 && !modifier_held() && !bound(kEvRMouse)) k = key::kEscape;
  if (st.exitkeys && (k == key::kLeft || k == key::kRight || k == key::kTab || k == key::kShiftTab)) {
    end_list(st, -k);
    return;
  }
  if (k < 0) {
    mouse(st, k);
    return;
  }
  if (int ev = bound_key_event(k)) {
    key_event(st, ev);
    return;
  }
  switch (k) {
    case key::kRight: scroll_horizontal(st, 1); key_event(st, kEvCursR); return;
    case key::kLeft: scroll_horizontal(st, -1); key_event(st, kEvCursL); return;
    case key::kDown: move_down(st); key_event(st, kEvCursU); return;
    case key::kPgDn: page_down(st); key_event(st, kEvPgDn); return;
    case key::kUp: move_up(st); key_event(st, kEvCursO); return;
    case key::kPgUp: page_up(st); key_event(st, kEvPgUp); return;
    case key::kReturn: end_list(st, index_of(st)); return;
    case key::kEscape: end_list(st, 0); return;
    default: break;
  }
  if (k == 1090 || k == 6) {
    __prscrn();
    return;
  }
  if (k >= 1 && k <= 255 && bound(kEvKey)) {
    e_sel_key = k;
    key_event(st, kEvKey);
    return;
  }
  beep();
}

/* ---------------------------------------------------------------- open and end */

void snapshot_events(SelaState& st) {
  st.ev_ma.assign(gfunkma, gfunkma + kEventSlots);
  st.ev_nr.assign(gfunknr, gfunknr + kEventSlots);
}

int finish(SelaState* st);

int key_hook(int k) {
  SelaState* st = g_ebene[wtiefe];
  if (!st && wtiefe + 1 < kLevels) st = g_ebene[wtiefe + 1];
  if (!st) return 1;
  Unterbrochen programm;
  std::copy(st->ev_ma.begin(), st->ev_ma.end(), gfunkma);
  std::copy(st->ev_nr.begin(), st->ev_nr.end(), gfunknr);
  SelaState* vorher = g_akt;
  g_akt = st;
  turn(*st, k);
  g_akt = vorher;
  /* the keys and switches of the code the key interrupted come back */
  programm.zurueck();
  if (st->ended) finish(st);
  return 1;
}

/* Ends the list: closes what it opened, puts back the outer list, runs the
** completion macro; returns the result. */
int finish(SelaState* st) {
  const int result = st->result;
  if (st->level > 0 && st->level < kLevels && g_ebene[st->level] == st) {
    g_ebene[st->level] = nullptr;
    wlevel[st->level].eingabe_art = st->alt_eingabe;
    wlevel[st->level].tasten_handler = st->alt_handler;
  }
  --sel_aktiv;
  if (st->funkte) {
    __icons(0, 0, st->funkte);
    __anzeig_icons(0);
  }
  g_akt = st->outer;
  tz.font = st->alt_font;
  if (st->own_window || st->header_level) {
    while (wtiefe >= st->level && wtiefe > 0) __wclose(1);
  }
  if (wtiefe > 0) level_restore_position(wtiefe);
  sel_ergebnis = result;
  if (st->endmacro && st->macros) st->macros(st->endmacro);
  if (st->sprung) *st->sprung = st->sprung_start;
  delete st;
  return result;
}

}  // namespace

extern "C" {

int __sela(int* sprung, char** funkte, int (*macros)(int), int wait, int endmacro, int reserved, STRING* items,
           STRING preselect, int count, STRING title, STRING header, int headercolour, int colour,
           int cursorcolour, STRING picturemark, int picturestyle, STRING columnspec, int minrows,
           STRING specialmark, int exitkeys) {
  (void)reserved;
  if (count < 1 || !items) return -1;
  SelaState* stp = new SelaState;
  SelaState& st = *stp;
  st.sprung = sprung;
  st.funkte = funkte;
  st.macros = macros;
  st.wait = wait;
  st.endmacro = endmacro;
  st.items = items;
  st.count = count;
  st.headercolour = headercolour;
  st.colour = colour;
  st.cursorcolour = cursorcolour;
  st.minrows = minrows;
  st.exitkeys = exitkeys;
  st.picstyle = picturestyle;
  st.sprung_start = sprung ? *sprung : 0;
  st.outer = g_akt;
  st.fixcols = std::max(0, zo_sel_fixcolumns);
  st.alt_font = tz.font;
  snapshot_events(st);
  ++sel_aktiv;
  if (funkte) __icons(0, 0, funkte);
  normalise_colours(st.colour, st.cursorcolour);
  const std::string spec = text_of(columnspec);
  if (!spec.empty()) st.sep = spec[0];
  if (spec.size() > 1) st.rmark = spec[1];
  if (spec.size() > 2) st.cmark = spec[2];
  st.special = text_of(specialmark)[0];
  st.picmark = text_of(picturemark)[0];
  st.header = text_of(header);

  /* widths and the preselected item */
  int m = static_cast<int>(st.header.size());
  int pre = 0;
  const std::string want = text_of(preselect);
  /* the item without its special-line prefix */
  auto ohne_vorsatz = [&st](int i) {
    const std::string_view t = item_view(st, i);
    return t.substr(special_prefix(st, t));
  };
  for (int i = 1; i <= count && !want.empty(); ++i) {
    if (item_view(st, i) == want) {
      pre = i;
      break;
    }
  }
  if (st.sep) {
    measure_columns(st, true);
  } else {
    const Breiteste w =
        widest_of(static_cast<size_t>(count), [&](size_t i) { return ohne_vorsatz(static_cast<int>(i) + 1); });
    m = std::max(m, static_cast<int>(std::min<size_t>(w.laenge, INT32_MAX)));
    st.total = std::max({m, static_cast<int>(std::ceil(w.breite)) + 1, cells_of(st.header)});
  }

  /* own window or the current one */
  const std::string titel = text_of(title);
  st.own_window = !(titel.empty() && wtiefe > 0 && wait == 1);
  int rows;
  if (!st.own_window) {
    rows = wlevel[wtiefe].zeilen;
  } else {
    rows = std::max(3, haupt_zeilen - wy - 1);
    if (select_ymax > 0) rows = std::min(rows, select_ymax);
  }
  st.hrow = st.header.empty() ? 0 : 1;
  rows -= st.hrow;
  if (st.own_window && wx + st.total >= haupt_spalten - 1) rows -= 1;
  rows = std::min(rows, count);
  rows = std::max(rows, minrows);
  rows = std::clamp(rows, 1, kMaxRows);
  st.rows = rows;

  if (st.own_window) {
    const int vs = (win::GetSystemMetrics(win::SM_CXVSCROLL) + std::max(1, font_brei) - 1) / std::max(1, font_brei);
    int cols = st.total;
    if (select_xmax > 0) cols = std::min(cols, select_xmax);
    cols = std::max(1, std::min(cols, haupt_spalten - vs - 1));
    wreq.listen_art = 2;
    wreq.listen_zeilen = count > rows ? count - rows + 1 : 0;
    wreq.listen_seite = rows;
    wreq.listen_gesamt = st.total;
    const int alt_pos = windowpos_fl;
    windowpos_fl = 1;
    std::string t = titel == " " ? std::string() : titel;
    const int ok = __window(0, zo_border, rows + st.hrow, cols, st.colour, 0, t.data(), 0);
    windowpos_fl = alt_pos;
    if (!ok) {
      wreq = WindowRequests{};
      --sel_aktiv;
      g_akt = st.outer;
      delete stp;
      return -1;
    }
    if (!wait && __wliste_anfuegen(wlevel[wtiefe].hwnd)) __wmenue(0);
  } else if (st.hrow) {
    /* the header in row 1 of the current window, the items in a window
    ** inside it one row lower, as wide as it */
    const int unten = wtiefe;
    if (!open_inner_window(std::max(1, wlevel[unten].zeilen - 1), std::max(1, wlevel[unten].spalten), st.colour,
                           false)) {
      --sel_aktiv;
      g_akt = st.outer;
      delete stp;
      return -1;
    }
    st.header_level = unten;
    st.hrow = 0;
  }
  st.level = wtiefe;
  st.alt_eingabe = wlevel[st.level].eingabe_art;
  st.alt_handler = wlevel[st.level].tasten_handler;
  g_ebene[st.level] = stp;
  g_akt = stp;

  /* the preselected item */
  if (pre) {
    while (pre > st.top + st.rows) st.top += st.rows;
    if (st.top + st.rows > count) st.top = std::max(0, count - st.rows);
    st.cur = pre - st.top;
  }
  redraw(st, 2);
  if (funkte) __anzeig_icons(0);

  if (!wait) {
    wlevel[st.level].eingabe_art = 5;
    wlevel[st.level].tasten_handler = key_hook;
    return 0;
  }
  wlevel[st.level].eingabe_art = 5;
  while (!st.ended) {
    if (g_ebene[st.level] != stp) break; /* its level was closed meanwhile */
    e_sel_info = 0;
    wlevel[st.level].tasten_handler = nullptr;
    const int k = __wait_key();
    if (k == -1 && !haupt_hwnd) {
      end_list(st, 0);
      break;
    }
    turn(st, k);
    if (!st.ended && funkte) __anzeig_icons(0);
  }
  return finish(stp);
}

/* The key of the held scroll button of the current list window: its four
** buttons give, top to bottom, Up, PgUp, PgDn and Down; 0 when none is
** held. The lines' window of a two-window list takes the buttons of its
** header window, one level below. */
int __radio_wert(void) {
  int L = wtiefe;
  if (L < 1) return 0;
  /* the lines' window of a two-window list: the buttons are its header window's */
  if (L >= 2 && wlevel[L].unteres && wlevel[L].unteres == wlevel[L - 1].hwnd) --L;
  win::HWND w = wlevel[L].hwnd;
  if (L < 1 || !w) return 0;
  static const int codes[4] = {key::kUp, key::kPgUp, key::kPgDn, key::kDown};
  for (int i = 0; i < 4; ++i) {
    win::HWND b = win::GetDlgItem(w, 1196 + 4 * L + i);
    if (b && (win::SendMessageA(b, win::BM_GETSTATE, 0, 0) & win::BST_PUSHED)) return codes[i];
  }
  return 0;
}

int __selarfr(int count, int item, STRING header) {
  SelaState* stp = g_ebene[wtiefe] ? g_ebene[wtiefe] : g_akt;
  if (!stp) return 0;
  SelaState& st = *stp;
  bool whole = false;
  if (header && header->p && header->len > 0) {
    st.header = text_of(header);
    whole = true;
  }
  if (item == 0 && measure_columns(st, false)) whole = true;
  if (count >= 1 && count != st.count) {
    const int idx = index_of(st);
    st.count = count;
    if (count < st.top + st.rows) {
      st.top = count - st.rows;
      st.cur = idx + st.rows - count;
      if (st.top < 0) {
        st.cur += st.top;
        st.top = 0;
      }
    }
    whole = true;
  }
  if (st.top >= st.count) st.top = st.count - 1;
  /* The cursor never stays beyond the last item. */
  st.cur = std::clamp(st.cur, 1, std::max(1, std::min(st.rows, st.count - st.top)));
  if (whole || item == 0) {
    redraw(st, 2);
  } else if (item > st.top && item <= st.top + st.rows) {
    const int alt = wtiefe;
    if (wtiefe != st.level) __set_wdepth(st.level);
    copy_item(st, item - st.top, item);
    redraw_rows(st, item - st.top, item - st.top);
    if (alt != wtiefe) __set_wdepth(alt);
  }
  return 1;
}

}  // extern "C"

namespace zolm {

/* The list window at a level was scrolled by its scroll bars. */
void sela_scrollen(int level, bool horizontal, int code, int pos) {
  if (level < 1 || level >= kLevels || !g_ebene[level]) return;
  SelaState& st = *g_ebene[level];
  int* v = horizontal ? &st.hoff : &st.top;
  const int page = horizontal ? window_cols(st) : st.rows;
  const int max = horizontal ? std::max(0, st.total - window_cols(st)) : std::max(0, st.count - st.rows);
  switch (code) {
    case 0: *v -= 1; break;           /* line up */
    case 1: *v += 1; break;           /* line down */
    case 2: *v -= page; break;        /* page up */
    case 3: *v += page; break;        /* page down */
    case 4: case 5: *v = pos; break;  /* thumb */
    default: return;
  }
  *v = std::clamp(*v, 0, max);
  redraw(st, 1);
}

/* A level is being closed by other code than the list (WCLEAR, a macro
** closing windows): a WAIT list there ends with 0 when its loop takes the
** next turn; a NOWAIT list, which no loop holds, is forgotten at once. */
void sela_ebene_zu(int level) {
  if (level < 1 || level >= kLevels || !g_ebene[level]) return;
  SelaState* st = g_ebene[level];
  g_ebene[level] = nullptr;
  st->own_window = false;
  if (st->wait) {
    if (!st->ended) end_list(*st, 0);
    return;
  }
  --sel_aktiv;
  if (g_akt == st) g_akt = st->outer;
  delete st;
}

/* The cell of a column on the cursor line (masks.h). The column's start
** follows the drawing: fixed columns stay at the left, the others move by
** the horizontal offset, which is changed (and the list redrawn) when the
** cell's start lies outside the window. */
bool sela_zelle(int spalte, SelaZelle& z) {
  SelaState* stp = wtiefe > 0 && wtiefe < kLevels ? g_ebene[wtiefe] : nullptr;
  if (!stp) stp = g_akt;
  if (!stp || !stp->sep || spalte < 1 || spalte > static_cast<int>(stp->widths.size())) return false;
  SelaState& st = *stp;
  const auto start = [&st](int n) {
    int p = 1;
    for (int i = 0; i < n - 1; ++i) p += st.widths[static_cast<size_t>(i)];
    return p;
  };
  const bool fest = st.fixcols > 0 && spalte <= st.fixcols;
  if (!fest) {
    const int links = st.fixcols > 0 ? start(st.fixcols + 1) : 1;
    const int p = start(spalte);
    const int w = st.widths[static_cast<size_t>(spalte - 1)];
    int off = st.hoff;
    if (p - off < links) off = p - links;
    else if (p - off + w - 1 > window_cols(st)) off = p + w - 1 - window_cols(st);
    off = std::clamp(off, 0, std::max(0, st.total - window_cols(st)));
    if (off != st.hoff) {
      st.hoff = off;
      redraw(st, 2);
    }
  }
  z.items = st.items;
  z.index = index_of(st);
  z.zeile = st.cur + st.hrow;
  z.spalte = fest ? start(spalte) : start(spalte) - st.hoff;
  z.breite = st.widths[static_cast<size_t>(spalte - 1)];
  z.trenner = st.sep;
  z.rechts = st.rmark;
  z.mitte = st.cmark;
  return true;
}

/* The list window was resized to rows x cols. */
void sela_groesse(int rows, int cols) {
  SelaState* stp = g_ebene[wtiefe];
  if (!stp) return;
  SelaState& st = *stp;
  cols = std::min({cols, haupt_spalten, st.total});
  rows = std::clamp(rows - st.hrow, 1, kMaxRows);
  bool changed = false;
  Level& lv = wlevel[st.level];
  if (cols >= 1 && cols != lv.spalten) {
    lv.spalten = cols;
    changed = true;
  }
  if (rows != st.rows) {
    st.rows = rows;
    lv.zeilen = rows + st.hrow;
    changed = true;
  }
  if (st.top >= st.count) st.top = st.count - 1;
  if (st.top + st.rows > st.count) st.top = std::max(0, st.count - st.rows);
  st.cur = std::clamp(st.cur, 1, std::max(1, std::min(st.rows, st.count - st.top)));
  st.hoff = std::clamp(st.hoff, 0, std::max(0, st.total - window_cols(st)));
  if (changed) redraw(st, 1);
  update_scrollbars(st);
}

}  // namespace zolm
