/*
** The message queue, timers, hooks and waiting.
**
** One first-in first-out list holds posted messages and input messages.
** Keyboard input is queued without a target and goes to the window that has
** the focus (else the active window) when it is taken out, so type-ahead
** follows focus changes as on the original platform. When the list has
** nothing for the caller, WM_QUIT, then WM_PAINT (a window that needs
** painting), then WM_TIMER (a due timer) are made up on the spot.
**
** Waiting hands the changed pixels to the display, lets the automation
** driver run when the program is idle, and then blocks in the display's
** event source until input arrives or the next timer (or a scripted wait)
** is due. Nothing polls.
**
** SendMessage calls the window procedure directly (one thread), so every
** wait may nest inside a handler that runs inside another wait.
*/
#include <poll.h>

#include <algorithm>
#include <deque>
#include <map>
#include <string>
#include <strings.h>

#include "platform/display.h"
#include "platform/kernel.h"
#include "platform/user/automation.h"
#include "platform/user/user_internal.h"

namespace win {
namespace user {

namespace {

enum QKind { Q_POSTED = 0, Q_KEY = 1 };
struct QMsg {
  MSG m;
  int kind;
};
std::deque<QMsg>& queue() {
  static std::deque<QMsg> q;
  return q;
}
bool quit_posted = false;
int quit_code = 0;
LONG last_time = 0;
DWORD last_pos = 0;
int send_depth = 0;

struct Timer {
  HWND h;
  UINT_PTR id;
  UINT ms;
  TIMERPROC proc;
  uint64_t due;
  bool no_input = false; /* brings no input: the end of input applies */
};
std::vector<Timer>& timers() {
  static std::vector<Timer> t;
  return t;
}
UINT_PTR next_thread_timer = 0x7FFF0000;

/* True when a timer is set that may bring input (any but those marked as
** bringing none). */
bool timer_may_bring_input() {
  for (const Timer& t : timers())
    if (!t.no_input) return true;
  return false;
}

struct Hook {
  HHOOK h;
  int kind;
  HOOKPROC fn;
};
std::vector<Hook>& hooks() {
  static std::vector<Hook> v;
  return v;
}
uintptr_t next_hook = 0x6000000;

/* A hook swallowed a key press whose character arrives as text input: that
** character is dropped too, as no character is made from a key that never
** reached TranslateMessage. */
bool drop_text = false;

BYTE sync_keys[256];
BYTE async_keys[256];

HWND key_target() {
  HWND f = focus_window();
  if (f && IsWindow(f)) return f;
  HWND a = GetActiveWindow();
  return a;
}

bool in_range(UINT m, UINT first, UINT last) {
  if (first == 0 && last == 0) return true;
  return m >= first && m <= last;
}

bool hwnd_matches(HWND filter, HWND h) {
  if (!filter) return true;
  if (filter == reinterpret_cast<HWND>(-1)) return h == nullptr;
  return h == filter || IsChild(filter, h);
}

void update_sync_state(const MSG& m) {
  if (m.message < WM_KEYDOWN || m.message > WM_SYSKEYUP || m.message == WM_CHAR || m.message == WM_DEADCHAR)
    return;
  bool down = m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN;
  key_state_sync(static_cast<unsigned>(m.wParam), down);
  if (down && !(m.lParam & 0x40000000)) {
    if (m.wParam == VK_CAPITAL || m.wParam == VK_NUMLOCK || m.wParam == VK_SCROLL)
      sync_keys[m.wParam] ^= 1;
  }
}

/* Runs the keyboard hooks for a key message; true when one swallowed it. */
bool keyboard_hooks(const MSG& m, bool remove) {
  if (m.message != WM_KEYDOWN && m.message != WM_KEYUP && m.message != WM_SYSKEYDOWN &&
      m.message != WM_SYSKEYUP)
    return false;
  return run_keyboard_chain(remove ? HC_ACTION : HC_NOREMOVE, m.wParam, m.lParam) != 0;
}

uint64_t next_due(HWND filter) {
  uint64_t best = 0;
  for (const Timer& t : timers())
    if (hwnd_matches(filter, t.h) && (!best || t.due < best)) best = t.due;
  return best;
}

/* Looks for the next message; fills out and returns true. */
bool take(MSG* out, HWND filter, UINT first, UINT last, bool remove) {
  auto& q = queue();
  for (size_t i = 0; i < q.size(); ++i) {
    QMsg& e = q[i];
    MSG m = e.m;
    if (e.kind == Q_KEY) m.hwnd = key_target();
    if (!hwnd_matches(filter, m.hwnd) || !in_range(m.message, first, last)) continue;
    if (e.kind == Q_KEY && !m.hwnd) {
      /* Nobody to take keys: drop them. */
      q.erase(q.begin() + static_cast<long>(i));
      --i;
      continue;
    }
    if (remove) {
      const bool typed = e.kind == Q_KEY;
      q.erase(q.begin() + static_cast<long>(i));
      if (typed && m.message == WM_CHAR && drop_text) {
        /* The character of a key press that a hook swallowed. */
        drop_text = false;
        --i;
        continue;
      }
      if (m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN) drop_text = false;
      /* Only keyboard input passes the hooks; keys posted by a program (a
      ** hook that hands a key on) do not. */
      if (typed && keyboard_hooks(m, true)) {
        drop_text = m.lPrivate == 1;
        --i;
        continue;
      }
      update_sync_state(m);
    }
    last_time = static_cast<LONG>(m.time);
    last_pos = static_cast<DWORD>(MAKELONG(static_cast<unsigned>(m.pt.x), static_cast<unsigned>(m.pt.y)));
    *out = m;
    return true;
  }
  if (quit_posted && (filter == nullptr || filter == reinterpret_cast<HWND>(-1)) &&
      in_range(WM_QUIT, first, last)) {
    if (remove) quit_posted = false;
    *out = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(quit_code), 0, now_ms(), cursor_pos(), 0};
    return true;
  }
  if (in_range(WM_PAINT, first, last)) {
    for (int guard = 0; guard < 10000; ++guard) {
      HWND p = next_paint_window();
      if (!p) break;
      Window* w = win_of(p);
      if (filter && !hwnd_matches(filter, p)) break;
      bool has_update = (w->update && !cairo_region_is_empty(w->update)) || w->internal_paint;
      if (!has_update) {
        /* Only the frame: draw it now. */
        w->nc_dirty = false;
        SendMessageA(p, WM_NCPAINT, 1, 0);
        continue;
      }
      *out = MSG{p, WM_PAINT, 0, 0, now_ms(), cursor_pos(), 0};
      return true;
    }
  }
  if (in_range(WM_TIMER, first, last)) {
    uint64_t now = tick_count_ms();
    Timer* best = nullptr;
    for (Timer& t : timers())
      if (t.due <= now && hwnd_matches(filter, t.h) && (!best || t.due < best->due)) best = &t;
    if (best) {
      *out = MSG{best->h, WM_TIMER, best->id, reinterpret_cast<LPARAM>(best->proc), now_ms(), cursor_pos(), 0};
      if (remove) best->due = now + best->ms;
      return true;
    }
  }
  return false;
}

struct Watch {
  int fd;
  DescriptorHandler fn;
  void* data;
};
std::vector<Watch>& watches() {
  static std::vector<Watch> w;
  return w;
}

/* Runs the handlers of the watched descriptors that are readable. */
void run_descriptor_handlers() {
  if (watches().empty()) return;
  std::vector<pollfd> p;
  for (const Watch& w : watches()) p.push_back(pollfd{w.fd, POLLIN, 0});
  if (::poll(p.data(), p.size(), 0) <= 0) return;
  std::vector<Watch> ready;
  for (size_t i = 0; i < p.size(); ++i)
    if (p[i].revents) ready.push_back(watches()[i]);
  for (const Watch& w : ready) {
    /* A handler may have stopped watching another descriptor meanwhile. */
    auto it = std::find_if(watches().begin(), watches().end(), [&](const Watch& x) { return x.fd == w.fd; });
    if (it != watches().end()) it->fn(w.fd, it->data);
  }
}

bool anything_pending() {
  MSG m;
  return take(&m, nullptr, 0, 0, false);
}

/* Blocks until something may be there (input, a due timer, a scripted
** step); returns at once when something is pending already. */
void wait_once(int limit_ms) {
  present_dirty();
  for (;;) {
    run_descriptor_handlers();
    if (anything_pending()) return;
    if (limit_ms < 0 && automation::on_idle(timer_may_bring_input())) continue;
    if (limit_ms >= 0 && automation::on_idle_timed()) continue;
    uint64_t now = tick_count_ms();
    int64_t timeout = -1;
    if (uint64_t due = next_due(nullptr)) timeout = due > now ? static_cast<int64_t>(due - now) : 0;
    if (limit_ms >= 0 && (timeout < 0 || timeout > limit_ms)) timeout = limit_ms;
    if (uint64_t sd = automation::script_deadline()) {
      int64_t t = sd > now ? static_cast<int64_t>(sd - now) : 0;
      if (timeout < 0 || t < timeout) timeout = t;
    }
    if (timeout == 0) return;
    display::backend().wait_events(static_cast<int>(std::min<int64_t>(timeout, 1 << 30)));
    run_descriptor_handlers();
    present_dirty();
    return;
  }
}

}  // namespace

DWORD now_ms() { return static_cast<DWORD>(tick_count_ms()); }

void post_internal(const MSG& m) { queue().push_back(QMsg{m, Q_POSTED}); }

void post_key_input(UINT msg, WPARAM wp, LPARAM lp, bool text_follows) {
  MSG m{nullptr, msg, wp, lp, now_ms(), cursor_pos(), text_follows ? 1u : 0u};
  queue().push_back(QMsg{m, Q_KEY});
}

void post_char_input(char32_t ch) {
  int c = unicode_to_ansi(ch, -1);
  if (c < 0) return;
  MSG m{nullptr, WM_CHAR, static_cast<WPARAM>(c), 1, now_ms(), cursor_pos(), 0};
  queue().push_back(QMsg{m, Q_KEY});
}

void post_mouse_input(HWND target, UINT msg, WPARAM wp, LPARAM lp, POINT screen) {
  auto& q = queue();
  /* Moves coalesce: a newer move replaces an older one at the end. */
  if ((msg == WM_MOUSEMOVE || msg == WM_NCMOUSEMOVE) && !q.empty() && q.back().kind == Q_POSTED &&
      q.back().m.message == msg && q.back().m.hwnd == target) {
    q.back().m.wParam = wp;
    q.back().m.lParam = lp;
    q.back().m.pt = screen;
    q.back().m.time = now_ms();
    return;
  }
  q.push_back(QMsg{MSG{target, msg, wp, lp, now_ms(), screen, 0}, Q_POSTED});
}

void remove_messages_of(HWND h) {
  auto& q = queue();
  q.erase(std::remove_if(q.begin(), q.end(), [&](const QMsg& e) { return e.kind == Q_POSTED && e.m.hwnd == h; }),
          q.end());
}

void kill_timers_of(HWND h) {
  auto& t = timers();
  t.erase(std::remove_if(t.begin(), t.end(), [&](const Timer& x) { return x.h == h; }), t.end());
}

void key_state_sync(unsigned vk, bool down) {
  auto set = [&](unsigned k) {
    if (down) sync_keys[k] |= 0x80;
    else sync_keys[k] &= 0x7F;
  };
  set(vk & 0xFF);
  if (vk == VK_LSHIFT || vk == VK_RSHIFT) set(VK_SHIFT);
  if (vk == VK_LCONTROL || vk == VK_RCONTROL) set(VK_CONTROL);
  if (vk == VK_LMENU || vk == VK_RMENU) set(VK_MENU);
  if (vk == VK_SHIFT && !down) sync_keys[VK_LSHIFT] &= 0x7F, sync_keys[VK_RSHIFT] &= 0x7F;
}
void key_state_async(unsigned vk, bool down) {
  auto set = [&](unsigned k) {
    if (down) async_keys[k] |= 0x80;
    else async_keys[k] &= 0x7F;
  };
  set(vk & 0xFF);
  if (vk == VK_LSHIFT || vk == VK_RSHIFT) set(VK_SHIFT);
  if (vk == VK_LCONTROL || vk == VK_RCONTROL) set(VK_CONTROL);
  if (vk == VK_LMENU || vk == VK_RMENU) set(VK_MENU);
  if (down && (vk == VK_CAPITAL || vk == VK_NUMLOCK || vk == VK_SCROLL)) async_keys[vk] ^= 1;
}
BYTE* sync_state() { return sync_keys; }
BYTE* async_state() { return async_keys; }

void reset_for_tests() {
  queue().clear();
  timers().clear();
  quit_posted = false;
  drop_text = false;
}

}  // namespace user

