/*
** The module list of zolmgen: the one place that enters every module of
** the workbench into the table of modules (workbench/shell/programme.h),
** each with its name and entry, e.g.
**
**     zshell::programm_eintragen("progzol1", progzol1);
**
** The shell's modules (progzol1, progkonv, progzol2, progpfad, progende),
** the file description editor (progdatv), the program description manager
** (progprog) with the description listing (progdruk), the generation
** dialog (proggenr) with its switches dialog (proggen2), the parameter
** presets (progparm) and the key-table dialogs they hand on to (progpar2),
** and the dialog manager (progdial) that the program description manager
** calls are entered here by name. The mask designer enters its modules
** first, so that a module entered later replaces the designer's entry of
** the same name; the macro editor (progfull), the statement templates
** (progsynt), the macro library management (progmacv), the file
** description editor and the report designer (the report manager progrep,
** the layout editor progrep2 with progrep3 and progrepa, the field
** attribute dialog progrp4w) enter theirs from their own registration
** routines. The program generators enter their progmsk3 last, over the
** designer's, which keeps line mode and the character table: the
** generators hand those two requests back to it.
**
** A name that no module entered gives the error box of CALL PROGRAM; the
** workbench's tests walk every command of its main menu to a module.
*/
#include "workbench/shell/module.h"
#include "workbench/appgen/generator.h"
#include "workbench/appgen/progmsk3.h"
#include "workbench/dialogedit/progdial.h"
#include "workbench/fileedit/progdatv.h"
#include "workbench/genparams/proggen2.h"
#include "workbench/genparams/proggenr.h"
#include "workbench/genparams/progparm.h"
#include "workbench/genparams/progpar2.h"
#include "workbench/macroedit/progfull.h"
#include "workbench/macroedit/progmacv.h"
#include "workbench/maskdesign/designer.h"
#include "workbench/progedit/progdruk.h"
#include "workbench/progedit/progprog.h"
#include "workbench/reportdesign/editor.h"
#include "workbench/shell/programme.h"

namespace zshell {

void module_anmelden() {
  zmask::designer_anmelden();
  programm_eintragen("progzol1", progzol1);
  programm_eintragen("progkonv", progkonv);
  programm_eintragen("progzol2", progzol2);
  programm_eintragen("progpfad", progpfad);
  programm_eintragen("progende", progende);
  programm_eintragen("proggenr", genparam::proggenr);
  programm_eintragen("proggen2", genparam::proggen2);
  programm_eintragen("progparm", genparam::progparm);
  programm_eintragen("progpar2", genparam::progpar2);
  programm_eintragen("progprog", zprog::progprog);
  programm_eintragen("progdruk", zprog::progdruk);
  programm_eintragen("progdial", zdial::progdial);
  zedit::macroedit_anmelden();
  zedit::macroverwaltung_anmelden();
  zdatv::progdatv_anmelden();
  zrep::reportdesigner_anmelden();
  zappgen::generatoren_anmelden();
  /* at the start, too: the print field lists' work files that workbenches
  ** ended in the middle left in the temporary folder go */
  zappgen::arbeitsdateien_aufraeumen();
}

}  // namespace zshell
