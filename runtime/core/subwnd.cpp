/*
** The sub-window procedure and the input translation.
**
** The windows of all levels above 0 (class "zolm_wnd") share one window
** procedure. Both window procedures turn raw input into the key codes of the
** key queue here: keys (function keys queue the current contents of F1$ ..
** SF12$, cursor and editing keys those of CURSL$ ... and their Shift
** variants), characters (converted to code page 850), mouse clicks (-1, -2,
** -3, -4 or the MOUSE and RMOUSE events), menu commands (2000 + n) and
** commands of controls (6000 + 512 * level + n, or their deferred macro).
**
** Macros are never called from inside a translation: they are reached
** through the key queue or through messages posted to the main window.
*/
#include <algorithm>
#include <cctype>
#include <cstring>
#include <optional>

#include "core/events.h"
#include "core/keys.h"
#include "core/levels.h"
#include "core/services.h"
#include "core/textscreen.h"
#include "core/window.h"
#include "platform/kernel.h"
#include "platform/user.h"
#include "zolm.h"

using namespace win;
using namespace zolm;

namespace {

void queue(STRING s) {
  if (s) zolm::tast_ein(s->p, static_cast<size_t>(s->len));
}

bool same_name(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b) {
    if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b))) {
      return false;
    }
  }
  return *a == *b;
}

/* The window (or the edit part) of a list box, combo box or edit control. */
bool is_input_control(HWND w) {
  if (!w) return false;
  char cls[32] = {};
  GetClassNameA(w, cls, sizeof cls);
  if (same_name(cls, "listbox") || same_name(cls, "combobox") || same_name(cls, "edit")) return true;
  if (HWND p = GetParent(w)) {
    GetClassNameA(p, cls, sizeof cls);
    if (same_name(cls, "combobox")) return true;
  }
  return false;
}

/* Ctrl+Tab: the next mask window above the current level, else from level
** 0 upwards (level 0 qualifies whatever its kind). */
void naechstes_maskenfenster() {
  const int top = std::max(wtiefe, wq_tiefe);
  for (int l = wtiefe + 1; l <= top && l < kLevels; ++l) {
    if (wlevel[l].art != 0 && wlevel[l].hwnd && IsWindowEnabled(wlevel[l].hwnd)) {
      __wakt_hwnd(wlevel[l].hwnd, 1);
      return;
    }
  }
  for (int l = 0; l < wtiefe; ++l) {
    if (l == 0 || (wlevel[l].art != 0 && wlevel[l].hwnd && IsWindowEnabled(wlevel[l].hwnd))) {
      if (wlevel[l].hwnd) __wakt_hwnd(wlevel[l].hwnd, 1);
      return;
    }
  }
}

void post_handler(UINT msg, int (*handler)(int), int macro, int art, int detail, int level,
                  int position) {
  HandlerBlock* b = new HandlerBlock{handler, art, detail, level, position};
  PostMessageA(haupt_hwnd, msg, static_cast<WPARAM>(macro), reinterpret_cast<LPARAM>(b));
}

/* A control event for control id of the window level that holds it. */
void control_event(int id) {
  const int level = (id - 6000) / 512;
  const int n = (id - 6000) % 512;
  if (!control_fl || mask_input() || wlevel[wtiefe].art == 1) {
    __tast_maus_weg();
    tast_control(level, n);
  }
}

/* Direct mode: a control's command runs its handler at once instead of
** reaching a waiting mask input through the key queue. */
bool direct_mode(HWND w) {
  return !mask_input() && wlevel[wtiefe].art != 1 && (!control_fl || w != wlevel[wtiefe].hwnd);
}

/* Step 6 of a command: the control's deferred macro. */
int control_handler(int id, int type) {
  CtlInfo c;
  if (!mask_services.ctl_suchen(id, control_fl ? wtiefe - 1 : wtiefe, &c)) return type == 9 ? 0 : 0;
  if (c.art == 'C' || c.art == 'R') {
    mask_services.ctl_wert_umschalten(&c);
  }
  if (c.handler && c.macro > 0) {
    const bool text = c.art == 'E' || c.art == 'I' || c.art == 'L';
    if (text) mask_services.ctl_wert_speichern(&c);
    post_handler(text ? MSG_HANDLER2 : MSG_HANDLER, c.handler, c.macro, e_listbox_change,
                 e_edit_change, c.ebene, c.position);
  }
  if (c.art == 'C' || c.art == 'R') __wfokus(wtiefe);
  return type == 9 ? 1 : 0;
}

}  // namespace

