/*
** The main of zolmtest: the library's main, and "zolmtest --help" and
** "zolmtest --version", which answer before any window opens and before
** the program reads or writes its settings.
*/
#include "platform/kernel.h"
#include "zolm.h"

namespace {

const char* const kUsage =
    "usage: zolmtest\n"
    "  the test aid: a window that stays on top of the others and lists the trace lines\n"
    "  of the running programs that were generated with the test aid for macros\n";

}  // namespace

int main(int argc, char** argv) {
  if (win::version_asked(argc, argv) || win::help_asked(argc, argv, kUsage)) return 0;
  return __zolm_start(argc, argv, ZolmMain, __gr_stat_fl);
}