using namespace user;

/* ---------------------------------------------------------------- sending and posting */

LRESULT SendMessageA(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (h == HWND_BROADCAST) {
    std::vector<HWND> list = toplevels();
    for (HWND t : list)
      if (IsWindow(t)) SendMessageA(t, msg, wp, lp);
    return 0;
  }
  Window* w = win_of(h);
  if (!w || !w->proc) return 0;
  ++send_depth;
  LRESULT r = w->proc(h, msg, wp, lp);
  --send_depth;
  return r;
}

BOOL SendNotifyMessageA(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  SendMessageA(h, msg, wp, lp);
  return TRUE;
}

BOOL InSendMessage() { return FALSE; }

BOOL PostMessageA(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  ensure_started();
  if (h == HWND_BROADCAST) {
    for (HWND t : toplevels()) post_internal(MSG{t, msg, wp, lp, now_ms(), cursor_pos(), 0});
    return TRUE;
  }
  if (h && !IsWindow(h)) return FALSE;
  post_internal(MSG{h, msg, wp, lp, now_ms(), cursor_pos(), 0});
  return TRUE;
}

BOOL PostThreadMessageA(DWORD, UINT msg, WPARAM wp, LPARAM lp) {
  return PostMessageA(nullptr, msg, wp, lp);
}

