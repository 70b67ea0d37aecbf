/*
** The workbench's main program zolmgen as a module of the frame: its main
** routine (the program's ZolmMain), its start-up macro 1, its main phase
** (macro 2, the main menu module progzol2), its ON EXIT handler (macro 22,
** the workbench end progende), the shared macros the start-up runs, and
** its one mask, the search dialog "Suchen / Ersetzen".
**
** The search dialog: the caller sets dialog_status to 0 and shows mask 1
** as a nested mask (maske_rufen(haupt(), 1)), then closes its window. It
** reads dialog_status (0 cancelled, 1 search, 2 replace), the texts from
** such_text and ersetz_text, the count from ergebnis_anzahl and the case
** switch from ergebnis_gross (werkbank.h); both texts go into their
** histories (entry 1 the most recent), which the dialog offers in its
** combo boxes the next time.
*/
#pragma once

#include <string>

#include "workbench/shell/frame.h"

namespace zshell {

/* The main program's module: its variables are the program's. */
Modul& haupt();

/* The folder choice of a directory input (macro 52): the run time's
** folder dialog "Verzeichnisse" starting at the input's text (one trailing
** "\\" dropped); the chosen folder without blanks at either end, which also
** goes to gewaehltes_verzeichnis, and the cursor-down key queued so the
** mask moves on; empty (and no key) when it was cancelled. */
std::string verzeichnis_waehlen(const std::string& eingabe);

/* The network mode of the files (macro 23): with parameter line 114 "J"
** every file opens shared, the program descriptions exclusive; the
** statement help (file 9) is read from the workbench's own folder. */
void netzbetrieb_setzen();

/* The main routine: the program's ZolmMain(command, command line). It
** returns 1 only when macro 1 asked to leave before any file was opened;
** otherwise the program ends inside it. */
int hauptprogramm(char* command, char* cmdline);

}  // namespace zshell
