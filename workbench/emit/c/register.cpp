/*
** The C emitters in the step table of the generation run.
*/
#include "workbench/emit/c/cemit.h"
#include "workbench/emit/c/cprog.h"

namespace gen {

void c_emitter_anmelden(Schritte& s) {
  s.c_programmkopf = c_programmkopf;
  s.tasten_umsetzen = tasten_umsetzen;
  s.c_masken = masken_generieren;
  s.c_dialoge = dialoge_generieren;
  s.c_reports = reports_generieren;
  s.c_hilfetexte = hilfetexte_generieren;
  s.c_maskenschalter = masken_ansprung_generieren;
  s.c_ginit = c_ginit;
  s.c_macroverteiler = c_macros_verteiler;
  s.c_dateifunktionen = c_dateifunktionen;
  s.c_ginit2 = c_ginit2;
  s.c_oeffnen_schliessen = open_close_generieren;
  s.c_header = header_generieren;
}

}  // namespace gen
