/*
** The browse table's call (`__sel`), its windows, the key loop with the
** mouse, the search by typing and the macros bound to keys, the NOWAIT key
** hook, and the end of a browse.
**
** Method. `__sel` stores its arguments and the column list in a state
** record, lays the columns out, positions at the start key and opens the
** window once the first record is found; then each turn of the key loop
** takes one key (or, for a NOWAIT browse, the key dispatcher hands it one
** through the level's key hook) and either runs the bound macro or the
** built-in action. A macro's request in `endselect` (QUITSELECT, ENDSELECT,
** STARTSELECT, RESTARTSELECT) is looked at when it returns.
*/
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/buttonbar.h"
#include "core/drawlist.h"
#include "core/keycodes.h"
#include "core/keys.h"
#include "core/levels.h"
#include "core/services.h"
#include "core/window.h"
#include "files/filetab.h"
#include "masks/browse.h"
#include "masks/listen.h"
#include "masks/masks.h"
#include "platform/kernel.h"
#include "platform/user.h"
#include "zolm.h"

using namespace zolm;
using namespace zolm::liste;

namespace zolm::browse {

namespace {

constexpr int kMaxPage = 48;

std::string var_text(STRING s) { return s && s->p ? std::string(s->p, static_cast<size_t>(std::max(0, s->len))) : ""; }


/* The browse's own event tables back after code that may have changed them. */
void tables_back(Browse& b) {
  std::copy(b.ev_ma.begin(), b.ev_ma.end(), gfunkma);
  std::copy(b.ev_nr.begin(), b.ev_nr.end(), gfunknr);
}

/* ---------------------------------------------------------------- events */

void choose(Browse& b);

}  // namespace

namespace {

/* The key hook of the browse's levels (lines and header) is off while a
** macro of the browse runs; the hook it had comes back. */
using KeyHook = int (*)(int);
KeyHook hooks_off(Browse& b) {
  const KeyHook h = wlevel[b.level].tasten_handler;
  wlevel[b.level].tasten_handler = nullptr;
  if (b.header_level && wlevel[b.header_level].tasten_handler == h) wlevel[b.header_level].tasten_handler = nullptr;
  return h;
}
void hooks_on(Browse& b, KeyHook h) {
  wlevel[b.level].tasten_handler = h;
  if (b.header_level && b.own_window && !b.wait) wlevel[b.header_level].tasten_handler = h;
}

/* After a macro: what it changed of the labels, key bindings and switches
** stays with the browse, its box-drawing switch is the program's from now
** on, and the table is drawn with the switch on again. */
void after_macro(Browse& b) {
  if (b.sprung) *b.sprung = b.sprung_start;
  b.prog_boxdraw = tz.steuergrafik;
  sel_save(b);
  tz.steuergrafik = 1;
}

/* Runs event ev with line `line` as READSELECT's line, then reads the
** cursor line's record back into the field variables and carries out the
** request the macro left in endselect. */
void run_event(Browse& b, int ev, int line) {
  if (!bound(ev)) return;
  endselect = 0;
  zo_sel_pos = line;
  b.rdsel_line = line;
  const KeyHook hook = hooks_off(b);
  Browse* vorher = g_akt;
  g_akt = &b;
  tz.steuergrafik = b.prog_boxdraw;
  sel_waittimer(true);
  {
    const RechteTasteAuf rechts(ev);
    gfunkma[ev](gfunknr[ev]);
  }
  sel_waittimer(false);
  g_akt = vorher ? vorher : &b;
  if (g_ebene[b.level] == &b) g_akt = &b;
  hooks_on(b, hook);
  after_macro(b);
  const int req = endselect;
  if (req != 3 && req != 4 && b.filled > 0) {
    const int lock = readlock[b.file];
    readlock[b.file] = 0;
    b.rdsel_line = b.cur;
    read_select(b, true);
    readlock[b.file] = lock;
  }
  b.rdsel_line = b.cur;
  endselect = 0;
  switch (req) {
    case 1: end_browse(b, 0); return;
    case 2: choose(b); return;
    case 3:
      start_at(b, 0);
      return;
    case 4:
      std::snprintf(zo_suchkey, 2069, "%s", b.firstkey.c_str());
      start_at(b, 1);
      return;
    default: break;
  }
}

/* ON MOUSE off the lines (beside the columns, on the header): the macro
** runs in the short way, without READSELECT afterwards and without a look
** at its requests. */
void run_macro_short(Browse& b, int ev) {
  if (!bound(ev)) return;
  const KeyHook hook = hooks_off(b);
  sel_save(b);
  gfunkma[ev](gfunknr[ev]);
  hooks_on(b, hook);
  after_macro(b);
}

/* RETURN: the record of the cursor line, read with the program's own lock
** setting, ends the browse with 1; a line without a readable record beeps. */
void choose(Browse& b) {
  if (!b.cursor_bar) {
    end_browse(b, 0);
    return;
  }
  const Line& l = b.page[static_cast<size_t>(b.cur)];
  if (b.cur > b.filled || l.key.empty() || only_questionmarks_text(l.key)) {
    beep();
    return;
  }
  std::vector<char> k(l.key.size() + 2069, 0);
  std::memcpy(k.data(), l.key.data(), l.key.size());
  (*__xread[b.file])(1, b.file, daten, 0, k.data(), zo_retkey);
  if (ok1 == 0) (*__xread[b.file])(0, b.file, daten, 0, k.data(), zo_retkey);
  if (ok1 != 0) {
    beep();
    char text[120];
    if (ok1 == 1901) std::snprintf(text, sizeof text, "Datensatz ist gesperrt");
    else std::snprintf(text, sizeof text, "Datensatz nicht gefunden. Fehler %d %d", ok1, ok2);
    __mess(text);
    return;
  }
  __ldaten(1, b.file, daten);
  const int ev = zfile::file_event(zfile::kAfterRead, b.file);
  if (ev >= 0 && bound(ev)) {
    gfunkma[ev](gfunknr[ev]);
    tables_back(b);
    if (b.sprung) *b.sprung = b.sprung_start;
  }
  end_browse(b, 1);
}

/* ---------------------------------------------------------------- search */

void search_reset(Browse& b) {
  if (b.typed >= 0) __mess("");
  b.typed = -1;
  std::fill(b.search.begin(), b.search.end(), b.search_kind == 1 ? '0' : ' ');
}

/* A typed character extends (or Backspace shortens) the search text; the
** page jumps to the first record whose key begins with it. */
void search(Browse& b, int c) {
  const int k = b.search_len;
  const int p = b.prefix;
  const int limit = p > 0 ? b.seglen : k;
  bool kuerzer = false;
  std::string& s = b.search;
  if (s.empty()) return;
  if (b.search_kind == 1) {
    const size_t a = s[0] == '-' ? 1 : 0;
    if (c == '-') {
      s[0] = '-';
    } else if (c >= '0' && c <= '9') {
      if (b.typed + 1 >= limit) return;
      s.erase(a, 1);
      s.push_back(static_cast<char>(c));
      ++b.typed;
    } else if (c == 8 && b.typed >= 0) {
      s.pop_back();
      s.insert(a, 1, '0');
      --b.typed;
      kuerzer = true;
    } else {
      return;
    }
  } else {
    if (c == 8) {
      if (b.typed < 0) return;
      s[static_cast<size_t>(b.typed)] = ' ';
      --b.typed;
      kuerzer = true;
    } else {
      if (b.typed + 1 + p >= k) return;
      ++b.typed;
      s[static_cast<size_t>(b.typed)] = static_cast<char>(c);
    }
  }
  __mess(s.c_str());
  std::string key = s;
  std::vector<char> conv(key.size() + 2069, 0);
  std::memcpy(conv.data(), key.data(), key.size());
  if (b.search_kind == 2) __konv(conv.data(), 1, b.file);
  else if (b.search_kind == 3) __konv(conv.data(), 0, b.file);
  else if (b.search_kind == 4) __gross(conv.data());
  key = conv.data();
  if (p > 0) {
    if (b.search_kind == 1) {
      const std::string teil = key.size() > static_cast<size_t>(b.seglen) ? key.substr(key.size() - b.seglen) : key;
      key = b.prefixtext + teil;
      key.resize(static_cast<size_t>(std::max(k, static_cast<int>(key.size()))), ' ');
    } else {
      key = (b.prefixtext + key).substr(0, static_cast<size_t>(k));
    }
  }
  /* the page stays when its first key already begins with the search */
  bool gleich = b.typed >= 1 && !kuerzer;
  if (gleich) {
    if (b.search_kind == 1) {
      const size_t ende = p > 0 ? static_cast<size_t>(p + b.seglen) : key.size();
      const size_t n = static_cast<size_t>(b.typed + 1);
      gleich = ende >= n && b.firstkey.size() >= ende && b.firstkey.compare(ende - n, n, key, ende - n, n) == 0;
    } else {
      const size_t n = static_cast<size_t>(p + b.typed + 1);
      gleich = b.firstkey.size() >= n && b.firstkey.compare(0, n, key, 0, n) == 0;
    }
  }
  if (gleich) return;
  std::snprintf(zo_suchkey, 2069, "%s", key.c_str());
  start_at(b, 2);
}

/* ---------------------------------------------------------------- keys and mouse */

/* Down, PgDn, Up, PgUp: the bar moves within the page, or the page moves
** (the bar on its last or first line, a page key, no bar). */
void move_key(Browse& b, int k) {
  const bool down = k == key::kDown || k == key::kPgDn;
  const bool page = k == key::kPgDn || k == key::kPgUp;
  b.lastmove = k;
  if (page || !b.cursor_bar || (down ? b.cur >= b.filled : b.cur <= 1)) {
    if (down) move_down(b, k);
    else move_up(b, k);
    return;
  }
  paint_line(b, 1, b.cur);
  b.cur += down ? 1 : -1;
  paint_line(b, 2, b.cur);
}

void scroll_sideways(Browse& b, int dir) {
  const int W = window_cols(b);
  b.lastmove = dir > 0 ? key::kRight : key::kLeft;
  if (b.linewidth <= W) return;
  const int max = b.linewidth - W;
  if ((dir > 0 && b.hoff >= max) || (dir < 0 && b.hoff <= 0)) {
    beep();
    return;
  }
  b.hoff = std::clamp(b.hoff + 10 * dir, 0, max);
  repaint(b);
}

/* A left click on the header (the window one level below the lines): ON
** MOUSE runs with the clicked heading's column number in e_sel_column
** (the last column when the click is right of them all). */
void header_click(Browse& b) {
  if (!bound(kEvMouse)) return;
  e_sel_row = e_sel_field = e_sel_column = 0;
  if (!b.header.empty() && b.header[0] == ';') {
    int n = 0;
    for (size_t i = 0; i < b.cols.size(); ++i) {
      n = static_cast<int>(i) + 1;
      const int p = b.cols[i].disp + 1 - (static_cast<int>(i) < b.fixcols ? 0 : b.hoff);
      if (mouse_x >= p && mouse_x < p + b.cols[i].width + b.cols[i].extra + 1) break;
    }
    e_sel_column = n;
  }
  zo_sel_pos = b.cur;
  b.rdsel_line = b.cur;
  run_macro_short(b, kEvMouse);
}

/* Clicks in the lines' window (row 1 is line 1). */
void mouse(Browse& b, int k) {
  if (mouse_wtiefe != b.level) return;
  const int W = window_cols(b);
  const int row = mouse_y;
  const int col = mouse_x;
  const bool left = k == -1 || k == -2;
  if (left && row >= 1 && row <= b.filled && b.linewidth > W && (col == 0 || col == W + 1)) {
    scroll_sideways(b, col == 0 ? -1 : 1);
    return;
  }
  if (col < 1 || col > W) {
    if (left && bound(kEvMouse)) {
      e_sel_row = e_sel_field = e_sel_column = 0;
      zo_sel_pos = b.cur;
      b.rdsel_line = b.cur;
      run_macro_short(b, kEvMouse);
    }
    return;
  }
  if (((row >= 1 && row <= b.filled) || row == 0) && (k == -3 || k == -4 || (left && modifier_held()))) {
    const int ev = k == -3 ? kEvRMouse : k == -4 ? kEvRButtonUp : k == -1 ? kEvMouseMod : kEvDouble;
    run_event(b, ev, row);
    return;
  }
  if (!left) return;
  if (row == 0) {
    paint_line(b, 1, b.cur);
    b.cur = 1;
    move_key(b, key::kUp);
    return;
  }
  if (row < 0) {
    move_key(b, key::kPgUp);
    return;
  }
  if (row == b.pagesize + 1) {
    paint_line(b, 1, b.cur);
    b.cur = std::max(1, b.filled);
    move_key(b, key::kDown);
    return;
  }
  if (row > b.pagesize) {
    move_key(b, key::kPgDn);
    return;
  }
  if (row > b.filled) {
    beep();
    return;
  }
  if (row == b.cur || k == -2) {
    e_sel_info = k == -2 ? 2 : 1;
    if (row != b.cur) {
      paint_line(b, 1, b.cur);
      b.cur = row;
      paint_line(b, 2, b.cur);
    }
    zo_sel_pos = row;
    if (bound(kEvReturn)) run_event(b, kEvReturn, row);
    else choose(b);
    return;
  }
  paint_line(b, 1, b.cur);
  b.lastmove = row > b.cur ? key::kDown : key::kUp;
  b.cur = row;
  paint_line(b, 2, b.cur);
  warten_bis_losgelassen();
  zo_sel_pos = row;
  if (!seldouble_fl) {
    e_sel_info = 1;
    if (bound(kEvReturn)) run_event(b, kEvReturn, row);
    else choose(b);
  }
}

/* The event that runs after a move by key k, 0 for none. */
int after_move_event(int k) {
  switch (k) {
    case key::kDown: return kEvCursU;
    case key::kPgDn: return kEvPgDn;
    case key::kUp: return kEvCursO;
    case key::kPgUp: return kEvPgUp;
    case key::kLeft: return kEvCursL;
    case key::kRight: return kEvCursR;
    default: return 0;
  }
}

/* One turn of the key loop for key k. */
void turn(Browse& b, int k) {
  if (k == 998 || k == 999 || k >= 5000 || k == 0 || k == 997) return;
  /* The level just below the lines: the header of a two-level browse, or
  ** the window the browse was opened over. */
  const int darunter = b.header_level ? b.header_level : b.level - 1;
  if (k == -1 && mouse_wtiefe == darunter) {
    header_click(b);
    return;
  }
  if ((k == -1 || k == -2) && mouse_wtiefe != b.level) return;
  if (k == -4 && !bound(kEvRButtonUp)) return;
  /* A plain right click is the abort key, on whichever level it came. */
  if (k == -3 && !modifier_held() && !bound(kEvRMouse)) k = abbruch_taste ? abbruch_taste : key::kEscape;
  if (b.search_kind >= 0 && !(k == 8 || (k >= 32 && k <= 255))) {
    if (b.typed >= 0 || b.search.find_first_not_of(b.search_kind == 1 ? '0' : ' ') != std::string::npos) {
      search_reset(b);
    }
  }
  if (k < 0) {
    mouse(b, k);
  } else if (int ev = bound_key_event(k == abbruch_taste ? key::kEscape : k)) {
    run_event(b, ev, b.cur);
  } else if (k == key::kRight || k == key::kLeft) {
    scroll_sideways(b, k == key::kRight ? 1 : -1);
  } else if (k == key::kDown || k == key::kPgDn || k == key::kUp || k == key::kPgUp) {
    move_key(b, k);
  } else if (k == key::kReturn) {
    choose(b);
  } else if (k == abbruch_taste || k == key::kEscape) {
    end_browse(b, 0);
  } else if (k == 1090 || k == 6) {
    __prscrn();
  } else if (k >= 1 && k <= 255 && bound(kEvKey)) {
    e_sel_key = k;
    run_event(b, kEvKey, b.cur);
  } else if (k >= 1 && k <= 255 && select_search_fl && (k == 8 || k >= 32)) {
    search(b, k);
  } else {
    beep();
  }
  if (b.ended) return;
  if (const int ev = after_move_event(b.lastmove)) {
    b.lastmove = 0;
    if (bound(ev)) run_event(b, ev, b.cur);
  }
  zo_sel_pos = b.cur;
}

/* A held scroll button repeats its key, the first time 150 ms after the
** press, so that a click moves by one step only: meanwhile the button's
** own key, when it is queued, is taken and processed, any other queued key
** is dropped. Returns the key to process, 0 when the button was let go,
** the key dispatch took the key or the browse ended (the turn starts
** again). */
int held_button(Browse& b, int held) {
  win::sleep_ms(50);
  __pump();
  if (!b.repeating) {
    for (int i = 0; i < 10; ++i) {
      if (__radio_wert() != held) return 0;
      win::sleep_ms(10);
      __pump();
      if (__radio_wert() != held) return 0;
      if (!tast_queue().empty()) {
        const int q = take_key(tast_queue());
        if (q == held) turn(b, q);
        if (b.ended) return 0;
      }
    }
    b.repeating = true;
  }
  if (__radio_wert() != held) return 0;
  /* A repeated key goes through the key dispatch as a pressed key does, so
  ** the program's menu keys see it; a key taken there is not processed. */
  const int k = __key_dispatch(held);
  return k == held ? held : 0;
}

/* ---------------------------------------------------------------- the end */

int finish(Browse* b);

/* The key hook of NOWAIT browses: the key dispatcher hands it the keys of
** the browse's level. */
int key_hook(int k) {
  Browse* b = browse_at(wtiefe);
  if (!b) return 1;
  Unterbrochen programm;
  Browse* vorher = g_akt;
  g_akt = b;
  sel_activate(*b);
  turn(*b, k);
  sel_waittimer(false);
  if (!b->ended) sel_save(*b);
  g_akt = vorher == b && b->ended ? b->outer : vorher;
  /* the keys and switches of the code the key interrupted come back */
  programm.zurueck();
  if (b->ended) finish(b);
  return 1;
}

/* Ends the browse: the page freed, the field variables put back when
** nothing was chosen, the windows closed, the outer browse current again,
** the completion macro run; returns the result. */
int finish(Browse* b) {
  const int result = b->result;
  sel_waittimer(false);
  tz.steuergrafik = b->prog_boxdraw;
  if (b->level > 0 && b->level < kLevels && g_ebene[b->level] == b) {
    g_ebene[b->level] = nullptr;
    wlevel[b->level].eingabe_art = b->alt_eingabe;
    wlevel[b->level].tasten_handler = b->alt_handler;
  }
  if (result != 1 && !b->snapshot.empty()) {
    std::memcpy(daten, b->snapshot.data(), b->snapshot.size());
    __ldaten(1, b->file, daten);
  }
  --sel_aktiv;
  g_akt = b->outer;
  /* A WAIT browse ends before the code that called it goes on: the outer
  ** browse's keys and switches come back, or else the bar shows the table
  ** it showed at the call. A NOWAIT browse ends on a key whose hook puts
  ** the interrupted state back itself. */
  if (b->wait && b->outer) {
    sel_activate(*b->outer);
    tz.steuergrafik = b->prog_boxdraw; /* the outer browse's macro goes on */
  } else if (b->wait && b->bar_art >= 0) {
    leiste_wiederherstellen(b->bar_art, b->bar_tabelle);
    __anzeig_icons(0);
  }
  tz.font = b->alt_font;
  if (b->window_open && (b->own_window || b->lines_window)) {
    const int bottom = b->own_window && b->header_level ? b->header_level : b->level;
    while (wtiefe >= bottom && wtiefe > 0) __wclose(1);
  }
  if (wtiefe > 0) level_restore_position(wtiefe);
  if (b->done_macro && b->macros) {
    sel_ergebnis = result;
    b->macros(b->done_macro);
  }
  if (b->sprung) *b->sprung = b->sprung_start;
  delete b;
  return result;
}

/* ---------------------------------------------------------------- the call */

/* The search kind and the length of the key segment after a prefix. */
void search_kind(Browse& b) {
  const char* kt = keytyp[b.file];
  b.search_kind = kt && static_cast<int>(std::strlen(kt)) > b.key ? kt[b.key] - '0' : 0;
  b.seglen = 0;
  if (b.prefix <= 0) return;
  /* the field parts of the key in keytyp2: "A,1,6;N,7,4,a,11,2;" */
  const char* k2 = keytyp2[b.file];
  std::string g;
  if (k2) {
    std::string all = k2;
    size_t a = 0;
    for (int i = 0; i < b.key && a != std::string::npos; ++i) {
      a = all.find(';', a);
      if (a != std::string::npos) ++a;
    }
    if (a != std::string::npos) g = all.substr(a, all.find(';', a) - a);
  }
  int rest = b.prefix;
  size_t pos = 0;
  while (pos < g.size()) {
    const size_t e1 = g.find(',', pos);
    if (e1 == std::string::npos) break;
    const char art = g[pos];
    const size_t e2 = g.find(',', e1 + 1);
    if (e2 == std::string::npos) break;
    size_t e3 = g.find(',', e2 + 1);
    const int len = std::atoi(g.substr(e2 + 1, e3 == std::string::npos ? std::string::npos : e3 - e2 - 1).c_str());
    if (rest < len) {
      b.search_kind = art == 'N' ? 1 : art == 'a' ? 3 : 2;
      b.seglen = len - rest;
      return;
    }
    rest -= len;
    if (e3 == std::string::npos) break;
    pos = e3 + 1;
  }
}

}  // namespace

/* The key labels and the run-time switches in force go into the browse's
** state; sel_activate gives them back and draws the button bar from the
** labels, so that a browse that becomes current again (after a nested
** browse, or when its level gets a key) shows its own keys. */
/* Saving first puts the program's jump flag and box-drawing switch back,
** so that the code the browse returns to finds them as it left them; the
** event tables are kept too, so that a macro's ON SELECT(...) stays in
** force for the rest of the browse. */
void sel_save(Browse& b) {
  if (b.sprung) *b.sprung = b.sprung_start;
  tz.steuergrafik = b.prog_boxdraw;
  hilfetexte_holen(b.labels);
  __einst_sichern(b.einst);
  b.ev_ma.assign(gfunkma, gfunkma + kEventSlots);
  b.ev_nr.assign(gfunknr, gfunknr + kEventSlots);
  b.saved = true;
}

void sel_activate(Browse& b) {
  tz.steuergrafik = 1;
  if (!b.saved) return;
  tables_back(b);
  hilfetexte_setzen(b.labels);
  __einst_zurueck(b.einst);
  __icons(1, 0, nullptr);
  __anzeig_icons(0);
}

void end_browse(Browse& b, int result) {
  if (b.ended) return;
  b.ended = 1;
  b.result = result;
}

namespace {

/* Opens the window for the lines below a header, one row lower inside the
** header's window, as wide as that window's text area (at most the line
** width and SELECT_SIZE's width). */
bool open_lines_window(Browse& b, int rows) {
  const int unten = wtiefe;
  int cols = std::min(b.linewidth, wlevel[unten].spalten);
  if (select_xmax > 0) cols = std::min(cols, select_xmax);
  if (!open_inner_window(rows, std::max(1, cols), b.colour, b.own_window)) return false;
  b.header_level = unten;
  b.lines_window = true;
  return true;
}

}  // namespace

/* Opens the browse's window (its own, or the current one when it has no
** title and waits) once the first record has been found; with a header,
** the header's window and, inside it, one row lower, the lines' window. */
bool open_windows(Browse& b) {
  if (b.own_window) {
    const int vs = (win::GetSystemMetrics(win::SM_CXVSCROLL) + std::max(1, font_brei) - 1) / std::max(1, font_brei);
    int cols = b.linewidth;
    if (select_xmax > 0) cols = std::min(cols, select_xmax);
    cols = std::max(1, std::min(cols, haupt_spalten - vs - 1));
    wreq.listen_art = 1;
    wreq.listen_zeilen = 1; /* a list window (the records are not counted) */
    wreq.listen_gesamt = b.linewidth;
    const int alt_pos = windowpos_fl;
    windowpos_fl = 1;
    std::string t = b.title;
    const int ok = __window(0, zo_border, b.pagesize + b.hrow, cols, b.colour, 0, t.data(), 0);
    windowpos_fl = alt_pos;
    if (!ok) {
      wreq = WindowRequests{};
      return false;
    }
    if (!b.wait && __wliste_anfuegen(wlevel[wtiefe].hwnd)) __wmenue(0);
  } else if (!b.wait) {
    if (__wliste_anfuegen(wlevel[wtiefe].hwnd)) __wmenue(0);
  }
  if (b.hrow) {
    const int rows = b.own_window ? b.pagesize : std::max(1, wlevel[wtiefe].zeilen - 1);
    if (!open_lines_window(b, rows)) {
      if (b.own_window) __wclose(1);
      return false;
    }
    b.pagesize = std::clamp(rows, 1, 48);
    b.page.resize(static_cast<size_t>(b.pagesize) + 1);
    for (Line& l : b.page) l.text.resize(static_cast<size_t>(b.textlen), ' ');
  }
  b.level = wtiefe;
  b.alt_eingabe = wlevel[b.level].eingabe_art;
  b.alt_handler = wlevel[b.level].tasten_handler;
  wlevel[b.level].eingabe_art = 4;
  g_ebene[b.level] = &b;
  b.window_open = true;
  b.hoff = 0;
  draw_header(b);
  update_scrollbar(b);
  return true;
}

Browse* browse_at(int level) {
  if (level < 1 || level >= kLevels) return nullptr;
  if (g_ebene[level]) return g_ebene[level];
  if (level + 1 < kLevels && g_ebene[level + 1] && g_ebene[level + 1]->header_level == level) return g_ebene[level + 1];
  return nullptr;
}

}  // namespace zolm::browse