void PostQuitMessage(int code) {
  quit_posted = true;
  quit_code = code;
}

/* ---------------------------------------------------------------- taking messages */

BOOL PeekMessageA(MSG* out, HWND h, UINT first, UINT last, UINT remove) {
  ensure_started();
  display::backend().poll_events();
  present_dirty();
  MSG m;
  if (!take(&m, h, first, last, (remove & PM_REMOVE) != 0)) return FALSE;
  if (out) *out = m;
  return TRUE;
}

BOOL GetMessageA(MSG* out, HWND h, UINT first, UINT last) {
  ensure_started();
  for (;;) {
    display::backend().poll_events();
    MSG m;
    if (take(&m, h, first, last, true)) {
      if (out) *out = m;
      return m.message == WM_QUIT ? FALSE : TRUE;
    }
    wait_once(-1);
  }
}

BOOL WaitMessage() {
  ensure_started();
  display::backend().poll_events();
  wait_once(-1);
  return TRUE;
}

DWORD MsgWaitForMultipleObjects(DWORD count, const void*, BOOL, DWORD ms, DWORD) {
  ensure_started();
  if (count != 0) return 0xFFFFFFFFu;
  uint64_t end = ms == INFINITE ? 0 : tick_count_ms() + ms;
  for (;;) {
    display::backend().poll_events();
    if (anything_pending()) return WAIT_OBJECT_0;
    if (ms == INFINITE) {
      wait_once(-1);
      continue;
    }
    uint64_t now = tick_count_ms();
    if (now >= end) return WAIT_TIMEOUT;
    wait_once(static_cast<int>(end - now));
  }
}

