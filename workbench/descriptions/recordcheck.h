/*
** What the workbench relies on in a record of its libraries: the bytes it
** reads as letters and numbers, checked in the record itself as it is
** read (no read of its own). A record that breaks the rule holds bytes
** that no writer of the workbench writes there: the library is damaged,
** and the reads, the check before a change, zolmtree-check and zolm-dump
** refuse it alike.
**
** The rule, by library:
**   - ZOLMDLIB and ZOLMDLI2: every number field of the record's layout
**     (the base layout, the "#LEN" view, the key records' view) holds
**     digits or blanks (a blank number is what a record cleared by hand
**     holds); a field record's type is A, N, D, P or blank; "#TYP" holds a
**     file type B, C, D, E, O or blank; "#SEK" a digit, its tens a digit
**     or blank; a key record the case flag J, N or blank.
**   - ZOLMMLIB and ZOLMMLI2: the first text record is eight digits, or
**     blanks.
** Guarantees:
**   - Every record the workbench's writers build (the record builders of
**     filedesc.h, a cleared record of any layout, a "#LEN" written over an
**     older one) passes; zolm-load refuses a record that breaks the rule,
**     so a loaded library passes too.
** Not guaranteed:
**   - Text fields (names, remarks, the description line, the key of a
**     record) are not judged: any bytes may be typed or loaded there, and
**     the key of a record is compared with its index entry instead.
**   - The other libraries (program descriptions, ZOLMREF, ZOLMHELP,
**     ZOLMMLOK, ZOLMHREP) have no rule: every record passes.
*/
#pragma once

#include <string>
#include <string_view>

#include "workbench/descriptions/libraries.h"

namespace zdesc {

/* What is wrong with record (def.reclen bytes) of library def, in plain
** text for the tools ("type \")\" is no file type (B, C, D, E, O)"); ""
** when it may be what the workbench wrote. */
std::string record_fault(const LibraryDef& def, std::string_view record);

/* The record as a box names it: its key 1, each byte that is no printable
** character shown as "?", runs of blanks joined (code page 850). */
std::string record_name(const LibraryDef& def, std::string_view record);

}  // namespace zdesc
