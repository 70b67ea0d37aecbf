/*
** System values: metrics, colours, cursors and icons, menu contents, and the
** few shell and system queries of the original platform.
**
** Metrics and colours are those of the classic look at 96 dpi. Cursors are
** shared system shapes (drawn here as ARGB images; a display with native
** pointers uses its own for the known shape names) and the system's own
** cursor resources ("dragcurs", "rec_cur1".."rec_cur3").
**
** Menus keep their items (text, id, flags, sub-menu) so that programs can
** build and change them; the menu bar area shows the item texts. Tracking
** pop-up menus is a later addition that plugs in through set_menu_tracker.
*/
#include <cairo.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <strings.h>
#include <vector>

#include "platform/display.h"
#include "platform/gdi/gdi_internal.h"
#include "platform/kernel.h"
#include "platform/user/user_internal.h"

namespace win {
namespace user {

namespace {

// A row's place is its COLOR_ index, so rows must not be reordered: GetSysColor(1) reads the
// second row, RGB(0, 128, 128). SetSysColors overwrites entries at run time.
COLORREF g_colors[COLOR_COUNT] = {
    RGB(192, 192, 192),  // scrollbar
    RGB(0, 128, 128),    // background (desktop)
    RGB(0, 0, 128),      // active caption
    RGB(128, 128, 128),  // inactive caption
    RGB(192, 192, 192),  // menu
    RGB(255, 255, 255),  // window
    RGB(0, 0, 0),        // window frame
    RGB(0, 0, 0),        // menu text
    RGB(0, 0, 0),        // window text
    RGB(255, 255, 255),  // caption text
    RGB(192, 192, 192),  // active border
    RGB(192, 192, 192),  // inactive border
    RGB(128, 128, 128),  // app workspace
    RGB(0, 0, 128),      // highlight
    RGB(255, 255, 255),  // highlight text
    RGB(192, 192, 192),  // button face
    RGB(128, 128, 128),  // button shadow
    RGB(128, 128, 128),  // grey text
    RGB(0, 0, 0),        // button text
    RGB(192, 192, 192),  // inactive caption text
    RGB(255, 255, 255),  // button highlight
    RGB(64, 64, 64),     // 3D dark shadow
    RGB(223, 223, 223),  // 3D light
    RGB(0, 0, 0),        // info text
    RGB(255, 255, 225),  // info background
    RGB(192, 192, 192),  // (25, unused)
    RGB(0, 0, 255),      // hot light
    RGB(16, 132, 208),   // gradient active caption
    RGB(192, 192, 192),  // gradient inactive caption
};
// Null until syscolor_brush is first asked for that index; from then on the handle stays the same,
// even when the colour changes.
HBRUSH g_brushes[COLOR_COUNT];

/* ---------------------------------------------------------------- cursor images */

struct Shape {
  // Both the key in shared_cursors and the word draw_shape chooses the picture by.
  const char* name;
  // The number a program passes in place of a name; system_cursor compares against it.
  unsigned id;
  // The hot spot, in pixels from the top left of the 32 by 32 image.
  int hx, hy;
};
// A name for which draw_shape has no branch of its own, such as "hand" or "help", gets the plain
// arrow but keeps the hot spot given here.
const Shape kShapes[] = {
    {"arrow", 32512, 0, 0},  {"ibeam", 32513, 8, 8},    {"wait", 32514, 8, 8},
    {"cross", 32515, 8, 8},  {"uparrow", 32516, 8, 0},  {"size", 32640, 8, 8},
    {"icon", 32641, 8, 8},   {"sizenwse", 32642, 8, 8}, {"sizenesw", 32643, 8, 8},
    {"sizewe", 32644, 8, 8}, {"sizens", 32645, 8, 8},   {"sizeall", 32646, 8, 8},
    {"no", 32648, 8, 8},     {"hand", 32649, 5, 0},     {"appstarting", 32650, 0, 0},
    {"help", 32651, 0, 0},
};

// Only lays the path, with its tip at (x, y); the caller fills and strokes it. At scale 1 it spans
// 11 by 18 pixels.
void arrow_path(cairo_t* cr, double x, double y, double s) {
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, x, y + 16 * s);
  cairo_line_to(cr, x + 4 * s, y + 12 * s);
  cairo_line_to(cr, x + 7 * s, y + 18 * s);
  cairo_line_to(cr, x + 9 * s, y + 17 * s);
  cairo_line_to(cr, x + 6 * s, y + 11 * s);
  cairo_line_to(cr, x + 11 * s, y + 11 * s);
  cairo_close_path(cr);
}

// Chooses the picture by name; whatever matches no branch ends in the arrow, which the drag and
// recording cursors extend. The surface is handed to the caller without being destroyed here.
cairo_surface_t* draw_shape(const std::string& name) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 32, 32);
  cairo_t* cr = cairo_create(s);
  // Without antialiasing the pixels are either fully drawn or left transparent, which gives the
  // small shapes hard edges.
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_set_line_width(cr, 1);
  auto outline = [&] {
    cairo_set_source_rgb(cr, 1, 1, 1);
    // The fill has to preserve the path, because the black outline is stroked along the same one;
    // the stroke then clears it for the next figure.
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_stroke(cr);
  };
  auto line = [&](double x0, double y0, double x1, double y1) {
    // The half pixel puts a line of width 1 on pixel centres: x 8 fills column 8 instead of
    // straddling columns 7 and 8.
    cairo_move_to(cr, x0 + 0.5, y0 + 0.5);
    cairo_line_to(cr, x1 + 0.5, y1 + 0.5);
  };
  if (name == "ibeam") {
    line(5, 0, 11, 0); line(8, 0, 8, 16); line(5, 16, 11, 16);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_stroke(cr);
  } else if (name == "cross") {
    line(8, 0, 8, 16); line(0, 8, 16, 8);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_stroke(cr);
  } else if (name == "wait") {
    cairo_move_to(cr, 2.5, 0.5); cairo_line_to(cr, 14.5, 0.5); cairo_line_to(cr, 8.5, 8.5);
    cairo_line_to(cr, 14.5, 16.5); cairo_line_to(cr, 2.5, 16.5); cairo_line_to(cr, 8.5, 8.5);
    cairo_close_path(cr);
    outline();
  } else if (name.rfind("size", 0) == 0) {
    // One branch serves every name beginning with "size"; "size" and "sizeall" pass both of the
    // first two tests and so become a cross.
    cairo_set_source_rgb(cr, 0, 0, 0);
    if (name == "sizewe" || name == "size" || name == "sizeall") line(0, 8, 16, 8);
    if (name == "sizens" || name == "size" || name == "sizeall") line(8, 0, 8, 16);
    if (name == "sizenwse") line(1, 1, 15, 15);
    if (name == "sizenesw") line(15, 1, 1, 15);
    cairo_stroke(cr);
  } else if (name == "no") {
    cairo_arc(cr, 8.5, 8.5, 7, 0, 6.2832);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_stroke(cr);
    // The stroke before it emptied the path, so the slash starts a new one; the black source is
    // still set.
    line(3, 13, 13, 3);
    cairo_stroke(cr);
  } else {
    arrow_path(cr, 0.5, 0.5, 1);
    outline();
    if (name == "dragcurs") {
      cairo_rectangle(cr, 12.5, 18.5, 12, 8);
      outline();
    } else if (name.rfind("rec_cur", 0) == 0) {
      cairo_arc(cr, 20, 20, 5, 0, 6.2832);
      cairo_set_source_rgb(cr, 0.8, 0, 0);
      cairo_fill(cr);
      // The last digit of the name says how many squares to draw: "rec_cur2" gives two, at x 16
      // and 19, each 2 wide with a pixel between them. At most three are drawn, whatever the last
      // character is.
      int n = name.back() - '0';
      for (int i = 0; i < n && i < 3; ++i) {
        cairo_rectangle(cr, 16 + 3 * i, 28, 2, 2);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_fill(cr);
      }
    } else if (name == "uparrow") {
      /* The arrow stands for the up arrow too; enough for a pointer. */
    }
  }
  cairo_destroy(cr);
  cairo_surface_flush(s);
  return s;
}

