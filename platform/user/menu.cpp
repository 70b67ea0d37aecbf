/*
** Menus: their contents, the menu bar of a window, pop-up menus, the
** system menu, the keyboard and mouse tracking of all of them, and
** accelerator tables.
**
** Method. A menu is a list of items (text, command id or sub-menu, state
** flags, two optional check pictures) kept in a table by handle. The menu
** bar of a top-level window is drawn in its non-client area, its items side
** by side from the left. Tracking is one modal loop, as on the original
** platform: it takes every key and mouse message from the queue itself and
** dispatches all others, so timers, painting and the program's posted
** messages go on while a menu is open, and the automation script keeps
** running (the loop waits through the queue's own wait). Each open pop-up
** level is a top-level window of the class "#32768" that never takes the
** activation. The loop ends when an item is chosen (WM_COMMAND - or
** WM_SYSCOMMAND for the system menu - posted to the owner; TPM_RETURNCMD
** returns the id instead), when Esc leaves the last level, when Alt or F10
** is pressed, or when a mouse button goes down outside every menu.
**
** Keys: Alt alone or F10 selects the first item of the bar; Left and Right
** move along the bar (the system menu's icon is the place before the first
** item) or close and open sub-menus; Down, Up move in a pop-up (grey items
** are reached, separators are not) and Down or Return opens the bar item's
** pop-up with its first item selected; Return chooses; Esc closes one
** level; a letter chooses or opens the item whose "&" letter it is.
*/
#include <algorithm>
#include <climits>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/gdi_internal.h"
#include "platform/kernel.h"
#include "platform/user/user_internal.h"

