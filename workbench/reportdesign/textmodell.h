/*
** The text model of the layout editor: the report's layout lines with a
** separator line in front of each section that has lines and a closing
** line after the last one, built from the report's records in the program
** description open as logical file 3 (ZOLMPRGM); the field records read
** into the report field table; where a line belongs.
**
**   line 1            "=====Daten=====Daten..." (the first section's
**                     separator, cut to the width)
**   lines 2..         the section's lines, each as wide as the report
**   ...               the next section's separator and lines
**   letzte_zeile + 1  "----------..." the closing line
**
** Guarantees:
**   - Line counts that do not fit (a section above 99 lines, or more than
**     99 lines in all) are cut: the later sections lose their last lines,
**     never a line of the model beyond kTextzeilen.
**   - Field records are read for each section with lines (types with the
**     hundreds digits 0, 1 and 2); a record whose line lies outside its
**     section's lines is not taken (it is deleted by the next complete
**     save); at a full table the capacity message is shown for each record
**     that does not fit.
**   - Every read error is shown ("READ Programmbeschreibung") and returned;
**     the model is then what was read before it.
*/
#pragma once

#include <string>
#include <vector>

#include "workbench/descriptions/libraries.h"
#include "workbench/reportdesign/zustand.h"

namespace zmask {
struct Textlayout;
}

namespace zrep {

/* The logical file the designer reads and writes. */
constexpr int kBeschreibung = 3;

/* The head (RR) and description (RB) of report z.nummer and the program's
** decimal point (DP) into z.kopf, z.beschreibung, z.dezimalpunkt; *gefunden
** tells whether the head exists (missing: a blank head). */
zdesc::Status kopf_laden(Reportzustand& z, bool* gefunden);

/* The text model of z.kopf from the layout records (the report text
** loader); the saved copy taken; the field table emptied. */
zdesc::Status text_laden(Reportzustand& z);
/* The same from given lines per section (index of kReportSections; the
** counts of z.kopf say how many are taken, missing ones are blank). */
void text_aufbauen(Reportzustand& z, const std::vector<std::string> abschnitte[5]);
/* The field records of every section that has lines, appended to the
** table. */
zdesc::Status felder_laden(Reportzustand& z);

/* The section letter of text line n ("K" ... "F"), 0 for a separator, the
** closing line or a line outside the text. */
char abschnitt(const Reportzustand& z, int n);
/* The separator line of the section of line n (n itself for a separator). */
int trennzeile(const Reportzustand& z, int n);
/* The line's number within its section, counted from 1. */
int zeile_im_abschnitt(const Reportzustand& z, int n);
/* The separator line of a section, 0 when it has no lines. */
int abschnitt_beginn(const Reportzustand& z, char section);

/* The text model and the field table of the report being edited as the
** layout the mask designer's second module works on for its requests 24
** (text file) and 26 (new field): the rows, their kinds and the entries
** are the editor's own, so what a request changes is changed here. False
** while the layout editor does not run. Registered with that module by
** reportdesigner_anmelden. */
bool als_textlayout(zmask::Textlayout* l);

bool text_geaendert(const Reportzustand& z);
void kopie_nehmen(Reportzustand& z);

/* The separator text of a section (its marker repeated, cut to the width)
** and the closing line. */
std::string trenntext(char section, int breite);
std::string schlusstext(int breite);

}  // namespace zrep