// Drawn shapes are stored under their plain name, registered resources under "res:" and the name,
// so the two can share a name without colliding.
std::map<std::string, HCURSOR>& shared_cursors() {
  static std::map<std::string, HCURSOR> m;
  return m;
}

// Draws a shape on first use and returns that same handle ever after, so hx and hy count only in
// the first call for a name. The leading "*" in the icon's shape name is taken off again by
// cursor_shape_name.
HCURSOR shared(const std::string& name, int hx, int hy) {
  auto& m = shared_cursors();
  auto it = m.find(name);
  if (it != m.end()) return it->second;
  HCURSOR c = gdi::make_icon(draw_shape(name), hx, hy, false, ("*" + name).c_str());
  m[name] = c;
  return c;
}

/* ---------------------------------------------------------------- menus */

struct MenuItem {
  // State and type bits only; make_item strips the bits that merely tell a call what to do.
  UINT flags = 0;
  // The command id; stays 0 for an item that opens a sub-menu.
  UINT_PTR id = 0;
  // A handle, not a pointer: it is looked up through menu_of at each use, so a sub-menu destroyed
  // elsewhere is noticed as missing.
  HMENU sub = nullptr;
  // In the ANSI code page; a tab separates the label from the shortcut text.
  std::string text;
};
struct Menu {
  bool popup = false;
  bool system = false;
  std::vector<MenuItem> items;
};
// Owns all menus. The key is the handle's value, and each Menu is allocated separately, so
// pointers from menu_of stay good while other menus are added and end when their own entry is
// erased.
std::map<uintptr_t, std::unique_ptr<Menu>>& menus() {
  static std::map<uintptr_t, std::unique_ptr<Menu>> m;
  return m;
}
// Raised by 4 before each use, so the first handle is 0x3000004. Numbers are not given out again,
// so the handle of a destroyed menu does not come to mean a new one.
uintptr_t next_menu = 0x3000000;
// While this is null, TrackPopupMenu returns FALSE.
MenuTracker g_tracker = nullptr;
// While this is null, draw_menu_bar paints the bar itself.
MenuBarPainter g_bar_painter = nullptr;

