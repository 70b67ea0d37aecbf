/*
** Key codes, key queues and waiting for keys.
**
** A key code is an int: 1..255 a character in code page 850, 1000 + c a
** special key (c the PC scan code, or 242..251 for the shifted cursor keys),
** -1..-4 mouse clicks, 2000 + n menu commands, 5000 + n pseudo keys of the
** run time, 6000 + 512 * level + n control events. Window procedures append
** key strings to tast_queue, UNGETCHAR to the type-ahead queue; the key wait
** takes one key at a time, type-ahead first, decodes it and offers it to the
** menu accelerators and to the key handler of the current window level.
**
** Nothing runs outside these waits: window messages are dispatched only
** while a program waits here (or pumps in a long-running routine), so every
** window procedure and every event macro runs nested inside some wait. The
** queues need no lock; they keep their order across nested waits.
**
** Encoding of a key string (one entry per byte): a byte 255 followed by
** another byte is the escape pair 0, c, where c = 255 gives 1 (mouse click),
** 254 gives 4 (double click), 253 gives 6 and 252 gives 7 (right button);
** the strings 255, 2, a, b (menu command) and 255, 3, level, b, c (control
** event) always have 4 and 5 bytes; a string of the single byte 255 is the
** character 255. Sound rules beyond the original scheme: the escape pairs
** are taken pair by pair (a 255 that ends a longer string is the character
** 255, not an escape that would join the next key), and bytes past a
** string's end are never read (a short 255, 2 / 255, 3 string counts the
** missing bytes as 0).
*/
#include "core/keys.h"

#include <cstdlib>
#include <cstring>

#include "core/keycodes.h"
#include "core/levels.h"
#include "core/services.h"
#include "core/window.h"
#include "values/zstring.h"
#include "platform/kernel.h"
#include "platform/user.h"
#include "platform/user/automation.h"
#include "zolm.h"

using namespace win;

