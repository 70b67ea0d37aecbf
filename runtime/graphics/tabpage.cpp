/*
** Tab control pages, switching and the hooks of the core.
**
** In wait mode __tabcon runs the pages itself: it opens the page window
** and calls the program's mask call for the current tab; when a switch is
** asked for while a page mask runs, the control sets the core's input-end
** flag and queues the pseudo key 5004, so that every field input of the
** page ends and the mask call returns the ordinary way (no jump over the
** run time's frames); the loop then clears the page and runs the new tab's
** mask. A page mask that ends without a switch ends the control. In no-wait
** mode each page mask starts as a window call that does not wait; a tab
** keeps its mask run state between visits.
**
** The core hands its events to the tab controls through its graphics
** table: a typed mnemonic, a click, Ctrl+Tab, the close request of a
** parent window, the pseudo key 5004, the paint of the control window and
** the background of a page. TABCONTROL_CHANGE (event 492) may refuse a
** switch: the macro sees the new tab's position in ZOLM event result and
** refuses by setting the event flag to 1.
*/
#include <algorithm>
#include <csetjmp>
#include <cstring>

#include "core/keys.h"
#include "core/levels.h"
#include "core/registry.h"
#include "core/services.h"
#include "core/textscreen.h"
#include "core/window.h"
#include "graphics/tabcon.h"

using namespace win;
using namespace zolm;

