/*
** What the modules of the generation set-up (proggenr, proggen2, progparm)
** and the program description manager (progprog) share beside their field
** descriptors (feldregel.h; namespace genparam as there): the key bindings
** (events go through the frame's ereignis_binden) and the header line
** with the working directory and its change (F11 or a click on the line).
**
**   taste(m, 12, 60, "@g_save.ico,Speichern") / taste_aus(m, 12)
**   kopfzeile(m, 74, 75)            the working directory in row 1
**   arbeitsverzeichnis_aendern(m, f11, 3)
**
** Texts are code page 850.
*/
#pragma once

#include <string>

#include "workbench/shell/feldregel.h"
#include "workbench/shell/frame.h"

namespace genparam {

/* Key slot `slot` runs macro `macro` of the module, with its label. */
void taste(zshell::Modul& m, int slot, int macro, const char* label);
void taste_aus(zshell::Modul& m, int slot);

/* The working directory in row 1 from column 2; F11 (slot 11) runs
** macro_f11 and a click on the line (event 132) macro_klick. */
void kopfzeile(zshell::Modul& m, int macro_f11, int macro_klick);

/* The change of the working directory (progpfad) asked for by F11 (`f11`)
** or by a click, which counts only on the header line and only when no
** window is open over the mask. Afterwards the screen is drawn anew, the
** header line macro `macro_kopf` runs and the cursor goes to field 1. */
void arbeitsverzeichnis_aendern(zshell::Modul& m, bool f11, int macro_kopf);

}  // namespace genparam