namespace zolm {

/* Second byte of F1$..F12$, SF1$..SF12$ and the 25th key string. */
const unsigned char kFTastenCodes[26] = {0,  59, 60, 61, 62,  63,  64, 65, 66, 67, 68, 133, 134,
                                         84, 85, 86, 87, 88,  89,  90, 91, 92, 93, 135, 136, 199};

namespace {
/* The switches of keys.h that are read through functions. */
bool g_eingabe_beendet = false;
bool g_menu_event_active = false;
int g_start_feld = 0;
int g_mask_input = 0;
int g_left_button_down = 0;
int g_right_button_down = 0;
int g_right_button_macro = 0;
/* Milliseconds of the monotonic clock at the last user input. */
unsigned long long last_input_ms = 0;
}  // namespace

bool eingabe_beendet() { return g_eingabe_beendet; }
void eingabe_beenden_setzen(bool ja) { g_eingabe_beendet = ja; }
bool menu_event_active() { return g_menu_event_active; }
void set_menu_event_active(bool ja) { g_menu_event_active = ja; }
int start_feld() { return g_start_feld; }
void set_start_feld(int feld) { g_start_feld = feld; }
int mask_input() { return g_mask_input; }
void set_mask_input(int an) { g_mask_input = an; }
int left_button_down() { return g_left_button_down; }
void set_left_button_down(int unten) { g_left_button_down = unten; }
int right_button_down() { return g_right_button_down; }
void set_right_button_down(int unten) { g_right_button_down = unten; }
int right_button_macro() { return g_right_button_macro; }
void set_right_button_macro(int an) { g_right_button_macro = an; }

namespace {

std::vector<int> g_tast;
std::vector<int> g_puff;

/* The 24 function-key codes in slot order. */
constexpr int kFunktionsTasten[24] = {1059, 1060, 1061, 1062, 1063, 1064, 1065, 1066,
                                      1067, 1068, 1133, 1134, 1084, 1085, 1086, 1087,
                                      1088, 1089, 1090, 1091, 1092, 1093, 1135, 1136};

int escape_entry(int c) {
  switch (c) {
    case 255: return 1;
    case 254: return 4;
    case 253: return 6;
    case 252: return 7;
    default: return c;
  }
}

/* Length of a C key string: up to its zero, 4 for 255, 2 and 5 for 255, 3. */
size_t c_length(const char* s) {
  if (!s) return 0;
  return std::strlen(s);
}

void append(std::vector<int>& q, const std::vector<int>& entries, int capacity, bool cut) {
  size_t room = q.size() < static_cast<size_t>(capacity) ? capacity - q.size() : 0;
  if (entries.size() <= room) {
    q.insert(q.end(), entries.begin(), entries.end());
  } else if (cut) {
    q.insert(q.end(), entries.begin(), entries.begin() + static_cast<long>(room));
  }
}

bool is_pseudo(const std::vector<int>& e) { return e.size() >= 3 && e[0] == 0 && e[1] == 5; }

}  // namespace

std::vector<int>& tast_queue() { return g_tast; }
std::vector<int>& typeahead_queue() { return g_puff; }
bool queues_empty() { return g_tast.empty() && g_puff.empty(); }
void clear_queues() {
  g_tast.clear();
  g_puff.clear();
}

void encode_key_string(const unsigned char* s, size_t n, bool only_tast, std::vector<int>& out) {
  out.clear();
  if (n == 0) return;
  if (n == 1) {
    out.push_back(s[0]);
    return;
  }
  if (s[0] == 255 && (s[1] == 2 || s[1] == 3)) {
    size_t fixed = s[1] == 2 ? 4 : 5;
    out.push_back(0);
    out.push_back(s[1]);
    for (size_t i = 2; i < fixed; ++i) out.push_back(i < n ? s[i] : 0);
    /* The control event of a window queue may carry its rest in a sixth byte. */
    if (only_tast && s[1] == 3 && n >= 6) out.back() += s[5];
    return;
  }
  size_t i = 0;
  while (i < n) {
    if (s[i] == 255 && i + 1 < n) {
      out.push_back(0);
      out.push_back(escape_entry(s[i + 1]));
      i += 2;
    } else {
      out.push_back(s[i]);
      ++i;
    }
  }
}

size_t key_length(const std::vector<int>& q, size_t pos) {
  if (pos >= q.size()) return 0;
  if (q[pos] != 0 || pos + 1 >= q.size()) return 1;
  size_t left = q.size() - pos - 2;
  size_t extra = 0;
  switch (q[pos + 1]) {
    case 2: extra = 2; break;
    case 3: extra = 3; break;
    case 5: extra = 1; break;
    default: extra = 0;
  }
  return 2 + (extra < left ? extra : left);
}

int take_key(std::vector<int>& q) {
  if (q.empty()) return 0;
  auto take = [&q]() {
    int v = q.front();
    q.erase(q.begin());
    return v;
  };
  int e = take();
  if (e != 0) return e;
  if (q.empty()) return 0;
  int x = take();
  int code;
  switch (x) {
    case 1: code = -1; break;
    case 4: code = -2; break;
    case 6: code = -3; break;
    case 7: code = -4; break;
    default: code = key::kSpecial + x;
  }
  if (code == 1002 && !q.empty()) {
    int a = take();
    int b = q.empty() ? 0 : take();
    code = key::kMenu + a + b;
  } else if (code == 1003 && !q.empty()) {
    int a = take();
    int b = q.empty() ? 0 : take();
    int c = q.empty() ? 0 : take();
    code = key::kControl + key::kControlsPerLevel * a + b + c;
  } else if (code == 1005 && !q.empty()) {
    code = key::kPseudo + take();
  }
  for (int f : kFunktionsTasten) {
    if (code == f + 100) return f;
  }
  return code;
}

void tast_ein(const char* s, size_t n) {
  std::vector<int> e;
  encode_key_string(reinterpret_cast<const unsigned char*>(s), n, true, e);
  if (e.empty()) return;
  /* The run time's pseudo keys carry state changes the field loop must see
  ** (a refused end, a level that became current again): never dropped. */
  if (is_pseudo(e)) {
    g_tast.insert(g_tast.end(), e.begin(), e.end());
    return;
  }
  if (g_tast.size() + e.size() >= static_cast<size_t>(kTastQueueCapacity)) return;
  g_tast.insert(g_tast.end(), e.begin(), e.end());
}

void puff_ein(const char* s, size_t n) {
  std::vector<int> e;
  encode_key_string(reinterpret_cast<const unsigned char*>(s), n, false, e);
  append(g_puff, e, kTypeaheadCapacity, true);
}

void tast_pseudo(int n) {
  const char s[3] = {static_cast<char>(255), 5, static_cast<char>(n)};
  tast_ein(s, 3);
}

void tast_menu(int command) {
  int a = command - 2000 < 250 ? command - 2000 : 250;
  int b = command - 2250 > 0 ? command - 2250 : 0;
  const char s[4] = {static_cast<char>(255), 2, static_cast<char>(a), static_cast<char>(b)};
  tast_ein(s, 4);
}

void tast_control(int level, int n) {
  int b = n < 250 ? n : 250;
  int c = n - b;
  /* Control numbers up to 511 leave more than a byte for c: the rest goes
  ** in the sixth byte, as the window queue allows it. */
  int c1 = c < 250 ? c : 250;
  const char s[6] = {static_cast<char>(255), 3, static_cast<char>(level), static_cast<char>(b),
                     static_cast<char>(c1), static_cast<char>(c - c1)};
  tast_ein(s, c - c1 > 0 ? 6 : 5);
}

void tast_code(int code) {
  if (code >= 1 && code <= 255) {
    char s[1] = {static_cast<char>(code)};
    tast_ein(s, 1);
  } else if (code >= key::kPseudo && code < key::kPseudo + 256) {
    tast_pseudo(code - key::kPseudo);
  } else if (code >= key::kControl) {
    tast_control((code - key::kControl) / key::kControlsPerLevel, (code - key::kControl) % key::kControlsPerLevel);
  } else if (code >= key::kMenu && code <= key::kMenuLast) {
    tast_menu(code);
  } else if (code >= key::kSpecial && code < key::kSpecial + 256) {
    char s[2] = {static_cast<char>(255), static_cast<char>(code - key::kSpecial)};
    tast_ein(s, 2);
  } else if (code >= -4 && code <= -1) {
    static const unsigned char m[4] = {255, 254, 253, 252};
    char s[2] = {static_cast<char>(255), static_cast<char>(m[-code - 1])};
    tast_ein(s, 2);
  }
}

STRING neuer_string(const char* text, int n) {
  STRING s = static_cast<STRING>(std::calloc(1, sizeof(struct string)));
  s->p = static_cast<char*>(std::malloc(static_cast<size_t>(n) + 1));
  if (!s->p) std::abort();
  if (n > 0) std::memcpy(s->p, text, static_cast<size_t>(n));
  s->p[n] = 0;
  s->len = n;
  s->max = n;
  return s;
}

void key_strings_reset() {
  struct Default {
    STRING* var;
    unsigned char code;
  };
  const Default keys[] = {
      {&e_curl, 75},     {&e_curr, 77},     {&e_curo, 72},     {&e_curu, 80},
      {&e_end, 79},      {&e_pgup, 73},     {&e_pgdn, 81},     {&e_ins, 82},
      {&e_del, 83},      {&e_tabl, 15},     {&e_home, 71},     {&e_sh_curl, 242},
      {&e_sh_pgup, 243}, {&e_sh_pgdn, 244}, {&e_sh_curr, 245}, {&e_sh_ins, 246},
      {&e_sh_del, 247},  {&e_sh_home, 248}, {&e_sh_end, 249},  {&e_sh_curo, 250},
      {&e_sh_curu, 251}, {&e_mouse, 255},   {&e_mouse2, 254},  {&e_rmouse, 253},
      {&e_rmouse2, 252}};
  for (const Default& d : keys) {
    const char k[2] = {static_cast<char>(255), static_cast<char>(d.code)};
    assign_text(*d.var, k, 2);
  }
  assign_text(e_tabr, "\t", 1);
  assign_text(e_ret, "\r", 1);
  if (!e_f[0]) e_f[0] = neuer_string("", 0);
  for (int i = 1; i <= 25; ++i) {
    const char k[2] = {static_cast<char>(255), static_cast<char>(kFTastenCodes[i])};
    if (!e_f[i]) {
      e_f[i] = neuer_string(k, 2);
    } else {
      assign_text(e_f[i], k, 2);
    }
  }
}

/* The key wait of an error: TIMEOUT is off while it waits. */
int fehler_taste() {
  int saved = zo_timeo;
  zo_timeo = 0;
  int k = __wait_key();
  zo_timeo = saved;
  return k;
}

}  // namespace zolm

