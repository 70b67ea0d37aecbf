/*
** Display back ends and the input they deliver.
**
** The window system (platform/user.h) draws every pixel itself into one
** backing surface per top-level window. A display back end only shows those
** surfaces and reports input:
**   - `sdl`: every top-level window is a borderless SDL window at its own
**     position; keys map to the PC scan codes and virtual keys of the German
**     layout, text input gives the characters.
**   - `headless`: a virtual screen (default 1024 x 768 at 96 dpi) that
**     nothing shows; snapshots compose it.
** ZOLM_SCREEN=WxH sets the size of the headless and terminal screen.
**
**   - `terminal`: the screen as a grid of character cells on the terminal
**     of standard input and output (ncurses): the window system composes
**     the cells from its windows (text_source), this back end writes
**     what changed and turns the terminal's keys and mouse into input.
**     The virtual screen of pixels is that of the headless back end.
** ZOLM_DISPLAY=sdl|terminal|headless chooses; the default is sdl when
** DISPLAY or WAYLAND_DISPLAY is set and SDL starts, else headless; a
** character-mode program asks for the terminal (set_default).
**
** This header is the whole interface between the two sides: the back ends
** use nothing of the window system or the drawing layer but what it names.
** The window system (the layer above) calls the running back end through
** Backend and puts its routines into the table window_system, through which
** the back ends ask about its windows and deliver input. Input from every source (SDL,
** the automation script of platform/user/automation.h, tests) enters
** through the input_* calls below, so scripted keys and clicks travel the
** same path as a person's. The German keyboard layout that every input
** source maps through is here as well.
**
** Guarantees:
**   - Idle costs no processor time: waiting blocks on the event source with
**     the next timer deadline as the limit; a watched descriptor that
**     becomes readable ends the wait like input does.
**   - The sdl and headless back ends show the same pixels: the window
**     system's surfaces; the terminal shows the same windows as text.
*/
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi.h"

namespace win {

/* ---------------------------------------------------------------- virtual keys */

enum : int {
  VK_LBUTTON = 0x01, VK_RBUTTON = 0x02, VK_CANCEL = 0x03, VK_MBUTTON = 0x04, VK_BACK = 0x08,
  VK_TAB = 0x09, VK_CLEAR = 0x0C, VK_RETURN = 0x0D, VK_SHIFT = 0x10, VK_CONTROL = 0x11,
  VK_MENU = 0x12, VK_PAUSE = 0x13, VK_CAPITAL = 0x14, VK_ESCAPE = 0x1B, VK_SPACE = 0x20,
  VK_PRIOR = 0x21, VK_NEXT = 0x22, VK_END = 0x23, VK_HOME = 0x24, VK_LEFT = 0x25, VK_UP = 0x26,
  VK_RIGHT = 0x27, VK_DOWN = 0x28, VK_SELECT = 0x29, VK_PRINT = 0x2A, VK_EXECUTE = 0x2B,
  VK_SNAPSHOT = 0x2C, VK_INSERT = 0x2D, VK_DELETE = 0x2E, VK_HELP = 0x2F, VK_LWIN = 0x5B,
  VK_RWIN = 0x5C, VK_APPS = 0x5D, VK_NUMPAD0 = 0x60, VK_NUMPAD1 = 0x61, VK_NUMPAD2 = 0x62,
  VK_NUMPAD3 = 0x63, VK_NUMPAD4 = 0x64, VK_NUMPAD5 = 0x65, VK_NUMPAD6 = 0x66, VK_NUMPAD7 = 0x67,
  VK_NUMPAD8 = 0x68, VK_NUMPAD9 = 0x69, VK_MULTIPLY = 0x6A, VK_ADD = 0x6B, VK_SEPARATOR = 0x6C,
  VK_SUBTRACT = 0x6D, VK_DECIMAL = 0x6E, VK_DIVIDE = 0x6F, VK_F1 = 0x70, VK_F2 = 0x71,
  VK_F3 = 0x72, VK_F4 = 0x73, VK_F5 = 0x74, VK_F6 = 0x75, VK_F7 = 0x76, VK_F8 = 0x77,
  VK_F9 = 0x78, VK_F10 = 0x79, VK_F11 = 0x7A, VK_F12 = 0x7B, VK_F13 = 0x7C, VK_F14 = 0x7D,
  VK_F15 = 0x7E, VK_F16 = 0x7F, VK_F17 = 0x80, VK_F18 = 0x81, VK_F19 = 0x82, VK_F20 = 0x83,
  VK_F21 = 0x84, VK_F22 = 0x85, VK_F23 = 0x86, VK_F24 = 0x87, VK_NUMLOCK = 0x90, VK_SCROLL = 0x91,
  VK_LSHIFT = 0xA0, VK_RSHIFT = 0xA1, VK_LCONTROL = 0xA2, VK_RCONTROL = 0xA3, VK_LMENU = 0xA4,
  VK_RMENU = 0xA5,
  /* German layout: OEM_1 u-umlaut, OEM_PLUS +, OEM_COMMA ",", OEM_MINUS -, OEM_PERIOD ".",
  ** OEM_2 #, OEM_3 o-umlaut, OEM_4 sharp s, OEM_5 ^, OEM_6 acute, OEM_7 a-umlaut, OEM_102 < */
  VK_OEM_1 = 0xBA, VK_OEM_PLUS = 0xBB, VK_OEM_COMMA = 0xBC, VK_OEM_MINUS = 0xBD,
  VK_OEM_PERIOD = 0xBE, VK_OEM_2 = 0xBF, VK_OEM_3 = 0xC0, VK_OEM_4 = 0xDB, VK_OEM_5 = 0xDC,
  VK_OEM_6 = 0xDD, VK_OEM_7 = 0xDE, VK_OEM_102 = 0xE2,
};

}  // namespace win

