/*
** What the file routines need of the screen (internal interface).
**
** The core's file routines (dfile.cpp) and the file layer above them wait
** for locked records, show a notice or a small progress window while they
** reorganise or talk to a database server, beep, and keep the main window
** alive with its messages. They do all of that through this one table, not
** by naming the window code, so that a program with files and no windows
** (the database server) links the file routines without the window system,
** the fonts and the display back ends.
**
** Guarantees:
**   - Every entry is set at all times. The stand-ins (filescreen.cpp)
**     answer as a program without a screen: no main window, nothing to
**     dispatch, a wait only sleeps, no key is ever pressed, no beep, no
**     window opens.
**   - kern_anmelden, called by the program's start with every layer's
**     registration (runtime/start), puts in the window routines of the
**     core; tests that start the layers get them too.
**
** Not guaranteed: the table is process-wide and not thread-safe (the run
** time runs on one thread).
*/
#pragma once

namespace zolm {

struct FileScreen {
  /* A main window exists (a program with windows has opened it). */
  bool (*fenster)();
  /* The window messages that wait are dispatched. */
  int (*pumpen)();
  /* Waits ms milliseconds with the messages dispatched. */
  void (*warten)(int ms);
  /* Waits at most ms milliseconds for input (keys, mouse, messages) to
  ** arrive, without dispatching it. */
  void (*eingabe_abwarten)(int ms);
  /* The program waits for input: an automation script's next step runs now,
  ** as a user's key would arrive (true when one ran). */
  bool (*skript_schritt)();
  /* 1 when the program's abort key (abbruch_taste, or home_esc) waits in a
  ** key queue; the key is taken out. */
  int (*abbruch)();
  /* The next key, waiting for one. */
  int (*taste)();
  int (*bell)();
  /* A window of 4 rows and 70 columns at the main window's top left with
  ** the title, in the standard colours: its level, or 0 when none opened
  ** (no main window, all levels in use). */
  int (*fenster_auf)(const char* titel);
  /* Text at row, column of the current window. */
  void (*fenster_text)(int zeile, int spalte, const char* text);
  /* The window of level ebene closed when it is the current one; the
  ** colour in effect when it opened is restored. */
  void (*fenster_zu)(int ebene);
  /* The database-server keep-alive timer of the main window every ms
  ** milliseconds (0: stopped); false without a main window. */
  bool (*lebenszeichen_takt)(unsigned ms);
  /* ERRORTEXT$ takes the text of the last file operation (empty after a
  ** success). The stand-in keeps it nowhere: a program without windows
  ** (the database server) has no macros that read it. */
  void (*fehlertext)(const char* text, int len);
};

extern FileScreen file_screen;

/* The stand-ins, for tests that put back the table. */
FileScreen file_screen_defaults();

/* The core's window routines into file_screen (see above). */
void kern_anmelden();

}  // namespace zolm
