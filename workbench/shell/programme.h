/*
** The modules that CALL PROGRAM reaches, by name.
**
** Every module of the workbench is entered through this table: the frame's
** CALL PROGRAM (programm_rufen, frame.h) looks the name up here. A module
** puts its entry in with programm_eintragen from the workbench's one
** registration routine (zolmgen's module list, which enters every module
** of the workbench), so the frame never changes for it. A test's own
** module list enters what the test reaches, and stands in for the rest
** with entries of its own.
**
** Guarantees: a name is looked up without regard to case; an entry that
** was put in replaces an earlier one of the same name for the rest of the
** run; a name that no entry has is reported in an error box ("Programm
** NAME ist nicht vorhanden.") and the call returns at once.
*/
#pragma once

namespace zshell {

/* The entry function of a module: runs it, returns 1. */
using Einstieg = int (*)(void);

void programm_eintragen(const char* name, Einstieg einstieg);
/* The entry in force for name, or null. */
Einstieg programm(const char* name);
/* Runs the module name: its entry, or the error box when it has none. */
int programm_starten(const char* name);

/* Empties the table (tests that enter their own modules start over). */
void programme_zuruecksetzen();

/* The workbench's one registration routine: the program defines it (its
** list of the modules, workbench/zolmgen/modulliste.cpp) and its ZolmMain
** calls it before anything runs. */
void module_anmelden();

}  // namespace zshell
