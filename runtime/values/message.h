/*
** The screen side of run-time messages.
**
** The message routines (message.cpp) decide where a text goes: to the
** program's ON MESSAGE macro, to the status line, to the message line of the
** main window or to the bottom line of a sub-window, or into an error that
** waits for RETURN. What they need of the screen is gathered in one table,
** message_screen. Its entries start as stand-ins for a program without a
** screen (no status line, level 0, 24 x 80, the message line written to the
** standard error stream in UTF-8, no key, no beep); the run time's start
** puts in its key wait, beep and end of the windows, the text screen, the
** status line and the mask engine their routines when they start, and tests
** put in recorders.
**
** Whatever the screen does, a run-time error is always also written to the
** standard error stream in UTF-8, so that it stays visible without a display.
*/
#pragma once

namespace zolm {

struct MessageScreen {
  /* The status line is shown: messages go into its message pane. */
  int (*status_line_on)();
  void (*status_message)(const char* text);
  /* The current window level (0 = main window) and the main screen grid. */
  int (*level)();
  int (*rows)();
  int (*columns)();
  /* The current sub-window: its rows, columns and colour pair. */
  int (*window_rows)();
  int (*window_columns)();
  int (*window_colour_pair)();
  /* Text cursor to row 1, column 1, hidden. */
  void (*cursor_home)();
  /* Row `row` of the main window: cleared from column 2 over columns - 2
  ** cells in colour pair 5, then the first `len` characters of the
  ** zero-terminated text written at column 2, in pair 6 when highlighted.
  ** literal: box-drawing characters 179..218 are written as characters.
  ** Font 1, no 3D field style. */
  void (*main_row)(int row, const char* text, int len, int highlighted, int literal);
  /* Row `row` of the current sub-window: cleared from column 1 in the
  ** window's colour pair, then the text in colour pair `pair`. */
  void (*window_row)(int row, const char* text, int len, int pair);
  /* The error box with the stop picture; returns when it was closed. */
  int (*stopbox)(const char* text);
  /* The key wait of an error that waits for RETURN (RETURN is 13, -1
  ** means no more input) and the beep. */
  int (*wait_key)();
  int (*bell)();
  /* WORKINGLINE: the progress bar (arguments already checked). */
  void (*progress_bar)(int row, int col, int len, int percent, int fg, int bg);
  /* The end of the windows before the program exits for want of memory. */
  int (*end_windows)();
  /* The text that belongs to the result pair of the file layer's last
  ** failure when that failure has one of its own (the driver's message of
  ** an ODBC table, the columns a table lacks), else null: the error text of
  ** a result pair (__fehlertext) is then this text. */
  const char* (*file_error_text)(int code, int detail);
};

extern MessageScreen message_screen;

/* The stand-ins, for code that puts back a part of the table. */
MessageScreen message_screen_defaults();

/* How many texts the message routines have put up so far (an empty text,
** which clears the line, is not counted): tells a message shown later
** from the one shown before. */
int meldungen_gezeigt();

}  // namespace zolm
