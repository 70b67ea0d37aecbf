/*
** Window levels and sub-windows.
**
** A program shows all its output in window levels. Level 0 is the main
** window; WINDOW opens one level deeper as a window of class "zolm_wnd"
** placed over the main text grid: its pixel size and position follow from
** its rows, columns, its place in the main grid and the current cell size.
** Closing a level returns output and input to the level below. SET_WDEPTH
** redirects output to a lower level for a while (the level that was current
** is remembered in wq_tiefe), WRETURN goes back.
**
** The level table is the array wlevel[0..63]. The program's own per-level
** arrays that generated code reads (wsichx, wsichy: the position WINDOWPOS
** gave when the level opened; wsichadd; tab_control) are kept in step for
** the levels up to windmax, when the program declares them.
*/

#include "core/buttonbar.h"
#include "core/drawlist.h"
#include "core/events.h"
#include "core/keys.h"
#include "core/keycodes.h"
#include "core/levels.h"
#include "core/services.h"
#include "core/textscreen.h"
#include "core/window.h"
#include "platform/display.h"
#include "platform/kernel.h"
#include "platform/oemtext.h"
#include "platform/user/automation.h"
#include "zolm.h"
#include <algorithm>
#include <cstring>
#include <string>

using namespace win;
using namespace zolm;

/* Per-level arrays of the generated program (windmax + 1 entries; the
** library's defaults, progdefaults.def, have kLevels). */
extern "C" {
extern int wsichx[];
extern int wsichy[];
extern int wsichadd[];
extern int tab_control[];

/* The run time's own per-level window-call marks (zolm.h). */
int win_windowcall[zolm::kLevels];
}

namespace zolm {

Level wlevel[kLevels];
WindowRequests wreq;
int rahmen_fl = 1;
int closing_all = 0;
int closing_level = 0;
int wechsel_fl = 0;

WGeo* wgeo(int level) {
  if (level < 0 || level >= kLevels) level = 0;
  if (!wlevel[level].geo) wlevel[level].geo = new WGeo();
  return wlevel[level].geo;
}

int top_level() { return wq_tiefe > 0 ? wq_tiefe : wtiefe; }

int level_of_window(HWND w) {
  if (!w) return -1;
  for (int l = 1; l <= top_level() && l < kLevels; ++l) {
    if (wlevel[l].hwnd == w) return l;
  }
  for (int l = 1; l <= top_level() && l < kLevels; ++l) {
    if (wlevel[l].unteres == w) return l - 1;
  }
  return -1;
}

void level_restore_position(int level) {
  const Level& l = wlevel[level];
  if (level == 0) {
    akt_zeilen = haupt_zeilen;
    akt_spalten = haupt_spalten;
    return;
  }
  akt_spalten = l.spalten;
  akt_zeilen = l.zeilen;
  wx = l.links;
  wy = l.oben;
  __wfarb(l.farbe & 15);
}

}  // namespace zolm