using namespace zolm::browse;

namespace {

/* The column list of the call, ended by 0. */
void read_columns(Browse& b, va_list ap) {
  for (;;) {
    const int first = va_arg(ap, int);
    if (first == 0) break;
    Column c;
    if (first > 0) {
      c.kind = 0;
      c.field = first;
      c.fmt = va_arg(ap, int);
      const int w = va_arg(ap, int);
      const int len = b.fields && b.fields[first] ? b.fields[first]->len : 0;
      c.width = w > 0 ? w : len + (c.fmt > 0 ? 1 : 0) + (c.fmt == -2 ? 2 : 0);
    } else if (first == -1 || first == -3) {
      c.kind = first;
      c.var = va_arg(ap, STRING);
      const int w = va_arg(ap, int);
      c.width = w > 0 ? w : (c.var ? c.var->len : 0);
    } else if (first == -2) {
      c.kind = -2;
      const char* t = va_arg(ap, const char*);
      c.text = t ? t : "";
      const int w = va_arg(ap, int);
      c.width = w > 0 ? w : static_cast<int>(c.text.size());
    } else {
      break;
    }
    c.width = std::clamp(c.width, 0, 999);
    b.cols.push_back(std::move(c));
  }
}

/* The page size of a browse in its own window: the screen rows below the
** window position, one more when windows have no title bar (the caption's
** row holds a line then). */
int own_page_size(const Browse& b) {
  int page = haupt_zeilen - wy - 1;
  if (select_ymax > 0 && page < select_ymax) page += 1;
  if (wy == 0) page -= 1;
  if (!border_fl) page += 1;
  page = std::max(page, 3);
  if (select_ymax > 0) page = std::min(page, select_ymax);
  (void)b;
  return page;
}

}  // namespace