DWORD GetQueueStatus(UINT) {
  display::backend().poll_events();
  return anything_pending() ? 0x00FF00FFu : 0;
}

LONG GetMessageTime() { return last_time; }
DWORD GetMessagePos() { return last_pos; }

LRESULT DispatchMessageA(const MSG* m) {
  if (!m) return 0;
  if (m->message == WM_TIMER && m->lParam) {
    reinterpret_cast<TIMERPROC>(m->lParam)(m->hwnd, WM_TIMER, m->wParam, now_ms());
    return 0;
  }
  if (!m->hwnd) return 0;
  Window* w = win_of(m->hwnd);
  if (!w) return 0;
  if (m->message == WM_PAINT) {
    LRESULT r = SendMessageA(m->hwnd, WM_PAINT, 0, 0);
    /* A procedure that did not validate would get WM_PAINT for ever. */
    if ((w = win_of(m->hwnd)) && w->internal_paint) w->internal_paint = false;
    return r;
  }
  return SendMessageA(m->hwnd, m->message, m->wParam, m->lParam);
}

BOOL TranslateMessage(const MSG* m) {
  if (!m || (m->message != WM_KEYDOWN && m->message != WM_SYSKEYDOWN)) return FALSE;
  BYTE* st = sync_state();
  bool dead = false;
  unsigned ch = display::translate_char(static_cast<unsigned>(m->wParam), st, &dead);
  if (!ch) return FALSE;
  bool ctrl = st[VK_CONTROL] & 0x80, alt = st[VK_MENU] & 0x80;
  bool printable = ch >= 0x20 && ch != 0x7F;
  /* The character of a key press that also arrives as text input is made by
  ** that input; only control characters and Alt characters come from here. */
  if (m->lPrivate == 1 && printable && (ctrl == alt)) return FALSE;
  UINT msg = (m->message == WM_SYSKEYDOWN && !ctrl) ? WM_SYSCHAR : WM_CHAR;
  queue().push_front(QMsg{MSG{m->hwnd, msg, ch, m->lParam, m->time, m->pt, 0}, Q_POSTED});
  return TRUE;
}