using namespace zolm;

namespace {

/* The level whose window holds the keyboard focus is the current one (or
** the lower window of the current level pair). */
bool focus_on_current_level() {
  HWND f = GetFocus();
  if (!f) return false;
  const Level& l = wlevel[wtiefe];
  if (f == l.hwnd) return true;
  if (wtiefe >= 2 && l.unteres && f == l.unteres) return true;
  return false;
}

struct string g_cget = {0, 2, nullptr};
char g_cget_buf[3];

uint64_t now_seconds() { return win::tick_count_ms() / 1000; }

}  // namespace

extern "C" {

int (*__pactmen)(int) = nullptr;
int (*__pismkey)(int) = nullptr;

int zo_timeo = 0;
int f10_fl = 1;
int longjmp_fl = 1;
int waitcurs_fl = 1;
int gr_listbox_fl = 1;
int mouse_fl = 1;

#define KEY2(c) zolm::neuer_string("\xff" c, 2)
STRING e_curl = KEY2("\x4b");
STRING e_curr = KEY2("\x4d");
STRING e_curo = KEY2("\x48");
STRING e_curu = KEY2("\x50");
STRING e_end = KEY2("\x4f");
STRING e_pgup = KEY2("\x49");
STRING e_pgdn = KEY2("\x51");
STRING e_ins = KEY2("\x52");
STRING e_del = KEY2("\x53");
STRING e_tabr = zolm::neuer_string("\t", 1);
STRING e_tabl = KEY2("\x0f");
STRING e_ret = zolm::neuer_string("\r", 1);
STRING e_home = KEY2("\x47");
STRING e_sh_curl = KEY2("\xf2");
STRING e_sh_pgup = KEY2("\xf3"); /* SHIFT_PGUP$ of the macro language: Shift+PgUp */
STRING e_sh_pgdn = KEY2("\xf4"); /* SHIFT_PGDN$: Shift+PgDn */
STRING e_sh_curr = KEY2("\xf5");
STRING e_sh_ins = KEY2("\xf6");
STRING e_sh_del = KEY2("\xf7");
STRING e_sh_home = KEY2("\xf8");
STRING e_sh_end = KEY2("\xf9");
STRING e_sh_curo = KEY2("\xfa");
STRING e_sh_curu = KEY2("\xfb");
STRING e_mouse = KEY2("\xff");
STRING e_mouse2 = KEY2("\xfe");
STRING e_rmouse = KEY2("\xfd");
STRING e_rmouse2 = KEY2("\xfc");
STRING e_f[26];
#undef KEY2
}  // extern "C"

