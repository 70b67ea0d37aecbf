/*
** Program start-up and end.
*/
#include "zolm.h"

extern "C" {

int __init(int) { return 1; }

/* Asks whether the program may end: -1 when its end handler refuses. */
int __endmac(int) { return 1; }

int __ende(void) { return 1; }

}  // extern "C"
