/*
** Shared state of the run time's windows (internal interface).
**
** The main window (level 0, class "zolm_" + program name) is the hub of the
** run time: other code posts it the run time's own messages (1274..1512)
** for work that must not run inside the code that noticed it, and every
** run-time timer is a timer of the main window. The sub-windows (class
** "zolm_wnd") share the input translation. This header holds the process
** state that start-up creates and the window procedures keep.
**
** Guarantees:
**   - The window procedures do nothing while `window_ready` is 0.
**   - Message numbers and timer ids are fixed (see the enums below).
*/
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/user.h"

namespace zolm {

/* The run time's own window messages, all posted to the main window. */
enum : win::UINT {
  MSG_WERT = 1274,        /* file dialog value slot */
  MSG_FOKUSRAHMEN = 1324, /* draw or erase a control's focus frame */
  MSG_FOKUS = 1325,       /* focus request: window wParam of level lParam */
  MSG_AKT_WEG = 1326,     /* clear the activation-pending flag */
  MSG_FOKUS_NEU = 1328,   /* re-apply the focus state of level wParam */
  MSG_LAYOUT = 1329,      /* re-lay out the controls of levels wParam..lParam */
  MSG_DIALOGFENSTER = 1330, /* a dialog takes the current level's place */
  MSG_MAXIMIEREN = 1331,
  MSG_NACHRICHT = 1332,   /* a program message arrived */
  MSG_HANDLER = 1333,     /* deferred control handler, then focus back */
  MSG_AKTIVIEREN = 1334,  /* activate window wParam of level lParam */
  MSG_LISTENGROESSE = 1335,
  MSG_KONFIG = 1336,      /* the configuration dialog */
  MSG_EDITSEL = 1337,
  MSG_PAINT_EVENT = 1338, /* event 197 for level wParam */
  MSG_EREIGNIS = 1339,    /* run event wParam */
  MSG_MAUS = 1340,        /* mouse record: event 199 */
  MSG_SIZE_EVENT = 1341,  /* event 220 */
  MSG_HOOK_A = 1342,
  MSG_ACTIVATEAPP = 1343, /* event 222 */
  MSG_LAYOUT_HOOK = 1344,
  MSG_BEFEHL_HOOK = 1345,
  MSG_HOOK_B = 1346,
  MSG_BEFEHL_HOOK2 = 1347,
  MSG_TRAY = 1349,        /* tray icon callback: event 479 */
  MSG_FOKUSBEFEHL = 1350, /* focus command of the focused control */
  MSG_WECKEN = 1351,      /* wake-up of timer 8 */
  MSG_ALT_ZEICHEN = 1352, /* an Alt character from a control's keyboard hook */
  MSG_KLICKBEFEHL = 1353, /* a control was clicked */
  MSG_STATUS_POS = 1354,
  MSG_WDEPTH_EVENT = 1355, /* event 491 */
  MSG_ZENTRIEREN = 1356,
  MSG_RMOUSE = 1406,      /* event 182 */
  MSG_HANDLER2 = 1423,    /* deferred handler without giving the focus back */
  MSG_USER = 1424,        /* user message of other programs: event 493 */
  MSG_RBUTTONUP = 1512,   /* event 488 */
};

/* Timers of the main window. */
enum : unsigned {
  TIMER_BLINK = 1, TIMER_ENDE = 2, TIMER_USER1 = 3, TIMER_HOOK = 4, TIMER_W = 5,
  TIMER_WARTEZEIGER = 6, TIMER_LEBENSZEICHEN = 7, TIMER_WECKEN = 8,
  TIMER_USER2 = 9, TIMER_USER5 = 12, TIMER_ANIMATION = 20, TIMER_ANIMATION_LAST = 35,
};

/* Notification codes of the run time beside the Windows ones. */
constexpr unsigned NOTIFY_FOKUS = 0x998;
constexpr unsigned NOTIFY_KLICK = 0x999;

/* System menu entries. */
constexpr unsigned SYSMENU_KONFIG = 1801;

/* ---------------------------------------------------------------- process state */

extern win::HINSTANCE instanz;
extern char modulname[128];
extern win::HWND haupt_hwnd;
extern int haupt_zustand;        /* 0 minimised, 1 normal, 2 maximised */
extern int window_ready;         /* the main window exists (set before ZolmMain) */
extern int window_ready2;
extern win::RECT taskbar;        /* task-bar rectangle, all 0 when none */
extern int pixel_x_rest, pixel_y_rest; /* restored window size */
extern int logpixelsy;
extern int rahmen_x, rahmen_y;   /* frame thickness of the main window */
extern int os_nt, os_major, os_minor;
extern int checkmark_breite;
extern win::HMENU haupt_menue, system_menue;
extern win::UINT taskbar_created_msg;
extern int haupt_zeilen, haupt_spalten;     /* main grid */
extern int start_zeilen, start_spalten;     /* main grid at start */
extern int max_start;            /* started maximised */
extern int zentrier_x;           /* horizontal centring offset of the grid */
extern int scroll_x, scroll_y;   /* scroll offsets of the virtual screen */
extern int virtueller_schirm;    /* the main grid has a fixed size (scroll bars) */
extern int leiste_hoehe;         /* button bar height */
extern int status_hoehe;         /* status line height */

/* ---------------------------------------------------------------- input and focus flags */

extern int app_aktiv;            /* the program is the active application */
extern int menue_offen;
extern int system_bereich;
extern int rahmen_klick;
extern int titel_klick;
extern int aktivierung_offen;
extern int system_taste;
extern int zeiger_auf_control;
extern int bibliothek_taste;
extern int kind_warten;          /* a started program is awaited */
extern int datei_dialog_offen;   /* a common file dialog is open (bar clicks beep) */
extern int alt_unten;
extern int schliessen_fl;        /* the close box ends the program (default on) */
extern int aktivierung_fl;       /* re-activate the current level after activation (default on) */
extern int control_fl;           /* control switch (default on) */
extern int scrollknopf_zaehler;  /* pressed owner-drawn scroll buttons */
extern win::HWND zeiger_fenster; /* window under the pointer at the last WM_SETCURSOR */
extern int zeiger_hittest;
extern int geklickte_ebene;      /* clicked level: 0 main window, -1 none */
extern int maus_pixel_x, maus_pixel_y;

/* ---------------------------------------------------------------- window procedures */

win::LRESULT wproc_haupt(win::HWND w, win::UINT m, win::WPARAM wp, win::LPARAM lp);
win::LRESULT wproc_fenster(win::HWND w, win::UINT m, win::WPARAM wp, win::LPARAM lp);
win::LRESULT wproc_status(win::HWND w, win::UINT m, win::WPARAM wp, win::LPARAM lp);

/* Input translation shared by both procedures. */
int wm_taste(win::HWND w, int vk, win::LPARAM lp, int from_sub);
int wm_maus(win::HWND w, win::WPARAM wp, win::LPARAM lp, int type);
int maus_links_ab(int from_sub, win::HWND w, win::WPARAM wp, win::LPARAM lp);
int maus_links_auf(int from_sub, win::HWND w, win::WPARAM wp, win::LPARAM lp);
int maus_rechts_ab(int from_sub, win::HWND w, win::WPARAM wp, win::LPARAM lp);
int maus_rechts_auf(win::HWND w);
/* The mouse messages (WM_MOUSEMOVE, the button presses and releases,
** WM_PARENTNOTIFY) of both procedures; from_sub is 1 for a sub-window.
** False for other messages. */
bool maus_nachricht(win::HWND w, win::UINT m, win::WPARAM wp, win::LPARAM lp, int from_sub);
int wm_befehl(win::HWND w, win::WPARAM wp, win::LPARAM lp, int type);
int zeiger_setzen(win::HWND w, win::WPARAM wp, win::LPARAM lp, int from_sub);
/* The keyboard messages (WM_KEYDOWN .. WM_SYSCHAR) of both procedures;
** from_sub is 1 for a sub-window. */
win::LRESULT tastatur_nachricht(win::HWND w, win::UINT m, win::WPARAM wp, win::LPARAM lp, int from_sub);
int rechtsklick_regel();
/* The colour questions of controls and the scroll events of scroll-bar
** controls, for both procedures: true when answered (*r the result). */
bool control_nachricht(win::HWND w, win::UINT m, win::WPARAM wp, win::LPARAM lp, win::LRESULT* r);
void listen_scroll(win::HWND w, win::UINT m, win::WPARAM wp, int level);
void liste_einrasten(win::HWND w, win::WINDOWPOS* p);
void fenster_abbau();

/* Deferred handler block of messages 1333 and 1423 (allocated by the
** poster, freed by the main window). */
struct HandlerBlock {
  int (*handler)(int);
  int art;                   /* notification kind */
  int detail;                /* notification detail */
  int ebene;                 /* window level */
  int position;              /* field position */
};

/* Mouse record of message 1340. */
struct MausSatz {
  int spalte, zeile;
  double spalte_r, zeile_r;
  int pixel_x, pixel_y;
  int ebene;
  int links, rechts;
  int detail;
  double haupt_spalte, haupt_zeile;
};

/* The last drop record (WM_COPYDATA kind 2) and where it was dropped. */
struct DropDaten {
  int y = 0, x = 0;
  int wert1 = 0, wert2 = 0;
  std::string text;
  int zeile = 0, pixel_x = 0;
};
extern DropDaten drop_daten;

/* The path of the left button since its last press, for the field
** editor's drag and marking (it reads the path when it takes the click,
** after the messages of the press are gone): per point the cell of the
** pressed level, the pixel column and the window under the pointer. */
struct MausPunkt {
  int zeile = 0, spalte = 0, pixel_x = 0;
  win::HWND fenster = nullptr;
};
struct MausSpur {
  std::vector<MausPunkt> punkte;
  bool losgelassen = true;
};
extern MausSpur maus_spur;

/* The field editor asks for a re-display when its level becomes active. */
extern int anzeige_anfordern;
extern unsigned lebenszeichen_intervall;
/* Sets the timer of the server's keep-alive on the main window every ms
** milliseconds. It brings no input: a headless run that only waits on it
** still ends by the end-of-input rule. */
void lebenszeichen_stellen(win::HWND w, unsigned ms);

/* Size and position of the grid after a move or resize of the main window. */
void hauptfenster_raster(int width, int height, int x, int y);
/* The main window's own cells: those of the size it started with, the user
** gave it or a program set in pixels. GR_MAINSIZE without a pixel size
** fits the window from them, shrinking them only while the window would
** not fit the screen; so a grid enlarged for a while (as the mask
** designer's) does not leave the window smaller when the grid of before
** comes back. eigene_zellen_merken takes the current cells as the own
** ones, unless GR_MAINSIZE is moving the window to a fitted size
** (placement.cpp). */
extern int eigen_font_brei, eigen_font_hoe;
void eigene_zellen_merken();
void hauptfenster_max();
/* Shows w in a show mode of GR_SHOWWINDOW (progmsg.cpp). */
void fenster_zeigen(win::HWND w, int mode);
/* The program ends: a test aid that traced it is told (progmsg.cpp). */
void testhilfe_ende();
/* Notes the program of the system that started this one (progmsg.cpp). */
void starter_merken();
void systemfarben();
void whintergrund_weg(win::HWND w);
int drop_empfang(win::HWND w, win::WPARAM wp, const win::COPYDATASTRUCT* cd);

/* Start-up: everything before the program's main routine (the main
** window shown, the program ready), then that routine (ZolmMain) with the
** module file name and the command line. gr_stat_fl is the program's
** status-line switch (__gr_stat_fl; null when it has none). fenster_starten
** is the part before the main routine (0 when the program cannot start,
** which is said); __init runs it for a character-mode program, whose main
** routine is its own main. */
int fenster_starten(const char* module, const char* command_line, int (*gr_stat_fl)());
int zolm_winmain(const char* module, const char* command_line, int (*zolm_main)(char*, char*),
                 int (*gr_stat_fl)());
/* The core's part of __init (the entry's __init registers the layers
** first). */
int laufzeit_init();

/* The caption height of the main window as the level code uses it: the
** distance from the window's top to the top of the text grid. */
int haupt_titelhoehe();

}  // namespace zolm

extern "C" int __cb_taste(char* ch);
