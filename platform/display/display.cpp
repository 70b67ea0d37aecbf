/*
** Choosing and starting the display back end, and the window system's side
** of the interface (its registered table; the input calls forward to it).
**
** The back end is chosen once, on the window system's first use:
** ZOLM_DISPLAY names it; without it a character-mode program asks for the
** terminal (set_default), and other programs try sdl when DISPLAY or
** WAYLAND_DISPLAY is set. headless is used when the one chosen cannot start
** (SDL without a reachable display, the terminal without a terminal on
** standard input and output), which is said on stderr.
*/
#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/display/display_internal.h"
#include "platform/kernel.h"

namespace win::display {

namespace {
const Backend* g_backend = nullptr;
int g_w = 1024, g_h = 768, g_dpi = 96;
std::string g_default;

void read_screen_env() {
  if (auto s = get_env("ZOLM_SCREEN")) {
    int w = 0, h = 0;
    char rest = 0;
    if (std::sscanf(s->c_str(), "%dx%d%c", &w, &h, &rest) == 2 && w >= 320 && h >= 200 && w <= 8192 && h <= 8192) {
      g_w = w;
      g_h = h;
    } else {
      /* said, so that snapshots of another size than asked for are no riddle */
      std::fprintf(stderr,
                   "zolm: ZOLM_SCREEN \"%s\" is not WIDTHxHEIGHT from 320x200 to 8192x8192; "
                   "the screen is %dx%d\n",
                   s->c_str(), g_w, g_h);
    }
  }
}
}  // namespace

std::vector<int>& watched() {
  static std::vector<int> v;
  return v;
}
unsigned g_watch_gen = 0;

void watch_descriptor(int fd) {
  if (fd < 0 || std::find(watched().begin(), watched().end(), fd) != watched().end()) return;
  watched().push_back(fd);
  ++g_watch_gen;
}

void unwatch_descriptor(int fd) {
  auto& w = watched();
  auto it = std::find(w.begin(), w.end(), fd);
  if (it == w.end()) return;
  w.erase(it);
  ++g_watch_gen;
}

const std::vector<int>& watched_descriptors() { return watched(); }
unsigned watched_generation() { return g_watch_gen; }

bool wait_descriptors(int timeout_ms) {
  std::vector<pollfd> p;
  for (int fd : watched()) p.push_back(pollfd{fd, POLLIN, 0});
  for (;;) {
    int r = ::poll(p.data(), p.size(), timeout_ms);
    if (r < 0 && errno == EINTR) continue;
    return r > 0;
  }
}

void set_screen(int w, int h, int dpi) {
  g_w = w;
  g_h = h;
  g_dpi = dpi;
}

void set_default(const char* name) { g_default = name ? name : ""; }

const char* start() {
  if (g_backend) return g_backend->name;
  read_screen_env();
  std::string want = get_env("ZOLM_DISPLAY").value_or("");
  const bool named = !want.empty();
  if (!named) want = g_default;
  bool has_display = get_env("DISPLAY").has_value() || get_env("WAYLAND_DISPLAY").has_value();
  auto script = get_env("ZOLM_SCRIPT");
  const bool scripted = script && !script->empty();
  if (!want.empty() && want != "sdl" && want != "headless" && want != "terminal")
    std::fprintf(stderr, "zolm: ZOLM_DISPLAY \"%s\" is neither sdl, terminal nor headless; running headless\n",
                 want.c_str());
  if (want == "terminal") {
    g_backend = terminal_backend();
    if (!g_backend) {
      /* A character-mode program started with its input or output
      ** redirected runs headless, as one asked for so; a person who asked
      ** for the terminal learns why there is none. */
      if (named || !scripted)
        std::fprintf(stderr, "zolm: standard input or output is no terminal; running headless\n");
      g_backend = headless_backend();
    }
    return g_backend->name;
  }
  if (want == "sdl" || (want.empty() && has_display)) g_backend = sdl_backend();
  if (!g_backend) {
    if (want == "sdl" || (want.empty() && has_display))
      std::fprintf(stderr, "zolm: the sdl display could not start; running headless\n");
    /* A person who starts a program where no display is reachable would see
    ** nothing happen: tell them how to get a screen or drive it headless. */
    if (want.empty() && !has_display && !scripted)
      std::fprintf(stderr,
                   "zolm: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set); running headless.\n"
                   "zolm: to see the program start it under a display, e.g. xvfb-run -a <program>, or drive it\n"
                   "zolm: headless with ZOLM_DISPLAY=headless and a script in ZOLM_SCRIPT (see README.md)\n");
    g_backend = headless_backend();
  }
  return g_backend->name;
}

const char* name() { return start(); }

const Backend& backend() {
  if (!g_backend) start();
  return *g_backend;
}

void shutdown() {
  if (g_backend) g_backend->stop();
}

void restore_now() {
  if (g_backend == terminal_backend_if_started()) terminal_restore_now();
}

bool interrupt_key() { return g_backend && g_backend == terminal_backend_if_started() && terminal_interrupt(); }

int screen_width() {
  start();
  return g_w;
}
int screen_height() {
  start();
  return g_h;
}
int screen_dpi() { return g_dpi; }

/* ---------------------------------------------------------------- the window system's side */

namespace {

void no_key(unsigned, unsigned, bool, bool, bool) {}
void no_text(char32_t) {}
void no_point(int, int) {}
void no_button(int, bool, int, int) {}
void no_wheel(int, int, int) {}
void no_activation(bool) {}
void no_window(HWND) {}
void no_minimising(HWND, bool) {}
void no_placing(HWND, const RECT&) {}
bool no_surface(HWND, PixelView*) { return false; }
bool no_caret(HWND, RECT*) { return false; }
int standard_blink() { return 500; }
bool no_window_state(HWND) { return false; }
bool no_num_lock() { return false; }
POINT pointer_at_origin() { return POINT{0, 0}; }

}  // namespace

WindowSystem window_system_defaults() {
  return {.key = no_key,
          .text = no_text,
          .mouse_move = no_point,
          .mouse_button = no_button,
          .mouse_wheel = no_wheel,
          .app_active = no_activation,
          .close = no_window,
          .minimised = no_minimising,
          .expose = no_window,
          .placed = no_placing,
          .maximised = no_minimising,
          .surface = no_surface,
          .caret = no_caret,
          .caret_blink_ms = standard_blink,
          .visible = no_window_state,
          .minimized = no_window_state,
          .maximized = no_window_state,
          .num_lock = no_num_lock,
          .cursor_pos = pointer_at_origin};
}

WindowSystem window_system = window_system_defaults();

void input_key(unsigned vk, unsigned scan, bool extended, bool down, bool text_follows) {
  window_system.key(vk, scan, extended, down, text_follows);
}
void input_text(char32_t ch) { window_system.text(ch); }
void input_mouse_move(int x, int y) { window_system.mouse_move(x, y); }
void input_mouse_button(int button, bool down, int x, int y) { window_system.mouse_button(button, down, x, y); }
void input_mouse_wheel(int delta, int x, int y) { window_system.mouse_wheel(delta, x, y); }
void input_app_active(bool active) { window_system.app_active(active); }
void input_close(HWND w) { window_system.close(w); }
void input_minimised(HWND w, bool minimised) { window_system.minimised(w, minimised); }
void input_expose(HWND w) { window_system.expose(w); }
void input_placed(HWND w, const RECT& screen_rect) { window_system.placed(w, screen_rect); }
void input_maximised(HWND w, bool maximised) { window_system.maximised(w, maximised); }
bool window_surface(HWND w, PixelView* out) { return window_system.surface(w, out); }
bool visible(HWND w) { return window_system.visible(w); }
bool minimized(HWND w) { return window_system.minimized(w); }
bool maximized(HWND w) { return window_system.maximized(w); }
bool num_lock() { return window_system.num_lock(); }
POINT cursor_pos() { return window_system.cursor_pos(); }
int caret_blink_ms() { return window_system.caret_blink_ms(); }
bool caret_rect(HWND top, RECT* out) { return window_system.caret(top, out); }

/* ---------------------------------------------------------------- a back end's stand-ins */

namespace {

void shows_nothing() {}
void no_new_window(HWND, const WindowInfo&) {}
void no_geometry(HWND, const RECT&) {}
void no_visibility(HWND, bool) {}
void no_title(HWND, const char*) {}
void no_cursor(const CursorShape*) {}
void no_warp(int, int) {}
/* Nothing but a watched descriptor can arrive: a wait without limit would
** last for ever, which the end-of-input rule of the automation prevents
** before it comes to that. */
bool no_input(int timeout_ms) { return wait_descriptors(timeout_ms < 0 ? 1000 : timeout_ms); }
bool nobody_types() { return false; }

}  // namespace

Backend backend_defaults() {
  return {"none",      shows_nothing, no_new_window, no_window,  no_geometry,  no_visibility, no_window,
          no_title,    no_geometry,   no_cursor,     no_warp,    no_input,     shows_nothing, nobody_types,
          no_visibility};
}
/* ---------------------------------------------------------------- whole key presses */

void input_press(unsigned vk, bool shift, bool ctrl, bool alt) {
  const auto key = [](unsigned v, bool down, bool text_follows) {
    bool ext = false;
    const unsigned scan = vk_to_scan(v, &ext);
    input_key(v, scan, ext, down, text_follows);
  };
  if (ctrl) key(VK_LCONTROL, true, false);
  if (alt) key(VK_LMENU, true, false);
  if (shift) key(VK_LSHIFT, true, false);
  BYTE st[256] = {};
  if (shift) st[VK_SHIFT] = 0x80;
  if (ctrl) st[VK_CONTROL] = 0x80;
  if (alt) st[VK_MENU] = 0x80;
  st[VK_NUMLOCK] = 1;
  const unsigned ch = translate_char(vk, st, nullptr);
  /* A printable character follows as text unless Ctrl or Alt alone is
  ** held (AltGr, both together, types). */
  const bool text = ch >= 0x20 && ch != 0x7F && ctrl == alt;
  key(vk, true, text);
  if (text) input_text(ansi_to_unicode(static_cast<unsigned char>(ch)));
  key(vk, false, false);
  if (shift) key(VK_LSHIFT, false, false);
  if (alt) key(VK_LMENU, false, false);
  if (ctrl) key(VK_LCONTROL, false, false);
}

void input_type(char32_t ch) {
  const int c = unicode_to_ansi(ch, -1);
  unsigned vk;
  bool shift, altgr;
  if (c >= 0 && char_to_key(static_cast<unsigned char>(c), &vk, &shift, &altgr)) {
    input_press(vk, shift, altgr, altgr);
  } else {
    input_text(ch);
  }
}

/* ---------------------------------------------------------------- text screens */

namespace {

void composes_nothing(TextScreen*, const TextRect&) {}
bool no_text_area(HWND, const RECT&, TextRect*) { return false; }
bool no_text_point(int, int, POINT*) { return false; }

}  // namespace

TextSource text_source_defaults() { return {composes_nothing, no_text_area, no_text_point}; }

TextSource text_source = text_source_defaults();

void text_compose(TextScreen* screen, const TextRect& area) { text_source.compose(screen, area); }
bool text_area_of(HWND top, const RECT& rect, TextRect* out) { return text_source.area_of(top, rect, out); }
bool text_point_of(int row, int col, POINT* out) { return text_source.point_of(row, col, out); }

}  // namespace win::display
