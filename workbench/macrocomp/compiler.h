/*
** The macro compiler: turns the macros of one program description into one
** C function (or Java method) per macro, "__mac" + the macro's number.
**
** The code generator builds the keyword tables (schluesselwort_tabelle)
** and calls macro_compiler once per program, with the macro list, target,
** options and mode in the generator state (workbench/codegen/genstate.h):
** mode 6 writes through the line writer, mode 3 only translates and shows
** every error. The workbench's check of one expression calls
** syntax_pruefen. A compilation keeps its state in an object of its own
** and works on the generator state it is given, so the editor can check
** and translate while a generation runs.
**
** Guarantees:
**   - Every error is reported through the generator's progress window or
**     error list (never lost); in mode 6 the first error ends the run with
**     status 2, ESC ends it with status 3.
**   - The tables hold the language's 659 reserved words and 268 system
**     variables, sorted by byte value, and are constant once built.
**   - Every statement and every built-in function of the keyword table
**     has its translator (translators.cpp says where each lies); a function
**     code that none translated would report itself as not translatable
**     (status 2, so no program lacks a statement).
*/
#pragma once

#include <string>
#include <vector>

#include "workbench/codegen/genstate.h"

namespace mc {

/* Translates the macros of the program of the generator state; returns 1. */
int macro_compiler(gen::Zustand& g);

/* Checks one expression or variable: kind 1 string expression, 2 numeric
** expression, 3 alphanumeric variable, 4 numeric variable. Fills the error
** number (0 none, 999 text left over), its 0-based column and its text;
** returns 1. The check releases the name tables of the generator state it
** works on: the editor gives it a state of its own, never the generation
** run's. */
int syntax_pruefen(gen::Zustand& g, int art, const std::string& text, int* fehler, int* spalte,
                   std::string* fehlertext);

/* A compilation in steps, one macro a step, as macro_compiler runs it: the
** compilation keeps all its state in the object (none is process-wide),
** so several may be under way at once, each on its own generator state
** with its own sources and outputs. beginnen never fails; schritt
** translates the next macro and answers false when none is left or the
** run stopped (an error in mode 6, ESC); beenden makes the checks of the
** run's end and releases the compilation. */
struct Uebersetzung;
Uebersetzung* uebersetzung_beginnen(gen::Zustand& g);
bool uebersetzung_schritt(Uebersetzung* u);
void uebersetzung_beenden(Uebersetzung* u);

/* Builds the keyword and system-variable tables for the target of a
** generator state; without one (the editor) the system-variable texts are
** those of a state whose target is not evaluated yet. */
int schluesselwort_tabelle(const gen::Zustand& g);
int schluesselwort_tabelle();

/* The text of a compiler error number (code page 850); "" for others. */
const char* compiler_fehlertext(int nummer);

/* The switch words of ENABLE, DISABLE and GETSWITCH in the order of the
** compiler's table, without those it refuses (GR_WINDOW). */
std::vector<std::string> schalter_woerter();

/* The tables, indexed 1..count, for the editor's syntax colouring. */
extern int schluesselwort_zahl;
extern const char* schluesselwort_name[];
extern int schluesselwort_code[];
extern int schluesselwort_art[];
extern int systemvariablen_zahl;
extern const char* systemvariable_name[];
extern const char* systemvariable_text[];

}  // namespace mc
