/*
** What a generated main program declares for the run time, in the form the
** code generator writes it, for the library's own tests.
*/
#include <stdlib.h>

#include "zolm.h"

int lotab_of[1000];
int lotab_fh[1000];
int lotab_lg[1000];
long lotab_sa[1000];
int lotab_user[1000];

/* Number of __indcl calls and the answer of the program's ON EXIT macro:
** tests set zolm_test_refuse_end to keep the program running. */
int zolm_test_indcl_calls = 0;
int zolm_test_refuse_end = 0;

int __indcl(int type) {
  ++zolm_test_indcl_calls;
  if (type != 999 && (zolm_test_refuse_end || __endmac(11) == -1)) return 1;
  if (type == 1) {
    __ende();
    exit(0);
  }
  if (type == 5) {
    __ende();
    return 0;
  }
  return 1;
}

/* The generated main routine's set-up of the lock table. */
void zolm_test_program_init(int table_size) {
  int i;
  lotabmax = table_size - 1;
  lotabakt = -1;
  for (i = 0; i <= lotabmax; i++) lotab_fh[i] = -1;
}
