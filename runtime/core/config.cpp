/*
** The configuration file and its settings.
**
** Until the configuration file is read and written, every setting keeps the
** value the program was generated with: no configured font height or cell
** size, no configuration dialog behind the system-menu entry.
*/
#include "core/services.h"

extern "C" {

int gr_fontheight = 0;
int fontbrei_ini = 0;
int fonthoe_ini = 0;
int (*p_zoconfig)(int level) = nullptr;

/* Reads the keys of mode 1 (window) or mode 2 (after __init). */
int __ini_lesen(int mode) { return 1; }
/* Writes every key at program end. */
int __ini_schreiben(void) { return 1; }

}  // extern "C"

namespace zolm {

/* The look number of the configuration dialog (0: the standard look). */
int aktueller_look() { return 0; }

}  // namespace zolm
