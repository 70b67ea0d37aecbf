/*
** Screen fonts and character cells.
**
** Until the fonts are built, the cell size alone (font_brei, font_hoe)
** describes the text grid; these calls have nothing to make.
*/
#include "core/services.h"

extern "C" {

/* Selects font style n for the following output. */
int __font_sel(int style) { return 1; }
/* Builds the fonts that fit the current cell size. */
int __fonts_bauen(void) { return 1; }
/* Measures the field font again. */
int __fontmass(void) { return 1; }

}  // extern "C"
