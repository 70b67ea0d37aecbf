/*
** Window activation, focus requests and the window list.
**
** A click on (or the activation of) a window of another window level asks
** __wakt_hwnd whether that level may become the current one. A modal
** barrier protects the levels below a running mask: the limit level is the
** highest level that takes input of its own (a mask, a resizable list, a
** further mark, or simply the current level); a level below it becomes
** current only when it belongs to the same window call (WINDOWCALL marks
** every level it opens), or when the run time itself asks (mode 1). The
** level that becomes current gets the focus by its input kind, its mask
** becomes the active one and the field loop learns of the switch through
** the pseudo key 5009.
**
** Focus and activation requests of other code are posted to the main
** window (messages 1325 and 1334), which carries them out when the program
** next waits.
**
** The window list: up to 9 windows of levels opened by WINDOWCALL,
** selection lists and browse tables, in the order they were opened; the
** main window's system menu lists them as items 1811..1819 (after a
** separator 1810), and choosing one activates its window.
*/
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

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

std::vector<HWND> g_liste;  /* the window list, at most 9 */
constexpr size_t kListeMax = 9;
int g_menue_anzahl = 0;     /* items the menu holds (without the separator) */

/* The level is the upper window of a two-window list: the level below it
** is the lower window. */
bool oberes_fenster(int L) { return L >= 1 && L < kLevels && wlevel[L - 1].fester_rahmen == 2; }

/* The input kind of a clicked level. A level opened by WINDOWCALL carries
** kind 1 (-1 while it switches masks) so that the key dispatch hands its
** keys to its own mask run; as the target of a click it is a mask level
** like any other (kind 0), which its window-call mark brings up. It still
** counts as a level with an input kind for the barrier below it and for
** the way back to its caller. */
int eingabe_art(int L) {
  const int art = wlevel[L].eingabe_art;
  return art == 1 || art == -1 ? 0 : art;
}

/* Switches to a level (the chosen one, or the tab page above a tab control). */
void umschalten(int ziel) {
  if (wlevel[ziel].tab_control == 2 && ziel + 1 < kLevels && wlevel[ziel + 1].tab_control == 1 &&
      wlevel[ziel + 1].hwnd) {
    ++ziel;
  }
  /* Going below the top level keeps the levels above reachable: the top
  ** is remembered as the redirection (as SET_WDEPTH does), which ends when
  ** the top becomes current again. */
  if (ziel < wtiefe && wq_tiefe == 0) wq_tiefe = wtiefe;
  wtiefe = ziel;
  if (wq_tiefe == ziel) wq_tiefe = 0;
  win_mauszeiger(3);
  level_restore_position(ziel);
  Level& l = wlevel[ziel];
  if (app_aktiv) {
    const int art = l.eingabe_art;
    if (art == 4 || art == 5) {
      if (wfocus_fl) __wfokus(ziel);
    } else if (art == 2 || art == 3) {
      mask_services.hook_setzen(5);
      if (wfocus_fl) __wfokus(ziel);
    } else {
      mask_services.hook_weg(5);
      if (wfocus_fl && l.hwnd) SetFocus(l.hwnd);
      if (l.maske) {
        if (char** labels = mask_services.fles_funkte(l.maske)) {
          __icons(0, 0, labels);
          __anzeig_icons(0);
        }
      }
    }
  }
  if (l.maske) mask_services.fles_holen(l.maske);
  tast_pseudo(9);
  if (event_bound(491) && haupt_hwnd) PostMessageA(haupt_hwnd, MSG_WDEPTH_EVENT, 0, 0);
}

}  // namespace