// Looks the value up without following it as a pointer, so null, stale and made-up handles all
// give nullptr.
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
  // A position counts within this menu alone; sub-menus are not searched. owner and index are
  // written only when an item is found, so callers may preset them.
  if (flags & MF_BYPOSITION) {
    if (pos >= m->items.size()) return nullptr;
    if (owner) *owner = m;
    if (index) *index = pos;
    return &m->items[pos];
  }
  // By command id the search goes depth first in item order and the first match wins. An item with
  // a sub-menu is never matched itself, only searched, and owner then names the menu that really
  // holds the item.
  for (size_t i = 0; i < m->items.size(); ++i) {
    MenuItem& it = m->items[i];
    if (!it.sub && it.id == pos) {
      if (owner) *owner = m;
      if (index) *index = i;
      return &it;
    }
    if (it.sub)
      if (MenuItem* r = find_item(menu_of(it.sub), pos, flags, owner, index)) return r;
  }
  return nullptr;
}

MenuItem make_item(UINT flags, UINT_PTR item, LPCSTR text) {
  MenuItem it;
  // These bits belong to the call (how to find the item, what to do with it) and would otherwise
  // show up later in the result of GetMenuState.
  it.flags = flags & ~(MF_BYPOSITION | MF_APPEND | MF_CHANGE | MF_DELETE | MF_REMOVE);
  // The same argument carries either a sub-menu handle or a command id; MF_POPUP decides which.
  if (flags & MF_POPUP) it.sub = reinterpret_cast<HMENU>(item);
  else it.id = item;
  // For a bitmap or owner-drawn item the text argument need not point to a string, so it must not
  // be read as one.
  if (!(flags & (MF_SEPARATOR | MF_BITMAP | MF_OWNERDRAW)) && text) it.text = text;
  return it;
}

// Marks the frame of each top-level window that has h as its menu bar or system menu. The handle
// of a sub-menu matches neither, and the built-in bar shows only the bar's own items.
void menu_changed(HMENU h) {
  for (HWND t : toplevels()) {
    Window* w = win_of(t);
    if (w && (w->menu == h || w->sysmenu == h)) w->nc_dirty = true;
  }
}

}  // namespace

// An index outside the table gives 0, which is black.
COLORREF syscolor(int i) { return (i >= 0 && i < COLOR_COUNT) ? g_colors[i] : 0; }

// Makes the brush on first use and keeps it for the life of the program. Every caller gets the
// same shared handle, and an index outside the table gives null.
HBRUSH syscolor_brush(int i) {
  if (i < 0 || i >= COLOR_COUNT) return nullptr;
  if (!g_brushes[i]) {
    g_brushes[i] = CreateSolidBrush(g_colors[i]);
    gdi::obj(g_brushes[i], gdi::K_BRUSH)->sys_color = i;
  }
  return g_brushes[i];
}

// The pointer is really a number, as MAKEINTRESOURCE forms it: 32513 finds "ibeam". A number
// missing from kShapes gives null.
HCURSOR system_cursor(LPCSTR id) {
  unsigned n = static_cast<unsigned>(reinterpret_cast<uintptr_t>(id));
  for (const Shape& s : kShapes)
    if (s.id == n) return shared(s.name, s.hx, s.hy);
  return nullptr;
}