namespace {

bool is_list_request() { return wreq.listen_zeilen >= 1 || wreq.listen_art == 2; }

void mirror_program_arrays(int level, int x, int y) {
  if (level > windmax) return;
  wsichx[level] = x;
  wsichy[level] = y;
  wsichadd[level] = 0; /* no mask fields added at run time yet */
}

/* The program's tab-control table and the run time's window-call marks
** follow the level table. */
void mirror_tab_control(int level) {
  if (level <= windmax) tab_control[level] = wlevel[level].tab_control;
  win_windowcall[level] = wlevel[level].wcall != 0;
}

/* The mask-run state of the current level, or of the nearest level below it
** that has one, becomes the active mask again. */
void reactivate_mask(int from) {
  for (int l = from; l >= 0; --l) {
    if (wlevel[l].maske) {
      mask_services.fles_holen(wlevel[l].maske);
      return;
    }
  }
}

/* A proportional text has more characters than the cells it covers: one
** that runs past the right edge of its level's grid is listed whole after
** the grid, so the dump loses no text that the window shows. */
void ueberhang_dump(int level, int cols, std::string& out) {
  zliste_fuer_alle(level, [&](ZEICHENELEM* e) {
    if (e->art != '1' || e->z.feldstil == -2 || e->z.winkel != 0 || !e->text || e->laenge <= 0) return;
    const int start = static_cast<int>(e->spalte) - (e->z.rechts ? e->laenge : 0);
    if (start + e->laenge - 1 <= cols) return;
    out += "  text row " + std::to_string(static_cast<int>(e->zeile)) + " column " + std::to_string(start) + " \"" +
           win::oem_to_utf8(std::string(e->text, static_cast<size_t>(e->laenge))) + "\"\n";
  });
}

/* The automation dump: per window level of a top-level window its title,
** geometry, character grid and drawn controls. */
void dump_levels(HWND top, std::string& out) {
  for (int l = 0; l < kLevels; ++l) {
    const Level& lv = wlevel[l];
    if (!lv.hwnd || (l > wtiefe && l > wq_tiefe)) continue;
    if (GetAncestor(lv.hwnd, GA_ROOT) != top) continue;
    int rows = l == 0 ? haupt_zeilen : lv.zeilen;
    int cols = l == 0 ? haupt_spalten : lv.spalten;
    char title[256] = {};
    GetWindowTextA(lv.hwnd, title, sizeof title);
    RECT r;
    GetWindowRect(lv.hwnd, &r);
    out += "level " + std::to_string(l) + (l == wtiefe ? " current" : "") + " title \"" +
           win::ansi_to_utf8(title) + "\" row " + std::to_string(l == 0 ? 1 : lv.oben) +
           " column " + std::to_string(l == 0 ? 1 : lv.links) + " rows " + std::to_string(rows) +
           " columns " + std::to_string(cols) + " x " + std::to_string(r.left) + " y " +
           std::to_string(r.top) + " w " + std::to_string(r.right - r.left) + " h " +
           std::to_string(r.bottom - r.top) + "\n";
    std::string line(static_cast<size_t>(cols > 0 ? cols : 0), ' ');
    for (int row = 1; row <= rows; ++row) {
      textzeile(l, row, line.data(), cols);
      out += "  |" + win::oem_to_utf8(line) + "|\n";
    }
    ueberhang_dump(l, cols, out);
    graphics_services.grobj_dump(lv.hwnd, out);
  }
  /* The main window's button bar and status line. */
  if (top == haupt_hwnd) {
    leiste_dump(out);
    status_dump(out);
    zeiger_dump(out);
  }
}

/* What the opening of a window level works out before it makes the
** window: the request, the system's frame metrics, the frame and the
** style, the place and the size. */
struct NeueEbene {
  int L = 0;
  double rows = 0, cols = 0;
  int option = 0;
  bool liste = false, tab = false, vorig = false;
  int cxdlg = 0, cydlg = 0, cxframe = 0, cyframe = 0, cycaption = 0, cxvscroll = 0, cyhscroll = 0;
  int fw = 0, fh = 0;  /* frame width and height */
  DWORD style = 0;     /* the style bits of frame and scroll bars */
  int cw = 0, ch = 0;  /* character width and height */
  int width = 0, height = 0;
  int main_x = 0, main_y = 0, titel = 0, allowance = 0;
  int x = 0, y = 0;
  int tab_parent = 0;
  DWORD st = 0, ex = 0; /* the window's styles */
  HWND owner = nullptr;
};

/* The frame metrics and style bits of a window of the request; a list
** window has its own frame and the column of the four scroll buttons. */
void rahmen_masse(NeueEbene& n) {
  const int option = n.option;
  if (!n.liste) {
    if (border_fl == 1) {
      n.fw = 2 * n.cxdlg;
      n.fh = option == 2 ? n.cycaption : n.cycaption + 2 * n.cydlg;
      n.style = WS_CAPTION;
    } else if (rahmen_fl) {
      n.fw = 2 * n.cxdlg;
      n.fh = 2 * n.cydlg;
    } else {
      n.fw = 0;
      n.fh = 1;
    }
    if (option == 2 || option == 3) {
      n.style |= WS_VSCROLL;
      n.fw = n.cxvscroll + 2 + (border_fl != 1 && rahmen_fl ? n.cxdlg + 1 : 0);
    }
    if (option == 1 || option == 3) {
      n.style |= WS_HSCROLL;
      n.fh = n.cyhscroll + n.cycaption;
    }
    return;
  }
  if (border_fl == 1) {
    n.style = WS_CAPTION | WS_THICKFRAME;
    n.fw = 2 * n.cxframe;
    n.fh = n.cycaption + 2 * n.cyframe - GetSystemMetrics(SM_CYBORDER) - 1;
  } else if (rahmen_fl) {
    n.fw = 2 * n.cxdlg;
    n.fh = 2 * n.cydlg;
  } else {
    n.fw = 0;
    n.fh = -1;
  }
  if (wreq.listen_art == 2 && wreq.listen_zeilen) {
    n.style |= WS_VSCROLL;
    n.fw += n.cxvscroll;
  } else if (wreq.listen_art == 2) {
    n.fw += 2;
  } else {
    n.fw += n.cxvscroll; /* the column of the four scroll buttons */
  }
  if (n.cols < wreq.listen_gesamt) {
    n.style |= WS_HSCROLL;
    n.fh += n.cyhscroll - 1;
  }
}

/* The window's place on the screen from the window position (wx, wy), the
** main window and, for a window in the previous one, that window. */
void lage_berechnen(NeueEbene& n) {
  const int cw = n.cw, ch = n.ch;
  /* Horizontal position. */
  int x;
  if (n.tab) {
    int c = std::max(1, static_cast<int>(wreq.tab_spalte));
    int r = std::max(1, static_cast<int>(wreq.tab_zeile));
    wx = c;
    wy = r;
    x = n.main_x + (c - 1) * cw;
  } else {
    x = (wx - 1) * cw + n.main_x;
    if (n.vorig) x = (wx - 1) * cw + wgeo(n.L - 1)->x - zentrier_x;
  }
  if (n.tab || (border_fl != 1 && !n.liste)) {
    x += n.allowance;
  } else {
    x += n.allowance / 2;
  }
  if (wx == 2 && static_cast<int>(n.cols) == 78 && n.cols == 78.0 && !n.tab) {
    RECT cr;
    GetClientRect(haupt_hwnd, &cr);
    x = (cr.right - n.width - 2 * zentrier_x) / 2 + n.main_x + n.allowance;
  }
  if (border_fl != 1 && wx == 1 && n.cols == 80.0) x -= 1;
  if (x < 0) x = 0;

  /* Vertical position. */
  int y = n.main_y + (wy - 1) * (ch + 1) + n.titel;
  if (n.vorig) y = (wy - 1) * (ch + 1) + wgeo(n.L - 1)->y;
  if (border_fl != 1 && wy > 1) y += 2;
  n.x = x + zentrier_x;
  n.y = y;
}

/* A filling window stands below the first line without a frame; a tab
** page stands at its place in the main window or in its tab control. */
void lage_fuellend_tab(NeueEbene& n) {
  const int cw = n.cw, ch = n.ch;
  if (wreq.fuellend) {
    n.x = 0;
    n.y = ch;
    n.width = static_cast<int>(cw * n.cols);
    n.height = static_cast<int>((ch + 1) * n.rows);
    n.fw = n.fh = 0;
  } else if (n.liste && wx == 1) {
    n.x += cw / 2;
  }
  n.tab_parent = wreq.tab_eltern;
  if (!n.tab) return;
  int r = std::max(1, static_cast<int>(wreq.tab_zeile));
  if (n.tab_parent < 1) {
    n.y = n.main_y + (r - 1) * (ch + 1) + n.titel + 1;
  } else {
    /* The page's place in its control is fractional: it stands the
    ** frame's width from the control's left edge and below the tabs. */
    POINT p{__spalte_pix(std::max(1.0, wreq.tab_spalte), n.tab_parent),
            __zeile_pix(std::max(1.0, wreq.tab_zeile), n.tab_parent)};
    ClientToScreen(wlevel[n.tab_parent].hwnd, &p);
    n.x = p.x;
    n.y = p.y;
  }
  n.width = static_cast<int>(cw * n.cols);
  n.height = static_cast<int>((ch + 1) * n.rows) + 1;
}

/* The window's styles and owner: a popup of the main window, a child of
** the previous level or of the tab control, or a filling child; a child's
** place in its parent's client area (g keeps it for a window in the
** previous one). */
void stil_berechnen(NeueEbene& n, WGeo* g) {
  const int L = n.L;
  DWORD st = n.style;
  if (haupt_zustand != 0 && wfocus_fl == 1) st |= WS_VISIBLE;
  n.owner = haupt_hwnd;
  if (n.tab) {
    st |= WS_CHILD | WS_CLIPCHILDREN;
  } else if (n.vorig) {
    st |= WS_CHILD | WS_CLIPCHILDREN | WS_BORDER;
  } else {
    st |= WS_POPUP | WS_CLIPCHILDREN | WS_BORDER | WS_SYSMENU;
  }
  if (border_fl != 1 || n.vorig) {
    st &= ~WS_SYSMENU;
    if (rahmen_fl) {
      if ((st & WS_CAPTION) == WS_CAPTION) st = (st & ~WS_CAPTION) | WS_DLGFRAME;
    } else {
      st &= ~WS_BORDER;
    }
  }

  n.ex = 0;
  if (wreq.fuellend) {
    st = WS_CHILD | WS_VISIBLE;
    n.owner = L >= 1 ? wlevel[L - 1].hwnd : haupt_hwnd;
  } else if (!n.tab) {
    if (border_fl != 1 || n.vorig || n.liste || (n.option >= 1 && n.option <= 3) || wreq.listen_art == 2) {
      if (n.vorig) {
        n.owner = wlevel[L - 1].hwnd;
        POINT p{n.x, n.y};
        ScreenToClient(n.owner, &p);
        n.x = p.x;
        n.y = p.y;
        g->x = n.x;
        g->y = n.y;
      }
    } else if (wreq.groesse) {
      st |= WS_THICKFRAME;
    } else {
      n.ex = WS_EX_DLGMODALFRAME;
    }
  } else {
    HWND parent = wlevel[n.tab_parent >= 0 && n.tab_parent < kLevels ? n.tab_parent : 0].hwnd;
    POINT p{n.x, n.y};
    ScreenToClient(parent, &p);
    n.x = p.x;
    n.y = p.y;
    /* the tab control and its page are children at their place */
    st = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN;
    n.owner = parent;
  }
  n.st = st;
}

/* The scroll bars of window w: those the option asks for, or a list's:
** horizontal when it is wider than the window, the column of the four
** scroll buttons or a vertical one by the kind of list. */
void rollbalken(const NeueEbene& n, HWND w) {
  if (!n.liste) {
    if (n.option == 2 || n.option == 3) __scrollbar(w, 1, static_cast<int>(n.rows), 1, 100, 1);
    if (n.option == 1 || n.option == 3) __scrollbar(w, 0, static_cast<int>(n.cols), 1, 100, 1);
    return;
  }
  if (n.cols < wreq.listen_gesamt) {
    __scrollbar(w, 0, static_cast<int>(n.cols), 0, wreq.listen_gesamt - static_cast<int>(n.cols), 0);
  }
  if (wreq.listen_art == 1) {
    int h = (n.ch + 1) * static_cast<int>(n.rows) - 1;
    int h1 = (h / 2 + 1) / 3;
    int h2 = h / 2 - h1;
    int h3 = 2 * (h - h / 2) / 3;
    int h4 = (h - h / 2) - h3 - 2;
    RECT cr;
    GetClientRect(w, &cr);
    int bx = cr.right - n.cxvscroll;
    int top = 0;
    const int hs[4] = {h1, h2, h3, h4};
    for (int i = 0; i < 4; ++i) {
      CreateWindowExA(0, "button", "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | 0x0000000B, bx, top, n.cxvscroll,
                      hs[i], w, reinterpret_cast<HMENU>(static_cast<uintptr_t>(1196 + 4 * n.L + i)), instanz,
                      nullptr);
      top += hs[i];
    }
  } else if (wreq.listen_zeilen > 0) {
    __scrollbar(w, 1, wreq.listen_seite, 0, wreq.listen_zeilen - 1, 0);
  }
}


}  // namespace

