/*
** Printer handles of the print engine.
**
** No printer is configured yet: opening one reports "Kein Drucker
** konfiguriert für <name>" and fails with error number 2.
*/
#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/oemtext.h"
#include "zolm.h"

extern "C" {

int __win_openpri(const char* title, const char* device, void* options) {
  char text[200];
  std::snprintf(text, sizeof text, OEM("Kein Drucker konfiguriert für %s"), device ? device : "");
  __mess_fehler(text);
  errno = 2;
  return -1;
}

int __win_outpri(int handle, const char* text, int length) { return -1; }

int __win_endpri(int handle) { return -1; }

}  // extern "C"
