/*
** The main of zolmgen: the library's main (runtime/main), which starts the
** workbench as the run time starts every program of the Windows form, and
** "zolmgen --version", which answers the system's version before any window.
*/
#include "platform/kernel.h"
#include "zolm.h"

int main(int argc, char** argv) {
  if (win::version_asked(argc, argv)) return 0;
  return __zolm_start(argc, argv, ZolmMain, __gr_stat_fl);
}
