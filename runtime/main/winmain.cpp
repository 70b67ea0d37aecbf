/*
** The program entry of the run-time library.
**
** A program of this system starts like a Windows program: the run time's
** entry takes the module file name and the command line text, registers
** the layers of the run time and runs the start-up, which ends in the
** program's ZolmMain(module, command line). This is the library's main in an
** object of its own, so that a program that defines its own main (the UNIX
** form of generated programs, tests) links without it.
*/
#include <string>

#include "core/registry.h"
#include "core/window.h"
#include "platform/kernel.h"
#include "zolm.h"

extern "C" int __gr_stat_fl(void);

int main(int argc, char** argv) {
  const std::string module = win::module_file_name();
  std::string command;
  for (int i = 1; i < argc; ++i) {
    std::string a = win::utf8_to_oem(argv[i]);
    if (i > 1) command += ' ';
    if (a.find(' ') != std::string::npos) {
      command += '"' + a + '"';
    } else {
      command += a;
    }
  }
  win::report_file_size_limit();
  zolm::schichten_anmelden();
  return zolm::zolm_winmain(module.c_str(), command.c_str(), ZolmMain, __gr_stat_fl);
}