namespace zgr {

namespace {

int g_wechsel = 0;             /* a switch asked the page mask to end */
jmp_buf g_sprung;              /* handed to the program's mask call; never jumped to */

HWND seitenfenster(Tabcon* t) { return t->page_open ? ebene_fenster(t->level + 1) : nullptr; }

/* The page level's mask run state. The program's table of states per
** window depth follows it: the program's mask call asks that table whether
** the page already runs a mask (then it only redraws) or starts one. */
void seite_maske(Tabcon* t, fles_felder* f) { mask_services.ebene_zustand(t->level + 1, f); }

/* The shown page's state goes back to tab i, which owns it while the page
** shows another tab. */
void seite_abgeben(Tabcon* t, int i) {
  t->tabs[static_cast<size_t>(i)].saved = wlevel[t->level + 1].maske;
  seite_maske(t, nullptr);
}

/* The control for an input event (see the interface notes). */
Tabcon* steuerung(HWND w, bool fallback) {
  Tabcon* t = tabcon_by_window(w);
  if (!t && fallback && wtiefe >= 1) t = tabcon_by_window(ebene_fenster(wtiefe - 1));
  if (t && t->wait && t->level != wtiefe && t->level != wtiefe - 1) t = nullptr;
  if (!t || !IsWindowEnabled(t->window)) return nullptr;
  return t;
}

int wechsel_ereignis(int i) {
  if (!(gfunkma[492] && gfunknr[492])) return 1;
  zo_event_flag = 0;
  zo_event_result = i + 1;
  __ereignis(492);
  return zo_event_flag != 1;
}

/* Tidy up the windows above the page before a switch; false when the
** event's window belongs to no level. */
bool aufraeumen(Tabcon* t) {
  if (t->wait) {
    if (wtiefe <= t->level + 1) return true;
    __wret();
    while (wtiefe > t->level + 1) __wclose(0);
    return true;
  }
  if (wtiefe < t->level) return false;
  while (wtiefe > t->level + 1) __wclose(0);
  __curs(1, 1, 0);
  __cls();
  return true;
}

/* The page level records the colour pair of the tab it shows (its clear
** and its texts take the pair from there). */
void seite_paar(Tabcon* t, int pair) {
  if (t->level + 1 < kLevels) wlevel[t->level + 1].farbe = (wlevel[t->level + 1].farbe & ~15) | (pair & 15);
}

void seite_oeffnen(Tabcon* t) {
  const TabconTab& tab = t->tabs[static_cast<size_t>(t->current)];
  tabcon_window(1, t->level, t->row, t->col, t->height, t->width, tab.colour_pair);
  t->page_open = 1;
}

/* ---- the hooks */

int hook_zeichen(int c) {
  Tabcon* t = steuerung(ebene_fenster(wtiefe), true);
  if (!t) return 0;
  return tabcon_switch(t, tabcon_find_mnemonic(t, c), t->window);
}

/* A click on a tab. A no-wait control's page runs as a window call: when
** that call has opened further windows above its page (a level two or
** more above the clicked one carries the page's window-call mark), the
** click is left to the core; otherwise the page comes to the front first. */
int hook_klick(HWND w, int x, int y) {
  Tabcon* t = steuerung(w, false);
  if (!t) return 0;
  const int i = tabcon_hit(t, x, y);
  if (i < 0) return 0;
  if (!t->wait) {
    const int L = level_of_window(w);
    if (L < 0 || L + 1 >= kLevels) return 0;
    const int marke = wlevel[L + 1].wcall;
    if (marke) {
      for (int l = L + 2; l <= top_level() && l < kLevels; ++l) {
        if (wlevel[l].wcall == marke) return 0;
      }
    }
    if (wlevel[L + 1].hwnd) __wakt_hwnd(wlevel[L + 1].hwnd, 1);
  }
  return tabcon_switch(t, i, w);
}

int hook_ctrltab(HWND w, int richtung) {
  Tabcon* t = steuerung(w, true);
  if (!t && wtiefe >= 1) t = steuerung(ebene_fenster(wtiefe - 1), false);
  if (!t) return 0;
  __hole_5004();
  if (t->count() < 2) return 1;
  const int i = tabcon_next_enabled(t, richtung, t->count() - 1);
  if (i < 0) return 1;
  tabcon_switch(t, i, t->window);
  return 1;
}

int hook_schliessen(HWND w) {
  for (Tabcon* t : tabcon_tab)
    if (t && t->parent == w) return 1;
  return 0;
}

/* The window call of a no-wait control's page ended for good: the control
** goes with its windows before the exit macro runs. */
int hook_ende(HWND w) {
  Tabcon* t = tabcon_by_window(w);
  if (!t || t->wait) return 0;
  tabcon_close(t);
  return 1;
}

/* A menu command unwinds the windows: every control that lives beside the
** program (no-wait) goes; the core's unwinding closes the windows. A
** wait-mode control belongs to its running __tabcon, which ends it. */
int hook_menue_abbruch() {
  for (Tabcon* t : tabcon_tab) {
    if (!t || t->wait) continue;
    if (t->window && IsWindow(t->window)) InvalidateRect(t->window, nullptr, TRUE);
    tabcon_unregister(t);
    tabcon_free(t);
  }
  return 1;
}

int hook_5004() {
  if (wtiefe < 1) return 0;
  Tabcon* t = tabcon_by_window(ebene_fenster(wtiefe - 1));
  if (!t || !t->wait) return 0;
  g_wechsel = 1;
  eingabe_beenden_setzen(true);
  return 1;
}

int hook_malen(HWND w, HDC dc, const RECT* r) {
  Tabcon* t = tabcon_by_window(w);
  if (!t) return 0;
  tabcon_paint(t, dc, 1, r);
  return 1;
}

int hook_hintergrund(int level, HDC dc, const RECT* r) {
  Tabcon* t = tabcon_by_level(level);
  if (!t) return 0;
  const int pair = t->tabs[static_cast<size_t>(t->current)].colour_pair;
  __wfarb(pair);
  seite_paar(t, pair);
  RECT f = *r;
  if (level == 0) {
    int dx = 0, dy = 0;
    versatz(&dx, &dy);
    OffsetRect(&f, dx, dy);
  }
  /* The page takes the background of the tab's colour pair, as the texts
  ** on it do: a fixed white made the pair's light texts unreadable. */
  FillRect(dc, &f, palette_pinsel(__e_col(2)));
  return 1;
}

}  // namespace

int tabcon_hit(Tabcon* t, int x, int y) {
  for (int i = 0; i < t->count(); ++i) {
    const TabconTab& tab = t->tabs[static_cast<size_t>(i)];
    if (tab.enabled && x >= tab.x && x <= tab.x + tab.w && y >= tab.y && y <= tab.y + tab.h + 1) return i;
  }
  return -1;
}

int tabcon_find_mnemonic(Tabcon* t, int c) {
  const int ziel = __klein_z(c & 0xFF);
  for (int i = 0; i < t->count(); ++i) {
    const TabconTab& tab = t->tabs[static_cast<size_t>(i)];
    if (!tab.enabled || tab.mnemonic < 0 || static_cast<size_t>(tab.mnemonic) >= tab.caption.size()) continue;
    char a[2] = {tab.caption[static_cast<size_t>(tab.mnemonic)], 0}, o[2] = {0, 0};
    __ansioem(a, o);
    if (__klein_z(static_cast<unsigned char>(o[0])) == ziel) return i;
  }
  return -1;
}

int tabcon_next_enabled(Tabcon* t, int richtung, int last) {
  int i = t->current;
  for (;;) {
    i += richtung;
    if (i > last) i = 0;
    if (i < 0) i = last;
    if (i == t->current) return -1;
    if (t->tabs[static_cast<size_t>(i)].enabled) return i;
  }
}

void tabcon_show_page(Tabcon* t) {
  if (t->page_open && t->wait) {
    g_wechsel = 1;
    const char k[4] = {static_cast<char>(0xFF), 5, 4, 0};
    __tast_ein(k);
    __hole_5004();
    return;
  }
  if (t->wait || !t->page_open) seite_oeffnen(t);
  if (t->wait) {
    for (;;) {
      g_wechsel = 0;
      eingabe_beenden_setzen(false);
      t->page_level = wtiefe;
      const int hfrei = hilf_frei;
      if (t->calmsk) t->calmsk(t->tabs[static_cast<size_t>(t->current)].number, hfrei, g_sprung, 1, 0);
      hilf_frei = hfrei;
      eingabe_beenden_setzen(false);
      while (wtiefe > t->page_level) __wclose(0);
      if (!g_wechsel) break;
      /* the end-of-input key that came with the switch belongs to the
      ** page that ended, not to the next one */
      std::vector<int>& q = tast_queue();
      for (size_t k = 0; k + 3 <= q.size(); ++k) {
        if (q[k] == 0 && q[k + 1] == 5 && q[k + 2] == 10) {
          q.erase(q.begin() + static_cast<long>(k), q.begin() + static_cast<long>(k) + 3);
          break;
        }
      }
      __wfarb(t->tabs[static_cast<size_t>(t->current)].colour_pair);
      seite_paar(t, t->tabs[static_cast<size_t>(t->current)].colour_pair);
      __cls();
    }
    return;
  }
  /* No wait: the page mask starts as a window call and keeps its state.
  ** A tab that comes back has its mask built again from its state, with
  ** the state's own function keys in force, so that the keys its mask
  ** binds stay with the page; the keys of the program come back after. */
  TabconTab& tab = t->tabs[static_cast<size_t>(t->current)];
  Level& lv = wlevel[t->level + 1];
  const int hfrei = hilf_frei;
  fles_felder* zustand = tab.saved;
  int alt_nr[44] = {};
  char* alt_label[44] = {};
  if (zustand) {
    seite_maske(t, zustand);
    mask_services.fles_holen(zustand);
    mask_services.seite_tasten_ein(zustand, alt_nr, alt_label);
    const char k[4] = {static_cast<char>(0xFF), 5, 9, 0};
    __tast_ein(k);
  } else {
    seite_maske(t, nullptr);
  }
  __curs(1, 1, 0);
  if (t->calmsk) t->calmsk(tab.number, hfrei, nullptr, 0, t->exit_macro);
  if (zustand) mask_services.seite_tasten_aus(zustand, alt_nr, alt_label);
  tab.saved = lv.maske;
  hilf_frei = hfrei;
}

int tabcon_switch(Tabcon* t, int i, HWND event_window) {
  (void)event_window;
  if (i < 0) return 0;
  if (i == t->current) return 1;
  if (HWND s = seitenfenster(t)) __wakt_hwnd(s, 0);
  if (!wechsel_ereignis(i)) return 0;
  if (!aufraeumen(t)) return 0;
  if (!t->wait) {
    /* the page's state stays with the tab it belongs to */
    seite_abgeben(t, t->current);
  }
  t->current = i;
  tabcon_paint(t, nullptr, 0, nullptr);
  tabcon_show_page(t);
  return 1;
}

void tabcon_close(Tabcon* t) {
  /* the tabs own their saved states: take them off the page level first */
  if (t->page_open && t->level + 1 < kLevels) {
    for (TabconTab& tab : t->tabs)
      if (wlevel[t->level + 1].maske == tab.saved) seite_maske(t, nullptr);
  }
  while (wtiefe >= t->level && wtiefe > 0) __wclose(0);
  tabcon_unregister(t);
  tabcon_free(t);
}

void tabcon_hooks_install() {
  GraphicsServices& g = graphics_services;
  g.tab_paint = hook_zeichen;
  g.tab_mouse = hook_klick;
  g.tab_ctrltab = hook_ctrltab;
  g.tab_close = hook_schliessen;
  g.tab_end = hook_ende;
  g.cursor_home = hook_5004;
  g.paint_callback = hook_malen;
  g.level_paint = hook_hintergrund;
  g.tab_menu_cancel = hook_menue_abbruch;
}

}  // namespace zgr

