/*
** Statements of generated programs that start a program, make or remove a
** folder, and set how the main window looks and behaves: RUN,
** MAKE_DIRECTORY, KILL_DIRECTORY, MOUSE_CURSOR of a character program,
** GR_HIDE, GR_SET_WINDOWSTYLE, ENABLE_WINDOW and GR_TERMINATE; and the
** program settings that these statements' neighbours assign directly
** (SETCOL, the key tables kept while the editor keys are off).
**
** Folder names come from the program and go to the file system as one
** path each, never through a command interpreter: a name is exactly the
** folder it names (trailing blanks of a fixed-length field cut). A folder
** is removed only when it is empty, as the system call does it; the result
** is in OK as for KILL: 0, or the error number.
**
** A window statement that names a level without a window does nothing and
** returns 0 (IS_WINDOW_ENABLED: -1); the others return 1. STDOUT writes a
** line to the process's standard output, converted for the terminal.
*/
#include <cstdint>
#include <cstdio>
#include <string>

#include "core/levels.h"
#include "core/services.h"
#include "core/window.h"
#include "values/zstring.h"
#include "platform/kernel.h"
#include "platform/user.h"
#include "zolm.h"

using namespace win;
using namespace zolm;

extern "C" {

/* SETCOL = n: the program's colour setting number, kept for the program. */
int setcol = 0;

/* DISABLE NOEDITORKEYS: the program's macro switch and its key tables, kept
** here so that the full-screen editor keys can be given back to them. */
int (*__fsmac)(int) = nullptr;
int* fsfunkma = nullptr;
char** fsfunkte = nullptr;

}  // extern "C"

namespace {

std::string ordner_name(const char* name) {
  std::string s = name ? name : "";
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

/* The result of a folder statement in OK, as KILL gives it. */
int ordner_ergebnis(int r, int hfrei) {
  const int e = r == 0 ? 0 : last_error();
  ok1 = r == 0 ? 0 : (e > 0 ? e : ERR_IO);
  ok2 = 0;
  hilf_frei = hfrei;
  return 1;
}

/* The window of a level that exists now (0: the main window), or none. */
HWND ebenen_fenster(int n) {
  if (n == 0) return haupt_hwnd;
  if (n < 0 || n > wtiefe || n >= kLevels) return nullptr;
  return wlevel[n].hwnd;
}

}  // namespace

extern "C" {

/* RUN: the named program replaces this one, as CHAIN does it. */
int __run(const char* name, int hfrei) { return __chain(name, hfrei); }

int __make_dir(const char* name, int hfrei) { return ordner_ergebnis(make_directory(ordner_name(name)), hfrei); }

int __kill_dir(const char* name, int hfrei) {
  return ordner_ergebnis(remove_directory(ordner_name(name)), hfrei);
}

/* MOUSE_CURSOR of a character program: whole cells. */
int __mouse_curs(int row, int col) { return __win_mouse_set(row, col); }

/* GR_HIDE n: the main window hidden (n not 0) or shown again (0). */
int __gr_hide(int n) {
  if (!haupt_hwnd) return 0;
  ShowWindow(haupt_hwnd, n != 0 ? SW_HIDE : SW_SHOW);
  return 1;
}

/* GR_SET_WINDOWSTYLE n: the main window maximised (1), normal (2),
** minimised (3) or hidden (4), as GR_SHOWWINDOW shows a window. */
int __gr_set_windowstyle(int n) {
  if (!haupt_hwnd) return 0;
  fenster_zeigen(haupt_hwnd, n);
  return 1;
}

/* ENABLE_WINDOW level, flag: the window of that level (0: the main window)
** takes input (flag not 0) or refuses keys and the mouse (0). */
int __enable_window(int n, int flag) {
  HWND w = ebenen_fenster(n);
  if (!w) return 0;
  EnableWindow(w, flag != 0 ? TRUE : FALSE);
  return 1;
}

/* IS_WINDOW_ENABLED level: 1 while the window of that level takes input,
** 0 while ENABLE_WINDOW keeps it disabled, -1 for a level without a window. */
int __is_window_enabled(int n) {
  HWND w = ebenen_fenster(n);
  if (!w) return -1;
  return IsWindowEnabled(w) ? 1 : 0;
}

/* GR_GET_WINDOW_TEXT$ handle: the caption of any window of this user (a
** handle as FINDWINDOW and the program messages give it); empty for none. */
STRING __gr_get_window_text(long handle) {
  HWND w = reinterpret_cast<HWND>(static_cast<uintptr_t>(handle));
  if (handle == 0 || !IsWindow(w)) return pnull;
  char titel[512] = {};
  const int n = GetWindowTextA(w, titel, sizeof titel);
  CharToOemA(titel, titel);
  return make_temporary(titel, n > 0 ? n : 0);
}

/* ENABLE and DISABLE GR_TERMINATE: whether the close box and Alt+F4 end
** the program; the system menu's "Close" is greyed while they do not. */
int __gr_term(void) {
  schliessen_fl = gr_terminate_fl != 0;
  if (haupt_hwnd) {
    if (HMENU m = GetSystemMenu(haupt_hwnd, FALSE))
      EnableMenuItem(m, SC_CLOSE, MF_BYCOMMAND | (schliessen_fl ? MF_ENABLED : MF_GRAYED));
  }
  return 1;
}

}  // extern "C"
