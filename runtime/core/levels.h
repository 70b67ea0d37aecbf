/*
** The window level table (internal interface).
**
** Level 0 is the main window; every WINDOW statement, mask window,
** selection list and browse table opens one level deeper as a window of
** class "zolm_wnd" over the main text grid. The table is one record per
** level 0..63; `wtiefe` is the current level, `wq_tiefe` the level that was
** current when SET_WDEPTH redirected output (0 = no redirection).
**
** Guarantees:
**   - A level's record is valid from WINDOW until the level is closed; its
**     `ready` flag is 0 while its window is being created (window procedures
**     then leave the level alone).
**   - The geometry record of a level exists from its creation on and is
**     never freed while the program runs.
*/
#pragma once

#include "platform/user.h"
#include "zolm.h"

struct fles_felder;

namespace zolm {

constexpr int kLevels = 64;

struct ZListe; /* the drawing list of a level (core/drawlist.h) */

/* Geometry of a level, in the order the window code fills it. */
struct WGeo {
  int x = 0, y = 0;          /* window on the screen */
  double spalten = 0;        /* columns */
  int rahmen_b = 0;          /* frame width: window width - client width */
  double zeilen = 0;         /* rows */
  int rahmen_h = 0;          /* frame height */
  int haupt_x = 0;           /* main window left + centring offset */
  int haupt_y = 0;           /* main window top */
  int font_b = 0, font_h = 0; /* cell width and height */
  int in_vorigem = 0;        /* inside the previous window */
  int titel_h = 0;           /* caption height of the main window */
  int listen_art = 0;        /* list-window kind */
  double seite_sp = 0, seite_ze = 0; /* page column and row of a tab page */
};

struct Level {
  win::HWND hwnd = nullptr;
  int eltern = 0;            /* parent level (current at WINDOW) */
  int art = 0;               /* WINDOW kind: 0 statement window, 1 mask window */
  int oben = 1, links = 1;   /* top row, left column in the main grid */
  int zeilen = 0, spalten = 0;
  int spalten_eff = 0;       /* effective columns (list windows) */
  int farbe = 0;             /* colour pair (low 4 bits) + 16 * standard colour */
  int rand = 1;              /* border_fl at creation */
  int tab_control = 0;       /* 0 ordinary, 1 tab page, 2 the tab control */
  int tab_eltern = 0;        /* tab control: the level that holds it */
  int groesse = 0;           /* resizable request at creation */
  int spezial = 0;           /* 0 normal, 1 and 2 resource dialogs, 3 ignores activation */
  int wcall = 0;             /* window-call mark */
  int fester_rahmen = 0;     /* 1 list windows and filling children, 2 lower list window */
  int listen_zeilen = 0;     /* list line count */
  int listen_seite = 0;      /* page size of a list of kind 2 */
  int listen_gesamt = 0;     /* total columns of the list */
  int eingabe_art = 0;       /* input kind: 1 window call, 4 browse, 5 selection list, -1 switching */
  int weitere_marke = 0;     /* further mark set by other code (keeps the level switchable) */
  int ready = 0;
  fles_felder* maske = nullptr;   /* mask-run state of the mask at this level */
  int (*tasten_handler)(int) = nullptr; /* key handler of browse tables and selection lists */
  win::HWND unteres = nullptr;    /* lower window of a two-window list (upper level) */
  WGeo* geo = nullptr;
  char text[257] = {};       /* caret text */
  int hintergrund[3] = {-1, -1, -1};
  int rahmen3d = 0;          /* three-dimensional frame colours requested */
  /* Caret and pointer state of the level (window output services). */
  double caret_zeile = 1, caret_spalte = 1;
  int caret_modus = 0, caret_pos = 0, caret_datum = 0, caret_gewuenscht = 0;
  int zeiger = 1;            /* pointer state: 0 working, 1 waiting for input, 4 drag */
  win::HBRUSH pinsel = nullptr;
  ZListe* zliste = nullptr;  /* drawing list (owned; freed when the level closes) */
};

extern Level wlevel[kLevels];

/* The level shows a resource dialog (its keys and clicks are the dialog's). */
inline bool resource_dialog(int level) { return wlevel[level].spezial == 1 || wlevel[level].spezial == 2; }
inline bool resource_dialog() { return resource_dialog(::wtiefe); }

/* Requests that list, tab and dialog code set just before WINDOW. */
struct WindowRequests {
  int listen_art = 0;        /* 0, 1 (four scroll buttons), 2 (vertical scroll bar) */
  int listen_zeilen = 0;     /* line count */
  int listen_seite = 0;      /* page size */
  int listen_gesamt = 0;     /* total columns of the list */
  int fuellend = 0;          /* filling child */
  int groesse = 0;           /* resizable */
  int rahmen3d = 0;          /* three-dimensional frame colours of message boxes */
  int tab_seite = 0;         /* tab-page request */
  int tab_ctl = 0;           /* tab-control request */
  int tab_eltern = 0;        /* parent level of the tab request */
  double tab_spalte = 0, tab_zeile = 0;
  int in_vorigem = 0;        /* inside the previous window (configuration dialog) */
};
extern WindowRequests wreq;

extern int rahmen_fl;        /* frame switch: borderless windows get a dialog frame */
extern int closing_all;      /* set while WCLEAR closes every level */
extern int closing_level;    /* set while a level is being closed */
extern int wechsel_fl;       /* set while SET_WDEPTH switches levels */

/* The geometry record of a level, allocated on first use. */
WGeo* wgeo(int level);
/* The level whose window (or lower list window) is w, searching 1..top;
** -1 when none. */
int level_of_window(win::HWND w);
/* The highest level in use: wq_tiefe when a redirection is active, else wtiefe. */
int top_level();
/* Creating and closing the current level's window. */
void wneu(double rows, double columns, char* title, int option);
int wschliessen();
/* Moves the levels above `closed` down one slot (redirection). */
void wnachschieben(int closed);
/* Registers the automation dump of the window levels (once). */
void register_level_dump();
/* Registers the levels' places and characters with the window system's
** text view (the terminal display; textcells.cpp). */
void textzellen_anmelden();
/* Restores wx, wy, colour, akt_zeilen, akt_spalten from a level. */
void level_restore_position(int level);

}  // namespace zolm
