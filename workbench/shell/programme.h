/*
** The modules that CALL PROGRAM reaches, by name.
**
** Every module of the workbench is entered through this table: the frame's
** CALL PROGRAM (programm_rufen, frame.h) looks the name up here. Each entry
** starts as a stand-in that records its call (name, menuewahl, the open
** libraries), says on the standard error stream that the module is not
** built yet, and returns; the main menu (progzol2) has none. A module
** that is built puts its entry in with programm_eintragen from the
** workbench's one registration routine (zolmgen's module list), so the
** frame never changes for it.
**
** Guarantees: a name is looked up without regard to case; an entry that
** was put in replaces the stand-in for the rest of the run; a name that no
** entry has is reported in an error box and the call returns at once.
*/
#pragma once

#include <string>
#include <vector>

namespace zshell {

/* The entry function of a module: runs it, returns 1. */
using Einstieg = int (*)(void);

void programm_eintragen(const char* name, Einstieg einstieg);
/* The entry in force for name, or null. */
Einstieg programm(const char* name);
/* Runs the module name (its entry, or its stand-in). */
int programm_starten(const char* name);

/* A call of a stand-in. */
struct PlatzhalterAufruf {
  std::string name;
  int menuewahl;
  std::vector<int> offen; /* the libraries (1..11) open at the call */
};
const std::vector<PlatzhalterAufruf>& platzhalter_aufrufe();
void platzhalter_aufrufe_leeren();
/* Puts the stand-ins back in place of every entry (tests). */
void programme_zuruecksetzen();

/* The workbench's one registration routine: the program defines it (its
** list of the modules that are built, workbench/zolmgen/module.cpp)
** and its ZolmMain calls it before anything runs. */
void module_anmelden();

}  // namespace zshell
