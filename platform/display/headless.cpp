/*
** The headless back end: a virtual screen that nothing shows. Windows only
** live in their surfaces; snapshots compose them. Waiting sleeps until the
** time limit (the next timer or a scripted wait): no input can arrive from
** outside, so there is nothing else to wait for.
*/
#include <ctime>

#include "platform/display/display_internal.h"

namespace win::display {

namespace {
void noop_window(HWND) {}
void noop_created(HWND, const WindowInfo&) {}
void noop_geometry(HWND, const RECT&) {}
void noop_visible(HWND, bool) {}
void noop_title(HWND, const char*) {}
void noop_present(HWND, const RECT&) {}
void noop_cursor(const CursorShape*) {}
void noop_warp(int, int) {}
void noop_poll() {}
void noop_stop() {}

bool sleep_events(int timeout_ms) {
  /* Nothing can arrive: a wait without limit would last for ever, which the
  ** end-of-input rule prevents before it comes to that. */
  if (timeout_ms < 0) timeout_ms = 1000;
  struct timespec ts{timeout_ms / 1000, (timeout_ms % 1000) * 1000000L};
  while (nanosleep(&ts, &ts) != 0) {
  }
  return false;
}

const Backend kHeadless = {
    "headless", noop_stop, noop_created, noop_window, noop_geometry, noop_visible, noop_window, noop_title,
    noop_present, noop_cursor, noop_warp, sleep_events, noop_poll, false,
};
}  // namespace

const Backend* headless_backend() { return &kHeadless; }

}  // namespace win::display
