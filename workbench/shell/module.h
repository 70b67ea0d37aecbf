/*
** The modules of the workbench's shell and the macros they share with
** other modules.
**
** A module is entered through its entry function, which CALL PROGRAM finds
** in the table of programme.h (zolmgen's module list registers them):
**
**   progzol1   loads the parameter file (parameter.h); no masks
**   progkonv   the run time's standard state, the state file of the working
**              directory (zustand.h); no masks
**   progzol2   the main menu: the menu bar, the start screen, the menu
**              commands that call the other modules (menuewahl)
**   progpfad   the change of the working directory (mask "Ändern aktuellen
**              Pfad"), which the editors' F11 calls
**   progende   the workbench end: the tool palette told to quit, the
**              standard text grid, zoom and field style, the state file
**              and the parameter file written, the macro text file closed
**
** Each entry returns 1. The module's own state (its Modul, frame.h) is
** made at its first call and kept for the run.
*/
#pragma once

#include <string>

namespace zshell {

int progzol1();
int progkonv();
int progzol2();
int progpfad();

/* The whole workbench switched over to the checked directory `neu` (with
** its separator): files 1..3 and the macro text file closed, every file
** pointed at `neu`, its state file "zol4dat2.dat" read, its libraries and
** macro text file opened (created when missing), the parameter file
** written, the beep switch set and the files reopened in the network mode.
** When a file of `neu` cannot be opened, everything goes back to the old
** directory whole, the error box says so, and the result is false. */
bool arbeitsverzeichnis_wechseln(const std::string& neu);
int progende();

/* The program descriptions of the working directory: the names of its
** "*.pgm" files, upper case without the extension, sorted, into the line
** table (werkbank().zeilen, entries 1..werkbank().zeilentabelle, each other
** entry 20 blanks), at most that many; more give the message "Es können
** nur maximal 1000 Programm-Beschreibungen bearbeitet werden.". Returns the
** count (also werkbank().programme_anzahl). */
int programme_lesen();

/* The macro text file "zolmmlib.mcr" of the working directory opened for
** the macro editing, a new one with its header record: 0, or the error
** number after the error box. */
int macrotext_oeffnen();
/* The macro text file closed (the workbench end, the change of the working
** directory). */
void macrotext_schliessen();

}  // namespace zshell