namespace win::display {

/* ---------------------------------------------------------------- back ends */

/* The back end to start when ZOLM_DISPLAY names none: "terminal" for a
** character-mode program (it falls back to headless when standard input or
** output is no terminal); null or "" for the usual choice. Called before
** the back end starts. */
void set_default(const char* name);
/* Starts the back end (once; the window system calls it on first use).
** Returns its name: "sdl", "terminal" or "headless". */
const char* start();
const char* name();
/* Ends the back end (the window system destroyed its windows first). */
void shutdown();
/* The virtual screen in pixels and its dots per inch. */
int screen_width();
int screen_height();
int screen_dpi();

/* A picture of 32-bit ARGB pixels, premultiplied (cairo's form). */
struct ArgbImage {
  const uint32_t* argb = nullptr; /* null: none */
  int width = 0, height = 0, stride = 0;
};

/* A new top-level window as the back end needs it. */
struct WindowInfo {
  const char* title_utf8;
  RECT rect;       /* screen coordinates, frame included */
  HWND owner;      /* the window it belongs to (dialogs), or null */
  bool tool;       /* a tool window: kept off the task bar */
  /* What its frame allows (its styles): a sizing frame lets the desktop
  ** resize it too, between min_size and max_size (frame included); a
  ** maximise box lets the desktop maximise it. */
  bool sizable = false;
  bool maximizable = false;
  SIZE min_size{0, 0}, max_size{0, 0};
  /* Its icon (its class's), for the desktop's task bar and switcher. */
  ArgbImage icon;
};

/* A mouse pointer shape: a standard shape by name ("arrow", "ibeam",
** "wait", "cross", "sizenwse", "sizenesw", "sizewe", "sizens", "size",
** "sizeall", "no", "hand", "appstarting"), else the picture (32-bit ARGB,
** premultiplied) with its hot spot. key identifies the shape for caching. */
struct CursorShape {
  const void* key;
  const char* name;
  const uint32_t* argb;
  int width, height, stride, hot_x, hot_y;
};

/* The interface a back end implements. Called by the window system only.
** Every entry is set: a back end starts from backend_defaults(), whose
** stand-ins show nothing and deliver no input, and puts in what it does. */
struct Backend {
  const char* name;
  void (*stop)();
  /* A top-level window appeared, moved or changed size, changed its
  ** visibility or z-order, or was destroyed. */
  void (*window_created)(HWND w, const WindowInfo& info);
  void (*window_destroyed)(HWND w);
  void (*window_geometry)(HWND w, const RECT& screen_rect);
  void (*window_visible)(HWND w, bool visible);
  void (*window_raised)(HWND w);
  void (*window_title)(HWND w, const char* utf8);
  /* Pixels of the window's surface in rect (window coordinates) changed. */
  void (*present)(HWND w, const RECT& rect);
  /* The pointer's shape; null: the standard arrow. */
  void (*set_cursor)(const CursorShape* c);
  void (*warp_pointer)(int x, int y);
  /* Waits until input arrived (delivered through input_*), a watched
  ** descriptor became readable, or timeout_ms passed (< 0: no limit).
  ** Returns true when something arrived. */
  bool (*wait_events)(int timeout_ms);
  /* Delivers pending input without waiting. */
  void (*poll_events)();
  /* True when the back end can still deliver input (a person can type). */
  bool (*interactive)();
  /* A top-level window entered (on) or left the topmost band, which stays
  ** above the windows of other programs too (the stand-in: there are no
  ** other programs' windows to stay above). */
  void (*window_topmost)(HWND w, bool on);
};
Backend backend_defaults();
/* The running back end (starts it when needed). */
const Backend& backend();
/* Ctrl+C that the program and its field editor did not take: on the
** terminal it is the interrupt key and ends the program as SIGINT does
** there (true); on the other back ends it stays a key like any other
** (false). */
bool interrupt_key();
/* Gives the screen back at once, from anywhere (a signal handler, an exit
** that runs no exit handlers): the terminal back end restores the terminal
** as it found it; the others do nothing. Async-signal-safe. */
void restore_now();

/* Descriptors whose readability ends a wait of the back end (the window
** system's channel for program messages of other processes, the end of a
** started program); the window system looks at them after every wait. */
void watch_descriptor(int fd);
void unwatch_descriptor(int fd);

/* ---------------------------------------------------------------- the window system's side */

/* What the window system lends the back ends: where input goes (the
** input_* calls below forward to it) and what they may ask about its
** top-level windows. It puts its routines in when it starts; until then
** the stand-ins take the input nowhere, no window has pixels, is visible,
** minimised or maximised, no caret shows (blinking every 500 ms), Num Lock is off and
** the pointer stands at 0, 0. */
struct WindowSystem {
  void (*key)(unsigned vk, unsigned scan, bool extended, bool down, bool text_follows);
  void (*text)(char32_t ch);
  void (*mouse_move)(int x, int y);
  void (*mouse_button)(int button, bool down, int x, int y);
  void (*mouse_wheel)(int delta, int x, int y);
  void (*app_active)(bool active);
  void (*close)(HWND w);
  void (*minimised)(HWND w, bool minimised);
  void (*expose)(HWND w);
  /* The desktop moved or resized a top-level window (its screen rectangle,
  ** frame included), or maximised or restored it. */
  void (*placed)(HWND w, const RECT& screen_rect);
  void (*maximised)(HWND w, bool maximised);
  /* The 32-bit pixels (0x00RRGGBB) of a top-level window's surface (the
  ** whole window, non-client area included); false for other windows. */
  bool (*surface)(HWND w, PixelView* out);
  /* The caret to show over a window's pixels: false when none is visible. */
  bool (*caret)(HWND top, RECT* window_rect_out);
  int (*caret_blink_ms)();
  bool (*visible)(HWND w);
  bool (*minimized)(HWND w);
  bool (*maximized)(HWND w);
  /* Num Lock is on (the keypad types digits). */
  bool (*num_lock)();
  /* The pointer in screen coordinates. */
  POINT (*cursor_pos)();
};
extern WindowSystem window_system;
WindowSystem window_system_defaults();

/* ---------------------------------------------------------------- text screens */

/* What a text display shows: character cells composed by the window system
** from its windows (the terminal back end asks for them). Colours are
** 0x00RRGGBB; attributes for terminals without colours, or on top of them. */
enum : uint8_t { TEXT_BOLD = 1, TEXT_REVERSE = 2, TEXT_UNDERLINE = 4 };
/* The colour of a cell that takes the terminal's own colours (where no
** window is). */
constexpr uint32_t TEXT_DEFAULT_COLOUR = 0xFF000000u;
struct TextCell {
  char32_t ch = U' ';
  uint32_t fg = 0, bg = 0;
  uint8_t attrs = 0;
  bool operator==(const TextCell& o) const {
    return ch == o.ch && fg == o.fg && bg == o.bg && attrs == o.attrs;
  }
};
/* A rectangle of cells, 0-based. */
struct TextRect {
  int row = 0, col = 0, rows = 0, cols = 0;
};
struct TextScreen {
  int rows = 0, cols = 0;
  std::vector<TextCell> cells; /* rows x cols, row by row */
  /* The text cursor (the caret of the window system), when one shows. */
  bool caret = false;
  int caret_row = 0, caret_col = 0;
  /* The least size the program's screen needs (its main window). */
  int need_rows = 0, need_cols = 0;
};
/* The window system's side of text screens. */
struct TextSource {
  /* Composes the cells of area (the rest of the screen stays) and the
  ** caret and needed size. */
  void (*compose)(TextScreen* screen, const TextRect& area);
  /* The cells that pixels of a top-level window (window coordinates) stand
  ** for; false when none are shown. */
  bool (*area_of)(HWND top, const RECT& rect, TextRect* out);
  /* The screen point (pixels) that a cell stands for, where a click on it
  ** goes; false when no window shows there. */
  bool (*point_of)(int row, int col, POINT* out);
};
/* The window system puts its routines in; the stand-ins compose nothing
** and show no window as text. */
extern TextSource text_source;
TextSource text_source_defaults();
/* The source's answers. */
void text_compose(TextScreen* screen, const TextRect& area);
bool text_area_of(HWND top, const RECT& rect, TextRect* out);
bool text_point_of(int row, int col, POINT* out);

/* ---------------------------------------------------------------- input */

/* A key went down or up. vk: virtual key; scan: PC scan code (set 1);
** extended: a grey key (cursor block, right Ctrl/Alt, keypad Enter and /).
** text_follows: the printable character of this key press arrives through
** input_text (TranslateMessage then makes no WM_CHAR of its own for it). */
void input_key(unsigned vk, unsigned scan, bool extended, bool down, bool text_follows = false);
/* A character typed (an input method or the character of a key press). */
void input_text(char32_t ch);
/* A key pressed and released as a keyboard delivers it: the modifiers go
** down, the key (its character as text when it types one), then the key
** and the modifiers go up. Ctrl and Alt together are AltGr. */
void input_press(unsigned vk, bool shift, bool ctrl, bool alt);
/* A character typed by the key of the German layout that types it (with
** Shift or AltGr); a character no key types arrives as text alone. */
void input_type(char32_t ch);
/* The pointer moved to screen coordinates x, y. */
void input_mouse_move(int x, int y);
/* Button 1 left, 2 right, 3 middle went down or up at screen x, y. */
void input_mouse_button(int button, bool down, int x, int y);
/* The wheel turned by delta (120 per notch, positive away from the user). */
void input_mouse_wheel(int delta, int x, int y);
/* The program became the active application, or lost that to another one. */
void input_app_active(bool active);
/* The window manager asked to close a top-level window (its close box). */
void input_close(HWND w);
/* The window manager minimised or restored a top-level window. */
void input_minimised(HWND w, bool minimised);
/* The window manager moved or resized a top-level window to screen_rect
** (frame included), or maximised or restored it. */
void input_placed(HWND w, const RECT& screen_rect);
void input_maximised(HWND w, bool maximised);
/* Shown pixels were lost (exposed): present the window again. */
void input_expose(HWND w);

/* ---------------------------------------------------------------- surfaces */

/* The pixels of a top-level window's surface and the caret over them (the
** window system's answers, see WindowSystem). */
bool window_surface(HWND w, PixelView* out);
bool caret_rect(HWND top, RECT* window_rect_out);

/* ---------------------------------------------------------------- the German keyboard layout */

/* The PC scan code (set 1) of a virtual key and its extended flag; 0 when
** the layout has no such key. */
unsigned vk_to_scan(unsigned vk, bool* extended);
/* The virtual key at a scan code (keypad keys give their cursor keys). */
unsigned scan_to_vk(unsigned scan, bool extended);
/* The character (code page 1252) a key gives with the key state (Shift,
** Ctrl, Alt, Caps Lock, Num Lock in a 256-byte state); 0 when none. */
unsigned translate_char(unsigned vk, const BYTE* state256, bool* dead);
/* The character a key gives without modifiers (upper case for letters). */
unsigned vk_to_char(unsigned vk);
/* The key (and Shift / AltGr) that types a code page 1252 character; false
** when no key does. */
bool char_to_key(unsigned char ch, unsigned* vk, bool* shift, bool* altgr);

}  // namespace win::display
