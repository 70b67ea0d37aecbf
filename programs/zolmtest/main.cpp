/*
** The main of zolmtest: the library's main, and "zolmtest --help" and
** "zolmtest --version", which answer before any window opens and before
** the program reads or writes its settings. Any other option ("--x", "-x";
** "-zolmenv=FILE", the environment file of a calling program, excepted) is
** refused with the usage, exit status 2, before anything starts.
*/
#include <string>
#include <vector>

#include "platform/options.h"
#include "zolm.h"

namespace {

const char* const kUsage =
    "usage: zolmtest\n"
    "  the test aid: a window that stays on top of the others and lists the trace lines\n"
    "  of the running programs that were generated with the test aid for macros\n";

const win::Option kOptions[] = {{"help", 'h', false, win::kOptHelp}, {"version", 0, false, win::kOptVersion}, {}};

/* "-zolmenv=FILE" is every generated program's (the start loads it). */
bool own_word(const std::string& word) { return word.rfind("-zolmenv=", 0) == 0; }

const win::CommandLine kLine = {
    .program = "zolmtest", .usage = kUsage, .options = kOptions, .own_word = own_word, .check_output = false};

}  // namespace

int main(int argc, char** argv) {
  std::vector<win::Argument> args;
  if (const int end = win::read_command_line(kLine, argc, argv, &args); end != win::kGoOn) return end;
  return __zolm_start(argc, argv, ZolmMain, __gr_stat_fl);
}
