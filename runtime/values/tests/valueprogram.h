/* Hooks of the values' test program (runtime/values/tests/valueprogram.c). */
#pragma once

#ifdef __cplusplus
extern "C" {
#endif
extern int zolm_test_indcl_calls;
extern int zolm_test_refuse_end;
#ifdef __cplusplus
}
#endif