void apply_cursor_for(HWND h, int hit, UINT mouse_msg) {
  Window* w = win_of(h);
  if (!w) return;
  switch (hit) {
    case HTCLIENT:
      // A class without a cursor leaves the current pointer alone, so the window may set its own.
      if (w->cls->cursor) SetCursor(w->cls->cursor);
      return;
    case HTLEFT:
    case HTRIGHT: SetCursor(system_cursor(IDC_SIZEWE)); return;
    case HTTOP:
    case HTBOTTOM: SetCursor(system_cursor(IDC_SIZENS)); return;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT: SetCursor(system_cursor(IDC_SIZENWSE)); return;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT: SetCursor(system_cursor(IDC_SIZENESW)); return;
    case HTERROR:
      // Only pressing the left or right button beeps; merely moving over such a window does not.
      if (mouse_msg == WM_LBUTTONDOWN || mouse_msg == WM_RBUTTONDOWN) MessageBeep(0);
      SetCursor(system_cursor(IDC_ARROW));
      return;
    default: SetCursor(system_cursor(IDC_ARROW)); return;
  }
}

// Grays each command by the window's state at the moment of the call. For a maximized, sizeable
// window with both boxes, Restore, Minimize and Close are available while Move, Size and Maximize
// are grayed. An unknown window still gets a menu.
HMENU default_system_menu(HWND h) {
  Window* w = win_of(h);
  HMENU m = new_menu(true);
  Menu* mm = menu_of(m);
  mm->system = true;
  auto add = [&](UINT flags, UINT_PTR id, const char* utf8) {
    // The converted text is a temporary that lives to the end of this statement; make_item has
    // copied it by then.
    mm->items.push_back(make_item(flags, id, utf8 ? utf8_to_ansi(utf8).c_str() : nullptr));
  };
  bool sizeable = w && (w->style & WS_THICKFRAME);
  bool minbox = w && (w->style & WS_MINIMIZEBOX), maxbox = w && (w->style & WS_MAXIMIZEBOX);
  bool min = w && w->minimized, max = w && w->maximized;
  add((min || max) ? 0u : UINT{MF_GRAYED}, SC_RESTORE, "&Wiederherstellen");
  add(max ? UINT{MF_GRAYED} : 0u, SC_MOVE, "Ver&schieben");
  add(sizeable && !min && !max ? 0u : UINT{MF_GRAYED}, SC_SIZE, "&Größe ändern");
  add(minbox && !min ? 0u : UINT{MF_GRAYED}, SC_MINIMIZE, "Mi&nimieren");
  add(maxbox && !max ? 0u : UINT{MF_GRAYED}, SC_MAXIMIZE, "Ma&ximieren");
  add(MF_SEPARATOR, 0, nullptr);
  add(0, SC_CLOSE, "&Schließen\tAlt+F4");
  return m;
}

// An installed painter takes over the whole bar, background included; otherwise the labels are
// drawn here from left to right.
void draw_menu_bar(Window* w, HDC dc, const RECT& bar) {
  if (g_bar_painter) {
    g_bar_painter(w->h, w->menu, dc, &bar);
    return;
  }
  FillRect(dc, &bar, syscolor_brush(COLOR_MENU));
  Menu* m = menu_of(w->menu);
  if (!m) return;
  // Created once and used for every later bar, so it must not be deleted here, only deselected
  // again at the end.
  static HFONT font = CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, VARIABLE_PITCH, "MS Sans Serif");
  HGDIOBJ of = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  int x = bar.left + 6;
  for (MenuItem& it : m->items) {
    if (it.flags & MF_SEPARATOR) continue;
    SetTextColor(dc, syscolor((it.flags & MF_GRAYED) ? COLOR_GRAYTEXT : COLOR_MENUTEXT));
    RECT r{x, bar.top + 1, bar.right, bar.bottom - 1};
    // Drops the shortcut text: "&Open\tCtrl+O" is drawn as "&Open". Without a tab, find gives npos
    // and the whole text stays.
    std::string t = it.text.substr(0, it.text.find('\t'));
    DrawTextA(dc, t.c_str(), static_cast<int>(t.size()), &r, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    // The label is measured in a separate rectangle, since DT_CALCRECT changes the one it is
    // given. A label 30 pixels wide at x 6 puts the next one at x 50.
    RECT calc{0, 0, 1000, 100};
    DrawTextA(dc, t.c_str(), static_cast<int>(t.size()), &calc, DT_SINGLELINE | DT_CALCRECT);
    x += calc.right + 14;
    if (x >= bar.right) break;
  }
  SelectObject(dc, of);
}

// Lists this menu's own items only. An item that opens a sub-menu shows -1 in place of an id, and
// an unknown handle gives an empty text.
std::string menu_dump(HMENU h) {
  Menu* m = menu_of(h);
  if (!m) return "";
  std::string out;
  for (MenuItem& it : m->items) {
    if (it.flags & MF_SEPARATOR) {
      out += "  -\n";
      continue;
    }
    out += "  " + std::to_string(it.sub ? -1 : static_cast<long>(it.id)) + " \"" + ansi_to_utf8(it.text) + "\"";
    if (it.flags & MF_GRAYED) out += " grayed";
    if (it.flags & MF_CHECKED) out += " checked";
    out += "\n";
  }
  return out;
}

}  // namespace user

