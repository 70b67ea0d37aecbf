/*
** The modules of zolmgen: the one place where a built module replaces its
** stand-in (workbench/shell/programme.h). A module of the workbench is
** entered here with its name and entry, e.g.
**
**     zshell::programm_eintragen("progzol1", progzol1);
**
** The modules the main menu calls (progdatv, progmacv, progprog, proggenr,
** progrep, progparm) are stand-ins until they are built. The mask designer
** enters its modules first, so that a module built later replaces the
** designer's stand-in for it; the macro editor (progfull) and the statement
** templates (progsynt) register themselves.
*/
#include "workbench/shell/module.h"
#include "workbench/macroedit/progfull.h"
#include "workbench/maskdesign/designer.h"
#include "workbench/shell/programme.h"

namespace zshell {

void module_anmelden() {
  zmask::designer_anmelden();
  programm_eintragen("progzol1", progzol1);
  programm_eintragen("progkonv", progkonv);
  programm_eintragen("progzol2", progzol2);
  programm_eintragen("progpfad", progpfad);
  programm_eintragen("progende", progende);
  zedit::macroedit_anmelden();
}

}  // namespace zshell
