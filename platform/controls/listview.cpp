/*
** The list view: items with sub-items in four views (platform/controls.h).
**
** Method. Every view places the items on "lines" of cells: in the report
** view a line is one row holding one item, in the icon views a row of the
** grid, in the list view a column of the window. A line holds `per_line`
** items; the item i sits on line i / per_line, in slot i % per_line.
** Scrolling moves whole lines (`top` is the first line shown), except the
** report view's sideways scroll, which moves pixels (`hoff`). One routine
** (`grid_of`) computes cell size, lines and slots from the view, the font
** and the window size, so painting, hit tests, keys and scroll bars agree.
*/
#include <algorithm>
#include <cstring>

#include "platform/controls/controls_internal.h"
#include "platform/user/textview.h"

namespace win {
namespace controls {

namespace {

constexpr int kMargin = 6;        /* text margin inside a cell */
constexpr int kSmallIcon = 16;    /* page symbol of the small views */
constexpr int kLargeIcon = 32;    /* page symbol of the icon view */
constexpr int kDivider = 4;       /* grip of a header column border, pixels either side */

// `width` is in pixels and starts at 0, so a column inserted without LVCF_WIDTH stays invisible
// until it gets a width. The places shown that write it keep it at 0 or more, and the column
// searches and painting rely on that.
struct LvColumn {
  std::string text;
  int width = 0;
  int fmt = LVCFMT_LEFT;
};
// `texts` grows only as far as the highest sub-item ever set, so it can be shorter than the column
// list, or empty. Read it through text_at() and write it through put_text(), which both cope with
// that.
struct LvItem {
  std::vector<std::string> texts; /* [0] the label, then the sub-items */
  UINT state = 0;
  LPARAM param = 0;
};
// `caret` repeats the LVIS_FOCUSED bit of the items: it is the index of the item that has it, or
// -1. set_state() keeps the two in step, and inserting or deleting items must shift `caret` and
// `anchor` by hand. `top` counts lines, not items, so its meaning changes with the view. A spacing
// of 0 stands for the default, and `drag_col` is -1 while no border is dragged.
struct ListView {
  std::vector<LvColumn> cols;
  std::vector<LvItem> items;
  DWORD ex = 0;                 /* LVS_EX_ bits */
  int top = 0, hoff = 0;
  int caret = -1, anchor = 0;
  int spacing_cx = 0, spacing_cy = 0;
  bool focus = false;
  int drag_col = -1, drag_x = 0, drag_w = 0; /* a header border being dragged */
};

/* Where the items of the current view go. */
struct Grid {
  // The cell sizes and `per_line` are divisors in the hit test and in the layout, so they start at
  // 1 and grid_of() never lets them fall below that, even in a window of no size.
  int cell_w = 1, cell_h = 1;   /* one item's cell */
  int origin = 0;               /* header height (report) */
  int per_line = 1;             /* items per line */
  int visible = 1;              /* whole lines that fit */
  bool sideways = false;        /* list view: lines are columns */
  int lines = 0;                /* lines in use */
};

DWORD view_of(HWND h) { return style_of(h) & LVS_TYPEMASK; }
int count(const ListView& lv) { return static_cast<int>(lv.items.size()); }
bool valid(const ListView& lv, int i) { return i >= 0 && i < count(lv); }
bool single(HWND h) { return (style_of(h) & LVS_SINGLESEL) != 0; }
bool has_header(HWND h) { return view_of(h) == LVS_REPORT && !(style_of(h) & LVS_NOCOLUMNHEADER); }

// Returns a reference in every case: a sub-item that was never set reads as one shared empty
// string. That string is static so that the reference outlives the call.
const std::string& text_at(const LvItem& it, int sub) {
  static const std::string empty;
  return sub >= 0 && sub < static_cast<int>(it.texts.size()) ? it.texts[static_cast<size_t>(sub)] : empty;
}

int total_width(const ListView& lv) {
  int w = 0;
  for (const LvColumn& c : lv.cols) w += c.width;
  return w;
}

int widest_label(const ListView& lv, const FontInfo& fi) {
  int w = 0;
  for (const LvItem& it : lv.items) w = std::max(w, text_width(fi, text_at(it, 0).data(), text_at(it, 0).size()));
  return w;
}

// Nothing is cached. Each call measures the font, the labels and the client area again, so a Grid
// is good only until the items, columns, style or window size change. The icon and list views
// measure every label, which makes a call cost time in proportion to the item count.
Grid grid_of(HWND h, const ListView& lv) {
  const FontInfo& fi = window_font_info(h);
  const RECT r = client_rect(h);
  Grid g;
  const DWORD view = view_of(h);
  const int text_h = fi.height + 3;
  if (view == LVS_REPORT) {
    g.origin = has_header(h) ? fi.height + 6 : 0;
    g.cell_w = std::max(1, total_width(lv));
    g.cell_h = text_h;
  } else if (view == LVS_ICON) {
    /* wide enough for the widest label, as far as the window allows */
    const int base = lv.spacing_cx > 0 ? lv.spacing_cx : 75;
    // With the default base of 75, a widest label of 100 pixels asks for 112. A window 300 wide
    // grants that, one 90 wide cuts it to 90, and one 60 wide still gets 75, since the base is the
    // lower bound.
    g.cell_w = std::max(base, std::min(widest_label(lv, fi) + 2 * kMargin, std::max(base, static_cast<int>(r.right))));
    g.cell_h = lv.spacing_cy > 0 ? lv.spacing_cy : kLargeIcon + fi.height + 14;
  } else {
    // The small icon and list views share this branch. A widest label of 100 gives 100 + 16 + 18 =
    // 134, unless the window is narrower; a list of short labels still reserves 40 pixels for the
    // text.
    g.cell_w = std::min(std::max(40, widest_label(lv, fi)) + kSmallIcon + 3 * kMargin, std::max(40, static_cast<int>(r.right)));
    g.cell_h = std::max(text_h, kSmallIcon + 2);
  }
  const int height = std::max(0, static_cast<int>(r.bottom) - g.origin);
  if (view == LVS_LIST) {
    g.sideways = true;
    g.per_line = std::max(1, height / g.cell_h);
    // Only whole lines count, but at least one, so paging and ensure_visible() still make progress
    // in a window smaller than a single cell.
    g.visible = std::max(1, static_cast<int>(r.right) / g.cell_w);
  } else {
    g.per_line = view == LVS_REPORT ? 1 : std::max(1, static_cast<int>(r.right) / g.cell_w);
    g.visible = std::max(1, height / g.cell_h);
  }
  // Rounds up, so that a partly filled last line counts: 7 items at 3 per line need (7 + 2) / 3 =
  // 3 lines. An empty list has 0 lines.
  g.lines = (count(lv) + g.per_line - 1) / g.per_line;
  return g;
}

/* The cell of item i in client coordinates (it may lie outside). */
RECT cell_of(const ListView& lv, const Grid& g, int i) {
  const int line = i / g.per_line - lv.top, slot = i % g.per_line;
  RECT c;
  if (g.sideways) {
    c.left = line * g.cell_w;
    c.top = slot * g.cell_h;
  } else {
    c.left = slot * g.cell_w - (g.per_line == 1 ? lv.hoff : 0);
    c.top = g.origin + line * g.cell_h;
  }
  c.right = c.left + g.cell_w;
  c.bottom = c.top + g.cell_h;
  return c;
}

// The inverse of cell_of(): turns a point into line and slot, then into an index. The last line
// may be partly filled, so the index is checked once more at the end. The header and the space
// outside the cells give -1.
int item_at(HWND h, const ListView& lv, POINT p) {
  const Grid g = grid_of(h, lv);
  if (p.y < g.origin || p.x < 0 || p.y < 0) return -1;
  int line, slot;
  if (g.sideways) {
    line = lv.top + p.x / g.cell_w;
    slot = p.y / g.cell_h;
  } else {
    const int x = p.x + (g.per_line == 1 ? lv.hoff : 0);
    line = lv.top + (p.y - g.origin) / g.cell_h;
    slot = x / g.cell_w;
  }
  // The strip left over beside or below the last whole cell would otherwise count as the first
  // item of the next line. With 75 pixel cells in a window 200 wide there are 2 slots, and x = 180
  // falls into slot 2, which is no item.
  if (slot >= g.per_line || (g.per_line == 1 && p.x + lv.hoff >= g.cell_w)) return -1;
  const int i = line * g.per_line + slot;
  return valid(lv, i) ? i : -1;
}

/* ---------------------------------------------------------------- scrolling */

void layout(HWND h, ListView& lv) {
  const Grid g = grid_of(h, lv);
  lv.top = std::clamp(lv.top, 0, std::max(0, g.lines - g.visible));
  const RECT r = client_rect(h);
  const bool report = view_of(h) == LVS_REPORT;
  // The report view can move sideways by the part of the columns that does not fit: 500 pixels of
  // columns in a window 300 wide allow offsets from 0 to 200. In the other views the limit is 0,
  // which wipes out an offset left over from the report view.
  const int hmax = report ? std::max(0, total_width(lv) - static_cast<int>(r.right)) : 0;
  lv.hoff = std::clamp(lv.hoff, 0, hmax);
  // A scroll bar with a page stops at maximum - page + 1. For 100 lines with 20 visible that is 99
  // - 20 + 1 = 80, the same limit the clamp above gives `top`.
  SCROLLINFO lines{sizeof lines, SIF_RANGE | SIF_PAGE | SIF_POS, 0, g.lines - 1, static_cast<UINT>(g.visible), lv.top, 0};
  SCROLLINFO none{sizeof none, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
  if (g.sideways) {
    SetScrollInfo(h, SB_VERT, &none, TRUE);
    SetScrollInfo(h, SB_HORZ, &lines, TRUE);
  } else {
    SetScrollInfo(h, SB_VERT, &lines, TRUE);
    SCROLLINFO pixels{sizeof pixels, SIF_RANGE | SIF_PAGE | SIF_POS, 0, report ? total_width(lv) - 1 : 0,
                      static_cast<UINT>(report ? r.right : 0), lv.hoff, 0};
    SetScrollInfo(h, SB_HORZ, report && hmax > 0 ? &pixels : &none, TRUE);
  }
}

// To be called after any change to items, columns, view or offsets. The layout comes first, so
// that the painting that follows finds valid offsets. Erasing is not requested because paint()
// fills the whole client area itself.
void changed(HWND h, ListView& lv) {
  layout(h, lv);
  InvalidateRect(h, nullptr, FALSE);
}

void set_top(HWND h, ListView& lv, int top) {
  if (top == lv.top) return;
  lv.top = top;
  changed(h, lv);
}

void ensure_visible(HWND h, ListView& lv, int i) {
  if (!valid(lv, i)) return;
  const Grid g = grid_of(h, lv);
  const int line = i / g.per_line;
  if (line < lv.top) set_top(h, lv, line);
  else if (line >= lv.top + g.visible) set_top(h, lv, line - g.visible + 1);
}

/* ---------------------------------------------------------------- states */

void send_notify(HWND h, NMHDR* hdr, UINT code) {
  hdr->hwndFrom = h;
  hdr->idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(h));
  hdr->code = code;
  if (HWND p = GetParent(h)) SendMessageA(p, WM_NOTIFY, hdr->idFrom, reinterpret_cast<LPARAM>(hdr));
}

// Reports a mouse action together with its place. The item may be -1 for a click on empty space,
// and the parent is told of it all the same.
void notify_item(HWND h, UINT code, int item, POINT at) {
  NMITEMACTIVATE nm{};
  nm.iItem = item;
  nm.ptAction = at;
  send_notify(h, &nm.hdr, code);
}

/* Sets the bits of mask in item i to those of state; LVN_ITEMCHANGED when
** something changed. */
void set_state(HWND h, ListView& lv, int i, UINT state, UINT mask) {
  if (!valid(lv, i)) return;
  LvItem& it = lv.items[static_cast<size_t>(i)];
  // Bits outside the mask survive. An item that is focused and selected (3), given state 0 with
  // mask LVIS_SELECTED (2), becomes 1 and keeps the focus. If the result equals the old state,
  // neither a repaint nor a notification follows, which also ends the recursion below.
  const UINT old = it.state, now = (old & ~mask) | (state & mask);
  if (now == old) return;
  it.state = now;
  if (now & LVIS_FOCUSED) {
    // The former focus holder loses its bit first. That nested call sets `caret` to -1, so the new
    // index has to be stored after it and not before.
    if (lv.caret != i) set_state(h, lv, lv.caret, 0, LVIS_FOCUSED);
    lv.caret = i;
  } else if (lv.caret == i) {
    lv.caret = -1;
  }
  // In a single selection list a newly selected item pushes out the others here, so the rule also
  // holds for states set by message and not only for those picked by the user. The nested calls
  // only clear bits and so never come back into this branch.
  if ((now & LVIS_SELECTED) && !(old & LVIS_SELECTED) && single(h)) {
    for (int k = 0; k < count(lv); ++k)
      if (k != i) set_state(h, lv, k, 0, LVIS_SELECTED);
  }
  InvalidateRect(h, nullptr, FALSE);
  NMLISTVIEW nm{};
  nm.iItem = i;
  nm.uNewState = now;
  nm.uOldState = old;
  nm.uChanged = LVIF_STATE;
  nm.lParam = it.param;
  send_notify(h, &nm.hdr, LVN_ITEMCHANGED);
}

/* The user picks item i: with Ctrl it toggles, with Shift a range from the
** anchor is selected, else it alone. */
void pick(HWND h, ListView& lv, int i, bool shift, bool ctrl) {
  if (!valid(lv, i)) return;
  // The other items are deselected before the new one is selected, so the parent hears of the
  // losses first and of the gain last. With both Shift and Ctrl held in a multiple selection list,
  // the Ctrl branch below wins.
  if (single(h) || (!shift && !ctrl)) {
    for (int k = 0; k < count(lv); ++k)
      if (k != i) set_state(h, lv, k, 0, LVIS_SELECTED);
    set_state(h, lv, i, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    lv.anchor = i;
  } else if (ctrl) {
    // The xor flips the selected bit of the current state, and the mask confines the change to
    // selection and focus, so whatever else the xor result carries is ignored.
    set_state(h, lv, i, (lv.items[static_cast<size_t>(i)].state ^ LVIS_SELECTED) | LVIS_FOCUSED,
              LVIS_SELECTED | LVIS_FOCUSED);
    lv.anchor = i;
  } else {
    // The anchor stays where it is, so later Shift picks stretch or shrink the same range. From
    // anchor 5, picking item 2 selects 2 to 5, and picking item 8 next selects 5 to 8 and drops 2
    // to 4.
    const int a = std::min(lv.anchor, i), b = std::max(lv.anchor, i);
    for (int k = 0; k < count(lv); ++k) set_state(h, lv, k, k >= a && k <= b ? LVIS_SELECTED : 0, LVIS_SELECTED);
    set_state(h, lv, i, LVIS_FOCUSED, LVIS_FOCUSED);
  }
  ensure_visible(h, lv, i);
}

void clear_selection(HWND h, ListView& lv) {
  for (int k = 0; k < count(lv); ++k) set_state(h, lv, k, 0, LVIS_SELECTED);
}

/* ---------------------------------------------------------------- keys */

/* The item a navigation key leads to from the caret; -2 for other keys. */
int key_target(HWND h, const ListView& lv, WPARAM vk) {
  const Grid g = grid_of(h, lv);
  const int n = count(lv), at = std::max(0, lv.caret);
  const DWORD view = view_of(h);
  // In the list view the items run down a column, so Left and Right jump a whole line and Up and
  // Down move by one; in the grid it is the other way round. With 10 items per column, Right leads
  // from item 3 to item 13.
  const int across = g.sideways ? g.per_line : 1;   /* Left/Right step */
  const int down = g.sideways ? 1 : g.per_line;     /* Up/Down step */
  // The report view pages by one line less than it shows, so one row of the old page stays in
  // sight. The other views move by full pages.
  const int page = g.per_line * std::max(1, g.visible - (view == LVS_REPORT ? 1 : 0));
  int t;
  switch (vk) {
    case VK_UP: t = at - down; break;
    case VK_DOWN: t = at + down; break;
    case VK_LEFT: t = at - across; break;
    case VK_RIGHT: t = at + across; break;
    case VK_PRIOR: t = at - page; break;
    case VK_NEXT: t = at + page; break;
    case VK_HOME: t = 0; break;
    case VK_END: t = n - 1; break;
    default: return -2;
  }
  // Without a caret, any navigation key starts at the first item. This stands after the switch, so
  // that other keys have already left with -2.
  if (lv.caret < 0) t = 0;
  // An arrow that would leave the list stays put, while the page keys stop at the first or last
  // item. With 12 items and 10 per column, Right from item 3 would be 13 and so stays at 3, but
  // Page Down goes to item 11.
  if ((vk == VK_UP || vk == VK_DOWN || vk == VK_LEFT || vk == VK_RIGHT) && (t < 0 || t >= n)) return at;
  return std::clamp(t, 0, std::max(0, n - 1));
}

void key_down(HWND h, ListView& lv, WPARAM vk) {
  NMLVKEYDOWN kd{};
  kd.wVKey = static_cast<WORD>(vk);
  send_notify(h, &kd.hdr, LVN_KEYDOWN);
  // The parent may destroy the list while it handles LVN_KEYDOWN. `lv` would then refer to a
  // record that is gone, so nothing may touch it before this check.
  if (!IsWindow(h) || !record_of<ListView>(h)) return;
  if (vk == VK_RETURN) {
    NMHDR hdr{};
    send_notify(h, &hdr, NM_RETURN);
    return;
  }
  if (count(lv) == 0) return;
  const bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0;
  if (vk == VK_SPACE) {
    // Space acts on the caret item: alone it selects just that item, with Ctrl it toggles it.
    // Together with Ctrl and the arrows, which move the focus without selecting, this lets
    // scattered items be chosen by keyboard.
    if (lv.caret >= 0) pick(h, lv, lv.caret, false, ctrl);
    return;
  }
  // The report view has a single item per line, so Left and Right are used for scrolling, by four
  // average characters. The offset may run out of range here; changed() clamps it.
  if (view_of(h) == LVS_REPORT && (vk == VK_LEFT || vk == VK_RIGHT)) {
    lv.hoff += vk == VK_LEFT ? -window_font_info(h).avg * 4 : window_font_info(h).avg * 4;
    changed(h, lv);
    return;
  }
  const int t = key_target(h, lv, vk);
  if (t < 0) return;
  if (ctrl && !single(h)) {
    set_state(h, lv, t, LVIS_FOCUSED, LVIS_FOCUSED);
    ensure_visible(h, lv, t);
  } else {
    pick(h, lv, t, shift, false);
  }
}

/* ---------------------------------------------------------------- header */

/* The column whose right border lies under x (within the grip), -1 none. */
int border_at(const ListView& lv, int x) {
  int right = -lv.hoff;
  for (size_t c = 0; c < lv.cols.size(); ++c) {
    right += lv.cols[c].width;
    if (x >= right - kDivider && x <= right + kDivider) return static_cast<int>(c);
  }
  return -1;
}

int column_at(const ListView& lv, int x) {
  int left = -lv.hoff;
  for (size_t c = 0; c < lv.cols.size(); ++c) {
    if (x >= left && x < left + lv.cols[c].width) return static_cast<int>(c);
    left += lv.cols[c].width;
  }
  return -1;
}

// Covers the items, and the title too when `header` is set. The two margins must be added because
// draw_text() takes one off each side; without them the widest text would end in an ellipsis.
// `col` has to be a valid column if `header` is set.
int fitted_width(HWND h, const ListView& lv, int col, bool header) {
  const FontInfo& fi = window_font_info(h);
  int w = 0;
  for (const LvItem& it : lv.items) {
    const std::string& t = text_at(it, col);
    w = std::max(w, text_width(fi, t.data(), t.size()));
  }
  if (header) {
    const std::string& t = lv.cols[static_cast<size_t>(col)].text;
    w = std::max(w, text_width(fi, t.data(), t.size()));
  }
  return w + 2 * kMargin;
}

/* ---------------------------------------------------------------- painting */

UINT align_of(int fmt) {
  // Only the two low bits of the format hold the alignment; the rest are other flags and must not
  // disturb the comparison.
  return (fmt & 3) == LVCFMT_RIGHT ? DT_RIGHT : (fmt & 3) == LVCFMT_CENTER ? DT_CENTER : DT_LEFT;
}

void draw_text(HDC dc, const std::string& t, RECT r, UINT align) {
  r.left += kMargin;
  r.right -= kMargin;
  if (r.right <= r.left || t.empty()) return;
  DrawTextA(dc, t.c_str(), static_cast<int>(t.size()), &r,
            align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

/* A page with a folded corner, the symbol of an item. */
void draw_symbol(HDC dc, int x, int y, int size) {
  // All parts scale with the size. At 32 pixels the page is 24 wide and set in by 4, with a fold
  // of 8 and text lines every 4 pixels; at 16 it is 12 wide, with a fold of 4 and lines every 2.
  const int w = size * 3 / 4, fold = size / 4;
  RECT page{x + (size - w) / 2, y, x + (size - w) / 2 + w, y + size};
  FillRect(dc, &page, GetSysColorBrush(COLOR_WINDOWTEXT));
  RECT inner{page.left + 1, page.top + 1, page.right - 1, page.bottom - 1};
  FillRect(dc, &inner, GetSysColorBrush(COLOR_WINDOW));
  RECT corner{page.right - fold, page.top, page.right, page.top + fold};
  FillRect(dc, &corner, GetSysColorBrush(COLOR_BTNSHADOW));
  for (int ly = page.top + fold + 2; ly + 1 < page.bottom - 2; ly += std::max(2, size / 8)) {
    RECT line{inner.left + 2, ly, inner.right - 2, ly + 1};
    FillRect(dc, &line, GetSysColorBrush(COLOR_BTNSHADOW));
  }
}

void paint_header(HWND h, const ListView& lv, HDC dc, const Grid& g) {
  const RECT r = client_rect(h);
  int x = -lv.hoff;
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  for (const LvColumn& c : lv.cols) {
    RECT cell{x, 0, x + c.width, g.origin};
    x += c.width;
    // `x` has already moved on, so a column that is hidden or scrolled off to the left still
    // shifts those after it.
    if (cell.right <= 0 || c.width <= 0) continue;
    FillRect(dc, &cell, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(dc, &cell, EDGE_RAISED, BF_RECT);
    draw_text(dc, c.text, cell, align_of(c.fmt));
  }
  if (x < r.right) {
    RECT rest{x, 0, r.right, g.origin};
    FillRect(dc, &rest, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(dc, &rest, EDGE_RAISED, BF_RECT);
  }
}

void paint_item(HWND h, const ListView& lv, HDC dc, const Grid& g, int i) {
  const LvItem& it = lv.items[static_cast<size_t>(i)];
  const DWORD view = view_of(h);
  const RECT cell = cell_of(lv, g, i);
  // A list without the focus hides its selection unless LVS_SHOWSELALWAYS is set. The state bits
  // remain, and the highlight returns with the focus, which is why a focus change repaints the
  // window.
  const bool sel = (it.state & LVIS_SELECTED) && (lv.focus || (style_of(h) & LVS_SHOWSELALWAYS));
  const COLORREF fg = GetSysColor(sel ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
  const FontInfo& fi = font_info(dc);
  RECT label = cell, focus_rect = cell;
  if (view == LVS_REPORT) {
    const int first = lv.cols.empty() ? g.cell_w : lv.cols[0].width;
    label.right = label.left + first;
    if (!(lv.ex & LVS_EX_FULLROWSELECT)) {
      const std::string& t = text_at(it, 0);
      // Without full row selection the highlight and focus frame cover just the label text and its
      // margins, but never reach beyond the first column.
      label.right = std::min(label.right, label.left + text_width(fi, t.data(), t.size()) + 2 * kMargin);
      focus_rect = label;
    }
    if (sel) {
      RECT band = (lv.ex & LVS_EX_FULLROWSELECT) ? cell : label;
      FillRect(dc, &band, GetSysColorBrush(COLOR_HIGHLIGHT));
    }
    int x = cell.left;
    for (size_t c = 0; c < lv.cols.size(); ++c) {
      RECT col{x, cell.top, x + lv.cols[c].width, cell.bottom};
      x = col.right;
      // The highlight colour of the text may be used only where the band was filled. Without full
      // row selection that is column 0, and the sub-items keep the normal colour on the window
      // background.
      const bool on_band = sel && (c == 0 || (lv.ex & LVS_EX_FULLROWSELECT));
      SetTextColor(dc, on_band ? fg : GetSysColor(COLOR_WINDOWTEXT));
      draw_text(dc, text_at(it, static_cast<int>(c)), col, c == 0 ? DT_LEFT : align_of(lv.cols[c].fmt));
    }
    if (lv.cols.empty()) {
      SetTextColor(dc, fg);
      draw_text(dc, text_at(it, 0), label, DT_LEFT);
    }
  } else if (view == LVS_ICON) {
    draw_symbol(dc, cell.left + (g.cell_w - kLargeIcon) / 2, cell.top + 4, kLargeIcon);
    label = RECT{cell.left, cell.top + kLargeIcon + 6, cell.right, cell.bottom - 2};
    focus_rect = label;
    if (sel) FillRect(dc, &label, GetSysColorBrush(COLOR_HIGHLIGHT));
    SetTextColor(dc, fg);
    draw_text(dc, text_at(it, 0), label, DT_CENTER);
  } else {
    draw_symbol(dc, cell.left + 2, cell.top + (g.cell_h - kSmallIcon) / 2, kSmallIcon);
    label.left += kSmallIcon + 4;
    const std::string& t = text_at(it, 0);
    label.right = std::min(label.right, label.left + text_width(fi, t.data(), t.size()) + 2 * kMargin);
    focus_rect = label;
    if (sel) FillRect(dc, &label, GetSysColorBrush(COLOR_HIGHLIGHT));
    SetTextColor(dc, fg);
    draw_text(dc, t, label, DT_LEFT);
  }
  if (lv.focus && i == lv.caret) DrawFocusRect(dc, &focus_rect);
}

void paint(HWND h, ListView& lv, HDC dc) {
  const RECT r = client_rect(h);
  const Grid g = grid_of(h, lv);
  FillRect(dc, &r, GetSysColorBrush(COLOR_WINDOW));
  SetBkMode(dc, TRANSPARENT);
  // One line more than `visible` is painted, because the last line may be cut off by the window
  // edge and `visible` counts whole lines only.
  const int first = lv.top * g.per_line, last = std::min(count(lv), (lv.top + g.visible + 1) * g.per_line);
  for (int i = first; i < last; ++i) paint_item(h, lv, dc, g, i);
  if (view_of(h) == LVS_REPORT && (lv.ex & LVS_EX_GRIDLINES)) {
    HBRUSH line = GetSysColorBrush(COLOR_BTNFACE);
    for (int y = g.origin + g.cell_h - 1; y < r.bottom; y += g.cell_h) {
      RECT l{0, y, std::min(static_cast<int>(r.right), total_width(lv) - lv.hoff), y + 1};
      FillRect(dc, &l, line);
    }
    int x = -lv.hoff;
    for (const LvColumn& c : lv.cols) {
      x += c.width;
      RECT l{x - 1, g.origin, x, r.bottom};
      FillRect(dc, &l, line);
    }
  }
  if (has_header(h)) paint_header(h, lv, dc, g);
}

/* ---------------------------------------------------------------- messages */

void copy_text(const std::string& t, LPSTR out, int size) {
  // `size` includes the final zero: a buffer of 4 receives at most 3 characters. The result is
  // always terminated, and a missing or empty buffer is left untouched.
  if (!out || size <= 0) return;
  const size_t n = std::min(t.size(), static_cast<size_t>(size - 1));
  std::memcpy(out, t.data(), n);
  out[n] = 0;
}

void put_text(LvItem& it, int sub, const char* text) {
  if (sub < 0) return;
  // Sub-items may be set in any order; the gap up to `sub` is filled with empty strings. A null
  // text stores an empty one.
  if (it.texts.size() <= static_cast<size_t>(sub)) it.texts.resize(static_cast<size_t>(sub) + 1);
  it.texts[static_cast<size_t>(sub)] = text ? text : "";
}

BOOL set_item(HWND h, ListView& lv, const LVITEMA& in) {
  if (!valid(lv, in.iItem)) return FALSE;
  LvItem& it = lv.items[static_cast<size_t>(in.iItem)];
  if (in.mask & LVIF_TEXT) put_text(it, in.iSubItem, in.pszText);
  // Parameter and state belong to the item as a whole, so a call that addresses a sub-item can
  // change only its text.
  if ((in.mask & LVIF_PARAM) && in.iSubItem == 0) it.param = in.lParam;
  if ((in.mask & LVIF_STATE) && in.iSubItem == 0) set_state(h, lv, in.iItem, in.state, in.stateMask);
  changed(h, lv);
  return TRUE;
}

int insert_item(HWND h, ListView& lv, const LVITEMA& in) {
  if (in.iSubItem != 0) return -1;
  // An index past the end appends, and a negative one inserts at the front. The return value tells
  // where the item really went.
  const int at = std::clamp(in.iItem, 0, count(lv));
  LvItem it;
  if (in.mask & LVIF_TEXT) put_text(it, 0, in.pszText);
  if (in.mask & LVIF_PARAM) it.param = in.lParam;
  lv.items.insert(lv.items.begin() + at, it);
  // The indices at or behind the new item move up by one so that they still mean the same items.
  // The anchor of a list that was empty stays 0. This must precede set_state(), which compares its
  // index with `caret` and could otherwise take the new item for the focused one.
  if (lv.caret >= at) ++lv.caret;
  if (lv.anchor >= at && count(lv) > 1) ++lv.anchor;
  if (in.mask & LVIF_STATE) set_state(h, lv, at, in.state, in.stateMask);
  changed(h, lv);
  return at;
}

BOOL delete_item(HWND h, ListView& lv, int i) {
  if (!valid(lv, i)) return FALSE;
  lv.items.erase(lv.items.begin() + i);
  // If the focused item goes, no other inherits the focus. The anchor instead stays a usable
  // index: when the last of 5 items is deleted while it is the anchor, 4 is clamped to 3.
  if (lv.caret == i) lv.caret = -1;
  else if (lv.caret > i) --lv.caret;
  lv.anchor = std::clamp(lv.anchor > i ? lv.anchor - 1 : lv.anchor, 0, std::max(0, count(lv) - 1));
  changed(h, lv);
  return TRUE;
}

int next_item(const ListView& lv, int start, LPARAM flags) {
  // An item must have all of the requested states, and with neither flag given every item matches.
  // The search begins after `start`, so -1 covers the list from the first item and passing back
  // each result walks through all matches.
  const UINT want = static_cast<UINT>(flags & (LVNI_FOCUSED | LVNI_SELECTED));
  for (int i = std::max(0, start + 1); i < count(lv); ++i) {
    if ((lv.items[static_cast<size_t>(i)].state & want) == want) return i;
  }
  return -1;
}

LRESULT lv_message(HWND h, ListView& lv, UINT msg, WPARAM wp, LPARAM lp) {
  const int index = static_cast<int>(static_cast<intptr_t>(wp));
  switch (msg) {
    case LVM_GETITEMCOUNT: return count(lv);
    case LVM_INSERTITEMA: return lp ? insert_item(h, lv, *reinterpret_cast<const LVITEMA*>(lp)) : -1;
    case LVM_SETITEMA: return lp ? set_item(h, lv, *reinterpret_cast<const LVITEMA*>(lp)) : FALSE;
    case LVM_GETITEMA: {
      LVITEMA* out = reinterpret_cast<LVITEMA*>(lp);
      if (!out || !valid(lv, out->iItem)) return FALSE;
      const LvItem& it = lv.items[static_cast<size_t>(out->iItem)];
      if (out->mask & LVIF_TEXT) copy_text(text_at(it, out->iSubItem), out->pszText, out->cchTextMax);
      if (out->mask & LVIF_PARAM) out->lParam = it.param;
      if (out->mask & LVIF_STATE) out->state = it.state & out->stateMask;
      return TRUE;
    }
    case LVM_DELETEITEM: return delete_item(h, lv, index);
    case LVM_DELETEALLITEMS:
      lv.items.clear();
      lv.caret = -1;
      lv.anchor = lv.top = 0;
      changed(h, lv);
      return TRUE;
    case LVM_GETNEXTITEM: return next_item(lv, index, lp);
    case LVM_GETITEMRECT: {
      RECT* out = reinterpret_cast<RECT*>(lp);
      if (!out || !valid(lv, index)) return FALSE;
      *out = cell_of(lv, grid_of(h, lv), index);
      return TRUE;
    }
    case LVM_HITTEST: {
      LVHITTESTINFO* ht = reinterpret_cast<LVHITTESTINFO*>(lp);
      if (!ht) return -1;
      ht->iItem = item_at(h, lv, ht->pt);
      ht->iSubItem = view_of(h) == LVS_REPORT ? std::max(0, column_at(lv, ht->pt.x)) : 0;
      ht->flags = ht->iItem >= 0 ? LVHT_ONITEMLABEL : LVHT_NOWHERE;
      return ht->iItem;
    }
    case LVM_ENSUREVISIBLE: ensure_visible(h, lv, index); return valid(lv, index);
    case LVM_INSERTCOLUMNA: {
      const LVCOLUMNA* c = reinterpret_cast<const LVCOLUMNA*>(lp);
      if (!c) return -1;
      LvColumn col;
      if (c->mask & LVCF_TEXT) col.text = c->pszText ? c->pszText : "";
      if (c->mask & LVCF_WIDTH) col.width = std::max(0, c->cx);
      if (c->mask & LVCF_FMT) col.fmt = c->fmt;
      const int at = std::clamp(index, 0, static_cast<int>(lv.cols.size()));
      lv.cols.insert(lv.cols.begin() + at, col);
      changed(h, lv);
      return at;
    }
    case LVM_DELETECOLUMN:
      if (index < 0 || index >= static_cast<int>(lv.cols.size())) return FALSE;
      lv.cols.erase(lv.cols.begin() + index);
      // Removing a column also moves the later sub-items one place to the left, so they stay under
      // their titles. The text at index 0 is the item's label and survives even if column 0 is
      // deleted.
      for (LvItem& it : lv.items)
        if (static_cast<int>(it.texts.size()) > index && index > 0) it.texts.erase(it.texts.begin() + index);
      changed(h, lv);
      return TRUE;
    case LVM_GETCOLUMNWIDTH:
      if (view_of(h) != LVS_REPORT) return grid_of(h, lv).cell_w;
      return index >= 0 && index < static_cast<int>(lv.cols.size()) ? lv.cols[static_cast<size_t>(index)].width : 0;
    case LVM_SETCOLUMNWIDTH: {
      if (index < 0 || index >= static_cast<int>(lv.cols.size())) return FALSE;
      // The width arrives in the low word and has to be read as signed, since both autosize
      // requests are negative numbers. Any other negative width ends up as 0.
      int w = static_cast<short>(LOWORD(lp));
      if (w == LVSCW_AUTOSIZE || w == LVSCW_AUTOSIZE_USEHEADER) w = fitted_width(h, lv, index, w == LVSCW_AUTOSIZE_USEHEADER);
      lv.cols[static_cast<size_t>(index)].width = std::max(0, w);
      changed(h, lv);
      return TRUE;
    }
    // `top` counts lines, so it is multiplied to give an item: in a list view with 10 items per
    // column and `top` 2 the first one shown is 20. The icon views answer 0.
    case LVM_GETTOPINDEX: return view_of(h) == LVS_REPORT || view_of(h) == LVS_LIST ? lv.top * grid_of(h, lv).per_line : 0;
    case LVM_GETCOUNTPERPAGE: {
      const Grid g = grid_of(h, lv);
      return g.per_line * g.visible;
    }
    case LVM_SETITEMSTATE: {
      const LVITEMA* in = reinterpret_cast<const LVITEMA*>(lp);
      if (!in) return FALSE;
      if (index == -1) {
        for (int k = 0; k < count(lv); ++k) set_state(h, lv, k, in->state, in->stateMask);
        return TRUE;
      }
      if (!valid(lv, index)) return FALSE;
      set_state(h, lv, index, in->state, in->stateMask);
      return TRUE;
    }
    case LVM_GETITEMSTATE:
      return valid(lv, index) ? static_cast<LRESULT>(lv.items[static_cast<size_t>(index)].state & static_cast<UINT>(lp)) : 0;
    case LVM_GETITEMTEXTA: {
      LVITEMA* out = reinterpret_cast<LVITEMA*>(lp);
      if (!out || !valid(lv, index)) return 0;
      const std::string& t = text_at(lv.items[static_cast<size_t>(index)], out->iSubItem);
      copy_text(t, out->pszText, out->cchTextMax);
      return static_cast<LRESULT>(std::min(t.size(), static_cast<size_t>(std::max(0, out->cchTextMax - 1))));
    }
    case LVM_SETITEMTEXTA: {
      const LVITEMA* in = reinterpret_cast<const LVITEMA*>(lp);
      if (!in || !valid(lv, index)) return FALSE;
      put_text(lv.items[static_cast<size_t>(index)], in->iSubItem, in->pszText);
      changed(h, lv);
      return TRUE;
    }
    case LVM_GETSELECTEDCOUNT:
      return std::count_if(lv.items.begin(), lv.items.end(), [](const LvItem& it) { return it.state & LVIS_SELECTED; });
    case LVM_SETICONSPACING: {
      const LRESULT old = MAKELONG(static_cast<unsigned>(grid_of(h, lv).cell_w), static_cast<unsigned>(grid_of(h, lv).cell_h));
      // An argument of -1 stores 0 for both, which grid_of() takes as the request for its default
      // spacing.
      lv.spacing_cx = lp == -1 ? 0 : static_cast<short>(LOWORD(lp));
      lv.spacing_cy = lp == -1 ? 0 : static_cast<short>(HIWORD(lp));
      changed(h, lv);
      return old;
    }
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
      // A mask of 0 means that all bits are replaced, not that none are.
      const DWORD old = lv.ex, mask = wp ? static_cast<DWORD>(wp) : ~DWORD{0};
      lv.ex = (lv.ex & ~mask) | (static_cast<DWORD>(lp) & mask);
      changed(h, lv);
      return old;
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE: return lv.ex;
    case LVM_SETVIEW:
      if (wp > LV_VIEW_LIST) return -1;
      // The view numbers accepted here equal the LVS_ type bits, so the number goes straight into
      // the style. The offsets are reset because a line holds a different set of items in the new
      // view, and the caret is then scrolled back into sight.
      SetWindowLongPtrA(h, GWL_STYLE, static_cast<LONG_PTR>((style_of(h) & ~LVS_TYPEMASK) | static_cast<DWORD>(wp)));
      lv.top = lv.hoff = 0;
      changed(h, lv);
      ensure_visible(h, lv, lv.caret);
      return 1;
    case LVM_GETVIEW: return view_of(h);
  }
  return 0;
}

/* A left press: on a header border it starts a drag, on a header column it
** is a column click, on an item it picks it, elsewhere it clears the
** selection. Returns the item hit (-1 none). */
int left_press(HWND h, ListView& lv, POINT p) {
  const Grid g = grid_of(h, lv);
  if (has_header(h) && p.y < g.origin) {
    // Borders are tested before columns, since the grip reaches into the columns on both sides.
    // Start position and width are remembered for the drag, and the capture keeps the mouse
    // messages coming when the pointer leaves the window.
    if (int c = border_at(lv, p.x); c >= 0) {
      lv.drag_col = c;
      lv.drag_x = p.x;
      lv.drag_w = lv.cols[static_cast<size_t>(c)].width;
      SetCapture(h);
    } else if (int c2 = column_at(lv, p.x); c2 >= 0) {
      NMLISTVIEW nm{};
      nm.iItem = -1;
      nm.iSubItem = c2;
      send_notify(h, &nm.hdr, LVN_COLUMNCLICK);
    }
    // A press on the header yields -2, distinct from the -1 for empty space, so that the caller
    // sends no item click for it.
    return -2;
  }
  const int i = item_at(h, lv, p);
  if (i >= 0) pick(h, lv, i, GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_CONTROL) < 0);
  else if (!(GetKeyState(VK_SHIFT) < 0) && !(GetKeyState(VK_CONTROL) < 0)) clear_selection(h, lv);
  return i;
}

}  // namespace

LRESULT listview_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  ListView* rec = record_for<ListView>(h, msg);
  if (!rec) return DefWindowProcA(h, msg, wp, lp);
  ListView& lv = *rec;
  const POINT at{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
  switch (msg) {
    case WM_CREATE: layout(h, lv); return 0;
    case WM_PAINT: paint_message(h, [&](HDC dc) { paint(h, lv, dc); }); return 0;
    // Reports the background as erased, since paint() fills it; erasing here as well would only
    // cause flicker.
    case WM_ERASEBKGND: return 1;
    case WM_SIZE:
    case WM_STYLECHANGED:
    case WM_SETFONT:
      // The default handling of the font has to run before changed(), because the new layout is
      // measured with the window's font.
      if (msg == WM_SETFONT) DefWindowProcA(h, msg, wp, lp);
      changed(h, lv);
      return 0;
    // Inside a dialog the arrow keys would otherwise move the focus between controls and not reach
    // the list.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
      lv.focus = msg == WM_SETFOCUS;
      InvalidateRect(h, nullptr, FALSE);
      NMHDR hdr{};
      send_notify(h, &hdr, msg == WM_SETFOCUS ? static_cast<UINT>(-7) : static_cast<UINT>(-8)); /* NM_SETFOCUS, NM_KILLFOCUS */
      return 0;
    }
    case WM_KEYDOWN: key_down(h, lv, wp); return 0;
    case WM_CHAR: {
      /* A typed character goes to the next item whose label starts with it. */
      const unsigned char ch = static_cast<unsigned char>(wp);
      // Control characters and the space are skipped; WM_KEYDOWN already deals with Space and
      // Enter.
      if (ch <= 0x20) return 0;
      const std::string prefix(1, static_cast<char>(ch));
      for (int k = 1; k <= count(lv); ++k) {
        // The search starts behind the caret and wraps round, ending with the caret item itself.
        // With 5 items and the caret at 3 the order is 4, 0, 1, 2, 3, so typing the same letter
        // again steps through the matches. An empty list never enters the loop, which keeps the
        // remainder from dividing by zero.
        const int i = (std::max(0, lv.caret) + k) % count(lv);
        if (starts_with_text(text_at(lv.items[static_cast<size_t>(i)], 0), prefix)) {
          pick(h, lv, i, false, false);
          break;
        }
      }
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      SetFocus(h);
      // Changing the focus sends notifications, and a handler may destroy the window, so the
      // record is looked up again before the press is carried out.
      if (!(rec = record_of<ListView>(h))) return 0;
      const int i = left_press(h, lv, at);
      if (i != -2) notify_item(h, msg == WM_LBUTTONDBLCLK ? NM_DBLCLK : NM_CLICK, i, at);
      return 0;
    }
    case WM_RBUTTONDOWN: {
      SetFocus(h);
      if (!(rec = record_of<ListView>(h))) return 0;
      const int i = item_at(h, lv, at);
      // A right press on a selected item leaves the selection as it is, so several chosen items
      // stay chosen; on any other item it first picks that one alone.
      if (i >= 0 && !(lv.items[static_cast<size_t>(i)].state & LVIS_SELECTED)) pick(h, lv, i, false, false);
      notify_item(h, NM_RCLICK, i, at);
      return 0;
    }
    case WM_MOUSEMOVE:
      // The second test covers columns that were deleted during the drag.
      if (lv.drag_col >= 0 && lv.drag_col < static_cast<int>(lv.cols.size())) {
        // The width is worked out from the values at the press and not from the last move, so
        // rounding to 0 does not build up an error. A width of 100 grabbed at x = 150 and moved to
        // 130 becomes 80.
        lv.cols[static_cast<size_t>(lv.drag_col)].width = std::max(0, lv.drag_w + at.x - lv.drag_x);
        changed(h, lv);
      }
      return 0;
    case WM_LBUTTONUP:
      if (lv.drag_col >= 0) {
        // Cleared before the release, because ReleaseCapture() sends WM_CAPTURECHANGED to this
        // same procedure. That message also ends a drag when the capture is taken away from
        // outside.
        lv.drag_col = -1;
        if (GetCapture() == h) ReleaseCapture();
      }
      return 0;
    case WM_CAPTURECHANGED: lv.drag_col = -1; return 0;
    case WM_VSCROLL:
    case WM_HSCROLL: {
      const Grid g = grid_of(h, lv);
      // True if the bar moves whole lines: the vertical one in most views, the horizontal one in
      // the list view. The other bar moves `hoff`, which layout() forces back to 0 outside the
      // report view.
      const bool lines = (msg == WM_VSCROLL) != g.sideways;
      if (lines) {
        int top;
        if (scroll_target(wp, lv.top, 1, std::max(1, g.visible - 1), g.lines, &top)) set_top(h, lv, top);
      } else {
        int x;
        if (scroll_target(wp, lv.hoff, window_font_info(h).avg * 4, client_rect(h).right, total_width(lv), &x)) {
          lv.hoff = x;
          changed(h, lv);
        }
      }
      return 0;
    }
    case WM_MOUSEWHEEL:
      // One wheel notch moves three lines. Multiplying before dividing lets a third of a notch
      // still move one line. Scrolling past the end is caught by the clamp in layout().
      set_top(h, lv, std::max(0, lv.top - 3 * GET_WHEEL_DELTA_WPARAM(wp) / WHEEL_DELTA));
      return 0;
  }
  if (msg >= LVM_FIRST && msg < LVM_FIRST + 0x100) return lv_message(h, lv, msg, wp, lp);
  return DefWindowProcA(h, msg, wp, lp);
}

void describe_listview(HWND h, std::string& out) {
  ListView* lv = record_of<ListView>(h);
  if (!lv) return;
  // Indexed by the view bits of the style; their mask allows just the values 0 to 3, so the table
  // has to keep its four entries in that order.
  static const char* const kViews[] = {"icon", "report", "smallicon", "list"};
  out += " kind listview ";
  out += kViews[view_of(h)];
  out += " columns " + std::to_string(lv->cols.size());
  for (const LvColumn& c : lv->cols) {
    out += ' ';
    append_quoted(out, c.text);
  }
  out += " items " + std::to_string(count(*lv)) + " top " + std::to_string(lv->top * grid_of(h, *lv).per_line);
  std::string sel;
  for (int i = 0; i < count(*lv); ++i) {
    if (!(lv->items[static_cast<size_t>(i)].state & LVIS_SELECTED)) continue;
    sel += " " + std::to_string(i) + " ";
    append_quoted(sel, text_at(lv->items[static_cast<size_t>(i)], 0));
  }
  // A list without a selection says "none", so the word is never left without a value.
  out += " selected" + (sel.empty() ? std::string(" none") : sel);
}

/* The items one a line from the first shown (in report view a header line
** of the column titles first, each column as many cells as its pixels
** give); the selected items reversed. */
void paint_listview(HWND h, textview::Canvas& c) {
  ListView* lv = record_of<ListView>(h);
  if (!lv) return;
  const bool report = view_of(h) == LVS_REPORT && !lv->cols.empty();
  std::vector<int> starts;
  int x = 0;
  for (const LvColumn& col : lv->cols) {
    starts.push_back(c.col_of(x + c.place().x0));
    x += col.width;
  }
  int row = 0;
  if (report && has_header(h)) {
    for (size_t k = 0; k < lv->cols.size(); ++k) c.text(0, starts[k], lv->cols[k].text, display::TEXT_UNDERLINE);
    row = 1;
  }
  const int first = lv->top * grid_of(h, *lv).per_line;
  for (int i = first; i < count(*lv) && row < c.rows(); ++i, ++row) {
    const LvItem& it = lv->items[static_cast<size_t>(i)];
    if (report) {
      for (size_t k = 0; k < lv->cols.size(); ++k) {
        // Each text stops one cell short of the next column, which keeps a gap between them: with
        // starts at 0 and 12 the first column shows at most 11 characters. Columns so narrow that
        // they share a start give a negative room, which becomes 0 and shows nothing.
        const int end = k + 1 < starts.size() ? starts[k + 1] - 1 : c.cols();
        c.text(row, starts[k], text_at(it, static_cast<int>(k)).substr(0, static_cast<size_t>(std::max(0, end - starts[k]))));
      }
    } else {
      c.text(row, 0, text_at(it, 0));
    }
    if (it.state & LVIS_SELECTED) c.add_attrs(row, 0, 1, c.cols(), display::TEXT_REVERSE);
  }
}

}  // namespace controls
}  // namespace win