namespace win {
namespace user {

namespace {

/* ---------------------------------------------------------------- contents */

struct MenuItem {
  // The flags given by the caller, less those that only say how an item is addressed or changed.
  UINT flags = 0;
  UINT_PTR id = 0;
  // Set for an item that opens a sub-menu; id then stays 0. Destroying the menu destroys this one
  // too.
  HMENU sub = nullptr;
  std::string text;
  bool pictures = false;       /* SetMenuItemBitmaps was called: they replace the check mark */
  HBITMAP unchecked = nullptr, checked = nullptr;
};
struct Menu {
  bool popup = false;
  bool system = false;
  std::vector<MenuItem> items;
};
std::map<uintptr_t, std::unique_ptr<Menu>>& menus() {
  static std::map<uintptr_t, std::unique_ptr<Menu>> m;
  return m;
}
// Handles rise in steps of 4, the first being 0x3000004, and are not given out again. A handle
// kept after DestroyMenu thus finds nothing instead of some other menu.
uintptr_t next_menu = 0x3000000;

// Null and stale handles give a null pointer. Each Menu has its own allocation, so the pointer
// stays good while other menus are added, but not once this one is destroyed.
Menu* menu_of(HMENU h) {
  auto it = menus().find(reinterpret_cast<uintptr_t>(h));
  return it == menus().end() ? nullptr : it->second.get();
}

HMENU new_menu(bool popup) {
  next_menu += 4;
  auto m = std::make_unique<Menu>();
  m->popup = popup;
  menus()[next_menu] = std::move(m);
  return reinterpret_cast<HMENU>(next_menu);
}

/* The item at position or with command id (searching sub-menus). */
MenuItem* find_item(Menu* m, UINT pos, UINT flags, Menu** owner, size_t* index) {
  if (!m) return nullptr;
  // By position only this menu is looked at. owner and index tell where the hit lies, which for a
  // command id may be a menu further down; they stay untouched when nothing is found.
  if (flags & MF_BYPOSITION) {
    if (pos >= m->items.size()) return nullptr;
    if (owner) *owner = m;
    if (index) *index = pos;
    return &m->items[pos];
  }
  // Depth first in item order, so the first of several equal ids wins. An item with a sub-menu
  // never matches by id and can only be reached by position.
  for (size_t i = 0; i < m->items.size(); ++i) {
    MenuItem& it = m->items[i];
    if (!it.sub && it.id == pos && !(it.flags & MF_SEPARATOR)) {
      if (owner) *owner = m;
      if (index) *index = i;
      return &it;
    }
    if (it.sub)
      if (MenuItem* r = find_item(menu_of(it.sub), pos, flags, owner, index)) return r;
  }
  return nullptr;
}

// Reads item as a sub-menu handle with MF_POPUP, else as a command id. The text is copied, so the
// caller's string need not outlive the call. Separators, bitmap and owner-drawn items get no text,
// whatever was passed.
MenuItem make_item(UINT flags, UINT_PTR item, LPCSTR text) {
  MenuItem it;
  it.flags = flags & ~(MF_BYPOSITION | MF_APPEND | MF_CHANGE | MF_DELETE | MF_REMOVE);
  if (flags & MF_POPUP) it.sub = reinterpret_cast<HMENU>(item);
  else it.id = item;
  if (!(flags & (MF_SEPARATOR | MF_BITMAP | MF_OWNERDRAW)) && text) it.text = text;
  return it;
}

// Marks the frames of windows that have this menu as their bar or system menu. Pop-ups need no
// mark, as they are laid out anew each time they open.
void menu_changed(HMENU h) {
  for (HWND t : toplevels()) {
    Window* w = win_of(t);
    if (w && (w->menu == h || w->sysmenu == h)) w->nc_dirty = true;
  }
}

// Selectable and usable differ for grey items: these can be selected and are reported to the
// owner, but choose does nothing with them.
bool selectable(const MenuItem& it) { return !(it.flags & MF_SEPARATOR); }
bool usable(const MenuItem& it) { return !(it.flags & (MF_GRAYED | MF_DISABLED | MF_SEPARATOR)); }

/* ---------------------------------------------------------------- texts and measures */

constexpr int kItemH = 18, kSepH = 8, kFrame = 3, kCheckW = 20, kArrowW = 16, kAccelGap = 14;
constexpr int kBarPad = 7;

// Created once and kept. Measuring and painting share this font, so the computed widths fit the
// painted text.
HFONT menu_font() {
  static HFONT f = CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, VARIABLE_PITCH, "MS Sans Serif");
  return f;
}

HDC measure_dc() {
  static HDC dc = [] {
    HDC d = CreateCompatibleDC(nullptr);
    SelectObject(d, menu_font());
    return d;
  }();
  return dc;
}

// A tab separates the label from the shortcut shown at the right. Without a tab, find gives npos
// and substr returns the whole text.
std::string label_of(const std::string& t) { return t.substr(0, t.find('\t')); }
std::string accel_of(const std::string& t) {
  size_t tab = t.find('\t');
  return tab == std::string::npos ? std::string() : t.substr(tab + 1);
}

/* Width of a text as DrawText shows it ("&" marks, "&&" is one "&"). */
int text_width(const std::string& t) {
  if (t.empty()) return 0;
  RECT r{0, 0, 4000, 100};
  DrawTextA(measure_dc(), t.c_str(), static_cast<int>(t.size()), &r, DT_SINGLELINE | DT_CALCRECT);
  return r.right - r.left;
}

/* ---------------------------------------------------------------- tracking state */

constexpr int kNone = INT_MIN, kSys = -1;

// One open pop-up. The first level hangs from the bar or stands alone; each later one belongs to
// the selected item of the level before it. rects runs parallel to the menu's items, separators
// included, so one position indexes both.
struct Level {
  HMENU menu = nullptr;
  HWND wnd = nullptr;
  int sel = -1;
  std::vector<RECT> rects;  /* client coordinates of the level's window */
  int text_x = 0, accel_x = 0;
};

// The state of the one tracking that can run at a time. start_state prepares it, the key and mouse
// handlers change it, run_loop watches done, and track resets it. While on is true, requests to
// open another menu are refused.
struct Track {
  bool on = false;
  HWND owner = nullptr;     /* receives the notifications and the command */
  HWND barwnd = nullptr;    /* the window whose bar takes part, or null */
  int bar_sel = kNone;      /* bar position, kSys for the system menu's icon */
  bool bar_open = false;    /* the selected bar item shows its pop-up */
  std::vector<Level> levels;
  bool sys_levels = false;  /* the levels belong to the system menu */
  HMENU temp_sys = nullptr; /* a system menu made for this tracking */
  UINT tpm = 0;
  bool popup_only = false;
  bool armed = false;       /* a button release may choose */
  bool done = false;
  UINT result = 0;
  bool result_sys = false;
};
Track g_t;

// The owner's handler runs at once and may alter or destroy menus, which is why open_level looks
// its menu up only after notifying.
void notify(UINT msg, WPARAM wp, LPARAM lp) {
  if (!(g_t.tpm & TPM_NONOTIFY) && IsWindow(g_t.owner)) SendMessageA(g_t.owner, msg, wp, lp);
}

Window* bar_window() { return g_t.barwnd ? win_of(g_t.barwnd) : nullptr; }

void redraw_bar() {
  if (Window* w = bar_window()) {
    w->nc_dirty = true;
    paint_nonclient(w);
  }
}

/* ---------------------------------------------------------------- the bar */

struct BarItem {
  int index;
  RECT r;  /* window coordinates */
};

// Computed afresh for drawing, hit test and keys, so all three agree. Separators are left out, so
// index is the position in the menu, not in this list. With bar.left at 4, texts 30 and 40 wide
// take 6 to 50 and 50 to 104.
std::vector<BarItem> bar_layout(Window* w) {
  std::vector<BarItem> out;
  Menu* m = menu_of(w->menu);
  RECT bar = menu_bar_rect(w);
  if (!m || IsRectEmpty(&bar)) return out;
  int x = bar.left + 2;
  for (size_t i = 0; i < m->items.size(); ++i) {
    const MenuItem& it = m->items[i];
    if (!selectable(it)) continue;
    int width = text_width(label_of(it.text)) + 2 * kBarPad;
    // The first item that does not fit is dropped with all after it. The leading item is kept at
    // any width, so a very narrow bar still shows one.
    if (x + width > bar.right && x > bar.left + 2) break;
    out.push_back(BarItem{static_cast<int>(i), RECT{x, bar.top + 1, x + width, bar.bottom - 1}});
    x += width;
  }
  return out;
}

/* Places of the bar in keyboard order: the system menu's icon first. */
std::vector<int> bar_stops(Window* w) {
  std::vector<int> s;
  // WS_CAPTION consists of two bits, so it is compared as a whole: a window with only WS_BORDER
  // has no caption and no icon to stop at.
  if ((w->style & WS_SYSMENU) && (w->style & WS_CAPTION) == WS_CAPTION) s.push_back(kSys);
  for (const BarItem& b : bar_layout(w)) s.push_back(b.index);
  return s;
}

void draw_text_item(HDC dc, const std::string& t, RECT r, UINT fmt, bool grey, bool selected) {
  SetBkMode(dc, TRANSPARENT);
  // Grey text looks engraved: a light copy one pixel down and right, then the dark text over it.
  // On the highlight of a selected item it is drawn once, flat.
  if (grey && !selected) {
    RECT s = r;
    OffsetRect(&s, 1, 1);
    SetTextColor(dc, syscolor(COLOR_3DHILIGHT));
    DrawTextA(dc, t.c_str(), static_cast<int>(t.size()), &s, fmt);
    SetTextColor(dc, syscolor(COLOR_3DSHADOW));
  } else if (grey) {
    SetTextColor(dc, syscolor(COLOR_GRAYTEXT));
  } else {
    SetTextColor(dc, syscolor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
  }
  DrawTextA(dc, t.c_str(), static_cast<int>(t.size()), &r, fmt);
}

/* ---------------------------------------------------------------- pop-up levels */

LRESULT popup_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp);

void register_popup_class() {
  static bool done = false;
  if (done) return;
  done = true;
  WNDCLASSA wc{};
  wc.style = CS_SAVEBITS;
  wc.lpfnWndProc = popup_proc;
  wc.lpszClassName = "#32768";
  RegisterClassA(&wc);
}

/* The layout of a pop-up: its size and the rectangle of every item. */
void layout_level(Level& lv, SIZE* size) {
  Menu* m = menu_of(lv.menu);
  lv.rects.clear();
  int tw = 0, aw = 0;
  for (const MenuItem& it : m->items) {
    if (!selectable(it)) continue;
    tw = std::max(tw, text_width(label_of(it.text)));
    aw = std::max(aw, text_width(accel_of(it.text)));
  }
  // Labels up to 60 and shortcuts up to 40 wide give 3 + 20 + 60 + 14 + 40 + 16 + 3 = 156. With no
  // shortcut at all the gap goes too, leaving 102.
  int width = kFrame + kCheckW + tw + (aw ? kAccelGap + aw : 0) + kArrowW + kFrame;
  width = std::max(width, 60);
  int y = kFrame;
  for (const MenuItem& it : m->items) {
    int h = selectable(it) ? kItemH : kSepH;
    // Separators get a rectangle as well, to keep rects in step with the items. Three items and
    // one separator end at 3 + 3 * 18 + 8 = 65, so the window is 68 high.
    lv.rects.push_back(RECT{kFrame, y, width - kFrame, y + h});
    y += h;
  }
  lv.text_x = kFrame + kCheckW;
  lv.accel_x = lv.text_x + tw + kAccelGap;
  size->cx = width;
  size->cy = y + kFrame;
}

void draw_check(HDC dc, const RECT& col, COLORREF c) {
  HPEN pen = CreatePen(PS_SOLID, 1, c);
  HGDIOBJ old = SelectObject(dc, pen);
  // Centres the mark, 7 wide: in a column from 3 to 23 it starts at 3 + 13 / 2 = 9. The loop draws
  // it three times, one pixel lower each time, for thickness.
  int x = col.left + (col.right - col.left - 7) / 2, y = col.top + (col.bottom - col.top - 7) / 2;
  for (int d = 0; d < 3; ++d) {
    MoveToEx(dc, x, y + 2 + d, nullptr);
    LineTo(dc, x + 2, y + 4 + d);
    LineTo(dc, x + 7, y - 1 + d);
  }
  // The old pen goes back first, because an object still selected into a DC must not be deleted.
  SelectObject(dc, old);
  DeleteObject(pen);
}

void draw_arrow(HDC dc, const RECT& r, COLORREF c) {
  HBRUSH b = CreateSolidBrush(c);
  HPEN p = CreatePen(PS_SOLID, 1, c);
  HGDIOBJ ob = SelectObject(dc, b), op = SelectObject(dc, p);
  int x = r.right - 12, y = (r.top + r.bottom) / 2;
  POINT pts[3] = {{x, y - 4}, {x + 4, y}, {x, y + 4}};
  Polygon(dc, pts, 3);
  SelectObject(dc, ob);
  SelectObject(dc, op);
  DeleteObject(b);
  DeleteObject(p);
}

void draw_picture(HDC dc, HBITMAP bmp, const RECT& col) {
  BITMAP bm{};
  // A program may set a picture for only one of the two states. In the other the column stays
  // empty, without the standard check mark.
  if (!bmp || !GetObjectA(bmp, sizeof bm, &bm)) return;
  HDC mem = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(mem, bmp);
  BitBlt(dc, col.left + (col.right - col.left - bm.bmWidth) / 2, col.top + (col.bottom - col.top - bm.bmHeight) / 2,
         bm.bmWidth, bm.bmHeight, mem, 0, 0, SRCCOPY);
  SelectObject(mem, old);
  DeleteDC(mem);
}

void paint_level(HWND h, const Level& lv) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(h, &ps);
  RECT all;
  GetClientRect(h, &all);
  FillRect(dc, &all, syscolor_brush(COLOR_MENU));
  RECT edge = all;
  DrawEdge(dc, &edge, EDGE_RAISED, BF_RECT);
  Menu* m = menu_of(lv.menu);
  HGDIOBJ of = SelectObject(dc, menu_font());
  // Bounded by rects too: items the program adds while the pop-up is open have no rectangle yet.
  for (size_t i = 0; m && i < m->items.size() && i < lv.rects.size(); ++i) {
    const MenuItem& it = m->items[i];
    RECT r = lv.rects[i];
    if (!selectable(it)) {
      // A separator row from 21 to 29 has its middle at 25, so the line takes 24 to 26.
      RECT line{r.left, (r.top + r.bottom) / 2 - 1, r.right, (r.top + r.bottom) / 2 + 1};
      DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
      continue;
    }
    bool sel = static_cast<int>(i) == lv.sel, grey = !usable(it);
    if (sel) FillRect(dc, &r, syscolor_brush(COLOR_HIGHLIGHT));
    COLORREF fg = syscolor(sel ? (grey ? COLOR_GRAYTEXT : COLOR_HIGHLIGHTTEXT) : grey ? COLOR_GRAYTEXT : COLOR_MENUTEXT);
    RECT col{r.left, r.top, r.left + kCheckW, r.bottom};
    bool checked = it.flags & MF_CHECKED;
    if (it.pictures) draw_picture(dc, checked ? it.checked : it.unchecked, col);
    else if (checked) draw_check(dc, col, fg);
    RECT tr{lv.text_x, r.top, r.right - kArrowW, r.bottom};
    draw_text_item(dc, label_of(it.text), tr, DT_SINGLELINE | DT_VCENTER | DT_LEFT, grey, sel);
    std::string acc = accel_of(it.text);
    if (!acc.empty()) {
      RECT ar{lv.accel_x, r.top, r.right - kArrowW, r.bottom};
      draw_text_item(dc, acc, ar, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX, grey, sel);
    }
    if (it.sub) draw_arrow(dc, r, fg);
  }
  SelectObject(dc, of);
  EndPaint(h, &ps);
}

// MA_NOACTIVATE keeps the owner active while its menu is clicked. Erasing is reported as done
// because paint_level fills the whole area. Only a window listed in g_t.levels is painted here;
// for any other the default procedure handles WM_PAINT.
LRESULT popup_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT:
      for (const Level& lv : g_t.levels)
        if (lv.wnd == h) {
          paint_level(h, lv);
          return 0;
        }
      break;
  }
  return DefWindowProcA(h, msg, wp, lp);
}

