/*
** Settings of a program that does not declare them.
**
** A generated program declares its window and start-up settings in its
** header (gr_header, gr_mainsize_y, g_func, e_progname ...) and its main
** routine ZolmMain. Programs written by hand, tests and the UNIX form of
** generated programs may leave some out. The run time defines each of them
** here as a weak symbol with the value a program gets when it does not set
** it, so a program's own declaration always takes its place.
*/
#include <cstdio>

#include "zolm.h"

namespace {
struct string g_progname = {4, 4, const_cast<char*>("zolm")};
}

extern "C" {

__attribute__((weak)) char* gr_header = const_cast<char*>("ZOLM");
__attribute__((weak)) char* gr_ini_filename = const_cast<char*>("");
__attribute__((weak)) char* gr_icon = const_cast<char*>("");
__attribute__((weak)) int gr_center_icons = 1;
__attribute__((weak)) int zolm_standard = 0;
__attribute__((weak)) int gr_color_window = 0;
__attribute__((weak)) int gr_maxicons = 0;
__attribute__((weak)) int gr_icon_right = 0;
__attribute__((weak)) int gr_iconsize_y = 22;
__attribute__((weak)) int gr_iconsize_x = 22;
__attribute__((weak)) int gr_iconsize_rand = 0;
__attribute__((weak)) int gr_iconsize_y_max = 26;
__attribute__((weak)) int gr_iconsize_x_max = 26;
__attribute__((weak)) int gr_mainsize_y = 24;
__attribute__((weak)) int gr_mainsize_x = 80;
__attribute__((weak)) int gr_pixel_y = 480;
__attribute__((weak)) int gr_pixel_x = 560;
__attribute__((weak)) int gr_mainpos_y = -999;
__attribute__((weak)) int gr_mainpos_x = -999;
__attribute__((weak)) int gr_menue = 0;
__attribute__((weak)) int gr_sizemax = 0;
__attribute__((weak)) int gr_no3d = 0;
__attribute__((weak)) int gr_noini = 0;
__attribute__((weak)) int gr_comboboxheight = 0;
__attribute__((weak)) int gr_nominimize = 0;
__attribute__((weak)) int gr_nomaximize = 0;
__attribute__((weak)) int gr_nothickframe = 0;
__attribute__((weak)) int gr_noiconstretch = 0;
__attribute__((weak)) int gr_noconfig = 0;
__attribute__((weak)) int gr_iconspace[25] = {};
__attribute__((weak)) unsigned char zo_charset = 0;
__attribute__((weak)) int g_func[17] = {};
__attribute__((weak)) STRING e_progname = &g_progname;

/* A program without a main routine of its own has nothing to run. */
__attribute__((weak)) int ZolmMain(char*, char*) {
  std::fputs("ZolmMain fehlt: das Programm hat keine Hauptroutine.\n", stderr);
  return 1;
}

}  // extern "C"
