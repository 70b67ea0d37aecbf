/*
** The main of iconstrip: the library's main, and "iconstrip --help" and
** "iconstrip --version", which answer before any window opens and before
** the program reads or writes its settings.
*/
#include "platform/kernel.h"
#include "zolm.h"

namespace {

const char* const kUsage =
    "usage: iconstrip\n"
    "  turns the first icon of every icon file (*.ico) of the current folder into a bitmap\n"
    "  file (.bmp) of the same name, of the size and background colour given in its mask\n";

}  // namespace

int main(int argc, char** argv) {
  if (win::version_asked(argc, argv) || win::help_asked(argc, argv, kUsage)) return 0;
  return __zolm_start(argc, argv, ZolmMain, __gr_stat_fl);
}
