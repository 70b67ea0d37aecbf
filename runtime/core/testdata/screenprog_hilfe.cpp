/* The field style of the text output for the test program screenprog: the
** mask engine sets it for the fields it writes. */
#include "core/drawlist.h"

extern "C" void screenprog_feldstil(int n) { zolm::tz.feldstil = n; }
