/*
** What a generated program defines that the values call: its end routine
** __indcl, for the values' tests, which link runtime/values alone. The
** program's ON EXIT refuses the end while a test sets
** zolm_test_refuse_end; otherwise __indcl(1) ends the process with code 0,
** as the test program of the whole run time does (testsupport/program.c).
*/
#include <stdlib.h>

#include "values/tests/valueprogram.h"
#include "zolm.h"

int zolm_test_indcl_calls = 0;
int zolm_test_refuse_end = 0;

int __indcl(int type) {
  ++zolm_test_indcl_calls;
  if (type != 999 && zolm_test_refuse_end) return 1;
  if (type == 1) exit(0);
  return 1;
}
