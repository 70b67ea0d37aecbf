/*
** The modules of zolmgen: the one place where a built module replaces its
** stand-in (workbench/shell/programme.h). A module of the workbench is
** entered here with its name and entry, e.g.
**
**     zshell::programm_eintragen("progzol1", progzol1);
**
** The main menu (progzol2), the parameter file (progzol1), the conversion
** (progkonv) and the workbench end (progende) are stand-ins until then.
** Built: the report designer's layout editor (progrep2) and field attribute
** dialog (progrp4w).
*/
#include "workbench/reportdesign/editor.h"
#include "workbench/shell/programme.h"

namespace zshell {

void module_anmelden() { zrep::reportdesigner_anmelden(); }

}  // namespace zshell
