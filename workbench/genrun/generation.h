/*
** The generation run: one program description, and every program it pulls
** in, becomes source files.
**
** generieren takes the generation set-up's choices (Argumente, genstate.h)
** and generates the program named, then each follow-up program that the
** macro compiler adds to the program list (programs started by CHAIN or
** RUN, sub-programs called by name), one after the other. Per program it
** reads the description, opens the output files, calls the registered
** emitter steps (steps.h) and the macro compiler in their fixed order and
** closes the files; after the last program it lets the compile batch step
** run. In macro-check mode (3) it reads and translates but writes no file.
**
** Files of a program (path prefix p, base name b): the source p + b + ".c"
** (Java: the class file), the macro functions' file p + b + ".c2", which is
** appended to the source and deleted, and for C the text constants
** p + b + ".h2", which the header step merges. The source is written whole:
** it replaces the file of that name only when the program was generated
** without error, so a failed or stopped run never leaves half a source
** file. Errors go to a message box or to the error list "zolmerr.dat" in
** the current folder (messages.h): to the list when several programs are
** generated (options 1, 2), when the run is unattended, and always without
** a display.
**
** Guarantees:
**   - ESC (polled before every written line) stops the run after the
**     current program's end processing, with the run's ESC message; the
**     program list is then empty and g.abgebrochen is set.
**   - The program description is closed when the run returns, and the
**     output channels of the line writer are unbound.
**   - g.letzte_programmliste holds the program list as the run ended, each
**     entry marked "*" when it failed.
** Not guaranteed: re-entrance; one run at a time, on the workbench's
** thread.
*/
#pragma once

#include "workbench/codegen/genstate.h"

namespace gen {

/* One generation run; returns 1. The result goes to *a.ergebnis: 1 when
** errors were reported (the error list is not empty, or the last program
** failed), else 0. */
int generieren(const Argumente& a);

}  // namespace gen
