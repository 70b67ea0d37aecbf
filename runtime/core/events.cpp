/*
** Events, user timers, blinking and the mouse pointer.
**
** An ON statement of a program binds a macro to an event number: generated
** code stores its macro dispatcher in gfunkma[n] and the macro number in
** gfunknr[n] ("gfunkma[n]=__macros; gfunknr[n]=m;"); ON ... RESET stores 0
** in both. An event is bound when both entries are set. The window
** procedures decide when an event is due and post a message to the main
** window, so that the event's macro runs inside a wait of the key queue;
** __ereignis then calls gfunkma[n](gfunknr[n]).
**
** The five user timers (events 198, 484..487) are timers 3 and 9..12 of the
** main window with one interval for all, ZOLM_TIMER_TIMEOUT. Timer 1 drives
** the blinking of blinking text. The pointer has three kinds (1 normal,
** 2 wait, 3 drag), each with a loadable shape.
*/
#include <cstring>
#include <string>

#include "core/events.h"
#include "core/keys.h"
#include "core/levels.h"
#include "core/services.h"
#include "core/window.h"
#include "platform/user.h"
#include "zolm.h"

using namespace win;
using namespace zolm;

namespace {

struct UserTimer {
  int event;
  unsigned id;
  int running;
};
UserTimer g_timers[5] = {{198, 3, 0}, {484, 9, 0}, {485, 10, 0}, {486, 11, 0}, {487, 12, 0}};

/* Pointer kinds 1..3: name, handle, and the handle of library mode. */
char g_zeiger_name[4][65];
HCURSOR g_zeiger[4];
HCURSOR g_zeiger_bib[4];
int g_zeiger_aktuell = 1;
int g_kein_offset = 0;

LPCSTR system_zeiger(const char* name) {
  if (!std::strcmp(name, "IDC_ARROW")) return IDC_ARROW;
  if (!std::strcmp(name, "IDC_CROSS")) return IDC_CROSS;
  if (!std::strcmp(name, "IDC_IBEAM")) return IDC_IBEAM;
  if (!std::strcmp(name, "IDC_ICON")) return IDC_ICON;
  if (!std::strcmp(name, "IDC_SIZE")) return IDC_SIZE;
  if (!std::strcmp(name, "IDC_SIZENESW")) return IDC_SIZENESW;
  if (!std::strcmp(name, "IDC_SIZENS")) return IDC_SIZENS;
  if (!std::strcmp(name, "IDC_SIZENWSE")) return IDC_SIZENWSE;
  if (!std::strcmp(name, "IDC_SIZEWE")) return IDC_SIZEWE;
  if (!std::strcmp(name, "IDC_UPARROW")) return IDC_UPARROW;
  if (!std::strcmp(name, "IDC_WAIT")) return IDC_WAIT;
  return nullptr;
}

}  // namespace

namespace zolm {

int blink_phase = 0;
int blink_laeuft = 0;

bool event_bound(int n) { return n >= 0 && n < 1424 && gfunkma[n] && gfunknr[n]; }

void timers_stop() {
  for (UserTimer& t : g_timers) {
    if (t.running && haupt_hwnd) KillTimer(haupt_hwnd, t.id);
    t.running = 0;
  }
  if (blink_laeuft && haupt_hwnd) KillTimer(haupt_hwnd, TIMER_BLINK);
  blink_laeuft = 0;
}

/* The user-timer event of a main-window timer id; 0 for other ids. */
int timer_event(unsigned id) {
  for (const UserTimer& t : g_timers) {
    if (t.id == id) return t.event;
  }
  return 0;
}

/* The blink timer's interval in milliseconds (GR_BLINK_FREQUENCY). */
unsigned g_blink_ms = 500;

void blink_start() {
  if (!blink_laeuft && haupt_hwnd) {
    blink_laeuft = 1;
    SetTimer(haupt_hwnd, TIMER_BLINK, g_blink_ms, nullptr);
  }
}

void zeiger_zerstoeren() {
  for (int k = 1; k <= 3; ++k) {
    if (g_zeiger[k]) DestroyCursor(g_zeiger[k]);
    g_zeiger[k] = nullptr;
  }
}

int aktueller_zeiger() { return g_zeiger_aktuell; }

void zeiger_dump(std::string& out) {
  if (g_zeiger_name[1][0]) out += std::string("  pointer \"") + g_zeiger_name[1] + "\"\n";
}

}  // namespace zolm

