/*
** Inside the window system: the window and class tables and the helpers the
** parts of platform/user and the display back ends share.
**
** Windows live in a table keyed by handle value (counting up, never reused).
** A top-level window owns a backing surface of its full size; its children
** draw into it. Rectangles: `rect` is the window rectangle in the parent's
** client coordinates (screen coordinates for top-level windows), `client`
** the client area in window coordinates.
*/
#pragma once

#include <cairo.h>

#include <map>
#include <string>
#include <vector>

#include "platform/user.h"

namespace win::user {

struct ScrollBar {
  int min = 0, max = 100, page = 0, pos = 0, track = 0;
  bool shown = false;
  bool disabled = false;
};

/* A scroll bar's parts along its length (scrollbar.cpp): the thumb's start
** and length (0: no thumb) and the track's length between the arrows. */
struct ScrollThumb {
  int start, len;
  int track_len;
};
ScrollThumb scroll_thumb(const ScrollBar& sb, int bar_len);
/* The part at a distance along the bar: SB_LINEUP, SB_PAGEUP, SB_THUMBTRACK,
** SB_PAGEDOWN, SB_LINEDOWN, or -1 on a track without a thumb. */
int scroll_part_at(const ScrollBar& sb, int bar_len, int at);
/* The position that puts the thumb's start at a distance along the bar. */
int scroll_thumb_value(const ScrollBar& sb, int bar_len, int thumb_at);
/* Draws a scroll bar into r: pressed is the arrow held down (SB_LINEUP or
** SB_LINEDOWN, -1 none); tracking shows the thumb at sb.track; the track is
** dithered unless a brush for it is given. */
void draw_scroll_bar(HDC dc, const RECT& r, bool vert, const ScrollBar& sb, int pressed, bool tracking,
                     HBRUSH track_brush = nullptr);
RECT scroll_thumb_rect(const RECT& r, bool vert, const ScrollBar& sb);
/* Applies the parts of si that its mask names, keeping range, page and
** position consistent; returns whether the bar has something to scroll. */
bool apply_scroll_info(ScrollBar& sb, const SCROLLINFO& si);
/* Fills in the parts of si that its mask asks for. */
void read_scroll_info(const ScrollBar& sb, SCROLLINFO* si, bool tracking);

/* Describes a window's state for dumps (" kind checkbox checked" ...),
** installed per class by the standard controls. */
typedef void (*ClassDescriber)(HWND w, std::string& out);

struct WndClass {
  std::string name;
  UINT style = 0;
  WNDPROC proc = nullptr;
  int cls_extra = 0, wnd_extra = 0;
  HINSTANCE inst = nullptr;
  HICON icon = nullptr, icon_small = nullptr;
  HCURSOR cursor = nullptr;
  HBRUSH background = nullptr;
  std::string menu_name;
  int windows = 0;
  bool system = false;
  ClassDescriber describe = nullptr;
};

struct Window {
  HWND h = nullptr;
  WndClass* cls = nullptr;
  std::string title;           /* code page 1252 */
  DWORD style = 0, exstyle = 0;
  HWND parent = nullptr;       /* WS_CHILD windows */
  HWND owner = nullptr;        /* top-level windows */
  RECT rect{};                 /* parent client coordinates / screen */
  RECT client{};               /* window coordinates */
  WNDPROC proc = nullptr;
  LONG_PTR userdata = 0;
  UINT_PTR id = 0;             /* child id */
  HMENU menu = nullptr;        /* top-level menu bar */
  HMENU sysmenu = nullptr;     /* own copy of the system menu, or null */
  HINSTANCE inst = nullptr;
  std::vector<HWND> children;  /* z-order, top first */
  std::vector<char> extra;
  std::map<std::string, void*> props;
  bool destroying = false;
  bool created = false;
  /* painting */
  cairo_region_t* update = nullptr;  /* client coordinates */
  bool erase = false;
  bool nc_dirty = true;
  bool internal_paint = false;
  /* state */
  bool minimized = false, maximized = false;
  RECT restore{};              /* rectangle before minimise/maximise */
  bool nc_active = false;      /* caption drawn active */
  ScrollBar hscroll, vscroll;
  HFONT font = nullptr;
  /* top-level only */
  cairo_surface_t* surface = nullptr;
  bool shown_to_display = false;
  int pressed_button = 0;      /* non-client button being pressed (HT code) */
};

Window* win_of(HWND h);
std::vector<HWND>& toplevels();        /* z-order, top first */
HWND top_of(HWND h);                    /* the top-level ancestor */
bool visible(HWND h);                   /* WS_VISIBLE on the window and all parents */
POINT client_origin_screen(HWND h);     /* client (0,0) on the screen */
POINT window_origin_screen(HWND h);
POINT client_origin_in_top(HWND h);     /* client (0,0) in the top-level surface */
POINT window_origin_in_top(HWND h);
RECT screen_rect(HWND h);

/* The class's describer, for classes registered under that name; false
** when there is no such class. describe_window appends what the describer
** of the window's class says (nothing for classes without one). */
bool set_class_describer(LPCSTR class_name, ClassDescriber fn);
void describe_window(HWND h, std::string& out);

/* Non-client layout (classic metrics). */
RECT calc_client(DWORD style, DWORD exstyle, bool menu, const RECT& window_rect_local,
                 bool hscroll, bool vscroll);
void recalc_client(Window* w);
int nc_hittest(Window* w, POINT screen);
void paint_nonclient(Window* w);        /* draws caption, frame, menu bar, scroll bars */
void invalidate_frame(Window* w);
RECT caption_button_rect(Window* w, int ht);  /* window coordinates */
RECT scrollbar_rect(Window* w, int bar);      /* window coordinates, empty when none */
LRESULT def_window_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp);
void system_command(HWND h, WPARAM cmd, LPARAM lp);
bool tracking_active();
bool track_mouse(int kind, POINT screen); /* kind 0 move, 1 up; true when the tracker took it */