/* Opens menu m as a new level: at (x, y), or beside avoid (screen
** coordinates) when it does not fit. */
void open_level(HMENU m, int x, int y, const RECT* beside, bool below, UINT align) {
  register_popup_class();
  // The position of the item being opened: the deepest level's selection, else the bar's, else 0.
  // WM_INITMENUPOPUP carries it in the low word, with 1 in the high word for the system menu.
  int pos = 0;
  if (!g_t.levels.empty() && g_t.levels.back().sel >= 0) pos = g_t.levels.back().sel;
  else if (g_t.bar_sel >= 0) pos = g_t.bar_sel;
  notify(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(m), MAKELPARAM(static_cast<unsigned>(pos), g_t.sys_levels ? 1u : 0u));
  // The owner may fill or even destroy the menu while handling the message, so it is checked and
  // measured only now. Returning adds no level, which callers detect from levels.
  if (!menu_of(m)) return;
  Level lv;
  lv.menu = m;
  SIZE sz;
  layout_level(lv, &sz);
  const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
  if (align & TPM_CENTERALIGN) x -= sz.cx / 2;
  else if (align & TPM_RIGHTALIGN) x -= sz.cx;
  if (align & TPM_VCENTERALIGN) y -= sz.cy / 2;
  else if (align & TPM_BOTTOMALIGN) y -= sz.cy;
  // A sub-menu that would leave the screen goes to the left of its parent. On a screen 800 wide
  // with a parent from 650 to 760, one 100 wide at 757 moves to 650 - 100 + 3 = 553.
  if (beside && !below && x + sz.cx > sw) x = beside->left - sz.cx + kFrame;
  // A bar pop-up flips above its item only if it fits there; otherwise the clamp shifts it up as
  // far as needed.
  if (beside && below && y + sz.cy > sh && beside->top - sz.cy >= 0) y = beside->top - sz.cy;
  // The inner max keeps the upper bound from dropping below 0 for a menu larger than the screen,
  // which std::clamp does not allow. Its left and top edges then stay visible.
  x = std::clamp<int>(x, 0, std::max(0, sw - static_cast<int>(sz.cx)));
  y = std::clamp<int>(y, 0, std::max(0, sh - static_cast<int>(sz.cy)));
  lv.wnd = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, "#32768", "", WS_POPUP | WS_CLIPSIBLINGS, x, y,
                           sz.cx, sz.cy, g_t.owner, nullptr, nullptr, nullptr);
  // Must come before ShowWindow, because popup_proc finds what to paint by searching levels for
  // the window.
  g_t.levels.push_back(lv);
  if (lv.wnd) ShowWindow(lv.wnd, SW_SHOWNA);
}

// Closes the deepest levels until k are left. Each leaves the list before its window is destroyed,
// so messages sent meanwhile no longer find it.
void close_levels_from(size_t k) {
  while (g_t.levels.size() > k) {
    HWND w = g_t.levels.back().wnd;
    g_t.levels.pop_back();
    if (w) DestroyWindow(w);
  }
}

void menu_select(const Level& lv) {
  Menu* m = menu_of(lv.menu);
  if (!m || lv.sel < 0 || lv.sel >= static_cast<int>(m->items.size())) return;
  const MenuItem& it = m->items[static_cast<size_t>(lv.sel)];
  UINT f = (it.flags & 0xFFFF) | (it.sub ? UINT{MF_POPUP} : 0u) | (g_t.sys_levels ? UINT{MF_SYSMENU} : 0u);
  // An item with a sub-menu has no command id and is reported by its position.
  UINT id = it.sub ? static_cast<UINT>(lv.sel) : static_cast<UINT>(it.id);
  notify(WM_MENUSELECT, MAKEWPARAM(id, f), reinterpret_cast<LPARAM>(lv.menu));
}

// Moves one level's selection and closes the deeper levels, which belonged to the old item.
// Selecting the same item again changes nothing, so its sub-menu stays open. A position of -1
// clears the selection, and menu_select then sends nothing.
void select_item(size_t level, int i) {
  if (level >= g_t.levels.size()) return;
  Level& lv = g_t.levels[level];
  if (lv.sel == i) return;
  close_levels_from(level + 1);
  lv.sel = i;
  InvalidateRect(lv.wnd, nullptr, FALSE);
  menu_select(lv);
}

/* The next selectable item from i in direction d (wrapping); -1 when none. */
int step_item(HMENU h, int i, int d) {
  Menu* m = menu_of(h);
  int n = m ? static_cast<int>(m->items.size()) : 0;
  for (int k = 0; k < n; ++k) {
    // Without a selection, down starts at the first item and up at the last. Adding n keeps the
    // remainder positive: up from 0 among 4 items is (0 - 1 + 4) % 4 = 3. At most n tries are
    // made, so a menu of separators alone gives -1.
    i = i < 0 ? (d > 0 ? 0 : n - 1) : (i + d + n) % n;
    if (selectable(m->items[static_cast<size_t>(i)])) return i;
  }
  return -1;
}

/* ---------------------------------------------------------------- system menu */

/* The standard items follow the window's state, as the original updates
** them each time the menu opens. */
void refresh_system_menu(Window* w, HMENU h) {
  bool sizeable = w->style & WS_THICKFRAME;
  bool minbox = w->style & WS_MINIMIZEBOX, maxbox = w->style & WS_MAXIMIZEBOX;
  bool min = w->minimized, max = w->maximized;
  // Sets or clears grey and leaves the other flags alone. Items the program has removed from its
  // system menu are not found and are skipped.
  auto state = [&](UINT id, bool on) {
    if (MenuItem* it = find_item(menu_of(h), id, MF_BYCOMMAND, nullptr, nullptr))
      it->flags = (it->flags & ~(MF_GRAYED | MF_DISABLED)) | (on ? 0u : UINT{MF_GRAYED});
  };
  state(SC_RESTORE, min || max);
  state(SC_MOVE, !max);
  state(SC_SIZE, sizeable && !min && !max);
  state(SC_MINIMIZE, minbox && !min);
  state(SC_MAXIMIZE, maxbox && !max);
}

