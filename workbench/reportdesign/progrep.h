/*
** progrep, the report manager: the workbench's main menu (call codes 71
** manage, 72 print, 73 copy) and the program check of the program
** manager (code 5, with F12 typed ahead) start it by CALL PROGRAM with the
** code in menuewahl; any other code shows "Nicht implementiert" and the
** code on the message line.
**
** Mask 1 "Verwalten Report-Beschreibungen": the program (its description
** ".pgm" in the working directory, opened as logical file 3), the report
** number (a new one is created after "Report Nr. n nicht vorhanden.
** Anlegen ? "; numbers of masks and dialogs are refused), its description
** (the "RB" record), file, key, print-file variable and the head values
** with their checks; the last count field saves the head ("RR", written
** only when it changed) and opens the layout editor progrep2. F2 lists the
** reports, F3/F4 page through them, F5 deletes one after two questions.
**
** Mask 2 "Drucken Report-Beschreibung" lists a report through the
** description printer progdruk, on the print output of the test print
** (progrep3.h). Mask 3 "Kopieren Report-Beschreibung" copies every record
** of a report to another number, program or folder: folders compare as
** the paths they name (letter case kept), the target program name must be
** a name (a letter, then letters and digits), the target is opened as
** ZOLMPRG2, an existing target report is replaced after a question, and a
** copy that fails after the old target was removed says the target is
** incomplete. The program fields offer the program list of the folder
** (F2; F5 or DEL there deletes a program description) and the program
** history (F7); the file field the file history, the folder fields the
** folder choice and the directory history.
**
** The report's values travel to the editor in report_zustand() (zustand.h).
*/
#pragma once

#include <string>

namespace zrep {

/* The module's entry (CALL PROGRAM "progrep"); returns 1. */
int progrep();

/* progrepa, the key overview of the layout editor ("Auskunft", 22 x 78):
** the configured key names of 22 functions and the picture legend; any
** key but Shift+F10 (the help page) closes it. Returns 1. */
int progrepa();

/* The check of a print-file variable name: 0 when it passes (or is
** blank), else the column of the offending character with *meldung set. */
int druckvariable_pruefen(const std::string& name, std::string* meldung);

/* The check of count field feld of the head (1 length, 2 width 1..255, 3
** head, 4 foot, 5 data, 6 group change, 7 end: the section sums within the
** page length, the whole layout at most 99 lines): false when refused,
** with its message (empty: the bell). */
bool kopf_pruefen(int feld, int laenge, int breite, int kopf, int fuss, int daten, int gruppe, int ende,
                  std::string* meldung);

}  // namespace zrep