extern "C" {

int __wakt_hwnd(HWND w, int mode) {
  if (!w) return 0;
  const int L = wtiefe;
  /* 1. The current level's window. */
  if (w == wlevel[L].hwnd || (wlevel[L].unteres && w == wlevel[L].unteres) ||
      (oberes_fenster(L) && w == wlevel[L - 1].hwnd)) {
    return 1;
  }
  /* 2. */
  if (!IsWindowEnabled(w)) return 0;
  const int top = std::min(top_level(), kLevels - 1);
  if (wlevel[top].spezial == 3) return 1;
  /* 3. The limit level. */
  int grenze = 0;
  const bool seite = wlevel[L].tab_control == 1;
  for (int k = top; k >= 0; --k) {
    const Level& l = wlevel[k];
    if (l.eingabe_art == 0 && l.tab_control != 2 &&
        (l.maske || l.groesse || l.weitere_marke || k == L || seite)) {
      grenze = k;
      break;
    }
  }
  /* 4. The level that owns the window. */
  int c = -1;
  for (int k = 0; k <= top; ++k) {
    if (wlevel[k].hwnd == w || (wlevel[k].unteres && wlevel[k].unteres == w)) {
      c = k;
      break;
    }
  }
  if (c < 0) return 0;
  int gewaehlt = -1;
  if (eingabe_art(c) == 0 && c != grenze) {
    if (wlevel[c].wcall) {
      /* The highest level of the same window call. */
      for (int k = top; k >= 0; --k) {
        if (wlevel[k].wcall == wlevel[c].wcall && wlevel[k].hwnd) {
          gewaehlt = k;
          break;
        }
      }
      if (gewaehlt >= 0) BringWindowToTop(wlevel[gewaehlt].hwnd);
    }
    if (gewaehlt >= 0) {
      for (int k = gewaehlt + 1; k < top; ++k) {
        if (wlevel[k].tab_control == 2 && wlevel[k].tab_eltern == gewaehlt && wlevel[k + 1].tab_control == 1) {
          gewaehlt = k;
          break;
        }
      }
    }
  }
  if (gewaehlt < 0) {
    if (mode == 1) {
      gewaehlt = grenze;
    } else if (eingabe_art(c) == 0 && wlevel[L].eingabe_art != 0) {
      gewaehlt = grenze;
    }
  }
  if (gewaehlt < 0 || gewaehlt == wtiefe) return 1;
  const Level& g = wlevel[gewaehlt];
  /* 5. Only a level that takes input becomes current. */
  if (!(g.maske || g.groesse || g.weitere_marke)) return 1;
  umschalten(gewaehlt);
  return 1;
}

int __win_activate(int level) {
  __pump();
  if (level >= 0 && level < kLevels && wlevel[level].hwnd) __wakt_hwnd(wlevel[level].hwnd, 1);
  return 1;
}

int __wakt_post(int level) {
  if (level < 0 || level >= kLevels || !haupt_hwnd) return 1;
  int n = level;
  if (oberes_fenster(wtiefe) && n >= 1) n -= 1;
  PostMessageA(haupt_hwnd, MSG_AKTIVIEREN, reinterpret_cast<WPARAM>(wlevel[n].hwnd), n);
  return 1;
}

int __wfokus(int level) {
  if (level < 0 || level >= kLevels || !haupt_hwnd) return 1;
  if (resource_dialog(level)) return 1;
  int n = level;
  if (oberes_fenster(wtiefe) && n >= 1) n -= 1;
  PostMessageA(haupt_hwnd, MSG_FOKUS, reinterpret_cast<WPARAM>(wlevel[n].hwnd), n);
  return 1;
}

}  // extern "C"

namespace {

/* The window whose caption stands for level L: the tab control's holder
** for a tab page, the level itself when it has a frame, else the nearest
** lower level with one, or the main window. */
HWND rahmen_fenster(int L) {
  if (L < 0 || L >= kLevels) return nullptr;
  if (wlevel[L].tab_control == 1 && L >= 2) return wlevel[L - 2].hwnd;
  if (L == 0 || wlevel[L].rand == 1) return wlevel[L].hwnd;
  for (int k = L - 1; k >= 1; --k) {
    if (wlevel[k].hwnd && wlevel[k].rand == 1) return wlevel[k].hwnd;
  }
  return haupt_hwnd;
}

}  // namespace

extern "C" {

int __wrahmen_aktiv(int level) {
  if (HWND w = rahmen_fenster(level)) DefWindowProcA(w, WM_NCACTIVATE, TRUE, 0);
  return 1;
}

int __wrahmen_inaktiv(int level) {
  if (HWND w = rahmen_fenster(level)) DefWindowProcA(w, WM_NCACTIVATE, FALSE, 0);
  return 1;
}

}  // extern "C"

