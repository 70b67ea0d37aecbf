/*
** The statement help of the macro editor program (progfull): the browse
** list of ZOLMHELP ("Syntax"), the viewer of a statement's 21 help lines
** and the help page of a statement. The macros are progfull's, run by its
** dispatcher; internal to workbench/macroedit.
*/
#pragma once

#include "workbench/shell/frame.h"

namespace zedit {

/* Macro 39: the statement list, until the developer leaves it or a
** statement was taken over. */
void macro39_anweisungen(zshell::Modul& m);
/* Macros 50 and 51: the list's events bound and unbound. */
void macro50_listenereignisse(zshell::Modul& m);
void macro51_listenereignisse_aus(zshell::Modul& m);
/* Macro 54: the "Typ" column of a line. */
void macro54_typ(zshell::Modul& m);
/* Macro 55: the viewer of the statement under the list's cursor. */
void macro55_anzeigen(zshell::Modul& m);
/* Macro 59: the viewer's help lines fitted into 77 columns. The configured
** zoom is applied (macro 60), then no zoom; while the widest line is wider
** than 77 columns the zoom steps down by 0.1 from 1.0, to 0.4 at the
** least, each step applied with the windows drawn anew. */
void macro59_einpassen(zshell::Modul& m);
/* Macro 60: the configured zoom ("gr_fontwidth" of the workbench's
** configuration, read once per run) applied, as every key of the viewer
** but Shift+F10 puts it back. */
void macro60_zoom(zshell::Modul& m);
/* Macro 56: the help page of the statement under the cursor. */
void macro56_hilfe(zshell::Modul& m);

/* The help page of a statement: "BEFEHLE\" + name + ".html". */
std::string befehlsseite(const std::string& name);
/* The viewer's title: "Anweisung ", "Funktion ", "Compileranweisung " or
** "Variable " by kind, and the name. */
std::string anweisungstitel(const std::string& name, const std::string& art);

}  // namespace zedit
