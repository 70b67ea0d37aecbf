/*
** File names and the main program's description.
**
** A main program and the sub-programs linked with it share the data files
** (logical name, data path, access letter), the main program's helper
** variables and its FUNCTIONs. The main program's generation records them
** in its own description (GD, GS, FU and FP records, with T1, T2 and GG);
** each sub-program's generation reads them back from there.
**
**   dateinamen_generieren   after the main program's file functions: fixes
**                           the path and access letter of every file (those
**                           of the last generation come back from its GD
**                           records, new files get the defaults of the
**                           run), lets the set-up's mask change them when
**                           the settings come from the dialog (option 6
**                           "N"), and rewrites the records. A sub-program
**                           only rewrites its GG record.
**   hauptprogramm_lesen     before a sub-program is generated: fills the
**                           file table, the helper variables and the
**                           FUNCTIONs from the main program's description
**                           (library 7), and takes its colour switch, date
**                           format, date separator and integer width.
**
** Guarantees: the main program's description is closed again on every
** return after it was opened; a failed delete is reported and ends the
** deleting of that record type (it is never retried for ever); a failed
** write is reported once and ends the program's generation (status 2):
** nothing more is written for it, so a full disk gives one box.
*/
#pragma once

namespace gen {

struct Zustand;

struct DateinamenTabellen;

/* The writer; tabellen may be null (no set-up). Returns 1, also after a
** failure (which is in the status or was reported). */
int dateinamen_generieren(DateinamenTabellen* tabellen, Zustand& g);
/* The reader; 1, or -1 after reporting why (status 2). */
int hauptprogramm_lesen(Zustand& g);

}  // namespace gen
