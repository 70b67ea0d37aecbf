/*
** The start of a program inside a test's own process, as the library's
** main does it: every layer of the run time registers, then the start-up
** runs and ends in the test program's ZolmMain (runtime/testsupport/
** program.c), whose __init registers again.
*/
#pragma once

#include <cstring>

#include "core/registry.h"
#include "core/window.h"
#include "values/zstring.h"
#include "zolm.h"

extern "C" int __gr_stat_fl(void);

namespace zolm_test {

inline int programm_starten(const char* module) {
  zolm::schichten_anmelden();
  return zolm::zolm_winmain(module, "", ZolmMain, __gr_stat_fl);
}

/* The start for a test suite of this process: the program starts once,
** whichever suite asks first. */
inline void programm_einmal_starten(const char* module) {
  static bool gestartet = false;
  if (gestartet) return;
  gestartet = true;
  programm_starten(module);
}

/* The program-wide looks of push buttons, radio buttons and check boxes
** (ZOLM_PUSHBUTTON$ ...): the standard look (empty; the controls are the
** platform's buttons unless their own description asks to be drawn), or
** the run time's start-up look, which the graphics layer draws. */
inline void knopf_looks(const char* look) {
  zolm::assign_text(zo_push_name, look, static_cast<int>(std::strlen(look)));
  zolm::assign_text(zo_radio_name, look, static_cast<int>(std::strlen(look)));
  zolm::assign_text(zo_check_name, look, static_cast<int>(std::strlen(look)));
}
inline void standard_looks() { knopf_looks(""); }

}  // namespace zolm_test
