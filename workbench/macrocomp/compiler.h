/*
** The macro compiler: turns the macros of one program description into one
** C function (or Java method) per macro, "__mac" + the macro's number.
**
** The code generator builds the keyword tables (schluesselwort_tabelle)
** and calls macro_compiler once per program, with the macro list, target,
** options and mode in the generator state (workbench/codegen/genstate.h):
** mode 6 writes through the line writer, mode 3 only translates and shows
** every error. The workbench's check of one expression calls
** syntax_pruefen.
**
** Guarantees:
**   - Every error is reported through the generator's progress window or
**     error list (never lost); in mode 6 the first error ends the run with
**     status 2, ESC ends it with status 3.
**   - The tables hold the language's 659 reserved words and 268 system
**     variables, sorted by byte value, and are constant once built.
** Not guaranteed: that statements beyond those with a translator are
** translated; translators.cpp says what is built and what reports itself
** as not yet translatable (status 2, so no program lacks a statement).
*/
#pragma once

#include <string>

namespace mc {

/* Translates the macros of the program; returns 1. */
int macro_compiler();

/* Checks one expression or variable: kind 1 string expression, 2 numeric
** expression, 3 alphanumeric variable, 4 numeric variable. Fills the error
** number (0 none, 999 text left over), its 0-based column and its text;
** returns 1. */
int syntax_pruefen(int art, const std::string& text, int* fehler, int* spalte, std::string* fehlertext);

/* Builds the keyword and system-variable tables for the current target. */
int schluesselwort_tabelle();

/* The text of a compiler error number (code page 850); "" for others. */
const char* compiler_fehlertext(int nummer);

/* The tables, indexed 1..count, for the editor's syntax colouring. */
extern int schluesselwort_zahl;
extern const char* schluesselwort_name[];
extern int schluesselwort_code[];
extern int schluesselwort_art[];
extern int systemvariablen_zahl;
extern const char* systemvariable_name[];
extern const char* systemvariable_text[];

}  // namespace mc