using namespace user;

/* ---------------------------------------------------------------- metrics */

int GetSystemMetrics(int i) {
  // Comes before the display is asked for its size.
  ensure_started();
  int sw = display::screen_width(), sh = display::screen_height();
  switch (i) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN:
    case SM_CXVIRTUALSCREEN:
    // A maximized window is larger than the screen by a frame of 4 on each side: a width of 1024
    // gives 1032.
    case SM_CXMAXIMIZED: return i == SM_CXMAXIMIZED ? sw + 8 : sw;
    case SM_CYSCREEN:
    case SM_CYVIRTUALSCREEN: return sh;
    // The screen's height less one caption of 19.
    case SM_CYFULLSCREEN: return sh - 19;
    case SM_CYMAXIMIZED: return sh + 8;
    case SM_CXMAXTRACK: return sw + 12;
    case SM_CYMAXTRACK: return sh + 12;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL: return 16;
    case SM_CYCAPTION: return 19;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 3;
    case SM_CXFRAME:
    case SM_CYFRAME: return 4;
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
    case SM_CXICONSPACING:
    // Relies on the two spacing constants having higher numbers than the icon and cursor ones that
    // share this case.
    case SM_CYICONSPACING: return i >= SM_CXICONSPACING ? 75 : 32;
    case SM_CYMENU: return 19;
    case SM_CXSIZE:
    case SM_CYSIZE: return 18;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    case SM_CYSMCAPTION: return 15;
    case SM_CXSMSIZE:
    case SM_CYSMSIZE: return 12;
    case SM_CXMENUSIZE:
    case SM_CYMENUSIZE: return 18;
    case SM_CXMIN: return 112;
    case SM_CYMIN: return 27;
    case SM_CXMINTRACK: return 112;
    case SM_CYMINTRACK: return 27;
    case SM_CXMINIMIZED: return 160;
    case SM_CYMINIMIZED: return 24;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
    case SM_CXDRAG:
    case SM_CYDRAG: return 4;
    case SM_CXMENUCHECK:
    case SM_CYMENUCHECK: return 13;
    case SM_MOUSEPRESENT:
    case SM_MOUSEWHEELPRESENT:
    case SM_CMONITORS: return 1;
    case SM_CMOUSEBUTTONS: return 3;
    case SM_SWAPBUTTON:
    case SM_DEBUG:
    case SM_MENUDROPALIGNMENT: return 0;
  }
  return 0;
}

DWORD GetSysColor(int i) { return syscolor(i); }
HBRUSH GetSysColorBrush(int i) { return syscolor_brush(i); }

