/*
** The modules of zolmgen: the one place where a built module replaces its
** stand-in (workbench/shell/programme.h). A module of the workbench is
** entered here with its name and entry, e.g.
**
**     zshell::programm_eintragen("progzol1", progzol1);
**
** The macro editor (progfull) and the statement templates (progsynt) are
** built; the main menu (progzol2), the parameter file (progzol1), the
** conversion (progkonv) and the workbench end (progende) are stand-ins
** until then.
*/
#include "workbench/macroedit/progfull.h"
#include "workbench/shell/programme.h"

namespace zshell {

void module_anmelden() { zedit::macroedit_anmelden(); }

}  // namespace zshell
