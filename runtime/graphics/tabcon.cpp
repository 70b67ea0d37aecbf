/*
** Tab controls: records, the order string, geometry, fitting and creation.
**
** A control is built from the order string ("2;3;4": the masks of its
** tabs in their order); each caption comes from the program's caption
** routine and may name a picture ("@NAME,caption"). Its geometry follows
** from the page rectangle (row, column, height, width of the page in the
** parent level's cells): the header of tabs sits above the page, the
** margins of the style around it. When the whole does not fit into the
** parent's client area, the control is made to fit step by step: the
** height step between tab rows and the sideways shift of the staircase
** shrink, then the margins are dropped; if nothing helps, 7801.
*/
#include <algorithm>
#include <cstring>

#include "core/levels.h"
#include "core/services.h"
#include "core/textscreen.h"
#include "core/window.h"
#include "graphics/tabcon.h"

using namespace win;
using namespace zolm;

extern "C" {
// Defaults read only while a control is being built: tabcon_new and tab_new copy them into the
// record, so changing them later leaves existing controls as they are. zo_tabcon is the style
// taken when the caller passes 0.
int zo_tabcon = 1, zo_tabcon_bitmapmode = 1, zo_tabcon_depth = 5;
double zo_tabcon_headersize = 1.0, zo_tabcon_textsize = 1.0;
extern int tab_control[];
}