// Changes the table first and then tells the windows, so a handler that asks for a colour already
// gets the new one.
BOOL SetSysColors(int n, const int* idx, const COLORREF* colors) {
  if (!idx || !colors) return FALSE;
  for (int k = 0; k < n; ++k) {
    // A bad index is passed over and the remaining pairs still take effect.
    if (idx[k] < 0 || idx[k] >= COLOR_COUNT) continue;
    g_colors[idx[k]] = colors[k] & 0xFFFFFF;
    // The existing brush is recoloured in place, so handles that programs already hold stay valid
    // and paint in the new colour.
    if (g_brushes[idx[k]]) gdi::obj(g_brushes[idx[k]], gdi::K_BRUSH)->color = g_colors[idx[k]];
  }
  std::vector<HWND> list = toplevels();
  for (HWND t : list) {
    // A window's handler for the message may destroy other windows, so each handle from the copied
    // list is tested again before use.
    if (!IsWindow(t)) continue;
    SendMessageA(t, WM_SYSCOLORCHANGE, 0, 0);
    RedrawWindow(t, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  }
  return TRUE;
}

BOOL SystemParametersInfoA(UINT action, UINT, void* out, UINT) {
  // The work area is the whole screen, which agrees with the empty task bar rectangle of
  // SHAppBarMessage. Any other action fails.
  if (action == SPI_GETWORKAREA && out) {
    *static_cast<RECT*>(out) = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return TRUE;
  }
  return FALSE;
}

LONG GetDialogBaseUnits() {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  SIZE sz{};
  GetTextExtentPoint32A(dc, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &sz);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  // The mean width of the 52 letters, rounded to the nearest pixel by way of half steps: 390
  // pixels give 390 / 26 = 15, and (15 + 1) / 2 = 8. The width goes into the low word of the
  // result, the height into the high word.
  int avg = (sz.cx / 26 + 1) / 2;
  return MAKELONG(static_cast<unsigned>(avg), static_cast<unsigned>(tm.tmHeight));
}

/* ---------------------------------------------------------------- cursors and icons */

HCURSOR LoadCursorA(HINSTANCE inst, LPCSTR name) {
  ensure_started();
  if (!name) return nullptr;
  if (IS_INTRESOURCE(name)) return system_cursor(name);
  std::string n = name;
  // Names match without regard to case; register_cursor_resource lowers them the same way.
  std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  auto& m = shared_cursors();
  // A registered resource is preferred to the built-in drawing of the same name, so it has to be
  // registered before the program loads the cursor.
  auto it = m.find("res:" + n);
  if (it != m.end()) return it->second;
  (void)inst;
  if (n == "dragcurs" || n == "rec_cur1" || n == "rec_cur2" || n == "rec_cur3") return shared(n, 0, 0);
  return nullptr;
}

// Takes w * h pixels, row by row from the top without padding, in plain (not premultiplied) ARGB.
// Registering a name again makes later loads return the new cursor.
HCURSOR register_cursor_resource(LPCSTR name, int w, int h, const uint32_t* argb, int hx, int hy) {
  if (!name || !argb || w <= 0 || h <= 0) return nullptr;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  auto* p = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s));
  // Cairo gives the row length in bytes, and it may exceed the width, so rows of the target are
  // stepped by this and rows of the source by w.
  int stride = cairo_image_surface_get_stride(s) / 4;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint32_t v = argb[y * w + x];
      uint32_t a = v >> 24;
      /* Cairo wants premultiplied alpha. */
      uint32_t r = ((v >> 16) & 0xFF) * a / 255, g = ((v >> 8) & 0xFF) * a / 255, b = (v & 0xFF) * a / 255;
      // Half-transparent red, 0x80FF0000, has alpha 128, so its red becomes 255 * 128 / 255 = 128
      // and the stored pixel is 0x80800000.
      p[y * stride + x] = (a << 24) | (r << 16) | (g << 8) | b;
    }
  cairo_surface_mark_dirty(s);
  std::string n = name;
  std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  HCURSOR c = gdi::make_icon(s, hx, hy, false, ("*res:" + n).c_str());
  shared_cursors()["res:" + n] = c;
  return c;
}

// Undoes the prefixes given when the cursor was made: "*arrow" gives "arrow" and "*res:dragcurs"
// gives "dragcurs". The result points into the icon's own string.
const char* cursor_shape_name(HCURSOR c) {
  const char* s = gdi::icon_shape(c);
  if (s[0] == '*') ++s;
  if (std::strncmp(s, "res:", 4) == 0) s += 4;
  return s;
}

HICON LoadIconA(HINSTANCE inst, LPCSTR name) {
  ensure_started();
  if (!name) return nullptr;
  if (!IS_INTRESOURCE(name)) {
    /* An icon resource of the program: made once and shared, as the
    ** original platform shares the icons it loads. */
    static std::map<std::string, HICON> named;
    std::string key = name;
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (auto it = named.find(key); it != named.end()) return it->second;
    size_t size = 0;
    const void* data = find_resource(inst, RT_ICON, name, &size);
    HICON icon = data ? CreateIconFromIcoData(data, size, 0, 0) : nullptr;
    // Only a success is remembered; a name that was not found is searched for again at the next
    // call.
    if (icon) {
      gdi::icon_share(icon, ("*res:" + key).c_str());
      named[key] = icon;
    }
    return icon;
  }
  static std::map<uintptr_t, HICON> cache;
  uintptr_t id = reinterpret_cast<uintptr_t>(name);
  // Each number is drawn once and then shared. A number without a case of its own still gets an
  // icon, a white disc.
  if (cache.count(id)) return cache[id];
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 32, 32);
  cairo_t* cr = cairo_create(s);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  switch (id) {
    case 32513: cairo_set_source_rgb(cr, 0.8, 0, 0); break;      /* hand (error) */
    case 32514: cairo_set_source_rgb(cr, 0, 0, 0.8); break;      /* question */
    case 32515: cairo_set_source_rgb(cr, 0.9, 0.8, 0); break;    /* exclamation */
    case 32516: cairo_set_source_rgb(cr, 0, 0, 0.8); break;      /* asterisk */
    default: cairo_set_source_rgb(cr, 1, 1, 1); break;
  }
  // These two show a small window instead of a disc; the white set by the default case above fills
  // its body.
  if (id == 32512 || id == 32517) {
    cairo_rectangle(cr, 2.5, 4.5, 27, 23);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_rectangle(cr, 3, 5, 26, 4);
    cairo_set_source_rgb(cr, 0, 0, 0.5);
    cairo_fill(cr);
  } else {
    cairo_arc(cr, 16, 16, 14, 0, 6.2832);
    cairo_fill(cr);
  }
  cairo_destroy(cr);
  cairo_surface_flush(s);
  HICON ic = gdi::make_icon(s, 16, 16, true, "*icon");
  cache[id] = ic;
  return ic;
}

