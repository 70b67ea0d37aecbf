/*
** The key, header-line and directory helpers of the masks the workbench
** builds in code (maskenregel.h).
*/
#include "workbench/shell/maskenregel.h"

#include <algorithm>

#include "platform/oemtext.h"
#include "workbench/shell/parameter.h"
#include "zolm.h"

namespace genparam {

using namespace zshell;

void taste(Modul& m, int slot, int macro, const char* label) {
  __onfu(slot, m.funkma, m.funkte, macro, const_cast<char*>(label));
}

void taste_aus(Modul& m, int slot) { __onfu(slot, m.funkma, m.funkte, -1, const_cast<char*>("")); }

void kopfzeile(Modul& m, int macro_f11, int macro_klick) {
  // A reference: the trimmed directory is written back into the parameter itself, not just shown.
  std::string& dir = parameter(par::arbeitsverzeichnis);
  dir = ohne_blanks_hinten(dir);
  __wfarb(7);
  __print_at(1, 2, dir.c_str());
  __wfarb(1);
  taste(m, 11, macro_f11, OEM("@g_pfad.ico,Ändern Arbeitsverzeichnis"));
  ereignis_binden(m, 132, macro_klick);
}

void arbeitsverzeichnis_aendern(Modul& m, bool f11, int macro_kopf) {
  // This holds for F11 as well as for the click.
  if (wtiefe != 0) return;
  if (!f11) {
    const std::string dir = ohne_blanks_hinten(parameter(par::arbeitsverzeichnis));
    // The clickable end is the larger of the character count and the measured width rounded to
    // whole cells, counted from column 2: 20 characters measured as 17.6 cells give max(20, 18) +
    // 2 = 22.
    const int ende =
        2 + std::max(static_cast<int>(dir.size()),
                     static_cast<int>(__gr_len(const_cast<char*>(dir.c_str()), 0, 1.0) + 0.5));
    if (mouse_y != 1 || mouse_x < 2 || mouse_x > ende) return;
  }
  taste_aus(m, 11);
  if (programm_rufen(m, "progpfad")) return;
  __hanzg(0);
  __wfarb(1);
  __curs(1, 1, 0);
  // The mask is drawn before the header macro runs, so that the directory line is written onto the
  // fresh screen.
  dform(m);
  macro_rufen(m, macro_kopf);
  m.fenr = 1;
  m.sprung = 1;
}

}  // namespace genparam