namespace {
/* The function-key strings exist before the first key can arrive. */
const int g_key_strings_ready = (zolm::key_strings_reset(), 1);
}  // namespace

extern "C" {

int __tast_ein(const char* s) {
  zolm::tast_ein(s, c_length(s));
  return 1;
}

int __tast_ein_n(const char* s, int n) {
  zolm::tast_ein(s, n > 0 ? static_cast<size_t>(n) : 0);
  return 1;
}

int __puff_ein(const char* s) {
  zolm::puff_ein(s, c_length(s));
  return 1;
}

int __puff3(int flag, const char* s) {
  if (flag != 0) clear_queues();
  return __puff_ein(s);
}

int __key_dispatch(int code) {
  if (code == 0) return 0;
  int inside = mask_input();
  if (menue_aktiv() && __pactmen && __pismkey && !menu_event_active() && __pismkey(code) != 0) {
    __caret_aus();
    int c = __pactmen(code);
    if (c == 998) return 998;
    if (c != 0) {
      if (longjmp_fl) return 999;
      return inside ? 998 : 999;
    }
    return inside ? 998 : __wait_key();
  }
  Level& l = wlevel[wtiefe];
  if ((l.eingabe_art == 1 || l.eingabe_art == -1) && l.maske) {
    mask_services.fles_aktivieren(code);
    return 997;
  }
  if (l.eingabe_art >= 2 && l.eingabe_art <= 5 && l.tasten_handler) {
    l.tasten_handler(code);
    return 997;
  }
  return code;
}

int __next_key(void) {
  if (queues_empty()) __pump();
  if (!typeahead_queue().empty()) {
    int code = take_key(typeahead_queue());
    if (f10_fl && code == key::kF10) return code;
    return __key_dispatch(code);
  }
  if (!tast_queue().empty()) {
    int code = take_key(tast_queue());
    if (code == key::kCursorHome) {
      __curs(1, 1, 0);
      graphics_services.cursor_home();
      code = 0;
    }
    return __key_dispatch(code);
  }
  return __key_dispatch(0);
}

int __wait_key(void) {
  /* Without a main window (a program with a main of its own) no key can
  ** ever arrive: -1, so that a wait for RETURN does not hang. */
  if (!haupt_hwnd && queues_empty()) return -1;
  uint64_t start = zo_timeo > 0 ? now_seconds() : 0;
  win_mauszeiger(1);
  if (zo_timeo <= 0) {
    while (queues_empty()) __warten();
  }
  for (;;) {
    int k = __next_key();
    if (k != 0) return k;
    if (zo_timeo > 0) {
      if (now_seconds() - start > static_cast<uint64_t>(zo_timeo)) {
        __indcl(1);
        start = now_seconds();
      }
      /* Look again after at most 50 ms; a message that arrives earlier
      ** ends the wait at once. */
      if (queues_empty()) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
      }
    } else if (queues_empty()) {
      /* A key that was consumed on the way (5004, a menu command) leaves
      ** the queues empty: block again rather than spin. */
      __warten();
    }
  }
}