/* ---------------------------------------------------------------- timers */

UINT_PTR SetTimer(HWND h, UINT_PTR id, UINT ms, TIMERPROC proc) {
  ensure_started();
  if (h && !IsWindow(h)) return 0;
  if (ms < 10) ms = 10;
  if (!h) id = ++next_thread_timer;
  for (Timer& t : timers())
    if (t.h == h && t.id == id) {
      t.ms = ms;
      t.proc = proc;
      t.due = tick_count_ms() + ms;
      return h ? (id ? id : 1) : id;
    }
  timers().push_back(Timer{h, id, ms, proc, tick_count_ms() + ms});
  return h ? (id ? id : 1) : id;
}

BOOL KillTimer(HWND h, UINT_PTR id) {
  auto& t = timers();
  auto it = std::find_if(t.begin(), t.end(), [&](const Timer& x) { return x.h == h && x.id == id; });
  if (it == t.end()) return FALSE;
  t.erase(it);
  auto& q = queue();
  q.erase(std::remove_if(q.begin(), q.end(), [&](const QMsg& e) {
            return e.m.message == WM_TIMER && e.m.hwnd == h && e.m.wParam == id;
          }),
          q.end());
  return TRUE;
}

namespace automation {

void timer_brings_no_input(HWND h, UINT_PTR id) {
  for (Timer& t : timers())
    if (t.h == h && t.id == id) t.no_input = true;
}

}  // namespace automation

/* ---------------------------------------------------------------- hooks */