BOOL DestroyCursor(HCURSOR c) { return DestroyIcon(c); }
// No second object is made, so the copy and the original are one handle.
HCURSOR CopyCursor(HCURSOR c) { return c; }

/* ---------------------------------------------------------------- menus */

HMENU CreateMenu() { return new_menu(false); }
HMENU CreatePopupMenu() { return new_menu(true); }
BOOL IsMenu(HMENU m) { return menu_of(m) != nullptr; }

BOOL DestroyMenu(HMENU h) {
  Menu* m = menu_of(h);
  if (!m) return FALSE;
  // The sub-menu handles are gathered first because erasing the entry frees the items. With the
  // entry already gone, a sub-menu that refers back to this menu finds nothing and the recursion
  // ends.
  std::vector<HMENU> subs;
  for (auto& it : m->items)
    if (it.sub) subs.push_back(it.sub);
  menus().erase(reinterpret_cast<uintptr_t>(h));
  for (HMENU s : subs) DestroyMenu(s);
  return TRUE;
}

BOOL AppendMenuA(HMENU h, UINT flags, UINT_PTR item, LPCSTR text) {
  Menu* m = menu_of(h);
  if (!m) return FALSE;
  m->items.push_back(make_item(flags, item, text));
  menu_changed(h);
  return TRUE;
}

BOOL InsertMenuA(HMENU h, UINT pos, UINT flags, UINT_PTR item, LPCSTR text) {
  Menu* m = menu_of(h);
  if (!m) return FALSE;
  size_t at = m->items.size();
  Menu* owner = m;
  // Position 0xFFFFFFFF, or an item that is not found, appends to h itself. When a command id is
  // found inside a sub-menu, owner becomes that sub-menu and the new item goes in before the match
  // there.
  if (pos != 0xFFFFFFFFu) {
    size_t idx;
    if (find_item(m, pos, flags, &owner, &idx)) at = idx;
  }
  owner->items.insert(owner->items.begin() + static_cast<long>(at), make_item(flags, item, text));
  menu_changed(h);
  return TRUE;
}

// Replaces the whole item, so a check mark or gray state survives only if flags contains it again.
// A sub-menu the old item held is not destroyed.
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
  // Read before the erase, after which the item pointer is no longer valid.
  HMENU sub = it->sub;
  owner->items.erase(owner->items.begin() + static_cast<long>(idx));
  if (destroy_sub && sub) DestroyMenu(sub);
  menu_changed(h);
  return TRUE;
}
BOOL DeleteMenu(HMENU h, UINT pos, UINT flags) { return remove_item(h, pos, flags, true); }
// Leaves the sub-menu alive, so its handle can be attached elsewhere; DeleteMenu destroys it along
// with the item.
BOOL RemoveMenu(HMENU h, UINT pos, UINT flags) { return remove_item(h, pos, flags, false); }

