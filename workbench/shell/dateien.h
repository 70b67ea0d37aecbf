/*
** The workbench's file table: the glue between its eleven description
** libraries (logical files 1..11, workbench/descriptions/libraries.h) and
** the file layer of the run time, as a generated main program carries it.
** The main program (zolmgen) hands these routines to the run time under
** the names it calls (__indcl, __key, __ldaten, __wdaten, __db ...).
**
** Every open parameter (record length, key descriptor, key classes, case
** flags, engine key string, block size) and every record layout comes from
** the library rows of the description layer; nothing is restated here.
**
** Guarantees:
**   - The record buffers hold the longest record (1669 bytes) and the key
**     buffers 2069 bytes; a key is written whole or not at all.
**   - A file that fails to open stops the open of all files with its
**     result pair in ok1/ok2; the file layer has shown the open error.
**   - A damaged library (zdesc::lib_precheck) is not opened and stops
**     nothing: its box has named it and its repair, it stays closed
**     (datopen 0) and refused, the other libraries are opened.
**   - indcl(1) ends the process with the exit code set by ende_code (0
**     unless a start-up failure set another); indcl(5) returns 0 after the
**     run time ended; any other value only closes the files.
** Caveats: one program, one file table; the routines are not re-entrant.
*/
#pragma once

#include "zolm.h"

namespace zshell {

constexpr int kDateien = 11;      /* datei_max of the workbench */
constexpr int kSatzpuffer = 1670; /* the longest record (ZOLMHELP, 1669) + 1 */
constexpr int kKeypuffer = 2069;

int ginit2();
int initdaten();
int gdinit(int n);
int indop1(int n);
int indop(int op_flag);
int indcl(int cl_flag);
int lwdaten(int typ, int zugriff, int n, char* datstr);
int key(int n, int keynr, char* keyfeld);
int db(int n);

/* The field variables of library n (1..kDateien), 1-based by field of its
** layout; null before ginit2. */
STRING* feldvariablen(int n);
/* The exit code of the process when indcl(1) ends it. */
void ende_code(int code);

}  // namespace zshell
