/*
** Input, focus, activation, capture, the caret and the mouse pointer.
**
** Input from every source arrives through the input_* calls of
** platform/display.h. Keys become WM_KEYDOWN / WM_SYSKEYDOWN ... messages
** that are routed to the focus when they are taken from the queue. A mouse
** event is routed when it arrives: to the capture window, else to the
** deepest visible enabled window under the pointer, which is asked for its
** hit-test code (WM_NCHITTEST), gets WM_SETCURSOR, and - when its top-level
** window is not the active one and a button went down - WM_MOUSEACTIVATE,
** whose answer decides whether the window is activated and whether the
** click is delivered. Clicks of classes with CS_DBLCLKS become double clicks
** within the double-click time and distance.
**
** Activation follows the original order: WM_ACTIVATEAPP (when the
** application changes state), WM_NCACTIVATE and WM_ACTIVATE to the old and
** the new window, then WM_KILLFOCUS / WM_SETFOCUS through the default
** handling of WM_ACTIVATE.
*/
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <strings.h>

#include "platform/display.h"
#include "platform/gdi/gdi_internal.h"
#include "platform/kernel.h"
#include "platform/user/user_internal.h"

namespace win {
namespace user {

namespace {
POINT g_cursor{0, 0};
HWND g_focus = nullptr, g_active = nullptr, g_capture = nullptr, g_last_active = nullptr;
bool g_app_active = false;
HCURSOR g_cursor_shape = nullptr;
int g_show_cursor = 0;
bool g_double_next = false; /* double_click_next() */

// The last single press, which mouse_event compares with the next one. A double click resets it,
// so three quick presses give a press, a double click and a press again.
struct LastClick {
  DWORD time = 0;
  POINT pt{0, 0};
  HWND h = nullptr;
  int button = 0;
  bool client = false;
} g_last;

struct Caret {
  HWND h = nullptr;
  int w = 0, hgt = 0;
  POINT pos{0, 0};
  // A count, since HideCaret calls add up: above zero the caret is hidden. CreateCaret starts at
  // 1, so one ShowCaret reveals it; two HideCaret calls after that need two ShowCaret calls.
  int hidden = 1;
  UINT blink = 530;
} g_caret;

// Hands the caret's rectangle, in coordinates of its top-level window, to touch. It reads the
// current g_caret, so code that moves or drops the caret must call it first, while the old place
// is still known.
void caret_touch() {
  if (!g_caret.h || !IsWindow(g_caret.h)) return;
  POINT o = client_origin_in_top(g_caret.h);
  touch(top_of(g_caret.h), RECT{o.x + g_caret.pos.x, o.y + g_caret.pos.y, o.x + g_caret.pos.x + g_caret.w,
                                o.y + g_caret.pos.y + g_caret.hgt});
}

// Builds the MK_ flags from the asynchronous key table, where 0x80 means down: left button and
// Shift held give 1 | 4 = 5.
WPARAM mk_state() {
  BYTE* a = async_state();
  WPARAM m = 0;
  if (a[VK_LBUTTON] & 0x80) m |= MK_LBUTTON;
  if (a[VK_RBUTTON] & 0x80) m |= MK_RBUTTON;
  if (a[VK_MBUTTON] & 0x80) m |= MK_MBUTTON;
  if (a[VK_SHIFT] & 0x80) m |= MK_SHIFT;
  if (a[VK_CONTROL] & 0x80) m |= MK_CONTROL;
  return m;
}

/* The deepest visible, enabled window under a screen point among the
** siblings below h (a group box lets clicks through to the buttons it
** frames, whichever was made first); null when there is none. */
HWND sibling_below(HWND h, POINT p) {
  Window* w = win_of(h);
  if (!w || !w->parent) return nullptr;
  auto& sib = win_of(w->parent)->children;
  auto it = std::find(sib.begin(), sib.end(), h);
  if (it == sib.end()) return nullptr;
  POINT o = client_origin_screen(w->parent);
  // Child rectangles are relative to the parent's client area: with its origin at (100, 50), the
  // screen point (130, 70) is tested as (30, 20).
  POINT lp{p.x - o.x, p.y - o.y};
  for (++it; it != sib.end(); ++it) {
    Window* k = win_of(*it);
    if (!k || !(k->style & WS_VISIBLE) || (k->style & WS_DISABLED) || !PtInRect(&k->rect, lp)) continue;
    HWND cur = *it;
    // Descends to the innermost child. ChildWindowFromPointEx answers with cur itself when no
    // child is hit, which ends the descent.
    for (;;) {
      POINT c = p;
      ScreenToClient(cur, &c);
      HWND inner = ChildWindowFromPointEx(cur, c, CWP_SKIPINVISIBLE | CWP_SKIPDISABLED);
      if (!inner || inner == cur) return cur;
      cur = inner;
    }
  }
  return nullptr;
}

/* The window under a screen point for mouse input: HTTRANSPARENT passes on
** to a sibling below, else to the parent. Returns the hit-test code in *hit. */
HWND mouse_target(POINT p, int* hit) {
  HWND h = WindowFromPoint(p);
  *hit = HTNOWHERE;
  // Each round asks one window. Any answer but HTTRANSPARENT settles the target. If the parents
  // run out, h ends as null and mouse_event drops the event.
  while (h) {
    *hit = static_cast<int>(SendMessageA(h, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y)));
    if (*hit != HTTRANSPARENT) break;
    if (HWND below = sibling_below(h, p)) {
      h = below;
      continue;
    }
    h = GetParent(h);
    Window* w = win_of(h);
    // A top-level window is the last one asked. Its answer stands even if it is HTTRANSPARENT, so
    // the walk does not go on to an owner.
    if (w && !w->parent && !(w->style & WS_CHILD)) {
      *hit = static_cast<int>(SendMessageA(h, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y)));
      break;
    }
  }
  return h;
}

// Disabling a window also stops its children, although their own styles do not change, so every
// ancestor is tested. The walk ends at the top-level window; owners do not count.
bool enabled_chain(HWND h) {
  for (Window* w = win_of(h); w; w = win_of(w->parent)) {
    if (w->style & WS_DISABLED) return false;
    if (!w->parent) break;
  }
  return true;
}

// Announces a press to the ancestors, nearest first, each in its own client coordinates. It stops
// at a window with WS_EX_NOPARENTNOTIFY, or after the first ancestor that is not a WS_CHILD.
void post_parent_notify(HWND h, UINT msg, POINT screen) {
  for (Window* w = win_of(h); w && w->parent; w = win_of(w->parent)) {
    if (w->exstyle & WS_EX_NOPARENTNOTIFY) break;
    POINT pc = screen;
    ScreenToClient(w->parent, &pc);
    PostMessageA(w->parent, WM_PARENTNOTIFY, MAKEWPARAM(msg, 0), MAKELPARAM(pc.x, pc.y));
    if (!(win_of(w->parent)->style & WS_CHILD)) break;
  }
}
}  // namespace