using namespace zgr;

extern "C" {

int __enable_tabcon(int mode, int number, int field) {
  Tabcon* t = wtiefe >= 1 ? tabcon_by_window(ebene_fenster(wtiefe - 1)) : nullptr;
  if (!t) return 7803;
  const int i = tabcon_index(t, number);
  if (i < 0) return 7804;
  if (HWND s = seitenfenster(t)) __wakt_hwnd(s, 0);
  if (mode == 2 && i != t->current && !wechsel_ereignis(i)) return 0;
  if (!aufraeumen(t)) return 7803;
  if (t->count() < 2) return 7805;
  const int alt = t->current;
  TabconTab& tab = t->tabs[static_cast<size_t>(i)];
  const int alt_an = tab.enabled;
  if (mode == 2) {
    t->current = i;
    tab.enabled = 1;
    if (field > 0) {
      set_start_feld(field);
      const char k[4] = {static_cast<char>(0xFF), 5, 10, 0};
      __tast_ein(k);
    }
  } else {
    tab.enabled = mode ? 1 : 0;
    if (!t->tabs[static_cast<size_t>(t->current)].enabled) {
      const int n = tabcon_next_enabled(t, 1, t->count() - 1);
      if (n < 0) {
        tab.enabled = 1;
        return 7805;
      }
      t->current = n;
    }
  }
  if (tab.enabled != alt_an || t->current != alt) tabcon_paint(t, nullptr, 0, nullptr);
  if (t->current != alt) {
    if (!t->wait) {
      seite_abgeben(t, alt);
    }
    tabcon_show_page(t);
  }
  return 0;
}

}  // extern "C"