// A window that has called for GetSystemMenu owns a lasting menu. For others one is made on first
// use and kept in temp_sys, so repeated calls in one tracking give the same handle; track destroys
// it at the end.
HMENU system_menu_for(Window* w) {
  if (w->sysmenu) {
    refresh_system_menu(w, w->sysmenu);
    return w->sysmenu;
  }
  if (!g_t.temp_sys) g_t.temp_sys = default_system_menu(w->h);
  return g_t.temp_sys;
}

/* The screen point below the system menu's icon. */
POINT system_menu_origin(Window* w) {
  RECT bar = menu_bar_rect(w);
  POINT o = window_origin_screen(w->h);
  int f = GetSystemMetrics((w->style & WS_THICKFRAME) ? SM_CXFRAME : SM_CXDLGFRAME);
  int y = IsRectEmpty(&bar) ? f + GetSystemMetrics(SM_CYCAPTION) : bar.top;
  return POINT{o.x + f, o.y + y};
}

/* ---------------------------------------------------------------- opening along the bar */

void open_bar_popup(int stop, bool select_first) {
  Window* w = bar_window();
  if (!w) return;
  close_levels_from(0);
  g_t.bar_open = false;
  if (stop == kSys) {
    // Must be set before open_level, since the messages sent while opening and selecting carry it.
    g_t.sys_levels = true;
    HMENU sm = system_menu_for(w);
    POINT o = system_menu_origin(w);
    RECT icon{o.x, o.y - GetSystemMetrics(SM_CYCAPTION), o.x + 16, o.y};
    open_level(sm, o.x, o.y, &icon, true, 0);
  } else {
    g_t.sys_levels = false;
    Menu* m = menu_of(w->menu);
    if (!m || stop < 0 || stop >= static_cast<int>(m->items.size())) return;
    const MenuItem& it = m->items[static_cast<size_t>(stop)];
    if (!it.sub) return;
    POINT o = window_origin_screen(w->h);
    for (const BarItem& b : bar_layout(w)) {
      // An item that did not fit on the bar has no entry in bar_layout, so its pop-up is not
      // opened.
      if (b.index != stop) continue;
      RECT sr{o.x + b.r.left, o.y + b.r.top, o.x + b.r.right, o.y + b.r.bottom};
      open_level(it.sub, sr.left, sr.bottom, &sr, true, 0);
    }
  }
  if (g_t.levels.empty()) return;
  g_t.bar_open = true;
  // From the keyboard a bar pop-up opens with its first item selected; a mouse press on the bar
  // opens it without a selection.
  if (select_first) select_item(0, step_item(g_t.levels[0].menu, -1, 1));
}

// Moves the bar's selection: closes the old levels, tells the owner, opens the new pop-up if asked
// and redraws last, once bar_open is settled. stop must be kSys or a position from bar_layout,
// since it indexes the items without a check.
void set_bar(int stop, bool open, bool select_first) {
  Window* w = bar_window();
  if (!w) return;
  close_levels_from(0);
  g_t.bar_open = false;
  g_t.bar_sel = stop;
  if (stop >= 0) {
    Menu* m = menu_of(w->menu);
    const MenuItem& it = m->items[static_cast<size_t>(stop)];
    UINT f = (it.flags & 0xFFFF) | (it.sub ? UINT{MF_POPUP} : 0u);
    notify(WM_MENUSELECT, MAKEWPARAM(it.sub ? static_cast<UINT>(stop) : static_cast<UINT>(it.id), f),
           reinterpret_cast<LPARAM>(w->menu));
  }
  if (open) open_bar_popup(stop, select_first);
  redraw_bar();
}

void move_bar(int d) {
  Window* w = bar_window();
  if (!w) return;
  std::vector<int> stops = bar_stops(w);
  if (stops.empty()) return;
  auto it = std::find(stops.begin(), stops.end(), g_t.bar_sel);
  int i = it == stops.end() ? 0 : static_cast<int>(it - stops.begin());
  // Adding the size makes Left from the first of 4 places (0 - 1 + 4) % 4 = 3, the last. If a
  // pop-up was open, the new place opens its own.
  i = (i + d + static_cast<int>(stops.size())) % static_cast<int>(stops.size());
  set_bar(stops[static_cast<size_t>(i)], g_t.bar_open, true);
}

/* ---------------------------------------------------------------- choosing */

void finish(UINT id, bool sys) {
  // Only records the choice. The levels are closed and the command is posted by track, after
  // run_loop has seen done.
  g_t.result = id;
  g_t.result_sys = sys;
  g_t.done = true;
}

/* Return or a click on item i of a level (or of the bar when level < 0). */
void choose(int level, int i) {
  if (level < 0) {
    Window* w = bar_window();
    if (!w) return;
    if (i == kSys) {
      set_bar(kSys, true, true);
      return;
    }
    Menu* m = menu_of(w->menu);
    if (!m || i < 0 || i >= static_cast<int>(m->items.size())) return;
    const MenuItem& it = m->items[static_cast<size_t>(i)];
    if (it.sub) set_bar(i, true, true);
    else if (usable(it)) finish(static_cast<UINT>(it.id), false);
    return;
  }
  Level& lv = g_t.levels[static_cast<size_t>(level)];
  Menu* m = menu_of(lv.menu);
  if (!m || i < 0 || i >= static_cast<int>(m->items.size())) return;
  // Selecting first closes any level that belongs to another item. A deeper level still open at
  // the test below is therefore this item's own sub-menu, and nothing needs opening.
  select_item(static_cast<size_t>(level), i);
  const MenuItem& it = m->items[static_cast<size_t>(i)];
  if (!usable(it)) return;
  if (it.sub) {
    if (static_cast<size_t>(level) + 1 < g_t.levels.size()) return;
    RECT r = lv.rects[static_cast<size_t>(i)];
    POINT o{0, 0};
    ClientToScreen(lv.wnd, &o);
    RECT sr{o.x + r.left, o.y + r.top, o.x + r.right, o.y + r.bottom};
    RECT wr;
    GetWindowRect(lv.wnd, &wr);
    // Overlaps the parent's edge and starts one frame width above the item, which puts the
    // sub-menu's first row level with it.
    open_level(it.sub, wr.right - kFrame, sr.top - kFrame, &wr, false, 0);
    // open_level may have added nothing. Adding a level may also move the vector's elements, so lv
    // is not used from here on.
    if (g_t.levels.size() > static_cast<size_t>(level) + 1)
      select_item(g_t.levels.size() - 1, step_item(g_t.levels.back().menu, -1, 1));
    return;
  }
  finish(static_cast<UINT>(it.id), g_t.sys_levels);
}

/* A letter: the item of the deepest level (or of the bar) with that "&"
** letter; several such items are selected in turn. */
void mnemonic(unsigned char ch) {
  unsigned char want = upper_1252(ch);
  if (g_t.levels.empty()) {
    Window* w = bar_window();
    Menu* m = w ? menu_of(w->menu) : nullptr;
    if (!m) return;
    for (const BarItem& b : bar_layout(w))
      if (mnemonic_letter(m->items[static_cast<size_t>(b.index)].text.c_str()) == want) {
        choose(-1, b.index);
        return;
      }
    MessageBeep(0);
    return;
  }
  size_t level = g_t.levels.size() - 1;
  Level& lv = g_t.levels[level];
  Menu* m = menu_of(lv.menu);
  std::vector<int> hits;
  for (size_t i = 0; m && i < m->items.size(); ++i)
    if (selectable(m->items[i]) && mnemonic_letter(m->items[i].text.c_str()) == want) hits.push_back(static_cast<int>(i));
  if (hits.empty()) {
    MessageBeep(0);
    return;
  }
  if (hits.size() == 1) {
    choose(static_cast<int>(level), hits[0]);
    return;
  }
  // hits is ascending, so this finds the next match after the selection. With hits 1, 4 and 6, a
  // selection of 4 goes to 6, 6 wraps to 1 and -1 starts at 1. Nothing is chosen yet; that takes
  // Return.
  auto next = std::upper_bound(hits.begin(), hits.end(), lv.sel);
  select_item(level, next == hits.end() ? hits[0] : *next);
}

