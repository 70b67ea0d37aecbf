/*
** The one way a later layer serves the core (internal interface).
**
** The run time is built in layers (README.md, "Source layout"): the platform,
** then the core, then the file layer, printing, graphics and the mask engine.
** A layer calls the layers below it by name. A layer below never names a
** routine of a layer above: where the core needs one (the mask of a window
** level, a printer, a graphic object), it calls an entry of one of the
** tables here. Each table belongs to the layer that fills it:
**
**   file_services      runtime/files   (dateien_anmelden)
**   print_services     runtime/print   (druck_anmelden)
**   graphics_services  runtime/graphics (grafik_anmelden); the tab control
**                      entries are put in by the first GR_TABCONTROL
**   mask_services      runtime/masks   (masken_anmelden); the entries for
**                      resource dialogs and lists wait for those parts
**
** The file layer serves the layers above it the same way (files/filetab.h:
** the engine's question and the database-server client).
**
** Guarantees:
**   - Every entry is set at all times. It starts as the core's stand-in,
**     which answers as if the layer were absent (no mask on any level, no
**     box, no printer, no graphic object, no file table), so the core links
**     and runs without the layers above it (the core's own tests do).
**   - A layer's registration routine sets its entries, once or again (it
**     only assigns). The program's start (main in runtime/main, __init in
**     runtime/start) calls every layer's registration routine before the
**     core runs; it is the only code that names them all, so a static link of
**     a program pulls in every layer, as the shared library holds them all.
**   - Nothing else is patched at run time: no weak symbols, no second
**     definition of a routine that a link could pick instead of the real one.
**
** Not guaranteed: tables are process-wide and not thread-safe (the run time
** runs on one thread); a test that puts recorders in restores the entries.
*/
#pragma once

#include <string>

#include "platform/user.h"
#include "zolm.h"

struct fles_felder;
namespace win::textview {
class Canvas;
}

