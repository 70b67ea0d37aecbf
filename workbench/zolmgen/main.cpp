/*
** The main of zolmgen: the library's main (runtime/main), which starts the
** workbench as the run time starts every program of the Windows form, and
** "zolmgen --version" and "zolmgen --help", which answer before any window
** opens and before the workbench reads or writes a file of its start
** directory.
**
** The command line is the workbench's: "-zolmenv=FILE" (the environment
** file a calling program writes, loaded by the start), words that are no
** options (its command line, ZOLM_COMMAND$), --help and --version. Any other
** option ("--x", "-x") is refused with the usage, exit status 2, before
** anything starts: the workbench would otherwise write its settings into
** the current folder.
*/
#include <cstdio>
#include <string>
#include <vector>

#include "masks/editor.h"
#include "platform/kernel.h"
#include "platform/options.h"
#include "workbench/shell/signalende.h"
#include "workbench/shell/werkbank.h"
#include "zolm.h"

namespace {

const char* const kUsage =
    "usage: zolmgen [-zolmenv=FILE]\n"
    "  starts the workbench; the current folder is its start directory, which holds its\n"
    "  settings (zolmgen.ini, zol4dat.dat, zol4dat2.dat). -zolmenv=FILE puts the lines\n"
    "  NAME=value of FILE into the environment and deletes FILE.\n"
    "  ZOLM_DISPLAY=sdl|terminal|headless chooses the display, ZOLM_SCRIPT=FILE feeds a script.\n";

const win::Option kOptions[] = {{"help", 'h', false, win::kOptHelp}, {"version", 0, false, win::kOptVersion}, {}};

/* "-zolmenv=FILE" (and "-zolmenv=" with FILE as the next word, as the start
** reads it) is the workbench's own. */
bool own_word(const std::string& word) { return word.rfind("-zolmenv=", 0) == 0; }

}  // namespace

int main(int argc, char** argv) {
  win::CommandLine line;
  line.program = "zolmgen";
  line.usage = kUsage;
  line.options = kOptions;
  line.own_word = own_word;
  /* the workbench's own version, as its start screen shows it, and the
  ** release of the system it belongs to */
  line.version = std::string("zolmgen Version ") + zshell::kWerkbankVersion + " (Zolm " + win::system_version() + ")";
  line.check_output = false;
  std::vector<win::Argument> args;
  if (const int end = win::read_command_line(line, argc, argv, &args); end != win::kGoOn) return end;
  /* what a field of the workbench's dialogs refuses is named in a box
  ** before the input may leave the field */
  zolm::refusals_in_box = true;
  /* SIGTERM and SIGHUP end the workbench as "Ende" does (settings written,
  ** libraries closed), from its wait for input (workbench/shell/signalende.h) */
  zshell::signalende_einrichten();
  return __zolm_start(argc, argv, ZolmMain, __gr_stat_fl);
}
