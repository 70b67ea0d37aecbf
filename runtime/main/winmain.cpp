/*
** The program entry of the run-time library.
**
** A program of this system starts like a Windows program: the library's
** main hands its arguments, the program's main routine (ZolmMain) and its
** status-line switch to the run time's start (__zolm_start), which registers
** the layers and runs the start-up. It is an object of its own, so that a
** program that defines its own main (the UNIX form of generated programs,
** tests) links without it; and it is the only part of the library that
** names routines of the program: the shared library leaves it out (a program
** linked with it takes this object from libzolmc_main.a), so that it links
** the UNIX form too.
**
** The start reads the command line first (platform/options.h): "--help"
** and "--version" are answered and an option beginning with "--" is
** refused there, before a window opens; every other word is the
** program's command line (ZOLM_COMMAND$, "-zolmenv=FILE").
*/
#include "zolm.h"

int main(int argc, char** argv) { return __zolm_start(argc, argv, ZolmMain, __gr_stat_fl); }