/* ---------------------------------------------------------------- keys and the mouse */

void on_key(UINT vk, LPARAM lp) {
  if (vk == VK_MENU) {
    // Bit 30 marks the repeats of a held key. Without the test an Alt still held from opening the
    // menu would close it again.
    if (!(lp & (1 << 30))) g_t.done = true;
    return;
  }
  if (vk == VK_F10) {
    g_t.done = true;
    return;
  }
  size_t n = g_t.levels.size();
  switch (vk) {
    case VK_ESCAPE:
      // Esc goes back one step. A sub-menu closes alone, the last pop-up under a bar leaves the
      // bar item selected, and Esc on the bar or on the last level without a bar ends the
      // tracking.
      if (n > 1 || (n == 1 && (g_t.popup_only || !g_t.barwnd))) {
        close_levels_from(n - 1);
        if (g_t.levels.empty()) g_t.done = true;
      } else if (n == 1) {
        close_levels_from(0);
        g_t.bar_open = false;
        redraw_bar();
      } else {
        g_t.done = true;
      }
      return;
    case VK_UP:
    case VK_DOWN: {
      int d = vk == VK_DOWN ? 1 : -1;
      if (n == 0) {
        if (g_t.barwnd && g_t.bar_sel != kNone) choose(-1, g_t.bar_sel);
        return;
      }
      Level& lv = g_t.levels.back();
      select_item(n - 1, step_item(lv.menu, lv.sel, d));
      return;
    }
    case VK_LEFT:
      if (n > 1) {
        // The parent keeps its selection, so Right can open the same sub-menu again.
        close_levels_from(n - 1);
      } else if (g_t.barwnd) {
        move_bar(-1);
      }
      return;
    case VK_RIGHT:
      if (n > 0) {
        Level& lv = g_t.levels.back();
        Menu* m = menu_of(lv.menu);
        // Right opens only a usable sub-menu. Otherwise it moves on along the bar, even from a
        // deeper level, and that closes them all.
        if (m && lv.sel >= 0 && m->items[static_cast<size_t>(lv.sel)].sub &&
            usable(m->items[static_cast<size_t>(lv.sel)])) {
          choose(static_cast<int>(n - 1), lv.sel);
          return;
        }
      }
      if (g_t.barwnd) move_bar(1);
      return;
    case VK_RETURN:
      if (n > 0) {
        if (g_t.levels.back().sel >= 0) choose(static_cast<int>(n - 1), g_t.levels.back().sel);
      } else if (g_t.barwnd && g_t.bar_sel != kNone) {
        choose(-1, g_t.bar_sel);
      }
      return;
    default: return;
  }
}

/* Where a screen point lies: level index and item (item -1 on the frame),
** or level -1 with the bar position (kNone when outside everything). */
void hit(POINT p, int* level, int* item) {
  // Deepest first, because a sub-menu overlaps the edge of its parent and lies over it.
  for (int k = static_cast<int>(g_t.levels.size()) - 1; k >= 0; --k) {
    const Level& lv = g_t.levels[static_cast<size_t>(k)];
    RECT wr;
    if (!GetWindowRect(lv.wnd, &wr) || !PtInRect(&wr, p)) continue;
    *level = k;
    *item = -1;
    // The pop-up's edge is painted inside its client area and there is no other frame, so window
    // and client coordinates are the same.
    POINT c{p.x - wr.left, p.y - wr.top};
    for (size_t i = 0; i < lv.rects.size(); ++i)
      if (PtInRect(&lv.rects[i], c)) *item = static_cast<int>(i);
    return;
  }
  *level = -1;
  *item = kNone;
  Window* w = bar_window();
  if (!w) return;
  POINT o = window_origin_screen(w->h);
  POINT c{p.x - o.x, p.y - o.y};
  for (const BarItem& b : bar_layout(w))
    if (PtInRect(&b.r, c)) *item = b.index;
  // kSys is -1, the same value that marks a pop-up's frame; callers must look at level first to
  // tell them apart.
  if (*item == kNone && nc_hittest(w, p) == HTSYSMENU && (w->style & WS_SYSMENU)) *item = kSys;
}

void on_mouse(UINT msg, POINT p) {
  int level, item;
  hit(p, &level, &item);
  bool down = msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN || msg == WM_MBUTTONDOWN || msg == WM_LBUTTONDBLCLK ||
              msg == WM_RBUTTONDBLCLK || msg == WM_NCLBUTTONDOWN || msg == WM_NCRBUTTONDOWN || msg == WM_NCLBUTTONDBLCLK;
  bool up = msg == WM_LBUTTONUP || msg == WM_RBUTTONUP || msg == WM_MBUTTONUP || msg == WM_NCLBUTTONUP ||
            msg == WM_NCRBUTTONUP;
  // In a menu tracked without a bar, releasing the right button chooses only with TPM_RIGHTBUTTON.
  // The right press still selects.
  if (up && (msg == WM_RBUTTONUP || msg == WM_NCRBUTTONUP) && !(g_t.tpm & TPM_RIGHTBUTTON) && g_t.popup_only) up = false;
  if (level >= 0) {
    if (down) g_t.armed = true;
    if (item >= 0) {
      Menu* m = menu_of(g_t.levels[static_cast<size_t>(level)].menu);
      bool sep = m && !selectable(m->items[static_cast<size_t>(item)]);
      if (sep) return;
      // A release chooses only after a press, so a click as well as press, drag and release work.
      // A press or move onto an item only selects it and opens its sub-menu. On a grey item choose
      // does nothing and the menu stays open.
      if (up && g_t.armed) {
        choose(level, item);
      } else if (down || g_t.levels[static_cast<size_t>(level)].sel != item) {
        select_item(static_cast<size_t>(level), item);
        if (m->items[static_cast<size_t>(item)].sub && usable(m->items[static_cast<size_t>(item)]))
          choose(level, item);
      }
    }
    return;
  }
  if (item != kNone) {
    if (down) {
      g_t.armed = true;
      // A second press on the bar item whose pop-up is open closes the whole menu.
      if (g_t.bar_sel == item && g_t.bar_open) g_t.done = true;
      else set_bar(item, true, false);
    } else if (!up && item != g_t.bar_sel && (g_t.bar_open || g_t.armed)) {
      // Moving along the bar opens each item passed, once a pop-up is open or a button has been
      // pressed. Over a bar merely selected by the keyboard, moving changes nothing.
      set_bar(item, true, false);
    } else if (up && item >= 0) {
      Window* w = bar_window();
      Menu* m = w ? menu_of(w->menu) : nullptr;
      // A command placed directly on the bar runs when the button comes up. An item with a
      // sub-menu keeps its pop-up open on release.
      if (m && !m->items[static_cast<size_t>(item)].sub && usable(m->items[static_cast<size_t>(item)]) && g_t.armed)
        finish(static_cast<UINT>(m->items[static_cast<size_t>(item)].id), false);
    }
    return;
  }
  // The press is used up by closing the menu; it is not passed on to the window under it.
  if (down) g_t.done = true;
}

bool is_mouse(UINT m) {
  // The wheel message lies inside the first range but is no menu input, so run_loop dispatches it
  // like other messages.
  return (m >= WM_MOUSEFIRST && m <= WM_MOUSELAST && m != WM_MOUSEWHEEL) || (m >= WM_NCMOUSEMOVE && m <= WM_NCMBUTTONDBLCLK);
}

