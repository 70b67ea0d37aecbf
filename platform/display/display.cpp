/*
** Choosing and starting the display back end, composing the virtual screen
** for snapshots, and the text dump.
**
** The back end is chosen once, on the window system's first use:
** ZOLM_DISPLAY names it; without it sdl is tried when DISPLAY or
** WAYLAND_DISPLAY is set, and headless is used when SDL cannot start. A
** script named by ZOLM_SCRIPT starts at the same moment.
*/
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/display.h"
#include "platform/display/display_internal.h"
#include "platform/gdi/gdi_internal.h"
#include "platform/kernel.h"
#include "platform/user/user_internal.h"

namespace win::display {

namespace {
const Backend* g_backend = nullptr;
int g_w = 1024, g_h = 768, g_dpi = 96;
DumpHook g_dump = nullptr, g_dump_controls = nullptr;

void read_screen_env() {
  if (auto s = get_env("ZOLM_SCREEN")) {
    int w = 0, h = 0;
    if (std::sscanf(s->c_str(), "%dx%d", &w, &h) == 2 && w >= 320 && h >= 200 && w <= 8192 && h <= 8192) {
      g_w = w;
      g_h = h;
    }
  }
}
}  // namespace

void set_screen(int w, int h, int dpi) {
  g_w = w;
  g_h = h;
  g_dpi = dpi;
}

const char* start() {
  if (g_backend) return g_backend->name;
  read_screen_env();
  std::string want = get_env("ZOLM_DISPLAY").value_or("");
  bool has_display = get_env("DISPLAY").has_value() || get_env("WAYLAND_DISPLAY").has_value();
  if (want == "sdl" || (want.empty() && has_display)) g_backend = sdl_backend();
  auto script = get_env("ZOLM_SCRIPT");
  bool scripted = script && !script->empty();
  if (!g_backend) {
    if (want == "sdl") std::fprintf(stderr, "zolm: the sdl display could not start; running headless\n");
    /* A person who starts a program where no display is reachable would see
    ** nothing happen: tell them how to get a screen or drive it headless. */
    if (want.empty() && !has_display && !scripted)
      std::fprintf(stderr,
                   "zolm: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set); running headless.\n"
                   "zolm: to see the program start it under a display, e.g. xvfb-run -a <program>, or drive it\n"
                   "zolm: headless with ZOLM_DISPLAY=headless and a script in ZOLM_SCRIPT (see README.md)\n");
    g_backend = headless_backend();
  }
  if (scripted) {
    if (!script_start(script->c_str())) {
      std::fprintf(stderr, "zolm: cannot read the script %s\n", script->c_str());
      std::exit(2);
    }
  }
  return g_backend->name;
}

const char* name() { return start(); }

const Backend& backend() {
  if (!g_backend) start();
  return *g_backend;
}

void shutdown() {
  if (!g_backend) return;
  std::vector<HWND> list = user::toplevels();
  for (HWND h : list)
    if (IsWindow(h)) DestroyWindow(h);
  if (g_backend->stop) g_backend->stop();
}

int screen_width() {
  start();
  return g_w;
}
int screen_height() {
  start();
  return g_h;
}
int screen_dpi() { return g_dpi; }

/* ---------------------------------------------------------------- snapshots */

static void invert_rect(cairo_surface_t* s, const RECT& r) {
  cairo_surface_flush(s);
  auto* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s));
  int stride = cairo_image_surface_get_stride(s) / 4;
  int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  for (int y = std::max<int>(0, r.top); y < std::min<int>(h, r.bottom); ++y)
    for (int x = std::max<int>(0, r.left); x < std::min<int>(w, r.right); ++x) px[y * stride + x] ^= 0xFFFFFF;
  cairo_surface_mark_dirty(s);
}

bool snapshot_png(const char* path) {
  start();
  user::present_dirty();
  cairo_surface_t* screen = cairo_image_surface_create(CAIRO_FORMAT_RGB24, g_w, g_h);
  cairo_t* cr = cairo_create(screen);
  gdi::set_source(cr, GetSysColor(COLOR_BACKGROUND));
  cairo_paint(cr);
  std::vector<HWND> list = user::toplevels();
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    user::Window* w = user::win_of(*it);
    if (!w || !w->surface || !user::visible(*it) || w->minimized) continue;
    cairo_surface_flush(w->surface);
    cairo_set_source_surface(cr, w->surface, w->rect.left, w->rect.top);
    cairo_paint(cr);
  }
  cairo_destroy(cr);
  for (HWND h : list) {
    RECT c;
    user::Window* w = user::win_of(h);
    if (w && caret_rect(h, &c)) {
      OffsetRect(&c, w->rect.left, w->rect.top);
      invert_rect(screen, c);
    }
  }
  bool ok = gdi::write_png(screen, path);
  cairo_surface_destroy(screen);
  return ok;
}

