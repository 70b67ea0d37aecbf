/*
** Program messages, the environment file and the task bar.
**
** Until program messages and the tray icons are built, a message from
** another program is not taken and the command line's environment file is
** not read.
*/
#include "core/services.h"

extern "C" {

/* Reads the environment file named by "-zolmenv=" in the command line. */
int __lade_environment(char* command) { return 1; }
/* A program message (WM_COPYDATA kind 1) arrived. */
int __nachricht_ein(win::WPARAM wp, const win::COPYDATASTRUCT* cd) { return 0; }
int __nachricht_an(win::WPARAM wp, win::LPARAM lp) { return 0; }
int __taskbaraddicon_alle(void) { return 1; }
int __taskbardelicon_alle(void) { return 1; }

}  // extern "C"
