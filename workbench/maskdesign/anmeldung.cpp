/*
** The mask designer's modules in the workbench's table of modules, and the
** stand-ins of the designer modules that are not built yet: each says on
** the standard error stream that it is missing and does what lets the
** designer go on.
*/
#include <cstdio>

#include "workbench/maskdesign/anzeige.h"
#include "workbench/maskdesign/blockbearbeitung.h"
#include "workbench/maskdesign/designer.h"
#include "workbench/maskdesign/progmsk2.h"
#include "workbench/maskdesign/progmsk6.h"
#include "workbench/maskdesign/progshow.h"
#include "workbench/shell/programme.h"
#include "zolm.h"

namespace zmask {

namespace {

void fehlt(const char* modul) {
  Maskenzustand& z = masken_zustand();
  std::fprintf(stderr, "zolmgen: %s ist noch nicht eingebaut (unterfunktion %d)\n", modul, z.unterfunktion);
  std::fflush(stderr);
}

int progstrp_platzhalter() {
  fehlt("progstrp");
  masken_zustand().unterfunktion = 0;
  __bell();
  return 1;
}

}  // namespace

void designer_anmelden() {
  zshell::programm_eintragen("progmask", progmask);
  zshell::programm_eintragen("progmsk3", progmsk3);
  zshell::programm_eintragen("progausk", progausk);
  zshell::programm_eintragen("progmsk2", progmsk2);
  zshell::programm_eintragen("progmsk6", progmsk6);
  zshell::programm_eintragen("progshow", progshow);
  zshell::programm_eintragen("progstrp", progstrp_platzhalter);
  zshell::programm_eintragen("progms5w", progms5w);
  zshell::programm_eintragen("progbutt", progbutt);
  zshell::programm_eintragen("progbutw", progbutw);
  attributdialog_eintragen();
  einfuegen_eintragen();
}

}  // namespace zmask
