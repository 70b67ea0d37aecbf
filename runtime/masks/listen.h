/*
** Steps that the selection list and the browse table share: the event
** numbers of ON SELECT(...), the measuring and fitting of texts in the list
** font, the blanking and forgetting of a row before it is drawn again, the
** colour pairs of a list, the beep at an end and the function-key events.
** They work on the current window level and the run time's text output
** state; none of them keeps state of its own.
*/
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zolm::liste {

/* Event numbers of ON SELECT(...) and the list events. */
enum : int {
  kEvEsc = 123, kEvEnd = 124, kEvCursL = 125, kEvCursR = 126, kEvCursO = 127, kEvCursU = 128,
  kEvPgUp = 130, kEvPgDn = 131, kEvMouse = 132, kEvIns = 133, kEvDel = 134, kEvKey = 136,
  kEvReturn = 137, kEvDouble = 221, kEvRMouse = 480, kEvMouseMod = 482, kEvRButtonUp = 489,
  kEvSelectLine = 481,
};

/* Event ev is bound (dispatcher and macro number set). */
bool bound(int ev);
/* Drawn width of a text in the list font, in cells. */
double text_width(std::string_view t);
/* The cells a drawn width takes: floor(x) + 1, one more when the fraction
** is above 0.15. */
int cells_of_width(double x);
/* Selects colour pair p (clamped to 1..7). */
void set_pair(int p);
/* Blanks over whole cells of row r from column `from` in the current colours. */
void blank_row(int r, int from, int cells);
/* Drops the recorded texts of row r of a level before it is drawn again. */
void row_forget(int level, int r);
/* Cuts a text from the end until its drawn width fits w cells. */
std::string fit(std::string t, double w);
/* BEEP and the type-ahead emptied. */
void beep();
/* The event of a function key (ON SELECT(F1)..(F24)), 0 for other keys. */
int fkey_event(int k);
/* The bound event of a key that a list lets a macro take over, 0 when none. */
int bound_key_event(int k);
/* The fields of a line between the separators (one field when it has none). */
std::vector<std::string> split_cells(const std::string& t, char sep);
/* Shift, Ctrl or Alt is held. */
bool modifier_held();
/* The ordinary colour 1..7 (else 1), the cursor colour 1..7 (else 3),
** different from the ordinary one and, where a pair allows, on another
** background. */
void normalise_colours(int& colour, int& cursorcolour);

/* Timer 6 of the main window shows the wait pointer when it fires: a
** list arms it around its macros and page fills, so that only work that
** takes longer than 200 ms gets it. A call with the state the timer
** already has does nothing. */
void sel_waittimer(bool on);
/* Output goes to level L while an object of this kind lives (a list's
** header level, or its own when a window procedure or a macro left another
** level current); the current level and its output area come back at its
** end. */
class OnLevel {
 public:
  explicit OnLevel(int L);
  ~OnLevel();
  OnLevel(const OnLevel&) = delete;
  OnLevel& operator=(const OnLevel&) = delete;

 private:
  int alt_, zeilen_, spalten_, x_, y_;
};
/* Opens the window for a list's lines one level up, inside the current
** window one row below its top (the current window's row 1 holds the
** header): no frame, no title, `rows` rows of `cols` columns in colour
** pair `colour`. The two levels become a two-window list, whose clicks
** and scroll buttons belong to the lines; with `header_is_list` the lower
** one is a list window of its own (fixed frame). False when no window
** could be opened. */
bool open_inner_window(int rows, int cols, int colour, bool header_is_list);

/* The event tables' slots a list copies and puts back (0..1096). */
constexpr int kEventSlots = 1097;

/* What a key turn of a NOWAIT list saves of the code that the key
** interrupted and puts back after the turn (zurueck): the program's event
** tables, its 24 function-key labels, the run-time switches and the table
** the button bar shows. */
class Unterbrochen {
 public:
  Unterbrochen();
  void zurueck();
  Unterbrochen(const Unterbrochen&) = delete;
  Unterbrochen& operator=(const Unterbrochen&) = delete;

 private:
  std::vector<int (*)(int)> ma_;
  std::vector<int> nr_;
  std::string labels_[25];
  int einst_[128] = {};
  int art_ = -1;
  char** tabelle_ = nullptr;
};

/* While a list runs the macro of event ev: for RBUTTONUP the run time
** marks a right-button-up macro (a pop-up menu the macro opens takes its
** choice from the right button); the mark comes back at its end. */
class RechteTasteAuf {
 public:
  explicit RechteTasteAuf(int ev);
  ~RechteTasteAuf();
  RechteTasteAuf(const RechteTasteAuf&) = delete;
  RechteTasteAuf& operator=(const RechteTasteAuf&) = delete;

 private:
  int alt_;
};

/* The output font and text colours of the run time, as a macro of a list
** may change them (GR_TEXTFONT, COLOR, a text colour): saved on
** construction and put back on destruction, so that a record hook or
** READSELECT leaves the program's output as it was. */
class Ausgabestand {
 public:
  Ausgabestand();
  ~Ausgabestand();
  Ausgabestand(const Ausgabestand&) = delete;
  Ausgabestand& operator=(const Ausgabestand&) = delete;

 private:
  int font_, vg_, hg_;
  int text_rgb_[3];
};

/* Waits until the left button is up (a click that moved the cursor bar
** ends with its release, so the release is not taken for a new action). */
void warten_bis_losgelassen();

}  // namespace zolm::liste
