/*
** The build files in the step table of the generation run.
*/
#include "workbench/emit/batch/buildfiles.h"

namespace gen {

namespace {

int batch_schritt(Zustand& g) {
  int ergebnis = 0;
  compile_batch_schreiben(&ergebnis, g);
  return ergebnis;
}

}  // namespace

void buildfiles_anmelden(Schritte& s) {
  s.c_ressourcen = resource_generieren;
  s.generierungsliste = inf_datei_generieren;
  s.compile_batch = batch_schritt;
  s.compile_script = batch_schritt;
}

}  // namespace gen
