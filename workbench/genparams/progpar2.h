/*
** progpar2: the workbench's settings module, entered with the function
** code in werkbank().menuewahl:
**
**   84  "Tasten Fullscreen-Editor"         the macro editor's 27 keys
**   85  "Tasten Masken-Editor"             the mask designers' 26 keys
**   86  "Tasten im generierten Programm"   16 keys of generated programs
**   88  "Ändern Schrift/Feld-Style/Farben" the run time's configuration
**                                          dialog, then the look read again
**   89  "Daten sichern"                    the backup of the working directory
**   90  "Bearbeiten Recorderdatei"         the note windows of a recorder file
**   91  "Zusammenfügen Recorderdateien"    recorder files merged into one
**   187 "Farben Fullscreen-Editor"         the macro editor's colours
**
** A key table shows per entry its standard and its current text; an entry
** is checked when its field is left (tastenpruefung.h), and F12 or the
** button "F12 = &Speichern" checks every entry in order and saves the
** table into "zol4dat.dat"; Esc in the first entry leaves without saving,
** in a later entry it returns to the first. Another function code returns
** at once.
*/
#pragma once

namespace genparam {

int progpar2();

}  // namespace genparam
