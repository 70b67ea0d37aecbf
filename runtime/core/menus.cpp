/*
** Menus of the program (menu bar and pop-up menu).
**
** Until the menus are built, a program with a menu bar gets an empty bar
** (so that its window has the bar's height), no menu is ever active and
** no accelerator is known.
*/
#include "core/services.h"
#include "platform/user.h"

using namespace win;

namespace {
HMENU g_leiste = nullptr;
}

extern "C" {

/* Builds the Windows menu of menu 0 (bar) or 1 (pop-up) from its tree. */
int __menue_bau(int menu) {
  if (menu == 0 && !g_leiste) g_leiste = CreateMenu();
  return 0;
}

/* Rebuilds the menu bar after a system colour change. */
int __menue_neu(void) { return 0; }

}  // extern "C"

namespace zolm {

bool menue_aktiv() { return false; }

HMENU menue_handle(int menu) { return menu == 0 ? g_leiste : nullptr; }

}  // namespace zolm
