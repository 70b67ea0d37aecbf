/*
** The build files of a generation run: the resource script of a Windows
** program, the generation listing of every program, and after the last
** program the compile batch ("zolmcc.bat", UNIX: the shell script
** "zolmcc") with the link response files, the module-definition files and
** the Java run batches.
**
** The generator starts no tool: the batch is run afterwards by the
** developer or by the generation set-up (platform/tools: zolm-batch and
** the cl, link and rc stand-ins on this machine).
**
** Guarantees:
**   - Every value pasted into a command line (path prefix, program and
**     library names) is quoted for the shell that runs it when it holds a
**     blank or a character of that shell's syntax; plain values are
**     written as they are.
**   - A "#LINKLIB" name that is not a plain file name is reported and left
**     out of every command line; the run's result is then 1.
**   - An error list that cannot be read gives the result 1 (no batch is
**     written).
** Not guaranteed: that the tools named in the batch accept the options
** of their target; only zolm-batch and the stand-ins are run here.
*/
#pragma once

#include <string>

#include "workbench/codegen/steps.h"

namespace gen {

struct Zustand;

/* Fills the resource, listing and compile batch entries of the step table. */
void buildfiles_anmelden(Schritte& s);

/* The compile batch step; stores the run's result (0 or 1) in *ergebnis
** and returns 1. A run in which no program was generated without error
** writes nothing into the batch (result 1). */
int compile_batch_schreiben(int* ergebnis, Zustand& g);
/* The module-definition file of a Windows main program (name as given);
** 1, or -1 when it cannot be created. */
int def_datei_schreiben(const std::string& programm, Zustand& g);
/* The resource script of a Windows program (nothing for other targets). */
int resource_generieren(Zustand& g);
/* The generation listing (path prefix, base name, ".inf"). */
int inf_datei_generieren(Zustand& g);

/* Text of a value for a command line of the batch (cmd) or of the UNIX
** script (sh): unchanged when it needs no quotes. */
std::string batch_wort(const std::string& wert);
std::string sh_wort(const std::string& wert);
/* True when a "#LINKLIB" name is a plain file name (letters, digits and
** "_-.\/:+" only, at most 64 characters). */
bool linklib_gueltig(const std::string& name);

}  // namespace gen