POINT cursor_pos() { return g_cursor; }
void set_cursor_pos_internal(POINT p) { g_cursor = p; }
bool app_active() { return g_app_active; }
HWND focus_window() { return g_focus; }
HWND capture_window() { return g_capture; }

void set_app_active(bool active) {
  if (active == g_app_active) return;
  if (active) {
    HWND h = g_last_active && IsWindow(g_last_active) && visible(g_last_active) ? g_last_active : nullptr;
    if (!h)
      for (HWND t : toplevels())
        if (visible(t) && IsWindowEnabled(t)) {
          h = t;
          break;
        }
    // The flag is left to activate, which sends WM_ACTIVATEAPP only while it is still false. With
    // no window to activate it is set directly and nobody is notified.
    if (h) activate(h, WA_ACTIVE);
    else g_app_active = true;
    return;
  }
  HWND old = g_active;
  g_last_active = old;
  if (old) {
    SendMessageA(old, WM_NCACTIVATE, FALSE, 0);
    SendMessageA(old, WM_ACTIVATE, WA_INACTIVE, 0);
  }
  g_active = nullptr;
  g_app_active = false;
  // A copy, since handlers may create or destroy top-level windows during the walk; IsWindow skips
  // those that have gone.
  std::vector<HWND> list = toplevels();
  for (HWND t : list)
    if (IsWindow(t)) SendMessageA(t, WM_ACTIVATEAPP, FALSE, 0);
  if (g_focus) {
    HWND f = g_focus;
    g_focus = nullptr;
    SendMessageA(f, WM_KILLFOCUS, 0, 0);
  }
}

