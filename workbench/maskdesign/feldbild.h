/*
** Field pictures in the character grid. A field of a mask is a run of
** format characters in a row of maskenzeile: "&" an alphanumeric position,
** "#" and "$" digit positions, "^" a date digit; other printable characters
** inside a run are literals of the picture, and the program's decimal point
** (dezimalpunkt) separates the decimals of a numeric picture.
**
**   extent scans   alpha_ausdehnung, zahl_ausdehnung, datum_ausdehnung:
**                  feld_anfang, feld_ende, feldlaenge (zahl_: adds the
**                  decimals to feldnachkomma, which the caller clears)
**   checks         alpha_pruefen, zahl_pruefen, datum_pruefen: pruef_spalte
**                  behind the field, or pruef_fehler 1 (pruef_spalte stays
**                  on the field's first column)
**   field list     feld_eintragen: the field just checked into feldliste_*
**   lookup         feld_suchen: the AT text of the field at the scan
**                  position into akt_at_text and the field variables
**
** Every scan starts at row pruef_zeile, column pruef_spalte (1-based), which
** holds the field's first format character, and reads that row only.
**
** Character classes (code page 850 codes): a stopper ends every run:
** letters A-Z and a-z, digits, codes 0-32 (blank, control and line
** characters) and 128-255; every other character (33-127) is a literal.
**
** Guarantees:
**   - No scan reads outside its row; a scan position outside the row or on
**     a character other than the scan's own leaves the extent at that one
**     column.
**   - A full field table is never overwritten: feld_eintragen and
**     feld_suchen show the capacity message and skip the field.
*/
#pragma once

#include "workbench/maskdesign/zustand.h"

namespace zmask {

/* Whether a character ends every picture run (see above). */
bool stopper(unsigned char c);

void alpha_ausdehnung(Maskenzustand& z);
void zahl_ausdehnung(Maskenzustand& z);
void datum_ausdehnung(Maskenzustand& z);

void alpha_pruefen(Maskenzustand& z);
/* Needs scan_anfang set (the field's first column). */
void zahl_pruefen(Maskenzustand& z);
void datum_pruefen(Maskenzustand& z);

/* The field from scan_anfang to pruef_spalte - 1 of row pruef_zeile into the
** field list; feldliste_aktuell when the quiet check (pruef_voll 0) finds
** the cursor in it. The capacity message when the list is full: false. */
bool feld_eintragen(Maskenzustand& z);

/* Makes the field whose first column is (pruef_zeile, pruef_spalte) the
** current one: the first AT text at that position whose mark is not "D",
** "L" or "*" (its mark cleared), else a new AT text from the presets
** appended to at_texte; then at_entpacken. false, with akt_feld 0 and the
** capacity message, when a new text is needed and the table is full. */
bool feld_suchen(Maskenzustand& z);

}  // namespace zmask
