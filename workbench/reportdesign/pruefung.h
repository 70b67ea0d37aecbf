/*
** The field check of the layout editor and the checks of a field's
** attributes.
**
** The field check scans the text model line by line and each line column
** by column up to the report's width for runs of picture characters, with
** the mask designer's scans (workbench/maskdesign/feldbild.h: the same
** format characters and stoppers, the program's decimal point):
**   "&"       an alphanumeric run
**   "#", "$"  a numeric run; a second decimal point in it, or a "$" after
**             a "#", is an error
**   "^"       a date, exactly "^^.^^.^^^^" or "^^.^^.^^" and not followed
**             by another "^"; anything else is an error
** Each run goes into the found-field list (line, first column) while it has
** room (the capacity message for every run beyond it). In single mode the
** run under the cursor becomes liste_aktuell (tested before the room, so a
** run that does not fit is found and not processed). The first error stops
** the scan with fehler 1 at the run. Separator and closing lines belong to
** no section: runs typed there are left out, and the check rings the bell
** once for them.
**
** The attribute checks work on the dialog values (z.werte) of the current
** field (z.erstes_zeichen, z.nachkomma) and show nothing: each starts from
** a cleared result and at its failure sets dialog_fehler to the dialog
** field that holds the faulty value (1 kind, 2 file, 3 field name, 15 macro
** name), dialog_meldung to the message (empty for a data field without a
** file: the dialog opens its file selection) and dialog_position to the
** offending character of a name. The file checks read the file-description
** library open as logical file 1 (ZOLMDLIB); a read error counts as a
** missing record.
*/
#pragma once

#include <string>

#include "workbench/reportdesign/zustand.h"

namespace zrep {

/* The check of the whole text (voll 1: complete mode, with the window
** "Report wird überprüft") or for the field at the cursor (voll 0). */
void feldpruefung(Reportzustand& z, int voll);

/* The run that starts at column spalte of line n, measured: z.erstes_zeichen,
** z.laenge (its "&", or "#" and "$", or "^"), z.nachkomma; returns its last
** column. */
int lauf_messen(Reportzustand& z, int n, int spalte);

/* Whether the run's first character makes a numeric field. */
bool numerisch(char erstes_zeichen);

/* The attribute checks, one each; true when it passes. */
bool summenart_pruefen(Reportzustand& z);
bool datei_pruefen(Reportzustand& z);
bool feldname_pruefen(Reportzustand& z);
bool macroname_pruefen(Reportzustand& z);
/* All four in this order (the file check only for kinds other than "H");
** true when every one passes. */
bool stille_pruefung(Reportzustand& z);

}  // namespace zrep
