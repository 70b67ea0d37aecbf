/*
** progshow: the preview of the mask being designed, as the generated
** program will show it. The fields marked "X" in the designer's field
** table become field descriptors (built by the code generator's own
** descriptor routine) and control texts, and the preview window draws the
** mask's texts, boxes and fields with sample contents. While it is shown,
** F1, F2 and F3 open "Ändern Schrift", "Ändern Style" and "Ändern Schalter"
** (fonts, styles and display switches applied to the run time before the
** mask is drawn again); Shift+F10 opens the help page; any other key ends
** the preview and gives the workbench its caption and display back.
**
**   progshow()              the module's entry (CALL PROGRAM "progshow")
**   vorschau_bauen()        the preview's tables from the designer's state
**   vorschau_einstellungen() the dialogs' values, kept while the workbench runs
**
** Guarantees:
**   - The preview writes nothing: the designer's tables are read only (the
**     picture scans borrow and give back the scan fields of the state).
**   - A field whose cell holds no picture character gets no descriptor.
**   - A dialog left in any way but "&OK" leaves every value as it was.
**   - When the preview ends, the run time's styles and display switches
**     are what they were when it began, its fonts the workbench's own.
*/
#pragma once

#include <string>

#include "workbench/maskdesign/zustand.h"
#include "workbench/shell/fensterhilfen.h"

namespace zmask {

/* The values of the three dialogs, one character each ("J"/"N"; styles
** "0".."9", "A", "B", "C"). */
struct Vorschaueinstellungen {
  std::string boxschrift_wie_boxen;             /* BOXFONT -1: each box's own font */
  std::string feld_fett = "N", feld_kursiv = "N";
  std::string text_fett = "N", text_kursiv = "N";
  std::string box_fett = "N", box_kursiv = "N";
  std::string feldstil = "0", boxstil = "0", textstil = "0";
  std::string zolm_standard, format_text, standard_farbe, titel, fensterrand;
};
Vorschaueinstellungen& vorschau_einstellungen();

/* The run time's numbers of the values. */
int feldschrift(const Vorschaueinstellungen& e);  /* GR_FIELDFONT: 1, +2 bold, +4 italic */
int textschrift(const Vorschaueinstellungen& e);  /* TEXTFONT: +2 bold, +4 italic */
int boxschrift(const Vorschaueinstellungen& e);   /* BOXFONT: -1 each box its own, else +2 bold, +4 italic */
/* "A" 10, "B" 11, "C" 12, a digit its value; anything else 0. */
int stilnummer(const std::string& wert);

/* The field the style dialog's row keys go to from field `feld` (radio
** buttons 1-13, 14-26, 27-39 in three rows, "&OK" 40, "&Abbrechen" 41):
** Tab (vorwaerts) the same column of the next row, from the last row
** "&OK", from the buttons the first row's first field; Shift+Tab the
** reverse. */
int stilzeile_ziel(int feld, bool vorwaerts);

/* The preview's tables from the designer's state: the descriptors and
** control texts of the fields marked "X" (in field order), their AT texts,
** the rows with their pictures blanked, the boxes, the title without
** trailing blanks, the window switch ("J" also for a mask whose height is
** not the grid's) and the master-data flag. ordner: the working directory
** a button's bare picture name is looked up in. */
zshell::Testansicht vorschau_bauen(Maskenzustand& z, const std::string& ordner);

int progshow();

}  // namespace zmask
