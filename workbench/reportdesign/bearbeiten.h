/*
** The editing operations of the layout editor behind its key functions
** and the paste of the report clipboard text, each keeping the report
** field table in step with the text model:
**   - the fields of a line move with its characters when a character is
**     inserted or deleted;
**   - deleting a line marks its fields "D", deleting a rest of a line the
**     fields of the rest "L": they stay in the table, take no part in
**     moving, checking or saving, and are copied back (with a blank mark)
**     by the matching reinsertion, which can be repeated;
**   - rolling takes the fields along with the lines, duplicating copies
**     them one line down;
**   - pasting replaces the field found at a target place or appends it.
** bearbeiten_eintragen() puts these routines into the editor's service
** table (dienste.h), which holds them from its start.
**
** The field routines work on the entries marked blank or "X" and use the
** block routines the editors share (workbench/shell/editorhilfen.h).
**
** Guarantees:
**   - Nothing from the clipboard indexes the text model or the table
**     unchecked: lines beyond the last line and entries beyond the table's
**     maximum are dropped (reportrec.h reads the text itself).
**   - Line-drawing characters (codes 7 to 31) are taken into the lines
**     byte for byte.
*/
#pragma once

#include <string>

#include "workbench/reportdesign/dienste.h"
#include "workbench/reportdesign/zustand.h"

namespace zrep {

/* The editor's service table d gets the operations of this file. */
void bearbeiten_eintragen(Dienste& d);

/* Every entry marked "*" taken out of the table (the last entry takes its
** place, the count falls by one). */
void sternfelder_entfernen(Reportzustand& z);
/* The entries (marked blank or "X") of line n from column von to bis taken
** out of the table. */
void felder_entfernen(Reportzustand& z, int n, int von, int bis);

/* The section's last line of line n: the line before the first separator
** below n, or the last line. */
int abschnitt_ende(const Reportzustand& z, int n);

/* Overwrites line n from column spalte with text, never beyond the report
** width. */
void ueberschreiben(Reportzustand& z, int n, int spalte, const std::string& text);

/* The paste of a report clipboard text at the cursor (Shift+Insert,
** Ctrl+V): false when the text holds no report data (the message shown). */
bool ablage_einfuegen(Reportzustand& z, const std::string& text);

}  // namespace zrep
