/*
** The program's start: every layer registers its services, then the core
** starts.
**
** A layer below never names a routine of a layer above; it calls the
** entries of the registration tables (core/registry.h) that the layers
** above fill. schichten_anmelden is the one place that names every layer's
** registration routine, lowest layer first. The library's main calls it
** before the start-up; __init, the first call of every generated main
** program (also of the UNIX form, which has a main of its own), calls it
** again before the run-time initialisation. A static link of any program
** thus pulls in every layer, as the shared library holds them all.
**
** A character-mode program (the UNIX targets) has no Windows entry: its own
** main calls __init first, which then starts the screen as the library's
** main does before ZolmMain (the main window, shown and ready), on the
** terminal display unless ZOLM_DISPLAY names another. Other programs with
** a main of their own (tests that only compute) open no window.
*/
#include <cstdlib>
#include <string>

#include "core/filescreen.h"
#include "core/registry.h"
#include "core/window.h"
#include "files/filetab.h"
#include "graphics/grafik.h"
#include "masks/masks.h"
#include "platform/display.h"
#include "platform/kernel.h"
#include "platform/options.h"
#include "print/print.h"
#include "zolm.h"

namespace zolm {

void schichten_anmelden() {
  kern_anmelden();
  zfile::dateien_anmelden();
  grafik_anmelden();
  druck_anmelden();
  masken_anmelden();
}

}  // namespace zolm

extern "C" int __init(int) {
  win::report_file_size_limit();
  /* The library's default of the window save table holds a text; the
  ** table of a character-mode program is its own and still empty. Its
  ** display is chosen before the layers register (which starts it). */
  const bool zeichenprogramm = !zolm::haupt_hwnd && !wsich[0];
  if (zeichenprogramm) win::display::set_default("terminal");
  zolm::schichten_anmelden();
  if (zeichenprogramm && !zolm::fenster_starten(win::module_file_name().c_str(), "", nullptr)) std::exit(1);
  return zolm::laufzeit_init();
}

extern "C" int __zolm_start(int argc, char** argv, int (*zolm_main)(char*, char*), int (*gr_stat_fl)(void)) {
  /* --help, --version and an option no such program knows ("--x") are
  ** answered before a window opens or a setting is read */
  if (const int ende = win::program_options(argc, argv); ende != win::kGoOn) return ende;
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
  return zolm::zolm_winmain(module.c_str(), command.c_str(), zolm_main, gr_stat_fl);
}
