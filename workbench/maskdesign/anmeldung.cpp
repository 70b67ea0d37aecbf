/*
** The mask designer's modules in the workbench's table of modules, and the
** stand-ins of the designer modules that are not built yet: each says on
** the standard error stream that it is missing and does what lets the
** designer go on (progmsk2 draws the boxes of the key loop's first pass,
** the graphics editor hands the mask back to character mode).
*/
#include <cstdio>

#include "workbench/maskdesign/anzeige.h"
#include "workbench/maskdesign/designer.h"
#include "workbench/shell/programme.h"
#include "zolm.h"

namespace zmask {

namespace {

void fehlt(const char* modul) {
  Maskenzustand& z = masken_zustand();
  std::fprintf(stderr, "zolmgen: %s ist noch nicht eingebaut (unterfunktion %d)\n", modul, z.unterfunktion);
  std::fflush(stderr);
}

/* The designer's second module: boxes, fields, blocks, clicks, text files. */
int progmsk2_platzhalter() {
  Maskenzustand& z = masken_zustand();
  if (z.unterfunktion == 16 && z.boxen_nur_zeigen == 1) {
    boxen_zeichnen(z, 2);
    z.boxen_anzeigen = 1;
    return 1;
  }
  fehlt("progmsk2");
  if (z.unterfunktion != 20) __bell();
  return 1;
}

/* The graphics-mode editor: back to character mode at once. */
int progmsk6_platzhalter() {
  Maskenzustand& z = masken_zustand();
  fehlt("progmsk6");
  z.grafikmodus = 0;
  z.zeichenmodus_weiter = 1;
  return 1;
}

int progshow_platzhalter() {
  fehlt("progshow");
  __bell();
  return 1;
}

int progstrp_platzhalter() {
  fehlt("progstrp");
  masken_zustand().unterfunktion = 0;
  __bell();
  return 1;
}

int progms5w_platzhalter() {
  fehlt("progms5w");
  __bell();
  return 1;
}

}  // namespace

void designer_anmelden() {
  zshell::programm_eintragen("progmask", progmask);
  zshell::programm_eintragen("progmsk3", progmsk3);
  zshell::programm_eintragen("progausk", progausk);
  zshell::programm_eintragen("progmsk2", progmsk2_platzhalter);
  zshell::programm_eintragen("progmsk6", progmsk6_platzhalter);
  zshell::programm_eintragen("progshow", progshow_platzhalter);
  zshell::programm_eintragen("progstrp", progstrp_platzhalter);
  zshell::programm_eintragen("progms5w", progms5w_platzhalter);
  zshell::programm_eintragen("progbutt", progbutt);
  zshell::programm_eintragen("progbutw", progbutw);
  attributdialog_eintragen();
}

}  // namespace zmask
