/* Hooks of the test program (runtime/testsupport/program.c). */
#pragma once

extern "C" {
extern int zolm_test_indcl_calls;
extern int zolm_test_refuse_end;
void zolm_test_program_init(int table_size);
}