int __warte_taste(void) {
  int saved = zo_timeo;
  zo_timeo = 0;
  int k;
  do {
    k = __wait_key();
  } while (k == -1);
  zo_timeo = saved;
  return k;
}

int __warte_taste2(void) {
  int k;
  do {
    k = __next_key();
  } while (k == -1);
  return k;
}

/* A macro that polls for input (INKEY$, MOUSE_STATUS) and finds none waits
** for input with nothing queued: that is when an automation script delivers
** its next step, as it does for a program blocked in its message wait.
** True when a step ran. */
static bool skript_schritt() { return win::automation::on_idle_timed(); }

STRING __ink(void) {
  int k;
  for (;;) {
    k = __next_key();
    if (k == key::kMenuDone || k == key::kMenuDone2 || k >= key::kPseudo) continue;
    if (k == 0 && skript_schritt()) continue;
    if (k == 0) break;
    if (focus_on_current_level() || !app_aktiv) break;
    /* A key typed while another window had the focus is dropped; the
    ** focus goes back to the current level. */
    __wfokus(wtiefe);
  }
  int n = (k == -1 || k == -2 || k >= 1000) ? 2 : 1;
  if (__tmp_reserve(n) < 0) return pnull;
  STRING t = &hilf_tab[hilf_frei];
  if (k == 0) {
    t->len = 0;
  } else if (k >= 1000) {
    t->p[0] = static_cast<char>(255);
    t->p[1] = static_cast<char>((k - 1000) % 256);
    t->len = 2;
  } else if (k == -1) {
    t->p[0] = static_cast<char>(255);
    t->p[1] = static_cast<char>(255);
    t->len = 2;
  } else {
    t->p[0] = static_cast<char>(((k % 256) + 256) % 256);
    t->len = 1;
  }
  t->p[t->len] = 0;
  ++hilf_frei;
  return t;
}

