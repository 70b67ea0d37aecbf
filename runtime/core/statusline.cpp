/*
** The status line of the main window.
**
** Until the status line is built there is no status window: messages for
** it are dropped and it takes no height (status_hoehe stays 0).
*/
#include "core/services.h"

extern "C" {

/* Shows a text in the status line's message pane (null: redraw). */
int __stat_mess(const char* text) { return 1; }
/* Places the status window at the bottom of the main window. */
int __status_pos(void) { return 1; }

}  // extern "C"