namespace zgr {

// Holds registered controls without owning them: tabcon_unregister only clears the slot and
// tabcon_free only releases the record, so a registered control needs both.
Tabcon* tabcon_tab[kTabcons];

namespace {

/* Left, right and bottom margins and the frame thickness of the styles. */
const int kRandL[4] = {0, 2, 4, 2}, kRandR[4] = {0, 3, 4, 2}, kRandU[4] = {0, 3, 4, 2}, kDicke[4] = {0, 2, 4, 2};

// Splits the caption text into picture name and caption, then turns the "&" into an index.
// "@LOGO,Da&ta" gives picture LOGO, caption "Data" and mnemonic 2.
TabconTab tab_new(const char* text, int pair) {
  TabconTab t{};
  t.mnemonic = -1;
  t.enabled = 1;
  t.colour_pair = pair;
  std::string c = text ? text : "";
  if (!c.empty() && c[0] == '@') {
    const size_t k = c.find(',');
    if (k == std::string::npos) {
      t.picture = c.substr(1);
      c.clear();
    } else {
      t.picture = c.substr(1, k - 1);
      c = c.substr(k + 1);
    }
    while (!t.picture.empty() && t.picture.back() == ' ') t.picture.pop_back();
  }
  // Mode and header size have to be set before tabcon_picture_size runs, because it scales by
  // them.
  t.bitmap_mode = zo_tabcon_bitmapmode;
  t.header_size = zo_tabcon_headersize;
  if (!t.picture.empty()) {
    tabcon_picture_size(t, &t.pic_w, &t.pic_h);
    t.pic_slot = t.pic_w + 2 * font_brei;
  }
  // One byte more than the text leaves room for the terminator; the string is then cut back to the
  // length converted.
  std::string a(c.size() + 1, '\0');
  __oemansi(c.c_str(), a.data());
  a.resize(std::strlen(a.c_str()));
  const size_t amp = a.find('&');
  if (amp != std::string::npos) {
    a.erase(amp, 1);
    // An "&" at the very end marks no character, so the tab counts as having none and tabcon_new
    // picks one.
    t.mnemonic = amp < a.size() ? static_cast<int>(amp) : -1;
  }
  t.caption = a;
  return t;
}

bool innerhalb(const GRECT& o, const RECT& c) {
  return o.x >= c.left && o.y >= c.top && o.x + o.w <= c.right && o.y + o.h <= c.bottom;
}

}  // namespace

int tabcon_rh() { return font_hoe + 1; }
int tabcon_t(const Tabcon* t) { return kDicke[t->style]; }

// Gives the size a tab's picture is drawn at, 0 x 0 if it cannot be loaded. Mode 0 always scales
// to the header height less 6 pixels, mode 1 only shrinks, other modes keep the natural size. With
// rows of 17 pixels and header size 1.0 the limit is 11, so a 48 x 24 picture becomes 22 x 11.
void tabcon_picture_size(const TabconTab& tab, int* w, int* h) {
  int nw = 0, nh = 0;
  *w = *h = 0;
  if (__picture_size(bildname(tab.picture.c_str()).c_str(), &nw, &nh) != 0 || nh <= 0) return;
  const double limit = tabcon_rh() * tab.header_size - 6;
  int hh = nh;
  if (tab.bitmap_mode == 0 || (tab.bitmap_mode == 1 && nh > limit)) hh = static_cast<int>(limit);
  *h = std::max(0, hh);
  *w = hh == nh ? nw : *h * nw / nh;
}

Tabcon* tabcon_new(int level, int style, tabcon_uebtext uebtext, const char* order) {
  auto* t = new Tabcon;
  if (style == 0) style = zo_tabcon;
  if (style < 1 || style > 3) style = 1;
  t->style = style;
  t->level = level;
  t->header_size = zo_tabcon_headersize;
  t->text_size = zo_tabcon_textsize;
  // The units differ by style: for style 3 both steps are pixels per tab, otherwise row_step is a
  // factor of the font height and staircase one of the cell width.
  t->row_step = style == 3 ? 3.0 : t->header_size;
  t->staircase = style == 3 ? 3.0 : 1.0;
  t->ring = style == 3;
  t->uebtext = uebtext;
  const char* p = order ? order : "";
  for (;;) {
    int n = 0;
    // The cap keeps a long run of digits from overflowing. An empty item yields number 0, so an
    // empty order still makes one tab.
    for (; *p >= '0' && *p <= '9'; ++p) n = std::min(n * 10 + (*p - '0'), 99999);
    const char* text = uebtext ? uebtext(n) : "";
    TabconTab tab = tab_new(text, zo_tabcon_depth);
    tab.number = n;
    t->tabs.push_back(std::move(tab));
    p = std::strchr(p, ';');
    if (!p) break;
    ++p;
  }
  /* tabs without "&" take the first character not yet taken */
  for (TabconTab& tab : t->tabs) {
    if (tab.mnemonic >= 0) continue;
    int wahl = 0;
    // Explicit marks count first, then those given to earlier tabs; the comparison is
    // case-sensitive. "Data" and "Date" get 0 (D) and 1 (a). If every character is taken, or the
    // caption is empty, index 0 stays.
    for (size_t i = 0; i < tab.caption.size(); ++i) {
      bool belegt = false;
      for (const TabconTab& o : t->tabs)
        if (o.mnemonic >= 0 && static_cast<size_t>(o.mnemonic) < o.caption.size() &&
            o.caption[static_cast<size_t>(o.mnemonic)] == tab.caption[i])
          belegt = true;
      if (!belegt) {
        wahl = static_cast<int>(i);
        break;
      }
    }
    tab.mnemonic = wahl;
  }
  return t;
}

void tabcon_free(Tabcon* t) {
  if (!t) return;
  tabcon_fonts_drop(t);
  if (t->bg_dc) {
    // A bitmap still selected into a device context cannot be deleted, so the old one goes back in
    // first.
    SelectObject(t->bg_dc, t->bg_old);
    DeleteDC(t->bg_dc);
  }
  if (t->bg_bitmap) DeleteObject(t->bg_bitmap);
  for (TabconTab& tab : t->tabs) {
    if (!tab.saved) continue;
    // A saved mask that a window level still refers to must survive the control; only masks no
    // level holds are freed here.
    bool gehalten = false;
    for (const Level& l : wlevel) gehalten = gehalten || l.maske == tab.saved;
    if (!gehalten) mask_services.fles_frei(tab.saved);
  }
  delete t;
}

int tabcon_register(Tabcon* t) {
  for (Tabcon*& s : tabcon_tab) {
    if (s) continue;
    s = t;
    return 1;
  }
  return 0;
}

void tabcon_unregister(Tabcon* t) {
  for (Tabcon*& s : tabcon_tab)
    if (s == t) s = nullptr;
}

Tabcon* tabcon_by_window(HWND w) {
  for (Tabcon* s : tabcon_tab)
    if (s && w && s->window == w) return s;
  return nullptr;
}

Tabcon* tabcon_by_level(int level) {
  for (Tabcon* s : tabcon_tab)
    if (s && s->level == level) return s;
  return nullptr;
}

int tabcon_index(Tabcon* t, int number) {
  for (int i = 0; i < t->count(); ++i)
    if (t->tabs[static_cast<size_t>(i)].number == number) return i;
  return -1;
}

// Worked out from level, row and column at every call, so changing any of these moves all the
// rectangles derived from it.
GRECT tabcon_page_rect(const Tabcon* t) {
  const int lv = t->level;
  return GRECT{pos_pix(1, t->col, lv), pos_pix(2, t->row, lv), static_cast<int>(t->width * font_brei),
               static_cast<int>(t->height * tabcon_rh())};
}

// Needs per_row and rows to be set. With a font height of 16, sizes 1.0 and three rows, style 1
// gives 16 + 2 * 16 + 2 = 50 pixels; style 3 with four tabs and a step of 3 gives 16 + 3 * 3 = 25.
GRECT tabcon_header_rect(const Tabcon* t) {
  const GRECT P = tabcon_page_rect(t);
  const int fh = font_hoe, n = t->count(), st = t->style;
  GRECT H{P.x, 0, P.w, 0};
  if (st != 3) {
    H.h = static_cast<int>(fh * t->header_size + static_cast<int>(fh * t->row_step) * (t->rows - 1));
    if (st == 1) H.h += 2;
    const int volle = n / std::max(1, t->per_row);
    if (st == 2 && volle >= 1) H.w += static_cast<int>(font_brei * t->staircase) * (volle - 1);
    H.y = P.y - H.h - tabcon_t(t);
  } else {
    H.h = static_cast<int>(fh * t->header_size + (n - 1) * t->row_step);
    H.y = P.y - H.h - 2;
  }
  if (t->left_margin) {
    H.x -= kRandL[st];
    H.w += kRandL[st];
  }
  if (t->right_margin) {
    if (st != 3) {
      H.w += kRandR[st];
    } else {
      H.w = static_cast<int>(H.w + 2 + (n + 2) * t->staircase + 1);
    }
  }
  H.x = std::max(0, H.x);
  H.y = std::max(0, H.y);
  return H;
}

GRECT tabcon_outer_rect(const Tabcon* t) {
  const GRECT P = tabcon_page_rect(t), H = tabcon_header_rect(t);
  GRECT O{H.x, H.y, H.w, P.h + H.h + tabcon_t(t)};
  if (t->bottom_margin) {
    O.h += kRandU[t->style];
    if (t->ring) O.h += 7;
  }
  return O;
}

int tabcon_avail_width(const Tabcon* t, int with_margins) {
  const GRECT P = tabcon_page_rect(t);
  int w = P.w;
  if (t->style == 1) w -= 4;
  if (t->style == 3) w = static_cast<int>(P.w - 20 + t->count() * t->staircase);
  if (with_margins) {
    if (t->left_margin) w += kRandL[t->style];
    if (t->right_margin) w += kRandR[t->style];
  }
  return w;
}

int tabcon_auto_per_row(Tabcon* t, HDC dc) {
  int widest = 0, sum = 0;
  tabcon_tab_widths(t, dc, &widest, &sum);
  const int avail = tabcon_avail_width(t, 0);
  // When all tabs fit side by side, count + 1 makes one row that is never full, so no staircase
  // shift arises. Otherwise the widest tab decides: 400 pixels and a widest of 90 give 4 per row.
  const int n = sum > avail ? avail / std::max(1, widest) : t->count() + 1;
  return std::max(1, n);
}

void tabcon_rows(Tabcon* t) {
  const int k = std::max(1, t->per_row);
  t->rows = t->count() / k + (t->count() % k ? 1 : 0);
}

// Changes the steps and margins in the record until the outer rectangle lies inside C. Returns 0,
// -1 if the page itself exceeds the level's cells, or -2 if nothing helps. Each step runs only
// while the control still does not fit, so their order decides what is given up first.
int tabcon_fit(Tabcon* t, int level_rows, int level_cols, RECT C) {
  if (t->row < 1 || t->row + t->height > level_rows + 1 || t->col < 1 || t->col + t->width > level_cols + 1)
    return -1;
  auto passt = [&] { return innerhalb(tabcon_outer_rect(t), C); };
  auto rechts_ueber = [&] {
    const GRECT O = tabcon_outer_rect(t);
    return O.x + O.w > C.right;
  };
  const int st = t->style, fh = font_hoe;
  bool ok = passt();
  if (!ok && st != 3 && t->rows > 1 && tabcon_outer_rect(t).y < C.top) {
    const GRECT P = tabcon_page_rect(t);
    const double space = P.y - C.top - fh * t->header_size - 3;
    const double span = (t->rows - 1) * static_cast<int>(fh * t->row_step) + 2;
    if (space < 0.1 || span < 0.1) return -2;
    // Scales the step to the space left above the front row: 17 free pixels against a span of 34
    // turn 1.0 into 0.5. Below 0.4 the fit is given up.
    t->row_step = space * t->row_step / span;
    if (t->row_step < 0.4) return -2;
    ok = passt();
  }
  const int volle = t->count() / std::max(1, t->per_row);
  if (!ok && st != 3 && volle > 1 && rechts_ueber()) {
    const GRECT P = tabcon_page_rect(t);
    const double space = C.right - P.x - P.w - 4;
    const double span = static_cast<int>(font_brei * t->staircase) * (volle - 1);
    if (space < 0.1 || span < 0.1) return -2;
    t->staircase = space * t->staircase / span;
    if (t->staircase < 0.4) return -2;
    ok = passt();
  }
  if (!ok && st == 3 && tabcon_outer_rect(t).y < C.top) t->row_step = 2.0, ok = passt();
  if (!ok && st == 3 && rechts_ueber()) t->staircase = 2.0, ok = passt();
  if (!ok && rechts_ueber()) t->staircase = 0.0, ok = passt();
  if (!ok && tabcon_outer_rect(t).x < C.left) t->left_margin = 0, ok = passt();
  if (!ok && volle <= 1 && rechts_ueber()) t->right_margin = 0, ok = passt();
  if (!ok && st == 3) {
    const GRECT O = tabcon_outer_rect(t);
    if (O.y + O.h > C.bottom) t->ring = 0, ok = passt();
  }
  if (!ok) {
    const GRECT O = tabcon_outer_rect(t);
    // If the bottom is already inside, the overflow is on another side and dropping the bottom
    // margin cannot help.
    if (O.y + O.h <= C.bottom) return -2;
    /* without the bottom margin a control that ends up to one pixel
    ** below the window's bottom is still taken */
    t->bottom_margin = 0;
    GRECT N = tabcon_outer_rect(t);
    N.h -= 1;
    if (!innerhalb(N, C)) return -2;
  }
  // Brings the other step of style 3 down to 2 as well when just one was reduced. This only
  // shrinks the control, so the fit found above still holds.
  if (st == 3) {
    if (t->staircase == 2.0 && t->row_step == 3.0) t->row_step = 2.0;
    else if (t->row_step == 2.0 && t->staircase == 3.0) t->staircase = 2.0;
  }
  return 0;
}

// Passes its request to __window through globals. The exact position travels in wreq, while wx and
// wy get whole cells of at least 1. Everything is put back afterwards, or the next ordinary window
// would be opened as a tab window.
void tabcon_window(int page, int parent, double row, double col, double rows, double cols, int colour) {
  const int alt_wx = wx, alt_wy = wy, alt_pos = windowpos_fl, alt_border = border_fl, alt_rahmen = rahmen_fl;
  wreq.tab_seite = page;
  wreq.tab_ctl = !page;
  wreq.tab_eltern = parent;
  wreq.tab_zeile = row;
  wreq.tab_spalte = col;
  wy = std::max(1, static_cast<int>(row));
  wx = std::max(1, static_cast<int>(col));
  windowpos_fl = 1;
  border_fl = 0;
  rahmen_fl = 0;
  __window(1, 0, rows, cols, colour, colour, const_cast<char*>(""), 0);
  wreq.tab_seite = wreq.tab_ctl = wreq.tab_eltern = 0;
  wreq.tab_zeile = wreq.tab_spalte = 0;
  wx = alt_wx;
  wy = alt_wy;
  windowpos_fl = alt_pos;
  border_fl = alt_border;
  rahmen_fl = alt_rahmen;
}

}  // namespace zgr

