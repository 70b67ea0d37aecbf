/*
** rephost: the workbench zolmgen whose main menu opens the layout editor:
** the start-up as zolmgen's (its libraries in the current folder), then
** the program description KUNDE of the folder opened and the editor run on
** report ZOLM_TEST_REPORT; when it ends, the workbench ends. The macro
** editor is the built one, as in zolmgen; the parameter file, the state
** file and the workbench end are left out (their modules return at once,
** the end says "progende gerufen" on the standard error stream). The report
** designer's tests run it headless under scripts on screens of different
** sizes (ZOLM_SCREEN), which one process cannot change.
*/
#include <cstdio>
#include <cstdlib>

#include "workbench/descriptions/libraries.h"
#include "workbench/macroedit/progfull.h"
#include "workbench/reportdesign/editor.h"
#include "workbench/reportdesign/textmodell.h"
#include "workbench/shell/programme.h"

namespace {

int hauptmenue() {
  zdesc::OpenOptions o;
  o.physical = "kunde";
  if (!zdesc::lib_open(zdesc::kZOLMPRGM, *zdesc::library_def(zdesc::kZOLMPRGM), "./", o).ok()) return 1;
  zrep::Reportzustand& z = zrep::report_zustand();
  const char* nummer = std::getenv("ZOLM_TEST_REPORT");
  z.nummer = nummer ? std::atoi(nummer) : 1;
  bool da = false;
  if (zrep::kopf_laden(z, &da).ok() && da) zrep::progrep2();
  zdesc::lib_close(zdesc::kZOLMPRGM);
  return 1;
}

/* The modules of the start-up and the end that this host leaves out. */
int ausgelassen() { return 1; }
int progende_gerufen() {
  std::fprintf(stderr, "progende gerufen\n");
  std::fflush(stderr);
  return 1;
}

}  // namespace

namespace zshell {

void module_anmelden() {
  zedit::macroedit_anmelden();
  zrep::reportdesigner_anmelden();
  programm_eintragen("progzol2", hauptmenue);
  programm_eintragen("progzol1", ausgelassen);
  programm_eintragen("progkonv", ausgelassen);
  programm_eintragen("progende", progende_gerufen);
}

}  // namespace zshell
