/*
** The function-key button bar (internal interface).
**
** 24 key slots (F1..F12, Shift+F1..Shift+F12), each with a shown icon, a
** label and its standard icon; start-up fills them, the button bar draws
** them above the main text grid.
*/
#pragma once

namespace zolm {

struct TastenKnopf {
  int gedrueckt = 0;     /* drawn pressed */
  char bild[14] = {};    /* shown icon */
  char text[14] = {};    /* label */
  char standard[14] = {}; /* standard icon */
  int abstand = 0;       /* gap before the button */
  int neu = 0;           /* to be redrawn */
};

extern TastenKnopf tasten_knoepfe[25]; /* slots 1..24 */
extern int knopf_breite, knopf_hoehe;  /* button size; 0 without a bar */

/* Key codes of the 24 slots. */
extern const int slot_tasten[25];
/* Every slot's gap before its button becomes the default gap. */
void knopf_abstaende_standard();

}  // namespace zolm
