/*
** The browse table's state and the steps its files share (internal to the
** mask layer): browse.cpp reads records and builds lines, browsedraw.cpp
** draws them and serves READSELECT, REFRESHSELECT and the in-place edit,
** browsekeys.cpp holds the call, the key loop and the end of a browse.
*/
#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/levels.h"
#include "zolm.h"

namespace zolm::browse {

/* One column: a field of the file (kind 0), a string variable (-1, -3) or
** a fixed text (-2), and its place in the line text and on the screen. */
struct Column {
  int kind = 0;
  int field = 0;
  int fmt = -1;          /* -1 text, -2 date, 0.. decimals of a number */
  STRING var = nullptr;
  std::string text;
  int width = 0;
  int textoff = 0;       /* first character in the line text */
  int disp = 0;          /* cell column (0-based) where it is shown */
  int extra = 0;         /* cells a proportional font needs beyond the width */
};

/* One line of the page. */
struct Line {
  std::string text;      /* all columns side by side */
  std::string key;       /* primary key of its record; only '?': no readable record */
  int colour = 0;
  std::string cellcol;   /* ZOLM_SELECT_COLOR$ as the record hook left it */
  std::string pics;      /* picture texts of the cells, ";"-separated */
  std::vector<std::pair<double, double>> picpos; /* where each cell's picture was placed */
};

struct Browse {
  /* the call */
  int* sprung = nullptr;
  int (*macros)(int) = nullptr;
  int wait = 1, done_macro = 0, cursor_bar = 1, file = 0, key = 0, prefix = 0;
  STRING* fields = nullptr;
  std::string title, header, header_colours;
  int header_colour = 0, colour = 1, cursor_colour = 3, mark_field = 0, mark_colour = 2;
  char decimal = ',', picmark = 0;
  int picstyle = 0;
  /* columns */
  std::vector<Column> cols;
  std::string layout;    /* the column definition text "fff;<nnn>;..." */
  int linewidth = 0, textlen = 1;
  /* the page (lines 1..pagesize) */
  std::vector<Line> page;
  int pagesize = 1, filled = 0, cur = 1;
  int posflag = 1, readcount = 0;
  std::string firstkey;  /* key `key` of the record on line 1 */
  std::string snapshot;  /* the record buffer at the call */
  /* the search */
  int search_kind = 0, search_len = 0, seglen = 0, typed = -1;
  std::string search, prefixtext;
  bool descending = false;
  /* window */
  int level = 0, hrow = 0, hoff = 0, fixcols = 0;
  bool own_window = false, window_open = false;
  int rdsel_line = 1;
  int edit_flag = 0;
  bool repeating = false; /* a held scroll button repeats its key */
  /* the key loop */
  int lastmove = 0, ended = 0, result = 0, sprung_start = 0;
  Browse* outer = nullptr;
  std::vector<int (*)(int)> ev_ma;
  std::vector<int> ev_nr;
  int alt_font = 0, alt_eingabe = 0;
  int (*alt_handler)(int) = nullptr;
  /* what the browse gives back when it becomes current again */
  std::string labels[25];  /* the key labels of slots 1..24 */
  int einst[128] = {};     /* the run-time switches */
  bool saved = false;
  int bar_art = -1;        /* the button bar's table before the call */
  char** bar_tabelle = nullptr;
  int prog_boxdraw = 0;    /* the program's box-drawing switch, in force while its macros run */
  /* A header stands in a window of its own (the browse's own window, or
  ** the window it was opened over) one level below the lines' window,
  ** which the browse opened for the lines. */
  int header_level = 0;
  bool lines_window = false;
};

constexpr int kPictureCellsMax = 1023; /* cells whose picture position is kept */

inline bool only_questionmarks_text(const std::string& t) {
  return !t.empty() && t.find_first_not_of('?') == std::string::npos;
}

/* The row of the lines' window that line n is drawn in. */
inline int line_row(const Browse& b, int n) { return n + (b.lines_window ? 0 : b.hrow); }

/* The columns of the browse's window level (at least 1). */
inline int window_cols(const Browse& b) { return std::max(1, wlevel[b.level].spalten); }

extern Browse* g_akt;               /* the current browse */
extern Browse* g_ebene[kLevels];    /* the browse shown at a level */

/* browse.cpp */
bool start_at(Browse& b, int mode);
bool fill_page(Browse& b, bool down, int wanted);
void move_down(Browse& b, int key);
void move_up(Browse& b, int key);
void layout(Browse& b, bool first);
std::string numfmt(std::string t, int decimals, char sep);
std::string datefmt(const std::string& stored);
void build_line(Browse& b, int n, bool with_strings);
std::string cell_text(const Browse& b, const Column& c);
bool read_line_record(Browse& b, const Line& l);
/* browsedraw.cpp */
void paint_line(Browse& b, int kind, int line);
void repaint_lines(Browse& b);
void repaint(Browse& b);
void draw_header(Browse& b);
void update_scrollbar(Browse& b);
void set_width(Browse& b, int cols);
int read_select(Browse& b, bool internal);
int refresh_select(Browse& b, int n);
Browse* browse_here();
/* The browse whose lines or header a level shows, null for none. */
Browse* browse_at(int level);
/* browsekeys.cpp */
bool open_windows(Browse& b);
void end_browse(Browse& b, int result);
void sel_save(Browse& b);
void sel_activate(Browse& b);

}  // namespace zolm::browse