/* The loop: until done, menu input goes to the menu, everything else is
** dispatched. */
void run_loop() {
  HWND keep_capture = GetCapture();
  // With the capture the owner's queue also gets moves and presses over other windows, which the
  // loop needs to see. The former holder gets it back at the end.
  if (IsWindow(g_t.owner)) SetCapture(g_t.owner);
  while (!g_t.done) {
    if (!IsWindow(g_t.owner)) break;
    MSG m;
    if (!PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
      WaitMessage();
      continue;
    }
    if (m.message == WM_QUIT) {
      // Taken from the queue here but meant for the program's outer loop, so it is posted again;
      // otherwise that loop would miss it.
      PostQuitMessage(static_cast<int>(m.wParam));
      break;
    }
    if (m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN) {
      // Turns the key into WM_CHAR or WM_SYSCHAR, which a later round passes to mnemonic.
      TranslateMessage(&m);
      on_key(static_cast<UINT>(m.wParam), m.lParam);
    } else if (m.message == WM_CHAR || m.message == WM_SYSCHAR) {
      // Space and the control characters, such as those from Return and Esc, are no mnemonics;
      // those keys were already handled as key presses.
      if (m.wParam > ' ') mnemonic(static_cast<unsigned char>(m.wParam));
    } else if (m.message == WM_KEYUP || m.message == WM_SYSKEYUP) {
      /* taken */
    } else if (is_mouse(m.message)) {
      on_mouse(m.message, m.pt);
    } else {
      TranslateMessage(&m);
      DispatchMessageA(&m);
    }
  }
  // Capture that a handler has meanwhile given to another window is left there.
  if (GetCapture() == g_t.owner) {
    if (keep_capture && IsWindow(keep_capture)) SetCapture(keep_capture);
    else ReleaseCapture();
  }
}

/* Runs a whole tracking from its prepared state; returns the chosen id. */
UINT track(bool popup_only) {
  g_t.on = true;
  g_t.popup_only = popup_only;
  // A button already held when the menu opens counts as the press, so letting go over an item
  // chooses it.
  g_t.armed = g_t.armed || (async_state()[VK_LBUTTON] & 0x80) || (async_state()[VK_RBUTTON] & 0x80);
  notify(WM_ENTERMENULOOP, popup_only ? TRUE : FALSE, 0);
  run_loop();
  close_levels_from(0);
  // Copied and reset before the closing messages go out, so their handlers find no tracking
  // running and may start another without its state being overwritten here.
  Track t = g_t;
  g_t = Track{};
  if (Window* w = t.barwnd ? win_of(t.barwnd) : nullptr) {
    w->nc_dirty = true;
    paint_nonclient(w);
  }
  if (t.temp_sys) DestroyMenu(t.temp_sys);
  if (!(t.tpm & TPM_NONOTIFY) && IsWindow(t.owner)) {
    SendMessageA(t.owner, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    SendMessageA(t.owner, WM_EXITMENULOOP, popup_only ? TRUE : FALSE, 0);
  }
  // Posted, so the command runs only after this call has returned. A result of 0 means nothing was
  // chosen, hence an item with id 0 sends no command.
  if (t.result && !(t.tpm & TPM_RETURNCMD) && IsWindow(t.owner))
    PostMessageA(t.owner, t.result_sys ? WM_SYSCOMMAND : WM_COMMAND, t.result, 0);
  return t.result;
}

void start_state(HWND owner, UINT tpm) {
  g_t = Track{};
  g_t.owner = owner;
  g_t.tpm = tpm;
}

}  // namespace

/* ---------------------------------------------------------------- the window layer's side */

HMENU default_system_menu(HWND h) {
  HMENU m = new_menu(true);
  Menu* mm = menu_of(m);
  mm->system = true;
  auto add = [&](UINT flags, UINT_PTR id, const char* utf8) {
    // The converted string is a temporary that lives to the end of this statement, which is enough
    // because make_item copies it.
    mm->items.push_back(make_item(flags, id, utf8 ? utf8_to_ansi(utf8).c_str() : nullptr));
  };
  add(0, SC_RESTORE, "&Wiederherstellen");
  add(0, SC_MOVE, "Ver&schieben");
  add(0, SC_SIZE, "&Größe ändern");
  add(0, SC_MINIMIZE, "Mi&nimieren");
  add(0, SC_MAXIMIZE, "Ma&ximieren");
  add(MF_SEPARATOR, 0, nullptr);
  add(0, SC_CLOSE, "&Schließen\tAlt+F4");
  if (Window* w = win_of(h)) refresh_system_menu(w, m);
  return m;
}

