/*
** The screen side of PRINT (channel -1).
**
** PRINT without a channel writes at the text cursor of the current window
** level with the PRINT settings of the running macro. The text screen puts
** its routines into print_screen when it starts; until then the stand-ins
** keep a cursor column on an 80-column line and draw nothing, so that print
** zones and TAB behave the same with and without a screen.
*/
#pragma once

namespace zolm {

struct PrintScreen {
  /* Column of the text cursor (1-based). */
  int (*column)();
  /* Writes len characters at the text cursor with line wrap (the output
  ** state carries the PRINT font, size, angle and colours). */
  void (*write)(const char* text, int len);
  /* Column 1 of the next row; at the last row of the level the text area
  ** scrolls up by one line. */
  void (*newline)();
};

extern PrintScreen print_screen;
PrintScreen print_screen_defaults();

/* Bytes that the last GET on channel n really read: GET past the end of
** the file succeeds with the record filled by Ctrl+Z, as programs expect,
** and this tells the run time how much of it came from the file. */
int channel_bytes_read(int n);

/* The list printer of LPRINT: its handle (-1 when closed); closing it
** (which prints its job); making an open printer handle the list printer
** (the print dialog's choice). */
int list_printer_handle();
void close_list_printer();
bool open_list_printer_on(int handle);

}  // namespace zolm