namespace zolm {

/* A control of level i answers while i is at least the current level less
** the count of levels whose controls of that kind keep working. */
bool ctl_antwortet(const CtlInfo* c) {
  int depth = 0;
  switch (c->art) {
    case 'B': case 'P': depth = zo_push_depth; break;
    case 'R': depth = zo_radio_depth; break;
    case 'C': depth = zo_check_depth; break;
    case 'I': case 'L': depth = zo_list_depth; break;
    case 'E': depth = zo_edit_depth; break;
    default: depth = 0;
  }
  return c->ebene >= wtiefe - depth;
}

/* What both window procedures do with the messages of the mask controls:
** their colours (WM_CTLCOLOR...: the mask's answer, else the default
** ones) and the scroll events of scroll-bar controls, which the masks take
** first. True when the message was answered (*r the result). */
bool control_nachricht(HWND w, UINT m, WPARAM wp, LPARAM lp, LRESULT* r) {
  *r = 0;
  if (m == WM_HSCROLL || m == WM_VSCROLL) {
    return lp && mask_services.scroll_ereignis(reinterpret_cast<HWND>(lp), LOWORD(wp), static_cast<short>(HIWORD(wp)));
  }
  HBRUSH b = mask_services.ctl_farbe(reinterpret_cast<HDC>(wp), reinterpret_cast<HWND>(lp));
  *r = b ? reinterpret_cast<LRESULT>(b) : DefWindowProcA(w, m, wp, lp);
  return true;
}

int rechtsklick_regel() {
  if (!event_bound(488)) {
    if (event_bound(182)) {
      PostMessageA(haupt_hwnd, MSG_RMOUSE, 0, 0);
    } else {
      queue(e_home);
    }
  }
  return 0;
}

namespace {

void wm_char(WPARAM wp) {
  const unsigned char c = win::ansi_to_oem(static_cast<unsigned char>(wp & 0xFF));
  if (c == 9 || c == 0 || resource_dialog()) return;
  const char s[1] = {static_cast<char>(c)};
  zolm::tast_ein(s, 1);
}

/* Alt pressed; F10 (GR_MENUE_F10 on) and Shift+F10 are function keys rather
** than the menu key. */
int wm_syskeydown_f10(WPARAM wp) {
  __tast_tip(0, "");
  alt_unten = 1;
  if (wp == VK_F10 && !resource_dialog()) {
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    if (f10_fl || shift) {
      queue(shift ? e_f[22] : e_f[10]);
      alt_unten = 0;
      return 1;
    }
  }
  return 0;
}

}  // namespace

LRESULT tastatur_nachricht(HWND w, UINT m, WPARAM wp, LPARAM lp, int from_sub) {
  __aktiv_zeit();
  switch (m) {
    case WM_KEYDOWN:
      system_taste = 0;
      if (!resource_dialog()) wm_taste(w, static_cast<int>(wp), lp, from_sub);
      return 0;
    case WM_KEYUP:
      if (wp == VK_MENU) alt_unten = 0;
      if (wp == VK_CAPITAL || wp == VK_NUMLOCK || wp == VK_SCROLL) __stat_mess(nullptr);
      system_taste = 0;
      return 0;
    case WM_CHAR:
      wm_char(wp);
      return 0;
    case WM_SYSKEYDOWN:
      if (wm_syskeydown_f10(wp)) return 0;
      return DefWindowProcA(w, m, wp, lp);
    case WM_SYSKEYUP:
      alt_unten = 0;
      return DefWindowProcA(w, m, wp, lp);
    default: {  /* WM_SYSCHAR: Alt with a character goes to a library window first */
      char s[2] = {static_cast<char>(win::ansi_to_oem(static_cast<unsigned char>(wp))), 0};
      __gross(s);
      if (__cb_taste(s)) return 0;
      return DefWindowProcA(w, m, wp, lp);
    }
  }
}

int wm_taste(HWND w, int vk, LPARAM, int from_sub) {
  if (!window_ready) return 0;
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  const bool ctrl = GetKeyState(VK_CONTROL) < 0;
  if (vk >= VK_F1 && vk <= VK_F12) {
    const int n = vk - 111;
    if (n == 10 && !shift && !f10_fl) {
      if (app_aktiv) {
        PostMessageA(haupt_hwnd, WM_SYSKEYDOWN, VK_MENU, 0);
        PostMessageA(haupt_hwnd, WM_SYSKEYUP, VK_MENU, 0);
      }
      return 0;
    }
    queue(e_f[shift ? n + 12 : n]);
    return 0;
  }
  if (vk == VK_TAB && ctrl) {
    if (graphics_services.tab_ctrltab(w, shift ? -1 : 1)) return 0;
    naechstes_maskenfenster();
    return 0;
  }
  if (vk == VK_TAB) {
    queue(shift ? e_tabl : e_tabr);
    return 0;
  }
  switch (vk) {
    /* Shift+PgUp queues the string that SHIFT_PGUP$ names. */
    case VK_PRIOR: queue(shift ? e_sh_pgup : e_pgup); return 0;
    case VK_NEXT: queue(shift ? e_sh_pgdn : e_pgdn); return 0;
    case VK_END: queue(shift ? e_sh_end : e_end); return 0;
    case VK_LEFT: queue(shift ? e_sh_curl : e_curl); return 0;
    case VK_UP: queue(shift ? e_sh_curo : e_curo); return 0;
    case VK_RIGHT: queue(shift ? e_sh_curr : e_curr); return 0;
    case VK_DOWN: queue(shift ? e_sh_curu : e_curu); return 0;
    case VK_INSERT: queue(shift ? e_sh_ins : e_ins); return 0;
    case VK_DELETE: queue(shift ? e_sh_del : e_del); return 0;
    case VK_HOME:
      if (shift) {
        queue(e_sh_home);
      } else {
        const char k[2] = {static_cast<char>(255), 71};
        zolm::tast_ein(k, 2);
      }
      return 0;
    default: break;
  }
  if (vk == VK_OEM_MINUS && ctrl) {
    const char s[1] = {31};
    zolm::tast_ein(s, 1);
  }
  (void)from_sub;
  return 0;
}

MausSpur maus_spur;

namespace {

/* The left button's path: a press starts it, moves with the button down
** and the release add to it. */
void spur_merken(HWND w, const MausSatz& r, int type) {
  POINT p;
  GetCursorPos(&p);
  MausPunkt m;
  m.zeile = r.zeile;
  m.spalte = r.spalte;
  m.pixel_x = maus_pixel_x;
  m.fenster = WindowFromPoint(p);
  (void)w;
  if (type == 1) {
    maus_spur.punkte.assign(1, m);
    maus_spur.losgelassen = false;
    return;
  }
  if (maus_spur.losgelassen || maus_spur.punkte.empty()) return;
  const MausPunkt& l = maus_spur.punkte.back();
  if (type == 3 && (!left_button_down() || (l.zeile == m.zeile && l.pixel_x == m.pixel_x))) return;
  maus_spur.punkte.push_back(m);
  if (type == 0) maus_spur.losgelassen = true;
}

}  // namespace

int wm_maus(HWND w, WPARAM wp, LPARAM lp, int type) {
  if (closing_level) return 0;
  int x, y, detail = 0;
  if (type == 5) {
    POINT p;
    GetCursorPos(&p);
    ScreenToClient(w, &p);
    x = p.x;
    y = p.y;
    detail = LOWORD(lp);
  } else {
    x = GET_X_LPARAM(lp);
    y = GET_Y_LPARAM(lp);
  }
  if (w == haupt_hwnd) {
    x += scroll_x;
    y += scroll_y;
  }
  maus_pixel_x = x;
  maus_pixel_y = y;
  if (!window_ready || (aktueller_zeiger() == 2 && type != 3)) return 0;
  if (app_aktiv) {
    if (type == 0) graphics_services.grobj_mouse_up(w, x, y, 0, 0, font_hoe, font_brei);
    if (type == 1 && graphics_services.grobj_mouse_up(w, x, y, 0, 1, font_hoe, font_brei)) return 0;
  }
  const int cw = std::max(1, font_brei), lh = font_hoe + 1;
  MausSatz r{};
  r.detail = detail;
  r.links = left_button_down();
  r.rechts = right_button_down();
  if (w == haupt_hwnd) {
    const double col = static_cast<double>(x - zentrier_x) / cw + 1;
    const double row = static_cast<double>(y - leiste_hoehe) / lh + 1;
    r.ebene = 0;
    r.spalte_r = r.haupt_spalte = col;
    r.zeile_r = r.haupt_zeile = row;
    r.spalte = std::max(1, static_cast<int>(col));
    r.zeile = std::max(1, static_cast<int>(row));
    r.pixel_x = x - zentrier_x;
    r.pixel_y = y - leiste_hoehe;
    if (type == 1 || type == 2) {
      geklickte_ebene = 0;
      mouse_wtiefe = 0;
    }
    mouse_x = r.spalte;
    mouse_y = r.zeile;
    gr_mouse_x = screen_mouse_x = col;
    gr_mouse_y = screen_mouse_y = row;
    mask_services.fles_zeichnen(0);
    if (app_aktiv) {
      if (type == 1) {
        if (wtiefe > 0) {
          PostMessageA(haupt_hwnd, MSG_EREIGNIS, 132, 0);
        } else {
          queue(e_mouse);
        }
      } else if (type == 2) {
        rechtsklick_regel();
      }
    }
  } else {
    int L = -1;
    for (int l = 1; l <= top_level() && l < kLevels; ++l) {
      if (wlevel[l].hwnd == w) L = l;
    }
    if (L < 0) {
      if ((type == 1 || type == 2) && !event_bound(489)) queue(e_home);
      return 0;
    }
    const double col = static_cast<double>(x) / cw + 1;
    const double row = static_cast<double>(y) / lh + 1;
    r.ebene = L;
    r.spalte_r = col;
    r.zeile_r = row;
    r.spalte = std::max(1, static_cast<int>(col));
    r.zeile = std::max(1, static_cast<int>(row));
    r.pixel_x = x;
    r.pixel_y = y;
    POINT pm;
    GetCursorPos(&pm);
    ScreenToClient(haupt_hwnd, &pm);
    r.haupt_spalte = static_cast<double>(pm.x + scroll_x - zentrier_x) / cw + 1;
    r.haupt_zeile = static_cast<double>(pm.y + scroll_y - leiste_hoehe) / lh + 1;
    if (type == 1 || type == 2) {
      geklickte_ebene = L;
      mouse_wtiefe = L;
    }
    mouse_x = r.spalte;
    mouse_y = r.zeile;
    gr_mouse_x = col;
    gr_mouse_y = row;
    screen_mouse_x = r.haupt_spalte;
    screen_mouse_y = r.haupt_zeile;
    mask_services.fles_zeichnen(L);
    if (app_aktiv) {
      const Level& cur = wlevel[wtiefe];
      if (type == 1) {
        if (w == cur.hwnd || ((liste_laeuft() || cur.eingabe_art > 1) && w == cur.unteres)) {
          queue(e_mouse);
        } else {
          PostMessageA(haupt_hwnd, MSG_EREIGNIS, 132, 0);
        }
      } else if (type == 2) {
        if ((!liste_laeuft() && cur.eingabe_art < 2) || (w != cur.hwnd && w != cur.unteres)) {
          rechtsklick_regel();
        } else if (!event_bound(489)) {
          queue(e_rmouse);
        }
      }
    }
  }
  if (type == 0 || type == 1 || type == 3) spur_merken(w, r, type);
  if (event_bound(199)) {
    PostMessageA(haupt_hwnd, MSG_MAUS, 0, reinterpret_cast<LPARAM>(new MausSatz(r)));
  }
  (void)wp;
  return 0;
}

int maus_links_ab(int from_sub, HWND w, WPARAM wp, LPARAM lp) {
  set_left_button_down(1);
  const int x = GET_X_LPARAM(lp), y = GET_Y_LPARAM(lp);
  if (w != wlevel[wtiefe].hwnd && !(w == haupt_hwnd && __maus_in_leiste(x, y))) __wakt_hwnd(w, 0);
  SetCapture(w);
  __wfokus(wtiefe);
  if (w == haupt_hwnd) {
    system_taste = 0;
    if (__leiste_druck(x, y)) return 0;
  }
  const int sx = w == haupt_hwnd ? scroll_x : 0, sy = w == haupt_hwnd ? scroll_y : 0;
  if (graphics_services.tab_mouse(w, x + sx, y + sy)) return 0;
  const int level = w == haupt_hwnd ? 0 : level_of_window(w);
  const int id = graphics_services.grobj_mouse_down(w, x + sx, y + sy, font_hoe, font_brei, level);
  if (!id) {
    wm_maus(w, wp, lp, 1);
    return 0;
  }
  (void)from_sub;
  return id;
}

int maus_links_auf(int from_sub, HWND w, WPARAM wp, LPARAM lp) {
  set_left_button_down(0);
  ReleaseCapture();
  if (from_sub) rahmen_klick = 0;
  if (w == haupt_hwnd && __leiste_loslassen(GET_X_LPARAM(lp), GET_Y_LPARAM(lp))) return 0;
  wm_maus(w, wp, lp, 0);
  if (wtiefe > 0 && !resource_dialog()) __wakt_post(wtiefe);
  return 0;
}

int maus_rechts_ab(int from_sub, HWND w, WPARAM wp, LPARAM lp) {
  set_right_button_down(1);
  const int x = GET_X_LPARAM(lp), y = GET_Y_LPARAM(lp);
  if (w != wlevel[wtiefe].hwnd && !(w == haupt_hwnd && __maus_in_leiste(x, y))) __wakt_hwnd(w, 0);
  SetCapture(w);
  __wfokus(wtiefe);
  if (from_sub || (app_aktiv && !system_taste)) wm_maus(w, wp, lp, 2);
  return 0;
}

int maus_rechts_auf(HWND w) {
  ReleaseCapture();
  set_right_button_down(0);
  const Level& cur = wlevel[wtiefe];
  const bool from_level = w != haupt_hwnd && (w == cur.hwnd || (cur.unteres && w == cur.unteres));
  if (liste_laeuft() && from_level) {
    queue(e_rmouse2);
  } else if (event_bound(488)) {
    PostMessageA(haupt_hwnd, MSG_RBUTTONUP, 0, 0);
  }
  return 0;
}

/* The pointer moves, the button presses and releases and the clicks on
** child controls, for both procedures (from_sub 1 for a sub-window): the
** input time (the main window leaves it for a left press), the button
** bar's hover state on the main window, the button handlers unless a
** resource dialog is current, the graphic objects (on the main window's
** scrolled grid), a left press on a control as its click command. False
** for other messages. */
bool maus_nachricht(HWND w, UINT m, WPARAM wp, LPARAM lp, int from_sub) {
  const int x = GET_X_LPARAM(lp), y = GET_Y_LPARAM(lp);
  if (m != WM_LBUTTONDOWN || from_sub) {
    switch (m) {
      case WM_MOUSEMOVE:
      case WM_LBUTTONDOWN:
      case WM_LBUTTONUP:
      case WM_RBUTTONDOWN:
      case WM_RBUTTONUP:
      case WM_PARENTNOTIFY: __aktiv_zeit(); break;
      default: break;
    }
  }
  switch (m) {
    case WM_MOUSEMOVE:
      if (!from_sub) __leiste_bewegung(x, y, (wp & MK_LBUTTON) ? 1 : 0);
      wm_maus(w, wp, lp, 3);
      graphics_services.grobj_mouse_move(w, from_sub ? x : x + scroll_x, from_sub ? y : y + scroll_y, font_hoe,
                                         font_brei);
      return true;
    case WM_LBUTTONDOWN:
      if (!resource_dialog()) maus_links_ab(from_sub, w, wp, lp);
      return true;
    case WM_LBUTTONUP:
      if (!resource_dialog()) maus_links_auf(from_sub, w, wp, lp);
      return true;
    case WM_RBUTTONDOWN:
      if (!resource_dialog()) maus_rechts_ab(from_sub, w, wp, lp);
      return true;
    case WM_RBUTTONUP:
      if (!resource_dialog()) maus_rechts_auf(w);
      return true;
    case WM_PARENTNOTIFY:
      if (LOWORD(wp) == WM_LBUTTONDOWN) {
        POINT p{x, y};
        HWND c = ChildWindowFromPoint(w, p);
        if (c && c != w && zeiger_hittest != HTHSCROLL && zeiger_hittest != HTVSCROLL) {
          PostMessageA(haupt_hwnd, MSG_KLICKBEFEHL, MAKEWPARAM(GetDlgCtrlID(c), NOTIFY_KLICK),
                       reinterpret_cast<LPARAM>(c));
        }
      } else if (LOWORD(wp) == WM_RBUTTONDOWN && (event_bound(488) || event_bound(182))) {
        maus_rechts_ab(from_sub, w, 0, lp);
      }
      return true;
    default:
      return false;
  }
}

int zeiger_setzen(HWND w, WPARAM wp, LPARAM lp, int from_sub) {
  __aktiv_zeit();
  HWND under = reinterpret_cast<HWND>(wp);
  zeiger_fenster = under;
  zeiger_hittest = static_cast<short>(LOWORD(lp));
  wm_maus(w, wp, lp, 5);
  win_mauszeiger(5);
  zeiger_auf_control = 0;
  if (under != haupt_hwnd) {
    if (system_bereich && !IsIconic(haupt_hwnd) && !resource_dialog() && app_aktiv) __wakt_post(wtiefe);
    system_bereich = 0;
    if (is_input_control(under)) zeiger_auf_control = 1;
  }
  if (from_sub && w == wlevel[wtiefe].hwnd) return 1;
  const int ht = static_cast<short>(LOWORD(lp));
  if (ht >= HTLEFT && ht <= HTBOTTOMRIGHT) return DefWindowProcA(w, WM_SETCURSOR, wp, lp);
  if (ht == HTCLIENT) {
    win_mauszeiger(2);
  } else if (ht != HTCAPTION) {
    win_mauszeiger(3);
  }
  return 1;
}

int wm_befehl(HWND w, WPARAM wp, LPARAM lp, int type) {
  if (!window_ready) return 1;
  const int id = LOWORD(wp);
  const unsigned code = HIWORD(wp);
  if (type != 2) {
    if (id >= 2000 && id <= 2500) {
      tast_menu(id);
      return 0;
    }
    if (id >= 1100 && id <= 1120) {
      char s[1] = {0};
      switch (id) {
        case 1100: case 1101: case 1102: case 1103: s[0] = static_cast<char>('1' + id - 1100); break;
        case 1104: queue(e_home); return 0;
        case 1110: s[0] = 'J'; break;
        case 1111: s[0] = 'N'; break;
        case 1112: queue(e_curo); return 0;
        case 1120: s[0] = ' '; break;
        default: break;
      }
      if (s[0]) {
        zolm::tast_ein(s, 1);
        return 0;
      }
    }
    if (id >= 6000 && lp) {
      HWND ctl = reinterpret_cast<HWND>(lp);
      /* An owner-drawn control of the graphics is no window: its command
      ** carries 0x10000 and the low word of the window it lies on. */
      const bool gezeichnet = static_cast<uintptr_t>(lp) == (0x10000u | LOWORD(reinterpret_cast<uintptr_t>(w))) &&
                              GetParent(ctl) != w;
      HWND quelle = gezeichnet ? w : GetParent(ctl);
      const int search_to = wlevel[wtiefe].hwnd ? wtiefe : wtiefe - 1;
      CtlInfo c;
      const bool found = mask_services.ctl_suchen(id, search_to, &c);
      const bool direkt = direct_mode(quelle);
      const bool antwortet = found && ctl_antwortet(&c);
      if (found && antwortet && (code == NOTIFY_FOKUS || code == NOTIFY_KLICK) && c.art == 'E') {
        e_edit_change = code == NOTIFY_FOKUS ? 5 : 6;
        if (!direkt) {
          tast_pseudo(e_edit_change + 2);
        } else {
          return control_handler(id, type);
        }
        return 1;
      }
      if (found && (code == NOTIFY_FOKUS || code == NOTIFY_KLICK) && c.art != 'I' && c.art != 'L' &&
          c.art != 'O') {
        return 1;
      }
      if (found) {
        const char a = c.art;
        if ((a == 'I' && code == 5) || (a == 'L' && code == 4) || (a == 'E' && code == 0x200)) {
          mask_services.ctl_fokus_weg(&c);
          if ((a == 'I' || a == 'L') && direkt) e_listbox_change = 0;
          return 1;
        }
        if (a == 'I' && antwortet) {
          if (code == 1 || code == 2 || code == NOTIFY_KLICK) {
            if (gr_listbox_fl) {
              e_listbox_change = code == NOTIFY_KLICK ? 9 : static_cast<int>(code);
              tast_pseudo(100 + e_listbox_change);
              if (direkt) return control_handler(id, type);
            }
            return 1;
          }
          if (code == 4) {
            mask_services.ctl_markieren(&c, 1);
            if (direkt) return 1;
            e_listbox_change = 0;
            control_event(id);
            return 0;
          }
          return 1;
        }
        if (a == 'L' && antwortet) {
          int kind = 0;
          switch (code) {
            case 1: kind = 1; break;
            case 2: kind = 2; break;
            case 8: kind = 3; break;
            case 5: kind = 7; break;
            case 7: kind = 8; break;
            default: break;
          }
          e_listbox_change = 0;
          if (kind && gr_listbox_fl) {
            e_listbox_change = kind;
            if (mask_input() && !direkt) tast_pseudo(100 + kind);
            if (direkt) return control_handler(id, type);
            return 1;
          }
          if (code == 3) {
            mask_services.ctl_markieren(&c, 2);
            if (direkt) return 1;
            e_listbox_change = 0;
            control_event(id);
            return 0;
          }
          return 1;
        }
        if (a == 'E' && antwortet && !c.fuellen) {
          if (code == 0x300) {
            e_edit_change = 1;
            if (mask_input() && !direkt) tast_pseudo(1);
            if (direkt) return control_handler(id, type);
            return 1;
          }
          if (code == 0x100) {
            mask_services.ctl_markieren(&c, 4);
            if (direkt) return 1;
            control_event(id);
            return 0;
          }
          return 1;
        }
        if (a == 'O' && c.ebene == wtiefe) {
          mask_services.ctl_markieren(&c, 0);
          control_event(id);
          return 0;
        }
      }
      if (direkt) return control_handler(id, type);
      /* A push button of a lower level that still answers (its level lies
      ** within ZOLM_PUSHBUTTON_DEPTH of the current one) runs its handler
      ** as its accelerator would: the waiting input of the current level
      ** cannot take a control event of another level. */
      if (found && antwortet && c.ebene < wtiefe && (c.art == 'P' || c.art == 'B') && code == 0) {
        control_handler(id, 9);
        if (wlevel[wtiefe].hwnd) SetFocus(wlevel[wtiefe].hwnd);
        return 0;
      }
      if (quelle == wlevel[wtiefe].hwnd) {
        control_event(id);
        if (wlevel[wtiefe].hwnd) SetFocus(wlevel[wtiefe].hwnd);
        return 0;
      }
      if (wlevel[wtiefe].hwnd) SetFocus(wlevel[wtiefe].hwnd);
      return 0;
    }
    if (id >= 6000 || type == 9) return control_handler(id, type);
  }
  /* Scroll buttons of list windows and other commands. */
  if (type == 1 && scrollknopf_zaehler > 0) {
    --scrollknopf_zaehler;
    return 1;
  }
  if (code != NOTIFY_KLICK) {
    const int L = wtiefe;
    int base = 1196 + 4 * L;
    if (!(id >= base && id <= base + 3) && wlevel[L].unteres) base = 1192 + 4 * L;
    if (id >= base && id <= base + 3) {
      STRING k[4] = {e_curo, e_pgup, e_pgdn, e_curu};
      queue(k[id - base]);
    }
  }
  return 1;
}

void fenster_abbau() {
  __taskbardelicon_alle();
  if (haupt_zeilen != start_zeilen || haupt_spalten != start_spalten) {
    gr_mainsize_y = start_zeilen;
    gr_mainsize_x = start_spalten;
  }
  timers_stop();
  __ini_schreiben();
  mask_services.ctl_loeschen(wtiefe);
  if (haupt_hwnd) {
    graphics_services.grobj_remove_window(haupt_hwnd);
    __progress_forget(haupt_hwnd);
  }
  HWND h = haupt_hwnd;
  if (h) DestroyWindow(h);
  haupt_hwnd = nullptr;
  wlevel[0].hwnd = nullptr;
  __pinsel_frei();
  fonts_frei();
  palette_objekte_frei();
  zeiger_zerstoeren();
  mask_services.prlib_abmelden();
  print_services.lprecorder_drop();
  wtiefe = 0;
  UnregisterClassA("zolm_wnd", instanz);
}

namespace {

/* The messages of a level's window itself: creation, size, focus, painting,
** closing, sizes and the arrow buttons of list windows; none for any other. */
std::optional<LRESULT> ebene_nachricht(HWND w, UINT m, WPARAM wp, LPARAM lp, int own) {
  switch (m) {
    case WM_CREATE:
      return 0;
    case WM_SIZE:
      whintergrund_weg(w);
      __aktiv_zeit();
      if (own >= 0 && wlevel[own].ready) {
        __wliste_groesse(w);
        __caret_wieder();
      }
      return 0;
    case WM_SETFOCUS: {
      const Level& cur = wlevel[wtiefe];
      __caret_an(cur.ready && !resource_dialog() && cur.hwnd ? cur.hwnd : w);
      __caret_wieder();
      /* The counterpart of WM_KILLFOCUS: the focus coming back (after a
      ** macro locked the level, or from a tab control to its page) shows
      ** the caption that stands for the level active again. */
      if (own >= 0 && app_aktiv) __wrahmen_aktiv(own);
      return 0;
    }
    case WM_KILLFOCUS:
      __caret_aus();
      /* The caption goes inactive only when the focus leaves what it
      ** stands for: not for a control of the level or its tab page. */
      if (own >= 0 && !fokus_bleibt_unter_rahmen(own, reinterpret_cast<HWND>(wp))) __wrahmen_inaktiv(own);
      return 0;
    case WM_PAINT: {
      RECT ur;
      if (!GetUpdateRect(w, &ur, FALSE)) return 0;
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(w, &ps);
      __wmalen(w, dc, own >= 0 ? own : wtiefe, &ps.rcPaint);
      EndPaint(w, &ps);
      if (app_aktiv && haupt_hwnd && !IsIconic(haupt_hwnd)) {
        if (!system_bereich && !kind_warten && aktivierung_offen && wlevel[wtiefe].hwnd != w) {
          __wakt_post(wtiefe);
        }
        __caret_wieder();
      }
      return 0;
    }
    case WM_CLOSE: {
      const Level& cur = wlevel[wtiefe];
      const bool tab_claims = wtiefe >= 2 && graphics_services.tab_close(w);
      if (own >= 0 && wlevel[own].ready && (w == cur.hwnd || (cur.unteres && w == cur.unteres) || tab_claims)) {
        queue(e_home);
      }
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_GETMINMAXINFO: {
      MINMAXINFO* mi = reinterpret_cast<MINMAXINFO*>(lp);
      mi->ptMinTrackSize = POINT{10, 10};
      mi->ptMaxTrackSize = POINT{9999, 9999};
      return 0;
    }
    case WM_DRAWITEM: {
      /* The owner-drawn arrow buttons of list windows (ids 1200 and up). */
      const DRAWITEMSTRUCT* d = reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
      if (!d || d->CtlID < 1200) return DefWindowProcA(w, m, wp, lp);
      /* (id - 1200) modulo 4: 0 up, 1 page up, 2 page down, 3 down. */
      const int kind = static_cast<int>((d->CtlID - 1200) % 4);
      RECT r = d->rcItem;
      if (d->itemAction == ODA_SELECT && (d->itemState & ODS_SELECTED)) {
        __pfeil_taste_gedrueckt(kind, d->hDC, &r);
        wm_befehl(w, MAKEWPARAM(d->CtlID, 0), reinterpret_cast<LPARAM>(d->hwndItem), 2);
        ++scrollknopf_zaehler;
      } else if (d->itemAction == ODA_SELECT) {
        __pfeil_taste(kind, d->hDC, &r);
        __wfokus(wtiefe);
      } else if (d->itemAction == ODA_DRAWENTIRE) {
        __pfeil_taste(kind, d->hDC, &r);
        scrollknopf_zaehler = 0;
      }
      return 1;
    }
  }
  return std::nullopt;
}

/* The messages of activation, the frame, moving and the system menu; none
** for any other. */
std::optional<LRESULT> aktivierung_nachricht(HWND w, UINT m, WPARAM wp, LPARAM lp, int /*own*/) {
  switch (m) {
    case WM_ACTIVATEAPP:
      if (wp && !app_aktiv) {
        app_aktiv = 1;
        mask_services.hook_aktiv(1);
        if (haupt_hwnd) ShowWindow(haupt_hwnd, SW_SHOWNA);
      }
      return 0;
    case WM_SETCURSOR:
      __tast_tip(0, "");
      return zeiger_setzen(w, wp, lp, 1);
    case WM_MOUSEACTIVATE: {
      __aktiv_zeit();
      if (resource_dialog()) {
        app_aktiv = 1;
        mask_services.hook_aktiv(1);
        __wfokus(wtiefe);
        return MA_NOACTIVATEANDEAT;
      }
      rahmen_klick = 1;
      const int handled = __wakt_hwnd(w, 0);
      const Level& cur = wlevel[wtiefe];
      if (!handled && w != cur.hwnd && app_aktiv) {
        const bool redirected = wq_tiefe > 0;
        if (!redirected && !(cur.unteres && w == cur.unteres)) return MA_NOACTIVATE;
      }
      if (!app_aktiv) {
        app_aktiv = 1;
        mask_services.hook_aktiv(1);
        if (haupt_hwnd) ShowWindow(haupt_hwnd, SW_SHOWNA);
        if (w != cur.hwnd) return MA_NOACTIVATE;
      }
      if (GetWindowLongA(cur.hwnd ? cur.hwnd : w, GWL_STYLE) & WS_CHILD) return MA_NOACTIVATE;
      return MA_ACTIVATE;
    }
    case WM_WINDOWPOSCHANGING:
      liste_einrasten(w, reinterpret_cast<WINDOWPOS*>(lp));
      return DefWindowProcA(w, m, wp, lp);
    case WM_WINDOWPOSCHANGED:
      for (int l = 1; l <= top_level() && l < kLevels; ++l) {
        if (wlevel[l].hwnd != w) continue;
        if (!(GetWindowLongA(w, GWL_STYLE) & WS_CHILD)) {
          const WINDOWPOS* p = reinterpret_cast<const WINDOWPOS*>(lp);
          WGeo* g = wgeo(l);
          g->x = p->x;
          g->y = p->y;
        }
        mask_services.ctl_layout(2, l, l);
      }
      return DefWindowProcA(w, m, wp, lp);
    case WM_NCACTIVATE:
      if (!wp && !titel_klick && !aktivierung_offen) {
        if (rahmen_klick && !zeiger_auf_control) {
          rahmen_klick = 0;
          return 0;
        }
      }
      if (haupt_hwnd) PostMessageA(haupt_hwnd, MSG_AKT_WEG, 0, 0);
      rahmen_klick = 0;
      return DefWindowProcA(w, m, wp, lp);
    case WM_NCLBUTTONDOWN:
      __aktiv_zeit();
      if (w != wlevel[wtiefe].hwnd) __wakt_hwnd(w, 0);
      return DefWindowProcA(w, m, wp, lp);
    case WM_NCLBUTTONUP:
      __aktiv_zeit();
      if (!resource_dialog()) __wakt_post(wtiefe);
      return DefWindowProcA(w, m, wp, lp);
    case WM_SYSCOMMAND: {
      __aktiv_zeit();
      const WPARAM sc = wp & 0xFFF0;
      if (sc == SC_KEYMENU) system_taste = 1;
      if (sc != SC_MOUSEMENU && sc != SC_KEYMENU) __wfokus(wtiefe);
      return DefWindowProcA(w, m, wp, lp);
    }
  }
  return std::nullopt;
}

/* The messages of keys, commands, scrolling, control colours, the mouse
** and the program's own messages; none for any other. */
std::optional<LRESULT> eingabe_nachricht(HWND w, UINT m, WPARAM wp, LPARAM lp, int own) {
  switch (m) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_SYSCHAR:
      return tastatur_nachricht(w, m, wp, lp, 1);
    case WM_COMMAND:
      __aktiv_zeit();
      if (wm_befehl(w, wp, lp, 1) == 0) return 0;
      return DefWindowProcA(w, m, wp, lp);
    case WM_HSCROLL:
    case WM_VSCROLL: {
      LRESULT r = 0;
      if (!control_nachricht(w, m, wp, lp, &r)) listen_scroll(w, m, wp, own);
      return r;
    }
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSCROLLBAR: {
      LRESULT r = 0;
      control_nachricht(w, m, wp, lp, &r);
      return r;
    }
    case WM_LBUTTONDBLCLK:
      __aktiv_zeit();
      if (own >= 1) {
        geklickte_ebene = own;
        queue(e_mouse2);
      }
      return 0;
    case WM_MOUSEWHEEL:
      if (own >= 1 && wlevel[own].fester_rahmen) {
        STRING k = GET_WHEEL_DELTA_WPARAM(wp) > 0 ? e_curo : e_curu;
        zolm::puff_ein(k->p, static_cast<size_t>(k->len));
      }
      return 0;
    case MSG_WERT:
      return SendMessageA(haupt_hwnd, m, wp, lp);
    case MSG_DIALOGFENSTER:
      wlevel[wtiefe].hwnd = reinterpret_cast<HWND>(lp);
      return 0;
    case MSG_KLICKBEFEHL:
      wm_befehl(w, wp, lp, 1);
      return 0;
  }
  return std::nullopt;
}

}  // namespace

/* The window procedure of the level windows: a message goes to the steps
** above in turn; one that none of them finishes goes to the default one. */
LRESULT wproc_fenster(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (!IsWindow(w)) return 1;
  if (m == WM_COPYDATA) {
    const COPYDATASTRUCT* cd = reinterpret_cast<const COPYDATASTRUCT*>(lp);
    if (cd && cd->dwData == 2) drop_empfang(w, wp, cd);
    return 1;
  }
  if ((haupt_hwnd && IsIconic(haupt_hwnd)) || kind_warten || (m == WM_NCACTIVATE && system_bereich)) {
    return DefWindowProcA(w, m, wp, lp);
  }
  if (maus_nachricht(w, m, wp, lp, 1)) return 0;
  const int own = level_of_window(w);
  for (auto step : {ebene_nachricht, aktivierung_nachricht, eingabe_nachricht}) {
    if (const std::optional<LRESULT> r = step(w, m, wp, lp, own)) return *r;
  }
  return DefWindowProcA(w, m, wp, lp);
}

/* A list window being resized snaps to whole cells: rows and columns from
** the new size less the frame (a row more when at least half a cell is
** left), columns at most the grid's and the list's own; the level's
** geometry takes the new rows and columns. */
void liste_einrasten(HWND w, WINDOWPOS* p) {
  if (!p || (p->flags & SWP_NOSIZE)) return;
  int level = -1;
  for (int l = 1; l <= top_level() && l < kLevels; ++l) {
    if (wlevel[l].hwnd == w) level = l;
  }
  if (level < 1 || !wlevel[level].geo) return;
  WGeo* g = wgeo(level);
  if (g->listen_art != 1 && g->listen_art != 2) return;
  Level& lv = wlevel[level];
  RECT wr, cr;
  GetWindowRect(w, &wr);
  GetClientRect(w, &cr);
  const int fw = (wr.right - wr.left) - cr.right, fh = (wr.bottom - wr.top) - cr.bottom;
  const int lh = font_hoe + 1, cw = std::max(1, font_brei);
  int h = p->cy - fh, wd = p->cx - fw;
  int rows = h / lh + (h % lh >= lh / 2 ? 1 : 0);
  int cols = wd / cw;
  int max_cols = haupt_spalten;
  if (lv.listen_zeilen > rows) max_cols -= GetSystemMetrics(SM_CXVSCROLL) / cw + 1;
  if (lv.listen_gesamt > 0) max_cols = std::min(max_cols, lv.listen_gesamt);
  cols = std::clamp(cols, 1, std::max(1, max_cols));
  rows = std::max(1, rows);
  if (g->listen_art == 2) lv.listen_seite = rows;
  p->cx = cols * cw + fw;
  p->cy = rows * lh + fh;
  g->spalten = cols;
  g->zeilen = rows;
}

void listen_scroll(HWND w, UINT m, WPARAM wp, int level) {
  const int codes[8] = {1, 2, 3, 4, 5, 5, 0, 0};
  const int sb = LOWORD(wp);
  if (sb <= 7) e_scrollcode = codes[sb];
  e_scrollpos = HIWORD(wp);
  if (level < 1 || !wlevel[level].geo || wgeo(level)->listen_art == 0) {
    __ereignis(m == WM_HSCROLL ? 183 : 184);
    return;
  }
  mask_services.liste_scrollen(level, m == WM_HSCROLL, sb, HIWORD(wp));
  (void)w;
}

}  // namespace zolm

extern "C" {

int __cb_taste(char* ch) {
  if (!ch) return 0;
  const int c = static_cast<unsigned char>(*ch);
  if (graphics_services.tab_paint(c)) return 1;
  if (control_kuerzel(c)) return 1;
  if (menue_kuerzel.mnemo(0, c)) {
    PostMessageA(haupt_hwnd, MSG_ALT_ZEICHEN, static_cast<WPARAM>(c), 0);
    return 1;
  }
  return 0;
}

}  // extern "C"