// Activates the top-level window of h, or none when h is null. The messages may run handlers that
// activate something else. The checks of g_active against h then end this call, because the nested
// one has already made its change and going on would mix the two.
void activate(HWND h, int how) {
  if (h && !IsWindow(h)) return;
  if (h) h = top_of(h);
  if (h == g_active && (h == nullptr || g_app_active)) return;
  HWND old = g_active;
  if (h && !g_app_active) {
    g_app_active = true;
    std::vector<HWND> list = toplevels();
    for (HWND t : list)
      if (IsWindow(t)) SendMessageA(t, WM_ACTIVATEAPP, TRUE, static_cast<LPARAM>(GetCurrentThreadId()));
    if (g_active == h) return;
    // Read again, because a WM_ACTIVATEAPP handler may have changed the active window and that one
    // must now be deactivated.
    old = g_active;
  }
  g_active = h;
  if (old && IsWindow(old)) {
    SendMessageA(old, WM_NCACTIVATE, FALSE, 0);
    if (g_active != h) return;
    SendMessageA(old, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(h));
    if (g_active != h) return;
  }
  if (!h) {
    if (g_focus) {
      HWND f = g_focus;
      g_focus = nullptr;
      SendMessageA(f, WM_KILLFOCUS, 0, 0);
    }
    return;
  }
  g_last_active = h;
  SetWindowPos(h, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  SendMessageA(h, WM_NCACTIVATE, TRUE, 0);
  if (g_active != h) return;
  SendMessageA(h, WM_ACTIVATE, MAKEWPARAM(static_cast<unsigned>(how), IsIconic(h) ? 1 : 0),
               reinterpret_cast<LPARAM>(old));
}

// Takes a dying window out of the input state. If it was active, its owner follows, else the first
// usable top-level window. g_active is cleared first, so activate sends the dying window no
// deactivation messages. The call must come while win_of still finds h, or the owner is lost.
void window_destroyed_focus(HWND h) {
  if (g_focus == h) g_focus = nullptr;
  if (g_capture == h) g_capture = nullptr;
  if (g_last_active == h) g_last_active = nullptr;
  if (g_active == h) {
    g_active = nullptr;
    Window* w = win_of(h);
    HWND next = nullptr;
    if (w && w->owner && visible(w->owner) && IsWindowEnabled(w->owner)) next = w->owner;
    for (HWND t : toplevels())
      if (!next && t != h && visible(t) && IsWindowEnabled(t) && !IsIconic(t)) next = t;
    if (next && g_app_active) {
      g_app_active = true;
      activate(next, WA_ACTIVE);
    }
  }
}

/* ---------------------------------------------------------------- caret */

void caret_window_destroyed(HWND h) {
  if (g_caret.h == h) {
    caret_touch();
    g_caret = Caret{nullptr, 0, 0, {0, 0}, 1, g_caret.blink};
  }
}

// Gives the visible part of the caret if it belongs to top, clipped to the client area: a caret 2
// wide at x = 99 in an area 100 wide comes out 1 wide. Hidden, inactive or fully clipped gives
// false and leaves out unchanged.
bool caret_visible_rect(HWND top, RECT* out) {
  if (!g_caret.h || g_caret.hidden > 0 || !IsWindow(g_caret.h) || top_of(g_caret.h) != top) return false;
  if (!visible(g_caret.h) || !g_app_active) return false;
  POINT o = client_origin_in_top(g_caret.h);
  RECT r{o.x + g_caret.pos.x, o.y + g_caret.pos.y, o.x + g_caret.pos.x + g_caret.w, o.y + g_caret.pos.y + g_caret.hgt};
  /* Within the window's client area. */
  Window* w = win_of(g_caret.h);
  POINT c = client_origin_in_top(g_caret.h);
  RECT cr{c.x, c.y, c.x + w->client.right - w->client.left, c.y + w->client.bottom - w->client.top};
  if (!IntersectRect(&r, &r, &cr)) return false;
  if (out) *out = r;
  return true;
}

int caret_blink_ms() { return static_cast<int>(g_caret.blink); }

HWND caret_window() { return g_caret.h; }

}  // namespace user

