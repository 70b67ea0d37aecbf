/*
** The windows as character cells: what a text display (the terminal) shows.
**
** The window system composes a text screen from its windows as it composes
** pixels: the visible top-level windows from the bottom up, each at its
** place in cells, inside a frame of line characters with its title when it
** has a caption or a border, its menu bar in the line above its client
** area; then its client area and its child windows from the bottom up, each
** clipped to its parent's client area. A window's characters come from
**   - the hooks of the run time, for the windows it knows (its window
**     levels, the status line): set_hooks;
**   - else the painter of its class (the standard controls, drawn as
**     character programs draw them: "[X] text", "(*) text", "< OK >", a
**     combo box's text with a down mark, list lines with the selection
**     highlighted): set_class_painter;
**   - else nothing: blanks in its colours.
** Places: a hook may say where a window of its own stands. A child window
** else stands where its pixels lie in its parent's cells. A top-level
** window stands where its client area lies against the screen's reference
** (the window whose hook calls it the screen: the run time's main window,
** its text grid at the top left), with cells the size of its font's
** characters, moved into the screen when it would stand outside.
** Colours: a cell that its painter leaves without colours takes the colours
** of the pixels it stands for (the most frequent as the background, the one
** farthest from that as the character's), so the text screen shows what
** the window shows; a painter may set colours and attributes itself.
**
** Guarantees:
**   - Composing reads windows, pixels and the hooks' answers and changes
**     nothing; the clicks and the caret map through the places of the last
**     composition.
**   - Texts given to a canvas are code page 1252 (text) or 850 (text_oem);
**     cells hold Unicode.
*/
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/display.h"
#include "platform/user.h"

namespace win::textview {

using display::TextCell;
using display::TextRect;
using display::TextScreen;

/* A cell's colour (0x00RRGGBB) of a COLORREF (0x00BBGGRR). */
constexpr uint32_t cell_colour(COLORREF c) {
  return (c & 0xFFu) << 16 | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

/* Where a window's client area stands in cells and which pixels each cell
** stands for. */
struct Place {
  int row = 0, col = 0;       /* first cell: of the screen (top-level), of the parent's client (child) */
  int rows = 0, cols = 0;     /* the client area in cells */
  int x0 = 0, y0 = 0;         /* client pixel of the top left of cell 0, 0 */
  int cell_w = 8, cell_h = 16; /* pixels of a cell */
  /* Rows of unequal height (menu items): the client pixel row where each
  ** row starts; empty: rows are cell_h apart. */
  std::vector<int> row_y;
  bool frame = false;         /* a top-level window: a frame and its title around the client */
  bool screen = false;        /* the screen's reference: other top-level windows stand against it */
};

/* A window's cells while it is painted: rows and columns of its client
** area from 0; what falls outside it or outside the part being composed is
** dropped. */
class Canvas {
 public:
  Canvas(TextScreen& s, HWND w, const Place& p, int screen_row, int screen_col, const TextRect& clip,
         int layout_entry = -1);
  int rows() const { return place_.rows; }
  int cols() const { return place_.cols; }
  const Place& place() const { return place_; }
  /* The cell that a client pixel lies in (may lie outside the canvas). */
  int row_of(int y) const;
  int col_of(int x) const;
  /* One character; without colours it takes those of its pixels. */
  void put(int row, int col, char32_t ch, unsigned attrs = 0);
  void put(int row, int col, char32_t ch, uint32_t fg, uint32_t bg, unsigned attrs);
  /* A text from col on, one cell a character; returns the column after it. */
  int text(int row, int col, std::string_view ansi, unsigned attrs = 0);
  int text_oem(int row, int col, std::string_view oem, unsigned attrs = 0);
  /* Blanks without colours. */
  void clear(int row, int col, int rows, int cols);
  /* Attributes added to cells (reverse for a selection). */
  void add_attrs(int row, int col, int rows, int cols, unsigned attrs);
  /* Colours set for cells. */
  void colours(int row, int col, int rows, int cols, uint32_t fg, uint32_t bg);
  /* A frame of line characters around the cells row..row+rows-1,
  ** col..col+cols-1 (it stands on them). */
  void frame(int row, int col, int rows, int cols);
  /* A click on the cells row, col..col+cols-1 goes to a client pixel of
  ** the window (a key label, a menu item drawn elsewhere than its pixels). */
  void link(int row, int col, int cols, POINT client);
  /* Where the caret stands when the window has it (a painter knows the
  ** character it stands on; else the caret's pixels decide). */
  void caret(int row, int col);
  /* Whether a row has cells in the part being composed (painters may skip
  ** the others). */
  bool row_shown(int row) const;
  /* The screen cell of a canvas cell; null outside the composed part. */
  TextCell* cell(int row, int col);

 private:
  TextScreen& s_;
  HWND w_;
  int entry_; /* the index of its layout entry (the layout grows while it paints) */
  Place place_;
  int row0_, col0_;
  TextRect clip_;
};

/* The forms of the controls, shared by the painters of the standard
** controls and of the run time's own drawn ones. Texts are code page 1252
** with "&" before the mnemonic letter ("&&" is an "&"). */
std::string without_mnemonic(std::string_view ansi);
/* A push button: "< text >" centred in cols cells of the row. A control
** whose pixels do not show the focus is reversed while it has it. */
void push_button(Canvas& c, int row, int col, int cols, std::string_view ansi, bool focus);
/* A check box "[X] text" ("[ ]", "[-]" for state 0, 2) or a radio button
** "(*) text" ("( )"). */
void check_box(Canvas& c, int row, int col, int cols, std::string_view ansi, int state, bool radio, bool focus);

/* The hooks of the run time: the place of a window of its own (false for
** other windows), the painting of one, and the size its screen needs. The
** run time puts its routines in; the stand-ins place and paint no window
** and leave the needed size as it is. */
struct Hooks {
  bool (*place)(HWND w, Place* p);
  bool (*paint)(HWND w, Canvas& c);
  void (*need)(int* rows, int* cols);
};
extern Hooks hooks;
Hooks hooks_defaults();
/* The painter of a class (code page 1252 name, case does not matter).
** Painters run at every composition, also for windows outside the part
** being composed (their links must be known); writes there are dropped. */
typedef void (*ClassPainter)(HWND w, Canvas& c);
void set_class_painter(LPCSTR class_name, ClassPainter fn);

/* The window system registers the composition with the display (once). */
void register_source();

}  // namespace win::textview
