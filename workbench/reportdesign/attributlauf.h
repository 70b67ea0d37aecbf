/*
** The attribute run: after a successful field check (pruefung.h) each found
** run gets its report field entry and its attributes, through the field
** attribute dialog (progrp4w) or checked without it, and the field records
** (and in complete mode the layout) are saved (speichern.h).
**
** For each found field in text order (in single mode only the field at
** the cursor, the others only counted):
**   1. the run is measured again (first character, length, decimals);
**   2. its entry: the first one at the run's line and column whose mark is
**      not "D" or "L" (its mark cleared), else a new one from the defaults
**      for new fields (kind "H" unless the default is a kind), appended
**      while the table has room (else "... Reportfelder verarbeitet
**      werden." and the run is skipped);
**   3. the dialog values from the entry (a flag other than "J"/"N" reads
**      "N"); the view scrolled to the run, the run highlighted;
**   4. the dialog, at window row 2 when the run stands below row 13, else
**      at row 14, column 2; or, once the user stopped the run (Esc in the
**      dialog's first field), the checks without dialog: a failing one
**      opens the dialog at the faulty value with its message, and the run
**      is interactive again; stopped in that dialog too, the field is taken
**      as it is and the run goes on without dialogs;
**   5. the values back into the entry with the order number (the running
**      count), its length and decimals, marked "X"; the flag of changed
**      field attributes when anything but the mark and the order changed;
**      the highlight removed;
**   6. the previous field when the dialog asked for it (the bell on the
**      first), else the next.
** Then the dialog window is closed and the fields saved (complete mode:
** every field record type, and the layout, as one save).
*/
#pragma once

#include "workbench/reportdesign/zustand.h"
#include "workbench/shell/frame.h"

namespace zrep {

/* The run for the fields of the last field check (z.voll its mode). still:
** the run starts stopped. m: the editor's module (the dialog is called
** from it). true when the fields (and the layout) were saved; false when
** the editor ends or the save failed (shown; the editor keeps its text
** and its marks, and the flag of changed field attributes stays set). */
bool attributlauf(Reportzustand& z, zshell::Modul& m, bool still);

/* The dialog values from entry i, and the values back into it (order
** number, length and decimals from the state, mark "X"); the latter sets
** attribute_geaendert when the entry changed in anything but its mark and
** order number. */
void werte_laden(Reportzustand& z, int i);
void werte_speichern(Reportzustand& z, int i, int reihenfolge);

/* The entry of the run at line n, column c: found or made (0: the table
** is full, the message shown). */
int eintrag_fuer(Reportzustand& z, int n, int c);

}  // namespace zrep