/* Surfaces and painting. */
void ensure_surface(Window* w);
/* The pixels of a top-level window's surface (false for other windows). */
bool window_surface_view(HWND top, PixelView* out);
void touch(HWND top, const RECT& r);     /* pixels of top changed (window coordinates) */
void invalidate(HWND h, cairo_region_t* client_rgn, bool erase, bool children);
HWND next_paint_window();               /* a window with an update region or a dirty frame */
void present_dirty();                    /* hands changed pixels to the display */
cairo_region_t* visible_region(HWND h, bool client, bool clipchildren);

/* Messages. */
void post_internal(const MSG& m);
void post_key_input(UINT msg, WPARAM wp, LPARAM lp, bool text_follows);
void post_char_input(char32_t ch);
void post_mouse_input(HWND target, UINT msg, WPARAM wp, LPARAM lp, POINT screen);
void remove_messages_of(HWND h);
void kill_timers_of(HWND h);
DWORD now_ms();
POINT cursor_pos();
void set_cursor_pos_internal(POINT p);

/* Focus, activation, capture. */
void activate(HWND h, int how);          /* how: WA_ACTIVE / WA_CLICKACTIVE; null deactivates */
void window_destroyed_focus(HWND h);
bool app_active();
void set_app_active(bool active);
HWND focus_window();
HWND capture_window();

/* Key state. */
void key_state_async(unsigned vk, bool down);
void key_state_sync(unsigned vk, bool down);
BYTE* sync_state();
BYTE* async_state();

/* Caret. */
void caret_window_destroyed(HWND h);
bool caret_visible_rect(HWND top, RECT* out); /* window coordinates of top */
HWND caret_window();                          /* the window that owns the caret, or null */
int caret_blink_ms();

/* Cursors and colours. */
HCURSOR system_cursor(LPCSTR id);
void apply_cursor_for(HWND h, int hittest, UINT mouse_msg);
COLORREF syscolor(int index);
HBRUSH syscolor_brush(int index);

/* Menus (menu.cpp; the bar's place is the non-client layout's). */
HMENU default_system_menu(HWND h);
void draw_menu_bar(Window* w, HDC dc, const RECT& bar);
int menu_bar_height(Window* w);
RECT menu_bar_rect(Window* w);            /* window coordinates; empty without a bar */
bool menu_tracking();
void menu_key_command(HWND h, LPARAM lp);  /* SC_KEYMENU */
void menu_mouse_command(HWND h, POINT p);  /* SC_MOUSEMENU at a screen point */
/* The items of a menu for the dump (sub-menus indented, the tracked
** selection marked), and the items of an open pop-up level's window
** (empty for other windows). */
std::string menu_dump(HMENU m);
/* A code page 1252 text as the dump quotes it: UTF-8 in double quotes,
** with \" \\ \r \n \t escaped. */
std::string dump_quoted(const std::string& ansi);
std::string popup_menu_dump(HWND h);
/* What the text view shows of menus: an item (code page 1252 text with its
** "&" marks and the accelerator after a tab) and its rectangle (window
** coordinates of the bar's window; client coordinates of a pop-up level's
** window). The bar's items that fit and its selected one (-1 none); the
** items of an open pop-up level's window and its selection (false for
** other windows). */
struct MenuLine {
  std::string text;
  bool separator = false, grayed = false, checked = false, popup = false;
  RECT rect{};
};
std::vector<MenuLine> menu_bar_lines(HWND h, int* selected);
bool popup_menu_lines(HWND h, std::vector<MenuLine>* out, int* selected);

/* Program messages of other processes (channel.cpp): takes the pending
** ones (its descriptor's handler); how many connections were refused. */
void channel_poll();
int channel_refused();
int channel_taken();  /* messages handed to the announced window so far */
void channel_window_destroyed(HWND h);  /* the announced window's channel closes */
/* The icons of the notification area for the dump (shell.cpp). */
std::string tray_dump();

/* The window layer's own start (display, stock objects, callbacks, the
** script of ZOLM_SCRIPT). */
void ensure_started();
/* The window system's table in the display interface (input.cpp). */
void display_anmelden();
/* The next button press is the second click of a double click however long
** ago the first one was (a script's double click, whose clicks wait for the
** program in between; input.cpp). */
void double_click_next();
/* The next button press is a first click, however short the time and the
** distance to the press before it (a script's start: a click of the new
** script never pairs with one of the input before it; input.cpp). */
void forget_last_click();
void reset_for_tests();
LRESULT run_keyboard_chain(int code, WPARAM wp, LPARAM lp);

}  // namespace win::user
