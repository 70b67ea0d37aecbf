/*
** Tab controls (internal interface of runtime/graphics).
**
** GR_TABCONTROL puts a row or stack of tabs above a page on the current
** mask; every tab stands for a mask of the program (its number is the
** mask number, its caption comes from the program's caption routine) and
** choosing a tab runs that mask inside the page. The control window lies
** one level above the mask that made it, the page window one above that.
** Up to 100 controls exist at a time.
**
**   tabcon.cpp     records, the order string, geometry and fitting,
**                  creation (__tabcon) and freeing
**   tabdraw.cpp    fonts, tabs, the three looks of the header, the frame
**   tabpage.cpp    pages, switching, the program's veto, the core's hooks,
**                  ENABLE/DISABLE/ACTIVATE_TABCONTROL
**
** Guarantees: leaving a page never jumps over frames of the run time: a
** switch asks every running field input to end (the core's input-end
** flag) and the page mask returns the ordinary way. A page's saved mask
** run state has one owner at a time: the tab while the page is not shown,
** the level while it is; the tab control takes it off the level before it
** closes a page, so nothing is freed twice or used after it was freed.
** Without waiting, each page keeps its own function keys: a key that a
** page's mask binds (also when its tab comes back and the mask is built
** again) acts on that page only; the program's keys are back after.
*/
#pragma once

#include <csetjmp>
#include <string>
#include <vector>

#include "graphics/grafik.h"

/* The program's nested mask call and its caption routine. */
typedef int (*tabcon_calmsk)(int mnr, int hfrei, jmp_buf jump, int wait, int exit_macro);
typedef char* (*tabcon_uebtext)(int mnr);

struct TabconFont {
  win::HFONT font;
  int shared;
  int cw, fh;
  std::string face;
  int height, width, kind;
};

struct TabconTab {
  int number;
  std::string caption;
  int mnemonic;
  int x, y, w, h;
  int enabled;
  int colour_pair;
  std::string picture;
  int pic_h, pic_w, pic_slot;
  int bitmap_mode;
  double header_size;
  fles_felder* saved;
};

struct Tabcon {
  win::HWND parent = nullptr, window = nullptr;
  int level = 0;
  double row = 0, col = 0, width = 0, height = 0;
  int page_open = 0;
  int left_margin = 1, right_margin = 1, bottom_margin = 1, ring = 0;
  int style = 1;
  double header_size = 1, row_step = 1, staircase = 1;
  int per_row = 1, rows = 1;
  std::vector<TabconTab> tabs;
  int current = 0;
  int cx = 0, cy = 0, cw_ = 0, ch_ = 0; /* current tab's rectangle */
  double text_size = 1;
  TabconFont* normal = nullptr;
  TabconFont* selected = nullptr;
  int page_level = 0;
  win::HDC bg_dc = nullptr;
  win::HBITMAP bg_bitmap = nullptr;
  win::HGDIOBJ bg_old = nullptr;
  int bg_cw = 0, bg_fh = 0;
  int wait = 1, exit_macro = 0;
  tabcon_calmsk calmsk = nullptr;
  tabcon_uebtext uebtext = nullptr;
  int count() const { return static_cast<int>(tabs.size()); }
};

namespace zgr {

constexpr int kTabcons = 100;
extern Tabcon* tabcon_tab[kTabcons];

/* ---- records and geometry (tabcon.cpp) */
Tabcon* tabcon_new(int level, int style, tabcon_uebtext uebtext, const char* order);
void tabcon_free(Tabcon* t);
int tabcon_register(Tabcon* t);
void tabcon_unregister(Tabcon* t);
Tabcon* tabcon_by_window(win::HWND w);
Tabcon* tabcon_by_level(int level);
int tabcon_index(Tabcon* t, int number);
int tabcon_t(const Tabcon* t);  /* frame thickness of the style */
GRECT tabcon_page_rect(const Tabcon* t);
GRECT tabcon_header_rect(const Tabcon* t);
GRECT tabcon_outer_rect(const Tabcon* t);
int tabcon_avail_width(const Tabcon* t, int with_margins);
int tabcon_auto_per_row(Tabcon* t, win::HDC dc);
int tabcon_fit(Tabcon* t, int level_rows, int level_cols, win::RECT client);
void tabcon_rows(Tabcon* t);
int tabcon_rh();
/* Opens the control window (page 0) or the page window (1) above the
** parent level at a fractional row and column, with the core's window
** placement switches set for this call only. */
void tabcon_window(int page, int parent, double row, double col, double rows, double cols, int colour);

/* ---- drawing (tabdraw.cpp) */
void tabcon_paint(Tabcon* t, win::HDC dc, int save, const win::RECT* r);
void tabcon_fonts_ensure(Tabcon* t, win::HDC dc, int limit);
void tabcon_fonts_drop(Tabcon* t);
int tabcon_tab_width(Tabcon* t, win::HDC dc, size_t i);
void tabcon_tab_widths(Tabcon* t, win::HDC dc, int* widest, int* sum);
void tabcon_picture_size(const TabconTab& tab, int* w, int* h);

/* ---- pages and hooks (tabpage.cpp) */
void tabcon_show_page(Tabcon* t);
int tabcon_switch(Tabcon* t, int i, win::HWND event_window);
int tabcon_next_enabled(Tabcon* t, int direction, int last);
int tabcon_hit(Tabcon* t, int x, int y);
int tabcon_find_mnemonic(Tabcon* t, int c);
void tabcon_hooks_install();
void tabcon_close(Tabcon* t);

}  // namespace zgr
