/*
** progdatv: the file description editor of the workbench. The main menu
** calls it with werkbank().menuewahl 11 "Verwalten Datei-Beschreibungen"
** (mask 1); 12 to 15 (print, copy, reorganise, dBASE import) open masks 3
** to 6.
**
** Mask 1 edits one description of ZOLMDLIB: the file name (F2 the list of
** descriptions, F3/F4 the next and previous one, F5 delete after two
** questions, F6 the keys in mask 2, F7 the file history, F9 the long
** description in mask 7), the file type, the description line and the
** field list of 999 entries shown 13 at a time (F3/F4, PgUp/PgDn, F7
** delete a line, F8 insert one, F12 save, Esc back to the head).
**
** Guarantees:
**   - A description is held locked (its "#TYP" record) from the moment its
**     name is confirmed until another name is entered or the module ends,
**     through the module's own reads and writes of ZOLMDLIB (the field
**     list, the key mask and their saves); a save, a key save, a delete and
**     a reorganisation take the lock first and refuse with
**     "Datei-Beschreibung ist gesperrt" when another program holds it, and
**     so does the name of one another program holds, also when it is
**     reached with F3 or F4. A workbench that is killed loses its locks.
**   - A save writes the new records before it deletes the old ones and
**     takes everything back when a write fails (zdesc::save_description):
**     the stored description is the old or the new one, never a part.
**   - A description of more than 999 fields, or a record length above
**     32765, is refused with a message, never cut.
*/
#pragma once

namespace zdatv {

int progdatv();
/* Enters progdatv in the workbench's module table. */
void progdatv_anmelden();

}  // namespace zdatv
