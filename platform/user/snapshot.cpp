/*
** Snapshots and the text dump of the window system: the virtual screen
** composed from the surfaces of the top-level windows (bottom to top, over
** the desktop colour, the caret shown), and every window with its state in
** text (platform/user/automation.h).
*/
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/gdi/gdi_internal.h"
#include "platform/kernel.h"
#include "platform/user/automation.h"
#include "platform/user/user_internal.h"

namespace win::user {

// The text becomes UTF-8 before it is escaped. The bytes of a multi-byte character are all 0x80 or
// above, so none is mistaken for a quote or backslash. Line breaks and tabs turn into
// two-character escapes, which keeps a title on one dump line: a"b followed by a newline gives
// "a\"b\n" with the quotes around it.
std::string dump_quoted(const std::string& ansi) {
  std::string u = ansi_to_utf8(ansi), out = "\"";
  for (char c : u) {
    if (c == '"' || c == '\\') out += '\\';
    if (c == '\r' || c == '\n' || c == '\t') {
      out += c == '\r' ? "\\r" : c == '\n' ? "\\n" : "\\t";
      continue;
    }
    out += c;
  }
  return out + "\"";
}

}  // namespace win::user

namespace win::automation {

using user::caret_visible_rect;

/* ---------------------------------------------------------------- snapshots */

static void invert_rect(cairo_surface_t* s, const RECT& r) {
  // Cairo must finish its pending drawing before the pixels are touched directly, and must be told
  // afterwards (cairo_surface_mark_dirty) that they changed.
  cairo_surface_flush(s);
  auto* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s));
  int stride = cairo_image_surface_get_stride(s) / 4;
  int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  // The rectangle is clipped to the surface, since a caret may lie partly outside it: left -2 and
  // right 1 invert column 0 only. The XOR leaves the top byte alone.
  for (int y = std::max<int>(0, r.top); y < std::min<int>(h, r.bottom); ++y)
    for (int x = std::max<int>(0, r.left); x < std::min<int>(w, r.right); ++x) px[y * stride + x] ^= 0xFFFFFF;
  cairo_surface_mark_dirty(s);
}

/* The top-level windows drawn bottom to top over the desktop colour, into
** a surface of the screen area r (screen coordinates). */
static void compose_screen(cairo_surface_t* into, const RECT& r) {
  user::present_dirty();
  cairo_t* cr = cairo_create(into);
  // Moves the corner of r to the origin of the surface: with r.left 100, a window at screen x 130
  // lands at x 30.
  cairo_translate(cr, -r.left, -r.top);
  gdi::set_source(cr, GetSysColor(COLOR_BACKGROUND));
  cairo_paint(cr);
  std::vector<HWND> list = user::toplevels();
  // Walked from the back, so the first window of the list is painted last and ends up on top.
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    user::Window* w = user::win_of(*it);
    if (!w || !w->surface || !user::visible(*it) || w->minimized) continue;
    cairo_surface_flush(w->surface);
    cairo_set_source_surface(cr, w->surface, w->rect.left, w->rect.top);
    cairo_paint(cr);
  }
  cairo_destroy(cr);
}

/* Writes a file of the script's under a temporary name and renames it into
** place, so a test that waits for the file to appear never reads it half
** written. */
template <class Write>
static bool write_whole(const char* path, Write write) {
  // The temporary file lies beside the target, so the rename stays within one directory, and the
  // process id keeps two processes writing the same path apart.
  const std::string tmp = std::string(path) + ".part" + std::to_string(win::current_process_id());
  if (!write(tmp.c_str())) {
    std::remove(tmp.c_str());
    return false;
  }
  return std::rename(tmp.c_str(), path) == 0;
}

bool snapshot_png(const char* path) {
  const int sw = display::screen_width(), sh = display::screen_height();
  cairo_surface_t* screen = cairo_image_surface_create(CAIRO_FORMAT_RGB24, sw, sh);
  compose_screen(screen, RECT{0, 0, sw, sh});
  std::vector<HWND> list = user::toplevels();
  for (HWND h : list) {
    RECT c;
    user::Window* w = user::win_of(h);
    if (w && caret_visible_rect(h, &c)) {
      // The caret rectangle is relative to the window's surface (window_png uses it unshifted), so
      // the window's origin is added to reach screen coordinates.
      OffsetRect(&c, w->rect.left, w->rect.top);
      invert_rect(screen, c);
    }
  }
  bool ok = write_whole(path, [&](const char* p) { return gdi::write_png(screen, p); });
  cairo_surface_destroy(screen);
  return ok;
}

// Draws on a copy, because inverting the caret in the window's own surface would leave it there
// after the picture is written. Returns false for an unknown window or one without a surface.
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
  if (caret_visible_rect(h, &c)) invert_rect(copy, c);
  bool ok = gdi::write_png(copy, path);
  cairo_surface_destroy(copy);
  return ok;
}

