/*
** The print recorder of the print preview.
**
** Until the preview records print output, there is nothing to drop.
*/
#include "print/print.h"

extern "C" {

/* Ends preview recording and deletes its temporary file. */
int __lprecorder_drop(void) { return 1; }

}  // extern "C"