extern "C" {

int zo_timer_timeout = 1000;
int zo_event_flag = 0;
double zo_event_result = 0.0;
int zo_event_detail = 0;

int __ereignis(int n) {
  int saved = mask_input();
  if (event_bound(n)) gfunkma[n](gfunknr[n]);
  set_mask_input(saved);
  if (saved && n != 198 && n != 199 && !(n >= 484 && n <= 487)) tast_pseudo(2);
  return 1;
}

/* Only a MENUE handler can cancel a command: without one, a result left at
** 0.0 by an earlier event (a refusing ON EXIT macro) does not count. */
int __menue_ereignis(void) {
  if (!event_bound(135)) return 1;
  set_menu_event_active(true);
  zo_event_result = 1.0;
  gfunkma[135](gfunknr[135]);
  set_menu_event_active(false);
  if (zo_event_result == 0.0) {
    tast_pseudo(3);
    zo_event_flag = 0;
    return 998;
  }
  return 1;
}

int __user_timer(int event) {
  UserTimer* t = nullptr;
  for (UserTimer& u : g_timers) {
    if (u.event == event) t = &u;
  }
  if (!t) return 0;
  if (!event_bound(event)) {
    if (haupt_hwnd) KillTimer(haupt_hwnd, t->id);
    t->running = 0;
    return 1;
  }
  if (zo_timer_timeout > 0) {
    if (t->running && haupt_hwnd) KillTimer(haupt_hwnd, t->id);
    t->running = 1;
    if (haupt_hwnd) SetTimer(haupt_hwnd, t->id, static_cast<UINT>(zo_timer_timeout), nullptr);
    return 1;
  }
  gfunkma[event] = nullptr;
  gfunknr[event] = 0;
  return 1;
}

int __cursor_laden(int kind) {
  if (kind < 1 || kind > 3) return 1;
  const char* name = g_zeiger_name[kind];
  if (!name[0]) {
    static const char* const kBib[4] = {"", "rec_cur1", "rec_cur2", "rec_cur3"};
    if (kind == 1) g_zeiger[1] = LoadCursorA(nullptr, IDC_ARROW);
    if (kind == 2) g_zeiger[2] = LoadCursorA(nullptr, IDC_WAIT);
    if (kind == 3) g_zeiger[3] = LoadCursorA(instanz, "dragcurs");
    g_zeiger_bib[kind] = LoadCursorA(instanz, kBib[kind]);
    return 1;
  }
  if (LPCSTR sys = system_zeiger(name)) {
    g_zeiger[kind] = LoadCursorA(nullptr, sys);
    return 2;
  }
  g_zeiger[kind] = LoadCursorA(instanz, name);
  return 0;
}

int __gr_neucursor(int kind, STRING name) {
  if (kind < 1 || kind > 3) return 1;
  std::string n(name ? name->p : "", name ? static_cast<size_t>(name->len) : 0);
  if (n.size() > 64) n.resize(64);
  while (!n.empty() && n.back() == ' ') n.pop_back();
  std::memcpy(g_zeiger_name[kind], n.c_str(), n.size() + 1);
  __cursor_laden(kind);
  win_mauszeiger(5);
  return 1;
}

int __setcursor(int kind) {
  g_zeiger_aktuell = kind;
  HCURSOR c = kind == 1 ? g_zeiger[1] : kind == 2 ? g_zeiger[2] : g_zeiger[3];
  if (c) SetCursor(c);
  return 1;
}

void* __cb_offset(int kind, int* vertical, int* horizontal) {
  if (g_kein_offset) {
    *vertical = 0;
    *horizontal = 0;
  } else {
    *vertical = scroll_y;
    *horizontal = scroll_x;
  }
  return kind == 1 ? g_zeiger[1] : g_zeiger[2];
}

int __cb_nooffset(int value) {
  g_kein_offset = value;
  return 1;
}

int __blinken(void) {
  blink_phase = !blink_phase;
  int gefunden = 0;
  for (int l = 0; l <= wtiefe && l < kLevels; ++l) gefunden += blink_zeichnen(l, blink_phase);
  if (!gefunden) {
    blink_laeuft = 0;
    if (haupt_hwnd) KillTimer(haupt_hwnd, TIMER_BLINK);
  }
  return 1;
}

int __wzustand_lesen(double* row, double* col, int* textmode, int* pos, int* date, int* wanted,
                     char* text) {
  const Level& l = wlevel[wtiefe];
  *row = l.caret_zeile;
  *col = l.caret_spalte;
  *textmode = l.caret_modus;
  *pos = l.caret_pos;
  *date = l.caret_datum;
  *wanted = l.caret_gewuenscht;
  std::memcpy(text, l.text, 257);
  return 1;
}

/* GR_BLINK_FREQUENCY = ms: blinking text changes its phase every ms
** milliseconds (at least 50; 0 or less: the standard 500); a running blink
** timer takes the new interval at once. */
int __blink_timeout(int ms) {
  g_blink_ms = ms <= 0 ? 500u : static_cast<unsigned>(ms < 50 ? 50 : ms);
  if (blink_laeuft && haupt_hwnd) SetTimer(haupt_hwnd, TIMER_BLINK, g_blink_ms, nullptr);
  return 1;
}

}  // extern "C"