namespace zolm {

void register_level_dump() { win::automation::dump_hooks.levels = dump_levels; }

void wneu(double rows, double cols, char* title, int option) {
  int L = wtiefe;
  if (L >= kLevels) {
    __mess_fehler(OEM("Fehler: Maximale Windowtiefe wurde überschritten."));
    return;
  }
  Level& lv = wlevel[L];
  std::memset(lv.text, 0, sizeof lv.text);
  if (L >= 1 && wlevel[L - 1].tab_control == 1 && wlevel[L - 1].hwnd) {
    DefWindowProcA(wlevel[L - 1].hwnd, WM_NCACTIVATE, FALSE, 0);
  }
  lv.ready = 0;
  lv.fester_rahmen = 0;
  lv.listen_zeilen = 0;
  lv.rand = border_fl;

  NeueEbene n;
  n.L = L;
  n.rows = rows;
  n.cols = cols;
  n.option = option;
  n.cxdlg = GetSystemMetrics(SM_CXDLGFRAME);
  n.cydlg = GetSystemMetrics(SM_CYDLGFRAME);
  n.cxframe = GetSystemMetrics(SM_CXFRAME);
  n.cyframe = GetSystemMetrics(SM_CYFRAME);
  n.cycaption = GetSystemMetrics(SM_CYCAPTION);
  n.cxvscroll = GetSystemMetrics(SM_CXVSCROLL);
  n.cyhscroll = GetSystemMetrics(SM_CYHSCROLL);
  n.liste = is_list_request();
  n.tab = wreq.tab_seite || wreq.tab_ctl;
  n.vorig = wreq.in_vorigem && L > 1;
  rahmen_masse(n);

  n.cw = font_brei;
  n.ch = font_hoe;
  n.width = static_cast<int>(n.cw * cols) + n.fw;
  n.height = static_cast<int>((n.ch + 1) * rows) + n.fh;
  WGeo* g0 = wgeo(0);
  n.main_x = g0->x;
  n.main_y = g0->y;
  n.titel = haupt_titelhoehe();
  n.allowance = gr_nothickframe ? n.cxdlg : n.cxframe;
  lage_berechnen(n);
  lage_fuellend_tab(n);

  WGeo* g = wgeo(L);
  *g = WGeo{n.x,  n.y,  cols, n.fw,          rows,    n.fh,           n.main_x + zentrier_x, n.main_y,
            n.cw, n.ch, n.vorig ? 1 : 0, n.titel, wreq.listen_art, wreq.tab_spalte, wreq.tab_zeile};

  /* The caption in the Windows character set, on a copy (the title may be a
  ** constant of the program). */
  char titel_ansi[512] = {};
  if (title) {
    std::strncpy(titel_ansi, title, sizeof titel_ansi - 1);
    win::OemToCharA(titel_ansi, titel_ansi);
  }
  stil_berechnen(n, g);
  lv.tab_control = wreq.tab_seite ? 1 : 0;
  lv.tab_eltern = wreq.tab_ctl ? n.tab_parent : 0;
  mirror_tab_control(L);

  HWND w = CreateWindowExA(n.ex, "zolm_wnd", titel_ansi, n.st, n.x, n.y, n.width, n.height, n.owner, nullptr,
                           instanz, nullptr);
  lv.hwnd = w;

  if (n.liste || wreq.fuellend) lv.fester_rahmen = 1;
  if (wreq.listen_art == 2) lv.listen_seite = wreq.listen_seite;
  if (w && lv.fester_rahmen == 0) {
    RECT wr, cr;
    GetWindowRect(w, &wr);
    GetClientRect(w, &cr);
    g->rahmen_b = (wr.right - wr.left) - cr.right;
    g->rahmen_h = (wr.bottom - wr.top) - cr.bottom;
  }
  if (w) rollbalken(n, w);
  lv.listen_zeilen = wreq.listen_zeilen;
  lv.listen_gesamt = wreq.listen_gesamt;
  lv.rahmen3d = wreq.rahmen3d;
  int in_vorigem = wreq.in_vorigem;
  wreq = WindowRequests{};
  wreq.in_vorigem = in_vorigem;

  if (w && haupt_zustand != 0) {
    if (wfocus_fl == 1) {
      ShowWindow(w, SW_SHOW);
      __wfokus(L);
    } else {
      ShowWindow(w, SW_SHOWNA);
    }
  }
  lv.hintergrund[0] = lv.hintergrund[1] = lv.hintergrund[2] = -1;
  __pump();
  lv.ready = 1;
  if (w) __caret_an(w);
}

int wschliessen() {
  int L = wtiefe;
  if (L < 1 || L >= kLevels) return 0;
  Level& lv = wlevel[L];
  int parent = lv.eltern;
  HWND w = lv.hwnd;
  closing_level = 1;
  __pump();
  __wliste_entfernen(w);
  __wmenue(1);
  if (w) graphics_services.charts_free_window(w);
  mask_services.boxen_frei_ebene(L);
  if (lv.pinsel) {
    DeleteObject(lv.pinsel);
    lv.pinsel = nullptr;
  }
  if (lv.spezial == 1 || lv.spezial == 2) {
    zliste_frei(L);
    if (w) DestroyWindow(w);
    lv.maske = nullptr;
    lv.hwnd = nullptr;
    lv.ready = 0;
    lv.spezial = 0;
    --wtiefe;
    mask_services.dialoge_frei();
    wnachschieben(L);
    closing_level = 0;
    return 1;
  }
  lv.ready = 0;
  mask_services.ctl_loeschen(L);
  if (w) {
    graphics_services.grobj_remove_window(w);
    __progress_forget(w);
  }
  --wtiefe;
  if (w) DestroyWindow(w);
  if (lv.maske) mask_services.fles_frei(lv.maske);
  zliste_frei(L);
  WGeo* geo = lv.geo;
  lv = Level{};
  lv.geo = geo;
  win_windowcall[L] = 0;
  wnachschieben(L);
  if (!closing_all && app_aktiv) __wfokus(wtiefe);
  __tast_maus_weg();
  for (int l = 1; l <= top_level() && l < kLevels; ++l) {
    if (wlevel[l].tab_control == 2 && wlevel[l].tab_eltern == L) {
      __tast_ein(e_home->p);
      break;
    }
  }
  closing_level = 0;
  __win_activate(parent <= top_level() ? parent : wtiefe);
  return 1;
}

void wnachschieben(int closed) {
  if (wq_tiefe > 0 && closed < wq_tiefe) {
    int old_wq = wq_tiefe;
    /* Every column of the table moves down one slot above the closed level;
    ** the freed slot (with its geometry record) goes to the top. */
    std::rotate(&wlevel[closed], &wlevel[closed + 1], &wlevel[old_wq + 1]);
    for (int l = closed; l <= old_wq; ++l) {
      mirror_tab_control(l);
      zliste_ebene(l);
    }
    --wq_tiefe;
    if (wtiefe == 0) {
      wtiefe = old_wq - 1;
      wq_tiefe = 0;
    }
  }
  reactivate_mask(wtiefe);
  tast_pseudo(9);
}

}  // namespace zolm

