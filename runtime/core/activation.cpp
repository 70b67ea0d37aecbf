/*
** Window activation, focus requests and the window list.
**
** Focus and activation requests are posted to the main window (messages
** 1325 and 1334), which carries them out later. Until the activation rules
** (modal barrier, window-call marks, the system-menu window list) are
** built, a click on a window of another level makes that level current only
** when it holds a running mask, and the window list stays empty.
*/
#include "core/keys.h"
#include "core/levels.h"
#include "core/services.h"
#include "core/window.h"
#include "platform/user.h"
#include "zolm.h"

using namespace win;
using namespace zolm;

extern "C" {

int __wfokus(int level) {
  if (level < 0 || level >= kLevels || !haupt_hwnd) return 1;
  const Level& l = wlevel[level];
  if (l.spezial == 1 || l.spezial == 2) return 1;
  PostMessageA(haupt_hwnd, MSG_FOKUS, reinterpret_cast<WPARAM>(l.hwnd), level);
  return 1;
}

int __wakt_post(int level) {
  if (level < 0 || level >= kLevels || !haupt_hwnd) return 1;
  PostMessageA(haupt_hwnd, MSG_AKTIVIEREN, reinterpret_cast<WPARAM>(wlevel[level].hwnd), level);
  return 1;
}

int __wakt_hwnd(HWND w, int mode) {
  if (!w) return 0;
  if (w == wlevel[wtiefe].hwnd || (wlevel[wtiefe].unteres && w == wlevel[wtiefe].unteres)) return 1;
  if (!IsWindowEnabled(w)) return 0;
  int c = w == haupt_hwnd ? 0 : level_of_window(w);
  if (c < 0) return 0;
  Level& l = wlevel[c];
  if (l.maske || l.groesse || l.weitere_marke) {
    wtiefe = c;
    if (wq_tiefe == c) wq_tiefe = 0;
    level_restore_position(c);
    if (l.maske) __fles_holen(l.maske);
    if (app_aktiv && wfocus_fl) __wfokus(c);
    tast_pseudo(9);
  }
  (void)mode;
  return 1;
}

int __win_activate(int level) {
  __pump();
  if (level >= 0 && level < kLevels && wlevel[level].hwnd) __wakt_hwnd(wlevel[level].hwnd, 1);
  return 1;
}

/* Caption look of a level: active or inactive. */
int __wrahmen_aktiv(int level) {
  if (level >= 0 && level < kLevels && wlevel[level].hwnd) {
    DefWindowProcA(wlevel[level].hwnd, WM_NCACTIVATE, TRUE, 0);
  }
  return 1;
}

int __wrahmen_inaktiv(int level) {
  if (level >= 0 && level < kLevels && wlevel[level].hwnd) {
    DefWindowProcA(wlevel[level].hwnd, WM_NCACTIVATE, FALSE, 0);
  }
  return 1;
}

int __wmenue(int extra) { return 1; }
int __wliste_groesse(HWND w) { return 1; }
int __wliste_entfernen(HWND w) { return 1; }
HWND __wliste_fenster(int i) { return nullptr; }

}  // extern "C"