HHOOK SetWindowsHookExA(int kind, HOOKPROC fn, HINSTANCE, DWORD) {
  if (!fn || (kind != WH_KEYBOARD && kind != WH_MSGFILTER && kind != WH_SYSMSGFILTER && kind != WH_GETMESSAGE))
    return nullptr;
  next_hook += 4;
  HHOOK h = reinterpret_cast<HHOOK>(next_hook);
  hooks().insert(hooks().begin(), Hook{h, kind, fn});
  return h;
}

BOOL UnhookWindowsHookEx(HHOOK h) {
  auto& v = hooks();
  auto it = std::find_if(v.begin(), v.end(), [&](const Hook& x) { return x.h == h; });
  if (it == v.end()) return FALSE;
  v.erase(it);
  return TRUE;
}

/* The position in the chain that is running: CallNextHookEx continues from
** there (the handle it is given is not needed, as on the original platform). */
static int g_chain_kind = 0;
static long g_chain_pos = -1;

static LRESULT run_chain_from(int kind, size_t start, int code, WPARAM wp, LPARAM lp) {
  auto& v = hooks();
  for (size_t i = start; i < v.size(); ++i)
    if (v[i].kind == kind) {
      int saved_kind = g_chain_kind;
      long saved_pos = g_chain_pos;
      g_chain_kind = kind;
      g_chain_pos = static_cast<long>(i);
      LRESULT r = v[i].fn(code, wp, lp);
      g_chain_kind = saved_kind;
      g_chain_pos = saved_pos;
      return r;
    }
  return 0;
}

LRESULT CallNextHookEx(HHOOK h, int code, WPARAM wp, LPARAM lp) {
  auto& v = hooks();
  if (g_chain_kind && g_chain_pos >= 0)
    return run_chain_from(g_chain_kind, static_cast<size_t>(g_chain_pos) + 1, code, wp, lp);
  if (h) {
    auto it = std::find_if(v.begin(), v.end(), [&](const Hook& x) { return x.h == h; });
    if (it == v.end()) return 0;
    return run_chain_from(it->kind, static_cast<size_t>(it - v.begin()) + 1, code, wp, lp);
  }
  return run_chain_from(WH_KEYBOARD, 0, code, wp, lp);
}

BOOL CallMsgFilterA(MSG* m, int code) {
  for (int kind : {WH_SYSMSGFILTER, WH_MSGFILTER})
    if (run_chain_from(kind, 0, code, 0, reinterpret_cast<LPARAM>(m))) return TRUE;
  return FALSE;
}

namespace user {
LRESULT run_keyboard_chain(int code, WPARAM wp, LPARAM lp) { return run_chain_from(WH_KEYBOARD, 0, code, wp, lp); }
}  // namespace user

/* ---------------------------------------------------------------- key state */

short GetKeyState(int vk) {
  BYTE v = sync_state()[vk & 0xFF];
  return static_cast<short>(((v & 0x80) ? 0x8000 : 0) | (v & 1));
}
short GetAsyncKeyState(int vk) {
  BYTE v = async_state()[vk & 0xFF];
  return static_cast<short>((v & 0x80) ? 0x8000 : 0);
}
BOOL GetKeyboardState(BYTE* s) {
  if (!s) return FALSE;
  std::copy(sync_state(), sync_state() + 256, s);
  return TRUE;
}
BOOL SetKeyboardState(const BYTE* s) {
  if (!s) return FALSE;
  std::copy(s, s + 256, sync_state());
  return TRUE;
}

void WatchDescriptor(int fd, DescriptorHandler fn, void* data) {
  auto& w = watches();
  auto it = std::find_if(w.begin(), w.end(), [&](const Watch& x) { return x.fd == fd; });
  if (!fn) {
    if (it != w.end()) w.erase(it);
    display::unwatch_descriptor(fd);
    return;
  }
  if (it != w.end()) {
    it->fn = fn;
    it->data = data;
    return;
  }
  w.push_back(Watch{fd, fn, data});
  display::watch_descriptor(fd);
}

}  // namespace win
