/*
** The modules of zolmgen: the one place where a built module replaces its
** stand-in (workbench/shell/programme.h). A module of the workbench is
** entered here with its name and entry, e.g.
**
**     zshell::programm_eintragen("progzol1", progzol1);
**
** The main menu (progzol2), the parameter file (progzol1), the conversion
** (progkonv) and the workbench end (progende) are stand-ins until then.
** The mask designer enters its modules first, so that a module built later
** replaces the designer's stand-in for it.
*/
#include "workbench/maskdesign/designer.h"
#include "workbench/shell/programme.h"

namespace zshell {

void module_anmelden() { zmask::designer_anmelden(); }

}  // namespace zshell
