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
**   - The run reads and writes only the state it is given (and the
**     registered step table, display and sources it names): two runs on
**     two states may take turns step by step, each with the output it has
**     alone.
** Not guaranteed: two runs at the same moment (the step table, the display
** and the run-time library's file engine are shared by the process); two
** runs on one state.
*/
#pragma once

#include "workbench/codegen/genstate.h"

namespace gen {

/* One generation run on the state g, which the caller owns; returns 1.
** The result goes to *a.ergebnis: 1 when errors were reported (the error
** list is not empty, or the last program failed), else 0. */
int generieren(const Argumente& a, Zustand& g);

}  // namespace gen
