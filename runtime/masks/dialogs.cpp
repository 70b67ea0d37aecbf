/*
** STAND-IN for the resource dialogs and the configuration dialog of the
** mask subsystem, which later parts build: the entry _windlg through which
** a generated program opens a dialog of its resources, and zoconfig, the
** "Programm-Konfiguration" dialog behind the system menu's entry.
**
** Until they exist a dialog says in an error box that it cannot be shown
** and returns with the program's state unchanged; the configuration
** dialog does nothing.
*/
#include <string>

#include "platform/oemtext.h"
#include "zolm.h"

extern "C" {

int _windlg(int mode, STRING progname, int nummer, int anzahl, char** dlgatt, STRING* dlgvar, STRING* fuellvar,
            int* funkma, char** funkte, int (*macros)(int), int* mnr, int* sprung, int* nextfld, int* fenr) {
  (void)mode, (void)progname, (void)anzahl, (void)dlgatt, (void)dlgvar, (void)fuellvar, (void)funkma;
  (void)funkte, (void)macros, (void)mnr, (void)sprung, (void)nextfld, (void)fenr;
  const std::string text = std::string(OEM("Der Dialog ")) + std::to_string(nummer) +
                           OEM(" kann nicht angezeigt werden: diese Laufzeitbibliothek hat noch keine Dialoge.");
  __mess_fehler(text.c_str());
  return 0;
}

int zoconfig(int level) {
  (void)level;
  return 1;
}

}  // extern "C"
