/*
** Run-time variables and program switches of the mask engine.
**
** Generated programs assign these by name (ENABLE and DISABLE set a switch
** to 1 or 0, the generated main routine clears the ones the program's
** options turn off, the mask builders set mwindow and manr). The switches
** start at 1.
*/
#include "core/keys.h"
#include "masks/masks.h"
#include "zolm.h"

extern "C" {

int mwindow = 0;          /* the mask being built is a window mask */
int manr = 0;             /* macro of a mask without fields */
int modus = 0;            /* ZOLM_STV: master-data mode 1 Erfassen .. 4 Anzeigen */
int disp = 0;             /* show all fields again after a macro */
int disp1 = 0;
int end_taste = 27;       /* ZOLM_END: the end key */
int back_taste = 1072;    /* ZOLM_BACK: the back key (cursor up) */
double zo_fndata = 0;     /* ZOLM_FDATA: the current field's value for a macro */
STRING zo_fadata = zolm::neuer_string("", 0); /* ZOLM_FDATA$ */

int zo_fill = ' ';        /* ZOLM_FILL: the fill character of empty input positions */
int zerodate_fl = 1;      /* ZERODATE: 0 shows a date of zeros as blanks */

int back_fl = 1;          /* BACK: the back key leaves a field backwards */
int end_fl = 1;           /* ENDINPUT: the end key ends the input of a mask */
int stv_fl = 1;           /* STV: the master-data mode is asked at every mask start */
int rotate_fl = 1;        /* ROTATE: after the last field the input goes on at the first */
int checkfields_fl = 1;   /* CHECKFIELDS: the macro after runs only when a field is left forward */
int windowopen_fl = 1;    /* WINDOWOPEN: the mask texts are drawn when a mask is built */
int tab_fl = 1;           /* TAB: Tab and Shift+Tab move between fields */
int clear_fl = 1;         /* NOCLEAR: typing at the start of a field keeps the rest */
int autodisplay_fl = 1;   /* AUTODISPLAY: fields are shown again after a record was read */
int fieldmark_fl = 1;     /* FIELDMARK: the content is selected when a field is entered */

}  // extern "C"