void draw_menu_bar(Window* w, HDC dc, const RECT& bar) {
  FillRect(dc, &bar, syscolor_brush(COLOR_MENU));
  Menu* m = menu_of(w->menu);
  if (!m) return;
  HGDIOBJ of = SelectObject(dc, menu_font());
  bool ours = g_t.on && g_t.barwnd == w->h;
  for (const BarItem& b : bar_layout(w)) {
    const MenuItem& it = m->items[static_cast<size_t>(b.index)];
    RECT r = b.r;
    bool sel = ours && g_t.bar_sel == b.index;
    if (sel) {
      RECT e = r;
      // An open item looks pressed in, its text shifted by one pixel; one that is only selected
      // looks raised.
      DrawEdge(dc, &e, g_t.bar_open ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
      if (g_t.bar_open) OffsetRect(&r, 1, 1);
    }
    draw_text_item(dc, label_of(it.text), r, DT_SINGLELINE | DT_VCENTER | DT_CENTER, !usable(it), false);
  }
  SelectObject(dc, of);
}

bool menu_tracking() { return g_t.on; }

/* SC_KEYMENU: Alt or F10 alone (lp 0), Alt with a letter (lp the letter),
** Alt+Space (the system menu). */
void menu_key_command(HWND h, LPARAM lp) {
  Window* w = win_of(h);
  if (!w || g_t.on || !visible(h)) return;
  if (lp == ' ') {
    if (!(w->style & WS_SYSMENU)) return;
    start_state(h, 0);
    g_t.sys_levels = true;
    notify(WM_INITMENU, reinterpret_cast<WPARAM>(system_menu_for(w)), 0);
    POINT o = system_menu_origin(w);
    open_level(system_menu_for(w), o.x, o.y, nullptr, true, 0);
    if (g_t.levels.empty()) {
      g_t = Track{};
      return;
    }
    select_item(0, step_item(g_t.levels[0].menu, -1, 1));
    track(true);
    return;
  }
  if (!menu_of(w->menu) || bar_stops(w).empty() || (w->style & WS_CHILD)) return;
  start_state(h, 0);
  g_t.barwnd = h;
  notify(WM_INITMENU, reinterpret_cast<WPARAM>(w->menu), 0);
  // Measured after WM_INITMENU, whose handler may have changed the items.
  std::vector<BarItem> items = bar_layout(win_of(h));
  if (items.empty()) {
    g_t = Track{};
    return;
  }
  // Set here and not left to track, because draw_menu_bar marks the selected item only while on is
  // true.
  g_t.on = true;
  if (lp) {
    g_t.bar_sel = items[0].index;
    mnemonic(static_cast<unsigned char>(lp));
    // The letter opened nothing and chose nothing, so no tracking starts. If it chose a command,
    // done is already set and track posts it without waiting for input.
    if (!g_t.bar_open && !g_t.done) {
      g_t = Track{};
      redraw_bar();
      return;
    }
  } else {
    set_bar(items[0].index, false, false);
  }
  track(false);
}

/* SC_MOUSEMENU: a press on the bar (or on the system menu's icon) at the
** screen point p. */
void menu_mouse_command(HWND h, POINT p) {
  Window* w = win_of(h);
  if (!w || g_t.on) return;
  start_state(h, 0);
  // Without a bar this stays null and hit finds nothing outside the levels. The icon is therefore
  // tested separately below, and the system menu runs as a lone pop-up.
  g_t.barwnd = menu_of(w->menu) ? h : nullptr;
  g_t.armed = true;
  g_t.on = true;
  int level, item;
  hit(p, &level, &item);
  if (item == kNone && nc_hittest(w, p) == HTSYSMENU) item = kSys;
  if (item == kNone) {
    g_t = Track{};
    return;
  }
  notify(WM_INITMENU, reinterpret_cast<WPARAM>(item == kSys ? system_menu_for(w) : w->menu), 0);
  if (item == kSys && !g_t.barwnd) {
    g_t.sys_levels = true;
    POINT o = system_menu_origin(w);
    open_level(system_menu_for(w), o.x, o.y, nullptr, true, 0);
    track(true);
    return;
  }
  set_bar(item, true, false);
  if (item >= 0 && !g_t.bar_open) {
    /* A command item on the bar itself runs when the button comes up on it. */
  }
  track(false);
}

/* The items of a menu for the dump, sub-menus indented below their item. */
static void dump_items(HMENU h, int depth, int sel, std::string& out) {
  Menu* m = menu_of(h);
  // The depth limit ends the recursion for a menu that contains itself.
  if (!m || depth > 10) return;
  std::string pad(2 * depth + 2, ' ');
  for (size_t i = 0; i < m->items.size(); ++i) {
    const MenuItem& it = m->items[i];
    if (!selectable(it)) {
      out += pad + "-\n";
      continue;
    }
    out += pad + std::to_string(it.sub ? -1 : static_cast<long>(it.id)) + " " + dump_quoted(it.text);
    if (it.flags & MF_GRAYED) out += " grayed";
    if (it.flags & MF_CHECKED) out += " checked";
    if (it.pictures) out += " pictures";
    if (static_cast<int>(i) == sel) out += " selected";
    out += "\n";
    if (it.sub) dump_items(it.sub, depth + 1, -1, out);
  }
}

std::string menu_dump(HMENU h) {
  std::string out;
  int sel = kNone;
  for (HWND t : toplevels()) {
    Window* w = win_of(t);
    if (g_t.on && w && w->menu == h && g_t.barwnd == t) sel = g_t.bar_sel;
  }
  dump_items(h, 0, sel, out);
  return out;
}

std::string popup_menu_dump(HWND h) {
  for (const Level& lv : g_t.levels) {
    if (lv.wnd != h) continue;
    std::string out = "  popup\n";
    Menu* m = menu_of(lv.menu);
    for (size_t i = 0; m && i < m->items.size(); ++i) {
      const MenuItem& it = m->items[i];
      if (!selectable(it)) {
        out += "    -\n";
        continue;
      }
      out += "    " + std::to_string(it.sub ? -1 : static_cast<long>(it.id)) + " " + dump_quoted(it.text);
      if (it.flags & MF_GRAYED) out += " grayed";
      if (it.flags & MF_CHECKED) out += " checked";
      if (static_cast<int>(i) == lv.sel) out += " selected";
      out += "\n";
    }
    return out;
  }
  return {};
}

/* ---------------------------------------------------------------- the text view */

static MenuLine menu_line(const MenuItem& it, const RECT& r) {
  MenuLine l;
  l.text = it.text;
  l.separator = !selectable(it);
  l.grayed = !usable(it) && !l.separator;
  l.checked = (it.flags & MF_CHECKED) != 0;
  l.popup = it.sub != nullptr;
  l.rect = r;
  return l;
}

std::vector<MenuLine> menu_bar_lines(HWND h, int* selected) {
  std::vector<MenuLine> out;
  if (selected) *selected = -1;
  Window* w = win_of(h);
  Menu* m = w ? menu_of(w->menu) : nullptr;
  if (!m) return out;
  const bool ours = g_t.on && g_t.barwnd == h;
  for (const BarItem& b : bar_layout(w)) {
    // Counts lines of the result, not menu positions, because the bar leaves separators out.
    if (ours && g_t.bar_sel == b.index && selected) *selected = static_cast<int>(out.size());
    out.push_back(menu_line(m->items[static_cast<size_t>(b.index)], b.r));
  }
  return out;
}

bool popup_menu_lines(HWND h, std::vector<MenuLine>* out, int* selected) {
  for (const Level& lv : g_t.levels) {
    if (lv.wnd != h) continue;
    Menu* m = menu_of(lv.menu);
    if (out) {
      out->clear();
      // Separators are included here, so the level's selection also fits as an index into the
      // lines.
      for (size_t i = 0; m && i < m->items.size() && i < lv.rects.size(); ++i)
        out->push_back(menu_line(m->items[i], lv.rects[i]));
    }
    if (selected) *selected = lv.sel;
    return true;
  }
  return false;
}

}  // namespace user

using namespace user;

/* ---------------------------------------------------------------- the interface */

HMENU CreateMenu() { return new_menu(false); }
HMENU CreatePopupMenu() { return new_menu(true); }
BOOL IsMenu(HMENU m) { return menu_of(m) != nullptr; }

BOOL DestroyMenu(HMENU h) {
  Menu* m = menu_of(h);
  if (!m) return FALSE;
  std::vector<HMENU> subs;
  for (auto& it : m->items)
    if (it.sub) subs.push_back(it.sub);
  // Erased before its sub-menus are destroyed, so a menu reached again from below is no longer
  // found and the recursion ends. The sub-menu handles had to be collected first, since the items
  // go with it.
  menus().erase(reinterpret_cast<uintptr_t>(h));
  for (HMENU s : subs) DestroyMenu(s);
  return TRUE;
}

BOOL AppendMenuA(HMENU h, UINT flags, UINT_PTR item, LPCSTR text) {
  Menu* m = menu_of(h);
  if (!m) return FALSE;
  if ((flags & MF_POPUP) && !menu_of(reinterpret_cast<HMENU>(item))) return FALSE;
  m->items.push_back(make_item(flags, item, text));
  menu_changed(h);
  return TRUE;
}

BOOL InsertMenuA(HMENU h, UINT pos, UINT flags, UINT_PTR item, LPCSTR text) {
  Menu* m = menu_of(h);
  if (!m) return FALSE;
  // Appends when the position or id is not found. A command id may be found in a sub-menu; owner
  // then points there and the new item goes in before it.
  size_t at = m->items.size();
  Menu* owner = m;
  if (pos != 0xFFFFFFFFu) {
    size_t idx;
    if (find_item(m, pos, flags, &owner, &idx)) at = idx;
  }
  owner->items.insert(owner->items.begin() + static_cast<long>(at), make_item(flags, item, text));
  menu_changed(h);
  return TRUE;
}

// Replaces the whole item: a check mark, grey state or pictures it had are lost unless flags give
// them again.
BOOL ModifyMenuA(HMENU h, UINT pos, UINT flags, UINT_PTR item, LPCSTR text) {
  MenuItem* it = find_item(menu_of(h), pos, flags, nullptr, nullptr);
  if (!it) return FALSE;
  *it = make_item(flags, item, text);
  menu_changed(h);
  return TRUE;
}

static BOOL remove_item(HMENU h, UINT pos, UINT flags, bool destroy_sub) {
  Menu* owner = nullptr;
  size_t idx = 0;
  MenuItem* it = find_item(menu_of(h), pos, flags, &owner, &idx);
  if (!it) return FALSE;
  // Read before the erase, which invalidates it. RemoveMenu leaves the sub-menu alive for the
  // caller, DeleteMenu destroys it.
  HMENU sub = it->sub;
  owner->items.erase(owner->items.begin() + static_cast<long>(idx));
  if (destroy_sub && sub) DestroyMenu(sub);
  menu_changed(h);
  return TRUE;
}
BOOL DeleteMenu(HMENU h, UINT pos, UINT flags) { return remove_item(h, pos, flags, true); }
BOOL RemoveMenu(HMENU h, UINT pos, UINT flags) { return remove_item(h, pos, flags, false); }

