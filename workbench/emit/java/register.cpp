/*
** The Java emitters in the step table of the generation run.
*/
#include "workbench/emit/java/jemit.h"
#include "workbench/emit/java/jprog.h"

namespace gen {

void java_emitter_anmelden(Schritte& s) {
  s.java_starter = java_starter;
  s.java_klasse = java_klasse;
  s.java_macroverteiler = java_macro_ansprung;
  s.java_indexdateien = java_indexdateien;
  s.java_dateien = java_dateien;
}

}  // namespace gen
