/*
** The program entry of the run-time library.
**
** A program of this system starts like a Windows program: the run time's
** entry takes the module file name and the command line text and runs the
** start-up, which ends in the program's ZolmMain(module, command line).
** This is the library's main in an object of its own, so that a program
** that defines its own main (the UNIX form of generated programs, tests)
** links without it.
*/
#include <string>

#include "platform/kernel.h"

namespace zolm {
int zolm_winmain(const char* module, const char* command_line);
}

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
  return zolm::zolm_winmain(module.c_str(), command.c_str());
}
