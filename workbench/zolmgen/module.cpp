/*
** The modules of zolmgen: the one place where a built module replaces its
** stand-in (workbench/shell/programme.h). A module of the workbench is
** entered here with its name and entry, e.g.
**
**     zshell::programm_eintragen("progzol1", progzol1);
**
** The file description editor (progdatv), the program description manager
** (progprog) with the description listing (progdruk) and the report
** management (progrep) are built. The mask designer enters its modules
** first, so that a module entered later replaces the designer's entry of
** the same name; the macro editor (progfull), the statement templates (progsynt) and
** the macro library management (progmacv) register themselves. The
** generation dialog (proggenr), its switches dialog (proggen2), the
** parameter presets (progparm) and the key-table dialogs they hand on to
** (progpar2) are built, as is the dialog manager (progdial) that the
** program description manager calls. The report designer's modules (the
** report manager progrep, the layout editor progrep2 with progrep3 and
** progrepa, the field attribute dialog progrp4w) come next: their stand-ins
** for modules not built yet fill only names nobody entered. The program
** generators enter their progmsk3 last, over the designer's, which keeps
** line mode and the character table: the generators hand those two
** requests back to it.
*/
#include "workbench/shell/module.h"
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
}

}  // namespace zshell