extern "C" {

int wtiefe = 0;
int wq_tiefe = 0;
int windmax = kLevels - 1;
int wy = 0;
int wx = 0;
int windowpos_fl = 1;
int border_fl = 1;
int win_standard = 1;
int window_fl = 1;
int wfocus_fl = 1;
int akt_zeilen = 24;
int akt_spalten = 80;

int __wneu(double rows, double cols, char* title, int option) {
  wneu(rows, cols, title, option);
  return 1;
}

int __wschliessen(void) { return wschliessen(); }

int __window(int kind, int number, double rows, double cols, int colour, int attr, char* title,
             int option) {
  if (!window_fl) {
    __curs(1, 1, 0);
    __wfarb(colour);
    return 1;
  }
  if (wq_tiefe > 0) __wret();

  const bool liste = is_list_request();
  const int main_rows = haupt_zeilen, main_cols = haupt_spalten;
  const int given_y = wy, given_x = wx;
  bool centred_y = false, centred_x = false;
  if (!windowpos_fl || wy == 0) {
    wy = static_cast<int>((main_rows - rows) / 2 + 1);
    centred_y = true;
  }
  if (!windowpos_fl || wx == 0) {
    wx = static_cast<int>((main_cols - cols) / 2 + 1);
    centred_x = true;
  }
  if (border_fl == 1 && centred_y) --wy;
  if (centred_x && liste) --wx;

  if (wx < 1) wx = 1;
  if (rows < 0) rows = 1;
  if (cols < 0) cols = 1;
  if (wy < 1) wy = 1;
  if (wx > main_cols) wx = main_cols;
  if (wy > main_rows) wy = main_rows;
  if (wy + rows - 1 > main_rows) rows = main_rows - wy + 1;

  if (wtiefe >= windmax || wtiefe + 1 >= kLevels) {
    __bell();
    if (wtiefe + 1 >= kLevels) {
      __mess_fehler(OEM("Fehler: Maximale Windowtiefe wurde überschritten."));
      return 0;
    }
    __mess(OEM("Maximale Windowtiefe wurde überschritten."));
    int k;
    do {
      k = __wait_key();
    } while (k >= key::kPseudo);
    return 0;
  }

  if (!liste && !wreq.fuellend) {
    int sy = wy, sx = wx;
    __pump();
    wy = sy;
    wx = sx;
    if (wq_tiefe > 0) __wret();
  }

  const int parent = wtiefe;
  const int L = wtiefe + 1;
  wtiefe = L;
  Level& lv = wlevel[L];
  WGeo* geo = lv.geo;
  zliste_frei(L);
  lv = Level{};
  lv.geo = geo;
  zliste_anlegen(L);
  lv.eltern = parent;
  lv.tab_control = wreq.tab_seite ? 1 : 0;
  lv.groesse = wreq.groesse;
  lv.art = kind;
  lv.links = wx;
  lv.oben = wy;
  lv.farbe = (colour & 15) + 16 * win_standard;
  lv.zeilen = static_cast<int>(rows);
  lv.spalten = static_cast<int>(cols);
  akt_spalten = lv.spalten;
  akt_zeilen = lv.zeilen;
  mirror_program_arrays(L, given_x, given_y);

  double eff = cols;
  if (wreq.listen_zeilen >= 1) {
    if (gr_mainsize_x - 1 <= cols + wx) eff = gr_mainsize_x - wx - 2;
  } else if (!wreq.tab_ctl && cols + wx > main_cols + 1) {
    eff = main_cols - wx + 1;
  }
  lv.spalten_eff = static_cast<int>(eff);

  const bool fuellend = wreq.fuellend;
  wneu(rows, eff, title, option);
  __wfarb(colour);
  tz.font = 1;
  /* A list window or filling child is cleared as well while the style of
  ** selection lists (gr_selectstyle) is 1 or 9. */
  if (!lv.rahmen3d && (!(liste || fuellend) || zo_select_style == 1 || zo_select_style == 9)) __cls();
  __curs(1, 1, 0);
  __wfarb(colour);
  return 1;
}

int __wclose(int restore) {
  if (wtiefe < 1) return 0;
  if (zolm::event_bound(483)) gfunkma[483](gfunknr[483]);
  wschliessen();
  level_restore_position(wtiefe);
  return 1;
}

int __wclear(void) {
  closing_all = 1;
  for (;;) {
    if (wq_tiefe > 0) {
      wtiefe = wq_tiefe;
      wq_tiefe = 0;
    }
    if (wtiefe == 0) break;
    __wclose(1);
  }
  closing_all = 0;
  if (app_aktiv && haupt_hwnd) SetFocus(haupt_hwnd);
  return 1;
}

int __set_wdepth(int n) {
  if (wtiefe == 0) return 0;
  wechsel_fl = 1;
  if (wq_tiefe == 0) wq_tiefe = wtiefe;
  if (n > 0 && n < wtiefe) {
    wtiefe -= n;
    level_restore_position(wtiefe);
  } else {
    wtiefe = 0;
  }
  if (wlevel[wtiefe].maske) mask_services.fles_holen(wlevel[wtiefe].maske);
  if (wfocus_fl == 1 && app_aktiv) __wfokus(wtiefe);
  tast_pseudo(9);
  Level& q = wlevel[wq_tiefe];
  if (q.hwnd && q.tab_control == 0 && q.eingabe_art == 0 && !q.maske && !q.weitere_marke) {
    EnableWindow(q.hwnd, FALSE);
  }
  wechsel_fl = 0;
  return 1;
}

int __wret(void) {
  if (wq_tiefe <= 0) return 1;
  wtiefe = wq_tiefe;
  wq_tiefe = 0;
  level_restore_position(wtiefe);
  reactivate_mask(wtiefe);
  if (wlevel[wtiefe].hwnd) EnableWindow(wlevel[wtiefe].hwnd, TRUE);
  __pump();
  if (app_aktiv) __wfokus(wtiefe);
  return 1;
}

int __vollbild(void) {
  akt_zeilen = haupt_zeilen;
  akt_spalten = haupt_spalten;
  return 1;
}

}  // extern "C"
