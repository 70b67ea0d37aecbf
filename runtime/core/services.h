/*
** Services of the core's parts that start-up, the window levels, the key
** wait and the window procedures call (internal interface).
**
** Each routine keeps the name and arguments that its own part of the core
** gives it and is defined in that part's file (text screen, painting,
** status line, menus, configuration file, button bar, window output,
** activation, program messages, the text caret). The layers above the core
** serve it only through the tables of core/registry.h.
*/
#pragma once

#include <string>
#include <vector>

#include "core/registry.h"
#include "platform/user.h"
#include "zolm.h"

struct fles_felder;
namespace win::textview {
class Canvas;
}

extern "C" {

/* ---------------------------------------------------------------- text screen */
int __curs(int row, int col, int visibility);
int __scrn(int mode);
int __cls(void);
int __wfarb(int n);
int __set_farbe(int fg, int bg);
int __textcolor(int n, int r, int g, int b);

/* ---------------------------------------------------------------- painting, fonts */
/* Painting a level, the fonts and the window output: core/textscreen.h. */
int __wmalen(win::HWND w, win::HDC dc, int level, const win::RECT* update);
int __fonts_anlegen(int height, int width, int mode);
int __fontmass(int n);

/* ---------------------------------------------------------------- status line */
int __stat_mess(const char* text);
int __status_pos(void);
int __stat_zeichnen(win::HDC dc); /* draws what changed into the status window's context */

/* ---------------------------------------------------------------- menus */
int __menue_bau(int menu);
int __menue_neu(void);

/* ---------------------------------------------------------------- configuration file */
int __ini_lesen(int mode);
int __ini_schreiben(void);
extern int gr_fontheight;       /* configured font height; > 0: fixed grid with scroll bars */
extern int fontbrei_ini, fonthoe_ini; /* configured cell size, 0 = from the window */
/* The field font number (fonts) and the print preview's zoom in percent
** (config.cpp keeps the zoom with its start value 100). */
extern int gr_fieldfont, vorschau_zoom;

/* ---------------------------------------------------------------- button bar */
/* Loads an icon by name ("@" + a built-in name such as "F1.ICO", or an
** .ico file of the program); slot 1..24 records its built-in flag (0: no
** slot). Null when none is found. */
void* __icon_laden(const char* name, int slot);
int __anzeig_icons(int mode);
int __tast_tip(int slot, const char* text); /* popup label of a slot; empty text hides it */
int __maus_in_leiste(int x, int y);
int __leiste_druck(int x, int y);      /* 1 when the bar takes a press */
int __leiste_loslassen(int x, int y);  /* 1 when the bar takes a release */
int __leiste_bewegung(int x, int y, int button_down); /* hover and press tracking */
int __leiste_hover_weg(void);          /* the pointer left the bar or the program */
/* Draws the group separators and every button that meets the update
** rectangle (client coordinates of the main window) onto the bar strip
** that the painter of level 0 has filled. */
int __leiste_malen(win::HDC dc, const win::RECT* update);
int __fkey_x(int slot);  /* left edge of a button (client pixels, no scroll offsets) */
int __fkey_gaps(void);   /* total width of the gaps between the buttons */

/* ---------------------------------------------------------------- screen statements */
int __gr_header(char* text);
/* Progress bars (WORKINGLINE) of a window: drawn, forgotten when it is
** cleared or closed, drawn again after it was painted. */
int __progress(int row, int col, int width, int percent, int pair1, int pair2);
int __progress_draw(win::HWND w, int level, int style, int row, int col, int width, int percent, int pair1,
                    int pair2);
int __progress_forget(win::HWND w);
int __progress_repaint(win::HWND w);
/* XOR drag rectangles, the mouse pointer and buttons, the dot grid. */
int __drag_rect(int row1, int col1, int row2, int col2);
int __drag_rect_real(double top, double left, double bottom, double right);
int __drag_rect_pixel(win::HWND w, int top, int left, int bottom, int right);
int __win_mouse_set(double row, double col);
int __mouse_buttons(void);
int __raster_punkte(double row_step, double col_step, int size, int r, int g, int b);
void __center_window(win::HWND w, int* x, int* y);

/* ---------------------------------------------------------------- window output */
int win_mauszeiger(int kind);
int __caret_wieder(void);
int __caret_pos(double row, double col, int show, int textmode, const char* text, int pos,
                int date);
int __scrollbar(win::HWND w, int bar, int page, int minimum, int count, int position);
int __pinsel_frei(void);

/* ---------------------------------------------------------------- activation */
int __wakt_hwnd(win::HWND w, int mode);
int __win_activate(int level);
int __wakt_post(int level);
int __wfokus(int level);
int __wrahmen_aktiv(int level);
int __wrahmen_inaktiv(int level);
int __wmenue(int extra);
int __wliste_groesse(win::HWND w);
int __wliste_entfernen(win::HWND w);
/* Enters the window of a level opened by WINDOWCALL, a selection list or a
** browse table into the window list (while it holds fewer than 9; tab
** pages, tab controls and child windows stay out): 1 when it entered, and
** the caller then rebuilds the system-menu items (__wmenue(0)). */
int __wliste_anfuegen(win::HWND w);
win::HWND __wliste_fenster(int i); /* window of item i (1..9) of the window list */

/* ---------------------------------------------------------------- program messages, task bar */
int __lade_environment(char* command);
int __nachricht_ein(win::WPARAM wp, const win::COPYDATASTRUCT* cd);
int __nachricht_an(win::WPARAM wp, win::LPARAM lp);
int __taskbaraddicon_alle(void);
int __taskbardelicon_alle(void);
int __sende_daten(win::HWND target, const char* text, int y, int x, int value1, int value2);
int __starte(const char* command, int interpreter);
int __starte_exe(const char* command);
int __proc_start(const char* line, int show);
int __proc_active(int pid);
/* The exit status of the program that __starte started last and waited
** for (its exit code, or 128 + the signal that ended it); -1 while none
** has ended under a wait of __starte since it was started. */
int __starte_status(void);

/* ---------------------------------------------------------------- common dialogs, print callbacks */
int __winhelp_ende(void);
int __cb_rect(int level, win::RECT* r);
int __cb_font(int kind, win::HFONT* font, int* font_number, int* standard, const win::COLORREF** table,
              int* hilite, int* quality);
int __pos_pix(int kind, double position, int relative);
int __cb_farbe(int flag, int value1, int value2);
int __unhook(void);

/* ---------------------------------------------------------------- text caret, print callbacks */
int __caret_an(win::HWND w);
int __caret_aus(void);
int __ist_minimiert(void);
int __ist_maximiert(void);
int __titelhoehe(void);
int DRUCK_RUECKRUF(void* f1, void* f2, void* f3, void* f4, void* f5, void* f6, void* f7,
                   void* f8, void* f9, void* f10, void* f11, void* f12, void* f13, int ansi,
                   int charset, void* f16, void* f17, void* f18);

}  // extern "C"