extern "C" {

int __sel(int* sprung, int (*macros)(int), int wait, int done_macro, int ignored, int cursor_bar, int file,
          STRING* fields, int key, int prefix, STRING title, STRING header, int header_colour,
          STRING header_colours, int colour, int cursor_colour, char* decimal, STRING picture_marker,
          int picture_style, int mark_field, int mark_colour, ...) {
  (void)ignored;
  if (file < 1 || file > 250) {
    ok1 = 1031;
    ok2 = 919;
    return -1;
  }
  Browse* bp = new Browse;
  Browse& b = *bp;
  b.sprung = sprung;
  b.sprung_start = sprung ? *sprung : 0;
  b.macros = macros;
  b.wait = wait;
  b.done_macro = done_macro;
  b.cursor_bar = cursor_bar ? 1 : 0;
  b.file = file;
  b.fields = fields;
  b.key = std::max(0, key);
  b.prefix = std::max(0, prefix);
  b.title = var_text(title);
  b.header = var_text(header);
  b.header_colour = header_colour;
  b.header_colours = var_text(header_colours);
  b.colour = colour;
  b.cursor_colour = cursor_colour;
  /* Generated SELECT calls pass the program's name in this place: only a
  ** '.' or ',' is taken as the separator, anything else gives ','. */
  b.decimal = decimal && (*decimal == '.' || *decimal == ',') ? *decimal : ',';
  b.picmark = picture_marker && picture_marker->p ? picture_marker->p[0] : 0;
  b.picstyle = picture_style;
  b.mark_field = mark_field;
  b.mark_colour = mark_colour < 1 || mark_colour > 7 ? 2 : mark_colour;
  b.fixcols = std::max(0, zo_sel_fixcolumns);
  b.outer = g_akt;
  if (b.outer) sel_save(*b.outer); /* given back when this browse ends */
  leiste_tabelle(&b.bar_art, &b.bar_tabelle);
  b.alt_font = tz.font;
  b.prog_boxdraw = tz.steuergrafik;
  tz.steuergrafik = 1;
  b.ev_ma.assign(gfunkma, gfunkma + 1097);
  b.ev_nr.assign(gfunknr, gfunknr + 1097);
  va_list ap;
  va_start(ap, mark_colour);
  read_columns(b, ap);
  va_end(ap);
  ++sel_aktiv;
  g_akt = bp;

  /* colours, direction and columns */
  normalise_colours(b.colour, b.cursor_colour);
  if (!b.cursor_bar) b.cursor_colour = b.colour;
  b.descending = select_ascending_fl == 0;
  const int font = tz.font;
  tz.font = zo_select_font;
  layout(b, true);
  tz.font = font;
  if (!b.header.empty() && b.header[0] != ';') {
    b.header.resize(static_cast<size_t>(b.textlen), ' ');
  }

  /* geometry */
  b.own_window = !(b.title.empty() && wtiefe > 0 && wait == 1);
  int page;
  if (!b.own_window) {
    page = wlevel[wtiefe].zeilen;
  } else {
    page = own_page_size(b);
  }
  b.hrow = b.header.empty() ? 0 : 1;
  page -= b.hrow;
  if (b.own_window && wx + b.linewidth >= haupt_spalten - 1) page -= 1;
  b.pagesize = std::clamp(page, 1, 48);
  b.page.assign(static_cast<size_t>(b.pagesize) + 1, Line{});
  for (Line& l : b.page) l.text.assign(static_cast<size_t>(b.textlen), ' ');

  /* the record buffer, the search text and the prefix */
  __wdaten(0, file);
  b.snapshot.assign(daten, static_cast<size_t>(std::max(0, zo_datenlen)));
  std::string k;
  std::vector<char> buf(2069, 0);
  if (__key(file, b.key, buf.data()) != -1) k = buf.data();
  b.search_len = static_cast<int>(k.size());
  search_kind(b);
  if (b.prefix > 0) b.prefixtext = k.substr(0, std::min(k.size(), static_cast<size_t>(b.prefix)));
  if (b.prefix > 0 && b.seglen == 0) b.seglen = std::max(0, b.search_len - b.prefix);
  b.search.assign(static_cast<size_t>(b.search_len), b.search_kind == 1 ? '0' : ' ');

  /* the first page */
  start_at(b, 0);
  if (b.ended) return finish(bp);
  sel_waittimer(false);
  sel_save(b);
  sel_activate(b);
  if (!wait) {
    wlevel[b.level].tasten_handler = key_hook;
    if (b.header_level && b.own_window) {
      wlevel[b.header_level].eingabe_art = 4;
      wlevel[b.header_level].tasten_handler = key_hook;
    }
    sel_save(b); /* the program goes on with its own switches */
    return 0;
  }
  while (!b.ended) {
    if (g_ebene[b.level] != bp) break; /* its level was closed meanwhile */
    e_sel_info = 0;
    sel_save(b);
    sel_activate(b);
    sel_waittimer(false);
    win_mauszeiger(1);
    wlevel[b.level].tasten_handler = nullptr;
    int k2 = 0;
    if (const int held = __radio_wert()) {
      k2 = held_button(b, held);
      if (!k2) continue;
    } else {
      b.repeating = false;
      k2 = __wait_key();
      if (k2 == -1 && !haupt_hwnd) {
        end_browse(b, 0);
        break;
      }
    }
    turn(b, k2);
  }
  if (!b.ended) end_browse(b, 0);
  return finish(bp);
}

}  // extern "C"

