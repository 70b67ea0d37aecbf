/*
** The checks of a mask field's attributes, numbered C1 to C35, and the
** check run attribut_pruefung over the field being worked on.
**
** Every check works on the field variables of the state (feldart,
** felddatei, feldname, feldzeichen ..., erstes_formatzeichen, feldlaenge,
** feldnachkomma) and shows nothing: it starts from a cleared result
** (pruef_fehler 0, pruef_meldung empty, pruef_nummer 0, pruef_position 0,
** pruef_dateiauswahl 0) and, at its first failure, sets pruef_fehler 1,
** pruef_nummer to the check's number and pruef_meldung to its message
** (code page 850); the name checks also set pruef_position to the
** offending character. The caller (the attribute dialog, the mask check)
** shows the message and puts the cursor on the entry.
**
**   reihenfolge_pruefen     C1, C2   order number 0, order number taken
**   feldart_pruefen         C3-C11   field kind against the format
**   datei_pruefen           C12, C13 file field without a file (an empty
**                                    message and pruef_dateiauswahl 1: the
**                                    dialog opens its file selection, F2),
**                                    file description missing
**   feldname_pruefen        C14-C28  field name, file field, lengths
**   radiozeichen_pruefen    C29, C30 the allowed character of a radio button
**   farbattribut_pruefen    C35      display attribute
**   schluessel_pruefen      C31      key number of the file
**   macroname_pruefen       C32      characters of a macro name
**   style3d_pruefen         C33      3D style 0..12
**   listenvariable_pruefen  C34      list variable ends with "$" (feldtext
**                                    is trimmed on the way)
**
** The file checks read the file-description library open as logical file
** 1 (ZOLMDLIB); a read error counts as a missing record.
*/
#pragma once

#include <string>

#include "workbench/maskdesign/zustand.h"

namespace zmask {

/* The message of check n (1..35; C12 has none): "" for other numbers. */
std::string pruef_text(int n);

/* Whether a field kind can carry a data file: D, B, P, R, L, C, E, T. */
bool dateifaehig(const std::string& feldart);

void reihenfolge_pruefen(Maskenzustand& z);
void feldart_pruefen(Maskenzustand& z);
void datei_pruefen(Maskenzustand& z);
void feldname_pruefen(Maskenzustand& z);
void radiozeichen_pruefen(Maskenzustand& z);
void farbattribut_pruefen(Maskenzustand& z);
void schluessel_pruefen(Maskenzustand& z);
void macroname_pruefen(Maskenzustand& z, const std::string& name);
void style3d_pruefen(Maskenzustand& z);
void listenvariable_pruefen(Maskenzustand& z);

/* Runs the checks on the field being worked on in their order (with
** auto_reihenfolge "J" the order number becomes pruef_laufnr first); true
** when every one passes. At the first failure: pruef_feldnr = the dialog
** entry that holds the faulty value (1 Reihenfolge, 5 Feldart, 6
** Dateiname, 7 Feldname, 9 Zul.Zeichen, 10 Schlüssel-Nr, 12 Attribut, 15
** Macro vor, 16 Macro nach, 18 3D-Style, 20 the list variable),
** pruef_anzeigen 1, dialog_verlassen 0, pruef_fehler 0 (pruef_nummer and
** pruef_meldung tell the failure), then the field attribute dialog runs
** through the registered service; false. */
bool attribut_pruefung(Maskenzustand& z);

/* The field attribute dialog that attribut_pruefung opens at a failure
** (registered by the dialog's module; without it the failure is left in
** the state for the caller). */
void feldattribut_dialog_anmelden(void (*dialog)(Maskenzustand& z));

}  // namespace zmask
