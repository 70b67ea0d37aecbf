/*
** Saving a report from the layout editor into the program description open
** as logical file 3 (ZOLMPRGM): its field records from the report field
** table and its layout records from the text model (record layouts:
** workbench/descriptions/reportrec.h).
**
**   felder_speichern(z, 1)   complete: the 15 field record types hold
**                            exactly the entries marked "X" that stand on
**                            a line of a section: every other field record
**                            of the report goes (those of sections without
**                            lines, beyond a section's lines, of fields no
**                            longer found)
**   felder_speichern(z, 0)   single field: the records of the entries
**                            marked "X" are written, nothing is deleted
**   layout_speichern(z)      the pieces of every line that is not a
**                            separator; the records of a section's lines
**                            beyond its line count go; the saved copy of
**                            the lines is taken again
**   bericht_speichern(z)     both in complete mode, as one change
** A written entry loses its mark "X". Records of other types under the
** report's number (the head, the description, "IN" records of masks) are
** never touched; pieces 2 and 3 of a line of a report that became narrower
** stay (the reader ignores them).
**
** Guarantees:
**   - A record is rewritten only when its bytes change.
**   - All or nothing, also when the program is ended in the middle of a
**     save: the changes of a call (of both kinds for bericht_speichern) are
**     stored as one whole save (savelog.h); the next open of the program
**     description, or zolmtree-check --repair, finishes a save that a kill
**     cut short.
**   - A failed read, write or delete is shown through the file-error box
**     ("READ Programmbeschreibung", "WRITE Programmbeschreibung", "DELETE
**     Programmbeschreibung"), every record already changed by the call is
**     put back (a failure of that too is said: the report is saved only in
**     part), the state (marks, saved copy) stays as before the call, and
**     the failure is returned. The editor goes on with its text (a full
**     disk loses nothing typed; the save is tried again by the user).
**   - Entries marked "X" on a separator line (no section) are not written
**     and keep their mark.
** Not guaranteed:
**   - Two marked entries at the same place share one key: the later one is
**     stored.
*/
#pragma once

#include <string>
#include <vector>

#include "workbench/descriptions/libraries.h"
#include "workbench/reportdesign/zustand.h"

namespace zrep {

zdesc::Status felder_speichern(Reportzustand& z, int voll);
zdesc::Status layout_speichern(Reportzustand& z);
zdesc::Status bericht_speichern(Reportzustand& z);

/* The records the savers would store, as stored: the field records of the
** entries marked "X" (those on a line of a section), and the layout
** records of every report line. */
std::vector<std::string> feldsaetze(const Reportzustand& z);
std::vector<std::string> layoutsaetze(const Reportzustand& z);

}  // namespace zrep