// flags says both how to find the item and its new state: with neither MF_GRAYED nor MF_DISABLED
// the item becomes enabled. Returns the former state, or 0xFFFFFFFF when there is no such item.
UINT EnableMenuItem(HMENU h, UINT item, UINT flags) {
  MenuItem* it = find_item(menu_of(h), item, flags, nullptr, nullptr);
  if (!it) return 0xFFFFFFFFu;
  UINT old = it->flags & (MF_GRAYED | MF_DISABLED);
  it->flags = (it->flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
  menu_changed(h);
  return old;
}
// Returns the former check state, or 0xFFFFFFFF when nothing is found. It asks for no repaint of
// the bar; the built-in bar shows no check marks.
DWORD CheckMenuItem(HMENU h, UINT item, UINT flags) {
  MenuItem* it = find_item(menu_of(h), item, flags, nullptr, nullptr);
  if (!it) return 0xFFFFFFFFu;
  DWORD old = it->flags & MF_CHECKED;
  it->flags = (it->flags & ~MF_CHECKED) | (flags & MF_CHECKED);
  return old;
}
// Both ends are included: first 10, last 12 and check 11 leave only 11 checked. Numbers without an
// item are passed over, and a check outside the range clears the whole group.
BOOL CheckMenuRadioItem(HMENU h, UINT first, UINT last, UINT check, UINT flags) {
  for (UINT i = first; i <= last; ++i) CheckMenuItem(h, i, (flags & MF_BYPOSITION) | (i == check ? UINT{MF_CHECKED} : 0u));
  return TRUE;
}
UINT GetMenuState(HMENU h, UINT item, UINT flags) {
  MenuItem* it = find_item(menu_of(h), item, flags, nullptr, nullptr);
  if (!it) return 0xFFFFFFFFu;
  // For a sub-menu the item count sits above the low byte of flags: three items with MF_POPUP
  // (0x10) give 0x310.
  if (it->sub) return (it->flags & 0xFF) | (static_cast<UINT>(GetMenuItemCount(it->sub)) << 8);
  return it->flags;
}
int GetMenuItemCount(HMENU h) {
  Menu* m = menu_of(h);
  return m ? static_cast<int>(m->items.size()) : -1;
}
// An item that opens a sub-menu has no command id and gives 0xFFFFFFFF, as does a position outside
// the menu.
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
  // Without a buffer the call only reports the length, not counting the terminator.
  if (!out || size <= 0) return n;
  // One byte is kept for the terminator: a buffer of 4 receives "Dat" from "Datei", and 3 is
  // returned.
  n = std::min(n, size - 1);
  std::memcpy(out, it->text.data(), n);
  out[n] = 0;
  return n;
}
BOOL SetMenuItemBitmaps(HMENU h, UINT pos, UINT flags, HBITMAP, HBITMAP) {
  return find_item(menu_of(h), pos, flags, nullptr, nullptr) ? TRUE : FALSE;
}
LONG GetMenuCheckMarkDimensions() { return MAKELONG(13, 13); }

// A null menu removes the bar. The menu that was set before is not destroyed, so it remains the
// caller's to reuse or destroy.
BOOL SetMenu(HWND h, HMENU m) {
  Window* w = win_of(h);
  if (!w || (w->style & WS_CHILD)) return FALSE;
  if (m && !menu_of(m)) return FALSE;
  w->menu = m;
  // Neither moves nor resizes the window; SWP_FRAMECHANGED has the frame worked out anew, since
  // gaining or losing a bar changes the client area.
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
  // Only marks the frame; nothing is painted during this call.
  w->nc_dirty = true;
  return TRUE;
}
// The menu is made at the first request and kept in the window, so changes a program makes to it
// last. Reverting destroys it and returns null; the next plain request builds a fresh default.
HMENU GetSystemMenu(HWND h, BOOL revert) {
  Window* w = win_of(h);
  if (!w) return nullptr;
  if (revert) {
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
// Returns whatever the installed tracker returns; an unknown menu fails before the tracker is
// called.
BOOL TrackPopupMenu(HMENU m, UINT flags, int x, int y, int, HWND owner, const RECT*) {
  if (!menu_of(m) || !g_tracker) return FALSE;
  return g_tracker(m, flags, x, y, owner);
}
void set_menu_tracker(MenuTracker fn) { g_tracker = fn; }
void set_menu_bar_painter(MenuBarPainter fn) { g_bar_painter = fn; }

/* ---------------------------------------------------------------- shell and system */

BOOL MessageBeep(UINT) {
  message_beep();
  return TRUE;
}

// There is no task bar: its rectangle is empty and its state has no flags set.
UINT_PTR SHAppBarMessage(DWORD msg, APPBARDATA* data) {
  if (msg == ABM_GETSTATE) return 0;
  if (msg == ABM_GETTASKBARPOS) {
    if (data) data->rc = RECT{0, 0, 0, 0};
    return 0;
  }
  return 0;
}

BOOL GetVersionExA(OSVERSIONINFOA* out) {
  if (!out) return FALSE;
  OsVersion v = os_version();
  out->dwMajorVersion = static_cast<DWORD>(v.major);
  out->dwMinorVersion = static_cast<DWORD>(v.minor);
  out->dwPlatformId = static_cast<DWORD>(v.platform_id);
  out->dwBuildNumber = 2600;
  out->szCSDVersion[0] = 0;
  return TRUE;
}

UINT RegisterWindowMessageA(LPCSTR name) {
  static std::map<std::string, UINT> m;
  if (!name || !*name) return 0;
  std::string key = name;
  std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  auto it = m.find(key);
  if (it != m.end()) return it->second;
  // Numbers follow the order of registration, from 0xC000: the second new name gets 0xC001.
  // Entries are never removed, so the map's size is always an unused number; they hold within this
  // process only.
  UINT n = 0xC000 + static_cast<UINT>(m.size());
  m[key] = n;
  return n;
}

}  // namespace win
