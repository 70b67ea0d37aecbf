/*
** The formatter settings of the full-screen macro editor and its command.
*/
#include "workbench/macroedit/kern.h"

namespace zedit {

int einzug_setzen(int wenn, int solange, int fuer, int fall) {
  Dauer& d = dauer();
  d.einzug_if = wenn;
  d.einzug_while = solange;
  d.einzug_for = fuer;
  d.einzug_case = fall;
  return 1;
}

void formatieren_befehl() {
  caller_macro(19);
  editor_tastenleiste();
  stile_aus();
}

}  // namespace zedit