namespace zolm {

/* Starts the program argv[0] (a path, or a name looked up in PATH) with
** the arguments argv[1..], without a command interpreter and without
** waiting; it is reaped when it ends. 0 and its process id, or the error
** number. */
int programm_starten(const std::vector<std::string>& argv, int* pid);
/* The process that sent the program message that event 192 is handling
** now (the window layer's channel checked its user); 0 outside the event
** or when the sender is not known. */
int nachricht_absender();
/* Whether the program programm_starten started as pid still runs. */
bool programm_laeuft(int pid);

/* Status line: its height in status_hoehe again (after the cell height
** changed); its routines in the message table (start-up); its state in the
** automation dump. */
void status_hoehe_neu();
void statuszeile_anmelden();
void status_dump(std::string& out);
/* The normal mouse pointer that the program named (GR_NORMALCURSOR), in
** the automation dump when it is not the standard one. */
void zeiger_dump(std::string& out);
/* The status line as text (the terminal): its message from the left, its
** panes from the right. */
void status_text(win::textview::Canvas& c);
/* The window procedure of class "status_wnd". */
win::LRESULT wproc_status(win::HWND w, win::UINT m, win::WPARAM wp, win::LPARAM lp);

/* Menus: a menu bar or pop-up menu is active (key accelerators apply). */
bool menue_aktiv();
/* The Windows menu of menu 0 (the menu bar, or its placeholder of one
** empty item with id 100 while the program has none) or 1 (the pop-up). */
win::HMENU menue_handle(int menu);
/* The placeholder switch (initially 1): the main window keeps a menu
** bar's height while menu 0 is not shown. */
extern int menue_platzhalter_fl;
/* The window layer's menu calls that the menus use (tests put failing
** ones in to reach the build errors). */
struct MenueApi {
  win::HMENU (*create_bar)();
  win::HMENU (*create_popup)();
  win::BOOL (*append)(win::HMENU m, win::UINT flags, win::UINT_PTR item, win::LPCSTR text);
  win::BOOL (*destroy)(win::HMENU m);
  win::BOOL (*set)(win::HWND w, win::HMENU m);
  win::BOOL (*track)(win::HMENU m, win::UINT flags, int x, int y, int reserved, win::HWND owner,
                     const win::RECT* r);
};
extern MenueApi menue_api;
/* Both menus and the dispatcher back to the state at program start (tests). */
void menues_zuruecksetzen();
/* Colour setting n (1..22) as red, green, blue (-1: not set). */
void farbeinstellung(int n, int rgb[3]);
/* Gradient setting 21 (main window) or 22 (sub-windows) as set by
** __textcolor2: red1, green1, blue1, red2, green2, blue2, mode. */
void verlauf_einstellung(int n, int v[7]);
/* The look number of the configuration dialog. */
int aktueller_look();
/* Control accelerators (screen statements): 1 when a control took the character. */
int control_kuerzel(int ch);
/* The progress bar of WORKINGLINE, as message_screen calls it. */
void fortschritt(int row, int col, int len, int percent, int fg, int bg);
/* The menu bar's mnemonics as the windows ask for them at Alt+letter: the
** entry starts as __menue_mnemo (0 while no menu bar is active); tests put
** a recorder in and put the default back. */
struct MenueKuerzel {
  int (*mnemo)(int open, int letter);
};
extern MenueKuerzel menue_kuerzel;
MenueKuerzel menue_kuerzel_defaults();
/* A mask control as the command translation sees it: kind letter (B P C R
** O L I E T), window level, control number, field position, window, and
** the deferred macro of the control. */
struct CtlInfo {
  char art = 0;
  int ebene = 0;
  int nummer = 0;
  int position = 0;
  win::HWND hwnd = nullptr;
  int (*handler)(int) = nullptr;
  int macro = 0;
  int fuellen = 0; /* the run time is filling the control: its changes are no input */
};
/* The control's level still answers for its kind (ZOLM_..._DEPTH counts). */
bool ctl_antwortet(const CtlInfo* c);

/* Browse table or selection list running (their markers). */
bool liste_laeuft();
/* The text of one row of a level's character grid (code page 850), for the
** automation dump. */
void textzeile(int level, int row, char* out, int columns);
/* Blinking items of a level's drawing list redrawn with the phase; returns
** how many there were. */
int blink_zeichnen(int level, int phase);
/* The focus moving to `neu` stays under the caption that stands for the
** level (a control of the level, or a tab page of the same frame). */
bool fokus_bleibt_unter_rahmen(int level, win::HWND neu);

}  // namespace zolm