UINT EnableMenuItem(HMENU h, UINT item, UINT flags) {
  MenuItem* it = find_item(menu_of(h), item, flags, nullptr, nullptr);
  if (!it) return 0xFFFFFFFFu;
  // The old state is returned, 0 for an enabled item. A flags value with neither bit set enables
  // the item.
  UINT old = it->flags & (MF_GRAYED | MF_DISABLED);
  it->flags = (it->flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
  menu_changed(h);
  return old;
}
DWORD CheckMenuItem(HMENU h, UINT item, UINT flags) {
  MenuItem* it = find_item(menu_of(h), item, flags, nullptr, nullptr);
  if (!it) return 0xFFFFFFFFu;
  DWORD old = it->flags & MF_CHECKED;
  it->flags = (it->flags & ~MF_CHECKED) | (flags & MF_CHECKED);
  return old;
}
BOOL CheckMenuRadioItem(HMENU h, UINT first, UINT last, UINT check, UINT flags) {
  for (UINT i = first; i <= last; ++i) CheckMenuItem(h, i, (flags & MF_BYPOSITION) | (i == check ? UINT{MF_CHECKED} : 0u));
  return TRUE;
}
UINT GetMenuState(HMENU h, UINT item, UINT flags) {
  MenuItem* it = find_item(menu_of(h), item, flags, nullptr, nullptr);
  if (!it) return 0xFFFFFFFFu;
  // A sub-menu's item count goes into the second byte: flags of 0x10 and 5 items give 0x0510.
  if (it->sub) return (it->flags & 0xFF) | (static_cast<UINT>(GetMenuItemCount(it->sub)) << 8);
  return it->flags;
}
int GetMenuItemCount(HMENU h) {
  Menu* m = menu_of(h);
  return m ? static_cast<int>(m->items.size()) : -1;
}
UINT GetMenuItemID(HMENU h, int pos) {
  Menu* m = menu_of(h);
  if (!m || pos < 0 || pos >= static_cast<int>(m->items.size())) return 0xFFFFFFFFu;
  const MenuItem& it = m->items[static_cast<size_t>(pos)];
  return it.sub ? 0xFFFFFFFFu : static_cast<UINT>(it.id);
}
HMENU GetSubMenu(HMENU h, int pos) {
  Menu* m = menu_of(h);
  if (!m || pos < 0 || pos >= static_cast<int>(m->items.size())) return nullptr;
  return m->items[static_cast<size_t>(pos)].sub;
}
int GetMenuStringA(HMENU h, UINT item, LPSTR out, int size, UINT flags) {
  MenuItem* it = find_item(menu_of(h), item, flags, nullptr, nullptr);
  if (!it) return 0;
  int n = static_cast<int>(it->text.size());
  if (!out || size <= 0) return n;
  // Leaves room for the closing zero: a buffer of 4 takes 3 characters, and 3 is returned. A null
  // or empty buffer asks for the full length instead.
  n = std::min(n, size - 1);
  std::memcpy(out, it->text.data(), n);
  out[n] = 0;
  return n;
}
BOOL SetMenuItemBitmaps(HMENU h, UINT pos, UINT flags, HBITMAP unchecked, HBITMAP checked) {
  MenuItem* it = find_item(menu_of(h), pos, flags, nullptr, nullptr);
  if (!it) return FALSE;
  // One picture is enough to replace the check mark; two nulls bring it back.
  it->pictures = unchecked || checked;
  it->unchecked = unchecked;
  it->checked = checked;
  menu_changed(h);
  return TRUE;
}
LONG GetMenuCheckMarkDimensions() {
  return MAKELONG(GetSystemMetrics(SM_CXMENUCHECK), GetSystemMetrics(SM_CYMENUCHECK));
}

BOOL SetMenu(HWND h, HMENU m) {
  Window* w = win_of(h);
  if (!w || (w->style & WS_CHILD)) return FALSE;
  if (m && !menu_of(m)) return FALSE;
  w->menu = m;
  // SWP_FRAMECHANGED has the frame worked out again, since a bar that comes or goes changes the
  // client area. The former menu is not destroyed and stays with the caller.
  SetWindowPos(h, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  return TRUE;
}
HMENU GetMenu(HWND h) {
  Window* w = win_of(h);
  return w && !(w->style & WS_CHILD) ? w->menu : nullptr;
}
BOOL DrawMenuBar(HWND h) {
  Window* w = win_of(h);
  if (!w) return FALSE;
  w->nc_dirty = true;
  if (visible(h)) paint_nonclient(w);
  return TRUE;
}
HMENU GetSystemMenu(HWND h, BOOL revert) {
  Window* w = win_of(h);
  if (!w) return nullptr;
  if (revert) {
    // The changed menu is thrown away; the next request builds a fresh default one.
    if (w->sysmenu) DestroyMenu(w->sysmenu);
    w->sysmenu = nullptr;
    return nullptr;
  }
  if (!w->sysmenu) w->sysmenu = default_system_menu(h);
  return w->sysmenu;
}
BOOL HiliteMenuItem(HWND, HMENU h, UINT item, UINT flags) {
  MenuItem* it = find_item(menu_of(h), item, flags, nullptr, nullptr);
  if (!it) return FALSE;
  it->flags = (it->flags & ~MF_HILITE) | (flags & MF_HILITE);
  return TRUE;
}

namespace {

/* The built-in tracking of a pop-up menu (TrackPopupMenu). */
BOOL track_popup(HMENU m, UINT flags, int x, int y, HWND owner) {
  if (g_t.on || !IsWindow(owner)) return FALSE;
  start_state(owner, flags);
  g_t.on = true;
  notify(WM_INITMENU, reinterpret_cast<WPARAM>(m), 0);
  open_level(m, x, y, nullptr, true, flags);
  if (g_t.levels.empty()) {
    g_t = Track{};
    return FALSE;
  }
  UINT r = track(true);
  // With TPM_RETURNCMD the result is the chosen id, or 0 when the menu was left. Otherwise TRUE
  // only says that it was shown.
  return (flags & TPM_RETURNCMD) ? static_cast<BOOL>(r) : TRUE;
}

}  // namespace

MenuTracker menu_tracker_defaults() { return {track_popup}; }

// TrackPopupMenu calls through this variable, so the built-in tracking can be replaced, and
// menu_tracker_defaults gives it back.
MenuTracker menu_tracker = menu_tracker_defaults();

BOOL TrackPopupMenu(HMENU m, UINT flags, int x, int y, int, HWND owner, const RECT*) {
  if (!menu_of(m)) return FALSE;
  return menu_tracker.track(m, flags, x, y, owner);
}

BOOL EndMenu() {
  if (!g_t.on) return FALSE;
  // Takes effect when run_loop next tests done, that is once the handler making this call has
  // returned.
  g_t.done = true;
  return TRUE;
}

/* ---------------------------------------------------------------- accelerator tables */

struct HACCEL__ {
  std::vector<ACCEL> entries;
};

HACCEL CreateAcceleratorTableA(const ACCEL* entries, int n) {
  if (!entries || n <= 0) return nullptr;
  auto* t = new HACCEL__;
  t->entries.assign(entries, entries + n);
  return t;
}

BOOL DestroyAcceleratorTable(HACCEL t) {
  delete t;
  return t != nullptr;
}

int TranslateAcceleratorA(HWND h, HACCEL t, MSG* m) {
  if (!t || !m || !IsWindow(h)) return 0;
  bool key = m->message == WM_KEYDOWN || m->message == WM_SYSKEYDOWN;
  bool chr = m->message == WM_CHAR || m->message == WM_SYSCHAR;
  if (!key && !chr) return 0;
  bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0, alt = GetKeyState(VK_MENU) < 0;
  for (const ACCEL& a : t->entries) {
    if (a.fVirt & FVIRTKEY) {
      if (!key || a.key != m->wParam) continue;
      // Modifiers must match exactly: an entry for Ctrl+S is not hit by Ctrl+Shift+S.
      if (((a.fVirt & FSHIFT) != 0) != shift || ((a.fVirt & FCONTROL) != 0) != ctrl || ((a.fVirt & FALT) != 0) != alt)
        continue;
    } else {
      if (!chr || a.key != (m->wParam & 0xFF)) continue;
      // Only Alt is compared for a character entry, as Shift and Ctrl have already shaped the
      // character itself.
      if (((a.fVirt & FALT) != 0) != alt) continue;
    }
    // The first matching entry wins. The 1 in the high word marks the command as coming from an
    // accelerator; the return value tells the caller that the message is used up.
    SendMessageA(h, WM_COMMAND, MAKEWPARAM(a.cmd, 1), 0);
    return 1;
  }
  return 0;
}

}  // namespace win