namespace zolm {

/* The browse window at a level was scrolled sideways by its scroll bar. */
bool browse_scrollen(int level, bool horizontal, int code, int pos) {
  Browse* bp = browse_at(level);
  if (!bp) return false;
  Browse& b = *bp;
  if (!horizontal) return true;
  const int W = std::max(1, wlevel[b.level].spalten);
  const int max = std::max(0, b.linewidth - W);
  switch (code) {
    case 0: b.hoff -= 1; break;
    case 1: b.hoff += 1; break;
    case 2: b.hoff -= 10; break;
    case 3: b.hoff += 10; break;
    case 4: case 5: b.hoff = pos; break;
    default: return true;
  }
  b.hoff = std::clamp(b.hoff, 0, max);
  repaint(b);
  return true;
}

/* A level is being closed by other code than the browse: a WAIT browse
** there ends with 0 at its next turn; a NOWAIT browse is forgotten. */
bool browse_ebene_zu(int level) {
  if (level < 1 || level >= kLevels || !g_ebene[level]) return false;
  Browse* b = g_ebene[level];
  g_ebene[level] = nullptr;
  b->own_window = false;
  b->window_open = false;
  if (b->wait) {
    end_browse(*b, 0);
    return true;
  }
  --sel_aktiv;
  if (g_akt == b) g_akt = b->outer;
  delete b;
  return true;
}

/* The browse window at the current level was resized to rows x cols. */
bool browse_groesse(int rows, int cols) {
  Browse* bp = browse_at(wtiefe);
  if (!bp) return false;
  Browse& b = *bp;
  rows = std::clamp(rows - b.hrow, 1, 48);
  if (b.lines_window && b.own_window) {
    /* the lines' window fills the header's window below its first row */
    cols = std::max(1, std::min(cols, b.linewidth));
    win::SetWindowPos(wlevel[b.level].hwnd, nullptr, 0, 0, cols * font_brei, rows * (font_hoe + 1),
                      win::SWP_NOMOVE | win::SWP_NOZORDER | win::SWP_NOACTIVATE);
  }
  if (rows != b.pagesize) {
    const int alt = b.pagesize;
    b.pagesize = rows;
    b.page.resize(static_cast<size_t>(rows) + 1);
    for (int i = alt + 1; i <= rows; ++i) b.page[static_cast<size_t>(i)].text.assign(static_cast<size_t>(b.textlen), ' ');
    b.filled = std::min(b.filled, rows);
    b.cur = std::clamp(b.cur, 1, std::max(1, b.filled));
    wlevel[b.level].zeilen = b.lines_window ? rows : rows + b.hrow;
    if (b.filled > 0) {
      /* the page is read again from its first line */
      std::snprintf(zo_suchkey, 2069, "%s", b.firstkey.c_str());
      const int cur = b.cur;
      start_at(b, 1);
      if (!b.ended) {
        paint_line(b, 1, b.cur);
        b.cur = std::clamp(cur, 1, b.filled);
        paint_line(b, 2, b.cur);
      }
    }
  }
  set_width(b, cols);
  return true;
}

}  // namespace zolm
