/*
** The main window procedure.
**
** The main window is window level 0 and the hub of the run time: besides
** painting its own text grid and translating its keys and mouse actions,
** it receives the run time's own messages (1274..1512) for work that other
** code noticed but must not do where it noticed it (deferred control
** handlers, events, focus and activation requests), all run-time timers,
** and the messages of other programs. It never blocks: longer work runs in
** the program's macros, called from here while the program itself waits
** for a key (so every such macro runs nested inside a wait).
*/
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/buttonbar.h"
#include "core/events.h"
#include "core/keys.h"
#include "core/levels.h"
#include "core/services.h"
#include "core/textscreen.h"
#include "core/window.h"
#include "values/zstring.h"
#include "platform/kernel.h"
#include "platform/user.h"
#include "platform/user/automation.h"
#include "zolm.h"

using namespace win;
using namespace zolm;

namespace zolm {

int zentrier_x = 0;
int scroll_x = 0, scroll_y = 0;
int virtueller_schirm = 0;
int leiste_hoehe = 0;
int status_hoehe = 0;

int app_aktiv = 0;
int menue_offen = 0;
int system_bereich = 0;
int rahmen_klick = 0;
int titel_klick = 0;
int aktivierung_offen = 0;
int system_taste = 0;
int zeiger_auf_control = 0;
int bibliothek_taste = 0;
int kind_warten = 0;
int alt_unten = 0;
int schliessen_fl = 1;
int aktivierung_fl = 1;
int control_fl = 1;
int scrollknopf_zaehler = 0;
HWND zeiger_fenster = nullptr;
int zeiger_hittest = 0;
int geklickte_ebene = -1;
int maus_pixel_x = 0, maus_pixel_y = 0;

/* The field editor asks for a re-display when its level becomes active. */
int anzeige_anfordern = 0;
/* Hooks that other layers install (none by default). */
unsigned lebenszeichen_intervall = 0;

/* The keep-alive's timer, marked as one that brings no input. */
void lebenszeichen_stellen(HWND w, unsigned ms) {
  lebenszeichen_intervall = ms;
  SetTimer(w, TIMER_LEBENSZEICHEN, ms, nullptr);
  win::automation::timer_brings_no_input(w, TIMER_LEBENSZEICHEN);
}


/* Animation slots 0..15 (PLAY_PICTURES): timer 20 + slot shows the next
** picture of the slot's list. */
struct AnimSlot {
  int ebene = 0;
  std::string bilder;       /* picture names separated by ";" */
  int bild = -1;            /* frame shown, -1 before the first */
  int anzahl = 0;           /* frame count */
  int intervall = 0;        /* milliseconds */
  int pause = 0;
  double x = 0, y = 0, b = 0, h = 0;
  int modus = 0;            /* PLAY_PICTURES mode 0..2: own size, stretched, transparent */
  bool belegt = false;      /* the slot holds a running film */
};
AnimSlot animation[16];

/* Standard colours, brushes and pens of the window look. */
COLORREF standardfarbe[10];
HBRUSH standardpinsel[9];
HPEN standardstift[4];

}  // namespace zolm

