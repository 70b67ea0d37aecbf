/*
** The end of a tool that works on the description libraries without a
** window (zolm-generate), beside the declarations of programparts.c: what
** the run time's files need from a program, and nothing that brings the
** window system, the masks or printing into the tool.
*/
#include <stdlib.h>

#include "zolm.h"

/* The run time asks the program to end (type 1: a lost connection to the
** server that the user chose to end with): the tool ends with status 1,
** for its work is not done. Type 5 ends the program's work (0); any other
** call changes nothing. */
int __indcl(int type) {
  if (type == 1) exit(1);
  if (type == 5) return 0;
  return 1;
}