/* ---------------------------------------------------------------- dump */

/* The dump's quoting is the window layer's (user_internal.h). */
std::string dump_quoted(const std::string& ansi) { return user::dump_quoted(ansi); }

// Writes one line for each child, then its own children one level deeper, two blanks of indent per
// level. The children come out in the reverse of their stored order, as the top-level windows do
// in dump_text.
static void dump_children(HWND h, int depth, std::string& out) {
  user::Window* w = user::win_of(h);
  if (!w) return;
  // The handles are copied and each is looked up again with win_of, so the walk does not depend on
  // w->children staying unchanged.
  std::vector<HWND> kids(w->children.rbegin(), w->children.rend());
  for (HWND k : kids) {
    user::Window* c = user::win_of(k);
    if (!c) continue;
    char buf[160];
    // Only numbers go into the fixed buffer: five longs of at most 20 characters and the labels
    // stay below 160. Names and titles have no such bound and are appended as strings.
    std::snprintf(buf, sizeof buf, " id %ld x %ld y %ld w %ld h %ld", static_cast<long>(c->id),
                  static_cast<long>(c->rect.left), static_cast<long>(c->rect.top),
                  static_cast<long>(c->rect.right - c->rect.left), static_cast<long>(c->rect.bottom - c->rect.top));
    out += std::string(2 * depth, ' ') + "child " + user::dump_quoted(c->cls->name) + buf + " text " + user::dump_quoted(c->title);
    user::describe_window(k, out);
    if (!(c->style & WS_VISIBLE)) out += " hidden";
    if (c->style & WS_DISABLED) out += " disabled";
    if (GetFocus() == k) out += " focus";
    out += "\n";
    dump_children(k, depth + 1, out);
  }
}

namespace {

// Does nothing, so that dump_text can call the levels hook without testing it.
void no_levels(HWND, std::string&) {}
void child_windows(HWND top, std::string& out) { dump_children(top, 1, out); }

}  // namespace

DumpHooks dump_hooks_defaults() { return {no_levels, child_windows}; }

// May be replaced at run time; dump_text calls both members untested, so a replacement has to fill
// in both.
DumpHooks dump_hooks = dump_hooks_defaults();

// Windows are numbered from 1, bottom to top, and handles that no longer resolve take no number.
// After each window's line come the hooks' output, its open pop-up menu, system menu and menu bar;
// the tray icons close the text.
std::string dump_text() {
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
    out += "window " + std::to_string(++n) + " " + user::dump_quoted(w->title) + " class " + user::dump_quoted(w->cls->name) + buf;
    if (GetActiveWindow() == h) out += " active";
    if (GetFocus() == h) out += " focus";
    if (w->style & WS_DISABLED) out += " disabled";
    if (!(w->style & WS_VISIBLE)) out += " hidden";
    if (w->minimized) out += " minimized";
    if (w->maximized) out += " maximized";
    if (w->exstyle & WS_EX_TOPMOST) out += " topmost";
    out += "\n";
    dump_hooks.levels(h, out);
    dump_hooks.controls(h, out);
    out += user::popup_menu_dump(h);
    if (w->sysmenu) out += "  sysmenu\n" + user::menu_dump(w->sysmenu);
    if (w->menu) out += "  menu\n" + user::menu_dump(w->menu);
  }
  return out + user::tray_dump();
}

// The whole text is built before the file is opened, so the file holds a single state of the
// windows.
bool dump_file(const char* path) {
  const std::string text = dump_text();
  return write_whole(path, [&](const char* p) {
    FILE* f = std::fopen(p, "wb");
    if (!f) return false;
    const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // The file is closed whether or not the write succeeded, and a failing close counts as
    // failure, because buffered data may only reach the file then.
    return std::fclose(f) == 0 && ok;
  });
}

// A variable that is set but empty counts as unset; both give the current directory.
std::string snapshot_dir() {
  std::string d = get_env("ZOLM_SNAPSHOTS").value_or(".");
  return d.empty() ? "." : d;
}

}  // namespace win::automation

namespace win {

// Gives null for a missing or empty rectangle. Parts of r that no window covers show the desktop
// colour, and unlike snapshot_png no caret is drawn.
HBITMAP screen_bitmap(const RECT* r) {
  if (!r || r->right <= r->left || r->bottom <= r->top) return nullptr;
  HBITMAP bm = gdi::make_bitmap(r->right - r->left, r->bottom - r->top, 32);
  cairo_surface_t* s = gdi::bitmap_surface(bm);
  automation::compose_screen(s, *r);
  cairo_surface_mark_dirty(s);
  return bm;
}

}  // namespace win