bool window_png(HWND h, const char* path) {
  user::present_dirty();
  user::Window* w = user::win_of(h);
  if (!w || !w->surface) return false;
  cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_RGB24, cairo_image_surface_get_width(w->surface),
                                                     cairo_image_surface_get_height(w->surface));
  cairo_t* cr = cairo_create(copy);
  cairo_set_source_surface(cr, w->surface, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  RECT c;
  if (caret_rect(h, &c)) invert_rect(copy, c);
  bool ok = gdi::write_png(copy, path);
  cairo_surface_destroy(copy);
  return ok;
}

/* ---------------------------------------------------------------- dump */

void set_dump_hook(DumpHook fn) { g_dump = fn; }
void set_dump_controls_hook(DumpHook fn) { g_dump_controls = fn; }

static std::string quoted(const std::string& ansi) {
  std::string u = ansi_to_utf8(ansi), out = "\"";
  for (char c : u) {
    if (c == '"' || c == '\\') out += '\\';
    if (c == '\r' || c == '\n') {
      out += c == '\r' ? "\\r" : "\\n";
      continue;
    }
    out += c;
  }
  return out + "\"";
}

static void dump_children(HWND h, int depth, std::string& out) {
  user::Window* w = user::win_of(h);
  if (!w) return;
  std::vector<HWND> kids(w->children.rbegin(), w->children.rend());
  for (HWND k : kids) {
    user::Window* c = user::win_of(k);
    if (!c) continue;
    char buf[160];
    std::snprintf(buf, sizeof buf, " id %ld x %ld y %ld w %ld h %ld", static_cast<long>(c->id),
                  static_cast<long>(c->rect.left), static_cast<long>(c->rect.top),
                  static_cast<long>(c->rect.right - c->rect.left), static_cast<long>(c->rect.bottom - c->rect.top));
    out += std::string(2 * depth, ' ') + "child " + quoted(c->cls->name) + buf + " text " + quoted(c->title);
    user::describe_window(k, out);
    if (!(c->style & WS_VISIBLE)) out += " hidden";
    if (c->style & WS_DISABLED) out += " disabled";
    if (GetFocus() == k) out += " focus";
    out += "\n";
    dump_children(k, depth + 1, out);
  }
}

std::string dump_text() {
  start();
  std::string out;
  std::vector<HWND> list = user::toplevels();
  int n = 0;
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    HWND h = *it;
    user::Window* w = user::win_of(h);
    if (!w) continue;
    char buf[200];
    std::snprintf(buf, sizeof buf, " x %ld y %ld w %ld h %ld client %ldx%ld", static_cast<long>(w->rect.left),
                  static_cast<long>(w->rect.top), static_cast<long>(w->rect.right - w->rect.left),
                  static_cast<long>(w->rect.bottom - w->rect.top), static_cast<long>(w->client.right - w->client.left),
                  static_cast<long>(w->client.bottom - w->client.top));
    out += "window " + std::to_string(++n) + " " + quoted(w->title) + " class " + quoted(w->cls->name) + buf;
    if (GetActiveWindow() == h) out += " active";
    if (GetFocus() == h) out += " focus";
    if (w->style & WS_DISABLED) out += " disabled";
    if (!(w->style & WS_VISIBLE)) out += " hidden";
    if (w->minimized) out += " minimized";
    if (w->maximized) out += " maximized";
    out += "\n";
    if (g_dump) g_dump(h, out);
    if (g_dump_controls) g_dump_controls(h, out);
    else dump_children(h, 1, out);
    if (w->sysmenu) out += "  sysmenu\n" + user::menu_dump(w->sysmenu);
    if (w->menu) out += "  menu\n" + user::menu_dump(w->menu);
  }
  return out;
}

bool dump_file(const char* path) {
  std::string text = dump_text();
  FILE* f = std::fopen(path, "wb");
  if (!f) return false;
  bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  return std::fclose(f) == 0 && ok;
}

std::string snapshot_dir() {
  std::string d = get_env("ZOLM_SNAPSHOTS").value_or(".");
  return d.empty() ? "." : d;
}

}  // namespace win::display