namespace zolm {

struct CtlInfo;

/* ---------------------------------------------------------------- the file layer */

struct FileServices {
  /* Placeholders into every operation table, state rows reset (part of
  ** __init). */
  int (*dateien_init)();
  /* True while a file-engine call runs (the main window then refuses to
  ** close). */
  bool (*dateiop_laeuft)();
  /* The database-server keep-alive of timer 7; false without a server
  ** client (the timer then stays off). */
  bool (*lebenszeichen)();
};
extern FileServices file_services;

/* ---------------------------------------------------------------- printing */

struct PrintServices {
  /* A print job on a printer by name: its handle, or -1 with the error
  ** shown (no printer layer: -1 without a message). */
  int (*win_openpri)(const char* title, const char* device, void* options);
  int (*win_outpri)(int handle, const char* text, int length);
  int (*win_endpri)(int handle);
  /* PRINTSCREEN: the main window to the default printer. */
  int (*win_prscrn)();
  /* Ends preview recording and deletes its temporary file. */
  int (*lprecorder_drop)();
  /* A menu macro was abandoned: the report-running marker is cleared and
  ** the print preview closed. */
  int (*report_abbruch)();
  /* Charts on the printer: the print recorder file (a handle of __dopen)
  ** while print output is recorded, else -1; the device context of the
  ** open print job and its character raster in twips (null: no job). */
  int (*recorder_datei)();
  win::HDC (*drucker_dc)(int* cell_h, int* cell_w);
};
extern PrintServices print_services;

/* ---------------------------------------------------------------- graphics */

struct GraphicsServices {
  /* Graphic objects (controls, pictures, charts) of a window. */
  int (*grobj_free_window)(win::HWND w);
  int (*grobj_mouse_down)(win::HWND w, int x, int y, int cell_h, int cell_w, int level);
  int (*grobj_mouse_move)(win::HWND w, int x, int y, int cell_h, int cell_w);
  int (*grobj_mouse_up)(win::HWND w, int x, int y, int display, int test, int cell_h, int cell_w);
  /* The mask position of the owner-drawn control of window w under the
  ** pixel (x, y) (level 0: with the scroll origin added), 0 none. */
  int (*grobj_at_point)(win::HWND w, int x, int y);
  int (*grobj_syscolors)();
  int (*grobj_remove_window)(win::HWND w);
  int (*grobj_paint)(win::HWND w, win::HDC dc, int line_height, int cell_width);
  int (*charts_free_window)(win::HWND w);
  /* A chart of a print recording (its ten "@B" lines) drawn on a page in
  ** twips at a zoom in percent; the stand-in draws nothing. */
  int (*chart_replay)(win::HDC dc, const char* const* lines, int count, int percent);
  /* Pictures: one drawing-list item, all pictures of a window, the
  ** animation slots, the size of a picture file, a picture at a cell. */
  int (*picture_paint)(const char* name, double row, double col, win::HWND w, win::HDC dc,
                       const win::RECT* update, int line_height, int cell_width);
  int (*pictures_paint)(win::HWND w, win::HDC dc, const win::RECT* update, int line_height, int cell_width);
  void (*picture_remove)(int level, const char* name, double row, double col);
  /* mode: 0 own size, 1 stretched to height x width, 2 own size with the
  ** picture transparent colour */
  void (*picture_show)(int level, const char* name, double row, double col, double height, double width,
                       int mode);
  int (*gr_get_bitmapsize)(STRING name, int* height, int* width);
  int (*load_picture)(double row, double col, double height, double width, int mode, int type,
                      char* name);
  /* Menu pictures: a bitmap of the named picture fitted to width x height
  ** (kept in the picture cache under "!GET:" + name; null when it cannot
  ** be loaded), and the cache entries whose key begins with the prefix
  ** freed (the menus free "!GET:" before they rebuild the menu bar). */
  win::HBITMAP (*menu_picture)(const char* name, win::HWND w, int width, int height, int proportional,
                               int centre, win::COLORREF background);
  int (*pictures_free)(const char* prefix);
  /* Tab controls: a typed character, a click, Ctrl+Tab, closing a page
  ** window (each 1 when the tab control took it), the background of a tab
  ** page (called with the level below the page; 0 when it painted nothing,
  ** and the page is filled plain), the cursor gone home
  ** (pseudo key 5004), and the program's paint callback after a level was
  ** painted. */
  int (*tab_paint)(int ch);
  int (*tab_mouse)(win::HWND w, int x, int y);
  int (*tab_ctrltab)(win::HWND w, int direction);
  int (*tab_close)(win::HWND w);
  /* The end of a window call that did not wait, on a tab page, before its
  ** exit macro runs: the control whose control window is w closes its
  ** windows and is freed (1 when there was one). */
  int (*tab_end)(win::HWND w);
  int (*level_paint)(int level, win::HDC dc, const win::RECT* r);
  int (*cursor_home)();
  int (*paint_callback)(win::HWND w, win::HDC dc, const win::RECT* update);
  /* Drawn push buttons, check boxes and radio buttons of masks: the
  ** control-state record of a control (null: the control stays a Win32
  ** window, as without the graphics layer), whether it keeps the standard
  ** look (then the mask makes a Win32 button and frees the record), its
  ** height factor, its description, caption and colours, the design look
  ** (no focus frame, check boxes and radio buttons checked), the graphic
  ** object under the control's identifier (0 when the table is full: the
  ** records passed are freed then), and its states by identifier (results:
  ** 0 when there is no such object; the focus colours are palette
  ** numbers). Cells come as (line height, cell width) in every entry. */
  void* (*grobj_new_control)(char kind, const char* desc, double factor, int text_r, int text_g, int text_b,
                             int transp_r, int transp_g, int transp_b, int win_std, int zolm_std, int position);
  bool (*grobj_plain)(void* state);
  double (*grobj_factor)(void* state);
  void (*grobj_free)(void* state);
  void (*grobj_set_desc)(void* state, const char* desc);
  void (*grobj_set_text)(void* state, const char* caption, const char* face);
  void (*grobj_set_colors)(void* state, win::COLORREF text, win::COLORREF background, win::COLORREF text2,
                           int follow_system, int background_number);
  void (*grobj_as_design)(void* state);
  int (*grobj_put)(win::HWND w, int level, int id, double col, double row, double width, double height, void* state,
                   void* text);
  int (*grobj_set_disabled)(int id, int disabled, int line_height, int cell_width);
  int (*grobj_set_focus)(int id, int focus, int line_height, int cell_width, int focus_fg, int focus_bg);
  int (*grobj_set_check)(int id, int check, int line_height, int cell_width);
  int (*grobj_set_pressed)(int id, int pressed, int line_height, int cell_width);
  /* A push button that latches keeps the look of its last click (flag 1). */
  int (*grobj_set_latch)(int id, int flag);
  int (*grobj_redraw_changed)(int id, int line_height, int cell_width);
  /* Design objects of the mask designer's canvas (under negative ids): a
  ** text object, drawing, deleting, refreshing one object, selecting (id 0:
  ** every design object of the window), moving the selected ones, the hit
  ** tests at the last mouse position (the id under it and whether it is
  ** selected; the negative id and handle 1..8 of a sizing handle), the ids
  ** of the selected ones (a text separated by ";", freed with free; null
  ** none), the pointer onto a handle. Results 0, or 7500 for an unknown id. */
  void* (*grobj_new_text)(char kind, const char* desc, int above_level0, const char* caption);
  int (*grobj_redraw)(int id, int line_height, int cell_width);
  int (*grobj_delete)(int id, int line_height, int cell_width);
  int (*grobj_refresh)(int id, int line_height, int cell_width);
  int (*grobj_select)(win::HWND w, int id, int flag, int line_height, int cell_width);
  int (*grobj_move_selected)(win::HWND w, double lines, double columns, int line_height, int cell_width);
  int (*grobj_hit_design)(int* selected);
  int (*grobj_hit_handle)(int* handle);
  char* (*grobj_selected_ids)(win::HWND w, int* count);
  int (*grobj_cursor_to_handle)(int id, int handle, int line_height, int cell_width);
  /* The automation dump: a line per drawn control of the window (UTF-8,
  ** each ending in "\n"), as the platform writes one per child window. */
  void (*grobj_dump)(win::HWND w, std::string& out);
  /* The terminal: the window's drawn controls in their text forms on the
  ** canvas of its cells. */
  void (*grobj_text)(win::HWND w, win::textview::Canvas& c);
  /* Menus: the tab control's hook when a menu macro is abandoned. */
  int (*tab_menu_cancel)();
};
extern GraphicsServices graphics_services;

/* ---------------------------------------------------------------- the mask engine */

struct MaskServices {
  /* The mask-run state of a window level: made current again (with the
  ** level code of the program's mask switch), freed with its level, its
  ** function-key labels (null: none of its own). */
  int (*fles_aktivieren)(int code);
  int (*fles_holen)(fles_felder* f);
  int (*fles_frei)(fles_felder* f);
  char** (*fles_funkte)(fles_felder* f);
  /* A level's state set as it is (the tab pages hand it between their
  ** tabs; no reference changes hands); the program's table of states per
  ** window depth follows. */
  void (*ebene_zustand)(int level, fles_felder* f);
  /* A tab page's own function keys while its mask is built again: the
  ** program's macro numbers and labels go into alt and the state's come in
  ** (ein); the state keeps what the program has then and alt comes back
  ** (aus). */
  void (*seite_tasten_ein)(fles_felder* f, int alt_nr[44], char* alt_label[44]);
  void (*seite_tasten_aus)(fles_felder* f, const int alt_nr[44], char* const alt_label[44]);
  /* The mouse hit test of a level's mask. */
  int (*fles_zeichnen)(int level);
  /* A field reloaded from its variable after a control event. */
  int (*hidden_to_buffer)(int level, int position);
  /* Boxes of masks: freed with their level, one painted from the drawing
  ** list, the frames of a level drawn. */
  int (*boxen_frei_ebene)(int level);
  /* CLS cleared a level: the mask shown on it is no longer on the screen. */
  int (*ebene_geleert)(int level);
  int (*box_malen)(void* box);
  int (*boxen_zeigen)(int mode, int level);
  /* Controls of masks and their keyboard hooks. */
  int (*ctl_loeschen)(int level);
  int (*ctl_layout)(int mode, int from, int to);
  int (*ctl_fokus_neu)(int level);
  int (*ctl_fokusrahmen)(int draw, win::HWND control);
  int (*hook_aktiv)(int state);
  int (*hook_weg)(int kind);
  int (*hook_setzen)(int kind);
  int (*hook_merken)(win::HWND w, win::HINSTANCE a, win::HINSTANCE b);
  /* Text colour and background brush of a control (WM_CTLCOLOR...; null:
  ** the default colours); a scroll event of a control (0: not a control
  ** of the levels); a control accelerator (1: a control took it). */
  win::HBRUSH (*ctl_farbe)(win::HDC dc, win::HWND control);
  int (*scroll_ereignis)(win::HWND control, int code, int pos);
  int (*ctl_hotkey)(int letter);
  /* Looks control id up in the control lists of levels to_level down to 0. */
  bool (*ctl_suchen)(int id, int to_level, CtlInfo* out);
  /* Check box toggles, radio button selects; the control's text or
  ** selection goes into its field variable; it lost the focus; it becomes
  ** the level's current one (hook kind, 0: none). */
  void (*ctl_wert_umschalten)(CtlInfo* c);
  void (*ctl_wert_speichern)(CtlInfo* c);
  void (*ctl_fokus_weg)(CtlInfo* c);
  void (*ctl_markieren)(CtlInfo* c, int hook_kind);
  /* The cached control background of a level is stale. */
  void (*hintergrund_weg)(int level);
  /* Resource dialogs: a message for an open modeless dialog (1 when it
  ** took it), all dialogs closed, the dialog library let go. */
  int (*dialog_nachricht)(win::MSG* m);
  int (*dialoge_frei)();
  /* The keyboard hook and message-filter hook of resource dialogs removed. */
  int (*dialog_hooks_weg)();
  int (*prlib_abmelden)();
  /* Browse tables and selection lists: scrolling a list window, the
  ** selection list's resize (message 1335). */
  void (*liste_scrollen)(int level, bool horizontal, int code, int pos);
  void (*listen_groesse)(int rows, int cols);
  /* A menu macro was abandoned: the open selection list and browse table
  ** count as closed, the inputs of fields added at run time as ended, and
  ** what open message boxes changed comes back (also before every menu
  ** macro). */
  int (*listen_geschlossen)();
  int (*strtfld_abbrechen)();
  int (*mesbox_zurueck)();
};
extern MaskServices mask_services;

/* The stand-ins, for code (tests) that puts a table back. */
FileServices file_services_defaults();
PrintServices print_services_defaults();
GraphicsServices graphics_services_defaults();
MaskServices mask_services_defaults();

/* Every layer's registration routine, in layer order; defined by the
** program's start (runtime/start), the one place that names them all. */
void schichten_anmelden();

}  // namespace zolm
