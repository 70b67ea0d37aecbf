/*
** proggen2: the dialog of the switches of the generated program, called
** by the generation dialog (F8) for its current program (see schalter.h for
** the switches and their record).
**
** On return the switches are written to the program's description (F12)
** or left as they were (Esc, "ESC = &Abbrechen"); the module changes
** nothing else.
*/
#pragma once

namespace genparam {

int proggen2();

}  // namespace genparam
