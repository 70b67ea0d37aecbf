/*
** The start of a program inside a test's own process, as the library's
** main does it: every layer of the run time registers, then the start-up
** runs and ends in the test program's ZolmMain (runtime/testsupport/
** program.c), whose __init registers again.
*/
#pragma once

#include "core/registry.h"
#include "core/window.h"
#include "zolm.h"

extern "C" int __gr_stat_fl(void);

namespace zolm_test {

inline int programm_starten(const char* module) {
  zolm::schichten_anmelden();
  return zolm::zolm_winmain(module, "", ZolmMain, __gr_stat_fl);
}

}  // namespace zolm_test