/* ---------------------------------------------------------------- input entry points */

namespace user {
namespace {

void input_key(unsigned vk, unsigned scan, bool extended, bool down, bool text_follows) {
  ensure_started();
  BYTE* a = async_state();
  // Read before the update below, because it decides bit 30, the previous state, which marks a
  // repeated press.
  bool was_down = a[vk & 0xFF] & 0x80;
  key_state_async(vk, down);
  unsigned gvk = vk;
  if (vk == VK_LSHIFT || vk == VK_RSHIFT) gvk = VK_SHIFT;
  if (vk == VK_LCONTROL || vk == VK_RCONTROL) gvk = VK_CONTROL;
  if (vk == VK_LMENU || vk == VK_RMENU) gvk = VK_MENU;
  bool alt = a[VK_MENU] & 0x80, ctrl = a[VK_CONTROL] & 0x80;
  // Alt makes a system key only without Ctrl. Ctrl and Alt together, the way AltGr appears, give
  // ordinary key messages. F10 counts as a system key on its own.
  bool sys = (alt && !ctrl) || (gvk == VK_MENU && !ctrl) || (gvk == VK_F10 && !ctrl);
  if (gvk == VK_MENU && !down) sys = !ctrl;
  // Scan code 0x1E pressed on its own gives 0x001E0001, and its release 0xC01E0001 with bits 30
  // and 31 added below.
  LPARAM lp = 1 | (static_cast<LPARAM>(scan & 0xFF) << 16) | (extended ? (1L << 24) : 0) |
              ((alt && !ctrl) ? (1L << 29) : 0);
  if (down) {
    if (was_down) lp |= 1L << 30;
  } else {
    lp |= (1L << 30) | (1L << 31);
  }
  UINT msg = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
  post_key_input(msg, gvk, static_cast<LPARAM>(static_cast<uint32_t>(lp)), text_follows && down);
}

void input_text(char32_t ch) {
  ensure_started();
  post_char_input(ch);
}

// All mouse input comes through here: kind 0 is a move, 1 a button, 2 the wheel. Pointer position
// and button state are recorded before any early return, so they are right whoever takes the
// event. Takers are tried in order: a running tracking, the focus for the wheel, the capture
// window, the window under the pointer.
void mouse_event(UINT kind, int button, bool down, int x, int y, int wheel) {
  ensure_started();
  POINT p{x, y};
  g_cursor = p;
  // The request of double_click_next serves one press only. A press that goes to a tracking or to
  // the capture window uses it up too.
  const bool double_next = g_double_next && kind == 1 && down;
  if (kind == 1 && down) g_double_next = false;
  if (kind == 1) {
    unsigned vk = button == 1 ? VK_LBUTTON : button == 2 ? VK_RBUTTON : VK_MBUTTON;
    key_state_async(vk, down);
    key_state_sync(vk, down);
  }
  if (tracking_active() && kind != 2) {
    if (track_mouse(kind == 0 ? 0 : (down ? 2 : 1), p)) return;
  }
  if (kind == 2) {
    HWND f = g_focus ? g_focus : g_active;
    if (f) PostMessageA(f, WM_MOUSEWHEEL, MAKEWPARAM(static_cast<unsigned>(mk_state()), static_cast<unsigned>(wheel)),
                        MAKELPARAM(x, y));
    return;
  }
  UINT base = button == 1 ? WM_LBUTTONDOWN : button == 2 ? WM_RBUTTONDOWN : WM_MBUTTONDOWN;
  // A button's messages follow each other as down, up and double click, 0x201 to 0x203 for the
  // left one; hence base + 1 here and base + 2 below.
  UINT cmsg = kind == 0 ? WM_MOUSEMOVE : down ? base : base + 1;
  // The capture window gets client coordinates even for points outside it, so they can be
  // negative. Hit test, activation, WM_SETCURSOR and double-click detection are all skipped.
  if (g_capture && IsWindow(g_capture)) {
    POINT c = p;
    ScreenToClient(g_capture, &c);
    post_mouse_input(g_capture, cmsg, mk_state(), MAKELPARAM(c.x, c.y), p);
    return;
  }
  int hit = HTNOWHERE;
  HWND h = mouse_target(p, &hit);
  if (!h) return;
  HWND top = top_of(h);
  if (!enabled_chain(h)) {
    // A disabled window is still asked for a cursor, with HTERROR as the hit code, but the mouse
    // message itself is dropped.
    SendMessageA(h, WM_SETCURSOR, reinterpret_cast<WPARAM>(h), MAKELPARAM(static_cast<unsigned>(HTERROR), cmsg));
    return;
  }
  if (kind == 1 && down && (top != g_active || !g_app_active)) {
    LRESULT ma = SendMessageA(h, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top),
                              MAKELPARAM(static_cast<unsigned>(hit), cmsg));
    if (!IsWindow(h)) return;
    if (ma == MA_ACTIVATE || ma == MA_ACTIVATEANDEAT || ma == 0) activate(top, WA_CLICKACTIVE);
    if (ma == MA_ACTIVATEANDEAT || ma == MA_NOACTIVATEANDEAT) return;
  }
  // The messages sent so far may have destroyed h, so it is tested again before further use.
  if (!IsWindow(h)) return;
  SendMessageA(h, WM_SETCURSOR, reinterpret_cast<WPARAM>(h), MAKELPARAM(static_cast<unsigned>(hit), cmsg));
  if (!IsWindow(h)) return;
  bool client = hit == HTCLIENT;
  UINT msg = cmsg;
  if (kind == 1 && down) {
    Window* w = win_of(h);
    DWORD t = now_ms();
    // The unsigned difference survives a wrap of the clock: 5 after 0xFFFFFFFB is 10 ms. Half the
    // metric counts to each side, so a metric of 4 allows 2 pixels. On the frame CS_DBLCLKS is not
    // needed.
    bool dbl = g_last.h == h && g_last.button == button && g_last.client == client &&
               (t - g_last.time <= 500 || double_next) &&
               std::abs(p.x - g_last.pt.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
               std::abs(p.y - g_last.pt.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2 &&
               (!client || (w->cls->style & CS_DBLCLKS));
    if (dbl) {
      msg = base + 2;
      g_last = LastClick{};
    } else {
      g_last = LastClick{t, p, h, button, client};
    }
  }
  if (client) {
    POINT c = p;
    ScreenToClient(h, &c);
    if (kind == 1 && down && msg == base) post_parent_notify(h, base, p);
    post_mouse_input(h, msg, mk_state(), MAKELPARAM(c.x, c.y), p);
  } else {
    // Frame messages run parallel to the client ones: 0x201 - 0x200 + 0xA0 = 0xA1,
    // WM_NCLBUTTONDOWN. They carry the hit code and screen coordinates.
    UINT nmsg = msg - WM_MOUSEMOVE + WM_NCMOUSEMOVE;
    post_mouse_input(h, nmsg, static_cast<WPARAM>(hit), MAKELPARAM(p.x, p.y), p);
  }
}

void input_mouse_move(int x, int y) { mouse_event(0, 0, false, x, y, 0); }
void input_mouse_button(int button, bool down, int x, int y) { mouse_event(1, button, down, x, y, 0); }
void input_mouse_wheel(int delta, int x, int y) { mouse_event(2, 0, false, x, y, delta); }
void input_app_active(bool active) {
  ensure_started();
  set_app_active(active);
}
void input_close(HWND h) {
  if (IsWindow(h)) PostMessageA(h, WM_SYSCOMMAND, SC_CLOSE, 0);
}
void input_minimised(HWND h, bool minimised) {
  if (IsWindow(h)) PostMessageA(h, WM_SYSCOMMAND, minimised ? SC_MINIMIZE : SC_RESTORE, 0);
}
void input_expose(HWND h) {
  Window* w = win_of(h);
  if (w && w->surface) touch(h, RECT{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top});
}
/* The desktop moved or resized a window (a window manager's own keys, its
** placement, a maximised window fitted to the work area): the window takes
** that place, as a sizing of its own frame gives it. */
void input_placed(HWND h, const RECT& r) {
  Window* w = win_of(h);
  // A window already in that place is left alone, which also ends the echo when the desktop
  // reports a move the program made itself.
  if (!w || w->parent || w->minimized || EqualRect(&w->rect, &r)) return;
  SetWindowPos(h, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
}
/* The desktop maximised or restored a window: the window system does it
** as its own maximise box does (and then takes the desktop's place). */
void input_maximised(HWND h, bool maximised) {
  if (IsWindow(h) && !IsIconic(h) && (IsZoomed(h) != 0) != maximised)
    PostMessageA(h, WM_SYSCOMMAND, maximised ? SC_MAXIMIZE : SC_RESTORE, 0);
}

bool minimized(HWND h) { return IsIconic(h) != 0; }
/* Whether a window is maximised, for the back end that keeps the desktop's
** state in step. */
bool maximized(HWND h) { return IsZoomed(h) != 0; }

// Bit 0 is the toggle state, unlike 0x80, which means the key is held.
bool num_lock() { return async_state()[VK_NUMLOCK] & 1; }

}  // namespace

void double_click_next() { g_double_next = true; }

void forget_last_click() {
  g_last = LastClick{};
  g_double_next = false;
}

/* The window system's side of the display interface: the back ends deliver
** input into the routines above and ask about its top-level windows. */
bool window_surface_view(HWND h, PixelView* out) {
  Window* w = win_of(h);
  if (!w || w->parent || !w->surface || !out) return false;
  // cairo may hold drawing back, so it is flushed before the pixels are read. The view points into
  // the surface itself and is good only while that lives.
  cairo_surface_flush(w->surface);
  out->pixels = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(w->surface));
  out->stride = cairo_image_surface_get_stride(w->surface);
  out->width = cairo_image_surface_get_width(w->surface);
  out->height = cairo_image_surface_get_height(w->surface);
  return true;
}

void display_anmelden() {
  // Designated initialisers must follow the order in which WindowSystem declares its members.
  display::window_system = display::WindowSystem{
      .key = input_key,
      .text = input_text,
      .mouse_move = input_mouse_move,
      .mouse_button = input_mouse_button,
      .mouse_wheel = input_mouse_wheel,
      .app_active = input_app_active,
      .close = input_close,
      .minimised = input_minimised,
      .expose = input_expose,
      .placed = input_placed,
      .maximised = input_maximised,
      .surface = window_surface_view,
      .caret = caret_visible_rect,
      .caret_blink_ms = caret_blink_ms,
      .visible = visible,
      .minimized = minimized,
      .maximized = maximized,
      .num_lock = num_lock,
      .cursor_pos = cursor_pos,
  };
}

}  // namespace user

using namespace user;

/* ---------------------------------------------------------------- focus and activation */

HWND SetFocus(HWND h) {
  ensure_started();
  HWND old = g_focus;
  if (h == old) return old;
  if (h) {
    if (!IsWindow(h)) return nullptr;
    HWND top = top_of(h);
    // The focus lies inside the active window, so that is activated first. Handling WM_ACTIVATE
    // may already have put the focus on h, and then nothing is left to do.
    if (top != g_active || !g_app_active) {
      activate(top, WA_ACTIVE);
      if (g_focus == h) return old;
    }
  }
  // Read again, since the activation may have moved the focus.
  old = g_focus;
  g_focus = h;
  if (old && IsWindow(old)) SendMessageA(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(h), 0);
  // The loser's handler may have set another focus; h must then not be told that it has it.
  if (g_focus != h) return old;
  if (h && IsWindow(h)) SendMessageA(h, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
  return old;
}

HWND GetFocus() { return g_focus; }

HWND SetActiveWindow(HWND h) {
  HWND old = g_active;
  if (h && !IsWindow(h)) return nullptr;
  activate(h, WA_ACTIVE);
  return old;
}
HWND GetActiveWindow() { return g_active; }
BOOL SetForegroundWindow(HWND h) {
  if (!IsWindow(h)) return FALSE;
  activate(h, WA_ACTIVE);
  return TRUE;
}
HWND GetForegroundWindow() { return g_app_active ? g_active : nullptr; }

HWND SetCapture(HWND h) {
  HWND old = g_capture;
  if (h && !IsWindow(h)) return old;
  // Set before the message, so the old window's handler already sees the new capture.
  g_capture = h;
  if (old && old != h && IsWindow(old)) SendMessageA(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(h));
  return old;
}
HWND GetCapture() { return g_capture; }
BOOL ReleaseCapture() {
  HWND old = g_capture;
  g_capture = nullptr;
  if (old && IsWindow(old)) SendMessageA(old, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

// The first visible, enabled window owned directly by h, or h itself when there is none.
HWND GetLastActivePopup(HWND h) {
  for (HWND t : toplevels())
    if (Window* w = win_of(t); w && w->owner == h && visible(t) && IsWindowEnabled(t)) return t;
  return h;
}

/* ---------------------------------------------------------------- caret */

BOOL CreateCaret(HWND h, HBITMAP bm, int w, int hh) {
  if (!IsWindow(h)) return FALSE;
  if (g_caret.h) DestroyCaret();
  g_caret.h = h;
  g_caret.w = w > 0 ? w : GetSystemMetrics(SM_CXBORDER);
  g_caret.hgt = hh > 0 ? hh : GetSystemMetrics(SM_CYBORDER);
  // The value 1 is no handle but asks for a grey caret. A real bitmap's size replaces w and hh.
  if (bm && reinterpret_cast<uintptr_t>(bm) > 1) {
    BITMAP b;
    if (GetObjectA(bm, sizeof b, &b)) {
      g_caret.w = b.bmWidth;
      g_caret.hgt = b.bmHeight;
    }
  }
  g_caret.pos = POINT{0, 0};
  g_caret.hidden = 1;
  return TRUE;
}
BOOL DestroyCaret() {
  if (!g_caret.h) return FALSE;
  // Must come before h is cleared, as caret_touch does nothing without a window.
  caret_touch();
  g_caret.h = nullptr;
  g_caret.hidden = 1;
  return TRUE;
}
BOOL ShowCaret(HWND h) {
  if (!g_caret.h || (h && h != g_caret.h)) return FALSE;
  // Stops at zero, so surplus ShowCaret calls cannot cancel a later HideCaret.
  if (g_caret.hidden > 0) --g_caret.hidden;
  caret_touch();
  return TRUE;
}
BOOL HideCaret(HWND h) {
  if (!g_caret.h || (h && h != g_caret.h)) return FALSE;
  ++g_caret.hidden;
  caret_touch();
  return TRUE;
}
BOOL SetCaretPos(int x, int y) {
  if (!g_caret.h) return FALSE;
  caret_touch();
  g_caret.pos = POINT{x, y};
  caret_touch();
  return TRUE;
}
BOOL GetCaretPos(POINT* out) {
  if (!g_caret.h || !out) return FALSE;
  *out = g_caret.pos;
  return TRUE;
}
BOOL SetCaretBlinkTime(UINT ms) {
  g_caret.blink = ms < 50 ? 50 : ms;
  return TRUE;
}
UINT GetCaretBlinkTime() { return g_caret.blink; }

/* ---------------------------------------------------------------- pointer */

HCURSOR SetCursor(HCURSOR c) {
  ensure_started();
  HCURSOR old = g_cursor_shape;
  if (c == old) return old;
  g_cursor_shape = c;
  if (!c) {
    display::backend().set_cursor(nullptr);
    return old;
  }
  /* The back end gets the shape's name and its picture (ARGB). */
  display::CursorShape shape{c, cursor_shape_name(c), nullptr, 0, 0, 0, 0, 0};
  // Without a picture the size stays 0 and argb null, leaving the back end only the name.
  if (cairo_surface_t* img = gdi::icon_surface(c, &shape.hot_x, &shape.hot_y)) {
    cairo_surface_flush(img);
    shape.argb = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(img));
    shape.width = cairo_image_surface_get_width(img);
    shape.height = cairo_image_surface_get_height(img);
    shape.stride = cairo_image_surface_get_stride(img);
  }
  display::backend().set_cursor(&shape);
  return old;
}
HCURSOR GetCursor() { return g_cursor_shape; }
int ShowCursor(BOOL show) { return show ? ++g_show_cursor : --g_show_cursor; }
BOOL GetCursorPos(POINT* out) {
  if (!out) return FALSE;
  *out = g_cursor;
  return TRUE;
}
BOOL SetCursorPos(int x, int y) {
  ensure_started();
  display::backend().warp_pointer(x, y);
  display::input_mouse_move(x, y);
  return TRUE;
}
BOOL ClipCursor(const RECT*) { return TRUE; }

}  // namespace win
