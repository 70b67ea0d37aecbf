/*
** Display back ends and the automation driver.
**
** The window system (platform/user.h) draws every pixel itself into one
** backing surface per top-level window. A display back end only shows those
** surfaces and reports input:
**   - `sdl`: every top-level window is a borderless SDL window at its own
**     position; keys map to the PC scan codes and virtual keys of the German
**     layout, text input gives the characters.
**   - `headless`: a virtual screen (default 1024 x 768 at 96 dpi) that
**     nothing shows; snapshots compose it.
** ZOLM_DISPLAY=sdl|headless chooses; the default is sdl when DISPLAY or
** WAYLAND_DISPLAY is set and SDL starts, else headless. ZOLM_SCREEN=WxH sets
** the size of the headless screen.
**
** Input from every source (SDL, the automation script, tests) enters through
** the input_* calls below, so scripted keys and clicks travel the same path
** as a person's.
**
** Automation (both back ends): ZOLM_SCRIPT=<file> feeds commands, one a
** line; ZOLM_SNAPSHOTS=<dir> (default: the current directory) receives the
** PNG and text files; ZOLM_SCRIPT_TIMEOUT=<seconds> (default 120) ends a
** scripted run that takes longer, with a message on stderr and exit code 4.
** Every command first waits until the program is idle: it waits for input
** (GetMessage, WaitMessage) with nothing queued, nothing to paint and no
** timer due. The commands are listed in README.md ("Automation script").
**
** End of input: in headless mode, and in sdl mode after a script ran out, a
** program that waits for input that can never come (no script left, no timer
** set, nothing queued) gets WM_CLOSE posted to its main window (the first
** top-level window) once, as the close box would; when it waits like that
** again, the process ends with exit code 3 and a line on stderr.
**
** Guarantees:
**   - Idle costs no processor time: waiting blocks on the event source with
**     the next timer deadline as the limit.
**   - Snapshots and dumps are the same in both back ends.
*/
#pragma once

#include <string>

#include "platform/user.h"

namespace win::display {

/* ---------------------------------------------------------------- back ends */

/* Starts the back end (once; the window system calls it on first use).
** Returns its name: "sdl" or "headless". */
const char* start();
const char* name();
/* Ends the back end: every window is destroyed first. */
void shutdown();
/* The virtual screen in pixels and its dots per inch. */
int screen_width();
int screen_height();
int screen_dpi();

/* The interface a back end implements. Called by the window system only. */
struct Backend {
  const char* name;
  void (*stop)();
  /* A top-level window appeared, moved or changed size, changed its
  ** visibility or z-order, or was destroyed. */
  void (*window_created)(HWND w);
  void (*window_destroyed)(HWND w);
  void (*window_geometry)(HWND w, const RECT& screen_rect);
  void (*window_visible)(HWND w, bool visible);
  void (*window_raised)(HWND w);
  void (*window_title)(HWND w, const char* utf8);
  /* Pixels of the window's surface in rect (window coordinates) changed. */
  void (*present)(HWND w, const RECT& rect);
  void (*set_cursor)(HCURSOR c);
  void (*warp_pointer)(int x, int y);
  /* Waits until input arrived (delivered through input_*) or timeout_ms
  ** passed (< 0: no limit). Returns true when something arrived. */
  bool (*wait_events)(int timeout_ms);
  /* Delivers pending input without waiting. */
  void (*poll_events)();
  /* True when the back end can still deliver input (a person can type). */
  bool interactive;
};
/* The running back end (starts it when needed). */
const Backend& backend();

/* ---------------------------------------------------------------- input */

/* A key went down or up. vk: virtual key; scan: PC scan code (set 1);
** extended: a grey key (cursor block, right Ctrl/Alt, keypad Enter and /).
** text_follows: the printable character of this key press arrives through
** input_text (TranslateMessage then makes no WM_CHAR of its own for it). */
void input_key(unsigned vk, unsigned scan, bool extended, bool down, bool text_follows = false);
/* A character typed (an input method or the character of a key press). */
void input_text(char32_t ch);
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
/* Shown pixels were lost (exposed): present the window again. */
void input_expose(HWND w);

/* ---------------------------------------------------------------- surfaces */

/* The 32-bit pixels (0x00RRGGBB) of a top-level window's surface (the whole
** window, non-client area included). False for other windows. */
bool window_surface(HWND w, PixelView* out);
/* The caret to show over a window's pixels: false when none is visible. */
bool caret_rect(HWND top, RECT* window_rect_out);

/* ---------------------------------------------------------------- automation */

/* Runs a script from a file (ZOLM_SCRIPT does this at start-up). */
bool script_start(const char* path);
/* Runs script commands given as text (tests). */
bool script_start_text(const std::string& text);
bool script_active();
/* The error of the last script command that failed (empty when none). */
std::string script_error();

/* The folder for snapshots and dumps (ZOLM_SNAPSHOTS, default "."). */
std::string snapshot_dir();
/* PNG of the whole virtual screen: every visible top-level window at its
** position over the desktop colour, the caret shown. */
bool snapshot_png(const char* path);
/* PNG of one top-level window, non-client area included. */
bool window_png(HWND w, const char* path);

/* The text dump: per top-level window (bottom to top) a line
**   window <n> "<title>" class "<class>" x <x> y <y> w <w> h <h> client <cw>x<ch> [active] [focus] [disabled]
** then the lines the dump hook gives for it (the run time's character grid),
** then one line per child window (kind, id, text, state) or, with a controls
** hook installed, that hook's lines, and the system menu's items when it was
** changed. Texts are UTF-8. */
std::string dump_text();
bool dump_file(const char* path);

/* Hooks through which the run time contributes its text per top-level
** window. They append UTF-8 lines (each ending in "\n") to out. */
typedef void (*DumpHook)(HWND top, std::string& out);
void set_dump_hook(DumpHook fn);          /* window levels: geometry and character grid */
void set_dump_controls_hook(DumpHook fn); /* controls: kind, id, text, state */

/* True while the program waits for input with nothing to do (the moment
** the script's commands run). */
bool idle();

/* ---------------------------------------------------------------- internal to the platform */

/* Called by the window system when it is about to block: runs due script
** commands and the end-of-input rule. Returns true when it delivered input
** (the caller looks at the queue again before blocking). */
bool on_idle(bool timer_pending);
/* The same for a wait with a time limit (a key wait with an inactivity
** time-out): due script commands run, the end-of-input rule does not. */
bool on_idle_timed();
/* The deadline (monotonic ms) before which the script wants to run again
** (a "wait MS" command); 0 when none. */
uint64_t script_deadline();

}  // namespace win::display
