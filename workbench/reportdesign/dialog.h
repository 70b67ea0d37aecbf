/*
** progrp4w, the dialog "Feld-Attribute" of one report field: its kind (D
** file field, H helper field, Z subtotal, S total, X maximum, I minimum, A
** count), file and field name, group change and the blank lines it prints,
** font and style, one alignment, and the macro run before the field is
** printed. A workbench module in the shape of a generated one: one mask
** (9 rows, 78 columns), 16 fields, macros 1 to 55 and 56 (the mask is
** shown: from then on macro 2 is the first field's before-macro).
**
** Call contract (report_zustand()): the caller fills z.werte from the
** field's entry, sets the field's run (z.erstes_zeichen, z.nachkomma), its
** line kind (z.feld_zeilenart), the window row (z.dialog_zeile) and, to
** open at a faulty value, z.dialog_fehler with z.dialog_meldung and
** z.dialog_position (the dialog shows the message, clears the request and
** starts at that field). The dialog leaves the values in z.werte in every
** case, and z.abbruch (Esc in the first field) or z.zurueck (the keys of
** "Vorheriges Maskenfeld"); a normal end sets neither. F8 and F10 edit the
** macro in the full-screen macro editor (progfull, by CALL PROGRAM).
**
** Workbench state it uses: the file and macro histories and the current
** macro name (kept in the report designer's state until the workbench
** keeps them), the file-description library as logical file 1.
*/
#pragma once

#include "workbench/reportdesign/zustand.h"
#include "workbench/shell/auswahl.h"
#include "workbench/shell/frame.h"

namespace zrep {

/* The module's entry (CALL PROGRAM "progrp4w"); returns 1. */
int progrp4w();

/* The dialog for the current field from the module m (the editor): its
** window at row z.dialog_zeile, column 2; afterwards z.dialog_offen when
** the window it opened is still open; z.ende when the program is ending. */
void dialog_aufrufen(Reportzustand& z, zshell::Modul& m);
/* Closes the window the dialog left open. */
void dialog_schliessen();

/* A name at the front of a history of 20 entries (1-based; names compared
** without trailing blanks): an equal entry further down is taken out and
** the entries behind it close up, then all move down by one place, the
** 20th falling out. */
void historie_vorn(std::string* historie, const std::string& name);

/* The entries of the file and the macro history (1..20). */
std::string& dateihistorie(int i);
std::string& macrohistorie(int i);

/* A history list (entries eintrag(1..20)) as the shell's list in the
** middle of the screen, each entry shown as `form` says (plain by
** default; none: the error box keine); DEL runs the module's macro
** loeschmacro. The chosen entry, or empty. */
std::string historie_waehlen(zshell::Modul& m, std::string& (*eintrag)(int), const char* titel, const char* keine,
                             int loeschmacro, const zshell::Listenform& form = {.vorne = "", .mittig = true});

/* The descriptor of a field of the designer's masks: row, column, length,
** kind (H helper, B button ...), display attribute, case (G upper, A
** all), auto-end, macros before and after, type (A text, N number), the
** picture and the sign flag (N: none). */
std::string feld_deskriptor(int zeile, int spalte, int laenge, char art, char attr, char fall, char autoende, int vor,
                            int nach, char typ, const std::string& bild, char vorzeichen = ' ');

/* The item text of a kind letter ("S=Summe"), empty for others. */
std::string art_text(const std::string& art);

}  // namespace zrep