using namespace zgr;

extern "C" {

int __tabcon(tabcon_calmsk calmsk, tabcon_uebtext uebtext, int wait, int exit_macro, int spare, int style,
             double row, double col, double height, double width, int per_row, const char* order) {
  (void)spare;
  __pump();
  tabcon_hooks_install();
  const int L = wtiefe, wq = wq_tiefe;
  Tabcon* t = tabcon_new(L, style, uebtext, order);
  t->parent = ebene_fenster(L);
  t->window = t->parent;
  t->wait = wait;
  t->exit_macro = exit_macro;
  t->calmsk = calmsk;
  t->row = row;
  t->col = col;
  t->height = height;
  t->width = width;
  HDC dc = GetDC(t->parent);
  t->per_row = per_row < 1 ? tabcon_auto_per_row(t, dc) : per_row;
  tabcon_fonts_drop(t);
  ReleaseDC(t->parent, dc);
  // Must precede tabcon_fit, whose header height depends on the row count.
  tabcon_rows(t);
  const int rows = L == 0 ? akt_zeilen : wlevel[L].zeilen, cols = L == 0 ? akt_spalten : wlevel[L].spalten;
  const int e = tabcon_fit(t, rows, cols, client_rect(L));
  // Registration is tried only after a successful fit, so a control freed here never occupies a
  // slot. A fit of 0 with a full table leads to 7802.
  if (e < 0 || !tabcon_register(t)) {
    tabcon_free(t);
    wtiefe = L;
    wq_tiefe = wq;
    return e == -1 ? 7800 : e == -2 ? 7801 : 7802;
  }
  GRECT O = tabcon_outer_rect(t);
  if (L == 0) O.y -= leiste_hoehe + 1;
  const int rh = tabcon_rh();
  // Turns pixels into a fractional row counted from 1: y 34 with rows of 17 pixels gives 3.0.
  const double zeile = std::max(1.0, static_cast<double>(O.y + rh) / rh);
  if (t->parent && !IsWindowEnabled(t->parent)) EnableWindow(t->parent, TRUE);
  tabcon_window(0, L, zeile, std::max(1.0, col), static_cast<double>(O.h) / rh, static_cast<double>(O.w) / font_brei,
                0);
  wlevel[L + 1].tab_control = 2;
  wlevel[L + 1].tab_eltern = L;
  if (L + 1 <= windmax) tab_control[L + 1] = 2;
  // From here the record refers to the control's own window and level instead of the parent's, so
  // row and column must be restated relative to it.
  t->window = ebene_fenster(L + 1);
  t->level = L + 1;
  const GRECT H = tabcon_header_rect(t);
  // Only the header's height is used, which does not depend on the old position. A header of 18
  // pixels plus 2 of frame puts the page at row 20 / 17 + 1, about 2.18.
  t->row = static_cast<double>(H.h + tabcon_t(t)) / rh + 1;
  t->col = (t->style == 2 ? 4.0 : 2.0) / font_brei + 1;
  InvalidateRect(t->window, nullptr, TRUE);
  __pump();
  tabcon_show_page(t);
  // With wait set the control is closed as soon as tabcon_show_page returns; otherwise closing it
  // is left to a later call.
  if (t->wait) tabcon_close(t);
  return 0;
}

}  // extern "C"
