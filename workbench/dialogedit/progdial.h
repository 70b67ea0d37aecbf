/*
** progdial: the dialog manager of the workbench. The program-description
** hub progprog sets the mode in werkbank().menuewahl and calls it (CALL
** PROGRAM "progdial") on the program description it opened as logical
** file 3, its name in the state line zst::programm:
**
**   mode 8 "Verwalten Dialoge"   the list of the dialogs (F5/Del deletes one
**                                after two questions); a chosen dialog shows
**                                the list of its controls: Enter opens the
**                                control attribute form (mask 3; PgUp/PgDn
**                                go on to the neighbouring control), F8
**                                builds the dialog library and shows the
**                                dialog (a click on a control opens its
**                                form), Esc saves the attributes
**   mode 9 "Importieren Dialog"  the file dialog, then the import of one
**                                DIALOG of the chosen resource script under
**                                a number asked for in mask 2 "Übernehmen
**                                Dialog", then its control list
**
** The attributes are edited in the workbench's field table (the mask
** designer's, zmask::masken_zustand()); dialogsaetze.h says how they are
** stored. Returns 1; the run time's end-program flag tells the caller when
** the workbench is being ended.
*/
#pragma once

namespace zdial {

int progdial();

}  // namespace zdial
