/*
** The main of zolmgen: the library's main (runtime/main), which starts the
** workbench as the run time starts every program of the Windows form, and
** "zolmgen --version" and "zolmgen --help", which answer before any window
** opens and before the workbench reads or writes a file of its start
** directory.
*/
#include <cstdio>
#include <cstring>

#include "masks/editor.h"
#include "platform/kernel.h"
#include "workbench/shell/werkbank.h"
#include "zolm.h"

namespace {

const char* const kUsage =
    "usage: zolmgen [-zolmenv=FILE]\n"
    "  starts the workbench; the current folder is its start directory, which holds its\n"
    "  settings (zolmgen.ini, zol4dat.dat, zol4dat2.dat). -zolmenv=FILE puts the lines\n"
    "  NAME=value of FILE into the environment and deletes FILE.\n"
    "  ZOLM_DISPLAY=sdl|terminal|headless chooses the display, ZOLM_SCRIPT=FILE feeds a script.\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    /* the workbench's own version, as its start screen shows it, and the
    ** release of the system it belongs to */
    std::printf("zolmgen Version %s (Zolm %s)\n", zshell::kWerkbankVersion, win::system_version());
    std::fflush(stdout);
    return 0;
  }
  if (win::help_asked(argc, argv, kUsage)) return 0;
  /* what a field of the workbench's dialogs refuses is named in a box
  ** before the input may leave the field */
  zolm::refusals_in_box = true;
  return __zolm_start(argc, argv, ZolmMain, __gr_stat_fl);
}