bool zolm::fokus_bleibt_unter_rahmen(int level, HWND neu) {
  HWND rahmen = rahmen_fenster(level);
  return rahmen && neu && (neu == rahmen || IsChild(rahmen, neu));
}

extern "C" {

/* ---------------------------------------------------------------- the window list */

int __wmenue(int extra) {
  if (!haupt_hwnd) return 1;
  HMENU m = GetSystemMenu(haupt_hwnd, FALSE);
  if (!m) return 1;
  const int bis = std::max<int>(g_menue_anzahl, static_cast<int>(g_liste.size())) + std::max(0, extra);
  for (int id = 1810; id <= 1810 + bis; ++id) DeleteMenu(m, static_cast<UINT>(id), MF_BYCOMMAND);
  g_menue_anzahl = 0;
  if (g_liste.empty()) return 1;
  AppendMenuA(m, MF_SEPARATOR, 1810, nullptr);
  for (size_t i = 0; i < g_liste.size(); ++i) {
    char titel[48] = {};
    GetWindowTextA(g_liste[i], titel, sizeof titel);
    char item[64];
    std::snprintf(item, sizeof item, "&%d %s", static_cast<int>(i) + 1, titel);
    AppendMenuA(m, MF_STRING, 1811 + i, item);
  }
  g_menue_anzahl = static_cast<int>(g_liste.size());
  return 1;
}

int __wliste_anfuegen(HWND w) {
  if (!w || g_liste.size() >= kListeMax) return 0;
  if (std::find(g_liste.begin(), g_liste.end(), w) != g_liste.end()) return 0;
  const int L = level_of_window(w);
  if (L >= 0 && wlevel[L].tab_control != 0) return 0;
  if (GetWindowLongA(w, GWL_STYLE) & WS_CHILD) return 0;
  g_liste.push_back(w);
  return 1;
}

int __wliste_entfernen(HWND w) {
  auto it = std::find(g_liste.begin(), g_liste.end(), w);
  if (it == g_liste.end()) return 0;
  g_liste.erase(it);
  return 1;
}

HWND __wliste_fenster(int i) {
  if (i < 1 || static_cast<size_t>(i) > g_liste.size()) return nullptr;
  HWND w = g_liste[static_cast<size_t>(i) - 1];
  return IsWindow(w) ? w : nullptr;
}

/* A list window was resized: its rows follow the new height. */
int __wliste_groesse(HWND w) {
  int L = wtiefe;
  if (wlevel[L].fester_rahmen == 2) return 1;
  if (oberes_fenster(L) && w == wlevel[L - 1].hwnd) L -= 1;
  Level& l = wlevel[L];
  if (!l.fester_rahmen || !l.ready || resource_dialog(L)) return 1;
  if (l.hwnd != w && l.unteres != w) return 1;
  WGeo* g = wgeo(L);
  if (g->listen_art == 1) {
    RECT cr;
    GetClientRect(w, &cr);
    const int spalten = font_brei > 0 ? cr.right / font_brei : 0;
    if (spalten >= l.listen_gesamt) {
      SetScrollPos(w, SB_HORZ, 0, TRUE);
    }
    PostMessageA(haupt_hwnd, MSG_LAYOUT, static_cast<WPARAM>(L), wtiefe);
    /* a browse table's page and width follow the window */
    PostMessageA(haupt_hwnd, MSG_LISTENGROESSE, static_cast<WPARAM>(std::max(1, static_cast<int>(g->zeilen))),
                 std::max(1, static_cast<int>(g->spalten)));
  } else if (g->listen_art == 2) {
    Level& cur = wlevel[wtiefe];
    int rows = static_cast<int>(g->zeilen);
    if (oberes_fenster(wtiefe)) {
      wlevel[wtiefe - 1].zeilen = std::max(1, rows);
      rows -= 1;
    }
    cur.zeilen = std::max(1, rows);
    PostMessageA(haupt_hwnd, MSG_LAYOUT, static_cast<WPARAM>(L), wtiefe);
    PostMessageA(haupt_hwnd, MSG_LISTENGROESSE, static_cast<WPARAM>(cur.zeilen),
                 std::max(1, static_cast<int>(g->spalten)));
  }
  return 1;
}

}  // extern "C"