namespace {

LPARAM g_wert_slot = 0;
int g_maus_laeuft = 0;
MausSatz* g_maus_wartet = nullptr;
int g_hook_art = 0;
int g_raster_aktiv = 0;

int signed_x(LPARAM lp) { return GET_X_LPARAM(lp); }
int signed_y(LPARAM lp) { return GET_Y_LPARAM(lp); }

void free_standard_objects() {
  for (HBRUSH& b : standardpinsel) {
    if (b) DeleteObject(b);
    b = nullptr;
  }
  for (HPEN& p : standardstift) {
    if (p) DeleteObject(p);
    p = nullptr;
  }
}

std::string bild_name(const std::string& liste, int n) {
  size_t start = 0;
  for (int i = 0; i < n; ++i) {
    size_t p = liste.find(';', start);
    if (p == std::string::npos) return std::string();
    start = p + 1;
  }
  size_t end = liste.find(';', start);
  return liste.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

void animation_schritt(HWND w, int s) {
  AnimSlot& a = animation[s];
  if (a.pause) return;
  KillTimer(w, TIMER_ANIMATION + s);
  int saved = wtiefe;
  wtiefe = a.ebene;
  if (a.bild >= 0) graphics_services.picture_remove(a.ebene, bild_name(a.bilder, a.bild).c_str(), a.y, a.x);
  ++a.bild;
  if (a.bild >= a.anzahl) a.bild = 0;
  graphics_services.picture_show(a.ebene, bild_name(a.bilder, a.bild).c_str(), a.y, a.x, a.h, a.b, a.modus);
  wtiefe = saved;
  SetTimer(w, TIMER_ANIMATION + s, a.intervall < 1 ? 200 : static_cast<UINT>(a.intervall), nullptr);
}

void on_timer(HWND w, UINT_PTR id) {
  if (id == TIMER_BLINK) __blinken();
  if (id == TIMER_ENDE) {
    /* The program-end timer asks the program (ON EXIT) and closes its files. */
    KillTimer(w, TIMER_ENDE);
    __indcl(1);
  }
  if (int ev = timer_event(static_cast<unsigned>(id))) {
    if (event_bound(ev)) PostMessageA(w, MSG_EREIGNIS, static_cast<WPARAM>(ev), 0);
  }
  if (id == TIMER_W) __tast_ein("W");
  if (id == TIMER_WARTEZEIGER) {
    KillTimer(w, TIMER_WARTEZEIGER);
    win_mauszeiger(0);
  }
  if (id == TIMER_WECKEN) PostMessageA(w, MSG_WECKEN, 0, 0);
  if (id == TIMER_LEBENSZEICHEN) {
    KillTimer(w, TIMER_LEBENSZEICHEN);
    if (file_services.lebenszeichen()) lebenszeichen_stellen(w, lebenszeichen_intervall);
  }
  if (id >= TIMER_ANIMATION && id <= TIMER_ANIMATION_LAST) {
    animation_schritt(w, static_cast<int>(id - TIMER_ANIMATION));
  }
}

/* The part of the screen that the task bar leaves free (the whole screen
** when there is none): the main window is placed inside it. */
RECT arbeitsbereich(int sw, int sh, bool tb_seitlich, bool tb_waagrecht) {
  RECT area{0, 0, sw, sh};
  if (tb_seitlich) {
    if (taskbar.left <= 0) area.left = taskbar.right; else area.right = taskbar.left;
  } else if (tb_waagrecht) {
    if (taskbar.top <= 0) area.top = taskbar.bottom; else area.bottom = taskbar.top;
  }
  return area;
}

LRESULT on_create(HWND w) {
  haupt_hwnd = w;
  wlevel[0].hwnd = w;
  systemfarben();
  const int sw = GetSystemMetrics(SM_CXSCREEN);
  const int sh = GetSystemMetrics(SM_CYSCREEN);
  __taskbar_pos();
  int ww, wh;
  if (max_start) {
    ww = sw;
    wh = sh;
  } else {
    ww = gr_pixel_x;
    wh = gr_pixel_y;
    if (fonthoe_ini == 0 || fontbrei_ini == 0) {
      ww = ww * sw / 640;
      wh = wh * sh / 480;
    }
  }
  const bool tb_seitlich = taskbar.right > taskbar.left && (taskbar.left <= 0 || taskbar.right >= sw) &&
                           (taskbar.bottom - taskbar.top) >= sh;
  const bool tb_waagrecht = taskbar.bottom > taskbar.top && !tb_seitlich;
  const RECT area = arbeitsbereich(sw, sh, tb_seitlich, tb_waagrecht);
  int nc = GetSystemMetrics(SM_CYCAPTION) + 2 * rahmen_y;
  if (haupt_menue) nc += GetSystemMetrics(SM_CYMENU);
  const int cols = haupt_spalten > 0 ? haupt_spalten : 80;
  const int rows = haupt_zeilen > 0 ? haupt_zeilen : 24;
  if (fontbrei_ini == 0) {
    font_brei = (ww - (tb_seitlich ? taskbar.right - taskbar.left : 0)) / cols;
  } else {
    font_brei = fontbrei_ini;
  }
  if (font_brei < 1) font_brei = 1;
  if (!max_start && !virtueller_schirm) {
    /* The cells come from the screen's width, the frame comes beside
    ** them: the cells narrow until the whole window fits the work area. */
    while (font_brei > 1 && font_brei * cols + 2 * rahmen_x > area.right - area.left) --font_brei;
  }
  leiste_masse(font_brei * cols);
  if (fonthoe_ini == 0) {
    int h = wh;
    if (tb_waagrecht) h -= taskbar.bottom - taskbar.top;
    font_hoe = (h - nc) / rows - 1;
  } else {
    font_hoe = fonthoe_ini;
  }
  if (font_hoe < 4) font_hoe = 4;
  status_hoehe_neu();
  if (!max_start && !virtueller_schirm) {
    /* The button bar and the status line come below the grid: the cells
    ** shrink until the whole window fits the work area (as after a move). */
    while (font_hoe > 4 && (font_hoe + 1) * rows + nc + leiste_hoehe + status_hoehe > area.bottom - area.top) {
      --font_hoe;
      status_hoehe_neu();
    }
  }
  __fonts_anlegen(font_hoe, font_brei, 0);
  if (max_start && !virtueller_schirm) zentrier_x = (sw - font_brei * cols) / 2;

  const int width = font_brei * cols + 2 * rahmen_x;
  const int height = (font_hoe + 1) * rows + nc + leiste_hoehe + status_hoehe;
  int x = gr_mainpos_x, y = gr_mainpos_y;
  if (gr_mainpos_x == -999 && gr_mainpos_y == -999) {
    x = std::max<int>(area.left, area.left + (area.right - area.left - width) / 2);
    y = std::max<int>(area.top, area.top + (area.bottom - area.top - height) / 2);
  } else if (!max_start && !virtueller_schirm) {
    /* A remembered place keeps the window inside the work area. */
    x = std::max<int>(area.left, std::min<int>(x, area.right - width));
    y = std::max<int>(area.top, std::min<int>(y, area.bottom - height));
  }
  WGeo* g = wgeo(0);
  *g = WGeo{};
  g->x = x;
  g->y = y;
  g->spalten = cols;
  g->rahmen_b = 2 * rahmen_x;
  g->zeilen = rows;
  g->rahmen_h = nc;
  g->font_b = font_brei;
  g->font_h = font_hoe;
  g->titel_h = GetSystemMetrics(SM_CYCAPTION);
  if (max_start && !virtueller_schirm) {
    MoveWindow(w, 0, 0, sw, sh, TRUE);
  } else if (!virtueller_schirm) {
    RECT r;
    GetWindowRect(w, &r);
    if (r.left != x || r.top != y || r.right - r.left != width || r.bottom - r.top != height) {
      MoveWindow(w, x, y, width, height, TRUE);
    }
  }
  eigene_zellen_merken();
  knopf_icons_laden();
  if (virtueller_schirm) __scrollbereich();
  return 0;
}

/* The cell height of the maximised main window of client height `hoehe`:
** the rows, the button bar above them and the status line below them
** (whose height follows the cell height) all fit into the client area, so
** that no field of the last rows lies behind the status line. */
void max_zellenhoehe(int hoehe, int rows) {
  font_hoe = std::max(4, (hoehe - leiste_hoehe) / rows - 1);
  status_hoehe_neu();
  while (font_hoe > 4 && (font_hoe + 1) * rows + leiste_hoehe + status_hoehe > hoehe) {
    --font_hoe;
    status_hoehe_neu();
  }
}

void on_size(HWND w, WPARAM wp, LPARAM lp) {
  whintergrund_weg(w);
  __aktiv_zeit();
  rahmen_klick = 1;
  if (wp != SIZE_MINIMIZED) {
    for (int l = 1; l <= top_level() && l < kLevels; ++l) {
      HWND s = wlevel[l].hwnd;
      if (s && (GetWindowLongA(s, GWL_STYLE) & WS_VISIBLE)) ShowWindow(s, SW_SHOWNA);
    }
  }
  const int cols = haupt_spalten > 0 ? haupt_spalten : 80;
  const int rows = haupt_zeilen > 0 ? haupt_zeilen : 24;
  if (wp == SIZE_MINIMIZED) {
    __wfokus(0);
    haupt_zustand = 0;
    if (event_bound(220)) PostMessageA(w, MSG_SIZE_EVENT, 0, 0);
  } else if (wp == SIZE_MAXIMIZED) {
    __caret_aus();
    font_brei = std::max(1, static_cast<int>(LOWORD(lp)) / cols);
    leiste_masse(static_cast<int>(LOWORD(lp)));
    max_zellenhoehe(static_cast<int>(HIWORD(lp)), rows);
    __fonts_anlegen(font_hoe, font_brei, 0);
    __caret_wieder();
    haupt_zustand = 2;
    if (event_bound(220)) PostMessageA(w, MSG_SIZE_EVENT, 0, 0);
  } else if (wp == SIZE_RESTORED && window_ready && haupt_zustand != 1) {
    __caret_aus();
    max_start = 0;
    zentrier_x = 0;
    InvalidateRect(w, nullptr, TRUE);
    if (system_menue) EnableMenuItem(system_menue, SYSMENU_KONFIG, MF_BYCOMMAND | MF_ENABLED);
    __caret_wieder();
    haupt_zustand = 1;
    if (event_bound(220)) PostMessageA(w, MSG_SIZE_EVENT, 0, 0);
  }
  if (wp != SIZE_MINIMIZED) __status_pos();
  __wfokus(wtiefe);
  rahmen_klick = 0;
}

LRESULT on_paint(HWND w) {
  RECT ur;
  if (!GetUpdateRect(w, &ur, FALSE)) return 0;
  RECT eins{0, 0, 1, 1};
  InvalidateRect(w, &eins, FALSE);
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(w, &ps);
  __wmalen(w, dc, 0, &ps.rcPaint);
  RECT cr;
  GetClientRect(w, &cr);
  if (!wechsel_fl && ps.rcPaint.bottom >= cr.bottom - font_hoe - 7) __stat_mess(nullptr);
  if (app_aktiv) __caret_wieder();
  EndPaint(w, &ps);
  return 0;
}

LRESULT on_activateapp(HWND w, WPARAM wp, LPARAM lp) {
  if (!wp) {
    app_aktiv = 0;
    system_bereich = 0;
    g_hook_art = 0;
    mask_services.hook_weg(0);
    __leiste_hover_weg();
    __wrahmen_inaktiv(wtiefe);
  } else {
    app_aktiv = 1;
    if (g_hook_art) mask_services.hook_setzen(g_hook_art);
    if (!system_bereich) aktivierung_offen = 1;
    PostMessageA(w, MSG_FOKUS_NEU, static_cast<WPARAM>(wtiefe), 0);
  }
  zo_event_detail = static_cast<int>(lp);
  mask_services.hook_aktiv(wp ? 1 : 0);
  if (event_bound(222)) PostMessageA(w, MSG_ACTIVATEAPP, wp, lp);
  return 0;
}

LRESULT on_mouseactivate(HWND w, WPARAM wp, LPARAM lp) {
  __aktiv_zeit();
  POINT pt;
  GetCursorPos(&pt);
  ScreenToClient(w, &pt);
  if (!__maus_in_leiste(pt.x, pt.y)) __wakt_hwnd(w, 0);
  const int ht = LOWORD(lp);
  if (wlevel[wtiefe].spezial == 2 && ht != HTCAPTION && ht != HTMINBUTTON && ht != HTMAXBUTTON &&
      ht != HTCLOSE) {
    app_aktiv = 1;
    if (g_hook_art) mask_services.hook_setzen(g_hook_art);
    __wfokus(wtiefe);
    return MA_NOACTIVATEANDEAT;
  }
  rahmen_klick = 1;
  if (!IsIconic(w) && wlevel[wtiefe].spezial != 1 && !zeiger_auf_control) {
    if (ht == HTCAPTION) {
      __wakt_post(0);
    } else if (wtiefe > 0) {
      __wakt_post(wtiefe);
    }
  }
  if (wtiefe > 0 && app_aktiv && !IsIconic(w)) return MA_NOACTIVATE;
  return DefWindowProcA(w, WM_MOUSEACTIVATE, wp, lp);
}

LRESULT on_syscommand(HWND w, WPARAM wp, LPARAM lp) {
  const WPARAM sc = wp & 0xFFF0;
  if (gr_nomaximize && (sc == SC_MAXIMIZE || (sc == SC_RESTORE && !IsIconic(w)))) return 0;
  if (wlevel[wtiefe].spezial == 2) return DefWindowProcA(w, WM_SYSCOMMAND, wp, lp);
  if (sc != SC_MOUSEMENU && sc != SC_KEYMENU && !IsIconic(w) && wlevel[wtiefe].hwnd) __wfokus(wtiefe);
  if (sc == SC_RESTORE) rahmen_klick = 1;
  if (sc == SC_KEYMENU) system_taste = 1;
  const WPARAM cmd = wp & 0xFFFF;
  if (cmd == SYSMENU_KONFIG) {
    PostMessageA(w, MSG_KONFIG, 0, 0);
    return 0;
  }
  if (cmd >= 1811 && cmd <= 1819) {
    if (HWND t = __wliste_fenster(static_cast<int>(cmd - 1810))) __wakt_hwnd(t, 1);
    return 0;
  }
  return DefWindowProcA(w, WM_SYSCOMMAND, wp, lp);
}

void on_scroll(HWND w, UINT m, WPARAM wp) {
  __aktiv_zeit();
  const bool horiz = m == WM_HSCROLL;
  RECT cr;
  GetClientRect(w, &cr);
  const int grid = horiz ? font_brei * haupt_spalten : (font_hoe + 1) * haupt_zeilen;
  const int client = horiz ? cr.right : cr.bottom;
  const int line = horiz ? font_brei : font_hoe + 1;
  int& off = horiz ? scroll_x : scroll_y;
  int v = off;
  switch (LOWORD(wp)) {
    case SB_LINEUP: v -= line; break;
    case SB_LINEDOWN: v += line; break;
    case SB_PAGEUP: v -= client; break;
    case SB_PAGEDOWN: v += client; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: v = HIWORD(wp); break;
    default: return;
  }
  v = std::clamp(v, 0, std::max(0, grid - client));
  if (v == off) return;
  off = v;
  InvalidateRect(w, nullptr, FALSE);
  mask_services.ctl_layout(1, 0, 0);
  SetScrollPos(w, horiz ? SB_HORZ : SB_VERT, off, TRUE);
}

LRESULT deferred_handler(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  HandlerBlock* b = reinterpret_cast<HandlerBlock*>(lp);
  const int saved_level = wtiefe;
  double cz, cs;
  int cm, cp, cd, cg;
  char ct[257];
  __wzustand_lesen(&cz, &cs, &cm, &cp, &cd, &cg, ct);
  const int saved_input = mask_input();
  const int saved_zeiger = wlevel[wtiefe].zeiger;
  int tabelle_art = -1;
  char** tabelle = nullptr;
  leiste_tabelle(&tabelle_art, &tabelle);
  int level = 0, position = 0;
  if (b) {
    e_listbox_change = b->art;
    e_edit_change = b->detail;
    level = b->ebene;
    position = b->position;
    if (b->handler) b->handler(static_cast<int>(wp));
    delete b;
  }
  if (m == MSG_HANDLER) __wfokus(saved_level);
  set_mask_input(saved_input);
  {
    /* The handler ran another mask or list: its labels go again. */
    int art = -1;
    char** t = nullptr;
    leiste_tabelle(&art, &t);
    if (art != tabelle_art || t != tabelle) {
      if (tabelle_art >= 0) __icons(tabelle_art, 0, tabelle);
      __anzeig_icons(0);
    }
  }
  if (mask_input()) {
    tast_pseudo(2);
    if (level >= 0 && level < kLevels && wlevel[level].maske) mask_services.hidden_to_buffer(level, position);
  }
  __caret_pos(cz, cs, cg, cm, ct, cp, cd);
  wlevel[wtiefe].zeiger = saved_zeiger;
  return DefWindowProcA(w, m, wp, 0);
}

void mouse_record(MausSatz* r) {
  if (g_maus_laeuft) {
    delete g_maus_wartet;
    g_maus_wartet = r;
    return;
  }
  while (r) {
    const int saved_l = left_button_down(), saved_r = right_button_down();
    mouse_x = r->spalte;
    mouse_y = r->zeile;
    gr_mouse_x = r->spalte_r;
    gr_mouse_y = r->zeile_r;
    screen_mouse_x = r->haupt_spalte;
    screen_mouse_y = r->haupt_zeile;
    maus_pixel_x = r->pixel_x;
    maus_pixel_y = r->pixel_y;
    mouse_wtiefe = r->ebene;
    set_left_button_down(r->links);
    set_right_button_down(r->rechts);
    zo_event_detail = r->detail;
    geklickte_ebene = r->ebene;
    if (event_bound(199)) {
      g_maus_laeuft = 1;
      mask_services.fles_zeichnen(r->ebene);
      __ereignis(199);
      g_maus_laeuft = 0;
    }
    set_left_button_down(saved_l);
    set_right_button_down(saved_r);
    delete r;
    r = g_maus_wartet;
    g_maus_wartet = nullptr;
  }
}

LRESULT on_konfig(HWND w) {
  double cz, cs;
  int cm, cp, cd, cg;
  char ct[257];
  __wzustand_lesen(&cz, &cs, &cm, &cp, &cd, &cg, ct);
  const int saved_input = mask_input();
  const int saved_level = wtiefe;
  const int saved_zeiger = wlevel[wtiefe].zeiger;
  if (!resource_dialog()) __caret_aus();
  const int mouse_macro = gfunknr[132];
  gfunknr[132] = 0;
  if (p_zoconfig) p_zoconfig();
  gfunknr[132] = mouse_macro;
  set_mask_input(saved_input);
  wlevel[wtiefe].zeiger = saved_zeiger;
  __caret_pos(cz, cs, cg, cm, ct, cp, cd);
  for (int l = 0; l <= top_level() && l < kLevels; ++l) {
    if (wlevel[l].hwnd && (wlevel[l].spezial == 0 || wlevel[l].spezial == 3)) {
      InvalidateRect(wlevel[l].hwnd, nullptr, TRUE);
    }
  }
  if (wtiefe != saved_level && wlevel[saved_level].hwnd) __wakt_hwnd(wlevel[saved_level].hwnd, 1);
  if (mask_input() && wlevel[wtiefe].spezial != 1 && !wlevel[wtiefe].unteres &&
      !(wtiefe == 0 && wq_tiefe > 0)) {
    __tast_anzeige();
  }
  (void)w;
  return 0;
}

}  // namespace

namespace zolm {

int haupt_titelhoehe() {
  if (!haupt_hwnd) return GetSystemMetrics(SM_CYCAPTION) + rahmen_y + leiste_hoehe;
  RECT wr;
  GetWindowRect(haupt_hwnd, &wr);
  POINT p{0, 0};
  ClientToScreen(haupt_hwnd, &p);
  return p.y - wr.top + leiste_hoehe;
}

void systemfarben() {
  free_standard_objects();
  const int idx[10] = {COLOR_BTNFACE,       COLOR_WINDOW,    COLOR_BTNSHADOW,    COLOR_BTNHIGHLIGHT,
                       COLOR_3DDKSHADOW,    COLOR_WINDOWFRAME, COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT,
                       COLOR_ACTIVEBORDER,  COLOR_INFOBK};
  for (int i = 0; i < 10; ++i) standardfarbe[i] = GetSysColor(idx[i]);
  for (int i = 0; i < 6; ++i) standardpinsel[i] = CreateSolidBrush(standardfarbe[i]);
  standardpinsel[6] = CreateSolidBrush(standardfarbe[6]);
  standardpinsel[7] = CreateSolidBrush(standardfarbe[8]);
  standardpinsel[8] = CreateSolidBrush(standardfarbe[9]);
  standardstift[0] = CreatePen(PS_SOLID, 1, standardfarbe[2]);
  standardstift[1] = CreatePen(PS_SOLID, 1, standardfarbe[3]);
  standardstift[2] = CreatePen(PS_SOLID, 1, standardfarbe[4]);
  standardstift[3] = CreatePen(PS_SOLID, 1, RGB(128, 128, 128));
  standardfarben_neu();
}

void whintergrund_weg(HWND w) {
  int l = w == haupt_hwnd ? 0 : level_of_window(w);
  if (l >= 0) mask_services.hintergrund_weg(l);
}

void hauptfenster_raster(int width, int height, int x, int y) {
  if (g_raster_aktiv) return;
  g_raster_aktiv = 1;
  const int cols = haupt_spalten > 0 ? haupt_spalten : 80;
  const int rows = haupt_zeilen > 0 ? haupt_zeilen : 24;
  const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
  int nc = GetSystemMetrics(SM_CYCAPTION) + 2 * rahmen_y;
  if (haupt_menue) nc += GetSystemMetrics(SM_CYMENU);
  pixel_x_rest = width;
  pixel_y_rest = height;
  WGeo* g = wgeo(0);
  g->x = x;
  g->y = y;
  __caret_aus();
  const int inner_w = width - 2 * rahmen_x;
  int cw = std::max(1, inner_w / cols);
  /* The grid's height excludes caption, frame, status line and button bar
  ** (counting the bar in the cells would let the window grow at every move). */
  leiste_masse(cw * cols);
  const int inner_h = height - nc - status_hoehe - leiste_hoehe;
  int ch = inner_h / rows;
  if (inner_h % rows >= (rows + 1) / 2) ++ch;
  if (!gr_nothickframe) {
    while (cw * cols < 160) ++cw;
  }
  if (inner_w % cols != 0 && x + (cw + 1) * cols + 2 * rahmen_x <= sw) ++cw;
  while (ch > 1 && y + ch * rows + nc + status_hoehe + leiste_hoehe > sh) --ch;
  ch -= 1;
  if (ch < 5) ch = 4;
  font_brei = cw;
  font_hoe = ch;
  g->font_b = cw;
  g->font_h = ch;
  leiste_masse(cw * cols);
  status_hoehe_neu();
  __fonts_anlegen(font_hoe, font_brei, 0);
  if (!virtueller_schirm && haupt_hwnd) {
    const int nw = font_brei * cols + 2 * rahmen_x;
    const int nh = (font_hoe + 1) * rows + nc + leiste_hoehe + status_hoehe;
    if (nw != width || nh != height) MoveWindow(haupt_hwnd, x, y, nw, nh, TRUE);
    /* The restored size is the one the grid gave, not the one asked for. */
    pixel_x_rest = nw;
    pixel_y_rest = nh;
  }
  if (haupt_hwnd) PostMessageA(haupt_hwnd, MSG_LAYOUT, static_cast<WPARAM>(-1), -1);
  __caret_wieder();
  g_raster_aktiv = 0;
}

void hauptfenster_max() {
  __caret_aus();
  haupt_zustand = 2;
  RECT cr;
  GetClientRect(haupt_hwnd, &cr);
  const int cols = haupt_spalten > 0 ? haupt_spalten : 80;
  const int rows = haupt_zeilen > 0 ? haupt_zeilen : 24;
  font_brei = std::max(1, static_cast<int>(cr.right) / cols);
  leiste_masse(static_cast<int>(cr.right));
  max_zellenhoehe(static_cast<int>(cr.bottom), rows);
  __fonts_anlegen(font_hoe, font_brei, 0);
  __fontmass(gr_fieldfont);
  PostMessageA(haupt_hwnd, MSG_LAYOUT, static_cast<WPARAM>(-1), -1);
  __caret_wieder();
}

int drop_empfang(HWND w, WPARAM, const COPYDATASTRUCT* cd) {
  if (w != wlevel[wtiefe].hwnd || !event_bound(186) || !mask_input()) return 0;
  /* A drop record is 272 bytes: y, x, two values, a text from byte 16. */
  if (!cd || cd->cbData != 272 || !cd->lpData) return 0;
  const unsigned char* d = static_cast<const unsigned char*>(cd->lpData);
  auto i32 = [d](int o) {
    return static_cast<int32_t>(d[o] | (d[o + 1] << 8) | (d[o + 2] << 16) |
                                (static_cast<uint32_t>(d[o + 3]) << 24));
  };
  drop_daten.y = i32(0);
  drop_daten.x = i32(4);
  drop_daten.wert1 = i32(8);
  drop_daten.wert2 = i32(12);
  drop_daten.text.assign(reinterpret_cast<const char*>(d + 16),
                         strnlen(reinterpret_cast<const char*>(d + 16), 272 - 16));
  SetCursorPos(drop_daten.x, drop_daten.y);
  __mouse_status();
  drop_daten.zeile = mouse_y;
  drop_daten.pixel_x = maus_pixel_x;
  tast_pseudo(5);
  return 1;
}

DropDaten drop_daten;

namespace {

/* The main window's result of a message that one of the routines below
** took. */
bool fertig(LRESULT* r, LRESULT v) {
  *r = v;
  return true;
}

/* Before the message itself: program messages and drops (WM_COPYDATA), the
** task bar's restart, the system-area state, nothing but painting while
** the program waits for a started program, the activation messages while
** the system area is clicked. */
bool vorfilter(HWND w, UINT m, WPARAM wp, LPARAM lp, LRESULT* r) {
  if (m == WM_COPYDATA) {
    if (!window_ready) return fertig(r, 0);
    const COPYDATASTRUCT* cd = reinterpret_cast<const COPYDATASTRUCT*>(lp);
    if (cd && cd->dwData == 1) {
      __nachricht_ein(wp, cd);
    } else if (cd && cd->dwData == 2) {
      drop_empfang(w, wp, cd);
    }
    return fertig(r, 1);
  }
  if (taskbar_created_msg && m == taskbar_created_msg) {
    __taskbaraddicon_alle();
    return fertig(r, 0);
  }
  if ((m == WM_ACTIVATEAPP && !wp) || wlevel[wtiefe].spezial == 2) system_bereich = 0;
  if (m == WM_MOUSEACTIVATE && system_bereich) rahmen_klick = 0;
  if (kind_warten) {
    if (m != WM_PAINT && m != WM_DRAWITEM) {
      if (m == WM_ACTIVATEAPP && !wp) {
        app_aktiv = 0;
        mask_services.hook_aktiv(0);
        mask_services.hook_weg(0);
        __leiste_hover_weg();
      }
      return fertig(r, DefWindowProcA(w, m, wp, lp));
    }
  }
  if (system_bereich && (m == WM_ACTIVATE || m == WM_MOUSEACTIVATE || m == WM_NCACTIVATE)) {
    __curs(0, 0, 0);
    return fertig(r, DefWindowProcA(w, m, wp, lp));
  }
  return false;
}

/* Creation, size, focus, painting, closing, colours, activation and the
** pointer shape of the main window. */
bool fenster_nachricht(HWND w, UINT m, WPARAM wp, LPARAM lp, LRESULT* r) {
  switch (m) {
    case WM_CREATE:
      if (wtiefe == 0) return fertig(r, on_create(w));
      return fertig(r, 0);
    case WM_DESTROY:
      PostQuitMessage(0);
      return fertig(r, 0);
    case WM_SIZE:
      on_size(w, wp, lp);
      return fertig(r, 0);
    case WM_SETFOCUS:
      if (wlevel[wtiefe].spezial) system_bereich = 1;
      __caret_an(w);
      __caret_wieder();
      return fertig(r, 0);
    case WM_KILLFOCUS:
      __caret_aus();
      return fertig(r, 0);
    case WM_PAINT:
      return fertig(r, on_paint(w));
    case WM_CLOSE:
    case WM_QUERYENDSESSION:
      if (!schliessen_fl) return fertig(r, 0);
      if (__indcl(5) != 0) return fertig(r, 0);
      mask_services.hook_weg(0);
      std::exit(0);
    case WM_QUERYOPEN:
      if (max_start) PostMessageA(w, MSG_MAXIMIEREN, 0, 0);
      return fertig(r, DefWindowProcA(w, m, wp, lp));
    case WM_ERASEBKGND:
      return fertig(r, 1);
    case WM_SYSCOLORCHANGE:
      systemfarben();
      graphics_services.grobj_syscolors();
      __menue_neu();
      return fertig(r, 0);
    case WM_ACTIVATEAPP:
      return fertig(r, on_activateapp(w, wp, lp));
    case WM_SETCURSOR:
      return fertig(r, zeiger_setzen(w, wp, lp, 0));
    case WM_MOUSEACTIVATE:
      return fertig(r, on_mouseactivate(w, wp, lp));
    case WM_GETMINMAXINFO: {
      MINMAXINFO* mi = reinterpret_cast<MINMAXINFO*>(lp);
      mi->ptMinTrackSize = POINT{10, 10};
      mi->ptMaxTrackSize = POINT{9999, 9999};
      return fertig(r, 0);
    }
    case WM_WINDOWPOSCHANGED:
      if (window_ready) {
        const WINDOWPOS* p = reinterpret_cast<const WINDOWPOS*>(lp);
        WGeo* g = wgeo(0);
        g->x = p->x;
        g->y = p->y;
        if (!IsIconic(w) && !IsZoomed(w)) {
          if (!(p->flags & SWP_NOSIZE)) {
            /* not the grid's own correction of a size it is computing */
            const bool eigen = !g_raster_aktiv;
            hauptfenster_raster(p->cx, p->cy, p->x, p->y);
            if (eigen) eigene_zellen_merken();
          }
        } else if (IsZoomed(w)) {
          hauptfenster_max();
        }
        /* A status line of its own (with scroll bars) follows the window. */
        if (gr_fontheight > 0) __status_pos();
      }
      return fertig(r, DefWindowProcA(w, m, wp, lp));
    default:
      return false;
  }
}

/* The non-client area: the system area and frame clicks, the caption. */
bool rahmen_nachricht(HWND w, UINT m, WPARAM wp, LPARAM lp, LRESULT* r) {
  switch (m) {
    case WM_NCHITTEST: {
      const LRESULT ht = DefWindowProcA(w, m, wp, lp);
      if (ht == HTSYSMENU || ht == 5) {
        system_bereich = 1;
      } else if (ht == HTCAPTION) {
        system_bereich = 0;
      } else {
        if (system_bereich && !IsIconic(w) && !resource_dialog() && app_aktiv) __wfokus(wtiefe);
        system_bereich = 0;
      }
      return fertig(r, ht);
    }
    case WM_NCACTIVATE:
      system_taste = 0;
      if (wp && wtiefe > 0 && !aktivierung_offen && !titel_klick && !bibliothek_taste &&
          !IsIconic(w) && !resource_dialog() && !zeiger_auf_control) {
        __wfokus(wtiefe);
      } else {
        aktivierung_offen = 0;
        titel_klick = 0;
      }
      return fertig(r, DefWindowProcA(w, m, wp, lp));
    case WM_NCMOUSEMOVE:
      __aktiv_zeit();
      return fertig(r, DefWindowProcA(w, m, wp, lp));
    case WM_NCLBUTTONDOWN:
      if (wp == HTCAPTION) {
        titel_klick = 1;
      } else if (wtiefe > 0) {
        rahmen_klick = 1;
        if (wp == HTSYSMENU || wp == 5) system_taste = 1;
      }
      return fertig(r, DefWindowProcA(w, m, wp, lp));
    case WM_NCLBUTTONUP: {
      POINT p{signed_x(lp), signed_y(lp)};
      ScreenToClient(w, &p);
      graphics_services.grobj_mouse_up(w, p.x + scroll_x, p.y + scroll_y, 0, 0, font_hoe, font_brei);
      if (wp == HTCAPTION) __wakt_post(wtiefe);
      return fertig(r, DefWindowProcA(w, m, wp, lp));
    }
    case WM_NCLBUTTONDBLCLK:
      if (wtiefe > 0 && wp != HTCAPTION) return fertig(r, 0);
      return fertig(r, DefWindowProcA(w, m, wp, lp));
    default:
      return false;
  }
}

/* Keys, commands, the system menu, timers, scroll bars and menus. */
bool eingabe_nachricht(HWND w, UINT m, WPARAM wp, LPARAM lp, LRESULT* r) {
  switch (m) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_SYSCHAR:
      return fertig(r, tastatur_nachricht(w, m, wp, lp, 0));
    case WM_COMMAND:
      __aktiv_zeit();
      system_taste = 0;
      if (wm_befehl(w, wp, lp, 1) == 0) return fertig(r, 0);
      return fertig(r, DefWindowProcA(w, m, wp, lp));
    case WM_SYSCOMMAND:
      return fertig(r, on_syscommand(w, wp, lp));
    case WM_TIMER:
      on_timer(w, wp);
      return fertig(r, 0);
    case WM_HSCROLL:
    case WM_VSCROLL:
      if (control_nachricht(w, m, wp, lp, r)) return true;
      on_scroll(w, m, wp);
      return fertig(r, 0);
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSCROLLBAR:
      return control_nachricht(w, m, wp, lp, r);
    case WM_MENUSELECT:
      if (HIWORD(wp) == 0xFFFF && lp == 0) {
        system_taste = 0;
        menue_offen = 0;
        if (!IsIconic(w) && wtiefe > 0) {
          rahmen_klick = 0;
          if (!resource_dialog()) __wakt_post(wtiefe);
        }
      } else {
        menue_offen = 1;
      }
      return fertig(r, DefWindowProcA(w, m, wp, lp));
    default:
      return false;
  }
}

/* The run time's own messages (1274..1512, all posted to the main window):
** values, focus, controls' layout, activation, program messages, deferred
** handlers, the configuration dialog. */
bool fokus_nachricht(HWND w, UINT m, WPARAM wp, LPARAM lp, LRESULT* r) {
  switch (m) {
    case MSG_WERT:
      if (wp == 2) {
        g_wert_slot = lp;
        return fertig(r, 0);
      }
      if (wp == 3) return fertig(r, g_wert_slot);
      return fertig(r, 1);
    case MSG_FOKUSRAHMEN:
      mask_services.ctl_fokusrahmen(static_cast<int>(wp), reinterpret_cast<HWND>(lp));
      return fertig(r, 0);
    case MSG_FOKUS:
      if (app_aktiv && lp >= 0 && lp < kLevels && wlevel[lp].hwnd && IsWindow(reinterpret_cast<HWND>(wp))) {
        SetFocus(menue_offen ? w : reinterpret_cast<HWND>(wp));
        __wrahmen_aktiv(menue_offen ? 0 : static_cast<int>(lp));
      }
      return fertig(r, 0);
    case MSG_AKT_WEG:
      aktivierung_offen = 0;
      return fertig(r, 0);
    case MSG_FOKUS_NEU:
      mask_services.ctl_fokus_neu(static_cast<int>(wp));
      if (aktivierung_fl) __wakt_post(menue_offen ? 0 : wtiefe);
      return fertig(r, 0);
    case MSG_LAYOUT:
      mask_services.ctl_layout(1, static_cast<int>(wp), static_cast<int>(lp));
      return fertig(r, 0);
    case MSG_DIALOGFENSTER:
      wlevel[wtiefe].hwnd = reinterpret_cast<HWND>(lp);
      return fertig(r, 0);
    case MSG_MAXIMIEREN:
      ShowWindow(w, SW_SHOWMAXIMIZED);
      return fertig(r, 0);
    case MSG_NACHRICHT:
      __nachricht_an(wp, lp);
      return fertig(r, 0);
    case MSG_HANDLER:
    case MSG_HANDLER2:
      return fertig(r, deferred_handler(w, m, wp, lp));
    case MSG_AKTIVIEREN: {
      HWND t = reinterpret_cast<HWND>(wp);
      if (app_aktiv && IsWindow(t)) {
        if (menue_offen) {
          SetActiveWindow(w);
        } else {
          SetActiveWindow(t);
          BringWindowToTop(t);
          /* A control of the window keeps the keyboard focus it has (the
          ** field being edited is that control, a combo box's list stays
          ** open); otherwise the window takes it. */
          HWND f = GetFocus();
          if (!f || (f != t && !IsChild(t, f))) SetFocus(t);
        }
        __wrahmen_aktiv(menue_offen ? 0 : static_cast<int>(lp));
        if (mask_input() && anzeige_anfordern) {
          __tast_anzeige();
          anzeige_anfordern = 0;
        }
      }
      return fertig(r, 0);
    }
    case MSG_LISTENGROESSE:
      mask_services.listen_groesse(static_cast<int>(wp), static_cast<int>(lp));
      return fertig(r, 0);
    case MSG_KONFIG:
      return fertig(r, on_konfig(w));
    case MSG_EDITSEL: {
      HWND e = reinterpret_cast<HWND>(wp);
      if (IsWindow(e)) {
        SendMessageA(e, 0x00B1 /* EM_SETSEL */, LOWORD(lp), HIWORD(lp));
        SendMessageA(e, 0x00B7 /* EM_SCROLLCARET */, 0, 0);
      }
      return fertig(r, 0);
    }
    default:
      return false;
  }
}

/* The run time's own messages that run events (paint, size, activation,
** mouse records, the tray icon, user messages) and its other requests. */
bool ereignis_nachricht(HWND w, UINT m, WPARAM wp, LPARAM lp, LRESULT* r) {
  switch (m) {
    case MSG_PAINT_EVENT: {
      const int saved = wtiefe;
      if (static_cast<int>(wp) >= 0 && static_cast<int>(wp) < kLevels) wtiefe = static_cast<int>(wp);
      __ereignis(197);
      wtiefe = saved;
      return fertig(r, 0);
    }
    case MSG_EREIGNIS: {
      if (file_services.dateiop_laeuft()) return fertig(r, 0);
      const int saved_input = mask_input();
      double cz, cs;
      int cm, cp, cd, cg;
      char ct[257];
      __wzustand_lesen(&cz, &cs, &cm, &cp, &cd, &cg, ct);
      __ereignis(static_cast<int>(wp));
      set_mask_input(saved_input);
      __caret_pos(cz, cs, cg, cm, ct, cp, cd);
      return fertig(r, 0);
    }
    case MSG_MAUS:
      mouse_record(reinterpret_cast<MausSatz*>(lp));
      return fertig(r, 0);
    case MSG_SIZE_EVENT:
      __ereignis(220);
      return fertig(r, 0);
    case MSG_ACTIVATEAPP:
      __ereignis(222);
      return fertig(r, 0);
    case MSG_TRAY: {
      zo_event_detail = static_cast<int>(wp);
      e_taskbar_id = static_cast<int>(wp);
      switch (static_cast<UINT>(lp)) {
        case WM_LBUTTONDOWN: e_taskbar_message = 1; break;
        case WM_LBUTTONUP: e_taskbar_message = 2; break;
        case WM_RBUTTONDOWN: e_taskbar_message = 3; break;
        case WM_RBUTTONUP: e_taskbar_message = 4; break;
        case WM_LBUTTONDBLCLK: e_taskbar_message = 5; break;
        case WM_RBUTTONDBLCLK: e_taskbar_message = 6; break;
        default: e_taskbar_message = 0;
      }
      __ereignis(479);
      return fertig(r, 0);
    }
    case MSG_FOKUSBEFEHL: {
      HWND f = GetFocus();
      if (f) wm_befehl(w, MAKEWPARAM(GetDlgCtrlID(f), NOTIFY_FOKUS), reinterpret_cast<LPARAM>(f), 1);
      return fertig(r, 0);
    }
    case MSG_WECKEN:
      return fertig(r, 0);
    case MSG_ALT_ZEICHEN:
      bibliothek_taste = 1;
      system_bereich = 1;
      rahmen_klick = 0;
      if (wlevel[wtiefe].spezial != 2) __puff_ein("\r");
      SetFocus(w);
      menue_kuerzel.mnemo(1, static_cast<int>(wp));
      __pump();
      bibliothek_taste = 0;
      if (!resource_dialog()) __wakt_post(wtiefe);
      __caret_wieder();
      return fertig(r, 0);
    case MSG_KLICKBEFEHL:
      wm_befehl(w, wp, lp, 1);
      return fertig(r, 0);
    case MSG_STATUS_POS:
      __status_pos();
      return fertig(r, 0);
    case MSG_WDEPTH_EVENT:
      if (event_bound(491)) __ereignis(491);
      return fertig(r, 0);
    case MSG_ZENTRIEREN: {
      HWND t = reinterpret_cast<HWND>(wp);
      RECT rc;
      if (IsWindow(t) && GetWindowRect(t, &rc)) {
        const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
        SetWindowPos(t, nullptr, (sw - (rc.right - rc.left)) / 2, (sh - (rc.bottom - rc.top)) / 2 - sh / 24,
                     0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      }
      return fertig(r, 0);
    }
    case MSG_RMOUSE:
      __ereignis(182);
      return fertig(r, 0);
    case MSG_USER:
      if (event_bound(493)) {
        char t[64];
        std::snprintf(t, sizeof t, "%d;%d;%d", 1424, static_cast<int>(wp), static_cast<int>(lp));
        assign_text(e_user_message, t, static_cast<int>(std::strlen(t)));
        __ereignis(493);
      }
      return fertig(r, 0);
    case MSG_RBUTTONUP:
      __ereignis(488);
      return fertig(r, 0);
    default:
      return false;
  }
}

/* The main window's own mouse messages (the others: maus_nachricht): a
** double click presses a button of the bar once more, or queues the
** double-click string for level 0; the wheel does nothing here. */
bool maus_eigen(HWND w, UINT m, WPARAM wp, LPARAM lp, LRESULT* r) {
  switch (m) {
    case WM_LBUTTONDBLCLK:
      __aktiv_zeit();
      /* A second click on a button of the bar is one more press of it. */
      if (!resource_dialog() && __leiste_druck(signed_x(lp), signed_y(lp))) {
        SetCapture(w);
        return fertig(r, 0);
      }
      geklickte_ebene = 0;
      zolm::tast_ein(e_mouse2->p, static_cast<size_t>(e_mouse2->len));
      return fertig(r, 0);
    case WM_MOUSEWHEEL:
      return fertig(r, 0);
    default:
      return maus_nachricht(w, m, wp, lp, 0) && fertig(r, 0);
  }
}

}  // namespace

/* The main window procedure: the message goes to the first of these
** groups that takes it, else to the default handling. */
LRESULT wproc_haupt(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  LRESULT r = 0;
  if (vorfilter(w, m, wp, lp, &r) || fenster_nachricht(w, m, wp, lp, &r) || rahmen_nachricht(w, m, wp, lp, &r) ||
      eingabe_nachricht(w, m, wp, lp, &r) || maus_eigen(w, m, wp, lp, &r) || fokus_nachricht(w, m, wp, lp, &r) ||
      ereignis_nachricht(w, m, wp, lp, &r))
    return r;
  return DefWindowProcA(w, m, wp, lp);
}

}  // namespace zolm

extern "C" {

int mouse_x = 1, mouse_y = 1;
double gr_mouse_x = 1, gr_mouse_y = 1;
double screen_mouse_x = 1, screen_mouse_y = 1;
int mouse_wtiefe = -1;
int e_listbox_change = 0;
int e_edit_change = 0;
int e_scrollcode = 0, e_scrollpos = 0;
int zo_push_depth = 0, zo_radio_depth = 0, zo_check_depth = 0, zo_list_depth = 0, zo_edit_depth = 0;
int e_taskbar_id = 0, e_taskbar_message = 0;
STRING e_user_message = zolm::neuer_string("", 0);

}  // extern "C"

/* PLAY_PICTURES start, interval, row, column, height, width, mode, list$:
** start > 0 puts a film into the first free animation slot - every
** picture of the ";" list must load, else 7500 and no slot is taken; the
** first picture shows before the statement returns, the next one every
** interval ms (200 when <= 0): 0, or -2 when all 16 slots are busy.
** start <= 0 stops the running film that was started with the same
** other arguments (numbers equal, list equal in letter case): 0, or -1
** when there is none. Both: -1 on a level that holds no pictures (a
** resource dialog, a print preview). */
namespace {

int film_stoppen(int interval, double row, double col, double height, double width, int mode,
                 const std::string& list) {
  for (int s = 0; s < 16; ++s) {
    AnimSlot& a = animation[s];
    if (!a.belegt || a.intervall != interval || a.y != row || a.x != col || a.h != height || a.b != width ||
        a.modus != mode || a.bilder != list) {
      continue;
    }
    a.pause = 1;
    a.belegt = false;
    if (haupt_hwnd) KillTimer(haupt_hwnd, TIMER_ANIMATION + s);
    if (a.bild >= 0) graphics_services.picture_remove(a.ebene, bild_name(a.bilder, a.bild).c_str(), a.y, a.x);
    a.bild = -1;
    __pump();
    return 0;
  }
  return -1;
}

}  // namespace

extern "C" int __play_pictures(int start, int interval, double row, double col, double height, double width,
                               int mode, STRING names) {
  if (wlevel[wtiefe].spezial != 0) return -1;
  if (mode < 0 || mode > 2) mode = 0;
  __pump();
  const std::string list = text_of(names);
  if (start <= 0) return film_stoppen(interval, row, col, height, width, mode, list);
  int s = 0;
  while (s < 16 && animation[s].belegt) ++s;
  if (s == 16) return -2;
  if (list.empty()) return 7500;
  int count = 1;
  for (char ch : list) count += ch == ';';
  for (int i = 0; i < count; ++i) {
    const std::string name = bild_name(list, i);
    int h = 0, w = 0;
    if (name.empty() ||
        graphics_services.gr_get_bitmapsize(make_temporary(name.data(), static_cast<int>(name.size())), &h, &w)) {
      return 7500;
    }
  }
  AnimSlot& a = animation[s];
  a = AnimSlot{};
  a.ebene = wtiefe;
  a.bilder = list;
  a.anzahl = count;
  a.intervall = interval;
  a.modus = mode;
  a.x = col, a.y = row, a.b = width, a.h = height;
  a.belegt = true;
  if (haupt_hwnd) animation_schritt(haupt_hwnd, s);
  return 0;
}
