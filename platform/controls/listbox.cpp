/*
** The list box: a list of text items, sorted or in the order given, with
** one selected item, several (LBS_MULTIPLESEL: each click toggles) or a
** range (LBS_EXTENDEDSEL: Shift extends from the anchor, Ctrl toggles),
** tab stops, a horizontal extent, and scroll bars that appear when needed
** (always, disabled, with LBS_DISABLENOSCROLL).
**
** The list's data lives in a List record that the routines here work on
** together with the window that shows it; a combo box keeps its List
** itself and shows it in its pop-up list window only while it is dropped
** down, so every routine accepts a missing window.
**
** Notifications (LBS_NOTIFY): LBN_SELCHANGE when the user changed the
** selection - with the mouse when the button is released, with a key at
** once -, LBN_DBLCLK on a double click; LBN_SETFOCUS and LBN_KILLFOCUS
** always. The program's own LB_ messages send none.
*/
#include <algorithm>
#include <cstring>

#include "platform/controls/controls_internal.h"

namespace win {
namespace controls {

namespace {

// Keeps and shows a scrolling list of text items for mouse, keyboard and LB_ messages.
// listbox_proc takes creation, mouse, keys and focus itself and passes the rest to
// list_window_message, which paints, scrolls and hands LB_ messages to list_message. These paths
// change one shared List: the items, the selection, the caret, the anchor, the first visible row
// and the horizontal offset. The small helpers mark the rows they touch for repainting. Code that
// changes the items, item height or extent must also call list_layout, which brings the offsets
// back into range and updates the scroll bars. Helpers report whether the user's action changed
// the selection, and only the window procedure turns that into a notification.
constexpr int kTextMargin = 2;

// Decides where the selection is kept: in the sel flag of each item when this is true, otherwise
// in l.cur alone. Code that reads or changes the selection has to branch on it.
bool multi(const List& l) { return (l.style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }
bool extended(const List& l) { return (l.style & LBS_EXTENDEDSEL) != 0; }
int count(const List& l) { return static_cast<int>(l.items.size()); }
int item_h(const List& l) { return std::max(1, l.item_height); }
bool valid(const List& l, int i) { return i >= 0 && i < count(l); }

// The index must be valid, because with multiple selection the item is read without a check.
bool selected(const List& l, int i) { return multi(l) ? l.items[static_cast<size_t>(i)].sel : i == l.cur; }

// An index of -1 (no selection) is harmless here, since it lies above l.top. With top 3 and a
// height of 16, item 5 covers y 32 to 48. No background erase is asked for, because list_paint
// fills each row it draws.
void invalidate_item(HWND view, const List& l, int i) {
  if (!view || i < l.top) return;
  RECT r = client_rect(view);
  int y = (i - l.top) * item_h(l);
  if (y >= r.bottom) return;
  RECT ir{0, y, r.right, y + item_h(l)};
  InvalidateRect(view, &ir, FALSE);
}

void invalidate_all(HWND view) {
  if (view) InvalidateRect(view, nullptr, FALSE);
}

// Keeps the last page full: with 10 items and 4 rows the top can't go past 6. Callers may pass any
// number, such as a wheel target below 0. The layout call moves the scroll bar's thumb along with
// the new top.
void set_top(HWND view, List& l, int top) {
  int max_top = std::max(0, count(l) - list_rows(view, l));
  top = std::clamp(top, 0, max_top);
  if (top == l.top) return;
  l.top = top;
  list_layout(view, l);
  invalidate_all(view);
}

// Scrolls by the least amount that shows the item whole. With 4 rows and top 2, items 2 to 5 are
// visible; asking for 7 gives top 7 - 4 + 1 = 4.
void ensure_visible(HWND view, List& l, int i) {
  if (!view || !valid(l, i)) return;
  int rows = list_rows(view, l);
  if (i < l.top) set_top(view, l, i);
  else if (i >= l.top + rows) set_top(view, l, i - rows + 1);
}

// Both the row left and the row entered are repainted, because the focus frame is drawn on the
// caret's row.
void set_caret(HWND view, List& l, int i) {
  if (i == l.caret) return;
  invalidate_item(view, l, l.caret);
  l.caret = i;
  invalidate_item(view, l, i);
}

// Changes the flag only; l.cur, caret and anchor stay as they are. The index must be valid. An
// unchanged flag causes no repaint, so loops over the whole list stay cheap on the screen.
void set_item_sel(HWND view, List& l, int i, bool sel) {
  ListItem& it = l.items[static_cast<size_t>(i)];
  if (it.sel == sel) return;
  it.sel = sel;
  invalidate_item(view, l, i);
}

/* Selects first..last (either order) and, unless keep, clears the rest;
** returns whether anything changed. */
bool select_range(HWND view, List& l, int first, int last, bool keep) {
  if (first > last) std::swap(first, last);
  bool changed = false;
  for (int i = 0; i < count(l); ++i) {
    // With keep, items already selected stay so and the range is added to them. Without it,
    // everything outside the range is cleared: a call with 5 and 2 leaves exactly 2 to 5 selected.
    bool want = (i >= first && i <= last) || (keep && l.items[static_cast<size_t>(i)].sel);
    if (l.items[static_cast<size_t>(i)].sel != want) {
      set_item_sel(view, l, i, want);
      changed = true;
    }
  }
  return changed;
}

/* A click (or a move of the pressed pointer, extend) on item i. */
bool user_pick(HWND view, List& l, int i, bool shift, bool ctrl, bool extend) {
  // The result says whether the selection changed, and the callers decide from it whether to
  // notify. An invalid index changes nothing.
  if (!valid(l, i)) return false;
  bool changed = false;
  if (!multi(l)) {
    changed = i != l.cur;
    list_select(view, l, i);
  } else if (!extended(l)) {
    set_caret(view, l, i);
    if (!extend) {
      set_item_sel(view, l, i, !l.items[static_cast<size_t>(i)].sel);
      changed = true;
    }
  } else if (shift || extend) {
    // The anchor is deliberately left alone, so that the range can grow, shrink or turn round it.
    // With anchor 4, picking 7 selects 4 to 7, and picking 2 next selects 2 to 4.
    changed = select_range(view, l, l.anchor, i, ctrl);
    set_caret(view, l, i);
  } else if (ctrl) {
    set_item_sel(view, l, i, !l.items[static_cast<size_t>(i)].sel);
    l.anchor = i;
    set_caret(view, l, i);
    changed = true;
  } else {
    changed = select_range(view, l, i, i, false);
    l.anchor = i;
    set_caret(view, l, i);
  }
  ensure_visible(view, l, i);
  return changed;
}

/* Adds an item: in its sorted place with LBS_SORT unless it is inserted at
** a given index (-1: the end). */
int insert_at(List& l, int index, const std::string& text, bool add) {
  if (add && (l.style & LBS_SORT)) {
    // upper_bound puts a new item after its equals: adding "b" to a, b, b, c gives index 3. The
    // search relies on the items being in collate order, which LB_INSERTSTRING doesn't enforce, as
    // it passes add as false.
    auto it = std::upper_bound(l.items.begin(), l.items.end(), text,
                               [](const std::string& t, const ListItem& x) { return collate(t, x.text) < 0; });
    index = static_cast<int>(it - l.items.begin());
  } else if (index < 0 || index > count(l)) {
    index = count(l);
  }
  l.items.insert(l.items.begin() + index, ListItem{text, 0, false});
  // The indices move up with their items, so the same text stays selected: cur 2 becomes 3 after
  // an insertion at 1. A cur of -1 is below any index and stays.
  if (l.cur >= index) ++l.cur;
  // The count is taken after the insertion. The first item of an empty list must leave caret and
  // anchor at 0, since 1 would point past the end.
  if (l.caret >= index && count(l) > 1) ++l.caret;
  if (l.anchor >= index && count(l) > 1) ++l.anchor;
  return index;
}

// The index must be valid. Deleting the selected item leaves none selected, while a selected item
// further down keeps its selection under its new index.
void erase_at(List& l, int index) {
  l.items.erase(l.items.begin() + index);
  if (l.cur == index) l.cur = -1;
  else if (l.cur > index) --l.cur;
  // When the caret's own item goes, the caret stays at that index and so lands on the next item.
  // If it was the last one it steps back: caret 2 of 3 items becomes 1. An emptied list leaves it
  // at 0. The anchor follows the same rule.
  if (l.caret > index || l.caret >= count(l)) l.caret = std::max(0, l.caret - 1);
  if (l.anchor > index || l.anchor >= count(l)) l.anchor = std::max(0, l.anchor - 1);
}

int find(const List& l, int start, const std::string& s, bool exact) {
  int n = count(l);
  if (n == 0) return LB_ERR;
  // The search begins after start and wraps, so start itself is tried last: with 4 items and start
  // 1 the order is 2, 3, 0, 1. A start outside the list, such as -1, searches from the first item.
  int from = (start < 0 || start >= n) ? 0 : start + 1;
  for (int k = 0; k < n; ++k) {
    int i = (from + k) % n;
    const std::string& t = l.items[static_cast<size_t>(i)].text;
    if (exact ? same_text(t, s) : starts_with_text(t, s)) return i;
  }
  return LB_ERR;
}

// Gives the first stop strictly beyond x, where x is measured from the start of the text. Always
// moving forward keeps two tabs in a row from falling on the same place.
int next_tab(const List& l, int x, int avg) {
  int step = 8 * std::max(1, avg);
  for (int t : l.tabs)
    if (t > x) return t;
  if (!l.tabs.empty()) {
    int last = l.tabs.back();
    // Past the last stop the final gap repeats. With stops 40 and 100 and x 170, the gap is 60 and
    // the result is 100 + (70 / 60 + 1) * 60 = 220. A gap that isn't positive is replaced by the
    // default step, which also avoids dividing by zero.
    int inc = l.tabs.size() > 1 ? last - l.tabs[l.tabs.size() - 2] : last;
    if (inc <= 0) inc = step;
    return last + ((x - last) / inc + 1) * inc;
  }
  return (x / step + 1) * step;
}

/* Draws an item's text from x, with its tabs at the tab stops. */
void draw_item_text(HDC dc, const List& l, const FontInfo& fi, const std::string& text, int x, const RECT& row) {
  bool tabs = (l.style & LBS_USETABSTOPS) != 0;
  size_t start = 0;
  // The distance from the text's start, kept apart from x so that scrolling sideways shifts the
  // whole text without changing which tab stop is reached.
  int at = 0;
  for (;;) {
    size_t tab = text.find('\t', start);
    size_t end = tab == std::string::npos ? text.size() : tab;
    std::string seg = text.substr(start, end - start);
    ExtTextOutA(dc, x + at, row.top, ETO_CLIPPED, &row, seg.c_str(), static_cast<UINT>(seg.size()), nullptr);
    at += text_width(fi, seg.data(), seg.size());
    if (tab == std::string::npos) break;
    // Without LBS_USETABSTOPS a tab character is only as wide as a space.
    at = tabs ? next_tab(l, at, fi.avg) : at + fi.widths[' '];
    start = tab + 1;
  }
}

void set_tab_stops(HWND view, List& l, int n, const int* stops) {
  l.tabs.clear();
  // Without a window there is no font to measure; a base of 4 cancels the division below, so the
  // units are then taken as pixels.
  int base = 4;
  if (view) {
    HDC dc = GetDC(view);
    base = base_unit_width(dc);
    ReleaseDC(view, dc);
  }
  /* Dialog units: four to an average character. */
  if (n == 1 && stops) {
    // A single stop is a spacing, not a position: 32 units at a base of 8 give stops at 64, 128,
    // 192 and so on. No stops at all leaves the list empty, and next_tab falls back to its default
    // step.
    for (int k = 1; k <= 64; ++k) l.tabs.push_back(k * stops[0] * base / 4);
  } else {
    for (int k = 0; k < n && stops; ++k) l.tabs.push_back(stops[k] * base / 4);
  }
  invalidate_all(view);
}

}  // namespace

// Counts whole rows only: a client height of 70 with items of 16 gives 4. The result is at least
// 1, also without a window, so that paging and scroll limits never work with a page of zero.
int list_rows(HWND view, const List& l) {
  if (!view) return 1;
  RECT r = client_rect(view);
  return std::max(1, static_cast<int>(r.bottom) / item_h(l));
}

// Gives -1 above the client area and below the last item. With top 3 and a height of 16, y 40 is
// item 3 + 2 = 5. The bottom of the client area isn't checked, so mouse_pick handles that case
// before calling.
int list_item_at(HWND view, const List& l, int y) {
  if (y < 0) return -1;
  int i = l.top + y / item_h(l);
  (void)view;
  return valid(l, i) ? i : -1;
}

// An index outside the list clears the selection, but the caret stays where it was. It sends no
// notification; callers that act for the user compare with l.cur beforehand.
void list_select(HWND view, List& l, int index) {
  if (!valid(l, index)) index = -1;
  if (index != l.cur) {
    invalidate_item(view, l, l.cur);
    l.cur = index;
    invalidate_item(view, l, index);
  }
  if (index >= 0) {
    set_caret(view, l, index);
    ensure_visible(view, l, index);
  }
}

void list_layout(HWND view, List& l) {
  if (!view) return;
  // SetScrollInfo can show or hide a bar, which resizes the client area and brings WM_SIZE back
  // here. The counter, shared by all lists, stops that recursion after three nested levels.
  static int depth = 0;
  if (depth > 2) return;
  ++depth;
  int rows = list_rows(view, l);
  l.top = std::clamp(l.top, 0, std::max(0, count(l) - rows));
  UINT dis = (l.style & LBS_DISABLENOSCROLL) ? UINT{SIF_DISABLENOSCROLL} : 0u;
  if (l.want_v) {
    // The range ends at the last item and the page is the number of rows, so the largest position
    // is count - rows, the same limit set_top uses: 6 for 10 items in 4 rows.
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS | dis, 0, count(l) - 1, static_cast<UINT>(rows), l.top, 0};
    SetScrollInfo(view, SB_VERT, &si, TRUE);
  }
  if (l.want_h) {
    // The client area is measured only now, because setting the vertical bar may have changed its
    // width. With an extent of 300 and a width of 200 the offset stays within 0 to 100.
    RECT r = client_rect(view);
    l.hoffset = std::clamp(l.hoffset, 0, std::max(0, l.extent - static_cast<int>(r.right)));
    SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS | dis, 0, l.extent - 1, static_cast<UINT>(r.right), l.hoffset, 0};
    SetScrollInfo(view, SB_HORZ, &si, TRUE);
  }
  --depth;
}

void list_paint(HWND view, List& l, HDC dc) {
  RECT r = client_rect(view);
  HBRUSH br = control_colors(view, dc, WM_CTLCOLORLISTBOX);
  COLORREF text = enabled(view) ? GetTextColor(dc) : GetSysColor(COLOR_GRAYTEXT), back = GetBkColor(dc);
  const FontInfo& fi = font_info(dc);
  const int ih = item_h(l);
  SetBkMode(dc, TRANSPARENT);
  int y = 0;
  // The loop runs until the bottom edge is passed, so a row that is only partly visible is drawn
  // too, although list_rows doesn't count it.
  for (int i = l.top; i < count(l) && y < r.bottom; ++i, y += ih) {
    RECT row{0, y, r.right, y + ih};
    bool sel = selected(l, i);
    FillRect(dc, &row, sel ? GetSysColorBrush(COLOR_HIGHLIGHT) : br);
    SetTextColor(dc, sel ? GetSysColor(COLOR_HIGHLIGHTTEXT) : text);
    /* A row is exactly the font's cell, whose top and bottom rows hold
    ** accents, umlaut dots and descenders: the focus frame goes first and
    ** the text over it, so that no glyph is inverted away. */
    if (l.focus && i == l.caret) DrawFocusRect(dc, &row);
    draw_item_text(dc, l, fi, l.items[static_cast<size_t>(i)].text, kTextMargin - l.hoffset, row);
  }
  // The area under the last item must be filled here, since WM_ERASEBKGND leaves the background
  // untouched.
  if (y < r.bottom) {
    RECT rest{0, y, r.right, r.bottom};
    FillRect(dc, &rest, br);
  }
  // An empty list has no caret row, so the focus frame goes where the first item would be.
  if (l.focus && count(l) == 0) {
    RECT row{0, 0, r.right, ih};
    DrawFocusRect(dc, &row);
  }
  SetTextColor(dc, text);
  SetBkColor(dc, back);
}

// Returns -1 for a key the list doesn't use, 0 when the key was used but the selection stayed, and
// 1 when it changed. The caller notifies only on 1.
int list_key(HWND view, List& l, WPARAM vk) {
  const bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0;
  // With a horizontal bar and an extent, Left and Right scroll sideways; otherwise they fall into
  // the switch and act as Up and Down. The offset may leave its range for a moment, and
  // list_layout brings it back.
  if ((vk == VK_LEFT || vk == VK_RIGHT) && l.want_h && l.extent > 0) {
    l.hoffset += vk == VK_LEFT ? -std::max(1, l.item_height) : std::max(1, l.item_height);
    list_layout(view, l);
    invalidate_all(view);
    return 0;
  }
  const int n = count(l), rows = list_rows(view, l);
  const int base = multi(l) ? l.caret : l.cur;
  int target;
  switch (vk) {
    case VK_UP:
    case VK_LEFT: target = base < 0 ? 0 : base - 1; break;
    case VK_DOWN:
    case VK_RIGHT: target = base < 0 ? 0 : base + 1; break;
    // A page is one row less than the visible rows, so that one row of context remains: with 5
    // rows, Page Up from 10 goes to 6.
    case VK_PRIOR: target = std::max(base, 0) - std::max(1, rows - 1); break;
    case VK_NEXT: target = std::max(base, 0) + std::max(1, rows - 1); break;
    case VK_HOME: target = 0; break;
    case VK_END: target = n - 1; break;
    default: return -1;
  }
  // Must come before the clamp, whose upper limit would be -1 for an empty list.
  if (n == 0) return 0;
  target = std::clamp(target, 0, n - 1);
  bool changed = false;
  if (!multi(l)) {
    changed = target != l.cur;
    list_select(view, l, target);
  } else if (extended(l) && !ctrl) {
    // Without Shift the anchor follows the target and the range shrinks to one item. With Shift it
    // stays: anchor 3 and a move from 5 to 6 select 3 to 6.
    if (!shift) l.anchor = target;
    changed = select_range(view, l, l.anchor, target, false);
    set_caret(view, l, target);
  } else {
    // LBS_MULTIPLESEL, and Ctrl in an extended list, move the caret without selecting. The space
    // bar, handled in listbox_proc, then acts on the caret's item.
    set_caret(view, l, target);
  }
  ensure_visible(view, l, target);
  return changed ? 1 : 0;
}

int list_find_char(const List& l, unsigned char ch) {
  std::string prefix(1, static_cast<char>(ch));
  // Starting from the current item makes repeated presses of one letter step through the items
  // that begin with it, as find looks there last.
  int from = multi(l) ? l.caret : l.cur;
  int i = find(l, from, prefix, false);
  return i == LB_ERR ? -1 : i;
}

// wp and lp change meaning with the message: usually an index and a text, but also a count, a flag
// or a buffer. Messages that add or remove items lay out first, then repaint the whole view,
// because the rows below shift.
LRESULT list_message(HWND view, List& l, UINT msg, WPARAM wp, LPARAM lp) {
  const char* text = reinterpret_cast<const char*>(lp);
  // The narrowing keeps the sign, so a -1 sent as WPARAM arrives as -1.
  const int index = static_cast<int>(static_cast<intptr_t>(wp));
  switch (msg) {
    case LB_ADDSTRING:
    case LB_INSERTSTRING: {
      int at = insert_at(l, msg == LB_ADDSTRING ? -1 : index, text ? text : "", msg == LB_ADDSTRING);
      list_layout(view, l);
      invalidate_all(view);
      return at;
    }
    case LB_DELETESTRING:
      if (!valid(l, index)) return LB_ERR;
      erase_at(l, index);
      list_layout(view, l);
      invalidate_all(view);
      return count(l);
    case LB_RESETCONTENT:
      l.items.clear();
      l.cur = -1;
      // Only the items and positions are reset; item height, tab stops, extent and horizontal
      // offset outlast the content.
      l.caret = l.anchor = l.top = 0;
      list_layout(view, l);
      invalidate_all(view);
      return 0;
    case LB_GETCOUNT: return count(l);
    case LB_GETTEXT:
      if (!valid(l, index) || !lp) return LB_ERR;
      // The caller's buffer must hold the text and its terminating zero, one byte more than
      // LB_GETTEXTLEN reports.
      std::memcpy(reinterpret_cast<char*>(lp), l.items[static_cast<size_t>(index)].text.c_str(),
                  l.items[static_cast<size_t>(index)].text.size() + 1);
      return static_cast<LRESULT>(l.items[static_cast<size_t>(index)].text.size());
    case LB_GETTEXTLEN: return valid(l, index) ? static_cast<LRESULT>(l.items[static_cast<size_t>(index)].text.size()) : LB_ERR;
    case LB_GETITEMDATA: return valid(l, index) ? static_cast<LRESULT>(l.items[static_cast<size_t>(index)].data) : LB_ERR;
    case LB_SETITEMDATA:
      if (!valid(l, index)) return LB_ERR;
      l.items[static_cast<size_t>(index)].data = static_cast<ULONG_PTR>(lp);
      return 0;
    case LB_SETCURSEL:
      if (multi(l)) return LB_ERR;
      list_select(view, l, index);
      // Clearing the selection with -1 therefore also returns LB_ERR, although it did its work.
      return valid(l, index) ? index : LB_ERR;
    // A multiple-selection list has no single current item, so the caret is given instead.
    case LB_GETCURSEL: return multi(l) ? (count(l) ? l.caret : LB_ERR) : l.cur;
    case LB_GETSEL: return valid(l, index) ? (selected(l, index) ? 1 : 0) : LB_ERR;
    case LB_SETSEL: {
      if (!multi(l)) return LB_ERR;
      int i = static_cast<int>(lp);
      // The item index comes in lp and the new state in wp. An index of -1 applies the state to
      // the whole list.
      if (i == -1) {
        for (int k = 0; k < count(l); ++k) set_item_sel(view, l, k, wp != 0);
        return 0;
      }
      if (!valid(l, i)) return LB_ERR;
      set_item_sel(view, l, i, wp != 0);
      return 0;
    }
    case LB_GETSELCOUNT: {
      if (!multi(l)) return LB_ERR;
      return std::count_if(l.items.begin(), l.items.end(), [](const ListItem& x) { return x.sel; });
    }
    case LB_GETSELITEMS: {
      if (!multi(l) || !lp) return LB_ERR;
      int* out = reinterpret_cast<int*>(lp);
      int n = 0;
      // Here index is the number of entries the caller's array can take, so the copy stops there
      // even if more items are selected.
      for (int i = 0; i < count(l) && n < index; ++i)
        if (l.items[static_cast<size_t>(i)].sel) out[n++] = i;
      return n;
    }
    case LB_SELITEMRANGE: {
      if (!multi(l)) return LB_ERR;
      int first = LOWORD(lp), last = HIWORD(lp);
      for (int i = std::max(0, first); i <= std::min(last, count(l) - 1); ++i) set_item_sel(view, l, i, wp != 0);
      return 0;
    }
    case LB_SELITEMRANGEEX: {
      if (!multi(l)) return LB_ERR;
      int first = index, last = static_cast<int>(lp);
      // The order of the ends chooses the action: 2 and 5 select items 2 to 5, while 5 and 2 clear
      // the same items. Equal ends select the one item.
      bool sel = first <= last;
      if (!sel) std::swap(first, last);
      for (int i = std::max(0, first); i <= std::min(last, count(l) - 1); ++i) set_item_sel(view, l, i, sel);
      return 0;
    }
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT: return find(l, index, text ? text : "", msg == LB_FINDSTRINGEXACT);
    case LB_SELECTSTRING: {
      int i = find(l, index, text ? text : "", false);
      if (i == LB_ERR) return LB_ERR;
      if (multi(l)) set_item_sel(view, l, i, true), set_caret(view, l, i);
      else list_select(view, l, i);
      return i;
    }
    case LB_GETTOPINDEX: return l.top;
    case LB_SETTOPINDEX:
      // Index 0 is accepted even in an empty list, so a program can scroll to the start without
      // checking the count.
      if (!valid(l, index) && index != 0) return LB_ERR;
      set_top(view, l, index);
      return 0;
    case LB_SETTABSTOPS: set_tab_stops(view, l, index, reinterpret_cast<const int*>(lp)); return TRUE;
    case LB_GETHORIZONTALEXTENT: return l.extent;
    case LB_SETHORIZONTALEXTENT:
      l.extent = std::max(0, index);
      list_layout(view, l);
      invalidate_all(view);
      return 0;
    case LB_GETITEMRECT: {
      if (!lp || (!valid(l, index) && !(index == 0 && count(l) == 0))) return LB_ERR;
      RECT r = view ? client_rect(view) : RECT{};
      // Relative to the first visible row, so an item above it gets a negative y: item 1 with top
      // 3 and a height of 16 starts at -32.
      int y = (index - l.top) * item_h(l);
      *reinterpret_cast<RECT*>(lp) = RECT{0, y, r.right, y + item_h(l)};
      return 1;
    }
    case LB_SETANCHORINDEX:
      if (!valid(l, index)) return LB_ERR;
      l.anchor = index;
      return 0;
    case LB_GETANCHORINDEX: return l.anchor;
    case LB_SETCARETINDEX:
      if (!valid(l, index)) return LB_ERR;
      set_caret(view, l, index);
      ensure_visible(view, l, index);
      return 0;
    case LB_GETCARETINDEX: return l.caret;
    case LB_SETITEMHEIGHT:
      if (LOWORD(lp) == 0 || LOWORD(lp) > 255) return LB_ERR;
      l.item_height = LOWORD(lp);
      // Marks the height as the program's choice; font_changed then leaves it alone when a new
      // font arrives.
      l.own_height = true;
      list_layout(view, l);
      invalidate_all(view);
      return 0;
    case LB_GETITEMHEIGHT: return item_h(l);
    case LB_ITEMFROMPOINT: {
      int y = GET_Y_LPARAM(lp);
      // Points above the client area count as y 0 and points past the end give the last item, both
      // with 1 in the high word. With top 2 and a height of 16, y 40 gives item 4 if the list is
      // long enough.
      int i = l.top + std::max(0, y) / item_h(l);
      bool outside = y < 0 || i >= count(l);
      if (i >= count(l)) i = std::max(0, count(l) - 1);
      return MAKELONG(static_cast<unsigned>(i), outside ? 1u : 0u);
    }
    case LB_INITSTORAGE: l.items.reserve(l.items.size() + wp); return static_cast<LRESULT>(l.items.capacity());
  }
  return LB_ERR;
}

// Adds the count, then the index and quoted text of each selected item, or "none". It goes through
// selected(), so it works for both ways of keeping the selection.
void describe_list(const List& l, std::string& out) {
  out += " items " + std::to_string(count(l));
  std::string sel;
  for (int i = 0; i < count(l); ++i) {
    if (!selected(l, i)) continue;
    sel += " " + std::to_string(i) + " ";
    append_quoted(sel, l.items[static_cast<size_t>(i)].text);
  }
  out += " selected" + (sel.empty() ? std::string(" none") : sel);
}

/* ---------------------------------------------------------------- the list box window */

namespace {

struct ListBox {
  List list;
};

void font_changed(HWND h, List& l) {
  if (!l.own_height) l.item_height = window_font_info(h).height;
}

/* Keeps the client height a whole number of items (unless
** LBS_NOINTEGRALHEIGHT) when the window is sized; the height asked for is
** kept, so that a new font fits the items into it again. */
void integral_height(HWND h, List& l, WINDOWPOS* p) {
  if ((l.style & LBS_NOINTEGRALHEIGHT) || (p->flags & SWP_NOSIZE)) return;
  // The height is remembered before rounding. If the rounded one were kept, each change of font
  // could shrink the window a little more.
  l.asked_height = p->cy;
  RECT wr, cr;
  GetWindowRect(h, &wr);
  GetClientRect(h, &cr);
  int nc = (wr.bottom - wr.top) - cr.bottom;
  int client = p->cy - nc;
  int ih = item_h(l);
  if (client <= ih) return;
  // A request for 110 with 4 pixels of border and items of 16 has a client height of 106, which is
  // 6 whole items, so cy becomes 4 + 96 = 100. A client area of one item or less was left as
  // asked.
  p->cy = nc + client / ih * ih;
}

void fit_height(HWND h, const List& l) {
  if ((l.style & LBS_NOINTEGRALHEIGHT) || l.asked_height <= 0) return;
  RECT wr;
  GetWindowRect(h, &wr);
  // The remembered height goes in unrounded; resizing sends WM_WINDOWPOSCHANGING, where
  // integral_height rounds it for the current item height.
  SetWindowPos(h, nullptr, 0, 0, wr.right - wr.left, l.asked_height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void mouse_pick(HWND h, List& l, LPARAM lp, bool extend) {
  int y = GET_Y_LPARAM(lp);
  RECT r = client_rect(h);
  int i;
  // A pointer outside the client area picks the item just beyond the edge, and the ensure_visible
  // call in user_pick then scrolls one row. Dragging past the edge thus moves through the list.
  if (y < 0) i = l.top - 1;
  else if (y >= r.bottom) i = l.top + list_rows(h, l);
  else i = list_item_at(h, l, y);
  if (i < 0 && y >= 0) i = count(l) - 1;
  i = std::clamp(i, 0, count(l) - 1);
  if (count(l) == 0) return;
  // With LBS_MULTIPLESEL each pick toggles, so moves are ignored; otherwise an item would flip
  // again with every small movement of the mouse.
  if (!extend || !multi(l) || extended(l)) {
    bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0;
    // The flag is only ever set here, so it gathers the whole drag and lets the button's release
    // send one notification.
    if (user_pick(h, l, i, shift, ctrl, extend && !ctrl)) l.changed = true;
  }
}

void selection_changed(HWND h, const List& l) {
  if (l.style & LBS_NOTIFY) notify(h, LBN_SELCHANGE);
}

}  // namespace

/* The common part of the two list windows: painting, scrolling, focus and
** the LB_ messages. Returns true when it handled msg. */
bool list_window_message(HWND h, List& l, UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
  *result = 0;
  switch (msg) {
    case WM_PAINT:
      paint_message(h, [&](HDC dc) { list_paint(h, l, dc); });
      return true;
    case WM_ERASEBKGND: *result = 1; return true;
    case WM_SIZE: list_layout(h, l); return true;
    case WM_SETFONT:
      // The font is passed on before font_changed measures the window's font. The redraw flag goes
      // as 0 because repainting waits until height and layout are right.
      DefWindowProcA(h, msg, wp, 0);
      font_changed(h, l);
      if (!l.combo) fit_height(h, l);
      list_layout(h, l);
      if (lp) invalidate_all(h);
      return true;
    case WM_VSCROLL: {
      int rows = list_rows(h, l), top;
      if (scroll_target(wp, l.top, 1, std::max(1, rows - 1), count(l), &top)) set_top(h, l, top);
      return true;
    }
    case WM_HSCROLL: {
      int x;
      if (scroll_target(wp, l.hoffset, std::max(1, window_font_info(h).avg), client_rect(h).right, l.extent, &x) &&
          x != l.hoffset) {
        l.hoffset = x;
        list_layout(h, l);
        invalidate_all(h);
      }
      return true;
    }
    case WM_MOUSEWHEEL:
      // One wheel notch moves 3 rows, upwards for a positive delta. Multiplying first lets part of
      // a notch count: a delta of 40 gives 3 * 40 / 120 = 1 row.
      set_top(h, l, l.top - 3 * GET_WHEEL_DELTA_WPARAM(wp) / WHEEL_DELTA);
      return true;
    case WM_ENABLE: invalidate_all(h); return true;
    case WM_GETDLGCODE: *result = DLGC_WANTARROWS | DLGC_WANTCHARS; return true;
  }
  // Relies on these two messages being the ends of the LB_ range. A number in between that
  // list_message doesn't know is answered with LB_ERR, not passed to DefWindowProcA.
  if (msg >= LB_ADDSTRING && msg <= LB_ITEMFROMPOINT) {
    *result = list_message(h, l, msg, wp, lp);
    return true;
  }
  return false;
}

LRESULT listbox_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  ListBox* box = record_for<ListBox>(h, msg);
  if (!box) return DefWindowProcA(h, msg, wp, lp);
  List& l = box->list;
  switch (msg) {
    case WM_NCCREATE: {
      const CREATESTRUCTA* cs = reinterpret_cast<const CREATESTRUCTA*>(lp);
      l.style = static_cast<DWORD>(cs->style);
      l.want_v = (cs->style & WS_VSCROLL) != 0;
      l.want_h = (cs->style & WS_HSCROLL) != 0;
      // Leaves the switch so that the message still reaches DefWindowProcA, whose result lets the
      // creation go on.
      break;
    }
    case WM_CREATE:
      // The item height must be known before fit_height, since the rounding of the window's height
      // depends on it.
      font_changed(h, l);
      l.asked_height = reinterpret_cast<const CREATESTRUCTA*>(lp)->cy;
      fit_height(h, l);
      list_layout(h, l);
      return 0;
    case WM_WINDOWPOSCHANGING: integral_height(h, l, reinterpret_cast<WINDOWPOS*>(lp)); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      SetFocus(h);
      // Taking the focus notifies the parent, whose handler may destroy this window. The record is
      // looked up again before l is touched.
      if (!(box = record_of<ListBox>(h))) return 0;
      SetCapture(h);
      l.tracking = true;
      l.changed = false;
      mouse_pick(h, l, lp, false);
      if (msg == WM_LBUTTONDBLCLK && (l.style & LBS_NOTIFY)) notify(h, LBN_DBLCLK);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (l.tracking) mouse_pick(h, l, lp, true);
      return 0;
    case WM_LBUTTONUP:
      if (l.tracking) {
        // Cleared before ReleaseCapture, which itself sends WM_CAPTURECHANGED to this window.
        l.tracking = false;
        if (GetCapture() == h) ReleaseCapture();
        if ((box = record_of<ListBox>(h)) && box->list.changed) {
          // Cleared before the notification, because the program's handler may do anything,
          // including destroying the list.
          box->list.changed = false;
          selection_changed(h, box->list);
        }
      }
      return 0;
    // Losing the capture ends the drag, and a later button release then finds tracking off and
    // sends nothing.
    case WM_CAPTURECHANGED: l.tracking = false; return 0;
    case WM_KEYDOWN: {
      bool ctrl = GetKeyState(VK_CONTROL) < 0;
      if (wp == VK_SPACE && multi(l) && count(l)) {
        // Toggles the caret's item with LBS_MULTIPLESEL or Ctrl. Otherwise an extended list
        // selects that item alone and makes it the anchor for the next Shift range.
        if (!extended(l) || ctrl) set_item_sel(h, l, l.caret, !l.items[static_cast<size_t>(l.caret)].sel);
        else select_range(h, l, l.caret, l.caret, false), l.anchor = l.caret;
        selection_changed(h, l);
        return 0;
      }
      if (list_key(h, l, wp) == 1) selection_changed(h, l);
      return 0;
    }
    case WM_CHAR: {
      unsigned char ch = static_cast<unsigned char>(wp);
      if (ch < 0x20) return 0;
      if (l.style & LBS_WANTKEYBOARDINPUT) {
        LRESULT r = SendMessageA(GetParent(h), WM_CHARTOITEM, MAKEWPARAM(ch, static_cast<unsigned>(l.caret)),
                                 reinterpret_cast<LPARAM>(h));
        // The parent's answer decides: -2 means it dealt with the key, a valid index is picked
        // like a click, and anything else goes on to the search by first letter.
        if (r == -2) return 0;
        if (r >= 0 && valid(l, static_cast<int>(r))) {
          if (user_pick(h, l, static_cast<int>(r), false, false, false)) selection_changed(h, l);
          return 0;
        }
      }
      int i = list_find_char(l, ch);
      // Picked as a click without Shift or Ctrl, so with LBS_MULTIPLESEL typing a letter toggles
      // the item found.
      if (i >= 0 && user_pick(h, l, i, false, false, false)) selection_changed(h, l);
      return 0;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      // Set before the repaint request and the notification, since list_paint draws the focus
      // frame from this flag.
      l.focus = msg == WM_SETFOCUS;
      invalidate_item(h, l, l.caret);
      if (count(l) == 0) invalidate_all(h);
      notify(h, msg == WM_SETFOCUS ? LBN_SETFOCUS : LBN_KILLFOCUS);
      return 0;
  }
  LRESULT r;
  if (list_window_message(h, l, msg, wp, lp, &r)) return r;
  return DefWindowProcA(h, msg, wp, lp);
}

void describe_listbox(HWND h, std::string& out) {
  List* l = nullptr;
  // A list that belongs to a combo box adds nothing here, and neither does a window without a
  // ListBox record.
  if (combo_of_list(h)) return;
  if (ListBox* b = record_of<ListBox>(h)) l = &b->list;
  if (!l) return;
  out += " kind listbox";
  if (extended(*l)) out += " extended";
  else if (l->style & LBS_MULTIPLESEL) out += " multiple";
  describe_list(*l, out);
}

}  // namespace controls
}  // namespace win
