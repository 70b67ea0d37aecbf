/*
** progpar2: the dialogs of the generation set-up that edit the key tables,
** entered with the function code in werkbank().menuewahl:
**
**   84  "Tasten Fullscreen-Editor"         the macro editor's 27 keys
**   85  "Tasten Masken-Editor"             the mask designers' 26 keys
**   86  "Tasten im generierten Programm"   16 keys of generated programs
**
** Each shows per entry its standard and its current text; an entry is
** checked when its field is left (tastenpruefung.h), and F12 or the button
** "F12 = &Speichern" checks every entry in order and saves the table into
** "zol4dat.dat"; Esc in the first entry leaves without saving, in a later
** entry it returns to the first. Another function code returns at once.
*/
#pragma once

namespace genparam {

int progpar2();

}  // namespace genparam
