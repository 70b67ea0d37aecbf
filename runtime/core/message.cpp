/*
** Run-time messages.
**
** Error texts of the run time reach the user through __mess_fehler. Until
** the message line and the error box are drawn, a message is written to the
** standard error stream (in UTF-8).
*/
#include <cstdio>
#include <cstdlib>

#include "platform/kernel.h"
#include "platform/oemtext.h"
#include "zolm.h"

extern "C" {

int ok1 = 0;
int ok2 = 0;
int e_mtyp = 0;

int __mess_fehler(char* text) {
  e_mtyp = 9;
  std::fprintf(stderr, "%s\n", win::oem_to_utf8(text ? text : "").c_str());
  std::fflush(stderr);
  return 0;
}

int __fmeld(char* text) {
  __mess_fehler(text);
  return 1;
}

void __nospace(void) {
  win::message_beep();
  __mess_fehler(OEM("Nicht genügend Hauptspeicher (RAM) vorhanden. Programm wird abgebrochen."));
  __indcl(1);
  /* Without memory the program cannot go on, even when ON EXIT refused:
  ** close the files without asking again and end. */
  __indcl(999);
  __ende();
  std::exit(1);
}

}  // extern "C"