STRING __cget(void) {
  int k;
  for (;;) {
    k = __wait_key();
    if (k == key::kTaken || k == key::kMenuDone || k == key::kMenuDone2 || k >= key::kPseudo) continue;
    if (k == key::kDoubleClick) {
      if (gfunkma[221] && gfunknr[221]) __ereignis(221);
      continue;
    }
    HWND f = GetFocus();
    const Level& l = wlevel[wtiefe];
    if (!app_aktiv || f == l.hwnd || f == haupt_hwnd || (l.unteres && f == l.unteres)) break;
    __wfokus(wtiefe);
  }
  win_mauszeiger(0);
  g_cget.p = g_cget_buf;
  if (k == -1) {
    g_cget_buf[0] = static_cast<char>(255);
    g_cget_buf[1] = static_cast<char>(255);
    g_cget.len = 2;
  } else if (k == -3) {
    g_cget_buf[0] = static_cast<char>(255);
    g_cget_buf[1] = static_cast<char>(253);
    g_cget.len = 2;
  } else if (k >= 1000) {
    g_cget_buf[0] = static_cast<char>(255);
    g_cget_buf[1] = static_cast<char>((k - 1000) % 256);
    g_cget.len = 2;
  } else {
    g_cget_buf[0] = static_cast<char>(((k % 256) + 256) % 256);
    g_cget.len = 1;
  }
  g_cget_buf[g_cget.len] = 0;
  return &g_cget;
}

int __tast_anzeige(void) {
  tast_pseudo(3);
  return 1;
}

int __msg_weg(void) {
  MSG m;
  for (UINT id : {static_cast<UINT>(MSG_HANDLER), static_cast<UINT>(MSG_HANDLER2)}) {
    if (PeekMessageA(&m, nullptr, id, id, PM_REMOVE)) {
      delete reinterpret_cast<HandlerBlock*>(m.lParam);
    }
  }
  return 1;
}

int __tast_maus_weg(void) {
  std::vector<int>& q = tast_queue();
  size_t pos = 0;
  while (pos < q.size()) {
    size_t n = key_length(q, pos);
    if (q[pos] == 0 && n == 5 && q[pos + 1] == 3) {
      q.erase(q.begin() + static_cast<long>(pos), q.begin() + static_cast<long>(pos + 5));
    } else {
      pos += n;
    }
  }
  return 1;
}

int __aktiv_zeit(void) {
  last_input_ms = win::tick_count_ms();
  return 1;
}

long __get_idletime(void) {
  return static_cast<long>(win::tick_count_ms() - last_input_ms);
}

/* An automation script delivers its next step here: with no button down,
** so that a loop waiting for a click gets the press; with a button down
** from the second poll on, so that a drag loop waiting for the release
** gets the moves and the release, while a program that reads the status
** once more right after the press still sees the button. */
int __mouse_status(void) {
  static int gehalten = 0;
  __pump();
  const bool unten = left_button_down() || right_button_down();
  gehalten = unten ? gehalten + 1 : 0;
  if ((!unten || gehalten > 1) && skript_schritt()) __pump();
  if (left_button_down()) return 1;
  if (right_button_down()) return 2;
  return 0;
}

int __keystate(void) {
  int v = 0;
  if (GetAsyncKeyState(VK_SHIFT) < 0) v += 1;
  if (GetAsyncKeyState(VK_CONTROL) < 0) v += 2;
  if (GetAsyncKeyState(VK_MENU) < 0) v += 4;
  return v;
}

int Mouse_Show(void) { return 0; }
int Mouse_Hide(void) { return 0; }

}  // extern "C"
