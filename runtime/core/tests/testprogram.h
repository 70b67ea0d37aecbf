/* Hooks of the test program (runtime/testsupport/program.c). */
#pragma once

extern "C" {
extern int zolm_test_indcl_calls;
extern int zolm_test_refuse_end;
void zolm_test_program_init(int table_size);
}

/* Program settings and record moves (runtime/testsupport/program.c). */
extern "C" {
extern int (*zolm_test_wdaten)(int zugriff, int datnr);
extern int (*zolm_test_ldaten)(int zugriff, int datnr, char* datstr);
}
