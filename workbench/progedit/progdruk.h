/*
** progdruk: the listing of a program description on the list printer,
** and progprog's print mask "Drucken Programm-Beschreibung" that starts it.
**
** The listing is a report of the run time's report engine (__rep) with a
** fixed definition of 19 lines and 47 fields over the description open as
** logical file 3 (ZOLMPRGM), read by key 1 from the start key that the
** caller puts into the file's record variables: the number of the first
** mask, report or dialog to list (1 for the whole program), record type
** blank, sub-number and line number 0. For every number it prints a
** heading block (report: its head values and layout as a picture; mask:
** its window values and screen picture between rulers; dialog: its
** number), then one line or group of lines per element, and every number
** starts a new page.
**
**   progdruk()              the module's entry (CALL PROGRAM "progdruk"):
**                           lists the number in werkbank().druck_nummer
**                           (0: everything from the start key on)
**   beschreibung_drucken()  the same, the listing itself
**
** Guarantees:
**   - The caller opens the list printer (text or graphic list); the listing
**     ends with a form feed and closes the list channel.
**   - The selected number and the record variables of file 3 are as the
**     caller left them when the listing returns.
**   - A lines-per-page setting below 1 prints pages of 60 lines.
**   - Characters below code 32 in a printed text are shown as the
**     workbench's stored-text character table says.
** Caveat: the engine is not re-entrant; a listing started while a report
** runs is refused by the engine ("Fehler: Reportaufruf im Report").
**
** Texts are code page 850.
*/
#pragma once

#include "workbench/shell/frame.h"

namespace zprog {

int progdruk();
void beschreibung_drucken();

/* The listing's report definition (tests): field descriptors 1..47 and
** layout lines 1..19 ("K01..." block letter, line number, text). */
const char* const* listen_felder(int* anzahl);
const char* const* listen_zeilen(int* anzahl);

/* The print mask (mask 3 of progprog): its definition, the preset of its
** output device when it starts, and its macros 45, 46 and 47. */
zshell::MaskenDef druckmaske();
void druckmaske_vorbereiten();
extern const zshell::MacroEintrag kDruckMacros[];
extern const int kDruckMacrosAnzahl;

}  // namespace zprog
